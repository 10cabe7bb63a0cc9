// qorc's main run: the database is created or opened, the project changed
// and the settings applied, the listing printed, the analysis run with the
// console callback, and the database closed; every error and warning.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analyse_c/driver.h"
#include "analyse_c/msvc_import.h"
#include "base/file.h"
#include "base/mem.h"
#include "programs/qorc.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/store/disk.h"
#include "qdb/store/status.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/open_database.h"

namespace {

// The message with each "%s" replaced by the text and each "%d" by the number.
std::string formatMessage(const char *format, const char *text, int number) {
  // Each "%s" receives the same text, a null text counts as empty, and any other percent sign is
  // copied as it stands. For example "bad '%s' at %d" with "x" and 7 gives "bad 'x' at 7".
  std::string out;
  for (const char *p = format; *p; p++) {
    // Looking at p[1] is in bounds even for a final percent sign, because it then reads the
    // terminating zero, matches neither letter and the sign is copied.
    if (p[0] == '%' && p[1] == 's') {
      out += text ? text : "";
      p++;
    } else if (p[0] == '%' && p[1] == 'd') {
      out += std::to_string(number);
      p++;
    } else {
      out += *p;
    }
  }
  return out;
}

// What status_msg remembers between two callbacks: the percentage last printed, so that it is
// printed again just when it changes, and the file last announced, so that a run of callbacks for
// one file gives one line.
struct StatusState {
  int lastPercent = 0;
  std::string lastName;
} statusState;

void verboseLine(const char *prefix, const std::string &name) {
  if (qorcOptions().verbose) printf("  %s %s\n", prefix, name.c_str());
}

// A negative number, a false flag or an empty list of extensions means the option was not given,
// and the project then keeps the value it has. Zero is a real value and is passed on, which is why
// these tests are ">= 0".
void applySettings() {
  QorcOptions &opt = qorcOptions();
  if (opt.comment >= 0) cProjSetCommentCollect(opt.comment);
  // An assembler option given with an empty value is passed on as null, so hasAssembler has to be
  // tested apart from the text.
  if (opt.hasAssembler) cProjSetAssembler(opt.assembler.empty() ? nullptr : opt.assembler.c_str());
  if (opt.hasAsmExtensions) cProjSetExtAsm(opt.asmExtensions.c_str());
  if (opt.hasCompiler) cProjSetCompiler(opt.compiler.c_str());
  if (opt.addFoundInclude >= 0) cProjSetAddFoundInclude(opt.addFoundInclude);
  if (opt.addFoundSysInclude >= 0) cProjSetAddFoundSysInclude(opt.addFoundSysInclude);
  if (!opt.cExtensions.empty()) cProjSetExtC(opt.cExtensions.c_str());
  if (!opt.cppExtensions.empty()) cProjSetExtCpp(opt.cppExtensions.c_str());
  if (!opt.headerExtensions.empty()) cProjSetExtHeader(opt.headerExtensions.c_str());
  if (opt.saveDuplRefs >= 0) cProjSetSaveDuplRefs(opt.saveDuplRefs);
  if (opt.saveInactiveRefs >= 0) cProjSetStoreInactiveRefs(opt.saveInactiveRefs);
  if (opt.macroExpansionText >= 0) cProjSetSaveMacroExpansionText(opt.macroExpansionText);
  if (opt.macroFinalRefs >= 0) cProjSetStoreMacroFinalExpansionRefs(opt.macroFinalRefs);
  if (opt.macroIntermediateRefs >= 0) cProjSetStoreMacroExpansionRefs(opt.macroIntermediateRefs);
  if (opt.cache >= 0) cProjSetCacheInclude(opt.cache);
  // Off wins for these three; on wins for the old line count.
  if (opt.noLazy || opt.lazy) cProjSetLazyInclude(opt.noLazy ? 0 : 1);
  if (opt.oldCount || opt.noOldCount) cProjSetMetricOldCountLineCode(opt.oldCount ? 1 : 0);
  if (opt.implicitMembers >= 0) cProjSetCreateSpecialMembers(opt.implicitMembers);
  if (opt.warnUndefinedMacro >= 0) cProjSetWarnUndefinedMacro(opt.warnUndefinedMacro);
  if (opt.noCase || opt.noNoCase) cProjSetNoCaseInclude(opt.noNoCase ? 0 : 1);
  if (opt.sysAsUser || opt.noSysAsUser) cProjSetSystemAsUserInclude(opt.noSysAsUser ? 0 : 1);
  // Unlike the switches above, a tab size of zero counts as not given.
  if (opt.tabsize > 0) cProjSetTabsize(opt.tabsize);
}

// Relative and absolute listings share one function, told apart by its argument. A negative
// listing, which means none was asked for, falls to the default and prints nothing, so callers
// need no test of their own.
void runListing(int listing) {
  switch (listing) {
    case QORC_LIST_ASM: list_assemblers(); break;
    case QORC_LIST_COMP: list_compilers(); break;
    case QORC_LIST_FILES: list_files(0); break;
    case QORC_LIST_DEFINES: list_defines(); break;
    case QORC_LIST_DEPENDS: list_depends(); break;
    case QORC_LIST_INCLUDES: list_includes(); break;
    case QORC_LIST_LANGUAGES: list_languages(); break;
    case QORC_LIST_RELFILES: list_files(1); break;
    case QORC_LIST_RELSTATES: list_states(1); break;
    case QORC_LIST_STATES: list_states(0); break;
    case QORC_LIST_UNDEFINES: list_undefines(); break;
    default: break;
  }
}

// Whether the run analyses, and with rebuild.
bool analysisWanted() {
  const QorcOptions &opt = qorcOptions();
  // A rebuild or an explicit refresh beats everything else, and an explicit "no refresh" comes
  // next; just when neither is given do the other options decide.
  if (opt.rebuild || opt.refresh == 1) return true;
  if (opt.refresh == 0) return false;
  // With no explicit choice, a run that adds, deletes, lists, converts, purges or shows the
  // version does not analyse. So one name in deleteFiles turns the analysis off, while files in
  // namedFiles, defines or include folders leave it on.
  return opt.addFiles.empty() && opt.relAddFiles.empty() && opt.cAddFiles.empty() && opt.cppAddFiles.empty() &&
         opt.buildScript.empty() && opt.deleteFiles.empty() && !opt.info && opt.listing < 0 && !opt.purge &&
         !opt.absConvert && !opt.relConvert;
}

void removeFiles() {
  QorcOptions &opt = qorcOptions();
  if (opt.deleteFiles.empty()) return;
  // By default one outer update spans all removals, each of which still has its own inner update.
  // Three names thus give four begins and four ends; with separateDeleteUpdate the outer pair is
  // left out and each removal stands as an update by itself.
  bool enclosing = !opt.separateDeleteUpdate;
  if (enclosing) db_error(qdbDbUpdateBegin());
  for (const std::string &name : opt.deleteFiles) {
    db_error(qdbDbUpdateBegin());
    cProjSourceRemove(name.c_str());
    qdbDbUpdateEnd();
    verboseLine("delete", name);
  }
  if (enclosing) qdbDbUpdateEnd();
}

}  // namespace

// Does not return: the database is closed and the process ends with status 1, so code after a call
// needs no error path.
void arg_error(const char *format, const char *text, int number) {
  printf("Error: %s\n", formatMessage(format, text, number).c_str());
  printf("  use 'qorc -help' to see available options\n");
  qdbDbClose();
  exit(1);
}

// Zero is success and returns at once; any other status ends the process, so callers can wrap a
// database call in this function and go on as if it had worked. The texts are indexed by the
// status itself, so their order must follow the status numbers. Status 5 prints "database has old
// version", and status 1 or 12, which have no text, print as "#1" and "#12".
void db_error(int status) {
  if (status == 0) return;
  static const char *const texts[] = {
      nullptr, nullptr, "database is busy", "database has been changed externally", "database is corrupt",
      "database has old version", "database has unknown version", "unable to create database",
      "unable to delete database", "unable to modify database", "unable to open database",
      "unable to write database"};
  if (status == QDB_DB_UNABLE_WRITE && qdb_ioLastError())
    // Said with the system's reason (a full disk); the updates that ended before stay in the file.
    printf("Error: %s: %s; the database keeps what earlier updates committed\n", texts[status], qdb_ioLastErrorText());
  else if (status >= 2 && status <= 11)
    printf("Error: %s\n", texts[status]);
  else
    printf("Error: #%d\n", status);
  qdbDbClose();
  exit(1);
}

void print_warning(const char *format, const char *text, int number) {
  printf("Warning: %s\n", formatMessage(format, text, number).c_str());
}

// After this the next file is announced even when it has the same name as the last one announced
// before.
void status_msg_reset() { statusState = StatusState(); }

void status_msg(int code, const char *file, int line, float fraction, const char *text) {
  const QorcOptions &opt = qorcOptions();
  // Codes 0, 1, 5 and 18 print their text alone and may come without a file. For the others a null
  // file ends the call here, since the lines below print it or compare it with a string.
  if (!file && code != 0 && code != 1 && code != 5 && code != 18) return;
  if (opt.percent) {
    int percent = (int)(fraction * 100);
    // The fraction is cut, not rounded: 0.256 gives 25, and nothing more is printed until it
    // reaches 0.26. Nothing is printed below one percent.
    if (percent != statusState.lastPercent && fraction >= 0.01) {
      statusState.lastPercent = percent;
      // In quiet mode the carriage return lets each percentage overwrite the one before. Such a
      // line has no newline to push it out of a buffered stdout, hence the flush.
      printf(opt.quiet ? "%d%%\r" : "%d%%\n", percent);
      fflush(stdout);
    }
  }
  // Quiet returns before the switch, so it silences the error and warning lines as well as the
  // announcements; just the percentage above and the line counter remain.
  if (opt.quiet) {
    if (code == 9 && opt.lines) printf("Parse %s, line %d\r", file, line);
    return;
  }
  // Announcements are compared byte-exact: file names differ by case on this system.
  auto announce = [&](const char *format) {
    // Codes 10 and 11 share this one name, so a file announced as an include is not announced
    // again if its analysis follows directly. Only the last name is kept: the sequence a, b, a
    // prints three lines.
    if (statusState.lastName == file) return;
    printf(format, file);
    statusState.lastName = file;
  };
  switch (code) {
    case 0:
      if (opt.verbose) printf("  Error: bad include path '%s'\n", text);
      break;
    case 1:
      if (opt.verbose) printf("  Error: unable to open macro list file '%s'\n", text);
      break;
    case 4:
      if (opt.verbose) printf("  File '%s' assumed to be %s based on content\n", file, text);
      break;
    case 5:
      if (opt.verbose) printf("  Warning: found include file '%s'\n    in project, not in include path\n", text);
      break;
    case 7:
      if (opt.verbose) printf("  Warning: missing include file '%s'  (%s, line %d)\n", text, file, line);
      break;
    case 9:
      if (opt.lines) printf("Parse %s, line %d\n", file, line);
      break;
    case 10:
      if (opt.showIncludes) announce(" Include %s\n");
      break;
    case 11: announce("Analyze %s\n"); break;
    case 15: printf("  Error: unable to open file '%s'\n", file); break;
    case 17: printf("  Error: %s  (%s, line %d)\n", text, file, line); break;
    case 18: printf("  Warning: %s\n", text); break;
    case 16:
      if (opt.verbose) printf("  Warning: used undefined macro '%s'  (%s, line %d)\n", text, file, line);
      break;
    default: break;
  }
  fflush(stdout);
}

// The order matters: the database is opened, sources are added and removed and written, then
// language and settings are applied, and the listing and analysis come last so that they see the
// changed project. Most failures leave through db_error, which closes the database and ends the
// process.
int qorc_main_run() {
  QorcOptions &opt = qorcOptions();
  const char *db = opt.database.empty() ? nullptr : opt.database.c_str();
  // Without a database just the listing can be served, and the run still counts as successful.
  if (!db) {
    runListing(opt.listing);
    if (opt.done) printf("Done\n");
    return 0;
  }
  if (opt.create) {
    db_error(qdbDbCreate(db, 4));  // a new, empty C/C++ database
  } else if (opt.purge) {
    // The purge does its work in an open and close of its own, because the common open below
    // follows on every path. It is skipped when create is also given.
    qdbDbOpenNoIndex(db);
    qdbDbUpdateBegin();
    qdbDbRebuild();
    qdbDbUpdateEnd();
    qdbDbClose();
  }
  if (opt.dump) cEntityNameUniqueHash(0);
  int status = qdbDbOpenNoIndex(db);
  // Statuses 5 and 6, an old or unknown database version, do not stop the run. Status 9, unable to
  // modify, is let through just when the version information was asked for, and the write of the
  // sources below makes the same exception.
  if (status != 0 && status != 5 && status != 6 && !(status == 9 && opt.info)) db_error(status);

  for (const std::string &name : opt.addFiles) {
    cProjSourceAdd(name.c_str());
    verboseLine("add", name);
  }
  for (const std::string &name : opt.namedFiles) {
    cProjSourceAdd(name.c_str());
    verboseLine("add", name);
  }
  opt.namedFiles.clear();
  for (const std::string &name : opt.cAddFiles) {
    cProjSourceAdd(name.c_str());
    verboseLine("add", name);
    // The file must be in the project before its language is set; 1 stands for C here and 0 for
    // C++, as in the lists of mode files below.
    cProjSetLanguage(1, name.c_str());
  }
  for (const std::string &name : opt.cppAddFiles) {
    cProjSourceAdd(name.c_str());
    verboseLine("add", name);
    cProjSetLanguage(0, name.c_str());
  }
  if (!opt.relAddFiles.empty()) {
    std::string absoluteDb;
    // Relative names are worked out against the database's absolute path, or against the path as
    // given if no absolute one can be made. The text is copied into absoluteDb before the buffer
    // is freed.
    char *absolute = filMakeAbsFile(db);
    absoluteDb = absolute ? absolute : db;
    memFree(absolute, "qorc_main_run");
    for (const std::string &name : opt.relAddFiles) {
      std::string relative = qdb_pRelativeName(name.c_str(), absoluteDb.c_str(), 1);
      cProjSourceAdd(relative.c_str());
      verboseLine("reladd", relative);
    }
  }
  if (!opt.buildScript.empty()) do_buildscript();
  // The project and target are stored before qorcSyncMsvc runs below.
  if (opt.msvcSync) {
    cProjSetMSVCProject(opt.msvcProject.c_str());
    cProjSetMSVCTarget(opt.msvcTarget.empty() ? nullptr : opt.msvcTarget.c_str());
    cProjSetMSVCSync(1);
  }
  // The call stands first in the condition on purpose of its effect: with the operands swapped, a
  // run that is not verbose would skip the synchronisation.
  if (qorcSyncMsvc() && opt.verbose) printf("Synchronize with msvc project\n");
  // Removal comes after every way of adding sources, including the build script and the
  // synchronisation, and before the write that stores the new list.
  removeFiles();
  status = cProjWrite();
  if (!(status == 9 && opt.info)) db_error(status);

  // A null name sets the project's own language rather than one file's. A createLanguage of 1
  // passes 1, 2 passes 0 and anything else passes 2; the single files follow, so that their own
  // choice comes after the general one.
  cProjSetLanguage(opt.createLanguage == 1 ? 1 : opt.createLanguage == 2 ? 0 : 2, nullptr);
  for (const std::string &name : opt.cModeFiles) cProjSetLanguage(1, name.c_str());
  for (const std::string &name : opt.cppModeFiles) cProjSetLanguage(0, name.c_str());
  applySettings();
  for (const std::string &text : opt.defines) {
    cProjDefineAdd(text.c_str(), nullptr);
    verboseLine("define", text);
  }
  for (const std::string &text : opt.undefines) {
    cProjUndefineAdd(text.c_str());
    verboseLine("undefine", text);
  }
  for (const std::string &text : opt.includes) {
    cProjIncludeAdd(text.c_str(), nullptr);
    verboseLine("include", text);
  }
  for (const std::string &text : opt.autoIncludes) {
    cProjAutoIncludeAdd(text.c_str());
    verboseLine("auto include", text);
  }
  // The first write came before the settings, macros and include folders were applied, so creating
  // or setting a project needs this second one.
  if (opt.create || opt.set) db_error(cProjWrite());

  runListing(opt.listing);
  // A failed analysis ends the process here, so no conversion, dump or version line follows it.
  if (analysisWanted()) db_error(qorcParse(status_msg, opt.rebuild ? 1 : 0, nullptr));
  if (opt.relConvert)
    do_relconvert();
  else if (opt.absConvert)
    do_absconvert();
  if (opt.dump) do_dump();
  if (opt.info) {
    const char *version = nullptr;
    cProjGetVersion(&version);
    printf("Version: %s\n", version ? version : "");
  }
  qdbDbClose();
  if (opt.done) printf("Done\n");
  return 0;
}
