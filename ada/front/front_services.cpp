#include "ada/front/front_services.h"

#include "ada/front/driver.h"
#include "ada/front/prescan_counts.h"
#include "ada/library/library_services.h"

void adafront_ServicesSupply() {
  // The library keeps the pointer: the struct lives as long as the process.
  static AdaLibraryServices services;
  services = *adaLibraryServices();
  services.adadeclDeleteListTake = adadeclDeleteListTake;
  services.adadeclFreeModeSet = adadeclFreeModeSet;
  services.qorada_CurrentDecl = qorada_CurrentDecl;
  adaLibraryServicesSet(&services);
}
