/*
 * Checks the info tree of functions, virtual calls, macros, parameters and files, and the table of
 * field definitions behind it. Each of the three fixtures writes one small index in SetUp; the
 * tests look an entity up, render it with cinfoTree and compare either the full list of lines or
 * the rows below one heading. Where the text does not carry what is checked, a test walks the
 * fields of an InfoView and destroys the view after its last use of the rows. Expected trees share
 * their metrics lines, which with() appends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/cinfo.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"

namespace {

using Lines = std::vector<std::string>;

[[maybe_unused]] void print(const Lines &lines) {
  for (const std::string &l : lines) printf("%s\n", l.c_str());
}

TEST(CinfoDefinitions, TheTableHoldsSixtyFiveDefinitionsRegisteredAtStart) {
  // Comes before the lookups by name below, which need the definitions registered.
  infoInit();
  EXPECT_EQ(cinfoDefinitionCount(), 65);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  };
  // Samples from the first row to the last. Name, option word and registration are checked
  // together, so a row inserted or removed in the table shifts the indexes and shows up here.
  const Row rows[] = {{0, "C++ Bases", 0x201},
                      {2, "C++ Callbys", 0x4042AA},
                      {46, "C++ Parameters", 0x1000},
                      {59, "C++ References", 0x44041A},
                      {64, "C++ Value", 0}};
  for (const Row &r : rows) {
    EXPECT_STREQ(cinfoDefinitionName(r.index), r.name);
    EXPECT_EQ(cinfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  // One past the last index, 64, gives null instead of a name.
  EXPECT_EQ(cinfoDefinitionName(65), nullptr);
  // These are the values in force when nothing has set an option; the expected rows of the other
  // tests rest on them.
  EXPECT_STREQ(infoFieldOptionText("C++ References", "Sort"), "File");
  EXPECT_STREQ(infoFieldOptionText("C++ Enumerators", "Value"), "Decimal");
  EXPECT_EQ(infoFieldOption("C++ Calls", "Fullname"), 0);
  EXPECT_EQ(infoFieldDefStartState("C++ Parameters"), 1);
  const char *const *names = nullptr;
  // A definition without options reports 0 names.
  EXPECT_EQ(infoFieldOptionNames("C++ Title", &names), 0);
}

// a.c: run (int, line 3), f (void, line 10) with parameter n (int), static g (int, line 14) and macro N ("10");
// run calls f at lines 4 and 5 and g at 6, g calls itself at 15, run uses N; CountLine of run is 3.
class Functions : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("p/a.c", "c code file");
    QdbWEntity *run = db.entity("run", "c function", nullptr, nullptr, "int");
    QdbWEntity *f = db.entity("f", "c function", nullptr, nullptr, "void");
    QdbWEntity *n = db.entity("n", "c parameter", f, nullptr, "int");
    QdbWEntity *g = db.entity("g", "c function static", nullptr, nullptr, "int");
    QdbWEntity *macro = db.entity("N", "c macro", nullptr, nullptr, "10");
    db.ref(file, macro, "c define", 1);
    db.ref(file, run, "c define", 3);
    db.ref(run, f, "c call", 4);
    // A second call of f, so that folding calls into one row can be told from listing each of
    // them.
    db.ref(run, f, "c call", 5);
    db.ref(run, g, "c call", 6);
    db.ref(run, macro, "c use", 7);
    db.ref(file, f, "c define", 10);
    // Defined by f rather than by the file, which is why the tree of n says "Defined in: [f]".
    db.ref(f, n, "c define", 10, 12);
    db.ref(file, g, "c define", 14);
    db.ref(g, g, "c call", 15);
    // Sets one metric of run; the others stay unset and print as 0.
    cinfoMetric(run, "CountLine", 3);
    db.endFile();
    db.end();
  }
};

// Fits run alone, because CountLine is 3 for it. The four metrics that SetUp never sets still get
// a line.
const Lines kMetricsOfFunctions = {"Metrics", "  3    (CountLine)", "  0    (CountLineCode)",
                                   "  0    (CountLineComment)", "  0    (CountLineInactive)", "  0    (Cyclomatic)"};

// Takes the first list by value and extends that copy, so the shared metrics constants stay as
// they are for the next test.
Lines with(Lines lines, const Lines &more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST_F(Functions, GoldenTreeOfACaller) {
  // The calls at 4 and 5 give one row for f. Row g opens to its own call of g, which is marked
  // recursive and ends there. The use of macro N at 7 is no call and leaves no row, and run, which
  // nobody calls, has no Callbys heading.
  const Lines expected = with({"Function [run]", "Defined in: [a.c]", "Return Type: int", "Parameters", "  none", "Calls",
                               "  [f]", "  [g]", "    [g]  recursive", "References", "  Define [a.c]  [a.c](3)"},
                              kMetricsOfFunctions);
  EXPECT_EQ(cinfoTree(dbEntity("run"), true), expected);
}

TEST_F(Functions, ACalleeListsItsParametersCallersAndReferences) {
  Lines f = cinfoTree(dbEntity("f"));
  EXPECT_EQ(cinfoUnder(f, "Parameters"), Lines{"int [n]"});
  EXPECT_EQ(cinfoUnder(f, "Callbys"), Lines{"[run]"});
  // Unlike Callbys, References keeps both calls, and its order is by line: the calls at 4 and 5
  // precede the definition at 10.
  EXPECT_EQ(cinfoUnder(f, "References"),
            (Lines{"Call [run]  [a.c](4)", "Call [run]  [a.c](5)", "Define [a.c]  [a.c](10)"}));
  EXPECT_EQ(cinfoLineStarting(f, "Return Type: "), "Return Type: void");
}

// Checks the text first and then the data behind a row, because the entity to be shown at a place
// is not part of the printed line.
TEST_F(Functions, FullReferencesShowEveryCallWithItsPlaceAndShownEntity) {
  CinfoOption full("C++ Calls", "Reference", "Full");
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("run")), "Calls"), (Lines{"[f]  [a.c](4)", "[f]  [a.c](5)", "[g]  [a.c](6)"}));

  CinfoOption callbysFull("C++ Callbys", "Reference", "Full");
  QdbEntity *run = dbEntity("run"), *f = dbEntity("f"), *file = dbEntity("a.c");
  struct Case {
    QdbEntity *viewed;
    const char *heading;
    QdbEntity *shown;
  };
  const Case cases[] = {{run, "C++ Calls", f}, {f, "C++ Callbys", f}};
  for (const Case &c : cases) {
    InfoView *view = infoView(c.viewed);
    InfoField **fields = nullptr;
    infoViewFields(view, &fields);
    InfoField *heading = nullptr;
    // The field array ends with a null. Titles here are full definition names such as "C++ Calls",
    // while the printed tree has just "Calls".
    for (int i = 0; fields[i]; i++)
      if (strCmp(infoFieldTitle(fields[i]), c.heading) == 0) heading = fields[i];
    ASSERT_NE(heading, nullptr) << c.heading;
    InfoField **rows = nullptr;
    // Guards the read of rows[0] below.
    ASSERT_GT(infoFieldChildren(heading, &rows), 0);
    int32_t kind = 0, line = 0, column = 0;
    QdbEntity *entity = nullptr, *place = nullptr, *shown = nullptr;
    infoFieldReference(rows[0], &kind, &entity, &place, &line, &column, &shown);
    EXPECT_EQ(place, file) << c.heading;
    EXPECT_EQ(line, 4) << c.heading;
    EXPECT_EQ(shown, c.shown) << c.heading;
    // Comes last in the round, after the final use of the heading and rows obtained through this
    // view.
    infoViewDestroy(view);
  }
}

TEST_F(Functions, ASelfCallIsRecursiveAndDoesNotExpand) {
  Lines g = cinfoTree(dbEntity("g"), true);
  EXPECT_EQ(cinfoUnder(g, "Calls"), Lines{"[g]  recursive"});
  EXPECT_EQ(cinfoUnder(g, "Callbys"), (Lines{"[g]  recursive", "[run]"}));
  EXPECT_EQ(cinfoLineStarting(g, "Static Function"), "Static Function [g]");
}

TEST_F(Functions, OtherEntitiesOfTheFile) {
  // The text stored as the type of a macro is printed as its definition, "Defined As: 10". Neither
  // a macro nor a parameter has a Metrics part.
  const Lines macro = {"Macro [N]", "Defined in: [a.c]", "Defined As: 10", "References", "  Define [a.c]  [a.c](1)",
                       "  Use [run]  [a.c](7)"};
  EXPECT_EQ(cinfoTree(dbEntity("N"), true), macro);
  // The reference row names f as the definer but gives the place as a line of the file, a.c(10).
  const Lines parameter = {"Parameter [n]", "Defined in: [f]", "Type: int", "References", "  Define [f]  [a.c](10)"};
  EXPECT_EQ(cinfoTree(dbEntity("n"), true), parameter);
}

// B::v is virtual, D::v overrides it, run calls B::v virtually at line 7.
class VirtualCalls : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("p/a.cpp", "c code file");
    QdbWEntity *b = db.entity("B", "c class type");
    // Both member functions have the short name v, so the tests find them by their long names B::v
    // and D::v through cinfoEntity.
    QdbWEntity *bv = db.entity("v", "c public member function virtual", b, "B::v", "void");
    QdbWEntity *d = db.entity("D", "c class type");
    QdbWEntity *dv = db.entity("v", "c public member function virtual", d, "D::v", "void");
    QdbWEntity *run = db.entity("run", "c function", nullptr, nullptr, "void");
    db.ref(file, b, "c define", 1);
    db.ref(b, bv, "c define", 2);
    db.ref(file, d, "c define", 3);
    db.ref(d, b, "c public base", 3);
    db.ref(d, dv, "c define", 4);
    db.ref(dv, bv, "c overrides", 4);
    db.ref(file, run, "c define", 6);
    // The one call recorded: it names B::v. That D::v can be reached as well follows from the "c
    // overrides" reference alone.
    db.ref(run, bv, "c call virtual", 7);
    db.endFile();
    db.end();
  }
};

TEST_F(VirtualCalls, GoldenTreeOfTheCaller) {
  // The row "virtual [v]" stands for the call and holds one row for each function it may reach.
  // Those two rows read alike because short names are printed; the next test tells them apart by
  // entity.
  const Lines expected = {"Function [run]",   "Defined in: [a.cpp]",     "Return Type: void", "Parameters",
                          "  none",           "Calls",                   "  virtual [v]",     "    [v]  virtual",
                          "    [v]  virtual", "References",              "  Define [a.cpp]  [a.cpp](6)",
                          "Metrics",          "  0    (CountLine)",      "  0    (CountLineCode)",
                          "  0    (CountLineComment)",                   "  0    (CountLineInactive)",
                          "  0    (Cyclomatic)"};
  EXPECT_EQ(cinfoTree(cinfoEntity("run"), true), expected);
}

TEST_F(VirtualCalls, TheReachedFunctionsArePlacedAtTheCallUnderFullReferences) {
  CinfoOption full("C++ Calls", "Reference", "Full");
  Lines run = cinfoTree(cinfoEntity("run"), true);
  // cinfoUnder returns just the rows one level below the heading, with the indent removed: the two
  // reached functions are in the tree but not in this list.
  EXPECT_EQ(cinfoUnder(run, "Calls"), Lines{"virtual [v]"});
  EXPECT_EQ(cinfoUnder(run, "  virtual [v]"), (Lines{"[v]  [a.cpp](7)  virtual", "[v]  [a.cpp](7)  virtual"}));

  InfoView *view = infoView(cinfoEntity("run"));
  InfoField **fields = nullptr, **calls = nullptr, **reached = nullptr;
  infoViewFields(view, &fields);
  InfoField *heading = nullptr;
  for (int i = 0; fields[i]; i++)
    if (strCmp(infoFieldTitle(fields[i]), "C++ Calls") == 0) heading = fields[i];
  ASSERT_EQ(infoFieldChildren(heading, &calls), 1);
  EXPECT_TRUE(infoFieldFlags(calls[0]) & INFO_FIELD_VIRTUAL);
  EXPECT_EQ(infoFieldIsReference(calls[0]), 1);  // recorded, though no place is shown
  // The count has to be exact before reached[0] and reached[1] are read.
  ASSERT_EQ(infoFieldChildren(calls[0], &reached), 2);
  // The overrider comes first, then the function named by the call.
  EXPECT_EQ(infoFieldEntity(reached[0], 0), cinfoEntity("D::v"));
  EXPECT_EQ(infoFieldEntity(reached[1], 0), cinfoEntity("B::v"));
  EXPECT_EQ(infoFieldRefLine(reached[0]), 7);
  infoViewDestroy(view);
}

TEST_F(VirtualCalls, OverridersListTheVirtualCallersOfWhatTheyOverride) {
  Lines dv = cinfoTree(cinfoEntity("D::v"));
  EXPECT_EQ(dv[0], "Public Virtual Function [v]");
  EXPECT_EQ(cinfoLineStarting(dv, "Fullname: "), "Fullname: [D]::[v]");
  // run never refers to D::v directly; it is listed because it calls B::v virtually and D::v
  // overrides that.
  EXPECT_EQ(cinfoUnder(dv, "Callbys"), Lines{"[run]  virtual"});
  // Rows under Overrides and Overridden By print the long name, since "[v]" would be the same for
  // both functions.
  EXPECT_EQ(cinfoUnder(dv, "Overrides"), Lines{"[B::v]"});
  Lines bv = cinfoTree(cinfoEntity("B::v"));
  EXPECT_EQ(cinfoUnder(bv, "Callbys"), Lines{"[run]  virtual"});
  EXPECT_EQ(cinfoUnder(bv, "Overridden By"), Lines{"[D::v]"});
  Lines d = cinfoTree(cinfoEntity("D"));
  EXPECT_EQ(cinfoUnder(d, "Base Classes"), Lines{"[B]"});
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("B")), "Derived Classes"), Lines{"[D]"});
}

// p/a.c includes p/h.h; p/x.h and p/y.h include each other.
class Files : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *a = db.file("p/a.c", "c code file");
    // Given with its path, so that it is the same entity as the file p/h.h written further down;
    // the include and the contents of the header then meet in one tree.
    QdbWEntity *h = db.entity("h.h", "c header file", nullptr, db.path("p/h.h").c_str());
    QdbWEntity *mac = db.entity("AM", "c macro", nullptr, nullptr, "1");
    QdbWEntity *s = db.entity("S", "c struct type");
    QdbWEntity *k = db.entity("K", "c object global", nullptr, nullptr, "const int");
    QdbWEntity *v = db.entity("V", "c object global", nullptr, nullptr, "int");
    QdbWEntity *fn = db.entity("fn", "c function static", nullptr, nullptr, "void");
    QdbWEntity *st = db.entity("st", "c object local static", fn, nullptr, "int");
    QdbWEntity *f = db.entity("f", "c function", nullptr, nullptr, "void");
    db.ref(a, h, "c include", 1);
    db.ref(a, mac, "c define", 2);
    db.ref(a, s, "c define", 3);
    db.ref(a, k, "c define", 4);
    db.ref(a, v, "c define", 5);
    db.ref(a, fn, "c define", 6);
    db.ref(fn, st, "c define", 7);
    db.ref(a, f, "c define", 9);
    db.endFile();

    QdbWEntity *hh = db.file("p/h.h", "c header file");
    QdbWEntity *hm = db.entity("HM", "c macro", nullptr, nullptr, "2");
    QdbWEntity *tt = db.entity("TT", "c typedef type", nullptr, nullptr, "int");
    // Has const in its type text and is listed as a constant for that, like K in a.c, although the
    // pointer itself is not const.
    QdbWEntity *hk = db.entity("HK", "c object global", nullptr, nullptr, "int const *");
    QdbWEntity *ev = db.entity("ev", "c object global", nullptr, nullptr, "int");
    // Declared here and defined in a.c: the tree of each file lists f among its global functions.
    QdbWEntity *hf = db.entity("f", "c function", nullptr, nullptr, "void");
    QdbWEntity *ns = db.entity("N", "c namespace");
    QdbWEntity *nf = db.entity("f", "c function", ns, "N::f", "void");
    db.ref(hh, hm, "c define", 1);
    db.ref(hh, tt, "c define", 2);
    db.ref(hh, hk, "c declare", 3);
    db.ref(hh, ev, "c declare", 4);
    db.ref(hh, hf, "c declare", 5);
    db.ref(hh, ns, "c define", 6);
    db.ref(ns, nf, "c declare", 7);
    // Brings N::f into the header by a using declaration, a second row named f beside the plain
    // one.
    db.ref(hh, nf, "c declare using", 9);
    db.endFile();

    QdbWEntity *x = db.file("p/x.h", "c header file");
    // y.h is referred to before its own file is written, and x.h is referred to again from y.h.
    // The paths tie the mentions to the files, which closes the circle the recursion test needs.
    db.ref(x, db.entity("y.h", "c header file", nullptr, db.path("p/y.h").c_str()), "c include", 1);
    db.endFile();
    QdbWEntity *y = db.file("p/y.h", "c header file");
    db.ref(y, db.entity("x.h", "c header file", nullptr, db.path("p/x.h").c_str()), "c include", 1);
    db.endFile();
    db.end();
  }
};

// Files have no Cyclomatic line, unlike functions. SetUp stores no metrics, so the values are 0.
const Lines kMetricsOfFiles = {"Metrics", "  0    (CountLine)", "  0    (CountLineCode)", "  0    (CountLineComment)",
                               "  0    (CountLineInactive)"};

TEST_F(Files, GoldenTreeOfACodeFile) {
  // In a code file macros, types and static functions are local. The static variable st of fn is
  // set apart and shows where it is defined. K goes to Constants because its type has the word
  // const, V to Variables. Nothing includes a.c, so it has neither Includebys nor References.
  const Lines expected = with({"File [a.c]", "Fullname: [p/a.c]", "Local", "  Macros", "    [AM]", "  Types", "    [S]",
                               "  Function-Static Variables", "    int [st]  [fn](7)", "  Functions", "    [fn]",
                               "Global", "  Constants", "    const int [K]", "  Variables", "    int [V]",
                               "  Functions", "    [f]", "Includes", "  [h.h]"},
                              kMetricsOfFiles);
  EXPECT_EQ(cinfoTree(dbEntity("a.c"), true), expected);
}

TEST_F(Files, AHeaderListsItsMacrosAndTypesAsGlobalAndItsIncluders) {
  // The same kinds of entity, macros and types, are global when a header defines them. A type
  // ending in a star is joined to the name without a blank, and the using row names its source,
  // N::f.
  const Lines expected = with({"File [h.h]", "Fullname: [p/h.h]", "Global", "  Macros", "    [HM]", "  Types",
                               "    int [TT]", "  Constants", "    int const *[HK]", "  Variables", "    int [ev]",
                               "  Functions", "    [f]", "    [f]  using [N::f]", "Includebys", "  [a.c]",
                               "References", "  Include [a.c]  [a.c](1)"},
                              kMetricsOfFiles);
  EXPECT_EQ(cinfoTree(dbEntity("h.h"), true), expected);
}

TEST_F(Files, MutualIncludesEndTheirBranchAsRecursive) {
  // The branch is x.h, then y.h, then x.h again, where it stops with the note "recursive".
  // Includebys runs through the same circle the other way round; without the stop neither would
  // end.
  const Lines expected = with({"File [x.h]", "Fullname: [p/x.h]", "Includes", "  [y.h]", "    [x.h]  recursive",
                               "Includebys", "  [y.h]", "    [x.h]  recursive", "References", "  Include [y.h]  [y.h](1)"},
                              kMetricsOfFiles);
  EXPECT_EQ(cinfoTree(dbEntity("x.h"), true), expected);
}

// Looks for the plural "Files" in the trees of three files. The title line, such as "File [a.c]",
// does not match because it has no s.
TEST_F(Files, ExternalFilesUsedNeverShows) {
  for (const char *name : {"a.c", "h.h", "x.h"})
    for (const std::string &line : cinfoTree(dbEntity(name), true))
      EXPECT_EQ(line.find("Files"), std::string::npos) << name << ": " << line;
}

}  // namespace
