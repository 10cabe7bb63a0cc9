/*
 * Tests the writing of one file's entities, references, metrics and text, first in memory and then
 * through storage and the index. A begun file becomes the current one, later write calls add to
 * it, and its end tries to store it and frees it whatever the status. The tests build on this in
 * three layers: no database, a store open for writing, and a database created, updated, closed and
 * opened again. The current file is global state, so each fixture ends leftover files in its
 * teardown. Anything a test needs from the written file must be taken before that file ends.
 */
#include "qdb/index/writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/allocstr.h"
#include "base/debug.h"
#include "base/file.h"
#include "base/md5.h"
#include "base/mem.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/open_database.h"
#include "qdb/index/record.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"
#include "tests/base/test_support.h"
#include "tests/qdb/record_fixtures.h"

namespace {

// The reference tests rely on kCall and kCallby being each other's inverse: writing one kind on
// the first entity puts the other kind on the second.
constexpr int32_t kHeaderFile = 267, kMacro = 269;
constexpr int32_t kCall = 519, kCallby = 520, kDefine = 533;
constexpr int32_t kAdaFile = 4123, kAdaProcedure = 4143, kAdaCall = 8199;
constexpr int kLangAda95 = 2, kLangCpp = 4, kLangFortran90 = 6, kLangJava = 8;

// String fields are numbers that refer to the current file's pool, not pointers. The entity must
// therefore belong to the file that is current now: after its end, or while another file is
// stacked on it, the same number would be looked up in the wrong pool. The tests expect 0 in a
// field that was given no string.
const char *pooled(QdbWEntity *entity, uint32_t QdbWEntity::*field) {
  return qdb_wEntityString(qdb_wfileCurrent(), entity->*field);
}

// Ends every file a failed test may have left begun.
void endAll() {
  while (qdb_wfileCurrent()) qdbWriteFileEnd();
}

// Writer state with no database open: only the in-memory building is seen.
class WriterMemory : public ::testing::Test {
 protected:
  // The head exists even without a database; clearing its db pointer makes the end of a file
  // refuse to store, so these tests look at the structures before ending the file.
  void SetUp() override {
    qorvexStart(nullptr);
    qdb_kInit();
    qdb_dbCurrent()->db = nullptr;
  }
  void TearDown() override { endAll(); }
};

// The file's own entity takes id 0 and counts as an entity, so an empty file has a count of 1. Its
// short name is cut from the path, while the long name keeps the whole path.
TEST_F(WriterMemory, EmptyFileHoldsOnlyItsOwnEntity) {
  QdbWEntity *own = qdbWriteFileBegin("/src/dir/main.c", nullptr, kCodeFile, kLangCpp);
  ASSERT_NE(own, nullptr);
  QdbWFile *file = qdb_wfileCurrent();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(own->id, 0);
  EXPECT_EQ(own->kind, kCodeFile);
  EXPECT_EQ(own->parent, nullptr);
  EXPECT_EQ(file->entityCount, 1);
  EXPECT_EQ(file->referenceCount, 0);
  EXPECT_EQ(qdb_wfileFirst(file), own);
  EXPECT_STREQ(qdb_wfilePath(file), "/src/dir/main.c");
  EXPECT_STREQ(pooled(own, &QdbWEntity::name), "main.c");
  EXPECT_STREQ(pooled(own, &QdbWEntity::longName), "/src/dir/main.c");
  EXPECT_EQ(own->externalName, 0u);
  EXPECT_EQ(own->typeText, 0u);
  EXPECT_EQ(file->modtime, 0u);  // no such file on disk
  EXPECT_GT(file->parsetime, 0u);
  // No database is open: the file cannot be stored, and says so; the file is gone either way.
  EXPECT_EQ(qdbWriteFileEnd(), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  EXPECT_EQ(qdbWriteFileEnd(), QDB_OK);  // nothing begun
  EXPECT_EQ(qdbWriteFileEndAlternate(), QDB_OK);
}

// Each write call has to tolerate that no file is begun, and null entities or metrics with it. A
// begin without a name must not leave a current file behind either.
TEST_F(WriterMemory, WritingWithoutACurrentFileDoesNothing) {
  EXPECT_EQ(qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr), nullptr);
  qdbWriteInactive(1, 2);
  qdbWriteExtension(1, 2);
  qdbWriteMacroExpansion("M", "1", 1, 1);
  qdbWriteReference(nullptr, nullptr, kCall, 1, 1, nullptr, 0);
  qdbWriteFreetext(nullptr, 4, "x");
  qdbWriteLinkname(nullptr, "x");
  qdbWriteMetric(nullptr, nullptr, 1);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  EXPECT_EQ(qdbWriteFileBegin(nullptr, nullptr, kCodeFile, kLangCpp), nullptr);
  EXPECT_EQ(qdb_wfileFirst(nullptr), nullptr);
  EXPECT_EQ(qdb_wfilePath(nullptr), nullptr);
}

// Ids follow writing order after the file's own 0: f gets 1 and the macro 2, which makes the count
// 3. Both entities are named "f" to show that an equal name does not merge them.
TEST_F(WriterMemory, EntitiesGetIdsStringsParentsAndMetricColumns) {
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWFile *file = qdb_wfileCurrent();
  QdbWEntity *f = qdbWriteEntity("f", "ns::f", nullptr, "int (void)", kFunction, nullptr);
  QdbWEntity *m = qdbWriteEntity("f", nullptr, nullptr, nullptr, kMacro, f);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(f->id, 1);
  EXPECT_EQ(m->id, 2);
  EXPECT_EQ(file->entityCount, 3);
  EXPECT_EQ(m->parent, f);
  EXPECT_EQ(f->name, m->name);  // one pool string for both
  EXPECT_STREQ(pooled(f, &QdbWEntity::typeText), "int (void)");
  // An absent long name stays 0; it is not filled in from the short name.
  EXPECT_EQ(m->longName, 0u);
  // Ring order is writing order, the ring held by its last entity.
  EXPECT_EQ(file->entities, m);
  // The ring is closed: from the last entity m, next leads to the file's own entity, then to f,
  // then back to m.
  EXPECT_EQ(qdb_wfileFirst(file)->next, f);
  EXPECT_EQ(m->next, qdb_wfileFirst(file));
  // Metric columns: one per member of the kind's class, none for a kind without class.
  QdbMetricClass *functions = nullptr, *files = nullptr;
  qdb_kMetricClass(kFunction, &functions);
  qdb_kMetricClass(kCodeFile, &files);
  ASSERT_GT(qdb_mClassCount(functions), 0);
  EXPECT_NE(f->metrics, nullptr);
  EXPECT_EQ(m->metrics, nullptr);
  // The file's total covers its own entity too, so it is the columns of the function class plus
  // those of the code file class; the macro adds none.
  EXPECT_EQ(file->metricCount, qdb_mClassCount(functions) + qdb_mClassCount(files));
}

// A value's column is the metric's position in the class of the entity's kind. The last member is
// written before the first, so columns filled simply in the order of the calls would fail here.
TEST_F(WriterMemory, MetricValuesGoToTheirClassPosition) {
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWEntity *f = qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr);
  QdbWEntity *m = qdbWriteEntity("M", nullptr, nullptr, nullptr, kMacro, nullptr);
  QdbMetricClass *functions = nullptr;
  qdb_kMetricClass(kFunction, &functions);
  QdbMetric **members = nullptr;
  int count = 0;
  qdb_mClassMetrics(functions, &members, &count);
  ASSERT_GT(count, 1);
  QdbMetric *first = members[0], *last = members[count - 1];
  qdbWriteMetric(f, last, 7);
  qdbWriteMetric(f, first, -3);
  qdbWriteMetric(m, first, 5);  // no class: ignored
  EXPECT_EQ(f->metrics[count - 1], 7);
  EXPECT_EQ(f->metrics[0], -3);
  // Columns that were never written must read as zero, since they are stored along with the
  // others.
  for (int i = 1; i < count - 1; i++) EXPECT_EQ(f->metrics[i], 0) << i;
  // A metric outside the class changes nothing.
  for (int id = 1; id < QDB_METRIC_ID_SLOTS; id++) {
    QdbMetric *metric = qdb_mById(id);
    if (!metric || qdb_mClassIndex(functions, metric)) continue;
    std::vector<int32_t> before(f->metrics, f->metrics + count);
    qdbWriteMetric(f, metric, 99);
    EXPECT_EQ(std::vector<int32_t>(f->metrics, f->metrics + count), before);
    break;
  }
}

// One call adds two references, one on each entity's ring, at the same line and column. The file's
// count therefore rises by 2 per call, while each entity's own count rises by 1.
TEST_F(WriterMemory, AReferenceIsWrittenWithItsInverse) {
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWFile *file = qdb_wfileCurrent();
  QdbWEntity *f = qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr);
  QdbWEntity *g = qdbWriteEntity("g", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(f, g, kCall, 12, 5, nullptr, 0);
  EXPECT_EQ(file->referenceCount, 2);
  ASSERT_EQ(f->refCount, 1);
  ASSERT_EQ(g->refCount, 1);
  EXPECT_EQ(f->refs->kind, kCall);
  EXPECT_EQ(f->refs->other, g);
  EXPECT_EQ(g->refs->kind, kCallby);
  EXPECT_EQ(g->refs->other, f);
  EXPECT_EQ(g->refs->line, 12);
  EXPECT_EQ(g->refs->column, 5);
  EXPECT_EQ(f->refFlags, qdb_kRefFlags(kCall));
  EXPECT_EQ(g->refFlags, qdb_kRefFlags(kCallby));
  EXPECT_EQ(file->largestLine, 12);
  EXPECT_EQ(file->largestColumn, 5);
  EXPECT_EQ(file->largestRefCount, 1);
  // A second call of f: its ring keeps writing order and the largest values grow.
  qdbWriteReference(f, g, kCall, 30, 2, g, 1);
  EXPECT_EQ(file->referenceCount, 4);
  EXPECT_EQ(f->refCount, 2);
  EXPECT_EQ(f->refs->line, 30);
  EXPECT_EQ(f->refs->next->line, 12);
  EXPECT_EQ(file->largestLine, 30);
  // Line and column maxima are kept independently: the second call raises the line from 12 to 30,
  // but its column 2 does not lower the 5 already seen.
  EXPECT_EQ(file->largestColumn, 5);
  EXPECT_EQ(file->largestRefCount, 2);
  // A missing entity writes nothing.
  qdbWriteReference(f, nullptr, kCall, 40, 1, nullptr, 0);
  qdbWriteReference(nullptr, g, kCall, 40, 1, nullptr, 0);
  EXPECT_EQ(file->referenceCount, 4);
  EXPECT_EQ(file->largestLine, 30);
}

// Computes the expected checksum independently of the writer. The buffer holds 16 digits and the
// terminating zero. The lambda takes an unsigned char because tolower is undefined for negative
// values other than EOF.
std::string hex16(std::string text, bool lower) {
  if (lower) std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  char out[17];
  md5Hex16(text.c_str(), (int)text.size(), out);
  return out;
}

// The checksum covers the long name, or the short name if there is no long one, or nothing if both
// are null, followed by the external name. Ada and Fortran text is lowered first, Java text is
// not, and C++ keeps its external name whatever the length. For Ada the limit lies between 15
// characters, kept, and 16, replaced: "Pkg.Proc" with "Pkg_Ada_Extern16" is hashed as
// "pkg.procpkg_ada_extern16".
TEST_F(WriterMemory, LongExternalNamesBecomeChecksumsOutsideC) {
  const std::string ext16 = "Pkg_Ada_Extern16";  // 16 characters
  const std::string ext15 = "Pkg_Ada_Extern1";
  const std::string ext30 = "a_very_long_external_name_here";
  struct Case {
    int language;
    const char *name;
    const char *longName;
    std::string external;
    std::string expected;
  } cases[] = {
      {kLangAda95, "Proc", "Pkg.Proc", ext16, hex16("Pkg.Proc" + ext16, true)},
      {kLangAda95, "Proc", "Pkg.Proc", ext15, ext15},
      {kLangAda95, "Proc", nullptr, ext30, hex16("Proc" + ext30, true)},
      {kLangAda95, nullptr, nullptr, ext30, hex16(ext30, true)},
      {kLangFortran90, "Sub", "Mod::Sub", ext30, hex16("Mod::Sub" + ext30, true)},
      {kLangJava, "M", "Pkg.M", ext30, hex16("Pkg.M" + ext30, false)},
      {kLangCpp, "f", "ns::f", ext30, ext30},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.external + " language " + std::to_string(c.language));
    qdbWriteFileBegin("/src/x", nullptr, kCodeFile, c.language);
    QdbWEntity *e = qdbWriteEntity(c.name, c.longName, c.external.c_str(), nullptr, kMacro, nullptr);
    ASSERT_NE(e, nullptr);
    // Copied into a string because the pool goes away with the file at the end of this turn.
    std::string stored = pooled(e, &QdbWEntity::externalName);
    EXPECT_EQ(stored, c.expected);
    // Only a replaced name has a fixed form: exactly 16 hexadecimal digits in upper case.
    if (stored != c.external) {
      EXPECT_EQ(stored.size(), 16u);
      EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    qdbWriteFileEnd();
  }
}

// Each field number maps to a tag that starts with "@", and an "@" inside a value is doubled so
// that it cannot be taken for the start of the next tag. Field 4 with "a@b" gives "@P" and "a@@b";
// field 13 with "8" then adds "@a78", and field 1 with "@" adds "@A@@".
TEST_F(WriterMemory, FreetextFieldsAreTaggedEscapedAndAppended) {
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWFile *file = qdb_wfileCurrent();
  QdbWEntity *f = qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr);
  QdbWEntity *g = qdbWriteEntity("g", nullptr, nullptr, nullptr, kFunction, nullptr);
  for (int ignored : {0, 14, -1}) qdbWriteFreetext(f, ignored, "x");
  qdbWriteFreetext(f, 4, nullptr);
  EXPECT_EQ(f->freetextText, nullptr);
  EXPECT_EQ(file->freetext, 0);
  qdbWriteFreetext(f, 4, "a@b");
  ASSERT_NE(f->freetextText, nullptr);
  EXPECT_STREQ(allocstrText(f->freetextText), "@Pa@@b");
  qdbWriteFreetext(f, 13, "8");
  qdbWriteFreetext(f, 1, "@");
  EXPECT_STREQ(allocstrText(f->freetextText), "@Pa@@b@a78@A@@");
  // This is a flag, not a count: it is still 1 after three fields have been written.
  EXPECT_EQ(file->freetext, 1);
  EXPECT_EQ(g->freetextText, nullptr);
}

// A text of 1000 characters is kept whole. A longer one is cut so that the result is again 1000:
// 997 characters and three dots. Entries are found by name together with the two position numbers
// they were written with.
TEST_F(WriterMemory, LongMacroExpansionsAreCut) {
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWFile *file = qdb_wfileCurrent();
  const std::string exact(1000, 'x'), longer(1500, 'y');
  qdbWriteMacroExpansion("EXACT", exact.c_str(), 3, 1);
  qdbWriteMacroExpansion("LONG", longer.c_str(), 4, 2);
  qdbWriteMacroExpansion("NONE", nullptr, 5, 1);
  ASSERT_NE(file->macros, nullptr);
  const MacroExpansionEntry *kept = macroExpansionsLookupEntry(file->macros, "EXACT", 3, 1);
  const MacroExpansionEntry *cut = macroExpansionsLookupEntry(file->macros, "LONG", 4, 2);
  ASSERT_TRUE(kept && kept->text);
  ASSERT_TRUE(cut && cut->text);
  EXPECT_EQ(std::string(kept->text->text), exact);
  EXPECT_EQ(std::string(cut->text->text), std::string(997, 'y') + "...");
}

// An entity has one link name: a later call replaces it and null removes it. Ranges, in contrast,
// pile up in a ring held by the last one written.
TEST_F(WriterMemory, LinkNamesRangesAndStackedFiles) {
  QdbWEntity *own = qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  QdbWFile *outer = qdb_wfileCurrent();
  qdbWriteLinkname(own, "_a");
  qdbWriteLinkname(own, "_b");
  EXPECT_STREQ(own->linkName, "_b");
  qdbWriteLinkname(own, nullptr);
  EXPECT_EQ(own->linkName, nullptr);
  qdbWriteInactive(10, 20);
  // A range that ends before it starts is counted like any other, with its numbers unchanged.
  qdbWriteInactive(30, 25);
  qdbWriteExtension(1, 40);
  qdbWriteExtension(256, 50);  // does not fit the record's byte
  EXPECT_EQ(outer->inactiveCount, 2);
  EXPECT_EQ(outer->extensionCount, 1);
  EXPECT_EQ(outer->inactives->first, 30);
  EXPECT_EQ(outer->inactives->next->first, 10);
  // The end of an accepted extension raises the largest line to 40; the refused one must not, or
  // this would be 50.
  EXPECT_EQ(outer->largestLine, 40);
  // A file begun inside another stacks on it; its end makes the outer one current again.
  QdbWEntity *innerOwn = qdbWriteFileBeginAlternate("inner", "/src/inner.h", kHeaderFile, kLangCpp);
  QdbWFile *inner = qdb_wfileCurrent();
  ASSERT_NE(inner, outer);
  EXPECT_EQ(inner->enclosing, outer);
  EXPECT_EQ(inner->alternate, 1);
  EXPECT_EQ(innerOwn->id, 0);
  EXPECT_STREQ(pooled(innerOwn, &QdbWEntity::name), "inner");
  EXPECT_EQ(innerOwn->externalName, 0u);
  QdbWEntity *f = qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr);
  // Ids and counts belong to each file alone: the inner file starts again at 0 for itself and 1
  // for f, and the outer count stays at 1.
  EXPECT_EQ(f->id, 1);
  EXPECT_EQ(outer->entityCount, 1);
  qdbWriteFileEndAlternate();
  EXPECT_EQ(qdb_wfileCurrent(), outer);
  qdbWriteFileEnd();
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
}

// Turns a debug switch on or off by passing it as a command line would. The strings are local and
// not constant because debugArgs takes a writable argument array, and the array ends in null by
// the usual convention.
void setSwitch(const char *setting) {
  std::string flag = "-DEBUG", value = setting, program = "test";
  char *argv[] = {program.data(), flag.data(), value.data(), nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
}

// Compares the whole trace output byte for byte, so a change of wording, spacing or order in any
// of these lines shows up here.
TEST_F(WriterMemory, TraceLinesOfWrittenItems) {
  QdbMetricClass *functions = nullptr;
  qdb_kMetricClass(kFunction, &functions);
  QdbMetric **members = nullptr;
  int count = 0;
  qdb_mClassMetrics(functions, &members, &count);
  ASSERT_GT(count, 0);
  qdbWriteFileBegin("/src/a.c", nullptr, kCodeFile, kLangCpp);
  // Switched on only after the last fatal assertion, so an early return cannot leave tracing on
  // for later tests. The switches are off again before the output is compared.
  setSwitch("qdb:write=on");
  setSwitch("qdb:metric=on");
  testing::internal::CaptureStdout();
  QdbWEntity *f = qdbWriteEntity("f", "ns::f", "_f", "int", kFunction, nullptr);
  QdbWEntity *g = qdbWriteEntity("g", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(f, g, kCall, 7, 3, g, 2);
  qdbWriteLinkname(g, "_g");
  qdbWriteInactive(4, 6);
  qdbWriteExtension(1, 9);
  qdbWriteMacroExpansion("M", "1", 2, 1);
  qdbWriteMetric(f, members[0], 4);
  qdbWriteFileEnd();
  std::string out = testing::internal::GetCapturedStdout();
  setSwitch("qdb:write=off");
  setSwitch("qdb:metric=off");
  // Pads the left part to 40 characters and leaves longer text alone; the condition keeps the
  // unsigned subtraction from wrapping round. "Qdb: g(2)" has 9 characters and gets 31 spaces.
  // Entity lines show the long name if there is one, as in "ns::f(1)", but reference lines show
  // the short name, "f(1)".
  auto padded = [](std::string text) { return text.append(text.size() < 40 ? 40 - text.size() : 0, ' '); };
  std::string expected = padded("Qdb: ns::f(1)") + " [C Function '_f' 'int']\n" + padded("Qdb: g(2)") +
                         " [C Function]\n" + padded("Qdb: f(1) -> g(2)") + " [C Call] <7>  param=2 (g)\n" +
                         "Qdb: Linkname 'g' => '_g'\n"
                         "Qdb: Write Inactive 4 - 6\n"
                         "Qdb: Write Extension 1 [9]\n"
                         "Qdb: MacroExpansion 'M' => '1'\n"
                         "Qdb: Metric 'f' " +
                         std::string(members[0]->name) + " = 4\n\n";
  EXPECT_EQ(out, expected);
}

// A database file open for writing with the file layer over it, as during an update.
class WriterStore : public StoreFixture {
 protected:
  WriterStore() : StoreFixture("db/test.qdb") {}

  void SetUp() override {
    qorvexStart(nullptr);
    qdb_kInit();
    std::filesystem::create_directories(dir + "/src");
    StoreFixture::SetUp();
  }
  // Files still begun are ended first, while the store they would be written to is open. The
  // database path is cleared because a test may have set it, and it would make the names in later
  // tests relative.
  void TearDown() override {
    endAll();
    qdb_pDatabaseSet(nullptr, 0, 0);
    StoreFixture::TearDown();
  }
  // The source really exists on disk, so a file begun on it gets a modification time other than 0.
  std::string source(const char *name) {
    std::string file = dir + "/src/" + name;
    writeOldFile(file, "int x;\n");
    return file;
  }
  // The stored record of a file, read.
  QdbFile *stored(const std::string &name) {
    // The entities are read on first use only. An unknown name gives null; a failed read is
    // reported as a test failure, but the record is still returned.
    QdbFile *file = qdb_fFileLookup(db, name.c_str());
    if (file && !file->fentities) {
      EXPECT_EQ(qdb_rReadFile(file), QDB_OK);
    }
    return file;
  }
};

TEST_F(WriterStore, AnEmptyFileStoresItselfAlone) {
  std::string name = source("main.c");
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  // Taken now because the writer file is gone after its end, and the value is needed to check both
  // the record and the storage header.
  uint32_t parsetime = qdb_wfileCurrent()->parsetime;
  EXPECT_EQ(qdbWriteFileEnd(), QDB_OK);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  QdbFile *file = stored(name);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->entityCount, 1);
  EXPECT_EQ(file->referenceCount, 0);
  EXPECT_STREQ(file->fentities[0].name, "main.c");
  EXPECT_EQ(file->fentities[0].kind, kCodeFile);
  EXPECT_EQ(file->parsetime, parsetime);
  EXPECT_EQ((int64_t)file->modtime, filModTime(name.c_str()));
  EXPECT_GT(file->modtime, 0u);
  EXPECT_EQ(qdb_sDbParsetime(storage), parsetime);  // the header follows the last file written
}

// Writes one of nearly every item and reads each back through the reader that serves it, so a
// mismatch between the two sides of the record format appears here.
TEST_F(WriterStore, EverythingWrittenComesBackFromTheRecord) {
  std::string name = source("a.c");
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *f = qdbWriteEntity("f", "ns::f", nullptr, "int (void)", kFunction, nullptr);
  QdbWEntity *g = qdbWriteEntity("g", nullptr, nullptr, nullptr, kFunction, f);
  qdbWriteReference(f, g, kCall, 12, 5, nullptr, 0);
  qdbWriteFreetext(f, 4, "a@b");
  qdbWriteLinkname(g, "_g");
  qdbWriteInactive(3, 4);
  // The text is a temporary that dies at the end of this statement, so the writer has to keep its
  // own copy until the file ends.
  qdbWriteMacroExpansion("M", std::string(1500, 'z').c_str(), 2, 1);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  QdbFile *file = stored(name);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->entityCount, 3);
  EXPECT_EQ(file->referenceCount, 2);
  // The record keeps writing order, so an entity's id is also its index: the file at 0, f at 1 and
  // g at 2.
  QdbFEntity *rf = &file->fentities[1], *rg = &file->fentities[2];
  EXPECT_STREQ(rf->name, "f");
  EXPECT_STREQ(rf->typeText, "int (void)");
  EXPECT_STREQ(rf->freetext, "@Pa@@b");
  EXPECT_EQ(rg->freetext, nullptr);
  EXPECT_EQ(rg->parent, rf);
  EXPECT_EQ(rf->refFlags, qdb_kRefFlags(kCall));
  EXPECT_STREQ(qdb_fFEntityLinkname(rg), "_g");
  EXPECT_EQ(qdb_fFEntityLinkname(rf), nullptr);
  QdbFReference *refs = nullptr;
  int32_t count = 0;
  // The references come in a newly allocated array that the caller has to free.
  ASSERT_EQ(qdb_rReadEntityRefs(rg, &refs, &count), QDB_OK);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(refs[0].kind, kCallby);
  EXPECT_EQ(refs[0].entity, rf);
  EXPECT_EQ(refs[0].line, 12);
  memFree(refs, "test");
  EXPECT_EQ(qdb_rReadLineActive(rf, 3), 0);
  EXPECT_EQ(qdb_rReadLineActive(rf, 5), 1);
  uint8_t *macros = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(qdb_rMacroSection(file, &macros, &size), QDB_OK);
  MacroExpansions *table = macroExpansionsDecode(macros, size);
  // The raw section is freed before the table is searched, so the decoded table must not point
  // into it.
  memFree(macros, "test");
  ASSERT_NE(table, nullptr);
  const MacroExpansionEntry *entry = macroExpansionsLookupEntry(table, "M", 2, 1);
  ASSERT_TRUE(entry && entry->text);
  EXPECT_EQ(std::string(entry->text->text), std::string(997, 'z') + "...");
  macroExpansionsFree(table);
}

TEST_F(WriterStore, WritingAFileTwiceKeepsOnlyTheSecondRecord) {
  std::string name = source("twice.c");
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  qdbWriteEntity("first", nullptr, nullptr, nullptr, kFunction, nullptr);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  qdbWriteEntity("second", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteEntity("third", nullptr, nullptr, nullptr, kFunction, nullptr);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  // The second write must replace the file entry and also leave just one block in use; a block
  // kept from the first write would make the used count 2.
  EXPECT_EQ(db->count, 1);
  QdbBlock **blocks = nullptr;
  int32_t used = 0;
  qdb_sBlockList(storage, &blocks, &used);
  EXPECT_EQ(used, 1);
  QdbFile *file = stored(name);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->entityCount, 3);
  EXPECT_STREQ(file->fentities[1].name, "second");
  EXPECT_STREQ(file->fentities[2].name, "third");
}

TEST_F(WriterStore, AFileEndedOutsideAnUpdateIsRefusedAndFreed) {
  std::string name = source("late.c");
  // Acts as if no update were running. It is set back at the end so that the fixture's teardown
  // finds the state it set up.
  db->updating = 0;
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  qdbWriteEntity("f", nullptr, nullptr, nullptr, kFunction, nullptr);
  EXPECT_EQ(qdbWriteFileEnd(), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  EXPECT_EQ(db->count, 0);
  EXPECT_EQ(qdbWriteFileEnd(), QDB_OK);
  db->updating = 1;
}

// The counter in memory no longer matches the one in the database file, which the store reports as
// a change by someone else. The writer must pass that status on, free the file all the same and
// add no entry.
TEST_F(WriterStore, AStoreFailureIsTheStatusAndTheFileIsFreed) {
  std::string name = source("changed.c");
  storage->modCounter++;  // another program wrote the file meanwhile
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  EXPECT_EQ(qdbWriteFileEnd(), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  EXPECT_EQ(db->count, 0);
  storage->modCounter--;
}

// The database lies in the folder "db", so "db/sub/in.c" is kept as "sub/in.c", while "src/rel.c"
// could only be reached through ".." and stays absolute. The path and the long name of the file's
// own entity must follow the same rule.
TEST_F(WriterStore, NamesOutsideTheProjectAreKeptRelativeOnlyBelowTheDatabase) {
  qdb_pDatabaseSet(path.c_str(), kLangCpp, 0);
  std::string name = source("rel.c");  // beside the database's folder, not below it
  std::string ada = dir + "/src/pkg.ads";
  std::filesystem::create_directories(dir + "/db/sub");
  std::string below = dir + "/db/sub/in.c", header = dir + "/db/sub/in.h";
  writeOldFile(below, "int y;\n");
  struct Case {
    std::string file;
    int kind, language;
    const char *stored;  // null: the absolute name itself
  };
  const Case cases[] = {
      {name, kCodeFile, kLangCpp, nullptr},  // a name that would climb out with ".." stays absolute
      {ada, kAdaFile, kLangAda95, nullptr},
      {below, kCodeFile, kLangCpp, "sub/in.c"},
      {dir + "/db/in.c", kCodeFile, kLangCpp, "in.c"},
      {"sub/x.c", kCodeFile, kLangCpp, "sub/x.c"},  // a relative name is kept as it is
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    std::string expected = c.stored ? c.stored : c.file;
    QdbWEntity *own = qdbWriteFileBegin(c.file.c_str(), nullptr, c.kind, c.language);
    EXPECT_EQ(std::string(qdb_wfilePath(qdb_wfileCurrent())), expected);
    EXPECT_EQ(std::string(pooled(own, &QdbWEntity::longName)), expected);
    // The short name is the same whether or not the path was made relative.
    EXPECT_STREQ(pooled(own, &QdbWEntity::name), filNameShort(c.file.c_str()));
    ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  }
  // The file kinds an include writes follow the same rule; names that are not file kinds are left alone.
  qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  EXPECT_EQ((int64_t)qdb_wfileCurrent()->modtime, filModTime(name.c_str()));  // read through the absolute name
  QdbWEntity *inside = qdbWriteEntity("in.h", header.c_str(), nullptr, nullptr, kHeaderFile, nullptr);
  EXPECT_STREQ(pooled(inside, &QdbWEntity::longName), "sub/in.h");
  QdbWEntity *outside = qdbWriteEntity("rel.c", name.c_str(), nullptr, nullptr, kHeaderFile, nullptr);
  EXPECT_EQ(std::string(pooled(outside, &QdbWEntity::longName)), name);
  // Given the same path as the header above, but a function's long name is not a file name, so it
  // must come through unchanged.
  QdbWEntity *f = qdbWriteEntity("f", header.c_str(), nullptr, nullptr, kFunction, nullptr);
  EXPECT_EQ(std::string(pooled(f, &QdbWEntity::longName)), header);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  EXPECT_NE(stored(name), nullptr);   // found by its absolute name
  EXPECT_NE(stored(below), nullptr);
  // The alternate form keeps the path as given.
  qdbWriteFileBeginAlternate("alt", name.c_str(), kCodeFile, kLangCpp);
  EXPECT_EQ(std::string(qdb_wfilePath(qdb_wfileCurrent())), name);
  qdbWriteFileEnd();
}

}  // namespace

namespace {

// Through the database's own open and update.
class WriterDatabase : public ::testing::Test {
 protected:
  // The order of these members matters: dir is built from temp and path from dir, and members are
  // initialised in the order they are declared.
  TempDir temp;
  std::string dir = temp.path(), path = dir + "/test.qdb";

  void SetUp() override {
    ASSERT_EQ(qdbDbCreate(path.c_str(), kLangCpp), QDB_OK);
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  }
  void TearDown() override {
    endAll();
    qdbDbClose();
  }
  // A code file defining one function; the status of its end.
  int writeFile(const char *name, const char *function) {
    std::string file = dir + "/" + name;
    QdbWEntity *own = qdbWriteFileBegin(file.c_str(), nullptr, kCodeFile, kLangCpp);
    QdbWEntity *f = qdbWriteEntity(function, nullptr, nullptr, nullptr, kFunction, nullptr);
    qdbWriteReference(own, f, kDefine, 1, 5, nullptr, 0);
    return qdbWriteFileEnd();
  }
  // Collects the names from the index rather than from the file records, so it shows what the
  // update's end built. They are sorted so that a test need not depend on the index order.
  std::vector<std::string> entityNames() {
    std::vector<std::string> names;
    QdbHead *head = qdb_dbCurrent();
    for (int32_t i = 0; i < head->count; i++) {
      QdbEntity *entity = head->entities[i];
      EXPECT_EQ(entity->id, i + 1);  // dense
      names.push_back(entity->fentities[0]->name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The names are compared again after closing and reopening, which shows that the index can be had
// from the stored file alone. Neither "old", which was replaced, nor "h", which was refused twice,
// may appear.
TEST_F(WriterDatabase, WrittenFilesAreIndexedAtTheUpdateEndAndStay) {
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  EXPECT_EQ(writeFile("a.c", "f"), QDB_OK);
  EXPECT_EQ(writeFile("b.c", "old"), QDB_OK);
  EXPECT_EQ(writeFile("b.c", "g"), QDB_OK);  // the second write replaces the first
  qdbDbUpdateEnd();
  const std::vector<std::string> expected = {"a.c", "b.c", "f", "g"};
  EXPECT_EQ(entityNames(), expected);
  // Outside an update, and with no database open, a file is refused and dropped.
  EXPECT_EQ(writeFile("c.c", "h"), QDB_DB_UNABLE_MODIFY);
  qdbDbClose();
  EXPECT_EQ(writeFile("c.c", "h"), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdb_wfileCurrent(), nullptr);
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(entityNames(), expected);
}

// A database copied to another folder, with the sources below its own folder copied along, finds those
// sources in the copy and the files outside its folder where they are.
TEST_F(WriterDatabase, ACopyElsewhereFindsTheFilesOutsideItsFolderWhereTheyAre) {
  TempDir outside, copy;
  std::filesystem::create_directories(dir + "/src");
  std::filesystem::create_directories(outside.path() + "/inc");
  const std::string own = dir + "/src/a.c", header = outside.path() + "/inc/h.h";
  writeOldFile(own, "int a;\n");
  writeOldFile(header, "int h;\n");
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  for (const std::string &file : {own, header}) {
    qdbWriteFileBegin(file.c_str(), nullptr, file == own ? kCodeFile : kHeaderFile, kLangCpp);
    ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  }
  qdbDbUpdateEnd();
  qdbDbClose();
  const std::string place = copy.path() + "/one/deeper";  // a name climbing out of the old folder misses here
  std::filesystem::create_directories(place);
  // Copied only after the database is closed. The original folder stays in place, so a source
  // found there would exist as well; comparing the absolute name is what proves that the copy's
  // own "src/a.c" was chosen.
  std::filesystem::copy(dir, place, std::filesystem::copy_options::recursive);
  const std::string copied = place + "/test.qdb";
  ASSERT_EQ(qdbDbOpen(copied.c_str()), QDB_OK);
  QdbDb *db = qdb_dbCurrent()->db;
  const std::string expected[] = {place + "/src/a.c", header};
  for (const std::string &file : expected) {
    QdbFile *found = qdb_fFileLookup(db, file.c_str());
    ASSERT_NE(found, nullptr) << file;
    EXPECT_EQ(std::string(found->absoluteName), file);
    EXPECT_TRUE(filExists(found->absoluteName)) << file;
  }
  qdbDbClose();
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);  // for the fixture's close
}

}  // namespace
