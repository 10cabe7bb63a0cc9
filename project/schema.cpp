// Resource schema. The definitions are one constant table, entered into an
// ordered table keyed by name (case-sensitive, so "tabsize" is not "Tabsize")
// on the first check.
#include "project/schema.h"

#include <cstring>

#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "project/project_trace.h"

namespace {

// Each row is raw material for Define, which copies the texts into an owned ResourceDefinition and
// splits the comma-separated allowed text into single strings. A null allowed text means that
// ResourceCheckValue accepts whatever value comes.
struct SchemaRow {
  const char *name;
  int isProtected;  // Tabsize carries 8, which counts as protected like 1
  const char *allowed;
  const char *description;
};

// Define splits this into "0" and "1", so a Boolean resource passes only with one of these exact
// texts; a value such as "true" or "01" is traced.
constexpr const char *kBoolean = "0,1";

// Row order has no effect on lookup, since Define enters each row into a table keyed by name. A
// new resource needs a row here, or every checked access to it is traced as undefined. Write no
// space after a comma in the allowed texts, because the split would keep it as part of the value.
const SchemaRow kSchema[] = {
    {"Ada_CplxCountForLoops", 0, kBoolean, "Boolean; if true, count for loops in complexity measurements."},
    {"Ada_CplxCountConditions", 0, kBoolean, "Boolean; if true, count conditions in strict complexity measurements."},
    {"Ada_CplxCountExcpHandlers", 0, kBoolean, "Boolean; if true, count exception handlers in complexity measurements."},
    {"Ada_FreeUnneededProgUnits", 0, kBoolean, "Boolean; TBD."},
    {"Ada_Language", 1, "Ada83,Ada95", "The specific ada language of the project."},
    {"Ada_LinkParams", 0, kBoolean, "Boolean; TBD."},
    {"Ada_StandardDir", 0, nullptr, "Location of standard files."},
    {"Assembler", 0, nullptr, "The name of assembler configuration."},
    {"AutoIncludes", 1, nullptr, "List of auto-include files"},
    {"Bookmarks", 0, nullptr, "List of encoded bookmarks"},
    {"C_AddFoundInclude", 0, kBoolean, "Boolean; if true, automatically add found include files to project."},
    {"C_AddFoundSysInclude", 0, kBoolean, "Boolean; if true, automatically add found system include files to project."},
    {"C_CacheInclude", 0, kBoolean, "Boolean; if true, enable the include file cache."},
    {"C_Compiler", 0, nullptr, "The name of the C/C++ compiler configuration."},
    {"C_CompilerInclude", 0, nullptr, "The include path for the C/C++ compiler."},
    {"C_IgnoredMissingIncludes", 0, nullptr, "List of missing include files that should produce no warning dialog."},
    {"C_LazyInclude", 0, kBoolean, "Boolean; if true, enable the lazy include file location mechanism."},
    {"C_MetricOldCountLineCode", 0, kBoolean, "Boolean; if true, use old method to calculate CountLineCode."},
    {"C_MSVCAutoIncludes", 0, nullptr, "List of MSVC auto include files."},
    {"C_MSVCDefines", 0, nullptr, "List of MSVC preprocessor defines."},
    {"C_MSVCImportDefines", 0, nullptr, ""},
    {"C_MSVCImportIncludes", 0, nullptr, ""},
    {"C_MSVCImportSources", 0, nullptr, ""},
    {"C_MSVCIncludes", 0, nullptr, "List of MSVC include directories."},
    {"C_MSVCProject", 0, nullptr, "MSVC project value"},
    {"C_MSVCSources", 0, nullptr, "List of MSVC source files."},
    {"C_MSVCSync", 0, kBoolean, "Boolean; if true, sync with MSVC project."},
    {"C_MSVCTarget", 0, nullptr, "MSVC target value"},
    {"C_NestedComment", 0, kBoolean, "Boolean; if true, enable non-standard nested comments support."},
    {"C_NoCaseInclude", 0, kBoolean, "Boolean; if true, enable the no-case include file location mechanism."},
    {"C_SaveMacroExpansionText", 0, kBoolean, "Boolean; if true, save all macro expansion text."},
    {"C_StoreInactiveRefs", 0, kBoolean, "Boolean; if true, all references in inactive regions are stored."},
    {"C_StoreLocalObjectRefs", 0, kBoolean, "Boolean; if true, all references to local objects are stored."},
    {"C_StoreMacroExpansionRefs", 0, kBoolean, "Boolean; if true, all references during macro expansions are stored."},
    {"C_StoreParameterRefs", 0, kBoolean, "Boolean; if true, all references to function parameters are stored."},
    {"C_SystemAsUserInclude", 0, kBoolean, "Boolean; if true, locate system include files as if they were user includes."},
    {"C_WarnMissingInclude", 0, kBoolean, "Boolean; if true, display a warning for missing include files."},
    {"C_WarnUndefinedMacro", 0, kBoolean, "Boolean; if true, display a warning for usage of undefined macros."},
    {"Collections", 1, nullptr, "List of source file collection definitions"},
    {"CommentCollect", 0, kBoolean, "Boolean; if true, comments are stored during analysis."},
    {"CommentStyle", 0, "after,before", "Type general type of comment collection style"},
    {"Defines", 1, nullptr, "List of preprocessor defines."},
    {"DisplayCase", 0, "Original,Upper,Lower,First,Mixed", "For Ada,Fortran,Jovial; determine how to display the case of all entities."},
    {"ExportMetrics", 1, nullptr, "The list of metrics to export."},
    {"ExportMetricsFilename", 1, nullptr, "The filename for metrics export."},
    {"ExportMetricsFullFilenames", 1, kBoolean, "Boolean; if true, full filenames are enabled during metrics export."},
    {"ExportMetricsFuncFilenames", 1, kBoolean, "Boolean; if true, include function definition filenames in metrics export."},
    {"ExportMetricsTitles", 1, kBoolean, "Boolean; if true, titles are enabled during metrics export."},
    {"Extensions", 0, nullptr, "List of file extension to language mappings."},
    {"Fortran_ExtColonInIdents", 0, kBoolean, "Boolean; if true, enable the extension of allowing colons in identifiers."},
    {"Fortran_ExtDblQuoteOctals", 0, kBoolean, "Boolean; if true, enable the extension of double-quotes octals."},
    {"Fortran_ExtPreprocessor", 0, kBoolean, "Boolean; if true, enable the preprocessor extension."},
    {"Fortran_Format", 1, "Fixed,Free,Auto", "The parsing format (free/fixed)."},
    {"Fortran_IntrinsicsFile", 0, nullptr, "User-specified intrinsics file."},
    {"Fortran_Language", 1, "Fortran77,Fortran90,Fortran95", "The specific fortran version of the project."},
    {"Fortran_TruncateColumn", 0, nullptr, "The truncate column, for project or file, for fixed format parsing."},
    {"Includes", 1, nullptr, "List of include directories"},
    {"Java_Classpath", 0, nullptr, "Path to find .jar and .class files on"},
    {"Language", 1, "Ada83,Ada95,C,C++,Fortran77,Fortran90,Fortran95,Java", "The specific language for a single file."},
    {"Library", 1, nullptr, "Per file only; the library name associated with a source file."},
    {"Parse_DeclaresEntities", 0, nullptr, "List of entities declared for this file."},
    {"Parse_Depends", 1, nullptr, "List of files that this file depends on."},
    {"Parse_DependsEntities", 0, nullptr, "List of entities that this file depends on."},
    {"Parse_DependsIncludes", 0, nullptr, "List of include files that this file depends on."},
    {"Reports", 1, nullptr, "List of html/text reports to generate."},
    {"ReportAnnotationColors", 0, nullptr, "List of annotation color settings."},
    {"ReportDateStamping", 1, kBoolean, "Boolean; if true, date stamping is enabled in html/text reports."},
    {"ReportFullFilenames", 1, kBoolean, "Boolean; if true, full filenames are enabled in html/text reports."},
    {"ReportFullnames", 1, kBoolean, "Boolean; if true, full filenames are enabled in html/text reports."},
    {"ReportHtml", 1, kBoolean, "Boolean; if true, html reports generation is enabled."},
    {"ReportHtmlDirectory", 1, nullptr, "The html reports directory."},
    {"ReportHtmlMode", 1, nullptr, "The html split mode."},
    {"ReportHtmlSyntaxColors", 1, nullptr, "List of html report syntax color options."},
    {"ReportHtmlTitlepage", 1, nullptr, "The html reports titlepage."},
    {"ReportIntrinsics", 1, kBoolean, "Boolean; if true, Fortran intrinsic functions are displayed in html/text reports."},
    {"ReportSeparate", 1, kBoolean, "Boolean; if true, separate reports generation is enabled."},
    {"ReportSeparateDirectory", 1, nullptr, "The separate reports directory."},
    {"ReportText", 1, kBoolean, "Boolean; if true, text reports generation is enabled."},
    {"ReportTextFilename", 1, nullptr, "The text reports filename to generate."},
    {"Scripts", 1, nullptr, "List of user script directories"},
    {"ScriptOptions", 1, nullptr, "List of script options"},
    {"Sources", 1, nullptr, "List of all source files."},
    {"Tabsize", 8, nullptr, "The tabsize for parsing and report generation."},
    {"Undefines", 1, nullptr, "List of preprocessor undefines."},
};

// Null until the first use creates it. From then on it owns every definition, and the pointers
// that ResourceDefinitionFind returns point into it, so callers must not free them.
TblTable *definitions = nullptr;

// Handed to tblCreate as the callback that releases an entry. The key needs no release of its own,
// because Define uses the definition's name as the key. The definition itself must go last, since
// its fields are read for the other calls.
void definitionFree(void *, void *data) {
  auto *d = (ResourceDefinition *)data;
  // The list may be null, hence the test of v itself. Otherwise the loop ends at the null pointer
  // that Define leaves after the last value, and the strings must go before the array that holds
  // them.
  for (char **v = d->allowed; v && *v; v++) memFree(*v, "Define");
  memFree(d->allowed, "Define");
  memFree(d->description, "Define");
  memFree(d->name, "Define");
  memFree(d, "Define");
}

// The checks of one access: false when the name is undefined (the rest is skipped).
const ResourceDefinition *checkName(const char *name, int mode) {
  ResourceSchemaInit();
  // An undefined name is traced and gives null, which tells both callers to skip the value check,
  // as there is no list to compare with.
  const ResourceDefinition *d = ResourceDefinitionFind(name);
  if (!d) {
    ProjectTrace("undefined resource '%s'", name);
    return nullptr;
  }
  // Only mode 0 is traced for a protected resource; mode 1 passes quietly. The definition is
  // returned either way, so the value is still checked: a mode 0 access to a protected resource
  // with a value off its list gives two traces.
  if (d->isProtected && mode == 0) ProjectTrace("access to protected resource '%s'", name);
  return d;
}

}  // namespace

void ResourceSchemaInit() {
  // The table pointer doubles as the mark that the schema is built, so repeated calls cost one
  // test. That is why the lookup, the count and the checks can all call this first.
  if (definitions) return;
  definitions = tblCreate(1, tblCBCompare, definitionFree);
  for (const SchemaRow &row : kSchema) Define(row.name, row.description, row.isProtected, row.allowed);
}

// Everything is copied, so the caller's texts need not outlive the call. A null name is ignored,
// and a null description is stored as an empty text so that readers need no null test.
void Define(const char *name, const char *description, int isProtected, const char *allowed) {
  if (!name) return;
  if (!definitions) definitions = tblCreate(1, tblCBCompare, definitionFree);
  auto *d = (ResourceDefinition *)memAllocZero(sizeof(ResourceDefinition), "Define");
  d->name = memString(name, "Define");
  d->description = memString(description ? description : "", "Define");
  d->isProtected = isProtected;
  if (allowed) {
    // Values are one more than commas. For "after,before" the one comma gives 2, and the array
    // gets 3 pointers; the extra one stays zero and is the terminator that ResourceCheckValue and
    // definitionFree stop at.
    int count = 1;
    for (const char *c = allowed; *c; c++) count += *c == ',';
    d->allowed = (char **)memAllocZero(uint32_t(sizeof(char *)) * uint32_t(count + 1), "Define");
    const char *start = allowed;
    for (int i = 0; i < count; i++) {
      // The end is the next comma or the end of the text. In "after,before" the first end is at
      // offset 5, so 5 characters are copied and start moves to 6; the second end is at 12, so 6
      // are copied and start stays on the closing zero instead of stepping past it.
      const char *end = strChrEnd(start, ',');
      d->allowed[i] = memStringN(start, uint32_t(end - start), "Define");
      start = *end ? end + 1 : end;
    }
  }
  // A second definition of a name replaces the first.
  tblReplace(definitions, d->name, d);
}

const ResourceDefinition *ResourceDefinitionFind(const char *name) {
  ResourceSchemaInit();
  // A null name is answered here as undefined, so it never reaches the table's string comparison.
  return name ? (const ResourceDefinition *)tblFind(definitions, name) : nullptr;
}

int ResourceSchemaCount() {
  ResourceSchemaInit();
  return tblCount(definitions);
}

void ResourceCheck(const char *name, int mode, const char *value) {
  // Mode -1 leaves before the name is looked up, so even a name the schema does not know makes no
  // trace.
  if (mode == -1) return;
  if (const ResourceDefinition *d = checkName(name, mode)) ResourceCheckValue(d, value);
}

// The name is checked once for the whole list, so an undefined or protected name gives one trace
// however many values follow, while each value off the list gives its own.
void ResourceCheckValues(const char *name, int mode, int count, const char *const *values) {
  if (mode == -1) return;
  const ResourceDefinition *d = checkName(name, mode);
  // An undefined name or a null list skips the loop, and a null entry within the list is accepted
  // by ResourceCheckValue.
  for (int i = 0; d && values && i < count; i++) ResourceCheckValue(d, values[i]);
}

// Values are compared whole and with case: for Fortran_Format "Free" matches the second entry,
// while "free" matches none and is traced. Nothing is returned, so the access goes on in either
// case.
void ResourceCheckValue(const ResourceDefinition *definition, const char *value) {
  if (!definition || !definition->allowed || !value) return;
  for (char **v = definition->allowed; *v; v++)
    if (strcmp(*v, value) == 0) return;
  ProjectTrace("non-allowed value '%s' for resource '%s'", value, definition->name);
}
