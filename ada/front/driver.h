// Ada analysis driver: one analysis run of the open Ada database.
#pragma once

#include "ada/front/host_messages.h"

// rebuild: every source file; noFiles: everything but parsing. 0 or a database status (32 stopped).
int qoradaAnalyze(QoradaMsgFunc callback, int rebuild, int noFiles);
