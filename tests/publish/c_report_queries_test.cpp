// The rules of the C/C++ report queries and writers, each on a small database
// written through the writer: which functions and objects count as unused,
// how references read, which queries hide unresolved entities, the one-level
// invocation tree, the file contents sections, the order of equal names, and
// the column fills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "publish/reports/c_report_queries.h"
#include "qdb/index/entity.h"
#include "qdb/kinds/kind.h"
#include "tests/publish/c_report_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Takes over the list: the names are copied out first, then the list is destroyed, so a query
// result passed in here must not be used again.
Names names(LsList *list) {
  Names found = entityNames(list, crep_EntityNameText);
  lsDestroy(list);
  return found;
}

class CReportQueries : public CReportTest {
 protected:
  // One report into a text file of its own; the file's text.
  std::string report(const char *title) {
    // The title is selected anew on every call because a finished run drops its selection; without
    // this a second report in one test would come out empty.
    select({title});
    // The file is named after the first three characters of the title, so "Function Cross
    // Reference" goes to Fun.txt. Two titles that begin alike would share one path within a test.
    std::string path = out(std::string(title).substr(0, 3) + ".txt");
    creportSetText(path.c_str());
    // EXPECT, since the ASSERT macros return without a value and do not compile in a function that
    // returns a string.
    EXPECT_EQ(creportGenerate(), 0);
    return readFile(path);
  }
  static bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

  // a.c and b.c with one function of every kind of use.
  void usesOfFunctions() {
    // References are written between file and endFile, and the files between begin and end. The
    // last argument of ref is the line that the reports print after the file name.
    db.begin();
    QdbWEntity *a = db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    db.ref(a, main, "c define", 1);
    // Nothing refers to operator+ apart from its definition, yet neither expected list names it:
    // an operator function is not reported as unused.
    db.ref(a, db.entity("operator+", "c function"), "c define", 2);
    db.ref(main, db.entity("called", "c function"), "c call", 3);
    // A plain use, such as taking the address, is enough to count as used; no call is needed.
    db.ref(main, db.entity("pointed", "c function"), "c use", 4);
    db.ref(main, db.entity("over", "c function"), "c call", 5);
    QdbWEntity *macroOnly = db.entity("macro_only", "c function");
    QdbWEntity *m = db.entity("M", "c macro");
    // The references to macro_only come from a macro's definition and its expansion. Neither
    // counts as a use, so the function stays in both unused lists.
    db.ref(m, macroOnly, "c use macrodefine", 6);
    db.ref(a, macroOnly, "c use macroexpand", 7);
    QdbWEntity *base = db.entity("Base", "c class type");
    QdbWEntity *derived = db.entity("Derived", "c class type");
    // Both methods have the short name f; the parent and the long name given here tell them apart,
    // and the reports show the long name.
    QdbWEntity *baseF = db.entity("f", "c public member function virtual", base, "Base::f");
    QdbWEntity *derivedF = db.entity("f", "c public member function virtual", derived, "Derived::f");
    // The call below names Base::f alone. This override link is what keeps Derived::f out of the
    // unused list and brings the call into its cross reference.
    db.ref(derivedF, baseF, "c overrides", 8);
    db.ref(main, baseF, "c call virtual", 9);
    db.entity("lonely", "c function");
    db.ref(main, db.entity("inactive_only", "c function"), "c inactive call", 10);
    db.endFile();
    QdbWEntity *b = db.file("b.c", "c code file");
    // A second entity with the name over, defined in b.c and never called itself. It separates the
    // check by name from the check of one entity.
    db.ref(b, db.entity("over", "c function"), "c define", 1);
    db.endFile();
    db.end();
  }
};

TEST_F(CReportQueries, UnusedFunctions) {
  usesOfFunctions();
  // No setting has been made yet, so this also pins the default: inactive references are hidden
  // and inactive_only counts as unused. main is listed because nothing in the database calls it.
  EXPECT_EQ(names(creport_queryUnusedFunctions()), (Names{"inactive_only", "lonely", "macro_only", "main"}));
  creportSetHideInactive(0);  // an inactive call is a use when inactive references are shown
  EXPECT_EQ(names(creport_queryUnusedFunctions()), (Names{"lonely", "macro_only", "main"}));
  // Of the two functions named over only a.c's is called; b.c's counts as used through it.
  QdbEntity **all = nullptr;
  int32_t count = 0;
  // The list holds entities of every kind, so the loop below picks out the two functions by name.
  qdbListEntity(&all, &count);
  int overs = 0, calledAlone = 0;
  for (int32_t i = 0; i < count; i++) {
    if (std::string(crep_EntityNameText(all[i])) != "over") continue;
    overs++;
    // With 0 the entity is judged by its own references, so one of the two adds 1 here; with 1 a
    // use of any function of the same name counts as well.
    calledAlone += creport_FunctionIsUsed(all[i], 0);
    EXPECT_EQ(creport_FunctionIsUsed(all[i], 1), 1);
  }
  // Guards the loop: had no entity matched the name, the check inside it would never have run and
  // would have hidden the failure.
  EXPECT_EQ(overs, 2);
  EXPECT_EQ(calledAlone, 1);
}

TEST_F(CReportQueries, UnusedObjects) {
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  // The one reference to init_only is its initialisation. It counts as a use only after
  // creportSetInitIsUse(1), while the plain set of written and the modify of changed count from
  // the start.
  db.ref(file, db.entity("init_only", "c object global"), "c set init", 1);
  db.ref(file, db.entity("read", "c object global"), "c use", 2);
  db.ref(file, db.entity("written", "c object global"), "c set", 3);
  db.ref(file, db.entity("changed", "c object global"), "c modify", 4);
  db.entity("untouched", "c object global");
  db.endFile();
  db.end();
  EXPECT_EQ(names(creport_queryUnusedObjects()), (Names{"init_only", "untouched"}));
  creportSetInitIsUse(1);
  EXPECT_EQ(names(creport_queryUnusedObjects()), (Names{"untouched"}));
}

TEST_F(CReportQueries, InactiveAndVirtualReferencesRead) {
  usesOfFunctions();
  creportSetHideInactive(0);
  std::string text = report("Function Cross Reference");
  // A reference line is four spaces, the reading of the reference kind, then file and line in
  // brackets. The text is searched literally, so the brackets need no escaping.
  const std::string inactive = "    Inactive [a.c, 10]", virtualCall = "    Virtual Call [a.c, 9]";
  EXPECT_TRUE(has(text, inactive)) << text;
  EXPECT_TRUE(has(text, virtualCall)) << text;
  // The virtual call through Base::f is listed under Derived::f too.
  size_t derived = text.find("\nDerived::f   (");
  // Entries are sorted by name, so the entry of Base::f lies before this position. A match from
  // here on cannot be the line listed under Base::f.
  ASSERT_NE(derived, std::string::npos);
  EXPECT_NE(text.find(virtualCall, derived), std::string::npos);
  // Same database, opposite setting: the inactive line must go while the virtual call stays, so
  // the switch affects inactive references alone.
  creportSetHideInactive(1);
  text = report("Function Cross Reference");
  EXPECT_FALSE(has(text, inactive));
  EXPECT_TRUE(has(text, virtualCall));
}

TEST_F(CReportQueries, HidingUnresolvedChangesSixQueries) {
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  // One resolved function, so that the function and dictionary queries still have something to
  // list once the unresolved entities are hidden.
  db.ref(file, db.entity("f", "c function"), "c define", 1);
  // The kind number becomes part of each name, which keeps the six names distinct; a changed list
  // therefore shows up when names are compared.
  for (const char *kind : {"c unresolved function", "c unresolved object global", "c unresolved class type",
                           "c unresolved macro", "c unresolved header file", "c unresolved enumerator"})
    db.ref(file, db.entity(("u_" + std::to_string(kindId(kind))).c_str(), kind), "c use", 2);
  db.endFile();
  db.end();
  struct Case {
    const char *name;
    LsList *(*query)();
    // True where the two settings must give different lists. The false rows matter as much: the
    // class query, for one, must not change although an unresolved class type is in the database.
    bool changes;
  } cases[] = {
      {"files", creport_queryFiles, false},
      {"dictionary", creport_queryDictionary, true},
      {"objects", creport_queryObjects, true},
      {"types", creport_queryTypes, true},
      {"functions", creport_queryFunctions, true},
      {"macros", creport_queryMacros, true},
      {"headers", creport_queryHeaders, true},
      {"known functions", creport_queryKnownFunctions, false},
      {"classes", creport_queryClasses, false},
      {"none", creport_queryNone, false},
      {"unused functions", creport_queryUnusedFunctions, false},
      {"unused objects", creport_queryUnusedObjects, false},
  };
  for (const Case &c : cases) {
    // Both values are set for every case, so no result depends on what the previous case left
    // behind.
    creportSetHideUnresolved(0);
    Names shown = names(c.query());
    creportSetHideUnresolved(1);
    Names hidden = names(c.query());
    EXPECT_EQ(shown != hidden, c.changes) << c.name;
    // Hiding may only take entities away. A query that swapped some for others would pass the
    // comparison above but could be caught here if its list grew.
    EXPECT_LE(hidden.size(), shown.size()) << c.name;
  }
}

TEST_F(CReportQueries, InvocationTreeIsOneLevelDeep) {
  db.begin();
  QdbWEntity *file = db.file("a.cpp", "c code file");
  QdbWEntity *f = db.entity("f", "c function"), *g = db.entity("g", "c function"), *h = db.entity("h", "c function");
  // f calls g and g calls h. A tree that followed calls further down would show h beneath f.
  db.ref(f, g, "c call", 1);
  db.ref(g, h, "c call", 2);
  QdbWEntity *base = db.entity("B", "c class type"), *d1 = db.entity("D1", "c class type"),
             *d2 = db.entity("D2", "c class type");
  QdbWEntity *bv = db.entity("v", "c public member function virtual", base, "B::v");
  QdbWEntity *d1v = db.entity("v", "c public member function virtual", d1, "D1::v");
  QdbWEntity *d2v = db.entity("v", "c public member function virtual", d2, "D2::v");
  db.ref(d1v, bv, "c overrides", 3);
  db.ref(d2v, bv, "c overrides", 4);
  QdbWEntity *caller = db.entity("caller", "c function");
  // The call names B::v; the two overrides recorded above must appear beside it at the same level,
  // each marked as virtual.
  db.ref(caller, bv, "c call virtual", 5);
  db.ref(file, caller, "c define", 5);
  db.endFile();
  db.end();
  std::string text = report("Invocation Tree");
  // The blank line straight after g is the point of this check: it ends the entry of f before any
  // call made by g.
  EXPECT_TRUE(has(text, "\nf\n| g\n\n")) << text;
  EXPECT_TRUE(has(text, "\ng\n| h\n")) << text;
  EXPECT_TRUE(has(text, "\ncaller\n| B::v  (Virtual)\n| D1::v  (Virtual)\n| D2::v  (Virtual)\n")) << text;
  EXPECT_TRUE(has(text, "\nh\n")) << text;  // no calls: listed while empty trees are on
  creportSetEmptyInv(0);
  text = report("Invocation Tree");
  // As a callee h is written "| h", preceded by a space. The leading line break in the search text
  // therefore matches only an entry of its own, not the line under g.
  EXPECT_FALSE(has(text, "\nh\n")) << text;
  EXPECT_TRUE(has(text, "\nf\n| g\n")) << text;
}

TEST_F(CReportQueries, FileContentsSections) {
  struct Defined {
    const char *name, *kind, *reference;
  };
  // Writes one file with its entities, each referenced on its own line counted from 1. It must run
  // between begin and end, since it opens and closes the file itself.
  auto file = [&](const char *path, const char *kind, std::initializer_list<Defined> entities) {
    QdbWEntity *own = db.file(path, kind);
    int line = 1;
    for (const Defined &d : entities) db.ref(own, db.entity(d.name, d.kind), d.reference, line++);
    db.endFile();
  };
  db.begin();
  file("code.c", "c code file",
       {{"C", "c class type", "c define"}, {"T", "c struct type", "c define"}, {"s", "c object global static", "c define"},
        {"g", "c object global", "c define"}, {"sf", "c function static", "c define"}, {"gf", "c function", "c define"}});
  // The sections of a header are not split into local and global, and a declaration is enough to
  // be listed. The static hs is left out: in the expected text the functions follow directly after
  // hg.
  file("head.h", "c header file",
       {{"HC", "c class type", "c define"}, {"HT", "c union type", "c define"}, {"hs", "c object global static", "c define"},
        {"hg", "c object global", "c declare"}, {"hf", "c function", "c declare"}, {"hsf", "c function static", "c declare"}});
  file("empty.c", "c code file", {});
  db.end();
  std::string text = report("File Contents");
  EXPECT_TRUE(has(text,
                  "\ncode.c\n  Classes\n    C\n  Types\n    T\n  Local Variables\n    s\n  Global Variables\n    g\n"
                  "  Local Functions\n    sf\n  Global Functions\n    gf\n"))
      << text;
  EXPECT_TRUE(has(text, "\nhead.h\n  Classes\n    HC\n  Types\n    HT\n  Variables\n    hg\n  Functions\n    hf\n"))
      << text;
  EXPECT_TRUE(has(text, "\nempty.c\n\nhead.h")) << text;  // a file with no section writes its line only
}

TEST_F(CReportQueries, EqualNamesSortByIdAndEachEntityOnce) {
  db.oneFile("a.c", "c code file",
             {{"Beta", "c object global"}, {"alpha", "c object global"}, {"beta", "c object global"}});
  // The names differ in case only for Beta and beta. alpha must still come first, which a
  // comparison by character code would not give, as capitals precede small letters there.
  QdbEntity *upper = dbEntity("Beta"), *lower = dbEntity("beta"), *alpha = dbEntity("alpha");
  ASSERT_TRUE(upper && lower && alpha);
  // The expected order rests on the ids, so the test first makes sure that they follow the order
  // of writing.
  ASSERT_LT(qdbEntityId(upper), qdbEntityId(lower));
  auto **array = static_cast<QdbEntity **>(memAlloc(6 * sizeof(QdbEntity *), "test"));
  // beta is given before Beta, so keeping the input order would fail. The null in the sixth slot
  // ends the array, as the sort is passed no count.
  QdbEntity *given[] = {lower, upper, alpha, lower, upper, nullptr};
  for (int i = 0; i < 6; i++) array[i] = given[i];
  LsList *sorted = creport_SortEntities(array);
  ASSERT_EQ(lsCount(sorted), 3);
  // List positions count from 1.
  EXPECT_EQ(lsGetData(sorted, 1), alpha);
  EXPECT_EQ(lsGetData(sorted, 2), upper);
  EXPECT_EQ(lsGetData(sorted, 3), lower);
  lsDestroy(sorted);
}

TEST_F(CReportQueries, AnEntityWithoutPlaceShowsAnEmptyFileAndLineZero) {
  db.oneFile("a.c", "c code file", {{"nowhere", "c object global"}});
  std::string text = report("Data Dictionary");
  EXPECT_TRUE(has(text, "\nnowhere   (" + std::string(qdbKindName(kindId("c object global"))) + ")\n    [, 0]\n"))
      << text;
  // "(null)" is what some C libraries print for a null string, so this shows that the missing file
  // name was turned into empty text.
  EXPECT_FALSE(has(text, "(null)"));
  text = report("Unused Objects");
  EXPECT_TRUE(has(text, "\na.c\n    nowhere" + std::string(5, ' ') + " 0\n")) << text;  // min(7 + 6, 70) - 7 - 1
}

TEST_F(CReportQueries, CrossReferenceFills) {
  std::string longName = std::string(24, 'f') + ".c";  // 26 characters
  db.begin();
  QdbWEntity *a = db.file("a.c", "c code file");
  db.ref(a, db.entity("x", "c object global"), "c define", 1);
  db.endFile();
  QdbWEntity *f = db.file(longName, "c code file");
  db.ref(f, db.entity("y", "c object global"), "c define", 12);
  db.endFile();
  db.end();
  std::string text = report("Object Cross Reference");
  // The kind is looked up rather than spelled out because its length enters the fill below. With a
  // name of 6 letters, a.c would get 25 - 6 - 3 - 1 = 15 spaces.
  const char *kind = qdbKindName(kindId("c definein"));
  // The widest file name gives min(26 + 12, 25): a.c fills the rest, the long name nothing.
  int fill = 25 - int(strlen(kind)) - 3 - 1;
  EXPECT_TRUE(has(text, "    " + std::string(kind) + " [a.c, 1]   " + std::string(size_t(fill), ' ') + "a.c\n")) << text;
  // Here 26 characters of file name alone exceed the width of 25, so the fill stops at zero and
  // the three fixed spaces remain.
  EXPECT_TRUE(has(text, "    " + std::string(kind) + " [" + longName + ", 12]   " + longName + "\n")) << text;
  // Three cases of one formula: min(11 + 6, 70) - 1 - 1 = 15; then 106 is capped at 70, giving 68;
  // last 7 - 20 - 1 is negative and becomes 0.
  EXPECT_EQ(creport_UnusedFill(11, "x", "3"), 15);
  EXPECT_EQ(creport_UnusedFill(100, "x", "3"), 68);
  EXPECT_EQ(creport_UnusedFill(1, std::string(20, 'n').c_str(), "3"), 0);
}

}  // namespace
