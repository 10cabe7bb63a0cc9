// The resolver's upward services with the answers of a system whose semantic analysis is not
// there: nothing recorded, null outs, the option off, the name builders failing.
#include "ada/resolve/resolve_services.h"

#include "base/mem.h"

namespace {

void noRefAdd(ASYMHandle, AcDeclEntity *, uint32_t, int, int, AcDeclRef **out) {
  if (out) *out = nullptr;
}
// Only the text changes owner in this call, so it is freed even though no reference is made; the
// associations stay untouched.
void noCallRef(ASYMHandle, ASYMHandle, RslvAggr *, uint32_t, int, int, char *prefixText, AcDeclRef **out) {
  memFree(prefixText, "decCallRef");
  if (out) *out = nullptr;
}
void noRefsSet(LsList *, int) {}
void noRefCallAccess(ASYMHandle, LsList *) {}
void noAccessAttrTypedAdd(AcDeclEntity *, AcDeclEntity *, AcDeclEntity *, uint32_t, int) {}
void noParamLinksAdd(AcDeclEntity *, AcDeclEntity *, LsList *, uint32_t, int) {}
int noLinkParams() { return 0; }
// Frees the name it was handed, then answers the null handle, so no placeholder entity exists.
void noUnknownEntity(ASYMHandle, ASYMHandle, char *name, ASYMHandle *out) {
  memFree(name, "decUnknownEntity");
  if (out) *out = ASYMHandle{};
}
// The nonzero result means failure, so prefix and associations remain the caller's and must not be
// freed here.
int noNameIdxedCmpon(RslvName *, RslvAggr *, RslvName **out) {
  if (out) *out = nullptr;
  return 1;
}
int noNameSelectedCmpon(RslvName *, RslvSelector *, RslvName **out) {
  if (out) *out = nullptr;
  return 1;
}
// One function fills all five representation slots, since their signatures are the same.
void noRep(RslvAttr *, RslvExpr *) {}

// A slot added to the struct needs an entry here too: an omitted one is silently null. Designators
// must follow the declaration order.
const AdaResolveServices absent = {
    .decRefAdd = noRefAdd,
    .decCallRef = noCallRef,
    .decRefsSet = noRefsSet,
    .decRefCallAccess = noRefCallAccess,
    .decAccessAttrTypedAdd = noAccessAttrTypedAdd,
    .decParamLinksAdd = noParamLinksAdd,
    .decLinkParams = noLinkParams,
    .decUnknownEntity = noUnknownEntity,
    .expNameIdxedCmpon = noNameIdxedCmpon,
    .expNameSelectedCmpon = noNameSelectedCmpon,
    .decRepSize = noRep,
    .decRepComponentSize = noRep,
    .decRepStorageSize = noRep,
    .decRepSmall = noRep,
    .decRepAddress = noRep,
};

// Constant-initialised, so the getter already works during static construction.
const AdaResolveServices *current = &absent;

}  // namespace

// Keeps the pointer, not a copy: the caller's struct must outlive its use here.
void adaResolveServicesSet(const AdaResolveServices *services) { current = services ? services : &absent; }

const AdaResolveServices *adaResolveServices() { return current; }
