// The entity browser's services: its diagram host, the history of visited
// entities, navigation to definitions, the locator, view menus, diagrams
// made current and saved, and the per-library entity lists of a view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/image_export.h"
#include "qgraph/qgv_writer.h"
#include "qgraph/text_fit.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"
#include "qgraph/view_services.h"
#include "qgraph/visio_automation.h"
#include "tests/qgraph/browser_fixture.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/vdx_reader.h"

namespace {

void sixByTwelve(const char *line, int *width, int *height) {
  *width = 6 * static_cast<int>(std::string(line).size());
  *height = 12;
}

TEST(MainiDiagHost, AnswersAsTheBrowsersHost) {
  fmt_setLineMeasure(sixByTwelve);
  MainiDiagHost host;
  EXPECT_EQ(host.FontSize(), 12);
  EXPECT_EQ(host.KeepsCurrent(), 1);
  int width = 0, height = 0;
  // Width is that of the longest line and heights add up: "defgh" is 5 * 6 = 30, and two lines are
  // 2 * 12 = 24.
  host.TextSize("abc\ndefgh", &width, &height, 1, 0);
  EXPECT_EQ(width, 30);
  EXPECT_EQ(height, 24);
  host.SetFont("Arial", 9);
  EXPECT_EQ(host.FontSize(), 9);
  host.Progress(50, "half");  // nothing to see, nothing to break
  // The measure is held outside the host, so it is put back for the tests that follow.
  fmt_setLineMeasure(nullptr);
}

std::vector<std::string> historyNames() {
  std::vector<std::string> names;
  for (int i = 0; i < mainiHistoryCount(); i++) names.emplace_back(qdbEntityName(mainiHistoryEntity(i)));
  return names;
}

TEST(EntityBrowser, HistoryAppendsAndAnswersForItsEntries) {
  BrowserFixture w;
  mainiHistoryClear();
  QdbEntity *f = dbEntity("f");
  // The appends happen while this table is initialised. A braced list is evaluated from left to
  // right, so the row order is the order of the history; moving a row changes the indices expected
  // below.
  struct Append {
    const char *what;
    int result;  // the new index, or -1
  } appends[] = {
      {"entity", mainiHistoryAdd(dbEntity("main"))},
      {"id", mainiHistoryAddId(qdbEntityId(f))},
      {"unique name", mainiHistoryAddUniquename(std::string(qdbEntityNameUnique(dbEntity("g"))).c_str())},
      {"file name", mainiHistoryAddFile(w.db.path("a.cpp").c_str())},
      {"position", mainiHistoryAddPosition("f", w.db.path("a.cpp").c_str(), 21, 1)},
      {"unique name alone", mainiHistoryAddName("C")},
      {"a name none has", mainiHistoryAddName("nosuch")},
      {"again", mainiHistoryAddAgain(0)},
      {"past the end again", mainiHistoryAddAgain(99)},
      {"null entity", mainiHistoryAdd(nullptr)},
  };
  // A failed append answers -1 and uses up no index: "nosuch" fails after index 5, and the next
  // success gets 6.
  const int expected[] = {0, 1, 2, 3, 4, 5, -1, 6, -1, -1};
  for (size_t i = 0; i < std::size(appends); i++) EXPECT_EQ(appends[i].result, expected[i]) << appends[i].what;
  EXPECT_EQ(historyNames(), (std::vector<std::string>{"main", "f", "g", "a.cpp", "f", "C", "main"}));
  EXPECT_EQ(mainiHistoryCount(), 7);
  // Entries are compared by their entity, not their index: 0 and 6 are both main, 1 and 4 both f.
  // Index 7 is one past the end and matches nothing.
  EXPECT_EQ(mainiHistorySame(0, 6), 1);
  EXPECT_EQ(mainiHistorySame(1, 4), 1);
  EXPECT_EQ(mainiHistorySame(0, 1), 0);
  EXPECT_EQ(mainiHistorySame(0, 7), 0);
  EXPECT_EQ(mainiHistoryEntity(7), nullptr);

  EXPECT_EQ(taken(mainiHistoryAttribName(1)), "f");
  EXPECT_EQ(taken(mainiHistoryAttribKind(1)), "Function");
  EXPECT_EQ(taken(mainiHistoryAttribName(7)), "none");
  // A file's display name is short while its long name is the full path.
  EXPECT_STREQ(mainiHistoryDisplayName(3), "a.cpp");
  EXPECT_EQ(std::string(mainiHistoryLongName(3)), w.db.path("a.cpp"));
  EXPECT_STREQ(mainiHistorySimpleName(1), "f");
  EXPECT_STREQ(mainiHistoryUniqueName(1), qdbEntityNameUnique(f));
  EXPECT_EQ(mainiHistoryLongName(7), nullptr);
  int line = 0;
  EXPECT_EQ(taken(mainiHistoryDeclFile(1, &line)), w.db.path("a.cpp"));
  EXPECT_EQ(line, 14);
  EXPECT_EQ(taken(mainiHistoryDeclFile(9, &line)), "none");
  // The line still held 14 from the call before, so 0 shows that a failed lookup resets it.
  EXPECT_EQ(line, 0);
  EXPECT_EQ(mainiHistoryMetric(1, "nosuch metric"), 0);
  // The information layer answers: functions have a tree.
  EXPECT_EQ(mainiHistoryNoInfoTree(1), 0);
  EXPECT_EQ(mainiHistoryNoInfoTree(9), 0);
  EXPECT_EQ(mainiHistoryIsOwnContainer(3), 1);  // a file's page is its own
  EXPECT_EQ(mainiHistoryIsOwnContainer(1), 0);
  EXPECT_EQ(mainiHistoryLineActive(3, 5), 1);
  EXPECT_EQ(mainiHistoryLineActive(1, 5), 0);  // not a file
  EXPECT_EQ(mainiHistoryIsKnownMember(1), 0);
  EXPECT_EQ(mainiHistoryIsKnownClass(5), 1);
  // This appends m as entry 7. The checks above that use 7 as the first index past the end have to
  // stay before it.
  EXPECT_EQ(mainiHistoryIsKnownMember(mainiHistoryAdd(dbEntity("m"))), 1);
  EXPECT_EQ(mainiHistoryOverloadCount(1), 0);
  // f has no overloads, so even overload 0 is out of range and nothing is appended.
  EXPECT_EQ(mainiHistoryAddOverload(1, 0), -1);

  mainiHistoryClear();
  EXPECT_EQ(mainiHistoryCount(), 0);
  // One entry goes back in so that closing the database has something to drop; the history keeps
  // entity pointers that would dangle otherwise.
  mainiHistoryAdd(f);
  mainiDbClose();  // the history's entities belonged to the closed database
  EXPECT_EQ(mainiHistoryCount(), 0);
  EXPECT_EQ(mainiHistoryEntity(0), nullptr);
}

// Two static functions in different files share the name s, so the name alone does not settle
// which is meant and nothing is appended. The index 0 for t confirms that the refused name left no
// entry.
TEST(EntityBrowser, NameAppendsOnlyAUniqueName) {
  DbFixture db(QDB_CODE_C);
  db.begin();
  db.file("a.c", "c code file");
  db.entity("s", "c function static");
  db.endFile();
  db.file("b.c", "c code file");
  db.entity("s", "c function static");
  db.entity("t", "c function");
  db.endFile();
  db.end();
  // The history is shared by the tests in this process, so it is emptied before indices are
  // counted from 0.
  mainiHistoryClear();
  EXPECT_EQ(mainiHistoryAddName("s"), -1);
  EXPECT_EQ(mainiHistoryAddName("t"), 0);
  mainiHistoryClear();
}

TEST(EntityBrowser, UnknownClassesAndMembersAndTheInformationHook) {
  DbFixture db(QDB_CODE_CPP);
  db.begin();
  QdbWEntity *file = db.file("a.cpp", "c code file");
  // The word "unknown" in the kinds of K and u is what sets them apart from C and m in the history
  // test, where the same questions are answered with 1.
  QdbWEntity *c = db.entity("K", "c unknown class type");
  QdbWEntity *m = db.entity("u", "c unknown member function", c, "K::u");
  db.ref(file, m, "c use", 2);
  db.endFile();
  db.end();
  mainiHistoryClear();
  // The two initialisers run in order, so K becomes entry 0 and u entry 1.
  const int klass = mainiHistoryAdd(dbEntity("K")), member = mainiHistoryAdd(dbEntity("u"));
  EXPECT_EQ(mainiHistoryIsKnownClass(klass), 0);
  EXPECT_EQ(mainiHistoryIsKnownMember(member), 0);
  // Whether a kind has an information tree is the information layer's answer, through the hook.
  EXPECT_EQ(mainiHistoryNoInfoTree(klass), 0);
  // The hook is asked with the entry's entity, and its answer is passed on: 1 for K, 0 for u. It
  // stays in force until replaced, so the null set below also protects later tests.
  mainiNoInfoTreeSet([](QdbEntity *entity) { return static_cast<int>(std::string(qdbEntityName(entity)) == "K"); });
  EXPECT_EQ(mainiHistoryNoInfoTree(klass), 1);
  EXPECT_EQ(mainiHistoryNoInfoTree(member), 0);
  mainiNoInfoTreeSet(nullptr);  // unsupplied: every kind has one
  EXPECT_EQ(mainiHistoryNoInfoTree(klass), 0);
  mainiHistoryClear();
}

// The definition of an entry as "file:line", "none" when there is none; and the test agrees.
std::string definitionOf(int entry) {
  // The start values keep the release below and the printed line defined even if the call writes
  // nothing.
  char *file = nullptr;
  int line = -1;
  const int found = mainiDefinitionLocation(entry, &file, &line);
  // The plain test and the lookup must agree for every entry, or a menu could offer a jump that
  // leads nowhere.
  EXPECT_EQ(mainiHasDefinition(entry), found) << entry;
  // The path is copied into the result first, because the buffer belongs to this function and is
  // freed next.
  std::string where = found ? std::filesystem::path(file).filename().string() + ":" + std::to_string(line) : "none";
  memFree(file, "definitionOf");
  return where;
}

TEST(EntityBrowser, NavigationToTheDefinitionOfCEntities) {
  BrowserFixture w;
  mainiHistoryClear();
  struct Case {
    const char *entity, *where;
  } cases[] = {
      {"main", "a.cpp:20"},  // a defined function: its definition
      {"m", "a.cpp:7"},      // declared in its class, defined outside it
      {"n", "a.cpp:4"},      // declared only: the member declaration
      {"a.cpp", "a.cpp:1"},
  };
  for (const Case &c : cases) EXPECT_EQ(definitionOf(mainiHistoryAdd(dbEntity(c.entity))), c.where) << c.entity;
  // Entry 99 was never added; it answers "none" like an entity without a location.
  EXPECT_EQ(definitionOf(99), "none");
}

TEST(EntityBrowser, NavigationToTheDefinitionOfAdaEntities) {
  DbFixture db(QDB_CODE_ADA95);
  db.begin();
  QdbWEntity *file = db.file("p.adb", "ada file");
  QdbWEntity *p = db.entity("p", "ada package");
  QdbWEntity *x = db.entity("x", "ada procedure");
  QdbWEntity *t = db.entity("t", "ada type private");
  // x and t get two candidate lines each, 3 and 12, and 4 and 8, so the reported line tells which
  // kind of reference was preferred.
  db.ref(p, x, "ada declare", 3);
  db.ref(p, x, "ada declare body", 12);
  db.ref(p, t, "ada declare incomplete", 4);
  db.ref(p, t, "ada declare private", 8);
  db.ref(file, p, "ada declare body file", 1);
  db.endFile();
  db.end();
  mainiHistoryClear();
  struct Case {
    const char *entity, *where;
  } cases[] = {
      {"x", "p.adb:12"},  // declaration and body: the body
      {"t", "p.adb:8"},   // private part and incomplete declaration: the private part
      {"p.adb", "p.adb:1"},  // a file: itself
  };
  // Each append returns the new entry's index, which goes straight into the lookup, so the rows do
  // not depend on where the history stands.
  for (const Case &c : cases) EXPECT_EQ(definitionOf(mainiHistoryAdd(dbEntity(c.entity))), c.where) << c.entity;
  mainiHistoryClear();
}

TEST(EntityBrowser, LocatorListsTheEntitiesOfAKindGroup) {
  BrowserFixture w;
  ASSERT_EQ(mainiLocatorTitleCount(), 2);
  EXPECT_STREQ(mainiLocatorTitle(0), "Functions");
  EXPECT_STREQ(mainiLocatorTitle(1), "Classes");
  EXPECT_EQ(mainiLocatorTitle(2), nullptr);
  const std::string functions = taken(mainiLocatorKindNames(0)), classes = taken(mainiLocatorKindNames(1));
  EXPECT_NE(functions.find("C Function"), std::string::npos) << functions;
  EXPECT_EQ(functions.find("Class"), std::string::npos) << functions;
  EXPECT_NE(classes.find("C Class Type"), std::string::npos) << classes;
  // Group 2 is one past the last title and gives no kind names.
  EXPECT_EQ(taken(mainiLocatorKindNames(2)), "none");

  // The ASSERT also guards the loop below, which reads expected by row number and has three names
  // to offer.
  ASSERT_EQ(mainiLocatorBuild(0), 3);
  struct Row {
    std::string name, kind, file, declaredIn;
  };
  std::vector<Row> rows;
  for (int i = 0; i < mainiLocatorCount(); i++)
    rows.push_back({taken(mainiLocatorName(i, 0)), taken(mainiLocatorKind(i)), taken(mainiLocatorFilename(i)),
                    taken(mainiLocatorDeclaredInName(i))});
  // The order is not alphabetical, which would put f first. The members m and n are not in this
  // group's list.
  const std::vector<std::string> expected{"main", "f", "g"};
  for (size_t i = 0; i < rows.size(); i++) {
    EXPECT_EQ(rows[i].name, expected[i]);
    EXPECT_EQ(rows[i].kind, "Function");
    EXPECT_EQ(rows[i].file, "a.cpp");
    EXPECT_EQ(rows[i].declaredIn, "a.cpp");  // through "c definein"
  }
  EXPECT_EQ(taken(mainiLocatorName(3, 0)), "none");
  EXPECT_EQ(taken(mainiLocatorDeclaredIn(0, 0)), "");  // main is defined, not declared
  int line = 0;
  EXPECT_EQ(taken(mainiLocatorDeclFile(1, &line)), w.db.path("a.cpp"));
  EXPECT_EQ(line, 14);
  // Row 2 is g. The result is its index in the history, not its row, and is 0 because the history
  // is empty here.
  EXPECT_EQ(mainiLocatorAddToHistory(2), 0);
  EXPECT_STREQ(mainiHistoryDisplayName(0), "g");
  mainiHistoryClear();
  // A build replaces the former list, so row 0 is now C and no longer main.
  EXPECT_EQ(mainiLocatorBuild(1), 1);
  EXPECT_EQ(taken(mainiLocatorName(0, 1)), "C");
  // A negative group means no filter by kind.
  EXPECT_GT(mainiLocatorBuild(-1), 5);  // every entity
  // The place of m in the full list is not assumed but searched for. If m were missing, the loop
  // would stop at the count, and the two checks below would fail on a row past the end.
  int m = 0;
  while (m < mainiLocatorCount() && mainiLocatorEntity(m) != dbEntity("m")) m++;
  EXPECT_EQ(taken(mainiLocatorDeclaredIn(m, 0)), "C");  // the target of its "declarein"
  // With 1 as second argument the name carries its class, "C::m".
  EXPECT_EQ(taken(mainiLocatorName(m, 1)), "C::m");

  mainiLocatorBuild(0);
  mainiLocatorClear();
  EXPECT_EQ(mainiLocatorCount(), 0);
  // The list is filled again so that the close has rows to drop; they hold entities of the
  // database being closed.
  mainiLocatorBuild(0);
  mainiDbClose();
  EXPECT_EQ(mainiLocatorCount(), 0);
  EXPECT_EQ(mainiLocatorEntity(0), nullptr);
}

TEST(EntityBrowser, PathsBelowTheInstallHome) {
  TempDir home;
  // The home has to be set before the table, whose rows build their paths as soon as it is
  // initialised.
  zothomeSet(home.path().c_str());
  struct Case {
    char *made;
    const char *below;
  } cases[] = {
      {mainiSamplePath("c", "calc", "calc.qdb"), "sample/c/calc/calc.qdb"},
      {mainiSampleIndex("c", "calc"), "sample/c/calc/html/index.html"},
      {mainiManualIndex("user"), "doc/manuals/html/user/manual/index.html"},
      {mainiManualPdf("user"), "doc/manuals/pdf/user.pdf"},
      {mainiQuickstartIndex("user"), "doc/manuals/html/user/quickstart/index.html"},  // written with a leading "/"
  };
  for (const Case &c : cases) EXPECT_EQ(taken(c.made), home.at(c.below));
  // Without libraries a name is null and an index -1, but the library name string is empty rather
  // than null, so it can be shown as it is.
  EXPECT_EQ(mainiLibraryCount(), 0);
  EXPECT_EQ(mainiLibraryName(0), nullptr);
  EXPECT_EQ(mainiLibraryIndex("Standard"), -1);
  EXPECT_STREQ(mainwx_getLibraryNameString(), "");
}

// A menu has a row for every view that can start at the entry, with parallel arrays for text, view
// number and whether the view would show something. A view without content still gets its row.
TEST(EntityBrowser, ViewMenusListTheViewsThatStartAtTheEntry) {
  BrowserFixture w;
  mainiHistoryClear();
  const int main = mainiHistoryAdd(dbEntity("main"));
  const char *const *texts = nullptr;
  const int *views = nullptr, *content = nullptr;
  ASSERT_EQ(mainiViewPopup(main, &texts, &views, &content), 3);
  const std::vector<std::string> expected{"View Callby", "View Declaration", "View Invocation"};
  // These are view numbers, not rows: the third row is view 4, which is what mainiViewNumber gives
  // for "invocation".
  const int numbers[] = {1, 2, 4}, hasContent[] = {0, 1, 1};  // nothing calls main
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(texts[i], expected[i]);
    EXPECT_EQ(views[i], numbers[i]) << i;
    EXPECT_EQ(content[i], hasContent[i]) << i;
  }
  // The texts end in a null pointer, so they can be walked without the count.
  EXPECT_EQ(texts[3], nullptr);
  // The bare form has the same rows without the leading "View ".
  ASSERT_EQ(mainiViewPopupBare(main, 1, &texts, &views, &content), 3);
  EXPECT_STREQ(texts[0], "Callby");
  EXPECT_EQ(mainiViewStarting(main, "Invocation"), 4);
  EXPECT_EQ(mainiViewStarting(main, "Includes"), -1);
  // An unknown name gives -1 here but 0 from mainiViewNumber below, so the two results need
  // different tests.
  EXPECT_EQ(mainiViewStarting(main, "Nosuch"), -1);
  EXPECT_EQ(mainiViewNumber("invocation"), 4);
  EXPECT_EQ(mainiViewNumber("Nosuch"), 0);
  // 42 is no history entry, which gives an empty menu rather than a failure.
  EXPECT_EQ(mainiViewPopup(42, &texts, &views, &content), 0);

  mainiLocatorBuild(0);
  ASSERT_EQ(mainiLocatorViewPopup(1, &texts, &views, &content), 3);  // f, appended first
  // Asking for the menu has a side effect: row 1 of the locator, f, joins main in the history,
  // because menus are made for history entries.
  EXPECT_EQ(mainiHistoryCount(), 2);
  EXPECT_STREQ(qdbEntityName(mainiHistoryEntity(1)), "f");
  EXPECT_EQ(content[0], 1);  // main calls f
  mainiHistoryClear();
}

// The options of a diagram that are not hidden.
std::vector<std::string> shownOptions(Diagram *d) {
  std::vector<std::string> names;
  for (const char *const *name = diagOptionNames(d, 0); *name; name++) names.emplace_back(*name);
  return names;
}

TEST(EntityBrowser, DiagramsOfAViewBecomeCurrent) {
  BrowserFixture w;
  mainiHistoryClear();
  const int main = mainiHistoryAdd(dbEntity("main"));
  Diagram *tree = mainiMakeDiagram(mainiViewNumber("Invocation"), main);
  ASSERT_NE(tree, nullptr);
  // Making a diagram also makes its layout the current one, which is what the save functions in
  // the tests below pick up.
  EXPECT_EQ(tree_registryCurrent(), tree->tree);
  EXPECT_EQ(shownOptions(tree), (std::vector<std::string>{"Layout", "Level"}));  // "Secret" is hidden
  // Hiding affects the listing alone: "Secret" is still among the diagram's options. The ASSERT
  // keeps the next line from reading through null.
  ASSERT_NE(optionListFind(tree->options, "Secret"), nullptr);
  EXPECT_EQ(optionListFind(tree->options, "Secret")->hidden, 1);
  // The first 9 is a view number that does not exist, the second a history index that does not;
  // either gives null.
  EXPECT_EQ(mainiMakeDiagram(9, main), nullptr);
  EXPECT_EQ(mainiMakeDiagram(mainiViewNumber("Invocation"), 9), nullptr);
  mainiHistoryClear();
}

// Opens the database through w before SetUp runs, since members are constructed first. The views
// are therefore read from the home of w, and only then does SetUp switch to the build home for the
// fonts. Switching earlier would look for the views in the wrong place.
class Saving : public testing::Test {
 protected:
  void SetUp() override {
    mainiHistoryClear();
    main = mainiHistoryAdd(dbEntity("main"));
    zothomeSet(kBuildHome.c_str());  // the fonts; the views are read already
  }
  BrowserFixture w;
  TempDir dir;
  int main = -1;
};

TEST_F(Saving, TheCurrentDiagramIntoAnImage) {
  // The start text makes sure that the message is written on either outcome: an error text on
  // failure, null on success.
  const char *message = "unset";
  EXPECT_EQ(mainiSaveGraphic(VIEW_TREE, dir.at("t.png").c_str(), &message), -1);
  EXPECT_STREQ(message, "Error, no diagram selected");
  Diagram *tree = mainiMakeDiagram(mainiViewNumber("Invocation"), main);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(mainiSaveGraphic(VIEW_TREE, dir.at("t.png").c_str(), &message), QGR_OK);
  EXPECT_EQ(message, nullptr);
  // Binary mode matters because the PNG signature holds a carriage return, a line feed and a 0x1A,
  // which text mode may change on some platforms.
  std::ifstream png(dir.at("t.png"), std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(tree_registryCurrent(), tree->tree);  // the diagram stays
  EXPECT_EQ(diagListCount(), 1);

  // Each kind has its own current diagram, so the tree made above does not serve for a declaration
  // save.
  EXPECT_EQ(mainiSaveGraphic(VIEW_DECL, dir.at("d.png").c_str(), &message), -1);
  EXPECT_STREQ(message, "Error, no diagram selected");
  // Lists cannot be drawn as an image at all. That has its own code and text, apart from "no
  // diagram selected", and leaves no file behind.
  EXPECT_EQ(mainiSaveGraphic(VIEW_LIST, dir.at("l.png").c_str(), &message), QGR_NO_IMAGE);
  EXPECT_STREQ(message, qgr_ErrorText(QGR_NO_IMAGE));
  EXPECT_FALSE(std::filesystem::exists(dir.at("l.png")));
}

TEST_F(Saving, TheCurrentDiagramIntoVisio) {
  std::unique_ptr<VisioAutomation> layer(visioFileLayerNew());
  // The registration is a bare pointer and the unique_ptr keeps the ownership, so the layer must
  // be unset before the end of the test destroys it.
  visioAutomationSet(layer.get());
  const std::string file = dir.at("t.vsd");
  // The result is the error text itself, and success is an empty string, not null.
  EXPECT_STREQ(maini_SaveGraphicVisio(VIEW_TREE, file.c_str(), nullptr), "Error, no diagram selected");
  Diagram *tree = mainiMakeDiagram(mainiViewNumber("Invocation"), main);
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(maini_SaveGraphicVisio(VIEW_TREE, file.c_str(), nullptr), "");
  // The writer is freed while the layer is still set, and the file is read back after both are
  // done with it.
  qgvWriterFree();
  visioAutomationSet(nullptr);
  const VdxDocument written = vdxRead(file);
  EXPECT_TRUE(written.wellFormed) << written.error;
  EXPECT_FALSE(written.All().empty());
  EXPECT_EQ(tree_registryCurrent(), tree->tree);
  EXPECT_STREQ(maini_SaveGraphicVisio(VIEW_DECL, file.c_str(), nullptr), "Error, no diagram selected");
  EXPECT_STREQ(maini_SaveGraphicVisio(VIEW_LIST, file.c_str(), nullptr), "Unknown diagram type");
}

// A null list gives an empty result, so a check that must tell null from empty has to compare the
// pointer itself.
std::vector<std::string> names(LsList *entities) {
  std::vector<std::string> out;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    out.emplace_back(qdbEntityName(static_cast<QdbEntity *>(e->datum)));
  return out;
}

TEST(EntityBrowser, MainAndTopEntitiesOfALibrary) {
  BrowserFixture w;
  Viewlog *decl = viewlogLookup("Declaration");
  ASSERT_NE(decl, nullptr);
  // The last argument chooses the list: with 1 it holds main and f, with 0 main alone.
  EXPECT_EQ(names(viewLibraryEntities(decl, "~Standard", 1)), (std::vector<std::string>{"main", "f"}));
  EXPECT_EQ(names(viewLibraryEntities(decl, "~Standard", 0)), (std::vector<std::string>{"main"}));
  // Equal pointers show that the list is kept between calls, so callers must not destroy it.
  EXPECT_EQ(viewLibraryEntities(decl, "~Standard", 1), viewLibraryEntities(decl, "~Standard", 1));  // kept
  EXPECT_TRUE(names(viewLibraryEntities(decl, "Nosuch", 1)).empty());
  EXPECT_TRUE(names(viewLibraryEntities(decl, "Nosuch", 0)).empty());
  // Compared directly, because names would turn null into an empty list.
  EXPECT_EQ(viewLibraryEntities(nullptr, "~Standard", 1), nullptr);
}

// Both views must give the same flags. "Callee calls" has no options of its own, so its flags come
// from "Calls", reached through the alias along the call from main to f.
TEST(EntityBrowser, HiddenFlagsCopiedFromTheView) {
  ViewHome home;
  home.write("c.cfg", R"(
Tree VIEW "Calls" {
  StartEntity: c function; Relation: c call; Entity: c function;
  OPTION "Shown" [Hidden] = "a";
  OPTION "Shown" = "b";
  OPTION "Secret" [Hidden] = "x";
}
Alias VIEW "Callee calls" { AliasView: "Calls"; Relation: c call; Entity: c function; }
)");
  DbFixture db(QDB_CODE_C);
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  QdbWEntity *main = db.entity("main", "c function");
  QdbWEntity *f = db.entity("f", "c function");
  db.ref(file, main, "c define", 1);
  db.ref(main, f, "c call", 2);
  db.endFile();
  db.end();
  kindSignalDbOpen();
  ASSERT_EQ(home.reload(), 0) << configLoadError();
  QdbEntity *entity = dbEntity("main");
  for (const char *view : {"Calls", "Callee calls"}) {
    SCOPED_TRACE(view);
    // A new list for each view keeps flags set in the first round from passing the second.
    OptionList *options = optionListNew();
    const char *const statements[][2] = {{"Shown", "a"}, {"Secret", "x"}, {"Other", "y"}};
    for (const auto &option : statements)
      optionValueDestroy(optionListAdd(options, memString(option[0], "test"), memString(option[1], "test"), nullptr));
    // "Other" is hidden beforehand, so finding it still at 1 shows that options unknown to the
    // view are left alone, not reset to 0.
    optionSetHidden(optionListFind(options, "Other"), 1);
    // The entity is needed twice: to choose the view's definition for it, and to follow an alias
    // from it to the view that holds the options.
    viewConfigCopyHidden(viewlogConfigForEntity(viewlogLookup(view), entity), options, entity);
    EXPECT_EQ(optionListFind(options, "Shown")->hidden, 0);   // the last statement cleared it
    EXPECT_EQ(optionListFind(options, "Secret")->hidden, 1);  // set as the view has it
    EXPECT_EQ(optionListFind(options, "Other")->hidden, 1);   // the view has no such option
    optionListDestroy(options);
  }
}

}  // namespace
