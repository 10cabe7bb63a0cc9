// Script options kept in the project. The table of every script's options
// lives as long as the open database: a project read adds its stored
// entries, a project write stores them all, and a close drops the table, so
// no option of one project reaches the next. An entry is its parts joined by
// "@s", each part with its "@" written "@a": the scope, the option name, then
// each value; so no part that begins or ends with "@" can be read as another.
#include "qperl/script_options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "project/ada_settings.h"
#include "project/c_settings.h"
#include "project/fortran_settings.h"
#include "project/java_settings.h"
#include "project/jovial_settings.h"
#include "project/pascal_settings.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/db.h"

namespace {

std::map<std::string, std::string> &table() {  // key -> entry, in key order
  static std::map<std::string, std::string> entries;
  return entries;
}

// After escaping, each "@" is followed by "a", so the separator "@s" cannot arise inside a part:
// "x@s" becomes "x@as".
std::string escaped(const std::string &text) {
  std::string out;
  for (char c : text) out += c == '@' ? std::string("@a") : std::string(1, c);
  return out;
}

// The parts of an entry, unescaped; a "@" followed by any other letter is taken as it stands.
std::vector<std::string> partsOf(const std::string &entry) {
  // Splitting and unescaping happen in one pass; undoing "@a" first would turn "@as" into a false
  // separator. An empty entry still gives one empty part.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < entry.size(); i++) {
    if (entry[i] == '@' && i + 1 < entry.size() && entry[i + 1] == 's') {
      parts.emplace_back();
      i++;
    } else if (entry[i] == '@' && i + 1 < entry.size() && entry[i + 1] == 'a') {
      parts.back() += '@';
      i++;
    } else {
      parts.back() += entry[i];
    }
  }
  return parts;
}

// The key is also the start of the entry: scope "Pkg" and name "depth" give "Pkg@sdepth", and the
// value 5 makes the entry "Pkg@sdepth@s5".
std::string keyOf(const std::string &scope, const std::string &name) { return escaped(scope) + "@s" + escaped(name); }

typedef int (*ListGetter)(const char ***list, int *count);
typedef void (*ListSetter)(const char *const *list, int count);
struct LanguageList {
  int bit;
  ListGetter get;
  ListSetter set;
};
const LanguageList kLists[] = {
    {1, adaProjGetScriptOptions, adaProjSetScriptOptions},    {2, cProjGetScriptOptions, cProjSetScriptOptions},
    {4, ftnProjGetScriptOptions, ftnProjSetScriptOptions},    {8, javaProjGetScriptOptions, javaProjSetScriptOptions},
    {16, jovProjGetScriptOptions, jovProjSetScriptOptions},   {32, pasProjGetScriptOptions, pasProjSetScriptOptions},
};

// Compared for equality, so the language must be exactly one of the bits. Otherwise the answer is
// null, and the callers then read or store nothing.
const LanguageList *languageList() {
  for (const LanguageList &l : kLists)
    if (l.bit == qdbDbLanguage()) return &l;
  return nullptr;
}

void projectRead() {
  const char **list = nullptr;
  int count = 0;
  if (qdbDbIsML()) count = ProjectGet("ScriptOptions", &list, nullptr, 0);
  else if (const LanguageList *l = languageList()) l->get(&list, &count);
  for (int i = 0; list && i < count; i++) {
    if (!list[i]) continue;
    const std::string entry = list[i];
    // The raw text can be searched, since escaped parts hold no "@s". In "Pkg@sdepth@s5" first is
    // 3 and second is 10, so the key is the leading 10 characters, just as keyOf() builds it.
    const size_t first = entry.find("@s");
    const size_t second = first == std::string::npos ? first : entry.find("@s", first + 2);
    if (second == std::string::npos || second + 2 >= entry.size()) continue;  // an option without values
    table().emplace(entry.substr(0, second), entry);  // an option already in the table keeps its entry
  }
}

void projectWrite() {
  std::vector<const char *> list;
  // The pointers lead into the table's strings, so the table must stay unchanged until the setter
  // returns. Key order makes the list independent of the order in which options were set.
  for (const auto &[key, entry] : table()) list.push_back(entry.c_str());
  if (qdbDbIsML()) ProjectSetValues("ScriptOptions", int(list.size()), list.data(), nullptr, 0);
  else if (const LanguageList *l = languageList()) l->set(list.data(), int(list.size()));
}

void databaseEvent(int event) {
  if (event == QDB_EVENT_CLOSE) table().clear();
}

// The values of an Arg: every text of a string array, else its one text.
std::vector<const char *> valuesOf(Arg *arg) {
  std::vector<const char *> values;
  const int count = arg->Type() == Arg::STRING_ARRAY ? arg->Count() : 1;
  for (int i = 0; i < count; i++) values.push_back(arg->Values()[i]);
  return values;
}

}  // namespace

// The table is shared by all Option objects, so its listeners are added once per process, by the
// first one. Should both project lists run projectRead, the second run changes nothing, as emplace
// keeps entries already there.
Option::Option(const char *package) : ScriptObject(package), scope_(package ? package : "") {
  static bool listening = false;
  if (!listening) {
    listening = true;
    ProjectListenersAdd(projectRead, projectWrite);
    qdb_pListenersAdd(projectRead, projectWrite);
    qdbListenerAdd(databaseEvent);
  }
}

Option::~Option() = default;

// Copies the values out of the table into this object, so a later SetOption leaves the returned
// array alone. An entry without values gives 0, a missing one -1.
int Option::GetOption(const char *name, const char *const **values) {
  values_.clear();
  valuePointers_.assign(1, nullptr);
  *values = valuePointers_.data();
  auto found = table().find(keyOf(scope_, name ? name : ""));
  if (found == table().end()) return -1;
  std::vector<std::string> parts = partsOf(found->second);
  // The first two parts are the scope and the name; the values follow.
  values_.assign(parts.begin() + std::min<size_t>(2, parts.size()), parts.end());
  valuePointers_.clear();
  for (const std::string &v : values_) valuePointers_.push_back(v.c_str());
  valuePointers_.push_back(nullptr);
  *values = valuePointers_.data();
  return int(values_.size());
}

int Option::SetOption(const char *name, int count, const char *const *values, int keep) {
  const std::string key = keyOf(scope_, name ? name : "");
  std::string entry = key;
  for (int i = 0; i < count; i++) entry += "@s" + escaped(values[i] ? values[i] : "");
  // emplace never replaces, so the old entry must go first for new values to get in. With keep it
  // stays, and the answer is 101.
  if (!keep) table().erase(key);
  return table().emplace(key, entry).second ? 0 : 101;
}

int Option::LookupFlag(const char *name, int *flag) {
  const char *const *values = nullptr;
  *flag = 0;
  // Covers both a missing entry (-1) and one without values (0). Only the first value counts, read
  // as a number: "2" gives flag 1, "yes" gives 0.
  if (GetOption(name, &values) < 1) return -1;
  *flag = std::atoi(values[0]) != 0;
  return 1;
}

int Option::LookupText(const char *name, const char **text) {
  const char *const *values = nullptr;
  *text = nullptr;
  if (GetOption(name, &values) < 1) return -1;
  *text = values[0];
  return 1;
}

void Option::SetInt(const char *name, int value) { SetText(name, std::to_string(value).c_str()); }

// The parameter's address serves as an array of one; a null value is stored as an empty text.
void Option::SetText(const char *name, const char *value) { SetOption(name, 1, &value, 0); }

void Option::SetList(const char *name, int count, const char *const *values) { SetOption(name, count, values, 0); }

// For "lookup" args[0] is the option's name. For "new" it is the kind, followed by name, prompt,
// the choices for the kinds that have them, and an optional default.
int Option::Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results) {
  if (std::strcmp(first, "option") != 0) return ScriptObject::Dispatch(first, second, count, args, results);
  *results = nullptr;
  if (count < 1) return 0;
  if (std::strcmp(second, "lookup") == 0) {
    const char *const *values = nullptr;
    const int n = GetOption(args[0]->AsString(), &values);
    *results = const_cast<const char **>(values);
    return n < 0 ? 0 : n;
  }
  if (std::strcmp(second, "new") != 0) {
    OptionError(("unknown $option function '" + std::string(second) + "'").c_str());
    return 0;
  }
  const std::string kind = args[0]->AsString();
  if (count < 3) {
    OptionError(("incorrect parameters to $option->" + kind).c_str());
    return 0;
  }
  const char *name = args[1]->AsString(), *prompt = args[2]->AsString();
  const bool choices = kind == "cbhor" || kind == "cbver" || kind == "choice" || kind == "radhor" || kind == "radver";
  // An unknown kind ends quietly, without OptionError and before a default is stored.
  if (!choices && kind != "cb" && kind != "int" && kind != "text") return 0;
  if (choices && count < 4) {
    OptionError(("incorrect parameters to $option->" + kind).c_str());
    return 0;
  }
  // The index of the default: "int" has it at args[3], "choice" at args[4], after its choices.
  const int defaults = choices ? 4 : 3;
  if (count > defaults) {
    std::vector<const char *> values = valuesOf(args[defaults]);
    // Stored with keep, so a value already in the table wins over the script's default.
    SetOption(name, int(values.size()), values.data(), 1);
  }
  std::vector<const char *> list = choices ? valuesOf(args[3]) : std::vector<const char *>();
  const int n = int(list.size());
  if (kind == "cb") CheckBox(name, prompt);
  else if (kind == "cbhor") CheckBoxesHorizontal(name, prompt, n, list.data());
  else if (kind == "cbver") CheckBoxesVertical(name, prompt, n, list.data());
  else if (kind == "choice") Choice(name, prompt, n, list.data());
  else if (kind == "int") Integer(name, prompt);
  else if (kind == "radhor") RadioHorizontal(name, prompt, n, list.data());
  else if (kind == "radver") RadioVertical(name, prompt, n, list.data());
  else Text(name, prompt);
  return 0;
}
