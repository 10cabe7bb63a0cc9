// The grammar actions of renaming declarations: exceptions and objects (completing the objects of
// the identifier list), packages and subprograms, the latter also as the body of an earlier spec
// and for operators, enumeration literals and attributes. Each renaming is a "rename" relation
// from the new declaration to what it renames, at the renamed name's position, in place of the
// plain reference the name's resolution made there; the new name enters the scope, so that later
// names resolve through it.
#include <cstring>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

RslvName *nameOf(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
// The text is borrowed from the name, so error messages have to be set before the name is freed.
const char *textOf(const RslvName *name) { return name && name->text ? name->text : ""; }

// A failed lookup reads as ASYM_NONE and leaves no error behind, so callers can compare the kind
// without testing a status first.
int16_t symKind(ASYMHandle h) {
  int16_t kind = ASYM_NONE;
  if (asymSymKind(h, &kind) != 0) asymErrClear();
  return kind;
}

// The objects of the identifier list (one-word cells of declarations), in order.
template <typename F>
bool eachObject(LsList *objects, F &&f) {
  // Stops at the first object for which f returns false; objects handled before it keep what f
  // did. The list must not be null, which both callers check.
  for (LsElement *e = objects->first; e; e = e->next)
    if (!f(al_CellHandle(e->datum))) return false;
  return true;
}

// What an object renaming renames: an object's handle (a component's prefix object rather than a
// type), else the null handle.
ASYMHandle renamedObject(const RslvName *name) {
  const RslvResolved *r = name ? name->resolution : nullptr;
  // The const_cast is needed only because the resolver's test takes a non-const pointer.
  if (!r || !rslvResolvedIsObject(const_cast<RslvResolved *>(r))) return ASYMHandle{};
  if (asymHandleIsNull(r->prefix)) return r->entity;
  // For R.C with R an object, the prefix R is the result. If the prefix is a type or subtype, the
  // component's own entity is returned instead. The preset kind makes a failed lookup count as an
  // object prefix.
  int16_t kind = AL_KIND_OTHER;
  alDeclKind(exp_Store(), r->prefix.declaration, &kind);
  if (!asymHandleIsNull(r->entity) && (kind == AL_KIND_TYPE || kind == AL_KIND_SUBTYPE)) return r->entity;
  return r->prefix;
}

}  // namespace

// Takes over the object list and the renamed name and frees both at the end. If either is missing,
// nothing is declared and the code is 0.
int expException(ASYMHandle region, ExpNode *head, ExpNode *renamedNode, LsList **declared) {
  *declared = nullptr;
  auto *objects = reinterpret_cast<LsList *>(head);
  RslvName *renamed = nameOf(renamedNode);
  exp_ErrSet(0, "");
  int code = 0;
  if (objects && renamed) {
    const RslvResolved *r = renamed->resolution;
    if (lsCount(objects) == 0)
      code = exp_ErrSet(135, "");
    else if (!r || symKind(r->entity) != ASYM_EXCEPTION)
      code = exp_ErrSet(165, textOf(renamed));
    else {
      // The result list is created only once the checks have passed, so after 135 or 165 *declared
      // is still null.
      LsList *result = exp_HandleListNew();
      *declared = result;
      eachObject(objects, [&](AcDeclEntity *d) {
        ASYMHandle h{};
        // Each exception gets its rename relation first and its symbol second. If the second of
        // two identifiers fails, the code is 187 while the first one's handle stays in *declared.
        if (acExceptionRename(exp_Store(), d, r->entity.declaration, renamed->line, renamed->column) != 0 ||
            asymSymAdd(region, d->name, d, d, ASYM_EXCEPTION, &h) != 0) {
          asymErrClear();
          code = exp_ErrSet(187, "");
          return false;
        }
        exp_AddToHandleList(result, h);
        return true;
      });
    }
  }
  lsDestroy(objects);
  rslvFreeName(renamed);
  return code;
}

// Completes each object of the list with the type mark and the renamed object. A wrong mark or a
// name of another type does not stop it, so the new names are still declared.
int expRenameObject(ASYMHandle region, ExpNode *head, ExpNode *markNode, ExpNode *nameNode, LsList **declared) {
  *declared = nullptr;
  auto *objects = reinterpret_cast<LsList *>(head);
  RslvName *mark = nameOf(markNode), *name = nameOf(nameNode);
  exp_ErrSet(0, "");
  int code = 0;
  if (objects) {
    ALDatabase *al = exp_Store();
    AcDeclEntity *typeMark = nullptr;
    const char *markText = textOf(mark);
    uint32_t markLine = mark ? mark->line : 0;
    int32_t markColumn = mark ? mark->column : 0;
    // A mark that does not denote a type is replaced by the undefined type, without an error from
    // this action.
    if (mark && mark->resolution && rslvResolvedIsType(mark->resolution)) {
      typeMark = mark->resolution->entity.declaration;
    } else {
      ASYMHandle undefined{};
      asymLookupUndefinedType(&undefined);
      typeMark = undefined.declaration;
    }
    // The target and its kind are worked out before the name is checked against the type, since a
    // name that fails that check is freed.
    const ASYMHandle target = renamedObject(name);
    const int16_t targetKind = symKind(target);
    AcDeclEntity *type = nullptr, *base = nullptr;
    if (lsCount(objects) == 0) {
      code = exp_ErrSet(135, "");
    } else if (alDeclType(al, typeMark, &type) != 0 || !type) {
      code = exp_ErrSet(143, markText);
    } else {
      alBaseType(al, type, &base);
      // The renamed name's position; a name that does not fit the type still renames what it
      // resolved to.
      const uint32_t line = name ? name->line : 0;
      const int32_t column = name ? name->column : 0;
      if (name && rslvResolveNameToType(name, base ? base : type) != 0) {
        rslvErrClear();
        // The name is set to null after the free so that the release at the end does not free it a
        // second time. Its line and column were saved above.
        rslvFreeName(name);
        name = nullptr;
      }
      LsList *result = exp_HandleListNew();
      *declared = result;
      eachObject(objects, [&](AcDeclEntity *d) {
        ASYMHandle h{};
        int status = acObjectRename(al, d, typeMark, markLine, markColumn, target.declaration, line, column, markText);
        // A task or protected object gets a symbol of its own kind, built with the target's
        // symbol. Everything else becomes a plain object of the marked type.
        if (status == 0) {
          if (targetKind == ASYM_TASK_OBJECT)
            status = asymTaskObjectAdd(region, d->name, d, d, nullptr, target.symbol, nullptr, &h);
          else if (targetKind == ASYM_PROTECTED_OBJECT)
            status = asymProtectedObjectAdd(region, d->name, d, d, nullptr, target.symbol, nullptr, &h);
          else
            status = asymObjectSymDefine(region, d->name, d, typeMark, &h);
        }
        if (status != 0) {
          asymErrClear();
          code = exp_ErrSet(187, "");
          return false;
        }
        exp_AddToHandleList(result, h);
        return true;
      });
    }
  }
  // The mark has to live until here, because markText points into it during the loop.
  lsDestroy(objects);
  rslvFreeName(mark);
  rslvFreeName(name);
  return code;
}

// Resolves the dotted name from left to right, then links the new package to the target's
// specification and gives it the target's scope. The identifier list is freed on each path once it
// is not null.
int expRenamePackage(ASYMHandle region, LsList *identifiers) {
  exp_ErrSet(0, "");
  if (!identifiers) return 0;
  // The count tells when the last identifier is reached: for P.Q.R, references are recorded for P
  // and Q, and switched off before R is resolved.
  const int count = lsCount(identifiers);
  RslvName *name = nullptr;
  int position = 0;
  bool failed = false;
  for (LsElement *e = identifiers->first; e && !failed; e = e->next) {
    auto *id = static_cast<ExpStringRef *>(e->datum);
    // The last identifier's reference is the renaming itself.
    if (++position == count) decRefsOff();
    ExpNode *next = nullptr;
    // The first identifier is looked up as a simple name, each later one as a component selected
    // from the name built so far.
    if (position == 1) {
      failed = exp_NameSimN(region, ASYMHandle{}, id->line, id->column, id->text, &next) != 0;
    } else {
      ExpNode *selector = nullptr;
      expSelectorSimN(id->text, id->line, id->column, &selector);
      failed = expNameSelectedCmpon(reinterpret_cast<ExpNode *>(name), selector, &next) != 0;
    }
    name = nameOf(next);
  }
  // Recording is switched on again before the failure test, so no return leaves it off.
  decRefsOn();
  if (failed || !name) {
    rslvFreeName(name);
    lsDestroy(identifiers);
    return exp_ErrCode();
  }
  const auto *last = static_cast<ExpStringRef *>(identifiers->last->datum);
  const ASYMHandle entity = name->resolution ? name->resolution->entity : ASYMHandle{};
  ASYMHandle target{};
  const int16_t kind = symKind(entity);
  // Renaming goes to the specification. A package body is replaced by the specification joined to
  // it, and any other kind leaves the target null, which gives 165 below.
  if (kind == ASYM_PACKAGE_SPEC)
    target = entity;
  else if (kind == ASYM_PACKAGE_BODY && asymJoinedSpec(entity, 0, &target) != 0)
    asymErrClear();
  int code = 0;
  if (asymHandleIsNull(entity) || !target.declaration) {
    code = exp_ErrSet(165, textOf(name));
  } else if (acPackageRenaming(exp_Store(), region.declaration, target.declaration, last->line, last->column) != 0 ||
             asymSymScopeTakeOver(region, target) != 0) {
    asymErrClear();
    code = exp_ErrSet(187, "");
  }
  rslvFreeName(name);
  lsDestroy(identifiers);
  return code;
}

namespace {

// Whether S completes an earlier spec (a renaming-as-body); 0, or the code that ends the action.
int renamingAsBody(ASYMHandle s, const RslvName *name, int *asBody) {
  // Only the last path sets *asBody; all others leave it 0 and the declaration counts as an
  // ordinary renaming.
  ALDatabase *al = exp_Store();
  *asBody = 0;
  ASYMHandle parent{}, spec{};
  if (asymContextParent(s, &parent) != 0) asymErrClear();
  // At library level the specification is already joined if there is one. Its profile must then
  // match, or the action ends with 172.
  if (asymHandleIsNull(parent) || alIsLibraryUnit(al, s.declaration)) {
    if (asymJoinedSpec(s, 0, &spec) != 0) asymErrClear();
    if (asymHandleIsNull(spec)) return 0;
    acFlowGraphNew(al, s.declaration);
    if (alIsLibraryUnit(al, spec.declaration) && !asymProfilesMatch(s, spec, 1)) return exp_ErrSet(172, textOf(name));
    return 0;
  }
  // An earlier specification is looked for only inside a body; elsewhere this is a plain new
  // declaration.
  if (!alIsBody(al, parent.declaration)) return 0;
  if (asymJoinedSpec(s, 0, &spec) != 0) asymErrClear();
  // A specification already joined leaves nothing to do.
  if (!asymHandleIsNull(spec)) return 0;
  // 126 means the specification already has a body, 123 that the name is used otherwise. Any other
  // failure is dropped and the renaming counts as a new declaration.
  if (const int scope = asymLookupSubprogSpec(s, &spec); scope != 0) {
    asymErrClear();
    if (scope == ASYM_ERR_BODY_GIVEN) return exp_ErrSet(126, textOf(name));
    if (scope == ASYM_ERR_NAME_USED) return exp_ErrSet(123, textOf(name));
    return 0;
  }
  if (asymHandleIsNull(spec)) return 0;
  *asBody = 1;
  acFlowGraphNew(al, s.declaration);
  // The pair is linked twice, in the library and in the symbol table. A failing symbol join is
  // cleared and does not end the action.
  acBodySpecLink(al, spec.declaration, s.declaration);
  if (asymSpecBodyJoin(spec, s) != 0) asymErrClear();
  return 0;
}

}  // namespace

// Records what the subprogram region renames. Attributes are handled apart, operators are looked
// up afresh, and other names are resolved against the region's profile. The name is freed on each
// path.
int expRenameSubprog(ASYMHandle region, ExpNode *nameNode) {
  ALDatabase *al = exp_Store();
  RslvName *name = nameOf(nameNode);
  exp_ErrSet(0, "");
  if (!name) {
    // A missing name still records the renaming, without a target.
    acSubprogRenaming(al, region.declaration, nullptr, 0, nullptr, 0, 0);
    return 0;
  }
  int asBody = 0;
  if (const int code = renamingAsBody(region, name, &asBody); code != 0) {
    rslvFreeName(name);
    return code;
  }
  // Kind 5 is an attribute, held in part1. The declaration that adaattRenamingProfile returns
  // becomes the target; status 104 is reported as 165 with the name's text, other failures as 187.
  if (name->kind == 5) {
    AcDeclEntity *attribute = nullptr;
    int code = 0;
    if (const int status = adaattRenamingProfile(static_cast<RslvAttr *>(name->part1), region, &attribute);
        status != 0) {
      adaattErrClear();
      code = exp_ErrSet(status == 104 ? 165 : 187, status == 104 ? textOf(name) : "");
    } else {
      acSubprogRenaming(al, region.declaration, attribute, asBody, name->text, name->line, name->column);
    }
    rslvFreeName(name);
    return code;
  }
  if (name->kind == 9) {
    // "/=" is never declared: it is renamed through "=".
    char *bare = rslvRemoveQuotes(name->text);
    // The text "/=" loses its quotes, matches and is replaced by "=" in quotes; an operator such
    // as "+" keeps its text as it stands.
    const char *text = bare && strcmp(bare, "/=") == 0 ? "\"=\"" : name->text;
    RslvName *fresh = nullptr;
    expRenamingModeOn(region);
    const int status = rslvNameSimN(name->context, name->line, name->column, text, &fresh);
    memFree(bare, "expRenameSubprog");
    if (status != 0) {
      rslvFreeName(fresh);
      rslvFreeName(name);
      return exp_RslvErrTake();
    }
    expRenamingModeOff();
    // The old name is freed only now because the lookup above may have read its text.
    rslvFreeName(name);
    name = fresh;
  }
  AcDeclEntity *target = nullptr;
  char *text = nullptr;
  if (rslvResolveRenamedSubprog(name, region) == 0 && name->resolution) {
    const ASYMHandle entity = name->resolution->entity;
    target = entity.declaration;
    AcDeclEntity *predefOp = nullptr, *predefEnum = nullptr;
    acPredefEntities(&predefOp, &predefEnum);
    // Predefined enumeration literals can share one placeholder declaration. The literal's own
    // declaration replaces it when one is found, otherwise the placeholder stays the target.
    if (target && target == predefEnum) {
      AcDeclEntity *literal = nullptr;
      asymSymDenotedDecl(entity, &literal);
      if (literal) target = literal;
    }
    // Without an entity the name's own text is recorded, otherwise the entity's full name. Either
    // way the text is owned here and freed after use.
    text = asymHandleIsNull(entity) ? memString(textOf(name), "expRenameSubprog") : asymFullName(entity);
  } else {
    // A renamed subprogram that cannot be resolved leaves the renaming without a target.
    rslvErrClear();
  }
  // The symbol lookups above are not tested one by one, so any error they left is cleared here.
  asymErrClear();
  acSubprogRenaming(al, region.declaration, target, asBody, text, name->line, name->column);
  memFree(text, "expRenameSubprog");
  rslvFreeName(name);
  return 0;
}
