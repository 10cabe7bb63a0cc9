// Tree images when the diagram colour registry holds more colours than a
// palette image has entries. The registry only grows, so this test has a
// process of its own.
#include <gd.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"

#include "qgraph/diagram_colors.h"
#include "qgraph/image_export.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

TEST(ImageTree, AFullPaletteTakesTheClosestColour) {
  TreeFixture t({"f", "a", "b"}, {{"a", "f"}, {"b", "f"}});
  std::filesystem::create_directory_symlink(kBuildHome + "/conf/qorvex/fonts",
                                            std::filesystem::path(t.home.configs()).parent_path() / "fonts");
  for (int i = 0; i < 300; i++) drawColorRegister(i % 256, i / 256 * 100, 7);
  ASSERT_GE(drawColorCount(), 300);
  // Its outline colour is registered after the 300, as the view file is read.
  t.home.write("c.cfg", std::string(kTreeViews) + "ColorNode: 30208C;\n");
  ASSERT_EQ(t.home.reload(), 0);

  const std::string path = t.db.path("out.png");
  ASSERT_EQ(qgr_FileDraw("Callers", dbEntity("f"), "", path.c_str(), 0, 0, 0, 1), QGR_OK);
  FILE *in = std::fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  gdImagePtr image = gdImageCreateFromPng(in);
  std::fclose(in);
  ASSERT_NE(image, nullptr);
  const int colours = gdImageColorsTotal(image);
  EXPECT_LE(colours, 256);
  int inked = 0;
  for (int y = 0; y < gdImageSY(image); y++)
    for (int x = 0; x < gdImageSX(image); x++) {
      const int c = gdImageGetPixel(image, x, y);
      ASSERT_GE(c, 0);
      ASSERT_LT(c, colours) << x << "," << y;
      inked += c != gdImageGetPixel(image, 0, 0);
    }
  EXPECT_GT(inked, 0);

  // The outline is drawn in the palette's colour closest to "ColorNode".
  QdbEntity *f = dbEntity("f");
  Diagram *d = diagNew(t.view("Callers", f), f, nullptr, new ImageDiagHost, 1);
  TreeDiagNode *root = d->tree->root;
  EXPECT_EQ(gdImageGetPixel(image, root->x1, (root->y1 + root->y2) / 2), gdImageColorClosest(image, 48, 32, 140));
  gdImageDestroy(image);
}

}  // namespace
