// Diagrams: making one for a view and an entity through the engine of the
// view's kind, copying it, and the operations a host asks of it whatever its
// kind (relayout, reload, abort, size, options). The record, its host and the
// live list are the model below the engines (diagram_model.h).
#pragma once

#include "qgraph/diagram_model.h"

// Takes the host on every path. An Alias view gives the diagram of the view it stands for at a
// related entity, or null (the host then is gone). layout 0 leaves a tree empty until diagReload.
Diagram *diagNew(ViewConfig *view, QdbEntity *entity, OptionList *options, DiagHost *host, int layout);
// The Alias step of diagNew: resolves the alias diagram, hands its host over and removes it.
Diagram *diagAliasNew(Diagram *alias, int layout, OptionList *options);
// A new live diagram with a copy of the layout on the new host (taken); relayout lays it out again.
Diagram *diagCopy(Diagram *diagram, DiagHost *host, int relayout);

void diagRelayout(Diagram *diagram);
void diagReload(Diagram *diagram, int keepExpansion);
void diagAbort(Diagram *diagram);
int diagAborted(Diagram *diagram);
int diagFilteredCount(Diagram *diagram);
void diagSize(Diagram *diagram, int *width, int *height);
int diagPropertyInt(Diagram *diagram, const char *name);  // integer, enumeration or colour properties

const char *diagOptionValue(Diagram *diagram, const char *name);  // null when missing
// 1 without a diagram or options; 0 when nothing changed; else the option's update level.
int diagOptionSet(Diagram *diagram, const char *name, const char *value);
// Null-terminated arrays of this module's own until the same call is made again.
const char *const *diagOptionNames(Diagram *diagram, int withScale);
const char *const *diagOptionValues(Diagram *diagram, const char *name);
