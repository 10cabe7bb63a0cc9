// Calls through expanded names, parsed: the call's reference stands at the selector, whether the
// selector names one subprogram or several homographs that the actuals choose between.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Each row parses package Q below together with one small unit that calls into it, under both Ada
// standards. The test takes the pending references of the calling declaration, keeps the calls and
// compares them with the row's list, order and position included. The calls are written with their
// package prefix, so the expected column is that of the last name, not of Q.
const char *const kSpec =
    "package Q is\n"
    "   type T is (On, Off);\n"
    "   function F (A : Integer) return Integer;\n"
    "   function F (A : T) return Integer;\n"
    "   function G (A : Integer) return Integer;\n"
    "   procedure S (A : Integer);\n"
    "   procedure S (A : T);\n"
    "   package R is\n"
    "      function H (A : Integer) return Integer;\n"
    "      function H (A : T) return Integer;\n"
    "   end R;\n"
    "end Q;\n";

struct CallRow {
  const char *what;
  const char *file;
  const char *text;
  const char *caller;              // long name of the declaration the calls are made from
  std::vector<AdaPendingRef> calls;  // its call references, in order
};

const std::vector<CallRow> &rows() {
  static const std::vector<CallRow> table = {
      {"one function", "p.ads", "with Q;\npackage P is\n   X : Integer := Q.G (1);\nend P;\n", "P",
       {{"Ada Call", "P", "Q.G", 3, 21}}},
      {"homograph functions", "p.ads", "with Q;\npackage P is\n   X : Integer := Q.F (Q.On);\nend P;\n", "P",
       {{"Ada Call", "P", "Q.F", 3, 21}}},
      {"homograph functions in a nested package", "p.ads",
       "with Q;\npackage P is\n   X : Integer := Q.R.H (1);\nend P;\n", "P", {{"Ada Call", "P", "Q.R.H", 3, 23}}},
      {"homograph procedures called as a statement", "main.adb",
       "with Q;\nprocedure Main is\nbegin\n   Q.S (1);\n   Q.S (Q.Off);\nend Main;\n", "Main",
       {{"Ada Call", "Main", "Q.S", 4, 6}, {"Ada Call", "Main", "Q.S", 5, 6}}},
  };
  return table;
}

class SelectedCalls : public testing::TestWithParam<std::tuple<size_t, AdaStandardKind>> {};

TEST_P(SelectedCalls, StandAtTheSelector) {
  const CallRow &row = rows()[std::get<0>(GetParam())];
  SCOPED_TRACE(row.what);
  AdaAnalysis a(std::get<1>(GetParam()));
  a.parse({{"q.ads", kSpec}, {row.file, row.text}});
  EXPECT_EQ(a.messages, std::vector<AdaMessage>{});
  std::vector<AdaPendingRef> calls;
  // The declaration may hold references of other kinds as well; dropping them keeps the comparison
  // to calls, still in their recorded order.
  for (const AdaPendingRef &r : a.pendingRefs(a.decl(row.caller)))
    if (r.kind == "Ada Call") calls.push_back(r);
  EXPECT_EQ(calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectedCalls,
                         testing::Combine(testing::Range<size_t>(0, rows().size()), adaBothStandards()),
                         [](const testing::TestParamInfo<std::tuple<size_t, AdaStandardKind>> &info) {
                           // A test name may hold only letters, digits and underscores, so the
                           // row's index stands here and its description goes to SCOPED_TRACE.
                           return std::to_string(std::get<0>(info.param)) + "_" +
                                  adaStandardName(std::get<1>(info.param));
                         });

}  // namespace
