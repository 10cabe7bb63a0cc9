// Graphs that scripts build and graphviz lays out with dot: a directed root
// graph with its subgraphs, attributes and defaults, rendered either to a
// file by graphviz's own output drivers (the language taken from the path's
// extension, "png" without one) or onto a drawing target through the
// bridge's operations table, with a stack of drawing contexts that passes
// only changes of colour and font on to the target.
#pragma once

#include "qgraph/device.h"

struct Agraph_s;
struct Agnode_s;
struct Agedge_s;
struct GVC_s;
struct QdbEntity;
class GraphTarget;

// One level of a target's drawing-context stack; colours are -1 while unset, the size -1.0.
struct Context {
  GraphTarget *owner;
  int pen[3];
  int fill[3];
  char *fontName;  // owned
  double fontSize;
  Context *previous;
};

// What a graph drawn without a file draws on. Points are graphviz's (y up).
class GraphTarget {
 public:
  GraphTarget();
  virtual ~GraphTarget();  // frees the whole context stack
  GraphTarget(const GraphTarget &) = delete;
  GraphTarget &operator=(const GraphTarget &) = delete;

  virtual void Ellipse(int x, int y, int rx, int ry, int filled) = 0;
  virtual void Polyline(const Graph::Point *points, int count) = 0;
  virtual void Polygon(const Graph::Point *points, int count, int filled) = 0;
  virtual void Text(int x, int y, const char *text) = 0;
  virtual void TextSize(const char *text, const char *font, double size, int *width, int *height) = 0;
  virtual void Begin(int width, int height) = 0;
  virtual void End() = 0;
  virtual void PenColor(int red, int green, int blue) = 0;
  virtual void Font(const char *name, double size) = 0;
  virtual void FillColor(int red, int green, int blue) = 0;

  Context *Top() const { return context; }
  void ContextBegin();  // pushes a copy of the current level
  void ContextEnd();    // pops; the outer level's differing pen, font and fill go to the target
  void ContextReset();  // one fresh, unset level
  // Store a value in the current level; the target hears of it only when it differs.
  void SetPen(int red, int green, int blue);
  void SetFill(int red, int green, int blue);
  void SetFont(const char *name, double size);

 private:
  Context *context;
};

namespace Graph {

class Graph {
 public:
  explicit Graph(const char *path);     // rendered to the file (null: "")
  explicit Graph(GraphTarget *target);  // drawn on the target, which it takes
  Graph(Graph *parent, const char *name);  // a subgraph wrapper, kept and deleted by the parent
  virtual ~Graph();
  Graph(const Graph &) = delete;
  Graph &operator=(const Graph &) = delete;

  // Renders to the path as a second output, or without one to its own file or target. Nothing
  // before Layout.
  virtual void Render(const char *path);
  virtual void Layout();  // once, with dot; then renders

  Agnode_s *NewNode(const char *name);  // found or made by name
  Agedge_s *NewEdge(Agnode_s *tail, Agnode_s *head);
  Graph *NewSubgraph(const char *name);
  // Without an object: the default (declaring the attribute); with one: its value, where declared.
  // A "fontname" (any case) value is replaced by the font file found for it.
  void SetGraphAttr(const char *name, const char *value, Agraph_s *object);
  void SetNodeAttr(const char *name, const char *value, Agnode_s *object);
  void SetEdgeAttr(const char *name, const char *value, Agedge_s *object);

  int HasFile() const { return file != nullptr; }
  Agnode_s *NodeAt(int x, int y);  // the first node whose box holds the point, after Layout
  QdbEntity *EntityAt(int x, int y);  // that node's "entity" id, when an entity has it
  Agraph_s *Agraph() const { return graph; }

 private:
  GVC_s *context;      // none for a subgraph
  Agraph_s *graph;
  GraphTarget *target;  // the device form's
  char *file;           // the file form's output path
  char *language;       // the file form's output language
  int laidOut;
  Graph *parent;
  struct Subgraphs;
  Subgraphs *subgraphs;

  void Open();
  Graph *Root();
  void DrawOnTarget();
};

}  // namespace Graph
