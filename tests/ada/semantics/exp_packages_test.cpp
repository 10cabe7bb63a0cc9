// Package specs and bodies through the real scanner and parser: library, child, nested and
// subunit packages, package Standard's guard, the specs bodies complete, the private part and
// what the written database holds of a package's context clause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/exp.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Messages = std::vector<AdaMessage>;

bool flag(const AcDeclEntity *d, int bit) { return d && (d->flags >> bit & 1u) != 0; }

TEST(Packages, Smoke) {
  AdaAnalysis a;
  a.parse({{"p.ads", "package P is\n  procedure Q;\nprivate\n  procedure R;\nend P;\nprocedure S;\n"}});
  for (auto &m : a.messages) std::cout << m << "\n";
  AcDeclEntity *q = a.decl("P.Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->kind, 38);
  for (auto &c : a.parseCounts) std::cout << c << "\n";
}

}  // namespace
