// The kind registry: the kind records of all languages in dense blocks, the
// one-time build that checks each language's counts, the word index over long
// names, the kind filter grammar and its evaluation, the filter cache, shared
// kind lists and the per-language dispatchers. The tables themselves live in
// one file per language (qdb/kinds_*.cpp); this module only stores them.
//
// Filters are evaluated on bit sets over registry positions: every slot of
// every block has a position, blocks in creation order and ids ascending
// within a block, so a set read in bit order is already in the order that
// results must have. The registry is never freed: it is built once and lives
// to the end of the process, as do the cached lists.
#include "qdb/kinds/kind.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/debug.h"
#include "base/list.h"
#include "base/mem.h"
#include "qdb/kinds/kind_registry.h"

namespace {

constexpr int32_t kLastKindId = 524355;  // the end of the highest block (Pascal references)

using Bits = std::vector<uint64_t>;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Words of long names compare without regard to case.
struct NoCaseHash {
  size_t operator()(std::string_view s) const {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};
struct NoCaseEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
      if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
  }
};

const QdbKindBuilder kLanguageBuilders[] = {
    {adaKindInit, 98, 126}, {cKindInit, 177, 90},  {ftnKindInit, 26, 44},
    {javaKindInit, 100, 44}, {jovKindInit, 62, 48}, {pasKindInit, 265, 66},
};

// A cached filter: its list and the same kinds as a set, so that a check costs
// a bit test whatever the length of the list.
struct CacheEntry {
  QdbKindList *list;
  Bits set;
};

struct Registry {
  bool built = false;
  bool building = false;
  const QdbKindBuilder *builders = kLanguageBuilders;
  int builderCount = static_cast<int>(std::size(kLanguageBuilders));
  void (*finish)() = cKindPredicatesInit;

  std::vector<QdbKindBlock *> blocks;  // creation order
  bool blocksDisjoint = true;          // no id lies in two blocks: a block that covers an id is the one
  std::atomic<size_t> lastBlocks[2] = {0, 0};  // the two blocks lookups by id found last (hints, any thread)
  std::vector<uint32_t> bases;         // registry position of each block's first slot
  std::vector<QdbKind *> slots;        // every slot by registry position
  int32_t entityCount = 0, referenceCount = 0;

  // Keys are copies of the first spelling met; the sets hold registry positions.
  std::unordered_map<std::string_view, Bits, NoCaseHash, NoCaseEqual> words;
  // Filled slots that a lookup by id finds (the first block covering an id wins),
  // and those of them that a filter of negated words alone starts from.
  Bits visible, all;
  bool setsStale = true;
  uint64_t generation = 0;  // counts every change of the kinds

  // Keys are copies of whole filter texts, exact case; a null list stands for a
  // text that matched nothing and is parsed again.
  std::unordered_map<std::string_view, CacheEntry> cache;
  int32_t parseMisses = 0, parsesDuringBuild = 0;
};

Registry &R = *new Registry;  // never destroyed: cached lists stay reachable to the end

size_t setWords() { return (R.slots.size() + 63) / 64; }

void setBit(Bits &b, uint32_t pos) {
  if (b.size() <= pos / 64) b.resize(pos / 64 + 1, 0);
  b[pos / 64] |= uint64_t{1} << (pos % 64);
}

void refreshSets() {
  if (!R.setsStale) return;
  R.visible.assign(setWords(), 0);
  R.all.assign(setWords(), 0);
  for (uint32_t pos = 0; pos < R.slots.size(); pos++) {
    const QdbKind *k = R.slots[pos];
    if (k->id == 0 || qdb_kFind(k->id) != k) continue;
    setBit(R.visible, pos);
    if (k->id > 0 && k->id <= kLastKindId) setBit(R.all, pos);
  }
  R.setsStale = false;
}

// Registry position of the record a lookup by id finds, or -1.
int64_t positionOfId(int32_t id) {
  for (size_t b = 0; b < R.blocks.size(); b++) {
    const QdbKindBlock *block = R.blocks[b];
    if (id >= block->first && id <= block->last) return R.bases[b] + (int64_t{id} - block->first);
  }
  return -1;
}

bool hasBit(const Bits &b, int64_t pos) {
  return pos >= 0 && static_cast<size_t>(pos / 64) < b.size() && (b[pos / 64] >> (pos % 64) & 1);
}

// Registry position of a record, or -1 for a record outside every block.
int64_t positionOf(const QdbKind *kind) {
  for (size_t b = 0; b < R.blocks.size(); b++) {
    const QdbKindBlock *block = R.blocks[b];
    if (kind >= block->kinds && kind <= block->kinds + (block->last - block->first))
      return R.bases[b] + (kind - block->kinds);
  }
  return -1;
}

// The slot to fill for an id: the given block's when it covers the id, else the registry's.
QdbKind *slotFor(QdbKindBlock *block, int32_t id) {
  if (block && id >= block->first && id <= block->last) return &block->kinds[id - block->first];
  return qdb_kFind(id);
}

const Bits *wordSet(std::string_view word) {
  auto it = R.words.find(word);
  return it == R.words.end() ? nullptr : &it->second;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls emit(start, length) for each word of the alternative at p and leaves p
// on the comma that ends it or on the end of the text. An alternative that is
// empty before a comma has no words; one that is blank or empty at the end has
// one word without text (start null); one that is blank before a comma has one
// empty word, which names no kind.
template <typename Emit>
void splitAlternative(const char *&p, Emit emit) {
  if (*p == ',') return;
  while (isBlank(*p)) p++;
  if (*p == '\0') return emit(nullptr, 0);
  if (*p == ',') return emit(p, 0);
  for (;;) {
    const char *start = p;
    while (*p && !isBlank(*p) && *p != ',') p++;
    emit(start, static_cast<size_t>(p - start));
    while (isBlank(*p)) p++;
    if (*p == '\0' || *p == ',') return;
  }
}

void parseCBlsDestroy(void *words) { lsDestroy(static_cast<LsList *>(words)); }

QdbKindList *newKindList(int32_t count, const char *name) {
  auto *list = static_cast<QdbKindList *>(memAlloc(sizeof(QdbKindList), name));
  *list = {1, count, static_cast<int32_t *>(memAlloc(static_cast<uint32_t>(count) * sizeof(int32_t), name)), nullptr};
  return list;
}

QdbKindList *listFromSet(const Bits &set) {
  int32_t count = 0;
  for (uint64_t w : set) count += __builtin_popcountll(w);
  if (count == 0) return nullptr;
  QdbKindList *list = newKindList(count, "qdb_kParseList");
  int32_t n = 0;
  for (size_t i = 0; i < set.size(); i++)
    for (uint64_t w = set[i]; w; w &= w - 1) list->ids[n++] = R.slots[i * 64 + __builtin_ctzll(w)]->id;
  return list;
}

// The kinds the alternatives select, as a set of registry positions.
void evaluate(const LsList *alternatives, Bits &result) {
  refreshSets();
  const size_t n = setWords();
  result.assign(n, 0);
  Bits current(n, 0);
  for (const LsElement *a = alternatives ? alternatives->first : nullptr; a; a = a->next) {
    const auto *words = static_cast<const LsList *>(a->datum);
    bool present = false, failed = false;
    for (const LsElement *w = words->first; w && !failed; w = w->next) {
      const auto *word = static_cast<const char *>(w->datum);
      if (!word || word[0] == '~') continue;
      const Bits *kinds = wordSet(word);
      if (!kinds) {
        failed = true;
        present = false;
      } else {
        for (size_t i = 0; i < n; i++) {
          const uint64_t bits = i < kinds->size() ? (*kinds)[i] : 0;
          current[i] = present ? current[i] & bits : bits;
        }
        present = true;
      }
    }
    if (!failed && !present && words->count > 0) {
      current = R.all;
      present = true;
    }
    if (!present) continue;
    for (const LsElement *w = words->first; w; w = w->next) {
      const auto *word = static_cast<const char *>(w->datum);
      if (!word || word[0] != '~') continue;
      if (const Bits *kinds = wordSet(word + 1))
        for (size_t i = 0; i < n && i < kinds->size(); i++) current[i] &= ~(*kinds)[i];
    }
    for (size_t i = 0; i < n; i++) result[i] |= current[i] & R.visible[i];
  }
}

// --- the filter cache ---

// Stores a copy of the text with the list; false (and nothing changed) when the text is a key already.
bool cacheAdd(const char *text, QdbKindList *list, Bits &&set) {
  char *copy = memString(text, "cacheAdd");
  auto added = R.cache.emplace(std::string_view(copy), CacheEntry{list, std::move(set)});
  if (added.second) {
    if (list) list->cacheSet = &added.first->second.set;  // membership then costs one bit
    return true;
  }
  memFree(copy, "cacheAdd");
  return false;
}

struct Found {
  QdbKindList *list;  // no new reference
  const Bits *set;    // null when the list is not the cache's
  bool callerOwns;    // the cache did not take the list: the caller drops it
};

// Callers mostly pass the same literal texts over and over: the last text met at each of a few places is
// remembered by its address, and taken when its bytes are still the cached key's (a reused buffer fails the
// comparison and goes through the cache).
struct Recent {
  const char *text = nullptr;
  const char *key = nullptr;  // the cache's copy
  QdbKindList *list = nullptr;
  const Bits *set = nullptr;
};
Recent recentTexts[64];

Recent &recentSlot(const char *text) { return recentTexts[(reinterpret_cast<uintptr_t>(text) >> 3) % 64]; }

// The filter's list, parsed on a miss.
Found cachedList(const char *text) {
  Recent &recent = recentSlot(text);
  if (recent.text == text && std::strcmp(recent.key, text) == 0) return {recent.list, recent.set, false};
  auto it = R.cache.find(text);
  if (it != R.cache.end() && it->second.list) {
    recent = {text, it->first.data(), it->second.list, &it->second.set};
    return {it->second.list, &it->second.set, false};
  }
  R.parseMisses++;
  if (R.building) R.parsesDuringBuild++;
  LsList *alternatives = qdb_kParseOr(text);
  Bits set;
  evaluate(alternatives, set);
  lsDestroy(alternatives);
  QdbKindList *list = listFromSet(set);
  if (!cacheAdd(text, list, list ? std::move(set) : Bits{})) return {list, nullptr, list != nullptr};
  return {list, &R.cache.find(text)->second.set, false};
}

int listHas(int32_t kind, const QdbKindList *list) {
  for (int32_t i = 0; i < list->count; i++)
    if (list->ids[i] == kind) return 1;
  return 0;
}

// A filter of a dispatcher, parsed on first use and kept for the process.
struct OnceFilter {
  const char *text;  // null: the language has no such kinds
  QdbKindList *list = nullptr;
  bool parsed = false;
};

int onceCheck(OnceFilter &filter, int32_t kind) {
  if (!filter.text) return 0;
  if (!filter.parsed) {
    filter.list = qdbKindParse(filter.text);
    filter.parsed = true;
  }
  return filter.list && listHas(kind, filter.list);
}

// Position of a kind's language in the dispatcher tables (the language table's order), or -1.
int languageIndex(int32_t kind) { return qdbLanguageIndex(qdbKindLanguage(kind)); }

const int kAda = qdbLanguageIndex(QDB_LANG_ADA), kC = qdbLanguageIndex(QDB_LANG_C);

// C answers through its own predicates (its row stays empty).
OnceFilter hasParameters[QDB_LANGUAGE_COUNT] = {
    {"ada function,ada procedure"},
    {nullptr},
    {"fortran function,fortran subroutine,fortran entry"},
    {"java method"},
    {"jovial subroutine"},
    {"pascal function,pascal procedure,pascal program,pascal module"},
};

OnceFilter lexemeRefs[QDB_LANGUAGE_COUNT] = {
    {"ada associationby,ada callby,ada child libunit,ada declarein,ada derivefrom,ada dotby,ada endby,"
     "ada handleby,ada instance ~declare ~copy,ada raiseby,ada refby,ada renameby,ada separate,ada setby,"
     "ada subtype,ada typedby ~implicit,ada useby,ada usepackageby,ada usetypeby,ada withby"},
    {nullptr},
    {"fortran callby,fortran containin,fortran declarein,fortran definein,fortran endby,"
     "fortran equivalenceby,fortran includeby,fortran interfaceref,fortran moduleuseby,fortran refby,"
     "fortran setby,fortran typedby,fortran useby,fortran usemoduleentityby,fortran userenameentityby"},
    {"java callby,java containin,java createby,java definein,java dotrefby,java extendby,java implementby,"
     "java importby,java setby,java throwby,java typedby,java useby"},
    {"jovial callby,jovial castby,jovial compoolaccessby,jovial itemaccessby,jovial declarein,"
     "jovial definein,jovial likeby,jovial overlayby ~implicit,jovial pointby,jovial setby,jovial typedby,"
     "jovial useby"},
    {"pascal callby,pascal castby,pascal declarein,pascal definein,pascal dotrefby,pascal hasenvironmentby,"
     "pascal inheritby,pascal inheritenvby,pascal setby,pascal typedby,pascal useby"},
};

constexpr int32_t kAdaDeclareinSpec = 8231, kAdaDeclareinPrivate = 8230, kAdaDeclareinBody = 8224;

const QdbKind *record(int32_t id) { return qdb_kFind(id); }

}  // namespace

// --- building ---

void qdb_kInitSetBuilders(const QdbKindBuilder *builders, int count, void (*finish)()) {
  if (R.built) return;
  R.builders = builders;
  R.builderCount = count;
  R.finish = finish;
}

void qdb_kInit() {
  if (R.built) return;
  R.built = true;
  R.building = true;
  for (int i = 0; i < R.builderCount; i++) {
    const QdbKindBuilder &language = R.builders[i];
    const int64_t before = int64_t{R.entityCount} + R.referenceCount;
    language.build();
    // A language that fills another number of kinds has inconsistent tables.
    if (int64_t{R.entityCount} + R.referenceCount != before + language.entityCount + language.referenceCount)
      debugFatal("Kind registry: language %d filled %lld kinds instead of %d\n", i,
                 static_cast<long long>(int64_t{R.entityCount} + R.referenceCount - before),
                 language.entityCount + language.referenceCount);
  }
  R.building = false;
  if (R.finish) R.finish();
}

QdbKindBlock *qdb_kInitBlock(int blockType, int32_t first, int32_t last) {
  if (last < first) return nullptr;
  const auto size = static_cast<uint32_t>(int64_t{last} - first + 1);
  auto *block = static_cast<QdbKindBlock *>(memAlloc(sizeof(QdbKindBlock), "qdb_kInitBlock"));
  *block = {blockType, first, last,
            static_cast<QdbKind *>(memAllocZero(size * static_cast<uint32_t>(sizeof(QdbKind)), "qdb_kInitBlock"))};
  for (const QdbKindBlock *other : R.blocks)
    if (first <= other->last && other->first <= last) R.blocksDisjoint = false;
  R.blocks.push_back(block);
  R.bases.push_back(static_cast<uint32_t>(R.slots.size()));
  for (uint32_t i = 0; i < size; i++) R.slots.push_back(&block->kinds[i]);
  R.setsStale = true;
  R.generation++;
  return block;
}

void qdb_kInitEntity(QdbKindBlock *block, int32_t id, int32_t category, const char *longName,
                     const char *shortName, uint32_t flags, QdbMetricClass *metricClass) {
  QdbKind *kind = slotFor(block, id);
  if (!kind) return;
  *kind = {id, QDB_KIND_ENTITY, longName, shortName, 0, 0, category, flags, metricClass};
  R.entityCount++;
  R.setsStale = true;
  R.generation++;
  qdb_kInitName(kind);
}

void qdb_kInitReference(QdbKindBlock *block, int32_t id, const char *longName, const char *shortName,
                        uint32_t relationFlags, int32_t inverseId, const char *inverseLongName,
                        const char *inverseShortName, uint32_t inverseRelationFlags) {
  QdbKind *kind = slotFor(block, id);
  if (!kind) return;
  *kind = {id, QDB_KIND_REFERENCE, longName, shortName, inverseId, relationFlags, 0, 0, nullptr};
  R.referenceCount++;
  R.setsStale = true;
  R.generation++;
  qdb_kInitName(kind);
  QdbKind *inverse = slotFor(block, inverseId);
  if (!inverse) return;
  *inverse = {inverseId, QDB_KIND_REFERENCE, inverseLongName, inverseShortName, id, inverseRelationFlags, 0, 0,
              nullptr};
  R.referenceCount++;
  qdb_kInitName(inverse);
}

void qdb_kInitTables(int32_t entityFirst, int32_t entityLast, const QdbEntityKindRow *entities, int entityCount,
                     int32_t referenceFirst, int32_t referenceLast, const QdbReferenceKindRow *references,
                     int referenceCount) {
  QdbKindBlock *block = qdb_kInitBlock(QDB_BLOCK_ENTITY, entityFirst, entityLast);
  for (int i = 0; i < entityCount; i++) {
    const QdbEntityKindRow &row = entities[i];
    qdb_kInitEntity(block, row.id, row.category, row.longName, row.shortName, row.flags,
                    row.metricClass ? row.metricClass() : nullptr);
  }
  block = qdb_kInitBlock(QDB_BLOCK_REFERENCE, referenceFirst, referenceLast);
  for (int i = 0; i < referenceCount; i++) {
    const QdbReferenceKindRow &row = references[i];
    qdb_kInitReference(block, row.id, row.longName, row.shortName, row.relationFlags, row.inverseId,
                       row.inverseLongName, row.inverseShortName, row.inverseRelationFlags);
  }
}

void qdb_kInitName(QdbKind *kind) {
  if (!kind || !kind->longName) return;
  const int64_t pos = positionOf(kind);
  if (pos < 0) return;
  const char *p = kind->longName;
  splitAlternative(p, [&](const char *start, size_t length) {
    if (!start || length == 0) return;
    std::string_view word(start, length);
    auto it = R.words.find(word);
    if (it == R.words.end())
      it = R.words.emplace(std::string_view(memStringN(start, static_cast<uint32_t>(length), "qdb_kInitName"), length),
                           Bits{})
               .first;
    setBit(it->second, static_cast<uint32_t>(pos));
  });
}

// --- records ---

namespace {

// The records found last by id, shared by the threads: a record found for an id stays the one for it (blocks
// are never freed, and a block added later does not come before the first block that covers an id). Only an
// initialised record is kept, so that its own id tells a hit.
constexpr uint32_t kFoundMask = 511;  // C's entity kinds (from 256) and reference kinds (from 512) take different entries
std::atomic<QdbKind *> foundKinds[kFoundMask + 1];

QdbKind *findInBlocks(int32_t id) {
  // A writer asks for the kinds of one language's two blocks over and over: the blocks found last come first.
  if (R.blocksDisjoint) {
    for (const std::atomic<size_t> &last : R.lastBlocks) {
      const size_t hint = last.load(std::memory_order_relaxed);
      if (hint >= R.blocks.size()) continue;
      QdbKindBlock *block = R.blocks[hint];
      if (id >= block->first && id <= block->last) return &block->kinds[id - block->first];
    }
  }
  for (size_t b = 0; b < R.blocks.size(); b++) {
    QdbKindBlock *block = R.blocks[b];
    if (id >= block->first && id <= block->last) {
      R.lastBlocks[1].store(R.lastBlocks[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
      R.lastBlocks[0].store(b, std::memory_order_relaxed);
      return &block->kinds[id - block->first];
    }
  }
  return nullptr;
}

// The search behind a miss, kept out of line so that a hit saves no registers.
[[gnu::noinline]] QdbKind *findAndKeep(int32_t id) {
  QdbKind *kind = findInBlocks(id);
  if (kind && kind->id == id) foundKinds[uint32_t(id) & kFoundMask].store(kind, std::memory_order_release);
  return kind;
}

}  // namespace

QdbKind *qdb_kFind(int32_t id) {
  QdbKind *kind = foundKinds[uint32_t(id) & kFoundMask].load(std::memory_order_acquire);
  if (kind && kind->id == id) return kind;
  return findAndKeep(id);
}

QdbKind *qdb_kLookup(int32_t id) { return qdb_kFind(id); }

const char *qdb_kNameLong(int32_t id) {
  const QdbKind *k = record(id);
  return k ? k->longName : nullptr;
}

const char *qdb_kName(int32_t id) {
  const QdbKind *k = record(id);
  return k ? k->shortName : nullptr;
}

int32_t qdb_kInverse(int32_t id) {
  const QdbKind *k = record(id);
  return k ? k->inverse : 0;
}

uint32_t qdb_kRefFlags(int32_t id) {
  const QdbKind *k = record(id);
  return k ? k->relationFlags : 0;
}

int32_t qdb_kCategory(int32_t id) { return qdb_kRecordCategory(record(id)); }

uint64_t qdb_kGeneration() { return R.generation; }

void qdb_kMetricClass(int32_t id, QdbMetricClass **metricClass) {
  const QdbKind *k = record(id);
  *metricClass = k ? k->metricClass : nullptr;
}

int qdb_kIsEntity(int32_t id) {
  const QdbKind *k = record(id);
  return k && k->type == QDB_KIND_ENTITY;
}

int qdb_kIsReference(int32_t id) {
  const QdbKind *k = record(id);
  return k && k->type == QDB_KIND_REFERENCE;
}

uint32_t qdb_kRecordIsGlobal(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_GLOBAL : 0; }
uint32_t qdb_kRecordIsExternal(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_EXTERNAL : 0; }
uint32_t qdb_kRecordIsFile(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_FILE : 0; }
uint32_t qdb_kRecordIsMember(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_MEMBER : 0; }
uint32_t qdb_kRecordIsUnknown(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_UNKNOWN : 0; }
uint32_t qdb_kRecordIsUnresolved(const QdbKind *kind) { return kind ? kind->flags & QDB_KIND_UNRESOLVED : 0; }
int32_t qdb_kRecordCategory(const QdbKind *kind) { return kind ? kind->category : 0; }

uint32_t qdb_kIsGlobal(int32_t id) { return qdb_kRecordIsGlobal(record(id)); }
uint32_t qdb_kIsExternal(int32_t id) { return qdb_kRecordIsExternal(record(id)); }
uint32_t qdb_kIsFile(int32_t id) { return qdb_kRecordIsFile(record(id)); }
uint32_t qdb_kIsMember(int32_t id) { return qdb_kRecordIsMember(record(id)); }
uint32_t qdb_kIsUnknown(int32_t id) { return qdb_kRecordIsUnknown(record(id)); }
uint32_t qdb_kIsUnresolved(int32_t id) { return qdb_kRecordIsUnresolved(record(id)); }

uint32_t qdb_kIsOverloadable(int32_t id) {
  const QdbKind *k = record(id);
  return k ? k->flags & QDB_KIND_OVERLOADABLE : 0;
}

int32_t qdb_kEntityCount() { return R.entityCount; }
int32_t qdb_kReferenceCount() { return R.referenceCount; }

namespace {

int listOfType(int type, int32_t capacity, const char *name, int32_t **ids) {
  *ids = capacity > 0 ? static_cast<int32_t *>(memAlloc(static_cast<uint32_t>(capacity) * sizeof(int32_t), name))
                      : nullptr;
  int32_t n = 0;
  for (const QdbKindBlock *block : R.blocks)
    for (int32_t i = 0; i <= block->last - block->first && n < capacity; i++)
      if (block->kinds[i].id != 0 && block->kinds[i].type == type) (*ids)[n++] = block->kinds[i].id;
  return n;
}

}  // namespace

int qdb_kListEntity(int32_t **ids) { return listOfType(QDB_KIND_ENTITY, R.entityCount, "qdb_kListEntity", ids); }

int qdb_kListReference(int32_t **ids) {
  return listOfType(QDB_KIND_REFERENCE, R.referenceCount, "qdb_kListReference", ids);
}

// --- filters ---

LsList *qdb_kParseAnd(const char **text) {
  LsList *words = lsCBNew(lsCBFree);
  splitAlternative(*text, [&](const char *start, size_t length) {
    lsAdd(words, LS_LAST, start ? memStringN(start, static_cast<uint32_t>(length), "qdb_kParseAnd") : nullptr);
  });
  return words;
}

LsList *qdb_kParseOr(const char *filter) {
  LsList *alternatives = lsCBNew(parseCBlsDestroy);
  if (!filter) return alternatives;
  const char *p = filter;
  for (;;) {
    lsAdd(alternatives, LS_LAST, qdb_kParseAnd(&p));
    if (*p != ',') return alternatives;
    p++;
  }
}

QdbKindList *qdb_kParseList(LsList *alternatives) {
  Bits result;
  evaluate(alternatives, result);
  return listFromSet(result);
}

QdbKindList *qdb_kParse(const char *filter) {
  qdb_kInit();
  const Found found = cachedList(filter);
  return found.callerOwns ? found.list : qdbKindListCopy(found.list);
}

int32_t qdb_kParseMisses() { return R.parseMisses; }
int32_t qdb_kParsesDuringBuild() { return R.parsesDuringBuild; }

QdbKindList *qdbKindParse(const char *filter) { return filter ? qdb_kParse(filter) : nullptr; }

int qdbKindCheck(int32_t kind, const char *filter) {
  if (!filter) return 0;
  qdb_kInit();
  const Found found = cachedList(filter);
  if (!found.list) return 0;
  const int result = found.set ? hasBit(*found.set, positionOfId(kind)) : listHas(kind, found.list);
  if (found.callerOwns) qdbKindListFree(found.list);
  return result;
}

// --- kind lists ---

QdbKindMembership::QdbKindMembership(const QdbKindList *list) : list_(list) {
  if (!list) return;
  if (list->cacheSet) {
    set_ = static_cast<const Bits *>(list->cacheSet);
  } else if (list->count > kScanned) {
    sorted_.assign(list->ids, list->ids + list->count);
    std::sort(sorted_.begin(), sorted_.end());
  }
}

bool QdbKindMembership::has(int32_t kind) const {
  if (!list_) return true;
  if (set_) return hasBit(*set_, positionOfId(kind));
  if (!sorted_.empty()) return std::binary_search(sorted_.begin(), sorted_.end(), kind);
  return listHas(kind, list_) != 0;
}

int qdbKindListMember(int32_t kind, const QdbKindList *list) {
  if (!list) return 1;
  // A few ids are scanned; a longer list of the cache is tested on its bit set.
  if (list->cacheSet && list->count > 4) return hasBit(*static_cast<const Bits *>(list->cacheSet), positionOfId(kind));
  return listHas(kind, list);
}

int qdbKindListCheck(int32_t kind, const QdbKindList *list) { return qdbKindListMember(kind, list); }

void qdbKindList(int32_t kind, QdbKindList **list) {
  if (!list) return;
  if (!*list) *list = newKindList(0, "qdbKindList");
  if ((*list)->references > 1) {
    QdbKindList *shared = *list;
    shared->references--;
    *list = newKindList(shared->count, "qdbKindList");
    if (shared->count > 0) std::memcpy((*list)->ids, shared->ids, sizeof(int32_t) * shared->count);
  }
  QdbKindList *l = *list;
  l->cacheSet = nullptr;  // its ids are no longer those of the cache's set
  l->ids = static_cast<int32_t *>(
      memRealloc(l->ids, static_cast<uint32_t>(l->count + 1) * sizeof(int32_t), "qdbKindList"));
  l->ids[l->count++] = kind;
}

QdbKindList *qdbKindListCopy(QdbKindList *list) {
  if (list) list->references++;
  return list;
}

void qdbKindListFree(QdbKindList *list) {
  if (!list || --list->references > 0) return;
  memFree(list->ids, "qdbKindListFree");
  memFree(list, "qdbKindListFree");
}

int qdbKindListOverlap(const QdbKindList *a, const QdbKindList *b) {
  if (!a || !b) return 1;
  for (int32_t i = 0; i < a->count; i++)
    if (listHas(a->ids[i], b)) return 1;
  return 0;
}

// --- public fields ---

const char *qdbKindNameLong(int32_t kind) { return qdb_kNameLong(kind); }
const char *qdbKindName(int32_t kind) { return qdb_kName(kind); }
int32_t qdbKindInverse(int32_t kind) { return qdb_kInverse(kind); }
int32_t qdbKindCategory(int32_t kind) { return qdb_kCategory(kind); }
int qdbKindIsFile(int32_t kind) { return static_cast<int>(qdb_kIsFile(kind)); }
int qdbKindIsUnknown(int32_t kind) { return static_cast<int>(qdb_kIsUnknown(kind)); }
int qdbKindIsUnresolved(int32_t kind) { return static_cast<int>(qdb_kIsUnresolved(kind)); }

int qdbKindLanguage(int32_t kind) {
  struct Range {
    int32_t entityFirst, entityLast, referenceFirst, referenceLast;
    int language;
  };
  // Block bounds, exclusive: the empty first and last slots belong to no language.
  static const Range ranges[] = {
      {256, 434, 512, 603, QDB_LANG_C},
      {4096, 4195, 8192, 8319, QDB_LANG_ADA},
      {1024, 1051, 2048, 2093, QDB_LANG_FORTRAN},
      {16384, 16485, 32768, 32813, QDB_LANG_JAVA},
      {65536, 65599, 131072, 131121, QDB_LANG_JOVIAL},
      {262144, 262410, 524288, 524355, QDB_LANG_PASCAL},
  };
  for (const Range &r : ranges)
    if ((kind > r.entityFirst && kind < r.entityLast) || (kind > r.referenceFirst && kind < r.referenceLast))
      return r.language;
  return 0;
}

// --- per-language dispatchers ---

namespace {
const QdbKindCQuestions *cQuestions = nullptr;
}  // namespace

void qdb_kCQuestionsSet(const QdbKindCQuestions *questions) { cQuestions = questions; }

int qdb_kHasParameters(int32_t entityKind) {
  const int language = languageIndex(entityKind);
  if (language == kC) return cQuestions ? cQuestions->hasParameters(entityKind) : 0;
  return language < 0 ? 0 : onceCheck(hasParameters[language], entityKind);
}

int qdb_kIsDeclarein(int32_t, int32_t referenceKind) {
  const int language = languageIndex(referenceKind);
  if (language == kAda) return referenceKind == kAdaDeclareinSpec || referenceKind == kAdaDeclareinPrivate;
  if (language == kC) return cQuestions ? cQuestions->isDeclarein(referenceKind) : 0;
  return 0;
}

int qdb_kIsDefinein(int32_t, int32_t referenceKind) {
  const int language = languageIndex(referenceKind);
  if (language == kAda) return referenceKind == kAdaDeclareinBody;
  if (language == kC) return cQuestions ? cQuestions->isDefinein(referenceKind) : 0;
  return 0;
}

int qdb_kIsLexemeRef(int32_t referenceKind, int inactive) {
  const int language = languageIndex(referenceKind);
  if (language == kC) return cQuestions ? cQuestions->isLexemeRef(referenceKind, inactive) : 0;
  return language < 0 ? 0 : onceCheck(lexemeRefs[language], referenceKind);
}
