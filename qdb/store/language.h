// The languages the database knows, held once: a single-language database's
// language code (one per dialect), the language bit of each family (a
// multi-language database holds a mask of them), the family's name, whether
// its names ignore letter case, and the format version a database of it is
// written with. Every module asks here rather than numbering languages itself.
#pragma once
#include <cstdint>

// Language codes: the dialect of a single-language database or of a file.
enum : int {
  QDB_CODE_ADA83 = 1,
  QDB_CODE_ADA95 = 2,
  QDB_CODE_C = 3,
  QDB_CODE_CPP = 4,
  QDB_CODE_FORTRAN77 = 5,
  QDB_CODE_FORTRAN90 = 6,
  QDB_CODE_FORTRAN95 = 7,
  QDB_CODE_JAVA = 8,
  QDB_CODE_JOVIAL = 9,
  QDB_CODE_PASCAL = 10,
};

// Language bits: one per family; a language mask is an OR of them.
enum : int {
  QDB_LANG_ADA = 1,
  QDB_LANG_C = 2,  // C and C++
  QDB_LANG_FORTRAN = 4,
  QDB_LANG_JAVA = 8,
  QDB_LANG_JOVIAL = 16,
  QDB_LANG_PASCAL = 32,
  QDB_LANG_ALL = 63,
};

enum { QDB_LANGUAGE_COUNT = 6 };

struct QdbLanguage {
  int bit;                 // QDB_LANG_*
  const char *name;        // "Ada", "C++", ...
  int firstCode, lastCode; // its dialects' codes
  int noCase;              // 1 when its names ignore letter case
  uint32_t version;        // the format version of a single-language database
};

// The table, in bit order.
inline constexpr QdbLanguage kQdbLanguages[QDB_LANGUAGE_COUNT] = {
    {QDB_LANG_ADA, "Ada", QDB_CODE_ADA83, QDB_CODE_ADA95, 1, 0x10004C},
    {QDB_LANG_C, "C++", QDB_CODE_C, QDB_CODE_CPP, 0, 0x100047},
    {QDB_LANG_FORTRAN, "Fortran", QDB_CODE_FORTRAN77, QDB_CODE_FORTRAN95, 1, 0x100034},
    {QDB_LANG_JAVA, "Java", QDB_CODE_JAVA, QDB_CODE_JAVA, 0, 0x10001A},
    {QDB_LANG_JOVIAL, "Jovial", QDB_CODE_JOVIAL, QDB_CODE_JOVIAL, 1, 0x10000F},
    {QDB_LANG_PASCAL, "Pascal", QDB_CODE_PASCAL, QDB_CODE_PASCAL, 1, 0x100023},
};

// The families in bit order (Ada, C/C++, Fortran, Java, Jovial, Pascal); index is the position.
const QdbLanguage *qdbLanguageAt(int index);
const QdbLanguage *qdbLanguageOfBit(int bit);  // null unless exactly one known bit
int qdbLanguageIndex(int bit);                  // 0..5, or -1 unless exactly one known bit
int qdbLanguageNoCase(int bits);                // 1 when bits are exactly one family that ignores case
int qdbLanguageCodeValid(int code);             // 1 for the codes 1..10

// The bit of a code's family; 0 for no known code. Inline: queries ask it for every file-entity.
inline int qdb_LanguageMask(int languageCode) {
  struct BitOfCode {
    int bits[QDB_CODE_PASCAL + 1] = {};
    constexpr BitOfCode() {
      for (const QdbLanguage &language : kQdbLanguages)
        for (int code = language.firstCode; code <= language.lastCode; code++) bits[code] = language.bit;
    }
  };
  static constexpr BitOfCode table;
  return languageCode >= 0 && languageCode <= QDB_CODE_PASCAL ? table.bits[languageCode] : 0;
}
