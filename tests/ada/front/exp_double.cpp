/*
 * Replaces the semantic analysis with operations that analyse nothing: an operation typically logs
 * its name and operands, takes its status from a script, and on success hands back a numbered
 * node, a region or an empty list. The script, counters and log live in the global expDouble,
 * which a test sets up before a run and reads afterwards. The steps keep one order: call() runs a
 * hook and logs, statusOf() picks the result, made() fills the out parameter, and lists taken over
 * are destroyed last, since logging still reads them. Numbers run on until expDoubleReset().
 */
#include "tests/ada/front/exp_double.h"

#include <cstdint>

#include "ada/front/value_release.h"
#include "base/mem.h"

// Shared by the operations here and by the tests, with no locking. Whatever one test leaves in it,
// the next one in the same process sees unless it resets.
ExpDouble expDouble;

// Assigning a fresh object drops the scripts, the hooks stored by expInit and the pending units
// together with the log, so a test sets up its script after this call, not before.
void expDoubleReset() { expDouble = ExpDouble(); }

namespace {

// Releases a reference with its own copy of the text, the text first because the pointer to it
// sits in the record. The address of this function also serves as a mark: shown(LsList *)
// recognises a list of references by finding it as the free callback.
void freeRef(void *datum) {
  auto *r = static_cast<ExpStringRef *>(datum);
  memFree(r->text, "exp_CBStringRefFree");
  memFree(r, "exp_CBStringRefFree");
}

// Accepts null, unlike freeRef, which reads the record at once; an optional reference such as the
// choice parameter of a handler goes through here.
void expRefFree(ExpStringRef *reference) {
  if (reference) freeRef(reference);
}

// A resolver node: a distinct address that nothing reads, so none is freed.
constexpr uintptr_t kNodeBase = 0x7f0000000000;
// Nor does the parser free one it drops in error recovery.
void noNodeRelease(void *, YaccValueKind) {}
// The variable exists for its initializer: the comma expression installs noNodeRelease during
// static initialisation, before a test body runs. Without it, a node dropped in error recovery
// could be passed to a release function although no memory was ever allocated for it.
[[maybe_unused]] const bool nodeReleaseOff = (yaccNodeReleaseSet(noNodeRelease), true);
// Nodes lie 16 apart, so the first is kNodeBase + 16 and is shown as n1. A failure stores null and
// uses up no number; a null out parameter leaves the counter alone too.
void made(ExpNode **node, int failed) {
  if (node && failed)
    *node = nullptr;
  else if (node)
    *node = reinterpret_cast<ExpNode *>(kNodeBase + 16 * uintptr_t(++expDouble.nodes));
}

// Another object (a case statement): shown as ptr.
void made(void **object, int failed) {
  // The extra 8 keeps these addresses apart from the nodes while both draw on the same counter:
  // after four nodes the next object is kNodeBase + 8 + 80, which the division by 16 shows as p5.
  if (object) *object = failed ? nullptr : reinterpret_cast<void *>(kNodeBase + 8 + 16 * uintptr_t(++expDouble.nodes));
}

// A list the caller fills and hands on: its elements are nodes, so it frees nothing of theirs.
void made(LsList **list, int failed) {
  if (list && failed)
    *list = nullptr;
  else if (list)
    lsCreate(list);
}

std::string shown(const char *text) { return text ? text : "<null>"; }
std::string shown(int n) { return std::to_string(n); }
// Needed for the line operands: with no exact match, a uint32_t would convert equally well to int
// or uint16_t and the call would be ambiguous.
std::string shown(uint32_t n) { return std::to_string(n); }
std::string shown(uint16_t n) { return std::to_string(n); }
std::string shown(ASYMHandle h) { return expHandleShown(h); }
// Undoes the arithmetic of made(): kNodeBase + 48 gives n3. This holds for addresses made here; a
// pointer from elsewhere would come out as a meaningless number.
std::string shown(const ExpNode *node) {
  return node ? "n" + std::to_string((reinterpret_cast<uintptr_t>(node) - kNodeBase) / 16) : "<null>";
}
// Catches pointers with no overload of their own, the case statement being the one in use; the
// integer division drops the extra 8.
std::string shown(const void *p) {
  return p ? "p" + std::to_string((reinterpret_cast<uintptr_t>(p) - kNodeBase) / 16) : "<null>";
}
std::string shown(const ExpStringRef *r) {
  return r ? std::string(r->text) + "@" + std::to_string(r->line) + ":" + std::to_string(r->column) : "<null>";
}
// Marks a list of lists as well as freeing it: destroying the outer list destroys the inner ones
// through this callback. expListCreate installs it.
void destroyList(void *datum) { lsDestroy(static_cast<LsList *>(datum)); }

// Chooses the form by the free callback, the one sign used here of what the elements are.
// References give "[A@1:6 B@1:8]", a list of lists "{[A@1:6] [B@2:6]}", and other lists just their
// length, as "list/2", because their elements may be node addresses that must not be read.
std::string shown(LsList *list) {
  if (!list) return "<null>";
  if (list->free == freeRef) return "[" + expRefsShown(list) + "]";
  if (list->free == destroyList) {  // a list of lists: each shown
    std::string s;
    for (LsElement *e = list->first; e; e = e->next)
      s += (s.empty() ? "" : " ") + shown(static_cast<LsList *>(e->datum));
    return "{" + s + "}";
  }
  return "list/" + std::to_string(list->count);
}

// Runs the test's hook for this name, then logs the name and operands separated by blanks, e.g.
// "expEnd h1001 12 5". The hook comes first and runs with recording off too, so it can change the
// scripted status that the operation reads right afterwards.
template <typename... Args>
void call(const char *name, Args... args) {
  if (!expDouble.at.empty()) {
    const auto it = expDouble.at.find(name);
    // The hook runs out of the map itself, so it must not remove its own entry while it is
    // running.
    if (it != expDouble.at.end()) it->second();
  }
  if (!expDouble.recording) return;
  std::string entry = name;
  ((entry += " " + shown(args)), ...);
  expDouble.log.push_back(entry);
}

// Regions, types and units get a small number in place of a table address, from 1001 up, which
// keeps them apart from the compilations numbered from 1. The table pointer must therefore not be
// followed. A failure stores the null handle.
void made(ASYMHandle *handle, int failed) {
  if (handle && failed)
    *handle = ASYMHandle{};
  else if (handle)
    *handle = ASYMHandle{reinterpret_cast<SymdbTable *>(uintptr_t(1000 + ++expDouble.regions)), nullptr, nullptr};
}

// The scripted status of an operation; a failure leaves its error pending.
int statusOf(const char *name) {
  // An entry in failing wins over the general status, even an entry of 0, which lets one operation
  // succeed while status makes others fail. With an entry of 7 for "expTyD", expTyD returns 7 and
  // expErrCode() gives 7 until cleared; the general status sets no error code.
  if (expDouble.failing.empty()) return expDouble.status;
  const auto it = expDouble.failing.find(name);
  if (it == expDouble.failing.end()) return expDouble.status;
  expDouble.errorCode = it->second;
  return it->second;
}

}  // namespace

// Computed from the number alone, so expHandleShown can work out the address again and compare it.
// Half of kNodeBase keeps declarations far below the nodes.
AcDeclEntity *expCompilationDeclaration(int n) {
  return reinterpret_cast<AcDeclEntity *>(kNodeBase / 2 + uintptr_t(n) * 16);
}

std::string expHandleShown(ASYMHandle h) {
  if (asymHandleIsNull(h)) return "null";
  const auto n = reinterpret_cast<uintptr_t>(h.table);
  // Accepts numbers 1 to 99999 with no symbol; a declaration has to be the one belonging to that
  // number. Compilation 2 with its own declaration is "h2", while table 2 with the declaration of
  // compilation 3 is "h?", so a mixed-up handle stands out in the log.
  if (!h.symbol && n > 0 && n < 100000 && (!h.declaration || h.declaration == expCompilationDeclaration(int(n))))
    return "h" + std::to_string(n);
  return "h?";
}

// An empty list gives an empty text, which shown() turns into "[]", different from "<null>" for no
// list. The elements must be ExpStringRef records, as the cast is unchecked.
std::string expRefsShown(LsList *list) {
  if (!list) return "<null>";
  std::string s;
  for (LsElement *e = list->first; e; e = e->next) {
    const auto *r = static_cast<const ExpStringRef *>(e->datum);
    if (!s.empty()) s += " ";
    s += std::string(r->text) + "@" + std::to_string(r->line) + ":" + std::to_string(r->column);
  }
  return s;
}

// Logs without call(), so the entry is there even with recording off, and no hook runs. The count
// goes up and the handle is filled whatever compilationStatus says, so a scripted failure still
// leaves the caller a handle; compilationDeclarations decides whether it carries a declaration.
int expCompilation(ASYMHandle, const char *path, ASYMHandle *compilation) {
  expDouble.log.push_back(std::string("expCompilation ") + (path ? path : "<null>"));
  expDouble.compilations++;
  if (compilation)
    *compilation = ASYMHandle{reinterpret_cast<SymdbTable *>(uintptr_t(expDouble.compilations)), nullptr,
                              expDouble.compilationDeclarations ? expCompilationDeclaration(expDouble.compilations)
                                                                : nullptr};
  return expDouble.compilationStatus;
}

// Copies the text, null becoming "", so the caller keeps its own string. The record has to end in
// expRefFree or in a list from expStringRefListCreate.
ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column) {
  auto *r = static_cast<ExpStringRef *>(memAlloc(sizeof(ExpStringRef), "expStringRefCreate"));
  *r = {memString(text ? text : "", "expStringRefCreate"), line, column};
  return r;
}

void expStringRefListCreate(LsList **list) { *list = lsCBNew(freeRef); }

// Takes over the reference in both cases: with no list to hold it, it is freed at once, so the
// caller must not use it afterwards. The call is neither logged nor scripted and returns 0 either
// way.
int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference) {
  if (list && reference)
    lsAdd(list, position, reference);
  else
    expRefFree(reference);
  return 0;
}

int expErrCode() { return expDouble.errorCode; }
const char *expErrText() { return expDouble.errorText.c_str(); }
// Clears the code alone; the text stays for a later expErrPrint.
void expErrClear() { expDouble.errorCode = 0; }

// Writes a message when the caller's pointer is null and leaves an existing text alone, so the
// pointer has to be set to null beforehand. The result is a new string for the caller: prefix "A:
// " and error text "bad" give "A: bad".
void expErrPrint(const char *prefix, char **text) {
  call("expErrPrint", prefix);
  if (text && !*text)
    *text = memString((std::string(prefix ? prefix : "") + expDouble.errorText).c_str(), "expErrPrint");
}

// Zero means the same handle and 1 a different one; the result gives no order, so it cannot be
// used to sort. All three fields count, so a handle with a declaration differs from one with the
// same table and none.
int expHandleCompare(ASYMHandle a, ASYMHandle b) {
  return a.table == b.table && a.symbol == b.symbol && a.declaration == b.declaration ? 0 : 1;
}

void expCBFreeCmponAsc(void *) {}

void expListCreate(LsList **list) {
  call("expListCreate");
  *list = lsCBNew(destroyList);
}

// The element belongs to the outer list afterwards, or is destroyed if there is none. The log
// entry shows the list as it was before the addition, so the first call on a new list prints it as
// "{}".
void expListAdd(LsList *list, int32_t position, LsList *element) {
  call("expListAdd", list, element);
  if (list)
    lsAdd(list, position, element);
  else
    lsDestroy(element);
}

// A compilation unit stays pending until a unit is declared in it; here, for as long as it lives.
int expCompUnit(ASYMHandle compilation, ASYMHandle *unit) {
  call("expCompUnit", compilation);
  const int status = statusOf("expCompUnit");
  made(unit, status);
  // Keyed by the table address, so made() has to fill the handle first.
  if (unit) expDouble.pendingUnits.insert(unit->table);
  return status;
}

// A handle with a symbol or a declaration is not the bare unit that expCompUnit returned, so it
// does not count as pending even when its table is known.
int expIsPendingUnit(ASYMHandle region) {
  return !region.symbol && !region.declaration && expDouble.pendingUnits.count(region.table) ? 1 : 0;
}

// Really adds the name, so a length shown later, such as "list/2", is true; a null name is dropped
// without an error. A list from expNameListCreate does not own the nodes put into it.
void expNameListAdd(LsList *list, int32_t position, ExpNode *name) {
  call("expNameListAdd", list, position, name);
  if (list && name) lsAdd(list, position, name);
}

// ---- every other operation: logged, its owned operands freed ----

void expInit(ALDatabase *, ExpAbortHook parserAbort, ExpFileHook fileHook) {
  // Stores both hooks before call(), so a test hook on "expInit" can already use them. The
  // database is neither used nor logged.
  expDouble.parserAbort = parserAbort;
  expDouble.fileHook = fileHook;
  call("expInit");
}

int expLibraryCreate(ALDatabase *, const char *name) {
  call("expLibraryCreate", name);
  const int status = statusOf("expLibraryCreate");
  return status;
}

// Makes a new handle at each call, so asking twice gives two numbers, say h1001 and h1002, for the
// one library, and the regions made later move up accordingly.
void expCurrentLibrary(ASYMHandle *library) {
  call("expCurrentLibrary");
  made(library, 0);
}

void exp_Finish() { call("exp_Finish"); }

void expFileEnd(ASYMHandle compilation) { call("expFileEnd", compilation); }

// Logs a request to the analysis and nothing more: the counters, the script and the log stay as
// they are, unlike with expDoubleReset().
void expReset() { call("expReset"); }

void decReset() { call("decReset"); }

// This and the mode switches that follow keep no state, so no later operation behaves differently
// after them. Whether a mode is on at some point has to be read from the order of the log entries.
void decLinkParamsSet(int flag) { call("decLinkParamsSet", flag); }

void expCallMatchOn() { call("expCallMatchOn"); }

void expCallMatchOff() { call("expCallMatchOff"); }

void expUnknownEntitiesOn() { call("expUnknownEntitiesOn"); }

void expUnknownEntitiesOff() { call("expUnknownEntitiesOff"); }

void expRefsOn() { call("expRefsOn"); }

void expRefsOff() { call("expRefsOff"); }

void expTypeRefSet() { call("expTypeRefSet"); }

void expTypeRefClear() { call("expTypeRefClear"); }

void expEndRefOn() { call("expEndRefOn"); }

void expEndRefOff() { call("expEndRefOff"); }

void expExcptnRefUse() { call("expExcptnRefUse"); }

void expExcptnRefRaise() { call("expExcptnRefRaise"); }

void expExcptnRefHandle() { call("expExcptnRefHandle"); }

void expRenamingModeOn(ASYMHandle region) { call("expRenamingModeOn", region); }

void expRenamingModeOff() { call("expRenamingModeOff"); }

void expRefOriginSet(ExpNode *origins) { call("expRefOriginSet", origins); }

void expRefOriginSetEntity(ASYMHandle entity) { call("expRefOriginSetEntity", entity); }

void expRefOriginClear() { call("expRefOriginClear"); }

void expNameListCreate(LsList **list) {
  call("expNameListCreate");
  made(list, 0);
}

// The one list creation that can be scripted to fail; the caller then gets a null list along with
// the status.
int expChoiceListCreate(LsList **list) {
  call("expChoiceListCreate");
  const int status = statusOf("expChoiceListCreate");
  made(list, status);
  return status;
}

void expGenAscListCreate(LsList **list) {
  call("expGenAscListCreate");
  made(list, 0);
}

void expContextItemListCreate(LsList **list) {
  call("expContextItemListCreate");
  made(list, 0);
}

void expFreeCmponAsc(ExpNode *association) { call("expFreeCmponAsc", association); }

// Destroys the names but not the context items, which stay with the caller for further clauses and
// for the unit operation that takes them over. Nothing is added to the context items; the names
// are seen in the log entry alone.
void expContextItemWith(LsList *contextItems, LsList *names) {
  call("expContextItemWith", contextItems, names);
  lsDestroy(names);
}

void expContextItemUse(LsList *contextItems, LsList *useClause, int useType) {
  call("expContextItemUse", contextItems, useClause, useType);
  lsDestroy(useClause);
}

// Returns nothing, so a failure scripted for this name has no effect, though a hook still runs.
// The same goes for the other operations without a status. The argument list is taken over in any
// case.
void expPragma(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *arguments) {
  call("expPragma", region, name, line, column, arguments);
  lsDestroy(arguments);
}

// The list is destroyed on failure as well, so a caller seeing a bad status must not free it
// again. The same holds for the lists destroyed by the operations below.
int expDeclUseCl(ASYMHandle region, int formal, LsList *useClause, int useType) {
  call("expDeclUseCl", region, formal, useClause, useType);
  const int status = statusOf("expDeclUseCl");
  lsDestroy(useClause);
  return status;
}

void expDeclComplete(ASYMHandle region) { call("expDeclComplete", region); }

// Ends the life of three lists: the unit name, the context items that were passed to
// expContextItemWith and expContextItemUse, and the parent. They have to outlast call(), which
// still walks them for the log.
int expProcedureId(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, int privateUnit,
                   int formalSubprogram, ASYMHandle *unit) {
  call("expProcedureId", region, name, contextItems, parent, privateUnit, formalSubprogram);
  const int status = statusOf("expProcedureId");
  made(unit, status);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return status;
}

// The two reserved nodes are logged like other operands, a null one as "<null>", so the context
// items and parent keep their places in the entry whether or not the nodes are given.
int expFunctionDesignator(ASYMHandle region, LsList *name, ExpNode *reserved1, ExpNode *reserved2, LsList *contextItems,
                          LsList *parent, int privateUnit, int formalSubprogram, ASYMHandle *unit) {
  call("expFunctionDesignator", region, name, reserved1, reserved2, contextItems, parent, privateUnit,
       formalSubprogram);
  const int status = statusOf("expFunctionDesignator");
  made(unit, status);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return status;
}

int expFunctionReturnType(ASYMHandle region, ASYMHandle componentRegion, ExpNode *subtypeMark) {
  call("expFunctionReturnType", region, componentRegion, subtypeMark);
  const int status = statusOf("expFunctionReturnType");
  return status;
}

int expSubprogD(ASYMHandle region, int isAbstract) {
  call("expSubprogD", region, isAbstract);
  const int status = statusOf("expSubprogD");
  return status;
}

int expSubprogBody(ASYMHandle region, int flag) {
  call("expSubprogBody", region, flag);
  const int status = statusOf("expSubprogBody");
  return status;
}

int expPackageSpec(ASYMHandle region, LsList *name, LsList *contextItems, int privateUnit, int formalSubprogram,
                   ASYMHandle *unit) {
  call("expPackageSpec", region, name, contextItems, privateUnit, formalSubprogram);
  const int status = statusOf("expPackageSpec");
  made(unit, status);
  lsDestroy(name);
  lsDestroy(contextItems);
  return status;
}

int expPackageBody(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, ASYMHandle *unit) {
  call("expPackageBody", region, name, contextItems, parent);
  const int status = statusOf("expPackageBody");
  made(unit, status);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return status;
}

int expPrivatePartStart(ASYMHandle region) {
  call("expPrivatePartStart", region);
  const int status = statusOf("expPrivatePartStart");
  return status;
}

// First half of a declaration in two steps: the identifiers become one head node, and
// expPrmSpecTypeInit or expPrmSpecAccessTypeInit then takes a head with the type and default. The
// number of the head, say n4, ties the two log entries together. Three identifiers still make a
// single node.
int expPrmSpec(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head) {
  call("expPrmSpec", region, type, componentRegion, identifiers);
  const int status = statusOf("expPrmSpec");
  made(head, status);
  lsDestroy(identifiers);
  return status;
}

// The declared list comes back empty whatever the identifiers were, so a caller walking it finds
// no entity. The mode is logged as a plain number.
int expPrmSpecTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                       ExpNode *initialization, ExpNode *subtypeMark, int mode, LsList **declared) {
  call("expPrmSpecTypeInit", region, type, componentRegion, head, initialization, subtypeMark, mode);
  const int status = statusOf("expPrmSpecTypeInit");
  made(declared, status);
  return status;
}

int expPrmSpecAccessTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                             ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  call("expPrmSpecAccessTypeInit", region, type, componentRegion, head, initialization, subtypeMark);
  const int status = statusOf("expPrmSpecAccessTypeInit");
  made(declared, status);
  return status;
}

// The designator goes to the log and is not compared with the unit being closed, so a wrong
// closing name passes unless a failure is scripted.
int expEndContext(ASYMHandle region, uint32_t line, uint16_t column, LsList *designator) {
  call("expEndContext", region, line, column, designator);
  const int status = statusOf("expEndContext");
  lsDestroy(designator);
  return status;
}

void expEnd(ASYMHandle renaming, uint32_t line, uint16_t column) { call("expEnd", renaming, line, column); }

int expRenamePackage(ASYMHandle region, LsList *name) {
  call("expRenamePackage", region, name);
  const int status = statusOf("expRenamePackage");
  lsDestroy(name);
  return status;
}

int expRenameSubprog(ASYMHandle region, ExpNode *name) {
  call("expRenameSubprog", region, name);
  const int status = statusOf("expRenameSubprog");
  return status;
}

int expBodyStub(ASYMHandle region) {
  call("expBodyStub", region);
  const int status = statusOf("expBodyStub");
  return status;
}

int expStmtBodyEnd(ASYMHandle region) {
  call("expStmtBodyEnd", region);
  const int status = statusOf("expStmtBodyEnd");
  return status;
}

// Logs the request and leaves pendingUnits alone, so expIsPendingUnit goes on answering 1 for
// units made before.
void expCompUnitIncompleteFree() { call("expCompUnitIncompleteFree"); }

// The head made here can go to one of several follow-ups: objects, arrays, numbers, exceptions and
// the two renamings take a head in the same place, right after the region, and give back a
// declared list.
int expObjectD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  call("expObjectD", region, identifiers);
  const int status = statusOf("expObjectD");
  made(head, status);
  lsDestroy(identifiers);
  return status;
}

int expObjectDTypeInit(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *subtypeIndication,
                       ExpNode *initialization, LsList **declared) {
  call("expObjectDTypeInit", region, head, isConstant, aliased, subtypeIndication, initialization);
  const int status = statusOf("expObjectDTypeInit");
  made(declared, status);
  return status;
}

int expObjectDArray(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *arrayDefinition,
                    ExpNode *initialization, LsList **declared) {
  call("expObjectDArray", region, head, isConstant, aliased, arrayDefinition, initialization);
  const int status = statusOf("expObjectDArray");
  made(declared, status);
  return status;
}

int expNumberD(ASYMHandle region, ExpNode *head, int aliased, ExpNode *expression, LsList **declared) {
  call("expNumberD", region, head, aliased, expression);
  const int status = statusOf("expNumberD");
  made(declared, status);
  return status;
}

int expExptnD(ASYMHandle region, ExpNode *head, LsList **declared) {
  call("expExptnD", region, head);
  const int status = statusOf("expExptnD");
  made(declared, status);
  return status;
}

int expException(ASYMHandle region, ExpNode *head, ExpNode *renamed, LsList **declared) {
  call("expException", region, head, renamed);
  const int status = statusOf("expException");
  made(declared, status);
  return status;
}

int expRenameObject(ASYMHandle region, ExpNode *head, ExpNode *subtypeMark, ExpNode *name, LsList **declared) {
  call("expRenameObject", region, head, subtypeMark, name);
  const int status = statusOf("expRenameObject");
  made(declared, status);
  return status;
}

// Types share the numbering of regions and units: if a package is h1001 and nothing is made in
// between, its first type is h1002. A test comparing whole logs therefore depends on the order in
// which handles are made.
int expTyD(ASYMHandle region, int generic, const char *name, uint32_t line, uint16_t column, ASYMHandle *type) {
  call("expTyD", region, generic, name, line, column);
  const int status = statusOf("expTyD");
  made(type, status);
  return status;
}

void expIncompleteTyD(ASYMHandle componentRegion) { call("expIncompleteTyD", componentRegion); }

// Hands out the subtype before its definition is known; expSubtyDDef takes a handle back with the
// subtype indication. After a failure here the handle is null and would be logged there as "null".
int expSubtyDId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *subtype) {
  call("expSubtyDId", region, name, line, column);
  const int status = statusOf("expSubtyDId");
  made(subtype, status);
  return status;
}

int expSubtyDDef(ASYMHandle region, ASYMHandle subtype, ExpNode *subtypeIndication) {
  call("expSubtyDDef", region, subtype, subtypeIndication);
  const int status = statusOf("expSubtyDDef");
  return status;
}

int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result) {
  call("expSubtyIndTyMkConstrt", subtypeMark, constraint);
  const int status = statusOf("expSubtyIndTyMkConstrt");
  made(result, status);
  return status;
}

// Gives a new node, not the one passed in: name n5 may come back as n6. A later entry showing n6
// proves that the resolved name was passed on and not the raw one.
int expTyMkResolve(ExpNode *name, ExpNode **result) {
  call("expTyMkResolve", name);
  const int status = statusOf("expTyMkResolve");
  made(result, status);
  return status;
}

int expExpandedNameResolve(ASYMHandle region, LsList *name, ExpNode **result) {
  call("expExpandedNameResolve", region, name);
  const int status = statusOf("expExpandedNameResolve");
  made(result, status);
  lsDestroy(name);
  return status;
}

// This and the constraint and range operations after it check nothing, so a floating point
// constraint over an unsuitable node succeeds just as well; a test wanting a rejection has to
// script it.
int expConstrtRngC(ExpNode *rangeConstraint, ExpNode **result) {
  call("expConstrtRngC", rangeConstraint);
  const int status = statusOf("expConstrtRngC");
  made(result, status);
  return status;
}

int expConstrtFltgPointC(ExpNode *constraint, ExpNode **result) {
  call("expConstrtFltgPointC", constraint);
  const int status = statusOf("expConstrtFltgPointC");
  made(result, status);
  return status;
}

int expConstrtFixedPointC(ExpNode *constraint, ExpNode **result) {
  call("expConstrtFixedPointC", constraint);
  const int status = statusOf("expConstrtFixedPointC");
  made(result, status);
  return status;
}

int expConstrtAggr(ExpNode *aggregate, ExpNode **result) {
  call("expConstrtAggr", aggregate);
  const int status = statusOf("expConstrtAggr");
  made(result, status);
  return status;
}

int expRngCRANGERng(ExpNode *range, ExpNode **result) {
  call("expRngCRANGERng", range);
  const int status = statusOf("expRngCRANGERng");
  made(result, status);
  return status;
}

int expRngName(ExpNode *name, ExpNode **result) {
  call("expRngName", name);
  const int status = statusOf("expRngName");
  made(result, status);
  return status;
}

int expRngSimExpr(ExpNode *expression, ExpNode **result) {
  call("expRngSimExpr", expression);
  const int status = statusOf("expRngSimExpr");
  made(result, status);
  return status;
}

int expRngSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expRngSimExprSimExpr", low, high);
  const int status = statusOf("expRngSimExprSimExpr");
  made(result, status);
  return status;
}

int expDscrRngRng(ExpNode *range, ExpNode **result) {
  call("expDscrRngRng", range);
  const int status = statusOf("expDscrRngRng");
  made(result, status);
  return status;
}

int expDscrRngNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expDscrRngNameRngC", name, rangeConstraint);
  const int status = statusOf("expDscrRngNameRngC");
  made(result, status);
  return status;
}

int expFltgPointC(ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  call("expFltgPointC", digits, rangeConstraint);
  const int status = statusOf("expFltgPointC");
  made(result, status);
  return status;
}

// Delta, digits and range are logged by position with "<null>" for a missing one, e.g.
// "expFixedPointC n3 <null> n4" for a type with delta and range but no digits.
int expFixedPointC(ExpNode *delta, ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  call("expFixedPointC", delta, digits, rangeConstraint);
  const int status = statusOf("expFixedPointC");
  made(result, status);
  return status;
}

int expEnumTyDef(ASYMHandle type, uint32_t line, uint16_t column, ASYMHandle *componentRegion) {
  call("expEnumTyDef", type, line, column);
  const int status = statusOf("expEnumTyDef");
  made(componentRegion, status);
  return status;
}

// A literal uses up a handle number, so a type with three literals moves the handles after it up
// by three.
int expEnumLitSpec(ASYMHandle type, ASYMHandle componentRegion, const char *text, uint32_t line, uint16_t column,
                   ASYMHandle *literal) {
  call("expEnumLitSpec", type, componentRegion, text, line, column);
  const int status = statusOf("expEnumLitSpec");
  made(literal, status);
  return status;
}

int expIntegerTyDef(ASYMHandle type, ExpNode *rangeConstraint, uint32_t line, uint16_t column) {
  call("expIntegerTyDef", type, rangeConstraint, line, column);
  const int status = statusOf("expIntegerTyDef");
  return status;
}

int expModularTyDef(ASYMHandle type, ExpNode *expression, uint32_t line, uint16_t column) {
  call("expModularTyDef", type, expression, line, column);
  const int status = statusOf("expModularTyDef");
  return status;
}

// The floating and fixed forms return no status, unlike the integer and modular ones, so a test
// can make them fail neither by name nor through the general status.
void expFltgTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  call("expFltgTyDef", type, constraint, line, column);
}

void expFixedTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  call("expFixedTyDef", type, constraint, line, column);
}

void expIdxCCreate(LsList **constraint) {
  call("expIdxCCreate");
  made(constraint, 0);
}

// Logs the range without storing it, so the constraint list stays empty and shows as "list/0" here
// and in expCArrDef; the ranges themselves have to be read from these entries.
void expIdxCAdd(LsList *constraint, ExpNode *discreteRange) { call("expIdxCAdd", constraint, discreteRange); }

// The new list is stored before the old one is destroyed; typeMarks is passed by value, so this
// works even if the caller keeps both in the same variable.
void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint) {
  call("expIdxCRangeAttr", typeMarks);
  made(constraint, 0);
  lsDestroy(typeMarks);
}

int expIdxSubtyDef(ExpNode *name, ExpNode **result) {
  call("expIdxSubtyDef", name);
  const int status = statusOf("expIdxSubtyDef");
  made(result, status);
  return status;
}

int expCArrDef(LsList *indexConstraint, int aliased, ExpNode *subtypeIndication, ExpNode **result) {
  call("expCArrDef", indexConstraint, aliased, subtypeIndication);
  const int status = statusOf("expCArrDef");
  made(result, status);
  lsDestroy(indexConstraint);
  return status;
}

void expArrayTyDefCnstrnd(ASYMHandle type, ExpNode *arrayDefinition, uint32_t line, uint16_t column) {
  call("expArrayTyDefCnstrnd", type, arrayDefinition, line, column);
}

int expArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, ExpNode *subtypeIndication,
                            uint32_t line, uint16_t column) {
  call("expArrayTyDefUnconstrnd", type, indexSubtypes, aliased, subtypeIndication, line, column);
  const int status = statusOf("expArrayTyDefUnconstrnd");
  lsDestroy(indexSubtypes);
  return status;
}

// The three flags follow the position in the log, while expPrivTyDef has them before it, so the
// same column means different things in the two entries.
int expRecTyDef(ASYMHandle type, uint32_t line, uint16_t column, int isAbstract, int tagged, int limited,
                ASYMHandle *componentRegion) {
  call("expRecTyDef", type, line, column, isAbstract, tagged, limited);
  const int status = statusOf("expRecTyDef");
  made(componentRegion, status);
  return status;
}

void expRecordExtension(ASYMHandle componentRegion) { call("expRecordExtension", componentRegion); }

int expPrivTyDef(ASYMHandle type, int definite, int isAbstract, int tagged, int limited, uint32_t line,
                 uint16_t column) {
  call("expPrivTyDef", type, definite, isAbstract, tagged, limited, line, column);
  const int status = statusOf("expPrivTyDef");
  return status;
}

// A component region is made for a derived type whether or not expRecordExtension is called for
// it, so it uses up a handle number in both cases.
int expDerivedTyDef(ASYMHandle type, int isAbstract, ExpNode *subtypeIndication, uint32_t line, uint16_t column,
                    ASYMHandle *componentRegion) {
  call("expDerivedTyDef", type, isAbstract, subtypeIndication, line, column);
  const int status = statusOf("expDerivedTyDef");
  made(componentRegion, status);
  return status;
}

void expAccessTyDef(ASYMHandle type, int generalAccess, ExpNode *subtypeIndication) {
  call("expAccessTyDef", type, generalAccess, subtypeIndication);
}

int expAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                            ASYMHandle *componentRegion) {
  call("expAccessTyDefProcedure", type, isProtected, line, column);
  const int status = statusOf("expAccessTyDefProcedure");
  made(componentRegion, status);
  return status;
}

int expAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                           ASYMHandle *componentRegion) {
  call("expAccessTyDefFunction", type, isProtected, line, column);
  const int status = statusOf("expAccessTyDefFunction");
  made(componentRegion, status);
  return status;
}

int expDiscrSpec(ASYMHandle type, LsList *identifiers, ExpNode **head) {
  call("expDiscrSpec", type, identifiers);
  const int status = statusOf("expDiscrSpec");
  made(head, status);
  lsDestroy(identifiers);
  return status;
}

int expDiscrSpecTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                         LsList **declared) {
  call("expDiscrSpecTypeInit", type, head, initialization, subtypeMark);
  const int status = statusOf("expDiscrSpecTypeInit");
  made(declared, status);
  return status;
}

int expDiscrSpecAccessTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                               LsList **declared) {
  call("expDiscrSpecAccessTypeInit", type, head, initialization, subtypeMark);
  const int status = statusOf("expDiscrSpecAccessTypeInit");
  made(declared, status);
  return status;
}

// Takes the component region beside the type, so components inside a variant can be told from
// those outside by their second operand.
int expCmponD(ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head) {
  call("expCmponD", type, componentRegion, identifiers);
  const int status = statusOf("expCmponD");
  made(head, status);
  lsDestroy(identifiers);
  return status;
}

int expCmponDTypeInit(ASYMHandle type, ASYMHandle componentRegion, ExpNode *head, int aliased,
                      ExpNode *subtypeDefinition, ExpNode *initialization, LsList **declared) {
  call("expCmponDTypeInit", type, componentRegion, head, aliased, subtypeDefinition, initialization);
  const int status = statusOf("expCmponDTypeInit");
  made(declared, status);
  return status;
}

// Opens a region for the whole variant part; expVariant then takes a region and gives one more per
// alternative. Two alternatives thus use three handle numbers.
int expVariantPart(ASYMHandle type, ASYMHandle componentRegion, const char *discriminant, uint32_t line,
                   uint16_t column, ASYMHandle *variantRegion) {
  call("expVariantPart", type, componentRegion, discriminant, line, column);
  const int status = statusOf("expVariantPart");
  made(variantRegion, status);
  return status;
}

int expVariant(ASYMHandle componentRegion, LsList *choices, ASYMHandle *variantRegion) {
  call("expVariant", componentRegion, choices);
  const int status = statusOf("expVariant");
  made(variantRegion, status);
  lsDestroy(choices);
  return status;
}

int expChoiceSimExpr(ExpNode *expression, ExpNode **result) {
  call("expChoiceSimExpr", expression);
  const int status = statusOf("expChoiceSimExpr");
  made(result, status);
  return status;
}

int expChoiceSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expChoiceSimExprSimExpr", low, high);
  const int status = statusOf("expChoiceSimExprSimExpr");
  made(result, status);
  return status;
}

int expChoiceNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expChoiceNameRngC", name, rangeConstraint);
  const int status = statusOf("expChoiceNameRngC");
  made(result, status);
  return status;
}

int expChoiceOthers(ExpNode **result) {
  call("expChoiceOthers");
  const int status = statusOf("expChoiceOthers");
  made(result, status);
  return status;
}

// Makes a new handle rather than finding the one from the declaration: a type first logged as
// h1002 may appear as h1009 in its representation clause.
int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  call("expRepClauseName", head);
  const int status = statusOf("expRepClauseName");
  made(type, status);
  return status;
}

int expLengthClause(ExpNode *attribute, ExpNode *expression) {
  call("expLengthClause", attribute, expression);
  const int status = statusOf("expLengthClause");
  return status;
}

void expEnumRepClause(ExpNode *head, ExpNode *aggregate) { call("expEnumRepClause", head, aggregate); }

void expRecordRepClause(ASYMHandle type, ExpNode *alignment) { call("expRecordRepClause", type, alignment); }

void expCmponClause(ASYMHandle type, ExpNode *name, ExpNode *position, ExpNode *range) {
  call("expCmponClause", type, name, position, range);
}

int expAddressClause(ExpNode *name, ExpNode *expression) {
  call("expAddressClause", name, expression);
  const int status = statusOf("expAddressClause");
  return status;
}

// The names counter goes up before the status is looked up and with recording off too, so it
// counts attempts, failed ones included. The same holds for the six name operations that follow.
int exp_NameSimN(ASYMHandle region, ASYMHandle type, uint32_t line, uint16_t column, const char *text,
                 ExpNode **result) {
  call("exp_NameSimN", region, type, line, column, text);
  expDouble.names++;
  const int status = statusOf("exp_NameSimN");
  made(result, status);
  return status;
}

int expNameSimN(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameSimN", region, line, column, text);
  expDouble.names++;
  const int status = statusOf("expNameSimN");
  made(result, status);
  return status;
}

int expNameSimNArrow(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameSimNArrow", region, line, column, text);
  expDouble.names++;
  const int status = statusOf("expNameSimNArrow");
  made(result, status);
  return status;
}

int expNameOpSymbol(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameOpSymbol", region, line, column, text);
  expDouble.names++;
  const int status = statusOf("expNameOpSymbol");
  made(result, status);
  return status;
}

// Built on a name already counted, so a compound name counts several times: for A.B(1) the simple
// name, the selection and the indexing make three.
int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  call("expNameIdxedCmpon", prefix, aggregate);
  expDouble.names++;
  const int status = statusOf("expNameIdxedCmpon");
  made(result, status);
  return status;
}

// Counts once for the selection; the selector itself, made by one of the expSelector operations,
// adds a node but no name.
int expNameSelectedCmpon(ExpNode *prefix, ExpNode *selector, ExpNode **result) {
  call("expNameSelectedCmpon", prefix, selector);
  expDouble.names++;
  const int status = statusOf("expNameSelectedCmpon");
  made(result, status);
  return status;
}

int expNameAttr(ExpNode *attribute, ExpNode **result) {
  call("expNameAttr", attribute);
  expDouble.names++;
  const int status = statusOf("expNameAttr");
  made(result, status);
  return status;
}

int expSelectorSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorSimN", text, line, column);
  const int status = statusOf("expSelectorSimN");
  made(result, status);
  return status;
}

int expSelectorCharacterLiteral(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorCharacterLiteral", text, line, column);
  const int status = statusOf("expSelectorCharacterLiteral");
  made(result, status);
  return status;
}

int expSelectorOpSymbol(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorOpSymbol", text, line, column);
  const int status = statusOf("expSelectorOpSymbol");
  made(result, status);
  return status;
}

int expSelectorALL(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorALL", text, line, column);
  const int status = statusOf("expSelectorALL");
  made(result, status);
  return status;
}

int expAttr(ExpNode *prefix, ExpNode *designator, ExpNode **result) {
  call("expAttr", prefix, designator);
  const int status = statusOf("expAttr");
  made(result, status);
  return status;
}

int expAttrDsgSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgSimN", text, line, column);
  const int status = statusOf("expAttrDsgSimN");
  made(result, status);
  return status;
}

// Access, Delta, Digits and Range are reserved words in Ada, so they do not arrive as plain
// identifiers and have operations of their own beside expAttrDsgSimN.
int expAttrDsgACCESS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgACCESS", text, line, column);
  const int status = statusOf("expAttrDsgACCESS");
  made(result, status);
  return status;
}

int expAttrDsgDELTA(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgDELTA", text, line, column);
  const int status = statusOf("expAttrDsgDELTA");
  made(result, status);
  return status;
}

int expAttrDsgDIGITS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgDIGITS", text, line, column);
  const int status = statusOf("expAttrDsgDIGITS");
  made(result, status);
  return status;
}

int expAttrDsgRANGE(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgRANGE", text, line, column);
  const int status = statusOf("expAttrDsgRANGE");
  made(result, status);
  return status;
}

int expDesignator(ExpNode *name, ExpNode **result) {
  call("expDesignator", name);
  const int status = statusOf("expDesignator");
  made(result, status);
  return status;
}

// The associations are logged and not destroyed, so the list stays with the caller after this
// call, unlike the choices in expCmponAscChoiceExpr.
int expAggrCreate(ExpNode *expression, LsList *associations, ExpNode **result) {
  call("expAggrCreate", expression, associations);
  const int status = statusOf("expAggrCreate");
  made(result, status);
  return status;
}

int expCmponAscChoiceExpr(LsList *choices, ExpNode *expression, ExpNode **result) {
  call("expCmponAscChoiceExpr", choices, expression);
  const int status = statusOf("expCmponAscChoiceExpr");
  made(result, status);
  lsDestroy(choices);
  return status;
}

int expCmponAscNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expCmponAscNameRngC", name, rangeConstraint);
  const int status = statusOf("expCmponAscNameRngC");
  made(result, status);
  return status;
}

int expCmponAscSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expCmponAscSimExprSimExpr", low, high);
  const int status = statusOf("expCmponAscSimExprSimExpr");
  made(result, status);
  return status;
}

// The operands come in as finished nodes, so their entries stand earlier in the log and their
// numbers are smaller than that of the result: n3 and n4 in, n5 out.
int exp_ExprExprANDTHENRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                           ExpNode **result) {
  call("exp_ExprExprANDTHENRel", region, line, column, left, right);
  const int status = statusOf("exp_ExprExprANDTHENRel");
  made(result, status);
  return status;
}

int exp_ExprExprORELSERel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                          ExpNode **result) {
  call("exp_ExprExprORELSERel", region, line, column, left, right);
  const int status = statusOf("exp_ExprExprORELSERel");
  made(result, status);
  return status;
}

int expExprExprANDRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  call("expExprExprANDRel", region, line, column, left, right);
  const int status = statusOf("expExprExprANDRel");
  made(result, status);
  return status;
}

int expExprExprORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                     ExpNode **result) {
  call("expExprExprORRel", region, line, column, left, right);
  const int status = statusOf("expExprExprORRel");
  made(result, status);
  return status;
}

int expExprExprXORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  call("expExprExprXORRel", region, line, column, left, right);
  const int status = statusOf("expExprExprXORRel");
  made(result, status);
  return status;
}

// Passing an operand up a level still makes a node. A literal taken through expFactorPri,
// expTermPass, expSimExprTerm, expRelSimExpr and this one goes from n1 to n6, so node numbers in
// an expected log rise faster than the source suggests.
int expExprPass(ExpNode *relation, ExpNode **result) {
  call("expExprPass", relation);
  const int status = statusOf("expExprPass");
  made(result, status);
  return status;
}

int expRelSimExpr(ExpNode *expression, ExpNode **result) {
  call("expRelSimExpr", expression);
  const int status = statusOf("expRelSimExpr");
  made(result, status);
  return status;
}

// The operator text sits between the operands, so the end of the entry reads like the source, e.g.
// "n2 <= n5".
int expRelSimExprRelOpSimExpr(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *right, ExpNode **result) {
  call("expRelSimExprRelOpSimExpr", region, line, column, left, op, right);
  const int status = statusOf("expRelSimExprRelOpSimExpr");
  made(result, status);
  return status;
}

int expRelSimExprINRng(ExpNode *expression, int negated, ExpNode *range, ExpNode **result) {
  call("expRelSimExprINRng", expression, negated, range);
  const int status = statusOf("expRelSimExprINRng");
  made(result, status);
  return status;
}

int expSimExprTerm(ExpNode *term, ExpNode **result) {
  call("expSimExprTerm", term);
  const int status = statusOf("expSimExprTerm");
  made(result, status);
  return status;
}

int expSimExprUnaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, const char *op, ExpNode *term,
                             ExpNode **result) {
  call("expSimExprUnaryAddOpTerm", region, line, column, op, term);
  const int status = statusOf("expSimExprUnaryAddOpTerm");
  made(result, status);
  return status;
}

int expSimExprBinaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *term, ExpNode **result) {
  call("expSimExprBinaryAddOpTerm", region, line, column, left, op, term);
  const int status = statusOf("expSimExprBinaryAddOpTerm");
  made(result, status);
  return status;
}

int expTermPass(ExpNode *factor, ExpNode **result) {
  call("expTermPass", factor);
  const int status = statusOf("expTermPass");
  made(result, status);
  return status;
}

int expTermTermMulOpFactor(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                           ExpNode *factor, ExpNode **result) {
  call("expTermTermMulOpFactor", region, line, column, left, op, factor);
  const int status = statusOf("expTermTermMulOpFactor");
  made(result, status);
  return status;
}

int expFactorPri(ExpNode *primary, ExpNode **result) {
  call("expFactorPri", primary);
  const int status = statusOf("expFactorPri");
  made(result, status);
  return status;
}

// Two operands and no chain: Ada does not let ** be repeated without parentheses, so both sides
// are primaries.
int expFactorPriEXPPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                       ExpNode **result) {
  call("expFactorPriEXPPri", region, line, column, left, right);
  const int status = statusOf("expFactorPriEXPPri");
  made(result, status);
  return status;
}

int expFactorABSPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  call("expFactorABSPri", region, line, column, primary);
  const int status = statusOf("expFactorABSPri");
  made(result, status);
  return status;
}

int expFactorNOTPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  call("expFactorNOTPri", region, line, column, primary);
  const int status = statusOf("expFactorNOTPri");
  made(result, status);
  return status;
}

// The literal goes into the log as spelled, so 16#FF# stays "16#FF#"; no value is worked out here
// and a malformed literal is not rejected.
int expPriNumericLiteral(ASYMHandle region, const char *text, ExpNode **result) {
  call("expPriNumericLiteral", region, text);
  const int status = statusOf("expPriNumericLiteral");
  made(result, status);
  return status;
}

int expPriNULL(ASYMHandle region, const char *text, ExpNode **result) {
  call("expPriNULL", region, text);
  const int status = statusOf("expPriNULL");
  made(result, status);
  return status;
}

int expPriAggr(ASYMHandle region, ExpNode *aggregate, ExpNode **result) {
  call("expPriAggr", region, aggregate);
  const int status = statusOf("expPriAggr");
  made(result, status);
  return status;
}

int expPriName(ExpNode *name, ExpNode **result) {
  call("expPriName", name);
  const int status = statusOf("expPriName");
  made(result, status);
  return status;
}

int expPriExpr(ExpNode *expression, ExpNode **result) {
  call("expPriExpr", expression);
  const int status = statusOf("expPriExpr");
  made(result, status);
  return status;
}

int expPriResolvedExpr(ExpNode *expression, ExpNode **result) {
  call("expPriResolvedExpr", expression);
  const int status = statusOf("expPriResolvedExpr");
  made(result, status);
  return status;
}

int expQualifiedExprPrefixAggr(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  call("expQualifiedExprPrefixAggr", prefix, aggregate);
  const int status = statusOf("expQualifiedExprPrefixAggr");
  made(result, status);
  return status;
}

int expAllocNEWSubtype(ASYMHandle region, ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result) {
  call("expAllocNEWSubtype", region, subtypeMark, constraint);
  const int status = statusOf("expAllocNEWSubtype");
  made(result, status);
  return status;
}

int expAllocNewQualifiedExpr(ExpNode *subtypeMark, ExpNode *aggregate, ExpNode **result) {
  call("expAllocNewQualifiedExpr", subtypeMark, aggregate);
  const int status = statusOf("expAllocNewQualifiedExpr");
  made(result, status);
  return status;
}

// Wraps the expression once more, so a statement given this result, such as expStmtIf, shows the
// number of the condition and not that of the expression beneath it.
int expCondition(ExpNode *expression, ExpNode **result) {
  call("expCondition", expression);
  const int status = statusOf("expCondition");
  made(result, status);
  return status;
}

void expStmtLabel(ASYMHandle region, const char *name, uint32_t line, uint16_t column) {
  call("expStmtLabel", region, name, line, column);
}

// Labels come as one text right after the region, "<null>" when there are none. The four numbers
// at the end are the start line and column, then the end line and column.
void expStmtPassive(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn) {
  call("expStmtPassive", region, labels, line, column, endLine, endColumn);
}

int expStmtAssignment(ASYMHandle region, const char *labels, ExpNode *name, ExpNode *expression, uint32_t line,
                      uint16_t column) {
  call("expStmtAssignment", region, labels, name, expression, line, column);
  const int status = statusOf("expStmtAssignment");
  return status;
}

int expStmtProcCall(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column) {
  call("expStmtProcCall", region, labels, name, line, column);
  const int status = statusOf("expStmtProcCall");
  return status;
}

void expStmtExprOnly(ASYMHandle region, const char *labels, ExpNode *expression) {
  call("expStmtExprOnly", region, labels, expression);
}

void expStmtKeywordExpr(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column) {
  call("expStmtKeywordExpr", region, labels, expression, line, column);
}

// Two positions are logged, that of the statement and that of its "then", so the entry ends in
// four numbers. Nothing is remembered for the matching expStmtIfEnd; nesting shows in the order of
// the log alone.
int expStmtIf(ASYMHandle region, const char *labels, ExpNode *condition, uint32_t line, uint16_t column,
              uint32_t thenLine, uint16_t thenColumn) {
  call("expStmtIf", region, labels, condition, line, column, thenLine, thenColumn);
  const int status = statusOf("expStmtIf");
  return status;
}

int expStmtElsif(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t thenLine,
                 uint16_t thenColumn) {
  call("expStmtElsif", region, condition, line, column, thenLine, thenColumn);
  const int status = statusOf("expStmtElsif");
  return status;
}

void expStmtElse(ASYMHandle region, uint32_t line, uint16_t column) { call("expStmtElse", region, line, column); }

void expStmtIfEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtIfEnd", region, line, column, endLine, endColumn);
}

// caseStatement points to a void pointer, which selects the made() overload for objects, so a
// branch given it logs a p number. With six nodes made before, the statement is p7, and no node
// gets the number 7.
int expStmtCASE(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                uint32_t isLine, uint16_t isColumn, void **caseStatement) {
  call("expStmtCASE", region, labels, expression, line, column, isLine, isColumn);
  const int status = statusOf("expStmtCASE");
  made(caseStatement, status);
  return status;
}

// Ties the branch to its statement by the p number, which keeps the branches of nested case
// statements apart. The choices are destroyed here, so a branch needs a list of its own.
int expStmtCaseWhen(ASYMHandle region, void *caseStatement, LsList *choices, uint32_t line, uint16_t column,
                    uint32_t arrowLine, uint16_t arrowColumn) {
  call("expStmtCaseWhen", region, caseStatement, choices, line, column, arrowLine, arrowColumn);
  const int status = statusOf("expStmtCaseWhen");
  lsDestroy(choices);
  return status;
}

void expStmtCaseRelease(void *) {}  // the double hands out no records

void expStmtCaseEnd(ASYMHandle region, void *caseStatement, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn) {
  call("expStmtCaseEnd", region, caseStatement, line, column, endLine, endColumn);
}

// Opens a region for the loop without its scheme; expStmtLoop takes the scheme in a call of its
// own and returns nothing.
int expStmtLoopId(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                  uint32_t loopLine, uint16_t loopColumn, ASYMHandle *loop) {
  call("expStmtLoopId", region, labels, name, line, column, loopLine, loopColumn);
  const int status = statusOf("expStmtLoopId");
  made(loop, status);
  return status;
}

void expStmtLoop(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                 ExpNode *scheme, uint32_t loopLine, uint16_t loopColumn) {
  call("expStmtLoop", region, labels, name, line, column, scheme, loopLine, loopColumn);
}

void expStmtLoopEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtLoopEnd", region, line, column, endLine, endColumn);
}

// A closing name that differs from the loop's is not noticed, as nothing was kept when the loop
// was opened.
int expEndLoopContext(ASYMHandle region, ExpNode *name) {
  call("expEndLoopContext", region, name);
  const int status = statusOf("expEndLoopContext");
  return status;
}

int expIterSchemeWhile(uint32_t line, uint16_t column, ExpNode *condition, ExpNode **result) {
  call("expIterSchemeWhile", line, column, condition);
  const int status = statusOf("expIterSchemeWhile");
  made(result, status);
  return status;
}

// The loop parameter is logged as text with its own position and gets no handle here; the reverse
// flag follows as a number just before the range.
int expIterSchemeFor(ASYMHandle region, uint32_t line, uint16_t column, const char *name, uint32_t nameLine,
                     uint16_t nameColumn, int reverse, ExpNode *range, ExpNode **result) {
  call("expIterSchemeFor", region, line, column, name, nameLine, nameColumn, reverse, range);
  const int status = statusOf("expIterSchemeFor");
  made(result, status);
  return status;
}

int expStmtExit(ASYMHandle region, const char *labels, ExpNode *loopName, uint32_t line, uint16_t column,
                uint32_t endLine, uint16_t endColumn) {
  call("expStmtExit", region, labels, loopName, line, column, endLine, endColumn);
  const int status = statusOf("expStmtExit");
  return status;
}

int expStmtExitWhen(ASYMHandle region, const char *labels, ExpNode *loopName, ExpNode *condition, uint32_t line,
                    uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtExitWhen", region, labels, loopName, condition, line, column, endLine, endColumn);
  const int status = statusOf("expStmtExitWhen");
  return status;
}

int expStmtGoto(ASYMHandle region, const char *labels, ExpNode *label, uint32_t line, uint16_t column, uint32_t endLine,
                uint16_t endColumn) {
  call("expStmtGoto", region, labels, label, line, column, endLine, endColumn);
  const int status = statusOf("expStmtGoto");
  return status;
}

int expStmtReturn(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                  uint32_t endLine, uint16_t endColumn) {
  call("expStmtReturn", region, labels, expression, line, column, endLine, endColumn);
  const int status = statusOf("expStmtReturn");
  return status;
}

int expStmtRaise(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column, uint32_t endLine,
                 uint16_t endColumn) {
  call("expStmtRaise", region, labels, name, line, column, endLine, endColumn);
  const int status = statusOf("expStmtRaise");
  return status;
}

int expStmtRequeue(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column,
                   uint32_t endLine, uint16_t endColumn) {
  call("expStmtRequeue", region, labels, name, line, column, endLine, endColumn);
  const int status = statusOf("expStmtRequeue");
  return status;
}

int expStmtDelay(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                 uint32_t endLine, uint16_t endColumn) {
  call("expStmtDelay", region, labels, expression, line, column, endLine, endColumn);
  const int status = statusOf("expStmtDelay");
  return status;
}

int expStmtAbort(ASYMHandle region, const char *labels, LsList *names, uint32_t line, uint16_t column, uint32_t endLine,
                 uint16_t endColumn) {
  call("expStmtAbort", region, labels, names, line, column, endLine, endColumn);
  const int status = statusOf("expStmtAbort");
  lsDestroy(names);
  return status;
}

// The position of the name comes before that of the statement. A block without a name still gets a
// region of its own, so handle numbers do not depend on naming.
int expStmtBlockId(ASYMHandle region, const char *labels, const char *name, uint32_t nameLine, uint16_t nameColumn,
                   uint32_t line, uint16_t column, ASYMHandle *block) {
  call("expStmtBlockId", region, labels, name, nameLine, nameColumn, line, column);
  const int status = statusOf("expStmtBlockId");
  made(block, status);
  return status;
}

int expStmtBlockBegin(ASYMHandle region, const char *labels, uint32_t line, uint16_t column) {
  call("expStmtBlockBegin", region, labels, line, column);
  const int status = statusOf("expStmtBlockBegin");
  return status;
}

int expStmtBlockEnd(ASYMHandle region) {
  call("expStmtBlockEnd", region);
  const int status = statusOf("expStmtBlockEnd");
  return status;
}

// The accept gets its own handle, while expStmtAcceptDo and expStmtAcceptProfile take a region and
// give just a status. The entry name is plain text and is not looked up.
int expStmtAccept(ASYMHandle region, const char *labels, const char *entry, uint32_t line, uint16_t column,
                  uint32_t acceptLine, uint16_t acceptColumn, ASYMHandle *accept) {
  call("expStmtAccept", region, labels, entry, line, column, acceptLine, acceptColumn);
  const int status = statusOf("expStmtAccept");
  made(accept, status);
  return status;
}

int expStmtAcceptDo(ASYMHandle region, const char *labels, int flag) {
  call("expStmtAcceptDo", region, labels, flag);
  const int status = statusOf("expStmtAcceptDo");
  return status;
}

int expStmtAcceptProfile(ASYMHandle region, const char *labels, int body, uint32_t line, uint16_t column) {
  call("expStmtAcceptProfile", region, labels, body, line, column);
  const int status = statusOf("expStmtAcceptProfile");
  return status;
}

void expStmtSelect(ASYMHandle region, const char *labels, uint32_t line, uint16_t column) {
  call("expStmtSelect", region, labels, line, column);
}

// Of the select operations this is the one with a status, so a failure in the select structure
// itself has to be scripted here.
int expStmtSelectGuard(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t arrowLine,
                       uint16_t arrowColumn) {
  call("expStmtSelectGuard", region, condition, line, column, arrowLine, arrowColumn);
  const int status = statusOf("expStmtSelectGuard");
  return status;
}

void expStmtSelectOr(ASYMHandle region, uint32_t line, uint16_t column) {
  call("expStmtSelectOr", region, line, column);
}

void expStmtSelectElse(ASYMHandle region, uint32_t line, uint16_t column) {
  call("expStmtSelectElse", region, line, column);
}

void expStmtSelectThenAbort(ASYMHandle region, uint32_t line, uint16_t column, uint32_t abortLine,
                            uint16_t abortColumn) {
  call("expStmtSelectThenAbort", region, line, column, abortLine, abortColumn);
}

void expStmtSelectEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtSelectEnd", region, line, column, endLine, endColumn);
}

void expStmtTerminate(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                      uint16_t endColumn) {
  call("expStmtTerminate", region, labels, line, column, endLine, endColumn);
}

// Takes over two things of different kinds: the choice parameter, a single reference that may be
// null and goes through expRefFree, and the list of choices. The entry shows the parameter as
// "E@14:8" or "<null>".
int expStmtExcptHandler(ASYMHandle region, uint32_t line, uint16_t column, ExpStringRef *choiceParameter,
                        LsList *choices, ASYMHandle *handler) {
  call("expStmtExcptHandler", region, line, column, choiceParameter, choices);
  const int status = statusOf("expStmtExcptHandler");
  made(handler, status);
  expRefFree(choiceParameter);
  lsDestroy(choices);
  return status;
}

int expExptnChoiceName(ExpNode *name, ExpNode **result) {
  call("expExptnChoiceName", name);
  const int status = statusOf("expExptnChoiceName");
  made(result, status);
  return status;
}

// The context items are destroyed here, so the caller must not pass the same list on to the unit
// operation that follows, which would destroy it again.
int expGenUnitD(ASYMHandle region, LsList *contextItems, ASYMHandle *generic) {
  call("expGenUnitD", region, contextItems);
  const int status = statusOf("expGenUnitD");
  made(generic, status);
  lsDestroy(contextItems);
  return status;
}

void expGenFormalPartEnd(ASYMHandle generic) { call("expGenFormalPartEnd", generic); }

int expGenPrmD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  call("expGenPrmD", region, identifiers);
  const int status = statusOf("expGenPrmD");
  made(head, status);
  lsDestroy(identifiers);
  return status;
}

int expGenPrmDObject(ASYMHandle region, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark, int mode,
                     LsList **declared) {
  call("expGenPrmDObject", region, head, initialization, subtypeMark, mode);
  const int status = statusOf("expGenPrmDObject");
  made(declared, status);
  return status;
}

// The kind is logged as a bare number and is the one trace of which class of formal type was
// parsed, as no status or handle comes back.
void expGenFormalTyDef(ASYMHandle type, uint32_t line, uint16_t column, int kind) {
  call("expGenFormalTyDef", type, line, column, kind);
}

// Three operations cover a formal subprogram: this plain one, a box, and a named default. They
// differ by name in the log; just the last has a node operand.
int expFormalSubprog(ASYMHandle region) {
  call("expFormalSubprog", region);
  const int status = statusOf("expFormalSubprog");
  return status;
}

int expFormalSubprogBox(ASYMHandle region) {
  call("expFormalSubprogBox", region);
  const int status = statusOf("expFormalSubprogBox");
  return status;
}

int expFormalSubprogDefault(ASYMHandle region, ExpNode *name) {
  call("expFormalSubprogDefault", region, name);
  const int status = statusOf("expFormalSubprogDefault");
  return status;
}

// Both lists are gone afterwards. Nothing of the generic is expanded and no handle is returned, so
// an instance leaves this one entry and uses up no region number.
int expGenInstan(ASYMHandle region, int formalPackage, LsList *name, LsList *actuals) {
  call("expGenInstan", region, formalPackage, name, actuals);
  const int status = statusOf("expGenInstan");
  lsDestroy(name);
  lsDestroy(actuals);
  return status;
}

int expGenAsc(const char *formal, uint32_t line, uint16_t column, ExpNode *actual, ExpNode **result) {
  call("expGenAsc", formal, line, column, actual);
  const int status = statusOf("expGenAsc");
  made(result, status);
  return status;
}

int expTaskSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType, ASYMHandle *task) {
  call("expTaskSpec", region, name, line, column, isType);
  const int status = statusOf("expTaskSpec");
  made(task, status);
  return status;
}

int expProtectedSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
                     ASYMHandle *unit) {
  call("expProtectedSpec", region, name, line, column, isType);
  const int status = statusOf("expProtectedSpec");
  made(unit, status);
  return status;
}

// The name is text here, not a list as in expPackageBody, so two lists are destroyed instead of
// three.
int expTaskBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                LsList *parent, ASYMHandle *body) {
  call("expTaskBody", region, name, line, column, contextItems, parent);
  const int status = statusOf("expTaskBody");
  made(body, status);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return status;
}

int expProtectedBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                     LsList *parent, ASYMHandle *body) {
  call("expProtectedBody", region, name, line, column, contextItems, parent);
  const int status = statusOf("expProtectedBody");
  made(body, status);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return status;
}

int expEntryD(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *entry) {
  call("expEntryD", region, name, line, column);
  const int status = statusOf("expEntryD");
  made(entry, status);
  return status;
}

// The range arrives in a call of its own instead of as an operand of expEntryD, so a test can fail
// the range and let the entry itself succeed.
int expEntryFamilyDscrRng(ASYMHandle region, ExpNode *range) {
  call("expEntryFamilyDscrRng", region, range);
  const int status = statusOf("expEntryFamilyDscrRng");
  return status;
}

int expEntryIndexSpec(ASYMHandle region) {
  call("expEntryIndexSpec", region);
  const int status = statusOf("expEntryIndexSpec");
  return status;
}

// The body gets a new handle, not the one from expEntryD; nothing links the two but the name in
// their entries.
int expEntryBodyId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *body) {
  call("expEntryBodyId", region, name, line, column);
  const int status = statusOf("expEntryBodyId");
  made(body, status);
  return status;
}

// Takes a finished condition and gives a status alone. The condition is not evaluated or checked
// for type, so a barrier of a wrong type passes unless a failure is scripted.
int expEntryBarrier(ASYMHandle region, ExpNode *condition) {
  call("expEntryBarrier", region, condition);
  const int status = statusOf("expEntryBarrier");
  return status;
}
