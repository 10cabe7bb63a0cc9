// The source file module ("FILE module" in its messages): opens and closes the
// Ada source files of an analysis, one current at a time, refuses a path
// opened before in the run, runs the generic-unit pre-pass for each file, and
// knows the current file's name, compilation and generics. A file opened
// while another is current suspends that one on the scanner's stack until the
// new one's input ends. Error codes: 0, 103, 104, 107 (fileErrPrint's texts).
#pragma once

#include <cstdint>

#include "ada/library/asym.h"
#include "base/symtab.h"

enum {
  FILE_ERR_NONE = 0,
  FILE_ERR_OPEN = 103,      // the file could not be opened
  FILE_ERR_TWICE = 104,     // the path was opened before in this run
  FILE_ERR_NO_FILE = 107,   // no file is current
};

int fileInit();    // a new run: no path opened yet
int fileFinish();
int fileErrGet();
void fileErrClear();
// prefix (or null) and the current code's text, as a new text in *text (what it held is not
// written through); returns the code.
int fileErrPrint(const char *prefix, char **text);

// Pre-pass, open (regular files only, never blocking), scanner input, compilation, counters.
int fileOpen(ASYMHandle library, const char *path, ASYMHandle *compilation);
void fileClose();  // the current file
int fileCurrentUnit(ASYMHandle *compilation);  // 107 without a current file
int fileNameCurrent(char **name);              // a new text in *name; 107 without a current file
// The absolute, normalised form of a name (a new text), built without changing directory.
char *fileNameAbsolute(const char *name);
SymTable *fileGenerics();  // the current file's, or null
// At the end of a file's input: 1 when no file is suspended, else the current file is ended and
// the suspended one resumes (0).
int file_StateNew();
