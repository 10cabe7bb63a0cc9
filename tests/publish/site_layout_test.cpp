// The site entity set and places on the sample C++ project and an Ada 95
// project, page folders, options.js and the about page.
#include <filesystem>

#include "qdb/index/library.h"
#include "qdb/index/writer.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_fixture.h"

namespace {

// Asks the layout calls about small projects and compares their answers with fixed strings. The
// two tests of the entity set write a project and walk a table of cases, where place() folds a
// location into one "file:line:column" string and inSet() tells whether the entity is listed. For
// the sample project at() takes the expected position from the source text, so the table need not
// carry its line numbers. The setting for local variables is made before inSet() is asked, because
// it decides the answer. Tests that write files look at the result on disk and at the recorded
// messages.
std::string place(QdbEntity *entity) {
  // The start values are ones no right answer has, so "none:0:0" can come out only if
  // siteEntityLocation wrote all three results, also for a null entity. An untouched file pointer
  // would make the next use of it fail.
  QdbEntity *file = reinterpret_cast<QdbEntity *>(1);
  int line = -1, column = -1;
  siteEntityLocation(entity, &file, &line, &column);
  const char *name = file ? qdbEntityName(file) : "none";
  return std::string(name ? name : "?") + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Searches the whole set afresh on each call, so a setting changed between two calls takes effect.
bool inSet(QdbEntity *entity) {
  QdbEntity **set = nullptr;
  int count = 0;
  siteEntityList(&set, &count);
  bool found = false;
  for (int i = 0; i < count; i++) found = found || set[i] == entity;
  qdbListEntityFree(set);
  // The quick question for one entity must agree with the full list, so every use of this helper
  // checks both. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(bool(siteEntityHasPage(entity)), found) << qdbEntityName(entity);
  return found;
}

// "file:line:column" of the first occurrence of a name in a sample source.
std::string at(const std::string &path, const char *name) {
  auto [line, column] = SampleProject::position(path, name);
  // Only the file name is kept, to match the short name that place() prints.
  return std::filesystem::path(path).filename().string() + ":" + std::to_string(line) + ":" + std::to_string(column);
}

class SiteLayout : public SiteTest {};

TEST_F(SiteLayout, EntitySetAndPlacesOfTheSampleProject) {
  SampleProject(*db).write();
  // Declared twice and never defined: shown at its first declaration; declared, then defined: at
  // its definition.
  db->begin();
  QdbWEntity *file = db->file("inc/y.h", "c header file");
  QdbWEntity *declared = db->entity("only_declared", "c function");
  db->ref(file, declared, "c declare", 2, 6);
  db->ref(file, declared, "c declare", 5, 6);
  QdbWEntity *both = db->entity("both", "c function");
  db->ref(file, both, "c declare", 3, 6);
  db->ref(file, both, "c define", 7, 6);
  db->endFile();
  db->end();
  // The two flags give membership with local variables off and on; in this table "count" is the
  // one entity for which they differ. An unresolved function belongs to the set without having a
  // place.
  struct Case {
    const char *name, *kind;
    bool localVarsOff, localVarsOn;
    std::string where;
  } cases[] = {
      {"count", "c object local", false, true, at("src/a.c", "count")},
      {"left", "c parameter", true, true, at("src/a.c", "left")},
      {"red", "c enumerator", true, true, at("inc/x.h", "red")},
      {"operator<", "c function", true, true, at("inc/x.h", "operator<")},
      {"only_declared", "c function", true, true, "y.h:2:6"},
      {"both", "c function", true, true, "y.h:7:6"},
      {"missing", "c unresolved function", true, true, "none:0:0"},
      {"a.c", "c code file", true, true, "a.c:1:1"},
      {"LIMIT", "c macro", true, true, at("inc/x.h", "LIMIT")},
      {"a&b", "c object global", true, true, at("inc/x.h", "a&b")},
      {"b_main", "c function", true, true, at("src/B.c", "b_main")},
  };
  for (const Case &c : cases) {
    QdbEntity *entity = dbEntity(c.name, c.kind);
    ASSERT_NE(entity, nullptr) << c.name;
    // Both settings are tried on the same entity, so a change in membership can come from nothing
    // else.
    cProjSetFvLocalVars(0);
    EXPECT_EQ(inSet(entity), c.localVarsOff) << c.name;
    cProjSetFvLocalVars(1);
    EXPECT_EQ(inSet(entity), c.localVarsOn) << c.name;
    EXPECT_EQ(place(entity), c.where) << c.name;
    EXPECT_EQ(siteIsStandard(entity), 0);
  }
  // A null entity is allowed and gives the same answer as an entity without a place.
  EXPECT_EQ(place(nullptr), "none:0:0");
}

TEST_F(SiteLayout, EntitySetAndPlacesOfAnAdaProject) {
  open(2);
  std::string standard = db->path("std/standard.ads");
  // The file joins the project before its Library option is set to Standard. The cases below
  // expect the entities of that library to have no page and no place.
  ASSERT_NE(qdb_pFileAdd(standard.c_str()), nullptr);
  qdb_pSetString(255, "Library", standard.c_str(), "Standard");
  db->begin();
  QdbWEntity *stdFile = db->file("std/standard.ads", "ada file");
  QdbWEntity *integer = db->entity("Integer", "ada type");
  // Ada references run from the entity to what contains it, the other way round from the C++
  // records above, where the file comes first.
  db->ref(integer, stdFile, "ada declarein spec", 3, 9);
  db->endFile();
  QdbWEntity *file = db->file("p.adb", "ada file");
  QdbWEntity *p = db->entity("P", "ada package");
  db->ref(p, file, "ada declarein spec file", 1, 9);
  QdbWEntity *q = db->entity("Q", "ada procedure", p, "P.Q");
  // The body is written before the spec on purpose: taking the first reference would give 20:14
  // where 3:14 is expected.
  db->ref(q, p, "ada declarein body", 20, 14);
  db->ref(q, p, "ada declarein spec", 3, 14);
  QdbWEntity *r = db->entity("R", "ada procedure", p, "P.R");
  // Here the stub comes first, and the body at 30:4 must still win. S below has a stub alone and
  // is shown there.
  db->ref(r, p, "ada declarein stub", 8, 4);
  db->ref(r, p, "ada declarein body", 30, 4);
  QdbWEntity *s = db->entity("S", "ada procedure", p, "P.S");
  db->ref(s, p, "ada declarein stub", 9, 4);
  QdbWEntity *v = db->entity("V", "ada object local", q, "P.Q.V");
  // V is declared in Q and its reference names no file, yet its place is expected in p.adb, the
  // file that holds Q.
  db->ref(v, q, "ada declarein", 21, 7);
  db->endFile();
  db->end();

  struct Case {
    const char *name, *kind;
    bool shown;
    const char *where;
  } cases[] = {
      {"Q", "ada procedure", true, "p.adb:3:14"},   // spec before body
      {"R", "ada procedure", true, "p.adb:30:4"},   // body before stub
      {"S", "ada procedure", true, "p.adb:9:4"},
      {"V", "ada object local", false, "p.adb:21:7"},
      {"p.adb", "ada file", true, "p.adb:1:1"},
      {"Integer", "ada type", false, "none:0:0"},   // of Standard: no page, and its place counts as none
      {"standard.ads", "ada file", false, "none:0:0"},
  };
  // Off for the whole table, which leaves V out of the set; its place is found all the same.
  cProjSetFvLocalVars(0);
  for (const Case &c : cases) {
    QdbEntity *entity = dbEntity(c.name, c.kind);
    ASSERT_NE(entity, nullptr) << c.name;
    EXPECT_EQ(inSet(entity), c.shown) << c.name;
    EXPECT_EQ(place(entity), c.where) << c.name;
  }
  EXPECT_EQ(siteIsStandard(dbEntity("Integer", "ada type")), 1);
  EXPECT_EQ(siteIsStandard(dbEntity("Q", "ada procedure")), 0);
}

TEST_F(SiteLayout, NamesOfParents) {
  SampleProject(*db).write();
  QdbEntity *count = dbEntity("count", "c object local");
  // The path names the parents without the entity itself. The string belongs to the caller, who
  // releases it with memFree.
  char *path = getEntityPath(count);
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "operator<");
  memFree(path, "test");
  char *full = getFullPath(count);
  // The full path puts the file in front and the entity's own name at the end, with the parents
  // between them.
  EXPECT_EQ(std::string(full), db->path("src/a.c") + "/operator</count");
  memFree(full, "test");
  QdbEntity *a = dbEntity("a.c", "c code file");
  EXPECT_EQ(getEntityPath(a), nullptr);  // its own container
  full = getFullPath(a);
  EXPECT_EQ(std::string(full), db->path("src/a.c"));
  memFree(full, "test");
  EXPECT_EQ(getEntityPath(dbEntity("LIMIT", "c macro")), nullptr);  // no parents

  QdbEntity **files = nullptr;
  int n = 0;
  EXPECT_EQ(getAllocatedFileList(&files, &n), 0);
  EXPECT_EQ(n, 5);
  // The array has one slot beyond its count, which holds null, so it can be walked without the
  // count.
  EXPECT_EQ(files[n], nullptr);
  memFree(files, "test");
}

// The folder number is the id divided by 1000 without the remainder, so 999 stays in html0, 1000
// begins html1 and 123456 falls into html123.
TEST_F(SiteLayout, PageFolders) {
  struct Case {
    unsigned id;
    const char *folder;
  } cases[] = {{0, "html0"}, {999, "html0"}, {1000, "html1"}, {1999, "html1"}, {123456, "html123"}};
  for (const Case &c : cases) EXPECT_STREQ(getSubDir(c.id), c.folder) << c.id;

  prepare();
  // The second argument is the highest id that needs a folder: 2500 / 1000 is 2, so folders 0 to 2
  // are made and no html3.
  EXPECT_EQ(createHTMLSubDirs(nav.c_str(), 2500), 0);
  for (const char *folder : {"html0", "html1", "html2"}) EXPECT_TRUE(filIsDir((nav + "/" + folder).c_str()));
  EXPECT_FALSE(filIsDir((nav + "/html3").c_str()));
  EXPECT_TRUE(siteTexts().empty());

  // A plain file takes the place of html1, so that folder cannot be made. html0 is still there
  // from the first call and is no error, as the one message is about html1.
  std::filesystem::remove_all(nav + "/html1");
  writeFile(nav + "/html1", "a file");
  EXPECT_EQ(createHTMLSubDirs(nav.c_str(), 1000), 1);
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"Processing Terminated: Unable to create subdirectory: " + nav +
                                                  "/html1"});
  EXPECT_EQ(siteStatusGet(), SITE_STATUS_STOP);
}

// The whole text expected in options.js. The path and the separators are passed as they stand in
// the file, already escaped for a script string.
std::string optionsGolden(const std::string &htmlPath, const char *separator, const char *doubled, int graphics,
                          int startOpen) {
  return "var fvVersion=\"1.4 (Build 337)\"\n"
         "var htmlPath=\"" + htmlPath + "\"\n"
         "var indexWindowWidth=600\n"
         "var indexWindowHeight=800\n"
         "var listWindowWidth=300\n"
         "var listWindowHeight=500\n"
         "var qorReportsOn=1;\n"
         "var ioReportsOn=1;\n"
         "var globalReportsOn=1;\n"
         "var graphicsOn=" + std::to_string(graphics) + ";\n\n"
         "var ColorBGUsage='#ffffe0'  // background color for usage frame\n"
         "var dirSeparator='" + separator + "'\n"
         "var dblDirSeparator='" + doubled + "'\n"
         "var startingFilterIndex=" + std::to_string(startOpen) + "\n";
}

TEST_F(SiteLayout, OptionsJs) {
  prepare();
  // The folder name holds a quote and a backslash, the two characters that need escaping in a
  // double-quoted script string.
  std::string odd = db->path("na\"v\\x");
  std::filesystem::create_directories(odd);
  putOptionsJs(odd.c_str());
  // Without the C++ escapes this reads na\"v\\x, which a script turns back into na"v\x.
  std::string escaped = db->path("na\\\"v\\\\x") + "/";
  EXPECT_EQ(readFile(odd + "/options.js"), optionsGolden(escaped, "/", "/", 1, 1));

  cProjSetFvGraphics(0);
  cProjSetFvStartOpen(3);
  // The name style outlives the call, so it is set back at once, before further paths are built.
  filNameStyleSet(FIL_STYLE_BACKSLASH);
  putOptionsJs(odd.c_str());
  filNameStyleSet(FIL_STYLE_SLASH);
  // With backslashes the separator is two characters in the file and one in the script; the
  // doubled one is four in the file and two in the script.
  EXPECT_EQ(readFile(odd + "/options.js"), optionsGolden(db->path("na\\\"v\\\\x") + "\\\\", "\\\\", "\\\\\\\\", 0, 3));

  putOptionsJs(db->path("no such folder").c_str());  // nothing, no message
  EXPECT_TRUE(siteTexts().empty());
}

TEST_F(SiteLayout, AboutPage) {
  prepare();
  putAboutPage(nav.c_str());
  std::string page = readFile(nav + "/fvAbout.html");
  // Each part is looked for on its own, so a failure names the part that is missing.
  for (const char *part : {"<title>About Folivant</title>", "src='root.js'", "Folivant Version 1.4 (Build 337)",
                           "Copyright Zotwerk, Inc.", "Generated on: ",
                           "<a href='https://www.zotwerk.example/' target='_blank'>",
                           "<a href='mailto:support@zotwerk.example'>support@zotwerk.example</a>",
                           "<IMG SRC=ZOT_Logo.gif HEIGHT=36 WIDTH=47>", "  </font>\n</CENTER>\n</body></html>\n"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  // The date in the C locale: "17-Dec-2026 at 12:00:00".
  EXPECT_TRUE(std::regex_search(page, std::regex(R"(Generated on: \d\d-[A-Z][a-z][a-z]-\d{4} at \d\d:\d\d:\d\d)")));

  // The folder does not exist. The message goes to standard output and not to the site callback.
  std::string out = capturedStdout([&] { putAboutPage(db->path("none").c_str()); });
  EXPECT_EQ(out, "unable to open file " + db->path("none") + "/fvAbout.html\n");
}

}  // namespace
