// A recording stand-in for the Ada layers above the library (driver, dependency
// pre-scan, semantic analysis), installed through adaLibraryServicesSet while
// it lives and removed (adaLibraryServicesSet(nullptr)) when it goes.
//
//   AdaFrontDouble front;
//   front.currentDecl = someDeclaration;          // what qorada_CurrentDecl answers
//   front.releaseLists.push_back(list);           // handed out, in order, by adadeclDeleteListTake
//   ... front.modeSwitches == std::vector<int>{1, 0}
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ada/library/library_services.h"

struct AdaFrontDouble {
  AcDeclEntity *currentDecl = nullptr;
  std::deque<LsList *> releaseLists;  // taken from the front; null when empty; undelivered ones destroyed
  std::vector<int> modeSwitches;      // every adadeclFreeModeSet argument
  std::map<const AcDeclEntity *, std::string> externalNames;

  AdaFrontDouble();
  ~AdaFrontDouble();
  AdaFrontDouble(const AdaFrontDouble &) = delete;
  AdaFrontDouble &operator=(const AdaFrontDouble &) = delete;
};
