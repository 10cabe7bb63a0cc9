// Parameter specifications: through the real scanner and parser for their kinds, texts, defaults
// and set references, and through the actions themselves for the profile the scopes keep, the
// 'Base flag, the declared handles and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"
#include "tests/ada/semantics/unit_rows.h"

namespace {

using Pending = std::vector<AdaPendingRef>;

// The set references among a declaration's pending references.
Pending sets(AdaAnalysis &a, const AcDeclEntity *d) {
  Pending found;
  // The order is kept, so a row can compare the whole list, positions included, and an empty
  // result shows that no parameter was set.
  for (const AdaPendingRef &r : a.pendingRefs(d))
    if (r.kind == "Ada Set") found.push_back(r);
  return found;
}

const std::vector<UnitRow> &rows() {
  static const std::vector<UnitRow> table = {
      {"no mode: kind 34, the text begins with a blank",
       nullptr,
       {{"p.ads", "package Pkg is\n  procedure P (X : Integer);\nend Pkg;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         AcDeclEntity *x = a.decl("Pkg.P.X");
         ASSERT_NE(x, nullptr);
         // A parameter without a mode has a kind of its own: a written "in" gives AC_PARAM_IN
         // instead, as the third row shows.
         EXPECT_EQ(x->kind, AC_PARAM);
         EXPECT_STREQ(x->text, " Integer");
         EXPECT_FALSE(unitFlag(x, AC_FLAG_HAS_DEFAULT));
         EXPECT_EQ(sets(a, a.decl("Pkg.P")), Pending{});
       }},
      {"in out with a default: kind 36, the default's value and its set reference",
       nullptr,
       {{"q.adb", "procedure Q (X : in out Integer := 0) is\nbegin\n  null;\nend Q;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         AcDeclEntity *x = a.decl("Q.X");
         ASSERT_NE(x, nullptr);
         EXPECT_EQ(x->kind, AC_PARAM_IN_OUT);
         EXPECT_STREQ(x->text, "in out Integer := 0");
         EXPECT_TRUE(unitFlag(x, AC_FLAG_HAS_DEFAULT));
         EXPECT_EQ(x->initialValue, 0.0);
         // The reference belongs to the procedure and points at the parameter's identifier, not at
         // the default. Columns count from 1: "procedure Q (" fills 13, so X stands at 14.
         EXPECT_EQ(sets(a, a.decl("Q")), (Pending{{"Ada Set", "Q", "Q.X", 1, 14}}));
       }},
      {"two identifiers share the text and get a set reference each, at their own places",
       nullptr,
       {{"r.ads", "procedure R (A, B : in Integer := 7; C : out Integer);\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         for (const char *name : {"R.A", "R.B"}) {
           AcDeclEntity *p = a.decl(name);
           ASSERT_NE(p, nullptr) << name;
           EXPECT_EQ(p->kind, AC_PARAM_IN) << name;
           EXPECT_STREQ(p->text, "in Integer := 7") << name;
           // The default is written once, yet its value has to reach both parameters.
           EXPECT_EQ(p->initialValue, 7.0) << name;
         }
         EXPECT_EQ(a.decl("R.C")->kind, AC_PARAM_OUT);
         EXPECT_STREQ(a.decl("R.C")->text, "out Integer");
         // A stands at column 14 and B at 17, after the comma and the blank. C has no default and
         // therefore adds nothing.
         EXPECT_EQ(sets(a, a.decl("R")), (Pending{{"Ada Set", "R", "R.A", 1, 14}, {"Ada Set", "R", "R.B", 1, 17}}));
       }},
      {"an access parameter",
       nullptr,
       {{"s.ads", "procedure S (P : access Integer);\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         AcDeclEntity *p = a.decl("S.P");
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->kind, AC_PARAM);
         // The kind is the same as for a parameter without a mode, so only this flag and the text
         // tell an access parameter apart.
         EXPECT_TRUE(unitFlag(p, AC_FLAG_ACCESS_PARAM));
         EXPECT_STREQ(p->text, "access Integer");
       }},
  };
  return table;
}

class Parameters : public testing::TestWithParam<UnitRowParam> {};

TEST_P(Parameters, Row) { runUnitRow(rows()[std::get<0>(GetParam())], std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Rows, Parameters, unitRowsOnBothStandards(rows().size()), unitRowName);

// The actions in the parser's order, for a procedure P of a package Pkg of the builders.
struct Actions : testing::Test {
  // The members below are initialised in the order they are declared, and each uses earlier ones:
  // the builders refer into the analysis, the package comes from the model builder and its handle
  // from the scope builder. Moving one up would make it use something not yet built.
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  AcDeclEntity *pkg = m.packageSpec(m.unit(a.path("pkg.ads").c_str()), "Pkg", {1, 9});
  ASYMHandle hpkg = s.unit(pkg, ASYM_PACKAGE_SPEC);
  // Stays null until the constructor has declared P; the helpers below use it as their usual
  // context.
  ASYMHandle hp{};

  Actions() {
    LsList *name = nullptr;
    expStringRefListCreate(&name);
    expStringRefListAdd(name, LS_LAST, expStringRefCreate("P", 2, 13));
    // A failure is only recorded here and the test goes on, because the fatal ASSERT macros cannot
    // be used in a constructor.
    EXPECT_EQ(expProcedureId(hpkg, name, nullptr, nullptr, 0, 0, &hp), 0);
  }
  ~Actions() override {
    // The error state and the lookup cache are not members of the fixture, so they would outlive
    // it and reach the next test. This body runs before the members are destroyed, so the cache
    // goes while the analysis still exists.
    expErrClear();
    asymLookupCacheFree();
  }
  static LsList *identifiers(std::initializer_list<const char *> texts) {
    LsList *list = nullptr;
    expStringRefListCreate(&list);
    uint16_t column = 14;
    for (const char *text : texts) expStringRefListAdd(list, LS_LAST, expStringRefCreate(text, 2, column += 3));
    return list;
  }
  // A type mark resolved to type, shown as text.
  ExpNode *mark(ASYMHandle type, const char *text = nullptr) {
    RslvName *name = rslvCreateNameFromHandle(hp, 2, 24, type);
    if (text) {
      // The old text is released and the new one allocated through the same memory functions, so
      // the node can go on owning its text like any other name.
      memFree(name->text, "test");
      name->text = memString(text, "test");
    }
    return reinterpret_cast<ExpNode *>(name);
  }
  ExpNode *head(std::initializer_list<const char *> names, ASYMHandle context = {}) {
    ExpNode *h = nullptr;
    // A null context stands for P. The result code is dropped on purpose: a test that expects a
    // failure reads the error state itself, and h stays null if the action sets nothing.
    expPrmSpec(asymHandleIsNull(context) ? hp : context, ASYMHandle{}, ASYMHandle{}, identifiers(names), &h);
    return h;
  }
  // Completes the parameters; the declared-handle list is handed back.
  int complete(ExpNode *parameters, ExpNode *typeMark, ExpNode *initialization = nullptr, int mode = 1,
               std::vector<AcDeclEntity *> *declared = nullptr, ASYMHandle context = {}) {
    LsList *handles = nullptr;
    const int code = expPrmSpecTypeInit(asymHandleIsNull(context) ? hp : context, ASYMHandle{}, ASYMHandle{},
                                        parameters, initialization, typeMark, mode, &handles);
    // The list is walked only when the caller asks for the declarations, and before it is
    // destroyed. It may still be null after a failure.
    for (LsElement *e = handles ? handles->first : nullptr; e && declared; e = e->next)
      declared->push_back(static_cast<ASYMHandle *>(e->datum)->declaration);
    lsDestroy(handles);
    return code;
  }
  struct Param {
    std::string name;
    AcDeclEntity *declaration;
    int16_t mode;
    int hasDefault, baseAttribute;
  };
  // Reads back the parameters P's scope has recorded, in order, by asking for position 1, 2 and so
  // on until a position is refused.
  std::vector<Param> profile() {
    std::vector<Param> params;
    LsList *list = nullptr;
    asymParamList(hp, &list);
    for (int32_t i = 1;; i++) {
      char *name = nullptr;
      Param p{};
      if (asymParamAtPosition(list, i, &name, &p.declaration, &p.mode, nullptr, &p.hasDefault, &p.baseAttribute) !=
          0)
        break;
      // The name is copied into the string first, since the caller has to free the one it was
      // handed.
      p.name = name;
      memFree(name, "test");
      params.push_back(p);
    }
    // The loop can end only through a failed lookup, so the error state is cleared before the test
    // goes on.
    asymErrClear();
    return params;
  }
};

TEST_F(Actions, TheProfileAndTheDeclaredHandlesFollowTheIdentifiers) {
  std::vector<AcDeclEntity *> declared;
  ASSERT_EQ(complete(head({"A", "B"}), mark(a.standard.integer), nullptr, 3, &declared), 0);
  const std::vector<AcDeclEntity *> a1 = declaredIn(hp.declaration, "A"), b1 = declaredIn(hp.declaration, "B");
  ASSERT_EQ(a1.size(), 1u);
  ASSERT_EQ(b1.size(), 1u);
  // The handles come in the order of the identifiers and lead to the very entities declared in P's
  // scope.
  EXPECT_EQ(declared, (std::vector<AcDeclEntity *>{a1[0], b1[0]}));
  const std::vector<Param> params = profile();
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].name, "A");
  EXPECT_EQ(params[0].declaration, a1[0]);
  EXPECT_EQ(params[1].declaration, b1[0]);
  EXPECT_EQ(params[0].mode, 3);
  EXPECT_EQ(params[0].hasDefault, 0);
  // A plain parameter: mode 1 in the profile.
  ASSERT_EQ(complete(head({"C"}), mark(a.standard.integer)), 0);
  // The profile grows with each completed specification: C is added behind A and B, which is why
  // the last entry is read.
  EXPECT_EQ(profile().back().mode, 1);
}

// The mark resolves to Integer in every case and only its text changes, so the flag can come from
// the text alone. The case of the B and a blank or tab at the end make no difference, but
// "T'Basement" shows that a mere prefix is not enough.
TEST_F(Actions, TheBaseFlagReadsTheMarksText) {
  const struct {
    const char *text;
    int flag;
  } cases[] = {{"T'Base", 1}, {"T'base", 1}, {"T'Base ", 1}, {"T'Base\t", 1}, {"T'Basement", 0}, {"T", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // X is declared in P again on each round, so the last profile entry is the one of the current
    // case.
    ASSERT_EQ(complete(head({"X"}), mark(a.standard.integer, c.text)), 0);
    EXPECT_EQ(profile().back().baseAttribute, c.flag);
  }
}

TEST_F(Actions, FailuresLeaveTheParametersMadeSoFar) {
  // A type mark whose declaration has no type (yet), as an incomplete type's has.
  const ASYMHandle hinc = s.symbol(hpkg, m.object(pkg, "Inc", nullptr, {3, 9}), ASYM_TYPE);
  // Builds the expression True as a default, first as a simple name and then as a primary, to be
  // set against an Integer mark in the last case.
  ExpNode *truth = nullptr, *name = nullptr;
  exp_NameSimN(hp, ASYMHandle{}, 2, 30, "True", &name);
  expPriName(name, &truth);
  const struct {
    const char *what;
    ExpNode *mark, *initialization;
    int code;
    const char *text;
  } cases[] = {
      {"a mark that is no type", mark(hp), nullptr, 117, "P"},
      {"a type without its declaration", mark(hinc), nullptr, 143, "Inc"},
      {"a default of another type", mark(a.standard.integer), truth, 101, "True"},
  };
  // Counts the X declarations expected so far: every failing case still leaves one more in P, so
  // the scope holds 1, 2 and then 3.
  size_t made = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(complete(head({"X"}), c.mark, c.initialization), c.code);
    EXPECT_STREQ(expErrText(), c.text);
    // Cleared in each round so that the code and text of the next case are its own.
    expErrClear();
    const std::vector<AcDeclEntity *> x = declaredIn(hp.declaration, "X");
    ASSERT_EQ(x.size(), ++made);
    EXPECT_EQ(x.back()->kind, AC_PARAM);
  }
  // Three X are declared by now, yet none has entered the profile: a failed completion leaves the
  // declaration but records no parameter.
  EXPECT_EQ(profile().size(), 0u);
}

TEST_F(Actions, AParameterDirectlyInAPackage) {
  ExpNode *parameters = head({"X"}, hpkg);
  // Read before the next call, which fails with a code of its own.
  EXPECT_EQ(expErrCode(), 124);
  // What head returned is passed on despite its failure, as the completing action must refuse it
  // too: it reports 135, with an empty text.
  EXPECT_EQ(complete(parameters, mark(a.standard.integer), nullptr, 1, nullptr, hpkg), 135);
  EXPECT_STREQ(expErrText(), "");
  // Unlike the failures inside P, this one leaves no declaration behind.
  EXPECT_EQ(declaredIn(pkg, "X").size(), 0u);
}

}  // namespace
