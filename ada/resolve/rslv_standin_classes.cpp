// Stand-in until "Ada aggregates and constraints, and expressions of a required class": no aggregate resolves to a type (101), no expression to the integer (102) or real (130) class.
#include "ada/resolve/rslv.h"

namespace {
const char *textOf(RslvExpr *e) { return e && e->text ? e->text : ""; }
}  // namespace

int rslvResolveAggrToType(RslvExpr *expression, AcDeclEntity *) { return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression)); }

int rslvResolveExprInteger(RslvExpr *expression) { return rslv_ErrSet(RSLV_ERR_NOT_INTEGER, textOf(expression)); }

int rslvResolveExprReal(RslvExpr *expression) { return rslv_ErrSet(130, textOf(expression)); }
