// The line-end style of a text file, judged from its first bytes.
// Codes: 0 a doubled ending (two or more CR then LF, or two or more LF then CR),
// 1 CR LF, 2 LF or no line end at all, 3 CR alone, 4 a NUL byte came first.
#pragma once

#include <cstddef>

int guiLineEndingOfBuffer(const char *bytes, size_t length, int *code);  // the code, also into *code
int guiLineEndingOfFile(const char *path, int *code);  // first 2000 bytes; 0 (code 0) when unreadable
// "\r\n", "\r" or "\n" from the first 750 bytes (a doubled ending as its runs); a new text
// (memFree), null when a NUL byte or the end comes first.
char *guiLineEndingText(const char *path);
int guiFileLineCount(const char *path);  // 1 + the line ends of its style; 0 unreadable, code 0 or 4
