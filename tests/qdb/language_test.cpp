// The language table: codes to bits, the families' rows, and the case rule.
#include "qdb/store/language.h"

#include <gtest/gtest.h>

namespace {

TEST(Language, CodeToBit) {
  struct Case {
    int code, bit;
  };
  // Several codes can share one bit, as the two Ada versions do. Codes outside the table, here 0,
  // 11 and -1, map to 0.
  const Case cases[] = {
      {0, 0},
      {QDB_CODE_ADA83, QDB_LANG_ADA},
      {QDB_CODE_ADA95, QDB_LANG_ADA},
      {QDB_CODE_C, QDB_LANG_C},
      {QDB_CODE_CPP, QDB_LANG_C},
      {QDB_CODE_FORTRAN77, QDB_LANG_FORTRAN},
      {QDB_CODE_FORTRAN90, QDB_LANG_FORTRAN},
      {QDB_CODE_FORTRAN95, QDB_LANG_FORTRAN},
      {QDB_CODE_JAVA, QDB_LANG_JAVA},
      {QDB_CODE_JOVIAL, QDB_LANG_JOVIAL},
      {QDB_CODE_PASCAL, QDB_LANG_PASCAL},
      {11, 0},
      {-1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(qdb_LanguageMask(c.code), c.bit) << c.code;
    // Validity is derived from the expected bit, so the two functions cannot disagree unnoticed.
    EXPECT_EQ(qdbLanguageCodeValid(c.code), c.bit != 0) << c.code;
  }
}

TEST(Language, RowsInBitOrder) {
  struct Row {
    int bit;
    const char *name;
    int noCase;
  };
  // The array size is the language count: a surplus row does not compile, and a lacking one is
  // zero-filled and fails the comparison.
  const Row rows[QDB_LANGUAGE_COUNT] = {
      {QDB_LANG_ADA, "Ada", 1},      {QDB_LANG_C, "C++", 0},         {QDB_LANG_FORTRAN, "Fortran", 1},
      {QDB_LANG_JAVA, "Java", 0},    {QDB_LANG_JOVIAL, "Jovial", 1}, {QDB_LANG_PASCAL, "Pascal", 1},
  };
  int all = 0;
  for (int i = 0; i < QDB_LANGUAGE_COUNT; i++) {
    const QdbLanguage *language = qdbLanguageAt(i);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->bit, rows[i].bit);
    EXPECT_STREQ(language->name, rows[i].name);
    EXPECT_EQ(qdbLanguageIndex(rows[i].bit), i);
    // Compares pointers, so both lookups must return the same table entry.
    EXPECT_EQ(qdbLanguageOfBit(rows[i].bit), language);
    EXPECT_EQ(qdbLanguageNoCase(rows[i].bit), rows[i].noCase) << rows[i].name;
    for (int code = language->firstCode; code <= language->lastCode; code++) EXPECT_EQ(qdb_LanguageMask(code), language->bit);
    all |= language->bit;
  }
  // The bits of all rows together must make up QDB_LANG_ALL, with none left over.
  EXPECT_EQ(all, QDB_LANG_ALL);
  EXPECT_EQ(qdbLanguageAt(-1), nullptr);
  EXPECT_EQ(qdbLanguageAt(QDB_LANGUAGE_COUNT), nullptr);
}

TEST(Language, SeveralBitsOrNoneAreNoLanguage) {
  // 64 is a single bit that belongs to no language, and -1 has all bits set. For such values the
  // case rule falls back to 0, as for C++ and Java.
  for (int bits : {0, QDB_LANG_ADA | QDB_LANG_FORTRAN, QDB_LANG_C | QDB_LANG_JAVA, int(QDB_LANG_ALL), 64, -1}) {
    EXPECT_EQ(qdbLanguageOfBit(bits), nullptr) << bits;
    EXPECT_EQ(qdbLanguageIndex(bits), -1) << bits;
    EXPECT_EQ(qdbLanguageNoCase(bits), 0) << bits;
  }
}

}  // namespace
