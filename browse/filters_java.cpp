// The Java filters.
#include "browse/filter_tables.h"

namespace {
// Lists the Java filters as constant rows behind one accessor. Most rows share this library text,
// but Main and Object leave it out. Object and Unused Methods work by absence: the first keeps
// classes without an extend reference, the second methods with neither a callby nor an override
// reference.
const char *const kStd = "~Standard";
const FilterRow kRows[] = {
    {.title = "Classes", .kinds = "java class ~anonymous", .library = kStd},
    {.title = "Files Tree", .kinds = "file", .library = kStd, .sort = 1, .display = 1, .layout = 2},
    {.title = "Files", .kinds = "java file", .library = kStd, .sort = 3, .display = 2, .mode = 1},
    {.title = "Interfaces", .kinds = "java interface", .library = kStd},
    {.title = "Main", .kinds = "java main", .sort = 2, .display = 2, .mode = 1},
    {.title = "Methods", .kinds = "java method", .library = kStd, .sort = 2, .display = 2, .mode = 1},
    {.title = "Object", .kinds = "java class", .hasNotKinds = "java extend"},
    {.title = "Packages", .kinds = "java package", .library = kStd},
    {.title = "Packages Tree", .kinds = "java package ~unknown", .library = kStd, .layout = 1,
     .layoutArgument = "."},
    {.title = "Unused Methods", .kinds = "java method ~abstract ~main", .library = kStd,
     .hasNotKinds = "java callby,java override"},
};
// The count is taken from the array and grows with it.
const FilterTable kTable = {"Java", 8, kRows, int(sizeof kRows / sizeof kRows[0])};
}  // namespace

const FilterTable &filterTableJava() { return kTable; }
