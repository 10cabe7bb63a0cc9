// Stand-in until the Ada analysis driver: a run analyses nothing and reports nothing.
#include "ada/front/driver.h"

int qoradaAnalyze(QoradaMsgFunc, int, int) { return 0; }
