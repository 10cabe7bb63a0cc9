// Tree layout: turns a built tree into what is drawn. The level pass decides
// each node's level, which nodes are hidden below the "Level" limit and every
// node's expand state.
#pragma once

struct TreeDiagram;

// The whole layout; hideLevels 1 (after a build) sets the hidden flags from "Level",
// 0 (after expansion commands) keeps those the commands set.
void tree_diagLayout(TreeDiagram *tree, int hideLevels);
void tree_layoutLevels(TreeDiagram *tree, int hideLevels);
