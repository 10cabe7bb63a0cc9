// Grammar actions of generics, tasks, protected units and entries. A generic
// formal part declares its generic unit before the formal parameters, under
// the kind and name the generic-unit pre-pass recorded at the line of
// GENERIC_, so that the specification after the formal part takes that unit
// over; formal subprograms and packages declare units of their own.
#include <cstdint>
#include <strings.h>

#include "ada/front/action_values.h"
#include "ada/front/actions.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/generics.h"
#include "ada/front/parse_state.h"
#include "ada/front/source_file.h"

namespace {

// Reference to the one global parser state. The actions hand work to each other through it: a head
// action moves S.context inward and a later action puts the outer region back.
YaccState &S = yaccState;

// Gives the region a head action should save for later restoring. A pending unit is not a region
// to go back to, so the file's current unit stands in for it; when fileCurrentUnit returns
// nonzero, the result is an empty handle.
ASYMHandle savedContext() {
  if (!expIsPendingUnit(S.context)) return S.context;
  ASYMHandle h{};
  return fileCurrentUnit(&h) == 0 ? h : ASYMHandle{};
}

// A task or protected specification's start: its region, and its type for a discriminant part.
void unitSpecification(AdaValue &value, const AdaValue &identifier, int protectedUnit) {
  cntUnitStart(0);
  // The outer region must go into the value before the call below, which overwrites S.context with
  // the new unit. Swapped, the value would hold the inner unit and the outer region would be lost.
  actSetHandle(value, S.context);
  actReport(protectedUnit ? expProtectedSpec(S.context, identifier.text, identifier.line, identifier.column,
                                             S.taskTypeFlag, &S.context)
                          : expTaskSpec(S.context, identifier.text, identifier.line, identifier.column,
                                        S.taskTypeFlag, &S.context));
  actTextFree(identifier);
  yaccPendingDeclsSet(S.context);
  // For a type, the unit also serves as S.typeDecl, which the name actions pass to exp_NameSimN
  // while the discriminant part is parsed. actTypeDeclEnd clears it again.
  if (S.taskTypeFlag) S.typeDecl = S.context;
  cmmtDeclNew();
}

}  // namespace

void actTaskSpecificationStart(AdaValue &value, const AdaValue &identifier) {
  unitSpecification(value, identifier, 0);
}

void actTypeDeclEnd() { S.typeDecl = ASYMHandle{}; }

void actTaskSpecification(AdaValue &value, const AdaValue &saved, const AdaValue &definition) {
  actSetHandle(value, S.context);
  actReport(expEndContext(S.context, uint32_t(S.taskEndLine), uint16_t(S.taskEndColumn), actList(definition)));
  S.context = saved.handle;
}

void actUnitDeclaration(const AdaValue &) { cntStatement(0); }

void actTaskBodyHead(AdaValue &value, const AdaValue &name) {
  cntUnitStart(1);
  // Takes savedContext() rather than S.context, so that a pending unit is not what gets restored
  // after the body.
  actSetHandle(value, savedContext());
  actReport(expTaskBody(S.context, name.text, name.line, name.column, S.contextItems, S.subunitParent, &S.context));
  actTextFree(name);
  // The context items and the subunit parent belong to this body alone. Left set, they would be
  // passed on again with the next unit head.
  S.subunitParent = nullptr;
  S.contextItems = nullptr;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

void actProtectedSpecificationStart(AdaValue &value, const AdaValue &identifier) {
  unitSpecification(value, identifier, 1);
}

void actProtectedBodyHead(AdaValue &value, const AdaValue &name) {
  cntUnitStart(0);
  actSetHandle(value, S.context);
  actReport(
      expProtectedBody(S.context, name.text, name.line, name.column, S.contextItems, S.subunitParent, &S.context));
  actTextFree(name);
  S.subunitParent = nullptr;
  yaccPendingDeclsSet(S.context);
  S.contextItems = nullptr;
  cmmtDeclNew();
}

// Counterpart of the head actions that store the outer region in their value before entering a new
// one.
void actRestoreRegion(const AdaValue &region) { S.context = region.handle; }

void actEntryBodyStart(AdaValue &value, const AdaValue &name) {
  cntUnitStart(1);
  actSetHandle(value, S.context);
  actReport(expEntryBodyId(S.context, name.text, name.line, name.column, &S.context));
  cmmtDeclClearAll();
}

// Works on S.context, so it has to run after actEntryBodyStart has made the entry body current and
// before the outer region is restored.
void actEntryBarrier(const AdaValue &condition) { actReport(expEntryBarrier(S.context, actNode(condition))); }

void actEntryHead(AdaValue &value, const AdaValue &identifier) {
  actSetHandle(value, S.context);
  actReport(expEntryD(S.context, identifier.text, identifier.line, identifier.column, &S.context));
  actTextFree(identifier);
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
  cmmtDeclClearAll();
}

// Adds the family's index range to the entry in S.context, hence it must follow actEntryHead.
void actEntryFamily(const AdaValue &range) { actReport(expEntryFamilyDscrRng(S.context, actNode(range))); }

// expSubprogD needs the subprogram still in S.context, so it comes before the return to the region
// saved by the formal part. The value is the specification's handle, not the formal part's.
void actGenericSubprogram(AdaValue &value, const AdaValue &formalPart, const AdaValue &specification) {
  actReport(expSubprogD(S.context, 0));
  S.context = formalPart.handle;
  actSetHandle(value, specification.handle);
  cntUnitMerge();
}

void actGenericPackage(AdaValue &value, const AdaValue &formalPart, const AdaValue &unit, int merge) {
  S.context = formalPart.handle;
  actSetHandle(value, unit.handle);
  if (merge) cntUnitMerge();
}

void actGenericRenaming(AdaValue &value, const AdaValue &formalPart, const AdaValue &head, const AdaValue &name) {
  actReport(expRenameSubprog(S.context, actNode(name)));
  S.context = formalPart.handle;
  actSetHandle(value, head.handle);
  // Leaves call matching on, the same state actNameSimple leaves behind after a prefix.
  expCallMatchOn();
  cntUnitMerge();
}

void actGenericFormalPart(AdaValue &value, const AdaValue &genericToken) {
  cntUnitStart(0);
  actSetHandle(value, savedContext());
  // Two regions open in turn: expGenUnitD sets S.context to the generic declaration, and one of
  // the calls below then declares the procedure, function or package from there and moves
  // S.context on to it.
  actReport(expGenUnitD(S.context, S.contextItems, &S.context));
  // Cleared at once, so the context items go to the generic declaration only and the unit calls
  // below receive null.
  S.contextItems = nullptr;
  char *kind = nullptr;
  LsList *names = nullptr;
  pass1LookupGen(fileGenerics(), genericToken.line, genericToken.column, &kind, &names);
  // The comparison ignores case, so "PROCEDURE" matches too. A null kind, when the lookup has no
  // entry, fails both tests and ends in the package branch.
  if (kind && strcasecmp(kind, "procedure") == 0) {
    actReport(expProcedureId(S.context, names, S.contextItems, S.subunitParent, S.privateUnit, S.inFormalSubprogram,
                             &S.context));
    S.subunitParent = nullptr;
  } else if (kind && strcasecmp(kind, "function") == 0) {
    actReport(expFunctionDesignator(S.context, names, nullptr, nullptr, S.contextItems, S.subunitParent,
                                    S.privateUnit, S.inFormalSubprogram, &S.context));
    S.subunitParent = nullptr;
  } else {
    actReport(expPackageSpec(S.context, names, S.contextItems, S.privateUnit, S.inFormalSubprogram, &S.context));
  }
  S.contextItems = nullptr;
  S.privateUnit = 0;
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
  S.genericPending = 1;
  // Recorded only now, when S.context is the inner unit; taken earlier it would name the region
  // that expGenUnitD opened.
  S.genericUnit = S.context;
  memFree(kind, "pass1LookupGen");
}

void actFormalObjectHead(AdaValue &value, const AdaValue &identifiers) {
  ExpNode *result = nullptr;
  actReport(expGenPrmD(S.context, actList(identifiers), &result));
  // Stays set while the subtype mark and the default expression are reduced, and actFormalObject
  // clears it after the declaration is complete.
  expRefOriginSet(result);
  actSetPointer(value, result);
}

void actFormalObject(const AdaValue &head, const AdaValue &mode, const AdaValue &mark,
                     const AdaValue &initialization) {
  LsList *decls = nullptr;
  const int status =
      expGenPrmDObject(S.context, actNode(head), actNode(initialization), actNode(mark), mode.integer, &decls);
  // The new declarations replace the pending ones: the old list is destroyed before its pointer is
  // overwritten. The status is reported after the swap, so S.pendingDecls is up to date even when
  // the call failed.
  lsDestroy(S.pendingDecls);
  S.pendingDecls = decls;
  actReport(status);
  expRefOriginClear();
  cmmtDeclNew();
  cntStatement(0);
}

void actFormalType() {
  // Must precede the reset of S.typeDecl two lines down, or the pending declaration would be an
  // empty handle.
  yaccPendingDeclsSet(S.typeDecl);
  S.componentContext = ASYMHandle{};
  S.typeDecl = ASYMHandle{};
  expRefOriginClear();
  cmmtDeclContext();
  cntStatement(0);
}

void actFormalPrivateType() {
  S.componentContext = ASYMHandle{};
  S.typeDecl = ASYMHandle{};
}

// The unit calls in actGenericFormalPart take this flag as an argument. It has to be set before
// the specification is reduced, and actFormalSubprogram clears it.
void actFormalSubprogramStart() { S.inFormalSubprogram = 1; }

void actFormalSubprogram(const AdaValue &specification) {
  cntUnitMerge();
  // The name and expSubprogD both need the formal subprogram in S.context, so the outer region is
  // restored only after them.
  cntUnitName(S.context);
  actReport(expSubprogD(S.context, 0));
  S.inFormalSubprogram = 0;
  S.context = specification.handle;
  cntStatement(0);
}

void actFormalPackageStart(AdaValue &value) {
  // Despite its name the flag covers formal packages too; actFormalPackage resets it.
  S.inFormalSubprogram = 1;
  actSetHandle(value, S.context);
}

void actFormalPackage(const AdaValue &saved, const AdaValue &name, const AdaValue &actuals) {
  // The 1 marks a formal package; actInstantiation passes 0 to the same operation for an ordinary
  // instance.
  actReport(expGenInstan(S.context, 1, actList(name), actList(actuals)));
  S.inFormalSubprogram = 0;
  S.context = saved.handle;
  cntStatement(0);
}

void actFormalUseClause(const AdaValue &useClause) {
  actReport(expDeclUseCl(S.context, 1, actList(useClause), S.useTypeFlag));
}

void actFormalTypeDefinition(const AdaValue &token, int kind, const AdaValue *digitsToken) {
  expGenFormalTyDef(S.typeDecl, token.line, token.column, kind);
  actTextFree(token);
  if (digitsToken) actTextFree(*digitsToken);
}

void actInstantiation(AdaValue &value, const AdaValue &head, const AdaValue &name, const AdaValue &actuals) {
  // Keeps the instance's handle as the value before S.context returns to the region saved in the
  // head.
  actSetHandle(value, S.context);
  actReport(expGenInstan(S.context, 0, actList(name), actList(actuals)));
  S.context = head.handle;
  cntStatement(0);
}

void actGenericActualPart(AdaValue &value, const AdaValue &first, const AdaValue &more) {
  // The first association arrives apart from the rest and goes to the front: for (A, B, C), `more`
  // holds B and C, and the result is A, B, C. A null first is left out and the others stay.
  if (first.pointer && more.pointer) lsAdd(actList(more), LS_FIRST, first.pointer);
  actSetPointer(value, more.pointer);
}

// Read by unitSpecification for tasks and protected units alike, so it must be set before the
// start action of either.
void actTaskTypeFlag(int flag) { S.taskTypeFlag = flag; }

void actTaskDefinition(AdaValue &value, const AdaValue &end, const AdaValue &designator) {
  expEndRefOff();
  actSetPointer(value, designator.pointer);
  S.taskEndLine = int32_t(end.line);
  S.taskEndColumn = end.column;
  cmmtDeclClear();
}

void actEntryIndexSpec(const AdaValue &entry) {
  actReport(expEntryIndexSpec(S.context));
  S.context = entry.handle;
}

void actFormalSubprogramDefault(const AdaValue *name, int box) {
  // Three cases: "is <>" is the box and is tested first, "is Name" supplies a default, and neither
  // leaves the formal without one. S.context must still be the formal subprogram here.
  if (box) actReport(expFormalSubprogBox(S.context));
  else if (name) actReport(expFormalSubprogDefault(S.context, actNode(*name)));
  else actReport(expFormalSubprog(S.context));
}

void actAssociationsCreate(AdaValue &value) {
  LsList *associations = nullptr;
  expGenAscListCreate(&associations);
  actSetPointer(value, associations);
}

void actAssociationAppend(AdaValue &value, const AdaValue &associations, const AdaValue &association) {
  // A failed association is skipped and the list lives on: with the second of three null, two
  // remain. Component associations differ, since there one failure discards the whole list.
  if (association.pointer && associations.pointer) lsAdd(actList(associations), LS_LAST, association.pointer);
  actSetPointer(value, associations.pointer);
}

void actGenericAssociation(AdaValue &value, const AdaValue *selector, const AdaValue &actual) {
  ExpNode *result = nullptr;
  int status;
  if (selector) {
    status = expGenAsc(selector->text, selector->line, selector->column, actNode(actual), &result);
    actTextFree(*selector);  // the operation copies the formal's name
  } else {
    // A positional actual has no selector token to take a position from, so the lexer's current
    // position is used.
    const LexPosition at = lexPosition();
    status = expGenAsc(nullptr, at.line, at.column, actNode(actual), &result);
  }
  actSetPointer(value, actNullOnFailure(status, &result));
}
