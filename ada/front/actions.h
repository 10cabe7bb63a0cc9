// The Ada grammar's actions: what each production does when the parser
// reduces it (grammar.y names the production beside each call). An action
// receives its production's values and writes the production's value into
// `value`, which holds its first symbol's value on entry. The actions keep the
// shared parse state (parse_state.h), call the semantic analysis (EXP), the
// counters and the comment hooks, and free every token text they consume.
#pragma once

#include "ada/front/scanner.h"

using AdaValue = AdaParseValue;

// ---- compilation units, subprograms and packages ----
void actPragmaStart();
void actPragma(const AdaValue &identifier, const AdaValue &arguments);
void actPragmaArgument(AdaValue &value, const AdaValue &expression);
void actPragmaArgumentNamed(AdaValue &value, const AdaValue &identifier, const AdaValue &expression);
void actPragmaArgumentsNone(AdaValue &value);
void actPragmaArgumentListFirst(AdaValue &value, const AdaValue &association);
void actPragmaArgumentListNext(AdaValue &value, const AdaValue &list, const AdaValue &association);
void actDeclarativePart();
void actDeclarativeItemBasic();
void actDeclarativeItemBody(const AdaValue &body);
void actDeclarativeUseClause(const AdaValue &useClause);
void actBodyStubItem();
void actSubprogramDeclaration(AdaValue &value, const AdaValue &specification);
void actSubprogramDeclarationAbstract(const AdaValue &specification, const AdaValue &abstractToken);
void actFunctionHead(AdaValue &value, const AdaValue &name);
void actProcedureHead(AdaValue &value, const AdaValue &name);
void actProcedureSpecification(AdaValue &value, const AdaValue &head);
void actFunctionFormalPart();
void actFunctionSpecification(AdaValue &value, const AdaValue &head, const AdaValue &subtypeMark);
void actFormalPart();
void actParameterSpecificationHead(AdaValue &value, const AdaValue &identifiers);
void actParameterSpecification(const AdaValue &head, const AdaValue &mode, const AdaValue &subtypeMark,
                               const AdaValue &initialization);
void actParameterSpecificationAccess(const AdaValue &head, const AdaValue &accessToken, const AdaValue &subtypeMark,
                                     const AdaValue &initialization);
void actMode(AdaValue &value, int mode);
void actSubprogramBodyStart();
void actBodyBegin(const AdaValue &begin);
void actSubprogramBodyEndStart();
void actSubprogramBody(AdaValue &value, const AdaValue &specification, const AdaValue &end,
                       const AdaValue &designator);
void actPackageDeclaration();
void actPackageHead(AdaValue &value, const AdaValue &name);
void actPackageSpecificationHead(AdaValue &value, const AdaValue &head);
void actEndRefOn();
void actPackageSpecification(AdaValue &value, const AdaValue &head, const AdaValue &end,
                             const AdaValue &designator);
void actPackageBodyHead(AdaValue &value, const AdaValue &name);
void actPackageBody(AdaValue &value, const AdaValue &head, const AdaValue &end, const AdaValue &designator);
// useType separates Ada's two forms of the clause, as in use Text_Utils; and use type Counter;,
// while name and more carry the first name and the ones after it.
void actUseClause(AdaValue &value, const AdaValue &name, const AdaValue &more, int useType);
void actLibraryItem(const AdaValue &item);
void actPackageRenamingHead(AdaValue &value, const AdaValue &head);
void actPackageRenaming(AdaValue &value, const AdaValue &saved, const AdaValue &name);
void actSubprogramRenamingStart();
void actSubprogramRenaming(AdaValue &value, const AdaValue &specification, const AdaValue &name);
void actLibraryPackageRenaming(const AdaValue &renaming, const AdaValue &semicolon);
void actStatementCounted();
void actContextClause();
void actWithClause(const AdaValue &name, const AdaValue &more);
void actBodyStub(AdaValue &value, const AdaValue &head, int subprogram);
void actSubunitParent(const AdaValue &name);
void actSubunit(AdaValue &value, const AdaValue &body);
void actFormalPartNone();
void actParameterSeparator();
void actPrivatePartStart();
void actPackageStatementsNone();
void actPackageStatementsBegin(const AdaValue &begin);
void actNone(AdaValue &value);  // value := 0
void actListCreate(AdaValue &value);  // of expanded names
void actListAppend(AdaValue &value, const AdaValue &list, const AdaValue &name);
void actContextItemList();
void actContextUseClause(const AdaValue &useClause);
void actPrivateUnit(int flag);

// ---- names and expressions ----
void actNameSimple(AdaValue &value, const AdaValue &simpleName, int lookahead);
void actNameCharacter(AdaValue &value, const AdaValue &literal);
void actNameOperator(AdaValue &value, const AdaValue &symbol);
void actNameIndexed(AdaValue &value, const AdaValue &prefix, const AdaValue &aggregate);
void actNameSelected(AdaValue &value, const AdaValue &prefix, const AdaValue &selector);
void actNameAttribute(AdaValue &value, const AdaValue &attribute);
void actPrefix(AdaValue &value, const AdaValue &name);
// kind: the selector or attribute designator's token: identifier, character_literal, string_literal
// (an operator symbol), ALL_, ACCESS_, DIGITS_, DELTA_ or RANGE_.
void actSelector(AdaValue &value, const AdaValue &token, int kind);
void actAttributeDesignator(AdaValue &value, const AdaValue &token, int kind);
void actAttributeReference(AdaValue &value, const AdaValue &prefix, const AdaValue &designator);
void actParenOpen();
// extension is a pointer because Ada allows an aggregate with or without an ancestor part, as in
// (Parent with X => 1) and (X => 1).
void actAggregate(AdaValue &value, const AdaValue *extension, const AdaValue &first, const AdaValue &more);
// The form without components, as in (null record) or, with an ancestor part, (Parent with null
// record).
void actAggregateNullRecord(AdaValue &value, const AdaValue *extension, const AdaValue &nullToken);
void actAssociation(AdaValue &value, const AdaValue &expression);
void actAssociationChoices(AdaValue &value, const AdaValue &choice, const AdaValue &more, const AdaValue &expression);
void actAssociationRange(AdaValue &value, const AdaValue &low, const AdaValue &high);
void actAssociationNameRange(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint);
void actRelation(AdaValue &value, const AdaValue &expression);
void actRelationOperator(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right);
void actFactor(AdaValue &value, const AdaValue &primary);
void actFactorPower(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right);
void actFactorAbs(AdaValue &value, const AdaValue &op, const AdaValue &primary);
void actFactorNot(AdaValue &value, const AdaValue &op, const AdaValue &primary);
void actPrimaryNumber(AdaValue &value, const AdaValue &literal);
void actPrimaryNull(AdaValue &value, const AdaValue &nullToken);
void actPrimaryAllocator(AdaValue &value, const AdaValue &allocator);
void actPrimaryQualified(AdaValue &value, const AdaValue &qualified);
void actPrimaryName(AdaValue &value, const AdaValue &name);
void actPrimaryAggregate(AdaValue &value, const AdaValue &aggregate);
void actQualifiedExpression(AdaValue &value, const AdaValue &prefix, const AdaValue &aggregate);
// aggregate is a pointer because Ada lets an allocator stand with or without a parenthesised part,
// as in new Node and new Buffer (1 .. 80).
void actAllocator(AdaValue &value, const AdaValue &subtypeMark, const AdaValue *aggregate);
void actAllocatorQualified(AdaValue &value, const AdaValue &subtypeMark, const AdaValue &aggregate);
void actCondition(AdaValue &value, const AdaValue &expression);
void actDottedName(AdaValue &value, const AdaValue &designator);  // a new list of one reference
void actDottedNameNext(AdaValue &value, const AdaValue &list, const AdaValue &designator);
void actDottedIdentifier(AdaValue &value, const AdaValue &identifier);
void actDottedIdentifierNext(AdaValue &value, const AdaValue &prefix, const AdaValue &identifier);
void actAssociationsNone(AdaValue &value);  // a new empty list
void actAssociationsNext(AdaValue &value, const AdaValue &more, const AdaValue &association);
// The two short-circuit forms have the small values 1 and 2, distinct from the other three, so the
// single kind argument of actLogical can tell all five operators apart.
enum { ACT_AND = 292, ACT_OR = 305, ACT_XOR = 314, ACT_AND_THEN = 1, ACT_OR_ELSE = 2 };
// op: the AND_, OR_ or XOR_ token; kind: one of the ACT_ operators.
void actLogical(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right, int kind);
void actExpressionPass(AdaValue &value, const AdaValue &relation);
void actMembership(AdaValue &value, const AdaValue &expression, const AdaValue &negated, const AdaValue &range);
void actNot(AdaValue &value, const AdaValue &notToken);
void actSimpleTerm(AdaValue &value, const AdaValue &term);
void actSimpleUnary(AdaValue &value, const AdaValue &op, const AdaValue &term);
void actSimpleBinary(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &term);
void actTermFactor(AdaValue &value, const AdaValue &factor);
void actTermMultiply(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &factor);
void actNameListCreate(AdaValue &value);
void actNameListAppend(AdaValue &value, const AdaValue &list, const AdaValue &name);

// ---- statements ----
void actLoopRange(AdaValue &value, const AdaValue &range);
void actLoopRangeName(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint);
void actStatement();
void actProcedureCall(const AdaValue &name, const AdaValue &semicolon);
void actLabel(AdaValue &value, const AdaValue &name);
void actNullStatement(const AdaValue &nullToken, const AdaValue &semicolon);
void actAssignment(const AdaValue &name, const AdaValue &expression, const AdaValue &semicolon);
void actConditionStart();
void actIfStart();
void actIfThen(const AdaValue &ifToken, const AdaValue &condition, const AdaValue &thenToken);
void actIfEnd(const AdaValue &end, const AdaValue &semicolon);
void actCaseIs(AdaValue &value, const AdaValue &caseToken, const AdaValue &expression, const AdaValue &isToken);
void actCaseEnd(const AdaValue &saved, const AdaValue &end, const AdaValue &semicolon);
void actCaseWhen(const AdaValue &when, const AdaValue &choice, const AdaValue &choices, const AdaValue &arrow);
void actLoopId(AdaValue &value, const AdaValue &id);
void actLoopStart(const AdaValue &id, const AdaValue &scheme, const AdaValue &loop);
void actLoopEnd(const AdaValue &saved, const AdaValue &id, const AdaValue &end, const AdaValue &name, const AdaValue &semicolon);
void actWhileScheme(AdaValue &value, const AdaValue &whileToken, const AdaValue &condition);
void actForStart();
void actForScheme(AdaValue &value, const AdaValue &forToken, const AdaValue &identifier, const AdaValue &reverse, const AdaValue &range);
void actBlockBegin(const AdaValue &begin);
void actBlockEnd(const AdaValue &id, const AdaValue &saved, const AdaValue &end, const AdaValue &designator);
void actExit(const AdaValue &exitToken, const AdaValue &name, const AdaValue &semicolon);
void actExitWhen(const AdaValue &exitToken, const AdaValue &name, const AdaValue &condition, const AdaValue &semicolon);
void actReturn(const AdaValue &returnToken, const AdaValue &expression, const AdaValue &semicolon);
void actGotoStart();
void actGoto(const AdaValue &gotoToken, const AdaValue &target, const AdaValue &semicolon);
void actCallMatchOff();
void actAcceptName(AdaValue &value, const AdaValue &acceptToken, const AdaValue &name);
void actAccept(const AdaValue &name, const AdaValue &saved, const AdaValue &body, const AdaValue &semicolon);
void actRequeue(const AdaValue &requeueToken, const AdaValue &name, const AdaValue &semicolon);
void actDelay(const AdaValue &delayToken, const AdaValue &expression, const AdaValue &semicolon);
void actSelectEnd(const AdaValue &end, const AdaValue &semicolon, int clearDecls);
void actSelectStart(const AdaValue &selectToken);
void actSelectElse(const AdaValue &elseToken);
void actSelectOr(const AdaValue &orToken);
void actThenAbort(const AdaValue &thenToken, const AdaValue &abortToken);
void actAbort(const AdaValue &abortToken, const AdaValue &name, const AdaValue &names, const AdaValue &semicolon);
void actHandlerWhen();
// identifier is a pointer because Ada lets a handler name the occurrence or leave it out, as in
// when E : Constraint_Error => and when Constraint_Error =>.
void actHandler(AdaValue &value, const AdaValue &when, const AdaValue *identifier, const AdaValue &choice, const AdaValue &choices);
void actRestoreContext(const AdaValue &saved);
void actExceptionChoice(AdaValue &value, const AdaValue &name);
void actOthersChoice(AdaValue &value);
void actRaiseStart();
void actRaise(const AdaValue &raiseToken, const AdaValue &name, const AdaValue &semicolon);
void actLabelsNone();
void actLabelAdd(const AdaValue &label);
void actElsifStart();
void actElsifThen(const AdaValue &elsifToken, const AdaValue &condition, const AdaValue &thenToken);
void actElse(const AdaValue &elseToken);
void actStatementIdNone(AdaValue &value);
void actStatementId(const AdaValue &name);
void actSchemeNone(AdaValue &value);
void actFlag(AdaValue &value, int flag);
void actDeclarePartNone(AdaValue &value);
void actDeclare(AdaValue &value, const AdaValue &declareToken);
void actWhenCondition(AdaValue &value, const AdaValue &condition);
void actEntryIndex(const AdaValue &index);
void actAcceptNoBody(AdaValue &value);
void actAcceptDo();
void actAcceptEndStart();
void actAcceptBody(AdaValue &value, const AdaValue &end, const AdaValue &designator);
void actSelectGuard(const AdaValue &when, const AdaValue &condition, const AdaValue &arrow);
void actTerminate(const AdaValue &terminateToken, const AdaValue &semicolon);
void actChoicesCreate(AdaValue &value);
void actChoicesAppend(AdaValue &value, const AdaValue &choices, const AdaValue &choice);
void actCodeStatement(const AdaValue &expression, const AdaValue &semicolon);

// ---- declarations, types and representation clauses ----
void actTypeDeclarationItem();
// Reads the unit's handle, so the production has to pass a value that was set as a handle and not
// as a pointer or text.
void actUnitItem(const AdaValue &unit);
void actInstantiationItem(const AdaValue &unit);
void actNullDeclaration(const AdaValue &nullToken);
// identifiers is a list of string references, as built by actIdentifiers or actIdentifiersCreate.
// The value is the head node, to be passed to the action that completes the declaration. Until
// that action runs, references are charged to the new objects.
void actObjectHead(AdaValue &value, const AdaValue &identifiers);
// aliased is read as an integer flag, subtype and initialization as nodes. The result goes to the
// shared pending declarations and not to a production value.
void actObject(const AdaValue &head, int isConstant, const AdaValue &aliased, const AdaValue &subtype, const AdaValue &initialization);
// array is a node from actConstrainedArray or actUnconstrainedArrayObject; otherwise the contract
// is that of actObject.
void actObjectArray(const AdaValue &head, int isConstant, const AdaValue &aliased, const AdaValue &array, const AdaValue &initialization);
void actNumber(const AdaValue &head, const AdaValue &aliased, const AdaValue &expression);
void actIdentifiersStart();
// more has to hold a list already. It is changed in place and handed on as the value, so the
// caller must not treat the two as separate lists.
void actIdentifiers(AdaValue &value, const AdaValue &identifier, const AdaValue &more);
// Produces no value: the type's handle and the position of its name go into the shared state,
// where the definition actions below find them. It therefore has to run before each of those
// actions.
void actTypeHead(const AdaValue &identifier);
// Runs after the definition action, since it drops the component region that the definition was
// using and counts the completed declaration.
void actFullType();
// Leaves the identifier's text alive. The matching actSubtype takes the same identifier and frees
// it, so the two have to be called as a pair.
void actSubtypeHead(AdaValue &value, const AdaValue &identifier);
// subtype is the handle that actSubtypeHead produced, indication a node from actSubtypeIndication.
void actSubtype(const AdaValue &identifier, const AdaValue &subtype, const AdaValue &indication);
void actSubtypeIndication(AdaValue &value, const AdaValue &mark, const AdaValue &constraint);
// name is a list of name parts and not a node. A null pointer in suffix means that no attribute
// follows the name.
void actSubtypeMark(AdaValue &value, const AdaValue &name, const AdaValue &suffix);
// kind picks how operand is read: 0 as a range constraint, 1 as a floating point one, 2 as a fixed
// point one, and other values as an aggregate, the form that index and discriminant constraints
// take in Ada.
void actConstraint(AdaValue &value, const AdaValue &operand, int kind);
// May leave a component region in the shared state. The extension actions look at it, so for an
// extension this call has to come first.
void actDerivedType(const AdaValue &isAbstract, const AdaValue &indication);
void actRangeConstraint(AdaValue &value, const AdaValue &rangeToken, const AdaValue &range);
void actRangeName(AdaValue &value, const AdaValue &name);
void actRangeBounds(AdaValue &value, const AdaValue &low, const AdaValue &high);
// Takes a range written as one expression; actRangeBounds takes the two-sided form such as 1 ..
// 10, and actRangeName one given by a name. The three yield the same kind of node, so later
// actions need not know which form was written.
void actRangeSingle(AdaValue &value, const AdaValue &expression);
void actEnumerationStart();
// Needs the region made by actEnumerationStart, and frees the literal's text.
void actEnumerationLiteral(const AdaValue &literal);
void actIntegerType(const AdaValue &range);
void actModularType(const AdaValue &modToken, const AdaValue &expression);
void actFloatingType(const AdaValue &constraint);
void actFixedType(const AdaValue &constraint);
void actFloatingConstraint(AdaValue &value, const AdaValue &digitsToken, const AdaValue &digits, const AdaValue &range);
// digitsToken and digits are null for an ordinary fixed point type and set for a decimal one:
// delta 0.1 range 0.0 .. 9.9 passes null for both, delta 0.01 digits 8 passes both.
void actFixedConstraint(AdaValue &value, const AdaValue &deltaToken, const AdaValue &delta, const AdaValue *digitsToken, const AdaValue *digits, const AdaValue &range);
void actConstrainedArrayType(const AdaValue &array);
// Completes the current type declaration, so it has no value. actUnconstrainedArrayObject takes
// the same parts for an object declaration and yields an array node instead.
void actUnconstrainedArrayType(const AdaValue &index, const AdaValue &more, const AdaValue &aliased, const AdaValue &component);
void actUnconstrainedArrayObject(AdaValue &value, const AdaValue &index, const AdaValue &more, const AdaValue &aliased, const AdaValue &component);
void actConstrainedArray(AdaValue &value, const AdaValue &constraint, const AdaValue &aliased, const AdaValue &component);
void actIndexSubtype(AdaValue &value, const AdaValue &name, const AdaValue &rangeToken);
// Uses up more: its list is destroyed and the value is a new list. more may hold null when there
// is a single index.
void actIndexConstraint(AdaValue &value, const AdaValue &first, const AdaValue &more);
void actDiscreteRange(AdaValue &value, const AdaValue &range);
void actDiscreteRangeName(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint);
// The three arguments are integer flags. The region it stores is where the following
// actComponentHead and actVariantPartStart calls declare their entities.
void actRecordType(const AdaValue &isAbstract, const AdaValue &tagged, const AdaValue &limited);
void actNullComponents();
// Has to be followed by actComponent with the node it yields, which ends the reference origin that
// this call sets.
void actComponentHead(AdaValue &value, const AdaValue &identifiers);
void actComponent(const AdaValue &head, const AdaValue &aliased, const AdaValue &subtype, const AdaValue &initialization);
void actDiscriminantsOpen();
// The value is known itself, which actPrivateType later reads through its discriminants pointer.
void actDiscriminants(AdaValue &value, int known);
void actDiscriminantHead(AdaValue &value, const AdaValue &identifiers);
// accessToken is null for a discriminant with a plain subtype mark and set for one written as Next
// : access Node, in which case its text is freed here.
void actDiscriminant(const AdaValue &head, const AdaValue *accessToken, const AdaValue &mark, const AdaValue &initialization);
// The value is the enclosing region. It has to be kept and given to actVariantPart as saved,
// together with the same discriminant, whose text is still owned by the parser in between.
void actVariantPartStart(AdaValue &value, const AdaValue &discriminant);
void actVariantPart(const AdaValue &saved, const AdaValue &discriminant);
// The value is the region of the variant part, to be given back through actComponentRegionRestore
// once the variant's components are done.
void actVariantStart(AdaValue &value, const AdaValue &choice, const AdaValue &choices);
void actComponentRegionRestore(const AdaValue &saved);
// Yields null when the analysis rejects the expression, and reports nothing itself;
// actChoiceNameRange and actChoiceRange do report.
void actChoice(AdaValue &value, const AdaValue &expression);
void actChoiceNameRange(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint);
void actChoiceRange(AdaValue &value, const AdaValue &low, const AdaValue &high);
void actAccessType(const AdaValue &accessToken, const AdaValue &modifier, const AdaValue &indication);
// function is 0 for access procedure and non-zero for access function. The region stays open for
// the parameters until actAccessSubprogram closes it.
void actAccessSubprogramStart(const AdaValue &accessToken, const AdaValue &isProtected, int function);
// returnMark is null for a procedure. For a function it is the subtype mark's node, attached to
// the region that actAccessSubprogramStart opened.
void actAccessSubprogram(const AdaValue *returnMark);
void actIncompleteType();
// discriminants is null when the declaration has no discriminant part; otherwise its integer is
// the value set by actDiscriminants.
void actPrivateType(const AdaValue *discriminants, const AdaValue &isAbstract, const AdaValue &tagged, const AdaValue &limited);
void actObjectRenaming(const AdaValue &head, const AdaValue &mark, const AdaValue &name);
void actExceptionRenaming(const AdaValue &head, const AdaValue &renamed);
void actException(const AdaValue &head);
void actLengthClause(const AdaValue &attribute, const AdaValue &expression);
void actEnumerationClause(const AdaValue &head, const AdaValue &aggregate);
// Stores the record type of the clause in the shared state. actModClause and actComponentClause
// read it from there, and actRecordClause clears it, so they have to run between these two.
void actRecordClauseName(const AdaValue &head);
// Switches off three things together: reports of unknown entities, references and call matching.
// actReferencesOn is the counterpart and has to follow before ordinary code is parsed again.
void actReferencesOff();
void actReferencesOn();
void actRecordClause();
void actModClause(const AdaValue &modToken, const AdaValue &expression);
// Ends with references switched off, so it must be used inside a record clause, whose closing
// actRecordClause switches them on again.
void actComponentClause(const AdaValue &name, const AdaValue &position, const AdaValue &rangeToken, const AdaValue &range);
void actAddressClause(const AdaValue &name, const AdaValue &expression);
// Looks the name up and yields its node, the kind of head that actEnumerationClause and
// actRecordClauseName expect.
void actClauseHead(AdaValue &value, const AdaValue &name);
void actIdentifiersCreate(AdaValue &value);
// Adds at the end, for lists that grow from left to right; actIdentifiers adds at the front of a
// list whose later names were read first.
void actIdentifiersAppend(AdaValue &value, const AdaValue &identifiers, const AdaValue &identifier);
void actPlainListCreate(AdaValue &value);
// Accepts a null element and then leaves the list as it was, so a rejected element does not end up
// in it.
void actPlainListAppend(AdaValue &value, const AdaValue &list, const AdaValue &element);
void actFlagToken(AdaValue &value, int flag, const AdaValue &token);
// The extension actions rely on actDerivedType having run for the same type, and differ among
// themselves in the token text they free.
void actExtensionRecord();
void actExtensionNullRecord(const AdaValue &nullToken);
void actExtensionPrivate();

// ---- generics, tasks, protected units and entries ----
void actTaskSpecificationStart(AdaValue &value, const AdaValue &identifier);
void actTypeDeclEnd();
void actTaskSpecification(AdaValue &value, const AdaValue &saved, const AdaValue &definition);
void actUnitDeclaration(const AdaValue &);
void actTaskBodyHead(AdaValue &value, const AdaValue &name);
void actProtectedSpecificationStart(AdaValue &value, const AdaValue &identifier);
void actProtectedBodyHead(AdaValue &value, const AdaValue &name);
void actRestoreRegion(const AdaValue &region);
void actEntryBodyStart(AdaValue &value, const AdaValue &name);
void actEntryBarrier(const AdaValue &condition);
void actEntryHead(AdaValue &value, const AdaValue &identifier);
void actEntryFamily(const AdaValue &range);
void actGenericSubprogram(AdaValue &value, const AdaValue &formalPart, const AdaValue &specification);
void actGenericPackage(AdaValue &value, const AdaValue &formalPart, const AdaValue &unit, int merge);
void actGenericRenaming(AdaValue &value, const AdaValue &formalPart, const AdaValue &head, const AdaValue &name);
void actGenericFormalPart(AdaValue &value, const AdaValue &genericToken);
void actFormalObjectHead(AdaValue &value, const AdaValue &identifiers);
void actFormalObject(const AdaValue &head, const AdaValue &mode, const AdaValue &mark, const AdaValue &initialization);
void actFormalType();
void actFormalPrivateType();
void actFormalSubprogramStart();
void actFormalSubprogram(const AdaValue &specification);
void actFormalPackageStart(AdaValue &value);
void actFormalPackage(const AdaValue &saved, const AdaValue &name, const AdaValue &actuals);
void actFormalUseClause(const AdaValue &useClause);
void actFormalTypeDefinition(const AdaValue &token, int kind, const AdaValue *digitsToken);
void actInstantiation(AdaValue &value, const AdaValue &head, const AdaValue &name, const AdaValue &actuals);
void actGenericActualPart(AdaValue &value, const AdaValue &first, const AdaValue &more);
void actTaskTypeFlag(int flag);
void actTaskDefinition(AdaValue &value, const AdaValue &end, const AdaValue &designator);
void actEntryIndexSpec(const AdaValue &entry);
// Ada has three cases here: with procedure P is Q; names the default, with procedure P is <>; uses
// the box, and with procedure P; has neither.
void actFormalSubprogramDefault(const AdaValue *name, int box);
void actAssociationsCreate(AdaValue &value);
void actAssociationAppend(AdaValue &value, const AdaValue &associations, const AdaValue &association);
// selector is a pointer because Ada allows both named and positional actuals, as in Item =>
// Integer and plain Integer.
void actGenericAssociation(AdaValue &value, const AdaValue *selector, const AdaValue &actual);
