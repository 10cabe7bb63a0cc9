// The front-end double's slots reach the one double alive.
#include "tests/ada/front_double.h"

#include "base/list.h"

namespace {

// Routes the slots of one services table, plain functions with no context argument, to the
// instance held in a static pointer. The constructor sets that pointer before installing the
// table, and the destructor takes both away. With no instance alive the slots answer null or do
// nothing.
AdaFrontDouble *active;

void currentDecl(AcDeclEntity **out) {
  if (out) *out = active ? active->currentDecl : nullptr;
}

LsList *deleteListTake() {
  if (!active || active->releaseLists.empty()) return nullptr;
  LsList *list = active->releaseLists.front();
  active->releaseLists.pop_front();
  return list;
}

void freeModeSet(int on) {
  if (active) active->modeSwitches.push_back(on);
}

const char *externalName(AcDeclEntity *declaration) {
  if (!active) return nullptr;
  auto found = active->externalNames.find(declaration);
  // The text belongs to the map entry, so the pointer lasts only until that entry changes or goes.
  return found == active->externalNames.end() ? nullptr : found->second.c_str();
}

const AdaLibraryServices doubleServices = {
    .qorada_CurrentDecl = currentDecl,
    .adadeclDeleteListTake = deleteListTake,
    .adadeclFreeModeSet = freeModeSet,
    .decExternalNameGet = externalName,
};

}  // namespace

AdaFrontDouble::AdaFrontDouble() {
  active = this;
  adaLibraryServicesSet(&doubleServices);
}

AdaFrontDouble::~AdaFrontDouble() {
  for (LsList *list : releaseLists) lsDestroy(list);
  adaLibraryServicesSet(nullptr);
  active = nullptr;
}
