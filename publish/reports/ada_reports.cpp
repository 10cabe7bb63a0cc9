// Stand-in until the Ada report writers: no report is written and nothing is reported.
#include "publish/reports/ada_reports.h"

int qoradaReport(QoradaMsgFunc) { return 0; }
