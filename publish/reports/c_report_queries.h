// What the C/C++ reports are about: the queries that select and sort each
// report's entities, the rule that tells a used function, and the texts by
// which the reports show an entity or a reference. Lists are new base lists
// of entity handles that the caller owns; texts with numbers live in buffers
// the next call of the same operation reuses, names in the database.
#pragma once

#include <cstdint>

struct LsList;
struct QdbEntity;
struct QdbReference;

LsList *creport_queryFiles();
LsList *creport_queryDictionary();
LsList *creport_queryObjects();
LsList *creport_queryTypes();
LsList *creport_queryFunctions();
LsList *creport_queryMacros();
LsList *creport_queryHeaders();
LsList *creport_queryKnownFunctions();
LsList *creport_queryClasses();
LsList *creport_queryNone();
LsList *creport_queryUnusedFunctions();
LsList *creport_queryUnusedObjects();

// By report name without case, equal names by entity id, each entity once. Both consume their array.
LsList *creport_SortEntities(QdbEntity **entities);
LsList *creport_SortRefEntities(QdbReference **references);  // the entities the references name
int creport_FunctionIsUsed(QdbEntity *function, int checkOverloads);

const char *crep_EntityNameText(QdbEntity *entity);  // files by short (or, switched on, long) name; "" for none
// The report name of the file where the entity is defined, else declared, or null; line "0" then. The file
// entity also goes into *file when asked.
const char *crep_EntityDefWhere(QdbEntity *entity, const char **line, QdbEntity **file = nullptr);
const char *crep_EntityKindText(QdbEntity *entity);
const char *crep_EntityTypeText(QdbEntity *entity);
const char *crep_EntityIdText(QdbEntity *entity);
const char *crep_RefKindText(QdbReference *reference);  // "Virtual Call", "Inactive" or the kind's name
const char *crep_RefFileText(QdbReference *reference);
const char *crep_RefLineText(QdbReference *reference);
const char *crep_RefEntityText(QdbReference *reference, QdbEntity **entity);

// The longest name among a list's entities: short names (files), else report names.
int creport_ShortNameWidth(LsList *entities);
int creport_NameWidth(LsList *entities);
// Blanks between the columns of a cross-reference or an unused line; never negative.
int creport_RefFill(const char *kind, const char *file, const char *line);
int creport_UnusedFill(int width, const char *name, const char *line);
