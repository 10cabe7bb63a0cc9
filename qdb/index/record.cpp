// File-record codec. One block payload per analysed source file: a fixed part
// (times and the stored name), a 52-byte record header, fixed-size entity and
// reference records whose field widths are chosen per record from the largest
// values, the extension, inactive and metric tables, the comment, link-name and
// macro-expansion sections, the string pool and a zero fill. The comment and
// macro sections are encoded and decoded by their own modules; this one only
// places them. Readers lay the record out from its header in 64-bit arithmetic
// and reject anything that does not fit the payload, so a crafted block gives
// DBCorrupt instead of a read outside memory.
#include "qdb/index/record.h"

#include <cstring>
#include <limits>

#include "base/mem.h"
#include "qdb/index/comment_table.h"
#include "qdb/index/display_case.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"

namespace {

// Largest offset or size the codec accepts. Layout sums are kept in 64 bits and compared with this
// before they are narrowed, because qdb_rReadRange and the allocator calls take 32-bit values.
constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

// Offsets of the record header's fields from its start.
enum : uint32_t {
  // The fields are packed without alignment: a language byte, five 4-byte counts, the freetext
  // byte, four 4-byte section sizes, six width bytes and two 4-byte kind bases. That is why
  // multi-byte fields go through the integer codec. writeHeader and readShape must agree on these
  // offsets.
  kHeadLanguage = 0,
  kHeadEntities = 1,
  kHeadReferences = 5,
  kHeadExtensions = 9,
  kHeadInactives = 13,
  kHeadMetrics = 17,
  kHeadFreetext = 21,
  kHeadComment = 22,
  kHeadLinkname = 26,
  kHeadMacro = 30,
  kHeadPool = 34,
  kHeadKindWidth = 38,
  kHeadExtensionWidth = 39,
  kHeadLineWidth = 40,
  kHeadColumnWidth = 41,
  kHeadRefCountWidth = 42,
  kHeadFlagsWidth = 43,
  kHeadEntityBase = 44,
  kHeadReferenceBase = 48,
};

// Everything the record header says, and the layout that follows from it.
struct Shape {
  uint64_t headerOffset = 0;  // H
  int32_t language = 0;
  // Counts and sizes take 4 bytes each in the record but are held in 64 bits here, so a product
  // such as entities * entitySize in layOut cannot wrap for any header content.
  uint64_t entities = 0, references = 0, extensions = 0, inactives = 0, metrics = 0;
  int freetext = 0;
  uint64_t commentSize = 0, linknameSize = 0, macroSize = 0, poolSize = 0;
  // These widths are stored in the header, unlike iw, sw, xw and mw, which layOut works out again
  // from the counts on both the writing and the reading side.
  int kw = 0, ew = 1, lw = 1, cw = 1, rw = 1, fw = 1;
  uint32_t entityBase = 0, referenceBase = 0;
  // Derived.
  int iw = 1, sw = 1, xw = 1, mw = 1;
  uint64_t entitySize = 0, referenceSize = 0, extensionSize = 0, inactiveSize = 0;
  uint64_t entityAt = 0, referenceAt = 0, extensionAt = 0, inactiveAt = 0, metricAt = 0;
  uint64_t commentAt = 0, linknameAt = 0, macroAt = 0, poolAt = 0, end = 0;
};

// Width of an unsigned value. Reference flags use bit 31 (Ada "withby needed"),
// which the signed width rule would squeeze into one byte.

void layOut(Shape &s) {
  // References and parents store an entity's index plus one, with zero for none, so the largest
  // value to hold is the entity count itself.
  s.iw = qdb_sUIntWidth(s.entities);
  // String fields are one-based offsets into the pool, with zero for no string.
  s.sw = qdb_sUIntWidth(s.poolSize + 1);
  // An entity without references at the end of the table stores the full reference count as its
  // first index, so the width comes from the count and not from the count minus one. The metric
  // width follows the same rule.
  s.xw = qdb_sUIntWidth(s.references);
  s.mw = qdb_sUIntWidth(s.metrics);
  // Four string offsets, or five with freetext, and then the fields in the order writeEntities
  // puts them. With sw = 2, xw = 2, no freetext and the other widths 1, a record takes 4*2 + 1 + 1
  // + 1 + 1 + 2 + 1 = 15 bytes.
  s.entitySize = uint64_t(s.freetext ? 5 : 4) * s.sw + s.kw + s.fw + s.iw + s.rw + s.xw + s.mw;
  s.referenceSize = uint64_t(s.kw) + s.iw + s.lw + s.cw;
  s.extensionSize = uint64_t(s.ew) + s.lw;
  s.inactiveSize = 2 * uint64_t(s.lw);
  // Each table starts where the one before it ends, so this order is the file format. Moving a
  // section here moves it for the writer and for the readers alike.
  s.entityAt = s.headerOffset + QDB_R_HEADER_SIZE;
  s.referenceAt = s.entityAt + s.entities * s.entitySize;
  s.extensionAt = s.referenceAt + s.references * s.referenceSize;
  s.inactiveAt = s.extensionAt + s.extensions * s.extensionSize;
  s.metricAt = s.inactiveAt + s.inactives * s.inactiveSize;
  s.commentAt = s.metricAt + s.metrics * 4;
  s.linknameAt = s.commentAt + s.commentSize;
  s.macroAt = s.linknameAt + s.linknameSize;
  s.poolAt = s.macroAt + s.macroSize;
  // The end of the string pool. The zero fill behind it is not part of the shape.
  s.end = s.poolAt + s.poolSize;
}

// The header values a read record keeps, back as a shape.
Shape shapeOf(const QdbFile *file) {
  Shape s;
  s.headerOffset = file->headerOffset;
  s.language = file->language;
  // The cast through uint32_t undoes the narrowing in keepShape. A count of 3000000000 is kept in
  // the int32_t field as -1294967296, and without the cast it would widen to a huge 64-bit number.
  s.entities = (uint32_t)file->entityCount;
  s.references = (uint32_t)file->referenceCount;
  s.extensions = (uint32_t)file->extensionCount;
  s.inactives = (uint32_t)file->inactiveCount;
  s.metrics = (uint32_t)file->metricCount;
  s.freetext = file->freetext;
  s.commentSize = file->commentSize;
  s.linknameSize = file->linknameSize;
  s.macroSize = file->macroSize;
  s.poolSize = file->poolSize;
  s.kw = file->kindWidth;
  s.ew = file->extensionWidth;
  s.lw = file->lineWidth;
  s.cw = file->columnWidth;
  s.rw = file->refCountWidth;
  s.fw = file->flagsWidth;
  s.entityBase = file->entityKindBase;
  s.referenceBase = file->referenceKindBase;
  layOut(s);
  return s;
}

// Keeps the header values so that shapeOf can rebuild the layout without reading the header again.
// qdb_rReadFile calls this last, after the tables have passed their checks. The header offset is
// missing here because readFixedPart has already set it.
void keepShape(QdbFile *file, const Shape &s) {
  file->language = s.language;
  file->entityCount = (int32_t)s.entities;
  file->referenceCount = (int32_t)s.references;
  file->extensionCount = (int32_t)s.extensions;
  file->inactiveCount = (int32_t)s.inactives;
  file->metricCount = (int32_t)s.metrics;
  file->freetext = s.freetext;
  file->commentSize = (uint32_t)s.commentSize;
  file->linknameSize = (uint32_t)s.linknameSize;
  file->macroSize = (uint32_t)s.macroSize;
  file->poolSize = (uint32_t)s.poolSize;
  file->kindWidth = s.kw;
  file->extensionWidth = s.ew;
  file->lineWidth = s.lw;
  file->columnWidth = s.cw;
  file->refCountWidth = s.rw;
  file->flagsWidth = s.fw;
  file->entityKindBase = s.entityBase;
  file->referenceKindBase = s.referenceBase;
}

// Chooses the width and the base bits for kind ids from the writer's language. The base is a
// single bit that the writer removes with XOR and the reader puts back with OR: for C, entity kind
// 261 is stored as 261 ^ 256 = 5 and read as 5 | 256 = 261. Rows are indexed by language - 1, so
// their order matters.
void kindLayout(int32_t language, int *width, uint32_t *entityBase, uint32_t *referenceBase) {
  struct Row {
    int width;
    uint32_t entity, reference;
  };
  static const Row rows[] = {
      {1, 4096, 8192},     {1, 4096, 8192},     // Ada 83, Ada 95
      {1, 256, 512},       {1, 256, 512},       // C, C++
      {1, 1024, 2048},     {1, 1024, 2048},     {1, 1024, 2048},  // Fortran 77, 90, 95
      {1, 16384, 32768},   {1, 65536, 131072},  // Java, Jovial
      {2, 262144, 524288},                      // Pascal
  };
  // A language outside 1 to 10 gets three-byte kinds and a zero base, which stores the ids
  // unchanged.
  Row row = language >= 1 && language <= 10 ? rows[language - 1] : Row{3, 0, 0};
  *width = row.width;
  *entityBase = row.entity;
  *referenceBase = row.reference;
}

// The number of metric columns follows from the kind alone and is not stored per entity. Writer
// and reader therefore have to see the same metric class for a kind, or the columns no longer line
// up.
int metricClassCount(int32_t kind) {
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(kind, &metricClass);
  return qdb_mClassCount(metricClass);
}

// Calls fn for each member of a ring given by its last member, first to last.
template <typename T, typename F>
void forRing(T *last, F fn) {
  if (!last) return;
  // The ring is circular, so the member after the last one is the first. A ring of one member
  // points to itself and gets exactly one call.
  T *item = last->next;
  for (;;) {
    // Fetched before the call, so the walk does not depend on what fn does to the item's link.
    T *next = item->next;
    fn(item);
    if (item == last) break;
    item = next;
  }
}

// --- encoding ---

bool hasComments(const QdbCommentTable *table) {
  // A table whose slots are all empty counts as having no comments. qdb_rWriteFile and
  // qdb_rEncodeComment share this test, so they agree on when the section is absent.
  if (!table || !table->slots) return false;
  for (int32_t i = 0; i < table->slotCount; i++)
    if (table->slots[i]) return true;
  return false;
}

// Adds up the section that linknameEncode writes: for each entity with a link name, its number in
// iw bytes, the name and a NUL. With iw = 1 the name "foo" takes 1 + 3 + 1 = 5 bytes. Both
// functions must be given the same iw, since the buffer is sized from this result.
uint64_t linknameSize(QdbWFile *file, int iw) {
  uint64_t size = 0;
  forRing(file->entities, [&](QdbWEntity *e) {
    if (e->linkName) size += iw + strlen(e->linkName) + 1;
  });
  return size;
}

void linknameEncode(QdbWFile *file, int iw, uint8_t *at) {
  int32_t index = 0;
  forRing(file->entities, [&](QdbWEntity *e) {
    if (e->linkName) {
      at = qdb_sIntEncode(at, (uint32_t)index + 1, iw);
      size_t length = strlen(e->linkName) + 1;
      memcpy(at, e->linkName, length);
      at += length;
    }
    // Entities without a link name advance the index too, so the stored number stays the entity's
    // position in the entity table.
    index++;
  });
}

int32_t countEntities(QdbWFile *file) {
  int32_t count = 0;
  forRing(file->entities, [&](QdbWEntity *) { count++; });
  return count;
}

// Counts and largest values of a writer file, taken from its rings so that the
// layout always matches what is written. False when the entities are not
// numbered 0, 1, ... in ring order or a parent or reference leaves the file.
bool measure(QdbWFile *file, Shape &s, int32_t *largestLine, int32_t *largestColumn, uint32_t *largestRefs,
             uint32_t *largestFlags) {
  bool ordered = true;
  int32_t largestTarget = 0;
  forRing(file->entities, [&](QdbWEntity *e) {
    // The id must equal the ring position because stored numbers are used as table positions. A
    // parent needs a smaller id than its child, since readEntityTable rejects a parent that does
    // not come earlier.
    if (e->id != (int32_t)s.entities || (e->parent && (e->parent->id < 0 || e->parent->id >= e->id)))
      ordered = false;
    s.entities++;
    uint32_t refs = 0;
    forRing(e->refs, [&](QdbWReference *r) {
      refs++;
      if (!r->other || r->other->id < 0)
        ordered = false;
      else if (r->other->id > largestTarget)
        largestTarget = r->other->id;
      if (r->line > *largestLine) *largestLine = r->line;
      if (r->column > *largestColumn) *largestColumn = r->column;
    });
    s.references += refs;
    if (refs > *largestRefs) *largestRefs = refs;
    if (e->refFlags > *largestFlags) *largestFlags = e->refFlags;
    s.metrics += metricClassCount(e->kind);
  });
  // Targets can be checked only after the walk, because a reference may point forward to an entity
  // not yet counted. The test on the reference count keeps a file with neither entities nor
  // references from failing on the initial target 0.
  if (s.references && (uint64_t)largestTarget >= s.entities) ordered = false;
  forRing(file->extensions, [&](QdbWRange *r) {
    s.extensions++;
    // Only the second value takes part, because it is written with the line width. The first one
    // is written in a single byte.
    if (r->second > *largestLine) *largestLine = r->second;
  });
  forRing(file->inactives, [&](QdbWRange *r) {
    s.inactives++;
    if (r->first > *largestLine) *largestLine = r->first;
    if (r->second > *largestLine) *largestLine = r->second;
  });
  return ordered;
}

// Must run after qdb_rWriteFile has checked the total size, which is what makes the narrowing
// casts here lossless.
void writeHeader(uint8_t *at, const Shape &s) {
  at[kHeadLanguage] = (uint8_t)s.language;
  qdb_sIntEncode(at + kHeadEntities, (uint32_t)s.entities, 4);
  qdb_sIntEncode(at + kHeadReferences, (uint32_t)s.references, 4);
  qdb_sIntEncode(at + kHeadExtensions, (uint32_t)s.extensions, 4);
  qdb_sIntEncode(at + kHeadInactives, (uint32_t)s.inactives, 4);
  qdb_sIntEncode(at + kHeadMetrics, (uint32_t)s.metrics, 4);
  at[kHeadFreetext] = (uint8_t)s.freetext;
  qdb_sIntEncode(at + kHeadComment, (uint32_t)s.commentSize, 4);
  qdb_sIntEncode(at + kHeadLinkname, (uint32_t)s.linknameSize, 4);
  qdb_sIntEncode(at + kHeadMacro, (uint32_t)s.macroSize, 4);
  qdb_sIntEncode(at + kHeadPool, (uint32_t)s.poolSize, 4);
  at[kHeadKindWidth] = (uint8_t)s.kw;
  at[kHeadExtensionWidth] = (uint8_t)s.ew;
  at[kHeadLineWidth] = (uint8_t)s.lw;
  at[kHeadColumnWidth] = (uint8_t)s.cw;
  at[kHeadRefCountWidth] = (uint8_t)s.rw;
  at[kHeadFlagsWidth] = (uint8_t)s.fw;
  qdb_sIntEncode(at + kHeadEntityBase, s.entityBase, 4);
  qdb_sIntEncode(at + kHeadReferenceBase, s.referenceBase, 4);
}

// Entity records with their references and metric values, in ring order.
void writeEntities(QdbWFile *file, const Shape &s, uint8_t *payload) {
  // Three cursors move through the payload together: one entity record per entity, while the
  // reference and metric cursors advance by as many items as the entity has. The pointers r->other
  // and the parent ids are used unchecked, because measure has already rejected files where they
  // do not hold.
  uint8_t *entityAt = payload + s.entityAt;
  uint8_t *referenceAt = payload + s.referenceAt;
  uint8_t *metricAt = payload + s.metricAt;
  // Running indexes that give each entity its slice of the shared tables. If the first two
  // entities have 3 and 2 references, the first three entities store 0, 3 and 5.
  uint32_t firstReference = 0, firstMetric = 0;
  forRing(file->entities, [&](QdbWEntity *e) {
    uint8_t *at = entityAt;
    at = qdb_sIntEncode(at, e->name, s.sw);
    at = qdb_sIntEncode(at, e->longName, s.sw);
    at = qdb_sIntEncode(at, e->externalName, s.sw);
    at = qdb_sIntEncode(at, e->typeText, s.sw);
    if (s.freetext) at = qdb_sIntEncode(at, e->freetext, s.sw);
    // XOR takes the base bit off so that the rest fits the kind width. entityFields puts it back
    // with OR.
    at = qdb_sIntEncode(at, (uint32_t)e->kind ^ s.entityBase, s.kw);
    at = qdb_sIntEncode(at, e->refFlags, s.fw);
    // Stored one-based, so that zero can mean no parent.
    at = qdb_sIntEncode(at, e->parent ? (uint32_t)e->parent->id + 1 : 0, s.iw);
    uint32_t refs = 0;
    forRing(e->refs, [&](QdbWReference *r) {
      uint8_t *p = qdb_sIntEncode(referenceAt, (uint32_t)r->kind ^ s.referenceBase, s.kw);
      p = qdb_sIntEncode(p, (uint32_t)r->other->id + 1, s.iw);
      p = qdb_sIntEncode(p, (uint32_t)r->line, s.lw);
      qdb_sIntEncode(p, (uint32_t)r->column, s.cw);
      referenceAt += s.referenceSize;
      refs++;
    });
    // The count is known only after the references are written, so it follows them in time
    // although its place is in the entity record. The cursor at has been waiting there meanwhile.
    at = qdb_sIntEncode(at, refs, s.rw);
    at = qdb_sIntEncode(at, firstReference, s.xw);
    qdb_sIntEncode(at, firstMetric, s.mw);
    firstReference += refs;
    // A kind with a metric class always has its columns; values never written stay 0.
    int values = metricClassCount(e->kind);
    for (int i = 0; i < values; i++) {
      metricAt = qdb_sIntEncode(metricAt, e->metrics ? (uint32_t)e->metrics[i] : 0, 4);
    }
    firstMetric += values;
    entityAt += s.entitySize;
  });
}

// Serves both pair tables. Extensions use one byte and the line width, inactive ranges the line
// width twice, and these widths must add up to the row sizes set in layOut.
void writeRanges(QdbWRange *last, uint8_t *at, int firstWidth, int secondWidth) {
  forRing(last, [&](QdbWRange *r) {
    at = qdb_sIntEncode(at, (uint32_t)r->first, firstWidth);
    at = qdb_sIntEncode(at, (uint32_t)r->second, secondWidth);
  });
}

// --- reading ---

uint64_t payloadSize(const QdbFile *file) { return file->block ? qdb_sBlockSize(file->block) : file->byteCount; }

int readAt(QdbFile *file, uint64_t offset, uint64_t length, const uint8_t **bytes) {
  *bytes = nullptr;
  // Written as a subtraction so the test itself cannot overflow. It has to come before the casts,
  // which would otherwise turn an offset past 4 GB into a small one that seems to fit.
  if (offset > kMax32 || length > kMax32 - offset) return QDB_DB_CORRUPT;
  return qdb_rReadRange(file, (uint32_t)offset, (uint32_t)length, bytes);
}

// A copy that lives as long as the record.
char *ownedCopy(QdbFile *file, const void *bytes, uint64_t size) {
  // The list node and the bytes share one allocation, with the bytes directly behind the node.
  // qdb_rFileRelease frees the nodes, so the returned pointer must not be freed by itself. The
  // 32-bit size holds for the pool and the link names because readShape bounds both.
  auto *link = (QdbFileString *)memAlloc((uint32_t)(sizeof(QdbFileString) + size), "qdb_rReadFile");
  link->next = file->ownedStrings;
  file->ownedStrings = link;
  char *copy = (char *)(link + 1);
  if (size) memcpy(copy, bytes, size);
  return copy;
}

// Fields are decoded into 32-bit values, so a width from the header must lie between 1 and 4.
bool validWidth(int width) { return width >= 1 && width <= 4; }

int readShape(QdbFile *file, Shape &s) {
  const uint8_t *h;
  s.headerOffset = file->headerOffset;
  int status = readAt(file, s.headerOffset, QDB_R_HEADER_SIZE, &h);
  if (status) return status;
  s.language = h[kHeadLanguage];
  s.entities = qdb_sIntDecode(h + kHeadEntities, 4);
  s.references = qdb_sIntDecode(h + kHeadReferences, 4);
  s.extensions = qdb_sIntDecode(h + kHeadExtensions, 4);
  s.inactives = qdb_sIntDecode(h + kHeadInactives, 4);
  s.metrics = qdb_sIntDecode(h + kHeadMetrics, 4);
  s.freetext = h[kHeadFreetext];
  s.commentSize = qdb_sIntDecode(h + kHeadComment, 4);
  s.linknameSize = qdb_sIntDecode(h + kHeadLinkname, 4);
  s.macroSize = qdb_sIntDecode(h + kHeadMacro, 4);
  s.poolSize = qdb_sIntDecode(h + kHeadPool, 4);
  // The kind width and the two bases come from the record and not from kindLayout, so a record
  // describes its own encoding.
  s.kw = h[kHeadKindWidth];
  s.ew = h[kHeadExtensionWidth];
  s.lw = h[kHeadLineWidth];
  s.cw = h[kHeadColumnWidth];
  s.rw = h[kHeadRefCountWidth];
  s.fw = h[kHeadFlagsWidth];
  s.entityBase = qdb_sIntDecode(h + kHeadEntityBase, 4);
  s.referenceBase = qdb_sIntDecode(h + kHeadReferenceBase, 4);
  // The stored widths are checked before layOut multiplies with them. The extension width has to
  // be exactly 1, and a record without entities is treated as corrupt.
  if (!validWidth(s.kw) || s.ew != 1 || !validWidth(s.lw) || !validWidth(s.cw) || !validWidth(s.rw) ||
      !validWidth(s.fw) || s.freetext > 1 || s.entities == 0)
    return QDB_DB_CORRUPT;
  layOut(s);
  // Sections follow one another without gaps, so this one comparison shows that every table and
  // section lies inside the payload. The indexes stored within the tables still need their own
  // checks.
  if (s.end > payloadSize(file)) return QDB_DB_CORRUPT;
  // The readers' arrays must be allocatable: every count is bounded by the payload,
  // but an array of records is larger than its encoded form.
  if (s.entities * sizeof(QdbFEntity) > kMax32 || s.poolSize > kMax32 - sizeof(QdbFileString) ||
      s.linknameSize > kMax32 - sizeof(QdbFileString))
    return QDB_DB_CORRUPT;
  return QDB_OK;
}

// The header values of a read record (read on first use).
int ensureRead(QdbFile *file) {
  if (!file) return QDB_DB_CORRUPT;
  // A non-null entity array is the mark of a record that has been read. It relies on qdb_rReadFile
  // releasing the array again when a later step fails.
  return file->fentities ? QDB_OK : qdb_rReadFile(file);
}

// Fields of one entity record after its strings.
struct EntityFields {
  uint32_t kind, flags, parent, refCount, firstReference, firstMetric;
};

// Decodes the fields behind the strings in the same order in which writeEntities encodes them.
// Nothing is validated here; callers check the parent, the kind and the ranges.
EntityFields entityFields(const uint8_t *at, const Shape &s) {
  EntityFields f;
  at += (s.freetext ? 5 : 4) * s.sw;
  f.kind = qdb_sIntDecode(at, s.kw) | s.entityBase;
  at += s.kw;
  f.flags = qdb_sIntDecode(at, s.fw);
  at += s.fw;
  f.parent = qdb_sIntDecode(at, s.iw);
  at += s.iw;
  f.refCount = qdb_sIntDecode(at, s.rw);
  at += s.rw;
  f.firstReference = qdb_sIntDecode(at, s.xw);
  at += s.xw;
  f.firstMetric = qdb_sIntDecode(at, s.mw);
  return f;
}

bool referenceRangeFits(const EntityFields &f, const Shape &s) {
  // Added in 64 bits, since a first index of 4294967295 with a count of 2 would wrap to 1 in 32
  // bits and pass. A range of length zero may start right at the end of the table.
  return uint64_t(f.firstReference) + f.refCount <= s.references;
}

bool metricRangeFits(const EntityFields &f, const Shape &s, int values) {
  // A kind without metric columns accepts any first index, because nothing is read through it.
  return values == 0 || uint64_t(f.firstMetric) + values <= s.metrics;
}

// Turns a pointer into its position in the record's entity array, or -1 when it does not point
// into the array currently loaded, for example because the record has been released.
int32_t indexOf(const QdbFEntity *fentity) {
  const QdbFile *file = fentity ? fentity->file : nullptr;
  if (!file || !file->fentities || fentity < file->fentities || fentity >= file->fentities + file->entityCount)
    return -1;
  return (int32_t)(fentity - file->fentities);
}

// The entity record of a file-entity, read again from the payload and checked.
int readEntityFields(QdbFEntity *fentity, Shape &s, EntityFields &f) {
  // Rebuilds the shape and locates the record by position. The reference range is checked here,
  // but the metric range is not, since it depends on the size of the metric class; qdb_rReadMetric
  // checks that itself.
  int32_t index = indexOf(fentity);
  if (index < 0) return QDB_DB_CORRUPT;
  s = shapeOf(fentity->file);
  const uint8_t *at;
  int status = readAt(fentity->file, s.entityAt + uint64_t(index) * s.entitySize, s.entitySize, &at);
  if (status) return status;
  f = entityFields(at, s);
  if (!referenceRangeFits(f, s)) return QDB_DB_CORRUPT;
  return QDB_OK;
}

// Whether an id is a reference kind; remembers the last answer, since a record
// repeats few kinds many times.
struct ReferenceKindCheck {
  // The starting pair means that kind 0 is answered with false without asking the kind registry.
  int32_t last = 0;
  bool valid = false;
  bool operator()(int32_t kind) {
    if (kind != last) {
      last = kind;
      valid = qdb_kIsReference(kind);
    }
    return valid;
  }
};

// One stored reference; false when its kind or target does not belong to the record.
bool decodeReference(const uint8_t *at, const Shape &s, QdbFEntity *origin, QdbFReference *out,
                     ReferenceKindCheck &isReference) {
  QdbFile *file = origin->file;
  out->file = file;
  out->kind = (int32_t)(qdb_sIntDecode(at, s.kw) | s.referenceBase);
  at += s.kw;
  uint32_t target = qdb_sIntDecode(at, s.iw);
  at += s.iw;
  out->line = (int32_t)qdb_sIntDecode(at, s.lw);
  at += s.lw;
  out->column = (int32_t)qdb_sIntDecode(at, s.cw);
  out->origin = origin;
  // Targets are one-based, so valid ones run from 1 to the entity count. On failure the other
  // fields of out have already been filled in, and callers must discard it. The entity array has
  // to be loaded, because the result points into it.
  if (target == 0 || target > s.entities || !isReference(out->kind)) return false;
  out->entity = &file->fentities[target - 1];
  return true;
}

QdbFReference *newReferenceList(uint64_t count, const char *name) {
  // One zeroed entry is added behind the references, so even an empty list is a real allocation.
  // Null means that the size does not fit 32 bits, which the callers report as corrupt.
  if ((count + 1) * sizeof(QdbFReference) > kMax32) return nullptr;
  return (QdbFReference *)memAllocZero((uint32_t)((count + 1) * sizeof(QdbFReference)), name);
}

int readEntityTable(QdbFile *file, const Shape &s, char *pool) {
  const uint8_t *table;
  int status = readAt(file, s.entityAt, s.entities * s.entitySize, &table);
  if (status) return status;
  // The array is attached to the record before its entries are checked. Any error return below
  // leaves it partly filled, and qdb_rReadFile cleans up.
  file->fentities = (QdbFEntity *)memAllocZero((uint32_t)(s.entities * sizeof(QdbFEntity)), "qdb_rReadFile");
  for (uint64_t i = 0; i < s.entities; i++) {
    const uint8_t *at = table + i * s.entitySize;
    QdbFEntity *fe = &file->fentities[i];
    fe->file = file;
    char **strings[] = {&fe->name, &fe->longName, &fe->externalName, &fe->typeText, &fe->freetext};
    for (int k = 0; k < (s.freetext ? 5 : 4); k++) {
      // Offset 1 is the first byte of the pool and 0 gives a null pointer. With an empty pool, any
      // offset but 0 fails the test below, so the null pool pointer is not used.
      uint32_t offset = qdb_sIntDecode(at + k * s.sw, s.sw);
      if (offset > s.poolSize) return QDB_DB_CORRUPT;  // the pool ends in NUL, so any offset in it is a string
      *strings[k] = offset ? pool + offset - 1 : nullptr;
    }
    EntityFields f = entityFields(at, s);
    fe->kind = (int32_t)f.kind;
    fe->refFlags = f.flags;
    // The writer writes a parent before its children, which also rules out cycles.
    if (f.parent > i) return QDB_DB_CORRUPT;
    // f.parent is one-based, so at i = 3 values up to 3 are accepted, which means index 2 at most.
    // The parent's entry has therefore been filled in already.
    fe->parent = f.parent ? &file->fentities[f.parent - 1] : nullptr;
    if (!qdb_kIsEntity(fe->kind) || !referenceRangeFits(f, s) ||
        !metricRangeFits(f, s, metricClassCount(fe->kind)))
      return QDB_DB_CORRUPT;
    // A file found on disk is known by its absolute name whatever form the
    // writer stored; a file never found keeps the name it was asked for.
    if (qdb_kIsFile(fe->kind) && !qdb_kIsUnknown(fe->kind) && fe->longName) {
      // The absolute name is copied into storage owned by the record, and longName then points
      // there instead of into the pool.
      if (const char *absolute = qdb_pAbsoluteName(fe->longName))
        fe->longName = ownedCopy(file, absolute, strlen(absolute) + 1);
    }
    qdb_eFEntityDisplayCase(fe);
  }
  return QDB_OK;
}

int readLinknames(QdbFile *file, const Shape &s) {
  if (s.linknameSize == 0) return QDB_OK;
  const uint8_t *section;
  int status = readAt(file, s.linknameAt, s.linknameSize, &section);
  if (status) return status;
  // The names are not copied one by one: linkNames points into this single copy, which lives as
  // long as the record's other strings.
  char *copy = ownedCopy(file, section, s.linknameSize);
  const char *end = copy + s.linknameSize;
  for (char *at = copy; at < end;) {
    // The smallest entry is a number and an empty name, iw + 1 bytes. Checking this first keeps
    // the decode below inside the section.
    if (end - at < s.iw + 1) return QDB_DB_CORRUPT;
    uint32_t index = qdb_sIntDecode((const uint8_t *)at, s.iw);
    at += s.iw;
    // The search stops at the end of the section, so a last name without its NUL is reported as
    // corrupt instead of being read past the end.
    char *nul = (char *)memchr(at, 0, end - at);
    if (index == 0 || index > s.entities || !nul) return QDB_DB_CORRUPT;
    // Allocated at the first name, with one slot per entity. Entities without a link name keep a
    // null slot, and a record with no link names has no array. If a number occurs twice, the later
    // name wins.
    if (!file->linkNames)
      file->linkNames = (char **)memAllocZero((uint32_t)(s.entities * sizeof(char *)), "qdb_rReadFile");
    file->linkNames[index - 1] = at;
    at = nul + 1;
  }
  return QDB_OK;
}

int readFixedPart(QdbFile *file) {
  const uint8_t *at;
  int status = readAt(file, 0, QDB_R_FIXED_SIZE, &at);
  if (status) return status;
  // The times and the length must be taken out before the next readAt, which overwrites the
  // pointer.
  file->modtime = qdb_sIntDecode(at, 4);
  file->parsetime = qdb_sIntDecode(at + 4, 4);
  uint32_t nameLength = qdb_sIntDecode(at + 8, 4);
  // The stored length includes the NUL, so an empty name has length 1 and 0 cannot occur in a
  // valid record. It would also make the check of the last byte below read before the name.
  if (nameLength == 0) return QDB_DB_CORRUPT;
  status = readAt(file, QDB_R_FIXED_SIZE, nameLength, &at);
  if (status) return status;
  if (at[nameLength - 1] != 0) return QDB_DB_CORRUPT;
  file->storedName = memString((const char *)at, "qdb_rReadFileHead");
  // The record header starts right behind the name, so its place differs from file to file.
  file->headerOffset = QDB_R_FIXED_SIZE + nameLength;
  return QDB_OK;
}

int newRecord(QdbFile **out, QdbFile *file) {
  // Takes over the new record. If the fixed part is bad, the record is freed and the caller gets
  // null with the status, so a failed open leaves nothing to release.
  int status = readFixedPart(file);
  if (status) {
    qdb_rFileFree(file);
    file = nullptr;
  }
  *out = file;
  return status;
}

// Bytes of an array of count 32-bit values (plus a terminator); false when it cannot be allocated.
bool intArrayBytes(uint64_t count, bool terminated, uint32_t *bytes) {
  // The byte count is cut to 32 bits when the size does not fit, so it may be used only after a
  // true result. With a terminator, 1073741823 entries need 4294967296 bytes, one more than the
  // limit.
  uint64_t size = (count + (terminated ? 1 : 0)) * sizeof(int32_t);
  *bytes = (uint32_t)size;
  return size <= kMax32;
}

// Reads count records of the given size from a table of the record.
int readTable(QdbFile *file, uint64_t at, uint64_t count, uint64_t size, const uint8_t **bytes) {
  return readAt(file, at, count * size, bytes);
}

}  // namespace

// --- encoding ---

void qdb_rEncodeComment(QdbWFile *file, uint8_t **section, uint32_t *size) {
  *section = nullptr;
  *size = 0;
  if (!file || !hasComments(file->comments)) return;
  uint64_t bytes = qdb_cSectionSize(file->comments);
  if (bytes == 0 || bytes > kMax32) return;
  *section = (uint8_t *)memAllocZero((uint32_t)bytes, "qdb_rEncodeComment");
  // The position is 0 because this buffer holds the section alone. qdb_rWriteFile passes the whole
  // payload and commentAt instead.
  qdb_cSectionEncode(file->comments, *section, 0);
  *size = (uint32_t)bytes;
}

void qdb_rEncodeLinkname(QdbWFile *file, uint8_t **section, uint32_t *size) {
  *section = nullptr;
  *size = 0;
  if (!file) return;
  // The width must follow the same rule as iw in layOut, so that the section has the same form as
  // inside a full record.
  int iw = qdb_sUIntWidth((uint32_t)countEntities(file));
  uint64_t bytes = linknameSize(file, iw);
  if (bytes == 0 || bytes > kMax32) return;
  *section = (uint8_t *)memAlloc((uint32_t)bytes, "qdb_rEncodeLinkname");
  linknameEncode(file, iw, *section);
  *size = (uint32_t)bytes;
}

// Hands back where the time field lies and its encoded bytes, so it can be replaced without
// encoding the whole record. The offsets here and in qdb_rEncodeParsetime must match readFixedPart
// and qdb_rWriteFile.
void qdb_rEncodeModtime(uint32_t time, uint32_t *offset, int *width, uint8_t bytes[4]) {
  *offset = 0;
  *width = 4;
  qdb_sIntEncode(bytes, time, 4);
}

void qdb_rEncodeParsetime(uint32_t time, uint32_t *offset, int *width, uint8_t bytes[4]) {
  *offset = 4;
  *width = 4;
  qdb_sIntEncode(bytes, time, 4);
}

int qdb_rWriteFile(QdbWFile *file, uint8_t **payload, uint32_t *length) {
  *payload = nullptr;
  *length = 0;
  if (!file) return QDB_OK;
  // The kind tables are set up before measure, which asks for the metric class of each entity's
  // kind.
  qdb_kInit();
  Shape s;
  int32_t largestLine = 0, largestColumn = 0;
  uint32_t largestRefs = 0, largestFlags = 0;
  bool ordered = measure(file, s, &largestLine, &largestColumn, &largestRefs, &largestFlags);
  // A missing path is stored as an empty string of length 1, because the reader rejects a length
  // of 0.
  const char *name = file->path ? file->path : "";
  uint64_t nameLength = strlen(name) + 1;
  s.headerOffset = QDB_R_FIXED_SIZE + nameLength;
  s.language = file->language;
  s.freetext = file->freetext ? 1 : 0;
  kindLayout(file->language, &s.kw, &s.entityBase, &s.referenceBase);
  s.ew = 1;
  s.lw = qdb_sIntWidth(largestLine);
  s.cw = qdb_sIntWidth(largestColumn);
  s.rw = qdb_sUIntWidth(largestRefs);
  s.fw = qdb_sUIntWidth(largestFlags);
  s.commentSize = hasComments(file->comments) ? qdb_cSectionSize(file->comments) : 0;
  // Computed before layOut has set iw, so the same width rule is applied to the same count. The
  // encode call further down uses s.iw and depends on the two being equal.
  s.linknameSize = linknameSize(file, qdb_sUIntWidth(s.entities));
  s.macroSize = macroExpansionsSize(file->macros);
  s.poolSize = file->strings ? file->strings->used : 0;
  layOut(s);
  // If the header starts at 20 and the pool ends at 500, the payload is 520 bytes long.
  uint64_t total = s.end + s.headerOffset;  // the zero fill repeats H
  // The section sizes are tested separately too, since a huge one could wrap the 64-bit sum and
  // leave a small total.
  if (!ordered || total > kMax32 || s.commentSize > kMax32 || s.macroSize > kMax32 || s.linknameSize > kMax32) {
    // The macro expansions are used up by this call whether or not the write succeeds, and the
    // pointer is cleared so that nobody frees them twice.
    macroExpansionsFree(file->macros);
    file->macros = nullptr;
    return QDB_DB_UNABLE_WRITE;
  }
  // The zeroed allocation already supplies the fill behind the pool, so no later step writes it.
  uint8_t *bytes = (uint8_t *)memAllocZero((uint32_t)total, "qdb_rWriteFile");
  qdb_sIntEncode(bytes, file->modtime, 4);
  qdb_sIntEncode(bytes + 4, file->parsetime, 4);
  qdb_sIntEncode(bytes + 8, (uint32_t)nameLength, 4);
  memcpy(bytes + QDB_R_FIXED_SIZE, name, nameLength);
  writeHeader(bytes + s.headerOffset, s);
  writeEntities(file, s, bytes);
  writeRanges(file->extensions, bytes + s.extensionAt, 1, s.lw);
  writeRanges(file->inactives, bytes + s.inactiveAt, s.lw, s.lw);
  if (s.commentSize) qdb_cSectionEncode(file->comments, bytes, s.commentAt);
  linknameEncode(file, s.iw, bytes + s.linknameAt);
  if (s.macroSize) macroExpansionsEncodeAt(file->macros, bytes, s.macroAt);
  macroExpansionsFree(file->macros);
  file->macros = nullptr;
  if (s.poolSize) memcpy(bytes + s.poolAt, file->strings->data, s.poolSize);
  *payload = bytes;
  *length = (uint32_t)total;
  return QDB_OK;
}

// --- records ---

int qdb_rReadFileHead(QdbBlock *block, QdbDb *database, QdbFile **file) {
  *file = nullptr;
  if (!block) return QDB_DB_CORRUPT;
  // Only the times and the name are read here; the tables are loaded by the first call that needs
  // them. The record keeps the block pointer for those later reads, so the block has to stay
  // usable as long as the record is read.
  auto *record = (QdbFile *)memAllocZero(sizeof(QdbFile), "qdb_rReadFileHead");
  record->database = database;
  record->block = block;
  record->alternate = qdb_sBlockType(block) == QDB_S_BLOCK_ALTERNATE_FILE_RECORD;
  return newRecord(file, record);
}

int qdb_rReadFileHeadBytes(const uint8_t *payload, uint32_t length, QdbFile **file) {
  *file = nullptr;
  auto *record = (QdbFile *)memAllocZero(sizeof(QdbFile), "qdb_rReadFileHead");
  record->bytes = payload;
  // The bytes are referenced and not copied, so the buffer must outlive the reads from this
  // record. A null payload gets size 0, which makes the read of the fixed part fail as corrupt.
  record->byteCount = payload ? length : 0;
  return newRecord(file, record);
}

// Drops the decoded tables but keeps the name, the times and the header offset, so the record can
// be read again later. Pointers to its entities and their strings are invalid after this.
void qdb_rFileRelease(QdbFile *file) {
  if (!file) return;
  for (QdbFileString *link = file->ownedStrings; link;) {
    QdbFileString *next = link->next;
    memFree(link, "qdb_rFileRelease");
    link = next;
  }
  file->ownedStrings = nullptr;
  memFree(file->fentities, "qdb_rFileRelease");
  file->fentities = nullptr;
  file->ownFEntity = nullptr;
  memFree(file->linkNames, "qdb_rFileRelease");
  file->linkNames = nullptr;
}

// Frees what the record owns. The block or byte buffer it reads from is left to the caller.
void qdb_rFileFree(QdbFile *file) {
  if (!file) return;
  qdb_rFileRelease(file);
  memFree(file->storedName, "qdb_rFileFree");
  memFree(file->absoluteName, "qdb_rFileFree");
  memFree(file, "qdb_rFileFree");
}

int qdb_rReadRange(QdbFile *file, uint32_t offset, uint32_t length, const uint8_t **bytes) {
  *bytes = nullptr;
  if (!file) return QDB_DB_CORRUPT;
  // Use the returned bytes before asking for another range: qdb_rReadFile copies the pool and
  // qdb_rReadFileRefs saves the entity ranges before they read on.
  if (file->block) return qdb_sBlockRead(file->block, offset, length, bytes);
  // Added in 64 bits so that a large offset cannot wrap past the check. A read of length 0
  // succeeds and leaves the pointer null.
  if (uint64_t(offset) + length > file->byteCount) return QDB_DB_CORRUPT;
  if (length) *bytes = file->bytes + offset;
  return QDB_OK;
}

// --- reading ---

int qdb_rReadFile(QdbFile *file) {
  if (!file) return QDB_DB_CORRUPT;
  if (file->fentities) return QDB_OK;
  qdb_kInit();
  Shape s;
  int status = readShape(file, s);
  if (status) return status;
  const uint8_t *poolBytes;
  status = readAt(file, s.poolAt, s.poolSize, &poolBytes);
  if (status) return status;
  // With a NUL as the last byte, a string starting anywhere in the pool ends inside it. That is
  // why readEntityTable only has to check where strings start.
  if (s.poolSize && poolBytes[s.poolSize - 1] != 0) return QDB_DB_CORRUPT;
  char *pool = s.poolSize ? ownedCopy(file, poolBytes, s.poolSize) : nullptr;
  status = readEntityTable(file, s, pool);
  if (!status) status = readLinknames(file, s);
  if (status) {
    // Returns the record to its unread state. Otherwise the partly filled entity array would make
    // ensureRead take it as complete.
    qdb_rFileRelease(file);
    return status;
  }
  keepShape(file, s);
  return QDB_OK;
}

namespace {

// The stored references of one file-entity: its part of the reference table.
struct EntityRefTable {
  Shape s;
  uint32_t count = 0;
  const uint8_t *at = nullptr;
  // The row points into the payload, so it can be used only until the next read from the file.
  const uint8_t *reference(uint32_t i) const { return at + uint64_t(i) * s.referenceSize; }
};

int readEntityRefTable(QdbFEntity *fentity, EntityRefTable &table) {
  int status = ensureRead(fentity->file);
  if (status) return status;
  EntityFields f;
  status = readEntityFields(fentity, table.s, f);
  if (status) return status;
  table.count = f.refCount;
  // The first index and the count were checked against the reference table by readEntityFields, so
  // this slice lies inside it.
  return readTable(fentity->file, table.s.referenceAt + uint64_t(f.firstReference) * table.s.referenceSize,
                   f.refCount, table.s.referenceSize, &table.at);
}

}  // namespace

int qdb_rReadEntityRefs(QdbFEntity *fentity, QdbFReference **list, int32_t *count) {
  *list = nullptr;
  *count = 0;
  if (!fentity) return QDB_OK;
  EntityRefTable table;
  if (int status = readEntityRefTable(fentity, table)) return status;
  QdbFReference *refs = newReferenceList(table.count, "qdb_rReadEntityRefs");
  if (!refs) return QDB_DB_CORRUPT;
  ReferenceKindCheck isReference;
  for (uint32_t i = 0; i < table.count; i++) {
    // One bad reference fails the whole call, so the caller gets either the complete list or none.
    // A returned list belongs to the caller.
    if (!decodeReference(table.reference(i), table.s, fentity, &refs[i], isReference)) {
      memFree(refs, "qdb_rReadEntityRefs");
      return QDB_DB_CORRUPT;
    }
  }
  *list = refs;
  *count = (int32_t)table.count;
  return QDB_OK;
}

int qdb_rFindEntityRef(QdbFEntity *fentity, const char *filter, QdbFReference *found, int *hit) {
  *hit = 0;
  if (!fentity) return QDB_OK;
  EntityRefTable table;
  if (int status = readEntityRefTable(fentity, table)) return status;
  ReferenceKindCheck isReference;
  int32_t lastKind = 0;  // a record repeats few kinds many times: the last answer is kept
  bool lastPasses = false;
  for (uint32_t i = 0; i < table.count; i++) {
    QdbFReference ref;
    // References are checked as they are reached, so a bad one behind the first match goes
    // unnoticed here, while qdb_rReadEntityRefs would report it.
    if (!decodeReference(table.reference(i), table.s, fentity, &ref, isReference)) return QDB_DB_CORRUPT;
    // The test for i == 0 is needed because lastKind starts at 0, which is not yet an answer for
    // any kind.
    if (i == 0 || ref.kind != lastKind) {
      lastKind = ref.kind;
      lastPasses = qdbKindCheck(ref.kind, filter) != 0;
    }
    if (lastPasses) {
      *found = ref;
      *hit = 1;
      return QDB_OK;
    }
  }
  return QDB_OK;
}

int qdb_rReadFileRefs(QdbFile *file, int32_t line, int32_t column, QdbFReference **list, int32_t *count) {
  *list = nullptr;
  *count = 0;
  int status = ensureRead(file);
  if (status) return status;
  Shape s = shapeOf(file);
  // The entity table and the reference table are two reads: keep the ranges first.
  const uint8_t *at;
  status = readTable(file, s.entityAt, s.entities, s.entitySize, &at);
  if (status) return status;
  struct Range {
    uint32_t first, count;
  };
  Range *ranges = (Range *)memAlloc((uint32_t)(s.entities * sizeof(Range)), "qdb_rReadFileRefs");
  for (uint64_t i = 0; i < s.entities; i++) {
    EntityFields f = entityFields(at + i * s.entitySize, s);
    ranges[i] = {f.firstReference, f.refCount};
    // Only noted here, so that control still reaches the shared cleanup that frees the ranges.
    if (!referenceRangeFits(f, s)) status = QDB_DB_CORRUPT;
  }
  if (!status) status = readTable(file, s.referenceAt, s.references, s.referenceSize, &at);
  // Unfiltered, the list holds every range; otherwise a first pass counts the matches.
  const bool filtered = line != -1 || column != -1;
  uint64_t kept = 0;
  // The counts are added up instead of using s.references, because each range is checked only
  // against the table and nothing shows that the ranges cover it exactly once.
  for (uint64_t i = 0; i < s.entities && !filtered; i++) kept += ranges[i].count;
  QdbFReference *refs = nullptr;
  ReferenceKindCheck isReference;
  // With a filter, pass 0 counts and pass 1 fills: if 3 of 40 references match, pass 0 sets kept
  // to 3 and pass 1 allocates room for them and stores them. Without a filter the loop starts at
  // pass 1. Both passes must apply the same test, or the list would be overrun.
  for (int pass = filtered ? 0 : 1; pass < 2 && !status; pass++) {
    if (pass == 1 && !(refs = newReferenceList(kept, "qdb_rReadFileRefs"))) status = QDB_DB_CORRUPT;
    uint64_t n = 0;
    for (uint64_t i = 0; i < s.entities && !status; i++) {
      for (uint32_t k = 0; k < ranges[i].count; k++) {
        QdbFReference ref;
        if (!decodeReference(at + (uint64_t(ranges[i].first) + k) * s.referenceSize, s, &file->fentities[i],
                             &ref, isReference)) {
          status = QDB_DB_CORRUPT;
          break;
        }
        // A line or column of -1 matches everything. When both are given, a reference must match
        // both.
        if ((line != -1 && ref.line != line) || (column != -1 && ref.column != column)) continue;
        if (pass == 1) refs[n] = ref;
        n++;
      }
    }
    kept = n;
  }
  memFree(ranges, "qdb_rReadFileRefs");
  if (status) {
    memFree(refs, "qdb_rReadFileRefs");
    return status;
  }
  *list = refs;
  *count = (int32_t)kept;
  return QDB_OK;
}

namespace {

// A table of rows holding two integers (the inactive ranges, the extension pairs).
struct PairTable {
  uint64_t at, count, rowSize;
  int firstWidth, secondWidth;
  bool terminated;  // the arrays get a zero entry behind the last
};

// Reads the table into two new arrays; a table that does not fit the record is corrupt.
int readPairs(QdbFile *file, const PairTable &t, const char *name, int32_t **first, int32_t **second,
              int32_t *count) {
  const uint8_t *at;
  int status = readTable(file, t.at, t.count, t.rowSize, &at);
  if (status) return status;
  uint32_t bytes;
  // Must come before the allocations, because bytes is cut to 32 bits when the arrays would be too
  // large.
  if (!intArrayBytes(t.count, t.terminated, &bytes)) return QDB_DB_CORRUPT;
  auto *firsts = static_cast<int32_t *>(memAllocZero(bytes, name));
  auto *seconds = static_cast<int32_t *>(memAllocZero(bytes, name));
  for (uint64_t i = 0; i < t.count; i++) {
    firsts[i] = int32_t(qdb_sIntDecode(at + i * t.rowSize, t.firstWidth));
    // The second value directly follows the first. With widths 1 and 2 a row takes 3 bytes and the
    // second value starts at byte 1.
    seconds[i] = int32_t(qdb_sIntDecode(at + i * t.rowSize + t.firstWidth, t.secondWidth));
  }
  *first = firsts;
  *second = seconds;
  *count = int32_t(t.count);
  return QDB_OK;
}

}  // namespace

int qdb_rReadLineActiveList(QdbFEntity *fentity, int32_t **first, int32_t **last, int32_t *count) {
  *first = *last = nullptr;
  *count = 0;
  if (!fentity) return QDB_OK;
  int status = ensureRead(fentity->file);
  if (status) return status;
  Shape s = shapeOf(fentity->file);
  // Without inactive ranges the call succeeds with null arrays and count 0. Otherwise the caller
  // owns both arrays and frees each of them.
  if (s.inactives == 0) return QDB_OK;
  return readPairs(fentity->file, {s.inactiveAt, s.inactives, s.inactiveSize, s.lw, s.lw, false},
                   "qdb_rReadLineActiveList", first, last, count);
}

int qdb_rReadLineActive(QdbFEntity *fentity, int32_t line) {
  int32_t *first, *last, count;
  // A record that cannot be read counts as active, so errors do not hide lines. The arrays are
  // still null in that case and need no freeing.
  if (qdb_rReadLineActiveList(fentity, &first, &last, &count)) return 1;
  int active = 1;
  for (int32_t i = 0; i < count && active; i++)
    if (line >= first[i] && line <= last[i]) active = 0;
  memFree(first, "qdb_rReadLineActive");
  memFree(last, "qdb_rReadLineActive");
  return active;
}

int qdb_rReadExtList(QdbFile *file, int32_t **first, int32_t **second, int32_t *count) {
  *first = *second = nullptr;
  *count = 0;
  int status = ensureRead(file);
  if (status) return status;
  Shape s = shapeOf(file);
  if (s.extensions == 0) return QDB_OK;
  // Unlike the inactive ranges, these arrays end with an extra zero entry that is not included in
  // the count.
  return readPairs(file, {s.extensionAt, s.extensions, s.extensionSize, s.ew, s.lw, true}, "qdb_rReadExtList",
                   first, second, count);
}

int qdb_rReadMetric(QdbFEntity *fentity, QdbMetric *metric, int32_t *value) {
  *value = 0;
  if (!fentity) return QDB_OK;
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(fentity->kind, &metricClass);
  int position = qdb_mClassIndex(metricClass, metric);
  // Positions in a class are one-based, and 0 means that the kind does not have this metric. The
  // value is then 0 with a good status, and the record is not read.
  if (position == 0) return QDB_OK;
  int status = ensureRead(fentity->file);
  if (status) return status;
  Shape s;
  EntityFields f;
  status = readEntityFields(fentity, s, f);
  if (status) return status;
  // Checks all columns of the class and not just the wanted one, as readEntityTable does.
  if (!metricRangeFits(f, s, qdb_mClassCount(metricClass))) return QDB_DB_CORRUPT;
  const uint8_t *at;
  // Metric values take 4 bytes each whatever their size. With first index 6 and position 2, the
  // value is number 7 and starts 28 bytes into the metric table.
  status = readAt(fentity->file, s.metricAt + (uint64_t(f.firstMetric) + position - 1) * 4, 4, &at);
  if (status) return status;
  *value = (int32_t)qdb_sIntDecode(at, 4);
  return QDB_OK;
}

int qdb_rReadFlags(QdbFEntity *fentity, uint32_t *flags) {
  *flags = 0;
  if (!fentity) return QDB_OK;
  int status = ensureRead(fentity->file);
  if (status) return status;
  Shape s;
  EntityFields f;
  // The flags are decoded from the payload again, so a change made to the loaded entity's refFlags
  // does not show here.
  status = readEntityFields(fentity, s, f);
  if (status) return status;
  *flags = f.flags;
  return QDB_OK;
}

int qdb_rCommentSection(QdbFile *file, uint32_t *offset, uint32_t *size) {
  *offset = *size = 0;
  int status = ensureRead(file);
  if (status) return status;
  // Gives just the place of the section; the bytes are neither read nor decoded. With size 0 the
  // offset is still set but there is nothing behind it to decode.
  Shape s = shapeOf(file);
  *offset = (uint32_t)s.commentAt;
  *size = (uint32_t)s.commentSize;
  return QDB_OK;
}

int qdb_rMacroSection(QdbFile *file, uint8_t **bytes, uint32_t *size) {
  *bytes = nullptr;
  *size = 0;
  int status = ensureRead(file);
  if (status) return status;
  Shape s = shapeOf(file);
  if (s.macroSize == 0) return QDB_OK;
  const uint8_t *at;
  // Unlike the comment section, the bytes are handed out as a copy owned by the caller, so they
  // stay valid after further reads. A record without macro expansions gives null and size 0 with a
  // good status.
  status = readAt(file, s.macroAt, s.macroSize, &at);
  if (status) return status;
  *bytes = (uint8_t *)memAllocCopy(at, (uint32_t)s.macroSize, "qdb_rMacroSection");
  *size = (uint32_t)s.macroSize;
  return QDB_OK;
}
