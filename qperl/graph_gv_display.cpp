// Graphviz plug-ins and their package. Every object a plug-in is handed is
// registered in the handle registry: call contexts for the length of one
// call of the plug-in, nodes and edges with the display's graph as owner,
// the options with the display. An object a plug-in kept past its life dies
// "invalid" instead of reaching freed memory.
#include "qperl/graph_gv_display.h"

#include <strings.h>

#include <cstdlib>

#include <graphviz/cgraph.h>

#include "qgraph/device.h"
#include "qgraph/gv_graph.h"
#include "qperl/api_frame.h"
#include "qperl/handles.h"
#include "qperl/perl_call.h"
#include "qperl/plugin_graphs.h"
#include "qperl/runners.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// Lets a Perl plug-in build a Graphviz graph that the program then renders. The GvDisplay
// constructor runs the plug-in's init, the one time a script may define options; the first Draw
// creates the graph and runs do_load to fill it, and later draws only render. The package
// functions reach the display through a GvCallContext, and nodes and edges find their graph as
// their owner in the registry. CallPlugin makes and ends the contexts, and its temporaries pointer
// also marks that a plug-in call is running, which holds off nested calls, draws and reloads.
// Setting an option can call Reload, which drops the graph and builds it again.
PluginGraphKind &gvKind() {
  static auto *kind = new PluginGraphKind("Graph::Gv", true);
  return *kind;
}

// Arguments of the package's functions. A Perl error unwinds past C++ destructors: every argument is
// read before anything with a destructor is made.
void *addressIn(pTHX_ SV *value) { return SvROK(value) ? INT2PTR(void *, SvIV(SvRV(value))) : nullptr; }

GvCallContext *contextArg(pTHX_ SV *value, const char *function) {
  void *address = addressIn(aTHX_ value);
  if (!address || !scriptHandleIs(address, SCRIPT_HANDLE_GV_CONTEXT))
    Perl_croak(aTHX_ "Qorvex::Graph::Gv::%s: invalid graph", function);
  return static_cast<GvCallContext *>(address);
}

// The context of a function that works on the context's graph, which "init" does not have.
GvCallContext *graphContextArg(pTHX_ SV *value, const char *function) {
  // A context made before the first draw holds a null graph. Functions that need no graph, such as
  // options and progress, use contextArg instead and so work during init.
  GvCallContext *context = contextArg(aTHX_ value, function);
  if (!context->graph || !context->display->Graph())
    Perl_croak(aTHX_ "%s: no graph while init runs", function);
  return context;
}

// A node or edge object of a live graph.
void *elementArg(pTHX_ SV *value, int kind, const char *what, const char *function) {
  void *address = addressIn(aTHX_ value);
  if (!address || !scriptHandleIs(address, kind))
    Perl_croak(aTHX_ "Qorvex::Graph::Gv::%s: invalid %s", function, what);
  return address;
}

// Nodes and edges are registered with their GvGraph as owner, so set and sync get the graph from
// the element alone. Call it only on an element that elementArg has accepted.
GvGraph *graphOf(const void *element) { return static_cast<GvGraph *>(const_cast<void *>(scriptHandleOwner(element))); }

bool isObjectOf(pTHX_ SV *value, const char *className) {
  return value && sv_isobject(value) && sv_derived_from(value, className);
}

// Follows the reference unchecked, so callers must first have tested the value with isObjectOf.
QdbEntity *entityOf(pTHX_ SV *value) { return apiEntity(aTHX_ SvRV(value)); }

// A text argument; undef is none.
const char *textArg(pTHX_ SV *value) { return SvOK(value) ? SvPV_nolen(value) : nullptr; }

// A new mortal object of the class holding the address.
SV *objectOf(pTHX_ const char *className, const void *address) {
  SV *object = sv_newmortal();
  sv_setref_iv(object, className, PTR2IV(address));
  return object;
}

#define USAGE_CLUSTER "Usage: cluster([,name[,label]])"
#define USAGE_DB "Usage: db()"
#define USAGE_DEFAULT "Usage: default(name,value[,kinds])"
#define USAGE_DEFINE "Usage: define(name,values,value)"
#define USAGE_EDGE "Usage: edge(node1,node2[,label[,ref]])"
#define USAGE_LOOKUP "Usage: lookup(name)"
#define USAGE_NODE "Usage: node([name],[label],[entity],[ref])"
#define USAGE_OPTIONS "Usage: options()"
#define USAGE_PROGRESS "Usage: progress(value [,text])"
#define USAGE_SET "Usage: set(name,value)"
#define USAGE_SUBGRAPH "Usage: subgraph()"
#define USAGE_SYNC "Usage: sync(fileentity [,line[,column]])"

// A cluster or subgraph gets a context of its own, which lives as long as the call that made it.
void pushGraph(pTHX_ GvCallContext *parent, Agraph_s *graph, int ax) {
  // The parameter ax is the caller's stack base, which ST and XSRETURN use by that name. XSRETURN
  // sets the Perl stack but returns from pushGraph only, so a caller must do nothing after this
  // call.
  GvCallContext *context = parent->display->NewContext(graph);
  ST(0) = objectOf(aTHX_ "Qorvex::Graph::Gv", context);
  XSRETURN(1);
}

void xs_cluster(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 3, USAGE_CLUSTER);
  GvCallContext *context = graphContextArg(aTHX_ ST(0), "cluster");
  const char *name = items > 1 ? textArg(aTHX_ ST(1)) : nullptr;
  const char *label = items > 2 ? textArg(aTHX_ ST(2)) : nullptr;
  pushGraph(aTHX_ context, context->display->Graph()->NewCluster(context->graph, name, label), ax);
}

void xs_db(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_DB);
  // Called for its check alone: an object kept past its call dies here.
  contextArg(aTHX_ ST(0), "db");
  ST(0) = apiDbObject(aTHX);
  XSRETURN(1);
}

void xs_default(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 3, 4, USAGE_DEFAULT);
  GvCallContext *context = graphContextArg(aTHX_ ST(0), "default");
  const char *kinds = items > 3 ? textArg(aTHX_ ST(3)) : nullptr;
  context->display->Graph()->SetDefault(context->graph, textArg(aTHX_ ST(1)), textArg(aTHX_ ST(2)), kinds);
  XSRETURN_UNDEF;
}

Agnode_s *nodeOf(pTHX_ SV *value, GvGraph *graph) {
  auto *node = static_cast<Agnode_s *>(elementArg(aTHX_ value, SCRIPT_HANDLE_GV_NODE, "node", "edge"));
  // A node can be live and still belong to another display's graph. An edge must join nodes of one
  // graph, so the owner is compared with the graph of the calling context.
  if (scriptHandleOwner(node) != graph) Perl_croak(aTHX_ "Qorvex::Graph::Gv::edge: nodes of another graph");
  return node;
}

void xs_edge(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 3, 5, USAGE_EDGE);
  GvCallContext *context = graphContextArg(aTHX_ ST(0), "edge");
  GvGraph *graph = context->display->Graph();
  Agnode_s *tail = nodeOf(aTHX_ ST(1), graph);
  Agnode_s *head = nodeOf(aTHX_ ST(2), graph);
  const char *label = items > 3 ? textArg(aTHX_ ST(3)) : nullptr;
  QdbReference *reference = nullptr;
  // A last argument that is not a reference object is ignored, and the edge gets no reference.
  if (items > 4 && isObjectOf(aTHX_ ST(4), "Qorvex::Ref"))
    reference = apiReference(aTHX_ SvRV(ST(4)), "Qorvex::Graph::Gv::edge");
  Agedge_s *edge = graph->NewEdge(context->graph, tail, head, label, reference);
  scriptHandleAddOwned(edge, SCRIPT_HANDLE_GV_EDGE, graph);
  ST(0) = objectOf(aTHX_ "Qorvex::Graph::Gv::Edge", edge);
  XSRETURN(1);
}

// The arguments in any order: an entity object, a reference object, then the name and the label.
void xs_node(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 5, USAGE_NODE);
  GvCallContext *context = graphContextArg(aTHX_ ST(0), "node");
  QdbEntity *entity = nullptr;
  QdbReference *reference = nullptr;
  const char *texts[2] = {nullptr, nullptr};
  int given = 0;
  // Objects are picked out by class, and what is left fills name, then label. For node("a", $ent,
  // "Label") the texts are "a" and "Label" with the entity between them. An undef takes a place as
  // well, so node(undef, "Label") has a label and no name; a third text is dropped.
  for (int i = 1; i < items; ++i) {
    if (isObjectOf(aTHX_ ST(i), "Qorvex::Ent")) entity = entityOf(aTHX_ ST(i));
    else if (isObjectOf(aTHX_ ST(i), "Qorvex::Ref")) reference = apiReference(aTHX_ SvRV(ST(i)), "Qorvex::Graph::Gv::node");
    else if (given < 2) texts[given++] = textArg(aTHX_ ST(i));
  }
  GvGraph *graph = context->display->Graph();
  Agnode_s *node = graph->NewNode(context->graph, texts[0], texts[1], entity, reference);
  scriptHandleAddOwned(node, SCRIPT_HANDLE_GV_NODE, graph);
  ST(0) = objectOf(aTHX_ "Qorvex::Graph::Gv::Node", node);
  XSRETURN(1);
}

void xs_options(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_OPTIONS);
  GvCallContext *context = contextArg(aTHX_ ST(0), "options");
  // The options are part of the display, so this object stays good after the call, until the
  // display goes.
  ST(0) = objectOf(aTHX_ "Qorvex::Graph::Gv::Options", context->display->Options());
  XSRETURN(1);
}

void xs_progress(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 3, USAGE_PROGRESS);
  GvCallContext *context = contextArg(aTHX_ ST(0), "progress");
  const int value = int(SvIV(ST(1)));
  context->display->Progress(value, items > 2 ? textArg(aTHX_ ST(2)) : nullptr);
  XSRETURN_UNDEF;
}

// A plug-in sets any attribute of one element: one its graph does not know yet is declared first,
// empty (graphviz's own default) for every other element of the kind.
template <typename Element>
Element *declared(Element *element, int kind, const char *name) {
  // With a null value agattr only asks whether the attribute exists. The question comes first
  // because declaring a known attribute again would replace its default with the empty text.
  // Attributes are declared on the root graph, hence agroot.
  if (name && !agattr(agroot(element), kind, const_cast<char *>(name), nullptr))
    agattr(agroot(element), kind, const_cast<char *>(name), const_cast<char *>(""));
  return element;
}

// One function for graphs (the plug-in's own object or a Qorvex::Graph::Gv), nodes and edges.
void xs_set(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 3, 3, USAGE_SET);
  SV *object = ST(0);
  const char *name = textArg(aTHX_ ST(1)), *value = textArg(aTHX_ ST(2));
  if (isObjectOf(aTHX_ object, "Qorvex::Graph::Gv::Edge")) {
    auto *edge = static_cast<Agedge_s *>(elementArg(aTHX_ object, SCRIPT_HANDLE_GV_EDGE, "edge", "set"));
    graphOf(edge)->SetEdgeAttr(declared(edge, AGEDGE, name), name, value);
  } else if (isObjectOf(aTHX_ object, "Qorvex::Graph::Gv::Node")) {
    auto *node = static_cast<Agnode_s *>(elementArg(aTHX_ object, SCRIPT_HANDLE_GV_NODE, "node", "set"));
    graphOf(node)->SetNodeAttr(declared(node, AGNODE, name), name, value);
  } else if (isObjectOf(aTHX_ object, "Qorvex::Graph::Gv")) {
    // The plug-in's own object is blessed into the plug-in's package, so it gets here only if that
    // package derives from Qorvex::Graph::Gv.
    GvCallContext *context = graphContextArg(aTHX_ object, "set");
    context->display->Graph()->SetGraphAttr(declared(context->graph, AGRAPH, name), name, value);
  } else {
    Perl_croak(aTHX_ "Must specify graph, node or edge for set()");
  }
  XSRETURN_UNDEF;
}

void xs_subgraph(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_SUBGRAPH);
  GvCallContext *context = graphContextArg(aTHX_ ST(0), "subgraph");
  pushGraph(aTHX_ context, context->display->Graph()->NewSubgraph(context->graph, nullptr), ax);
}

// Edge::sync and Node::sync: the source place of the element.
void xs_sync(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 4, USAGE_SYNC);
  SV *object = ST(0);
  if (!isObjectOf(aTHX_ ST(1), "Qorvex::Ent")) Perl_croak(aTHX_ "File must be specified as an entity to sync()");
  QdbEntity *file = entityOf(aTHX_ ST(1));
  const int line = items > 2 ? int(SvIV(ST(2))) : 0;
  const int column = items > 3 ? int(SvIV(ST(3))) : 0;
  if (isObjectOf(aTHX_ object, "Qorvex::Graph::Gv::Edge")) {
    auto *edge = static_cast<Agedge_s *>(elementArg(aTHX_ object, SCRIPT_HANDLE_GV_EDGE, "edge", "sync"));
    graphOf(edge)->SyncEdge(edge, file, line, column);
  } else if (isObjectOf(aTHX_ object, "Qorvex::Graph::Gv::Node")) {
    auto *node = static_cast<Agnode_s *>(elementArg(aTHX_ object, SCRIPT_HANDLE_GV_NODE, "node", "sync"));
    graphOf(node)->SyncNode(node, file, line, column);
  } else {
    Perl_croak(aTHX_ "Must specify node or edge for sync()");
  }
  XSRETURN_UNDEF;
}

GvOptions *optionsArg(pTHX_ SV *value, const char *function) {
  void *address = addressIn(aTHX_ value);
  if (!address || !scriptHandleIs(address, SCRIPT_HANDLE_GV_OPTIONS))
    Perl_croak(aTHX_ "Qorvex::Graph::Gv::Options::%s: invalid options", function);
  return static_cast<GvOptions *>(address);
}

void xs_define(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 4, 4, USAGE_DEFINE);
  GvOptions *options = optionsArg(aTHX_ ST(0), "define");
  if (!SvROK(ST(2)) || SvTYPE(SvRV(ST(2))) != SVt_PVAV) Perl_croak(aTHX_ "%s", USAGE_DEFINE);
  AV *array = reinterpret_cast<AV *>(SvRV(ST(2)));
  const char *name = textArg(aTHX_ ST(1)), *value = textArg(aTHX_ ST(3));
  const SSize_t count = av_len(array) + 1;
  std::vector<std::string> allowed;  // nothing below can die
  for (SSize_t i = 0; i < count; ++i) {
    SV **item = av_fetch(array, i, 0);
    // An undef or missing entry becomes an empty text, so the other values keep their positions.
    allowed.push_back(item && SvOK(*item) ? SvPV_nolen(*item) : "");
  }
  options->Define(name, allowed, value);
  XSRETURN_UNDEF;
}

void xs_lookup(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 2, USAGE_LOOKUP);
  GvOptions *options = optionsArg(aTHX_ ST(0), "lookup");
  const char *value = options->Value(textArg(aTHX_ ST(1)));
  // The script gets a copy, which a later Set does not change. An option with an empty value gives
  // an empty string, an unknown one undef.
  ST(0) = value ? sv_2mortal(newSVpv(value, 0)) : &PL_sv_undef;
  XSRETURN(1);
}

}  // namespace

// Names that differ only in case are equal here, so "Layout" and "layout" are one option.
bool GvOptions::NoCase::operator()(const std::string &a, const std::string &b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

GvOptions::GvOptions(GvDisplay *display_) : defining(0), display(display_) {
  scriptHandleAddOwned(this, SCRIPT_HANDLE_GV_OPTIONS, display);
}

GvOptions::~GvOptions() { scriptHandleRemove(this); }

const char *GvOptions::Value(const char *name) {
  auto found = name ? table.find(name) : table.end();
  return found == table.end() ? nullptr : found->second.value.c_str();
}

void GvOptions::Set(const char *name, const char *value, int redraw) {
  auto found = name ? table.find(name) : table.end();
  if (found == table.end()) return;
  // Stores the spelling of the allowed list, not the caller's: with "Left" and "Right" allowed,
  // "LEFT" is stored as "Left". A value outside the list leaves the old one in place.
  for (const std::string &allowed : found->second.allowed)
    if (value && strcasecmp(allowed.c_str(), value) == 0) {
      found->second.value = allowed;
      break;
    }
  // Reached for a refused value too, but not for an unknown name. Reload does nothing while the
  // plug-in runs.
  if (redraw) display->Reload();
}

const char *const *GvOptions::Names() {
  // The list is rebuilt on each call, so an earlier result must not be used after the next one.
  // Its texts belong to the table.
  names.clear();
  for (const auto &[name, option] : table) names.push_back(option.name.c_str());
  names.push_back(nullptr);
  return names.data();
}

const char *const *GvOptions::Values(const char *name) {
  auto found = name ? table.find(name) : table.end();
  return found == table.end() ? nullptr : found->second.allowedList.data();
}

void GvOptions::Define(const char *name, const std::vector<std::string> &allowed, const char *value) {
  // Options are accepted only during init or CopyFrom, and the first definition of a name wins.
  if (!defining || !name || table.count(name)) return;
  Option &option = table[name];
  option.name = name;
  option.allowed = allowed;
  // The pointers must come from the option's own copy of the texts, not from the parameter, which
  // the caller frees. The copy must not change afterwards, or allowedList would point at old
  // storage.
  for (const std::string &text : option.allowed) option.allowedList.push_back(text.c_str());
  option.allowedList.push_back(nullptr);
  option.value = value ? value : "";
}

void GvOptions::CopyFrom(const GvOptions &other) {
  const int wasDefining = defining;
  defining = 1;
  // Goes through Define so that each allowedList points into this table's texts; copying an Option
  // whole would leave pointers into the other display's. The current value is passed as the
  // default, so a clone keeps what was chosen.
  for (const auto &[name, option] : other.table) Define(option.name.c_str(), option.allowed, option.value.c_str());
  defining = wasDefining;
}

GvDisplay::GvDisplay(Graph::Device *device_, const char *name_, QdbEntity *entity_)
    : GraphDisplay(device_), name(name_ ? name_ : ""), package(GvDisplayFind(name_)), entity(entity_), options(this),
      temporaries(nullptr), graph(nullptr), aborted(0), abortSupported(0) {
  if (package.empty()) return;
  const char *answer = nullptr;
  // The answer is read as a number: "1" turns support on, while "0" or "yes", which reads as 0,
  // leaves it off. So does a failed call.
  if (PackageFunction(package.c_str(), "support_abort", &answer, nullptr) == 0 && answer)
    abortSupported = std::strtoll(answer, nullptr, 10) == 1;
  // Opens the table to Define for the length of init only. This stands in the constructor's body
  // because CallPlugin needs every member set.
  options.defining = 1;
  CallPlugin("init", false);
  options.defining = 0;
}

// A clone asks the plug-in nothing: options and abort support come from the original, and init
// does not run again. It starts without a graph, so its first Draw runs do_load for the new
// device.
GvDisplay::GvDisplay(const GvDisplay &from, Graph::Device *device_)
    : GraphDisplay(device_), name(from.name), package(GvDisplayFind(from.name.c_str())), entity(from.entity),
      options(this), temporaries(nullptr), graph(nullptr), aborted(0), abortSupported(from.abortSupported) {
  options.CopyFrom(from.options);
}

GvDisplay::~GvDisplay() { DropGraph(); }

void GvDisplay::DropGraph() {
  if (!graph) return;
  // Must precede the delete, or a node object a script kept would still pass its check and lead to
  // freed memory.
  scriptHandleDropOwner(graph);  // its nodes and edges
  delete graph;
  graph = nullptr;
}

GvCallContext *GvDisplay::NewContext(Agraph_s *of) {
  // The list behind temporaries owns the context; CallPlugin deletes it when the plug-in returns.
  auto *context = new GvCallContext{of, this};
  scriptHandleAdd(context, SCRIPT_HANDLE_GV_CONTEXT);
  if (temporaries) temporaries->push_back(context);
  return context;
}

// One method of the plug-in on an object of its package holding a context for the display's graph
// (none before the first draw); what it died of goes to the device. The contexts made during the call end with it.
const char *GvDisplay::CallPlugin(const char *method, bool withEntity) {
  // A nested call returns null, just as a successful one does, so the caller cannot tell that the
  // method was skipped.
  if (package.empty() || temporaries) return nullptr;  // a call of the plug-in is running
  std::vector<GvCallContext *> made;
  temporaries = &made;
  GvCallContext *context = NewContext(graph ? graph->Agraph() : nullptr);
  SV *object = nullptr;
  {
    PerlCall call;
    if (PerlInterpreter *my_perl = call.perl()) {
      object = newSV(0);
      sv_setref_iv(object, package.c_str(), PTR2IV(context));
    }
  }
  SV *argument = withEntity && entity ? PerlEntity(entity) : nullptr;
  const char *failure = object ? CallObjectMethod(object, method, argument) : nullptr;
  if (failure) device->Error(failure);
  DropPerlValue(argument);
  DropPerlValue(object);
  // Covers the first context and those of clusters and subgraphs. Each leaves the registry before
  // its memory is freed, so an object the plug-in kept is refused next time.
  for (GvCallContext *temporary : made) {
    scriptHandleRemove(temporary);
    delete temporary;
  }
  // The list is a local variable, so the pointer must be cleared before returning; this also lets
  // the next plug-in call in.
  temporaries = nullptr;
  return failure;
}

void GvDisplay::Abort() {
  if (aborted) return;
  // Set before the call, so AbortState already answers 1 while the plug-in's abort runs. During
  // another plug-in call CallPlugin returns at once, and this flag is all that changes.
  aborted = 1;
  CallPlugin("abort", false);
}

// 1 means aborted, 0 not aborted though the plug-in supports it, and -1 that it does not. An abort
// counts even without support.
int GvDisplay::AbortState() { return aborted ? 1 : abortSupported ? 0 : -1; }

GraphDisplay *GvDisplay::Clone(Graph::Device *other) { return new GvDisplay(*this, other); }

void GvDisplay::Draw() {
  if (package.empty() || temporaries) return;
  if (!graph) {
    // The graph is stored before do_load runs because CallPlugin puts it into the context;
    // otherwise node and edge would die for want of a graph. Since it stays set, do_load runs once
    // per graph.
    graph = new GvGraph(device, this);
    CallPlugin("do_load", true);  // a plug-in that died is drawn with what it built
  }
  graph->Render();
}

void GvDisplay::Reload() {
  // Contexts of a running call point into the graph, so deleting it now would pull it away from
  // the plug-in. Otherwise do_load runs afresh and can look up the changed options.
  if (temporaries) return;  // never under the plug-in's feet
  DropGraph();
  Draw();
}

void GvDisplay::Progress(int value, const char *text) { device->ReportProgress(value, text); }

GraphDisplay *GvDisplayCreate(Graph::Device *device, const char *name, QdbEntity *entity) {
  return new GvDisplay(device, name, entity);
}

std::string GvDisplayFind(const char *name) { return gvKind().Find(name); }

int GvDisplayTest(const char *name, QdbEntity *entity) { return gvKind().Test(name, entity); }

const char *const *GvDisplayList(QdbEntity *entity) { return gvKind().List(entity); }

int GvDisplayOptions(const char *const **, GraphOptions *const **) { return 0; }

void GvRegisterXS(interpreter *my_perl) {
  static const struct {
    const char *name;
    XSUBADDR_t xs;
  } kFunctions[] = {{"cluster", xs_cluster},        {"db", xs_db},
                    {"default", xs_default},        {"edge", xs_edge},
                    {"node", xs_node},              {"options", xs_options},
                    {"progress", xs_progress},      {"set", xs_set},
                    {"subgraph", xs_subgraph},      {"Edge::set", xs_set},
                    {"Edge::sync", xs_sync},        {"Node::set", xs_set},
                    {"Node::sync", xs_sync},        {"Options::define", xs_define},
                    {"Options::lookup", xs_lookup}};
  // "Edge::set" becomes Qorvex::Graph::Gv::Edge::set. The set and sync rows share one function
  // each, which tells the cases apart by the object's class.
  for (const auto &row : kFunctions)
    newXS((std::string("Qorvex::Graph::Gv::") + row.name).c_str(), row.xs, "qperl/graph_gv");
}
