// Types, objects and parameters: the two-step types with their kinds, texts
// and flags, enumeration literals, completions of constants, array indices,
// derivation and subtype links, class-wide links, parameter modes,
// representation sizes, and the primitive-operation links.
#include "ada/library/ac_type_decls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_types.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_run.h"

namespace {

// bit is a position and not a mask, in line with the 1u << bit used further down to build the
// expected flags.
bool flag(const AcDeclEntity *d, int bit) { return ac_DeclFlagTest(d, bit); }

// p is filled by calling package() during construction, and that function uses run and al, so both
// must stay declared above p.
struct Types : testing::Test {
  AdaModelRun run;
  ALDatabase *al = run.al;
  AcDeclEntity *p = package("P");

  // The one handle is input and output: acLibUnitStart fills it, and acPackageSpec takes it as the
  // parent and overwrites it. The position of the library unit is therefore settled before the
  // second call.
  AcDeclEntity *package(const char *name) {
    AcDeclEntity *unit = nullptr;
    acLibUnitStart(al, run.compilation("p.ads"), &unit);
    acDeclNoPosition(al, unit);
    acPackageSpec(al, unit, name, 0, 0, &unit);
    return unit;
  }
  // This is just the first step: it gives a named type without a definition. A test has to follow
  // it with one of the acTySpec calls, which set the kind.
  AcDeclEntity *type(AcDeclEntity *parent, const char *name) {
    AcDeclEntity *t = nullptr;
    acType(al, 0, parent, name, nullptr, &t, nullptr);
    acDeclNoPosition(al, t);
    return t;
  }
  AcDeclEntity *integer(AcDeclEntity *parent, const char *name) {
    AcDeclEntity *t = type(parent, name);
    acTySpecIntegerSigned(al, t, nullptr, "range 1 .. 10", nullptr);
    return t;
  }
  // prior is the earlier declaration that this object completes; null makes an independent object.
  AcDeclEntity *object(AcDeclEntity *parent, const char *name, AcDeclEntity *prior = nullptr) {
    AcDeclEntity *o = nullptr;
    acObjectDecl(al, parent, name, prior, &o);
    acDeclNoPosition(al, o);
    return o;
  }
  // A function gets no result type here. That is a separate call, acFunctionReturnType, so a test
  // can look at the links made by the result alone.
  AcDeclEntity *subprogram(AcDeclEntity *parent, const char *name, bool function) {
    AcDeclEntity *s = nullptr;
    if (function)
      acFunction(al, parent, name, nullptr, 0, 0, 0, 0, &s);
    else
      acProcedure(al, parent, name, nullptr, 0, 0, &s);
    acDeclNoPosition(al, s);
    acSubprogDecl(al, s, 0);
    return s;
  }
  // The declaration comes first, then its type and mode. The second call also works on the
  // subprogram s, which is why the tests for primitive operations need no further step. The text
  // is the same whatever t is.
  AcDeclEntity *parameter(AcDeclEntity *s, const char *name, AcDeclEntity *t, int mode, int access = 0) {
    AcDeclEntity *d = nullptr;
    acParamDecl(al, s, nullptr, name, &d);
    acDeclNoPosition(al, d);
    acParamDeclInfo(al, s, d, t, 9, 20, mode, access, "Integer");
    return d;
  }
};

TEST_F(Types, CharacterLiteralsMarkTheirEnumerationType) {
  // The first and second rows show that one character literal among ordinary names is enough to
  // mark the type. The last two are about quotes: three in a row are the literal for the quote
  // character itself, four are not a character literal.
  const struct {
    std::vector<const char *> literals;
    bool marked;
  } cases[] = {{{"'A'", "B"}, true}, {{"A", "B"}, false}, {{"''''"}, false}, {{"'''"}, true}};
  uint32_t line = 1;
  for (const auto &c : cases) {
    AcDeclEntity *t = type(p, "E");
    acTySpecEnum(al, t, "(...)", nullptr);
    for (const char *literal : c.literals) {
      AcDeclEntity *lit = nullptr;
      acEnumLit(al, nullptr, t, literal, ++line, 5, &lit, nullptr);
      acDeclNoPosition(al, lit);
      ASSERT_NE(lit, nullptr);
      EXPECT_EQ(lit->kind, AC_ENUM_LITERAL);
      EXPECT_EQ(lit->parent, t);
      ASSERT_NE(lit->relations, nullptr);
      // The link to the type must come first in the chain, and it carries the position of the
      // literal.
      EXPECT_EQ(lit->relations->first->kind, AC_REL_TYPED);
      EXPECT_EQ(lit->relations->first->target, t);
      EXPECT_EQ(lit->relations->first->line, line);
    }
    EXPECT_EQ(flag(t, AC_FLAG_CHAR_LITERALS), c.marked) << c.literals[0];
    EXPECT_EQ(t->kind, AC_ENUM_TYPE);
  }
}

TEST_F(Types, AnObjectCompletingAConstant) {
  AcDeclEntity *constant = object(p, "C");
  acObjectDeclInfo(al, constant, 1, 0, "constant Integer");
  EXPECT_EQ(constant->kind, AC_CONSTANT);
  // Completing the constant changes the earlier declaration as well: its kind goes from
  // AC_CONSTANT to AC_DEFERRED_CONSTANT. That is why the first kind is checked before this call.
  AcDeclEntity *full = object(p, "C", constant);
  EXPECT_EQ(constant->kind, AC_DEFERRED_CONSTANT);
  // Both declarations are in P, so the pair is linked in both directions.
  EXPECT_EQ(chainCodes(full->relations), std::vector<int>{AC_REL_COMPLETES});
  EXPECT_EQ(chainCodes(constant->relations), std::vector<int>{AC_REL_COMPLETED_BY});

  AcDeclEntity *other = object(p, "D");
  acObjectDeclInfo(al, other, 1, 1, "aliased constant Integer");
  EXPECT_TRUE(flag(other, AC_FLAG_ALIASED));
  AcDeclEntity *body = nullptr;
  acPackageBody(al, p, "P", p, &body);  // a body inside P stands for another scope here
  acDeclNoPosition(al, body);
  AcDeclEntity *inBody = object(body, "D", other);
  // Here the two scopes differ, so just the completing side gets a relation and the earlier
  // declaration D is left without any.
  EXPECT_EQ(chainCodes(inBody->relations), std::vector<int>{AC_REL_COMPLETES});
  EXPECT_EQ(other->relations, nullptr);  // the completions table has the pair instead
}

TEST_F(Types, ArrayIndicesAreTheBaseDeclarationsInOrder) {
  AcDeclEntity *integerType = integer(p, "Count"), *enumType = type(p, "Colour");
  acTySpecEnum(al, enumType, "(Red, Green)", nullptr);
  AcDeclEntity *small = nullptr, *primary = nullptr;
  acSubtype(al, p, "Small", &small);
  acSubtype(al, p, "Primary", &primary);
  for (AcDeclEntity *s : {small, primary}) acDeclNoPosition(al, s);
  acSubtypeInfo(al, small, "Count range 1 .. 3", integerType, 4, 17);
  acSubtypeInfo(al, primary, "Colour", enumType, 5, 19);
  LsList *indexes = lsNew();
  // Primary goes in before Small, the reverse of their declaration, so the result shows that the
  // order of the list decides. Primary resolves to Colour and Small to Count, which gives the
  // targets enumType, integerType.
  lsAdd(indexes, LS_LAST, primary);
  lsAdd(indexes, LS_LAST, small);
  AcDeclEntity *array = type(p, "Grid");
  acTySpecArray(al, array, indexes, 1, nullptr, "(Primary, Small)", "array (Primary, Small) of Count", 1, nullptr);
  // The caller still owns the index list after the call and destroys it; the checks below must
  // hold without it.
  lsDestroy(indexes);
  EXPECT_EQ(array->kind, AC_ARRAY_TYPE);
  EXPECT_EQ(chainCodes(array->relations), (std::vector<int>{AC_REL_INDEX_TYPE, AC_REL_INDEX_TYPE}));
  EXPECT_EQ(chainTargets(array->relations), (std::vector<AcDeclEntity *>{enumType, integerType}));
  EXPECT_TRUE(flag(array, AC_FLAG_ALIASED) && flag(array, AC_FLAG_CONSTRAINED));
  // The index text is kept as a property on temp, under a fixed name, apart from the relations to
  // the index types.
  EXPECT_STREQ(array->temp->properties->name, "index_ranges");
  EXPECT_STREQ(array->temp->properties->value, "(Primary, Small)");
  EXPECT_EQ(chainCodes(small->relations),
            (std::vector<int>{AC_REL_DERIVE_FROM, AC_REL_PARENT_BASE_TYPE, AC_REL_BASE_TYPE}));
  EXPECT_EQ(small->relations->first->line, 4u);
  EXPECT_EQ(small->relations->last->line, 0u);
}

TEST_F(Types, DefinitionsGiveKindsTextsAndFlags) {
  using Define = std::function<void(AcDeclEntity *)>;
  const struct {
    const char *what;
    Define define;
    int kind;
    // Null means that the earlier text is gone. The record and private rows expect this, even
    // though the private one passes a text of its own.
    const char *text;
    std::vector<int> flags;
  } cases[] = {
      {"tagged record", [&](AcDeclEntity *t) { acTySpecRecord(al, t, 0, 1, 0, nullptr, nullptr); }, AC_RECORD_TYPE,
       nullptr, {AC_FLAG_TAGGED}},
      {"abstract limited record", [&](AcDeclEntity *t) { acTySpecRecord(al, t, 1, 0, 1, nullptr, nullptr); },
       AC_RECORD_TYPE, nullptr, {AC_FLAG_ABSTRACT, AC_FLAG_LIMITED}},
      {"private", [&](AcDeclEntity *t) { acTySpecPrivate(al, t, 1, 0, 1, 1, "tagged limited private", nullptr); },
       AC_PRIVATE_TYPE, nullptr, {AC_FLAG_PRIVATE_TYPE_OPTION, AC_FLAG_TAGGED, AC_FLAG_LIMITED}},
      {"modular", [&](AcDeclEntity *t) { acTySpecIntegerModular(al, t, "mod 256", nullptr); }, AC_MODULAR_TYPE,
       "mod 256", {}},
      {"float", [&](AcDeclEntity *t) { acTySpecFloat(al, t, nullptr, "digits 6", nullptr); }, AC_FLOAT_TYPE,
       "digits 6", {}},
      {"fixed", [&](AcDeclEntity *t) { acTySpecFixed(al, t, nullptr, "delta 0.1", nullptr); }, AC_FIXED_TYPE,
       "delta 0.1", {}},
      {"access", [&](AcDeclEntity *t) { acTySpecAccess(al, t, nullptr, "access Integer", nullptr); },
       AC_ACCESS_TYPE, "access Integer", {}},
      {"protected access function", [&](AcDeclEntity *t) { acTySpecAccessFunc(al, t, 1, nullptr); },
       AC_ACCESS_FUNC_TYPE, "earlier text", {AC_FLAG_PROTECTED_ACCESS}},
      {"access procedure", [&](AcDeclEntity *t) { acTySpecAccessProc(al, t, 0, nullptr); }, AC_ACCESS_PROC_TYPE,
       "earlier text", {}},
      {"formal range <>", [&](AcDeclEntity *t) { acTySpecFormal(al, t, 2, "range <>", nullptr); },
       AC_FORMAL_RANGE_TYPE, "range <>", {AC_FLAG_FORMAL}},
      {"formal digits <>", [&](AcDeclEntity *t) { acTySpecFormal(al, t, 4, "digits <>", nullptr); },
       AC_FORMAL_DIGITS_TYPE, "digits <>", {AC_FLAG_FORMAL}},
      {"formal (<>)", [&](AcDeclEntity *t) { acTySpecFormal(al, t, 1, "(<>)", nullptr); }, AC_FORMAL_DISCRETE_TYPE,
       "(<>)", {AC_FLAG_FORMAL}},
      {"root_integer", [&](AcDeclEntity *t) { acRootInteger(al, t); }, AC_ROOT_INTEGER, "earlier text", {}},
      {"universal_float", [&](AcDeclEntity *t) { acUniversalFloat(al, t); }, AC_UNIVERSAL_FLOAT, "earlier text", {}},
  };
  for (const auto &c : cases) {  // definitions without a text of their own keep the earlier one
    AcDeclEntity *t = type(p, "T");
    // A text set beforehand separates three outcomes: replaced, as by "mod 256"; kept, as for the
    // access procedure; and cleared, as for the tagged record.
    t->text = memString("earlier text", "test");
    c.define(t);
    EXPECT_EQ(t->kind, c.kind) << c.what;
    // Building a std::string from a null pointer is undefined, so null becomes an empty optional.
    // A null text and an empty string thus stay different.
    EXPECT_EQ(t->text ? std::optional<std::string>(t->text) : std::nullopt,
              c.text ? std::optional<std::string>(c.text) : std::nullopt)
        << c.what;
    uint32_t expected = 0;
    // The whole flag word is compared, so a flag too many fails the case as surely as a missing
    // one. A case with an empty list expects exactly 0.
    for (int bit : c.flags) expected |= 1u << bit;
    EXPECT_EQ(t->flags, expected) << c.what;
  }
  AcDeclEntity *universal = type(p, "universal_integer");
  acUniversalInteger(al, universal);
  // Apart from the kind, a universal type is also marked as predefined by its definition.
  EXPECT_EQ(universal->origin, AC_ORIGIN_PREDEFINED);
}

TEST_F(Types, DerivationAndClassWideLinks) {
  AcDeclEntity *base = integer(p, "Base");
  AcDeclEntity *sub = nullptr;
  acSubtype(al, p, "Sub", &sub);
  acDeclNoPosition(al, sub);
  acSubtypeInfo(al, sub, "Base range 1 .. 5", base, 3, 15);
  AcDeclEntity *derived = type(p, "Derived");
  // Derived is built on a subtype, which separates two questions: the first link names what was
  // written, Sub, and the second the type behind it, Base. Both are made by this one call.
  acTySpecDerived(al, derived, 0, 0, "new Sub", sub, 6, 20, nullptr);
  EXPECT_EQ(derived->kind, AC_DERIVED_TYPE);
  EXPECT_EQ(chainCodes(derived->relations), (std::vector<int>{AC_REL_DERIVE_FROM, AC_REL_PARENT_BASE_TYPE}));
  EXPECT_EQ(chainTargets(derived->relations), (std::vector<AcDeclEntity *>{sub, base}));
  EXPECT_EQ(derived->relations->last->line, 6u);

  AcDeclEntity *tagged = type(p, "Shape"), *classWide = type(p, "Shape'Class");
  acTySpecRecord(al, tagged, 0, 1, 0, nullptr, nullptr);
  acClassWideType(al, classWide, nullptr, nullptr);
  // The class-wide type is made without a parent, so it has no partner until this call links the
  // two in both directions.
  acClassWideLink(al, tagged, classWide);
  EXPECT_EQ(chainCodes(tagged->relations), std::vector<int>{AC_REL_CLASSWIDE_TYPE});
  EXPECT_EQ(chainCodes(classWide->relations), std::vector<int>{AC_REL_CLASSWIDE_SPECIFIC});
  EXPECT_TRUE(flag(classWide, AC_FLAG_ANONYMOUS) && flag(classWide, AC_FLAG_TAGGED));
  AcDeclEntity *circle = type(p, "Circle"), *circleClass = type(p, "Circle'Class");
  acTySpecDerived(al, circle, 0, 1, "new Shape with null record", tagged, 9, 4, nullptr);
  // The parent is handed in as the specific type Shape, yet the relation must point at
  // Shape'Class. That partner is known from the link made above, so the parent has to be linked
  // before its child's class-wide type is made.
  acClassWideType(al, circleClass, tagged, nullptr);
  EXPECT_EQ(ac_DeclRelFind(circleClass->relations, AC_REL_CLASSWIDE_PARENT, AC_ANY_KIND)->target, classWide);
  AcDeclEntity *tagSub = nullptr;
  acSubtype(al, p, "Any_Shape", &tagSub);
  acDeclNoPosition(al, tagSub);
  acSubtypeInfo(al, tagSub, "Shape", tagged, 10, 4);
  // A subtype takes over the tagged flag of its type, although nothing in the call says so.
  EXPECT_TRUE(flag(tagSub, AC_FLAG_TAGGED));
}

TEST_F(Types, ParameterModesAndRepresentationSizes) {
  AcDeclEntity *t = integer(p, "T"), *s = subprogram(p, "Work", false);
  // Modes 2, 3 and 4 have kinds of their own; 1 and 0 both end as the plain AC_PARAM.
  const struct {
    int mode, kind;
  } modes[] = {{2, AC_PARAM_IN}, {3, AC_PARAM_IN_OUT}, {4, AC_PARAM_OUT}, {1, AC_PARAM}, {0, AC_PARAM}};
  for (const auto &m : modes) {
    AcDeclEntity *d = parameter(s, "X", t, m.mode);
    EXPECT_EQ(d->kind, m.kind) << m.mode;
    EXPECT_STREQ(d->text, "Integer");
  }
  // Sizes are cut toward zero, so 31.9 gives 31 and -2.5 gives -2. The value 3e9 needs more than
  // 32 bits, and -9.2e18 is just inside the signed 64-bit range. Values beyond that range,
  // infinities and NaN have no integer form, and converting them is undefined in C++, so nothing
  // is stored.
  const struct {
    double value;
    const char *stored;
  } sizes[] = {{31.9, "31"}, {-2.5, "-2"}, {3e9, "3000000000"}, {-9.2e18, "-9200000000000000000"},
               {1e20, nullptr}, {-1e20, nullptr}, {NAN, nullptr}, {INFINITY, nullptr}};
  for (const auto &size : sizes) {
    AcDeclEntity *r = type(p, "R");
    acRepClauseSize(al, r, nullptr, size.value);
    acRepClauseCmponSize(al, r, nullptr, size.value);
    if (!size.stored) {
      // One check covers both calls, since either of them would have left a property here.
      EXPECT_EQ(r->temp->properties, nullptr) << size.value;
      continue;
    }
    ASSERT_NE(r->temp->properties, nullptr) << size.value;
    EXPECT_STREQ(r->temp->properties->name, "size");
    EXPECT_STREQ(r->temp->properties->value, size.stored);
    // The properties keep the order of the calls, so the component size comes after the size.
    EXPECT_STREQ(r->temp->properties->next->name, "cmpon_size");
  }
}

TEST_F(Types, PrimitiveOperationsOfTheTypesOfTheirPackageSpec) {
  AcDeclEntity *t = integer(p, "T");
  AcDeclEntity *twice = subprogram(p, "Twice", false);
  parameter(twice, "A", t, 2);
  parameter(twice, "B", t, 2);
  // The links count parameters, not types: two parameters of type T give two equal links, and T
  // gets one back for each of them.
  EXPECT_EQ(chainCodes(twice->relations), (std::vector<int>{AC_REL_OPERATION_FOR, AC_REL_OPERATION_FOR}));
  AcDeclEntity *make = subprogram(p, "Make", true);
  EXPECT_EQ(acFunctionReturnType(al, make, t, 12, 30, "T"), 0);
  // A result type makes a function an operation of T too, but the typed link comes first. With the
  // two links from Twice, the chain of T then reads twice, twice, make.
  EXPECT_EQ(chainCodes(make->relations), (std::vector<int>{AC_REL_TYPED, AC_REL_OPERATION_FOR}));
  EXPECT_EQ(chainTargets(t->relations), (std::vector<AcDeclEntity *>{twice, twice, make}));

  AcDeclEntity *body = nullptr;
  acPackageBody(al, p, "P", p, &body);
  acDeclNoPosition(al, body);
  AcDeclEntity *inBody = subprogram(body, "Twice", false);
  // The same profile inside the package body gives no operation link, because T belongs to the
  // spec. The subprogram has no relations at all.
  parameter(inBody, "A", t, 2);
  EXPECT_EQ(inBody->relations, nullptr);

  AcDeclEntity *libraryFunction = nullptr;
  acLibUnitStart(al, run.compilation("f.ads"), &libraryFunction);
  acFunction(al, libraryFunction, "F", nullptr, 0, 0, 0, 0, &libraryFunction);
  EXPECT_EQ(acFunctionReturnType(al, libraryFunction, t, 1, 20, "T"), 0);
  // F is a library unit of its own, outside the package that declares T, so returning T gives the
  // typed link and nothing more.
  EXPECT_EQ(chainCodes(libraryFunction->relations), std::vector<int>{AC_REL_TYPED});
  acDeclNoPosition(al, libraryFunction);
}

TEST_F(Types, ComponentsVariantsAndDiscriminants) {
  AcDeclEntity *record = type(p, "R");
  acTySpecRecord(al, record, 0, 0, 0, nullptr, nullptr);
  AcDeclEntity *discriminant = nullptr, *part = nullptr, *variant = nullptr, *inVariant = nullptr, *plain = nullptr;
  acDiscrimDecl(al, record, "Kind", nullptr, &discriminant);
  acCmponDecl(al, record, nullptr, "Plain", &plain);
  // The nesting is record, variant part, variant, component. What a component hangs on decides its
  // kind: Plain is directly in the record, Inside is in a variant.
  acVariantPart(al, record, discriminant, &part);
  acVariant(al, part, nullptr, &variant);
  acCmponDecl(al, variant, nullptr, "Inside", &inVariant);
  for (AcDeclEntity *d : {discriminant, plain, part, variant, inVariant}) acDeclNoPosition(al, d);
  EXPECT_EQ(plain->kind, AC_COMPONENT);
  EXPECT_EQ(inVariant->kind, AC_VARIANT_COMPONENT);
  // The variant part and the variant have no name of their own, so they repeat the long name of
  // the record. Inside therefore reads P.R.Inside, with no trace of the two levels between.
  EXPECT_STREQ(part->longName, "P.R");
  EXPECT_STREQ(variant->longName, "P.R");
  EXPECT_STREQ(inVariant->longName, "P.R.Inside");
  EXPECT_EQ(chainTargets(part->relations), std::vector<AcDeclEntity *>{discriminant});

  AcDeclEntity *fullRecord = type(p, "R");  // the full view's discriminant completes the partial one
  AcDeclEntity *fullDiscriminant = nullptr;
  // The discriminant of the partial view is passed as the prior declaration, as for a deferred
  // constant, and receives the link to its completion.
  acDiscrimDecl(al, fullRecord, "Kind", discriminant, &fullDiscriminant);
  acDeclNoPosition(al, fullDiscriminant);
  EXPECT_EQ(chainCodes(discriminant->relations), std::vector<int>{AC_REL_COMPLETED_BY});
}

TEST_F(Types, BaseDeclarationsEndWhenTypingComesRound) {
  AcDeclEntity *a = object(p, "A"), *b = object(p, "B");
  // A is typed by B and B by A, so following the types would never end. The search has to notice
  // this and give null.
  acTypedRelAdd(al, a, b, 1, 1);
  acTypedRelAdd(al, b, a, 1, 1);
  // Starts as a real declaration, so the null expected below shows that the output was cleared.
  AcDeclEntity *base = p;
  alBaseDecl(al, a, &base);
  EXPECT_EQ(base, nullptr);
  AcDeclEntity *t = integer(p, "T"), *sub = nullptr;
  acSubtype(al, p, "S", &sub);
  acDeclNoPosition(al, sub);
  acSubtypeInfo(al, sub, "T", t, 2, 2);
  AcDeclEntity *x = object(p, "X");
  acTypedRelAdd(al, x, sub, 3, 3);
  // The way leads from the object X over its subtype S to T, where it stops, since T is a type
  // with a definition of its own.
  alBaseDecl(al, x, &base);
  EXPECT_EQ(base, t);
  alTypeMarkBase(al, x, &base);
  EXPECT_EQ(base, t);
}

}  // namespace
