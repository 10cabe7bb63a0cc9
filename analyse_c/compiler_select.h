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
  // only), include folders searched before the compiler's others, ignored words, type names and the
  // answers of __has_attribute and its kin (in place of the Has values).
  std::vector<std::string> cppMacros, cppIncludes, cppIgnores, cppTypes, cppHas;
  // Per C++ standard ("C++11: NAME=value", "C++11: NAME"): the macros that standard defines otherwise than
  // the default (CppStdMacro) and those it does not define (CppStdUndef), as the compiler's -std= gives them.
  std::vector<std::string> cppStdMacros, cppStdUndefs;
};

std::vector<std::string> comp_dirList();  // full paths, in the settings side's file order
CompDefn *comp_defnLoad(const char *fileName);  // null when the file cannot be read
void comp_defnFree(CompDefn *defn);

// The names of all configurations, each once, in byte order; NULL-terminated, reused by the next call.
void compList(const char ***names, int *count);
void compSelect(const char *name);  // exact name; nothing when there is no such configuration
// The C++ standard the next compSelect gives C++ units: "C++11", "C++14", "C++17" or "C++20" (any case);
// null or "" for the configuration's default. 0, or 1 for any other text (the default is then used).
int compSetCppStandard(const char *standard);
