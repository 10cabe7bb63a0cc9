// The grammar actions of task and protected units and of entries: specs and bodies (nested, or
// subunits of a separate clause) with their scopes, each body joined to its spec; entry
// declarations with a family's index type; entry bodies with their index specification and
// barrier. Task and protected units differ only in the values of their Unit table.
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/semantic_services.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

using SpecMaker = int (*)(ALDatabase *, AcDeclEntity *, const char *, int, AcDeclEntity *, AcDeclEntity **,
                          AcDeclEntity **);
using BodyMaker = int (*)(ALDatabase *, AcDeclEntity *, const char *, AcDeclEntity *, AcDeclEntity **,
                          AcDeclEntity **);
using SpecLookup = int (*)(ASYMHandle, const char *, ASYMHandle *);

// The values that let the shared functions below serve one sort of unit: the symbol kinds for a
// type, a single unit and a body, the library calls that make and find them, and two rules of
// placement. A new difference between the two sorts belongs here as a field, not as a test in the
// functions.
struct Unit {
  int typeKind, singleKind, bodyKind;
  SpecMaker makeSpec;
  BodyMaker makeBody;
  SpecLookup lookupSpec;
  bool specInProtectedBody;  // a protected spec may stand directly in a protected body
  int16_t nestedBodyIn;      // the unit body a nested body may stand in beside a package body
};

const Unit kTask{ASYM_TASK_TYPE,  ASYM_SINGLE_TASK,   ASYM_TASK_BODY,       acTaskSpec,
                 acTaskBody,      asymLookupTaskSpec, false,                AL_KIND_TASK_BODY};
const Unit kProtected{ASYM_PROTECTED_TYPE, ASYM_SINGLE_PROTECTED,   ASYM_PROTECTED_BODY,     acProtectedSpec,
                      acProtectedBody,     asymLookupProtectedSpec, true,                    AL_KIND_PROTECTED_BODY};

// Sets 187, the code for a library or symbol table call that fails in a way the caller has no code
// for, and returns it so that a caller can leave in the same statement.
int internal() { return exp_ErrSet(187, ""); }

// The statement and declaration kinds of the current declaration; false when they cannot be read.
bool kinds(ASYMHandle region, int16_t *statement, int16_t *kind) {
  // The second read runs only if the first succeeds, so on false one or both outputs may be unset;
  // callers start them at 0 and leave at once.
  ALDatabase *store = exp_Store();
  return alStmtKind(store, region.declaration, statement) == 0 && alDeclKind(store, region.declaration, kind) == 0;
}

// A procedure or function counts as a place for nested units only when it is a body; the
// declaration kind alone does not tell the two apart.
bool subprogramBody(ASYMHandle region, int16_t kind) {
  return (kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION) && alIsBody(exp_Store(), region.declaration);
}

// Checks the place (124), then the name (123), and only then makes the entity, its symbol and its
// position, so a refused spec leaves nothing behind in the library. A caller that does not need
// the handle may pass a null result.
int spec(const Unit &u, ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
         ASYMHandle *result) {
  if (result) *result = ASYMHandle{};
  int16_t statement = 0, kind = 0;
  if (!kinds(region, &statement, &kind)) return internal();
  const bool allowed = statement == AL_STMT_BLOCK || kind == AL_KIND_PACKAGE_SPEC || kind == AL_KIND_PACKAGE_BODY ||
                       kind == AL_KIND_TASK_BODY || (u.specInProtectedBody && kind == AL_KIND_PROTECTED_BODY) ||
                       subprogramBody(region, kind);
  if (!allowed) return exp_ErrSet(124, "");
  AcDeclEntity *prior = nullptr;
  // A single unit may not share its name with anything the scope lookup finds, so one hit is
  // enough for 123. A type may instead complete an earlier partial view, which its own lookup
  // finds and which goes to makeSpec as prior.
  if (!isType) {
    LsList *found = nullptr;
    const int code = asymLookupInScope(region, name, ASYMHandle{}, &found);
    const int32_t count = lsCount(found);
    // The count is taken first and the list freed before the code is tested, so the failing path
    // frees it too.
    lsDestroy(found);
    if (code != 0) return internal();
    if (count > 0) return exp_ErrSet(123, name);
  } else {
    ASYMHandle partial{};
    if (const int code = asymLookupPartialView(region, name, &partial); code != 0) {
      // ASYM_ERR_NAME_USED is the one failure that stems from the program being analysed. The
      // symbol table's error is cleared before 123 is set, so that it does not stay pending for a
      // later lookup.
      if (code != ASYM_ERR_NAME_USED) return internal();
      asymErrClear();
      return exp_ErrSet(123, name);
    }
    prior = partial.declaration;
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  ASYMHandle h{};
  // The order matters: the symbol needs the entity made just before it, and the test of d stops
  // the chain if makeSpec succeeds without giving one.
  if (u.makeSpec(store, region.declaration, name, isType, prior, &d, nullptr) != 0 || !d ||
      asymSymScopeAdd(region, name, d, d, 1, isType ? u.typeKind : u.singleKind, &h) != 0 ||
      acDeclPosition(store, d, line, column) != 0)
    return internal();
  // Set only after every step has succeeded; with any error code the caller holds the null handle
  // from the start of the function.
  if (result) *result = h;
  return exp_ErrSet(0, "");
}

// Frees both lists and hands the code through, so that a failing path can free and return in one
// expression. The code is an argument and thus already worked out, error text included, before
// anything is freed.
int destroyed(int code, LsList *contextItems, LsList *parent) {
  lsDestroy(contextItems);
  lsDestroy(parent);
  return code;
}

// The pending code of a body made without its spec: 110 (a second body) is 126, 116 (the name
// declared otherwise) 123; 0 when a spec was found, -1 for another failure.
int specMissing(int scopeCode, const char *name) {
  // A positive result does not stop the callers: they keep it as pending, still make the body
  // without a spec, and report the code at the end.
  if (scopeCode == 0) return 0;
  if (scopeCode != ASYM_ERR_BODY_GIVEN && scopeCode != ASYM_ERR_NAME_USED) return -1;
  asymErrClear();
  return exp_ErrSet(scopeCode == ASYM_ERR_BODY_GIVEN ? 126 : 123, name);
}

// An earlier body of the same name in the scope. (Name lookups pass over task and protected bodies,
// so the lookup of the unit's declaration cannot tell that it has one.)
bool bodyGiven(ASYMHandle region, const char *name, int bodyKind) {
  LsList *symbols = nullptr;
  // A scope whose symbols cannot be listed counts as having no earlier body, and the error is
  // cleared so that the analysis goes on.
  if (asymScopeSymbolsList(region, &symbols) != 0) {
    asymErrClear();
    return false;
  }
  bool given = false;
  // A null list skips the loop, and the test of given ends it at the first match. The kind is
  // compared before the name is fetched, so the unit's spec, which has the same name but another
  // kind, does not match.
  for (LsElement *e = symbols ? symbols->first : nullptr; e && !given; e = e->next) {
    const ASYMHandle &h = *static_cast<const ASYMHandle *>(e->datum);
    int16_t kind = 0;
    const char *text = nullptr;
    given = asymSymKind(h, &kind) == 0 && kind == bodyKind && asymSymName(h, &text) == 0 && text &&
            strICmp(text, name) == 0;
  }
  lsDestroy(symbols);
  return given;
}

// The references of the parent name are recorded while its list still exists, and only then are
// the lists freed. With a pending code the error already set is returned rather than overwritten
// with 0.
int bodyEnd(int pending, ASYMHandle body, LsList *contextItems, LsList *parent) {
  exp_ParentNameRefs(body, nullptr, parent);
  destroyed(0, contextItems, parent);
  return pending ? exp_ErrCode() : exp_ErrSet(0, "");
}

// Makes a body directly in its enclosing declaration: place, spec, entity, symbol, join, position.
// A missing or already completed spec does not end the work; the body is made unjoined and the
// code returned last.
int nestedBody(const Unit &u, ASYMHandle region, const char *name, uint32_t line, uint16_t column,
               LsList *contextItems, LsList *parent, ASYMHandle *result) {
  int16_t statement = 0, kind = 0;
  if (!kinds(region, &statement, &kind)) return destroyed(internal(), contextItems, parent);
  const bool allowed = statement == AL_STMT_BLOCK || kind == AL_KIND_PACKAGE_BODY || kind == u.nestedBodyIn ||
                       subprogramBody(region, kind);
  if (!allowed) return destroyed(exp_ErrSet(124, ""), contextItems, parent);
  ASYMHandle specHandle{};
  int pending = specMissing(u.lookupSpec(region, name, &specHandle), name);
  if (pending < 0) return destroyed(internal(), contextItems, parent);
  // Needed only when a spec was found without complaint, since otherwise a code is already
  // pending.
  if (!pending && bodyGiven(region, name, u.bodyKind)) {
    // Dropping the spec keeps the second body from being linked to it: makeBody then gets a null
    // spec and the join below is skipped, while 126 stays pending.
    specHandle = ASYMHandle{};
    pending = specMissing(ASYM_ERR_BODY_GIVEN, name);
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  ASYMHandle h{};
  if (u.makeBody(store, region.declaration, name, specHandle.declaration, &d, nullptr) != 0 || !d ||
      asymSymScopeAdd(region, name, d, d, 0, u.bodyKind, &h) != 0)
    return destroyed(internal(), contextItems, parent);
  if (specHandle.declaration) {
    // A lookup can succeed and yet give no declaration. That case gets 125, but only if no more
    // exact code, 126 or 123, is pending.
    if (asymSpecBodyJoin(specHandle, h) != 0) return destroyed(internal(), contextItems, parent);
  } else if (!pending) {
    pending = exp_ErrSet(125, "");
  }
  if (acDeclPosition(store, d, line, column) != 0) return destroyed(internal(), contextItems, parent);
  *result = h;
  return bodyEnd(pending, h, contextItems, parent);
}

// A subunit: the body below the parent unit its separate clause names, the body of its stub.
int subunitBody(const Unit &u, ASYMHandle region, const char *name, uint32_t line, uint16_t column,
                LsList *contextItems, LsList *parent, ASYMHandle *result) {
  // The text is allocated and must be freed here. It is null when there is no parent list, and
  // then there is no unit to place the body under.
  char *parentText = exp_ExpandedNameText(parent);
  if (!parentText) return destroyed(exp_ErrSet(124, ""), contextItems, parent);
  // The way out for failures while parentText is still owned: it frees the text under the tag it
  // was allocated with, and then both lists.
  auto fail = [&](int code) {
    memFree(parentText, "exp_ExpandedNameText");
    return destroyed(code, contextItems, parent);
  };
  ASYMHandle earlier{};
  // Finds a body of this name already recorded under the same parent. It decides below whether the
  // new body is added or takes the place of the old one.
  if (asymLookupGlobalBodyReplacePU(name, nullptr, parentText, nullptr, &earlier) != 0) return fail(internal());
  ASYMHandle parentUnit{}, stub{}, specHandle{};
  int excluded = 0, pending = 0;
  // The three handles are filled together. Failures that stem from the program become pending
  // codes and the body is still made: for a parent A.B that is not found, 161 with the text A.B,
  // or 168 if the lookup says it was excluded; an existing symbol gives 162. Other failures end
  // the work.
  if (const int code = asymLookupLibUnitPair(name, parentText, u.bodyKind, &parentUnit, &stub, &specHandle, &excluded);
      code != 0) {
    if (code == ASYM_ERR_NO_UNIT) {
      asymErrClear();
      pending = exp_ErrSet(excluded ? 168 : 161, parentText);
    } else if (code == ASYM_ERR_SYMBOL_EXISTS) {
      asymErrClear();
      pending = exp_ErrSet(162, name);
    } else {
      return fail(internal());
    }
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  if (u.makeBody(store, region.declaration, name, specHandle.declaration, &d, nullptr) != 0 || !d)
    return fail(internal());
  uint32_t parentLine = 0;
  uint16_t parentColumn = 0;
  exp_ParentNamePosition(nullptr, parent, &parentLine, &parentColumn);
  // The subunit relation names both the parent and the stub, so it is recorded only when both are
  // known.
  const bool subunitOf = parentUnit.declaration && stub.declaration;
  ASYMHandle h{};
  // First analysis of this body: it is added as a library unit, tied to its parent and stub, and
  // joined to its spec. Without a spec 125 is reported, unless the lookup above has already left a
  // code pending.
  if (asymHandleIsNull(earlier)) {
    if (const int code = asymLibUnitBodyAdd(region, parentText, name, d, d, u.bodyKind, parentUnit, &h); code != 0) {
      if (code != ASYM_ERR_BAD_CONTEXT) return fail(internal());
      asymErrClear();
      return fail(exp_ErrSet(124, ""));
    }
    if (subunitOf && acSubunit(store, parentText, d, parentUnit.declaration, parentLine, parentColumn,
                               stub.declaration) != 0)
      return fail(internal());
    if (!specHandle.declaration) {
      if (!pending) pending = exp_ErrSet(125, "");
    } else if (asymSpecBodyJoin(specHandle, h) != 0) {
      return fail(internal());
    }
  } else {
    // The body was analysed before, so the new entity replaces the old one instead of standing
    // beside it. The subunit relation is then recorded for the new entity d.
    if (exp_ReplacePU(earlier, parentUnit, name, d, 0, u.bodyKind, &h) != 0) return fail(internal());
    if (subunitOf && acSubunit(store, parentText, d, parentUnit.declaration, parentLine, parentColumn,
                               stub.declaration) != 0)
      return fail(internal());
  }
  adaSemanticServices()->adadecrParseCount(name, parentText, 1, h);
  // The parse count above is the last use of the text. Failures from here on must go through
  // destroyed, not fail, which belongs to the time when the text is still owned.
  memFree(parentText, "exp_ExpandedNameText");
  parentText = nullptr;
  if (acDeclPosition(store, d, line, column) != 0) return destroyed(internal(), contextItems, parent);
  *result = h;
  if (contextItems) {
    // The context items are handled only now because they need the body's handle and entity. An
    // error here is returned in place of a pending one.
    if (const int code = exp_Context(h, contextItems, d); code != 0) return destroyed(code, contextItems, parent);
  }
  return bodyEnd(pending, h, contextItems, parent);
}

// Picks the way by the region: a pending unit means a separate clause, any other region a nested
// body. Both ways free the two lists on all their paths, so the caller must not use them
// afterwards.
int body(const Unit &u, ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
         LsList *parent, ASYMHandle *result) {
  if (result) *result = ASYMHandle{};
  // Clears what earlier actions left, since bodyEnd returns the currently set error when a code is
  // pending.
  expErrClear();
  ASYMHandle made{};
  const int code = alIsPendingUnit(exp_Store(), region.declaration)
                       ? subunitBody(u, region, name, line, column, contextItems, parent, &made)
                       : nestedBody(u, region, name, line, column, contextItems, parent, &made);
  // The handle is given out even with a nonzero code, because a body with a pending error has been
  // made. A caller must test the handle, not only the code.
  if (result) *result = made;
  return code;
}

// Usable only for a range written with two bounds; in a range of kind 1, part1 is a name and this
// cast would misread it.
RslvExpr *lowBound(RslvRng *range) { return static_cast<RslvExpr *>(range->part1); }
RslvExpr *highBound(RslvRng *range) { return static_cast<RslvExpr *>(range->part2); }

// A bound that is missing, unresolved or without a type gives false, so it is not taken for an
// integer literal.
bool universalInteger(RslvExpr *bound) {
  int16_t kind = AL_UNIVERSAL_NONE;
  return bound && bound->resolution && bound->resolution->type &&
         alUniversalKind(exp_Store(), bound->resolution->type, &kind) == 0 && kind == AL_UNIVERSAL_INTEGER;
}

// The index type of an entry family's discrete range: a range's bounds' type (Integer for two
// universal integers), the entity a range's name or the type mark denotes; null when none.
AcDeclEntity *familyIndexType(RslvDscrRng *discrete, RslvRng *range, AcDeclEntity *integer) {
  // With a type mark the mark alone decides; a range after it is not looked at here.
  if (discrete->kind == 2) {
    auto *mark = static_cast<RslvName *>(discrete->part1);
    return mark && mark->resolution ? mark->resolution->entity.declaration : nullptr;
  }
  if (!range) return nullptr;
  if (range->kind == 1) {
    auto *name = static_cast<RslvName *>(range->part1);
    RslvResolved *r = name ? name->resolution : nullptr;
    // A name without an entity of its own still has a type, which then serves as the index type.
    return !r ? nullptr : r->entity.declaration ? r->entity.declaration : r->type;
  }
  // This must come before the bounds' own type is used: for 1 .. 10 both bounds are universal, and
  // the index type is Integer.
  if (universalInteger(lowBound(range)) && universalInteger(highBound(range))) return integer;
  RslvExpr *low = lowBound(range), *high = highBound(range);
  // Taking the low bound's type is enough, since expEntryFamilyDscrRng has already resolved both
  // bounds to one common type.
  return low && high && low->resolution && high->resolution ? low->resolution->type : nullptr;
}

}  // namespace

int expTaskSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType, ASYMHandle *task) {
  return spec(kTask, region, name, line, column, isType, task);
}

int expProtectedSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
                     ASYMHandle *unit) {
  return spec(kProtected, region, name, line, column, isType, unit);
}

int expTaskBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                LsList *parent, ASYMHandle *result) {
  return body(kTask, region, name, line, column, contextItems, parent, result);
}

int expProtectedBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                     LsList *parent, ASYMHandle *result) {
  return body(kProtected, region, name, line, column, contextItems, parent, result);
}

// Entries belong to specs, so the region's symbol must be a task or protected type or single unit;
// anything else, a body included, gives 124.
int expEntryD(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *entry) {
  if (entry) *entry = ASYMHandle{};
  int16_t kind = ASYM_NONE;
  if (asymSymKind(region, &kind) != 0) return internal();
  if (kind != ASYM_SINGLE_TASK && kind != ASYM_TASK_TYPE && kind != ASYM_SINGLE_PROTECTED &&
      kind != ASYM_PROTECTED_TYPE)
    return exp_ErrSet(124, "");
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  ASYMHandle h{};
  if (acEntry(store, region.declaration, name, &d, nullptr) != 0 || !d ||
      asymSymScopeAdd(region, name, d, d, 0, ASYM_ENTRY, &h) != 0)
    return internal();
  acDeclPosition(store, d, line, column);
  if (entry) *entry = h;
  return exp_ErrSet(0, "");
}

// Takes over the range node and frees it on each path. An entry without a family passes null,
// which is no error and records nothing.
int expEntryFamilyDscrRng(ASYMHandle region, ExpNode *rangeNode) {
  auto *discrete = reinterpret_cast<RslvDscrRng *>(rangeNode);
  if (!discrete) return exp_ErrSet(0, "");
  // The code is worked out before the call, so an error text taken from the range is read before
  // the range is freed.
  auto done = [discrete](int code) {
    rslvFreeDscrRng(discrete);
    return code;
  };
  ALDatabase *store = exp_Store();
  int16_t kind = 0;
  if (alDeclKind(store, region.declaration, &kind) != 0) return done(internal());
  if (kind != AL_KIND_ENTRY && kind != AL_KIND_ENTRY_BODY) return done(exp_ErrSet(122, ""));
  ASYMHandle integerHandle{};
  // Integer is fetched before the range is examined, so a missing Standard (115) or Integer (140)
  // is reported even for a range that would not use it.
  if (const int code = asymLookupInteger(&integerHandle); code != 0) {
    if (code != ASYM_ERR_NO_STANDARD && code != ASYM_ERR_NO_INTEGER) return done(internal());
    asymErrClear();
    return done(exp_ErrSet(code == ASYM_ERR_NO_STANDARD ? 115 : 140, ""));
  }
  AcDeclEntity *integer = nullptr;
  if (alDeclType(store, integerHandle.declaration, &integer) != 0) return done(internal());
  // In kind 2 the first part is the type mark and the range, if there is one, is the second;
  // otherwise the range is the first part.
  RslvRng *range = static_cast<RslvRng *>(discrete->kind == 2 ? discrete->part2 : discrete->part1);
  // Two universal bounds need no common type, as familyIndexType gives them Integer. Other pairs
  // must agree on exactly one type.
  if (range && range->kind == 2 && !(universalInteger(lowBound(range)) && universalInteger(highBound(range)))) {
    RslvExpr *low = lowBound(range), *high = highBound(range);
    rslvResolveExprDiscrete(low);
    rslvResolveExprDiscrete(high);
    // Resolving a bound alone only gathers its possible types; a failure there is dropped because
    // the common types below decide.
    rslvErrClear();
    LsList *common = nullptr;
    rslvCommonTypes2(low->context, low->possibleTypes, high->possibleTypes, &common);
    // None or several common types leave type null and give 184: if both bounds fit two
    // enumeration types, the count is 2. The pointer is copied out before the list is destroyed.
    AcDeclEntity *type = lsCount(common) == 1 ? *static_cast<AcDeclEntity **>(common->first->datum) : nullptr;
    lsDestroy(common);
    if (!type) return done(exp_ErrSet(184, discrete->text ? discrete->text : range->text));
    if (rslvResolveExprToType(low, type) != 0 || rslvResolveExprToType(high, type) != 0)
      return done(exp_RslvErrTake());
  }
  // Without an index type nothing is added and the action still returns 0.
  if (AcDeclEntity *index = familyIndexType(discrete, range, integer))
    if (acArrayIndexAdd(store, region.declaration, index, nullptr) != 0) return done(internal());
  return done(exp_ErrSet(0, ""));
}

// Only checks and makes nothing: the region must be an entry (122), and its name must not already
// be used (123).
int expEntryIndexSpec(ASYMHandle region) {
  int16_t kind = 0;
  if (alDeclKind(exp_Store(), region.declaration, &kind) != 0) return internal();
  if (kind != AL_KIND_ENTRY) return exp_ErrSet(122, "");
  if (const int code = asymCheckRedeclaration(region); code != 0) {
    if (code != ASYM_ERR_NAME_USED) return internal();
    asymErrClear();
    return exp_ErrSet(123, "");
  }
  return exp_ErrSet(0, "");
}

// Works as nestedBody does, but for an entry body, which may stand only in a protected body. A
// missing spec still gives a body and its symbol, so that the analysis can go on, with 126, 123 or
// 125 returned at the end.
int expEntryBodyId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *result) {
  if (result) *result = ASYMHandle{};
  int16_t kind = ASYM_NONE;
  if (asymSymKind(region, &kind) != 0) return internal();
  if (kind != ASYM_PROTECTED_BODY) return exp_ErrSet(124, "");
  expErrClear();
  ASYMHandle entry{};
  int pending = specMissing(asymLookupEntrySpec(region, name, &entry), name);
  if (pending < 0) return internal();
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  ASYMHandle h{};
  if (acEntryBody(store, region.declaration, name, entry.declaration, &d, nullptr) != 0 || !d ||
      asymSymScopeAdd(region, name, d, d, 0, ASYM_ENTRY, &h) != 0)
    return internal();
  if (entry.declaration) {
    if (asymSpecBodyJoin(entry, h) != 0) return internal();
  } else if (!pending) {
    pending = exp_ErrSet(125, "");
  }
  if (acDeclPosition(store, d, line, column) != 0) return internal();
  if (result) *result = h;
  return pending ? exp_ErrCode() : exp_ErrSet(0, "");
}

// Stores the barrier as the initial expression of the entry body: its text, type and static value,
// if it has one. The node is owned here and freed even when the region is not an entry body, where
// nothing is stored.
int expEntryBarrier(ASYMHandle region, ExpNode *condition) {
  auto *c = reinterpret_cast<RslvExpr *>(condition);
  if (!c) return exp_ErrSet(0, "");
  ALDatabase *store = exp_Store();
  int16_t kind = 0;
  int code = 0;
  if (alDeclKind(store, region.declaration, &kind) != 0) {
    code = internal();
  } else if (kind == AL_KIND_ENTRY_BODY) {
    // The resolver's error is dropped because the test of the resolution below reports any failure
    // as 100 with the condition's text.
    if (!rslvExprIsResolved(c) && rslvResolveExpr(c) != 0) rslvErrClear();
    if (RslvResolved *r = c->resolution)
      acInitExprSet(store, region.declaration, c->text, r->staticKind != RSLV_NOT_STATIC, r->staticValue, r->type);
    else
      code = exp_ErrSet(100, c->text ? c->text : "");
  }
  rslvFreeExpr(c);
  return code ? code : exp_ErrSet(0, "");
}
