// The interactive drawing device: a graph drawn on a toolkit canvas, its
// primitives on the canvas's paint device context, the drawing's hit regions
// answering the pointer (a move, a rest of half a second, a right press, a
// double click), its view menus as toolkit popups and its tooltips as the
// toolkit's. What the device cannot do itself (status text, the entity
// shown or selected, a source position, progress, errors, the filter editor)
// goes to callbacks of its owner; unsupplied, nothing happens.
//
// GraphCanvas is the canvas that shows one graph: it owns the graph display,
// which owns its Graph::Window.
//
//   GraphCanvas *canvas = new GraphCanvas(frame, host);
//   canvas->ShowGraph(entity, "Invocation");
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "qgraph/device.h"
#include "qgraph/view_menu.h"

class GraphDisplay;
class wxDC;
class wxTipWindow;

// The owner's side of the device; each callback may be empty.
struct GraphWindowHost {
  std::function<void(const char *text)> status;
  std::function<void(QdbEntity *entity)> showEntity;    // the pointer is over it
  std::function<void(QdbEntity *entity)> selectEntity;  // chosen by a double click or a menu
  std::function<void(int file, int line, int column)> sourcePosition;
  std::function<void(int percent, const char *text)> progress;
  std::function<void(const char *text)> error;
  // The graphic-filter editor: criterion 0 the whole list, else a new filter of that criterion and text.
  std::function<void(int criterion, const char *text)> editFilters;
};

// One value of a display option in the background menu's option sub-menus; choosing it sets it
// through the option set's option string.
class OptionValueItem : public Menu {
 public:
  OptionValueItem(Menu *parent, GraphOptions *options, const char *name, const char *value, int checked);
  void Run() override;
  GraphOptions *options;  // not owned
  std::string name;
  int checked;
};

// Shows a menu as a popup at a canvas point and answers the chosen item (null: dismissed). Items with
// a null text are separators, items with items sub-menus; an OptionValueItem shows checked when it is.
using GraphMenuPresenter = Menu *(*)(wxWindow *canvas, Menu *menu, int x, int y);
void graphWindowMenuPresenterSet(GraphMenuPresenter presenter);  // null: the toolkit's popup again

namespace Graph {

class Window : public Device {
 public:
  explicit Window(wxWindow *canvas, GraphWindowHost host = GraphWindowHost());
  ~Window() override;

  void Error(const char *text) override;
  int HasRegions() override { return 1; }
  void Invalidate() override;  // a repaint of the canvas
  Font *NewFont(const char *name, int size, int style) override;
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override;
  void BeginDrawing(int width, int height, Color *background, int originX, int originY) override;
  void EndDrawing() override;
  void EditFilters(int criterion, const char *text) override;
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override;
  void Polyline(const Point *points, int count, Pen *pen) override;
  void Polygon(const Point *points, int count, Pen *pen, Color *fill) override;
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override;
  void TextOut(int x, int y, Text *text, Color *background) override;
  void ShowEntity(QdbEntity *entity) override;
  void TipAt(int x, int y) override;
  void TipShow() override;
  void TipText(const char *text, int flag) override;
  void EntityMenu(int x, int y, QdbEntity *entity, Menu *menu) override;
  void BackgroundMenu(int x, int y, GraphOptions *options, Menu *menu) override;
  void ReportProgress(int percent, const char *text) override;
  void StatusText(const char *text) override;
  void SelectEntity(QdbEntity *entity) override;
  void SyncFile(int a, int b, int c) override;

  // The drawing target: the canvas's paint context while it paints; a test may give its own.
  void SetTarget(wxDC *dc) { target = dc; }
  void Paint(GraphDisplay *display);  // paints the display on the canvas now
  int Paints() const { return paints; }
  const std::string &TipShown() const { return tipShown; }  // "" when no tip is up
  wxSize DrawingSize() const { return drawingSize; }

 private:
  void OnMotion(wxMouseEvent &event);
  void OnRest(wxTimerEvent &event);
  void OnRightDown(wxMouseEvent &event);
  void OnDoubleClick(wxMouseEvent &event);
  void OnLeave(wxMouseEvent &event);
  void HideTip();
  void Popup(int x, int y, Menu *menu, GraphOptions *options);

  wxWindow *canvas;
  GraphWindowHost host;
  wxDC *target = nullptr;
  wxWindowID restId;
  wxTimer rest;
  wxPoint pointer;
  wxPoint tipPoint;
  std::string tipText, tipShown;
  wxTipWindow *tip = nullptr;
  wxSize drawingSize;
  int paints = 0;
};

}  // namespace Graph

// The canvas of one graph: it owns the display drawn on it and paints it when asked.
class GraphCanvas : public wxWindow {
 public:
  GraphCanvas(wxWindow *parent, GraphWindowHost host = GraphWindowHost());
  ~GraphCanvas() override;
  // The named graph of the entity (graph_list.h) on a new device of this canvas, replacing the one
  // shown; false when the list has no such graph.
  bool ShowGraph(QdbEntity *entity, const char *name);
  GraphDisplay *Display() const { return display; }
  Graph::Window *Device() const;

 private:
  void OnPaint(wxPaintEvent &event);
  GraphWindowHost host;
  GraphDisplay *display = nullptr;
};
