// Recording doubles of what the preprocessor hands the recorder, the metrics
// and the parser's switches, put in place through the preprocessor's tables
// (PpRecordOps, PpParserHooks), and a runner that preprocesses one main file
// the way the driver does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/host_callback.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/preprocessor_hooks.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/pp/record_ops.h"
#include "tests/analyse_c/host_log.h"

struct PpDouble {
  struct Range {
    std::string file;
    int first, last;
    bool operator==(const Range &) const = default;
  };
  struct Token {
    int code, line, column;
    std::string text;
  };
  struct Opened {
    std::string name;
    int record;
  };
  static inline std::vector<Range> inactive;
  static inline std::vector<std::pair<int, int>> metLines;  // (line, kind)
  static inline std::vector<std::string> includeRefs;      // "name unknown inactive"
  static inline std::vector<Opened> opened;                 // declIncludeFileBegin
  static inline std::map<std::string, uint64_t> kept;       // the macro table's records kept by path
  static inline std::vector<std::string> fileStack;         // recorder file names by handle
  static inline int cplusplus = -1;
  static inline std::vector<std::string> macroRefs;   // "kind name line:column create project inactive"
  static inline std::vector<std::string> expansions;  // "name = text line:column", text "NULL" for none
  static inline std::vector<std::string> namedRefs;   // declRefNamed: "kind name line:column"
  static inline std::vector<std::string> defineRefs;  // declRefMacroDefine: "name line:column inactive"

  static void reset() {
    macroRefs.clear();
    expansions.clear();
    namedRefs.clear();
    defineRefs.clear();
    inactive.clear();
    metLines.clear();
    includeRefs.clear();
    opened.clear();
    kept.clear();
    fileStack.clear();
    cplusplus = -1;
    supply();
  }
  static void supply();  // the doubles take the recorder's, the metrics' and the parser's places
};

namespace pp_double_detail {
inline std::vector<std::string> &names() {
  static std::vector<std::string> n;
  return n;
}
inline DeclFile *handle(const std::string &name) {
  names().push_back(name);
  return reinterpret_cast<DeclFile *>(names().size());
}
inline std::string nameOf(DeclFile *file) {
  size_t i = reinterpret_cast<size_t>(file);
  return i >= 1 && i <= names().size() ? names()[i - 1] : "";
}
}  // namespace pp_double_detail

namespace pp_double_detail {
inline DeclFile *codeFileBegin(const char *path, int, int) { return handle(path); }
inline DeclFile *includeFileBegin(DeclEntity *, const char *path, DeclFile *, int, int recorded) {
  PpDouble::opened.push_back({path, recorded});
  PpDouble::kept[path] = macroFileKeep();
  return handle(path);
}
inline DeclEntity *refInclude(const char *name, int, int, DeclFile *, int unknown, int inactive) {
  PpDouble::includeRefs.push_back(std::string(name) + " " + std::to_string(unknown) + " " + std::to_string(inactive));
  return nullptr;
}
inline DeclEntity *refNamed(int refKind, int, const char *name, int line, int column, DeclFile *, int) {
  PpDouble::namedRefs.push_back(std::to_string(refKind) + " " + name + " " + std::to_string(line) + ":" +
                                std::to_string(column));
  return nullptr;
}
inline void inactiveLines(int first, int last, DeclFile *file) {
  PpDouble::inactive.push_back({nameOf(file), first, last});
}
// A handle the preprocessor only hands back (to refMacroDefine); never read.
inline DeclEntity *macroDefine(const char *, const char *, const char *, int, int, int, DeclFile *) {
  static char macro;
  return reinterpret_cast<DeclEntity *>(&macro);
}
inline void refMacro(int refKind, const char *name, int line, int column, DeclFile *, int create, int isProject,
                     const char *, int inactive) {
  PpDouble::macroRefs.push_back(std::to_string(refKind) + " " + name + " " + std::to_string(line) + ":" +
                                std::to_string(column) + " " + std::to_string(create) + " " +
                                std::to_string(isProject) + " " + std::to_string(inactive));
}
inline DeclEntity *refMacroDefine(DeclEntity *, const char *name, int line, int column, DeclFile *, int inactive) {
  PpDouble::defineRefs.push_back(std::string(name) + " " + std::to_string(line) + ":" + std::to_string(column) + " " +
                                 std::to_string(inactive));
  return nullptr;
}
inline void macroExpansionAdd(DeclFile *, const char *name, const char *text, int line, int column) {
  PpDouble::expansions.push_back(std::string(name) + " = " + (text ? text : "NULL") + " " + std::to_string(line) +
                                 ":" + std::to_string(column));
}
}  // namespace pp_double_detail

inline void PpDouble::supply() {
  using namespace pp_double_detail;
  // The recorder and the metrics: recorded here; the names the parser's readers of assembler blocks and
  // inactive text find are dropped.
  static const PpRecordOps record = {
      codeFileBegin,
      includeFileBegin,
      [] {},
      [](const char *) { return 1; },
      refInclude,
      refNamed,
      inactiveLines,
      macroDefine,
      refMacro,
      refMacroDefine,
      macroExpansionAdd,
      [](int, int, const char *, int, int, DeclFile *, int) {},
      [](const char *, int, int, DeclFile *) {},
      [](int line, int kind) { metLines.emplace_back(line, kind); },
  };
  ppRecordOpsSet(record);
  // The parser: the lexer and the readers of assembler blocks and inactive text are real, the parser's
  // language switch is recorded (the lexer gets the same value) and its interrupt pragma ignored.
  static const PpParserHooks hooks = {lexSetCplusplus,   [](int mode) { cplusplus = mode; }, [](int) {},
                                      asmDirectiveBlock, asmPragmaBlock,                       parserInactive};
  ppParserHooksSet(hooks);
}

// Preprocesses one main file as the driver does; the significant tokens.
inline std::vector<PpDouble::Token> ppRun(const std::string &mainFile, int language = 1) {
  std::vector<PpDouble::Token> tokens;
  if (pp_fileOpen(mainFile.c_str(), language, nullptr, 0) != 0) return tokens;
  pp_fileAutoIncludesAdd();
  int line, column, length, code;
  const char *text;
  DeclFile *file;
  while ((code = ppToken(&line, &column, &text, &length, &file)) != 0)
    tokens.push_back({code, line, column, std::string(text, size_t(length))});
  macroFileEnd();
  inclFilePathsFree();
  pp_onceFree();
  return tokens;
}
