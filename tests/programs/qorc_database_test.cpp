// qorc on databases holding entities and references, written the way an
// analyser writes them: the dump and the scope contexts of a file.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Result = QorcResult;

// A C++ file whose class C holds an inline member function f, and a C file
// with two functions whose names differ only in letter case.
class QorcDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("a.cpp", "c code file");
    QdbWEntity *c = db.entity("C", "c class type");
    QdbWEntity *f = db.entity("f", "c public member function", c, "C::f", "int");
    QdbWEntity *g = db.entity("g", "c function");
    db.ref(file, c, "c define", 1, 7);
    db.ref(c, f, "c define", 2, 7);
    db.ref(f, f, "c end", 2, 30);
    db.ref(c, c, "c end", 4, 1);
    db.ref(file, g, "c define", 6, 5);
    db.ref(g, c, "c end", 7, 1);  // an end for another entity leaves g open
    db.endFile();
    db.file("b.c", "c code file");
    db.entity("abc", "c function");
    db.entity("ABC", "c function");
    db.endFile();
    db.end();
    qdbDbClose();
    std::filesystem::copy_file(db.dbPath(), db.path("x.qdc"));
  }
  Result run(const std::vector<std::string> &args) { return qorc(db.dir(), args); }
  DbFixture db{4};
};

TEST_F(QorcDatabase, Contexts) {
  Result flat = run({"-qdb", "context", "x.qdc", "a.cpp"});
  EXPECT_EQ(flat.code, 0);
  EXPECT_EQ(flat.out,
            "[1,7] -> [2,6]  (Class C)\n"
            "[2,7] -> [2,30]  (Public Function C::f)\n"
            "[2,31] -> [4,1]  (Class C)\n");
  Result tree = run({"-qdb", "context", "-db", "x.qdc", "-file", db.path("a.cpp"), "-tree"});
  EXPECT_EQ(tree.out,
            "[1,7] -> [4,1]  (Class C)\n"
            "  [2,7] -> [2,30]  (Public Function C::f)\n"
            "[6,5] -> [0,0]  (Function g)\n");
}

TEST_F(QorcDatabase, Dump) {
  // Without "-norefresh" the analysis would first drop these files, which are not on disk.
  Result all = run({"x", "-norefresh", "-dump"});
  EXPECT_EQ(all.code, 0);
  std::string b = "\nFILE: " + db.path("b.c") + "\n";
  size_t at = all.out.find(b);
  ASSERT_NE(at, std::string::npos) << all.out;
  EXPECT_NE(all.out.find("\nFILE: " + db.path("a.cpp") + "\n"), std::string::npos);
  // Names that differ only in case keep their record order.
  EXPECT_LT(all.out.find("  abc  [C Function]", at), all.out.find("  ABC  [C Function]", at));
  Result limited = run({"x", "-norefresh", "-dump", "b.c", "nosuch.c"});
  EXPECT_EQ(limited.out.rfind(b, 0), 0u) << limited.out;
  EXPECT_EQ(limited.out.find("a.cpp"), std::string::npos);
  Result member = run({"x", "-norefresh", "-dump", db.path("a.cpp")});
  EXPECT_NE(member.out.find("  C::f  [C Public Member Function] ("), std::string::npos) << member.out;
  EXPECT_NE(member.out.find("    type: 'int'\n    parent: 'C' ("), std::string::npos) << member.out;
  EXPECT_NE(member.out.find("    ref: [2,30]  C End  C::f ("), std::string::npos) << member.out;
}

}  // namespace

namespace {

TEST_F(QorcDatabase, InformationTrees) {
  Result quiet = run({"-qdb", "ib", "x.qdc", "-q"});
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.out, "");
  Result all = run({"-qdb", "ib", "x.qdc", "-full", "-v"});
  EXPECT_EQ(all.code, 0);
  for (const char *title : {"File [a.cpp]\n", "Class [C]\n", "Public Function [f]\n", "Function [g]\n", "Function [abc]\n"})
    EXPECT_NE(all.out.find(title), std::string::npos) << title;
  Result f = run({"-qdb", "ib", "x.qdc", "-v", "C::f"});
  EXPECT_EQ(f.out.substr(0, f.out.find("Metrics")),
            "Public Function [f]\n"
            "Fullname: [C]::[f]\n"
            "Defined in: [a.cpp]\n"
            "Return Type: int\n"
            "Parameters\n"
            "  none\n"
            "References\n"
            "  Define [C]  [a.cpp](2)\n");
  EXPECT_EQ(f.out.substr(f.out.size() - 2), "\n\n");
}

}  // namespace

namespace {

// Every mark of the state listing, on records written as an analysis writes
// them: a header touched since, a file that depends on it, a file only in the
// database, a project file gone from disk and one never analysed.
TEST(QorcStates, EveryMark) {
  DbFixture db{4};
  for (const char *name : {"a.c", "b.c", "h.h", "gone.c", "c.c", "d.c"}) writeOldFile(db.path(name), "int x;\n");
  db.begin();
  for (const char *name : {"a.c", "b.c", "h.h", "gone.c"}) {
    db.file(name, "c code file");
    db.endFile();
  }
  std::string header = db.path("h.h");
  const char *depends[] = {header.c_str(), nullptr};
  cProjSetParseDepends(db.path("a.c").c_str(), depends, 1);
  db.end();
  cProjSourceAdd(db.path("c.c").c_str());
  cProjSourceRemove(db.path("gone.c").c_str());  // outside an update its record stays
  ASSERT_EQ(cProjWrite(), 0);
  qdbDbClose();
  std::filesystem::copy_file(db.dbPath(), db.path("x.qdc"));
  std::filesystem::remove(db.path("c.c"));
  std::filesystem::last_write_time(header, std::filesystem::last_write_time(header) + std::chrono::seconds(5));
  ASSERT_EQ(qorc(db.dir(), {"x", "-norefresh", "d.c"}).code, 0);
  Result states = qorc(db.dir(), {"x", "-list_states"});
  EXPECT_EQ(states.code, 0);
  EXPECT_EQ(states.out, withFolder("  @/a.c  [Dependent]\n"
                                   "  @/b.c  \n"
                                   "  @/c.c  [Not Found]\n"
                                   "  @/d.c  [New]\n"
                                   "  @/h.h  [Changed]\n"
                                   "  @/gone.c  [Deleted]\n",
                                   db.dir()));
}

}  // namespace
