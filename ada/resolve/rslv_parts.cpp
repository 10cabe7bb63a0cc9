// The resolver's records of associations, choices, ranges, constraints, subtype indications and
// the smaller items of the grammar (selectors, generic associations, context items, discriminants,
// iteration schemes, candidates' companions): constructors, texts and free operations.
#include <algorithm>
#include <cstring>
#include <string>

#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

// Gets a zeroed block for one record. No constructor runs, so T must be a plain record, and a
// field that a constructor function leaves alone stays null or 0, which the free operations below
// rely on. The caller's name is passed on to the allocator.
template <typename T>
T *allocRecord(const char *caller) {
  return static_cast<T *>(memAllocZero(sizeof(T), caller));
}

// Turns a null text into an empty one, because building a std::string from a null pointer is
// undefined behaviour.
const char *textOr(const char *text) { return text ? text : ""; }

// a, separator, b as a new text.
char *joined(const char *a, const char *separator, const char *b, const char *caller) {
  // The text is put together in a std::string and then copied by memString, since record texts are
  // released with memFree and must be blocks from that allocator.
  std::string text = std::string(textOr(a)) + separator + textOr(b);
  return memString(text.c_str(), caller);
}

// These three adapters give the lists a callback with an untyped argument, so that destroying a
// list also releases the records it holds.
void freeChoiceCB(void *choice) { rslvFreeChoice(static_cast<RslvChoice *>(choice)); }
void freeCmponAscCB(void *association) { rslvFreeCmponAsc(static_cast<RslvCmponAsc *>(association)); }
void freeDscrRngCB(void *range) { rslvFreeDscrRng(static_cast<RslvDscrRng *>(range)); }

// Records of the form text, kind, part 1, part 2.
template <typename T>
T *fourWords(int16_t kind, char *text, void *part1, void *part2, const char *caller) {
  // The text is taken over, not copied, so callers pass a fresh block from memString or joined.
  // The parts are untyped; kind alone tells the matching free operation what to cast them to, so a
  // creator and its free operation must agree on each number.
  T *r = allocRecord<T>(caller);
  r->text = text;
  r->kind = kind;
  r->part1 = part1;
  r->part2 = part2;
  return r;
}

}  // namespace

// ---- association lists ----

LsList *rslvCmponAscListNew() { return lsCBNew(freeCmponAscCB); }
// Such a list owns its choices: it can be handed to rslvCreateCmponAscChoiceExpr as it is, and
// lsDestroy in rslvFreeCmponAsc then releases the choices with it.
LsList *rslvChoiceListNew() { return lsCBNew(freeChoiceCB); }

// Takes over both arguments. A null association list is replaced by an empty one, so readers of
// the record find a list there in either case.
RslvAggr *rslvCreateAggr(RslvExpr *ancestor, LsList *associations) {
  RslvAggr *a = allocRecord<RslvAggr>("rslvCreateAggr");
  a->ancestor = ancestor;
  a->associations = associations ? associations : rslvCmponAscListNew();
  return a;
}

// Releases the ancestor expression and, through the list's callback, the associations before the
// record that points to them.
void rslvFreeAggr(RslvAggr *aggregate) {
  if (!aggregate) return;
  rslvFreeExpr(aggregate->ancestor);
  lsDestroy(aggregate->associations);
  memFree(aggregate, "rslvFreeAggr");
}

// ---- choices ----

RslvChoice *rslvCreateChoiceSimExpr(RslvExpr *expression) {
  // Kind 1 is a single expression in part 1. The choice keeps its own copy of the text, so freeing
  // the choice's text and then the expression does not release one block twice.
  return fourWords<RslvChoice>(1, memString(expression ? expression->text : "", "rslvCreateChoiceSimExpr"),
                               expression, nullptr, "rslvCreateChoiceSimExpr");
}

// Kind 2 is a name with an optional range. Texts "Index" and "1 .. 5" give "Index 1 .. 5"; with a
// null range the text is just "Index", with no blank after it.
RslvChoice *rslvCreateChoiceNameRngC(RslvName *name, RslvRng *range) {
  char *text = range ? joined(name ? name->text : nullptr, " ", range->text, "rslvCreateChoiceNameRngC")
                     : memString(textOr(name ? name->text : nullptr), "rslvCreateChoiceNameRngC");
  return fourWords<RslvChoice>(2, text, name, range, "rslvCreateChoiceNameRngC");
}

// Kind 3 is a pair of bounds, with the low one in part 1 and the high one in part 2. Texts "1" and
// "5" give "1 .. 5".
RslvChoice *rslvCreateChoiceSimExprSimExpr(RslvExpr *low, RslvExpr *high) {
  char *text = joined(low ? low->text : nullptr, " .. ", high ? high->text : nullptr, "rslvCreateChoiceSimExprSimExpr");
  return fourWords<RslvChoice>(3, text, low, high, "expChoiceSimExprSimExpr");
}

RslvChoice *rslvCreateChoiceOthers() {
  // Kind 4 has no parts, so rslvFreeChoice leaves it to the default case and releases just the
  // text and the record.
  return fourWords<RslvChoice>(4, memString("others", "rslvCreateChoiceOthers"), nullptr, nullptr,
                               "rslvCreateChoiceOthers");
}

// The kind must still be the one the constructor set, since it selects the casts for the two
// parts. A new kind that owns parts needs a case here, or its parts are never released.
void rslvFreeChoice(RslvChoice *choice) {
  if (!choice) return;
  memFree(choice->text, "rslvFreeChoice");
  switch (choice->kind) {
    case 1: rslvFreeExpr(static_cast<RslvExpr *>(choice->part1)); break;
    case 2:
      rslvFreeName(static_cast<RslvName *>(choice->part1));
      rslvFreeRng(static_cast<RslvRng *>(choice->part2));
      break;
    case 3:
      rslvFreeExpr(static_cast<RslvExpr *>(choice->part1));
      rslvFreeExpr(static_cast<RslvExpr *>(choice->part2));
      break;
    default: break;
  }
  memFree(choice, "rslvFreeChoice");
}

// Joins the choices' texts for the front of a named association: "A" and "B" give "A | B => ". A
// null or empty list gives just " => ". The caller owns the result and has to release it.
char *rslv_TextJoinChoices(LsList *choices) {
  std::string text;
  for (LsElement *e = choices ? choices->first : nullptr; e; e = e->next) {
    // Comparing with the first element puts the bar between choices but not in front of the first
    // one.
    if (e != choices->first) text += " | ";
    text += textOr(static_cast<RslvChoice *>(e->datum)->text);
  }
  text += " => ";
  return memString(text.c_str(), "rslv_TextJoinChoices");
}

// ---- component associations ----

RslvCmponAsc *rslvCreateCmponAscChoiceExpr(LsList *choices, RslvExpr *expression) {
  // With choices this is a named association, and the choices' text goes in front of the
  // expression's. Without them it is a positional one, whose text is the expression's alone and
  // whose part 1 stays null.
  char *text;
  if (choices) {
    char *head = rslv_TextJoinChoices(choices);
    text = joined(head, " ", expression ? expression->text : nullptr, "rslvCreateCmponAscChoiceExpr");
    // joined has already copied the head into the new text, so this intermediate block must be
    // released here; nothing else refers to it.
    memFree(head, "rslvCreateCmponAscChoiceExpr");
  } else {
    text = memString(textOr(expression ? expression->text : nullptr), "rslvCreateCmponAscChoiceExpr");
  }
  return fourWords<RslvCmponAsc>(1, text, choices, expression, "rslvCreateCmponAscChoiceExpr");
}

// Kind 2 holds two bounds, as choice kind 3 does; the numbering of associations is separate from
// that of choices, so the two must not be mixed up.
RslvCmponAsc *rslvCreateCmponAscSimExprSimExpr(RslvExpr *low, RslvExpr *high) {
  char *text = joined(low ? low->text : nullptr, " .. ", high ? high->text : nullptr, "rslvCreateCmponAscSimExprSimExpr");
  return fourWords<RslvCmponAsc>(2, text, low, high, "rslvCreateCmponAscSimExprSimExpr");
}

// Kind 3 keeps the name in part 1 and the range in part 2, the order in which rslvFreeCmponAsc
// casts them.
RslvCmponAsc *rslvCreateCmponAscNameRngC(RslvName *name, RslvRng *range) {
  char *text = joined(name ? name->text : nullptr, " ", range ? range->text : nullptr, "rslvCreateCmponAscNameRngC");
  return fourWords<RslvCmponAsc>(3, text, name, range, "rslvCreateCmponAscNameRngC");
}

// For kind 1, destroying the list in part 1 releases the choices through the list's own callback,
// so the list must have been made by rslvChoiceListNew or with an equivalent callback.
void rslvFreeCmponAsc(RslvCmponAsc *association) {
  if (!association) return;
  memFree(association->text, "rslvFreeCmponAsc");
  switch (association->kind) {
    case 1:
      lsDestroy(static_cast<LsList *>(association->part1));
      rslvFreeExpr(static_cast<RslvExpr *>(association->part2));
      break;
    case 2:
      rslvFreeExpr(static_cast<RslvExpr *>(association->part1));
      rslvFreeExpr(static_cast<RslvExpr *>(association->part2));
      break;
    case 3:
      rslvFreeName(static_cast<RslvName *>(association->part1));
      rslvFreeRng(static_cast<RslvRng *>(association->part2));
      break;
    default: break;
  }
  memFree(association, "rslvFreeCmponAsc");
}

// ---- ranges ----

RslvRng *rslvCreateRngName(RslvName *name) {
  return fourWords<RslvRng>(1, memString(textOr(name ? name->text : nullptr), "rslvCreateRngName"), name, nullptr,
                            "rslvCreateRngName");
}

// Kind 2 is a range given by two bounds. Its text, such as "1 .. 10", is what choices,
// associations and constraints built around this range copy into their own texts.
RslvRng *rslvCreateRngSimExprSimExpr(RslvExpr *low, RslvExpr *high) {
  char *text = joined(low ? low->text : nullptr, " .. ", high ? high->text : nullptr, "rslvCreateRngSimExprSimExpr");
  return fourWords<RslvRng>(2, text, low, high, "rslvCreateRngSimExprSimExpr");
}

// The kind decides whether part 1 is a name or an expression. A null range is accepted, which lets
// the owners of optional ranges call this without a test.
void rslvFreeRng(RslvRng *range) {
  if (!range) return;
  memFree(range->text, "rslvFreeRng");
  if (range->kind == 1) {
    rslvFreeName(static_cast<RslvName *>(range->part1));
  } else if (range->kind == 2) {
    rslvFreeExpr(static_cast<RslvExpr *>(range->part1));
    rslvFreeExpr(static_cast<RslvExpr *>(range->part2));
  }
  memFree(range, "rslvFreeRng");
}

// Kind 1 wraps a plain range and takes it over. The text is copied again because both records
// release their own.
RslvDscrRng *rslvCreateDscrRngRng(RslvRng *range) {
  return fourWords<RslvDscrRng>(1, memString(textOr(range ? range->text : nullptr), "rslvCreateDscrRngRng"), range,
                                nullptr, "rslvCreateDscrRngRng");
}

// Kind 2 is a name with an optional range, with the text built as in rslvCreateChoiceNameRngC: the
// blank and the range's text are added just when there is a range.
RslvDscrRng *rslvDscrRngNameRngC(RslvName *name, RslvRng *range) {
  char *text = range ? joined(name ? name->text : nullptr, " ", range->text, "rslvDscrRngNameRngC")
                     : memString(textOr(name ? name->text : nullptr), "rslvDscrRngNameRngC");
  return fourWords<RslvDscrRng>(2, text, name, range, "rslvDscrRngNameRngC");
}

// Kind 1 has a range in part 1, while kind 2 has a name there and the range in part 2, so the
// casts cannot be shared between the two kinds.
void rslvFreeDscrRng(RslvDscrRng *range) {
  if (!range) return;
  memFree(range->text, "rslvFreeDscrRng");
  if (range->kind == 1) {
    rslvFreeRng(static_cast<RslvRng *>(range->part1));
  } else if (range->kind == 2) {
    rslvFreeName(static_cast<RslvName *>(range->part1));
    rslvFreeRng(static_cast<RslvRng *>(range->part2));
  }
  memFree(range, "rslvFreeDscrRng");
}

// Starts with an empty list whose callback is rslvFreeDscrRng. Ranges added to it belong to the
// constraint from then on and go with it in rslvFreeIdxC.
RslvIdxC *rslvCreateIdxC() {
  RslvIdxC *c = allocRecord<RslvIdxC>("rslvCreateIdxC");
  c->ranges = lsCBNew(freeDscrRngCB);
  return c;
}

void rslvFreeIdxC(RslvIdxC *constraint) {
  if (!constraint) return;
  lsDestroy(constraint->ranges);
  memFree(constraint, "rslvFreeIdxC");
}

// ---- constraints ----

namespace {

// A constraint has one untyped node instead of two parts. Kind 1 stands for a range, 2 for a
// floating point constraint, 3 for a fixed point constraint and 4 for an aggregate;
// rslvFreeConstrt casts by the same numbers.
RslvConstrt *newConstraint(int16_t kind, char *text, void *node, const char *caller) {
  RslvConstrt *c = allocRecord<RslvConstrt>(caller);
  c->text = text;
  c->kind = kind;
  c->node = node;
  return c;
}

}  // namespace

RslvConstrt *rslvConstrtRngC(RslvRng *range) {
  return newConstraint(1, memString(textOr(range ? range->text : nullptr), "rslvConstrtRngC"), range,
                       "rslvConstrtRngC");
}

RslvConstrt *rslvCreateConstrtFltgPointC(RslvFltgPointC *constraint) {
  return newConstraint(2, memString(textOr(constraint ? constraint->text : nullptr), "rslvCreateConstrtFltgPointC"),
                       constraint, "rslvCreateConstrtFltgPointC");
}

RslvConstrt *rslvCreateConstrtFixedPointC(RslvFixedPointC *constraint) {
  return newConstraint(3, memString(textOr(constraint ? constraint->text : nullptr), "rslvCreateConstrtFixedPointC"),
                       constraint, "rslvCreateConstrtFixedPointC");
}

// The text comes from rslvTextJoinAggr and is stored without a further copy, so the constraint
// owns that block and releases it in rslvFreeConstrt.
RslvConstrt *rslvCreateConstrtAggr(RslvAggr *associations) {
  return newConstraint(4, rslvTextJoinAggr(associations), associations, "rslvCreateConstrtAggr");
}

void rslvFreeConstrt(RslvConstrt *constraint) {
  if (!constraint) return;
  memFree(constraint->text, "rslvFreeConstrt");
  switch (constraint->kind) {
    case 1: rslvFreeRng(static_cast<RslvRng *>(constraint->node)); break;
    case 2: rslvFreeFltgPointC(static_cast<RslvFltgPointC *>(constraint->node)); break;
    case 3: rslvFreeFixedPointC(static_cast<RslvFixedPointC *>(constraint->node)); break;
    case 4: rslvFreeAggr(static_cast<RslvAggr *>(constraint->node)); break;
    default: break;
  }
  memFree(constraint, "rslvFreeConstrt");
}

// Builds the text from the parts that are there: digits "6" without a range gives "digits 6". Both
// arguments are taken over, and the range may be null.
RslvFltgPointC *rslvCreateFltgPointC(RslvExpr *digits, RslvRng *range) {
  RslvFltgPointC *c = allocRecord<RslvFltgPointC>("rslvCreateFltgPointC");
  std::string text = std::string("digits ") + textOr(digits ? digits->text : nullptr);
  if (range) text += std::string(" ") + textOr(range->text);
  c->text = memString(text.c_str(), "rslvCreateFltgPointC");
  c->digits = digits;
  c->range = range;
  return c;
}

void rslvFreeFltgPointC(RslvFltgPointC *constraint) {
  if (!constraint) return;
  memFree(constraint->text, "rslvFreeFltgPointC");
  rslvFreeExpr(constraint->digits);
  rslvFreeRng(constraint->range);
  memFree(constraint, "rslvFreeFltgPointC");
}

RslvFixedPointC *rslvCreateFixedPointC(RslvExpr *delta, RslvExpr *digits, RslvRng *range) {
  RslvFixedPointC *c = allocRecord<RslvFixedPointC>("rslvCreateFixedPointC");
  std::string text = std::string("delta ") + textOr(delta ? delta->text : nullptr);
  if (digits) text += std::string(" digits ") + textOr(digits->text);
  if (range) text += std::string(" ") + textOr(range->text);
  c->text = memString(text.c_str(), "rslvCreateFixedPointC");
  c->delta = delta;
  c->digits = digits;
  c->range = range;
  return c;
}

void rslvFreeFixedPointC(RslvFixedPointC *constraint) {
  if (!constraint) return;
  memFree(constraint->text, "rslvFreeFixedPointC");
  rslvFreeExpr(constraint->delta);
  rslvFreeExpr(constraint->digits);
  rslvFreeRng(constraint->range);
  memFree(constraint, "rslvFreeFixedPointC");
}

// ---- subtype indications and array definitions ----

RslvSubtyInd *rslvCreateSubtyIndTyMkConstrt(RslvName *typeMark, RslvConstrt *constraint, LsList *list) {
  // An unresolved type mark has no entity to record. The test comes before the allocation, so
  // there is nothing to undo.
  if (!typeMark || !typeMark->resolution) return nullptr;
  RslvSubtyInd *s = allocRecord<RslvSubtyInd>("rslvCreateSubtyIndTyMkConstrt");
  s->text = constraint ? joined(typeMark->text, " ", constraint->text, "rslvCreateSubtyIndTyMkConstrt")
                       : memString(textOr(typeMark->text), "rslvCreateSubtyIndTyMkConstrt");
  // The type mark's text is kept a second time without the constraint, since text may hold both,
  // as in "Count 1 .. 5", and could not be split reliably afterwards.
  s->typeMarkText = memString(textOr(typeMark->text), "rslvCreateSubtyIndTyMkConstrt");
  s->typeMark = typeMark->resolution->entity;
  s->line = typeMark->line;
  s->column = typeMark->column;
  s->list = list;
  s->constraint = constraint;
  return s;
}

// The type mark entity is not released, as the record merely refers to it. The constraint may be
// null, which rslvFreeConstrt accepts.
void rslvFreeSubtyInd(RslvSubtyInd *indication) {
  if (!indication) return;
  memFree(indication->text, "rslvFreeSubtyInd");
  memFree(indication->typeMarkText, "rslvFreeSubtyInd");
  lsDestroy(indication->list);
  rslvFreeConstrt(indication->constraint);
  memFree(indication, "rslvFreeSubtyInd");
}

// The three texts are stored as given and later released with memFree, so callers must pass
// allocated blocks they give up, not literals or texts owned by another record. The ranges and the
// component are taken over as well.
RslvCArrDef *rslvCreateCArrDef(char *text, char *indexText, char *furtherText, LsList *ranges, int aliased,
                               RslvSubtyInd *component) {
  RslvCArrDef *d = allocRecord<RslvCArrDef>("rslvCreateCArrDef");
  d->text = text;
  d->indexText = indexText;
  d->furtherText = furtherText;
  d->ranges = ranges;
  d->aliased = aliased;
  d->component = component;
  return d;
}

void rslvFreeCArrDef(RslvCArrDef *definition) {
  if (!definition) return;
  memFree(definition->text, "rslvFreeCArrDef");
  memFree(definition->indexText, "rslvFreeCArrDef");
  memFree(definition->furtherText, "rslvFreeCArrDef");
  lsDestroy(definition->ranges);
  rslvFreeSubtyInd(definition->component);
  memFree(definition, "rslvFreeCArrDef");
}

// ---- selectors ----

namespace {

// Selectors given up with an empty list of possible types, kept with it and with their text's
// block for the next selectors: every selected component makes one and gives it up. A selector's
// text block has room for kSelectorRoom bytes at least, so that a kept one mostly takes the next
// text as it is.
constexpr size_t kKeptSelectors = 8;
// 32 bytes hold a text of up to 31 characters with its closing zero; longer texts get a block of
// their exact size.
constexpr size_t kSelectorRoom = 32;
RslvSelector *keptSelectors[kKeptSelectors];
// Entry i belongs to keptSelectors[i]; both arrays are filled and emptied together under
// keptSelectorCount.
size_t keptSelectorRooms[kKeptSelectors];  // of the kept selectors' texts
size_t keptSelectorCount = 0;

// Reuses the selector kept last, or makes one with an empty type list. Since rslvFreeSelector
// keeps just selectors whose list is empty, the caller gets an empty list both ways. The given
// text must not lie in a kept selector's block, which may be released or overwritten here.
RslvSelector *newSelector(int16_t kind, const char *text, uint32_t line, int32_t column, const char *caller) {
  const char *given = textOr(text);
  const size_t bytes = std::strlen(given) + 1;
  RslvSelector *s = nullptr;
  size_t room = 0;
  if (keptSelectorCount) {
    keptSelectorCount--;
    s = keptSelectors[keptSelectorCount];
    room = keptSelectorRooms[keptSelectorCount];
  } else {
    s = allocRecord<RslvSelector>(caller);
    s->possibleTypes = rslv_TypeListNew();
  }
  // A new record has room 0 and a text needs at least one byte, so it gets a block here. For a
  // kept one with room 32, "Count" needs 6 bytes and goes into the old block, while a name of 40
  // characters needs 41 and gets a new one.
  if (bytes > room) {
    memFree(s->text, "rslvFreeSelector");
    s->text = static_cast<char *>(memAlloc(uint32_t(std::max(bytes, kSelectorRoom)), caller));
  }
  // The count includes the closing zero, so what is left of a longer earlier text behind it does
  // no harm.
  std::memcpy(s->text, given, bytes);
  s->kind = kind;
  s->line = line;
  s->column = column;
  return s;
}

}  // namespace

// Simple names, character literals and operator symbols share kind 1 and differ just in the
// caller's name passed to the allocator; code that must tell them apart has to look at the text.
// The reserved word all has kind 2.
RslvSelector *rslvCreateSelectorSimN(const char *text, uint32_t line, int32_t column) {
  return newSelector(1, text, line, column, "rslvCreateSelectorSimN");
}
RslvSelector *rslvCreateSelectorCharacterLiteral(const char *text, uint32_t line, int32_t column) {
  return newSelector(1, text, line, column, "rslvCreateSelectorCharacterLiteral");
}
RslvSelector *rslvCreateSelectorOpSymbol(const char *text, uint32_t line, int32_t column) {
  return newSelector(1, text, line, column, "rslvCreateSelectorOpSymbol");
}
RslvSelector *rslvCreateSelectorALL(const char *text, uint32_t line, int32_t column) {
  return newSelector(2, text, line, column, "rslvCreateSelectorALL");
}

// Gives the selector up. With a free slot and an empty type list it is kept whole for newSelector;
// otherwise its text, list and record are released. Either way the caller must not use it again.
void rslvFreeSelector(RslvSelector *selector) {
  if (!selector) return;
  if (keptSelectorCount < kKeptSelectors && selector->possibleTypes && asym_ListCount(selector->possibleTypes) == 0) {
    // Every text block a selector has was made here with room for its text and kSelectorRoom bytes.
    const size_t used = selector->text ? std::strlen(selector->text) + 1 : 0;
    // The room is worked out from the present text and may be less than the block really has: a 41
    // byte block now holding "Count" is noted as 32. Such a low figure costs at most a new block
    // later, while one too high would let newSelector write past the end.
    keptSelectorRooms[keptSelectorCount] = selector->text ? std::max(used, kSelectorRoom) : 0;
    keptSelectors[keptSelectorCount++] = selector;
    return;
  }
  memFree(selector->text, "rslvFreeSelector");
  lsDestroy(selector->possibleTypes);
  memFree(selector, "rslvFreeSelector");
}

// Empties the store. The records are released directly, because rslvFreeSelector would put each
// one back into the slot just vacated and the loop would not end.
void rslv_KeptSelectorsFree() {
  while (keptSelectorCount) {
    RslvSelector *s = keptSelectors[--keptSelectorCount];
    memFree(s->text, "rslvFreeSelector");
    lsDestroy(s->possibleTypes);
    memFree(s, "rslvFreeSelector");
  }
}

// ---- generic associations, context items, discriminants, iteration schemes ----

RslvGenAsc *rslvCreateGenAsc(const char *formalName, uint32_t line, int32_t column, RslvExpr *actual) {
  RslvGenAsc *g = allocRecord<RslvGenAsc>("rslvCreateGenAsc");
  if (formalName) {
    std::string name;
    // Double quotes are dropped, so an operator given as "+" in quotes is stored as the bare +
    // sign; other characters are kept in order.
    for (const char *c = formalName; *c; c++)
      if (*c != '"') name += *c;
    g->formalName = memString(name.c_str(), "rslvCreateGenAsc");
  }
  g->line = line;
  g->column = column;
  g->actual = actual;
  return g;
}

void rslvFreeGenAsc(RslvGenAsc *association) {
  if (!association) return;
  memFree(association->formalName, "rslvFreeGenAsc");
  rslvFreeExpr(association->actual);
  memFree(association, "rslvFreeGenAsc");
}

// Kind 1 is a with clause. The name list is taken over and destroyed in rslvFreeContextItem, so
// its own callback decides what happens to the names.
RslvContextItem *rslvCreateContextItemWith(LsList *names) {
  RslvContextItem *c = allocRecord<RslvContextItem>("rslvCreateContextItemUse");
  c->kind = 1;
  c->names = names;
  return c;
}

RslvContextItem *rslvCreateContextItemUse(LsList *names, int useType) {
  RslvContextItem *c = allocRecord<RslvContextItem>("rslvCreateContextItemUse");
  // A nonzero useType gives kind 3, a use type clause; 0 gives kind 2, a plain use clause.
  c->kind = useType ? 3 : 2;
  c->names = names;
  return c;
}

void rslvFreeContextItem(RslvContextItem *item) {
  if (!item) return;
  lsDestroy(item->names);
  memFree(item, "rslvFreeContextItem");
}

// The name block is taken over, whereas the three entities are just referred to: rslvFreeDiscrim
// releases the name and the record and leaves them alone.
RslvDiscrim *rslvCreateDiscrim(char *name, AcDeclEntity *identifier, AcDeclEntity *declaration,
                               AcDeclEntity *baseType, int hasDefault) {
  RslvDiscrim *d = allocRecord<RslvDiscrim>("rslvCreateDiscrim");
  d->name = name;
  d->identifier = identifier;
  d->declaration = declaration;
  d->baseType = baseType;
  d->hasDefault = hasDefault;
  return d;
}

void rslvFreeDiscrim(RslvDiscrim *discriminant) {
  if (!discriminant) return;
  memFree(discriminant->name, "rslvFreeDiscrim");
  memFree(discriminant, "expFreeDiscrim");
}

// Kind 1 sets the condition and leaves the fields of a for scheme null, so readers must look at
// kind before using either group.
RslvIterScheme *rslvCreateIterSchemeWhile(uint32_t line, int32_t column, RslvExpr *condition) {
  RslvIterScheme *s = allocRecord<RslvIterScheme>("rslvCreateIterSchemeWhile");
  s->kind = 1;
  s->line = line;
  s->column = column;
  s->condition = condition;
  return s;
}

// Kind 2 takes over the range but copies the parameter's name, so the caller keeps its own text.
RslvIterScheme *rslvCreateIterSchemeFor(uint32_t line, int32_t column, const char *parameterName,
                                        RslvDscrRng *range, ASYMHandle parameter) {
  RslvIterScheme *s = allocRecord<RslvIterScheme>("rslvCreateIterSchemeFor");
  s->kind = 2;
  s->line = line;
  s->column = column;
  s->range = range;
  s->parameterName = memString(parameterName, "rslvCreateIterSchemeFor");
  s->parameter = parameter;
  return s;
}

// Releases by kind: the condition for a while scheme, the range and the copied parameter name for
// a for scheme. The parameter's handle is not released.
void rslvFreeIterScheme(RslvIterScheme *scheme) {
  if (!scheme) return;
  if (scheme->kind == 1) {
    rslvFreeExpr(scheme->condition);
  } else if (scheme->kind == 2) {
    rslvFreeDscrRng(scheme->range);
    memFree(scheme->parameterName, "");
  }
  memFree(scheme, "rslvFreeIterScheme");
}

// Pairs a copied text with an untyped value. The value stays the caller's: rslvFreeNameExpr
// releases the text and the pair but not what value points to.
RslvNameExpr *rslvCreateNameExpr(const char *text, void *value) {
  RslvNameExpr *p = allocRecord<RslvNameExpr>("rslvCreateNameExpr");
  p->text = memString(text, "rslvCreateNameExpr");
  p->value = value;
  return p;
}

void rslvFreeNameExpr(RslvNameExpr *pair) {
  if (!pair) return;
  memFree(pair->text, "rslvFreeNameExpr");
  memFree(pair, "rslvFreeNameExpr");
}

// Stores the three entities and the position as given; nothing is copied or looked up, so the
// entities must outlive the record.
RslvComponent *rslvCreateComponent(AcDeclEntity *prefixType, AcDeclEntity *component, AcDeclEntity *baseType,
                                   uint32_t line, int32_t column) {
  RslvComponent *c = allocRecord<RslvComponent>("rslvCreateComponent");
  c->prefixType = prefixType;
  c->component = component;
  c->baseType = baseType;
  c->line = line;
  c->column = column;
  return c;
}

// The four words are kept in the order of the arguments and are not interpreted here.
RslvEnumLit *rslvCreateEnumLit(void *w1, void *w2, void *w3, void *w4) {
  RslvEnumLit *e = allocRecord<RslvEnumLit>("rslvCreateEnumLit");
  e->words[0] = w1;
  e->words[1] = w2;
  e->words[2] = w3;
  e->words[3] = w4;
  return e;
}
