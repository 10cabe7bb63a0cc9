// Names settled by the type they must have: an overloaded subprogram name chooses the function of
// that result type, an indexed name chooses between a call, an index of a function's result and a
// slice, a selected component chooses its component, an operator symbol used as a string checks
// for an array of characters, 'Access of an overloaded subprogram chooses the subprogram, and a
// name list chooses its candidate. A name already resolved is only compared with the type.
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"

namespace {

using Candidates = std::vector<RslvSubprogram *>;

const char *textOf(RslvName *n) { return n && n->text ? n->text : ""; }

AcDeclEntity *markOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(rslv_Al(), type, &mark);
  return mark;
}

AcDeclEntity *baseTypeOf(AcDeclEntity *type) {
  AcDeclEntity *base = nullptr;
  alBaseType(rslv_Al(), type, &base);
  return base;
}

// Copies the pointers, not the records. Erasing from the result leaves the name's list untouched,
// while a write to a record, such as its flag, is seen through both. The name must be of a kind
// whose part1 is a candidate list.
Candidates candidatesOf(RslvName *n) {
  Candidates out;
  LsList *list = static_cast<LsList *>(n->part1);
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(static_cast<RslvSubprogram *>(e->datum));
  return out;
}

// While two or more remain, abstract subprograms and predefined or copied ones go.
void pruneAbstractAndCopies(Candidates &kept) {
  // The size is tested before each step, so one candidate survives even when all of them qualify
  // for removal: of an abstract A and a predefined B, A goes and B stays. The index stands still
  // after an erase because the next candidate has moved into its place.
  for (size_t i = 0; kept.size() >= 2 && i < kept.size();) {
    AcDeclEntity *d = kept[i]->symbol.declaration;
    int16_t origin = 0;
    alDeclOrigin(rslv_Al(), d, &origin);
    if (alIsAbstract(rslv_Al(), d) || origin == AL_ORIGIN_PREDEFINED || origin == AL_ORIGIN_HIDDEN_COPY)
      kept.erase(kept.begin() + static_cast<long>(i));
    else
      i++;
  }
}

bool resultFits(AcDeclEntity *result, AcDeclEntity *type, int16_t cls) {
  // For a class-wide target the wanted type must be among the result's class-wide ancestors;
  // otherwise the two must be the same entity. The result is tried first and then its base type,
  // so a function that returns a subtype fits the base type.
  auto fits = [&](AcDeclEntity *r) { return cls == AL_CLASS_CLASS_WIDE ? rslv_IsClassWideAncestor(type, r) != 0 : r == type; };
  return fits(result) || (result && fits(baseTypeOf(result)));
}

// The resolution of the last of several candidates made into names; each records its call.
int resolveChosen(RslvName *n, const Candidates &chosen, bool asObject) {
  // Each candidate is resolved through a temporary name that is freed at once. With three
  // candidates the first two resolutions are freed again and the third is attached to the name.
  // The callers pass at least one candidate; an empty list would clear the name's resolution.
  RslvResolved *last = nullptr;
  for (RslvSubprogram *x : chosen) {
    RslvName *q = nullptr;
    rslvResolveNameFromCall(n, x, &q);
    RslvResolved *r = nullptr;
    if (asObject) {
      // An access object or type is not called here, so no parameters are resolved. The resolution
      // carries the symbol but a null type.
      r = rslvCreateResolved(nullptr, x->symbol, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
    } else if (const int code = rslvResolveParams(q, nullptr, 0, &r); code != 0) {
      // On failure the temporary name and the previous candidate's resolution are released, and
      // the name keeps what it had.
      rslvFreeName(q);
      rslvFreeResolved(last);
      return code;
    }
    rslvFreeName(q);
    rslvFreeResolved(last);
    last = r;
  }
  rslvMakeNameResolved(n, last);
  return 0;
}

}  // namespace

int rslv_ResolveSubprogNameToType(RslvName *n, AcDeclEntity *type) {
  const int16_t cls = rslv_ClassOf(type);
  const bool accessToSubprogram = cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE;
  Candidates chosen;
  bool asObject = false;
  for (RslvSubprogram *x : candidatesOf(n)) {
    // The null association list asks whether the subprogram can be called with no actual
    // parameters, since the name stands here without any.
    if (resultFits(x->resultType, type, cls) && rslvCheckParams(x->symbol, nullptr)) {
      chosen.push_back(x);
      continue;
    }
    const int16_t k = rslv_SymKind(x->symbol);
    // A candidate that fails as a call may still fit an access-to-subprogram type when its own
    // declared type has that type as its base. One such match sets asObject, which then applies to
    // the whole chosen set.
    if (accessToSubprogram && (k == ASYM_ACCESS_FUNCTION || k == ASYM_ACCESS_PROCEDURE || k == ASYM_TYPE)) {
      AcDeclEntity *declared = nullptr, *base = nullptr;
      alDeclType(rslv_Al(), x->symbol.declaration, &declared);
      alBaseDecl(rslv_Al(), declared, &base);
      if (base && base == type) {
        chosen.push_back(x);
        asObject = true;
      }
    }
  }
  if (chosen.empty()) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  if (chosen.size() > 1) {
    // The pruning works on a list, so the candidates go into a temporary one and are read back
    // before it is destroyed. Abstract and predefined ones are dropped afterwards, from what the
    // profile left.
    LsList *list = lsNew();  // the candidates stay the name's
    for (RslvSubprogram *x : chosen) lsAdd(list, LS_LAST, x);
    rslvPruneByProfile(list, 1);
    chosen.clear();
    for (LsElement *e = list->first; e; e = e->next) chosen.push_back(static_cast<RslvSubprogram *>(e->datum));
    lsDestroy(list);
    pruneAbstractAndCopies(chosen);
  }
  AcDeclEntity *classWide = nullptr;
  // With null associations rslvClassWideOperand looks at the target alone, so several candidates
  // may remain just for a class-wide type. Each of them is then resolved in turn; for another type
  // more than one is an ambiguity.
  if (chosen.size() > 1 && !rslvClassWideOperand(nullptr, type, &classWide))
    return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(n));
  return resolveChosen(n, chosen, asObject);
}

namespace {

int indexedOfSubprograms(RslvName *n, RslvName *prefix, RslvAggr *list, AcDeclEntity *type, bool slice) {
  // Without candidates nothing can be chosen; the name must not pass for resolved.
  if (lsCount(static_cast<LsList *>(prefix->part1)) == 0) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  Candidates kept;
  for (RslvSubprogram *x : candidatesOf(prefix)) {
    AcDeclEntity *rt = x->resultType;
    // The flag records how a candidate reaches the type: -1 not at all, 0 through a component of
    // the array it returns, 1 through its result itself. If F returns an array of Integer and
    // Integer is wanted, F(3) gets 0, and the 3 is an index instead of a parameter.
    int flag = -1;
    if (rslvTypePairCompatible(rt, type)) {
      flag = 1;
    } else if (rt && alIsRecordExtension(rslv_Al(), rt)) {
      // A record extension is also compared through its full view, so that a result declared by a
      // partial view still meets the wanted type.
      AcDeclEntity *view = nullptr;
      alTypeOrFullView(rslv_Al(), rt, &view);
      if (view == type) flag = 1;
    } else if (rt) {
      AcDeclEntity *mark = markOf(rt);
      const int16_t cls = rslv_ClassOf(mark);
      if (cls == AL_CLASS_ARRAY) {
        AcDeclEntity *component = nullptr;
        if (const int code = alComponentType(rslv_Al(), mark, &component); code != 0) return code;
        if (component == type) flag = 0;
      } else if ((cls == AL_CLASS_PRIVATE || cls == AL_CLASS_LIMITED_PRIVATE) && baseTypeOf(mark) == type) {
        flag = 1;
      }
    }
    if (flag < 0) continue;
    // Stored in the shared candidate record and read again in the second loop. It holds for this
    // call and this type; the next call overwrites it.
    x->flag = flag;
    kept.push_back(x);
  }
  if (kept.empty()) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  AcDeclEntity *classWide = nullptr;
  // A class-wide operand among the associations lets several candidates stand together. The
  // question is asked just when two or more remain, and the answer goes on to rslvResolveParams.
  const bool dispatching = kept.size() >= 2 && rslvClassWideOperand(list, nullptr, &classWide);
  if (kept.size() >= 2 && !dispatching) {
    pruneAbstractAndCopies(kept);
    if (kept.size() >= 2) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(n));
  }
  for (RslvSubprogram *x : kept) {
    RslvName *q = nullptr;
    rslvResolveNameFromCall(prefix, x, &q);
    RslvResolved *r = nullptr;
    int code = 0;
    if (x->flag == 0) {
      // The function is called without parameters and the list indexes its result. The outcome is
      // left in the temporary name, so it is moved out before that name is freed.
      code = rslvResolveIndices(q, list);
      if (code == 0) {
        r = q->resolution;
        q->resolution = nullptr;
      }
    } else if (asymParamsLoad(x->symbol)) {
      code = rslvResolveParams(q, list, dispatching ? 1 : 0, &r);
    } else if (!slice) {
      // A function without parameters whose result already has the wanted type can take the list
      // just as a slice. When the type is no one-dimensional array, the list has no meaning left.
      code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
    } else {
      RslvResolved *call = nullptr;
      code = rslvResolveParams(q, nullptr, 0, &call);
      // The call has to be resolved before its result can be sliced, but its own resolution is not
      // the answer; the slice's is.
      rslvFreeResolved(call);
      if (code == 0) code = rslvResolveSlice(q, list, &r);
    }
    rslvFreeName(q);
    if (code != 0) return code;
    // With dispatching candidates each pass replaces the resolution of the one before, so the last
    // candidate's stays on the name.
    rslvMakeNameResolved(n, r);
  }
  return rslv_ErrSet(0, "");
}

int indexedOfTypes(RslvName *n, RslvName *prefix, RslvAggr *list, AcDeclEntity *type, bool slice) {
  // Settles a prefix that may still have several types. If the prefix can be an array of Integer
  // or an array of Boolean and Integer is wanted, the first alone is kept, the prefix is resolved
  // to it, and the indices are resolved after that.
  if (!type) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  AcDeclEntity *taken = nullptr;
  bool asSlice = false;
  int count = 0;
  LsList *types = prefix->possibleTypes;
  // Positions count from 1 and the count is read anew on each pass, because unfit types are
  // removed from the prefix's own list. After a removal the next type has the same position, so
  // the index stays. The list remains narrowed even when an error follows.
  for (int32_t i = 1; i <= lsCount(types);) {
    AcDeclEntity *y = *static_cast<AcDeclEntity **>(lsGetData(types, i));
    AcDeclEntity *mark = markOf(y);
    bool take = false, takeSlice = false;
    if (rslv_ClassOf(mark) == AL_CLASS_ARRAY) {
      AcDeclEntity *component = nullptr;
      if (const int code = alComponentType(rslv_Al(), mark, &component); code != 0) return code;
      take = component == type;
    }
    // A slice has the type of the array it is cut from, so here the prefix type itself must be the
    // wanted one. A component match is preferred.
    if (!take && slice && y == type) take = takeSlice = true;
    if (!take) {
      lsRemove(types, i);
      continue;
    }
    taken = y;
    asSlice = takeSlice;
    count++;
    i++;
  }
  if (count == 0) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  if (count >= 2) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(n));
  rslvResolveNameToType(prefix, taken);
  if (asSlice) {
    RslvResolved *r = nullptr;
    if (const int code = rslvResolveSlice(prefix, list, &r); code != 0) return code;
    rslvMakeNameResolved(n, r);
  } else {
    if (const int code = rslvResolveIndices(prefix, list); code != 0) return code;
    RslvResolved *p = prefix->resolution;
    // The indexed name gets a record of its own, as the prefix keeps and later frees the one it
    // has.
    rslvMakeNameResolved(n, rslvCreateResolved(p->type, p->entity, p->prefix, p->references, nullptr, p->staticKind,
                                               p->staticValue));
  }
  return rslv_ErrSet(0, "");
}

}  // namespace

// The prefix's kind decides where the choice lies: among subprograms or among the prefix's
// possible types. A return of 0 does not prove that the name is resolved, since the default branch
// leaves it open; look at the name's resolution.
int rslv_ResolveIdxedCmponToType(RslvName *n, AcDeclEntity *type) {
  RslvName *prefix = static_cast<RslvName *>(n->part1);
  RslvAggr *list = static_cast<RslvAggr *>(n->part2);
  // A list in parentheses can be a slice just when the wanted type is a one-dimensional array.
  const bool slice = rslv_IsOneDimArray(type) != 0;
  if (!prefix) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  if (prefix->resolution && (prefix->kind == 1 || prefix->kind == 8)) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  switch (prefix->kind) {
    case 2: return indexedOfSubprograms(n, prefix, list, type, slice);
    case 3:
    case 4: return indexedOfTypes(n, prefix, list, type, slice);
    case 7: return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
    default: return 0;  // an attribute and the like: left unresolved
  }
}

int rslv_ResolveSelectedToType(RslvName *n, AcDeclEntity *type) {
  RslvName *prefix = static_cast<RslvName *>(n->part1);
  RslvSelector *selector = static_cast<RslvSelector *>(n->part2);
  if (!type || !prefix || prefix->resolution || prefix->kind == 5 || prefix->kind == 7 || !selector)
    return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  // Despite the field's name these are component records, not the type cells that a name's
  // possibleTypes holds. Components of another base type are removed in place, with the index
  // standing still after a removal.
  LsList *components = selector->possibleTypes;
  RslvComponent *kept = nullptr;
  int count = 0;
  for (int32_t i = 1; i <= lsCount(components);) {
    RslvComponent *c = static_cast<RslvComponent *>(lsGetData(components, i));
    if (c && c->baseType == type) {
      kept = c;
      count++;
      i++;
    } else {
      lsRemove(components, i);
    }
  }
  if (count == 0) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  if (count >= 2) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(n));
  // The chosen component knows the type its prefix must have. The prefix is settled first, because
  // the selected component is then resolved from that prefix and the one component left.
  if (const int code = rslvResolveNameToType(prefix, kept->prefixType); code != 0) return code;
  return rslvResolveSelectedCmpon(n);
}

int rslv_ResolveOpSymbolToType(RslvName *n, AcDeclEntity *type) {
  AcDeclEntity *mark = markOf(type);
  if (rslv_ClassOf(mark) == AL_CLASS_ARRAY) {
    AcDeclEntity *component = nullptr;
    if (const int code = alComponentType(rslv_Al(), mark, &component); code != 0) return code;
    // A symbol such as "+" can stand for a string when the array's component type has character
    // literals. If no component type is delivered, the array's own type mark is tested instead.
    if (alHasCharLiterals(rslv_Al(), markOf(component ? component : mark))) {
      RslvResolved *r = rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC,
                                           0.0);
      if (n->resolution) {  // the symbol's text without quotes stays its value
        r->stringValue = n->resolution->stringValue;
        // The text changes owner before rslvMakeNameResolved frees the old resolution, so that
        // just one record holds it.
        n->resolution->stringValue = nullptr;
      }
      rslvMakeNameResolved(n, r);
      return 0;
    }
  }
  return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
}

int rslv_ResolveNameListToType(RslvName *n, AcDeclEntity *type) {
  if (!type) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
  for (RslvSubprogram *x : candidatesOf(n)) {
    // The first candidate with exactly this type wins and the rest are not examined. Its use is
    // recorded at the name's position, and its value is kept as a static enumeration value.
    if (x->resultType != type) continue;
    asymReference(n->context, x->symbol, nullptr);
    AcDeclRef *ref = nullptr;
    AcDeclEntity *identifier = asymIdHandle(x->symbol);
    adaResolveServices()->decRefAdd(n->context, identifier, n->line, n->column, 3, &ref);
    int32_t value = 0;
    alStaticValue(rslv_Al(), identifier, &value);
    rslvMakeNameResolved(n, rslvCreateResolved(x->resultType, x->symbol, rslv_NullHandle, nullptr, ref,
                                               RSLV_STATIC_ENUM, value));
    return 0;
  }
  return rslv_ErrSet(RSLV_ERR_TYPE, textOf(n));
}

// Returns 1 when a resolution was attached and 0 when the name is no attribute. This is not an
// error code, and rslvResolveNameToType judges the outcome by the name's resolution instead.
int rslv_ResolveAttrNameToType(RslvName *name, AcDeclEntity *type) {
  if (!name || (name->kind != 5 && name->kind != 6)) return 0;
  RslvAttr *attribute = static_cast<RslvAttr *>(name->part1);
  RslvName *prefix = attribute ? attribute->prefix : nullptr;
  const int16_t cls = rslv_ClassOf(type);
  RslvName *made = nullptr;
  if ((cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE) && prefix && prefix->kind == 2 &&
      lsCount(static_cast<LsList *>(prefix->part1)) > 0) {
    // The first candidate, taken without a look at its profile.
    ASYMHandle x = static_cast<RslvSubprogram *>(static_cast<LsList *>(prefix->part1)->first->datum)->symbol;
    // Call matching is off while the symbol is matched, because 'Access names the subprogram
    // without calling it. Each path from here must reach rslvCallMatchOn, so do not add a return
    // in between.
    rslvCallMatchOff();
    made = rslvMatchSymbol(x, rslv_NullHandle, 0, memString(name->text, "rslv_ResolveAttrNameToType"), name->context,
                           name->line, name->column);
    if (RslvResolved *r = made->resolution) {
      const AdaResolveServices *dec = adaResolveServices();
      dec->decRefCallAccess(name->context, r->references);
      dec->decAccessAttrTypedAdd(name->context.declaration, r->entity.declaration, type, made->line, made->column);
    }
    rslvCallMatchOn();
  } else {
    // Other attributes just take the wanted type: the resolution has no entity and no static
    // value.
    made = rslvCreateNameResolved(name->text, name->context, name->line, name->column,
                                  rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                     RSLV_NOT_STATIC, 0.0));
  }
  rslvMakeNameResolved(name, made->resolution);
  // The resolution now belongs to the name. Without this line freeing the temporary name would
  // free it as well.
  made->resolution = nullptr;
  rslvFreeName(made);
  return 1;
}

int rslvResolveNameToType(RslvName *name, AcDeclEntity *type) {
  if (!name) return rslv_ErrSet(RSLV_ERR_TYPE, "");
  // An operator symbol's resolution without a type only keeps its text: the symbol is not settled.
  const bool settled = name->resolution && (name->kind != 9 || name->resolution->type);
  if (settled) {
    // Types are compared by identity here, without the conversions that rslv_TypesCompatible
    // allows. A compatible but different type is therefore an error.
    if (name->resolution->type != type) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(name));
    return rslv_ErrSet(0, "");
  }
  int code = 0;
  switch (name->kind) {
    case 2: code = rslv_ResolveSubprogNameToType(name, type); break;
    case 3: code = rslv_ResolveIdxedCmponToType(name, type); break;
    case 4: code = rslv_ResolveSelectedToType(name, type); break;
    case 5: {
      RslvAttr *a = static_cast<RslvAttr *>(name->part1);
      if (a && a->designator && a->designator->kind == 1 && rslv_AttrNameMatchesType(a, type))
        rslv_ResolveAttrNameToType(name, type);
      // The attribute step may be skipped or may attach nothing, so success is read from the
      // resolution.
      code = name->resolution ? 0 : rslv_ErrSet(RSLV_ERR_TYPE, textOf(name));
      break;
    }
    case 7: code = rslv_ErrSet(RSLV_ERR_NOT_VISIBLE, textOf(name)); break;
    case 8: code = rslv_ResolveNameListToType(name, type); break;
    case 9: code = rslv_ResolveOpSymbolToType(name, type); break;
    default: code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(name)); break;
  }
  if (code != 0) return code;
  return rslv_ErrSet(0, "");
}
