// The grammar actions of packages: the declaration's head (generic, nested or library package, with the
// guard of package Standard), the body head (nested or library body, child body or subunit, with
// the package declaration it completes) and the start of a private part.
#include <strings.h>

#include <initializer_list>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

constexpr int kKeyBody = 1;
constexpr int kKeySpec = 3;

// Serves failed library and symbol calls, so heads can return it directly; code 187 carries no
// text.
int fail() { return exp_ErrSet(187, ""); }

// The texts and positions of a package's name, and the lists the head owns until it returns.
struct Head {
  ALDatabase *al = exp_Store();
  ASYMHandle region;
  LsList *name, *contextItems, *separate;
  char *N = nullptr, *P = nullptr, *S = nullptr;
  uint32_t dLine = 0, qLine = 0;
  uint16_t dColumn = 0, qColumn = 0;
  int16_t stmtKind = 0, declKind = 0;

  // Both entry points build a Head first, so these lists and texts are released on every way out,
  // early returns included. A Head is passed by reference because a copy would free everything
  // twice.
  ~Head() {
    for (char *text : {N, P, S}) memFree(text, "expPackage");
    lsDestroy(name);
    lsDestroy(contextItems);
    lsDestroy(separate);
  }

  // 0 with the names computed; 1 when there is no name, the context staying current; -1 failure.
  int start(ASYMHandle *unit) {
    // Clearing the code first matters because exp_ErrCode is read at the end of the heads; a code
    // left by an earlier action would otherwise be returned as this one's.
    exp_ErrSet(0, "");
    // A missing or empty name leaves the region as the current unit, and the callers turn the
    // result 1 into success. An empty list still has the region's kinds read first, so it can also
    // end in -1.
    if (!name || lsCount(name) == 0) *unit = region;
    if (!name) return 1;
    if (alStmtKind(al, region.declaration, &stmtKind) != 0 || alDeclKind(al, region.declaration, &declKind) != 0)
      return -1;
    if (lsCount(name) == 0) return 1;
    // The last element is the package's own name and gives N and its position. For A.B.C that is
    // C, while the parent helpers work from the whole list.
    const auto *last = static_cast<const ExpStringRef *>(name->last->datum);
    N = memString(last->text, "expPackage");
    P = exp_ParentNameText(name);
    dLine = last->line;
    dColumn = last->column;
    exp_ParentNamePosition(name, separate, &qLine, &qColumn);
    return 0;
  }
  // A procedure or function can hold a package when it is a body. With formal set, the body test
  // is waived; body heads pass false and so insist on it.
  bool subprogramBody(bool formal) const {
    return (declKind == AL_KIND_PROCEDURE || declKind == AL_KIND_FUNCTION) &&
           (alIsBody(al, region.declaration) || formal);
  }
};

// Turns the pending generic that the region stands for into a package specification. No
// declaration parent means a library unit, which gets the lookup of an earlier unit, the parent
// link and the parse count. A nested generic skips these and passes null handles and no parent
// name.
int specGeneric(Head &h, int privateUnit, ASYMHandle *unit) {
  AcDeclEntity *genericParent = nullptr;
  if (alDeclParent(h.al, h.region.declaration, &genericParent) != 0) return fail();
  const bool library = genericParent == nullptr;
  ASYMHandle parent{}, earlier{};
  if (library) {
    if (asymLookupGlobalSpecReplacePU(h.N, h.P, ASYMHandle{}, &earlier) != 0) return fail();
    // Only a negative result stops the head. With a positive one the parent may still be null,
    // which is why the child link below tests the handle.
    if (h.P && exp_ParentUnitLookup(h.P, 1, &parent, nullptr) < 0) return fail();
  }
  AcDeclEntity *d = nullptr;
  if (acPackageSpec(h.al, h.region.declaration, h.N, library ? privateUnit : 0, 0, &d) != 0 || !d) return fail();
  ASYMHandle made{};
  // The region itself is redeclared, unlike the other specification heads, which add or replace a
  // symbol.
  if (asymUnitRedeclare(h.region, parent, library ? h.P : nullptr, earlier, h.N, ASYM_PACKAGE_SPEC, d,
                        SYMDB_SCOPE_OPEN, &made) != 0)
    return fail();
  if (library) exp_ParseCount(h.N, h.P, kKeySpec, made);
  if (!asymHandleIsNull(parent) && acChildLibUnit(h.al, h.P, d, parent.declaration, h.qLine, h.qColumn) != 0)
    return fail();
  if (acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  return 0;
}

int specNested(Head &h, int formal, ASYMHandle *unit) {
  const int16_t k = h.declKind;
  // A pending generic is accepted here because formal packages come this way, while its own
  // package goes to specGeneric.
  if (!(h.stmtKind == AL_STMT_BLOCK || k == AL_KIND_PACKAGE_SPEC || k == AL_KIND_PACKAGE_BODY ||
        k == AL_KIND_TASK_BODY || k == AL_KIND_GENERIC_PENDING || h.subprogramBody(formal)))
    return exp_ErrSet(124, "");
  LsList *matches = nullptr;
  const int looked = asymLookupInScope(h.region, h.N, ASYMHandle{}, &matches);
  // The count is taken before the list goes, and the list goes before the result is tested, so a
  // failed lookup does not leak it.
  const size_t count = lsCount(matches);
  lsDestroy(matches);
  if (looked != 0) return fail();
  // Packages are no homographs: any declaration of the name in the scope stops this one.
  if (count > 0) return exp_ErrSet(123, h.N);
  AcDeclEntity *d = nullptr;
  ASYMHandle made{};
  // The order counts: the entity must exist before it can get a symbol or a position, and the
  // first failure skips the remaining steps.
  if (acPackageSpec(h.al, h.region.declaration, h.N, 0, formal, &d) != 0 || !d ||
      asymSymScopeAdd(h.region, h.N, d, d, SYMDB_SCOPE_OPEN, ASYM_PACKAGE_SPEC, &made) != 0 ||
      acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0)
    return fail();
  *unit = made;
  return 0;
}

// Enters a library package in one of three ways: in place of an earlier unit, under its parent, or
// directly in the region's scope. The unit is handed out before the context items are read, so an
// error in them still leaves the caller with a usable handle.
int specLibrary(Head &h, int privateUnit, ASYMHandle *unit) {
  if (strcasecmp(h.N, "standard") == 0 && (!h.P || !*h.P)) {
    ASYMHandle standard{};
    // Any result but ASYM_ERR_NO_STANDARD counts as known. The first Standard therefore keeps its
    // name and can receive the predefined types below.
    const int known = asymLookupStandard(&standard) != ASYM_ERR_NO_STANDARD;
    asymErrClear();
    if (known) {
      // A second package Standard is analysed under another name.
      memFree(h.N, "expPackage");
      h.N = memString("Standard2", "expPackage");
      // The code is set without returning, so analysis goes on under the new name and
      // expPackageSpec reports 186 through its closing exp_ErrCode.
      exp_ErrSet(186, "");
    }
  }
  ASYMHandle earlier{}, parent{};
  if (asymLookupGlobalSpecReplacePU(h.N, h.P, ASYMHandle{}, &earlier) != 0) return fail();
  // An earlier generic that is an instance copy must not be replaced; the head stops with 123
  // before creating an entity.
  if (!asymHandleIsNull(earlier) && alIsGeneric(h.al, earlier.declaration)) {
    int16_t origin = 0;
    alDeclOrigin(h.al, earlier.declaration, &origin);
    if (origin == AL_ORIGIN_INSTANCE_COPY) return exp_ErrSet(123, "");
  }
  if (h.P && exp_ParentUnitLookup(h.P, 0, &parent, nullptr) < 0) return fail();
  AcDeclEntity *d = nullptr;
  if (acPackageSpec(h.al, h.region.declaration, h.N, privateUnit, 0, &d) != 0 || !d) return fail();
  ASYMHandle made{};
  const bool linked = !asymHandleIsNull(parent);
  // The earlier unit is tested first, so a child that is read again is replaced rather than added
  // a second time under its parent.
  if (!asymHandleIsNull(earlier)) {
    if (exp_ReplacePU(earlier, parent, h.N, d, 1, ASYM_PACKAGE_SPEC, &made) != 0) return fail();
  } else if (linked) {
    if (asymLibUnitAdd(h.region, h.P, h.N, d, d, ASYM_PACKAGE_SPEC, parent, &made) != 0) return fail();
  } else if (asymSymScopeAdd(h.region, h.N, d, d, SYMDB_SCOPE_OPEN, ASYM_PACKAGE_SPEC, &made) != 0) {
    return fail();
  }
  if (linked && acChildLibUnit(h.al, h.P, d, parent.declaration, h.qLine, h.qColumn) != 0) return fail();
  exp_ParseCount(h.N, h.P, kKeySpec, made);
  acDeclPosition(h.al, d, h.dLine, h.dColumn);
  *unit = made;
  if (h.contextItems) {
    // The items need the finished unit's handle, so they cannot be handled before the symbol
    // exists.
    if (const int code = exp_Context(made, h.contextItems, h.region.declaration); code != 0) return code;
  }
  if (asymIsPackageStandard(made.table, made.symbol, nullptr)) decPredefinedTypes(made, h.dLine, h.dColumn);
  return 0;
}

// The body heads remember the code they set themselves (0 when none).
int bodyNested(Head &h, int *remembered, ASYMHandle *unit) {
  const int16_t k = h.declKind;
  // Package specifications and pending generics, accepted for nested specifications, are absent
  // here: a body cannot stand in them.
  if (!(h.stmtKind == AL_STMT_BLOCK || k == AL_KIND_PACKAGE_BODY || k == AL_KIND_TASK_BODY ||
        h.subprogramBody(false)))
    return exp_ErrSet(124, "");
  ASYMHandle spec{};
  const int found = asymLookupPackageSpec(h.region, h.N, &spec);
  // These two results do not stop the body. It is entered without a specification so its contents
  // can still be analysed, and 126 or 123 is remembered for the caller.
  if (found == ASYM_ERR_BODY_GIVEN || found == ASYM_ERR_NAME_USED) {
    asymErrClear();
    spec = ASYMHandle{};
    *remembered = exp_ErrSet(found == ASYM_ERR_BODY_GIVEN ? 126 : 123, h.N);
  } else if (found != 0) {
    return fail();
  }
  AcDeclEntity *d = nullptr;
  ASYMHandle made{};
  if (acPackageBody(h.al, h.region.declaration, h.N, spec.declaration, &d) != 0 || !d ||
      asymSymScopeAdd(h.region, h.N, d, d, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_BODY, &made) != 0)
    return fail();
  if (asymHandleIsNull(spec)) {
    // A code remembered above already explains the null specification, so 125 is set only when the
    // lookup simply found none.
    if (!*remembered) *remembered = exp_ErrSet(125, "");
  } else if (asymSpecBodyJoin(spec, made) != 0) {
    return fail();
  }
  if (acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  return 0;
}

// Sorts the body by its names: neither P nor S is a plain library body, S alone a subunit, and P a
// child body even if S is given too. Each case looks up its own specification and parent, then the
// body is entered and joined to the specification.
int bodyLibrary(Head &h, int *remembered, ASYMHandle *unit) {
  h.S = exp_ExpandedNameText(h.separate);
  ASYMHandle earlier{}, spec{}, parent{}, stub{};
  // In the body head the lookups' own failures count as nothing found.
  if (asymLookupGlobalBodyReplacePU(h.N, nullptr, h.P, h.S, &earlier) != 0) {
    asymErrClear();
    earlier = ASYMHandle{};
  }
  // Decides the code for a missing specification further down: 167 when set, 125 otherwise. For a
  // child body the parent lookup fills it, not the specification lookup.
  int outOfDate = 0;
  if (!h.P && !h.S) {
    if (asymLookupGlobalSpecForBody(h.N, nullptr, ASYM_PACKAGE_BODY, &spec, &outOfDate) != 0) {
      asymErrClear();
      spec = ASYMHandle{};
    }
  } else if (!h.P) {
    const int code = exp_SubunitLookup(h.N, h.S, h.N, ASYM_PACKAGE_BODY, &parent, &stub, &spec);
    // A positive code is kept for the caller while the body goes on; a negative one is cleared and
    // counts as nothing found.
    if (code > 0) *remembered = code;
    if (code < 0) asymErrClear();
  } else {
    if (asymLookupGlobalSpecForBody(h.N, h.P, ASYM_PACKAGE_BODY, &spec, nullptr) != 0) {
      asymErrClear();
      spec = ASYMHandle{};
    }
    const int code = exp_ParentUnitLookup(h.P, alIsGeneric(h.al, spec.declaration), &parent, &outOfDate);
    if (code > 0) *remembered = code;
    if (code < 0) asymErrClear();
  }
  AcDeclEntity *d = nullptr;
  if (acPackageBody(h.al, h.region.declaration, h.N, spec.declaration, &d) != 0 || !d) return fail();
  const bool subunit = h.S && !h.P;
  auto link = [&]() { return exp_UnitParentLink(d, parent, stub, h.S, h.P, h.qLine, h.qColumn); };
  ASYMHandle made{};
  // A subunit or child whose parent was not found, and that replaces nothing, falls through to the
  // last branch and is added to the region's scope without a parent link.
  if (!asymHandleIsNull(earlier)) {
    if (exp_ReplacePU(earlier, parent, h.N, d, 0, ASYM_PACKAGE_BODY, &made) != 0 || link() != 0) return fail();
  } else if (subunit && !asymHandleIsNull(parent)) {
    if (asymLibUnitBodyAdd(h.region, h.S, h.N, d, d, ASYM_PACKAGE_BODY, parent, &made) != 0) {
      // A bad context is the user's error and becomes 124; other results are internal failures.
      // Neither hands out a unit.
      if (asymErrGet() != ASYM_ERR_BAD_CONTEXT) return fail();
      asymErrClear();
      return exp_ErrSet(124, "");
    }
    if (link() != 0) return fail();
  } else if (h.P && !asymHandleIsNull(parent)) {
    if (asymLibUnitAdd(h.region, h.P, h.N, d, d, ASYM_PACKAGE_BODY, parent, &made) != 0 || link() != 0)
      return fail();
  } else if (asymSymScopeAdd(h.region, h.N, d, d, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_BODY, &made) != 0) {
    return fail();
  }
  exp_ParseCount(h.N, h.P ? h.P : h.S, kKeyBody, made);
  if (asymHandleIsNull(spec)) {
    // This tests the current code rather than the remembered one, so an error already set by the
    // parent or subunit lookup is not overwritten.
    if (exp_ErrCode() == 0) *remembered = exp_ErrSet(outOfDate ? 167 : 125, "");
  } else if (asymSpecBodyJoin(spec, made) != 0) {
    return fail();
  }
  if (acDeclPosition(h.al, d, h.dLine, h.dColumn) != 0) return fail();
  *unit = made;
  if (h.contextItems) {
    if (const int code = exp_Context(made, h.contextItems, h.region.declaration); code != 0) return code;
  }
  return 0;
}

}  // namespace

int expPackageSpec(ASYMHandle region, LsList *name, LsList *contextItems, int privateUnit, int formal,
                   ASYMHandle *unit) {
  Head h{.region = region, .name = name, .contextItems = contextItems, .separate = nullptr};
  if (const int started = h.start(unit); started != 0) return started < 0 ? fail() : 0;
  ASYMHandle made{};
  int code = 0;
  // Formal wins over the other tests: with formal set, even a region of kind
  // AL_KIND_GENERIC_PENDING goes to specNested. Without it, a pending generic goes to specGeneric,
  // another pending unit to specLibrary, and the rest are nested.
  if (!alIsPendingUnit(h.al, region.declaration) || formal)
    code = h.declKind == AL_KIND_GENERIC_PENDING && !formal ? specGeneric(h, privateUnit, &made)
                                                            : specNested(h, formal, &made);
  else
    code = specLibrary(h, privateUnit, &made);
  // A null handle means the head stopped early, and the caller's unit stays untouched. A set
  // handle with a non-zero code comes from the context items, so the unit is handed over along
  // with the error.
  if (asymHandleIsNull(made)) return code;
  *unit = made;
  if (code != 0) return code;
  // This reads the name list, which h still owns, so it must run before the function returns.
  exp_ParentNameRefs(made, name, nullptr);
  return exp_ErrCode();
}

int expPackageBody(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, ASYMHandle *unit) {
  Head h{.region = region, .name = name, .contextItems = contextItems, .separate = parent};
  if (const int started = h.start(unit); started != 0) return started < 0 ? fail() : 0;
  ASYMHandle made{};
  int remembered = 0;
  const int code = alIsPendingUnit(h.al, region.declaration) ? bodyLibrary(h, &remembered, &made)
                                                             : bodyNested(h, &remembered, &made);
  if (asymHandleIsNull(made)) return code;
  *unit = made;
  if (code != 0) return code;
  exp_ParentNameRefs(made, name, parent);
  // With nothing remembered, codes left behind by helpers are wiped and the body counts as
  // successful; otherwise the current code is returned.
  if (!remembered) return exp_ErrSet(0, "");
  return exp_ErrCode();
}

// Marks the region's declaration as having reached its private part; success also clears the
// previous error code.
int expPrivatePartStart(ASYMHandle region) {
  if (acPrivatePartSet(exp_Store(), region.declaration, 1) != 0) return exp_ErrSet(187, "");
  return exp_ErrSet(0, "");
}
