// The Ada reports' run as the queries and writers read it: the run the report table made, and the
// options it set.
#include "publish/reports/ada_report_state.h"

#include "publish/reports/report_run.h"

namespace {
std::unique_ptr<ReportRun> table;
AdaReportOptions options;
}  // namespace

ReportRun *report_Table() { return table.get(); }
void report_TableSet(std::unique_ptr<ReportRun> made) { table = std::move(made); }

const AdaReportOptions &report_Options() { return options; }
AdaReportOptions &report_OptionsToSet() { return options; }

LsList *report_RunEntities(int id) { return table ? table->entities(id) : nullptr; }

int report_Stopped() { return table ? table->stop : 0; }
int report_TextOn() { return table ? table->text : 0; }
int report_HtmlOn() { return table ? table->html : 0; }

void report_AddOutput(int count) {
  if (table) table->addOutput(count);
}

void report_Progress(int force) {
  if (table) table->progress(force, 0, 0);
}
