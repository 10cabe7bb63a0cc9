// Key:value files. The module keeps one current stream and key table, and a
// stack of saved ones so that a file can be read (or written) while another
// is open. Values are kept in file order, so a key given on several lines
// reads as a list and a flag or number takes its last value.
#include "base/keyvalue.h"

#include <cstdio>
#include <string>

#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/symtab.h"

namespace {

// Reads key:value files into a symbol table and writes such lines to a stream. projOpen or
// projCreate first pushes the state of a file already open, and projClose pops it, so nested files
// must be closed innermost first. Reading happens entirely inside projOpen: the getters then
// consult only the current table, while the put functions go straight to the current stream
// through writeLine. Each key maps to a ProjEntry whose list owns copies of the values.
enum { LINE_PIECE = 1024 };  // a line longer than 1023 characters reads as several

// One pushed state. The stream and table pass to it as they are, and the newest is at the head of
// savedStates.
struct Saved {
  FILE *stream;
  bool writing;
  SymTable *table;
  Saved *next;
};

FILE *currentStream = nullptr;
bool currentWriting = false;  // the stream came from projCreate
SymTable *currentTable = nullptr;
Saved *savedStates = nullptr;

// These buffers belong to the module and are shared by all open files; the next call of the same
// getter frees them.
char *reusedString = nullptr;  // projGetString
char **reusedArray = nullptr;  // projGetStringList, null-terminated
int reusedCount = 0;

LsList *valuesOf(const char *key) {
  ProjEntry *entry;
  return proj_dbLookup(key, &entry) ? entry->values : nullptr;
}

// Null means only that the key is absent: a line "key:" stores an empty text, which counts as
// found and gives projGetBool a flag of 0.
const char *lastValue(const char *key) {
  LsList *values = valuesOf(key);
  return values && values->last ? static_cast<const char *>(values->last->datum) : nullptr;
}

std::string joinedValues(const LsList *values) {
  std::string text;
  for (const LsElement *e = values->first; e; e = e->next) {
    // The separator goes before each value but the first, so "a" and "b" give "a\nb" with no
    // trailing newline.
    if (e != values->first) text += '\n';
    text += static_cast<const char *>(e->datum);
  }
  return text;
}

void readLines(FILE *stream) {
  char line[LINE_PIECE];
  while (std::fgets(line, sizeof line, stream)) {
    // The test applies to each piece fgets returns, so the continuation of an overlong line is
    // judged as a line of its own.
    if (line[0] == '!' || line[0] == '#' || line[0] == '\n') continue;
    char *end = strEnd(line);
    while (end > line && (end[-1] == '\n' || end[-1] == '\r')) *--end = '\0';
    // The first of the two separators splits the line: "a:b;c" gives key "a" and value "b;c". A
    // line without one is skipped, including a blank line that ended in "\r\n".
    char *split = strPBrk(line, ":;");
    if (!split) continue;
    *split = '\0';
    proj_dbReplace(line, split + 1);
  }
}

void writeLine(const char *key, const char *value) {
  // The flag keeps the put functions from writing to a stream that projOpen opened for reading.
  if (currentStream && currentWriting) std::fprintf(currentStream, "%s:%s\n", key, value ? value : "");
}

void freeReusedArray() {
  // reusedCount grows as each copy is stored, so exactly the filled slots are freed.
  for (int i = 0; i < reusedCount; i++) memFree(reusedArray[i], "projGetStringList");
  memFree(reusedArray, "projGetStringList");
  reusedArray = nullptr;
  reusedCount = 0;
}

}  // namespace

void proj_dbCBsymDestroy(void *, void *data) {
  auto *entry = static_cast<ProjEntry *>(data);
  // The key text is shared between entry and table, so it is freed once, here, and the table's key
  // argument is ignored.
  memFree(entry->key, "proj_dbCBsymDestroy");  // also the table's key
  lsDestroy(entry->values);
  memFree(entry, "proj_dbCBsymDestroy");
}

void proj_dbReset() {
  symDestroy(currentTable);
  currentTable = symCBNew(proj_dbCBsymDestroy);
}

int proj_dbLookup(const char *key, ProjEntry **entry) {
  void *data = nullptr;
  if (currentTable && symLookup(currentTable, key, &data) != 0) data = nullptr;
  *entry = static_cast<ProjEntry *>(data);
  return data != nullptr;
}

void proj_dbReplace(const char *key, const char *value) {
  // A table is made on demand, so values can be stored before any file is opened.
  if (!currentTable) proj_dbReset();
  ProjEntry *entry;
  // Only a new key makes an entry; a known key keeps its earlier values and gains one more at the
  // end.
  if (!proj_dbLookup(key, &entry)) {
    entry = static_cast<ProjEntry *>(memAlloc(sizeof(ProjEntry), "proj_dbReplace"));
    entry->key = memString(key, "proj_dbReplace");
    entry->values = lsCBNew(lsCBFree);
    symInsert(currentTable, entry->key, entry);
  }
  lsAdd(entry->values, LS_LAST, memString(value ? value : "", "proj_dbReplace"));
}

void proj_stackPush() {
  // Without a stream nothing is saved, and the current table stays where it is.
  if (!currentStream) return;
  auto *state = static_cast<Saved *>(memAlloc(sizeof(Saved), "proj_stackPush"));
  *state = Saved{currentStream, currentWriting, currentTable, savedStates};
  savedStates = state;
  // The saved state now owns stream and table. Clearing the current ones keeps the next
  // proj_dbReset from destroying a table that must come back later.
  currentStream = nullptr;
  currentWriting = false;
  currentTable = nullptr;
}

void proj_stackPop() {
  Saved *state = savedStates;
  if (!state) return;
  // The table of the inner file is dropped before its pointer is overwritten.
  symDestroy(currentTable);
  currentStream = state->stream;
  currentWriting = state->writing;
  currentTable = state->table;
  savedStates = state->next;
  memFree(state, "proj_stackPop");
}

int projOpen(const char *path) {
  // The push must precede the reset, which destroys whatever table is still current. If the open
  // then fails, the pushed state stays saved until projClose restores it.
  proj_stackPush();
  proj_dbReset();
  FILE *stream = path ? std::fopen(path, "r") : stdin;
  if (!stream) return 1;
  readLines(stream);
  // A folder opens as a stream on Linux but cannot be read: that is a file that cannot be opened.
  if (std::ferror(stream)) {
    if (stream != stdin) std::fclose(stream);
    // Lines read before the error are discarded, so a failed open leaves an empty table and no
    // current stream.
    proj_dbReset();
    return 1;
  }
  currentStream = stream;
  currentWriting = false;
  return 0;
}

int projCreate(const char *path) {
  // Saved like projOpen, so that a file written while another is open leaks nothing.
  proj_stackPush();
  FILE *stream = stdout;
  // On failure no stream is current, so later put calls write nothing.
  if (path && (filCreate(path) != 0 || !(stream = std::fopen(path, "w")))) return 1;
  currentStream = stream;
  currentWriting = true;
  return 0;
}

int projClose() {
  int status = 0;
  if (currentStream) {
    // The error flag is read before fclose, after which the stream may not be touched.
    if (std::ferror(currentStream)) status = 1;
    if (currentStream == stdin || currentStream == stdout) {
      // Standard output stays open, so a flush is what brings out a late write error.
      if (currentStream == stdout && std::fflush(stdout) != 0) status = 1;
    } else if (std::fclose(currentStream) != 0) {
      status = 1;
    }
  }
  currentStream = nullptr;
  currentWriting = false;
  // This empties the table; the pop then replaces it with the saved one, or leaves the empty one
  // current when nothing was saved.
  proj_dbReset();
  proj_stackPop();
  return status;
}

int projKeyCount() { return currentTable ? symCount(currentTable) : 0; }

int projGetBool(const char *key, int *flag) {
  const char *value = lastValue(key);
  if (!value) return 0;
  *flag = strICmp(value, "True") == 0;
  return 1;
}

int projGetInt(const char *key, int *number) {
  const char *value = lastValue(key);
  if (!value) return 0;
  *number = int(strToLong(value));
  return 1;
}

int projGetString(const char *key, const char **text) {
  // The earlier text is freed before the lookup, so it is gone even when the key is missing, and
  // key must not point into it.
  memFree(reusedString, "projGetString");
  reusedString = nullptr;
  char *value = nullptr;
  int found = projValueStringRead(key, &value);
  reusedString = value;
  *text = value;
  return found;
}

int projValueStringRead(const char *key, char **text) {
  LsList *values = valuesOf(key);
  *text = values ? memString(joinedValues(values).c_str(), "projValueStringRead") : nullptr;
  return values != nullptr;
}

int projGetStringList(const char *key, char ***array, int *count) {
  freeReusedArray();
  *array = nullptr;
  *count = 0;
  LsList *values = valuesOf(key);
  if (!values) return 0;
  int n = lsCount(values);
  // One slot more than the values, for the closing null.
  reusedArray = static_cast<char **>(memAlloc(uint32_t(n + 1) * sizeof(char *), "projGetStringList"));
  for (const LsElement *e = values->first; e; e = e->next)
    reusedArray[reusedCount++] = memString(static_cast<const char *>(e->datum), "projGetStringList");
  reusedArray[reusedCount] = nullptr;
  *array = reusedArray;
  *count = reusedCount;
  return 1;
}

int projValueListStringRead(const char *key, LsList **list) {
  LsList *values = valuesOf(key);
  *list = nullptr;
  if (!values) return 0;
  *list = lsCBNew(lsCBFree);
  for (const LsElement *e = values->first; e; e = e->next)
    lsAdd(*list, LS_LAST, memString(static_cast<const char *>(e->datum), "projValueListStringRead"));
  return 1;
}

void projPutBool(const char *key, int flag) { writeLine(key, flag ? "True" : "False"); }

void projPutInt(const char *key, int number) { writeLine(key, std::to_string(number).c_str()); }

void projPutString(const char *key, const char *text) { projValueStringWrite(key, text); }

void projValueStringWrite(const char *key, const char *text) {
  std::string value;
  for (const char *p = text ? text : ""; *p; p++)
    if (*p != '\r') value += *p;
  size_t start = 0;
  for (;;) {
    // "a\r\n\nb\n" writes the values "a", "" and "b": inner empty lines are kept, the empty rest
    // after the last newline is not. An empty text writes nothing at all.
    size_t end = value.find('\n', start);
    if (end == std::string::npos) {
      if (start < value.size()) writeLine(key, value.c_str() + start);
      return;
    }
    writeLine(key, value.substr(start, end - start).c_str());
    start = end + 1;
  }
}

void projPutStringList(const char *key, LsList *texts) {
  for (const LsElement *e = texts ? texts->first : nullptr; e; e = e->next)
    writeLine(key, static_cast<const char *>(e->datum));
}

void projPutStringArray(const char *key, const char *const *texts, int count) {
  for (int i = 0; texts && i < count; i++) writeLine(key, texts[i]);
}
