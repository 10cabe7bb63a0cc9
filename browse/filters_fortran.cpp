// The Fortran filters.
#include "browse/filter_tables.h"

namespace {
// Lists the Fortran filters as constant rows behind one accessor. No row sets a library. Root
// Calls and Root Callbys mirror each other in their reference conditions but not in their kinds:
// only the first admits programs and block data, only the second dummy arguments.
const FilterRow kRows[] = {
    {.title = "Blocks", .kinds = "fortran pointer,fortran common,fortran datapool"},
    {.title = "Files Tree", .kinds = "fortran file ~unknown ~unresolved", .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "fortran file", .sort = 3, .display = 2, .mode = 1},
    {.title = "Modules", .kinds = "fortran module"},
    {.title = "Subprograms",
     .kinds = "fortran block data,fortran entry,fortran function ~unresolved,fortran main program,fortran "
              "subroutine ~unresolved"},
    {.title = "Types", .kinds = "fortran type"},
    {.title = "Root Calls",
     .kinds = "fortran block data,fortran program,fortran function,fortran subroutine,fortran interface",
     .hasKinds = "fortran call", .hasNotKinds = "fortran callby"},
    {.title = "Root Callbys",
     .kinds = "fortran function,fortran subroutine,fortran interface,fortran dummy argument",
     .hasKinds = "fortran callby", .hasNotKinds = "fortran call"},
};
// The count is taken from the array and grows with it.
const FilterTable kTable = {"Fortran", 4, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableFortran() { return kTable; }
