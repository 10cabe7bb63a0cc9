/*
 * Drives the entity index with hand-built file records and checks the state it leaves behind. The
 * fixture makes a fresh database current, then clears and begins the index, because adds and
 * removals take effect only between begin and end. A test fills a Record, hands its file-entities
 * to the index and follows the entity pointer written back into them. The checks cover dense ids,
 * merging under one resolve name, the ring of entities that share a name, overloads and the naming
 * rules of the languages.
 */
#include "qdb/index/entity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/table.h"
#include "programs/start.h"
#include "qdb/index/entity_names.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/storage.h"
#include "qdb/index/unique_names.h"

namespace {

enum : int32_t {
  adaProcedureExternal = 4144,
  adaProcedure = 4143,
  cCodeFile = 260,
  cFunction = 263,
  cFunctionStatic = 266,
  cUnresolvedFunction = 358,
  ftnSubroutine = 1042,
  ftnUnresolvedSubroutine = 1049,
};

// Bits that can be or-ed into languageFlags. The single language code in QdbStorage is numbered
// differently: Fortran is code 5 but bit 4, Jovial code 9 but bit 16.
enum : int { kAda = 1, kC = 2, kFortran = 4, kJava = 8, kJovial = 16, kPascal = 32 };

// A file record held by the test: its file-entities live in a fixed array and
// every text in the record's own string list.
struct Record {
  QdbFile file{};
  std::vector<QdbFEntity> fentities;
  // A deque never moves its elements when it grows at the end, so the char pointers handed out by
  // keep() stay valid. In a vector, short strings would move along with their text.
  std::deque<std::string> texts;
  // Runs parallel to fentities: links[i] is the link name of fentities[i], or null.
  std::vector<char *> links;

  explicit Record(const char *path) {
    file.absoluteName = keep(path);
    file.storedName = file.absoluteName;
    // add() returns pointers into this vector and the index holds the same addresses, so it must
    // not reallocate. A test that adds more than 32 has to reserve more first.
    fentities.reserve(32);
  }
  // A copy would still point at the first record's file, texts and arrays.
  Record(const Record &) = delete;
  // Null stays null, so a missing external or link name reaches the index as missing and not as an
  // empty string.
  char *keep(const char *text) {
    if (!text) return nullptr;
    texts.emplace_back(text);
    return texts.back().data();
  }
  QdbFEntity *add(const char *name, int32_t kind, const char *external = nullptr, const char *linkName = nullptr) {
    QdbFEntity fe{};
    fe.file = &file;
    fe.name = keep(name);
    fe.externalName = keep(external);
    fe.kind = kind;
    fentities.push_back(fe);
    links.push_back(keep(linkName));
    file.fentities = fentities.data();
    file.entityCount = int32_t(fentities.size());
    // links has no reserve and may move on a push, so the pointer is taken again after each one.
    file.linkNames = links.data();
    return &fentities.back();
  }
  // The loop goes by reference because the index works on these very elements and sets their
  // entity field.
  void index() {
    for (auto &fe : fentities) qdb_eEntityAdd(&fe);
  }
  void remove() {
    for (auto &fe : fentities) qdb_eEntityRemove(&fe, fe.entity);
  }
};

// An open database of the given language (code, or flags for a multi-language one).
class EntityIndex : public ::testing::Test {
 protected:
  QdbStorage storage{};
  QdbDb *db = nullptr;

  static void SetUpTestSuite() {
    qorvexStart(nullptr);  // the display case comes from the project settings
    qdb_kInit();
  }
  // The database becomes current before the index is cleared and begun. Language 0 together with
  // flags makes a multi-language database.
  void open(int language, uint32_t flags = 0) {
    storage.language = language;
    storage.languageFlags = flags;
    db = qdb_fDbAllocated(&storage);
    qdb_dbCurrent()->db = db;
    qdb_eIndexClear();
    qdb_eIndexBegin();
  }
  void SetUp() override { open(4); }
  // Undoes open() in reverse and drops the current pointer before the database is freed. Tests
  // that need another language call this and then open() themselves; the framework's own call
  // afterwards closes that second database.
  void TearDown() override {
    qdb_eIndexEnd();
    qdb_eIndexClear();
    qdb_dbCurrent()->db = nullptr;
    qdb_fDbFree(db);
  }
  static int32_t count() {
    int32_t n;
    qdbListEntity(nullptr, &n);
    return n;
  }
  // Ids are dense and every slot's entity carries its own position.
  static void expectDense() {
    QdbEntity **all;
    int32_t n;
    qdbListEntity(&all, &n);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(all[i]->id, i + 1);
    // The list may be null when the index is empty; otherwise a null entry follows the last
    // entity.
    if (all) {
      EXPECT_EQ(all[n], nullptr);
    }
  }
};

// Ids start at 1, which leaves 0 free to mean no entity.
TEST_F(EntityIndex, EmptyIndex) {
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(qdbEntityFromId(1), nullptr);
  EXPECT_EQ(qdbEntityFromId(0), nullptr);
  EXPECT_EQ(qdbEntityId(nullptr), 0);
}

TEST_F(EntityIndex, DenseIdsAndRemoval) {
  Record r("/src/a.c");
  for (const char *name : {"a.c", "f1", "f2", "f3", "f4"}) r.add(name, name[0] == 'a' ? cCodeFile : cFunctionStatic);
  r.index();
  ASSERT_EQ(count(), 5);
  expectDense();
  // Ids follow the order of adding: a.c gets 1, f1 gets 2, and so on up to f4 with 5.
  for (int32_t i = 0; i < 5; i++) EXPECT_EQ(qdbEntityFromId(i + 1)->fentities[0], &r.fentities[i]);
  EXPECT_EQ(qdbEntityFromId(6), nullptr);

  // The highest id goes: every other id stays.
  QdbEntity *before[4];
  for (int32_t i = 0; i < 4; i++) before[i] = qdbEntityFromId(i + 1);
  qdb_eEntityRemove(&r.fentities[4], r.fentities[4].entity);
  EXPECT_EQ(count(), 4);
  for (int32_t i = 0; i < 4; i++) EXPECT_EQ(qdbEntityFromId(i + 1), before[i]);
  EXPECT_EQ(r.fentities[4].entity, nullptr);

  // Another goes: the last takes its id.
  QdbEntity *last = qdbEntityFromId(4);
  // With f4 gone, f3 holds id 4. Removing f1 frees id 2, f3 moves into it and id 4 becomes empty,
  // so an id may change hands whenever another entity is removed.
  qdb_eEntityRemove(&r.fentities[1], r.fentities[1].entity);
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(qdbEntityFromId(2), last);
  EXPECT_EQ(last->id, 2);
  EXPECT_EQ(qdbEntityFromId(4), nullptr);
  expectDense();
  // The resolve name can still be computed from the removed file-entity, but the name table no
  // longer has an entry for it.
  EXPECT_EQ(qdb_etTableFind(qdb_eFEntityResolvename(&r.fentities[1])), nullptr);
}

TEST_F(EntityIndex, ArrayGrowsPastItsFirstCapacity) {
  Record r("/src/big.c");
  std::vector<std::string> names;
  for (int i = 0; i < 1500; i++) names.push_back("g" + std::to_string(i));
  // Makes room for all 1500 up front, in place of the 32 a Record starts with.
  r.fentities.reserve(1500);
  for (auto &n : names) r.add(n.c_str(), cFunctionStatic);
  r.index();
  EXPECT_EQ(count(), 1500);
  EXPECT_GE(qdb_dbCurrent()->capacity, 1500);
  expectDense();
  r.remove();
  EXPECT_EQ(count(), 0);
}

// A resolved and an unresolved function of one name share one entity, and the resolved one takes
// slot 0 even when it arrives second.
TEST_F(EntityIndex, MatchDecidesPrimaryWhateverTheOrder) {
  for (bool resolvedFirst : {true, false}) {
    SCOPED_TRACE(resolvedFirst);
    Record def("/src/def.c"), use("/src/use.c");
    QdbFEntity *f = def.add("f", cFunction);
    QdbFEntity *u = use.add("f", cUnresolvedFunction);
    if (resolvedFirst) def.index(), use.index();
    else use.index(), def.index();
    ASSERT_EQ(count(), 1);
    QdbEntity *e = qdbEntityFromId(1);
    ASSERT_EQ(e->fentityCount, 2);
    EXPECT_EQ(e->fentities[0], f);
    EXPECT_EQ(e->fentities[1], u);
    EXPECT_EQ(f->entity, e);
    EXPECT_EQ(u->entity, e);
    EXPECT_EQ(qdb_eEntityFEntityInFile(e, &use.file), u);
    EXPECT_EQ(qdb_eEntityFEntityInFile(e, &def.file), f);
    // Losing one file-entity keeps the entity with the rest.
    qdb_eEntityRemove(f, e);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(e->fentityCount, 1);
    EXPECT_EQ(e->fentities[0], u);
    // The records die at the end of each round, so the index must let go of their file-entities
    // first.
    use.remove();
    EXPECT_EQ(count(), 0);
  }
}

// Entities with equal resolve names are linked in a circle through ringNext, and the name table
// points at one of them, the head. Here the head is the first one added.
TEST_F(EntityIndex, RingOfSameResolveName) {
  Record a("/src/a.c"), b("/src/b.c"), c("/src/c.c");
  QdbFEntity *fa = a.add("f", cFunction);
  QdbFEntity *fb = b.add("f", cFunction);
  QdbFEntity *fc = c.add("f", cFunction);
  a.index(), b.index(), c.index();
  ASSERT_EQ(count(), 3);  // two resolved functions of one name stay apart
  // Keeps its own copy of the name, which is needed after fa has left the index.
  std::string key = qdb_eFEntityResolvename(fa);
  EXPECT_EQ(key, qdb_eFEntityResolvename(fb));
  QdbEntity *head = qdb_etTableFind(key.c_str());
  EXPECT_EQ(head, fa->entity);
  int members = 0;
  QdbEntity *e = head;
  // The walk tests after stepping, since a lone entity points at itself and must still be counted
  // once.
  do members++, e = e->ringNext;
  while (e != head);
  EXPECT_EQ(members, 3);

  // Removing the ring head hands the table entry on; the ring keeps the rest.
  qdb_eEntityRemove(fa, fa->entity);
  head = qdb_etTableFind(key.c_str());
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head == fb->entity || head == fc->entity);
  // Two entities remain, so two steps lead back to the head.
  EXPECT_EQ(head->ringNext->ringNext, head);
  qdb_eEntityRemove(fc, fc->entity);
  EXPECT_EQ(qdb_etTableFind(key.c_str()), fb->entity);
  EXPECT_EQ(fb->entity->ringNext, fb->entity);
  qdb_eEntityRemove(fb, fb->entity);
  EXPECT_EQ(qdb_etTableFind(key.c_str()), nullptr);
  EXPECT_EQ(count(), 0);
}

// The list behind an entity includes its own unique name, whereas qdb_eOverloads leaves the entity
// itself out. For the two functions f that gives 2 in the list but 1 overload, followed by a null.
TEST_F(EntityIndex, OverloadTable) {
  Record a("/src/a.c"), b("/src/b.c");
  QdbFEntity *fa = a.add("f", cFunction);
  QdbFEntity *fb = b.add("f", cFunction);
  QdbFEntity *ma = a.add("main", cFunction);
  QdbFEntity *mb = b.add("main", cFunction);
  a.index(), b.index();
  ASSERT_EQ(count(), 4);

  // "main" never enters, so it has no overloads.
  EXPECT_EQ(qdb_eOverloadList(ma->entity), nullptr);
  QdbEntity **others;
  EXPECT_EQ(qdb_eOverloads(mb->entity, &others), 0);
  EXPECT_EQ(others, nullptr);

  LsList *list = qdb_eOverloadList(fa->entity);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lsCount(list), 2);  // one unique name per file
  ASSERT_EQ(qdb_eOverloads(fa->entity, &others), 1);
  EXPECT_EQ(others[0], fb->entity);
  EXPECT_EQ(others[1], nullptr);

  // The list survives with fa's name alone, so there is no other overload. Once fa goes too, the
  // table entry itself disappears.
  qdb_eEntityRemove(fb, fb->entity);
  EXPECT_EQ(lsCount(qdb_eOverloadList(fa->entity)), 1);
  EXPECT_EQ(qdb_eOverloads(fa->entity, &others), 0);
  qdb_eEntityRemove(fa, fa->entity);
  EXPECT_EQ(tblCount(qdb_dbCurrent()->overloads), 0);
}

TEST_F(EntityIndex, StaticKindsStayOutOfOverloadsOnlyWhenNotOverloadable) {
  Record a("/src/a.c");
  QdbFEntity *file = a.add("a.c", cCodeFile);
  QdbFEntity *g = a.add("g", cFunctionStatic);
  a.index();
  EXPECT_EQ(qdb_eOverloadList(file->entity), nullptr);  // files are not overloadable
  EXPECT_NE(qdb_eOverloadList(g->entity), nullptr);
}

// Generation numbers continue after the entity ids: two entities use 1 and 2, so the next numbers
// are 3 and 4. They are handed out once the index has ended; before that the answer is 0.
TEST_F(EntityIndex, GenerationNumbers) {
  Record a("/src/a.c");
  a.add("a.c", cCodeFile);
  a.add("h", cFunctionStatic);
  a.index();
  EXPECT_EQ(qdb_eGenerationNext(), 0);  // while the index is maintained
  qdb_eIndexEnd();
  EXPECT_EQ(qdb_eIdLast(), 2);
  EXPECT_EQ(qdb_eGenerationNext(), 3);
  EXPECT_EQ(qdb_eGenerationNext(), 4);
  EXPECT_EQ(qdb_eIdLast(), 4);
  // Outside indexing, adds and removals do nothing.
  Record b("/src/b.c");
  b.add("k", cFunctionStatic);
  b.index();
  EXPECT_EQ(count(), 2);
  qdb_eEntityRemove(&a.fentities[1], a.fentities[1].entity);
  EXPECT_EQ(count(), 2);
  qdb_eIndexBegin();
  // Beginning again resets the last id, so numbers given out earlier can return.
  EXPECT_EQ(qdb_eIdLast(), 0);
}

// Exactly one of the Ada, Fortran, Jovial or Pascal bits ignores case. Combined bits and an
// unknown bit answer unequal, for Ada with C even on identical text, and 0 falls back to the
// language of the open database.
TEST_F(EntityIndex, NameCompareByLanguage) {
  struct Case {
    const char *a, *b;
    int bits;
    bool equal;
  } cases[] = {
      {"Abc", "aBC", kAda, true},     {"Abc", "aBC", kFortran, true}, {"Abc", "aBC", kJovial, true},
      {"Abc", "aBC", kPascal, true},  {"Abc", "aBC", kC, false},      {"Abc", "aBC", kJava, false},
      {"abc", "abc", kC, true},       {"abc", "abc", kAda | kC, false}, {"Abc", "aBC", 64, false},
      {"Abc", "aBC", 0, false},  // the open database is C++
      {"abc", "abc", 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + std::to_string(c.bits));
    EXPECT_EQ(qdb_eNameCompare(c.a, c.b, c.bits) == 0, c.equal);
  }
  EXPECT_LT(qdb_eNameCompare("a", "b", kC), 0);
  // Shows that the order is folded too: as bytes, B (66) would sort before a (97).
  EXPECT_GT(qdb_eNameCompare("B", "a", kAda), 0);
}

// In a multi-language database the overload table never finds its entries.
TEST_F(EntityIndex, MultiLanguageOverloadsAreEmpty) {
  // Closes the C++ database from SetUp, so that the next call can open a multi-language one.
  TearDown();
  open(0, kC | kFortran);
  Record a("/src/a.c"), b("/src/b.c");
  QdbFEntity *fa = a.add("f", cFunction);
  b.add("f", cFunction);
  a.index(), b.index();
  QdbEntity **others;
  EXPECT_EQ(qdb_eOverloads(fa->entity, &others), 0);
}

// In a multi-language database a Fortran name is lowered and gets a trailing underscore, so SOLVE
// becomes solve_ and meets the C function of that name. The C definition leads in both orders.
TEST_F(EntityIndex, CrossLanguageMerge) {
  TearDown();
  open(0, kC | kFortran);
  for (bool cFirst : {true, false}) {
    SCOPED_TRACE(cFirst);
    Record c("/src/solve.c"), f("/src/main.f");
    QdbFEntity *fc = c.add("solve_", cFunction);
    QdbFEntity *ff = f.add("SOLVE", ftnUnresolvedSubroutine);
    EXPECT_STREQ(qdb_eFEntityResolvename(ff), "solve_");
    if (cFirst) c.index(), f.index();
    else f.index(), c.index();
    ASSERT_EQ(count(), 1);
    QdbEntity *e = qdbEntityFromId(1);
    ASSERT_EQ(e->fentityCount, 2);
    EXPECT_EQ(e->fentities[0], fc);
    c.remove(), f.remove();
    EXPECT_EQ(count(), 0);
  }
}

// Resolve names depend on the kind: Fortran is lowered, while an external Ada procedure uses its
// link name and has none without it.
TEST_F(EntityIndex, ResolveNamesOfOtherLanguages) {
  Record r("/src/x");
  QdbFEntity *ftn = r.add("SoLvE", ftnSubroutine);
  QdbFEntity *ada = r.add("Proc", adaProcedureExternal);  // external kind without a link name
  QdbFEntity *adaLinked = r.add("Proc", adaProcedureExternal, nullptr, "proc_link");
  EXPECT_STREQ(qdb_eFEntityResolvename(ftn), "solve");  // single-language: no "_"
  EXPECT_EQ(qdb_eFEntityResolvename(ada), nullptr);
  EXPECT_STREQ(qdb_eFEntityResolvename(adaLinked), "proc_link");
  EXPECT_EQ(qdb_eFEntityResolvename(nullptr), nullptr);
  // A null resolve name is indexed without crashing the name table.
  r.index();
  EXPECT_EQ(count(), 3);
  r.remove();
  EXPECT_EQ(count(), 0);
}

// Such a kind keeps its name unchanged as the resolve name, yet equal names still give two
// entities.
TEST_F(EntityIndex, KindOfNoLanguageNeverMerges) {
  Record a("/src/a"), b("/src/b");
  QdbFEntity *x = a.add("thing", 999999);
  QdbFEntity *y = b.add("thing", 999999);
  EXPECT_STREQ(qdb_eFEntityResolvename(x), "thing");
  a.index(), b.index();
  EXPECT_EQ(count(), 2);
  EXPECT_NE(x->entity, y->entity);
}

// The two external names differ only in case, which Ada ignores, so both procedures land in one
// entity.
TEST_F(EntityIndex, LaterFrontAnswerBecomesPrimary) {
  TearDown();
  open(1);
  Record a("/src/a.adb"), b("/src/b.adb");
  QdbFEntity *first = a.add("Run", adaProcedure, "pkg.run");
  QdbFEntity *second = b.add("RUN", adaProcedure, "PKG.RUN");
  a.index(), b.index();
  ASSERT_EQ(count(), 1);
  QdbEntity *e = first->entity;
  ASSERT_EQ(e->fentityCount, 2);
  EXPECT_EQ(e->fentities[0], second);  // the rule answered 1: the later one leads
  EXPECT_EQ(second->entity, e);
}

// Only the open database's own language gets a display case: as given, or the project's.
TEST_F(EntityIndex, LanguageInitSetsTheOwnLanguagesDisplayCase) {
  // Each row gives the language code and flags to open with, the style passed in, the language
  // asked about and the display case expected for it.
  struct Case {
    int code;
    uint32_t flags;
    int style;
    int language;
    int expected;
  } cases[] = {
      {1, 0, 3, kAda, 3},      {5, 0, 2, kFortran, 2}, {9, 0, 5, kJovial, 5}, {10, 0, 4, kPascal, 4},
      {1, 0, 0, kAda, 1},      // unset Ada setting: Original
      {4, 0, 3, kC, 0},        // C has none
      {0, kAda | kC, 3, kAda, 0},  // a multi-language database sets none
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    open(c.code, c.flags);
    // Zeroed per row, so that a value left by an earlier row cannot pass for this one's result.
    for (int language : {kAda, kFortran, kJovial, kPascal}) qdb_eDisplayCaseSet(language, 0);
    qdb_eLanguageInit(c.style);
    EXPECT_EQ(qdb_eDisplayCaseGet(c.language), c.expected);
  }
  for (int language : {kAda, kFortran, kJovial, kPascal}) qdb_eDisplayCaseSet(language, 0);
}

// Lookups answer null or 0, and the adds and removals leave the index empty.
TEST_F(EntityIndex, NullArgumentsAreHarmless) {
  qdb_eEntityAdd(nullptr);
  qdb_eEntityRemove(nullptr, nullptr);
  EXPECT_EQ(qdb_eEntityFEntityInFile(nullptr, nullptr), nullptr);
  EXPECT_EQ(qdb_eOverloadList(nullptr), nullptr);
  QdbEntity **others;
  EXPECT_EQ(qdb_eOverloads(nullptr, &others), 0);
  EXPECT_EQ(qdb_eEntityResolvename(nullptr), nullptr);
  qdb_elListRemove(nullptr);
  EXPECT_EQ(count(), 0);
}

}  // namespace
