// The publisher's report table, as the project settings hold it.
#include "publish/report_table.h"

#include <cstdlib>

#include "project/c_publisher_settings.h"
#include "publish/messages.h"

// The flag stays 0 unless the settings call sets it.
int fvRowEnabled(int row) {
  int flag = 0;
  cProjGetFvReportByIndex(row, &flag, nullptr);
  return flag ? 1 : 0;
}

const char *fvRowTitle(int row) {
  const char *title = nullptr;
  int flag = 0;
  cProjGetFvReportByIndex(row, &flag, &title);
  return title;
}

int fvApidocRequested() { return getenv("ZOT_APIDOC") ? 1 : 0; }

// The stop flag is asked first, so a stopped run neither reads the row nor sends its line; the
// title is fetched only for a row that is on.
int fvStepOpen(int row) {
  if (fvStopped() || !fvRowEnabled(row)) return 0;
  fvMessage(2, "Generating %s", fvRowTitle(row));
  return 1;
}
