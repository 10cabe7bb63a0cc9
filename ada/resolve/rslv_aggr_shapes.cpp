// Whether an expression can be of a type before anything is resolved for good: aggregates against
// array and record types (dimension by dimension, component by component), null, strings,
// allocators and plain expressions; and the matching of a record aggregate's discriminant
// associations, which resolves their values.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

ALDatabase *al() { return rslv_Al(); }
int16_t classOf(AcDeclEntity *type) { return rslv_ClassOf(type); }

AcDeclEntity *markOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  return mark;
}

std::string folded(const char *text) { return rslv_Folded(text); }

// Works from the types the expression could still have, not from a resolution, so it can be asked
// while several readings remain open. A missing expression fits nothing.
bool fits(RslvExpr *e, AcDeclEntity *type) {
  return e && rslv_TypesCompatible(e->context, e->possibleTypes, type, nullptr);
}

bool nameFits(RslvName *n, AcDeclEntity *type) {
  return n && rslv_TypesCompatible(n->context, n->possibleTypes, type, nullptr);
}

RslvName *simpleNameOf(RslvExpr *e) { return rslv_SimpleNameOf(e); }

// True just for a list of exactly one choice. A positional association has no list, and "A |
// others" has two choices, so both give false.
bool othersOnly(RslvCmponAsc *association) {
  LsList *choices = association->kind == 1 ? static_cast<LsList *>(association->part1) : nullptr;
  return lsCount(choices) == 1 && static_cast<RslvChoice *>(choices->first->datum)->kind == 4;
}

// Shared by the two entry points below. The expression's form picks the test, and markOnly matters
// just for the compatibility test at the end. It is not handed on to the values of a nested
// aggregate, which go back through rslv_AggrMatchesType.
int matches(RslvExpr *e, AcDeclEntity *type, bool markOnly) {
  if (!e) return 0;
  if (e->resolution && !asymHandleIsNull(e->resolution->entity)) {
    int16_t kind = 0;
    alDeclKind(al(), e->resolution->entity.declaration, &kind);
    // An expression already resolved to an enumeration literal is compared with the base of the
    // type mark. The replaced type then serves every test further down.
    if (kind == AL_KIND_ENUM_LITERAL) type = markOf(type);
  }
  if (e->kind == 8) {
    RslvAttr *a = static_cast<RslvAttr *>(e->operand);
    if (a && a->designator && a->designator->kind == 1) return rslv_AttrNameMatchesType(a, type);
  }
  // An attribute can also arrive wrapped in a name. It must be unwrapped here, or it would fall
  // through to the plain compatibility test.
  if (e->kind == 7) {
    RslvName *n = static_cast<RslvName *>(e->operand);
    if (n && (n->kind == 5 || n->kind == 6)) return rslv_AttrNameMatchesType(static_cast<RslvAttr *>(n->part1), type);
  }
  switch (e->kind) {
    case 4: {
      AcDeclEntity *full = nullptr;
      // The class is read from the full type, so a type whose structure shows only there still
      // takes an aggregate. The array test is given that full type, while the record test gets the
      // type as it was passed in.
      alFullTypeMark(al(), type, &full);
      RslvAggr *aggregate = static_cast<RslvAggr *>(e->operand);
      const int16_t cls = classOf(full);
      if (cls == AL_CLASS_ARRAY) return rslv_ArrayAggrMatches(full, aggregate);
      if (cls == AL_CLASS_RECORD) {
        // Run for the discriminant associations it resolves; the answer is yes whatever it finds.
        rslv_RecordAggrMatches(type, aggregate);
        return 1;
      }
      return 0;
    }
    case 3: {
      // Null fits the three access classes, those to functions and procedures included, and no
      // other type.
      const int16_t cls = classOf(markOf(type));
      return cls == AL_CLASS_ACCESS || cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE;
    }
    // A string needs an array type whose component type has character literals: an array of
    // Character gives 1, an array of Integer gives 0. A type for which no component can be fetched
    // is refused at once.
    case 5: {
      AcDeclEntity *mark = markOf(type), *component = nullptr;
      if (alComponentType(al(), mark, &component) != 0) return 0;
      return alHasCharLiterals(al(), markOf(component ? component : mark)) ? 1 : 0;
    }
    case 9: return rslv_TypeOfAccessed(type, e);
    default: break;
  }
  const int16_t cls = classOf(type);
  const bool compatible = markOnly ? rslv_TypeMarksCompatible(e->context, e->possibleTypes, type, nullptr)
                                   : rslv_TypesCompatible(e->context, e->possibleTypes, type, nullptr);
  // Outside the access-to-subprogram classes the compatibility result is the answer. For those
  // classes it is set aside, and either a match with the subprogram type or the unrestricted
  // compatibility test is enough, even when markOnly is set.
  if (cls != AL_CLASS_ACCESS_FUNCTION && cls != AL_CLASS_ACCESS_PROCEDURE) return compatible ? 1 : 0;
  return rslv_MatchesSubprogAccess(e, type) || rslv_TypesCompatible(e->context, e->possibleTypes, type, nullptr);
}

// A component or discriminant while associations are matched.
struct Entry {
  AcDeclEntity *identifier = nullptr;
  std::string name;  // folded
  AcDeclEntity *type = nullptr;
  // Set once an association has supplied the item. It keeps a later "others" from reaching the
  // same item again.
  bool given = false;
  int16_t staticKind = RSLV_NOT_STATIC;
  double staticValue = 0.0;
};

// The fetched text belongs to this function, which frees it once the folded copy is made.
std::string nameOf(AcDeclEntity *d) {
  char *text = nullptr;
  alDeclName(al(), d, 0, &text);
  std::string out = folded(text);
  memFree(text, "alDeclName");
  return out;
}

// The base declaration of a discriminant's type, or the base type of a component's.
AcDeclEntity *typeOfItem(AcDeclEntity *d, bool baseDecl) {
  AcDeclEntity *declared = nullptr, *base = nullptr;
  alDeclType(al(), d, &declared);
  if (baseDecl)
    alBaseDecl(al(), declared, &base);
  else
    alBaseType(al(), declared, &base);
  return base;
}

// Items stay in the order they were added, so a positional association finds its item by index.
// The map holds indices and not pointers because the vector may move its items as it grows.
struct Entries {
  std::vector<Entry> items;
  std::unordered_map<std::string, size_t> byName;  // the first item of each name
  size_t givenCount = 0;

  void add(AcDeclEntity *d, bool baseDecl) {
    Entry e;
    e.identifier = d;
    e.name = nameOf(d);
    e.type = typeOfItem(d, baseDecl);
    // The index is taken before the push, so it is the place the new item is about to get: 0 for
    // the first. With a repeated name emplace leaves the earlier index in place.
    byName.emplace(e.name, items.size());
    items.push_back(std::move(e));
  }
  // The pointer reaches into the vector and holds until the next add, so all items must be added
  // before any is looked up.
  Entry *named(const std::string &name) {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &items[it->second];
  }
  // Counts items, not calls: giving the same item twice raises the count once. That lets
  // givenCount be compared with the number of items to see whether any remain.
  void give(Entry &e) {
    if (!e.given) givenCount++;
    e.given = true;
  }
};

}  // namespace

int rslv_AggrMatchesType(RslvExpr *expression, AcDeclEntity *type) { return matches(expression, type, false); }

int rslv_AggrMatchesTypeMark(RslvExpr *expression, AcDeclEntity *type) { return matches(expression, type, true); }

int rslv_ArrayAggrMatches(AcDeclEntity *type, RslvAggr *aggregate) {
  AcDeclEntity *component = nullptr;
  alComponentType(al(), type, &component);
  if (component) {
    AcDeclEntity *view = nullptr;
    alTypeOrFullView(al(), component, &view);
    // The view replaces the component type only when one is found. The choice is made once here,
    // and the same component type is passed down through all dimensions.
    if (view) component = view;
  }
  LsList *indices = nullptr;
  alIndexBaseType(al(), type, &indices);
  const int answer = rslv_ArrayAggrDimMatches(aggregate, type, indices, 1, component);
  lsDestroy(indices);
  return answer;
}

// Takes one dimension, counted from 1, and calls itself for the next. For ((1, 2), (3, 4)) against
// a two-dimensional array, the outer call sees two nested aggregates and recurses with dimension
// 2, where 1, 2, 3 and 4 are tested against the component type. An aggregate with no associations
// matches.
int rslv_ArrayAggrDimMatches(RslvAggr *list, AcDeclEntity *type, LsList *indices, int32_t dimension,
                             AcDeclEntity *component) {
  const int32_t dimensions = lsCount(indices);
  // This guard also protects the walk below: with at least as many indices as the current
  // dimension, the element reached is never null.
  if (dimensions < dimension || !list) return 0;
  LsElement *at = indices->first;
  for (int32_t i = 1; i < dimension; i++) at = at->next;
  AcDeclEntity *index = *static_cast<AcDeclEntity **>(at->datum);
  // Must come before the loop, since it may replace the choice expressions whose possible types
  // are then tested against the index type.
  rslv_AggrChoiceNamesResolve(list->associations);
  bool others = false;
  for (LsElement *e = list->associations ? list->associations->first : nullptr; e; e = e->next) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    // Once "others" has been seen any further association is refused, so (others => 0, 1 => 2)
    // does not match.
    if (others || association->kind != 1) return 0;
    LsList *choices = static_cast<LsList *>(association->part1);
    for (LsElement *c = choices ? choices->first : nullptr; c; c = c->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(c->datum);
      bool ok = false;
      switch (choice->kind) {
        case 1: ok = fits(static_cast<RslvExpr *>(choice->part1), index); break;
        case 2: ok = nameFits(static_cast<RslvName *>(choice->part1), index); break;
        case 3:
          ok = fits(static_cast<RslvExpr *>(choice->part1), index) && fits(static_cast<RslvExpr *>(choice->part2), index);
          break;
        case 4: ok = others = true; break;
        default: break;
      }
      if (!ok) return 0;
    }
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    if (!value) return 0;
    bool ok = false;
    // Only the last dimension holds components. Above it a value must be a nested aggregate or a
    // string; a string is tested against the whole array type, because that test looks up the
    // component type itself. Anything else leaves ok false.
    if (dimension == dimensions)
      ok = rslv_AggrMatchesType(value, component);
    else if (value->kind == 4)
      ok = rslv_ArrayAggrDimMatches(static_cast<RslvAggr *>(value->operand), type, indices, dimension + 1, component);
    else if (value->kind == 5)
      ok = rslv_AggrMatchesType(value, type);
    if (!ok) return 0;
  }
  return 1;
}

// Swaps each choice that is a simple name for an expression built from the name found. The first
// lookup that fails ends the whole pass without a code, leaving the remaining choices as they
// were.
void rslv_AggrChoiceNamesResolve(LsList *associations) {
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    LsList *choices = association->kind == 1 ? static_cast<LsList *>(association->part1) : nullptr;
    for (LsElement *c = choices ? choices->first : nullptr; c; c = c->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(c->datum);
      RslvExpr *old = choice->kind == 1 ? static_cast<RslvExpr *>(choice->part1) : nullptr;
      RslvName *n = simpleNameOf(old);
      if (!n) continue;
      RslvName *found = nullptr;
      if (rslvNameSimN(n->context, n->line, n->column, n->text, &found) != 0 || !found) return;
      // The new expression is put in place before the old one is freed, and the lookup has by then
      // finished reading the name taken from the old one.
      choice->part1 = rslvCreateExprName(found);
      rslvFreeExpr(old);
    }
  }
}

// Discriminants are settled first, with their values resolved, and only then are the components
// matched in order. A failure among the discriminants answers 0 before any component is looked at.
int rslv_RecordAggrMatches(AcDeclEntity *type, RslvAggr *aggregate) {
  if (!aggregate) return 0;
  AcDeclEntity *ancestor = nullptr;
  if (aggregate->ancestor) {
    RslvResolved *r = aggregate->ancestor->resolution;
    // Without a type for the ancestor part there is nothing to work out the remaining components
    // from, so the aggregate is let through.
    if (!r || !r->type) return 1;
    ancestor = r->type;
  }
  LsList *discriminants = nullptr;
  alDiscriminants(al(), type, &discriminants);
  if (lsCount(discriminants) > 0) {
    LsList *values = nullptr;
    // Only the code matters here; the list of values is dropped, but the resolutions made on the
    // way stay on the expressions.
    const int code = rslv_ResolveDiscrims(aggregate, discriminants, "", &values);
    lsDestroy(values);
    if (code != 0) {
      alListFree(al(), discriminants);
      return 0;
    }
  }
  alListFree(al(), discriminants);
  Entries components;
  LsList *idents = nullptr;
  alRecordCompIdents(al(), type, ancestor, &idents);
  for (LsElement *e = idents ? idents->first : nullptr; e; e = e->next) components.add(al_CellHandle(e->datum), false);
  lsDestroy(idents);
  // An association of "others" alone is not counted: it may stand for no component, and is refused
  // below when every component is already given.
  LsList *associations = aggregate->associations;
  // For components A and B, (1, 2, others => 3) counts 2 and passes this test, then fails in the
  // loop because both are given before "others" is reached.
  size_t counted = 0;
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next)
    if (!othersOnly(static_cast<RslvCmponAsc *>(e->datum))) counted++;
  if (counted > components.items.size()) return 0;
  std::unordered_set<std::string> given;
  bool named = false;
  size_t position = 0;
  // The position advances on named associations too, but it is read only before the first of them,
  // where it equals the component's index.
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next, position++) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    if (association->kind != 1) return 0;
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    LsList *choices = static_cast<LsList *>(association->part1);
    if (!choices) {
      if (named || position >= components.items.size()) return 0;
      Entry &c = components.items[position];
      given.insert(c.name);
      components.give(c);
      if (!rslv_AggrMatchesType(value, c.type)) return 0;
      continue;
    }
    named = true;
    for (LsElement *ce = choices->first; ce; ce = ce->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(ce->datum);
      if (choice->kind == 4) {
        // Here "others" must be in the last association and have at least one component left to
        // stand for. Its value is then matched against the type of each remaining component
        // separately.
        if (e->next || components.givenCount == components.items.size()) return 0;
        for (Entry &c : components.items) {
          if (c.given) continue;
          components.give(c);
          if (!rslv_AggrMatchesType(value, c.type)) return 0;
        }
        continue;
      }
      RslvName *n = choice->kind == 1 ? simpleNameOf(static_cast<RslvExpr *>(choice->part1)) : nullptr;
      if (!n) return 0;
      std::string name = folded(n->text);
      // Positional associations record their names in the same set, so (1, A => 2) is refused when
      // A is the first component. A name that is not among the components is recorded too, but
      // does not by itself change the answer.
      if (!given.insert(name).second) return 0;
      if (Entry *c = components.named(name)) {
        components.give(*c);
        if (!rslv_AggrMatchesType(value, c->type)) return 0;
      }
    }
  }
  return 1;
}

// On success returns 0 with one double per discriminant in a list the caller destroys; on an error
// return the list stays null. The values are resolved to the discriminants' types as they are met,
// so those before a failure keep their resolution.
int rslv_ResolveDiscrims(RslvAggr *aggregate, LsList *discriminants, const char *text, LsList **values) {
  *values = nullptr;
  rslvErrClear();
  const char *errorText = text ? text : "";
  Entries entries;
  for (LsElement *e = discriminants ? discriminants->first : nullptr; e; e = e->next)
    entries.add(static_cast<AcDeclEntity *>(e->datum), true);
  const size_t n = entries.items.size();
  std::unordered_set<std::string> given;
  auto resolve = [](Entry &d, RslvExpr *value) {
    const int code = rslvResolveExprToType(value, d.type);
    if (code == 0 && value && value->resolution) {
      d.staticKind = value->resolution->staticKind;
      d.staticValue = value->resolution->staticValue;
    }
    return code;
  };
  bool named = false;
  size_t position = 0;
  LsList *associations = aggregate ? aggregate->associations : nullptr;
  // Stops as soon as every discriminant is given, leaving the component associations alone. With
  // one discriminant, (3, 10, 20) resolves 3 and never looks at 10 or 20.
  for (LsElement *e = associations ? associations->first : nullptr; e && entries.givenCount < n; e = e->next) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    if (association->kind != 1) return rslv_ErrSet(133, errorText);
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    LsList *choices = static_cast<LsList *>(association->part1);
    if (!choices) {
      if (named || position >= n) return rslv_ErrSet(133, errorText);
      Entry &d = entries.items[position++];
      given.insert(d.name);
      entries.give(d);
      if (const int code = resolve(d, value); code != 0) return code;
      continue;
    }
    named = true;
    for (LsElement *ce = choices->first; ce; ce = ce->next) {
      RslvChoice *choice = static_cast<RslvChoice *>(ce->datum);
      if (choice->kind == 4) {
        // The one value is resolved afresh for each discriminant still open, against that
        // discriminant's own type.
        for (Entry &d : entries.items) {
          if (d.given) continue;
          entries.give(d);
          if (const int code = resolve(d, value); code != 0) return code;
        }
        continue;
      }
      if (choice->kind != 1) return rslv_ErrSet(133, errorText);
      RslvExpr *chosen = static_cast<RslvExpr *>(choice->part1);
      RslvName *nm = simpleNameOf(chosen);
      std::string name = nm ? folded(nm->text) : std::string();
      // A choice that is no simple name, or a name given twice, is reported with the choice's own
      // text instead of the text the caller passed.
      if (!nm || !given.insert(name).second) return rslv_ErrSet(133, chosen && chosen->text ? chosen->text : "");
      // A name that is no discriminant is passed over, since named associations come in any order:
      // in (A => 10, N => 3) with N the discriminant, A is skipped and the loop goes on to N.
      if (Entry *d = entries.named(name)) {
        entries.give(*d);
        if (const int code = resolve(*d, value); code != 0) return code;
      }
    }
  }
  if (entries.givenCount < n) return rslv_ErrSet(133, errorText);
  *values = lsCBNew(lsCBFree);
  // Follows the order of the discriminants, not of the associations: (B => 2, A => 1) for
  // discriminants A and B lists 1, then 2.
  for (const Entry &d : entries.items) {
    // Each value gets its own allocated cell because the list frees its data one by one through
    // its callback.
    double *cell = static_cast<double *>(memAlloc(sizeof(double), "rslv_ResolveDiscrims"));
    *cell = d.staticValue;
    lsAdd(*values, LS_LAST, cell);
  }
  return rslv_ErrCode();
}
