// Stand-in until "Ada names resolved to an expected type, calls and parameter associations, indices and slices": only names already resolved are compared with the type; any other name gives 101.
#include "ada/resolve/rslv.h"

int rslvResolveNameToType(RslvName *name, AcDeclEntity *type) {
  const char *text = name && name->text ? name->text : "";
  if (!name || !name->resolution || name->resolution->type != type) return rslv_ErrSet(RSLV_ERR_TYPE, text);
  return rslv_ErrSet(0, "");
}
