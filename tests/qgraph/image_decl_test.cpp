// Declaration images: the central node and an outer region of callers with
// its connector, compared with the layout the export made.
#include <gd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/image_export.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &) const = default;
};

// f, called by a, b and c, in an install home with the build tree's fonts.
class DeclImage : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory_symlink(kBuildHome + "/conf/qorvex/fonts",
                                              std::filesystem::path(t.home.configs()).parent_path() / "fonts");
  }
  void TearDown() override {
    if (image) gdImageDestroy(image);
  }

  // Draws the view "Decl" whose OuterLeft region has the direction given; keeps its layout in d.
  void draw(const char *direction) {
    t.home.write("c.cfg", std::string("Decl VIEW \"Decl\" { StartEntity: c function;\n"
                                      "  SUBVIEW OuterLeft { Relation: c callby; Entity: c function; Direction: ") +
                              direction + "; } }\n");
    ASSERT_EQ(t.home.reload(), 0);
    QdbEntity *f = dbEntity("f");
    const std::string path = t.db.path(std::string(direction) + ".png");
    ASSERT_EQ(qgr_FileDraw("Decl", f, "", path.c_str(), 0, 0, 0, 1), QGR_OK);
    FILE *in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    image = gdImageCreateFromPng(in);
    std::fclose(in);
    ASSERT_NE(image, nullptr);
    d = diagNew(t.view("Decl", f), f, nullptr, new ImageDiagHost, 1);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->decl, nullptr);
  }
  Rgb at(int x, int y) const {
    const int c = gdImageGetPixel(image, x, y);
    return {gdImageRed(image, c), gdImageGreen(image, c), gdImageBlue(image, c)};
  }
  int middle(const DeclRegion &region, DeclNode *node) const {
    return node->y1 + (node->y2 - node->y1) / 2 + region.baseY;
  }

  TreeFixture t{{"f", "a", "b", "c"}, {{"a", "f"}, {"b", "f"}, {"c", "f"}}};
  gdImagePtr image = nullptr;
  Diagram *d = nullptr;
  const Rgb white{255, 255, 255}, redBrown{140, 32, 32}, blue{32, 32, 140};
};

TEST_F(DeclImage, ManyArrowsOutGiveEachBranchAnArrowhead) {
  draw("Out");
  int width = 0, height = 0;
  diagSize(d, &width, &height);
  EXPECT_EQ(gdImageSX(image), width);
  EXPECT_EQ(gdImageSY(image), height);
  EXPECT_FALSE(gdImageTrueColor(image));
  const DeclNode &central = *d->decl->central;
  EXPECT_EQ(at(central.x1, (central.y1 + central.y2) / 2), blue);

  const DeclRegion &region = d->decl->regions[DECL_OUTER_LEFT];
  ASSERT_EQ(lsCount(region.nodes), 3);
  const int *x = region.connectorX, *y = region.connectorY;
  EXPECT_EQ(at((x[0] + x[1]) / 2, y[0]), redBrown);  // P0-P1
  int last = y[1];
  for (LsElement *e = region.nodes->first; e; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    const int m = middle(region, node);
    EXPECT_EQ(at((x[2] + x[3]) / 2, m), redBrown);  // the branch
    EXPECT_EQ(at(x[3] + 8, m + 4), redBrown);        // the head's base, "DrawArrowLength" 8, "DrawArrowWidth" 4
    EXPECT_EQ(at(region.baseX + node->x1, m), blue);  // the node's outline
    last = m;
  }
  for (int yy = std::min(y[1], last); yy <= std::max(y[1], last); yy++)
    EXPECT_EQ(at(x[1], yy), redBrown) << yy;  // one trunk from P1 to the farthest branch
}

TEST_F(DeclImage, ManyArrowsInGiveOneArrowheadAtTheCentralNode) {
  draw("In");
  const DeclRegion &region = d->decl->regions[DECL_OUTER_LEFT];
  const int *x = region.connectorX;
  for (LsElement *e = region.nodes->first; e; e = e->next) {
    const int m = middle(region, static_cast<DeclNode *>(e->datum));
    EXPECT_EQ(at((x[2] + x[3]) / 2, m), redBrown);
    EXPECT_EQ(at(x[3] + 8, m + 4), white);  // no head on a branch
  }
  ASSERT_EQ(region.headDirection, DECL_HEAD_RIGHT);
  EXPECT_EQ(at(region.headX, region.headY), redBrown);
  EXPECT_EQ(at(region.headX - 8, region.headY - 4), redBrown);
}

}  // namespace
