// Declaration diagrams: one entity as the central node with up to eleven
// regions of related entities around and inside it. Each region is the
// view's sub-view of the region's name; its properties say which relations
// of the central entity it shows and how. This module makes the records
// (decl_model.h), loads the related entities through the graph access and
// manages the layout's life; decl_layout.h gives them geometry and connectors.
#pragma once

#include "qgraph/decl_model.h"

// The sub-view name of a region index, and whether it is outer and extends to the right.
const char *decl_regionName(int index);
int decl_regionOuter(int index);
int decl_regionRight(int index);

DeclDiagram *decl_diagNew(Diagram *diagram);  // empty regions; becomes the diagram's layout
void decl_diagCreate(Diagram *diagram, int layout);  // loads and lays out when asked
// The copy's own layout, loaded and laid out afresh on its host; nothing is taken from the source.
void decl_diagCopy(Diagram *diagram, Diagram *copy);
void decl_reload(DeclDiagram *layout);    // clean regions, then load and lay out
void decl_reLayout(DeclDiagram *layout);  // lays out the loaded nodes again
void decl_diagAbortRequest(Diagram *diagram);
int decl_diagAborted(Diagram *diagram);
void decl_diagDestroy(DeclDiagram *layout);  // the same, and frees the record

// Counts one unit of progress unless aborted; the entity defaults to the relation's target.
// Takes the relation.
DeclNode *decl_nodeNew(DeclDiagram *layout, ViewConfig *config, DgRelation *relation, QdbEntity *entity);
void decl_load(DeclDiagram *layout);
void decl_regionLoad(DeclDiagram *layout, int index, const char *name, int outer, int right);

// Layouts whose host keeps the current one: the registered ones and the current one.
void decl_registryAdd(DeclDiagram *layout);
DeclDiagram *decl_registryCurrent();
int decl_registryCount();
DeclDiagram *decl_registryAt(int index);  // from 0 in registration order; null out of range
int decl_registrySetCurrent(int index);   // 1 when the index named a layout, which is now current
void decl_registryDestroyCurrent();       // destroys the current layout's diagram; none is current then
