// What the semantic analysis needs of the front end above it: the compilation of the file being
// parsed, absolute file names, the count of analysed units for the release of unneeded ones, and
// the project's Ada version. The front end supplies the slots at start (qorvexStart) by taking the
// services in force, setting its slots and handing the whole struct back. Until then every slot
// gives the "not there" answer: no current unit (107), the name as given, nothing recorded, Ada 95.
#pragma once

#include "ada/library/asym.h"

struct AdaSemanticServices {
  int (*fileCurrentUnit)(ASYMHandle *compilation);  // 0, or 107 without a current file
  char *(*fileNameAbsolute)(const char *name);       // a new text
  void (*adadecrParseCount)(const char *name, const char *parent, int keyType, ASYMHandle handle);
  int (*qorada_IsAda95)();
};

// Every slot must be set; null restores the "not there" answers. The pointer is kept.
void adaSemanticServicesSet(const AdaSemanticServices *services);
const AdaSemanticServices *adaSemanticServices();  // never null
