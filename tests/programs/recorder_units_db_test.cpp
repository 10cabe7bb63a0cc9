// One entity across the files of several units: recorded through the
// recorder's operations over files on disk, written, and read back through
// the queries once the update has ended (the entity index joins a header's
// declaration with the definition of the same external name), with the
// include cache on and off.
#include <algorithm>
#include <string>
#include <vector>

#include "qdb/index/entity_attributes.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"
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

// The one entity of a name: its references hold the header's declaration, the definition (which
// qdbEntityDeclaration gives) and the caller's call.
void expectJoined(const char *name, const char *header, const char *defined, int definedLine, const char *caller,
                  int callLine, const std::string &dump) {
  std::vector<QdbEntity *> fs = named(name);
  ASSERT_EQ(fs.size(), 1u) << name << "\n" << dump;
  std::vector<std::string> refs = refsOf(fs[0]);
  EXPECT_TRUE(holds(refs, std::string("C Declarein ") + header)) << name << "\n" << dump;
  EXPECT_TRUE(holds(refs, std::string("C Definein ") + defined + " " + std::to_string(definedLine))) << name;
  EXPECT_TRUE(holds(refs, std::string("C Callby ") + caller + " " + std::to_string(callLine))) << name << "\n" << dump;
  QdbEntity *file = nullptr;
  int32_t line = 0;
  qdbEntityDeclaration(fs[0], &file, &line);
  ASSERT_NE(file, nullptr) << name;
  EXPECT_STREQ(qdbEntityName(file), defined);
  EXPECT_EQ(line, definedLine);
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

  expectJoined("f", "h.h 1", "a.c", 2, "b.c", 3, dump());
  EXPECT_EQ(named("s").size(), 2u) << dump();
}

TEST_P(AcrossUnits, CppFunctionAndConstMemberDeclaredDefinedAndCalled) {
  at("h.h");
  auto header = [this]() {
    DeclFile *h = includeAt("h.h");
    if (!h) return;
    declare(h, 1, "g", "int", "int");
    classBegin(h, 2, "A");
    declare(h, 3, "m", "int", "int", 1);
    declEntityClassEnd(4, 1);
    declIncludeFileEnd();
  };
  beginAt("a.cpp");
  header();
  defined(main, 2, "g", "int", "int");
  define(main, 3, "A::m", "int", "int", 1);
  declEntityFunctionEnd(3, 40);
  unitEnd();
  beginAt("b.cpp");
  header();
  define(main, 2, "caller", "int", "void");
  declRefId(DR_CALL, 0, ids(main, 3, "g", 9), nullptr, 0, 0);
  DeclEntity *a = variable(main, 4, "a", "A");
  declRefMemberCall(ids(main, 5, "m", 11), a);
  declEntityFunctionEnd(6, 1);
  unitEnd();
  db.end();
  std::string text = dump();
  expectJoined("g", "h.h 1", "a.cpp", 2, "b.cpp", 3, text);
  expectJoined("m", "h.h 3", "a.cpp", 3, "b.cpp", 5, text);
}

// A header's inline function read again by a later unit (the cache off) is measured on its body alone.
TEST_P(AcrossUnits, HeaderBodyReadByTwoUnitsIsMeasuredOnce) {
  at("h.h");
  for (const char *unit : {"a.c", "b.c"}) {
    beginAt(unit, 0);
    if (DeclFile *h = includeAt("h.h")) {
      declEntityFunctionBegin(ids(h, 1, "f"), ids(h, 1, "static int", 40), text("int n"), 0, 0, 0, 1, 0);
      declStatementAdd(FlowGraph::IfNode, nullptr);
      declStatementAdd(FlowGraph::EndIfNode, nullptr);
      declEntityFunctionEnd(3, 1);
      declIncludeFileEnd();
    }
    unitEnd();
  }
  db.end();
  QdbEntity *f = dbEntity("f");
  ASSERT_NE(f, nullptr) << dump();
  EXPECT_EQ(qdbMetricValue(f, qdbMetricLookup("CountPath")), 2);
}

INSTANTIATE_TEST_SUITE_P(Cache, AcrossUnits, ::testing::Values(0, 1),
                         [](const auto &info) { return info.param ? std::string("CacheOn") : std::string("CacheOff"); });

}  // namespace
