// What the recorder adds of its own to C++ classes: the constructor and
// destructor calls a constructor or destructor makes without naming them,
// the implicit special members of a class that declares none, and the
// overriding of virtual functions of base classes.
#include <algorithm>
#include <cstring>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "base/mem.h"

namespace {

bool inCplusplus() { return decl.file && decl.file->cplusplus; }

DeclEntity *classParent(DeclEntity *fn) {
  return fn && fn->parent && decl_isClassLike(fn->parent->kind) ? fn->parent : nullptr;
}

bool initialised(const DeclEntity *fn, const DeclEntity *e) {
  return std::find(fn->initialised.begin(), fn->initialised.end(), e) != fn->initialised.end();
}

// A type text holds c, also through the type texts of the Typedef chain behind the type entity.
bool holds(const DeclEntity *member, char c) {
  if (member->typeText && strchr(member->typeText, c)) return true;
  std::vector<const DeclEntity *> passed;
  for (const DeclEntity *t = member->type; t && t->kind == DK_TYPEDEF; t = t->type) {
    if (std::find(passed.begin(), passed.end(), t) != passed.end()) break;
    passed.push_back(t);
    if (t->typeText && strchr(t->typeText, c)) return true;
  }
  return false;
}

DeclEntity *classType(const DeclEntity *member) {
  DeclEntity *t = decl_typedefTarget(member->type);
  return t && decl_isClassLike(t->kind) ? t : nullptr;
}

std::vector<DeclEntity *> dataMembers(const DeclEntity *cls) {
  std::vector<DeclEntity *> members;
  if (!cls->members) return members;
  for (const DeclTable::Entry *entry : cls->members->byName())
    for (DeclEntity *e : entry->ring)
      if (e->kind == DK_MEMBER && e->parent == cls && !decl_isStatic(e->typeText)) members.push_back(e);
  return members;
}

DeclEntity *specialMember(DeclEntity *cls, const std::string &name, int flags, int line, int column) {
  DeclFile *file = decl.context && decl.context->file ? decl.context->file : decl.file;
  char *extName = nullptr;
  if (cls->flags & DF_FILE_LOCAL) {
    flags |= DF_FILE_LOCAL;
    extName = memString("#", "decl");
  }
  DeclEntity *e = decl_entityAlloc(DK_FUNCTION, flags, cls, nullptr, decl_text(name.c_str()), nullptr, file, nullptr,
                                   nullptr, extName);
  if (e) decl_refAlloc(DR_DECLARATION_IMPLICIT, cls, e, line, column, decl.file, 0);
  return e;
}

}  // namespace

DeclEntity *decl_destructorOf(DeclEntity *cls) {
  if (!cls || !cls->name || !cls->members) return nullptr;
  auto it = cls->members->find(std::string("~") + cls->name);
  if (!it) return nullptr;
  for (DeclEntity *e : *it)
    if (e->kind == DK_FUNCTION) return e;
  return nullptr;
}

void decl_implicitConstructions(DeclEntity *fn, int line, int column) {
  DeclEntity *cls = classParent(fn);
  if (!cls || !inCplusplus()) return;
  for (DeclEntity *base : cls->bases) {
    if (!decl_isClassLike(base->kind)) continue;
    DeclEntity *ctor = decl_constructorOf(base);
    if (ctor && !initialised(fn, ctor) && !initialised(fn, base))
      decl_refAlloc(DR_CALL_IMPLICIT, fn, ctor, line, column, decl.file, 0);
  }
  for (DeclEntity *member : dataMembers(cls)) {
    DeclEntity *type = classType(member);
    if (!type || initialised(fn, member) || holds(member, '*')) continue;
    decl_refAlloc(DR_INIT_IMPLICIT, fn, member, line, column, decl.file, 0);
    if (DeclEntity *ctor = decl_constructorOf(type)) decl_refAlloc(DR_CALL_IMPLICIT, fn, ctor, line, column, decl.file, 0);
  }
}

void decl_implicitDestructions(DeclEntity *fn, int line, int column) {
  DeclEntity *cls = classParent(fn);
  if (!cls || !inCplusplus()) return;
  for (DeclEntity *member : dataMembers(cls)) {
    if (holds(member, '*') || holds(member, '&')) continue;
    if (DeclEntity *dtor = decl_destructorOf(classType(member)))
      decl_refAlloc(DR_CALL_IMPLICIT, fn, dtor, line, column, decl.file, 0);
  }
  for (DeclEntity *base : cls->bases)
    if (DeclEntity *dtor = decl_isClassLike(base->kind) ? decl_destructorOf(base) : nullptr)
      decl_refAlloc(DR_CALL_IMPLICIT, fn, dtor, line, column, decl.file, 0);
}

void decl_specialMembers(DeclEntity *cls, int line, int column) {
  if (!cls->name || !*cls->name || !inCplusplus()) return;
  if (!decl_constructorOf(cls)) {
    DeclEntity *ctor = specialMember(cls, cls->name, DF_IMPLICIT | DF_CTOR | DF_PUBLIC | DF_MEMBER | DF_UNRESOLVED,
                                     line, column);
    if (ctor) decl_implicitConstructions(ctor, line, column);
  }
  if (!decl_destructorOf(cls)) {
    DeclEntity *dtor = specialMember(cls, std::string("~") + cls->name,
                                     DF_IMPLICIT | DF_DTOR | DF_PUBLIC | DF_MEMBER | DF_UNRESOLVED, line, column);
    if (dtor) decl_implicitDestructions(dtor, line, column);
  }
}

void decl_overrides(DeclEntity *fn, int line, int column) {
  DeclEntity *cls = (fn->flags & DF_MEMBER) ? classParent(fn) : nullptr;
  if (!cls || !fn->name) return;
  std::vector<DeclEntity *> queue(cls->bases.begin(), cls->bases.end()), passed{cls};
  bool any = false;
  for (size_t i = 0; i < queue.size(); i++) {
    DeclEntity *base = queue[i];
    if (std::find(passed.begin(), passed.end(), base) != passed.end()) continue;
    passed.push_back(base);
    queue.insert(queue.end(), base->bases.begin(), base->bases.end());
    if (!base->members) continue;
    auto it = base->members->find(fn->name);
    if (!it) continue;
    for (DeclEntity *m : *it) {
      bool sameSignature = (!m->extName && !fn->extName) || (m->extName && fn->extName && !strcmp(m->extName, fn->extName));
      if (m->kind == DK_FUNCTION && (m->flags & DF_VIRTUAL) && sameSignature) {
        decl_refAlloc(DR_OVERRIDES, fn, m, line, column, decl.file, 0);
        any = true;
      }
    }
  }
  if (any) fn->flags |= DF_VIRTUAL;
}
