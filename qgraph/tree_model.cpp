// Freeing a tree layout's records. The tree's node and relation lists own
// them; a node's own relation list only points at the tree's relations.
#include "qgraph/tree_model.h"

#include "base/list.h"
#include "base/mem.h"
#include "project/graphic_filters.h"
#include "qdb/kinds/kind.h"

void tree_nodeDestroy(void *datum) {
  auto *node = static_cast<TreeDiagNode *>(datum);
  // The entries may already dangle here, because tree_buildFree destroys the tree's relations
  // before its nodes; nothing in this function may follow them.
  lsDestroy(node->relations);
  lsDestroy(node->subs);
  memFree(node->label, "tree_nodeDestroy");
  memFree(node, "tree_nodeDestroy");
}

void tree_relationDestroy(void *relation) { memFree(relation, "tree_relationDestroy"); }

void tree_subDestroy(void *datum) {
  auto *sub = static_cast<TreeDiagSub *>(datum);
  memFree(sub->text, "tree_subDestroy");
  memFree(sub, "tree_subDestroy");
}

void tree_buildFree(TreeDiagram *tree) {
  // Both point into the node list destroyed below and own nothing.
  tree->root = nullptr;
  tree->selected = nullptr;
  lsDestroy(tree->relations);
  lsDestroy(tree->nodes);
  tree->relations = nullptr;
  tree->nodes = nullptr;
  // The tables hold only pointers to nodes, so deleting them frees no node.
  delete tree->seen;
  tree->seen = nullptr;
  // Walks the fields' addresses, so that the null is stored in the tree and not in a copy.
  for (LsList **list : {&tree->entityKinds, &tree->relationKinds, &tree->skipEntityKinds, &tree->skipRelationKinds,
                        &tree->skipEntityKinds2, &tree->skipRelationKinds2, &tree->subEntityKinds,
                        &tree->subRelationKinds}) {
    lsDestroy(*list);
    *list = nullptr;
  }
  qdbKindListFree(tree->secondRelationKinds);
  tree->secondRelationKinds = nullptr;
  tree->nodeCount = 0;
}

// Leaves the aborted flag as it is: while set, it makes tree_diagLayout return at once.
void tree_diagAbort(TreeDiagram *tree) {
  if (!tree) return;
  tree_buildFree(tree);
  memFree(tree->title, "tree_diagAbort");
  tree->title = nullptr;
  delete tree->filters;
  tree->filters = nullptr;
  tree->subview = nullptr;
  tree->width = tree->height = tree->levelCount = 0;
  tree->filteredCount = 0;
}

// ---- drawn state ----

int tree_nodeIsDrawn(TreeDiagNode *node) { return node && !node->hidden && node->level != 0; }

// Two drawn ends are not enough: in the crossing layout a collapsed node's child can be drawn
// through another parent, and this relation then stays out.
int tree_relationIsDrawn(TreeDiagRelation *relation) {
  return relation && tree_nodeIsDrawn(relation->from) && tree_nodeIsDrawn(relation->to) &&
         relation->from->expandState == TREE_EXPANDED;
}

int tree_nodeExpandState(TreeDiagNode *node) { return node ? node->expandState : 0; }
