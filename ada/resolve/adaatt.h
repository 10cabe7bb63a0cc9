// The attribute module (adaatt): the table of Ada's language-defined attributes, one shared
// attribute declaration per name, the module's state and error codes, the rules every attribute
// evaluation shares (the prefix's declaration and type, type classes, predefined types) and the
// attributes of package Standard. The analyser knows no target machine: static attributes get
// fixed placeholder values.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/resolve/rslv.h"

struct AdaattEntry {
  AcDeclEntity *attribute;  // kind 2, made by acAttribute; belongs to the model
  int32_t argumentCount;    // 0, 1 or 2
};

// Error codes (codes only; the semantic analysis turns them into its messages).
enum {
  ADAATT_ERR_PREFIX = 101,
  ADAATT_ERR_ARGUMENT = 102,
  ADAATT_ERR_UNKNOWN = 103,
  ADAATT_ERR_REPRESENTATION = 104,
  ADAATT_ERR_NEEDS_ARGUMENTS = 105,
  ADAATT_ERR_NO_STANDARD = 106,
  ADAATT_ERR_NO_ADDRESS = 107,
  ADAATT_ERR_NO_BOOLEAN = 108,
  ADAATT_ERR_NO_STRING = 109,
  ADAATT_ERR_NOT_STATIC = 110,
  ADAATT_ERR_NOT_INTEGER = 111,
  ADAATT_ERR_NOT_REAL = 112,
  ADAATT_ERR_CLAUSE = 113,
  ADAATT_ERR_NO_BIT_ORDER = 114,
  ADAATT_ERR_NO_TASK_ID = 115,
  ADAATT_ERR_NO_EXCEPTION_ID = 116,
  ADAATT_ERR_NO_TAG = 117,
  ADAATT_ERR_NO_WIDE_STRING = 118,
  ADAATT_ERR_EXTERNAL_TAG = 119,
};

// The attributes as data: name (lower case) and argument count; the count check is in the tests.
struct AdaattName {
  const char *name;
  int32_t argumentCount;
};
extern const AdaattName adaatt_Names[];
extern const int32_t adaatt_NameCount;

void adaattInit(ALDatabase *store);  // keeps the store, makes the table with its 99 declarations
void adaatt_Finish();
ALDatabase *adaatt_Store();  // the store given to adaattInit
void adaattMsgCallbackSet(RslvMsgFunc callback);
int adaattErrCode();
int adaatt_ErrCode();
int adaattErrClear();
int adaatt_ErrSet(int code);
void adaatt_Add(const char *name, int32_t argumentCount);
const AdaattEntry *adaatt_Entry(const char *name);  // by the lower-case name, compared exactly; or null
int32_t adaatt_EntryCount();

// The prefix's declaration (0, or 101 without a resolution or entity); sets the prefix type of the
// evaluation under way (an object's type, a function's result type), cleared by adaatt_PrefixTypeClear.
int adaatt_PrefixDecl(RslvAttr *attribute, AcDeclEntity **declaration);
AcDeclEntity *adaatt_PrefixType();
void adaatt_PrefixTypeClear();
// The class of a declared type: rule A looks through an access type to its designated type, rule B
// also through that type's partial view. *type (when asked) is the type whose class is answered.
int16_t adaatt_TypeClassA(AcDeclEntity *declared, AcDeclEntity **type);
int16_t adaatt_TypeClassB(AcDeclEntity *declared, AcDeclEntity **type);

enum AdaattPredefined {
  ADAATT_BOOLEAN, ADAATT_STRING, ADAATT_WIDE_STRING, ADAATT_ADDRESS, ADAATT_BIT_ORDER, ADAATT_AST_HANDLER,
  ADAATT_TYPE_CLASS, ADAATT_TAG, ADAATT_TASK_ID, ADAATT_EXCEPTION_ID,
};
// 0 with the type; 106 without Standard, else the type's own code. AST_Handler and Type_Class never
// fail: their type is then null.
int adaatt_PredefinedType(AdaattPredefined which, AcDeclEntity **type);

// The attributes of package Standard: 1 when handled (the attribute declaration is then null).
int adaatt_SystemValue(RslvAttr *attribute, int16_t *staticKind, double *value, AcDeclEntity **type,
                       AcDeclEntity **attributeDeclaration);

// An attribute used without arguments: 0 with the static kind, value, result type and attribute
// declaration; 105 for an attribute that takes arguments (its declaration stays in the designator);
// 101 a prefix the attribute refuses, 103 no such attribute, 106-118 a predefined type not found.
int adaattValue(RslvAttr *attribute, int16_t *staticKind, double *value, AcDeclEntity **type,
                AcDeclEntity **attributeDeclaration);
// The rows of the rules of attributes used without arguments (every one but model_mantissa has one).
int32_t adaatt_ValueRuleCount();
int adaatt_HasValueRule(const char *name);

// An attribute with its arguments (resolved expressions or null), or one handed back by
// adaattValue: 0 with static kind, value and result type set; 101 a prefix or argument the rule
// refuses, 102 an argument of the wrong type, 103 no such attribute, 106, 109, 118 a predefined type
// not found. On failure the outputs keep what the caller put there, but for the attribute
// declaration. An attribute used without arguments (X'Size (1)) succeeds and sets nothing more.
int adaattFunction(RslvAttr *attribute, RslvExpr *first, RslvExpr *second, int16_t *staticKind, double *value,
                   AcDeclEntity **type, AcDeclEntity **attributeDeclaration);
int32_t adaatt_FunctionRuleCount();
int adaatt_HasFunctionRule(const char *name);

// The attribute of an attribute definition clause with its (unresolved) expression: 0, 101, 103,
// 104 (no clause rule), 106, 109, 110 (not static), 111, 112, 113, 119; the recorders of the
// semantic analysis get what the model keeps.
int adaattRepAttr(RslvAttr *attribute, RslvExpr *expression);
// T'Class: the one declaration T'Class visible in T's scope (0), else 101 with null outs.
int adaattClass(RslvAttr *attribute, ASYMHandle *classWide, AcDeclEntity **attributeDeclaration);
// T'Succ, T'Pred, T'Image or T'Value named by a function of one in parameter: 0 with the matching
// type, 104 for any other attribute or profile, 106 or 109 when String is missing.
int adaattRenamingProfile(RslvAttr *attribute, ASYMHandle function, AcDeclEntity **matching);
