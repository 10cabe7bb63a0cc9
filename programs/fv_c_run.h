// The command-line publisher's run: opening and configuring the database from
// the options, and the console that shows the run's messages.
#pragma once

#include <cstdio>

#include "programs/fv_c_options.h"
#include "publish/messages.h"

// Opens the database and stores the command line's choices in its settings.
// Returns -1 to go on (the database open), else the status to end with (the database closed).
int fvConfigureProject(const FvOptions &options, FILE *out);
const char *fvDbStatusText(int status);  // "database is busy" ...; null for an unknown status

// The console: do_actionsCB prints on the stream set here, flushing every line.
void fvConsoleReset(const FvOptions &options, FILE *out);
int do_actionsCB(FvMessage message);
int fvConsoleErrors();  // 1 when a message of type 1 came since the reset
