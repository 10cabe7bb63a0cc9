// Writing the drawing-file layer's drawing. First every shape is placed on
// the page: a shape by its pin and extent, a line by its two ends (a glued
// end lies on its target's connection point), a group around its members.
// Lines glued to groups and groups holding glued lines depend on each other,
// so placing repeats a few times; a drawing without such a ring settles in
// the first round. Then the document is written: a group's members are
// placed relative to the group's lower left corner, as the format wants,
// every value in inches (character sizes too, marked as points).
#include "qgraph/visio_vdx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "qgraph/visio_drawing.h"
#include "qgraph/xml_text.h"

namespace {

// Turns a drawing into XML in two passes: Placement computes page frames for shapes, lines and
// groups in its constructor, and Writer, which holds that Placement, then walks the shapes from
// the top and emits them. Frames stay in page coordinates throughout; only Writer subtracts a
// group's corner while writing. Writer's methods append to one shared string, which is emptied
// into a file descriptor when there is one. Saving wraps the whole in a temporary file that is
// renamed once every step has succeeded.
struct Frame {
  double pinX = 0, pinY = 0, width = 0, height = 0, angle = 0;
  double left = 0, bottom = 0, right = 0, top = 0;  // the page box of what it draws
};

const VsdFormula &defaultFormula(VsdCell cell) {
  // Each default is parsed on first use and kept. A std::map does not move its elements when
  // others are added, so references handed out earlier stay valid.
  static std::map<VsdCell, VsdFormula> parsed;
  auto found = parsed.find(cell);
  if (found == parsed.end()) {
    VsdFormula formula;
    vsdFormulaParse(vsdCellInfo(cell).defaultFormula, vsdCellInfo(cell).type, &formula, nullptr);
    found = parsed.emplace(cell, formula).first;
  }
  return found->second;
}

// A cell without text counts as unset: its stored value is passed over and the cell's default is
// used instead.
const VsdFormula &formulaOf(const VsdShape &shape, VsdCell cell) {
  const VsdFormulaCell &c = shape.cells[int(cell)];
  return c.text.empty() ? defaultFormula(cell) : c.value;
}

// The size and the move point are what a formula may refer to. Leaving them at 0 suits only
// formulas that refer to neither, so callers pass the frame's size as soon as it is known.
double valueOf(const VsdFormula &f, double width = 0, double height = 0, double moveX = 0, double moveY = 0) {
  return vsdFormulaValue(f, VsdValueType::Length, width, height, moveX, moveY);
}

// Where every shape lies on the page.
class Placement {
 public:
  explicit Placement(const VsdDrawing &drawing) : drawing(drawing) {
    for (const auto &[id, shape] : drawing.Shapes()) {
      if (shape.type == VsdShapeType::Shape) PlaceShape(shape);
      if (shape.type == VsdShapeType::Line) ends[id] = {shape.beginX, shape.beginY, shape.endX, shape.endY};
    }
    // Round 0 uses the stored line ends, which gives every group member a box before any glue is
    // followed. For a line glued to a group, round 1 moves its end onto the group's point and fits
    // the groups again, and round 2 repeats this with the new boxes.
    for (int round = 0; round < 3; ++round) {
      PlaceLines(round > 0);
      PlaceGroups();
    }
  }

  // Throws std::out_of_range for an id that was never placed.
  const Frame &Of(int id) const { return frames.at(id); }
  const double *Ends(int id) const { return ends.at(id).data(); }
  // A point of a shape's own frame on the page.
  void Page(int id, double x, double y, double *pageX, double *pageY) const {
    // The point is taken relative to the frame's centre, turned by the angle and moved to the pin.
    // With width 2, height 0, a quarter turn and pin (5, 5), the point (2, 0) has dx 1 and dy 0
    // and lands on (5, 6).
    const Frame &f = frames.at(id);
    const double dx = x - f.width / 2, dy = y - f.height / 2, c = std::cos(f.angle), s = std::sin(f.angle);
    *pageX = f.pinX + dx * c - dy * s;
    *pageY = f.pinY + dx * s + dy * c;
  }
  // The move row's point, which a closing row refers to.
  static void MoveRow(const VsdShape &shape, double width, double height, double *x, double *y) {
    *x = *y = 0;
    // Geometry that is empty or starts with another kind of row leaves the point at (0, 0). The
    // move row itself is evaluated without a move point, since it is what defines one.
    if (shape.geometry.empty() || shape.geometry[0].kind != VsdRowKind::MoveTo) return;
    *x = valueOf(shape.geometry[0].x.value, width, height);
    *y = valueOf(shape.geometry[0].y.value, width, height);
  }

 private:
  const VsdDrawing &drawing;
  std::map<int, Frame> frames;
  // Page coordinates of each line in the order begin x, begin y, end x, end y. Only lines have an
  // entry, so Ends throws for other shapes.
  std::map<int, std::array<double, 4>> ends;

  void PlaceShape(const VsdShape &shape) {
    Frame &f = frames[shape.id];
    // Width and height come first because the pin formulas are evaluated with them. The angle is
    // not read from a cell and stays 0.
    f.width = valueOf(formulaOf(shape, VsdCell::Width));
    f.height = valueOf(formulaOf(shape, VsdCell::Height));
    f.pinX = valueOf(formulaOf(shape, VsdCell::PinX), f.width, f.height);
    f.pinY = valueOf(formulaOf(shape, VsdCell::PinY), f.width, f.height);
    Bound(shape, f);
  }

  void PlaceLines(bool glued) {
    for (auto &[id, end] : ends) {
      const VsdShape &line = *drawing.Shape(id);
      for (int e = 0; glued && e < 2; ++e) {
        const VsdGlue &glue = line.glue[e];
        // Shape 0 stands for an end that is not glued. That end, and one whose target has no frame
        // yet, keeps the coordinates it already has.
        if (glue.shape == 0 || frames.count(glue.shape) == 0) continue;
        const VsdShape &target = *drawing.Shape(glue.shape);
        const VsdRow &point = target.connections[size_t(glue.row)];
        const Frame &t = frames.at(glue.shape);
        // The glued point overwrites the stored end, elements 0 and 1 for the begin and 2 and 3
        // for the end, so the result carries over into the next round and into the written
        // document.
        Page(glue.shape, valueOf(point.x.value, t.width, t.height), valueOf(point.y.value, t.width, t.height),
             &end[size_t(2 * e)], &end[size_t(2 * e + 1)]);
      }
      Frame &f = frames[id];
      // For ends (1, 1) and (4, 5), dx is 3 and dy is 4, so the width is 5, the angle about 0.927
      // radians and the pin (2.5, 3). A line of no length gets angle 0.
      const double dx = end[2] - end[0], dy = end[3] - end[1];
      f.width = std::hypot(dx, dy);
      f.height = line.thickness;
      f.angle = f.width > 0 ? std::atan2(dy, dx) : 0;
      f.pinX = (end[0] + end[2]) / 2;
      f.pinY = (end[1] + end[3]) / 2;
      Bound(line, f);
    }
  }

  void PlaceGroups() {
    // Starts empty in every round, so each group is fitted again after the lines have moved.
    std::map<int, bool> placed;
    for (const auto &[id, shape] : drawing.Shapes())
      if (shape.type == VsdShapeType::Group) PlaceGroup(shape, placed);
  }

  void PlaceGroup(const VsdShape &group, std::map<int, bool> &placed) {
    if (placed[group.id]) return;
    // Marked before the members are visited, so the recursion ends even if groups were to contain
    // each other, and a nested group is not fitted twice in a round.
    placed[group.id] = true;
    Frame box;
    bool first = true;
    for (int member : group.members) {
      const VsdShape &shape = *drawing.Shape(member);
      // A nested group must have its box before this one can enclose it, whatever order the
      // drawing lists them in.
      if (shape.type == VsdShapeType::Group) PlaceGroup(shape, placed);
      const Frame &m = frames[member];
      // The box starts from the first member and not from zeros, which would stretch it to the
      // page origin. A group without members does end up as an empty frame at the origin.
      if (first) box = m;
      box.left = std::min(box.left, m.left), box.right = std::max(box.right, m.right);
      box.bottom = std::min(box.bottom, m.bottom), box.top = std::max(box.top, m.top);
      first = false;
    }
    Frame &f = frames[group.id];
    f = box;
    // Copying the box also brought along the first member's angle and pin, so they are set anew.
    // Members spanning (1, 1)-(2, 3) and (4, 0)-(5, 2) give the box (1, 0)-(5, 3): width 4, height
    // 3, pin (3, 1.5).
    f.angle = 0;
    f.width = box.right - box.left, f.height = box.top - box.bottom;
    f.pinX = (box.left + box.right) / 2, f.pinY = (box.bottom + box.top) / 2;
  }

  // The page box of a shape's geometry (its frame when it has none).
  void Bound(const VsdShape &shape, Frame &f) {
    double moveX, moveY;
    MoveRow(shape, f.width, f.height, &moveX, &moveY);
    bool first = true;
    auto take = [&](double x, double y) {
      double px, py;
      // Page looks the frame up again by id, so f must be the element stored in frames, with its
      // pin, size and angle already set.
      Page(shape.id, x, y, &px, &py);
      // The first point replaces the box left from an earlier round; otherwise a line that moved
      // would keep covering its old place.
      if (first) f.left = f.right = px, f.bottom = f.top = py;
      f.left = std::min(f.left, px), f.right = std::max(f.right, px);
      f.bottom = std::min(f.bottom, py), f.top = std::max(f.top, py);
      first = false;
    };
    // Only the first row decides. An ellipse row does not list points of its outline, so the
    // frame's corners are taken instead; at angle 0, as PlaceShape leaves it, two opposite corners
    // span the whole frame.
    const bool ellipse = !shape.geometry.empty() && shape.geometry[0].kind == VsdRowKind::Ellipse;
    if (shape.geometry.empty() || ellipse) {
      take(0, 0);
      take(f.width, f.height);
      return;
    }
    for (const VsdRow &row : shape.geometry)
      take(valueOf(row.x.value, f.width, f.height, moveX, moveY), valueOf(row.y.value, f.width, f.height, moveX, moveY));
  }
};

// Residue of the trigonometry, such as -1e-17, is written as plain 0, and so is a negative zero.
std::string number(double value) { return vsdNumberText(std::fabs(value) < 1e-12 ? 0 : value); }

// An element with its value, and its formula when that refers to something.
void cell(std::string &out, const char *element, const std::string &value, const char *formula = nullptr,
          const char *unit = nullptr) {
  // Only the formula is escaped. The element, unit and value go out as they are, so callers must
  // pass text that needs no escaping, such as numbers and hex colours. An empty formula counts as
  // none.
  out.append("<").append(element);
  if (unit) out.append(" Unit=\"").append(unit).append("\"");
  if (formula && *formula) {
    out += " F=\"";
    xmlAppendEscaped(out, formula);
    out += '"';
  }
  out.append(">").append(value).append("</").append(element).append(">");
}

// Plain numbers, inches and points are constants that the value already expresses, so only the
// other forms are worth writing as a formula.
bool refers(const VsdFormulaCell &c) {
  return !c.text.empty() && c.value.form != VsdFormula::Number && c.value.form != VsdFormula::Inches &&
         c.value.form != VsdFormula::Points;
}

void lengthCell(std::string &out, const char *element, const VsdFormulaCell &c, double width, double height,
                double moveX = 0, double moveY = 0) {
  // Takes the cell's own value and does not fall back to a default as formulaOf does; it serves
  // connection and geometry rows, which have no VsdCell.
  cell(out, element, number(valueOf(c.value, width, height, moveX, moveY)), refers(c) ? c.text.c_str() : nullptr);
}

// The document goes out in pieces of some 64 KB (to a file), or whole into a text (fd -1).
class Writer {
 public:
  // Placement does all its work here, so the drawing must be complete before a Writer is made. The
  // drawing and the string are held by reference and must outlive it.
  Writer(const VsdDrawing &drawing, std::string &out, int fd) : drawing(drawing), placement(drawing), out(out), fd(fd) {}

  int Error() const { return error; }
  void Flush() {
    size_t written = 0;
    // A write may take only part of the text, so the loop goes on from where it stopped. An
    // interrupted call is retried, and any other error is kept and stops further writing.
    while (fd >= 0 && written < out.size() && error == 0) {
      const ssize_t n = write(fd, out.data() + written, out.size() - written);
      if (n > 0)
        written += size_t(n);
      else if (n < 0 && errno != EINTR)
        error = errno;
    }
    // Cleared after an error too: the rest of the document is still built, but is thrown away
    // piece by piece instead of piling up. Without a descriptor the text has to stay, as it is the
    // result.
    if (fd >= 0) out.clear();
  }

  void Document() {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<VisioDocument xmlns=\"http://schemas.microsoft.com/visio/2003/core\" xml:space=\"preserve\">\n"
           "<FaceNames>";
    for (int id = 0; id < vsdFaceCount(); ++id) {
      out.append("<FaceName ID=\"").append(std::to_string(id)).append("\" Name=\"");
      xmlAppendEscaped(out, vsdFaceName(id));
      out += "\"/>";
    }
    out += "</FaceNames>\n<Pages>\n<Page ID=\"0\" NameU=\"Page-1\" Name=\"Page-1\">\n<PageSheet><PageProps>";
    // Shape 0 is the page's own sheet, whose cells hold the page size; this is also why 0 can mark
    // an end without glue.
    const VsdShape &sheet = *drawing.Shape(0);
    cell(out, "PageWidth", number(valueOf(formulaOf(sheet, VsdCell::PageWidth))), nullptr, "IN");
    cell(out, "PageHeight", number(valueOf(formulaOf(sheet, VsdCell::PageHeight))), nullptr, "IN");
    out += "<PageScale Unit=\"IN\">1</PageScale><DrawingScale Unit=\"IN\">1</DrawingScale>"
           "</PageProps></PageSheet>\n<Shapes>\n";
    // Only shapes outside any group start here; members are written by the recursion in Shape.
    for (int id : drawing.Top()) Shape(*drawing.Shape(id), 0, 0);
    out += "</Shapes>\n<Connects>";
    // Runs over all shapes and not just the top ones, so lines inside groups get their records
    // too, in one flat list after the shapes.
    for (const auto &[id, shape] : drawing.Shapes())
      for (int e = 0; e < 2; ++e) {
        const VsdGlue &glue = shape.glue[e];
        if (glue.shape == 0) continue;
        out.append("\n<Connect FromSheet=\"").append(std::to_string(id));
        out.append(e ? "\" FromCell=\"EndX\" FromPart=\"12\"" : "\" FromCell=\"BeginX\" FromPart=\"9\"");
        out.append(" ToSheet=\"").append(std::to_string(glue.shape));
        // Glue rows count from 0 while the cell names count from 1: row 0 becomes Connections.X1
        // with part 100, row 2 becomes Connections.X3 with part 102.
        out.append("\" ToCell=\"Connections.X").append(std::to_string(glue.row + 1));
        out.append("\" ToPart=\"").append(std::to_string(100 + glue.row)).append("\"/>");
      }
    out += "\n</Connects>\n</Page>\n</Pages>\n</VisioDocument>\n";
  }

 private:
  const VsdDrawing &drawing;
  Placement placement;
  std::string &out;
  int fd;
  int error = 0;

  // A shape, placed relative to (x0, y0): its group's lower left corner, or the page's.
  void Shape(const VsdShape &shape, double x0, double y0) {
    const Frame &f = placement.Of(shape.id);
    const bool line = shape.type == VsdShapeType::Line, group = shape.type == VsdShapeType::Group;
    out.append("<Shape ID=\"").append(std::to_string(shape.id)).append(group ? "\" Type=\"Group\">" : "\" Type=\"Shape\">");
    out += "<XForm>";
    // A line's pin, width and angle carry formulas over its ends, matching how PlaceLines computed
    // the values. Changing one side means changing the other.
    cell(out, "PinX", number(f.pinX - x0), line ? "(BeginX+EndX)/2" : nullptr);
    cell(out, "PinY", number(f.pinY - y0), line ? "(BeginY+EndY)/2" : nullptr);
    cell(out, "Width", number(f.width), line ? "SQRT((EndX-BeginX)^2+(EndY-BeginY)^2)" : nullptr);
    cell(out, "Height", number(f.height));
    cell(out, "LocPinX", number(f.width / 2), "Width*0.5");
    cell(out, "LocPinY", number(f.height / 2), "Height*0.5");
    cell(out, "Angle", number(f.angle), line ? "ATAN2(EndY-BeginY,EndX-BeginX)" : nullptr);
    out += "</XForm>";
    if (line) {
      const double *e = placement.Ends(shape.id);
      // An end without glue gives an empty text, which makes cell leave the formula out, so the
      // end is written as a fixed coordinate.
      const std::string begin = shape.glue[0].shape ? vsdGlueFormula(shape.glue[0]) : "";
      const std::string end = shape.glue[1].shape ? vsdGlueFormula(shape.glue[1]) : "";
      out += "<XForm1D>";
      cell(out, "BeginX", number(e[0] - x0), begin.c_str());
      cell(out, "BeginY", number(e[1] - y0), begin.c_str());
      cell(out, "EndX", number(e[2] - x0), end.c_str());
      cell(out, "EndY", number(e[3] - y0), end.c_str());
      out += "</XForm1D>";
      if (shape.connector) out += "<Misc><ObjType>2</ObjType></Misc>";
    }
    // A group gets neither line nor fill cells, since its members draw themselves; a line gets no
    // fill.
    if (!group) {
      out += "<Line><LineWeight>0.01</LineWeight>";
      Colour("LineColor", shape, VsdCell::LineColor);
      Integer("LinePattern", shape, VsdCell::LinePattern);
      Integer("BeginArrow", shape, VsdCell::BeginArrow);
      Integer("EndArrow", shape, VsdCell::EndArrow);
      out += "</Line>";
    }
    if (shape.type == VsdShapeType::Shape) {
      out += "<Fill>";
      Colour("FillForegnd", shape, VsdCell::FillForegnd);
      out += "<FillBkgnd>#ffffff</FillBkgnd>";
      Integer("FillPattern", shape, VsdCell::FillPattern);
      out += "</Fill>";
    }
    if (shape.hasText) {
      out += "<TextBlock>";
      Integer("VerticalAlign", shape, VsdCell::VerticalAlign);
      out += "</TextBlock><Char IX=\"0\">";
      Integer("Font", shape, VsdCell::CharFont);
      Colour("Color", shape, VsdCell::CharColor);
      Integer("Style", shape, VsdCell::CharStyle);
      const double points = vsdFormulaValue(formulaOf(shape, VsdCell::CharSize), VsdValueType::Size, 0, 0, 0, 0);
      // 72 points make an inch, so a size of 18 points is written as 0.25.
      cell(out, "Size", number(points / 72), nullptr, "PT");
      out += "</Char><Para IX=\"0\">";
      Integer("HorzAlign", shape, VsdCell::HorzAlign);
      out += "</Para>";
    }
    for (size_t n = 0; n < shape.connections.size(); ++n) {
      out.append("<Connection IX=\"").append(std::to_string(n)).append("\">");
      lengthCell(out, "X", shape.connections[n].x, f.width, f.height);
      lengthCell(out, "Y", shape.connections[n].y, f.width, f.height);
      out += "</Connection>";
    }
    if (!shape.geometry.empty()) Geometry(shape, f);
    if (shape.hasText) {
      out += "<Text><cp IX=\"0\"/>";
      xmlAppendEscaped(out, shape.text.c_str());
      out += "</Text>";
    }
    if (group) {
      out += "\n<Shapes>\n";
      // Frames are in page coordinates, so each level subtracts just its own group's corner,
      // however deep the nesting. A group with pin (3, 1.5), width 4 and height 3 has its corner
      // at (1, 0), and a member pinned at (1.5, 2) is written at (0.5, 2).
      for (int member : shape.members) Shape(*drawing.Shape(member), f.pinX - f.width / 2, f.pinY - f.height / 2);
      out += "</Shapes>";
    }
    out += "</Shape>\n";
    // Tested after each finished shape, nested ones included, so a piece can exceed the limit by a
    // long shape. Emptying the string in mid-document works because nothing reads back what was
    // appended.
    if (out.size() >= 1 << 16) Flush();
  }

  void Geometry(const VsdShape &shape, const Frame &f) {
    double moveX, moveY;
    Placement::MoveRow(shape, f.width, f.height, &moveX, &moveY);
    // Lines are marked as unfilled, so that a path of several rows is not painted as an area.
    out.append("<Geom IX=\"0\"><NoFill>").append(shape.type == VsdShapeType::Line ? "1" : "0");
    out += "</NoFill><NoLine>0</NoLine>";
    for (size_t n = 0; n < shape.geometry.size(); ++n) {
      const VsdRow &row = shape.geometry[n];
      const char *element = row.kind == VsdRowKind::MoveTo ? "MoveTo" : row.kind == VsdRowKind::Ellipse ? "Ellipse"
                                                                                                       : "LineTo";
      // Geometry rows count from 1, unlike the connection rows above, which count from 0.
      out.append("<").append(element).append(" IX=\"").append(std::to_string(n + 1)).append("\">");
      lengthCell(out, "X", row.x, f.width, f.height, moveX, moveY);
      lengthCell(out, "Y", row.y, f.width, f.height, moveX, moveY);
      if (row.kind == VsdRowKind::Ellipse) {
        // A and B name the right end of the horizontal axis, C and D the upper end of the vertical
        // one, both in the shape's own frame. The row's X and Y hold the centre.
        cell(out, "A", number(f.width), "Width*1");
        cell(out, "B", number(f.height / 2), "Height*0.5");
        cell(out, "C", number(f.width / 2), "Width*0.5");
        cell(out, "D", number(f.height), "Height*1");
      }
      out.append("</").append(element).append(">");
    }
    out += "</Geom>";
  }

  void Colour(const char *element, const VsdShape &shape, VsdCell c) {
    const VsdFormula &f = formulaOf(shape, c);
    // Room for the hash sign, six hex digits and the terminating null.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", f.red, f.green, f.blue);
    const VsdFormulaCell &set = shape.cells[int(c)];
    // The colour may come from the default, but a formula is written only for a cell that was set;
    // unlike in lengthCell, any text counts, even a constant.
    cell(out, element, hex, set.text.empty() ? nullptr : set.text.c_str());
  }
  void Integer(const char *element, const VsdShape &shape, VsdCell c) {
    cell(out, element, number(formulaOf(shape, c).number));
  }
};

std::string systemMessage(int error) { return std::strerror(error); }

}  // namespace

std::string vsdDrawingXml(const VsdDrawing &drawing) {
  std::string out;
  // With descriptor -1, Flush neither writes nor clears, so the whole document stays in out.
  Writer(drawing, out, -1).Document();
  return out;
}

// Both message and description are written without a test on failure, so they must not be null; on
// success they are left alone.
int vsdDrawingSave(const VsdDrawing &drawing, const char *path, std::string *message, std::string *description) {
  auto fail = [&](int error) {
    *message = systemMessage(error);
    *description = std::string("unable to save to \"") + (path ? path : "") + "\"";
    return VSD_ERR_FILE;
  };
  if (path == nullptr || *path == '\0') return fail(ENOENT);
  std::string temporary = std::string(path) + ".XXXXXX";
  // Replaces the X's in the string itself, so temporary then holds the real name for the rename
  // and the unlink.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return fail(errno);
  // The mask can be read only by setting it, so it is set to 0 and put back at once. mkstemp makes
  // files private to their owner; with a mask of 022 the result becomes 0644.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);  // as a file created by name would be
  std::string buffer;
  Writer writer(drawing, buffer, fd);
  writer.Document();
  // Writes what gathered since the last full piece, including the connection records and the
  // closing tags.
  writer.Flush();
  int error = writer.Error();
  // Closing can report a write that failed late, so it counts as well, but an earlier error is
  // kept as the cause. A file already at path is replaced only after all this succeeded.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return fail(error);
  }
  return 0;
}
