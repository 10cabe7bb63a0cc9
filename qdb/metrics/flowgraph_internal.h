// Operations that the control-flow graph's construction and its measures share;
// not for other modules.
#pragma once
#include <cstdint>

#include "base/list.h"
#include "qdb/metrics/flowgraph.h"

namespace flowgraph {

bool Disabled();  // cgraph/disable as read at the first construction (false before)
bool Tracing();   // cgraph/trace likewise

// Inserts to into from's children at the list position (LS_LAST: at the end) and appends from to to's parents.
void AddEdge(FlowGraphNode *from, FlowGraphNode *to, int32_t position = LS_LAST);

// Prints the trace dump of the nodes reached from root (depth first, each once) to standard output.
void Dump(FlowGraphNode *root);

}  // namespace flowgraph

// ---- Below this line: additions for the measures and the reduction ----
