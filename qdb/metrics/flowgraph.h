// Control-flow graph of one routine body: the analysers report its control-flow
// events in source order through AddNode; the graph then yields path counts,
// knots, essential complexity and essential knots. The switches cgraph/disable
// and cgraph/trace are read once per process, at the first construction.
#pragma once
#include <cstdint>

#include "base/list.h"
#include "base/stack.h"
#include "base/table.h"

struct FlowGraphNode;

struct FlowGraphConstruct {
  FlowGraphNode *exitTarget;      // set when the construct closes
  FlowGraphNode *continueTarget;  // the loop's end node, else the exit target
  LsList *branchEnds;             // FlowGraphNode, not owned; null until the first
  LsList *pendingJumps;           // FlowGraphNode, not owned; null until the first
  char *terminalLabel;            // owned or null: Fortran DO terminal label
};

struct FlowGraphNode {
  int32_t kind;                    // FlowGraph::DoWhileNode ... EndRoutineNode
  char *name;                      // owned or null
  LsList *gotoLabels;              // owned texts or null
  LsList *statementLabels;         // owned texts or null
  FlowGraphNode *enclosing;        // construct head on top of the stack at creation, or null
  LsList *parents;                 // FlowGraphNode, not owned; null until the first edge
  LsList *children;                // FlowGraphNode, not owned; null until the first edge; order matters
  FlowGraphConstruct *construct;   // owned; construct heads only
  int32_t sequence;                // 1 for the entry node; never changes
  int32_t order;                   // the sequence number until RemovePrimitives renumbers
};

struct FlowGraph {
  // Event and node kinds.
  enum : int32_t {
    DoWhileNode = 0,
    EndDoWhileNode = 1,
    CaseNode = 2,
    CaseWhenNode = 3,
    EndCaseNode = 4,
    IfNode = 5,
    ElsifNode = 6,
    ElseNode = 7,
    EndIfNode = 8,
    LoopNode = 9,
    WhileForNode = 10,
    WhileNode = 11,
    ForNode = 12,
    ExitNode = 13,
    ExitWhenNode = 14,
    EndLoopNode = 15,
    SelectNode = 16,
    SelectOrNode = 17,
    SelectElseNode = 18,
    SelectThenAbortNode = 19,
    EndSelectNode = 20,
    SwitchNode = 21,
    SwitchCaseNode = 22,
    SwitchDefaultNode = 23,
    EndSwitchNode = 24,
    QuestionBeginNode = 25,
    QuestionColonNode = 26,
    EndQuestionNode = 27,
    GotoNode = 28,
    RaiseNode = 29,
    ReturnNode = 30,
    TerminateNode = 31,
    BreakNode = 32,
    ContinueNode = 33,
    ThrowNode = 34,  // event only: makes a RaiseNode
    PassiveNode = 35,
    PassiveImplicitNode = 36,
    JavaBlockBeginNode = 37,
    EndJavaBlockNode = 38,
    AdaBlockBeginNode = 39,
    ExceptionWhenNode = 40,
    EndAdaBlockNode = 41,
    TryNode = 42,
    TryCatchNode = 43,
    EndTryNode = 44,
    FortranArithIfNode = 45,
    FortranSelectCaseNode = 46,
    FortranCaseNode = 47,
    FortranCaseDefaultNode = 48,  // its name is "FortranCaseNode" too
    FortranEndSelectNode = 49,
    FortranWhereNode = 50,
    FortranElsewhereNode = 51,
    FortranEndWhereNode = 52,
    FortranDoNode = 53,
    FortranDoInfiniteNode = 54,
    FortranDoWhileNode = 55,
    FortranEndDoNode = 56,
    FortranUntilNode = 57,
    FortranLoopExprNode = 58,
    FortranAssignedGotoNode = 59,
    FortranComputedGotoNode = 60,
    FortranCycleNode = 61,
    FortranStopNode = 62,
    FortranExitDoNode = 63,
    FortranExitForNode = 64,
    FortranExitIfNode = 65,
    FortranExitLoopNode = 66,
    FortranExitWhileNode = 67,
    FortranExitDoIfNode = 68,
    FortranExitForIfNode = 69,
    FortranExitIfIfNode = 70,
    FortranExitLoopIfNode = 71,
    FortranExitWhileIfNode = 72,
    EndRoutineNode = 73,
  };

  LsList *nodes;         // owns every node ever created
  LsList *roots;         // start nodes in the order added; the first is the entry node
  LsList *pendingGotos;  // goto nodes still holding undefined labels
  LsList *exits;         // return, terminate, raise, throw and stop nodes
  TblTable *labels;      // label text (no case) -> node; owns the keys
  FlowGraphNode *current;      // null after a jump
  StkStack *constructs;        // open construct heads, innermost on top
  FlowGraphNode *exitNode;     // null until EndRoutine
  int32_t openLabelledDoLoops;
  int32_t nodeCounter;

  FlowGraph();  // adds the entry node (unless cgraph/disable)
  ~FlowGraph();
  FlowGraph(const FlowGraph &) = delete;
  FlowGraph &operator=(const FlowGraph &) = delete;

  // Texts may be null; kinds outside 0..73 and events that do not fit the open construct are ignored.
  void AddNode(int32_t kind, const char *statementLabels, const char *gotoLabels, const char *terminalLabel);
  static const char *NodeKindName(int32_t kind);  // "Unknown Node Kind" outside 0..73
  void EndRoutine();  // may run again; the exit node moves to the new final node

  int32_t GetComplexity();  // closes the graph when still open
  int32_t GetPathCount();   // 0 to 999999999; closes the graph when still open
  int32_t GetKnots();       // the graph as it stands, pending gotos without their targets
  void GetEssentialKnots(int32_t *minimum, int32_t *maximum);
  void RemovePrimitives();  // cuts structured constructs out for good; a second call changes nothing
};

// Runs the destructor of a graph made with new FlowGraph and frees it; null is allowed.
void FlowGraphDelete(FlowGraph *graph);
