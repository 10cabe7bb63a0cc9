// The database kinds of the Ada model: which of the database's Ada entity
// kinds (4097-4194) a declaration is written as, and which Ada reference kind
// (8193-8317) a relation is written as; 0 means none. Both maps are total:
// every input, null included, gives a kind or 0, and chains that erroneous
// source makes circular end with a kind.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// a: visible (1) or local (0); f: an abstract record may be written as abstract; b: the relation
// code through which the declaration is reached (142 makes a predefined operator an entity).
int32_t qdbi_EntityKind(AcDeclEntity *d, int a, int f, int32_t b);
int32_t qdbi_RefKind(AcDeclEntity *x, const AcDeclRef *relation, AcDeclEntity *y);

int qdbi_ChildrenVisible(const AcDeclEntity *d);    // package, protected and task specs, some types
int qdbi_KeepsParentEntity(const AcDeclEntity *d);  // blocks and loops, handlers, variants
int qdbi_IsOperatorName(const char *name);          // "+", "\"+\"", "mod", "\"and\"" ...
int qdbi_IsOthers(const AcDeclEntity *d);           // the exception "others"

// The Ada kinds the writer uses, with the long names the database registers them under.
struct QdbiKindName {
  int32_t id;
  const char *longName;
};
extern const QdbiKindName qdbi_KindNames[];
extern const int qdbi_KindNameCount;
