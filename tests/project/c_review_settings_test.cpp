// Code review and API documentation settings on a C database: the texts'
// defaults, values kept as given, the code review's colour rows, and the
// tables of both families.
#include "project/c_review_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "project/settings.h"
#include "tests/project/key_checks.h"
#include "tests/project/settings_fixture.h"

namespace {

// Sets and reads the code review and API documentation settings, which share one run of key
// numbers. Most of them are texts, even where they hold a number or a switch, and they pass
// through set, write and get without being checked or converted. The review's colour rows are the
// exception: their getter chooses between a stored list and a built-in table and says which by its
// result. The last test checks the key table alone and opens no database.
class Review : public ProjectDb {
 protected:
  Review() : ProjectDb(3, "db/c.qdb") {}
};

std::string colors(int defaults) {
  const char **list = nullptr;
  int count = -1;
  const int result = cProjGetCrColors(&list, &count, defaults);
  return withStatus(result, joined(list, count));
}

TEST_F(Review, NothingStoredGivesTheDefaults) {
  // A leading 1 means that nothing is stored and the text after it is the default. "1 null" is a
  // setting without a default, which differs from an empty default such as that of Cr_AdvCmdLine.
  expectRows({
      {"Cr_PageSize", [] { return textS(cProjGetCrPageSize); }, "1 \"letter\""},
      {"Cr_PageOrientation", [] { return textS(cProjGetCrPageOrientation); }, "1 \"Landscape\""},
      {"Cr_MarginRight", [] { return textS(cProjGetCrMarginRight); }, "1 \"0.5\""},
      {"Cr_AdvCmdLine", [] { return textS(cProjGetCrAdvCmdLine); }, "1 \"\""},
      {"Cr_PdfOutputFile", [] { return textS(cProjGetCrPdfOutputFile); }, "1 \"1\""},
      {"Cr_StructureBarHoriz", [] { return textS(cProjGetCrStructureBarHoriz); }, "1 \"wide\""},
      {"Cr_StructureBarColor", [] { return textS(cProjGetCrStructureBarColor); }, "1 \"black\""},
      {"Cr_StructureBarWidth", [] { return textS(cProjGetCrStructureBarWidth); }, "1 \"0.2\""},
      {"Cr_Codeset", [] { return textS(cProjGetCrCodeset); }, "1 null"},
      {"Cr_PdfPerFile", [] { return textS(cProjGetCrPdfPerFile); }, "1 \"0\""},
      {"Cr_Sources", [] { return listL(cProjGetCrSources); }, "1 null"},
      {"Apidoc_OutputDir", [] { return textS(cProjGetApidocOutputDir); }, "1 \"\""},
      {"Apidoc_PageOrientation", [] { return textS(cProjGetApidocPageOrientation); }, "1 \"Portrait\""},
      {"Apidoc_GraphicImageType", [] { return textS(cProjGetApidocGraphicImageType); }, "1 \".png\""},
      {"Apidoc_CommentAssociation", [] { return textS(cProjGetApidocCommentAssociation); }, "1 \"after\""},
      {"Apidoc_ChmCreateOutput", [] { return textS(cProjGetApidocChmCreateOutput); }, "1 \"1\""},
      {"Cr_Colors", [] { return colors(0).substr(0, 4); }, "0 ke"},
  });
  // The range takes in 423 and 424, which belong to no key, so it shows that nothing was written
  // between the two families either.
  expectNoneStored(401, 444);
}

TEST_F(Review, TextsAreKeptAsGiven) {
  cProjSetCrAdvCmdLine("-x 'a b'; rm -rf /");  // data for the script, never a command line here
  // No conversion takes place at the set or the get, so whoever uses the value has to cope with a
  // text that is no number.
  cProjSetCrTabsize("not a number");
  cProjSetApidocChmCreateOutput("0");
  // A stored null is a value of its own: it reads back with status 0, where the unset key gave
  // status 1.
  cProjSetCrCodeset(nullptr);
  const char *sources[] = {"/p/a.c", "/p/b.c"};
  cProjSetCrSources(sources, 2);
  writeAndReopen();
  expectRows({
      {"Cr_AdvCmdLine", [] { return textS(cProjGetCrAdvCmdLine); }, "0 \"-x 'a b'; rm -rf /\""},
      {"Cr_Tabsize", [] { return textS(cProjGetCrTabsize); }, "0 \"not a number\""},
      {"Apidoc_ChmCreateOutput", [] { return textS(cProjGetApidocChmCreateOutput); }, "0 \"0\""},
      {"Cr_Codeset", [] { return textS(cProjGetCrCodeset); }, "0 null"},
      {"Cr_Sources", [] { return listL(cProjGetCrSources); }, "0 /p/a.c,/p/b.c"},
  });
}

TEST_F(Review, ColourRowsOfAnyNumber) {
  const std::string defaults =
      "keyword,0,0,0,255,string,0,255,0,255,comment,0,255,0,0,linenumber,0,0,0,0,preprocessor,0,34,139,34,"
      "inactive,1,255,240,245,superscript,0,255,0,0";
  EXPECT_EQ(colors(0), "0 " + defaults);
  const char *rows[] = {"keyword,0,1,1,1", "string,0,2,2,2", "comment,0,3,3,3"};
  cProjSetCrColors(rows, 3);
  // Three rows are accepted although the default table has seven, unlike the publisher's colours,
  // which need the exact number. Result 1 means stored rows here, while the text getters report a
  // stored value with 0.
  EXPECT_EQ(colors(0), "1 keyword,0,1,1,1,string,0,2,2,2,comment,0,3,3,3");
  EXPECT_EQ(colors(1), "0 " + defaults);
  const char **first = nullptr, **second = nullptr;
  int count = 0;
  cProjGetCrColors(&first, &count, 1);
  cProjGetCrColors(&second, &count, 1);
  EXPECT_EQ(first, second);  // the table itself, not a copy
  EXPECT_EQ(count, 7);
}

TEST(ReviewKeys, TheTablesOfBothFamilies) {
  const cProjKeyRow *rows = nullptr;
  const int n = cProj_CrKeyRows(&rows);
  std::set<int> numbers;
  for (int i = 0; i < n; i++) {
    const std::string key = rows[i].key;
    const bool review = key.rfind("Cr_", 0) == 0;
    EXPECT_TRUE(review || key.rfind("Apidoc_", 0) == 0) << key;
    // Each family has its own range: 401 to 422 gives 22 numbers and 425 to 444 gives 20, together
    // the 42 rows expected below.
    EXPECT_GE(rows[i].number, review ? 401 : 425) << key;
    EXPECT_LE(rows[i].number, review ? 422 : 444) << key;
    EXPECT_TRUE(numbers.insert(rows[i].number).second) << rows[i].number;
  }
  // Every number from 401 to 444 but 423 and 424.
  EXPECT_EQ(n, 42);
  EXPECT_EQ(numbers.count(423) + numbers.count(424), 0u);
  expectKeyRows(rows, n, {
      {"Cr_PageSize", 401}, {"Cr_Colors", 419}, {"Cr_PdfPerFile", 422}, {"Apidoc_OutputDir", 425},
      {"Apidoc_GraphicImageType", 433}, {"Apidoc_ChmCreateOutput", 444}});
}

}  // namespace
