#include "qdb/index/reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/index/lookup.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A small C++ project:
//   a.h   declares f (line 3) and g (line 4)
//   a.c   includes a.h (line 1), defines f (line 10) and g (line 20);
//         g calls f twice (21, 23) and h once (22), sets x (24); x is typed t (line 5)
class References : public ::testing::Test {
 protected:
  DbFixture db{4};
  QdbEntity *f = nullptr, *g = nullptr, *h = nullptr, *x = nullptr, *t = nullptr, *header = nullptr,
            *code = nullptr;

  void SetUp() override {
    db.begin();
    QdbWEntity *hfile = db.file("a.h", "c header file");
    QdbWEntity *hf = db.entity("f", "c unresolved function");  // declared only, as the analyser writes it
    QdbWEntity *hg = db.entity("g", "c unresolved function");
    db.ref(hfile, hf, "c declare", 3, 5);
    db.ref(hfile, hg, "c declare", 4, 5);
    db.endFile();

    QdbWEntity *cfile = db.file("a.c", "c code file");
    QdbWEntity *inc = db.entity("a.h", "c header file", nullptr, db.path("a.h").c_str());
    QdbWEntity *cf = db.entity("f", "c function");
    QdbWEntity *cg = db.entity("g", "c function");
    QdbWEntity *ch = db.entity("h", "c function");
    QdbWEntity *cx = db.entity("x", "c object global");
    QdbWEntity *ct = db.entity("t", "c typedef type");
    db.ref(cfile, inc, "c include", 1, 1);
    db.ref(cfile, cf, "c define", 10, 6);
    db.ref(cfile, cg, "c define", 20, 6);
    db.ref(cg, cf, "c call", 21, 3);
    db.ref(cg, ch, "c call", 22, 3);
    db.ref(cg, cf, "c call", 23, 3);
    db.ref(cg, cx, "c set", 24, 3);
    db.ref(cx, ct, "c typed", 5, 1);
    db.endFile();
    db.end();

    f = dbEntity("f");
    g = dbEntity("g");
    h = dbEntity("h");
    x = dbEntity("x");
    t = dbEntity("t");
    header = dbEntity("a.h");
    code = dbEntity("a.c");
    ASSERT_TRUE(f && g && h && x && t && header && code);
  }

  static std::vector<std::string> describe(QdbReference **array) {
    std::vector<std::string> out;
    for (int32_t i = 0; array && array[i]; i++) {
      QdbReference *r = array[i];
      out.push_back(std::string(qdbKindNameLong(r->kind)) + " " + r->scope->fentities[0]->name + "->" +
                    r->entity->fentities[0]->name + "@" + r->file->fentities[0]->name + ":" +
                    std::to_string(r->line) + "." + std::to_string(r->column));
    }
    return out;
  }
};

TEST_F(References, AnEntitysReferencesComeFileEntityByFileEntityInStoredOrder) {
  ASSERT_EQ(f->fentityCount, 2);
  QdbReference **refs = nullptr;
  int32_t count = -1;
  qdbEntityRefs(f, &refs, &count);
  // The definition in a.c takes the front place from the declaration in a.h.
  const std::vector<std::string> expected = {
      "C Definein f->a.c@a.c:10.6", "C Callby f->g@a.c:21.3", "C Callby f->g@a.c:23.3",
      "C Declarein f->a.h@a.h:3.5"};
  EXPECT_EQ(describe(refs), expected);
  EXPECT_EQ(count, 4);
  qdbListReferenceFree(refs);

  qdbEntityRefs(nullptr, &refs, &count);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(References, AFilesReferencesAreThoseLyingInItsRecord) {
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityFileRefs(code, &refs, &count);
  EXPECT_EQ(count, 16);  // eight written, each with its inverse
  qdbListReferenceFree(refs);

  EXPECT_EQ(qdbEntityFileRefsAt(code, &refs, 21, -1), 2);  // the call and its callby
  // Grouped by the entity they go out from, in record order: f was written before g.
  EXPECT_EQ(describe(refs), (std::vector<std::string>{"C Callby f->g@a.c:21.3", "C Call g->f@a.c:21.3"}));
  qdbListReferenceFree(refs);
  EXPECT_EQ(qdbEntityFileRefsAt(code, &refs, -1, 6), 4);
  qdbListReferenceFree(refs);

  // Not a file: an empty array, not a null one.
  qdbEntityFileRefs(g, &refs, &count);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs[0], nullptr);
  EXPECT_EQ(count, 0);
  qdbListReferenceFree(refs);
}

// A header written after a file that includes it is still answered from its
// own record, whichever record the index read first.
TEST(ReferenceFiles, AHeaderWrittenAfterItsIncluderAnswersFromItsOwnRecord) {
  DbFixture db{4};
  db.begin();
  QdbWEntity *cfile = db.file("a.c", "c code file");
  QdbWEntity *inc = db.entity("a.h", "c header file", nullptr, db.path("a.h").c_str());
  db.ref(cfile, inc, "c include", 1, 1);
  qdbWriteInactive(5, 6);  // a.c's own inactive lines
  db.endFile();
  QdbWEntity *hfile = db.file("a.h", "c header file");
  QdbWEntity *hf = db.entity("f", "c unresolved function");
  db.ref(hfile, hf, "c declare", 3, 5);
  db.endFile();
  db.end();

  for (int pass = 0; pass < 2; pass++) {  // after the update, and read again at an open
    SCOPED_TRACE(pass ? "reopened" : "updated");
    QdbEntity *header = dbEntity("a.h");
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->fentityCount, 2);
    EXPECT_EQ(header->fentities[0], header->fentities[0]->file->fentities) << "the own record's entity is primary";
    QdbReference **refs = nullptr;
    int32_t count = 0;
    qdbEntityFileRefs(header, &refs, &count);
    EXPECT_EQ(count, 2);  // the declaration and its inverse
    qdbListReferenceFree(refs);
    EXPECT_EQ(qdbFileLineActive(header, 5), 1) << "a.c's inactive lines are not the header's";
    if (pass == 0) db.reopen();
  }
}

TEST_F(References, FiltersByReferenceKindEntityKindAndUniqueness) {
  QdbReference **all = nullptr;
  int32_t total = 0;
  qdbEntityRefs(g, &all, &total);
  ASSERT_EQ(total, 6);  // definein, call f, call h, call f, set x; declarein in the header

  struct Case {
    const char *refKinds, *entityKinds;
    int unique;
    std::vector<std::string> expected;
  } cases[] = {
      {"c call", nullptr, 0, {"C Call g->f@a.c:21.3", "C Call g->h@a.c:22.3", "C Call g->f@a.c:23.3"}},
      {"c call", nullptr, 1, {"C Call g->f@a.c:21.3", "C Call g->h@a.c:22.3"}},  // first to f, then h
      {nullptr, "c object", 0, {"C Set g->x@a.c:24.3"}},
      {"c call, c set", "c function", 1, {"C Call g->f@a.c:21.3", "C Call g->h@a.c:22.3"}},
      {"c declarein,c definein", "c file", 0, {"C Definein g->a.c@a.c:20.6", "C Declarein g->a.h@a.h:4.5"}},
      {"no such kind", nullptr, 0, {}},  // a text naming no kind selects nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.refKinds ? c.refKinds : "null");
    QdbReference **kept = nullptr;
    int32_t n = qdbEntityRefsFilter(g, c.refKinds, c.entityKinds, c.unique, &kept);
    EXPECT_EQ(describe(kept), c.expected);
    EXPECT_EQ(n, int32_t(c.expected.size()));
    qdbListReferenceFree(kept);
  }

  // Both texts null: copies of all references, in the same order.
  QdbReference **copies = nullptr;
  EXPECT_EQ(qdbEntityRefsFilter(g, nullptr, nullptr, 0, &copies), total);
  EXPECT_EQ(describe(copies), describe(all));
  for (int32_t i = 0; i < total; i++) EXPECT_NE(copies[i], all[i]);
  qdbListReferenceFree(copies);

  // A null input array: a new array holding only its end.
  QdbReference **none = nullptr;
  int32_t n = -1;
  qdbListReferenceFilter(nullptr, qdbKindParse("c call"), nullptr, 1, &none, &n);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none[0], nullptr);
  EXPECT_EQ(n, 0);
  qdbListReferenceFree(none);
  qdbListReferenceFree(all);

  EXPECT_EQ(qdbEntityRefsCount(g, "c call"), 3);
  EXPECT_EQ(qdbEntityRefsCount(g, nullptr), total);
  EXPECT_EQ(qdbEntityRefsCount(g, "no such kind"), 0);
  EXPECT_EQ(qdbEntityRefsCount(nullptr, nullptr), 0);
}

TEST_F(References, FilterReleasesBothKindListsOnEveryPath) {
  QdbReference **refs = nullptr;
  qdbEntityRefs(g, &refs, nullptr);
  for (QdbReference **input : {refs, (QdbReference **)nullptr}) {
    // Lists of their own (not the filter cache's): a leak or a double free shows under the sanitizers.
    QdbKindList *refKinds = nullptr, *entityKinds = nullptr;
    qdbKindList(kindId("c call"), &refKinds);
    qdbKindList(kindId("c function"), &entityKinds);
    QdbReference **kept = nullptr;
    int32_t n = 0;
    qdbListReferenceFilter(input, refKinds, entityKinds, 0, &kept, &n);
    EXPECT_EQ(n, input ? 3 : 0);
    qdbListReferenceFree(kept);
  }
  // A cached list loses exactly the reference it was given.
  QdbKindList *cached = qdbKindParse("c call");
  int32_t before = cached->references;
  QdbReference **kept = nullptr;
  qdbListReferenceFilter(refs, qdbKindListCopy(cached), nullptr, 0, &kept, nullptr);
  EXPECT_EQ(cached->references, before);
  qdbKindListFree(cached);
  qdbListReferenceFree(kept);
  qdbListReferenceFree(refs);
}

TEST_F(References, HasRefAnswersFromRelationFlagsWithoutReadingReferences) {
  auto has = [](QdbEntity *entity, const char *filter) { return qdbEntityHasRef(entity, qdbKindParse(filter)); };
  EXPECT_EQ(has(g, "c call"), 1);
  EXPECT_EQ(has(h, "c call"), 0);
  EXPECT_EQ(has(h, "c callby"), 1);
  EXPECT_EQ(has(f, "c declarein"), 1);
  EXPECT_EQ(has(x, "c typed"), 1);
  EXPECT_EQ(has(g, "ada call"), 0);  // kinds of another language are not asked
  EXPECT_EQ(qdbEntityHasRef(g, nullptr), 1);  // no list: no restriction
  EXPECT_EQ(has(nullptr, "c call"), 0);

  // The answer for kinds with relation flags is the flags': changed in memory, it changes.
  QdbFEntity *hf = h->fentities[0];
  uint32_t saved = hf->refFlags;
  hf->refFlags = qdb_kRefFlags(kindId("c call"));
  EXPECT_EQ(has(h, "c call"), 1);  // h calls nothing, yet its flags say it does
  hf->refFlags = 0;
  EXPECT_EQ(has(h, "c callby"), 0);
  hf->refFlags = saved;

  // A kind without relation flags is answered from the references.
  ASSERT_EQ(qdb_kRefFlags(kindId("c set")), 0u);
  EXPECT_EQ(has(g, "c set"), 1);
  EXPECT_EQ(has(g, "c setby"), 0);
  EXPECT_EQ(has(x, "c setby"), 1);
  QdbFEntity *gf = g->fentities[0];
  saved = gf->refFlags;
  gf->refFlags = 0;
  EXPECT_EQ(has(g, "c set"), 1);  // still found: the references were read
  EXPECT_EQ(has(g, "c call, c set"), 1);
  gf->refFlags = saved;
}

TEST_F(References, HasRefReleasesItsListOnEveryPath) {
  QdbEntity *entities[] = {g, h, x, nullptr};
  const char *kinds[] = {"c call", "c set", "c friend", "ada call"};
  for (QdbEntity *entity : entities) {
    for (const char *kind : kinds) {
      QdbKindList *own = nullptr;  // a list of its own: not consumed leaks, consumed twice crashes
      qdbKindList(kindId(kind), &own);
      qdbEntityHasRef(entity, own);
    }
  }
  QdbKindList *cached = qdbKindParse("c set,c call");
  int32_t before = cached->references;
  for (QdbEntity *entity : entities) qdbEntityHasRef(entity, qdbKindListCopy(cached));
  EXPECT_EQ(cached->references, before);
  qdbKindListFree(cached);
}

TEST_F(References, AppendTakesOverOrCopies) {
  auto makeArray = [&](int n) {
    QdbReference **refs = nullptr;
    for (int i = 0; i < n; i++) qdbListReferenceAppendOne(&refs, qdbReferenceAlloc(code, f, g, 519, i + 1, 1), 1);
    return refs;
  };
  // A null array reference with take-over frees the other array (the sanitizers see a leak otherwise).
  EXPECT_EQ(qdbListReferenceAppend(nullptr, makeArray(2), 1), 0);
  QdbReference **kept = makeArray(2);
  EXPECT_EQ(qdbListReferenceAppend(nullptr, kept, 0), 0);  // without take-over it stays the caller's
  // A null array through a valid reference starts a new one.
  QdbReference **array = nullptr;
  EXPECT_EQ(qdbListReferenceAppend(&array, nullptr, 1), 0);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array[0], nullptr);
  EXPECT_EQ(qdbListReferenceAppend(&array, kept, 0), 2);  // copies
  EXPECT_NE(array[0], kept[0]);
  EXPECT_EQ(array[1]->line, 2);
  QdbReference *first = kept[0];
  EXPECT_EQ(qdbListReferenceAppend(&array, kept, 1), 4);  // the same references
  EXPECT_EQ(array[2], first);
  EXPECT_EQ(array[4], nullptr);
  QdbReference one{code, g, f, 520, 9, 9};
  EXPECT_EQ(qdbListReferenceAppendOne(&array, &one, 0), 5);  // copied
  EXPECT_NE(array[4], &one);
  EXPECT_EQ(array[4]->line, 9);
  EXPECT_EQ(qdbListReferenceAppendOne(&array, nullptr, 1), 5);
  qdbListReferenceFree(array);
}

TEST_F(References, SingleReferencesAndTheirAccessors) {
  QdbReference *r = qdbReferenceAlloc(code, f, g, kindId("c call"), 7, 8);
  QdbReference *c = qdbReferenceCopy(r);
  ASSERT_NE(c, r);
  EXPECT_EQ(qdbReferenceFile(c), code);
  EXPECT_EQ(qdbReferenceEntity(c), f);
  EXPECT_EQ(qdbReferenceScope(c), g);
  EXPECT_EQ(qdbReferenceKind(c), kindId("c call"));
  EXPECT_EQ(qdbReferenceLine(c), 7);
  EXPECT_EQ(qdbReferenceColumn(c), 8);
  EXPECT_EQ(qdbReferenceKindCheck(c, "call"), 1);
  EXPECT_EQ(qdbReferenceKindCheck(c, "c set"), 0);
  qdbReferenceFree(r);
  qdbReferenceCopyFree(c);
  EXPECT_EQ(qdbReferenceCopy(nullptr), nullptr);
  EXPECT_EQ(qdbReferenceFile(nullptr), nullptr);
  EXPECT_EQ(qdbReferenceLine(nullptr), 0);
}

TEST_F(References, DeclarationIsTheDefinitionElseTheLastDeclaration) {
  struct Case {
    QdbEntity *entity;
    QdbEntity *file;
    int32_t line;
  } cases[] = {
      {f, code, 10},     // declared in a.h, defined in a.c
      {g, code, 20},
      {h, nullptr, 0},   // only called
      {header, header, 1},  // a file is its own place
      {code, code, 1},
      {nullptr, nullptr, 0},
  };
  for (const Case &c : cases) {
    QdbEntity *file = code;
    int32_t line = -1;
    qdbEntityDeclaration(c.entity, &file, &line);
    EXPECT_EQ(file, c.file) << (c.entity ? c.entity->fentities[0]->name : "null");
    EXPECT_EQ(line, c.line);
  }
  EXPECT_EQ(qdbEntityTyped(x), t);
  EXPECT_EQ(qdbEntityTyped(g), nullptr);
  EXPECT_EQ(qdbEntityTyped(nullptr), nullptr);
}

TEST(ReferenceDeclarations, OnlyDeclarationsGiveTheLastOneMet) {
  DbFixture db(4);
  db.begin();
  for (const char *name : {"a.h", "b.h"}) {
    QdbWEntity *file = db.file(name, "c header file");
    db.ref(file, db.entity("k", "c unresolved function"), "c declare", name[0] == 'a' ? 3 : 7, 1);
    db.endFile();
  }
  db.end();
  QdbEntity *k = dbEntity("k");
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->fentityCount, 2);
  QdbEntity *file = nullptr;
  int32_t line = 0;
  qdbEntityDeclaration(k, &file, &line);
  // Two declarations join at the back: a.h stays primary and b.h is met last.
  EXPECT_EQ(k->fentities[0]->file->fentities[0].name, std::string("a.h"));
  EXPECT_EQ(file, dbEntity("b.h"));
  EXPECT_EQ(line, 7);
}

}  // namespace

namespace {

// A C function and the unresolved Fortran subroutine that calls it by its link name are one entity
// whose file-entities lie in records of two languages: their flags do not answer, the references do.
TEST(ReferenceLanguages, AnEntityOfTwoLanguagesIsAnsweredFromItsReferences) {
  DbFixture db(0, 2 | 4);
  db.begin();
  QdbWEntity *c = db.file("m.c", "c code file");
  QdbWEntity *solve = db.entity("solve_", "c function");
  QdbWEntity *helper = db.entity("helper", "c function");
  db.ref(c, solve, "c define", 1);
  db.ref(solve, helper, "c call", 2);
  db.endFile();
  QdbWEntity *f = db.file("s.f90", "fortran file");
  QdbWEntity *program = db.entity("MAIN", "fortran subroutine");
  db.ref(f, program, "fortran define", 1);
  db.ref(program, db.entity("SOLVE", "fortran unresolved subroutine"), "fortran call", 3);
  db.endFile();
  db.end();
  QdbEntity *entity = dbEntity("solve_");
  ASSERT_NE(entity, nullptr);
  ASSERT_EQ(entity->fentityCount, 2);
  auto has = [&](const char *filter) { return qdbEntityHasRef(entity, qdbKindParse(filter)); };
  EXPECT_EQ(has("c call"), 1);
  EXPECT_EQ(has("fortran callby"), 1);  // a kind of the other language counts here
  EXPECT_EQ(has("c callby"), 0);
  EXPECT_EQ(has("fortran call"), 0);
  QdbKindList *own = nullptr;  // released on this path too
  qdbKindList(kindId("fortran callby"), &own);
  EXPECT_EQ(qdbEntityHasRef(entity, own), 1);
}

}  // namespace
