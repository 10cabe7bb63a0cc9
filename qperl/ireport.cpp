// The interactive report object: commands from the report script go to the
// host's output operations; word1 "option" reaches the options commands.
#include "qperl/ireport.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "analyse_c/asm/token.h"
#include "base/mem.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"
#include "qperl/runners.h"
#include "qperl/script_catalog.h"

namespace {

// The package of the report: the catalog's active "IReport" of that name, else the entry of that path;
// none when neither is there. The text lasts until the next call.
const char *reportPackage(const char *report) {
  static std::string package;
  ScriptRef *ref = ScriptRefByName("IReport", report);
  if (!ref) ref = ScriptRefByPath(report);
  package = ref && ref->Package() ? ref->Package() : "";
  // An empty package becomes null here, so the constructor passes null to Option when no report
  // matches.
  return package.empty() ? nullptr : package.c_str();
}

// A class method's answer read as an integer; 0 when it fails.
int classAnswer(const char *package, const char *method, sv *value) {
  char *error = nullptr;
  char *answer = CallPackageMethod(package, method, value, &error);
  // A failed call, a missing answer and text without leading digits all count as 0: "1" gives 1,
  // "yes" gives 0.
  const int number = answer && !error ? std::atoi(answer) : 0;
  memFree(answer, "CallPackageMethod");
  memFree(error, "CallPackageMethod");
  return number;
}

// Orders names without case, so "Metrics" and "metrics" are one key in the map that List fills.
struct CaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// listNames holds the texts that listPointers points into, so both must be rebuilt together. They
// back the array List hands out, which is valid until its next call.
std::vector<std::string> listNames;
std::vector<const char *> listPointers{nullptr};

HtmlColor colorOf(Arg *arg) {
  HtmlColor color;
  color.Set(arg ? arg->AsString() : nullptr);
  return color;
}

}  // namespace

IReport::IReport(const char *report, QdbEntity *entity)
    : Option(reportPackage(report)), entity_(entity) {}

// Handles word1 "IReport" and leaves other words to Option::Dispatch. The result is the number of
// answers; *results points into this object's own members, so the texts last only until the next
// "IReport" command or the object's end.
int IReport::Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results) {
  if (std::strcmp(first, "IReport") != 0) return Option::Dispatch(first, second, count, args, results);
  results_.clear();
  resultPointers_.clear();
  *results = nullptr;
  // An argument past count reads as null, so a command called with too few gets 0 for a number and
  // null for a text.
  auto arg = [&](int i) { return i < count ? args[i] : nullptr; };
  auto integer = [&](int i) { return arg(i) ? arg(i)->AsInt() : 0; };
  auto text = [&](int i) { return arg(i) ? arg(i)->AsString() : nullptr; };
  const std::string command = second;
  if (command == "bgcolor" || command == "fontbgcolor" || command == "fontcolor") {
    const HtmlColor c = colorOf(arg(0));
    if (command == "bgcolor") BackgroundColor(c.red, c.green, c.blue);
    else if (command == "fontbgcolor") FontBackgroundColor(c.red, c.green, c.blue);
    else FontColor(c.red, c.green, c.blue);
  } else if (command == "bold" || command == "italic") {
    // Without an argument this is 0, so a bare "bold" switches bold off just as "nobold" does.
    const int on = arg(0) ? arg(0)->AsBool() : 0;
    if (command == "bold") Bold(on);
    else Italic(on);
  } else if (command == "nobold") {
    Bold(0);
  } else if (command == "noitalic") {
    Italic(0);
  } else if (command == "db") {
    // The one command here that answers: it returns 1 with the text "1", the others return 0 with
    // an array holding only the null.
    results_.push_back("1");
  } else if (command == "entity") {
    Entity(arg(0) ? arg(0)->AsEntity() : nullptr);
  } else if (command == "hover") {
    Hover(text(0));
  } else if (command == "print") {
    Print(text(0));
  } else if (command == "progress") {
    Progress(integer(0), text(1));
  } else if (command == "syncfile") {
    // The file may be given as an entity, whose long name is then used, or as plain text.
    const char *file = arg(0) && arg(0)->Type() == Arg::ENTITY ? qdbEntityNameLong(arg(0)->AsEntity()) : text(0);
    SyncFile(file, integer(1), integer(2));
  } else if (command == "tree") {
    Tree(integer(0), integer(1));
  } else {
    OptionError(("unknown report command '" + command + "'").c_str());
  }
  // Pointers are taken only once results_ is complete, since a growing vector may move its strings
  // and leave earlier pointers dangling.
  for (const std::string &r : results_) resultPointers_.push_back(r.c_str());
  resultPointers_.push_back(nullptr);
  *results = resultPointers_.data();
  return int(results_.size());
}

int IReport::Init() { return Call("init", nullptr); }

// The database is written before the script's "generate" runs, through the project for an ML
// database and through qdb_pDbWrite otherwise. A report without an entity passes null.
int IReport::Generate() {
  if (qdbDbIsML()) Qdb::Project::Write();
  else qdb_pDbWrite();
  return Call("generate", entity_ ? new Arg(entity_) : nullptr);
}

int IReport::Abort() { return Call("abort", nullptr); }

int IReport::SupportAbort() {
  const char *answer = nullptr;
  // The call must succeed (0) and answer a nonzero number; an error, no answer or "0" means no
  // support.
  return ClassCallList("support_abort", &answer, 0, nullptr) == 0 && answer && std::atoi(answer) != 0;
}

int IReport::SupportProgress() {
  const char *answer = nullptr;
  return ClassCallList("support_progress", &answer, 0, nullptr) == 0 && answer && std::atoi(answer) != 0;
}

int IReport::HideInitialDisplay() {
  // Stays 0 when the lookup leaves the flag untouched.
  int flag = 0;
  LookupFlag("_HideInitialDisplay", &flag);
  return flag;
}

void IReport::SetHideInitialDisplay(int hide) { SetInt("_HideInitialDisplay", hide); }

int IReport::List(QdbEntity *entity, const char *const **names) {
  int count = 0;
  ScriptRef *const *refs = ScriptList("IReport", 0, 0, &count);
  std::map<std::string, int, CaseLess> found;
  for (int i = 0; i < count; i++) {
    ScriptRef *ref = refs[i];
    // A null name could not become a std::string key, and without a package there is no class to
    // ask.
    if (!ref->Name() || !ref->Package()) continue;
    const int applies = entity ? classAnswer(ref->Package(), "test_entity", ArgToPerl(new Arg(entity)))
                               : classAnswer(ref->Package(), "test_global", CallPackageFunctionDb());
    // Only an answer of exactly 1 offers the report. emplace keeps the first spelling when a later
    // name differs only in case.
    if (applies == 1) found.emplace(ref->Name(), 0);
  }
  listNames.clear();
  listPointers.clear();
  for (const auto &[name, unused] : found) listNames.push_back(name);
  // A second loop, because adding to listNames could move the texts already pointed to.
  for (const std::string &n : listNames) listPointers.push_back(n.c_str());
  listPointers.push_back(nullptr);
  *names = listPointers.data();
  return int(listNames.size());
}
