// Attributes built by the actions in the parser's order: designators, 'Access and
// 'Unchecked_Access, 'Class with its class-wide types, values with and without arguments, the
// errors of each, the translation of the attribute module's codes, and class-wide types made by
// the declaration semantics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "ada/library/symdb.h"
#include "tests/ada/semantics/calls_fixture.h"

namespace {

using Refs = std::vector<std::string>;

// Attributes are put together from the inside out: a prefix name, the attribute around it, and
// then, where there are arguments, an aggregate applied through expNameIdxedCmpon. Each step gives
// a result code and a node that the next step consumes. The tests compare that outcome with the
// references recorded in package P, which accumulate, so a count is taken beforehand and only
// later ones are compared. Errors start in the attribute module, are translated to exp codes and
// mostly cleared at their origin, which is checked as well. The closing test builds class-wide
// types directly from declarations.
struct Attributes : CallsFixture {
  // prefix'designator(arguments) as the parser builds it.
  int withArguments(ExpNode *prefix, const char *designator, ExpNode *arguments, ExpNode **out) {
    ExpNode *attribute = nullptr;
    // The local variable attribute hides the method of that name, so the call has to go through
    // this.
    if (const int code = this->attribute(prefix, designator, &attribute); code != 0) {
      // The arguments were built by the caller and have not reached expNameIdxedCmpon yet, so on
      // this path they are released here.
      rslvFreeAggr(reinterpret_cast<RslvAggr *>(arguments));
      *out = nullptr;
      return code;
    }
    return expNameIdxedCmpon(attribute, arguments, out);
  }
  // Wraps the list as an expression of its own, which makes it possible to pass an aggregate as a
  // single argument: ((1, 2)) rather than (1, 2).
  ExpNode *aggregateOf(std::initializer_list<ExpNode *> expressions) {
    ExpNode *e = nullptr;
    expPriAggr(hp, list(expressions), &e);
    return e;
  }
  void hide(ASYMHandle scope, const char *name) {
    SymdbTable *table = nullptr;
    asym_HandleScope(scope, 1, &table);
    symdb_hide(symdb_find(table, name, nullptr));
    // The reset comes after the hiding, so that the next request for a predefined type does not
    // rest on what was found before it.
    asym_PredefinedReset();
  }
};

TEST_F(Attributes, DesignatorsKeepTheirTextInLowerCase) {
  // Expected kinds follow the action, with one exception: expAttrDsgSimN gives 5 for an ordinary
  // name but 1, the kind of Access, for Unchecked_Access in whatever letter case it is written.
  const struct {
    int (*action)(const char *, uint32_t, uint16_t, ExpNode **);
    const char *text;
    int kind;
    const char *stored;
  } cases[] = {
      {expAttrDsgSimN, "First", 5, "first"},
      {expAttrDsgSimN, "Unchecked_Access", 1, "unchecked_access"},
      {expAttrDsgSimN, "UNCHECKED_ACCESS", 1, "unchecked_access"},
      {expAttrDsgACCESS, "Access", 1, "access"},
      {expAttrDsgDIGITS, "DIGITS", 2, "digits"},
      {expAttrDsgDELTA, "Delta", 3, "delta"},
      {expAttrDsgRANGE, "Range", 4, "range"},
  };
  for (const auto &c : cases) {
    ExpNode *out = nullptr;
    EXPECT_EQ(c.action(c.text, 7, 12, &out), 0) << c.text;
    // The actions pass their results on as ExpNode; the node behind it here is a RslvAttrDsg,
    // which the test has to free itself.
    auto *d = reinterpret_cast<RslvAttrDsg *>(out);
    ASSERT_NE(d, nullptr) << c.text;
    EXPECT_EQ(d->kind, c.kind) << c.text;
    EXPECT_STREQ(d->text, c.stored) << c.text;
    EXPECT_EQ(d->line, 7u) << c.text;
    EXPECT_EQ(d->column, 12) << c.text;
    rslvFreeAttrDsg(d);
  }
}

TEST_F(Attributes, AttributeNamesWhatTheyRecordAndTheirErrors) {
  // A reference is written as kind, entity and position. The prefix stands at 30:4 and the
  // designator at 30:12; the designator's reference has no entity, hence the two blanks in "Ada
  // Ref  30:12". On failure the second member of the expected result is the text that is blamed:
  // the whole attribute for 147 and 144, the prefix for 100, 103 and 105, the arguments for 145,
  // and nothing for 187.
  const struct {
    const char *what;
    std::function<int(ExpNode **)> build;
    NameResult expected;
    Refs refs;  // of P, from the prefix on
  } cases[] = {
      {"an object's access", [&](ExpNode **out) { return attribute(name("Arr_X", true), "Access", out, true); },
       {0, "", 6, "Arr_X'access", true, 4, 0}, {"Ada Use Access P.Arr_X 30:4", "Ada Ref  30:12"}},
      {"an object's unchecked access",
       [&](ExpNode **out) { return attribute(name("Arr_X", true), "Unchecked_Access", out); },
       {0, "", 6, "Arr_X'unchecked_access", true, 4, 0},
       {"Ada Use Access P.Arr_X 30:4", "Ada Ref  30:12"}},
      {"one procedure's access", [&](ExpNode **out) { return attribute(name("P1", true), "Access", out, true); },
       {0, "", 6, "P1'access", true, 4, 0}, {" P.P1 30:4", "Ada Call Access P.P1 30:4", "Ada Ref  30:12"}},
      {"an overloaded procedure's access", [&](ExpNode **out) { return attribute(name("Q", true), "Access", out, true); },
       {0, "", 5, "Q'access", false, 0, 0}, {}},
      {"one procedure's unchecked access",
       [&](ExpNode **out) { return attribute(name("P1", true), "Unchecked_Access", out); },
       {0, "", 6, "P1'unchecked_access", true, 4, 0}, {"Ada Ref P.P1 30:4", "Ada Ref  30:12"}},
      {"a value of package System", [&](ExpNode **out) { return attribute(name("Standard", true), "Word_Size", out); },
       {0, "", 1, "Standard'word_size", true, 3, 32}, {"Ada Ref Standard 30:4"}},
      {"an object's class", [&](ExpNode **out) { return attribute(name("X", true), "Class", out); },
       {147, "X'class", 0, "", false, 0, 0}, {"Ada Use P.X 30:4"}},
      {"no such attribute", [&](ExpNode **out) { return attribute(name("X", true), "Foo", out); },
       {144, "X'foo", 0, "", false, 0, 0}, {"Ada Use P.X 30:4"}},
      {"an attribute of an unresolved simple name", [&](ExpNode **out) { return attribute(unresolved("Nowhere"), "First", out); },
       {105, "Nowhere", 0, "", false, 0, 0}, {}},
      {"an attribute that takes arguments, written without", [&](ExpNode **out) {
         // This succeeds without a resolution, because arguments may still follow; the
         // designator's reference is not recorded at this stage either.
         return attribute(name("Color", true), "Image", out);
       },
       {0, "", 5, "Color'image", false, 0, 0}, {"Ada Ref P.Color 30:4"}},
      {"an attribute of an attribute", [&](ExpNode **out) {
         // The reference at 30:12 comes from Last, which is resolved before it serves as prefix;
         // Image is still without arguments and adds none.
         ExpNode *inner = nullptr;
         attribute(name("Integer", true), "Last", &inner);
         return attribute(inner, "Image", out);
       },
       {0, "", 5, "Integer'last'image", false, 0, 0}, {"Ada Ref Standard.Integer 30:4", "Ada Ref  30:12"}},
      {"an attribute of an attribute of an overloaded prefix", [&](ExpNode **out) {
         // Q'Access is accepted but stays unresolved while Q is overloaded, so there is nothing
         // the outer attribute could apply to, and 187 results.
         ExpNode *inner = nullptr;
         attribute(name("Q", true), "Access", &inner);
         return attribute(inner, "Size", out);
       },
       {187, "", 0, "", false, 0, 0}, {}},
      {"a selected component of an attribute", [&](ExpNode **out) {
         // The selector gets a position of its own, 30:20, which tells its reference apart from
         // those of the prefix and of Last.
         ExpNode *inner = nullptr, *selector = nullptr;
         attribute(name("Integer", true), "Last", &inner);
         expSelectorSimN("Foo", 30, 20, &selector);
         return expNameSelectedCmpon(inner, selector, out);
       },
       {0, "", 1, "Integer'last.Foo", true, 4, 0},
       {"Ada Ref Standard.Integer 30:4", "Ada Ref  30:12", "Ada Ref Foo 30:20"}},
      {"a selected component of an attribute of an overloaded prefix", [&](ExpNode **out) {
         // The same unresolved Q'Access as above, now with a selector after it; the code is again
         // 187 and no reference is recorded.
         ExpNode *inner = nullptr, *selector = nullptr;
         attribute(name("Q", true), "Access", &inner);
         expSelectorSimN("Foo", 30, 20, &selector);
         return expNameSelectedCmpon(inner, selector, out);
       },
       {187, "", 0, "", false, 0, 0}, {}},
      {"an attribute of a name with two readings", [&](ExpNode **out) {
         // F(1) goes through expNameIdxedCmpon with both readings kept. An attribute needs a
         // single meaning for its prefix, so the failure comes one step later and blames the text
         // F(1).
         ExpNode *twoReadings = nullptr;
         expNameIdxedCmpon(name("F"), list({literal("1")}), &twoReadings);
         return attribute(twoReadings, "Size", out);
       },
       {100, "F(1)", 0, "", false, 0, 0}, {}},
      {"arguments of an attribute whose prefix is overloaded", [&](ExpNode **out) {
         // The attribute step succeeds here, so the error 103 comes from applying the arguments to
         // it.
         return withArguments(name("Q", true), "Access", list({literal("1")}), out);
       },
       {103, "Q", 0, "", false, 0, 0}, {}},
      {"an argument with a choice", [&](ExpNode **out) {
         // The aggregate (others => 1) is built by hand, from choice to choice list to association
         // to association list, because list() takes plain expressions. An attribute refuses such
         // an argument with 145.
         ExpNode *choice = nullptr, *association = nullptr, *aggregate = nullptr, *attribute = nullptr;
         expChoiceOthers(&choice);
         LsList *choices = nullptr;
         expChoiceListCreate(&choices);
         lsAdd(choices, LS_LAST, choice);
         expCmponAscChoiceExpr(choices, literal("1"), &association);
         LsList *associations = lsNew();
         lsAdd(associations, LS_LAST, association);
         expAggrCreate(nullptr, associations, &aggregate);
         lsDestroy(associations);
         // The attribute is built after the aggregate, and through this, since a local variable
         // has the same name.
         this->attribute(name("Arr_X", true), "First", &attribute);
         return expNameIdxedCmpon(attribute, aggregate, out);
       },
       {145, "(others =>  1)", 0, "", false, 0, 0}, {"Ada Use P.Arr_X 30:4"}},
      {"the image of a value", [&](ExpNode **out) {
         // V's reference precedes the prefix's: the arguments are evaluated before withArguments
         // is entered, while the prefix is recorded inside it, when the attribute is built.
         return withArguments(name("Color", true), "Image", list({primary("V")}), out);
       },
       {0, "", 6, "Color'image(V)", true, 4, 0}, {"Ada Use P.V 30:4", "Ada Ref P.Color 30:4", "Ada Ref  30:12"}},
      {"the value of a string", [&](ExpNode **out) {
         return withArguments(name("Integer", true), "Value", list({primary("S")}), out);
       },
       {0, "", 6, "Integer'value(S)", true, 4, 0}, {"Ada Use P.S 30:4", "Ada Ref Standard.Integer 30:4", "Ada Ref  30:12"}},
      {"the first of a dimension", [&](ExpNode **out) {
         return withArguments(name("Arr_X", true), "First", list({literal("1")}), out);
       },
       {0, "", 6, "Arr_X'first(1)", true, 3, 1}, {"Ada Use P.Arr_X 30:4", "Ada Ref  30:12"}},
      {"the larger of two", [&](ExpNode **out) {
         // The elements of a braced list are evaluated from left to right, so the reference to A
         // reliably comes before the one to B.
         return withArguments(name("Integer", true), "Max", list({primary("A"), primary("B")}), out);
       },
       {0, "", 6, "Integer'max(A,B)", true, 3, 0},
       {"Ada Use P.A 30:4", "Ada Use P.B 30:4", "Ada Ref Standard.Integer 30:4", "Ada Ref  30:12"}},
      {"three arguments", [&](ExpNode **out) {
         // The count is checked against the arguments as a whole, so the text blamed is the full
         // list. The prefix's reference remains after the failure, but the designator's is not
         // recorded.
         return withArguments(name("Arr_X", true), "Length", list({literal("1"), literal("2"), literal("3")}), out);
       },
       {145, "(1, 2, 3)", 0, "", false, 0, 0}, {"Ada Use P.Arr_X 30:4"}},
      {"an argument that resolves to nothing", [&](ExpNode **out) {
         // The outer parentheses in the blamed text ((1, 2)) are the argument list, the inner ones
         // the aggregate that finds no type.
         return withArguments(name("Integer", true), "Image", list({aggregateOf({literal("1"), literal("2")})}), out);
       },
       {145, "((1, 2))", 0, "", false, 0, 0}, {"Ada Ref Standard.Integer 30:4"}},
  };
  for (const auto &c : cases) {
    // The rows share package P, so without this count a row would see the references of the rows
    // before it.
    const size_t before = refCount(p);
    // The pointer starts out non-null, aimed at itself, so an action that fails without storing
    // null is noticed.
    ExpNode *out = reinterpret_cast<ExpNode *>(&out);
    const int code = c.build(&out);
    EXPECT_EQ(taken(code, out), c.expected) << c.what;
    EXPECT_EQ(refsFrom(p, before), c.refs) << c.what;
    // An error left in the attribute module would be carried into the next row.
    EXPECT_EQ(adaattErrCode(), 0) << c.what;
  }
}

// The arguments resolved as the designator asks: to the prefix's type, to String, statically.
TEST_F(Attributes, ArgumentsAreResolvedAsTheirDesignatorAsks) {
  // The arguments are made by a function so that each row builds its nodes just before they are
  // handed over. A dimension, as in M2'First(2), and the position in Color'Val(1) are resolved to
  // universal integer and expect static kind 3; the rows with objects as arguments expect 4.
  const struct {
    const char *prefix, *designator;
    std::function<ExpNode *()> arguments;
    AcDeclEntity *first, *second;
    int firstStatic;
  } cases[] = {
      {"Color", "Image", [&] { return list({primary("V")}); }, color, nullptr, 4},
      {"Color", "Succ", [&] { return list({primary("V")}); }, color, nullptr, 4},
      {"Integer", "Value", [&] { return list({primary("S")}); }, std.string, nullptr, 4},
      {"M2", "First", [&] { return list({literal("2")}); }, std.universalInteger, nullptr, 3},
      {"Integer", "Max", [&] { return list({primary("A"), primary("B")}); }, std.integer, std.integer, 4},
      {"Color", "Val", [&] { return list({literal("1")}); }, std.universalInteger, nullptr, 3},
  };
  for (const auto &c : cases) {
    ExpNode *out = nullptr;
    ASSERT_EQ(withArguments(name(c.prefix, true), c.designator, c.arguments(), &out), 0) << c.designator;
    auto *n = reinterpret_cast<RslvName *>(out);
    ASSERT_NE(n, nullptr) << c.designator;
    // For a name of this form part1 holds the attribute, and the resolved arguments hang on it as
    // first and second.
    auto *attribute = static_cast<RslvAttr *>(n->part1);
    ASSERT_NE(attribute->first, nullptr) << c.designator;
    ASSERT_NE(attribute->first->resolution, nullptr) << c.designator;
    EXPECT_EQ(attribute->first->resolution->type, c.first) << c.designator;
    EXPECT_EQ(attribute->first->resolution->staticKind, c.firstStatic) << c.designator;
    if (c.second) {
      ASSERT_NE(attribute->second, nullptr) << c.designator;
      EXPECT_EQ(attribute->second->resolution->type, c.second) << c.designator;
    } else {
      // For a designator with one argument the second slot has to stay empty.
      EXPECT_EQ(attribute->second, nullptr) << c.designator;
    }
    rslvFreeName(n);
  }
}

TEST_F(Attributes, ClassOfAPrivateTypeMakesItTagged) {
  const size_t before = refCount(p);
  ExpNode *out = nullptr;
  const int code = attribute(name("PT", true), "Class", &out);
  auto *n = reinterpret_cast<RslvName *>(out);
  ASSERT_EQ(code, 0);
  ASSERT_NE(n, nullptr);
  // Naming PT'Class changes the private type itself: from here on it counts as tagged.
  EXPECT_TRUE(alIsTagged(m.al, pt));
  AcDeclEntity *classWide = nullptr;
  alClassWideType(m.al, pt, &classWide);
  ASSERT_NE(classWide, nullptr);
  EXPECT_STREQ(classWide->name, "PT'class");
  EXPECT_EQ(n->resolution->type, classWide);
  // Type and entity of the resolution are the same declaration, so the name stands for the
  // class-wide type and not for a value of it.
  EXPECT_EQ(n->resolution->entity.declaration, classWide);
  EXPECT_STREQ(n->text, "PT'class");
  // Three references: the prefix, the designator without an entity, and the class-wide type, the
  // last two at the designator's position.
  EXPECT_EQ(refsFrom(p, before), (Refs{"Ada Ref P.PT 30:4", "Ada Ref  30:12", "Ada Ref P.PT'class 30:12"}));
  rslvFreeName(n);
  // An incomplete type's class-wide type is made on the spot.
  ASSERT_EQ(attribute(name("Inc", true), "Class", &out), 0);
  n = reinterpret_cast<RslvName *>(out);
  ASSERT_NE(n, nullptr);
  AcDeclEntity *specific = nullptr;
  // Goes the opposite way, from the class-wide type back to its specific type, to show that the
  // link holds in both directions.
  alClassWideSpecific(m.al, n->resolution->entity.declaration, &specific);
  EXPECT_EQ(specific, inc);
  EXPECT_STREQ(n->text, "Inc'class");
  rslvFreeName(n);
}

// Every code of the attribute module, in every column, called on the translation itself.
TEST_F(Attributes, TheAttributeModulesCodesAsExpCodes) {
  // What is expected of one translation: the exp code, whether the attribute's text goes with it,
  // and whether the attribute module's own error is cleared.
  struct Cell {
    int code;
    bool named, cleared;
  };
  // N cells carry the text, E cells do not, and both clear the module's error. Kept187 and E187
  // give the same code and differ just in whether that error stays set.
  const Cell N147{147, true, true}, N144{144, true, true}, N145{145, true, true}, E145{145, false, true};
  const Cell Kept187{187, false, false}, E187{187, false, true}, None{0, false, true};
  auto E = [](int code) { return Cell{code, false, true}; };
  const struct {
    int attributeCode;
    // One attribute code can end differently in each column. Code 102 gives 187 with the error
    // kept under nameAttr, 145 with the text under attr, and 145 without text under indexed.
    Cell nameAttr, attr, indexed, selected, primary;
  } rows[] = {
      {101, N147, N147, N147, N147, N147},
      {102, Kept187, N145, E145, N145, N145},
      {103, N144, N144, N144, N144, N144},
      {104, Kept187, E187, Kept187, Kept187, E187},
      {105, None, E187, Kept187, Kept187, E187},
      {106, E(115), E(115), E(115), E(115), E(115)},
      {107, E(149), E(149), E(149), E(149), E(149)},
      {108, E(141), E(141), E(141), E(141), E(141)},
      {109, E(150), E(150), E(150), E(150), E(150)},
      {110, Kept187, E187, Kept187, Kept187, E187},
      {111, Kept187, E187, Kept187, Kept187, E187},
      {112, Kept187, E187, Kept187, Kept187, E187},
      {113, Kept187, E187, Kept187, Kept187, E187},
      {114, E(149), E(149), E(149), E(149), E(149)},
      {115, E(177), E(177), E(177), E(177), E(177)},
      {116, E(177), E(177), E(177), E(177), E(177)},
      {117, E(178), E(178), E(178), E(178), E(178)},
      {118, E(179), E(179), E(179), E187, E(179)},
      {119, Kept187, E187, Kept187, Kept187, E187},
      {0, None, None, None, None, None},
  };
  for (const auto &row : rows) {
    // The action serves as index into this array, so its order must follow the enumeration from
    // EXP_ATTR_NAME_ATTR, which has to be 0, to EXP_ATTR_PRIMARY.
    const Cell *cells[] = {&row.nameAttr, &row.attr, &row.indexed, &row.selected, &row.primary};
    for (int action = EXP_ATTR_NAME_ATTR; action <= EXP_ATTR_PRIMARY; action++) {
      if (row.attributeCode == 0) continue;
      const Cell &cell = *cells[action];
      adaatt_ErrSet(row.attributeCode);
      // Emptying the exp error first ensures that a text found afterwards was put there by the
      // translation.
      exp_ErrSet(0, "");
      const int code = exp_AttrErrTake(static_cast<ExpAttrAction>(action), "X'first");
      EXPECT_EQ(code, cell.code) << row.attributeCode << " in column " << action;
      // The code is both returned and stored. For 105 under nameAttr both are 0: the error is
      // swallowed and the module cleared.
      EXPECT_EQ(expErrCode(), cell.code) << row.attributeCode << " in column " << action;
      EXPECT_STREQ(expErrText(), cell.named ? "X'first" : "") << row.attributeCode << " in column " << action;
      // Where the error is kept, the original attribute code must still be readable, not the
      // translated one.
      EXPECT_EQ(adaattErrCode(), cell.cleared ? 0 : row.attributeCode) << row.attributeCode << " in column " << action;
      // Kept errors would otherwise reach the next column, so both modules are emptied after each
      // turn.
      adaattErrClear();
      expErrClear();
    }
  }
}

TEST_F(Attributes, MissingPredefinedTypesThroughTheActions) {
  ExpNode *out = reinterpret_cast<ExpNode *>(&out);
  // What is hidden stays hidden for the rest of the test, so the later steps also run without
  // String and Wide_String.
  hide(a.standard.standard, "Wide_String");
  hide(a.standard.standard, "String");
  int code = withArguments(name("Integer", true), "Image", list({primary("X")}), &out);
  EXPECT_EQ(taken(code, out), (NameResult{150, "", 0, "", false, 0, 0})) << "109 of the attribute module";
  EXPECT_EQ(adaattErrCode(), 0);
  // Here String is wanted for the argument rather than for the result, and the code is still 150.
  code = withArguments(name("Integer", true), "Value", list({primary("X")}), &out);
  EXPECT_EQ(taken(code, out), (NameResult{150, "", 0, "", false, 0, 0})) << "String looked up for the argument";
  // T'Image used as a value (a function): String is its result type; the name goes with the error.
  ExpNode *n = nullptr, *e = reinterpret_cast<ExpNode *>(&e);
  // Without arguments the attribute does not need its result type yet, so this succeeds although
  // String is hidden; the failure comes when the name is turned into a primary.
  ASSERT_EQ(attribute(name("Color", true), "Image", &n), 0);
  EXPECT_EQ(expPriName(n, &e), 150);
  // e began as a non-null pointer, so this shows that the failing action stored null.
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(adaattErrCode(), 0);
  expErrClear();
  // The symbol is at hand here, so it is hidden directly; the reset is needed just as in hide().
  symdb_hide(a.standard.tags.symbol);
  asym_PredefinedReset();
  code = attribute(name("C", true), "Tag", &out);
  EXPECT_EQ(taken(code, out), (NameResult{178, "", 0, "", false, 0, 0})) << "117 of the attribute module";
  EXPECT_EQ(adaattErrCode(), 0);
}

// Attributes without arguments as primaries and ranges: evaluated there.
TEST_F(Attributes, AttributesAsPrimariesAndRanges) {
  const size_t before = refCount(p);
  ExpNode *n = nullptr, *e = nullptr;
  ASSERT_EQ(attribute(name("Integer", true), "Last", &n), 0);
  // The name passes into the expression, which is why only the expression is freed below.
  ASSERT_EQ(expPriName(n, &e), 0);
  auto *x = reinterpret_cast<RslvExpr *>(e);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(x->resolution, nullptr);
  EXPECT_EQ(x->resolution->staticKind, RSLV_STATIC_INTEGER);
  EXPECT_EQ(x->resolution->type, std.integer);
  EXPECT_STREQ(x->text, "Integer'last");
  // Two references in total: using the name as a primary adds none to those of the prefix and the
  // designator.
  EXPECT_EQ(refsFrom(p, before), (Refs{"Ada Ref Standard.Integer 30:4", "Ada Ref  30:12"}));
  rslvFreeExpr(x);
  // An overloaded prefix waits for the expected access type.
  ASSERT_EQ(attribute(name("Q", true), "Access", &n), 0);
  ASSERT_EQ(expPriName(n, &e), 0);
  x = reinterpret_cast<RslvExpr *>(e);
  ASSERT_NE(x, nullptr);
  // Success with no resolution is the expected state here, not an error: the choice among the
  // procedures called Q is still open.
  EXPECT_EQ(x->resolution, nullptr);
  rslvFreeExpr(x);
  // A range given by T'Range.
  ASSERT_EQ(attribute(name("T", true), "Range", &n), 0);
  ExpNode *r = nullptr;
  ASSERT_EQ(expRngName(n, &r), 0);
  auto *range = reinterpret_cast<RslvRng *>(r);
  ASSERT_NE(range, nullptr);
  // The range keeps the name as its part1, already resolved, and freeing the range is all the
  // release there is.
  EXPECT_TRUE(static_cast<RslvName *>(range->part1)->resolution);
  rslvFreeRng(range);
  // No such attribute: the name goes.
  ASSERT_EQ(attribute(name("X", true), "Foo", &n), 144);
  // n still held the pointer from the range step, so null here means that the failing action
  // overwrote it.
  EXPECT_EQ(n, nullptr);
  expErrClear();
}

TEST_F(Attributes, ClassWideTypesAreMadeOnceBesideTheirTaggedType) {
  // Root comes first because the later types link to its class-wide type, which must exist by
  // then. The last argument of decCreateClassType is the parent type, null for a root.
  AcDeclEntity *root = m.recordType(p, "Root", true, false, {40, 9});
  ASYMHandle hRoot = s.symbol(hp, root, ASYM_TYPE);
  EXPECT_EQ(decCreateClassType(hRoot, 40, 9, nullptr), 0);
  AcDeclEntity *rootClass = nullptr, *specific = nullptr;
  alClassWideType(m.al, root, &rootClass);
  ASSERT_NE(rootClass, nullptr);
  EXPECT_STREQ(rootClass->name, "Root'class");
  EXPECT_EQ(rootClass->kind, 62);
  EXPECT_TRUE(rootClass->flags & (1u << 3)) << "anonymous";
  EXPECT_TRUE(alIsTagged(m.al, rootClass));
  alClassWideSpecific(m.al, rootClass, &specific);
  EXPECT_EQ(specific, root);
  // The class-wide type is declared in P next to Root, not inside Root.
  EXPECT_EQ(rootClass->parent, p);
  // A derivation's class-wide type is linked to its parent's.
  AcDeclEntity *child = m.recordExtension(p, "Child", root, {41, 9});
  ASYMHandle hChild = s.symbol(hp, child, ASYM_TYPE);
  // The parent passed is Root itself, not Root'class; the link checked below is found from it.
  decCreateClassType(hChild, 41, 9, root);
  AcDeclEntity *childClass = nullptr, *parentClass = nullptr;
  alClassWideType(m.al, child, &childClass);
  ASSERT_NE(childClass, nullptr);
  alClassWideParent(m.al, childClass, &parentClass);
  EXPECT_EQ(parentClass, rootClass);
  // A class-wide type made for a private view is the full type's too.
  AcDeclEntity *partial = m.privateType(p, "Hidden", false, true, {42, 9});
  ASYMHandle hPartial = s.symbol(hp, partial, ASYM_TYPE);
  // The private view names no parent, so its class-wide type is made without a link to one.
  decCreateClassType(hPartial, 42, 9, nullptr);
  AcDeclEntity *first = nullptr, *again = nullptr;
  alClassWideType(m.al, partial, &first);
  AcDeclEntity *full = nullptr;
  // Passing partial makes this the full type of the same Hidden; the next calls turn it into an
  // extension of Root.
  acType(m.al, 0, p, "Hidden", partial, &full, nullptr);
  m.place(full, {50, 9});
  acTySpecDerived(m.al, full, 0, 1, "new Root with null record", root, 50, 20, nullptr);
  acRecordExtension(m.al, full);
  ASYMHandle hFull = s.symbol(hp, full, ASYM_TYPE);
  decCreateClassType(hFull, 50, 9, root);
  alClassWideType(m.al, full, &again);
  EXPECT_EQ(again, first) << "reused";
  // The link is read from the class-wide type made for the private view, which shows that the
  // second call completed it in place.
  alClassWideParent(m.al, first, &parentClass);
  EXPECT_EQ(parentClass, rootClass) << "linked to the parent's once the full type says it";
  // Equal pointers would not reveal a second entity left behind in P, so the package's declared
  // items are searched for the name and exactly one is expected.
  int made = 0;
  for (AcDeclRef *r = p->declaredItems ? p->declaredItems->first : nullptr; r; r = r->next)
    if (r->target && r->target->name && std::string(r->target->name) == "Hidden'class") made++;
  EXPECT_EQ(made, 1);
}

}  // namespace
