// The selections a filter's expansion applies to the database's entities: the narrowing step every
// expansion step is made of, and the selection callbacks the language tables name.
#pragma once
#include <cstdint>
#include <vector>

#include "qdb/index/lookup.h"  // qdbListEntityFree

struct QdbEntity;

// Takes an entity array, releases it and gives back a new one.
using filterSelect = QdbEntity **(*)(QdbEntity **entities);

// A null-terminated copy of the entities, allocated as the database's entity lists are.
QdbEntity **filterEntityArray(const std::vector<QdbEntity *> &entities);

// Keeps the entities the test admits, in order; the input is released.
template <typename Test>
QdbEntity **filterKeep(QdbEntity **entities, Test test) {
  std::vector<QdbEntity *> kept;
  for (int32_t i = 0; entities && entities[i]; i++)
    if (test(entities[i])) kept.push_back(entities[i]);
  qdbListEntityFree(entities);
  return filterEntityArray(kept);
}

// Selection callbacks of the tables.
QdbEntity **filterSelectMain(QdbEntity **entities);        // long name "main" or "WinMain"
QdbEntity **filterSelectNotMain(QdbEntity **entities);     // neither
QdbEntity **filterSelectReferenced(QdbEntity **entities);  // resolved, or unresolved with a reference
