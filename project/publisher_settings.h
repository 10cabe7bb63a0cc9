// Publisher, code review and report settings of a C/C++ project (prefix
// cProj, keys Fv_*, Apidoc_*, HtmlDir): the getters and setters the
// publishing run reads. Status form: 0 stored, 1 not (the place gets the
// default). Texts and arrays belong to the getter until its next call.
#pragma once

int cProjGetFvOutputDir(const char **value);  // default null
void cProjSetFvOutputDir(const char *value);
// Row 0..6 of the publisher report table: its flag (default 1, row 4: 0) and title; any other row changes nothing.
void cProjGetFvReportByIndex(int index, int *flag, const char **title);
void cProjSetFvReportEnabled(const char *title, int flag);  // an unknown title does nothing
int cProjGetFvCollectionsAll(int *value);                   // default 1
void cProjSetFvCollectionsAll(int value);
int cProjGetFvCollectionsSelected(const char ***list, int *count);  // default null and 0
void cProjSetFvCollectionsSelected(const char *const *list, int count);
int cProjGetFvCleanup(int *value);  // default 1
void cProjSetFvCleanup(int value);
int cProjGetFvCGIBin(const char **value);  // default null
void cProjSetFvCGIBin(const char *value);
int cProjGetFvPublish(const char **value);  // default null
void cProjSetFvPublish(const char *value);
int cProjGetFvGlobalreportsOutputDir(const char **value);  // default null
void cProjSetFvGlobalreportsOutputDir(const char *value);
int cProjGetFvIoreportsOutputDir(const char **value);  // default null
void cProjSetFvIoreportsOutputDir(const char *value);
int cProjGetApidocChmCreateOutput(const char **value);  // default "1"
void cProjSetApidocChmCreateOutput(const char *value);
int cProjGetHtmlDir(const char **value);  // default null
void cProjSetHtmlDir(const char *value);
