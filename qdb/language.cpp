// The language table and its conversions.
#include "qdb/language.h"

namespace {

// Table position is the index that qdbLanguageAt and qdbLanguageIndex use. Each row covers its
// first to last code, both included.
const QdbLanguage kLanguages[QDB_LANGUAGE_COUNT] = {
    {QDB_LANG_ADA, "Ada", QDB_CODE_ADA83, QDB_CODE_ADA95, 1, 0x10004C},
    {QDB_LANG_C, "C++", QDB_CODE_C, QDB_CODE_CPP, 0, 0x100047},
    {QDB_LANG_FORTRAN, "Fortran", QDB_CODE_FORTRAN77, QDB_CODE_FORTRAN95, 1, 0x100034},
    {QDB_LANG_JAVA, "Java", QDB_CODE_JAVA, QDB_CODE_JAVA, 0, 0x10001A},
    {QDB_LANG_JOVIAL, "Jovial", QDB_CODE_JOVIAL, QDB_CODE_JOVIAL, 1, 0x10000F},
    {QDB_LANG_PASCAL, "Pascal", QDB_CODE_PASCAL, QDB_CODE_PASCAL, 1, 0x100023},
};

}  // namespace

const QdbLanguage *qdbLanguageAt(int index) {
  return index >= 0 && index < QDB_LANGUAGE_COUNT ? &kLanguages[index] : nullptr;
}

// Compares for equality, so a mask with two language bits set matches no row and gives -1.
int qdbLanguageIndex(int bit) {
  for (int i = 0; i < QDB_LANGUAGE_COUNT; i++)
    if (kLanguages[i].bit == bit) return i;
  return -1;
}

// An unknown bit gives index -1, which qdbLanguageAt turns into null.
const QdbLanguage *qdbLanguageOfBit(int bit) { return qdbLanguageAt(qdbLanguageIndex(bit)); }

int qdbLanguageNoCase(int bits) {
  const QdbLanguage *language = qdbLanguageOfBit(bits);
  return language ? language->noCase : 0;
}

int qdbLanguageCodeValid(int code) { return code >= QDB_CODE_ADA83 && code <= QDB_CODE_PASCAL; }

// The first row whose code range holds the code decides; a code outside all the ranges gives 0, no
// bit at all.
int qdb_LanguageMask(int languageCode) {
  for (const QdbLanguage &language : kLanguages)
    if (languageCode >= language.firstCode && languageCode <= language.lastCode) return language.bit;
  return 0;
}
