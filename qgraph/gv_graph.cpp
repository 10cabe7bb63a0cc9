// Script graphs on a drawing device. graphviz emits in its own coordinates
// (y up); every point is turned over and given a 4-unit margin here. The
// current GvGraph and the operations table are process-wide while a render
// runs, which is why a render started from inside another one is refused.
// Numbers that scripts write into "_entity" and "_sync" are read as whole
// decimals with a range check: anything else names no entity (or line and
// column 0), never a wrong one.
#include "qgraph/gv_graph.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qgraph/graph_display.h"
#include "qgraph/graphviz_bridge.h"
#include "qgraph/view_menu.h"

namespace {

// Set by Render before the first table entry runs and cleared after the table is withdrawn. The
// entries of GvDrawing reach their graph through it, and a non-null value makes a further Render
// return at once.
GvGraph *current = nullptr;  // the graph being rendered
// Shared by all graphs and not reset, so a generated name is not handed out again for the next
// graph.
int nameCounter = 0;         // generated names "_<n>" of nodes, subgraphs and clusters

char *text(const char *value) { return const_cast<char *>(value ? value : ""); }
bool given(const char *value) { return value && *value; }

// A source position from "_sync": the file entity (null when none has the id), line and column.
struct SyncPlace {
  QdbEntity *file = nullptr;
  int line = 0, column = 0;
};

SyncPlace parseSync(const char *sync) {
  SyncPlace place;
  std::vector<std::string> parts;
  std::string part;
  for (const char *p = sync; *p; ++p) {
    if (*p == ',') {
      parts.push_back(part);
      part.clear();
    } else {
      part += *p;
    }
  }
  parts.push_back(part);
  place.file = graph_EntityOfId(parts[0].c_str());
  auto number = [&](size_t i, int *out) {
    if (i < parts.size()) graph_Decimal(parts[i].data(), parts[i].data() + parts[i].size(), out);
  };
  number(1, &place.line);
  number(2, &place.column);
  return place;
}

// A text or node linked to a source position: a double click shows it.
class SyncRegion : public HitRegion {
 public:
  SyncRegion(const SyncPlace &place_, int x1_, int y1_, int x2_, int y2_)
      : HitRegion(HIT_DOUBLE, x1_, y1_, x2_, y2_), place(place_) {}
  void Action(Graph::Device *device, int event, int, int) override {
    // Without a file entity the region still exists, but a double click on it does nothing.
    if (event == HIT_DOUBLE && place.file) device->ShowSource(qdbEntityId(place.file), place.line, place.column);
  }
  SyncPlace place;
};

// The whole drawing: the background menu with the display's options, when they have names.
class GvBackgroundRegion : public HitRegion {
 public:
  explicit GvBackgroundRegion(GraphDisplay *display_) : HitRegion(HIT_MENU, 0, 0, 0, 0), display(display_) {}
  // Ignores the position, so the region answers anywhere in the drawing; that is why its rectangle
  // can be all zeros.
  int Hit(int event, int, int) override { return (event & mask) != 0; }
  void Action(Graph::Device *device, int event, int x, int y) override {
    if (event != HIT_MENU) return;
    // A list without names is deleted and replaced by null, so the menu gets either named options
    // or none.
    GraphOptions *options = display ? display->Options() : nullptr;
    if (options) {
      const char *const *names = options->Names();
      if (!names || !names[0]) {
        delete options;
        options = nullptr;
      }
    }
    device->OpenBackgroundMenu(x, y, options, nullptr);
  }
  GraphDisplay *display;
};

// Copies the whole level. The device's colour, pen and font objects are then shared between
// levels, while the font name is duplicated because each level frees its own.
GvContext *newLevel(const GvContext *copyOf, GvContext *previous) {
  auto *level = new GvContext{{-1, -1, -1}, {-1, -1, -1}, nullptr, nullptr, -1.0, nullptr, nullptr, nullptr, previous};
  if (copyOf) {
    *level = *copyOf;
    level->fontName = copyOf->fontName ? memString(copyOf->fontName, "GvContext") : nullptr;
    // The struct copy also brought along the copied level's own link; without this line a pop
    // would skip a level.
    level->previous = previous;
  }
  return level;
}

void freeLevel(GvContext *level) {
  memFree(level->fontName, "GvContext");
  delete level;
}

const char *deviceFontName(const char *name) { return strCmp(name, "Times-Roman") == 0 ? "Times" : name; }

}  // namespace

// The operations table of a render: every entry works on the current GvGraph.
struct GvDrawing {
  // Like level(), dereferences current unchecked, so the entries may run only between Render's
  // setting and clearing of it.
  static GvGraph &g() { return *current; }
  static GvContext &level() { return *current->context; }

  // Turns y over and adds the margin. With a height of 100, the point 10,30 becomes 14,74 and the
  // top edge, y 100, becomes 4. It needs the height that beginGraph stores.
  static Graph::Point at(int x, int y) { return Graph::Point(x + 4, g().height - y + 4); }
  // Returns one static buffer that the next call overwrites, so the result must be used before
  // another list is converted.
  static std::vector<Graph::Point> &at(const Graph::Point *points, int count) {
    static std::vector<Graph::Point> out;
    out.clear();
    for (int i = 0; i < count; ++i) out.push_back(at(points[i].x, points[i].y));
    return out;
  }
  // Null tells the device to draw the outline without filling it.
  static Graph::Device::Color *filling(int filled) { return filled ? level().fillColor : nullptr; }
  static Graph::Device::Color *penColor() {
    return level().penStroke ? level().penStroke->GetColor() : g().device->GetColor(nullptr);
  }

  // The device is not told of context changes: every drawing call passes the level's own pen,
  // colours or font. That is why endContext can simply drop a level and has nothing to restore on
  // the device.
  static void beginContext() { current->context = newLevel(current->context, current->context); }
  static void endContext() {
    GvContext *top = current->context;
    if (!top->previous) return;  // the bottom level stays
    current->context = top->previous;
    freeLevel(top);
  }
  static void bezier(const Graph::Point *points, int count) {
    g().device->DrawBezier(at(points, count).data(), count, level().penStroke);
  }
  // Only the centre is converted; the radii are lengths, which neither the flip nor the margin
  // changes.
  static void ellipse(int x, int y, int rx, int ry, int filled) {
    const Graph::Point c = at(x, y);
    g().device->DrawEllipse(c.x, c.y, rx, ry, level().penStroke, filling(filled));
  }
  static void polyline(const Graph::Point *points, int count) {
    g().device->DrawPolyline(at(points, count).data(), count, level().penStroke);
  }
  // The first polygon after construction is graphviz's background box: the device's Begin paints it.
  static void polygon(const Graph::Point *points, int count, int filled) {
    if (g().skipFirstPolygon) {
      g().skipFirstPolygon = 0;
      return;
    }
    g().device->DrawPolygon(at(points, count).data(), count, level().penStroke, filling(filled));
  }
  static void drawText(int x, int y, const char *string) {
    Graph::Device *device = g().device;
    // Text inside an edge gets no background colour; other text gets the current fill colour.
    Graph::Device::Text *t =
        device->GetText(string, level().font, penColor(), level().edge ? nullptr : level().fillColor);
    if (!t) return;
    const Graph::Point p = at(x, y);
    // A baseline at 74 with an unscaled font size of 10 gives a top of 64.
    const int top = int(p.y - device->UnscaledFontSize(level().font));  // graphviz gives the baseline
    device->DrawText(p.x, top, t);
    // Edges become clickable through their text alone, with a region the size of the measured
    // text. Nodes get their regions in nodeRegions.
    if (g().regions && level().edge) {
      const char *sync = agget(level().edge, text("_sync"));
      if (given(sync))
        g().regions->Add(new SyncRegion(parseSync(sync), p.x, top, p.x + int(device->UnscaledTextWidth(t)),
                                        top + int(device->UnscaledTextHeight(t))),
                         0);
    }
  }
  static void beginEdge(Agedge_s *edge) {
    // Kept in the level, so contexts opened inside the edge inherit it through the copy and
    // drawText can tell edge text from other text.
    level().edge = edge;
    if (g().buildsObjects) g().device->BeginEdge(edge);
  }
  static void endEdge() {
    Agedge_s *edge = level().edge;
    if (g().buildsObjects && edge) {
      g().device->FinishEdge();
      Agnode_s *tail, *head;
      graph_EdgeEnds(edge, &tail, &head);
      // The device connects an edge to its end nodes, so these should have been built already;
      // Render asks for nodes before edges whenever the device builds objects.
      g().device->ConnectEdge(edge, tail, head);
    }
    // Cleared even when no objects are built, or later text on this level would be taken for an
    // edge label.
    level().edge = nullptr;
  }
  // Runs during layout, before any height is known, so it converts no points. The factor 0.9 and
  // the font name mapping must match font(), or the boxes dot computes would not fit the text
  // drawn later. Sizes are rounded to the nearest integer, 11.5 to 12, and a text the device
  // cannot supply counts as 0 by 0.
  static void textSize(const char *string, const char *font, double size, int *width, int *height) {
    Graph::Device *device = g().device;
    Graph::Device::Text *t = device->GetText(string, device->GetFont(deviceFontName(font), size * 0.9, 0),
                                             penColor(), nullptr);
    *width = t ? int(device->UnscaledTextWidth(t) + 0.5) : 0;
    *height = t ? int(device->UnscaledTextHeight(t) + 0.5) : 0;
  }
  static void beginGraph(Agraph_s *, int width, int height) {
    // Must be stored before any point of the drawing is converted, as at() subtracts from it.
    g().height = height;
    // The extra 8 units are the 4-unit margin on both sides.
    g().device->Begin(width + 8, height + 8, nullptr);
  }
  static void endGraph() { g().device->End(); }
  static void beginNode(Agnode_s *node) {
    if (g().buildsObjects) g().device->BeginNode(node);
    if (g().regions) nodeRegions(node);
  }
  static void endNode() {
    if (g().buildsObjects) g().device->FinishNode();
  }
  // Compares RGB values, not names, so two names for one colour cause a single device lookup. A
  // fresh level copies both the values and the colour object, which keeps them in step.
  static void fillColor(const char *name) {
    int rgb[3];
    graph_ColorRGB(name, &rgb[0], &rgb[1], &rgb[2]);
    if (std::equal(rgb, rgb + 3, level().fill)) return;
    std::copy(rgb, rgb + 3, level().fill);
    level().fillColor = g().device->GetColorRGB(rgb[0], rgb[1], rgb[2]);
  }
  static void font(const char *name, double size) {
    name = deviceFontName(name ? name : "Times");
    // Scaled before the comparison because the level stores scaled sizes: graphviz's 10 is kept as
    // 9.
    size *= 0.9;
    if (level().fontName && strCmp(level().fontName, name) == 0 && level().fontSize == size) return;
    memFree(level().fontName, "GvContext");
    level().fontName = memString(name, "GvContext");
    level().fontSize = size;
    level().font = g().device->GetFont(name, size, 0);
  }
  // Stores the stroke that outlines use and from which the overload without arguments takes the
  // text colour.
  static void penColor(const char *name) {
    int rgb[3];
    graph_ColorRGB(name, &rgb[0], &rgb[1], &rgb[2]);
    if (std::equal(rgb, rgb + 3, level().pen)) return;
    std::copy(rgb, rgb + 3, level().pen);
    level().penStroke = g().device->GetPen(g().device->GetColorRGB(rgb[0], rgb[1], rgb[2]), 0, 1);
  }

  // Called while regions are being collected. The flip swaps the vertical order: with a height of
  // 100, corners 10,20 and 64,56 become a = 14,84 and b = 68,48, so a has the larger y. A node may
  // get two regions over the same box, one for its source position and one for its entity.
  static void nodeRegions(Agnode_s *node) {
    Graph::Point ll, ur;
    graph_NodeBox(node, &ll, &ur);
    const Graph::Point a = at(ll.x, ll.y), b = at(ur.x, ur.y);
    const char *sync = agget(node, text("_sync"));
    if (given(sync)) g().regions->Add(new SyncRegion(parseSync(sync), a.x, a.y, b.x, b.y), 0);
    const char *id = agget(node, text("_entity"));
    // The default "" and any text that names no entity give no region.
    if (QdbEntity *entity = given(id) ? graph_EntityOfId(id) : nullptr)
      g().regions->Add(new NodeRegion(nullptr, entity, nullptr, a.x, a.y, b.x, b.y), 0);
  }

  static const GraphDrawOps ops;
};

// Positional, in the field order of GraphDrawOps. Of the two penColor overloads, the field's type
// selects the one that takes a name.
const GraphDrawOps GvDrawing::ops = {
    beginContext, endContext, bezier,     ellipse,  polyline, polygon,    drawText, beginEdge, endEdge,
    textSize,     beginGraph, endGraph,   beginNode, endNode, fillColor, font,     penColor,
};

// Declares the attributes that the other methods set on single objects; on an undeclared one those
// setters would do nothing. The region list is not made here but in the first Render.
GvGraph::GvGraph(Graph::Device *device_, GraphDisplay *display_)
    : device(device_), display(display_), context(newLevel(nullptr, nullptr)), graph(nullptr), gvc(graph_NewContext()),
      regions(nullptr), height(0), buildsObjects(device_->BuildsObjects()), skipFirstPolygon(1), laidOut(0) {
  graph_Init();
  graph = agopen(text(""), Agdirected, nullptr);
  Graph::Device::Color *background = device->DefaultBackground();
  SetDefault(graph, "bgcolor", background ? background->GetName() : "white", "graph");
  SetDefault(graph, "_entity", "", "node");
  SetDefault(graph, "_sync", "", "node,edge");
  SetDefault(graph, "fillcolor", "white", "node");
  SetDefault(graph, "label", "", "node,graph,edge");
  SetDefault(graph, "style", "filled", "node");
}

GvGraph::~GvGraph() {
  while (context) {
    GvContext *previous = context->previous;
    freeLevel(context);
    context = previous;
  }
  // Null once Render has given the list to the device, so this deletes just a list that was not
  // handed over.
  delete regions;
  // The layout is released while both graph and context still exist; the context goes last.
  if (laidOut) gvFreeLayout(gvc, graph);
  agclose(graph);
  gvFreeContext(gvc);
}

// Lays out on the first call and emits on each one. A call made while another render or layout
// runs returns without drawing, and can be repeated later.
void GvGraph::Render() {
  if (current || graph_Busy()) return;
  current = this;
  graph_SetDrawOps(gvc, &GvDrawing::ops);
  // These go through current, so it must be set first. They give the bottom level a colour, font
  // and pen before layout, since measuring text already asks for the pen's colour.
  GvDrawing::fillColor("black");
  GvDrawing::font("Times", 12);
  GvDrawing::penColor("black");
  if (!laidOut) {
    laidOut = 1;
    // Regions are collected in the first render alone; in later ones the list is null and the
    // drawing entries add none.
    if (device->HasRegions()) regions = new RegionList(device);
    graph_DrawLayout(gvc, graph);
  }
  // The flag asks for all nodes before all edges, which endEdge relies on when it connects an edge
  // to its ends.
  graph_DrawEmit(gvc, graph, buildsObjects);
  if (regions) {
    regions->Add(new GvBackgroundRegion(display), 0);
    device->SetRegions(regions);
    // The device has the list now; keeping the pointer would make the destructor delete it as
    // well.
    regions = nullptr;
  }
  // Withdrawn before current is cleared, because the entries cannot work without a current graph.
  graph_SetDrawOps(nullptr, nullptr);
  current = nullptr;
}

// Dot draws a box around subgraphs whose names start with "cluster", hence the prefix. Without a
// label the given name is shown; with neither, no label is set. An unnamed cluster at counter 3 is
// called "cluster__3".
Agraph_s *GvGraph::NewCluster(Agraph_s *parent, const char *name, const char *label) {
  const std::string full = std::string("cluster_") + UniqueName(name);
  Agraph_s *cluster = agsubg(parent, text(full.c_str()), 1);
  if (!given(label) && given(name)) label = name;
  if (given(label)) SetGraphAttr(cluster, "label", label);
  return cluster;
}

Agraph_s *GvGraph::NewSubgraph(Agraph_s *parent, const char *name) {
  return agsubg(parent, text(UniqueName(name)), 1);
}

// A given name comes first, then the entity's name "__<id>", then a generated one. Two unnamed
// calls for the same entity therefore return the same node, and the second sets its label again.
// The label falls back from the given one to the name, then to the entity's long name, then to "".
Agnode_s *GvGraph::NewNode(Agraph_s *parent, const char *name, const char *label, QdbEntity *entity,
                           QdbReference *reference) {
  const std::string nodeName = given(name) || !entity ? UniqueName(name) : EntityNodeName(entity);
  Agnode_s *node = agnode(parent, text(nodeName.c_str()), 1);
  const char *shown = given(label) ? label : given(name) ? name : entity ? qdbEntityNameLong(entity) : "";
  SetNodeAttr(node, "label", ValueOrEmpty(shown));
  if (entity) SetNodeAttrInt(node, "_entity", qdbEntityId(entity));
  if (reference) SetNodeAttr(node, "_sync", RefSync(reference));
  return node;
}

// A null end gives no edge. The null key means that repeated calls for the same pair make parallel
// edges.
Agedge_s *GvGraph::NewEdge(Agraph_s *parent, Agnode_s *tail, Agnode_s *head, const char *label,
                           QdbReference *reference) {
  if (!tail || !head) return nullptr;
  Agedge_s *edge = agedge(parent, tail, head, nullptr, 1);
  if (label) SetEdgeAttr(edge, "label", label);
  if (reference) SetEdgeAttr(edge, "_sync", RefSync(reference));
  return edge;
}

void GvGraph::SetDefault(Agraph_s *target, const char *name, const char *value, const char *kinds) {
  // The kinds are found as substrings after lower-casing, so "Node,Edge" sets both and the
  // separator does not matter. Null stands for all three.
  const std::string k = strLowerTemp(kinds ? kinds : "graph,node,edge");
  if (k.find("edge") != std::string::npos) graph_SetEdgeDefault(target, name, value);
  if (k.find("graph") != std::string::npos) graph_SetGraphDefault(target, name, value);
  if (k.find("node") != std::string::npos) graph_SetNodeDefault(target, name, value);
}

// The result of GraphAttrSet is dropped here and in the setters below, so an undeclared attribute
// is passed over silently.
void GvGraph::SetGraphAttr(Agraph_s *object, const char *name, const char *value) {
  GraphAttrSet(object, name, ValueOrEmpty(value));
}
void GvGraph::SetNodeAttr(Agnode_s *object, const char *name, const char *value) {
  GraphAttrSet(object, name, ValueOrEmpty(value));
}
void GvGraph::SetEdgeAttr(Agedge_s *object, const char *name, const char *value) {
  GraphAttrSet(object, name, ValueOrEmpty(value));
}
// Writes the plain decimal form that nodeRegions later reads back; a negative number would name no
// entity there.
void GvGraph::SetNodeAttrInt(Agnode_s *object, const char *name, int value) {
  GraphAttrSet(object, name, std::to_string(value).c_str());
}
void GvGraph::SyncNode(Agnode_s *object, QdbEntity *file, int line, int column) {
  SetNodeAttr(object, "_sync", SyncString(file, line, column));
}
// Takes effect through the edge's text, because drawText makes the region; an edge without text
// has nothing to click.
void GvGraph::SyncEdge(Agedge_s *object, QdbEntity *file, int line, int column) {
  SetEdgeAttr(object, "_sync", SyncString(file, line, column));
}

const char *GvGraph::SyncString(QdbEntity *file, int line, int column) {
  static std::string buffer;
  buffer = std::to_string(qdbEntityId(file)) + "," + std::to_string(line) + "," + std::to_string(column);
  return buffer.c_str();
}

const char *GvGraph::RefSync(QdbReference *reference) {
  return SyncString(qdbReferenceFile(reference), qdbReferenceLine(reference), qdbReferenceColumn(reference));
}

// A given name is returned as it is, without a check whether it is already used, so a repeated
// name finds the existing node or subgraph. Null and "" both get the next generated name. The
// static buffer is overwritten by the next call.
const char *GvGraph::UniqueName(const char *name) {
  static std::string buffer;
  buffer = given(name) ? name : "_" + std::to_string(nameCounter++);
  return buffer.c_str();
}

// The double underscore keeps entity 42, "__42", apart from the generated name "_42". Its buffer
// is separate from that of UniqueName.
const char *GvGraph::EntityNodeName(QdbEntity *entity) {
  static std::string buffer;
  buffer = "__" + std::to_string(qdbEntityId(entity));
  return buffer.c_str();
}
