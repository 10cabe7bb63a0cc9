// The Ada name resolver (rslv): the records the grammar actions describe names, expressions,
// choices, ranges, constraints and associations with, their texts, the module's state, errors and
// switches, and the tests of type compatibility the resolution steps share.
//
// Ownership: a constructor takes over the parts (records, lists) handed to it and the texts of
// arguments typed char *; a const char * text is copied. Each Free operation frees its record with
// everything it owns and accepts null. Lists of types and of references hold allocated one-word
// cells (freed with the list); references themselves belong to the model.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"
#include "base/list.h"

struct RslvName;
struct RslvExpr;
struct RslvAggr;
struct RslvAttr;
struct RslvRng;
struct RslvConstrt;

// Static kinds of a resolution.
enum { RSLV_STATIC_REAL = 1, RSLV_STATIC_ENUM = 2, RSLV_STATIC_INTEGER = 3, RSLV_NOT_STATIC = 4 };

struct RslvResolved {
  AcDeclEntity *type;      // null when there is none
  ASYMHandle entity;       // what the name denotes; the null handle for values
  ASYMHandle prefix;       // the function of a call result, the array of an indexed component
  LsList *references;      // AcDeclRef cells recorded while resolving
  int16_t staticKind;
  double staticValue;      // booleans 1.0 and 0.0
  char *stringValue;       // a String constant's text or an operator symbol without quotes
};

// Name kinds: 1 resolved, 2 overloaded subprogram (part1 candidates), 3 indexed component or call
// (part1 prefix, part2 RslvAggr), 4 selected component (part1 prefix, part2 RslvSelector), 5 attribute
// (part1 RslvAttr), 6 resolved attribute (part1 RslvAttr), 7 simple name, 8 name list (part1 list),
// 9 operator symbol.
struct RslvName {
  char *text;
  int16_t kind;
  LsList *possibleTypes;
  ASYMHandle context;
  uint32_t line;
  int32_t column;
  RslvResolved *resolution;
  void *part1;
  void *part2;
};

// Expression kinds: 1 resolved, 2 numeric literal, 3 null, 4 aggregate (operand RslvAggr), 5 string
// or operator symbol, 6 short circuit (operand left, right), 7 name (operand RslvName), 8 attribute
// (operand RslvAttr), 9 allocator.
struct RslvExpr {
  int16_t kind;
  char *text;
  LsList *possibleTypes;  // may be null
  ASYMHandle context;
  RslvResolved *resolution;
  void *operand;
  int16_t op;             // short circuits: 1 and then, 2 or else
  RslvExpr *right;
};

struct RslvAggr {
  RslvExpr *ancestor;    // of an extension aggregate, else null
  LsList *associations;  // RslvCmponAsc
};

// 1 choices (part1, null when positional) and an expression (part2); 2 lower, upper RslvExpr;
// 3 a subtype mark RslvName and its RslvRng.
struct RslvCmponAsc {
  char *text;
  int16_t kind;
  void *part1;
  void *part2;
};

// 1 expression; 2 name and range or null; 3 two expressions; 4 others.
struct RslvChoice {
  char *text;
  int16_t kind;
  void *part1;
  void *part2;
};

// 1 a name (part1); 2 lower and upper RslvExpr.
struct RslvRng {
  char *text;
  int16_t kind;
  void *part1;
  void *part2;
};

// 1 a range (part1); 2 a name and a range or null.
struct RslvDscrRng {
  char *text;
  int16_t kind;
  void *part1;
  void *part2;
};

struct RslvIdxC {
  LsList *ranges;  // RslvDscrRng
};

struct RslvFltgPointC {
  char *text;
  RslvExpr *digits;
  RslvRng *range;  // or null
};

struct RslvFixedPointC {
  char *text;
  RslvExpr *delta;
  RslvExpr *digits;  // or null
  RslvRng *range;    // or null
};

// 1 range, 2 floating point, 3 fixed point, 4 association list.
struct RslvConstrt {
  char *text;
  int16_t kind;
  void *node;
};

struct RslvSubtyInd {
  char *text;
  char *typeMarkText;
  ASYMHandle typeMark;
  uint32_t line;
  int32_t column;
  LsList *list;
  RslvConstrt *constraint;  // or null
};

struct RslvCArrDef {
  char *text;
  char *indexText;
  LsList *ranges;
  char *furtherText;
  int aliased;
  RslvSubtyInd *component;
};

// 1 simple name, character literal or operator symbol; 2 all.
struct RslvSelector {
  char *text;
  int16_t kind;
  LsList *possibleTypes;
  uint32_t line;
  int32_t column;
};

// 1 ACCESS, 2 DIGITS, 3 DELTA, 4 RANGE, 5 any other.
struct RslvAttrDsg {
  char *text;  // lower-cased
  int16_t kind;
  uint32_t line;
  int32_t column;
  AcDeclEntity *attribute;  // the attribute's declaration, once resolved
};

struct RslvAttr {
  char *text;
  RslvName *prefix;
  RslvAttrDsg *designator;
  RslvExpr *first;   // or null
  RslvExpr *second;  // or null
};

struct RslvGenAsc {
  char *formalName;  // without double quotes; null when positional
  uint32_t line;
  int32_t column;
  ASYMHandle formal;
  RslvExpr *actual;
};

// 1 with, 2 use, 3 use type.
struct RslvContextItem {
  int16_t kind;
  LsList *names;
};

struct RslvDiscrim {
  char *name;
  AcDeclEntity *identifier;
  AcDeclEntity *declaration;
  AcDeclEntity *baseType;
  int hasDefault;
};

// 1 while (condition), 2 for (range, loop parameter).
struct RslvIterScheme {
  int16_t kind;
  uint32_t line;
  int32_t column;
  RslvExpr *condition;
  RslvDscrRng *range;
  char *parameterName;
  ASYMHandle parameter;
};

struct RslvSubprogram {
  ASYMHandle symbol;
  AcDeclEntity *resultType;
  RslvName *name;  // not owned; a mark for the call resolution
  int32_t flag;
};

struct RslvNameExpr {
  char *text;
  void *value;
};

struct RslvComponent {
  AcDeclEntity *prefixType;
  AcDeclEntity *component;
  AcDeclEntity *baseType;
  uint32_t line;
  int32_t column;
};

struct RslvEnumLit {
  void *words[4];
};

extern const ASYMHandle rslv_NullHandle;  // zero-filled; names no entity

// ---- resolutions ----
// Normalised: a private type or a record extension stands for its full view's base declaration;
// a constant of type String carries its literal as string value.
RslvResolved *rslvCreateResolved(AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, LsList *references,
                                 AcDeclRef *reference, int16_t staticKind, double staticValue);
RslvResolved *rslv_CreateResolved(AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, LsList *references,
                                  AcDeclRef *reference, int16_t staticKind, double staticValue);
RslvResolved *rslvCreateResolvedFromName(RslvName *name);  // null without a resolution
RslvResolved *rslv_CreateResolvedForType(RslvAggr *aggregate, AcDeclEntity *type);
void rslvFreeResolved(RslvResolved *resolved);
void rslvHandleListCopy(LsList *destination, LsList *source);  // a new cell per element
int rslv_IsStringType(AcDeclEntity *type, int *yes);           // 0 or 115
char *rslv_StaticStringValue(AcDeclEntity *declaration);       // new text or null

// ---- names ----
RslvName *rslv_CreateName(ASYMHandle context, uint32_t line, int32_t column, char *text, LsList *possibleTypes);
RslvName *rslvCreateNameSimN(const char *text, ASYMHandle context, uint32_t line, int32_t column);
RslvName *rslvCreateNameResolved(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                 RslvResolved *resolution);
RslvName *rslvCreateNameFromHandle(ASYMHandle context, uint32_t line, int32_t column, ASYMHandle entity);
RslvName *rslvCreateNameSubprogram(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                   LsList *possibleTypes, LsList *candidates);
RslvName *rslvCreateNameIdxedCmpon(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                                   LsList *possibleTypes, RslvName *prefix, RslvAggr *associations);
RslvName *rslvCreateNameSelectedCmpon(const char *text, LsList *possibleTypes, RslvName *prefix,
                                      RslvSelector *selector);
RslvName *rslvCreateNameAttr(RslvAttr *attribute);
RslvName *rslvCreateNameResolvedAttr(RslvAttr *attribute, RslvExpr *first, int16_t staticKind, double staticValue,
                                     AcDeclEntity *type, AcDeclEntity *attributeWord);
RslvName *rslvCreateNameOpSymbol(AcDeclEntity *type, char *text, ASYMHandle context, uint32_t line, int32_t column);
RslvName *rslvCreateNameList(const char *text, ASYMHandle context, uint32_t line, int32_t column,
                             LsList *possibleTypes, LsList *candidates);
void rslvFreeName(RslvName *name);
void rslv_PossibleTypesNameFromResolved(RslvName *name);
// As rslvCreateNameResolved and rslvCreateNameSubprogram, taking the text over instead of copying it.
RslvName *rslv_CreateNameResolvedOwning(char *text, ASYMHandle context, uint32_t line, int32_t column,
                                        RslvResolved *resolution);
RslvName *rslv_CreateNameSubprogramOwning(char *text, ASYMHandle context, uint32_t line, int32_t column,
                                          LsList *possibleTypes, LsList *candidates);
// A resolved name (kind 1 without parts) made over in place into the resolved name that
// rslvCreateResolved and rslv_CreateNameResolvedOwning would make of the same values; text is taken.
bool rslv_NameRefillable(const RslvName *name);
RslvName *rslv_NameResolvedRefill(RslvName *name, char *text, ASYMHandle context, uint32_t line, int32_t column,
                                  AcDeclEntity *type, ASYMHandle entity, ASYMHandle prefix, AcDeclRef *reference,
                                  int16_t staticKind, double staticValue);
LsList *rslv_TypeListNew();  // a list of type cells
// A resolved name given up and kept for rslv_NameResolvedRefill, or null; and the release of
// those kept (rslvInit does it too).
RslvName *rslv_KeptName();
void rslv_KeptNamesFree();
void rslv_KeptSelectorsFree();  // the selectors kept for new ones, as rslv_KeptNamesFree
RslvSubprogram *rslvCreateSubprogram(ASYMHandle symbol, AcDeclEntity *resultType);

// ---- expressions ----
RslvExpr *rslvCreateExprResolved(char *text, RslvResolved *resolution, ASYMHandle context);
RslvExpr *rslvCreateExprNumericLiteral(const char *text, AcDeclEntity *type, int16_t staticKind, double staticValue,
                                       ASYMHandle context);
RslvExpr *rslvCreateExprNULL(const char *text, ASYMHandle context);
RslvExpr *rslvCreateExprAggr(RslvAggr *associations, ASYMHandle context);
RslvExpr *rslvCreateExprShortCircuitOp(RslvExpr *left, RslvExpr *right, int16_t op, LsList *possibleTypes);
RslvExpr *rslvCreateExprAllocator(char *text, RslvResolved *resolution, ASYMHandle context);
RslvExpr *rslvCreateExprName(RslvName *name);  // consumes the name
void rslvFreeExpr(RslvExpr *expression);
void rslv_PossibleTypesExprFromResolved(RslvExpr *expression);

// ---- attributes ----
RslvAttr *rslvCreateAttr(RslvName *prefix, RslvAttrDsg *designator);
RslvAttrDsg *rslvCreateAttrDsgACCESS(const char *text, uint32_t line, int32_t column);
RslvAttrDsg *rslvCreateAttrDsgDIGITS(const char *text, uint32_t line, int32_t column);
RslvAttrDsg *rslvCreateAttrDsgDELTA(const char *text, uint32_t line, int32_t column);
RslvAttrDsg *rslvCreateAttrDsgRANGE(const char *text, uint32_t line, int32_t column);
RslvAttrDsg *rslvCreateAttrDsgSimN(const char *text, uint32_t line, int32_t column);
void rslvFreeAttr(RslvAttr *attribute);
void rslvFreeAttrDsg(RslvAttrDsg *designator);

// ---- associations, choices, ranges, constraints ----
RslvAggr *rslvCreateAggr(RslvExpr *ancestor, LsList *associations);  // null list: a new empty one
LsList *rslvCmponAscListNew();                                        // frees its associations
void rslvFreeAggr(RslvAggr *aggregate);
RslvChoice *rslvCreateChoiceSimExpr(RslvExpr *expression);
RslvChoice *rslvCreateChoiceNameRngC(RslvName *name, RslvRng *range);
RslvChoice *rslvCreateChoiceSimExprSimExpr(RslvExpr *low, RslvExpr *high);
RslvChoice *rslvCreateChoiceOthers();
LsList *rslvChoiceListNew();  // frees its choices
void rslvFreeChoice(RslvChoice *choice);
RslvCmponAsc *rslvCreateCmponAscChoiceExpr(LsList *choices, RslvExpr *expression);
RslvCmponAsc *rslvCreateCmponAscSimExprSimExpr(RslvExpr *low, RslvExpr *high);
RslvCmponAsc *rslvCreateCmponAscNameRngC(RslvName *name, RslvRng *range);
void rslvFreeCmponAsc(RslvCmponAsc *association);
RslvRng *rslvCreateRngName(RslvName *name);
RslvRng *rslvCreateRngSimExprSimExpr(RslvExpr *low, RslvExpr *high);
void rslvFreeRng(RslvRng *range);
RslvDscrRng *rslvCreateDscrRngRng(RslvRng *range);
RslvDscrRng *rslvDscrRngNameRngC(RslvName *name, RslvRng *range);
void rslvFreeDscrRng(RslvDscrRng *range);
RslvIdxC *rslvCreateIdxC();
void rslvFreeIdxC(RslvIdxC *constraint);
RslvConstrt *rslvConstrtRngC(RslvRng *range);
RslvConstrt *rslvCreateConstrtFltgPointC(RslvFltgPointC *constraint);
RslvConstrt *rslvCreateConstrtFixedPointC(RslvFixedPointC *constraint);
RslvConstrt *rslvCreateConstrtAggr(RslvAggr *associations);
void rslvFreeConstrt(RslvConstrt *constraint);
RslvFltgPointC *rslvCreateFltgPointC(RslvExpr *digits, RslvRng *range);
void rslvFreeFltgPointC(RslvFltgPointC *constraint);
RslvFixedPointC *rslvCreateFixedPointC(RslvExpr *delta, RslvExpr *digits, RslvRng *range);
void rslvFreeFixedPointC(RslvFixedPointC *constraint);
// Null (nothing taken) when the type mark has no resolution; the name stays the caller's.
RslvSubtyInd *rslvCreateSubtyIndTyMkConstrt(RslvName *typeMark, RslvConstrt *constraint, LsList *list);
void rslvFreeSubtyInd(RslvSubtyInd *indication);
RslvCArrDef *rslvCreateCArrDef(char *text, char *indexText, char *furtherText, LsList *ranges, int aliased,
                               RslvSubtyInd *component);
void rslvFreeCArrDef(RslvCArrDef *definition);
RslvSelector *rslvCreateSelectorSimN(const char *text, uint32_t line, int32_t column);
RslvSelector *rslvCreateSelectorCharacterLiteral(const char *text, uint32_t line, int32_t column);
RslvSelector *rslvCreateSelectorOpSymbol(const char *text, uint32_t line, int32_t column);
RslvSelector *rslvCreateSelectorALL(const char *text, uint32_t line, int32_t column);
void rslvFreeSelector(RslvSelector *selector);
RslvGenAsc *rslvCreateGenAsc(const char *formalName, uint32_t line, int32_t column, RslvExpr *actual);
void rslvFreeGenAsc(RslvGenAsc *association);
RslvContextItem *rslvCreateContextItemWith(LsList *names);
RslvContextItem *rslvCreateContextItemUse(LsList *names, int useType);
void rslvFreeContextItem(RslvContextItem *item);
RslvDiscrim *rslvCreateDiscrim(char *name, AcDeclEntity *identifier, AcDeclEntity *declaration,
                               AcDeclEntity *baseType, int hasDefault);
void rslvFreeDiscrim(RslvDiscrim *discriminant);
RslvIterScheme *rslvCreateIterSchemeWhile(uint32_t line, int32_t column, RslvExpr *condition);
RslvIterScheme *rslvCreateIterSchemeFor(uint32_t line, int32_t column, const char *parameterName,
                                        RslvDscrRng *range, ASYMHandle parameter);
void rslvFreeIterScheme(RslvIterScheme *scheme);
RslvNameExpr *rslvCreateNameExpr(const char *text, void *value);
void rslvFreeNameExpr(RslvNameExpr *pair);
RslvComponent *rslvCreateComponent(AcDeclEntity *prefixType, AcDeclEntity *component, AcDeclEntity *baseType,
                                   uint32_t line, int32_t column);
RslvEnumLit *rslvCreateEnumLit(void *w1, void *w2, void *w3, void *w4);

// ---- texts (each a new text) ----
char *rslv_TextJoinChoices(LsList *choices);  // "A | B => "
char *rslvTextJoinAggr(RslvAggr *aggregate);
char *rslvTextJoinIdxC(RslvIdxC *constraint);
char *rslvTextJoinNameList(LsList *records);  // records whose first field is their text
char *rslvTextJoinSelectedCmpon(RslvName *prefix, RslvSelector *selector);
char *rslvRemoveQuotes(const char *text);
char *rslvOperatorSymbolText(const char *text);  // null unless the last component is an operator symbol

// ---- attaching resolutions ----
void rslvMakeExprResolved(RslvExpr *expression, RslvResolved *resolution);
void rslvMakeNameResolved(RslvName *name, RslvResolved *resolution);
void rslvMakeNameResolvedAttr(RslvName *name, RslvResolved *resolution, RslvExpr *first, RslvExpr *second,
                              AcDeclEntity *attributeWord);
int rslvExprResolvedToType(RslvExpr *expression);
int rslvExprResolvedFrom(RslvExpr *expression);
void rslvExprToResolved(RslvExpr *expression);
void rslvAggrToExpr(RslvExpr *expression);

// ---- module state, errors, switches ----
enum {
  RSLV_ERR_NONE = 0,
  RSLV_ERR_TYPE = 101,
  RSLV_ERR_NOT_INTEGER = 102,
  RSLV_ERR_UNRESOLVED = 103,
  RSLV_ERR_NOT_SCALAR = 104,
  RSLV_ERR_NOT_VISIBLE = 105,
  RSLV_ERR_NOT_ARRAY = 106,
  RSLV_ERR_NO_STANDARD = 115,
  RSLV_ERR_NOT_BOOLEAN = 129,
  RSLV_ERR_NOT_REAL = 130,
  RSLV_ERR_DISCRIMINANTS = 133,
  RSLV_ERR_CONVERSION = 135,
  RSLV_ERR_NOT_STATIC = 138,
  RSLV_ERR_NOT_ADDRESS = 139,
  RSLV_ERR_NO_ADDRESS = 140,
};
struct ALDatabase;
using RslvMsgFunc = void (*)(int code, const char *file, int line, float fraction, const char *text);
void rslvInit(ALDatabase *store);
void rslv_Finish();
// The store and the switches the grammar actions set (rslv_module.cpp), read in line by every match.
struct RslvSwitches {
  ALDatabase *store = nullptr;
  int callMatch = 1;
  int endRef = 0;
  int unknownEntities = 1;
  int exceptionRef = 3;  // kept across rslvInit
};
extern RslvSwitches rslv_Switches;
inline ALDatabase *rslv_Store() { return rslv_Switches.store; }
int rslvErrCode();
int rslv_ErrCode();
void rslvErrClear();
const char *rslvErrText();
void rslv_ErrTextSet(const char *text);  // null keeps the old text
int rslv_ErrSet(int code, const char *text);
char *rslvErrPrint(const char *prefix);  // a new text: the prefix and the current code's message
void rslvMsgCallbackSet(RslvMsgFunc callback);
RslvMsgFunc rslv_MsgCallback();
void rslvCallMatchOn();
void rslvCallMatchOff();
inline int rslv_CallMatch() { return rslv_Switches.callMatch; }
void rslvEndRefOn();
void rslvEndRefOff();
inline int rslv_EndRef() { return rslv_Switches.endRef; }
void rslvUnknownEntitiesOn();
void rslvUnknownEntitiesOff();
inline int rslv_UnknownEntities() { return rslv_Switches.unknownEntities; }
void rslvExcptnRefRaise();
void rslvExcptnRefHandle();
void rslvExcptnRefUse();
inline int rslv_ExcptnRef() { return rslv_Switches.exceptionRef; }

// ---- compatibility and predicates ----
int rslv_TypesCompatible(ASYMHandle context, LsList *possibleTypes, AcDeclEntity *target, AcDeclEntity **chosen);
int rslv_TypeMarksCompatible(ASYMHandle context, LsList *possibleTypes, AcDeclEntity *target,
                             AcDeclEntity **chosen);
int rslvTypePairCompatible(AcDeclEntity *a, AcDeclEntity *b);
int rslv_IsClassWideAncestor(AcDeclEntity *p, AcDeclEntity *q);
int rslv_PrivateTypeVisible(ASYMHandle context, AcDeclEntity *type);
int rslv_TypeOfAccessed(AcDeclEntity *target, RslvExpr *expression);
void rslvCommonTypes2(ASYMHandle context, LsList *a, LsList *b, LsList **out);
void rslvCommonTypes3(ASYMHandle context, LsList *a, LsList *b, LsList *c, LsList **out);
int rslvTypesAllMatch(LsList *handles);
int rslvHasRootTypeParam(RslvName *name);
int rslvIsBooleanType(AcDeclEntity *type);
int rslv_IsBooleanType(AcDeclEntity *type, int *yes);
int rslvClassWideOperand(RslvAggr *associations, AcDeclEntity *target, AcDeclEntity **out);
int rslvNameIsConversionOrAccessCall(RslvName *name);
int rslvResolvedIsType(RslvResolved *resolution);
int rslvResolvedIsObject(RslvResolved *resolution);
int rslvResolvedIsException(RslvResolved *resolution);
int rslvSymIsSubprogram(ASYMHandle symbol);
int rslvResolvedIsEntry(RslvName *name);
int rslvResolvedIsTask(RslvName *name);
int rslvNameDenotes(RslvName *name, ASYMHandle entity);
int rslvAttrIsRange(RslvAttr *attribute);
int rslvExprIsUniversal(RslvExpr *expression);
int rslvExprIsResolved(RslvExpr *expression);
int rslvNameIsResolved(RslvName *name);
int rslv_IsOperatorSymbol(const char *text);
int16_t rslv_SymKind(ASYMHandle symbol);         // 23 for the null handle
int16_t rslv_TypeMarkClass(AcDeclEntity *type);  // the class of its type mark
char *rslvNamePrefixText(const char *text);
void rslvExprSetType(RslvExpr *expression, AcDeclEntity *type);
void rslvNameSetType(RslvName *name, AcDeclEntity *type);

// ---- static evaluation ----
// An evaluator reads its operands' resolutions (an operand without one gives kind 4) and answers
// the static kind, the value and an error flag (1 for an integer division by zero, or a zero base
// raised to a negative exponent).
using RslvStaticBinary = void (*)(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
using RslvStaticUnary = void (*)(RslvExpr *operand, int16_t *kind, double *value, int *error);
void rslv_StaticAdd(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticSub(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticMul(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticDiv(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticRem(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticMod(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticEq(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticNe(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticLt(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticLe(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticGt(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticGe(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticAnd(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticOr(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticXor(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticExp(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error);
void rslv_StaticPlus(RslvExpr *operand, int16_t *kind, double *value, int *error);
void rslv_StaticNeg(RslvExpr *operand, int16_t *kind, double *value, int *error);
void rslv_StaticAbs(RslvExpr *operand, int16_t *kind, double *value, int *error);
void rslv_StaticNot(RslvExpr *operand, int16_t *kind, double *value, int *error);
// Selectors by operator text without quotes (reserved words with case ignored); null: none.
RslvStaticBinary rslvStaticBinaryOp(const char *op);
RslvStaticBinary rslvStaticAddingOp(const char *op);
RslvStaticBinary rslvStaticMultiplyingOp(const char *op);  // any text but * / mod: rem
RslvStaticBinary rslvStaticRelationalOp(const char *op);
RslvStaticUnary rslvStaticUnaryOp(const char *op);
RslvStaticUnary rslvStaticUnaryAddingOp(const char *op);   // any text but -: plus
char *rslvStaticConcat(RslvExpr *left, RslvExpr *right);   // a new text, or null
// The result type of a predefined operator on universal operands (right null: unary), or null.
AcDeclEntity *rslvStaticBooleanResult(const char *op, RslvResolved *left, RslvResolved *right);
int rslvResolveExprStatic(RslvExpr *expression);  // 0, or 138 unless it ends universal

// ---- names and overload resolution ----
// Always a name: an overloaded one with S as its candidate, or S resolved with its reference
// recorded. The text is taken.
RslvName *rslvMatchSymbol(ASYMHandle symbol, ASYMHandle prefix, int force, char *text, ASYMHandle context,
                          uint32_t line, int32_t column);
// As rslvMatchSymbol; a resolved symbol is made in reuse instead of a new name when reuse can take
// it (rslv_NameRefillable), and the name answered is then reuse.
RslvName *rslv_MatchSymbolInto(RslvName *reuse, ASYMHandle symbol, ASYMHandle prefix, int force, char *text,
                               ASYMHandle context, uint32_t line, int32_t column);
int rslvNameSimN(ASYMHandle context, uint32_t line, int32_t column, const char *text, RslvName **out);  // 0, 115, 137
// A name of a context clause: the library units of that name, parent units left out.
int rslvNameSimNLibUnit(ASYMHandle context, uint32_t line, int32_t column, const char *text, RslvName **out);  // 0, 115, 137
void rslv_PruneParentUnits(LsList *list);
void rslvPruneCandidates(LsList *list);
void rslvPruneByProfile(LsList *list, int typesOnly);  // elements begin with an ASYMHandle
void rslvPruneRootTypeOps(RslvName *name);
int rslv_ProfileMatches(ASYMHandle candidate, ASYMHandle profile);
int rslvResolveRenamedSubprog(RslvName *name, ASYMHandle profile);  // 0, 103 or 136
// A selected component (kind 4) of a resolved prefix; the first element of the selector's list is
// the chosen RslvComponent (the list frees it).
int rslvResolveSelectedCmpon(RslvName *name);

// ---- call results, indexed components, targets ----
RslvResolved *rslvCreateResolvedFromCallWithParams(RslvName *name, RslvAggr *associations);
void rslv_CallParamRefsCopy(RslvResolved *resolution, RslvAggr *associations);
void rslvMakeResolvedFromIndexedCmpon(RslvName *name, RslvAggr *associations);
void rslv_MoveName(RslvName *destination, RslvName *source);  // the destination keeps its position
int rslvResolveTargetName(RslvExpr *expression, AcDeclEntity *type);  // 1 when re-matched as a variable
int rslv_ResolveTargetCall(RslvExpr *expression, AcDeclEntity *type);
int rslv_ResolveAccessTarget(RslvExpr *expression, AcDeclEntity *type);  // 0 or 101
int rslvExprResolveUnknown(RslvExpr *expression);

// ---- shapes of association lists, discriminants ----
int rslv_IsOneDimArray(AcDeclEntity *type);
int rslv_NameInList(LsList *texts, const char *text);  // case ignored
int rslvAggrIsIndices(AcDeclEntity *type, RslvAggr *list);
int rslvIsEntryFamilyIndex(AcDeclEntity *declaration, RslvAggr *list);
int rslvAggrIsSlice(AcDeclEntity *type, RslvAggr *list);
int rslv_AttrNameMatchesType(RslvAttr *attribute, AcDeclEntity *type);  // an access attribute of the type
int rslv_MatchesSubprogAccess(RslvExpr *expression, AcDeclEntity *type);
// The discriminant at a position (1..n): *name gets a new copy of its name; null outs are skipped.
// Outside 1..n: 118, with the outs cleared.
int rslvDiscrimAtPosition(LsList *discriminants, int32_t position, char **name, AcDeclEntity **identifier,
                          AcDeclEntity **declaration, AcDeclEntity **baseType, int *hasDefault);
int rslvDiscrimByName(LsList *discriminants, const char *name, AcDeclEntity **identifier,
                      AcDeclEntity **declaration, AcDeclEntity **baseType, int *hasDefault);  // 0 or 118

// ---- whether an expression can be of a type (nothing reported) ----
int rslv_AggrMatchesType(RslvExpr *expression, AcDeclEntity *type);
int rslv_AggrMatchesTypeMark(RslvExpr *expression, AcDeclEntity *type);  // plain expressions by type mark
int rslv_ArrayAggrMatches(AcDeclEntity *type, RslvAggr *aggregate);
int rslv_ArrayAggrDimMatches(RslvAggr *list, AcDeclEntity *type, LsList *indices, int32_t dimension,
                             AcDeclEntity *component);
void rslv_AggrChoiceNamesResolve(LsList *associations);
int rslv_RecordAggrMatches(AcDeclEntity *type, RslvAggr *aggregate);
// Discriminants: an AL handle list. 0 with *values a new list of one double cell per discriminant,
// or 133 (the given text) or the code of a failing resolution.
int rslv_ResolveDiscrims(RslvAggr *aggregate, LsList *discriminants, const char *text, LsList **values);

// ---- expressions to a type, or bottom-up ----
int rslvResolveExprToType(RslvExpr *expression, AcDeclEntity *type);
int rslv_ResolveExprToTypeByClass(RslvExpr *expression, AcDeclEntity *type, int16_t cls, int retry);
int rslv_ResolveLiteralToType(RslvExpr *expression, AcDeclEntity *type);
int rslv_ResolveStringToType(RslvExpr *expression, AcDeclEntity *type);
int rslv_ResolveExprToAccessed(RslvExpr *expression, AcDeclEntity *type);
int rslvResolveShortCircuitToType(RslvExpr *expression, AcDeclEntity *type);
int rslvResolveExpr(RslvExpr *expression);  // 0 when resolved afterwards, else 103
// *out: the name itself when computed statically, a rebuilt name (the old one freed), or null. A
// builder that fails leaves the name without its parts and gives 103.
int rslvMakeExpResolvedWithUniversals(RslvName *name, RslvName **out);
int rslvResolveAddressExpr(RslvExpr *expression);  // 0, 103, 115, 139 or 140

// ---- names to a type, expressions of a class ----
int rslvResolveNameToType(RslvName *name, AcDeclEntity *type);  // 0, 101, 103, 105 or a step's code
// Its steps by name kind: 2 overloaded subprogram, 3 indexed component, 4 selected component,
// 9 operator symbol, 8 name list, 5 and 6 attribute.
int rslv_ResolveSubprogNameToType(RslvName *name, AcDeclEntity *type);  // 0, 101, 103 or a code of the call
int rslv_ResolveIdxedCmponToType(RslvName *name, AcDeclEntity *type);
int rslv_ResolveSelectedToType(RslvName *name, AcDeclEntity *type);  // 0, 101, 103 or a step's code
int rslv_ResolveOpSymbolToType(RslvName *name, AcDeclEntity *type);  // 0 or 101
int rslv_ResolveNameListToType(RslvName *name, AcDeclEntity *type);  // 0 or 101
int rslv_ResolveAttrNameToType(RslvName *name, AcDeclEntity *type);  // 1 when it made a resolution

// ---- aggregates and constraints ----
int rslvResolveAggrToType(RslvExpr *expression, AcDeclEntity *type);
int rslv_ResolveExprToTypeRec(RslvExpr *expression, AcDeclEntity *array, LsList *indices, int32_t dimension,
                              AcDeclEntity *component);
// 0, an error code, or 1 without an error when the ancestor part is unresolved. The aggregate ends
// with a resolution of the record type, also after an error.
int rslv_MakeRecordAggrResolvedToType(RslvExpr *expression, AcDeclEntity *record);
int rslvResolveIndexConstraintToType(RslvAggr *list, AcDeclEntity *type);        // 0, 119 or 120
int rslvResolveDiscrimConstraintToType(RslvAggr *list, LsList *discriminants);  // RslvDiscrim list
int rslvResolveDscrRngNameToType(RslvRng *range, AcDeclEntity *type);

// ---- expressions of a required class ----
void rslv_ResolveCallCandidate(RslvExpr *expression);
int rslvResolveExprInteger(RslvExpr *expression);   // 0, 102, 103
int rslvResolveExprReal(RslvExpr *expression);      // 0, 130, 103
int rslvResolveExprScalar(RslvExpr *expression);    // 0, 104, 103
int rslvResolveExprDiscrete(RslvExpr *expression);  // 0, 131, 103
int rslvResolveExprBoolean(RslvExpr *expression);   // 0, 129, 103, 115
int rslvResolveExprDuration(RslvExpr *expression);  // 0, 132, 103, 115
int rslvResolveExprToTypes(RslvExpr *expression);   // an access type: 0, 101, 103
int rslv_IsDurationType(AcDeclEntity *type, int *yes);  // 0 or 115

// ---- parameters and conversions ----
int rslvCheckParams(ASYMHandle candidate, RslvAggr *list);  // 1 when the actuals can match; nothing set
// The same, an actual naming an unknown entity (a placeholder without type) fitting any formal.
int rslvCheckParamsUnknownFit(ASYMHandle candidate, RslvAggr *list);
int rslvAggrNamesUnknown(RslvAggr *list);  // 1 when an actual of the list names an unknown entity
int rslvConvertType(RslvName *typeMark, RslvAggr *list, RslvResolved **out);
RslvResolved *rslv_ConversionResolved(RslvName *typeMark, RslvAggr *list);
int rslv_ConversionOperandResolve(RslvExpr *expression);
int rslv_ResolveToSinglePossibleType(RslvExpr *expression);
int rslv_ConversionOperandStatic(RslvExpr *expression, int integer);  // 0 or 138

// ---- calls and parameter associations, indices and slices ----
// The call of the name's entity with the actuals; 0 with the call's value in *out (the call
// reference first among its references), or 109 .. 113 or a step's code, with nothing recorded.
int rslvResolveParams(RslvName *name, RslvAggr *list, int dispatching, RslvResolved **out);
void rslv_ParamLinks(AcDeclEntity *context, AcDeclEntity *formal, RslvExpr *actual, uint32_t line, int32_t column);
int rslvResolveCallName(RslvName *name);  // 0, or 103 returned without being set
int rslvResolveNameFromCall(RslvName *name, RslvSubprogram *candidate, RslvName **out);
int rslvNameFromSingleCandidate(RslvName *name);
// An entry family's index resolved to its index type; an overloaded name's first candidate is
// marked with the name. *out (when asked): a copy of the name's resolution without prefix.
int rslvResolveEntryFamilyIndex(RslvName *name, RslvAggr *list, RslvResolved **out);
int rslvGenInstanCheck(ASYMHandle generic, void *instantiation);  // always 0
int rslvResolveIndices(RslvName *name, RslvAggr *list);                     // 0, 106 or 108
int rslvResolveSlice(RslvName *name, RslvAggr *list, RslvResolved **out);  // 0 or 114
