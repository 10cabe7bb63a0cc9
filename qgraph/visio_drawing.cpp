// The drawing of the drawing-file layer. Shapes are kept by id in creation
// order; the page lists its top-level shapes, a group its members. A line
// (a one-dimensional shape) keeps its two ends in page inches and its
// geometry as fractions of its own frame, so that it stretches when a glued
// end follows its target, as in the drawing program. Cell addresses outside
// the table, rows that are not there and formulas a cell does not take are
// refused before anything changes.
#include "qgraph/visio_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Holds a page of shapes whose cells keep both the text of a formula and its parsed form. A caller
// turns an address into a VsdCellRef with CellFind, then hands it to SetFormula or FormulaOf,
// which index rows by it unchecked, so a ref must not outlive a change to the rows. A shape other
// than the sheet sits in one list, top or its group's members, and parent tells which. Glue is
// stored on the line's end alone, so AddRow, DeleteRow and Remove have to mend it. Lookups through
// shapes.at throw for an unknown id; Alive tells beforehand.
const VsdCellInfo kCells[] = {
    {1, 1, 0, VsdValueType::Length, "PinX", "0"},
    {1, 1, 1, VsdValueType::Length, "PinY", "0"},
    {1, 1, 2, VsdValueType::Extent, "Width", "0"},
    {1, 1, 3, VsdValueType::Extent, "Height", "0"},
    {1, 2, 1, VsdValueType::Colour, "LineColor", "RGB(0, 0, 0)"},
    {1, 2, 2, VsdValueType::Integer, "LinePattern", "1"},
    {1, 2, 5, VsdValueType::Integer, "BeginArrow", "0"},
    {1, 2, 6, VsdValueType::Integer, "EndArrow", "0"},
    {1, 3, 0, VsdValueType::Colour, "FillForegnd", "RGB(255, 255, 255)"},
    {1, 3, 2, VsdValueType::Integer, "FillPattern", "1"},
    {1, 4, 0, VsdValueType::Extent, "BeginX", "0"},
    {1, 4, 2, VsdValueType::Extent, "EndX", "0"},
    {1, 10, 0, VsdValueType::Extent, "PageWidth", "8.5 in"},
    {1, 10, 1, VsdValueType::Extent, "PageHeight", "11 in"},
    {1, 11, 4, VsdValueType::Integer, "VerticalAlign", "1"},
    {3, 0, 0, VsdValueType::Integer, "Font", "0"},
    {3, 0, 1, VsdValueType::Colour, "Color", "RGB(0, 0, 0)"},
    {3, 0, 2, VsdValueType::Integer, "Style", "0"},
    {3, 0, 7, VsdValueType::Size, "Size", "12 pt"},
    {4, 0, 6, VsdValueType::Integer, "HorzAlign", "1"},
    {VSD_SECTION_CONNECTIONS, -1, 0, VsdValueType::Length, "X", "0"},
    {VSD_SECTION_CONNECTIONS, -1, 1, VsdValueType::Length, "Y", "0"},
    {VSD_SECTION_GEOMETRY, -1, 0, VsdValueType::Length, "X", "0"},
    {VSD_SECTION_GEOMETRY, -1, 1, VsdValueType::Length, "Y", "0"},
};
// This checks the count only. The order must match VsdCell too, because vsdCellInfo indexes the
// table by the enum value and CellFind turns a table index back into a VsdCell.
static_assert(std::size(kCells) == size_t(VsdCell::Count));

// The position is the number that a CharFont cell holds, so reordering the faces would change the
// font of formulas already written.
const char *const kFaces[] = {"Arial", "Times New Roman", "Courier New", "Microsoft Sans Serif"};

// Relies on the four row cells standing last in VsdCell. They have no slot in VsdShape::cells,
// which is four shorter than the enum, so this test must come before indexing that array.
bool isRowCell(VsdCell cell) { return cell >= VsdCell::ConnectionX; }
bool isGeometry(VsdCell cell) { return cell == VsdCell::GeometryX || cell == VsdCell::GeometryY; }
// Relies on PinX, PinY, Width and Height being the first four values of VsdCell.
bool isXForm(VsdCell cell) { return cell <= VsdCell::Height; }
bool isEnd(VsdCell cell) { return cell == VsdCell::BeginX || cell == VsdCell::EndX; }
bool isPage(VsdCell cell) { return cell == VsdCell::PageWidth || cell == VsdCell::PageHeight; }

// A cell whose formula the layer wrote itself, known to parse.
VsdFormulaCell formulaCell(const std::string &text, VsdValueType type = VsdValueType::Length) {
  VsdFormulaCell cell;
  cell.text = text;
  // The result is not checked: a text that does not parse would be kept beside a default value of
  // 0, so callers must pass only forms that the type takes.
  vsdFormulaParse(text.c_str(), type, &cell.value, nullptr);
  return cell;
}

VsdRow makeRow(VsdRowKind kind, const std::string &x, const std::string &y) {
  return VsdRow{kind, formulaCell(x), formulaCell(y)};
}

// A fraction of an extent as a formula, or the offset itself when the extent is empty. The
// fraction is rounded to 12 places, so that an end reads "Width*1", not "Width*0.9999999999999999".
std::string fraction(const char *extent, double offset, double size) {
  // An empty extent cannot be divided by, and a factor of it would lose the offset. For example,
  // offset 1 in size 4 gives "Width*0.25", while offset 2 in size 0 gives "2".
  if (size <= 0) return vsdNumberText(offset);
  return std::string(extent) + "*" + vsdNumberText(std::round(offset / size * 1e12) / 1e12);
}

void setNumber(VsdShape &shape, VsdCell cell, double value) {
  shape.cells[int(cell)] = formulaCell(vsdNumberText(value), vsdCellInfo(cell).type);
}

// The corners may come in any order, since the pin is their midpoint and the extents are absolute.
// Corners (4, 1) and (1, 3) give PinX 2.5, PinY 2, Width 3 and Height 2.
void setBox(VsdShape &shape, double x1, double y1, double x2, double y2) {
  setNumber(shape, VsdCell::PinX, (x1 + x2) / 2);
  setNumber(shape, VsdCell::PinY, (y1 + y2) / 2);
  setNumber(shape, VsdCell::Width, std::fabs(x2 - x1));
  setNumber(shape, VsdCell::Height, std::fabs(y2 - y1));
}

std::string shapeName(int id) { return id ? "shape " + std::to_string(id) : "the page's sheet"; }

}  // namespace

const VsdCellInfo &vsdCellInfo(VsdCell cell) { return kCells[int(cell)]; }

int vsdFaceCount() { return int(std::size(kFaces)); }
// Null for an ID outside the table; SetFormula uses that to refuse a CharFont number.
const char *vsdFaceName(int id) { return id >= 0 && id < vsdFaceCount() ? kFaces[id] : nullptr; }

VsdDrawing::VsdDrawing() {
  // The sheet takes id 0 and is not in top. Ids from NewShape start at 1, so 0 can also mean "no
  // group", "free end" and "nothing added".
  VsdShape &sheet = shapes[0];
  sheet.type = VsdShapeType::Sheet;
}

// Ids only count up, so a deleted shape's id does not come back to mean another shape. The
// returned reference stays valid while other shapes are added, because a std::map does not move
// its elements.
VsdShape &VsdDrawing::NewShape(VsdShapeType type) {
  const int id = nextId++;
  VsdShape &shape = shapes[id];
  shape.id = id;
  shape.type = type;
  top.push_back(id);
  return shape;
}

int VsdDrawing::AddRectangle(double x1, double y1, double x2, double y2) {
  VsdShape &shape = NewShape(VsdShapeType::Shape);
  setBox(shape, x1, y1, x2, y2);
  // The last row points back to the first row's cells instead of repeating its corner, so the
  // outline stays closed when the first row is rewritten.
  shape.geometry = {makeRow(VsdRowKind::MoveTo, "Width*0", "Height*0"), makeRow(VsdRowKind::LineTo, "Width*1", "Height*0"),
                    makeRow(VsdRowKind::LineTo, "Width*1", "Height*1"), makeRow(VsdRowKind::LineTo, "Width*0", "Height*1"),
                    makeRow(VsdRowKind::LineTo, "Geometry1.X1", "Geometry1.Y1")};
  return shape.id;
}

int VsdDrawing::AddOval(double x1, double y1, double x2, double y2) {
  VsdShape &shape = NewShape(VsdShapeType::Shape);
  setBox(shape, x1, y1, x2, y2);
  // The single Ellipse row is also the mark by which AddRow refuses further geometry rows.
  shape.geometry = {makeRow(VsdRowKind::Ellipse, "Width*0.5", "Height*0.5")};
  return shape.id;
}

int VsdDrawing::AddLine(double x1, double y1, double x2, double y2) {
  const double xy[] = {x1, y1, x2, y2};
  return AddPolyline(xy, 4, true, nullptr);
}

int VsdDrawing::AddPolyline(const double *xy, int doubles, bool oneD, std::string *why) {
  if (xy == nullptr || doubles < 4 || doubles % 2 != 0) {
    if (why) *why = "a polyline takes two points or more, as X1, Y1, X2, Y2 ...";
    return 0;
  }
  // All coordinates are checked before NewShape runs, so a refused list leaves no shape behind and
  // uses up no id.
  for (int i = 0; i < doubles; ++i)
    if (!std::isfinite(xy[i])) {
      if (why) *why = "a polyline's coordinates must be finite";
      return 0;
    }
  const int points = doubles / 2;
  VsdShape &shape = NewShape(oneD ? VsdShapeType::Line : VsdShapeType::Shape);
  // A two-dimensional polyline is framed by its bounding box. Points (1, 1), (3, 1), (3, 5) give a
  // box 2 wide and 4 high, and the second point becomes "Width*1", "Height*0".
  if (!oneD) {
    double left = xy[0], right = xy[0], bottom = xy[1], topY = xy[1];
    for (int i = 1; i < points; ++i) {
      left = std::min(left, xy[2 * i]), right = std::max(right, xy[2 * i]);
      bottom = std::min(bottom, xy[2 * i + 1]), topY = std::max(topY, xy[2 * i + 1]);
    }
    setBox(shape, left, bottom, right, topY);
    for (int i = 0; i < points; ++i)
      shape.geometry.push_back(makeRow(i ? VsdRowKind::LineTo : VsdRowKind::MoveTo,
                                   fraction("Width", xy[2 * i] - left, right - left),
                                   fraction("Height", xy[2 * i + 1] - bottom, topY - bottom)));
    return shape.id;
  }
  // A line's frame runs along its chord from begin to end; the bends lie across it.
  shape.beginX = xy[0], shape.beginY = xy[1];
  shape.endX = xy[doubles - 2], shape.endY = xy[doubles - 1];
  const double dx = shape.endX - shape.beginX, dy = shape.endY - shape.beginY, length = std::hypot(dx, dy);
  // When begin and end coincide there is no chord direction, so the frame falls back to the page's
  // x axis; fraction then writes the plain offsets along it.
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  std::vector<double> along, across;
  double farthest = 0;
  for (int i = 0; i < points; ++i) {
    // The dot product with the unit chord is the distance along it, the cross product the signed
    // distance to its left. For (0, 0), (2, 1), (4, 0) the middle point lies 2 along and 1 across.
    const double px = xy[2 * i] - shape.beginX, py = xy[2 * i + 1] - shape.beginY;
    along.push_back(px * ux + py * uy);
    across.push_back(py * ux - px * uy);
    farthest = std::max(farthest, std::fabs(across.back()));
  }
  // Twice the farthest bend puts the chord at half height whichever side the bends are on. In that
  // example the thickness is 2, the ends read "Height*0.5" and the bend "Height*1".
  shape.thickness = 2 * farthest;
  for (int i = 0; i < points; ++i)
    shape.geometry.push_back(makeRow(i ? VsdRowKind::LineTo : VsdRowKind::MoveTo, fraction("Width", along[i], length),
                                 shape.thickness > 0 ? fraction("Height", across[i] + farthest, shape.thickness)
                                                     : "Height*0.5"));
  // Only the X of an end has a cell of its own; the Y stays in beginY and endY.
  shape.cells[int(VsdCell::BeginX)] = formulaCell(vsdNumberText(shape.beginX), VsdValueType::Extent);
  shape.cells[int(VsdCell::EndX)] = formulaCell(vsdNumberText(shape.endX), VsdValueType::Extent);
  return shape.id;
}

bool VsdDrawing::Alive(int id) const { return shapes.count(id) != 0; }

const VsdShape *VsdDrawing::Shape(int id) const {
  const auto found = shapes.find(id);
  return found == shapes.end() ? nullptr : &found->second;
}

// Scans kCells for the address, where a table row of -1 matches any row, then narrows by shape
// type and by the rows present. ref is written only on success.
int VsdDrawing::CellFind(int id, int section, int row, int column, VsdCellRef *ref, std::string *why) const {
  const VsdShape &shape = shapes.at(id);
  int index = 0;
  while (index < int(VsdCell::Count) &&
         !(kCells[index].section == section && kCells[index].column == column &&
           (kCells[index].row == -1 || kCells[index].row == row)))
    ++index;
  const VsdCell cell = VsdCell(index);
  bool fits = index < int(VsdCell::Count);
  // The test on index comes first, as an index equal to Count is no cell. Lines have ends instead
  // of a pin and extents; groups have neither these nor geometry, but do take connection rows.
  if (fits) switch (shape.type) {
      case VsdShapeType::Sheet: fits = isPage(cell); break;
      case VsdShapeType::Shape: fits = !isPage(cell) && !isEnd(cell); break;
      case VsdShapeType::Line: fits = !isPage(cell) && !isXForm(cell); break;
      case VsdShapeType::Group: fits = !isPage(cell) && !isXForm(cell) && !isEnd(cell) && !isGeometry(cell); break;
    }
  if (fits && isRowCell(cell)) {
    const bool geometry = isGeometry(cell);
    // Geometry rows count from 1 and connection rows from 0. A new rectangle has five geometry
    // rows, so 1 to 5 fit and 0 does not.
    const int first = geometry ? 1 : 0, count = int(geometry ? shape.geometry.size() : shape.connections.size());
    fits = row >= first && row < first + count;
  }
  if (!fits) {
    if (why)
      *why = shapeName(id) + " has no cell (" + std::to_string(section) + ", " + std::to_string(row) + ", " +
             std::to_string(column) + ")";
    return VSD_ERR_ARGUMENT;
  }
  *ref = VsdCellRef{id, cell, row};
  return 0;
}

bool VsdDrawing::CellExists(int id, int section, int row, int column) const {
  VsdCellRef ref;
  return CellFind(id, section, row, column, &ref, nullptr) == 0;
}

int VsdDrawing::SetFormula(const VsdCellRef &ref, const char *formula, std::string *why) {
  VsdShape &shape = shapes.at(ref.shape);
  const VsdCellInfo &info = vsdCellInfo(ref.cell);
  VsdFormula value;
  // Parsing goes into a local value, so a refusal leaves the cell alone. A null formula reads as
  // empty text and is refused here, so formula is not null below this line.
  if (vsdFormulaParse(formula, info.type, &value, why) != 0) return VSD_ERR_FORMULA;
  const bool moveRow = value.form == VsdFormula::MoveRowX || value.form == VsdFormula::MoveRowY;
  // The parser takes the Geometry1 forms for any Length cell, so PinX or a connection point has to
  // be ruled out here. The cast to int is in range because an Integer formula is whole and below
  // 1e9 in size.
  if ((moveRow && !isGeometry(ref.cell)) || (ref.cell == VsdCell::CharFont && !vsdFaceName(int(value.number)))) {
    if (why) *why = std::string("the formula \"") + formula + "\" does not suit the cell " + info.element;
    return VSD_ERR_FORMULA;
  }
  VsdFormulaCell *target = &shape.cells[0];
  if (isRowCell(ref.cell)) {
    VsdRow &r = isGeometry(ref.cell) ? shape.geometry[size_t(ref.row - 1)] : shape.connections[size_t(ref.row)];
    target = ref.cell == VsdCell::ConnectionX || ref.cell == VsdCell::GeometryX ? &r.x : &r.y;
  } else {
    target = &shape.cells[int(ref.cell)];
  }
  target->text = formula;
  target->value = value;
  // An end is valued at once, with zero extents, since an Extent formula cannot refer to them. "36
  // pt" in BeginX sets beginX to 0.5.
  if (isEnd(ref.cell)) {  // a written end is no longer glued
    const int end = ref.cell == VsdCell::BeginX ? 0 : 1;
    (end ? shape.endX : shape.beginX) = vsdFormulaValue(value, info.type, 0, 0, 0, 0);
    shape.glue[end] = VsdGlue();
  }
  return 0;
}

std::string VsdDrawing::FormulaOf(const VsdCellRef &ref) const {
  const VsdShape &shape = shapes.at(ref.shape);
  const VsdFormulaCell *cell = nullptr;
  if (isRowCell(ref.cell)) {
    const VsdRow &r = isGeometry(ref.cell) ? shape.geometry[size_t(ref.row - 1)] : shape.connections[size_t(ref.row)];
    cell = ref.cell == VsdCell::ConnectionX || ref.cell == VsdCell::GeometryX ? &r.x : &r.y;
  } else {
    // Glue hides the end's own text without erasing it, so once the glue is undone the cell reads
    // back what was last written there.
    if (isEnd(ref.cell)) {
      const VsdGlue &glue = shape.glue[ref.cell == VsdCell::BeginX ? 0 : 1];
      if (glue.shape) return vsdGlueFormula(glue);
    }
    cell = &shape.cells[int(ref.cell)];
  }
  return cell->text.empty() ? vsdCellInfo(ref.cell).defaultFormula : cell->text;
}

int VsdDrawing::AddRow(int id, int section, int row, int tag, std::string *why) {
  VsdShape &shape = shapes.at(id);
  const bool geometry = section == VSD_SECTION_GEOMETRY, connections = section == VSD_SECTION_CONNECTIONS;
  // A line takes geometry rows even when it has none left; a two-dimensional shape needs at least
  // one row, and the first must not be an ellipse.
  const bool lineRows = shape.type == VsdShapeType::Line ||
                        (shape.type == VsdShapeType::Shape && !shape.geometry.empty() &&
                         shape.geometry[0].kind != VsdRowKind::Ellipse);
  std::string refusal;
  if (!(geometry && lineRows) && !(connections && shape.type != VsdShapeType::Sheet))
    refusal = shapeName(id) + " takes no rows in section " + std::to_string(section);
  else if (tag != 0 && tag != (geometry ? VSD_TAG_LINE_TO : VSD_TAG_CONNECTION))
    refusal = "row tag " + std::to_string(tag) + " does not suit section " + std::to_string(section);
  else if (row < (geometry ? 1 : 0))
    refusal = "there is no row " + std::to_string(row) + " in section " + std::to_string(section);
  if (!refusal.empty()) {
    if (why) *why = refusal;
    return VSD_ERR_ARGUMENT;
  }
  std::vector<VsdRow> &rows = geometry ? shape.geometry : shape.connections;
  // A row past the end is appended. With five geometry rows, row 99 becomes index 98 and is cut to
  // 5, while row 2 becomes index 1 and pushes the later rows down.
  const size_t at = std::min(size_t(row - (geometry ? 1 : 0)), rows.size());
  rows.insert(rows.begin() + long(at), geometry ? makeRow(VsdRowKind::LineTo, "0", "0")
                                                : makeRow(VsdRowKind::Connection, "0", "0"));
  // Glue to the rows that were pushed down must move with them, or it would name the new point
  // instead. A new row 1 turns glue to row 1 into glue to row 2.
  if (connections) ShiftGlue(id, int(at), 1);
  return 0;
}

int VsdDrawing::DeleteRow(int id, int section, int row, std::string *why) {
  VsdShape &shape = shapes.at(id);
  const bool geometry = section == VSD_SECTION_GEOMETRY;
  std::vector<VsdRow> *rows = geometry ? &shape.geometry : section == VSD_SECTION_CONNECTIONS ? &shape.connections
                                                                                             : nullptr;
  const int index = row - (geometry ? 1 : 0);
  // The null test stands before the size test, as rows is null for any section other than these
  // two.
  if (rows == nullptr || shape.type == VsdShapeType::Sheet || index < 0 || index >= int(rows->size())) {
    if (why) *why = shapeName(id) + " has no row " + std::to_string(row) + " in section " + std::to_string(section);
    return VSD_ERR_ARGUMENT;
  }
  rows->erase(rows->begin() + index);
  if (!geometry) ShiftGlue(id, index, -1);
  return 0;
}

// Glue to connection rows of target at or past row follows them as rows come and go; glue to a
// deleted row is undone.
void VsdDrawing::ShiftGlue(int target, int row, int by) {
  // A target does not know which ends are glued to it, so every shape is searched. Deleting row 1
  // frees an end on row 1, turns row 2 into 1 and leaves row 0.
  for (auto &[id, shape] : shapes)
    for (VsdGlue &glue : shape.glue) {
      if (glue.shape != target || glue.row < row) continue;
      if (by < 0 && glue.row == row)
        glue = VsdGlue();
      else
        glue.row += by;
    }
}

void VsdDrawing::SetText(int id, const char *text) {
  VsdShape &shape = shapes.at(id);
  shape.text = text ? text : "";
  // Set even for empty or null text, which keeps a text set to nothing apart from one never set.
  shape.hasText = true;
}

void VsdDrawing::Delete(int id) { Remove(id, true); }

// A group's members go with it; the group of a member that was its last goes too (collapse).
void VsdDrawing::Remove(int id, bool collapse) {
  // The loop runs over a copy because each call erases the member from the group's own list.
  // Without collapse, the last member does not remove the group while this call is still working
  // on it.
  for (int member : std::vector<int>(shapes.at(id).members)) Remove(member, false);
  const int parent = shapes.at(id).parent;
  // The shape must leave its list before its entry is erased, or top or members would name an id
  // that shapes.at no longer finds.
  std::vector<int> &siblings = parent ? shapes.at(parent).members : top;
  siblings.erase(std::find(siblings.begin(), siblings.end(), id));
  shapes.erase(id);
  for (auto &[other, line] : shapes)
    for (VsdGlue &glue : line.glue)
      if (glue.shape == id) glue = VsdGlue();
  // The check runs again for each group above, so deleting the only shape of nested groups removes
  // them all.
  if (collapse && parent && shapes.at(parent).members.empty()) Remove(parent, true);  // a group of nothing goes too
}

int VsdDrawing::TopOf(int id) const {
  while (shapes.at(id).parent) id = shapes.at(id).parent;
  return id;
}

int VsdDrawing::MarkConnector(int id, std::string *why) {
  VsdShape &shape = shapes.at(id);
  if (shape.type != VsdShapeType::Line) {
    if (why) *why = shapeName(id) + " is not a line, so it cannot be a connector";
    return VSD_ERR_ARGUMENT;
  }
  shape.connector = true;
  return 0;
}

// The checks shared by Glue and GluePos, run before either changes anything.
int VsdDrawing::GlueEnd(const VsdCellRef &end, int target, std::string *why) const {
  std::string refusal;
  if (!isEnd(end.cell))
    refusal = "only the begin and end of a line can be glued";
  else if (target == 0 || !Alive(target))
    refusal = "the glue target is no shape";
  else {
    // The walk starts at the line itself and climbs through its groups to the page, so it catches
    // both the line and a group at any depth above it.
    for (int holder = end.shape; holder; holder = shapes.at(holder).parent)
      if (holder == target) refusal = shapeName(end.shape) + " cannot be glued to itself or a group holding it";
  }
  if (!refusal.empty() && why) *why = refusal;
  return refusal.empty() ? 0 : VSD_ERR_ARGUMENT;
}

int VsdDrawing::Glue(const VsdCellRef &end, int target, int row, std::string *why) {
  if (const int failed = GlueEnd(end, target, why)) return failed;
  if (row < 0 || row >= int(shapes.at(target).connections.size())) {
    if (why) *why = shapeName(target) + " has no connection point " + std::to_string(row);
    return VSD_ERR_ARGUMENT;
  }
  // This replaces any earlier glue of the end. The stored coordinates and the cell's text stay as
  // they were.
  shapes.at(end.shape).glue[end.cell == VsdCell::BeginX ? 0 : 1] = VsdGlue{target, row};
  return 0;
}

// The drawing program glues at a relative position through a connection point made there (or one
// already there).
int VsdDrawing::GluePos(const VsdCellRef &end, int target, double x, double y, std::string *why) {
  if (const int failed = GlueEnd(end, target, why)) return failed;
  // Infinity or NaN would make a text such as "Width*inf", which does not parse, and makeRow would
  // not report it.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    if (why) *why = "a glue position must be finite";
    return VSD_ERR_ARGUMENT;
  }
  std::vector<VsdRow> &rows = shapes.at(target).connections;
  // Compares the parsed form and number, not the text, so a row written as "Width*.5" matches 0.5.
  // Exact comparison works because vsdNumberText gives back the same double. A point given in
  // inches does not match, wherever it lies.
  const auto at = [](const VsdFormulaCell &cell, VsdFormula::Form form, double f) {
    return cell.value.form == form && cell.value.number == f;
  };
  size_t n = 0;
  while (n < rows.size() && !(at(rows[n].x, VsdFormula::WidthTimes, x) && at(rows[n].y, VsdFormula::HeightTimes, y)))
    ++n;
  // The new point goes last, so existing row numbers hold and no glue needs shifting.
  if (n == rows.size())
    rows.push_back(makeRow(VsdRowKind::Connection, "Width*" + vsdNumberText(x), "Height*" + vsdNumberText(y)));
  return Glue(end, target, int(n), why);
}

int VsdDrawing::Group(const std::vector<int> &ids, std::string *why) {
  if (ids.empty()) {
    if (why) *why = "nothing is selected to group";
    return 0;
  }
  VsdShape &group = NewShape(VsdShapeType::Group);
  // Walks a copy of top because the loop erases from it, and members come out in page order, not
  // in the order of ids. With 1, 2, 3, 4 on the page, grouping {3, 1} gives group 5 with members
  // 1, 3 and leaves 2, 4, 5. Repeated ids count once, and ids not on the page's top level are
  // passed over.
  for (int id : std::vector<int>(top))
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
      group.members.push_back(id);
      shapes.at(id).parent = group.id;
      top.erase(std::find(top.begin(), top.end(), id));
    }
  return group.id;
}

std::string vsdGlueFormula(const VsdGlue &glue) {
  // Rows are kept from 0 but named from 1: shape 7, row 0 gives
  // "PAR(PNT(Sheet.7!Connections.X1,Sheet.7!Connections.Y1))".
  const std::string sheet = "Sheet." + std::to_string(glue.shape) + "!Connections.", n = std::to_string(glue.row + 1);
  return "PAR(PNT(" + sheet + "X" + n + "," + sheet + "Y" + n + "))";
}
