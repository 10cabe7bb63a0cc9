// The image export end to end: result codes, refusals by size, writes that
// fail, the files it writes and what they hold. Views are small view files
// in a temporary install home that links the build tree's fonts; a one-node
// Tree view with an empty "Name" and no "Shape" has an exact size:
// 2 × "DrawBorder" + 2 × "DrawNodeX" by 2 × "DrawBorder" + 2 × "DrawNodeY".
#include "qgraph/image_export.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "qdb/db.h"
#include "qdb/status.h"
#include "qgraph/diagram.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

namespace fs = std::filesystem;

// An install home with view files and fonts, and a C database with f and its file.
class Export : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("windir");
    unsetenv("WINDIR");
    fs::create_directory_symlink(kBuildHome + "/conf/qorvex/fonts", fonts());
    db.oneFile("a.c", "c code file", {{"f", "c function"}});
  }
  void TearDown() override { diagListClear(); }

  std::string fonts() const { return fs::path(home.configs()).parent_path() / "fonts"; }
  std::string out(const std::string &name) const { return db.path(name); }
  void views(const std::string &text) {
    home.write("c.cfg", text);
    ASSERT_EQ(home.reload(), 0);
  }

  ViewHome home;
  DbFixture db{QDB_CODE_C};
};

// The one-node view "One" with the border and node margins given.
std::string oneNode(int border, int nodeX, int nodeY) {
  return "Tree VIEW \"One\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
         "  Name: \"\"; Shape: None; DrawBorder: " +
         std::to_string(border) + "; DrawNodeX: " + std::to_string(nodeX) + "; DrawNodeY: " + std::to_string(nodeY) +
         "; }\n";
}

TEST(ImageExport, ErrorTexts) {
  const struct {
    int code;
    const char *text;
  } cases[] = {{0, nullptr},
               {1, nullptr},
               {2, nullptr},
               {3, "Font was not found"},
               {4, "No image to save"},
               {5, "Image is too big to save"},
               {6, "Unable to create the given file"},
               {7, "Unsupported file format given"},
               {8, nullptr}};
  for (const auto &c : cases) {
    if (c.text)
      EXPECT_STREQ(qgr_ErrorText(c.code), c.text);
    else
      EXPECT_EQ(qgr_ErrorText(c.code), nullptr) << c.code;
  }
}

TEST_F(Export, CodesBeforeAnythingIsDrawn) {
  views(oneNode(10, 15, 15) +
        "Alias VIEW \"Nowhere\" { StartEntity: c function; AliasView: \"Missing\"; Relation: c call; }\n");
  QdbEntity *f = dbEntity("f");
  QdbEntity *file = dbEntity("a.c", "c code file");
  ASSERT_NE(file, nullptr);
  const struct {
    const char *what;
    const char *view;
    QdbEntity *entity;
    const char *path;
    int force, result;
  } cases[] = {
      {".gif", "One", f, "out.gif", 1, QGR_UNSUPPORTED_FILE},
      {"no extension", "One", f, "out", 1, QGR_UNSUPPORTED_FILE},
      {"a dot only in the folder", "One", f, "dir.png/out", 1, QGR_UNSUPPORTED_FILE},
      {"no definition starts at a file", "One", file, "out.png", 1, QGR_NO_IMAGE},
      {"no such view", "Two", f, "out.png", 1, QGR_NO_IMAGE},
      {"an alias that leads nowhere does not apply", "Nowhere", f, "out.png", 0, QGR_NOT_APPLICABLE},
      {"forced, it makes no diagram", "Nowhere", f, "out.png", 1, QGR_NO_IMAGE},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(qgr_FileDraw(c.view, c.entity, "", out(c.path).c_str(), 0, 0, 0, c.force), c.result) << c.what;
    EXPECT_FALSE(fs::exists(out(c.path))) << c.what;
    EXPECT_EQ(diagListCount(), 0) << c.what;
  }
}

TEST_F(Export, TheDatabasesDrawEntryMapsTheResult) {
  views(oneNode(10, 15, 15));
  EXPECT_EQ(qdbEntityDraw("No View Has This Name", dbEntity("f"), "", out("out.png").c_str()), QDB_DRAW_NO_IMAGE);
  EXPECT_EQ(qdbEntityDraw("One", dbEntity("f"), "", out("out.gif").c_str()), QDB_DRAW_UNSUPPORTED_FILE);
}

TEST_F(Export, FontsAreFoundByNameOrByTheFallbacks) {
  const std::string defaultFont = fonts() + "/default.ttf";
  EXPECT_EQ(std::string(qgr_FontLocate("cour") ? qgr_FontLocate("cour") : ""), fonts() + "/cour.ttf");
  EXPECT_EQ(qgr_FontLocate("NoSuchFace"), nullptr);
  EXPECT_EQ(qgr_FontLocate(nullptr), nullptr);
  EXPECT_EQ(std::string(qgr_FontFind("NoSuchFace") ? qgr_FontFind("NoSuchFace") : ""), defaultFont);

  ImageDiagHost host;
  host.SetFont("NoSuchFace", 0);
  EXPECT_EQ(std::string(ImageDiagHost::CurrentFontFile()), defaultFont);
  EXPECT_EQ(host.FontSize(), 10);
  host.SetFont("cour", -3);
  EXPECT_EQ(host.FontSize(), 10);
  host.SetFont("cour", 14);
  EXPECT_EQ(ImageDiagHost().FontSize(), 14);  // one state for every host

  // times.ttf when there is no default.ttf, and nothing at all without fonts.
  fs::remove(fonts());
  fs::create_directory(fonts());
  fs::create_symlink(kBuildHome + "/conf/qorvex/fonts/times.ttf", fonts() + "/times.ttf");
  EXPECT_EQ(std::string(qgr_FontFind("NoSuchFace") ? qgr_FontFind("NoSuchFace") : ""), fonts() + "/times.ttf");
  fs::remove(fonts() + "/times.ttf");
  EXPECT_EQ(qgr_FontFind("NoSuchFace"), nullptr);
  host.SetFont("default", 10);
  EXPECT_EQ(ImageDiagHost::CurrentFontFile(), nullptr);
  int w = -1, h = -1;
  host.TextSize("text", &w, &h, 0, 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

}  // namespace
