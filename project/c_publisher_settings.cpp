// Publisher settings. The plain keys are one table; the publishing steps are a
// report table; the colours, the metrics and the graph views drawn for the
// site have rules of their own, written out below.
//
// Which views a site draws comes from the stored choices, one "flag:name" text
// per view; projects of an older layout kept a bit mask of the views instead,
// with bits that differ between Ada and C/C++. The graph views' catalogue sits
// above the settings and is reached through project/graph_views.h.
#include "project/c_publisher_settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "project/c_key_access.h"
#include "project/graph_views.h"
#include "project/metric_choice.h"
#include "project/report_table.h"
#include "qdb/index/db.h"
#include "qdb/kinds/metric.h"

namespace {

// The plain keys: X(form, accessor name, legacy number, key, default).
#define FV_KEYS(X)                                                             \
  X(FLAG_S, FvLocalVars, 201, "Fv_LocalVars", 0)                               \
  X(TEXT_S, FvNavOutputDir, 202, "Fv_NavOutputDir", nullptr)                   \
  X(FLAG_S, FvStartOpen, 203, "Fv_StartOpen", 1)                               \
  X(TEXT_SET, FvHomepage, 208, "Fv_Homepage", nullptr)                         \
  X(TEXT_S, FvCGIBin, 209, "Fv_CGIBin", nullptr)                               \
  X(FLAG_S, FvCleanup, 210, "Fv_Cleanup", 1)                                   \
  X(FLAG_S, FvColor, 211, "Fv_Color", 1)                                       \
  X(FLAG_S, FvLinenum, 212, "Fv_Linenum", 1)                                   \
  X(TEXT_S, FvPublish, 214, "Fv_Publish", nullptr)                             \
  X(FLAG_S, FvMode, 215, "Fv_Mode", 1)                                         \
  X(INT_S, FvGraphics, 218, "Fv_Graphics", 1)                                  \
  X(INT_S, FvGraphicsLimitX, 223, "Fv_GraphicsLimitX", 8000)                   \
  X(INT_S, FvGraphicsLimitY, 224, "Fv_GraphicsLimitY", 6000)                   \
  X(INT_S, FvGraphicsLimitArea, 225, "Fv_GraphicsLimitArea", 0)                \
  X(FLAG_S, FvCollectionsAll, 227, "Fv_CollectionsAll", 1)                     \
  X(LIST_L, FvCollectionsSelected, 228, "Fv_CollectionsSelected", nullptr)     \
  X(FLAG_S, FvReport, 229, "Fv_Report", 0)                                     \
  X(TEXT_S, FvOutputDir, 233, "Fv_OutputDir", nullptr)                         \
  X(TEXT_S, FvTocHeader, 234, "Fv_TocHeader", nullptr)                         \
  X(TEXT_S, FvTocHeaderHeight, 235, "Fv_TocHeaderHeight", "100")               \
  X(FLAG_S, FvMetricFullFilenames, 236, "Fv_MetricFullFilenames", 0)           \
  X(FLAG_S, FvMetricTitles, 238, "Fv_MetricTitles", 1)                         \
  X(FLAG_S, FvMetricFuncFilenames, 239, "Fv_MetricFuncFilenames", 1)           \
  X(TEXT_S, FvGraphicsFileType, 241, "Fv_GraphicsFileType", "png")             \
  X(TEXT_S, FvIoreportsOutputDir, 245, "Fv_IoreportsOutputDir", nullptr)       \
  X(TEXT_S, FvGlobalreportsOutputDir, 247, "Fv_GlobalreportsOutputDir", nullptr) \
  X(INT_S, FvTabsize, 248, "Fv_Tabsize", 8)                                    \
  X(FLAG_S, FvIoreportsShowComments, 250, "Fv_IoreportsShowComments", 0)

// The keys with rules of their own.
constexpr cProjKeyRow kGraphicViews{"Fv_GraphicViews", 220};
constexpr cProjKeyRow kColors{"Fv_Colors", 221};
constexpr cProjKeyRow kMetrics{"Fv_Metrics", 237};
constexpr cProjKeyRow kGraphicsChoices{"Fv_GraphicsChoices", 249};

// The publishing steps; a step's index is its row.
const ReportRow kSteps[] = {
    {"Navigational/Maintenance view of Project (HTML)", 231, "Fv_Rep_FV", 1},
    {"Code Review (PDF)", 232, "Fv_Rep_CR", 1},
    {"Metrics", 240, "Fv_Rep_Metrics", 1},
    {"ApiDoc", 242, "Fv_Rep_Apidoc", 1},
    {"Qorvex Reports and Analysis of Project", 243, "Fv_Rep_Qorreports", 0},
    {"Globals Used", 244, "Fv_Rep_Ioreports", 1},
    {"Globals Report", 246, "Fv_Rep_Globalreports", 1},
    {nullptr, 0, nullptr, 0},
};
constexpr int kStepCount = 7;

// Syntax colours of the source pages: name, background flag, red, green, blue.
const char *kDefaultColors[] = {
    "keyword,0,0,0,0",         "string,0,255,0,255",    "comment,0,255,0,0",      "identifier,0,0,0,128",
    "inactive,1,255,240,245",  "literal,0,0,100,0",     "operator,0,0,0,0",       "preprocessor,0,34,139,34",
    "punctuation,0,0,0,0",     "linenumber,0,0,0,0",    nullptr,
};
constexpr int kDefaultColorCount = 10;

// The bits of the older view mask.
struct ViewBit {
  const char *view;
  int bit;
};
const ViewBit kAdaViewBits[] = {
    {"Parent Declaration", 1}, {"Declaration", 2},          {"Invocation", 4},          {"Callby", 8},
    {"Declaration Tree", 16},  {"Declared In", 32},         {"With", 64},               {"Withby", 128},
    {"Instantiations", 256},   {"Instantiated From", 512},  {"Child Lib Units", 1024},  {"Parent Lib Units", 2048},
    {"Type Tree", 4096},       {"Type Derived From", 8192}, {nullptr, 0},
};
const ViewBit kCViewBits[] = {
    {"Declaration", 1}, {"Callby", 2},          {"Include", 4},           {"Includeby", 8}, {"Invocation", 16},
    {"Return Type", 32}, {"Base Classes", 64}, {"Derived Classes", 128}, {"Data Members", 256}, {nullptr, 0},
};

// The view's bit for the open database's language; 0 when it has none.
int viewBit(const char *view) {
  const int language = qdbDbLanguage();
  const ViewBit *bits = language == QDB_LANG_ADA ? kAdaViewBits : language == QDB_LANG_C ? kCViewBits : nullptr;
  for (const ViewBit *b = bits; b && b->view; b++)
    if (strcmp(b->view, view) == 0) return b->bit;
  return 0;
}

}  // namespace

FV_KEYS(C_KEY_ACCESSORS)

int cProj_FvKeyRows(const cProjKeyRow **rows) {
  static const std::vector<cProjKeyRow> all = [] {
    std::vector<cProjKeyRow> r = {FV_KEYS(C_KEY_ROW) kGraphicViews, kColors, kMetrics, kGraphicsChoices};
    for (const ReportRow *step = kSteps; step->title; step++) r.push_back({step->key, step->number});
    return r;
  }();
  if (rows) *rows = all.data();
  return int(all.size());
}

// --- colours and metrics ---

int cProjGetFvColors(const char ***list, int *count, int defaults) {
  static HeldList held;
  return ckeys::colorsOf(kColors, kDefaultColors, kDefaultColorCount, true, defaults, held, list, count);
}
void cProjSetFvColors(const char *const *list, int count) {
  qdb_pSetStringList(kColors.number, kColors.key, nullptr, list, count);
}

int cProjGetFvMetrics(const char ***names, int *count) {
  static HeldList held;
  const int languages = qdbDbLanguageSingle() == QDB_LANG_ADA ? QDB_LANG_ADA : QDB_LANG_C;
  return metricChoice(kMetrics.number, kMetrics.key, languages, held, names, count);
}
void cProjSetFvMetrics(const char *const *list, int count) {
  qdb_pSetStringList(kMetrics.number, kMetrics.key, nullptr, list, count);
}

// --- publishing steps ---

void cProjGetFvReportByIndex(int index, int *flag, const char **title) {
  if (index < 0 || index >= kStepCount) return;
  if (title) *title = kSteps[index].title;
  if (flag) *flag = reportRowFlag(kSteps[index]);
}

void cProjGetFvReports(const char ***titles, int **flags, int *count) {
  static ReportList held;
  reportRowsList(kSteps, held, titles, flags, count);
}

void cProjSetFvReportEnabled(const char *title, int flag) { reportRowSet(kSteps, title, flag); }
void cProjSetFvReports(const char *const *titles, const int *flags, int count) {
  reportRowsSet(kSteps, titles, flags, count);
}

// --- graph views drawn for the site ---

int fvGraphicsSelected(const char *view) {
  if (!view) return 1;
  const char **choices = nullptr;
  int count = 0;
  if (qdb_pGetStringList(kGraphicsChoices.number, kGraphicsChoices.key, nullptr, &choices, &count) == 0) {
    // "flag:name"; a shorter entry names no view.
    for (int i = 0; choices && i < count; i++) {
      const char *entry = choices[i];
      if (!entry || strlen(entry) < 2 || strcmp(entry + 2, view) != 0) continue;
      return entry[0] >= '0' && entry[0] <= '9' ? entry[0] - '0' : 0;
    }
    return 1;  // choices that do not name the view: as for any view no setting knows
  }
  int mask = 0;
  if (qdb_pGetInt(kGraphicViews.number, kGraphicViews.key, nullptr, &mask) != 0) return 1;
  const int bit = viewBit(view);
  return bit ? (mask & bit ? 1 : 0) : 1;
}

void cProjGetFvGraphicsChoices(cProjGraphicsChoice **pairs, int *count) {
  std::vector<cProjGraphicsChoice> found;
  if (const ProjectViewCatalogue *catalogue = qdb_pViewCatalogue()) {
    LsList *views = catalogue->list ? catalogue->list() : nullptr;
    for (LsElement *e = views ? views->first : nullptr; e; e = e->next) {
      ViewConfig *first = catalogue->configForEntity(static_cast<Viewlog *>(e->datum), nullptr);
      const char *name = catalogue->configName(first);
      if (catalogue->configKind(first) == 1 || !name) continue;  // an alias view, or no view at all
      found.push_back({name, 0});
    }
    lsDestroy(views);
  }
  for (cProjGraphicsChoice &choice : found) choice.selected = fvGraphicsSelected(choice.name);
  cProjGraphicsChoice *array = nullptr;
  if (!found.empty()) {
    const auto size = uint32_t(found.size() * sizeof(cProjGraphicsChoice));
    array = static_cast<cProjGraphicsChoice *>(memAllocCopy(found.data(), size, "cProjGetFvGraphicsChoices"));
  }
  if (pairs)
    *pairs = array;
  else
    memFree(array, "cProjGetFvGraphicsChoices");
  if (count) *count = int(found.size());
}

void cProjSetFvGraphicsChoices(const cProjGraphicsChoice *pairs, int count) {
  // Any selection is written as "1": every entry stays one flag character, ':' and the name.
  std::vector<std::string> texts;
  for (int i = 0; pairs && i < count; i++)
    if (pairs[i].name) texts.push_back(std::string(pairs[i].selected ? "1:" : "0:") + pairs[i].name);
  ckeys::storeTexts(kGraphicsChoices.number, kGraphicsChoices.key, nullptr, texts);
}
