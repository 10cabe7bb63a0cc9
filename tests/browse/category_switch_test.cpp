// The environment switches, each tried in a forked child whose first use of
// the category module comes after the switch is set: this program's own
// process never uses the module.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "browse/category.h"
#include "tests/browse/category_fixture.h"

namespace {

// What a child sees: the number of categories, then the lookups of the fixture.
std::string inChild(const char *variable, int32_t *count) {
  DbFixture db(4);
  QdbEntity *file = writeCategoryFile(db);
  ChildOutput child = runInChild([&] {
    if (variable) setenv(variable, "", 1);
    const char **names = nullptr;
    int n = Categories(&names);
    CategorySet set(file);
    std::printf("%d\n%s", n, lookUpAll(set).c_str());
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.out;
  size_t end = child.out.find('\n');
  *count = end == std::string::npos ? -1 : std::stoi(child.out.substr(0, end));
  return end == std::string::npos ? child.out : child.out.substr(end + 1);
}

std::string noneAnswers() {
  std::string out;
  for (const CategoryLookup &l : categoryLookups()) out += std::string(l.text ? l.text : "(null)") + "=-;";
  return out;
}

TEST(CategorySwitches, EachSwitchSetBeforeTheFirstUse) {
  struct Case {
    const char *variable;
    int32_t count;
    std::string lookups;
  };
  const Case cases[] = {
      {nullptr, 6, expectedLookups()},
      {"ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT", 0, noneAnswers()},
      {"ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT_OPTIMIZE", 6, expectedLookups()},
  };
  for (const Case &c : cases) {
    int32_t count = -1;
    EXPECT_EQ(inChild(c.variable, &count), c.lookups) << shown(c.variable);
    EXPECT_EQ(count, c.count) << shown(c.variable);
  }
}

TEST(CategorySwitches, TheOffSwitchIsReadOnceAtTheFirstUse) {
  DbFixture db(4);
  ChildOutput child = runInChild([] {
    const char **names = nullptr;
    int before = Categories(&names);
    setenv("ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT", "1", 1);
    int after = Categories(&names);
    std::printf("%d %d", before, after);
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_EQ(child.out, "6 6");
}

}  // namespace
