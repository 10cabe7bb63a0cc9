// Control-flow graph construction: turns the control-flow events an analyser
// reports for one routine body into nodes and edges, keeping the open
// constructs on a stack, their pending jumps until they close, and forward
// gotos until the routine ends. Measures and reduction live in
// flowgraph_measure.cpp.
#include "qdb/metrics/flowgraph.h"

#include <cstdio>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "base/debug.h"
#include "base/mem.h"
#include "base/str.h"
#include "qdb/metrics/flowgraph_internal.h"

namespace {

using Node = FlowGraphNode;

// Bound to the debug switches; frozen into the two flags below at the first construction.
int disableSwitch = 0;
int traceSwitch = 0;
// Set by the first FlowGraph constructed in the process. From then on `disabled` and `tracing` are
// fixed, so a later change to the debug switches has no effect.
bool switchesRead = false;
bool disabled = false;
bool tracing = false;

// Indexed by the node kind's number, so the order must follow the enum exactly. The numeric kind
// lists in Jump use the same positions, for example 5 for IfNode and 9 for LoopNode.
const char *const kindNames[] = {
    "DoWhileNode",          "EndDoWhileNode",         "CaseNode",
    "CaseWhenNode",         "EndCaseNode",            "IfNode",
    "ElsifNode",            "ElseNode",               "EndIfNode",
    "LoopNode",             "WhileForNode",           "WhileNode",
    "ForNode",              "ExitNode",               "ExitWhenNode",
    "EndLoopNode",          "SelectNode",             "SelectOrNode",
    "SelectElseNode",       "SelectThenAbortNode",    "EndSelectNode",
    "SwitchNode",           "SwitchCaseNode",         "SwitchDefaultNode",
    "EndSwitchNode",        "QuestionBeginNode",      "QuestionColonNode",
    "EndQuestionNode",      "GotoNode",               "RaiseNode",
    "ReturnNode",           "TerminateNode",          "BreakNode",
    "ContinueNode",         "ThrowNode",              "PassiveNode",
    "PassiveImplicitNode",  "JavaBlockBeginNode",     "EndJavaBlockNode",
    "AdaBlockBeginNode",    "ExceptionWhenNode",      "EndAdaBlockNode",
    "TryNode",              "TryCatchNode",           "EndTryNode",
    "FortranArithIfNode",   "FortranSelectCaseNode",  "FortranCaseNode",
    "FortranCaseNode",      "FortranEndSelectNode",   "FortranWhereNode",
    "FortranElsewhereNode", "FortranEndWhereNode",    "FortranDoNode",
    "FortranDoInfiniteNode", "FortranDoWhileNode",    "FortranEndDoNode",
    "FortranUntilNode",     "FortranLoopExprNode",    "FortranAssignedGotoNode",
    "FortranComputedGotoNode", "FortranCycleNode",    "FortranStopNode",
    "FortranExitDoNode",    "FortranExitForNode",     "FortranExitIfNode",
    "FortranExitLoopNode",  "FortranExitWhileNode",   "FortranExitDoIfNode",
    "FortranExitForIfNode", "FortranExitIfIfNode",    "FortranExitLoopIfNode",
    "FortranExitWhileIfNode", "EndRoutineNode",
};
// Catches a kind added without a name, or the reverse. It compares only the lengths, so two
// swapped names still compile.
static_assert(sizeof kindNames / sizeof kindNames[0] == FlowGraph::EndRoutineNode + 1);

// Callback of the graph's node list. The label lists own their strings and free them here. The
// parent and child lists only point at other nodes, which the node list frees itself, once each.
void freeNode(void *datum) {
  auto *n = static_cast<Node *>(datum);
  memFree(n->name, "~FlowGraph");
  lsDestroy(n->gotoLabels);
  lsDestroy(n->statementLabels);
  lsDestroy(n->parents);
  lsDestroy(n->children);
  if (n->construct) {
    lsDestroy(n->construct->branchEnds);
    lsDestroy(n->construct->pendingJumps);
    memFree(n->construct->terminalLabel, "~FlowGraph");
    memFree(n->construct, "~FlowGraph");
  }
  memFree(n, "~FlowGraph");
}

// Lists are created on first use, so a null list pointer means empty and readers of these fields
// test for it.
void append(LsList **list, void *datum) {
  if (!*list) *list = lsNew();
  lsAdd(*list, LS_LAST, datum);
}

const char *firstText(const LsList *list) {
  return list && list->first ? static_cast<const char *>(list->first->datum) : nullptr;
}

Node *firstChild(const Node *n) {
  return n->children && n->children->first ? static_cast<Node *>(n->children->first->datum) : nullptr;
}

// Branch and SwitchLabel link every alternative directly from its head, so looking at the head's
// children tells whether the construct had an else or default part. End uses this to decide
// whether control can skip the construct.
bool hasChildOfKind(const Node *n, int32_t kind) {
  for (LsElement *e = n->children ? n->children->first : nullptr; e; e = e->next)
    if (static_cast<Node *>(e->datum)->kind == kind) return true;
  return false;
}

bool isOneOf(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

// Splits a label text into words; "word:" names the node (the last one wins).
void parseLabels(const char *text, bool acceptName, char **name, LsList **labels) {
  if (!text) return;
  const char *p = text;
  // With acceptName, "outer: 100 200" gives the name "outer" and the labels "100" and "200".
  // Without acceptName, a word ending in a colon is dropped.
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    const char *start = p;
    while (*p && *p != ' ') ++p;
    const uint32_t length = static_cast<uint32_t>(p - start);
    // The word has at least one character here, because the blanks were skipped and the end of the
    // text was ruled out, so length - 1 cannot wrap.
    if (start[length - 1] == ':') {
      if (acceptName) {
        memFree(*name, "AddNode");
        *name = memStringN(start, length - 1, "AddNode");
      }
    } else {
      // The list owns the copied words and frees them when it is destroyed.
      if (!*labels) *labels = lsCBNew(lsCBFree);
      lsAdd(*labels, LS_LAST, memStringN(start, length, "AddNode"));
    }
  }
}

// The node kinds that read the goto-labels text; the texts of the others are dropped.
bool readsGotoLabels(int32_t kind) {
  return isOneOf(kind, {FlowGraph::ExitNode, FlowGraph::ExitWhenNode, FlowGraph::GotoNode,
                        FlowGraph::BreakNode, FlowGraph::ContinueNode, FlowGraph::FortranArithIfNode,
                        FlowGraph::FortranAssignedGotoNode, FlowGraph::FortranComputedGotoNode,
                        FlowGraph::FortranCycleNode});
}

// Event drops both label texts for these kinds, so their nodes get no name and add no key to the
// label table.
bool ignoresLabels(int32_t kind) {
  return isOneOf(kind, {FlowGraph::QuestionBeginNode, FlowGraph::QuestionColonNode,
                        FlowGraph::EndQuestionNode, FlowGraph::PassiveImplicitNode,
                        FlowGraph::EndRoutineNode});
}

// Event opens a construct for each of these kinds. A kind added here also needs a matching case in
// End, or its construct stays on the stack and blocks the closing of those around it.
bool isHead(int32_t kind) {
  return isOneOf(kind, {FlowGraph::DoWhileNode, FlowGraph::CaseNode, FlowGraph::IfNode, FlowGraph::LoopNode,
                        FlowGraph::WhileForNode, FlowGraph::WhileNode, FlowGraph::ForNode,
                        FlowGraph::SelectNode, FlowGraph::SwitchNode, FlowGraph::QuestionBeginNode,
                        FlowGraph::JavaBlockBeginNode, FlowGraph::AdaBlockBeginNode, FlowGraph::TryNode,
                        FlowGraph::FortranSelectCaseNode, FlowGraph::FortranWhereNode,
                        FlowGraph::FortranDoNode, FlowGraph::FortranDoInfiniteNode,
                        FlowGraph::FortranDoWhileNode, FlowGraph::FortranLoopExprNode});
}

// The DO heads that can be closed either by an END DO or by reaching the statement that carries
// their terminal label.
bool isLabelledDoHead(int32_t kind) {
  return kind == FlowGraph::FortranDoNode || kind == FlowGraph::FortranDoInfiniteNode ||
         kind == FlowGraph::FortranDoWhileNode;
}

// Builds one graph; the member functions of FlowGraph forward to it so the
// steps can share the graph's state without widening the public header.
class Builder {
 public:
  // Holds nothing but the graph pointer. All state that must last between events is in the
  // FlowGraph, so a temporary Builder per event is enough.
  explicit Builder(FlowGraph *g) : g_(g) {}

  // Creates a node, hands it to the graph's node list, which owns it, and registers its labels. It
  // adds no edge and does not move `current`; the caller does both.
  Node *NewNode(int32_t kind, const char *statementLabels, const char *gotoLabels) {
    auto *n = static_cast<Node *>(memAllocZero(sizeof(Node), "AddNode"));
    n->kind = kind;
    parseLabels(statementLabels, true, &n->name, &n->statementLabels);
    parseLabels(gotoLabels, false, &n->name, &n->gotoLabels);
    // A sole label also serves as the name that labelled jumps are compared with. The reverse does
    // not hold: a "word:" name does not enter the label table, so a goto cannot find it there.
    if (!n->name && lsCount(n->statementLabels) == 1)
      n->name = memString(firstText(n->statementLabels), "AddNode");
    n->sequence = n->order = ++g_->nodeCounter;
    // Read before any Push of this node, so a head's enclosing construct is the one around it and
    // not itself. ResolveJumps relies on that to hand jumps outward.
    n->enclosing = Top();
    lsAdd(g_->nodes, LS_LAST, n);
    for (LsElement *e = n->statementLabels ? n->statementLabels->first : nullptr; e; e = e->next) {
      // Each label needs its own key, since the table frees its keys while the node's list frees
      // its own copies. A key the table refuses must be freed here.
      char *key = memString(static_cast<const char *>(e->datum), "AddNode");
      if (tblInsert(g_->labels, key, n) != 0) memFree(key, "AddNode");  // the first definition stays
    }
    return n;
  }

  Node *NewImplicit() { return NewNode(FlowGraph::PassiveImplicitNode, nullptr, nullptr); }

  Node *Top() { return static_cast<Node *>(stkTop(g_->constructs)); }

  void Root(Node *n) { lsAdd(g_->roots, LS_LAST, n); }

  // A null `current` means the code before ended in a jump or exit, so nothing falls into this
  // node and it becomes a root. A goto may still give it a parent later.
  void Link(Node *p) {
    if (g_->current)
      flowgraph::AddEdge(g_->current, p);
    else
      Root(p);
    g_->current = p;
  }

  // Every node on the stack has a construct record, which Branch, End and Jump depend on. The
  // record outlives the pop and is freed with the node, so its exit and continue targets stay
  // readable.
  void Push(Node *p, const char *terminalLabel) {
    p->construct = static_cast<FlowGraphConstruct *>(memAllocZero(sizeof(FlowGraphConstruct), "AddNode"));
    p->construct->terminalLabel = memString(terminalLabel, "AddNode");
    stkPush(g_->constructs, p);
  }

  // Remembers the last node of a finished alternative, which Join connects to the end node once
  // that exists.
  static void BranchEnd(Node *head, Node *n) { append(&head->construct->branchEnds, n); }

  // The result tells End whether the end node gained a parent, and so whether it has to become a
  // root.
  static bool Join(Node *head, Node *e) {
    bool any = false;
    for (LsElement *b = head->construct->branchEnds ? head->construct->branchEnds->first : nullptr; b; b = b->next) {
      flowgraph::AddEdge(static_cast<Node *>(b->datum), e);
      any = true;
    }
    return any;
  }

  // Must come after ResolveJumps and any Top-dependent step, since it pops the construct. The next
  // statement will be linked from x.
  void Close(Node *head, Node *e, Node *x) {
    head->construct->exitTarget = x;
    head->construct->continueTarget = e;
    g_->current = x;
    stkPop(g_->constructs);
  }

  // If the head is still current, the part just finished was empty. The passive node gives it a
  // path of its own: an empty then part becomes head, passive, end, distinct from the direct edge
  // that stands for a missing else.
  void PassiveFill(Node *head) {
    if (g_->current != head) return;
    Node *p = NewNode(FlowGraph::PassiveNode, nullptr, nullptr);
    Link(p);
    LabelledDoCheck(p);
  }

  // Hands the pending jumps of closing construct c to their targets.
  static bool ResolveJumps(Node *c, Node *k, Node *b) {
    // Here c is the head being closed, k its continue target and b its exit target. The result is
    // true if a jump got an edge here; jumps only passed outward do not count.
    bool added = false;
    LsList *jumps = c->construct->pendingJumps;
    // Forwarded jumps go to the enclosing construct's list and not to this one, so the walk is
    // undisturbed.
    for (LsElement *e = jumps ? jumps->first : nullptr; e; e = e->next) {
      auto *j = static_cast<Node *>(e->datum);
      const char *label = firstText(j->gotoLabels);
      // A labelled jump belongs to the construct of that name, compared without letter case. For a
      // break to "outer" inside an unnamed inner loop, closing the inner loop moves the jump to
      // the next construct out, and closing "outer" gives it its edge.
      if (label && (!c->name || strICmp(label, c->name) != 0)) {
        if (c->enclosing) {
          append(&c->enclosing->construct->pendingJumps, j);
        } else {
          // No construct further out is left to match the label, so the jump leaves the outermost
          // one.
          flowgraph::AddEdge(j, b);
          added = true;
        }
        continue;
      }
      const bool isContinue = j->kind == FlowGraph::ContinueNode || j->kind == FlowGraph::FortranCycleNode;
      if (isContinue && c->kind != FlowGraph::SwitchNode) {
        // A do-while tests its condition at the end, so a continue goes to the end node k. The
        // loops listed next repeat from their head.
        if (c->kind == FlowGraph::DoWhileNode) {
          flowgraph::AddEdge(j, k);
          added = true;
        } else if (isOneOf(c->kind, {FlowGraph::WhileForNode, FlowGraph::WhileNode, FlowGraph::ForNode,
                                     FlowGraph::FortranDoNode, FlowGraph::FortranDoInfiniteNode,
                                     FlowGraph::FortranDoWhileNode, FlowGraph::FortranLoopExprNode})) {
          flowgraph::AddEdge(j, c);
          added = true;
        } else if (c->enclosing) {
          // The construct is not one of those loops, for example an if, so the continue waits for
          // the next construct out.
          append(&c->enclosing->construct->pendingJumps, j);
        }
      } else {
        flowgraph::AddEdge(j, b);
        added = true;
      }
    }
    return added;
  }

  // Closes the labelled DO loops whose terminal statement p has just been added.
  void LabelledDoCheck(Node *p) {
    Node *x = nullptr;
    // The count spares a label lookup for each statement while no labelled DO is open.
    while (g_->openLabelledDoLoops > 0) {
      Node *h = Top();
      // Only loops at the top of the stack can close, innermost first. The table must return this
      // very node: a label already defined earlier keeps its first node and closes nothing here.
      if (!h || !isLabelledDoHead(h->kind) || !h->construct->terminalLabel ||
          tblFind(g_->labels, h->construct->terminalLabel) != p)
        break;
      flowgraph::AddEdge(p, h);
      if (!x) {
        x = NewImplicit();
        g_->current = x;
      }
      // Every DO and DO WHILE closed here may be skipped, as at an END DO.
      if (h->kind == FlowGraph::FortranDoNode || h->kind == FlowGraph::FortranDoWhileNode)
        flowgraph::AddEdge(h, x);
      // Done before the pop. A jump that names an outer loop moves to that loop's list, and if the
      // outer loop ends at the same statement, the next round resolves it.
      ResolveJumps(h, p, x);
      h->construct->exitTarget = x;
      h->construct->continueTarget = p;
      stkPop(g_->constructs);
      --g_->openLabelledDoLoops;
    }
  }

  // Searches from the innermost construct outward. A jump queued on the result skips the
  // constructs in between, so their closing does not touch it.
  Node *Nearest(std::initializer_list<int32_t> kinds) {
    for (StkElement *e = g_->constructs->top; e; e = e->below)
      if (isOneOf(static_cast<Node *>(e->data)->kind, kinds)) return static_cast<Node *>(e->data);
    return nullptr;
  }

  // The head is linked and made current before it is pushed. As long as it stays current, nothing
  // has been added to its first part, which PassiveFill and Branch test for.
  void Head(int32_t kind, const char *statementLabels, const char *terminalLabel) {
    Node *n = NewNode(kind, statementLabels, nullptr);
    Link(n);
    const bool doLoop = isLabelledDoHead(kind);
    Push(n, doLoop ? terminalLabel : nullptr);
    // Counts the open loops that have a terminal label; LabelledDoCheck and the END DO case in End
    // take it down again.
    if (doLoop && terminalLabel) ++g_->openLabelledDoLoops;
  }

  // Starts an alternative of the innermost construct. The event is ignored, without a node, if
  // that construct is not of the matching kind.
  void Branch(int32_t kind, const char *statementLabels) {
    Node *head = Top();
    int32_t headKind = 0;
    bool fill = true, notHead = false;
    switch (kind) {
      // Nothing executable need stand between the case head and its first alternative, so no
      // passive node is filled in and the head itself must not count as a branch end.
      case FlowGraph::CaseWhenNode: headKind = FlowGraph::CaseNode, fill = false, notHead = true; break;
      case FlowGraph::ElsifNode:
      case FlowGraph::ElseNode: headKind = FlowGraph::IfNode; break;
      case FlowGraph::SelectOrNode:
      case FlowGraph::SelectElseNode:
      case FlowGraph::SelectThenAbortNode: headKind = FlowGraph::SelectNode; break;
      case FlowGraph::QuestionColonNode: headKind = FlowGraph::QuestionBeginNode; break;
      case FlowGraph::ExceptionWhenNode: headKind = FlowGraph::AdaBlockBeginNode; break;
      case FlowGraph::TryCatchNode: headKind = FlowGraph::TryNode; break;
      case FlowGraph::FortranCaseNode:
      case FlowGraph::FortranCaseDefaultNode:
        headKind = FlowGraph::FortranSelectCaseNode, fill = false, notHead = true;
        break;
      case FlowGraph::FortranElsewhereNode: headKind = FlowGraph::FortranWhereNode; break;
    }
    if (!head || head->kind != headKind || !head->construct) return;
    if (fill) PassiveFill(head);
    Node *cur = g_->current;
    // After a jump `current` is null, and that alternative does not flow to the end.
    if (cur && (!notHead || cur != head)) BranchEnd(head, cur);
    // The abortable part of a select can also be left for the triggering alternative.
    Node *trigger = kind == FlowGraph::SelectThenAbortNode ? firstChild(head) : nullptr;
    Node *n = NewNode(kind, statementLabels, nullptr);
    // Alternatives hang side by side from the head and are not chained. An if with a then
    // statement, an elsif and an else has three children, plus none for the end, as the else
    // covers the remaining path.
    flowgraph::AddEdge(head, n);
    if (trigger) flowgraph::AddEdge(n, trigger);
    g_->current = n;
  }

  // With one statement x under "case 1" and no break, the label "case 2" gets two edges: one from
  // the switch head and one from x. After a break `current` is null and only the head's edge is
  // added.
  void SwitchLabel(int32_t kind, const char *statementLabels) {
    Node *head = Top();
    if (!head || head->kind != FlowGraph::SwitchNode) return;
    Node *n = NewNode(kind, statementLabels, nullptr);
    flowgraph::AddEdge(head, n);
    if (g_->current && g_->current != head) flowgraph::AddEdge(g_->current, n);  // fall-through
    g_->current = n;
  }

  // Closes the innermost construct: finish its last part, connect the branch ends, resolve its
  // pending jumps, then pop it. An end that does not fit the top of the stack is dropped before a
  // node is made, leaving the construct open.
  void End(int32_t kind, const char *statementLabels) {
    Node *head = Top();
    if (!head || !head->construct) return;
    const int32_t h = head->kind;
    bool fits = false;
    switch (kind) {
      case FlowGraph::EndDoWhileNode: fits = h == FlowGraph::DoWhileNode; break;
      case FlowGraph::EndLoopNode: fits = isOneOf(h, {FlowGraph::LoopNode, FlowGraph::WhileForNode,
                                                      FlowGraph::WhileNode, FlowGraph::ForNode,
                                                      FlowGraph::FortranLoopExprNode}); break;
      case FlowGraph::FortranEndDoNode: fits = isLabelledDoHead(h); break;
      case FlowGraph::FortranUntilNode: fits = h == FlowGraph::FortranDoInfiniteNode; break;
      case FlowGraph::EndCaseNode: fits = h == FlowGraph::CaseNode; break;
      case FlowGraph::EndIfNode: fits = h == FlowGraph::IfNode; break;
      case FlowGraph::EndSelectNode: fits = h == FlowGraph::SelectNode; break;
      case FlowGraph::EndSwitchNode: fits = h == FlowGraph::SwitchNode; break;
      case FlowGraph::EndQuestionNode: fits = h == FlowGraph::QuestionBeginNode; break;
      case FlowGraph::EndJavaBlockNode: fits = h == FlowGraph::JavaBlockBeginNode; break;
      case FlowGraph::EndAdaBlockNode: fits = h == FlowGraph::AdaBlockBeginNode; break;
      case FlowGraph::EndTryNode: fits = h == FlowGraph::TryNode; break;
      case FlowGraph::FortranEndSelectNode: fits = h == FlowGraph::FortranSelectCaseNode; break;
      case FlowGraph::FortranEndWhereNode: fits = h == FlowGraph::FortranWhereNode; break;
    }
    if (!fits) return;

    const bool fill = isOneOf(kind, {FlowGraph::EndIfNode, FlowGraph::EndQuestionNode, FlowGraph::EndTryNode,
                                     FlowGraph::FortranEndWhereNode});
    if (fill) PassiveFill(head);
    Node *cur = g_->current;
    Node *e = NewNode(kind, statementLabels, nullptr);
    // For most constructs the end node is also where control continues. The loops replace x with a
    // separate implicit node, because their end node leads back to the head.
    Node *x = e;
    using F = FlowGraph;
    switch (kind) {
      // The condition is tested at the end node, so both the back edge and the way out start
      // there.
      case F::EndDoWhileNode:
      case F::FortranUntilNode:
        Link(e);
        flowgraph::AddEdge(e, head);
        x = NewImplicit();
        flowgraph::AddEdge(e, x);
        ResolveJumps(head, e, x);
        break;
      case F::EndLoopNode: {
        Link(e);
        flowgraph::AddEdge(e, head);
        x = NewImplicit();
        const bool r = ResolveJumps(head, e, x);
        // A loop with a condition is left from its head when the condition fails. A plain loop is
        // left only through jumps, so if none arrived its exit node has no parent and becomes a
        // root.
        if (h != F::LoopNode)
          flowgraph::AddEdge(head, x);
        else if (!r)
          Root(x);
        break;
      }
      case F::FortranEndDoNode:
        Link(e);
        flowgraph::AddEdge(e, head);
        x = NewImplicit();
        // An infinite DO has no edge from its head to x; only pending jumps lead out of it.
        if (h == F::FortranDoNode || h == F::FortranDoWhileNode) flowgraph::AddEdge(head, x);
        ResolveJumps(head, e, x);
        // This END DO carries the loop's terminal label itself. It closes the loop here and not
        // through LabelledDoCheck, so the count has to drop here.
        if (g_->openLabelledDoLoops > 0 && head->construct->terminalLabel &&
            tblFind(g_->labels, head->construct->terminalLabel) == e)
          --g_->openLabelledDoLoops;
        break;
      case F::EndCaseNode:
      case F::EndSelectNode: {
        if (cur && cur != head) BranchEnd(head, cur);
        const bool j = Join(head, e);
        // Reached when the last alternative and all earlier ones ended in jumps, so nothing flows
        // into the end node.
        if (!cur && !j) Root(e);
        break;
      }
      case F::EndIfNode: {
        if (cur) BranchEnd(head, cur);
        bool j = Join(head, e);
        // Without an else the conditions may all fail. For an if with one statement s the edges
        // are head to s, s to end and head to end.
        if (!hasChildOfKind(head, F::ElseNode)) {
          flowgraph::AddEdge(head, e);
          j = true;
        }
        const bool r = ResolveJumps(head, e, e);
        if (!j && !r) Root(e);
        break;
      }
      case F::EndSwitchNode: {
        bool r = ResolveJumps(head, e, e);
        // Without a default, no case need match, so control can pass from the head straight to the
        // end.
        if (!hasChildOfKind(head, F::SwitchDefaultNode)) {
          flowgraph::AddEdge(head, e);
          r = true;
        }
        // The last case runs out of the switch without a break. If the head is still current, the
        // switch had no labels and the missing default has already given that edge.
        if (cur && cur != head) {
          flowgraph::AddEdge(cur, e);
          r = true;
        }
        if (!r) Root(e);
        break;
      }
      case F::EndQuestionNode:
        if (cur) BranchEnd(head, cur);
        Join(head, e);
        if (!hasChildOfKind(head, F::QuestionColonNode)) flowgraph::AddEdge(head, e);
        break;
      // A block has a single path, so Link alone joins it, even when it is empty. Breaks that name
      // the block arrive at its end node.
      case F::EndJavaBlockNode:
        Link(e);
        ResolveJumps(head, e, e);
        break;
      case F::EndAdaBlockNode: {
        if (cur && cur != head) BranchEnd(head, cur);
        const bool j = Join(head, e);
        ResolveJumps(head, e, e);
        // An empty block without handlers has no branch end, so the head is connected directly.
        if (cur == head && !j) flowgraph::AddEdge(head, e);
        if (!cur && !j) Root(e);
        break;
      }
      case F::EndTryNode: {
        // PassiveFill has already made sure that the head is not current, so an empty try or catch
        // part still ends in a node of its own.
        if (cur) BranchEnd(head, cur);
        const bool j = Join(head, e);
        ResolveJumps(head, e, e);
        if (!cur && !j) Root(e);
        break;
      }
      case F::FortranEndSelectNode: {
        if (cur && cur != head) BranchEnd(head, cur);
        bool j = Join(head, e);
        if (!hasChildOfKind(head, F::FortranCaseDefaultNode)) {
          flowgraph::AddEdge(head, e);
          j = true;
        }
        if (!cur && !j) Root(e);
        break;
      }
      case F::FortranEndWhereNode: {
        if (cur) BranchEnd(head, cur);
        bool j = Join(head, e);
        if (!hasChildOfKind(head, F::FortranElsewhereNode)) {
          flowgraph::AddEdge(head, e);
          j = true;
        }
        if (!j) Root(e);
        break;
      }
    }
    // Comes last because the cases above still need the construct's branch ends and pending jumps
    // in place.
    Close(head, e, x);
  }

  // Adds the jump as a node and queues it on a construct. Its edge to the target is made only when
  // a construct closes, because the node to jump to does not exist yet.
  void Jump(int32_t kind, const char *statementLabels, const char *gotoLabels) {
    using F = FlowGraph;
    Node *n = NewNode(kind, statementLabels, gotoLabels);
    Link(n);
    Node *target = nullptr;
    bool staysCurrent = false;
    switch (kind) {
      case F::ExitNode:
      case F::ExitWhenNode:
        // Positions in kindNames: 9 to 12 are the loop, while and for heads, 53 to 55 the three
        // Fortran DO heads and 58 the Fortran loop expression.
        target = Nearest({9, 10, 11, 12, 53, 54, 55, 58});
        staysCurrent = kind == F::ExitWhenNode;
        break;
      // A labelled break starts at the innermost construct and is passed outward by name in
      // ResolveJumps. An unlabelled one goes at once to the nearest loop or switch, so an if
      // between them does not catch it.
      case F::BreakNode: target = gotoLabels ? Top() : Nearest({0, 9, 10, 11, 12, 21}); break;
      case F::ContinueNode:
      // Queued on the innermost construct, whatever its kind; each one that is not a loop passes
      // it on when it closes.
      case F::FortranCycleNode: target = Top(); break;
      default: {
        // Fortran EXIT forms: plain ones leave, the conditional ones (five later) may fall through.
        const int32_t plain = kind >= F::FortranExitDoIfNode ? kind - 5 : kind;
        staysCurrent = kind >= F::FortranExitDoIfNode;
        // For example FortranExitIfIfNode is 70, so plain is 65, FortranExitIfNode, and the target
        // is the nearest open if, kind 5. The node stays current, as the condition may be false.
        switch (plain) {
          case F::FortranExitDoNode: target = Nearest({54}); break;
          case F::FortranExitForNode: target = Nearest({12}); break;
          case F::FortranExitIfNode: target = Nearest({5}); break;
          case F::FortranExitLoopNode: target = Nearest({9, 58}); break;
          case F::FortranExitWhileNode: target = Nearest({11}); break;
        }
      }
    }
    if (target) append(&target->construct->pendingJumps, n);
    if (!staysCurrent) g_->current = nullptr;
  }

  // The node's own labels are registered before the lookup, so a goto to its own label resolves to
  // itself.
  void Goto(int32_t kind, const char *statementLabels, const char *gotoLabels) {
    Node *n = NewNode(kind, statementLabels, gotoLabels);
    Link(n);
    if (LsList *labels = n->gotoLabels) {
      int32_t position = 1;
      // The successor is saved before a removal, and the 1-based position advances only past
      // labels that stay. With 10, 20, 30 and only 20 still unknown, 10 is removed at position 1,
      // 20 stays, and 30 is removed at position 2.
      for (LsElement *e = labels->first; e;) {
        LsElement *next = e->next;
        if (auto *target = static_cast<Node *>(tblFind(g_->labels, e->datum))) {
          flowgraph::AddEdge(n, target);  // a backward goto resolves at once
          // Removed so that EndRoutine, which connects the labels left in the list, does not add
          // the same edge again.
          lsRemove(labels, position);
        } else {
          ++position;
        }
        e = next;
      }
      if (labels->count > 0) lsAdd(g_->pendingGotos, LS_LAST, n);
    }
    // A computed goto continues with the next statement when its index is out of range, so it
    // stays current.
    if (kind != FlowGraph::FortranComputedGotoNode) g_->current = nullptr;
  }

  void Exit(int32_t kind, const char *statementLabels) {
    // A throw is stored as a raise, so its node reports RaiseNode from here on.
    Node *n = NewNode(kind == FlowGraph::ThrowNode ? FlowGraph::RaiseNode : kind, statementLabels, nullptr);
    Link(n);
    // The common exit node does not exist yet; EndRoutine connects these nodes to it.
    lsAdd(g_->exits, LS_LAST, n);
    g_->current = nullptr;
  }

  void Passive(int32_t kind, const char *statementLabels) {
    Node *n = NewNode(kind, statementLabels, nullptr);
    Link(n);
    // Must follow Link: if the statement ends labelled loops, this moves `current` on to their
    // exit node.
    LabelledDoCheck(n);
  }

  // Runs after the whole body, when every label is known. It gathers the final statement, the
  // forward gotos and the collected exits in one implicit node x.
  void EndRoutine() {
    Node *x = NewImplicit();
    if (g_->current)
      flowgraph::AddEdge(g_->current, x);
    else
      Root(x);
    for (LsElement *e = g_->pendingGotos->first; e; e = e->next) {
      auto *goTo = static_cast<Node *>(e->datum);
      for (LsElement *l = goTo->gotoLabels ? goTo->gotoLabels->first : nullptr; l; l = l->next) {
        auto *target = static_cast<Node *>(tblFind(g_->labels, l->datum));
        // A label that the routine does not define leads to x, as if the goto left the routine.
        flowgraph::AddEdge(goTo, target ? target : x);
      }
    }
    for (LsElement *e = g_->exits->first; e; e = e->next) flowgraph::AddEdge(static_cast<Node *>(e->datum), x);
    g_->current = x;
    // With two or more edges into x a further node is added, so the exit node itself has a single
    // parent. Two returns, for example, meet in x, and y after it becomes exitNode.
    if (lsCount(x->parents) >= 2) {
      Node *y = NewImplicit();
      flowgraph::AddEdge(x, y);
      g_->current = y;
    }
    g_->exitNode = g_->current;
  }

  void Event(int32_t kind, const char *statementLabels, const char *gotoLabels, const char *terminalLabel) {
    using F = FlowGraph;
    // Filtered before the dispatch, so the handlers below can take a non-null text as one that
    // counts for the kind.
    if (ignoresLabels(kind)) statementLabels = nullptr;
    if (ignoresLabels(kind) || !readsGotoLabels(kind)) gotoLabels = nullptr;
    switch (kind) {
      case F::CaseWhenNode: case F::ElsifNode: case F::ElseNode: case F::SelectOrNode:
      case F::SelectElseNode: case F::SelectThenAbortNode: case F::QuestionColonNode:
      case F::ExceptionWhenNode: case F::TryCatchNode: case F::FortranCaseNode:
      case F::FortranCaseDefaultNode: case F::FortranElsewhereNode:
        Branch(kind, statementLabels);
        break;
      case F::SwitchCaseNode: case F::SwitchDefaultNode:
        SwitchLabel(kind, statementLabels);
        break;
      case F::EndDoWhileNode: case F::EndLoopNode: case F::FortranEndDoNode: case F::FortranUntilNode:
      case F::EndCaseNode: case F::EndIfNode: case F::EndSelectNode: case F::EndSwitchNode:
      case F::EndQuestionNode: case F::EndJavaBlockNode: case F::EndAdaBlockNode: case F::EndTryNode:
      case F::FortranEndSelectNode: case F::FortranEndWhereNode:
        End(kind, statementLabels);
        break;
      case F::ExitNode: case F::ExitWhenNode: case F::BreakNode: case F::ContinueNode:
      case F::FortranCycleNode: case F::FortranExitDoNode: case F::FortranExitForNode:
      case F::FortranExitIfNode: case F::FortranExitLoopNode: case F::FortranExitWhileNode:
      case F::FortranExitDoIfNode: case F::FortranExitForIfNode: case F::FortranExitIfIfNode:
      case F::FortranExitLoopIfNode: case F::FortranExitWhileIfNode:
        Jump(kind, statementLabels, gotoLabels);
        break;
      case F::GotoNode: case F::FortranArithIfNode: case F::FortranAssignedGotoNode:
      case F::FortranComputedGotoNode:
        Goto(kind, statementLabels, gotoLabels);
        break;
      case F::RaiseNode: case F::ThrowNode: case F::ReturnNode: case F::TerminateNode:
      case F::FortranStopNode:
        Exit(kind, statementLabels);
        break;
      case F::PassiveNode: case F::PassiveImplicitNode:
        Passive(kind, statementLabels);
        break;
      case F::EndRoutineNode:
        EndRoutine();
        break;
      default:
        if (isHead(kind)) Head(kind, statementLabels, terminalLabel);
        break;  // kinds outside 0..73 create nothing
    }
  }

 private:
  // Not owned; it must outlive the Builder, which lives for one call.
  FlowGraph *g_;
};

}  // namespace

namespace flowgraph {

// Both flags read false until the first FlowGraph has been constructed, whatever the debug
// switches say.
bool Disabled() { return disabled; }
bool Tracing() { return tracing; }

// Records the edge at both ends, which must stay paired. Repeated calls add parallel edges;
// nothing is merged.
void AddEdge(FlowGraphNode *from, FlowGraphNode *to, int32_t position) {
  if (!from->children) from->children = lsNew();
  // If the child cannot be added at the requested position, it goes to the end, so the edge is not
  // lost.
  if (lsAdd(from->children, position, to) != 0) lsAdd(from->children, LS_LAST, to);
  append(&to->parents, from);
}

void Dump(FlowGraphNode *root) {
  if (!root) return;
  // Depth first with an explicit stack, in the order of the plain recursion:
  // a node's lines, then the dumps of its children in order.
  struct Frame {
    Node *node;
    LsElement *next;  // the child to visit next
  };
  // Depth is limited by the heap and not by the call stack, which matters for long routines, where
  // a straight run of statements is one deep path.
  std::vector<Frame> stack;
  std::unordered_set<const Node *> visited;
  auto enter = [&](Node *n) {
    // Loops make the graph cyclic; printing each node only once is what ends the walk.
    if (!visited.insert(n).second) return;
    std::printf("%d (%d) %s", n->sequence, n->order, FlowGraph::NodeKindName(n->kind));
    if (const char *label = firstText(n->statementLabels))
      std::printf(" label %s\n", label);
    else
      std::printf("\n");
    std::printf("   children:\n");
    for (LsElement *e = n->children ? n->children->first : nullptr; e; e = e->next) {
      auto *c = static_cast<Node *>(e->datum);
      std::printf("      %d (%d)\n", c->sequence, c->order);
    }
    std::printf("   parents:\n");
    for (LsElement *e = n->parents ? n->parents->first : nullptr; e; e = e->next) {
      auto *p = static_cast<Node *>(e->datum);
      std::printf("      %d (%d)\n", p->sequence, p->order);
    }
    stack.push_back({n, n->children ? n->children->first : nullptr});
  };
  enter(root);
  while (!stack.empty()) {
    LsElement *e = stack.back().next;
    if (!e) {
      stack.pop_back();
      continue;
    }
    // Advance the frame before entering the child: enter may grow the vector and move its frames,
    // so no reference to one can be held across the call.
    stack.back().next = e->next;
    enter(static_cast<Node *>(e->datum));
  }
  std::fflush(stdout);
}

}  // namespace flowgraph

FlowGraph::FlowGraph()
    : nodes(lsCBNew(freeNode)),
      roots(lsNew()),
      pendingGotos(lsNew()),
      exits(lsNew()),
      labels(tblCreate(1, tblCBCompareICase, tblCBFreeKey)),
      current(nullptr),
      constructs(stk_New()),
      exitNode(nullptr),
      openLabelledDoLoops(0),
      nodeCounter(0) {
  if (!switchesRead) {
    switchesRead = true;
    debugSwitch("cgraph", "disable", DEBUG_BOOL, &disableSwitch);
    debugSwitch("cgraph", "trace", DEBUG_BOOL, &traceSwitch);
    disabled = disableSwitch != 0;
    tracing = traceSwitch != 0;
  }
  // Must follow the reading of the switches, since AddNode tests them. It makes the entry node,
  // which becomes the first root and `current`. When graphs are disabled the graph stays empty and
  // `current` null.
  AddNode(PassiveImplicitNode, nullptr, nullptr, nullptr);
}

FlowGraph::~FlowGraph() {
  // The stack, the label table and the other lists only refer to nodes. The node list goes last,
  // because destroying it frees the nodes themselves.
  stkDestroy(constructs);
  tblDestroy(labels);
  lsDestroy(pendingGotos);
  lsDestroy(exits);
  lsDestroy(roots);
  lsDestroy(nodes);
}

void FlowGraph::AddNode(int32_t kind, const char *statementLabels, const char *gotoLabels,
                        const char *terminalLabel) {
  if (disabled) return;
  if (tracing) {
    debugPrint(stdout, "AddNode Start: %s\n", NodeKindName(kind));
    if (statementLabels) debugPrint(stdout, "stmt_labels  : %s\n", statementLabels);
    if (gotoLabels) debugPrint(stdout, "goto_labels   : %s\n", gotoLabels);
  }
  Builder(this).Event(kind, statementLabels, gotoLabels, terminalLabel);
  if (tracing) debugPrint(stdout, "AddNode End\n");
}

// Accepts any number, so callers can print a kind without checking its range first.
const char *FlowGraph::NodeKindName(int32_t kind) {
  if (kind < 0 || kind > EndRoutineNode) return "Unknown Node Kind";
  return kindNames[kind];
}

void FlowGraph::EndRoutine() {
  if (!disabled) Builder(this).EndRoutine();
}

void FlowGraphDelete(FlowGraph *graph) { delete graph; }
