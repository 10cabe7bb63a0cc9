// Graphviz bridge. Graphviz 2.42 has no code-generator interface any more, so
// the forwarding to a GraphDrawOps table is a plug-in library of our own: a
// render engine that keeps graphviz's coordinates (it declares that it does
// its own transform) and colour names, a device that opens and writes
// nothing, and a text layout with a quality above graphviz's own, so that a
// context carrying the library measures its labels through the table. The
// library is added to a context only when that context first draws through a
// table; the render engine declares no feature that would drop graphviz's
// background box, which the callers rely on being the first polygon.
#include "qgraph/graphviz_bridge.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <graphviz/gvcjob.h>
#include <graphviz/gvplugin.h>
#include <graphviz/gvplugin_device.h>
#include <graphviz/gvplugin_render.h>
#include <graphviz/gvplugin_textlayout.h>
#include <graphviz/types.h>

#include <dlfcn.h>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qdb/index/entity.h"

// Exported by libgvc without a public declaration.
extern "C" {
int colorxlate(char *str, gvcolor_t *color, color_type_t target_type);
int gvtextlayout_select(GVC_t *gvc);
gvplugin_available_t *gvplugin_load(GVC_t *gvc, api_t api, const char *type);
char *gvconfig_libdir(GVC_t *gvc);
}

namespace {

const GraphDrawOps *current = nullptr;
int busy = 0;

const char kLanguage[] = "qorvex";
const char kLanguageSorted[] = "qorvex_sorted";

int roundHalfAway(double value) { return int(std::lround(value)); }
Graph::Point toPoint(pointf p) { return Graph::Point(roundHalfAway(p.x), roundHalfAway(p.y)); }

std::vector<Graph::Point> &toPoints(const pointf *points, int count) {
  static std::vector<Graph::Point> out;
  out.clear();
  for (int i = 0; i < count; ++i) out.push_back(toPoint(points[i]));
  return out;
}

const char *colorName(const gvcolor_t &color) {
  return color.type == COLOR_STRING && color.u.string ? color.u.string : "black";
}

// The object's colours go to the table before each primitive; the table's levels drop repeats.
void sendPen(GVJ_t *job) {
  if (current->penColor) current->penColor(colorName(job->obj->pencolor));
}
void sendFill(GVJ_t *job, int filled) {
  if (filled && current->fillColor) current->fillColor(colorName(job->obj->fillcolor));
}

// Render engine.

void beginGraph(GVJ_t *job) {
  Agraph_t *graph = job->obj->u.g;
  const boxf bb = GD_bb(graph);
  if (current->beginGraph)
    current->beginGraph(graph, roundHalfAway(bb.UR.x - bb.LL.x), roundHalfAway(bb.UR.y - bb.LL.y));
}
void endGraph(GVJ_t *) {
  if (current->endGraph) current->endGraph();
}
void beginContext(GVJ_t *) {
  if (current->beginContext) current->beginContext();
}
void endContext(GVJ_t *) {
  if (current->endContext) current->endContext();
}
void beginNode(GVJ_t *job) {
  beginContext(job);
  if (current->beginNode) current->beginNode(job->obj->u.n);
}
void endNode(GVJ_t *job) {
  if (current->endNode) current->endNode();
  endContext(job);
}
void beginEdge(GVJ_t *job) {
  beginContext(job);
  if (current->beginEdge) current->beginEdge(job->obj->u.e);
}
void endEdge(GVJ_t *job) {
  if (current->endEdge) current->endEdge();
  endContext(job);
}

void textspan(GVJ_t *job, pointf p, textspan_t *span) {
  if (!span || !span->str) return;
  sendPen(job);
  if (current->font && span->font) current->font(span->font->name, span->font->size);
  double x = p.x;
  if (span->just == 'r')
    x -= span->size.x;
  else if (span->just != 'l')
    x -= span->size.x / 2;
  if (current->text) current->text(roundHalfAway(x), roundHalfAway(p.y), span->str);
}

void ellipse(GVJ_t *job, pointf *a, int filled) {
  sendPen(job);
  sendFill(job, filled);
  const Graph::Point centre = toPoint(a[0]), corner = toPoint(a[1]);
  if (current->ellipse) current->ellipse(centre.x, centre.y, corner.x - centre.x, corner.y - centre.y, filled);
}

void polygon(GVJ_t *job, pointf *a, int n, int filled) {
  sendPen(job);
  sendFill(job, filled);
  if (current->polygon) current->polygon(toPoints(a, n).data(), n, filled);
}

void polyline(GVJ_t *job, pointf *a, int n) {
  sendPen(job);
  if (current->polyline) current->polyline(toPoints(a, n).data(), n);
}

// Each cubic segment as ten straight pieces between the points at t = 0, 0.1, ... 1.
void flatten(const std::vector<Graph::Point> &points) {
  const int count = int(points.size());
  for (int i = 0; i + 3 < count; i += 3) {
    Graph::Point previous = points[i];
    for (int step = 1; step <= 10; ++step) {
      const double t = step / 10.0;
      double x[4], y[4];
      for (int k = 0; k < 4; ++k) x[k] = points[i + k].x, y[k] = points[i + k].y;
      for (int level = 3; level > 0; --level)
        for (int k = 0; k < level; ++k) x[k] += t * (x[k + 1] - x[k]), y[k] += t * (y[k + 1] - y[k]);
      const Graph::Point next(roundHalfAway(x[0]), roundHalfAway(y[0]));
      const Graph::Point piece[2] = {previous, next};
      if (current->polyline) current->polyline(piece, 2);
      previous = next;
    }
  }
}

// Graphviz draws arrowheads as polygons of their own; the arrow flags of a curve are ignored.
void bezier(GVJ_t *job, pointf *a, int n, int, int, int) {
  sendPen(job);
  std::vector<Graph::Point> points = toPoints(a, n);
  if (current->bezier)
    current->bezier(points.data(), n);
  else
    flatten(points);
}

// Device: nothing is opened, formatted or written.
void deviceNothing(GVJ_t *) {}

// Text layout: the table's sizes.
boolean textLayout(textspan_t *span, char **fontpath) {
  if (fontpath) *fontpath = nullptr;
  if (!current || !current->textSize || !span || !span->font) return FALSE;
  int width = 0, height = 0;
  current->textSize(span->str ? span->str : "", span->font->name, span->font->size, &width, &height);
  span->size.x = width;
  span->size.y = height;
  span->yoffset_layout = 0;
  span->yoffset_centerline = 0.1 * span->font->size;
  span->layout = nullptr;
  span->free_layout = nullptr;
  return TRUE;
}

gvrender_engine_t renderEngine = {
    nullptr, nullptr,                           // job
    beginGraph, endGraph, nullptr, nullptr,     // graph, layer
    nullptr, nullptr,                           // page
    beginContext, endContext,                   // cluster
    nullptr, nullptr, nullptr, nullptr,         // node and edge lists
    beginNode, endNode, beginEdge, endEdge,
    nullptr, nullptr, nullptr, nullptr,         // anchor, label
    textspan, nullptr,                          // text, colour resolution
    ellipse, polygon, bezier, polyline,
    nullptr, nullptr,                           // comment, library shape
};
gvrender_features_t renderFeatures = {GVRENDER_DOES_TRANSFORM, 0.0, nullptr, 0, COLOR_STRING};
gvrender_features_t renderFeaturesSorted = {GVRENDER_DOES_TRANSFORM | EMIT_SORTED, 0.0, nullptr, 0, COLOR_STRING};
gvdevice_engine_t deviceEngine = {deviceNothing, deviceNothing, deviceNothing};
gvdevice_features_t deviceFeatures = {0, {0.0, 0.0}, {0.0, 0.0}, {72.0, 72.0}};
gvtextlayout_engine_t textLayoutEngine = {textLayout};

gvplugin_installed_t renderTypes[] = {
    {0, kLanguage, 0, &renderEngine, &renderFeatures},
    {1, kLanguageSorted, 0, &renderEngine, &renderFeaturesSorted},
    {0, nullptr, 0, nullptr, nullptr}};
gvplugin_installed_t deviceTypes[] = {
    {0, "qorvex:qorvex", 0, &deviceEngine, &deviceFeatures},
    {1, "qorvex_sorted:qorvex_sorted", 0, &deviceEngine, &deviceFeatures},
    {0, nullptr, 0, nullptr, nullptr}};
gvplugin_installed_t textLayoutTypes[] = {{0, "textlayout", 100, &textLayoutEngine, nullptr},
                                          {0, nullptr, 0, nullptr, nullptr}};
gvplugin_api_t apis[] = {{API_render, renderTypes},
                         {API_device, deviceTypes},
                         {API_textlayout, textLayoutTypes},
                         {API_render, nullptr}};
char packageName[] = "qorvex";
gvplugin_library_t library = {packageName, apis};

char *text(const char *value) { return const_cast<char *>(value ? value : ""); }

Agraph_t *rootOf(Agraph_s *graph) { return agroot(graph); }

void setDefault(Agraph_s *graph, int kind, const char *name, const char *value) {
  if (!graph || !name) return;
  Agraph_t *root = rootOf(graph);
  if (!agattr(root, kind, text(name), nullptr)) agattr(root, kind, text(name), text(""));
  agattr(graph, kind, text(name), text(value));
}

// Graphviz's plug-ins, loaded once for the process and given to every context as built-ins: reading
// the installed configuration for each context leaks its text, and the cairo plug-in's text layout
// keeps a pointer to a font name of the context it last measured for, which a freed context leaves
// dangling. So the contexts get the core drivers, dot and gd (which measures with FreeType from the
// font files that "fontname" names), and of gd's types those whose renderer is among them.
struct PluginSet {
  std::vector<std::vector<gvplugin_installed_t>> types;
  std::vector<std::vector<gvplugin_api_t>> apis;
  std::vector<gvplugin_library_t> libraries;
  std::vector<lt_symlist_t> builtins;
  bool loaded = false;
};

std::string dependency(const char *type) {
  const char *colon = type ? std::strchr(type, ':') : nullptr;
  return colon ? colon + 1 : "";
}

PluginSet &plugins() {
  static PluginSet *set = [] {
    auto *out = new PluginSet;  // lives for the process, as the libraries do
    GVC_t *probe = gvNEWcontext(nullptr, 0);
    const std::string folder = gvconfig_libdir(probe) ? gvconfig_libdir(probe) : "";
    gvFreeContext(probe);
    std::vector<gvplugin_library_t *> found;
    for (const char *name : {"core", "dot_layout", "gd"}) {
      const std::string file = folder + "/libgvplugin_" + name + ".so.6";
      void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      const std::string symbol = std::string("gvplugin_") + name + "_LTX_library";
      auto *library = handle ? static_cast<gvplugin_library_t *>(dlsym(handle, symbol.c_str())) : nullptr;
      if (library) found.push_back(library);
    }
    std::vector<std::string> renderers;
    for (gvplugin_library_t *library : found)
      for (gvplugin_api_t *api = library->apis; api->types; ++api)
        if (api->api == API_render)
          for (gvplugin_installed_t *t = api->types; t->type; ++t) renderers.push_back(t->type);
    out->apis.reserve(found.size());
    out->types.reserve(64);
    for (gvplugin_library_t *library : found) {
      out->apis.emplace_back();
      for (gvplugin_api_t *api = library->apis; api->types; ++api) {
        out->types.emplace_back();
        for (gvplugin_installed_t *t = api->types; t->type; ++t) {
          const std::string needs = dependency(t->type);
          const bool usable = (api->api != API_device && api->api != API_loadimage) || needs.empty() ||
                              std::find(renderers.begin(), renderers.end(), needs) != renderers.end();
          if (usable) out->types.back().push_back(*t);
        }
        out->types.back().push_back({0, nullptr, 0, nullptr, nullptr});
        out->apis.back().push_back({api->api, out->types.back().data()});
      }
      out->apis.back().push_back({API_render, nullptr});
    }
    out->libraries.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
      out->libraries.push_back({found[i]->packagename, out->apis[i].data()});
    static const char *const symbols[] = {"gvplugin_core_LTX_library", "gvplugin_dot_layout_LTX_library",
                                          "gvplugin_gd_LTX_library"};
    for (size_t i = 0; i < out->libraries.size(); ++i) out->builtins.push_back({symbols[i], &out->libraries[i]});
    out->builtins.push_back({nullptr, nullptr});
    out->loaded = out->libraries.size() == 3;
    return out;
  }();
  return *set;
}

struct BusyScope {
  BusyScope() { ++busy; }
  ~BusyScope() { --busy; }
};

}  // namespace

GVC_s *graph_NewContext() {
  PluginSet &set = plugins();
  if (!set.loaded) return gvContext();  // graphviz as installed, with its configuration
  return gvContextPlugins(set.builtins.data(), 0);
}

void graph_Init() {
  static bool done = false;
  if (done) return;
  done = true;
  // What graphviz's own context set-up declares: a node without a label shows its name.
  agattr(nullptr, AGNODE, text("label"), text("\\N"));
}

void graph_SetDrawOps(GVC_s *context, const GraphDrawOps *ops) {
  current = ops;
  if (!context || !ops || gvplugin_load(context, API_device, kLanguage)) return;
  gvAddLibrary(context, &library);
  gvtextlayout_select(context);  // the context chose its text layout when it was made
}

const GraphDrawOps *graph_DrawOps() { return current; }
int graph_Busy() { return busy > 0; }

int graph_DrawLayout(GVC_s *context, Agraph_s *graph) {
  if (!context || !graph || !current) return -1;
  BusyScope scope;
  return gvLayout(context, graph, "dot");
}

int graph_DrawEmit(GVC_s *context, Agraph_s *graph, int sorted) {
  if (!context || !graph || !current) return -1;
  BusyScope scope;
  return gvRender(context, graph, sorted ? kLanguageSorted : kLanguage, nullptr);
}

int graph_LanguageKnown(GVC_s *context, const char *language) {
  return context && language && *language && gvplugin_load(context, API_device, language) != nullptr;
}

void graph_NodeBox(Agnode_s *node, Graph::Point *lowerLeft, Graph::Point *upperRight) {
  const pointf c = ND_coord(node);
  const double half = ND_ht(node) / 2;
  *lowerLeft = Graph::Point(roundHalfAway(c.x - ND_lw(node)), roundHalfAway(c.y - half));
  *upperRight = Graph::Point(roundHalfAway(c.x + ND_rw(node)), roundHalfAway(c.y + half));
}

void graph_ColorRGB(const char *name, int *red, int *green, int *blue) {
  gvcolor_t color = {};
  colorxlate(text(name), &color, RGBA_BYTE);
  *red = color.u.rgba[0], *green = color.u.rgba[1], *blue = color.u.rgba[2];
}

void graph_EdgeEnds(Agedge_s *edge, Agnode_s **tail, Agnode_s **head) {
  *tail = edge ? agtail(edge) : nullptr;
  *head = edge ? aghead(edge) : nullptr;
}

void graph_SetNodeDefault(Agraph_s *graph, const char *name, const char *value) {
  setDefault(graph, AGNODE, name, value);
}
void graph_SetEdgeDefault(Agraph_s *graph, const char *name, const char *value) {
  setDefault(graph, AGEDGE, name, value);
}
void graph_SetGraphDefault(Agraph_s *graph, const char *name, const char *value) {
  if (!graph || !name) return;
  Agraph_t *root = rootOf(graph);
  if (!agattr(root, AGRAPH, text(name), nullptr)) agattr(root, AGRAPH, text(name), text(""));
  agset(graph, text(name), text(value));
}

int GraphAttrSet(void *object, const char *name, const char *value) {
  if (!object || !name) return -1;
  return agset(object, text(name), text(value)) == 0 ? 0 : -1;
}

int graph_Decimal(const char *begin, const char *end, int *value) {
  if (!begin || !end || begin >= end || *begin < '0' || *begin > '9') return 0;
  int parsed = 0;
  const auto result = std::from_chars(begin, end, parsed);
  if (result.ec != std::errc() || result.ptr != end || parsed < 0) return 0;
  *value = parsed;
  return 1;
}

QdbEntity *graph_EntityOfId(const char *text) {
  int id = 0;
  if (!text || !graph_Decimal(text, text + std::strlen(text), &id) || id == 0) return nullptr;
  return qdbEntityFromId(id);
}
