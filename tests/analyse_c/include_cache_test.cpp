// The include cache across translation units: a header whose conditionals
// test a macro that the including files set differently (a feature-test
// macro such as _GNU_SOURCE before <features.h>) reads differently in each
// unit, so a unit that sets it otherwise than the unit that read the header
// first must not take the header's cached results, while a later unit that
// sets it as an earlier one did takes that one's. Every unit must see what
// the compiler sees, with the cache on as with it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdb/entity.h"
#include "qdb/entity_attributes.h"
#include "qdb/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/test_support.h"

namespace {

// The short names of the files a function of that name is recorded as defined in, one per line.
std::string definedIn(const std::string &name) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::string out;
  for (int32_t i = 0; i < count; i++) {
    if (qdbEntityName(all[i]) != name || !qdbEntityKindCheck(all[i], "c function")) continue;
    QdbReference **refs = nullptr;
    int32_t refCount = 0;
    qdbEntityRefs(all[i], &refs, &refCount);
    for (int32_t r = 0; r < refCount; r++)
      if (qdbReferenceKindCheck(refs[r], "c definein")) {
        std::string file = qdbEntityName(qdbReferenceFile(refs[r]));
        out += file.substr(file.rfind('/') + 1) + "\n";
      }
    qdbListReferenceFree(refs);
  }
  return out;
}

class IncludeCache : public ::testing::TestWithParam<int> {};

TEST_P(IncludeCache, AHeaderReadsAsTheMacrosOfEachUnitSay) {
  AnalysisProject run;
  std::string dir = run.dir() + "/src";
  std::filesystem::create_directories(dir);
  // features.h decides from the unit's WANT_EXTRA; api.h reaches it through another header, as <pthread.h>
  // reaches <features.h>; plain.h tests it directly. features.h includes its includer back, as real headers
  // do, so the records of a header read again run in a circle.
  writeFile(dir + "/features.h",
            "#ifndef FEATURES_H\n#define FEATURES_H\n#include \"api.h\"\n#ifdef WANT_EXTRA\n#define USE_EXTRA 1\n"
            "#endif\n#endif\n");
  writeFile(dir + "/api.h",
            "#ifndef API_H\n#define API_H\n#include \"features.h\"\n"
            "#ifdef USE_EXTRA\n#define EXTRA_INITIALIZER 7\n#endif\n#endif\n");
  writeFile(dir + "/plain.h", "#ifndef PLAIN_H\n#define PLAIN_H\n#ifdef WANT_EXTRA\n#define PLAIN_EXTRA 1\n#endif\n#endif\n");
  writeFile(dir + "/a.c", "#include \"api.h\"\n#include \"plain.h\"\nint base(void) { return 0; }\n");
  writeFile(dir + "/b.c",
            "#define WANT_EXTRA 1\n#include \"api.h\"\n#include \"plain.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint extra(void) { return EXTRA_INITIALIZER; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_extra(void) { return 1; }\n#endif\n");
  writeFile(dir + "/c.c",
            "#include \"api.h\"\n#include \"plain.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint wrong(void) { return 1; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_wrong(void) { return 1; }\n#endif\n");
  // d.c sets WANT_EXTRA again after c.c: the readings of b.c serve it.
  writeFile(dir + "/d.c",
            "#define WANT_EXTRA 1\n#include \"plain.h\"\n#include \"api.h\"\n"
            "#ifdef EXTRA_INITIALIZER\nint extra_again(void) { return EXTRA_INITIALIZER; }\n#endif\n"
            "#ifdef PLAIN_EXTRA\nint plain_again(void) { return 1; }\n#endif\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c", dir + "/c.c", dir + "/d.c"}, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  EXPECT_EQ(definedIn("base"), "a.c\n");
  EXPECT_EQ(definedIn("extra"), "b.c\n");
  EXPECT_EQ(definedIn("plain_extra"), "b.c\n");
  EXPECT_EQ(definedIn("wrong"), "");
  EXPECT_EQ(definedIn("plain_wrong"), "");
  EXPECT_EQ(definedIn("extra_again"), "d.c\n");
  EXPECT_EQ(definedIn("plain_again"), "d.c\n");
}

INSTANTIATE_TEST_SUITE_P(CacheOnAndOff, IncludeCache, ::testing::Values(1, 0));

}  // namespace
