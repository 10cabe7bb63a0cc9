// References to members selected from objects and qualifiers (x.m, p->f(),
// A::b), constructions and destructions, the entries of a constructor's
// initialiser list, and exception specifications and throws.
#include <algorithm>
#include <cstring>
#include <string>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "base/mem.h"

namespace {

// A reference of one of these six kinds does more than record a use: decl_refMember also enters
// its target among the bases of the current scope.
bool isBaseKind(int k) {
  return k == DR_PRIVATE_BASE || k == DR_PROTECTED_BASE || k == DR_PUBLIC_BASE || k == DR_VIRTUAL_PRIVATE_BASE ||
         k == DR_VIRTUAL_PROTECTED_BASE || k == DR_VIRTUAL_PUBLIC_BASE;
}

// The binary search relies on the vector being sorted already, and inserting at the found place
// keeps it so. With A and C held, B goes in at index 1; a second B finds itself there and changes
// nothing.
void addSorted(std::vector<std::string> &set, const std::string &text) {
  auto at = std::lower_bound(set.begin(), set.end(), text);
  if (at == set.end() || *at != text) set.insert(at, text);
}

// Compares pointers, not names, and appends, so the list keeps the order of first entry.
void joinOnce(std::vector<DeclEntity *> &list, DeclEntity *e) {
  if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}

}  // namespace

// Takes over the name, which is freed before either return, so it must be an owned "decl" text
// that the caller no longer uses. The result is what the lookup found: it stays null when a
// placeholder member was created, although the reference to that placeholder is recorded.
DeclEntity *decl_refMember(DeclEntity *objectEntity, DeclEntity *qualifier, int refKind, char *name, int line,
                           int column, DeclFile *file, int deref, int create) {
  // Shapes 1 to 3 are array, pointer and reference, as decl_shape reads them from the type text:
  // "Foo *" gives 2, plain "Foo" gives 0. A qualifier rules this out because p->A::f() names its
  // function statically.
  bool indirect = !qualifier && objectEntity && objectEntity->shape >= 1 && objectEntity->shape <= 3;
  decl_delayCheck(line, column, file);
  // An enumeration as qualifier (E::A in C++) names one of its enumerators.
  bool enumeration = qualifier && decl_isEnum(qualifier->kind);
  // An enumeration owns its enumerators in its own member table, so it is searched directly;
  // otherwise the qualifier's class takes precedence over the object's.
  DeclEntity *owner = enumeration ? qualifier : decl_classOf(qualifier ? qualifier : objectEntity);
  DeclEntity *found = !owner       ? nullptr
                      : enumeration ? decl_lookup(nullptr, owner, name, nullptr, DK_ENUMERATOR, 0)
                                    : decl_lookupMember(name, 0, nullptr, owner, 0, nullptr);
  if (refKind == DR_CALL) found = decl_overloadChoose(found);
  DeclEntity *target = found;
  // Only a known class can take a placeholder. Its declaration is recorded at position 0, 0, since
  // no source line declares it.
  if (!found && create && owner && decl_isClassLike(owner->kind)) {
    target = decl_entityUnknownMember(owner, refKind, name, file);
    if (target) decl_refAlloc(DR_DECLARATION_IMPLICIT, owner, target, 0, 0, file, 0);
    indirect = false;
  }
  memFree(name, "decl");
  DeclEntity *from = decl_currentScope();
  if (!target || !from) return found;
  // With p of type "Foo *" and f virtual, p->f() becomes a virtual call, while x.f() on a plain
  // object keeps DR_CALL.
  if (refKind == DR_CALL && target->kind == DK_FUNCTION && (target->flags & DF_VIRTUAL) && indirect)
    refKind = DR_CALL_VIRTUAL;
  decl_refAlloc(refKind, from, target, line, column, file, deref);
  if (isBaseKind(refKind)) decl_addBase(from, target);
  return found;
}

DeclEntity *declRefIdMember(int refKind, Id nameTokens, DeclEntity *objectEntity, int deref) {
  StageScope stage(STAGE_RECORDER);
  return declRefId(refKind, DK_MEMBER, nameTokens, objectEntity, deref, 1);
}

// Falls back to the object when no member is found, so null comes back only if the object was null
// too.
DeclEntity *declRefMemberCall(Id nameTokens, DeclEntity *objectEntity) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *member = declRefId(DR_CALL, DK_MEMBER, nameTokens, objectEntity, 0, 0);
  return member ? member : objectEntity;
}

DeclEntity *declRefConstructor(Id nameTokens, DeclEntity *scope) {
  StageScope stage(STAGE_RECORDER);
  if (!nameTokens) return nullptr;
  char *name = nullptr;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0, global = 0;
  DeclFile *file = nullptr;
  decl_idDecode(nameTokens, scope, &name, &qualifier, &line, &column, &file, &global);
  DeclEntity *target = nullptr;
  decl_refName(nullptr, DR_CALL, name, DK_TYPEDEF, qualifier ? qualifier : scope, line, column, file, &target, global,
               0, 0);
  memFree(name, "decl");
  if (!target) return nullptr;
  // The name may resolve to a function, whose parent is then the class, or to a type, which is
  // followed through its typedefs.
  DeclEntity *cls = target->kind == DK_FUNCTION ? target->parent : decl_typedefTarget(target);
  DeclEntity *dtor = cls && decl_isClassLike(cls->kind) ? decl_destructorOf(cls) : nullptr;
  // The destructor call is queued, not recorded here. decl_contextExit walks the context's queue
  // backwards, so constructing A and then B records B's destructor first.
  if (dtor) {
    if (decl.context) decl.context->implicitCalls.push_back(dtor);
    else if (decl.file) decl.file->implicitCalls.push_back(dtor);
  }
  return target;
}

DeclEntity *declRefDestructor(DeclEntity *entity, int line, int column, DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  std::vector<DeclEntity *> passed;
  DeclEntity *cls = entity;
  while (cls && !decl_isClassLike(cls->kind)) {
    // Stops a closed chain of links: if A links to B and B back to A, the third step meets A again
    // and gives up.
    if (std::find(passed.begin(), passed.end(), cls) != passed.end()) return nullptr;
    passed.push_back(cls);
    cls = cls->link;
  }
  DeclEntity *dtor = decl_destructorOf(cls);
  if (!dtor) return nullptr;
  decl_refAlloc(DR_CALL, decl_currentScope(), dtor, line, column, file, 0);
  return dtor;
}

// Must run while the constructor is the current scope, because the references start from it and
// its parent is the class searched when the entry has no qualifier.
DeclEntity *decRefMemberInit(Id nameTokens) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *ctor = decl_currentScope();
  if (!nameTokens) return nullptr;
  char *name = nullptr;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0, global = 0;
  DeclFile *file = nullptr;
  decl_idDecode(nameTokens, nullptr, &name, &qualifier, &line, &column, &file, &global);
  DeclEntity *owner = qualifier ? qualifier : ctor ? ctor->parent : nullptr;
  DeclEntity *result = ctor && owner ? decl_lookupMember(name, 0, nullptr, owner, 1, nullptr) : nullptr;
  memFree(name, "decl");
  if (!result) return nullptr;
  // An entry naming a class, such as a base, stands for that class's constructor and is recorded
  // as a call; if none is found, nothing is recorded.
  if (decl_isClassLike(result->kind)) result = decl_constructorOf(result);
  if (!result) return nullptr;
  if (result->kind == DK_FUNCTION && (result->flags & DF_CTOR)) {
    decl_refAlloc(DR_CALL, ctor, result, line, column, file, 0);
  } else {
    decl_refAlloc(DR_INIT, ctor, result, line, column, file, 0);
    DeclEntity *type = decl_typedefTarget(result->type);
    // A member of type "Foo" also runs Foo's constructor, but initialising a "Foo *" or "Foo &"
    // constructs no Foo, so only the DR_INIT reference is recorded.
    bool direct = !(result->typeText && (strchr(result->typeText, '*') || strchr(result->typeText, '&')));
    if (type && decl_isClassLike(type->kind) && direct)
      if (DeclEntity *typeCtor = decl_constructorOf(type))
        decl_refAlloc(DR_CALL_IMPLICIT, ctor, typeCtor, line, column, file, 0);
  }
  joinOnce(ctor->initialised, result);
  return result;
}

DeclEntity *declRefExceptionAllow(DeclEntity *function, Id typeTokens) {
  StageScope stage(STAGE_RECORDER);
  if (!function) {
    // The tokens are handed over by the caller: without a function to attach them to they are
    // released here, otherwise they go on to decl_refType after their text has been taken.
    id_Free(typeTokens);
    return nullptr;
  }
  char *text = typeTokens ? idText(typeTokens) : nullptr;
  addSorted(function->allowed, text ? text : "");
  memFree(text, "idText");
  return decl_refType(DR_EXCEPTION_ALLOW, function, typeTokens);
}

DeclEntity *declRefExceptionThrow(const char *typeText, DeclEntity *entity, int line, int column, DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *from = decl_currentScope();
  if (!from) return nullptr;
  const char *text = entity && entity->typeText ? entity->typeText : typeText;
  // The text is entered before any class is sought, so a thrown "int" with no entity is still
  // listed although the function then returns null.
  if (text && *text) addSorted(from->thrown, text);
  std::vector<DeclEntity *> passed;
  DeclEntity *cls = entity;
  while (cls && !decl_isClassLike(cls->kind)) {
    if (std::find(passed.begin(), passed.end(), cls) != passed.end()) return nullptr;
    passed.push_back(cls);
    cls = cls->parent;
  }
  if (cls) decl_refAlloc(DR_EXCEPTION_THROW, from, cls, line, column, file, 0);
  return cls;
}
