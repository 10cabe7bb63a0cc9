// Type definitions made with the grammar actions in the parser's order: enumerations with their
// literals, signed and modular integers, floating and fixed point types, arrays with their index
// types, texts and element counts (and those counts in the written database), and access types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "qdb/kinds/kind_registry.h"
#include "ada/library/al_types.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/ada/semantics/type_fixture.h"

namespace {

// TypeBench is a base rather than a member so that a test can pass *this to the helpers below that
// take a TypeBench &. GoogleTest builds a new fixture object for each test, so no type or object
// declared in one test exists in the next.
struct TypeDefs : testing::Test, TypeBench {};

// The enumeration type T (literals in order) defined with the actions; the literals' symbols.
std::vector<ASYMHandle> enumeration(TypeBench &t, ASYMHandle type, std::initializer_list<const char *> literals,
                                    std::vector<int> *codes = nullptr) {
  // The region filled in by expEnumTyDef is an argument of every literal action, so the type
  // definition has to come first.
  ASYMHandle region{};
  EXPECT_EQ(expEnumTyDef(type, t.line, 6, &region), 0);
  std::vector<ASYMHandle> symbols;
  for (const char *literal : literals) {
    ASYMHandle h{};
    const int code = expEnumLitSpec(type, region, literal, t.line, 12, &h);
    // One code per literal is kept, in the order of the literals, so that a test can compare the
    // whole vector: {0, 123} means that the second literal clashed.
    if (codes) codes->push_back(code);
    t.error();
    // The symbol is added even when the action returned an error code, so symbols[i] always
    // belongs to the literal at position i.
    symbols.push_back(h);
  }
  return symbols;
}

TEST_F(TypeDefs, EnumerationLiteralsAreDeclaredInTheTypeAndEnteredBesideIt) {
  ASYMHandle color = type("Color");
  const std::vector<ASYMHandle> literals = enumeration(*this, color, {"Red", "Green"});
  AcDeclEntity *d = color.declaration;
  EXPECT_EQ(d->kind, AC_ENUM_TYPE);
  // An enumeration type keeps no definition text, unlike the numeric, array and access types
  // further down, whose text is compared.
  EXPECT_EQ(d->text, nullptr);
  EXPECT_FALSE(hasFlag(d, AC_FLAG_CHAR_LITERALS));
  for (size_t i = 0; i < literals.size(); i++) {
    ASSERT_NE(literals[i].declaration, nullptr);
    EXPECT_EQ(literals[i].declaration->kind, AC_ENUM_LITERAL);
    EXPECT_EQ(literals[i].declaration->parent, d);
    int16_t kind = 0;
    asymSymKind(literals[i], &kind);
    EXPECT_EQ(kind, ASYM_ENUM_LITERAL);
    EXPECT_EQ(literals[i].table, color.table);  // the enclosing scope, not the type's own
  }
  // Each literal is also a parameterless function of the type, found by overload resolution.
  for (const char *name : {"Red", "Green"}) {
    // Each name gets its own list, which starts as null and is destroyed at the end of the pass.
    LsList *found = nullptr;
    asymLookupInScope(hp, name, ASYMHandle{}, &found);
    int functions = 0;
    for (LsElement *e = found ? found->first : nullptr; e; e = e->next) {
      // The list's data are pointers to handles; the handle is copied out before the list is
      // destroyed.
      const ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
      // All these functions share the one declaration predefEnum, so the declaration only tells
      // that the symbol is such a function. Which enumeration it belongs to is told by the
      // symbol's type.
      if (h.declaration == a.al->predefEnum) {
        functions++;
        EXPECT_EQ(asymSymType(h), d) << name;
      }
    }
    lsDestroy(found);
    // The lookup may also return the literal's own symbol, which is not counted above; exactly one
    // function symbol per literal is expected.
    EXPECT_EQ(functions, 1) << name;
  }
  EXPECT_EQ(opNames(color), (std::vector<std::string>{"<", "<=", "=", ">", ">="}));
}

TEST_F(TypeDefs, EnumerationLiteralEdges) {
  struct Case {
    // The literals in declaration order; codes has one entry for each of them.
    std::initializer_list<const char *> literals;
    std::vector<int> codes;
    bool characterLiterals;
  };
  const Case cases[] = {
      {{"A", "A"}, {0, 123}, false},    // declared twice all the same
      {{"A", "'x'"}, {0, 0}, true},
      {{"'a'", "'A'"}, {0, 0}, true},   // character literals match exactly
  };
  int n = 0;
  for (const Case &c : cases) {
    // The counter gives the types the names E0, E1 and E2, so that no row redefines the type of
    // another. It is already incremented when the messages below print it, so a failure in the
    // first row is reported as 1.
    ASYMHandle e = type(("E" + std::to_string(n++)).c_str());
    std::vector<int> codes;
    const std::vector<ASYMHandle> literals = enumeration(*this, e, c.literals, &codes);
    EXPECT_EQ(codes, c.codes) << n;
    EXPECT_EQ(hasFlag(e.declaration, AC_FLAG_CHAR_LITERALS), c.characterLiterals) << n;
    // This holds for the clashing literal too: the second A of the first row returns 123 and still
    // gets a declaration.
    for (const ASYMHandle &h : literals) EXPECT_NE(h.declaration, nullptr) << n;
  }
  // The clash's text is the literal's.
  ASYMHandle e = type("Twice");
  ASYMHandle region{}, h{};
  expEnumTyDef(e, line, 6, &region);
  expEnumLitSpec(e, region, "B", line, 12, &h);
  // Identifiers are compared without regard to case, so b clashes with B, whereas the character
  // literals 'a' and 'A' in the table above are two different literals.
  EXPECT_EQ(expEnumLitSpec(e, region, "b", line, 15, &h), 123);
  EXPECT_EQ(error(), (std::pair<int, std::string>{123, "b"}));
  // No current type (a failed head): nothing, no error.
  EXPECT_EQ(expEnumLitSpec(ASYMHandle{}, region, "C", line, 18, &h), 0);
  // h still held the symbol of the clashing literal, so a null handle here shows that the action
  // resets its output and doesn't merely leave it alone.
  EXPECT_TRUE(asymHandleIsNull(h));
}

TEST_F(TypeDefs, IntegerModularAndRealTypes) {
  // N is a variable, so a bound or modulus naming it is not static. That is what the Var and
  // VarMod rows use to get code 133.
  object("N", std.integer);
  object("X", std.floatType);
  struct Case {
    const char *name;
    int kind;
    std::string text;
    int code;
    std::string errorText;
  };
  std::vector<Case> results;
  // The definition action is an argument of check and has therefore run before the body reads the
  // error and the entity. Kind and text are read through the declaration pointer, so they are
  // those after the definition.
  auto check = [&](const char *name, int code, ASYMHandle h) {
    const std::pair<int, std::string> e = error();
    results.push_back({name, h.declaration->kind, textOf(h.declaration), code, e.second});
  };
  ASYMHandle h = type("Small");
  check("Small", expIntegerTyDef(h, rangeConstraint("1", "10"), line, 6), h);
  h = type("Var");
  // An error does not stop the definition: with the code 133 the type still becomes an integer
  // type and keeps the text "range 1 .. N".
  check("Var", expIntegerTyDef(h, rangeConstraint("1", "N"), line, 6), h);
  h = type("Byte");
  check("Byte", expModularTyDef(h, value("256"), line, 6), h);
  // The modulus is kept in the field initialValue, and the next check makes sure that the flag for
  // a default is not set along with it.
  EXPECT_EQ(h.declaration->initialValue, 256);
  EXPECT_TRUE(hasFlag(h.declaration, AC_FLAG_HAS_DEFAULT) == false);
  h = type("VarMod");
  check("VarMod", expModularTyDef(h, value("N"), line, 6), h);
  h = type("Real");
  ExpNode *digits = nullptr, *constraint = nullptr;
  // The constraint node is built first and then handed to the type definition. No return value of
  // expFltgTyDef is used here, so the code is taken from expErrCode instead.
  EXPECT_EQ(expFltgPointC(value("6"), rangeConstraint("0.0", "1.0"), &digits), 0);
  expFltgTyDef(h, digits, line, 6);
  check("Real", expErrCode(), h);
  h = type("Money");
  // The null argument stands for a missing range; the resulting text has only the delta and digits
  // parts.
  EXPECT_EQ(expFixedPointC(value("0.01"), value("8"), nullptr, &constraint), 0);
  expFixedTyDef(h, constraint, line, 6);
  check("Money", expErrCode(), h);
  const std::vector<Case> expected = {
      {"Small", AC_INTEGER_TYPE, "range 1 .. 10", 0, ""},
      {"Var", AC_INTEGER_TYPE, "range 1 .. N", 133, "range 1 .. N"},
      {"Byte", AC_MODULAR_TYPE, "256", 0, ""},
      {"VarMod", AC_MODULAR_TYPE, "N", 133, "N"},
      {"Real", AC_FLOAT_TYPE, "digits 6 range 0.0 .. 1.0", 0, ""},
      {"Money", AC_FIXED_TYPE, "delta 0.01 digits 8", 0, ""},
  };
  // An assertion, because the loop indexes both vectors and must not run past the shorter one.
  // Rows are paired by position, so a further check call needs its expected row at the same place.
  ASSERT_EQ(results.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(results[i].kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(results[i].text, expected[i].text) << expected[i].name;
    EXPECT_EQ(results[i].code, expected[i].code) << expected[i].name;
    EXPECT_EQ(results[i].errorText, expected[i].errorText) << expected[i].name;
  }
}

TEST_F(TypeDefs, RealConstraintsMustBeStaticAndPositive) {
  // X and N are variables: the first makes a delta that is not static, the second a digits value
  // that is not static.
  object("X", std.floatType);
  object("N", std.integer);
  struct Case {
    const char *delta;  // null: a floating point constraint
    // Null with a delta means a fixed point constraint without digits; without a delta this must
    // be given, since it is then the only operand.
    const char *digits;
    int code;
    std::string text;
  };
  // Code 134 stands for a static value that is not positive, 133 for one that is not static. The
  // error text is the offending operand alone: for delta 0.5 with digits 0 it is "0".
  const Case cases[] = {
      {nullptr, "0", 134, "0"},  {nullptr, "N", 133, "N"},      {"X", nullptr, 133, "X"},
      {"0.5", "0", 134, "0"},    {"0.5", "N", 133, "N"},        {"0.5", nullptr, 0, ""},
      {nullptr, "15", 0, ""},
  };
  for (const Case &c : cases) {
    ExpNode *result = nullptr;
    // A delta selects the fixed point action, its absence the floating point one. Both write their
    // node to the same variable, so the release at the end of the loop has to make the same
    // choice.
    const int code = c.delta ? expFixedPointC(value(c.delta), c.digits ? value(c.digits) : nullptr, nullptr, &result)
                             : expFltgPointC(value(c.digits), nullptr, &result);
    const std::pair<int, std::string> e = error();
    EXPECT_EQ(code, c.code) << (c.delta ? c.delta : "") << " " << (c.digits ? c.digits : "");
    EXPECT_EQ(e.second, c.text);
    // The node is made exactly when the code is 0, so a caller can test either of them.
    EXPECT_EQ(result == nullptr, c.code != 0);
    // The same test as above picks the release function, because the two actions make nodes of
    // different structure types behind the same ExpNode pointer.
    if (c.delta)
      rslvFreeFixedPointC(reinterpret_cast<RslvFixedPointC *>(result));
    else
      rslvFreeFltgPointC(reinterpret_cast<RslvFltgPointC *>(result));
  }
}

TEST_F(TypeDefs, OperatorsOfAFixedPointTypeTakeAnIntegerOperand) {
  ASYMHandle h = type("Money");
  ExpNode *constraint = nullptr;
  expFixedPointC(value("0.01"), value("8"), nullptr, &constraint);
  expFixedTyDef(h, constraint, line, 6);
  // The explicit this is required: the local vector's name is already in scope in its own
  // initialiser and would hide the member function.
  const std::vector<std::string> ops = this->ops(h);
  for (const char *op : {"*(Money,Integer)", "*(Integer,Money)", "/(Money,Integer)"})
    EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << op;
  // In Ada the product or quotient of two fixed point values is of universal_fixed, so these two
  // are not operators of the type itself.
  for (const char *op : {"*(Money,Money)", "/(Money,Money)"})
    EXPECT_EQ(std::find(ops.begin(), ops.end(), op), ops.end()) << op;
}

// ---- arrays ----

struct ArrayResult {
  int code;
  // After an error, text holds the text of the error, not that of a definition. indexRanges holds
  // the element counts separated by commas and stays empty when the array has none.
  std::string text, indexRanges;
  std::vector<std::string> indexTypes;
};

// Runs the two actions in the parser's order, first the definition from index list and component,
// then the type made from it, and collects what they left on the entity. The index list is built
// by the caller, before the type's name is declared here.
ArrayResult arrayOf(TypeDefs &t, const char *name, LsList *index, const char *component) {
  ASYMHandle h = t.type(name);
  ExpNode *definition = nullptr;
  const int code = expCArrDef(index, 0, t.indication(component), &definition);
  // The error is read only after a code other than 0, before the array type action can run and
  // change the error state.
  ArrayResult r{code, code ? t.error().second : "", "", {}};
  // Without a definition node there is nothing to give to the type, so the result carries just the
  // code and the error's text.
  if (!definition) return r;
  expArrayTyDefCnstrnd(h, definition, t.line, 6);
  r.text = textOf(h.declaration);
  // The counts are a property of the entity's temporary part, which may be absent. A missing
  // property leaves the empty string that the tables below use for "no count".
  for (AcDeclProperty *p = h.declaration->temp ? h.declaration->temp->properties : nullptr; p; p = p->next)
    if (std::string(p->name) == "index_ranges") r.indexRanges = p->value;
  for (AcDeclEntity *index : related(h.declaration, AC_REL_INDEX_TYPE)) r.indexTypes.push_back(index->name);
  return r;
}

TEST_F(TypeDefs, ConstrainedArraysTheirIndexTypesTextsAndElementCounts) {
  // The type and the variable must exist before the table is initialised, because its rows build
  // their index constraints from these names on the spot.
  enumeration(*this, type("Color"), {"Red", "Green", "Blue"});
  object("N", std.integer);
  struct Case {
    const char *name;
    LsList *index;
    ArrayResult expected;
  };
  // A count is high - low + 1 for each index: 1 .. 10 and 0 .. 2 give "10,3", and -3_000_000_000
  // .. 3_000_000_000 gives 6000000001. The range 1 .. 0 would give 0 and is written as no count,
  // as are a bound that is not static and an index given by a type name. The upper bound of Huge,
  // 10 to the 19th, lies above the largest signed 64 bit value, about 9.22 times 10 to the 18th.
  const Case cases[] = {
      {"Two", indexConstraint({discreteRange("1", "10"), discreteRange("0", "2")}),
       {0, "array (1 .. 10, 0 .. 2) of Integer", "10,3", {"Integer", "Integer"}}},
      {"Empty", indexConstraint({discreteRange("1", "0")}), {0, "array (1 .. 0) of Integer", "", {"Integer"}}},
      {"ByColor", indexConstraint({discreteName("Color")}), {0, "array (Color) of Integer", "", {"Color"}}},
      // Its count is what the store answers for the literals' static values ("*": not compared here).
      {"Colors", indexConstraint({discreteRange("Red", "Blue")}), {0, "array (Red .. Blue) of Integer", "*", {"Color"}}},
      {"Dynamic", indexConstraint({discreteRange("1", "N")}), {0, "array (1 .. N) of Integer", "", {"Integer"}}},
      // Counts past 32 bits are counted and written in full.
      {"Wide", indexConstraint({discreteRange("0", "2_147_483_648")}),
       {0, "array (0 .. 2_147_483_648) of Integer", "2147483649", {"Integer"}}},
      {"Wider", indexConstraint({discreteRange("-3_000_000_000", "3_000_000_000")}),
       {0, "array (-3_000_000_000 .. 3_000_000_000) of Integer", "6000000001", {"Integer"}}},
      // A bound past 64 bits gives no count.
      {"Huge", indexConstraint({discreteRange("1", "10_000_000_000_000_000_000")}),
       {0, "array (1 .. 10_000_000_000_000_000_000) of Integer", "", {"Integer"}}},
  };
  for (const Case &c : cases) {
    const ArrayResult r = arrayOf(*this, c.name, c.index, "Integer");
    EXPECT_EQ(r.code, c.expected.code) << c.name;
    EXPECT_EQ(r.text, c.expected.text) << c.name;
    // The star switches off only this comparison; the code, text and index types of that row are
    // still checked.
    if (c.expected.indexRanges != "*") EXPECT_EQ(r.indexRanges, c.expected.indexRanges) << c.name;
    EXPECT_EQ(r.indexTypes, c.expected.indexTypes) << c.name;
  }
}

TEST_F(TypeDefs, IndexBoundsOfTwoEnumerationTypesShareNoType) {
  enumeration(*this, type("E1"), {"A1"});
  enumeration(*this, type("E2"), {"B2"});
  // Each bound is valid by itself, and the conflict is reported by the array definition, whose
  // code arrayOf returns, not by the helper that builds the range.
  const ArrayResult r = arrayOf(*this, "Mixed", indexConstraint({discreteRange("A1", "B2")}), "Integer");
  EXPECT_EQ(r.code, 183);
  EXPECT_EQ(r.text, "A1 .. B2");  // the error's text
}

TEST_F(TypeDefs, ComponentTypesThatCannotMakeAnArray) {
  AcDeclEntity *abstractType = m.recordType(p, "Shape", true, false, {++line, 6});
  // The flag constants are bit numbers, so the mask has to be made by a shift.
  abstractType->flags |= 1u << AC_FLAG_ABSTRACT;
  enter(abstractType);
  enter(m.incompleteType(p, "Inc", {++line, 6}));
  struct Case {
    const char *component;
    int code;
  };
  // An abstract type gives 170 and an incomplete type 143; the index range is valid in both rows,
  // so the component alone causes the error.
  for (const Case &c : {Case{"Shape", 170}, Case{"Inc", 143}}) {
    const ArrayResult r = arrayOf(*this, "Bad", indexConstraint({discreteRange("1", "3")}), c.component);
    EXPECT_EQ(r.code, c.code) << c.component;
    // This also shows that no definition node came back: arrayOf would otherwise have replaced the
    // error's text with that of the array.
    EXPECT_EQ(r.text, c.component);
  }
}

TEST_F(TypeDefs, UnconstrainedArraysAndTheirIndexSubtypes) {
  AcDeclEntity *index = m.integerType(p, "Index", "range 1 .. 100", {++line, 6});
  enter(index);
  // Makes one index subtype definition from a type mark. The result starts as null, so a refused
  // mark gives null as well as a code.
  auto definition = [&](const char *name, int *code) {
    ExpNode *r = nullptr;
    *code = expIdxSubtyDef(typeMark(name), &r);
    return r;
  };
  int code = 0;
  ExpNode *d1 = definition("Index", &code);
  EXPECT_EQ(code, 0);
  // The node returned for an index subtype can be read as a name whose text already includes the
  // box.
  EXPECT_EQ(std::string(reinterpret_cast<RslvName *>(d1)->text), "Index range <>");
  // Float is not discrete and so cannot be an index type; the code is 117 and the error's text is
  // the mark.
  EXPECT_EQ(definition("Float", &code), nullptr);
  EXPECT_EQ(code, 117);
  EXPECT_EQ(error().second, "Float");
  ASYMHandle h = type("Vector");
  LsList *names = nullptr;
  expNameListCreate(&names);
  // The order of the additions matters: it is the order of the indexes in the type's text and of
  // its index type relations.
  expNameListAdd(names, LS_LAST, d1);
  expNameListAdd(names, LS_LAST, definition("Integer", &code));
  // The argument 1 shows up twice in the checks below, as the word aliased in the text and as the
  // flag AC_FLAG_ALIASED.
  EXPECT_EQ(expArrayTyDefUnconstrnd(h, names, 1, indication("Boolean"), line, 6), 0);
  AcDeclEntity *d = h.declaration;
  EXPECT_EQ(d->kind, AC_ARRAY_TYPE);
  EXPECT_STREQ(textOf(d), "array (Index range <>, Integer range <>) of aliased Boolean");
  // The flag for a constrained array has to stay clear, since the index bounds are left open by
  // the box.
  EXPECT_FALSE(hasFlag(d, AC_FLAG_CONSTRAINED));
  EXPECT_TRUE(hasFlag(d, AC_FLAG_ALIASED));
  // The relation leads to the type named by the mark, in index order, so the first is Index and
  // not Integer.
  EXPECT_EQ(related(d, AC_REL_INDEX_TYPE), (std::vector<AcDeclEntity *>{index, std.integer}));
  EXPECT_EQ(related(d, AC_REL_TYPED), (std::vector<AcDeclEntity *>{std.boolean}));
}

TEST_F(TypeDefs, ArrayOperatorsFollowTheComponentType) {
  AcDeclEntity *record = m.recordType(p, "R", false, false, {++line, 6});
  enter(record);
  struct Case {
    const char *component;
    std::vector<std::string> ops;
    std::vector<int> mask;
  };
  // The one-dimensional arrays differ only in their component. Ordering operators appear for the
  // discrete components Boolean and Integer, along with mask bit 8; the logical operators appear
  // for Boolean alone, along with bit 9. Bit 1 goes with + and -, which the numeric components
  // have. Every row has "&", "=" and the bits 2 and 3.
  const Case cases[] = {
      {"Boolean", {"&", "<", "<=", "=", ">", ">=", "and", "not", "or", "xor"}, {2, 3, 8, 9}},
      {"Integer", {"&", "+", "-", "<", "<=", "=", ">", ">="}, {1, 2, 3, 8}},
      {"Float", {"&", "+", "-", "="}, {1, 2, 3}},
      {"R", {"&", "="}, {2, 3}},
  };
  int n = 0;
  for (const Case &c : cases) {
    ASYMHandle h = type(("A" + std::to_string(n++)).c_str());
    ExpNode *definition = nullptr;
    // An assertion, because the type definition on the next line needs the node made here.
    ASSERT_EQ(expCArrDef(indexConstraint({discreteRange("1", "3")}), 0, indication(c.component), &definition), 0);
    expArrayTyDefCnstrnd(h, definition, line, 6);
    EXPECT_EQ(opNames(h), c.ops) << c.component;
    EXPECT_EQ(maskBits(h), c.mask) << c.component;
  }
}

TEST_F(TypeDefs, ElementCountsAreWrittenAsTheArraysFreeText) {
  ASYMHandle h = type("Grid");
  ExpNode *definition = nullptr;
  ASSERT_EQ(
      expCArrDef(indexConstraint({discreteRange("1", "10"), discreteRange("0", "2")}), 0, indication("Integer"),
                 &definition),
      0);
  expArrayTyDefCnstrnd(h, definition, line, 6);
  // The database is written only after the array has its definition, since the counts are taken
  // from the finished entity.
  a.write({p});
  QdbEntity *grid = dbEntity("Grid");
  ASSERT_NE(grid, nullptr);
  // 1 .. 10 has ten values and 0 .. 2 has three. The counts are joined by a comma in the order of
  // the indexes.
  EXPECT_STREQ(qdbEntityFreetext(grid, QDB_FREETEXT_ATTR_ARRAY_INDEX_RANGES), "10,3");
}

TEST_F(TypeDefs, TheWrittenDatabaseHoldsTheTypesAndTypedReferences) {
  ASYMHandle count = type("Count");
  expIntegerTyDef(count, rangeConstraint("1", "10"), line, 6);
  ASYMHandle color = type("Color");
  enumeration(*this, color, {"Red", "Green"});
  ASYMHandle ptr = type("Ptr");
  expAccessTyDef(ptr, 2, indication("Count"));
  // The line of the type mark is copied right after the definition, because the bench moves its
  // line on as further declarations are made.
  const uint32_t markLine = line;
  a.write({p});
  struct Case {
    const char *entity, *kindPart;
  };
  for (const Case &c : {Case{"Count", "Type"}, Case{"Color", "Enumeration"}, Case{"Red", "Enumeration Literal"},
                        Case{"Ptr", "Access"}}) {
    QdbEntity *e = dbEntity(c.entity);
    ASSERT_NE(e, nullptr) << c.entity;
    // Only part of the kind's long name is looked for, so Type would also be found in a longer
    // kind name; the message prints the full name.
    EXPECT_NE(std::string(qdb_kNameLong(qdbEntityKind(e))).find(c.kindPart), std::string::npos)
        << c.entity << ": " << qdb_kNameLong(qdbEntityKind(e));
  }
  const std::vector<AdaDbRef> typed = dbRefs("Ptr", "Ada Typed");
  // An assertion, because the checks below read the first element.
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].to, "P.Count");
  EXPECT_EQ(typed[0].line, int(markLine));
  // The reference's column is 20 in the model, as the access type test below checks, and one less
  // in the database.
  EXPECT_EQ(typed[0].column, 19);  // the database counts columns from 0
}

// ---- access types ----

TEST_F(TypeDefs, AccessToObjectTypes) {
  AcDeclEntity *record = m.recordType(p, "R", false, false, {++line, 6});
  // The discriminant is what allows the constraint (10) in the P3 row; it is added before the
  // record is entered in the scope.
  m.discriminant(record, "D", std.integer, {line, 9});
  enter(record);
  struct Case {
    const char *name;
    int mode;
    const char *mark;
    bool constrained;
    std::string text;
    AcDeclEntity *designated;
  };
  // The mode chooses the words of the text: 1 gives plain access, 2 access all and 3 access
  // constant.
  const Case cases[] = {
      {"P1", 2, "Integer", false, "access all Integer", std.integer},
      {"P2", 3, "String", false, "access constant String", std.string},
      {"P3", 1, "R", true, "access R (10)", record},
  };
  for (const Case &c : cases) {
    ASYMHandle h = type(c.name);
    ExpNode *constraint = nullptr;
    if (c.constrained) {
      // The constraint (10) is built the way it is parsed: the single expression becomes an
      // aggregate, and the aggregate becomes the constraint.
      RslvAggr *aggregate = exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(value("10")));
      expConstrtAggr(reinterpret_cast<ExpNode *>(aggregate), &constraint);
    }
    ExpNode *ind = indication(c.mark, constraint);
    const uint32_t markLine = line;
    expAccessTyDef(h, c.mode, ind);
    AcDeclEntity *d = h.declaration;
    EXPECT_EQ(d->kind, AC_ACCESS_TYPE) << c.name;
    EXPECT_STREQ(textOf(d), c.text.c_str());
    // Even with a constraint the relation leads to the record itself; the constraint shows only in
    // the text.
    EXPECT_EQ(related(d, AC_REL_TYPED), (std::vector<AcDeclEntity *>{c.designated})) << c.name;
    const AcDeclRef *typed = al_RelationFind(d->relations, AC_REL_TYPED, AC_ANY_KIND);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->line, markLine);  // at the type mark
    EXPECT_EQ(typed->column, 20);
    // Equality is the only operator expected for an access type, whatever it designates.
    EXPECT_EQ(opNames(h), (std::vector<std::string>{"="})) << c.name;
  }
}

TEST_F(TypeDefs, AccessToSubprogramTypes) {
  struct Case {
    const char *name;
    bool function;
    int isProtected;
    int kind;
  };
  // Whether the type is protected does not change its kind: Proc and PProc have the same kind and
  // differ in the flag only.
  const Case cases[] = {{"Proc", false, 0, AC_ACCESS_PROC_TYPE},
                        {"Func", true, 1, AC_ACCESS_FUNC_TYPE},
                        {"PProc", false, 1, AC_ACCESS_PROC_TYPE}};
  for (const Case &c : cases) {
    ASYMHandle h = type(c.name), region{};
    const int code = c.function ? expAccessTyDefFunction(h, c.isProtected, line, 6, &region)
                                : expAccessTyDefProcedure(h, c.isProtected, line, 6, &region);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(region.declaration, h.declaration) << c.name;  // the profile's context
    // The region names the type's declaration but has no symbol table of its own at this point.
    EXPECT_EQ(region.table, nullptr);
    EXPECT_EQ(h.declaration->kind, c.kind) << c.name;
    EXPECT_EQ(hasFlag(h.declaration, AC_FLAG_PROTECTED_ACCESS), c.isProtected == 1) << c.name;
    EXPECT_EQ(opNames(h), (std::vector<std::string>{"="})) << c.name;
  }
  ASYMHandle region{};
  EXPECT_EQ(expAccessTyDefProcedure(ASYMHandle{}, 0, line, 6, &region), 0);
  // With a null type the action returns 0 and leaves the region null, so no profile context is
  // opened.
  EXPECT_TRUE(asymHandleIsNull(region));
}

TEST_F(TypeDefs, AnAccessParametersAnonymousTypeIsAnAccessType) {
  // What the parameter action makes of P : access T (the anonymous type, then its definition).
  ASYMHandle anonymous{};
  // The anonymous type is created in the scope passed here, that of package P, which is why its
  // parent is p below.
  ASSERT_EQ(decAnonymousTypeCreate(hp, line, 12, &anonymous), 0);
  expAccessTyDef(anonymous, 1, indication("Integer"));
  AcDeclEntity *d = anonymous.declaration;
  EXPECT_STREQ(d->name, "_anonymous_type");
  EXPECT_EQ(d->parent, p);
  EXPECT_EQ(d->kind, AC_ACCESS_TYPE);
  // Mode 1 again gives the plain form, the same as for a named access type.
  EXPECT_STREQ(textOf(d), "access Integer");
  EXPECT_TRUE(hasFlag(d, AC_FLAG_ANONYMOUS));
}

TEST_F(TypeDefs, DefinitionsOfAFailedHeadDeclareNothingAndReleaseTheirParts) {
  const ASYMHandle none{};
  EXPECT_EQ(expIntegerTyDef(none, rangeConstraint("1", "10"), line, 6), 0);
  EXPECT_EQ(expModularTyDef(none, value("8"), line, 6), 0);
  expAccessTyDef(none, 1, indication("Integer"));
  ExpNode *definition = nullptr;
  // The array's definition is itself valid and is built as usual; only the type it is then given
  // to is null.
  expCArrDef(indexConstraint({discreteRange("1", "3")}), 0, indication("Integer"), &definition);
  expArrayTyDefCnstrnd(none, definition, line, 6);
  ASYMHandle region{};
  EXPECT_EQ(expEnumTyDef(none, line, 6, &region), 0);
  EXPECT_TRUE(asymHandleIsNull(region));
  // Checked after all the calls: a head that failed earlier must not lead to further errors in the
  // definition that follows it.
  EXPECT_EQ(expErrCode(), 0);
}

// Access definitions as the parser hands them over: the parameter profile of an access-to-procedure
// type, and an access parameter's anonymous access type.
TEST(ParsedTypeDefs, AnAccessProceduresProfileAndAnAccessParameter) {
  AdaAnalysis a;
  a.parse({{"p.ads",
            "package P is\n"
            "   type T is range 1 .. 10;\n"
            "   type Proc is access procedure (X : Integer);\n"
            "   X : T;\n"
            "   procedure Op (Ptr : access T);\n"
            "   Y : T := X;\n"
            "end P;\n"}});
  for (const AdaMessage &m : a.messages) EXPECT_NE(m.code, 13) << m;
  AcDeclEntity *proc = a.decl("P.Proc"), *t = a.decl("P.T");
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(proc->kind, AC_ACCESS_PROC_TYPE);
  // X is the profile's, beside the package's own X, which the scopes find.
  std::vector<std::pair<std::string, AcDeclEntity *>> profile;
  // The profile is read from the access type's own declared items, with the other relation kinds
  // skipped, and each parameter is paired with its type.
  for (AcDeclRef *r = proc->declaredItems ? proc->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target) {
      AcDeclEntity *type = nullptr;
      alDeclType(a.al, r->target, &type);
      profile.push_back({r->target->name, type});
    }
  // The type tells the two X apart: the parameter is an Integer, the package's object is of type
  // T.
  EXPECT_EQ(profile, (std::vector<std::pair<std::string, AcDeclEntity *>>{{"X", a.model.standard().integer}}));
  AcDeclEntity *x = a.decl("P.X");
  ASSERT_NE(x, nullptr);
  EXPECT_NE(x->parent, proc);
  bool xUsed = false;
  for (const AdaPendingRef &r : a.pendingRefs(a.decl("P.Y"))) xUsed |= r.to == "P.X";
  // The use of X may be recorded at Y or at the package. For the package the line must be 6, the
  // line of Y's declaration in the source above.
  for (const AdaPendingRef &r : a.pendingRefs(a.decl("P"))) xUsed |= r.to == "P.X" && r.line == 6;
  EXPECT_TRUE(xUsed) << "the package's X, not the profile's";
  // Ptr: a parameter of kind 34 with the access flag, the text "access T", typed by a new anonymous
  // access type to T declared in the current context, the subprogram.
  AcDeclEntity *ptr = a.decl("P.Op.Ptr");
  ASSERT_NE(ptr, nullptr);
  EXPECT_EQ(ptr->kind, AC_PARAM);
  EXPECT_TRUE(hasFlag(ptr, AC_FLAG_ACCESS_PARAM));
  EXPECT_STREQ(textOf(ptr), "access T");
  AcDeclEntity *anonymous = nullptr;
  alTypeMark(a.al, ptr, &anonymous);
  ASSERT_NE(anonymous, nullptr);
  EXPECT_STREQ(anonymous->name, "_anonymous_type");
  EXPECT_EQ(anonymous->kind, AC_ACCESS_TYPE);
  // The parent is the subprogram because it is the context open while its parameters are parsed;
  // in the test before, the type was made directly in P's scope.
  EXPECT_EQ(anonymous->parent, a.decl("P.Op"));
  EXPECT_EQ(related(anonymous, AC_REL_TYPED), (std::vector<AcDeclEntity *>{t}));
}

}  // namespace

namespace {

// An enumeration literal's static value is its position number, so arrays indexed by a range of
// literals count the literals between the bounds, whatever the literals' type: the package's own
// (one of whose literals another type shares), Boolean and Character.
TEST(ParsedArrays, EnumerationBoundsCountThePositionsBetween) {
  // The Truths and Letters rows use literals of Boolean and Character, which come from the
  // analysed package Standard.
  AdaAnalysis a(AdaStandardKind::analysed);
  a.parse({{"p.ads",
            "package P is\n"
            "   type Color is (Red, Green, Blue);\n"
            "   type Light is (Amber, Red);\n"
            "   type All_Colors is array (Red .. Blue) of Integer;\n"
            "   type One_Color is array (Green .. Green) of Integer;\n"
            "   type Last_Colors is array (Green .. Blue) of Integer;\n"
            "   type No_Color is array (Blue .. Red) of Integer;\n"
            "   type Lights is array (Amber .. Red) of Integer;\n"
            "   type Grid is array (Red .. Blue, 1 .. 4) of Integer;\n"
            "   type Truths is array (False .. True) of Integer;\n"
            "   type Letters is array (Character'('a') .. 'z') of Integer;\n"
            "end P;\n"}});
  // No messages also means that the shared literal Red was resolved by the other bound: Blue
  // leaves only Color, and Amber leaves only Light.
  EXPECT_EQ(a.messages, (std::vector<AdaMessage>{}));
  a.write();
  struct Row {
    const char *array, *ranges;
  };
  // With Red, Green and Blue at 0, 1 and 2, Red .. Blue gives 2 - 0 + 1 = 3. Blue .. Red would
  // give -1, so No_Color has no count. In Light, Red is at 1, so Amber .. Red gives 2, and 'a' ..
  // 'z' are the positions 97 to 122, which gives 26.
  const Row rows[] = {{"All_Colors", "3"}, {"One_Color", "1"}, {"Last_Colors", "2"}, {"No_Color", "<none>"},
                      {"Lights", "2"},     {"Grid", "3,4"},    {"Truths", "2"},      {"Letters", "26"}};
  for (const Row &r : rows) {
    QdbEntity *e = dbEntity(r.array);
    ASSERT_NE(e, nullptr) << r.array;
    const char *ranges = qdbEntityFreetext(e, QDB_FREETEXT_ATTR_ARRAY_INDEX_RANGES);
    EXPECT_STREQ(ranges ? ranges : "<none>", r.ranges) << r.array;
  }
}

}  // namespace
