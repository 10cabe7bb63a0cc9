// Declaration diagram layout: integer geometry for a loaded declaration
// diagram. Each region stacks its nodes beside its base point; the layout
// then places the outer regions around the central node and the inner ones
// in its two columns, sizes the central node to hold them, and joins each
// outer region to the central node with a connector of four points.
#pragma once

struct DeclDiagram;
struct DeclRegion;

void decl_layout(DeclDiagram *layout);  // nothing for a null or aborted layout
void decl_regionLayout(DeclDiagram *layout, DeclRegion *region);
void decl_connect(DeclDiagram *layout);
