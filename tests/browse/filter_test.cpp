/*
 * Checks the browser filters: the tables of rows for each language, the lists made from them, and
 * the expansion of a filter into sorted entities with display names. A DbFixture opens a database
 * of one language by its code or of several by a mask; filterList or filterLookup then gives its
 * filters, and filterExpand fills one. The expansion stays with the filter until a setter or an
 * update of the database discards it, so a test changes conditions first and expands afterwards.
 * Closing and reopening, progress reports and null arguments are covered too.
 */
#include "browse/filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/str.h"
#include "browse/filter_tables.h"
#include "project/c_settings.h"
#include "project/pascal_settings.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "tests/qdb/db_fixture.h"

namespace {

std::vector<std::string> titles() {
  BrowserFilter **filters = nullptr;
  // Starts at -1 so that a call which leaves the count alone cannot pass for an empty list.
  int count = -1;
  filterList(&filters, &count, 0);
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.push_back(filterName(filters[i]));
  // A list is either null or ends with a null after its last filter.
  EXPECT_TRUE(!filters || !filters[count]);
  return out;
}

// The titles without an assembler. The C++ table has 22 rows; the 3 that withAssembler() adds
// depend on that setting, which leaves these 19.
const std::vector<std::string> kCpp = {
    "Classes",          "Code Files",          "Enumerators",  "Files",          "Files Tree",
    "Functions",        "Global Functions",    "Global Objects", "Header Files", "Interrupt Functions",
    "Macros",           "Main Functions",      "Namespaces",   "Root Callbys",   "Root Calls",
    "Root Classes",     "Root Includebys",     "Types",        "Unused Functions"};

// Inserts by position to keep the order by title: two rows behind "Functions" at index 5, then
// "Sections" in front of the last two, "Types" and "Unused Functions". A title added to kCpp can
// shift these places.
std::vector<std::string> withAssembler() {
  std::vector<std::string> t = kCpp;
  t.insert(t.begin() + 6, {"Functions (assembly)", "Functions (c/c++)"});
  t.insert(t.end() - 2, "Sections");
  return t;
}

// With several languages in one database a title gets its language in front, as in "Ada Files";
// with a single language it stands alone.
std::vector<std::string> prefixed(const char *label, const std::vector<std::string> &plain) {
  std::vector<std::string> out;
  for (const std::string &t : plain) out.push_back(std::string(label) + " " + t);
  return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<std::string> kAda = {"Files",       "Files Tree", "Global Objects", "Package Calls",
                                       "Packages",    "Root Callbys", "Root Calls",   "Root Decls",
                                       "Root Withs",  "Subprograms", "Tasks",         "Types"};
const std::vector<std::string> kFortran = {"Blocks",      "Files",       "Files Tree", "Modules",
                                           "Root Callbys", "Root Calls", "Subprograms", "Types"};
// The 14 titles common to both dialects. Dialect 1 adds "Modules", dialect 2 adds "Global Classes"
// and "Units", which makes the 17 rows of the Pascal table.
const std::vector<std::string> kPascalCommon = {
    "Environments", "Files",           "Files Tree", "Global Constants", "Global Routines",  "Global Types",
    "Global Variables", "Namespaces",  "Namespaces Tree", "Programs",     "Root Callbys",     "Root Calls",
    "Routines",     "SQL Tables"};

// Sorts without regard to case, the order in which filters of one language are listed, so the
// added titles can be given in any order.
std::vector<std::string> withRows(std::vector<std::string> list, std::initializer_list<const char *> rows) {
  for (const char *r : rows) list.push_back(r);
  std::sort(list.begin(), list.end(), [](const std::string &a, const std::string &b) {
    return strICmp(a.c_str(), b.c_str()) < 0;
  });
  return list;
}

TEST(FilterTables, EachLanguageHasItsRowsAsData) {
  struct Case {
    const FilterTable &(*table)();
    const char *label;
    int count;
    int row;
    const char *title, *kinds;
  };
  // A null label marks the default table, whose titles never get a prefix; shown() is applied to
  // both sides because of it.
  const Case cases[] = {
      {filterTableDefault, nullptr, 4, 3, "Types", "type ~unnamed ~unknown ~unresolved"},
      {filterTableAda, "Ada", 12, 2, "Global Objects", "ada object ~local"},
      {filterTableC, "C++", 22, 21, "Unused Functions", "c function"},
      {filterTableFortran, "Fortran", 8, 0, "Blocks", "fortran pointer,fortran common,fortran datapool"},
      {filterTableJava, "Java", 10, 8, "Packages Tree", "java package ~unknown"},
      {filterTableJovial, "Jovial", 8, 1, "External Subroutines",
       "jovial external subroutine,jovial program subroutine"},
      {filterTablePascal, "Pascal", 17, 16, "Units", "pascal unit"},
  };
  for (const Case &c : cases) {
    const FilterTable &t = c.table();
    EXPECT_EQ(t.count, c.count) << c.title;
    EXPECT_EQ(shown(t.label), shown(c.label)) << c.title;
    // Stops before the row is read if the table is shorter than expected.
    ASSERT_LT(c.row, t.count);
    EXPECT_STREQ(t.rows[c.row].title, c.title);
    EXPECT_STREQ(t.rows[c.row].kinds, c.kinds);
  }
  // "Unused" is made of two parts: no reference of the kinds callby or useby, and a select
  // function that rejects main, which would otherwise count as unused.
  const FilterRow &unused = filterTableC().rows[21];
  EXPECT_STREQ(unused.hasNotKinds, "callby,useby");
  EXPECT_EQ(unused.select, filterSelectNotMain);
  EXPECT_EQ(unused.closed, 1);
  // The tree layout splits names at its argument, here the dot of a Java package name.
  const FilterRow &tree = filterTableJava().rows[8];
  EXPECT_EQ(tree.layout, 1);
  EXPECT_STREQ(tree.layoutArgument, ".");
  EXPECT_EQ(filterTablePascal().rows[16].condition, FILTER_DIALECT_2);
  EXPECT_EQ(filterTableC().rows[6].condition, FILTER_ASSEMBLER);
}

TEST(FilterLists, TheFiltersOfEachKindOfDatabase) {
  // A code other than 0 opens a database of that one language. With code 0 the mask counts, one
  // bit for each language: 3 and 33 have bit 1 and Ada in common, which leaves 2 for C++ and 32
  // for Pascal.
  struct Case {
    const char *what;
    int code;
    uint32_t mask;
    std::function<void()> settings;
    std::vector<std::string> titles;
  };
  // These come first and without a prefix, but just where several languages are open; a database
  // of one language does not get them.
  const std::vector<std::string> defaults = {"Files", "Files Tree", "Functions", "Types"};
  // The assembler name "none" adds no rows, the same as no setting at all. Dialect 2 of Pascal
  // needs no setting, even right after the case that chose dialect 1.
  const Case cases[] = {
      {"C++", 4, 0, nullptr, kCpp},
      {"C++ with the assembler \"none\"", 4, 0, [] { cProjSetAssembler("none"); }, kCpp},
      {"C++ with an assembler", 4, 0, [] { cProjSetAssembler("masm"); }, withAssembler()},
      {"C/C++ and Ada", 0, 3, nullptr, join({defaults, prefixed("Ada", kAda), prefixed("C++", kCpp)})},
      {"Fortran", 6, 0, nullptr, kFortran},
      {"Fortran with Java", 0, 12, nullptr,
       join({defaults, prefixed("Fortran", kFortran),
             prefixed("Java", {"Classes", "Files", "Files Tree", "Interfaces", "Main", "Methods", "Object",
                               "Packages", "Packages Tree", "Unused Methods"})})},
      {"Java", 8, 0, nullptr,
       {"Classes", "Files", "Files Tree", "Interfaces", "Main", "Methods", "Object", "Packages", "Packages Tree",
        "Unused Methods"}},
      {"Jovial", 9, 0, nullptr,
       {"Compools", "External Subroutines", "External Types", "External Variables", "Files", "Files Tree",
        "Root Callbys", "Root Calls"}},
      {"Pascal of dialect 1", 10, 0, [] { pasProjSetLanguage(1); }, withRows(kPascalCommon, {"Modules"})},
      {"Pascal of dialect 2", 10, 0, nullptr, withRows(kPascalCommon, {"Global Classes", "Units"})},
      {"Pascal with Ada", 0, 33, nullptr,
       join({defaults, prefixed("Ada", kAda), prefixed("Pascal", withRows(kPascalCommon, {"Global Classes", "Units"}))})},
  };
  for (const Case &c : cases) {
    // Lives for one round, so the database is closed before the next case opens its own and before
    // the check after the loop.
    DbFixture db(c.code, c.mask);
    // Runs after the database is open and before titles() asks for the list, since the rows depend
    // on these settings.
    if (c.settings) c.settings();
    EXPECT_EQ(titles(), c.titles) << c.what;
  }
  EXPECT_EQ(titles(), std::vector<std::string>()) << "no database open";
  // Any pointer that is not null serves here: a null afterwards must have been written by the
  // call.
  BrowserFilter **filters = (BrowserFilter **)&filters;
  int count = -1;
  filterList(&filters, &count, 0);
  EXPECT_EQ(filters, nullptr);
  EXPECT_EQ(count, 0);
}

// p/a.c, p/B.c and p/inc/b.h below the fixture's folder; functions alpha, Beta, beta, main, the member
// function main of class C, caller and callee (caller calls callee); classes C and K, the unresolved
// classes Ua (no references) and Ub (used by alpha); the enumerator e of enum E.
class Expansion : public ::testing::Test {
 protected:
  DbFixture db{4};

  void SetUp() override {
    db.begin();
    QdbWEntity *a = db.file("p/a.c", "c code file");
    QdbWEntity *alpha = db.entity("alpha", "c function");
    QdbWEntity *caller = db.entity("caller", "c function");
    QdbWEntity *callee = db.entity("callee", "c function");
    db.entity("main", "c function");
    QdbWEntity *ub = db.entity("Ub", "c unresolved class type");
    // Has no reference, unlike Ub. This is what separates the filters "Classes" and "Root Classes"
    // below.
    db.entity("Ua", "c unresolved class type");
    db.ref(a, alpha, "c define", 1);
    // The sole call in the index; the call roots, the unused functions and the top condition are
    // all tested on it.
    db.ref(caller, callee, "c call", 5);
    db.ref(alpha, ub, "c use", 2);
    db.endFile();
    db.file("p/B.c", "c code file");
    db.entities({{"Beta", "c function"},
                 {"beta", "c function"},
                 {"C", "c class type"},
                 {"main", "c public member function", "C", "C::main"},
                 {"K", "c class type"},
                 {"E", "c enum type"},
                 {"e", "c enumerator", "E"}});
    db.endFile();
    db.file("p/inc/b.h", "c header file");
    db.endFile();
    db.end();
  }

  static BrowserFilter *filter(const char *title) {
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and cannot be
    // used in a function that returns one.
    BrowserFilter *f = filterLookup(title);
    EXPECT_NE(f, nullptr) << title;
    return f;
  }
  // "long name=display name" of each entity of the expansion.
  static std::vector<std::string> expansion(BrowserFilter *f) {
    QdbEntity **entities = nullptr;
    const char **names = nullptr;
    int count = -1;
    filterExpand(f, &entities, &names, &count, nullptr);
    std::vector<std::string> out;
    for (int i = 0; i < count; i++) {
      // Gives the display name alone if it equals the long name, otherwise both, as in "p/a.c
      // (.../p/a.c)" for the file tree. A missing display name shows as "-".
      std::string name = names[i] ? names[i] : "-";
      std::string longName = qdbEntityNameLong(entities[i]);
      out.push_back(name == longName ? name : name + " (" + longName + ")");
    }
    // Both arrays have one more element than the count, a null, so callers may loop without the
    // count.
    EXPECT_EQ(entities[count], nullptr);
    EXPECT_EQ(names[count], nullptr);
    return out;
  }
};

TEST_F(Expansion, EachFilterSelectsItsEntitiesInItsOrder) {
  std::string p = db.path("p");
  struct Case {
    const char *title;
    std::vector<std::string> entities;
  };
  // Order is by long name without case: C::main comes before callee because ':' sorts before 'a'.
  // Main Functions leaves out the member C::main, and Unused Functions keeps it but drops main and
  // the called callee. Root Calls wants a function that calls and is not called, Root Callbys the
  // opposite. Classes skips the unresolved Ua for want of references, while Root Classes takes it.
  const Case cases[] = {
      {"Functions", {"alpha", "Beta", "beta", "C::main", "callee", "caller", "main"}},
      {"Files", {"a.c (" + p + "/a.c)", "B.c (" + p + "/B.c)", "b.h (" + p + "/inc/b.h)"}},
      {"Files Tree",
       {"p/a.c (" + p + "/a.c)", "p/B.c (" + p + "/B.c)", "p/inc/b.h (" + p + "/inc/b.h)"}},
      {"Code Files", {"a.c (" + p + "/a.c)", "B.c (" + p + "/B.c)"}},
      {"Header Files", {"b.h (" + p + "/inc/b.h)"}},
      {"Main Functions", {"main"}},
      {"Unused Functions", {"alpha", "Beta", "beta", "C::main", "caller"}},
      {"Root Calls", {"caller"}},
      {"Root Callbys", {"callee"}},
      {"Classes", {"C", "K", "Ub"}},
      {"Root Classes", {"C", "K", "Ua", "Ub"}},
      {"Enumerators", {"e"}},
      {"Macros", {}},
      {"Namespaces", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(expansion(filter(c.title)), c.entities) << c.title;
}

TEST_F(Expansion, LayoutsDetailsAndCase) {
  struct Case {
    const char *title;
    int layout, noCase, hasDetail, open;
  };
  const Case cases[] = {
      {"Files Tree", 2, 1, 0, 1}, {"Files", 0, 1, 1, 1},         {"Functions", 0, 1, 0, 1},
      {"Enumerators", 0, 1, 1, 0}, {"Unused Functions", 0, 1, 0, 0},
  };
  for (const Case &c : cases) {
    BrowserFilter *f = filter(c.title);
    // Not null beforehand, so the check below proves that the call resets the argument of filters
    // that have none.
    const char *argument = "x";
    EXPECT_EQ(filterLayout(f, &argument), c.layout) << c.title;
    EXPECT_EQ(argument, nullptr) << c.title;
    EXPECT_EQ(filterNoCase(f), c.noCase) << c.title;
    EXPECT_EQ(filterHasDetail(f), c.hasDetail) << c.title;
    EXPECT_EQ(filterOpen(f), c.open) << c.title;
  }
  QdbEntity **entities = nullptr;
  // Names, count and progress may be null when the caller does not want them.
  filterExpand(filter("Enumerators"), &entities, nullptr, nullptr, nullptr);
  // The detail of an enumerator is the enum it belongs to, that of a file its full path; functions
  // have none and give null.
  EXPECT_STREQ(filterEntityDetail(filter("Enumerators"), entities[0]), "E");
  filterExpand(filter("Files"), &entities, nullptr, nullptr, nullptr);
  EXPECT_STREQ(filterEntityDetail(filter("Files"), entities[0]), db.path("p/a.c").c_str());
  EXPECT_EQ(filterEntityDetail(filter("Functions"), entities[0]), nullptr);
  // Byte order of the long names once the list is made with the case argument 1.
  BrowserFilter **filters = nullptr;
  filterList(&filters, nullptr, 1);
  // The argument 1 reaches the functions but not the files, which go on ignoring case. In byte
  // order capitals come first, so Beta and C::main move ahead of alpha.
  EXPECT_EQ(filterNoCase(filter("Functions")), 0);
  EXPECT_EQ(filterNoCase(filter("Files")), 1);
  EXPECT_EQ(expansion(filter("Functions")),
            (std::vector<std::string>{"Beta", "C::main", "alpha", "beta", "callee", "caller", "main"}));
  filterList(&filters, nullptr, 0);
}

TEST_F(Expansion, FiltersMatchingNothingGiveEmptyArrays) {
  // A known kind without entities and a text that is no kind at all must give the same: a count of
  // 0 and arrays holding just the closing null, not null arrays.
  for (const char *kinds : {"c namespace", "nothing of the sort"}) {
    BrowserFilter *f = filterSetKinds(filterFilterAlloc(), kinds);
    QdbEntity **entities = nullptr;
    const char **names = nullptr;
    int count = -1;
    filterExpand(f, &entities, &names, &count, nullptr);
    EXPECT_EQ(count, 0) << kinds;
    ASSERT_NE(entities, nullptr);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(entities[0], nullptr);
    EXPECT_EQ(names[0], nullptr);
    // A filter from filterFilterAlloc is owned by the test, so the test frees it; filters found by
    // filterLookup are not freed here.
    filterFilterFree(f);
  }
  // A reference condition naming no kind admits nothing; as a "has not" condition it excludes nothing.
  BrowserFilter *f = filterSetKinds(filterFilterAlloc(), "c function");
  // One filter is used for the rest of the test. That works because every setter drops the earlier
  // expansion, and passing nulls takes the conditions off again.
  filterSetRefs(f, "no such kind", nullptr, nullptr, nullptr);
  EXPECT_EQ(expansion(f).size(), 0u);
  filterSetRefs(f, nullptr, nullptr, "no such kind", nullptr);
  EXPECT_EQ(expansion(f).size(), 7u);
  // The second text limits what the call must lead to. An unknown kind there admits nothing,
  // though caller does have a call; "c function" admits caller through callee.
  filterSetRefs(f, "c call", "no such kind", nullptr, nullptr);
  EXPECT_EQ(expansion(f).size(), 0u);
  filterSetRefs(f, "c call", "c function", nullptr, nullptr);
  EXPECT_EQ(expansion(f), std::vector<std::string>{"caller"});
  filterSetRefs(f, nullptr, nullptr, nullptr, nullptr);
  // Top keeps the entities that have no such reference to another one in the list, which removes
  // caller, 1 of the 7. With an unknown kind no reference counts and the 7 stay.
  filterSetTop(f, "c call");  // caller calls a listed function
  EXPECT_EQ(expansion(f), (std::vector<std::string>{"alpha", "Beta", "beta", "C::main", "callee", "main"}));
  filterSetTop(f, "no such kind");
  EXPECT_EQ(expansion(f).size(), 7u);
  filterFilterFree(f);
}

TEST_F(Expansion, ASetterDiscardsTheExpansion) {
  BrowserFilter *f = filter("Functions");
  EXPECT_EQ(expansion(f).size(), 7u);
  filterSetKinds(f, "c class");
  // Read from the struct itself, since filterExpand would fill the fields again before they could
  // be seen.
  EXPECT_EQ(f->entities, nullptr);
  EXPECT_EQ(f->count, 0);
  // Ua is included: the filter now has kinds and no condition on references, unlike "Classes".
  EXPECT_EQ(expansion(f), (std::vector<std::string>{"C", "K", "Ua", "Ub"}));
}

TEST_F(Expansion, AnUpdateOrACloseDropsTheFilters) {
  EXPECT_EQ(expansion(filter("Functions")).size(), 7u);
  // Adds one function to an index that has already been expanded. The filter is looked up anew
  // afterwards, because one held from before the update belongs to the dropped set.
  db.begin();
  db.file("p/c.c", "c code file");
  db.entity("zeta", "c function");
  db.endFile();
  db.end();
  EXPECT_EQ(expansion(filter("Functions")).size(), 8u);
  EXPECT_EQ(titles(), kCpp);
}

TEST(FilterOrder, EqualLongNamesGoByUniqueNameThenById) {
  DbFixture db(4);
  // Two static functions in different files share the long name "s", so the long name cannot
  // decide between them.
  db.oneFile("b.c", "c code file", {{"s", "c function static"}, {"t", "c function"}});
  db.oneFile("a.c", "c code file", {{"s", "c function static"}});
  QdbEntity **entities = nullptr;
  int count = 0;
  filterExpand(filterLookup("Functions"), &entities, nullptr, &count, nullptr);
  ASSERT_EQ(count, 3);
  std::string first = qdbEntityNameUnique(entities[0]), second = qdbEntityNameUnique(entities[1]);
  EXPECT_STREQ(qdbEntityNameLong(entities[0]), "s");
  EXPECT_STREQ(qdbEntityNameLong(entities[1]), "s");
  // Pairs compare by their first member and by the second if those are equal, which is the rule
  // under test: unique name, then id.
  EXPECT_LT(std::make_pair(first, qdbEntityId(entities[0])), std::make_pair(second, qdbEntityId(entities[1])));
  EXPECT_STREQ(qdbEntityNameLong(entities[2]), "t");
}

TEST(AdaFilters, GlobalObjectsAreTheObjectsDeclaredInPackages) {
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = db.file("p.adb", "ada file");
  QdbWEntity *package = db.entity("P", "ada package");
  QdbWEntity *procedure = db.entity("Q", "ada procedure");
  // The one object that passes. Y fails because a procedure declares it, and Z because its kind
  // has the word local, though a package declares it.
  QdbWEntity *inPackage = db.entity("X", "ada object", package, "P.X");
  QdbWEntity *inProcedure = db.entity("Y", "ada object", procedure, "Q.Y");
  QdbWEntity *local = db.entity("Z", "ada object local", package, "P.Z");
  db.ref(file, package, "ada declare", 1);
  db.ref(file, procedure, "ada declare", 9);
  db.ref(package, inPackage, "ada declare", 2);
  db.ref(procedure, inProcedure, "ada declare", 10);
  db.ref(package, local, "ada declare", 3);
  db.endFile();
  db.end();
  QdbEntity **entities = nullptr;
  int count = -1;
  filterExpand(filterLookup("Global Objects"), &entities, nullptr, &count, nullptr);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(qdbEntityNameLong(entities[0]), "P.X");
}

TEST(FilterLifeCycle, ReopeningGivesTheFiltersOfTheNewDatabase) {
  {
    // The inner block closes the C++ database before the Fortran one opens; filters kept from the
    // first would show up in the second list.
    DbFixture cpp(4);
    EXPECT_EQ(titles(), kCpp);
  }
  DbFixture fortran(6);
  EXPECT_EQ(titles(), kFortran);
}

TEST(FilterLifeCycle, ATakenTitleMakesNoNewFilter) {
  DbFixture db(4);
  // Has the list made first, so the titles of the language are taken when filterNew is tried.
  EXPECT_EQ(titles().size(), kCpp.size());
  // A title is taken without regard to case, and null is the answer instead of the existing
  // filter. Lookup ignores case as well, as "mine" shows below.
  EXPECT_EQ(filterNew("C++", "Functions"), nullptr);
  EXPECT_EQ(filterNew("C++", "functions"), nullptr);
  BrowserFilter *mine = filterNew("C++", "Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(filterNew("C++", "Mine"), nullptr);
  EXPECT_EQ(filterLookup("mine"), mine);
  std::vector<std::string> expected = withRows(kCpp, {"Mine"});
  EXPECT_EQ(titles(), expected);
  // Without a language the filter joins the common ones, which are listed in front of the language
  // filters; that is why the expected title goes to the start and not to its place by name.
  BrowserFilter *common = filterNew(nullptr, "Everything");
  ASSERT_NE(common, nullptr);
  expected.insert(expected.begin(), "Everything");
  EXPECT_EQ(titles(), expected);
  EXPECT_EQ(filterLookup("Everything"), nullptr);  // only language filters are looked up
}

std::vector<double> reported;
// filterExpand takes a plain function without a context argument, so the fractions have to go to a
// global; a test clears it before counting.
void record(double fraction) { reported.push_back(fraction); }

TEST(FilterProgress, TheFixedPointsAndEveryHundredEntities) {
  DbFixture db(4);
  db.begin();
  db.file("f.c", "c code file");
  for (int i = 0; i < 250; i++) db.entity(("f" + std::to_string(i)).c_str(), "c function");
  db.endFile();
  db.end();
  reported.clear();
  BrowserFilter *f = filterLookup("Functions");
  int count = 0;
  filterExpand(f, nullptr, nullptr, &count, record);
  EXPECT_EQ(count, 250);
  // The first 0.6 is a fixed point, the second the start of a pass over the 250 entities. That
  // pass covers 0.6 to 0.8 and reports at every hundredth entity: 0.6 + 0.2 * 100 / 250 = 0.68,
  // then 0.76. A second pass from 0.8 gives 0.88 and 0.96, and 1.0 ends it.
  const std::vector<double> expected = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.6, 0.68, 0.76, 0.8, 0.88, 0.96, 1.0};
  // Has to hold before the loop indexes both lists. The values are compared within 1e-9 because
  // such sums are not exact in binary.
  ASSERT_EQ(reported.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) EXPECT_NEAR(reported[i], expected[i], 1e-9) << i;
  // Expanded already: nothing more is reported.
  filterExpand(f, nullptr, nullptr, &count, record);
  EXPECT_EQ(reported.size(), expected.size());
}

TEST(FilterNulls, NullFiltersAreIgnored) {
  // The outputs start with values that are neither null nor 0, so the checks show that a null
  // filter still clears them.
  QdbEntity **entities = (QdbEntity **)&entities;
  const char **names = (const char **)&names;
  int count = -1;
  filterExpand(nullptr, &entities, &names, &count, record);
  EXPECT_EQ(entities, nullptr);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(filterName(nullptr), nullptr);
  EXPECT_EQ(filterOpen(nullptr), 0);
  EXPECT_EQ(filterLayout(nullptr, nullptr), 0);
  EXPECT_EQ(filterNoCase(nullptr), 0);
  EXPECT_EQ(filterHasDetail(nullptr), 0);
  EXPECT_EQ(filterEntityDetail(nullptr, nullptr), nullptr);
  // Setters hand back the filter they were given, null included, so a chain of setters on a null
  // filter stays null to its end.
  EXPECT_EQ(filterSetKinds(nullptr, "c function"), nullptr);
  EXPECT_EQ(filterSetSort(nullptr, 1), nullptr);
  EXPECT_EQ(filterSetClosed(nullptr), nullptr);
  EXPECT_EQ(filterLookup(nullptr), nullptr);
  filterReset(nullptr);
  filterFilterFree(nullptr);
  QdbEntity **result = (QdbEntity **)&result;
  // Without a list of entities to work on the result is null, not an empty array as filterExpand
  // gives for a real filter.
  filterRefs("call", nullptr, nullptr, nullptr, nullptr, &result);
  EXPECT_EQ(result, nullptr);
  filterTop("call", nullptr, &result);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
