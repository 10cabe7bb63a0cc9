// What the languages' information lists share: ordering a reference array by
// a field's "Sort" choice with the language's own order of reference kinds,
// and the metric lines of a "Metrics" heading. Each language keeps its row
// tokens; these pieces are the same for all of them.
#pragma once
#include <cstdint>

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

// A single line that is always kept: a new field with its title token, appended to the list.
InfoField *infoTitleLine(LsList **list, InfoField *parent, const char *fullName, const char *title);
