// The open Ada database against gcc's cross-reference of the same files: units, with clauses,
// subprograms, calls (recall and precision) and the flow-graph metrics of the bodies, each as the
// share of gcc's facts that the database holds, with the facts it misses.
//
//   const XrefComparison c = compareWithGnat(xref, projectFiles, {});
//   EXPECT_GE(c.calls.percent(), 90.0) << c.calls.missText(20);
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ada/gnat_xref.h"

struct XrefFigure {
  size_t expected = 0, found = 0;
  std::vector<std::string> misses;  // what was not found, one text each
  double percent() const { return expected ? 100.0 * double(found) / double(expected) : 100.0; }
  void count(bool ok, const std::string &what);
  std::string missText(size_t most) const;  // the first misses, one a line
};

struct XrefComparison {
  XrefFigure units, withs, subprograms, callRecall, callPrecision, flowMetrics, simpleEssential;
  size_t orphanUnits = 0;  // units left out: an ancestor outside the project and the library
  size_t undeclaredUnits = 0;  // units left out: their declaration outside the project or excluded
  std::string summary() const;  // one line a figure
};

// Compares the database that is open with the corpus. The project's files are given by base name;
// the excluded ones (syntax errors) are left out of every figure, and so are the units whose
// declaration (the unit declaration, or the body of a unit without one) is not of the project's files, and the
// units of which an ancestor is neither declared in the project's files nor one of the library units
// given (lower case): such a unit has no parent to be placed in.
XrefComparison compareWithGnat(const GnatXref &xref, const std::set<std::string> &projectFiles,
                               const std::set<std::string> &excluded, const std::set<std::string> &libraryUnits = {});

// The text of a subprogram body (lower case, without comments, from its head to its end) has one
// structured path: no handler, nothing nested, only assignments, calls, null, if, case, and while and
// for loops without exit, and at most a return as its last statement.
bool xrefSimpleBody(const std::string &bodyText);

// The most frequent causes of misses: each miss text's first word group (up to " at ").
std::vector<std::pair<std::string, size_t>> frequentMisses(const XrefFigure &figure, size_t most);
