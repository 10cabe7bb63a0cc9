// The Jovial filters.
#include "browse/filter_tables.h"

namespace {
// Lists the Jovial filters as constant rows behind one accessor. Apart from the two file rows,
// each sorts by name and shows the name (sort 2, display 2), where the defaults of 0 would give
// the long name for both.
const FilterRow kRows[] = {
    {.title = "Compools", .kinds = "jovial compool", .sort = 2, .display = 2},
    {.title = "External Subroutines", .kinds = "jovial external subroutine,jovial program subroutine", .sort = 2,
     .display = 2},
    {.title = "External Types", .kinds = "jovial external type", .sort = 2, .display = 2},
    {.title = "External Variables", .kinds = "jovial external variable", .sort = 2, .display = 2},
    {.title = "Files Tree", .kinds = "jovial file", .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "jovial file", .sort = 3, .display = 2, .mode = 1},
    {.title = "Root Calls", .kinds = "jovial subroutine", .hasKinds = "jovial call", .hasNotKinds = "jovial callby",
     .sort = 2, .display = 2},
    {.title = "Root Callbys", .kinds = "jovial subroutine", .hasKinds = "jovial callby",
     .hasNotKinds = "jovial call", .sort = 2, .display = 2},
};
// The count is taken from the array and grows with it.
const FilterTable kTable = {"Jovial", 16, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableJovial() { return kTable; }
