// Multi-language resource store: one ProjectStore per process for the open
// database, decoded from the settings block of type 3 at every read and
// encoded into a new block at a write that has something to store.
//
// The block is never trusted: every count, width and length is checked against
// the bytes that hold it, and a block that fails anywhere leaves the empty
// store. A write stores the new block before it releases the old ones (the
// settings stores' one way of replacing their block), so a process killed in
// between leaves two whole blocks and the reader takes the first. Schema checks (project/schema)
// and the source tables (project/sources) are asked at each access.
#include "project/resource_store.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/process.h"
#include "base/str.h"
#include "base/table.h"
#include "project/byte_reader.h"
#include "project/schema.h"
#include "project/settings_block.h"
#include "project/project_trace.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"

namespace {

constexpr int kBlockType = QDB_S_BLOCK_ML_SETTINGS;
constexpr uint32_t kHeaderSize = 5;     // flag and payload size
constexpr uint64_t kInflateRatio = 1032;  // deflate's largest expansion on inflating

ProjectStore *store = nullptr;
std::vector<ProjectListener> readListeners, writeListeners;
const ProjectStoreReaders *readers = nullptr;  // supplied by the project's start
int writeStatus = QDB_OK;

// --- the store's records ---

// A record and its name share one block, and a resource's values (the array
// and its texts) another: a store of many small resources is mostly
// allocations otherwise, and reading it mostly the allocator.

// A record of size bytes followed by a copy of length bytes of name and a 00; where the copy starts.
char *withName(void **record, uint32_t size, const char *name, uint32_t length, const char *op) {
  *record = memAllocZero(size + length + 1, op);
  char *copy = (char *)*record + size;
  if (length) memcpy(copy, name, length);
  return copy;
}

// One value as the packing takes it: its text (null for a null value) and length.
struct Text {
  const char *text;
  uint32_t length;
};

// The NULL-terminated array of the values and their texts, in one block.
char **valuesPack(const std::vector<Text> &values) {
  uint64_t size = (values.size() + 1) * sizeof(char *);
  for (const Text &v : values) size += v.text ? v.length + 1 : 0;
  auto **array = (char **)memAlloc(uint32_t(size), "ProjectSet");
  char *at = (char *)(array + values.size() + 1);
  for (size_t i = 0; i < values.size(); i++) {
    array[i] = values[i].text ? at : nullptr;
    if (!values[i].text) continue;
    memcpy(at, values[i].text, values[i].length);
    at[values[i].length] = '\0';
    at += values[i].length + 1;
  }
  array[values.size()] = nullptr;
  return array;
}

// The resource's values become these (which may be its own: the old block goes last).
void valuesReplace(ProjectResource *r, const std::vector<Text> &values) {
  char **old = r->values;
  r->values = valuesPack(values);
  r->count = int(values.size());
  memFree(old, "ProjectSet");
}

std::vector<Text> textsOf(int count, const char *const *values) {
  std::vector<Text> texts;
  for (int i = 0; values && i < count; i++) texts.push_back({values[i], values[i] ? uint32_t(strlen(values[i])) : 0});
  return texts;
}

void resourceFree(void *, void *data) {
  auto *r = (ProjectResource *)data;
  memFree(r->values, "ProjectDelete");
  memFree(r, "ProjectDelete");
}

void fileFree(void *, void *data) {
  auto *f = (ProjectStoreFile *)data;
  tblDestroy(f->resources);
  memFree(f, "ProjectDelete");
}

ProjectStoreFile *fileMake(ProjectStore *s, const char *name, uint32_t length) {
  void *record = nullptr;
  char *copy = withName(&record, sizeof(ProjectStoreFile), name, length, "ProjectLookup");
  auto *f = (ProjectStoreFile *)record;
  f->name = name ? copy : nullptr;
  f->resources = tblCreate(1, tblCBCompare, resourceFree);
  tblInsert(s->files, f->name, f);
  return f;
}

ProjectStoreFile *fileFind(ProjectStore *s, const char *name) {
  return name ? (ProjectStoreFile *)tblFind(s->files, name) : s->project;
}

ProjectResource *resourceMake(ProjectStoreFile *f, const char *name, uint32_t length) {
  void *record = nullptr;
  char *copy = withName(&record, sizeof(ProjectResource), name, length, "ProjectLookup");
  auto *r = (ProjectResource *)record;
  r->name = copy;
  r->values = valuesPack({});
  r->table = f->resources;
  tblInsert(f->resources, r->name, r);
  return r;
}

// Appends values to the resource's own.
void valuesAppend(ProjectResource *r, const std::vector<Text> &more) {
  std::vector<Text> all = textsOf(r->count, r->values);
  all.insert(all.end(), more.begin(), more.end());
  valuesReplace(r, all);
}

const char *shownText(const char *text) { return text ? text : "(null)"; }

void lookupTrace(const char *name, const ProjectResource *r) {
  if (ProjectDebugLevel() <= 0) return;
  if (!r)
    printf("ProjectLookup: '%s' = NOT FOUND\n", shownText(name));
  else if (r->count == 1)
    printf("ProjectLookup: '%s' = '%s'\n", shownText(name), shownText(r->values[0]));
  else
    for (int i = 0; i < r->count; i++) printf("ProjectLookup: '%s' [%d] = '%s'\n", shownText(name), i, shownText(r->values[i]));
  fflush(stdout);
}

enum Access { kRead, kWrite };

// The file entry a resource of file lives in. A source's kept name; with mode
// -1 the name as given; a read for anything else goes to the project level, a
// write to nothing.
ProjectStoreFile *entryOf(const char *file, int create, int mode, Access access) {
  if (!file) return store->project;
  const char *kept = readers ? readers->sourceName(file, 0) : nullptr;
  std::string name = kept ? kept : file;  // the tables' buffer is reused
  if (!kept && mode != -1) return access == kRead ? store->project : nullptr;
  ProjectStoreFile *f = fileFind(store, name.c_str());
  if (!f && create) f = fileMake(store, name.c_str(), uint32_t(name.size()));
  return f;
}

ProjectResource *lookup(const char *name, const char *file, int create, int mode, Access access) {
  if (!store) Qdb::Project::Read();
  if (!store || !name) return nullptr;
  ProjectStoreFile *f = entryOf(file, create, mode, access);
  auto *r = f ? (ProjectResource *)tblFind(f->resources, name) : nullptr;
  if (!r && f && create) r = resourceMake(f, name, uint32_t(strlen(name)));
  lookupTrace(name, r);
  return r;
}

void runListeners(const std::vector<ProjectListener> &listeners) {
  for (size_t i = 0, n = listeners.size(); i < n; i++) listeners[i]();  // a listener may add one
}

QdbStorage *currentStorage() {
  QdbDb *db = qdb_dbCurrent()->db;
  return db ? db->storage : nullptr;
}

void storeReplace(ProjectStore *next) {
  ProjectStoreFree(store);
  store = next;
}

// A read that found no settings it could use: the sets and sources of whatever
// was loaded before are not this database's.
int readFailed(int status) {
  if (readers) readers->cleared();
  return status;
}

}  // namespace

// --- the store ---

ProjectStore *ProjectStoreNew() {
  auto *s = (ProjectStore *)memAllocZero(sizeof(ProjectStore), "Qdb::Project::Read");
  s->files = tblCreate(1, tblCBCompare, fileFree);
  s->project = fileMake(s, nullptr, 0);
  return s;
}

void ProjectStoreFree(ProjectStore *s) {
  if (!s) return;
  tblDestroy(s->files);
  memFree(s, "Qdb::Project::Read");
}

ProjectStore *ProjectStoreLoaded() { return store; }

ProjectResource *ProjectLookup(const char *name, const char *file, int create, int mode) {
  return lookup(name, file, create, mode, create ? kWrite : kRead);
}

int ProjectGet(const char *name, const char ***values, const char *file, int mode) {
  ResourceCheck(name, mode, nullptr);
  ProjectResource *r = lookup(name, file, 0, mode, kRead);
  if (values) *values = r ? (const char **)r->values : nullptr;
  return r ? r->count : -1;
}

const char *ProjectGetValue(const char *name, const char *file, int mode) {
  const char **values = nullptr;
  return ProjectGet(name, &values, file, mode) > 0 ? values[0] : nullptr;
}

const char *ProjectGetFirst(const char *name, int mode) { return ProjectGetValue(name, nullptr, mode); }

void ProjectSetValues(const char *name, int count, const char *const *values, const char *file, int mode) {
  ResourceCheckValues(name, mode, count, values);
  ProjectSet(lookup(name, file, 1, mode, kWrite), count, values);
}

void ProjectSetString(const char *name, const char *value, const char *file, int mode) {
  ProjectSetValues(name, 1, &value, file, mode);
}

void ProjectSet(ProjectResource *resource, int count, const char *const *values) {
  if (!resource) return;
  const std::vector<Text> given = textsOf(count, values);
  if (store && !store->modified) {
    bool same = int(given.size()) == resource->count;
    for (int i = 0; same && i < resource->count; i++) same = strCmp(given[size_t(i)].text, resource->values[i]) == 0;
    if (same) return;
    store->modified = 1;
  }
  if (ProjectDebugLevel() > 0) {
    for (const Text &v : given) printf("ProjectSet: '%s' = '%s'\n", resource->name, shownText(v.text));
    fflush(stdout);
  }
  valuesReplace(resource, given);  // copied before the old values go: the caller may hand them back in
}

void Qdb::Project::Add(const char *name, const char *value, const char *file, int mode) {
  ResourceCheck(name, mode, value);
  ProjectResource *r = lookup(name, file, 1, mode, kWrite);
  if (!r) return;
  valuesAppend(r, {{value, value ? uint32_t(strlen(value)) : 0}});
  store->modified = 1;
}

void ProjectDelete(const char *name, const char *file, int mode) {
  if (!store) return;
  if (name) {
    ResourceCheck(name, mode, nullptr);
    ProjectResource *r = lookup(name, file, 0, mode, kWrite);
    if (!r) return;
    tblDelete(r->table, r->name);
    store->modified = 1;
    return;
  }
  if (mode == 0) ProjectTrace("attempted delete of all resources for a file");
  if (!file || !tblFind(store->files, file)) return;
  tblDelete(store->files, file);
  store->modified = 1;
}

void ProjectStoreReadersSupply(const ProjectStoreReaders *supplied) { readers = supplied; }

void ProjectListenersAdd(ProjectListener read, ProjectListener write) {
  if (read) readListeners.push_back(read);
  if (write) writeListeners.push_back(write);
  if (read && store) read();
}

// --- reading and writing ---

int Qdb::Project::Read() {
  ProjectDebugLevel();  // read once, before the first store
  storeReplace(ProjectStoreNew());
  QdbStorage *storage = currentStorage();
  if (!storage) return readFailed(3);
  QdbBlock *first = qdb_pBlockFirst(storage, kBlockType);
  int status = QDB_OK;
  if (!first) {
    status = 4;
  } else {
    const uint8_t *bytes = nullptr;
    const uint32_t size = qdb_sBlockSize(first);
    if (size == 0 || qdb_sBlockRead(first, 0, size, &bytes) != QDB_OK) return readFailed(1);
    bool trailing = false;
    ProjectStore *decoded = ProjectBlockDecode(bytes, size, &trailing);
    if (!decoded) return readFailed(1);
    storeReplace(decoded);
    if (trailing) ProjectTrace("bad size checksum on read");
  }
  if (readers) readers->read();
  runListeners(readListeners);
  return status;
}

int Qdb::Project::Write() {
  writeStatus = QDB_OK;
  QdbStorage *storage = currentStorage();
  if (!store) {
    writeStatus = storage ? QDB_OK : QDB_DB_UNABLE_MODIFY;
    return 3;
  }
  if (readers) readers->writing();
  runListeners(writeListeners);
  if (!store->modified) return 2;
  if (!storage) {
    writeStatus = QDB_DB_UNABLE_MODIFY;
    return 3;
  }
  int status = qdb_sDbWriteBegin(storage);
  if (status) {
    writeStatus = status;
    return 5;
  }
  uint8_t *block = nullptr;
  uint32_t size = 0, payloadSize = 0;
  status = ProjectBlockEncode(store, &block, &size, &payloadSize) ? QDB_OK : QDB_DB_UNABLE_WRITE;
  if (!status) status = qdb_pBlockReplace(storage, block, size, kBlockType);
  memFree(block, "Qdb::Project::Write");
  const int ended = qdb_sDbWriteEnd(storage);
  if (!status) status = ended;
  writeStatus = status;
  if (status) return status == QDB_DB_CORRUPT ? 1 : 5;
  store->modified = 0;
  store->payloadSize = int(payloadSize);
  store->blockSize = int(size);
  return 0;
}

int ProjectWriteStatus() { return writeStatus; }

// --- the block codec ---

namespace {

struct Widths {
  int name, resources, resourceName, values, value;  // L, R, N, V, T
};

bool decodePayload(ProjectStore *s, ByteReader &r) {
  const uint32_t fileCount = r.number(4);
  Widths w{};
  int *fields[5] = {&w.name, &w.resources, &w.resourceName, &w.values, &w.value};
  for (int *field : fields) {
    *field = int(r.number(1));
    if (!r.ok || *field < 1 || *field > 4) return false;
  }
  if (!r.has(uint64_t(fileCount) * uint64_t(w.name + w.resources))) return false;
  std::vector<Text> values;
  std::string key;
  for (uint32_t i = 0; i < fileCount; i++) {
    const uint32_t nameField = r.number(w.name);
    const char *name = nameField ? r.text(nameField - 1) : nullptr;
    const uint32_t resourceCount = r.number(w.resources);
    if (!r.ok || !r.has(uint64_t(resourceCount) * uint64_t(w.resourceName + w.values))) return false;
    if (name) key.assign(name, nameField - 1);
    ProjectStoreFile *f = fileFind(s, name ? key.c_str() : nullptr);
    if (!f) f = fileMake(s, key.c_str(), uint32_t(key.size()));
    for (uint32_t j = 0; j < resourceCount; j++) {
      const uint32_t nameLength = r.number(w.resourceName);
      const char *resourceName = r.text(nameLength);
      const uint32_t valueCount = r.number(w.values);
      if (!r.ok || !r.has(uint64_t(valueCount) * uint64_t(w.value))) return false;
      // The values' block (pointers and texts) must stay within what one allocation takes.
      if ((uint64_t(valueCount) + 1) * sizeof(char *) + uint64_t(r.end - r.at) > UINT32_MAX) return false;
      values.clear();
      for (uint32_t k = 0; k < valueCount; k++) {
        const uint32_t lengthField = r.number(w.value);
        const char *value = lengthField ? r.text(lengthField - 1) : nullptr;
        if (!r.ok) return false;
        values.push_back({value, lengthField ? lengthField - 1 : 0});
      }
      key.assign(resourceName, nameLength);
      auto *resource = (ProjectResource *)tblFind(f->resources, key.c_str());
      if (!resource)
        valuesReplace(resourceMake(f, key.data(), nameLength), values);
      else
        valuesAppend(resource, values);  // a name that repeats adds to the values before
      s->valueCount += int(valueCount);
    }
  }
  return true;
}

// Walks the store once for the widths and the payload's exact length.
uint64_t payloadLength(ProjectStore *s, Widths &w) {
  int32_t longestName = 0, mostResources = 0, longestResourceName = 0, mostValues = 0, longestValue = 0;
  uint64_t texts = 0, files = 0, resources = 0, values = 0;
  for (TblNode *n = s->files->first; n; n = n->next) {
    auto *f = (ProjectStoreFile *)n->data;
    const uint64_t nameLength = f->name ? strlen(f->name) : 0;
    longestName = std::max<int32_t>(longestName, int32_t(std::min<uint64_t>(nameLength, INT32_MAX)));
    mostResources = std::max(mostResources, tblCount(f->resources));
    texts += nameLength;
    files++;
    for (TblNode *m = f->resources->first; m; m = m->next) {
      auto *r = (ProjectResource *)m->data;
      const uint64_t resourceNameLength = strlen(r->name);
      longestResourceName = std::max<int32_t>(longestResourceName, int32_t(std::min<uint64_t>(resourceNameLength, INT32_MAX)));
      mostValues = std::max(mostValues, r->count);
      texts += resourceNameLength;
      resources++;
      for (int i = 0; i < r->count; i++) {
        const uint64_t valueLength = r->values[i] ? strlen(r->values[i]) : 0;
        longestValue = std::max<int32_t>(longestValue, int32_t(std::min<uint64_t>(valueLength, INT32_MAX - 1)));
        texts += valueLength;
        values++;
      }
    }
  }
  w.name = qdb_sIntWidth(longestName + 1);
  w.resources = qdb_sIntWidth(mostResources);
  w.resourceName = qdb_sIntWidth(longestResourceName);
  w.values = qdb_sIntWidth(mostValues);
  w.value = qdb_sIntWidth(longestValue + 1);
  return 9 + texts + files * uint64_t(w.name + w.resources) + resources * uint64_t(w.resourceName + w.values) +
         values * uint64_t(w.value);
}

uint8_t *putText(uint8_t *at, const char *text, size_t length) {
  if (length) memcpy(at, text, length);
  return at + length;
}

uint8_t *encodePayload(ProjectStore *s, const Widths &w, uint8_t *at) {
  at = qdb_sIntEncode(at, uint32_t(tblCount(s->files)), 4);
  for (int width : {w.name, w.resources, w.resourceName, w.values, w.value}) *at++ = uint8_t(width);
  for (TblNode *n = s->files->first; n; n = n->next) {
    auto *f = (ProjectStoreFile *)n->data;
    const size_t nameLength = f->name ? strlen(f->name) : 0;
    at = qdb_sIntEncode(at, f->name ? uint32_t(nameLength + 1) : 0, w.name);
    at = putText(at, f->name, nameLength);
    at = qdb_sIntEncode(at, uint32_t(tblCount(f->resources)), w.resources);
    for (TblNode *m = f->resources->first; m; m = m->next) {
      auto *r = (ProjectResource *)m->data;
      const size_t resourceNameLength = strlen(r->name);
      at = qdb_sIntEncode(at, uint32_t(resourceNameLength), w.resourceName);
      at = putText(at, r->name, resourceNameLength);
      at = qdb_sIntEncode(at, uint32_t(r->count), w.values);
      for (int i = 0; i < r->count; i++) {
        const size_t valueLength = r->values[i] ? strlen(r->values[i]) : 0;
        at = qdb_sIntEncode(at, r->values[i] ? uint32_t(valueLength + 1) : 0, w.value);
        at = putText(at, r->values[i], valueLength);
      }
    }
  }
  return at;
}

}  // namespace

ProjectStore *ProjectBlockDecode(const uint8_t *block, uint32_t size, bool *trailing) {
  if (trailing) *trailing = false;
  if (!block || size < kHeaderSize) return nullptr;
  const uint32_t payloadSize = qdb_sIntDecode(block + 1, 4);
  const uint8_t *rest = block + kHeaderSize;
  const uint32_t restSize = size - kHeaderSize;
  std::vector<uint8_t> inflated;
  const uint8_t *payload = rest;
  if (block[0] == 1) {
    // No allocation beyond what the compressed bytes could yield.
    if (uint64_t(payloadSize) > uint64_t(restSize) * kInflateRatio) return nullptr;
    inflated.resize(payloadSize);
    uLongf length = payloadSize;
    if (uncompress(inflated.data(), &length, rest, restSize) != Z_OK || length != payloadSize) return nullptr;
    payload = inflated.data();
  } else if (payloadSize > restSize) {
    return nullptr;
  }
  ProjectStore *s = ProjectStoreNew();
  ByteReader r{payload, payload + payloadSize};
  if (!decodePayload(s, r)) {
    ProjectStoreFree(s);
    return nullptr;
  }
  s->payloadSize = int(std::min<uint32_t>(payloadSize, INT32_MAX));
  s->blockSize = int(std::min<uint32_t>(size, INT32_MAX));
  // Values read in count as a change, so the first write stores the block again.
  s->modified = s->valueCount > 0;
  if (trailing) *trailing = r.at != r.end;
  return s;
}

bool ProjectBlockEncode(ProjectStore *s, uint8_t **block, uint32_t *size, uint32_t *payloadSize) {
  *block = nullptr;
  *size = 0;
  if (payloadSize) *payloadSize = 0;
  Widths w{};
  const uint64_t length = payloadLength(s, w);
  const uint64_t room = std::max<uint64_t>(uint64_t(double(length) * 1.001) + 17, compressBound(uLong(length)));
  if (length > UINT32_MAX || kHeaderSize + room > UINT32_MAX) return false;
  auto *payload = (uint8_t *)memAlloc(uint32_t(length), "Qdb::Project::Write");
  if (encodePayload(s, w, payload) != payload + length) ProjectTrace("bad size checksum on write");
  auto *out = (uint8_t *)memAlloc(uint32_t(kHeaderSize + room), "Qdb::Project::Write");
  uLongf packed = uLongf(room);
  if (compress(out + kHeaderSize, &packed, payload, uLong(length)) == Z_OK) {
    out[0] = 1;
  } else {
    out[0] = 0;
    memcpy(out + kHeaderSize, payload, length);
    packed = uLongf(length);
  }
  qdb_sIntEncode(out + 1, uint32_t(length), 4);
  memFree(payload, "Qdb::Project::Write");
  *block = out;
  *size = uint32_t(kHeaderSize + packed);
  if (payloadSize) *payloadSize = uint32_t(length);
  return true;
}
