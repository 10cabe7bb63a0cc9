// Line-end styles. A run of CR (or of LF) counts as one ending of its last
// character; what follows the run decides between CR LF, a doubled ending and
// a lone CR or LF.
#include "gui/line_endings.h"

#include <cstdio>
#include <string>

#include "base/mem.h"

namespace {

// Up to limit bytes from the start of the file; false when it cannot be opened.
bool readStart(const char *path, size_t limit, std::string *bytes) {
  FILE *in = path ? std::fopen(path, "rb") : nullptr;
  if (!in) return false;
  bytes->resize(limit);
  bytes->resize(std::fread(bytes->data(), 1, limit, in));
  std::fclose(in);
  return true;
}

// The first line end at or after from: its code, and the bounds of its run (the repeated
// characters and the one that ends them).
int firstEnding(const std::string &bytes, size_t from, size_t *start, size_t *end) {
  for (size_t i = from; i < bytes.size(); i++) {
    char c = bytes[i];
    if (c == '\0') return 4;
    if (c != '\r' && c != '\n') continue;
    size_t last = i;
    while (last + 1 < bytes.size() && bytes[last + 1] == c) last++;
    bool doubled = last > i;
    char other = c == '\r' ? '\n' : '\r';
    bool followed = last + 1 < bytes.size() && bytes[last + 1] == other;
    *start = i;
    *end = followed ? last + 2 : last + 1;
    if (c == '\r') return followed ? (doubled ? 0 : 1) : 3;
    return followed && doubled ? 0 : 2;
  }
  *start = *end = bytes.size();
  return 2;
}

}  // namespace

int guiLineEndingOfBuffer(const char *bytes, size_t length, int *code) {
  size_t start, end;
  int found = firstEnding(bytes ? std::string(bytes, length) : std::string(), 0, &start, &end);
  if (code) *code = found;
  return found;
}

int guiLineEndingOfFile(const char *path, int *code) {
  std::string bytes;
  if (!readStart(path, 2000, &bytes)) {
    if (code) *code = 0;
    return 0;
  }
  guiLineEndingOfBuffer(bytes.data(), bytes.size(), code);
  return 1;
}

char *guiLineEndingText(const char *path) {
  std::string bytes;
  if (!readStart(path, 750, &bytes)) return nullptr;
  size_t start, end;
  int code = firstEnding(bytes, 0, &start, &end);
  const char *text = code == 1 ? "\r\n" : code == 3 ? "\r" : nullptr;
  if (code == 2) text = start < bytes.size() ? "\n" : nullptr;
  if (code != 0) return text ? memString(text, "guiLineEndingText") : nullptr;
  // A doubled ending: its run, and the run right after it when that one is shorter or different.
  std::string run = bytes.substr(start, end - start);
  size_t nextStart, nextEnd;
  int next = firstEnding(bytes, end, &nextStart, &nextEnd);
  if (next != 4 && nextStart == end && nextEnd > nextStart) {
    std::string after = bytes.substr(nextStart, nextEnd - nextStart);
    if (after.size() < run.size() || (after.size() == run.size() && after != run)) run += after;
  }
  return memString(run.c_str(), "guiLineEndingText");
}

int guiFileLineCount(const char *path) {
  int code;
  if (!guiLineEndingOfFile(path, &code) || code == 0 || code == 4) return 0;
  FILE *in = std::fopen(path, "rb");
  if (!in) return 0;
  int lines = 1;
  int previous = EOF;
  for (int c; (c = std::fgetc(in)) != EOF; previous = c) {
    if (code == 1 && c == '\n' && previous == '\r') lines++;
    if (code == 2 && c == '\n') lines++;
    if (code == 3 && c == '\r') lines++;
  }
  std::fclose(in);
  return lines;
}
