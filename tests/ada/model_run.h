// One analysis run's model for a test: the model, the AL module and a store
// opened in the driver's order, ended in the driver's order when the run goes
// (every compilation with its declarations is freed then).
//
//   AdaModelRun run;
//   AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P", 1, 9);
#pragma once
#include <cstdint>
#include <vector>

#include "ada/library/ac_types.h"

struct AdaModelRun {
  ALDatabase *al = nullptr;
  AcDeclEntity *library = nullptr;

  AdaModelRun();  // acInit, alInit, alDBOpen, the library "application"
  ~AdaModelRun();  // alDBClose, al_Finish, ac_Finish
  AdaModelRun(const AdaModelRun &) = delete;
  AdaModelRun &operator=(const AdaModelRun &) = delete;

  AcDeclEntity *compilation(const char *file);  // owned by the store
  // A declaration with its long name, placed in its parent at the position (line 0: no position).
  AcDeclEntity *declare(int32_t kind, AcDeclEntity *parent, const char *name, uint32_t line = 0, int32_t column = 0);
  // Adds relation code from -> to (relations chain).
  void relate(AcDeclEntity *from, int32_t code, AcDeclEntity *to);
};

// The targets or codes of a chain and the handles of a list, in order; take destroys the list.
std::vector<AcDeclEntity *> chainTargets(const AcDeclRefList *chain);
std::vector<int> chainCodes(const AcDeclRefList *chain);
std::vector<AcDeclEntity *> listHandles(const LsList *list);
std::vector<AcDeclEntity *> takeHandles(LsList *list);
