// The information trees of Pascal entities (language label "Pascal"): the
// field definitions and the tree builder registered for every Pascal kind,
// with the fields of the project's dialect (1: inheritance and the fields of
// types; 2: helpers, overrides, uses, extends, implements, contains and the
// members of records by visibility), the scope groups, calls through virtual
// methods, the reference rows with their sort, and the type tokens.
#pragma once
#include <cstdint>

#include "browse/info.h"

// Registration, run once by infoInit: the tree builder for the kinds "pascal" and the 54 definitions.
void pasinfoRegister();
int pasinfoDefinitionCount();                     // rows of the definition table
const char *pasinfoDefinitionName(int index);     // full name of row index, null outside the table
uint32_t pasinfoDefinitionOptionWord(int index);  // its option word, 0 outside the table
InfoField **pasinfoTree(InfoField *root);         // the headings of the root's entity

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat).
InfoField **pasinfoRows(InfoField *parent, InfoFieldBuilder rowBuilder, QdbReference **references, int showKinds,
                        int showTypes);
// By the field's "Sort", Define and Declare first; "None" orders by name when byName is set.
void pasinfoSort(InfoField *field, QdbReference **references, int byName);
int pasinfoRecursive(InfoField *row);  // an ancestor (not a virtual row) shows the row's entity
void pasinfoTokensType(InfoField *field, QdbEntity *entity);  // functions and typed kinds: type up to "=", or "none"
// The end of the entity's typed chain, stopping before an entity passed already; the entity itself when untyped.
QdbEntity *pasinfoTypedEnd(QdbEntity *entity);
