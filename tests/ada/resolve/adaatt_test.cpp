// The attribute table, the module's state, the rules every attribute evaluation shares (the
// prefix's declaration and type, type classes, predefined types) and the attributes of package
// Standard.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/resolve_services.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Each test gets a freshly started attribute module on the fixture's own store. The helpers build
// a resolved prefix and a designator by hand, so a test chooses exactly what the prefix denotes
// without parsing any Ada text.
struct Attributes : ResolveFixture {
  Attributes() { adaattInit(m.al); }
  // A derived destructor runs before its base's, so the attribute module is finished while the
  // fixture's model still exists.
  ~Attributes() override {
    adaattErrClear();
    adaatt_Finish();
  }
  // Lays out X'designator as it would stand in a source line: the name at column 1, the tick at 2,
  // the designator at 3. The text "X" is the same for every prefix; what it denotes comes from
  // prefixResolution alone. Tests free the returned attribute and nothing else of the tree.
  RslvAttr *attribute(const char *designator, RslvResolved *prefixResolution) {
    return rslvCreateAttr(rslvCreateNameResolved("X", hp, 1, 1, prefixResolution),
                          rslvCreateAttrDsgSimN(designator, 1, 3));
  }
  // The entity comes first here but the type comes first in rslvCreateResolved. The third argument
  // is the function whose result the prefix is taken from; left out, it is an empty handle.
  RslvResolved *denoting(ASYMHandle entity, AcDeclEntity *type, ASYMHandle prefix = {}) {
    return rslvCreateResolved(type, entity, prefix, nullptr, nullptr, 4, 0.0);
  }
};

TEST_F(Attributes, Table) {
  // Indexed by argument count, so the table may hold only 0, 1 and 2. The three totals expected
  // below, 63 + 25 + 11, add up to the 99 entries.
  int counts[3] = {0, 0, 0};
  std::set<std::string> names;
  for (int32_t i = 0; i < adaatt_NameCount; i++) {
    counts[adaatt_Names[i].argumentCount]++;
    names.insert(adaatt_Names[i].name);
  }
  EXPECT_EQ(adaatt_NameCount, 99);
  // A set drops repeats, so a size equal to the entry count proves that no attribute name occurs
  // twice.
  EXPECT_EQ(names.size(), 99u);
  EXPECT_EQ(counts[0], 63);
  EXPECT_EQ(counts[1], 25);
  EXPECT_EQ(counts[2], 11);
  EXPECT_EQ(adaatt_EntryCount(), 99);
  // One rule row per attribute used without arguments, but model_mantissa, which has none.
  EXPECT_EQ(adaatt_ValueRuleCount(), 62);
  for (int32_t i = 0; i < adaatt_NameCount; i++)
    if (adaatt_Names[i].argumentCount == 0) {
      EXPECT_EQ(adaatt_HasValueRule(adaatt_Names[i].name), std::string(adaatt_Names[i].name) != "model_mantissa")
          << adaatt_Names[i].name;
    }
  // Samples of all three argument counts, looked up by name. The asserts stop the test on a null
  // entry or declaration, since both are dereferenced straight after.
  const struct {
    const char *name;
    int32_t count;
  } rows[] = {{"size", 0}, {"first", 1}, {"range", 1}, {"max", 2}, {"machine_size", 0}, {"wide_value", 1}};
  for (const auto &r : rows) {
    const AdaattEntry *e = adaatt_Entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->argumentCount, r.count) << r.name;
    ASSERT_NE(e->attribute, nullptr) << r.name;
    EXPECT_STREQ(e->attribute->name, r.name) << r.name;
  }
  // The designator arrives lower-cased and the table compares exactly.
  RslvAttrDsg *upper = rslvCreateAttrDsgSimN("FIRST", 1, 1), *lower = rslvCreateAttrDsgSimN("first", 1, 1);
  EXPECT_EQ(adaatt_Entry(upper->text), adaatt_Entry(lower->text));
  // Needed beside the equality above, because two failed lookups would also compare equal as null
  // pointers.
  EXPECT_NE(adaatt_Entry(upper->text), nullptr);
  EXPECT_EQ(adaatt_Entry("FIRST"), nullptr);
  rslvFreeAttrDsg(upper);
  rslvFreeAttrDsg(lower);

  // Finished and started again: a fresh table with new declarations.
  AcDeclEntity *before = adaatt_Entry("size")->attribute;
  // Between finish and restart a lookup must answer null and not an entry of the old table. The
  // restart also leaves the module running for the rest of the test and for the fixture's
  // destructor, which finishes it again.
  adaatt_Finish();
  EXPECT_EQ(adaatt_Entry("size"), nullptr);
  adaattInit(m.al);
  ASSERT_NE(adaatt_Entry("size"), nullptr);
  EXPECT_NE(adaatt_Entry("size")->attribute, before);
}

TEST_F(Attributes, PackageStandard) {
  const struct {
    const char *designator;
    int16_t kind;
    double value;
    bool typed;
  } rows[] = {
      {"storage_unit", 3, 10, true}, {"address_size", 3, 64, true}, {"tick", 3, 1, true},
      {"word_size", 3, 32, true},    {"abort_signal", 4, 0, false},
  };
  // A handled name answers 1 and fills all four outputs. abort_signal is handled too, but it has
  // neither a value nor a type, so it comes back with kind 4, value 0 and a null type.
  for (const auto &r : rows) {
    RslvAttr *a = attribute(r.designator, denoting(f.standard, nullptr));
    int16_t kind = 0;
    double value = -1;
    // The value starts at -1 and the declaration at Integer, so the expected results can only
    // appear if the call really writes both outputs.
    AcDeclEntity *type = nullptr, *declaration = std.integer;
    EXPECT_EQ(adaatt_SystemValue(a, &kind, &value, &type, &declaration), 1) << r.designator;
    EXPECT_EQ(kind, r.kind) << r.designator;
    EXPECT_EQ(value, r.value) << r.designator;
    EXPECT_EQ(type, r.typed ? std.universalInteger : nullptr) << r.designator;
    EXPECT_EQ(declaration, nullptr) << r.designator;
    rslvFreeAttr(a);
  }
  // Not handled here: another name, or a prefix other than Standard.
  int16_t kind = 0;
  double value = 0;
  AcDeclEntity *type = nullptr, *declaration = nullptr;
  RslvAttr *foo = attribute("foo", denoting(f.standard, nullptr));
  EXPECT_EQ(adaatt_SystemValue(foo, &kind, &value, &type, &declaration), 0);
  // word_size is accepted above with Standard as prefix and refused here with System: the prefix's
  // entity decides as well as the name.
  RslvAttr *system = attribute("word_size", denoting(f.system, nullptr));
  EXPECT_EQ(adaatt_SystemValue(system, &kind, &value, &type, &declaration), 0);
  rslvFreeAttr(foo);
  rslvFreeAttr(system);
}

TEST_F(Attributes, PrefixDeclarationAndType) {
  AcDeclEntity *x = m.object(p, "Obj", std.integer);
  ASYMHandle hx = s.symbol(hp, x, ASYM_OBJECT);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  ASYMHandle f = function("Make", vector);
  // The second row carries both an object and a function. The function wins: the answer is its
  // result type Vector, for the declaration and for the prefix type, and not the Integer object.
  // Without an entity, or without a resolution at all, the code is 101 and both answers are null.
  const struct {
    const char *what;
    RslvResolved *resolution;
    int code;
    AcDeclEntity *declaration;
    AcDeclEntity *prefixType;
  } cases[] = {
      {"an object", denoting(hx, std.integer), 0, x, asymSymType(hx)},
      {"a call's result, indexed", denoting(hx, std.integer, f), 0, vector, vector},
      {"no entity", denoting(rslv_NullHandle, std.integer), 101, nullptr, nullptr},
      {"no resolution", nullptr, 101, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    // The prefix type is module state that outlives a call. Without this, the row with no entity
    // would still see Vector from the row before it.
    adaatt_PrefixTypeClear();
    // A row with no resolution needs a plain simple name, since the resolved form is built around
    // a resolution.
    RslvAttr *a = rslvCreateAttr(c.resolution ? rslvCreateNameResolved("X", hp, 1, 1, c.resolution)
                                              : rslvCreateNameSimN("X", hp, 1, 1),
                                 rslvCreateAttrDsgSimN("first", 1, 3));
    AcDeclEntity *d = nullptr;
    EXPECT_EQ(adaatt_PrefixDecl(a, &d), c.code) << c.what;
    // The code is both returned and kept in the module, and the two must agree on success as well
    // as on failure.
    EXPECT_EQ(adaattErrCode(), c.code) << c.what;
    EXPECT_EQ(d, c.declaration) << c.what;
    EXPECT_EQ(adaatt_PrefixType(), c.prefixType) << c.what;
    rslvFreeAttr(a);
  }
}

TEST_F(Attributes, TypeClassesAndPredefinedTypes) {
  AcDeclEntity *hidden = m.privateType(p, "Hidden");
  m.fullIntegerType(p, hidden);
  // Ref leads to Hidden, which has a private view and a full integer declaration. Both functions
  // step through the access type; A stops at the private view and answers private, B goes on to
  // the full declaration and answers integer.
  AcDeclEntity *ref = m.accessType(p, "Ref", hidden);
  AcDeclEntity *seen = nullptr;
  EXPECT_EQ(adaatt_TypeClassA(ref, &seen), AL_CLASS_PRIVATE);
  EXPECT_EQ(adaatt_TypeClassB(ref, &seen), AL_CLASS_INTEGER);
  // The second output may be null when the caller does not want the type that was reached. The
  // next line shows that a null type is accepted as well and falls into the class for everything
  // else.
  EXPECT_EQ(adaatt_TypeClassA(std.floatType, nullptr), AL_CLASS_FLOAT);
  EXPECT_EQ(adaatt_TypeClassA(nullptr, nullptr), AL_CLASS_OTHER);

  AcDeclEntity *type = nullptr;
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_BOOLEAN, &type), 0);
  EXPECT_EQ(type, std.boolean);
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_STRING, &type), 0);
  EXPECT_EQ(type, std.string);
  // Looking up predefined types must leave no error behind in the symbol layer, where a later
  // caller could take it for its own.
  EXPECT_EQ(asymErrGet(), 0);
}

// Attributes used without arguments, one row per prefix and attribute.
TEST_F(Attributes, WithoutArguments) {
  AcDeclEntity *flt = m.floatType(p, "Flt"), *fix = m.fixedType(p, "Fix"), *small = m.subtype(p, "Small", std.integer);
  ASYMHandle hFlt = s.symbol(hp, flt, ASYM_TYPE), hFix = s.symbol(hp, fix, ASYM_TYPE);
  ASYMHandle hInt = s.symbol(hp, std.integer, ASYM_TYPE), hSmall = s.symbol(hp, small, ASYM_TYPE);
  // A is an object of a type that is access to Fix. Its rows leave the resolution's type null, so
  // the evaluation has to get the type from the object and then step through the access type to
  // reach the fixed type.
  ASYMHandle hAcc = s.symbol(hp, m.object(p, "A", m.accessType(p, "Fix_Ref", fix)), ASYM_OBJECT);
  ASYMHandle hObj = s.symbol(hp, m.object(p, "Obj", std.integer), ASYM_OBJECT);
  AcDeclEntity *rec = m.recordType(p, "Rec");
  ASYMHandle fInt = function("F_Int", std.integer), fRec = function("F_Rec", rec);
  AcDeclEntity *task = m.taskSpec(p, "Worker");
  // The task type, an object of it and a subtype of it are three different kinds of symbol. All
  // three rows resolve to the same type, Worker, yet 'Terminated accepts the first two and refuses
  // the subtype with 101, so the entity matters and not only the type.
  ASYMHandle hTask = s.symbol(hp, task, ASYM_TASK_TYPE);
  ASYMHandle hTaskObj = s.symbol(hp, m.object(p, "W", task), ASYM_OBJECT);
  ASYMHandle hTaskSub = s.symbol(hp, m.subtype(p, "Sub_Worker", task), ASYM_TYPE);
  AcDeclEntity *proc = m.procedureSpec(p, "Go");
  // The procedure's scope is opened only to get a handle for it and is left at once, as nothing is
  // declared inside.
  ASYMHandle hProc = s.scope(hp, proc, ASYM_PROCEDURE);
  s.leave(hProc);
  ASYMHandle unknown{};
  dec.log.clear();
  // Makes an entity the way the resolver does for a name it cannot find. 'Address of such an
  // entity must still succeed and have the type Address, so that one unknown name does not lead to
  // a second error.
  adaResolveServices()->decUnknownEntity(hp, rslv_NullHandle, memString("Mystery", "test"), &unknown);
  AcDeclEntity *address = nullptr, *boolean = std.boolean;
  // The fixture holds Address as a symbol, while the results are compared by type declaration, so
  // the type is taken from the symbol's declaration first.
  alDeclType(m.al, f.address.declaration, &address);
  AcDeclEntity *uInt = std.universalInteger, *uReal = std.universalFloat;
  // The expected kind and value hold for failing rows too, which come back as kind 4 and value 0.
  // The failures differ by cause: 'First without its argument form gives 105, an unknown name such
  // as 'Foo gives 103, and an attribute that does not suit its prefix, such as 'Digits of Integer,
  // gives 101.
  const struct {
    const char *what;
    ASYMHandle prefix;
    AcDeclEntity *type;  // of the prefix's resolution
    const char *designator;
    int code;
    int16_t kind;
    double value;
    AcDeclEntity *result;
  } cases[] = {
      {"X'First takes arguments", hObj, std.integer, "first", 105, 4, 0, nullptr},
      {"T'Digits of a floating type", hFlt, flt, "digits", 0, 3, 1, uInt},
      {"T'Digits of a fixed type", hFix, fix, "digits", 0, 3, 1, uInt},
      {"T'Digits of an integer type", hInt, std.integer, "digits", 101, 4, 0, nullptr},
      {"A'Aft through an access object", hAcc, nullptr, "aft", 0, 3, 1, uInt},
      {"A'Delta through an access object", hAcc, nullptr, "delta", 0, 3, 0, uReal},
      {"A'Fore through an access object", hAcc, nullptr, "fore", 0, 3, 0, uInt},
      {"T'Size of a subtype", hSmall, small, "size", 0, 3, 0, uInt},
      {"X'Size of an object", hObj, std.integer, "size", 0, 4, 0, uInt},
      {"T'Small", hFix, fix, "small", 0, 1, 0, uReal},
      {"T'Safe_Small", hFix, fix, "safe_small", 0, 1, 0, uReal},
      {"F'Valid of an integer result", fInt, std.integer, "valid", 0, 4, 0, boolean},
      {"F'Valid of a record result", fRec, rec, "valid", 101, 4, 0, nullptr},
      {"T'Terminated of a task type", hTask, task, "terminated", 0, 4, 0, boolean},
      {"W'Terminated of a task object", hTaskObj, task, "terminated", 0, 4, 0, boolean},
      {"S'Terminated of a subtype of a task type", hTaskSub, task, "terminated", 101, 4, 0, nullptr},
      {"X'Terminated of an integer object", hObj, std.integer, "terminated", 101, 4, 0, nullptr},
      {"X'Model_Mantissa", hObj, std.integer, "model_mantissa", 0, 4, 0, nullptr},
      {"F'Alignment", fInt, std.integer, "alignment", 101, 4, 0, nullptr},
      {"P'Alignment of a procedure", hProc, nullptr, "alignment", 101, 4, 0, nullptr},
      {"P'Bit_Order of a package", hp, nullptr, "bit_order", 101, 4, 0, nullptr},
      {"an unknown entity's Address", unknown, nullptr, "address", 0, 4, 0, address},
      // Without System.AST_Handler the symbol layer's lookup answers Integer in its place.
      {"AST_Entry without AST_Handler", hObj, std.integer, "ast_entry", 0, 3, 0, std.integer},
      {"Standard'Address_Size", f.standard, nullptr, "address_size", 0, 3, 64, uInt},
      {"Standard'Foo", f.standard, nullptr, "foo", 103, 4, 0, nullptr},
      {"System'Word_Size", f.system, nullptr, "word_size", 103, 4, 0, nullptr},
      {"Standard'Size: the size rule refuses a package", f.standard, nullptr, "size", 101, 4, 0, nullptr},
  };
  for (const auto &c : cases) {
    RslvAttr *a = attribute(c.designator, denoting(c.prefix, c.type));
    // All outputs start with values that no row expects in that place, so a row passes only if
    // adaattValue has written kind and value, even when it fails.
    int16_t kind = -1;
    double value = -1;
    AcDeclEntity *type = std.string, *declaration = std.string;
    EXPECT_EQ(adaattValue(a, &kind, &value, &type, &declaration), c.code) << c.what;
    EXPECT_EQ(adaattErrCode(), c.code) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
    // The type and the declaration are promised only on success; a failing row says nothing about
    // them.
    if (c.code == 0) {
      EXPECT_EQ(type, c.result) << c.what;
    }
    const AdaattEntry *entry = adaatt_Entry(c.designator);
    // The attribute's declaration is stored in the designator as soon as the name is found, so it
    // is there after a failed rule as well. A name without an entry leaves it null.
    EXPECT_EQ(a->designator->attribute, entry ? entry->attribute : nullptr) << c.what;
    if (c.code == 0) {
      EXPECT_EQ(declaration, entry ? entry->attribute : nullptr) << c.what;
    }
    // A successful evaluation has cleared the prefix type again. After a failure it may still be
    // set, and comparing it with itself leaves that open.
    EXPECT_EQ(adaatt_PrefixType(), c.code == 0 ? nullptr : adaatt_PrefixType()) << c.what;
    rslvFreeAttr(a);
    adaattErrClear();
  }
  // After a failure the next evaluation starts with a cleared prefix type.
  RslvAttr *failing = attribute("valid", denoting(rslv_NullHandle, rec, fRec));
  int16_t kind = 0;
  double value = 0;
  AcDeclEntity *type = nullptr, *declaration = nullptr;
  adaattValue(failing, &kind, &value, &type, &declaration);
  RslvAttr *next = attribute("model_mantissa", denoting(f.standard, nullptr));
  adaattValue(next, &kind, &value, &type, &declaration);
  EXPECT_EQ(adaatt_PrefixType(), nullptr);
  rslvFreeAttr(failing);
  rslvFreeAttr(next);
}

// Attributes with arguments, one row per prefix, attribute and arguments.
TEST_F(Attributes, WithArguments) {
  // The two index types differ, so the result type tells which dimension was read: Integer for
  // A'First and Boolean for A'First (2).
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.boolean}, std.floatType);
  // 'Length gets a known value, 1, only for a constrained array like this one. The unconstrained
  // matrix gives 0, with the same universal integer type.
  AcDeclEntity *fixed = constrainedArray("Fixed", std.integer, std.integer);
  ASYMHandle hA = s.symbol(hp, m.object(p, "A", matrix), ASYM_OBJECT);
  ASYMHandle hFixed = s.symbol(hp, m.object(p, "V", fixed), ASYM_OBJECT);
  ASYMHandle hInt = s.symbol(hp, std.integer, ASYM_TYPE), hObj = s.symbol(hp, m.object(p, "Obj", std.integer), ASYM_OBJECT);
  AcDeclEntity *flt = m.floatType(p, "Flt");
  ASYMHandle hFlt = s.symbol(hp, flt, ASYM_TYPE);
  AcDeclEntity *wide = nullptr;
  alDeclType(m.al, f.wideString.declaration, &wide);
  AcDeclEntity *uInt = std.universalInteger;
  // An argument gets kind 3 only when its type is universal integer; with another type it gets
  // kind 4, although the number is still passed. That is why A'First (N) with an Integer N is
  // refused with 102 even though its value, 1, names a valid dimension.
  auto arg = [&](double v, AcDeclEntity *type) { return typed("a", type, type == uInt ? 3 : 4, v); };
  // Arguments are given as functions, so an expression is built only when its row runs and is
  // freed within that row. Dimension 3 of a two-dimensional array and 1e10, too large for a 32-bit
  // integer, both give 101. 'Max (3, 7) gives 7 and 'Min gives 3. X'Size (1) answers 0 but writes
  // nothing, as 'Size belongs to the attributes without arguments.
  const struct {
    const char *what;
    ASYMHandle prefix;
    AcDeclEntity *prefixType;
    const char *designator;
    std::function<RslvExpr *()> first, second;
    int code;
    int16_t kind;  // -1: untouched
    double value;
    AcDeclEntity *result;
  } cases[] = {
      {"A'First of two dimensions", hA, matrix, "first", nullptr, nullptr, 0, 3, 1, std.integer},
      {"A'First (2)", hA, matrix, "first", [&] { return arg(2, uInt); }, nullptr, 0, 3, 1, std.boolean},
      {"A'Last (2)", hA, matrix, "last", [&] { return arg(2, uInt); }, nullptr, 0, 3, 0, std.boolean},
      {"A'First (3)", hA, matrix, "first", [&] { return arg(3, uInt); }, nullptr, 101, -1, 0, nullptr},
      {"A'First (N), N an Integer", hA, matrix, "first", [&] { return arg(1, std.integer); }, nullptr, 102, -1, 0,
       nullptr},
      {"A'First (1e10)", hA, matrix, "first", [&] { return arg(1e10, uInt); }, nullptr, 101, -1, 0, nullptr},
      {"T'First of a scalar type", hInt, std.integer, "first", nullptr, nullptr, 0, 3, 1, std.integer},
      {"X'First of a scalar object", hObj, std.integer, "first", nullptr, nullptr, 101, -1, 0, nullptr},
      {"T'First (1) of a scalar type", hInt, std.integer, "first", [&] { return arg(1, uInt); }, nullptr, 102, -1, 0,
       nullptr},
      {"T'Max (3, 7)", hInt, std.integer, "max", [&] { return arg(3, uInt); }, [&] { return arg(7, uInt); }, 0, 3,
       7, std.integer},
      {"T'Min (3, 7)", hInt, std.integer, "min", [&] { return arg(3, uInt); }, [&] { return arg(7, uInt); }, 0, 3,
       3, std.integer},
      {"T'Image (X) of another type", hInt, std.integer, "image", [&] { return arg(0, std.boolean); }, nullptr, 102,
       -1, 0, nullptr},
      {"T'Image (X) untyped", hInt, std.integer, "image", [&] { return arg(0, nullptr); }, nullptr, 0, 4, 0,
       std.string},
      {"T'Value (W) of Wide_String", hInt, std.integer, "value", [&] { return arg(0, wide); }, nullptr, 102, -1, 0,
       nullptr},
      {"T'Value (S) of String", hInt, std.integer, "value", [&] { return arg(0, std.string); }, nullptr, 0, 4, 0,
       std.integer},
      {"T'Compose (X, 2)", hFlt, flt, "compose", [&] { return arg(0, flt); }, [&] { return arg(2, uInt); }, 0, 4, 0,
       flt},
      {"T'Compose (X, N)", hFlt, flt, "compose", [&] { return arg(0, flt); }, [&] { return arg(2, std.integer); },
       102, -1, 0, nullptr},
      {"X'Size (1)", hObj, std.integer, "size", [&] { return arg(1, uInt); }, nullptr, 0, -1, 0, nullptr},
      {"A'Length, constrained", hFixed, fixed, "length", nullptr, nullptr, 0, 3, 1, uInt},
      {"A'Length, unconstrained", hA, matrix, "length", [&] { return arg(0, std.boolean); }, nullptr, 0, 3, 0, uInt},
      {"T'Wide_Image (X)", hInt, std.integer, "wide_image", [&] { return arg(0, std.integer); }, nullptr, 0, 4, 0,
       wide},
      {"an argument without resolution", hInt, std.integer, "image",
       [&] { return rslvCreateExprName(rslvCreateNameSimN("Z", hp, 1, 1)); }, nullptr, 101, -1, 0, nullptr},
  };
  for (const auto &c : cases) {
    RslvAttr *a = attribute(c.designator, denoting(c.prefix, c.prefixType));
    // An empty function stands for an absent argument and becomes a null expression, which is
    // passed on as such.
    RslvExpr *x = c.first ? c.first() : nullptr, *y = c.second ? c.second() : nullptr;
    // Kind -1 shows whether the call wrote anything. Unlike adaattValue, adaattFunction leaves the
    // outputs alone when it fails, so failing rows expect the -1 back.
    int16_t kind = -1;
    double value = 0;
    AcDeclEntity *type = nullptr, *declaration = nullptr;
    EXPECT_EQ(adaattFunction(a, x, y, &kind, &value, &type, &declaration), c.code) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
    EXPECT_EQ(type, c.result) << c.what;
    // An argument without resolution stops the evaluation before the table is read.
    AcDeclEntity *kept =
        std::string(c.what) == "an argument without resolution" ? nullptr : adaatt_Entry(c.designator)->attribute;
    // For the other rows the declaration is stored whether or not the rule succeeds, as with
    // attributes without arguments.
    EXPECT_EQ(a->designator->attribute, kept) << c.what;
    // The arguments do not become part of the attribute, so each is freed on its own; absent ones
    // are null here.
    rslvFreeExpr(x);
    rslvFreeExpr(y);
    rslvFreeAttr(a);
    adaattErrClear();
  }
  // One rule for each attribute that takes arguments: the 25 with one and the 11 with two from the
  // table test. The loop below checks the same by name, in both directions.
  EXPECT_EQ(adaatt_FunctionRuleCount(), 36);
  for (int32_t i = 0; i < adaatt_NameCount; i++)
    EXPECT_EQ(adaatt_HasFunctionRule(adaatt_Names[i].name), adaatt_Names[i].argumentCount > 0)
        << adaatt_Names[i].name;
}

// Attribute definition clauses, the recorders seen in the double's log.
TEST_F(Attributes, RepresentationClauses) {
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle hT = s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *flt = m.floatType(p, "Flt"), *fix = m.fixedType(p, "Fix");
  ASYMHandle hFlt = s.symbol(hp, flt, ASYM_TYPE), hFix = s.symbol(hp, fix, ASYM_TYPE);
  AcDeclEntity *acc = m.accessType(p, "Acc", std.integer);
  ASYMHandle hAcc = s.symbol(hp, acc, ASYM_TYPE);
  AcDeclEntity *task = m.taskSpec(p, "Worker");
  ASYMHandle hTask = s.symbol(hp, task, ASYM_TASK_TYPE);
  AcDeclEntity *tagged = m.recordType(p, "Tagged_T", true);
  ASYMHandle hTagged = s.symbol(hp, tagged, ASYM_TYPE);
  ASYMHandle hObj = s.symbol(hp, m.object(p, "Obj", std.integer), ASYM_OBJECT);
  ASYMHandle hSub = s.symbol(hp, m.subtype(p, "Sub", std.integer), ASYM_TYPE);
  ASYMHandle hIncomplete = s.symbol(hp, m.incompleteType(p, "Later"), ASYM_TYPE);
  // The text is "32" for every number; only the value v differs between rows.
  auto lit = [&](double v) { return typed("32", std.universalInteger, 3, v); };
  auto real = [&] { return typed("1.5", std.universalFloat, 1, 1.5); };
  // An Integer expression without a known value. 'Size needs a known value and refuses it with
  // 110, while 'Storage_Size takes it for an access type and for a task type.
  auto variable = [&] { return typed("N", std.integer); };
  // Codes tell the causes apart: 'Foo is not in the table (103), 'Digits is but cannot be set by a
  // clause (104), and 101 means that the prefix does not suit. Rows with a null recorder may still
  // succeed, such as 'Read of a type. 'Address takes an object and refuses a subtype, although
  // both rows resolve to Integer.
  const struct {
    const char *what;
    ASYMHandle prefix;
    AcDeclEntity *type;
    const char *designator;
    std::function<RslvExpr *()> expression;
    int code;
    const char *logged;  // the recorder called, or null
  } cases[] = {
      {"T'Size use 32", hT, t, "size", [&] { return lit(32); }, 0, "decRepSize"},
      {"T'Size use N", hT, t, "size", variable, 110, nullptr},
      {"T'Size use 1.5", hT, t, "size", real, 111, nullptr},
      {"T'Small of a floating type", hFlt, flt, "small", real, 101, nullptr},
      {"T'Small use an integer", hFix, fix, "small", [&] { return typed("B", std.boolean); }, 112, nullptr},
      {"Acc'Storage_Size use N", hAcc, acc, "storage_size", variable, 0, "decRepStorageSize"},
      {"Worker'Storage_Size use N", hTask, task, "storage_size", variable, 0, "decRepStorageSize"},
      {"X'Foo", hObj, std.integer, "foo", [&] { return lit(1); }, 103, nullptr},
      {"T'Digits", hT, t, "digits", [&] { return lit(6); }, 104, nullptr},
      {"T'Read of a type", hT, t, "read", variable, 0, nullptr},
      {"X'Read of an object", hObj, std.integer, "read", variable, 101, nullptr},
      {"X'Address of an object", hObj, std.integer, "address", variable, 0, "decRepAddress"},
      {"S'Address of a subtype", hSub, std.integer, "address", variable, 101, nullptr},
      {"P'Address of a package", hp, nullptr, "address", variable, 101, nullptr},
      {"T'Size of an incomplete type", hIncomplete, nullptr, "size", [&] { return lit(8); }, 101, nullptr},
      {"T'External_Tag use a string", hTagged, tagged, "external_tag", [&] { return string("\"abc\""); }, 0,
       nullptr},
      {"T'External_Tag use an integer", hTagged, tagged, "external_tag", [&] { return lit(1); }, 119, nullptr},
  };
  for (const auto &c : cases) {
    // The log grows across calls, so it is emptied first; otherwise a recorder called for an
    // earlier row would count for this one.
    dec.log.clear();
    RslvAttr *a = attribute(c.designator, denoting(c.prefix, c.type));
    RslvExpr *e = c.expression();
    EXPECT_EQ(adaattRepAttr(a, e), c.code) << c.what;
    // A refused clause is reported through the attribute module's own code only; the resolver's
    // error code must stay 0.
    EXPECT_EQ(rslvErrCode(), 0) << c.what;
    bool recorded = false;
    // rfind with start 0 matches only at the beginning of an entry, so the recorder's name is
    // compared and whatever follows it is ignored. The test on c.logged comes first because rfind
    // must not be given a null pointer.
    for (const std::string &entry : dec.log) recorded = recorded || (c.logged && entry.rfind(c.logged, 0) == 0);
    EXPECT_EQ(recorded, c.logged != nullptr) << c.what;
    rslvFreeExpr(e);
    rslvFreeAttr(a);
    adaattErrClear();
  }
}

TEST_F(Attributes, ClassWideTypes) {
  AcDeclEntity *t = m.recordType(p, "T", true), *u = m.recordType(p, "U", true);
  ASYMHandle hT = s.symbol(hp, t, ASYM_TYPE), hU = s.symbol(hp, u, ASYM_TYPE);
  // Only T and V get class-wide types in this scope. U has none, so its row fails although U is
  // tagged just like T.
  ASYMHandle hClass = s.symbol(hp, m.classWide(t), ASYM_TYPE);
  ASYMHandle hObj = s.symbol(hp, m.object(p, "Obj", t), ASYM_OBJECT);
  AcDeclEntity *v = m.recordType(p, "V", true);
  ASYMHandle hV = s.symbol(hp, v, ASYM_TYPE);
  s.symbol(hp, m.classWide(v), ASYM_TYPE);
  s.symbol(hp, m.classWide(v), ASYM_TYPE);  // erroneous: two class-wide types, neither superseded
  const struct {
    const char *what;
    ASYMHandle prefix;
    int code;
  } cases[] = {
      {"T'Class declared once", hT, 0},
      {"no U'Class", hU, 101},
      {"two V'Class after pruning", hV, 101},
      {"an object prefix", hObj, 101},
  };
  for (const auto &c : cases) {
    // A type prefix resolves to its own declaration. The object's declaration is not a type, so
    // that row is given T, and it must fail because the prefix is an object even though T'Class
    // exists.
    RslvAttr *a = attribute("class", denoting(c.prefix, c.prefix.declaration == hObj.declaration ? t : c.prefix.declaration));
    ASYMHandle found{};
    AcDeclEntity *declaration = nullptr;
    EXPECT_EQ(adaattClass(a, &found, &declaration), c.code) << c.what;
    // On failure the handle must stay empty: with two candidates for V, neither of them may be
    // answered.
    EXPECT_EQ(found.declaration, c.code == 0 ? hClass.declaration : nullptr) << c.what;
    EXPECT_EQ(declaration, c.code == 0 ? adaatt_Entry("class")->attribute : nullptr) << c.what;
    rslvFreeAttr(a);
    adaattErrClear();
  }
}

TEST_F(Attributes, RenamedAttributes) {
  AcDeclEntity *t = m.integerType(p, "T");
  // The result type comes before the parameter type. Next fits T'Succ with T for both, Img fits
  // T'Image with String as result, and Val fits T'Value with String as parameter. Other and
  // Wrong_Img differ from a fitting profile in the result type alone.
  ASYMHandle next = function("Next", t, t), img = function("Img", std.string, t), val = function("Val", t, std.string);
  ASYMHandle other = function("Other", std.integer, t), wrongImg = function("Wrong_Img", t, t);
  // Builds functions returning T whose parameters break the profile: one with mode in out (3), one
  // with two in parameters (2).
  auto withParams = [&](const char *name, std::initializer_list<std::pair<const char *, int>> params) {
    AcDeclEntity *d = m.functionSpec(p, name, t);
    ASYMHandle h = s.scope(hp, d, ASYM_FUNCTION);
    // Each parameter is entered twice, as a declaration in the model and as a parameter of the
    // symbol.
    for (const auto &[param, mode] : params) asymAddParam(h, m.param(d, param, t, mode), param, mode, t, 0, 0);
    // The result type is filled in only where it is still missing. With T in place, In_Out and Two
    // can be refused only for their parameters.
    if (AsymSymBody *body = asym_Body(h.symbol); body && !body->resultType) body->resultType = t;
    s.leave(h);
    return h;
  };
  ASYMHandle inOut = withParams("In_Out", {{"X", 3}}), two = withParams("Two", {{"X", 2}, {"Y", 2}});
  // In the rows that succeed, the matching type is the function's result type: T for 'Succ and
  // 'Value, String for 'Image. Next is right for 'Succ and wrong for 'Value, whose parameter must
  // be String. 'First is refused with the same 104 as a profile that does not fit.
  const struct {
    const char *what;
    const char *designator;
    ASYMHandle function;
    int code;
    AcDeclEntity *matching;
  } cases[] = {
      {"Next renames T'Succ", "succ", next, 0, t},
      {"an in out parameter", "succ", inOut, 104, nullptr},
      {"two parameters", "pred", two, 104, nullptr},
      {"another result type", "succ", other, 104, nullptr},
      {"Img renames T'Image", "image", img, 0, std.string},
      {"T'Image returning T", "image", wrongImg, 104, nullptr},
      {"Val renames T'Value", "value", val, 0, t},
      {"T'Value with T as parameter", "value", next, 104, nullptr},
      {"another attribute", "first", next, 104, nullptr},
  };
  for (const auto &c : cases) {
    // The prefix has a type but no entity. That is enough here, whereas adaatt_PrefixDecl answers
    // 101 for such a prefix.
    RslvAttr *a = attribute(c.designator, denoting(rslv_NullHandle, t));
    // Starts as Boolean, which no row expects, so the null in failing rows shows that the call
    // resets its output.
    AcDeclEntity *matching = std.boolean;
    EXPECT_EQ(adaattRenamingProfile(a, c.function, &matching), c.code) << c.what;
    EXPECT_EQ(matching, c.matching) << c.what;
    rslvFreeAttr(a);
    adaattErrClear();
  }
}

// Attributes whose result is a predefined type that the library lacks: Ada.Exceptions for
// E'Identity, Wide_String for T'Wide_Image, String for an attribute renaming of T'Image.
TEST_F(Attributes, PredefinedUnitsAndTypesMissing) {
  // The object is made without a type and then turned into an exception, which has none.
  AcDeclEntity *e = m.object(p, "Oops", nullptr);
  acException(m.al, e);
  ASYMHandle he = s.symbol(hp, e, ASYM_EXCEPTION);
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  ASYMHandle img = function("Img", std.string, t);
  int16_t kind = 0;
  double value = 0;
  AcDeclEntity *type = nullptr, *declaration = nullptr;

  RslvAttr *identity = attribute("identity", denoting(he, nullptr));
  // The case that works comes first. It shows that E'Identity is otherwise accepted, so the
  // failure below can only be due to the hidden unit.
  EXPECT_EQ(adaattValue(identity, &kind, &value, &type, &declaration), 0) << "with Ada.Exceptions";
  EXPECT_EQ(type, f.exceptionId.declaration);
  rslvFreeAttr(identity);
  adaattErrClear();
  // The lookup has just succeeded, so its cached answer is dropped here and the predefined types
  // are reset after the unit is hidden. Otherwise the second evaluation could still find
  // Ada.Exceptions.
  asymLookupCacheFree();

  symdb_hide(f.exceptions.symbol);
  asym_PredefinedReset();
  identity = attribute("identity", denoting(he, nullptr));
  EXPECT_EQ(adaattValue(identity, &kind, &value, &type, &declaration), ADAATT_ERR_NO_EXCEPTION_ID);
  rslvFreeAttr(identity);
  adaattErrClear();

  SymdbTable *standard = nullptr;
  // The names are hidden in Standard's own symbol table. Their declarations stay in the model, so
  // std.string remains usable as a pointer while a lookup by name fails.
  asym_HandleScope(f.standard, 1, &standard);
  symdb_hide(symdb_find(standard, "Wide_String", nullptr));
  symdb_hide(symdb_find(standard, "String", nullptr));
  asym_PredefinedReset();
  RslvAttr *wide = attribute("wide_image", denoting(ht, t));
  // X has the prefix's own type T, so the argument check passes and the evaluation gets as far as
  // looking for its result type, Wide_String.
  RslvExpr *x = typed("X", t);
  EXPECT_EQ(adaattFunction(wide, x, nullptr, &kind, &value, &type, &declaration), ADAATT_ERR_NO_WIDE_STRING);
  rslvFreeExpr(x);
  rslvFreeAttr(wide);
  adaattErrClear();
  RslvAttr *image = attribute("image", denoting(rslv_NullHandle, t));
  AcDeclEntity *matching = nullptr;
  // Img still returns the String declaration, and the same pairing succeeds in RenamedAttributes.
  // It fails here because String itself is looked up by name and is now hidden.
  EXPECT_EQ(adaattRenamingProfile(image, img, &matching), ADAATT_ERR_NO_STRING);
  rslvFreeAttr(image);
  adaattErrClear();
  asymErrClear();
}

// Runs without the fixture, because the fixture brings a filled package Standard. The attribute
// module and the resolver are therefore started and finished by hand.
TEST(AttributesWithout, Standard) {
  AdaMiniStandard f({.standardUnits = 0});
  adaattInit(f.model.al);
  AcDeclEntity *type = nullptr;
  // Boolean and Tag both come back as 106 when their unit is absent, and the symbol layer's error
  // is still 0 afterwards, so the failure is reported only through the returned code.
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_BOOLEAN, &type), 106);
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_TAG, &type), 106);
  EXPECT_EQ(asymErrGet(), 0);
  // T'Wide_Image (X) needs Wide_String from package Standard.
  AcDeclEntity *p = f.model.packageSpec(f.model.unit("p.ads"), "P");
  ASYMHandle hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = f.model.integerType(p, "T");
  ASYMHandle ht = f.scopes.symbol(hp, t, ASYM_TYPE);
  // The designator is given in mixed case, as Ada text would have it; creating it lower-cases the
  // text, which is how it matches the table's "wide_image".
  RslvAttr *a = rslvCreateAttr(rslvCreateNameResolved("T", hp, 1, 1,
                                                      rslvCreateResolved(t, ht, ASYMHandle{}, nullptr, nullptr, 4, 0)),
                               rslvCreateAttrDsgSimN("Wide_Image", 1, 3));
  // The argument resolves to T, the same type as the prefix, so it is accepted and the missing
  // Wide_String is the only reason left for 106.
  RslvExpr *x = rslvCreateExprResolved(memString("X", "test"),
                                       rslvCreateResolved(t, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, 4, 0), hp);
  int16_t kind = 0;
  double value = 0;
  AcDeclEntity *declaration = nullptr;
  rslvInit(f.model.al);
  EXPECT_EQ(adaattFunction(a, x, nullptr, &kind, &value, &type, &declaration), 106);
  rslvFreeExpr(x);
  rslvFreeAttr(a);
  // The trees are freed before the resolver finishes, and the attribute module follows. The model
  // in f goes last, when the test's scope ends, so everything that refers to its declarations is
  // gone by then.
  rslv_Finish();
  adaattErrClear();
  adaatt_Finish();
  asymLookupCacheFree();
}

}  // namespace
