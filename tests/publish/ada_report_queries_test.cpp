// The Ada report queries and the texts of the Ada reports: the rules that
// keep an entity out of a report, the not-needed clauses, the kind labels
// and profiles, the roots of the trees, the file groups and the orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "publish/reports/ada_report_queries.h"
#include "qdb/index/library.h"
#include "qdb/index/reference.h"
#include "tests/publish/ada_report_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Writes small Ada databases, each with just the entities and references one rule needs, and
// checks what the report queries and texts make of them. A test creates units and references
// through the writer handles, calls finish, and only then runs queries or looks entities up again
// with dbEntity. The two helpers turn query results into plain name vectors and release the
// results, so a comparison covers order and duplicates as well as membership. Report options are
// set after finish, between one query and the next, to show how the same data reads under another
// setting.
class AdaQueries : public AdaReportTest {
 protected:
  // The names are held as strings before the list is destroyed, so the result outlives the query's
  // list. Another name function can be passed when the short text is not enough to tell entities
  // apart.
  static Names listed(LsList *(*query)(), const char *(*name)(QdbEntity *) = rep_EntityNameText) {
    LsList *list = query();
    Names names = adaNames(list, name);
    lsDestroy(list);
    return names;
  }
  // Gives the long names of the units whose with clauses the given unit could drop. The long names
  // are copied before the reference array is freed.
  static Names withsNotNeeded(const char *unit) {
    QdbReference **refs = report_listWithsNotNeededReferences(dbEntity(unit), nullptr);
    Names names;
    // The array ends with a null entry, and the array pointer itself may be null; the condition
    // covers both before an element is read.
    for (int i = 0; refs && refs[i]; i++) names.push_back(rep_EntityLongNameText(qdbReferenceEntity(refs[i])));
    qdbListReferenceFree(refs);
    return names;
  }
};

TEST_F(AdaQueries, UnusedProgramUnits) {
  beginFile("main.adb");
  QdbWEntity *run = unit("Run", "Ada Procedure", 1);
  QdbWEntity *minus = unit("-", "Ada Function Operator", 3);
  ref(minus, db.entity("Right", "Ada Parameter"), "Ada Declare", 3);
  QdbWEntity *minus2 = unit("-", "Ada Function Operator", 4);
  ref(minus2, db.entity("Left", "Ada Parameter"), "Ada Declare", 4);
  ref(minus2, db.entity("Right", "Ada Parameter"), "Ada Declare", 4);
  QdbWEntity *task = unit("Worker", "Ada Task", 6);
  QdbWEntity *entry = unit("Start", "Ada Entry", 7, task, "Ada Declarein Spec", "Worker.Start");
  QdbWEntity *copy = unit("Start", "Ada Entry", 8, nullptr, nullptr, "Inst.Start");
  // This reference is what keeps Worker.Start out of the expected list: no call to Start is
  // written. Stop has the same parent and kind but no such copy, so it stays in.
  ref(copy, entry, "Ada Instanceof Copy", 8);
  QdbWEntity *stop = unit("Stop", "Ada Entry", 9, task, "Ada Declarein Spec", "Worker.Stop");
  QdbWEntity *used = unit("Used", "Ada Procedure", 10);
  // Run calls Used and refers to Worker, which keeps those two out of the list. Nothing refers to
  // Run itself, so it is listed.
  ref(run, used, "Ada Call", 2);
  ref(run, task, "Ada Ref", 2);
  (void)stop;
  finish();
  // Run: nothing calls it; "-" of two parameters is listed, the unary one not; the entry Start is
  // referenced through an instance copy, the copy itself is one; Stop is never called.
  EXPECT_EQ(listed(report_queryUnusedProgramUnits), (Names{"-", "Run", "Stop"}));
}

// Two packages are named Gen, but the name is expected once: the generic stays and its unused copy
// Inst.Gen drops out. Inst.Put is a copy as well, yet the call from Main keeps it in both reports.
TEST_F(AdaQueries, DictionaryAndProgramUnitsLeaveUnusedInstanceCopiesOut) {
  beginFile("main.adb");
  QdbWEntity *gen = unit("Gen", "Ada Generic Package", 1);
  QdbWEntity *copy = unit("Gen", "Ada Package", 5, nullptr, nullptr, "Inst.Gen");
  ref(copy, gen, "Ada Instanceof Copy", 5);
  QdbWEntity *used = unit("Put", "Ada Procedure", 6, nullptr, nullptr, "Inst.Put");
  ref(used, gen, "Ada Instanceof Copy", 6);
  ref(unit("Main", "Ada Procedure", 9), used, "Ada Call", 10);
  QdbWEntity *param = db.entity("X", "Ada Parameter");
  // X has nothing but its copy reference, so the dictionary leaves it out; as a parameter it does
  // not show up among the objects either.
  ref(param, gen, "Ada Instanceof Copy", 2);
  finish();
  EXPECT_EQ(listed(report_queryProgramUnits), (Names{"Gen", "Main", "Put"}));
  EXPECT_EQ(listed(report_queryDictionary), (Names{"Gen", "Main", "Put"}));
  EXPECT_EQ(listed(report_queryObjects), Names{});
}

// A with clause counts as needed when the unit itself, a unit nested in it, or an access to the
// unit behind a renaming uses it. Of the five clauses of Pkg that leaves X and T.
TEST_F(AdaQueries, WithsNotNeeded) {
  beginFile("main.adb");
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 1);
  QdbWEntity *pkg2 = unit("Pkg2", "Ada Package", 2);
  QdbWEntity *q = unit("Q", "Ada Procedure", 3, pkg2, nullptr, "Pkg2.Q");
  QdbWEntity *inner = unit("Inner", "Ada Procedure", 4, pkg, nullptr, "Pkg.Inner");
  QdbWEntity *x = unit("X", "Ada Package", 5), *y = unit("Y", "Ada Package", 6), *z = unit("Z", "Ada Package", 7);
  QdbWEntity *old = unit("Old", "Ada Package", 8), *renamed = unit("Renamed", "Ada Package", 9);
  QdbWEntity *t = unit("T", "Ada Package", 10);
  // T owns a task declared in its spec. Its clause is still listed, but the report text marks it
  // "(elaboration only)", a mark that X must not get.
  ref(t, unit("Runner", "Ada Task", 11, t, nullptr, "T.Runner"), "Ada Declare Spec", 11);
  ref(old, renamed, "Ada Rename", 8);
  for (QdbWEntity *withed : {x, y, z, old, t}) ref(pkg, withed, "Ada With Spec", 1);
  ref(q, x, "Ada Withaccess", 3);       // only Pkg2.Q accesses X: Pkg does not need it
  ref(inner, y, "Ada Withaccess", 4);   // Pkg.Inner accesses Y
  ref(pkg, z, "Ada Withaccess", 1);     // Pkg itself accesses Z
  ref(inner, renamed, "Ada Withaccess", 4);  // the renamed unit's access decides for Old
  // Pkg2 needs Z only through its nested Q, which is enough to leave Pkg2 without a finding and so
  // out of the unit query.
  ref(pkg2, z, "Ada With Spec", 2);
  ref(q, z, "Ada Withaccess", 3);
  finish();
  EXPECT_EQ(withsNotNeeded("Pkg"), (Names{"X", "T"}));
  EXPECT_EQ(withsNotNeeded("Pkg2"), Names{});
  EXPECT_EQ(listed(report_queryWithsNotNeeded), Names{"Pkg"});
  // The file list is built from the unit list but is a list of its own, so both are destroyed
  // here.
  LsList *units = report_queryWithsNotNeeded();
  LsList *files = report_FilesOfWiths(units);
  EXPECT_EQ(adaNames(files, rep_EntityNameText), Names{"main.adb"});
  lsDestroy(files);
  lsDestroy(units);
  std::string text = reportText("Withs Not Needed");
  EXPECT_NE(text.find("\nmain.adb\n"), std::string::npos) << text;
  EXPECT_NE(text.find("      X"), std::string::npos) << text;
  EXPECT_NE(text.find("      T      1 (elaboration only)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("      X      1 (elaboration only)"), std::string::npos) << text;
}

TEST_F(AdaQueries, UsesNotNeeded) {
  beginFile("main.adb");
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 1);
  QdbWEntity *a = unit("A", "Ada Package", 2), *b = unit("B", "Ada Package", 3);
  ref(pkg, a, "Ada UsePackage", 1);
  ref(pkg, b, "Ada UsePackage", 1);
  ref(pkg, a, "Ada UsePackageAccess", 4);
  finish();
  QdbReference **refs = report_listUsesNotNeededReferences(dbEntity("Pkg"), nullptr);
  // Stops the test here on a null or empty result, since the next lines read refs[0] and refs[1].
  ASSERT_TRUE(refs && refs[0]);
  EXPECT_STREQ(rep_EntityNameText(qdbReferenceEntity(refs[0])), "B");
  EXPECT_EQ(refs[1], nullptr);
  qdbListReferenceFree(refs);
  EXPECT_EQ(listed(report_queryUsesNotNeeded), Names{"Pkg"});
}

// By default a root must call something and not be called itself, which leaves Caller. With empty
// trees allowed, Idle and Gen join although they call nothing, while Inst, an instance of Gen,
// stays out either way.
TEST_F(AdaQueries, InvocationRootsWithAndWithoutEmptyTrees) {
  beginFile("main.adb");
  QdbWEntity *caller = unit("Caller", "Ada Procedure", 1), *callee = unit("Callee", "Ada Procedure", 2);
  unit("Idle", "Ada Procedure", 3);
  QdbWEntity *gen = unit("Gen", "Ada Generic Procedure", 4);
  ref(unit("Inst", "Ada Procedure", 5), gen, "Ada Instanceof", 5);
  ref(caller, callee, "Ada Call", 1);
  finish();
  EXPECT_EQ(listed(report_queryInvocationRoots), Names{"Caller"});
  EXPECT_EQ(listed(report_querySimpleInvocation), Names{"Caller"});
  reportSetEmptyInv(1);
  EXPECT_EQ(listed(report_queryInvocationRoots), (Names{"Caller", "Gen", "Idle"}));
  // The simple invocation query does not ask whether a unit is called, so Callee appears here but
  // not among the roots.
  EXPECT_EQ(listed(report_querySimpleInvocation), (Names{"Callee", "Caller", "Gen", "Idle"}));
}

// Mode 0 gives no profile, mode 1 gives one to each unit, and mode 2 only where a name is shared.
// P is declared twice and keeps "(A: Integer)" in mode 2, while S, declared once, gets an empty
// text.
TEST_F(AdaQueries, ProfilesOnlyForOverloadsWhenAsked) {
  beginFile("main.adb");
  QdbWEntity *p1 = unit("P", "Ada Procedure", 1), *p2 = unit("P", "Ada Procedure", 2);
  QdbWEntity *single = unit("S", "Ada Procedure", 3);
  ref(p1, db.entity("A", "Ada Parameter", nullptr, nullptr, "Integer"), "Ada Declare", 1);
  ref(p2, db.entity("B", "Ada Parameter", nullptr, nullptr, "Float"), "Ada Declare", 2);
  ref(single, db.entity("C", "Ada Parameter", nullptr, nullptr, "Boolean"), "Ada Declare", 3);
  finish();
  struct Case {
    int mode;
    const char *overloaded, *single;
  } cases[] = {{0, "", ""}, {1, "(A: Integer)", "(C: Boolean)"}, {2, "(A: Integer)", ""}};
  for (const Case &c : cases) {
    reportSetProfiles(c.mode);
    EXPECT_EQ(rep_ProfileText(dbEntity("P")), c.overloaded) << c.mode;
    EXPECT_EQ(rep_ProfileText(dbEntity("S")), c.single) << c.mode;
  }
}

TEST_F(AdaQueries, FilesOfEqualNamesApartFromCaseAreTwoGroups) {
  beginFile("a.adb");
  unit("Lower", "Ada Object", 1);
  endFile();
  beginFile("A.adb");
  unit("Upper", "Ada Object", 2);
  finish();
  // The query gives a.adb first, but the report below puts A.adb first: the names tie when case is
  // ignored, and byte 65 for 'A' sorts before 97 for 'a'.
  EXPECT_EQ(listed(report_queryFiles), (Names{"a.adb", "A.adb"}));
  std::string text = reportText("Unused Objects");
  EXPECT_EQ(text, "\nA.adb\n    Upper      2\n\na.adb\n    Lower      1\n");  // ties in byte order
}

// The heading takes its label from the entity's kind, and the generic package must keep the word
// Generic. Each unit also gets a body reference to the file.
TEST_F(AdaQueries, UnitMetricsKindLabels) {
  beginFile("main.adb");
  QdbWEntity *gen = unit("Gen", "Ada Generic Package", 1);
  ref(gen, file, "Ada Declarein Body File", 10);
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 20);
  ref(pkg, file, "Ada Declarein Body File", 30);
  QdbWEntity *f = unit("F", "Ada Function", 40);
  ref(f, file, "Ada Declarein Body File", 41);
  finish();
  std::string text = reportText("Program Unit Metrics");
  for (const char *head : {"\nGen (Generic Package)\n", "\nPkg (Package)\n", "\nF (Function)\n"})
    EXPECT_NE(text.find(head), std::string::npos) << head << text;
}

TEST_F(AdaQueries, TheLibraryStandardIsLeftOut) {
  qdb_pFileAdd(db.path("standard.ads").c_str());
  beginFile("main.adb");
  unit("Run", "Ada Procedure", 1);
  endFile();
  beginFile("standard.ads");
  unit("Image", "Ada Function", 1);
  finish();
  // Image and its file are written like any other; assigning standard.ads to the library is what
  // removes both from the queries.
  qdb_lProjectSetLibrary(db.path("standard.ads").c_str(), "Standard");
  EXPECT_EQ(listed(report_queryProgramUnits), Names{"Run"});
  EXPECT_EQ(listed(report_queryFiles), Names{"main.adb"});
}

TEST_F(AdaQueries, NamesAndPlaces) {
  beginFile("lib/main.adb");
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 3);
  unit("Item", "Ada Object", 7, pkg, nullptr, "Pkg.Item");
  // Created without a declaration reference, so Orphan has no file or line to report.
  db.entity("Orphan", "Ada Object");
  finish();
  QdbEntity *item = dbEntity("Item"), *orphan = dbEntity("Orphan"), *file = nullptr;
  const char *line = nullptr;
  EXPECT_STREQ(rep_EntityNameText(item), "Item");
  EXPECT_STREQ(rep_EntityDeclWhere(item, &file, &line), "main.adb");  // the file the declaration lies in
  EXPECT_EQ(file, dbEntity("main.adb"));
  EXPECT_STREQ(line, "7");
  reportSetFullnames(1);
  EXPECT_STREQ(rep_EntityNameText(item), "Pkg.Item");
  // Full names are switched on by now, yet a file keeps its short name; its path depends on the
  // separate switch set next.
  EXPECT_STREQ(rep_EntityNameForReport(REP_OBJECTS, dbEntity("main.adb")), "main.adb");
  reportSetFullFilenames(1);
  EXPECT_EQ(std::string(rep_EntityNameText(dbEntity("main.adb"))), db.path("lib/main.adb"));
  // Both variables still hold the place of Item, so the checks below show that the call resets
  // them to null and "0" when there is no declaration.
  EXPECT_STREQ(rep_EntityDeclWhere(orphan, &file, &line), "");
  EXPECT_EQ(file, nullptr);
  EXPECT_STREQ(line, "0");
}

}  // namespace
