// Finishing a name once what it denotes is chosen: the value of a function call (static when a
// predefined operator or an enumeration literal's function is applied to static operands), an
// indexed component, names used as variables (assignment targets, out actuals, null for an access
// type), a simple name that cannot be resolved, and moving one name record into another.
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

ALDatabase *al() { return rslv_Store(); }

// Null for a missing association and for one whose kind is not 1, so callers can pass on what they
// find in a list.
RslvExpr *valueOf(RslvCmponAsc *association) {
  return association && association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
}

// Frees the parts a name owns by its kind, leaving the record.
void freeParts(RslvName *n) {
  // The kind decides what the two untyped parts point to, so it must still be the one the parts
  // were built for.
  switch (n->kind) {
    case 2:
    case 8: lsDestroy(static_cast<LsList *>(n->part1)); break;
    case 3:
      rslvFreeName(static_cast<RslvName *>(n->part1));
      rslvFreeAggr(static_cast<RslvAggr *>(n->part2));
      break;
    case 4:
      rslvFreeName(static_cast<RslvName *>(n->part1));
      rslvFreeSelector(static_cast<RslvSelector *>(n->part2));
      break;
    case 5:
    case 6: rslvFreeAttr(static_cast<RslvAttr *>(n->part1)); break;
    default: break;
  }
  // Cleared so that the record can be filled again without leaving pointers to freed parts.
  n->part1 = n->part2 = nullptr;
}

}  // namespace

// Adds the references of each operand that has a resolution to the list of the call's own
// resolution. Nothing happens if that resolution has no list to add to.
void rslv_CallParamRefsCopy(RslvResolved *resolution, RslvAggr *associations) {
  if (!resolution || !resolution->references || !associations) return;
  for (LsElement *e = associations->associations ? associations->associations->first : nullptr; e; e = e->next) {
    RslvExpr *value = valueOf(static_cast<RslvCmponAsc *>(e->datum));
    if (value && value->resolution) rslvHandleListCopy(resolution->references, value->resolution->references);
  }
}

// Builds the resolution of a call from that of its name and returns it without storing it in the
// name. The result starts as not static. It becomes static for a function that denotes an
// enumeration literal, and can become so for an operator whose operands are all resolved and for
// which a static function exists.
RslvResolved *rslvCreateResolvedFromCallWithParams(RslvName *name, RslvAggr *associations) {
  RslvResolved *r = name ? name->resolution : nullptr;
  if (!r) return nullptr;
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  char *op = nullptr;
  int16_t declKind = 0;
  alDeclKind(al(), r->entity.declaration, &declKind);
  if (declKind == AL_KIND_FUNCTION) {
    AcDeclEntity *literal = nullptr;
    asymSymDenotedDecl(r->entity, &literal);
    op = rslvOperatorSymbolText(name->text);
    // The literal is tested first, so its value is used even if the name also has an operator
    // text.
    if (literal) {
      int32_t v = 0;
      alStaticValue(al(), literal, &v);
      kind = RSLV_STATIC_ENUM;
      value = v;
    } else if (op && associations) {
      LsList *list = associations->associations;
      const int32_t count = lsCount(list);
      RslvExpr *a = count >= 1 ? valueOf(static_cast<RslvCmponAsc *>(list->first->datum)) : nullptr;
      // Only a call with two operands has a right one. For 2 + 3 the count is 2, a is 2 and b is
      // 3, and the binary function for the operator gets both. For a single operand b stays null
      // and the unary function is looked up.
      RslvExpr *b = count == 2 ? valueOf(static_cast<RslvCmponAsc *>(list->last->datum)) : nullptr;
      int error = 0;
      if (count == 2 && a && b && a->resolution && b->resolution) {
        if (RslvStaticBinary f = rslvStaticBinaryOp(op)) f(a, b, &kind, &value, &error);
      } else if (count == 1 && a && a->resolution) {
        if (RslvStaticUnary f = rslvStaticUnaryOp(op)) f(a, &kind, &value, &error);
      }
    }
  } else {
    // Needed although no value is computed on this path: the operator text also decides below
    // whether the operands' references are copied.
    op = rslvOperatorSymbolText(name->text);
  }
  RslvResolved *result =
      rslvCreateResolved(r->type, r->entity, rslv_NullHandle, r->references, nullptr, kind, value);
  if (op && associations) rslv_CallParamRefsCopy(result, associations);
  memFree(op, "rslvCreateResolvedFromCallWithParams");
  return result;
}

// Puts the contents of source into the existing destination record, so pointers to destination
// stay valid. Line and column of destination are kept. The two must be different records, since
// the old contents of destination are freed before source is read. If either is null nothing is
// moved or freed.
void rslv_MoveName(RslvName *destination, RslvName *source) {
  if (!destination || !source) return;
  lsDestroy(destination->possibleTypes);
  memFree(destination->text, "rslv_MofeName");
  rslvFreeResolved(destination->resolution);
  // Has to run before the kind is overwritten, because the old kind tells how to free the old
  // parts.
  freeParts(destination);
  destination->text = source->text;
  destination->kind = source->kind;
  destination->possibleTypes = source->possibleTypes;
  destination->context = source->context;
  destination->resolution = source->resolution;
  destination->part1 = source->part1;
  destination->part2 = source->part2;
  // Frees only the record, since its text, lists, resolution and parts now belong to destination.
  memFree(source, "rslv_MoveName");
}

// Turns the resolution of an indexed name from the array into its component. If the component is
// an access to a subprogram, the name is matched anew; otherwise it gets the component type as its
// resolution and as its only possible type.
void rslvMakeResolvedFromIndexedCmpon(RslvName *name, RslvAggr *) {
  RslvResolved *r = name ? name->resolution : nullptr;
  if (!r) return;
  AcDeclEntity *mark = nullptr, *component = nullptr;
  alTypeMarkBase(al(), r->type, &mark);
  alComponentType(al(), mark, &component);
  // Without a component type, the base of the type mark stands in for it.
  if (!component) component = mark;
  ASYMHandle p = !asymHandleIsNull(r->prefix) ? r->prefix : r->entity;
  ASYMHandle e = rslv_NullHandle;
  if (!asymHandleIsNull(p)) {
    int16_t declKind = 0;
    alDeclKind(al(), p.declaration, &declKind);
    // If a function was indexed, its own handle is kept. In other cases the handle is looked up
    // from the component type.
    e = declKind == AL_KIND_FUNCTION ? p : asymLookupCompHandle(component);
  }
  const int16_t k = rslv_SymKind(e);
  const int16_t cls = rslv_TypeMarkClass(component);
  const int call = k == ASYM_TYPE && (cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE);
  if (k == ASYM_ACCESS_FUNCTION || k == ASYM_ACCESS_PROCEDURE || call) {
    // The text is passed as a copy, because rslv_MoveName frees the old text of the name.
    RslvName *m = rslvMatchSymbol(e, e, call, memString(name->text, "rslvMakeResolvedFromIndexedCmpon"),
                                  name->context, name->line, name->column);
    rslv_MoveName(name, m);
    return;
  }
  rslvMakeNameResolved(name,
                       rslvCreateResolved(component, r->entity, e, r->references, nullptr, RSLV_NOT_STATIC, 0.0));
  // The earlier candidates no longer apply once the component is chosen, so the list is replaced
  // by one with a single entry.
  lsDestroy(name->possibleTypes);
  name->possibleTypes = rslv_TypeListNew();
  AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "rslvMakeResolvedFromIndexedCmpon"));
  *cell = name->resolution->type;
  lsAdd(name->possibleTypes, LS_LAST, cell);
}

// Gives the expression the access type itself, with no entity and no references. A null type
// counts as class 0 and ends in the type error, like a type of another class.
int rslv_ResolveAccessTarget(RslvExpr *expression, AcDeclEntity *type) {
  const int16_t cls = type ? rslv_TypeMarkClass(type) : 0;
  if (cls == AL_CLASS_ACCESS || cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE) {
    rslvMakeExprResolved(expression, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                        RSLV_NOT_STATIC, 0.0));
    return 0;
  }
  return rslv_ErrSet(RSLV_ERR_TYPE, expression ? expression->text : "");
}

// Replaces an attribute whose prefix still has subprogram candidates by a match of the first
// candidate, typed as the access type of the target. The result is 1 on each path, so it does not
// tell whether anything was replaced.
int rslv_ResolveTargetCall(RslvExpr *expression, AcDeclEntity *type) {
  RslvName *name = expression && expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  if (!name || (name->kind != 5 && name->kind != 6) || !type) return 1;
  const int16_t cls = rslv_TypeMarkClass(type);
  RslvAttr *attribute = static_cast<RslvAttr *>(name->part1);
  RslvName *prefix = attribute ? attribute->prefix : nullptr;
  if ((cls != AL_CLASS_ACCESS_FUNCTION && cls != AL_CLASS_ACCESS_PROCEDURE) || !prefix || prefix->kind != 2 ||
      lsCount(static_cast<LsList *>(prefix->part1)) == 0)
    return 1;
  // Call matching is switched off around the match because the subprogram is meant here, not a
  // call of it. No return may come before it is switched on again.
  rslvCallMatchOff();
  ASYMHandle subprogram = static_cast<RslvSubprogram *>(static_cast<LsList *>(prefix->part1)->first->datum)->symbol;
  RslvName *m = rslvMatchSymbol(subprogram, rslv_NullHandle, 0, memString(prefix->text, "rslv_ResolveTargetCall"),
                                prefix->context, prefix->line, prefix->column);
  if (m->resolution) {
    // The target's type replaces the one the match found, and has to be set before the expression
    // takes over the resolution below.
    m->resolution->type = type;
    const AdaResolveServices *dec = adaResolveServices();
    dec->decRefCallAccess(prefix->context, m->resolution->references);
    dec->decAccessAttrTypedAdd(m->context.declaration, asymDeclHandle(subprogram), type, m->line, m->column);
  }
  // Comes after the last use of prefix, which is reached through the attribute of this name.
  rslvFreeName(name);
  expression->operand = m;
  rslvExprResolvedToType(expression);
  rslvCallMatchOn();
  return 1;
}

// Returns 1 if a name with one candidate was matched or a kind 3 expression took the access type,
// and 0 otherwise. The attribute path gives 0 even if it replaced the operand.
int rslvResolveTargetName(RslvExpr *expression, AcDeclEntity *type) {
  if (!expression) return 0;
  RslvName *name = expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  // Only a name with exactly one candidate is settled here; with several there is nothing yet to
  // choose by.
  if (name && name->kind == 2 && lsCount(static_cast<LsList *>(name->part1)) == 1) {
    ASYMHandle candidate = static_cast<RslvSubprogram *>(static_cast<LsList *>(name->part1)->first->datum)->symbol;
    const int16_t k = rslv_SymKind(candidate);
    if (k == ASYM_ACCESS_FUNCTION || k == ASYM_ACCESS_PROCEDURE || k == ASYM_TYPE) {
      rslvCallMatchOff();
      RslvName *m = rslvMatchSymbol(candidate, rslv_NullHandle, 0, memString(name->text, "rslvResolveTargetName"),
                                    name->context, name->line, name->column);
      // The candidate's handle was copied out of the name's list and the match has its own copy of
      // the text, so the old name can go before the operand is replaced.
      rslvFreeName(name);
      expression->operand = m;
      rslvExprResolvedToType(expression);
      rslvCallMatchOn();
      return 1;
    }
  }
  if (name && (name->kind == 5 || name->kind == 6) && type) {
    // The call may free the name, so it is not read after this.
    rslv_ResolveTargetCall(expression, type);
    return 0;
  }
  // The helper gives 0 for success, which is turned round here to 1 for resolved.
  if (expression->kind == 3 && type) return rslv_ResolveAccessTarget(expression, type) == 0 ? 1 : 0;
  return 0;
}

// Gives a name of kind 7 a resolution to go on with, so that later steps find a type. Other
// expressions are left as they are, and in both cases the error state ends at 0.
int rslvExprResolveUnknown(RslvExpr *expression) {
  RslvName *name = expression && expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  if (name && name->kind == 7) {
    const AdaResolveServices *dec = adaResolveServices();
    if (rslv_UnknownEntities()) {
      ASYMHandle placeholder{};
      dec->decUnknownEntity(name->context, rslv_NullHandle, memString(name->text, "expStmtAssignment"), &placeholder);
      AcDeclRef *ref = nullptr;
      // The reference record goes into the resolution of the name only; the copy made for the
      // expression below gets null in its place.
      dec->decRefAdd(name->context, placeholder.declaration, name->line, name->column, 3, &ref);
      AcDeclEntity *type = nullptr;
      alDeclType(al(), placeholder.declaration, &type);
      rslvMakeNameResolved(name, rslvCreateResolved(type, placeholder, rslv_NullHandle, nullptr, ref,
                                                    RSLV_NOT_STATIC, 0.0));
    } else {
      ASYMHandle integer{};
      // A failed lookup of Integer is cleared and leaves the handle empty, so it does not surface
      // as an error of this expression.
      if (asymLookupInteger(&integer) != 0) asymErrClear();
      AcDeclEntity *type = nullptr;
      alDeclType(al(), integer.declaration, &type);
      // Without placeholder entities the name counts as a static integer of value 0 that denotes
      // no entity.
      rslvMakeNameResolved(name, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                    RSLV_STATIC_INTEGER, 0.0));
    }
    // The expression is what operator calls, choices and ranges read: it takes the name's
    // resolution too (a copy, as a name expression holds one).
    const RslvResolved *r = name->resolution;
    rslvMakeExprResolved(expression, rslvCreateResolved(r->type, r->entity, r->prefix, r->references, nullptr,
                                                        r->staticKind, r->staticValue));
  }
  return rslv_ErrSet(0, "");
}
