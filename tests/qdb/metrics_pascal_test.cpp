// The Pascal metric rules on databases written through the writer interface:
// averages (never of essential complexity), maxima and sums over a class and
// over a file, the method counts with the Pascal access words (private also
// counts strict private; "strict published" counts strict protected), base
// and derived counts, lack of cohesion over fields and properties, and the
// statement rule of units, routines, classes and files.
#include <gtest/gtest.h>

#include "tests/qdb/metric_checks.h"

namespace {

class PascalMetrics : public ::testing::Test {
 protected:
  MetricDb m{10, "pascal define"};

  // Unit U in u.pas; class TShape with a method of each access, a class method, a
  // local routine, fields and a property; TSub derives from TShape, which implements IShape.
  void SetUp() override {
    m.begin();
    // The file's AvgCyclomatic is a stored column.
    m.openFile("u.pas", "pascal file", {{"CountStmtDecl", 3}, {"CountStmtExe", 4}, {"AvgCyclomatic", 8}});
    m.define("U", "pascal compunit unit", nullptr, {{"CountLine", 20}, {"CountStmtDecl", 5}});
    QdbWEntity *shape =
        m.define("TShape", "pascal type class global", nullptr, {{"CountStmtDecl", 2}, {"CountStmtExe", 1}});
    const struct {
      const char *name, *kind;
      int cyclomatic, essential;
    } methods[] = {
        {"Pub", "pascal method function public", 2, 1},
        {"Publ", "pascal method procedure published", 3, 3},
        {"Priv", "pascal method function private", 1, 1},
        {"Prot", "pascal method procedure protected", 1, 1},
        {"SPriv", "pascal method function strict private", 1, 1},
        {"SProt", "pascal method procedure strict protected", 1, 1},
        {"Make", "pascal method function public classmethod", 2, 1},
    };
    for (const auto &x : methods)
      m.define(x.name, x.kind, shape, {{"Cyclomatic", x.cyclomatic}, {"Essential", x.essential}});
    m.define("Helper", "pascal routine function local", shape,
             {{"Cyclomatic", 4}, {"CountStmtDecl", 1}, {"CountStmtExe", 2}});
    m.define("FW", "pascal field private", shape);
    m.define("FCount", "pascal field public classvar", shape);
    m.define("Width", "pascal property public", shape);
    QdbWEntity *sub = m.define("TSub", "pascal type class global");
    QdbWEntity *iface = m.define("IShape", "pascal type interface global");
    m.ref(sub, shape, "pascal derivefrom");
    m.ref(shape, iface, "pascal implement");
    m.define("TLost", "pascal unknown type class");
    m.closeFile();
    m.end();
  }
};

TEST_F(PascalMetrics, MethodCountsFollowTheAccessWords) {
  check({{"TShape", "CountDeclMethod", 7},
         {"TShape", "CountDeclMethodPublic", 2},  // Pub, Make
         {"TShape", "CountDeclMethodPublished", 1},
         {"TShape", "CountDeclMethodPrivate", 2},  // strict private too
         {"TShape", "CountDeclMethodStrictPrivate", 1},
         {"TShape", "CountDeclMethodProtected", 2},  // strict protected too
         {"TShape", "CountDeclMethodStrictPublished", 1},  // the strict protected method
         {"TShape", "CountDeclClassMethod", 1},
         {"TShape", "CountDeclInstanceMethod", 7},  // no Pascal kind is static
         {"TShape", "CountDeclClassVariable", 1},
         {"TShape", "CountDeclInstanceVariable", 3}});  // fields and the property
  EXPECT_EQ(isDefined("TLost", "CountDeclMethod"), 0);
  EXPECT_EQ(isDefined("TShape", "CountDeclMethodDefault"), 0);
  EXPECT_EQ(isDefined("IShape", "CountDeclMethod"), 1);
}

TEST_F(PascalMetrics, BaseAndDerivedCounts) {
  check({{"TSub", "CountClassBase", 1},
         {"TShape", "CountClassBase", 1},  // it implements IShape
         {"IShape", "CountClassDerived", 1},
         // No Pascal reference kind is named extendby: only implementers are counted.
         {"TShape", "CountClassDerived", 0}});
}

TEST_F(PascalMetrics, AveragesMaximaAndSums) {
  check({{"TShape", "AvgEssential", 0},  // always, whatever the methods' essential complexity
         {"TShape", "AvgCyclomatic", 15.0 / 8},  // the methods and the local function
         {"TShape", "MaxCyclomatic", 3},         // methods only
         {"TShape", "SumCyclomatic", 15},        // everything the class defines
         {"TShape", "SumEssential", 0},  // Pascal routines store no essential complexity
         {"u.pas", "MaxCyclomatic", 4},  // routines and methods defined anywhere in the file
         {"u.pas", "SumCyclomatic", 15},
         {"u.pas", "AvgLine", 20},  // the units the file itself defines
         {"u.pas", "AvgCyclomatic", 8},
         {"u.pas", "AvgEssential", 0}});
  EXPECT_EQ(isDefined("TShape", "AvgEssential"), 1);
  EXPECT_EQ(isDefined("u.pas", "AvgEssential"), 0);
}

TEST_F(PascalMetrics, StatementsAndProjectSums) {
  check({{"u.pas", "CountStmt", 7},
         {"TShape", "CountStmt", 3},
         {"U", "CountStmt", 5},  // units store no executable count
         {"Helper", "CountStmt", 3},
         {"Pub", "CountStmt", 0},
         {"FW", "CountStmt", 0}});
  EXPECT_EQ(isDefined("FW", "CountStmt"), 0);
  checkProject({{"CountStmt", 7}, {"CountDeclFile", 1}});
}

TEST(PascalCohesion, FieldsAndPropertiesAreTheData) {
  MetricDb m(10, "pascal define");
  m.begin();
  m.openFile("p.pas", "pascal file");
  QdbWEntity *pair = m.define("TPair", "pascal type class global");
  QdbWEntity *a = m.define("A", "pascal field private", pair);
  QdbWEntity *p = m.define("P", "pascal property public", pair);
  QdbWEntity *m1 = m.define("M1", "pascal method function public", pair);
  QdbWEntity *m2 = m.define("M2", "pascal method procedure public", pair);
  m.ref(m1, a, "pascal use");
  m.ref(m2, p, "pascal set");
  m.define("TEmpty", "pascal type class global");
  m.closeFile();
  m.end();
  check({{"TPair", "PercentLackOfCohesion", 50}, {"TEmpty", "PercentLackOfCohesion", 0}});
}

}  // namespace
