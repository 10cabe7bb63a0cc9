// The graph functions. Graphs, subgraphs, nodes and edges handed to a script
// are registered with their root graph as owner: a handle is read only after
// the registry confirmed it, nodes of two root graphs are never joined, and
// a root graph's handles are forgotten when graph_destroy deletes it. The
// host's graph belongs to the host: its handles count only while it is the
// current context's graph, and graph_destroy leaves it.
#include "qperl/api_graph.h"

#include <strings.h>

#include <string>
#include <unordered_set>

#include <graphviz/cgraph.h>

#include "base/str.h"
#include "publish/script_host.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/graphviz_bridge.h"
#include "qgraph/graphviz_graph.h"
#include "qperl/api_frame.h"
#include "qperl/handles.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// Generated names stay unique within the process, whichever interpreter asks.
int nodeCounter = 0, subgraphCounter = 0;

std::unordered_set<const void *> &hostRoots() {
  static std::unordered_set<const void *> roots;
  return roots;
}
std::unordered_set<const void *> &laidOut() {
  static std::unordered_set<const void *> roots;
  return roots;
}

// The owner of a live handle of one of the kinds, or null. A host graph's handles live only while it
// is the current context's graph; once it is not, they are forgotten.
const void *liveRoot(const void *handle, int kind) {
  if (!scriptHandleIs(handle, kind)) return nullptr;
  const void *root = scriptHandleOwner(handle);
  if (!hostRoots().count(root)) return root;
  ScriptContext *context = GetScriptContext();
  if (context && context->hostGraph() == root) return root;
  hostRoots().erase(root);
  laidOut().erase(root);
  scriptHandleDropOwner(root);
  return nullptr;
}

void *handleOf(pTHX_ SV *value) { return INT2PTR(void *, SvIV(value)); }

// A graph handle: null for 0, else a live one or dies "<name>: invalid graph handle".
Graph::Graph *graphArgument(pTHX_ SV *value, const char *fullName) {
  void *handle = handleOf(aTHX_ value);
  if (!handle) return nullptr;
  if (!liveRoot(handle, SCRIPT_HANDLE_GRAPH)) Perl_croak(aTHX_ "%s: invalid graph handle", fullName);
  return static_cast<Graph::Graph *>(handle);
}

Agnode_s *nodeArgument(pTHX_ SV *value, const char *fullName, const void *root) {
  void *handle = handleOf(aTHX_ value);
  const void *owner = liveRoot(handle, SCRIPT_HANDLE_NODE);
  if (!owner) Perl_croak(aTHX_ "%s: invalid node handle", fullName);
  if (owner != root) Perl_croak(aTHX_ "%s: nodes of another graph", fullName);
  return static_cast<Agnode_s *>(handle);
}

void pushHandle(pTHX_ void *handle, int kind, const void *root) {
  scriptHandleAddOwned(handle, kind, root);
  apiPushInt(aTHX_ (long long)PTR2IV(handle));
}

// The id of an entity object (a reference blessed into Qorvex::Ent), or -1 for anything else.
long long entityObjectId(pTHX_ SV *value) {
  if (!value || !sv_isobject(value) || !sv_derived_from(value, "Qorvex::Ent")) return -1;
  return apiInt(aTHX_ SvRV(value));
}

std::string doubledBackslashes(const char *text) {
  std::string out;
  for (const char *p = text ? text : ""; *p; p++) out += *p == '\\' ? "\\\\" : std::string(1, *p);
  return out;
}

}  // namespace

void xs_graph_attr(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  void *object = handleOf(aTHX_ ST(0));
  const bool graphKind = strcasecmp(apiText(aTHX_ ST(1)), "graph") == 0;
  if (object && graphKind) object = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_attr")->Agraph();
  else if (object && !liveRoot(object, SCRIPT_HANDLE_NODE) && !liveRoot(object, SCRIPT_HANDLE_EDGE))
    Perl_croak(aTHX_ "Qorvex::Api::graph_attr: invalid node handle");
  const char *name = apiText(aTHX_ ST(2)), *value = apiText(aTHX_ ST(3));
  apiResults(aTHX_ ax);
  if (object) GraphAttrSet(object, name, value);
}

void xs_graph_default(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  Graph::Graph *graph = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_default");
  const char *kind = apiText(aTHX_ ST(1)), *name = apiText(aTHX_ ST(2)), *value = apiText(aTHX_ ST(3));
  apiResults(aTHX_ ax);
  if (!graph) return;
  if (strcasecmp(kind, "graph") == 0) graph->SetGraphAttr(name, value, nullptr);
  else if (strcasecmp(kind, "node") == 0) graph->SetNodeAttr(name, value, nullptr);
  else if (strcasecmp(kind, "edge") == 0) graph->SetEdgeAttr(name, value, nullptr);
  else Perl_croak(aTHX_ "unknown graph default kind '%s'", kind);
}

// Deletes a script's own root graph with its subgraphs; a subgraph goes with its parent and the host's
// graph with the host, so for them nothing happens.
void xs_graph_destroy(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  void *handle = handleOf(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  if (!handle || liveRoot(handle, SCRIPT_HANDLE_GRAPH) != handle || hostRoots().count(handle)) return;
  scriptHandleDropOwner(handle);
  laidOut().erase(handle);
  delete static_cast<Graph::Graph *>(handle);
}

void xs_graph_edge(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  Graph::Graph *graph = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_edge");
  if (!graph) {
    apiResults(aTHX_ ax);
    return apiPushInt(aTHX_ 0);
  }
  const void *root = scriptHandleOwner(graph);
  Agnode_s *tail = nodeArgument(aTHX_ ST(1), "Qorvex::Api::graph_edge", root);
  Agnode_s *head = nodeArgument(aTHX_ ST(2), "Qorvex::Api::graph_edge", root);
  apiResults(aTHX_ ax);
  pushHandle(aTHX_ graph->NewEdge(tail, head), SCRIPT_HANDLE_EDGE, root);
}

void xs_graph_new(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const std::string file = items > 0 ? apiText(aTHX_ ST(0)) : "";
  apiResults(aTHX_ ax);
  Graph::Graph *graph = nullptr;
  if (!file.empty()) {
    graph = new Graph::Graph(file.c_str());
  } else if (ScriptContext *context = GetScriptContext()) {
    graph = context->hostGraph();
    if (graph) hostRoots().insert(graph);
  }
  if (!graph) return apiPushUndef(aTHX);
  graph->SetNodeAttr("label", "", nullptr);
  pushHandle(aTHX_ graph, SCRIPT_HANDLE_GRAPH, graph);
}

void xs_graph_node(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  Graph::Graph *graph = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_node");
  if (!graph) {
    apiResults(aTHX_ ax);
    return apiPushUndef(aTHX);
  }
  std::string name, label;
  long long entity = -1;
  if (items > 1) entity = entityObjectId(aTHX_ ST(1));
  if (items < 2) {
    name = "@S" + std::to_string(++nodeCounter);
  } else if (entity >= 0) {
    name = "@E" + std::to_string(entity);
    QdbEntity *e = entity > 0 && entity <= INT32_MAX ? qdbEntityFromId(int32_t(entity)) : nullptr;
    label = doubledBackslashes(e ? qdbEntityNameLong(e) : nullptr);
  } else {
    name = label = apiText(aTHX_ ST(1));
  }
  if (items > 2) label = apiText(aTHX_ ST(2));
  apiResults(aTHX_ ax);
  Agnode_s *node = graph->NewNode(name.c_str());
  graph->SetNodeAttr("label", label.c_str(), node);
  if (entity >= 0) graph->SetNodeAttr("entity", std::to_string(entity).c_str(), node);
  pushHandle(aTHX_ node, SCRIPT_HANDLE_NODE, scriptHandleOwner(graph));
}

// Lays the graph out once and renders it; later calls render again.
void xs_graph_render(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  Graph::Graph *graph = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_render");
  apiResults(aTHX_ ax);
  if (!graph) return;
  auto *root = static_cast<Graph::Graph *>(const_cast<void *>(scriptHandleOwner(graph)));
  if (laidOut().insert(root).second) root->Layout();
  else root->Render(nullptr);
}

void xs_graph_subgraph(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  Graph::Graph *graph = graphArgument(aTHX_ ST(0), "Qorvex::Api::graph_subgraph");
  if (!graph) {
    apiResults(aTHX_ ax);
    return apiPushUndef(aTHX);
  }
  std::string name, label;
  if (items > 1) name = label = apiText(aTHX_ ST(1));
  else name = "cluster@S" + std::to_string(++subgraphCounter);
  if (items > 2) label = apiText(aTHX_ ST(2));
  apiResults(aTHX_ ax);
  // A graph's "label" takes effect only once declared; declared here, the subgraph shows its label.
  auto *root = static_cast<Graph::Graph *>(const_cast<void *>(scriptHandleOwner(graph)));
  if (!agattr(root->Agraph(), AGRAPH, const_cast<char *>("label"), nullptr)) root->SetGraphAttr("label", "", nullptr);
  Graph::Graph *subgraph = graph->NewSubgraph(name.c_str());
  subgraph->SetGraphAttr("label", label.c_str(), subgraph->Agraph());
  pushHandle(aTHX_ subgraph, SCRIPT_HANDLE_GRAPH, scriptHandleOwner(graph));
}
