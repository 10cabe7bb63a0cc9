// Reference rows of the C/C++ lists, their order and the list filters. A row
// shows the related entity with its type, name, parameters and defining file,
// the place of the reference when the list shows full references, the value
// of an object or enumerator, and notes ("  recursive", "  virtual"). A call
// through a virtual function whose overriders are known becomes a virtual row
// that expands into every function the call may reach.
#include <climits>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "base/mem.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_rows.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/reference.h"

// Turns a null-terminated array of references into an array of row fields. cinfoRows reads the row
// options once, has makeRow build a row per reference in array order, and then frees the
// references, so sorting and filtering must come before it. makeRow appends its tokens from left
// to right, which makes the order of its calls the order of the text. The filters compact the same
// kind of array in place and free what they drop.
const char *const cinfo_KindOrder[] = {"Define", "Declare", nullptr};

namespace {

// Forward and inverse kinds decide in makeRow which end of a reference is recorded as the shown
// entity; a kind in neither list leaves it null.
CinfoKinds forwardKinds(
    "base,call,declare,define,exception allow,exception catch,exception throw,friend,include,modify,use,set");
CinfoKinds inverseKinds(
    "callby,declarein,definein,derive,exception allowby,exception catchby,exception throwby,friendby,includeby,"
    "modifyby,setby,typedby,useby");
CinfoKinds overriddenBy("overriddenby"), functionKinds("function"), objectKinds("object"),
    usingDeclare("using declare");

// The leading decimal integer as atoi reads it, saturated to the int range instead of overflowing.
int valueInteger(const char *text) {
  const char *p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    // Stops just above 2147483648, the magnitude of INT_MIN for a 32-bit int, so value cannot
    // overflow however many digits follow. "-2147483648" stays exact, while "99999999999" stops at
    // 9999999999 and returns INT_MAX.
    if (value > (long long)INT_MAX + 1) break;
  }
  if (negative) value = -value;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

std::string binaryText(unsigned value) {
  std::string digits;
  // The lowest bit comes first and each new digit goes in front: 5 builds "1", "01", "101".
  // Testing after the first digit makes 0 read "0b0".
  do {
    digits.insert(digits.begin(), char('0' + (value & 1)));
    value >>= 1;
  } while (value);
  return "0b" + digits;
}

// The result is a flag, not a number of overriders: the search stops at the first one.
int overriderCount(InfoField *field, QdbEntity *entity) {
  QdbReference **refs = nullptr;
  infoViewEntityRefs(field, entity, &refs);
  for (int32_t i = 0; refs && refs[i]; i++)
    if (overriddenBy.has(refs[i]->kind)) return 1;
  return 0;
}

// An ancestor that shows the same entity, virtual rows not counted.
bool isRecursive(InfoField *parent, QdbEntity *entity) {
  for (InfoField *f = parent; f; f = infoFieldParent(f)) {
    // A virtual row shows the called function itself, so counting it would mark that function as
    // recursive when it is listed beneath its own virtual row.
    if (infoFieldFlags(f) & INFO_FIELD_VIRTUAL) continue;
    if (infoFieldEntity(f, 0) == entity) return true;
  }
  return false;
}

const char *rowName(const InfoRowOptions &options, QdbEntity *entity, bool virtualRow) {
  if (qdbEntityIsFile(entity)) return infoFileName(options.filename, entity);
  return !options.fullname || virtualRow ? qdbEntityName(entity) : qdbEntityNameLong(entity);
}

void placeTokens(InfoField *row, const InfoRowOptions &options, QdbReference *r, int placeIsScope) {
  QdbEntity *place = placeIsScope ? r->scope : r->file;
  // A scope can itself be a file; it then follows the file name option, not the full name option.
  const char *name = qdbEntityIsFile(place) ? infoFileName(options.filename, place)
                     : options.fullname     ? qdbEntityNameLong(place)
                                            : qdbEntityName(place);
  infoPlaceTokens(row, name, place, r->line, "(");
}

void valueTokens(InfoField *row, uint32_t choice, QdbEntity *entity) {
  const char *stored = choice != 0x10000000 && cKindIsObject(qdbEntityKind(entity)) ? qdbEntityValue(entity) : nullptr;
  if (!stored) return;
  std::string value = stored;  // the database's buffer is reused
  infoTokenAdd(row, InfoTokenText, "  = ", nullptr);
  if (choice == 0x4000000) {
    char hex[16];
    // The cast shows negative values in two's complement, so -1 reads 0xffffffff with a 32-bit
    // int; that is 11 bytes with the terminator and fits the buffer.
    snprintf(hex, sizeof hex, "0x%x", unsigned(valueInteger(value.c_str())));
    value = hex;
  } else if (choice == 0x8000000) {
    value = binaryText(unsigned(valueInteger(value.c_str())));
  }
  infoTokenAdd(row, InfoTokenText, value.c_str(), nullptr);
}

void notes(InfoField *row, QdbReference *r, bool virtualRow) {
  int32_t kind = r->kind;
  int32_t entityKind = qdbEntityKind(r->entity), scopeKind = qdbEntityKind(r->scope);
  bool inactive = cRefIsInactive(kind);
  if (cRefIsImplicit(kind)) infoTokenAdd(row, InfoTokenNote, "  implicit", nullptr);
  // A virtual row already begins with "virtual ", so the note is left to the other virtual calls.
  if ((cRefIsVirtualCall(kind) || cRefIsVirtualCallby(kind)) && !virtualRow && !inactive)
    infoTokenAdd(row, InfoTokenNote, "  virtual", nullptr);
  // A function that is used rather than called has its address taken. It is the entity of a
  // forward reference but the scope of an inverse one, so both ends are tested.
  if (((cRefIsUse(kind) && cKindIsAnyFunction(entityKind)) || (cRefIsUseby(kind) && cKindIsAnyFunction(scopeKind))) &&
      !inactive)
    infoTokenAdd(row, InfoTokenNote, "  pointer", nullptr);
  // A call that joins a function and an object goes through a function pointer, whichever end
  // holds the object.
  if (cRefIsCall(kind) && ((functionKinds.has(entityKind) && objectKinds.has(scopeKind)) ||
                           (objectKinds.has(entityKind) && functionKinds.has(scopeKind))))
    infoTokenAdd(row, InfoTokenNote, "  pointer-deref", nullptr);
  // The search starts at the parent because the row already carries this entity and would match
  // itself.
  if (isRecursive(infoFieldParent(row), r->entity)) {
    infoTokenAdd(row, InfoTokenNote, "  recursive", nullptr);
    // Without a child builder the row cannot open, which stops a recursive chain from being
    // expanded without end.
    infoFieldChildBuilderSet(row, nullptr);
  }
  if (inactive) infoTokenAdd(row, InfoTokenNote, "  inactive", nullptr);
  if (usingDeclare.has(kind)) {
    infoTokenAdd(row, InfoTokenNote, "  using ", nullptr);
    infoTokenAdd(row, InfoTokenNote, qdbEntityNameLong(r->entity), r->entity);
  }
}

InfoField *makeRow(InfoField *field, const InfoRowOptions &options, InfoFieldBuilder builder, QdbReference *r,
                   int showKinds, int placeIsScope) {
  QdbEntity *entity = r->entity;
  int32_t entityKind = qdbEntityKind(entity);
  InfoField *row = infoFieldNew(nullptr, field, builder);
  infoFieldEntitySet(row, entity);
  // Calls listed beneath a virtual row stay ordinary rows; otherwise the same call would become
  // virtual again at each level. The overrider search comes last because it has to fetch
  // references.
  bool virtualRow = cRefIsVirtualCall(r->kind) && !(infoFieldFlags(field) & INFO_FIELD_VIRTUAL) &&
                    overriderCount(field, entity);
  if (virtualRow) {
    infoFieldFlagsSet(row, INFO_FIELD_VIRTUAL);
    // The row needs its own copy, since cinfoRows frees the references once the rows are built.
    infoFieldSavedRefSet(row, qdbReferenceCopy(r));
    infoTokenAdd(row, InfoTokenTitle, "virtual ", nullptr);
  }
  if (showKinds) {
    infoTokenAdd(row, InfoTokenRefKind, qdbKindName(r->kind), nullptr);
    infoTokenAdd(row, InfoTokenText, " ", nullptr);
  }
  if ((options.type && cKindIsTyped(entityKind)) || (options.returnType && cKindIsFunction(entityKind)))
    cinfoTokensType(row, entity, 1);
  const char *name = rowName(options, entity, virtualRow);
  // A "..." parameter is shown but links to nothing.
  infoTokenAdd(row, InfoTokenRefEntity, name, strCmp(name, "...") == 0 ? nullptr : entity);
  if (options.parameter && cKindIsCallable(entityKind)) cinfoTokensParameters(row, entity);
  if (options.defnFile != 0x4000) cinfoTokensDefnFile(row, entity);
  if (options.reference) {
    QdbEntity *shown = forwardKinds.has(r->kind)   ? entity
                       : inverseKinds.has(r->kind) ? infoFieldEntity(field, 1)
                                                   : nullptr;
    infoFieldIsReferenceSet(row, 1);
    // A virtual row records its reference too, although its place is not printed.
    infoFieldReferenceSet(row, r->file, entity, r->scope, r->kind, r->line, r->column, shown);
    if (!virtualRow) placeTokens(row, options, r, placeIsScope);
  }
  valueTokens(row, options.value, entity);
  notes(row, r, virtualRow);
  return row;
}

}  // namespace

// Takes over the references and frees them even when field is null. Without rows the result is
// null, not an empty array.
InfoField **cinfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKinds,
                      int placeIsScope) {
  InfoField **rows = nullptr;
  int32_t count = 0;
  while (field && references && references[count]) count++;
  if (count) {
    // Made whole, as infoFieldsList makes its arrays: lists of ten thousand rows are common.
    rows = (InfoField **)memAlloc(uint32_t(count + 1) * sizeof(InfoField *), "infoFields");
    // Read once for the whole list, not again for each row.
    InfoRowOptions options(field);
    for (int32_t i = 0; i < count; i++) rows[i] = makeRow(field, options, builder, references[i], showKinds, placeIsScope);
    rows[count] = nullptr;
  }
  qdbListReferenceFree(references);
  return rows;
}

void cinfoSort(InfoField *field, QdbReference **references) { infoRefsSort(field, references, cinfo_KindOrder); }

int cinfoTypeIsConst(const char *typeText) {
  std::string type = typeText ? typeText : "";
  if (type.empty()) return 0;
  // The next character must be a blank or the end, so "const int" counts and "constant_t" does
  // not. The two tests below find the word in "char const *" and at the end of "int const".
  if (type.compare(0, 5, "const") == 0 && (type.size() == 5 || type[5] == ' ')) return 1;
  if (type.find(" const ") != std::string::npos) return 1;
  return type.size() >= 6 && type.compare(type.size() - 6, 6, " const") == 0;
}

namespace {

// Keeps the references the test accepts, in order; frees the others.
template <typename Keep>
void keepIf(QdbReference **references, Keep keep) {
  // out never passes i, so entries are moved down within the same array, and the terminator is put
  // back after the last one kept.
  int32_t out = 0;
  for (int32_t i = 0; references && references[i]; i++) {
    if (keep(references[i]))
      references[out++] = references[i];
    else
      qdbReferenceFree(references[i]);
  }
  if (references) references[out] = nullptr;
}

}  // namespace

void cinfo_constFilter(QdbReference **references, int keepConst) {
  // cinfoTypeIsConst returns exactly 0 or 1, so a nonzero keepConst is reduced to 1 before the
  // comparison. A missing type counts as not const.
  keepIf(references, [&](QdbReference *r) { return cinfoTypeIsConst(qdbEntityType(r->entity)) == (keepConst ? 1 : 0); });
}

void cinfo_externalFilter(QdbReference **references) {
  // The verdict is stored per entity, so its definition is looked up once. The first reference
  // decides for later ones to the same entity, whose own files are not compared.
  std::unordered_set<QdbEntity *> external, local;
  keepIf(references, [&](QdbReference *r) {
    if (external.count(r->entity)) return true;
    if (local.count(r->entity)) return false;
    QdbEntity *file = nullptr;
    cEntityDefine(r->entity, &file, nullptr, nullptr);
    // An entity without a known defining file counts as external.
    if (file && file == r->file) {
      local.insert(r->entity);
      return false;
    }
    external.insert(r->entity);
    return true;
  });
}

void cinfoMacroDefs(InfoField *field, QdbReference ***out) {
  if (!out) return;
  *out = nullptr;
  // out is already null at this point and stays so when the field has no file references. Unique
  // is 0, so repeated references to one macro are not merged.
  QdbReference **located = infoFieldFileRefs(field);
  if (located) qdbListReferenceFilterText(located, "declare,define", "macro", 0, out);
}
