// The view display: the graph display of a view of the view-definition
// language. It makes the view's diagram for one entity on a host that
// measures texts on the drawing device itself, lets the tree or declaration
// engine lay it out, and paints the layout with the device's operations
// (qgraph/view_painter.h), leaving hit regions and, on devices that build
// objects, node and edge objects behind. It is the device-drawn twin of the
// image export, which paints the same layouts straight onto gd images.
#pragma once

#include "qgraph/graph_display.h"
#include "qgraph/view_state.h"

struct QdbEntity;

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
