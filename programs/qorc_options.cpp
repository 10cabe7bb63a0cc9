// qorc's option scan: the option table (every word users may type), the
// handlers that fill the run options, and the checks after the scan.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analyse_c/asm/assembler_list.h"
#include "analyse_c/compiler_select.h"
#include "analyse_c/driver.h"
#include "analyse_c/msvc_import.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "programs/qorc.h"
#include "programs/qorc_option_table.h"
#include "qdb/index/db.h"

namespace {

// Bound through the function rather than to a global object, so the options exist by the time this
// reference is initialised. The handlers here and other callers of qorcOptions share this one
// object.
QorcOptions &opt = qorcOptions();

bool refreshGiven = false;  // any refresh option so far

// Falls back to the name as given when no absolute path can be made, and to the plain absolute
// path when no real-case form is found.
std::string absoluteFile(const char *name, bool realCase) {
  char *absolute = filMakeAbsFile(name);
  std::string result = absolute ? absolute : name;
  memFree(absolute, "absoluteFile");
  if (realCase) {
    char *real = filMakeRealCase(result.c_str(), nullptr);
    if (real) result = real;
    memFree(real, "absoluteFile");
  }
  return result;
}

std::string absoluteDirectory(const char *name) {
  char *absolute = filMakeAbs(name);
  std::string result = absolute ? absolute : name;
  memFree(absolute, "absoluteDirectory");
  return result;
}

// "file.x" and "file" are both "file.qdc".
std::string databaseName(const char *name) {
  std::string result = name;
  size_t slash = result.rfind('/');
  size_t dot = result.rfind('.');
  // Only a dot after the last slash starts an extension: "a/b.c" becomes "a/b.qdc", but
  // "dir.v1/proj" keeps its directory and becomes "dir.v1/proj.qdc".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) result.erase(dot);
  return result + ".qdc";
}

// A name that is not a file is warned about and left out, and the scan goes on. The warning must
// hold exactly one %s, which receives the name.
void checkedFile(const char *name, std::vector<std::string> &list, const char *warning) {
  if (!filIsFile(name)) {
    print_warning(warning, name);
    return;
  }
  list.push_back(absoluteFile(name, true));
}

void arg_add(const char *name) { checkedFile(name, opt.addFiles, "unable to add file '%s'"); }
// Not checked against the disk, unlike -add: a missing file is still recorded here.
void arg_files(const char *name) { opt.namedFiles.push_back(absoluteFile(name, true)); }
void arg_reladd(const char *name) { opt.relAddFiles.push_back(absoluteFile(name, true)); }
void arg_cmode(const char *name) { checkedFile(name, opt.cModeFiles, "unable to read file '%s'"); }
void arg_cmode_add(const char *name) { checkedFile(name, opt.cAddFiles, "unable to read file '%s'"); }
void arg_cppmode(const char *name) { checkedFile(name, opt.cppModeFiles, "unable to read file '%s'"); }
void arg_cppmode_add(const char *name) { checkedFile(name, opt.cppAddFiles, "unable to read file '%s'"); }
// Made absolute but not matched to the real letter case, and not required to exist, so a file
// already gone from disk can still be named.
void arg_delete(const char *name) { opt.deleteFiles.push_back(absoluteFile(name, false)); }
void arg_dump(const char *name) { opt.dumpFiles.push_back(absoluteFile(name, true)); }
void arg_define(const char *text) { opt.defines.push_back(text); }
void arg_undefine(const char *text) { opt.undefines.push_back(text); }

// An include text: "@@file" an include list file the analyser reads, an
// environment reference as typed, else what the caller makes of it.
bool includeAsTyped(const char *text, std::vector<std::string> &list) {
  // The first "@" is dropped and the rest made absolute: "@@inc.lst" run in /work is stored as
  // "@/work/inc.lst".
  if (text[0] == '@' && text[1] == '@') {
    std::string entry = "@";
    entry += absoluteFile(text + 2, false);
    list.push_back(entry);
    return true;
  }
  if (text[0] == '%' || text[0] == '$') {
    list.push_back(text);
    return true;
  }
  return false;
}
// The directory is fixed at scan time against the current directory, whereas arg_relinclude keeps
// the text as typed. Both append to the same list, so the order of the command line is kept.
void arg_include(const char *text) {
  if (!includeAsTyped(text, opt.includes)) opt.includes.push_back(absoluteDirectory(text));
}
void arg_relinclude(const char *text) {
  if (!includeAsTyped(text, opt.includes)) opt.includes.push_back(text);
}
void arg_autoinclude(const char *text) {
  if (!includeAsTyped(text, opt.autoIncludes)) opt.autoIncludes.push_back(absoluteFile(text, false));
}

// Reached both from -db and from the first bare word, so giving the database both ways with the
// bare word first is an error.
void arg_db(const char *name) {
  if (!opt.database.empty()) arg_error("duplicate specification of database");
  opt.database = databaseName(name);
}

// A name from the offered ones, written as the list writes it; "none" is the empty text.
std::string chooseName(const char *name, const char *what, const char **offered, int count) {
  // Tested before the offered names, so "none" is accepted even when the list is empty. A null
  // name means the value was missing and falls through to the error with the choices.
  if (name && strICmp(name, "none") == 0) return "";
  for (int i = 0; name && i < count; i++)
    if (strICmp(name, offered[i]) == 0) return offered[i];
  if (name)
    printf("Error: unknown %s '%s'\n", what, name);
  else
    printf("Error: no %s specified\n", what);
  printf(" Choose from:\n");
  for (int i = 0; i < count; i++) printf("   %s\n", offered[i]);
  // This path leaves the program from inside the scan, so the database is closed here first.
  qdbDbClose();
  exit(1);
}
void arg_assembler(const char *name) {
  const char **names = nullptr;
  int count = asmList(&names);
  opt.assembler = chooseName(name, "assembler", names, count);
  // The flag tells "none", which is stored as an empty text, apart from the option not being given
  // at all.
  opt.hasAssembler = true;
}
void arg_compiler(const char *name) {
  const char **names = nullptr;
  int count = 0;
  compList(&names, &count);
  opt.compiler = chooseName(name, "compiler", names, count);
  opt.hasCompiler = true;
}

// Repeated options accumulate: ".c" followed by ".cc" gives ".c,.cc".
void appendList(std::string &list, const char *value) {
  if (!list.empty()) list += ",";
  list += value;
}

// Opens the Visual C++ project and checks the target against its configurations.
void msvc_check_target(Msvc &msvc, const char *file, const char *target) {
  // Returns only when the target is one of the project's configurations, compared with letter
  // case. A bad or missing target prints the valid ones and exits, so callers can use the target
  // without testing it again.
  if (!filIsFile(file)) arg_error("unable to open msvc project file '%s'", file);
  const char **configurations = msvc.ListConfigurations(nullptr);
  // A null target skips this search altogether and goes on to the "missing" message.
  for (int i = 0; target && configurations && configurations[i]; i++)
    if (strcmp(configurations[i], target) == 0) return;
  if (target)
    printf("Error: invalid msvc target '%s'\n", target);
  else
    printf("Error: missing msvc target\n");
  printf("valid targets:\n");
  for (int i = 0; configurations && configurations[i]; i++) printf("  \"%s\"\n", configurations[i]);
  qdbDbClose();
  exit(1);
}

void msvc_add(const char *file, const char *target) {
  Msvc msvc(file);
  msvc_check_target(msvc, file, target);
  // All three lists are copied into strings before any handler runs, so nothing below depends on
  // the arrays the project object handed out.
  std::vector<std::string> files, defines, includes;
  for (const char **l = msvc.ListFiles(target, nullptr); l && *l; l++) files.push_back(*l);
  for (const char **l = msvc.ListDefines(target, nullptr, nullptr); l && *l; l++) defines.push_back(*l);
  for (const char **l = msvc.ListIncludes(target, nullptr, nullptr, 0); l && *l; l++) includes.push_back(*l);
  // From here the project's contents are treated as if typed: missing files are warned about and
  // skipped by arg_add, and includes keep the form the project gives them.
  for (const std::string &name : files) arg_add(name.c_str());
  for (const std::string &text : defines) arg_define(text.c_str());
  for (const std::string &text : includes) arg_relinclude(text.c_str());
}

// Only checks and records the project and target; unlike msvc_add it puts no files or defines into
// the options.
void arg_msvc_sync(const char *file, const char *target) {
  {
    // The inner block limits the project object to the check, so it is destroyed before the
    // options are filled.
    Msvc msvc(file);
    msvc_check_target(msvc, file, target);
  }
  opt.msvcProject = absoluteFile(file, false);
  opt.msvcTarget = target ? target : "";
  opt.msvcSync = true;
}

void usage() {
  printf("version: %s\n", kQorcVersion);
  printf("usage: qorc [-db] db [files] [Options]\n");
  printf("  Options:\n");
  static const char *const lines[] = {
      "-add                  {files}", "-addfoundincludes", "-asm                  assembler name",
      "-asm_extensions       file extensions", "-autoinclude          {files}",
      "-comment              [before|after|never]", "-compiler             compilername",
      "-create               {or -create_c/-create_c++}", "-define               {definitions}",
      "-delete               {files}", "-include              {includes}", "-list_asm             ",
      "-list_files", "-list_defines", "-list_includes", "-list_undefines",
      "-msvc_add             {project_file} {target_name}", "-msvc_sync            {project_file} {target_name}",
      "-no_cache", "-quiet", "-rebuild", "-reladd               {files}", "-relconvert", "-rellist_files",
      "-refresh", "-show_includes", "-verbose",
  };
  for (const char *line : lines) printf("    %s\n", line);
  printf("\n");
}

// runOption calls the result without a null test, so a table row with the list form must have a
// case here.
QorcArgHandler fileListHandler(int id) {
  switch (id) {
    case OPT_ADD: return arg_add;
    case OPT_FILES: return arg_files;
    case OPT_RELADD: return arg_reladd;
    case OPT_CMODE: return arg_cmode;
    case OPT_CADD: return arg_cmode_add;
    case OPT_CPPMODE: return arg_cppmode;
    case OPT_CPPADD: return arg_cppmode_add;
    case OPT_DELETE: return arg_delete;
    case OPT_DUMP: return arg_dump;
    case OPT_DEFINE: return arg_define;
    case OPT_UNDEFINE: return arg_undefine;
    case OPT_INCLUDE: return arg_include;
    case OPT_RELINC: return arg_relinclude;
    case OPT_AUTOINCLUDE: return arg_autoinclude;
    default: return nullptr;
  }
}

// The options whose lists may name list files.
bool takesListFiles(int id) {
  // For these three a leading "@" is part of the value: "-define @x" defines the text "@x" instead
  // of reading a file x.
  return id != OPT_DUMP && id != OPT_DEFINE && id != OPT_UNDEFINE;
}

// On/off rows: the tri-state or plain flag each option sets.
void applySwitch(int id) {
  // Two styles are mixed. The fields set to 1 or 0 follow the last option given, while pairs such
  // as lazy and noLazy are separate flags, so giving both options leaves both set.
  switch (id) {
    case OPT_ADDFOUND: opt.addFoundInclude = 1; break;
    case OPT_NO_ADDFOUND: opt.addFoundInclude = 0; break;
    case OPT_ADDFOUNDSYS: opt.addFoundSysInclude = 1; break;
    case OPT_NO_ADDFOUNDSYS: opt.addFoundSysInclude = 0; break;
    case OPT_CACHE: opt.cache = 1; break;
    case OPT_NO_CACHE: opt.cache = 0; break;
    case OPT_IMPLICIT: opt.implicitMembers = 1; break;
    case OPT_NO_IMPLICIT: opt.implicitMembers = 0; break;
    case OPT_LAZY: opt.lazy = true; break;
    case OPT_NO_LAZY: opt.noLazy = true; break;
    case OPT_NOCASE: opt.noCase = true; break;
    case OPT_NO_NOCASE: opt.noNoCase = true; break;
    case OPT_SYSASUSER: opt.sysAsUser = true; break;
    case OPT_NO_SYSASUSER: opt.noSysAsUser = true; break;
    case OPT_OLDCOUNT: opt.oldCount = true; break;
    case OPT_NO_OLDCOUNT: opt.noOldCount = true; break;
    case OPT_WARNUNDEF: opt.warnUndefinedMacro = 1; break;
    case OPT_NO_WARNUNDEF: opt.warnUndefinedMacro = 0; break;
    case OPT_DUPL: opt.saveDuplRefs = 1; break;
    case OPT_NO_DUPL: opt.saveDuplRefs = 0; break;
    case OPT_INACTIVE: opt.saveInactiveRefs = 1; break;
    case OPT_NO_INACTIVE: opt.saveInactiveRefs = 0; break;
    case OPT_EXPANSION_TEXT: opt.macroExpansionText = 1; break;
    case OPT_NO_EXPANSION_TEXT: opt.macroExpansionText = 0; break;
    case OPT_FINAL_REFS: opt.macroFinalRefs = 1; break;
    case OPT_NO_FINAL_REFS: opt.macroFinalRefs = 0; break;
    case OPT_INTERMEDIATE_REFS: opt.macroIntermediateRefs = 1; break;
    case OPT_NO_INTERMEDIATE_REFS: opt.macroIntermediateRefs = 0; break;
    default: break;
  }
}

// Runs one option; i is at its word and moves past the values it takes.
void runOption(const QorcOptionDef &def, const char *word, int argc, char **argv, int &i) {
  auto next = [&]() -> const char * { return i + 1 < argc ? argv[i + 1] : nullptr; };
  auto nextBare = [&]() -> const char * {
    const char *n = next();
    return n && n[0] != '-' ? n : nullptr;
  };
  if (def.form == QORC_FORM_LIST) {
    QorcArgHandler handler = fileListHandler(def.id);
    // Set before any value is read, so "-dump" without names still requests a dump, with an empty
    // list of names.
    if (def.id == OPT_DUMP) opt.dump = true;
    // Takes values up to the next word that begins with '-', and none at all is accepted. In "-add
    // a.c b.c -quiet" it stops with i on b.c, and the main loop then sees -quiet.
    while (const char *value = nextBare()) {
      i++;
      if (takesListFiles(def.id))
        qorc_file_argument(value, handler);
      else
        handler(value);
    }
    return;
  }
  // This test works because the listing ids stand last in the enum. An id added after them would
  // be taken for a listing and index past the flags.
  if (def.id >= OPT_LIST_FIRST) {
    int listing = def.id - OPT_LIST_FIRST;
    // Counts occurrences, not different listings, so the same -list option given twice is refused
    // as well.
    if (++opt.listCount > 1) arg_error("only one -list option allowed at a time");
    opt.listings[listing] = true;
    return;
  }
  const char *value = nullptr;
  switch (def.id) {
    case OPT_DB:
      // Takes the next argument even when it begins with '-', which nextBare would refuse.
      if (!(value = next())) arg_error("database not specified after '%s'", word);
      i++;
      arg_db(value);
      break;
    case OPT_CREATE: opt.create = true; break;
    case OPT_CREATE_C: opt.create = true, opt.createLanguage = 1; break;
    case OPT_CREATE_CPP: opt.create = true, opt.createLanguage = 2; break;
    case OPT_REBUILD:
      // Paired with the opposite test under OPT_REFRESH, so the conflict is caught in whichever
      // order the two are typed.
      if (refreshGiven) arg_error("incompatible specification of '-rebuild' with '-refresh'");
      opt.rebuild = true;
      break;
    case OPT_REFRESH:
      if (opt.rebuild) arg_error("incompatible specification of '-refresh' with '-rebuild'");
      opt.refresh = 1, refreshGiven = true;
      break;
    case OPT_NOREFRESH:
      opt.refresh = 0;
      // After -rebuild this option is accepted and leaves the flag alone; typed first, it sets the
      // flag and a later -rebuild is refused.
      if (!opt.rebuild) refreshGiven = true;
      break;
    case OPT_PURGE: opt.purge = true; break;
    case OPT_SET: opt.set = true; break;
    case OPT_INFO: opt.info = true; break;
    case OPT_DONE: opt.done = true; break;
    case OPT_ABSCONVERT: opt.absConvert = true; break;
    case OPT_RELCONVERT: opt.relConvert = true; break;
    case OPT_HELP:
      // Exits during the scan, so the checks at the end of parse_args do not run and no database
      // needs to be named. Errors in earlier arguments are still reported first.
      usage();
      qdbDbClose();
      exit(0);
    case OPT_VERSION:
      printf("%s\n", kQorcVersion);
      qdbDbClose();
      exit(0);
    case OPT_VERBOSE: opt.verbose = true; break;
    case OPT_QUIET: opt.quiet = true; break;
    case OPT_PERCENT: opt.percent = true; break;
    case OPT_LINES: opt.lines = true; break;
    case OPT_SHOW_INCLUDES: opt.showIncludes = true; break;
    // Names use '/' already; a backslash in a name is part of it here and stays.
    case OPT_UNIX_FORMAT: opt.unixFormat = true; break;
    case OPT_BUILD_SCRIPT:
      if ((value = next())) i++;
      opt.buildScript = value ? value : "";
      break;
    case OPT_MSVC_ADD:
    case OPT_MSVC_SYNC: {
      const char *file = nextBare();
      if (!file) arg_error("must specify msvc project");
      // The target stands two places after the option word. For "-msvc_add p.dsp Debug" i moves by
      // 2; without a target it moves by 1, and the target check then prints the valid names.
      const char *target = i + 2 < argc && argv[i + 2][0] != '-' ? argv[i + 2] : nullptr;
      i += target ? 2 : 1;
      if (def.id == OPT_MSVC_ADD)
        msvc_add(file, target);
      else
        arg_msvc_sync(file, target);
      break;
    }
    case OPT_COMPILER:
    case OPT_ASSEMBLER:
      // A missing value is passed on as null, so that chooseName prints the available names before
      // it exits.
      if ((value = next())) i++;
      if (def.id == OPT_COMPILER)
        arg_compiler(value);
      else
        arg_assembler(value);
      break;
    case OPT_ASM_EXT:
      if (!(value = next())) arg_error("nothing specified for '%s' (eg, %s .s)", word);
      i++;
      opt.asmExtensions = value, opt.hasAsmExtensions = true;
      break;
    case OPT_EXT_C:
    case OPT_EXT_CPP:
    case OPT_EXT_HEADER:
      // Without a following argument the option is silently ignored.
      if (!(value = next())) break;
      i++;
      appendList(def.id == OPT_EXT_C ? opt.cExtensions : def.id == OPT_EXT_CPP ? opt.cppExtensions
                                                                               : opt.headerExtensions,
                 value);
      break;
    case OPT_TABSIZE:
      if (!(value = nextBare())) arg_error("missing value after '%s'", word);
      i++;
      // Text that is no positive number gives 0: "8" is 8, "abc" is 0. A value such as "-4" does
      // not get here, since nextBare refuses it and the error above is raised.
      opt.tabsize = atoi(value) > 0 ? atoi(value) : 0;
      break;
    case OPT_COMMENT: {
      // The mode for a bare "-comment", the same as "after". The next word is consumed only if it
      // is a known mode: "-comment never" gives 0, while in "-comment a.c" the mode stays 2 and
      // a.c is scanned as an ordinary argument.
      opt.comment = 2;
      if (!(value = next())) break;
      static const struct { const char *word; int mode; } modes[] = {
          {"before", 1}, {"after", 2}, {"on", 2}, {"never", 0}, {"none", 0}, {"off", 0}};
      for (const auto &m : modes)
        if (strICmp(value, m.word) == 0) {
          opt.comment = m.mode;
          i++;
          break;
        }
      break;
    }
    case OPT_NO_COMMENT: opt.comment = 0; break;
    // Ids without a case above are expected to be on/off switches; applySwitch ignores one it does
    // not know.
    default: applySwitch(def.id); break;
  }
}

// "cannot specify -X without -create or -rebuild" unless one of those (or -set) was given.
void needsCreate(bool given, const char *option) {
  if (given && !opt.create && !opt.rebuild && !opt.set) {
    std::string message = std::string("cannot specify ") + option + " without -create or -rebuild";
    arg_error("%s", message.c_str());
  }
}

}  // namespace

// The object is built on the first call, which makes it usable even from the initialisers of
// globals.
QorcOptions &qorcOptions() {
  static QorcOptions options;
  return options;
}

// Searches the rows in order, so a word listed in two rows selects the earlier. The result points
// into the static table and is not to be freed.
const QorcOptionDef *qorcOptionLookup(const char *word) {
  for (int i = 0; i < kQorcOptionCount; i++)
    for (const char *candidate : kQorcOptions[i].words)
      if (candidate && strICmp(candidate, word) == 0) return &kQorcOptions[i];
  return nullptr;
}

void parse_args(int argc, char **argv) {
  // runOption gets i by reference and moves it over the values it takes, so this loop sees only
  // option words and bare names.
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    // The table is asked first, then a leading '-' is an error, and only then is a word a name.
    // The first name is the database if none was given yet: "qorc proj a.c" opens proj.qdc with
    // a.c as a named file.
    if (const QorcOptionDef *def = qorcOptionLookup(arg))
      runOption(*def, arg, argc, argv, i);
    else if (arg[0] == '-')
      arg_error("unknown option '%s'", arg);
    else if (opt.database.empty())
      arg_db(arg);
    else
      arg_files(arg);
  }
  // The bound is the number of listing ids, offsets 0 to 10 from OPT_LIST_FIRST, and must grow
  // with them. At most one flag is set, as runOption refuses a second listing.
  for (int l = 0; l < 11; l++)
    if (opt.listings[l]) {
      opt.listing = l;
      break;
    }

  // These two listings print names built into the program, so they are the only ones allowed
  // without a database.
  bool listsNames = opt.listings[QORC_LIST_ASM] || opt.listings[QORC_LIST_COMP];
  if (opt.database.empty() && !listsNames) arg_error("no database specified");
  // The file must exist unless -create was given; -rebuild alone does not lift this check.
  if (!opt.database.empty() && !opt.create && !filExists(opt.database.c_str()))
    arg_error("specified database '%s' doesn't exist -- use '-create' option", opt.database.c_str());
  needsCreate(opt.oldCount, "-old_count_line_code");
  needsCreate(opt.noOldCount, "-no_old_count_line_code");
  // Compared with 1 and 0 separately, so that a value meaning "not given" triggers neither
  // message.
  needsCreate(opt.warnUndefinedMacro == 1, "-warn_undefined_macro");
  needsCreate(opt.warnUndefinedMacro == 0, "-no_warn_undefined_macro");
  if (opt.absConvert && opt.relConvert) arg_error("cannot specify -absconvert and -relconvert");

  // Collects the requests that act on files or on the database itself; defines, includes and
  // compiler settings are not counted.
  bool changes = !opt.addFiles.empty() || !opt.relAddFiles.empty() || !opt.cModeFiles.empty() ||
                 !opt.cAddFiles.empty() || !opt.cppModeFiles.empty() || !opt.cppAddFiles.empty() ||
                 !opt.deleteFiles.empty() || opt.dump || opt.info || opt.purge || opt.absConvert ||
                 opt.relConvert;
  // False only when there is a change request and nothing asks for analysis beyond it. "proj -add
  // a.c" gives false; "proj" alone, or the same command with -refresh, -rebuild or a named file,
  // gives true.
  opt.separateDeleteUpdate = !(!opt.rebuild && opt.refresh != 1 && opt.namedFiles.empty() && changes);
}
