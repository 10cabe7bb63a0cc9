// What the languages' information lists share: ordering a reference array by
// a field's "Sort" choice with the language's own order of reference kinds,
// and the metric lines of a "Metrics" heading. Each language keeps its row
// tokens; these pieces are the same for all of them.
#pragma once
#include <cstdint>

#include "browse/info.h"

struct InfoField;
struct LsList;
struct QdbEntity;
struct QdbReference;

// Reference kinds by short name: the listed names first, in their order, then the others by name
// (names without regard to case); <0, 0 or >0. The list is null-terminated, null for none.
int infoKindOrderCompare(int32_t kindA, int32_t kindB, const char *const *kindOrder);
// Reorders a null-terminated array in place by the field's effective "Sort": Name (entity name, long with
// "Fullname" on, then file, line, column, kind order), File (file, line, column, short name, kind order),
// Reference (kind order, file, line, column, short name); None keeps the order. Equal keys keep theirs.
void infoRefsSort(InfoField *field, QdbReference **references, const char *const *kindOrder);
// The same with the choice given (0x100 ... 0x800, anything else keeps the order); longNames orders Name by
// long names.
void infoRefsSortAs(QdbReference **references, const char *const *kindOrder, uint32_t sort, int longNames);

// The display options the rows of one list take from the list's field and its ancestors, read once.
struct InfoRowOptions {
  int fullname, type, returnType, parameter, reference;
  uint32_t filename, value, defnFile;
  explicit InfoRowOptions(InfoField *field);
};

// The place of a reference row: two blanks, the file's name linked to the file, the opening text
// ("(" or " ("), the line and ")".
void infoPlaceTokens(InfoField *row, const char *fileName, QdbEntity *file, int32_t line, const char *open);
// A list of one row under the field holding only the note ("none").
InfoField **infoNoteRows(InfoField *field, const char *note);
// "(" and the type tokens of the entity's parameters (references of the kinds to entities of the kinds, one
// per entity, through the view's cache) separated by ",", then ")"; without parameters the parentheses
// only when always is set.
void infoParameterTokens(InfoField *row, QdbEntity *entity, const char *referenceKinds, const char *entityKinds,
                         int always, void (*typeTokens)(InfoField *row, QdbEntity *parameter));
// A type text as its entity's type: cut at the first "=", blanks and tabs at its end removed (the first
// character stays), linked to the type's entity; a missing or empty text gives the note instead, linked too.
void infoTokensTypeCut(InfoField *field, const char *typeText, QdbEntity *typeEntity, const char *emptyNote);

// A file entity's name by a "Filename" choice (infoOptFilename): Long, Relative, else the short name.
const char *infoFileName(uint32_t filenameChoice, QdbEntity *file);

// A metric line: the value cut toward zero (saturated to the int range) and the name, "%-4d (%s)".
// The buffer gets at most size bytes with the terminating zero.
void infoMetricText(char *buffer, int size, double value, const char *name);
// 1 when a metric of the null-terminated name list exists and is defined for the entity.
int infoMetricsApply(QdbEntity *entity, const char *const *names);
// The rows of a metrics heading for the nearest entity: one text line per listed metric that exists and is
// defined for it, in list order; null when none.
InfoField **infoMetricRows(InfoField *field, const char *const *names);

// One row of a language's definition table: infoFieldDefine's arguments after the language label.
struct InfoDefinitionRow {
  const char *title;
  uint32_t optionWord;
  int userValue, startState, recursive;
};
void infoDefinitionsRegister(const char *language, const InfoDefinitionRow *rows, int count);
// "language title" of row index (a buffer reused by the next call), null outside the table.
const char *infoDefinitionRowName(const char *language, const InfoDefinitionRow *rows, int count, int index);

// A line that is always kept: a new field with its title token (and the builder of its children, if any),
// appended to the list.
InfoField *infoTitleLine(LsList **list, InfoField *parent, const char *fullName, const char *title,
                         InfoFieldBuilder builder = nullptr);
