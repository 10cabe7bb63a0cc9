// The defaults a new multi-language project receives: a table of rows, each for a set of languages,
// appended to the store in table order. Above the store, which the schema it checks against is below.
#include "project/project_defaults.h"

#include <cstring>

#include "project/compiler_config.h"
#include "project/resource_store.h"

namespace {

// Default rows of a new project: the languages a row is for, the resource and its value
// (null value: taken from the default compiler configuration).
enum { kAda = 1, kC = 2, kFortran = 4, kJava = 8, kJovial = 16, kPascal = 32 };
struct DefaultRow {
  int languages;
  const char *resource;
  const char *value;
};
constexpr const char *kFromCompiler = nullptr;

const DefaultRow kDefaults[] = {
    {kC, "C_AddFoundInclude", "0"},
    {kC, "C_AddFoundSysInclude", "0"},
    {kC, "C_CacheInclude", "1"},
    {kAda | kC, "CommentCollect", "0"},
    {kAda | kC, "CommentStyle", "after"},
    {kC, "C_Compiler", kFromCompiler},
    {kC, "C_CompilerInclude", kFromCompiler},
    {kC, "C_LazyInclude", "1"},
    {kC, "C_NestedComment", "0"},
    {kC, "C_MSVCSync", "0"},
    {kC, "C_NoCaseInclude", "0"},
    {kC, "C_StoreLocalObjectRefs", "1"},
    {kC, "C_StoreMacroExpansionRefs", "0"},
    {kC, "C_StoreParameterRefs", "1"},
    {kC, "C_SystemAsUserInclude", "1"},
    {kC, "C_WarnMissingInclude", "1"},
    {kAda | kFortran | kJovial, "DisplayCase", "Original"},
    {kAda, "Extensions", ".ada=Ada"},
    {kAda, "Extensions", ".adb=Ada"},
    {kAda, "Extensions", ".ads=Ada"},
    {kC, "Extensions", ".c=C"},
    {kC, "Extensions", ".cc=C++"},
    {kC, "Extensions", ".cpp=C++"},
    {kC, "Extensions", ".cxx=C++"},
    {kC, "Extensions", ".C=C++"},
    {kC, "Extensions", ".h=C++"},
    {kC, "Extensions", ".hh=C++"},
    {kC, "Extensions", ".H=C++"},
    {kC, "Extensions", ".hpp=C++"},
    {kC, "Extensions", ".hxx=C++"},
    {kFortran, "Extensions", ".f=Fortran"},
    {kFortran, "Extensions", ".for=Fortran"},
    {kFortran, "Extensions", ".ftn=Fortran"},
    {kFortran, "Extensions", ".f77=Fortran77"},
    {kFortran, "Extensions", ".f90=Fortran90"},
    {kFortran, "Extensions", ".f95=Fortran95"},
    {kJava, "Extensions", ".java=Java"},
    {kJovial, "Extensions", ".jov=Jovial"},
    {kJovial, "Extensions", ".cpl=Jovial"},
    {kPascal, "Extensions", ".pas=Pascal"},
    {kPascal, "Extensions", ".sp=Pascal"},
};

}  // namespace

void ProjectDefaults(int languageMask) {
  for (const DefaultRow &row : kDefaults) {
    if (!(row.languages & languageMask)) continue;
    const char *value = row.value;
    if (value == kFromCompiler)
      value = strcmp(row.resource, "C_Compiler") == 0 ? cCompilerDefault() : cCompilerInclude(cCompilerDefault());
    Qdb::Project::Add(row.resource, value, nullptr, 0);
  }
}
