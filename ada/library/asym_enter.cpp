// Entering declarations of the model into scopes. Units and scopes that come from the model rather
// than from the source being parsed (the units of an opened library, the contents of a scope made
// on demand) are entered declaration by declaration: a scoped symbol whose table is filled on first
// use for units and subprograms, a plain symbol for types, literals and labels, an object symbol
// whose kind follows the object's type, and with a type the symbols that come with it (literal
// functions, record components, predefined operators). Objects of task, protected and
// access-to-subprogram types get scopes of their own; objects of one array or record type share
// one component table below "comp_root_table".
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"

namespace {

constexpr const char *kComponentTable = "1implicit_comp_object";

SymdbTable *fillTable = nullptr;      // where asym_CBAddDeclSymbol enters
ASYMHandle enumerationType{};          // the type whose literals are being entered

ALDatabase *al() { return asymAl(); }

AcDeclEntity *baseOfType(AcDeclEntity *d) {
  AcDeclEntity *type = nullptr, *base = nullptr;
  alDeclType(al(), d, &type);
  if (type) alBaseDecl(al(), type, &base);
  return base ? base : type;
}

bool isScopedKind(int kind) {
  switch (kind) {
    case ASYM_PROCEDURE: case ASYM_FUNCTION: case ASYM_TASK_BODY: case ASYM_SINGLE_TASK: case ASYM_TASK_TYPE:
    case ASYM_PACKAGE_BODY: case ASYM_PACKAGE_SPEC: case ASYM_ENTRY: case ASYM_PROTECTED_BODY:
    case ASYM_SINGLE_PROTECTED: case ASYM_PROTECTED_TYPE:
      return true;
    default:
      return false;
  }
}

bool isObjectKind(int kind) {
  return kind == ASYM_OBJECT || kind == ASYM_TASK_OBJECT || kind == ASYM_PROTECTED_OBJECT ||
         kind == ASYM_ACCESS_FUNCTION || kind == ASYM_ACCESS_PROCEDURE || kind == ASYM_COMPOSITE_OBJECT;
}

void enterEach(SymdbTable *table, LsList *declarations) {
  for (LsElement *e = declarations ? declarations->first : nullptr; e; e = e->next)
    asym_AddDeclToTable(table, static_cast<AcDeclEntity *>(e->datum));  // one that fails is skipped
}

// Runs f with table as the fill target.
template <class F>
void filling(SymdbTable *table, F f) {
  SymdbTable *saved = fillTable;
  fillTable = table;
  f();
  fillTable = saved;
}

void addDeclSymbol(AcDeclEntity *d) { asym_CBAddDeclSymbol(d); }

// A component (or discriminant) of the type whose scope is the fill target.
ASYMHandle componentContext{};
void addComponent(AcDeclEntity *d) {
  ASYMHandle h{};
  asymObjectSymAdd(componentContext, d->name, d, baseOfType(d), &h);
}

// A scoped object (task, protected, access to subprogram) with a table of its own.
int scopedObject(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word, int kind,
                 ASYMHandle *handle, SymdbTable **scope) {
  *handle = ASYMHandle{};
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  if (!table) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, declaration, 1, &body);
  // Made directly, not on demand: the type's items are entered here, not by the fill hook.
  SymdbTable *current = symdb_current();
  *scope = name ? symdb_new_table(table, name, 29) : nullptr;
  SymdbSymbol *s = *scope ? asym_Entered(symdb_add_owner(*scope, body, kind, SYMDB_SCOPE_OPEN), body) : nullptr;
  if (current) symdb_enter(current);
  if (!s) {
    asym_SymBodyFree(kind, body);
    if (*scope) symdb_free_table(scope, nullptr);
    return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  }
  *handle = {table, s, word};
  return asym_ErrSet(0);
}

// The entries and protected operations of type, and its discriminants, in scope.
void typeItems(SymdbTable *scope, AcDeclEntity *type) {
  LsList *items = nullptr;
  alDeclChildren(al(), type, 0, &items);
  enterEach(scope, items);
  alListFree(al(), items);
  LsList *discriminants = nullptr;
  alDiscriminants(al(), type, &discriminants);
  enterEach(scope, discriminants);
  alListFree(al(), discriminants);
}

// An object with a scope of its own: a task or protected object holds its type's items, an
// access-to-subprogram object the parameters of the designated profile.
int typedObject(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                AcDeclEntity *type, int kind, ASYMHandle *handle) {
  SymdbTable *scope = nullptr;
  if (int code = scopedObject(context, name, declaration, data, kind, handle, &scope)) return code;
  if (kind == ASYM_TASK_OBJECT || kind == ASYM_PROTECTED_OBJECT) {
    typeItems(scope, type);
    return asym_ErrSet(0);
  }
  return asym_SymLoadParams(*handle);
}

SymdbTable *componentTable(AcDeclEntity *type, bool *made) {
  AsymState &s = asymState();
  void *found = nullptr;
  *made = false;
  if (hshLookup(s.componentScopes, type, &found) == HSH_OK) return static_cast<SymdbTable *>(found);
  SymdbTable *current = symdb_current();
  SymdbTable *table = symdb_new_table(s.componentRoot, kComponentTable, 29);
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(ASYM_COMPOSITE_OBJECT, type, 1, &body);
  asym_Entered(symdb_add_owner(table, body, ASYM_COMPOSITE_OBJECT, SYMDB_SCOPE_CLOSED), body);
  if (current) symdb_enter(current);
  hshAdd(s.componentScopes, type, table);
  s.componentTypes.push_back(type);
  *made = true;
  return table;
}

}  // namespace

int asym_SymKindOf(AcDeclEntity *d) {
  switch (asym_PublicKind(d)) {
    case AL_KIND_SUBTYPE: case AL_KIND_TYPE: return ASYM_TYPE;
    case AL_KIND_ENUM_LITERAL: return ASYM_ENUM_LITERAL;
    case AL_KIND_PROCEDURE: return ASYM_PROCEDURE;
    case AL_KIND_FUNCTION: return ASYM_FUNCTION;
    case AL_KIND_TASK_BODY: return ASYM_TASK_BODY;
    case AL_KIND_TASK_SPEC: return alIsTaskType(al(), d) ? ASYM_TASK_TYPE : ASYM_SINGLE_TASK;
    case AL_KIND_PACKAGE_BODY: return ASYM_PACKAGE_BODY;
    case AL_KIND_PACKAGE_SPEC: return ASYM_PACKAGE_SPEC;
    case AL_KIND_ENTRY: return ASYM_ENTRY;
    case AL_KIND_EXCEPTION: return ASYM_EXCEPTION;
    case AL_KIND_LABEL: return ASYM_LABEL;
    case AL_KIND_PROTECTED_BODY: return ASYM_PROTECTED_BODY;
    case AL_KIND_PROTECTED_SPEC: return alIsProtectedType(al(), d) ? ASYM_PROTECTED_TYPE : ASYM_SINGLE_PROTECTED;
    case AL_KIND_CONSTANT: case AL_KIND_DISCRIMINANT: case AL_KIND_LOOP_PARAM: case AL_KIND_NUMBER:
    case AL_KIND_PARAMETER: case AL_KIND_OBJECT: {
      AcDeclEntity *mark = nullptr;
      alTypeMarkBase(al(), d, &mark);
      switch (asym_TypeClass(mark)) {
        case AL_CLASS_TASK: return ASYM_TASK_OBJECT;
        case AL_CLASS_PROTECTED: return ASYM_PROTECTED_OBJECT;
        case AL_CLASS_ACCESS_FUNCTION: return ASYM_ACCESS_FUNCTION;
        case AL_CLASS_ACCESS_PROCEDURE: return ASYM_ACCESS_PROCEDURE;
        case AL_CLASS_ARRAY: case AL_CLASS_RECORD: return ASYM_COMPOSITE_OBJECT;
        default: return ASYM_OBJECT;
      }
    }
    default:
      return ASYM_OBJECT;
  }
}

int asym_ScopeKindOf(AcDeclEntity *d) {
  const int16_t k = asym_PublicKind(d);
  return k == AL_KIND_PACKAGE_SPEC || k == AL_KIND_TASK_SPEC || k == AL_KIND_PROTECTED_SPEC ? SYMDB_SCOPE_OPEN
                                                                                            : SYMDB_SCOPE_CLOSED;
}

int asym_SymAddIdToTable(SymdbTable *table, AcDeclEntity *d, ASYMHandle *handle) {
  if (handle) *handle = ASYMHandle{};
  if (!table || !d || asym_PublicKind(d) == AL_KIND_OTHER) return asym_ErrSet(0);
  const int kind = asym_SymKindOf(d);
  int16_t origin = 0;
  alDeclOrigin(al(), d, &origin);
  // Lookups strip an operator symbol's quotes, so the symbol is entered without them.
  const std::string designator = asym_Unquoted(d->name);
  const char *name = designator.c_str();
  if (isScopedKind(kind) && origin != AL_ORIGIN_PREDEFINED) {
    AsymSymBody *body = nullptr;
    asym_SymBodyCreate(kind, d, 1, &body);
    AcDeclEntity *renamed = nullptr;
    if ((kind == ASYM_PACKAGE_SPEC || kind == ASYM_SINGLE_TASK || kind == ASYM_SINGLE_PROTECTED) &&
        !alIsLibraryUnit(al(), d))
      alRenamedEntity(al(), d, &renamed);
    SymdbSymbol *s = nullptr;
    if (renamed) {
      ASYMHandle target = asymLookupCompHandle(renamed);
      if (target.symbol) s = asym_Entered(symdb_add_alias_of(table, name, body, kind, target.symbol), body);
    } else {
      s = asym_Entered(symdb_add_scoped(table, name, body, kind, asym_ScopeKindOf(d)), body);
    }
    if (!s) {
      asym_SymBodyFree(kind, body);
      return asym_ErrSet(0);
    }
    if (handle) *handle = {table, s, d};
    return asym_ErrSet(0);
  }
  if (isObjectKind(kind)) {
    ASYMHandle owner{};
    asym_TableHandle(table, &owner);
    if (!owner.symbol) owner = {table, nullptr, nullptr};
    ASYMHandle h{};
    if (int code = asymObjectSymDefine(owner, name, d, baseOfType(d), &h)) return code;
    if (handle) *handle = h;
    return asym_ErrSet(0);
  }
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, d, 1, &body);
  SymdbSymbol *s = asym_Entered(symdb_add(table, name, body, kind), body);
  if (!s) {
    asym_SymBodyFree(kind, body);
    return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  }
  const ASYMHandle h{table, s, d};
  if (kind == ASYM_TYPE) {
    AcDeclEntity *mark = nullptr;
    alTypeMarkBase(al(), d, &mark);
    const int16_t typeClass = asym_TypeClass(mark ? mark : d);
    if (typeClass == AL_CLASS_ENUMERATION) {
      const ASYMHandle saved = enumerationType;
      enumerationType = h;
      filling(table, [&] { alEnumLiteralsIterate(al(), d, addDeclSymbol); });
      enumerationType = saved;
    }
    if (typeClass == AL_CLASS_RECORD || alIsTagged(al(), d)) {
      const ASYMHandle saved = componentContext;
      componentContext = h;
      LsList *items = nullptr;
      alComponents(al(), d, &items);  // the discriminants too
      for (LsElement *e = items ? items->first : nullptr; e; e = e->next)
        addComponent(static_cast<AcDeclEntity *>(e->datum));
      alListFree(al(), items);
      componentContext = saved;
    }
    if (asym_TypeClass(d) != AL_CLASS_SUBTYPE) asym_PredefOpsDeclare(h);
  } else if (kind == ASYM_ENUM_LITERAL && !asymHandleIsNull(enumerationType)) {
    ASYMHandle context{};
    asym_TableHandle(table, &context);
    if (!context.table) context = {table, nullptr, nullptr};
    asymDeclarePredefFunc(context, name, enumerationType, d);
  }
  if (handle) *handle = h;
  return asym_ErrSet(0);
}

int asym_PredefOpsDeclare(ASYMHandle type) {
  uint32_t mask = 0;
  alDeclMask(al(), type.declaration, &mask);
  AcDeclEntity *component = nullptr;
  alComponentType(al(), type.declaration, &component);
  using Set = int (*)(ASYMHandle);
  const Set sets[] = {asymDeclareAbsOp, asymDeclareAddingOps, nullptr, asymDeclareEqualityOps, asymDeclareExpOp,
                      asymDeclareFixedIntOps, asymDeclareMultiplyOps, asymDeclareIntegerOps,
                      asymDeclareRelationalOps, asymDeclareLogicalOps};
  for (uint32_t bit = 0; bit < 10; bit++) {
    if (!(mask & (1u << bit))) continue;
    if (bit == 2) {
      if (component) asymDeclareConcatOp(type, component);
    } else {
      sets[bit](type);
    }
  }
  return asym_ErrSet(0);
}

int asymSymAddDecl(ASYMHandle context, AcDeclEntity *declaration, ASYMHandle *handle) {
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  return asym_SymAddIdToTable(table, declaration, handle);
}

int asymSymAddChildren(ASYMHandle handle) {
  const int16_t k = asym_PublicKind(handle.declaration);
  if (k == AL_KIND_PROCEDURE || k == AL_KIND_FUNCTION) return asym_SymLoadParams(handle);
  if (k != AL_KIND_PACKAGE_SPEC && k != AL_KIND_TASK_SPEC && k != AL_KIND_PROTECTED_SPEC) return asym_ErrSet(0);
  SymdbTable *table = nullptr;
  asym_HandleScope(handle, 1, &table);
  filling(table, [&] { alDeclChildrenIterate(al(), handle.declaration, 0, addDeclSymbol); });
  return asym_ErrSet(0);
}

int asymObjectSymAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                     ASYMHandle *handle) {
  *handle = ASYMHandle{};
  if (context.symbol && !symdb_has_scope(context.symbol)) {
    SymdbTable *current = symdb_current();
    symdb_open_scope(context.table, context.symbol, 29, SYMDB_SCOPE_OPEN);
    if (current) symdb_enter(current);  // a component scope is no scope the analysis stands in
  }
  (void)type;  // a component is a plain object of its record's scope
  return asymSymAdd(context, name, declaration, declaration, ASYM_OBJECT, handle);
}

int asymObjectSymByType(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                        ASYMHandle *handle) {
  *handle = ASYMHandle{};
  int16_t typeClass = AL_CLASS_OTHER;
  AcDeclEntity *mark = type;
  bool tagged = false;
  if (type) {
    AcDeclEntity *base = nullptr;
    alBaseDecl(al(), type, &base);
    if (base) mark = base;
    typeClass = asym_TypeClass(mark);
    if (typeClass == AL_CLASS_ACCESS) {
      AcDeclEntity *designated = nullptr;
      alDesignatedType(al(), mark, &designated);
      if (designated) {
        AcDeclEntity *designatedBase = nullptr;
        alBaseType(al(), designated, &designatedBase);
        mark = designatedBase ? designatedBase : designated;
        typeClass = asym_TypeClass(mark);
      }
    }
    tagged = alIsTagged(al(), mark);
  }
  switch (typeClass) {
    case AL_CLASS_TASK: return asym_TaskObjectScopeAdd(context, name, declaration, declaration, mark, handle);
    case AL_CLASS_PROTECTED:
      return asym_ProtectedObjectScopeAdd(context, name, declaration, declaration, mark, handle);
    case AL_CLASS_ACCESS_FUNCTION:
      return asym_AccessFuncObjectAdd(context, name, declaration, declaration, mark, handle);
    case AL_CLASS_ACCESS_PROCEDURE:
      return asym_AccessProcObjectAdd(context, name, declaration, declaration, mark, handle);
    default:
      break;
  }
  if (typeClass == AL_CLASS_ARRAY || typeClass == AL_CLASS_RECORD || tagged || typeClass == AL_CLASS_CLASS_WIDE) {
    SymdbTable *shared = nullptr;
    if (typeClass == AL_CLASS_ARRAY) {
      asym_ObjectArray(declaration, mark, &shared);
    } else {
      AcDeclEntity *record = mark;
      if (typeClass == AL_CLASS_CLASS_WIDE) {
        AcDeclEntity *specific = nullptr;
        alClassWideSpecific(al(), mark, &specific);
        if (specific) record = baseOfType(specific) ? baseOfType(specific) : specific;
      }
      asym_ObjectRecord(declaration, record, &shared);
    }
    SymdbTable *table = nullptr;
    asym_HandleScope(context, 1, &table);
    if (!table || !shared) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
    AsymSymBody *body = nullptr;
    asym_SymBodyCreate(ASYM_COMPOSITE_OBJECT, declaration, 1, &body);
    SymdbSymbol *s =
        asym_Entered(symdb_add_shared_scope(table, shared, name, body, ASYM_COMPOSITE_OBJECT, SYMDB_SCOPE_CLOSED), body);
    if (!s) {
      asym_SymBodyFree(ASYM_COMPOSITE_OBJECT, body);
      return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
    }
    *handle = {table, s, declaration};
    return asym_ErrSet(0);
  }
  return asymSymAdd(context, name, declaration, declaration, ASYM_OBJECT, handle);
}

int asym_ObjectArray(AcDeclEntity *, AcDeclEntity *arrayType, SymdbTable **table) {
  bool made = false;
  *table = componentTable(arrayType, &made);
  if (!made) return asym_ErrSet(0);
  AcDeclEntity *component = nullptr;
  alComponentType(al(), arrayType, &component);
  if (component) {
    ASYMHandle element{};
    asymObjectSymByType({*table, nullptr, nullptr}, kComponentTable, component, component, &element);
  }
  return asym_ErrSet(0);
}

int asym_ObjectRecord(AcDeclEntity *, AcDeclEntity *recordType, SymdbTable **table) {
  bool made = false;
  *table = componentTable(recordType, &made);
  if (!made) return asym_ErrSet(0);
  std::vector<AcDeclEntity *> met;
  filling(*table, [&] {
    for (AcDeclEntity *type = recordType; type && met.size() < 1000;) {
      for (AcDeclEntity *m : met)
        if (m == type) return;  // a derivation that comes back
      met.push_back(type);
      alComponentsIterate(al(), type, addDeclSymbol);
      if (asym_TypeClass(type) != AL_CLASS_DERIVED && !alIsRecordExtension(al(), type)) break;
      AcDeclEntity *parent = nullptr;
      alDerivedFrom(al(), type, &parent);
      type = parent ? baseOfType(parent) ? baseOfType(parent) : parent : nullptr;
    }
  });
  return asym_ErrSet(0);
}

int asym_TaskObjectScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                            AcDeclEntity *type, ASYMHandle *handle) {
  return typedObject(context, name, declaration, data, type, ASYM_TASK_OBJECT, handle);
}

int asym_ProtectedObjectScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                                 AcDeclEntity *type, ASYMHandle *handle) {
  return typedObject(context, name, declaration, data, type, ASYM_PROTECTED_OBJECT, handle);
}

int asym_AccessFuncObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *,
                             AcDeclEntity *, ASYMHandle *handle) {
  return typedObject(context, name, declaration, declaration, nullptr, ASYM_ACCESS_FUNCTION, handle);
}

int asym_AccessProcObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *,
                             AcDeclEntity *, ASYMHandle *handle) {
  return typedObject(context, name, declaration, declaration, nullptr, ASYM_ACCESS_PROCEDURE, handle);
}

int asymIncompleteArray(ASYMHandle array, ASYMHandle componentType) {
  AsymState &s = asymState();
  if (!s.incompleteArrays) s.incompleteArrays = lsCBNew(lsCBFree);
  ASYMHandle pair[2] = {array, componentType};
  lsAdd(s.incompleteArrays, lsCount(s.incompleteArrays) + 1, memAllocCopy(pair, sizeof pair, "asymIncompleteArray"));
  return asym_ErrSet(0);
}

int asymTableDeclAdd(SymdbTable *table, AcDeclEntity *declaration) { return asym_AddDeclToTable(table, declaration); }

void asym_CBAddDeclSymbol(AcDeclEntity *declaration) { asym_AddDeclToTable(fillTable, declaration); }

int asym_AddDeclToTable(SymdbTable *table, AcDeclEntity *declaration) {
  AcDeclEntity *id = nullptr;
  alDeclToId(al(), declaration, &id);
  return asym_SymAddIdToTable(table, id ? id : declaration, nullptr);
}

void asym_CBScopeFill(SymdbTable *table) {
  SymdbSymbol *owner = table ? table->owner : nullptr;
  if (!owner) return;
  const int kind = asym_Kind(owner);
  AcDeclEntity *d = nullptr;
  alIdToDecl(al(), asym_SymbolId(owner), &d);
  if (!d) return;
  AcDeclEntity *enclosing = nullptr;
  for (AcDeclEntity *p = d->parent; p; p = p->parent) {
    const int16_t k = asym_PublicKind(p);
    int16_t stmt = 0;
    alStmtKind(al(), p, &stmt);
    if (k == AL_KIND_COMPILATION) break;  // library level: what lies above is no declaration
    if (k == AL_KIND_ACCEPT || k == AL_KIND_BLOCK || stmt == AL_STMT_HANDLER || k == AL_KIND_TYPE ||
        k == AL_KIND_SUBTYPE)
      continue;
    enclosing = p;
    break;
  }
  AcDeclEntity *renamed = nullptr;
  alRenamedEntity(al(), d, &renamed);
  const bool libraryRenaming =
      (kind == ASYM_PACKAGE_SPEC || kind == ASYM_SINGLE_TASK || kind == ASYM_SINGLE_PROTECTED) && !enclosing &&
      renamed;
  filling(table, [&] {
    LsList *items = nullptr;
    alDeclChildren(al(), libraryRenaming ? renamed : d, 0, &items);
    enterEach(table, items);
    alListFree(al(), items);
    if (alIsGeneric(al(), d)) {
      // The formals not already among the declared items.
      LsList *formals = nullptr, *declared = nullptr, *rest = nullptr;
      alFormalPartDecls(al(), d, &formals);
      alDeclChildren(al(), libraryRenaming ? renamed : d, 0, &declared);
      alListMinus(al(), formals, declared, &rest);
      enterEach(table, rest);
      alListFree(al(), formals);
      alListFree(al(), declared);
      alListFree(al(), rest);
    }
  });
  const int16_t k = asym_PublicKind(d);
  if (alIsBody(al(), d)) {
    asym_RestoreContext(table, d);
    AsymSymBody *body = asym_Body(owner);
    if ((k == AL_KIND_PROCEDURE || k == AL_KIND_FUNCTION) && body && !body->params)
      asym_SymLoadParams({table->parent, owner, asym_SymbolId(owner)});
  }
  if (alHasParentUnit(al(), d)) asym_RestoreContextChildUnit(table, d);
}
