#include "ada/semantics/exp_services.h"

#include "ada/library/library_services.h"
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

// The attribute module answers success whatever the handlers answer; their codes stay in dec.
void repSize(RslvAttr *attribute, RslvExpr *expression) { decRepSize(attribute, expression); }
void repComponentSize(RslvAttr *attribute, RslvExpr *expression) { decRepComponentSize(attribute, expression); }
void repStorageSize(RslvAttr *attribute, RslvExpr *expression) { decRepStorageSize(attribute, expression); }
void repSmall(RslvAttr *attribute, RslvExpr *expression) { decRepSmall(attribute, expression); }
void repAddress(RslvAttr *attribute, RslvExpr *expression) { decRepAddress(attribute, expression); }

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
  services.decRepSize = repSize;
  services.decRepComponentSize = repComponentSize;
  services.decRepStorageSize = repStorageSize;
  services.decRepSmall = repSmall;
  services.decRepAddress = repAddress;
  adaResolveServicesSet(&services);
  // The library's writer asks this layer for the external names; the front end's slots stay.
  static AdaLibraryServices library;
  library = *adaLibraryServices();
  library.decExternalNameGet = decExternalNameGet;
  adaLibraryServicesSet(&library);
}
