// The display case in which names of Ada, Fortran, Jovial and Pascal
// entities are shown: the style each language keeps in the database head and
// the re-casing of a text or of a file-entity's names in it. Which style a
// project setting means is in qdb/index/entity_names.h.
#pragma once

struct QdbFEntity;

// Display styles.
enum { QDB_CASE_ORIGINAL = 1, QDB_CASE_UPPER = 2, QDB_CASE_LOWER = 3, QDB_CASE_FIRST = 4, QDB_CASE_MIXED = 5 };

int qdb_eDisplayCaseLanguage(int language);  // 1 for Ada, Fortran, Jovial and Pascal (kind language bits)
// The styles kept in the database head: Ada, Fortran, Jovial and Pascal; other languages are ignored.
void qdb_eDisplayCaseSet(int language, int style);
int qdb_eDisplayCaseGet(int language);  // 0 when never set
void qdb_eDisplayCaseText(char *text, int language, int style);  // in place; null text allowed
// Name, long name and type text in the style of the kind's language; not file kinds, C or Java.
void qdb_eFEntityDisplayCase(QdbFEntity *fentity);
