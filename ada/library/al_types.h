// AL type queries: the type a declaration has, its type mark's base and its
// base declaration. Walks over typed (148), parent base (121) and base type
// (101) relations stop with the none answer when erroneous source makes them
// come round (a type declared as its own parent, an object typed by itself).
#pragma once

#include "ada/library/ac_types.h"

// A type (58-83), protected type or task type: itself; anything else: its typed target (148) or null.
int alDeclType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
// Objects, components, discriminants and parameters first go to their type; a derived type or
// subtype then answers its parent's base type (121) when it has one; else the declaration reached.
int alTypeMarkBase(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
// A subtype: its base declaration (101) or null; an object, number, component, discriminant or
// parameter: the base declaration of its type (null without one); anything else: itself.
int alBaseDecl(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
