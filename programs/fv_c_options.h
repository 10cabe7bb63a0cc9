// The command-line publisher's options: the scan of the argument words, the
// "@" list files of names to add, and the usage. The scan never ends the
// process itself; it says which status the program ends with.
#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct FvOptions {
  std::string database;                // absolute file path; "" while none is known
  std::optional<std::string> outputDir;  // absolute directory path
  int percent = 1;                     // show "(N%) " before each line
  int verbosity = 3;                   // 1 quiet .. 4 verbose
  int rebuild = 0;
  std::optional<std::string> codeSet;  // a code-set name or "all"
  std::vector<std::string> addFiles;   // in the order given
  int codeReview = 0;
  int pdfPerFile = 0;
  int workers = 0;                     // graph drawing workers; 0: one per core
};

// Scans argv[1..argc-1] into options; errors and the usage are printed on out.
// Returns -1 to go on, else the status the program ends with.
int fvParseOptions(int argc, char **argv, FvOptions *options, FILE *out);
int fvOptionMatch(const char *word, const char *forms);  // 1 when word equals one comma-separated form
void fvUsage(FILE *out);
void fvUsageError(FILE *out, const char *message);

// The names of a list file, each handed to add (blank lines and "#" comments skipped);
// a file that cannot be read gives nothing.
void fvProcessListFile(const char *path, void (*add)(const char *name, void *context), void *context);
