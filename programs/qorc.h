// qorc, the command-line analyser: the run options its option scan fills,
// and the operations its main run, listings and test commands share.
#pragma once

#include <string>
#include <vector>

using QorcArgHandler = void (*)(const char *argument);

struct QorcOptions {
  std::string database;  // with ".qdc"; empty until given
  std::vector<std::string> addFiles, namedFiles, cModeFiles, cppModeFiles, cAddFiles, cppAddFiles;
  std::vector<std::string> relAddFiles, deleteFiles, dumpFiles;
  std::vector<std::string> defines, undefines, includes, autoIncludes;
  std::string buildScript;
  bool hasAssembler = false, hasCompiler = false;
  std::string assembler, compiler;  // empty: none
  bool hasAsmExtensions = false;
  std::string asmExtensions, cExtensions, cppExtensions, headerExtensions;
  std::string msvcProject, msvcTarget;
  bool msvcSync = false;
  int createLanguage = 0;
  int tabsize = 0;
  int listCount = 0;
  int listing = -1;  // the first listing asked for, in the order of QorcListing
  bool listings[11] = {};
  // Tri-state switches: -1 not given.
  int comment = -1, addFoundInclude = -1, addFoundSysInclude = -1, implicitMembers = -1, cache = -1,
      refresh = -1, saveDuplRefs = -1, saveInactiveRefs = -1, macroExpansionText = -1, macroFinalRefs = -1,
      macroIntermediateRefs = -1, warnUndefinedMacro = -1;
  bool create = false, purge = false, rebuild = false, set = false, info = false, done = false, dump = false,
       verbose = false, quiet = false, percent = false, lines = false, showIncludes = false, unixFormat = false,
       absConvert = false, relConvert = false, lazy = false, noLazy = false, noCase = false, noNoCase = false,
       sysAsUser = false, noSysAsUser = false, oldCount = false, noOldCount = false;
  bool separateDeleteUpdate = true;
};

// The listings, in the order in which the first one asked for is chosen.
enum QorcListing {
  QORC_LIST_ASM, QORC_LIST_COMP, QORC_LIST_FILES, QORC_LIST_DEFINES, QORC_LIST_DEPENDS, QORC_LIST_INCLUDES,
  QORC_LIST_LANGUAGES, QORC_LIST_RELFILES, QORC_LIST_RELSTATES, QORC_LIST_STATES, QORC_LIST_UNDEFINES,
};

QorcOptions &qorcOptions();

// Messages and exits; the error forms close the database and exit with 1.
[[noreturn]] void arg_error(const char *format, const char *text = nullptr, int number = 0);
void db_error(int status);
void print_warning(const char *format, const char *text = nullptr, int number = 0);

void parse_args(int argc, char **argv);
int qorc_main_run();  // the exit code
void status_msg(int code, const char *file, int line, float fraction, const char *text);
void status_msg_reset();  // the callback's remembered percentage and name start again

// Listings, dump, conversions, build script and list files.
void list_assemblers();
void list_compilers();
void list_files(int asStored);
void list_defines();
void list_undefines();
void list_includes();
void list_depends();
void list_languages();
void list_states(int asStored);
void do_dump();
void do_absconvert();
void do_relconvert();
void do_buildscript();
// Hands each argument line of a list file to the handler; a list file already
// being read (named by itself, directly or not) ends the run.
void read_listfile(const char *path, QorcArgHandler handler);
// The argument to the handler, or, beginning with "@", the list file it names.
void qorc_file_argument(const char *argument, QorcArgHandler handler);

// The database test commands after "-qdb"; ends the process.
[[noreturn]] void test_commands(int argc, char **argv);
