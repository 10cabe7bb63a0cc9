// The Ada library's upward services, with the answers of a system whose upper
// Ada layers are not there: no current declaration, no release list, a mode
// switch that does nothing, no external name.
#include "ada/library/library_services.h"

namespace {

void noCurrentDecl(AcDeclEntity **out) {
  if (out) *out = nullptr;
}
LsList *noDeleteList() { return nullptr; }
void noFreeMode(int) {}
const char *noExternalName(AcDeclEntity *) { return nullptr; }

const AdaLibraryServices absent = {
    .qorada_CurrentDecl = noCurrentDecl,
    .adadeclDeleteListTake = noDeleteList,
    .adadeclFreeModeSet = noFreeMode,
    .decExternalNameGet = noExternalName,
};

const AdaLibraryServices *current = &absent;

}  // namespace

void adaLibraryServicesSet(const AdaLibraryServices *services) { current = services ? services : &absent; }

const AdaLibraryServices *adaLibraryServices() { return current; }
