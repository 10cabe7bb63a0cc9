// Compiler configurations as the settings layer and the GUI see them: the
// *.cfg files of the install home's conf/qorvex/compilers folder, taken in
// name order, with the name (Compiler) and include path (Include) of each.
// Arrays and texts returned here belong to the module and are rebuilt by the
// next call of the same operation; callers copy what they keep.
#pragma once

// Full paths of the configuration files, NULL-terminated; count may be null.
void cCompilerFileList(const char ***files, int *count);
// The first file whose Compiler value equals name without regard to case; null when none.
const char *cCompilerFile(const char *name);
// The Include value of cCompilerFile(name); null when there is no such file or no Include.
const char *cCompilerInclude(const char *name);
// Compiler values of every file that has one, in file order, duplicates kept; NULL-terminated.
void cCompilerList(const char ***names, int *count);
// "GNU C" when a configuration of that name is installed, else "Microsoft Visual C++".
const char *cCompilerDefault();
