// Free-unneeded counting: a unit reaches the release list once no file of the
// analysis order still needs it, and only with the mode on.
#include "ada/front/prescan_counts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/front/front_services.h"
#include "ada/front/prescan_units.h"
#include "ada/library/library_services.h"
#include "base/mem.h"

namespace {

LsList *texts(const std::vector<std::string> &items) {
  LsList *list = lsCBNew(lsCBFree);
  for (const auto &item : items) lsAdd(list, LS_LAST, memString(item.c_str(), "test"));
  return list;
}

// A distinct non-null handle per unit: the declaration word carries a tag.
ASYMHandle handle(intptr_t tag) { return ASYMHandle{nullptr, nullptr, reinterpret_cast<AcDeclEntity *>(tag)}; }

std::vector<intptr_t> taken() {
  std::vector<intptr_t> tags;
  LsList *list = adadeclDeleteListTake();
  if (!list) return tags;
  for (LsElement *e = list->first; e; e = e->next) {
    tags.push_back(reinterpret_cast<intptr_t>(static_cast<ASYMHandle *>(e->datum)->declaration));
  }
  lsDestroy(list);
  return tags;
}

void enter(const char *file, const std::vector<std::string> &declares, const std::vector<std::string> &depends) {
  LsList *d = texts(declares), *p = texts(depends);
  adadeclFile(file, d, p);
  lsDestroy(d);
  lsDestroy(p);
}

// Files a, b and c where b withs a and c withs b, counted in that order.
void chain(int mode) {
  adadeclInit();
  adadeclFreeModeSet(mode);
  enter("a.ads", {"a-spec"}, {"standard-spec"});
  enter("b.ads", {"b-spec"}, {"A-spec", "standard-spec"});
  enter("c.adb", {"c-specbody"}, {"b-spec", "c-optspec", "standard-spec"});
  adadeclLinkUnits();
  for (const char *file : {"a.ads", "b.ads", "c.adb"}) adadeclCountFile(file);
}

class PrescanCounts : public ::testing::Test {
 protected:
  void TearDown() override {
    adadeclFreeModeSet(0);
    adadeclTerm();
  }
};

TEST_F(PrescanCounts, UnitsAreReleasedWhenTheLastFileNeedingThemIsAnalysed) {
  chain(1);
  adadecrParseCount("a", nullptr, ADADECL_KEY_SPEC, handle(1));
  adadecrParseCount("b", nullptr, ADADECL_KEY_SPEC, handle(2));
  EXPECT_TRUE(taken().empty());
  // c's key is met through its body key: a lone subprogram body.
  adadecrParseCount("c", nullptr, ADADECL_KEY_SPECBODY, handle(3));
  EXPECT_EQ(taken(), (std::vector<intptr_t>{3, 2, 1}));
  EXPECT_TRUE(taken().empty()) << "the taken list is replaced by an empty one";
}

TEST_F(PrescanCounts, SkippedUnitsNeverReachTheList) {
  chain(1);
  adadeclUnitSkipped("a-spec");
  adadecrParseCount("b", nullptr, ADADECL_KEY_SPEC, handle(2));
  adadecrParseCount("c", nullptr, ADADECL_KEY_SPECBODY, handle(3));
  EXPECT_EQ(taken(), (std::vector<intptr_t>{3, 2}));
}

TEST_F(PrescanCounts, NothingIsCountedWithTheModeOff) {
  chain(0);
  adadecrParseCount("a", nullptr, ADADECL_KEY_SPEC, handle(1));
  adadecrParseCount("b", nullptr, ADADECL_KEY_SPEC, handle(2));
  adadecrParseCount("c", nullptr, ADADECL_KEY_SPECBODY, handle(3));
  EXPECT_TRUE(taken().empty());
}

TEST_F(PrescanCounts, NoListBeforeInit) {
  adadeclTerm();
  EXPECT_EQ(adadeclDeleteListTake(), nullptr);
}

TEST_F(PrescanCounts, TheStartCallHandsTheOperationsToTheLibrary) {
  adafront_ServicesSupply();
  chain(0);
  adaLibraryServices()->adadeclFreeModeSet(1);
  adadeclLinkUnits();
  for (const char *file : {"a.ads", "b.ads", "c.adb"}) adadeclCountFile(file);
  adadecrParseCount("c", nullptr, ADADECL_KEY_SPECBODY, handle(3));
  LsList *list = adaLibraryServices()->adadeclDeleteListTake();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lsCount(list), 1);
  lsDestroy(list);
  adaLibraryServicesSet(nullptr);
}

}  // namespace
