// Diagram attributes: patterns of view properties ("[name]", "[type : ]",
// "Calls \[direct\]") expanded for an entity. An attribute name in square
// brackets stands for a value of the entity; text after a blank inside the
// brackets is a suffix shown only with a value. Names are found without case,
// first among the entity attributes of the diagram graph access ("Fullname",
// "Kind", "Name", "Shortname", "Simplename", "Type"), then among the system
// attributes ("library").
#pragma once

struct QdbEntity;

using AttribCallback = char *(*)(void *arg, QdbEntity *entity);  // a new text or null

// Makes the entity attribute table anew (and the system table once); run when the view
// definitions are loaded for a database.
void attribSignalDbOpen();
char *attribExpand(const char *pattern, void *arg, QdbEntity *entity);   // new text; "" for null
char *attrib_expand(const char *pattern, void *arg, QdbEntity *entity);
char *attrib_lookup(const char *name, void *arg, QdbEntity *entity);     // new text or null
void attrib_defineUser(int number, const char *name);                    // an attribute kind under a name
void attrib_defineSystem(const char *name, AttribCallback callback);
// "** all **" without arg; with one, its library name, which no lookup gives: null.
char *attrib_lookupLibrary(void *arg, QdbEntity *entity);

// The entity that the name refers to in the file at a position (graph_access.h's dgEntityLookup),
// for interactive hosts.
void diagEntityLookup(const char *name, const char *fileName, int line, int column, int exact, QdbEntity **entity,
                      int *foundLine);
