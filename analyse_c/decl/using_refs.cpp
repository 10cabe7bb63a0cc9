// Using-declarations (using A::b;) and using-directives (using namespace N;).
#include <algorithm>
#include <deque>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "base/mem.h"

namespace {

using Visited = std::vector<DeclEntity *>;

// Every entity of the name in the first scope that has it: the owner's table, else its bases (a
// class) or the namespaces of its using list (a namespace), breadth-first.
std::vector<DeclEntity *> entitiesOf(DeclEntity *owner, const char *name) {
  std::deque<DeclEntity *> work{owner};
  Visited passed;
  while (!work.empty()) {
    DeclEntity *scope = work.front();
    work.pop_front();
    if (!scope || std::find(passed.begin(), passed.end(), scope) != passed.end()) continue;
    passed.push_back(scope);
    if (scope->members) {
      const DeclTable::Ring *ring = scope->members->find(name);
      if (ring && !ring->empty()) return {ring->begin(), ring->end()};
    }
    const Visited &next = scope->kind == DK_NAMESPACE ? scope->usings : scope->bases;
    work.insert(work.end(), next.begin(), next.end());
  }
  return {};
}

}  // namespace

DeclEntity *declRefUsingDeclaration(Id nameTokens) {
  StageScope stage(STAGE_RECORDER);
  if (!nameTokens) return nullptr;
  char *name = nullptr;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0, global = 0;
  DeclFile *file = nullptr;
  decl_idDecode(nameTokens, nullptr, &name, &qualifier, &line, &column, &file, &global);
  if (!qualifier) qualifier = decl_fileEntity();
  decl_delayCheck(line, column, file);
  DeclEntity *scope = decl_currentScope();
  DeclEntity *first = nullptr;
  if (name && qualifier && scope) {
    for (DeclEntity *e : entitiesOf(qualifier, name)) {
      if (e == scope) continue;
      decl_refAlloc(DR_DECLARATION_USING, scope, e, line, column, file, 0);
      auto *ring = scope->members ? &(*scope->members)[e->name] : nullptr;
      if (!ring || std::find(ring->begin(), ring->end(), e) == ring->end()) decl_tableEnter(scope->members, e);
      decl_markKept(e);
      if (!first) first = e;
    }
  }
  memFree(name, "decl");
  return first;
}

DeclEntity *declRefUsingDirective(Id nameTokens) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *ns = declRefId(DR_USING, DK_NAMESPACE, nameTokens, nullptr, 0, 1);
  if (!ns || ns->kind != DK_NAMESPACE) return ns;
  std::vector<DeclEntity *> *list = nullptr;
  if (decl.context && decl.context->type == DC_LOCAL) list = &decl.context->usings;
  else if (decl.context && decl.context->entity) list = &decl.context->entity->usings;
  else if (DeclEntity *fileEntity = decl_fileEntity()) list = &fileEntity->usings;
  if (!list) return ns;
  // A using list may belong to an entity kept for later units: what it names must outlive this one.
  decl_markKept(ns);
  if (std::find(list->begin(), list->end(), ns) == list->end()) list->push_back(ns);
  decl.usingDirectives = 1;
  return ns;
}
