// The Ada tree reports as text in one file: recursion and repeat marks with
// the subtree limits, instances of generics, the declaration tree of a
// package spec and body, the with tree and the two simple trees.
#include <gtest/gtest.h>

#include <string>

#include "publish/reports/ada_reports.h"
#include "tests/publish/ada_report_fixture.h"

namespace {

// Writes small databases of Ada units and references, then compares a whole tree report with its
// exact expected text. Each test makes its units and references between beginFile and finish and
// reads the reports after that, sometimes several from one database with an option changed in
// between. In the expected texts each bar stands for one level below the root.
class AdaTrees : public AdaReportTest {
 protected:
  // R calls A, A calls B, B calls A.
  void recursion() {
    beginFile("main.adb");
    QdbWEntity *r = unit("R", "Ada Procedure", 1), *a = unit("A", "Ada Procedure", 5);
    QdbWEntity *b = unit("B", "Ada Procedure", 9);
    ref(r, a, "Ada Call", 2);
    ref(a, b, "Ada Call", 6);
    ref(b, a, "Ada Call", 10);
    finish();
  }
  // Roots R1, R2 (and R3) call C, which calls D.
  void sharedSubtree(int roots) {
    beginFile("main.adb");
    QdbWEntity *c = unit("C", "Ada Procedure", 1), *d = unit("D", "Ada Procedure", 5);
    ref(c, d, "Ada Call", 2);
    for (int i = 1; i <= roots; i++) {
      std::string name = "R" + std::to_string(i);
      ref(unit(name.c_str(), "Ada Procedure", 10 * i), c, "Ada Call", 10 * i + 1);
    }
    finish();
  }
};

TEST_F(AdaTrees, ACallBackIntoThePathIsMarkedRecursiveAndNotExpanded) {
  recursion();
  EXPECT_EQ(reportText("Invocation Tree"), "\nR\n| A\n| | B\n| | | A   *** RECURSIVE ***\n");
}

TEST_F(AdaTrees, LimitZeroStillCutsCycles) {
  recursion();
  // Zero lifts the limit on repeated subtrees, so the check against the current path is what ends
  // the cycle of A and B here.
  reportSetMaxInvSubtrees(0);
  EXPECT_EQ(reportText("Invocation Tree"), "\nR\n| A\n| | B\n| | | A   *** RECURSIVE ***\n");
}

TEST_F(AdaTrees, ASubtreeIsExpandedAsOftenAsTheLimitAllows) {
  // The limit counts how often C is expanded in the whole report, not per root: with 2, R1 and R2
  // show D and R3 gets the mark. Zero and negative values expand it under each root.
  struct Case {
    int limit;
    const char *tree;
  } cases[] = {
      {1,
       "\nR1\n| C\n| | D\n"
       "\nR2\n| C   *** REPEAT SUBTREE - PAGE 1 ***\n"
       "\nR3\n| C   *** REPEAT SUBTREE - PAGE 1 ***\n"},
      {2, "\nR1\n| C\n| | D\n\nR2\n| C\n| | D\n\nR3\n| C   *** REPEAT SUBTREE - PAGE 1 ***\n"},
      {0, "\nR1\n| C\n| | D\n\nR2\n| C\n| | D\n\nR3\n| C\n| | D\n"},
      {-1, "\nR1\n| C\n| | D\n\nR2\n| C\n| | D\n\nR3\n| C\n| | D\n"},
  };
  sharedSubtree(3);
  // The runs share one database, so the count has to start again for each: carried over from limit
  // 1, C would already be marked under R2 in the limit 2 case.
  for (const Case &c : cases) {
    reportSetMaxInvSubtrees(c.limit);
    EXPECT_EQ(reportText("Invocation Tree"), c.tree) << "limit " << c.limit;
  }
}

TEST_F(AdaTrees, TheRepeatMarkNamesThePageOfTheFirstExpansion) {
  // Enough roots before R2 that C's first expansion lies on page 2.
  beginFile("main.adb");
  QdbWEntity *c = unit("C", "Ada Procedure", 1), *d = unit("D", "Ada Procedure", 2);
  ref(c, d, "Ada Call", 2);
  // The names run from Q10 to Q39 and sort before R1, although their line numbers from 100 up lie
  // behind it: roots are listed by name.
  for (int i = 0; i < 30; i++) unit(("Q" + std::to_string(10 + i)).c_str(), "Ada Procedure", 100 + i);
  ref(unit("R1", "Ada Procedure", 10), c, "Ada Call", 11);
  ref(unit("R2", "Ada Procedure", 20), c, "Ada Call", 21);
  finish();
  reportSetEmptyInv(1);  // the units without calls fill page 1
  std::string text = reportText("Invocation Tree");
  EXPECT_NE(text.find("\f"), std::string::npos);
  EXPECT_NE(text.find("\nR2\n| C   *** REPEAT SUBTREE - PAGE 2 ***\n"), std::string::npos) << text;
}

TEST_F(AdaTrees, SeparateFilesMarkARepeatWithoutPage) {
  sharedSubtree(2);
  select({"Invocation Tree"});
  // Here each report gets a file of its own, rep.nvt for this one, and the mark carries no page
  // number.
  reportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(reportGenerate(), 0);
  std::string text = readFile(out("rep.nvt"));
  EXPECT_NE(text.find("\nR2\n| C   *** REPEAT SUBTREE ***\n"), std::string::npos) << text;
}

TEST_F(AdaTrees, AnInstanceShowsItsGenericsCalls) {
  beginFile("main.adb");
  QdbWEntity *g = unit("G", "Ada Generic Procedure", 1), *x = unit("X", "Ada Procedure", 5);
  QdbWEntity *i = unit("I", "Ada Procedure", 9), *r = unit("R", "Ada Procedure", 12);
  ref(g, x, "Ada Call", 2);
  ref(i, g, "Ada Instanceof", 9);
  ref(r, i, "Ada Call", 13);
  finish();
  EXPECT_EQ(reportText("Invocation Tree"), "\nG\n| X\n\nR\n| I   *** INSTANTIATION ***\n| | X\n");
}

TEST_F(AdaTrees, ProfilesFollowTheirSwitch) {
  beginFile("main.adb");
  QdbWEntity *r = unit("R", "Ada Procedure", 1), *p = unit("P", "Ada Procedure", 5);
  QdbWEntity *n = db.entity("N", "Ada Parameter", nullptr, nullptr, "Integer");
  ref(p, n, "Ada Declare", 5);
  ref(r, p, "Ada Call", 2);
  finish();
  EXPECT_EQ(reportText("Invocation Tree"), "\nR\n| P(N: Integer)\n");
  reportSetProfiles(0);
  EXPECT_EQ(reportText("Invocation Tree"), "\nR\n| P\n");
  reportSetProfiles(2);  // P is not overloaded
  EXPECT_EQ(reportText("Invocation Tree"), "\nR\n| P\n");
}

TEST_F(AdaTrees, DeclarationTreeOfAPackageSpecAndBody) {
  beginFile("pkg.adb");
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 1);
  ref(pkg, file, "Ada Declarein Body File", 10);
  QdbWEntity *p = db.entity("P", "Ada Procedure", pkg, "Pkg.P");
  ref(pkg, p, "Ada Declare Spec", 2);
  // P has two declaring references, so it stands in both trees, as spec in one and as body in the
  // other. Helper and Inner have spec references too, but appear in the body tree only.
  ref(pkg, p, "Ada Declare Body", 12);
  QdbWEntity *helper = db.entity("Helper", "Ada Procedure Local", pkg, "Pkg.Helper");
  ref(pkg, helper, "Ada Declare Spec", 11);
  QdbWEntity *inner = db.entity("Inner", "Ada Function Local", p, "Pkg.P.Inner");
  ref(p, inner, "Ada Declare Spec", 13);
  finish();
  EXPECT_EQ(reportText("Declaration Tree"),
            "\nPkg   (Package spec)\n"
            "| P   (Procedure spec)\n"
            "\nPkg   (Package body)\n"
            "| Helper   (Procedure spec)\n"
            "| P   (Procedure body)\n"
            "| | Inner   (Function spec)\n");
}

TEST_F(AdaTrees, WithTreeAndTheSimpleTrees) {
  beginFile("main.adb");
  QdbWEntity *u = unit("U", "Ada Procedure", 1), *v = unit("V", "Ada Package", 5, nullptr, nullptr, "Lib.V");
  QdbWEntity *w = unit("W", "Ada Package", 9);
  ref(u, v, "Ada With Spec", 1);
  ref(v, w, "Ada With Spec", 5);
  ref(u, w, "Ada Call", 2);
  finish();
  // The full tree reaches W through V, while the simple one stops one level below each unit, so W
  // is listed under Lib.V and not under U. The call from U to W shows in the invocation tree
  // alone.
  EXPECT_EQ(reportText("With Tree"), "\nU\n| Lib.V\n| | W\n");
  EXPECT_EQ(reportText("Simple With Tree"), "\nLib.V\n| W\n\nU\n| Lib.V\n");
  EXPECT_EQ(reportText("Simple Invocation Tree"), "\nU\n| W\n");
}

TEST_F(AdaTrees, WithTreeRepeatsAndCycles) {
  beginFile("main.adb");
  QdbWEntity *u1 = unit("U1", "Ada Procedure", 1), *u2 = unit("U2", "Ada Procedure", 2);
  QdbWEntity *a = unit("A", "Ada Package", 3), *b = unit("B", "Ada Package", 4);
  ref(u1, a, "Ada With Spec", 1);
  ref(u2, a, "Ada With Spec", 2);
  ref(a, b, "Ada With Spec", 3);
  // A with from a body closes the cycle like one from a spec. Under U1 the second A lies on its
  // own path and is recursive; under U2 it was expanded before and is a repeat.
  ref(b, a, "Ada With Body", 4);
  finish();
  EXPECT_EQ(reportText("With Tree"),
            "\nU1\n| A\n| | B\n| | | A   *** RECURSIVE ***\n\nU2\n| A   *** REPEAT SUBTREE - PAGE 1 ***\n");
}

}  // namespace

namespace {

class AdaDamagedTrees : public AdaReportTest {};

// Units that declare each other's bodies come only from a damaged database: the tree ends.
TEST_F(AdaDamagedTrees, ADeclarationCycleEnds) {
  beginFile("pkg.adb");
  QdbWEntity *r = unit("R", "Ada Package", 1);
  ref(r, file, "Ada Declarein Body File", 2);
  QdbWEntity *a = db.entity("A", "Ada Package", r, "R.A"), *b = db.entity("B", "Ada Package", a, "R.A.B");
  ref(r, a, "Ada Declare Body", 3);
  ref(a, b, "Ada Declare Body", 4);
  // This closes the cycle from B back to A. The tree stops at B, with no line or mark for the
  // second A.
  ref(b, a, "Ada Declare Body", 5);
  finish();
  EXPECT_EQ(reportText("Declaration Tree"),
            "\nR   (Package spec)\n\nR   (Package body)\n| A   (Package body)\n| | B   (Package body)\n");
}

}  // namespace
