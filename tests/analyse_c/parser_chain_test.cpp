// One entity and its comment through the whole chain: a header declares a
// function with a comment before it, one file defines it and another calls
// it; the analysis (with the include cache on and off) leaves one entity in
// the database with its declaration, definition and call, and its comment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/c_settings.h"
#include "qdb/index/comment.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/test_support.h"

namespace {

// The stored entities of a name.
std::vector<QdbEntity *> named(const std::string &name) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::vector<QdbEntity *> out;
  for (int32_t i = 0; i < count; i++)
    if (qdbEntityName(all[i]) == name) out.push_back(all[i]);
  return out;
}

std::string kindOf(QdbEntity *entity) { return qdbKindNameLong(qdbEntityKind(entity)); }

// An entity's name without the folders of a file's name.
std::string shortName(QdbEntity *entity) {
  std::string name = qdbEntityName(entity);
  return name.substr(name.rfind('/') + 1);
}

// The entity's references as "Kind other-entity in file".
std::vector<std::string> refsOf(QdbEntity *entity) {
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityRefs(entity, &refs, &count);
  std::vector<std::string> out;
  for (int32_t i = 0; i < count; i++)
    out.push_back(std::string(qdbKindNameLong(qdbReferenceKind(refs[i]))) + " " +
                  shortName(qdbReferenceEntity(refs[i])) + " in " + shortName(qdbReferenceFile(refs[i])));
  qdbListReferenceFree(refs);
  return out;
}

bool has(const std::vector<std::string> &list, const std::string &item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string listed(const std::vector<std::string> &list) {
  std::string s;
  for (const std::string &item : list) s += item + "\n";
  return s;
}

class CommentChain : public ::testing::TestWithParam<int> {};

TEST_P(CommentChain, OneEntityWithItsReferencesAndComment) {
  AnalysisProject run;
  std::string dir = run.dir() + "/src";
  std::filesystem::create_directories(dir);
  writeFile(dir + "/h.h", "/* Adds two numbers. */\nint add(int a, int b);\n");
  writeFile(dir + "/a.c",
            "#include \"h.h\"\n"
            "int add(int a, int b) { return a + b; }\n"
            "#if 0\n"
            "it's unused\n"
            "#endif\n"
            "/* Subtracts one number from another. */\n"
            "int sub(int a, int b) { return a - b; }\n");
  writeFile(dir + "/b.c", "#include \"h.h\"\nint twice(int x) { return add(x, x); }\n");
  ASSERT_EQ(run.project({dir + "/a.c", dir + "/b.c", dir + "/h.h"}, {dir}, {}, GetParam()), 0);
  cProjSetCommentCollect(1);
  ASSERT_EQ(cProjWrite(), 0);
  ASSERT_EQ(run.analyse(), 0);

  std::vector<QdbEntity *> adds = named("add");
  ASSERT_EQ(adds.size(), 1u);
  QdbEntity *add = adds[0];
  EXPECT_EQ(kindOf(add), "C Function");
  std::vector<std::string> refs = refsOf(add);
  EXPECT_TRUE(has(refs, "C Declarein h.h in h.h")) << listed(refs);
  EXPECT_TRUE(has(refs, "C Definein a.c in a.c")) << listed(refs);
  EXPECT_TRUE(has(refs, "C Callby twice in b.c")) << listed(refs);
  const char *comment = qdbComment(add, QDB_COMMENT_BEFORE, 0, nullptr);
  EXPECT_STREQ(comment ? comment : "<null>", "Adds two numbers.");

  // The apostrophe in skipped code opens no character literal that would swallow the comment after it.
  std::vector<QdbEntity *> subs = named("sub");
  ASSERT_EQ(subs.size(), 1u);
  comment = qdbComment(subs[0], QDB_COMMENT_BEFORE, 0, nullptr);
  EXPECT_STREQ(comment ? comment : "<null>", "Subtracts one number from another.");
}

INSTANTIATE_TEST_SUITE_P(Parser, CommentChain, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return info.param ? "IncludeCacheOn" : "IncludeCacheOff";
                         });

}  // namespace
