// Inside the symbol layer: the module state and the small pieces its files share. Nothing
// outside the layer includes it.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/mem.h"

struct AsymState {
  int references = 0;
  ALDatabase *store = nullptr;
  LsList *libraries = nullptr;      // ASYMLibrary
  ASYMLibrary *current = nullptr;
  SymdbTable *componentRoot = nullptr;  // "comp_root_table"
  HshTable *componentScopes = nullptr;
  std::vector<AcDeclEntity *> componentTypes;  // the keys of componentScopes
  LsList *libraryFiles = nullptr;   // AsymLibFiles
  LsList *pendingScopes = nullptr;  // tables parked by asymScopeLeave
  LsList *replacedTables = nullptr;
  LsList *discriminants = nullptr;  // handle copies, until asymDiscrimsHide
  LsList *deferredReferences = nullptr;
  LsList *ownerless = nullptr;         // nameless scopes without owner, released when the libraries close
  std::unordered_set<SymdbTable *> ownerlessTables;  // the same tables, to find one at once
  LsList *incompleteArrays = nullptr;  // pairs of handles: array type, incomplete component type
  LsList *compUnitRefs = nullptr;      // AsymCompUnitRefs, newest first
  AsymMsgFunc message = nullptr;
  int freeUnneeded = 0;             // the free-unneeded-program-units mode
};

extern AsymState asym_TheState;  // the layer's one state (asym_module.cpp)
inline AsymState &asymState() { return asym_TheState; }
// The overriders a reference to an overridden subprogram also counts for (asym_needed.cpp):
// the handles of the withed units that declare them, or null.
const std::vector<ASYMHandle> *asym_OverriderUnits(AcDeclEntity *overridden);
void asym_NeededReset();  // no override table
void asym_LookupCacheEmpty();  // a cache in use keeps working, without its entries
void asym_ReferencesContextReset();  // no last source
// The dotted name of the parent unit of d's library unit (separate-from, else parent library
// unit); empty when it has none.
std::string asym_ParentUnitName(AcDeclEntity *d);
inline ALDatabase *asymAl() { return asymState().store; }

// The body of a symbol (from its scope record when it has one), or null.
AsymSymBody *asym_Body(SymdbSymbol *symbol);
inline int asym_Kind(SymdbSymbol *symbol) { return symbol ? symdb_kind(symbol) : int(ASYM_NONE); }
// A symbol just entered with body: its declaration is kept beside it, so that asym_SymbolId reads
// no body. Answers the symbol.
inline SymdbSymbol *asym_Entered(SymdbSymbol *symbol, const AsymSymBody *body) {
  if (symbol && body) symdb_set_tag(symbol, body->declaration);
  return symbol;
}
bool asym_IsSubprogramLike(int kind);
inline bool asymSame(const ASYMHandle &a, const ASYMHandle &b) {
  return a.table == b.table && a.symbol == b.symbol && a.declaration == b.declaration;
}

// A name without the quotes of an operator symbol ("+" becomes +).
inline std::string asym_Unquoted(const char *name) {
  std::string text = name ? name : "";
  if (!text.empty() && text[0] == '"') {
    text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
  }
  return text;
}

// A declaration's simple or long (dotted) name as a string; empty when it has none.
inline std::string asym_DeclName(AcDeclEntity *d, int longName) {
  char *text = nullptr;
  alDeclName(asymAl(), d, longName, &text);
  std::string s = text ? text : "";
  memFree(text, "asym_DeclName");
  return s;
}

// The public kind and the type class of a declaration; 0 for null or on failure.
inline int16_t asym_PublicKind(AcDeclEntity *d) {
  int16_t kind = 0;
  if (d) alDeclKind(asymAl(), d, &kind);
  return kind;
}
inline int16_t asym_TypeClass(AcDeclEntity *d) {
  int16_t typeClass = 0;
  if (d) alTypeClass(asymAl(), d, &typeClass);
  return typeClass;
}

// A table the scopes are freeing (a symbol's scope, or one given up to another): off the list of
// nameless scopes released at close, and with parked also off the parked scopes, so that none is
// released or read after it is gone.
void asym_TableForget(SymdbTable *table, bool parked);
