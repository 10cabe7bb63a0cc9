// Small queries on what a handle denotes: its kind, name, declaration, the type a call of it
// yields, the unit declaration joined to it, its library, the nearest real declarative region around it, its
// separate-from text, and the context word through which a type symbol stands for another.
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"

namespace {

// The base type of d, or null when d is null or the model gives none.
AcDeclEntity *baseType(AcDeclEntity *d) {
  AcDeclEntity *base = nullptr;
  if (d) alBaseType(asymAl(), d, &base);
  return base;
}

}  // namespace

int asymSymKind(ASYMHandle handle, int16_t *kind) {
  *kind = handle.table && handle.symbol ? int16_t(asym_Kind(handle.symbol)) : int16_t(ASYM_NONE);
  return asym_ErrSet(0);
}

// Without a symbol *name is left as it was, so the caller sets it beforehand.
int asymSymName(ASYMHandle handle, const char **name) {
  if (handle.symbol) *name = handle.symbol->name;
  return asym_ErrSet(0);
}


// The base of the type that a call yields. It is non-null for functions, access-to-function
// objects and types whose class is access-to-function; other kinds give null.
AcDeclEntity *asymSymType(ASYMHandle handle) {
  ALDatabase *al = asymAl();
  const int kind = asym_Kind(handle.symbol);
  AsymSymBody *body = asym_Body(handle.symbol);
  if (!body) return nullptr;
  if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) {
    // The profile is loaded on first need, and the result type is read after that.
    if (!body->params) asym_SymLoadParams(handle);
    return baseType(body->resultType);
  }
  if (kind != ASYM_TYPE) return nullptr;
  AcDeclEntity *type = nullptr;
  alDeclType(al, body->declaration, &type);
  if (!type) return nullptr;
  int16_t typeClass = 0;
  if (alTypeClass(al, type, &typeClass) != 0 || typeClass != AL_CLASS_ACCESS_FUNCTION) return nullptr;
  AcDeclEntity *mark = nullptr, *result = nullptr, *base = nullptr;
  alReturnType(al, type, &mark);
  if (mark) alDeclType(al, mark, &result);
  // If the return mark has no type of its own, the mark itself is taken as the type.
  alBaseDecl(al, result ? result : mark, &base);
  return base;
}

// A unit without a joined declaration is no error: the code is 0 and *spec stays null, so callers
// test the handle. The make flag is passed on to asym_HandleScope.
int asymJoinedSpec(ASYMHandle handle, int make, ASYMHandle *spec) {
  *spec = ASYMHandle{};
  SymdbTable *t = nullptr;
  if (int code = asym_HandleScope(handle, make ? 1 : 0, &t)) return asym_ErrSet(code);
  SymdbTable *joined = symdb_joined_spec(t);
  if (joined) return asym_ErrSet(asym_TableHandle(joined, spec));
  return asym_ErrSet(0);
}

// Climbs from the handle's table to the outermost one; a compilation's table is taken as it
// stands. The symbol of the result is null.
int asymLibraryHandle(ASYMHandle handle, ASYMHandle *library) {
  *library = ASYMHandle{};
  ALDatabase *al = asymAl();
  int16_t kind = 0;
  alDeclKind(al, handle.declaration, &kind);
  SymdbTable *table = handle.table;
  if (kind != AL_KIND_COMPILATION)
    while (table && table->parent) table = table->parent;
  AcDeclEntity *declaration = nullptr;
  alLibrary(al, &declaration);  // the store holds one library, that of every unit
  *library = {table, nullptr, declaration};
  return asym_ErrSet(0);
}

ASYMHandle asymEnclosingScope(ASYMHandle handle, int passHandlers, int passAccepts) {
  ASYMHandle at = handle;
  // The step limit ends the walk even if the parent links form a loop.
  for (int step = 0; step < 100000 && !asymHandleIsNull(at); step++) {
    const int kind = asym_Kind(at.symbol);
    const bool pass = kind == ASYM_BLOCK || (kind == ASYM_EXCEPTION && passHandlers) || (kind == ASYM_ENTRY && passAccepts);
    if (!pass) break;
    ASYMHandle parent{};
    asymContextParent(at, &parent);
    // A scope without a parent is kept, so an outermost block is returned itself instead of a null
    // handle.
    if (asymHandleIsNull(parent)) break;
    at = parent;
  }
  return at;
}

int asymSeparateFromText(ASYMHandle handle, char **text) {
  *text = handle.symbol && symdb_has_scope(handle.symbol) ? symdb_lookup_sep_from_text(handle.table, handle.symbol)
                                                         : nullptr;
  return asym_ErrSet(0);
}

// Sets the link that asymTypeSymOrigin follows. For kinds other than types nothing is changed and
// the code is still 0.
int asymSymRedirect(ASYMHandle a, ASYMHandle b) {
  if (asym_Kind(a.symbol) == ASYM_TYPE) asym_Body(a.symbol)->context = b;
  return asym_ErrSet(0);
}

// With links from a to b and from b to c, the answer for a is c. If b links back to a, the walk
// stops at b, since a has been met already.
ASYMHandle asymTypeSymOrigin(ASYMHandle handle) {
  std::vector<SymdbSymbol *> met;
  ASYMHandle at = handle;
  while (at.symbol && asym_Kind(at.symbol) == ASYM_TYPE) {
    const ASYMHandle next = asym_Body(at.symbol)->context;
    if (!next.symbol) break;
    for (SymdbSymbol *s : met)
      if (s == next.symbol) return at;  // a redirect that comes back
    met.push_back(at.symbol);
    at = next;
  }
  return at;
}
