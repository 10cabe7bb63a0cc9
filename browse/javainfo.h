// The information trees of Java entities (language label "Java"): the field
// definitions and the tree builder registered for every Java kind, the lists
// behind each heading (members by access, inheritance, imports, couples,
// calls through overridden methods and callers along the override chain),
// the reference rows with their sort, and the type tokens.
#pragma once
#include <cstdint>

#include "browse/info.h"

// Registration, run once by infoInit: the tree builder for the kinds "java" and the 45 definitions.
void javainfoRegister();
int javainfoDefinitionCount();                     // rows of the definition table
const char *javainfoDefinitionName(int index);     // full name of row index, null outside the table
uint32_t javainfoDefinitionOptionWord(int index);  // its option word, 0 outside the table
InfoField **javainfoTree(InfoField *root);         // the headings of the root's entity
InfoField **javainfoKindFields(InfoField *root);   // the headings that depend on the entity's kind
InfoField **javainfoMetrics(InfoField *field);     // the metric lines of the nearest entity

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat). Without
// keepFlaggedFiles, references lying in a file whose record carries the alternate flag are left out.
InfoField **javainfoRows(InfoField *heading, InfoFieldBuilder builder, QdbReference **references, int showKind,
                         int showType, int keepFlaggedFiles, int simpleNames);
// By the heading's "Sort", Define and Declare first; "None" orders by name when sortByNameWhenNone is set.
void javainfoSort(InfoField *heading, QdbReference **references, int sortByNameWhenNone);
// The type text up to "=" linked to the type's entity, "unknown" without one; nothing for constructors.
void javainfoTokensType(InfoField *field, QdbEntity *entity);
