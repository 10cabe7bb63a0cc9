// The semantic analysis's interface to the front end (EXP): the run and its
// compilations, the grammar actions' operations on regions, declarations,
// types, names, expressions and statements, the string references (a text with
// its position) that the grammar and the generic-unit pre-pass pass on, the
// pending error and the grammar's modes.
//
// Regions and declared entities travel as ASYMHandle by value; resolver nodes
// as opaque ExpNode pointers; lists as LsList pointers. Positions are a line
// and a column. A status of 0 is success; any other leaves an error pending
// (expErrCode, expErrText). A list handed to an operation as its operand
// (names, choices, associations, context items, parent names) becomes the
// operation's; a list it only adds to (first argument of the ...Add and
// ContextItem operations) stays the caller's. Texts are copied, never taken.
#pragma once

#include <cstdint>

#include "ada/library/asym.h"
#include "base/list.h"

// A declaration by name is enough here because the store is only passed by pointer; code that
// reads its members needs the full definition.
struct ALDatabase;
// Incomplete in this header, so a caller can keep and pass node pointers but cannot read, copy or
// take the size of a node.
struct ExpNode;  // a resolver node: a name, an expression, a range, a constraint, ...

// A plain struct without a destructor: freeing the struct alone leaves the text behind, and
// copying the struct gives two holders of one text.
struct ExpStringRef {
  char *text;  // owned copy
  uint32_t line;
  // Sixteen bits, as in every operation below that takes a column, while lines have 32. A larger
  // value is reduced modulo 65536 on the way in, so column 65537 would arrive as 1.
  uint16_t column;
};

// ---- the run and its files ----
using ExpAbortHook = void (*)(const char *text);
using ExpFileHook = void (*)();
// Both hooks are plain function pointers without a context argument, so whatever state they work
// on must be reachable by other means, such as a static variable.
void expInit(ALDatabase *store, ExpAbortHook parserAbort, ExpFileHook fileHook);
int expLibraryCreate(ALDatabase *store, const char *name);
void expCurrentLibrary(ASYMHandle *library);
void exp_Finish();
// Starts the compilation of a source file; 0, the handle filled.
int expCompilation(ASYMHandle library, const char *path, ASYMHandle *compilation);
void expFileEnd(ASYMHandle compilation);  // after a file's parse
// Resets what the analysis keeps per compilation unit; the scanner calls it at every file's end.
void expReset();
void decReset();  // after a unit is written
void decLinkParamsSet(int flag);  // parameter associations recorded as relations
// Mask the result before testing it: a return of 0x10000 has zero in its low 16 bits and so means
// equal, although a bare test against 0 would take it for a difference.
int expHandleCompare(ASYMHandle a, ASYMHandle b);  // 0 in the low 16 bits when equal

// ---- the pending error of the last failed operation ----
int expErrCode();          // 0, or 100 to 187
// The caller must not free this pointer. Code and text describe one failure and are held by the
// module, not by the failed call, so read both before expErrClear or a further operation that may
// fail.
const char *expErrText();  // the name or expression concerned; owned by the module
void expErrClear();
// prefix and the current error's text, into *text (allocated when it holds null).
void expErrPrint(const char *prefix, char **text);

// ---- modes the grammar switches ----
void expCallMatchOn();
// The switches in this group return nothing, so a caller cannot learn the former setting in order
// to restore it. Whoever turns a mode on has to reach the matching call on error paths too, or the
// mode can leak into what is parsed next.
void expCallMatchOff();
void expUnknownEntitiesOn();
void expUnknownEntitiesOff();
void expRefsOn();
void expRefsOff();
void expTypeRefSet();
void expTypeRefClear();
void expEndRefOn();
void expEndRefOff();
// This setting is the one to return to: there is no separate off call, so after the names of a
// raise statement or a handler have been dealt with, this call ends the special treatment.
void expExcptnRefUse();  // exception names referenced as plain uses again
void expExcptnRefRaise();
void expExcptnRefHandle();
void expRenamingModeOn(ASYMHandle region);
void expRenamingModeOff();
// An origin can be given as a node or, by the next call, as an entity; expRefOriginClear takes no
// argument and serves both.
void expRefOriginSet(ExpNode *origins);
void expRefOriginSetEntity(ASYMHandle entity);
void expRefOriginClear();

// ---- string references and lists ----
// A new reference holding a copy of text.
ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column);
// Since the list frees what it holds, a reference that has been added must not be freed by the
// caller or put into a second list, which would free it twice.
void expStringRefListCreate(LsList **list);  // frees its references and their texts
int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference);  // null adds nothing
void expListCreate(LsList **list);      // a list of lists
// The caller has given up the element in either case: it is held by the list, or already destroyed
// when there is no list. Using or destroying it afterwards as one's own is an error.
void expListAdd(LsList *list, int32_t position, LsList *element);  // without a list the element is destroyed
void expNameListCreate(LsList **list);
// Because a missing name is skipped silently, the list can be shorter than the sequence in the
// source: three names of which one failed to resolve give two entries.
void expNameListAdd(LsList *list, int32_t position, ExpNode *name);  // nothing without a name
// Returns a status, unlike the neighbouring create operations, so test it before using the list.
int expChoiceListCreate(LsList **list);
void expGenAscListCreate(LsList **list);
void expContextItemListCreate(LsList **list);
// Takes an untyped pointer to fit a callback; code that already holds an ExpNode can call the
// typed form below and keep the compiler's check.
void expCBFreeCmponAsc(void *association);  // a list's free callback
void expFreeCmponAsc(ExpNode *association);

// ---- compilation units, context clauses, program units ----
int expCompUnit(ASYMHandle compilation, ASYMHandle *unit);
int expIsPendingUnit(ASYMHandle region);
// The context list lives across several calls: expContextItemListCreate makes it, this call and
// expContextItemUse extend it, and the operation that opens the unit finally takes it over. After
// that the caller must neither extend nor free it.
void expContextItemWith(LsList *contextItems, LsList *names);
// In Ada "use P" makes the package's visible declarations directly visible, while "use type T"
// does so only for the primitive operators of T, hence the flag.
void expContextItemUse(LsList *contextItems, LsList *useClause, int useType);
void expPragma(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *arguments);
int expDeclUseCl(ASYMHandle region, int formal, LsList *useClause, int useType);
void expDeclComplete(ASYMHandle region);
// The name is a list because a child unit is written with its ancestors, as in A.B.C with three
// parts. Nothing here says whether a declaration or a body is coming: the parser learns that only
// after the profile, from ";" or "is", and then calls expSubprogD or expSubprogBody.
int expProcedureId(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, int privateUnit,
                   int formalSubprogram, ASYMHandle *unit);
int expFunctionDesignator(ASYMHandle region, LsList *name, ExpNode *reserved1, ExpNode *reserved2,
                          LsList *contextItems, LsList *parent, int privateUnit, int formalSubprogram,
                          ASYMHandle *unit);
// Separate from the designator because the return type follows the formal parameters in the
// source; procedures have no such step.
int expFunctionReturnType(ASYMHandle region, ASYMHandle componentRegion, ExpNode *subtypeMark);
int expSubprogD(ASYMHandle region, int isAbstract);
int expSubprogBody(ASYMHandle region, int flag);
// Has no parent list, unlike the package body: in Ada only a body can be a subunit. The private
// flag is the reverse case, since "private" is written on the declaration and not on the body.
int expPackageSpec(ASYMHandle region, LsList *name, LsList *contextItems, int privateUnit, int formalSubprogram,
                   ASYMHandle *unit);
int expPackageBody(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, ASYMHandle *unit);
int expPrivatePartStart(ASYMHandle region);
// First of two steps. The names before the colon are gathered into head, and one of the two
// ...TypeInit operations below completes them once the type is known. For "A, B : Integer := 0" a
// single head covers two parameters, which is why the second step hands back a list.
int expPrmSpec(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers,
               ExpNode **head);
int expPrmSpecTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                       ExpNode *initialization, ExpNode *subtypeMark, int mode, LsList **declared);
// Takes no mode because an access parameter in Ada has mode "in" and the source cannot state
// another.
int expPrmSpecAccessTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                             ExpNode *initialization, ExpNode *subtypeMark, LsList **declared);
// Ada lets the name after "end" be left out, but a name that is given must repeat the unit's own,
// including the parents of a child unit, hence a list.
int expEndContext(ASYMHandle region, uint32_t line, uint16_t column, LsList *designator);
void expEnd(ASYMHandle renaming, uint32_t line, uint16_t column);
int expRenamePackage(ASYMHandle region, LsList *name);
// Takes a resolver node where the package renaming takes a plain name list: a subprogram name can
// be overloaded, and it is the profile of the renaming that settles which one is meant.
int expRenameSubprog(ASYMHandle region, ExpNode *name);
int expBodyStub(ASYMHandle region);
int expStmtBodyEnd(ASYMHandle region);

// ---- declarations, types, representation clauses ----
void expCompUnitIncompleteFree();
// Gathers the names before the parser knows what they declare. What follows the colon then selects
// the operation that receives head: object, array object, number, exception or renaming.
int expObjectD(ASYMHandle region, LsList *identifiers, ExpNode **head);
int expObjectDTypeInit(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *subtypeIndication,
                       ExpNode *initialization, LsList **declared);
// The array type is anonymous. By Ada's rules "A, B : array (1 .. 3) of T" gives A and B two
// different types, so one cannot be assigned to the other.
int expObjectDArray(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *arrayDefinition,
                    ExpNode *initialization, LsList **declared);
// A number declaration has no type, as in "Max : constant := 10", so only the expression is
// passed; Ada requires it to be static.
int expNumberD(ASYMHandle region, ExpNode *head, int aliased, ExpNode *expression, LsList **declared);
int expExptnD(ASYMHandle region, ExpNode *head, LsList **declared);
int expException(ASYMHandle region, ExpNode *head, ExpNode *renamed, LsList **declared);
int expRenameObject(ASYMHandle region, ExpNode *head, ExpNode *subtypeMark, ExpNode *name, LsList **declared);
// The handle is made before the definition is read; the ...TyDef operation matching the definition
// is then given that handle, so this call has to come first and succeed.
int expTyD(ASYMHandle region, int generic, const char *name, uint32_t line, uint16_t column, ASYMHandle *type);
void expIncompleteTyD(ASYMHandle componentRegion);
int expSubtyDId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *subtype);
int expSubtyDDef(ASYMHandle region, ASYMHandle subtype, ExpNode *subtypeIndication);
int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result);
int expTyMkResolve(ExpNode *name, ExpNode **result);
// Bridges the two forms in which names travel, turning a list of name parts into a resolver node.
// The list is used up by the call.
int expExpandedNameResolve(ASYMHandle region, LsList *name, ExpNode **result);
int expConstrtRngC(ExpNode *rangeConstraint, ExpNode **result);
int expConstrtFltgPointC(ExpNode *constraint, ExpNode **result);
int expConstrtFixedPointC(ExpNode *constraint, ExpNode **result);
int expConstrtAggr(ExpNode *aggregate, ExpNode **result);
int expRngCRANGERng(ExpNode *range, ExpNode **result);
int expRngName(ExpNode *name, ExpNode **result);
int expRngSimExpr(ExpNode *expression, ExpNode **result);
// A low bound above the high one is legal Ada and denotes an empty range: "1 .. 0" has no values
// and must not be treated as an error.
int expRngSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result);
int expDscrRngRng(ExpNode *range, ExpNode **result);
int expDscrRngNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result);
int expFltgPointC(ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result);
// Ordinary and decimal fixed point share this operation: "delta 0.01 range 0.0 .. 1.0" has no
// digits, while the decimal form "delta 0.01 digits 15" has both and may lack the range.
int expFixedPointC(ExpNode *delta, ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result);
int expEnumTyDef(ASYMHandle type, uint32_t line, uint16_t column, ASYMHandle *componentRegion);
// Literals must be handed over in source order, since Ada numbers them by their place: (Red,
// Green, Blue) has positions 0, 1 and 2. The region is the one expEnumTyDef filled.
int expEnumLitSpec(ASYMHandle type, ASYMHandle componentRegion, const char *text, uint32_t line, uint16_t column,
                   ASYMHandle *literal);
int expIntegerTyDef(ASYMHandle type, ExpNode *rangeConstraint, uint32_t line, uint16_t column);
// The single expression is the modulus, not the last value: "mod 8" has the values 0 to 7, and 7 +
// 1 gives 0.
int expModularTyDef(ASYMHandle type, ExpNode *expression, uint32_t line, uint16_t column);
void expFltgTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column);
void expFixedTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column);
void expIdxCCreate(LsList **constraint);
// Called once for each dimension, in order: "(1 .. 3, 1 .. 4)" takes two calls and describes 12
// components.
void expIdxCAdd(LsList *constraint, ExpNode *discreteRange);
void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint);
int expIdxSubtyDef(ExpNode *name, ExpNode **result);
// The resulting node fits both uses of a constrained array definition, the anonymous type in
// expObjectDArray and the named one in expArrayTyDefCnstrnd. The unconstrained form has no such
// node, as Ada allows it only in a type declaration.
int expCArrDef(LsList *indexConstraint, int aliased, ExpNode *subtypeIndication, ExpNode **result);
void expArrayTyDefCnstrnd(ASYMHandle type, ExpNode *arrayDefinition, uint32_t line, uint16_t column);
int expArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, ExpNode *subtypeIndication,
                            uint32_t line, uint16_t column);
int expRecTyDef(ASYMHandle type, uint32_t line, uint16_t column, int isAbstract, int tagged, int limited,
                ASYMHandle *componentRegion);
// Works on a component region that must already exist; for a derived type expDerivedTyDef fills
// one.
void expRecordExtension(ASYMHandle componentRegion);
int expPrivTyDef(ASYMHandle type, int definite, int isAbstract, int tagged, int limited, uint32_t line,
                 uint16_t column);
int expDerivedTyDef(ASYMHandle type, int isAbstract, ExpNode *subtypeIndication, uint32_t line, uint16_t column,
                    ASYMHandle *componentRegion);
// A general access type, written with "all" or "constant", can designate aliased declared objects;
// a pool-specific one can designate only objects made by an allocator.
void expAccessTyDef(ASYMHandle type, int generalAccess, ExpNode *subtypeIndication);
// The region filled here receives the profile: the parameter operations and expFunctionReturnType
// accept a component region, so the same calls serve subprograms and access-to-subprogram types.
int expAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                            ASYMHandle *componentRegion);
int expAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                           ASYMHandle *componentRegion);
// Needs no component region, unlike expCmponD, because discriminants stand before "is record" in
// the source, when expRecTyDef has not yet made one.
int expDiscrSpec(ASYMHandle type, LsList *identifiers, ExpNode **head);
int expDiscrSpecTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                         LsList **declared);
int expDiscrSpecAccessTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                               LsList **declared);
int expCmponD(ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head);
// Type and region are passed separately so that a component can be declared in the region of one
// variant and still belong to the enclosing record type.
int expCmponDTypeInit(ASYMHandle type, ASYMHandle componentRegion, ExpNode *head, int aliased,
                      ExpNode *subtypeDefinition, ExpNode *initialization, LsList **declared);
int expVariantPart(ASYMHandle type, ASYMHandle componentRegion, const char *discriminant, uint32_t line,
                   uint16_t column, ASYMHandle *variantRegion);
int expVariant(ASYMHandle componentRegion, LsList *choices, ASYMHandle *variantRegion);
int expChoiceSimExpr(ExpNode *expression, ExpNode **result);
int expChoiceSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result);
int expChoiceNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result);
// In Ada "others" must be the only choice of its alternative, and that alternative must come last.
int expChoiceOthers(ExpNode **result);
int expRepClauseName(ExpNode *head, ASYMHandle *type);
int expLengthClause(ExpNode *attribute, ExpNode *expression);
// Ada requires the codes to be distinct and ascending. They change the stored value only: with
// (Red => 1, Green => 2, Blue => 4) the positions stay 0, 1 and 2.
void expEnumRepClause(ExpNode *head, ExpNode *aggregate);
void expRecordRepClause(ASYMHandle type, ExpNode *alignment);
// Both bit bounds are inclusive: "X at 4 range 0 .. 15" is 16 bits long and, with 8-bit storage
// units, starts at bit 32 of the record.
void expCmponClause(ASYMHandle type, ExpNode *name, ExpNode *position, ExpNode *range);
int expAddressClause(ExpNode *name, ExpNode *expression);

// ---- names and expressions ----
int exp_NameSimN(ASYMHandle region, ASYMHandle type, uint32_t line, uint16_t column, const char *text,
                 ExpNode **result);
int expNameSimN(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result);
// A name before "=>" is a special case: in "F (Left => X)" Left belongs to the profile of F and
// need not be visible in the region where the call stands.
int expNameSimNArrow(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result);
int expNameOpSymbol(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result);
// Ada writes an indexing, a slice, a call and a type conversion alike, as "F (X)". The
// parenthesised part therefore arrives as an aggregate, and only the meaning of the prefix tells
// them apart.
int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result);
int expNameSelectedCmpon(ExpNode *prefix, ExpNode *selector, ExpNode **result);
int expNameAttr(ExpNode *attribute, ExpNode **result);
// The selector operations take no region because the text after the dot has meaning only relative
// to its prefix, which expNameSelectedCmpon supplies.
int expSelectorSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expSelectorCharacterLiteral(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expSelectorOpSymbol(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expSelectorALL(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expAttr(ExpNode *prefix, ExpNode *designator, ExpNode **result);
int expAttrDsgSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result);
// Access, delta, digits and range are reserved words in Ada, so they do not reach the grammar as
// identifiers and need entries beside expAttrDsgSimN.
int expAttrDsgACCESS(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expAttrDsgDELTA(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expAttrDsgDIGITS(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expAttrDsgRANGE(const char *text, uint32_t line, uint16_t column, ExpNode **result);
int expDesignator(ExpNode *name, ExpNode **result);
// Ada reads "(X)" as a parenthesised expression, not as an aggregate of one component; that has to
// be written with a name, as in "(1 => X)".
int expAggrCreate(ExpNode *expression, LsList *associations, ExpNode **result);
int expCmponAscChoiceExpr(LsList *choices, ExpNode *expression, ExpNode **result);
int expCmponAscNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result);
// Has bounds but no component value, as has the form above: this is what a slice such as "A (1 ..
// 5)" looks like inside its parentheses.
int expCmponAscSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result);
// Must stay distinct from plain "and": the right side is evaluated only when the left is true, so
// "X /= 0 and then Y / X > 1" never divides by zero. The short-circuit forms cannot be overloaded,
// whereas "and" can.
int exp_ExprExprANDTHENRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                           ExpNode **result);
int exp_ExprExprORELSERel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                          ExpNode **result);
int expExprExprANDRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result);
int expExprExprORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                     ExpNode **result);
int expExprExprXORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result);
// One of the steps for a grammar level without an operator; a lone primary climbs through factor,
// term, simple expression and relation to here. Go on with the node in result, not with the
// argument.
int expExprPass(ExpNode *relation, ExpNode **result);
int expRelSimExpr(ExpNode *expression, ExpNode **result);
int expRelSimExprRelOpSimExpr(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left,
                              const char *op, ExpNode *right, ExpNode **result);
// "not in" is one operator, passed as a flag. No region is needed to look up an operator function,
// since Ada does not let membership tests be overloaded.
int expRelSimExprINRng(ExpNode *expression, int negated, ExpNode *range, ExpNode **result);
int expSimExprTerm(ExpNode *term, ExpNode **result);
// The sign applies to the whole first term and no further: "-A * B + C" is (-(A * B)) + C.
int expSimExprUnaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, const char *op, ExpNode *term,
                             ExpNode **result);
// Operators of this level group from the left, so left holds all that came before: "10 - 4 - 3"
// arrives as (10 - 4) and 3, giving 3 and not 9.
int expSimExprBinaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *term, ExpNode **result);
int expTermPass(ExpNode *factor, ExpNode **result);
int expTermTermMulOpFactor(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                           ExpNode *factor, ExpNode **result);
int expFactorPri(ExpNode *primary, ExpNode **result);
// Both operands are primaries, so Ada rejects "A ** B ** C" without parentheses, and "-2 ** 2" is
// -(2 ** 2), that is -4.
int expFactorPriEXPPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                       ExpNode **result);
int expFactorABSPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result);
int expFactorNOTPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result);
// Takes the literal as text, because Ada spellings such as 1_000 and 16#FF# (255) are not what the
// C conversion functions accept.
int expPriNumericLiteral(ASYMHandle region, const char *text, ExpNode **result);
int expPriNULL(ASYMHandle region, const char *text, ExpNode **result);
int expPriAggr(ASYMHandle region, ExpNode *aggregate, ExpNode **result);
int expPriName(ExpNode *name, ExpNode **result);
int expPriExpr(ExpNode *expression, ExpNode **result);
int expPriResolvedExpr(ExpNode *expression, ExpNode **result);
int expQualifiedExprPrefixAggr(ExpNode *prefix, ExpNode *aggregate, ExpNode **result);
int expAllocNEWSubtype(ASYMHandle region, ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result);
int expAllocNewQualifiedExpr(ExpNode *subtypeMark, ExpNode *aggregate, ExpNode **result);
int expCondition(ExpNode *expression, ExpNode **result);

// ---- statements ----
void expStmtLabel(ASYMHandle region, const char *name, uint32_t line, uint16_t column);
void expStmtPassive(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn);
int expStmtAssignment(ASYMHandle region, const char *labels, ExpNode *name, ExpNode *expression, uint32_t line,
                      uint16_t column);
// There is no argument list: in "P (X);" the parentheses have already become part of the name
// through expNameIdxedCmpon.
int expStmtProcCall(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column);
void expStmtExprOnly(ASYMHandle region, const char *labels, ExpNode *expression);
void expStmtKeywordExpr(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line,
                        uint16_t column);
// No handle ties the later parts to this statement, so calls must follow the nesting of the
// source: an inner expStmtIfEnd has to come before the outer expStmtElse or expStmtIfEnd.
int expStmtIf(ASYMHandle region, const char *labels, ExpNode *condition, uint32_t line, uint16_t column,
              uint32_t thenLine, uint16_t thenColumn);
int expStmtElsif(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t thenLine,
                 uint16_t thenColumn);
void expStmtElse(ASYMHandle region, uint32_t line, uint16_t column);
void expStmtIfEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn);
// Unlike an if, a case statement is an object the caller carries: pass it to each expStmtCaseWhen,
// then to exactly one of expStmtCaseEnd or, when parsing breaks off, expStmtCaseRelease.
int expStmtCASE(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                uint32_t isLine, uint16_t isColumn, void **caseStatement);
int expStmtCaseWhen(ASYMHandle region, void *caseStatement, LsList *choices, uint32_t line, uint16_t column,
                    uint32_t arrowLine, uint16_t arrowColumn);
void expStmtCaseRelease(void *caseStatement);  // a case statement whose end the parse never reached
void expStmtCaseEnd(ASYMHandle region, void *caseStatement, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn);
int expStmtLoopId(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                  uint32_t loopLine, uint16_t loopColumn, ASYMHandle *loop);
void expStmtLoop(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                 ExpNode *scheme, uint32_t loopLine, uint16_t loopColumn);
void expStmtLoopEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn);
int expEndLoopContext(ASYMHandle region, ExpNode *name);
int expIterSchemeWhile(uint32_t line, uint16_t column, ExpNode *condition, ExpNode **result);
// Reverse changes only the direction, not the bounds: "reverse 1 .. 3" runs 3, 2, 1, while
// "reverse 3 .. 1" is an empty range and runs not at all.
int expIterSchemeFor(ASYMHandle region, uint32_t line, uint16_t column, const char *name, uint32_t nameLine,
                     uint16_t nameColumn, int reverse, ExpNode *range, ExpNode **result);
// Without a loop name an Ada exit leaves the innermost enclosing loop.
int expStmtExit(ASYMHandle region, const char *labels, ExpNode *loopName, uint32_t line, uint16_t column,
                uint32_t endLine, uint16_t endColumn);
int expStmtExitWhen(ASYMHandle region, const char *labels, ExpNode *loopName, ExpNode *condition, uint32_t line,
                    uint16_t column, uint32_t endLine, uint16_t endColumn);
int expStmtGoto(ASYMHandle region, const char *labels, ExpNode *label, uint32_t line, uint16_t column,
                uint32_t endLine, uint16_t endColumn);
int expStmtReturn(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                  uint32_t endLine, uint16_t endColumn);
// Ada allows a raise without a name only inside a handler, where it raises the current exception
// again.
int expStmtRaise(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column,
                 uint32_t endLine, uint16_t endColumn);
int expStmtRequeue(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column,
                   uint32_t endLine, uint16_t endColumn);
int expStmtDelay(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                 uint32_t endLine, uint16_t endColumn);
int expStmtAbort(ASYMHandle region, const char *labels, LsList *names, uint32_t line, uint16_t column,
                 uint32_t endLine, uint16_t endColumn);
int expStmtBlockId(ASYMHandle region, const char *labels, const char *name, uint32_t nameLine,
                   uint16_t nameColumn, uint32_t line, uint16_t column, ASYMHandle *block);
int expStmtBlockBegin(ASYMHandle region, const char *labels, uint32_t line, uint16_t column);
int expStmtBlockEnd(ASYMHandle region);
int expStmtAccept(ASYMHandle region, const char *labels, const char *entry, uint32_t line, uint16_t column,
                  uint32_t acceptLine, uint16_t acceptColumn, ASYMHandle *accept);
int expStmtAcceptDo(ASYMHandle region, const char *labels, int flag);
int expStmtAcceptProfile(ASYMHandle region, const char *labels, int body, uint32_t line, uint16_t column);
// As with an if, no handle is returned, so guards, alternatives and the end must be reported in
// source order and properly nested.
void expStmtSelect(ASYMHandle region, const char *labels, uint32_t line, uint16_t column);
int expStmtSelectGuard(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t arrowLine,
                       uint16_t arrowColumn);
void expStmtSelectOr(ASYMHandle region, uint32_t line, uint16_t column);
void expStmtSelectElse(ASYMHandle region, uint32_t line, uint16_t column);
void expStmtSelectThenAbort(ASYMHandle region, uint32_t line, uint16_t column, uint32_t abortLine,
                            uint16_t abortColumn);
void expStmtSelectEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn);
void expStmtTerminate(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                      uint16_t endColumn);
// A handler has at most one choice parameter, the E in "when E : others =>", so a single reference
// is passed instead of a list.
int expStmtExcptHandler(ASYMHandle region, uint32_t line, uint16_t column, ExpStringRef *choiceParameter,
                        LsList *choices, ASYMHandle *handler);
int expExptnChoiceName(ExpNode *name, ExpNode **result);
int expExptnChoiceOthers(ExpNode **result);  // the others choice of a handler

// ---- generics, tasks, protected units, entries ----
int expGenUnitD(ASYMHandle region, LsList *contextItems, ASYMHandle *generic);
// Formals are declared between expGenUnitD and this call, the unit's own declaration after it. The
// context items went to expGenUnitD, as they precede "generic", and must not be passed again with
// the unit.
void expGenFormalPartEnd(ASYMHandle generic);
int expGenPrmD(ASYMHandle region, LsList *identifiers, ExpNode **head);
int expGenPrmDObject(ASYMHandle region, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark, int mode,
                     LsList **declared);
void expGenFormalTyDef(ASYMHandle type, uint32_t line, uint16_t column, int kind);
int expFormalSubprog(ASYMHandle region);
// The box picks a matching subprogram visible where the generic is instantiated; the named default
// of the next operation is resolved where the generic is declared.
int expFormalSubprogBox(ASYMHandle region);
int expFormalSubprogDefault(ASYMHandle region, ExpNode *name);
int expGenInstan(ASYMHandle region, int formalPackage, LsList *name, LsList *actuals);
int expGenAsc(const char *formal, uint32_t line, uint16_t column, ExpNode *actual, ExpNode **result);
// "task T" declares a single object and "task type T" a type. expTaskBody has no such flag because
// the body is written the same way for both.
int expTaskSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
                ASYMHandle *task);
int expProtectedSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
                     ASYMHandle *unit);
int expTaskBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                LsList *parent, ASYMHandle *body);
int expProtectedBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                     LsList *parent, ASYMHandle *body);
int expEntryD(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *entry);
// The range is the family index, not a parameter: "entry E (1 .. 3)" declares three entries, each
// with its own queue.
int expEntryFamilyDscrRng(ASYMHandle region, ExpNode *range);
int expEntryIndexSpec(ASYMHandle region);
int expEntryBodyId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *body);
int expEntryBarrier(ASYMHandle region, ExpNode *condition);

// ---- declarations the analysis makes without source text ----
// A predefined function (an operator of package Standard) declared without source: designator,
// operand types, result type; *unit (may be null) the new function.
int expImplicitFunctionD(ASYMHandle context, const char *designator, AcDeclEntity *left, AcDeclEntity *right,
                         ASYMHandle resultType, uint32_t line, uint16_t column, ASYMHandle *unit);
