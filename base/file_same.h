// Files compared by their bytes, so that a writer that would put the same
// bytes again can leave a file (and its modification time) alone: a
// re-published site keeps every file that did not change.
#pragma once

#include <cstddef>
#include <cstdio>

// 1 when the path is a regular file that holds exactly these bytes, else 0.
int filSameBytes(const char *path, const void *data, size_t size);
// 1 when both are regular files with the same bytes, else 0 (also when one is missing).
int filSameFiles(const char *first, const char *second);

// A stream for writing the file, which gathers what it is given and writes the file when it is
// closed, unless the file holds those bytes already; null (errno set) when the file cannot be
// created. fclose answers EOF when the file could not be written whole.
FILE *filCreateUnlessSame(const char *path);
