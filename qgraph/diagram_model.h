// The diagram model: one view laid out for one entity, bound to the host
// that measures its texts and hears its progress, and kept in the one
// process-wide list of live diagrams, from which it is destroyed. A diagram
// owns its host, its own copy of the view's options and its engine's layout.
// The engines sit above this model and include it for the record; the list
// frees a layout through the destroyers the diagram module hands over.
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

// How the live list frees a diagram's layouts: the engines' destroyers, handed over by the module
// that makes diagrams before it makes the first one.
struct DiagEngineOps {
  void (*destroyTree)(TreeDiagram *tree);
  void (*destroyDecl)(DeclDiagram *decl);
  void (*destroyText)(TextDiagram *text);
};
void diagEngineOpsSet(const DiagEngineOps *ops);

// A new live diagram with a copy of the options and no layout; the host is taken.
Diagram *diagRecordNew(ViewConfig *view, int kind, QdbEntity *entity, OptionList *options, DiagHost *host);
void diagListRemove(Diagram *diagram);  // destroys it when it is live; anything else is left alone
void diagListClear();                   // destroys every live diagram
int diagListCount();
