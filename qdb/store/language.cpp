// The language table and its conversions.
#include "qdb/store/language.h"

// Scans the constant family table for a bit; a miss becomes index -1, which the bounds check here
// turns into null.
const QdbLanguage *qdbLanguageAt(int index) {
  return index >= 0 && index < QDB_LANGUAGE_COUNT ? &kQdbLanguages[index] : nullptr;
}

int qdbLanguageIndex(int bit) {
  for (int i = 0; i < QDB_LANGUAGE_COUNT; i++)
    if (kQdbLanguages[i].bit == bit) return i;
  return -1;
}

const QdbLanguage *qdbLanguageOfBit(int bit) { return qdbLanguageAt(qdbLanguageIndex(bit)); }

// Ada with Fortran, 1 | 4 = 5, equals no row's bit and so gives 0, though both ignore case.
int qdbLanguageNoCase(int bits) {
  const QdbLanguage *language = qdbLanguageOfBit(bits);
  return language ? language->noCase : 0;
}

int qdbLanguageCodeValid(int code) { return code >= QDB_CODE_ADA83 && code <= QDB_CODE_PASCAL; }

