// Stand-in until the C/C++ analysis driver: a run finds nothing to analyse and
// reports nothing, and there is no run to cancel.
#include "analyse_c/driver.h"

int qorcParse(QorcMsgFunc, int, const char *) { return 0; }
int qorcReport(QorcMsgFunc) { return 0; }
int qorcCancel() { return 0; }
