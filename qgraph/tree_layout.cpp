// Tree layout. The level pass gives every node its level (in the crossing
// layout the length of its longest path from the root, since nodes are
// shared; otherwise its build depth), hides what lies beyond the "Level"
// limit and sets the expand markers from what is drawn. It walks with an
// explicit work list: a call chain can be as long as the database is big.
#include "qgraph/tree_layout.h"

#include <utility>
#include <vector>

#include "base/list.h"
#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_properties.h"

namespace {

// Longest path from the root: a node reached again by a longer path is raised, with its subtree.
void assignLevels(TreeDiagram *tree) {
  std::vector<std::pair<TreeDiagNode *, int>> work{{tree->root, 1}};
  while (!work.empty()) {
    auto [node, depth] = work.back();
    work.pop_back();
    if (node->level >= depth) continue;
    node->level = depth;
    if (depth > tree->levelCount) tree->levelCount = depth;
    for (LsElement *e = node->relations->first; e; e = e->next) {
      auto *relation = static_cast<TreeDiagRelation *>(e->datum);
      if (relation->from == node) work.emplace_back(relation->to, depth + 1);
    }
  }
}

int expandStateOf(TreeDiagNode *node) {
  if (node->duplicateOf || node->stopped) return TREE_COLLAPSED;
  int state = TREE_NO_MARKER;
  for (LsElement *e = node->relations->first; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (relation->from != node) continue;
    if (tree_nodeIsDrawn(relation->to)) return TREE_EXPANDED;
    state = TREE_COLLAPSED;
  }
  return state;
}

}  // namespace

void tree_layoutLevels(TreeDiagram *tree, int hideLevels) {
  tree->lastLayoutLevel = tree->layoutLevel;
  tree->levelCount = 0;
  if (tree->layout == TREE_CROSSING) {
    for (LsElement *e = tree->nodes->first; e; e = e->next) static_cast<TreeDiagNode *>(e->datum)->level = 0;
    if (tree->root) assignLevels(tree);
  } else {
    for (LsElement *e = tree->nodes->first; e; e = e->next) {
      auto *node = static_cast<TreeDiagNode *>(e->datum);
      node->level = node->depth;
      if (node->level > tree->levelCount) tree->levelCount = node->level;
    }
  }
  if (hideLevels) {
    for (LsElement *e = tree->nodes->first; e; e = e->next) {
      auto *node = static_cast<TreeDiagNode *>(e->datum);
      node->hidden = tree->layoutLevel != 0 && node->level > tree->layoutLevel + 1;
    }
  }
  // After an expansion command a hidden node keeps its state, so that showing it again also shows
  // what was expanded below it.
  for (LsElement *e = tree->nodes->first; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (hideLevels || !node->hidden) node->expandState = expandStateOf(node);
  }
}

void tree_diagLayout(TreeDiagram *tree, int hideLevels) {
  if (!tree || tree->aborted || !tree->root) return;
  DiagHost *host = tree->diagram->host;
  if (host) {
    host->SetText("Layout Graph");
    host->SetTotal(lsCount(tree->nodes));
  }
  propertyLookup(tree->diagram->view, 0, "Level", tree->diagram->options, &tree->layoutLevel);
  if (tree->lastLayoutLevel == -1 || tree->lastLayoutLevel != tree->layoutLevel) tree_layoutLevels(tree, hideLevels);
  if (tree->aborted) tree_diagAbort(tree);
}
