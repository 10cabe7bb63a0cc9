// Derivable operations of a type and the recording of references between library units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/scope_builder.h"

namespace {

// Collects the symbol names behind a list of handles, sorted so that expectations don't depend on
// the order the library lists them in. Duplicates are kept, so an operation listed twice makes a
// comparison fail. A null list gives an empty vector, and the list itself remains the caller's to
// destroy.
std::vector<std::string> namesOf(LsList *list) {
  std::vector<std::string> names;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    names.push_back(static_cast<ASYMHandle *>(e->datum)->symbol->name);
  std::sort(names.begin(), names.end());
  return names;
}

// The handle a unit's record keeps of a unit it refers to, or null.
const ASYMHandle *referredTo(const AsymCompUnitRefs *record, const AcDeclEntity *unit) {
  // Matches by the address of the declaration, not by name. The result points into the record's
  // own list, so it must not be used once the record is destroyed.
  for (LsElement *e = record->order->first; e; e = e->next)
    if (static_cast<const ASYMHandle *>(e->datum)->declaration == unit) return static_cast<const ASYMHandle *>(e->datum);
  return nullptr;
}

// The members are built in the order written: both std and s refer to m, so m has to stay first.
struct References : ::testing::Test {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AdaScopeBuilder s{m};
};

// Each subprogram stands for one way T can, or can't, appear in a profile: Proc has a parameter of
// T, F a result of T, Other neither, Formal is a generic formal, and Via_Access reaches T through
// an access type.
TEST_F(References, DerivableSubprograms) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *proc = m.procedureSpec(p, "Proc");
  ASYMHandle hproc = s.scope(hp, proc, ASYM_PROCEDURE);
  s.param(hproc, m.param(proc, "X", t, 3));
  AcDeclEntity *f = m.functionSpec(p, "F", t);
  ASYMHandle hf = s.scope(hp, f, ASYM_FUNCTION);
  asymImplicitObjectAdd(hf, t);
  // The counterexample: its one parameter is an Integer, so Other must be missing from both lists
  // below.
  AcDeclEntity *other = m.procedureSpec(p, "Other");
  ASYMHandle hother = s.scope(hp, other, ASYM_PROCEDURE);
  s.param(hother, m.param(other, "Y", std.integer));
  asymDeclareEqualityOps(ht);
  // A generic formal subprogram with T in its profile is never derivable.
  AcDeclEntity *formal = m.functionSpec(p, "Formal", t);
  // AC_FLAG_FORMAL is a bit position, hence the shift; or-ing it in leaves the flags the builder
  // set as they were.
  formal->flags |= 1u << AC_FLAG_FORMAL;
  s.subprogram(hp, formal, ASYM_FUNCTION);
  // An access parameter designating T makes a subprogram derivable; its anonymous type is listed.
  AcDeclEntity *toT = m.accessType(p, "", t);
  // The access type has an empty name and is marked anonymous; this same entity is what the lookup
  // of anonymous types must hand back further down.
  acAnonymousSet(m.al, toT);
  AcDeclEntity *viaAccess = m.procedureSpec(p, "Via_Access");
  m.param(viaAccess, "A", toT);
  s.subprogram(hp, viaAccess, ASYM_PROCEDURE);

  LsList *list = nullptr;
  // The last argument decides about predefined operators: with 0 the "=" declared for T is left
  // out, with 1 it is listed.
  asymDerivableSubs(ht, &list, 0);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"F", "Proc", "Via_Access"}));
  // Unlike the list of subprograms, this one is created before the call that fills it. Its data
  // are pointers to declaration pointers, so reading an entry takes one more dereference than
  // reading a handle.
  LsList *anonymous = lsCBNew(lsCBFree);
  // Works from the subprograms found just before, so that list may be destroyed only after this
  // call.
  asymLookupDerivableAnonTypes(ht, list, anonymous);
  ASSERT_EQ(lsCount(anonymous), 1);
  EXPECT_EQ(*static_cast<AcDeclEntity **>(anonymous->first->datum), toT);
  lsDestroy(anonymous);
  lsDestroy(list);
  // The first list is gone by now; the second query starts from null just as the first did, not
  // from a dangling pointer.
  list = nullptr;
  asymDerivableSubs(ht, &list, 1);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"=", "F", "Proc", "Via_Access"})) << "predefined with the flag";
  lsDestroy(list);
}

// Outside a package declaration only the copies a derivation made are derivable.
TEST_F(References, DerivedTypeInASubprogramBody) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(p, "T");
  s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *run = m.procedureBody(p, "Run");
  ASYMHandle hrun = s.scope(hp, run, ASYM_PROCEDURE);
  AcDeclEntity *d = m.derivedType(run, "D", t);
  ASYMHandle hd = s.symbol(hrun, d, ASYM_TYPE);
  // Copied and Own are both functions returning D in the same body. They differ in name and
  // origin, so it is the hidden-copy mark that puts Copied in the result and keeps Own out.
  AcDeclEntity *copy = m.functionSpec(run, "Copied", d);
  copy->origin = AC_ORIGIN_HIDDEN_COPY;
  s.subprogram(hrun, copy, ASYM_FUNCTION);
  AcDeclEntity *own = m.functionSpec(run, "Own", d);
  s.subprogram(hrun, own, ASYM_FUNCTION);
  // The query comes after Run's scope has been left, through a handle to D taken while it was
  // still open.
  s.leave(hrun);
  LsList *list = nullptr;
  asymDerivableSubs(hd, &list, 0);
  EXPECT_EQ(namesOf(list), std::vector<std::string>{"Copied"});
  lsDestroy(list);
}

// A subprogram counts for T when its profile has T'Class, whether as result (Make) or as parameter
// (Show).
TEST_F(References, ClassWideOperationsOfATaggedType) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.recordType(p, "T", true);
  AcDeclEntity *cw = m.classWide(t);
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  // Make returns T'Class, Show takes one; Count has neither T nor T'Class in its profile.
  ASYMHandle make = s.subprogram(hp, m.functionSpec(p, "Make", cw), ASYM_FUNCTION);
  AcDeclEntity *show = m.procedureSpec(p, "Show");
  m.param(show, "X", cw);
  s.subprogram(hp, show, ASYM_PROCEDURE);
  AcDeclEntity *count = m.functionSpec(p, "Count", std.integer);
  m.param(count, "N", std.integer);
  s.subprogram(hp, count, ASYM_FUNCTION);
  ASSERT_NE(make.symbol, nullptr);
  // The implicit copy of a class-wide operation declared beside T is not listed again.
  AcDeclEntity *copied = m.functionSpec(p, "Copied_Make", cw);
  // The same origin that makes a copy derivable inside a subprogram body excludes it here, in a
  // package declaration: Copied_Make has the profile of Make, yet the expected list holds Make
  // alone of the two.
  copied->origin = AC_ORIGIN_HIDDEN_COPY;
  s.subprogram(hp, copied, ASYM_FUNCTION);
  LsList *list = nullptr;
  asymDerivableSubs(ht, &list, 0);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Make", "Show"}));
  lsDestroy(list);
}

// T and Other each have an "=" in Q, and U has a use type clause for each. Referring to T's
// operator must mark the clause for T as needed and leave the one for Other as it was, which shows
// that the operator's type is followed and not just its name or package.
TEST_F(References, PredefinedOperatorNeedsTheUseTypeClauseOfItsType) {
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(q, "T");
  ASYMHandle ht = s.symbol(hq, t, ASYM_TYPE);
  AcDeclEntity *other = m.integerType(q, "Other");
  ASYMHandle hother = s.symbol(hq, other, ASYM_TYPE);
  ASSERT_EQ(asymDeclareEqualityOps(ht), 0);
  ASSERT_EQ(asymDeclareEqualityOps(hother), 0);
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");
  m.with(u, q);
  m.useType(u, t);
  m.useType(u, other);
  ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
  ASYMHandle run = s.scope(hu, m.procedureSpec(u, "Run"), ASYM_PROCEDURE);
  // The "=" declared for T: the reference goes to the predefined pseudo entity, through T.
  LsList *equals = nullptr;
  // The lookup can return the "=" of both types, so the loop tells them apart by the operatorType
  // in the symbol's body. The handle is copied out, which lets the list be destroyed before the
  // reference is made.
  asymLookupInScope(hq, "=", ASYMHandle{}, &equals);
  ASYMHandle ofT{};
  for (LsElement *e = equals->first; e; e = e->next)
    if (asym_Body(static_cast<ASYMHandle *>(e->datum)->symbol)->operatorType == t) ofT = *static_cast<ASYMHandle *>(e->datum);
  lsDestroy(equals);
  ASSERT_NE(ofT.symbol, nullptr);
  asymReference(run, ofT, nullptr);
  // U's relations also hold the with clause for Q, so they are filtered by kind. The clauses come
  // out in the order they were added, T before Other.
  std::vector<std::pair<AcDeclEntity *, int>> clauses;
  for (AcDeclRef *r = u->relations ? u->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_USETYPE || r->kind == AC_REL_USETYPE_NEEDED) clauses.emplace_back(r->target, r->kind);
  EXPECT_EQ(clauses, (std::vector<std::pair<AcDeclEntity *, int>>{{t, AC_REL_USETYPE_NEEDED}, {other, AC_REL_USETYPE}}));
}

// A reference to an enumeration literal's function needs the use clause of the literal's
// package; written with a prefix it needs none, and the prefix text is the call's to free.
TEST_F(References, LiteralFunctionsAndPrefixes) {
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  AcDeclEntity *color = m.enumType(q, "Color", {"Red", "Green"});
  ASYMHandle hcolor = s.symbol(hq, color, ASYM_TYPE);
  AcDeclEntity *red = nullptr;
  // The literals of an enumeration type are among its declared items; Red is picked there by name
  // to be passed to the declaration of its function.
  for (AcDeclRef *r = color->declaredItems ? color->declaredItems->first : nullptr; r; r = r->next)
    if (r->target && r->target->name && std::string(r->target->name) == "Red") red = r->target;
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(asymDeclarePredefFunc(hq, "Red", hcolor, red), 0);
  LsList *found = nullptr;
  asymLookupInScope(hq, "Red", ASYMHandle{}, &found);
  ASSERT_EQ(lsCount(found), 1);
  const ASYMHandle redFunction = *static_cast<ASYMHandle *>(found->first->datum);
  lsDestroy(found);
  // The function's handle carries the model's predefEnum entity instead of Red. The declaration
  // alone therefore does not name the literal, and the use clause has to be found by way of the
  // symbol.
  ASSERT_EQ(redFunction.declaration, m.al->predefEnum);

  // Gives the kind of the first use package clause, or 0 if there is none. The first is enough
  // because each unit below has exactly one.
  auto useClauseKind = [](AcDeclEntity *unit) {
    for (AcDeclRef *r = unit->relations ? unit->relations->first : nullptr; r; r = r->next)
      if (r->kind == AC_REL_USEPACKAGE || r->kind == AC_REL_USEPACKAGE_NEEDED) return r->kind;
    return 0;
  };
  const struct {
    const char *what;
    const char *prefix;
    int clause;
  } rows[] = {
      {"written with a prefix", "Q", AC_REL_USEPACKAGE},
      {"a simple name", nullptr, AC_REL_USEPACKAGE_NEEDED},
  };
  // Every row gets a unit of its own, U0 and then U1. A clause marked as needed stays marked on
  // its unit, so sharing one would let a row see the effect of another.
  int i = 0;
  for (const auto &row : rows) {
    const std::string name = "U" + std::to_string(i++);
    AcDeclEntity *u = m.packageSpec(m.unit((name + ".ads").c_str()), name.c_str());
    m.with(u, q);
    m.use(u, q);
    ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
    ASYMHandle run = s.scope(hu, m.procedureSpec(u, "Run"), ASYM_PROCEDURE);
    // The call frees the prefix, so it gets a memString copy; handing over row.prefix itself would
    // pass a string literal to be freed.
    asymReference(run, redFunction, row.prefix ? memString(row.prefix, "test") : nullptr);
    EXPECT_EQ(useClauseKind(u), row.clause) << row.what;
  }
}

// The last-source cache answers what computing the source's unit every time answers.
TEST_F(References, LastSourceCacheAgreesWithRecomputing) {
  // Makes a library package and returns its declaration with its handle, since the model builder
  // needs the former and the scope builder the latter.
  auto package = [&](const char *name) {
    AcDeclEntity *d = m.packageSpec(m.unit((std::string(name) + ".ads").c_str()), name);
    return std::make_pair(d, s.unit(d, ASYM_PACKAGE_SPEC));
  };
  auto [a, ha] = package("A");
  auto [b, hb] = package("B");
  auto [c, hc] = package("C");
  auto [d, hd] = package("D");
  ASYMHandle ap = s.scope(ha, m.procedureSpec(a, "P"), ASYM_PROCEDURE);
  ASYMHandle aq = s.scope(ha, m.procedureSpec(a, "Q"), ASYM_PROCEDURE);
  ASYMHandle br = s.scope(hb, m.procedureSpec(b, "R"), ASYM_PROCEDURE);
  ASYMHandle cx = s.symbol(hc, m.object(c, "X", std.integer), ASYM_OBJECT);
  ASYMHandle dy = s.symbol(hd, m.object(d, "Y", std.integer), ASYM_OBJECT);
  ASYMHandle bz = s.symbol(hb, m.object(b, "Z", std.integer), ASYM_OBJECT);
  // The order exercises the cache: the same source twice in a row (P, P), another source of the
  // same unit (P, then Q), a change of unit (Q to R) and a return to A. The pair {br, bz} stays
  // within B and must add nothing.
  const std::vector<std::pair<ASYMHandle, ASYMHandle>> sequence = {
      {ap, cx}, {ap, dy}, {aq, cx}, {br, cx}, {ap, bz}, {br, dy}, {aq, bz}, {ap, cx}, {br, bz}, {aq, dy}};
  using Record = std::pair<AcDeclEntity *, std::vector<AcDeclEntity *>>;
  // Plays the sequence against an empty set of records. With recompute the remembered source is
  // dropped before every reference, so no answer can come from the cache.
  auto run = [&](bool recompute) {
    AsymState &state = asymState();
    // The records live in state shared by the whole layer, so those of the previous run go first.
    // The context is reset after that, so that nothing remembered about a source is carried over
    // to the new records.
    lsDestroy(state.compUnitRefs);
    state.compUnitRefs = nullptr;
    asym_ReferencesContextReset();
    for (const auto &[from, to] : sequence) {
      if (recompute) asym_ReferencesContextReset();
      asymReference(from, to, nullptr);
    }
    // Copies the records into plain vectors of declarations, because the next run destroys the
    // lists while the first result is still needed for comparison.
    std::vector<Record> records;
    for (LsElement *e = state.compUnitRefs ? state.compUnitRefs->first : nullptr; e; e = e->next) {
      auto *r = static_cast<AsymCompUnitRefs *>(e->datum);
      Record record{r->unit.declaration, {}};
      for (LsElement *u = r->order->first; u; u = u->next)
        record.second.push_back(static_cast<ASYMHandle *>(u->datum)->declaration);
      records.push_back(record);
    }
    return records;
  };
  const std::vector<Record> cached = run(false);
  // A refers to C and D, then through P to B; its repeated references to C and D add nothing. B
  // refers to C and D, and its reference to its own Z is dropped. B comes first although A was
  // recorded earlier, as a new record goes to the front of the list.
  EXPECT_EQ(cached, (std::vector<Record>{{b, {c, d}}, {a, {c, d, b}}}));
  EXPECT_EQ(run(true), cached);
}

TEST_F(References, UnitsReferredTo) {
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  ASYMHandle p = s.scope(ha, m.procedureSpec(a, "P"), ASYM_PROCEDURE);
  ASYMHandle q = s.scope(ha, m.procedureSpec(a, "Q"), ASYM_PROCEDURE);
  AcDeclEntity *b = m.packageSpec(m.unit("b.ads"), "B");
  ASYMHandle hb = s.unit(b, ASYM_PACKAGE_SPEC);
  ASYMHandle x = s.symbol(hb, m.object(b, "X", std.integer), ASYM_OBJECT);
  AsymState &state = asymState();

  asymReference(p, q, nullptr);
  EXPECT_EQ(lsCount(state.compUnitRefs), 0) << "within the unit";
  // The switch lies in shared state and is turned on again right after. The same reference from P
  // to X is made in both positions, so only the switch can explain the different counts.
  asymRefsOff();
  asymReference(p, x, nullptr);
  EXPECT_EQ(lsCount(state.compUnitRefs), 0) << "switched off";
  asymRefsOn();
  asymReference(p, x, nullptr);
  asymReference(q, x, nullptr);
  // P and Q both belong to A, so their references meet in one record: it is kept per unit, not per
  // referring subprogram.
  ASSERT_EQ(lsCount(state.compUnitRefs), 1);
  auto *record = static_cast<AsymCompUnitRefs *>(state.compUnitRefs->first->datum);
  EXPECT_EQ(record->unit.declaration, a);
  ASSERT_NE(referredTo(record, b), nullptr);
  // The entry holds the symbol of the unit B, although the reference was to the object X inside
  // it.
  EXPECT_EQ(referredTo(record, b)->symbol, hb.symbol);
  EXPECT_EQ(lsCount(record->order), 1) << "one entry for two references";

  // A reference in a context clause waits for the unit's symbol.
  AcDeclEntity *compilation = m.run.compilation("c.adb");
  // The source has a compilation as its declaration and a null symbol, so there is no unit yet to
  // record the reference under.
  asymReference({s.library.table, nullptr, compilation}, x, nullptr);
  EXPECT_EQ(lsCount(state.deferredReferences), 1);
  AcDeclEntity *c = m.packageSpec(m.unit("c.ads"), "C");
  ASYMHandle hc{};
  // Entering the unit's symbol settles what was waiting: the deferred list goes from one entry to
  // none, and a record for C appears.
  asymSymScopeAdd(s.library, "C", c, c, SYMDB_SCOPE_OPEN, ASYM_PACKAGE_SPEC, &hc);
  EXPECT_EQ(lsCount(state.deferredReferences), 0);
  ASSERT_EQ(lsCount(state.compUnitRefs), 2);
  // Read again because C's record is now at the front, ahead of A's.
  record = static_cast<AsymCompUnitRefs *>(state.compUnitRefs->first->datum);
  EXPECT_EQ(record->unit.declaration, c);
  EXPECT_NE(referredTo(record, b), nullptr);
}

// A unit referring to many others keeps each once, in the order first referred to, however the
// references to them alternate (the set of referred units widens as it fills).
TEST_F(References, ManyUnitsReferredToEachOnce) {
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle p = s.scope(s.unit(a, ASYM_PACKAGE_SPEC), m.procedureSpec(a, "P"), ASYM_PROCEDURE);
  std::vector<AcDeclEntity *> units;
  std::vector<ASYMHandle> objects;
  // Enough units, U0 to U299, to make the set of referred units grow several times; each has one
  // object X to refer to.
  for (int i = 0; i < 300; i++) {
    const std::string name = "U" + std::to_string(i);
    AcDeclEntity *u = m.packageSpec(m.unit((name + ".ads").c_str()), name.c_str());
    objects.push_back(s.symbol(s.unit(u, ASYM_PACKAGE_SPEC), m.object(u, "X", std.integer), ASYM_OBJECT));
    units.push_back(u);
  }
  // Steps through the units by 7, which shares no factor with 300, so each round reaches every
  // unit once: 0, 7, ... 294, then 1 (301 modulo 300), 8 and so on. The later rounds start at 1
  // and 2 and meet only units already recorded.
  for (int round = 0; round < 3; round++)
    for (size_t i = 0; i < objects.size(); i++) asymReference(p, objects[(i * 7 + size_t(round)) % objects.size()], nullptr);
  AsymState &state = asymState();
  ASSERT_EQ(lsCount(state.compUnitRefs), 1);
  const auto *record = static_cast<const AsymCompUnitRefs *>(state.compUnitRefs->first->datum);
  std::vector<AcDeclEntity *> order;
  for (LsElement *e = record->order->first; e; e = e->next) order.push_back(static_cast<ASYMHandle *>(e->datum)->declaration);
  // The first round alone fixes the order, so the expectation repeats its index with the round
  // left out.
  std::vector<AcDeclEntity *> expected;
  for (size_t i = 0; i < objects.size(); i++) expected.push_back(units[i * 7 % objects.size()]);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(referredTo(record, a), nullptr) << "not its own unit";
}

TEST_F(References, IncompleteArraysAndDump) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *inc = m.incompleteType(p, "Inc");
  ASYMHandle hinc = s.symbol(hp, inc, ASYM_TYPE);
  ASYMHandle arr = s.symbol(hp, m.arrayType(p, "Arr", {std.positive}, inc), ASYM_TYPE);
  // The pair is given in both orders of arguments; asking for what waits on Inc must still give
  // Arr alone.
  asymIncompleteArray(arr, hinc);
  asymIncompleteArray(hinc, arr);
  LsList *waiting = nullptr;
  asymLookupIncompleteArrays(nullptr, nullptr, inc, &waiting);
  EXPECT_EQ(namesOf(waiting), std::vector<std::string>{"Arr"});
  testing::internal::CaptureStdout();
  asymSymDump(waiting);
  asymSymDump(nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix; the null list dumped second must not disturb it.
  EXPECT_EQ(out.rfind("\n\nDecl handle: ", 0), 0u);
  EXPECT_NE(out.find("Id handle: "), std::string::npos);
  lsDestroy(waiting);
}

}  // namespace
