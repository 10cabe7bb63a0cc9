// The head of a function or procedure: from the current context it opens a generic subprogram, a
// subprogram nested in a declarative part (or a generic formal one), or a library unit (also a
// child unit, a subunit, or a unit analysed again), declares it with its scope and links it to
// what it completes; the subunit-counted flag that keeps a subunit's analysis recorded once.
#include <initializer_list>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Turns the head of a function or procedure into a declared entity with a symbol in the current
// scope. exp_SubprogramHead gathers the names and positions in a Head, reads the kind of the
// context and passes on to genericUnit, nestedUnit or libraryUnit. Those look up what the name
// already stands for, create the entity, then enter its symbol and link it. They write the handle
// late, so a null handle tells the caller that the head failed. subunitCounted is shared state: a
// subunit's head sets it, and the start of the body reads and clears it.
int subunitCounted = 0;
constexpr int kKeySpecBody = 4;

// The texts and positions of the unit name, and the lists the head owns until it returns.
struct Head {
  ALDatabase *al = exp_Store();
  ASYMHandle region;
  LsList *name, *contextItems, *separate;
  bool function;
  int predefined, enumeration, privateUnit, formal;
  int symKind;
  // T is the last part of the name as written, M the same without a function's quotes, P the text
  // of the parent name and S that of the separate parent. S stays null outside libraryUnit.
  char *T = nullptr, *M = nullptr, *P = nullptr, *S = nullptr;
  uint32_t dLine = 0, qLine = 0;
  uint16_t dColumn = 0, qColumn = 0;
  int16_t stmtKind = 0, declKind = 0;

  // The three lists belong to the head from its construction, so the early returns release them
  // too and the caller must not.
  ~Head() {
    for (char *text : {T, M, P, S}) memFree(text, "exp_SubprogramHead");
    lsDestroy(name);
    lsDestroy(contextItems);
    lsDestroy(separate);
  }

  // Callers test both the result and *d, and treat success with a null entity as a failure. A
  // procedure ignores op and enumFunction.
  int create(AcDeclEntity *spec, int isPrivate, int isFormal, int op, int enumFunction, AcDeclEntity **d) const {
    return function ? acFunction(al, region.declaration, M, spec, op, enumFunction, isPrivate, isFormal, d)
                    : acProcedure(al, region.declaration, M, spec, isPrivate, isFormal, d);
  }
};

int fail() { return exp_ErrSet(187, ""); }

bool isSubprogramKind(int16_t kind) { return kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION; }

// The generic part that the generic declaration opened becomes the unit.
int genericUnit(Head &h, ASYMHandle *unit) {
  AcDeclEntity *genericParent = nullptr;
  if (alDeclParent(h.al, h.region.declaration, &genericParent) != 0) return fail();
  ASYMHandle parent{}, earlier{};
  // A generic without a parent is a library unit. Otherwise earlier and parent stay null, and the
  // redeclaration gets no parent text.
  const bool library = genericParent == nullptr;
  if (library) {
    if (asymLookupGlobalSpecReplacePU(h.T, h.P, ASYMHandle{}, &earlier) != 0) return fail();
    if (h.P && exp_ParentUnitLookup(h.P, 1, &parent, nullptr) < 0) return fail();
  }
  AcDeclEntity *d = nullptr;
  if (h.create(nullptr, library ? h.privateUnit : 0, 0, 0, 0, &d) != 0 || !d) return fail();
  ASYMHandle made{};
  if (asymUnitRedeclare(h.region, parent, library ? h.P : nullptr, earlier, h.M, h.symKind, d, SYMDB_SCOPE_CLOSED,
                        &made) != 0)
    return fail();
  if (!asymHandleIsNull(parent) &&
      acChildLibUnit(h.al, h.P, d, parent.declaration, h.qLine, h.qColumn) != 0)
    return fail();
  if (acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  return 0;
}

int nestedUnit(Head &h, ASYMHandle *unit) {
  AcDeclEntity *current = h.region.declaration;
  const int16_t k = h.declKind;
  // A subprogram is a valid context only if it is a body or the new head is a formal one; a
  // function may also stand directly in a generic subprogram. A procedure head inside a plain
  // procedure declaration therefore ends with error 124.
  const bool allowed = h.stmtKind == AL_STMT_BLOCK || k == AL_KIND_PACKAGE_SPEC || k == AL_KIND_PACKAGE_BODY ||
                       k == AL_KIND_TASK_BODY || k == AL_KIND_PROTECTED_SPEC || k == AL_KIND_PROTECTED_BODY ||
                       k == AL_KIND_GENERIC_PENDING ||
                       (isSubprogramKind(k) && (alIsBody(h.al, current) || h.formal)) ||
                       (h.function && isSubprogramKind(k) && alIsGeneric(h.al, current));
  if (!allowed) return exp_ErrSet(124, "");
  LsList *matches = nullptr;
  // This lookup has to run before the new symbol is entered, or the subprogram would turn up as
  // its own homograph.
  if (asymLookupInScopeToSource(h.region, h.M, &matches) != 0) {
    lsDestroy(matches);
    return fail();
  }
  AcDeclEntity *homograph = nullptr;
  // Stops at the first match that comes from source. A match whose origin cannot be read is passed
  // over and does not fail the head.
  for (LsElement *e = matches ? matches->first : nullptr; e && !homograph; e = e->next) {
    AcDeclEntity *d = asymIdHandle(*static_cast<const ASYMHandle *>(e->datum));
    int16_t origin = 0;
    if (d && alDeclOrigin(h.al, d, &origin) == 0 && origin == AL_ORIGIN_SOURCE) homograph = d;
  }
  lsDestroy(matches);
  // Both sides of an overloading get the flag: the earlier subprogram here, the new one once it
  // exists.
  if (homograph) acSubprogFlagSet(h.al, homograph);
  AcDeclEntity *d = nullptr;
  if (h.create(nullptr, 0, h.formal, h.predefined, h.enumeration, &d) != 0 || !d) return fail();
  if (homograph) acSubprogFlagSet(h.al, d);
  ASYMHandle made{};
  // Predefined operators and enumeration functions have no body to analyse, so they get a symbol
  // without a scope and skip the search for a spec.
  if (h.function && (h.predefined || h.enumeration)) {
    if (asymSymAdd(h.region, h.M, d, d, ASYM_FUNCTION, &made) != 0) return fail();
  } else {
    if (asymSymScopeAdd(h.region, h.M, d, d, SYMDB_SCOPE_CLOSED, h.symKind, &made) != 0) return fail();
    if (k != AL_KIND_PACKAGE_SPEC && k != AL_KIND_PROTECTED_SPEC) {
      // A body of a generic subprogram declared earlier in the scope (or in the joined spec).
      LsList *candidates = nullptr;
      if (asymLookupInBodyAndSpec(h.region, h.M, ASYMHandle{}, &candidates) != 0) {
        lsDestroy(candidates);
        return fail();
      }
      ASYMHandle spec{};
      const int code = asymLookupGenericSpecOfBody(made, candidates, &spec);
      lsDestroy(candidates);
      if (code != 0) return fail();
      // Joining here matters later: expSubprogBody searches for a spec only when none is joined
      // yet.
      if (!asymHandleIsNull(spec) &&
          (acFlowGraphNew(h.al, d) != 0 || acBodySpecLink(h.al, spec.declaration, d) != 0 ||
           asymSpecBodyJoin(spec, made) != 0))
        return fail();
    }
  }
  // A placeholder the head took over (a generic part left open by a syntax error in its formal part) may
  // be declared in its parent already: declared twice, it would be released twice.
  bool declared = false;
  if (d == h.region.declaration && d->parent && d->parent->declaredItems)
    for (const AcDeclRef *r = d->parent->declaredItems->first; r && !declared; r = r->next) declared = r->target == d;
  if (!declared && acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  return 0;
}

// The compilation unit's placeholder becomes the unit.
int libraryUnit(Head &h, ASYMHandle *unit) {
  h.S = exp_ExpandedNameText(h.separate);
  ASYMHandle earlier{}, spec{}, parent{}, stub{};
  if (asymLookupGlobalBodyReplacePU(h.M, nullptr, h.P, h.S, &earlier) != 0) return fail();
  // With both a parent name and a separate parent, the last branch applies and the unit is handled
  // as a child; subunit below is computed to match.
  if (!h.P && !h.S) {
    if (asymLookupGlobalSpecForBody(h.M, nullptr, h.symKind, &spec, nullptr) != 0) return fail();
  } else if (!h.P) {
    // Set before the lookup, so a failure from here on leaves it on until exp_SubprogramHead
    // clears it.
    subunitCounted = 1;
    if (exp_SubunitLookup(h.M, h.S, h.T, h.symKind, &parent, &stub, &spec) < 0) return fail();
  } else {
    if (asymLookupGlobalSpecForBody(h.M, h.P, h.symKind, &spec, nullptr) != 0) return fail();
    // The spec is looked up first because whether it is generic decides how the parent is looked
    // up.
    if (exp_ParentUnitLookup(h.P, alIsGeneric(h.al, spec.declaration), &parent, nullptr) < 0) return fail();
  }
  AcDeclEntity *d = nullptr;
  if (h.create(spec.declaration, h.privateUnit, 0, h.predefined, h.enumeration, &d) != 0 || !d) return fail();
  const bool subunit = h.S && !h.P;
  ASYMHandle made{};
  // Captures by reference and is called only after the symbol is entered, when d, parent and stub
  // have their final values.
  auto link = [&]() { return exp_UnitParentLink(d, parent, stub, h.S, h.P, h.qLine, h.qColumn); };
  // The order matters: a unit analysed before is replaced whatever its form, and only then do
  // subunits and children go under their parent. One whose parent handle is null falls through to
  // the plain scope entry and gets no parent link.
  if (!asymHandleIsNull(earlier)) {
    if (exp_ReplacePU(earlier, parent, h.T, d, 0, h.symKind, &made) != 0) return fail();
    if (link() != 0) return fail();
  } else if (subunit && !asymHandleIsNull(parent)) {
    if (asymLibUnitBodyAdd(h.region, h.S, h.M, d, d, h.symKind, parent, &made) != 0) {
      // A wrong context is the user's error and becomes 124; other failures stay internal ones.
      if (asymErrGet() != ASYM_ERR_BAD_CONTEXT) return fail();
      asymErrClear();
      return exp_ErrSet(124, "");
    }
    if (link() != 0) return fail();
  } else if (h.P && !asymHandleIsNull(parent)) {
    if (asymLibUnitAdd(h.region, h.P, h.T, d, d, h.symKind, parent, &made) != 0 || link() != 0) return fail();
  } else if (asymSymScopeAdd(h.region, h.M, d, d, SYMDB_SCOPE_CLOSED, h.symKind, &made) != 0) {
    return fail();
  }
  if (!asymHandleIsNull(spec) && asymSpecBodyJoin(spec, made) != 0) return fail();
  if (subunitCounted) exp_ParseCount(h.T, h.S, kKeySpecBody, made);
  if (acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  if (h.contextItems) {
    // Runs after *unit is written, so a failing context clause returns its code and the caller
    // still gets the declared unit.
    if (const int code = exp_Context(made, h.contextItems, h.region.declaration); code != 0) return code;
  }
  return 0;
}

}  // namespace

int exp_SubunitCounted() { return subunitCounted; }
void exp_SubunitCountedSet(int on) { subunitCounted = on; }

int exp_SubprogramHead(ASYMHandle region, LsList *name, bool function, int predefinedOperator, int enumeration,
                       LsList *contextItems, LsList *separateParent, int privateUnit, int formal, ASYMHandle *unit) {
  Head h{.region = region,
         .name = name,
         .contextItems = contextItems,
         .separate = separateParent,
         .function = function,
         .predefined = function ? predefinedOperator : 0,
         .enumeration = function ? enumeration : 0,
         .privateUnit = privateUnit,
         .formal = formal,
         .symKind = function ? ASYM_FUNCTION : ASYM_PROCEDURE};
  // Clears the previous error, since the final exp_ErrCode would otherwise report it for this
  // head.
  exp_ErrSet(0, "");
  if (!name || lsCount(name) == 0) {
    *unit = region;
    return 0;
  }
  const auto *last = static_cast<const ExpStringRef *>(name->last->datum);
  h.T = memString(last->text, "exp_SubprogramHead");
  // For a function written "+" T keeps the quotes and M is the bare +. A procedure gets a second
  // copy because the destructor frees T and M separately.
  h.M = function ? rslvRemoveQuotes(h.T) : memString(h.T, "exp_SubprogramHead");
  h.P = exp_ParentNameText(name);
  h.dLine = last->line;
  h.dColumn = last->column;
  exp_ParentNamePosition(name, separateParent, &h.qLine, &h.qColumn);
  if (alStmtKind(h.al, region.declaration, &h.stmtKind) != 0 || alDeclKind(h.al, region.declaration, &h.declKind) != 0)
    return fail();
  ASYMHandle made{};
  int code = 0;
  const bool library = alIsPendingUnit(h.al, region.declaration) && !formal;
  if (!library) {
    // Formal subprograms, predefined operators and enumeration functions do not complete the
    // pending generic part, so nestedUnit declares them inside it.
    const bool generic = h.declKind == AL_KIND_GENERIC_PENDING && !formal && !h.predefined && !h.enumeration;
    code = generic ? genericUnit(h, &made) : nestedUnit(h, &made);
  } else {
    code = libraryUnit(h, &made);
  }
  // The helpers fill made only after their declaring steps succeed, so on failure *unit is left as
  // the caller had it.
  if (asymHandleIsNull(made)) {
    // A library head that declared nothing leaves no body start to clear the flag it set.
    if (library) subunitCounted = 0;
    return code;
  }
  *unit = made;
  if (code != 0) return code;
  exp_ParentNameRefs(made, name, separateParent);
  return exp_ErrCode();
}
