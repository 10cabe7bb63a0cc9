// The interactive drawing device on a toolkit canvas. Primitives go to the
// device context of the paint in progress (or one a test gives); outside a
// paint, texts are measured on the canvas itself. Menus that the drawing's
// regions hand over become popups through one presenter, so tests can
// answer them; the device then runs the chosen item and deletes the menu.
#include "gui/graph_window.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/tipwin.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "qgraph/graph_display.h"
#include "qgraph/graph_list.h"

// ---- menus ----

OptionValueItem::OptionValueItem(Menu *parent, GraphOptions *options_, const char *name_, const char *value,
                                 int checked_)
    : Menu(parent, value, 1), options(options_), name(name_ ? name_ : ""), checked(checked_) {}

// The item's text is the value, so name "Level" with text "1 Level" sets "Level=1 Level". The
// redraw is left to Window::Popup.
void OptionValueItem::Run() {
  if (options && GetText()) options->SetString((name + "=" + GetText()).c_str());
}

namespace {

// The toolkit's popup: item ids map back to the menu items.
void addItems(wxMenu *into, Menu *menu, std::map<int, Menu *> &ids) {
  int count = 0;
  Menu **items = menu->GetItems(&count);
  for (int i = 0; i < count; i++) {
    Menu *item = items[i];
    int children = 0;
    item->GetItems(&children);
    // An item without text stands for a separator; it gets no id and cannot be chosen.
    if (!item->GetText()) {
      into->AppendSeparator();
    } else if (children > 0) {
      auto *sub = new wxMenu;
      // The same map goes down into the submenus, so an item found at any depth can be looked up
      // by its id afterwards.
      addItems(sub, item, ids);
      into->AppendSubMenu(sub, wxString::FromUTF8(item->GetText()));
    } else {
      // The map's size serves as the counter: the first selectable item gets wxID_HIGHEST + 1, the
      // next one + 2. Separators and submenu titles use up no id.
      const int id = wxID_HIGHEST + 1 + static_cast<int>(ids.size());
      ids[id] = item;
      auto *value = dynamic_cast<OptionValueItem *>(item);
      // Check may only be called on an item made as a check item, hence the two ways of appending.
      wxMenuItem *made = value ? into->AppendCheckItem(id, wxString::FromUTF8(item->GetText()))
                               : into->Append(id, wxString::FromUTF8(item->GetText()));
      if (value) made->Check(value->checked != 0);
      made->Enable(item->IsEnabled() != 0);
    }
  }
}

// A popup closed without a choice yields wxID_NONE, which is not in the map, so the answer is
// null.
Menu *toolkitPopup(wxWindow *canvas, Menu *menu, int x, int y) {
  wxMenu popup;
  std::map<int, Menu *> ids;
  addItems(&popup, menu, ids);
  const int chosen = canvas->GetPopupMenuSelectionFromUser(popup, wxPoint(x, y));
  auto found = ids.find(chosen);
  return found == ids.end() ? nullptr : found->second;
}

GraphMenuPresenter presenter = toolkitPopup;

// A missing colour is black here, while penOf and brushOf turn a missing pen or fill into a
// transparent one.
wxColour colourOf(Graph::Device::Color *color) {
  return color ? wxColour(color->GetRed(), color->GetGreen(), color->GetBlue()) : *wxBLACK;
}

// Style 1 is dashed, 2 dotted and any other value solid; widths below 1 are raised to 1.
wxPen penOf(Graph::Device::Pen *pen) {
  if (!pen) return *wxTRANSPARENT_PEN;
  const wxPenStyle style = pen->GetStyle() == 1 ? wxPENSTYLE_SHORT_DASH
                           : pen->GetStyle() == 2 ? wxPENSTYLE_DOT
                                                  : wxPENSTYLE_SOLID;
  return wxPen(colourOf(pen->GetColor()), std::max(1, pen->GetWidth()), style);
}

wxBrush brushOf(Graph::Device::Color *fill) { return fill ? wxBrush(colourOf(fill)) : *wxTRANSPARENT_BRUSH; }

// A font of the device with the toolkit's font made for it.
class WindowFont : public Graph::Device::Font {
 public:
  // Bit 1 of the style means bold and bit 2 italic, so 3 gives both. Sizes below 1 are raised to
  // 1.
  WindowFont(const char *name, int size, int style)
      : Font(name, size, style),
        font(wxFontInfo(std::max(1, size)).FaceName(wxString::FromUTF8(name ? name : "")).Bold(style & 1).Italic(
            (style & 2) != 0)) {}
  wxFont font;
};

// A null font, or one that NewFont did not make, falls back to the toolkit's normal font.
wxFont fontOf(Graph::Device::Font *font) {
  auto *own = dynamic_cast<WindowFont *>(font);
  return own ? own->font : *wxNORMAL_FONT;
}

// "a\n\nb" gives three lines, the middle one empty; a final newline adds none. Null or empty text
// gives one empty line, so it still has a height. NewText and TextOut both split here, which keeps
// measured and drawn lines the same.
std::vector<std::string> linesOf(const char *text) {
  std::vector<std::string> lines;
  std::istringstream in(text ? text : "");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::vector<wxPoint> pointsOf(const Graph::Point *points, int count) {
  std::vector<wxPoint> out;
  for (int i = 0; i < count; i++) out.emplace_back(points[i].x, points[i].y);
  return out;
}

}  // namespace

void graphWindowMenuPresenterSet(GraphMenuPresenter chosen) { presenter = chosen ? chosen : toolkitPopup; }

namespace Graph {

// ---- the device ----

Window::Window(wxWindow *canvas_, GraphWindowHost host_)
    : canvas(canvas_), host(std::move(host_)), restId(wxWindow::NewControlId()), rest(canvas_, restId) {
  // The timer's events arrive at the canvas too, told apart by restId. Each Bind here needs its
  // matching Unbind in the destructor.
  canvas->Bind(wxEVT_MOTION, &Window::OnMotion, this);
  canvas->Bind(wxEVT_RIGHT_DOWN, &Window::OnRightDown, this);
  canvas->Bind(wxEVT_LEFT_DCLICK, &Window::OnDoubleClick, this);
  canvas->Bind(wxEVT_LEAVE_WINDOW, &Window::OnLeave, this);
  canvas->Bind(wxEVT_TIMER, &Window::OnRest, this, restId);
}

// The canvas must outlive the device, since the handlers are taken off it here; left bound, they
// would call into a deleted object.
Window::~Window() {
  rest.Stop();
  HideTip();
  canvas->Unbind(wxEVT_MOTION, &Window::OnMotion, this);
  canvas->Unbind(wxEVT_RIGHT_DOWN, &Window::OnRightDown, this);
  canvas->Unbind(wxEVT_LEFT_DCLICK, &Window::OnDoubleClick, this);
  canvas->Unbind(wxEVT_LEAVE_WINDOW, &Window::OnLeave, this);
  canvas->Unbind(wxEVT_TIMER, &Window::OnRest, this, restId);
  wxWindow::UnreserveControlId(restId);
}

void Window::Error(const char *text) {
  if (host.error) host.error(text);
}

void Window::Invalidate() { canvas->Refresh(); }

Device::Font *Window::NewFont(const char *name, int size, int style) { return new WindowFont(name, size, style); }

Device::Text *Window::NewText(const char *string, Font *font, Color *color, Color *background) {
  // Measured where it will be drawn: the paint's context, else the canvas's own.
  std::unique_ptr<wxDC> own;
  wxDC *dc = target;
  if (!dc) {
    own.reset(new wxClientDC(canvas));
    dc = own.get();
  }
  dc->SetFont(fontOf(font));
  int width = 0, height = 0, baseline = 0;
  bool first = true;
  for (const std::string &line : linesOf(string)) {
    wxCoord w = 0, h = 0, descent = 0;
    dc->GetTextExtent(wxString::FromUTF8(line.empty() ? " " : line.c_str()), &w, &h, &descent);
    // An empty line is measured as a space to get its height, but adds no width.
    if (line.empty()) w = 0;
    width = std::max(width, static_cast<int>(w));
    if (first) baseline = static_cast<int>(h - descent);
    first = false;
    height += static_cast<int>(h);
  }
  return new Text(string, font, baseline, width, height, color, background);
}

void Window::BeginDrawing(int width, int height, Color *background, int, int) {
  // The size is noted even outside a paint, when nothing can be cleared.
  drawingSize = wxSize(width, height);
  if (!target) return;
  target->SetBackground(wxBrush(background ? colourOf(background) : *wxWHITE));
  target->Clear();
}

void Window::EndDrawing() {}

void Window::EditFilters(int criterion, const char *text) {
  if (host.editFilters) host.editFilters(criterion, text);
}

// The radii are counted from the centre pixel: cx = 10 and rx = 5 cover x = 5 to 15, which is 2 *
// 5 + 1 = 11 pixels.
void Window::Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  if (!target) return;
  target->SetPen(penOf(pen));
  target->SetBrush(brushOf(fill));
  target->DrawEllipse(cx - rx, cy - ry, 2 * rx + 1, 2 * ry + 1);
}

void Window::Polyline(const Point *points, int count, Pen *pen) {
  if (!target || count < 2) return;
  target->SetPen(penOf(pen));
  std::vector<wxPoint> line = pointsOf(points, count);
  target->DrawLines(count, line.data());
}

void Window::Polygon(const Point *points, int count, Pen *pen, Color *fill) {
  if (!target || count < 2) return;
  target->SetPen(penOf(pen));
  target->SetBrush(brushOf(fill));
  std::vector<wxPoint> shape = pointsOf(points, count);
  target->DrawPolygon(count, shape.data());
}

// Both corners belong to the rectangle, so x1 = 10 and x2 = 19 give a width of 10.
void Window::Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) {
  if (!target) return;
  target->SetPen(penOf(pen));
  target->SetBrush(brushOf(fill));
  if (radius > 0)
    target->DrawRoundedRectangle(x1, y1, x2 - x1 + 1, y2 - y1 + 1, radius);
  else
    target->DrawRectangle(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

void Window::TextOut(int x, int y, Text *text, Color *background) {
  if (!target || !text) return;
  target->SetFont(fontOf(text->GetFont()));
  target->SetTextForeground(colourOf(text->GetColor()));
  // The caller's background wins over the text's own; with neither, what lies behind the text
  // shows through.
  Color *behind = background ? background : text->GetBackground();
  target->SetBackgroundMode(behind ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
  if (behind) target->SetTextBackground(colourOf(behind));
  int top = y;
  for (const std::string &line : linesOf(text->GetString())) {
    const wxString shown = wxString::FromUTF8(line.c_str());
    target->DrawText(shown, x, top);
    // The step down uses the same space-for-empty rule as NewText, so the drawn lines fill the
    // measured height.
    top += target->GetTextExtent(line.empty() ? wxString(" ") : shown).GetHeight();
  }
  target->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void Window::ShowEntity(QdbEntity *entity) {
  if (host.showEntity) host.showEntity(entity);
}

void Window::TipAt(int x, int y) { tipPoint = wxPoint(x, y); }

void Window::TipText(const char *text, int) { tipText = text ? text : ""; }

// Shows what TipAt and TipText stored, so both have to be called before it. An empty text just
// takes the old tip away.
void Window::TipShow() {
  HideTip();
  if (tipText.empty()) return;
  // The tip window gets the address of `tip` and sets it to null when it closes by itself, so
  // HideTip does not touch a window that is gone. Lines wrap at 400 pixels.
  tip = new wxTipWindow(canvas, wxString::FromUTF8(tipText.c_str()), 400, &tip);
  tip->Move(canvas->ClientToScreen(tipPoint) + wxPoint(12, 12));
  tipShown = tipText;
}

void Window::HideTip() {
  if (tip) {
    // The link is cut before closing: the window may be destroyed later, and would then clear
    // `tip` when it may already hold the next one.
    tip->SetTipWindowPtr(nullptr);
    tip->Close();
    tip = nullptr;
  }
  tipShown.clear();
}

void Window::EntityMenu(int x, int y, QdbEntity *, Menu *menu) { Popup(x, y, menu, nullptr); }

void Window::BackgroundMenu(int x, int y, GraphOptions *options, Menu *menu) {
  // The option set and the menu are the device's now: both go when the popup is over.
  if (menu && options) {
    // The names are copied so that the loop does not rely on the option set's array staying in
    // place during the Value and Values calls.
    std::vector<std::string> names;
    for (const char *const *name = options->Names(); name && *name; name++) names.emplace_back(*name);
    for (const std::string &name : names) {
      const char *current = options->Value(name.c_str());
      const std::string now = current ? current : "";
      auto *sub = new Menu(menu, name.c_str(), 1);
      std::vector<std::string> values;
      for (const char *const *value = options->Values(name.c_str()); value && *value; value++) values.emplace_back(*value);
      // The comparison ignores case, so a current value of "1 level" ticks the entry "1 Level".
      for (const std::string &value : values)
        new OptionValueItem(sub, options, name.c_str(), value.c_str(), wxString(value).IsSameAs(now, false));
    }
  }
  Popup(x, y, menu, options);
}

void Window::Popup(int x, int y, Menu *menu, GraphOptions *options) {
  // Popup owns both objects on every path, including the early returns. The chosen item belongs to
  // the menu and may point to the options, so it has to run before they are released here at the
  // end.
  std::unique_ptr<Menu> owned(menu);
  std::unique_ptr<GraphOptions> ownedOptions(options);
  int count = 0;
  if (!menu || !menu->GetItems(&count) || count == 0) return;  // an empty menu is not shown
  HideTip();
  Menu *chosen = presenter(canvas, menu, x, y);
  if (!chosen) return;
  chosen->Run();
  // An option set through its string does not redraw by itself.
  if (dynamic_cast<OptionValueItem *>(chosen)) Invalidate();
}

void Window::ReportProgress(int percent, const char *text) {
  if (host.progress) host.progress(percent, text);
}

void Window::StatusText(const char *text) {
  if (host.status) host.status(text);
}

void Window::SelectEntity(QdbEntity *entity) {
  if (host.selectEntity) host.selectEntity(entity);
}

void Window::SyncFile(int a, int b, int c) {
  if (host.sourcePosition) host.sourcePosition(a, b, c);
}

void Window::Paint(GraphDisplay *display) {
  paints++;
  if (display) display->Redraw();
}

// ---- the pointer ----

void Window::OnMotion(wxMouseEvent &event) {
  // The position is kept because the timer event carries none; OnRest reports the hover at this
  // point.
  pointer = event.GetPosition();
  HideTip();
  rest.StartOnce(500);  // a rest is half a second without a move
  MouseMove(pointer.x, pointer.y);
  event.Skip();
}

void Window::OnRest(wxTimerEvent &) { MouseHover(pointer.x, pointer.y); }

void Window::OnRightDown(wxMouseEvent &event) {
  // Stopping the timer keeps a hover from being reported while the menu is open.
  rest.Stop();
  MouseMenu(event.GetX(), event.GetY());
}

void Window::OnDoubleClick(wxMouseEvent &event) {
  rest.Stop();
  MouseDouble(event.GetX(), event.GetY());
}

void Window::OnLeave(wxMouseEvent &event) {
  // Otherwise OnRest would report a hover at the last point inside the canvas although the pointer
  // has left it.
  rest.Stop();
  event.Skip();
}

}  // namespace Graph

// ---- the canvas ----

GraphCanvas::GraphCanvas(wxWindow *parent, GraphWindowHost host_)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), host(std::move(host_)) {
  // With this style the toolkit does not erase the background first, so each paint has to cover
  // the whole area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &GraphCanvas::OnPaint, this);
}

GraphCanvas::~GraphCanvas() { delete display; }

// The old display goes before the new device is made. False means Create gave no display; the
// canvas then paints plain white.
bool GraphCanvas::ShowGraph(QdbEntity *entity, const char *name) {
  delete display;
  display = GraphList(entity).Create(name, new Graph::Window(this, host));
  Refresh();
  return display != nullptr;
}

Graph::Window *GraphCanvas::Device() const {
  // The cast relies on ShowGraph, which hands Create a Graph::Window as the device.
  return display ? static_cast<Graph::Window *>(display->device) : nullptr;
}

void GraphCanvas::OnPaint(wxPaintEvent &) {
  // The paint context is made even with nothing to draw, because a paint handler must create one
  // for the area to count as repainted.
  wxPaintDC dc(this);
  Graph::Window *device = Device();
  if (!device) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return;
  }
  device->SetTarget(&dc);
  device->Paint(display);
  // `dc` ends with this method, so the device must not keep it. With a null target the drawing
  // calls do nothing and NewText measures on the canvas.
  device->SetTarget(nullptr);
}
