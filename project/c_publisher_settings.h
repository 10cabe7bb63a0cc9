// Publisher settings of the C/C++ unit (keys Fv_*, legacy numbers 201 to
// 250): which publishing steps run, where the site goes, how its source pages,
// graphics and code-set metrics look, and which graph views it draws. The
// getter forms, defaults and result lifetimes are those of c_settings.h.
#pragma once

struct cProjKeyRow;

// --- flag bytes, status form ---
int cProjGetFvLocalVars(int *value);  // default 0
void cProjSetFvLocalVars(int value);
int cProjGetFvStartOpen(int *value);  // default 1: the entity filter the site's index opens with
void cProjSetFvStartOpen(int value);
int cProjGetFvCleanup(int *value);  // default 1
void cProjSetFvCleanup(int value);
int cProjGetFvColor(int *value);  // default 1
void cProjSetFvColor(int value);
int cProjGetFvLinenum(int *value);  // default 1
void cProjSetFvLinenum(int value);
int cProjGetFvMode(int *value);  // default 1: 1 plain site, 2 server mode
void cProjSetFvMode(int value);
int cProjGetFvCollectionsAll(int *value);  // default 1
void cProjSetFvCollectionsAll(int value);
int cProjGetFvReport(int *value);  // default 0
void cProjSetFvReport(int value);
int cProjGetFvMetricFullFilenames(int *value);  // default 0
void cProjSetFvMetricFullFilenames(int value);
int cProjGetFvMetricTitles(int *value);  // default 1
void cProjSetFvMetricTitles(int value);
int cProjGetFvMetricFuncFilenames(int *value);  // default 1
void cProjSetFvMetricFuncFilenames(int value);
int cProjGetFvIoreportsShowComments(int *value);  // default 0
void cProjSetFvIoreportsShowComments(int value);

// --- ints, status form ---
int cProjGetFvGraphics(int *value);  // default 1
void cProjSetFvGraphics(int value);
int cProjGetFvGraphicsLimitX(int *value);  // default 8000
void cProjSetFvGraphicsLimitX(int value);
int cProjGetFvGraphicsLimitY(int *value);  // default 6000
void cProjSetFvGraphicsLimitY(int value);
int cProjGetFvGraphicsLimitArea(int *value);  // default 0
void cProjSetFvGraphicsLimitArea(int value);
int cProjGetFvTabsize(int *value);  // default 8
void cProjSetFvTabsize(int value);

// --- texts, status form (default null unless told) ---
int cProjGetFvNavOutputDir(const char **value);
void cProjSetFvNavOutputDir(const char *value);
void cProjSetFvHomepage(const char *value);  // stored only
int cProjGetFvCGIBin(const char **value);
void cProjSetFvCGIBin(const char *value);
int cProjGetFvPublish(const char **value);
void cProjSetFvPublish(const char *value);
int cProjGetFvOutputDir(const char **value);
void cProjSetFvOutputDir(const char *value);
int cProjGetFvTocHeader(const char **value);
void cProjSetFvTocHeader(const char *value);
int cProjGetFvTocHeaderHeight(const char **value);  // default "100"
void cProjSetFvTocHeaderHeight(const char *value);
int cProjGetFvGraphicsFileType(const char **value);  // default "png"
void cProjSetFvGraphicsFileType(const char *value);
int cProjGetFvIoreportsOutputDir(const char **value);
void cProjSetFvIoreportsOutputDir(const char *value);
int cProjGetFvGlobalreportsOutputDir(const char **value);
void cProjSetFvGlobalreportsOutputDir(const char *value);

// --- lists ---
int cProjGetFvCollectionsSelected(const char ***list, int *count);  // list form
void cProjSetFvCollectionsSelected(const char *const *list, int count);
// The stored colour rows (1), or the 10 default rows themselves (0) when the defaults are asked
// for, nothing is stored, or the stored list has another number of rows.
int cProjGetFvColors(const char ***list, int *count, int defaults);
void cProjSetFvColors(const char *const *list, int count);
// Every metric of the open database's language (an Ada database publishes with these keys too; else
// C/C++) when none is stored, else the stored names of that language's entity metrics; the count.
int cProjGetFvMetrics(const char ***names, int *count);
void cProjSetFvMetrics(const char *const *list, int count);

// --- publishing steps: index 0 to 6 in table order, each a flag by its exact title ---
// Any other index leaves both places as they were; title may be null.
void cProjGetFvReportByIndex(int index, int *flag, const char **title);
void cProjGetFvReports(const char ***titles, int **flags, int *count);  // reused by the next call
void cProjSetFvReportEnabled(const char *title, int flag);  // an unknown title is ignored
void cProjSetFvReports(const char *const *titles, const int *flags, int count);

// --- graph views drawn for the site ---
struct cProjGraphicsChoice {
  const char *name;  // the view catalogue's text
  int selected;
};
// One pair per view whose first configuration is no alias, catalogue order; the caller frees
// the array (memFree). Null and 0 when the catalogue is empty.
void cProjGetFvGraphicsChoices(cProjGraphicsChoice **pairs, int *count);
void cProjSetFvGraphicsChoices(const cProjGraphicsChoice *pairs, int count);  // "1:name" or "0:name" each
int fvGraphicsSelected(const char *view);  // 1 unless the stored choices or the older view mask say no

// Every key of the family with its legacy number (plain, special and step rows), for checks.
int cProj_FvKeyRows(const cProjKeyRow **rows);
