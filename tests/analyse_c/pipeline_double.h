// A recording double of the analyser's front end for the driver's tests: it
// takes the places of the preprocessor, the macro table, the compiler
// selection, the parser's run hooks and the recorder in the run's table of
// parts (run_parts.h). A "main file" it opens "includes" the names a table
// gives, through the real include search and the file queue, as the
// preprocessor will.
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
#include "analyse_c/run_parts.h"
#include "base/mem.h"

// Plays the run's reading phase from tables a test fills and logs what the run asks for. supply()
// installs the functions of pipeline_double_detail as the run's parts; when the run opens a main
// file, fileOpen logs it, reports it to the host and hands it to read(), which walks the include
// table depth first and tells the queue of each header found. The state is static because the
// parts are plain functions with no object to carry it. Call reset() before filling the tables,
// since it empties them.
struct PipelineDouble {
  struct Include {
    std::string name;
    int system;
  };
  // Entries are a word and its details: "open main.c", "include a.h 1 0" (record, then newly),
  // "define X", "end".
  static inline std::vector<std::string> log;                    // what happened, in order
  static inline std::map<std::string, std::vector<Include>> includes;  // by the reading file's base name
  static inline std::map<std::string, int> openStatus;          // by base name; 1 fails the open
  static inline std::vector<int> recorderStatus;                // declCodeFileEnd's answers in turn
  static inline std::vector<float> fractions;                   // the queue's fraction after each include
  static inline std::vector<std::string> openFiles;
  // The first two hold what ppSetAddFoundInclude last delivered, for read() to pass to the queue;
  // fileEnds is the index of the next answer in recorderStatus.
  static inline int addFound = 0, addFoundSystem = 0, fileEnds = 0;
  static inline std::string compiler;  // the name compSelect was given

  static void supply();  // the double takes the parts' places in the run
  // addFound, addFoundSystem and compiler are not cleared here: they keep their values until the
  // run sets them again.
  static void reset() {
    supply();
    log.clear();
    includes.clear();
    openStatus.clear();
    recorderStatus.clear();
    fractions.clear();
    openFiles.clear();
    fileEnds = 0;
  }
  // Table keys and log entries use base names, so tests need not know the temporary folder; files
  // of the same name in two folders share one entry.
  static std::string base(const std::string &path) { return std::filesystem::path(path).filename().string(); }
  // rfind at position 0 tests the prefix only, and substr(5) cuts it off: "open main.c" gives
  // "main.c".
  static std::vector<std::string> opened() {
    std::vector<std::string> names;
    for (const std::string &line : log)
      if (line.rfind("open ", 0) == 0) names.push_back(line.substr(5));
    return names;
  }

  // The depth limit ends include cycles. The main file is read at depth 0, so a header that
  // includes itself is opened nine times, at depths 0 to 8, before the call at depth 9 returns.
  static void read(const std::string &file, int language, int depth) {
    if (depth > 8) return;
    // A file without an entry gets an empty one and the loop does nothing. Such insertions during
    // the recursion leave this vector in place, as std::map keeps references to its elements
    // valid.
    for (const Include &inc : includes[base(file)]) {
      char *found = inclLookup(file.c_str(), inc.name.c_str(), inc.system, nullptr, 1, 1);
      if (!found) continue;
      std::string name = found;
      // The lookup's result belongs to the caller; the copy above outlives it.
      memFree(found, "incl");
      pp_analyzeDependencyAdd(file.c_str(), name.c_str());
      // A -1 in the log shows that the queue left the output unset.
      int record = -1, newly = -1;
      pp_analyzeIncludeOpen(name.c_str(), inc.system, language, addFound, addFoundSystem, &record, &newly);
      log.push_back("include " + base(name) + " " + std::to_string(record) + " " + std::to_string(newly));
      fractions.push_back(pp_analyzeFraction());
      // Goes down whatever the queue answered, so a header that is not recorded still has its own
      // includes walked.
      read(name, language, depth + 1);
    }
  }
};

namespace pipeline_double_detail {

// A file marked in openStatus fails before it is logged or stacked, so "open" entries stand for
// successful opens only. The result is also 1 when the run was stopped during the reading.
inline int fileOpen(const char *fileName, int language, DeclEntity *, int) {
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
// Headers are never stacked, so this names the main file even while read() is inside an include.
// The pointer holds only until openFiles next changes.
inline const char *currentFileName() {
  return PipelineDouble::openFiles.empty() ? nullptr : PipelineDouble::openFiles.back().c_str();
}
// With recorderStatus {0, 1} the first call answers 0, the second 1 and later ones 0.
inline int codeFileEnd() {
  int turn = PipelineDouble::fileEnds++;
  PipelineDouble::log.push_back("end");
  return turn < int(PipelineDouble::recorderStatus.size()) ? PipelineDouble::recorderStatus[turn] : 0;
}
inline void nothing() {}
inline void nothingFor(int) {}

}  // namespace pipeline_double_detail

inline void PipelineDouble::supply() {
  using namespace pipeline_double_detail;
  // Designated initialisers must follow the order in which QorcRunParts declares its members.
  // declIncludesCut is the recorder's real function, not a double.
  static const QorcRunParts parts = {
      .pp_fileOpen = fileOpen,
      .pp_fileDestroy =
          [] {
            // pop_back on an empty vector is undefined, so a destroy without an open file does
            // nothing.
            if (!openFiles.empty()) openFiles.pop_back();
          },
      .pp_currentFileName = currentFileName,
      .pp_currentPosition =
          [](const char **fileName, int *line) {
            if (fileName) *fileName = currentFileName();
            if (line) *line = 0;
          },
      .pp_fileAutoIncludesAdd = nothing,
      .pp_onceFree = nothing,
      .pp_debugInit = nothing,
      .ppReset = [] { log.push_back("ppReset"); },
      .ppSetAssembler = [](Assembler *, const char *) {},
      .ppSetAutoInclude = [](const char *name) { log.push_back(std::string("autoinclude ") + name); },
      .ppSetAddFoundInclude =
          [](int user, int system) {
            addFound = user;
            addFoundSystem = system;
          },
      .ppSetIncludeReplaces = [](int, const char *const *, const char *const *) {},
      .ppSetNestedComment = nothingFor,
      .ppSetLanguageExtHeader = [](const char *) {},
      .ppSetStoreInactiveRefs = nothingFor,
      .ppSetSaveMacroExpansionText = nothingFor,
      .ppSetStoreMacroFinalExpansionRefs = nothingFor,
      .ppSetStoreMacroExpansionRefs = nothingFor,
      .macroInit = nothing,
      .macroFinish = nothing,
      .macroDefine = [](const char *text, int, int) { log.push_back(std::string("define ") + text); },
      .macroUndefine = [](const char *text) { log.push_back(std::string("undefine ") + text); },
      .macroSetCacheInclude = nothingFor,
      .macroFileEnd = nothing,
      .compSelect = [](const char *name) { compiler = name ? name : "(null)"; },
      .parsServicesSupply = nothing,
      .lexReset = nothing,
      .sReset = nothing,
      .parsFile = nothing,
      .parsReset = nothing,
      .metReset = nothing,
      .metSetOldCountLineCode = nothingFor,
      .asmReset = nothing,
      .declInit = nothing,
      .declReset = nothing,
      .declCodeFileEnd = codeFileEnd,
      .declIncludesCut = declIncludesCut,
      .declSetCacheInclude = nothingFor,
      .declSetCreateSpecialMembers = nothingFor,
      .declSetStoreLocalObjectRefs = nothingFor,
      .declSetStoreParameterRefs = nothingFor,
      .declSetSaveDuplRefs = nothingFor,
  };
  qorcRunPartsSet(parts);
}
