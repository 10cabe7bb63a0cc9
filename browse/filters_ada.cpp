// The Ada filters.
#include "browse/filter_tables.h"

namespace {
// Holds the Ada filters as constant rows and hands them out through one accessor. A row picks
// entities by kind and may then demand references (hasKinds) or forbid them (hasNotKinds). The
// Root rows join both: Root Calls keeps a subprogram or task that calls but is not called, and
// Root Callbys the reverse.
const char *const kStd = "~Standard";
// The designated initializers must keep the member order of FilterRow, as C++ requires.
const FilterRow kRows[] = {
    {.title = "Files Tree", .kinds = "ada file", .library = kStd, .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "ada file", .library = kStd, .sort = 3, .display = 2, .mode = 1},
    // Objects declared in a package; the package kinds carry no "spec" (only reference kinds do).
    {.title = "Global Objects", .kinds = "ada object ~local", .library = kStd, .hasKinds = "ada declarein",
     .hasEntityKinds = "ada package"},
    {.title = "Packages", .kinds = "ada package", .library = kStd},
    {.title = "Package Calls", .kinds = "ada package", .library = kStd, .hasKinds = "ada call"},
    {.title = "Subprograms", .kinds = "ada function,ada procedure", .library = kStd},
    {.title = "Tasks", .kinds = "ada task", .library = kStd},
    {.title = "Types", .kinds = "ada type", .library = kStd},
    {.title = "Root Decls", .kinds = "ada package,ada function,ada procedure,ada task", .library = kStd,
     .hasKinds = "ada rootin"},
    {.title = "Root Calls", .kinds = "ada function,ada procedure,ada task", .library = kStd, .hasKinds = "ada call",
     .hasNotKinds = "ada callby"},
    {.title = "Root Callbys", .kinds = "ada function,ada procedure,ada task", .library = kStd,
     .hasKinds = "ada callby", .hasNotKinds = "ada call"},
    {.title = "Root Withs", .kinds = "ada package,ada function,ada procedure,ada task", .library = kStd,
     .hasKinds = "ada with", .hasNotKinds = "ada withby"},
};
// The row count follows from the array size, so a new row needs no second edit.
const FilterTable kTable = {"Ada", 1, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableAda() { return kTable; }
