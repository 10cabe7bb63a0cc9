// Jovial project settings: defaults of an empty project, the report table,
// the byte FileParseError and Sep share, copy paths and creation.
#include "project/jovial_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"
#include "tests/base/test_support.h"
#include "tests/project/key_checks.h"
#include "tests/project/project_start.h"
#include "tests/project/settings_fixture.h"

namespace {

// Language code 9 is the code the creation test below reads back from a Jovial database. A mask of
// 0 gives the single-language store.
class JovialSettings : public ProjectDb {
 protected:
  explicit JovialSettings(uint32_t mask = 0) : ProjectDb(9, "db/jov.qdb", mask) {}
};
class JovialMultiSettings : public JovialSettings {
 protected:
  // A second language in the mask switches the same settings calls to the multi-language store,
  // where each setting is a resource of its own.
  JovialMultiSettings() : JovialSettings(QDB_LANG_JOVIAL | QDB_LANG_C) {}
};

TEST_F(JovialSettings, DefaultsOfAnEmptyProject) {
  // flagS folds status and value into status * 1000 + value, so "1250" is status 1 (not stored)
  // with default 250, and "1016" is unset with 16. A stored value would read below 1000.
  // FileParseError and Sep default to 1 and 0 although they share a byte, so each getter supplies
  // its own default while nothing is stored.
  expectRows({
      {"Language", [] { return std::to_string(jovProjGetLanguage()); }, "2"},
      {"Name", [] { return std::to_string(flagS(jovProjGetName)); }, "1001"},
      {"Tabsize", [] { return std::to_string(jovProjGetTabsize()); }, "8"},
      {"HtmlSplit", [] { return std::to_string(flagS(jovProjGetHtmlSplit)); }, "1250"},
      {"Version", [] { return textS(jovProjGetVersion); }, "1 \"1.2.4\""},
      {"Filter", [] { return textS(jovProjGetFilter); }, "1 \"Files\""},
      {"BitsInByte", [] { return std::to_string(flagS(jovProjGetBitsInByte)); }, "1008"},
      {"BitsInWord", [] { return std::to_string(flagS(jovProjGetBitsInWord)); }, "1016"},
      {"BitsInPointer", [] { return std::to_string(flagS(jovProjGetBitsInPointer)); }, "1016"},
      {"IntPrecision", [] { return std::to_string(flagS(jovProjGetIntPrecision)); }, "1015"},
      {"FixedPrecision", [] { return std::to_string(flagS(jovProjGetFixedPrecision)); }, "1015"},
      {"FloatPrecision", [] { return std::to_string(flagS(jovProjGetFloatPrecision)); }, "1023"},
      {"FloatExpBits", [] { return std::to_string(flagS(jovProjGetFloatExpBits)); }, "1008"},
      {"TruncateColumn", [] { return std::to_string(flagS(jovProjGetTruncateColumn)); }, "1000"},
      {"RepEmptyInv", [] { return std::to_string(flagS(jovProjGetRepEmptyInv)); }, "1000"},
      {"FileParseError", [] { return std::to_string(flagS(jovProjGetFileParseError)); }, "1001"},
      {"Sep", [] { return std::to_string(flagS(jovProjGetSep)); }, "1000"},
  });
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  jovProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 16);
  for (int i = 0; i < count; i++) EXPECT_EQ(flags[i], 1) << titles[i];
  // No flag is ever -5, so finding it unchanged shows that an unmatched title leaves the output
  // untouched.
  int flag = -5;
  jovProjGetReportEnabled("Copy directive", &flag);  // titles compare exactly
  EXPECT_EQ(flag, -5);
}

TEST_F(JovialSettings, FileParseErrorAndSepShareOneByte) {
  jovProjSetSep(1);
  // The result 1 is status 0 with value 1: writing Sep also made FileParseError count as stored.
  EXPECT_EQ(flagS(jovProjGetFileParseError), 1);
  jovProjSetFileParseError(0);
  EXPECT_EQ(flagS(jovProjGetSep), 0);
}

TEST_F(JovialMultiSettings, FileParseErrorAndSepAreTwoResources) {
  jovProjSetSep(1);
  // 1001 is still "unset, default 1", so the write of Sep did not reach this resource.
  EXPECT_EQ(flagS(jovProjGetFileParseError), 1001);
  jovProjSetFileParseError(0);
  EXPECT_EQ(flagS(jovProjGetSep), 1);
}

TEST_F(JovialSettings, CopyPathsAndPerFileCopyFilesSurviveAWrite) {
  jovProjCopypathAdd("/copy");
  // The second add is kept: the list does not drop duplicates.
  jovProjCopypathAdd("/copy");
  const std::string file = temp.at("db/a.jov");
  jovProjSourceAdd(file.c_str());
  const char *copies[] = {"c1.cpy"};
  jovProjSetCopyFiles(file.c_str(), copies, 1);
  writeAndReopen();
  EXPECT_EQ(listL(jovProjGetCopyPaths), "0 /copy,/copy");
  const char **list = nullptr;
  int n = -1, found = -1;
  jovProjGetCopyFiles(file.c_str(), &list, &n, &found);
  // Here 1 means the file has its own list, the reverse of the list getters, where 0 means stored.
  EXPECT_EQ(withStatus(found, joined(list, n)), "1 c1.cpy");
  jovProjGetParseDependsEntities(file.c_str(), &list, &n, &found);
  EXPECT_EQ(withStatus(found, joined(list, n)), "0 null");
  EXPECT_EQ(jovProjGetSources(&list, &n, 1), 1);
}

TEST(JovialDatabase, CreateOpensNothingWhenItFails) {
  // A plain TEST has no fixture to start the library, so the test does it.
  projectTestStart();
  TempDir temp;
  // The folder "missing" does not exist, so creation has to fail; language code 0 then means no
  // database is open.
  EXPECT_NE(jovProjDbCreate(temp.at("missing/j.qdb").c_str()), QDB_OK);
  EXPECT_EQ(qdbDbLanguageCode(), 0);
  const std::string db = temp.at("j.qdb");
  ASSERT_EQ(jovProjDbCreate(db.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbLanguageCode(), 9);
  qdbDbClose();
  qdb_pProjectRelease();
}

}  // namespace
