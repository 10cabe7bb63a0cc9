// The resolver's records: the texts their constructors build, what each free operation releases,
// how a name turns into an expression, and the resolutions with their normalised types and string
// values.
#include <gtest/gtest.h>

#include <string>

#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"
#include "tests/ada/semantics_double.h"

namespace {

// Exercises the resolver's record layer: constructors that compose a text from their parts, free
// operations that release a whole tree, the change from name to expression, and resolutions with
// their types, references and string values. Ownership runs through it all: a record made from
// parts mostly takes them over, so the tests free only the roots, while a joined text belongs to
// the caller, and take copies and frees it. The fixture starts the resolver on the model's library
// before a test and finishes it afterwards; the one test without Standard does both itself.
std::string take(char *text) {
  std::string s = text ? text : "(null)";
  memFree(text, "test");
  return s;
}

// Carries only a text and a null handle, with nothing parsed, so the composed texts can be checked
// without resolving anything.
RslvExpr *expr(const char *text) { return rslvCreateExprNULL(text, rslv_NullHandle); }
RslvName *simple(const char *text) { return rslvCreateNameSimN(text, rslv_NullHandle, 3, 7); }

struct Records : ::testing::Test {
  // Must stay ahead of m and std, which refer into it: members are initialised in the order of
  // their declaration.
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  const AdaStandard &std = m.standard();
  Records() { rslvInit(m.al); }
  // The destructor's body runs before the members are destroyed, so the resolver finishes while
  // the library still exists.
  ~Records() override { rslv_Finish(); }
};

TEST_F(Records, Texts) {
  // Choices are joined with a bar, and the arrow is followed by two spaces, which gives "A | B =>
  // 1"; without a choice list the association is just its expression, "7".
  LsList *choices = rslvChoiceListNew();
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(expr("A")));
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(expr("B")));
  RslvCmponAsc *named = rslvCreateCmponAscChoiceExpr(choices, expr("1"));
  RslvCmponAsc *positional = rslvCreateCmponAscChoiceExpr(nullptr, expr("7"));
  // The operator code picks the wording: 2 gives "or else", 1 gives "and then".
  RslvExpr *shortCircuit = rslvCreateExprShortCircuitOp(expr("L"), expr("R"), 2, nullptr);
  RslvExpr *andThen = rslvCreateExprShortCircuitOp(expr("L"), expr("R"), 1, nullptr);
  // The designator's text is put in lower case, so "First" yields "first" and the whole attribute
  // "X'first".
  RslvAttr *attribute = rslvCreateAttr(simple("X"), rslvCreateAttrDsgSimN("First", 3, 9));
  RslvRng *range = rslvCreateRngSimExprSimExpr(expr("1"), expr("10"));
  RslvChoice *others = rslvCreateChoiceOthers();
  RslvChoice *choiceRange = rslvCreateChoiceSimExprSimExpr(expr("1"), expr("2"));
  RslvChoice *choiceName = rslvCreateChoiceNameRngC(simple("T"), rslvCreateRngSimExprSimExpr(expr("1"), expr("2")));
  RslvDscrRng *discrete = rslvDscrRngNameRngC(simple("T"), rslvCreateRngSimExprSimExpr(expr("0"), expr("3")));
  // With no constraint the text is the name alone, without a trailing blank.
  RslvDscrRng *discreteName = rslvDscrRngNameRngC(simple("T"), nullptr);
  RslvFltgPointC *floating = rslvCreateFltgPointC(expr("6"), rslvCreateRngSimExprSimExpr(expr("0.0"), expr("1.0")));
  RslvFltgPointC *digitsOnly = rslvCreateFltgPointC(expr("6"), nullptr);
  // Delta, digits and range are joined in that order, and a null part drops out together with its
  // keyword: deltaOnly below gives "delta 0.1".
  RslvFixedPointC *fixed = rslvCreateFixedPointC(expr("0.1"), expr("5"), rslvCreateRngSimExprSimExpr(expr("0.0"), expr("1.0")));
  RslvFixedPointC *deltaOnly = rslvCreateFixedPointC(expr("0.1"), nullptr, nullptr);
  RslvName *mark = rslvCreateNameFromHandle(rslv_NullHandle, 4, 2, f.integer);
  // The indication takes the text, line and handle from the mark but not the name record, which is
  // why mark is freed separately at the end. The constraint, in contrast, becomes its own.
  RslvSubtyInd *indication = rslvCreateSubtyIndTyMkConstrt(mark, rslvConstrtRngC(rslvCreateRngSimExprSimExpr(expr("1"), expr("10"))), nullptr);

  const struct {
    const char *what;
    std::string text, expected;
  } cases[] = {
      {"named association", named->text, "A | B =>  1"},
      {"positional association", positional->text, "7"},
      {"or else", shortCircuit->text, "L or else R"},
      {"and then", andThen->text, "L and then R"},
      {"attribute", attribute->text, "X'first"},
      {"designator", attribute->designator->text, "first"},
      {"range", range->text, "1 .. 10"},
      {"others", others->text, "others"},
      {"choice range", choiceRange->text, "1 .. 2"},
      {"choice name and range", choiceName->text, "T 1 .. 2"},
      {"discrete range", discrete->text, "T 0 .. 3"},
      {"discrete range name", discreteName->text, "T"},
      {"floating point", floating->text, "digits 6 0.0 .. 1.0"},
      {"digits alone", digitsOnly->text, "digits 6"},
      {"fixed point", fixed->text, "delta 0.1 digits 5 0.0 .. 1.0"},
      {"delta alone", deltaOnly->text, "delta 0.1"},
      {"subtype indication", indication->text, "Integer 1 .. 10"},
      {"type mark", indication->typeMarkText, "Integer"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
  EXPECT_EQ(shortCircuit->op, 2);
  EXPECT_EQ(attribute->designator->kind, 5);
  EXPECT_EQ(indication->line, 4u);
  EXPECT_EQ(indication->typeMark.declaration, std.integer);

  // An operator's formal name is stored without its quotes, and a null name marks a positional
  // association. The formal's handle is still null after construction.
  RslvGenAsc *plus = rslvCreateGenAsc("\"+\"", 1, 1, expr("Add"));
  RslvGenAsc *positionalGeneric = rslvCreateGenAsc(nullptr, 1, 1, expr("Add"));
  EXPECT_STREQ(plus->formalName, "+");
  EXPECT_EQ(positionalGeneric->formalName, nullptr);
  EXPECT_TRUE(asymHandleIsNull(plus->formal));

  // Joined texts.
  RslvAggr *withAncestor = rslvCreateAggr(expr("Anc"), nullptr);
  // No associations means a null record: "(null record)" here, "(Anc with null record)" with an
  // ancestor.
  RslvAggr *empty = rslvCreateAggr(nullptr, nullptr);
  LsList *two = rslvCmponAscListNew();
  lsAdd(two, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, expr("1")));
  lsAdd(two, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, expr("2")));
  RslvAggr *pair = rslvCreateAggr(nullptr, two);
  EXPECT_EQ(take(rslvTextJoinAggr(withAncestor)), "(Anc with null record)");
  EXPECT_EQ(take(rslvTextJoinAggr(empty)), "(null record)");
  EXPECT_EQ(take(rslvTextJoinAggr(pair)), "(1, 2)");
  // An empty list still gives a text, "()", and not null.
  LsList *none = lsNew();
  EXPECT_EQ(take(rslvTextJoinNameList(none)), "()");
  lsDestroy(none);
  // The join only reads the name and the selector, so both remain the test's to free.
  RslvName *p = simple("P");
  RslvSelector *x = rslvCreateSelectorSimN("X", 3, 9);
  EXPECT_EQ(take(rslvTextJoinSelectedCmpon(p, x)), "P.X");
  RslvIdxC *index = rslvCreateIdxC();
  lsAdd(index->ranges, LS_LAST, rslvCreateDscrRngRng(rslvCreateRngSimExprSimExpr(expr("1"), expr("3"))));
  lsAdd(index->ranges, LS_LAST, rslvDscrRngNameRngC(simple("Color"), nullptr));
  EXPECT_EQ(take(rslvTextJoinIdxC(index)), "(1 .. 3, Color)");
  // The constraint takes over pair. It is therefore missing from the calls below, where freeing it
  // as well would release it twice.
  RslvConstrt *aggregateConstraint = rslvCreateConstrtAggr(pair);
  EXPECT_STREQ(aggregateConstraint->text, "(1, 2)");

  // Only the roots are freed from here on; the expressions, names and lists passed to their
  // constructors go with them.
  rslvFreeCmponAsc(named);
  rslvFreeCmponAsc(positional);
  rslvFreeExpr(shortCircuit);
  rslvFreeExpr(andThen);
  rslvFreeAttr(attribute);
  rslvFreeRng(range);
  rslvFreeChoice(others);
  rslvFreeChoice(choiceRange);
  rslvFreeChoice(choiceName);
  rslvFreeDscrRng(discrete);
  rslvFreeDscrRng(discreteName);
  rslvFreeFltgPointC(floating);
  rslvFreeFltgPointC(digitsOnly);
  rslvFreeFixedPointC(fixed);
  rslvFreeFixedPointC(deltaOnly);
  rslvFreeName(mark);
  rslvFreeSubtyInd(indication);
  rslvFreeGenAsc(plus);
  rslvFreeGenAsc(positionalGeneric);
  rslvFreeAggr(withAncestor);
  rslvFreeAggr(empty);
  rslvFreeConstrt(aggregateConstraint);
  rslvFreeName(p);
  rslvFreeSelector(x);
  rslvFreeIdxC(index);
}

// There is nothing to compare: a call passes by returning. Callers rely on this when a part is
// optional or a result was not made, since they can then free without a check.
TEST_F(Records, FreeOperationsTakeNull) {
  rslvFreeName(nullptr);
  rslvFreeExpr(nullptr);
  rslvFreeResolved(nullptr);
  rslvFreeAggr(nullptr);
  rslvFreeAttr(nullptr);
  rslvFreeAttrDsg(nullptr);
  rslvFreeCArrDef(nullptr);
  rslvFreeChoice(nullptr);
  rslvFreeCmponAsc(nullptr);
  rslvFreeConstrt(nullptr);
  rslvFreeContextItem(nullptr);
  rslvFreeDiscrim(nullptr);
  rslvFreeDscrRng(nullptr);
  rslvFreeGenAsc(nullptr);
  rslvFreeNameExpr(nullptr);
  rslvFreeFixedPointC(nullptr);
  rslvFreeFltgPointC(nullptr);
  rslvFreeIdxC(nullptr);
  rslvFreeIterScheme(nullptr);
  rslvFreeRng(nullptr);
  rslvFreeSelector(nullptr);
  rslvFreeSubtyInd(nullptr);
}

// Kinds 7 and 9 and an expression of kind 5 own no parts: a part left in them stays the caller's.
TEST_F(Records, KindsWithoutParts) {
  // One name is planted in three records in turn. If freeing one of them released it, the next
  // use, or the text check at the end, would touch freed memory.
  RslvName *kept = simple("Kept");
  for (int16_t kind : {7, 9}) {
    RslvName *n = simple("N");
    // The kind is changed after construction, so the free operation has to go by the kind and not
    // by whether part1 is set.
    n->kind = kind;
    n->part1 = kept;
    rslvFreeName(n);
  }
  RslvExpr *e = expr("\"ab\"");
  // Kind 5 is the string expression; its content sits in the text and the resolution, so operand
  // is not followed.
  e->kind = 5;
  e->operand = kept;
  rslvFreeExpr(e);
  EXPECT_STREQ(kept->text, "Kept");
  rslvFreeName(kept);
}

// One tree holding every record kind, freed from its root; the leak checker sees the rest.
TEST_F(Records, CompositeTreeFreedFromItsRoot) {
  LsList *choices = rslvChoiceListNew();
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(expr("A")));
  lsAdd(choices, LS_LAST, rslvCreateChoiceNameRngC(simple("T"), rslvCreateRngName(simple("T'Range"))));
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExprSimExpr(expr("1"), expr("2")));
  lsAdd(choices, LS_LAST, rslvCreateChoiceOthers());
  LsList *associations = rslvCmponAscListNew();
  lsAdd(associations, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, expr("0")));
  lsAdd(associations, LS_LAST, rslvCreateCmponAscSimExprSimExpr(expr("1"), expr("5")));
  lsAdd(associations, LS_LAST, rslvCreateCmponAscNameRngC(simple("S"), rslvCreateRngSimExprSimExpr(expr("1"), expr("2"))));
  RslvAggr *aggregate = rslvCreateAggr(expr("Anc"), associations);
  // From here each record becomes a part of the next: aggregate, call, selected, attribute,
  // attributeName, left, root. One free of root has to walk the whole chain.
  RslvName *call = rslvCreateNameIdxedCmpon("F(...)", rslv_NullHandle, 1, 1, nullptr, simple("F"), aggregate);
  RslvName *selected = rslvCreateNameSelectedCmpon("F(...).C", nullptr, call, rslvCreateSelectorSimN("C", 1, 9));
  RslvAttr *attribute = rslvCreateAttr(selected, rslvCreateAttrDsgRANGE("Range", 1, 12));
  // The attribute's constructor takes no argument expressions, so they are set directly; they are
  // released with the attribute.
  attribute->first = expr("1");
  attribute->second = expr("2");
  RslvName *attributeName = rslvCreateNameAttr(attribute);
  RslvExpr *left = rslvCreateExprName(attributeName);
  // Handed to the name below together with its elements, so the test does not destroy it.
  LsList *candidates = lsCBNew(lsCBFree);
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(f.falseLiteral, std.boolean));
  RslvExpr *right = rslvCreateExprName(rslvCreateNameSubprogram("False", rslv_NullHandle, 1, 1, nullptr, candidates));
  RslvExpr *root = rslvCreateExprShortCircuitOp(left, right, 1, nullptr);
  rslvFreeExpr(root);

  // Records that do not nest in expressions, each with all its parts.
  RslvIdxC *index = rslvCreateIdxC();
  lsAdd(index->ranges, LS_LAST, rslvCreateDscrRngRng(rslvCreateRngSimExprSimExpr(expr("1"), expr("3"))));
  // The callback frees a range with its parts when the list is destroyed, so the name Index inside
  // it is released too.
  LsList *ranges = lsCBNew([](void *r) { rslvFreeDscrRng(static_cast<RslvDscrRng *>(r)); });
  lsAdd(ranges, LS_LAST, rslvDscrRngNameRngC(simple("Index"), nullptr));
  RslvName *mark = rslvCreateNameFromHandle(rslv_NullHandle, 1, 1, f.integer);
  RslvSubtyInd *component = rslvCreateSubtyIndTyMkConstrt(
      mark, rslvCreateConstrtFixedPointC(rslvCreateFixedPointC(expr("0.1"), expr("4"), nullptr)), lsCBNew(lsCBFree));
  // The mark can go as soon as the indication is built, because component keeps no pointer to it.
  rslvFreeName(mark);
  // The texts are passed as heap copies and no pointer to them is kept, so freeing the definition
  // is the only chance to release them.
  rslvFreeCArrDef(rslvCreateCArrDef(memString("array (Index) of Integer", "test"), memString("(Index)", "test"),
                                    memString("", "test"), ranges, 1, component));
  rslvFreeIdxC(index);
  rslvFreeConstrt(rslvCreateConstrtFltgPointC(rslvCreateFltgPointC(expr("6"), nullptr)));
  LsList *names = lsCBNew([](void *n) { rslvFreeName(static_cast<RslvName *>(n)); });
  lsAdd(names, LS_LAST, simple("Text_IO"));
  rslvFreeContextItem(rslvCreateContextItemWith(names));
  rslvFreeDiscrim(rslvCreateDiscrim(memString("D", "test"), nullptr, nullptr, std.integer, 0));
  rslvFreeIterScheme(rslvCreateIterSchemeWhile(1, 1, expr("True")));
  rslvFreeIterScheme(rslvCreateIterSchemeFor(1, 1, "I", rslvCreateDscrRngRng(rslvCreateRngName(simple("T"))), rslv_NullHandle));
  rslvFreeNameExpr(rslvCreateNameExpr("D", nullptr));
  // With null parts, a component and an enumeration literal are single blocks, and memFree alone
  // is enough.
  memFree(rslvCreateComponent(nullptr, nullptr, nullptr, 1, 1), "test");
  memFree(rslvCreateEnumLit(nullptr, nullptr, nullptr, nullptr), "test");
  RslvName *list = rslvCreateNameList("X", rslv_NullHandle, 1, 1, nullptr, lsCBNew(lsCBFree));
  rslvFreeName(list);
  // With 1 as its last argument the use item gets kind 3. It takes over the list, even though it
  // is empty.
  RslvContextItem *use = rslvCreateContextItemUse(lsNew(), 1);
  EXPECT_EQ(use->kind, 3);
  rslvFreeContextItem(use);
}

TEST_F(Records, NameToExpressionByKind) {
  // 6: an attribute expression that takes the attribute.
  RslvAttr *attribute = rslvCreateAttr(simple("X"), rslvCreateAttrDsgSimN("Size", 1, 3));
  // Static kind 3 and value 32.0 are placed in the name's resolution and have to arrive unchanged
  // in the expression.
  RslvName *resolvedAttr = rslvCreateNameResolvedAttr(attribute, nullptr, 3, 32.0, std.integer, nullptr);
  RslvExpr *e6 = rslvCreateExprName(resolvedAttr);
  EXPECT_EQ(e6->kind, 8);
  // The very same attribute, not a copy: the expression now owns it, and the name that held it
  // must not be used again.
  EXPECT_EQ(e6->operand, attribute);
  ASSERT_NE(e6->resolution, nullptr);
  EXPECT_EQ(e6->resolution->type, std.integer);
  EXPECT_EQ(e6->resolution->staticValue, 32.0);

  // 9: a string expression with the string value moved over.
  RslvExpr *e9 = rslvCreateExprName(rslvCreateNameOpSymbol(std.integer, memString("\"+\"", "test"), rslv_NullHandle, 1, 1));
  EXPECT_EQ(e9->kind, 5);
  ASSERT_NE(e9->resolution, nullptr);
  // The value loses the quotes that the text keeps: "+" stands in the text with its quotes, the
  // value is the bare sign.
  EXPECT_STREQ(e9->resolution->stringValue, "+");
  EXPECT_STREQ(e9->text, "\"+\"");

  // 1: a resolved expression.
  RslvExpr *e1 = rslvCreateExprName(rslvCreateNameFromHandle(rslv_NullHandle, 1, 1, f.integer));
  EXPECT_EQ(e1->kind, 1);
  // A resolved expression needs no operand, as the entity in its resolution already says what it
  // denotes.
  EXPECT_EQ(e1->operand, nullptr);
  ASSERT_NE(e1->resolution, nullptr);
  EXPECT_EQ(e1->resolution->entity.declaration, std.integer);

  // Others: a name expression holding the name, the resolution moved into the expression.
  RslvName *n = simple("Y");
  RslvResolved *r = rslvCreateResolved(std.integer, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
  n->resolution = r;
  RslvExpr *e7 = rslvCreateExprName(n);
  EXPECT_EQ(e7->kind, 7);
  EXPECT_EQ(e7->operand, n);
  EXPECT_EQ(e7->resolution, r);
  // The name has to give up the pointer, or freeing the expression would release r once through
  // the name and once directly.
  EXPECT_EQ(n->resolution, nullptr);
  EXPECT_STREQ(e7->text, "Y");

  // The names were taken over by their expressions, so freeing the four expressions releases
  // everything built here.
  for (RslvExpr *e : {e6, e9, e1, e7}) rslvFreeExpr(e);
}

TEST_F(Records, Resolutions) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *priv = m.privateType(p, "Priv");
  AcDeclEntity *tagged = m.recordType(p, "Root", true);
  AcDeclEntity *extension = m.recordExtension(p, "Ext", tagged);
  // The private part has to be opened before the full type that completes Priv is declared in it.
  m.privatePart(p);
  AcDeclEntity *full = m.fullIntegerType(p, priv);
  AcDeclEntity *text = m.constant(p, "Text", std.string);
  AcDeclEntity *bare = m.constant(p, "Bare", std.string);
  AcDeclEntity *number = m.constant(p, "Number", std.integer);
  // The initial value is given as source text. A string value results only when a string literal
  // is the whole of it: "ab" counts, the name Other does not, and neither does "ab"'Length, which
  // merely starts with a literal.
  acObjectDeclInfo(m.al, text, 1, 0, "String := \"ab\"");
  acObjectDeclInfo(m.al, bare, 1, 0, "String := Other");
  acObjectDeclInfo(m.al, number, 1, 0, "Integer := \"ab\"'Length");
  AcDeclEntity *extensionBase = nullptr, *fullBase = nullptr;
  // Fetched beforehand as the expected answers: a resolution stores the base of a private type's
  // full declaration, and the base of an extension, instead of the type it was given.
  alBaseDecl(m.al, extension, &extensionBase);
  alBaseDecl(m.al, full, &fullBase);

  auto typed = [&](AcDeclEntity *type) {
    RslvResolved *r = rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
    // The entity belongs to the library, so the pointer remains good after the resolution is
    // freed.
    AcDeclEntity *out = r->type;
    rslvFreeResolved(r);
    return out;
  };
  EXPECT_EQ(typed(priv), fullBase);
  EXPECT_EQ(typed(extension), extensionBase);
  EXPECT_EQ(typed(nullptr), nullptr);
  EXPECT_EQ(typed(std.integer), std.integer);

  auto stringOf = [&](AcDeclEntity *constant, AcDeclEntity *type) {
    RslvResolved *r = rslvCreateResolved(type, ASYMHandle{nullptr, nullptr, constant}, rslv_NullHandle, nullptr,
                                         nullptr, 4, 0.0);
    // Copied before the resolution is freed, because the text goes with it.
    std::string out = r->stringValue ? r->stringValue : "(none)";
    rslvFreeResolved(r);
    return out;
  };
  EXPECT_EQ(stringOf(text, std.string), "ab");
  EXPECT_EQ(stringOf(bare, std.string), "(none)");
  EXPECT_EQ(stringOf(number, std.integer), "(none)");

  // References: the given list copied, the one more appended.
  AcDeclRef *r1 = m.ref(p, std.integer), *r2 = m.ref(p, std.boolean);
  LsList *refs = lsCBNew(lsCBFree);
  AcDeclRef **cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "test"));
  *cell = r1;
  lsAdd(refs, LS_LAST, cell);
  // Since the list is copied, refs stays the test's own: it is used again for fnName below and
  // destroyed at the end. Order matters too, with r1 from the list first and r2 after it.
  RslvResolved *withRefs = rslvCreateResolved(nullptr, rslv_NullHandle, rslv_NullHandle, refs, r2, 4, 0.0);
  ASSERT_EQ(lsCount(withRefs->references), 2);
  EXPECT_EQ(*static_cast<AcDeclRef **>(withRefs->references->first->datum), r1);
  EXPECT_EQ(*static_cast<AcDeclRef **>(withRefs->references->last->datum), r2);
  // The variant with the underscore keeps the type as given: Priv stays Priv, where
  // rslvCreateResolved would store the base of its full type. With no references given, the list
  // stays null.
  RslvResolved *plain = rslv_CreateResolved(priv, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
  EXPECT_EQ(plain->type, priv);
  EXPECT_EQ(plain->references, nullptr);

  // A function entity becomes the prefix of a resolution made from its name.
  AcDeclEntity *fn = m.functionSpec(p, "F", std.integer);
  RslvName *fnName = rslvCreateNameResolved(
      "F", rslv_NullHandle, 1, 1,
      rslvCreateResolved(std.integer, ASYMHandle{nullptr, nullptr, fn}, rslv_NullHandle, refs, nullptr, 4, 0.0));
  RslvResolved *fromName = rslvCreateResolvedFromName(fnName);
  // The function moves from the entity of the name's resolution to the prefix of the new one, and
  // the single reference comes along. fnName keeps its own resolution, so both are freed
  // separately.
  EXPECT_EQ(fromName->prefix.declaration, fn);
  EXPECT_EQ(lsCount(fromName->references), 1);
  EXPECT_EQ(rslvCreateResolvedFromName(nullptr), nullptr);

  // From a handle: the symbol's name and declared type.
  ASYMHandle pHandle = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle textHandle = f.scopes.symbol(pHandle, text, ASYM_OBJECT);
  // The name takes its text from the symbol and passes through the same string lookup as above, so
  // the constant's "ab" appears although no type or value was given.
  RslvName *fromHandle = rslvCreateNameFromHandle(pHandle, 5, 3, textHandle);
  EXPECT_EQ(fromHandle->kind, 1);
  EXPECT_STREQ(fromHandle->text, "Text");
  EXPECT_EQ(fromHandle->resolution->type, std.string);
  EXPECT_STREQ(fromHandle->resolution->stringValue, "ab");
  EXPECT_EQ(fromHandle->resolution->staticKind, 4);

  for (RslvResolved *r : {withRefs, plain, fromName}) rslvFreeResolved(r);
  lsDestroy(refs);
  rslvFreeName(fnName);
  rslvFreeName(fromHandle);
}

// The resolution is still returned when the error is set, only without a string value. A caller
// therefore has to look at the error code and free the record all the same.
TEST(RecordsWithoutStandard, StringConstantLeavesError115) {
  AdaModelBuilder m;
  AdaScopeBuilder s(m);
  rslvInit(m.al);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *c = m.constant(p, "C", m.integerType(p, "T"));
  RslvResolved *r = rslvCreateResolved(m.integerType(p, "U"), ASYMHandle{nullptr, nullptr, c}, rslv_NullHandle,
                                       nullptr, nullptr, 4, 0.0);
  EXPECT_NE(r, nullptr);
  EXPECT_EQ(r->stringValue, nullptr);
  EXPECT_EQ(rslvErrCode(), 115);
  rslvFreeResolved(r);
  // The error state belongs to the resolver and not to this test's objects, so it is cleared
  // before finishing and cannot reach a later test.
  rslvErrClear();
  rslv_Finish();
}

TEST_F(Records, ResolvedAttributeName) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle tHandle{nullptr, nullptr, t};
  // The prefix brings exactly one reference, so the counts below show whether it was copied (1) or
  // left out (0).
  auto prefixWithRef = [&]() {
    RslvName *prefix = rslvCreateNameResolved(
        "T", rslv_NullHandle, 1, 1, rslvCreateResolved(t, tHandle, rslv_NullHandle, nullptr, m.ref(p, t), 4, 0.0));
    return prefix;
  };
  // Only the address matters: a non-null pointer unlike the real entities, used to see that the
  // designator stores what it was given. It must not be read through.
  AcDeclEntity *word = reinterpret_cast<AcDeclEntity *>(&word);

  // base: the prefix's entity; no references without the link option.
  RslvAttr *base = rslvCreateAttr(prefixWithRef(), rslvCreateAttrDsgSimN("Base", 1, 3));
  RslvName *baseName = rslvCreateNameResolvedAttr(base, nullptr, 4, 0.0, t, word);
  EXPECT_EQ(baseName->kind, 6);
  EXPECT_STREQ(baseName->text, "T'base");
  EXPECT_EQ(baseName->resolution->entity.declaration, t);
  EXPECT_EQ(lsCount(baseName->resolution->references), 0);
  EXPECT_EQ(base->designator->attribute, word);
  // The name owns the attribute, and through it the prefix, so freeing baseName at the end
  // releases them both.
  EXPECT_EQ(baseName->part1, base);

  // another attribute: no entity; the references copied while the double's link option is on.
  AdaSemanticsDouble dec(m.al);
  dec.linkParams = 1;
  RslvAttr *first = rslvCreateAttr(prefixWithRef(), rslvCreateAttrDsgSimN("First", 1, 3));
  RslvName *firstName = rslvCreateNameResolvedAttr(first, expr("1"), 3, 1.0, t, word);
  EXPECT_TRUE(asymHandleIsNull(firstName->resolution->entity));
  EXPECT_EQ(lsCount(firstName->resolution->references), 1);
  // The argument expression is kept as the attribute's first and is released with firstName.
  EXPECT_STREQ(first->first->text, "1");
  EXPECT_EQ(first->second, nullptr);
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decLinkParams"}));
  rslvFreeName(baseName);
  rslvFreeName(firstName);
}

}  // namespace
