// The symbol layer's module: its reference-counted life, the libraries of the AL store (each a
// symdb root table holding its units, whose scopes are made and filled when first used), the
// handle operations every part of the layer uses, the error code with its texts, and the
// release callbacks that free symbol bodies with their tables.
#include <cstring>
#include <string>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"

// Holds the layer's single state and governs its life. asymInit makes the working lists and
// tables, an open call then lists the libraries and enters their units, asymClose drops the
// libraries and the store, and asym_Finish undoes asymInit when the last user leaves. Symbol
// tables are released through asym_CBSymFree, which works down through the scopes they contain and
// keeps the list of ownerless scopes in step. Handle lists draw copies and elements from small
// pools here, which take back what lists give up and are emptied in asymClose.
AsymState asym_TheState;
int asym_ErrorCode = 0;

namespace {

AsymState &state = asym_TheState;

const struct {
  int code;
  const char *text;
} kErrorTexts[] = {
    {ASYM_ERR_NONE, "No current error in the  ASYM module."},
    {ASYM_ERR_BAD_STRUCTURE, "Bad Ada structure found in database."},
    {ASYM_ERR_BODY_GIVEN, "Body already given for nested spec."},
    {ASYM_ERR_NO_LIBRARY, "Named library not in database."},
    {ASYM_ERR_BAD_CONTEXT, "Handle given as context is not a valid context."},
    {ASYM_ERR_BAD_HANDLE, "Handle invalid for current operation given as a parameter."},
    {ASYM_ERR_BAD_ENUM, "Value for enum type is not valid."},
    {ASYM_ERR_NO_SPEC, "Spec for new package or task body could not be found."},
    {ASYM_ERR_NOT_ON_LIST, "Named library not on library list."},
    {ASYM_ERR_NO_PARAM_AT, "Subprogram symbol does not have parameter at specified position."},
    {ASYM_ERR_NO_PARAM_NAMED, "Subprogram symbol does not have parameter with given name."},
    {ASYM_ERR_NO_STANDARD, "Package standard not found in database."},
};

// The handle copies of the handle lists: those freed are kept, a few, for the next copies, since
// every lookup fills and empties its lists.
constexpr size_t kKeptHandleCopies = 32;
void *keptHandleCopies[kKeptHandleCopies];
size_t keptHandleCopyCount = 0;

// The free callback of the lists from asym_HandleListNew, so that copies come back here when such
// a list drops them. With 32 copies already waiting, the next goes back to the heap.
void freeHandleCopy(void *copy) {
  if (copy && keptHandleCopyCount < kKeptHandleCopies)
    keptHandleCopies[keptHandleCopyCount++] = copy;
  else
    memFree(copy, "asym_HandleListNew");
}

void *handleCopy(const ASYMHandle &handle) {
  if (!keptHandleCopyCount) return memAllocCopy(&handle, sizeof handle, "asym_HandleListNew");
  void *copy = keptHandleCopies[--keptHandleCopyCount];
  *static_cast<ASYMHandle *>(copy) = handle;
  return copy;
}

// The elements of the kept handle lists, emptied: kept as their copies are, so that filling a
// kept list again takes no heap block.
LsElement *keptElements[kKeptHandleCopies];
size_t keptElementCount = 0;

void elementFree(LsElement *e) {
  if (keptElementCount < kKeptHandleCopies)
    keptElements[keptElementCount++] = e;
  else
    memFree(e, "lsAdd");
}

void freeLibraryTable(SymdbTable *&table) {
  if (table) symdb_free_table(&table, asym_CBSymFree);
}

// The nameless scopes without owner: one at a time, as releasing one may release another (a scope the
// first's symbols own), which then leaves the list.
void freeOwnerless() {
  void *datum = nullptr;
  while (lsPop(state.ownerless, &datum)) {
    auto *table = static_cast<SymdbTable *>(datum);
    // Taken off the set before the release: asym_CBSymFree calls asym_TableForget for the scopes
    // it frees on the way, and that must find only tables still waiting on the list.
    state.ownerlessTables.erase(table);
    freeLibraryTable(table);
  }
  lsDestroy(state.ownerless);
  state.ownerless = nullptr;
  state.ownerlessTables.clear();
}

// With tables false only the list goes, as for pendingScopes in asym_Finish; the tables on it are
// not freed here.
void freeTableList(LsList *&list, bool tables) {
  if (!list) return;
  if (tables)
    for (LsElement *e = list->first; e; e = e->next) {
      auto *t = static_cast<SymdbTable *>(e->datum);
      freeLibraryTable(t);
    }
  lsDestroy(list);
  list = nullptr;
}

ASYMLibrary *libraryNamed(const char *name) {
  if (!state.libraries) return nullptr;
  for (LsElement *e = state.libraries->first; e; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    if (strCmp(library->name, name) == 0) return library;
  }
  return nullptr;
}

// Destroying the list runs asym_CBLibFree on the libraries, which frees their tables too. The
// current library is one of these records, so its pointer is cleared with them.
void dropLibraries() {
  lsDestroy(state.libraries);
  state.libraries = nullptr;
  state.current = nullptr;
}

// Opens every library of the list from the first; the first failure's code.
int openAll() {
  for (LsElement *e = state.libraries->first; e; e = e->next)
    if (int code = asym_LibOpen(static_cast<ASYMLibrary *>(e->datum)->name, nullptr)) return code;
  state.current = static_cast<ASYMLibrary *>(state.libraries->first ? state.libraries->first->datum : nullptr);
  return asym_ErrSet(0);
}

}  // namespace

ALDatabase *asym_Store() { return state.store; }

AsymSymBody *asym_Body(SymdbSymbol *symbol) { return symbol ? static_cast<AsymSymBody *>(symdb_data(symbol)) : nullptr; }


bool asym_IsSubprogramLike(int kind) {
  return kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION || kind == ASYM_ENTRY || kind == ASYM_ACCESS_FUNCTION ||
         kind == ASYM_ACCESS_PROCEDURE;
}

int asymInit() {
  if (state.references++ > 0) return asym_ErrSet(0);
  symdb_set_load_hook(asym_CBScopeFill);
  asym_PredefinedReset();
  asym_LookupReset();
  asym_ReferencesReset();
  state.pendingScopes = lsNew();
  state.replacedTables = lsNew();
  state.discriminants = asym_HandleListNew();
  state.deferredReferences = asym_HandleListNew();
  state.componentRoot = symdb_create("comp_root_table", 5);
  state.componentScopes = hshCreate(100, nullptr, nullptr, nullptr, nullptr);
  state.libraryFiles = lsCBNew(asym_CBLibFilesFree);
  return asym_ErrSet(0);
}

// After two calls of asymInit, the first call here takes the count from 2 to 1 and returns, and
// the second takes it to 0 and tears the state down. A call at count 0 does nothing, so the count
// cannot go negative.
int asym_Finish() {
  if (state.references == 0) return asym_ErrSet(0);
  if (--state.references > 0) return asym_ErrSet(0);
  // Replaced tables go while the list of ownerless scopes still exists, as freeing them may take
  // scopes off it. freeOwnerless then leaves its set empty, so that the release of componentRoot
  // below no longer reaches for the destroyed list.
  freeTableList(state.replacedTables, true);
  freeOwnerless();
  lsDestroy(state.discriminants);
  lsDestroy(state.deferredReferences);
  lsDestroy(state.incompleteArrays);
  lsDestroy(state.compUnitRefs);
  state.incompleteArrays = state.compUnitRefs = nullptr;
  freeTableList(state.pendingScopes, false);
  freeLibraryTable(state.componentRoot);
  hshDestroy(state.componentScopes);
  state.componentTypes.clear();
  asym_NeededReset();
  lsDestroy(state.libraryFiles);
  asymLookupCacheFree();
  state.discriminants = state.deferredReferences = state.libraryFiles = nullptr;
  state.componentScopes = nullptr;
  return asym_ErrSet(0);
}

namespace {

// Lists of handle copies kept for the next lookups: a name's lookups make and drop several each.
constexpr size_t kKeptHandleLists = 8;
std::vector<LsList *> keptHandleLists;

void keptHandleListsFree() {
  for (LsList *list : keptHandleLists) lsDestroy(list);
  keptHandleLists.clear();
  while (keptHandleCopyCount) memFree(keptHandleCopies[--keptHandleCopyCount], "asym_HandleListNew");
  while (keptElementCount) memFree(keptElements[--keptElementCount], "lsAdd");
}

}  // namespace

int asymClose() {
  while (state.libraryFiles && lsCount(state.libraryFiles) > 0) lsRemove(state.libraryFiles, 1);
  freeOwnerless();
  dropLibraries();
  state.store = nullptr;
  asym_PredefinedReset();  // their handles pointed into the libraries' tables
  asymLookupCacheFree();
  // Comes last because destroying the cache's lists above puts their handle copies into the pool;
  // emptied earlier, the pool would be left holding them.
  keptHandleListsFree();
  return asym_ErrSet(0);
}

void asymMsgCallbackSet(AsymMsgFunc callback) { state.message = callback; }

// The named library is held back until all declared ones have been seen, and is then added under
// the caller's spelling. When the store does not declare it, no library is opened.
int asymOpenAllLibs(ALDatabase *store, const char *name) {
  dropLibraries();
  state.libraries = lsCBNew(asym_CBLibFree);
  state.store = store;
  LsList *declared = nullptr;
  alLibraries(store, &declared);
  bool named = false;
  for (LsElement *e = declared ? declared->first : nullptr; e; e = e->next) {
    char *text = nullptr;
    alLibraryName(store, static_cast<AcDeclEntity *>(e->datum), &text);
    if (strICmp(text, name) == 0) named = true;
    else if (text) asym_AddLib(state.libraries, -2, text, nullptr, nullptr, nullptr);
    memFree(text, "asymOpenAllLibs");
  }
  alListFree(store, declared);
  if (!named) {  // nothing opened: a later call starts clean
    dropLibraries();
    return asym_ErrSet(ASYM_ERR_NO_LIBRARY);
  }
  asym_AddLib(state.libraries, -2, name, nullptr, nullptr, nullptr);
  return openAll();
}

int asymOpen(ALDatabase *store, LsList *names) {
  // Refused before anything is dropped, so that an empty list of names leaves the open libraries
  // as they were.
  if (lsCount(names) == 0) return asym_ErrSet(ASYM_ERR_NO_NAMES);
  dropLibraries();
  state.store = store;
  state.libraries = lsCBNew(asym_CBLibFree);
  for (LsElement *e = names->first; e; e = e->next)
    asym_AddLib(state.libraries, -3, static_cast<const char *>(e->datum), nullptr, nullptr, nullptr);
  return openAll();
}

// Copies the name and takes over the table, which asym_CBLibFree releases. Position -3 means after
// the last: with two libraries listed it becomes 3. In an empty list both -2 and -3 become 1;
// otherwise -2 goes to lsAdd as it is.
int asym_AddLib(LsList *list, int32_t position, const char *name, SymdbTable *table, SymdbSymbol *symbol,
                AcDeclEntity *declaration) {
  auto *library = static_cast<ASYMLibrary *>(memAlloc(sizeof(ASYMLibrary), "asym_AddLib"));
  *library = {memString(name, "asym_AddLib"), table, symbol, declaration};
  if (lsCount(list) == 0 && (position == -2 || position == -3)) position = 1;
  if (position == -3) position = lsCount(list) + 1;
  if (lsAdd(list, position, library) != 0) asym_CBLibFree(library);
  return 0;
}

// The first call makes the root table and enters the units; later calls find the table and only
// answer the handle, which has no symbol.
int asym_LibOpen(const char *name, ASYMHandle *out) {
  if (out) *out = ASYMHandle{};
  ASYMLibrary *library = libraryNamed(name);
  if (!library) return asym_ErrSet(ASYM_ERR_NOT_ON_LIST);
  if (!library->table) {
    AcDeclEntity *declaration = nullptr;
    alLibraryByName(state.store, name, &declaration);
    if (!declaration) return asym_ErrSet(ASYM_ERR_NO_LIBRARY);
    library->table = symdb_create(name, 5);
    library->declaration = declaration;
    if (int code = asym_LibLoadUnits(declaration, library->table)) return code;
  }
  if (out) *out = {library->table, nullptr, library->declaration};
  return asym_ErrSet(0);
}

int asym_LibLoadUnits(AcDeclEntity *library, SymdbTable *table) {
  if (!alIsLibrary(state.store, library)) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  LsList *compilations = nullptr;
  // This list belongs to the library's file record and must not be freed here, unlike units, which
  // is.
  asym_LibraryFileList(library, &compilations);
  LsList *units = nullptr;
  alLibraryUnits(state.store, compilations, &units);
  int code = 0;
  for (LsElement *e = units ? units->first : nullptr; e && code == 0; e = e->next) {
    auto *unit = static_cast<AcDeclEntity *>(e->datum);
    ASYMHandle entered{};
    if (asym_SymAddIdToTable(table, unit, &entered) != 0) code = asym_ErrorCode;
    // A child unit or subunit is found by its dotted name before its scope is made; the link
    // to its parent comes when the scope is filled.
    const std::string parent = entered.symbol ? asym_ParentUnitName(unit) : "";
    // asym_CBAddCompUnitMatch compares this text: a unit C with the parent text A.B is taken for
    // the name A.B.C but not for a plain C.
    if (!parent.empty()) symdb_separate_text(table, entered.symbol, parent.c_str());
  }
  alListFree(state.store, units);
  return asym_ErrSet(code);
}

ASYMLibrary *asymCurrentLibrary() { return state.current; }

void asym_SymbolToASYMHandle(SymdbTable *table, SymdbSymbol *symbol, ASYMHandle **out) {
  if (!out) return;
  if (!*out) *out = static_cast<ASYMHandle *>(memAlloc(sizeof(ASYMHandle), "asym_SymbolToASYMHandle"));
  **out = {table, symbol, asym_SymbolId(symbol)};
}

AcDeclEntity *asym_BodyDeclaration(SymdbSymbol *symbol) {
  AsymSymBody *body = asym_Body(symbol);
  return body ? body->declaration : nullptr;
}

// The handle names the owner within the table that holds it, hence table->parent. A table without
// an owner gives a null handle.
int asym_TableHandle(SymdbTable *table, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (table && table->owner) *out = {table->parent, table->owner, asym_SymbolId(table->owner)};
  return 0;
}


// Builds the name from the outside in by recursion: for R in Q in P the call for Q returns P.Q, to
// which .R is added. A context that cannot be found counts as none. The caller frees the result,
// and a null handle gives null.
char *asymFullName(ASYMHandle handle) {
  if (asymHandleIsNull(handle)) return nullptr;
  const char *name = handle.symbol ? handle.symbol->name : handle.table ? handle.table->name : nullptr;
  ASYMHandle context{};
  if (asymContextParent(handle, &context) != 0) context = ASYMHandle{};
  if (!context.declaration) return memString(name ? name : "", "asymFullName");
  char *outer = asymFullName(context);
  std::string full = std::string(outer ? outer : "") + "." + (name ? name : "");
  memFree(outer, "asymFullName");
  return memString(full.c_str(), "asymFullName");
}

LsList *asym_HandleListNew() { return lsCBNew(freeHandleCopy); }


LsList *asymHandleListTake() {
  if (keptHandleLists.empty()) return asym_HandleListNew();
  LsList *list = keptHandleLists.back();
  keptHandleLists.pop_back();
  return list;
}

// Keeps at most eight emptied lists. One with another free callback is destroyed, as its data are
// not copies for this pool, and so is an indexed one, since the emptying below does not touch an
// index.
void asymHandleListGiveBack(LsList *list) {
  if (!list) return;
  if (keptHandleLists.size() >= kKeptHandleLists || list->free != freeHandleCopy || list->index) {
    lsDestroy(list);
    return;
  }
  // Emptied as removing each first element would, its elements and copies kept for the next adds.
  for (LsElement *e = list->first, *next; e; e = next) {
    next = e->next;
    freeHandleCopy(e->datum);
    elementFree(e);
  }
  list->first = list->last = list->current = nullptr;
  list->count = list->currentPosition = 0;
  keptHandleLists.push_back(list);
}

// An indexed list goes through lsAdd, because linking an element in by hand would leave the index
// unaware of it.
void asym_HandleListAdd(LsList *list, ASYMHandle handle) {
  if (list->index || !keptElementCount) {
    lsAdd(list, lsCount(list) + 1, handleCopy(handle));
    return;
  }
  // Appended after the last element as lsAdd appends: the current element stays as it is.
  LsElement *e = keptElements[--keptElementCount];
  *e = {handleCopy(handle), nullptr, list->last};
  if (list->last)
    list->last->next = e;
  else
    list->first = e;
  list->last = e;
  list->count++;
}

int asymErrGet() { return asym_ErrorCode; }
int asymErrClear() { return asym_ErrorCode = 0; }

// A code without an entry in kErrorTexts yields the prefix alone. The code is answered but not
// cleared, and text receives a heap copy.
int asymErrPrint(const char *prefix, char **text) {
  const char *message = "";
  for (const auto &e : kErrorTexts)
    if (e.code == asym_ErrorCode) message = e.text;
  if (text) *text = memString((std::string(prefix ? prefix : "") + message).c_str(), "asymErrPrint");
  return asym_ErrorCode;
}

void asym_CBLibFree(void *datum) {
  auto *library = static_cast<ASYMLibrary *>(datum);
  memFree(library->name, "asym_CBLibFree");
  freeLibraryTable(library->table);
  memFree(library, "asym_CBLibFree");
}

// Releases what hangs on a symbol as its table goes: the params list, the scope with everything
// below it, and last the body. For an alias the scope is left alone, so that a shared scope is not
// freed twice.
int asym_CBSymFree(SymdbTable *table, SymdbSymbol *symbol) {
  AsymSymBody *body = asym_Body(symbol);
  const int kind = asym_Kind(symbol);
  if (body && (asym_IsSubprogramLike(kind) || kind == ASYM_TYPE)) lsDestroy(body->params);
  if (!symdb_is_alias(symbol)) {
    SymdbTable *scope = symdb_has_scope(symbol) ? symdb_scope_table(table, symbol, false) : nullptr;
    if (scope) {
      // Forgotten first, or freeOwnerless would later release a scope that is already gone.
      asym_TableForget(scope, false);
      symdb_free_table(&scope, asym_CBSymFree);
    }
  }
  memFree(body, "asym_CBSymFree");
  return 0;
}

namespace {

// Takes the datum off a plain list (its first cell holding it), without the list's callback.
void listForget(LsList *list, const void *datum) {
  int32_t position = 1;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next, position++)
    if (e->datum == datum) {
      // The null callback leaves the datum itself alone, as freeing the table is the caller's
      // business.
      lsCBRemove(list, position, nullptr);
      return;
    }
}

}  // namespace

void asym_TableForget(SymdbTable *table, bool parked) {
  if (!table) return;
  // The set tells whether the list must be walked at all; both hold the same tables and must
  // change together.
  if (state.ownerlessTables.erase(table)) listForget(state.ownerless, table);
  if (parked) listForget(state.pendingScopes, table);
}
