// References and context clauses. A scope's use table maps each package or
// type that a use clause visible there names (by declaration id) to that clause
// and the library unit holding it, so that marking a reference needs one
// lookup per enclosing package instead of a walk over every clause.
#include "ada/library/ac_references.h"

#include <unordered_set>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/profile_cache.h"
#include "base/hash.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// A use table's record: the clause and the library unit of the declaration holding it.
struct UseRecord {
  // Points at the relation record itself, not a copy: markClause rewrites its kind through this
  // pointer, so the record must stay in place while the table is used for marking.
  AcDeclRef *clause;
  // Compared with the library unit a reference is made from, to tell a clause of the scope's own
  // unit from one inherited from the declaration its body completes.
  AcDeclEntity *unit;
};

AcDeclRef *pending(AcDeclEntity *scope, int32_t code, AcDeclEntity *target, uint32_t line, int32_t column) {
  AcDeclRef *ref = ac_DeclRefAlloc(code, target, line, column);
  ac_DeclRelRefsAdd(scope, ref);
  // ac_DeclRelRefsAdd has already freed the record when the scope is null or has no temporary
  // data. The same test here keeps a freed pointer from reaching the caller.
  return scope && scope->temp ? ref : nullptr;
}

void answer(AcDeclRef **out, AcDeclRef *ref) {
  if (out) *out = ref;
}

AcDeclEntity *libraryUnit(AcDeclEntity *d) {
  AcDeclEntity *unit = nullptr;
  alLibUnitOf(nullptr, d, &unit);
  return unit;
}

AcDeclEntity *renamed(AcDeclEntity *d) {
  AcDeclEntity *r = nullptr;
  alRenamedEntity(nullptr, d, &r);
  return r;
}

// The range test depends on the order of the kind constants: whatever lies between AC_PACKAGE_SPEC
// and AC_PACKAGE_SUBUNIT counts as a package, so a kind inserted there joins in. isUnitSpec and
// isBody depend on the order in the same way.
bool isPackage(const AcDeclEntity *d) { return d && d->kind >= AC_PACKAGE_SPEC && d->kind <= AC_PACKAGE_SUBUNIT; }

bool isUnitSpec(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_PREDEF_ENUM) || k == AC_PACKAGE_SPEC || k == AC_PROCEDURE_SPEC ||
         k == AC_PROTECTED || k == AC_PROTECTED_TYPE || k == AC_TASK || k == AC_TASK_TYPE;
}

bool isBody(int k) {
  return k == AC_ENTRY_BODY || (k >= AC_FUNCTION && k <= AC_FUNCTION_SUBUNIT) ||
         (k >= AC_PACKAGE_BODY && k <= AC_PACKAGE_SUBUNIT) || (k >= AC_PROCEDURE && k <= AC_PROCEDURE_SUBUNIT) ||
         (k >= AC_PROTECTED_BODY && k <= AC_PROTECTED_SUBUNIT) ||
         (k >= AC_PROTECTED_TYPE_BODY && k <= AC_PROTECTED_TYPE_SUBUNIT) || (k >= AC_TASK_BODY && k <= AC_TASK_SUBUNIT) ||
         (k >= AC_TASK_TYPE_BODY && k <= AC_TASK_TYPE_SUBUNIT);
}

void enter(AcDeclEntityTempData *temp, AcDeclEntity *key, AcDeclRef *clause, AcDeclEntity *unit) {
  if (!key) return;
  auto *record = static_cast<UseRecord *>(memAlloc(sizeof(UseRecord), "ac_UseTableFill"));
  *record = {clause, unit};
  // On success the table owns the record; a non-zero result means it was not taken and is freed
  // here. Because the first record for a key stays, the order of the calls in ac_UseTableFill sets
  // the priority, and filling a table again leaves its earlier entries alone.
  if (hshAdd(temp->useTable, key, record) != 0)
    memFree(record, "ac_UseTableFill");  // the first record stays
  else
    temp->useCount++;
}

// Enters T's use and use type clauses, then those of the unit declaration a body T completes.
void ac_UseTableFill(AcDeclEntity *t) {
  AcDeclEntityTempData *temp = t->temp;
  // For anything but a body spec is null, and the two passes over spec below then do nothing.
  AcDeclEntity *spec = isBody(t->kind) ? ac_DeclRelTarget(t, AC_REL_SPEC) : nullptr;
  AcDeclEntity *unitOfT = libraryUnit(t), *unitOfSpec = libraryUnit(spec);
  // Skips clauses without a target and matches the code exactly, so a clause already marked as
  // needed is not entered; if an earlier fill entered it, that entry remains.
  auto each = [](AcDeclEntity *d, int32_t code, auto &&f) {
    if (d && d->relations)
      for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
        if (ref->kind == code && ref->target) f(ref);
  };
  each(t, AC_REL_USEPACKAGE, [&](AcDeclRef *ref) {
    // A clause may name a renaming. The walk in markScope arrives at the package itself, so for a
    // renaming R of package P the key has to be P.
    AcDeclEntity *r = renamed(ref->target);
    enter(temp, r ? r : ref->target, ref, unitOfT);
  });
  each(spec, AC_REL_USEPACKAGE, [&](AcDeclRef *ref) { enter(temp, ref->target, ref, unitOfSpec); });
  each(t, AC_REL_USETYPE, [&](AcDeclRef *ref) {
    AcDeclEntity *key = ref->target;
    // A subtype is replaced by its base type and then a renaming by what it renames, so that the
    // key is the type itself rather than another name for it.
    if (key->kind == AC_SUBTYPE) {
      AcDeclEntity *base = nullptr;
      alBaseType(nullptr, key, &base);
      if (base) key = base;
    }
    if (AcDeclEntity *r = renamed(key)) key = r;
    enter(temp, key, ref, unitOfT);
  });
  each(spec, AC_REL_USETYPE, [&](AcDeclRef *ref) { enter(temp, ref->target, ref, unitOfSpec); });
}

HshTable *ac_UseTableBuild(AcDeclEntity *t) {
  if (!t->temp->useTable) {
    // The table must be stored before the fill, because enter adds through temp->useTable. It is
    // kept even when it stays empty, so a scope without use clauses is scanned once and not for
    // each reference. The destroy callback releases the UseRecords together with the table.
    t->temp->useTable = hshCreate(100, nullptr, al_CBProfileCompare, al_CBProfileHash, hshCBDestroyFreeData);
    ac_UseTableFill(t);
  }
  return t->temp->useTable;
}

// The first package among d's enclosing declarations, else d's parent unit when it is a package.
AcDeclEntity *packageAround(AcDeclEntity *d) {
  // Starts at the parent, so a package is not its own answer and repeated calls move outwards:
  // from an item in Q, nested in P, the first call gives Q and the next, for Q, gives P.
  for (AcDeclEntity *p = d->parent; p; p = p->parent)
    if (isPackage(p)) return p;
  AcDeclEntity *parentUnit = nullptr;
  alParentUnit(nullptr, d, &parentUnit);
  return isPackage(parentUnit) ? parentUnit : nullptr;
}

// One clause found for key from scope t whose library unit is l; answers whether it was the
// scope's own unit's clause.
bool markClause(AcDeclEntity *t, AcDeclEntity *l, AcDeclEntity *key, const UseRecord *record) {
  AcDeclRef *clause = record->clause;
  // The clause stands in another library unit, as when a body relies on a use clause of its
  // specification. The scope then gets an access relation to the key, and the clause is marked as
  // needed. That change of kind also means a second reference finds neither branch open and adds
  // no second relation. If either unit is unknown, the clause is treated as the scope's own.
  if (l && record->unit && l != record->unit) {
    if (clause->kind == AC_REL_USEPACKAGE) {
      ac_RelationTo(t, AC_REL_USEPACKAGE_ACCESS, key);
      clause->kind = AC_REL_USEPACKAGE_NEEDED;
    } else if (clause->kind == AC_REL_USETYPE) {
      ac_RelationTo(t, AC_REL_USETYPE_ACCESS, key);
      clause->kind = AC_REL_USETYPE_NEEDED;
    }
    // Answering false lets markScope go on to try the use type clause for via, as if no package
    // clause had been found.
    return false;
  }
  if (clause->kind == AC_REL_USEPACKAGE) clause->kind = AC_REL_USEPACKAGE_NEEDED;
  if (clause->kind == AC_REL_USETYPE) clause->kind = AC_REL_USETYPE_NEEDED;
  return true;
}

void markScope(AcDeclEntity *t, AcDeclEntity *l, AcDeclEntity *entity, AcDeclEntity *via) {
  if (!t->temp) return;
  HshTable *table = ac_UseTableBuild(t);
  if (t->temp->useCount == 0) return;  // most scopes have no use clause: nothing to mark
  bool found = false;
  // Packages nest, so the walk ends; the packages passed (a few, kept without allocating: this runs
  // for every reference) keep erroneous parent-unit relations from looping.
  constexpr int kDeepest = 64;
  const AcDeclEntity *passed[kDeepest];
  int depth = 0;
  auto firstVisit = [&passed, &depth](const AcDeclEntity *p) {
    for (int i = 0; i < depth; i++)
      if (passed[i] == p) return false;
    // A full array counts as a repeat visit, which ends the walk after 64 packages instead of
    // writing past the end.
    if (depth == kDeepest) return false;
    passed[depth++] = p;
    return true;
  };
  // With via given the walk starts from the type's package, since that is where a use clause makes
  // its operators visible.
  for (AcDeclEntity *p = packageAround(via ? via : entity); p && firstVisit(p); p = packageAround(p)) {
    void *record = nullptr;
    // markClause stands before the || on purpose: with found first, a hit on an inner package
    // would short-circuit the call and leave the clauses for the outer packages unmarked.
    if (hshLookup(table, p, &record) == 0) found = markClause(t, l, p, static_cast<UseRecord *>(record)) || found;
  }
  void *record = nullptr;
  // A use type clause is keyed by the type itself, which the package walk does not look up. It is
  // tried only when no package clause of the scope's own unit was found.
  if (!found && via && hshLookup(table, via, &record) == 0) markClause(t, l, via, static_cast<UseRecord *>(record));
}

// A clause that names a renaming of u counts as a clause for u.
bool matches(AcDeclEntity *target, AcDeclEntity *u) { return target && (target == u || renamed(target) == u); }

bool hasWithNeeded(const AcDeclEntity *d, AcDeclEntity *u) {
  if (d && d->relations)
    for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
      if (ref->kind == AC_REL_WITH_NEEDED && matches(ref->target, u)) return true;
  return false;
}

// The unit declaration body w completes, or one of w's parent units, already needs u.
bool neededAbove(AcDeclEntity *w, AcDeclEntity *u) {
  if (isBody(w->kind) && hasWithNeeded(ac_DeclRelTarget(w, AC_REL_SPEC), u)) return true;
  std::unordered_set<const AcDeclEntity *> passed{w};
  AcDeclEntity *parent = nullptr;
  // The parent is replaced in place. Because passed starts with w and insert reports a repeat, the
  // walk ends on a cycle of parent units, and also if the call leaves parent unchanged.
  for (alParentUnit(nullptr, w, &parent); parent && passed.insert(parent).second;
       alParentUnit(nullptr, parent, &parent))
    if (hasWithNeeded(parent, u)) return true;
  return false;
}

bool ancestorByName(const AcDeclEntity *w, const AcDeclEntity *u) {
  const int n = strLen(u->longName);
  // The dot test keeps a mere common prefix from counting: for u "Ada.Text" (n = 8), w
  // "Ada.Text.Io" has a dot at index 8 and matches, while "Ada.Textual" has a 'u' there and does
  // not. A unit is not its own ancestor, since w must be longer.
  return n > 0 && strLen(w->longName) > n && strNICmp(w->longName, u->longName, n) == 0 && w->longName[n] == '.';
}

void useClause(AcDeclEntity *scope, int32_t code, AcDeclEntity *target, uint32_t line, int32_t column) {
  if (!scope) return;
  ac_DeclRelationAdd(scope, ac_DeclRefAlloc(code, target, line, column));
  // The relation has to be appended first, because the fill reads the scope's relations. A table
  // that does not exist yet is left to markScope, which builds it with this clause included.
  if (scope->temp && scope->temp->useTable) ac_UseTableFill(scope);
}

}  // namespace

// Differs from ac_RefCodeSet for three kinds. Kind 3 gives use for an object, task or protected
// target and plain ref otherwise; kind 8 starts as dropped, where setting it gives handle; kind 13
// becomes an association instead of a ref.
int32_t ac_RefCodeNew(int kind, const AcDeclEntity *target) {
  switch (kind) {
    case 3: {
      auto *t = const_cast<AcDeclEntity *>(target);
      const bool used = alIsObject(nullptr, t) || (t && (t->kind == AC_TASK || t->kind == AC_PROTECTED));
      return used ? AC_REL_USE : AC_REL_REF;
    }
    case 8: return AC_REL_DROPPED;
    case 13: return AC_REL_ASSOCIATION;
    default: return ac_RefCodeSet(kind);
  }
}

int32_t ac_RefCodeSet(int kind) {
  static constexpr int32_t codes[] = {
      AC_REL_REF,         AC_REL_SET,         AC_REL_SET_INIT,     AC_REL_USE,        AC_REL_SET_AND_USE,
      AC_REL_END,         AC_REL_END_UNNAMED, AC_REL_RAISE,        AC_REL_HANDLE,     AC_REL_CALL,
      AC_REL_CALL_ACCESS, AC_REL_SILENT,      AC_REL_SILENT,       AC_REL_REF,        AC_REL_DOT,
      AC_REL_REF,         AC_REL_REF_CONVERT, AC_REL_ABORT,        AC_REL_USE_ACCESS, AC_REL_ELABORATE_BODY_IMPLICIT,
      AC_REL_ELABORATE_BODY, AC_REL_IMPORT,   AC_REL_DROPPED,
  };  // by public kind 0 .. 22; 0 and every kind past 22 give ref
  // The bound follows the table's size, so a new code can simply be appended. Kind 16 gives
  // AC_REL_REF_CONVERT; 23 and -1 fall back to ref.
  return kind > 0 && kind < static_cast<int>(sizeof codes / sizeof codes[0]) ? codes[kind] : AC_REL_REF;
}

int acReference(ALDatabase *, AcDeclEntity *scope, AcDeclEntity *target, int kind, AcDeclRef **out) {
  // Cleared first, so the caller sees null whenever no reference is made or kept.
  answer(out, nullptr);
  if (scope && target) answer(out, pending(scope, ac_RefCodeNew(kind, target), target, 0, 0));
  return ac_ErrSet(0);
}

int acRefPositionSet(ALDatabase *, AcDeclRef *ref, uint32_t line, int32_t column) {
  if (ref) {
    ref->line = line;
    ref->column = ac_ColumnStored(column);
  }
  return ac_ErrSet(0);
}

int acRefKindSet(ALDatabase *, AcDeclRef *ref, int kind) {
  if (ref) ref->kind = ac_RefCodeSet(kind);
  return ac_ErrSet(0);
}

int acCall(ALDatabase *, AcDeclEntity *scope, AcDeclEntity *callee, int dispatching, int indirect, AcDeclRef **out) {
  answer(out, nullptr);
  const int32_t code = dispatching && indirect ? AC_REL_CALL_DISPATCH_INDIRECT
                       : dispatching           ? AC_REL_CALL_DISPATCH
                       : indirect              ? AC_REL_CALL_INDIRECT
                                               : AC_REL_CALL;
  if (scope && callee) answer(out, pending(scope, code, callee, 0, 0));
  return ac_ErrSet(0);
}

int acCallAccess(ALDatabase *, AcDeclEntity *scope, AcDeclRef *ref) {
  if (!scope || !ref) return ac_ErrSet(0);
  // The old record stays linked in its chain and just changes its code, so pointers to it remain
  // usable; its target and position carry over to the new reference.
  ref->kind = AC_REL_DROPPED;
  pending(scope, AC_REL_CALL_ACCESS, ref->target, ref->line, ref->column);
  return ac_ErrSet(0);
}

int acCallParamActual(ALDatabase *, AcDeclEntity *scope, AcDeclRef *ref, uint32_t line, int32_t column) {
  if (ref) ac_RelationTo(scope, AC_REL_CALL_PARAM_ACTUAL, ref->target, line, column);
  return ac_ErrSet(0);
}

int acCallParamFormal(ALDatabase *, AcDeclEntity *formal, AcDeclRef *ref, uint32_t line, int32_t column) {
  if (!ref || !ref->target || !formal) return ac_ErrSet(0);
  ac_RelationTo(ref->target, AC_REL_CALL_PARAM_FORMAL, formal, line, column);
  // The actual's target now carries a relation that is to last only until the unit is written, so
  // that declaration is noted here.
  ac_TempRelDeclNote(ref->target);
  return ac_ErrSet(0);
}

int acAccessAttrPrefix(ALDatabase *, AcDeclEntity *d, AcDeclEntity *entity, uint32_t line, int32_t column) {
  ac_RelationTo(d, AC_REL_ACCESS_ATTR_PREFIX, entity, line, column);
  return ac_ErrSet(0);
}

int acAccessAttrRef(ALDatabase *, AcDeclEntity *d, AcDeclEntity *entity, uint32_t line, int32_t column) {
  ac_RelationTo(d, AC_REL_ACCESS_ATTR_TYPED, entity, line, column);
  return ac_ErrSet(0);
}

int acRaiseImplicit(ALDatabase *, AcDeclEntity *handler, uint32_t line, int32_t column) {
  if (!handler || handler->kind != AC_EXCEPTION_HANDLER || !handler->relations) return ac_ErrSet(0);
  // The new references go to the handler's pending list, not to the relations being walked, so the
  // loop does not meet its own additions.
  for (AcDeclRef *ref = handler->relations->first; ref; ref = ref->next)
    if (ref->kind == AC_REL_HANDLE) pending(handler, AC_REL_RAISE_IMPLICIT, ref->target, line, column);
  return ac_ErrSet(0);
}

int acWith(ALDatabase *, AcDeclEntity *unit, AcDeclEntity *withed, uint32_t line, int32_t column) {
  if (withed)
    ac_RelationTo(unit, withed->kind == AC_UNKNOWN_UNIT ? AC_REL_WITH_NEEDED : AC_REL_WITH, withed, line, column);
  return ac_ErrSet(0);
}

int acWithNeeded(ALDatabase *, AcDeclEntity *w, AcDeclEntity *u) {
  if (!w || !u) return ac_ErrSet(0);
  for (AcDeclRef *ref = w->relations ? w->relations->first : nullptr; ref; ref = ref->next) {
    // A clause already found redundant matches too: it is still the with clause for u.
    const bool clause = ref->kind == AC_REL_WITH || ref->kind == AC_REL_WITH_NEEDED || ref->kind == AC_REL_WITH_REDUNDANT;
    if (!clause || !matches(ref->target, u)) continue;
    // Only a clause not yet judged changes. If w's specification or a parent unit already needs u,
    // it is redundant; if u is an ancestor of w by name, it keeps the plain code; otherwise it
    // becomes needed.
    if (ref->kind == AC_REL_WITH) {
      if (neededAbove(w, u))
        ref->kind = AC_REL_WITH_REDUNDANT;
      else if (!ancestorByName(w, u))
        ref->kind = AC_REL_WITH_NEEDED;
    }
    // The first clause for u settles the matter, so a later duplicate keeps its code and no access
    // relation is made.
    return ac_ErrSet(0);
  }
  AcDeclRef *access = w->relations ? ac_DeclRelFind(w->relations, AC_REL_WITHACCESS, AC_ANY_KIND) : nullptr;
  while (access && access->target != u) access = ac_DeclRelFindNext(access, AC_REL_WITHACCESS, AC_ANY_KIND);
  // Without a clause of its own, w reaches u some other way. The search before this keeps a second
  // call for the same u from adding another relation.
  if (!access) ac_RelationTo(w, AC_REL_WITHACCESS, u);
  return ac_ErrSet(0);
}

int acUsePackage(ALDatabase *, AcDeclEntity *scope, AcDeclEntity *package, uint32_t line, int32_t column) {
  // A clause for an unknown package starts out as needed, and ac_UseTableFill, which takes the
  // plain code, therefore never enters it.
  const bool unknown = !package || package->kind == AC_UNKNOWN || package->kind == AC_UNKNOWN_UNIT;
  useClause(scope, unknown ? AC_REL_USEPACKAGE_NEEDED : AC_REL_USEPACKAGE, package, line, column);
  return ac_ErrSet(0);
}

int acUseType(ALDatabase *, AcDeclEntity *scope, AcDeclEntity *type, uint32_t line, int32_t column) {
  const bool unknown = !type || type->kind == AC_UNKNOWN;
  useClause(scope, unknown ? AC_REL_USETYPE_NEEDED : AC_REL_USETYPE, type, line, column);
  return ac_ErrSet(0);
}

int acUseNeeded(ALDatabase *, AcDeclEntity *scope, AcDeclEntity *entity, AcDeclEntity *via, int extra) {
  if (!scope || !entity || extra) return ac_ErrSet(0);
  // Use clauses are looked up from a unit, body or block; any other declaration is first replaced
  // by its enclosing scope, which may turn out to be null.
  if (!isUnitSpec(scope->kind) && !isBody(scope->kind) && scope->kind != AC_BLOCK)
    alEnclosingScope(nullptr, scope, &scope);
  if (!scope) return ac_ErrSet(0);
  // Taken once, from the innermost scope, so that clauses found further out are still compared
  // with the unit the reference is made from.
  AcDeclEntity *l = libraryUnit(scope);
  if (!via) via = ac_DeclRelTarget(entity, AC_REL_OPERATION_FOR);
  // Goes on outwards after a hit, because enclosing scopes and blocks have clauses and tables of
  // their own to be marked.
  for (AcDeclEntity *t = scope; t; alEnclosingScopeOrBlock(nullptr, t, &t)) markScope(t, l, entity, via);
  return ac_ErrSet(0);
}
