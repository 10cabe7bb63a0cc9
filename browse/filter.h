// Entity filters: named, predefined selections of the open database's entities
// ("Functions", "Files Tree", "Root Calls") per language, each with its order,
// display name and layout. The filters of the open database are made on first
// use and dropped when it closes or an update begins; a filter is expanded into
// its sorted entities only when asked. For the publisher: the files-tree filter
// is the one whose layout (filterLayout) is 2; display 2 means names.
#pragma once
#include <cstdint>

#include "browse/filter_select.h"  // filterSelect and the tables' selections

struct QdbEntity;

using filterDetailFunction = const char *(*)(QdbEntity *entity);
using FilterProgress = void (*)(double fraction);  // 0.0 to 1.0

enum { FILTER_LAYOUT_LIST = 0, FILTER_LAYOUT_NAME_TREE = 1, FILTER_LAYOUT_FILES_TREE = 2 };

struct BrowserFilter {
  char *title;
  int open;   // 1 when made; 0 after filterSetClosed
  int count;  // entities after expansion
  QdbEntity **entities;  // null-terminated, sorted; null until expanded
  const char **names;    // display names parallel to entities; the texts belong to the database
  char *kinds, *library;
  filterSelect select;
  filterDetailFunction detailFunction;
  char *hasKinds, *hasEntityKinds, *hasNotKinds, *hasNotEntityKinds;
  char *top;
  char *layoutArgument;
  int mode;     // detail: 0 none, 1 long name, 2 the parent's long name
  int layout;   // FILTER_LAYOUT_*
  int display;  // 0 long name, 1 relative file name, 2 name; others none
  int sort;     // 0 long name, 1 relative file name without case, 2 name, 3 name without case
};

// The filters of the open database's languages, owned by the module; none and 0 without a database.
void filterList(BrowserFilter ***filters, int *count, int caseArgument);
BrowserFilter *filterLookup(const char *title);  // a language filter, title without regard to case
void filterDbRead();  // drops every filter; made again on the next request

const char *filterName(BrowserFilter *filter);
int filterOpen(BrowserFilter *filter);
int filterLayout(BrowserFilter *filter, const char **argument);
int filterNoCase(BrowserFilter *filter);
const char *filterEntityDetail(BrowserFilter *filter, QdbEntity *entity);
int filterHasDetail(BrowserFilter *filter);
// Expands the filter once; the arrays belong to the filter. Progress may be null.
void filterExpand(BrowserFilter *filter, QdbEntity ***entities, const char ***names, int *count,
                  FilterProgress progress);

// Making filters: a language label prefixes the title in a database of several languages.
BrowserFilter *filterNew(const char *language, const char *title);  // none when the title is taken
BrowserFilter *filterFilterAlloc();
void filterFilterFree(BrowserFilter *filter);
void filterReset(BrowserFilter *filter);  // forgets the expansion
// Each setter resets the filter first and returns it; texts are copied.
BrowserFilter *filterSetKinds(BrowserFilter *filter, const char *kinds);
BrowserFilter *filterSetLibrary(BrowserFilter *filter, const char *library);
BrowserFilter *filterSetRefs(BrowserFilter *filter, const char *hasKinds, const char *hasEntityKinds,
                             const char *hasNotKinds, const char *hasNotEntityKinds);
BrowserFilter *filterSetTop(BrowserFilter *filter, const char *kinds);
BrowserFilter *filterSetSelect(BrowserFilter *filter, filterSelect select);
BrowserFilter *filterSetDetailFunction(BrowserFilter *filter, filterDetailFunction detail);
BrowserFilter *filterSetLayout(BrowserFilter *filter, int layout, const char *argument);
BrowserFilter *filterSetSort(BrowserFilter *filter, int sort);
BrowserFilter *filterSetDisplay(BrowserFilter *filter, int display);
BrowserFilter *filterSetMode(BrowserFilter *filter, int mode);
BrowserFilter *filterSetClosed(BrowserFilter *filter);  // no reset

// Steps of the expansion: each releases its input and returns a new array, or the input unchanged
// when it has nothing to do. A kind text that names no kind admits no reference.
void filterRefs(const char *hasKinds, const char *hasEntityKinds, const char *hasNotKinds,
                const char *hasNotEntityKinds, QdbEntity **entities, QdbEntity ***result);
void filterTop(const char *topKinds, QdbEntity **entities, QdbEntity ***result);
