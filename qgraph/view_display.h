// The view display: the graph display of a view of the view-definition
// language. It makes the view's diagram for one entity on a host that
// measures texts on the drawing device itself, lets the tree or declaration
// engine lay it out, and paints the layout with the device's operations
// (qgraph/view_painter.h), leaving hit regions and, on devices that build
// objects, node and edge objects behind. It is the device-drawn twin of the
// image export, which paints the same layouts straight onto gd images.
#pragma once

#include "qgraph/device.h"
#include "qgraph/diagram.h"
#include "qgraph/graph_display.h"

struct QdbEntity;

// The diagram's host: texts are measured in the device's fonts, progress goes to the device.
class DeviceDiagHost : public DiagHost {
 public:
  explicit DeviceDiagHost(Graph::Device *device);  // not owned
  ~DeviceDiagHost() override;
  int FontSize() override;
  void SetFont(const char *family, int size) override;
  void Progress(int percent, const char *text) override;
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override;

  Graph::Device::Font *Font();  // the font the layout's last set-font call left ("Times" without one)

 private:
  Graph::Device *device;
  char *fontName = nullptr;
  int fontSize = 0;
};

enum { VIEW_PHASE_IDLE = 0, VIEW_PHASE_RELOAD = 1, VIEW_PHASE_LAYOUT = 2, VIEW_PHASE_DRAW = 3 };

class ViewState {
 public:
  // The view's definition for the entity, a diagram on a new host for the device, not built yet;
  // the first drawing reloads it. "Scale" is set to "12pt", the device's regions are cleared.
  ViewState(const char *viewName, QdbEntity *entity, Graph::Device *device);
  ViewState(Diagram *diagram, Graph::Device *device);  // takes a diagram made on a host for the device
  ~ViewState();                                        // destroys the diagram and its host
  ViewState(const ViewState &) = delete;
  ViewState &operator=(const ViewState &) = delete;

  void Refresh(int regionsStale);       // 1 also rebuilds the regions at the next drawing; invalidates
  void SetTotal(int n, const char *text);  // progress of the drawing
  void Tick();                          // reports every step-th unit to a device without regions
  int IsTree() const;                   // the diagram is a tree view's

  DeviceDiagHost *host;  // owned by the diagram
  Graph::Device *device;
  Diagram *diagram;
  int rebuildPending = 0, relayoutPending = 0, regionsStale = 0, keepExpansion = 0;
  int progressStep = 1, progressCount = 0, progressTotal = 1;
  char *progressText = nullptr;
  int aborted = 0;
  int phase = VIEW_PHASE_IDLE;
};

// The view's options: read from and set in the diagram's own option list.
class ViewOptions : public GraphOptions {
 public:
  explicit ViewOptions(ViewState *state);
  const char *Value(const char *name) override;
  // By the option's update level: 2 lays out again, 3 reloads at the next drawing; redraw 1 also
  // invalidates the device. An unchanged value does nothing.
  void Set(const char *name, const char *value, int redraw) override;
  const char *const *Names() override;  // without hidden options and "Scale"
  const char *const *Values(const char *name) override;

 private:
  ViewState *state;
};

class ViewDisplay : public GraphDisplay {
 public:
  ViewDisplay(const char *viewName, QdbEntity *entity, Graph::Device *device);  // takes the device
  ~ViewDisplay() override;

  void SetZoom(int percent) override;  // lays out again at the next drawing
  void Abort() override;               // stops the reload, layout or painting in progress
  int AbortState() override;
  GraphDisplay *Clone(Graph::Device *device) override;  // the layout copied and laid out again; no regions
  void Draw() override;
  void OptionsChanged() override;  // reloads at the next drawing, keeping the tree's expansion
  GraphOptions *OwnOptions() override;

  ViewState *State() { return state; }

 private:
  ViewDisplay(Diagram *diagram, Graph::Device *device);
  ViewState *state;
  ViewOptions *options;
};
