// Diagram graph access: the one layer through which the view registry, the
// diagram engines and the attribute expander read the analysis database. It
// gives an entity's related entities and references filtered by relation and
// target kinds, the names and texts of entities and kinds, and the kinds the
// database knows. Records handed out are copies the caller owns.
//
// Kind id lists are LsLists of kind ids held as plain integers (dgKindId /
// dgKindListAdd). A missing or empty list stands for every kind. A list that
// was given but selects nothing holds only the id 0, which no entity or
// reference has (see view_kinds.h), so it admits nothing here.
#pragma once
#include <cstdint>

struct LsList;
struct QdbEntity;

struct DgRelation {
  int kind;           // reference kind id
  QdbEntity *source;  // the entity whose references were read
  QdbEntity *target;  // the entity the reference points to
};

struct DgReference {
  int kind;
  QdbEntity *source;
  QdbEntity *target;
  QdbEntity *file;  // the file entity the reference lies in
  int line;
  int column;
};

// Kind id lists.
int dgKindListId(const void *datum);          // the kind id an element holds
void dgKindListAdd(LsList *list, int kind);   // appends a kind id
int dgKindIn(int kind, LsList *list);         // 1 when the list is missing, empty or holds the id
int dgEntityKindIn(LsList *list, QdbEntity *entity);

// Relations: one per target entity, in the database's order. The new list owns its
// records (lsDestroy frees them).
void dgRelationList(QdbEntity *entity, LsList *relationKinds, LsList *entityKinds, LsList **list);
void dgRelationInfo(DgRelation *relation, int *kind, QdbEntity **source, QdbEntity **target);  // outs optional
int dgRelationKind(DgRelation *relation);             // 0 for null
QdbEntity *dgRelationTarget(DgRelation *relation);    // null for null
DgRelation *dgRelationCopy(DgRelation *relation);     // null for null
void dgRelationDestroy(DgRelation *relation);
void dgRelationCBDestroy(void *relation);  // as an LsList free callback

// References: every kept reference, duplicates included, in the database's order.
// The new list owns its records: lsDestroy or dgReferenceListDestroy frees them.
void dgReferenceList(QdbEntity *entity, LsList *relationKinds, LsList *entityKinds, LsList **list);
// Outs optional; the file name is a new copy of the file entity's long name (null without a file).
void dgReferenceInfo(DgReference *reference, int *kind, char **fileName, int *line, QdbEntity **source,
                     QdbEntity **target);
void dgReferenceDestroy(DgReference *reference);
void dgReferenceCBDestroy(void *reference);  // as an LsList free callback
void dgReferenceListDestroy(LsList *list);

// 1 when the entity has a reference of a listed kind (with inverse set: of a listed kind's
// inverse); 1 for a missing or empty list.
int dgEntityHasRelation(QdbEntity *entity, LsList *kinds, int inverse);

// Entities. Texts without "new" belong to the database (the unique name to its reused buffer).
void dgEntityKind(QdbEntity *entity, int *kind, int *second);  // second, when given, is set to 0
int dgEntityKindId(QdbEntity *entity);
const char *dgEntityLongname(QdbEntity *entity);
const char *dgEntityName(QdbEntity *entity);
const char *dgEntitySimplename(QdbEntity *entity);
const char *dgEntityType(QdbEntity *entity);
const char *dgEntityUniquename(QdbEntity *entity);
const char *dgEntityRelname(QdbEntity *entity);  // a file's relative name; null for other entities
QdbEntity *dgEntityParent(QdbEntity *entity);
QdbEntity *dgEntityContainer(QdbEntity *entity);  // the entity whose page holds it
int dgEntityId(QdbEntity *entity);
int dgEntityIsFile(QdbEntity *entity);
// Where the entity is defined, else declared; the file name, when asked for, is a new copy of
// the file's long name (null when there is none).
void dgEntityFilename(QdbEntity *entity, char **fileName, int *line);
// A new plain list of every entity whose kind the list admits; the second argument is not used.
void dgEntityList(LsList *kinds, void *unused, LsList **list);
QdbEntity *dgEntityByUniquename(const char *uniqueName);
// The entity that the name refers to in the named file nearest to the line (then the column),
// and the line of that reference (0 when the lookup needed none); with exact set, a file name and a line are needed and a result
// on another line gives none. Both outputs start as none.
void dgEntityLookup(const char *name, const char *fileName, int line, int column, int exact, QdbEntity **entity,
                    int *foundLine);
int dgFileLineActive(QdbEntity *file, int line);
// Libraries have no view of their own: no name, flag 1.
void dgLibraryInfo(QdbEntity *entity, char **name, int *flag);
// The project values of metrics 13, 14, 17 and 22, each truncated.
void dgProjectMetrics(int *first, int *second, int *third, int *fourth);
void dgListNew(LsList **holder);

// Kinds and attributes.
void dgEntitykindList(LsList **list);    // every entity kind id the database knows, new list
void dgRelationkindList(LsList **list);  // every reference kind id
void dgEntitykindInfo(int kind, char **name);    // new copy of the long name
void dgRelationkindInfo(int kind, char **name);  // new copy of the long name
const char *dgKindLongname(int kind);
const char *dgKindShortname(int kind);

// Attribute kinds 1..6: "Fullname", "Kind", "Name", "Shortname", "Simplename", "Type".
enum { DG_ATTRIB_FULLNAME = 1, DG_ATTRIB_KIND, DG_ATTRIB_NAME, DG_ATTRIB_SHORTNAME, DG_ATTRIB_SIMPLENAME,
       DG_ATTRIB_TYPE };
void dgAttribkindList(LsList **list);                        // new list of 1..6
void dgAttribkindInfo(int number, char **name, int *second); // new copy; other numbers leave name unset
void dgAttribLookup(QdbEntity *entity, int number, char **text);  // new copy, null when absent
int dgAttribkindIsName(int number);                          // 1 for 3..5
