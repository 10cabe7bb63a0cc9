// Entity attributes: the accessors through which every other subsystem reads
// an entity of the open database (kind, language, names, type, value,
// free-text fields, parent, file, container) and the relative file name.
// The entity's own fields are in qdb/index/entity_fields.h, which this header
// includes; here are those that ask the libraries, the declaration places or
// the project's files as well. A null entity gives null or 0; texts belong to
// the database and stay valid until it closes or an update ends.
// The library of an entity is in qdb/index/library.h, the unique name in
// qdb/index/entity_names.h, the parameter text in qdb/index/parameter_text.h.
#pragma once
#include <cstdint>

#include "qdb/index/entity_fields.h"

struct QdbEntity;

// A file entity's name without the directories all project files share (the last one kept); null for others.
const char *qdbEntityNameRelative(QdbEntity *entity);
int qdbEntityIsStandard(QdbEntity *entity);  // Ada, Java or Pascal entity of the library "Standard"
QdbEntity *qdbEntityContainer(QdbEntity *entity);  // the file entity whose page shows it; null for unknowns
int qdbEntityIsFunction(QdbEntity *entity);

// Internal.
void qdb_eRelativeNameReset();  // forgets the common prefix; run at open, close and update end

// Other operations of the public interface.
void qdbFileMarkChanged(const char *fileName);  // multi-language project: re-analyse at the next update
const char *qdbBuild();
void qdbHomeSet(const char *path);
void qdbDbTouch();
