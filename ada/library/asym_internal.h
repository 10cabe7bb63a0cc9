// Inside the symbol layer: the module state and the small pieces its files share. Nothing
// outside the layer includes it.
#pragma once
#include "ada/library/asym.h"
#include "base/hash.h"
#include "base/list.h"

struct AsymState {
  int references = 0;
  int error = 0;
  ALDatabase *store = nullptr;
  LsList *libraries = nullptr;      // ASYMLibrary
  ASYMLibrary *current = nullptr;
  SymdbTable *componentRoot = nullptr;  // "comp_root_table"
  HshTable *componentScopes = nullptr;
  LsList *libraryFiles = nullptr;   // AsymLibFiles
  LsList *pendingScopes = nullptr;  // tables parked by asymScopeLeave
  LsList *replacedTables = nullptr;
  LsList *discriminants = nullptr;  // handle copies, until asymDiscrimsHide
  LsList *deferredReferences = nullptr;
  AsymMsgFunc message = nullptr;
};

AsymState &asymState();
inline ALDatabase *asymAl() { return asymState().store; }

// The body of a symbol (from its scope record when it has one), or null.
AsymSymBody *asym_Body(SymdbSymbol *symbol);
int asym_Kind(SymdbSymbol *symbol);  // ASYM_NONE for null
bool asym_IsSubprogramLike(int kind);
inline bool asymSame(const ASYMHandle &a, const ASYMHandle &b) {
  return a.table == b.table && a.symbol == b.symbol && a.declaration == b.declaration;
}
