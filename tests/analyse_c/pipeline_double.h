// A recording double of the analyser's front end for the driver's tests: it
// replaces the preprocessor, the macro table, the compiler selection, the
// parser's run hooks and the recorder (every operation their modules define, so none of theirs is
// linked). A "main file" it opens "includes" the names a table gives, through
// the real include search and the file queue, as the preprocessor will.
// Include this header in one test file only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analyse_c/compiler_select.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/host_callback.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/mem.h"

struct PipelineDouble {
  struct Include {
    std::string name;
    int system;
  };
  static inline std::vector<std::string> log;                    // what happened, in order
  static inline std::map<std::string, std::vector<Include>> includes;  // by the reading file's base name
  static inline std::map<std::string, int> openStatus;          // by base name; 1 fails the open
  static inline std::vector<int> recorderStatus;                // declCodeFileEnd's answers in turn
  static inline std::vector<float> fractions;                   // the queue's fraction after each include
  static inline std::vector<std::string> openFiles;
  static inline int addFound = 0, addFoundSystem = 0, fileEnds = 0;
  static inline std::string compiler;  // the name compSelect was given

  static void reset() {
    log.clear();
    includes.clear();
    openStatus.clear();
    recorderStatus.clear();
    fractions.clear();
    openFiles.clear();
    fileEnds = 0;
  }
  static std::string base(const std::string &path) { return std::filesystem::path(path).filename().string(); }
  static std::vector<std::string> opened() {
    std::vector<std::string> names;
    for (const std::string &line : log)
      if (line.rfind("open ", 0) == 0) names.push_back(line.substr(5));
    return names;
  }

  static void read(const std::string &file, int language, int depth) {
    if (depth > 8) return;
    for (const Include &inc : includes[base(file)]) {
      char *found = inclLookup(file.c_str(), inc.name.c_str(), inc.system, nullptr, 1, 1);
      if (!found) continue;
      std::string name = found;
      memFree(found, "incl");
      pp_analyzeDependencyAdd(file.c_str(), name.c_str());
      int record = -1, newly = -1;
      pp_analyzeIncludeOpen(name.c_str(), inc.system, language, addFound, addFoundSystem, &record, &newly);
      log.push_back("include " + base(name) + " " + std::to_string(record) + " " + std::to_string(newly));
      fractions.push_back(pp_analyzeFraction());
      read(name, language, depth + 1);
    }
  }
};

int pp_fileOpen(const char *fileName, int language, DeclEntity *, int) {
  std::string name = fileName;
  if (PipelineDouble::openStatus[PipelineDouble::base(name)]) {
    qorcMsgOpenFileError(fileName);
    return 1;
  }
  PipelineDouble::log.push_back("open " + PipelineDouble::base(name));
  PipelineDouble::openFiles.push_back(name);
  qorcMsgAnalyzeFile(fileName, 0, pp_analyzeFraction());
  PipelineDouble::read(name, language, 0);
  return pp_analyzeStopped() ? 1 : 0;
}
void pp_fileDestroy() {
  if (!PipelineDouble::openFiles.empty()) PipelineDouble::openFiles.pop_back();
}
const char *pp_currentFileName() {
  return PipelineDouble::openFiles.empty() ? nullptr : PipelineDouble::openFiles.back().c_str();
}
void pp_currentPosition(const char **fileName, int *line) {
  if (fileName) *fileName = pp_currentFileName();
  if (line) *line = 0;
}
void pp_fileAutoIncludesAdd() {}
void pp_onceFree() {}
void pp_debugInit() {}
void ppReset() { PipelineDouble::log.push_back("ppReset"); }
void ppSetAssembler(Assembler *, const char *) {}
void ppSetAutoInclude(const char *name) { PipelineDouble::log.push_back(std::string("autoinclude ") + name); }
void ppSetAddFoundInclude(int user, int system) {
  PipelineDouble::addFound = user;
  PipelineDouble::addFoundSystem = system;
}
void ppSetIncludeReplaces(int, const char *const *, const char *const *) {}
void ppSetNestedComment(int) {}
void ppSetCompilerInterrupt(int) {}
void ppSetAssertCheck(const char *) {}
void ppSetLanguageExtHeader(const char *) {}
void ppSetStoreInactiveRefs(int) {}
void ppSetSaveMacroExpansionText(int) {}
void ppSetStoreMacroFinalExpansionRefs(int) {}
void ppSetStoreMacroExpansionRefs(int) {}

void macroInit() {}
void macroDefine(const char *text, int, int) { PipelineDouble::log.push_back(std::string("define ") + text); }
void macroUndefine(const char *text) { PipelineDouble::log.push_back(std::string("undefine ") + text); }
void macroSetCacheInclude(int) {}
void macroFileEnd() {}
void macroFinish() {}

void compSelect(const char *name) { PipelineDouble::compiler = name ? name : "(null)"; }

void lexReset() {}
void sReset() {}
void parsFile() {}
void parsReset() {}
void metReset() {}
void metSetOldCountLineCode(int) {}
void asmReset() {}

void declInit() {}
void declReset() {}
int declCodeFileEnd() {
  int turn = PipelineDouble::fileEnds++;
  PipelineDouble::log.push_back("end");
  return turn < int(PipelineDouble::recorderStatus.size()) ? PipelineDouble::recorderStatus[turn] : 0;
}
void declSetCacheInclude(int) {}
void declSetCreateSpecialMembers(int) {}
void declSetStoreLocalObjectRefs(int) {}
void declSetStoreParameterRefs(int) {}
void declSetSaveDuplRefs(int) {}
