// The state of one view drawing on a device, which the view display, its painter and the hit regions
// and menus it leaves behind share: the diagram, on a host that measures texts in the device's fonts,
// the drawing's phase, progress and pending work.
#pragma once

#include "qgraph/device.h"
#include "qgraph/diagram.h"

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
