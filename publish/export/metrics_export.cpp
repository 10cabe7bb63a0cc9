// The metrics export of both languages: one run over the rows that differ
// only in how a language selects its entities, names their places and sends
// its progress. Fields go through the publisher's CSV writer, so a C++ name
// such as "operator," keeps its column and a name a spreadsheet would take
// for a formula stays text. A row's values are all measured before any of it
// is written: a cancel that arrives while they are measured (the database's
// abort handler) drops the row instead of leaving it short.
#include "publish/export/metrics_export.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"
#include "project/ada_settings.h"
#include "project/c_report_settings.h"
#include "project/key_declarations.h"
#include "publish/csv.h"
#include "publish/metrics_entities.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/store/status.h"

namespace {

constexpr long kProgressStep = 100;

struct ExportState {
  int fullFilenames = 0, funcFilenames = 0, funcLines = 0, titles = 1;
  int stop = 0, result = QDB_OK;
  long row = 0, total = 0, lastReported = 0;
};

// The place columns of one entity: the file's name and the line ("" each when none).
struct Place {
  std::string file, line;
};

struct Language {
  ExportState &state;
  bool groupKinds;  // the kind column is the group's word, else the kind's short name
  bool lineColumn;  // the language has the "Line" column
  int (*metricNames)(const char ***names, int *count);
  void (*progress)(int line, float fraction);
  void (*select)(const ExportState &state, std::vector<MetricsEntry> (&groups)[METRICS_GROUPS]);
  Place (*place)(const ExportState &state, QdbEntity *entity, int group);
};

ExportState cState, adaState;

std::string fileName(const ExportState &state, QdbEntity *file) {
  const char *name = state.fullFilenames ? qdbEntityNameLong(file) : qdbEntityName(file);
  return name ? name : "";
}

std::string longName(QdbEntity *entity) {
  const char *name = qdbEntityNameLong(entity);
  return name ? name : "";
}

void reportProgress(const Language &language) {
  ExportState &s = language.state;
  if (s.row != 0 && s.row != s.total && s.row - s.lastReported < kProgressStep) return;
  s.lastReported = s.row;
  double fraction = double(s.row) / double(s.total);  // 0/0 before the rows are counted
  if (std::isnan(fraction)) fraction = 0.0;
  language.progress(int(s.row), float(fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction));
}

void writeHeader(const Language &language, const MetricsColumns &columns, CsvWriter &csv) {
  const ExportState &s = language.state;
  csv.text("Kind");
  csv.text("Name");
  if (s.funcFilenames) csv.text("File");
  if (language.lineColumn && s.funcLines) csv.text("Line");
  for (QdbMetric *metric : columns.metrics()) csv.text(qdbMetricName(metric));
  csv.endRow();
}

bool hasPlace(const Language &language) {
  return language.state.funcFilenames || (language.lineColumn && language.state.funcLines);
}

void writeRow(const Language &language, int group, const MetricsEntry &entry, const Place &place,
              const MetricsColumns &columns, const std::vector<double> &values, CsvWriter &csv) {
  const ExportState &s = language.state;
  csv.text(metricsKindText(qdbEntityKind(entry.entity), group));
  csv.text(entry.key);
  if (s.funcFilenames) csv.text(place.file);
  if (language.lineColumn && s.funcLines) csv.text(place.line);
  for (size_t i = 0; i < values.size(); i++) {
    if (qdbMetricType(columns.metrics()[i]) == QDB_METRIC_REAL)
      csv.real(values[i]);
    else
      csv.number(metricsWhole(values[i]));
  }
  csv.endRow();
}

int run(const Language &language, const char *file) {
  ExportState &s = language.state;
  s.stop = 0;
  s.result = QDB_OK;
  s.row = s.total = s.lastReported = 0;
  {
    std::unique_ptr<CsvWriter> csv = file ? std::make_unique<CsvWriter>(std::string(file))
                                          : std::make_unique<CsvWriter>(stdout);
    if (csv->error()) return QDB_REPORT_UNABLE_CREATE;
    reportProgress(language);

    std::vector<MetricsEntry> groups[METRICS_GROUPS];
    language.select(s, groups);
    for (const std::vector<MetricsEntry> &group : groups) s.total += long(group.size());
    if (s.titles) s.total++;
    const char **names = nullptr;
    int count = 0;
    language.metricNames(&names, &count);
    MetricsColumns columns;
    columns.Select(names, count);

    if (s.titles && !s.stop) {
      writeHeader(language, columns, *csv);
      s.row++;
      reportProgress(language);
    }
    std::vector<double> values;
    for (int g = 0; g < METRICS_GROUPS && !s.stop; g++) {
      for (const MetricsEntry &entry : groups[g]) {
        if (s.stop) break;
        columns.Values(entry.entity, nullptr, values);
        Place place = hasPlace(language) ? language.place(s, entry.entity, g) : Place();
        if (s.stop) break;
        writeRow(language, language.groupKinds ? g : -1, entry, place, columns, values, *csv);
        s.row++;
        reportProgress(language);
      }
    }
    // A file that is not whole on disk (a full disk) is no export, cancelled or not.
    if (csv->close()) s.result = QDB_REPORT_UNABLE_WRITE;
  }  // the file is closed before the end is told
  language.progress(0, -1.0f);
  return s.result;
}

// C/C++: the four groups; a file goes by its name, anything else by its long name.
void cSelect(const ExportState &state, std::vector<MetricsEntry> (&groups)[METRICS_GROUPS]) {
  metricsCollectGroups(
      groups, [](QdbEntity *) { return true; },
      [&state](QdbEntity *entity, int group) {
        return group >= METRICS_CODE_FILES ? fileName(state, entity) : longName(entity);
      },
      [&state] { return state.stop; });
}

// Only a function has a place: the file that defines it.
Place cPlace(const ExportState &state, QdbEntity *entity, int group) {
  QdbEntity *file = nullptr;
  if (group != METRICS_FUNCTIONS || cEntityDefine(entity, &file, nullptr, nullptr) != 0 || !file) return {};
  return {fileName(state, file), ""};
}

void cProgress(int line, float fraction) { qorcMsgProgress(line, fraction); }

// Ada: an instance has the metrics of its generic, and a subprogram declared without a body has none.
bool adaListed(QdbEntity *entity) {
  if (!metricsAdaHasMetrics(entity)) return false;
  if (reportHasRef(entity, "instanceof copy,instanceof")) return false;
  return !qdbEntityKindCheck(entity, "ada function,ada procedure,ada entry body") ||
         reportHasRef(entity, "declarein body");
}

void adaSelect(const ExportState &state, std::vector<MetricsEntry> (&groups)[METRICS_GROUPS]) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::vector<MetricsEntry> &listed = groups[0];
  for (int32_t i = 0; all && i < count; i++) {
    QdbEntity *entity = all[i];
    if (!adaListed(entity)) continue;
    listed.push_back({qdbEntityIsFile(entity) ? fileName(state, entity) : longName(entity), entity});
  }
  metricsSort(listed);
}

// The first place found, in this order; a file has none.
Place adaPlace(const ExportState &state, QdbEntity *entity, int) {
  typedef int (*Lookup)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);
  static const Lookup lookups[] = {adaEntityDeclare,         adaEntitySpec,          adaEntityBody,
                                   adaEntityStub,            adaEntityInstance,      adaEntityInstanceSpec,
                                   adaEntityInstanceBody,    adaEntityPrivate,       adaEntityIncomplete};
  if (qdbEntityIsFile(entity)) return {};
  for (Lookup lookup : lookups) {
    QdbEntity *file = nullptr;
    int32_t line = 0;
    if (lookup(entity, &file, &line, nullptr) == 0 && file) return {fileName(state, file), std::to_string(line)};
  }
  return {};
}

void adaProgress(int line, float fraction) { qorada_MsgProgress(line, fraction); }

const Language cLanguage = {cState, true, false, cProjGetMetrics, cProgress, cSelect, cPlace};
const Language adaLanguage = {adaState, false, true, adaProjGetMetrics, adaProgress, adaSelect, adaPlace};

}  // namespace

int cMetricsExport(const char *fileName) { return run(cLanguage, fileName); }
void cMetricsExportSetFullFilenames(int flag) { cState.fullFilenames = flag; }
void cMetricsExportSetFuncFilenames(int flag) { cState.funcFilenames = flag; }
void cMetricsExportSetTitles(int flag) { cState.titles = flag; }

void cMetricsExportCancel() {
  cState.stop = 1;
  cState.result = QDB_USER_ABORT;
}

int adaMetricsExport(const char *fileName) { return run(adaLanguage, fileName); }
void adaMetricsExportSetFullFilenames(int flag) { adaState.fullFilenames = flag; }
void adaMetricsExportSetFuncFilenames(int flag) { adaState.funcFilenames = flag; }
void adaMetricsExportSetFuncLines(int flag) { adaState.funcLines = flag; }
void adaMetricsExportSetTitles(int flag) { adaState.titles = flag; }

void adaMetricsExportCancel() {
  adaState.stop = 1;
  adaState.result = QDB_USER_ABORT;
}

int qoradaMetricsExport(QoradaMsgFunc callback) {
  qorada_ClearStop();
  qorada_SetCallbacks(callback, QORADA_PHASE_METRICS);
  qorada_SetCancelHook(QORADA_PHASE_METRICS, adaMetricsExportCancel);
  std::string file;
  const char *stored = projText(adaProjGetExportMetricsFile);
  if (stored) file = stored;
  adaMetricsExportSetFullFilenames(projValue(adaProjGetExportMetricsFullFilenames));
  adaMetricsExportSetTitles(projValue(adaProjGetExportMetricsTitles));
  adaMetricsExportSetFuncFilenames(projValue(adaProjGetExportMetricsFuncFilenames));
  adaMetricsExportSetFuncLines(projValue(adaProjGetExportMetricsFuncLines));
  int status = adaMetricsExport(stored ? file.c_str() : nullptr);
  qorada_SetCancelHook(QORADA_PHASE_METRICS, nullptr);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  return status;
}
