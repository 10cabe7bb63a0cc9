// Scopes for the symbol-table tests, built directly with the table operations: roots, library
// units (with their owner symbols and parent-unit links), nested scopes, and a load hook that
// records each table made on demand and can fill it. Every table made here or on demand is
// released at the end, so the leak checker sees nothing of them.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "ada/library/symdb.h"

namespace symdbtest {

inline std::vector<SymdbTable *> &madeOnDemand() {
  static std::vector<SymdbTable *> made;
  return made;
}
inline std::function<void(SymdbTable *)> &filler() {
  static std::function<void(SymdbTable *)> fill;
  return fill;
}
inline void recordingHook(SymdbTable *table) {
  madeOnDemand().push_back(table);
  if (filler()) filler()(table);
}

enum { KIND_PACKAGE = 10, KIND_PROCEDURE = 3, KIND_OBJECT = 12 };

struct Scopes {
  std::vector<SymdbTable *> tables;

  Scopes() {
    madeOnDemand().clear();
    filler() = nullptr;
    symdb_set_load_hook(recordingHook);
  }
  ~Scopes() {
    filler() = nullptr;
    for (SymdbTable *t : madeOnDemand()) tables.push_back(t);
    madeOnDemand().clear();
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    for (SymdbTable *t : tables) symdb_free_table(&t, nullptr);
  }
  SymdbTable *keep(SymdbTable *t) {
    tables.push_back(t);
    return t;
  }
  // Releases t here and forgets it.
  void release(SymdbTable *&t, SymdbVisit visit = nullptr) {
    SymdbTable *was = t;
    tables.erase(std::remove(tables.begin(), tables.end(), was), tables.end());
    auto &made = madeOnDemand();
    made.erase(std::remove(made.begin(), made.end(), was), made.end());
    symdb_free_table(&t, visit);
  }
  SymdbTable *root(const char *name = "library") { return keep(symdb_create(name, SYMDB_OPT_COPY)); }
  // A scope below parent whose owner symbol is entered into parent.
  SymdbTable *scope(SymdbTable *parent, const char *name, int scopeKind = SYMDB_SCOPE_OPEN, int kind = KIND_PACKAGE) {
    SymdbTable *t = keep(symdb_new_table(parent, name, SYMDB_OPT_COPY));
    symdb_add_owner(t, nullptr, kind, scopeKind);
    return t;
  }
  // A library unit of library; a child unit names its parent's full name and table.
  SymdbTable *unit(SymdbTable *library, const char *name, const char *parentName = nullptr,
                   SymdbTable *parentUnit = nullptr) {
    SymdbTable *t = scope(library, name);
    if (parentName) symdb_separate_from(library, t->owner, parentName, parentUnit);
    return t;
  }
};

}  // namespace symdbtest
