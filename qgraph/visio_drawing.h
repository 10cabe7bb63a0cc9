// The drawing of the drawing-file layer: one page of shapes in memory, each
// with the cells that the Visio export writes (its cell table below), its
// geometry and connection-point rows, its text, its group and the glue of a
// line's ends. Cells keep their formulas; values are worked out when the
// drawing is written (visio_vdx), so the order of writes does not matter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qgraph/visio_formula.h"

// Failure numbers of the layer (the automation error's number).
constexpr int VSD_ERR_OBJECT = 1;    // a handle of no object, or one of another document
constexpr int VSD_ERR_ARGUMENT = 2;  // an address, row, point list or selection that cannot be
constexpr int VSD_ERR_FORMULA = 3;   // a formula the cell does not take
constexpr int VSD_ERR_FILE = 4;      // the file could not be written (the message is the system's)

// The cells the layer knows: section, row, column -> meaning.
enum class VsdCell : unsigned char {
  PinX, PinY, Width, Height,                  // 1, 1, 0 to 3
  LineColor, LinePattern, BeginArrow, EndArrow,  // 1, 2, 1 / 2 / 5 / 6
  FillForegnd, FillPattern,                   // 1, 3, 0 and 2
  BeginX, EndX,                               // 1, 4, 0 and 2 (lines)
  PageWidth, PageHeight,                      // 1, 10, 0 and 1 (a page's sheet)
  VerticalAlign,                              // 1, 11, 4
  CharFont, CharColor, CharStyle, CharSize,   // 3, 0, 0 / 1 / 2 / 7
  HorzAlign,                                  // 4, 0, 6
  ConnectionX, ConnectionY,                   // 7, n, 0 and 1
  GeometryX, GeometryY,                       // 10, n, 0 and 1 (n from 1)
  Count
};
constexpr int VSD_SECTION_CONNECTIONS = 7;
constexpr int VSD_SECTION_GEOMETRY = 10;
constexpr int VSD_TAG_LINE_TO = 139;    // a geometry line row (0 means the same)
constexpr int VSD_TAG_CONNECTION = 153;  // a connection point (0 means the same)

struct VsdCellInfo {
  int section, row, column;  // row -1: any row of the section
  VsdValueType type;
  const char *element;         // the drawing format's name
  const char *defaultFormula;  // what an unset cell reads back
};
const VsdCellInfo &vsdCellInfo(VsdCell cell);

// The document's faces: "Arial" (ID 0), "Times New Roman", "Courier New", "Microsoft Sans Serif".
int vsdFaceCount();
const char *vsdFaceName(int id);

struct VsdFormulaCell {
  std::string text;  // empty: never set
  VsdFormula value;
};
enum class VsdRowKind : unsigned char { MoveTo, LineTo, Ellipse, Connection };
struct VsdRow {
  VsdRowKind kind;
  VsdFormulaCell x, y;
};
enum class VsdShapeType : unsigned char { Sheet, Shape, Line, Group };
struct VsdGlue {
  int shape = 0;  // 0: the end is free
  int row = 0;    // the target's connection row
};

struct VsdShape {
  int id = 0;
  VsdShapeType type = VsdShapeType::Shape;
  int parent = 0;            // the group holding it, 0 on the page
  std::vector<int> members;  // a group's shapes, in page order
  VsdFormulaCell cells[int(VsdCell::Count) - 4];  // the single-row cells, up to HorzAlign
  std::vector<VsdRow> geometry;     // rows 1 ...
  std::vector<VsdRow> connections;  // rows 0 ...
  std::string text;
  bool hasText = false;
  bool connector = false;
  double beginX = 0, beginY = 0, endX = 0, endY = 0;  // a line's ends, page inches
  double thickness = 0;  // a line's height: twice the farthest bend of a polyline from its chord
  VsdGlue glue[2];       // a line's begin and end
};

// A cell of a shape: the cell and, in the row sections, its row.
struct VsdCellRef {
  int shape = 0;
  VsdCell cell = VsdCell::PinX;
  int row = 0;
};

// The formula of a glued end: the target's connection point.
std::string vsdGlueFormula(const VsdGlue &glue);

class VsdDrawing {
 public:
  VsdDrawing();

  // Each returns the new shape's id, the page's last shape (0 and why for bad points).
  int AddRectangle(double x1, double y1, double x2, double y2);
  int AddOval(double x1, double y1, double x2, double y2);
  int AddLine(double x1, double y1, double x2, double y2);
  int AddPolyline(const double *xy, int doubles, bool oneD, std::string *why);

  bool Alive(int id) const;  // a shape (or the sheet, 0) not deleted
  const VsdShape *Shape(int id) const;
  int TopCount() const { return int(top.size()); }
  int TopItem(int n) const { return n >= 1 && n <= TopCount() ? top[size_t(n - 1)] : -1; }  // from 1
  const std::vector<int> &Top() const { return top; }
  const std::map<int, VsdShape> &Shapes() const { return shapes; }

  // 0, or a failure number and why; the operations that fail change nothing.
  int CellFind(int id, int section, int row, int column, VsdCellRef *ref, std::string *why) const;
  bool CellExists(int id, int section, int row, int column) const;
  int SetFormula(const VsdCellRef &ref, const char *formula, std::string *why);
  std::string FormulaOf(const VsdCellRef &ref) const;
  int AddRow(int id, int section, int row, int tag, std::string *why);
  int DeleteRow(int id, int section, int row, std::string *why);
  void SetText(int id, const char *text);
  void Delete(int id);
  int Parent(int id) const { return shapes.at(id).parent; }
  int TopOf(int id) const;  // the page's shape holding it (itself on the page)
  int MarkConnector(int id, std::string *why);
  int Glue(const VsdCellRef &end, int target, int row, std::string *why);                 // to a connection point
  int GluePos(const VsdCellRef &end, int target, double x, double y, std::string *why);  // at fractions
  int Group(const std::vector<int> &ids, std::string *why);  // top-level shapes; the new group's id

 private:
  std::map<int, VsdShape> shapes;  // by id; 0 is the page's sheet
  std::vector<int> top;            // the page's shapes in order
  int nextId = 1;

  VsdShape &NewShape(VsdShapeType type);
  void Remove(int id, bool collapse);
  int GlueEnd(const VsdCellRef &end, int target, std::string *why) const;
  void ShiftGlue(int target, int row, int by);
};
