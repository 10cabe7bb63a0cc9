// Resolutions, names, expressions and attributes of the resolver: their constructors, the texts
// they build, and the free operations that release what each record owns.
#include <cctype>
#include <cstring>
#include <string>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// The block is zeroed, so a kind, part or list that a constructor does not set reads as 0 or null.
// The free operations and rslv_NameRefillable depend on that.
template <typename T>
T *allocRecord(const char *caller) {
  T *record = static_cast<T *>(memAllocZero(sizeof(T), caller));
  return record;
}

// Lists of types and references hold small blocks with one pointer in them, not the pointers
// themselves. The list's callback can then release a cell without touching the entity it points
// to.
void addCell(LsList *list, void *word, const char *caller) {
  void **cell = static_cast<void **>(memAlloc(sizeof(void *), caller));
  *cell = word;
  lsAdd(list, LS_LAST, cell);
}

// A private type or a record extension stands for its full view's base declaration.
AcDeclEntity *normalisedType(AcDeclEntity *type) {
  // The base declaration is used to look at the type's class. If it is private, limited private or
  // a record extension, the result is the base of its full view; otherwise the type comes back as
  // it was given, so a subtype of an ordinary type is not replaced by its base.
  if (!type) return nullptr;
  ALDatabase *al = rslv_Store();
  AcDeclEntity *base = nullptr;
  alBaseDecl(al, type, &base);
  int16_t cls = 0;
  alTypeClass(al, base, &cls);
  if (cls == AL_CLASS_PRIVATE || cls == AL_CLASS_LIMITED_PRIVATE || alIsRecordExtension(al, base)) {
    AcDeclEntity *full = nullptr;
    alTypeOrFullView(al, base, &full);
    // Without a full view the type is left as it is instead of becoming null.
    if (full) alBaseDecl(al, full, &type);
  }
  return type;
}

void freeCandidateList(void *list) { lsDestroy(static_cast<LsList *>(list)); }

// A String constant's text, kept with its resolution.
void stringValueSet(RslvResolved *r) {
  // An early return leaves stringValue untouched, so a record that is used again must have the old
  // value cleared before this is called.
  if (asymHandleIsNull(r->entity) || !r->type) return;
  int16_t kind = 0;
  alDeclKind(rslv_Store(), r->entity.declaration, &kind);
  int isString = 0;
  // The string test runs for constants alone, and a failing status from it counts as not a string.
  // The value is a block the resolution owns.
  if (kind == AL_KIND_CONSTANT && rslv_IsStringType(r->type, &isString) == 0 && isString)
    r->stringValue = rslv_StaticStringValue(r->entity.declaration);
}

// The list becomes one cell holding word, or no cell; its first cell is reused.
void cellsSetTo(LsList *list, bool one, void *word, const char *caller) {
  while (asym_ListCount(list) > (one ? 1 : 0)) lsRemove(list, LS_LAST);
  // By now the list has at most one cell if one is wanted and none otherwise. With three cells and
  // one wanted, two were removed from the end and the first gets the new word; an empty list gets
  // a new cell.
  if (!one) return;
  if (asym_ListCount(list) == 1)
    *static_cast<void **>(list->first->datum) = word;
  else
    addCell(list, word, caller);
}

}  // namespace

// The callback releases the cells, not the entities they point to, so a type list can be destroyed
// without affecting the library's declarations.
LsList *rslv_TypeListNew() { return lsCBNew(lsCBFree); }

// Appends copies of the source's cells and keeps what the destination already holds. Each list has
// its own cells afterwards and can be destroyed separately. The two must be different lists, as
// the walk would otherwise meet the cells it is adding.
void rslvHandleListCopy(LsList *destination, LsList *source) {
  if (!destination || !source) return;
  for (LsElement *e = source->first; e; e = e->next) addCell(destination, *static_cast<void **>(e->datum), "rslvHandleListCopy");
}

// ---- resolutions ----

RslvResolved *rslv_CreateResolved(AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, LsList *references,
                                  AcDeclRef *reference, int16_t staticKind, double staticValue) {
  RslvResolved *r = allocRecord<RslvResolved>("rslvCreateResolved");
  r->type = type;
  r->entity = entity;
  r->prefix = prefix;
  if (references) {
    r->references = lsCBNew(lsCBFree);
    rslvHandleListCopy(r->references, references);
  }
  if (reference) {
    if (!r->references) r->references = lsCBNew(lsCBFree);
    addCell(r->references, reference, "rslvCreateResolved");
  }
  r->staticKind = staticKind;
  r->staticValue = staticValue;
  return r;
}

// The full variant: the type is normalised first, the reference list exists even when empty, and a
// String constant gets its value. The caller's references are copied, so it still owns its list.
RslvResolved *rslvCreateResolved(AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, LsList *references,
                                 AcDeclRef *reference, int16_t staticKind, double staticValue) {
  type = normalisedType(type);
  RslvResolved *r = allocRecord<RslvResolved>("rslvCreateResolved");
  r->type = type;
  r->entity = entity;
  r->prefix = prefix;
  r->references = lsCBNew(lsCBFree);
  rslvHandleListCopy(r->references, references);
  if (reference) addCell(r->references, reference, "rslvCreateResolved");
  r->staticKind = staticKind;
  r->staticValue = staticValue;
  stringValueSet(r);
  return r;
}

int rslv_IsStringType(AcDeclEntity *type, int *yes) {
  *yes = 0;
  ASYMHandle string{};
  // If the standard package or its String type cannot be found, the lookup's error is cleared and
  // replaced by the resolver's own, and that status is returned with yes at 0. After other
  // failures the search goes on with a null handle.
  const int status = asymLookupString(&string);
  if (status == ASYM_ERR_NO_STANDARD || status == ASYM_ERR_NO_STRING) {
    asymErrClear();
    return rslv_ErrSet(RSLV_ERR_NO_STANDARD, nullptr);
  }
  if (status != 0) string = rslv_NullHandle;
  AcDeclEntity *declared = nullptr;
  // The comparison is by declaration pointer, so a type matches just when it is the very
  // declaration the library gives as String's type.
  alDeclType(rslv_Store(), string.declaration, &declared);
  *yes = declared && declared == type;
  return 0;
}

// Takes the value from the declaration's source text: X : constant String := "abc"; gives abc. The
// result is a new block for the caller, or null if there is no text or no quote in it.
char *rslv_StaticStringValue(AcDeclEntity *declaration) {
  char *text = nullptr;
  alDeclTextOf(rslv_Store(), declaration, &text);
  if (!text) return nullptr;
  char *value = nullptr;
  if (const char *open = strchr(text, '"')) {
    // The copy starts behind the first quote and is cut at the last one, which also drops the
    // semicolon after the literal.
    value = memString(open + 1, "rslv_StaticStringValue");
    if (char *close = strrchr(value, '"')) *close = '\0';
  }
  memFree(text, "rslv_StaticStringValue");
  return value;
}

// Makes a separate resolution from that of a name, which stays untouched. The static value is not
// carried over: the result is marked RSLV_NOT_STATIC.
RslvResolved *rslvCreateResolvedFromName(RslvName *name) {
  if (!name || !name->resolution) return nullptr;
  RslvResolved *from = name->resolution;
  ASYMHandle prefix = from->prefix;
  // A function without a prefix of its own becomes the prefix, so that the result still tells
  // which function the value came from.
  if (asymHandleIsNull(prefix) && !asymHandleIsNull(from->entity)) {
    int16_t kind = 0;
    alDeclKind(rslv_Store(), from->entity.declaration, &kind);
    if (kind == AL_KIND_FUNCTION) prefix = from->entity;
  }
  return rslvCreateResolved(from->type, from->entity, prefix, from->references, nullptr, RSLV_NOT_STATIC, 0.0);
}

RslvResolved *rslv_CreateResolvedForType(RslvAggr *, AcDeclEntity *type) {
  return rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
}

// Releases the reference cells and the string value. The type and the handles refer to library
// entities and are left alone.
void rslvFreeResolved(RslvResolved *resolved) {
  if (!resolved) return;
  lsDestroy(resolved->references);
  memFree(resolved->stringValue, "");
  memFree(resolved, "rslvFreeResolved");
}

// ---- names ----

RslvName *rslv_CreateName(ASYMHandle context, uint32_t line, int32_t column, char *text, LsList *possibleTypes) {
  // The text and the type list are taken over, not copied. A null list is replaced by an empty
  // one; kind, resolution and parts are left for the calling constructor to fill in.
  RslvName *n = allocRecord<RslvName>("rslv_CreateName");
  n->text = text;
  n->possibleTypes = possibleTypes ? possibleTypes : rslv_TypeListNew();
  n->context = context;
  n->line = line;
  n->column = column;
  return n;
}

// Replaces the list by one holding just the resolved type, or by an empty one if there is no
// resolution. Pointers to the old list are invalid after this.
void rslv_PossibleTypesNameFromResolved(RslvName *name) {
  lsDestroy(name->possibleTypes);
  name->possibleTypes = rslv_TypeListNew();
  if (name->resolution) addCell(name->possibleTypes, name->resolution->type, "rslv_PossibleTypesExprFromResolved");
}

void rslv_PossibleTypesExprFromResolved(RslvExpr *expression) {
  lsDestroy(expression->possibleTypes);
  expression->possibleTypes = rslv_TypeListNew();
  if (expression->resolution)
    addCell(expression->possibleTypes, expression->resolution->type, "rslv_PossibleTypesExprFromResolved");
}

// Kind 7 is a simple name not yet resolved: it has no resolution and an empty list of possible
// types.
RslvName *rslvCreateNameSimN(const char *text, ASYMHandle context, uint32_t line, int32_t column) {
  RslvName *n = rslv_CreateName(context, line, column, memString(text, "rslvCreateNameSimN"), nullptr);
  n->kind = 7;
  return n;
}

RslvName *rslvCreateNameResolved(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                 RslvResolved *resolution) {
  return rslv_CreateNameResolvedOwning(memString(text, "rslvCreateNameResolved"), context, line, column, resolution);
}

// Takes over the text block and the resolution, where rslvCreateNameResolved copies its text
// first. Kind 1 is a resolved name without parts, the one kind that can be kept and refilled.
RslvName *rslv_CreateNameResolvedOwning(char *text, ASYMHandle context, uint32_t line, int32_t column,
                                        RslvResolved *resolution) {
  // The possible types are made once, from the resolution, instead of made empty and replaced.
  LsList *types = rslv_TypeListNew();
  if (resolution) addCell(types, resolution->type, "rslv_PossibleTypesExprFromResolved");
  RslvName *n = rslv_CreateName(context, line, column, text, types);
  n->kind = 1;
  n->resolution = resolution;
  return n;
}

// Tells whether a name has the records a refill writes into: a resolution, its reference list and
// a type list. Parts must be absent, since neither keeping nor refilling would release them.
bool rslv_NameRefillable(const RslvName *name) {
  return name && name->kind == 1 && name->resolution && name->resolution->references && name->possibleTypes &&
         !name->part1 && !name->part2;
}

// The name must pass rslv_NameRefillable, as its resolution and lists are used here without a
// test. The new text is taken over and must not be the name's present block, which is released
// before the new one is stored.
RslvName *rslv_NameResolvedRefill(RslvName *name, char *text, ASYMHandle context, uint32_t line, int32_t column,
                                  AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, AcDeclRef *reference,
                                  int16_t staticKind, double staticValue) {
  // The fields as rslvCreateResolved and rslv_CreateNameResolvedOwning set them, in the records,
  // lists and cells the name already has.
  RslvResolved *r = name->resolution;
  r->type = normalisedType(type);
  r->entity = entity;
  r->prefix = prefix;
  cellsSetTo(r->references, reference != nullptr, reference, "rslvCreateResolved");
  r->staticKind = staticKind;
  r->staticValue = staticValue;
  // The old value must go before stringValueSet runs: that function either overwrites the pointer,
  // losing the block, or returns early, leaving the value of the earlier entity in place.
  if (r->stringValue) {
    memFree(r->stringValue, "");
    r->stringValue = nullptr;
  }
  stringValueSet(r);
  memFree(name->text, "rslvFreeName");
  name->text = text;
  name->context = context;
  name->line = line;
  name->column = column;
  // The cell gets r->type, the normalised type, so that the possible type agrees with the
  // resolution as it does in a newly made name.
  cellsSetTo(name->possibleTypes, true, r->type, "rslv_PossibleTypesExprFromResolved");
  return name;
}

// Makes a resolved name from a symbol alone: the text is a copy of the symbol's name, and the type
// of its declaration goes through rslvCreateResolved, so it is normalised like the others.
RslvName *rslvCreateNameFromHandle(ASYMHandle context, uint32_t line, int32_t column, ASYMHandle entity) {
  const char *name = nullptr;
  asymSymName(entity, &name);
  RslvName *n = rslv_CreateName(context, line, column, memString(name, "rslvCreateNameFromHandle"), nullptr);
  n->kind = 1;
  addCell(n->possibleTypes, entity.declaration, "rslvCreatNameFromHandle");
  AcDeclEntity *type = nullptr;
  alDeclType(rslv_Store(), entity.declaration, &type);
  n->resolution = rslvCreateResolved(type, entity, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
  return n;
}

RslvName *rslvCreateNameSubprogram(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                   LsList *possibleTypes, LsList *candidates) {
  return rslv_CreateNameSubprogramOwning(memString(text, "rslvCreateNameSubprogram"), context, line, column,
                                         possibleTypes, candidates);
}

// Kind 2 keeps its candidates in part 1. A null list is replaced by an empty one here, whereas
// rslvCreateNameList, kind 8, stores a null as it is.
RslvName *rslv_CreateNameSubprogramOwning(char *text, ASYMHandle context, uint32_t line, int32_t column,
                                          LsList *possibleTypes, LsList *candidates) {
  RslvName *n = rslv_CreateName(context, line, column, text, possibleTypes);
  n->kind = 2;
  n->part1 = candidates ? candidates : lsCBNew(lsCBFree);
  return n;
}

// Kind 3 takes over the prefix name and the associations, and freeNameRecords releases them with
// it; the text is copied.
RslvName *rslvCreateNameIdxedCmpon(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                   LsList *possibleTypes, RslvName *prefix, RslvAggr *associations) {
  RslvName *n = rslv_CreateName(context, line, column, memString(text, "rslvCreateNameIdxedCmpon"), possibleTypes);
  n->kind = 3;
  n->part1 = prefix;
  n->part2 = associations;
  return n;
}

RslvName *rslvCreateNameSelectedCmpon(const char *text, LsList *possibleTypes, RslvName *prefix,
                                      RslvSelector *selector) {
  RslvName *n = rslv_CreateName(prefix ? prefix->context : rslv_NullHandle, prefix ? prefix->line : 0,
                                prefix ? prefix->column : 0, memString(text, "rslvCreateNameSelectedCmpon"),
                                possibleTypes);
  n->kind = 4;
  n->part1 = prefix;
  n->part2 = selector;
  return n;
}

// Kind 5 wraps an attribute that has no resolution yet. The attribute must not be null and belongs
// to the name afterwards.
RslvName *rslvCreateNameAttr(RslvAttr *attribute) {
  RslvName *prefix = attribute->prefix;
  RslvName *n = rslv_CreateName(prefix ? prefix->context : rslv_NullHandle, prefix ? prefix->line : 0,
                                prefix ? prefix->column : 0, memString(attribute->text, "rslvCreateNameAttr"),
                                nullptr);
  n->kind = 5;
  n->part1 = attribute;
  return n;
}

// Resolves an attribute and wraps it in a name of kind 6. The attribute is changed in place: it
// ends up with first as its one argument, and arguments it had before are released unless they are
// that expression.
RslvName *rslvCreateNameResolvedAttr(RslvAttr *attribute, RslvExpr *first, int16_t staticKind, double staticValue,
                                     AcDeclEntity *type, AcDeclEntity *attributeWord) {
  RslvName *prefix = attribute->prefix;
  RslvResolved *prefixResolution = prefix ? prefix->resolution : nullptr;
  ASYMHandle entity = rslv_NullHandle;
  // For the attribute base, compared without regard to case, the result still stands for the
  // prefix's entity. Other attributes get a null handle, as their result is a value and not a
  // declared entity.
  if (prefixResolution && strICmp(attribute->designator ? attribute->designator->text : nullptr, "base") == 0)
    entity = prefixResolution->entity;
  LsList *references = nullptr;
  // The prefix's references are passed on just when the service asks for linked parameters.
  // rslvCreateResolved copies them, so the prefix keeps its list.
  if (adaResolveServices()->decLinkParams() && prefixResolution) references = prefixResolution->references;
  RslvResolved *resolution =
      rslvCreateResolved(type, entity, rslv_NullHandle, references, nullptr, staticKind, staticValue);
  if (attribute->designator) attribute->designator->attribute = attributeWord;
  // The comparisons guard the expression being kept. If first is the present second argument, the
  // old first one is released and the second moves into its place; without the test it would be
  // released and then stored.
  if (attribute->first != first) rslvFreeExpr(attribute->first);
  if (attribute->second != first) rslvFreeExpr(attribute->second);
  attribute->first = first;
  attribute->second = nullptr;
  RslvName *n = rslv_CreateName(prefix ? prefix->context : rslv_NullHandle, prefix ? prefix->line : 0,
                                prefix ? prefix->column : 0, memString(attribute->text, "rslvCreateNameResolvedAttr"),
                                nullptr);
  n->kind = 6;
  n->resolution = resolution;
  n->part1 = attribute;
  rslv_PossibleTypesNameFromResolved(n);
  return n;
}

// Kind 9 is an operator symbol, whose string value is its text without quotes. Its entity is null,
// so rslvCreateResolved has set no value that this assignment could lose. The value must be a
// block of its own, since it is released separately from the text.
RslvName *rslvCreateNameOpSymbol(AcDeclEntity *type, char *text, ASYMHandle context, uint32_t line, int32_t column) {
  RslvName *n = rslv_CreateName(context, line, column, text, nullptr);
  n->kind = 9;
  n->resolution = rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
  n->resolution->stringValue = rslvRemoveQuotes(text);
  rslv_PossibleTypesNameFromResolved(n);
  return n;
}

RslvName *rslvCreateNameList(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                             LsList *possibleTypes, LsList *candidates) {
  RslvName *n = rslv_CreateName(context, line, column, memString(text, "rslvCreateNameList"), possibleTypes);
  n->kind = 8;
  n->part1 = candidates;
  return n;
}

RslvSubprogram *rslvCreateSubprogram(ASYMHandle symbol, AcDeclEntity *resultType) {
  RslvSubprogram *s = allocRecord<RslvSubprogram>("rslvCreateSubprogram");
  s->symbol = symbol;
  s->resultType = resultType;
  s->flag = 1;
  return s;
}

namespace {

// Resolved names given up, kept with their resolution, lists and first cells for the next resolved
// name to be made in (rslv_NameResolvedRefill): a name's records are then made once per run, not
// once per name. Their texts are released when they are kept.
constexpr size_t kKeptNames = 8;
RslvName *keptNames[kKeptNames];
// The first keptNameCount entries are in use, and the name kept last is handed out first.
size_t keptNameCount = 0;

void freeNameRecords(RslvName *name);

}  // namespace

// The caller becomes the owner of the name, or gets null if none is kept. Its text is null and its
// resolution still describes an earlier entity, so it must go through rslv_NameResolvedRefill
// before it is read.
RslvName *rslv_KeptName() { return keptNameCount ? keptNames[--keptNameCount] : nullptr; }

void rslv_KeptNamesFree() {
  while (keptNameCount) freeNameRecords(keptNames[--keptNameCount]);
}

// Gives a name up. If it can be refilled and a slot is free, just its text and string value are
// released and the rest is kept; otherwise everything goes. In both cases the caller's pointer
// must not be used again.
void rslvFreeName(RslvName *name) {
  if (!name) return;
  if (keptNameCount < kKeptNames && rslv_NameRefillable(name)) {
    memFree(name->text, "rslvFreeName");
    name->text = nullptr;
    if (name->resolution->stringValue) {
      memFree(name->resolution->stringValue, "");
      name->resolution->stringValue = nullptr;
    }
    keptNames[keptNameCount++] = name;
    return;
  }
  freeNameRecords(name);
}

namespace {

// Releases a name for good, without keeping it. rslv_KeptNamesFree needs this way out, because
// rslvFreeName would put the name back into the store and the loop would not end.
void freeNameRecords(RslvName *name) {
  lsDestroy(name->possibleTypes);
  memFree(name->text, "rslvFreeName");
  rslvFreeResolved(name->resolution);
  // The kind tells what the parts are: a candidate list for 2 and 8, a prefix with associations
  // for 3 or a selector for 4, and an attribute for 5 and 6. A new kind with parts needs a case
  // here.
  switch (name->kind) {
    case 2:
    case 8: freeCandidateList(name->part1); break;
    case 3:
      // The prefix goes through rslvFreeName and so may itself be kept for reuse, even while the
      // outer name is released.
      rslvFreeName(static_cast<RslvName *>(name->part1));
      rslvFreeAggr(static_cast<RslvAggr *>(name->part2));
      break;
    case 4:
      rslvFreeName(static_cast<RslvName *>(name->part1));
      rslvFreeSelector(static_cast<RslvSelector *>(name->part2));
      break;
    case 5:
    case 6: rslvFreeAttr(static_cast<RslvAttr *>(name->part1)); break;
    default: break;  // 1, 7 and 9 own no parts
  }
  memFree(name, "rslvFreeName");
}

}  // namespace

// ---- expressions ----

namespace {

// Text and type list are taken over. Callers that pass a null list fill it right afterwards from
// the resolution, so an expression leaves its constructor with a list.
RslvExpr *newExpr(int16_t kind, char *text, LsList *possibleTypes, ASYMHandle context, const char *caller) {
  RslvExpr *e = allocRecord<RslvExpr>(caller);
  e->kind = kind;
  e->text = text;
  e->possibleTypes = possibleTypes;
  e->context = context;
  return e;
}

LsList *typeListCopy(LsList *from) {
  LsList *copy = rslv_TypeListNew();
  rslvHandleListCopy(copy, from);
  return copy;
}

}  // namespace

// Takes over the text and the resolution. The possible types become the resolved type alone, or an
// empty list if the resolution is null.
RslvExpr *rslvCreateExprResolved(char *text, RslvResolved *resolution, ASYMHandle context) {
  RslvExpr *e = newExpr(1, text, nullptr, context, "rslvCreateExprResolved");
  e->resolution = resolution;
  rslv_PossibleTypesExprFromResolved(e);
  return e;
}

// A literal has a type and a static value but no entity, so both handles are null. The static
// value is stored as given and is not read from the text.
RslvExpr *rslvCreateExprNumericLiteral(const char *text, AcDeclEntity *type, int16_t staticKind, double staticValue,
                                       ASYMHandle context) {
  RslvExpr *e = newExpr(2, memString(text, "rslvCreateExprNumericLiteral"), nullptr, context,
                        "rslvCreateExprNumericLiteral");
  e->resolution = rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, staticKind, staticValue);
  rslv_PossibleTypesExprFromResolved(e);
  return e;
}

// The type list stays empty and there is no resolution, since null has no type until its context
// supplies one.
RslvExpr *rslvCreateExprNULL(const char *text, ASYMHandle context) {
  return newExpr(3, memString(text, "rslvCreateExprNULL"), rslv_TypeListNew(), context, "rslvCreateExprNULL");
}

// The text is made from the associations and the expression takes them over as its operand;
// rslvFreeExpr releases them under kind 4.
RslvExpr *rslvCreateExprAggr(RslvAggr *associations, ASYMHandle context) {
  RslvExpr *e = newExpr(4, rslvTextJoinAggr(associations), rslv_TypeListNew(), context, "rslvCreateExprAggr");
  e->operand = associations;
  return e;
}

// Op 2 is or else and other values are written as and then: "A" and "B" with op 2 give "A or else
// B". Both operands and the type list are taken over, and the context is that of the left operand.
RslvExpr *rslvCreateExprShortCircuitOp(RslvExpr *left, RslvExpr *right, int16_t op, LsList *possibleTypes) {
  std::string text = std::string(left && left->text ? left->text : "") + (op == 2 ? " or else " : " and then ") +
                     (right && right->text ? right->text : "");
  RslvExpr *e = newExpr(6, memString(text.c_str(), "rslvCreateExprShortCircuitOp"), possibleTypes,
                        left ? left->context : rslv_NullHandle, "rslvCreateExprShortCircuitOp");
  e->operand = left;
  e->op = op;
  e->right = right;
  return e;
}

RslvExpr *rslvCreateExprAllocator(char *text, RslvResolved *resolution, ASYMHandle context) {
  RslvExpr *e = newExpr(9, text, nullptr, context, "rslvCreateExprAllocator");
  e->resolution = resolution;
  rslv_PossibleTypesExprFromResolved(e);
  return e;
}

// Turns a name into an expression and uses the name up: it is released, kept for reuse, or becomes
// the operand, so the caller must not touch it afterwards. Kind 6 becomes expression kind 8, 9
// becomes 5, 1 stays 1, and the others become 7.
RslvExpr *rslvCreateExprName(RslvName *name) {
  if (!name) return nullptr;
  // Text, types and context are copied before the switch, as the name may be gone after it.
  RslvExpr *e = newExpr(7, memString(name->text, "rslvCreateExprName"), typeListCopy(name->possibleTypes),
                        name->context, "rslvCreateExprName");
  RslvResolved *r = name->resolution;
  // A copy is needed where the name is given up: rslvFreeName may keep a name of kind 1 together
  // with its resolution and later refill it, which would change an expression sharing that record.
  auto copy = [](RslvResolved *from) {
    return from ? rslvCreateResolved(from->type, from->entity, from->prefix, from->references, nullptr,
                                     from->staticKind, from->staticValue)
                : nullptr;
  };
  switch (name->kind) {
    case 6:
      e->kind = 8;
      e->operand = name->part1;
      // Without clearing the part and changing the kind, rslvFreeName would release the attribute
      // that is now the expression's operand.
      name->part1 = nullptr;
      name->kind = 7;  // the attribute now belongs to the expression
      e->resolution = copy(r);
      rslvFreeName(name);
      break;
    case 9:
      e->kind = 5;
      e->resolution = copy(r);
      // The quoted text of an operator symbol cannot be found again from its null entity, so the
      // value is moved from the old resolution to the copy. Clearing the source keeps it from
      // being released twice.
      if (r && e->resolution) {
        e->resolution->stringValue = r->stringValue;
        r->stringValue = nullptr;
      }
      rslvFreeName(name);
      break;
    case 1:
      e->kind = 1;
      e->resolution = copy(r);
      rslvFreeName(name);
      break;
    default:
      // Here the name lives on as the operand, so its resolution is moved instead of copied; one
      // owner remains, and rslvFreeExpr releases it before the name.
      e->resolution = r;
      name->resolution = nullptr;
      e->operand = name;
      break;
  }
  return e;
}

// Kinds 4, 6, 7 and 8 own operands and are cast by kind. The others, such as literals and resolved
// names, have just a text, a type list and a resolution.
void rslvFreeExpr(RslvExpr *expression) {
  if (!expression) return;
  memFree(expression->text, "rslvFreeExpr");
  lsDestroy(expression->possibleTypes);
  rslvFreeResolved(expression->resolution);
  switch (expression->kind) {
    case 4: rslvFreeAggr(static_cast<RslvAggr *>(expression->operand)); break;
    case 6:
      rslvFreeExpr(static_cast<RslvExpr *>(expression->operand));
      rslvFreeExpr(expression->right);
      break;
    case 7: rslvFreeName(static_cast<RslvName *>(expression->operand)); break;
    case 8: rslvFreeAttr(static_cast<RslvAttr *>(expression->operand)); break;
    default: break;
  }
  memFree(expression, "rslvFreeExpr");
}

// ---- attributes ----

RslvAttr *rslvCreateAttr(RslvName *prefix, RslvAttrDsg *designator) {
  RslvAttr *a = allocRecord<RslvAttr>("rslvCreateAttr");
  std::string text = std::string(prefix && prefix->text ? prefix->text : "") + "'" +
                     (designator && designator->text ? designator->text : "");
  a->text = memString(text.c_str(), "rslvCreateAttr");
  a->prefix = prefix;
  a->designator = designator;
  return a;
}

namespace {

RslvAttrDsg *newDesignator(int16_t kind, const char *text, uint32_t line, int32_t column, const char *caller) {
  RslvAttrDsg *d = allocRecord<RslvAttrDsg>(caller);
  d->text = memString(text ? text : "", caller);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // letters beyond ASCII have where char is signed.
  for (char *c = d->text; *c; c++) *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
  d->kind = kind;
  d->line = line;
  d->column = column;
  return d;
}

}  // namespace

// Kinds 1 to 4 are the attributes named by reserved words: access, digits, delta and range. Other
// attributes get kind 5 and are told apart by their lowered text.
RslvAttrDsg *rslvCreateAttrDsgACCESS(const char *text, uint32_t line, int32_t column) {
  return newDesignator(1, text, line, column, "rslvCreateAttrDsgACCESS");
}
RslvAttrDsg *rslvCreateAttrDsgDIGITS(const char *text, uint32_t line, int32_t column) {
  return newDesignator(2, text, line, column, "rslvCreateAttrDsgDIGITS");
}
RslvAttrDsg *rslvCreateAttrDsgDELTA(const char *text, uint32_t line, int32_t column) {
  return newDesignator(3, text, line, column, "rslvCreateAttrDsgDELTA");
}
RslvAttrDsg *rslvCreateAttrDsgRANGE(const char *text, uint32_t line, int32_t column) {
  return newDesignator(4, text, line, column, "rslvCreateAttrDsgRANGE");
}
RslvAttrDsg *rslvCreateAttrDsgSimN(const char *text, uint32_t line, int32_t column) {
  return newDesignator(5, text, line, column, "rslvCreateAttrDsgSimN");
}

void rslvFreeAttrDsg(RslvAttrDsg *designator) {
  if (!designator) return;
  memFree(designator->text, "rslvFreeAttrDsg");
  memFree(designator, "rslvFreeAttrDsg");
}

// Releases the prefix, the designator and both arguments, which may be null. First and second must
// not be the same expression, or it would be released twice; rslvCreateNameResolvedAttr therefore
// clears second.
void rslvFreeAttr(RslvAttr *attribute) {
  if (!attribute) return;
  memFree(attribute->text, "rslvFreeAttr");
  rslvFreeName(attribute->prefix);
  rslvFreeAttrDsg(attribute->designator);
  rslvFreeExpr(attribute->first);
  rslvFreeExpr(attribute->second);
  memFree(attribute, "rslvFreeAttr");
}
