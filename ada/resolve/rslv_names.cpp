// Simple names and the entities that lookups find turned into resolver names: a resolved name
// with its reference recorded, or an overloaded name whose candidates a later step chooses from;
// the pruning of lookup results and candidate lists; the subprogram a renaming names.
#include <cstring>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

// Turns the handles that lookups find into RslvName objects. Both simple-name lookups collect
// matches, prune them and pass them to nameFromMatches, which sends a single match through
// rslvMatchSymbol and builds an overloaded name from several. An overloaded name carries two lists
// filled in step, result types and candidates, so position i in one belongs to position i in the
// other. rslvResolveRenamedSubprog and rslvResolveSelectedCmpon later turn such unfinished names
// into resolved ones in place.
ALDatabase *al() { return rslv_Store(); }

// Starts at 0, which matches none of the codes tested below: 1 and 4 for source or instance, 2 and
// 3 for predefined or copied.
int16_t originOf(ASYMHandle h) {
  int16_t origin = 0;
  alDeclOrigin(al(), asymDeclHandle(h), &origin);
  return origin;
}

// List data must be a pointer to a heap cell that holds the word, so readers of a type list
// dereference twice to reach the entity.
void addCell(LsList *list, void *word) {
  void **cell = static_cast<void **>(memAlloc(sizeof(void *), "rslvMatchSymbol"));
  *cell = word;
  lsAdd(list, LS_LAST, cell);
}

ASYMHandle handleAt(LsList *list, LsElement *e) {
  (void)list;
  return *static_cast<ASYMHandle *>(e->datum);
}

// The static kind a constant or number of the given base type takes.
int16_t kindOfClass(AcDeclEntity *base) {
  int16_t cls = 0;
  // Without a base type, or when its class cannot be read, the value counts as an integer.
  if (!base || alTypeClass(al(), base, &cls) != 0) return RSLV_STATIC_INTEGER;
  if (cls == AL_CLASS_ENUMERATION) return RSLV_STATIC_ENUM;
  if (cls == AL_CLASS_INTEGER) return RSLV_STATIC_INTEGER;
  return RSLV_STATIC_REAL;
}

bool isSubprogramKind(int16_t k) { return k == ASYM_PROCEDURE || k == ASYM_FUNCTION || k == ASYM_ENTRY; }

}  // namespace

RslvName *rslvMatchSymbol(ASYMHandle symbol, ASYMHandle prefix, int force, char *text, ASYMHandle context,
                          uint32_t line, int32_t column) {
  return rslv_MatchSymbolInto(nullptr, symbol, prefix, force, text, context, line, column);
}

// The text is handed over to the name, which is why callers in this file pass a fresh memString
// copy. A null reuse lets a kept name be taken instead.
RslvName *rslv_MatchSymbolInto(RslvName *reuse, ASYMHandle symbol, ASYMHandle prefix, int force, char *text,
                               ASYMHandle context, uint32_t line, int32_t column) {
  const int16_t k = rslv_SymKind(symbol);
  AcDeclEntity *d = asymDeclHandle(symbol);
  const int match = rslv_CallMatch();
  // With call matching on, these symbols are not resolved yet: they become an overloaded name with
  // one candidate, so that the actuals can still be checked against it. A subprogram for which
  // asymParamsLoad answers zero goes on and is resolved at once. While matching is off, force has
  // no effect.
  if (match && ((isSubprogramKind(k) && asymParamsLoad(symbol)) || k == ASYM_ACCESS_FUNCTION ||
                k == ASYM_ACCESS_PROCEDURE || force)) {
    LsList *types = rslv_TypeListNew();
    addCell(types, asymSymType(symbol));
    LsList *candidates = lsCBNew(lsCBFree);
    lsAdd(candidates, LS_LAST, rslvCreateSubprogram(symbol, asymSymType(symbol)));
    return rslv_CreateNameSubprogramOwning(text, context, line, column, types, candidates);
  }

  // Stays null for kinds the switch does not type, such as procedures and exceptions; the name is
  // then resolved with a null base type.
  AcDeclEntity *y = nullptr;
  switch (k) {
    // An enumeration literal is declared inside its type, so the scope of the declaration supplies
    // the type.
    case ASYM_ENUM_LITERAL: alDeclScope(al(), d, &y); break;
    case ASYM_FUNCTION: y = asymSymType(symbol); break;
    case ASYM_ACCESS_FUNCTION:
      if (match)
        y = asymSymType(symbol);
      else
        alDeclType(al(), d, &y);
      break;
    case ASYM_ACCESS_PROCEDURE:
      if (!match) alDeclType(al(), d, &y);
      break;
    case ASYM_TYPE:
    case ASYM_TASK_OBJECT:
    case ASYM_TASK_TYPE:
    case ASYM_OBJECT:
    case ASYM_COMPOSITE_OBJECT:
    case ASYM_PROTECTED_OBJECT:
    case ASYM_PROTECTED_TYPE: alDeclType(al(), d, &y); break;
    default: break;
  }
  AcDeclEntity *base = nullptr;
  if (y) alBaseDecl(al(), y, &base);

  int16_t staticKind = RSLV_NOT_STATIC;
  double value = 0.0;
  AcDeclEntity *denoted = nullptr;
  int16_t declKind = 0;
  alDeclKind(al(), d, &declKind);
  if (declKind == AL_KIND_CONSTANT) {
    staticKind = kindOfClass(base);
    // A constant keeps its static kind when the value cannot be read and carries 0.0, whereas a
    // number in that case stays RSLV_NOT_STATIC. The store's error is cleared so that it does not
    // surface in a later query.
    if (alInitValue(al(), d, &value) != 0) {
      alErrClear();
      value = 0.0;
    }
  } else if (declKind == AL_KIND_FUNCTION) {
    // A function symbol can stand for another declaration; the static value then comes from that
    // one, as an enumeration position, and the reference step below records it as well.
    asymSymDenotedDecl(symbol, &denoted);
    if (denoted) {
      int32_t v = 0;
      alStaticValue(al(), denoted, &v);
      staticKind = RSLV_STATIC_ENUM;
      value = v;
    }
  } else if (declKind == AL_KIND_ENUM_LITERAL) {
    int32_t v = 0;
    alStaticValue(al(), d, &v);
    staticKind = RSLV_STATIC_ENUM;
    value = v;
  } else if (declKind == AL_KIND_NUMBER) {
    if (alHasDefault(al(), d) && alInitValue(al(), d, &value) == 0) {
      staticKind = kindOfClass(base);
    } else {
      alErrClear();
      value = 0.0;
    }
  }

  const AdaResolveServices *dec = adaResolveServices();
  AcDeclRef *ref = nullptr;
  // With matching on, a subprogram is recorded as a call, otherwise as a plain reference. The
  // denoted declaration, if there is one, gets its own reference besides the call.
  if (match && isSubprogramKind(k)) {
    dec->decCallRef(context, symbol, nullptr, line, column, 0, rslvNamePrefixText(text), &ref);
    if (denoted) dec->decRefAdd(context, denoted, line, column, 3, nullptr);
  } else {
    // An exception takes the kind set by the exception switches, even while end references are on;
    // other symbols get 5 with end references on and 3 without.
    const int refKind = k == ASYM_EXCEPTION ? rslv_ExcptnRef() : rslv_EndRef() ? 5 : 3;
    // The last argument is true when the text contains a dot, that is, when the name was written
    // with a prefix.
    asymReferenceFrom(context, symbol, text && strrchr(text, '.'));
    dec->decRefAdd(context, asymIdHandle(symbol), line, column, refKind, &ref);
  }
  if (!reuse) reuse = rslv_KeptName();
  // A refillable name is overwritten in place, which saves building a new resolution and name;
  // otherwise both are created.
  if (rslv_NameRefillable(reuse))
    return rslv_NameResolvedRefill(reuse, text, context, line, column, base, symbol, prefix, ref, staticKind, value);
  RslvResolved *resolution = rslvCreateResolved(base, symbol, prefix, nullptr, ref, staticKind, value);
  return rslv_CreateNameResolvedOwning(text, context, line, column, resolution);
}

void rslv_PruneParentUnits(LsList *list) {
  if (!list) return;
  // Walked by element, not by position, which would walk the list again for every unit.
  int32_t i = 1;
  for (LsElement *e = list->first, *next; e; e = next) {
    // Read before the removal, which takes the current element out of the list. After a removal i
    // stays, because the following unit has moved into that position.
    next = e->next;
    if (alHasParentUnit(al(), static_cast<ASYMHandle *>(e->datum)->declaration))
      lsRemove(list, i);
    else
      i++;
  }
}

// Keeps a lone source entity that is not a subprogram when all the others have another origin.
// With origins 3, 1 and 2 and an object in the middle, notSource is 2, which is n - 1, and keep is
// 2, so the first and third go. If the source entity is a subprogram, keep stays 0 and the list is
// left whole.
void rslvPruneCandidates(LsList *list) {
  const int32_t n = asym_ListCount(list);
  if (n < 2) return;
  int32_t notSource = 0, keep = 0, position = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    position++;
    ASYMHandle h = handleAt(list, e);
    if (originOf(h) != 1)
      notSource++;
    else if (!rslvSymIsSubprogram(h))
      keep = position;
  }
  if (notSource != n - 1 || keep == 0) return;
  // Runs from the end, so a removal does not shift the positions still to be visited.
  for (int32_t i = n; i >= 1; i--)
    if (i != keep) lsRemove(list, i);
}

void rslvPruneByProfile(LsList *list, int typesOnly) {
  if (!list) return;
  // A predefined or copied homograph gives way to a later one of the same types.
  for (int32_t i = 1; lsCount(list) >= 2 && i <= lsCount(list);) {
    ASYMHandle hi = *static_cast<ASYMHandle *>(lsGetData(list, i));
    const int16_t origin = originOf(hi);
    bool removed = false;
    // Looks at later entries only. A predefined candidate that follows a matching source one is
    // left for the second loop to remove.
    if (origin == 3 || origin == 2)
      for (int32_t j = i + 1; j <= lsCount(list); j++)
        if (asymTypesMatch(hi, *static_cast<ASYMHandle *>(lsGetData(list, j)))) {
          lsRemove(list, i);
          removed = true;
          // The entry compared is gone, and position i now holds its successor, which the outer
          // loop examines next without advancing.
          break;
        }
    if (!removed) i++;
  }
  // A source or instance candidate hides the later ones that match it.
  for (int32_t i = 1; lsCount(list) >= 2 && i <= lsCount(list); i++) {
    ASYMHandle hi = *static_cast<ASYMHandle *>(lsGetData(list, i));
    const int16_t origin = originOf(hi);
    // Candidates of other origins hide nothing, but they can still be removed by an earlier source
    // or instance candidate.
    if (origin != 1 && origin != 4) continue;
    for (int32_t j = i + 1; j <= lsCount(list);) {
      ASYMHandle hj = *static_cast<ASYMHandle *>(lsGetData(list, j));
      const bool match = typesOnly ? asymTypesMatch(hi, hj) : asymProfilesMatch(hi, hj, 0);
      if (match)
        lsRemove(list, j);
      else
        j++;
    }
  }
}

// Keeps the candidates that have at least one parameter of root integer or root real type. A
// candidate without parameters is removed, and the list can end up empty.
void rslvPruneRootTypeOps(RslvName *name) {
  if (!name || name->kind != 2 || !name->part1 || !name->possibleTypes) return;
  ASYMHandle rootInteger{}, rootReal{};
  if (asymLookupRootInteger(&rootInteger) != 0 || asymLookupRootReal(&rootReal) != 0) {
    // Both root types are needed for the comparison; if either lookup fails, the name keeps all
    // its candidates.
    asymErrClear();
    return;
  }
  LsList *candidates = static_cast<LsList *>(name->part1);
  for (int32_t i = 1; i <= lsCount(candidates);) {
    RslvSubprogram *candidate = static_cast<RslvSubprogram *>(lsGetData(candidates, i));
    LsList *params = nullptr;
    if (asymParamList(candidate->symbol, &params) != 0) return;
    bool rooted = false;
    for (int32_t p = 1; p <= lsCount(params) && !rooted; p++) {
      AcDeclEntity *type = nullptr;
      // A failing query ends the pruning at once; removals already made stand, and in both lists
      // alike.
      if (asymParamAtPosition(params, p, nullptr, nullptr, nullptr, &type, nullptr, nullptr) != 0) return;
      rooted = type && (type == rootInteger.declaration || type == rootReal.declaration);
    }
    if (rooted) {
      i++;
      continue;
    }
    lsRemove(candidates, i);
    // The result type at the same position goes too, keeping the lists in step. The bound covers a
    // type list shorter than the candidate list.
    if (i <= lsCount(name->possibleTypes)) lsRemove(name->possibleTypes, i);
  }
}

namespace {

// The name the matches of a lookup give: one entity, a placeholder or an unresolved simple name
// for none, overloaded subprograms for several (137 when one of them is not a subprogram).
int nameFromMatches(ASYMHandle context, uint32_t line, int32_t column, const char *text, LsList *matches,
                    RslvName **out) {
  const int32_t n = asym_ListCount(matches);
  if (n == 1) {
    *out = rslvMatchSymbol(*static_cast<ASYMHandle *>(matches->first->datum), rslv_NullHandle, 0,
                           memString(text, "rslvNameSimN"), context, line, column);
  } else if (n == 0 && rslv_UnknownEntities()) {
    // With unknown entities allowed, a missing name gets a placeholder declaration and is resolved
    // to that, so later steps find a resolution.
    ASYMHandle placeholder{};
    adaResolveServices()->decUnknownEntity(context, rslv_NullHandle, memString(text, "rslvNameSimN"), &placeholder);
    *out = rslvMatchSymbol(placeholder, rslv_NullHandle, 0, memString(text, "rslvNameSimN"), context, line, column);
  } else if (n == 0) {
    *out = rslvCreateNameSimN(text, context, line, column);
  } else {
    LsList *types = rslv_TypeListNew();
    LsList *candidates = lsCBNew(lsCBFree);
    for (LsElement *e = matches->first; e; e = e->next) {
      ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
      if (!isSubprogramKind(rslv_SymKind(h))) {
        // Overloading is possible among subprograms only; the half-filled lists are dropped and
        // the output stays as the caller set it.
        lsDestroy(types);
        lsDestroy(candidates);
        return rslv_ErrSet(137, text);
      }
      addCell(types, asymSymType(h));
      lsAdd(candidates, LS_LAST, rslvCreateSubprogram(h, asymSymType(h)));
    }
    *out = rslvCreateNameSubprogram(text, context, line, column, types, candidates);
  }
  return 0;
}

// The library units of a name, parent units left out, added to *units (made when null); 115
// without package Standard.
int libraryUnitsInto(const char *text, LsList **units) {
  // Other lookup errors are cleared and count as nothing found; a missing Standard is the one
  // failure passed on.
  if (asymLookupUnitsByName(text, units) == ASYM_ERR_NO_STANDARD) {
    asymErrClear();
    return RSLV_ERR_NO_STANDARD;
  }
  asymErrClear();
  rslv_PruneParentUnits(*units);
  return 0;
}

int libraryUnits(const char *text, LsList **units) {
  *units = nullptr;
  return libraryUnitsInto(text, units);
}

// A context whose parent cannot be determined counts as library level, the same as one whose
// parent handle is null.
bool atLibraryLevel(ASYMHandle context) {
  ASYMHandle parent{};
  if (asymContextParent(context, &parent) != 0) {
    asymErrClear();
    return true;
  }
  return asymHandleIsNull(parent);
}

}  // namespace

int rslvNameSimN(ASYMHandle context, uint32_t line, int32_t column, const char *text, RslvName **out) {
  *out = nullptr;
  // Both lists are borrowed and must be given back on each path out, the early error return
  // included.
  LsList *matches = asymHandleListTake(), *uses = asymHandleListTake();
  if (asymLookupCached(context, text, &matches, &uses) == ASYM_ERR_NO_STANDARD) {
    asymErrClear();
    asymHandleListGiveBack(matches);
    asymHandleListGiveBack(uses);
    return rslv_ErrSet(RSLV_ERR_NO_STANDARD, text);
  }
  // Each of the three leaves a list of fewer than two matches as it is.
  if (asym_ListCount(matches) > 1) {
    asymPruneSupersededViews(matches);
    asymPruneUsedHomos(matches, uses);
    rslvPruneCandidates(matches);
  }
  // The empty list of matches takes the library units (a failure leaves none).
  if (asym_ListCount(matches) == 0 && atLibraryLevel(context)) libraryUnitsInto(text, &matches);
  RslvName *name = nullptr;
  // The name is built before the lists go back, because nameFromMatches still reads the handles in
  // them.
  const int code = nameFromMatches(context, line, column, text, matches, &name);
  asymHandleListGiveBack(matches);
  asymHandleListGiveBack(uses);
  if (code != 0) return code;
  *out = name;
  return 0;  // success leaves the error state alone
}

// Searches library units only, ignoring declarations visible in the context; the context just
// serves for recording the reference.
int rslvNameSimNLibUnit(ASYMHandle context, uint32_t line, int32_t column, const char *text, RslvName **out) {
  *out = nullptr;
  LsList *units = nullptr;
  if (libraryUnits(text, &units) != 0) {
    lsDestroy(units);
    return rslv_ErrSet(RSLV_ERR_NO_STANDARD, text);
  }
  RslvName *name = nullptr;
  // Two units left: the code set is returned, so that no caller takes the null name for success.
  const int code = nameFromMatches(context, line, column, text, units, &name);
  lsDestroy(units);
  if (code != 0) return code;
  *out = name;
  return 0;
}

// Answers 1 when the candidate could be what the profile describes. An unknown entity is accepted
// before kinds are compared, an entry may stand for a procedure, and a generic is accepted without
// comparing parameters. A failing parameter query counts as no match.
int rslv_ProfileMatches(ASYMHandle candidate, ASYMHandle profile) {
  AcDeclEntity *s = asymDeclHandle(candidate), *p = asymDeclHandle(profile);
  if (!s || !p) return 0;
  if (alIsUnknownAny(al(), s)) return 1;
  const int16_t kp = rslv_SymKind(profile), ks = rslv_SymKind(candidate);
  if (kp == ASYM_PROCEDURE) {
    if (ks != ASYM_PROCEDURE && ks != ASYM_ENTRY) return 0;
  } else if (kp == ASYM_FUNCTION) {
    if (ks != ASYM_FUNCTION) return 0;
  } else {
    return 0;
  }
  if (alIsGeneric(al(), s)) return 1;
  LsList *ls = nullptr, *lp = nullptr;
  if (asymParamList(candidate, &ls) != 0 || asymParamList(profile, &lp) != 0) return 0;
  if (lsCount(ls) != lsCount(lp)) return 0;
  for (int32_t i = 1; i <= lsCount(ls); i++) {
    AcDeclEntity *ts = nullptr, *tp = nullptr;
    int16_t ms = 0, mp = 0;
    if (asymParamAtPosition(ls, i, nullptr, nullptr, &ms, &ts, nullptr, nullptr) != 0 ||
        asymParamAtPosition(lp, i, nullptr, nullptr, &mp, &tp, nullptr, nullptr) != 0)
      return 0;
    // Modes 1 and 2 are treated as equal: a candidate mode of 1 against a profile mode of 2
    // becomes 2 against 2. Types must be the very same declaration.
    if (ms == 1) ms = 2;
    if (mp == 1) mp = 2;
    if (ts != tp || ms != mp) return 0;
  }
  if (kp == ASYM_FUNCTION && asymSymType(candidate) != asymSymType(profile)) return 0;
  return 1;
}

// Answers 136 when no candidate fits and RSLV_ERR_UNRESOLVED when several remain. Success also
// goes through rslv_ErrSet, which resets an earlier error.
int rslvResolveRenamedSubprog(RslvName *name, ASYMHandle profile) {
  if (!name) return rslv_ErrSet(136, "");
  AcDeclEntity *own = asymDeclHandle(profile);
  if (name->resolution) {
    ASYMHandle entity = name->resolution->entity;
    // The renaming's own declaration has a matching profile by nature, so it must be excluded or
    // the renaming would name itself.
    if (rslv_ProfileMatches(entity, profile) && asymDeclHandle(entity) != own) return rslv_ErrSet(0, "");
    return rslv_ErrSet(136, name->text);
  }
  if (name->kind != 2 || !name->part1) return rslv_ErrSet(136, name->text);
  LsList *candidates = static_cast<LsList *>(name->part1);
  for (int32_t i = 1; i <= lsCount(candidates);) {
    ASYMHandle h = static_cast<RslvSubprogram *>(lsGetData(candidates, i))->symbol;
    if (asymDeclHandle(h) != own && rslv_ProfileMatches(h, profile))
      i++;
    else
      lsRemove(candidates, i);
  }
  if (lsCount(candidates) == 0) return rslv_ErrSet(136, name->text);
  // Abstract, predefined and copied candidates give way while more than one is left. With origins
  // 2 and 3, the first is removed and the second survives as the sole candidate.
  for (int32_t i = 1; lsCount(candidates) > 1 && i <= lsCount(candidates);) {
    ASYMHandle h = static_cast<RslvSubprogram *>(lsGetData(candidates, i))->symbol;
    const int16_t origin = originOf(h);
    if (alIsAbstract(al(), asymDeclHandle(h)) || origin == 3 || origin == 2)
      lsRemove(candidates, i);
    else
      i++;
  }
  if (lsCount(candidates) != 1) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, name->text);
  ASYMHandle x = static_cast<RslvSubprogram *>(candidates->first->datum)->symbol;
  asymReference(name->context, x, rslvNamePrefixText(name->text));
  AcDeclRef *ref = nullptr;
  adaResolveServices()->decRefAdd(name->context, asymDeclHandle(x), name->line, name->column, 3, &ref);
  rslvMakeNameResolved(name, rslvCreateResolved(nullptr, x, rslv_NullHandle, nullptr, ref, RSLV_NOT_STATIC, 0.0));
  return rslv_ErrSet(0, "");
}

// Moves the prefix's resolution to the selected name, so the entity stays that of the prefix while
// the type becomes the component's. The first possible component is used, so the list must have
// been narrowed before.
int rslvResolveSelectedCmpon(RslvName *name) {
  RslvName *prefix = name && name->kind == 4 ? static_cast<RslvName *>(name->part1) : nullptr;
  RslvSelector *selector = name ? static_cast<RslvSelector *>(name->part2) : nullptr;
  if (!prefix || !prefix->resolution || !selector || lsCount(selector->possibleTypes) == 0)
    return rslv_ErrSet(RSLV_ERR_UNRESOLVED, name ? name->text : "");
  RslvComponent *component = static_cast<RslvComponent *>(selector->possibleTypes->first->datum);
  RslvResolved *q = prefix->resolution;
  // Detached because the same object is given to the selected name below; two names must not hold
  // it.
  prefix->resolution = nullptr;
  // For a nested selection the prefix already carries a prefix of its own; otherwise its entity
  // takes that role.
  const ASYMHandle saved = !asymHandleIsNull(q->prefix) ? q->prefix : q->entity;
  AcDeclEntity *base = nullptr;
  alBaseType(al(), component ? component->baseType : nullptr, &base);
  q->type = base;
  if (selector->kind == 2) {
    q->prefix = saved;
  } else {
    q->prefix = asymLookupCompHandle(component ? component->component : nullptr);
    adaResolveServices()->decRefAdd(prefix->context, component ? component->component : nullptr, selector->line,
                                    selector->column, 3, nullptr);
  }
  rslvMakeNameResolved(name, q);
  return rslv_ErrSet(0, "");
}
