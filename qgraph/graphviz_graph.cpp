// Script-built graphviz graphs. Each root graph has a graphviz context of its
// own, so destroying it frees layout, graph and context together. The file
// form leaves the drawing to graphviz's output drivers; the device form draws
// through the bridge's operations table onto its GraphTarget, which is made
// current (process-wide) only while a layout or render runs.
#include "qgraph/graphviz_graph.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "qgraph/font_locate.h"
#include "qgraph/graphviz_bridge.h"

namespace {

// Target that the entries of targetOps draw on. Those entries take no context argument, so this
// pointer is how they find it, and they dereference it unchecked. It is null outside a
// TargetScope, so a scope must be open whenever the table can be called.
GraphTarget *currentTarget = nullptr;

// Puts the earlier target back instead of null, so scopes may nest.
class TargetScope {
 public:
  explicit TargetScope(GraphTarget *target) : saved(currentTarget) { currentTarget = target; }
  ~TargetScope() { currentTarget = saved; }

 private:
  GraphTarget *saved;
};

// copyOf supplies the values and previous the link: ContextBegin passes the same level for both,
// while a fresh bottom level passes null for both. The font name is duplicated because freeLevel
// frees each level's own string.
Context *newLevel(GraphTarget *owner, const Context *copyOf, Context *previous) {
  auto *level = new Context{owner, {-1, -1, -1}, {-1, -1, -1}, nullptr, -1.0, previous};
  if (copyOf) {
    std::copy(copyOf->pen, copyOf->pen + 3, level->pen);
    std::copy(copyOf->fill, copyOf->fill + 3, level->fill);
    level->fontName = copyOf->fontName ? memString(copyOf->fontName, "Context") : nullptr;
    level->fontSize = copyOf->fontSize;
  }
  return level;
}

void freeLevel(Context *level) {
  memFree(level->fontName, "Context");
  delete level;
}

bool sameColor(const int *a, const int *b) { return std::equal(a, a + 3, b); }
// Red alone decides, because the three components are written together.
bool isSet(const int *color) { return color[0] >= 0; }
// An unset font has a null name and so matches nothing, which lets the first font of a level
// through to the target.
bool sameFont(const Context *level, const char *name, double size) {
  return level->fontName && strCmp(level->fontName, name) == 0 && level->fontSize == size;
}

// The device form's operations: everything to the current target.
void targetColor(const char *name, bool pen) {
  int r, g, b;
  // The colour goes through SetPen or SetFill, not straight to PenColor or FillColor, so that the
  // current level records it and repeats are dropped.
  graph_ColorRGB(name, &r, &g, &b);
  if (pen)
    currentTarget->SetPen(r, g, b);
  else
    currentTarget->SetFill(r, g, b);
}

// The initialisers are positional and must follow the field order of GraphDrawOps. Several
// neighbours share a signature, so two swapped entries would still compile. The empty functions
// are needed because no entry but bezier may be null.
const GraphDrawOps targetOps = {
    [] { currentTarget->ContextBegin(); },
    [] { currentTarget->ContextEnd(); },
    nullptr,  // curves come flattened into polylines
    [](int x, int y, int rx, int ry, int filled) { currentTarget->Ellipse(x, y, rx, ry, filled); },
    [](const Graph::Point *points, int count) { currentTarget->Polyline(points, count); },
    [](const Graph::Point *points, int count, int filled) { currentTarget->Polygon(points, count, filled); },
    [](int x, int y, const char *text) { currentTarget->Text(x, y, text); },
    [](Agedge_s *) {},
    [] {},
    [](const char *text, const char *font, double size, int *width, int *height) {
      // Called during layout as well as drawing, which is why Layout opens a TargetScope around
      // graph_DrawLayout.
      currentTarget->TextSize(text, font, size, width, height);
    },
    [](Agraph_s *, int width, int height) { currentTarget->Begin(width, height); },
    [] { currentTarget->End(); },
    [](Agnode_s *) {},
    [] {},
    [](const char *name) { targetColor(name, false); },
    [](const char *name, double size) { currentTarget->SetFont(name, size); },
    [](const char *name) { targetColor(name, true); },
};

// A null name becomes the empty name, which cgraph looks up like any other; it does not ask for an
// anonymous node.
char *text(const char *value) { return const_cast<char *>(value ? value : ""); }

// The output language of a path: its last component's extension, "png" without one.
std::string languageOf(const char *path) {
  const std::string p = path ? path : "";
  const size_t slash = p.find_last_of("/\\");
  const size_t dot = p.rfind('.');
  // A dot before the last slash belongs to a directory: "out.d/graph" gives "png",
  // "out.d/graph.svg" gives "svg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "png";
  return p.substr(dot + 1);
}

// The value every setter stores: "" for none, and a font name replaced by its file ("" unfound).
const char *fixedValue(const char *name, const char *value) {
  // Tested before the name, so a null font name is stored as "" without a font search.
  if (!value) return "";
  if (strICmp(name, "fontname") != 0) return value;
  const char *path = font_locate(value);
  return path ? path : "";
}

}  // namespace

// Target and its context stack.

GraphTarget::GraphTarget() : context(newLevel(this, nullptr, nullptr)) {}

GraphTarget::~GraphTarget() {
  while (context) {
    Context *previous = context->previous;
    freeLevel(context);
    context = previous;
  }
}

// The new level starts with the outer values, so nothing has to be sent to the target here.
void GraphTarget::ContextBegin() { context = newLevel(this, context, context); }

// Restores the target to the outer level. With an outer pen of 0,0,0 and an inner one of 255,0,0
// it calls PenColor(0, 0, 0). The virtual methods are called directly because SetPen would find
// the outer level already holding the value and send nothing. A value unset in the outer level is
// not sent, so the target keeps the inner one. The inner level is freed last, as the comparisons
// read it.
void GraphTarget::ContextEnd() {
  Context *inner = context;
  Context *outer = inner->previous;
  if (!outer) return;  // the bottom level stays
  context = outer;
  if (isSet(outer->pen) && !sameColor(outer->pen, inner->pen)) PenColor(outer->pen[0], outer->pen[1], outer->pen[2]);
  if (outer->fontName && !sameFont(inner, outer->fontName, outer->fontSize)) Font(outer->fontName, outer->fontSize);
  if (isSet(outer->fill) && !sameColor(outer->fill, inner->fill))
    FillColor(outer->fill[0], outer->fill[1], outer->fill[2]);
  freeLevel(inner);
}

// Tells the target nothing. Since the new level is unset, the next colours and font are sent again
// even when they equal the earlier ones.
void GraphTarget::ContextReset() {
  while (context) {
    Context *previous = context->previous;
    freeLevel(context);
    context = previous;
  }
  context = newLevel(this, nullptr, nullptr);
}

void GraphTarget::SetPen(int red, int green, int blue) {
  const int color[3] = {red, green, blue};
  if (sameColor(context->pen, color)) return;
  std::copy(color, color + 3, context->pen);
  PenColor(red, green, blue);
}

void GraphTarget::SetFill(int red, int green, int blue) {
  const int color[3] = {red, green, blue};
  if (sameColor(context->fill, color)) return;
  std::copy(color, color + 3, context->fill);
  FillColor(red, green, blue);
}

void GraphTarget::SetFont(const char *name, double size) {
  // A change of size alone counts as a new font.
  if (!name || sameFont(context, name, size)) return;
  memFree(context->fontName, "Context");
  context->fontName = memString(name, "Context");
  context->fontSize = size;
  Font(name, size);
}

namespace Graph {

// Owns the child wrappers; deleting it deletes them, and each of them deletes its own children in
// turn.
struct Graph::Subgraphs {
  std::vector<std::unique_ptr<Graph>> list;
};

// The null target marks the file form for Layout and Render. A null path gives the file "" and the
// language "png".
Graph::Graph(const char *path)
    : context(graph_NewContext()), graph(nullptr), target(nullptr), file(memString(path ? path : "", "Graph")),
      language(memString(languageOf(path).c_str(), "Graph")), laidOut(0), parent(nullptr), subgraphs(nullptr) {
  Open();
}

Graph::Graph(GraphTarget *target_)
    : context(graph_NewContext()), graph(nullptr), target(target_), file(nullptr), language(nullptr), laidOut(0),
      parent(nullptr), subgraphs(nullptr) {
  Open();
}

// The wrapper hands itself to the parent's unique_ptr list, so it must be created with new and
// must not be deleted by the caller. Asking again for the same name yields a second wrapper around
// the same graphviz subgraph.
Graph::Graph(Graph *parent_, const char *name)
    : context(nullptr), graph(agsubg(parent_->graph, text(name), 1)), target(nullptr), file(nullptr),
      language(nullptr), laidOut(0), parent(parent_), subgraphs(nullptr) {
  if (!parent->subgraphs) parent->subgraphs = new Subgraphs;
  parent->subgraphs->list.emplace_back(this);
}

// Declares the attributes at the root, since setting one on a single node or edge works only where
// it is declared. "times" passes through fixedValue, so the stored default is a font file, or ""
// if none is found.
void Graph::Open() {
  graph_Init();
  graph = agopen(text(""), Agdirected, nullptr);
  SetNodeAttr("fontname", "times", nullptr);
  SetNodeAttr("entity", "0", nullptr);
  SetEdgeAttr("fontname", "times", nullptr);
}

// Order matters at the root: the layout is freed while graph and context still exist, then the
// graph, then its context. A subgraph wrapper leaves the graphviz objects alone.
Graph::~Graph() {
  delete subgraphs;  // the wrappers; their graphviz subgraphs belong to the root graph
  if (!parent) {
    if (laidOut) gvFreeLayout(context, graph);
    agclose(graph);
    gvFreeContext(context);
    delete target;
  }
  memFree(file, "Graph");
  memFree(language, "Graph");
}

// laidOut is set on the root alone, so a query on a subgraph has to climb here to read it.
Graph *Graph::Root() {
  Graph *root = this;
  while (root->parent) root = root->parent;
  return root;
}

Agnode_s *Graph::NewNode(const char *name) { return agnode(graph, text(name), 1); }

// With a null key in a non-strict graph, each call makes a new edge, so repeated pairs give
// parallel edges.
Agedge_s *Graph::NewEdge(Agnode_s *tail, Agnode_s *head) {
  return tail && head ? agedge(graph, tail, head, nullptr, 1) : nullptr;
}

Graph *Graph::NewSubgraph(const char *name) { return new Graph(this, name); }

// The object chooses the scope: null sets the default of this wrapper's graph, otherwise just that
// object is changed. The node and edge setters work the same way.
void Graph::SetGraphAttr(const char *name, const char *value, Agraph_s *object) {
  if (!name) return;
  if (object)
    GraphAttrSet(object, name, fixedValue(name, value));
  else
    graph_SetGraphDefault(graph, name, fixedValue(name, value));
}

void Graph::SetNodeAttr(const char *name, const char *value, Agnode_s *object) {
  if (!name) return;
  if (object)
    GraphAttrSet(object, name, fixedValue(name, value));
  else
    graph_SetNodeDefault(graph, name, fixedValue(name, value));
}

void Graph::SetEdgeAttr(const char *name, const char *value, Agedge_s *object) {
  if (!name) return;
  if (object)
    GraphAttrSet(object, name, fixedValue(name, value));
  else
    graph_SetEdgeDefault(graph, name, fixedValue(name, value));
}

void Graph::Layout() {
  if (parent || laidOut) return;
  if (target && graph_Busy()) return;  // another drawing owns the operations table
  // Set after the busy check, so a refused call can be repeated later, and before Render, which
  // does nothing while it is 0.
  laidOut = 1;
  if (target) {
    graph_SetDrawOps(context, &targetOps);
    TargetScope scope(target);
    graph_DrawLayout(context, graph);
  } else {
    gvLayout(context, graph, "dot");
  }
  Render(nullptr);
}

// A path always means graphviz's own drivers, even for a graph with a target. A language without a
// driver writes nothing.
void Graph::Render(const char *path) {
  if (parent || !laidOut) return;
  if (path) {
    const std::string other = languageOf(path);
    if (graph_LanguageKnown(context, other.c_str())) gvRenderFilename(context, graph, other.c_str(), path);
  } else if (target) {
    DrawOnTarget();
  } else if (graph_LanguageKnown(context, language)) {
    gvRenderFilename(context, graph, language, file);
  }
}

void Graph::DrawOnTarget() {
  // Tested again here because Render can be called directly, long after Layout.
  if (graph_Busy()) return;
  graph_SetDrawOps(context, &targetOps);
  TargetScope scope(target);
  graph_DrawEmit(context, graph, 0);
  target->ContextReset();
}

// Takes graphviz coordinates and searches the nodes of this graph or subgraph. Edges of the box
// count: with corners 10,20 and 64,56 the point 64,56 hits and 65,56 misses. Where boxes overlap,
// the first node in graph order wins.
Agnode_s *Graph::NodeAt(int x, int y) {
  if (!Root()->laidOut) return nullptr;
  for (Agnode_t *node = agfstnode(graph); node; node = agnxtnode(graph, node)) {
    Point ll, ur;
    graph_NodeBox(node, &ll, &ur);
    if (std::min(ll.x, ur.x) <= x && x <= std::max(ll.x, ur.x) && std::min(ll.y, ur.y) <= y &&
        y <= std::max(ll.y, ur.y))
      return node;
  }
  return nullptr;
}

QdbEntity *Graph::EntityAt(int x, int y) {
  Agnode_s *node = NodeAt(x, y);
  return node ? graph_EntityOfId(agget(node, text("entity"))) : nullptr;
}

}  // namespace Graph
