// File-record codec: byte layout and widths of encoded records, round trips
// through the readers, the sections placed by the codec, and corrupt payloads
// that must give DBCorrupt (4) instead of a crash. Records are built from
// writer records by hand and decoded from bytes in memory; one test goes
// through a database file's block.
#include "qdb/index/record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/mem.h"
#include "qdb/index/comment_table.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/kinds/metric.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"
#include "tests/base/test_support.h"
#include "tests/qdb/record_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// C kinds used throughout.
constexpr int32_t kGlobal = 273, kAbstractClass = 257;
// The record stores a reference kind XOR the language's reference base. For C that base is 512, so
// kUse is written as 585 ^ 512 = 73 and fits in one byte.
constexpr int32_t kAlias = 513, kCall = 519, kCallby = 520, kDefine = 533, kDefinein = 534, kUse = 585;

// Builds a writer file by hand, the way the writer interface fills one.
struct TestWriter : WriterFile {
  // The ring built by ringAppend holds the addresses of these elements. A deque keeps them in
  // place when it grows at the end, where a vector would move them and leave the ring pointing at
  // freed memory.
  std::deque<QdbWRange> ranges;
  // Also a deque for its stable addresses: each entity's linkName points at the characters inside
  // one of these strings.
  std::deque<std::string> linkNames;

  explicit TestWriter(int32_t language, const char *name = "src/main.c") : WriterFile(name, language) {}
  ~TestWriter() {
    // Encoding takes the macro table and leaves null in file.macros, so there is a table to free
    // here only when it was set and the writer was not encoded afterwards.
    macroExpansionsFree(file.macros);
    qdb_cWDelete(file.comments);
  }

  // The order of the calls gives the entity its index in the record, starting at 0. A parent has
  // to be created before its children, because the codec refuses a record whose parent comes
  // later. Strings left null are written as offset 0 and read back as null.
  QdbWEntity *entity(const char *name, int32_t kind, QdbWEntity *parent = nullptr, const char *longName = nullptr,
                     const char *externalName = nullptr, const char *typeText = nullptr) {
    QdbWEntity *e = WriterFile::entity(name, kind);
    e->longName = file.strings->Add(longName);
    e->externalName = file.strings->Add(externalName);
    e->typeText = file.strings->Add(typeText);
    e->parent = parent;
    return e;
  }
  // Both bounds belong to the range, so first == last makes a single line inactive. The count has
  // to grow along with the ring.
  void inactive(int32_t first, int32_t last) {
    QdbWRange &r = ranges.emplace_back();
    r = {first, last, nullptr};
    ringAppend(file.inactives, &r);
    file.inactiveCount++;
  }
  // The record gives the first number one byte and the second the line width, so first must stay
  // within 255.
  void extension(int32_t first, int32_t second) {
    QdbWRange &r = ranges.emplace_back();
    r = {first, second, nullptr};
    ringAppend(file.extensions, &r);
    file.extensionCount++;
  }
  // Sets one value in the entity's metric array, at the place its kind's class gives that metric.
  // This is void because ASSERT_GT needs a function without a result; a failed assertion leaves
  // only this helper and the test goes on without the value.
  void metric(QdbWEntity *e, int metricId, int32_t value) {
    QdbMetricClass *metricClass = nullptr;
    qdb_kMetricClass(e->kind, &metricClass);
    // Positions count from 1, and 0 means that the class does not have the metric, hence the check
    // and the - 1 below.
    int position = qdb_mClassIndex(metricClass, qdbMetricById(metricId));
    ASSERT_GT(position, 0);
    e->metrics[position - 1] = value;
  }
  void freetext(QdbWEntity *e, const char *text) {
    e->freetext = file.strings->Add(text);
    // One entity with freetext switches on the fifth string field for the whole record, so the
    // flag sits on the file and not on the entity.
    file.freetext = 1;
  }
  void linkName(QdbWEntity *e, const char *text) { e->linkName = linkNames.emplace_back(text).data(); }

  // Encodes the file and copies the payload into a vector, so the codec's own buffer can be freed
  // here. It uses EXPECT because a function that returns a value cannot use ASSERT. A macro table
  // on the file is used up by the call, so a second encode would write none.
  Bytes encode() {
    uint8_t *payload = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(qdb_rWriteFile(&file, &payload, &length), QDB_OK);
    Bytes bytes(payload, payload + length);
    memFree(payload, "test");
    return bytes;
  }
};

// A C file with a function and a global, references both ways, an inactive
// range, an extension pair, metric values and link names.
struct SampleFile : TestWriter {
  // Created in this order, so their indices are 0, 1 and 2. The corruption tests rely on these
  // numbers.
  QdbWEntity *file_, *function, *global;
  SampleFile() : TestWriter(3, "src/main.c") {
    file.modtime = 1000;
    file.parsetime = 2000;
    file_ = entity("main.c", kCodeFile, nullptr, "src/main.c");
    function = entity("f", kFunction, file_, nullptr, nullptr, "int");
    global = entity("g", kGlobal, function);
    // The record groups references by the entity they start from, in entity order: index 0 belongs
    // to the file, 1 and 2 to f, and 3 to g. Tests that damage a reference or an entity's
    // reference range count on this.
    reference(file_, function, kDefine, 10, 5);
    reference(function, file_, kDefinein, 10, 5);
    reference(function, global, kUse, 12, 3);
    reference(global, function, 586, 12, 3);  // C Useby
    inactive(5, 9);
    extension(1, 7);
    metric(function, QDB_METRIC_CYCLOMATIC, 7);
    linkName(global, "g_");
  }
};

// The layout of an encoded record, computed here from the header as an
// independent check of the codec and to find the bytes to corrupt.
struct Layout {
  uint32_t h, entities, references, extensions, inactives, metrics;
  // Field widths in bytes: kw for a kind, lw a line, cw a column, rw a reference count, fw the
  // flags, iw an entity number, sw a string offset, xw a reference index and mw a metric index.
  // The header stores the first five; iw, sw, xw and mw are derived from the counts and the pool
  // size.
  int freetext, kw, lw, cw, rw, fw, iw, sw, xw, mw;
  uint32_t commentSize, linkSize, macroSize, poolSize;
  // Offsets from the start of the payload, with the sections in the order they follow one another.
  // A wrong width or count early on shifts everything after it.
  uint32_t entityAt, entitySize, referenceAt, referenceSize, extensionAt, inactiveAt, metricAt, commentAt,
      linkAt, macroAt, poolAt, end;
};

// Reads a big-endian number of 1 to 4 bytes. There is no bounds check, so the caller must keep at
// + width inside the vector.
uint32_t be(const Bytes &b, size_t at, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; i++) v = v << 8 | b[at + i];
  return v;
}

// Writes from the last byte back to the first, dropping whatever does not fit the width: 300 in
// two bytes becomes 1, 44, while in one byte only 44 would be left.
void putBe(Bytes &b, size_t at, uint32_t value, int width) {
  for (int i = width - 1; i >= 0; i--, value >>= 8) b[at + i] = (uint8_t)value;
}

// The smallest width that holds v: 255 takes one byte, 256 two and 65536 three. Zero still takes
// one byte, so no derived field has width 0.
int width(uint32_t v) { return v < 256 ? 1 : v < 65536 ? 2 : v < 16777216 ? 3 : 4; }

// Expects an intact record. It reads the counts and widths from the header and then adds up
// section sizes, so it must run on the good bytes before a test damages them.
Layout layoutOf(const Bytes &b) {
  Layout l{};
  // The fixed part is two 4-byte times and a 4-byte name length, 12 bytes, followed by the name.
  // The length includes the NUL, so "a.c" has length 4 and its header starts at 16.
  l.h = 12 + be(b, 8, 4);
  l.entities = be(b, l.h + 1, 4);
  l.references = be(b, l.h + 5, 4);
  l.extensions = be(b, l.h + 9, 4);
  l.inactives = be(b, l.h + 13, 4);
  l.metrics = be(b, l.h + 17, 4);
  l.freetext = b[l.h + 21];
  l.commentSize = be(b, l.h + 22, 4);
  l.linkSize = be(b, l.h + 26, 4);
  l.macroSize = be(b, l.h + 30, 4);
  l.poolSize = be(b, l.h + 34, 4);
  // The byte at h + 39, skipped here, is the width of the first number of an extension pair. It
  // has to be 1, which is why the pair size below uses a literal 1.
  l.kw = b[l.h + 38];
  l.lw = b[l.h + 40];
  l.cw = b[l.h + 41];
  l.rw = b[l.h + 42];
  l.fw = b[l.h + 43];
  l.iw = width(l.entities);
  // String offsets count from 1, since 0 stands for no string. The + 1 makes a pool of 255 bytes
  // use two-byte offsets already.
  l.sw = width(l.poolSize + 1);
  l.xw = width(l.references);
  l.mw = width(l.metrics);
  l.entityAt = l.h + 52;
  // With every width at 1, an entity takes 4 string fields and 6 others, 10 bytes, or 11 when the
  // record has freetext.
  l.entitySize = (l.freetext ? 5 : 4) * l.sw + l.kw + l.fw + l.iw + l.rw + l.xw + l.mw;
  l.referenceAt = l.entityAt + l.entities * l.entitySize;
  l.referenceSize = l.kw + l.iw + l.lw + l.cw;
  l.extensionAt = l.referenceAt + l.references * l.referenceSize;
  l.inactiveAt = l.extensionAt + l.extensions * (1 + l.lw);
  l.metricAt = l.inactiveAt + l.inactives * 2 * l.lw;
  l.commentAt = l.metricAt + l.metrics * 4;
  l.linkAt = l.commentAt + l.commentSize;
  l.macroAt = l.linkAt + l.linkSize;
  l.poolAt = l.macroAt + l.macroSize;
  // The end of the last section, not of the payload: the encoder adds zero bytes after it, as many
  // as the h bytes in front of the header.
  l.end = l.poolAt + l.poolSize;
  return l;
}

// Offsets of the fields of entity i after its strings.
struct EntityAt {
  uint32_t kind, flags, parent, refCount, firstRef, firstMetric;
};
// Follows the same field order as entitySize in layoutOf; the two have to change together.
EntityAt entityAt(const Layout &l, uint32_t i) {
  EntityAt e;
  e.kind = l.entityAt + i * l.entitySize + (l.freetext ? 5 : 4) * l.sw;
  e.flags = e.kind + l.kw;
  e.parent = e.flags + l.fw;
  e.refCount = e.parent + l.iw;
  e.firstRef = e.refCount + l.rw;
  e.firstMetric = e.firstRef + l.xw;
  return e;
}

// A record decoded from a copy of the payload.
struct Decoded {
  // Declared first so that it is filled before the constructor body hands out its address. It
  // lives as long as the file because references and other details are decoded only when a test
  // asks for them.
  Bytes bytes;
  QdbFile *file = nullptr;
  int headStatus = -1, status = -1;
  explicit Decoded(Bytes payload) : bytes(std::move(payload)) {
    headStatus = qdb_rReadFileHeadBytes(bytes.data(), (uint32_t)bytes.size(), &file);
    // The full read runs only when the head was read, because a failed head leaves file null.
    status = headStatus ? headStatus : qdb_rReadFile(file);
  }
  ~Decoded() { qdb_rFileFree(file); }
  // Valid only when status is QDB_OK, since a failed read leaves fentities null.
  QdbFEntity *fe(int i) { return &file->fentities[i]; }
};

// The number of metric values that each entity of this kind takes up in the record's metric
// section.
int classCount(int32_t kind) {
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(kind, &metricClass);
  return qdb_mClassCount(metricClass);
}

// Reads one entity's references, checks the zeroed element that ends the list, and returns a copy
// so that the list can be freed. The copies still point into the decoded file, which must outlive
// them. Do not pass a null entity: the reader answers QDB_OK with a null list, and list[count]
// would then dereference null.
std::vector<QdbFReference> entityRefs(QdbFEntity *fe, int *status = nullptr) {
  QdbFReference *list;
  int32_t count;
  int s = qdb_rReadEntityRefs(fe, &list, &count);
  if (status) *status = s;
  std::vector<QdbFReference> refs;
  if (s) return refs;
  refs.assign(list, list + count);
  QdbFReference end = list[count];
  EXPECT_TRUE(!end.file && !end.kind && !end.entity && !end.origin && !end.line && !end.column);
  memFree(list, "test");
  return refs;
}

// Reads the references of all entities in the file; -1 for line or column matches any value. Here
// too the list has a closing element, even when nothing matches.
std::vector<QdbFReference> fileRefs(QdbFile *file, int32_t line, int32_t column, int *status = nullptr) {
  QdbFReference *list;
  int32_t count;
  int s = qdb_rReadFileRefs(file, line, column, &list, &count);
  if (status) *status = s;
  std::vector<QdbFReference> refs;
  if (s) return refs;
  refs.assign(list, list + count);
  EXPECT_EQ(list[count].entity, nullptr);
  memFree(list, "test");
  return refs;
}

// --- encoding ---

TEST(RecordEncode, OwnFileOnlyHasTheExactLayout) {
  TestWriter w(3, "a.c");
  w.file.modtime = 0x01020304;
  w.file.parsetime = 0x0A0B0C0D;
  w.entity("a.c", kCodeFile, nullptr, "a.c");
  Bytes b = w.encode();
  // Must stay below 256 for the expected header, which writes it as a single byte.
  const int m = classCount(kCodeFile);
  ASSERT_GT(m, 0);
  const Bytes fixed = {1, 2, 3, 4, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 4, 'a', '.', 'c', 0};
  // In order: fixed part, header, one entity, its metric values, the pool holding "a.c" with its
  // NUL, and the zero fill, which is as long as the fixed part.
  ASSERT_EQ(b.size(), 16u + 52 + 10 + 4 * m + 4 + 16);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 16), fixed);
  // The language, the five 4-byte counts with m as the last, and the freetext flag. Next come four
  // section sizes, of which only the 4-byte pool is not empty, then six widths of 1 and the kind
  // bases 256 and 512.
  Bytes header = {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (uint8_t)m, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 1, 1, 1, 1, 1,
                  0, 0, 1, 0, 0, 0, 2, 0};
  EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 68), header);
  // Name and long name share the pool string at offset 1; kind 260 XOR 256.
  const Bytes entity = {1, 1, 0, 0, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(b.begin() + 68, b.begin() + 78), entity);
  // No metric was set, yet the file's class still reserves 4 bytes for each of its values.
  for (size_t i = 78; i < 78 + 4u * m; i++) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(std::string((const char *)&b[78 + 4 * m]), "a.c");
  for (size_t i = b.size() - 16; i < b.size(); i++) EXPECT_EQ(b[i], 0) << "zero fill at " << i;

  Decoded d(b);
  ASSERT_EQ(d.status, QDB_OK);
  EXPECT_STREQ(d.file->storedName, "a.c");
  EXPECT_EQ(d.file->modtime, 0x01020304u);
  EXPECT_EQ(d.file->parsetime, 0x0A0B0C0Du);
  EXPECT_EQ(d.file->language, 3);
  ASSERT_EQ(d.file->entityCount, 1);
  EXPECT_STREQ(d.fe(0)->name, "a.c");
  // A file's long name comes back absolute, whatever form was stored.
  EXPECT_EQ(d.fe(0)->longName[0], '/');
  EXPECT_TRUE(std::string(d.fe(0)->longName).ends_with("/a.c")) << d.fe(0)->longName;
  EXPECT_EQ(d.fe(0)->externalName, nullptr);
  EXPECT_EQ(d.fe(0)->freetext, nullptr);
  EXPECT_EQ(d.fe(0)->kind, kCodeFile);
  EXPECT_EQ(d.fe(0)->parent, nullptr);
  EXPECT_EQ(d.fe(0)->file, d.file);
  EXPECT_TRUE(entityRefs(d.fe(0)).empty());
}

TEST(RecordEncode, KindWidthAndBasesFollowTheLanguage) {
  struct Case {
    int32_t language, entityKind, referenceKind;
    int kw;
    uint32_t entityBase, referenceBase;
  } cases[] = {
      {1, 4097, 8193, 1, 4096, 8192},        {2, 4097, 8193, 1, 4096, 8192},
      {3, kAbstractClass, kAlias, 1, 256, 512}, {4, kAbstractClass, kAlias, 1, 256, 512},
      {5, 1025, 2049, 1, 1024, 2048},        {6, 1025, 2049, 1, 1024, 2048},
      {7, 1025, 2049, 1, 1024, 2048},        {8, 16385, 32769, 1, 16384, 32768},
      {9, 65537, 131073, 1, 65536, 131072},  {10, 262145, 524289, 2, 262144, 524288},
      {0, kAbstractClass, kAlias, 3, 0, 0},  {11, kAbstractClass, kAlias, 3, 0, 0},
  };
  // Languages with a base store only what differs from it, so 4097 ^ 4096 leaves 1. Languages 0
  // and 11 have base 0 and keep the whole kind in three bytes: 257 is written as 0, 1, 1.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.language);
    TestWriter w(c.language);
    QdbWEntity *a = w.entity("a", c.entityKind);
    QdbWEntity *b = w.entity("b", c.entityKind);
    w.reference(a, b, c.referenceKind, 1, 1);
    Bytes bytes = w.encode();
    Layout l = layoutOf(bytes);
    EXPECT_EQ(l.kw, c.kw);
    EXPECT_EQ(be(bytes, l.h + 44, 4), c.entityBase);
    EXPECT_EQ(be(bytes, l.h + 48, 4), c.referenceBase);
    EXPECT_EQ(be(bytes, entityAt(l, 0).kind, c.kw), (uint32_t)c.entityKind ^ c.entityBase);
    EXPECT_EQ(be(bytes, l.referenceAt, c.kw), (uint32_t)c.referenceKind ^ c.referenceBase);
    Decoded d(bytes);
    ASSERT_EQ(d.status, QDB_OK);
    EXPECT_EQ(d.fe(1)->kind, c.entityKind);
    auto refs = entityRefs(d.fe(0));
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].kind, c.referenceKind);
    EXPECT_EQ(refs[0].entity, d.fe(1));
  }
}

TEST(RecordEncode, CKindsTakeOneByteAndPascalTwo) {
  TestWriter c(3);
  // C++ does not fix the order in which the two entity calls run, so x or y may become entity 0.
  // Both have the same kind, and the checks hold either way.
  c.reference(c.entity("x", kAbstractClass), c.entity("y", kAbstractClass), kAlias, 1, 1);
  Bytes cb = c.encode();
  Layout cl = layoutOf(cb);
  EXPECT_EQ(cb[entityAt(cl, 0).kind], 1);  // 257 stored as 1
  EXPECT_EQ(cb[cl.referenceAt], 1);        // 513 stored as 1
  EXPECT_EQ(cl.referenceSize, 4u);
  TestWriter p(10);
  p.reference(p.entity("x", 262145), p.entity("y", 262145), 524289, 1, 1);
  Layout pl = layoutOf(p.encode());
  // Two bytes of kind plus one each for target, line and column; the C record above needs only one
  // byte of kind.
  EXPECT_EQ(pl.referenceSize, 5u);
}

TEST(RecordEncode, WidthsFollowTheLargestValues) {
  struct Case {
    const char *what;
    // Gets the writer and the functions a and b that every case starts with, and pushes a single
    // property over or up to a width limit.
    std::function<void(TestWriter &, QdbWEntity *, QdbWEntity *)> add;
    // A pointer to member, so each case names the one width it checks.
    int Layout::*field;
    int expected;
  } cases[] = {
      {"small values", [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) { w.reference(a, b, kCall, 255, 255); },
       &Layout::lw, 1},
      {"line 300 in a reference",
       [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) { w.reference(a, b, kCall, 300, 1); }, &Layout::lw, 2},
      {"line 300 in an extension pair", [](TestWriter &w, QdbWEntity *, QdbWEntity *) { w.extension(1, 300); },
       &Layout::lw, 2},
      {"line 300 ending an inactive range", [](TestWriter &w, QdbWEntity *, QdbWEntity *) { w.inactive(1, 300); },
       &Layout::lw, 2},
      {"line 70000", [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) { w.reference(a, b, kCall, 70000, 1); },
       &Layout::lw, 3},
      {"column 256", [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) { w.reference(a, b, kCall, 1, 256); },
       &Layout::cw, 2},
      {"256 references of one entity",
       [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) {
         // All of them start from a, so its own count reaches 256 and no longer fits one byte.
         for (int i = 0; i < 256; i++) w.reference(a, b, kCall, 1, 1);
       },
       &Layout::rw, 2},
      {"256 references in all",
       [](TestWriter &w, QdbWEntity *a, QdbWEntity *b) {
         // The comma keeps both calls inside the loop. Each entity has 128 references, which still
         // fit a one-byte count, while the 256 in total do not.
         for (int i = 0; i < 128; i++) w.reference(a, b, kCall, 1, 1), w.reference(b, a, kCallby, 1, 1);
       },
       &Layout::xw, 2},
      {"reference flags with bit 31", [](TestWriter &, QdbWEntity *a, QdbWEntity *) { a->refFlags = 0x80000000; },
       &Layout::fw, 4},
      {"flags 0x100", [](TestWriter &, QdbWEntity *a, QdbWEntity *) { a->refFlags = 0x100; }, &Layout::fw, 2},
      {"256 entities",
       [](TestWriter &w, QdbWEntity *, QdbWEntity *) {
         // Together with a and b this makes 256. Entity numbers are stored as index + 1, so the
         // last one is 256 and needs two bytes.
         for (int i = 0; i < 254; i++) w.entity("e", kGlobal);
       },
       &Layout::iw, 2},
      {"255 entities",
       [](TestWriter &w, QdbWEntity *, QdbWEntity *) {
         // Together with a and b this makes 255, the largest number that one byte holds.
         for (int i = 0; i < 253; i++) w.entity("e", kGlobal);
       },
       &Layout::iw, 1},
      {"a pool of 300 bytes",
       [](TestWriter &w, QdbWEntity *, QdbWEntity *) { w.entity(std::string(296, 'n').c_str(), kGlobal); },
       &Layout::sw, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TestWriter w(3);
    QdbWEntity *a = w.entity("a", kFunction);
    QdbWEntity *b = w.entity("b", kFunction);
    c.add(w, a, b);
    uint32_t flags = a->refFlags;
    Bytes bytes = w.encode();
    EXPECT_EQ(layoutOf(bytes).*c.field, c.expected);
    Decoded d(bytes);
    ASSERT_EQ(d.status, QDB_OK);
    EXPECT_EQ(d.fe(0)->refFlags, flags);
    auto refs = fileRefs(d.file, -1, -1);
    EXPECT_EQ((int)refs.size(), w.file.referenceCount);
    for (const QdbFReference &r : refs) EXPECT_TRUE(r.line == 255 || r.line == 300 || r.line == 70000 || r.line == 1);
  }
}

TEST(RecordEncode, OneFreetextAddsAFifthStringFieldToEveryEntity) {
  for (bool withFreetext : {false, true}) {
    SCOPED_TRACE(withFreetext);
    TestWriter w(3);
    w.entity("main.c", kCodeFile);
    QdbWEntity *g = w.entity("g", kGlobal);
    if (withFreetext) w.freetext(g, "@Pa@@b");
    Bytes bytes = w.encode();
    Layout l = layoutOf(bytes);
    EXPECT_EQ(l.freetext, withFreetext ? 1 : 0);
    // The field is added to both entities, so main.c grows as well although it has no freetext;
    // its field is 0 and reads back as null.
    EXPECT_EQ(l.entitySize, withFreetext ? 11u : 10u);
    EXPECT_EQ(bytes.size(), l.end + l.h);
    Decoded d(bytes);
    ASSERT_EQ(d.status, QDB_OK);
    EXPECT_EQ(d.fe(0)->freetext, nullptr);
    if (withFreetext)
      EXPECT_STREQ(d.fe(1)->freetext, "@Pa@@b");
    else
      EXPECT_EQ(d.fe(1)->freetext, nullptr);
  }
}

// The offsets 0 and 4 are those of the two times at the start of the payload. Their width never
// varies, so a new time can overwrite the old bytes without encoding the record again.
TEST(RecordEncode, TimeFieldsCanBeRewrittenInPlace) {
  uint32_t offset;
  int w;
  uint8_t bytes[4];
  qdb_rEncodeModtime(0x11223344, &offset, &w, bytes);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
  qdb_rEncodeParsetime(0xA0000001, &offset, &w, bytes);
  EXPECT_EQ(offset, 4u);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0xA0, 0, 0, 1}));
}

TEST(RecordEncode, EntitiesOutOfOrderAreRefused) {
  TestWriter w(3);
  QdbWEntity *a = w.entity("a", kFunction);
  QdbWEntity *b = w.entity("b", kFunction);
  a->parent = b;  // a parent written after its child
  uint8_t *payload;
  uint32_t length;
  EXPECT_EQ(qdb_rWriteFile(&w.file, &payload, &length), QDB_DB_UNABLE_WRITE);
  EXPECT_EQ(payload, nullptr);
  uint8_t *none;
  // A null file is not an error: it gives QDB_OK and length 0.
  EXPECT_EQ(qdb_rWriteFile(nullptr, &none, &length), QDB_OK);
  EXPECT_EQ(length, 0u);
}

// --- reading ---

TEST(RecordRead, ReferencesParentsAndFlags) {
  SampleFile w;
  Bytes bytes = w.encode();
  Layout l = layoutOf(bytes);
  // The reference from f to the file's own entity (index 0) stores 1.
  EXPECT_EQ(bytes[l.referenceAt + 1 * l.referenceSize + l.kw], 1);
  Decoded d(bytes);
  ASSERT_EQ(d.status, QDB_OK);
  ASSERT_EQ(d.file->entityCount, 3);
  EXPECT_EQ(d.fe(0)->parent, nullptr);
  EXPECT_EQ(d.fe(1)->parent, d.fe(0));
  EXPECT_EQ(d.fe(2)->parent, d.fe(1));
  EXPECT_EQ(d.fe(0)->longName[0], '/');
  EXPECT_TRUE(std::string(d.fe(0)->longName).ends_with("/src/main.c")) << d.fe(0)->longName;
  EXPECT_STREQ(d.fe(1)->typeText, "int");

  // References come back in the order in which they were added to the entity.
  auto refs = entityRefs(d.fe(1));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].kind, kDefinein);
  EXPECT_EQ(refs[0].entity, d.fe(0));
  EXPECT_EQ(refs[0].origin, d.fe(1));
  EXPECT_EQ(refs[0].file, d.file);
  EXPECT_EQ(refs[0].line, 10);
  EXPECT_EQ(refs[0].column, 5);
  EXPECT_EQ(refs[1].kind, kUse);
  EXPECT_EQ(refs[1].entity, d.fe(2));
  EXPECT_EQ(refs[1].line, 12);

  uint32_t flags;
  ASSERT_EQ(qdb_rReadFlags(d.fe(1), &flags), QDB_OK);
  EXPECT_EQ(flags, w.function->refFlags);
  EXPECT_EQ(d.fe(1)->refFlags, w.function->refFlags);
  // An entity's flags are the OR of the flags of its reference kinds, and they are stored with the
  // entity, so they can be read without going through its references.
  EXPECT_EQ(flags, qdb_kRefFlags(kDefinein) | qdb_kRefFlags(kUse));
}

TEST(RecordRead, FileReferencesFilterByLineAndColumn) {
  SampleFile w;
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  struct Case {
    int32_t line, column;
    std::vector<std::pair<int, int32_t>> expected;  // origin index, kind
  } cases[] = {
      {-1, -1, {{0, kDefine}, {1, kDefinein}, {1, kUse}, {2, 586}}},
      {12, -1, {{1, kUse}, {2, 586}}},
      {-1, 5, {{0, kDefine}, {1, kDefinein}}},
      {12, 3, {{1, kUse}, {2, 586}}},
      {12, 5, {}},
      {99, -1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << ":" << c.column);
    auto refs = fileRefs(d.file, c.line, c.column);
    ASSERT_EQ(refs.size(), c.expected.size());
    for (size_t i = 0; i < refs.size(); i++) {
      EXPECT_EQ(refs[i].origin, d.fe(c.expected[i].first));
      EXPECT_EQ(refs[i].kind, c.expected[i].second);
    }
  }
}

TEST(RecordRead, InactiveRangesIncludeTheirBounds) {
  SampleFile w;
  // A range of one line, which tells inclusive bounds from exclusive ones.
  w.inactive(20, 20);
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  struct {
    int32_t line;
    int active;
  } cases[] = {{4, 1}, {5, 0}, {7, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 0}, {21, 1}};
  // The ranges belong to the file, so any of its entities can be used to ask.
  for (auto c : cases) EXPECT_EQ(qdb_rReadLineActive(d.fe(1), c.line), c.active) << c.line;
  int32_t *first, *last, count;
  ASSERT_EQ(qdb_rReadLineActiveList(d.fe(0), &first, &last, &count), QDB_OK);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(first[0], 5);
  EXPECT_EQ(last[0], 9);
  EXPECT_EQ(first[1], 20);
  EXPECT_EQ(last[1], 20);
  // The bounds come in two separate arrays, and the caller frees both.
  memFree(first, "test");
  memFree(last, "test");

  TestWriter none(3);
  none.entity("a.c", kCodeFile);
  Decoded e(none.encode());
  ASSERT_EQ(qdb_rReadLineActiveList(e.fe(0), &first, &last, &count), QDB_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(qdb_rReadLineActive(e.fe(0), 5), 1);
}

TEST(RecordRead, ExtensionPairsComeBackInOrder) {
  SampleFile w;
  // 255 is the most that the one-byte first number can hold, and 300 raises the line width to 2.
  w.extension(255, 300);
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  EXPECT_EQ(d.file->lineWidth, 2);
  int32_t *first, *second, count;
  ASSERT_EQ(qdb_rReadExtList(d.file, &first, &second, &count), QDB_OK);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(second[0], 7);
  EXPECT_EQ(first[1], 255);
  EXPECT_EQ(second[1], 300);
  // Both arrays have one more element than count, set to 0 as an end mark.
  EXPECT_EQ(first[2], 0);
  EXPECT_EQ(second[2], 0);
  memFree(first, "test");
  memFree(second, "test");

  TestWriter none(3);
  none.entity("a.c", kCodeFile);
  Decoded e(none.encode());
  ASSERT_EQ(qdb_rReadExtList(e.file, &first, &second, &count), QDB_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(first, nullptr);
}

TEST(RecordRead, MetricValuesByPositionInTheKindsClass) {
  SampleFile w;
  // Added after the three sample entities, so it has index 3 in the cases below.
  QdbWEntity *h = w.entity("h", kFunction, w.file_);
  w.metric(h, QDB_METRIC_CYCLOMATIC, 11);
  w.metric(h, QDB_METRIC_COUNT_LINE, 0x7fffffff);
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  // The global g adds nothing to the sum because its kind has no metric class.
  EXPECT_EQ(d.file->metricCount, classCount(kCodeFile) + 2 * classCount(kFunction));
  struct Case {
    int entity, metricId;
    int32_t value;
  } cases[] = {
      {1, QDB_METRIC_CYCLOMATIC, 7},
      {3, QDB_METRIC_CYCLOMATIC, 11},
      {3, QDB_METRIC_COUNT_LINE, 0x7fffffff},
      {1, QDB_METRIC_COUNT_LINE, 0},
      {2, QDB_METRIC_CYCLOMATIC, 0},  // a global has no class
      {0, QDB_METRIC_CYCLOMATIC, 0},  // not in the file class
  };
  QdbMetricClass *fileClass = nullptr;
  qdb_kMetricClass(kCodeFile, &fileClass);
  // The last case depends on this: position 0 means that the file class lacks the metric.
  ASSERT_EQ(qdb_mClassIndex(fileClass, qdbMetricById(QDB_METRIC_CYCLOMATIC)), 0);
  for (const Case &c : cases) {
    // Starts at -1 so that a reader which returns QDB_OK without setting the value is noticed. A
    // metric outside the class must give 0, not an error.
    int32_t value = -1;
    EXPECT_EQ(qdb_rReadMetric(d.fe(c.entity), qdbMetricById(c.metricId), &value), QDB_OK);
    EXPECT_EQ(value, c.value) << c.entity << " " << c.metricId;
  }
}

TEST(RecordRead, LinkNamesAreIndexPlusOneThenText) {
  SampleFile w;
  w.linkName(w.file_, "m");
  uint8_t *section;
  uint32_t size;
  qdb_rEncodeLinkname(&w.file, &section, &size);
  // The file is entity 0 and is written as 1, g is entity 2 and is written as 3. f has no link
  // name and leaves no entry. The number is one byte wide here because there are only three
  // entities.
  const Bytes expected = {1, 'm', 0, 3, 'g', '_', 0};
  ASSERT_EQ(size, expected.size());
  EXPECT_EQ(Bytes(section, section + size), expected);
  memFree(section, "test");
  Bytes bytes = w.encode();
  Layout l = layoutOf(bytes);
  EXPECT_EQ(Bytes(bytes.begin() + l.linkAt, bytes.begin() + l.linkAt + l.linkSize), expected);
  Decoded d(bytes);
  ASSERT_EQ(d.status, QDB_OK);
  ASSERT_NE(d.file->linkNames, nullptr);
  EXPECT_STREQ(d.file->linkNames[0], "m");
  // The array is indexed by entity, with null where there is no link name.
  EXPECT_EQ(d.file->linkNames[1], nullptr);
  EXPECT_STREQ(d.file->linkNames[2], "g_");

  TestWriter none(3);
  none.entity("a.c", kCodeFile);
  qdb_rEncodeLinkname(&none.file, &section, &size);
  EXPECT_EQ(section, nullptr);
  EXPECT_EQ(size, 0u);
  Decoded e(none.encode());
  EXPECT_EQ(e.file->linkNames, nullptr);
}

TEST(RecordRead, EqualStringsShareOnePoolString) {
  TestWriter w(3);
  w.entity("a.c", kCodeFile);
  w.entity("x", kGlobal, nullptr, "ns::x");
  w.entity("x", kGlobal, nullptr, "other::x");
  Bytes bytes = w.encode();
  Layout l = layoutOf(bytes);
  // The name is the first field of an entity, and the pool is small enough for one-byte offsets,
  // so comparing one byte compares the whole offset.
  EXPECT_EQ(bytes[l.entityAt + l.entitySize], bytes[l.entityAt + 2 * l.entitySize]);
  Decoded d(bytes);
  ASSERT_EQ(d.status, QDB_OK);
  // Compares the pointers, not the text: both entities refer to the same string.
  EXPECT_EQ(d.fe(1)->name, d.fe(2)->name);
  EXPECT_STREQ(d.fe(2)->longName, "other::x");
}

// --- sections ---

TEST(RecordSections, CommentSectionIsPlacedAndReadBack) {
  SampleFile w;
  // One slot per entity, addressed by its index, plus one extra. Create the table after the last
  // entity, or the slot count no longer matches the record.
  w.file.comments = qdb_cWNew(w.file.entityCount + 1);
  qdb_cWAdd(w.file.comments, 1, "f", kDefinein, QDB_COMMENT_BEFORE, "/* f */");
  qdb_cWAdd(w.file.comments, 0, "main.c", kDefinein, QDB_COMMENT_AFTER, "// top");
  uint8_t *alone;
  uint32_t aloneSize;
  // Encoding the section alone leaves the table in place, so the full encode below writes the same
  // comments again.
  qdb_rEncodeComment(&w.file, &alone, &aloneSize);
  ASSERT_EQ(aloneSize, qdb_cSectionSize(w.file.comments));
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  uint32_t offset, size;
  // The offset counts from the start of the payload, which lets the checks below look into d.bytes
  // directly.
  ASSERT_EQ(qdb_rCommentSection(d.file, &offset, &size), QDB_OK);
  ASSERT_EQ(size, aloneSize);
  const uint8_t *bytes;
  ASSERT_EQ(qdb_rReadRange(d.file, offset, size, &bytes), QDB_OK);
  EXPECT_EQ(Bytes(bytes, bytes + size), Bytes(alone, alone + aloneSize));
  memFree(alone, "test");
  // The 11-byte head: slot count (entities + 1), entry count, three widths (kind width 3).
  EXPECT_EQ(be(d.bytes, offset, 4), 4u);
  EXPECT_EQ(be(d.bytes, offset + 4, 4), 2u);
  EXPECT_EQ(bytes[10], 3);
  uint32_t count;
  QdbCommentEntry **entries = qdb_cSectionSlot(bytes, size, 1, &count);
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(entries[0]->text, "/* f */");
  EXPECT_EQ(entries[0]->position, QDB_COMMENT_BEFORE);
  EXPECT_EQ(entries[0]->kind, kDefinein);
  qdb_cEntriesFree(entries);
}

TEST(RecordSections, ATableWithoutCommentsGivesAnEmptySection) {
  SampleFile w;
  w.file.comments = qdb_cWNew(w.file.entityCount + 1);
  uint8_t *section;
  uint32_t size;
  // A table without entries produces no bytes at all, not even a head.
  qdb_rEncodeComment(&w.file, &section, &size);
  EXPECT_EQ(section, nullptr);
  EXPECT_EQ(size, 0u);
  Decoded d(w.encode());
  ASSERT_EQ(d.status, QDB_OK);
  EXPECT_EQ(d.file->commentSize, 0u);
}

TEST(RecordSections, MacroSectionIsConsumedAndReadBack) {
  SampleFile w;
  w.file.macros = macroExpansionsAdd(nullptr, "MAX", "((a)>(b)?(a):(b))", 10, 4);
  // The table already exists, so the result, needed on the first call, is ignored here.
  macroExpansionsAdd(w.file.macros, "MAX", "((a)>(b)?(a):(b))", 300, 4);
  // Taken before encoding, because the encoder consumes the table.
  const uint64_t expected = macroExpansionsSize(w.file.macros);
  Bytes bytes = w.encode();
  EXPECT_EQ(w.file.macros, nullptr);
  Decoded d(bytes);
  ASSERT_EQ(d.status, QDB_OK);
  EXPECT_EQ(d.file->macroSize, expected);
  uint8_t *section;
  uint32_t size;
  ASSERT_EQ(qdb_rMacroSection(d.file, &section, &size), QDB_OK);
  ASSERT_EQ(size, expected);
  MacroExpansions *table = macroExpansionsDecode(section, size);
  ASSERT_NE(table, nullptr);
  // Column 5 lies inside the use of MAX, which starts at column 4, so the lookup finds an entry by
  // a position within the name and not only by its start.
  const MacroExpansionEntry *use = macroExpansionsLookupEntry(table, "MAX", 300, 5);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->line, 300);
  macroExpansionsFree(table);
  memFree(section, "test");

  TestWriter none(3);
  none.entity("a.c", kCodeFile);
  Decoded e(none.encode());
  ASSERT_EQ(qdb_rMacroSection(e.file, &section, &size), QDB_OK);
  EXPECT_EQ(section, nullptr);
  EXPECT_EQ(size, 0u);
}

// --- corrupt records ---

TEST(RecordCorrupt, EveryCutBeforeTheZeroFillIsRefused) {
  SampleFile w;
  w.file.comments = qdb_cWNew(w.file.entityCount + 1);
  qdb_cWAdd(w.file.comments, 1, "f", kDefinein, QDB_COMMENT_BEFORE, "/* f */");
  w.file.macros = macroExpansionsAdd(nullptr, "M", "1", 3, 3);
  Bytes full = w.encode();
  Layout l = layoutOf(full);
  // A cut before l.end removes bytes of a section and must be refused. From l.end on only zero
  // fill is lost, and the record still reads.
  for (size_t cut = 0; cut < full.size(); cut++) {
    Decoded d(Bytes(full.begin(), full.begin() + cut));
    EXPECT_EQ(d.status, cut < l.end ? QDB_DB_CORRUPT : QDB_OK) << "cut at " << cut;
    if (d.file) {
      // The entity array is there exactly when the read succeeded, so a failed read leaves no
      // half-filled array behind.
      EXPECT_EQ(d.file->fentities == nullptr, d.status != QDB_OK);
    }
  }
}

// A bad name already stops the head reader, so no file is created. The huge length also tests
// 32-bit overflow: 0xFFFFFFF0 plus the 12 bytes before the name and the 52 of the header wraps to
// 48, which looks like a small size.
TEST(RecordCorrupt, FixedPartMustHoldANulTerminatedName) {
  Bytes good = SampleFile().encode();
  struct Case {
    const char *what;
    std::function<void(Bytes &)> damage;
  } cases[] = {
      {"name length 0", [](Bytes &b) { putBe(b, 8, 0, 4); }},
      {"name length past the end", [](Bytes &b) { putBe(b, 8, (uint32_t)b.size(), 4); }},
      {"name length huge", [](Bytes &b) { putBe(b, 8, 0xFFFFFFF0, 4); }},
      {"name without NUL", [](Bytes &b) { b[12 + be(b, 8, 4) - 1] = 'x'; }},
  };
  for (const Case &c : cases) {
    Bytes bad = good;
    c.damage(bad);
    Decoded d(bad);
    EXPECT_EQ(d.headStatus, QDB_DB_CORRUPT) << c.what;
    EXPECT_EQ(d.file, nullptr) << c.what;
  }
}

TEST(RecordCorrupt, HeaderValuesMustFitThePayload) {
  SampleFile w;
  w.file.comments = qdb_cWNew(w.file.entityCount + 1);
  qdb_cWAdd(w.file.comments, 1, "f", kDefinein, QDB_COMMENT_BEFORE, "/* f */");
  Bytes good = w.encode();
  const uint32_t h = layoutOf(good).h;
  // The positions are relative to the header. Some counts make a size wrap to a harmless number in
  // 32 bits: 0x40000000 metrics of 4 bytes and 0x80000000 extension pairs of 2 bytes both come to
  // 0, so the sizes need wider arithmetic or a check before multiplying.
  struct Case {
    const char *what;
    uint32_t at;
    uint32_t value;
    int width;
  } cases[] = {
      {"no entities", 1, 0, 4},
      {"huge entity count", 1, 0xFFFFFFFF, 4},
      {"entity count one too many for the fill", 1, 1000, 4},
      {"huge reference count", 5, 0xFFFFFFFF, 4},
      {"huge extension count", 9, 0x80000000, 4},
      {"huge inactive count", 13, 0x7FFFFFFF, 4},
      {"huge metric count", 17, 0x40000000, 4},
      {"freetext flag 2", 21, 2, 1},
      {"huge comment section", 22, 0xFFFFFFF0, 4},
      {"huge link-name section", 26, 0xFFFFFFFF, 4},
      {"huge macro section", 30, 0xFFFFFF00, 4},
      {"huge string pool", 34, 0xFFFFFFFF, 4},
      {"kind width 0", 38, 0, 1},
      {"kind width 5", 38, 5, 1},
      {"extension width 2", 39, 2, 1},
      {"line width 0", 40, 0, 1},
      {"column width 9", 41, 9, 1},
      {"reference-count width 0", 42, 0, 1},
      {"flags width 255", 43, 255, 1},
  };
  for (const Case &c : cases) {
    Bytes bad = good;
    putBe(bad, h + c.at, c.value, c.width);
    Decoded d(bad);
    EXPECT_EQ(d.status, QDB_DB_CORRUPT) << c.what;
    // The fixed part is undamaged, so the head is read and the file exists; only its entities are
    // missing.
    ASSERT_NE(d.file, nullptr);
    EXPECT_EQ(d.file->fentities, nullptr) << c.what;
    // Readers of a record that failed to read fail again instead of using its values.
    QdbFReference *list;
    int32_t count;
    EXPECT_EQ(qdb_rReadFileRefs(d.file, -1, -1, &list, &count), QDB_DB_CORRUPT) << c.what;
    EXPECT_EQ(list, nullptr);
  }
}

TEST(RecordCorrupt, EntityRecordsAreChecked) {
  SampleFile w;
  Bytes good = w.encode();
  const Layout l = layoutOf(good);
  // The start of entity f, which is also the offset field of its name.
  const uint32_t e1 = l.entityAt + l.entitySize;
  // Entity numbers are index + 1, so for f a parent of 2 is f itself and 3 is g, while 1 is the
  // file. g's only reference has index 3, so a count of 2 would run to 5 in a table of 4. A string
  // offset equal to the pool size points at the last NUL and is a valid empty string.
  struct Case {
    const char *what;
    uint32_t at;
    uint32_t value;
    int width;
    int status;
  } cases[] = {
      {"string offset past the pool", e1, l.poolSize + 1, l.sw, QDB_DB_CORRUPT},
      {"string offset at the pool's last NUL", e1, l.poolSize, l.sw, QDB_OK},
      {"type text offset past the pool", e1 + 3 * (uint32_t)l.sw, 255, l.sw, QDB_DB_CORRUPT},
      {"unknown entity kind", entityAt(l, 1).kind, 0xFF, l.kw, QDB_DB_CORRUPT},
      {"parent is the entity itself", entityAt(l, 1).parent, 2, l.iw, QDB_DB_CORRUPT},
      {"parent after the entity", entityAt(l, 1).parent, 3, l.iw, QDB_DB_CORRUPT},
      {"parent outside the record", entityAt(l, 2).parent, 200, l.iw, QDB_DB_CORRUPT},
      {"first entity with a parent", entityAt(l, 0).parent, 1, l.iw, QDB_DB_CORRUPT},
      {"parent earlier", entityAt(l, 2).parent, 1, l.iw, QDB_OK},
      {"reference count past the table", entityAt(l, 2).refCount, 2, l.rw, QDB_DB_CORRUPT},
      {"first reference past the table", entityAt(l, 2).firstRef, 4, l.xw, QDB_DB_CORRUPT},
      {"first metric past the table", entityAt(l, 1).firstMetric, l.metrics, l.mw, QDB_DB_CORRUPT},
      {"pool without a final NUL", l.poolAt + l.poolSize - 1, 'x', 1, QDB_DB_CORRUPT},
      {"link-name index 0", l.linkAt, 0, l.iw, QDB_DB_CORRUPT},
      {"link-name index past the entities", l.linkAt, 4, l.iw, QDB_DB_CORRUPT},
      {"link name without NUL", l.linkAt + l.linkSize - 1, 'x', 1, QDB_DB_CORRUPT},
  };
  for (const Case &c : cases) {
    Bytes bad = good;
    putBe(bad, c.at, c.value, c.width);
    Decoded d(bad);
    EXPECT_EQ(d.status, c.status) << c.what;
    if (d.file) {
      EXPECT_EQ(d.file->fentities != nullptr, c.status == QDB_OK) << c.what;
    }
  }
}

// Opening a record does not check its references, so the damaged record still opens and the error
// appears only in readers that reach the bad one.
TEST(RecordCorrupt, ReferenceRecordsAreCheckedWhenRead) {
  SampleFile w;
  Bytes good = w.encode();
  const Layout l = layoutOf(good);
  const uint32_t secondOfF = l.referenceAt + 2 * l.referenceSize;  // f's reference to g
  struct Case {
    const char *what;
    uint32_t at;
    uint32_t value;
    int width;
  } cases[] = {
      {"target 0", secondOfF + l.kw, 0, l.iw},
      {"target past the entities", secondOfF + l.kw, 4, l.iw},
      {"unknown reference kind", secondOfF, 0xFF, l.kw},
  };
  for (const Case &c : cases) {
    Bytes bad = good;
    putBe(bad, c.at, c.value, c.width);
    Decoded d(bad);
    ASSERT_EQ(d.status, QDB_OK) << c.what;
    int status;
    // The whole list is refused although f's first reference is intact.
    entityRefs(d.fe(1), &status);
    EXPECT_EQ(status, QDB_DB_CORRUPT) << c.what;
    // The file entity's own reference is not damaged, so reading it still works; the list over the
    // whole file below includes the bad one and fails.
    entityRefs(d.fe(0), &status);
    EXPECT_EQ(status, QDB_OK) << c.what;
    fileRefs(d.file, -1, -1, &status);
    EXPECT_EQ(status, QDB_DB_CORRUPT) << c.what;
  }
}

TEST(RecordCorrupt, ForeignFileEntitiesAreRefused) {
  Decoded d(SampleFile().encode());
  ASSERT_EQ(d.status, QDB_OK);
  // The copy has a valid file pointer, so only its address, outside the fentities array, shows
  // that it is not one of the record's entities.
  QdbFEntity stray = *d.fe(1);  // claims the record, is not in its array
  QdbFReference *list;
  int32_t count;
  EXPECT_EQ(qdb_rReadEntityRefs(&stray, &list, &count), QDB_DB_CORRUPT);
  uint32_t flags;
  EXPECT_EQ(qdb_rReadFlags(&stray, &flags), QDB_DB_CORRUPT);
  EXPECT_EQ(qdb_rReadEntityRefs(nullptr, &list, &count), QDB_OK);
  EXPECT_EQ(list, nullptr);
}

// --- through a database file ---

TEST(RecordBlock, ReadsThroughTheStorage) {
  TempDir dir;
  std::string path = dir.at("t.qdb");
  ASSERT_EQ(qdb_sDbCreate(path.c_str(), 0x100047, 3), QDB_OK);
  QdbStorage *storage;
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &storage), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(storage), QDB_OK);
  SampleFile w;
  Bytes payload = w.encode();
  QdbBlock *filler, *block;
  // Stored first so that the record is not the first block in the database.
  ASSERT_EQ(qdb_sBlockStore(storage, "xyz", 3, 2, &filler), QDB_OK);
  ASSERT_EQ(qdb_sBlockStore(storage, payload.data(), (uint32_t)payload.size(), 4, &block), QDB_OK);
  ASSERT_NE(block, nullptr);

  QdbFile *file;
  // The head alone already gives the name and the times; entities are there only after
  // qdb_rReadFile.
  ASSERT_EQ(qdb_rReadFileHead(block, nullptr, &file), QDB_OK);
  EXPECT_EQ(file->alternate, 1);
  EXPECT_STREQ(file->storedName, "src/main.c");
  EXPECT_EQ(file->modtime, 1000u);
  ASSERT_EQ(qdb_rReadFile(file), QDB_OK);
  EXPECT_STREQ(file->fentities[2].name, "g");
  auto refs = fileRefs(file, 12, -1);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].entity, &file->fentities[2]);
  EXPECT_EQ(qdb_rReadLineActive(&file->fentities[0], 7), 0);
  int32_t value;
  EXPECT_EQ(qdb_rReadMetric(&file->fentities[1], qdbMetricById(QDB_METRIC_CYCLOMATIC), &value), QDB_OK);
  EXPECT_EQ(value, 7);
  // Freed while the storage is still open, because the file was read from one of its blocks.
  qdb_rFileFree(file);

  EXPECT_EQ(qdb_sDbWriteEnd(storage), QDB_OK);
  qdb_sDbFileClose(storage);
}

}  // namespace
