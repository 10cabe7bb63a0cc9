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
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

bool flag(const AcDeclEntity *d, int bit) { return d && (d->flags >> bit & 1u) != 0; }

// The declarations directly in d named name (case ignored), in order.
std::vector<AcDeclEntity *> declared(const AcDeclEntity *d, const char *name) {
  std::vector<AcDeclEntity *> found;
  for (AcDeclRef *r = d && d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target && r->target->parent == d && r->target->name &&
        strcasecmp(r->target->name, name) == 0)
      found.push_back(r->target);
  return found;
}

// The unit a compilation holds (its first declared item).
AcDeclEntity *unitOf(ASYMHandle compilation) {
  const AcDeclEntity *c = compilation.declaration;
  return c && c->declaredItems && c->declaredItems->first ? c->declaredItems->first->target : nullptr;
}

AcDeclEntity *specOf(AdaAnalysis &a, AcDeclEntity *body) {
  AcDeclEntity *spec = nullptr;
  alSpecOf(a.al, body, &spec);
  return spec;
}

const char *const kStandard =
    "Attempt to replace package standard - see User's Manual for using a different package standard";

struct Row {
  const char *what;
  std::function<void(AdaAnalysis &)> library;  // units the builders make before the parse
  std::vector<AdaSource> sources;
  std::vector<AdaMessage> messages;
  std::function<void(AdaAnalysis &, const std::vector<ASYMHandle> &)> check;
};

// A library package P (spec, and body when asked for) made by the builders.
AcDeclEntity *builtPackage(AdaAnalysis &a, const char *name, bool withBody = false) {
  AcDeclEntity *spec = a.model.packageSpec(a.model.unit(a.path(std::string(name) + ".ads").c_str()), name, {1, 9});
  a.standard.scopes.unit(spec, ASYM_PACKAGE_SPEC);
  if (withBody) {
    AcDeclEntity *body = a.model.packageBody(a.model.unit(a.path(std::string(name) + ".adb").c_str()), name, spec);
    a.standard.scopes.unit(body, ASYM_PACKAGE_BODY);
  }
  return spec;
}

// A library package with a body holding the stub of a procedure Other, as the library has it when
// the body comes back from the store: its scope kept, so that its subunits find it.
void parentWithStub(AdaAnalysis &a, const char *name) {
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  AcDeclEntity *spec = builtPackage(a, name);
  AcDeclEntity *body = m.packageBody(m.unit(a.path(std::string(name) + ".adb").c_str()), name, spec);
  ASYMHandle hspec{}, hbody = s.unit(body, ASYM_PACKAGE_BODY);
  asymLookupLibUnit(name, 0, &hspec, nullptr);
  asymSpecBodyJoin(hspec, hbody);
  asymScopeKeep(hbody);
  s.scope(hbody, m.stub(m.procedureBody(body, "Other")), ASYM_PROCEDURE);
}

const std::vector<Row> &rows() {
  static const std::vector<Row> table = {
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
         for (const ASYMHandle &c : units) {
           AcDeclEntity *u = unitOf(c);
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
         const std::vector<AcDeclEntity *> q = declared(unitOf(units[0]), "Q");
         ASSERT_EQ(q.size(), 2u);
         for (AcDeclEntity *d : q) {
           EXPECT_EQ(d->kind, AC_PROCEDURE_SPEC);
           EXPECT_TRUE(flag(d, 20)) << "homograph";
         }
         EXPECT_EQ(a.decl("Q.Inner"), nullptr);
       }},
      {"a child spec of a generic package is not valid, and still declared",
       [](AdaAnalysis &a) {
         AdaModelBuilder &m = a.model;
         AcDeclEntity *g = m.generic(m.unit(a.path("a.ads").c_str()));
         AcDeclEntity *pa = m.packageSpec(g, "A", {2, 9});
         m.closeFormals(g);
         a.standard.scopes.unit(pa, ASYM_PACKAGE_SPEC);
       },
       {{"a-b.ads", "package A.B is\n  procedure P;\nend A.B;\n"}},
       {{13, "Parent unit not valid: A", 1}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *b = unitOf(units[0]);
         ASSERT_NE(b, nullptr);
         EXPECT_STREQ(b->name, "B");
         EXPECT_EQ(b->kind, AC_PACKAGE_SPEC);
         EXPECT_EQ(declared(b, "P").size(), 1u);
       }},
      {"a library body without spec",
       nullptr,
       {{"p.adb", "package body P is\nend P;\n"}},
       {{13, "Spec for program unit not found in database.", 1}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *p = unitOf(units[0]);
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->kind, AC_PACKAGE_BODY);
         EXPECT_EQ(specOf(a, p), nullptr);
       }},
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
         EXPECT_EQ(q->kind, AC_PACKAGE_BODY);
         EXPECT_EQ(declared(q, "R").size(), 1u);
         (void)a;
       }},
      {"a package subunit whose parent has no stub of it",
       [](AdaAnalysis &a) { parentWithStub(a, "P"); },
       {{"p-q.adb", "separate (P)\npackage body Q is\n  procedure R is begin null; end R;\nend Q;\n"}},
       {{12, "Stub for subunit not found: Q", 2}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *q = unitOf(units[0]);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->kind, AC_PACKAGE_BODY);
         EXPECT_EQ(declared(q, "R").size(), 1u);
       }},
      {"a nested body whose spec has a body already",
       nullptr,
       {{"main.adb", "procedure Main is\n  package Q is\n  end Q;\n  package body Q is\n  end Q;\n"
                     "  package body Q is\n  end Q;\nbegin\n  null;\nend Main;\n"}},
       {{13, "Body of subprogram already declared.", 6}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         const std::vector<AcDeclEntity *> q = declared(unitOf(units[0]), "Q");
         ASSERT_EQ(q.size(), 3u);
         EXPECT_EQ(specOf(a, q[1]), q[0]);
         EXPECT_EQ(q[2]->kind, AC_PACKAGE_BODY);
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
         EXPECT_FALSE(flag(a.decl("P.Q"), 15));
         EXPECT_TRUE(flag(a.decl("P.R"), 15));
         ASSERT_NE(a.decl("S"), nullptr);
         EXPECT_FALSE(flag(a.decl("S"), 15));
         a.write();
         EXPECT_EQ(dbRefs("P", "Ada With Spec"), (std::vector<AdaDbRef>{{"Ada With Spec", "P", "A", 1, 5}}));
       }},
  };
  return table;
}

class Packages : public testing::TestWithParam<size_t> {};

TEST_P(Packages, Row) {
  const Row &row = rows()[GetParam()];
  SCOPED_TRACE(row.what);
  AdaAnalysis a;
  if (row.library) row.library(a);
  std::vector<ASYMHandle> units;
  for (const AdaSource &source : row.sources) units.push_back(a.parse({source})[0]);
  EXPECT_EQ(a.messages, row.messages);
  if (row.check) row.check(a, units);
}

INSTANTIATE_TEST_SUITE_P(Rows, Packages, testing::Range<size_t>(0, rows().size()));

}  // namespace
