// Where an entity is declared or defined, for every language, and for Ada
// where its spec, body, stub, private part, incomplete declaration or
// instance lies: the first of the entity's references whose kind the lookup
// selects. Each gives 0 when it found the place and 1 when not; the out
// arguments may each be null and receive null, 0 and 0 when nothing is found.
#pragma once
#include <cstdint>

struct QdbEntity;

// C: files that were found give themselves (line 1, column 0).
int cEntityDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int cEntityMemberDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);  // members only
int cEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);

// Java, Pascal, Jovial and Fortran definitions; a file that is not unknown gives itself.
int javaEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int pasEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int jovEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int ftnEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);

// Ada.
int adaEntityDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntitySpec(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityBody(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityStub(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityPrivate(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityInstance(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityIncomplete(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
// The same lookups of the generic unit the entity is an instance of.
int adaEntityInstanceDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityInstanceSpec(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
int adaEntityInstanceBody(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column);
