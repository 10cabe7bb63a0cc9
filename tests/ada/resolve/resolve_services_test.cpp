// The resolver's services of the semantic analysis: the "not there" answers until a layer
// supplies them, the double's log while it is installed, and the defaults back afterwards.
#include <gtest/gtest.h>

#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"
#include "tests/ada/semantics_double.h"

namespace {

// Exercises the resolver's service table in two states: as it stands with no double, and while an
// AdaSemanticsDouble is alive. The fixture starts the resolver on the model's store and finishes
// it in the destructor. It holds no double as a member, so the first test meets the defaults and
// the second installs one inside a block. Both tests build the same T'First name and compare what
// the services made of it.
struct Services : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *t = m.integerType(p, "T");
  Services() { rslvInit(m.al); }
  ~Services() override { rslv_Finish(); }

  // T'First on a prefix resolved with one reference.
  RslvName *first() {
    // The prefix brings one reference from P to T, so a count of zero on the finished attribute
    // name shows that nothing was carried over or recorded. The caller frees the returned name.
    RslvName *prefix = rslvCreateNameResolved(
        "T", rslv_NullHandle, 1, 1,
        rslvCreateResolved(t, ASYMHandle{nullptr, nullptr, t}, rslv_NullHandle, nullptr, m.ref(p, t), 4, 0.0));
    RslvAttr *attribute = rslvCreateAttr(prefix, rslvCreateAttrDsgSimN("First", 1, 3));
    return rslvCreateNameResolvedAttr(attribute, nullptr, 4, 0.0, t, nullptr);
  }
};

TEST_F(Services, DefaultsRecordNothing) {
  const AdaResolveServices *s = adaResolveServices();
  ASSERT_NE(s, nullptr);
  RslvName *n = first();
  EXPECT_EQ(lsCount(n->resolution->references), 0);
  rslvFreeName(n);

  // The out variable starts as its own address, a non-null value that is never followed, so
  // finding null afterwards proves that the service wrote it.
  AcDeclRef *ref = reinterpret_cast<AcDeclRef *>(&ref);
  s->decRefAdd(rslv_NullHandle, t, 1, 1, 3, &ref);
  EXPECT_EQ(ref, nullptr);
  ref = reinterpret_cast<AcDeclRef *>(&ref);
  s->decCallRef(rslv_NullHandle, rslv_NullHandle, nullptr, 1, 1, 0, memString("P", "test"), &ref);
  EXPECT_EQ(ref, nullptr);
  ASYMHandle placeholder{reinterpret_cast<SymdbTable *>(&ref), nullptr, nullptr};
  s->decUnknownEntity(rslv_NullHandle, rslv_NullHandle, memString("Nowhere", "test"), &placeholder);
  EXPECT_TRUE(asymHandleIsNull(placeholder));
  RslvName *out = reinterpret_cast<RslvName *>(&out);
  EXPECT_NE(s->expNameIdxedCmpon(nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(s->expNameSelectedCmpon(nullptr, nullptr, &out), 0);
  EXPECT_EQ(s->decLinkParams(), 0);
}

TEST_F(Services, TheDoubleLogsAndTheDefaultsComeBack) {
  {
    // The double lives only to the end of this block; the checks after it rely on its destruction
    // having put the defaults back.
    AdaSemanticsDouble dec(m.al);
    RslvName *n = first();
    EXPECT_EQ(dec.log, (std::vector<std::string>{"decLinkParams"}));
    rslvFreeName(n);
    ASYMHandle hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
    AcDeclRef *ref = nullptr;
    adaResolveServices()->decRefAdd(hp, t, 4, 7, 3, &ref);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->target, t);
    EXPECT_EQ(ref->line, 4u);
    EXPECT_EQ(dec.log.back(), "decRefAdd P P.T 4:7 3");
    ASYMHandle unknown{};
    adaResolveServices()->decUnknownEntity(hp, rslv_NullHandle, memString("Nowhere", "test"), &unknown);
    EXPECT_FALSE(asymHandleIsNull(unknown));
    EXPECT_EQ(dec.log.back(), "decUnknownEntity P null Nowhere");
  }
  EXPECT_EQ(adaResolveServices()->decLinkParams(), 0);
  // Passing null must leave a usable table, again answering 0 here.
  adaResolveServicesSet(nullptr);
  EXPECT_EQ(adaResolveServices()->decLinkParams(), 0);
}

}  // namespace
