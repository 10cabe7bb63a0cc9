// Attributes used without arguments (X'Size, T'Digits, E'Caller): the table entry, the prefix
// checked by the attribute's own rule, and the result: a placeholder static value and the result
// type. The rules are rows of data; Constrained, Size, Identity, Storage_Size, Terminated and the
// type-deriving results (Base, Class, Null_Parameter) add a step of code.
#include <cstring>
#include <string>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/adaatt_local.h"

namespace {

// Evaluates attributes written without arguments. adaattValue finds the prefix and the table
// entry, then checks the prefix by the row in kRules: ordinary rows go through the kind mask and
// typeTest, rows marked Special go to specialTest, which may also change the static kind. Finally
// resultType turns the row's result into a type, except for Identity, whose type specialTest has
// chosen. Names missing from the table get a second chance in adaatt_SystemValue.
ALDatabase *al() { return adaatt_Store(); }

constexpr uint32_t bit(int k) { return adaatt_Bit(k); }
// Sets all bits, so the mask refuses no declaration kind.
constexpr uint32_t kAny = ~0u;
constexpr uint32_t kReferable = ADAATT_DATA_OR_TYPE | bit(24) | bit(23);
constexpr uint32_t kAddress = bit(20) | bit(6) | bit(7) | bit(16) | bit(14) | bit(21) | bit(22) | bit(25) |
                              bit(26) | bit(24) | bit(23) | bit(12) | bit(19) | bit(18) | bit(13);
// Contains all of kData; specialTest relies on the difference between the two to tell types and
// tasks from data for Size.
constexpr uint32_t kDataTypeTask = bit(20) | bit(6) | bit(7) | bit(16) | bit(19) | bit(18) | bit(25);
constexpr uint32_t kEntryOrType = bit(8) | bit(19) | bit(18);
constexpr uint32_t kComponentPlace = bit(20) | bit(7) | bit(19) | bit(18);
// The data kinds alone. specialTest uses it for Constrained and Size to decide the static kind,
// and for Terminated to decide whether a declared type should be looked up.
constexpr uint32_t kData = bit(20) | bit(6) | bit(7) | bit(16);

constexpr uint32_t kDefinite = bit(AL_CLASS_FORMAL_DELTA) | bit(AL_CLASS_FORMAL_DIGITS) | bit(AL_CLASS_FORMAL_RANGE) |
                               bit(AL_CLASS_FORMAL_DISCRETE) | bit(AL_CLASS_PRIVATE) |
                               bit(AL_CLASS_LIMITED_PRIVATE) | bit(AL_CLASS_DERIVED) | bit(AL_CLASS_RECORD);
// Leaves out the fixed classes, whereas wide_width accepts the whole of ADAATT_SCALAR.
constexpr uint32_t kWidth = ADAATT_DISCRETE | ADAATT_FLOAT;

// Tagged examines the declared type itself, while TaggedA first takes one step through an access
// type. Special bypasses both the mask check in adaattValue and typeTest.
enum class Test { None, Declared, ClassA, ClassB, Tagged, TaggedA, AccessFull, Special };
// None means success with a null type.
enum class Result {
  None, UniversalInteger, UniversalReal, Address, AstHandler, BitOrder, String, Boolean, TaskId, ExceptionId, Tag,
  TypeClass, Base, ClassWide, NullParameter
};

struct Rule {
  const char *name;
  uint32_t prefixes;  // declaration kinds accepted
  Test test;
  uint32_t classes;   // for the class tests
  // A starting value: for Constrained and Size, specialTest replaces it when the prefix is not
  // data.
  int16_t staticKind;
  // Replaced by 0 when the final static kind is RSLV_NOT_STATIC.
  double value;
  Result result;
};

// A row marked Special needs its own branch in specialTest, because a name without one would be
// judged by the Terminated rule at its end. For Special rows the mask counts only where that
// branch reads it, as for Address, Constrained and Size. An ordinary row works alone: aft on a
// fixed type passes ClassA and gives the value 1 with the universal integer type.
const Rule kRules[] = {
    {"access", kReferable, Test::None, 0, 4, 0, Result::None},
    {"address", kAddress, Test::Special, 0, 4, 0, Result::Address},
    {"aft", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FIXED, 3, 1, Result::UniversalInteger},
    {"ast_entry", kAny, Test::None, 0, 3, 0, Result::AstHandler},
    {"alignment", kDataTypeTask, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"base", ADAATT_TYPE, Test::Declared, 0, 4, 0, Result::Base},
    {"bit", kAny, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"bit_order", kDataTypeTask, Test::None, 0, 4, 0, Result::BitOrder},
    {"body_version", kReferable, Test::None, 0, 4, 0, Result::String},
    {"callable", kAny, Test::None, 0, 4, 0, Result::Boolean},
    {"caller", kEntryOrType, Test::None, 0, 4, 0, Result::TaskId},
    {"class", bit(19), Test::Declared, 0, 4, 0, Result::ClassWide},
    {"component_size", kAny, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"constrained", ADAATT_DATA_OR_TYPE, Test::Special, 0, 4, 0, Result::Boolean},
    {"count", kEntryOrType, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"definite", ADAATT_TYPE, Test::ClassA, kDefinite, 4, 0, Result::Boolean},
    {"delta", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FIXED, 3, 0, Result::UniversalReal},
    {"denorm", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::Boolean},
    {"digits", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 1, Result::UniversalInteger},
    {"external_tag", ADAATT_TYPE, Test::Tagged, 0, 4, 0, Result::String},
    {"emax", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"epsilon", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalReal},
    {"first_bit", kComponentPlace, Test::None, 0, 3, 0, Result::UniversalInteger},
    {"fore", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FIXED, 3, 0, Result::UniversalInteger},
    {"identity", kAny, Test::Special, 0, 4, 0, Result::None},
    {"large", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 0, Result::UniversalReal},
    {"last_bit", kComponentPlace, Test::None, 0, 3, 0, Result::UniversalInteger},
    {"machine_emax", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"machine_emin", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"machine_mantissa", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"machine_overflows", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 0, Result::Boolean},
    {"machine_radix", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 0, Result::UniversalInteger},
    {"machine_rounds", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 0, Result::Boolean},
    {"machine_size", kAny, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"max_size_in_storage_elements", ADAATT_TYPE, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"mantissa", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 3, 0, Result::UniversalInteger},
    {"model_emin", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"model_epsilon", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::UniversalReal},
    {"model_small", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::UniversalReal},
    {"modulus", ADAATT_TYPE, Test::ClassB, ADAATT_INTEGER, 3, 0, Result::UniversalInteger},
    {"null_parameter", ADAATT_TYPE, Test::Declared, 0, 4, 0, Result::NullParameter},
    {"partition_id", kAny, Test::None, 0, 4, 0, Result::UniversalInteger},
    {"position", kComponentPlace, Test::None, 0, 3, 0, Result::UniversalInteger},
    {"safe_emax", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 3, 0, Result::UniversalInteger},
    {"safe_first", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::UniversalReal},
    {"safe_last", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::UniversalReal},
    {"safe_large", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 1, 0, Result::UniversalReal},
    {"safe_small", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 1, 0, Result::UniversalReal},
    {"scale", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FIXED, 4, 0, Result::UniversalInteger},
    {"signed_zeros", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_FLOAT, 4, 0, Result::Boolean},
    {"size", kDataTypeTask, Test::Special, 0, 4, 0, Result::UniversalInteger},
    {"small", ADAATT_DATA_OR_TYPE, Test::ClassA, ADAATT_REAL, 1, 0, Result::UniversalReal},
    {"storage_pool", ADAATT_TYPE, Test::AccessFull, 0, 4, 0, Result::UniversalInteger},
    {"storage_size", kAny, Test::Special, 0, 3, 0, Result::UniversalInteger},
    {"tag", ADAATT_DATA_OR_TYPE, Test::TaggedA, 0, 4, 0, Result::Tag},
    {"terminated", kAny, Test::Special, 0, 4, 0, Result::Boolean},
    {"type_class", kAny, Test::None, 0, 3, 0, Result::TypeClass},
    {"unchecked_access", kReferable, Test::None, 0, 4, 0, Result::None},
    {"valid", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, 4, 0, Result::Boolean},
    {"version", kReferable, Test::None, 0, 4, 0, Result::String},
    {"wide_width", ADAATT_VALUE_OR_CALL, Test::ClassB, ADAATT_SCALAR, 4, 0, Result::UniversalInteger},
    {"width", ADAATT_DATA_OR_TYPE, Test::ClassA, kWidth, 3, 0, Result::UniversalInteger},
};

const Rule *ruleOf(const char *name) { return adaatt_RowOf(kRules, name); }

int16_t kindOf(AcDeclEntity *d) { return adaatt_DeclKind(d); }

// The declared type, or for a function with a known result type that type.
AcDeclEntity *declaredTypeOf(AcDeclEntity *d, bool functionPrefix) {
  // The result type comes from the last adaatt_PrefixDecl, so this is meaningful only during the
  // evaluation that called it. Without one, the lookup below is used.
  if (functionPrefix && kindOf(d) == AL_KIND_FUNCTION && adaatt_PrefixType()) return adaatt_PrefixType();
  // Stays null if the lookup sets nothing; the checks on the prefix treat that as a wrong prefix
  // in most tests.
  AcDeclEntity *declared = nullptr;
  alDeclType(al(), d, &declared);
  return declared;
}

int16_t fullClass(AcDeclEntity *declared) { return adaatt_FullClass(declared); }

// Accepts null because adaatt_TypeClassA may reach no type.
bool isTagged(AcDeclEntity *t) { return t && alIsTagged(al(), t); }

// A prefix of data whose type is a task type counts as a task declaration.
int16_t taskAware(AcDeclEntity *d, int *error) {
  // Returns a declaration kind and reports failure through error, so callers must test error
  // before they use the kind.
  const int16_t k = kindOf(d);
  *error = 0;
  if (k == AL_KIND_OBJECT || k == AL_KIND_CONSTANT || k == AL_KIND_DISCRIMINANT || k == AL_KIND_PARAMETER ||
      k == AL_KIND_TYPE) {
    AcDeclEntity *declared = declaredTypeOf(d, false);
    // For these kinds a missing type is an error, since it cannot be told whether the prefix is a
    // task.
    if (!declared) {
      *error = ADAATT_ERR_PREFIX;
      return k;
    }
    // Rule A steps through an access type, so an object whose type is an access to a task type
    // counts as a task too.
    if (adaatt_TypeClassA(declared, nullptr) == AL_CLASS_TASK) return AL_KIND_TASK_SPEC;
  }
  return k;
}

// The special prefix tests; 0 or 101, and the static kind where it depends on the prefix.
int specialTest(const Rule &r, AcDeclEntity *d, int16_t *staticKind, AdaattPredefined *identityType) {
  const int16_t k = kindOf(d);
  // Held as a std::string so that == compares the text and not the pointers.
  const std::string name = r.name;
  if (name == "address") {
    // A declaration the store marks as unknown is let through whatever its kind.
    if (!(r.prefixes & bit(k)) && !alIsUnknown(al(), d)) return ADAATT_ERR_PREFIX;
    // A type or subtype must have a declared type; the other accepted kinds pass without one.
    if ((k == AL_KIND_TYPE || k == AL_KIND_SUBTYPE) && !declaredTypeOf(d, false)) return ADAATT_ERR_PREFIX;
    return 0;
  }
  if (name == "constrained" || name == "size") {
    if (!(r.prefixes & bit(k))) return ADAATT_ERR_PREFIX;
    // For T'Size the kind becomes static with the row's value 0, while for an object X'Size keeps
    // the row's static kind.
    if (!(kData & bit(k))) *staticKind = RSLV_STATIC_INTEGER;  // types and tasks: static 0
    return 0;
  }
  int error = 0;
  if (name == "identity") {
    const int16_t kind = taskAware(d, &error);
    if (error) return error;
    // The result type follows the prefix: an exception gives the exception id type, a task the
    // task id type. The row itself says None, and adaattValue uses this choice instead.
    if (kind == AL_KIND_EXCEPTION) *identityType = ADAATT_EXCEPTION_ID;
    else if (kind == AL_KIND_TASK_SPEC || kind == AL_KIND_TASK_BODY) *identityType = ADAATT_TASK_ID;
    else return ADAATT_ERR_PREFIX;
    return 0;
  }
  if (name == "storage_size") {
    // A type declaration that taskAware counts as a task arrives here as AL_KIND_TASK_SPEC and so
    // skips the access test below.
    const int16_t kind = taskAware(d, &error);
    if (error) return error;
    if (kind != AL_KIND_TYPE && kind != AL_KIND_SUBTYPE && kind != AL_KIND_TASK_SPEC && kind != AL_KIND_TASK_BODY)
      return ADAATT_ERR_PREFIX;
    if (kind == AL_KIND_TYPE || kind == AL_KIND_SUBTYPE) {
      AcDeclEntity *declared = declaredTypeOf(d, false);
      // The full view is judged, so an access type behind a private one qualifies. A null declared
      // type can only belong to a subtype here, because taskAware has already refused it for a
      // type; it is let through.
      if (declared && fullClass(declared) != AL_CLASS_ACCESS) return ADAATT_ERR_PREFIX;
    }
    return 0;
  }
  // terminated
  if (k == AL_KIND_TASK_SPEC || k == AL_KIND_TASK_BODY) return 0;
  // All remaining names end up here. Tasks have passed above; what is left must be data or a
  // function whose result type is known.
  AcDeclEntity *type = nullptr;
  if (k == AL_KIND_FUNCTION && adaatt_PrefixType()) {
    type = adaatt_PrefixType();
  } else {
    if (!(kData & bit(k))) return ADAATT_ERR_PREFIX;
    type = declaredTypeOf(d, false);
    if (!type) return ADAATT_ERR_PREFIX;
  }
  // Because of the access step in rule A, an object that designates a task is accepted like the
  // task object itself.
  return adaatt_TypeClassA(type, nullptr) == AL_CLASS_TASK ? 0 : ADAATT_ERR_PREFIX;
}

// Expects that the caller has already compared the declaration kind with the row's mask.
int typeTest(const Rule &r, AcDeclEntity *d) {
  if (r.test == Test::None) return 0;
  // ClassB rules are the ones that take a function's result type, as Valid and Wide_Width need for
  // a call. Under the other tests a function is judged by what alDeclType gives for it.
  AcDeclEntity *declared = declaredTypeOf(d, r.test == Test::ClassB);
  if (!declared) return ADAATT_ERR_PREFIX;
  switch (r.test) {
    case Test::ClassA: return r.classes & bit(adaatt_TypeClassA(declared, nullptr)) ? 0 : ADAATT_ERR_PREFIX;
    case Test::ClassB: return r.classes & bit(adaatt_TypeClassB(declared, nullptr)) ? 0 : ADAATT_ERR_PREFIX;
    case Test::Tagged: return isTagged(declared) ? 0 : ADAATT_ERR_PREFIX;
    // The type reached is tested and not the declared one, so the tag of an object designated
    // through an access value can be asked for.
    case Test::TaggedA: {
      AcDeclEntity *reached = nullptr;
      adaatt_TypeClassA(declared, &reached);
      return isTagged(reached) ? 0 : ADAATT_ERR_PREFIX;
    }
    case Test::AccessFull: return fullClass(declared) == AL_CLASS_ACCESS ? 0 : ADAATT_ERR_PREFIX;
    // Test::Declared arrives here and passes, since the declared type is known to exist.
    default: return 0;
  }
}

// Returns 0 or an error code. Success does not promise a type: None leaves it null, and so may
// Base or a predefined type whose lookup row has code 0.
int resultType(Result result, AcDeclEntity *d, AcDeclEntity **type) {
  *type = nullptr;
  switch (result) {
    case Result::None: return 0;
    case Result::UniversalInteger: *type = al()->universalInteger; return 0;
    case Result::UniversalReal: *type = al()->universalFloat; return 0;
    case Result::Address: return adaatt_PredefinedType(ADAATT_ADDRESS, type);
    case Result::AstHandler: return adaatt_PredefinedType(ADAATT_AST_HANDLER, type);
    case Result::BitOrder: return adaatt_PredefinedType(ADAATT_BIT_ORDER, type);
    case Result::String: return adaatt_PredefinedType(ADAATT_STRING, type);
    case Result::Boolean: return adaatt_PredefinedType(ADAATT_BOOLEAN, type);
    case Result::TaskId: return adaatt_PredefinedType(ADAATT_TASK_ID, type);
    case Result::ExceptionId: return adaatt_PredefinedType(ADAATT_EXCEPTION_ID, type);
    case Result::Tag: return adaatt_PredefinedType(ADAATT_TAG, type);
    case Result::TypeClass: return adaatt_PredefinedType(ADAATT_TYPE_CLASS, type);
    // There is no fallback here: a type without a base leaves the result null, and this still
    // counts as success.
    case Result::Base: alBaseType(al(), declaredTypeOf(d, false), type); return 0;
    case Result::NullParameter: {
      AcDeclEntity *declared = declaredTypeOf(d, false);
      alBaseType(al(), declared, type);
      // Unlike Base, this falls back to the declared type when there is no base type.
      if (!*type) *type = declared;
      return 0;
    }
    // Takes two steps: the class-wide declaration is found first, then the type it declares. If
    // either yields nothing, the prefix is refused.
    case Result::ClassWide: {
      AcDeclEntity *classWide = nullptr;
      alClassWideType(al(), declaredTypeOf(d, false), &classWide);
      if (classWide) alDeclType(al(), classWide, type);
      return *type ? 0 : ADAATT_ERR_PREFIX;
    }
  }
  return 0;
}

}  // namespace

int32_t adaatt_ValueRuleCount() { return static_cast<int32_t>(sizeof(kRules) / sizeof(kRules[0])); }
// A null name answers 0. The comparison is exact, so the name has to be in lower case.
int adaatt_HasValueRule(const char *name) { return name && ruleOf(name) ? 1 : 0; }

// Returns 0 or an error code and stores it in the module's state. All outputs are reset first, so
// a failure before the rule check leaves them null, zero and not static. If the lookup of the
// result type fails, the static kind, the value and the attribute declaration are already filled;
// callers must go by the return code.
int adaattValue(RslvAttr *attribute, int16_t *staticKind, double *value, AcDeclEntity **type,
                AcDeclEntity **attributeDeclaration) {
  // Error returns leave the prefix type set, so each evaluation starts by dropping what the last
  // one may have left.
  adaatt_PrefixTypeClear();
  *attributeDeclaration = nullptr;
  *staticKind = RSLV_NOT_STATIC;
  *value = 0.0;
  *type = nullptr;
  AcDeclEntity *d = nullptr;
  if (adaatt_PrefixDecl(attribute, &d) != 0) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
  // A null designator leads to a null name, which neither adaatt_Entry nor adaatt_SystemValue
  // matches, so the result is ADAATT_ERR_UNKNOWN.
  const char *name = attribute->designator ? attribute->designator->text : nullptr;
  const AdaattEntry *entry = adaatt_Entry(name);
  if (!entry) {
    // Tried only after the table, so a language-defined name takes precedence over a system value.
    if (adaatt_SystemValue(attribute, staticKind, value, type, attributeDeclaration)) {
      adaatt_PrefixTypeClear();
      return adaatt_ErrSet(0);
    }
    return adaatt_ErrSet(ADAATT_ERR_UNKNOWN);
  }
  attribute->designator->attribute = entry->attribute;  // kept even when the rule fails
  // Attributes such as First and Image are refused here, as their entries count one argument.
  // attributeDeclaration is still null at this point, although the designator already has its
  // attribute.
  if (entry->argumentCount != 0) return adaatt_ErrSet(ADAATT_ERR_NEEDS_ARGUMENTS);
  *attributeDeclaration = entry->attribute;
  const Rule *rule = ruleOf(name);
  if (!rule) {  // model_mantissa: no rule, not static, no type
    adaatt_PrefixTypeClear();
    return adaatt_ErrSet(0);
  }
  int16_t kind = rule->staticKind;
  // This initial value is not a result by itself: it is read only for Identity, and there
  // specialTest has set it or returned an error.
  AdaattPredefined identity = ADAATT_TASK_ID;
  if (rule->test == Test::Special) {
    // The kind is passed by address because the prefix can change it, and it must be final before
    // the value is chosen below.
    if (const int code = specialTest(*rule, d, &kind, &identity); code != 0) return adaatt_ErrSet(code);
  } else {
    if (!(rule->prefixes & bit(kindOf(d)))) return adaatt_ErrSet(ADAATT_ERR_PREFIX);
    if (const int code = typeTest(*rule, d); code != 0) return adaatt_ErrSet(code);
  }
  *staticKind = kind;
  *value = kind == RSLV_NOT_STATIC ? 0.0 : rule->value;
  // Identity cannot go through resultType, since its row says None and would give a null type.
  const int code = std::strcmp(rule->name, "identity") == 0 ? adaatt_PredefinedType(identity, type)
                                                              : resultType(rule->result, d, type);
  if (code != 0) return adaatt_ErrSet(code);
  // Clearing has to wait until resultType is done, as declaredTypeOf may read the prefix type up
  // to then.
  adaatt_PrefixTypeClear();
  return adaatt_ErrSet(0);
}
