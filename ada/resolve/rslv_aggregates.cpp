// Aggregates resolved once their type is known (array aggregates dimension by dimension, record
// aggregates component by component with association references), and the association lists of
// index and discriminant constraints and the ranges of discrete ranges.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"

namespace {

ALDatabase *al() { return rslv_Al(); }

const char *textOf(RslvExpr *e) { return rslv_ExprText(e); }

// Yields null both for a null expression and for an operand kind other than 4, so callers need
// only one test before they use the aggregate.
RslvAggr *aggregateOf(RslvExpr *e) { return e && e->kind == 4 ? static_cast<RslvAggr *>(e->operand) : nullptr; }

// A positional association has no choice list, so its count is not 1 and the answer is false. A
// list such as A | others has two choices and is false as well, which makes recordComponents count
// it.
bool othersOnly(RslvCmponAsc *association) {
  LsList *choices = association->kind == 1 ? static_cast<LsList *>(association->part1) : nullptr;
  return lsCount(choices) == 1 && static_cast<RslvChoice *>(choices->first->datum)->kind == 4;
}

// Goes from the declaration to its type and from there to the base of that type. The result stays
// null if the queries set nothing.
AcDeclEntity *baseDeclOfDeclared(AcDeclEntity *d) {
  AcDeclEntity *declared = nullptr, *base = nullptr;
  alDeclType(al(), d, &declared);
  alBaseDecl(al(), declared, &base);
  return base;
}

// Keeps the order of the list, which recordComponents relies on to match positional values. A null
// list gives an empty vector.
std::vector<AcDeclEntity *> cells(LsList *list) {
  std::vector<AcDeclEntity *> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(al_CellHandle(e->datum));
  return out;
}

// A component of a record aggregate while its associations are walked.
struct Component {
  AcDeclEntity *identifier;
  std::string name;  // folded
  AcDeclEntity *type;
};

// Keeps the components twice: in declaration order for positional values and by folded name for
// named ones. One walk over the associations then resolves each value against the type of the
// component it stands for, while the set of associated names catches duplicates and tells what is
// left for others. The result is 0, 133 for a malformed association list, 134 for an others that
// covers nothing, or the code of a value that failed.
int recordComponents(RslvExpr *e, RslvAggr *aggregate, AcDeclEntity *record, AcDeclEntity *ancestor) {
  LsList *idents = nullptr;
  alRecordCompIdents(al(), record, ancestor, &idents);
  std::vector<Component> components;
  std::unordered_map<std::string, size_t> byName;
  for (AcDeclEntity *d : cells(idents)) {
    char *name = nullptr;
    alDeclName(al(), d, 0, &name);
    // The folded name is a string of its own, so the text from alDeclName can be freed at the end
    // of each turn.
    components.push_back({d, rslv_Folded(name), baseDeclOfDeclared(d)});
    // Stores the index of the component just pushed, so the push has to come first. If a name came
    // twice, emplace would keep the first index.
    byName.emplace(components.back().name, components.size() - 1);
    memFree(name, "alDeclName");
  }
  lsDestroy(idents);
  LsList *associations = aggregate->associations;
  // "others" alone is not counted: it may stand for no component (and then gives 134 below).
  size_t counted = 0;
  for (LsElement *el = associations ? associations->first : nullptr; el; el = el->next)
    if (!othersOnly(static_cast<RslvCmponAsc *>(el->datum))) counted++;
  // Associations are counted here, not choices. With two components, (1, 2, 3) counts 3 and ends
  // here, while (1, 2, others => 0) counts 2 and goes on.
  if (counted > components.size()) return rslv_ErrSet(133, textOf(e));
  std::unordered_set<std::string> associated;
  bool named = false;
  size_t position = 0;
  for (LsElement *el = associations ? associations->first : nullptr; el; el = el->next, position++) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(el->datum);
    if (association->kind != 1) return rslv_ErrSet(133, textOf(e));
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    LsList *choices = static_cast<LsList *>(association->part1);
    if (!choices) {
      // A positional value may not follow a named one, and the position has to stay inside the
      // vector that is indexed next.
      if (named || position >= components.size()) return rslv_ErrSet(133, textOf(e));
      const Component &c = components[position];
      // Recorded so that a later named choice for the same component is a duplicate and a later
      // others skips it.
      associated.insert(c.name);
      // A value that cannot be of its component's type is given that type; the walk goes on.
      if (rslvResolveExprToType(value, c.type) != 0) rslvExprSetType(value, c.type);
      continue;
    }
    named = true;
    for (LsElement *ce = choices->first; ce; ce = ce->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(ce->datum);
      if (choice->kind == 4) {
        // An association with others has to be the last one, because it takes whatever components
        // the earlier ones left.
        if (el->next) return rslv_ErrSet(133, textOf(e));
        bool left = false;
        // Looks for at least one component not yet associated. After (1, 2) in a record of two
        // components none is left, so a following others gives 134.
        for (const Component &c : components) left = left || !associated.count(c.name);
        if (!left) return rslv_ErrSet(134, textOf(e));
        for (const Component &c : components) {
          // The insert both tests and marks: a component already associated is skipped. For
          // components A, B and C with A => 1, others => 0, the value 0 is resolved against the
          // type of B and then that of C. Unlike a positional value, one that fails here ends the
          // walk.
          if (!associated.insert(c.name).second) continue;
          if (const int code = rslvResolveExprToType(value, c.type); code != 0) return code;
        }
        continue;
      }
      RslvExpr *chosen = choice->kind == 1 ? static_cast<RslvExpr *>(choice->part1) : nullptr;
      if (choice->kind != 1) return rslv_ErrSet(133, textOf(e));
      RslvName *n = rslv_SimpleNameOf(chosen);
      if (!n) return rslv_ErrSet(133, textOf(chosen));
      const std::string name = rslv_Folded(n->text);
      // The name is entered before it is looked up among the components, so giving it twice is 133
      // even if the record has no such component.
      if (!associated.insert(name).second) return rslv_ErrSet(133, textOf(e));
      auto it = byName.find(name);
      if (it == byName.end()) continue;  // no such component: passed over
      const Component &c = components[it->second];
      // The reference is recorded before the value is resolved, so it stands even if the value
      // then fails.
      adaResolveServices()->decRefAdd(n->context, c.identifier, n->line, n->column, 13, nullptr);
      // With A | B => V the same value is resolved once per choice, each time against that
      // component's type.
      if (const int code = rslvResolveExprToType(value, c.type); code != 0) return code;
    }
  }
  return 0;
}

}  // namespace

// Resolves discriminants first and components second, then gives the aggregate the record type.
// The outcome is read from the shared error state at the end, not from the helpers' results, which
// is why that state is cleared on entry.
int rslv_MakeRecordAggrResolvedToType(RslvExpr *expression, AcDeclEntity *record) {
  rslvErrClear();
  RslvAggr *aggregate = aggregateOf(expression);
  if (!aggregate) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  AcDeclEntity *ancestor = nullptr;
  // The ancestor part must have been resolved before this call, since its type is passed on to the
  // query that lists the components.
  if (aggregate->ancestor) {
    RslvResolved *r = aggregate->ancestor->resolution;
    if (!r || !r->type) return 1;
    ancestor = r->type;
  }
  LsList *discriminants = nullptr;
  alDiscriminants(al(), record, &discriminants);
  bool discriminantsResolved = true;
  if (lsCount(discriminants) > 0) {
    LsList *values = nullptr;
    // Only success or failure matters here. The list of values is destroyed at once, and a failure
    // skips the walk over the components.
    discriminantsResolved = rslv_ResolveDiscrims(aggregate, discriminants, textOf(expression), &values) == 0;
    lsDestroy(values);
  }
  alListFree(al(), discriminants);
  if (discriminantsResolved) recordComponents(expression, aggregate, record, ancestor);
  // Also after an error the aggregate is of its record type.
  rslvMakeExprResolved(expression, rslv_CreateResolvedForType(aggregate, record));
  return rslvErrCode();
}

// Handles one dimension per call, counted from 1. For ((1, 2), (3, 4)) in a two-dimensional array,
// the call for dimension 1 sees two nested aggregates and calls itself with dimension 2, where 1,
// 2, 3 and 4 are resolved to the component type. Each level checks its choices against its own
// index type, and each nested aggregate is given the type of the whole array.
int rslv_ResolveExprToTypeRec(RslvExpr *expression, AcDeclEntity *array, LsList *indices, int32_t dimension,
                              AcDeclEntity *component) {
  RslvAggr *aggregate = aggregateOf(expression);
  const int32_t dimensions = lsCount(indices);
  // This also refuses an empty index list, since dimension starts at 1, so the first element can
  // be read further down.
  if (!aggregate || dimensions < dimension) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  const int16_t cls = rslv_ClassOf(component);
  const int retry = cls == AL_CLASS_PRIVATE || cls == AL_CLASS_LIMITED_PRIVATE || alIsRecordExtension(al(), component);
  AcDeclEntity *view = nullptr, *full = nullptr;
  // Values are resolved against the base of the view found for the component type. Without such a
  // view the component itself is used, so full is not left null for a component that exists.
  alTypeOrFullView(al(), component, &view);
  if (view) alBaseDecl(al(), view, &full);
  if (!full) full = component;
  const bool characters = alHasCharLiterals(al(), full) != 0;
  LsElement *at = indices->first;
  // Moves on dimension - 1 times: no step for dimension 1, one step for dimension 2. The count
  // test above keeps this inside the list.
  for (int32_t i = 1; i < dimension; i++) at = at->next;
  AcDeclEntity *index = *static_cast<AcDeclEntity **>(at->datum);
  bool others = false;
  for (LsElement *e = aggregate->associations ? aggregate->associations->first : nullptr; e; e = e->next) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    // Once others has been seen no further association may follow, so others is accepted only in
    // the last one.
    if (others || association->kind != 1) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
    LsList *choices = static_cast<LsList *>(association->part1);
    for (LsElement *c = choices ? choices->first : nullptr; c; c = c->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(c->datum);
      int code = 0;
      // Choices of kinds 1 to 3 are resolved to the index type of this dimension: an expression, a
      // name, or a pair of bounds. A name that fails is reported as a type error for the whole
      // aggregate, while expressions and bounds keep their own code.
      switch (choice->kind) {
        case 1: code = rslvResolveExprToType(static_cast<RslvExpr *>(choice->part1), index); break;
        case 2:
          if (rslvResolveNameToType(static_cast<RslvName *>(choice->part1), index) != 0)
            code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
          break;
        case 3:
          code = rslvResolveExprToType(static_cast<RslvExpr *>(choice->part1), index);
          if (code == 0) code = rslvResolveExprToType(static_cast<RslvExpr *>(choice->part2), index);
          break;
        case 4: others = true; break;
        default: code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression)); break;
      }
      if (code != 0) return code;
    }
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    int code = 0;
    if (!value) {
      code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
    } else if (dimension < dimensions) {
      if (value->kind == 4)
        code = rslv_ResolveExprToTypeRec(value, array, indices, dimension + 1, full);
      else if (value->kind == 5)
        code = rslvResolveExprToType(value, array);
      else
        code = rslv_ErrSet(RSLV_ERR_TYPE, textOf(value));
    } else if (characters && value->kind == 5) {
      code = rslvResolveExprToType(value, array);
    } else {
      code = rslv_ResolveExprToTypeByClass(value, full, cls, retry);
    }
    if (code != 0) return code;
  }
  // Reached only if all associations resolved. After an error this level gets no resolution,
  // although nested values may already have theirs.
  rslvMakeExprResolved(expression, rslv_CreateResolvedForType(aggregate, array));
  return 0;
}

// Tries the aggregate as a record or as an array, depending on the class of the full type. If its
// form does not match, it falls through to the reading as a parenthesised expression. A form that
// matches but fails to resolve returns its error at once and does not fall through.
int rslvResolveAggrToType(RslvExpr *expression, AcDeclEntity *type) {
  RslvAggr *aggregate = aggregateOf(expression);
  if (!type || !aggregate) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  AcDeclEntity *full = nullptr;
  alFullTypeMark(al(), type, &full);
  const int16_t cls = rslv_ClassOf(full);
  bool resolved = false;
  if (cls != AL_CLASS_ARRAY) {
    // The class is taken from the full type, but matching and resolving use the type as given, so
    // the aggregate ends up with that type.
    if ((cls == AL_CLASS_RECORD || alIsTagged(al(), full)) && rslv_RecordAggrMatches(type, aggregate)) {
      if (rslv_MakeRecordAggrResolvedToType(expression, type) != 0) return rslvErrCode();
      resolved = true;
    }
  } else if (rslv_ArrayAggrMatches(full, aggregate)) {
    AcDeclEntity *component = nullptr;
    if (const int code = alComponentType(al(), full, &component); code != 0) return code;
    LsList *indices = nullptr;
    alIndexBaseType(al(), full, &indices);
    // Starts the recursion at dimension 1. The index list is needed at all levels and is destroyed
    // only after the outermost call returns.
    const int code = rslv_ResolveExprToTypeRec(expression, type, indices, 1, component ? component : full);
    lsDestroy(indices);
    if (code != 0) return code;
    resolved = true;
  }
  if (resolved) return rslv_ErrSet(0, "");
  // A parenthesised expression: its value is resolved to the type and gives the aggregate its
  // resolution.
  LsList *associations = aggregate->associations;
  RslvCmponAsc *only = lsCount(associations) == 1 ? static_cast<RslvCmponAsc *>(associations->first->datum) : nullptr;
  // Only a single association without choices can be a parenthesised expression: (X) qualifies,
  // but (A => X) and (X, Y) do not.
  if (!only || only->kind != 1 || only->part1) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  RslvExpr *value = static_cast<RslvExpr *>(only->part2);
  if (const int code = rslvResolveExprToType(value, type); code != 0) return code;
  if (!value || !value->resolution) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  return rslvExprResolvedFrom(expression);
}

namespace {

int listError(int code, RslvAggr *list) { return rslv_ListError(code, list); }

// The single expression of an index constraint must name a subtype or be a range attribute.
int indexAssociation(RslvCmponAsc *association, AcDeclEntity *index) {
  // The answer is 0 or 119, whatever code the resolving itself gave.
  switch (association->kind) {
    case 1: {
      RslvExpr *value = static_cast<RslvExpr *>(association->part2);
      if (association->part1 || rslvResolveExprToType(value, index) != 0) return 119;
      RslvResolved *r = value->resolution;
      // A resolved value that denotes no entity is refused unless its expression is of kind 8. A
      // value left without a resolution passes.
      return r && asymHandleIsNull(r->entity) && value->kind != 8 ? 119 : 0;
    }
    // A pair of bounds, both of the index type. If the first bound fails the second is not
    // resolved.
    case 2:
      return rslvResolveExprToType(static_cast<RslvExpr *>(association->part1), index) == 0 &&
                     rslvResolveExprToType(static_cast<RslvExpr *>(association->part2), index) == 0
                 ? 0
                 : 119;
    case 3: {
      RslvName *mark = static_cast<RslvName *>(association->part1);
      if (rslvResolveNameToType(mark, index) != 0) return 119;
      RslvRng *range = static_cast<RslvRng *>(association->part2);
      // The range after the mark is optional, so a null one is accepted here and not passed on,
      // where it would be an error.
      return !range || rslvResolveDscrRngNameToType(range, index) == 0 ? 0 : 119;
    }
    default: return 119;
  }
}

}  // namespace

// Matches the associations with the index types one to one and stops at the first that fails. An
// array type that is already constrained cannot take a constraint and gives 120.
int rslvResolveIndexConstraintToType(RslvAggr *list, AcDeclEntity *type) {
  if (alIsConstrainedArray(al(), type)) return rslv_ErrSet(120, "");
  LsList *indices = nullptr;
  alIndexBaseType(al(), type, &indices);
  LsList *associations = list ? list->associations : nullptr;
  // The counts must be equal before the walk, because the loop steps through both lists together
  // and tests only the associations for their end. One association for a two-dimensional array
  // gives 119 and the loop does not start.
  int code = lsCount(associations) != lsCount(indices) ? 119 : 0;
  LsElement *index = indices ? indices->first : nullptr;
  for (LsElement *e = code == 0 && associations ? associations->first : nullptr; code == 0 && e;
       e = e->next, index = index->next)
    code = indexAssociation(static_cast<RslvCmponAsc *>(e->datum), *static_cast<AcDeclEntity **>(index->datum));
  lsDestroy(indices);
  if (code != 0) return listError(code, list);
  return rslv_ErrSet(0, "");
}

namespace {

// Turns a type error or an unresolved value into the constraint error 119 and lets other codes
// through unchanged.
int valueToDiscriminant(RslvExpr *value, AcDeclEntity *type) {
  const int code = rslvResolveExprToType(value, type);
  return code == RSLV_ERR_TYPE || code == RSLV_ERR_UNRESOLVED ? 119 : code;
}

// Positional values come first, then named ones. The folded name of each discriminant given is
// collected in used, which serves to refuse duplicates and, at the end, to find discriminants that
// were left out. The result is 0 or an error code that the caller reports for the list.
int discriminantAssociations(RslvAggr *list, LsList *discriminants, std::unordered_set<std::string> *used) {
  LsList *associations = list ? list->associations : nullptr;
  if (lsCount(associations) > lsCount(discriminants)) return 119;
  bool named = false;
  int32_t position = 0;
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next) {
    // Raised before use, so the first association asks for position 1.
    position++;
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    if (association->kind != 1) return 119;
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    LsList *choices = static_cast<LsList *>(association->part1);
    if (!choices) {
      if (named) return 119;
      char *name = nullptr;
      AcDeclEntity *type = nullptr;
      if (const int code = rslvDiscrimAtPosition(discriminants, position, &name, nullptr, nullptr, &type, nullptr);
          code != 0)
        return code;
      used->insert(rslv_Folded(name));
      memFree(name, "rslvDiscrimAtPosition");
      if (const int code = valueToDiscriminant(value, type); code != 0) return code;
      continue;
    }
    named = true;
    // Starts anew for each association, since only the choices of one association have to agree on
    // a type.
    AcDeclEntity *type = nullptr;
    for (LsElement *ce = choices->first; ce; ce = ce->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(ce->datum);
      RslvName *n = choice->kind == 1 ? rslv_SimpleNameOf(static_cast<RslvExpr *>(choice->part1)) : nullptr;
      // Names of positional values are in the set too, so (1, A => 2) is refused if A is the first
      // discriminant.
      if (!n || !used->insert(rslv_Folded(n->text)).second) return 119;
      AcDeclEntity *identifier = nullptr, *declaration = nullptr, *base = nullptr;
      if (const int code = rslvDiscrimByName(discriminants, n->text, &identifier, &declaration, &base, nullptr);
          code != 0)
        return code;
      adaResolveServices()->decRefAdd(n->context, identifier ? identifier : declaration, n->line, n->column, 13,
                                      nullptr);
      // The choices share one value and so must have the same base type. With A of type Integer
      // and B of type Boolean, A | B => 1 sets the type at A and gives 128 at B.
      if (type && base != type) return 128;
      type = base;
    }
    // Once is enough here, after all choices have been found to share the type.
    if (const int code = valueToDiscriminant(value, type); code != 0) return code;
  }
  // With equal counts nothing can be missing, because each association gives at least one
  // discriminant of its own. With three discriminants and only A | B => 1, the walk below finds C,
  // which then needs a default.
  if (lsCount(associations) < lsCount(discriminants)) {
    for (LsElement *e = discriminants->first; e; e = e->next) {
      RslvDiscrim *d = static_cast<RslvDiscrim *>(e->datum);
      if (!d) return 119;
      if (!d->hasDefault && !used->count(rslv_Folded(d->name))) return 119;
    }
  }
  return 0;
}

}  // namespace

// The set of names lives only for this call. The discriminant list is read but not freed and stays
// with the caller.
int rslvResolveDiscrimConstraintToType(RslvAggr *list, LsList *discriminants) {
  std::unordered_set<std::string> used;
  if (const int code = discriminantAssociations(list, discriminants, &used); code != 0) return listError(code, list);
  return rslv_ErrSet(0, "");
}

// Takes a range given as a name (kind 1) or as two bounds (kind 2). A null range is a type error
// here, so callers for whom the range is optional test it first.
int rslvResolveDscrRngNameToType(RslvRng *range, AcDeclEntity *type) {
  int code = 0;
  if (range && range->kind == 1) {
    RslvName *name = static_cast<RslvName *>(range->part1);
    // A range attribute (A'Range) is resolved through its prefix.
    if (name && name->kind == 5) name = static_cast<RslvAttr *>(name->part1)->prefix;
    code = rslvResolveNameToType(name, type);
  } else if (range && range->kind == 2) {
    code = rslvResolveExprToType(static_cast<RslvExpr *>(range->part1), type);
    if (code == 0) code = rslvResolveExprToType(static_cast<RslvExpr *>(range->part2), type);
  } else {
    return rslv_ErrSet(RSLV_ERR_TYPE, "");
  }
  if (code != 0) return code;
  return rslv_ErrSet(0, "");
}
