// Generic instantiations (and generic formal packages): the generic associations, the lookup of the
// generic unit named, the checks that it may be instantiated there, and the hand-over to the
// declaration module, which binds the formals and has the model copy the generic into the instance.
#include <strings.h>

#include <string>
#include <unordered_set>

#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// The associations made and not freed yet: those a syntax error made the parser drop go at the
// file's end.
std::unordered_set<RslvGenAsc *> &liveAssociations() {
  static std::unordered_set<RslvGenAsc *> live;
  return live;
}

const ExpStringRef *identifierAt(LsElement *e) { return static_cast<const ExpStringRef *>(e->datum); }

// The first generic unit spec of that name declared in scope, or the null handle.
ASYMHandle genericDeclaredIn(ASYMHandle scope, const char *name) {
  LsList *found = nullptr;
  asymLookupInScope(scope, name, ASYMHandle{}, &found);
  ASYMHandle unit{};
  for (LsElement *e = found ? found->first : nullptr; e && asymHandleIsNull(unit); e = e->next) {
    const ASYMHandle h = *static_cast<const ASYMHandle *>(e->datum);
    if (alIsGeneric(exp_Store(), h.declaration) && alIsSpec(exp_Store(), h.declaration)) unit = h;
  }
  lsDestroy(found);
  return unit;
}

// The last identifier of a dotted name when its prefix is an instance of a generic package that
// declares a generic unit of that name: the unit, with a use reference at the identifier.
RslvName *genericInInstance(ASYMHandle context, RslvName *prefix, const ExpStringRef *last) {
  ALDatabase *store = exp_Store();
  AcDeclEntity *instance = asymDeclHandle(prefix->resolution->entity);
  if (!alIsInstance(store, instance)) return nullptr;
  AcDeclEntity *generic = alInstanceCopyOf(store, instance);
  if (!generic) return nullptr;
  char *longName = nullptr;
  LsList *path = nullptr;
  ASYMHandle genericHandle{}, unit{};
  alDeclName(store, generic, 1, &longName);
  alFullPath(store, generic, &path);
  if (longName && asymLookupInLibs(longName, path, &genericHandle) == 0 && !asymHandleIsNull(genericHandle)) {
    asymLookupGenericUnit(context, genericHandle, longName, last->text, &unit);
    // A generic declared in the generic package itself rather than as a child unit of it.
    if (asymHandleIsNull(unit)) unit = genericDeclaredIn(genericHandle, last->text);
  }
  asymErrClear();
  lsDestroy(path);
  memFree(longName, "alDeclName");
  if (asymHandleIsNull(unit)) return nullptr;
  asymReference(context, unit, nullptr);
  decRefAdd(context, unit.declaration, last->line, last->column, 3, nullptr);
  return rslvCreateNameResolved(last->text, context, last->line, last->column,
                                rslvCreateResolved(nullptr, unit, rslv_NullHandle, nullptr, nullptr,
                                                   RSLV_NOT_STATIC, 0.0));
}

// The generic unit an instantiation names: 0 with its resolved name and the instance it was found
// through (or null), else 1. Its own simple name records no reference: the instance's instanceof
// relation stands for it.
int exp_LookupGenEntity(ASYMHandle context, LsList *identifiers, RslvName **name, AcDeclEntity **instance) {
  *name = nullptr;
  *instance = nullptr;
  if (lsCount(identifiers) == 0) return 1;
  LsElement *first = identifiers->first;
  const ExpStringRef *id = identifierAt(first);
  const bool single = !first->next;
  if (single) decRefsOff();
  ExpNode *simple = nullptr;
  const int code = exp_NameSimN(context, ASYMHandle{}, id->line, id->column, id->text, &simple);
  decRefsOn();
  RslvName *current = reinterpret_cast<RslvName *>(simple);
  if (code != 0 || !current) {
    expErrClear();
    rslvFreeName(current);
    return 1;
  }
  for (LsElement *e = first->next; e; e = e->next) {
    id = identifierAt(e);
    if (!e->next && current->resolution && !asymHandleIsNull(current->resolution->entity)) {
      if (RslvName *found = genericInInstance(context, current, id)) {
        *instance = asymDeclHandle(current->resolution->entity);
        rslvFreeName(current);
        current = found;
        break;
      }
    } else if (!e->next) {
      rslvFreeName(current);
      return 1;
    }
    ExpNode *selector = nullptr, *selected = nullptr;
    expSelectorSimN(id->text, id->line, id->column, &selector);
    const int selectedCode = expNameSelectedCmpon(reinterpret_cast<ExpNode *>(current), selector, &selected);
    current = reinterpret_cast<RslvName *>(selected);
    if (selectedCode != 0 || !current) {
      expErrClear();
      rslvFreeName(current);
      return 1;
    }
  }
  *name = current;
  return 0;
}

// The declaration module's codes of an instantiation as exp codes.
int instantiationCode(int decCode) {
  switch (decCode) {
    case 101: return 110;
    case 102: return 113;
    case 103: return 105;
    case 104: return 117;
    case 105: return 143;
    case 106: return 132;
    default: return 187;
  }
}

}  // namespace

void exp_CBGenAscFree(void *association) {
  auto *a = static_cast<RslvGenAsc *>(association);
  liveAssociations().erase(a);
  rslvFreeGenAsc(a);
}

void exp_GenAscDropPending() {
  for (RslvGenAsc *a : liveAssociations()) rslvFreeGenAsc(a);
  liveAssociations().clear();
}

void expGenAscListCreate(LsList **list) {
  if (list) *list = lsCBNew(exp_CBGenAscFree);
}

int expGenAsc(const char *formal, uint32_t line, uint16_t column, ExpNode *actual, ExpNode **result) {
  *result = nullptr;
  if (!actual) return exp_ErrSet(0, "");
  RslvGenAsc *association = rslvCreateGenAsc(formal, line, column, reinterpret_cast<RslvExpr *>(actual));
  liveAssociations().insert(association);
  *result = reinterpret_cast<ExpNode *>(association);
  return exp_ErrSet(0, "");
}

int expGenInstan(ASYMHandle region, int formalPackage, LsList *nameList, LsList *associations) {
  // Without a name, or without the instance (its head failed and was reported), nothing is made.
  if (!nameList || asymHandleIsNull(region)) {
    lsDestroy(nameList);
    lsDestroy(associations);
    return exp_ErrSet(0, "");
  }
  ALDatabase *store = exp_Store();
  char *dotted = exp_ExpandedNameText(nameList);
  const std::string dottedText = dotted ? dotted : "";
  memFree(dotted, "exp_ExpandedNameText");
  RslvName *name = nullptr;
  AcDeclEntity *through = nullptr;
  expCallMatchOff();
  const int lookup = exp_LookupGenEntity(region, nameList, &name, &through);
  expCallMatchOn();
  auto finish = [&](int code, const char *text) {
    rslvFreeName(name);
    lsDestroy(nameList);
    lsDestroy(associations);
    return exp_ErrSet(code, text);
  };
  if (lookup != 0) return finish(163, dottedText.c_str());
  const std::string nameText = name->text ? name->text : "";
  ASYMHandle generic = name->resolution ? name->resolution->entity : ASYMHandle{};
  if (!generic.declaration) return finish(105, nameText.c_str());
  if (alIsBody(store, generic.declaration)) {
    ASYMHandle spec{};
    if (asymJoinedSpec(generic, 0, &spec) == 0 && !asymHandleIsNull(spec)) generic = spec;
    asymErrClear();
  }
  AcDeclEntity *instanceDecl = asymDeclHandle(region);
  const bool unknown = alIsUnknownAny(store, generic.declaration);
  if ((!alIsGeneric(store, generic.declaration) && !unknown) ||
      alIsEnclosedBy(store, instanceDecl, generic.declaration))
    return finish(163, nameText.c_str());
  if (!unknown) {
    int16_t instanceKind = 0, genericKind = 0;
    if (asymSymKind(region, &instanceKind) != 0 || asymSymKind(generic, &genericKind) != 0) {
      asymErrClear();
      return finish(187, "");
    }
    if (instanceKind != genericKind) return finish(164, nameText.c_str());
  }
  AcDeclEntity *parentUnit = nullptr;
  alParentUnit(store, generic.declaration, &parentUnit);
  if (parentUnit && alIsGeneric(store, parentUnit) && !through && !alIsFormal(store, instanceDecl)) {
    AcDeclEntity *root = nullptr;
    alUnitRoot(store, instanceDecl, &root);
    if (!alIsAncestorUnit(store, root, generic.declaration)) return finish(182, nameText.c_str());
  }
  // The resolved name now holds the generic the checks settled on.
  if (name->resolution) name->resolution->entity = generic;
  RslvName *taken = name;
  name = nullptr;
  if (decInstantiation(region, formalPackage, taken, through, associations) != 0) {
    const int code = instantiationCode(decErrCode());
    const std::string text = code == 187 ? "" : decErrText();
    decErrClear();
    return finish(code, text.c_str());
  }
  if (rslvGenInstanCheck(generic, associations) != 0) return finish(187, "");
  ASYMHandle parent{};
  if (asymContextParent(region, &parent) != 0) {
    asymErrClear();
    return finish(187, "");
  }
  if (asymHandleIsNull(parent)) {
    asymWithNeededEnd(region);
    decLibUnitEnd();
  }
  return finish(0, "");
}
