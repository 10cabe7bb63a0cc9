// The analysis run. It brackets everything with one database update, sets up
// each module from the project's settings in a fixed order, queues the files
// to analyse and hands them to the preprocessor-parser-recorder chain (or to
// the assembler object), and at the end stores each analysed file's includes
// as its Parse_Depends, from which the next run finds the dependent files.
#include "analyse_c/driver.h"

#include <memory>
#include <string>
#include <vector>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/compiler_select.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_language.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/file_reading.h"
#include "analyse_c/include_search.h"
#include "analyse_c/msvc_import.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/run_parts.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

// Owns the assembler object for the length of a run. It is null when asmCreate gives none, so each
// use outside the hand-over calls tests it first.
std::unique_ptr<Assembler> runAssembler;

using Texts = std::vector<std::string>;

// Settings arrays belong to their getters until the next call: the run keeps copies.
Texts copied(const char *const *list, int count) {
  Texts texts;
  // A null list yields no texts whatever the count. A null entry becomes an empty string instead
  // of being dropped, so index i still names the same entry in two lists copied side by side.
  for (int i = 0; list && i < count; i++) texts.emplace_back(list[i] ? list[i] : "");
  return texts;
}

// Runs a getter of the form (list, count) and copies its result at once, before another call can
// reuse the array. A non-zero return counts as an empty list, so callers simply loop over nothing.
template <typename Getter>
Texts listOf(Getter getter) {
  const char **list = nullptr;
  int count = 0;
  if (getter(&list, &count) != 0) return {};
  return copied(list, count);
}

// The pointers lead into the strings of texts, which must therefore outlive the result and stay
// unchanged. The closing null is not part of any count passed along, and it keeps data() non-null
// for an empty list.
std::vector<const char *> pointers(const Texts &texts) {
  std::vector<const char *> p;
  for (const std::string &t : texts) p.push_back(t.c_str());
  p.push_back(nullptr);
  return p;
}

void setUpAssembler() {
  runAssembler.reset(asmCreate(cProjGetAssembler()));
  // Passed on even when null: the reading loop then sends files of every language through
  // pp_analyzeOpen.
  pp_analyzeSetAssembler(runAssembler.get());
  if (!runAssembler) return;
  qorcParts.ppSetAssembler(runAssembler.get(), cProjGetExtAsm());
  runAssembler->SetSaveMacroExpansions(cProjGetSaveMacroExpansionText());
}

// The order decides the outcome: an undefine can take away a Visual C++ definition from the first
// loop, but not a project definition, which comes after it.
void defineProjectMacros() {
  for (const std::string &d : listOf([](const char ***l, int *n) { return cProjGetMSVCDefines(nullptr, l, n); }))
    qorcParts.macroDefine(d.c_str(), 1, 1);
  for (const std::string &u : listOf(cProjGetUndefines)) qorcParts.macroUndefine(u.c_str());
  // While synchronised, the Visual C++ definitions are in both lists: the getter leaves them out here.
  for (const std::string &d : listOf([](const char ***l, int *n) { return cProjGetDefines(l, n, nullptr, 0); }))
    qorcParts.macroDefine(d.c_str(), 1, 1);
}

// Gives the include search and the assembler object the same switches, replacements and
// directories, in the same order. It runs after setUpAssembler, since the object must exist to
// receive them.
void setUpIncludes() {
  int lazy = cProjGetLazyInclude(), noCase = cProjGetNoCaseInclude(), systemAsUser = cProjGetSystemAsUserInclude();
  inclSetLazy(lazy);
  inclSetNoCase(noCase);
  inclSetSystemAsUser(systemAsUser);
  if (runAssembler) {
    qorcParts.ppSetAssembler(runAssembler.get(), cProjGetExtAsm());
    runAssembler->SetLazyInclude(lazy);
    runAssembler->SetNoCaseInclude(noCase);
    runAssembler->SetSystemAsUserInclude(systemAsUser);
  }
  qorcIncludeIgnoreTableBuild();

  const char **searches = nullptr, **replaces = nullptr;
  int pairs = 0;
  cProjGetIncludeReplaces(&searches, &replaces, &pairs);
  // Both arrays are copied with the one count, so search i keeps its replacement i even where an
  // entry is null.
  Texts s = copied(searches, pairs), r = copied(replaces, pairs);
  std::vector<const char *> sp = pointers(s), rp = pointers(r);
  qorcParts.ppSetIncludeReplaces(pairs, sp.data(), rp.data());
  if (runAssembler) runAssembler->SetSearchReplace(pairs, sp.data(), rp.data());

  // Synchronised Visual C++ directories count only while their import is on.
  int allIncludes = cProjGetMSVCImportIncludes();
  for (const std::string &dir :
       listOf([allIncludes](const char ***l, int *n) { return cProjGetIncludes(l, n, nullptr, allIncludes); })) {
    inclAddProjectPath(dir.c_str());
    if (runAssembler) runAssembler->AddPath(dir.c_str());
  }
  for (const std::string &a : listOf([](const char ***l, int *n) { return cProjGetAutoIncludes(l, n, nullptr, 1); }))
    qorcParts.ppSetAutoInclude(a.c_str());
  const char *compilerInclude = nullptr;
  if (cProjGetCompilerInclude(&compilerInclude) == 0 || compilerInclude) inclAddSystemPath(compilerInclude);
}

// The files of the run: every project file (queued or not) for the include search.
Texts chooseFiles(int rebuild, const char *fileName) {
  if (!qdb_pDatabaseIsML() && !qdb_pIsModified()) qdb_pDbRead();
  Texts files;
  // A rebuild wins over a file name: with both given, every source is queued. A file named alone
  // is queued without a check that it is among the sources, yet the full list is still returned.
  if (rebuild || fileName) {
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, cProjGetMSVCImportSources());
    files = copied(names, count);
    if (rebuild)
      for (const std::string &f : files) qorcParseFile(f.c_str());
    else
      qorcParseFile(fileName);
    return files;
  }
  const char **names = nullptr;
  int *states = nullptr;
  int count = 0;
  cProjSourceStates(&names, &states, &count, 1);
  files = copied(names, count);
  // The states are copied like the names. A null array gives an empty vector, and the loop bound
  // below then queues nothing.
  std::vector<int> kept(states, states + (states ? count : 0));
  // With states 1, 3 and 2, the second and third files are queued, while the first is only
  // returned to the caller.
  for (size_t i = 0; i < files.size() && i < kept.size(); i++)
    if (kept[i] == 2 || kept[i] == 3 || kept[i] == 4) qorcParseFile(files[i].c_str());
  return files;
}

}  // namespace

// Resets the modules first and applies settings afterwards, because a reset placed later could
// wipe what a setter has just stored. Nothing is queued or read here.
void qorcParse_stage1(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_ANALYSIS);
  qorcParts.parsServicesSupply();
  qorcParts.asmReset();
  qorcParts.declInit();
  // Emptied before compSelect, as the patterns belong to the selected compiler configuration and
  // those of an earlier run must not stay in force.
  fileRegexIgnoreClear();
  inclInit();
  qorcParts.lexReset();
  qorcParts.macroInit();
  qorcParts.metReset();
  // Creates the queue. Without it pp_analyzeAdd returns silently and the run would analyse
  // nothing.
  pp_analyzeInit();
  qorcParts.sReset();

  setUpAssembler();
  int addFound = 0, addFoundSystem = 0;
  cProjGetAddFoundInclude(&addFound);
  cProjGetAddFoundSysInclude(&addFoundSystem);
  qorcParts.ppSetAddFoundInclude(addFound, addFoundSystem);
  qdbWriteCommentAssociation(cProjGetCommentCollect() != 0);
  int nested = 0;
  cProjGetNestedComment(&nested);
  qorcParts.ppSetNestedComment(nested);
  const char *compiler = nullptr;
  cProjGetCompiler(&compiler);
  const char *standard = cProjGetCppStandard();
  // A non-zero result marks a refused value. It is reported and the run goes on.
  if (compSetCppStandard(standard))
    qorcMsgBadSetting((std::string("unknown C++ standard '") + standard +
                       "' (C++11, C++14, C++17 or C++20): C++ units are read in the compiler's default")
                          .c_str());
  // Selected before the project's macros, so the project's defines and undefines apply on top of
  // whatever the configuration sets up.
  qorcParts.compSelect(compiler);
  defineProjectMacros();

  // These start at 0, so a getter that leaves its variable alone means the switch is off.
  int cacheInclude = 0, localObjectRefs = 0, parameterRefs = 0;
  cProjGetCacheInclude(&cacheInclude);
  qorcParts.declSetCacheInclude(cacheInclude);
  qorcParts.macroSetCacheInclude(cacheInclude);
  qorcParts.declSetCreateSpecialMembers(cProjGetCreateSpecialMembers());
  setUpIncludes();
  qorcParts.ppSetLanguageExtHeader(cProjGetExtHeader());

  cProjGetStoreLocalObjectRefs(&localObjectRefs);
  qorcParts.declSetStoreLocalObjectRefs(localObjectRefs);
  qorcParts.metSetOldCountLineCode(cProjGetMetricOldCountLineCode());
  cProjGetStoreParameterRefs(&parameterRefs);
  qorcParts.declSetStoreParameterRefs(parameterRefs);
  qorcParts.ppSetStoreInactiveRefs(cProjGetStoreInactiveRefs());
  qorcParts.ppSetSaveMacroExpansionText(cProjGetSaveMacroExpansionText());
  qorcParts.ppSetStoreMacroFinalExpansionRefs(cProjGetStoreMacroFinalExpansionRefs());
  qorcParts.ppSetStoreMacroExpansionRefs(cProjGetStoreMacroExpansionRefs());
  qorcParts.declSetSaveDuplRefs(cProjGetSaveDuplRefs());
  qorcSetWarnUndefinedMacro(cProjGetWarnUndefinedMacro());
}

// chooseFiles fills the queue and returns the project's files. All of them are registered with the
// include search before pp_analyzeFiles reads the first one, so an include can be matched against
// files that come later in the work list.
int qorcParse_files(int rebuild, const char *fileName) {
  for (const std::string &file : chooseFiles(rebuild, fileName)) {
    inclProjectAddFile(file.c_str());
    if (runAssembler) runAssembler->AddProjectFile(file.c_str());
  }
  return pp_analyzeFiles();
}

// Takes the modules down after the run, cancelled or not. The file reader's bare pointer is
// cleared before the assembler it points to is destroyed, and the message function goes last, so
// that messages from the steps before it can still reach the host.
void qorcParse_finish() {
  pp_analyzeSetAssembler(nullptr);
  runAssembler.reset();
  asmRecordSinkFree();
  cProjSetVersion(kQorcVersion);
  qorcParts.declReset();
  inclFree();
  qorcParts.lexReset();
  qorcParts.macroFinish();
  qorcParts.metReset();
  qorcParts.parsReset();
  // Stores the dependency sets of the analysed files and then frees the queue, so it must run
  // before the project is written in qorcParse.
  pp_analyzeReset();
  qorcParts.sReset();
  qorcIncludeIgnoreTableFree();
  qorcClearMsgFunc();
}

// With qdb_pDatabaseIsML only the language setting counts: 1 is C, any other value C++, and
// assembly is never chosen. Otherwise qorcFileLanguage decides, and the host is told when the
// file's content settled it.
void qorcParseFile(const char *fileName) {
  if (!fileName) return;
  int language;
  if (qdb_pDatabaseIsML()) {
    language = cProjGetLanguage(fileName) == 1 ? QORC_LANG_C : QORC_LANG_CPP;
  } else {
    int byContent = 0;
    language = qorcFileLanguage(fileName, &byContent);
    if (byContent) qorcMsgFileLanguage(fileName, language);
  }
  pp_analyzeAdd(fileName, language);
}

// Once the update has begun, every path runs through to qdbDbUpdateEnd; keep it so when adding an
// early return. The result is the status of the reading loop.
int qorcParse(QorcMsgFunc callback, int rebuild, const char *fileName) {
  int status;
  {
    // The inner block ends the writer stage as soon as the update is open, so the set-up below
    // does not run under it.
    StageScope stage(STAGE_WRITER);
    status = qdbDbUpdateBegin();
  }
  // No update is open at this point, so there is nothing to end, and the callback is not yet
  // registered: the host learns of the failure from the status alone.
  if (status != QDB_OK) return status;
  // Registered before the synchronisation, so its messages reach the host.
  qorcSetMsgFunc(callback, QORC_MODE_ANALYSIS);
  if (qorcSyncMsvc()) cProjWrite();
  cProjSourcesPurge();
  qorcParse_stage1(callback);
  status = qorcParse_files(rebuild, fileName);
  qorcParse_finish();
  // Comes after qorcParse_finish, which sets the version and the Parse_Depends lists that this
  // write saves.
  cProjWrite();
  StageScope stage(STAGE_WRITER);
  qdbDbUpdateEnd();
  return status;
}
