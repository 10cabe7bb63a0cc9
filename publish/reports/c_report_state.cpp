// The C/C++ reports' run as the queries and writers read it: the run the report table made, and the
// options it set.
#include "publish/reports/c_report_state.h"

#include "publish/reports/report_run.h"

namespace {
std::unique_ptr<ReportRun> table;
CReportOptions options;
}  // namespace

ReportRun *creport_Table() { return table.get(); }
void creport_TableSet(std::unique_ptr<ReportRun> made) { table = std::move(made); }

const CReportOptions &creport_Options() { return options; }
CReportOptions &creport_OptionsToSet() { return options; }

void creportGetEntities(int id, LsList **list) {
  if (list) *list = table ? table->entities(id) : nullptr;
}

int creport_Stopped() { return table ? table->stop : 0; }
int creport_TextOn() { return table ? table->text : 0; }
int creport_HtmlOn() { return table ? table->html : 0; }

void creport_AddOutput(int count) {
  if (table) table->addOutput(count);
}

void creport_Progress(int force, int done, int total) {
  if (table) table->progress(force, done, total);
}
