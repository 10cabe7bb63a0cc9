// Writer interface. Everything of a file stays in memory until its end, where
// the record encoder lays it out in one pass: strings are pooled per file and
// the counts and largest values are kept up to date while writing.
#include "qdb/index/writer.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "base/allocstr.h"
#include "base/debug.h"
#include "base/file.h"
#include "base/md5.h"
#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/comment.h"
#include "qdb/index/comment_table.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/open_database.h"
#include "qdb/index/services.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"

namespace {

// The entities, references and ranges of a file being written live until the file ends and are freed
// together: they are bumped out of blocks the file owns, not allocated one by one (a file of a large
// unit writes hundreds of thousands of references).
class Arena {
 public:
  Arena() = default;
  Arena(const Arena &) = delete;
  Arena &operator=(const Arena &) = delete;
  ~Arena() {
    while (blocks_) {
      Block *next = blocks_->next;
      memFree(blocks_, "qdbWriteFileEnd");
      blocks_ = next;
    }
  }
  // Zeroed room for n objects of type T.
  template <typename T>
  T *make(size_t n = 1) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    const size_t size = (n * sizeof(T) + kAlign - 1) & ~(kAlign - 1);
    if (!blocks_ || blocks_->size - blocks_->used < size) {
      size_t want = nextSize_;
      if (nextSize_ < kLargest) nextSize_ *= 2;
      if (want < size) want = size;
      auto *block = static_cast<Block *>(memAlloc(uint32_t(sizeof(Block) + want), "qdbWriteFileBegin"));
      block->next = blocks_;
      block->size = want;
      block->used = 0;
      blocks_ = block;
    }
    char *at = reinterpret_cast<char *>(blocks_ + 1) + blocks_->used;
    blocks_->used += size;
    std::memset(at, 0, size);
    return reinterpret_cast<T *>(at);
  }

 private:
  static constexpr size_t kAlign = alignof(std::max_align_t);
  static constexpr size_t kLargest = size_t(1) << 20;
  struct alignas(std::max_align_t) Block {
    Block *next;
    size_t size, used;
  };
  Block *blocks_ = nullptr;
  size_t nextSize_ = 4096;
};

// A writer file as the writer makes it: the record and the blocks of its parts.
struct OwnedFile {
  QdbWFile file{};
  Arena arena;
};

Arena &arenaOf(QdbWFile *file) { return reinterpret_cast<OwnedFile *>(file)->arena; }

constexpr size_t kMacroTextLimit = 1000;
constexpr size_t kMacroTextKept = 997;
constexpr size_t kExternalNameLimit = 16;

QdbWFile *current = nullptr;
int commentAssociation = 0;

// Debug switches, bound on first query.
int traceWrite = 0, traceMetric = 0;
bool switchesBound = false;

void bindSwitches() {
  if (switchesBound) return;
  switchesBound = true;
  debugSwitch("qdb", "write", DEBUG_BOOL, &traceWrite);
  debugSwitch("qdb", "metric", DEBUG_BOOL, &traceMetric);
}
bool tracingWrite() {
  bindSwitches();
  return traceWrite != 0;
}
bool tracingMetric() {
  bindSwitches();
  return traceMetric != 0;
}

const char *freetextTag(int code) {
  static const char *const tags[] = {"A", "i", "I", "P", "R", "T", "a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  return code >= 1 && code <= 13 ? tags[code - 1] : nullptr;
}

int fileLanguageBit(const QdbWFile *file) { return qdb_LanguageMask(file->language); }

// Names of files outside the project of a single-language database are kept relative to the database's
// directory when they lie below it, so the database can move with its sources; a name that would have to
// climb out of it (with "..") stays absolute, as a copy of the database elsewhere would resolve it to a
// file that is not there.
bool storedRelative(const char *name) {
  QdbDb *db = qdb_dbCurrent()->db;
  return name && db && !qdb_fDbIsML(db) && filNameIsAbs(name) && qdb_Project().qdb_pFileNotInProject(name);
}

// Trace lines pad their head to a column.
std::string padded(std::string text) {
  if (text.size() < 40) text.resize(40, ' ');
  return text;
}

// A long external name of a language other than C/C++ is replaced by a
// checksum of the qualified text, which keeps records short and names unique.
std::string hashedExternalName(int languageBit, const char *name, const char *longName, const char *externalName) {
  std::string text;
  if (longName)
    text = longName;
  else if (name)
    text = name;
  text += externalName;
  if (languageBit == QDB_LANG_ADA || languageBit == QDB_LANG_FORTRAN) strLower(text.data());
  char digits[17];
  md5Hex16(text.c_str(), (int)text.size(), digits);
  return digits;
}

template <typename T>
void ringAppend(T *&last, T *item) {
  item->next = last ? last->next : item;
  if (last) last->next = item;
  last = item;
}

template <typename T, typename F>
void ringFree(T *last, F freeOne) {
  if (!last) return;
  T *item = last->next;
  last->next = nullptr;
  while (item) {
    T *next = item->next;
    freeOne(item);
    item = next;
  }
}

QdbWEntity *writeEntity(QdbWFile *file, const char *name, const char *longName, const char *externalName,
                        const char *typeText, int32_t kind, QdbWEntity *parent, bool relativeLongName) {
  std::string relative;
  if (relativeLongName && qdb_kIsFile(kind) && storedRelative(longName)) {
    const char *made = qdb_pRelativeName(longName, nullptr, 0);
    if (made) relative = made, longName = relative.c_str();
  }
  std::string hashed;
  int languageBit = fileLanguageBit(file);
  if (externalName && languageBit != QDB_LANG_C && strlen(externalName) >= kExternalNameLimit) {
    hashed = hashedExternalName(languageBit, name, longName, externalName);
  }
  auto *entity = arenaOf(file).make<QdbWEntity>();
  entity->name = file->strings->Add(name);
  entity->longName = file->strings->Add(longName);
  entity->externalName = file->strings->Add(hashed.empty() ? externalName : hashed.c_str());
  entity->typeText = file->strings->Add(typeText);
  entity->kind = kind;
  entity->parent = parent;
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(kind, &metricClass);
  if (int values = qdb_mClassCount(metricClass); values > 0) {
    entity->metrics = arenaOf(file).make<int32_t>(size_t(values));
    file->metricCount += values;
  }
  entity->id = file->entityCount++;
  ringAppend(file->entities, entity);
  if (tracingWrite()) {
    const char *shown = longName ? longName : name;
    std::string line = padded("Qdb: " + std::string(shown ? shown : "") + "(" + std::to_string(entity->id) + ")");
    const char *kindName = qdb_kNameLong(kind);
    line.append(" [").append(kindName ? kindName : "");
    if (externalName) line.append(" '").append(externalName).append("'");
    if (typeText) line.append(" '").append(typeText).append("'");
    line.append("]\n");
    debugPrint(stdout, line.c_str());
  }
  return entity;
}

void addReference(QdbWFile *file, QdbWEntity *from, QdbWEntity *to, int32_t kind, int32_t line, int32_t column) {
  auto *reference = arenaOf(file).make<QdbWReference>();
  reference->kind = kind;
  reference->other = to;
  reference->line = line;
  reference->column = column;
  ringAppend(from->refs, reference);
  from->refFlags |= qdb_kRefFlags(kind);
  from->refCount++;
}

// What an entity owns beyond the file's blocks.
void freeEntity(QdbWEntity *entity) {
  memFree(entity->linkName, "qdbWriteFileEnd");
  allocstrDelete(entity->freetextText);
}

void freeFile(QdbWFile *file) {
  ringFree(file->entities, freeEntity);
  qdb_cWDelete(file->comments);
  qdb_cWLexerDelete(file->lexer);
  macroExpansionsFree(file->macros);
  if (file->strings) {
    file->strings->~StringBlock();
    memFree(file->strings, "qdbWriteFileEnd");
  }
  memFree(file->path, "qdbWriteFileEnd");
  auto *owned = reinterpret_cast<OwnedFile *>(file);
  owned->~OwnedFile();
  memFree(owned, "qdbWriteFileEnd");
}

QdbWEntity *fileBegin(const char *entityName, const char *path, const char *externalName, int32_t fileKind,
                      int language, bool alternate) {
  qdb_kInit();
  if (!path) return nullptr;
  std::string stored(path);
  if (!alternate && storedRelative(path)) {
    if (const char *relative = qdb_pRelativeName(path, nullptr, 0)) stored = relative;
  }
  auto *file = &(new (memAlloc(sizeof(OwnedFile), "qdbWriteFileBegin")) OwnedFile)->file;
  file->path = memString(stored.c_str(), "qdbWriteFileBegin");
  file->language = language;
  file->alternate = alternate ? 1 : 0;
  const char *absolute = filNameIsAbs(stored.c_str()) ? stored.c_str() : qdb_pAbsoluteName(stored.c_str());
  file->lexer = commentAssociation ? qdb_cWLexerNew(absolute, language) : nullptr;
  int64_t modtime = absolute ? filModTime(absolute) : 0;
  // Stored times have whole seconds: a file whose time is not before the second its update began may
  // have been edited after it was read, or may be edited again within that second with the same stored
  // time. It is kept as changed (0), so that the next update reads it again rather than miss an edit.
  QdbDb *db = qdb_dbCurrent()->db;
  if (db && db->updating && modtime >= db->updateBegan) modtime = 0;
  file->modtime = modtime > 0 ? (uint32_t)modtime : 0;
  file->parsetime = (uint32_t)time(nullptr);
  file->strings = new (memAlloc(sizeof(StringBlock), "qdbWriteFileBegin")) StringBlock;
  file->enclosing = current;
  current = file;
  if (alternate) return writeEntity(file, entityName, file->path, nullptr, nullptr, fileKind, nullptr, false);
  const char *shortName = filNameShort(file->path);
  std::string name(shortName ? shortName : file->path);  // the module buffer may be reused below
  return writeEntity(file, name.c_str(), file->path, externalName, nullptr, fileKind, nullptr, true);
}

void addRange(QdbWFile *file, QdbWRange *&ring, int32_t &count, int32_t first, int32_t second) {
  auto *range = arenaOf(file).make<QdbWRange>();
  range->first = first;
  range->second = second;
  ringAppend(ring, range);
  count++;
}

}  // namespace

QdbWEntity *qdbWriteFileBegin(const char *path, const char *externalName, int32_t fileKind, int language) {
  return fileBegin(nullptr, path, externalName, fileKind, language, false);
}

QdbWEntity *qdbWriteFileBeginAlternate(const char *name, const char *path, int32_t fileKind, int language) {
  return fileBegin(name, path, nullptr, fileKind, language, true);
}

QdbWEntity *qdbWriteEntity(const char *name, const char *longName, const char *externalName, const char *typeText,
                           int32_t kind, QdbWEntity *parent) {
  if (!current) return nullptr;
  return writeEntity(current, name, longName, externalName, typeText, kind, parent, true);
}

void qdbWriteReference(QdbWEntity *entity, QdbWEntity *other, int32_t kind, int32_t line, int32_t column,
                       QdbWEntity *parameter, int32_t parameterPosition) {
  QdbWFile *file = current;
  if (!file || !entity || !other) return;
  int32_t inverse = qdb_kInverse(kind);
  addReference(file, entity, other, kind, line, column);
  addReference(file, other, entity, inverse, line, column);
  file->referenceCount += 2;
  if (file->lexer) qdb_cWMark(file, entity, other, kind, line, column);
  if (line > file->largestLine) file->largestLine = line;
  if (column > file->largestColumn) file->largestColumn = column;
  for (QdbWEntity *e : {entity, other}) {
    if (e->refCount > file->largestRefCount) file->largestRefCount = e->refCount;
    if (e->refFlags > file->largestRefFlags) file->largestRefFlags = e->refFlags;
  }
  if (tracingWrite()) {
    const char *name = wfileString(file, entity->name);
    const char *otherName = wfileString(file, other->longName ? other->longName : other->name);
    const char *kindName = qdb_kNameLong(kind);
    std::string text = padded("Qdb: " + std::string(name ? name : "") + "(" + std::to_string(entity->id) + ") -> " +
                              (otherName ? otherName : "") + "(" + std::to_string(other->id) + ")");
    text.append(" [").append(kindName ? kindName : "").append("] <").append(std::to_string(line)).append(">");
    if (parameter) {
      const char *parameterName = wfileString(file, parameter->longName ? parameter->longName : parameter->name);
      text.append("  param=").append(std::to_string(parameterPosition));
      text.append(" (").append(parameterName ? parameterName : "").append(")");
    }
    text.append("\n");
    debugPrint(stdout, text.c_str());
  }
}

void qdbWriteMetric(QdbWEntity *entity, QdbMetric *metric, int32_t value) {
  if (!current || !entity || !entity->metrics || !metric) return;
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(entity->kind, &metricClass);
  int position = qdb_mClassIndex(metricClass, metric);
  if (position <= 0 || position > qdb_mClassCount(metricClass)) return;
  entity->metrics[position - 1] = value;
  if (tracingMetric()) {
    const char *name = wfileString(current, entity->name);
    debugPrint(stdout, "Qdb: Metric '%s' %s = %d\n", name ? name : "", metric->name ? metric->name : "", value);
  }
}

void qdbWriteFreetext(QdbWEntity *entity, int code, const char *value) {
  const char *tag = freetextTag(code);
  if (!current || !entity || !value || !tag) return;
  current->freetext = 1;
  Allocstr *text = entity->freetextText ? entity->freetextText : allocstrNew();
  text = allocstrAppendChar(text, '@');
  text = allocstrAppend(text, tag);
  // Each "@" of the value doubled; the runs between them appended whole.
  for (const char *run = value; *run;) {
    const char *at = std::strchr(run, '@');
    const size_t length = at ? size_t(at - run) + 1 : std::strlen(run);
    text = allocstrAppendN(text, run, int32_t(length));
    if (!at) break;
    text = allocstrAppendChar(text, '@');
    run = at + 1;
  }
  entity->freetextText = text;
}

void qdbWriteLinkname(QdbWEntity *entity, const char *linkName) {
  if (!entity) return;
  memFree(entity->linkName, "qdbWriteLinkname");
  entity->linkName = memString(linkName, "qdbWriteLinkname");
  if (tracingWrite()) {
    const char *name = wfileString(current, entity->name);
    debugPrint(stdout, "Qdb: Linkname '%s' => '%s'\n", name ? name : "", linkName ? linkName : "");
  }
}

void qdbWriteInactive(int32_t firstLine, int32_t lastLine) {
  if (!current) return;
  addRange(current, current->inactives, current->inactiveCount, firstLine, lastLine);
  if (lastLine > current->largestLine) current->largestLine = lastLine;
  if (tracingWrite()) debugPrint(stdout, "Qdb: Write Inactive %d - %d\n", firstLine, lastLine);
}

void qdbWriteExtension(int32_t first, int32_t second) {
  // The record keeps the first value in one byte; a larger one would come back changed.
  if (!current || first < 0 || first > 255) return;
  addRange(current, current->extensions, current->extensionCount, first, second);
  if (second > current->largestLine) current->largestLine = second;
  if (tracingWrite()) debugPrint(stdout, "Qdb: Write Extension %d [%d]\n", first, second);
}

void qdbWriteMacroExpansion(const char *name, const char *text, int32_t line, int32_t column) {
  if (!current) return;
  std::string cut;
  if (text && strlen(text) > kMacroTextLimit) {
    cut.assign(text, kMacroTextKept).append("...");
    text = cut.c_str();
  }
  current->macros = macroExpansionsAdd(current->macros, name, text, line, column);
  if (tracingWrite()) debugPrint(stdout, "Qdb: MacroExpansion '%s' => '%s'\n", name ? name : "", text ? text : "");
}

int qdbWriteFileEnd() {
  QdbWFile *file = current;
  if (!file) return QDB_OK;
  if (tracingWrite()) debugPrint(stdout, "\n");
  if (file->lexer) qdb_cWAssociate(file);
  if (file->freetext) {
    QdbWEntity *last = file->entities;
    for (QdbWEntity *e = last ? last->next : nullptr; e; e = e == last ? nullptr : e->next) {
      if (!e->freetextText) continue;
      e->freetext = file->strings->Add(allocstrText(e->freetextText));
      e->freetextText = allocstrDelete(e->freetextText);
    }
  }
  // A file ended outside an update would be lost without notice: say so.
  QdbDb *db = qdb_dbCurrent()->db;
  int status = db && db->updating ? qdb_fFileStore(db, file) : QDB_DB_UNABLE_MODIFY;
  uint32_t parsetime = file->parsetime;
  current = file->enclosing;
  freeFile(file);
  if (!status && qdb_sDbWriting(db->storage)) qdb_sDbParsetimeSet(db->storage, parsetime);
  return status;
}

int qdbWriteFileEndAlternate() { return qdbWriteFileEnd(); }

void qdbWriteCommentAssociation(int on) { commentAssociation = on ? 1 : 0; }

QdbWFile *qdb_wfileCurrent() { return current; }

QdbWEntity *qdb_wfileFirst(QdbWFile *file) { return wfileOwnEntity(file); }

const char *qdb_wfilePath(QdbWFile *file) { return file ? file->path : nullptr; }

const char *qdb_wEntityString(QdbWFile *file, uint32_t offset) { return wfileString(file, offset); }
