// The project settings' trace: what the resource schema and the stores report about a bad access.
#pragma once

// "Qdb::Project - " and the message on standard output at debug level 1 and up
// (ZOT_QDB_PROJECT_DEBUG, read once per process); level 2 and up then stops the
// program. A null argument prints as "(null)".
void ProjectTrace(const char *format, const char *a = nullptr, const char *b = nullptr);
int ProjectDebugLevel();
