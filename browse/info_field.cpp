// Fields of an information tree: one line each, with children that a builder
// makes on the first request (never twice, so a reader may ask as often as it
// likes), the data of the reference a row stands for, and the field's own copy
// of its definition's option values. Options a field does not offer come from
// the nearest ancestor that does, so rows take their heading's choices.
#include "base/list.h"
#include "base/mem.h"
#include "browse/info.h"
#include "browse/info_internal.h"
#include "qdb/index/reference.h"

namespace {

// Builds, links and frees the nodes of an information tree and answers what options apply to each
// node. Arrays of fields end with a null entry, which is what the counting, joining and freeing
// code relies on. infoFieldChildren runs a field's child builder when its children are first asked
// for; setting an own option discards them so that the next request builds them anew. Option
// queries climb the parent links through infoFieldOptionOwner and then read the owner's current
// value. A field owns its children, tokens and saved reference, while its parent and entity are
// plain pointers that freeing the field leaves alone.
int32_t countOf(InfoField **fields) {
  int32_t n = 0;
  while (fields && fields[n]) n++;
  return n;
}

// The search starts at the field itself, and the result is null when nothing up to the root has a
// definition.
InfoField *nearestWithDefinition(InfoField *field) {
  while (field && !field->definition) field = field->parent;
  return field;
}

// Position of the field's own option of that name, or -1.
int ownPosition(InfoField *field, const char *optionName) {
  return field ? info_OptionPosition(field->definition, optionName) : -1;
}

// Children may depend on the option just changed, so they are freed and the built mark is cleared,
// which makes infoFieldChildren call the child builder again. Children attached by hand go as
// well, and no builder brings those back.
void dropDependents(InfoField *field) {
  infoFieldFreeList(field->children);
  field->children = nullptr;
  field->childrenBuilt = 0;
  // Tokens are dropped just for fields that have a token builder; the line of another field was
  // added from outside and could not be made again.
  if (field->tokenBuilder) {
    info_TokensFree(field);
    field->tokensBuilt = 0;
  }
}

// The owner's value index of the option with that mask and the option's row; false without owner.
bool effective(InfoField *field, uint32_t mask, int *index, const InfoOptionRow **row) {
  // The owner is chosen by its optionWord, but the value index sits at the option's position in
  // the definition, so the row with the same mask has to be found first. If no row matches, the
  // result is false and the callers use their default.
  InfoField *owner = infoFieldOptionOwner(field, mask);
  if (!owner) return false;
  InfoFieldDef *d = owner->definition;
  for (int i = 0; i < d->optionCount; i++) {
    if (d->options[i]->mask != mask) continue;
    *index = owner->options[i];
    *row = d->options[i];
    return true;
  }
  return false;
}

// Returns the index itself, 1 for on and 0 for off. An on/off row stores its bits as on, then off,
// so bits[index] would give the opposite value here.
int onOff(InfoField *field, uint32_t mask) {
  int index = 0;
  const InfoOptionRow *row = nullptr;
  return effective(field, mask, &index, &row) ? index : 0;
}

// Translates the owner's value index into that value's bit: with index 2 the result is
// row->bits[2]. The fallback applies when no field up to the root offers the option.
uint32_t choice(InfoField *field, uint32_t mask, uint32_t fallback) {
  int index = 0;
  const InfoOptionRow *row = nullptr;
  return effective(field, mask, &index, &row) ? row->bits[index] : fallback;
}

}  // namespace

// Links the new field to its parent but does not put it in the parent's children; that is left to
// the caller or to infoFieldChild. The view is taken from the parent, so a field made without one
// starts with a null view.
InfoField *infoField(InfoField *parent, InfoFieldBuilder childBuilder, InfoFieldDef *definition) {
  auto *f = (InfoField *)memAllocZero(sizeof(InfoField), "infoField");
  f->parent = parent;
  f->view = parent ? parent->view : nullptr;
  f->childBuilder = childBuilder;
  f->definition = definition;
  // A nonzero start state in the definition gives state 2; a zero one, or no definition, gives 1.
  f->state = definition && definition->startState ? 2 : 1;
  if (definition) {
    f->optionWord = definition->optionWord;
    // The values are copied so that a later change through infoFieldOwnOptionSet affects this
    // field alone and not the shared definition.
    for (int i = 0; i < definition->optionCount; i++) f->options[i] = definition->current[i];
  }
  return f;
}

InfoField *infoFieldNew(const char *fullName, InfoField *parent, InfoFieldBuilder childBuilder) {
  return infoField(parent, childBuilder, fullName ? infoFieldDefLookup(fullName) : nullptr);
}

// The field gets no child builder. Having a token builder also lets dropDependents discard its
// line when an option changes.
InfoField *infoFieldNewLazy(const char *fullName, InfoField *parent, InfoTokenBuilder tokenBuilder) {
  InfoField *f = infoFieldNew(fullName, parent, nullptr);
  f->tokenBuilder = tokenBuilder;
  return f;
}

// The new field has no definition, so its option queries are answered by an ancestor. Adding it
// does not set childrenBuilt, so the parent's builder still runs on the first request.
InfoField *infoFieldChild(InfoField *parent) {
  InfoField *f = infoField(parent, nullptr, nullptr);
  if (parent) parent->children = infoFieldsListAdd(f, parent->children);
  return f;
}

// Hands out the field's own array, not a copy: the caller must not free it, and it becomes invalid
// once an own option is set or the children are replaced.
int infoFieldChildren(InfoField *field, InfoField ***children) {
  if (children) *children = nullptr;
  if (!field) return 0;
  if (!field->childrenBuilt) {
    field->childrenBuilt = 1;  // first, so that a builder asking again does not run twice
    // Children appended before the first request (infoFieldChild) stay in front of the built ones.
    if (field->childBuilder) field->children = infoFieldsJoin(field->children, field->childBuilder(field));
  }
  if (children) *children = field->children;
  return countOf(field->children);
}

// Two separate questions: with ancestorForm, whether the nearest definition is marked recursive,
// which builds nothing; otherwise whether this field has children, which may run the builder.
int infoFieldHasChildren(InfoField *field, int ancestorForm) {
  if (!field) return 0;
  if (ancestorForm) {
    InfoField *owner = nearestWithDefinition(field);
    return owner && owner->definition->recursive ? 1 : 0;
  }
  // A flag set beforehand through infoFieldHasChildrenSet answers without building the children.
  if (field->hasChildren) return 1;
  return infoFieldChildren(field, nullptr) > 0 ? 1 : 0;
}

// Takes ownership of the array in every case: without a field to hold it, it is freed at once.
void infoFieldChildrenSet(InfoField *field, InfoField **children) {
  if (!field) {
    infoFieldFreeList(children);
    return;
  }
  // Passing the array the field already holds must not free it, since it is stored again on the
  // next line.
  if (field->children != children) infoFieldFreeList(field->children);
  field->children = children;
  // Marks the children as built so that a child builder is not run and its rows joined to the
  // given ones.
  field->childrenBuilt = 1;
}

InfoField *infoFieldParent(InfoField *field) { return field ? field->parent : nullptr; }
int infoFieldFlags(InfoField *field) { return field ? field->flags : 0; }
// Adds bits to those already set; nothing is cleared.
void infoFieldFlagsSet(InfoField *field, int bits) {
  if (field) field->flags |= bits;
}
void infoFieldHasChildrenSet(InfoField *field, int hasChildren) {
  if (field) field->hasChildren = hasChildren;
}
void infoFieldMarkSet(InfoField *field, int mark) {
  if (field) field->mark = mark;
}
int infoFieldMark(InfoField *field) { return field ? field->mark : 0; }
void infoFieldStateSet(InfoField *field, int state) {
  if (field) field->state = state;
}
int infoFieldState(InfoField *field) { return field ? field->state : 0; }
void infoFieldChildBuilderSet(InfoField *field, InfoFieldBuilder builder) {
  if (field) field->childBuilder = builder;
}
void *infoFieldUserData(InfoField *field) { return field ? field->userData : nullptr; }
// Stores the data with the function that infoFieldFree later calls on it; with a null function the
// data stays the caller's to release.
void infoFieldUserDataSet(InfoField *field, void *data, InfoUserDataFree free) {
  if (!field) return;
  field->userData = data;
  field->userDataFree = free;
}

// The field itself counts, not just its ancestors. The test for a null entity matters: without it,
// a field that has no entity would match.
int infoFieldAncestorShows(InfoField *field, QdbEntity *entity) {
  for (InfoField *f = field; f && entity; f = f->parent)
    if (f->entity == entity) return 1;
  return 0;
}

// With inherit, the nearest entity on the way to the root is returned, which is how a heading
// without an entity speaks for the one above it. Without inherit the loop ends after the field
// itself.
QdbEntity *infoFieldEntity(InfoField *field, int inherit) {
  for (InfoField *f = field; f; f = inherit ? f->parent : nullptr)
    if (f->entity) return f->entity;
  return nullptr;
}

void infoFieldEntitySet(InfoField *field, QdbEntity *entity) {
  if (!field) return;
  field->entity = entity;
  field->entityRefs = field->fileRefs = nullptr;  // they were the old entity's
}

// Frees the whole subtree, as infoFieldFreeList calls back here for each child. The parent's array
// is not touched, so a field still listed there must not be freed alone. The null result lets
// callers clear their pointer or return in one statement.
InfoField *infoFieldFree(InfoField *field) {
  if (!field) return nullptr;
  qdbReferenceCopyFree(field->savedReference);
  if (field->userDataFree) field->userDataFree(field->userData);
  info_TokensFree(field);
  infoFieldFreeList(field->children);
  memFree(field, "infoField");
  return nullptr;
}

// Frees the fields and then the array that held them, so the array must come from the "infoFields"
// allocations made here and in the row builders.
void infoFieldFreeList(InfoField **fields) {
  for (int32_t i = 0; fields && fields[i]; i++) infoFieldFree(fields[i]);
  memFree(fields, "infoFields");
}

// Reference rows.

void infoFieldIsReferenceSet(InfoField *field, int flag) {
  if (field) field->isReference = flag;
}
int infoFieldIsReference(InfoField *field) { return field ? field->isReference : 0; }

void infoFieldReferenceSet(InfoField *field, QdbEntity *file, QdbEntity *entity, QdbEntity *scope, int32_t kind,
                           int32_t line, int32_t column, QdbEntity *shown) {
  if (field) field->reference = {file, entity, scope, kind, line, column, shown};
}
void infoFieldRefFileSet(InfoField *field, QdbEntity *file) {
  if (field) field->reference.file = file;
}
void infoFieldRefEntitySet(InfoField *field, QdbEntity *entity) {
  if (field) field->reference.entity = entity;
}
void infoFieldRefScopeSet(InfoField *field, QdbEntity *scope) {
  if (field) field->reference.scope = scope;
}
void infoFieldRefKindSet(InfoField *field, int32_t kind) {
  if (field) field->reference.kind = kind;
}
void infoFieldRefLineSet(InfoField *field, int32_t line) {
  if (field) field->reference.line = line;
}
void infoFieldRefColumnSet(InfoField *field, int32_t column) {
  if (field) field->reference.column = column;
}
void infoFieldRefShownSet(InfoField *field, QdbEntity *shown) {
  if (field) field->reference.shown = shown;
}
QdbEntity *infoFieldRefFile(InfoField *field) { return field ? field->reference.file : nullptr; }
int32_t infoFieldRefLine(InfoField *field) { return field ? field->reference.line : 0; }
QdbEntity *infoFieldRefScope(InfoField *field) { return field ? field->reference.scope : nullptr; }

// Outputs may be null when not wanted. For a field not marked as a reference they are zero or null
// even if reference data was stored, unlike infoFieldRefFile and its neighbours, which read the
// data without looking at the mark.
void infoFieldReference(InfoField *field, int32_t *kind, QdbEntity **entity, QdbEntity **file, int32_t *line,
                        int32_t *column, QdbEntity **shown) {
  InfoReferenceData data = {};
  if (field && field->isReference == 1) data = field->reference;
  if (kind) *kind = data.kind;
  if (entity) *entity = data.entity;
  if (file) *file = data.file;
  if (line) *line = data.line;
  if (column) *column = data.column;
  if (shown) *shown = data.shown;
}

// The field takes over the copy and releases it in infoFieldFree; with no field it is released
// here, so the caller gives it up either way.
void infoFieldSavedRefSet(InfoField *field, QdbReference *copy) {
  if (!field) {
    qdbReferenceCopyFree(copy);
    return;
  }
  // Setting the same copy again must keep it alive.
  if (field->savedReference != copy) qdbReferenceCopyFree(field->savedReference);
  field->savedReference = copy;
}
QdbReference *infoFieldSavedRef(InfoField *field) { return field ? field->savedReference : nullptr; }

// Builder lists.

int infoFieldsListAppend(LsList **list, InfoField *field) {
  // The list is created on the first append, so a builder starts with a null list and ends with
  // null from infoFieldsList if it added nothing.
  if (!list || !field) return 0;
  if (!*list) *list = lsNew();
  lsAdd(*list, LS_LAST, field);
  return 1;
}

// Turns a builder's list into the null-terminated array that child builders return. The list is
// destroyed, its fields live on in the array, and the caller's list pointer must not be used
// again.
InfoField **infoFieldsList(LsList *list) {
  if (!list) return nullptr;
  auto **array = (InfoField **)memAlloc(uint32_t(lsCount(list) + 1) * sizeof(InfoField *), "infoFields");
  int32_t n = 0;
  for (LsElement *e = list->first; e; e = e->next) array[n++] = (InfoField *)e->datum;
  array[n] = nullptr;
  lsDestroy(list);
  return array;
}

// The array may move, so the caller must store the result in place of its old pointer. A null
// array counts as empty and becomes one of two slots: the field and the ending null.
InfoField **infoFieldsListAdd(InfoField *field, InfoField **array) {
  if (!field) return array;
  int32_t n = countOf(array);
  array = (InfoField **)memRealloc(array, uint32_t(n + 2) * sizeof(InfoField *), "infoFields");
  array[n] = field;
  array[n + 1] = nullptr;
  return array;
}

// Consumes both arrays: the second one's fields move behind the first one's and its memory is
// freed, so just the result may be used afterwards.
InfoField **infoFieldsJoin(InfoField **first, InfoField **second) {
  if (!first) return second;
  if (!second) return first;
  int32_t n = countOf(first), m = countOf(second);
  first = (InfoField **)memRealloc(first, uint32_t(n + m + 1) * sizeof(InfoField *), "infoFields");
  // Running to i == m copies the ending null too: joining 2 and 3 fields fills slots 2 to 5 of 6.
  for (int32_t i = 0; i <= m; i++) first[n + i] = second[i];
  memFree(second, "infoFields");
  return first;
}

// Titles and the field's own options.

const char *infoFieldTitle(InfoField *field) {
  return field && field->definition ? field->definition->fullName : nullptr;
}
const char *infoFieldShortTitle(InfoField *field) {
  return field && field->definition ? field->definition->title : nullptr;
}
const char *infoFieldNearestTitle(InfoField *field) { return infoFieldTitle(nearestWithDefinition(field)); }

int infoFieldOwnOption(InfoField *field, const char *optionName) {
  int position = ownPosition(field, optionName);
  return position < 0 ? -1 : field->options[position];
}

// Null stands both for an option the field does not have and for an on/off option, which has no
// value texts.
const char *infoFieldOwnOptionText(InfoField *field, const char *optionName) {
  int position = ownPosition(field, optionName);
  if (position < 0) return nullptr;
  const InfoOptionRow *row = field->definition->options[position];
  return row->values ? row->values[field->options[position]] : nullptr;
}

int infoFieldOwnOptionNames(InfoField *field, const char *const **names) {
  InfoFieldDef *d = field ? field->definition : nullptr;
  if (names) *names = d ? d->optionNames : nullptr;
  return d ? d->optionCount : -1;
}

// Tells the two cases apart by the result: -1 for an option the field does not have, 0 with null
// values for an on/off option.
int infoFieldOwnOptionValues(InfoField *field, const char *optionName, const char *const **values) {
  int position = ownPosition(field, optionName);
  const InfoOptionRow *row = position < 0 ? nullptr : field->definition->options[position];
  if (values) *values = row ? row->values : nullptr;
  return row ? info_OptionValueCount(row) : -1;
}

// An unknown option or an index outside its values leaves the field unchanged. A valid index drops
// the children and lazy tokens even when it equals the current one, so pointers to those children
// must not be kept across the call.
void infoFieldOwnOptionSet(InfoField *field, const char *optionName, int index) {
  int position = ownPosition(field, optionName);
  if (position < 0 || !info_OptionIndexValid(field->definition->options[position], index)) return;
  field->options[position] = index;
  dropDependents(field);
}

void infoFieldOwnOptionSetValue(InfoField *field, const char *optionName, const char *valueText) {
  int position = ownPosition(field, optionName);
  if (position < 0) return;
  int index = info_OptionValueIndex(field->definition->options[position], valueText);
  if (index >= 0) infoFieldOwnOptionSet(field, optionName, index);
}

// Effective options.

InfoField *infoFieldOptionOwner(InfoField *field, uint32_t mask) {
  // Tests the field's own optionWord, and the nearest field offering the option wins, even if its
  // value there is off.
  for (InfoField *f = field; f; f = f->parent)
    if (f->definition && (f->optionWord & mask)) return f;
  return nullptr;
}

int infoOptFullname(InfoField *field) { return onOff(field, INFO_OPT_FULLNAME); }
int infoOptParameter(InfoField *field) { return onOff(field, INFO_OPT_PARAMETER); }
// The choice is reduced to yes or no: bit 0x10 gives 1, while another bit, or the default 0x20
// when no field offers the option, gives 0.
int infoOptReference(InfoField *field) { return choice(field, INFO_OPT_REFERENCE, 0x20) == 0x10 ? 1 : 0; }
int infoOptReturnType(InfoField *field) { return onOff(field, INFO_OPT_RETURN_TYPE); }
// The default 0x100 is none of the three orders infoRefsSortAs knows, so lists without the option
// stay in the order they came in.
uint32_t infoOptSort(InfoField *field) { return choice(field, INFO_OPT_SORT, 0x100); }
int infoOptType(InfoField *field) { return onOff(field, INFO_OPT_TYPE); }
uint32_t infoOptDefnFile(InfoField *field) { return choice(field, INFO_OPT_DEFN_FILE, 0x4000); }
int infoOptInactive(InfoField *field) { return onOff(field, INFO_OPT_INACTIVE); }
int infoOptDotRef(InfoField *field) { return onOff(field, INFO_OPT_DOT_REF); }
uint32_t infoOptFilename(InfoField *field) { return choice(field, INFO_OPT_FILENAME, 0x400000); }
uint32_t infoOptValue(InfoField *field) { return choice(field, INFO_OPT_VALUE, 0x10000000); }
