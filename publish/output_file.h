// A file of the run's output written through a stdio stream (the report
// pages): gathered and written when the stream is closed, unless the file
// holds those bytes already, and noted as the run's own either way, so that
// the clean-up keeps it.
#pragma once

#include <cstdio>

FILE *outputFileCreate(const char *path);  // null when it cannot be created
