// Names of the grammar: simple names (with a lookup context searched first), character literals,
// the formal or component names before an arrow, operator symbols, dotted identifier lists used as
// type marks, and the selectors of selected components.
#include <strings.h>

#include <cstring>

#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// The parser handles every record as an opaque ExpNode pointer, so this cast only changes the type
// and allocates or copies nothing.
ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }

}  // namespace

// Null when there is no name or it was left unresolved. The list still belongs to the name's
// resolution, so it must not be destroyed by the caller.
LsList *exp_NameRefs(RslvName *name) { return name && name->resolution ? name->resolution->references : nullptr; }

// Two searches in order: the lookup scope, if one is given, then the region through the resolver.
// Both use the designator, so "/=" is searched as "=" in each. The name is built for the region
// even when its symbol came from the lookup scope.
int exp_NameSimN(ASYMHandle region, ASYMHandle lookup, uint32_t line, uint16_t column, const char *text,
                 ExpNode **result) {
  *result = nullptr;
  // No text gives a null result with code 0, so callers must test the node as well as the code.
  if (!text) return exp_ErrSet(0, "");
  if (exp_TextIsWord(text, "raise_exception")) expExcptnRefRaise();
  // The inequality operator is resolved through the equality operator it comes with.
  const char *designator = text[0] == '"' && strcmp(text, "\"/=\"") == 0 ? "\"=\"" : text;
  RslvName *name = nullptr;
  if (!asymHandleIsNull(lookup)) {
    LsList *found = nullptr;
    asymLookupInScope(lookup, designator, ASYMHandle{}, &found);
    // Only the first match is used; further overloads in the lookup scope are not considered here.
    if (lsCount(found) > 0) {
      const ASYMHandle first = *static_cast<const ASYMHandle *>(found->first->datum);
      name = rslvMatchSymbol(first, ASYMHandle{}, 0, memString(designator, "exp_NameSimN"), region, line, column);
    }
    lsDestroy(found);
  }
  // Reached without a lookup scope, and also when that scope held no match, so a miss there is not
  // an error by itself.
  if (!name && rslvNameSimN(region, line, column, designator, &name) != 0) {
    rslvFreeName(name);
    return exp_RslvErrTake();
  }
  *result = node(name);
  return exp_ErrSet(0, "");
}

// Unlike exp_NameSimN, the text goes to the resolver unchanged: there is no lookup scope, no "/="
// mapping and no switch of the exception reference kind.
int expNameSimN(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  *result = nullptr;
  RslvName *name = nullptr;
  if (rslvNameSimN(region, line, column, text, &name) != 0) {
    rslvFreeName(name);
    return exp_RslvErrTake();
  }
  *result = node(name);
  return exp_ErrSet(0, "");
}

// What a name before an arrow denotes depends on the call or aggregate around it, so no lookup
// failure is reported here.
int expNameSimNArrow(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  *result = node(rslvCreateNameSimN(text, region, line, column));
  return exp_ErrSet(0, "");
}

// An operator symbol used as a name is typed with the String found by lookup, which must therefore
// succeed first.
int expNameOpSymbol(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  *result = nullptr;
  ASYMHandle string{};
  if (const int code = asymLookupString(&string); code != 0) {
    // These two causes have their own codes, 115 without Standard and 150 without String; any
    // other failure becomes 187.
    if (code == ASYM_ERR_NO_STANDARD || code == ASYM_ERR_NO_STRING) {
      asymErrClear();
      return exp_ErrSet(code == ASYM_ERR_NO_STANDARD ? 115 : 150, "");
    }
    return exp_ErrSet(187, "");
  }
  AcDeclEntity *type = nullptr;
  if (alDeclType(exp_Store(), string.declaration, &type) != 0) return exp_ErrSet(187, "");
  *result = node(rslvCreateNameOpSymbol(type, memString(text, "expNameOpSymbol"), region, line, column));
  return exp_ErrSet(0, "");
}

// Takes over the identifier list and destroys it on every path. For A.B.C, A is resolved as a
// simple name, then B and C are each applied as selectors to the name so far. A null or empty list
// gives a null result and code 0.
int expExpandedNameResolve(ASYMHandle region, LsList *identifiers, ExpNode **result) {
  *result = nullptr;
  // Clears any earlier code, because the return value is read back from the error state at the
  // end.
  exp_ErrSet(0, "");
  if (!identifiers) return 0;
  if (lsCount(identifiers) == 0) {
    lsDestroy(identifiers);
    return 0;
  }
  // The action that uses the type mark records its reference itself.
  if (lsCount(identifiers) == 1) decRefsOff();
  ExpNode *name = nullptr;
  for (LsElement *e = identifiers->first; e; e = e->next) {
    const auto *id = static_cast<const ExpStringRef *>(e->datum);
    if (e == identifiers->first) {
      // On failure name is null here, so the break yields a null result along with the code.
      if (exp_NameSimN(region, ASYMHandle{}, id->line, id->column, id->text, &name) != 0 || !name) break;
      continue;
    }
    ExpNode *selector = nullptr;
    expSelectorSimN(id->text, id->line, id->column, &selector);
    // Switched off just before the last selector: in A.B.C the steps for A and B run with
    // recording on, the step for C with it off.
    if (!e->next) decRefsOff();
    ExpNode *selected = nullptr;
    const int code = expNameSelectedCmpon(name, selector, &selected);
    // Replaced even on failure, so the old prefix is not used again after being handed on.
    name = selected;
    if (code != 0 || !name) break;
  }
  // The breaks and the normal end all pass here, so a failed name cannot leave recording off.
  decRefsOn();
  lsDestroy(identifiers);
  *result = name;
  return exp_ErrCode();
}

// A selector carries only its text and position; it gets its meaning once expNameSelectedCmpon
// joins it to a prefix.
int expSelectorSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  *result = node(rslvCreateSelectorSimN(text, line, column));
  return exp_ErrSet(0, "");
}

int expSelectorCharacterLiteral(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  *result = node(rslvCreateSelectorCharacterLiteral(text, line, column));
  return exp_ErrSet(0, "");
}

int expSelectorOpSymbol(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  *result = node(rslvCreateSelectorOpSymbol(text, line, column));
  return exp_ErrSet(0, "");
}

int expSelectorALL(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  *result = node(rslvCreateSelectorALL(text, line, column));
  return exp_ErrSet(0, "");
}

// The result is stored whatever the code, so callers check both, as expExpandedNameResolve does.
int expNameSelectedCmpon(ExpNode *prefix, ExpNode *selector, ExpNode **result) {
  RslvName *out = nullptr;
  const int code = exp_NameSelected(reinterpret_cast<RslvName *>(prefix), reinterpret_cast<RslvSelector *>(selector),
                                    &out, true);
  *result = node(out);
  return code;
}
