// Reference recording: references made pending on the declaration that contains the name (or on
// the entities a declaration declares), calls with their renaming, copy, predefined, dispatching
// and re-raise cases, the retyping of references already made, call-access references, parameter
// links and the relations of access attributes.
#include <strings.h>

#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// The switch is consulted by decRefAdd only; calls are recorded by decCallRef whatever its value.
// The origins list is owned here.
struct RefState {
  bool on = true;
  LsList *origins = nullptr;  // one-word cells of declarations; null or empty: the enclosing scope
};
RefState refs;

// A list element holds a cell that in turn holds the reference, hence the double step. An empty
// element gives null, which retype accepts and ignores.
AcDeclRef *refOf(const LsElement *e) { return e && e->datum ? *static_cast<AcDeclRef **>(e->datum) : nullptr; }

AcDeclRef *lastRef(LsList *list) { return list ? refOf(list->last) : nullptr; }

void retype(AcDeclRef *ref, int code) {
  if (ref) acRefKindSet(dec_Store(), ref, code);
}

void retypeLast(LsList *list, int code) { retype(lastRef(list), code); }

// The result may be null when the store makes no reference, and then no position is set.
AcDeclRef *referenceFrom(AcDeclEntity *source, AcDeclEntity *target, uint32_t line, int32_t column, int code) {
  AcDeclRef *ref = nullptr;
  acReference(dec_Store(), source, target, code, &ref);
  if (ref) acRefPositionSet(dec_Store(), ref, line, column);
  return ref;
}

// False means the store reported a failure. Success can still leave the result null, in which case
// there is no position to set.
bool callAt(AcDeclEntity *caller, AcDeclEntity *callee, int dispatching, int indirect, uint32_t line,
            int32_t column, AcDeclRef **out) {
  *out = nullptr;
  if (acCall(dec_Store(), caller, callee, dispatching, indirect, out) != 0) return false;
  return !*out || acRefPositionSet(dec_Store(), *out, line, column) == 0;
}

}  // namespace

// A plain flag, not a counter: one decRefsOn undoes any number of decRefsOff calls, so nested uses
// don't add up.
void decRefsOff() { refs.on = false; }
void decRefsOn() { refs.on = true; }
int decRefsAreOn() { return refs.on ? 1 : 0; }

// After this, decRefAdd falls back to the declaration of the context it is given.
void decRefOriginClear() {
  lsDestroy(refs.origins);
  refs.origins = nullptr;
}

// Builds a list of its own, so the caller keeps the one passed in. The old list is destroyed
// first, so the argument must not be the list already held here.
void decRefOriginSet(LsList *origins) {
  decRefOriginClear();
  if (!origins) return;
  refs.origins = al_CellListNew();
  for (LsElement *e = origins->first; e; e = e->next) {
    AcDeclEntity *d = e->datum ? al_CellHandle(e->datum) : nullptr;
    // Null declarations are left out. If none remain, the list is empty and decRefAdd treats it
    // like no list at all.
    if (alHandleCompare(d, nullptr) != 0) al_CellListAppend(refs.origins, d);
  }
}

// Records one reference per origin, or a single one from the context when there are no origins.
// While references are off, nothing is made and the result is null.
void decRefAdd(ASYMHandle context, AcDeclEntity *target, uint32_t line, int32_t column, int code, AcDeclRef **out) {
  if (out) *out = nullptr;
  if (!refs.on) return;
  ALDatabase *store = dec_Store();
  if (alIsPrivateType(store, target) || alIsIncompleteType(store, target)) {
    // References to a private or incomplete type go to its full type, once it is known. (The
    // store's "full view or self" answers a partial view itself, so the full view is asked here.)
    AcDeclEntity *full = nullptr;
    // Without a known full view the reference stays on the partial one.
    if (alFullView(store, target, &full) == 0 && full) target = full;
  }
  AcDeclRef *last = nullptr;
  if (asym_ListCount(refs.origins) == 0) {
    last = referenceFrom(asymDeclHandle(context), target, line, column, code);
  } else {
    // With origins A and B, as for "A, B : T", T gets two references, and the caller receives only
    // the one made from B.
    for (LsElement *e = refs.origins->first; e; e = e->next)
      last = referenceFrom(al_CellHandle(e->datum), target, line, column, code);
  }
  if (out) *out = last;
}

// The outcome is left in dec's error code: 0 when done, 139 on failure. The result stays null
// unless the end is reached.
void decCallRef(ASYMHandle context, ASYMHandle callee, RslvAggr *, uint32_t line, int32_t column, int dispatching,
                char *prefixText, AcDeclRef **out) {
  if (out) *out = nullptr;
  ALDatabase *store = dec_Store();
  // Done before any check, so the scopes learn of the use even when no call gets recorded, as for
  // a predefined operator.
  asymReference(context, callee, prefixText);
  AcDeclEntity *called = callee.declaration;
  const ASYMHandle scope = asymEnclosingScope(context, 0, 0);
  AcDeclEntity *caller = scope.declaration;
  int16_t scopeKind = 0, calleeKind = 0;
  if (asymSymKind(scope, &scopeKind) != 0 || asymSymKind(callee, &calleeKind) != 0) {
    dec_ErrSet(139, "");
    return;
  }
  int16_t origin = 0;
  alDeclOrigin(store, called, &origin);
  // A predefined callee ends here as a success without a call.
  if (origin == AL_ORIGIN_PREDEFINED) {
    dec_ErrSet(0, "");
    return;
  }
  // A copy that is not written stands for the declaration it was copied from, as far back as known.
  for (int step = 0; origin == AL_ORIGIN_HIDDEN_COPY && step < 10000; step++) {
    // Each round moves to the declaration copied from and reads its origin again, so the loop
    // stops at the first one that is not a hidden copy. A null or self answer keeps the last
    // declaration reached, and the cap of 10000 rounds ends a circular chain.
    AcDeclEntity *from = alInstanceCopyOf(store, called);
    if (!from || from == called) break;
    called = from;
    alDeclOrigin(store, called, &origin);
  }
  AcDeclRef *ref = nullptr;
  if (calleeKind == ASYM_PROCEDURE || calleeKind == ASYM_FUNCTION) {
    // Calling P, where P renames Q, records two calls: an indirect one to Q here, then the direct
    // one to P below. The direct call comes last, so it is the one handed back.
    AcDeclEntity *renamed = nullptr;
    if (alRenamedEntity(store, called, &renamed) == 0 && renamed &&
        !callAt(caller, renamed, dispatching, 1, line, column, &ref)) {
      dec_ErrSet(139, "");
      return;
    }
  }
  if (!callAt(caller, called, dispatching, 0, line, column, &ref)) {
    dec_ErrSet(139, "");
    return;
  }
  char *longName = nullptr;
  // A call of Reraise_Occurrence inside an exception handler also counts as an implicit raise. The
  // comparison ignores case, and the handler is looked for at the context itself, not at the
  // enclosing scope used as the caller.
  if (alDeclName(store, called, 1, &longName) == 0 && longName &&
      strcasecmp(longName, "ada.exceptions.reraise_occurrence") == 0 &&
      alIsExceptionHandler(store, context.declaration))
    acRaiseImplicit(store, context.declaration, line, column);
  memFree(longName, "alDeclName");
  if (out) *out = ref;
  dec_ErrSet(0, "");
}

// Changes every reference in the list, to code 4 when inOut is set and to code 1 otherwise.
void decRefsSet(LsList *references, int inOut) {
  for (LsElement *e = references ? references->first : nullptr; e; e = e->next) retype(refOf(e), inOut ? 4 : 1);
}

// In Pkg.Rec.F, the reference to package Pkg is retyped, while the one to object Rec keeps its
// kind.
void decRefsDot(LsList *references) {
  for (LsElement *e = references ? references->first : nullptr; e; e = e->next) {
    AcDeclRef *ref = refOf(e);
    if (ref && !alIsObject(dec_Store(), ref->target)) retype(ref, 14);
  }
}

// This and the next four change only the last reference of the list and do nothing when it is
// empty.
void decRefLastAbort(LsList *references) { retypeLast(references, 17); }
void decRefLastConvert(LsList *references) { retypeLast(references, 16); }
void decRefLastUseAccess(LsList *references) { retypeLast(references, 18); }
void decRefLastElaborate(LsList *references) { retypeLast(references, 20); }
void decRefLastImport(LsList *references) { retypeLast(references, 21); }

// Unlike its neighbours, it passes on the list's own status when the last element can't be
// fetched. A null list or a null cell is not an error.
int decRefLastRef(LsList *references) {
  if (!references) return 0;
  void *cell = nullptr;
  const int status = lsGet(references, LS_LAST, &cell);
  if (status != 0) return status;
  retype(cell ? *static_cast<AcDeclRef **>(cell) : nullptr, 15);
  return 0;
}

void decRefCallAccess(ASYMHandle context, LsList *references) {
  AcDeclRef *ref = lastRef(references);
  if (ref) acCallAccess(dec_Store(), asymDeclHandle(context), ref);
}

// Does nothing unless the link-parameters option is on. Each reference in the actual is tied to
// both sides: for an actual A + B with two references, two links go to the caller and two to the
// formal.
void decParamLinksAdd(AcDeclEntity *caller, AcDeclEntity *formal, LsList *references, uint32_t line,
                      int32_t column) {
  if (!decLinkParams() || !references) return;
  for (LsElement *e = references->first; e; e = e->next) {
    AcDeclRef *ref = refOf(e);
    if (!ref) continue;
    acCallParamActual(dec_Store(), caller, ref, line, column);
    acCallParamFormal(dec_Store(), formal, ref, line, column);
  }
}

void decAccessAttrTypedAdd(AcDeclEntity *context, AcDeclEntity *prefix, AcDeclEntity *accessType, uint32_t line,
                           int32_t column) {
  // Two relations make the chain: from the context to the prefix, then from the prefix to the
  // access type, both at the same position.
  acAccessAttrPrefix(dec_Store(), context, prefix, line, column);
  acAccessAttrRef(dec_Store(), prefix, accessType, line, column);
}
