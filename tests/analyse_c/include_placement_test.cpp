// Headers included where a function is open or has just closed: a header of table entries at the start of a
// function's body, and a header of names right after a static function. Each function stays one entity,
// defined in the code file at its line, with its callers; nothing is made up that nothing declares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/test_support.h"

namespace {

struct Seen {
  int entities = 0;
  QdbEntity *entity = nullptr;  // the first
  std::vector<std::string> refs;  // "kind file:line other", of the entities of that name
};

// The function entities of a name and their references.
Seen functions(const std::string &name) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  Seen seen;
  for (int32_t i = 0; i < count; i++) {
    if (qdbEntityName(all[i]) != name || !qdbEntityKindCheck(all[i], "c function")) continue;
    seen.entities++;
    if (!seen.entity) seen.entity = all[i];
    QdbReference **refs = nullptr;
    int32_t refCount = 0;
    qdbEntityRefs(all[i], &refs, &refCount);
    for (int32_t r = 0; r < refCount; r++) {
      std::string file = qdbEntityName(qdbReferenceFile(refs[r]));
      seen.refs.push_back(std::string(qdbKindNameLong(qdbReferenceKind(refs[r]))) + " " +
                          file.substr(file.rfind('/') + 1) + ":" + std::to_string(qdbReferenceLine(refs[r])) + " " +
                          qdbEntityName(qdbReferenceEntity(refs[r])));
    }
    qdbListReferenceFree(refs);
  }
  return seen;
}

bool has(const Seen &seen, const std::string &ref) {
  for (const std::string &r : seen.refs)
    if (r == ref) return true;
  return false;
}

class IncludePlacement : public ::testing::TestWithParam<int> {
 protected:
  AnalysisProject run;
  std::string dir = run.dir() + "/src";
};

TEST_P(IncludePlacement, AHeaderInsideABodyOrAfterAFunctionMakesNoSecondEntity) {
  std::filesystem::create_directories(dir);
  writeFile(dir + "/ops.h", "enum op { OP_ADD, OP_SUB, OP_LAST };\n");
  writeFile(dir + "/disptab.h",
            "static const void *const disptab[OP_LAST + 1] = {\n    &&do_add,\n    &&do_sub,\n    &&do_last,\n};\n");
  writeFile(dir + "/names.h", "static const char *const op_names[] = {\n    \"add\",\n    \"sub\",\n};\n");
  writeFile(dir + "/run.c",
            "#include \"ops.h\"\n"
            "static int helper(int x) { return x + 1; }\n"
            "#include \"names.h\"\n"
            "int run(int op, int acc)\n"
            "{\n"
            "#include \"disptab.h\"\n"
            "    goto *disptab[op];\n"
            "do_add:\n"
            "    return helper(acc) + 1;\n"
            "do_sub:\n"
            "    return acc - 1;\n"
            "do_last:\n"
            "    return op_names[0][0];\n"
            "}\n"
            "int first(void) { return run(OP_ADD, 1); }\n"
            "int second(void) { return run(OP_SUB, 2) + helper(3); }\n"
            "int third(void) { return run(OP_LAST, 3); }\n");
  std::vector<std::string> files;
  for (const char *name : {"run.c", "ops.h", "disptab.h", "names.h"}) files.push_back(dir + "/" + name);
  ASSERT_EQ(run.project(files, {dir}, {}, GetParam()), 0);
  ASSERT_EQ(run.analyse(), 0);
  Seen runs = functions("run");
  EXPECT_EQ(runs.entities, 1);
  EXPECT_TRUE(has(runs, "C Definein run.c:4 run.c")) << testing::PrintToString(runs.refs);
  for (const char *caller : {"first", "second", "third"})
    EXPECT_TRUE(has(runs, std::string("C Callby run.c:") + (caller[0] == 'f' ? "15 " : caller[0] == 's' ? "16 " : "17 ") +
                              caller))
        << caller << testing::PrintToString(runs.refs);
  EXPECT_TRUE(has(runs, "C End run.c:14 run")) << testing::PrintToString(runs.refs);
  Seen helpers = functions("helper");
  EXPECT_EQ(helpers.entities, 1);
  EXPECT_TRUE(has(helpers, "C Definein run.c:2 run.c")) << testing::PrintToString(helpers.refs);
  EXPECT_TRUE(has(helpers, "C End run.c:2 helper")) << testing::PrintToString(helpers.refs);
  // Every function is declared or defined somewhere.
  for (const char *name : {"run", "helper", "first", "second", "third"}) {
    Seen f = functions(name);
    bool placed = false;
    for (const std::string &r : f.refs) placed |= r.rfind("C Definein ", 0) == 0 || r.rfind("C Declarein ", 0) == 0;
    EXPECT_TRUE(placed) << name << testing::PrintToString(f.refs);
  }
  // Each function keeps its own lines, whatever was opened after its brace.
  QdbMetric *lines = qdbMetricLookup("CountLine");
  EXPECT_EQ(qdbMetricValue(helpers.entity, lines), 1);
  EXPECT_EQ(qdbMetricValue(runs.entity, lines), 11);
}

INSTANTIATE_TEST_SUITE_P(CacheOnAndOff, IncludePlacement, ::testing::Values(1, 0));

}  // namespace
