/*
 * Creates an output file and notes only a successfully opened path.
 */
#include "publish/output_file.h"

#include "base/file_same.h"
#include "publish/dirs.h"

FILE *outputFileCreate(const char *path) {
  FILE *stream = filCreateUnlessSame(path);
  if (stream) dirsNoteWritten(path);
  return stream;
}
