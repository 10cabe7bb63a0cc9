// Package specs and bodies through the real scanner and parser: library, child, nested and
// subunit packages, package Standard's guard, the specs bodies complete, the private part and
// what the written database holds of a package's context clause.
#include <gtest/gtest.h>

#include <strings.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/exp.h"
#include "tests/ada/semantics/unit_rows.h"

namespace {

const char *const kStandard =
    "Attempt to replace package standard - see User's Manual for using a different package standard";

// Each row holds a name, an optional step that prepares the library, the sources by file name, the
// exact messages expected and an optional check. The last number of a message is its source line:
// "end standard;" is the third line of s.ads, hence 3. The check gets the units in the order of
// the sources. The table is a static inside a function because the instantiation below asks for
// its size during static initialisation, when a table at namespace scope would depend on its place
// in the file.
const std::vector<UnitRow> &rows() {
  static const std::vector<UnitRow> table = {
      {"a second package Standard is analysed as Standard2",
       nullptr,
       {{"s.ads", "package standard is\n  procedure P;\nend standard;\n"},
        {"s2.ads", "PACKAGE STANDARD IS\nEND STANDARD;\n"}},
       // Its end names the package by the name written, which the unit no longer has.
       {{12, kStandard, 1},
        {13, "Name in 'end' does not match name of program unit, block or loop.: standard", 3},
        {12, kStandard, 1},
        {13, "Name in 'end' does not match name of program unit, block or loop.: STANDARD", 2}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         // Both files are checked alike: the lower-case and the upper-case spelling give the same
         // replacement name, and the second one gets no further number.
         for (const ASYMHandle &c : units) {
           AcDeclEntity *u = unitOf(c);
           // A failed ASSERT returns from this lambda only, which is enough to keep the lines
           // below from reading through a null pointer.
           ASSERT_NE(u, nullptr);
           EXPECT_STREQ(u->name, "Standard2");
           EXPECT_EQ(u->kind, AC_PACKAGE_SPEC);
         }
         EXPECT_NE(a.decl("Standard2.P"), nullptr);  // the unit is current under its other name
       }},
      {"a nested package named like a declaration of its scope is not declared; a procedure is",
       nullptr,
       {{"p.ads", "package P is\n  procedure Q;\n  package Q is\n    procedure Inner;\n  end Q;\n"
                  "  procedure Q (X : Integer);\nend P;\n"}},
       {{13, "Name of entity already declared in this context: Q", 3},
        {13, "Name in 'end' does not match name of program unit, block or loop.: Q", 5}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         const std::vector<AcDeclEntity *> q = declaredIn(unitOf(units[0]), "Q");
         ASSERT_EQ(q.size(), 2u);
         for (AcDeclEntity *d : q) {
           EXPECT_EQ(d->kind, AC_PROCEDURE_SPEC);
           // The flag has to be on both procedures, so the later declaration must also mark the
           // earlier one.
           EXPECT_TRUE(unitFlag(d, 20)) << "homograph";
         }
         // What the rejected package contains must not be reachable through its name either.
         EXPECT_EQ(a.decl("Q.Inner"), nullptr);
       }},
      {"a child spec of a generic package is not valid, and still declared",
       [](AdaAnalysis &a) { builtGenericPackage(a, "A"); },
       {{"a-b.ads", "package A.B is\n  procedure P;\nend A.B;\n"}},
       {{13, "Parent unit not valid: A", 1}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *b = unitOf(units[0]);
         ASSERT_NE(b, nullptr);
         // The child is declared under its own simple name, without the parent's prefix, although
         // the parent was refused.
         EXPECT_STREQ(b->name, "B");
         EXPECT_EQ(b->kind, AC_PACKAGE_SPEC);
         // The message about the parent does not end the analysis: the contents of the child are
         // still declared in it.
         EXPECT_EQ(declaredIn(b, "P").size(), 1u);
       }},
      {"a library body without spec",
       nullptr,
       {{"p.adb", "package body P is\nend P;\n"}},
       {{13, "Spec for program unit not found in database.", 1}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *p = unitOf(units[0]);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->kind, AC_PACKAGE_BODY);
         // The body is kept as a unit of its own and simply has no spec to lead to, which matches
         // the message.
         EXPECT_EQ(specOf(a, p), nullptr);
       }},
      {"a library body whose spec is out of date",
       [](AdaAnalysis &a) { builtPackage(a, "P")->flags |= 1u << AC_FLAG_EXCLUDED; },
       {{"p.adb", "package body P is\nend P;\n"}},
       {{12, "Spec for package body is out of date.", 1}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) { EXPECT_EQ(specOf(a, unitOf(units[0])), nullptr); }},
      {"a child body without spec whose parent is out of date",
       [](AdaAnalysis &a) { builtPackage(a, "P")->flags |= 1u << AC_FLAG_EXCLUDED; },
       {{"p-q.adb", "package body P.Q is\nend P.Q;\n"}},
       {{12, "Parent unit for subunit out of date: P", 1}},
       nullptr},
      {"a package subunit of a missing parent",
       nullptr,
       {{"p-q.adb", "separate (P)\npackage body Q is\n  procedure R is begin null; end R;\nend Q;\n"}},
       {{12, "Parent unit not found: P", 2}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *q = unitOf(units[0]);
         ASSERT_NE(q, nullptr);
         // A subunit that cannot be attached counts as an ordinary body. AC_PACKAGE_SUBUNIT is
         // expected only where the stub is found, as in the last row of this table.
         EXPECT_EQ(q->kind, AC_PACKAGE_BODY);
         // R shows that the body's contents are analysed even with no parent to look names up in.
         EXPECT_EQ(declaredIn(q, "R").size(), 1u);
         (void)a;
       }},
      {"a package subunit whose parent has no stub of it",
       [](AdaAnalysis &a) { builtPackage(a, "P", true); },
       {{"p-q.adb", "separate (P)\npackage body Q is\n  procedure R is begin null; end R;\nend Q;\n"}},
       {{12, "Stub for subunit not found: Q", 2}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *q = unitOf(units[0]);
         ASSERT_NE(q, nullptr);
         // A missing stub has the same outcome as a missing parent: only the message differs,
         // while the kind and the declarations inside stay as in the row before.
         EXPECT_EQ(q->kind, AC_PACKAGE_BODY);
         EXPECT_EQ(declaredIn(q, "R").size(), 1u);
       }},
      {"a nested body whose spec has a body already",
       nullptr,
       {{"main.adb", "procedure Main is\n  package Q is\n  end Q;\n  package body Q is\n  end Q;\n"
                     "  package body Q is\n  end Q;\nbegin\n  null;\nend Main;\n"}},
       {{13, "Body of subprogram already declared.", 6}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         const std::vector<AcDeclEntity *> q = declaredIn(unitOf(units[0]), "Q");
         // The spec and both bodies stay declared, in source order: q[0] is the spec, q[1] the
         // first body and q[2] the refused one. The checks below rely on these places.
         ASSERT_EQ(q.size(), 3u);
         EXPECT_EQ(specOf(a, q[1]), q[0]);
         EXPECT_EQ(q[2]->kind, AC_PACKAGE_BODY);
         // The second body gets no link to the spec, so the pairing of q[0] with q[1] stays the
         // only one.
         EXPECT_EQ(specOf(a, q[2]), nullptr);
       }},
      {"a spec whose with clause names a missing unit",
       nullptr,
       {{"p.ads", "with Gone;\npackage P is\n  procedure Q;\nend P;\n"}},
       {{13, "Library Unit not found - Gone; ", 2}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         EXPECT_EQ(unitOf(units[0])->kind, AC_PACKAGE_SPEC);
         EXPECT_NE(a.decl("P.Q"), nullptr);
       }},
      {"declarations after private carry the private-part flag, the unit after the end not",
       nullptr,
       {{"a.ads", "package A is\nend A;\n"},
        {"p.ads", "with A;\npackage P is\n  procedure Q;\nprivate\n  procedure R;\nend P;\nprocedure S;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         EXPECT_FALSE(unitFlag(a.decl("P.Q"), 15));
         EXPECT_TRUE(unitFlag(a.decl("P.R"), 15));
         // S follows P in the same file, so it would show the flag if the private part were not
         // ended together with its package.
         ASSERT_NE(a.decl("S"), nullptr);
         EXPECT_FALSE(unitFlag(a.decl("S"), 15));
         // The references checked next are read from the database, so the units have to be written
         // first.
         a.write();
         // The whole list is compared: the one clause must give exactly one reference, from P to
         // A.
         EXPECT_EQ(dbRefs("P", "Ada With Spec"), (std::vector<AdaDbRef>{{"Ada With Spec", "P", "A", 1, 5}}));
       }},
      {"a child body completes the child spec under its parent",
       nullptr,
       {{"p.ads", "package P is\n  procedure X;\nend P;\n"},
        {"p-c.ads", "package P.C is\n  procedure Y;\nend P.C;\n"},
        {"p-c.adb", "package body P.C is\n  procedure Y is begin null; end Y;\nend P.C;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         EXPECT_EQ(unitOf(units[2])->kind, AC_PACKAGE_BODY);
         // The same entity is required, not merely one of the same name: units[1] is the spec from
         // p-c.ads, and the body in p-c.adb has to lead to it.
         EXPECT_EQ(specOf(a, unitOf(units[2])), unitOf(units[1]));
       }},
      {"subunits of a package body find it by the stubs it declares",
       nullptr,
       {{"p.ads", "package P is\n  procedure X;\nend P;\n"},
        {"p.adb", "package body P is\n  procedure X is separate;\n  package Q is\n  end Q;\n"
                  "  package body Q is separate;\nend P;\n"},
        {"p-x.adb", "separate (P)\nprocedure X is\nbegin\n  null;\nend X;\n"},
        {"p-q.adb", "separate (P)\npackage body Q is\nend Q;\n"}},
       {},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         // Places 2 and 3 are the two separate files. Each matches its own stub in p.adb, one for
         // a procedure and one for a package body, and so gets a subunit kind.
         EXPECT_EQ(unitOf(units[2])->kind, AC_PROCEDURE_SUBUNIT);
         EXPECT_EQ(unitOf(units[3])->kind, AC_PACKAGE_SUBUNIT);
       }},
  };
  return table;
}

class Packages : public testing::TestWithParam<UnitRowParam> {};

// The parameter is a pair: the place of the row in the table, then the Ada standard to run it
// under.
TEST_P(Packages, Row) { runUnitRow(rows()[std::get<0>(GetParam())], std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Rows, Packages, unitRowsOnBothStandards(rows().size()), unitRowName);

// The subunit of a body written with its file before: the body's scope is kept for it.
TEST(PackagesAgain, ASubunitInALaterFileFindsTheWrittenBody) {
  // One analysis object serves both parse calls, since the second must find what the first one
  // left.
  AdaAnalysis a;
  a.parse({{"p.ads", "package P is\n  procedure X;\nend P;\n"},
           {"p.adb", "package body P is\n  procedure X is separate;\nend P;\n"}});
  // Writing between the two calls is the point of the test: the stub of X must still be found once
  // its body has been written.
  a.write();
  a.parse({{"p-x.adb", "separate (P)\nprocedure X is\nbegin\n  null;\nend X;\n"}});
  // A lost parent or stub would show here as a message, as it does in the subunit rows of the
  // table.
  EXPECT_EQ(a.messages, std::vector<AdaMessage>{});
}

// Units analysed again in a later file of the run take the places of their earlier analyses.
class PackagesAgain : public testing::TestWithParam<AdaStandardKind> {};

TEST_P(PackagesAgain, ALaterAnalysisTakesTheEarliersPlace) {
  AdaAnalysis a(GetParam());
  const char *spec = "package P is\n  procedure Q;\nend P;\n";
  const char *body = "package body P is\n  procedure Q is begin null; end Q;\nend P;\n";
  a.parse({{"p.ads", spec}, {"p.adb", body}});
  a.write();
  // The text is the same but the file names differ, so the units can be recognised as the earlier
  // ones only by their own names.
  const std::vector<ASYMHandle> again = a.parse({{"p2.ads", spec}, {"p2.adb", body}});
  EXPECT_EQ(a.messages, std::vector<AdaMessage>{});
  ASYMHandle found{};
  // The lookup returns 0 on success. The test stops otherwise, because found would then hold
  // nothing worth comparing.
  ASSERT_EQ(asymLookupLibUnit("P", 0, &found, nullptr), 0);
  // P must now lead to the spec of the second parse and no longer to that of the first.
  EXPECT_EQ(found.declaration, unitOf(again[0]));
  // The new body has to be paired with the new spec; a link to the earlier spec would leave it
  // attached to a replaced unit.
  EXPECT_EQ(specOf(a, unitOf(again[1])), unitOf(again[0]));
  // No expectation follows: the step only takes the replaced units through a second write.
  a.write();
}

// The prefix names this suite Standards/PackagesAgain, which keeps it apart from the plain
// PackagesAgain test above when tests are filtered.
INSTANTIATE_TEST_SUITE_P(Standards, PackagesAgain, adaBothStandards(), adaStandardParamName);

}  // namespace
