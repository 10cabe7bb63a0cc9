/*
 * Fills two static tables, one for the library and one for the semantic analysis, each started
 * from the table in force so that slots set elsewhere survive.
 */
#include "ada/front/front_services.h"

#include "ada/front/driver.h"
#include "ada/front/prescan_counts.h"
#include "ada/front/source_file.h"
#include "ada/library/library_services.h"
#include "ada/semantics/semantic_services.h"

void adafront_ServicesSupply() {
  // The library keeps the pointer: the struct lives as long as the process.
  static AdaLibraryServices services;
  // The copy must come before the assignments below, which it would otherwise overwrite.
  services = *adaLibraryServices();
  services.adadeclDeleteListTake = adadeclDeleteListTake;
  services.adadeclFreeModeSet = adadeclFreeModeSet;
  services.qorada_CurrentDecl = qorada_CurrentDecl;
  adaLibraryServicesSet(&services);
  static AdaSemanticServices semantic;
  semantic = *adaSemanticServices();
  semantic.fileCurrentUnit = fileCurrentUnit;
  semantic.fileNameAbsolute = fileNameAbsolute;
  semantic.adadecrParseCount = adadecrParseCount;
  semantic.qorada_IsAda95 = qorada_IsAda95;
  adaSemanticServicesSet(&semantic);
}
