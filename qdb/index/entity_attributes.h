// Entity attributes: the accessors through which every other subsystem reads
// an entity of the open database (kind, language, names, type, value,
// free-text fields, parent, file, container) and the relative file name.
// Everything is read from the entity's primary file-entity unless noted. A
// null entity gives null or 0; texts belong to the database and stay valid
// until it closes or an update ends, except where a reused buffer is named.
// The library of an entity is in qdb/index/library.h, the unique name in
// qdb/index/entity_names.h, the parameter text in qdb/index/parameter_text.h.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbFEntity;
struct QdbMetric;

int32_t qdbEntityKind(QdbEntity *entity);
int qdbEntityLanguage(QdbEntity *entity);  // the kind's language bit
const char *qdbEntityName(QdbEntity *entity);  // display name: Java's shortened long name, else the name
const char *qdbEntityNameSimple(QdbEntity *entity);
const char *qdbEntityNameLong(QdbEntity *entity);  // long name or name
// A file entity's name without the directories all project files share (the last one kept); null for others.
const char *qdbEntityNameRelative(QdbEntity *entity);
const char *qdbEntityExtname(QdbEntity *entity);
const char *qdbEntityType(QdbEntity *entity);
const char *qdbEntityValue(QdbEntity *entity);  // a C macro's type text, else the InitValue field
const char *qdbEntityFreetext(QdbEntity *entity, int number);  // fields 1..13 as stored; reused buffer
QdbEntity *qdbEntityParent(QdbEntity *entity);
int qdbEntityIsStandard(QdbEntity *entity);  // Ada, Java or Pascal entity of the library "Standard"
int qdbEntityIsFile(QdbEntity *entity);
int qdbEntityKindCheck(QdbEntity *entity, const char *filter);  // qdbKindCheck on its kind
int qdbEntityFileFlag(QdbEntity *entity);  // the alternate flag of the primary file-entity's record
QdbEntity *qdbEntityContainer(QdbEntity *entity);  // the file entity whose page shows it; null for unknowns
int qdbEntityIsFunction(QdbEntity *entity);

// The Java display name: the last two dot-separated parts of the long name.
const char *qdb_eJavaDisplayName(QdbEntity *entity);

// Internal.
QdbEntity *qdb_eEntityFileOf(QdbEntity *entity);  // the entity of the primary file-entity's record
uint32_t qdb_eEntityRefFlags(QdbEntity *entity);  // union over all file-entities; all bits across languages
double qdb_eEntityMetricValue(QdbEntity *entity, QdbMetric *metric);  // stored values summed over file-entities
void qdb_eEntityKindSet(QdbEntity *entity, int32_t kind);  // the primary file-entity's, in memory
void qdb_eRelativeNameReset();  // forgets the common prefix; run at open, close and update end

// Other operations of the public interface.
void qdbFileMarkChanged(const char *fileName);  // multi-language project: re-analyse at the next update
const char *qdbBuild();
void qdbHomeSet(const char *path);
void qdbDbTouch();
