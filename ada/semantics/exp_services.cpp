#include "ada/semantics/exp_services.h"

#include "ada/resolve/resolve_services.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"

namespace {

// The resolver keeps the prefix and selector of a rebuilding that fails.
int selectedForResolver(RslvName *prefix, RslvSelector *selector, RslvName **out) {
  return exp_NameSelected(prefix, selector, out, false);
}

int indexedForResolver(RslvName *prefix, RslvAggr *aggregate, RslvName **out) {
  return exp_NameIdxed(prefix, aggregate, out, false);
}

}  // namespace

void exp_ServicesSupply() {
  // The resolver keeps the pointer: the struct lives as long as the process.
  static AdaResolveServices services;
  services = *adaResolveServices();
  services.decRefAdd = decRefAdd;
  services.decCallRef = decCallRef;
  services.decRefsSet = decRefsSet;
  services.decRefCallAccess = decRefCallAccess;
  services.decAccessAttrTypedAdd = decAccessAttrTypedAdd;
  services.decParamLinksAdd = decParamLinksAdd;
  services.decLinkParams = decLinkParams;
  services.decUnknownEntity = decUnknownEntity;
  services.expNameSelectedCmpon = selectedForResolver;
  services.expNameIdxedCmpon = indexedForResolver;
  adaResolveServicesSet(&services);
}
