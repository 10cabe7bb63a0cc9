// Tree layout: turns a built tree into what is drawn. The level pass decides
// each node's level, which nodes are hidden below the "Level" limit and every
// node's expand state; then labels are fitted and measured through the host,
// and the nodes are placed: in columns per level with straight connectors
// (Crossing), or each subtree in a band of its own with three-segment
// connectors (the non-crossing layouts, levels as columns or as rows), and
// mirrored for the orientation. What the drawers read: the tree's size and
// title, the drawn nodes' boxes, text offsets, markers and colours, and the
// polylines of tree_relationPoints.
#pragma once

struct TreeDiagram;
struct TreeDiagNode;
struct TreeDiagRelation;

// The whole layout; hideLevels 1 (after a build) sets the hidden flags from "Level",
// 0 (after expansion commands) keeps those the commands set.
void tree_diagLayout(TreeDiagram *tree, int hideLevels);
void tree_layoutLevels(TreeDiagram *tree, int hideLevels);
// Labels, text offsets and sub-entity lines of the drawn nodes; one progress tick per node.
void tree_diagLayoutText(TreeDiagram *tree);

// The lengths one placement reads once, and the per-level positions of the non-crossing layouts.
struct TreeLayoutPass {
  TreeDiagram *tree;
  int border, doubleWidth, nodeX, nodeY, nonsib, sib, seg1, seg2, seg3, row;
  int fontSize;
  int markerOffset;  // from a box's edge to its marker's centre
  int markerGap;     // room a marker takes beside a box: "ExpandSepNode" + "ExpandSize" + "ExpandSepRel"
  int sort;
  int *levelX, *levelY;  // indexed by level (from 1): column positions and row positions
  int levelSlots;        // entries of each array
};

void tree_diagLayoutNodesC(TreeLayoutPass *pass);  // Crossing: columns by level
void tree_diagLayoutRowsNC(TreeLayoutPass *pass);  // the level-axis position of every level
// Places the node's subtree at or below (right of) minimum; first: the node is its parent's first child.
void tree_layoutPlaceNC(TreeLayoutPass *pass, TreeDiagNode *node, int minimum, int first);
void tree_layoutShiftX(TreeLayoutPass *pass, TreeDiagNode *node, int delta);  // with its drawn subtree
void tree_layoutShiftY(TreeLayoutPass *pass, TreeDiagNode *node, int delta);
void tree_layoutMirrorX(TreeDiagram *tree);  // every drawn node and relation, against the width
void tree_layoutMirrorY(TreeDiagram *tree);  // the drawn tree from the root, against the height

// The relation's polyline as drawn: 2 to 4 points, or 5 times as many for the thick form of a
// relation wider than 1. The arrays are this module's until the next call.
int tree_relationPoints(TreeDiagram *tree, TreeDiagRelation *relation, int **x, int **y, int thick);
