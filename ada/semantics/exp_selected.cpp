// Selected components: expanded names (a prefix that is a unit, a task or protected unit, a block),
// record components and dereferences, the overloaded prefixes of enclosing subprograms and task-
// returning functions, and the placeholders made for selectors nothing declares.
#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// What the action was given: released on every path when the action owns it, else only on success.
struct Inputs {
  RslvName *prefix;
  RslvSelector *selector;
  bool consume;
  void done(RslvName *result) {  // success: result may be the prefix itself
    if (result != prefix) rslvFreeName(prefix);
    rslvFreeSelector(selector);
  }
  // A caller that did not give its nodes away gets them back untouched after an error, and may
  // still use or release them.
  void failed() {
    if (!consume) return;
    rslvFreeName(prefix);
    rslvFreeSelector(selector);
  }
};

// The range tests rely on the order of the ASYM_ enumerators: a kind inserted between the task or
// protected bounds would count as a scope too.
bool scopeLike(int16_t k) {
  return k == ASYM_PROCEDURE || k == ASYM_FUNCTION || (k >= ASYM_TASK_BODY && k <= ASYM_TASK_TYPE) ||
         k == ASYM_PACKAGE_BODY || k == ASYM_PACKAGE_SPEC || k == ASYM_ENTRY || k == ASYM_BLOCK ||
         (k >= ASYM_PROTECTED_BODY && k <= ASYM_PROTECTED_TYPE);
}

// A null type and a failed query both read as AL_CLASS_OTHER, so callers compare the class without
// checking for errors.
int16_t classOf(AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(exp_Store(), type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

// Follows an access type to the type it designates; a type that designates nothing comes back as
// itself.
AcDeclEntity *designated(AcDeclEntity *type) {
  if (!type) return nullptr;  // a unit's prefix: no type to follow
  AcDeclEntity *d = nullptr;
  alDesignatedType(exp_Store(), type, &d);
  return d ? d : type;
}

// The type's class decides first, after following an access type. Only when it is neither
// protected nor task does the kind of the entity's own declaration count.
bool protectedPrefix(const RslvResolved *r) {
  const int16_t c = classOf(designated(r->type));
  if (c == AL_CLASS_PROTECTED) return true;
  if (c == AL_CLASS_TASK) return false;
  int16_t kind = 0;
  alDeclKind(exp_Store(), r->entity.declaration, &kind);
  return kind == AL_KIND_PROTECTED_SPEC;
}

// Ada declares "/=" implicitly along with "=", so a selector written "/=" is looked up as "=".
// Other texts, null included, pass through unchanged.
const char *designatorOf(const char *text) {
  return text && text[0] == '"' && std::strcmp(text, "\"/=\"") == 0 ? "\"=\"" : text;
}

// The list holds a pointer to an allocated cell containing the type, not the type itself, so
// readers of such a list dereference the datum once more.
void addTypeCell(LsList *list, AcDeclEntity *type) {
  auto *cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "exp_SelectedCmpon"));
  *cell = type;
  lsAdd(list, LS_LAST, cell);
}

// Candidates in list order as an overloaded name; null when one of them is no subprogram.
RslvName *overloaded(LsList *candidates, const char *text, const RslvName *prefix, uint32_t line, int32_t column) {
  // The two lists are filled in step: the nth type belongs to the nth subprogram.
  LsList *types = rslv_TypeListNew();
  LsList *subprograms = lsCBNew(lsCBFree);
  for (LsElement *e = candidates->first; e; e = e->next) {
    const ASYMHandle c = *static_cast<const ASYMHandle *>(e->datum);
    // One candidate that is no subprogram rules out an overloaded name, so the half-built lists
    // are dropped. The candidate list stays with the caller.
    if (!rslvSymIsSubprogram(c)) {
      lsDestroy(types);
      lsDestroy(subprograms);
      return nullptr;
    }
    addTypeCell(types, asymSymType(c));
    lsAdd(subprograms, LS_LAST, rslvCreateSubprogram(c, asymSymType(c)));
  }
  return rslvCreateNameSubprogram(text, prefix->context, line, column, types, subprograms);
}

// Several candidates of which all but one come from elsewhere than the source: the source one, when it
// is no subprogram.
void preferSource(LsList *list) {
  if (asym_ListCount(list) < 2) return;
  LsElement *source = nullptr;
  int sources = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    int16_t origin = 0;
    alDeclOrigin(exp_Store(), static_cast<const ASYMHandle *>(e->datum)->declaration, &origin);
    if (origin == AL_ORIGIN_SOURCE) {
      sources++;
      source = e;
    }
  }
  // With no source candidate, or several, the list stays as it is. Past this test source is not
  // null, since exactly one was counted.
  if (sources != 1 || rslvSymIsSubprogram(*static_cast<const ASYMHandle *>(source->datum))) return;
  // The handle is copied before the list is emptied, because source points at an element of that
  // list. Three candidates with one source package among them end as a list of that package alone.
  const ASYMHandle kept = *static_cast<const ASYMHandle *>(source->datum);
  while (lsCount(list) > 0) lsRemove(list, LS_FIRST);
  asym_HandleListAdd(list, kept);
}

}  // namespace

// Tries three ways in turn, each only while there is no result: selection in the prefix's scope,
// then a record component or dereference, then a placeholder for an undeclared selector. On
// success both inputs are taken whatever consume says; on failure they are released only if
// consume is set.
int exp_NameSelectedCmponResolved(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, selector, consume};
  ALDatabase *al = exp_Store();
  RslvResolved *r = prefix->resolution;
  if (!r) {
    in.failed();
    return exp_ErrSet(187, "");
  }
  // The scope to select in: a unit, a task or protected type's scope, or none (a record-like prefix).
  ASYMHandle scope{};
  bool expanded = false;
  // A resolution that has its own prefix handle is selected from through that handle; the entity
  // serves only when there is none.
  const ASYMHandle held = !asymHandleIsNull(r->prefix) ? r->prefix : r->entity;
  const int16_t heldKind = rslv_SymKind(held);
  if (scopeLike(heldKind)) {
    expanded = true;
    scope = held;
  } else if (heldKind == ASYM_TYPE) {
    AcDeclEntity *type = nullptr;
    alDeclType(al, held.declaration, &type);
    // The designated type is used, so a prefix of an access-to-task type reaches the task's scope.
    // Where no type is found, the held declaration stands for its own type.
    AcDeclEntity *d = designated(type ? type : held.declaration);
    const int16_t c = classOf(d);
    if (c == AL_CLASS_TASK || c == AL_CLASS_PROTECTED) {
      scope = asymLookupCompHandle(d);
      // A task or protected type whose scope cannot be found is treated as a record-like prefix
      // below.
      expanded = !asymHandleIsNull(scope);
    }
  }
  // This function owns the joined text. Where a call takes it over, std::exchange leaves null
  // behind, so the release at the end cannot free it a second time.
  char *text = rslvTextJoinSelectedCmpon(prefix, selector);
  RslvName *result = nullptr;
  if (expanded) {
    LsList *list = asymHandleListTake();
    asymLookupSelectedComp(prefix->context, scope, designatorOf(selector->text), &list);
    if (asym_ListCount(list) > 1) rslvPruneCandidates(list);  // which leaves a single match alone
    preferSource(list);
    if (asym_ListCount(list) == 1) {
      const ASYMHandle c = *static_cast<const ASYMHandle *>(list->first->datum);
      // The prefix's references are retyped before the prefix, no longer needed, is made over into
      // the selected entity's name (its records and lists reused).
      if (!protectedPrefix(r) && !alIsComponent(al, c.declaration)) decRefsDot(r->references);
      result = rslv_MatchSymbolInto(prefix, c, ASYMHandle{}, 0, std::exchange(text, nullptr), prefix->context,
                                    selector->line, selector->column);
    } else if (asym_ListCount(list) > 1) {
      if (!protectedPrefix(r)) decRefsDot(r->references);
      // At the selector, as a single match is.
      result = overloaded(list, text, prefix, selector->line, selector->column);
      // The candidates mix subprograms with other entities, so the name is ambiguous. This early
      // return has to give the list back itself, as it skips the common path below.
      if (!result) {
        exp_ErrSet(100, text);
        memFree(text, "rslvTextJoinSelectedCmpon");
        asymHandleListGiveBack(list);
        in.failed();
        return 100;
      }
    }
    asymHandleListGiveBack(list);
  }
  // Reached by prefixes without a scope and also by those whose scope holds no match.
  if (!result) {
    AcDeclEntity *componentType = nullptr, *component = nullptr;
    if (!exp_SelectedCmponLookup(r->type, selector, &componentType, &component)) {
      // A conversion or access call with a kind 2 selector needs no component: the prefix itself
      // becomes the result under the joined text. It gets a copy, as text is still released at the
      // end.
      if (rslvNameIsConversionOrAccessCall(prefix) && selector->kind == 2) {
        memFree(prefix->text, "exp_NameSelectedCmpon");
        prefix->text = memString(text, "exp_NameSelectedCmpon");
        result = prefix;
      }
    } else {
      AcDeclEntity *base = nullptr;
      alBaseDecl(al, componentType, &base);
      ASYMHandle selected{};
      AcDeclRef *ref = nullptr;
      // A kind 2 selector names no component, so the held entity stays selected and no reference
      // is added.
      if (selector->kind == 2) {
        selected = held;
      } else {
        decRefAdd(prefix->context, component, selector->line, selector->column, 3, &ref);
        selected = asymLookupCompHandle(component);
        // A component with no handle of its own is represented by the handle of its type.
        if (asymHandleIsNull(selected) && componentType) selected = asymLookupCompHandle(componentType);
      }
      const int16_t k = rslv_SymKind(selected);
      if (k == ASYM_ACCESS_FUNCTION || k == ASYM_ACCESS_PROCEDURE)
        result = rslvMatchSymbol(selected, ASYMHandle{}, 0, std::exchange(text, nullptr), prefix->context,
                                 prefix->line, prefix->column);
      else
        result = rslvCreateNameResolved(text, prefix->context, prefix->line, prefix->column,
                                        rslvCreateResolved(base, r->entity, selected, r->references, ref,
                                                           RSLV_NOT_STATIC, 0.0));
    }
  }
  // Nothing is made up under the prefix standard, so that exp_NameSelected can go on to look for
  // the selector at library level.
  const bool standard = prefix->text && exp_TextIsWord(prefix->text, "standard");
  if (!result && selector->kind != 2 && !exp_TextIsWord(selector->text ? selector->text : "", "all") && !standard &&
      selector->text && selector->text[0] != '"') {
    ASYMHandle unknown{};
    if (!expanded) {
      // Beside the record, not inside it.
      decUnknownEntity(prefix->context, ASYMHandle{}, memString(selector->text, "decUnknownEntity"), &unknown);
      AcDeclRef *ref = nullptr;
      decRefAdd(prefix->context, unknown.declaration, selector->line, selector->column, 3, &ref);
      // The placeholder stands as the entity itself when the prefix has none. Otherwise the
      // prefix's entity is kept and the placeholder goes in as the part selected from it.
      const bool noEntity = asymHandleIsNull(r->entity);
      result = rslvCreateNameResolved(text, prefix->context, prefix->line, prefix->column,
                                      rslvCreateResolved(nullptr, noEntity ? unknown : r->entity,
                                                         noEntity ? ASYMHandle{} : unknown, r->references, ref,
                                                         RSLV_NOT_STATIC, 0.0));
    } else {
      decUnknownEntity(prefix->context, scope, memString(selector->text, "decUnknownEntity"), &unknown);
      // When no placeholder is made, result stays null and the error return below is taken.
      if (!asymHandleIsNull(unknown)) {
        result = rslvMatchSymbol(unknown, ASYMHandle{}, 0, std::exchange(text, nullptr), prefix->context,
                                 selector->line, selector->column);
        decRefsDot(r->references);
      }
    }
  }
  if (!result) {
    // Only the standard prefix sets its error here; for the others the code already recorded is
    // returned. It must be set before in.failed, which may release the selector whose text it
    // uses.
    if (standard) exp_ErrSet(105, selector->text);
    memFree(text, "rslvTextJoinSelectedCmpon");
    const int code = exp_ErrCode();
    in.failed();
    return code;
  }
  memFree(text, "rslvTextJoinSelectedCmpon");
  in.done(result);
  *out = result;
  return exp_ErrSet(0, "");
}

// Handles a prefix that still has several meanings. It looks for an enclosing subprogram first,
// then for functions returning a task, and last for record components over the possible types. The
// first that fits decides.
int exp_NameSelectedCmponOverload(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, selector, consume};
  if ((prefix->kind != 2 && prefix->kind != 3 && prefix->kind != 4) || !prefix->possibleTypes) {
    in.failed();
    return exp_ErrSet(187, "");
  }
  // Only a kind 2 prefix carries a list of subprograms; kinds 3 and 4 skip both searches that use
  // it.
  auto *candidates = prefix->kind == 2 ? static_cast<LsList *>(prefix->part1) : nullptr;
  // An enclosing subprogram among homographs: the one whose scope holds the context and the selector.
  for (LsElement *e = candidates ? candidates->first : nullptr; e; e = e->next) {
    const auto *c = static_cast<const RslvSubprogram *>(e->datum);
    if (!asymScopeIsWithin(prefix->context, c->symbol)) continue;
    // This lookup only asks whether the selector exists in the scope, so its list is dropped at
    // once; exp_NameSelectedCmponResolved searches again for the real result.
    LsList *found = nullptr;
    asymLookupSelectedComp(prefix->context, c->symbol, designatorOf(selector->text), &found);
    const bool matches = lsCount(found) > 0;
    lsDestroy(found);
    if (!matches) continue;
    asymReference(prefix->context, c->symbol, nullptr);
    AcDeclRef *ref = nullptr;
    decRefAdd(prefix->context, c->symbol.declaration, prefix->line, prefix->column, 3, &ref);
    // The prefix is settled on this one homograph in place, then follows the path of any resolved
    // prefix. Inside one of two functions F, for instance, F.X picks the enclosing F if it
    // declares X. The called function settles ownership, so neither in.done nor in.failed is used
    // here.
    rslvMakeNameResolved(prefix, rslvCreateResolved(c->resultType, c->symbol, ASYMHandle{}, nullptr, ref,
                                                    RSLV_NOT_STATIC, 0.0));
    return exp_NameSelectedCmponResolved(prefix, selector, out, consume);
  }
  char *text = rslvTextJoinSelectedCmpon(prefix, selector);
  RslvName *result = nullptr;
  if (candidates) {
    // Functions returning a task: the task's entries and operations.
    LsList *matches = asym_HandleListNew();
    for (LsElement *e = candidates->first; e; e = e->next) {
      const auto *c = static_cast<const RslvSubprogram *>(e->datum);
      if (classOf(c->resultType) != AL_CLASS_TASK) continue;
      asymLookupSelectedComp(prefix->context, c->symbol, designatorOf(selector->text), &matches);
    }
    rslvPruneCandidates(matches);
    if (lsCount(matches) == 1) {
      // The name is given a copy of the text because the original is released below, on the path
      // shared with the overloaded result.
      result = rslvMatchSymbol(*static_cast<const ASYMHandle *>(matches->first->datum), ASYMHandle{}, 0,
                               memString(text, "exp_NameSelectedCmpon"), prefix->context, prefix->line,
                               prefix->column);
    } else if (lsCount(matches) > 1) {
      result = overloaded(matches, text, prefix, prefix->line, prefix->column);
      if (!result) {
        exp_ErrSet(100, text);
        memFree(text, "rslvTextJoinSelectedCmpon");
        lsDestroy(matches);
        in.failed();
        return 100;
      }
    }
    lsDestroy(matches);
    if (result) {
      memFree(text, "rslvTextJoinSelectedCmpon");
      in.done(result);
      *out = result;
      return exp_ErrSet(0, "");
    }
  }
  if (rslvNameIsConversionOrAccessCall(prefix) && selector->kind == 2) {
    memFree(prefix->text, "exp_NameSelectedCmpon");
    // Here the text itself moves into the prefix, so it must not be released afterwards.
    prefix->text = text;
    in.done(prefix);
    *out = prefix;
    return exp_ErrSet(0, "");
  }
  // Record components across the prefix's possible types.
  LsList *types = rslv_TypeListNew();
  // The position in possibleTypes counts from 1 and moves only past types that are kept. With
  // types A, B and C where B lacks the component, A moves it to 2, B is removed at 2, and C, now
  // second, is kept.
  int32_t position = 1;
  for (LsElement *e = prefix->possibleTypes->first; e;) {
    // Taken before the body runs, since lsRemove may remove the current element.
    LsElement *next = e->next;
    AcDeclEntity *type = *static_cast<AcDeclEntity **>(e->datum);
    AcDeclEntity *componentType = nullptr, *component = nullptr;
    if (exp_SelectedCmponLookup(type, selector, &componentType, &component)) {
      AcDeclEntity *base = nullptr;
      alBaseDecl(exp_Store(), componentType, &base);
      // Each matching type adds one entry here and one to types, so the two lists grow together.
      if (!selector->possibleTypes) selector->possibleTypes = lsCBNew(lsCBFree);
      lsAdd(selector->possibleTypes, LS_LAST,
            rslvCreateComponent(type, component, base, selector->line, selector->column));
      addTypeCell(types, base);
      position++;
    } else {
      lsRemove(prefix->possibleTypes, position);  // a type without the component is no longer possible
    }
    e = next;
  }
  if (lsCount(selector->possibleTypes) == 0) {
    exp_ErrSet(105, text);
    memFree(text, "rslvTextJoinSelectedCmpon");
    lsDestroy(types);
    in.failed();
    return 105;
  }
  // One remaining type settles the selection at once; with several, the name is returned
  // unresolved with all its candidates.
  const bool single = lsCount(selector->possibleTypes) == 1;
  AcDeclEntity *prefixType =
      single ? static_cast<RslvComponent *>(selector->possibleTypes->first->datum)->prefixType : nullptr;
  // The new name holds the prefix and the selector as its parts, which is why in.done is not
  // called after this point.
  result = rslvCreateNameSelectedCmpon(text, types, prefix, selector);
  memFree(text, "rslvTextJoinSelectedCmpon");
  if (single) {
    // If the prefix cannot be resolved to its only possible type, that type is set directly and
    // the resolver's error is cleared, so the failure does not outlive this step.
    if (rslvResolveNameToType(prefix, prefixType) != 0) {
      rslvErrClear();
      rslvNameSetType(prefix, prefixType);
    }
    if (rslvResolveSelectedCmpon(result) != 0) {
      const int code = exp_RslvErrTake();
      // Releasing the result would release its parts too, so they are detached first for a caller
      // that keeps them.
      if (!consume) result->part1 = result->part2 = nullptr;  // the caller keeps its parts
      rslvFreeName(result);
      return code;
    }
  }
  *out = result;
  return exp_ErrSet(0, "");
}

// Chooses the action by the state of the prefix: a resolved one goes to
// exp_NameSelectedCmponResolved, an unresolved one by its kind.
int exp_NameSelected(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume) {
  *out = nullptr;
  // A missing part gives code 0 with *out null, so a caller must test *out as well as the code.
  if (!prefix || !selector) {
    if (consume) {
      rslvFreeName(prefix);
      rslvFreeSelector(selector);
    }
    return exp_ErrSet(0, "");
  }
  // Noted before anything is resolved, so it holds even if the selection then fails.
  if (prefix->text && selector->text && exp_TextIsWord(selector->text, "raise_exception") &&
      (exp_TextIsWord(prefix->text, "ada.exceptions") || exp_TextIsWord(prefix->text, "exceptions")))
    expExcptnRefRaise();
  if (!prefix->resolution) {
    switch (prefix->kind) {
      case 2:
      case 3:
      case 4: return exp_NameSelectedCmponOverload(prefix, selector, out, consume);
      case 5: return exp_NameSelectedCmponAttr(prefix, selector, out, consume);
      case 7:
      case 8: {
        // The error is set from the prefix's text before the prefix may be released.
        const int code = exp_ErrSet(105, prefix->text);
        if (consume) {
          rslvFreeName(prefix);
          rslvFreeSelector(selector);
        }
        return code;
      }
      default:
        if (consume) {
          rslvFreeName(prefix);
          rslvFreeSelector(selector);
        }
        return exp_ErrSet(187, "");
    }
  }
  if (!prefix->text || !exp_TextIsWord(prefix->text, "standard"))
    return exp_NameSelectedCmponResolved(prefix, selector, out, consume);
  // standard.S: when Standard does not declare S, S as written at library level.
  const std::string kept = selector->text ? selector->text : "";
  // The context, the position and the selector's text are copied because, with consume set, a
  // failed first attempt releases both nodes and they can no longer be read.
  const ASYMHandle context = prefix->context;
  const uint32_t line = prefix->line;
  const int32_t column = prefix->column;
  ASYMHandle library{};
  asymLibraryHandle(context, &library);
  const int code = exp_NameSelectedCmponResolved(prefix, selector, out, consume);
  if (code == 0 && *out) return 0;
  // What Standard does not declare is not made up at library level either: standard.S is S as
  // declared there, or error 105 with S's text.
  const int unknownEntities = rslv_UnknownEntities();
  expUnknownEntitiesOff();
  ExpNode *again = nullptr;
  const int simple = exp_NameSimN(library, ASYMHandle{}, line, uint16_t(column), kept.c_str(), &again);
  // Turned on again only if it was on before, so the caller's setting survives the lookup.
  if (unknownEntities) expUnknownEntitiesOn();
  auto *name = reinterpret_cast<RslvName *>(again);
  if (simple != 0 || !name || !name->resolution) {
    rslvFreeName(name);
    return simple != 0 ? simple : exp_ErrSet(105, kept.c_str());
  }
  *out = name;
  // The name was looked up in the library's context; it is put back into the context where it was
  // written.
  name->context = context;
  // With consume set, the failed first attempt has already released both parts, and a second
  // release would free them twice.
  if (!consume) {
    // Success: the parts are taken, as on every other successful path.
    rslvFreeName(prefix);
    rslvFreeSelector(selector);
  }
  return exp_ErrSet(0, "");
}
