// The program's layer over graphviz: the graph library's set-up, attribute
// defaults, the geometry of laid-out nodes and edges, colour names, and a
// drawing path that hands every drawing call of graphviz's emitter on to a
// table of operations the caller supplies. That path is an in-process
// graphviz plug-in library (a render engine that forwards, a device that
// writes nothing, a text layout that asks the table for text sizes),
// registered only on the contexts that draw through a table, so that file
// renders keep graphviz's own drivers and text measuring.
//
// The current table is process-wide: one layout or emission through it runs
// at a time (graph_Busy tells), on the one thread.
#pragma once

#include "qgraph/device.h"

struct Agraph_s;
struct Agnode_s;
struct Agedge_s;
struct GVC_s;
struct QdbEntity;

// The drawing operations behind the emitter, in their fixed order. Points are graphviz's
// coordinates (y up), rounded to integers. Only bezier may be null: curves are then flattened into
// two-point polylines, ten per cubic segment.
struct GraphDrawOps {
  void (*beginContext)();
  void (*endContext)();
  void (*bezier)(const Graph::Point *points, int count);
  void (*ellipse)(int x, int y, int rx, int ry, int filled);
  void (*polyline)(const Graph::Point *points, int count);
  void (*polygon)(const Graph::Point *points, int count, int filled);
  void (*text)(int x, int y, const char *text);  // x already moved by the line's justification
  void (*beginEdge)(Agedge_s *edge);
  void (*endEdge)();
  void (*textSize)(const char *text, const char *font, double size, int *width, int *height);
  void (*beginGraph)(Agraph_s *graph, int width, int height);  // the bounding box's size
  void (*endGraph)();
  void (*beginNode)(Agnode_s *node);
  void (*endNode)();
  void (*fillColor)(const char *name);
  void (*font)(const char *name, double size);
  void (*penColor)(const char *name);
};

// A graphviz context of its own for a graph, with graphviz's drivers, dot and its text layout.
GVC_s *graph_NewContext();
void graph_Init();  // the graph library's once-per-process set-up
// Makes the table current (null: none) and the context able to draw through it.
void graph_SetDrawOps(GVC_s *context, const GraphDrawOps *ops);
const GraphDrawOps *graph_DrawOps();
int graph_Busy();  // 1 while a layout or an emission through the current table runs
// Dot's layout, and the emission through the current table (sorted: all nodes before all edges).
// Both set graph_Busy while they run; 0 on success.
int graph_DrawLayout(GVC_s *context, Agraph_s *graph);
int graph_DrawEmit(GVC_s *context, Agraph_s *graph, int sorted);

// 1 when graphviz has an output driver for the language ("svg", "png", "dot" ...).
int graph_LanguageKnown(GVC_s *context, const char *language);

// Lower-left and upper-right corners of a laid-out node, rounded halves away from zero.
void graph_NodeBox(Agnode_s *node, Graph::Point *lowerLeft, Graph::Point *upperRight);
void graph_ColorRGB(const char *name, int *red, int *green, int *blue);  // graphviz's colour names
void graph_EdgeEnds(Agedge_s *edge, Agnode_s **tail, Agnode_s **head);

// Declare the attribute at the root (empty default) when missing, then set the value (null: "") as
// the graph's or subgraph's node or edge default, or on the graph itself.
void graph_SetNodeDefault(Agraph_s *graph, const char *name, const char *value);
void graph_SetEdgeDefault(Agraph_s *graph, const char *name, const char *value);
void graph_SetGraphDefault(Agraph_s *graph, const char *name, const char *value);
// Sets the value (null: "") on one graph, node or edge when its kind declares the attribute;
// otherwise nothing. 0 when set.
int GraphAttrSet(void *object, const char *name, const char *value);

// A whole decimal number in 0 .. 2^31 - 1 spanning [begin, end) exactly, as scripts write ids,
// lines and columns into attributes; 0 for anything else (signs, blanks, overflow, nothing).
int graph_Decimal(const char *begin, const char *end, int *value);
// The database entity whose id the text holds (graph_Decimal), or null.
QdbEntity *graph_EntityOfId(const char *text);
