// The Fortran, Java, Jovial and Pascal trees of one routine each as qorc's
// information-tree test command prints them ("-qdb ib <db> -full -v"), and
// "-q" building every tree of each database silently.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "tests/browse/langinfo_goldens.h"
#include "tests/programs/qorc_program.h"
#include "tests/qdb/db_fixture.h"

namespace {

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(QorcLanginfo, TheGoldenTreeOfEachLanguage) {
  for (const LangGolden &g : langGoldens()) {
    DbFixture db(g.languageCode);
    g.write(db);
    qdbDbClose();
    std::filesystem::copy_file(db.dbPath(), db.path("g.qdc"));
    QorcResult result = qorc(db.dir(), {"-qdb", "ib", "g.qdc", "-full", "-v", g.lookup});
    EXPECT_EQ(result.code, 0) << result.out;
    std::vector<std::string> lines = linesOf(result.out);
    ASSERT_GE(lines.size(), g.head.size() + 1) << result.out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(g.head.size())), g.head) << result.out;
    EXPECT_EQ(lines.back(), "") << result.out;  // the empty line after a verbose tree

    QorcResult quiet = qorc(db.dir(), {"-qdb", "ib", "g.qdc", "-q"});
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.out, "") << g.routine;
  }
}

}  // namespace
