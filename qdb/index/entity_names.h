// Names that the entity index and the queries build from one file-entity: the
// unique-name text and unique name of C entities, the resolve names of Ada and
// Java, the unique name by language, and the display style a project setting
// asks for Ada, Fortran, Jovial and Pascal names (qdb/index/display_case.h
// re-cases them). Languages are the kind language bits (Ada 1, C 2, Fortran
// 4, Java 8, Jovial 16, Pascal 32).
// Results live in reused buffers, valid until the next call of the same
// operation; a null file-entity gives null.
#pragma once
#include <cstdint>

#include "qdb/index/display_case.h"

struct QdbFEntity;
struct QdbEntity;

// C. Long texts of entities that are not plain become "#" and 16 hex digits of their MD5 digest.
const char *cEntityNameUniqueText(QdbFEntity *fentity);  // also the C resolve name
const char *cEntityNameUnique(QdbFEntity *fentity);  // text + "@file=" + absolute name for global functions
void cEntityNameUniqueHash(int on);                  // the hashing switch, process-wide; on at start

// Ada and Java: the resolve name, which is also the unique name (null for an external kind without link name).
const char *adaEntityResolvename(QdbFEntity *fentity);
const char *javaEntityResolvename(QdbFEntity *fentity);

// Fortran, Jovial and Pascal: marked-up texts built from the names ("@L" long name, "@P" parent, "@X"
// external name; "@" inside names doubled) that find the entity again (qdb/index/unique_names.h).
const char *ftnEntityNameUnique(QdbFEntity *fentity);
const char *jovEntityNameUnique(QdbFEntity *fentity);
const char *pasEntityNameUnique(QdbFEntity *fentity);

// The link name the file-entity's record stores for it, or null.
const char *qdb_fFEntityLinkname(QdbFEntity *fentity);

// The unique name by the language of the kind; null for no language.
const char *qdb_eFEntityNameUnique(QdbFEntity *fentity);
const char *qdbEntityNameUnique(QdbEntity *entity);  // of the primary file-entity; null with no database open

// The style of a value of adaProjGetDisplayCase, ftnProjGetDisplayCase, jovProjGetName or pasProjGetName.
int qdb_eDisplayStyleOfSetting(int language, int value);  // 0 for C, Java and others
int qdb_eDisplayStyle(int language, int style);  // a nonzero style as given; 0: the project's setting
