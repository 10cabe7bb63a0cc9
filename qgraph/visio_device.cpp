// The Visio drawing device over the automation interface. Device points are
// 1/72 inch with y downwards; on the page a point (x, y) lies at
// x / 72 + 0.25 and (height - y) / 72 + 0.25 inches, y upwards. Cells are
// written as universal formulas. The applications this process starts are
// recorded, so that VisioQuit never quits one the user had opened.
#include "qgraph/visio_device.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/visio_quit.h"

namespace {

// The implementation is looked up again on each use, so one installed through visioAutomationSet
// takes effect at the next call. Handles already held are numbers of the implementation that gave
// them out.
VisioAutomation &automation() { return *visioAutomation(); }

constexpr const char kUnableToStart[] = "Unable to start Visio";

// Cells (section, row, column).
struct CellAddress {
  int section, row, column;
};
constexpr CellAddress kLineColor{1, 2, 1}, kLinePattern{1, 2, 2}, kFillForeground{1, 3, 0}, kFillPattern{1, 3, 2},
    kBegin{1, 4, 0}, kEnd{1, 4, 2}, kCharFont{3, 0, 0}, kCharColor{3, 0, 1}, kCharStyle{3, 0, 2},
    kCharSize{3, 0, 7}, kPageWidth{1, 10, 0}, kPageHeight{1, 10, 1};

// Formula text such as RGB(255,0,0). The colour must not be null. Three ints at their longest need
// 40 characters and the terminator, so 48 bytes hold the result.
std::string rgb(const Graph::Device::Color *color) {
  char text[48];
  std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", color->GetRed(), color->GetGreen(), color->GetBlue());
  return text;
}

// %g keeps six significant digits and drops trailing zeros: 10.5 with " in" gives "10.5 in".
std::string real(double value, const char *unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%g%s", value, unit);
  return text;
}

// A glue fraction across a box; an extent below 0.0001 (or a box never set) gives 0, never a
// division by nothing.
double fraction(int at, int least, int greatest) {
  // Both bounds are widened before subtracting, so the difference cannot overflow an int. With
  // bounds 10 and 50, 30 gives 20 / 40 = 0.5. The result is not clamped: a point outside the
  // bounds gives less than 0 or more than 1.
  const double extent = double(greatest) - double(least);
  if (least < 0 || greatest < 0 || extent < 0.0001) return 0;
  return (double(at) - double(least)) / extent;
}

// Widens a range to take in a value, -1 standing for a bound not yet set. The first value sets
// both: from -1, -1 the value 10 gives 10, 10, and 30 then gives 10, 30. Callers may therefore
// pass corners in either order.
void grow(int &least, int &greatest, int value) {
  if (least == -1 || value < least) least = value;
  if (greatest == -1 || value > greatest) greatest = value;
}

}  // namespace

// The state the device's calls share: the program's handles, the page height that Y needs, and the
// edge or node now open, which decides where a new shape goes.
struct Graph::VisioSession {
  std::string path;
  bool hasPath = false;
  int height = 0;
  // The open edge and node are borrowed: set by NewEdge and NewNode, cleared by EndEdge and
  // EndNode, and not deleted with the session.
  Graph::VisioEdge *edge = nullptr;
  Graph::VisioNode *node = nullptr;
  VisioHandle application, document, page;
  // Empty means no failure. EndDrawing writes here only while it is empty, so an earlier message
  // is kept.
  std::string failure;

  // Obtains the application, then a document in it. If either fails, its handle stays none, which
  // makes BeginDrawing return early, so no page is set and the drawing calls do nothing.
  explicit VisioSession(const char *file) {
    hasPath = file != nullptr;
    if (file) path = file;
    VisioError error;
    // A running instance is tried first. Only one started here is recorded; recording an attached
    // one would let VisioQuit close the user's own program.
    if (automation().Attach(&application, &error) != 0) {
      if (automation().Start("Visio.Application", &application, &error) == 0)
        visioStartedRecord(application);
      else application = VisioHandle();
    }
    if (!application) {
      failure = kUnableToStart;
      return;
    }
    HideWindow();
    if (automation().DocumentsAdd(application, "", &document, &error) != 0) {
      document = VisioHandle();
      failure = kUnableToStart;
    }
  }

  // True once BeginDrawing has obtained the page. The drawing calls test it before they use the
  // page handle.
  bool Drawing() const { return bool(page); }

  void HideWindow() {
    automation().Minimize(application, nullptr);
    automation().Batch(application, 1, nullptr);
    automation().ScreenUpdating(application, 0, nullptr);
  }

  // Undoes HideWindow. The window is restored last, when batch mode is off and screen updating is
  // on again.
  void ShowWindow() {
    automation().Batch(application, 0, nullptr);
    automation().ScreenUpdating(application, 1, nullptr);
    automation().Restore(application, nullptr);
  }

  // Gives none for a missing shape or a failed lookup, so callers need only test the handle.
  VisioHandle Cell(VisioHandle shape, CellAddress at) {
    VisioHandle cell;
    if (shape && automation().CellsSRC(shape, at.section, at.row, at.column, &cell, nullptr) != 0) cell = VisioHandle();
    return cell;
  }

  // Does nothing when the shape or cell is missing, so callers can pass on the result of a failed
  // drawing call unchecked.
  void SetCell(VisioHandle shape, CellAddress at, const std::string &formula) {
    if (VisioHandle cell = Cell(shape, at)) automation().FormulaU(cell, formula.c_str(), nullptr);
  }

  // The quarter inch is the margin that BeginDrawing's extra half inch of page size allows for on
  // both sides. An x of 72 gives 1.25.
  double X(double x) const { return x / 72 + 0.25; }
  // Depends on height, so BeginDrawing must set that before anything is drawn. With height 144, y
  // 0 gives 2.25 and y 144 gives 0.25.
  double Y(double y) const { return (height - y) / 72 + 0.25; }

  void ApplyPen(VisioHandle shape, Graph::Device::Pen *pen) {
    if (!pen || !shape) return;
    SetCell(shape, kLineColor, rgb(pen->GetColor()));
    switch (pen->GetStyle()) {
      case 0: break;
      case 1: SetCell(shape, kLinePattern, "2"); break;
      case 2: SetCell(shape, kLinePattern, "10"); break;
      default: {  // read, as the drawing program would be asked; nothing is written
        std::string formula;
        if (VisioHandle cell = Cell(shape, kLinePattern)) automation().FormulaOf(cell, &formula, nullptr);
      }
    }
  }

  // A null fill writes nothing, and the shape keeps the fill it was drawn with.
  void ApplyFill(VisioHandle shape, Graph::Device::Color *fill) {
    if (fill && shape) SetCell(shape, kFillForeground, rgb(fill));
  }

  // The owner's shape joined with a new one: the new one alone, the owner's alone, or a group of both.
  VisioHandle Join(VisioHandle owner, VisioHandle shape) {
    if (!owner) return shape;
    if (!shape) return owner;
    VisioHandle window, group;
    int count = 0;
    // Without a window there is no selection to group: the new shape stays on the page by itself
    // and the owner keeps its old one.
    if (automation().ActiveWindow(application, &window, nullptr) != 0) return owner;
    // The selection is cleared first, since both Select calls add to it and anything left selected
    // would end up in the group.
    automation().DeselectAll(window, nullptr);
    automation().Select(window, owner, 2, nullptr);
    automation().Select(window, shape, 2, nullptr);
    automation().Group(window, nullptr);
    // Group hands back no handle, but the group becomes the page's last shape. Items count from 1,
    // so the count is also its number.
    if (automation().ShapesCount(page, &count, nullptr) != 0 || automation().ShapesItem(page, count, &group, nullptr) != 0)
      return owner;
    return group;
  }

  VisioHandle Polyline(const Graph::Point *points, int count, int flags) {
    std::vector<double> xy;
    // A negative count is taken as 0; converted to size_t it would ask for an enormous reserve.
    xy.reserve(size_t(2 * std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      xy.push_back(X(points[i].x));
      xy.push_back(Y(points[i].y));
    }
    VisioHandle shape;
    // The size passed is the count of doubles, not points: 5 points give 10.
    if (automation().DrawPolyline(page, xy.data(), int(xy.size()), flags, &shape, nullptr) != 0) shape = VisioHandle();
    return shape;
  }

  // Glues one end of a connector to the place in the node's box where the edge met it. The y
  // fraction is turned over because device y runs down and the page's runs up: in a box from 100
  // to 200, y 125 gives 0.25 and is glued at 0.75.
  void Glue(VisioHandle connector, CellAddress end, Graph::VisioNode *node, int x, int y) {
    if (!node->shape) return;
    if (VisioHandle cell = Cell(connector, end))
      automation().GlueToPos(cell, node->shape, fraction(x, node->x1, node->x2), 1 - fraction(y, node->y1, node->y2),
                             nullptr);
  }

  // The position from 0 of the collection's first font of the family ("Times" also finds "Times New
  // Roman"), 0 when none.
  int FontIndex(const char *family) {
    // A result of 0 can mean no match or a match on the first font; NewFont takes it as not found
    // in both cases.
    int count = 0;
    if (!document || automation().FontsCount(document, &count, nullptr) != 0) return 0;
    // The collection counts from 1 and the result from 0, so a match at position 5 returns 4. A
    // font that cannot be read is skipped.
    for (int position = 1; position <= count; ++position) {
      VisioHandle font;
      std::string name;
      if (automation().FontsItem(document, position, &font, nullptr) != 0 || automation().FontName(font, &name, nullptr) != 0)
        continue;
      if (name.size() > 255) name.resize(255);
      // The family is compared without regard to case, but the Times rule needs the exact
      // spelling. Whichever matching font comes first in the collection wins.
      if (strcasecmp(name.c_str(), family) == 0 || (strcmp(family, "Times") == 0 && name == "Times New Roman"))
        return position - 1;
    }
    return 0;
  }
};

namespace Graph {

namespace {

// The font file of a family and style; empty when none is found, fallbacks included.
std::string faceOf(const char *family, int style) {
  // A result equal to the family itself counts as not found, as null does. NewFont relies on the
  // empty string to go on to its next choice.
  const char *found = graphFontLocate(family, style & 1, style & 2);
  if (!found || std::string(found) == family) return std::string();
  return found;
}

}  // namespace

// The program is attached or started here, so Failure can already be asked before BeginDrawing.
Visio::Visio(const char *path) : session(new VisioSession(path)) {}

// Frees the session only. It neither closes the document nor quits the application.
Visio::~Visio() { delete session; }

// The pointer is into the session's own string, so it must not be kept beyond the device's life or
// a later change of the failure.
const char *Visio::Failure() const { return session->failure.empty() ? nullptr : session->failure.c_str(); }

Device::Color *Visio::DefaultBackground() { return GetColor("white"); }

// A family is accepted only with both a nonzero position in the collection and a font file to
// measure with. Failing that, arial must meet the same two conditions; failing that too, position
// 0 is used with the requested family's own file. The font keeps the requested name and size in
// each case.
Device::Font *Visio::NewFont(const char *name, int size, int style) {
  const char *family = name ? name : "";
  int index = session->FontIndex(family);
  std::string face = index ? faceOf(family, style) : std::string();
  if (!index || face.empty()) {
    index = session->FontIndex("arial");
    face = index ? faceOf("arial", style) : std::string();
    if (!index || face.empty()) {
      index = 0;
      face = faceOf(family, style);
      if (face.empty()) face = family;  // measured as no face: the size stands in
    }
  }
  return new VisioFont(name, size, style, index, face);
}

// The widest line's pixel width plus the size, and the size per line (text after the last line feed
// being one more line).
Device::Text *Visio::NewText(const char *string, Font *font, Color *color, Color *background) {
  const int size = font ? font->GetSize() : 0;
  auto *visioFont = dynamic_cast<VisioFont *>(font);
  const std::string text = string ? string : "";
  int lines = 0, widest = 0;
  // The loop header counts lines ended by a line feed, and the branch before the break counts the
  // last one. "ab\ncd" and "ab\n" both give 2 lines, an empty string 1. At size 12 with a widest
  // line of 30, the text is 42 wide and 24 high.
  for (size_t start = 0;; ++lines) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    QgrTextExtent extent{};
    if (visioFont && !line.empty() && qgrTextMeasure(visioFont->face.c_str(), size, line.c_str(), &extent) == 0)
      widest = std::max(widest, extent.width);
    if (end == std::string::npos) {
      ++lines;
      break;
    }
    start = end + 1;
  }
  return new Text(string, font, widest + size, lines * size, color, background);
}

void Visio::BeginDrawing(int width, int height, Color *, int, int) {
  VisioSession &s = *session;
  if (!s.application || !s.document) return;
  s.HideWindow();
  s.height = height;
  // Without the page Drawing() stays false and the later drawing calls return at once.
  if (automation().PagesItem(s.document, 1, &s.page, nullptr) != 0) {
    s.page = VisioHandle();
    return;
  }
  VisioHandle sheet;
  if (automation().PageSheet(s.page, &sheet, nullptr) != 0) return;
  // The page is only ever enlarged beyond 8.5 by 11 inches. A width of 720 gives 10.5 and is
  // written; 432 gives 6.5 and the page width is left alone.
  const double inchesWide = width / 72.0 + 0.5, inchesHigh = height / 72.0 + 0.5;
  if (inchesWide > 8.5) s.SetCell(sheet, kPageWidth, real(inchesWide, " in"));
  if (inchesHigh > 11.0) s.SetCell(sheet, kPageHeight, real(inchesHigh, " in"));
}

void Visio::EndDrawing() {
  VisioSession &s = *session;
  if (!s.application || !s.document) return;
  // With no path nothing is saved or closed: the window is brought back with the drawing open in
  // it.
  if (!s.hasPath) {
    s.ShowWindow();
    return;
  }
  char *absolute = filMakeAbsFile(s.path.c_str());
  // The path is copied before memFree releases it. If no absolute path could be made, the path is
  // used as given.
  const std::string target = absolute ? absolute : s.path;
  memFree(absolute, "filMakeAbsFile");
  VisioError error;
  if (automation().SaveAs(s.document, target.c_str(), &error) != 0 && s.failure.empty())
    s.failure = "Unable to save " + target + ": " + (error.message.empty() ? error.description : error.message);
  // The document is closed whether or not the save succeeded.
  automation().Close(s.document, nullptr);
}

// Drawn only into an open node while no edge is open. The node's box grows by the ellipse's
// bounds: centre 100 and radius 20 give 80 to 120.
void Visio::Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  VisioSession &s = *session;
  if (!s.Drawing() || s.edge || !s.node) return;
  VisioHandle shape;
  if (automation().DrawOval(s.page, s.X(cx - rx), s.Y(cy - ry), s.X(cx + rx), s.Y(cy + ry), &shape, nullptr) != 0)
    shape = VisioHandle();
  s.ApplyPen(shape, pen);
  s.ApplyFill(shape, fill);
  s.node->shape = s.Join(s.node->shape, shape);
  grow(s.node->x1, s.node->x2, cx - rx);
  grow(s.node->x1, s.node->x2, cx + rx);
  grow(s.node->y1, s.node->y2, cy - ry);
  grow(s.node->y1, s.node->y2, cy + ry);
}

// The 1D flag gives the line a begin and an end that Connect can glue. An open edge takes the line
// before an open node does; with neither, it stays loose on the page.
void Visio::Polyline(const Point *points, int count, Pen *pen) {
  VisioSession &s = *session;
  if (!s.Drawing() || count < 1) return;
  if (s.edge && s.edge->shape) return;  // an edge keeps its first line as its connector
  VisioHandle shape = s.Polyline(points, count, VISIO_POLYLINE_1D);
  s.ApplyPen(shape, pen);
  if (s.edge) {
    if (shape) automation().MarkConnector(shape, nullptr);
    // If drawing failed this stays none, so the edge's next line gets another chance to become the
    // connector.
    s.edge->shape = shape;
    s.edge->x1 = points[0].x;
    s.edge->y1 = points[0].y;
    s.edge->x2 = points[count - 1].x;
    s.edge->y2 = points[count - 1].y;
  } else if (s.node) {
    s.node->shape = s.Join(s.node->shape, shape);
  }
}

// An open node takes the polygon before an open edge does, the reverse of Polyline. An edge's line
// must be drawn before its arrow heads: a polygon that comes first becomes the edge's shape, and
// Polyline then drops the line.
void Visio::Polygon(const Point *points, int count, Pen *pen, Color *fill) {
  VisioSession &s = *session;
  if (!s.Drawing() || count < 1) return;
  VisioHandle shape = s.Polyline(points, count, VISIO_POLYLINE_2D);
  s.ApplyPen(shape, pen);
  s.ApplyFill(shape, fill);
  if (s.node) {
    s.node->shape = s.Join(s.node->shape, shape);
    for (int i = 0; i < count; ++i) {
      grow(s.node->x1, s.node->x2, points[i].x);
      grow(s.node->y1, s.node->y2, points[i].y);
    }
  } else if (s.edge) {
    s.edge->shape = s.Join(s.edge->shape, shape);  // an arrow head goes with its connector
  }
}

void Visio::Rectangle(int x1, int y1, int x2, int y2, int, Pen *pen, Color *fill) {
  VisioSession &s = *session;
  if (!s.Drawing() || s.edge || !s.node) return;
  // The first corner is repeated to close the outline. The corner radius is not used, so corners
  // come out square.
  const Point corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  VisioHandle shape = s.Polyline(corners, 5, VISIO_POLYLINE_2D);
  s.ApplyPen(shape, pen);
  s.ApplyFill(shape, fill);
  s.node->shape = s.Join(s.node->shape, shape);
  grow(s.node->x1, s.node->x2, x1);
  grow(s.node->x1, s.node->x2, x2);
  grow(s.node->y1, s.node->y2, y1);
  grow(s.node->y1, s.node->y2, y2);
}

// A rectangle shape right of and below the anchor, with the text's font, style, size and colour.
void Visio::TextOut(int x, int y, Text *text, Color *) {
  VisioSession &s = *session;
  if (!s.Drawing() || !text) return;
  // The anchor is the top left corner. The height is subtracted because page y runs upwards.
  const double left = s.X(x), top = s.Y(y);
  VisioHandle shape;
  if (automation().DrawRectangle(s.page, left, top, left + text->GetWidth() / 72.0, top - text->GetHeight() / 72.0,
                                 &shape, nullptr) != 0)
    return;
  s.SetCell(shape, kLinePattern, "0");
  s.SetCell(shape, kFillPattern, "0");
  Font *font = text->GetFont();
  auto *visioFont = dynamic_cast<VisioFont *>(font);
  s.SetCell(shape, kCharFont, std::to_string(visioFont ? visioFont->fontIndex : 0));
  if (text->GetColor()) s.SetCell(shape, kCharColor, rgb(text->GetColor()));
  if (font) {
    // Keeps the same two style bits that faceOf looks at when it finds the font file.
    s.SetCell(shape, kCharStyle, std::to_string(font->GetStyle() & 3));
    s.SetCell(shape, kCharSize, std::to_string(font->GetSize()) + " pt.");
  }
  automation().Text(shape, text->GetString() ? text->GetString() : "", nullptr);
  // Text joins the node's shape without growing its box; only ellipses, polygons and rectangles do
  // that. Text drawn for an edge stays a separate shape.
  if (s.node) s.node->shape = s.Join(s.node->shape, shape);
}

// The session keeps a plain pointer, so the edge must live until EndEdge. Its shape and end points
// stay in it afterwards for Connect to read.
Device::Edge *Visio::NewEdge() {
  auto *edge = new VisioEdge;
  session->edge = edge;
  return edge;
}

void Visio::EndEdge() { session->edge = nullptr; }

Device::Node *Visio::NewNode() {
  auto *node = new VisioNode;
  session->node = node;
  return node;
}

void Visio::EndNode() { session->node = nullptr; }

// To be called when the edge and both nodes are fully drawn: each Join can replace a node's shape
// with a new group and each primitive can widen its box, and the glue uses both as they are now.
// If one node has no shape, the other end is still glued.
void Visio::Connect(Edge *edge, Node *from, Node *to) {
  auto *connector = dynamic_cast<VisioEdge *>(edge);
  auto *tail = dynamic_cast<VisioNode *>(from);
  auto *head = dynamic_cast<VisioNode *>(to);
  if (!connector || !tail || !head || !connector->shape) return;
  session->Glue(connector->shape, kBegin, tail, connector->x1, connector->y1);
  session->Glue(connector->shape, kEnd, head, connector->x2, connector->y2);
}

}  // namespace Graph
