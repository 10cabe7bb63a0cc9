// Compiler configurations, analyser side: loading a configuration file,
// listing the configurations' names and applying the one a project names to
// the run's modules (preprocessor, macros, lexer, inline assembler reader,
// parser and the source loader's regular-expression ignores).
#pragma once

#include <string>
#include <vector>

// One configuration file's values; a list is absent when its key is.
struct CompDefn {
  std::string file;
  bool hasName = false;
  std::string name;  // trimmed of blanks and tabs
  std::vector<std::string> asmOptions, macros, types, ignores, interrupts, regexIgnores, extensions, has;
  // The C++ side, for C++ units only: macros in place of the Macro values (which then hold for C units
  // only), include folders searched before the compiler's others, ignored words and type names.
  std::vector<std::string> cppMacros, cppIncludes, cppIgnores, cppTypes;
};

std::vector<std::string> comp_dirList();  // full paths, in the settings side's file order
CompDefn *comp_defnLoad(const char *fileName);  // null when the file cannot be read
void comp_defnFree(CompDefn *defn);

// The names of all configurations, each once, in byte order; NULL-terminated, reused by the next call.
void compList(const char ***names, int *count);
void compSelect(const char *name);  // exact name; nothing when there is no such configuration
