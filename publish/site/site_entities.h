// The site entity set: which entities of the open database get a page of the
// navigational site (and so links from every other page), where each is
// shown, and the names by which its place in the project is told. The kind
// list of the set lives from one call of siteEntityList to the next; the
// Standard library list from its first use to siteStandardLibraryFree.
#pragma once

struct QdbEntity;

// A new array (qdbListEntityFree) of the site entities in the database's order, and its size.
void siteEntityList(QdbEntity ***array, int *count);
// 1 when the set's kind list exists, holds the entity's kind and the entity is not of Standard.
int siteEntityHasPage(QdbEntity *entity);
void siteEntityKindsFree();  // forgets the kind list (the next siteEntityList makes it again)

int siteIsStandard(QdbEntity *entity);  // Ada: its library is "standard"; always 0 for C/C++
void siteStandardLibraryFree();

// The file, line and column where the entity is shown; null, 0, 0 when it has none.
void siteEntityLocation(QdbEntity *entity, QdbEntity **file, int *line, int *column);

// A new array (memFree, not the entities) of every file entity, null-terminated; 0, or 1 with null and 0.
int getAllocatedFileList(QdbEntity ***array, int *count);

// New texts (memFree). The parents between the entity's page-holding container and the entity,
// joined with '/'; null when there are none or the entity is its own container.
char *getEntityPath(QdbEntity *entity);
// The container's long name, the parents and the entity's name joined with '/'.
char *getFullPath(QdbEntity *entity);
