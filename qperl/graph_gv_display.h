// Graphviz plug-ins: scripts of kind "Graph::Gv" that build a graph of
// clusters, subgraphs, nodes and edges through the package Qorvex::Graph::Gv,
// which graphviz lays out and the display draws on its device. The graph list
// offers them by name; a display keeps the plug-in's options, which the
// plug-in defines while its "init" runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qgraph/graph_display.h"

struct Agraph_s;
struct interpreter;  // Perl's PerlInterpreter
class GvDisplay;
class GvGraph;

// The object behind a graph-level Perl object: the graph or subgraph it stands for (none while "init"
// or an "abort" without a graph runs) and its display. It lives for one call of the plug-in.
struct GvCallContext {
  Agraph_s *graph;
  GvDisplay *display;
};

class GvOptions : public GraphOptions {
 public:
  explicit GvOptions(GvDisplay *display);
  ~GvOptions() override;

  const char *Value(const char *name) override;  // the current value; none for an unknown name
  // An allowed value (in any case) becomes the current one, spelled as the list spells it; then, with
  // redraw, the display loads its graph again, whether the value changed or not.
  void Set(const char *name, const char *value, int redraw) override;
  const char *const *Names() override;  // in name order without case; until the next call
  const char *const *Values(const char *name) override;  // the allowed values, or none

  // Only while defining (the plug-in's "init" runs); a second name equal without case is dropped.
  void Define(const char *name, const std::vector<std::string> &allowed, const char *value);
  void CopyFrom(const GvOptions &other);  // every option with its current value

  int defining;

 private:
  struct NoCase {
    bool operator()(const std::string &a, const std::string &b) const;
  };
  struct Option {
    std::string name;
    std::vector<std::string> allowed;
    std::vector<const char *> allowedList;  // null-terminated, over allowed
    std::string value;
  };
  GvDisplay *display;
  std::map<std::string, Option, NoCase> table;
  std::vector<const char *> names;
};

class GvDisplay : public GraphDisplay {
 public:
  GvDisplay(Graph::Device *device, const char *name, QdbEntity *entity);  // takes the device; runs "init"
  ~GvDisplay() override;

  void Abort() override;       // once: the plug-in's "abort"
  int AbortState() override;   // 1 aborted, 0 abortable, -1 not
  GraphDisplay *Clone(Graph::Device *device) override;  // options copied; "init" not run again
  void Draw() override;        // the first draw has the plug-in load its graph ("do_load")
  GraphOptions *OwnOptions() override { return &options; }

  void Reload();  // drops the graph and draws again, so the plug-in loads anew
  void Progress(int value, const char *text);

  const char *Name() const { return name.c_str(); }
  const char *Package() const { return package.empty() ? nullptr : package.c_str(); }
  GvGraph *Graph() const { return graph; }  // none before the first draw
  GvOptions *Options() { return &options; }
  // A context for a graph of this display; while the graph loads it lives until "do_load" returns.
  GvCallContext *NewContext(Agraph_s *graph);

 private:
  GvDisplay(const GvDisplay &from, Graph::Device *device);
  const char *CallPlugin(const char *method, bool withEntity);  // the error text, or none
  void DropGraph();

  std::string name, package;
  QdbEntity *entity;
  GvOptions options;
  std::vector<GvCallContext *> *temporaries;  // only while the plug-in loads its graph
  GvGraph *graph;
  int aborted;
  int abortSupported;
};

GraphDisplay *GvDisplayCreate(Graph::Device *device, const char *name, QdbEntity *entity);
// The package of the active plug-in of that name, else of the plug-in at that path; empty when none.
std::string GvDisplayFind(const char *name);
int GvDisplayTest(const char *name, QdbEntity *entity);  // 1 when the plug-in applies
// The names to offer, ascending without case, each once; valid until the next call.
const char *const *GvDisplayList(QdbEntity *entity);
int GvDisplayOptions(const char *const **names, GraphOptions *const **options);  // 0, nothing written

void GvRegisterXS(interpreter *perl);  // the package Qorvex::Graph::Gv
