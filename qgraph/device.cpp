// The drawing-device base: the zoom rule, the six per-device caches, the
// public drawing operations that scale and normalise their arguments before a
// concrete device sees them, and the defaults of every optional operation.
// Concrete devices (raster, SVG, and those of interactive hosts) only draw.
//
// Resources are kept in threaded tables keyed by texts built in one reused
// buffer per kind, so asking for a colour or a text in an inner loop costs a
// key and a lookup; nothing is evicted until the device goes.
#include "qgraph/device.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "base/allocstr.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "qgraph/hit_region.h"

namespace Graph {

namespace {

// truncate(v + 0.5) into an int, saturating: scripts choose coordinates and sizes.
int roundToInt(double v) {
  // Adding a half and letting the cast truncate turns 2.5 into 3 and 2.4 into 2. NaN and values
  // beyond the int range are dealt with before the cast, because C++ leaves converting them
  // undefined.
  v += 0.5;
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

struct NamedColor {
  const char *name;
  int red, green, blue;
};

// GetColor scans this table ignoring case. A name that is not listed leaves the components at -1,
// which the Color constructor turns into black.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0, 255, 255},   {"black", 0, 0, 0},      {"blue", 0, 0, 255},
    {"fuchsia", 255, 0, 255}, {"gray", 192, 192, 192}, {"green", 0, 128, 0},
    {"grey", 192, 192, 192}, {"lime", 0, 255, 0},     {"maroon", 128, 0, 0},
    {"navy", 0, 0, 128},     {"olive", 128, 128, 0},  {"purple", 128, 0, 128},
    {"red", 255, 0, 0},      {"silver", 192, 192, 192}, {"teal", 0, 128, 128},
    {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both characters must exist, since p[1] is read even when p[0] is no digit; GetColor checks the
// length first. "4F" gives 4 * 16 + 15 = 79, and one bad digit makes the whole pair -1.
int hexPair(const char *p) {
  int high = hexDigit(p[0]), low = hexDigit(p[1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// A 64-bit address takes at most 20 decimal digits, so 24 bytes hold it with its terminator. An
// address can stand for a cached colour or font in a key because these live until the device goes,
// so no later one can reuse it.
void appendAddress(Allocstr *key, const void *address) {
  char number[24];
  std::snprintf(number, sizeof number, "%ju", uintmax_t(reinterpret_cast<uintptr_t>(address)));
  allocstrAppend(key, number);
}

// The key of a colour entry is the colour's own name, which goes with the colour. Font, pen and
// text keys are separate copies made by cached(), hence the memFree in their callbacks.
void freeColor(void *, void *data) { delete static_cast<Device::Color *>(data); }
void freeFont(void *key, void *data) {
  memFree(key, "Graph::Device");
  delete static_cast<Device::Font *>(data);
}
void freePen(void *key, void *data) {
  memFree(key, "Graph::Device");
  delete static_cast<Device::Pen *>(data);
}
void freeText(void *key, void *data) {
  memFree(key, "Graph::Device");
  delete static_cast<Device::Text *>(data);
}
// Edge and node keys are the caller's pointers, held for comparison, so the callbacks leave them
// alone.
void freeEdge(void *, void *data) { delete static_cast<Device::Edge *>(data); }
void freeNode(void *, void *data) { delete static_cast<Device::Node *>(data); }

}  // namespace

struct Device::DeviceState {
  // Colour names and font families match without regard to case, so "Red" and "red" share an
  // entry. Texts compare exactly, since labels that differ in case must be drawn differently.
  TblTable *colors = tblCreate(1, tblCBCompareNoCase, freeColor);
  TblTable *fonts = tblCreate(1, tblCBCompareNoCase, freeFont);
  TblTable *pens = tblCreate(1, tblCBCompareNoCase, freePen);
  TblTable *texts = tblCreate(1, tblCBCompare, freeText);
  TblTable *edges = tblCreate(1, tblCBComparePointer, freeEdge);
  TblTable *nodes = tblCreate(1, tblCBComparePointer, freeNode);
  // In per cent. SetZoom keeps it at 1 or more, which Unscale relies on when it divides by it.
  int zoom = 100;
  RegionList *regions = nullptr;
  Allocstr *key = allocstrNew();  // one reused key buffer; copied only into new entries
  std::vector<Point> points;      // scaled copies handed to the device

  ~DeviceState() {
    delete regions;
    // Texts point to fonts and colours, and pens to colours, so the users are destroyed before
    // what they use. The concrete device's own destructor has already run by now, so a resource's
    // destructor must not call on it.
    for (TblTable *t : {texts, pens, fonts, colors, edges, nodes}) tblDestroy(t);
    allocstrDelete(key);
  }
};

// Resources.

Device::Color::Color(const char *name_, int red_, int green_, int blue_)
    : name(memString(name_, "Graph::Device::Color")), red(red_), green(green_), blue(blue_) {
  if (red == -1) red = green = blue = 0;
}
Device::Color::~Color() { memFree(name, "Graph::Device::Color"); }

Device::Font::Font(const char *name_, int size_, int style_)
    : name(memString(name_, "Graph::Device::Font")), size(size_), style(style_) {}
Device::Font::~Font() { memFree(name, "Graph::Device::Font"); }

// The colour is borrowed: the pen's destructor does not free it.
Device::Pen::Pen(Color *color_, int style_, int width_) : color(color_), style(style_), width(width_) {}
Device::Pen::~Pen() = default;

Device::Text::Text(const char *string_, Font *font_, int width_, int height_, Color *color_,
                   Color *background_)
    : Text(string_, font_, 0, width_, height_, color_, background_) {}
// The string is copied and null becomes an empty one, while the font and the colours stay
// borrowed.
Device::Text::Text(const char *string_, Font *font_, int baseline_, int width_, int height_,
                   Color *color_, Color *background_)
    : string(memString(string_ ? string_ : "", "Graph::Device::Text")),
      font(font_),
      baseline(baseline_),
      width(width_),
      height(height_),
      color(color_),
      background(background_) {}
Device::Text::~Text() { memFree(string, "Graph::Device::Text"); }

Device::Edge::~Edge() = default;
Device::Node::~Node() = default;

// Construction and the zoom rule.

Device::Device() : state(new DeviceState) {}
Device::~Device() { delete state; }

// Resources made before a zoom change stay cached. Font and pen keys hold the scaled size or
// width, so callers must ask again after a change to get a matching resource instead of keeping an
// old pointer.
void Device::SetZoom(int percent) {
  if (percent >= 1) state->zoom = percent;  // 0 would divide, a negative zoom turn the drawing over
}
int Device::GetZoom() const { return state->zoom; }

int Device::Scale(int value) const {
  // At 100 an integer passes through untouched. Otherwise 7 at zoom 150 gives 10.5, rounded to 11.
  if (state->zoom == 100) return value;
  return roundToInt(state->zoom / 100.0 * value);
}
// There is no shortcut at 100 here, because a fraction must still be rounded: 2.6 becomes 3.
int Device::Scale(double value) const { return roundToInt(state->zoom / 100.0 * value); }

int Device::ScalePenWidth(int width) const {
  // Up to four times larger a line keeps its width, so zooming in does not thicken it.
  if (state->zoom >= 100 && state->zoom <= 400) return width;
  // A width of 3 stays 3 at zoom 200, but becomes 2 at zoom 50 (1.5 rounded) and 15 at zoom 500.
  return Scale(width);
}

double Device::Unscale(int value) { return Unscale(double(value)); }
double Device::Unscale(double value) {
  return state->zoom == 100 ? value : value * 100.0 / state->zoom;
}
// GetFont rounds the zoomed size to whole points, so this comes back close to the size asked for,
// not always equal: 10.5 at zoom 150 is 15.75, kept as 16, and returns as 10.67.
double Device::UnscaledFontSize(Font *font) { return font ? Unscale(font->GetSize()) : 0; }
double Device::UnscaledTextWidth(Text *text) { return text ? Unscale(text->GetWidth()) : 0; }
double Device::UnscaledTextHeight(Text *text) { return text ? Unscale(text->GetHeight()) : 0; }

// Virtual defaults.

void Device::Error(const char *) {}
Device::Color *Device::DefaultBackground() { return GetColor("grey"); }
int Device::HasRegions() { return 0; }
int Device::RoutesEdges() { return 0; }
void Device::Invalidate() {}
Device::Color *Device::NewColor(const char *name, int red, int green, int blue) {
  return new Color(name, red, green, blue);
}
Device::Font *Device::NewFont(const char *name, int size, int style) {
  return new Font(name, size, style);
}
Device::Pen *Device::NewPen(Color *color, int style, int width) {
  return new Pen(color, style, width);
}
void Device::EditFilters(int, const char *) {}

void Device::Bezier(const Point *points, int count, Pen *pen) {
  if (points == nullptr || count < 1) return;
  // A start point and groups of three; an incomplete trailing group is ignored,
  // so the polyline has 1 + 10 points per complete group, each one computed.
  const int groups = (count - 1) / 3;
  // Kept apart from state->points, because DrawBezier passes that buffer as the input and filling
  // it here would overwrite the control points.
  std::vector<Point> line;
  line.reserve(size_t(1 + 10 * groups));
  // With fewer than four points there is no complete group and the line is just this point. With 8
  // points, (8 - 1) / 3 = 2 groups use seven of them and the line gets 21.
  line.push_back(points[0]);
  for (int g = 0; g < groups; ++g) {
    const Point *p = points + 3 * g;
    // Starts at 1 because t = 0 would repeat the point already in the line. At i = 10, t is 1 and
    // the result is p[3], which is the next group's p[0].
    for (int i = 1; i <= 10; ++i) {
      const double t = i / 10.0;
      double x[4], y[4];
      for (int k = 0; k < 4; ++k) x[k] = p[k].x, y[k] = p[k].y;
      // De Casteljau's algorithm, done in place: each level moves entry k towards entry k + 1, and
      // counting upwards means k + 1 still holds the previous level's value. For x of 0, 0, 100,
      // 100 and t = 0.5 the levels give 0, 50, 100, then 25, 75, then 50.
      for (int level = 3; level > 0; --level)
        for (int k = 0; k < level; ++k) {
          x[k] += (x[k + 1] - x[k]) * t;
          y[k] += (y[k + 1] - y[k]) * t;
        }
      line.emplace_back(roundToInt(x[0]), roundToInt(y[0]));
    }
  }
  Polyline(line.data(), int(line.size()), pen);
}

void Device::ShowEntity(QdbEntity *) {}
void Device::TipAt(int, int) {}
void Device::TipShow() {}
void Device::TipText(const char *, int) {}
// With null, BeginEdge records nothing, so ConnectEdge finds no edge and passes null to Connect,
// whose default does nothing. A device without structured output can leave all of these as they
// are.
Device::Edge *Device::NewEdge() { return nullptr; }
void Device::EndEdge() {}
Device::Node *Device::NewNode() { return nullptr; }
void Device::EndNode() {}
void Device::Connect(Edge *, Node *, Node *) {}
int Device::HasObjects() { return 0; }
void Device::EntityMenu(int, int, QdbEntity *, Menu *) {}
void Device::BackgroundMenu(int, int, GraphOptions *, Menu *) {}
void Device::ReportProgress(int, const char *) {}
void Device::StatusText(const char *) {}
void Device::SelectEntity(QdbEntity *) {}
void Device::SyncFile(int, int, int) {}
void Device::SpareNotify(int, int, int) {}

// Drawing.

void Device::Begin(int width, int height, Color *background) {
  Begin(width, height, background, Point(0, 0));
}
void Device::Begin(int width, int height, Color *background, Point origin) {
  if (background == nullptr) background = DefaultBackground();
  BeginDrawing(Scale(width), Scale(height), background, Scale(origin.x), Scale(origin.y));
}
void Device::End() { EndDrawing(); }

template <typename P>
std::vector<Point> &Device::ScaledPoints(const P *points, int count) {
  // The result is the one shared buffer, valid until the next call. A device must not call
  // DrawBezier, DrawPolyline or DrawPolygon while it still reads the points it was given.
  std::vector<Point> &scaled = state->points;
  scaled.clear();
  for (int i = 0; i < count; ++i) scaled.emplace_back(Scale(points[i].x), Scale(points[i].y));
  return scaled;
}

void Device::DrawBezier(const Point *points, int count, Pen *pen) {
  if (points == nullptr || count < 1) return;
  Bezier(ScaledPoints(points, count).data(), count, pen);
}

void Device::DrawPolyline(const Point *points, int count, Pen *pen) {
  if (points == nullptr || count < 1) return;
  Polyline(ScaledPoints(points, count).data(), count, pen);
}

namespace {
void closeOutline(std::vector<Point> &points) {
  // Needs at least one point, which both DrawPolygon overloads check.
  const Point &first = points.front(), &last = points.back();
  // Compared after scaling, so ends at 9.8 and 10.2, both 10 at zoom 100, count as closed.
  // Although first refers into the vector being grown, push_back accepts an element of its own
  // vector.
  if (last.x != first.x || last.y != first.y) points.push_back(first);
}
}  // namespace

void Device::DrawPolygon(const Point *points, int count, Pen *pen, Color *fill) {
  if (points == nullptr || count < 1) return;
  std::vector<Point> &scaled = ScaledPoints(points, count);
  closeOutline(scaled);
  // The size is passed instead of count, because closing the outline may have added a point.
  Polygon(scaled.data(), int(scaled.size()), pen, fill);
}

void Device::DrawPolygon(const RealPoint *points, int count, Pen *pen, Color *fill) {
  if (points == nullptr || count < 1) return;
  std::vector<Point> &scaled = ScaledPoints(points, count);
  closeOutline(scaled);
  Polygon(scaled.data(), int(scaled.size()), pen, fill);
}

void Device::DrawEllipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  Ellipse(Scale(cx), Scale(cy), Scale(rx), Scale(ry), pen, fill);
}
void Device::DrawEllipse(int cx, int cy, double rx, double ry, Pen *pen, Color *fill) {
  // Real radii are zoomed before they are rounded: 2.4 at zoom 200 gives 4.8 and so 5, where
  // rounding first would give 4.
  Ellipse(Scale(cx), Scale(cy), Scale(rx), Scale(ry), pen, fill);
}
void Device::DrawEllipse(double cx, double cy, double rx, double ry, Pen *pen, Color *fill) {
  Ellipse(Scale(cx), Scale(cy), Scale(rx), Scale(ry), pen, fill);
}

namespace {
// A corner radius fits in half the height, then half the width, less one.
int limitRadius(int x1, int y1, int x2, int y2, int radius) {
  if (radius == 0) return 0;
  // In a box 100 wide and 20 high, a radius of 15 exceeds 10 and becomes 9. A box of no height
  // gives -1, which the last line raises to 0.
  if (radius > (y2 - y1) / 2) radius = (y2 - y1) / 2 - 1;
  if (radius > (x2 - x1) / 2) radius = (x2 - x1) / 2 - 1;
  return radius < 0 ? 0 : radius;
}
}  // namespace

void Device::DrawRectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) {
  // The corners are ordered before scaling; as the zoom is positive they stay ordered, so
  // limitRadius gets no negative side.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = Scale(x1), y1 = Scale(y1), x2 = Scale(x2), y2 = Scale(y2);
  Rectangle(x1, y1, x2, y2, limitRadius(x1, y1, x2, y2, Scale(radius)), pen, fill);
}
void Device::DrawRectangle(double x1, double y1, double x2, double y2, Pen *pen, Color *fill) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Rectangle(Scale(x1), Scale(y1), Scale(x2), Scale(y2), 0, pen, fill);
}
void Device::DrawRectangle(double x1, double y1, double x2, double y2, double radius, Pen *pen,
                           Color *fill) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int a = Scale(x1), b = Scale(y1), c = Scale(x2), d = Scale(y2);
  Rectangle(a, b, c, d, limitRadius(a, b, c, d, Scale(radius)), pen, fill);
}

void Device::DrawText(int x, int y, Text *text) {
  if (text == nullptr) return;
  // Just the position is scaled here, since GetFont has already applied the zoom to the font size.
  TextOut(Scale(x), Scale(y), text, text->GetBackground());
}

// Cached resources.

Device::Color *Device::GetColor(const char *name) {
  if (name == nullptr) name = "black";
  if (auto *hit = static_cast<Color *>(tblFind(state->colors, name))) return hit;
  int red = -1, green = -1, blue = -1;
  // Seven characters cover the # and three pairs. Further ones do not change the components but
  // remain part of the name; a shorter string is looked up among the names instead.
  if (name[0] == '#' && std::strlen(name) >= 7) {
    red = hexPair(name + 1), green = hexPair(name + 3), blue = hexPair(name + 5);
  } else {
    for (const NamedColor &c : kNamedColors)
      if (strICmp(c.name, name) == 0) {
        red = c.red, green = c.green, blue = c.blue;
        break;
      }
  }
  Color *color = NewColor(name, red, green, blue);
  // The entry is keyed by the colour's own name, not the caller's string, so the key lives as long
  // as the entry.
  if (color != nullptr && tblInsert(state->colors, const_cast<char *>(color->GetName()), color) != 0) {
    // The device named its colour like one it made before: keep the first.
    delete color;
    color = static_cast<Color *>(tblFind(state->colors, name));
  }
  return color;
}

Device::Color *Device::GetColorRGB(int red, int green, int blue) {
  // Masking wraps the values, 256 to 0 and -1 to 255, so each takes two hex digits and the key
  // with its terminator exactly fills eight bytes.
  red &= 0xff, green &= 0xff, blue &= 0xff;
  char key[8];
  std::snprintf(key, sizeof key, "#%02X%02X%02X", unsigned(red), unsigned(green), unsigned(blue));
  // The table is shared with GetColor, so 255, 128, 0 finds a colour asked for earlier as
  // "#ff8000".
  if (auto *hit = static_cast<Color *>(tblFind(state->colors, key))) return hit;
  Color *color = NewColor(key, red, green, blue);
  if (color != nullptr && tblInsert(state->colors, const_cast<char *>(color->GetName()), color) != 0) {
    delete color;
    color = static_cast<Color *>(tblFind(state->colors, key));
  }
  return color;
}

namespace {
// Returns the cached resource under the key, or stores what make() gives (null is not kept).
template <typename R, typename Make>
R *cached(TblTable *table, Allocstr *key, Make make) {
  if (auto *hit = static_cast<R *>(tblFind(table, allocstrText(key)))) return hit;
  // The key is read again after make(), so a device's NewFont, NewPen or NewText must not call
  // GetFont, GetPen or GetText, which would refill the shared buffer.
  R *made = make();
  if (made != nullptr) tblInsert(table, memString(allocstrText(key), "Graph::Device"), made);
  return made;
}
}  // namespace

Device::Font *Device::GetFont(const char *family, double size, int style) {
  if (family == nullptr) family = "Times";
  // Written as a negation so that NaN, like a negative size, also falls back to 12.
  if (!(size >= 0)) size = 12;
  if (state->zoom != 100) size = state->zoom / 100.0 * size;
  // Rounding comes before the key, so sizes that end at the same whole point share a font. Times
  // at 10.5, bold, at zoom 150 has the key "Times@16@B".
  const int points = roundToInt(size);
  Allocstr *key = allocstrClear(state->key);
  allocstrAppend(key, family);
  allocstrAppendChar(key, '@');
  allocstrAppendInt(key, points);
  if (style != 0) {
    allocstrAppendChar(key, '@');
    if (style & 1) allocstrAppendChar(key, 'B');
    if (style & 2) allocstrAppendChar(key, 'I');
  }
  return cached<Font>(state->fonts, key, [&] { return NewFont(family, points, style); });
}

Device::Pen *Device::GetPen(Color *color, int style, int width) {
  // Scaled before the key is built, so zooms that leave the width unchanged share the pen.
  width = ScalePenWidth(width);
  Allocstr *key = allocstrClear(state->key);
  appendAddress(key, color);
  allocstrAppendChar(key, '@');
  allocstrAppendInt(key, style);
  allocstrAppendChar(key, '@');
  allocstrAppendInt(key, width);
  return cached<Pen>(state->pens, key, [&] { return NewPen(color, style, width); });
}

Device::Text *Device::GetText(const char *string, Font *font, Color *color, Color *background) {
  if (string == nullptr) string = "";
  // Defaults must be settled before the key is started, because GetFont clears and fills the same
  // buffer.
  if (font == nullptr) font = GetFont(nullptr, -1, 0);
  if (color == nullptr) color = GetColor(nullptr);  // a text needs a colour to be drawn in
  Allocstr *key = allocstrClear(state->key);
  allocstrAppend(key, string);
  allocstrAppendChar(key, '@');
  appendAddress(key, font);
  allocstrAppendChar(key, '@');
  allocstrAppend(key, color ? color->GetName() : "");
  if (background != nullptr) {
    allocstrAppendChar(key, '@');
    allocstrAppend(key, background->GetName());
  }
  return cached<Text>(state->texts, key, [&] { return NewText(string, font, color, background); });
}

// Host notifications.

void Device::HoverEntity(QdbEntity *entity) { ShowEntity(entity); }
void Device::PlaceTip(int x, int y) { TipAt(Scale(x), Scale(y)); }
void Device::ShowTip() { TipShow(); }
void Device::SetTipText(const char *text, int flag) { TipText(text, flag); }
void Device::OpenEntityMenu(int x, int y, QdbEntity *entity, Menu *menu) {
  EntityMenu(Scale(x), Scale(y), entity, menu);
}
void Device::OpenBackgroundMenu(int x, int y, GraphOptions *options, Menu *menu) {
  BackgroundMenu(Scale(x), Scale(y), options, menu);
}
void Device::ChooseEntity(QdbEntity *entity) { SelectEntity(entity); }
void Device::SetStatus(const char *text) { StatusText(text); }
void Device::ShowSource(int a, int b, int c) { SyncFile(a, b, c); }
void Device::RequestFilterEdit(int criterion, const char *text) { EditFilters(criterion, text); }
// A negative percentage is raised to 0; there is no upper limit.
void Device::Progress(int percent, const char *text) { ReportProgress(percent < 0 ? 0 : percent, text); }

// Structured drawing.

int Device::BuildsObjects() { return HasObjects(); }

// The key is an address that the caller must pass again to ConnectEdge. Begin both nodes and the
// edge before connecting them, or the lookup finds nothing.
void Device::BeginNode(const void *key) {
  if (Node *node = NewNode()) tblAdd(state->nodes, const_cast<void *>(key), node);
}
void Device::FinishNode() { EndNode(); }
void Device::BeginEdge(const void *key) {
  if (Edge *edge = NewEdge()) tblAdd(state->edges, const_cast<void *>(key), edge);
}
void Device::FinishEdge() { EndEdge(); }

void Device::ConnectEdge(const void *edge, const void *from, const void *to) {
  Connect(static_cast<Edge *>(tblFind(state->edges, edge)), static_cast<Node *>(tblFind(state->nodes, from)),
          static_cast<Node *>(tblFind(state->nodes, to)));
}

// Hit regions and pointer events.

void Device::SetRegions(RegionList *regions) {
  // Setting the same list again must return early, or the delete below would destroy the list
  // about to be kept. The device owns the list it is given, and null just drops the old one.
  if (regions == state->regions) return;
  delete state->regions;
  state->regions = regions;
}
RegionList *Device::GetRegions() const { return state->regions; }

void Device::PointerEvent(int event, int x, int y) {
  if (state->regions == nullptr) {
    // Positions arrive in device units and are unscaled here, and OpenBackgroundMenu scales them
    // again. The cast drops the fraction, so 101 at zoom 200 becomes 50 and reaches the menu as
    // 100.
    if (event == HIT_MENU) OpenBackgroundMenu(int(Unscale(x)), int(Unscale(y)), nullptr, nullptr);
    return;
  }
  state->regions->Dispatch(event, int(Unscale(x)), int(Unscale(y)));
}
void Device::MouseMove(int x, int y) { PointerEvent(HIT_MOVE, x, y); }
void Device::MouseHover(int x, int y) { PointerEvent(HIT_HOVER, x, y); }
void Device::MouseMenu(int x, int y) { PointerEvent(HIT_MENU, x, y); }
void Device::MouseDouble(int x, int y) { PointerEvent(HIT_DOUBLE, x, y); }

}  // namespace Graph
