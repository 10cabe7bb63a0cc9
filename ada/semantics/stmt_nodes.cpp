// The control-flow side of the statement semantics: each statement's node in the flow graph of
// the nearest enclosing declaration that has one, the node texts of loops, and the conditions
// that structure an if, exit or select statement.
#include <cstdio>
#include <cstring>

#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"

namespace {

bool hasText(const char *text) { return text && *text; }

// A condition the parser has not had resolved yet is resolved without an expected type; one that
// stays without a resolution is 104 with its text.
int condition(RslvExpr *expression) {
  // No condition at all counts as correct, and one resolved earlier is not resolved again. Both
  // paths also wipe the error of the previous statement.
  if (!expression || rslvExprIsResolved(expression)) return stmt_ErrSet(0, "");
  // Both tests are needed: the resolver can report success and still leave the expression without
  // a resolution, which is 104 here as well.
  if (rslvResolveExpr(expression) == 0 && rslvExprIsResolved(expression)) return stmt_ErrSet(0, "");
  rslvErrClear();
  return stmt_ErrSet(104, expression->text ? expression->text : "");
}

// For statements with nothing to check: adds the node, then leaves the error state at 0.
int node(AcDeclEntity *declaration, int32_t kind, const char *labels = nullptr, const char *gotoText = nullptr) {
  stmt_Node(declaration, kind, labels, gotoText);
  return stmt_ErrSet(0, "");
}

}  // namespace

// The single place where this module's nodes enter a graph. Empty texts are turned into null, so
// the graph sees one form of "no label" and "no target". Without a graph the call does nothing,
// and callers go on with their checks.
void stmt_Node(AcDeclEntity *declaration, int32_t kind, const char *labels, const char *gotoText) {
  if (FlowGraph *graph = alFlowGraph(stmt_Store(), declaration))
    graph->AddNode(kind, hasText(labels) ? labels : nullptr, hasText(gotoText) ? gotoText : nullptr, nullptr);
}

int stmtPassive(AcDeclEntity *declaration, const char *labels) {
  return node(declaration, FlowGraph::PassiveNode, labels);
}

// The node goes in before the condition is checked, so an if whose condition fails with 104 is
// still in the graph, and the later else and end nodes have their opening node. The elsif and
// exit-when operations keep the same order.
int stmtIf(AcDeclEntity *declaration, const char *labels, RslvExpr *expression) {
  stmt_Node(declaration, FlowGraph::IfNode, labels, nullptr);
  return condition(expression);
}

int stmtElsif(AcDeclEntity *declaration, RslvExpr *expression) {
  stmt_Node(declaration, FlowGraph::ElsifNode, nullptr, nullptr);
  return condition(expression);
}

int stmtElse(AcDeclEntity *declaration) { return node(declaration, FlowGraph::ElseNode); }
int stmtIfEnd(AcDeclEntity *declaration) { return node(declaration, FlowGraph::EndIfNode); }

// The loop's name travels as the jump target, in the slot a goto uses for its label. A plain exit
// passes null or an empty name and so has no target.
int stmtExit(AcDeclEntity *declaration, const char *labels, const char *loopName) {
  return node(declaration, FlowGraph::ExitNode, labels, loopName);
}

int stmtExitWhen(AcDeclEntity *declaration, const char *labels, const char *loopName, RslvExpr *expression) {
  stmt_Node(declaration, FlowGraph::ExitWhenNode, labels, loopName);
  return condition(expression);
}

int stmtGoto(AcDeclEntity *declaration, const char *labels, const char *label) {
  return node(declaration, FlowGraph::GotoNode, labels, label);
}

int stmtSelect(AcDeclEntity *declaration, const char *labels) {
  return node(declaration, FlowGraph::SelectNode, labels);
}
// A guard is checked like any other condition but adds no node; the branches show up through the
// select, or and else nodes.
int stmtSelectGuard(AcDeclEntity *, RslvExpr *expression) { return condition(expression); }
int stmtSelectOr(AcDeclEntity *declaration) { return node(declaration, FlowGraph::SelectOrNode); }
int stmtSelectElse(AcDeclEntity *declaration) { return node(declaration, FlowGraph::SelectElseNode); }
int stmtSelectThenAbort(AcDeclEntity *declaration) { return node(declaration, FlowGraph::SelectThenAbortNode); }
int stmtSelectEnd(AcDeclEntity *declaration) { return node(declaration, FlowGraph::EndSelectNode); }
int stmtTerminate(AcDeclEntity *declaration, const char *labels) {
  return node(declaration, FlowGraph::TerminateNode, labels);
}

int stmtBlockBegin(AcDeclEntity *declaration, const char *labels) {
  return node(declaration, FlowGraph::AdaBlockBeginNode, labels);
}
int stmtBlockEnd(AcDeclEntity *declaration) { return node(declaration, FlowGraph::EndAdaBlockNode); }
// Adds the same node kind as stmtBlockEnd, so in the graph the end of a body and the end of a
// block look alike.
int stmtBodyEnd(AcDeclEntity *declaration) { return node(declaration, FlowGraph::EndAdaBlockNode); }
int stmtExcptHandler(AcDeclEntity *declaration) { return node(declaration, FlowGraph::ExceptionWhenNode); }

// These three leave the graph untouched and just reset the error state. Labels reach the graph
// through the labels argument of the statement that carries them.
int stmtBlock(AcDeclEntity *) { return stmt_ErrSet(0, ""); }
int stmtLabel(AcDeclEntity *, const char *) { return stmt_ErrSet(0, ""); }
int stmtAcceptProfile(AcDeclEntity *) { return stmt_ErrSet(0, ""); }

// An accept shows in the graph only when labelled, as a passive node.
int stmtAccept(AcDeclEntity *declaration, const char *labels) {
  if (hasText(labels)) stmt_Node(declaration, FlowGraph::PassiveNode, labels, nullptr);
  return stmt_ErrSet(0, "");
}

char *stmt_LoopLabelText(const char *labels, const char *name) {
  const bool withLabels = hasText(labels), withName = hasText(name);
  if (!withLabels && !withName) return nullptr;
  // Labels alone are copied rather than returned as they are, so the caller can free every result
  // in the same way.
  if (!withName) return memString(labels, "stmt_LoopLabelText");
  // Room for the labels and a space, the name, a colon and the closing zero. Labels "L1:" and name
  // "Main" need 3 + 1 + 4 + 2 = 10 bytes, for the nine characters of "L1: Main:". Without labels
  // it is 4 + 2 = 6, for "Main:".
  const size_t size = (withLabels ? std::strlen(labels) + 1 : 0) + std::strlen(name) + 2;
  char *text = static_cast<char *>(memAlloc(static_cast<uint32_t>(size), "stmt_LoopLabelText"));
  if (withLabels)
    std::snprintf(text, size, "%s %s:", labels, name);
  else
    std::snprintf(text, size, "%s:", name);
  return text;
}

int stmtLoop(AcDeclEntity *declaration, const char *labels, const char *name, RslvIterScheme *scheme) {
  char *text = stmt_LoopLabelText(labels, name);
  // A while and a for loop share one node kind, chosen by the presence of a scheme; a bare loop
  // has its own. The scheme is not examined further.
  stmt_Node(declaration, scheme ? FlowGraph::WhileForNode : FlowGraph::LoopNode, text, nullptr);
  // The text lasts only for this call, so the graph must not hold on to the pointer it was given.
  memFree(text, "stmt_LoopLabelText");
  return stmt_ErrSet(0, "");
}

int stmtLoopEnd(AcDeclEntity *declaration) { return node(declaration, FlowGraph::EndLoopNode); }
