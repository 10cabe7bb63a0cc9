// Tree interaction. Collapsing hides a subtree by walking down from the node
// and stops at nodes that another visible, expanded parent still shows (the
// crossing layout shares nodes); expanding shows again what was expanded
// below. Expanding a duplicate copies the repeated node's children as new
// collapsed duplicates, so a whole-tree expansion bounds how many duplicates
// one command expands.
#include "qgraph/tree_interaction.h"

#include <deque>
#include <unordered_set>

#include "base/list.h"
#include "qgraph/diagram_model.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_layout.h"

namespace {

// Compared with the count of nodes handled so far, not of duplicates alone: after 1,000 handled
// nodes further duplicates are skipped, while ordinary nodes still expand.
const int kDuplicateBound = 1000;

// A parent counts only while it is visible and expanded, and a relation from the child to itself
// never counts.
bool shownByAnotherParent(TreeDiagNode *child) {
  for (LsElement *e = child->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    if (r->to == child && r->from != child && !r->from->hidden && r->from->expandState == TREE_EXPANDED) return true;
  }
  return false;
}

// Highlights breadth first from the node along drawn relations, down (from it) or up (into it).
void highlightFrom(TreeDiagram *tree, TreeDiagNode *start, bool down) {
  std::deque<TreeDiagNode *> queue{start};
  while (!queue.empty()) {
    TreeDiagNode *node = queue.front();
    queue.pop_front();
    // The highlight flag doubles as the visited mark, which ends the walk on cycles and shared
    // nodes. The start node must therefore come in with highlight 0, or nothing is marked.
    if (node->highlight || !tree_nodeIsDrawn(node)) continue;
    node->highlight = 1;
    node->background = tree->colorNodeHighlightBackground;
    for (LsElement *e = node->relations->first; e; e = e->next) {
      auto *r = static_cast<TreeDiagRelation *>(e->datum);
      if ((down ? r->from : r->to) != node || !tree_relationIsDrawn(r)) continue;
      r->colour = tree->colorRelationHighlight;
      r->width = tree->highlightWidth;
      queue.push_back(down ? r->to : r->from);
    }
  }
}

void clearSelection(TreeDiagram *tree) {
  if (!tree->selected) return;
  tree->selected->background = tree->colorNodeBackground;
  tree->selected = nullptr;
}

}  // namespace

void tree_nodeToggle(TreeDiagram *tree, TreeDiagNode *node) {
  if (!tree || !node) return;
  if (node->expandState == TREE_EXPANDED) tree_setExpansion(tree, node, TREE_COLLAPSED, 0);
  else if (node->expandState == TREE_COLLAPSED) tree_setExpansion(tree, node, TREE_EXPANDED, 0);
}

void tree_setExpansion(TreeDiagram *tree, TreeDiagNode *node, int state, int recursive) {
  if (!tree || !tree->root) return;
  if (!node) node = tree->root;
  int handled = 0;
  if (node == tree->root && recursive) {
    // For the whole tree the node list is walked instead of the relations, so nodes under
    // collapsed parents change state too.
    for (LsElement *e = tree->nodes->first; e && !tree->aborted; e = e->next) {
      auto *n = static_cast<TreeDiagNode *>(e->datum);
      if (state == TREE_EXPANDED && n->duplicateOf && handled >= kDuplicateBound) continue;
      tree_nodeSetExpansion(tree, n, state);
      handled++;
    }
  } else {
    std::deque<TreeDiagNode *> queue{node};
    std::unordered_set<TreeDiagNode *> done;
    while (!queue.empty() && !tree->aborted) {
      TreeDiagNode *n = queue.front();
      queue.pop_front();
      // A node reached through several parents or a cycle is handled once.
      if (!done.insert(n).second) continue;
      if (state == TREE_EXPANDED && n->duplicateOf && recursive && handled >= kDuplicateBound) continue;
      tree_nodeSetExpansion(tree, n, state);
      handled++;
      if (!recursive) continue;
      // Relations are read only after the node's own expansion, so that children added by it can
      // be followed as well.
      for (LsElement *e = n->relations->first; e; e = e->next) {
        auto *r = static_cast<TreeDiagRelation *>(e->datum);
        if (r->from == n) queue.push_back(r->to);
      }
    }
  }
  // Layout runs once, after all the state changes, and also when an abort ended the loop early.
  tree->lastLayoutLevel = -1;
  tree_diagLayout(tree, 0);
}

// Changes states and hidden flags only; the caller has to run the layout afterwards. Nodes without
// a marker, and nodes already in the wanted state, are left alone.
void tree_nodeSetExpansion(TreeDiagram *tree, TreeDiagNode *node, int state) {
  if (!tree || !node) return;
  if ((state != TREE_EXPANDED && state != TREE_COLLAPSED) || node->expandState == TREE_NO_MARKER ||
      node->expandState == state)
    return;
  if (state == TREE_EXPANDED && node->duplicateOf) tree_nodeExpandDuplicate(tree, node);
  else if (state == TREE_EXPANDED && node->stopped) tree_nodeExpandStopped(tree, node);
  // Set before the walk because shownByAnotherParent reads it: were this node still expanded, it
  // would count as a visible parent of its own children and none of them would be hidden.
  node->expandState = state;
  std::deque<TreeDiagNode *> queue{node};
  std::unordered_set<TreeDiagNode *> queued{node};
  while (!queue.empty()) {
    TreeDiagNode *parent = queue.front();
    queue.pop_front();
    for (LsElement *e = parent->relations->first; e; e = e->next) {
      auto *r = static_cast<TreeDiagRelation *>(e->datum);
      TreeDiagNode *child = r->to;
      if (r->from != parent || child == parent) continue;
      if (state == TREE_COLLAPSED) {
        if (child->hidden || shownByAnotherParent(child)) continue;
        child->hidden = 1;
      } else {
        if (!child->hidden) continue;
        child->hidden = 0;
      }
      // Only expanded children are walked further. With A over B over C and B collapsed, expanding
      // A shows B but leaves C hidden.
      if (child->expandState == TREE_EXPANDED && queued.insert(child).second) queue.push_back(child);
    }
  }
}

// Opens two levels: the first call queues the node's new children, and the loop expands each of
// them with a null queue, so that the nodes below stay unexpanded.
void tree_nodeExpandStopped(TreeDiagram *tree, TreeDiagNode *node) {
  if (!tree || !node) return;
  node->stopped = 0;
  LsList *queue = lsNew();
  tree_nodeExpand(tree, node, queue, 1);
  for (LsElement *e = queue->first; e; e = e->next)
    tree_nodeExpand(tree, static_cast<TreeDiagNode *>(e->datum), nullptr, 0);
  lsDestroy(queue);
}

void tree_nodeExpandDuplicate(TreeDiagram *tree, TreeDiagNode *node) {
  if (!tree || !node || tree->layout == TREE_CROSSING) return;
  TreeDiagNode *repeated = node->duplicateOf;
  // Follows a chain of duplicates to its end: if C repeats B and B repeats A, the children come
  // from A. The set stops the loop should the chain run in a circle.
  std::unordered_set<TreeDiagNode *> passed{node};
  while (repeated && repeated->duplicateOf && passed.insert(repeated).second) repeated = repeated->duplicateOf;
  // Cleared so that the children are copied only once; later toggles just hide and show them.
  node->duplicateOf = nullptr;
  if (!repeated) return;
  for (LsElement *e = repeated->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    if (r->from != repeated) continue;
    TreeDiagNode *child = r->to;
    TreeDiagNode *copy = tree_nodeNew(tree, child->entity, node->depth + 1, 0);
    copy->level = copy->depth;
    // Copies can lie deeper than the tree did: expanding a duplicate at depth 4 in a tree of
    // levelCount 4 raises it to 5.
    if (copy->level > tree->levelCount) tree->levelCount = copy->level;
    tree_nodeCopyShape(copy, child);
    tree_relationNew(tree, r->kind, node, copy);
    // Only one level is copied. A child that can expand becomes a collapsed duplicate itself, so
    // recursive entities unfold one level per expansion.
    if (child->expandState != TREE_NO_MARKER) {
      copy->duplicateOf = child;
      copy->expandState = TREE_COLLAPSED;
    }
  }
}

void tree_highlightPaths(TreeDiagram *tree, TreeDiagNode *node) {
  if (!tree) return;
  clearSelection(tree);
  tree_highlightClear(tree);
  if (!node) return;
  node->highlight = 0;
  highlightFrom(tree, node, true);
  // The downward walk has marked the start node, and the upward walk would stop there at once
  // without this reset.
  node->highlight = 0;
  highlightFrom(tree, node, false);
  node->highlight = 2;
  node->background = tree->colorNodeSelectedBackground;
  tree->selected = node;
}

void tree_select(TreeDiagram *tree, TreeDiagNode *node) {
  if (!tree) return;
  // Selecting the selected node again does nothing, unless its paths are highlighted (highlight
  // 2): then the highlight goes and a plain selection stays.
  if (node && node == tree->selected && node->highlight != 2) return;
  if (tree->selected) {
    tree_highlightClear(tree);
    clearSelection(tree);
  }
  if (!node) return;
  node->background = tree->colorNodeSelectedBackground;
  tree->selected = node;
}

void tree_highlightClear(TreeDiagram *tree) {
  if (!tree || !tree->nodes) return;
  for (LsElement *e = tree->nodes->first; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    // A plainly selected node has highlight 0 and so keeps its selection background.
    if (!node->highlight) continue;
    node->highlight = 0;
    node->background = tree->colorNodeBackground;
  }
  for (LsElement *e = tree->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    // The colour is the only mark of a highlighted relation, so colorRelationHighlight must not
    // change between highlighting and clearing.
    if (r->colour != tree->colorRelationHighlight) continue;
    r->colour = tree->colorRelation;
    r->width = 1;
  }
}

// Gives 1 for a plain node, 2 for one on a highlighted path and 3 for the node the paths run
// through.
int tree_nodeHighlightCode(int flag, TreeDiagNode *node) { return flag && node ? node->highlight + 1 : 0; }

// ---- rebuilding ----

void tree_diagRebuild(Diagram *diagram, int keepExpansion) {
  TreeDiagram *tree = diagram ? diagram->tree : nullptr;
  if (!tree) return;
  if (!keepExpansion) {
    tree_diagReload(tree);
    return;
  }
  // Entities are remembered rather than nodes, since loading builds the nodes anew. If an entity
  // appears three times and one was collapsed, all its expanded nodes are collapsed afterwards.
  std::unordered_set<QdbEntity *> collapsed;
  for (LsElement *e = tree->nodes ? tree->nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (node->expandState == TREE_COLLAPSED) collapsed.insert(node->entity);
  }
  // Loads without laying out, so that the layout below runs once, with the collapsed nodes already
  // hidden.
  tree_diagLoad(tree);
  if (tree->aborted || !tree->nodes) return;
  for (LsElement *e = tree->nodes->first; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (collapsed.count(node->entity)) tree_nodeSetExpansion(tree, node, TREE_COLLAPSED);
  }
  tree->lastLayoutLevel = -1;
  tree_diagLayout(tree, 0);
}
