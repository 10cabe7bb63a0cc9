// The Java metric rules on databases written through the writer interface:
// averages (essential complexity included), maxima and sums over a type's
// methods and over the methods a file defines, the statement rule, the
// declaration counts, base and derived counts, lack of cohesion, fan in and
// out, the stored columns of types, files and methods, and the ratio that a
// stored column never replaces.
#include <gtest/gtest.h>

#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/metric_checks.h"

namespace {

class JavaMetrics : public ::testing::Test {
 protected:
  MetricDb m{8, "java define"};

  QdbWEntity *method(QdbWEntity *type, const char *name, const char *kind, int cyclomatic, int essential) {
    return m.define(name, kind, type, {{"Cyclomatic", cyclomatic}, {"Essential", essential}});
  }
};

TEST_F(JavaMetrics, TypeAndFileAveragesMaximaAndSums) {
  m.begin();
  m.openFile("Two.java", "java file");
  QdbWEntity *two = m.define("Two", "java class type public member");
  method(two, "first", "java method public member", 3, 1);
  method(two, "second", "java method private member", 5, 3);
  QdbWEntity *inner = m.define("Inner", "java static class type private member", two);
  method(inner, "third", "java static method public member", 9, 2);
  m.closeFile();
  m.openFile("Other.java", "java file");
  QdbWEntity *other = m.define("Other", "java interface type public");
  method(other, "far", "java abstract method public member", 20, 20);
  m.closeFile();
  m.end();
  check({{"Two", "AvgEssential", 2},  // Java averages essential complexity
         {"Two", "AvgCyclomatic", 4},
         {"Two", "MaxCyclomatic", 5},
         {"Two", "SumCyclomatic", 8},
         {"Two", "SumEssential", 4},
         {"Inner", "SumCyclomatic", 9},
         // A file: every method defined in it, at any depth; none of another file.
         {"Two.java", "MaxCyclomatic", 9},
         {"Two.java", "SumCyclomatic", 17},
         {"Two.java", "SumEssential", 6},
         {"Other.java", "MaxCyclomatic", 20},
         {"first", "SumCyclomatic", 0}});
  EXPECT_EQ(isDefined("Two.java", "AvgLine"), 0);  // no file averages
  EXPECT_EQ(isDefined("Other", "AvgEssential"), 1);
}

TEST_F(JavaMetrics, StoredColumnsStatementsAndRatios) {
  m.begin();
  m.openFile("A.java", "java file",
             {{"CountLineComment", 8},
              {"CountLineCode", 32},
              {"RatioCommentToCode", 7},  // a stored column that the ratio never reads
              {"AvgCyclomatic", 6},
              {"CountStmtDecl", 2},
              {"CountStmtExe", 9}});
  QdbWEntity *a = m.define("A", "java class type public member", nullptr,
                           {{"CountClassCoupled", 4},
                            {"CountDeclMethodAll", 11},
                            {"MaxInheritanceTree", 3},
                            {"CountStmtDecl", 5}});
  m.define("run", "java method public member", a,
           {{"CountStmtDecl", 1}, {"CountStmtExe", 4}, {"CountLineComment", 3}, {"CountLineCode", 0}});
  m.define("v", "java variable private member", a);
  m.closeFile();
  m.end();
  check({{"A.java", "RatioCommentToCode", 0.25},
         {"A.java", "AvgCyclomatic", 6},
         {"A.java", "CountStmt", 11},
         {"A", "CountClassCoupled", 4},
         {"A", "CountDeclMethodAll", 11},
         {"A", "MaxInheritanceTree", 3},
         {"A", "CountStmt", 5},
         {"A", "RatioCommentToCode", 0},
         {"run", "CountStmt", 5},
         {"run", "CountLineComment", 3},  // association does not count in a project that never set it
         {"run", "RatioCommentToCode", 0},
         {"v", "CountStmt", 0}});
  EXPECT_STREQ(qdbMetricValueText(dbEntity("A.java"), metric("RatioCommentToCode")), "0.25");
  EXPECT_NE(selectingCallback("run", "CountLineComment"), nullptr);  // the comment rule
  EXPECT_EQ(selectingCallback("run", "CountLine"), nullptr);
  EXPECT_EQ(isDefined("v", "CountStmt"), 0);
  // Project sums over the files.
  checkProject({{"CountStmt", 11}, {"RatioCommentToCode", 0.25}, {"CountDeclFile", 1}});
}

TEST_F(JavaMetrics, DeclarationBaseAndDerivedCounts) {
  m.begin();
  m.openFile("Shape.java", "java file");
  QdbWEntity *shape = m.define("Shape", "java abstract class type public member");
  QdbWEntity *base = m.define("Base", "java class type public member");
  QdbWEntity *drawable = m.define("Drawable", "java interface type public");
  QdbWEntity *square = m.define("Square", "java final class type public member");
  m.ref(shape, base, "java extend couple");
  m.ref(shape, drawable, "java implement couple");
  m.ref(square, shape, "java extend couple");
  m.define("new", "java method constructor member public", shape);
  m.define("area", "java abstract method public member", shape);
  m.define("draw", "java method default member", shape);
  m.define("hide", "java final method private member", shape);
  m.define("grow", "java method protected member", shape);
  m.define("make", "java static method public member", shape);
  m.define("id", "java variable private member", shape);
  m.define("count", "java static variable public member", shape);
  m.define("LIMIT", "java static final variable public member", shape);
  m.closeFile();
  m.end();
  check({{"Shape", "CountClassBase", 2},
         {"Shape", "CountClassDerived", 1},
         {"Base", "CountClassDerived", 1},
         {"Drawable", "CountClassDerived", 1},
         {"Square", "CountClassBase", 1},
         {"Shape", "CountDeclMethod", 6},
         {"Shape", "CountDeclClassMethod", 1},
         {"Shape", "CountDeclInstanceMethod", 5},
         {"Shape", "CountDeclMethodDefault", 1},
         {"Shape", "CountDeclMethodPrivate", 1},
         {"Shape", "CountDeclMethodProtected", 1},
         {"Shape", "CountDeclMethodPublic", 3},  // constructor, area, make
         {"Shape", "CountDeclClassVariable", 2},
         {"Shape", "CountDeclInstanceVariable", 1}});
  EXPECT_EQ(isDefined("Shape", "CountDeclMethodFriend"), 0);
  EXPECT_EQ(isDefined("Shape", "CountDeclMethodPublished"), 0);
}

TEST_F(JavaMetrics, LackOfCohesionAndFanInAndOut) {
  m.begin();
  m.openFile("Pair.java", "java file");
  QdbWEntity *pair = m.define("Pair", "java class type public member");
  QdbWEntity *left = m.define("left", "java variable private member", pair);
  QdbWEntity *right = m.define("right", "java variable private member", pair);
  QdbWEntity *cache = m.define("cache", "java variable private member", pair);
  QdbWEntity *getLeft = m.define("getLeft", "java method public member", pair);
  QdbWEntity *setRight = m.define("setRight", "java method public member", pair);
  QdbWEntity *p = m.define("value", "java parameter", setRight);
  m.ref(getLeft, left, "java use");
  m.ref(setRight, right, "java set");
  m.ref(setRight, cache, "java set init");  // an initialisation is not an output
  m.ref(setRight, p, "java use");
  m.ref(setRight, getLeft, "java call");
  m.ref(getLeft, setRight, "java call");  // a caller is an input of setRight
  m.define("Lonely", "java class type public member");
  m.closeFile();
  m.end();
  check({{"Pair", "PercentLackOfCohesion", 50},  // 3 uses of 3 data members by 2 methods
         {"Lonely", "PercentLackOfCohesion", 0},
         {"setRight", "CountInput", 2},   // the parameter and its caller getLeft
         {"setRight", "CountOutput", 2},  // right and getLeft
         {"getLeft", "CountInput", 2},    // left and its caller setRight
         {"getLeft", "CountOutput", 1}});
}

// The project's setting is never on here, so the rule is asked directly, as the callback would with it on.
TEST_F(JavaMetrics, TheCommentRuleAddsTheCommentsBeforeAMethod) {
  qdbWriteCommentAssociation(1);
  m.begin();
  writeFile(m.db.path("A.java"), "class A {\n  int v;\n  /* one\n     two */\n  void run() {\n  }\n}\n");
  m.file = m.db.file("A.java", "java file");
  QdbWEntity *a = m.db.entity("A", "java class type default member");
  m.db.ref(m.file, a, "java define", 1, 6);
  m.db.ref(a, m.db.entity("v", "java variable default member", a), "java define", 2, 6);
  QdbWEntity *run = m.db.entity("run", "java method default member", a);
  m.db.ref(a, run, "java define", 5, 7);
  put(run, "CountLineComment", 3);
  m.closeFile();
  m.end();
  qdbWriteCommentAssociation(0);
  QdbEntity *e = dbEntity("run");
  ASSERT_NE(e, nullptr);
  QdbMetric *comments = metric("CountLineComment");
  EXPECT_DOUBLE_EQ(qdb_mCommentRule(e, comments, 1, 1), 5);  // one comment with one newline inside
  EXPECT_DOUBLE_EQ(qdb_mCommentRule(e, comments, 0, 1), 3);
  EXPECT_DOUBLE_EQ(value("run", "CountLineComment"), 3);  // the setting is off
}

}  // namespace
