// Stand-in until the Ada symbol layer: only the symbol handle, which the front end passes along.
// Ada symbol handles: a symbol table, a symbol in it and the symbol's declaration, passed by value.
#pragma once

struct AcDeclEntity;

struct ASYMHandle {
  void *table;
  void *symbol;
  AcDeclEntity *declaration;
};

inline bool asymHandleIsNull(const ASYMHandle &h) { return !h.table && !h.symbol && !h.declaration; }
