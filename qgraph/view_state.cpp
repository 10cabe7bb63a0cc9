// The view drawing's host and state.
#include "qgraph/view_state.h"

#include "base/mem.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/view_registry.h"

// ---- the host ----

DeviceDiagHost::DeviceDiagHost(Graph::Device *device_) : device(device_) {}

DeviceDiagHost::~DeviceDiagHost() { memFree(fontName, "DeviceDiagHost"); }

int DeviceDiagHost::FontSize() { return fontSize; }

void DeviceDiagHost::SetFont(const char *family, int size) {
  // The new name is copied before the old one is freed, so the call also works when family points
  // at the current fontName.
  char *copy = family ? memString(family, "DeviceDiagHost") : nullptr;
  memFree(fontName, "DeviceDiagHost");
  fontName = copy;
  fontSize = size;
}

void DeviceDiagHost::Progress(int percent, const char *text) { device->Progress(percent, text); }

// Before SetFont has set a positive size, the device is asked with size -1 instead of the stored
// value.
Graph::Device::Font *DeviceDiagHost::Font() { return device->GetFont(fontName, fontSize > 0 ? fontSize : -1, 0); }

void DeviceDiagHost::TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) {
  int red = 0, green = 0, blue = 0;
  drawColorGet(textColor, &red, &green, &blue);
  Graph::Device::Color *color = device->GetColorRGB(red, green, blue);
  Graph::Device::Color *background = device->DefaultBackground();
  // Background colour 0 keeps the device's default background; other values are looked up as
  // drawing colours.
  if (backgroundColor != 0) {
    drawColorGet(backgroundColor, &red, &green, &blue);
    background = device->GetColorRGB(red, green, blue);
  }
  Graph::Device::Text *measured = device->GetText(text, Font(), color, background);
  *width = measured ? int(device->UnscaledTextWidth(measured) + 0.5) : 0;
  *height = measured ? int(device->UnscaledTextHeight(measured) + 0.5) : 0;
}

// ---- the state ----

ViewState::ViewState(const char *viewName, QdbEntity *entity, Graph::Device *device_)
    : host(new DeviceDiagHost(device_)), device(device_) {
  ViewConfig *config = viewlogConfigForEntity(viewlogLookup(viewName), entity);
  diagram = diagNew(config, entity, nullptr, host, 0);
  if (!diagram) host = nullptr;  // an Alias that leads nowhere: diagNew deleted the host
  rebuildPending = 1;
  regionsStale = 1;
  // The views offer "12pt"; a view without that value keeps its own scale.
  diagOptionSet(diagram, "Scale", "12pt");
  device->SetRegions(nullptr);
}

// The cast relies on the diagram's host being a DeviceDiagHost. The pending flags stay 0 here, so
// unlike the other constructor this one asks for no reload.
ViewState::ViewState(Diagram *diagram_, Graph::Device *device_)
    : host(diagram_ ? static_cast<DeviceDiagHost *>(diagram_->host) : nullptr), device(device_), diagram(diagram_) {}

ViewState::~ViewState() {
  // The host goes with the diagram, so it is not deleted here.
  diagListRemove(diagram);
  memFree(progressText, "ViewState");
}

void ViewState::Refresh(int stale) {
  if (stale == 1) regionsStale = 1;
  device->Invalidate();
}

void ViewState::SetTotal(int n, const char *text) {
  // The total is at least 1, which keeps the division in Tick away from zero.
  progressTotal = n > 1 ? n : 1;
  progressCount = 0;
  // One step is a hundredth of the total, held between 1 and 100: a total of 50 gives 1, 250 gives
  // 2 and 20000 gives 100.
  progressStep = progressTotal / 100;
  if (progressStep < 1) progressStep = 1;
  if (progressStep > 100) progressStep = 100;
  char *copy = memString(text, "ViewState");
  memFree(progressText, "ViewState");
  progressText = copy;
}

void ViewState::Tick() {
  progressCount++;
  if (progressCount <= 0) progressCount = 1;
  // More ticks than announced raise the total, so the percentage stops at 100. With a total of 250
  // the step is 2, and tick 50 reports 20.
  if (progressCount > progressTotal) progressTotal = progressCount;
  if (progressCount % progressStep == 0 && !device->HasRegions())
    device->Progress(int(double(progressCount) / progressTotal * 100), progressText);
}

int ViewState::IsTree() const { return diagram && diagram->kind == VIEW_TREE; }
