// Type compatibility on the mini Standard: universal types against integer, real and private
// types, the first fitting candidate, class-wide types and anonymous access types; the common
// types of operands; and the shared predicates over texts, names and resolutions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"

namespace {

// Each element holds a small allocated cell with a pointer to the type, not the type itself.
// Readers need one more dereference, as in takeTypes. The caller releases the list with lsDestroy.
LsList *types(std::initializer_list<AcDeclEntity *> list) {
  LsList *out = rslv_TypeListNew();
  for (AcDeclEntity *t : list) {
    AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "test"));
    *cell = t;
    lsAdd(out, LS_LAST, cell);
  }
  return out;
}

// Copies the types out in list order and destroys the list, which the caller must not touch
// afterwards. A null list gives an empty vector, so a test can't tell "no list" from "an empty
// list".
std::vector<AcDeclEntity *> takeTypes(LsList *list) {
  std::vector<AcDeclEntity *> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(*static_cast<AcDeclEntity **>(e->datum));
  lsDestroy(list);
  return out;
}

// A handle with just its declaration set, enough to serve as the place from which a type is seen.
ASYMHandle in(AcDeclEntity *d) { return ASYMHandle{nullptr, nullptr, d}; }

// The order of the members matters: m and std refer into f, and members are initialised in the
// order they are declared, so f must stay first.
struct Types : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  const AdaStandard &std = m.standard();
  Types() { rslvInit(m.al); }
  // The body runs before the members are destroyed, so the resolver is shut down while the library
  // it was started on still exists.
  ~Types() override {
    rslvErrClear();
    rslv_Finish();
  }
};

TEST_F(Types, Compatibility) {
  // Two units, so that the same type of P can be looked at from inside P and from outside, in Q.
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  AcDeclEntity *t = m.integerType(p, "T");
  AcDeclEntity *s = m.subtype(p, "S", t);
  AcDeclEntity *fl = m.floatType(p, "Fl");
  AcDeclEntity *fx = m.fixedType(p, "Fx");
  AcDeclEntity *root = m.recordType(p, "Root", true);
  AcDeclEntity *rootClass = m.classWide(root);
  AcDeclEntity *child = m.recordExtension(p, "Child", root);
  AcDeclEntity *childClass = m.classWide(child);
  // Links Child's class-wide type to Root by an explicit call. The row that passes a child's class
  // where its parent's class is wanted relies on this relation.
  acClassWideParentLink(m.al, childClass, root);
  AcDeclEntity *other = m.recordType(p, "Other", true);
  // Other gets a class of its own, so its refusal by Root's class comes from being a different
  // class and not from having none.
  m.classWide(other);
  AcDeclEntity *a1 = m.accessType(p, "A1", std.integer);
  AcDeclEntity *a2 = m.accessType(p, "A2", std.integer);
  AcDeclEntity *anon = m.accessType(p, "", std.integer);
  // A1, A2 and this type all designate Integer. Two named access types don't fit each other even
  // so, while an anonymous one fits a named one in either direction, provided that both designate
  // the same type.
  acAnonymousSet(m.al, anon);
  AcDeclEntity *anonBool = m.accessType(p, "", std.boolean);
  acAnonymousSet(m.al, anonBool);
  // What is declared in P after this call belongs to its private part, so Hidden has to come after
  // it and the types above must come before.
  m.privatePart(p);
  AcDeclEntity *hidden = m.integerType(p, "Hidden");
  AcDeclEntity *uInt = std.universalInteger, *uFloat = std.universalFloat, *uFixed = std.universalFixed;

  const struct {
    const char *what;
    // Decides whether a private-part type can be seen: uInt fits Hidden from P but not from Q.
    // With the null handle there is no such limit, and it fits.
    ASYMHandle context;
    std::initializer_list<AcDeclEntity *> candidates;
    AcDeclEntity *target;
    int fits;
    // Null when nothing fits. A universal candidate for a specific target gives the target: uInt
    // for T chooses T. In the other rows that fit, the candidate itself is chosen, as Fx for
    // universal_float or S for T.
    AcDeclEntity *chosen;
  } cases[] = {
      {"universal_integer to a visible integer type", in(q), {uInt}, t, 1, t},
      {"universal_integer to a private-part type from outside", in(q), {uInt}, hidden, 0, nullptr},
      {"universal_integer to a private-part type from inside", in(p), {uInt}, hidden, 1, hidden},
      {"universal_integer without context", rslv_NullHandle, {uInt}, hidden, 1, hidden},
      {"universal_integer to a float type", in(q), {uInt}, fl, 0, nullptr},
      {"universal_float to a fixed type", in(q), {uFloat}, fx, 1, fx},
      {"universal_float target takes a fixed type", in(q), {fx}, uFloat, 1, fx},
      {"universal_float target takes a floating type", in(q), {fl}, uFloat, 1, fl},
      {"universal_fixed target takes a fixed type", in(q), {fx}, uFixed, 1, fx},
      {"universal_fixed target refuses a floating type", in(q), {fl}, uFixed, 0, nullptr},
      {"universal_integer target takes an integer type", in(q), {t}, uInt, 1, t},
      {"the same universal type", in(q), {uInt}, uInt, 1, uInt},
      {"the first that fits", in(q), {std.boolean, s, t}, t, 1, s},
      {"another base", in(q), {std.boolean, fl}, t, 0, nullptr},
      {"a type of the class to the class-wide type", in(q), {child}, rootClass, 1, child},
      {"the class-wide type to a descendant", in(q), {rootClass}, child, 1, rootClass},
      {"a child's class to its parent's class", in(q), {childClass}, rootClass, 1, childClass},
      {"an unrelated tagged type to the class", in(q), {other}, rootClass, 0, nullptr},
      {"two named access types", in(q), {a2}, a1, 0, nullptr},
      {"an anonymous access type", in(q), {anon}, a1, 1, anon},
      {"to an anonymous access type", in(q), {a1}, anon, 1, a1},
      {"an anonymous access to another type", in(q), {anonBool}, a1, 0, nullptr},
  };
  for (const auto &c : cases) {
    LsList *list = types(c.candidates);
    // The variable starts with its own address, which is no type. Rows that expect null then pass
    // only if the call writes null itself, and an untouched variable fails every row.
    AcDeclEntity *chosen = reinterpret_cast<AcDeclEntity *>(&chosen);
    EXPECT_EQ(rslv_TypesCompatible(c.context, list, c.target, &chosen), c.fits) << c.what;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    lsDestroy(list);
  }

  // Type marks: a subtype fits its type's target in the first step.
  LsList *subtypes = types({s});
  AcDeclEntity *chosen = nullptr;
  // The answer is S, the candidate as given, and not the type T that it stands for.
  EXPECT_EQ(rslv_TypeMarksCompatible(in(q), subtypes, t, &chosen), 1);
  EXPECT_EQ(chosen, s);
  lsDestroy(subtypes);

  // Universal and class-wide pairs appear in both orders and fit both ways. T with its subtype S
  // doesn't fit here, although a list that holds S fits the target T above.
  const struct {
    AcDeclEntity *a, *b;
    int fits;
  } pairs[] = {{t, t, 1}, {uInt, t, 1}, {t, uInt, 1}, {uFloat, fx, 1}, {uInt, fl, 0}, {t, s, 0},
               {rootClass, child, 1}, {child, rootClass, 1}, {other, rootClass, 0}, {uFixed, uFixed, 1}};
  for (const auto &c : pairs) EXPECT_EQ(rslvTypePairCompatible(c.a, c.b), c.fits) << c.a->name << " " << c.b->name;
}

TEST_F(Types, CommonTypes) {
  AcDeclEntity *uInt = std.universalInteger;
  // A universal operand gives way to the specific type on the other side, whichever side that is.
  // Two universal operands leave nothing, unlike three, which give universal_integer in the later
  // table.
  const struct {
    const char *what;
    std::initializer_list<AcDeclEntity *> a, b;
    std::vector<AcDeclEntity *> expected;
  } two[] = {
      {"universal with Integer", {uInt}, {std.integer}, {std.integer}},
      {"Integer with universal", {std.integer}, {uInt}, {std.integer}},
      {"both universal", {uInt}, {uInt}, {}},
      {"nothing in common", {std.boolean}, {std.integer}, {}},
  };
  for (const auto &c : two) {
    // The result starts null and is taken over and destroyed by takeTypes. The operand lists stay
    // the test's own and are destroyed in each round.
    LsList *a = types(c.a), *b = types(c.b), *out = nullptr;
    rslvCommonTypes2(rslv_NullHandle, a, b, &out);
    EXPECT_EQ(takeTypes(out), c.expected) << c.what;
    lsDestroy(a);
    lsDestroy(b);
  }
  LsList *out = nullptr;
  // Missing operand lists are accepted and count as having no types.
  rslvCommonTypes2(rslv_NullHandle, nullptr, nullptr, &out);
  EXPECT_EQ(takeTypes(out), std::vector<AcDeclEntity *>{});

  // The specific type may stand in any place: second in the first row, third in the next. Where
  // two operands offer Integer, as in the last row, it is still listed once.
  const struct {
    const char *what;
    std::initializer_list<AcDeclEntity *> a, b, c;
    std::vector<AcDeclEntity *> expected;
  } three[] = {
      {"a universal operand takes the other's type", {uInt}, {std.integer}, {uInt}, {std.integer}},
      {"the third's type", {uInt}, {uInt}, {std.integer}, {std.integer}},
      {"all universal", {uInt}, {uInt}, {uInt}, {uInt}},
      {"a plain type", {std.integer}, {uInt}, {std.integer}, {std.integer}},
  };
  for (const auto &c : three) {
    LsList *a = types(c.a), *b = types(c.b), *d = types(c.c), *result = nullptr;
    rslvCommonTypes3(rslv_NullHandle, a, b, d, &result);
    EXPECT_EQ(takeTypes(result), c.expected) << c.what;
    lsDestroy(a);
    lsDestroy(b);
    lsDestroy(d);
  }
}

TEST_F(Types, TextPredicates) {
  // Quotes are optional and case doesn't matter, so MOD, Rem and "abs" in quotes all count. The
  // logical words "and" and "not" don't, nor does a text that merely begins with an operator, such
  // as **x.
  const struct {
    const char *text;
    int yes;
  } operators[] = {{"MOD", 1}, {"\"**\"", 1}, {"=", 1}, {"/=", 1}, {"\"abs\"", 1}, {"Rem", 1},
                   {"and", 0}, {"\"and\"", 0}, {"not", 0}, {"**x", 0}, {"", 0}, {"\"\"", 0}};
  for (const auto &c : operators) EXPECT_EQ(rslv_IsOperatorSymbol(c.text), c.yes) << c.text;
  EXPECT_EQ(rslv_IsOperatorSymbol(nullptr), 0);

  // Cuts at the last dot, so A.B.C gives A.B and not A. The result is allocated and the caller
  // frees it. Without a dot, or without a text, there is no prefix and the result is null.
  char *prefix = rslvNamePrefixText("A.B.C");
  EXPECT_STREQ(prefix, "A.B");
  memFree(prefix, "test");
  EXPECT_EQ(rslvNamePrefixText("ABC"), nullptr);
  EXPECT_EQ(rslvNamePrefixText(nullptr), nullptr);

  // The part after the prefix must be quoted and also be an operator by the table above: P."+"
  // gives +, while Q is not quoted and "and" is not in that set, so both give null.
  const struct {
    const char *text, *expected;
  } symbols[] = {{"P.\"+\"", "+"}, {"\"mod\"", "mod"}, {"P.Q", nullptr}, {"Standard.\"and\"", nullptr}};
  for (const auto &c : symbols) {
    char *text = rslvOperatorSymbolText(c.text);
    if (c.expected)
      EXPECT_STREQ(text, c.expected) << c.text;
    else
      EXPECT_EQ(text, nullptr) << c.text;
    memFree(text, "test");
  }
  char *bare = rslvRemoveQuotes("\"+\"");
  // Only quotes around the whole text are removed, so the one inside a"b stays. The unchanged text
  // must be freed too, like the stripped one.
  char *kept = rslvRemoveQuotes("a\"b");
  EXPECT_STREQ(bare, "+");
  EXPECT_STREQ(kept, "a\"b");
  memFree(bare, "test");
  memFree(kept, "test");
}

TEST_F(Types, NameAndResolutionPredicates) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *root = m.recordType(p, "Root", true);
  AcDeclEntity *rootClass = m.classWide(root);
  AcDeclEntity *classAccess = m.accessType(p, "Ref", rootClass);
  AcDeclEntity *withRoot = m.functionSpec(p, "\"+\"", std.integer);
  AcDeclEntity *rootParam = m.param(withRoot, "Left", std.rootInteger);
  AcDeclEntity *plain = m.functionSpec(p, "\"-\"", std.integer);
  AcDeclEntity *plainParam = m.param(plain, "Left", std.integer);
  ASYMHandle hWithRoot = f.scopes.scope(hp, withRoot, ASYM_FUNCTION);
  f.scopes.param(hWithRoot, rootParam);
  ASYMHandle hPlain = f.scopes.scope(hp, plain, ASYM_FUNCTION);
  f.scopes.param(hPlain, plainParam);
  ASYMHandle object = f.scopes.symbol(hp, m.object(p, "X", std.integer), ASYM_OBJECT);
  // Declared as an object without a type. The symbol kind is what makes it an exception for the
  // predicate below.
  ASYMHandle exception = f.scopes.symbol(hp, m.object(p, "E", nullptr), ASYM_EXCEPTION);

  // Every candidate is entered with the result type Integer and the name always reads "+",
  // whatever symbols are passed, so the tests on these names differ only in the symbols
  // themselves.
  auto overloaded = [&](std::initializer_list<ASYMHandle> symbols) {
    LsList *candidates = lsCBNew(lsCBFree);
    for (ASYMHandle h : symbols) lsAdd(candidates, LS_LAST, rslvCreateSubprogram(h, std.integer));
    return rslvCreateNameSubprogram("\"+\"", hp, 1, 1, nullptr, candidates);
  };
  // The operator with the root_integer parameter comes second, so the search must go on past a
  // first candidate that has none.
  RslvName *rootOp = overloaded({hPlain, hWithRoot});
  RslvName *plainOp = overloaded({hPlain});
  // Its only candidate is the type Integer, not a function, which is what makes a name like
  // Integer (X) a conversion.
  RslvName *conversion = overloaded({f.integer});
  EXPECT_EQ(rslvHasRootTypeParam(rootOp), 1);
  EXPECT_EQ(rslvHasRootTypeParam(plainOp), 0);
  EXPECT_EQ(rslvNameIsConversionOrAccessCall(conversion), 1);
  EXPECT_EQ(rslvNameIsConversionOrAccessCall(plainOp), 0);

  // The type is left null: the predicates below have to answer from the entity or the prefix
  // alone.
  auto resolved = [&](ASYMHandle entity, ASYMHandle prefix = {}) {
    return rslv_CreateResolved(nullptr, entity, prefix, nullptr, nullptr, 4, 0.0);
  };
  RslvResolved *type = resolved(f.integer), *obj = resolved(object), *exc = resolved(exception);
  // The component has no entity of its own and counts as an object through its prefix X. The value
  // has neither, so it is no object.
  RslvResolved *component = resolved(rslv_NullHandle, object), *value = resolved(rslv_NullHandle);
  const struct {
    const char *what;
    int (*predicate)(RslvResolved *);
    RslvResolved *resolution;
    int yes;
  } rows[] = {
      {"a type", rslvResolvedIsType, type, 1},      {"an object as type", rslvResolvedIsType, obj, 0},
      {"an object", rslvResolvedIsObject, obj, 1},  {"through a prefix", rslvResolvedIsObject, component, 1},
      {"a value", rslvResolvedIsObject, value, 0},  {"an exception", rslvResolvedIsException, exc, 1},
      {"a type as exception", rslvResolvedIsException, type, 0},
  };
  for (const auto &c : rows) EXPECT_EQ(c.predicate(c.resolution), c.yes) << c.what;
  // In Ada an enumeration literal acts as a function without parameters, so False counts as a
  // subprogram.
  EXPECT_EQ(rslvSymIsSubprogram(f.falseLiteral), 1);
  EXPECT_EQ(rslvSymIsSubprogram(f.integer), 0);

  RslvName *named = rslvCreateNameResolved("X", hp, 1, 1, resolved(object));
  EXPECT_EQ(rslvNameDenotes(named, object), 1);
  EXPECT_EQ(rslvNameDenotes(named, f.integer), 0);
  EXPECT_EQ(rslvNameIsResolved(named), 1);
  EXPECT_EQ(rslvNameIsResolved(plainOp), 0);

  // Class-wide operands: by the target, by an actual, by an actual designating a class-wide type.
  auto actuals = [&](AcDeclEntity *type) {
    LsList *list = rslvCmponAscListNew();
    RslvExpr *e = rslvCreateExprResolved(memString("A", "test"),
                                         rslv_CreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0),
                                         hp);
    lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, e));
    return rslvCreateAggr(nullptr, list);
  };
  RslvAggr *byClass = actuals(rootClass), *byAccess = actuals(classAccess), *plainActual = actuals(std.integer);
  AcDeclEntity *out = nullptr;
  // A class-wide target is enough by itself, even without a list of actuals.
  EXPECT_EQ(rslvClassWideOperand(nullptr, rootClass, &out), 1);
  EXPECT_EQ(out, rootClass);
  EXPECT_EQ(rslvClassWideOperand(byClass, std.integer, &out), 1);
  EXPECT_EQ(out, rootClass);
  // The type handed back is the access type Ref, not the class-wide type it designates.
  EXPECT_EQ(rslvClassWideOperand(byAccess, nullptr, &out), 1);
  EXPECT_EQ(out, classAccess);
  EXPECT_EQ(rslvClassWideOperand(plainActual, nullptr, &out), 0);
  // out still held Ref from the call before, so null here shows that a "no" also resets it.
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(rslvIsBooleanType(std.boolean), 1);
  EXPECT_EQ(rslvIsBooleanType(std.integer), 0);

  // named isn't affected by freeing obj: it was given a separate resolution of the same object,
  // which goes with the name.
  for (RslvResolved *r : {type, obj, exc, component, value}) rslvFreeResolved(r);
  for (RslvName *n : {rootOp, plainOp, conversion, named}) rslvFreeName(n);
  for (RslvAggr *a : {byClass, byAccess, plainActual}) rslvFreeAggr(a);
}

// Uses no fixture, because Types always sets up the mini Standard and this case needs a library
// without it.
TEST(TypesWithoutStandard, BooleanTestAnswersNoAndLeavesNoError) {
  AdaModelBuilder m;
  AdaScopeBuilder s(m);
  rslvInit(m.al);
  // Starts at 1, so the 0 checked below must have been written by the failing call.
  int yes = 1;
  EXPECT_EQ(rslv_IsBooleanType(nullptr, &yes), 115);
  EXPECT_EQ(yes, 0);
  // This form has no way to report the failure, so it answers 0, and the error code must read 0
  // afterwards.
  EXPECT_EQ(rslvIsBooleanType(m.integerType(m.packageSpec(m.unit("p.ads"), "P"), "T")), 0);
  EXPECT_EQ(rslvErrCode(), 0);
  rslv_Finish();
}

}  // namespace
