// Grammar actions of declarations, types and representation clauses: a head
// declares the identifiers and makes them the origin of references, the full
// declaration completes them and offers them for comment association; type
// declarations keep the type and its name's position for the definition that
// follows, and records, variants, enumerations and access-to-subprogram types
// the region of their components.
#include <cstdint>

#include "ada/front/action_values.h"
#include "ada/front/actions.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/parse_state.h"

namespace {

// A reference and not a copy: what one action writes here is what the next one reads, and the
// type, region and pending list pass between actions this way.
YaccState &S = yaccState;

// The declared entities replace pendingDecls (read after the operation has written them).
void declared(int status, LsList *const *decls) {
  // The old list has to go before its pointer is overwritten. The new pointer is taken even when
  // status shows a failure; callers start it at null, so an operation that wrote nothing leaves no
  // pending declarations and no stale pointer.
  lsDestroy(S.pendingDecls);
  S.pendingDecls = *decls;
  actReport(status);
}

// The end of a declaration: references come from the region again; one statement.
void declarationDone() {
  // cmmtDeclNew receives no argument, so the callers set the pending declarations before they come
  // here. Clearing the origin first ends what the head action began.
  expRefOriginClear();
  cmmtDeclNew();
  cntStatement(0);
}

// A record region for an extension, unless the derived type made one, which then becomes the
// record extension.
void extensionRecord() {
  // A zero handle means that actDerivedType left no region. The 0, 1, 0 are then the abstract,
  // tagged and limited flags, in the order actRecordType passes them, so the new region is that of
  // a tagged record.
  if (expHandleCompare(S.componentContext, ASYMHandle{}) == 0)
    actReport(expRecTyDef(S.typeDecl, S.typeNameLine, S.typeNameColumn, 0, 1, 0, &S.componentContext));
  else
    expRecordExtension(S.componentContext);
}

}  // namespace

// Drops the type and region in the shared state so that no other declaration takes them for its
// own. A region left over here would make extensionRecord believe that the derived type had
// produced it.
void actTypeDeclarationItem() {
  expCompUnitIncompleteFree();
  S.typeDecl = ASYMHandle{};
  S.componentContext = ASYMHandle{};
}

void actUnitItem(const AdaValue &unit) { cntUnitName(unit.handle); }

// Differs from actUnitItem by the merge of counters, which comes before the unit's name is passed
// on.
void actInstantiationItem(const AdaValue &unit) {
  cntUnitMerge();
  cntUnitName(unit.handle);
}

void actNullDeclaration(const AdaValue &nullToken) {
  cntStatement(0);
  actTextFree(nullToken);
}

void actObjectHead(AdaValue &value, const AdaValue &identifiers) {
  ExpNode *result = nullptr;
  actReport(expObjectD(S.context, actList(identifiers), &result));
  // On failure result is whatever the operation left, null if it wrote nothing, and the same
  // pointer becomes both origin and value. The origin holds until declarationDone, so names in the
  // subtype and the initial value count as references from the object.
  expRefOriginSet(result);
  actSetPointer(value, result);
}

void actObject(const AdaValue &head, int isConstant, const AdaValue &aliased, const AdaValue &subtype,
               const AdaValue &initialization) {
  LsList *decls = nullptr;
  declared(expObjectDTypeInit(S.context, actNode(head), isConstant, aliased.integer, actNode(subtype),
                              actNode(initialization), &decls),
           &decls);
  declarationDone();
}

void actObjectArray(const AdaValue &head, int isConstant, const AdaValue &aliased, const AdaValue &array,
                    const AdaValue &initialization) {
  LsList *decls = nullptr;
  declared(expObjectDArray(S.context, actNode(head), isConstant, aliased.integer, actNode(array),
                           actNode(initialization), &decls),
           &decls);
  declarationDone();
}

void actNumber(const AdaValue &head, const AdaValue &aliased, const AdaValue &expression) {
  LsList *decls = nullptr;
  declared(expNumberD(S.context, actNode(head), aliased.integer, actNode(expression), &decls), &decls);
  declarationDone();
}

void actIdentifiersStart() { cmmtDeclStart(); }

void actIdentifiers(AdaValue &value, const AdaValue &identifier, const AdaValue &more) {
  // The names after this one are already in the list, so this one goes to the front to keep source
  // order. For A, B, C the list holds B, C when A arrives and becomes A, B, C.
  expStringRefListAdd(actList(more), LS_FIRST,
                      expStringRefCreate(identifier.text, identifier.line, identifier.column));
  actTextFree(identifier);
  actSetPointer(value, more.pointer);
}

void actTypeHead(const AdaValue &identifier) {
  // A failure does not stop the declaration: the handle is reset to zero, so the definition
  // actions that follow work on an empty handle and not on a partly written one.
  if (expTyD(S.context, S.genericPending, identifier.text, identifier.line, identifier.column, &S.typeDecl) != 0) {
    S.typeDecl = ASYMHandle{};
    yacc_SemErrReport();
  }
  expRefOriginSetEntity(S.typeDecl);
  actTextFree(identifier);
  yaccPendingDeclsSet(S.typeDecl);
  // The definition actions get no identifier, so the position is kept here for them. The text can
  // be freed above because expTyD has already run.
  S.typeNameLine = int32_t(identifier.line);
  S.typeNameColumn = identifier.column;
  // No statement is counted here. The closing action, actFullType, actIncompleteType or
  // actPrivateType, does that, so a type declaration counts once.
  cmmtDeclNew();
}

void actFullType() {
  // Components or enumeration literals may have replaced the pending declarations since
  // actTypeHead, so the type is made pending again before declarationDone offers it to the
  // comments.
  yaccPendingDeclsSet(S.typeDecl);
  S.componentContext = ASYMHandle{};
  declarationDone();
}

void actSubtypeHead(AdaValue &value, const AdaValue &identifier) {
  ASYMHandle subtype{};
  actReport(expSubtyDId(S.context, identifier.text, identifier.line, identifier.column, &subtype));
  actSetHandle(value, subtype);
  // If the operation failed, the handle is still the zero one from its initialisation, or what the
  // operation left in it, and is passed on unchanged to the value, the origin and the pending
  // declarations.
  expRefOriginSetEntity(subtype);
  yaccPendingDeclsSet(subtype);
}

void actSubtype(const AdaValue &identifier, const AdaValue &subtype, const AdaValue &indication) {
  // The definition is analysed while the origin is still the subtype, so names in the indication
  // are charged to it; the origin is cleared just after.
  actReport(expSubtyDDef(S.context, subtype.handle, actNode(indication)));
  expRefOriginClear();
  actTextFree(identifier);
  cmmtDeclNew();
  cntStatement(0);
}

void actSubtypeIndication(AdaValue &value, const AdaValue &mark, const AdaValue &constraint) {
  ExpNode *result = nullptr;
  actReport(expSubtyIndTyMkConstrt(actNode(mark), actNode(constraint), &result));
  actSetPointer(value, result);
}

void actSubtypeMark(AdaValue &value, const AdaValue &name, const AdaValue &suffix) {
  ExpNode *n = nullptr;
  actReport(expExpandedNameResolve(S.context, actList(name), &n));
  // With a suffix, as in Shape'Class, the attribute is first applied to the name and the outcome
  // is then turned back into a name node. The second step runs only if the first succeeded, so at
  // most one failure is reported for the pair.
  if (suffix.pointer) {
    ExpNode *a = nullptr;
    int status = expAttr(n, actNode(suffix), &a);
    if (status == 0) status = expNameAttr(a, &n);
    if (status != 0) {
      n = nullptr;
      yacc_SemErrReport();
    }
  }
  ExpNode *result = nullptr;
  // Runs after a failure too, then with a null node, so the value comes from this call in both
  // cases.
  actReport(expTyMkResolve(n, &result));
  actSetPointer(value, result);
}

void actConstraint(AdaValue &value, const AdaValue &operand, int kind) {
  using Op = int (*)(ExpNode *, ExpNode **);
  const Op op = kind == 0 ? expConstrtRngC : kind == 1 ? expConstrtFltgPointC : kind == 2 ? expConstrtFixedPointC
                                                                                            : expConstrtAggr;
  ExpNode *result = nullptr;
  // The address of result is passed and not its content, because C++ does not fix the order in
  // which arguments are evaluated. A failure yields null without a report.
  actSetPointer(value, actNullOnFailure(op(actNode(operand), &result), &result));
}

void actDerivedType(const AdaValue &isAbstract, const AdaValue &indication) {
  // The region is an output: a derived type that brings components leaves it non-zero, and
  // extensionRecord decides by that.
  actReport(expDerivedTyDef(S.typeDecl, isAbstract.integer, actNode(indication), S.typeNameLine, S.typeNameColumn,
                            &S.componentContext));
}

void actRangeConstraint(AdaValue &value, const AdaValue &rangeToken, const AdaValue &range) {
  ExpNode *result = nullptr;
  actReport(expRngCRANGERng(actNode(range), &result));
  actTextFree(rangeToken);
  actSetPointer(value, result);
}

void actRangeName(AdaValue &value, const AdaValue &name) {
  ExpNode *result = nullptr;
  actReport(expRngName(actNode(name), &result));
  actSetPointer(value, result);
}

void actRangeBounds(AdaValue &value, const AdaValue &low, const AdaValue &high) {
  ExpNode *result = nullptr;
  actReport(expRngSimExprSimExpr(actNode(low), actNode(high), &result));
  actSetPointer(value, result);
}

void actRangeSingle(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  actReport(expRngSimExpr(actNode(expression), &result));
  actSetPointer(value, result);
}

void actEnumerationStart() {
  // The literals that follow are declared in this region, so a failure resets it to zero instead
  // of keeping a handle from before.
  if (expEnumTyDef(S.typeDecl, S.typeNameLine, S.typeNameColumn, &S.componentContext) != 0)
    S.componentContext = ASYMHandle{};
}

void actEnumerationLiteral(const AdaValue &literal) {
  ASYMHandle declared{};
  actReport(expEnumLitSpec(S.typeDecl, S.componentContext, literal.text, literal.line, literal.column, &declared));
  // Each literal becomes the pending declaration in turn, so that a comment beside it goes to the
  // literal. actFullType makes the type pending again at the end.
  yaccPendingDeclsSet(declared);
  actTextFree(literal);
  cmmtDeclNew();
}

void actIntegerType(const AdaValue &range) {
  actReport(expIntegerTyDef(S.typeDecl, actNode(range), S.typeNameLine, S.typeNameColumn));
}

void actModularType(const AdaValue &modToken, const AdaValue &expression) {
  actReport(expModularTyDef(S.typeDecl, actNode(expression), S.typeNameLine, S.typeNameColumn));
  actTextFree(modToken);
}

void actFloatingType(const AdaValue &constraint) {
  expFltgTyDef(S.typeDecl, actNode(constraint), S.typeNameLine, S.typeNameColumn);
}

void actFixedType(const AdaValue &constraint) {
  expFixedTyDef(S.typeDecl, actNode(constraint), S.typeNameLine, S.typeNameColumn);
}

void actFloatingConstraint(AdaValue &value, const AdaValue &digitsToken, const AdaValue &digits,
                           const AdaValue &range) {
  ExpNode *result = nullptr;
  actReport(expFltgPointC(actNode(digits), actNode(range), &result));
  actTextFree(digitsToken);
  actSetPointer(value, result);
}

void actFixedConstraint(AdaValue &value, const AdaValue &deltaToken, const AdaValue &delta,
                        const AdaValue *digitsToken, const AdaValue *digits, const AdaValue &range) {
  ExpNode *result = nullptr;
  // Null for digits is what tells the operation that the type is not a decimal one.
  actReport(expFixedPointC(actNode(delta), digits ? actNode(*digits) : nullptr, actNode(range), &result));
  actTextFree(deltaToken);
  if (digitsToken) actTextFree(*digitsToken);  // a decimal type's DIGITS_ text, which nothing else frees
  actSetPointer(value, result);
}

void actConstrainedArrayType(const AdaValue &array) {
  expArrayTyDefCnstrnd(S.typeDecl, actNode(array), S.typeNameLine, S.typeNameColumn);
}

void actUnconstrainedArrayType(const AdaValue &index, const AdaValue &more, const AdaValue &aliased,
                               const AdaValue &component) {
  // more holds the index subtypes after the first, so the first is put in front: for (Row range
  // <>, Column range <>) it goes from Column to Row, Column.
  expNameListAdd(actList(more), LS_FIRST, actNode(index));
  actReport(expArrayTyDefUnconstrnd(S.typeDecl, actList(more), aliased.integer, actNode(component), S.typeNameLine,
                                    S.typeNameColumn));
}

void actUnconstrainedArrayObject(AdaValue &value, const AdaValue &index, const AdaValue &more,
                                 const AdaValue &aliased, const AdaValue &component) {
  expNameListAdd(actList(more), LS_FIRST, actNode(index));
  LsList *constraint = nullptr;
  // expCArrDef takes an index constraint, so the list of index subtypes is converted first. An
  // object declared this way then gets the same kind of array node as one from
  // actConstrainedArray.
  expIdxCRangeAttr(actList(more), &constraint);
  ExpNode *result = nullptr;
  expCArrDef(constraint, aliased.integer, actNode(component), &result);
  actSetPointer(value, result);
}

void actConstrainedArray(AdaValue &value, const AdaValue &constraint, const AdaValue &aliased,
                         const AdaValue &component) {
  ExpNode *result = nullptr;
  actReport(expCArrDef(actList(constraint), aliased.integer, actNode(component), &result));
  actSetPointer(value, result);
}

void actIndexSubtype(AdaValue &value, const AdaValue &name, const AdaValue &rangeToken) {
  ExpNode *result = nullptr;
  actReport(expIdxSubtyDef(actNode(name), &result));
  actTextFree(rangeToken);
  actSetPointer(value, result);
}

void actIndexConstraint(AdaValue &value, const AdaValue &first, const AdaValue &more) {
  LsList *constraint = nullptr;
  expIdxCCreate(&constraint);
  expIdxCAdd(constraint, actNode(first));
  // The first index is already in the new list, so walking the others from their head keeps source
  // order: (1 .. 3, 1 .. 4) gives 1 .. 3, then 1 .. 4. The old list is destroyed after the loop
  // because the loop still follows its links.
  if (LsList *others = actList(more)) {
    for (LsElement *e = others->first; e; e = e->next) expIdxCAdd(constraint, static_cast<ExpNode *>(e->datum));
    lsDestroy(others);
  }
  actSetPointer(value, constraint);
}

void actDiscreteRange(AdaValue &value, const AdaValue &range) {
  ExpNode *result = nullptr;
  actSetPointer(value, actNullOnFailure(expDscrRngRng(actNode(range), &result), &result));
}

void actDiscreteRangeName(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint) {
  ExpNode *result = nullptr;
  actReport(expDscrRngNameRngC(actNode(name), actNode(rangeConstraint), &result));
  actSetPointer(value, result);
}

void actRecordType(const AdaValue &isAbstract, const AdaValue &tagged, const AdaValue &limited) {
  actReport(expRecTyDef(S.typeDecl, S.typeNameLine, S.typeNameColumn, isAbstract.integer, tagged.integer,
                        limited.integer, &S.componentContext));
}

void actNullComponents() { expIncompleteTyD(S.componentContext); }

void actComponentHead(AdaValue &value, const AdaValue &identifiers) {
  ExpNode *result = nullptr;
  // The region may be that of the record or of a variant inside it, whichever is current, while
  // the type stays the same. That is how a component ends up in the right variant.
  actReport(expCmponD(S.typeDecl, S.componentContext, actList(identifiers), &result));
  expRefOriginSet(result);
  actSetPointer(value, result);
}

void actComponent(const AdaValue &head, const AdaValue &aliased, const AdaValue &subtype,
                  const AdaValue &initialization) {
  LsList *decls = nullptr;
  declared(expCmponDTypeInit(S.typeDecl, S.componentContext, actNode(head), aliased.integer, actNode(subtype),
                             actNode(initialization), &decls),
           &decls);
  declarationDone();
}

void actDiscriminantsOpen() { cmmtDeclClearAll(); }

void actDiscriminants(AdaValue &value, int known) {
  cmmtDeclContext();
  actSetInteger(value, known);
}

void actDiscriminantHead(AdaValue &value, const AdaValue &identifiers) {
  ExpNode *result = nullptr;
  actReport(expDiscrSpec(S.typeDecl, actList(identifiers), &result));
  expRefOriginSet(result);
  actSetPointer(value, result);
}

void actDiscriminant(const AdaValue &head, const AdaValue *accessToken, const AdaValue &mark,
                     const AdaValue &initialization) {
  LsList *decls = nullptr;
  // Both operations take the initial value before the subtype mark, the reverse of this action's
  // own parameters.
  const int status =
      accessToken ? expDiscrSpecAccessTypeInit(S.typeDecl, actNode(head), actNode(initialization), actNode(mark), &decls)
                  : expDiscrSpecTypeInit(S.typeDecl, actNode(head), actNode(initialization), actNode(mark), &decls);
  declared(status, &decls);
  // These two calls stand in for declarationDone, which would also count a statement; a
  // discriminant is not counted as one.
  expRefOriginClear();
  cmmtDeclNew();
  if (accessToken) actTextFree(*accessToken);
}

void actVariantPartStart(AdaValue &value, const AdaValue &discriminant) {
  // The enclosing region has to be saved before the next call overwrites it. The discriminant's
  // text is left for actVariantPart to free.
  actSetHandle(value, S.componentContext);
  actReport(expVariantPart(S.typeDecl, S.componentContext, discriminant.text, discriminant.line,
                           discriminant.column, &S.componentContext));
}

void actVariantPart(const AdaValue &saved, const AdaValue &discriminant) {
  // Undoes actVariantPartStart. With a record region, the start saves it and sets the part's; each
  // variant saves the part's and sets its own, then restores the part's; this line brings back the
  // record's, so nested variant parts unwind in order.
  S.componentContext = saved.handle;
  actTextFree(discriminant);
  cntStatement(0);
}

void actVariantStart(AdaValue &value, const AdaValue &choice, const AdaValue &choices) {
  actSetHandle(value, S.componentContext);
  // The first choice goes in front of the later ones. A choice that was rejected is null and is
  // left out, so when A | B with a failed A passes on just B.
  if (choice.pointer && choices.pointer) lsAdd(actList(choices), LS_FIRST, choice.pointer);
  // On failure the region is zeroed and not left at the variant part's, so the components that
  // follow are not declared directly in the part.
  if (expVariant(S.componentContext, actList(choices), &S.componentContext) != 0) {
    S.componentContext = ASYMHandle{};
    yacc_SemErrReport();
  }
}

void actComponentRegionRestore(const AdaValue &saved) { S.componentContext = saved.handle; }

void actChoice(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  actSetPointer(value, actNullOnFailure(expChoiceSimExpr(actNode(expression), &result), &result));
}

void actChoiceNameRange(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint) {
  ExpNode *result = nullptr;
  actReport(expChoiceNameRngC(actNode(name), actNode(rangeConstraint), &result));
  actSetPointer(value, result);
}

void actChoiceRange(AdaValue &value, const AdaValue &low, const AdaValue &high) {
  ExpNode *result = nullptr;
  actReport(expChoiceSimExprSimExpr(actNode(low), actNode(high), &result));
  actSetPointer(value, result);
}

void actAccessType(const AdaValue &accessToken, const AdaValue &modifier, const AdaValue &indication) {
  expAccessTyDef(S.typeDecl, modifier.integer, actNode(indication));
  actTextFree(accessToken);
}

void actAccessSubprogramStart(const AdaValue &accessToken, const AdaValue &isProtected, int function) {
  const int status =
      function ? expAccessTyDefFunction(S.typeDecl, isProtected.integer, S.typeNameLine, S.typeNameColumn,
                                        &S.componentContext)
               : expAccessTyDefProcedure(S.typeDecl, isProtected.integer, S.typeNameLine, S.typeNameColumn,
                                         &S.componentContext);
  // Drops the region on failure, so the parameters are not declared in one left from earlier.
  if (status != 0) S.componentContext = ASYMHandle{};
  actTextFree(accessToken);
  cmmtDeclClearAll();
}

void actAccessSubprogram(const AdaValue *returnMark) {
  if (returnMark) actReport(expFunctionReturnType(S.context, S.componentContext, actNode(*returnMark)));
  // The return type above still needs the region, so it is closed last.
  S.componentContext = ASYMHandle{};
}

void actIncompleteType() {
  // No cmmtDeclNew here: actTypeHead has already made the type pending and called it, and nothing
  // has been declared since that would need the type to be pending again.
  expRefOriginClear();
  cntStatement(0);
}

void actPrivateType(const AdaValue *discriminants, const AdaValue &isAbstract, const AdaValue &tagged,
                    const AdaValue &limited) {
  // Without a discriminant part 1 is passed, the same as for a part with known discriminants; a
  // part given with known as 0 passes 0.
  actReport(expPrivTyDef(S.typeDecl, discriminants ? discriminants->integer : 1, isAbstract.integer, tagged.integer,
                         limited.integer, S.typeNameLine, S.typeNameColumn));
  expRefOriginClear();
  cntStatement(0);
}

void actObjectRenaming(const AdaValue &head, const AdaValue &mark, const AdaValue &name) {
  LsList *decls = nullptr;
  declared(expRenameObject(S.context, actNode(head), actNode(mark), actNode(name), &decls), &decls);
  declarationDone();
}

void actExceptionRenaming(const AdaValue &head, const AdaValue &renamed) {
  LsList *decls = nullptr;
  declared(expException(S.context, actNode(head), actNode(renamed), &decls), &decls);
  declarationDone();
}

void actException(const AdaValue &head) {
  LsList *decls = nullptr;
  // Unlike declared, a failure is not reported, and a partly built list is destroyed, which leaves
  // the pending declarations empty.
  if (expExptnD(S.context, actNode(head), &decls) != 0) {
    lsDestroy(decls);
    decls = nullptr;
  }
  lsDestroy(S.pendingDecls);
  S.pendingDecls = decls;
  declarationDone();
}

void actLengthClause(const AdaValue &attribute, const AdaValue &expression) {
  actReport(expLengthClause(actNode(attribute), actNode(expression)));
  cntStatement(0);
}

void actEnumerationClause(const AdaValue &head, const AdaValue &aggregate) {
  expEnumRepClause(actNode(head), actNode(aggregate));
  cntStatement(0);
}

void actRecordClauseName(const AdaValue &head) { actReport(expRepClauseName(actNode(head), &S.repType)); }

void actReferencesOff() {
  expUnknownEntitiesOff();
  expRefsOff();
  expCallMatchOff();
}

void actReferencesOn() {
  expUnknownEntitiesOn();
  expRefsOn();
  expCallMatchOn();
}

void actRecordClause() {
  // The type is cleared so that it does not outlast the clause, and references are switched on
  // again because each component clause ends with them off.
  S.repType = ASYMHandle{};
  cntStatement(0);
  actReferencesOn();
}

void actModClause(const AdaValue &modToken, const AdaValue &expression) {
  expRecordRepClause(S.repType, actNode(expression));
  actTextFree(modToken);
  cntStatement(0);
}

void actComponentClause(const AdaValue &name, const AdaValue &position, const AdaValue &rangeToken,
                        const AdaValue &range) {
  expCmponClause(S.repType, actNode(name), actNode(position), actNode(range));
  actTextFree(rangeToken);
  cntStatement(0);
  actReferencesOff();
}

void actAddressClause(const AdaValue &name, const AdaValue &expression) {
  // Call matching stays off until the address clause itself has been analysed, not just during the
  // lookup, and the name's text is freed after its last use.
  expCallMatchOff();
  ExpNode *result = nullptr;
  actReport(exp_NameSimN(S.context, ASYMHandle{}, name.line, name.column, name.text, &result));
  actReport(expAddressClause(result, actNode(expression)));
  expCallMatchOn();
  actTextFree(name);
  cntStatement(0);
}

void actClauseHead(AdaValue &value, const AdaValue &name) {
  // Here call matching is off for the lookup alone. The text can be freed at once, since later
  // actions work with the node.
  expCallMatchOff();
  ExpNode *result = nullptr;
  actReport(exp_NameSimN(S.context, ASYMHandle{}, name.line, name.column, name.text, &result));
  expCallMatchOn();
  actTextFree(name);
  actSetPointer(value, result);
}

void actIdentifiersCreate(AdaValue &value) {
  LsList *identifiers = nullptr;
  expStringRefListCreate(&identifiers);
  actSetPointer(value, identifiers);
}

void actIdentifiersAppend(AdaValue &value, const AdaValue &identifiers, const AdaValue &identifier) {
  expStringRefListAdd(actList(identifiers), LS_LAST,
                      expStringRefCreate(identifier.text, identifier.line, identifier.column));
  actTextFree(identifier);
  actSetPointer(value, identifiers.pointer);
}

void actPlainListCreate(AdaValue &value) {
  LsList *l = nullptr;
  lsCreate(&l);
  actSetPointer(value, l);
}

void actPlainListAppend(AdaValue &value, const AdaValue &list, const AdaValue &element) {
  // Actions such as actChoice yield null on failure; skipping null keeps such elements out, so
  // code that walks the list does not meet them.
  if (element.pointer && list.pointer) lsAdd(actList(list), LS_LAST, element.pointer);
  actSetPointer(value, list.pointer);
}

void actFlagToken(AdaValue &value, int flag, const AdaValue &token) {
  actTextFree(token);
  actSetInteger(value, flag);
}

void actExtensionRecord() { extensionRecord(); }

void actExtensionNullRecord(const AdaValue &nullToken) {
  // The null record still gets a region, or has the derived type's region made into an extension,
  // just like a record with components; the token text is the one difference.
  extensionRecord();
  actTextFree(nullToken);
}

// A private extension has no visible components, yet it takes the same path, so the type is set up
// as an extension as well.
void actExtensionPrivate() { extensionRecord(); }
