// What the tests of program units share: reading declarations back from the model, library units
// the builders make before a parse, and rows of sources parsed in order with the messages they
// give and a check of the model after them.
#pragma once
#include <gtest/gtest.h>
#include <strings.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "tests/ada/semantics/analysis_fixture.h"

inline bool unitFlag(const AcDeclEntity *d, int bit) { return d && (d->flags >> bit & 1u) != 0; }

// The declarations directly in d named name (case ignored), in order.
inline std::vector<AcDeclEntity *> declaredIn(const AcDeclEntity *d, const char *name) {
  std::vector<AcDeclEntity *> found;
  for (AcDeclRef *r = d && d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target && r->target->parent == d && r->target->name &&
        strcasecmp(r->target->name, name) == 0)
      found.push_back(r->target);
  return found;
}

// The unit a compilation holds (its first declared item).
inline AcDeclEntity *unitOf(ASYMHandle compilation) {
  const AcDeclEntity *c = compilation.declaration;
  return c && c->declaredItems && c->declaredItems->first ? c->declaredItems->first->target : nullptr;
}

inline AcDeclEntity *specOf(AdaAnalysis &a, AcDeclEntity *body) {
  AcDeclEntity *spec = nullptr;
  alSpecOf(a.al, body, &spec);
  return spec;
}

// A library package made by the builders; with a body holding a procedure stub Other (and a
// function stub of the name given) when asked for, its scope kept as when a body comes back from
// the store, so that its subunits find it.
inline AcDeclEntity *builtPackage(AdaAnalysis &a, const char *name, bool withStub = false,
                                  const char *functionStub = nullptr) {
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path(std::string(name) + ".ads").c_str()), name, {1, 9});
  const ASYMHandle hspec = s.unit(spec, ASYM_PACKAGE_SPEC);
  if (withStub) {
    AcDeclEntity *body = m.packageBody(m.unit(a.path(std::string(name) + ".adb").c_str()), name, spec);
    const ASYMHandle hbody = s.unit(body, ASYM_PACKAGE_BODY);
    asymSpecBodyJoin(hspec, hbody);
    asymScopeKeep(hbody);
    s.scope(hbody, m.stub(m.procedureBody(body, "Other")), ASYM_PROCEDURE);
    if (functionStub)
      s.scope(hbody, m.stub(m.functionBody(body, functionStub, adaInteger())), ASYM_FUNCTION);
  }
  return spec;
}

// A generic library package made by the builders.
inline void builtGenericPackage(AdaAnalysis &a, const char *name) {
  AdaModelBuilder &m = a.model;
  AcDeclEntity *g = m.generic(m.unit(a.path(std::string(name) + "-generic.ads").c_str()));
  AcDeclEntity *p = m.packageSpec(g, name, {2, 9});
  m.closeFormals(g);
  a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
}

struct UnitRow {
  const char *what;
  std::function<void(AdaAnalysis &)> library;  // what the builders make before the parse, or null
  std::vector<AdaSource> sources;              // parsed in order, each a compilation
  std::vector<AdaMessage> messages;
  std::function<void(AdaAnalysis &, const std::vector<ASYMHandle> &)> check;  // or null
};

inline void runUnitRow(const UnitRow &row, AdaStandardKind standard = AdaStandardKind::made) {
  SCOPED_TRACE(row.what);
  AdaAnalysis a(standard);
  if (row.library) row.library(a);
  std::vector<ASYMHandle> units;
  for (const AdaSource &source : row.sources) units.push_back(a.parse({source})[0]);
  EXPECT_EQ(a.messages, row.messages);
  if (row.check) row.check(a, units);
}

// Rows run against either Standard: the row's index and the Standard, named "<index>_<Standard>".
using UnitRowParam = std::tuple<size_t, AdaStandardKind>;
inline auto unitRowsOnBothStandards(size_t count) {
  return testing::Combine(testing::Range<size_t>(0, count),
                          testing::Values(AdaStandardKind::made, AdaStandardKind::analysed));
}
inline std::string unitRowName(const testing::TestParamInfo<UnitRowParam> &info) {
  return std::to_string(std::get<0>(info.param)) + "_" + adaStandardName(std::get<1>(info.param));
}
