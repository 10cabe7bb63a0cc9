// The Pascal filters; the dialect rows exist only in a project of that dialect.
#include "browse/filter_tables.h"

namespace {
// Lists the Pascal filters as constant rows behind one accessor, with this library text in each of
// them. Global Types leaves out classes, interfaces and objects, which Global Classes covers under
// FILTER_DIALECT_2. Root Calls and Root Callbys treat a use like a call from outside: a routine
// that is only used, never called, is barred from the first and admitted to the second if it calls
// nothing.
const char *const kStd = "~Standard";
// Initializers must keep the member order of FilterRow, so condition comes last in a row.
const FilterRow kRows[] = {
    {.title = "Environments", .kinds = "pascal environment", .library = kStd, .closed = 1},
    {.title = "Files Tree", .kinds = "pascal file", .library = kStd, .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "pascal file", .library = kStd, .sort = 3, .display = 2, .mode = 1},
    {.title = "Global Classes", .kinds = "pascal global class,pascal global type object,pascal global interface",
     .library = kStd, .condition = FILTER_DIALECT_2},
    {.title = "Global Constants", .kinds = "pascal const global", .library = kStd},
    {.title = "Global Routines", .kinds = "pascal function global, pascal procedure global", .library = kStd},
    {.title = "Global Types", .kinds = "pascal type global ~unnamed ~class ~interface ~object", .library = kStd},
    {.title = "Global Variables", .kinds = "pascal variable global", .library = kStd},
    {.title = "Modules", .kinds = "pascal module", .library = kStd, .condition = FILTER_DIALECT_1},
    {.title = "Namespaces", .kinds = "pascal namespace", .library = kStd},
    {.title = "Namespaces Tree", .kinds = "pascal namespace", .library = kStd, .layout = 1, .layoutArgument = "."},
    {.title = "Programs", .kinds = "pascal program", .library = kStd},
    {.title = "Routines", .kinds = "pascal function, pascal procedure", .library = kStd},
    {.title = "SQL Tables", .kinds = "pascal sql table", .library = kStd},
    {.title = "Root Callbys", .kinds = "pascal function,pascal procedure", .library = kStd,
     .hasKinds = "pascal callby,pascal useby", .hasNotKinds = "pascal call"},
    {.title = "Root Calls", .kinds = "pascal function,pascal procedure,pascal compunit", .library = kStd,
     .hasKinds = "pascal call", .hasNotKinds = "pascal callby,pascal useby"},
    {.title = "Units", .kinds = "pascal unit", .library = kStd, .condition = FILTER_DIALECT_2},
};
// The count covers the conditional rows too, whether or not the project has their dialect.
const FilterTable kTable = {"Pascal", 32, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTablePascal() { return kTable; }
