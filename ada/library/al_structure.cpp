// The AL structure queries: they read the model's records and change nothing.
// Walks up parent-unit relations remember the units they passed, since
// erroneous source can name a unit as its own parent (directly or round a
// circle) and such a walk would never end.
#include "ada/library/al_structure.h"

#include <initializer_list>
#include <unordered_set>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

// Declaration kind -> ALDeclKind.
const int16_t al_DeclKindMap[AC_KIND_LAST + 1] = {
    29, 29, 29, 1,  3,  4,  29, 8,  9,  10,  // 0 .. 9
    11, 29, 29, 24, 24, 24, 23, 23, 23, 24,  // 10 .. 19
    24, 24, 24, 24, 24, 12, 13, 14, 29, 15,  // 20 .. 29
    21, 22, 22, 22, 16, 16, 16, 16, 23, 23,  // 30 .. 39
    23, 23, 27, 28, 28, 28, 27, 28, 28, 28,  // 40 .. 49
    25, 26, 26, 26, 25, 26, 26, 26, 19, 19,  // 50 .. 59
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19,  // 60 .. 69
    19, 19, 19, 19, 19, 19, 19, 19, 19, 18,  // 70 .. 79
    19, 19, 19, 29, 29, 29, 29, 20, 20, 6,   // 80 .. 89
    6,  7,  20,                              // 90 .. 92
};

namespace {

// Null counts as kind 0, which lets the kind predicates below take a null declaration without a
// check of their own.
int kindOf(const AcDeclEntity *d) { return d ? d->kind : 0; }

bool in(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

// Range tests rest on the numeric order of the AC kinds. A kind inserted inside a range joins
// every predicate using that range, and al_DeclKindMap, indexed by the same numbers, must move
// with it.
bool between(const AcDeclEntity *d, int first, int last) { return d && d->kind >= first && d->kind <= last; }

// The range runs up to and including AC_UNKNOWN, so an unknown name counts as a type here, and
// enclosingScope passes over it as well.
bool isTypeKind(const AcDeclEntity *d) { return between(d, AC_ACCESS_TYPE, AC_UNKNOWN); }

// Subunits count as bodies, since the ranges end at the subunit kinds. alIsEnclosedBy relies on
// this to decide whose spec relation to follow.
bool isBodyKind(int kind) {
  return kind == AC_ENTRY_BODY || (kind >= AC_FUNCTION && kind <= AC_FUNCTION_SUBUNIT) ||
         (kind >= AC_PACKAGE_BODY && kind <= AC_PACKAGE_SUBUNIT) ||
         (kind >= AC_PROCEDURE && kind <= AC_PROCEDURE_SUBUNIT) ||
         (kind >= AC_PROTECTED_BODY && kind <= AC_PROTECTED_SUBUNIT) ||
         (kind >= AC_PROTECTED_TYPE_BODY && kind <= AC_PROTECTED_TYPE_SUBUNIT) ||
         (kind >= AC_TASK_BODY && kind <= AC_TASK_SUBUNIT) || (kind >= AC_TASK_TYPE_BODY && kind <= AC_TASK_TYPE_SUBUNIT);
}

// The order of the codes matters when a declaration has both relations: the first one wins, and
// the second is read only when the first has no target.
AcDeclEntity *firstOf(const AcDeclEntity *d, int code, int otherwise) {
  AcDeclEntity *target = ac_DeclRelTarget(d, code);
  return target ? target : ac_DeclRelTarget(d, otherwise);
}

int answer(AcDeclEntity **out, AcDeclEntity *value) {
  if (out) *out = value;
  return al_ErrSet(0);
}

// A compilation is treated as no parent, so walks built on this end at the library unit. Code that
// needs the compilation itself, such as alCompilationOf, reads the parent field directly.
AcDeclEntity *parentOf(const AcDeclEntity *d) {
  if (!d || !d->parent || d->parent->kind == AC_COMPILATION) return nullptr;
  return d->parent;
}

// Leads from a child unit to its parent, or from a subunit to the unit it is separate from. Such
// links come from the source and may form a circle, so every loop over this function needs a set
// of passed units.
AcDeclEntity *parentUnitOf(const AcDeclEntity *d) { return firstOf(d, AC_REL_PARENT_LIBUNIT, AC_REL_SEPARATE_FROM); }

// A package body or subunit stands for its spec when it has one.
AcDeclEntity *specOfPackageBody(AcDeclEntity *d) {
  // A package body without a spec relation stands for itself, as does any other kind, null
  // included.
  if (d && (d->kind == AC_PACKAGE_BODY || d->kind == AC_PACKAGE_SUBUNIT))
    if (AcDeclEntity *spec = ac_DeclRelTarget(d, AC_REL_SPEC)) return spec;
  return d;
}

// The search starts at the parent, so the declaration itself is never the answer. Null means that
// nothing but passed kinds lies between it and the compilation.
AcDeclEntity *enclosingScope(AcDeclEntity *d, bool blockIsScope) {
  for (d = parentOf(d); d; d = parentOf(d)) {
    // These kinds are stepped over: a component whose parent is a record type in package P gets P,
    // not the record. Blocks are stepped over only when blockIsScope is false, which is the one
    // difference between alEnclosingScope and alEnclosingScopeOrBlock.
    const bool passed = d->kind == AC_ACCEPT || (d->kind == AC_BLOCK && !blockIsScope) ||
                        d->kind == AC_EXCEPTION_HANDLER || isTypeKind(d);
    if (!passed) return d;
  }
  return nullptr;
}

// The result is grouped by code in the order given, and by relation order within each code. A
// target reached by two codes appears once, at its first place.
int targetList(const AcDeclEntity *d, std::initializer_list<int> codes, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (d && d->relations)
    for (int code : codes)
      for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
        if (ref->kind == code) alListAdd(nullptr, *out, ref->target);
  return al_ErrSet(0);
}

}  // namespace

int alDeclKind(ALDatabase *, AcDeclEntity *d, int16_t *kind) {
  // The range check comes before the table lookup and keeps the index inside the map; null or an
  // out-of-range kind gives AL_KIND_OTHER. A pending library unit, kind 6, reads entry 6 and gives
  // 29.
  if (kind) *kind = between(d, 0, AC_KIND_LAST) ? al_DeclKindMap[d->kind] : int16_t{AL_KIND_OTHER};
  return al_ErrSet(0);
}

int alDeclOrigin(ALDatabase *, AcDeclEntity *d, int16_t *origin) {
  if (!origin) return al_ErrSet(0);
  *origin = AL_ORIGIN_SOURCE;
  // The public numbers for the copied origins lie one above the model's, hence the + 1 below. An
  // origin outside this range, or a null declaration, keeps AL_ORIGIN_SOURCE.
  if (d && d->origin >= AC_ORIGIN_HIDDEN_COPY && d->origin <= AC_ORIGIN_INSTANCE_COPY)
    *origin = static_cast<int16_t>(d->origin + 1);
  return al_ErrSet(0);
}

int alStmtKind(ALDatabase *, AcDeclEntity *d, int16_t *kind) {
  if (!kind) return al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_BLOCK: *kind = AL_STMT_BLOCK; break;
    case AC_ACCEPT: *kind = AL_STMT_ACCEPT; break;
    case AC_EXCEPTION_HANDLER: *kind = AL_STMT_HANDLER; break;
    default: *kind = AL_STMT_OTHER;
  }
  return al_ErrSet(0);
}

int32_t alDeclKindRaw(ALDatabase *, AcDeclEntity *d) { return kindOf(d); }

int alIsLibrary(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_LIBRARY; }
int alIsCompilation(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_COMPILATION; }
int alIsPendingUnit(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_PENDING_UNIT; }
// The flag is read only for a pending unit. Once a unit constructor has given the declaration its
// real kind, the answer is 0 even if the flag is still set.
int alIsPrivatePendingUnit(ALDatabase *, AcDeclEntity *d) {
  return kindOf(d) == AC_PENDING_UNIT && ac_DeclFlagTest(d, AC_FLAG_PRIVATE_UNIT);
}
int alIsSubunit(ALDatabase *, AcDeclEntity *d) {
  return in(kindOf(d), {AC_FUNCTION_SUBUNIT, AC_PACKAGE_SUBUNIT, AC_PROCEDURE_SUBUNIT, AC_PROTECTED_SUBUNIT,
                        AC_PROTECTED_TYPE_SUBUNIT, AC_TASK_SUBUNIT, AC_TASK_TYPE_SUBUNIT});
}
// The range covers the formal subprogram kinds and the predefined operator and enumeration kinds,
// so these count as specs along with the listed ones.
int alIsSpec(ALDatabase *, AcDeclEntity *d) {
  return between(d, AC_FORMAL_FUNC_BOX, AC_PREDEF_ENUM) ||
         in(kindOf(d), {AC_PACKAGE_SPEC, AC_PROCEDURE_SPEC, AC_PROTECTED, AC_PROTECTED_TYPE, AC_TASK, AC_TASK_TYPE});
}
int alIsBody(ALDatabase *, AcDeclEntity *d) { return d && isBodyKind(d->kind); }
int alIsStub(ALDatabase *, AcDeclEntity *d) {
  return in(kindOf(d), {AC_FUNCTION_STUB, AC_PACKAGE_STUB, AC_PROCEDURE_STUB, AC_PROTECTED_STUB,
                        AC_PROTECTED_TYPE_STUB, AC_TASK_STUB, AC_TASK_TYPE_STUB});
}
int alIsPackage(ALDatabase *, AcDeclEntity *d) { return between(d, AC_PACKAGE_SPEC, AC_PACKAGE_SUBUNIT); }
int alIsFunction(ALDatabase *, AcDeclEntity *d) {
  return between(d, AC_FORMAL_FUNC_BOX, AC_FORMAL_FUNC) || between(d, AC_FUNCTION_SPEC, AC_FUNCTION_SUBUNIT);
}
int alIsProcedure(ALDatabase *, AcDeclEntity *d) {
  return between(d, AC_FORMAL_PROC_BOX, AC_FORMAL_PROC) || between(d, AC_PROCEDURE_SPEC, AC_PROCEDURE_SUBUNIT);
}
int alIsPredefOp(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_PREDEF_OP; }
int alIsPredefEnum(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_PREDEF_ENUM; }
int alIsType(ALDatabase *, AcDeclEntity *d) { return isTypeKind(d); }
int alIsSubtype(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_SUBTYPE; }
int alIsPrivateType(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_PRIVATE_TYPE; }
int alIsIncompleteType(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_INCOMPLETE_TYPE; }
int alIsRecordExtension(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_RECORD_EXTENSION; }
int alIsModularType(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_MODULAR_TYPE; }
int alIsTaskType(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_TASK_TYPE; }
int alIsProtectedType(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_PROTECTED_TYPE; }
int alIsObject(ALDatabase *, AcDeclEntity *d) {
  // Parameters and components count as objects. A named number is tested by itself because it lies
  // outside both ranges.
  return kindOf(d) == AC_NAMED_NUMBER || between(d, AC_PARAM, AC_PARAM_OUT) || between(d, AC_COMPONENT, AC_OBJECT);
}
// Plain AC_PARAM is missing here although alIsObject accepts it, so such a parameter is an object
// but not a variable. An unknown name is accepted as a variable.
int alIsVariable(ALDatabase *, AcDeclEntity *d) {
  return in(kindOf(d), {AC_PARAM_IN_OUT, AC_PARAM_OUT, AC_UNKNOWN, AC_COMPONENT, AC_VARIANT_COMPONENT,
                        AC_DISCRIMINANT, AC_OBJECT});
}
int alIsComponent(ALDatabase *, AcDeclEntity *d) {
  return in(kindOf(d), {AC_COMPONENT, AC_VARIANT_COMPONENT, AC_DISCRIMINANT});
}
int alIsConstant(ALDatabase *, AcDeclEntity *d) {
  return in(kindOf(d), {AC_NAMED_NUMBER, AC_CONSTANT, AC_DEFERRED_CONSTANT});
}
int alIsException(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_EXCEPTION; }
int alIsExceptionHandler(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_EXCEPTION_HANDLER; }
int alIsUnknown(ALDatabase *, AcDeclEntity *d) { return kindOf(d) == AC_UNKNOWN; }
int alIsUnknownAny(ALDatabase *, AcDeclEntity *d) { return between(d, AC_UNKNOWN, AC_UNKNOWN_UNIT); }
// Only an array type without the constrained flag answers 0. Every other kind answers 1, and so
// does null; alIsConstrainedArray is the test that also demands an array.
int alIsConstrained(ALDatabase *al, AcDeclEntity *d) {
  return !(kindOf(d) == AC_ARRAY_TYPE && !alIsConstrainedArray(al, d));
}
int alIsConstrainedArray(ALDatabase *, AcDeclEntity *d) {
  return kindOf(d) == AC_ARRAY_TYPE && ac_DeclFlagTest(d, AC_FLAG_CONSTRAINED);
}

int al_FlagTest(const AcDeclEntity *d, int bit) { return ac_DeclFlagTest(d, bit); }
int alIsAbstract(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_ABSTRACT); }
int alIsAliased(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_ALIASED); }
int alIsAnonymous(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_ANONYMOUS); }
int alHasCharLiterals(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_CHAR_LITERALS); }
int alIsFormal(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_FORMAL); }
int alIsGeneric(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_GENERIC); }
int alIsLimited(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_LIMITED); }
int alIsTagged(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_TAGGED); }
int alIsPrivatePartOpen(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_PRIVATE_PART_OPEN); }
int alPrivTyDefFlag(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_PRIVATE_TYPE_OPTION); }
int alHasBodyStubs(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_HAS_STUBS); }
int alIsInPrivatePart(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_IN_PRIVATE_PART); }
int alIsFormalPartOpen(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_FORMAL_PART_OPEN); }
int alHasDefault(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_HAS_DEFAULT); }
int alIsExcluded(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_EXCLUDED); }
int alIsRedeclared(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_REDECLARED); }
int alIsExternal(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_EXTERNAL); }
int alIsUnresolvedExternal(ALDatabase *, AcDeclEntity *d) { return al_FlagTest(d, AC_FLAG_UNRESOLVED_EXTERNAL); }

AcDeclRef *al_RelationFind(AcDeclRefList *chain, int32_t code, int32_t kind) { return ac_DeclRelFind(chain, code, kind); }
AcDeclRef *al_RelationNext(AcDeclRef *ref, int32_t code, int32_t kind) { return ac_DeclRelFindNext(ref, code, kind); }

int alSpecOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, ac_DeclRelTarget(d, AC_REL_SPEC)); }
int alStubOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, ac_DeclRelTarget(d, AC_REL_STUB)); }
int alRenamedEntity(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_RENAME));
}
// Looks at the direct relation only. For a renaming of a renaming, alRenamedEntity likewise gives
// the next link and not the end of the chain.
int alIsRenaming(ALDatabase *, AcDeclEntity *d) { return ac_DeclRelTarget(d, AC_REL_RENAME) != nullptr; }
int alParentUnit(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, parentUnitOf(d)); }
// Reads the same two relations as alParentUnit in the opposite order, so the answers differ only
// for a declaration that has both.
int alSeparateParent(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, firstOf(d, AC_REL_SEPARATE_FROM, AC_REL_PARENT_LIBUNIT));
}
int alHasParentUnit(ALDatabase *, AcDeclEntity *d) { return parentUnitOf(d) != nullptr; }
// Works from either side: a completing declaration leads to the one it completes, and a completed
// one leads to its completion.
int alOtherView(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, firstOf(d, AC_REL_COMPLETES, AC_REL_COMPLETED_BY));
}
int alOtherViewOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return alOtherView(al, d, out); }
int alVariantDiscriminant(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_GOVERNING_DISCRIMINANT));
}
// The answer is the return value here, so the error code is set separately instead of through
// answer.
AcDeclEntity *alOverridden(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  return ac_DeclRelTarget(d, AC_REL_OVERRIDE);
}

int alWithList(ALDatabase *, AcDeclEntity *d, LsList **out) { return targetList(d, {AC_REL_WITH}, out); }
// Clauses recorded as AC_REL_USEPACKAGE come before those recorded as needed, whatever their order
// among the relations.
int alUsePackageList(ALDatabase *, AcDeclEntity *d, LsList **out) {
  return targetList(d, {AC_REL_USEPACKAGE, AC_REL_USEPACKAGE_NEEDED}, out);
}
int alUseTypeList(ALDatabase *, AcDeclEntity *d, LsList **out) {
  return targetList(d, {AC_REL_USETYPE, AC_REL_USETYPE_NEEDED}, out);
}
int alOverrides(ALDatabase *, AcDeclEntity *d, LsList **out) { return targetList(d, {AC_REL_OVERRIDING_OP}, out); }

int alLibrary(ALDatabase *, AcDeclEntity **out) {
  // Starts as null so that the answer is defined even if the call leaves the argument untouched;
  // alLibraries and alLibraryByName do the same.
  AcDeclEntity *library = nullptr;
  acLibraryDecl(&library);
  return answer(out, library);
}

int alLibraries(ALDatabase *al, LsList **out) {
  if (!out) return al_ErrSet(0);
  AcDeclEntity *library = nullptr;
  acLibraryDecl(&library);
  al_ListNew(out);
  // A null library is dropped by alListAdd, so the list then comes back empty and never holds a
  // null element.
  return alListAdd(al, *out, library);
}

int alLibraryName(ALDatabase *, AcDeclEntity *library, char **out) {
  if (!out) return al_ErrSet(0);
  *out = nullptr;
  if (library) al_StringStore(out, library->name);
  return al_ErrSet(0);
}

int alLibraryByName(ALDatabase *, const char *name, AcDeclEntity **out) {
  AcDeclEntity *library = nullptr;
  acLibraryDecl(&library);
  // There is a single library to compare with, so the result is either that one or null.
  return answer(out, library && name && strICmp(library->name, name) == 0 ? library : nullptr);
}

int alCompilationName(ALDatabase *, AcDeclEntity *compilation, char **out) {
  if (!out) return al_ErrSet(0);
  // A null compilation gives a new empty text, not null as in alLibraryName and alDeclName, so the
  // caller has a text to free either way.
  al_StringStore(out, compilation ? compilation->name : "");
  return al_ErrSet(0);
}

int alUnits(ALDatabase *al, AcDeclEntity *library, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  // The library serves only as a null check; the elements come from the store. The new list holds
  // the same compilation pointers, which the store still owns, so freeing the list leaves them
  // alive.
  if (al && library && al->units)
    for (LsElement *e = al->units->first; e; e = e->next) alListAdd(al, *out, static_cast<AcDeclEntity *>(e->datum));
  return al_ErrSet(0);
}

int alLibraryUnits(ALDatabase *al, LsList *units, LsList **out) {
  if (!out) return al_ErrSet(0);
  LsList *own = nullptr;
  if (!units) alUnits(al, nullptr, &own);
  al_ListNew(out);
  for (LsElement *e = (units ? units : own)->first; e; e = e->next) {
    auto *compilation = static_cast<AcDeclEntity *>(e->datum);
    // Elements that are not compilations, and compilations that declare nothing, are skipped, so a
    // mixed list is accepted.
    if (kindOf(compilation) != AC_COMPILATION || !compilation->declaredItems) continue;
    for (AcDeclRef *ref = compilation->declaredItems->first; ref; ref = ref->next) alListAdd(al, *out, ref->target);
  }
  // Destroys only a list made in this call; one passed by the caller stays the caller's.
  lsDestroy(own);
  return al_ErrSet(0);
}

// A compilation is its own answer. A declaration whose parents never reach one gives null.
int alCompilationOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  while (d && d->kind != AC_COMPILATION) d = d->parent;
  return answer(out, d);
}

// Stops one level below the compilation, where alCompilationOf goes on to the compilation itself.
// A declaration without a parent is its own answer, and null stays null.
int alLibUnitOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  while (d && d->parent && d->parent->kind != AC_COMPILATION) d = d->parent;
  return answer(out, d);
}

int alDeclParent(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, parentOf(d)); }
int alDeclScope(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return alDeclParent(al, d, out); }
// True when the parent is a compilation and also when there is no parent at all, which includes a
// null declaration.
int alIsLibraryUnit(ALDatabase *, AcDeclEntity *d) { return parentOf(d) == nullptr; }
int alEnclosingScope(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, enclosingScope(d, false)); }
int alEnclosingScopeOrBlock(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, enclosingScope(d, true));
}

int alDeclChildren(ALDatabase *al, AcDeclEntity *d, int withParameters, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (!d || !d->declaredItems) return al_ErrSet(0);
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    // Without withParameters, items of the parameter kinds are left out unless they carry the
    // formal flag. Generic formals share those kinds and are thus kept.
    if (!withParameters && between(item, AC_PARAM, AC_PARAM_OUT) && !ac_DeclFlagTest(item, AC_FLAG_FORMAL)) continue;
    alListAdd(al, *out, item);
  }
  return al_ErrSet(0);
}

// Climbs in two stages, first by containment to the outermost scope, then by parent-unit
// relations. For a procedure in the body of child package A.B, the body is replaced by the spec of
// A.B, and the walk then leads to A.
int alUnitRoot(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  if (!out) return al_ErrSet(0);
  *out = nullptr;
  if (!d) return al_ErrSet(0);
  AcDeclEntity *root = d;
  while (AcDeclEntity *scope = enclosingScope(root, false)) root = scope;
  root = specOfPackageBody(root);
  // The start is entered first so that a unit naming itself as parent is caught on the first step.
  std::unordered_set<const AcDeclEntity *> passed{root};
  while (AcDeclEntity *parent = parentUnitOf(root)) {
    // A circle has no root, so the out argument stays null as cleared above.
    if (!passed.insert(parent).second) return al_ErrSet(0);
    root = parent;
  }
  *out = root;
  return al_ErrSet(0);
}

int alIsAncestorUnit(ALDatabase *, AcDeclEntity *unit, AcDeclEntity *other) {
  if (!unit) return 0;
  // A package body given as unit is replaced by its spec before the comparison, because the chain
  // is matched by pointer.
  unit = specOfPackageBody(unit);
  std::unordered_set<const AcDeclEntity *> passed{other};
  for (AcDeclEntity *d = parentUnitOf(other); d; d = parentUnitOf(d)) {
    // Tested before the circle check, so a unit is still found when the step that reaches it also
    // closes a circle. Without a circle a unit is not its own ancestor, since the walk starts at
    // the parent of other.
    if (d == unit) return 1;
    if (!passed.insert(d).second) return 0;
  }
  return 0;
}

// Unlike alIsAncestorUnit, a declaration counts as enclosed by itself, and both containment and
// parent-unit links are followed.
int alIsEnclosedBy(ALDatabase *, AcDeclEntity *d, AcDeclEntity *other) {
  std::unordered_set<const AcDeclEntity *> passed;
  while (d) {
    // A body also matches through its spec: a procedure declared in the body of P is enclosed by
    // the spec of P, although its parents lead only to the body.
    if (d == other || (isBodyKind(d->kind) && other && ac_DeclRelTarget(d, AC_REL_SPEC) == other)) return 1;
    if (!passed.insert(d).second) return 0;
    // Containment is followed first, and the parent unit is used only at the top, where parentOf
    // gives null. The set of passed declarations covers both kinds of step.
    AcDeclEntity *next = parentOf(d);
    if (!next) next = parentUnitOf(d);
    if (!next) next = firstOf(d, AC_REL_SEPARATE_FROM, AC_REL_PARENT_LIBUNIT);
    d = next;
  }
  return 0;
}

// Builds the path from the inside out, pushing each step at the front so that the outermost unit
// comes first. The result is a cell list, so elements must be read with al_CellHandle and not cast
// to declarations.
int alFullPath(ALDatabase *, AcDeclEntity *d, LsList **out) {
  if (!out) return al_ErrSet(0);
  *out = al_CellListNew();
  if (!d) return al_ErrSet(0);
  al_CellListPush(*out, d);
  AcDeclEntity *last = d;
  for (AcDeclEntity *p = parentOf(d); p; p = parentOf(p)) {
    // Variants and variant parts are walked through but not listed: a component below a variant of
    // record R in package P, a child of A, gives A, P, R, component.
    if (p->kind != AC_VARIANT && p->kind != AC_VARIANT_PART) al_CellListPush(*out, p);
    last = p;
  }
  // The parent-unit walk goes on from the outermost declaration reached, not from d. A circle ends
  // the walk but keeps the path collected so far, where alUnitRoot gives null.
  std::unordered_set<const AcDeclEntity *> passed{last};
  for (AcDeclEntity *unit = parentUnitOf(last); unit && passed.insert(unit).second; unit = parentUnitOf(unit))
    al_CellListPush(*out, unit);
  return al_ErrSet(0);
}

int alDeclName(ALDatabase *, AcDeclEntity *d, int longName, char **out) {
  if (!out) return al_ErrSet(0);
  *out = nullptr;
  // The short name is used when no long name was recorded, so asking for the long name does not by
  // itself prove that the answer is qualified.
  if (d) al_StringStore(out, longName && d->longName ? d->longName : d->name);
  return al_ErrSet(0);
}

int alDeclText(ALDatabase *, AcDeclEntity *d, char **out) {
  if (!out) return al_ErrSet(0);
  *out = nullptr;
  if (d) al_StringStore(out, d->text);
  return al_ErrSet(0);
}

int alDeclTextOf(ALDatabase *al, AcDeclEntity *d, char **out) { return alDeclText(al, d, out); }

int alDeclPosition(ALDatabase *, AcDeclEntity *d, int32_t *file, uint32_t *line, int16_t *column) {
  if (file) *file = 0;
  if (line) *line = 0;
  if (column) *column = 0;
  // Line and column live in the temp record; a declaration without one keeps the zeros set above.
  if (d && d->temp) {
    if (line) *line = d->temp->line;
    if (column) *column = d->temp->column;
  }
  return al_ErrSet(0);
}

int32_t alDeclId(ALDatabase *, AcDeclEntity *d) { return d ? d->id : 0; }

int alDeclMask(ALDatabase *, AcDeclEntity *d, uint32_t *out) {
  if (out) *out = d ? d->operatorMask : 0;
  return al_ErrSet(0);
}

int alInitValue(ALDatabase *, AcDeclEntity *d, double *out) {
  if (out) *out = d ? d->initialValue : 0.0;
  return al_ErrSet(0);
}

int alStaticValue(ALDatabase *, AcDeclEntity *d, int32_t *out) {
  // An enumeration literal's value is its position number among its type's literals ('Pos), so that
  // ranges and counts of literals are right; any other declaration keeps the answer 1.
  int32_t value = 1;
  // A literal is looked up among the items of its parent, the enumeration type. If the type's
  // items do not contain it, the default value stands.
  if (d && d->kind == AC_ENUM_LITERAL && d->parent && d->parent->declaredItems) {
    int32_t position = 0;
    for (AcDeclRef *r = d->parent->declaredItems->first; r; r = r->next) {
      if (r->target == d) {
        value = position;
        break;
      }
      // Only literals advance the position, so other items of the type do not shift it. With Red,
      // Green, Blue the walk counts two literals before it meets Blue, giving 2.
      if (r->target && r->target->kind == AC_ENUM_LITERAL) position++;
    }
  }
  if (out) *out = value;
  return al_ErrSet(0);
}

// Null stands both for a missing property and for a declaration without a temp record. A found
// value is a copy that the caller frees, and the first property of that name wins.
char *alDeclProperty(ALDatabase *, AcDeclEntity *d, const char *name) {
  al_ErrSet(0);
  if (!d || !d->temp) return nullptr;
  for (AcDeclProperty *p = d->temp->properties; p; p = p->next)
    if (strICmp(p->name, name) == 0) return memString(p->value, "alDeclProperty");
  return nullptr;
}

FlowGraph *alFlowGraph(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  // A declaration without its own graph gets that of the nearest enclosing one. The climb ends at
  // the first declaration without a temp record, even if one further out has a graph. The graph is
  // not copied, so the caller must not free it.
  for (; d && d->temp; d = d->parent)
    if (d->temp->flowGraph) return d->temp->flowGraph;
  return nullptr;
}

int alHandleCopy(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, d); }

int alValueCopy(ALDatabase *, double value, double *out) {
  if (out) *out = value;
  return al_ErrSet(0);
}

// The list is built in full before the first call of function, and al_ListEach destroys it, so
// nothing is freed here.
int alUnitsIterate(ALDatabase *al, LsList *units, ALIterateFunction function) {
  LsList *list = nullptr;
  alLibraryUnits(al, units, &list);
  return al_ListEach(list, function);
}

// Visits direct children only; function has to call this again for a child whose own items are
// wanted. Parameters are filtered as in alDeclChildren.
int alDeclChildrenIterate(ALDatabase *al, AcDeclEntity *d, int withParameters, ALIterateFunction function) {
  LsList *list = nullptr;
  alDeclChildren(al, d, withParameters, &list);
  return al_ListEach(list, function);
}
