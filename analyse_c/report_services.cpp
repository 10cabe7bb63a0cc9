// The publisher's report operations as the analyser reaches them, with the
// answers of a system that has no reports until the publisher supplies its own.
#include "analyse_c/report_services.h"

#include "qdb/store/status.h"

namespace {

void noInit() {}
void noSelect(int, const char *const *) {}
void noText(const char *) {}
void noHtml(const char *, int, int) {}
void noSeparate(const char *, const char *) {}
void noFlag(int) {}
// Succeeds without writing anything, so qorcReport returns QDB_OK when no publisher is set.
int noGenerate() { return QDB_OK; }
void noCancel() {}
int noExport(const char *) { return QDB_REPORT_UNABLE_CREATE; }
int noClassPages(const char *, const char *) { return 0; }

// The runs call through these pointers without a null check, so a field added to the struct needs
// an entry here too; left out, it would be null.
const QorcReportServices absent = {
    .initOnce = noInit,
    .reportSelect = noSelect,
    .reportEnable = noText,
    .reportSetHtml = noHtml,
    .reportSetSeparate = noSeparate,
    .reportSetText = noText,
    .reportSetCommentStyle = noFlag,
    .reportSetDate = noFlag,
    .reportSetEmptyInv = noFlag,
    .reportSetFullFilenames = noFlag,
    .reportSetHideInactive = noFlag,
    .reportSetHideUnresolved = noFlag,
    .reportGenerate = noGenerate,
    .reportCancel = noCancel,
    .metricsExportSetFullFilenames = noFlag,
    .metricsExportSetFuncFilenames = noFlag,
    .metricsExportSetTitles = noFlag,
    .metricsExport = noExport,
    .metricsExportCancel = noCancel,
    .classPagesGenerate = noClassPages,
    .classPagesCancel = noCancel,
};

const QorcReportServices *current = &absent;

}  // namespace

// Keeps the pointer, not a copy: the caller's table must stay alive and unmoved for as long as it
// is set.
void qorcReportServicesSet(const QorcReportServices *services) { current = services ? services : &absent; }

// A run that fetches the table once, as qorcReport does, stays with it to its end even if another
// is set meanwhile.
const QorcReportServices *qorcReportServices() { return current; }
