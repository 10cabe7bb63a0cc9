// Opening an Ada source file for reading: only a regular file, and without
// blocking at the open, so that a path that has become a FIFO or a device is a
// file that cannot be opened rather than a wait for ever.
#pragma once

#include <cstdio>
#include <string>

// The file open for reading as text, or null (not there, not a regular file, not readable).
FILE *srcOpen(const char *path);
// The rest of an open file, read whole; a read error ends it like the end of the file.
std::string srcReadAll(FILE *file);
