// Completion lookups and redeclaration checks in one scope.
#include <gtest/gtest.h>

#include <utility>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_types.h"
#include "ada/library/asym.h"
#include "base/list.h"
#include "tests/ada/mini_standard.h"

namespace {

// Checks how a completion finds the declaration it completes, and when a second declaration
// clashes with the first, within the package P. Two layers are built side by side: m makes the
// declarations of the model, and s enters them as symbols in scopes and returns the handles that
// the asym calls take. Specs and bodies are tied by asymSpecBodyJoin before the lookups run, and
// handles are compared through their symbol. The references point into f, which must come first.
struct Completions : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
};

TEST_F(Completions, PackageAndTaskSpecs) {
  AcDeclEntity *n = m.packageSpec(p, "N");
  ASYMHandle hn = s.scope(hp, n, ASYM_PACKAGE_SPEC);
  ASYMHandle hnb = s.scope(hp, m.packageBody(p, "N", n), ASYM_PACKAGE_BODY);
  // The join is what tells the lookup that N has its body. The spec is still returned along with
  // ASYM_ERR_BODY_GIVEN, so the error code doesn't mean an empty result.
  asymSpecBodyJoin(hn, hnb);
  s.symbol(hp, m.object(p, "Obj", std.integer), ASYM_OBJECT);
  s.symbol(hp, m.incompleteType(p, "Tk"), ASYM_TYPE);
  ASYMHandle task = s.scope(hp, m.taskSpec(p, "Tk"), ASYM_TASK_TYPE);
  // A code of 0 doesn't mean that something was found: an unknown name gives 0 with a null symbol.
  // Callers have to look at both.
  const struct {
    const char *what;
    int (*lookup)(ASYMHandle, const char *, ASYMHandle *);
    const char *name;
    SymdbSymbol *result;
    int code;
  } rows[] = {
      {"a spec that has its body", asymLookupPackageSpec, "N", hn.symbol, ASYM_ERR_BODY_GIVEN},
      {"an object's name", asymLookupPackageSpec, "Obj", nullptr, ASYM_ERR_NAME_USED},
      {"nothing of that name", asymLookupPackageSpec, "None", nullptr, 0},
      {"a task type beside an incomplete type", asymLookupTaskSpec, "Tk", task.symbol, 0},
  };
  for (const auto &row : rows) {
    ASYMHandle out{};
    EXPECT_EQ(row.lookup(hp, row.name, &out), row.code) << row.what;
    EXPECT_EQ(out.symbol, row.result) << row.what;
  }
}

TEST_F(Completions, SubprogramSpecs) {
  AcDeclEntity *body = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  // The bodies below go into the body's scope and their specs into that of P, so the lookup needs
  // this link to get from one to the other.
  asymSpecBodyJoin(hp, hb);
  auto procedure = [&](AcDeclEntity *parent, ASYMHandle context, AcDeclEntity *type, bool isBody) {
    AcDeclEntity *d = isBody ? m.procedureBody(parent, "Q") : m.procedureSpec(parent, "Q");
    ASYMHandle h = s.scope(context, d, ASYM_PROCEDURE);
    asymAddParam(h, nullptr, "X", 2, type, 0, 0);
    return h;
  };
  // Q (Integer) is entered before Q (Float), and a function Q follows. A lookup that went by name
  // alone could stop at the wrong one, so the Float body can only be paired by its profile.
  procedure(p, hp, std.integer, false);
  ASYMHandle floatSpec = procedure(p, hp, std.floatType, false);
  s.scope(hp, m.functionSpec(p, "Q", std.integer), ASYM_FUNCTION);
  ASYMHandle floatBody = procedure(body, hb, std.floatType, true);
  ASYMHandle spec{};
  EXPECT_EQ(asymLookupSubprogSpec(floatBody, &spec), 0);
  EXPECT_EQ(spec.symbol, floatSpec.symbol);
  EXPECT_EQ(asymLookupSubprogSpec(floatSpec, &spec), ASYM_ERR_BAD_HANDLE) << "not a body";
  // Another body of Q(Float), met before the declaration it would complete: 110.
  ASYMHandle secondBody = procedure(body, hb, std.floatType, true);
  EXPECT_EQ(asymLookupSubprogSpec(secondBody, &spec), ASYM_ERR_BODY_GIVEN);

  // A declaration made by instantiation is never the one a body completes.
  AcDeclEntity *copied = m.procedureSpec(p, "R");
  // Name and profile agree with the body of R below, so the origin is all that keeps the two from
  // being paired.
  copied->origin = AC_ORIGIN_INSTANCE_COPY;
  ASYMHandle hcopied = s.scope(hp, copied, ASYM_PROCEDURE);
  asymAddParam(hcopied, nullptr, "X", 2, std.integer, 0, 0);
  ASYMHandle rBody = s.scope(hb, m.procedureBody(body, "R"), ASYM_PROCEDURE);
  asymAddParam(rBody, nullptr, "X", 2, std.integer, 0, 0);
  // A body without a matching spec is no error: the code is 0 and the symbol null.
  EXPECT_EQ(asymLookupSubprogSpec(rBody, &spec), 0);
  EXPECT_EQ(spec.symbol, nullptr);
}

TEST_F(Completions, DeferredConstantsAndPartialViews) {
  // Without the default flag the constant counts as deferred, so it can still be completed.
  AcDeclEntity *c = m.constant(p, "C", std.integer);
  ASYMHandle hc = s.symbol(hp, c, ASYM_OBJECT);
  ASYMHandle out{};
  EXPECT_EQ(asymLookupDeferredConstant(hp, "C", &out), 0);
  EXPECT_EQ(out.symbol, hc.symbol);
  // Once completed, a second full declaration gives 116; a constant with a value is not deferred.
  AcDeclEntity *full = m.constant(p, "C", std.integer);
  // The constant AC_FLAG_HAS_DEFAULT is a bit number and not a mask, hence the shift.
  full->flags |= 1u << AC_FLAG_HAS_DEFAULT;
  // The full declaration isn't entered in the scope, so the lookup still meets the first C and
  // learns from this relation that it is completed.
  m.run.relate(c, AC_REL_COMPLETED_BY, full);
  EXPECT_EQ(asymLookupDeferredConstant(hp, "C", &out), ASYM_ERR_NAME_USED) << "already completed";
  AcDeclEntity *valued = m.constant(p, "V", std.integer);
  valued->flags |= 1u << AC_FLAG_HAS_DEFAULT;
  s.symbol(hp, valued, ASYM_OBJECT);
  EXPECT_EQ(asymLookupDeferredConstant(hp, "V", &out), 0);
  EXPECT_EQ(out.symbol, nullptr) << "a constant with an initial value";
  AcDeclEntity *priv = m.privateType(p, "Priv");
  ASYMHandle hpriv = s.symbol(hp, priv, ASYM_TYPE);
  EXPECT_EQ(asymLookupPartialView(hp, "Priv", &out), 0);
  EXPECT_EQ(out.symbol, hpriv.symbol);
  // A constant under the wanted name can't be a partial view, so the name counts as used instead
  // of as not found.
  EXPECT_EQ(asymLookupPartialView(hp, "C", &out), ASYM_ERR_NAME_USED);
}

TEST_F(Completions, AcceptOfAnOverloadedEntry) {
  AcDeclEntity *task = m.taskSpec(p, "Worker");
  ASYMHandle htask = s.scope(hp, task, ASYM_TASK_TYPE);
  // The parameter goes into the model before s.subprogram makes the handle. No asymAddParam
  // follows, unlike after s.scope in the other tests.
  auto entry = [&](AcDeclEntity *type) {
    AcDeclEntity *e = m.entry(task, "Put");
    m.param(e, "X", type);
    return s.subprogram(htask, e, ASYM_ENTRY);
  };
  ASYMHandle integerEntry = entry(std.integer);
  ASYMHandle floatEntry = entry(std.floatType);
  AcDeclEntity *body = nullptr, *other = nullptr;
  acTaskBody(m.al, p, "Worker", task, &body, &other);
  m.place(body, {});
  ASYMHandle hbody = s.scope(hp, body, ASYM_TASK_BODY);
  asymSpecBodyJoin(htask, hbody);
  // Float is tried first although its entry was declared second, so taking the first Put would
  // fail at once. In std::pair the name before the colons is looked up as a namespace, so the
  // fixture member std doesn't get in the way.
  for (auto [type, wanted] : {std::pair{std.floatType, floatEntry}, std::pair{std.integer, integerEntry}}) {
    AcDeclEntity *accept = m.accept(body, "Put");
    m.param(accept, "X", type);
    ASYMHandle haccept = s.subprogram(hbody, accept, ASYM_ENTRY);
    ASYMHandle found{};
    EXPECT_EQ(asymLookupAcceptEntry(haccept, &found), 0);
    EXPECT_EQ(found.symbol, wanted.symbol) << "the entry whose profile conforms, for " << type->name;
  }
}

TEST_F(Completions, PredefinedOperatorsAreNeverCompleted) {
  AcDeclEntity *body = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hp, hb);
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  // This adds the predefined "=" for T, the one candidate the body could be paired with, so the
  // rest of the test depends on its success.
  ASSERT_EQ(asymDeclareEqualityOps(ht), 0);
  // A body "=" (T, T) return Boolean conforms to the predefined "=", which it does not complete.
  AcDeclEntity *eq = m.functionBody(body, "=", std.boolean);
  ASYMHandle heq = s.scope(hb, eq, ASYM_FUNCTION);
  asymAddParam(heq, nullptr, "L", 2, t, 0, 0);
  asymAddParam(heq, nullptr, "R", 2, t, 0, 0);
  asymImplicitObjectAdd(heq, std.boolean);
  LsList *predefined = nullptr;
  asymLookupInScope(hp, "=", ASYMHandle{}, &predefined);
  // The body's own "=" sits in the scope of the package body, so the spec's scope must hold
  // exactly one. The check also guards the access to the first element below.
  ASSERT_EQ(lsCount(predefined), 1);
  // The profiles have to match here. Otherwise the null spec below could come from a mismatch and
  // would say nothing about predefined operators.
  EXPECT_TRUE(asymProfilesMatch(*static_cast<ASYMHandle *>(predefined->first->datum), heq, 0));
  lsDestroy(predefined);
  ASYMHandle spec{};
  EXPECT_EQ(asymLookupSubprogSpec(heq, &spec), 0);
  EXPECT_EQ(spec.symbol, nullptr);
}

TEST_F(Completions, Redeclarations) {
  AcDeclEntity *q = m.procedureSpec(p, "Q");
  ASYMHandle hq = s.scope(hp, q, ASYM_PROCEDURE);
  asymAddParam(hq, nullptr, "X", 2, std.integer, 0, 0);
  AcDeclEntity *again = m.procedureSpec(p, "Q");
  ASYMHandle hagain = s.scope(hp, again, ASYM_PROCEDURE);
  asymAddParam(hagain, nullptr, "X", 2, std.integer, 0, 0);
  EXPECT_EQ(asymCheckSubprogRedeclaration(hagain), ASYM_ERR_NAME_USED);
  AcDeclEntity *other = m.procedureSpec(p, "Q");
  ASYMHandle hother = s.scope(hp, other, ASYM_PROCEDURE);
  // The Float profile differs from that of the earlier Q, yet asymCheckRedeclaration reports a
  // clash, while the subprogram check above is given two equal profiles.
  asymAddParam(hother, nullptr, "X", 2, std.floatType, 0, 0);
  EXPECT_EQ(asymCheckRedeclaration(hother), ASYM_ERR_NAME_USED) << "not an entry";

  // type T is (A, B, A): the second A clashes; 'a' and 'A' do not.
  AcDeclEntity *t = m.enumType(p, "T", {"A", "B", "'a'"});
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  LsList *literals = nullptr;
  alEnumLiterals(m.al, t, &literals);
  // The elements here are declarations, whereas the list from asymLookupInScope holds handles, so
  // the cast differs. The literals go into the scope of the package, beside their type.
  for (LsElement *e = literals->first; e; e = e->next) {
    auto *d = static_cast<AcDeclEntity *>(e->datum);
    ASYMHandle h{};
    asymSymAdd(hp, d->name, d, d, ASYM_ENUM_LITERAL, &h);
  }
  lsDestroy(literals);
  EXPECT_EQ(asymCheckEnumLiteralClash(ht, ht, "A"), ASYM_ERR_NAME_USED);
  // Character literals keep their case and their quotes: 'A' clashes neither with the identifier A
  // nor with 'a', while a second 'a' does clash.
  EXPECT_EQ(asymCheckEnumLiteralClash(ht, ht, "'A'"), 0);
  EXPECT_EQ(asymCheckEnumLiteralClash(ht, ht, "'a'"), ASYM_ERR_NAME_USED);
  EXPECT_EQ(asymCheckEnumLiteralClash(ht, ht, "C"), 0);
}

}  // namespace
