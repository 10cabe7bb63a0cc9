// Attribute references, prefix'designator: the designators, the attribute node, and the name it
// becomes: T'Class (a class-wide type, made on demand, and the private type of the current region
// made tagged for it), 'Access (use-access and call-access references; an overloaded prefix waits
// for the expected access type), every other language-defined attribute evaluated by the attribute
// module with or without its arguments, and the use reference to the attribute's own entity at the
// designator. The attribute module's codes become exp codes through one table
// (exp_attribute_codes.cpp); whatever the table says about the module's code, a failed action
// releases what it was given.
#include <strings.h>

#include <initializer_list>

#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }

bool named(const RslvAttrDsg *designator, const char *text) {
  return designator && designator->text && strcasecmp(designator->text, text) == 0;
}

int designator(RslvAttrDsg *made, ExpNode **result) {
  *result = node(made);
  return exp_ErrSet(0, "");
}

// The use of the attribute's own entity, from the prefix's context at the designator.
void attributeUse(const RslvAttr *attribute, AcDeclEntity *entity) {
  if (!entity) return;
  AcDeclRef *ref = nullptr;
  decRefAdd(attribute->prefix->context, entity, attribute->designator->line, attribute->designator->column, 3, &ref);
}

// An attribute without arguments whose prefix is resolved, evaluated as a function; on success
// the name holds the value with the prefix's entity and references. 0, or the attribute module's
// code (left pending).
int evaluateInPlace(RslvName *name) {
  auto *attribute = static_cast<RslvAttr *>(name->part1);
  RslvResolved *prefix = attribute->prefix->resolution;
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  AcDeclEntity *type = nullptr, *entity = nullptr;
  if (const int code = adaattFunction(attribute, nullptr, nullptr, &kind, &value, &type, &entity); code != 0)
    return code;
  attributeUse(attribute, entity);
  rslvMakeNameResolvedAttr(name,
                           rslvCreateResolved(type, prefix->entity, ASYMHandle{}, prefix->references, nullptr, kind,
                                              value),
                           nullptr, nullptr, entity);
  return 0;
}

bool declKindIn(AcDeclEntity *d, std::initializer_list<int16_t> kinds) {
  int16_t kind = 0;
  if (!d || alDeclKind(exp_Store(), d, &kind) != 0) return false;
  for (int16_t k : kinds)
    if (k == kind) return true;
  return false;
}

// T'Class, A released on every path.
int classAttribute(RslvAttr *attribute, RslvName **out) {
  RslvName *prefix = attribute->prefix;
  RslvAttrDsg *d = attribute->designator;
  ALDatabase *al = exp_Store();
  auto failed = [&](int code, const char *text) {
    exp_ErrSet(code, text);
    rslvFreeAttr(attribute);
    return code;
  };
  ASYMHandle classWide{};
  AcDeclEntity *entity = nullptr;
  if (adaattClass(attribute, &classWide, &entity) != 0) {
    RslvResolved *r = prefix->resolution;
    if (!r || !rslvResolvedIsType(r) || asymHandleIsNull(r->entity)) {
      adaattErrClear();
      return failed(147, attribute->text);
    }
    AcDeclEntity *full = nullptr;
    if (alIsIncompleteType(al, r->entity.declaration) && (alFullView(al, r->entity.declaration, &full), !full)) {
      adaattErrClear();
      decCreateClassType(r->entity, prefix->line, prefix->column, nullptr);
      adaattClass(attribute, &classWide, &entity);
    }
    if (const int code = adaattErrCode(); code != 0) {
      adaattErrClear();
      return code == ADAATT_ERR_PREFIX ? failed(147, attribute->text) : failed(187, "");
    }
  }
  AcDeclEntity *type = nullptr;
  if (alDeclType(al, classWide.declaration, &type) != 0) return failed(187, "");
  attributeUse(attribute, entity);
  asymReference(prefix->context, classWide, rslvNamePrefixText(prefix->text));
  AcDeclRef *ref = nullptr;
  decRefAdd(prefix->context, classWide.declaration, d->line, d->column, 3, &ref);
  *out = rslvCreateNameResolved(attribute->text, prefix->context, prefix->line, prefix->column,
                                rslvCreateResolved(type, classWide, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC,
                                                   0.0));
  rslvFreeAttr(attribute);
  return exp_ErrSet(0, "");
}

// Any attribute but Class, evaluated without arguments; A released on failure or taken.
int valueAttribute(RslvAttr *attribute, RslvName **out) {
  RslvName *prefix = attribute->prefix;
  RslvResolved *r = prefix->resolution;
  if (named(attribute->designator, "access") && r &&
      declKindIn(r->entity.declaration, {AL_KIND_FUNCTION, AL_KIND_PROCEDURE, AL_KIND_ENTRY}))
    decRefCallAccess(prefix->context, r->references);
  if (!r && prefix->kind == 2) {
    // The expected access type chooses among the prefix's candidates later.
    *out = rslvCreateNameAttr(attribute);
    return exp_ErrSet(0, "");
  }
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  AcDeclEntity *type = nullptr, *entity = nullptr;
  if (adaattValue(attribute, &kind, &value, &type, &entity) != 0) {
    if (const int code = exp_AttrErrTake(EXP_ATTR_NAME_ATTR, attribute->text); code != 0) {
      rslvFreeAttr(attribute);
      return code;
    }
    // The attribute takes arguments: the list that follows completes it.
    *out = rslvCreateNameAttr(attribute);
    return 0;
  }
  if (entity) {
    attributeUse(attribute, entity);
    *out = rslvCreateNameResolvedAttr(attribute, nullptr, kind, value, type, entity);
    return exp_ErrSet(0, "");
  }
  // A value of package System: no entity of its own.
  LsList *references = decLinkParams() && r ? r->references : nullptr;
  *out = rslvCreateNameResolved(attribute->text, prefix->context, prefix->line, prefix->column,
                                rslvCreateResolved(type, ASYMHandle{}, ASYMHandle{}, references, nullptr, kind, value));
  rslvFreeAttr(attribute);
  return exp_ErrSet(0, "");
}

// The argument list of an attribute: one or two plain expressions; null otherwise.
RslvExpr *plainArgument(RslvAggr *aggregate, int position) {
  LsList *list = aggregate ? aggregate->associations : nullptr;
  const int32_t count = lsCount(list);
  if (count < 1 || count > 2 || position > count) return nullptr;
  auto *association = static_cast<RslvCmponAsc *>(lsGetData(list, position));
  if (!association || association->kind != 1 || association->part1) return nullptr;
  return static_cast<RslvExpr *>(association->part2);
}

// The predefined String or Wide_String's type: 0, or the exp code set.
int predefinedStringType(bool wide, AcDeclEntity **type) {
  *type = nullptr;
  ASYMHandle h{};
  if (const int code = wide ? asymLookupWideString(&h) : asymLookupString(&h); code != 0) {
    asymErrClear();
    return exp_ErrSet(code == ASYM_ERR_NO_STANDARD ? 115 : code == ASYM_ERR_NO_STRING ? 150 : 187, "");
  }
  if (alDeclType(exp_Store(), h.declaration, type) != 0 || !*type) return exp_ErrSet(187, "");
  return 0;
}

// The first argument (and the second of Min and Max) resolved as the designator asks; 0, or the
// exp code of a missing String.
int resolveArguments(const RslvAttr *attribute, RslvExpr *first, RslvExpr *second) {
  const char *d = attribute->designator->text;
  AcDeclEntity *prefixType = attribute->prefix->resolution->type;
  auto is = [d](std::initializer_list<const char *> names) {
    for (const char *n : names)
      if (d && strcasecmp(d, n) == 0) return true;
    return false;
  };
  if (is({"pos", "pred", "succ", "image"})) {
    rslvResolveExprToType(first, prefixType);
  } else if (is({"val"})) {
    rslvResolveExprInteger(first);
  } else if (is({"first", "last", "range", "length"})) {
    rslvResolveExprStatic(first);
  } else if (is({"min", "max"})) {
    rslvResolveExprToType(first, prefixType);
    if (second) rslvResolveExprToType(second, prefixType);
  } else if (is({"value", "wide_value"})) {
    AcDeclEntity *string = nullptr;
    if (const int code = predefinedStringType(is({"wide_value"}), &string); code != 0) return code;
    rslvResolveExprToType(first, string);
  }
  rslvErrClear();  // an argument that does not fit is resolved without an expected type below
  return 0;
}

}  // namespace

// ---- designators ----

int expAttrDsgSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  // X'Unchecked_Access has the designator kind of X'Access and keeps its own text.
  if (text && strcasecmp(text, "unchecked_access") == 0)
    return designator(rslvCreateAttrDsgACCESS(text, line, column), result);
  return designator(rslvCreateAttrDsgSimN(text, line, column), result);
}

int expAttrDsgACCESS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  return designator(rslvCreateAttrDsgACCESS(text, line, column), result);
}

int expAttrDsgDELTA(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  return designator(rslvCreateAttrDsgDELTA(text, line, column), result);
}

int expAttrDsgDIGITS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  return designator(rslvCreateAttrDsgDIGITS(text, line, column), result);
}

int expAttrDsgRANGE(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  return designator(rslvCreateAttrDsgRANGE(text, line, column), result);
}

// ---- the attribute node ----

int expAttr(ExpNode *prefixNode, ExpNode *designatorNode, ExpNode **result) {
  *result = nullptr;
  auto *prefix = reinterpret_cast<RslvName *>(prefixNode);
  auto *d = reinterpret_cast<RslvAttrDsg *>(designatorNode);
  auto release = [&] {
    rslvFreeName(prefix);
    rslvFreeAttrDsg(d);
  };
  if (!prefix || !d) {
    release();
    return exp_ErrSet(0, "");
  }
  const bool access = d->kind == 1;
  if (!prefix->resolution && prefix->kind == 2 && lsCount(static_cast<LsList *>(prefix->part1)) == 1 && !access) {
    // One subprogram: the prefix is that subprogram; with 'Access the expected type chooses later.
    const ASYMHandle candidate = static_cast<RslvSubprogram *>(static_cast<LsList *>(prefix->part1)->first->datum)->symbol;
    rslvNameFromSingleCandidate(prefix);
    asymReference(prefix->context, candidate, rslvNamePrefixText(prefix->text));
    AcDeclRef *ref = nullptr;
    decRefAdd(prefix->context, candidate.declaration, prefix->line, prefix->column, 3, &ref);
    if (ref && prefix->resolution) {
      auto *cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "expAttr"));
      *cell = ref;
      if (!prefix->resolution->references) prefix->resolution->references = lsCBNew(lsCBFree);
      lsAdd(prefix->resolution->references, LS_LAST, cell);
    }
  }
  if (!prefix->resolution && prefix->kind == 7) {
    const int code = exp_ErrSet(105, prefix->text);
    release();
    return code;
  }
  if (!prefix->resolution && prefix->kind == 5) {
    // An attribute of an attribute: the inner one has its value without arguments.
    auto *inner = static_cast<RslvAttr *>(prefix->part1);
    if (!inner || !inner->prefix || !inner->prefix->resolution) {
      release();
      return exp_ErrSet(187, "");
    }
    if (evaluateInPlace(prefix) != 0) {
      const int code = exp_AttrErrTake(EXP_ATTR_ATTR, inner->text);
      release();
      return code;
    }
  } else if (!prefix->resolution && prefix->kind != 2) {
    const int code = exp_ErrSet(100, prefix->text);
    release();
    return code;
  } else if (prefix->resolution && access && rslvResolvedIsObject(prefix->resolution)) {
    decRefLastUseAccess(prefix->resolution->references);
  }
  *result = node(rslvCreateAttr(prefix, d));
  return exp_ErrSet(0, "");
}

// ---- the attribute as a name ----

void exp_NameAttrClassTaggedSet(RslvName *prefix) {
  RslvResolved *r = prefix ? prefix->resolution : nullptr;
  if (!r || !rslvResolvedIsType(r) || !r->entity.declaration) return;
  ALDatabase *al = exp_Store();
  AcDeclEntity *type = r->entity.declaration;
  int16_t cls = 0;
  alTypeClass(al, type, &cls);
  AcDeclEntity *enclosing = nullptr;
  alDeclParent(al, type, &enclosing);
  // A private type of the region where T'Class is written may be used as tagged.
  if (alIsTagged(al, type) || (cls != AL_CLASS_PRIVATE && cls != AL_CLASS_LIMITED_PRIVATE) ||
      enclosing != prefix->context.declaration)
    return;
  acTaggedSet(al, type);
  decCreateClassType(r->entity, prefix->line, prefix->column, nullptr);
}

int expNameAttr(ExpNode *attributeNode, ExpNode **result) {
  *result = nullptr;
  auto *attribute = reinterpret_cast<RslvAttr *>(attributeNode);
  if (!attribute) return exp_ErrSet(0, "");
  RslvName *out = nullptr;
  int code = 0;
  if (named(attribute->designator, "class")) {
    exp_NameAttrClassTaggedSet(attribute->prefix);
    code = classAttribute(attribute, &out);
  } else {
    code = valueAttribute(attribute, &out);
  }
  *result = node(out);
  return code;
}

int exp_NameIdxedCmponAttr(RslvName *name, RslvAggr *aggregate, RslvName **out, bool consume) {
  *out = nullptr;
  auto failed = [&](int code) {
    if (consume) {
      rslvFreeName(name);
      rslvFreeAggr(aggregate);
    }
    return code;
  };
  if (!name || name->kind != 5 || !name->part1) return failed(exp_ErrSet(187, ""));
  auto *attribute = static_cast<RslvAttr *>(name->part1);
  RslvExpr *first = plainArgument(aggregate, 1);
  const bool two = lsCount(aggregate ? aggregate->associations : nullptr) == 2;
  if (!first || (two && !plainArgument(aggregate, 2))) {
    char *text = rslvTextJoinAggr(aggregate);
    exp_ErrSet(145, text);
    memFree(text, "rslvTextJoinAggr");
    return failed(145);
  }
  RslvName *prefix = attribute->prefix;
  if (!prefix || !prefix->resolution) return failed(exp_ErrSet(103, prefix ? prefix->text : ""));
  RslvExpr *second = two ? plainArgument(aggregate, 2) : nullptr;
  if (const int code = resolveArguments(attribute, first, second); code != 0) return failed(code);
  if (!first->resolution && (rslvResolveExpr(first), rslvErrClear(), !first->resolution)) {
    char *text = rslvTextJoinAggr(aggregate);
    exp_ErrSet(145, text);
    memFree(text, "rslvTextJoinAggr");
    return failed(145);
  }
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  AcDeclEntity *type = nullptr, *entity = nullptr;
  if (adaattFunction(attribute, first, second, &kind, &value, &type, &entity) != 0)
    return failed(exp_AttrErrTake(EXP_ATTR_IDXED, attribute->text));
  // The arguments leave the list for the attribute.
  for (LsElement *e = aggregate->associations->first; e; e = e->next)
    static_cast<RslvCmponAsc *>(e->datum)->part2 = nullptr;
  rslvFreeAggr(aggregate);
  attributeUse(attribute, entity);
  rslvMakeNameResolvedAttr(name, rslvCreateResolved(type, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, kind, value),
                           first, second, entity);
  *out = name;
  return exp_ErrSet(0, "");
}

int exp_NameSelectedCmponAttr(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume) {
  *out = nullptr;
  auto *attribute = prefix && prefix->kind == 5 ? static_cast<RslvAttr *>(prefix->part1) : nullptr;
  auto failed = [&](int code) {
    if (consume) {
      rslvFreeName(prefix);
      rslvFreeSelector(selector);
    }
    return code;
  };
  if (!attribute || !attribute->prefix || !attribute->prefix->resolution) return failed(exp_ErrSet(187, ""));
  if (evaluateInPlace(prefix) != 0) return failed(exp_AttrErrTake(EXP_ATTR_SELECTED, attribute->text));
  return exp_NameSelectedCmponResolved(prefix, selector, out, consume);
}

int exp_AttrNameEvaluate(RslvName *name, bool range) {
  if (!name || name->kind != 5 || name->resolution || !name->part1) return 0;
  auto *attribute = static_cast<RslvAttr *>(name->part1);
  if (!attribute->prefix || !attribute->prefix->resolution) {
    if (!range) return 0;
    const int code = exp_ErrSet(103, attribute->prefix ? attribute->prefix->text : "");
    rslvFreeName(name);
    return code;
  }
  if (evaluateInPlace(name) == 0) return 0;
  const int code = exp_AttrErrTake(EXP_ATTR_PRIMARY, attribute->text);
  rslvFreeName(name);
  return code;
}
