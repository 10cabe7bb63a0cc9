// Attributes that may carry arguments (T'Image (X), T'Max (A, B), A'First (2), and A'First or
// T'Range handed back without arguments): the prefix and the arguments checked by the attribute's
// rule, a row of data each; First, Last and Range choose between a scalar and an array prefix and
// the array's dimension in code.
#include <cmath>
#include <cstring>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/adaatt_local.h"

namespace {

// Evaluates attributes that may take arguments. adaattFunction finds the prefix's declaration
// through the attribute module, turns both argument expressions into plain records, picks the
// attribute's row in kRules, and runs typeTest on the prefix before argumentTest on the arguments.
// The same row then settles the static kind, the value and the result type. The prefix type lives
// in the module's state: adaatt_PrefixDecl sets it, and adaattFunction clears it on entry and on
// success.
ALDatabase *al() { return adaatt_Store(); }

// The masks are 32 bits wide, so a kind or class number has to lie between 0 and 31.
constexpr uint32_t bit(int k) { return adaatt_Bit(k); }


// ClassA and ClassB judge the class reached after at most one step through an access type;
// FullFixed and FullInteger judge the type's own full view without that step.
enum class Test { None, Declared, ClassA, ClassB, FullFixed, FullInteger, Bounds, Length };
// Compatible and CompatibleWhenTyped differ when the prefix has no base type: the first then
// accepts the argument, the second still asks rslvTypePairCompatible.
enum class Args {
  None, Compatible, CompatibleWhenTyped, Both, FirstAndUniversal, Second, IntegerArgument, FixedArgument,
  ImageArgument, ValArgument, ValueArgument
};
// Base can give a null type together with success when there is no base type; BaseOrDeclared falls
// back to the declared type.
enum class Result { None, Base, BaseOrDeclared, Declared, UniversalInteger, String, WideString, Bounds };
enum class Value { Fixed, Larger, Smaller };

struct Rule {
  const char *name;
  // This is also a switch: if it equals ADAATT_VALUE_OR_CALL exactly, a function prefix is judged
  // by its result type.
  uint32_t prefixes;
  Test test;
  uint32_t classes;
  Args args;
  int16_t staticKind;
  // Ignored when the static kind is RSLV_NOT_STATIC, and replaced by computed values for Max, Min
  // and Length.
  double value;
  Value computed;
  Result result;
};

// Searched from the top by exact comparison, so names stay in lower case and a second row of the
// same name would never be reached. A name must also stand in adaatt_Names, or adaattFunction
// reports ADAATT_ERR_UNKNOWN before it looks here.
const Rule kRules[] = {
    {"adjacent", ADAATT_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Both, 4, 0, Value::Fixed, Result::Base},
    {"ceiling", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"compose", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::FirstAndUniversal, 4, 0, Value::Fixed, Result::Base},
    {"copy_sign", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Both, 4, 0, Value::Fixed, Result::Base},
    {"exponent", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::UniversalInteger},
    {"first", ADAATT_VALUE_OR_CALL, Test::Bounds, 0, Args::None, 3, 1, Value::Fixed, Result::Bounds},
    {"fixed_value", ADAATT_TYPE, Test::FullFixed, 0, Args::IntegerArgument, 4, 0, Value::Fixed, Result::Declared},
    {"floor", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"fraction", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"image", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_SCALAR, Args::ImageArgument, 4, 0, Value::Fixed, Result::String},
    {"input", ADAATT_TYPE, Test::Declared, 0, Args::None, 4, 0, Value::Fixed, Result::BaseOrDeclared},
    {"integer_value", ADAATT_TYPE, Test::FullInteger, 0, Args::FixedArgument, 4, 0, Value::Fixed, Result::Declared},
    {"last", ADAATT_VALUE_OR_CALL, Test::Bounds, 0, Args::None, 3, 0, Value::Fixed, Result::Bounds},
    {"leading_part", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::FirstAndUniversal, 4, 0, Value::Fixed, Result::Base},
    {"length", ADAATT_VALUE_OR_CALL, Test::Length, 0, Args::None, 3, 0, Value::Fixed, Result::UniversalInteger},
    {"machine", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"max", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, Args::Both, 3, 0, Value::Larger, Result::Base},
    {"min", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, Args::Both, 3, 0, Value::Smaller, Result::Base},
    {"model", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"output", ADAATT_TYPE, Test::None, 0, Args::Second, 4, 0, Value::Fixed, Result::None},
    {"pos", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_DISCRETE, Args::CompatibleWhenTyped, 3, 0, Value::Fixed,
     Result::UniversalInteger},
    {"pred", ADAATT_DATA_OR_TYPE, Test::Declared, 0, Args::CompatibleWhenTyped, 3, 0, Value::Fixed, Result::Declared},
    {"range", ADAATT_VALUE_OR_CALL, Test::Bounds, 0, Args::None, 4, 0, Value::Fixed, Result::Bounds},
    {"read", ADAATT_TYPE, Test::None, 0, Args::Second, 4, 0, Value::Fixed, Result::None},
    {"remainder", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Both, 4, 0, Value::Fixed, Result::Base},
    {"round", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FIXED, Args::None, 3, 0, Value::Fixed, Result::BaseOrDeclared},
    {"rounding", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"scaling", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, Args::FirstAndUniversal, 4, 0, Value::Fixed, Result::Base},
    {"succ", ADAATT_DATA_OR_TYPE, Test::Declared, 0, Args::Compatible, 3, 0, Value::Fixed, Result::Declared},
    {"truncation", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, Args::Compatible, 3, 0, Value::Fixed, Result::Base},
    {"unbiased_rounding", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, Args::Compatible, 4, 0, Value::Fixed, Result::Base},
    {"val", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_DISCRETE, Args::ValArgument, 3, 0, Value::Fixed, Result::BaseOrDeclared},
    {"value", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_DISCRETE, Args::ValueArgument, 4, 0, Value::Fixed, Result::BaseOrDeclared},
    {"wide_image", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, Args::Compatible, 4, 0, Value::Fixed, Result::WideString},
    {"wide_value", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, Args::None, 4, 0, Value::Fixed, Result::BaseOrDeclared},
    {"write", ADAATT_TYPE, Test::None, 0, Args::Second, 4, 0, Value::Fixed, Result::None},
};

const Rule *ruleOf(const char *name) { return adaatt_RowOf(kRules, name); }

int16_t kindOf(AcDeclEntity *d) { return adaatt_DeclKind(d); }

int16_t fullClass(AcDeclEntity *type) { return adaatt_FullClass(type); }

// The type is null both for an omitted argument and for one that resolved without a type; given
// tells the two apart.
struct Argument {
  bool given = false;
  double value = 0.0;
  AcDeclEntity *type = nullptr;
};

struct Evaluation {
  const Rule *rule;
  AcDeclEntity *prefix;
  AcDeclEntity *declared;  // the function's result type for a function prefix where the rule says so
  AcDeclEntity *base;
  Argument first, second;
};

// An argument without a type passes, whether omitted or resolved to none, so this does not enforce
// the number of arguments.
bool compatible(AcDeclEntity *base, const Argument &a, bool whenTyped) {
  if (!a.type) return true;
  if (!base && !whenTyped) return true;
  return rslvTypePairCompatible(base, a.type) != 0;
}

// Compared by identity with the store's universal integer; an argument of another integer type
// does not qualify.
bool universalInteger(const Argument &a) { return a.given && a.type && a.type == al()->universalInteger; }

int argumentTest(const Evaluation &e) {
  switch (e.rule->args) {
    case Args::None: return 0;
    case Args::Compatible: return compatible(e.base, e.first, false) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::CompatibleWhenTyped: return compatible(e.base, e.first, true) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::Both:
      return compatible(e.base, e.first, false) && compatible(e.base, e.second, false) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::FirstAndUniversal:
      return compatible(e.base, e.first, false) && universalInteger(e.second) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::Second: return compatible(e.base, e.second, false) ? 0 : ADAATT_ERR_ARGUMENT;
    // Testing given makes the argument compulsory here and for FixedArgument, whereas ValArgument
    // lets an omitted one through.
    case Args::IntegerArgument:
      return e.first.given && (ADAATT_INTEGER & bit(fullClass(e.first.type))) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::FixedArgument:
      return e.first.given && (ADAATT_FIXED & bit(fullClass(e.first.type))) ? 0 : ADAATT_ERR_ARGUMENT;
    // The declared type stands in for a missing base, so the argument is still compared with
    // something.
    case Args::ImageArgument:
      return compatible(e.base ? e.base : e.declared, e.first, true) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::ValArgument:
      return !e.first.type || (ADAATT_INTEGER & bit(fullClass(e.first.type))) ? 0 : ADAATT_ERR_ARGUMENT;
    case Args::ValueArgument: {
      AcDeclEntity *string = nullptr;
      // A failed lookup returns its own code, for example ADAATT_ERR_NO_STANDARD, rather than
      // blaming the argument.
      if (const int code = adaatt_PredefinedType(ADAATT_STRING, &string); code != 0) return code;
      return !e.first.type || e.first.type == string ? 0 : ADAATT_ERR_ARGUMENT;
    }
  }
  return 0;
}

// First, Last and Range: a scalar prefix, or an array's dimension.
int bounds(const Evaluation &e, AcDeclEntity **type) {
  // Receives the type whose class was taken, which for an access prefix is the full view of the
  // designated type. The index list must come from this type and not from e.declared.
  AcDeclEntity *reached = nullptr;
  const int16_t cls = adaatt_TypeClassB(e.declared, &reached);
  const bool range = std::strcmp(e.rule->name, "range") == 0;
  if (ADAATT_SCALAR & bit(cls)) {
    // Range takes a scalar object as well as a type and does not look at the argument; First and
    // Last need a type or subtype declaration and refuse a typed argument.
    if (range) {
      *type = e.declared;
      return 0;
    }
    const int16_t k = kindOf(e.prefix);
    if (k != AL_KIND_TYPE && k != AL_KIND_SUBTYPE) return ADAATT_ERR_PREFIX;
    if (e.first.type) return ADAATT_ERR_ARGUMENT;
    *type = e.declared;
    return 0;
  }
  if (cls != AL_CLASS_ARRAY) return ADAATT_ERR_PREFIX;
  // Without an argument the first dimension is meant, so A'First equals A'First (1).
  int64_t dimension = 1;
  if (e.first.type) {
    if (!universalInteger(e.first)) return ADAATT_ERR_ARGUMENT;
    // Truncated toward zero to 32 bits; a value beyond them is an invalid dimension.
    const double v = std::trunc(e.first.value);
    // The negated form also refuses NaN, which fails both comparisons. It must precede the cast,
    // because converting a double that the integer type cannot hold is undefined.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return ADAATT_ERR_PREFIX;
    dimension = static_cast<int64_t>(v);
  }
  LsList *indices = nullptr;
  alIndexBaseType(al(), reached, &indices);
  const int32_t count = lsCount(indices);
  // Dimensions count from 1. With two index types, 2.9 has become 2 and picks the second, while
  // 0.5 has become 0 and, like 3, leaves index null and ends in ADAATT_ERR_PREFIX.
  AcDeclEntity *index = dimension >= 1 && dimension <= count
                            ? *static_cast<AcDeclEntity **>(lsGetData(indices, static_cast<int32_t>(dimension)))
                            : nullptr;
  // The pointer was copied out above, so the list can be released before index is tested, on the
  // failing path too.
  lsDestroy(indices);
  if (!index) return ADAATT_ERR_PREFIX;
  *type = index;
  return 0;
}

// Besides checking the prefix's type, Bounds fills boundsType and Length fills constrained, which
// adaattFunction needs later for the result type and the value.
int typeTest(Evaluation &e, AcDeclEntity **boundsType, bool *constrained) {
  const Test test = e.rule->test;
  if (test == Test::None) return 0;
  // A mismatch in this test and the next is reported as an argument error, while the class tests
  // below report the prefix.
  if (test == Test::FullFixed) return ADAATT_FIXED & bit(fullClass(e.declared)) ? 0 : ADAATT_ERR_ARGUMENT;
  if (test == Test::FullInteger) return ADAATT_INTEGER & bit(fullClass(e.declared)) ? 0 : ADAATT_ERR_ARGUMENT;
  if (!e.declared) return ADAATT_ERR_PREFIX;
  switch (test) {
    case Test::ClassA: return e.rule->classes & bit(adaatt_TypeClassA(e.declared, nullptr)) ? 0 : ADAATT_ERR_PREFIX;
    case Test::ClassB: return e.rule->classes & bit(adaatt_TypeClassB(e.declared, nullptr)) ? 0 : ADAATT_ERR_PREFIX;
    case Test::Bounds: return bounds(e, boundsType);
    case Test::Length: {
      AcDeclEntity *reached = nullptr;
      if (adaatt_TypeClassB(e.declared, &reached) != AL_CLASS_ARRAY) return ADAATT_ERR_PREFIX;
      *constrained = alIsConstrainedArray(al(), reached) != 0;
      if (*constrained && e.first.type && !universalInteger(e.first)) return ADAATT_ERR_ARGUMENT;
      return 0;
    }
    // Test::Declared ends here: the null check above was its whole condition.
    default: return 0;
  }
}

Argument argumentOf(RslvExpr *x, int *error) {
  Argument a;
  if (!x) return a;
  // The error is written on failure and never reset, so one variable can serve both arguments
  // without the second call hiding a failure of the first.
  if (!x->resolution) {
    *error = ADAATT_ERR_PREFIX;
    return a;
  }
  a.given = true;
  a.value = x->resolution->staticValue;
  a.type = x->resolution->type;
  return a;
}

}  // namespace

int32_t adaatt_FunctionRuleCount() { return static_cast<int32_t>(sizeof(kRules) / sizeof(kRules[0])); }
int adaatt_HasFunctionRule(const char *name) { return name && ruleOf(name) ? 1 : 0; }

// Returns 0 or an error code, which is also stored for adaattErrCode. staticKind, value and type
// are written only when a rule succeeds; on an error, or for an attribute without a row, they keep
// what the caller put there.
int adaattFunction(RslvAttr *attribute, RslvExpr *first, RslvExpr *second, int16_t *staticKind, double *value,
                   AcDeclEntity **type, AcDeclEntity **attributeDeclaration) {
  // An evaluation that ended in an error leaves its prefix type behind, and adaatt_PrefixDecl does
  // not replace it on every path.
  adaatt_PrefixTypeClear();
  AcDeclEntity *d = nullptr;
  if (adaatt_PrefixDecl(attribute, &d) != 0) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  int error = 0;
  Evaluation e{};
  e.prefix = d;
  e.first = argumentOf(first, &error);
  e.second = argumentOf(second, &error);
  if (error) return adaatt_ErrSet(error);
  // A null designator gives a null name, for which adaatt_Entry finds nothing; past that test the
  // designator is known to exist.
  const char *name = attribute->designator ? attribute->designator->text : nullptr;
  const AdaattEntry *entry = adaatt_Entry(name);
  if (!entry) return adaatt_ErrSet(ADAATT_ERR_UNKNOWN);
  // Recorded before the rule is checked, so it stays even when the prefix or an argument is
  // refused.
  attribute->designator->attribute = entry->attribute;
  *attributeDeclaration = entry->attribute;
  e.rule = ruleOf(name);
  if (!e.rule) {  // an attribute used without arguments (X'Size (1)): nothing to give
    adaatt_PrefixTypeClear();
    return adaatt_ErrSet(0);
  }
  if (!(e.rule->prefixes & bit(kindOf(d)))) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  alDeclType(al(), d, &e.declared);
  const bool functionPrefix = e.rule->prefixes == ADAATT_VALUE_OR_CALL;
  // This must come before alBaseType, so that for a function returning T the base type is taken
  // from T as well.
  if (functionPrefix && kindOf(d) == AL_KIND_FUNCTION && adaatt_PrefixType()) e.declared = adaatt_PrefixType();
  alBaseType(al(), e.declared, &e.base);
  AcDeclEntity *boundsType = nullptr;
  bool constrained = false;
  if (const int code = typeTest(e, &boundsType, &constrained); code != 0) return adaatt_ErrSet(code);
  if (const int code = argumentTest(e); code != 0) return adaatt_ErrSet(code);
  int16_t kind = e.rule->staticKind;
  double v = kind == RSLV_NOT_STATIC ? 0.0 : e.rule->value;
  // Arguments 3 and 7 give 7 for Max here and 3 for Min on the next line.
  if (e.rule->computed == Value::Larger) v = e.first.value > e.second.value ? e.first.value : e.second.value;
  if (e.rule->computed == Value::Smaller) v = e.first.value < e.second.value ? e.first.value : e.second.value;
  // No length is computed: the value is 1 for a constrained array and 0 otherwise, with the row's
  // static kind unchanged.
  if (e.rule->test == Test::Length) v = constrained ? 1.0 : 0.0;
  AcDeclEntity *result = nullptr;
  switch (e.rule->result) {
    case Result::None: break;
    case Result::Base: result = e.base; break;
    case Result::BaseOrDeclared: result = e.base ? e.base : e.declared; break;
    case Result::Declared: result = e.declared; break;
    case Result::UniversalInteger: result = al()->universalInteger; break;
    case Result::Bounds: result = boundsType; break;
    case Result::String:
      if (const int code = adaatt_PredefinedType(ADAATT_STRING, &result); code != 0) return adaatt_ErrSet(code);
      break;
    case Result::WideString:
      if (const int code = adaatt_PredefinedType(ADAATT_WIDE_STRING, &result); code != 0) return adaatt_ErrSet(code);
      break;
  }
  *staticKind = kind;
  *value = v;
  *type = result;
  adaatt_PrefixTypeClear();
  return adaatt_ErrSet(0);
}
