// The information trees of Fortran entities (language label "Ftn"): the
// field definitions and the tree builder registered for every Fortran kind,
// the lists behind each heading (module members by access, calls, uses,
// includes, equivalences), the reference rows with their sort, and the
// rendering of Fortran type texts whose typed entity's name links to it.
#pragma once
#include <cstdint>

#include "browse/info.h"

// Registration, run once by infoInit: the tree builder for the kinds "fortran" and the 29 definitions.
void ftninfoRegister();
int ftninfoDefinitionCount();                     // rows of the definition table
const char *ftninfoDefinitionName(int index);     // full name of row index, null outside the table
uint32_t ftninfoDefinitionOptionWord(int index);  // its option word, 0 outside the table
InfoField **ftninfoTree(InfoField *root);         // the headings of the root's entity

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat).
InfoField **ftninfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKinds,
                        int showType);
void ftninfoSort(InfoField *field, QdbReference **references);  // by the field's "Sort"; Name by short names
// The entity's type text, the typed entity's name in it linked; nothing without a type text.
void ftninfoTokensType(InfoField *field, QdbEntity *entity);
// A text token of the type text, every " (implicit)" removed unless keepMark is set.
void ftninfoTokensTypetext(InfoField *field, const char *text, int keepMark);
