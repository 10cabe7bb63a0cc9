// Tree diagrams: an entity and, level by level, the entities related to it
// by the view's relation kinds (call trees, include trees, class trees). This
// module makes the records of a tree layout (tree_model.h), builds them
// breadth first from the database through the graph access, copies them for
// another host and destroys them. tree_layout.h turns a built tree into
// geometry; tree_interaction.h changes a built tree.
#pragma once

#include "qgraph/tree_model.h"

TreeDiagram *tree_diagNew(Diagram *diagram);  // empty; becomes the diagram's layout
void tree_diagCreate(Diagram *diagram, int build);
void tree_diagLoad(TreeDiagram *tree);    // builds nodes and relations
void tree_diagReload(TreeDiagram *tree);  // builds and lays out
void tree_diagRelayout(Diagram *diagram);
void tree_diagAbortRequest(Diagram *diagram);
int tree_diagAborted(Diagram *diagram);
void tree_diagDestroy(TreeDiagram *tree);  // the same, and frees the record
Diagram *treeCopy(Diagram *diagram, Diagram *copy, int relayout);

TreeDiagNode *tree_nodeNew(TreeDiagram *tree, QdbEntity *entity, int depth, int withSubs);
TreeDiagRelation *tree_relationNew(TreeDiagram *tree, int kind, TreeDiagNode *from, TreeDiagNode *to);
void tree_subNew(TreeDiagNode *node, QdbEntity *entity);
void tree_nodeCopyShape(TreeDiagNode *node, TreeDiagNode *from);  // shape, size, slash, style, sub lines
// Expands a node into the queue of nodes still to expand (a list of TreeDiagNodes, or null:
// the new nodes stay unexpanded).
void tree_nodeExpand(TreeDiagram *tree, TreeDiagNode *node, LsList *queue, int reexpand);
// Extends the entity list through the relations to entities of the kinds; 1 when it added some.
int tree_skipExpand(LsList *entities, LsList *visited, LsList *entityKinds, LsList *relationKinds);
void tree_relationAdd(TreeDiagram *tree, TreeDiagNode *node, QdbEntity *target, int kind, LsList *queue,
                      int reexpand, int dispatchChild);
// 1 when the entity is the node's own or that of a node it is reached from.
int tree_nodeIsAncestor(TreeDiagNode *node, QdbEntity *entity);

// Trees whose host keeps the current layout: the registered ones and the current one.
void tree_registryAdd(TreeDiagram *tree);
TreeDiagram *tree_registryCurrent();
int tree_registryCount();
TreeDiagram *tree_registryAt(int index);  // from 0 in registration order; null out of range
int tree_registrySetCurrent(int index);   // 1 when the index named a layout, which is now current
void tree_registryDestroyCurrent();       // destroys the current layout's diagram; none is current then
