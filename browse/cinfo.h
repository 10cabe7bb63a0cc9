// The information trees of C and C++ entities (language label "C++"): the
// field definitions and the tree builder registered for every C kind, the
// lists with their child builders, the reference rows with their sort and
// filters, and the renderers of types, parameters, qualified names, defining
// files and macro definitions whose names link to their entities.
#pragma once
#include <cstdint>

#include "browse/info.h"

// Registration, run once by infoInit: the tree builder for the kinds "c" and the 65 definitions.
void cinfoRegister();
int cinfoDefinitionCount();                            // rows of the definition table
const char *cinfoDefinitionName(int index);            // full name of row index, null outside the table
uint32_t cinfoDefinitionOptionWord(int index);         // its option word, 0 outside the table
InfoField **cinfoTree(InfoField *root);                // the headings of the root's entity

// Renderers: they add tokens to the field.
void cinfoTokensType(InfoField *field, QdbEntity *entity, int trailingBlank);
void cinfoTokensParameters(InfoField *field, QdbEntity *entity);  // "(" types ")"
void cinfoTokensFullname(InfoField *field, QdbEntity *entity, const char *name);
char **cinfoParseFullname(const char *name);  // new string list of the parts between "::" (strListFree)
void cinfoTokensDefnFile(InfoField *field, QdbEntity *entity);  // " [file]" by the "Defn File" option
// The lines of a macro's definition: the first on the field, each later one on a new field under the
// previous line's; every line's field is appended to the list. A limit above 4 cuts a longer text.
void cinfoTokensDefinedAs(InfoField *field, QdbEntity *entity, int lengthLimit, LsList **fields);

// Rows of a list: the array and its references are freed; each row gets the builder (null: flat).
InfoField **cinfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKinds,
                      int placeIsScope);
void cinfoSort(InfoField *field, QdbReference **references);  // by the field's "Sort", Define and Declare first
int cinfoTypeIsConst(const char *typeText);
void cinfo_constFilter(QdbReference **references, int keepConst);  // in place; frees the dropped
void cinfo_externalFilter(QdbReference **references);              // in place; frees the dropped
void cinfoMacroDefs(InfoField *field, QdbReference ***out);        // new array of copies, or null
