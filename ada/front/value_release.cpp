// Values the parser drops before an action took them over, released once: resolver nodes through the
// resolver's Free operations (each frees its record with all it owns), declaration heads (lists of
// the declared entities) and the grammar's own element lists with their elements.
#include "ada/front/value_release.h"

#include "ada/resolve/rslv.h"
#include "base/list.h"

namespace {

void resolverRelease(void *node, YaccValueKind kind) {
  switch (kind) {
    case YACC_VALUE_NAME: rslvFreeName(static_cast<RslvName *>(node)); break;
    case YACC_VALUE_EXPRESSION: rslvFreeExpr(static_cast<RslvExpr *>(node)); break;
    case YACC_VALUE_AGGREGATE: rslvFreeAggr(static_cast<RslvAggr *>(node)); break;
    case YACC_VALUE_ASSOCIATION: rslvFreeCmponAsc(static_cast<RslvCmponAsc *>(node)); break;
    case YACC_VALUE_SELECTOR: rslvFreeSelector(static_cast<RslvSelector *>(node)); break;
    case YACC_VALUE_ATTRIBUTE: rslvFreeAttr(static_cast<RslvAttr *>(node)); break;
    case YACC_VALUE_ATTRIBUTE_DESIGNATOR: rslvFreeAttrDsg(static_cast<RslvAttrDsg *>(node)); break;
    case YACC_VALUE_RANGE: rslvFreeRng(static_cast<RslvRng *>(node)); break;
    case YACC_VALUE_DISCRETE_RANGE: rslvFreeDscrRng(static_cast<RslvDscrRng *>(node)); break;
    case YACC_VALUE_CONSTRAINT: rslvFreeConstrt(static_cast<RslvConstrt *>(node)); break;
    case YACC_VALUE_FLOATING_CONSTRAINT: rslvFreeFltgPointC(static_cast<RslvFltgPointC *>(node)); break;
    case YACC_VALUE_FIXED_CONSTRAINT: rslvFreeFixedPointC(static_cast<RslvFixedPointC *>(node)); break;
    case YACC_VALUE_SUBTYPE_INDICATION: rslvFreeSubtyInd(static_cast<RslvSubtyInd *>(node)); break;
    case YACC_VALUE_ARRAY_DEFINITION: rslvFreeCArrDef(static_cast<RslvCArrDef *>(node)); break;
    case YACC_VALUE_CHOICE: rslvFreeChoice(static_cast<RslvChoice *>(node)); break;
    case YACC_VALUE_ITERATION_SCHEME: rslvFreeIterScheme(static_cast<RslvIterScheme *>(node)); break;
    case YACC_VALUE_DECLARATION_HEAD: lsDestroy(static_cast<LsList *>(node)); break;
    case YACC_VALUE_ASSOCIATION_LIST:
    case YACC_VALUE_RANGE_LIST: break;  // lists are the grammar's own: yaccValueDrop
  }
}

YaccNodeRelease nodeRelease = resolverRelease;

// A list without a free callback, whose elements are nodes of one kind.
void elementsDrop(LsList *list, YaccValueKind elementKind) {
  if (!list) return;
  for (LsElement *e = list->first; e; e = e->next) nodeRelease(e->datum, elementKind);
  lsDestroy(list);
}

}  // namespace

void yaccNodeReleaseSet(YaccNodeRelease release) { nodeRelease = release ? release : resolverRelease; }

void yaccValueDrop(AdaParseValue &value, YaccValueKind kind) {
  if (kind == YACC_VALUE_ASSOCIATION_LIST)
    elementsDrop(static_cast<LsList *>(value.pointer), YACC_VALUE_ASSOCIATION);
  else if (kind == YACC_VALUE_RANGE_LIST)
    elementsDrop(static_cast<LsList *>(value.pointer), YACC_VALUE_DISCRETE_RANGE);
  else if (value.pointer)
    nodeRelease(value.pointer, kind);
  value.pointer = nullptr;
}
