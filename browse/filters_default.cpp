// The filters of a database of several languages that belong to none of them.
#include "browse/filter_tables.h"

namespace {
const FilterRow kRows[] = {
    {.title = "Files Tree", .kinds = "file ~unknown ~unresolved", .library = "~Standard", .sort = 1, .display = 1,
     .layout = 2},
    {.title = "Files", .kinds = "file ~unknown ~unresolved", .library = "~Standard", .sort = 3, .display = 2,
     .mode = 1},
    {.title = "Functions", .kinds = "function,procedure,subroutine", .library = "~Standard"},
    {.title = "Types", .kinds = "type ~unnamed ~unknown ~unresolved", .library = "~Standard"},
};
const FilterTable kTable = {nullptr, 0, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableDefault() { return kTable; }
