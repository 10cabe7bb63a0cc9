// Steps that many declaration actions share: handing a declaration out, the anonymous types of
// access parameters, access discriminants and object declarations with an array definition, and
// the application of a subtype indication's constraint by its kind.
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/str.h"

namespace {

// Serves as both the entity's name and its symbol, so several anonymous types in one scope share
// it.
constexpr const char *kAnonymousType = "_anonymous_type";

// The handle stays null until the last step, entering the type in the scope. Whichever step fails,
// the code is 139.
int anonymousType(ASYMHandle scope, uint32_t line, int32_t column, ASYMHandle *out) {
  *out = ASYMHandle{};
  ALDatabase *store = dec_Store();
  AcDeclEntity *type = nullptr;
  if (acType(store, 0, scope.declaration, kAnonymousType, nullptr, &type, nullptr) != 0 || !type)
    return dec_ErrSet(139, "");
  if (acAnonymousSet(store, type) != 0 || acDeclPosition(store, type, line, column) != 0)
    return dec_ErrSet(139, "");
  if (asymSymAdd(scope, kAnonymousType, type, type, ASYM_TYPE, out) != 0) return dec_ErrSet(139, "");
  return 0;
}

void resolveBound(RslvExpr *bound) {
  // A bound resolved earlier is left alone, which lets decConstrtRange be called again on the same
  // range.
  if (!bound || bound->resolution) return;
  const int status = rslvResolveExpr(bound);
  if (status == 0) return;
  // The resolver answered without leaving its code: the bound stays unresolved all the same.
  if (rslvErrCode() == 0) rslv_ErrSet(status, bound->text);
  // The code is not returned: the error is left with dec and the caller goes on to the next bound.
  dec_RslvErrTake();
}

// The text of a choice that may be a discriminant's simple name, or null.
const char *choiceName(const RslvChoice *choice) {
  if (!choice || choice->kind != 1) return nullptr;
  const auto *expression = static_cast<const RslvExpr *>(choice->part1);
  // Only an expression that consists of a name can be a discriminant's name; anything else ends
  // the search in discrimNamed.
  if (!expression || expression->kind != 7 || !expression->operand) return nullptr;
  const auto *name = static_cast<const RslvName *>(expression->operand);
  return name->kind == 7 || name->kind == 1 ? name->text : nullptr;
}

// A named association's choices looked up up to the first that names no discriminant.
bool discrimNamed(const LsList *choices, LsList *discriminants) {
  for (LsElement *e = choices ? choices->first : nullptr; e; e = e->next) {
    const char *name = choiceName(static_cast<RslvChoice *>(e->datum));
    if (!name || rslvDiscrimByName(discriminants, name, nullptr, nullptr, nullptr, nullptr) != 0) return false;
  }
  return true;
}

}  // namespace

// Callers that do not want the declaration may pass null.
void decDeclOutSet(AcDeclEntity *declaration, AcDeclEntity **out) {
  if (out) *out = declaration;
}

int decAnonymousTypeCreate(ASYMHandle scope, uint32_t line, int32_t column, ASYMHandle *out) {
  return anonymousType(scope, line, column, out);
}

int decAnonymousArrayTypeCreate(ASYMHandle scope, uint32_t line, int32_t column, ASYMHandle *out) {
  return anonymousType(scope, line, column, out);
}

void decConstrtRange(void *node) {
  auto *range = static_cast<RslvRng *>(node);
  // Only kind 2 holds two bound expressions; for other kinds the parts must not be cast to
  // RslvExpr.
  if (!range || range->kind != 2) return;
  resolveBound(static_cast<RslvExpr *>(range->part1));
  resolveBound(static_cast<RslvExpr *>(range->part2));
}

void decConstrtFltgPoint(RslvConstrt *constraint) {
  auto *c = static_cast<RslvFltgPointC *>(constraint->node);
  if (c && rslvExprIsResolved(c->digits) && c->range) decConstrtRange(c->range);
}

void decConstrtFixedPoint(RslvConstrt *constraint) {
  auto *c = static_cast<RslvFixedPointC *>(constraint->node);
  if (c && rslvExprIsResolved(c->delta) && c->range) decConstrtRange(c->range);
}

// Walks the associations in order and stops at the first one that does not fit, without reporting
// it. A named association has its choices looked up by name; a positional one needs a resolved
// expression and a discriminant at its position.
void decConstrtDiscriminant(RslvConstrt *constraint, LsList *discriminants) {
  auto *aggregate = static_cast<RslvAggr *>(constraint->node);
  LsList *associations = aggregate ? aggregate->associations : nullptr;
  // Three associations for two discriminants, for example, end here before any is looked at.
  if (!associations || lsCount(associations) > lsCount(discriminants)) return;
  int32_t position = 0;
  for (LsElement *e = associations->first; e; e = e->next) {
    // Named associations are counted too, so a positional one in third place is looked up at
    // position 3 whatever came before it.
    position++;
    const auto *association = static_cast<RslvCmponAsc *>(e->datum);
    if (!association || association->kind != 1) return;  // not an expression
    if (association->part1) {
      if (!discrimNamed(static_cast<LsList *>(association->part1), discriminants)) return;
      continue;
    }
    if (!rslvExprIsResolved(static_cast<RslvExpr *>(association->part2))) return;
    if (rslvDiscrimAtPosition(discriminants, position, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return;
  }
}

// Returns 0 and sets *out to 0 for every kind, so a bound that fails to resolve shows only in
// dec's error state.
int decConstrtApply(RslvConstrt *constraint, LsList *discriminants, int *out) {
  if (out) *out = 0;
  if (!constraint) return 0;
  switch (constraint->kind) {
    case 1: decConstrtRange(constraint->node); break;
    case 2: decConstrtFltgPoint(constraint); break;
    case 3: decConstrtFixedPoint(constraint); break;
    case 4:
      // Without a discriminant list there is nothing to match the associations against, and the
      // constraint is passed over.
      if (discriminants) decConstrtDiscriminant(constraint, discriminants);
      break;
    default: break;
  }
  return 0;
}
