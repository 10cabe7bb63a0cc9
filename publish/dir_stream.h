// Directory streams: entries of one directory read one at a time, for the
// walks of the publisher's output tree. Failures set errno: EINVAL for an
// empty or null path, ENOMEM when no stream can be allocated, EBADF for a bad
// stream, else the system's value.
#pragma once

struct DirStream;

DirStream *dirStreamOpen(const char *path);  // null on failure, or when the directory has no entry
// The next entry name (the first call gives the first entry found at open); null at
// the end (errno unchanged) or on failure (errno set). Valid until the next call.
const char *dirStreamRead(DirStream *stream);
int dirStreamClose(DirStream *stream);  // 0, or -1 with EBADF for null
void dirStreamRewind(DirStream *stream);
