// Attaching resolutions to names and expressions and moving them between them: the old
// resolution freed, the type added to the possible types once, an attribute name's text rebuilt
// with its arguments, a parenthesised literal turned into a literal.
#include <gtest/gtest.h>

#include <vector>

#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"

namespace {

// Copies a list of possible types into a vector, in list order, so that it can be compared in one
// step. Each datum points to an entity pointer rather than to the entity, hence the double
// indirection. A null list gives an empty vector.
std::vector<AcDeclEntity *> typesOf(LsList *list) {
  std::vector<AcDeclEntity *> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(*static_cast<AcDeclEntity **>(e->datum));
  return out;
}

RslvExpr *expr(const char *text) { return rslvCreateExprNULL(text, rslv_NullHandle); }

// Sets the resolver up on a fresh model for each test. Finishing happens in the destructor body,
// before the model member is destroyed. of() makes a resolution that the test then hands to a name
// or an expression, which frees it.
struct Attaching : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  const AdaStandard &std = m.standard();
  Attaching() { rslvInit(m.al); }
  ~Attaching() override { rslv_Finish(); }
  RslvResolved *of(AcDeclEntity *type) {
    return rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
  }
};

TEST_F(Attaching, ResolutionsReplaceAndTypesAreAddedOnce) {
  RslvExpr *e = expr("X");
  // Takes the list away so that the first attachment has to create one.
  lsDestroy(e->possibleTypes);
  e->possibleTypes = nullptr;
  rslvMakeExprResolved(e, of(std.integer));
  rslvMakeExprResolved(e, of(std.integer));  // the first is freed: the leak checker would see it
  rslvMakeExprResolved(e, of(std.boolean));
  // Replacing a resolution does not take its type back out: after Integer, Integer and Boolean the
  // list holds Integer once and then Boolean, while the current resolution is Boolean alone.
  EXPECT_EQ(typesOf(e->possibleTypes), (std::vector<AcDeclEntity *>{std.integer, std.boolean}));
  EXPECT_EQ(e->resolution->type, std.boolean);

  RslvName *n = rslvCreateNameSimN("Y", rslv_NullHandle, 1, 1);
  rslvMakeNameResolved(n, of(std.integer));
  rslvMakeNameResolved(n, of(std.integer));
  EXPECT_EQ(typesOf(n->possibleTypes), (std::vector<AcDeclEntity *>{std.integer}));
  rslvNameSetType(n, std.floatType);
  EXPECT_EQ(n->resolution->type, std.floatType);

  // Set type: kept when it is of exactly that type.
  RslvResolved *before = e->resolution;
  rslvExprSetType(e, std.boolean);
  EXPECT_EQ(e->resolution, before);
  rslvExprSetType(e, std.integer);
  EXPECT_EQ(e->resolution->type, std.integer);
  rslvFreeExpr(e);
  rslvFreeName(n);
}

TEST_F(Attaching, AttributeNames) {
  // A unique non-null address that serves only for identity comparison. There is no entity behind
  // it, so nothing may dereference it.
  AcDeclEntity *word = reinterpret_cast<AcDeclEntity *>(&word);
  const struct {
    const char *designator;
    std::vector<const char *> arguments;
    const char *text;
  } cases[] = {
      {"First", {"1"}, "X'first(1)"},
      {"Val", {"1", "2"}, "X'val(1,2)"},
      {"Last", {}, "X'last"},
  };
  for (const auto &c : cases) {
    RslvAttr *attribute = rslvCreateAttr(rslvCreateNameSimN("X", rslv_NullHandle, 1, 1), rslvCreateAttrDsgSimN(c.designator, 1, 3));
    RslvName *n = rslvCreateNameAttr(attribute);
    rslvMakeNameResolved(n, of(std.boolean));  // an earlier resolution, freed on the way
    RslvExpr *first = c.arguments.size() > 0 ? expr(c.arguments[0]) : nullptr;
    RslvExpr *second = c.arguments.size() > 1 ? expr(c.arguments[1]) : nullptr;
    // The text is rebuilt from prefix, lower-case designator and arguments: X, Val, 1 and 2 give
    // X'val(1,2), and without arguments the parentheses are left out as well. The arguments become
    // part of the attribute and are freed with the name.
    rslvMakeNameResolvedAttr(n, of(std.integer), first, second, word);
    EXPECT_STREQ(n->text, c.text);
    EXPECT_EQ(n->kind, 6);
    EXPECT_EQ(attribute->designator->attribute, word);
    EXPECT_EQ(attribute->first, first);
    EXPECT_EQ(attribute->second, second);
    // The Boolean added by the earlier resolution is gone, so this call starts the possible types
    // afresh, whereas rslvMakeNameResolved adds to them.
    EXPECT_EQ(typesOf(n->possibleTypes), (std::vector<AcDeclEntity *>{std.integer}));
    rslvFreeName(n);
  }
}

TEST_F(Attaching, MovingResolutions) {
  // A name expression takes a copy of its name's resolution.
  RslvName *n = rslvCreateNameSimN("Y", rslv_NullHandle, 1, 1);
  RslvExpr *e = rslvCreateExprName(n);
  rslvMakeNameResolved(n, of(std.integer));
  // Plants an old error to show that a successful call clears it.
  rslv_ErrSet(101, "Y");
  EXPECT_EQ(rslvExprResolvedToType(e), 0);
  EXPECT_EQ(rslvErrCode(), 0);
  ASSERT_NE(e->resolution, nullptr);
  // The two must be separate objects, because name and expression each free their own resolution.
  EXPECT_NE(e->resolution, n->resolution);
  EXPECT_EQ(e->resolution->type, std.integer);

  // Resolved: the name goes, the kind is 1.
  rslvExprToResolved(e);
  EXPECT_EQ(e->kind, 1);
  EXPECT_EQ(e->operand, nullptr);
  // Without a resolution the conversion changes nothing and the expression stays a name, kind 7.
  RslvExpr *unresolved = rslvCreateExprName(rslvCreateNameSimN("Z", rslv_NullHandle, 1, 1));
  rslvExprToResolved(unresolved);
  EXPECT_EQ(unresolved->kind, 7);

  // A parenthesised expression gives up its value's resolution.
  auto parenthesised = [&](RslvExpr *value) {
    LsList *list = rslvCmponAscListNew();
    lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, value));
    return rslvCreateExprAggr(rslvCreateAggr(nullptr, list), rslv_NullHandle);
  };
  RslvExpr *literal = rslvCreateExprNumericLiteral("3", std.universalInteger, 3, 3.0, rslv_NullHandle);
  RslvExpr *outer = parenthesised(literal);
  EXPECT_STREQ(outer->text, "(3)");
  // Kept for comparison: the same object has to turn up in the outer expression. The inner pointer
  // is then null, so freeing outer, which still owns the literal, does not release the resolution
  // twice.
  RslvResolved *moved = literal->resolution;
  EXPECT_EQ(rslvExprResolvedFrom(outer), 0);
  EXPECT_EQ(outer->resolution, moved);
  EXPECT_EQ(literal->resolution, nullptr);

  // "(3)" becomes the numeric literal 3.
  RslvExpr *three = parenthesised(rslvCreateExprNumericLiteral("3", std.universalInteger, 3, 3.0, rslv_NullHandle));
  rslvAggrToExpr(three);
  EXPECT_EQ(three->kind, 2);
  ASSERT_NE(three->resolution, nullptr);
  EXPECT_EQ(three->resolution->type, std.universalInteger);
  EXPECT_EQ(three->resolution->staticKind, 3);
  EXPECT_EQ(three->resolution->staticValue, 3.0);
  // Parentheses around something other than a literal are left as they are, kind 4.
  RslvExpr *notLiteral = parenthesised(expr("X"));
  rslvAggrToExpr(notLiteral);
  EXPECT_EQ(notLiteral->kind, 4);

  RslvResolved *forType = rslv_CreateResolvedForType(nullptr, std.integer);
  EXPECT_EQ(forType->type, std.integer);
  EXPECT_EQ(forType->staticKind, 4);
  EXPECT_TRUE(asymHandleIsNull(forType->entity));

  // Attached to no expression, so it is freed by itself. The loop below needs only the outermost
  // expressions, which take their contents with them.
  rslvFreeResolved(forType);
  for (RslvExpr *x : {e, unresolved, outer, three, notLiteral}) rslvFreeExpr(x);
}

}  // namespace
