// Script graphs laid out by graphviz: the graph a graphviz-kind plug-in
// builds (clusters, subgraphs, nodes for entities or free names, edges, with
// links back to source positions), laid out with dot once and drawn on a
// drawing device through the bridge's operations table. On a device that
// keeps hit regions, the first render leaves regions for entity nodes, for
// nodes, edge labels and nodes carrying a source position, and for the
// background's menu.
//
// Attributes beyond graphviz's own: "_entity" (node: the entity's id) and
// "_sync" (node, edge: "<file entity id>,<line>,<column>").
#pragma once

#include "qgraph/device.h"

struct Agraph_s;
struct Agnode_s;
struct Agedge_s;
struct GVC_s;
struct QdbEntity;
struct QdbReference;
class GraphDisplay;
class RegionList;

// One level of the drawing-context stack: colours -1 while unset, the size -1.0; the resources
// belong to the device.
struct GvContext {
  int pen[3];
  int fill[3];
  Agedge_s *edge;  // the edge being drawn, null outside edges
  char *fontName;  // owned
  double fontSize;
  Graph::Device::Color *fillColor;
  Graph::Device::Pen *penStroke;
  Graph::Device::Font *font;
  GvContext *previous;
};

class GvGraph {
 public:
  GvGraph(Graph::Device *device, GraphDisplay *display);  // neither is owned
  ~GvGraph();
  GvGraph(const GvGraph &) = delete;
  GvGraph &operator=(const GvGraph &) = delete;

  // Lays out on the first call, then draws on the device. A render that starts while another
  // drawing through the operations table runs (from a device's callback) is refused.
  void Render();
  Agraph_s *Agraph() const { return graph; }

  Agraph_s *NewCluster(Agraph_s *graph, const char *name, const char *label);  // "cluster_<name>"
  Agraph_s *NewSubgraph(Agraph_s *graph, const char *name);
  // Named by the name, else "__<id>" for the entity, else "_<n>"; found or made.
  Agnode_s *NewNode(Agraph_s *graph, const char *name, const char *label, QdbEntity *entity,
                    QdbReference *reference);
  Agedge_s *NewEdge(Agraph_s *graph, Agnode_s *tail, Agnode_s *head, const char *label, QdbReference *reference);

  // Kinds: a list of "graph", "node", "edge" (null: all three).
  void SetDefault(Agraph_s *graph, const char *name, const char *value, const char *kinds);
  // On one object, where its kind declares the attribute; a null value sets "".
  void SetGraphAttr(Agraph_s *object, const char *name, const char *value);
  void SetNodeAttr(Agnode_s *object, const char *name, const char *value);
  void SetEdgeAttr(Agedge_s *object, const char *name, const char *value);
  void SetNodeAttrInt(Agnode_s *object, const char *name, int value);
  void SyncNode(Agnode_s *object, QdbEntity *file, int line, int column);
  void SyncEdge(Agedge_s *object, QdbEntity *file, int line, int column);

  // Texts in buffers that the next call of the same operation reuses.
  static const char *SyncString(QdbEntity *file, int line, int column);  // "<id>,<line>,<column>"
  static const char *RefSync(QdbReference *reference);
  static const char *UniqueName(const char *name);  // the name, or "_<n>" from the process's counter
  static const char *EntityNodeName(QdbEntity *entity);  // "__<id>"
  static const char *ValueOrEmpty(const char *value) { return value ? value : ""; }

 private:
  Graph::Device *device;
  GraphDisplay *display;
  GvContext *context;
  Agraph_s *graph;
  GVC_s *gvc;
  RegionList *regions;  // filled during the first render
  int height;
  int buildsObjects;
  int skipFirstPolygon;
  int laidOut;

  friend struct GvDrawing;
};
