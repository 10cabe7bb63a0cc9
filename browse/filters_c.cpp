// The C/C++ filters; the assembler rows exist only when the project names an assembler.
#include "browse/filter_tables.h"

namespace {
// Describes the C and C++ filters as constant rows, reached through one accessor. Kind and
// reference texts do most of the choosing; four rows also name a select callback for what those
// texts leave open. Main Functions and Unused Functions use opposite callbacks, so a function with
// the long name main is not listed as unused although nothing calls it. The three rows with
// FILTER_ASSEMBLER depend on a project setting, while the others keep the default FILTER_ALWAYS.
const FilterRow kRows[] = {
    {.title = "Classes", .kinds = "c class ~unnamed", .select = filterSelectReferenced},
    {.title = "Code Files", .kinds = "c code file", .sort = 3, .display = 2, .mode = 1, .closed = 1},
    {.title = "Enumerators", .kinds = "c enumerator", .mode = 2, .closed = 1},
    {.title = "Files Tree", .kinds = "c file ~unknown ~unresolved", .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "c file ~unknown ~unresolved", .sort = 3, .display = 2, .mode = 1},
    {.title = "Functions", .kinds = "c function"},
    {.title = "Functions (assembly)", .kinds = "asm function", .condition = FILTER_ASSEMBLER},
    {.title = "Functions (c/c++)", .kinds = "c ~asm function", .condition = FILTER_ASSEMBLER},
    {.title = "Global Functions",
     .kinds = "c function global,c function member static,c function ~member ~static"},
    {.title = "Global Objects", .kinds = "c object global ~static,c unresolved object ~member"},
    {.title = "Header Files", .kinds = "c header file ~unknown ~unresolved", .sort = 3, .display = 2, .mode = 1,
     .closed = 1},
    {.title = "Interrupt Functions", .kinds = "c function interrupt", .closed = 1},
    {.title = "Macros", .kinds = "c macro"},
    {.title = "Main Functions", .kinds = "c function", .closed = 1, .select = filterSelectMain},
    {.title = "Namespaces", .kinds = "c namespace ~unnamed"},
    {.title = "Sections", .kinds = "asm section", .condition = FILTER_ASSEMBLER},
    {.title = "Types",
     .kinds = "c type ~class ~unnamed ~unknown,c type unknown ~class ~struct ~enum ~union ~unnamed",
     .select = filterSelectReferenced},
    {.title = "Root Callbys", .kinds = "c function", .hasKinds = "callby,useby", .hasNotKinds = "call"},
    {.title = "Root Calls", .kinds = "c function", .hasKinds = "call", .hasNotKinds = "callby,useby"},
    {.title = "Root Classes", .kinds = "c class ~unnamed", .hasNotKinds = "c base"},
    {.title = "Root Includebys", .kinds = "c file", .hasKinds = "includeby", .hasNotKinds = "include", .sort = 3,
     .display = 2},
    {.title = "Unused Functions", .kinds = "c function", .hasNotKinds = "callby,useby", .closed = 1,
     .select = filterSelectNotMain},
};
// Bit 2 must stay distinct from the bits of the other language tables (1, 4, 8, 16 and 32). The
// count is computed from the array, so it includes the conditional rows even where their condition
// does not hold.
const FilterTable kTable = {"C++", 2, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableC() { return kTable; }
