// Instance copying. A copy gets its source's kind, name, text, flags and
// relations with every target looked up in the replacement list; the copies of
// a declarative part are made types first (class-wide types, then the others)
// so that the later copies find the copied types in the list. The items to copy
// are taken before copying starts and the destination (with whatever encloses
// it) is never copied: erroneous source can instantiate a generic inside
// itself, and then the copies land in the part being copied.
#include "ada/library/ac_instances.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

LsList *copiedEntities;  // only while acInstanceCopyUnit runs

// The first actual of each formal of a replacement list, kept beside the list while a copy
// runs (every change to the list meanwhile goes through add and removeLast), so that a lookup
// does not walk a list that grows by one record per copied type.
struct ReplaceIndex {
  std::unordered_map<const AcDeclEntity *, AcDeclEntity *> first;
  // emplace keeps the entry already there, so with two records for one formal the earlier one
  // counts, just as in the front-to-back search of ac_ReplaceLookup.
  explicit ReplaceIndex(LsList *list) {
    for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
      const auto *record = static_cast<const AcReplacement *>(e->datum);
      first.emplace(record->formal, record->actual);
    }
  }
};

// The settings shared by one copying run. The index must be built from the same list, since lookup
// reads the index while add writes to both. The origin is stamped on each copy and also decides
// how copyEntity looks up an entity's type; line and column go into the relations the run creates.
struct Copying {
  ALDatabase *al;
  int32_t origin;
  LsList *list;
  uint32_t line;
  int32_t column;
  ReplaceIndex *index;
};

// An entity without a record comes back unchanged, so callers detect a replacement by comparing
// the result with what they passed in.
AcDeclEntity *lookup(const Copying &k, AcDeclEntity *d) {
  if (!k.list || !d) return d;
  auto found = k.index->first.find(d);
  return found == k.index->first.end() ? d : found->second;
}

// Answers whether the record is the first for its formal.
bool add(const Copying &k, AcDeclEntity *formal, AcDeclEntity *actual) {
  if (!k.list) return false;
  acReplaceAdd(k.al, k.list, formal, actual);
  return k.index->first.emplace(formal, actual).second;
}

// wasFirst is the answer add gave for this formal. When it is false, the index entry belongs to an
// earlier record and must stay.
void removeLast(const Copying &k, AcDeclEntity *formal, bool wasFirst) {
  lsRemove(k.list, LS_LAST);
  if (wasFirst) k.index->first.erase(formal);
}

// These tests, like isProcedure, isType and copiedKind, rely on the order of the kind constants: a
// new kind placed inside one of the ranges is taken in without any change here.
bool isFunction(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_FORMAL_FUNC) || (k >= AC_FUNCTION_SPEC && k <= AC_FUNCTION_SUBUNIT);
}
bool isProcedure(int k) {
  return (k >= AC_FORMAL_PROC_BOX && k <= AC_FORMAL_PROC) || (k >= AC_PROCEDURE_SPEC && k <= AC_PROCEDURE_SUBUNIT);
}
bool isType(const AcDeclEntity *d) { return d && d->kind >= AC_ACCESS_TYPE && d->kind <= AC_UNKNOWN; }

void noteCopied(AcDeclEntity *d) {
  if (copiedEntities) lsAdd(copiedEntities, LS_LAST, d);
}

AcDeclEntity *baseDecl(ALDatabase *al, AcDeclEntity *d) {
  AcDeclEntity *base = nullptr;
  alBaseDecl(al, d, &base);
  return base;
}

// The target looked up, with c's text rewritten when the lookup changed it.
AcDeclEntity *replaced(const Copying &k, AcDeclEntity *c, AcDeclEntity *target) {
  // The text is rewritten with the first named types of both sides, because an anonymous type is
  // described through the type it leads to. If the target T is replaced by Integer, the word T in
  // c's text becomes Integer.
  AcDeclEntity *r = lookup(k, target);
  if (r != target) ac_ReplaceText(c, ac_FirstNamedType(target), ac_FirstNamedType(r));
  return r;
}

void relation(const Copying &k, AcDeclEntity *from, int32_t code, AcDeclEntity *to) {
  ac_RelationTo(from, code, to, k.line, k.column);
}

// Relations fall into three groups: those whose target is looked up in the list, those skipped
// because they are created elsewhere, and the rest, which keep the source's target. A new relation
// kind lands in the last group, so it needs a case of its own if its target can be a replaced
// entity.
void copyRelations(const Copying &k, AcDeclEntity *s, AcDeclEntity *c) {
  for (AcDeclRef *ref = s->relations ? s->relations->first : nullptr; ref; ref = ref->next) {
    AcDeclEntity *target = ref->target;
    switch (ref->kind) {
      case AC_REL_CLASSWIDE_PARENT:
      case AC_REL_COMPLETES:
      case AC_REL_RESERVED:
      case AC_REL_LEFT_OPERAND:
      case AC_REL_RIGHT_OPERAND:
      case AC_REL_INDEX_TYPE:
      case AC_REL_DERIVE_FROM:
      case AC_REL_RENAME:
      case AC_REL_SPEC:
      case AC_REL_CLASSWIDE_TYPE: {
        AcDeclEntity *r = replaced(k, c, target);
        relation(k, c, ref->kind, r);
        if (ref->kind == AC_REL_COMPLETES && r) {
          // The reverse relation is added only when both declarations have the same parent, or
          // when their parents are themselves declared in the same place. Otherwise the copy
          // refers to r, but r does not name the copy as its completion.
          const bool lineUp = c->parent == r->parent || (c->parent && r->parent && c->parent->parent == r->parent->parent);
          if (lineUp) relation(k, r, AC_REL_COMPLETED_BY, c);
        }
        if (ref->kind == AC_REL_CLASSWIDE_TYPE) relation(k, r, AC_REL_CLASSWIDE_SPECIFIC, c);
        break;
      }
      case AC_REL_PARENT_BASE_TYPE: {
        // The base is worked out after the lookup, so it is the base of the replacing type and not
        // that of the generic's own type. When no base is found, the looked-up type itself is
        // used. The copy's text is not touched here.
        AcDeclEntity *r = lookup(k, target), *base = nullptr;
        alTypeMarkBase(k.al, r, &base);
        relation(k, c, ref->kind, base ? base : r);
        break;
      }
      case AC_REL_BASE_TYPE: {
        AcDeclEntity *r = lookup(k, target), *base = baseDecl(k.al, r);
        relation(k, c, ref->kind, base ? base : r);
        break;
      }
      case AC_REL_CALL_PARAM_ACTUAL:
      case AC_REL_CALL_PARAM_FORMAL:
      case AC_REL_CLASSWIDE_SPECIFIC:
      case AC_REL_COMPLETED_BY:
      case AC_REL_INSTANCE_COPY:
      case AC_REL_INSTANCE_ACTUAL:
      case AC_REL_INSTANCE_PARAM_FORMAL:
      case AC_REL_OPERATION:
      case AC_REL_OPERATION_FOR:
      case AC_REL_TYPED: break;  // made anew by the copy's own steps or by their owners
      default: relation(k, c, ref->kind, target);
    }
  }
}

// Pending references of s become relations of c.
void copyPendingRefs(const Copying &k, AcDeclEntity *s, AcDeclEntity *c) {
  // Unlike copyRelations, this does not sort by kind: each pending target is looked up and may
  // change the copy's text.
  if (!s->temp || !s->temp->pendingRefs) return;
  for (AcDeclRef *ref = s->temp->pendingRefs->first; ref; ref = ref->next)
    relation(k, c, ref->kind, replaced(k, c, ref->target));
}

AcDeclEntity *copyEntity(const Copying &k, AcDeclEntity *p, AcDeclEntity *s, bool withDecls);

// An entity encloses itself here, so the destination is ruled out along with its ancestors.
bool encloses(const AcDeclEntity *item, const AcDeclEntity *d) {
  for (; d; d = d->parent)
    if (d == item) return true;
  return false;
}

// The items of g to copy, taken before copying starts: not the destination c nor anything enclosing it.
std::vector<AcDeclEntity *> itemsToCopy(AcDeclEntity *g, AcDeclEntity *c, bool withFormals) {
  std::vector<AcDeclEntity *> items;
  std::unordered_set<const AcDeclEntity *> seen;  // a declaration placed twice is copied once
  for (AcDeclRef *ref = g->declaredItems ? g->declaredItems->first : nullptr; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    if (!item || !seen.insert(item).second) continue;
    // Formal items are left out unless withFormals is set; items of the private part are left out
    // in either case.
    if ((!withFormals && ac_DeclFlagTest(item, AC_FLAG_FORMAL)) || ac_DeclFlagTest(item, AC_FLAG_IN_PRIVATE_PART))
      continue;
    if (encloses(item, c)) continue;
    items.push_back(item);
  }
  return items;
}

// The copies are declared in p. While inheritedOperations runs this, the list leads from the
// parent's base type to the derived copy, so operations written for the parent come out written
// for the derived type.
void copyOperations(const Copying &k, AcDeclEntity *type, AcDeclEntity *p) {
  std::vector<AcDeclEntity *> operations;  // taken first: copying adds 134 relations to the copies' types
  for (AcDeclRef *ref = type->relations ? type->relations->first : nullptr; ref; ref = ref->next)
    if (ref->kind == AC_REL_OPERATION && ref->target) operations.push_back(ref->target);
  for (AcDeclEntity *operation : operations) {
    AcDeclEntity *copy = copyEntity(k, p, operation, true);
    ac_RelationTo(copy, AC_REL_INSTANCE_COPY, operation);
    if (operation->kind != AC_PREDEF_OP && operation->kind != AC_PREDEF_ENUM) noteCopied(copy);
  }
}

using DoneSet = std::unordered_set<const AcDeclEntity *>;

// The primitive operations a copied derived type inherits from a replaced parent type.
void inheritedOperations(const Copying &k, AcDeclEntity *x, AcDeclEntity *cx, AcDeclEntity *p, DoneSet &done) {
  AcDeclEntity *type = nullptr, *full = nullptr;
  int16_t typeClass = 0;
  alDeclType(k.al, x, &type);
  alTypeClass(k.al, type, &typeClass);
  // Only a derived type inherits here, and an incomplete view is passed over.
  if (!type || cx->kind == AC_INCOMPLETE_TYPE || typeClass != AL_CLASS_DERIVED) return;
  alFullViewOrSelf(k.al, x, &full);
  // Skips a view whose full view has already received its operations.
  if (done.count(full)) return;
  AcDeclEntity *b = baseDecl(k.al, ac_DeclRelTarget(type, AC_REL_DERIVE_FROM));
  AcDeclEntity *r = lookup(k, b);
  AcDeclEntity *rb = baseDecl(k.al, r);
  // When r equals b the parent type has no replacement, so there is nothing to inherit from an
  // actual type.
  if (!b || r == b || !rb || !k.list) return;
  // Take a formal type T, a type D derived from T, and Integer as the actual for T. Here b is T's
  // base, r is Integer, rb is Integer's base and cx is the copy of D. This record makes the copied
  // operations of rb refer to cx, and it is meant for this one type only.
  const bool first = add(k, rb, cx);
  copyOperations(k, rb, p);
  done.insert(x);
  removeLast(k, rb, first);
}

// Runs in three passes over the same items: class-wide types, other types, then the rest together
// with the contents of the types. A component or parameter can therefore name a type declared
// later in the part and still be led to its copy.
void copyDecls(const Copying &k, AcDeclEntity *g, AcDeclEntity *c, bool withFormals) {
  const std::vector<AcDeclEntity *> items = itemsToCopy(g, c, withFormals);
  DoneSet done;
  for (AcDeclEntity *item : items)
    if (item->kind == AC_CLASS_WIDE_TYPE) {
      // The contents wait for the last pass, because they may refer to types that have no copy
      // yet.
      AcDeclEntity *copy = copyEntity(k, c, item, false);
      add(k, item, copy);
      inheritedOperations(k, item, copy, c, done);
    }
  for (AcDeclEntity *item : items)
    if (isType(item) && item->kind != AC_CLASS_WIDE_TYPE) {
      AcDeclEntity *copy = copyEntity(k, c, item, false);
      add(k, item, copy);
      AcDeclEntity *full = nullptr;
      alFullView(k.al, item, &full);
      // A full view in the private part is not copied itself, so references to it are led to the
      // copy of the visible view.
      if (ac_DeclFlagTest(full, AC_FLAG_IN_PRIVATE_PART)) add(k, full, copy);
      inheritedOperations(k, item, copy, c, done);
    }
  for (AcDeclEntity *item : items) {
    if (isType(item)) {
      AcDeclEntity *d = lookup(k, item);
      // Getting the same entity back means that the list holds no copy to fill.
      if (d != item) copyDecls(k, item, d, true);
    } else if (!alIsInstance(k.al, ac_DeclRelTarget(item, AC_REL_SPEC))) {
      AcDeclEntity *copy = copyEntity(k, c, item, true);
      // Constants join the list so that items copied after them refer to the copied constant.
      if (item->kind == AC_CONSTANT || item->kind == AC_DEFERRED_CONSTANT) add(k, item, copy);
    }
  }
}

// The steps depend on their order: the copy is declared in p before its contents are copied, its
// relations are added after them, and the flags come last. With withDecls false the caller has to
// copy the contents later, as copyDecls does for types.
AcDeclEntity *copyEntity(const Copying &k, AcDeclEntity *p, AcDeclEntity *s, bool withDecls) {
  AcDeclEntity *c = ac_DeclNamedAlloc(s->kind, p, s->name, "ac_CopyEntity");
  c->origin = k.origin;
  c->operatorMask = s->operatorMask;
  c->text = memString(s->text, "ac_CopyEntity");
  if (AcDeclEntity *t = ac_DeclRelTarget(s, AC_REL_TYPED)) {
    // A hidden copy looks up the base declaration of the type instead of the type itself. A
    // parameter of a subtype S of T is then matched by a record for T's base, which a lookup of S
    // would miss. An instance copy looks up the type exactly as it was declared.
    AcDeclEntity *key = k.origin == AC_ORIGIN_HIDDEN_COPY ? baseDecl(k.al, t) : t;
    AcDeclEntity *r = lookup(k, key);
    relation(k, c, AC_REL_TYPED, r);
    if (r != key) ac_ReplaceText(c, ac_FirstNamedType(t), ac_FirstNamedType(r));
  }
  relation(k, c, AC_REL_INSTANCE_COPY, s);
  ac_DeclRelChildAdd(p, ac_DeclRefAlloc(AC_REL_DECLARE, c, k.line, k.column));
  noteCopied(c);
  if (withDecls) copyDecls(k, s, c, true);
  copyRelations(k, s, c);
  copyPendingRefs(k, s, c);
  // This assignment replaces the whole flag set, so the flags that depend on the destination must
  // be set after it, as is done at the end.
  c->flags = s->flags;
  if (isFunction(s->kind) || isProcedure(s->kind)) {
    for (AcDeclRef *ref = s->relations ? s->relations->first : nullptr; ref; ref = ref->next) {
      if (ref->kind != AC_REL_OPERATION_FOR) continue;
      AcDeclEntity *r = lookup(k, ref->target);
      // The subprogram is tied to a type as its operation only when that type is declared in the
      // same place as the copy. When a package is copied into instance I, an operation of T is
      // linked to I's copy of T; if the lookup leads to an actual type declared elsewhere, no link
      // is made in either direction.
      if (r && r->parent == c->parent) {
        relation(k, r, AC_REL_OPERATION, c);
        relation(k, c, AC_REL_OPERATION_FOR, r);
      }
    }
  } else if (isType(s)) {
    // Looked up through the copy's own relations, which may lead to a replaced base, so the
    // source's operator mask is kept only when no base is found.
    AcDeclEntity *base = nullptr;
    alTypeMarkBase(k.al, c, &base);
    if (base) c->operatorMask = base->operatorMask;
  }
  // A copy joins the private or formal part that is open in the destination, whatever part the
  // source stood in.
  if (ac_DeclFlagTest(p, AC_FLAG_PRIVATE_PART_OPEN)) ac_DeclFlagSet(c, AC_FLAG_IN_PRIVATE_PART);
  if (ac_DeclFlagTest(p, AC_FLAG_FORMAL_PART_OPEN)) ac_DeclFlagSet(c, AC_FLAG_IN_FORMAL_PART);
  return c;
}

// A dot belongs to a word, so the simple name T does not match inside P.T.
bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.'; }

// Every whole-word occurrence of from (ignoring case) in text replaced by to; the search runs over
// the old text only, so replaced text is never searched again.
std::string replaceWords(const std::string &text, const char *from, const char *to) {
  const std::size_t n = static_cast<std::size_t>(strLen(from));
  // An empty name could match without moving i forward, and the loop would then not end.
  if (n == 0 || !to) return text;
  std::string result;
  std::size_t i = 0;
  while (i < text.size()) {
    // In "array (T) of P.T" with T replaced by Integer, the T at position 7 stands between
    // parentheses and is replaced. The last T follows a dot and is kept, which gives "array
    // (Integer) of P.T".
    const bool whole = i + n <= text.size() && strNICmp(text.c_str() + i, from, static_cast<int>(n)) == 0 &&
                       (i == 0 || !wordChar(text[i - 1])) && (i + n == text.size() || !wordChar(text[i + n]));
    if (whole) {
      result += to;
      i += n;
    } else {
      result += text[i++];
    }
  }
  return result;
}

bool copiedKind(int k) {
  return k == AC_PACKAGE_SPEC || (k >= AC_FUNCTION_SPEC && k <= AC_FUNCTION) || k == AC_PROCEDURE_SPEC ||
         k == AC_PROCEDURE || (k >= AC_FORMAL_FUNC_BOX && k <= AC_FORMAL_PROC) || k == AC_TASK || k == AC_TASK_TYPE ||
         k == AC_PROTECTED || k == AC_PROTECTED_TYPE;
}

}  // namespace

int acReplaceListNew(LsList **out) {
  // The list frees its records when it is destroyed, but not the entities they point to.
  if (out) *out = lsCBNew(lsCBFree);
  return 0;
}

void acReplaceListFree(LsList *list) { lsDestroy(list); }

// Records are appended, so one added later for the same formal does not override the earlier one.
// The types and bases of both sides are worked out now and stored with the pair. While a copy
// runs, additions must go through add, or the index would miss them.
int acReplaceAdd(ALDatabase *al, LsList *list, AcDeclEntity *formal, AcDeclEntity *actual) {
  if (!list) return ac_ErrSet(0);
  auto *record = static_cast<AcReplacement *>(memAlloc(sizeof(AcReplacement), "ac_ReplaceListAdd"));
  record->formal = formal;
  record->actual = actual;
  alDeclType(al, formal, &record->formalType);
  alDeclType(al, actual, &record->actualType);
  record->formalBase = baseDecl(al, record->formalType);
  record->actualBase = baseDecl(al, record->actualType);
  lsAdd(list, LS_LAST, record);
  return ac_ErrSet(0);
}

// Makes new records from the pairs; the pairs list remains the caller's.
int acReplaceListAdd(ALDatabase *al, LsList *pairs, LsList *list) {
  if (!pairs || !list) return ac_ErrSet(0);
  for (LsElement *e = pairs->first; e; e = e->next) {
    const auto *pair = static_cast<const AcReplacePair *>(e->datum);
    acReplaceAdd(al, list, pair->formal, pair->actual);
  }
  return ac_ErrSet(0);
}

int acDeclGenericTableSet(ALDatabase *, AcDeclEntity *d, LsList *list) {
  if (!d) return ac_ErrSet(0);
  // The entity owns its list, so the old one is destroyed here. Setting the same list again must
  // not destroy it, as the entity would be left with a freed list.
  if (d->replacementList != list) lsDestroy(d->replacementList);
  d->replacementList = list;
  return ac_ErrSet(0);
}

AcDeclEntity *ac_ReplaceLookup(LsList *list, AcDeclEntity *d) {
  if (!list || !d) return d;
  for (LsElement *e = list->first; e; e = e->next) {
    const auto *record = static_cast<const AcReplacement *>(e->datum);
    if (record->formal == d) return record->actual;
  }
  return d;
}

int acInstanceOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity *generic, int formal, uint32_t line, int32_t column,
                 AcDeclEntity **out) {
  ac_OutClear(out);
  if (!d || !generic) return ac_ErrSet(0);
  ac_RelationTo(d, AC_REL_INSTANCEOF, generic, line, column);
  if (formal) ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  return ac_OutSet(out, d);
}

// The new body takes its kind from the generic body and its name and parent from the instance's
// specification, then is linked to both.
int acInstantiationBody(ALDatabase *al, AcDeclEntity *genericBody, AcDeclEntity *instanceSpec, uint32_t line,
                        int32_t column, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!genericBody || !instanceSpec) return ac_ErrSet(0);
  AcDeclEntity *d = ac_DeclNamedAlloc(genericBody->kind, instanceSpec->parent, instanceSpec->name,
                                      "acInstantiationBody");
  acDeclPosition(al, d, line, column);
  ac_RelationTo(d, AC_REL_INSTANCEOF, genericBody, line, column);
  ac_RelationTo(d, AC_REL_SPEC, instanceSpec);
  return ac_OutSet(out, d);
}

int acInstanceActual(ALDatabase *, AcDeclEntity *instance, AcDeclEntity *actual, uint32_t line, int32_t column) {
  ac_RelationTo(instance, AC_REL_INSTANCE_ACTUAL, actual, line, column);
  return ac_ErrSet(0);
}

int acInstanceParamFormal(ALDatabase *, AcDeclEntity *actual, AcDeclEntity *formal, uint32_t line, int32_t column) {
  if (!actual || !formal) return ac_ErrSet(0);
  ac_RelationTo(actual, AC_REL_INSTANCE_PARAM_FORMAL, formal, line, column);
  ac_TempRelDeclNote(actual);
  return ac_ErrSet(0);
}

int acInstanceCopy(ALDatabase *, AcDeclEntity *copy, AcDeclEntity *source) {
  ac_RelationTo(copy, AC_REL_INSTANCE_COPY, source);
  return ac_ErrSet(0);
}

int acInstanceSpecCopy(ALDatabase *al, AcDeclEntity *source, AcDeclEntity *destination, int instanceFlag,
                       LsList *list, const void *, uint32_t line, int32_t column, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!source || !destination) return ac_ErrSet(0);
  if (!copiedKind(source->kind)) return ac_ErrSet(AC_ERR_NOT_COPIED);
  ReplaceIndex index(list);
  // The flag does more than label the copies: with the hidden origin, copyEntity looks types up by
  // their base declaration.
  const Copying k{al, instanceFlag ? AC_ORIGIN_INSTANCE_COPY : AC_ORIGIN_HIDDEN_COPY, list, line, column, &index};
  return ac_OutSet(out, copyEntity(k, destination, source, true));
}

int acInstanceDeclsCopy(ALDatabase *al, AcDeclEntity *instance, AcDeclEntity *generic, LsList *list, uint32_t line,
                        int32_t column) {
  if (!instance || !generic) return ac_ErrSet(0);
  ReplaceIndex index(list);
  // Formal items are left out, and copiedEntities is null outside acInstanceCopyUnit, so these
  // copies are not collected.
  copyDecls({al, AC_ORIGIN_INSTANCE_COPY, list, line, column, &index}, generic, instance, false);
  return ac_ErrSet(0);
}

// Fills the instance from its generic and hands the caller a list of the copies made. A package
// has its declarations copied; a subprogram has its anonymous access types, its parameters and,
// for a function, its result type copied or replaced. Since the collecting list is shared by the
// whole module, a second call must not begin before this one ends.
int acInstanceCopyUnit(ALDatabase *al, AcDeclEntity *instance, AcDeclEntity *generic, LsList *list, int withFormals,
                       uint32_t line, int32_t column, LsList **out) {
  if (out) *out = nullptr;
  if (!instance || !generic || !out) return ac_ErrSet(0);
  copiedEntities = lsNew();
  ReplaceIndex index(list);
  const Copying k{al, AC_ORIGIN_INSTANCE_COPY, list, line, column, &index};
  if (generic->kind == AC_PACKAGE_SPEC) copyDecls(k, generic, instance, withFormals);
  if (isFunction(generic->kind) || isProcedure(generic->kind)) {
    LsList *children = nullptr;
    alDeclChildren(al, generic, 1, &children);
    for (LsElement *e = children->first; e; e = e->next) {
      auto *item = static_cast<AcDeclEntity *>(e->datum);
      int16_t typeClass = 0;
      alTypeClass(al, item, &typeClass);
      if (!ac_DeclFlagTest(item, AC_FLAG_ANONYMOUS) || typeClass != AL_CLASS_ACCESS) continue;
      // The anonymous access types are copied ahead of the parameters, so that a parameter of such
      // a type finds its copy in the list.
      add(k, item, copyEntity(k, instance, item, true));
    }
    lsDestroy(children);
    LsList *params = nullptr;
    alParamList(al, generic, withFormals, &params);
    if (!params) {  // cannot happen with these queries; kept for a store that fails to deliver
      lsDestroy(copiedEntities);
      copiedEntities = nullptr;
      return ac_ErrSet(AC_ERR_NO_PARAMETERS);
    }
    for (LsElement *e = params->first; e; e = e->next) {
      auto *param = static_cast<AcDeclEntity *>(e->datum);
      ac_RelationTo(copyEntity(k, instance, param, true), AC_REL_INSTANCE_COPY, param);
    }
    lsDestroy(params);
    if (isFunction(generic->kind)) {
      memFree(instance->text, "acInstanceCopyUnit");
      // The generic's text must be in place first, because replaced rewrites the result type's
      // name in the instance's text.
      instance->text = memString(generic->text, "acInstanceCopyUnit");
      AcDeclEntity *result = nullptr;
      alReturnType(al, generic, &result);
      if (result) ac_RelationTo(instance, AC_REL_TYPED, replaced(k, instance, result));
    }
  }
  ac_RelationTo(instance, AC_REL_INSTANCE_COPY, generic);
  *out = copiedEntities;
  // The list now belongs to the caller, and clearing the pointer stops later copies from being
  // added to it.
  copiedEntities = nullptr;
  return ac_ErrSet(0);
}

void ac_ReplaceText(AcDeclEntity *c, const AcDeclEntity *from, const AcDeclEntity *to) {
  if (!c || !from || !to || !c->text) return;
  // Long names need a pass of their own, since the search for the simple name skips a name that
  // follows a dot. Both results are built before the old text is freed, because the first pass
  // reads from it.
  std::string text = replaceWords(c->text, from->longName, to->longName);
  text = replaceWords(text, from->name, to->name);
  memFree(c->text, "ac_ReplaceText");
  c->text = memString(text.c_str(), "ac_ReplaceText");
}

// Follows an anonymous access type to the type it gives access to, and another anonymous type to
// the type it is declared with, until a type without the anonymous flag is reached. The result is
// null when the chain ends without one, and ac_ReplaceText then leaves the text as it is.
AcDeclEntity *ac_FirstNamedType(AcDeclEntity *d) {
  std::unordered_set<const AcDeclEntity *> passed;
  while (d && ac_DeclFlagTest(d, AC_FLAG_ANONYMOUS)) {
    if (!passed.insert(d).second) return nullptr;  // a cycle of anonymous types: nothing to name
    if (d->kind == AC_ACCESS_TYPE) {
      alAccessedType(nullptr, d, &d);
    } else {
      d = ac_DeclRelTarget(d, AC_REL_TYPED);
    }
  }
  return d;
}
