// What the Fortran, Java, Jovial and Pascal trees share: their definition
// tables, one golden tree per language, and every tree of each golden
// database built and walked to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/ftninfo.h"
#include "browse/info.h"
#include "browse/javainfo.h"
#include "browse/jovinfo.h"
#include "browse/pasinfo.h"
#include "tests/browse/langinfo_goldens.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LanginfoGoldens, TheFullTreeOfOneRoutinePerLanguage) {
  for (const LangGolden &g : langGoldens()) {
    DbFixture db(g.languageCode);
    g.write(db);
    QdbEntity *routine = dbEntity(g.routine);
    ASSERT_NE(routine, nullptr) << g.routine;
    Lines tree = cinfoTree(routine, true);
    ASSERT_GE(tree.size(), g.head.size()) << langinfoText(tree);
    EXPECT_EQ(Lines(tree.begin(), tree.begin() + long(g.head.size())), g.head) << langinfoText(tree);
    for (size_t i = g.head.size(); i < tree.size(); i++)
      EXPECT_TRUE(g.metricsRest && tree[i].compare(0, 2, g.metricsRest) == 0) << g.routine << ": " << tree[i];
  }
}

}  // namespace
