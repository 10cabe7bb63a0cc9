// C/C++ entities in the query layer. The predicates go by the display name,
// since constructors, destructors and operators have no kinds of their own.
// Unique names are those of qdb/index/entity_names.h: the text is the key of the
// entity name table, and "@file=" tells apart global functions of one name
// defined in several files.
#include "qdb/index/c_names.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_fields.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/reference.h"
#include "qdb/index/unique_names.h"

namespace {

bool kindMatches(QdbEntity *entity, const char *filter) { return qdbKindCheck(qdbEntityKind(entity), filter) != 0; }

// Constructor and destructor tests both start here, so a free function or a data member can't pass
// either on its name alone.
bool isMemberFunction(QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  return qdb_kIsMember(kind) && qdb_kCategory(kind) == 3;
}

// A null text matches no prefix, which lets callers pass an entity's name without checking it
// first.
bool startsWith(const char *text, const char *prefix) { return text && strncmp(text, prefix, strlen(prefix)) == 0; }

bool isNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }

// The Parameters field of an unresolved function as "type name,type".
std::string unresolvedParameters(const char *field, bool showNames) {
  std::string text;
  // A flag rather than a test for empty text: an item with an empty type still holds its place, so
  // the next one gets its comma.
  bool first = true;
  for (const CParameterItem &item : cParameterItems(field)) {
    if (!first) text += ',';
    first = false;
    text += item.type;
    if (showNames && item.named) text.append(" ").append(item.name);
  }
  return text;
}

// Builds the text from the parameter entities that the function's "c define" references lead to,
// not from a stored field as for unresolved functions.
std::string definedParameters(QdbEntity *entity, bool showNames) {
  QdbReference **refs = nullptr;
  int32_t count = qdbEntityRefsFilter(entity, "c define", "c parameter", 1, &refs);
  std::string text;
  for (int32_t i = 0; i < count; i++) {
    QdbEntity *parameter = qdbReferenceEntity(refs[i]);
    if (i) text += ',';
    const char *name = qdbEntityName(parameter);
    // An ellipsis is written bare, with neither type nor name, even when names are asked for.
    if (strCmp(name, "...") == 0) {
      text += "...";
      continue;
    }
    if (const char *type = qdbEntityType(parameter)) text += type;
    // A parameter of an unnamed kind gives its type alone, whatever name its entity carries.
    if (showNames && !kindMatches(parameter, "c unnamed") && name) text.append(" ").append(name);
  }
  qdbListReferenceFree(refs);
  return text;
}

}  // namespace

// Cuts the text in one pass. "int;a=,char" gives type "int", name "a", defaulted, then type "char"
// with neither flag set. A comma at the very end adds no empty item.
std::vector<CParameterItem> cParameterItems(const char *text) {
  std::vector<CParameterItem> items;
  for (const char *p = text; p && *p;) {
    CParameterItem item;
    const char *end = strPBrkEnd(p, ",;=");
    item.type.assign(p, end);
    p = end;
    if (*p == ';') {
      end = strPBrkEnd(p + 1, ",=");
      item.named = true;
      item.name.assign(p + 1, end);
      p = end;
    }
    if (*p == '=') {
      item.defaulted = true;
      p++;
    }
    if (*p == ',') p++;
    items.push_back(std::move(item));
  }
  return items;
}

// --- predicates ---

int cEntityIsOrdinaryFunction(QdbEntity *entity) {
  if (!entity || !kindMatches(entity, "c function ~asm")) return 0;
  // Only conversions are ruled out among operators, so a function named "operator+" still counts
  // as ordinary.
  return !cEntityIsConstructor(entity) && !cEntityIsDestructor(entity) && !cEntityIsConversionOperator(entity);
}

int cEntityIsConstructor(QdbEntity *entity) {
  if (!entity || !isMemberFunction(entity)) return 0;
  QdbEntity *parent = qdbEntityParent(entity);
  return parent && strCmp(qdbEntityName(entity), qdbEntityName(parent)) == 0;
}

int cEntityIsDestructor(QdbEntity *entity) {
  return entity && isMemberFunction(entity) && startsWith(qdbEntityName(entity), "~");
}

int cEntityIsImplicit(QdbEntity *entity) { return entity && kindMatches(entity, "implicit"); }

int cEntityIsOperator(QdbEntity *entity) {
  const char *name = qdbEntityName(entity);
  if (!startsWith(name, "operator")) return 0;
  // The prefix is eight characters long, so index 8 is at worst the terminator. "operator+" and
  // "operator new" pass, "operators" does not.
  return !isNameCharacter(name[8]);  // the end of the name is no name character either
}

int cEntityIsConversionOperator(QdbEntity *entity) {
  const char *name = qdbEntityName(entity);
  if (!startsWith(name, "operator ")) return 0;
  // Compared whole, so a conversion to a type such as "newtype" is still one; the array forms
  // below go by prefix to take in whatever follows the bracket.
  if (strCmp(name, "operator new") == 0 || strCmp(name, "operator delete") == 0) return 0;
  for (const char *array : {"operator new[", "operator new [", "operator delete[", "operator delete ["})
    if (startsWith(name, array)) return 0;
  return 1;
}

// --- names ---

int32_t cEntityOverloads(QdbEntity *entity, QdbEntity ***array) {
  // Shared by all calls: the next one overwrites the array handed out before, so a caller that
  // needs it longer must copy it.
  static std::vector<QdbEntity *> result;
  result.clear();
  QdbEntity **others = nullptr;
  int32_t count = qdb_eOverloads(entity, &others);
  // A static function is overloaded only by functions of its own scope.
  bool sameParentOnly = entity && kindMatches(entity, "c static function ~member");
  // Parents are compared by pointer, so a static function without a parent keeps the overloads
  // that have none either.
  QdbEntity *parent = sameParentOnly ? qdbEntityParent(entity) : nullptr;
  for (int32_t i = 0; i < count; i++)
    if (!sameParentOnly || qdbEntityParent(others[i]) == parent) result.push_back(others[i]);
  // Pushed even when nothing was found, so the array can always be walked to its null; the count
  // returned leaves it out.
  result.push_back(nullptr);
  if (array) *array = result.data();
  return int32_t(result.size() - 1);
}

char *cEntityFormalParameters(QdbEntity *entity, int showNames) {
  if (!entity) return nullptr;
  std::string text;
  // A macro's field is taken as stored, so showNames changes nothing here.
  if (kindMatches(entity, "c macro functional")) {
    if (const char *field = qdbEntityFreetext(entity, 4)) text = field;  // none: no parameters
  } else if (kindMatches(entity, "c unresolved"))
    text = unresolvedParameters(qdbEntityFreetext(entity, 4), showNames != 0);
  else
    text = definedParameters(entity, showNames != 0);
  // Joins a star to what follows: type "char *" and name "p" arrive as "char * p" and leave as
  // "char *p". The search resumes at the same star, so "* * p" shrinks to "**p".
  for (std::string::size_type at = 0; (at = text.find("* ", at)) != std::string::npos;) text.erase(at + 1, 1);
  return memString(text.c_str(), "cEntityFormalParameters");
}
