// What the Ada library needs of the layers above it inside ada/: the parser's
// current declaration (driver), the dependency pre-scan's release list and its
// free-unneeded mode, and the external names of the semantic analysis. Each of
// those layers supplies its own slots at start (qorvexStart) by taking the
// services in force, setting its slots and handing the whole struct back.
// Until then every slot gives the "not there" answer.
#pragma once

#include "ada/library/ac_types.h"

struct AdaLibraryServices {
  void (*qorada_CurrentDecl)(AcDeclEntity **out);  // null when the parser stands in no unit
  // The units marked for release (ASYMHandle copies, owned and destroyed by the caller);
  // a new empty list takes its place; null when no list was started.
  LsList *(*adadeclDeleteListTake)();
  void (*adadeclFreeModeSet)(int on);
  // The external name given by pragma Import, Export or Interface: neither kept nor freed; or null.
  const char *(*decExternalNameGet)(AcDeclEntity *declaration);
};

// Every slot must be set; null restores the "not there" answers.
void adaLibraryServicesSet(const AdaLibraryServices *services);
const AdaLibraryServices *adaLibraryServices();  // never null
