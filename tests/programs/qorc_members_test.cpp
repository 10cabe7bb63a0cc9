// The "Members" lines of a class as qorc's information-tree test command
// prints them ("-qdb ib <db> -full -v D").
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "tests/browse/cinfo_members_fixture.h"
#include "tests/programs/qorc_program.h"
#include "tests/qdb/db_fixture.h"

namespace {

TEST(QorcMembers, TheMembersOfAClassWithItsBases) {
  DbFixture db(4);
  writeMemberClasses(db);
  qdbDbClose();
  std::filesystem::copy_file(db.dbPath(), db.path("m.qdc"));
  QorcResult result = qorc(db.dir(), {"-qdb", "ib", "m.qdc", "-full", "-v", "D"});
  EXPECT_EQ(result.code, 0);
  std::vector<std::string> lines;
  std::istringstream out(result.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  EXPECT_EQ(cinfoMembersLines(lines), kMembersOfD) << result.out;
}

}  // namespace
