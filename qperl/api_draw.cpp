// ent_draw and visio_draw: an entity's graph of its graph list drawn once
// into a file on the device the call chooses. Failures come back as texts,
// never as Perl errors. A Visio device that could not reach Visio is asked
// before anything is drawn: the script is told so, and no drawing is counted
// for visio_quit.
#include <strings.h>

#include <cstring>
#include <memory>
#include <string>

#include "qgraph/graph_display.h"
#include "qgraph/graph_list.h"
#include "qgraph/raster_device.h"
#include "qgraph/svg_device.h"
#include "qgraph/visio_device.h"
#include "qperl/api_frame.h"
#include "qperl/api_graph.h"
#include "qperl/api_util.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// The device for a file by its extension (any case), or null for a type not drawn.
Graph::Device *deviceFor(const char *path) {
  const char *dot = std::strrchr(path, '.');
  if (!dot) return nullptr;
  if (strcasecmp(dot, ".png") == 0 || strcasecmp(dot, ".jpg") == 0) return new Graph::File(path);
  if (strcasecmp(dot, ".svg") == 0) return new Graph::Svg(path);
  if (strcasecmp(dot, ".vsd") == 0) return new Graph::Visio(path);
  return nullptr;
}

// Draws the named graph of the entity on the device (taken): null, or the error text.
std::string draw(QdbEntity *entity, const char *name, Graph::Device *device, const char *options) {
  GraphList list(entity);
  auto *visio = dynamic_cast<Graph::Visio *>(device);
  std::unique_ptr<GraphDisplay> display(list.Create(name, device));
  if (!display) return "unknown graph";
  if (options) {
    std::unique_ptr<GraphOptions> set(display->Options());
    if (const char *error = set->SetString(options)) return error;
  }
  if (visio && visio->Failure()) return visio->Failure();
  if (visio) apiVisioUsedSet(1);
  display->Redraw();
  if (visio && visio->Failure()) return visio->Failure();
  return "";
}

// (entity, graph, file [, options]): undef, or the error text.
void drawCall(pTHX_ CV *cv, bool visio) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  const std::string name = apiText(aTHX_ ST(1)), path = apiText(aTHX_ ST(2));
  const std::string options = items > 3 && SvOK(ST(3)) ? SvPV_nolen(ST(3)) : "";
  const bool hasOptions = items > 3 && SvOK(ST(3));
  apiResults(aTHX_ ax);
  Graph::Device *device = visio ? new Graph::Visio(path.c_str()) : deviceFor(path.c_str());
  if (!device) return apiPushText(aTHX_ "unsupported file type");
  const std::string error = draw(entity, name.c_str(), device, hasOptions ? options.c_str() : nullptr);
  if (error.empty()) apiPushUndef(aTHX);
  else apiPushText(aTHX_ error.c_str());
}

}  // namespace

void xs_ent_draw(pTHX_ CV *cv) { drawCall(aTHX_ cv, false); }

void xs_visio_draw(pTHX_ CV *cv) { drawCall(aTHX_ cv, true); }
