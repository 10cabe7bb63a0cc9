// Graphic filters: the project's list of filters that hide or collapse nodes
// of the graphical views, and its enabled flag. A filter looks at one text of
// an entity (its long name, its container's file name or its type text) and
// matches it against a wildcard pattern. The list and the flag are kept in the
// project-level settings GraphicFilters and GraphicFiltersEnable (with the
// language's older GraphicsHide keys as the fallback) and shared by the whole
// process: every GraphicFilterSet sees the same ones.
#pragma once
#include <regex.h>

#include <string>

struct QdbEntity;

enum { FILTER_LONG_NAME = 1, FILTER_DEFINITION_FILE = 2, FILTER_TYPE_TEXT = 3 };           // criteria
enum { FILTER_HIDE_NODE = 1, FILTER_HIDE_SUB_NODES = 2, FILTER_COLLAPSE_SUB_NODES = 3 };  // actions

class Filter {
 public:
  // Copies the text and compiles its pattern for the open database's letter case.
  Filter(int criterion, const char *text, int action);
  ~Filter();
  Filter(const Filter &) = delete;
  Filter &operator=(const Filter &) = delete;

  static Filter *Decode(const char *stored);  // a new filter, or null for a text it cannot read
  char *Encode() const;                       // the stored form; the caller frees it (memFree)
  int matches(QdbEntity *entity) const;       // 1 when the criterion's text matches the pattern
  int matchesText(const char *text) const;    // the pattern against a text the caller chose

  static const char *criterionLabel(int criterion);  // the GUI's text; null outside 1..3
  static const char *actionLabel(int action);        // likewise

  int criterion;
  std::string text;
  int action;
  regex_t *pattern;  // owned
  bool wholePath;    // a definition-file filter naming folders matches the container's full path
};

class GraphicFilterSet {
 public:
  virtual ~GraphicFilterSet() = default;
  // Each loads the list when needed and stores the whole set after a change; no change stores nothing.
  virtual void add(int criterion, const char *text, int action);     // unless an equal filter is there
  virtual void remove(int criterion, const char *text, int action);  // the first equal filter
  virtual void setEnabled(int flag);

  int isEnabled();
  // Three parallel arrays in list order (texts NULL-terminated), reused by the next call; the count.
  int List(int **criteria, const char ***texts, int **actions);
  int actionFor(QdbEntity *entity);  // 0 while disabled or when no filter matches
  static const char *entityText(QdbEntity *entity, int criterion);  // null for another criterion
  void load();          // the stored filters (undecodable ones dropped) and the flag
  void WriteFilters();  // stores every filter, encoded, and the flag
};
