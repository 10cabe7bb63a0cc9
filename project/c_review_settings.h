// Code review and API documentation settings of the C/C++ unit (keys Cr_*,
// legacy numbers 401 to 422, and Apidoc_*, 425 to 444). Report scripts read
// them by name; nearly all are texts, also where they hold a switch or a
// number, and are stored and handed out unchanged. Cr_AdvCmdLine is data for
// the code review script: whoever runs it passes it as one argument, never
// through a shell. The getter forms are those of c_settings.h (status form
// unless told).
#pragma once

struct cProjKeyRow;

// --- code review ---
int cProjGetCrPageSize(const char **value);  // default "letter"
void cProjSetCrPageSize(const char *value);
int cProjGetCrPageOrientation(const char **value);  // default "Landscape"
void cProjSetCrPageOrientation(const char *value);
int cProjGetCrMarginTop(const char **value);  // default "0.5", as the other margins
void cProjSetCrMarginTop(const char *value);
int cProjGetCrMarginBottom(const char **value);
void cProjSetCrMarginBottom(const char *value);
int cProjGetCrMarginLeft(const char **value);
void cProjSetCrMarginLeft(const char *value);
int cProjGetCrMarginRight(const char **value);
void cProjSetCrMarginRight(const char *value);
int cProjGetCrAdvCmdLine(const char **value);  // default ""
void cProjSetCrAdvCmdLine(const char *value);
int cProjGetCrCoverSheetImage(const char **value);  // default ""
void cProjSetCrCoverSheetImage(const char *value);
int cProjGetCrPdfOutputFile(const char **value);  // default "1"
void cProjSetCrPdfOutputFile(const char *value);
int cProjGetCrClassification(const char **value);  // default ""
void cProjSetCrClassification(const char *value);
int cProjGetCrTabsize(const char **value);  // default "8"
void cProjSetCrTabsize(const char *value);
int cProjGetCrSources(const char ***list, int *count);  // list form
void cProjSetCrSources(const char *const *list, int count);
int cProjGetCrCompression(const char **value);  // default "1"
void cProjSetCrCompression(const char *value);
int cProjGetCrStructureBars(const char **value);  // default "1"
void cProjSetCrStructureBars(const char *value);
int cProjGetCrStructureBarHoriz(const char **value);  // default "wide"
void cProjSetCrStructureBarHoriz(const char *value);
int cProjGetCrStructureBarColor(const char **value);  // default "black"
void cProjSetCrStructureBarColor(const char *value);
int cProjGetCrStructureBarWidth(const char **value);  // default "0.2"
void cProjSetCrStructureBarWidth(const char *value);
int cProjGetCrStructureBarSeparation(const char **value);  // default "3"
void cProjSetCrStructureBarSeparation(const char *value);
// The stored colour rows whatever their number (1), or the 7 default rows themselves (0)
// when the defaults are asked for or nothing is stored.
int cProjGetCrColors(const char ***list, int *count, int defaults);
void cProjSetCrColors(const char *const *list, int count);
int cProjGetCrAnnotations(const char **value);  // default "1"
void cProjSetCrAnnotations(const char *value);
int cProjGetCrCodeset(const char **value);  // default null
void cProjSetCrCodeset(const char *value);
int cProjGetCrPdfPerFile(const char **value);  // default "0"
void cProjSetCrPdfPerFile(const char *value);

// --- API documentation ---
int cProjGetApidocOutputDir(const char **value);  // default ""
void cProjSetApidocOutputDir(const char *value);
int cProjGetApidocMarginTop(const char **value);  // default "0.5", as the other margins
void cProjSetApidocMarginTop(const char *value);
int cProjGetApidocMarginBottom(const char **value);
void cProjSetApidocMarginBottom(const char *value);
int cProjGetApidocMarginLeft(const char **value);
void cProjSetApidocMarginLeft(const char *value);
int cProjGetApidocMarginRight(const char **value);
void cProjSetApidocMarginRight(const char *value);
int cProjGetApidocPageOrientation(const char **value);  // default "Portrait"
void cProjSetApidocPageOrientation(const char *value);
int cProjGetApidocPageSize(const char **value);  // default "letter"
void cProjSetApidocPageSize(const char *value);
int cProjGetApidocTabsize(const char **value);  // default "8"
void cProjSetApidocTabsize(const char *value);
int cProjGetApidocGraphicImageType(const char **value);  // default ".png"
void cProjSetApidocGraphicImageType(const char *value);
// The switches below default to "1".
int cProjGetApidocShowProtectedMembers(const char **value);
void cProjSetApidocShowProtectedMembers(const char *value);
int cProjGetApidocShowGraphicalDerivations(const char **value);
void cProjSetApidocShowGraphicalDerivations(const char *value);
int cProjGetApidocShowParameterNames(const char **value);
void cProjSetApidocShowParameterNames(const char *value);
int cProjGetApidocDocumentClasses(const char **value);
void cProjSetApidocDocumentClasses(const char *value);
int cProjGetApidocDocumentGlobalObjects(const char **value);
void cProjSetApidocDocumentGlobalObjects(const char *value);
int cProjGetApidocDocumentGlobalFunctions(const char **value);
void cProjSetApidocDocumentGlobalFunctions(const char *value);
int cProjGetApidocDocumentNamespaces(const char **value);
void cProjSetApidocDocumentNamespaces(const char *value);
int cProjGetApidocCommentAssociation(const char **value);  // default "after"
void cProjSetApidocCommentAssociation(const char *value);
int cProjGetApidocShowParameterDetail(const char **value);
void cProjSetApidocShowParameterDetail(const char *value);
int cProjGetApidocDocumentTypes(const char **value);
void cProjSetApidocDocumentTypes(const char *value);
int cProjGetApidocChmCreateOutput(const char **value);  // "1": also compile an HTML Help file
void cProjSetApidocChmCreateOutput(const char *value);

// Every key of both families with its legacy number, for checks.
int cProj_CrKeyRows(const cProjKeyRow **rows);
