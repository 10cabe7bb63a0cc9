// The grammar actions of representation clauses: record representation clauses with their
// alignment and component clauses, enumeration representation clauses, attribute definition
// clauses (handed to the attribute module, whose codes become the analysis's) and address clauses.
// What is kept is exact and small: representation properties of the declarations concerned and
// the references to the components named; values that are not static record nothing.
#include "ada/library/ac_type_decls.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

namespace {

// ExpNode pointers are reinterpreted with no check of what they point to, so an action must cast
// each argument to the kind the grammar passes in that position. A null node stays null through
// the cast. The clause actions below own the nodes they are given and release them on success and
// failure alike.
RslvName *nameOf(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
RslvExpr *exprOf(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }

// False for a null or unresolved expression as well, so a caller may read
// e->resolution->staticValue straight after a true answer.
bool isStatic(const RslvExpr *e) { return e && e->resolution && e->resolution->staticKind != RSLV_NOT_STATIC; }

const char *textOf(const char *text) { return text ? text : ""; }

}  // namespace

// Translates an attribute module code through the table and releases both nodes. Code 110, for
// example, becomes 133 with the expression's text, while 101 becomes 147 with the attribute's. A
// code with no row gives 187 and an empty text.
int exp_RepAttrErrTake(int attributeCode, RslvAttr *attribute, RslvExpr *expression) {
  struct Row {
    int from, to;
    bool attributeText;  // else the expression's
  };
  static const Row rows[] = {{101, 147, true},  {103, 144, true},  {104, 148, true},  {110, 133, false},
                             {111, 102, false}, {112, 130, false}, {113, 103, false}, {119, 101, false}};
  int code = 187;
  const char *text = "";
  for (const Row &row : rows)
    if (row.from == attributeCode) {
      code = row.to;
      text = row.attributeText ? (attribute ? textOf(attribute->text) : "") : (expression ? textOf(expression->text) : "");
      adaattErrClear();
      break;
    }
  // The text may point into the attribute or the expression, so the error is set before either is
  // released.
  exp_ErrSet(code, text);
  rslvFreeAttr(attribute);
  rslvFreeExpr(expression);
  return code;
}

// Leaves *type null on any error and also for a missing head, which counts as success. The actions
// that take the type therefore test type.declaration before recording anything.
int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  *type = ASYMHandle{};
  RslvName *name = nameOf(head);
  if (!name) return exp_ErrSet(0, "");
  int code = 0;
  if (!name->resolution)
    code = 105;
  else if (!rslvResolvedIsType(name->resolution) || asymHandleIsNull(name->resolution->entity))
    code = 117;
  else
    *type = name->resolution->entity;
  exp_ErrSet(code, code ? textOf(name->text) : "");
  rslvFreeName(name);
  return code;
}

void expRecordRepClause(ASYMHandle type, ExpNode *alignment) {
  RslvExpr *e = exprOf(alignment);
  // Without a type or a static value the alignment is dropped silently; the action has no error to
  // return.
  if (type.declaration && isStatic(e)) acRepClauseValue(type.declaration, "record_align", e->resolution->staticValue);
  rslvFreeExpr(e);
}

void expCmponClause(ASYMHandle type, ExpNode *nameNode, ExpNode *positionNode, ExpNode *rangeNode) {
  RslvName *name = nameOf(nameNode);
  RslvExpr *position = exprOf(positionNode);
  auto *range = reinterpret_cast<RslvRng *>(rangeNode);
  if (name && type.declaration) {
    // The clause names a component, not a visible entity, so its name is made into a temporary
    // selector and looked up inside the record type.
    RslvSelector *selector = rslvCreateSelectorSimN(name->text, name->line, name->column);
    AcDeclEntity *componentType = nullptr, *component = nullptr;
    if (exp_SelectedCmponLookup(type.declaration, selector, &componentType, &component) && component) {
      decRefAdd(type, component, name->line, name->column, 15, nullptr);
      if (isStatic(position)) acRepClauseValue(component, "position", position->resolution->staticValue);
      if (range && range->kind == 2) {
        auto *low = static_cast<RslvExpr *>(range->part1), *high = static_cast<RslvExpr *>(range->part2);
        // The two bits are recorded together or not at all: a component clause with range 0 .. 7
        // gives first_bit 0 and last_bit 7, but one bound that is not static leaves both out.
        if (isStatic(low) && isStatic(high)) {
          acRepClauseValue(component, "first_bit", low->resolution->staticValue);
          acRepClauseValue(component, "last_bit", high->resolution->staticValue);
        }
      }
    }
    rslvFreeSelector(selector);
  }
  rslvFreeRng(range);
  rslvFreeExpr(position);
  rslvFreeName(name);
}

// Nothing is recorded from the clause; both nodes are only released.
void expEnumRepClause(ExpNode *head, ExpNode *aggregate) {
  rslvFreeAggr(reinterpret_cast<RslvAggr *>(aggregate));
  rslvFreeName(nameOf(head));
}

int expLengthClause(ExpNode *attributeNode, ExpNode *expressionNode) {
  auto *attribute = reinterpret_cast<RslvAttr *>(attributeNode);
  RslvExpr *expression = exprOf(expressionNode);
  if (!attribute || !expression) {
    rslvFreeAttr(attribute);
    rslvFreeExpr(expression);
    return exp_ErrSet(0, "");
  }
  // On failure exp_RepAttrErrTake releases both nodes, so the releases below must not run as well.
  if (const int code = adaattRepAttr(attribute, expression); code != 0)
    return exp_RepAttrErrTake(code, attribute, expression);
  rslvFreeAttr(attribute);
  rslvFreeExpr(expression);
  return exp_ErrSet(0, "");
}

int expAddressClause(ExpNode *nameNode, ExpNode *expressionNode) {
  RslvName *name = nameOf(nameNode);
  RslvExpr *expression = exprOf(expressionNode);
  int code = 0;
  if (name) {
    // Done even when the expression is missing or the name is unresolved.
    dec_SystemReferenced(name->context);
    if (expression) {
      // The order matters: the resolution must exist before its entity is tested, and the entity
      // must not be null before its declaration is used.
      if (!name->resolution)
        code = exp_ErrSet(103, textOf(name->text));
      else if (asymHandleIsNull(name->resolution->entity))
        code = exp_ErrSet(174, textOf(name->text));
      else if (dec_AddressResolve(name->resolution->entity.declaration, expression) != 0)
        code = exp_RslvErrTake();
    }
  }
  rslvFreeExpr(expression);
  rslvFreeName(name);
  return code ? code : exp_ErrSet(0, "");
}
