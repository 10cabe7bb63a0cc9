// Grammar actions of names and expressions: each name and expression becomes a
// resolver node of the semantic analysis as soon as it is reduced; operators
// hand over their position and text; aggregates keep `parenDepth`, which tells
// a named association's selector from a name to resolve; expanded names become
// lists of string references.
#include <cstdint>

#include "ada/front/action_values.h"
#include "ada/front/actions.h"
#include "ada/front/counters.h"
#include "ada/front/parse_state.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

namespace {

// Single-character tokens are their own character codes and the rest are the parser's token
// numbers, which these values must match. A mismatch raises no error: if kAll were wrong,
// actSelector would quietly treat "all" as a simple name.
enum : int {
  kComma = ',',
  kBar = '|',
  kParen = '(',
  kApostrophe = '\'',
  kWith = 282,
  kCharacterLiteral = 286,
  kStringLiteral = 285,
  kAccess = 289,
  kAll = 290,
  kDelta = 295,
  kDigits = 296,
  kRange = 311,
  kArrow = 317,
  kTickIdent = 345,
};

YaccState &S = yaccState;

// Returns a real list without elements. A null list means failure in the association actions, so
// "no associations" needs a list of its own.
LsList *emptyList() {
  LsList *l = nullptr;
  lsCreate(&l);
  return l;
}

// Destroys a list of associations with the associations in it.
void discardAssociations(LsList *l) {
  if (!l) return;
  // The associations are freed while the list still links them, since after lsDestroy they could
  // no longer be reached. Elements without a datum are passed over.
  for (LsElement *e = l->first; e; e = e->next)
    if (e->datum) expFreeCmponAsc(static_cast<ExpNode *>(e->datum));
  lsDestroy(l);
}

// An aggregate's association list: a failed association empties it (the others are freed).
LsList *associations(const AdaValue &first, const AdaValue &more) {
  // Null here is the failure mark from actAssociationsNext, not "nothing follows": a lone
  // association comes with the empty list of actAssociationsNone. The first association is freed
  // too, and the caller gets an empty list.
  if (!more.pointer) {
    if (first.pointer) expFreeCmponAsc(actNode(first));
    return emptyList();
  }
  if (!first.pointer) {
    discardAssociations(actList(more));
    return emptyList();
  }
  // The first association was parsed before the others but is held apart from them. For (1, 2, 3),
  // `more` is 2, 3 and inserting at the front restores source order.
  lsAdd(actList(more), LS_FIRST, first.pointer);
  return actList(more);
}

// Common end of both aggregate forms. It builds the node, drops the list and closes the
// parenthesis level that actParenOpen opened.
void aggregate(AdaValue &value, const AdaValue *extension, LsList *l) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expAggrCreate(extension ? actNode(*extension) : nullptr, l, &result), &result);
  // Destroys the list whether or not the node was created; callers must not use it afterwards. The
  // associations are not freed here, unlike in discardAssociations.
  lsDestroy(l);
  actSetPointer(value, result);
  // Runs on failure as well, so the depth stays balanced. For ((1, 2), 3) it goes 1, 2, then back
  // to 1 and 0.
  S.parenDepth--;
}

}  // namespace

void actNameSimple(AdaValue &value, const AdaValue &simpleName, int lookahead) {
  // The parser has already read the lookahead, so two tokens back from it lies the token in front
  // of the name.
  const int before = lexTokenTwoBack();
  ExpNode *result = nullptr;
  // All three conditions are needed. In (R | S => 0), R stands between "(" and "|" and S between
  // "|" and "=>", so both are selectors. In a case alternative "when R =>" the depth is 0 and R is
  // resolved. In (X + Y => 0) the token before Y is "+", so Y is resolved as well. The "with" case
  // serves extension aggregates such as (P with X => 1).
  if ((lookahead == kArrow || lookahead == kBar) && S.parenDepth != 0 &&
      (before == kComma || before == kBar || before == kParen || before == kWith)) {
    // The selector of a named association or a choice: not a reference.
    result = actNullOnFailure(
        expNameSimNArrow(S.context, simpleName.line, simpleName.column, simpleName.text, &result), &result);
  } else {
    // The prefix of an attribute or a qualified expression is no call.
    const bool prefix = lookahead == kApostrophe || lookahead == kTickIdent;
    if (prefix) expCallMatchOff();
    const int status = exp_NameSimN(S.context, S.typeDecl, simpleName.line, simpleName.column, simpleName.text, &result);
    // Switched on again before the status is looked at, so a failed lookup cannot leave call
    // matching off for the names that follow.
    if (prefix) expCallMatchOn();
    actReport(status);
  }
  actTextFree(simpleName);
  actSetPointer(value, result);
}

// Resolves the literal as a name straight away. There is no selector test here, so 'A' in ('A' =>
// 1) is looked up like any other reference, and S.typeDecl is not consulted.
void actNameCharacter(AdaValue &value, const AdaValue &literal) {
  ExpNode *result = nullptr;
  actReport(expNameSimN(S.context, literal.line, literal.column, literal.text, &result));
  actTextFree(literal);
  actSetPointer(value, result);
}

void actNameOperator(AdaValue &value, const AdaValue &symbol) {
  ExpNode *result = nullptr;
  actReport(expNameOpSymbol(S.context, symbol.line, symbol.column, symbol.text, &result));
  actTextFree(symbol);
  actSetPointer(value, result);
}

// The parenthesised part arrives as a finished aggregate node, so its parenthesis level has
// already been closed by the time it is joined to the prefix.
void actNameIndexed(AdaValue &value, const AdaValue &prefix, const AdaValue &aggregate) {
  ExpNode *result = nullptr;
  actReport(expNameIdxedCmpon(actNode(prefix), actNode(aggregate), &result));
  actSetPointer(value, result);
}

// Here the selector meets its prefix. Until then it is a bare node, because actSelector gives its
// operation no region to search in.
void actNameSelected(AdaValue &value, const AdaValue &prefix, const AdaValue &selector) {
  ExpNode *result = nullptr;
  actReport(expNameSelectedCmpon(actNode(prefix), actNode(selector), &result));
  actSetPointer(value, result);
}

void actNameAttribute(AdaValue &value, const AdaValue &attribute) {
  ExpNode *result = nullptr;
  actReport(expNameAttr(actNode(attribute), &result));
  actSetPointer(value, result);
}

// Wraps a name for use as a prefix. actDottedIdentifierNext makes the same call itself instead of
// going through this action.
void actPrefix(AdaValue &value, const AdaValue &name) {
  ExpNode *result = nullptr;
  actReport(expDesignator(actNode(name), &result));
  actSetPointer(value, result);
}

void actSelector(AdaValue &value, const AdaValue &token, int kind) {
  using Op = int (*)(const char *, uint32_t, uint16_t, ExpNode **);
  // Four operations share one signature, so the token kind only selects the function. A kind other
  // than the three tested counts as an identifier: P.all takes expSelectorALL, P.Count takes
  // expSelectorSimN.
  const Op op = kind == kCharacterLiteral ? expSelectorCharacterLiteral
                : kind == kStringLiteral  ? expSelectorOpSymbol
                : kind == kAll            ? expSelectorALL
                                          : expSelectorSimN;
  ExpNode *result = nullptr;
  result = actNullOnFailure(op(token.text, token.line, token.column, &result), &result);
  actTextFree(token);
  actSetPointer(value, result);
}

void actAttributeDesignator(AdaValue &value, const AdaValue &token, int kind) {
  using Op = int (*)(const char *, uint32_t, uint16_t, ExpNode **);
  // ACCESS, DIGITS, DELTA and RANGE are reserved words in Ada and reach the parser as tokens of
  // their own, not as identifiers. X'Range therefore takes expAttrDsgRANGE, while X'First falls
  // through to expAttrDsgSimN.
  const Op op = kind == kAccess   ? expAttrDsgACCESS
                : kind == kDigits ? expAttrDsgDIGITS
                : kind == kDelta  ? expAttrDsgDELTA
                : kind == kRange  ? expAttrDsgRANGE
                                  : expAttrDsgSimN;
  ExpNode *result = nullptr;
  result = actNullOnFailure(op(token.text, token.line, token.column, &result), &result);
  actTextFree(token);
  actSetPointer(value, result);
}

// First of two steps: prefix and designator become an attribute node here, and actNameAttribute
// turns that node into a name.
void actAttributeReference(AdaValue &value, const AdaValue &prefix, const AdaValue &designator) {
  ExpNode *result = nullptr;
  actReport(expAttr(actNode(prefix), actNode(designator), &result));
  actSetPointer(value, result);
}

// Has to run before a name inside the parentheses is reduced, because actNameSimple accepts a
// selector only at nonzero depth. aggregate() takes the level away again.
void actParenOpen() { S.parenDepth++; }

void actAggregate(AdaValue &value, const AdaValue *extension, const AdaValue &first, const AdaValue &more) {
  aggregate(value, extension, associations(first, more));
}

void actAggregateNullRecord(AdaValue &value, const AdaValue *extension, const AdaValue &nullToken) {
  // "null record" has no components, so the node is built from an empty list; an extension part
  // may still be present.
  aggregate(value, extension, emptyList());
  actTextFree(nullToken);
}

void actAssociation(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  // The null choice list marks a positional association; actAssociationChoices passes a list
  // instead.
  actReport(expCmponAscChoiceExpr(nullptr, actNode(expression), &result));
  actSetPointer(value, result);
}

void actAssociationChoices(AdaValue &value, const AdaValue &choice, const AdaValue &more,
                           const AdaValue &expression) {
  // Puts the first choice back in front: for A | B | C => 0, `more` holds B, C and becomes A, B,
  // C. If the choice is null, the association is built from the remaining ones.
  if (choice.pointer && more.pointer) lsAdd(actList(more), LS_FIRST, choice.pointer);
  ExpNode *result = nullptr;
  actReport(expCmponAscChoiceExpr(actList(more), actNode(expression), &result));
  actSetPointer(value, result);
}

void actAssociationRange(AdaValue &value, const AdaValue &low, const AdaValue &high) {
  ExpNode *result = nullptr;
  actReport(expCmponAscSimExprSimExpr(actNode(low), actNode(high), &result));
  actSetPointer(value, result);
}

// A choice written as a subtype with a constraint, such as Index range 1 .. 3. Plain bounds such
// as 1 .. 3 go through actAssociationRange.
void actAssociationNameRange(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint) {
  ExpNode *result = nullptr;
  actReport(expCmponAscNameRngC(actNode(name), actNode(rangeConstraint), &result));
  actSetPointer(value, result);
}

// A relation without an operator is only wrapped for the next grammar level. On failure the node
// becomes null and actReport is not called; actFactor, actSimpleTerm and actExpressionPass work
// the same way.
void actRelation(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expRelSimExpr(actNode(expression), &result), &result);
  actSetPointer(value, result);
}

void actRelationOperator(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right) {
  ExpNode *result = nullptr;
  // One action covers the whole group of relational operators, so the text has to say which one is
  // meant. It is freed only after the call has read it.
  actReport(expRelSimExprRelOpSimExpr(S.context, op.line, op.column, actNode(left), op.text, actNode(right), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actFactor(AdaValue &value, const AdaValue &primary) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expFactorPri(actNode(primary), &result), &result);
  actSetPointer(value, result);
}

void actFactorPower(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right) {
  ExpNode *result = nullptr;
  // Only the position of the operator is passed: the operation itself stands for "**", as those of
  // actFactorAbs and actFactorNot stand for theirs.
  actReport(expFactorPriEXPPri(S.context, op.line, op.column, actNode(left), actNode(right), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actFactorAbs(AdaValue &value, const AdaValue &op, const AdaValue &primary) {
  ExpNode *result = nullptr;
  actReport(expFactorABSPri(S.context, op.line, op.column, actNode(primary), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actFactorNot(AdaValue &value, const AdaValue &op, const AdaValue &primary) {
  ExpNode *result = nullptr;
  actReport(expFactorNOTPri(S.context, op.line, op.column, actNode(primary), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actPrimaryNumber(AdaValue &value, const AdaValue &literal) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expPriNumericLiteral(S.context, literal.text, &result), &result);
  actTextFree(literal);
  actSetPointer(value, result);
}

void actPrimaryNull(AdaValue &value, const AdaValue &nullToken) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expPriNULL(S.context, nullToken.text, &result), &result);
  actTextFree(nullToken);
  actSetPointer(value, result);
}

void actPrimaryAllocator(AdaValue &value, const AdaValue &allocator) {
  ExpNode *result = nullptr;
  actReport(expPriExpr(actNode(allocator), &result));
  actSetPointer(value, result);
}

void actPrimaryQualified(AdaValue &value, const AdaValue &qualified) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expPriResolvedExpr(actNode(qualified), &result), &result);
  actSetPointer(value, result);
}

void actPrimaryName(AdaValue &value, const AdaValue &name) {
  ExpNode *result = nullptr;
  actReport(expPriName(actNode(name), &result));
  actSetPointer(value, result);
}

void actPrimaryAggregate(AdaValue &value, const AdaValue &aggregate) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expPriAggr(S.context, actNode(aggregate), &result), &result);
  actSetPointer(value, result);
}

void actQualifiedExpression(AdaValue &value, const AdaValue &prefix, const AdaValue &aggregate) {
  ExpNode *result = nullptr;
  actReport(expQualifiedExprPrefixAggr(actNode(prefix), actNode(aggregate), &result));
  actSetPointer(value, result);
}

// Plain "new T" passes a null aggregate; for "new T (1 .. 10)" the parenthesised part comes along
// as an aggregate node. The form with an apostrophe, new T'(...), belongs to
// actAllocatorQualified.
void actAllocator(AdaValue &value, const AdaValue &subtypeMark, const AdaValue *aggregate) {
  ExpNode *result = nullptr;
  actReport(expAllocNEWSubtype(S.context, actNode(subtypeMark), aggregate ? actNode(*aggregate) : nullptr, &result));
  actSetPointer(value, result);
}

void actAllocatorQualified(AdaValue &value, const AdaValue &subtypeMark, const AdaValue &aggregate) {
  ExpNode *result = nullptr;
  actReport(expAllocNewQualifiedExpr(actNode(subtypeMark), actNode(aggregate), &result));
  actSetPointer(value, result);
}

void actCondition(AdaValue &value, const AdaValue &expression) {
  ExpNode *result = nullptr;
  actReport(expCondition(actNode(expression), &result));
  actSetPointer(value, result);
}

// Starts a list of texts with their positions and looks nothing up. A.B.C ends as three references
// in source order, the later two added by actDottedNameNext, which returns the same list.
void actDottedName(AdaValue &value, const AdaValue &designator) {
  LsList *names = nullptr;
  expStringRefListCreate(&names);
  expStringRefListAdd(names, LS_LAST, expStringRefCreate(designator.text, designator.line, designator.column));
  actTextFree(designator);
  actSetPointer(value, names);
}

void actDottedNameNext(AdaValue &value, const AdaValue &names, const AdaValue &designator) {
  expStringRefListAdd(actList(names), LS_LAST, expStringRefCreate(designator.text, designator.line, designator.column));
  actTextFree(designator);
  actSetPointer(value, names.pointer);
}

// Resolves the first identifier at once. Unlike actNameSimple it looks at neither the lookahead
// nor the parenthesis depth, so it cannot produce a selector.
void actDottedIdentifier(AdaValue &value, const AdaValue &identifier) {
  ExpNode *result = nullptr;
  actReport(exp_NameSimN(S.context, S.typeDecl, identifier.line, identifier.column, identifier.text, &result));
  actTextFree(identifier);
  actSetPointer(value, result);
}

// Does in one action what actPrefix, actSelector and actNameSelected do in three. For A.B.C it
// runs twice: first A with B, then the resulting node with C.
void actDottedIdentifierNext(AdaValue &value, const AdaValue &prefix, const AdaValue &identifier) {
  ExpNode *p = nullptr, *s = nullptr, *result = nullptr;
  actReport(expDesignator(actNode(prefix), &p));
  s = actNullOnFailure(expSelectorSimN(identifier.text, identifier.line, identifier.column, &s), &s);
  actReport(expNameSelectedCmpon(p, s, &result));
  actTextFree(identifier);
  actSetPointer(value, result);
}

// The list must not be null, since actAssociationsNext reads null as an earlier failure.
void actAssociationsNone(AdaValue &value) { actSetPointer(value, emptyList()); }

void actAssociationsNext(AdaValue &value, const AdaValue &more, const AdaValue &association) {
  // Once null, the list stays null and later associations are freed as they come. For (1, bad, 3),
  // "bad" discards the list, 3 is freed here, and associations() finally frees 1 and returns an
  // empty list.
  if (!more.pointer) {
    if (association.pointer) expFreeCmponAsc(actNode(association));
    actSetPointer(value, nullptr);
  } else if (!association.pointer) {
    // The associations collected so far are freed along with the list, because passing on null
    // drops the last pointer to them.
    discardAssociations(actList(more));
    actSetPointer(value, nullptr);
  } else {
    lsAdd(actList(more), LS_LAST, association.pointer);
    actSetPointer(value, more.pointer);
  }
}

void actLogical(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &right, int kind) {
  using Op = int (*)(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **);
  // The kinds share one signature and the operation is picked by `kind`; a value other than the
  // four tested is taken as XOR.
  const Op operation = kind == ACT_AND_THEN ? exp_ExprExprANDTHENRel
                       : kind == ACT_OR_ELSE ? exp_ExprExprORELSERel
                       : kind == ACT_AND    ? expExprExprANDRel
                       : kind == ACT_OR     ? expExprExprORRel
                                         : expExprExprXORRel;
  ExpNode *result = nullptr;
  actReport(operation(S.context, op.line, op.column, actNode(left), actNode(right), &result));
  // Operators count only inside a condition, and they count whether or not the operation
  // succeeded. "and then" and "or else" go to one counter, "and", "or" and "xor" to the other.
  if (S.inCondition) {
    if (kind == ACT_AND_THEN || kind == ACT_OR_ELSE) cntShortCircuit();
    else cntLogicalOp();
  }
  actTextFree(op);
  actSetPointer(value, result);
}

void actExpressionPass(AdaValue &value, const AdaValue &relation) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expExprPass(actNode(relation), &result), &result);
  actSetPointer(value, result);
}

void actMembership(AdaValue &value, const AdaValue &expression, const AdaValue &negated, const AdaValue &range) {
  ExpNode *result = nullptr;
  // negated.integer tells "not in" from "in"; actNot sets it to 1.
  actReport(expRelSimExprINRng(actNode(expression), negated.integer, actNode(range), &result));
  actSetPointer(value, result);
}

void actNot(AdaValue &value, const AdaValue &notToken) {
  actTextFree(notToken);
  // The whole value is reset first, so that no pointer or text of an earlier use remains beside
  // the flag.
  value = AdaValue{};
  value.integer = 1;
}

void actSimpleTerm(AdaValue &value, const AdaValue &term) {
  ExpNode *result = nullptr;
  result = actNullOnFailure(expSimExprTerm(actNode(term), &result), &result);
  actSetPointer(value, result);
}

// The sign applies to a complete term: in -A * B the product is built first and then negated. The
// text tells "+" from "-".
void actSimpleUnary(AdaValue &value, const AdaValue &op, const AdaValue &term) {
  ExpNode *result = nullptr;
  actReport(expSimExprUnaryAddOpTerm(S.context, op.line, op.column, op.text, actNode(term), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

// `left` is everything before the operator, which makes the operators group to the left: A - B + C
// comes as A - B first, then that result + C.
void actSimpleBinary(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &term) {
  ExpNode *result = nullptr;
  actReport(expSimExprBinaryAddOpTerm(S.context, op.line, op.column, actNode(left), op.text, actNode(term), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actTermFactor(AdaValue &value, const AdaValue &factor) {
  ExpNode *result = nullptr;
  actReport(expTermPass(actNode(factor), &result));
  actSetPointer(value, result);
}

// Groups like actSimpleBinary, one level tighter: in A / B * C the quotient is the left operand of
// "*". The text selects among the multiplying operators.
void actTermMultiply(AdaValue &value, const AdaValue &left, const AdaValue &op, const AdaValue &factor) {
  ExpNode *result = nullptr;
  actReport(expTermTermMulOpFactor(S.context, op.line, op.column, actNode(left), op.text, actNode(factor), &result));
  actTextFree(op);
  actSetPointer(value, result);
}

void actNameListCreate(AdaValue &value) {
  LsList *names = nullptr;
  expNameListCreate(&names);
  actSetPointer(value, names);
}

// Needs the list made by actNameListCreate. Adding at the end keeps source order, and the same
// list is handed on as the value for the next name.
void actNameListAppend(AdaValue &value, const AdaValue &names, const AdaValue &name) {
  expNameListAdd(actList(names), LS_LAST, actNode(name));
  actSetPointer(value, names.pointer);
}
