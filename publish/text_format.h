// printf-style formatting into a growing string: names and paths of any
// length are formatted whole, never cut at a buffer's end.
#pragma once

#include <cstdarg>
#include <string>

std::string fmtV(const char *format, va_list args);  // a null format gives ""
std::string fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
