// qorc's database test commands after "-qdb": "context" lists the scope
// contexts of a file, "ib" prints information trees of entities, "load"
// opens a database and may compute every entity filter.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browse/filter.h"
#include "browse/info.h"
#include "programs/qorc.h"
#include "programs/qorc_context.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/lookup.h"

namespace {

// 1 when the word equals one of the comma-separated alternatives exactly.
int arg_match(const char *word, const char *alternatives) {
  // The lengths must agree before the characters are compared, so a prefix does not match. With
  // "-db,-file" the word "-d" fails against both parts, while "-file" fails on the first, moves
  // past the comma and matches the second.
  size_t length = strlen(word);
  for (const char *p = alternatives; *p;) {
    const char *end = strchr(p, ',');
    size_t n = end ? (size_t)(end - p) : strlen(p);
    if (n == length && strncmp(p, word, n) == 0) return 1;
    if (!end) break;
    p = end + 1;
  }
  return 0;
}

// Every command below ends here instead of returning, which test_commands relies on.
[[noreturn]] void finish(int code) {
  fflush(stdout);
  exit(code);
}

// The message is itself a printf format with room for one "%s", so a literal percent sign in it
// would have to be doubled.
void commandError(const char *message, const char *text = nullptr) {
  printf("Error: ");
  printf(message, text);
  printf("\n\n");
}

// Ends with status 0, as the missing arguments do; status 1 is kept for a database that does not
// open and for an unknown command.
[[noreturn]] void unknownOption(const char *word, void (*usage)()) {
  commandError("unknown option '%s'", word);
  usage();
  finish(0);
}

// Returns just when the database is open, so callers need no check. Any other status ends the
// process, including the old-version one that the main run lets pass.
void openDatabase(const char *db, int index) {
  int status = index ? qdbDbOpen(db) : qdbDbOpenNoIndex(db);
  if (status != 0) {
    printf("Error: %s\n", qdbStatusText(status));
    finish(1);
  }
}

void contextUsage() { printf("context [db] [file] [options]:\n -db db\n -file file\n -tree\n"); }
void ibUsage() { printf("ib [db] [entity(s)] [options]:\n -db db\n -entity entity(s)\n -full\n -quiet\n -verbose\n"); }
void loadUsage() { printf("load [db] [options]:\n -close\n -db db\n -filter\n -resolve\n -verbose\n"); }

// Both the list and each children list end with a null pointer, and a null list prints nothing.
// The empty string is padded to twice the depth, so a context at depth 2 is indented by four
// blanks.
void printContexts(QdbContext **list, int depth) {
  for (QdbContext **c = list; c && *c; c++) {
    printf("%*s[%d,%d] -> [%d,%d]  (%s %s)\n", depth * 2, "", (*c)->line, (*c)->column, (*c)->endLine,
           (*c)->endColumn, qdbKindName(qdbEntityKind((*c)->entity)), qdbEntityNameLong((*c)->entity));
    printContexts((*c)->children, depth + 1);
  }
}

[[noreturn]] void commandContext(int argc, char **argv) {
  const char *db = nullptr, *file = nullptr;
  int tree = 0;
  for (int i = 0; i < argc; i++) {
    const char *arg = argv[i];
    if (arg_match(arg, "-db,-file")) {
      // An option without its value ends the loop, and the checks after it report what is missing.
      // Below, the letter after the dash tells "-db" from "-file".
      if (i + 1 >= argc) break;
      (arg[1] == 'd' ? db : file) = argv[++i];
    } else if (arg_match(arg, "-tree")) {
      tree = 1;
    } else if (arg_match(arg, "-h,-help")) {
      contextUsage();
      finish(0);
    } else if (arg[0] != '-' && !db) {
      // The first bare word is the database and the next one the file; a third matches no branch
      // and is reported as unknown. After "-db x" the first bare word is already the file.
      db = arg;
    } else if (arg[0] != '-' && !file) {
      file = arg;
    } else {
      unknownOption(arg, contextUsage);
    }
  }
  if (!db) {
    commandError("db required\n");
    finish(0);
  }
  if (!file) {
    commandError("file required\n");
    finish(0);
  }
  openDatabase(db, 1);
  QdbEntity *entity = qdbLookupFile(file);
  if (!entity) {
    commandError("file '%s' not found", file);
    finish(0);
  }
  QdbContext **list = nullptr;
  qdb_contextList(entity, &list, tree);
  printContexts(list, 0);
  // The list belongs to this function and is released after printing, since printContexts reads
  // the entities and children through it.
  qdb_contextListFree(list);
  finish(0);
}

// Quiet and verbose exclude each other: each option clears the other, so the last one given wins.
struct IbOptions {
  bool full = false, quiet = false, verbose = false;
};

void showFields(InfoField **fields, int count, int depth, const IbOptions &options) {
  for (int f = 0; f < count; f++) {
    InfoField *field = fields[f];
    if (options.verbose) {
      printf("%*s", depth * 2, "");
      const char *text = nullptr;
      QdbEntity *linked = nullptr;
      // Each call hands out the next piece of the field's text until none is left; a piece that
      // leads to an entity is put in brackets.
      while (infoFieldTokens(field, &text, &linked))
        if (text) printf(linked ? "[%s]" : "%s", text);
      printf("\n");
    }
    // Without "-full" just the fields with a title are opened. The descent does not depend on
    // verbose, so the tree is walked even when no field is printed.
    if (options.full || infoFieldTitle(field)) {
      InfoField **children = nullptr;
      int childCount = infoFieldChildren(field, &children);
      showFields(children, childCount, depth + 1, options);
    }
  }
}

void showEntity(QdbEntity *entity, const IbOptions &options) {
  InfoView *view = infoView(entity);
  // An entity without an information view is passed over without a message.
  if (!view) return;
  if (!options.quiet && !options.verbose) printf(" %s\n", qdbEntityNameLong(entity));
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  int count = 0;
  while (fields && fields[count]) count++;
  if (!options.quiet) showFields(fields, count, 0, options);
  if (options.verbose) printf("\n");
  // The fields were taken from the view, so it is destroyed after the walk over them.
  infoViewDestroy(view);
}

[[noreturn]] void commandIb(int argc, char **argv) {
  const char *db = nullptr;
  std::vector<const char *> names;
  IbOptions options;
  for (int i = 0; i < argc; i++) {
    const char *arg = argv[i];
    if (arg_match(arg, "-db")) {
      if (i + 1 >= argc) break;
      db = argv[++i];
    } else if (arg_match(arg, "-e,-ent,-ents,-entity") || (arg[0] != '-' && db && names.empty())) {
      // The loop below starts at the word after i, so for a bare first name i steps back to
      // include it. With "my.db foo bar", "foo" is found at i = 1, i becomes 0, and the loop takes
      // both names and leaves i at 2. After "-entity" no step back is needed. The loop takes every
      // word up to the next one with a dash, even a database name.
      if (arg[0] != '-') i--;
      while (i + 1 < argc && argv[i + 1][0] != '-') names.push_back(argv[++i]);
    } else if (arg_match(arg, "-full")) {
      options.full = true;
    } else if (arg_match(arg, "-q,-quiet")) {
      options.quiet = true, options.verbose = false;
    } else if (arg_match(arg, "-v,-verbose")) {
      options.verbose = true, options.quiet = false;
    } else if (arg_match(arg, "-h,-help")) {
      ibUsage();
      finish(0);
    } else if (arg[0] != '-' && !db) {
      db = arg;
    } else {
      unknownOption(arg, ibUsage);
    }
  }
  if (!db) {
    printf("db required\n");
    finish(0);
  }
  openDatabase(db, 1);
  if (!names.empty()) {
    for (const char *name : names) {
      QdbEntity **found = nullptr;
      int32_t count = 0;
      // One name may match several entities and each is shown; a name without a match prints
      // nothing. The found list is freed before the next lookup.
      qdbLookupEntity(name, nullptr, 0, &found, &count);
      for (int32_t e = 0; e < count; e++) showEntity(found[e], options);
      qdbListEntityFree(found);
    }
  } else {
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    // The pointers are copied, so the loop runs over its own list whatever the calls in showEntity
    // do to the one handed out.
    std::vector<QdbEntity *> entities(all, all + count);
    for (QdbEntity *entity : entities) showEntity(entity, options);
  }
  finish(0);
}

[[noreturn]] void commandLoad(int argc, char **argv) {
  const char *db = nullptr;
  bool close = false, filter = false, resolve = false, quiet = false, verbose = false;
  for (int i = 0; i < argc; i++) {
    const char *arg = argv[i];
    if (arg_match(arg, "-db")) {
      if (i + 1 >= argc) break;
      db = argv[++i];
    } else if (arg_match(arg, "-close")) {
      close = true;
    } else if (arg_match(arg, "-filter")) {
      filter = true;
    } else if (arg_match(arg, "-resolve")) {
      resolve = true;
    } else if (arg_match(arg, "-q,-quiet")) {
      quiet = true, verbose = false;
    } else if (arg_match(arg, "-v,-verbose")) {
      verbose = true, quiet = false;
    } else if (arg_match(arg, "-h,-help")) {
      loadUsage();
      finish(0);
    } else if (arg[0] != '-' && !db) {
      db = arg;
    } else {
      unknownOption(arg, loadUsage);
    }
  }
  if (!db) {
    printf("db required\n");
    finish(0);
  }
  // The index is opened for "-resolve", which has no other effect, and for "-filter", which works
  // on entities.
  openDatabase(db, resolve || filter);
  if (filter) {
    BrowserFilter **filters = nullptr;
    int count = 0;
    filterList(&filters, &count, 0);
    for (int f = 0; f < count; f++) {
      if (!quiet) printf("Filter %s:\n", filterName(filters[f]));
      QdbEntity **entities = nullptr;
      const char **names = nullptr;
      int found = 0;
      // Each filter is computed in every mode; quiet and verbose just decide whether its heading
      // and its names are printed.
      filterExpand(filters[f], &entities, &names, &found, nullptr);
      for (int n = 0; verbose && n < found; n++) printf("  %s\n", names && names[n] ? names[n] : "");
    }
  }
  // Without "-close" the process ends with the database still open.
  if (close) qdbDbClose();
  finish(0);
}

}  // namespace

void test_commands(int argc, char **argv) {
  // The commands do not return, so the usage text below is reached just for an unknown word or
  // none at all. Each command gets the arguments after its own name.
  const char *command = argc > 0 ? argv[0] : "";
  if (strcmp(command, "context") == 0) commandContext(argc - 1, argv + 1);
  if (strcmp(command, "ib") == 0) commandIb(argc - 1, argv + 1);
  if (strcmp(command, "load") == 0) commandLoad(argc - 1, argv + 1);
  printf("Options: \n  context\n  ib\n  load\n");
  finish(1);
}
