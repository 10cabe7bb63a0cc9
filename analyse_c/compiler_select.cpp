// The analyser reads each configuration whole (every key it applies) through
// the key:value reader, from the same folder listing the settings side uses.
// The settings side finds a configuration without regard to case; analysis
// takes only the exact name.
#include "analyse_c/compiler_select.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "analyse_c/file_language.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/keyvalue.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/text_array.h"
#include "project/compiler_config.h"

namespace {

TextArray listed;  // compList's array

std::string trimmed(const std::string &text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> values(const char *key) {
  std::vector<std::string> out;
  char **array = nullptr;
  int count = 0;
  if (projGetStringList(key, &array, &count))
    for (int i = 0; i < count; i++) out.emplace_back(array[i] ? array[i] : "");
  return out;
}

// A decimal number, or 0 for text that is not one.
int number(const std::string &text) {
  const char *p = text.c_str();
  while (*p == ' ' || *p == '\t') p++;
  char *end = nullptr;
  long value = strtol(p, &end, 10);
  return end == p ? 0 : int(value);
}

int cppStandard = 0;  // 11, 14, 17, 20; 0: the configuration's default

// The standard that made a word of the C++ side a keyword; words the table does not name are C++11's.
int firstStandard(const std::string &word) {
  static const std::pair<const char *, int> words[] = {{"consteval", 20}, {"constinit", 20}, {"char8_t", 20}};
  for (const auto &[w, standard] : words)
    if (word.compare(0, strlen(w), w) == 0 && (word.size() == strlen(w) || word[strlen(w)] == '(')) return standard;
  return 11;
}

// The standard a configuration's C++ side gives by default: the year of its __cplusplus (201703L: 17);
// 0 when it gives none.
int defaultStandard(const CompDefn &defn) {
  for (const std::string &value : defn.cppMacros) {
    std::string text = trimmed(value);
    if (text.compare(0, 12, "__cplusplus=") != 0) continue;
    long year = strtol(text.c_str() + 12, nullptr, 10) / 100;
    return year > 2000 ? int(year - 2000) : 0;
  }
  return 0;
}

// Whether a word of the C++ side is a keyword in the standard (0: every word is).
bool inStandard(const std::string &word, int standard) { return !standard || firstStandard(trimmed(word)) <= standard; }

// The macro's name of a definition text "NAME(params)=value", "NAME=value" or "NAME".
std::string macroName(const std::string &definition) {
  std::string text = trimmed(definition);
  return text.substr(0, text.find_first_of("(= \t"));
}

// The value of a per-standard line "C++11: text" for the chosen standard; false for another standard's.
bool ofStandard(const std::string &line, std::string &text) {
  size_t colon = line.find(':');
  if (!cppStandard || colon == std::string::npos) return false;
  std::string standard = trimmed(line.substr(0, colon));
  if (strICmp(standard.c_str(), ("C++" + std::to_string(cppStandard)).c_str()) != 0) return false;
  text = trimmed(line.substr(colon + 1));
  return true;
}

// The C++ side's macros in the chosen standard: the default ones, less those the standard defines
// otherwise or not at all, and the standard's own.
std::vector<std::string> cppMacrosOf(const CompDefn &defn) {
  std::set<std::string> replaced;
  std::vector<std::string> own;
  std::string text;
  for (const std::string &line : defn.cppStdUndefs)
    if (ofStandard(line, text)) replaced.insert(macroName(text));
  for (const std::string &line : defn.cppStdMacros)
    if (ofStandard(line, text)) {
      replaced.insert(macroName(text));
      own.push_back(text);
    }
  std::vector<std::string> out;
  for (const std::string &value : defn.cppMacros)
    if (!replaced.count(macroName(value))) out.push_back(value);
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

}  // namespace

int compSetCppStandard(const char *standard) {
  cppStandard = 0;
  std::string text = trimmed(standard ? standard : "");
  if (text.empty()) return 0;
  for (int known : {11, 14, 17, 20})
    if (strICmp(text.c_str(), ("C++" + std::to_string(known)).c_str()) == 0) {
      cppStandard = known;
      return 0;
    }
  return 1;
}

std::vector<std::string> comp_dirList() {
  const char **files = nullptr;
  int count = 0;
  cCompilerFileList(&files, &count);
  return std::vector<std::string>(files, files + count);
}

CompDefn *comp_defnLoad(const char *fileName) {
  if (!fileName || projOpen(fileName) != 0) {
    projClose();  // a failed open leaves the caller's file saved underneath
    return nullptr;
  }
  auto *defn = new CompDefn;
  defn->file = fileName;
  defn->asmOptions = values("Asm");
  defn->macros = values("Macro");
  defn->types = values("Type");
  defn->regexIgnores = values("RegexIgnore");
  defn->ignores = values("Ignore");
  defn->interrupts = values("Interrupt");
  defn->extensions = values("Extension");
  defn->has = values("Has");
  defn->cppMacros = values("CppMacro");
  defn->cppIncludes = values("CppInclude");
  defn->cppIgnores = values("CppIgnore");
  defn->cppTypes = values("CppType");
  defn->cppHas = values("CppHas");
  defn->cppStdMacros = values("CppStdMacro");
  defn->cppStdUndefs = values("CppStdUndef");
  const char *name = nullptr;
  if (projGetString("Compiler", &name) && name) {
    defn->hasName = true;
    defn->name = trimmed(name);
  }
  projClose();
  return defn;
}

void comp_defnFree(CompDefn *defn) { delete defn; }

void compList(const char ***names, int *count) {
  std::set<std::string> sorted;  // byte order; the first of equal names stays
  for (const std::string &file : comp_dirList()) {
    CompDefn *defn = comp_defnLoad(file.c_str());
    if (defn && defn->hasName) sorted.insert(defn->name);
    comp_defnFree(defn);
  }
  const char **array = listed.assign(std::vector<std::string>(sorted.begin(), sorted.end()));
  if (names) *names = array;
  if (count) *count = listed.count();
}

void compSelect(const char *name) {
  if (!name) return;
  CompDefn *chosen = nullptr;
  for (const std::string &file : comp_dirList()) {
    CompDefn *defn = comp_defnLoad(file.c_str());
    if (defn && defn->hasName && defn->name == name) {
      chosen = defn;
      break;
    }
    comp_defnFree(defn);
  }
  if (!chosen) return;
  for (const std::string &value : chosen->asmOptions) asmSetOption(trimmed(value).c_str());
  if (chosen->cppMacros.empty()) {
    for (const std::string &value : chosen->macros) macroDefine(value.c_str(), 1, 1);
  } else {
    for (const std::string &value : chosen->macros) macroDefineLanguage(value.c_str(), QORC_LANG_C);
    for (const std::string &value : cppMacrosOf(*chosen)) macroDefineLanguage(value.c_str(), QORC_LANG_CPP);
  }
  for (const std::string &value : chosen->cppIncludes) inclAddCppSystemPath(value.c_str());
  const int standard = cppStandard ? cppStandard : defaultStandard(*chosen);
  for (const std::string &value : chosen->cppIgnores)
    if (inStandard(value, standard)) lexCompilerCppIgnore(value.c_str());
  for (const std::string &value : chosen->cppTypes)
    if (inStandard(value, standard)) lexCompilerCppType(value.c_str());
  for (const std::string &value : chosen->ignores) lexCompilerIgnore(value.c_str());
  for (const std::string &value : chosen->interrupts) {
    if (int group = number(value)) {
      lexCompilerInterrupt(group);
      ppSetCompilerInterrupt(group);
    }
  }
  for (const std::string &value : chosen->regexIgnores) fileRegexIgnoreAdd(value.c_str());
  for (const std::string &value : chosen->types) lexCompilerType(value.c_str());
  for (const std::string &value : chosen->has) ppSetHasAnswer(value.c_str());
  for (const std::string &value : chosen->cppHas) ppSetCppHasAnswer(value.c_str());
  for (const std::string &value : chosen->extensions) {
    std::string word = trimmed(value);
    asmSetEndasm(word.c_str());
    lexCompilerExtension(word.c_str());
    parsSetCasm(word.c_str());
    if (strICmp(word.c_str(), "#assert") == 0) ppSetAssertCheck(word.c_str());  // the others would switch it off
  }
  comp_defnFree(chosen);
}
