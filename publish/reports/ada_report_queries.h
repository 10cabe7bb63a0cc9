// What the Ada reports are about: the queries that select and sort each
// report's entities, the rules by which a with or use clause is not needed,
// and the texts by which the reports name entities and references. Lists are
// new base lists of entity handles that the caller owns; entities of library
// "standard" are never listed. Texts with numbers live in buffers the next
// call of the same operation reuses, names in the database; "" stands for none.
#pragma once

#include <string>
#include <vector>

struct LsList;
struct QdbEntity;
struct QdbReference;

LsList *report_queryFiles();
LsList *report_queryDictionary();
LsList *report_queryProgramUnits();
LsList *report_queryObjects();
LsList *report_queryTypes();
LsList *report_queryExceptions();
LsList *report_queryInstances();
LsList *report_queryRenames();
LsList *report_queryDeclarationRoots();
LsList *report_queryInvocationRoots();
LsList *report_querySimpleInvocation();
LsList *report_queryWithRoots();
LsList *report_querySimpleWith();
LsList *report_queryComplexity();
LsList *report_queryMetricUnits();
LsList *report_queryNone();
LsList *report_queryUnusedObjects();
LsList *report_queryUnusedTypes();
LsList *report_queryUnusedProgramUnits();
LsList *report_queryWithsNotNeeded();
LsList *report_queryUsesNotNeeded();

// By report name (long name) without case, equal names by ascending id, each entity once; both consume the array.
LsList *report_SortEntities(QdbEntity **entities);
LsList *report_SortLongNames(QdbEntity **entities);
// File order: short names without case (unless full names are on), then long names without case, then bytes.
int report_CBCompareFile(QdbEntity *a, QdbEntity *b);

// A unit's with (use) clauses that nothing in the unit needs, in reference order; the caller frees them
// with qdbListReferenceFree. Count may be null.
QdbReference **report_listWithsNotNeededReferences(QdbEntity *unit, int *count);
QdbReference **report_listUsesNotNeededReferences(QdbEntity *unit, int *count);
// On: the accesses of each withed (used) unit are read once until switched off (a run, in which the
// database does not change); off forgets them.
void report_AccessCache(int on);
// The with (use) clause references of the units' candidates and the file order of the files they lie in.
LsList *report_FilesOfWiths(LsList *units);
LsList *report_FilesOfUses(LsList *units);
LsList *report_FilesOfDeclarations(LsList *entities);

const char *rep_EntityNameText(QdbEntity *entity);  // short name, or long name as the full-name switches say
const char *rep_EntityNameForReport(int report, QdbEntity *entity);  // the trees of ids 4, 7, 8: long name
const char *rep_EntityLongNameText(QdbEntity *entity);
const char *rep_EntityShortNameText(QdbEntity *entity);
const char *rep_EntityKindText(QdbEntity *entity);
const char *rep_EntityTypeText(QdbEntity *entity);
const char *rep_EntityIdText(QdbEntity *entity);
// The declaring file's report name ("" for none), its entity (null) and the line ("0").
const char *rep_EntityDeclWhere(QdbEntity *entity, QdbEntity **file, const char **line);
const char *rep_RefKindText(QdbReference *reference);
const char *rep_RefFileText(QdbReference *reference);
const char *rep_RefLineText(QdbReference *reference);
const char *rep_RefEntityText(QdbReference *reference, QdbEntity **entity);
const char *rep_RefEntityLongText(QdbReference *reference, QdbEntity **entity);
// "(parameters)" as the profiles switch says, else "".
std::string rep_ProfileText(QdbEntity *entity);

// The longest name among a list's entities: short names, or report names.
int report_ShortNameWidth(LsList *entities);
int report_NameWidth(LsList *entities);
// The longest report name of a withed (used) entity among the units' not-needed clauses.
int report_NotNeededWidth(LsList *units, int uses);
