// Project settings of a single-language database: numbered attributes per
// source file and at project level, decoded from the settings block at every
// read and encoded into a new block at a write that has something to store.
// A multi-language database keeps its settings in the resource store: the
// typed operations reach it by key (checked accesses), the file operations
// go to its sources, and the operations of numbered attributes alone trace
// and keep nothing.
#include "project/settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/directory.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "base/text_array.h"
#include "project/byte_reader.h"
#include "project/resource_store.h"
#include "project/settings_block.h"
#include "project/sources.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/index/library.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"

namespace {

// The one loaded single-language project, which the functions below share. It is null until the
// first qdb_pProjectLoaded and again after qdb_pProjectRelease. qdb_pDbRead and qdb_pBlockDecode
// replace the whole object, so entry and attribute pointers taken before such a call must not be
// used after it.
qdb_pProject *project = nullptr;
std::vector<qdb_pListener> readListeners, writeListeners;
const qdb_pReaders *readers = nullptr;  // supplied by the project's start

// Result buffers, one per operation.
std::string stringResult;
// Pointers handed out from a buffer last until the same operation runs again or
// qdb_pProjectRelease clears it. User tools, graphic filters and history have buffers of their
// own, so fetching one leaves a list from qdb_pGetStringList intact.
TextArray stringListResult, fileListResult, stateNames, openNames, userTools, graphicFilters, history;
std::vector<uint8_t> rawResult;
std::vector<qdb_pFile *> entryResult;
std::vector<int> stateResult;
std::vector<int> openLists[6];

QdbDb *currentDb() { return qdb_dbCurrent()->db; }

bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

// The name spelled as on disk; the name itself when some part is missing.
std::string realCase(const char *name) {
  char *real = filMakeRealCase(name, nullptr);
  std::string result = real ? real : name;
  memFree(real, "qdb_pFileFind");
  return result;
}

// --- attribute rings (a null-terminated chain from the head) ---

qdb_pAttribute *attributeFind(qdb_pAttribute *head, int number) {
  for (qdb_pAttribute *a = head; a; a = a->next)
    if (a->number == number) return a;
  return nullptr;
}

// A size of 0 leaves the value pointer null, so readers must test the size before they touch the
// bytes. The bytes are copied, which lets callers pass a local buffer or a place inside a settings
// block. The caller links the result into a ring.
qdb_pAttribute *attributeNew(int number, const uint8_t *bytes, int size) {
  auto *a = (qdb_pAttribute *)memAllocZero(sizeof(qdb_pAttribute), "qdb_pSetRaw");
  a->number = number;
  a->size = size;
  a->value = size > 0 ? (uint8_t *)memAllocCopy(bytes, uint32_t(size), "qdb_pSetRaw") : nullptr;
  return a;
}

void attributesFree(qdb_pAttribute *head) {
  while (head) {
    qdb_pAttribute *next = head->next;
    memFree(head->value, "qdb_pProjectRelease");
    memFree(head, "qdb_pProjectRelease");
    head = next;
  }
}

// --- project life ---

qdb_pProject *projectNew() {
  auto *p = (qdb_pProject *)memAllocZero(sizeof(qdb_pProject), "qdb_pDbRead");
  // Both tables index the same entries, one by the given name and one by the absolute name.
  // Neither gets a free callback, so that an entry is released once, by entryFree, and not by each
  // table.
  p->files = tblCreate(1, tblCBCompare, nullptr);
  p->absoluteFiles = tblCreate(1, tblCBCompare, nullptr);
  return p;
}

void entryFree(qdb_pFile *entry) {
  // Unlinked by hand: a record must never keep a freed entry, whatever the database now says it is.
  if (entry->file && entry->file->projectFile == entry) entry->file->projectFile = nullptr;
  entry->file = nullptr;
  attributesFree(entry->attributes);
  memFree(entry->name, "qdb_pFileFree");
  memFree(entry->absoluteName, "qdb_pFileFree");
  memFree(entry, "qdb_pFileFree");
}

void projectFree(qdb_pProject *p) {
  if (!p) return;
  // Walking one table is enough, since qdb_pFileAdd enters each entry in both. The tables go after
  // the walk because it runs on their nodes.
  for (TblNode *n = p->files->first; n; n = n->next) entryFree((qdb_pFile *)n->data);
  tblDestroy(p->files);
  tblDestroy(p->absoluteFiles);
  attributesFree(p->attributes);
  memFree(p->previousDbPath, "qdb_pProjectRelease");
  memFree(p, "qdb_pProjectRelease");
}

// Entries in name order.
template <typename F>
void forEachEntry(F f) {
  if (!project) return;
  for (TblNode *n = project->files->first; n; n = n->next) f((qdb_pFile *)n->data);
}

// The ring a value of file (null: the project) is read from: a file that is
// no project file reads the project level. Null when nothing is loaded.
qdb_pAttribute **readRing(const char *file) {
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p) return nullptr;
  if (file)
    if (qdb_pFile *entry = qdb_pFileFind(file)) return &entry->attributes;
  return &p->attributes;
}

// --- value encodings ---

void putInt(std::vector<uint8_t> &out, uint32_t value) {
  uint8_t b[4];
  qdb_sIntEncode(b, value, 4);
  out.insert(out.end(), b, b + 4);
}

// Null and the empty text must stay apart, so both begin with 00 and the second byte tells them:
// 00 00 is null, 00 01 is empty. Other text is written with its closing 00, so "ab" becomes 61 62
// 00. Reader::string is the inverse and must change together with this.
void putString(std::vector<uint8_t> &out, const char *text) {
  if (!text) {
    out.push_back(0), out.push_back(0);
  } else if (!*text) {
    out.push_back(0), out.push_back(1);
  } else {
    out.insert(out.end(), text, text + strlen(text) + 1);
  }
}

// A cursor over a value's bytes, with the single-language form of a string.
struct Reader : ByteReader {
  // A string: null, "" or a text up to its 00; false when cut short.
  bool string(std::string &text, bool &isNull) {
    isNull = false;
    text.clear();
    if (!has(1)) return ok = false;
    // A leading 00 cannot begin an ordinary text, which has at least one character before its 00,
    // so it marks the two-byte form.
    if (at[0] == 0) {
      if (!has(2)) return ok = false;
      isNull = at[1] == 0;
      at += 2;
      return true;
    }
    // The search is bounded by the value's end, so a text without its closing 00 fails instead of
    // running into other memory. The failure is also kept in ok for callers that test it later.
    const void *nul = memchr(at, 0, size_t(end - at));
    if (!nul) return ok = false;
    text.assign((const char *)at, size_t((const uint8_t *)nul - at));
    at = (const uint8_t *)nul + 1;
    return true;
  }
};

// Decodes a string list into buffer; false (buffer empty) on a malformed value.
bool decodeStringList(Reader &r, TextArray &buffer) {
  buffer.clear();
  uint32_t count = r.number(4);
  // Tested before the loop, so a damaged count cannot start a long one. The product is taken in 64
  // bits: a count of 0x80000000 times 2 would wrap to 0 in 32 bits and pass.
  if (!r.ok || !r.has(uint64_t(count) * 2)) return false;  // every string takes two bytes at least
  for (uint32_t i = 0; i < count; i++) {
    std::string text;
    bool isNull;
    if (!r.string(text, isNull)) {
      buffer.clear();
      return false;
    }
    buffer.add(isNull ? nullptr : text.c_str());
  }
  return true;
}

// The form is a 4-byte count and then each string as putString writes it: "ab", null and "" take 4
// + 3 + 2 + 2 = 11 bytes. A negative count is stored as an empty list, and a null list gives that
// many null strings.
std::vector<uint8_t> encodeStringList(const char *const *list, int count) {
  std::vector<uint8_t> out;
  if (count < 0) count = 0;
  putInt(out, uint32_t(count));
  for (int i = 0; i < count; i++) putString(out, list ? list[i] : nullptr);
  return out;
}

// The attribute of a value; null when missing.
qdb_pAttribute *valueFind(int number, const char *file) {
  // The resource store is reached by key, not by number, so a multi-language database answers
  // missing here. The typed getters take their key route before they come to this.
  if (multiLanguage()) return nullptr;
  qdb_pAttribute **ring = readRing(file);
  return ring ? attributeFind(*ring, number) : nullptr;
}

// A string attribute into text; false when missing or malformed.
bool stringValue(qdb_pAttribute *a, std::string &text, bool &isNull) {
  if (!a || a->size <= 0) return false;
  Reader r{a->value, a->value + a->size};
  return r.string(text, isNull);
}

// --- the multi-language store's values (checked accesses by key) ---

constexpr int kChecked = 0;

// The resource's values; the count, -1 when missing.
int mlValues(const char *key, const char *file, const char ***values) {
  return ProjectGet(key, values, file, kChecked);
}

int mlGetInt(const char *key, const char *file, int *value) {
  const char **values = nullptr;
  // Below 1 covers a missing resource (-1) and one without values (0). Both return 1 and leave the
  // caller's value alone; qdb_pGetByte then sets it to 0 itself, while qdb_pGetInt passes this
  // behaviour on. A first value that is null counts as found and gives 0.
  if (mlValues(key, file, &values) < 1) return 1;
  if (value) *value = values[0] ? atoi(values[0]) : 0;
  return 0;
}

void mlSetInt(const char *key, const char *file, int value) {
  const std::string text = std::to_string(value);
  ProjectSetString(key, text.c_str(), file, kChecked);
}

// An operation of numbered attributes alone, called for a multi-language database.
void mlUnsupported(const char *operation) { ProjectTrace("called %s in ML project", operation); }

// A source's raw state as the public states give it.
int publicState(int raw) {
  // The raw state is the index, so the order of this table is the mapping: raw 0 gives
  // QDB_P_CHANGED and raw 5 gives QDB_P_UNCHANGED. A raw value outside 0 to 5 gives QDB_P_UNKNOWN.
  static const int states[] = {QDB_P_CHANGED, QDB_P_DEPENDENT, QDB_P_NEW, QDB_P_UNKNOWN, QDB_P_NOT_FOUND, QDB_P_UNCHANGED};
  return raw >= 0 && raw <= 5 ? states[raw] : QDB_P_UNKNOWN;
}

// Returns 0 when the list is found and 1 when it is missing or malformed, with list null and count
// 0 in that case. For a multi-language database the pointers come from the resource store and the
// buffer stays empty; otherwise they point into the buffer.
int getList(int number, const char *key, const char *file, TextArray &buffer, const char ***list, int *count) {
  buffer.clear();
  if (multiLanguage()) {
    const char **values = nullptr;
    const int n = mlValues(key, file, &values);
    if (list) *list = n < 0 ? nullptr : values;
    if (count) *count = n < 0 ? 0 : n;
    return n < 0 ? 1 : 0;
  }
  qdb_pAttribute *a = valueFind(number, file);
  bool found = false;
  if (a) {
    Reader r{a->value, a->value + a->size};
    found = decodeStringList(r, buffer);
  }
  if (list) *list = found ? buffer.finish() : nullptr;
  if (count) *count = found ? buffer.count() : 0;
  return found ? 0 : 1;
}

// --- the block codec ---

struct Widths {
  int number = 1;
  int size = 1;
};

// Besides finding the two widths that the whole block shares, this stores each ring's length in
// attributeCount. qdb_pBlockEncode writes those counts, so it must call this before it encodes and
// change no ring in between.
Widths widthsOf(qdb_pProject *p) {
  int32_t largestNumber = 0, largestSize = 0, largestCount = 0;
  auto ring = [&](qdb_pAttribute *head, int &count) {
    count = 0;
    for (qdb_pAttribute *a = head; a; a = a->next) {
      count++;
      largestNumber = std::max(largestNumber, int32_t(a->number));
      largestSize = std::max(largestSize, int32_t(a->size));
    }
    largestCount = std::max(largestCount, int32_t(count));
  };
  for (TblNode *n = p->files->first; n; n = n->next) {
    auto *entry = (qdb_pFile *)n->data;
    ring(entry->attributes, entry->attributeCount);
  }
  ring(p->attributes, p->attributeCount);
  Widths w;
  // Counts share the numbers' width; a count past the largest number widens it too.
  w.number = std::max(qdb_sIntWidth(largestNumber), qdb_sIntWidth(largestCount));
  w.size = qdb_sIntWidth(largestSize);
  return w;
}

// One parsed attribute, pointing into the block.
struct ParsedAttribute {
  int number;
  const uint8_t *value;
  int size;
};
struct ParsedFile {
  std::string name;
  std::vector<ParsedAttribute> attributes;
};

bool parseRing(Reader &r, int numberWidth, int sizeWidth, std::vector<ParsedAttribute> &out) {
  uint32_t count = r.number(numberWidth);
  // Each attribute takes at least its number and its size, so this bounds the count before memory
  // is reserved for it. With widths 1 and 2, a count of 100 needs 300 bytes left in the block.
  if (!r.ok || !r.has(uint64_t(count) * uint64_t(numberWidth + sizeWidth))) return false;
  out.reserve(count);
  for (uint32_t i = 0; i < count; i++) {
    uint32_t number = r.number(numberWidth);
    uint32_t size = r.number(sizeWidth);
    // Numbers and sizes are kept as int, so anything above 0x7fffffff is refused before the casts.
    // The size is also held against the rest of the block before the cursor steps over the value.
    if (!r.ok || number > 0x7fffffffu || size > 0x7fffffffu || !r.has(size)) return false;
    out.push_back({int(number), r.at, int(size)});
    r.at += size;
  }
  // Numbers are unique within a ring.
  std::vector<int> numbers;
  // attributeFind stops at its first match, so a second attribute with the same number could never
  // be reached; such a ring is refused. The numbers are sorted in a copy to keep the block order
  // in out.
  numbers.reserve(out.size());
  for (const ParsedAttribute &a : out) numbers.push_back(a.number);
  std::sort(numbers.begin(), numbers.end());
  return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

// Attaches parsed attributes to a ring in block order.
void attach(qdb_pAttribute *&head, const std::vector<ParsedAttribute> &parsed) {
  qdb_pAttribute **tail = &head;
  while (*tail) tail = &(*tail)->next;
  for (const ParsedAttribute &a : parsed) {
    *tail = attributeNew(a.number, a.value, a.size);
    tail = &(*tail)->next;
  }
}

void runListeners(const std::vector<qdb_pListener> &listeners) {
  // A listener may register another: walk by index over a copy of the count.
  for (size_t i = 0, n = listeners.size(); i < n; i++) listeners[i]();
}

// Every block of a settings kind, in file order.

}  // namespace

// --- reading, writing, listeners ---

qdb_pProject *qdb_pProjectLoaded() {
  if (multiLanguage()) return nullptr;
  // The settings are read on first need. qdb_pDbRead sets the project before it decodes or calls
  // listeners, so calls made from there find it and start no second read. Without a database or
  // storage the result is an empty project, not null.
  if (!project) qdb_pDbRead();
  return project;
}

int qdb_pIsModified() { return project ? project->modified : 0; }

void qdb_pReadersSupply(const qdb_pReaders *supplied) { readers = supplied; }

void qdb_pListenersAdd(qdb_pListener read, qdb_pListener write) {
  if (read) readListeners.push_back(read);
  if (write) writeListeners.push_back(write);
  if (read && project && !multiLanguage()) read();
}

// The loaded project is replaced even when decoding fails, which leaves an empty one. The block
// holds a 4-byte file count, one byte for each width, then each file's name with its 00 and its
// ring, and last the project's ring.
int qdb_pBlockDecode(const uint8_t *bytes, uint32_t size) {
  projectFree(project);
  project = projectNew();
  if (!bytes && size) return QDB_DB_CORRUPT;
  Reader r{bytes, bytes + size};
  uint32_t fileCount = r.number(4);
  int numberWidth = int(r.number(1)), sizeWidth = int(r.number(1));
  if (!r.ok || numberWidth < 1 || numberWidth > 4 || sizeWidth < 1 || sizeWidth > 4) return QDB_DB_CORRUPT;
  // Each file takes its name's 00 and a count at least.
  if (!r.has(uint64_t(fileCount) * uint64_t(1 + numberWidth))) return QDB_DB_CORRUPT;
  // The check above bounds this allocation by the size of the block. All files are parsed into
  // temporaries before an entry is added, so damage near the end cannot leave a half-filled
  // project.
  std::vector<ParsedFile> files(fileCount);
  for (ParsedFile &file : files) {
    const void *nul = memchr(r.at, 0, size_t(r.end - r.at));
    if (!nul) return QDB_DB_CORRUPT;
    file.name.assign((const char *)r.at, size_t((const uint8_t *)nul - r.at));
    r.at = (const uint8_t *)nul + 1;
    if (!parseRing(r, numberWidth, sizeWidth, file.attributes)) return QDB_DB_CORRUPT;
  }
  std::vector<ParsedAttribute> projectAttributes;
  // The project's ring must end exactly where the block does; leftover bytes make the block
  // corrupt.
  if (!parseRing(r, numberWidth, sizeWidth, projectAttributes) || r.at != r.end) return QDB_DB_CORRUPT;

  // The block is whole: take it. A repeated name adds no entry, and its attributes go.
  for (const ParsedFile &file : files)
    if (qdb_pFile *entry = qdb_pFileAdd(file.name.c_str())) attach(entry->attributes, file.attributes);
  attach(project->attributes, projectAttributes);
  // qdb_pFileAdd marked the project modified for each entry it added, but what was just decoded
  // equals what is stored, so the mark is taken back.
  project->modified = 0;
  return QDB_OK;
}

int qdb_pBlockEncode(uint8_t **bytes, uint32_t *size) {
  *bytes = nullptr;
  *size = 0;
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p) return QDB_DB_UNABLE_WRITE;
  Widths w = widthsOf(p);
  // The 6 is the file count and the two width bytes; the extra width is the project ring's count.
  // With widths of 1, a file "a.c" with one attribute of one byte and an empty project ring gives
  // 7 + 4 + 1 + 3 = 15. The sum must match the writing below byte for byte, since the buffer is
  // allocated to it.
  uint64_t length = 6 + uint64_t(w.number);
  auto ringLength = [&](qdb_pAttribute *head) {
    uint64_t n = 0;
    for (qdb_pAttribute *a = head; a; a = a->next) n += uint64_t(w.number + w.size) + uint64_t(a->size);
    return n;
  };
  for (TblNode *n = p->files->first; n; n = n->next) {
    auto *entry = (qdb_pFile *)n->data;
    length += strlen(entry->name) + 1 + uint64_t(w.number) + ringLength(entry->attributes);
  }
  length += ringLength(p->attributes);
  // The length is summed in 64 bits so that a project too large for a 4-byte size is refused here
  // rather than wrapped to a small buffer.
  if (length > 0xffffffffu) return QDB_DB_UNABLE_WRITE;

  auto *out = (uint8_t *)memAlloc(uint32_t(length), "qdb_pDbWrite");
  uint8_t *at = qdb_sIntEncode(out, uint32_t(tblCount(p->files)), 4);
  *at++ = uint8_t(w.number);
  *at++ = uint8_t(w.size);
  auto ring = [&](qdb_pAttribute *head, int count) {
    at = qdb_sIntEncode(at, uint32_t(count), w.number);
    for (qdb_pAttribute *a = head; a; a = a->next) {
      at = qdb_sIntEncode(at, uint32_t(a->number), w.number);
      at = qdb_sIntEncode(at, uint32_t(a->size), w.size);
      if (a->size > 0) memcpy(at, a->value, size_t(a->size));
      at += a->size;
    }
  };
  for (TblNode *n = p->files->first; n; n = n->next) {
    auto *entry = (qdb_pFile *)n->data;
    size_t nameLength = strlen(entry->name) + 1;
    memcpy(at, entry->name, nameLength);
    at += nameLength;
    ring(entry->attributes, entry->attributeCount);
  }
  ring(p->attributes, p->attributeCount);
  *bytes = out;
  *size = uint32_t(length);
  return QDB_OK;
}

void qdb_pDbRead() {
  if (multiLanguage()) {
    if (readers) readers->cleared();  // the sets of a single-language project opened before are not this one's
    return;
  }
  projectFree(project);
  project = projectNew();
  qdb_lProjectClear();  // the libraries come from the settings about to be read
  QdbDb *db = currentDb();
  if (!db || !db->storage) return;
  if (QdbBlock *block = qdb_pBlockFirst(db->storage, QDB_S_BLOCK_SETTINGS)) {
    uint32_t size = qdb_sBlockSize(block);
    const uint8_t *bytes = nullptr;
    // Copied: adding files looks up their records, which may read blocks.
    std::vector<uint8_t> copy;
    int status = size ? qdb_sBlockRead(block, 0, size, &bytes) : QDB_OK;
    if (status == QDB_OK && bytes) copy.assign(bytes, bytes + size);
    if (status == QDB_OK) status = qdb_pBlockDecode(copy.data(), uint32_t(copy.size()));
    if (status != QDB_OK) {
      // Unreadable settings: empty and unmodified, and no code sets of the project before.
      projectFree(project);
      project = projectNew();
      if (readers) readers->cleared();
      return;
    }
  }
  // This must come before the path is stored below. qdb_pSetRaw skips an equal value only in an
  // unmodified project, so a database still at its old path stays unmodified, while one that was
  // moved, or had no path stored, becomes modified.
  project->modified = 0;

  const char *current = qdb_pDatabasePath();
  std::string text;
  bool isNull = false;
  qdb_pAttribute *previous = attributeFind(project->attributes, QDB_P_PREV_DB_NAME);
  bool found = stringValue(previous, text, isNull) && !isNull;
  // The stored path has to be taken before the next line overwrites it with the current one;
  // qdb_pGetOpenfiles compares the two later. With no usable stored path the current one stands
  // in, so the database does not count as moved.
  project->previousDbPath = memString(found ? text.c_str() : current, "qdb_pDbRead");
  qdb_pSetString(QDB_P_PREV_DB_NAME, "PrevDbName", nullptr, current);

  // The readers are told before the listeners run, so a listener finds them already informed of
  // the new settings.
  if (readers) readers->read();
  runListeners(readListeners);
}

int qdb_pDbWrite() {
  if (multiLanguage()) {
    Qdb::Project::Write();
    return ProjectWriteStatus();
  }
  // The readers and listeners are called before the modified mark is tested, because they may
  // store values of their own; testing first would miss those. If nothing is modified after that,
  // no write is begun.
  if (readers) readers->writing();
  runListeners(writeListeners);
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p || !p->modified) return QDB_OK;
  QdbDb *db = currentDb();
  if (!db || !db->storage) return QDB_DB_UNABLE_MODIFY;
  QdbStorage *storage = db->storage;

  int status = qdb_sDbWriteBegin(storage);
  if (status) return status;
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  status = qdb_pBlockEncode(&bytes, &size);
  // An encoding error skips the replacement, but the write that was begun is still ended. The
  // first failing status is returned, and the modified mark goes only on full success, so a later
  // call can try the write again.
  if (!status) status = qdb_pBlockReplace(storage, bytes, size, QDB_S_BLOCK_SETTINGS);
  memFree(bytes, "qdb_pDbWrite");
  int ended = qdb_sDbWriteEnd(storage);
  if (!status) status = ended;
  if (!status) p->modified = 0;
  return status;
}

// Listeners and supplied readers stay registered. The next access through qdb_pProjectLoaded reads
// the settings anew, and lists or strings handed out before are no longer valid.
void qdb_pProjectRelease() {
  projectFree(project);
  project = nullptr;
  stringResult.clear();
  for (TextArray *b : {&stringListResult, &fileListResult, &stateNames, &openNames, &userTools, &graphicFilters, &history})
    b->clear();
  rawResult.clear();
  entryResult.clear();
  stateResult.clear();
  for (std::vector<int> &list : openLists) list.clear();
}

// --- typed values ---

int qdb_pGetRaw(int number, const char *file, const uint8_t **bytes, int *size) {
  if (multiLanguage()) mlUnsupported("qdb_pGetRaw");
  qdb_pAttribute *a = valueFind(number, file);
  // A copy is handed out so that the result survives a later qdb_pSetRaw of the same number. An
  // attribute of size 0 exists and returns 0, so callers should go by the status and the size, not
  // by the pointer.
  rawResult.assign(a ? a->value : nullptr, a ? a->value + a->size : nullptr);
  if (bytes) *bytes = a ? rawResult.data() : nullptr;
  if (size) *size = a ? a->size : 0;
  return a ? 0 : 1;
}

void qdb_pSetRaw(int number, const char *file, const void *bytes, int size) {
  if (multiLanguage()) mlUnsupported("qdb_pSetRaw");
  if (multiLanguage() || number < 0 || size < 0 || (size > 0 && !bytes)) return;
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p) return;
  qdb_pAttribute **ring = &p->attributes;
  if (file) {
    qdb_pFile *entry = qdb_pFileFind(file);
    if (!entry) return;  // no project file: nothing is stored
    ring = &entry->attributes;
  }
  qdb_pAttribute *a = attributeFind(*ring, number);
  if (a) {
    // Storing the same bytes again must not mark a clean project modified. In a project already
    // modified there is nothing to save, so the comparison is left out.
    if (!p->modified && a->size == size && (size == 0 || memcmp(a->value, bytes, size_t(size)) == 0)) return;
    // The new bytes are copied before the old ones are freed, because the caller may pass a
    // pointer into the very value being replaced.
    uint8_t *copy = size > 0 ? (uint8_t *)memAllocCopy(bytes, uint32_t(size), "qdb_pSetRaw") : nullptr;
    memFree(a->value, "qdb_pSetRaw");
    a->value = copy;
    a->size = size;
  } else {
    a = attributeNew(number, (const uint8_t *)bytes, size);
    // A new attribute goes to the head of the ring. Its place does not affect lookup, since a
    // number occurs once in a ring.
    a->next = *ring;
    *ring = a;
  }
  p->modified = 1;
}

int qdb_pGetByte(int number, const char *key, const char *file, int *value) {
  if (multiLanguage()) {
    const int status = mlGetInt(key, file, value);
    if (status && value) *value = 0;
    return status;
  }
  qdb_pAttribute *a = valueFind(number, file);
  bool found = a && a->size >= 1;
  if (value) *value = found ? a->value[0] : 0;
  return found ? 0 : 1;
}

int qdb_pGetInt(int number, const char *key, const char *file, int *value) {
  if (multiLanguage()) return mlGetInt(key, file, value);  // a missing value leaves the caller's
  qdb_pAttribute *a = valueFind(number, file);
  // A single byte, as qdb_pSetByte stores it, is accepted, and so are four or more bytes, of which
  // the first four are read. Sizes 0, 2 and 3 count as missing.
  bool found = a && (a->size == 1 || a->size >= 4);
  if (value) *value = !found ? 0 : a->size == 1 ? a->value[0] : int(int32_t(qdb_sIntDecode(a->value, 4)));
  return found ? 0 : 1;
}

int qdb_pGetString(int number, const char *key, const char *file, const char **value) {
  if (multiLanguage()) {
    const char **values = nullptr;
    if (mlValues(key, file, &values) < 1) return 1;  // the caller's value stays
    if (value) *value = values[0];
    return 0;
  }
  bool isNull = false;
  bool found = stringValue(valueFind(number, file), stringResult, isNull);
  // A stored null and a missing value both give a null pointer; only the status tells them apart.
  // The text lives in stringResult, so the next qdb_pGetString, including the one behind the
  // report logo, ends it.
  if (value) *value = found && !isNull ? stringResult.c_str() : nullptr;
  return found ? 0 : 1;
}

int qdb_pGetStringList(int number, const char *key, const char *file, const char ***list, int *count) {
  if (multiLanguage()) {
    // A resource without values exists: status 0 and count 0; a missing one gives -1.
    const char **values = nullptr;
    const int n = mlValues(key, file, &values);
    if (list) *list = values;
    if (count) *count = n;
    return n < 0 ? 1 : 0;
  }
  return getList(number, key, file, stringListResult, list, count);
}

void qdb_pSetByte(int number, const char *key, const char *file, int value) {
  if (multiLanguage()) return mlSetInt(key, file, value);
  // Only the low 8 bits are kept: 300 is stored as 44, and -1 reads back as 255. The
  // multi-language branch above stores the full number as decimal text instead.
  uint8_t byte = uint8_t(value);
  qdb_pSetRaw(number, file, &byte, 1);
}

void qdb_pSetInt(int number, const char *key, const char *file, int value) {
  if (multiLanguage()) return mlSetInt(key, file, value);
  uint8_t bytes[4];
  qdb_sIntEncode(bytes, uint32_t(value), 4);
  qdb_pSetRaw(number, file, bytes, 4);
}

void qdb_pSetString(int number, const char *key, const char *file, const char *value) {
  if (multiLanguage()) return ProjectSetString(key, value, file, kChecked);
  std::vector<uint8_t> bytes;
  putString(bytes, value);
  qdb_pSetRaw(number, file, bytes.data(), int(bytes.size()));
}

void qdb_pSetStringList(int number, const char *key, const char *file, const char *const *list, int count) {
  if (multiLanguage()) return ProjectSetValues(key, count, list, file, kChecked);
  std::vector<uint8_t> bytes = encodeStringList(list, count);
  qdb_pSetRaw(number, file, bytes.data(), int(bytes.size()));
}

// Returns the number of names. The early exits return 0 and leave names and lists as the caller
// had them, so the count must be tested before either is used.
int qdb_pGetOpenfiles(int number, const char ***names, int *lists[6]) {
  openNames.clear();
  for (std::vector<int> &list : openLists) list.clear();
  if (multiLanguage()) return 0;
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p) return 0;
  // The view data belongs to the folder the database was in when it was stored.
  char *before = nullptr, *now = nullptr;
  filNameBase(p->previousDbPath, &before);
  filNameBase(qdb_pDatabasePath(), &now);
  bool moved = strCmp(before, now) != 0;
  memFree(before, "qdb_pGetOpenfiles");
  memFree(now, "qdb_pGetOpenfiles");
  if (moved) return 0;
  qdb_pAttribute *a = valueFind(number, nullptr);
  bool found = false;
  if (a) {
    Reader r{a->value, a->value + a->size};
    found = decodeStringList(r, openNames);
    for (int i = 0; found && i < 6; i++) {
      uint32_t count = r.number(4);
      // Each of the six lists repeats its own count, which must equal the number of names, and its
      // numbers must fit in what is left. One failure empties the names and every list, so the
      // results agree in length.
      found = r.ok && count == uint32_t(openNames.count()) && r.has(uint64_t(count) * 4);
      for (uint32_t j = 0; found && j < count; j++) openLists[i].push_back(int(int32_t(r.number(4))));
    }
  }
  if (!found) {
    openNames.clear();
    for (std::vector<int> &list : openLists) list.clear();
  }
  if (names) *names = found ? openNames.finish() : nullptr;
  for (int i = 0; lists && i < 6; i++) lists[i] = found ? openLists[i].data() : nullptr;
  return found ? openNames.count() : 0;
}

// Writes the names and then six lists, each with its own count; a list the caller leaves out is
// written as zeros so that the lengths still agree. One name "a" takes 4 + 2 bytes and the lists 6
// * (4 + 4), 54 in all.
void qdb_pSetOpenfiles(int number, const char *const *names, int *const lists[6], int count) {
  std::vector<uint8_t> bytes = encodeStringList(names, count);
  for (int i = 0; i < 6; i++) {
    putInt(bytes, uint32_t(count < 0 ? 0 : count));
    for (int j = 0; j < count; j++) putInt(bytes, uint32_t(lists && lists[i] ? lists[i][j] : 0));
  }
  qdb_pSetRaw(number, nullptr, bytes.data(), int(bytes.size()));
}

// --- shared project-level keys ---

namespace {
// The older graphic-filter settings of each language: list number, flag number (0: none).
struct GraphicsHide {
  int list;
  int enable;
};
// A language without older settings gives zeros, which both callers test before they try an older
// number.
GraphicsHide graphicsHideOf(int languageBits) {
  switch (languageBits) {
    case QDB_LANG_ADA: return {75, 80};
    case QDB_LANG_C: return {71, 75};
    case QDB_LANG_FORTRAN: return {74, 78};
    case QDB_LANG_JAVA: return {59, 65};
    default: return {0, 0};
  }
}
int languageBits() { return qdb_LanguageMask(qdb_pDatabaseLanguage()); }
}  // namespace

int qdb_pGetUserTools(const char ***list) {
  int count = 0;
  getList(QDB_P_USER_TOOLS, "UserTools", nullptr, userTools, list, &count);
  return count;
}
void qdb_pSetUserTools(const char *const *list, int count) {
  qdb_pSetStringList(QDB_P_USER_TOOLS, "UserTools", nullptr, list, count);
}

int qdb_pGetGraphicFilters(const char ***list) {
  int count = 0;
  if (getList(QDB_P_GRAPHIC_FILTERS, "GraphicFilters", nullptr, graphicFilters, list, &count) == 0) return count;
  // The older list is tried only when the newer one is missing or malformed; a stored empty list
  // counts as found and stops the search. Both attempts may share a buffer, since a failed one
  // leaves nothing in it.
  if (int older = graphicsHideOf(languageBits()).list) getList(older, "GraphicsHide", nullptr, graphicFilters, list, &count);
  return count;
}
void qdb_pSetGraphicFilters(const char *const *list, int count) {
  qdb_pSetStringList(QDB_P_GRAPHIC_FILTERS, "GraphicFilters", nullptr, list, count);
}

int qdb_pGetGraphicFiltersEnable() {
  int value = 0;
  if (qdb_pGetByte(QDB_P_GRAPHIC_FILTERS_ENABLE, "GraphicFiltersEnable", nullptr, &value) == 0) return value;
  int older = graphicsHideOf(languageBits()).enable;
  if (!older) return 0;
  // The last fallback depends on the language: with an older flag number but no value stored under
  // it the filters count as enabled, while a language without such a number gave 0 above.
  return qdb_pGetByte(older, "GraphicsHideEnable", nullptr, &value) == 0 ? value : 1;
}
void qdb_pSetGraphicFiltersEnable(int enable) {
  qdb_pSetByte(QDB_P_GRAPHIC_FILTERS_ENABLE, "GraphicFiltersEnable", nullptr, enable);
}

const char *qdb_pGetQorHtmlReportLogo() {
  const char *logo = nullptr;
  qdb_pGetString(QDB_P_HTML_REPORT_LOGO, "QorHtmlReportLogo", nullptr, &logo);
  return logo;
}
void qdb_pSetQorHtmlReportLogo(const char *logo) {
  qdb_pSetString(QDB_P_HTML_REPORT_LOGO, "QorHtmlReportLogo", nullptr, logo);
}

int qdb_pGetOpenFilesHistory(const char ***list) {
  int count = 0;
  getList(QDB_P_OPEN_FILES_HISTORY, "OpenFilesHistory", nullptr, history, list, &count);
  return count;
}
void qdb_pSetOpenFilesHistory(const char *const *list, int count) {
  qdb_pSetStringList(QDB_P_OPEN_FILES_HISTORY, "OpenFilesHistory", nullptr, list, count);
}

int qdb_pGetTab() {
  int tab = 0;
  // A missing value gives -1, which keeps it apart from a stored 0.
  return qdb_pGetInt(QDB_P_TAB, "Tab", nullptr, &tab) == 0 ? tab : -1;
}
void qdb_pSetTab(int tab) { qdb_pSetInt(QDB_P_TAB, "Tab", nullptr, tab); }

const char *qdb_pGetFileLibrary(const char *file) {
  if (multiLanguage()) return FileLibrary(file);
  return qdbFileLibraryName(file);
}

void qdb_pSetFileLibrary(const char *file, const char *library) {
  if (multiLanguage()) {
    SetFileLibrary(file, library);
    qdb_lProjectClear();  // the records' libraries are looked up again
  } else
    qdb_lProjectSetLibrary(file, library);
}

// --- project files ---

qdb_pFile *qdb_pFileAdd(const char *name) {
  if (!project || multiLanguage() || !name || !*name) return nullptr;
  const char *absolute = qdb_pAbsoluteName(name);
  // A name is refused when either of its forms is already present, so two spellings with one
  // absolute form cannot make two entries. Null therefore also means a duplicate, and
  // qdb_pBlockDecode relies on that to drop repeated names. The project must be loaded before the
  // call.
  if (!absolute || tblFind(project->files, name) || tblFind(project->absoluteFiles, absolute)) return nullptr;
  auto *entry = (qdb_pFile *)memAllocZero(sizeof(qdb_pFile), "qdb_pFileAdd");
  entry->name = memString(name, "qdb_pFileAdd");
  entry->absoluteName = memString(absolute, "qdb_pFileAdd");
  // The table keys are the entry's own strings, so an entry must leave both tables before its
  // names are freed, as qdb_pFileFree does.
  tblInsert(project->files, entry->name, entry);
  tblInsert(project->absoluteFiles, entry->absoluteName, entry);
  project->modified = 1;
  if (QdbDb *db = currentDb())
    if (QdbFile *record = qdb_fFileLookup(db, entry->name)) qdb_pFileLink(entry, record);
  return entry;
}

qdb_pFile *qdb_pFileFind(const char *name) {
  if (!name || !qdb_pProjectLoaded() || tblCount(project->files) == 0) return nullptr;
  if (auto *entry = (qdb_pFile *)tblFind(project->files, name)) return entry;
  // A relative name has to match a key exactly. Only an absolute one goes on to the costlier
  // attempts: first its spelling on disk, then its relative form.
  if (!filNameIsAbs(name)) return nullptr;
  // The on-disk spelling is looked up once and serves both the name and its relative form.
  const std::string real = realCase(name);
  if (auto *entry = (qdb_pFile *)tblFind(project->files, real.c_str())) return entry;
  char *absolute = filMakeAbsFile(name);
  const bool standard = absolute && strcmp(absolute, name) == 0;
  memFree(absolute, "qdb_pFileFind");
  const char *relative =
      standard ? qdb_pRelativeNameOfReal(real.c_str(), nullptr, 1) : qdb_pRelativeName(name, nullptr, 1);
  return relative ? (qdb_pFile *)tblFind(project->files, relative) : nullptr;
}

int qdb_pFileNotInProject(const char *name) {
  // Only an absolute name can be reported as outside the project; null, relative names and
  // multi-language databases give 0. With an empty project the answer for an absolute name is 1.
  if (!name || !filNameIsAbs(name) || multiLanguage()) return 0;
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p || tblCount(p->files) == 0) return 1;
  if (tblFind(p->files, name)) return 0;
  return tblFind(p->files, realCase(name).c_str()) ? 0 : 1;
}

const char *qdb_pFileByAbsName(const char *name, int absolute) {
  if (!qdb_pProjectLoaded()) return nullptr;
  const char *form = qdb_pAbsoluteName(name);
  auto *entry = form ? (qdb_pFile *)tblFind(project->absoluteFiles, form) : nullptr;
  // The returned text belongs to the entry, in the spelling the project keeps, and is gone once
  // the entry is freed or the project is read again.
  return !entry ? nullptr : absolute ? entry->absoluteName : entry->name;
}

void qdb_pFileFree(qdb_pFile *entry) {
  if (!entry || !project) return;
  // The tables are asked first so that a key held by a different entry is left alone.
  if (tblFind(project->files, entry->name) == entry) tblDelete(project->files, entry->name);
  if (tblFind(project->absoluteFiles, entry->absoluteName) == entry) tblDelete(project->absoluteFiles, entry->absoluteName);
  entryFree(entry);
  project->modified = 1;
}

void qdb_pFileLink(qdb_pFile *entry, QdbFile *file) {
  // An unchanged link returns at once, so a call back from the record's side with the same pair
  // ends here.
  if (!entry || multiLanguage() || entry->file == file) return;
  QdbFile *old = entry->file;
  entry->file = file;  // first, so that the record's side finds the link made
  if (old && old->projectFile == entry) old->projectFile = nullptr;
  if (file) qdb_fFileProjectSet(file, entry);
}

int qdb_pGetFileList(const char ***names, int *count, int languageMask, int absolute) {
  fileListResult.clear();
  if (multiLanguage()) {
    int n = ProjectSources::List(names, languageMask, absolute);
    if (count) *count = n;
    return n;
  }
  qdb_pProjectLoaded();
  forEachEntry([&](qdb_pFile *entry) { fileListResult.add(absolute ? entry->absoluteName : entry->name); });
  int n = fileListResult.count();
  if (names) *names = fileListResult.finish();
  if (count) *count = n;
  return n;
}

void qdb_pGetPFileList(qdb_pFile ***entries, int *count) {
  entryResult.clear();
  if (multiLanguage()) {
    if (entries) *entries = nullptr;
    if (count) *count = 0;
    return;
  }
  qdb_pProjectLoaded();
  forEachEntry([&](qdb_pFile *entry) { entryResult.push_back(entry); });
  int n = int(entryResult.size());
  // The closing null is added after the count is taken, so it is not counted. The entries still
  // belong to the project; only the array is this operation's own.
  entryResult.push_back(nullptr);
  if (entries) *entries = entryResult.data();
  if (count) *count = n;
}

void qdb_pSetFileList(const char *const *names, int count) {
  if (multiLanguage()) return mlUnsupported("qdb_pSetFileList");
  qdb_pProject *p = qdb_pProjectLoaded();
  if (!p) return;
  // Copied first: the names may be the project's own.
  std::vector<std::string> wanted;
  for (int i = 0; names && i < count; i++)
    if (names[i] && *names[i]) wanted.emplace_back(names[i]);
  std::vector<std::string> sorted = wanted;
  std::sort(sorted.begin(), sorted.end());
  // Entries to drop are gathered first, because qdb_pFileFree deletes nodes from the table being
  // walked. Those whose exact name is still wanted stay and keep their attributes.
  std::vector<qdb_pFile *> gone;
  forEachEntry([&](qdb_pFile *entry) {
    if (!std::binary_search(sorted.begin(), sorted.end(), std::string(entry->name))) gone.push_back(entry);
  });
  for (qdb_pFile *entry : gone) qdb_pFileFree(entry);
  DirCache *cache = dirCacheNew();
  for (const std::string &name : wanted) {
    if (tblFind(p->files, name.c_str())) continue;
    // Relative names stay as given: their case on disk would be looked up from the wrong folder.
    char *real = filNameIsAbs(name.c_str()) ? dirRealcase(name.c_str(), 1, cache) : nullptr;
    qdb_pFileAdd(real ? real : name.c_str());
    memFree(real, "qdb_pSetFileList");
  }
  dirCacheDelete(cache);
  p->modified = 1;
}

void qdb_pSourceAdd(const char *name) {
  if (!name || !*name) return;
  if (multiLanguage()) return qdbFileMarkChanged(name);
  if (!qdb_pProjectLoaded()) return;
  qdb_pFile *entry = qdb_pFileFind(name);
  // The temporary from realCase lives until the whole statement ends, and qdb_pFileAdd copies the
  // name, so the pointer is good for long enough.
  if (!entry) entry = qdb_pFileAdd(filNameIsAbs(name) ? realCase(name).c_str() : name);
  if (!entry) return;
  QdbDb *db = currentDb();
  if (!entry->file && db)
    if (QdbFile *record = qdb_fFileLookup(db, entry->name)) qdb_pFileLink(entry, record);
  // A zero time does not match the time on disk, so qdb_pSourceState then reports an existing file
  // as changed.
  if (entry->file) qdb_fFileModtimeSet(entry->file, 0);
}

void qdb_pSourceRemove(const char *name) {
  if (multiLanguage()) return RemoveSource(name);
  if (!name || !qdb_pProjectLoaded()) return;
  qdb_pFile *entry = qdb_pFileFind(name);
  // The record and the name are saved before the entry is freed, since both are needed afterwards
  // to delete the record. Outside a database update only the project entry goes.
  QdbFile *record = entry ? entry->file : nullptr;
  std::string key = entry ? entry->name : name;
  if (entry) qdb_pFileFree(entry);
  QdbDb *db = currentDb();
  if (!db || !qdbDbIsUpdating()) return;
  if (!record) record = qdb_fFileLookup(db, key.c_str());
  if (record) qdb_fFileDelete(record);
}

int qdb_pSourceState(qdb_pFile *entry, const char *name, int *state) {
  int result = QDB_P_UNKNOWN;
  if (multiLanguage()) {
    result = publicState(SourceStateRaw(name));
  } else if (qdb_pProjectLoaded()) {
    if (!entry && name) entry = qdb_pFileFind(name);
    QdbDb *db = currentDb();
    const char *lookup = entry ? entry->name : name;
    if (entry && !entry->file && db)
      if (QdbFile *record = qdb_fFileLookup(db, lookup)) qdb_pFileLink(entry, record);
    QdbFile *record = entry && entry->file ? entry->file : db && lookup ? qdb_fFileLookup(db, lookup) : nullptr;
    // The order decides the state. Without an entry a record alone means database only. With one,
    // a file absent from disk is not found even if it has a record, a file without a record is
    // new, and otherwise the record's time is compared with the disk time cut to 32 bits.
    if (!entry) {
      result = record ? QDB_P_DATABASE_ONLY : QDB_P_UNKNOWN;
    } else {
      int64_t onDisk = filModTime(entry->absoluteName);
      if (onDisk == 0)
        result = QDB_P_NOT_FOUND;
      else if (!record)
        result = QDB_P_NEW;
      else
        result = qdb_fFileModtime(record) == uint32_t(onDisk) ? QDB_P_UNCHANGED : QDB_P_CHANGED;
    }
    if (record) record->state = result;
  }
  if (state) *state = result;
  return result;
}

int qdb_pSourceStates(const char ***names, int **states, int languageMask, int *count, int absolute) {
  stateNames.clear();
  stateResult.clear();
  if (multiLanguage()) {
    const char **listed = nullptr;
    int *raw = nullptr;
    const int n = CheckStates(&listed, &raw, languageMask, absolute);
    for (int i = 0; i < n; i++) {
      stateNames.add(listed[i]);
      stateResult.push_back(publicState(raw[i]));
    }
  } else {
    qdb_pProjectLoaded();
    std::vector<qdb_pFile *> entries;
    forEachEntry([&](qdb_pFile *entry) { entries.push_back(entry); });
    for (qdb_pFile *entry : entries) {
      stateNames.add(absolute ? entry->absoluteName : entry->name);
      stateResult.push_back(qdb_pSourceState(entry, nullptr, nullptr));
    }
  }
  (void)languageMask;  // the sources of one language: every project file
  int n = int(stateResult.size());
  if (names) *names = stateNames.finish();
  // The extra 0 is not counted; it keeps the states pointer usable when the list is empty.
  stateResult.push_back(0);
  if (states) *states = stateResult.data();
  if (count) *count = n;
  return n;
}

void qdb_pSourcesPurge() {
  if (multiLanguage() || !qdbDbIsUpdating() || !qdb_pProjectLoaded()) return;
  qdbDbVersionUpdate();
  QdbDb *db = currentDb();
  if (!db || !db->last) return;
  std::vector<QdbFile *> records;
  // The records form a ring whose last element points to the first, so the walk starts after last
  // and stops when it comes round. They are gathered before the loop below, which deletes some of
  // them.
  QdbFile *file = db->last->next;
  do records.push_back(file), file = file->next;
  while (file != db->last->next);
  for (QdbFile *record : records) {
    std::string absolute = record->absoluteName ? record->absoluteName : "";
    bool inProject = qdb_pFileFind(absolute.c_str()) != nullptr;
    // A record goes when the project has no entry for it, or when its file is no longer on disk.
    // An alternate record is spared the disk test but not the first one.
    if (!inProject || (!record->alternate && !filExists(absolute.c_str()))) qdb_fFileDelete(record);
  }
}
