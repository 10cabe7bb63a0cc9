// qorc's outputs and inputs besides the analysis: the listings of the
// project, the conversion of the project's file names, the build-script
// import and the list files. The dump is in qorc_dump.cpp.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analyse_c/asm/assembler_list.h"
#include "analyse_c/compiler_select.h"
#include "analyse_c/file_language.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "programs/qorc.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/index/open_database.h"

namespace {

// Copies the project's array into strings of its own, so callers may call other project functions
// while they loop over the result. A count left at 0 gives an empty list, even with the names
// still null.
std::vector<std::string> projectFiles(int absolute, int all) {
  const char **names = nullptr;
  int count = 0;
  cProjGetSources(&names, &count, absolute, all);
  return std::vector<std::string>(names, names + count);
}

// A null list counts as empty whatever the count says, since a range built from a null pointer
// would be read.
std::vector<std::string> textList(const char **list, int count) {
  return list ? std::vector<std::string>(list, list + count) : std::vector<std::string>();
}

// The project's values, then those of each file that has its own.
void listPerFile(int (*get)(const char ***, int *, const char *, int)) {
  // The null file name asks the getter for the project-wide values; the loop below then asks it
  // again for each project file.
  const char **list = nullptr;
  int count = 0;
  get(&list, &count, nullptr, 0);
  for (const std::string &text : textList(list, count)) printf("  %s\n", text.c_str());
  for (const std::string &file : projectFiles(1, 0)) {
    // Both are cleared before each call, so a getter that leaves them untouched cannot show the
    // previous file's values under this one.
    list = nullptr, count = 0;
    get(&list, &count, file.c_str(), 0);
    // Tested before the heading is printed, so a file without values of its own leaves no trace in
    // the listing.
    if (count <= 0) continue;
    printf("  File: %s\n", file.c_str());
    for (const std::string &text : textList(list, count)) printf("    %s\n", text.c_str());
  }
}

// The result is empty when no absolute name could be made. The text is copied before its buffer is
// released.
std::string absoluteDatabase() {
  char *absolute = filMakeAbsFile(qdbDbName());
  std::string result = absolute ? absolute : "";
  memFree(absolute, "absoluteDatabase");
  return result;
}

// Rewrites the name of each project source and stores the whole list back at once. Only the
// absolute conversion prints the new names, and only when verbose.
void convert(bool absolute) {
  std::vector<std::string> names;
  for (const std::string &name : projectFiles(0, 1)) {
    names.push_back(absolute ? qdb_pAbsoluteName(name.c_str()) : qdb_pRelativeName(name.c_str(), nullptr, 0));
    if (absolute && qorcOptions().verbose) printf("  %s\n", names.back().c_str());
  }
  // The pointers are taken only when names is complete: a push_back that grows the vector moves
  // its strings, and pointers taken earlier would dangle.
  std::vector<const char *> pointers;
  for (const std::string &name : names) pointers.push_back(name.c_str());
  cProjSetSources(pointers.data(), (int)pointers.size());
  db_error(cProjWrite());
}

// The database's file records that are no project file (state 6), by absolute name.
std::vector<QdbFile *> databaseOnlyRecords() {
  std::vector<QdbFile *> records;
  QdbDb *database = qdbDbCurrent();
  // The records form a ring entered through its last element, so an empty database has a null last
  // and must leave before last->next is read.
  if (!database || !database->last) return records;
  QdbFile *record = database->last->next;
  // The test stands at the end because the walk starts on the very record it stops at; a ring of
  // one record is visited once.
  do {
    // A record without an absolute name keeps state 0 and so is not collected.
    int state = 0;
    if (record->absoluteName) cProjSourceState(record->absoluteName, &state);
    if (state == 6) records.push_back(record);
    record = record->next;
  } while (record != database->last->next);
  // Sorting by name makes the listing independent of the order of the ring.
  std::sort(records.begin(), records.end(), [](QdbFile *a, QdbFile *b) {
    return strcmp(qdb_fFileAbsoluteName(a), qdb_fFileAbsoluteName(b)) < 0;
  });
  return records;
}

// The list files being read, outermost first.
std::vector<std::string> listfileChain;

}  // namespace

// The current settings need an open database, but the available names are printed either way;
// parse_args therefore accepts this listing and the compiler one without a database.
void list_assemblers() {
  if (qdbDbIsOpen()) {
    const char *assembler = cProjGetAssembler();
    const char *extensions = cProjGetExtAsm();
    printf("Current assembler: %s\n", assembler && *assembler ? assembler : "None");
    printf("Assembler extensions: %s\n\n", extensions && *extensions ? extensions : "None");
  }
  const char **names = nullptr;
  int count = asmList(&names);
  printf("Available assemblers:\n");
  for (int i = 0; i < count; i++) printf("  %s\n", names[i]);
}

void list_compilers() {
  if (qdbDbIsOpen()) {
    const char *compiler = nullptr;
    cProjGetCompiler(&compiler);
    printf("Current compiler: %s\n\n", compiler && *compiler ? compiler : "None");
  }
  const char **names = nullptr;
  int count = 0;
  compList(&names, &count);
  printf("Available compilers:\n");
  for (int i = 0; i < count; i++) printf("  %s\n", names[i]);
}

// The flag is inverted on its way down: asStored 0 asks projectFiles for absolute names, 1 for the
// names as the project holds them.
void list_files(int asStored) {
  for (const std::string &name : projectFiles(!asStored, 0)) printf("%s\n", name.c_str());
}

void list_defines() { listPerFile(cProjGetDefines); }
void list_includes() { listPerFile(cProjGetIncludes); }

// Unlike defines and includes, these are read for the project as a whole, with no pass over the
// files.
void list_undefines() {
  const char **list = nullptr;
  int count = 0;
  cProjGetUndefines(&list, &count);
  for (const std::string &text : textList(list, count)) printf("  %s\n", text.c_str());
}

void list_depends() {
  for (const std::string &file : projectFiles(1, 0)) {
    printf("  %s\n", file.c_str());
    const char **list = nullptr;
    int count = cProjGetParseDepends(file.c_str(), &list);
    for (const std::string &depend : textList(list, count)) printf("    %s\n", depend.c_str());
  }
}

void list_languages() {
  for (const std::string &file : projectFiles(1, 0)) {
    int byContent = 0;
    int language = qorcFileLanguage(file.c_str(), &byContent);
    // Without verbose, only files whose language was decided by their content are listed.
    if (!byContent && !qorcOptions().verbose) continue;
    printf("%s  %s\n", file.c_str(), language == 0 ? "(Assembly)" : language == 1 ? "(C)" : "(C++)");
  }
}

void list_states(int asStored) {
  const char **names = nullptr;
  int *states = nullptr;
  int count = 0;
  cProjSourceStates(&names, &states, &count, !asStored);
  // Indexed by source state; states 0 and 1 print no mark. The range check below must follow the
  // length of this table.
  static const char *const marks[] = {"", "", "[Changed]", "[Dependent]", "[New]", "[Not Found]", "[Deleted]"};
  for (int i = 0; i < count; i++) {
    int state = states[i];
    printf("  %s  %s\n", names[i], state >= 0 && state <= 6 ? marks[state] : "");
  }
  // The settings list only project files; a record that is no longer one is
  // still in the database (until the next analysis deletes it) and is shown too.
  for (QdbFile *record : databaseOnlyRecords())
    printf("  %s  %s\n", asStored && record->storedName ? record->storedName : qdb_fFileAbsoluteName(record),
           marks[6]);
}

void do_absconvert() { convert(true); }
void do_relconvert() { convert(false); }

// Each line is a source name followed by its options, split at spaces. For example "src/a.c -DX=1
// -I inc" adds src/a.c, then gives it the define X=1 and the include inc.
void do_buildscript() {
  const std::string &script = qorcOptions().buildScript;
  char *text = filLoad(script.c_str());
  if (!text) return;
  std::string database = absoluteDatabase();
  int line = 1;
  const char *p = text;
  while (*p) {
    while (*p == ' ') p++;
    // Blank lines and comment lines are skipped whole, but still counted so that the warning below
    // names the right line.
    if (*p == '#' || *p == '\n' || *p == '\0') {
      while (*p && *p != '\n') p++;
      if (*p == '\n') p++, line++;
      continue;
    }
    const char *start = p;
    while (*p && *p != ' ' && *p != '\n') p++;
    std::string written(start, p);
    // Per-file settings go to the name the source was added under, which is
    // the project's name for it wherever the script was run from.
    std::string added = written;
    // A relative name is first resolved to a full path, then expressed relative to the database;
    // an absolute one is kept as written.
    if (!filNameIsAbs(written.c_str())) {
      char *absolute = filMakeAbsFile(written.c_str());
      added = qdb_pRelativeName(absolute ? absolute : written.c_str(), database.c_str(), 1);
      memFree(absolute, "do_buildscript");
    }
    cProjSourceAdd(added.c_str());
    while (*p && *p != '\n') {
      while (*p == ' ') p++;
      if (!*p || *p == '\n') break;
      // Stays 0 when no known option matches. "-include " and "-define " count their trailing
      // space, while "-I" and "-D" may have the value attached: "-Iinc" skips 2 and leaves "inc".
      size_t skip = 0;
      bool include = false;
      if (strncmp(p, "-I", 2) == 0)
        skip = 2, include = true;
      else if (strncmp(p, "-include ", 9) == 0)
        skip = 9, include = true;
      else if (strncmp(p, "-D", 2) == 0)
        skip = 2;
      else if (strncmp(p, "-define ", 8) == 0)
        skip = 8;
      // An unknown word drops the rest of its line only; the source and the settings already read
      // from that line remain added.
      if (!skip) {
        print_warning("syntax error in build script '%s' at line %d", script.c_str(), line);
        while (*p && *p != '\n') p++;
        break;
      }
      p += skip;
      while (*p == ' ') p++;
      const char *value = p;
      while (*p && *p != ' ' && *p != '\n') p++;
      std::string word(value, p);
      // The option was the last thing on its line and has no value, so it is ignored.
      if (word.empty()) continue;
      if (include)
        cProjIncludeAdd(word.c_str(), added.c_str());
      else
        cProjDefineAdd(word.c_str(), added.c_str());
    }
    if (*p == '\n') p++, line++;
  }
  memFree(text, "do_buildscript");
}

// "@name" is expanded as a list file, while "@@name" reaches the handler whole, where the include
// handlers give it their own meaning.
void qorc_file_argument(const char *argument, QorcArgHandler handler) {
  if (argument[0] == '@' && argument[1] != '@')
    read_listfile(argument + 1, handler);
  else
    handler(argument);
}

// Feeds each line to the handler through qorc_file_argument, so a list file may name further list
// files and this function recurses.
void read_listfile(const char *path, QorcArgHandler handler) {
  int64_t size = 0;
  int descriptor = -1;
  // The open comes last, so a failed earlier test leaves no descriptor behind. The code below
  // relies on arg_error not returning.
  if (!filIsFile(path) || filSize(path, &size) != 0 || filOpen(path, 0, &descriptor) != 0)
    arg_error("unable to open listfile '%s'", path);
  char *absolute = filMakeAbsFile(path);
  std::string key = absolute ? absolute : path;
  memFree(absolute, "read_listfile");
  // Only files still being read are on the chain: a list may be named twice in succession, but a
  // naming b naming a stops here.
  if (std::find(listfileChain.begin(), listfileChain.end(), key) != listfileChain.end()) {
    filClose(descriptor);
    arg_error("listfile '%s' names itself", path);
  }
  std::string text((size_t)size, '\0');
  int32_t got = 0;
  if (size > 0) filRead(descriptor, text.data(), (int32_t)size, &got);
  filClose(descriptor);
  // Cuts the buffer to what was really read, which may be less than the size; a failed read that
  // leaves got at 0 gives an empty list.
  text.resize(got > 0 ? (size_t)got : 0);
  std::string clean;
  // Removes a carriage return only directly before a newline, so "a\r\nb\rc" becomes "a\nb\rc".
  for (size_t i = 0; i < text.size(); i++)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) clean += text[i];
  clean.resize(strlen(clean.c_str()));  // the text ends at a null byte, as a C string does
  listfileChain.push_back(key);
  size_t at = 0;
  while (at < clean.size()) {
    size_t end = clean.find('\n', at);
    if (end == std::string::npos) end = clean.size();
    size_t start = at;
    while (start < end && (clean[start] == ' ' || clean[start] == '\t')) start++;
    if (start < end && clean[start] != '#') {
      // The argument runs to the end of the line, so names may contain spaces, and trailing blanks
      // belong to them.
      std::string argument = clean.substr(start, end - start);
      qorc_file_argument(argument.c_str(), handler);
    }
    at = end + 1;
  }
  listfileChain.pop_back();
}
