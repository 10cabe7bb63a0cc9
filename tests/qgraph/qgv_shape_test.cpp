// The view writer's page model: outline geometry, page shapes with their
// tails, connection points and point keys, and the shape map.
#include "qgraph/qgv_shape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Qgv_Shape rectangle(double x1, double y1, double x2, double y2) {
  Qgv_Shape shape(Qgv_Shape::Rectangle);
  shape.SetRect(x1, y1, x2, y2);
  return shape;
}

TEST(QgvShape, AnOutlineWithoutVerticesOrOutOfRangeGivesItsCode) {
  const Qgv_Shape empty, square = rectangle(0, 0, 10, 10);
  Qgv_Point point;
  double a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(empty.Centre(&point), 12);
  EXPECT_EQ(empty.Extent(&a, &b), 12);
  EXPECT_EQ(empty.Bounds(&a, &b, &c, &d), 12);
  EXPECT_EQ(square.Vertex(4, &point), 15);
  EXPECT_EQ(square.Vertex(-1, &point), 15);
  EXPECT_EQ(empty.EdgeMidpoint(0, &point), 15);
  ASSERT_EQ(square.EdgeMidpoint(3, &point), 0);  // joins vertices 3 and 0
  EXPECT_DOUBLE_EQ(point.x, 0);
  EXPECT_DOUBLE_EQ(point.y, 5);
}

TEST(QgvShape, SetRectAppendsTheCornersOfOvalsAndRectanglesOnly) {
  Qgv_Shape polygon(Qgv_Shape::Polygon), oval(Qgv_Shape::Oval);
  EXPECT_EQ(polygon.SetRect(1, 2, 3, 4), 6);
  EXPECT_TRUE(polygon.Vertices().empty());
  EXPECT_EQ(oval.SetRect(1, 2, 3, 4), 0);
  const std::vector<Qgv_Point> &v = oval.Vertices();
  ASSERT_EQ(v.size(), 4u);
  const double expected[4][2] = {{1, 2}, {3, 2}, {3, 4}, {1, 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(v[size_t(i)].x, expected[i][0]);
    EXPECT_DOUBLE_EQ(v[size_t(i)].y, expected[i][1]);
  }
}

TEST(QgvShape, BoundsAreTheCentreAndHalfTheExtent) {
  Qgv_Shape triangle(Qgv_Shape::Polygon);
  triangle.AddPoint(0, 0);
  triangle.AddPoint(6, 0);
  triangle.AddPoint(0, 3);
  double left, top, right, bottom;
  ASSERT_EQ(triangle.Bounds(&left, &top, &right, &bottom), 0);
  // The centre is the vertices' mean (2, 1), not the box's middle.
  EXPECT_DOUBLE_EQ(left, -1);
  EXPECT_DOUBLE_EQ(right, 5);
  EXPECT_DOUBLE_EQ(top, -0.5);
  EXPECT_DOUBLE_EQ(bottom, 2.5);
}

TEST(QgvShape, NearestSiteSideAndVertex) {
  const Qgv_Shape square = rectangle(0, 0, 10, 10);
  struct Site {
    Qgv_Point point;
    int site;
  };
  const Site sites[] = {
      {{5, 0}, 1},     // the midpoint between vertices 0 and 1
      {{10, 10}, 4},   // vertex 2
      {{9, 9}, 4},
      {{0, 5}, 7},     // the midpoint of the closing edge
      {{5, 5}, 1},     // as near to every midpoint: the earlier
      {{-1, -1}, 0},
  };
  for (const Site &s : sites) EXPECT_EQ(square.NearestSite(s.point), s.site) << s.point.x << "," << s.point.y;
  Qgv_Shape one(Qgv_Shape::Polygon);
  one.AddPoint(3, 3);
  EXPECT_EQ(one.NearestSite(Qgv_Point{7, 7}), 0);

  struct Side {
    Qgv_Point point;
    int mode, side;
  };
  const Side sides[] = {
      {{1, 5}, 0, 0}, {{9, 5}, 0, 2}, {{5, 1}, 0, 0},  // mode 0 looks at left and right only
      {{5, 1}, 1, 1}, {{5, 9}, 1, 3}, {{1, 5}, 1, 1},  // mode 1 at top and bottom only
      {{5, 1}, 2, 1}, {{9, 5}, 7, 2}, {{1, 1}, 2, 0},  // otherwise all four, the earlier on ties
      {{9, 9}, 2, 2},
  };
  for (const Side &s : sides)
    EXPECT_EQ(square.NearestSide(s.point, s.mode), s.side) << s.point.x << "," << s.point.y << " mode " << s.mode;

  EXPECT_DOUBLE_EQ(square.NearestVertexX(6), 10);
  EXPECT_DOUBLE_EQ(square.NearestVertexX(5), 0);  // equally near: the first vertex
  EXPECT_DOUBLE_EQ(square.NearestDistance(Qgv_Point{5, 1}), 1);   // a midpoint
  EXPECT_DOUBLE_EQ(square.NearestDistance(Qgv_Point{11, 12}), 5);  // a vertex
}

TEST(QgvShape, RelativePositionRunsFromTheBottomLeft) {
  struct Case {
    Qgv_Shape shape;
    Qgv_Point point;
    double rx, ry;
  };
  const Case cases[] = {
      {rectangle(0, 0, 10, 20), {0, 0}, 0, 1},  // the top-left corner
      {rectangle(0, 0, 10, 20), {5, 10}, 0.5, 0.5},
      {rectangle(0, 0, 10, 20), {10, 20}, 1, 0},
      {rectangle(0, 5, 10, 5), {5, 5}, 0.5, 0},  // zero height
      {rectangle(3, 0, 3, 10), {3, 5}, 0, 0.5},  // zero width
  };
  for (const Case &c : cases) {
    double rx = -1, ry = -1;
    ASSERT_EQ(c.shape.RelativePosition(c.point, &rx, &ry), 0);
    EXPECT_DOUBLE_EQ(rx, c.rx);
    EXPECT_DOUBLE_EQ(ry, c.ry);
  }
}

TEST(QgvPageShape, TailsConnectionsAndPointsAtSites) {
  Qgv_PageShape page(VisioHandle{VisioKind::Shape, 1, 1}, rectangle(0, 0, 10, 10));
  const VisioHandle a{VisioKind::Shape, 1, 2}, b{VisioKind::Shape, 1, 3};
  VisioHandle found;
  EXPECT_EQ(page.FindTail(3, &found), 16);
  page.AddTail(3, a);
  page.AddTail(3, b);
  ASSERT_EQ(page.FindTail(3, &found), 0);
  EXPECT_EQ(found, b);  // replaced

  EXPECT_EQ(page.FindConnection(1, &found), 17);
  page.AddConnection(1, a);
  page.AddConnection(1, b);
  ASSERT_EQ(page.FindConnection(1, &found), 0);
  EXPECT_EQ(found, a);  // kept: the site had one
  page.AddConnection(5, b);
  EXPECT_EQ(page.AddPointConnection(a), 2);  // keyed by the number held when made
  EXPECT_EQ(page.ConnectionCount(), 3);

  EXPECT_EQ(page.FindPoint(Qgv_Point{3, 5}, &found), 16);
  page.AddPoint(Qgv_Point{3, 5});
  EXPECT_EQ(page.FindPoint(Qgv_Point{3.7, 5.2}, &found), 0);  // truncated to the same key
  EXPECT_FALSE(found);
  page.AddPoint(Qgv_Point{1, 2}, a);
  const auto points = page.Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].first.x, 1);
  EXPECT_DOUBLE_EQ(points[0].first.y, 2);
  EXPECT_EQ(points[0].second, a);
}

TEST(QgvPageShape, PointKeysHoldXAboveAndYBelow) {
  EXPECT_EQ(Qgv_PageShape::PointKey(Qgv_Point{3, 5}), 3 << 16 | 5);
  const Qgv_Point back = Qgv_PageShape::PointOfKey(Qgv_PageShape::PointKey(Qgv_Point{3, 5}));
  EXPECT_DOUBLE_EQ(back.x, 3);
  EXPECT_DOUBLE_EQ(back.y, 5);
  const Qgv_Point negative = Qgv_PageShape::PointOfKey(Qgv_PageShape::PointKey(Qgv_Point{3, -5}));
  EXPECT_FALSE(negative.x == 3 && negative.y == -5);
  const Qgv_Point largest = Qgv_PageShape::PointOfKey(Qgv_PageShape::PointKey(Qgv_Point{32767, 32767}));
  EXPECT_DOUBLE_EQ(largest.x, 32767);
  EXPECT_DOUBLE_EQ(largest.y, 32767);
}

struct Counted : Qgv_PageShape {
  explicit Counted(int *deleted) : deleted(deleted) {}
  ~Counted() override { ++*deleted; }
  int *deleted;
};

TEST(QgvShapeMap, SetFindCountClearAndOrder) {
  int deleted = 0;
  int keys[4];
  Counted *first = new Counted(&deleted), *second = new Counted(&deleted);
  {
    Qgv_ShapeMap map;
    map.Set(&keys[0], first);
    map.Set(&keys[0], second);  // replaces without deleting the first
    EXPECT_EQ(deleted, 0);
    Qgv_PageShape *found = first;
    EXPECT_EQ(map.Find(&keys[1], &found), 9);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(map.Find(&keys[0], &found), 0);
    EXPECT_EQ(found, second);
    map.Set(&keys[1], new Counted(&deleted));
    EXPECT_EQ(map.Count(), 2);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(deleted, 2);
    map.Set(&keys[2], new Counted(&deleted));
  }  // the destructor clears
  EXPECT_EQ(deleted, 3);
  delete first;

  // Two runs that set the same keys in the same order iterate alike, whatever the addresses.
  for (int run = 0; run < 2; ++run) {
    Qgv_ShapeMap map;
    const int order[] = {3, 0, 2, 1};
    for (int k : order) map.Set(&keys[k], nullptr);
    map.Set(&keys[0], nullptr);
    std::vector<const void *> seen;
    for (const auto &entry : map) seen.push_back(entry.first);
    EXPECT_EQ(seen, (std::vector<const void *>{&keys[3], &keys[0], &keys[2], &keys[1]}));
  }
}

}  // namespace
