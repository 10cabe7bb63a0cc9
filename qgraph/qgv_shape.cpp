// The view writer's page model: outline geometry, page shapes and the maps
// from layout records to them.
#include "qgraph/qgv_shape.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

constexpr double kLeast = 0.0001;  // an extent below this counts as none

// A coordinate truncated to an integer, kept inside int's range.
int truncated(double value) {
  // The negated comparisons also catch a NaN, which becomes 0. Casting a double outside int's
  // range is undefined, hence the limits. Inside it, 2.9 gives 2 and -2.9 gives -2.
  if (!(value > std::numeric_limits<int>::min())) return value != value ? 0 : std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(value);
}

}  // namespace

double qgvDistance2(const Qgv_Point &a, const Qgv_Point &b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Appends to the vertices already there, so a shape reused for another box needs Clear first. With
// (x1, y1) as the top-left corner, edges 0 to 3 are the top, right, bottom and left, and their
// midpoints are sites 1, 3, 5 and 7.
int Qgv_Shape::SetRect(double x1, double y1, double x2, double y2) {
  if (kind != Oval && kind != Rectangle) return 6;
  AddPoint(x1, y1);
  AddPoint(x2, y1);
  AddPoint(x2, y2);
  AddPoint(x1, y2);
  return 0;
}

int Qgv_Shape::Centre(Qgv_Point *point) const {
  if (vertices.empty()) return 12;
  Qgv_Point sum;
  for (const Qgv_Point &v : vertices) sum.x += v.x, sum.y += v.y;
  *point = Qgv_Point{sum.x / double(vertices.size()), sum.y / double(vertices.size())};
  return 0;
}

int Qgv_Shape::Extent(double *width, double *height) const {
  if (vertices.empty()) return 12;
  double left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
  for (const Qgv_Point &v : vertices) {
    left = std::fmin(left, v.x), right = std::fmax(right, v.x);
    top = std::fmin(top, v.y), bottom = std::fmax(bottom, v.y);
  }
  *width = right - left;
  *height = bottom - top;
  return 0;
}

// The box is centred on the mean of the vertices, which for an uneven outline is not the middle of
// its extent. The triangle (0, 0), (6, 0), (0, 3) has its mean at (2, 1) and an extent of 6 by 3,
// so the bounds are -1 to 5 across and -0.5 to 2.5 down.
int Qgv_Shape::Bounds(double *left, double *top, double *right, double *bottom) const {
  Qgv_Point centre;
  double width, height;
  if (Centre(&centre) || Extent(&width, &height)) return 12;
  *left = centre.x - width / 2, *right = centre.x + width / 2;
  *top = centre.y - height / 2, *bottom = centre.y + height / 2;
  return 0;
}

int Qgv_Shape::Vertex(int i, Qgv_Point *point) const {
  if (i < 0 || i >= int(vertices.size())) return 15;
  *point = vertices[size_t(i)];
  return 0;
}

// The last edge closes the outline back to vertex 0. An outline of two vertices has two edges with
// the same midpoint.
int Qgv_Shape::EdgeMidpoint(int i, Qgv_Point *point) const {
  Qgv_Point a, b;
  if (Vertex(i, &a) || vertices.empty() || Vertex((i + 1) % int(vertices.size()), &b)) return 15;
  *point = Qgv_Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
  return 0;
}

// Infinity for an outline without vertices; in OrientEnds neither sum is then the smaller, and the
// ends stay as given.
double Qgv_Shape::NearestDistance(const Qgv_Point &point) const {
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < int(vertices.size()); ++i) {
    Qgv_Point midpoint;
    EdgeMidpoint(i, &midpoint);
    nearest = std::fmin(nearest, std::fmin(qgvDistance2(point, vertices[size_t(i)]), qgvDistance2(point, midpoint)));
  }
  return nearest;
}

double Qgv_Shape::NearestVertexX(double x) const {
  double nearest = 0, best = std::numeric_limits<double>::infinity();
  for (const Qgv_Point &v : vertices)
    if (std::fabs(v.x - x) < best) best = std::fabs(v.x - x), nearest = v.x;
  return nearest;
}

// The vertices are tried before the midpoints, so a vertex wins a tie with a midpoint. For the box
// (0, 0) to (40, 20) and the point (40, 8), the midpoint (40, 10) is nearest; it comes at i = 5,
// edge 1, and gives site 3.
int Qgv_Shape::NearestSite(const Qgv_Point &point) const {
  int site = 0;
  double best = std::numeric_limits<double>::infinity();
  const int n = int(vertices.size());
  for (int i = 0; i < 2 * n; ++i) {
    Qgv_Point candidate;
    if (i < n)
      Vertex(i, &candidate);
    else
      EdgeMidpoint(i - n, &candidate);
    const double distance = qgvDistance2(point, candidate);
    if (distance < best) best = distance, site = i < n ? 2 * i : 2 * (i - n) + 1;
  }
  return site;
}

// Mode 0 compares only left and right, mode 1 only top and bottom, any other mode all four. On a
// tie the lower number wins, so a top-left corner counts as left.
int Qgv_Shape::NearestSide(const Qgv_Point &point, int mode) const {
  double left = 0, top = 0, right = 0, bottom = 0;
  Bounds(&left, &top, &right, &bottom);
  const double distance[] = {std::fabs(point.x - left), std::fabs(point.y - top), std::fabs(point.x - right),
                             std::fabs(point.y - bottom)};
  const int vertical[] = {0, 2}, horizontal[] = {1, 3}, all[] = {0, 1, 2, 3};
  const int *sides = mode == 0 ? vertical : mode == 1 ? horizontal : all;
  const int count = mode == 0 || mode == 1 ? 2 : 4;
  int side = sides[0];
  for (int i = 1; i < count; ++i)
    if (distance[sides[i]] < distance[side]) side = sides[i];
  return side;
}

// In the box (0, 0) to (40, 20) the point (40, 10) gives 1 and 0.5, and (0, 0) gives 0 and 1. The
// fractions can leave the range 0 to 1 when the bounds are off the vertices, as with an uneven
// polygon.
int Qgv_Shape::RelativePosition(const Qgv_Point &point, double *rx, double *ry) const {
  double left, top, right, bottom;
  if (const int failed = Bounds(&left, &top, &right, &bottom)) return failed;
  const double width = right - left, height = bottom - top;
  *rx = width < kLeast ? 0 : (point.x - left) / width;
  *ry = height < kLeast ? 0 : (bottom - point.y) / height;
  return 0;
}

int Qgv_PageShape::FindTail(int site, VisioHandle *tail) const {
  const auto found = tails.find(site);
  if (found == tails.end()) return 16;
  *tail = found->second;
  return 0;
}

int Qgv_PageShape::FindConnection(int site, VisioHandle *point) const {
  const auto found = connectors.find(site);
  if (found == connectors.end()) return 17;
  *point = found->second;
  return 0;
}

// The count is a free key as long as the shape gets all its connections this way. Site numbers
// share the same map, and AddConnection keeps what a key already holds.
int Qgv_PageShape::AddPointConnection(VisioHandle point) {
  const int key = ConnectionCount();
  AddConnection(key, point);
  return key;
}

int Qgv_PageShape::FindPoint(const Qgv_Point &point, VisioHandle *ref) const {
  const auto found = points.find(PointKey(point));
  if (found == points.end()) return 16;
  *ref = found->second;
  return 0;
}

std::vector<std::pair<Qgv_Point, VisioHandle>> Qgv_PageShape::Points() const {
  std::vector<std::pair<Qgv_Point, VisioHandle>> out;
  for (const auto &[key, ref] : points) out.emplace_back(PointOfKey(key), ref);
  return out;
}

// Fractions are dropped first: (3.7, 5.2) gives 3 * 65536 + 5 = 196613, which PointOfKey turns
// back into (3, 5).
int32_t Qgv_PageShape::PointKey(const Qgv_Point &point) {
  const uint32_t x = uint16_t(truncated(point.x)), y = uint32_t(int32_t(int16_t(truncated(point.y))));
  return int32_t(x << 16 | y);
}

Qgv_Point Qgv_PageShape::PointOfKey(int32_t key) { return Qgv_Point{double(key >> 16), double(key & 0xffff)}; }

// The index holds positions in entries. They stay valid because entries are appended or changed in
// place and removed only all together by Clear.
void Qgv_ShapeMap::Set(const void *key, Qgv_PageShape *shape) {
  const auto found = index.find(key);
  if (found != index.end()) {
    entries[found->second].second = shape;
    return;
  }
  index.emplace(key, entries.size());
  entries.emplace_back(key, shape);
}

// A key stored with a null shape is found: the result is 0 and the pointer null, so callers must
// test both.
int Qgv_ShapeMap::Find(const void *key, Qgv_PageShape **shape) const {
  const auto found = index.find(key);
  *shape = found == index.end() ? nullptr : entries[found->second].second;
  return *shape || found != index.end() ? 0 : 9;
}

// The map is emptied before the first delete, so it never refers to a deleted page shape.
void Qgv_ShapeMap::Clear() {
  std::vector<Entry> held;
  held.swap(entries);
  index.clear();
  std::unordered_set<Qgv_PageShape *> deleted;  // one page shape under two keys goes once
  for (const Entry &entry : held)
    if (deleted.insert(entry.second).second) delete entry.second;
}
