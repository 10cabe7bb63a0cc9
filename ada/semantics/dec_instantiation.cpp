// Instantiation of a generic unit: the generic associations bound to the formals in order, the
// declarations that stand for the formals inside the instance (objects, subtypes, copies of formal
// subprograms), the instance's relations and references, and the copy of the generic into the
// instance with every formal replaced by its actual. What fails keeps what was made before it.
#include <strings.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ada/library/ac_instances.h"
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/semantic_services.h"
#include "base/mem.h"

namespace {

// Reported when a library or scope call fails. Mistakes in the associations themselves get the
// codes 101 to 106 instead.
constexpr int kDecFailed = 139;

// Removes every double quote, so the formal "+" stored with its quotes becomes a bare + that can
// be compared with an association's name. Null gives an empty string.
std::string unquoted(const char *text) {
  std::string s;
  for (const char *c = text ? text : ""; *c; c++)
    if (*c != '"') s += *c;
  return s;
}

std::string textOf(const char *text) { return text ? text : ""; }

// The name an actual expression is made of, or null.
RslvName *actualName(RslvExpr *actual) {
  return actual && actual->kind == 7 ? static_cast<RslvName *>(actual->operand) : nullptr;
}

// The expression's own resolution wins; the one on its name is used only when the expression has
// none. Null means that the actual has not been resolved.
RslvResolved *actualResolution(RslvExpr *actual) {
  if (!actual) return nullptr;
  if (actual->resolution) return actual->resolution;
  RslvName *name = actualName(actual);
  return name ? name->resolution : nullptr;
}

AcDeclEntity *actualEntity(RslvExpr *actual) {
  RslvResolved *r = actualResolution(actual);
  return r ? asymDeclHandle(r->entity) : nullptr;
}

// Matches an actual subprogram against the declaration d standing for its formal: an overloaded
// name keeps the candidates whose profile text is d's.
void dec_ResolveActualSubprog(AcDeclEntity *d, RslvGenAsc *association) {
  if (!association || !association->actual) return;
  RslvExpr *actual = association->actual;
  RslvName *name = actualName(actual);
  // A resolved actual needs no matching, so only its last reference is handed on and the
  // candidates are left alone.
  if (actualResolution(actual)) {
    if (RslvResolved *r = actualResolution(actual); r->references) decRefLastRef(r->references);
    return;
  }
  // The list cast below is valid only for a name of this kind with its first part set; anything
  // else stays unresolved.
  if (!name || name->kind != 2 || !name->part1) return;
  ALDatabase *store = dec_Store();
  char *profile = nullptr;
  alParamProfile(store, d, &profile);
  auto *candidates = static_cast<LsList *>(name->part1);
  // The result types go with their candidates when the name keeps one per candidate.
  const bool parallel = name->possibleTypes && lsCount(name->possibleTypes) == lsCount(candidates);
  // The index moves only when a candidate is kept, since a removal shifts the next one into the
  // same place. With A, B and C where only C fits, A and B are removed at index 1. The loop ends
  // as soon as one candidate is left, and that one is not compared.
  for (int32_t i = 1; lsCount(candidates) > 1 && i <= lsCount(candidates);) {
    ASYMHandle h = static_cast<RslvSubprogram *>(lsGetData(candidates, i))->symbol;
    char *other = nullptr;
    alParamProfile(store, asymDeclHandle(h), &other);
    // Profiles are compared as text without regard to case, and a profile that could not be read
    // counts as different.
    const bool same = profile && other && strcasecmp(profile, other) == 0;
    memFree(other, "alParamProfile");
    if (same) {
      i++;
    } else {
      lsRemove(candidates, i);
      if (parallel) lsRemove(name->possibleTypes, i);
    }
  }
  memFree(profile, "alParamProfile");
  // Several candidates with the same profile remain ambiguous, so the name is left unresolved with
  // its shortened list.
  if (lsCount(candidates) != 1) return;
  if (rslvNameFromSingleCandidate(name) != 0) {
    rslvErrClear();
    return;
  }
  AcDeclEntity *entity = name->resolution ? asymDeclHandle(name->resolution->entity) : nullptr;
  if (!entity) return;
  // References are recorded only now, when a single entity is known, so an ambiguous name leaves
  // none behind.
  asymReference(name->context, name->resolution->entity, nullptr);
  decRefAdd(name->context, entity, name->line, name->column, 15, nullptr);
}

// Appends the types and subtypes declared in d, through nested package specs.
void dec_LookupNestedTypes(AcDeclEntity *d, std::vector<AcDeclEntity *> &types, int depth = 0) {
  // Bounds the recursion; packages nested deeper than this add no types and raise no error.
  if (depth > 200) return;
  ALDatabase *store = dec_Store();
  LsList *children = nullptr;
  alDeclChildren(store, d, 0, &children);
  for (LsElement *e = children ? children->first : nullptr; e; e = e->next) {
    auto *child = static_cast<AcDeclEntity *>(e->datum);
    int16_t kind = 0;
    alDeclKind(store, child, &kind);
    if (kind == AL_KIND_PACKAGE_SPEC) dec_LookupNestedTypes(child, types, depth + 1);
    else if (kind == AL_KIND_TYPE || kind == AL_KIND_SUBTYPE) types.push_back(child);
  }
  lsDestroy(children);
}

// From the generic declaration each one was copied from to the declaration; others are left out.
std::unordered_map<AcDeclEntity *, AcDeclEntity *> dec_BuildFromGenTable(const std::vector<AcDeclEntity *> &decls) {
  std::unordered_map<AcDeclEntity *, AcDeclEntity *> table;
  // If two declarations were copied from the same source, emplace keeps the first one.
  for (AcDeclEntity *d : decls)
    if (AcDeclEntity *source = alInstanceCopyOf(dec_Store(), d)) table.emplace(source, d);
  return table;
}

// The formal package's types stand for the actual package's copies of the same declarations.
void dec_FormalPackageReplace(AcDeclEntity *formal, ASYMHandle actual, LsList *replacements) {
  // Both packages are copies of one generic, so the source declaration is the key that pairs them:
  // if the formal's T1 and the actual's T2 were both copied from T, the entry added is T1 to T2.
  std::vector<AcDeclEntity *> types;
  dec_LookupNestedTypes(formal, types);
  const auto table = dec_BuildFromGenTable(types);
  LsList *symbols = nullptr;
  // When the symbols cannot be listed the error is dropped and no replacement is added.
  if (asymScopeSymbolsList(actual, &symbols) != 0) asymErrClear();
  for (LsElement *e = symbols ? symbols->first : nullptr; e; e = e->next) {
    AcDeclEntity *d = asymDeclHandle(*static_cast<const ASYMHandle *>(e->datum));
    AcDeclEntity *source = alInstanceCopyOf(dec_Store(), d);
    if (!source) continue;
    const auto found = table.find(source);
    if (found != table.end()) acReplaceAdd(dec_Store(), replacements, found->second, d);
  }
  lsDestroy(symbols);
}

struct Instantiation {
  ALDatabase *store = dec_Store();
  ASYMHandle context;
  AcDeclEntity *instance = nullptr;
  uint32_t line = 0;  // the generic name's position
  int32_t column = 0;
  LsList *replacements = nullptr;
  // Borrowed from the caller's list and not freed here, unlike those in made.
  std::vector<RslvGenAsc *> associations;
  bool actualPart = false;
  // Index of the first named association; SIZE_MAX as long as bind has met only positional ones.
  size_t namedStart = SIZE_MAX;
  std::vector<RslvGenAsc *> made;  // associations made here for box defaults

  ~Instantiation() {
    for (RslvGenAsc *a : made) rslvFreeGenAsc(a);
  }

  // The association of formal number i (0-based); 0, or 101 for a positional one after a named one.
  int bind(size_t i, AcDeclEntity *formal, RslvGenAsc **out) {
    *out = nullptr;
    // Positional binding lasts until the first named association. For (Integer, Size => 5), formal
    // 0 takes entry 0, formal 1 meets a name at entry 1 and sets namedStart to 1, and later
    // formals search by name from there.
    if (namedStart == SIZE_MAX) {
      // Running out of associations is no error here; the handler for the formal's kind decides
      // whether it may go without one.
      if (i >= associations.size()) return 0;
      if (!associations[i]->formalName) {
        *out = associations[i];
        return 0;
      }
      namedStart = i;
    }
    // The formal's name may carry quotes if it is an operator, so they are removed before the
    // comparison, which ignores case.
    const std::string name = unquoted(formal->name);
    for (size_t j = namedStart; j < associations.size(); j++) {
      RslvGenAsc *a = associations[j];
      // Once names have begun, an entry without one breaks the order of the actual part. It is
      // noticed when a search passes over it before finding its match.
      if (!a->formalName) return dec_ErrSet(101, "");
      if (strcasecmp(a->formalName, name.c_str()) == 0) {
        *out = a;
        decRefAdd(context, formal, a->line, a->column, 13, nullptr);
        return 0;
      }
    }
    return 0;
  }

  // The association is taken by reference so that one made here for a box default also reaches
  // relations in the caller.
  int subprogramFormal(AcDeclEntity *formal, RslvGenAsc *&association) {
    AcDeclEntity *matchedAgainst = nullptr;
    if (!association && alFormalSubpDefault(store, formal) == 3) {
      ExpNode *found = nullptr;
      // A box default means the subprogram of the formal's own name visible at the instantiation,
      // so that name is looked up as if it had been written as the actual.
      if (exp_NameSimN(context, ASYMHandle{}, line, uint16_t(column), formal->name, &found) == 0 && found) {
        association = rslvCreateGenAsc(nullptr, line, column, rslvCreateExprName(reinterpret_cast<RslvName *>(found)));
        made.push_back(association);
        AcDeclEntity *copy = nullptr;
        if (acInstanceSpecCopy(store, formal, instance, 1, replacements, nullptr, 0, 0, &copy) == 0 && copy) {
          acAnonymousSet(store, copy);
          dec_ResolveActualSubprog(copy, association);
        }
      } else {
        // No such name is visible, so the error is dropped and the formal goes on without an
        // actual.
        expErrClear();
      }
    }
    AcDeclEntity *copy = nullptr;
    // A failed copy is not fatal: the actual is then matched against the formal itself, and
    // nothing is entered in the scope.
    if (acInstanceSpecCopy(store, formal, instance, 1, replacements, nullptr, line, column, &copy) != 0) copy = nullptr;
    if (copy) acAnonymousSet(store, copy);
    matchedAgainst = copy ? copy : formal;
    if (association) dec_ResolveActualSubprog(matchedAgainst, association);
    if (copy) {
      ASYMHandle h{};
      if (asymSymAddDecl(context, copy, &h) != 0) return dec_ErrSet(kDecFailed, "");
      if (association) association->formal = h;
    }
    return 0;
  }

  // Makes an object with the formal's name and type inside the instance. An omitted mode is
  // treated like mode in, and a missing association is accepted.
  int objectFormal(AcDeclEntity *formal, RslvGenAsc *association) {
    AcDeclEntity *object = nullptr, *type = nullptr;
    const int16_t mode = alParamModeOf(store, formal);
    if (acObjectDecl(store, instance, formal->name, nullptr, &object) != 0 || !object ||
        acDeclPosition(store, object, line, column) != 0 ||
        acObjectDeclInfo(store, object, mode == AL_MODE_DEFAULT || mode == AL_MODE_IN, 0, "") != 0 ||
        alParamType(store, formal, &type) != 0 || acTypedRelAdd(store, object, type, line, column) != 0 ||
        acAnonymousSet(store, object) != 0)
      return dec_ErrSet(kDecFailed, "");
    ASYMHandle h{};
    if (asymObjectSymDefine(context, object->name, object, type, &h) != 0) return dec_ErrSet(kDecFailed, "");
    if (association) association->formal = h;
    return 0;
  }

  // Checks the actual step by step, each failure with its own code: 102 missing, 103 unresolved,
  // 104 not a type, 105 incomplete, 106 not fitting the formal. Only then is a subtype of the
  // formal's name made to stand for it.
  int typeFormal(AcDeclEntity *formal, int16_t kind, RslvGenAsc *association) {
    if (!association) return dec_ErrSet(102, formal->name);
    const std::string text = textOf(association->actual ? association->actual->text : nullptr);
    RslvResolved *r = actualResolution(association->actual);
    if (!r) return dec_ErrSet(103, text.c_str());
    if (!rslvResolvedIsType(r)) return dec_ErrSet(104, text.c_str());
    AcDeclEntity *actual = asymDeclHandle(r->entity);
    // A resolution without an entity may still carry a type, which then serves as the actual.
    if (!actual) actual = r->type;
    if (!actual || alIsIncompleteType(store, actual)) return dec_ErrSet(105, text.c_str());
    AcDeclEntity *formalType = nullptr;
    alDeclType(store, formal, &formalType);
    if (!formalType) formalType = formal;
    // For Ada 95 a private formal with this flag set takes only a constrained actual, and a tagged
    // formal only a tagged one.
    if (kind == 3 && adaSemanticServices()->qorada_IsAda95() && alPrivTyDefFlag(store, formalType)) {
      if (!alIsConstrained(store, actual)) return dec_ErrSet(106, text.c_str());
      AcDeclEntity *actualType = nullptr;
      alDeclType(store, actual, &actualType);
      if (alIsTagged(store, formalType) && !alIsTagged(store, actualType ? actualType : actual))
        return dec_ErrSet(106, text.c_str());
    }
    if (kind == 10 && !derivesFromParent(formalType, actual)) return dec_ErrSet(106, text.c_str());
    AcDeclEntity *subtype = nullptr;
    if (acSubtype(store, instance, formal->name, &subtype) != 0 || !subtype ||
        acDeclPosition(store, subtype, line, column) != 0 ||
        acSubtypeInfo(store, subtype, "", actual, line, column) != 0 || acAnonymousSet(store, subtype) != 0 ||
        acInstanceCopy(store, subtype, formal) != 0 || acTypedRelAdd(store, subtype, actual, line, column) != 0)
      return dec_ErrSet(kDecFailed, "");
    ASYMHandle h{};
    if (asymSymAdd(context, formal->name, subtype, subtype, ASYM_TYPE, &h) != 0) return dec_ErrSet(kDecFailed, "");
    association->formal = h;
    // Formals are handled in order, so later ones already see this entry: after a formal type T,
    // the copy of a formal function "<" (A, B : T) has T replaced in its profile before its actual
    // is matched.
    if (acReplaceAdd(store, replacements, formal, subtype) != 0) return dec_ErrSet(kDecFailed, "");
    // T'class is an entity apart from T, so it needs an entry of its own, added only when both
    // sides have a class-wide type.
    if (alIsTagged(store, formalType) && alIsTagged(store, actual)) {
      AcDeclEntity *formalClass = nullptr, *actualClass = nullptr;
      alClassWideType(store, formalType, &formalClass);
      alClassWideType(store, actual, &actualClass);
      if (formalClass && actualClass && acReplaceAdd(store, replacements, formalClass, actualClass) != 0)
        return dec_ErrSet(kDecFailed, "");
    }
    return 0;
  }

  bool derivesFromParent(AcDeclEntity *formalType, AcDeclEntity *actual) {
    AcDeclEntity *specific = nullptr;
    // A class-wide actual is judged by its specific type.
    if (actual->kind == AC_CLASS_WIDE_TYPE && alClassWideSpecific(store, actual, &specific) == 0 && specific)
      actual = specific;
    AcDeclEntity *parent = nullptr, *full = nullptr;
    alParentType(store, formalType, &parent);
    if (!parent) return true;  // nothing to check against
    if (alIsDerivedFrom(store, parent, actual)) return true;
    // The parent may be known through another view than the one the actual derives from, so that
    // view is tried before the actual is rejected.
    return alFullView(store, parent, &full) == 0 && full && alIsDerivedFrom(store, full, actual);
  }

  int packageFormal(AcDeclEntity *formal, RslvGenAsc *association) {
    if (!association) return dec_ErrSet(102, formal->name);
    const std::string text = textOf(association->actual ? association->actual->text : nullptr);
    RslvResolved *r = actualResolution(association->actual);
    if (!r) return dec_ErrSet(103, text.c_str());
    int16_t kind = 0;
    // The actual must be a package specification in the scopes; a failed kind query is treated the
    // same way as a wrong kind.
    if (!r->entity.declaration || asymSymKind(r->entity, &kind) != 0 || kind != ASYM_PACKAGE_SPEC) {
      asymErrClear();
      return dec_ErrSet(101, text.c_str());
    }
    dec_FormalPackageReplace(formal, r->entity, replacements);
    return 0;
  }

  int relations(AcDeclEntity *formal, int16_t kind, RslvGenAsc *association) {
    // An actual that names no entity, such as a literal, has nothing to link and is passed over. A
    // non-null actual also proves that association is set for the lines below.
    AcDeclEntity *actual = association ? actualEntity(association->actual) : nullptr;
    if (!actual) return 0;
    // Formal subprograms and objects are replaced by the actual directly. Types and packages added
    // their entries in their own handlers.
    if ((kind == 1 || kind == 2) && acReplaceAdd(store, replacements, formal, actual) != 0)
      return dec_ErrSet(kDecFailed, "");
    if (acInstanceActual(store, instance, actual, association->line, association->column) != 0 ||
        acInstanceParamFormal(store, actual, formal, association->line, association->column) != 0)
      return dec_ErrSet(kDecFailed, "");
    return 0;
  }

  int formals(AcDeclEntity *generic) {
    LsList *list = nullptr;
    if (alGenericFormals(store, generic, &list) != 0) return dec_ErrSet(kDecFailed, "");
    size_t i = 0;
    int code = 0;
    // The index advances with the list, so it is the formal's position and matches the positional
    // associations one to one.
    for (LsElement *e = list ? list->first : nullptr; e && code == 0; e = e->next, i++) {
      auto *formal = static_cast<AcDeclEntity *>(e->datum);
      const int16_t kind = alGenericFormalKind(store, formal);
      RslvGenAsc *association = nullptr;
      if ((code = bind(i, formal, &association)) != 0) break;
      if (kind == 1) code = subprogramFormal(formal, association);
      else if (kind == 2 && actualPart) code = objectFormal(formal, association);
      else if (kind >= 3 && kind <= 10 && actualPart) code = typeFormal(formal, kind, association);
      else if (kind == 11 && actualPart) code = packageFormal(formal, association);
      // Runs after the handler, which may just have supplied the association of a box default.
      if (code == 0) code = relations(formal, kind, association);
    }
    lsDestroy(list);
    return code;
  }
};

}  // namespace

// Context is both the scope and the instance declaration. The formals are bound first, the generic
// is then copied with the collected replacements, and the copies are entered in the scope last.
// The generic name is freed here, so the caller must not use it again.
int decInstantiation(ASYMHandle context, int formalPackage, void *genericName, AcDeclEntity *through,
                     LsList *associations) {
  auto *name = static_cast<RslvName *>(genericName);
  Instantiation k;
  k.context = context;
  k.instance = asymDeclHandle(context);
  // A null list means no actual part, while an empty one counts as given and makes a formal type
  // without an association an error.
  k.actualPart = associations != nullptr;
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next)
    if (e->datum) k.associations.push_back(static_cast<RslvGenAsc *>(e->datum));
  ALDatabase *store = k.store;
  AcDeclEntity *generic = name && name->resolution ? asymDeclHandle(name->resolution->entity) : nullptr;
  if (name) {
    k.line = name->line;
    k.column = name->column;
  }
  // The generic entity and the position have been read by now; name must not be used below this
  // line.
  rslvFreeName(name);
  if (!generic || !k.instance) return dec_ErrSet(kDecFailed, "");
  // The formals are read from the specification, so a body is traded for it first, and a renaming
  // is then followed to the unit it renames.
  if (alIsBody(store, generic)) {
    AcDeclEntity *spec = nullptr;
    if (alSpecOf(store, generic, &spec) == 0 && spec) generic = spec;
  }
  AcDeclEntity *renamed = nullptr;
  if (alRenamedEntity(store, generic, &renamed) == 0 && renamed) generic = renamed;
  if (acReplaceListNew(&k.replacements) != 0) return dec_ErrSet(kDecFailed, "");
  auto fail = [&k](int code) {
    acReplaceListFree(k.replacements);
    return code;
  };
  // The table of this declaration goes in before any formal is bound, so its replacements already
  // apply to the copies of formal subprograms.
  if (through) {
    LsList *table = nullptr;
    if (alDeclGenericTable(store, through, &table) == 0 && table) acReplaceListAdd(store, table, k.replacements);
  }
  if (acInstanceOf(store, k.instance, generic, formalPackage, k.line, k.column, nullptr) != 0)
    return fail(dec_ErrSet(kDecFailed, ""));
  if (const int code = k.formals(generic); code != 0) return fail(code);
  LsList *copies = nullptr;
  if (acInstanceCopyUnit(store, k.instance, generic, k.replacements, k.actualPart ? 0 : 1, k.line, k.column,
                         &copies) != 0) {
    lsDestroy(copies);
    return fail(dec_ErrSet(kDecFailed, ""));
  }
  lsDestroy(copies);
  // Once stored with the instance, the list is no longer freed here, which is why the failure
  // below returns without fail.
  if (acDeclGenericTableSet(store, k.instance, k.replacements) != 0) return fail(dec_ErrSet(kDecFailed, ""));
  // Has to follow the copy of the unit, since it enters the children that the copy created.
  if (asymSymAddChildren(context) != 0) {
    asymErrClear();
    return dec_ErrSet(kDecFailed, "");
  }
  return dec_ErrSet(0, "");
}
