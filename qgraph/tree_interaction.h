// Tree interaction: what a user changes on a built tree without rebuilding
// it. Expanding and collapsing nodes or subtrees (with the layout run again,
// keeping the hidden flags they set), expanding nodes that were cut by the
// level limit or repeat another node, and selecting or highlighting every
// drawn path through a node; and building a tree again with its collapsed
// entities collapsed again. Null trees and nodes are ignored.
#pragma once

struct Diagram;
struct TreeDiagram;
struct TreeDiagNode;

void tree_nodeToggle(TreeDiagram *tree, TreeDiagNode *node);  // expanded <-> collapsed
// TREE_EXPANDED or TREE_COLLAPSED for the node (null: the root), with its subtree when recursive;
// the whole tree expands at most 1,000 duplicate nodes per call.
void tree_setExpansion(TreeDiagram *tree, TreeDiagNode *node, int state, int recursive);
void tree_nodeSetExpansion(TreeDiagram *tree, TreeDiagNode *node, int state);
void tree_nodeExpandStopped(TreeDiagram *tree, TreeDiagNode *node);
void tree_nodeExpandDuplicate(TreeDiagram *tree, TreeDiagNode *node);
// Clears the old selection and highlight; with a node, highlights every drawn path through it.
void tree_highlightPaths(TreeDiagram *tree, TreeDiagNode *node);
void tree_select(TreeDiagram *tree, TreeDiagNode *node);
void tree_highlightClear(TreeDiagram *tree);
int tree_nodeHighlightCode(int flag, TreeDiagNode *node);  // 0 without flag or node, else highlight + 1

// Builds the diagram's tree again and lays it out; keepExpansion 1 collapses again the entities that
// were collapsed; highlights and selection go.
void tree_diagRebuild(Diagram *diagram, int keepExpansion);
