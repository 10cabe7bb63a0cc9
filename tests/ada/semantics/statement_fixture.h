// A body whose statements the tests hand to the statement actions in the parser's order: the
// library procedure body Run (with its control-flow graph and a metrics record, as the unit
// actions give it one) in run.adb, declaring X, Y : Integer; Flag : Boolean; C : constant
// Integer; Ptr of type Acc (access Integer); Color (Red, Green, Blue) and Shade (Light, Other);
// exceptions E1 and E2. Names and expressions are made by the name actions as the parser makes
// them; the graph's events are read back from its own node list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"
#include "tests/ada/semantics/analysis_fixture.h"

// A node the statements gave the graph: its kind, its name (a word "name:" or a single label),
// its other label words and its jump's target text.
struct FlowEvent {
  int kind;
  std::string name, labels, target;
  bool operator==(const FlowEvent &) const = default;
};
inline std::ostream &operator<<(std::ostream &out, const FlowEvent &e) {
  return out << e.kind << " name \"" << e.name << "\" labels \"" << e.labels << "\" target \"" << e.target << "\"";
}

inline std::string joinedTexts(const LsList *texts) {
  std::string out;
  for (LsElement *e = texts ? texts->first : nullptr; e; e = e->next)
    out += (out.empty() ? "" : " ") + std::string(static_cast<const char *>(e->datum));
  return out;
}

// The nodes of a graph that came from events: the entry and exit nodes and the passive nodes the
// graph fills empty branches with are its own.
inline std::vector<FlowEvent> flowEvents(const FlowGraph *graph) {
  std::vector<FlowEvent> events;
  for (LsElement *e = graph ? graph->nodes->first : nullptr; e; e = e->next) {
    const auto *n = static_cast<const FlowGraphNode *>(e->datum);
    if (n->kind == FlowGraph::PassiveImplicitNode) continue;
    if (n->kind == FlowGraph::PassiveNode && !n->name && !n->statementLabels) continue;
    events.push_back({n->kind, n->name ? n->name : "", joinedTexts(n->statementLabels), joinedTexts(n->gotoLabels)});
  }
  return events;
}

struct StatementBody {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *body = m.procedureBody(m.unit(a.path("run.adb").c_str()), "Run", nullptr, {1, 11});
  ASYMHandle hb = s.unit(body, ASYM_PROCEDURE);
  AcDeclEntity *x = m.object(body, "X", std.integer, {2, 3});
  AcDeclEntity *y = m.object(body, "Y", std.integer, {2, 6});
  AcDeclEntity *flag = m.object(body, "Flag", std.boolean, {3, 3});
  AcDeclEntity *c = m.constant(body, "C", std.integer, {4, 3});
  AcDeclEntity *acc = m.accessType(body, "Acc", std.integer, {5, 8});
  AcDeclEntity *ptr = m.object(body, "Ptr", acc, {6, 3});
  AcDeclEntity *color = m.enumType(body, "Color", {"Red", "Green", "Blue"}, {7, 8});
  AcDeclEntity *shade = m.enumType(body, "Shade", {"Light", "Other"}, {8, 8});
  AcDeclEntity *e1 = exception("E1", {9, 3}), *e2 = exception("E2", {9, 7});

  explicit StatementBody(AdaMiniStandardOptions options = {}) : a(options) {
    acFlowGraphNew(a.al, body);
    const int32_t counters[AC_COUNTER_WORDS] = {};
    acMetrics(a.al, body, counters);
    for (AcDeclEntity *d : {x, y, flag, c, ptr}) s.symbol(hb, d, ASYM_OBJECT);
    for (AcDeclEntity *d : {e1, e2}) s.symbol(hb, d, ASYM_EXCEPTION);
    for (AcDeclEntity *d : {acc, color, shade}) s.symbol(hb, d, ASYM_TYPE);
    // Their literals as the functions that name them.
    for (const char *literal : {"Red", "Green", "Blue"})
      s.subprogram(hb, m.functionSpec(body, literal, color), ASYM_FUNCTION);
    for (const char *literal : {"Light", "Other"}) s.subprogram(hb, m.functionSpec(body, literal, shade), ASYM_FUNCTION);
    const ASYMHandle integer = a.standard.integer, boolean = a.standard.boolean;
    asymDeclareEqualityOps(integer);
    asymDeclareRelationalOps(integer);
    asymDeclareEqualityOps(boolean);
  }
  ~StatementBody() {
    expErrClear();
    stmtErrClear();
    rslvErrClear();
    asymLookupCacheFree();
  }
  AcDeclEntity *exception(const char *name, AdaPos at) {
    AcDeclEntity *d = m.object(body, name, nullptr, at);
    acException(a.al, d);
    return d;
  }
  FlowGraph *graph() const { return body->temp->flowGraph; }
  std::vector<FlowEvent> events() const { return flowEvents(graph()); }

  ExpNode *name(const char *text, ASYMHandle at = {}, uint32_t line = 20, uint16_t column = 4) {
    ExpNode *n = nullptr;
    exp_NameSimN(asymHandleIsNull(at) ? hb : at, ASYMHandle{}, line, column, text, &n);
    return n;
  }
  ExpNode *expr(const char *text, ASYMHandle at = {}, uint32_t line = 20, uint16_t column = 4) {
    ExpNode *e = nullptr;
    expPriName(name(text, at, line, column), &e);
    return e;
  }
  // A simple name no lookup has resolved, as an expression.
  ExpNode *unresolved(const char *text, uint32_t line = 20, uint16_t column = 4) {
    return reinterpret_cast<ExpNode *>(rslvCreateExprName(rslvCreateNameSimN(text, hb, line, column)));
  }
  ExpNode *literal(const char *text) {
    ExpNode *e = nullptr;
    expPriNumericLiteral(hb, text, &e);
    return e;
  }
  ExpNode *condition(const char *text, ASYMHandle at = {}) {
    ExpNode *e = nullptr;
    expCondition(expr(text, at), &e);
    return e;
  }
  // A choice list of the given choices (RslvChoice records).
  static LsList *choices(std::initializer_list<RslvChoice *> each) {
    LsList *list = nullptr;
    expChoiceListCreate(&list);
    for (RslvChoice *choice : each) lsAdd(list, LS_LAST, choice);
    return list;
  }
  RslvChoice *choiceOf(const char *text, ASYMHandle at = {}) {
    return rslvCreateChoiceSimExpr(reinterpret_cast<RslvExpr *>(expr(text, at)));
  }
  RslvChoice *exceptionChoice(const char *text, ASYMHandle at = {}) {
    return rslvCreateChoiceNameRngC(reinterpret_cast<RslvName *>(name(text, at)), nullptr);
  }
  ExpNode *range(ExpNode *low, ExpNode *high) {
    return reinterpret_cast<ExpNode *>(rslvCreateDscrRngRng(rslvCreateRngSimExprSimExpr(
        reinterpret_cast<RslvExpr *>(low), reinterpret_cast<RslvExpr *>(high))));
  }
  ExpNode *rangeNamed(ExpNode *n) {
    return reinterpret_cast<ExpNode *>(rslvCreateDscrRngRng(rslvCreateRngName(reinterpret_cast<RslvName *>(n))));
  }
  std::vector<AdaPendingRef> refs(const AcDeclEntity *d) const { return a.pendingRefs(d); }
  // The pending references from d to the declaration named (long name).
  std::vector<std::string> refKindsTo(const AcDeclEntity *d, const std::string &to) const {
    std::vector<std::string> kinds;
    for (const AdaPendingRef &r : a.pendingRefs(d))
      if (r.to == to) kinds.push_back(r.kind);
    return kinds;
  }
};

struct StatementTest : testing::Test, StatementBody {};
