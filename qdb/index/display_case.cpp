// The display case. The styles live in the database head, so each open
// database keeps its own; re-casing works on ASCII letters in place.
#include "qdb/index/display_case.h"

#include <cstdint>

#include "base/str.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/store/language.h"

namespace {

// The head keeps one style per language that has a display case.
int32_t *styleSlot(int language) {
  QdbHead *head = qdb_dbCurrent();
  switch (language) {
    case QDB_LANG_ADA: return &head->displayAda;
    case QDB_LANG_FORTRAN: return &head->displayFortran;
    case QDB_LANG_JOVIAL: return &head->displayJovial;
    case QDB_LANG_PASCAL: return &head->displayPascal;
  }
  return nullptr;
}

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
char upperLetter(char c) { return isLowerLetter(c) ? char(c - 'a' + 'A') : c; }

}  // namespace

int qdb_eDisplayCaseLanguage(int language) {
  return language == QDB_LANG_ADA || language == QDB_LANG_FORTRAN || language == QDB_LANG_JOVIAL ||
         language == QDB_LANG_PASCAL;
}

void qdb_eDisplayCaseSet(int language, int style) {
  if (int32_t *slot = styleSlot(language)) *slot = style;
}

int qdb_eDisplayCaseGet(int language) {
  int32_t *slot = styleSlot(language);
  return slot ? *slot : 0;
}

void qdb_eDisplayCaseText(char *text, int language, int style) {
  if (!text || !qdb_eDisplayCaseLanguage(language)) return;
  switch (style) {
    case QDB_CASE_UPPER: strUpper(text); return;
    case QDB_CASE_LOWER: strLower(text); return;
    case QDB_CASE_FIRST:
    case QDB_CASE_MIXED: break;
    default: return;
  }
  // Fortran names hold no blanks, while its type texts do ("double precision").
  const char *separators = language == QDB_LANG_FORTRAN ? "()._," : "()._, ";
  strLower(text);
  char *p = text;
  while (*p && !isLowerLetter(*p)) p++;
  char separator = 0;  // before the current letter; none before the first
  while (*p) {
    if (style == QDB_CASE_MIXED || separator != '_') *p = upperLetter(*p);
    char *next = strPBrk(p + 1, separators);
    if (!next) return;
    separator = *next;
    p = next + 1;
    while (*p && !isLowerLetter(*p)) p++;
  }
}

void qdb_eFEntityDisplayCase(QdbFEntity *fentity) {
  if (!fentity || qdb_kIsFile(fentity->kind)) return;
  int language = qdbKindLanguage(fentity->kind);
  if (!qdb_eDisplayCaseLanguage(language)) return;
  int style = qdb_eDisplayCaseGet(language);
  qdb_eDisplayCaseText(fentity->name, language, style);
  qdb_eDisplayCaseText(fentity->longName, language, style);
  qdb_eDisplayCaseText(fentity->typeText, language, style);
}
