// The information trees of Jovial entities (language label "Jovial"): the
// field definitions and the tree builder registered for every Jovial kind,
// the lists behind each heading (external and local declarations, input and
// output parameters, table contents with the tables they are like, accesses,
// copies, calls, overlays), the reference rows with their sort, and the
// rendering of types and macro definitions.
#pragma once
#include <cstdint>

#include "browse/info.h"

struct LsList;

// Registration, run once by infoInit: the tree builder for the kinds "jovial" and the 29 definitions.
void jovinfoRegister();
int jovinfoDefinitionCount();                     // rows of the definition table
const char *jovinfoDefinitionName(int index);     // full name of row index, null outside the table
uint32_t jovinfoDefinitionOptionWord(int index);  // its option word, 0 outside the table
InfoField **jovinfoTree(InfoField *root);         // the headings of the root's entity

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat).
InfoField **jovinfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKind,
                        int showType);
void jovinfoSort(InfoField *field, QdbReference **references);  // by the field's "Sort", Define and Declare first
int jovinfoRecursive(InfoField *row);  // an ancestor (not a virtual row) shows the row's entity
QdbEntity *jovinfoLike(QdbEntity *entity);  // the entity of its first "like" reference, or null
void jovinfoTokensType(InfoField *field, QdbEntity *entity);  // the type text up to "=", or "unknown"
// Adds the "Defined As" line of a macro to the list: its definition on one line, cut to 36 characters and
// " ..." when longer than 40.
void jovinfo_definedasField(InfoField *root, LsList **list);
