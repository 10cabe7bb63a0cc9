/*
 * Opens a source file and reads an open one whole. The file type is checked on the opened
 * descriptor, not on the path, so the file checked is the one read.
 */
#include "ada/front/source_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE *srcOpen(const char *path) {
  if (!path) return nullptr;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE *file = fdopen(fd, "r");
  if (!file) close(fd);
  return file;
}

std::string srcReadAll(FILE *file) {
  std::string text;
  if (!file) return text;
  struct stat st;
  size_t chunk = 65536;
  // With one spare byte, a file of unchanged size ends at the first short read.
  if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) chunk = size_t(st.st_size) + 1;
  size_t used = 0;
  for (;;) {
    text.resize(used + chunk);
    const size_t n = std::fread(text.data() + used, 1, chunk, file);
    used += n;
    if (n < chunk) break;
  }
  text.resize(used);
  return text;
}
