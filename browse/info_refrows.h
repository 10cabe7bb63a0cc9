// The reference rows that the Fortran, Java, Jovial and Pascal lists share:
// one row per reference with the kind's name, the related entity's name, the
// language's type and parameter tokens, the reference's place when the list
// shows full references, and the notes "recursive" and, for calls through an
// overridden routine, the virtual row with its own note. What differs between
// the languages is a record of parameters (InfoRowLanguage); the walks that
// expand virtual calls and gather callers along an override chain are here
// too, each stopping at an entity it has passed.
#pragma once
#include <cstdint>

#include "browse/info.h"
#include "browse/info_rows.h"

// What one list asks its rows to show, beyond the language's fixed tokens.
enum {
  INFO_ROW_KIND = 1,    // the reference kind's short name and a blank before the name
  INFO_ROW_TYPE = 2,    // the language's type tokens where the list's options allow them
  INFO_ROW_SIMPLE = 4,  // the simple name (qdbEntityNameSimple) in place of the name
};

struct InfoRowCall {
  InfoField *heading, *row;
  QdbReference *reference;
  const InfoRowOptions *options;
  int show;  // INFO_ROW_... bits
  bool virtualRow;
};

struct InfoRowLanguage {
  int (*isForward)(int32_t referenceKind);  // the shown entity is the row's
  int (*isInverse)(int32_t referenceKind);  // the shown entity is the heading's
  int keepScope;                            // the reference data keeps the scope
  // Virtual rows: a reference of virtualCall kinds whose target has overriddenBy references becomes a row
  // titled virtualTitle; one of virtualCallby kinds whose scope has them, or any row under a virtual row,
  // ends with the note virtualNote. Null virtualCall: no virtual rows.
  const char *virtualCall, *virtualCallby, *overriddenBy, *virtualTitle, *virtualNote;
  int virtualSimpleName;  // a virtual row shows the simple name (else the name)
  // Whether a row of the reference kind may be marked "recursive" (null: every kind).
  int (*marksRecursion)(int32_t referenceKind);
  void (*beforeName)(const InfoRowCall &call);  // tokens between the kind and the name, may be null
  void (*afterName)(const InfoRowCall &call);   // tokens between the name and the place, may be null
  void (*lastNotes)(const InfoRowCall &call, int recursive);  // notes at the end, may be null
};

// The rows of a list: each with the builder (null: it does not expand) and the row's entity; the array and
// its references are freed. Null for no references.
InfoField **infoRefRows(InfoField *heading, InfoFieldBuilder builder, QdbReference **references, int show,
                        const InfoRowLanguage &language);
// 1 when an ancestor of the row that is not a virtual row shows the row's entity (the root counts).
int infoRowRecursive(InfoField *row);
// For a virtual row that keeps its call: 1 and, in refs, the overriders (references of the kinds of the row's
// entity, one per entity) placed where the call is, then a copy of the call itself. Else 0 and null.
int infoVirtualCallRefs(InfoField *row, const char *overriddenByKinds, QdbReference ***refs);
// The callers of the nearest entity: its references of ownKinds, then those of chainKinds of the entity and of
// every routine reached along the first "override" reference of each, an entity passed ending the chain; unique
// keeps one per entity within each set. A new array, or null.
QdbReference **infoCallbyChain(InfoField *field, const char *ownKinds, const char *chainKinds, int unique);
// A line naming the entity of the nearest entity's first reference of the kinds to entities of the kinds (null:
// any): the title and the entity's long name when the field's "Fullname" is on, else its simple name, linked.
// Nothing when there is no such reference.
void infoFirstRefTokens(InfoField *field, const char *referenceKinds, const char *entityKinds, const char *title);
// A line whose tokens its builder adds on first read, appended to the list when it gets tokens (or always),
// else freed. The kept line, or null.
InfoField *infoLazyLine(LsList **list, InfoField *parent, const char *fullName, InfoTokenBuilder builder,
                        int always);
// The token builder of a "Defined in: " line by the first "definein" reference.
void infoDefinedInTokens(InfoField *field);
// The entity of the entity's first reference of the kinds through the field's view, or null.
QdbEntity *infoFirstRefEntity(InfoField *field, QdbEntity *entity, const char *referenceKinds,
                              const char *entityKinds = nullptr);
