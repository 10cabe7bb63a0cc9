// The walk of a call's associations against a parameter list that the parameter checks and the
// matching of a call share: positional actuals first, then named ones, each formal given once.
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"

// A nonzero answer from visit ends the walk and is returned as it is. The record behind actual is
// refilled for each association and keeps the last one reached, so after an early end the caller
// can see where the walk stopped.
int rslv_WalkActuals(LsList *params, RslvAggr *list, std::unordered_set<std::string> *given,
                     const std::function<int(RslvActual &)> &visit, RslvActual *actual) {
  bool named = false;
  int32_t position = 0;
  for (LsElement *e = list && list->associations ? list->associations->first : nullptr; e; e = e->next) {
    position++;
    *actual = RslvActual{};
    actual->association = static_cast<RslvCmponAsc *>(e->datum);
    if (actual->association->kind != 1) return RSLV_WALK_FORM;
    LsList *choices = static_cast<LsList *>(actual->association->part1);
    if (!choices) {
      if (named) return RSLV_WALK_FORM;
      char *name = nullptr;
      // Positions count from 1.
      const int code = asymParamAtPosition(params, position, &name, &actual->declaration, &actual->mode,
                                           &actual->type, nullptr, &actual->baseAttribute);
      given->insert(rslv_Folded(name));
      memFree(name, "asymParamAtPosition");
      if (code != 0) {
        asymErrClear();
        return RSLV_WALK_QUERY;
      }
    } else {
      named = true;
      // A named actual must have exactly one choice, and that choice must be a simple name. A | B
      // => X is a form error.
      RslvChoice *choice = lsCount(choices) == 1 ? static_cast<RslvChoice *>(choices->first->datum) : nullptr;
      actual->formalName =
          choice && choice->kind == 1 ? rslv_SimpleNameOf(static_cast<RslvExpr *>(choice->part1)) : nullptr;
      // The set already holds the formals given by position, so naming one of them again is a form
      // error too.
      if (!actual->formalName || !given->insert(rslv_Folded(actual->formalName->text)).second) return RSLV_WALK_FORM;
      if (const int code = asymParamByName(params, actual->formalName->text, &actual->declaration, &actual->mode,
                                           &actual->type, nullptr, &actual->baseAttribute);
          code != 0) {
        asymErrClear();
        // An unknown formal name is told apart from other failures of the lookup.
        return code == ASYM_ERR_NO_PARAM_NAMED ? RSLV_WALK_NO_FORMAL : RSLV_WALK_QUERY;
      }
    }
    if (const int answer = visit(*actual); answer != 0) return answer;
  }
  return 0;
}

// Returns the first formal without a default that is not in given. The name then belongs to the
// caller, while names passed over are freed here. Null means that none is missing, unless failed
// is set, which marks a failed lookup.
char *rslv_FirstMissingFormal(LsList *params, const std::unordered_set<std::string> &given, bool *failed) {
  *failed = false;
  for (int32_t i = 1; i <= lsCount(params); i++) {
    char *name = nullptr;
    int hasDefault = 0;
    if (asymParamAtPosition(params, i, &name, nullptr, nullptr, nullptr, &hasDefault, nullptr) != 0) {
      asymErrClear();
      *failed = true;
      return nullptr;
    }
    if (!hasDefault && !given.count(rslv_Folded(name))) return name;
    memFree(name, "asymParamAtPosition");
  }
  return nullptr;
}
