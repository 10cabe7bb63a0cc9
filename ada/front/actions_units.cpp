// Grammar actions of compilation units, context clauses, pragmas, subprograms
// and packages: they open and close the regions of units and bodies through
// `context`, hand the context clause to the unit that follows, and mark the
// counters' unit boundaries and the comment hooks' declarations.
#include <cstdint>

#include "ada/front/action_values.h"
#include "ada/front/actions.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/parse_state.h"
#include "ada/front/source_file.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

namespace {

// Drives compilation units, subprograms and packages through the shared state S. The context
// clause is collected first, then a unit head opens its region with it, saving the region to
// return to in the head's grammar value; specifications pass that value along until the
// declaration, body or renaming restores S.context from it. A pending generic unit short-cuts
// this, since its region exists before the head is read. Lists kept in S belong to S until a
// semantic call takes them, after which the pointer is cleared and not destroyed.
YaccState &S = yaccState;

// Yields a zeroed handle on failure, so nothing the failed call may have written to h gets out.
ASYMHandle fileCompilation() {
  ASYMHandle h{};
  return fileCurrentUnit(&h) == 0 ? h : ASYMHandle{};
}

// The generic case of a unit head: the unit the generic formal part declared takes over.
bool genericHead(AdaValue &value, LsList *name) {
  // A subprogram head inside the formal part is a formal parameter and not the generic unit
  // itself, so it takes the normal path.
  if (!S.genericPending || S.inFormalSubprogram) return false;
  // The order matters: the value saves the current region and the formal part is closed on it
  // before S.context moves to the generic unit.
  actSetHandle(value, S.context);
  expGenFormalPartEnd(S.context);
  S.context = S.genericUnit;
  S.genericUnit = ASYMHandle{};
  lsDestroy(S.contextItems);  // none: the generic formal part took the context clause
  S.contextItems = nullptr;
  S.subunitParent = nullptr;
  S.privateUnit = 0;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
  S.genericPending = 0;
  // On true the name list is gone, so the caller must return at once without touching it; on false
  // it still belongs to the caller.
  lsDestroy(name);
  return true;
}

// The region a unit's end restores: the file's compilation rather than the placeholder unit of
// its context clause.
ASYMHandle savedContext() { return expIsPendingUnit(S.context) ? fileCompilation() : S.context; }

// Follows the call that opened the region. The lists are now the unit's, so the pointers are just
// cleared; otherwise actContextItemList or actSubunitParent would destroy them later. The private
// mark is used up as well.
void unitDeclared() {
  S.contextItems = nullptr;
  S.subunitParent = nullptr;
  S.privateUnit = 0;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

}  // namespace

void actPragmaStart() {
  expCallMatchOff();
  expUnknownEntitiesOff();
  S.errorGate = 0;
}

void actPragma(const AdaValue &identifier, const AdaValue &arguments) {
  expPragma(S.context, identifier.text, identifier.line, identifier.column, actList(arguments));
  expCallMatchOn();
  expUnknownEntitiesOn();
  S.errorGate = 1;
  actTextFree(identifier);
  cntStatement(0);
}

void actPragmaArgument(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  // The null choice list makes this a positional association.
  actReport(expCmponAscChoiceExpr(nullptr, actNode(expression), &result));
  actSetPointer(value, result);
}

// A named argument keeps its name as the association's one choice, made as an aggregate's
// choice X of X => 1 is; without it the argument goes on as a positional one.
void actPragmaArgumentNamed(AdaValue &value, const AdaValue &identifier, const AdaValue &expression) {
  LsList *choices = nullptr;
  ExpNode *name = nullptr, *primary = nullptr, *factor = nullptr, *term = nullptr, *simple = nullptr,
          *choice = nullptr;
  if (expChoiceListCreate(&choices) != 0) choices = nullptr;
  // The name climbs the expression levels one by one, from name over primary, factor, term and
  // simple expression to choice. A failing status or a null result at one level stops the chain
  // and leads to the branch that drops the list.
  if (choices && expNameSimNArrow(S.context, identifier.line, identifier.column, identifier.text, &name) == 0 &&
      name && expPriName(name, &primary) == 0 && primary && expFactorPri(primary, &factor) == 0 && factor &&
      expTermPass(factor, &term) == 0 && term && expSimExprTerm(term, &simple) == 0 && simple &&
      expChoiceSimExpr(simple, &choice) == 0 && choice) {
    lsAdd(choices, LS_LAST, choice);
  } else {
    lsDestroy(choices);
    choices = nullptr;
  }
  // The text was needed by the first step of the chain, so it is freed on both paths only now.
  actTextFree(identifier);
  ExpNode *result = nullptr;
  actReport(expCmponAscChoiceExpr(choices, actNode(expression), &result));
  actSetPointer(value, result);
}

void actPragmaArgumentsNone(AdaValue &value) { actSetPointer(value, nullptr); }

void actPragmaArgumentListFirst(AdaValue &value, const AdaValue &association) {
  // The callback makes the list own its associations: destroying it frees them too, which
  // actPragmaArgumentListNext relies on.
  LsList *arguments = lsCBNew(expCBFreeCmponAsc);
  lsAdd(arguments, LS_LAST, association.pointer);
  actSetPointer(value, arguments);
}

void actPragmaArgumentListNext(AdaValue &value, const AdaValue &arguments, const AdaValue &association) {
  // Without a list, the association has no owner and is freed by hand. Without an association, the
  // list is destroyed with its contents. Both cases go on with a new empty list, so later
  // arguments have something to be appended to.
  if (!arguments.pointer) {
    if (association.pointer) expFreeCmponAsc(actNode(association));
    actSetPointer(value, lsCBNew(expCBFreeCmponAsc));
  } else if (!association.pointer) {
    lsDestroy(actList(arguments));
    actSetPointer(value, lsCBNew(expCBFreeCmponAsc));
  } else {
    lsAdd(actList(arguments), LS_LAST, association.pointer);
    actSetPointer(value, arguments.pointer);
  }
}

void actDeclarativePart() { cmmtDeclClear(); }
void actDeclarativeItemBasic() { expExcptnRefUse(); }
// The handle is the body's own region, put in the value by the action that closed it, because
// S.context is back in the enclosing region by now.
void actDeclarativeItemBody(const AdaValue &body) { cntUnitName(body.handle); }
void actDeclarativeUseClause(const AdaValue &useClause) {
  // useTypeFlag was left by actUseClause for this clause, so it must be read before another use
  // clause sets it.
  actReport(expDeclUseCl(S.context, 0, actList(useClause), S.useTypeFlag));
}
void actBodyStubItem() { cntUnitMerge(); }

void actSubprogramDeclaration(AdaValue &value, const AdaValue &specification) {
  // The value keeps the subprogram's region for the rules above, while S.context returns to the
  // one its head saved, carried here by the specification.
  actSetHandle(value, S.context);
  actReport(expSubprogD(S.context, 0));
  S.context = specification.handle;
  cntStatement(0);
  // The head started a counter unit; with no body to follow, that unit is merged.
  cntUnitMerge();
}

void actSubprogramDeclarationAbstract(const AdaValue &specification, const AdaValue &abstractToken) {
  // The 1 marks the declaration as abstract; actSubprogramDeclaration passes 0.
  actReport(expSubprogD(S.context, 1));
  actTextFree(abstractToken);
  S.context = specification.handle;
  cntStatement(0);
  cntUnitMerge();
}

void actFunctionHead(AdaValue &value, const AdaValue &name) {
  if (genericHead(value, actList(name))) return;
  cntUnitStart(1);
  // Must be taken before the call below, which overwrites S.context with the new function's
  // region. The return type is not known yet, so null goes in and actFunctionSpecification
  // supplies it.
  actSetHandle(value, savedContext());
  actReport(expFunctionDesignator(S.context, actList(name), nullptr, nullptr, S.contextItems, S.subunitParent,
                               S.privateUnit, S.inFormalSubprogram, &S.context));
  unitDeclared();
}

// Same path as actFunctionHead, but the comment declarations are cleared right here; for functions
// that waits for actFunctionFormalPart.
void actProcedureHead(AdaValue &value, const AdaValue &name) {
  if (genericHead(value, actList(name))) return;
  cntUnitStart(1);
  actSetHandle(value, savedContext());
  actReport(expProcedureId(S.context, actList(name), S.contextItems, S.subunitParent, S.privateUnit,
                        S.inFormalSubprogram, &S.context));
  unitDeclared();
  cmmtDeclClearAll();
}

void actProcedureSpecification(AdaValue &value, const AdaValue &head) {
  // Passes on the region saved by the head, so that whatever closes the subprogram can restore it.
  actSetHandle(value, head.handle);
  expDeclComplete(S.context);
}

void actFunctionFormalPart() { cmmtDeclClearAll(); }

void actFunctionSpecification(AdaValue &value, const AdaValue &head, const AdaValue &subtypeMark) {
  // The return type has to be set before expDeclComplete declares the specification finished.
  actReport(expFunctionReturnType(S.context, ASYMHandle{}, actNode(subtypeMark)));
  actSetHandle(value, head.handle);
  expDeclComplete(S.context);
}

void actFormalPart() {
  yaccPendingDeclsSet(S.context);
  cmmtDeclContext();
}

void actParameterSpecificationHead(AdaValue &value, const AdaValue &identifiers) {
  ExpNode *result = nullptr;
  actReport(expPrmSpec(S.context, S.typeDecl, S.componentContext, actList(identifiers), &result));
  // The new specification becomes the origin of the references that follow, in the subtype mark
  // and the default, until actParameterSpecification or its access variant clears it.
  expRefOriginSet(result);
  actSetPointer(value, result);
}

namespace {
// S.pendingDecls owns its list, so the previous one is destroyed before it is replaced. The new
// list is stored even when the status reports a failure; the callers start it as null.
void declared(int status, LsList *decls) {
  lsDestroy(S.pendingDecls);
  S.pendingDecls = decls;
  actReport(status);
}
}  // namespace

void actParameterSpecification(const AdaValue &head, const AdaValue &mode, const AdaValue &subtypeMark,
                               const AdaValue &initialization) {
  LsList *decls = nullptr;
  const int status = expPrmSpecTypeInit(S.context, S.typeDecl, S.componentContext, actNode(head), actNode(initialization),
                                        actNode(subtypeMark), mode.integer, &decls);
  declared(status, decls);
  expRefOriginClear();
  cmmtDeclNew();
}

// Differs from actParameterSpecification in having no mode to pass and in freeing the text of the
// access token.
void actParameterSpecificationAccess(const AdaValue &head, const AdaValue &accessToken, const AdaValue &subtypeMark,
                                     const AdaValue &initialization) {
  LsList *decls = nullptr;
  const int status = expPrmSpecAccessTypeInit(S.context, S.typeDecl, S.componentContext, actNode(head),
                                              actNode(initialization), actNode(subtypeMark), &decls);
  declared(status, decls);
  expRefOriginClear();
  cmmtDeclNew();
  actTextFree(accessToken);
}

void actMode(AdaValue &value, int mode) { actSetInteger(value, mode); }

// The 0 stands for a real body; actBodyStub makes the same call with 1.
void actSubprogramBodyStart() { actReport(expSubprogBody(S.context, 0)); }

void actBodyBegin(const AdaValue &begin) {
  actReport(expStmtBlockBegin(S.context, S.labels, begin.line, begin.column));
  cntExecBegin(lexLine());
  // Frees the labels after the block has received them, so the first statement of the body starts
  // without any.
  memFree(S.labels, "yyparse");
  S.labels = nullptr;
}

// Sets up the name after end; actSubprogramBody puts both switches back.
void actSubprogramBodyEndStart() {
  expCallMatchOff();
  expEndRefOn();
}

void actSubprogramBody(AdaValue &value, const AdaValue &specification, const AdaValue &end,
                       const AdaValue &designator) {
  cntExecEnd();
  cntStatement(0);
  actSetHandle(value, S.context);
  expCallMatchOn();
  expEndRefOff();
  // Both closing calls work on the body's region and must precede the restore, statements first
  // and then the region with its end name.
  actReport(expStmtBodyEnd(S.context));
  actReport(expEndContext(S.context, end.line, end.column, actList(designator)));
  S.context = specification.handle;
  cmmtDeclClear();
}

void actPackageDeclaration() {
  cmmtDeclClear();
  cntStatement(0);
}

void actPackageHead(AdaValue &value, const AdaValue &name) {
  actSetPointer(value, name.pointer);
  // A generic package is not started here; likewise the subprogram heads return from genericHead
  // before they reach cntUnitStart.
  if (!S.genericPending) cntUnitStart(0);
}

void actPackageSpecificationHead(AdaValue &value, const AdaValue &head) {
  if (genericHead(value, actList(head))) return;
  // Saved before expPackageSpec replaces S.context; actPackageSpecification restores it through
  // head.handle.
  actSetHandle(value, savedContext());
  actReport(expPackageSpec(S.context, actList(head), S.contextItems, S.privateUnit, S.inFormalSubprogram, &S.context));
  unitDeclared();
}

void actEndRefOn() { expEndRefOn(); }

void actPackageSpecification(AdaValue &value, const AdaValue &head, const AdaValue &end,
                             const AdaValue &designator) {
  // Hands the finished package's region upwards before S.context leaves it, as its name is still
  // needed there, for example by actLibraryItem.
  actSetHandle(value, S.context);
  expEndRefOff();
  actReport(expEndContext(S.context, end.line, end.column, actList(designator)));
  S.context = head.handle;
  cmmtDeclClear();
}

// A body is not itself generic in its syntax, so genericHead is not asked. The 0 for cntUnitStart
// is the value used for packages, against 1 for subprograms.
void actPackageBodyHead(AdaValue &value, const AdaValue &name) {
  cntUnitStart(0);
  actSetHandle(value, savedContext());
  actReport(expPackageBody(S.context, actList(name), S.contextItems, S.subunitParent, &S.context));
  S.contextItems = nullptr;
  S.subunitParent = nullptr;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

void actPackageBody(AdaValue &value, const AdaValue &head, const AdaValue &end, const AdaValue &designator) {
  // Closes the executable part that actPackageStatementsBegin or actPackageStatementsNone opened.
  cntExecEnd();
  cntStatement(0);
  actSetHandle(value, S.context);
  expEndRefOff();
  actReport(expStmtBodyEnd(S.context));
  actReport(expEndContext(S.context, end.line, end.column, actList(designator)));
  S.context = head.handle;
  cmmtDeclClear();
}

void actUseClause(AdaValue &value, const AdaValue &name, const AdaValue &more, int useType) {
  // The first name goes to the front of those after it, so "use A, B" is kept as A, B. The flag
  // stays in S for the action that applies the clause, in a declarative part or a context clause.
  expListAdd(actList(more), LS_FIRST, actList(name));
  actSetPointer(value, more.pointer);
  S.useTypeFlag = useType;
  cntStatement(0);
}

void actLibraryItem(const AdaValue &item) { cntUnitName(item.handle); }

void actPackageRenamingHead(AdaValue &value, const AdaValue &head) {
  if (genericHead(value, actList(head))) return;
  // Saves S.context as it stands, without the replacement of a placeholder unit that savedContext
  // makes.
  actSetHandle(value, S.context);
  actReport(expPackageSpec(S.context, actList(head), S.contextItems, S.privateUnit, S.inFormalSubprogram, &S.context));
  S.contextItems = nullptr;
  S.privateUnit = 0;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

void actPackageRenaming(AdaValue &value, const AdaValue &saved, const AdaValue &name) {
  actSetHandle(value, S.context);
  actReport(expRenamePackage(S.context, actList(name)));
  S.privateUnit = 0;
  S.contextItems = nullptr;
  // Restored last, since expRenamePackage works on the region opened by the head.
  S.context = saved.handle;
}

// Renaming mode stays on while the renamed name is parsed and until actSubprogramRenaming has used
// it.
void actSubprogramRenamingStart() { expRenamingModeOn(S.context); }

void actSubprogramRenaming(AdaValue &value, const AdaValue &specification, const AdaValue &name) {
  actSetHandle(value, S.context);
  actReport(expRenameSubprog(S.context, actNode(name)));
  S.context = specification.handle;
  expRenamingModeOff();
}

void actLibraryPackageRenaming(const AdaValue &renaming, const AdaValue &semicolon) {
  cntStatement(0);
  // Uses the handle from the value, because actPackageRenaming has already set S.context back to
  // the saved region.
  expEnd(renaming.handle, semicolon.line, semicolon.column);
}

void actStatementCounted() { cntStatement(0); }

void actContextClause() {
  ASYMHandle unit{};
  // Opens a placeholder unit in the file's compilation. A head that finds it in S.context saves
  // the compilation instead, by way of savedContext, so the placeholder does not come back at the
  // unit's end.
  if (expCompUnit(fileCompilation(), &unit) != 0) unit = ASYMHandle{};
  S.context = unit;
}

void actWithClause(const AdaValue &name, const AdaValue &more) {
  // The names must be complete before the list joins the context items, which the next unit head
  // takes.
  expListAdd(actList(more), LS_FIRST, actList(name));
  expContextItemWith(S.contextItems, actList(more));
  cntStatement(0);
}

void actBodyStub(AdaValue &value, const AdaValue &head, int subprogram) {
  actSetHandle(value, S.context);
  // The 1 asks for a stub, not a real body; stubs of other kinds have a call of their own.
  actReport(subprogram ? expSubprogBody(S.context, 1) : expBodyStub(S.context));
  S.context = head.handle;
  cntStatement(0);
}

void actSubunitParent(const AdaValue &name) {
  lsDestroy(S.subunitParent);  // a subunit whose body never took it
  // S owns the parent name from here until a body head passes it on and clears the pointer.
  S.subunitParent = actList(name);
}

void actSubunit(AdaValue &value, const AdaValue &body) { actSetHandle(value, body.handle); }

void actFormalPartNone() { cmmtDeclContext(); }

void actParameterSeparator() {
  // Parameter specifications are counted at their separators, with argument 1 where statements
  // pass 0, unless paramCountOff is set.
  if (!S.paramCountOff) cntStatement(1);
}

void actPrivatePartStart() {
  actReport(expPrivatePartStart(S.context));
  cmmtDeclClear();
}

// Opens the executable part even without statements, so that cntExecEnd in actPackageBody has its
// counterpart.
void actPackageStatementsNone() { cntExecBegin(lexLine()); }

void actPackageStatementsBegin(const AdaValue &begin) {
  // Marks the statements as the package's initialization part, then goes on as actBodyBegin does:
  // block first, labels freed after it.
  cntInitPart();
  actReport(expStmtBlockBegin(S.context, S.labels, begin.line, begin.column));
  memFree(S.labels, "yyparse");
  S.labels = nullptr;
  cntExecBegin(lexLine());
}

void actNone(AdaValue &value) { value = AdaValue{}; }

void actListCreate(AdaValue &value) {
  LsList *names = nullptr;
  expListCreate(&names);
  actSetPointer(value, names);
}

void actListAppend(AdaValue &value, const AdaValue &names, const AdaValue &name) {
  // The name is itself a list, so expListAdd is used with LS_LAST to keep source order.
  expListAdd(actList(names), LS_LAST, actList(name));
  actSetPointer(value, names.pointer);
}

void actContextItemList() {
  lsDestroy(S.contextItems);  // a context clause whose unit never came
  // A generic formal part whose unit never came (a syntax error) must not take this unit over.
  S.genericPending = 0;
  S.genericUnit = ASYMHandle{};
  cntUnitPending();
  LsList *items = nullptr;
  expContextItemListCreate(&items);
  // A fresh list for actWithClause and actContextUseClause to fill; it stays null if creating it
  // failed without setting one.
  S.contextItems = items;
}

void actContextUseClause(const AdaValue &useClause) {
  expContextItemUse(S.contextItems, actList(useClause), S.useTypeFlag);
}

// The mark waits in S for the next unit head, which passes it on and sets it back to 0.
void actPrivateUnit(int flag) { S.privateUnit = flag; }
