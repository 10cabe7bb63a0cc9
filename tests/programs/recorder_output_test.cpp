// What the declaration recorder writes at the end of a unit, read back
// through the dump: entity kinds by file, free texts, metrics, the settings
// that keep local objects and parameters out, and the writer's statuses.
#include <string>
#include <vector>

#include "qdb/index/comment.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/writer.h"
#include "tests/programs/recorder_db.h"

namespace {

using Output = RecorderDb;

TEST_F(Output, ClassOfHeaderIsResolvedOnlyThere) {
  beginAt("m.cpp");
  DeclFile *h = includeAt("h.h", 1);
  classBegin(h, 1, "A");
  declEntityClassEnd(2, 1);
  declIncludeFileEnd();
  variable(main, 3, "a", "A");
  expectGolden(finish(), "class_in_header.txt");
}

TEST_F(Output, FunctionDeclaredInHeaderDefinedInMain) {
  beginAt("m.c", 0);
  DeclFile *h = includeAt("h.h", 1);
  declare(h, 1, "f", "int", "void");
  declare(h, 2, "unused", "int", "void");
  declIncludeFileEnd();
  defined(main, 3, "f", "int", "void");
  declEntityFunctionDeclare(ids(main, 5, "s"), ids(main, 5, "static int", 40), text("void"), 0, 0, 0, 0);
  defined(main, 6, "s", "static int", "void");
  expectGolden(finish(), "function_in_header.txt");
}

TEST_F(Output, LocalsAndParametersKeptOutBySettings) {
  declSetStoreLocalObjectRefs(0);
  declSetStoreParameterRefs(0);
  beginAt("m.c", 0);
  define(main, 1, "f", "int", "int n");
  declEntityParameter(ids(main, 1, "n", 10), ids(main, 1, "int", 6));
  variable(main, 2, "local", "int");
  declRefId(DR_USE, 0, ids(main, 3, "local", 5), nullptr, 0, 0);
  declRefId(DR_USE, 0, ids(main, 3, "n", 15), nullptr, 0, 0);
  declEntityFunctionEnd(4, 1);
  expectGolden(finish(), "locals_kept_out.txt");
}

TEST_F(Output, HeaderAsMainFile) {
  beginAt("only.h");
  variable(main, 1, "v", "int");
  expectGolden(finish(), "header_as_main.txt");
}

TEST_F(Output, MacrosSpecialMembersAndFreeTexts) {
  declSetCreateSpecialMembers(1);
  beginAt("m.cpp");
  declMacroDefine("SQ", "x", "((x)*(x))", 1, 1, 8, main);
  declMacroDefine("OFF", nullptr, "1", 0, 3, 8, main);
  declEntityVariable(ids(main, 5, "five"), ids(main, 5, "int", 20), nullptr, DR_DEFINITION, text("5"));
  declEntityFunctionBegin(ids(main, 6, "in"), ids(main, 6, "int", 40), text("void"), 0, 0, 0, 1, 0);
  declEntityFunctionEnd(6, 60);
  classBegin(main, 8, "C");
  declEntityClassEnd(9, 1);
  variable(main, 10, "c", "C");
  expectGolden(finish(), "macros_members_freetexts.txt");
}

// A body: if (n) return 1; else n++; if (n > 2) n--; return n;
const int32_t kBody[] = {FlowGraph::IfNode, FlowGraph::ReturnNode, FlowGraph::ElseNode, FlowGraph::EndIfNode,
                         FlowGraph::IfNode, FlowGraph::EndIfNode, FlowGraph::ReturnNode};

void body(int endLine) {
  for (int32_t node : kBody) declStatementAdd(node, nullptr);
  declEntityFunctionEnd(endLine, 1);
}

// The same body's graph measured in the order the measures are written: paths and knots, then
// RemovePrimitives, then the essential complexity and knots.
std::vector<int32_t> measuredDirectly() {
  FlowGraph graph;
  for (int32_t node : kBody) graph.AddNode(node, nullptr, nullptr, nullptr);
  std::vector<int32_t> m{graph.GetPathCount(), graph.GetKnots()};
  graph.RemovePrimitives();
  m.push_back(graph.GetComplexity());
  int32_t minimum = 0, maximum = 0;
  graph.GetEssentialKnots(&minimum, &maximum);
  m.push_back(minimum);
  m.push_back(maximum);
  return m;
}

// f is written twice (unresolved by the header that declares it, then by the main file): its measures
// are g's all the same.
TEST_F(Output, FlowMeasuresOfABodyAndFileMetrics) {
  beginAt("m.c", 0);
  DeclFile *h = includeAt("h.h", 1);
  declare(h, 1, "f", "int", "int n");
  declIncludeFileEnd();
  define(main, 3, "f", "int", "int n");
  body(9);
  define(main, 11, "g", "int", "int n");
  body(17);
  declInactiveLines(20, 22, main);
  finish();
  const std::vector<int32_t> expected = measuredDirectly();
  EXPECT_EQ(expected[0], 4);  // two ways through each if
  const char *const metrics[] = {"CountPath", "Knots", "Essential", "MinEssentialKnots", "MaxEssentialKnots"};
  for (const char *name : {"f", "g"}) {
    QdbEntity *fn = dbEntity(name, "C Function");
    ASSERT_NE(fn, nullptr) << name << "\n" << dump();
    for (size_t i = 0; i < 5; i++)
      EXPECT_EQ(qdbMetricValue(fn, qdbMetricLookup(metrics[i])), expected[i]) << name << " " << metrics[i];
  }
  QdbEntity *file = qdbLookupFile(db.path("m.c").c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(qdbMetricValue(file, qdbMetricLookup("CountLineInactive")), 3);
}

// The recorder writes a file's references before its inactive ranges; the comment before g stands
// behind skipped text holding an apostrophe, and is found all the same.
TEST_F(Output, CommentBehindSkippedTextWithAnApostrophe) {
  qdbWriteCommentAssociation(1);
  std::string path = at("c.c", "#if 0\nit's unused\n#endif\n/* Doc. */ int g(void) { return 0; }\n");
  begin(path.c_str(), 0);
  declEntityFunctionBegin(ids(main, 4, "g", 15), ids(main, 4, "int", 11), text("void"), 0, 0, 0, 0, 0);
  declEntityFunctionEnd(4, 35);
  declInactiveLines(1, 3, main);
  finish();
  qdbWriteCommentAssociation(0);
  QdbEntity *g = dbEntity("g");
  ASSERT_NE(g, nullptr);
  const char *comment = qdbComment(g, QDB_COMMENT_BEFORE, 0, nullptr);
  ASSERT_NE(comment, nullptr) << dump();
  EXPECT_NE(std::string(comment).find("Doc."), std::string::npos) << comment;
}

// Another program changed the database during the run: the writer's file end says so, and the unit's
// end hands its status on.
TEST_F(Output, ChangedDatabaseStatusEndsTheUnit) {
  beginAt("m.c", 0);
  variable(main, 1, "v", "int");
  raiseModificationCounter(db.dbPath());
  EXPECT_EQ(declCodeFileEnd(), QDB_DB_CHANGED);
  db.end();
}

}  // namespace
