// The Visio view writer's model of its page: the outline of every shape it
// drew (the geometry that connector drawing asks: nearest corner or edge
// midpoint, the side facing a point, a point's place in the box), the objects
// that make up one node on the page (its shape, inner outline, slash, tails
// and connection points) and the maps from layout records to them.
// Coordinates are layout units, y growing downwards. Failures are codes:
// 6 a box for an outline that is no oval or rectangle, 9 no map entry,
// 12 an outline without vertices, 15 a vertex out of range, 16 no tail or
// point there, 17 no connection point there.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qgraph/visio_automation.h"

struct Qgv_Point {
  double x = 0, y = 0;
};
double qgvDistance2(const Qgv_Point &a, const Qgv_Point &b);  // squared

class Qgv_Color {
 public:
  Qgv_Color(int red = 0, int green = 0, int blue = 0) : red(red), green(green), blue(blue) {}
  int Red() const { return red; }
  int Green() const { return green; }
  int Blue() const { return blue; }
  void SetRed(int value) { red = value; }
  void SetGreen(int value) { green = value; }
  void SetBlue(int value) { blue = value; }

 private:
  int red, green, blue;
};

// The outline of one drawn shape. Connection sites: vertex i is site 2i, the
// midpoint of edge i (vertex i to vertex (i + 1) mod n) site 2i + 1.
class Qgv_Shape {
 public:
  enum Kind { Oval = 0, Rectangle = 1, Polygon = 2 };
  explicit Qgv_Shape(int kind = Rectangle) : kind(kind) {}

  int GetKind() const { return kind; }
  void SetKind(int value) { kind = value; }
  int SetRect(double x1, double y1, double x2, double y2);  // ovals and rectangles: the four corners; else 6
  void AddPoint(double x, double y) { vertices.push_back(Qgv_Point{x, y}); }
  void AddPoint(const Qgv_Point &point) { vertices.push_back(point); }
  void Clear() { vertices.clear(); }
  const std::vector<Qgv_Point> &Vertices() const { return vertices; }

  int Centre(Qgv_Point *point) const;                  // the vertices' mean; 12 without any
  int Extent(double *width, double *height) const;     // of their bounding box; 12 without any
  int Bounds(double *left, double *top, double *right, double *bottom) const;  // centre -/+ half the extent
  int Vertex(int i, Qgv_Point *point) const;           // 15 out of range
  int EdgeMidpoint(int i, Qgv_Point *point) const;     // 15 out of range
  double NearestDistance(const Qgv_Point &point) const;  // squared, over vertices and midpoints
  double NearestVertexX(double x) const;                 // the first nearest on ties
  int NearestSite(const Qgv_Point &point) const;         // the earlier site on ties; 0 without any
  int NearestSide(const Qgv_Point &point, int mode) const;  // 0 left, 1 top, 2 right, 3 bottom
  // (x - left) / width and (bottom - y) / height: from the bottom-left corner; 0 across an
  // extent below 0.0001.
  int RelativePosition(const Qgv_Point &point, double *rx, double *ry) const;

 private:
  int kind;
  std::vector<Qgv_Point> vertices;
};

// One object on the page: the drawing program's shape of a node or link, with
// the objects made on it. References are the automation interface's handles.
class Qgv_PageShape {
 public:
  explicit Qgv_PageShape(VisioHandle shape = VisioHandle(), const Qgv_Shape &geometry = Qgv_Shape())
      : shape(shape), geometry(geometry) {}
  virtual ~Qgv_PageShape() = default;

  VisioHandle Shape() const { return shape; }
  void SetShape(VisioHandle value) { shape = value; }
  int HasInner() const { return inner; }
  VisioHandle Inner() const { return innerShape; }
  void SetInner(VisioHandle value) { inner = 1, innerShape = value; }
  int HasSlash() const { return slash; }
  VisioHandle Slash() const { return slashShape; }
  void SetSlash(VisioHandle value) { slash = 1, slashShape = value; }
  int HasTails() const { return tailsFlag; }
  void SetHasTails(int value) { tailsFlag = value; }
  Qgv_Shape &Geometry() { return geometry; }
  const Qgv_Shape &Geometry() const { return geometry; }

  void AddTail(int site, VisioHandle tail) { tails[site] = tail; }  // replaces one there
  int FindTail(int site, VisioHandle *tail) const;                  // 16 when none
  void AddConnection(int site, VisioHandle point) { connectors.emplace(site, point); }  // only where none is
  int FindConnection(int site, VisioHandle *point) const;  // 17 when none
  int ConnectionCount() const { return int(connectors.size()); }
  int AddPointConnection(VisioHandle point);  // at an arbitrary point: keyed by the count held before; the key

  void AddPoint(const Qgv_Point &point, VisioHandle ref = VisioHandle()) { points[PointKey(point)] = ref; }
  int FindPoint(const Qgv_Point &point, VisioHandle *ref) const;  // 16 when none
  std::vector<std::pair<Qgv_Point, VisioHandle>> Points() const;  // in key order, decoded

  // x truncated to 16 bits in the upper half, y as a signed 16-bit value or'ed into the lower.
  static int32_t PointKey(const Qgv_Point &point);
  static Qgv_Point PointOfKey(int32_t key);  // x the key >> 16, y its low 16 bits

 private:
  VisioHandle shape;
  int inner = 0;
  VisioHandle innerShape;
  int slash = 0;
  VisioHandle slashShape;
  int tailsFlag = 0;
  std::map<int, VisioHandle> tails, connectors;
  Qgv_Shape geometry;
  std::map<int32_t, VisioHandle> points;
};

// Layout records (compared by identity) to the page shapes drawn for them, which
// the map owns. Iteration follows the order in which keys were first set, so
// that two runs group their shapes alike.
class Qgv_ShapeMap {
 public:
  using Entry = std::pair<const void *, Qgv_PageShape *>;

  Qgv_ShapeMap() = default;
  Qgv_ShapeMap(const Qgv_ShapeMap &) = delete;
  Qgv_ShapeMap &operator=(const Qgv_ShapeMap &) = delete;
  virtual ~Qgv_ShapeMap() { Clear(); }

  void Set(const void *key, Qgv_PageShape *shape);  // replaces an entry; the page shape it held is not deleted
  int Find(const void *key, Qgv_PageShape **shape) const;  // 9 and null when absent
  int Count() const { return int(entries.size()); }
  std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries.end(); }
  virtual void Clear();  // deletes every page shape held and empties the map

 private:
  std::vector<Entry> entries;
  std::unordered_map<const void *, size_t> index;
};
