// The predefined operators each class of type enters, recorded in its operator mask so that a type
// entered again from the model gets them back; the predefined types of package Standard, and the
// operators Standard's own Boolean and Integer bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/ada/semantics/type_fixture.h"

namespace {

struct OperatorSets : testing::Test, TypeBench {
  ASYMHandle enumeration(const char *name, std::initializer_list<const char *> literals, ASYMHandle in = {}) {
    ASYMHandle h = type(name, nullptr, in), region{};
    EXPECT_EQ(expEnumTyDef(h, line, 6, &region), 0);
    for (const char *literal : literals) {
      ASYMHandle l{};
      EXPECT_EQ(expEnumLitSpec(h, region, literal, line, 12, &l), 0);
    }
    return h;
  }
  ASYMHandle integer(const char *name, ASYMHandle in = {}) {
    ASYMHandle h = type(name, nullptr, in);
    EXPECT_EQ(expIntegerTyDef(h, rangeConstraint("1", "10"), line, 6), 0);
    return h;
  }
  // A second library package Standard, in which the predefined names are declared by source.
  ASYMHandle standard() {
    // The scopes find the predefined entities once (in the bench's Standard), before a second
    // Standard would make them ambiguous.
    ASYMHandle found{};
    for (auto lookup : {asymLookupStandard, asymLookupBoolean, asymLookupInteger, asymLookupRootInteger,
                        asymLookupRootReal})
      EXPECT_EQ(lookup(&found), 0);
    asymLookupUniversalFixed(&found);
    AcDeclEntity *d = m.packageSpec(m.unit(a.path("standard.ads").c_str()), "Standard", {1, 9});
    return s.unit(d, ASYM_PACKAGE_SPEC);
  }
};

TEST_F(OperatorSets, EachClassOfTypeRecordsItsGroupsInTheMask) {
  struct Case {
    const char *what;
    ASYMHandle type;
    std::vector<int> mask;
  };
  ASYMHandle modular = type("Byte");
  expModularTyDef(modular, value("256"), line, 6);
  ASYMHandle real = type("Real"), money = type("Money");
  ExpNode *c = nullptr;
  expFltgPointC(value("6"), nullptr, &c);
  expFltgTyDef(real, c, line, 6);
  expFixedPointC(value("0.01"), nullptr, nullptr, &c);
  expFixedTyDef(money, c, line, 6);
  ASYMHandle access = type("Ptr");
  expAccessTyDef(access, 1, indication("Integer"));
  ASYMHandle record = enter(m.recordType(p, "R", false, false, {++line, 6}));
  decRecordTypeOps(record, line, 6);
  ASYMHandle priv = type("Hidden");
  expPrivTyDef(priv, 1, 0, 0, 0, line, 6);
  ASYMHandle flags = type("Flags");
  ExpNode *definition = nullptr;
  expCArrDef(indexConstraint({discreteRange("1", "8")}), 0, indication("Boolean"), &definition);
  expArrayTyDefCnstrnd(flags, definition, line, 6);
  const Case cases[] = {
      {"enumeration", enumeration("Color", {"Red", "Green"}), {3, 8}},
      {"signed integer", integer("Count"), {0, 1, 3, 4, 7, 8}},
      {"modular", modular, {0, 1, 3, 4, 7, 8, 9}},
      {"floating point", real, {0, 1, 3, 4, 6, 8}},
      {"fixed point", money, {0, 1, 3, 5, 8}},
      {"access", access, {3}},
      {"record", record, {3}},
      {"private", priv, {3}},
      {"array of Boolean", flags, {2, 3, 8, 9}},
  };
  for (const Case &c : cases) EXPECT_EQ(maskBits(c.type), c.mask) << c.what;
  // Logical operators for modular types only.
  const std::vector<std::string> signedOps = opNames(cases[1].type), modularOps = opNames(modular);
  EXPECT_EQ(std::count(signedOps.begin(), signedOps.end(), "and"), 0);
  EXPECT_EQ(std::count(modularOps.begin(), modularOps.end(), "and"), 1);
  EXPECT_EQ(expErrCode(), 0);
}

TEST_F(OperatorSets, GenericFormalScalarTypesByFormalKind) {
  struct Case {
    int kind;
    int code;
    std::vector<int> mask;
  };
  const Case cases[] = {{1, 0, {3, 8}},
                        {2, 0, {0, 1, 3, 4, 7, 8}},
                        {3, 0, {0, 1, 3, 5, 8}},
                        {4, 0, {0, 1, 3, 4, 6, 8}},
                        {5, 139, {}}};
  for (const Case &c : cases) {
    ASYMHandle h = type(("F" + std::to_string(c.kind)).c_str());
    EXPECT_EQ(decGenFormalTypeOps(h, c.kind, line, 6), c.code) << c.kind;
    EXPECT_EQ(maskBits(h), c.mask) << c.kind;
    decErrClear();
  }
}

TEST_F(OperatorSets, ALeafsBitIsSetEvenWhenItsOperatorsCannotBeDeclared) {
  ASYMHandle h = type("T");
  const ASYMHandle unscoped{nullptr, nullptr, h.declaration};  // no scope to declare the operators in
  EXPECT_EQ(decAbsOp(unscoped, line, 6), 139);
  EXPECT_EQ(decErrCode(), 139);
  EXPECT_EQ(maskBits(h), (std::vector<int>{0}));
  decOpMark(h.declaration, 0, 0);
  EXPECT_EQ(maskBits(h), (std::vector<int>{}));
  decErrClear();
  // A class set stops at its first failing group.
  EXPECT_EQ(decFloatTypeOps(unscoped, line, 6), 139);
  EXPECT_EQ(maskBits(h), (std::vector<int>{3}));
}

TEST_F(OperatorSets, ATypeEnteredFromTheModelGetsItsOperatorsBackFromTheMask) {
  ASYMHandle count = integer("Count");
  // Another unit sees the package's type as the scopes enter it from the model.
  AcDeclEntity *q = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  ASYMHandle again{};
  ASSERT_EQ(asymSymAddDecl(hq, count.declaration, &again), 0);
  for (const char *name : {"X", "Y"}) s.symbol(hq, m.object(q, name, count.declaration, {++line, 4}), ASYM_OBJECT);
  auto operand = [&](const char *name) {
    ExpNode *n = nullptr, *e = nullptr;
    exp_NameSimN(hq, ASYMHandle{}, line, 10, name, &n);
    expPriName(n, &e);
    return e;
  };
  ExpNode *sum = nullptr;
  ASSERT_EQ(expSimExprBinaryAddOpTerm(hq, line, 12, operand("X"), "+", operand("Y"), &sum), 0);
  auto *e = reinterpret_cast<RslvExpr *>(sum);
  ASSERT_NE(e->resolution, nullptr);
  EXPECT_EQ(e->resolution->type, count.declaration);
  EXPECT_STREQ(e->text, "X + Y");
  rslvFreeExpr(e);
}

TEST_F(OperatorSets, ThePredefinedTypesOfStandard) {
  ASYMHandle standard = this->standard();
  ASSERT_EQ(decPredefinedTypes(standard, 1, 9), 0);
  struct Expected {
    const char *name;
    int kind;
  };
  const Expected expected[] = {{"universal_integer", AC_UNIVERSAL_INTEGER}, {"universal_fixed", AC_UNIVERSAL_FIXED},
                               {"universal_float", AC_UNIVERSAL_FLOAT},     {"_undefined_type", AC_UNIVERSAL_INTEGER},
                               {"root_integer", AC_ROOT_INTEGER},           {"root_real", AC_ROOT_REAL}};
  std::vector<AcDeclEntity *> made;
  for (AcDeclRef *r = standard.declaration->declaredItems ? standard.declaration->declaredItems->first : nullptr; r;
       r = r->next)
    made.push_back(r->target);
  ASSERT_EQ(made.size(), 6u);
  for (size_t i = 0; i < made.size(); i++) {
    EXPECT_STREQ(made[i]->name, expected[i].name);
    EXPECT_EQ(made[i]->kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(made[i]->origin, AC_ORIGIN_PREDEFINED) << expected[i].name;
    LsList *found = nullptr;
    asymLookupInScope(standard, expected[i].name, ASYMHandle{}, &found);
    EXPECT_EQ(lsCount(found), 1) << expected[i].name;
    lsDestroy(found);
  }
  EXPECT_EQ(a.al->universalInteger, made[0]);
  EXPECT_EQ(a.al->universalFixed, made[1]);
  EXPECT_EQ(a.al->universalFloat, made[2]);
  // A numeric literal analysed now is typed by the new universal_integer.
  auto *literal = reinterpret_cast<RslvExpr *>(value("7"));
  EXPECT_EQ(literal->resolution->type, made[0]);
  rslvFreeExpr(literal);
}

TEST_F(OperatorSets, StandardsBooleanAndIntegerBringMoreOperators) {
  ASYMHandle standard = this->standard();
  // Elsewhere, a Boolean and an Integer are types like others.
  ASYMHandle localBoolean = enumeration("Boolean", {"No", "Yes"});
  EXPECT_EQ(maskBits(localBoolean), (std::vector<int>{3, 8}));
  integer("Integer");
  EXPECT_EQ(maskBits(a.standard.rootInteger), (std::vector<int>{}));
  EXPECT_EQ(maskBits(a.standard.rootReal), (std::vector<int>{}));
  ASYMHandle boolean = enumeration("Boolean", {"False", "True"}, standard);
  EXPECT_EQ(maskBits(boolean), (std::vector<int>{3, 8, 9}));
  EXPECT_EQ(opNames(boolean), (std::vector<std::string>{"<", "<=", "=", ">", ">=", "and", "not", "or", "xor"}));
  integer("Integer", standard);
  // The root types' operators (those of Standard's first unit, where the scopes find them).
  EXPECT_EQ(maskBits(a.standard.rootInteger), (std::vector<int>{0, 1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(maskBits(a.standard.rootReal), (std::vector<int>{0, 1, 3, 4, 5, 6, 8}));
  const std::vector<std::string> rootReal = ops(a.standard.rootReal);
  for (const char *op : {"*(root_real,root_integer)", "*(root_integer,root_real)", "/(root_real,root_integer)"})
    EXPECT_NE(std::find(rootReal.begin(), rootReal.end(), op), rootReal.end()) << op;
}

// The operator mask bits of a parsed declaration, by long name.
std::vector<int> parsedMask(const AdaAnalysis &a, const char *longName) {
  std::vector<int> bits;
  AcDeclEntity *d = a.decl(longName);
  for (int b = 0; d && b < 32; b++)
    if (d->operatorMask & (1u << b)) bits.push_back(b);
  return bits;
}

// universal_fixed's "*" and "/" as functions of the units ("Unit.op"), in name order.
std::vector<std::string> universalFixedOps(const AdaAnalysis &a, std::initializer_list<const char *> units) {
  std::vector<std::string> fixedOps;
  for (const char *name : units) {
    AcDeclEntity *unit = a.decl(name);
    for (AcDeclRef *r = unit && unit->declaredItems ? unit->declaredItems->first : nullptr; r; r = r->next) {
      AcDeclEntity *f = r->target;
      if (!f || f->kind != AC_PREDEF_OP) continue;
      AcDeclEntity *result = nullptr;
      alDeclType(a.al, f, &result);
      if (result == a.al->universalFixed) fixedOps.push_back(std::string(unit->name) + "." + f->name);
    }
  }
  std::sort(fixedOps.begin(), fixedOps.end());
  return fixedOps;
}

// Package Standard as the parser hands it over, parsed as the first Standard of the run: its
// predefined types in their order, then its own Boolean and Integer with the operators they bring,
// which a second Integer elsewhere does not bring again.
TEST(ParsedStandard, ThePredefinedTypesAndTheOperatorsOfBooleanAndInteger) {
  AdaAnalysis a{{.none = true}};
  a.parse({{"standard.ads",
            "package Standard is\n"
            "   type Boolean is (False, True);\n"
            "   type Integer is range -2_147_483_648 .. 2_147_483_647;\n"
            "end Standard;\n"},
           {"other.ads",
            "package Other is\n"
            "   type Boolean is (No, Yes);\n"
            "   type Integer is range 1 .. 10;\n"
            "   N : constant := 7;\n"
            "end Other;\n"}});
  for (const AdaMessage &m : a.messages) EXPECT_NE(m.code, 13) << m;
  AcDeclEntity *standard = a.decl("Standard");
  ASSERT_NE(standard, nullptr);
  struct Item {
    std::string name;
    int kind;
    bool predefined;
  };
  std::vector<Item> items;
  for (AcDeclRef *r = standard->declaredItems ? standard->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target)
      items.push_back({r->target->name, r->target->kind, r->target->origin == AC_ORIGIN_PREDEFINED});
  const Item expected[] = {{"universal_integer", AC_UNIVERSAL_INTEGER, true}, {"universal_fixed", AC_UNIVERSAL_FIXED, true},
                           {"universal_float", AC_UNIVERSAL_FLOAT, true},     {"_undefined_type", AC_UNIVERSAL_INTEGER, true},
                           {"root_integer", AC_ROOT_INTEGER, true},           {"root_real", AC_ROOT_REAL, true}};
  ASSERT_GE(items.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i].name, expected[i].name);
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_TRUE(items[i].predefined);
  }
  EXPECT_EQ(a.al->universalInteger, a.decl("Standard.universal_integer"));
  EXPECT_EQ(a.al->universalFixed, a.decl("Standard.universal_fixed"));
  EXPECT_EQ(a.al->universalFloat, a.decl("Standard.universal_float"));
  AcDeclEntity *numberType = nullptr;
  alDeclType(a.al, a.decl("Other.N"), &numberType);
  EXPECT_EQ(numberType, a.al->universalInteger) << "a literal analysed afterwards";
  // The operator masks: Standard's Boolean has the logical operators, Other's not; Standard's
  // Integer gave the root types theirs, with the logical ones for root_integer.
  auto mask = [&](const char *longName) { return parsedMask(a, longName); };
  EXPECT_EQ(mask("Standard.Boolean"), (std::vector<int>{3, 8, 9}));
  EXPECT_EQ(mask("Other.Boolean"), (std::vector<int>{3, 8}));
  EXPECT_EQ(mask("Standard.root_integer"), (std::vector<int>{0, 1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(mask("Standard.root_real"), (std::vector<int>{0, 1, 3, 4, 5, 6, 8}));
  EXPECT_EQ(mask("Standard.Integer"), (std::vector<int>{0, 1, 3, 4, 7, 8}));
  // universal_fixed's "*" and "/": functions of Standard with two universal_fixed operands and a
  // universal_fixed result, declared once (Other's Integer brings none).
  EXPECT_EQ(universalFixedOps(a, {"Standard", "Other"}), (std::vector<std::string>{"Standard.*", "Standard./"}));
}

}  // namespace

namespace {

// The static value and type of a named number, as the resolver left them.
struct NumberValue {
  double value;
  bool universalInteger;
};
NumberValue numberValue(const AdaAnalysis &a, const char *longName) {
  AcDeclEntity *d = a.decl(longName);
  double value = 0.0;
  AcDeclEntity *type = nullptr;
  if (d) {
    alInitValue(a.al, d, &value);
    alDeclType(a.al, d, &type);
  }
  return {value, type && type == a.al->universalInteger};
}

// Standard's Integer written as the language's own Standard writes it: its bounds are static
// universal expressions although no operator is declared yet where they stand (the root types'
// operators need Integer itself). Named numbers before Integer show the values of the same
// expressions; after Standard, the same bounds resolve through the root types' operators.
TEST(ParsedStandard, IntegersBoundsAreUniversalExpressionsBeforeAnyOperatorIsDeclared) {
  AdaAnalysis a{{.none = true}};
  a.parse({{"standard.ads",
            "package Standard is\n"
            "   type Boolean is (False, True);\n"
            "   Low : constant := -2**31;\n"
            "   High : constant := 2**31 - 1;\n"
            "   Span : constant := (2**31 - 1) * 2 + 2 / 2 rem 7 mod 5 + abs (-3);\n"
            "   Wide : constant Boolean := 2**31 - 1 > 2**15 and 1 /= 2;\n"
            "   Twice : constant := 2 * High;\n"
            "   type Integer is range -2**31 .. 2**31 - 1;\n"
            "end Standard;\n"},
           {"other.ads",
            "package Other is\n"
            "   type Integer is range -2**31 .. 2**31 - 1;\n"
            "   Low : constant := -2**31;\n"
            "   High : constant := 2**31 - 1;\n"
            "end Other;\n"}});
  EXPECT_EQ(a.messages, (std::vector<AdaMessage>{}));
  struct Row {
    const char *number;
    double value;
  };
  const Row rows[] = {{"Standard.Low", -2147483648.0},
                      {"Standard.High", 2147483647.0},
                      {"Standard.Span", (2147483647.0 * 2) + 1 + 3},
                      {"Other.Low", -2147483648.0},
                      {"Other.High", 2147483647.0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.number);
    const NumberValue v = numberValue(a, r.number);
    EXPECT_EQ(v.value, r.value);
    EXPECT_TRUE(v.universalInteger);
  }
  // A relation of universal operands is Standard's Boolean (whose "=" and "<" take no universal
  // operands), static.
  double wide = 0.0;
  AcDeclEntity *wideType = nullptr;
  alInitValue(a.al, a.decl("Standard.Wide"), &wide);
  alDeclType(a.al, a.decl("Standard.Wide"), &wideType);
  EXPECT_EQ(wide, 1.0);
  EXPECT_EQ(wideType, a.decl("Standard.Boolean"));
  // An operand's name is referenced as in any expression.
  EXPECT_EQ(a.pendingRefs(a.decl("Standard.Twice")),
            (std::vector<AdaPendingRef>{{"Ada Use", "Standard.Twice", "Standard.High", 7, 28}}));
  for (const char *integer : {"Standard.Integer", "Other.Integer"}) {
    AcDeclEntity *d = a.decl(integer);
    ASSERT_NE(d, nullptr) << integer;
    EXPECT_EQ(d->kind, AC_INTEGER_TYPE) << integer;
    EXPECT_STREQ(d->text, "range - 2 ** 31 .. 2 ** 31 - 1") << integer;
  }
  // Standard's Integer, not Other's, gave the root types their operators.
  EXPECT_EQ(parsedMask(a, "Standard.root_integer"), (std::vector<int>{0, 1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(parsedMask(a, "Standard.root_real"), (std::vector<int>{0, 1, 3, 4, 5, 6, 8}));
  EXPECT_EQ(parsedMask(a, "Other.Integer"), (std::vector<int>{0, 1, 3, 4, 7, 8}));
  EXPECT_EQ(universalFixedOps(a, {"Standard", "Other"}), (std::vector<std::string>{"Standard.*", "Standard./"}));
}

// After the shipped Standard (whose Integer has literal bounds), a user package's bounds and named
// numbers written with operators on universal operands are static, with their values.
TEST(ParsedStandard, BoundsWrittenWithOperatorsAfterTheShippedStandard) {
  AdaAnalysis a(AdaStandardKind::analysed);
  a.parse({{"other.ads",
            "package Other is\n"
            "   type Big is range -2**31 .. 2**31 - 1;\n"
            "   subtype Top is Big range 2**30 .. Big'Last;\n"
            "   Low : constant := -2**31;\n"
            "   High : constant := 2**31 - 1;\n"
            "end Other;\n"}});
  EXPECT_EQ(a.messages, (std::vector<AdaMessage>{}));
  for (const auto &[number, value] : {std::pair{"Other.Low", -2147483648.0}, std::pair{"Other.High", 2147483647.0}}) {
    const NumberValue v = numberValue(a, number);
    EXPECT_EQ(v.value, value) << number;
    EXPECT_TRUE(v.universalInteger) << number;
  }
  AcDeclEntity *big = a.decl("Other.Big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->kind, AC_INTEGER_TYPE);
  EXPECT_STREQ(big->text, "range - 2 ** 31 .. 2 ** 31 - 1");
  EXPECT_EQ(parsedMask(a, "Other.Big"), (std::vector<int>{0, 1, 3, 4, 7, 8}));
}

}  // namespace
