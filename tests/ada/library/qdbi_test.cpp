// Writing an analysed Ada compilation into a real database and reading it back:
// one unit end to end (spec and body in one file), entities of other units,
// the write flag, a failing file end, the pseudo entity's id, and the
// project's Ada version.
#include "ada/library/qdbi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/qdbi_kinds.h"
#include "base/list.h"
#include "project/ada_settings.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/store/file_record.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/reference.h"
#include "tests/ada/front_double.h"
#include "tests/ada/model_builder.h"
#include "tests/qdb/db_fixture.h"

namespace {

// Equality covers all four fields, so an expected list must match in kind, target and position.
// Columns are those of the database, which count from 0 while the model counts from 1: a unit
// placed at column 9 has its root reference at column 8.
struct Ref {
  std::string kind, target;
  int32_t line, column;
  bool operator==(const Ref &) const = default;
};

// GoogleTest prints values through this operator when a comparison fails, so the message shows
// kinds, targets and positions.
std::ostream &operator<<(std::ostream &out, const Ref &r) {
  return out << r.kind << " " << r.target << " " << r.line << ":" << r.column;
}

// The references of an entity whose kind's long name is kind (all when null), in stored order.
std::vector<Ref> refsOf(QdbEntity *entity, const char *kind = nullptr) {
  // Names are copied into strings while the references are still alive, so the result stays valid
  // after they have been freed.
  std::vector<Ref> result;
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityRefs(entity, &refs, &count);
  for (int32_t i = 0; i < count; i++) {
    const char *name = qdb_kNameLong(qdbReferenceKind(refs[i]));
    if (kind && strCmp(name, kind) != 0) continue;
    result.push_back({name, qdbEntityNameLong(qdbReferenceEntity(refs[i])), qdbReferenceLine(refs[i]),
                      qdbReferenceColumn(refs[i])});
  }
  // A loop of its own, because the one above skips references of other kinds, and those must be
  // freed as well. The array itself goes last.
  for (int32_t i = 0; i < count; i++) qdbReferenceFree(refs[i]);
  memFree(refs, "refsOf");
  return result;
}

// Counts over the whole database, whatever the file or parent, so a test can show that a second
// entity of a kind was not made.
int entitiesOfKind(const char *kind) {
  QdbEntity **all = nullptr;
  int32_t count = 0, found = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++) found += qdbEntityKind(all[i]) == kindId(kind);
  return found;
}

// Compares simple names and ignores kind and parent. An entity written twice under different kinds
// is therefore counted twice, which a lookup by name and kind would not show.
int entitiesNamed(const char *name) {
  QdbEntity **all = nullptr;
  int32_t count = 0, found = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++) found += strCmp(qdbEntityNameSimple(all[i]), name) == 0;
  return found;
}

// A null text becomes a visible word, so it differs from an empty text in a comparison and is
// never used to build a string.
std::string text(const char *value) { return value ? value : "(null)"; }

// The entity named name whose parent is the file entity named file.
QdbEntity *entityIn(const char *name, const char *file) {
  // Needed when a simple name alone is not enough, as with Work, which is a stub in one file and a
  // subunit in another. The first match is returned, or null; entities without a parent are passed
  // over before the parent's name is read.
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (strCmp(qdbEntityNameSimple(all[i]), name) == 0 && qdbEntityParent(all[i]) &&
        strCmp(qdbEntityNameSimple(qdbEntityParent(all[i])), file) == 0)
      return all[i];
  return nullptr;
}

// The members al and s come from b and must follow it. The database is created for Ada 95, and the
// front double supplies what the writer would otherwise ask of the front end, such as external
// names.
struct Writing : testing::Test {
  DbFixture db{QDB_CODE_ADA95};
  AdaModelBuilder b;
  AdaFrontDouble front;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();

  // qdbiWriteUnit takes no model as an argument, so the writer has to be told which one to read.
  // Every test builds a new one, hence the call in the constructor.
  Writing() { qdbi_SetALDB(al); }

  // Writes the compilation of unit into the database in one update; the status.
  int write(AcDeclEntity *unit, int flag = 1) {
    // Climbs from the given declaration to the compilation around it, so tests may pass a package
    // or a body. The declaration must lie inside a compilation, since the loop does not check for
    // a missing parent.
    AcDeclEntity *compilation = unit;
    while (compilation->kind != AC_COMPILATION) compilation = compilation->parent;
    qdb_pFileAdd(compilation->name);
    // The write must happen within an update, as outside one the end of the file fails with
    // QDB_DB_UNABLE_MODIFY. The update is ended whatever the status, and the status is returned
    // afterwards.
    db.begin();
    const int status = qdbiWriteUnit(compilation, flag, acEntityList());
    db.end();
    return status;
  }
  // Word i holds base + i, so a value read back tells both its record and its word: 5021 can only
  // be word 21 of the record with base 5000.
  void metrics(AcDeclEntity *d, int32_t base) {
    int32_t words[AC_COUNTER_WORDS];
    for (int i = 0; i < AC_COUNTER_WORDS; i++) words[i] = base + i;
    acMetrics(al, d, words);
  }
};

TEST_F(Writing, OneUnitEndToEnd) {
  const std::string path = db.path("p.ada");
  AcDeclEntity *spec = b.packageSpec(b.unit(path.c_str(), {1, 9}), "P");
  AcDeclEntity *put = b.procedureSpec(spec, "Put", {2, 14});
  b.param(put, "X", s.integer, 2, "Integer", {2, 19});
  AcDeclEntity *count = b.object(spec, "Count", s.integer, {3, 4});
  // Each property gets its own name with an exclamation mark as its value, so a text stored under
  // the wrong code is recognised by what it says.
  const char *properties[] = {"priority", "index_ranges", "cmpon_size", "size",
                              "position", "first_bit",    "last_bit",   "record_align"};
  for (const char *name : properties) acDeclPropertyAdd(count, name, (std::string(name) + "!").c_str());
  b.with(spec, s.unit, {1, 6});
  AcDeclEntity *body = b.packageBody(b.unitBeside(spec, {10, 14}), "P", spec);
  metrics(spec, 100);
  metrics(body, 1000);
  b.use(body, s.unit, {11, 4});
  AcDeclEntity *putBody = b.procedureBody(body, "Put", put, {12, 14});
  metrics(putBody, 5000);
  AcDeclEntity *loop = nullptr;
  acLoopStmt(al, putBody, "", &loop);
  b.place(loop, {13, 7});
  AcDeclEntity *i = nullptr, *j = nullptr;
  acIteration(al, loop, "I", s.integer, 13, 11, &i);
  b.place(i, {13, 11});
  acIteration(al, loop, "J", s.integer, 14, 11, &j);
  b.place(j, {14, 11});
  AcDeclEntity *others = b.run.declare(AC_EXCEPTION, putBody, "others", 15, 12);
  AcDeclRef *setUse = nullptr;
  acReference(al, putBody, count, 4, &setUse);
  acRefPositionSet(al, setUse, 16, 7);
  AcDeclEntity *t = b.integerType(spec, "T", "range 1 .. 2", {4, 9});
  // Two procedures named Local stand in one body and differ only in their parameters. The extended
  // name keeps them apart: (p.t) for the first, while Inner, declared in the second, carries the
  // profile of its surroundings as (boolean): before its own empty part.
  AcDeclEntity *local1 = b.procedureBody(putBody, "Local", nullptr, {17, 17});
  b.param(local1, "A", t, 2, "T", {17, 23});
  AcDeclEntity *local2 = b.procedureBody(putBody, "Local", nullptr, {18, 17});
  b.param(local2, "B", s.boolean, 2, "Boolean", {18, 23});
  AcDeclEntity *inner = b.object(local2, "Inner", s.integer, {19, 7});
  // The flag is set when the parameters are already in place, since the extended names checked
  // below are built from them.
  acSubprogFlagSet(al, local1);
  acSubprogFlagSet(al, local2);

  ASSERT_EQ(write(spec), 0);

  EXPECT_EQ(entitiesOfKind("Ada Package"), 1);
  QdbEntity *p = dbEntity("P", "Ada Package");
  ASSERT_NE(p, nullptr);
  QdbEntity *file = dbEntity("p.ada", "Ada File");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(qdbEntityNameLong(file)), path);
  EXPECT_EQ(refsOf(file, "Ada Root"), (std::vector<Ref>{{"Ada Root", "P", 1, 8}, {"Ada Root", "P", 10, 13}}));

  QdbEntity *putEntity = dbEntity("Put");
  ASSERT_NE(putEntity, nullptr);
  EXPECT_EQ(qdbEntityParent(putEntity), p);  // the body's Put shares the package declaration's entity
  // Both names are unique in this file, so a lookup by simple name is enough to reach the two loop
  // parameters.
  QdbEntity *loopParams[] = {dbEntity("I"), dbEntity("J")};
  EXPECT_EQ(text(qdbEntityExtname(loopParams[0])), "1");
  EXPECT_EQ(text(qdbEntityExtname(loopParams[1])), "2");
  QdbEntity *othersEntity = dbEntity("others");
  ASSERT_NE(othersEntity, nullptr);
  EXPECT_EQ(text(qdbEntityNameLong(othersEntity)), "others");
  EXPECT_EQ(text(qdbEntityExtname(othersEntity)), "");

  QdbEntity *innerEntity = dbEntity("Inner");
  ASSERT_NE(innerEntity, nullptr);
  EXPECT_EQ(text(qdbEntityExtname(innerEntity)), "(boolean):");
  EXPECT_EQ(text(qdbEntityExtname(dbEntity("Local"))), "(p.t)");
  EXPECT_EQ(text(qdbEntityExtname(dbEntity("A"))), "(p.t):(p.t)");

  QdbEntity *countEntity = dbEntity("Count");
  const struct {
    int code;
    const char *value;
  } freeTexts[] = {{5, "priority!"}, {8, "index_ranges!"}, {7, "cmpon_size!"}, {13, "size!"},
                   {11, "position!"}, {9, "first_bit!"},    {10, "last_bit!"},  {12, "record_align!"}};
  for (const auto &f : freeTexts) EXPECT_EQ(text(qdbEntityFreetext(countEntity, f.code)), f.value) << f.code;

  // Selected by target and not by kind, so that both references made from the one relation are
  // seen, in stored order: the use before the set.
  std::vector<Ref> toCount;
  for (const Ref &r : refsOf(putEntity))
    if (r.target == "P.Count") toCount.push_back(r);
  EXPECT_EQ(toCount, (std::vector<Ref>{{"Ada Use", "P.Count", 16, 6}, {"Ada Set", "P.Count", 16, 6}}));

  // The body's line metrics are the package declaration's and the body's together (record word 13 is counter word 12).
  EXPECT_EQ(qdb_eEntityMetricValue(p, qdbMetricById(QDB_METRIC_COUNT_LINE)), (100 + 12) + (1000 + 12));
  // A body with a FlowGraph: the graph's own measures (here of an empty graph), then the record's.
  FlowGraph expected;
  // The order of these calls matters. The paths are counted on the full graph; RemovePrimitives
  // then reduces it, and the complexity of what is left is the essential complexity.
  expected.GetComplexity();
  const int32_t paths = expected.GetPathCount();
  expected.RemovePrimitives();
  const int32_t essential = expected.GetComplexity();
  auto metric = [&](int id) { return qdb_eEntityMetricValue(putEntity, qdbMetricById(id)); };
  EXPECT_EQ(metric(QDB_METRIC_COUNT_PATH), paths);
  EXPECT_EQ(metric(QDB_METRIC_ESSENTIAL), essential);
  EXPECT_EQ(metric(QDB_METRIC_CYCLOMATIC), 5000 + 21);  // record word 0 is counter word 21
  EXPECT_EQ(metric(QDB_METRIC_COUNT_LINE), 5000 + 12);  // its spec has no record of its own

  // Standard is not written by this compilation. It gets into the database only as the target of
  // the with and use clauses, and so has the unresolved kind.
  QdbEntity *standard = dbEntity("Standard", "Ada Unresolved");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(refsOf(p, "Ada With Spec"), (std::vector<Ref>{{"Ada With Spec", "Standard", 1, 5}}));
  EXPECT_EQ(refsOf(p, "Ada UsePackage"), (std::vector<Ref>{{"Ada UsePackage", "Standard", 11, 3}}));
  (void)others;
  (void)inner;
}

TEST_F(Writing, EntitiesOfOtherUnits) {
  // Q is built in the model but never written. Its subprograms can reach the database only through
  // the references that Main makes to them.
  AcDeclEntity *q = b.packageSpec(b.unit(db.path("q.ads").c_str()), "Q");
  AcDeclEntity *get = b.functionSpec(q, "Get", s.integer);
  AcDeclEntity *imported = b.procedureSpec(q, "Imported");
  acExternalSet(al, imported);
  // The link name is not part of the declaration; it comes from the front double when the writer
  // asks, and is checked on the stored entity at the end.
  front.externalNames[imported] = "c_imported";
  AcDeclEntity *missing = b.procedureSpec(q, "Missing");
  acUnresolvedExternalSet(al, missing);
  AcDeclEntity *plus = nullptr;
  acFunction(al, s.unit, "\"+\"", nullptr, 1, 0, 0, 0, &plus);
  b.place(plus, {});

  AcDeclEntity *p = b.procedureBody(b.unit(db.path("p.adb").c_str()), "Main", nullptr, {1, 11});
  // Two calls of the same function on different lines must share one entity and still give two
  // references.
  for (int line : {2, 3}) b.ref(p, get, 9, {static_cast<uint32_t>(line), 5});
  b.ref(p, imported, 9, {4, 5});
  b.ref(p, missing, 9, {5, 5});
  // Two functions rename the same predefined operator. The database is expected to hold two
  // implicit entities for them, and the calls through them are stored as Ada Renamecall and not as
  // Ada Call.
  for (const char *name : {"Add", "Sum"}) {
    AcDeclEntity *renaming = b.functionSpec(p, name, s.integer, {6, 13});
    acSubprogRenaming(al, renaming, plus, 0, "Standard.\"+\"", 0, 0);
    b.ref(p, renaming, 9, {7, 5});
  }
  AcDeclEntity *unknown = nullptr;
  acUnknownEntity(al, p, memString("Nowhere", "test"), 0, &unknown);
  b.place(unknown, {});
  b.ref(p, unknown, 15, {9, 5});

  ASSERT_EQ(write(p), 0);
  EXPECT_EQ(entitiesNamed("Get"), 1);
  QdbEntity *unresolved = dbEntity("Get", "Ada Unresolved");
  ASSERT_NE(unresolved, nullptr);
  EXPECT_EQ(text(qdbEntityNameLong(unresolved)), "Q.Get");
  EXPECT_EQ(text(qdbEntityExtname(unresolved)), "()integer");
  QdbEntity *external = dbEntity("Imported", "Ada Procedure External");
  ASSERT_NE(external, nullptr);
  EXPECT_NE(dbEntity("Missing", "Ada Unresolved External Procedure"), nullptr);
  EXPECT_EQ(entitiesOfKind("Ada Implicit"), 2);
  QdbEntity *unknownEntity = dbEntity("Nowhere", "Ada Unknown");
  ASSERT_NE(unknownEntity, nullptr);
  // An entity whose unit is not known has no package to belong to, so it is placed below the file
  // that mentions it.
  EXPECT_EQ(qdbEntityParent(unknownEntity), dbEntity("p.adb", "Ada File"));
  QdbEntity *main = dbEntity("Main");
  // The four are two calls of Get, one of Imported and one of Missing. Calls through Add and Sum
  // are counted in the next line.
  EXPECT_EQ(refsOf(main, "Ada Call").size(), 4u);
  EXPECT_EQ(refsOf(main, "Ada Renamecall").size(), 2u);
  EXPECT_EQ(text(qdb_fFEntityLinkname(external->fentities[0])), "c_imported");
}

TEST_F(Writing, APseudoEntitySharingTheFirstCompilationsIdIsNoFile) {
  AcDeclEntity *predefOp = nullptr, *predefEnum = nullptr;
  acPredefEntities(&predefOp, &predefEnum);
  // The compilation now has the same id as the pseudo entity that Run calls below. A writer that
  // went by the id alone would take the target of that call for the file.
  s.unit->parent->id = predefEnum->id;  // as the first compilation of a run has
  AcDeclEntity *run = b.procedureBody(s.unit, "Run", nullptr, {3, 4});
  b.ref(run, predefEnum, 9, {4, 5});
  ASSERT_EQ(write(s.unit), 0);
  // Only the inverse of its declaration: no call, and nothing to the file.
  EXPECT_EQ(refsOf(dbEntity("Run")), (std::vector<Ref>{{"Ada Declarein Body", "Standard", 3, 3}}));
}

TEST_F(Writing, SubunitsBodiesAloneAndRelationsLeftOnOtherUnits) {
  // p.adb: package body P (its spec elsewhere) with a stub Work and an object A; p-work.adb: separate (P) Work.
  AcDeclEntity *spec = b.packageSpec(b.unit(db.path("p.ads").c_str()), "P");
  AcDeclEntity *body = b.packageBody(b.unit(db.path("p.adb").c_str(), {1, 14}), "P", spec);
  AcDeclEntity *stub = b.stub(b.procedureBody(body, "Work", nullptr, {2, 14}));
  AcDeclEntity *a = b.object(body, "A", s.integer, {3, 4});
  // The body is written first, in an update of its own, so that P and A are already in the
  // database when the subunit is written.
  ASSERT_EQ(write(body), 0);
  QdbEntity *bodyEntity = dbEntity("P", "Ada Package");
  ASSERT_NE(bodyEntity, nullptr);  // its own entity: the package declaration was not written in this file
  EXPECT_EQ(qdbEntityParent(bodyEntity), dbEntity("p.adb", "Ada File"));

  AcDeclEntity *work = b.subunit(db.path("p-work.adb").c_str(), body, stub, {1, 11});
  // The subunit and the procedure in it have different positions. Ada Separatefrom must be at
  // 1:10, from the place given to b.subunit, and Ada Declarein Body at 2:14, from the line and
  // column set here.
  work->parent->temp->line = 2;  // the subunit's own position
  work->temp->line = 2;
  work->temp->column = 15;
  AcDeclEntity *formal = b.param(work, "X", s.integer);
  // The actual A belongs to the body of P, which was written earlier, but the relation to the
  // formal is added to it only now. Writing the subunit must therefore also collect relations left
  // on declarations of other units.
  AcDeclRef *actual = b.ref(work, a, 3, {4, 9});
  acCallParamActual(al, work, actual, 4, 9);
  acCallParamFormal(al, formal, actual, 4, 9);
  // The second type gives access to the first, and the relation below makes the first typed by the
  // second. Looking for a named type behind either of them would go round without end unless the
  // writer stops.
  AcDeclEntity *anonymous1 = b.accessType(work, "", nullptr), *anonymous2 = b.accessType(work, "", anonymous1);
  b.run.relate(anonymous1, AC_REL_TYPED, anonymous2);
  acAnonymousSet(al, anonymous1);
  acAnonymousSet(al, anonymous2);
  b.ref(work, anonymous1, 15, {5, 9});  // a cycle of anonymous types: skipped
  ASSERT_EQ(write(work), 0);

  QdbEntity *workEntity = entityIn("Work", "p-work.adb");
  ASSERT_NE(workEntity, nullptr);
  EXPECT_EQ(qdbEntityKind(workEntity), kindId("Ada Procedure Local"));  // a stub without a spec: local
  ASSERT_NE(workEntity, nullptr);
  EXPECT_EQ(refsOf(workEntity, "Ada Separatefrom"), (std::vector<Ref>{{"Ada Separatefrom", "P", 1, 10}}));
  EXPECT_EQ(refsOf(workEntity, "Ada Declarein Body"), (std::vector<Ref>{{"Ada Declarein Body", "P", 2, 14}}));
  QdbEntity *unresolvedA = dbEntity("A");  // the database joins the unresolved A with the one of p.adb
  ASSERT_NE(unresolvedA, nullptr);
  EXPECT_EQ(refsOf(unresolvedA, "Ada CallParamFormal"), (std::vector<Ref>{{"Ada CallParamFormal", "P.Work.X", 4, 8}}));
  EXPECT_EQ(ac_DeclRelTarget(a, AC_REL_CALL_PARAM_FORMAL), nullptr);  // written once, then removed
  // The reference made with code 15 leads into the loop of anonymous types, so an empty list shows
  // that it was dropped without spoiling the rest of the write.
  EXPECT_EQ(refsOf(workEntity, "Ada Ref"), std::vector<Ref>{});
}

TEST_F(Writing, WithoutTheWriteFlagNothingIsWritten) {
  AcDeclEntity *p = b.packageSpec(b.unit(db.path("w.ads").c_str()), "W");
  AcDeclEntity *f = b.functionSpec(p, "F", s.integer);
  b.param(f, "X", s.boolean);
  AcDeclEntity *again = b.procedureSpec(b.unit(db.path("r.ads").c_str()), "R");
  b.param(again, "X", s.integer);
  // With this flag R has its profile worked out even though nothing is written. The text (integer)
  // is stored on the declaration in the model and not in the database.
  acSubprogFlagSet(al, again);
  // Leaving the flag at 0 is no failure: the status is still 0, and neither the unit nor its file
  // appears in the database.
  ASSERT_EQ(write(p, 0), 0);
  ASSERT_EQ(write(again, 0), 0);
  EXPECT_EQ(dbEntity("W"), nullptr);
  EXPECT_EQ(dbEntity("w.ads"), nullptr);
  EXPECT_EQ(dbEntity("R"), nullptr);
  EXPECT_EQ(text(again->dbExtensionName), "(integer)");  // still stored for the references to come

  // Outside an update the file end fails, and its status is the answer.
  qdb_pFileAdd(p->parent->name);
  EXPECT_EQ(qdbiWriteUnit(p->parent, 1, nullptr), QDB_DB_UNABLE_MODIFY);
}

TEST_F(Writing, TheProjectsAdaVersionGivesTheFilesLanguage) {
  // Only version 1 means Ada 83. Version 0 is treated like version 2 and gives Ada 95, although
  // qdbi_LanguageSet still returns it as 0.
  const struct {
    int version, ada95, language;
  } rows[] = {{1, 0, QDB_CODE_ADA83}, {2, 1, QDB_CODE_ADA95}, {0, 1, QDB_CODE_ADA95}};
  for (const auto &row : rows) {
    adaProjSetLanguage(row.version);
    EXPECT_EQ(qdbi_LanguageSet(), row.version);
    EXPECT_EQ(qdbi_IsAda95(), row.ada95) << row.version;
    // A file name for each version gives each row a new file record, so the language read back
    // cannot be left over from the row before.
    const std::string file = "v" + std::to_string(row.version) + ".ads";
    ASSERT_EQ(write(b.packageSpec(b.unit(db.path(file).c_str()), "V")), 0);
    QdbEntity *entity = dbEntity(file.c_str());
    ASSERT_NE(entity, nullptr);
    refsOf(entity);  // reads the file's record
    EXPECT_EQ(qdb_eEntityFile(entity)->language, row.language) << row.version;
  }
}

}  // namespace
