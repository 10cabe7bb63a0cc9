// The Fortran kinds (shared by Fortran 77, 90 and 95 databases): the two
// tables the kind registry builds for the language, and its kind predicates.
// All kinds have category 0 and every reference kind has relation flags 0.
#include "qdb/kinds/kinds_fortran.h"

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

#include <iterator>

namespace {

// Defines the Fortran part of the kind registry and answers questions about Fortran kinds. Two
// constant tables describe the entity kinds and the paired reference kinds. ftnKindInit sets up
// the metric classes and then hands both tables to qdb_kInitTables. The predicates do not read the
// tables themselves: they pass a kind id and a filter text to qdbKindCheck, and the filter words
// refer to the long names in the rows. Renaming a row can therefore change what a predicate
// accepts.
const QdbEntityKindRow entityKinds[] = {
    {1025, "Fortran Block Data", "Block Data", 0, 0x01, ftnMetricClassProgramUnits},
    {1026, "Fortran Block Variable", "Block Variable", 0, 0x01, nullptr},
    {1027, "Fortran Common", "Common", 0, 0x01, nullptr},
    {1028, "Fortran Datapool", "Datapool", 0, 0x01, nullptr},
    {1029, "Fortran Derived Type", "Type", 0, 0x01, nullptr},
    {1030, "Fortran Dummy Argument", "Dummy Argument", 0, 0x01, nullptr},
    {1031, "Fortran Entry", "Entry", 0, 0x01, nullptr},
    {1032, "Fortran File", "File", 0, 0x05, ftnMetricClassFiles},
    {1033, "Fortran Function", "Function", 0, 0x01, ftnMetricClassProgramUnits},
    {1034, "Fortran Include File", "File", 0, 0x05, ftnMetricClassFiles},
    {1035, "Fortran Interface", "Interface", 0, 0x01, nullptr},
    {1036, "Fortran Intrinsic Function", "Intrinsic Function", 0, 0x01, nullptr},
    {1037, "Fortran Intrinsic Subroutine", "Intrinsic Subroutine", 0, 0x01, nullptr},
    {1038, "Fortran Main Program", "Main Program", 0, 0x01, ftnMetricClassProgramUnits},
    {1039, "Fortran Module", "Module", 0, 0x01, ftnMetricClassProgramUnits},
    {1040, "Fortran Namelist Variable", "Namelist", 0, 0x01, nullptr},
    {1041, "Fortran Pointer", "Pointer Block", 0, 0x01, nullptr},
    {1042, "Fortran Subroutine", "Subroutine", 0, 0x01, ftnMetricClassProgramUnits},
    {1043, "Fortran Unknown Include File", "Include File", 0, 0x65, nullptr},
    {1044, "Fortran Unknown Module", "Module", 0, 0x61, nullptr},
    {1045, "Fortran Unknown Type", "Type", 0, 0x61, nullptr},
    {1046, "Fortran Unresolved", "Unresolved", 0, 0x41, nullptr},
    {1047, "Fortran Unresolved Function", "Unresolved Function", 0, 0x41, nullptr},
    {1048, "Fortran Unresolved Include File", "Include File", 0, 0x45, nullptr},
    {1049, "Fortran Unresolved Subroutine", "Unresolved Subroutine", 0, 0x41, nullptr},
    {1050, "Fortran Variable", "Variable", 0, 0x01, nullptr},
};

// One row per reference kind and its inverse.
const QdbReferenceKindRow referenceKinds[] = {
    {2049, "Fortran Call", "Call", 0, 2050, "Fortran Callby", "Call", 0},
    {2051, "Fortran Call Ptr", "Pointer", 0, 2052, "Fortran Callby Ptr", "Pointer", 0},
    {2053, "Fortran Contain", "Contain", 0, 2054, "Fortran Containin", "Contain", 0},
    {2055, "Fortran Use", "Use", 0, 2056, "Fortran Useby", "Use", 0},
    {2057, "Fortran Set", "Set", 0, 2058, "Fortran Setby", "Set", 0},
    {2059, "Fortran Set Init", "Set", 0, 2060, "Fortran Setby Init", "Set", 0},
    {2061, "Fortran Declare", "Declare", 0, 2062, "Fortran Declarein", "Declare", 0},
    {2063, "Fortran Define", "Define", 0, 2064, "Fortran Definein", "Define", 0},
    {2065, "Fortran Define Inc", "Define Inc", 0, 2066, "Fortran Definein Inc", "Define Inc", 0},
    {2067, "Fortran Define Implicit", "Define", 0, 2068, "Fortran Definein Implicit", "Define", 0},
    {2069, "Fortran Define Private", "Define", 0, 2070, "Fortran Definein Private", "Define", 0},
    {2071, "Fortran Define Private Inc", "Define Inc", 0, 2072, "Fortran Definein Private Inc", "Define Inc", 0},
    {2073, "Fortran Equivalence", "Equivalence", 0, 2074, "Fortran Equivalenceby", "Equivalence", 0},
    {2075, "Fortran End", "End", 0, 2076, "Fortran Endby", "End", 0},
    {2077, "Fortran End Unnamed", "End", 0, 2078, "Fortran Endby Unnamed", "End", 0},
    {2079, "Fortran Include", "Include", 0, 2080, "Fortran Includeby", "Include", 0},
    {2081, "Fortran UseModuleEntity", "UseModuleEntity", 0, 2082, "Fortran UseModuleEntityby", "UseModuleEntity", 0},
    {2083, "Fortran UseRenameEntity", "UseRenameEntity", 0, 2084, "Fortran UseRenameEntityby", "UseRenameEntity", 0},
    {2085, "Fortran ModuleUse", "ModuleUse", 0, 2086, "Fortran ModuleUseby", "ModuleUse", 0},
    {2087, "Fortran ModuleUse Only", "ModuleUse", 0, 2088, "Fortran ModuleUseby Only", "ModuleUse", 0},
    {2089, "Fortran Ref", "Ref", 0, 2090, "Fortran Refby", "Ref", 0},
    {2091, "Fortran Typed", "Typed", 0, 2092, "Fortran Typedby", "Typed", 0},
};

}  // namespace

// Order matters here: metric classes first, tables second. The last table column holds the class
// functions themselves, not their results, so listing a class in a row does not call it.
void ftnKindInit() {
  // The classes exist before any kind record points at them.
  ftnMetricClassFiles();
  // Called for its effect, with the result dropped. The rows for block data, functions, the main
  // program, modules and subroutines refer to this class.
  ftnMetricClassProgramUnits();
  // The number pairs bracket the ids: entities run from 1025 to 1050 between 1024 and 1051,
  // references from 2049 to 2092 between 2048 and 2093. A row added at the end needs the upper
  // number raised too, while the row counts follow from std::size.
  qdb_kInitTables(1024, 1051, entityKinds, int(std::size(entityKinds)), 2048, 2093, referenceKinds,
                  int(std::size(referenceKinds)));
}

// Selects 1033, 1036 and 1047, whose long names contain the word Function. Subroutines, entries
// and the main program do not match.
int ftnKindIsFunction(int32_t kind) { return qdbKindCheck(kind, "fortran function"); }

// Only two kinds pass: 1030 and 1050.
int ftnKindIsObject(int32_t kind) {
  // The comma separates alternatives and ~ excludes a word. Argument selects 1030. Variable alone
  // would select 1026, 1040 and 1050; ~block drops 1026 "Fortran Block Variable" and ~namelist
  // drops 1040 "Fortran Namelist Variable".
  return qdbKindCheck(kind, "fortran argument,fortran variable ~namelist ~block");
}
