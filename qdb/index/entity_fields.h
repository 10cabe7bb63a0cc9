// The entity's own fields, read from its primary file-entity: kind, language,
// names, type, value, free-text fields, parent and file. These are what the
// index's queries below the entity attributes (qdb/index/entity_attributes.h)
// read; every other subsystem gets them through that header. A null entity
// gives null or 0; texts belong to the database and stay valid until it
// closes or an update ends, except where a reused buffer is named.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbMetric;

int32_t qdbEntityKind(QdbEntity *entity);
int qdbEntityLanguage(QdbEntity *entity);  // the kind's language bit
const char *qdbEntityName(QdbEntity *entity);  // display name: Java's shortened long name, else the name
const char *qdbEntityNameSimple(QdbEntity *entity);
const char *qdbEntityNameLong(QdbEntity *entity);  // long name or name
const char *qdbEntityExtname(QdbEntity *entity);
const char *qdbEntityType(QdbEntity *entity);
const char *qdbEntityValue(QdbEntity *entity);  // a C macro's type text, else the InitValue field
const char *qdbEntityFreetext(QdbEntity *entity, int number);  // fields 1..13 as stored; reused buffer
QdbEntity *qdbEntityParent(QdbEntity *entity);
int qdbEntityIsFile(QdbEntity *entity);
int qdbEntityKindCheck(QdbEntity *entity, const char *filter);  // qdbKindCheck on its kind
int qdbEntityFileFlag(QdbEntity *entity);  // the alternate flag of the primary file-entity's record

// The Java display name: the last two dot-separated parts of the long name.
const char *qdb_eJavaDisplayName(QdbEntity *entity);

// Internal.
QdbEntity *qdb_eEntityFileOf(QdbEntity *entity);  // the entity of the primary file-entity's record
uint32_t qdb_eEntityRefFlags(QdbEntity *entity);  // union over all file-entities; all bits across languages
double qdb_eEntityMetricValue(QdbEntity *entity, QdbMetric *metric);  // stored values summed over file-entities
void qdb_eEntityKindSet(QdbEntity *entity, int32_t kind);  // the primary file-entity's, in memory
