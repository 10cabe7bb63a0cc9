// One entity across the files of several units: recorded through the
// recorder's operations over files on disk, written, and read back through
// the queries once the update has ended (the entity index joins a header's
// declaration with the definition of the same external name), with the
// include cache on and off.
#include <algorithm>
#include <string>
#include <vector>

#include "qdb/entity_attributes.h"
#include "qdb/reference.h"
#include "tests/programs/recorder_db.h"

namespace {

// The entity's references as "kind file line", in order.
std::vector<std::string> refsOf(QdbEntity *entity) {
  std::vector<std::string> out;
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityRefs(entity, &refs, &count);
  for (int32_t i = 0; i < count; i++) {
    QdbReference *r = refs[i];
    std::string file = qdbEntityName(qdbReferenceFile(r));
    out.push_back(std::string(qdbKindNameLong(qdbReferenceKind(r))) + " " + file + " " +
                  std::to_string(qdbReferenceLine(r)));
  }
  qdbListReferenceFree(refs);
  return out;
}

bool holds(const std::vector<std::string> &refs, const std::string &ref) {
  return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// Entities of a name in the database (any kind).
std::vector<QdbEntity *> named(const char *name) {
  std::vector<QdbEntity *> found;
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (strcmp(qdbEntityName(all[i]), name) == 0) found.push_back(all[i]);
  return found;
}

class AcrossUnits : public RecorderDb, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RecorderDb::SetUp();
    declSetCacheInclude(GetParam());
  }
  void unitEnd() { EXPECT_EQ(declCodeFileEnd(), 0); }
};

TEST_P(AcrossUnits, CFunctionDeclaredDefinedAndCalled) {
  at("h.h");
  beginAt("a.c", 0);
  DeclFile *h = includeAt("h.h");
  if (h) {
    declare(h, 1, "f", "int", "void");
    declIncludeFileEnd();
  }
  defined(main, 2, "f", "int", "void");
  define(main, 4, "s", "static int", "void");
  declEntityFunctionEnd(4, 30);
  unitEnd();
  beginAt("b.c", 0);
  h = includeAt("h.h");
  if (h) {
    declare(h, 1, "f", "int", "void");
    declIncludeFileEnd();
  }
  define(main, 2, "caller", "int", "void");
  declRefId(DR_CALL, 0, ids(main, 3, "f", 9), nullptr, 0, 0);
  declEntityFunctionEnd(4, 1);
  define(main, 6, "s", "static int", "void");
  declEntityFunctionEnd(6, 30);
  unitEnd();
  db.end();

  std::vector<QdbEntity *> fs = named("f");
  ASSERT_EQ(fs.size(), 1u) << dump();
  std::vector<std::string> refs = refsOf(fs[0]);
  EXPECT_TRUE(holds(refs, "C Declarein h.h 1")) << dump();
  EXPECT_TRUE(holds(refs, "C Definein a.c 2")) << dump();
  EXPECT_TRUE(holds(refs, "C Callby b.c 3")) << dump();
  QdbEntity *file = nullptr;
  int32_t line = 0;
  qdbEntityDeclaration(fs[0], &file, &line);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(qdbEntityName(file), "a.c");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(named("s").size(), 2u) << dump();
}

INSTANTIATE_TEST_SUITE_P(Cache, AcrossUnits, ::testing::Values(0, 1),
                         [](const auto &info) { return info.param ? std::string("CacheOn") : std::string("CacheOff"); });

}  // namespace
