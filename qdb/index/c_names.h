// What is particular to C/C++ entities in the query layer: the predicates
// that tell ordinary functions from constructors, destructors and operators,
// finding an entity again by its unique name, the overloads of a function and
// the parameter text of a function or macro. The unique-name text and the
// unique name themselves are built in qdb/index/entity_names.h. A null entity gives
// 0, null or no entity.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct QdbEntity;

int cEntityIsOrdinaryFunction(QdbEntity *entity);  // "c function ~asm", not a constructor, destructor or conversion
int cEntityIsConstructor(QdbEntity *entity);        // member function named like its parent
int cEntityIsDestructor(QdbEntity *entity);         // member function whose name begins with "~"
int cEntityIsImplicit(QdbEntity *entity);
int cEntityIsOperator(QdbEntity *entity);            // "operator" not followed by a letter, "_" or "$"
int cEntityIsConversionOperator(QdbEntity *entity);  // "operator " other than new and delete

// Other entities sharing the entity's long name (statics: only those of its parent); reused null-terminated array.
int32_t cEntityOverloads(QdbEntity *entity, QdbEntity ***array);
char *cEntityFormalParameters(QdbEntity *entity, int showNames);  // new text (memFree)

// One item of a function's stored parameter text: items separated by ",", each the type (or the name of a
// parameter without type), then optionally ";" and the name, then optionally "=" for a default value.
struct CParameterItem {
  std::string type, name;
  bool named = false;      // a ";" gave a name, perhaps an empty one
  bool defaulted = false;  // an "=" followed
};
std::vector<CParameterItem> cParameterItems(const char *text);  // none for null or ""
