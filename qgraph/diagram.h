// The diagram model: one view laid out for one entity, bound to the host
// that measures its texts and hears its progress, and kept in the one
// process-wide list of live diagrams, from which it is destroyed. A diagram
// owns its host, its own copy of the view's options and its engine's layout.
#pragma once

struct OptionList;
struct DeclDiagram;
struct QdbEntity;
struct TextDiagram;
struct TreeDiagram;
struct ViewConfig;

// What a diagram engine asks of whoever wants its layout. The base counts
// units of work and reports a percentage every step-th unit.
class DiagHost {
 public:
  DiagHost() = default;
  virtual ~DiagHost();  // frees the progress text
  DiagHost(const DiagHost &) = delete;
  DiagHost &operator=(const DiagHost &) = delete;

  virtual int FontSize() = 0;  // points
  virtual int KeepsCurrent();  // 1: new layouts become the current one of their engine; the base says 0
  virtual void SetFont(const char *family, int size) = 0;
  virtual void Progress(int percent, const char *text);  // percent -1 without a total; the base ignores it
  // Size of a text that may hold line breaks, in registry colours; background 0 is the host's own.
  virtual void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) = 0;

  void SetText(const char *text);  // copied
  void SetTotal(int n);            // n <= 0 counts as 1; step total/100 within 1..100
  void Reset(int step);            // no total; step -1 switches counting and reports off
  void Tick();                     // one unit of work

  char *text = nullptr;
  int total = 0;
  int count = 0;
  int step = 1;
};

struct Diagram {
  ViewConfig *view;      // null without a definition
  int kind;              // VIEW_ALIAS, VIEW_DECL, VIEW_LIST, VIEW_TREE; 0 without a view
  OptionList *options;   // owned copy
  QdbEntity *entity;
  DiagHost *host;        // owned
  TreeDiagram *tree;     // kind VIEW_TREE's layout, owned
  DeclDiagram *decl;     // kind VIEW_DECL's layout, owned
  TextDiagram *text;     // a text layout made through the text engine, owned
};

// Takes the host on every path. An Alias view gives the diagram of the view it stands for at a
// related entity, or null (the host then is gone). layout 0 leaves a tree empty until diagReload.
Diagram *diagNew(ViewConfig *view, QdbEntity *entity, OptionList *options, DiagHost *host, int layout);
// The Alias step of diagNew: resolves the alias diagram, hands its host over and removes it.
Diagram *diagAliasNew(Diagram *alias, int layout, OptionList *options);
// A new live diagram with a copy of the layout on the new host (taken); relayout lays it out again.
Diagram *diagCopy(Diagram *diagram, DiagHost *host, int relayout);
void diagListRemove(Diagram *diagram);  // destroys it when it is live; anything else is left alone
void diagListClear();                   // destroys every live diagram
int diagListCount();

void diagRelayout(Diagram *diagram);
void diagReload(Diagram *diagram, int keepExpansion);
void diagAbort(Diagram *diagram);
int diagAborted(Diagram *diagram);
int diagFilteredCount(Diagram *diagram);
void diagSize(Diagram *diagram, int *width, int *height);
int diagPropertyInt(Diagram *diagram, const char *name);  // integer, enumeration or colour properties

const char *diagOptionValue(Diagram *diagram, const char *name);  // null when missing
// 1 without a diagram or options; 0 when nothing changed; else the option's update level.
int diagOptionSet(Diagram *diagram, const char *name, const char *value);
// Null-terminated arrays of this module's own until the same call is made again.
const char *const *diagOptionNames(Diagram *diagram, int withScale);
const char *const *diagOptionValues(Diagram *diagram, const char *name);
