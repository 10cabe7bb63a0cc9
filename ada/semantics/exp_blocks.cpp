// The grammar actions of the statements that declare entities: labels, block and loop statements
// with their scopes, iteration schemes and the loop parameter of a for loop, accept statements
// joined to their entries, and exception handlers with their choices and choice parameter.
#include <strings.h>

#include <cstring>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"

namespace {

// These casts change only the pointer's type, so each caller must already know which resolver
// record the ExpNode really is; a wrong guess is not detected.
RslvExpr *E(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }
RslvName *N(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }

// Lets a failed library or symbol call be left with a single return: it sets code 187 and hands
// the same code back.
int internal() { return exp_ErrSet(187, ""); }

// Where a block, loop or handler may stand: inside a block or loop statement, an accept statement
// or (blocks and loops) a handler, else directly in a package, task or entry body or a subprogram
// body.
int placeCheck(ASYMHandle region, bool handler, bool *allowed) {
  ALDatabase *store = exp_Store();
  int16_t statement = 0, kind = 0;
  // Both queries must succeed before the flag is written; on failure the caller's initial false
  // stands and the code says why.
  if (alStmtKind(store, region.declaration, &statement) != 0 || alDeclKind(store, region.declaration, &kind) != 0)
    return internal();
  // A handler may hold a block or loop but not another handler directly, which is why the handler
  // kind counts only when the flag is false.
  if (statement == AL_STMT_BLOCK || statement == AL_STMT_ACCEPT || (!handler && statement == AL_STMT_HANDLER)) {
    *allowed = true;
  } else {
    *allowed = kind == AL_KIND_PACKAGE_BODY || kind == AL_KIND_TASK_BODY || kind == AL_KIND_ENTRY_BODY ||
               ((kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION) && alIsBody(store, region.declaration));
  }
  // Zero says that the question was answered, not that the place is allowed, so callers test the
  // code first and the flag second.
  return 0;
}

// A block or loop: its declaration, its scope symbol (the empty name when unnamed) and position.
int statementScope(ASYMHandle region, bool block, const char *name, uint32_t line, uint16_t column,
                   ASYMHandle *result) {
  bool allowed = false;
  if (const int code = placeCheck(region, false, &allowed); code != 0) return code;
  // The place is refused before anything is created, so a misplaced block or loop leaves no
  // declaration and no scope behind.
  if (!allowed) return exp_ErrSet(124, "");
  ALDatabase *store = exp_Store();
  const char *given = name ? name : "";
  AcDeclEntity *d = nullptr;
  // A block is entered as a statement here, before its declaration is made. A loop is not: its
  // statement waits for expStmtLoop, which has the iteration scheme.
  if (block) {
    if (stmtBlock(region.declaration) != 0) return internal();
    // Success without a declaration counts as failure too, because the scope symbol and the
    // position below both need it.
    if (acBlockStmt(store, region.declaration, given, &d, nullptr) != 0 || !d) return internal();
  } else if (acLoopStmt(store, region.declaration, given, &d) != 0 || !d) {
    return internal();
  }
  ASYMHandle h{};
  if (asymSymScopeAdd(region, given, d, d, 0, ASYM_BLOCK, &h) != 0) return internal();
  // The handle is given out only after this last step, so a caller that started with a null handle
  // still has a null one after a failure.
  if (acDeclPosition(store, d, line, column) != 0) return internal();
  *result = h;
  return exp_ErrSet(0, "");
}

// Null stands for both no expression and an expression not yet resolved.
AcDeclEntity *resolvedType(const RslvExpr *e) { return e && e->resolution ? e->resolution->type : nullptr; }

// A null type and a failed query both read as not universal, so the range tests can call this
// without any error handling.
int16_t universalKind(AcDeclEntity *type) {
  int16_t kind = AL_UNIVERSAL_NONE;
  if (!type || alUniversalKind(exp_Store(), type, &kind) != 0) return AL_UNIVERSAL_NONE;
  return kind;
}

// The predefined Integer: 0 and the type, or the exp code of the lookup's failure.
int integerType(AcDeclEntity **type) {
  ASYMHandle integer{};
  if (const int code = asymLookupInteger(&integer); code != 0) {
    // Only the lookups that fail for want of Standard or of Integer get codes of their own, 115
    // and 140; every other failure is an internal one.
    if (code != ASYM_ERR_NO_STANDARD && code != ASYM_ERR_NO_INTEGER) return internal();
    asymErrClear();
    return exp_ErrSet(code == ASYM_ERR_NO_STANDARD ? 115 : 140, "");
  }
  if (alDeclType(exp_Store(), integer.declaration, type) != 0) return internal();
  return 0;
}

// The one type two bounds can share (the list's only element), or null.
AcDeclEntity *commonType(RslvExpr *low, RslvExpr *high) {
  // The list holds cells that point to type pointers, hence the double step to the type, which
  // must be read before the list is destroyed. Two or more shared types give null just as none
  // does, since neither case settles the choice.
  LsList *common = nullptr;
  rslvCommonTypes2(low->context, low->possibleTypes, high->possibleTypes, &common);
  AcDeclEntity *type = lsCount(common) == 1 ? *static_cast<AcDeclEntity **>(common->first->datum) : nullptr;
  lsDestroy(common);
  return type;
}

bool bothUniversalIntegers(RslvExpr *low, RslvExpr *high) {
  return rslvExprIsResolved(low) && rslvExprIsResolved(high) &&
         universalKind(resolvedType(low)) == AL_UNIVERSAL_INTEGER &&
         universalKind(resolvedType(high)) == AL_UNIVERSAL_INTEGER;
}

// The types are compared as declaration pointers, so two different declarations do not match here,
// however closely they are related.
bool oneType(RslvExpr *low, RslvExpr *high) {
  return rslvExprIsResolved(low) && rslvExprIsResolved(high) && resolvedType(low) == resolvedType(high);
}

// The type of a for loop's range of two bounds; *drop when the range cannot be kept.
int boundsType(RslvExpr *low, RslvExpr *high, AcDeclEntity **type, bool *drop) {
  // In a range such as 1 .. 10 both bounds are universal integers, and the parameter takes the
  // predefined Integer. This must be tested before oneType, which would also accept the pair and
  // give the parameter the universal type.
  if (bothUniversalIntegers(low, high)) return integerType(type);
  if (oneType(low, high)) {
    *type = resolvedType(low);
    return 0;
  }
  // The results of the two calls are ignored and their errors cleared: what counts is which
  // possible types they leave for commonType to compare.
  rslvResolveExprDiscrete(low);
  rslvResolveExprDiscrete(high);
  rslvErrClear();
  AcDeclEntity *common = commonType(low, high);
  if (!common) {
    // Second attempt, when the discrete pass left no single shared type. Static resolution may
    // settle the bounds outright, so both shortcuts are tried again before the type lists are
    // compared once more.
    rslvResolveExprStatic(low);
    rslvResolveExprStatic(high);
    rslvErrClear();
    if (bothUniversalIntegers(low, high)) return integerType(type);
    if (oneType(low, high)) {
      *type = resolvedType(low);
      return 0;
    }
    common = commonType(low, high);
    if (!common) {
      *drop = true;  // bounds of no one type: not reported, the parameter is of no type
      return 0;
    }
  }
  // Both bounds must accept the shared type. If either refuses, the range is dropped but the type
  // is still returned, so the loop parameter keeps a type although its scheme has no range.
  if (rslvResolveExprToType(low, common) != 0 || rslvResolveExprToType(high, common) != 0) {
    rslvErrClear();
    *drop = true;
  }
  *type = common;
  return 0;
}

// The loop parameter's type from the range the scheme iterates over (null: none found).
int rangeType(RslvRng *range, AcDeclEntity **type, bool *drop) {
  // The caller's type stays null here, which lets expIterSchemeFor fall back on the type mark and
  // then on the undefined type.
  if (!range) return 0;
  // Kind 1 is a range given by a name in part1; otherwise part1 and part2 are the low and high
  // bounds.
  if (range->kind == 1) {
    RslvName *name = static_cast<RslvName *>(range->part1);
    RslvResolved *r = name ? name->resolution : nullptr;
    // A plain name such as Color denotes the type itself, so its declaration is used. In A'Range
    // the entity would be the array A, so the tick in the text selects the type of the resolved
    // name instead. A name without an entity also uses that type.
    if (r) *type = !r->entity.declaration || (name->text && std::strchr(name->text, '\'')) ? r->type : r->entity.declaration;
    return 0;
  }
  return boundsType(static_cast<RslvExpr *>(range->part1), static_cast<RslvExpr *>(range->part2), type, drop);
}

ExpStringRef *refFree(ExpStringRef *reference) {
  exp_CBStringRefFree(reference);
  return nullptr;
}

// The exception declarations a handler's choices name ("others" made as an exception here).
int handledExceptions(ASYMHandle region, uint32_t line, uint16_t column, LsList *choices, LsList *handled,
                      int *others) {
  ALDatabase *store = exp_Store();
  // The handled list is filled as the choices are walked, so after a failure it may hold the
  // earlier choices; the caller destroys it in either case.
  for (LsElement *e = choices->first; e; e = e->next) {
    auto *choice = static_cast<RslvChoice *>(e->datum);
    if (!choice) continue;
    if (choice->kind == 2) {
      auto *name = static_cast<RslvName *>(choice->part1);
      // A choice by name is useful only once it is resolved to a declaration; otherwise the whole
      // handler fails with 187.
      if (!name || !name->resolution || !name->resolution->entity.declaration) return internal();
      lsAdd(handled, LS_LAST, name->resolution->entity.declaration);
    } else if (choice->kind == 4) {
      *others = 1;
      AcDeclEntity *exception = nullptr;
      // The flag is already set at this point, so when the object cannot be made the handler is
      // still recorded as one for others, only without an entity in the list.
      if (acObjectDecl(store, region.declaration, "others", nullptr, &exception) != 0 || !exception) continue;
      if (acDeclPosition(store, exception, line, column) != 0) return internal();
      // The entity starts as an ordinary object declaration and is turned into an exception here,
      // before it is referenced and added to the list.
      acException(store, exception);
      decRefAdd(region, exception, line, column, 8, nullptr);
      lsAdd(handled, LS_LAST, exception);
    } else {
      return internal();
    }
  }
  return 0;
}

// The choice parameter of a handler: an object of Ada.Exceptions.Exception_Occurrence.
int choiceParameter(ASYMHandle handler, uint32_t line, uint16_t column, const ExpStringRef *parameter) {
  ASYMHandle occurrence{};
  // The lookup can fail because Standard or the Ada.Exceptions types are not available. These
  // cases become 115 and 180 with the lookup's own error cleared; anything else is internal.
  if (const int code = asymLookupExceptionOccurrence(&occurrence); code != 0) {
    if (code == ASYM_ERR_NO_STANDARD) {
      asymErrClear();
      return exp_ErrSet(115, "");
    }
    if (code == ASYM_ERR_NO_EXCEPTION_ID || code == ASYM_ERR_NO_OCCURRENCE) {
      asymErrClear();
      return exp_ErrSet(180, "");
    }
    return internal();
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *type = nullptr, *object = nullptr;
  if (alDeclType(store, occurrence.declaration, &type) != 0) return internal();
  // The object is declared inside the handler's declaration and its symbol goes into the handler's
  // scope, so this may run only after expStmtExcptHandler has created both.
  if (acExcptnObjectDecl(store, handler.declaration, parameter->text, &object) != 0 || !object) return internal();
  if (acDeclPosition(store, object, parameter->line, parameter->column) != 0) return internal();
  if (acObjectDeclInfo(store, object, 0, 0, nullptr) != 0) return internal();
  // The relation to the type carries the handler's position, while the object itself was placed at
  // the parameter's own line and column.
  if (acTypedRelAdd(store, object, type, line, column) != 0) return internal();
  ASYMHandle symbol{};
  if (asymObjectSymDefine(handler, parameter->text, object, type, &symbol) != 0) return internal();
  return 0;
}

}  // namespace

void expStmtLabel(ASYMHandle region, const char *name, uint32_t line, uint16_t column) {
  // Without a name nothing is done and the current error code is left as it was.
  if (!name) return;
  ALDatabase *store = exp_Store();
  AcDeclEntity *label = nullptr;
  ASYMHandle h{};
  // The steps run in order and stop at the first failure. As the function returns nothing, the
  // caller learns the outcome only from the error state.
  if (acLabel(store, region.declaration, name, &label) != 0 || !label ||
      acDeclPosition(store, label, line, column) != 0 ||
      asymSymScopeAdd(region, name, label, label, 0, ASYM_LABEL, &h) != 0) {
    internal();
    return;
  }
  // The statement side hears of the label only after its declaration and symbol exist.
  stmtLabel(region.declaration, name);
  exp_ErrSet(0, "");
}

int expStmtBlockId(ASYMHandle region, const char *, const char *name, uint32_t nameLine, uint16_t nameColumn,
                   uint32_t line, uint16_t column, ASYMHandle *block) {
  if (block) *block = ASYMHandle{};
  asymLookupCacheFree();
  ASYMHandle h{};
  // A named block is positioned at its name, an unnamed one at the block's own line and column.
  const int code = name ? statementScope(region, true, name, nameLine, nameColumn, &h)
                        : statementScope(region, true, nullptr, line, column, &h);
  // The handle stays null unless statementScope succeeded, so it can be copied out whatever the
  // code is.
  if (block) *block = h;
  return code;
}

int expStmtLoopId(ASYMHandle region, const char *, const char *name, uint32_t line, uint16_t column, uint32_t,
                  uint16_t, ASYMHandle *loop) {
  if (loop) *loop = ASYMHandle{};
  ASYMHandle h{};
  // The loop has one position for both cases: unlike a block, it does not switch between the
  // name's place and the statement's. Its other position arguments are not used.
  const int code = statementScope(region, false, name, line, column, &h);
  if (loop) *loop = h;
  return code;
}

void expStmtLoop(ASYMHandle region, const char *labels, const char *name, uint32_t, uint16_t, ExpNode *scheme,
                 uint32_t, uint16_t) {
  // The scheme is owned here and freed whether or not the loop was accepted. The code is kept
  // first because the clean-up that follows also clears the statement error.
  const int code = stmtLoop(region.declaration, labels, name, reinterpret_cast<RslvIterScheme *>(scheme));
  rslvFreeIterScheme(reinterpret_cast<RslvIterScheme *>(scheme));
  stmtErrClear();
  exp_ErrSet(code == 0 ? 0 : 187, "");
}

// Takes over the name and frees it on each path, also when the region turns out to be no scope.
int expEndLoopContext(ASYMHandle region, ExpNode *name) {
  int16_t kind = ASYM_NONE;
  if (asymSymKind(region, &kind) != 0) {
    rslvFreeName(N(name));
    return internal();
  }
  if (kind == ASYM_NONE) {
    rslvFreeName(N(name));
    return exp_ErrSet(124, "");
  }
  // The name after "end loop" must be the loop's own.
  const char *own = nullptr;
  if (asymSymName(region, &own) != 0) own = nullptr;
  // Ada identifiers ignore case, so "end loop OUTER" closes a loop named Outer. An unnamed loop
  // compares as the empty string, so a name after its end is a mismatch.
  const bool mismatch = name && N(name)->text && strcasecmp(N(name)->text, own ? own : "") != 0;
  // The text for the error has to be set while the name still exists, since the name is freed on
  // the next line.
  if (mismatch) exp_ErrTextSet(N(name)->text);
  rslvFreeName(N(name));
  // The scope is left even when the names differ; otherwise the statements after the loop would
  // still be analysed inside it.
  if (asymScopeLeave(region) != 0) return internal();
  return mismatch ? exp_ErrSet(151, nullptr) : exp_ErrSet(0, "");
}

int expIterSchemeWhile(uint32_t line, uint16_t column, ExpNode *condition, ExpNode **result) {
  if (result) *result = nullptr;
  RslvExpr *c = E(condition);
  // A condition that is already resolved is not resolved again. One that cannot be resolved is
  // freed and replaced by null, so the scheme never holds it.
  if (c && !rslvExprIsResolved(c) && rslvResolveExpr(c) != 0) {
    rslvErrClear();  // not reported: the loop is analysed without its condition
    rslvFreeExpr(c);
    c = nullptr;
  }
  RslvIterScheme *scheme = rslvCreateIterSchemeWhile(line, column, c);
  // Without a receiver nobody else could free the scheme, so it is released at once.
  if (result)
    *result = node(scheme);
  else
    rslvFreeIterScheme(scheme);
  return exp_ErrSet(0, "");
}

int expIterSchemeFor(ASYMHandle region, uint32_t line, uint16_t column, const char *name, uint32_t nameLine,
                     uint16_t nameColumn, int, ExpNode *range, ExpNode **result) {
  if (result) *result = nullptr;
  auto *discrete = reinterpret_cast<RslvDscrRng *>(range);
  // Where the parameter's type is named: the type mark, the name giving the range, or the parameter.
  uint32_t typedLine = nameLine;
  int32_t typedColumn = nameColumn;
  RslvRng *typing = nullptr;
  RslvName *typeMark = nullptr;
  // Kind 2 is a type mark with an optional constraint: "Integer range 1 .. 10" gives the mark
  // Integer and the range 1 .. 10. In the other form, such as plain 1 .. 10, the range is in part1
  // and there is no mark.
  if (discrete && discrete->kind == 2) {
    typeMark = static_cast<RslvName *>(discrete->part1);
    typing = static_cast<RslvRng *>(discrete->part2);
  } else if (discrete) {
    typing = static_cast<RslvRng *>(discrete->part1);
  }
  RslvName *positioned = typeMark ? typeMark : typing && typing->kind == 1 ? static_cast<RslvName *>(typing->part1)
                                                                           : nullptr;
  if (positioned) {
    typedLine = positioned->line;
    typedColumn = positioned->column;
  }
  AcDeclEntity *type = nullptr;
  bool drop = false;
  // The discrete range belongs to this function until a scheme takes it, so the early exits have
  // to free it.
  if (const int code = rangeType(typing, &type, &drop); code != 0) {
    rslvFreeDscrRng(discrete);
    return code;
  }
  // A type mark without a range constraint gives its own type.
  if (!type && !typing && typeMark && typeMark->resolution) type = typeMark->resolution->entity.declaration;
  // The range alone is dropped. A type that boundsType found survives, and the scheme is then
  // built with a null range.
  if (drop) {
    rslvFreeDscrRng(discrete);
    discrete = nullptr;
  }
  // A parameter of the undefined type is still declared, so that its uses in the loop body find an
  // entity.
  if (!type) {
    ASYMHandle undefined{};
    asymLookupUndefinedType(&undefined);
    type = undefined.declaration;
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *parameter = nullptr;
  ASYMHandle h{};
  // Two positions are recorded: acIteration gets the place where the type is named, the
  // declaration gets that of the parameter. The symbol is added to the region itself, with no
  // scope of its own.
  if (acIteration(store, region.declaration, name, type, typedLine, typedColumn, &parameter) != 0 || !parameter ||
      acDeclPosition(store, parameter, nameLine, nameColumn) != 0 ||
      asymSymAdd(region, name, parameter, parameter, ASYM_OBJECT, &h) != 0) {
    rslvFreeDscrRng(discrete);
    return internal();
  }
  // An entry body's index specification declares its parameter and has no loop to take the scheme.
  int16_t kind = 0;
  // From here on the scheme holds the discrete range, so only the scheme is freed below.
  RslvIterScheme *scheme = rslvCreateIterSchemeFor(line, column, name, discrete, h);
  if (result && !(alDeclKind(store, region.declaration, &kind) == 0 && kind == AL_KIND_ENTRY_BODY))
    *result = node(scheme);
  else
    rslvFreeIterScheme(scheme);
  return exp_ErrSet(0, "");
}

int expStmtAccept(ASYMHandle region, const char *labels, const char *entry, uint32_t line, uint16_t column,
                  uint32_t, uint16_t, ASYMHandle *accept) {
  if (accept) *accept = ASYMHandle{};
  // The statement layer's own error is taken over as the exp code instead of being replaced by
  // 187.
  if (stmtAccept(region.declaration, labels) != 0) return exp_StmtErrTake();
  if (!entry) return exp_ErrSet(0, "");
  ALDatabase *store = exp_Store();
  char *longName = nullptr;
  ASYMHandle found{};
  // The search starts in the scope around the region, because the accept's own scope does not
  // exist yet.
  if (asymLookupEntrySpec(asymEnclosingScope(region, 1, 1), entry, &found) == 0 && found.declaration) {
    if (alDeclName(store, found.declaration, 1, &longName) != 0) longName = nullptr;
  } else {
    asymErrClear();  // the accept stands without its entry; the do part reports it
  }
  AcDeclEntity *d = nullptr;
  if (acAccept(store, region.declaration, entry, longName, &d, nullptr) != 0 || !d) return internal();
  ASYMHandle h{};
  // The scope carries the entry's name, and its handle is what expStmtAcceptDo needs later to link
  // the body and, without a do part, to close the scope.
  if (acDeclPosition(store, d, line, column) != 0 || asymSymScopeAdd(region, entry, d, d, 0, ASYM_ENTRY, &h) != 0)
    return internal();
  if (accept) *accept = h;
  return exp_ErrSet(0, "");
}

int expStmtAcceptDo(ASYMHandle region, const char *labels, int flag) {
  ALDatabase *store = exp_Store();
  int16_t statement = 0;
  if (alStmtKind(store, region.declaration, &statement) != 0) return internal();
  // Any other statement is not an accept with a scope, so there is nothing to link or close and
  // the call succeeds.
  if (statement != AL_STMT_ACCEPT) return exp_ErrSet(0, "");
  if (flag) stmtBlockBegin(region.declaration, labels);
  int code = 0;
  ASYMHandle entry{};
  if (const int found = asymLookupAcceptEntry(region, &entry); found != 0) {
    // A name that is already used is the one lookup failure that is reported and survived: 123 is
    // kept in code while the rest still runs, so the scope is closed as usual.
    if (found != ASYM_ERR_NAME_USED) return internal();
    asymErrClear();
    code = exp_ErrSet(123, "");
  } else if (entry.declaration) {
    // The accept is joined to its entry as a body to its specification, once in the library and
    // once in the symbol table. An entry that was not found gives a null declaration and skips
    // this.
    if (acBodySpecLink(store, entry.declaration, region.declaration) != 0 || asymSpecBodyJoin(entry, region) != 0)
      return internal();
  }
  // Without a do part this is the accept's last action that has its handle: its scope ends here.
  if (!flag && asymScopeLeave(region) != 0) return internal();
  return code ? code : exp_ErrSet(0, "");
}

int expStmtAcceptProfile(ASYMHandle region, const char *, int, uint32_t, uint16_t) {
  if (stmtAcceptProfile(region.declaration) != 0) return exp_StmtErrTake();
  return exp_ErrSet(0, "");
}

// Owns the parameter and the choices: each way out frees both.
int expStmtExcptHandler(ASYMHandle region, uint32_t line, uint16_t column, ExpStringRef *parameter, LsList *choices,
                        ASYMHandle *handler) {
  if (handler) *handler = ASYMHandle{};
  if (stmtExcptHandler(region.declaration) != 0) {
    refFree(parameter);
    lsDestroy(choices);
    return internal();
  }
  // Without choices only the statement is recorded; no handler entity or scope is made and the
  // handle stays null.
  if (!choices) {
    refFree(parameter);
    return exp_ErrSet(0, "");
  }
  bool allowed = false;
  // From here each step runs only while the code is zero, so that control always reaches the
  // common clean-up at the end.
  int code = placeCheck(region, true, &allowed);
  if (code == 0 && !allowed) code = exp_ErrSet(124, "");
  LsList *handled = lsNew();
  int others = 0;
  if (code == 0) code = handledExceptions(region, line, column, choices, handled, &others);
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  ASYMHandle h{};
  // The pointer to others is passed only when that choice occurred, so null means that the handler
  // names its exceptions.
  if (code == 0 && (acExcptnHandler(store, region.declaration, handled, others ? &others : nullptr, line, column,
                                    &d) != 0 ||
                    !d || acDeclPosition(store, d, line, column) != 0 ||
                    asymSymScopeAdd(region, "", d, d, 0, ASYM_EXCEPTION, &h) != 0))
    code = internal();
  // The handle is given out before the choice parameter is tried: if that fails, the caller still
  // has the handler's scope.
  if (code == 0 && handler) *handler = h;
  if (code == 0 && parameter) code = choiceParameter(h, line, column, parameter);
  lsDestroy(handled);
  lsDestroy(choices);
  refFree(parameter);
  return code ? code : exp_ErrSet(0, "");
}
