// The kind registry as the database layer and the per-language kind tables
// see it: kind records in dense blocks per language, and the operations that
// fill them while the registry is built.
#pragma once
#include <cstdint>
#include <vector>

struct QdbMetricClass;

// Kind flags of entity kinds.
enum : uint32_t {
  QDB_KIND_GLOBAL = 0x01,
  QDB_KIND_EXTERNAL = 0x02,
  QDB_KIND_FILE = 0x04,
  QDB_KIND_MEMBER = 0x08,
  QDB_KIND_OVERLOADABLE = 0x10,
  QDB_KIND_UNKNOWN = 0x20,
  QDB_KIND_UNRESOLVED = 0x40,
};

// Record types and block types.
enum { QDB_KIND_NONE = 0, QDB_KIND_ENTITY = 1, QDB_KIND_REFERENCE = 2 };
enum { QDB_BLOCK_ENTITY = 0, QDB_BLOCK_REFERENCE = 1 };

struct QdbKind {
  int32_t id;              // 0 in an unfilled slot
  int32_t type;            // QDB_KIND_ENTITY, QDB_KIND_REFERENCE, or 0
  const char *longName;    // static text
  const char *shortName;   // static text
  int32_t inverse;         // reference kinds
  uint32_t relationFlags;  // reference kinds
  int32_t category;        // entity kinds
  uint32_t flags;          // entity kinds
  QdbMetricClass *metricClass;  // entity kinds, or null
};

struct QdbKindBlock {
  int type;  // QDB_BLOCK_ENTITY or QDB_BLOCK_REFERENCE
  int32_t first, last;
  QdbKind *kinds;  // last - first + 1 records; the first and last slot stay empty
};

// One row of a language's entity-kind table; metricClass is the accessor of
// the class its entities carry, or null.
struct QdbEntityKindRow {
  int32_t id;
  const char *longName;
  const char *shortName;
  int32_t category;
  uint32_t flags;
  QdbMetricClass *(*metricClass)();
};

// One row of a language's reference-kind table: a kind and its inverse.
struct QdbReferenceKindRow {
  int32_t id;
  const char *longName;
  const char *shortName;
  uint32_t relationFlags;
  int32_t inverseId;
  const char *inverseLongName;
  const char *inverseShortName;
  uint32_t inverseRelationFlags;
};

void qdb_kInit();  // builds the registry once
QdbKind *qdb_kFind(int32_t id);  // null when no block covers the id
QdbKind *qdb_kLookup(int32_t id);  // same as qdb_kFind
QdbKindBlock *qdb_kInitBlock(int blockType, int32_t first, int32_t last);
void qdb_kInitEntity(QdbKindBlock *block, int32_t id, int32_t category, const char *longName,
                     const char *shortName, uint32_t flags, QdbMetricClass *metricClass);
void qdb_kInitReference(QdbKindBlock *block, int32_t id, const char *longName, const char *shortName,
                        uint32_t relationFlags, int32_t inverseId, const char *inverseLongName,
                        const char *inverseShortName, uint32_t inverseRelationFlags);

// Fills a language's two blocks from its tables (entity block first).
void qdb_kInitTables(int32_t entityFirst, int32_t entityLast, const QdbEntityKindRow *entities, int entityCount,
                     int32_t referenceFirst, int32_t referenceLast, const QdbReferenceKindRow *references,
                     int referenceCount);

// The per-language builders, run by qdb_kInit in this order.
void adaKindInit();
void cKindInit();
void ftnKindInit();
void javaKindInit();
void jovKindInit();
void pasKindInit();
void cKindPredicatesInit();  // parses the C predicate filters once the tables are built

// The C kinds' answers to the per-language tests below: the C predicates hand them over once their
// filters are parsed (cKindPredicatesInit), so that the registry asks the module above it through them.
struct QdbKindCQuestions {
  int (*hasParameters)(int32_t entityKind);
  int (*isDeclarein)(int32_t referenceKind);
  int (*isDefinein)(int32_t referenceKind);
  int (*isLexemeRef)(int32_t referenceKind, int inactive);
};
void qdb_kCQuestionsSet(const QdbKindCQuestions *questions);  // kept, not copied; null: C answers 0

struct LsList;
struct QdbKindList;

void qdb_kInitName(QdbKind *kind);  // indexes the record under each word of its long name

// Fields of an id's record: null or 0 when no kind has the id.
const char *qdb_kNameLong(int32_t id);
const char *qdb_kName(int32_t id);
int32_t qdb_kInverse(int32_t id);
uint32_t qdb_kRefFlags(int32_t id);
int32_t qdb_kCategory(int32_t id);
void qdb_kMetricClass(int32_t id, QdbMetricClass **metricClass);
uint64_t qdb_kGeneration();  // changes whenever a kind is added or a block replaced
int qdb_kIsEntity(int32_t id);
int qdb_kIsReference(int32_t id);
// Kind flags: the masked bit, 0 when it is not set or no kind has the id.
uint32_t qdb_kIsGlobal(int32_t id);
uint32_t qdb_kIsExternal(int32_t id);
uint32_t qdb_kIsFile(int32_t id);
uint32_t qdb_kIsMember(int32_t id);
uint32_t qdb_kIsOverloadable(int32_t id);
uint32_t qdb_kIsUnknown(int32_t id);
uint32_t qdb_kIsUnresolved(int32_t id);
// The same tests on a record the caller holds; null gives 0.
uint32_t qdb_kRecordIsGlobal(const QdbKind *kind);
uint32_t qdb_kRecordIsExternal(const QdbKind *kind);
uint32_t qdb_kRecordIsFile(const QdbKind *kind);
uint32_t qdb_kRecordIsMember(const QdbKind *kind);
uint32_t qdb_kRecordIsUnknown(const QdbKind *kind);
uint32_t qdb_kRecordIsUnresolved(const QdbKind *kind);
int32_t qdb_kRecordCategory(const QdbKind *kind);

int32_t qdb_kEntityCount();     // entity kinds filled so far
int32_t qdb_kReferenceCount();  // reference kinds filled so far
// A new array of every entity (reference) kind id in registry order, freed with
// memFree; returns the number of ids.
int qdb_kListEntity(int32_t **ids);
int qdb_kListReference(int32_t **ids);

// Membership in a kind list, prepared once for many tests: a list the filter cache holds is tested on the
// cache's bit set, a long list of another origin on a sorted copy of its ids, a short one by a scan. A null
// list holds every kind. The list must outlive the object and stay unchanged.
class QdbKindMembership {
 public:
  explicit QdbKindMembership(const QdbKindList *list);
  bool has(int32_t kind) const;

 private:
  static constexpr int32_t kScanned = 16;
  const QdbKindList *list_;
  const std::vector<uint64_t> *set_ = nullptr;  // the filter cache's
  std::vector<int32_t> sorted_;
};

QdbKindList *qdb_kParse(const char *filter);  // a new reference to the cached list, parsed on a miss
// The alternatives of a filter, each a list of copied words; lsDestroy frees it all.
LsList *qdb_kParseOr(const char *filter);
// The words of one alternative; *text is left on the comma that ends it or on the end.
// A blank alternative at the end of the text holds one null word.
LsList *qdb_kParseAnd(const char **text);
QdbKindList *qdb_kParseList(LsList *alternatives);  // a new list, null when no kind matches

// Per-language tests, chosen by the language of the kind id (0 for other ids).
int qdb_kHasParameters(int32_t entityKind);
int qdb_kIsDeclarein(int32_t entityKind, int32_t referenceKind);  // looks at the reference kind only
int qdb_kIsDefinein(int32_t entityKind, int32_t referenceKind);   // looks at the reference kind only
int qdb_kIsLexemeRef(int32_t referenceKind, int inactive);

// A language's builder and the numbers of entity and reference kinds it must fill.
struct QdbKindBuilder {
  void (*build)();
  int32_t entityCount;
  int32_t referenceCount;
};
// Tests only, before the first build: the registry is built from these builders,
// then finish (may be null), in place of the six languages.
void qdb_kInitSetBuilders(const QdbKindBuilder *builders, int count, void (*finish)());
int32_t qdb_kParseMisses();       // filter texts evaluated so far (cache misses)
int32_t qdb_kParsesDuringBuild();  // filters parsed while the builders ran; should stay 0
