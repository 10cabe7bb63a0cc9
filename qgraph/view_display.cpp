// The view display. A drawing runs in phases (reload, layout, painting) so
// that an abort arriving from a progress report reaches the engine that is
// working; the hit regions of the last drawing point at tree nodes, so they
// are taken off the device before anything that may destroy those nodes.
#include "qgraph/view_display.h"

#include "qgraph/hit_region.h"
#include "qgraph/view_menu.h"
#include "qgraph/view_options.h"
#include "qgraph/view_painter.h"
#include "qgraph/view_registry.h"

// ---- the options ----

ViewOptions::ViewOptions(ViewState *state_) : state(state_) {}

const char *ViewOptions::Value(const char *name) { return diagOptionValue(state->diagram, name); }

void ViewOptions::Set(const char *name, const char *value, int redraw) {
  const int level = diagOptionSet(state->diagram, name, value);
  if (level == OPTION_RELAYOUT) state->relayoutPending = 1;
  if (level == OPTION_RELOAD) state->rebuildPending = 1;
  if (level >= 1 && level <= 3 && redraw == 1) state->Refresh(0);
}

const char *const *ViewOptions::Names() { return diagOptionNames(state->diagram, 0); }

const char *const *ViewOptions::Values(const char *name) { return diagOptionValues(state->diagram, name); }

// ---- the display ----

ViewDisplay::ViewDisplay(const char *viewName, QdbEntity *entity, Graph::Device *device_)
    : GraphDisplay(device_), state(new ViewState(viewName, entity, device_)), options(new ViewOptions(state)) {}

ViewDisplay::ViewDisplay(Diagram *diagram, Graph::Device *device_)
    : GraphDisplay(device_), state(new ViewState(diagram, device_)), options(new ViewOptions(state)) {}

ViewDisplay::~ViewDisplay() {
  delete state;
  delete options;
}

void ViewDisplay::SetZoom(int percent) {
  state->relayoutPending = 1;
  GraphDisplay::SetZoom(percent);
}

void ViewDisplay::Abort() {
  if (state->phase == VIEW_PHASE_RELOAD || state->phase == VIEW_PHASE_LAYOUT) diagAbort(state->diagram);
  if (state->phase == VIEW_PHASE_DRAW) state->aborted = 1;
  device->SetRegions(nullptr);
}

int ViewDisplay::AbortState() {
  if (state->phase == VIEW_PHASE_RELOAD || state->phase == VIEW_PHASE_LAYOUT) return diagAborted(state->diagram);
  return state->phase == VIEW_PHASE_DRAW ? state->aborted : 0;
}

GraphDisplay *ViewDisplay::Clone(Graph::Device *target) {
  Diagram *copy = diagCopy(state->diagram, new DeviceDiagHost(target), 1);
  return new ViewDisplay(copy, target);
}

void ViewDisplay::Draw() {
  ViewState &s = *state;
  if (diagAborted(s.diagram)) return;
  if (s.rebuildPending || s.relayoutPending) {
    // A reload destroys the nodes that the regions point at; an event let through by a progress
    // report must not reach them.
    device->SetRegions(nullptr);
    if (s.rebuildPending) {
      s.phase = VIEW_PHASE_RELOAD;
      diagReload(s.diagram, s.keepExpansion);
      s.rebuildPending = s.relayoutPending = s.keepExpansion = 0;
    } else {
      s.phase = VIEW_PHASE_LAYOUT;
      diagRelayout(s.diagram);
      s.relayoutPending = 0;
    }
    s.regionsStale = 1;
    s.phase = VIEW_PHASE_IDLE;
  }
  if (diagAborted(s.diagram)) return;
  RegionList *regions = s.regionsStale ? new RegionList(device) : nullptr;
  s.phase = VIEW_PHASE_DRAW;
  const int kind = s.diagram ? s.diagram->kind : 0;
  if (kind == VIEW_DECL) viewDrawDecl(&s, regions);
  if (kind == VIEW_TREE) viewDrawTree(&s, regions);
  if (regions) {
    regions->Add(new BackgroundRegion(this, &s), 0);
    device->SetRegions(regions);
    s.regionsStale = 0;
  }
  device->End();
  const int filtered = diagFilteredCount(s.diagram);
  if (filtered == 0) device->SetStatus("");
  else if (filtered == 1) device->SetStatus("1 entity filtered from view");
  else device->SetStatus((std::to_string(filtered) + " entities filtered from view").c_str());
  s.phase = VIEW_PHASE_IDLE;
  s.aborted = 0;
}

void ViewDisplay::OptionsChanged() {
  state->keepExpansion = 1;
  state->rebuildPending = 1;
  state->Refresh(1);
}

GraphOptions *ViewDisplay::OwnOptions() { return options; }
