// Predefined operators and implicit objects. A type brings implicit operator functions with it and
// every enumeration literal is also a parameterless function; they are entered as ordinary
// function symbols in the scope that holds the type, so that overload resolution finds them like
// written subprograms. A function whose result is a task or protected type keeps an implicit
// object through which F.E selects an entry of the result.
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"

namespace {

// Turns small tables of operand roles into function symbols. declareSet finds the context around a
// type, looks up the standard types its table mentions, and passes each row to
// asym_DeclareOperator, which enters the symbol, then its parameters, then its result. The result
// goes through asymImplicitObjectAdd, as it does for the literals of asymDeclarePredefFunc, so a
// task or protected result also gets its implicit object. The object routines at the end enter
// named task and protected objects as aliases of a source symbol.
enum Operand { NONE, T, C, BOOLEAN, INTEGER, ROOT_INTEGER };

// A signature written in roles, which declareSet replaces by declarations. Unary operators leave
// left as NONE and fill right, so {"-", NONE, T, T} ends up with a single parameter named right.
struct OperatorRow {
  const char *name;
  Operand left, right, result;
};

// Each set's operators in the order they are entered.
const OperatorRow kAbs[] = {{"abs", NONE, T, T}};
const OperatorRow kAdding[] = {{"+", NONE, T, T}, {"-", NONE, T, T}, {"+", T, T, T}, {"-", T, T, T}};
// For a string type with a character component the four rows are string & string, string &
// character, character & string and character & character, each giving the string type.
const OperatorRow kConcat[] = {{"&", T, T, T}, {"&", T, C, T}, {"&", C, T, T}, {"&", C, C, T}};
const OperatorRow kEquality[] = {{"=", T, T, BOOLEAN}};
const OperatorRow kExp[] = {{"**", T, INTEGER, T}};
const OperatorRow kFixedInt[] = {{"*", T, INTEGER, T}, {"*", INTEGER, T, T}, {"/", T, INTEGER, T}};
const OperatorRow kUniversalFixed[] = {{"*", T, ROOT_INTEGER, T}, {"*", ROOT_INTEGER, T, T}, {"/", T, ROOT_INTEGER, T}};
const OperatorRow kMultiply[] = {{"*", T, T, T}, {"/", T, T, T}};
const OperatorRow kInteger[] = {{"*", T, T, T}, {"/", T, T, T}, {"rem", T, T, T}, {"mod", T, T, T}};
const OperatorRow kRelational[] = {
    {"<", T, T, BOOLEAN}, {"<=", T, T, BOOLEAN}, {">", T, T, BOOLEAN}, {">=", T, T, BOOLEAN}};
const OperatorRow kLogical[] = {{"and", T, T, T}, {"or", T, T, T}, {"xor", T, T, T}, {"not", NONE, T, T}};

// Lets declareSet look up only the types a table mentions; a failing Boolean lookup thus cannot
// stop the adding operators, whose rows have no BOOLEAN.
bool uses(const OperatorRow *rows, size_t count, Operand operand) {
  for (size_t i = 0; i < count; i++)
    if (rows[i].left == operand || rows[i].right == operand || rows[i].result == operand) return true;
  return false;
}

// Declares a set for the type handle type (component: the concatenation's component type).
template <size_t N>
int declareSet(ASYMHandle type, const OperatorRow (&rows)[N], AcDeclEntity *component = nullptr) {
  ASYMHandle context{};
  // The operators belong in the context that holds the type, so a handle without a table or
  // without a parent context fails here, before anything is entered.
  if (!type.table || asymContextParent(type, &context) != 0) return asym_ErrSet(ASYM_ERR_OPERATOR);
  ASYMHandle boolean{}, integer{}, rootInteger{};
  if (uses(rows, N, BOOLEAN))
    if (int code = asymLookupBoolean(&boolean)) return code;
  if (uses(rows, N, INTEGER))
    if (int code = asymLookupInteger(&integer)) return code;
  if (uses(rows, N, ROOT_INTEGER))
    if (int code = asymLookupRootInteger(&rootInteger)) return code;
  // NONE ends in the default branch as null, which asymOperatorParamsAdd takes to mean that there
  // is no such parameter.
  auto declarationOf = [&](Operand o) -> AcDeclEntity * {
    switch (o) {
      case T: return type.declaration;
      case C: return component;
      case BOOLEAN: return boolean.declaration;
      case INTEGER: return integer.declaration;
      case ROOT_INTEGER: return rootInteger.declaration;
      default: return nullptr;
    }
  };
  // The first row that fails ends the set; rows entered before it stay in the scope.
  for (const OperatorRow &row : rows) {
    // Only the declaration is filled in, as asym_DeclareOperator reads nothing else of the result
    // handle.
    const ASYMHandle result{nullptr, nullptr, declarationOf(row.result)};
    if (asym_DeclareOperator(context, row.name, declarationOf(row.left), declarationOf(row.right), result,
                             type.declaration) != 0)
      return asym_ErrSet(ASYM_ERR_OPERATOR);
  }
  return asym_ErrSet(0);
}

// A declaration for which the model gives no type stands for itself, so callers may pass an object
// or a type; null stays null.
AcDeclEntity *typeOf(AcDeclEntity *d) {
  AcDeclEntity *type = nullptr;
  if (d) alDeclType(asymAl(), d, &type);
  return type ? type : d;
}

}  // namespace

// All operators are entered under the one predefOp declaration. The symbol therefore cannot tell
// by its declaration which type it serves, and operatorType in its body records that.
int asym_DeclareOperator(ASYMHandle context, const char *name, AcDeclEntity *left, AcDeclEntity *right,
                         ASYMHandle resultSource, AcDeclEntity *operatorType) {
  AcDeclEntity *op = asymAl() ? asymAl()->predefOp : nullptr;
  ASYMHandle h{};
  if (asymSymScopeAdd(context, name, op, op, SYMDB_SCOPE_CLOSED, ASYM_FUNCTION, &h) != 0 || !h.symbol)
    return asym_ErrSet(ASYM_ERR_OPERATOR);
  // Filling the list now also keeps loadedList from building it later out of predefOp, which is
  // shared by all operators and not specific to these operands.
  asymOperatorParamsAdd(h, left, right);
  if (asymImplicitObjectAdd(h, typeOf(resultSource.declaration)) != 0) return asym_ErrSet(ASYM_ERR_OPERATOR);
  asym_Body(h.symbol)->operatorType = operatorType;
  return asym_ErrSet(0);
}

int asymDeclareAbsOp(ASYMHandle type) { return declareSet(type, kAbs); }
int asymDeclareAddingOps(ASYMHandle type) { return declareSet(type, kAdding); }
int asymDeclareConcatOp(ASYMHandle type, AcDeclEntity *component) { return declareSet(type, kConcat, component); }
int asymDeclareEqualityOps(ASYMHandle type) { return declareSet(type, kEquality); }
int asymDeclareExpOp(ASYMHandle type) { return declareSet(type, kExp); }
int asymDeclareFixedIntOps(ASYMHandle type) { return declareSet(type, kFixedInt); }
int asymDeclareUniversalFixedOps(ASYMHandle type) { return declareSet(type, kUniversalFixed); }
int asymDeclareMultiplyOps(ASYMHandle type) { return declareSet(type, kMultiply); }
int asymDeclareIntegerOps(ASYMHandle type) { return declareSet(type, kInteger); }
int asymDeclareRelationalOps(ASYMHandle type) { return declareSet(type, kRelational); }
int asymDeclareLogicalOps(ASYMHandle type) { return declareSet(type, kLogical); }

int asymDeclarePredefFunc(ASYMHandle context, const char *name, ASYMHandle type, AcDeclEntity *literal) {
  AcDeclEntity *predefEnum = asymAl() ? asymAl()->predefEnum : nullptr;
  ASYMHandle h{};
  if (asymSymScopeAdd(context, name, predefEnum, predefEnum, SYMDB_SCOPE_CLOSED, ASYM_FUNCTION, &h) != 0 || !h.symbol)
    return asym_ErrSet(ASYM_ERR_OPERATOR);
  // The symbol's own declaration is the shared predefEnum, so the literal it stands for is kept
  // here, where asymSymDenotedDecl reads it.
  asym_Body(h.symbol)->denoted = literal;
  if (asymImplicitObjectAdd(h, typeOf(type.declaration)) != 0) return asym_ErrSet(ASYM_ERR_OPERATOR);
  return asym_ErrSet(0);
}

int asymImplicitObjectAdd(ASYMHandle function, AcDeclEntity *type) {
  const int kind = asym_Kind(function.symbol);
  // A null type or a symbol that is not a function counts as success and changes nothing, so
  // callers need not test for either.
  if (!type || (kind != ASYM_FUNCTION && kind != ASYM_ACCESS_FUNCTION)) return asym_ErrSet(0);
  AsymSymBody *body = asym_Body(function.symbol);
  body->resultType = type;
  // An access result is followed to the type it designates, so a function returning an access to a
  // task type gets a task object too; any other result is examined as it is.
  AcDeclEntity *designated = nullptr;
  alDesignatedType(asymAl(), type, &designated);
  if (!designated) designated = type;
  int16_t typeClass = 0;
  alTypeClass(asymAl(), designated, &typeClass);
  ASYMHandle object{};
  int code = 0;
  // The object names begin with a digit, which no Ada identifier can, so they cannot clash with a
  // name from the source.
  if (typeClass == AL_CLASS_TASK)
    code = asym_TaskObjectScopeAdd(function, "1implicit_task_object", designated, designated, designated, &object);
  else if (typeClass == AL_CLASS_PROTECTED)
    code = asym_ProtectedObjectScopeAdd(function, "1implicit_protected_object", designated, designated, designated,
                                        &object);
  if (code) return code;
  // For other type classes the handle is still empty and is stored all the same, so a later call
  // with a new result type leaves no stale object behind.
  body->implicitObject = object;
  return asym_ErrSet(0);
}

int asymObjectSymDefine(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                        ASYMHandle *handle) {
  return asymObjectSymByType(context, name, declaration, type, handle);
}

namespace {

// A missing table or source, or an entry that is not made, still returns 0 with an empty handle,
// so callers must look at the handle and not only at the code.
int sharedObject(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word,
                 SymdbSymbol *source, int kind, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, declaration, 1, &body);
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  if (!table || !source) {
    asym_SymBodyFree(kind, body);
    return asym_ErrSet(0);
  }
  // Until this yields a symbol, the body is this function's to free. The handle then carries word
  // as its declaration, while the body was created from declaration.
  SymdbSymbol *s = asym_Entered(symdb_add_alias_of(table, name, body, kind, source), body);
  if (!s) {
    asym_SymBodyFree(kind, body);
    return asym_ErrSet(0);
  }
  *handle = {table, s, word};
  return asym_ErrSet(0);
}

}  // namespace

int asymTaskObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word, void *,
                      SymdbSymbol *source, void *, ASYMHandle *handle) {
  return sharedObject(context, name, declaration, word, source, ASYM_TASK_OBJECT, handle);
}

int asymProtectedObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word,
                           void *, SymdbSymbol *source, void *, ASYMHandle *handle) {
  return sharedObject(context, name, declaration, word, source, ASYM_PROTECTED_OBJECT, handle);
}
