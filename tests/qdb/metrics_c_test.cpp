// The C/C++ metric rules on small databases written through the writer
// interface: averages, maxima and sums over a file's functions and a class's
// member functions, class sums, the statement rule, the object-oriented
// counts (inheritance, coupling, cohesion, friends, declarations, fan in and
// out), walks over cyclic and lattice-shaped base references, the abort poll
// of the coupling count and the project counts of classes and functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_oo.h"
#include "qdb/metrics/metric_value.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qdb/metric_checks.h"

namespace {

// A C++ database whose entities the current file or an owner defines.
class CMetrics : public ::testing::Test, public MetricDb {
 protected:
  CMetrics() : MetricDb(4, "c define") {}

  void begin(const char *name = "a.cpp", const char *kind = "c code file") {
    MetricDb::begin();
    openFile(name, kind);
  }
  void end() {
    closeFile();
    MetricDb::end();
  }
  QdbWEntity *cls(const char *name, const char *kind = "c class type") { return define(name, kind); }
  QdbWEntity *method(QdbWEntity *owner, const char *name, const char *kind = "c public member function") {
    return define(name, kind, owner);
  }
};

TEST_F(CMetrics, FileAveragesMaximaAndSumsOverItsFunctions) {
  begin();
  const int essential[] = {1, 2, 4}, cyclomatic[] = {3, 7, 2};
  for (int i = 0; i < 3; i++) {
    define(("f" + std::to_string(i)).c_str(), "c function", nullptr,
           {{"Essential", essential[i]}, {"Cyclomatic", cyclomatic[i]}, {"CyclomaticStrict", 10 * cyclomatic[i]}});
  }
  put(file, "AvgCyclomatic", 77);  // the file's stored column, not an average
  end();
  QdbEntity *a = dbEntity("a.cpp");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(qdbMetricValue(a, metric("AvgEssential")), 7.0 / 3, 1e-12);
  EXPECT_STREQ(qdbMetricValueText(a, metric("AvgEssential")), "2.3");
  EXPECT_EQ(static_cast<int>(qdbMetricValue(a, metric("AvgEssential"))), 2);  // shown truncated
  check({{"a.cpp", "AvgCyclomatic", 77},
         {"a.cpp", "MaxCyclomatic", 7},
         {"a.cpp", "SumCyclomatic", 12},
         {"a.cpp", "MaxCyclomaticStrict", 70},
         {"a.cpp", "SumCyclomaticStrict", 120},
         {"a.cpp", "SumEssential", 7},
         {"a.cpp", "SumCyclomaticModified", 0}});
}

TEST_F(CMetrics, FileWithoutFunctionsAveragesZero) {
  begin("empty.h", "c header file");
  end();
  check({{"empty.h", "AvgEssential", 0}, {"empty.h", "MaxCyclomatic", 0}, {"empty.h", "SumEssential", 0}});
}

TEST_F(CMetrics, ClassAveragesAndSumsOverMemberFunctions) {
  begin();
  QdbWEntity *c = cls("C");
  put(method(c, "m1"), {{"Cyclomatic", 3}, {"CountLine", 10}});
  put(method(c, "m2"), {{"Cyclomatic", 5}, {"CountLine", 5}});
  end();
  check({{"C", "AvgCyclomatic", 4},
         {"C", "MaxCyclomatic", 5},
         {"C", "SumCyclomatic", 8},
         {"C", "AvgLine", 7.5},
         {"C", "AvgEssential", 0},
         {"C", "CountDeclMethod", 2}});
  EXPECT_STREQ(qdbMetricValueText(dbEntity("C"), metric("AvgLine")), "7.5");
}

TEST_F(CMetrics, ClassSumsAddOwnCountsAndNestedClasses) {
  begin();
  QdbWEntity *outer = cls("Outer");
  QdbWEntity *f = method(outer, "f");
  QdbWEntity *inner = method(outer, "Inner", "c public member class type");
  QdbWEntity *g = method(inner, "g");
  put(outer, {{"CountLine", 3}, {"CountStmtDecl", 1}});
  put(inner, "CountLine", 2);
  put(f, {{"CountLine", 10}, {"CountStmtDecl", 4}, {"CountStmtExe", 6}});
  put(g, {{"CountLine", 20}, {"CountStmtExe", 5}});
  end();
  check({{"Inner", "CountLine", 22},
         {"Outer", "CountLine", 35},  // own 3 + f 10 + Inner (2 + 20)
         {"Outer", "CountStmtDecl", 5},
         {"Outer", "CountStmtExe", 11},  // members only
         {"Outer", "CountStmt", 16},
         {"f", "CountStmt", 10},
         {"f", "CountLine", 10},
         {"f", "CountSemicolon", 0}});
}

TEST_F(CMetrics, ClassSumsEndOnACycleOfDefinitions) {
  begin();
  QdbWEntity *a = cls("A", "c public member class type"), *b = method(a, "B", "c public member class type");
  ref(b, a, "c define");  // only a broken database has this
  put(a, "CountLine", 1);
  put(b, "CountLine", 2);
  end();
  check({{"A", "CountLine", 3}, {"B", "CountLine", 3}, {"A", "CountStmt", 0}});
}

TEST_F(CMetrics, FunctionCommentCountIsStoredWhileAssociationIsOff) {
  begin();
  define("f", "c function", nullptr, {{"CountLineComment", 3}, {"CountLineCode", 12}});
  end();
  check({{"f", "CountLineComment", 3}, {"f", "RatioCommentToCode", 0.25}});
}

TEST_F(CMetrics, FunctionCommentCountAddsCommentsCollectedBeforeIt) {
  qdbWriteCommentAssociation(1);
  db.begin();
  writeFile(db.path("c.cpp"), "int v;\n/* one\n   two */\nint f(void) {\n}\n");
  file = db.file("c.cpp", "c code file");
  db.ref(file, db.entity("v", "c object global"), "c define", 1, 4);
  QdbWEntity *f = db.entity("f", "c function");
  db.ref(file, f, "c define", 4, 4);
  put(f, "CountLineComment", 3);
  end();
  qdbWriteCommentAssociation(0);
  struct {
    int countOn, collect;
    double value;
  } cases[] = {
      {1, 1, 5},  // one comment with one newline inside
      {0, 1, 3},
      {1, 2, 3},
      {1, 0, 3},
  };
  for (const auto &c : cases) {
    cProjSetAssociatedCommentsCountMetric(c.countOn);
    cProjSetCommentCollect(c.collect);
    EXPECT_DOUBLE_EQ(value("f", "CountLineComment"), c.value) << c.countOn << " " << c.collect;
  }
  EXPECT_DOUBLE_EQ(value("v", "CountLineComment"), 0);  // no definition for objects
}

TEST_F(CMetrics, InheritanceChainAndMethodsOfTheClosure) {
  begin();
  QdbWEntity *a = cls("A"), *b = cls("B"), *c = cls("C");
  ref(a, b, "c public base");
  ref(b, c, "c private base");
  method(a, "a1");
  method(b, "b1");
  method(b, "b2", "c protected member function");
  method(c, "c1", "c private member const function");
  method(c, "implicit", "c unresolved public member function implicit");  // not counted
  end();
  check({{"A", "MaxInheritanceTree", 2},
         {"B", "MaxInheritanceTree", 1},
         {"C", "MaxInheritanceTree", 0},
         {"A", "CountDeclMethodAll", 4},
         {"C", "CountDeclMethodAll", 1},
         {"A", "CountClassBase", 1},
         {"C", "CountClassBase", 0},
         {"C", "CountClassDerived", 1},
         {"A", "CountClassDerived", 0},
         {"C", "CountDeclMethodConst", 1},
         {"C", "CountDeclMethodPrivate", 1},
         {"B", "CountDeclMethodProtected", 1},
         {"B", "CountDeclMethodPublic", 1}});
}

TEST_F(CMetrics, CycleOfBasesEndsEveryWalk) {
  begin();
  QdbWEntity *a = cls("A"), *b = cls("B"), *c = cls("C");
  ref(a, b, "c public base");
  ref(b, c, "c public base");
  ref(c, a, "c public base");
  ref(a, a, "c public base");
  QdbWEntity *x = method(a, "x", "c public member object");
  QdbWEntity *f = method(b, "f");
  ref(f, x, "c use");
  end();
  check({{"A", "MaxInheritanceTree", 2},  // A, B, C: the chain stops before A again
         {"C", "MaxInheritanceTree", 2},
         {"A", "CountDeclMethodAll", 1},
         {"B", "CountClassCoupled", 0},
         {"A", "CountClassCoupled", 0}});
}

// Walks that must not take a level of calls per class: the database decides how long chains are.
TEST_F(CMetrics, LongChainOfBasesIntoALongCycle) {
  constexpr int kTail = 30000, kCycle = 30000;  // T0 -> ... -> T29999 -> C0 -> ... -> C29999 -> C0
  begin();
  std::vector<QdbWEntity *> classes;
  for (int i = 0; i < kTail + kCycle; i++)
    classes.push_back(cls(((i < kTail ? "T" : "C") + std::to_string(i < kTail ? i : i - kTail)).c_str()));
  for (size_t i = 0; i + 1 < classes.size(); i++) ref(classes[i], classes[i + 1], "c public base");
  ref(classes.back(), classes[kTail], "c public base");
  end();
  check({{"T0", "MaxInheritanceTree", kTail + kCycle - 1},
         {"T29999", "MaxInheritanceTree", kCycle},
         {"C0", "MaxInheritanceTree", kCycle - 1},
         {"C15000", "MaxInheritanceTree", kCycle - 1}});
}

TEST_F(CMetrics, DeeplyNestedClassesAreSummedToALimit) {
  constexpr int kDepth = 1000;  // N0 defines N1, which defines N2, ... (each name holds its parents': no more)
  begin();
  QdbWEntity *outer = cls("N0");
  put(outer, "CountLine", 1);
  for (int i = 1; i < kDepth; i++) {
    outer = method(outer, ("N" + std::to_string(i)).c_str(), "c public member class type");
    put(outer, "CountLine", 1);
  }
  end();
  // 256 levels are summed; what lies deeper adds nothing.
  check({{"N0", "CountLine", 256}, {"N743", "CountLine", 256}, {"N744", "CountLine", 256},
         {"N745", "CountLine", 255}, {"N999", "CountLine", 1}});
}

// Classes L0..L19 and R0..R19, each of level i deriving from both classes of level i + 1 and those
// of the last level from Top: 2^19 chains lead from L0 to Top.
class Lattice : public CMetrics {
 protected:
  static constexpr int kLevels = 20;
  std::vector<QdbWEntity *> left, right;
  QdbWEntity *top = nullptr;
  void build() {
    begin();
    top = cls("Top");
    method(top, "m");
    for (int i = 0; i < kLevels; i++) {
      left.push_back(cls(("L" + std::to_string(i)).c_str()));
      right.push_back(cls(("R" + std::to_string(i)).c_str()));
      method(left.back(), ("l" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < kLevels; i++)
      for (QdbWEntity *from : {left[size_t(i)], right[size_t(i)]}) {
        if (i + 1 == kLevels) {
          ref(from, top, "c public base");
          continue;
        }
        ref(from, left[size_t(i) + 1], "c public base");
        ref(from, right[size_t(i) + 1], "c virtual public base");
      }
  }
};

TEST_F(Lattice, TwentyLevelsAreMeasuredWithoutWalkingEveryChain) {
  build();
  end();
  check({{"L0", "MaxInheritanceTree", 20},
         {"R5", "MaxInheritanceTree", 15},
         {"Top", "MaxInheritanceTree", 0},
         {"L0", "CountDeclMethodAll", 21},  // L0..L19 and Top; R0 is not reachable
         {"L0", "CountClassCoupled", 0}});
}

TEST_F(Lattice, ACycleOverTheLatticeEndsEveryChain) {
  build();
  ref(top, left[0], "c private base");
  end();
  check({{"L0", "MaxInheritanceTree", 20},
         {"Top", "MaxInheritanceTree", 20},
         {"L19", "MaxInheritanceTree", 21},  // Top, L0 .. L18, then R19
         {"R0", "MaxInheritanceTree", 40},  // down the Ls to Top, then L0 and down the Rs
         {"L0", "CountDeclMethodAll", 21},
         {"L0", "CountClassCoupled", 0}});
}

TEST_F(CMetrics, CouplingCountsOtherClassesOnce) {
  begin();
  QdbWEntity *base = cls("Base"), *a = cls("A"), *x = cls("X"), *y = cls("Y", "c struct type");
  ref(a, base, "c public base");
  QdbWEntity *baseField = method(base, "bf", "c protected member object");
  QdbWEntity *own = method(a, "own", "c private member object");
  QdbWEntity *p = method(a, "p", "c private member object");
  ref(p, x, "c typed");  // p is an X *
  QdbWEntity *xField = method(x, "xf", "c public member object");
  QdbWEntity *f = method(a, "f");
  QdbWEntity *local = db.entity("local", "c object local", f);
  ref(f, local, "c define");
  ref(local, y, "c typed");  // a local of type Y, found through the scope walk
  ref(f, p, "c use");
  ref(f, xField, "c use");  // X again, through the member's parent
  ref(f, own, "c set");     // self
  ref(f, baseField, "c modify");  // base
  QdbWEntity *g = method(x, "g");
  ref(f, g, "c call");  // X once more
  end();
  check({{"A", "CountClassCoupled", 2},  // X and Y
         {"X", "CountClassCoupled", 0},
         {"Base", "CountClassCoupled", 0}});
}

TEST_F(CMetrics, LackOfCohesion) {
  begin();
  QdbWEntity *c = cls("C");
  QdbWEntity *d1 = method(c, "d1", "c private member object"), *d2 = method(c, "d2", "c private member object");
  QdbWEntity *f1 = method(c, "f1"), *f2 = method(c, "f2");
  ref(f1, d1, "c use");
  ref(f2, d2, "c set");
  QdbWEntity *lonely = cls("Lonely");
  method(lonely, "only", "c public member object");
  QdbWEntity *full = cls("Full");
  QdbWEntity *d = method(full, "d", "c public member object");
  QdbWEntity *g = method(full, "g");
  ref(g, d, "c modify");
  end();
  check({{"C", "PercentLackOfCohesion", 50}, {"Lonely", "PercentLackOfCohesion", 0}, {"Full", "PercentLackOfCohesion", 0}});
}

TEST_F(CMetrics, FriendsAndDeclarationCounts) {
  begin();
  QdbWEntity *c = cls("C"), *pal = cls("Pal");
  QdbWEntity *free = define("freeFn", "c function");
  ref(c, free, "c friend");
  ref(c, pal, "c friend");
  ref(c, free, "c friend");  // taken once
  method(pal, "p1");
  method(pal, "p2", "c private member function static");
  method(c, "s", "c public member function static");
  method(c, "i", "c protected member function virtual");
  method(c, "v1", "c private member object");
  method(c, "v2", "c protected member object");
  method(c, "v3", "c public member object");
  method(c, "v4", "c public member object");
  method(c, "cv", "c public member object static");
  end();
  check({{"C", "CountDeclMethodFriend", 3},
         {"C", "CountDeclClassMethod", 1},
         {"C", "CountDeclInstanceMethod", 1},
         {"C", "CountDeclClassVariable", 1},
         {"C", "CountDeclInstanceVariable", 4},
         {"C", "CountDeclInstanceVariablePrivate", 1},
         {"C", "CountDeclInstanceVariableProtected", 1},
         {"C", "CountDeclInstanceVariablePublic", 2},
         {"C", "CountDeclMethod", 2}});
}

TEST_F(CMetrics, FanInAndOut) {
  begin();
  QdbWEntity *f = define("f", "c function"), *g = define("g", "c function"), *h = define("h", "c function");
  QdbWEntity *global = define("global", "c object global"), *param = db.entity("n", "c parameter", f);
  QdbWEntity *t = cls("T");
  ref(f, global, "c use");
  ref(f, param, "c use");
  ref(f, global, "c set");
  ref(f, param, "c modify");
  ref(f, g, "c call");
  ref(h, f, "c call");  // f is called by h: an input of f
  ref(f, t, "c use");   // not an input kind
  end();
  check({{"f", "CountInput", 3}, {"f", "CountOutput", 3}, {"g", "CountInput", 1}, {"g", "CountOutput", 0}});
}

TEST_F(CMetrics, ProjectCountsOfClassesAndFunctions) {
  begin();
  cls("A");
  cls("S", "c struct type");
  cls("(unnamed)", "c unnamed class type");
  define("f", "c function");
  define("g", "c function static");
  db.entity("u", "c unresolved function");
  end();
  checkProject({{"CountDeclClass", 1}, {"CountDeclFunction", 2}});
  // A code set that names no collection holds no files.
  EXPECT_DOUBLE_EQ(qdb_mValueProject(metric("CountDeclClass"), "no such set"), 0);
}

// A clock that moves one second with every reading, and an abort callback that stops at its third question.
int64_t tickingSeconds = 0;
int64_t tickingClock() { return ++tickingSeconds; }
int64_t frozenClock() { return 42; }
int abortQuestions = 0, abortAt = 0;
int abortCallback() { return ++abortQuestions >= abortAt && abortAt > 0; }

class CouplingAbort : public CMetrics {
 protected:
  void SetUp() override {
    begin();
    QdbWEntity *a = cls("A");
    for (int i = 0; i < 10; i++) {
      QdbWEntity *other = cls(("X" + std::to_string(i)).c_str());
      QdbWEntity *f = method(a, ("f" + std::to_string(i)).c_str());
      ref(f, other, "c use");
    }
    end();
    qdbSetAbortCallback(abortCallback);
    abortQuestions = 0;
    tickingSeconds += 1000;  // never the second of the previous poll
  }
  void TearDown() override {
    qdbSetAbortCallback(nullptr);
    qdb_AbortClockSet(nullptr);
  }
};

TEST_F(CouplingAbort, AnAbortGivesThePartialCount) {
  qdb_AbortClockSet(tickingClock);
  abortAt = 3;
  EXPECT_DOUBLE_EQ(value("A", "CountClassCoupled"), 3);
  EXPECT_EQ(abortQuestions, 3);
}

TEST_F(CouplingAbort, TheCallbackIsAskedAtMostOnceASecond) {
  qdb_AbortClockSet(frozenClock);
  abortAt = 0;
  EXPECT_DOUBLE_EQ(value("A", "CountClassCoupled"), 10);
  EXPECT_LE(abortQuestions, 1);
  qdb_AbortClockSet(tickingClock);
  abortQuestions = 0;
  EXPECT_DOUBLE_EQ(value("A", "CountClassCoupled"), 10);
  EXPECT_EQ(abortQuestions, 10);  // once per listed entity
}

}  // namespace
