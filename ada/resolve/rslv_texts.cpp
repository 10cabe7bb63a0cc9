// Texts the resolver builds for messages and declarations (association lists, index constraints,
// name lists, selected components, operator symbols), and the operations that attach a resolution
// to a name or an expression or move it between them.
#include <cstring>
#include <string>

#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

const char *textOr(const char *text) { return text ? text : ""; }

// "(" the texts of the records joined by ", " ")"; each record begins with its text.
std::string parenthesised(LsList *records) {
  // A null or empty list gives "()", and two records A and B give "(A, B)".
  std::string text = "(";
  for (LsElement *e = records ? records->first : nullptr; e; e = e->next) {
    if (e != records->first) text += ", ";
    // The datum is read as a pointer to a char pointer, so the join works for a record type whose
    // first field is its text. Moving that field in such a record breaks the join.
    text += textOr(*static_cast<char **>(e->datum));
  }
  return text + ")";
}

bool holdsType(LsList *list, AcDeclEntity *type) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    if (*static_cast<AcDeclEntity **>(e->datum) == type) return true;
  return false;
}

// The list holds allocated cells with one type pointer each, not the types themselves, so readers
// dereference twice. Types are compared by identity. A null type is stored like another, and
// compatible() in rslv_types.cpp passes over it.
void addTypeOnce(LsList *list, AcDeclEntity *type, const char *caller) {
  if (holdsType(list, type)) return;
  AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), caller));
  *cell = type;
  lsAdd(list, LS_LAST, cell);
}

// The kind tells what the untyped operand points to, so this must run while the kind still
// describes it; both callers set the new kind afterwards. Kind 6 has a second operand in right.
// For kinds not listed the pointer is just cleared.
void freeOperand(RslvExpr *expression) {
  switch (expression->kind) {
    case 4: rslvFreeAggr(static_cast<RslvAggr *>(expression->operand)); break;
    case 6:
      rslvFreeExpr(static_cast<RslvExpr *>(expression->operand));
      rslvFreeExpr(expression->right);
      expression->right = nullptr;
      break;
    case 7: rslvFreeName(static_cast<RslvName *>(expression->operand)); break;
    case 8: rslvFreeAttr(static_cast<RslvAttr *>(expression->operand)); break;
    default: break;
  }
  expression->operand = nullptr;
}

// The one association of an aggregate when it is a plain parenthesised expression, else null.
RslvCmponAsc *singlePositional(RslvExpr *expression) {
  if (!expression || expression->kind != 4 || !expression->operand) return nullptr;
  LsList *list = static_cast<RslvAggr *>(expression->operand)->associations;
  if (lsCount(list) != 1) return nullptr;
  RslvCmponAsc *association = static_cast<RslvCmponAsc *>(list->first->datum);
  return association->kind == 1 && !association->part1 ? association : nullptr;
}

}  // namespace

// Ancestor A with one component text X gives "(A with X)". Without associations the words "null
// record" take the place of the components, and a null aggregate gives "(null record)".
char *rslvTextJoinAggr(RslvAggr *aggregate) {
  std::string text = "(";
  if (aggregate && aggregate->ancestor) text += std::string(textOr(aggregate->ancestor->text)) + " with ";
  LsList *list = aggregate ? aggregate->associations : nullptr;
  if (lsCount(list) == 0) {
    text += "null record";
  } else {
    std::string inner = parenthesised(list);
    // Drops the outer parentheses that parenthesised added: "(A, B)" has 6 characters, and the 4
    // from index 1 on are "A, B".
    text += inner.substr(1, inner.size() - 2);
  }
  text += ")";
  return memString(text.c_str(), "rslvTextJoinAggr");
}

char *rslvTextJoinIdxC(RslvIdxC *constraint) {
  return memString(parenthesised(constraint ? constraint->ranges : nullptr).c_str(), "rslvTextJoinIdxC");
}

char *rslvTextJoinNameList(LsList *records) {
  return memString(parenthesised(records).c_str(), "rslvTextJoinNameList");
}

char *rslvTextJoinSelectedCmpon(RslvName *prefix, RslvSelector *selector) {
  // Written straight into the one block it is returned in: every selected component joins one.
  const char *left = textOr(prefix ? prefix->text : nullptr);
  const char *right = textOr(selector ? selector->text : nullptr);
  const size_t l = strlen(left), r = strlen(right);
  // Two bytes beyond both texts hold the dot and the terminating zero: "Pkg" and "Item" need 3 + 4
  // + 2 = 9. The zero comes over with the right text, which is copied as r + 1 bytes.
  auto *text = static_cast<char *>(memAlloc(uint32_t(l + r + 2), "rslvTextJoinSelectedCmpon"));
  memcpy(text, left, l);
  text[l] = '.';
  memcpy(text + l + 1, right, r + 1);
  return text;
}

char *rslvRemoveQuotes(const char *text) {
  if (!text) return nullptr;
  // Text that does not begin with a quote is copied unchanged, so the caller gets a block of its
  // own either way. Otherwise each quote is dropped, inner ones included.
  if (text[0] != '"') return memString(text, "rslvRemoveQuotes");
  std::string bare;
  for (const char *c = text; *c; c++)
    if (*c != '"') bare += *c;
  return memString(bare.c_str(), "rslvRemoveQuotes");
}

// For Pkg."+" the last component is "+" in its quotes, and the result is the bare +. A last
// component that is no operator symbol gives null, which callers must expect.
char *rslvOperatorSymbolText(const char *text) {
  if (!text) return nullptr;
  const char *last = text;
  // The last dotted component; a dot inside an operator symbol's quotes is not a separator.
  bool quoted = false;
  for (const char *c = text; *c; c++) {
    if (*c == '"') quoted = !quoted;
    if (*c == '.' && !quoted) last = c + 1;
  }
  if (!rslv_IsOperatorSymbol(last)) return nullptr;
  return rslvRemoveQuotes(last);
}

// ---- attaching resolutions ----

void rslvMakeExprResolved(RslvExpr *expression, RslvResolved *resolution) {
  if (!expression) return;
  // The expression takes over the resolution and frees the one it had. The comparison covers a
  // caller that passes the current resolution again: freeing it would leave a dangling pointer in
  // the next line.
  if (expression->resolution != resolution) rslvFreeResolved(expression->resolution);
  expression->resolution = resolution;
  // The possible types are added to, not narrowed: candidates already listed stay beside the
  // resolved type. A null resolution clears the field but leaves the list as it is.
  if (!expression->possibleTypes) expression->possibleTypes = rslv_TypeListNew();
  if (resolution) addTypeOnce(expression->possibleTypes, resolution->type, "rslvMakeExprResolved");
}

void rslvMakeNameResolved(RslvName *name, RslvResolved *resolution) {
  if (!name) return;
  if (name->resolution != resolution) rslvFreeResolved(name->resolution);
  name->resolution = resolution;
  if (!name->possibleTypes) name->possibleTypes = rslv_TypeListNew();
  if (resolution) addTypeOnce(name->possibleTypes, resolution->type, "rslvMakeNameResolved");
}

void rslvMakeNameResolvedAttr(RslvName *name, RslvResolved *resolution, RslvExpr *first, RslvExpr *second,
                              AcDeclEntity *attributeWord) {
  if (!name) return;
  if (first) {
    // An attribute text X'First with the argument 1 becomes X'First(1), and two arguments A and B
    // are joined as "(A,B)" without a space. A second argument without a first leaves the text
    // alone.
    std::string text = std::string(textOr(name->text)) + "(" + textOr(first->text);
    if (second) text += std::string(",") + textOr(second->text);
    text += ")";
    memFree(name->text, "rslvMakeNameResolvedAttr");
    name->text = memString(text.c_str(), "rslvMakeNameResolvedAttr");
  }
  RslvAttr *attribute = static_cast<RslvAttr *>(name->part1);
  if (attribute) {
    if (attribute->designator) attribute->designator->attribute = attributeWord;
    // An old argument is freed unless the caller passes it again in either position, since the
    // attribute is about to own both new ones.
    if (attribute->first != first && attribute->first != second) rslvFreeExpr(attribute->first);
    if (attribute->second != first && attribute->second != second) rslvFreeExpr(attribute->second);
    attribute->first = first;
    attribute->second = second;
  }
  name->kind = 6;
  // An earlier resolution would leak with every attribute name resolved twice.
  if (name->resolution != resolution) rslvFreeResolved(name->resolution);
  name->resolution = resolution;
  rslv_PossibleTypesNameFromResolved(name);
}

int rslvExprResolvedToType(RslvExpr *expression) {
  RslvName *name = expression ? static_cast<RslvName *>(expression->operand) : nullptr;
  // The operand was cast before its kind was known; it is a name just for kind 7, so the kind is
  // tested before a field of it is read.
  RslvResolved *from = name && expression->kind == 7 ? name->resolution : nullptr;
  if (from) {
    rslvFreeResolved(expression->resolution);
    // A new record is built from the name's fields because the name and the expression each free
    // their own resolution; sharing one would free it twice.
    expression->resolution = rslvCreateResolved(from->type, from->entity, from->prefix, from->references, nullptr,
                                                from->staticKind, from->staticValue);
  }
  return rslv_ErrSet(0, "");
}

int rslvExprResolvedFrom(RslvExpr *expression) {
  if (expression && expression->kind == 4 && expression->operand) {
    LsList *list = static_cast<RslvAggr *>(expression->operand)->associations;
    RslvCmponAsc *association = lsCount(list) > 0 ? static_cast<RslvCmponAsc *>(list->first->datum) : nullptr;
    RslvExpr *value = association && association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
    if (value && value->resolution) {
      rslvFreeResolved(expression->resolution);
      // Here the resolution moves instead of being copied. The inner value must let go of it, or
      // freeing the aggregate later would take the outer expression's resolution along.
      expression->resolution = value->resolution;
      value->resolution = nullptr;
    }
  }
  return rslv_ErrSet(0, "");
}

void rslvExprToResolved(RslvExpr *expression) {
  if (!expression || !expression->resolution) return;
  // Must come before the kind changes, because freeOperand picks the matching release by the old
  // kind.
  freeOperand(expression);
  expression->kind = 1;
}

void rslvAggrToExpr(RslvExpr *expression) {
  RslvCmponAsc *association = singlePositional(expression);
  RslvExpr *value = association ? static_cast<RslvExpr *>(association->part2) : nullptr;
  if (!value || value->kind != 2 || !value->resolution) return;
  RslvResolved *literal = value->resolution;
  // Turns an aggregate such as (5) into the literal itself. The literal's type and static value
  // are copied out first, because freeOperand below releases the aggregate that holds it.
  RslvResolved *resolution = rslvCreateResolved(literal->type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                literal->staticKind, literal->staticValue);
  rslvFreeResolved(expression->resolution);
  expression->resolution = resolution;
  freeOperand(expression);
  expression->kind = 2;
}
