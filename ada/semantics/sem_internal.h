// What the three semantic modules (exp, dec, stmt) share among their own files: the stores they
// keep, the operations on their error states, the renumbering of other modules' errors into
// their codes, the list callbacks and small steps the grammar actions use.
//
// The operations the front end calls (exp.h) live only in files that define nothing the layers
// below or the front end's driver call for another reason, so that the front end's tests can put
// their double of exp.h in place of those files.
#pragma once
#include <strings.h>

#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"
#include "base/list.h"

// ---- exp ----
ALDatabase *exp_Store();
int exp_ErrCode();
void exp_ErrTextSet(const char *text);  // a copy replaces the text; null keeps it
int exp_ErrSet(int code, const char *text);
// Another module's pending error as an exp code, with that module's text; its code is cleared.
int exp_RslvErrTake();
int exp_DecErrTake();
int exp_StmtErrTake();
// The mapping alone (no state touched): the exp code of a resolver, dec or stmt code.
int exp_RslvCodeOf(int resolverCode);
int exp_DecCodeOf(int decCode);
int exp_StmtCodeOf(int stmtCode);
int exp_TraceBinaryOps();  // the debug switch expbinop:trace

// Free callbacks of the grammar's lists.
void exp_CBStringRefFree(void *reference);
void exp_CBListFree(void *list);
void exp_CBNameFree(void *name);
void exp_CBContextItemFree(void *item);
void exp_CBCmponAscFree(void *association);
// A copy of the three words at the end of a handle list (a list of ASYMHandle copies).
void exp_AddToHandleList(LsList *list, ASYMHandle handle);
LsList *exp_HandleListNew();
// A numeric literal's type (universal_integer or universal_float), value kind (3 integer, 1 real)
// and value; based literals are computed in their base.
int exp_NumericLiteral(const char *text, AcDeclEntity **type, int16_t *kind, double *value);

// ---- dec ----
ALDatabase *dec_Store();
int dec_ErrCode();
void dec_ErrTextSet(const char *text);
int dec_ErrSet(int code, const char *text);
int dec_RslvErrTake();
int dec_RslvCodeOf(int resolverCode);
void dec_LinkParamsStore(int flag);
void dec_PlaceholderNote(AcDeclEntity *placeholder);  // dropped at the file's end unless a unit took it over
void dec_ResetState();  // what decReset does: the pending incomplete-array list and the origins go
void dec_TypeRefSet(int on);
int dec_TypeRef();
LsList *dec_IncompleteArrays();  // the pending incomplete-array list, or null
void dec_IncompleteArraysSet(LsList *list);  // the old one is destroyed

// ---- stmt ----
ALDatabase *stmt_Store();
int stmt_ErrCode();
void stmt_ErrTextSet(const char *text);
int stmt_ErrSet(int code, const char *text);
int stmt_RslvErrTake();
int stmt_RslvCodeOf(int resolverCode);
void exp_ErrReset();  // no code, the empty text (start)

// ---- names (exp_names.cpp, exp_selected.cpp) ----
struct RslvName;
struct RslvSelector;
// The component a selector names in a type, through access, class-wide, private and derived types;
// 1 when found (for the selector all: the designated type, or an access-to-function type itself).
int exp_SelectedCmponLookup(AcDeclEntity *type, RslvSelector *selector, AcDeclEntity **componentType,
                            AcDeclEntity **component);
// The selected component P.S. consume: P and S are the action's on every path (the grammar's
// convention); else, on failure, they are left to the caller (the resolver's rebuilding).
int exp_NameSelected(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume);
int exp_NameSelectedCmponResolved(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume);
int exp_NameSelectedCmponOverload(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume);
// The name's resolution's references (one-word cells of AcDeclRef pointers), or null.
LsList *exp_NameRefs(RslvName *name);

// ---- compilation units and context clauses (exp_context.cpp, exp_unit_names.cpp) ----
// Applies a unit's context clause (items stay the caller's); the exp code, 138 with the collected
// problems.
int exp_Context(ASYMHandle unit, LsList *items, AcDeclEntity *unitDeclaration);
int exp_NameSimNLibUnit(ASYMHandle unit, uint32_t line, uint16_t column, const char *text, RslvName **out);
// Resolves the identifiers first .. last (0-based, inclusive) of a list of string references as one
// expanded name; dot: retype the references of the name so far as dot references after each step.
RslvName *exp_ExpandedNamePart(ASYMHandle context, LsList *identifiers, int first, int last, bool dot);
char *exp_ExpandedNameText(LsList *identifiers);  // new texts; null for a null list
char *exp_ParentNameText(LsList *identifiers);    // null for a null list or a single identifier
void exp_ParentNamePosition(LsList *unitName, LsList *separateParent, uint32_t *line, uint16_t *column);
void exp_ParentNameRefs(ASYMHandle unit, LsList *unitName, LsList *separateParent);
int exp_ReplacePU(ASYMHandle old, ASYMHandle parent, const char *name, AcDeclEntity *declaration, int flag,
                  int kind, ASYMHandle *result);

// ---- expressions (exp_operators.cpp, exp_primaries.cpp) ----
struct RslvExpr;
struct RslvAggr;
// The operator call op(left, right) (right null: unary); eval the operator's static evaluator or null.
// Both take their operands; 0 on success (the code left to the caller), else the code they set.
int exp_ExprExprBinaryOpExpr(ASYMHandle context, uint32_t line, uint16_t column, const char *op, RslvExpr *left,
                             RslvExpr *right, void (*eval)(RslvExpr *, RslvExpr *, int16_t *, double *, int *),
                             RslvExpr **out);
int exp_ExprUnaryOpExpr(ASYMHandle context, uint32_t line, uint16_t column, const char *op, RslvExpr *operand,
                        void (*eval)(RslvExpr *, int16_t *, double *, int *), RslvExpr **out);
RslvAggr *exp_AggrCreate(RslvExpr *ancestor);
void exp_AggrCmponAscAdd(RslvAggr *aggregate, void *association);  // an RslvCmponAsc, or null
RslvAggr *exp_AggrFromExpr(RslvExpr *expression);                  // one positional association
void exp_AggrExprAdd(RslvAggr *aggregate, RslvExpr *expression);

// ---- attributes and calls (exp_attributes.cpp, exp_attribute_codes.cpp, exp_calls.cpp) ----
struct RslvAttr;
// The actions whose failed attribute evaluations are translated, each a column of one table.
enum ExpAttrAction {
  EXP_ATTR_NAME_ATTR,    // expNameAttr
  EXP_ATTR_ATTR,         // expAttr (an attribute of an attribute)
  EXP_ATTR_IDXED,        // exp_NameIdxedCmponAttr
  EXP_ATTR_SELECTED,     // exp_NameSelectedCmponAttr
  EXP_ATTR_PRIMARY,      // expPriName and expRngName
};
// The attribute module's pending code as the action's exp code (0: no error, the attribute name
// stays unresolved), the attribute's text as error text where the table names it; the module's
// code is cleared unless the table keeps it pending.
int exp_AttrErrTake(ExpAttrAction action, const char *attributeText);
// An attribute name without arguments (kind 5) evaluated in place for a primary or, range set, a
// range (whose attribute prefix must then be resolved: else 103): 0 (also when there is nothing to
// evaluate), else the code set; on failure the name is released.
int exp_AttrNameEvaluate(RslvName *name, bool range);
// Before P'Class: a private type of the region where P'Class is written becomes tagged, with its
// class-wide type.
void exp_NameAttrClassTaggedSet(RslvName *prefix);
int exp_NameSelectedCmponAttr(RslvName *prefix, RslvSelector *selector, RslvName **out, bool consume);
int exp_NameIdxedCmponAttr(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
// The indexed component or call prefix(aggregate). consume as for exp_NameSelected.
int exp_NameIdxed(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
// Its cases by the prefix: E(I) of an entry family whose index is not applied yet, an overloaded
// name, a resolved one, an unresolved indexed or selected component.
bool exp_NameIsEntryFamilyCall(RslvName *prefix);
int exp_NameIdxedCmponEntryFamily(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
int exp_NameIdxedCmponSubprogCall(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
int exp_NameIdxedCmponResolved(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
int exp_NameIdxedCmponIdxedCmpon(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
int exp_NameIdxedCmponSelectedCmpon(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume);
// ---- discriminants (exp_aggregates.cpp) ----
// A new list of RslvDiscrim: the type's discriminants in order (empty for none or a null type).
LsList *exp_DiscriminantList(AcDeclEntity *type);

// ---- representation clauses and external names (dec_rep_attributes.cpp, dec_external_names.cpp) ----
void dec_ExternalNamesStart();  // the run's empty table
void dec_ExternalNamesEnd();
void dec_SystemReferenced(ASYMHandle context);  // the context's unit refers to package System
// An address clause's expression resolved to System.Address for what can have an address (objects,
// constants, entries, package, task and protected specs); 0, or the resolver's code left pending.
int dec_AddressResolve(AcDeclEntity *declaration, RslvExpr *expression);
// An attribute module's code of an attribute definition clause as the exp code, set with its text;
// the attribute and the expression are released.
int exp_RepAttrErrTake(int attributeCode, RslvAttr *attribute, RslvExpr *expression);

// ---- derived types (dec_derived.cpp) ----
// The parent's primitive subprograms as hidden copies for the derived type, and an enumeration
// parent's literals as literals of the derived type; 0 or 139.
int dec_CreateDerivedSubprogs(ASYMHandle parent, ASYMHandle derived, uint32_t line, int32_t column);
int dec_CreateDerivableEnumLits(ASYMHandle parent, ASYMHandle derived, uint32_t line, int32_t column);
// A private type completed by a derivation: the overriding relations of the partial view's
// operations against the full type's ancestors.
void dec_PartialViewOpsCheck(AcDeclEntity *full, AcDeclEntity *partial);
// ---- program units (exp_unit_lookups.cpp, exp_subprogram_heads.cpp, exp_implicit_function.cpp) ----
// The parent unit of a child: 161 or 168 (out of date) when it is not found, 171 when it may not be
// generic or is no package, each set as the exp code with the parent's text; 0 when found or nothing
// set; -1 when the scopes failed otherwise. *outOfDate: the lookup's flag.
int exp_ParentUnitLookup(const char *parentText, int allowGeneric, ASYMHandle *parent, int *outOfDate);
// The parent body, stub and spec of a subunit: 161 or 168 with the parent's text, 162 with
// stubText, set as the exp code; 0 or -1 as above.
int exp_SubunitLookup(const char *name, const char *parentText, const char *stubText, int kind, ASYMHandle *parent,
                      ASYMHandle *stub, ASYMHandle *spec);
// Links a library unit to its parent: as a subunit when the stub was found too, else as a child
// (parentText given); the model's code.
int exp_UnitParentLink(AcDeclEntity *unit, ASYMHandle parent, ASYMHandle stub, const char *separateText,
                       const char *parentText, uint32_t line, uint16_t column);
// Records that a unit was analysed (key kinds: 1 body, 3 spec, 4 spec and body).
void exp_ParseCount(const char *name, const char *parentText, int keyKind, ASYMHandle unit);
// The head of a function or procedure; lists taken over as by expFunctionDesignator.
int exp_SubprogramHead(ASYMHandle region, LsList *name, bool function, int predefinedOperator, int enumeration,
                       LsList *contextItems, LsList *separateParent, int privateUnit, int formal, ASYMHandle *unit);
// Set by a subunit's head, which records the unit's analysis itself; read and cleared by the
// library body's start that follows, and cleared at every file's end.
int exp_SubunitCounted();
void exp_SubunitCountedSet(int on);
// Destroys the parameter list a parameter specification handed out that no completing action took
// (the parser dropped it at a syntax error).
void exp_ParameterListDrop();

// ---- objects, components, discriminants and numbers (exp_declared.cpp) ----
struct RslvSubtyInd;
// A reference of the public kind (1 set, 2 set init) from one declaration to another, placed at the
// target's own position; 187 when the model fails.
int exp_DeclRefAtTarget(AcDeclEntity *from, AcDeclEntity *target, int kind);
// An expression resolved to a type; the resolver's error taken over (its exp code answered) when not.
int exp_ExprToType(RslvExpr *expression, AcDeclEntity *type);
// "<head> := <expression>", or the head alone without an expression; a new text.
char *exp_DefaultText(const char *head, RslvExpr *expression);
// The declaration cells of a list the identifier actions made (null cells skipped).
AcDeclEntity *exp_DeclOf(const LsElement *cell);
// ---- generic instantiation (exp_instantiation.cpp) ----
void exp_CBGenAscFree(void *association);  // an RslvGenAsc
// Frees the associations made by expGenAsc that no list took (the parser's error recovery drops them).
void exp_GenAscDropPending();
// ---- names (exp_names.cpp, exp_selected.cpp) ----
// Whether text is the lower-case word in any letter case; most names differ at the first letter,
// which is compared before the whole texts are.
inline bool exp_TextIsWord(const char *text, const char *word) {
  const char c = text[0] >= 'A' && text[0] <= 'Z' ? char(text[0] + ('a' - 'A')) : text[0];
  return c == word[0] && strcasecmp(text, word) == 0;
}
