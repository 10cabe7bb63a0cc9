// printf-style formatting into a string sized by a first measuring pass.
#include "publish/text_format.h"

#include <cstdio>

// Runs vsnprintf twice, measuring on a copied argument list because a list cannot be read twice;
// fmt wraps its variable arguments around this.
std::string fmtV(const char *format, va_list args) {
  if (!format) return {};
  va_list measure;
  va_copy(measure, args);
  int size = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size <= 0) return {};
  // The extra byte holds vsnprintf's terminating null and is dropped afterwards.
  std::string out(size_t(size) + 1, '\0');
  vsnprintf(out.data(), out.size(), format, args);
  out.resize(size_t(size));
  return out;
}

std::string fmt(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = fmtV(format, args);
  va_end(args);
  return out;
}
