// Text diagrams: a view of an entity as text rather than a drawing: a
// title, an introduction and one line per reference of the entity that the
// view's relation and entity kinds select, naming the reference kind, the
// file and line it lies at and the entity it refers to. No view kind makes
// one on its own; a host asks for one on a diagram with text_diagCreate.
#pragma once

struct Diagram;
struct LsList;
struct QdbEntity;

struct TextDiagramLine {
  char *text;            // owned: the formatted line
  const char *kindName;  // the reference kind's long name (a database text)
  char *fileName;        // owned: long name of the file the reference lies in
  int line;
  QdbEntity *target;     // the entity referred to
  int reserved;          // 0
};

struct TextDiagram {
  Diagram *diagram;   // owner
  QdbEntity *entity;
  char *title;        // owned; null until laid out
  char *intro;        // owned; null until loaded
  LsList *lines;      // owned TextDiagramLines, in the database's order of the references
};

void text_diagNew(Diagram *diagram, TextDiagram **text);  // no title, no intro, no lines
// A new text layout of the diagram (replacing one it had), loaded and laid out.
void text_diagCreate(Diagram *diagram);
void text_diagCreateCurrent(Diagram *diagram);  // the same, registered as the current text layout
void text_diagLoad(TextDiagram *text);           // the intro and the lines
const char *text_diagLayout(TextDiagram *text);  // the title, one line; owned by the layout
void text_diagReload(TextDiagram *text);
void text_diagDestroy(TextDiagram *text);

// Registered text layouts and the current one, for an interactive host.
void text_registryAdd(TextDiagram *text);
TextDiagram *text_registryCurrent();
int text_registryCount();
TextDiagram *text_registryAt(int index);  // from 0 in registration order; null out of range
int text_registrySetCurrent(int index);   // 1 when the index named a layout, which is now current
void text_registryDestroyCurrent();       // destroys the current layout's diagram; none is current then
// Plain reads of the current text layout; texts without "new" stay the layout's. Lines by
// index from 0; an index out of range, or no current layout, gives 0 or null.
char *get_TextDrawingTitle();  // new copy
char *get_TextDrawingIntro();  // new copy
int text_lineCount();
int text_lineNumber(int index);
const char *text_lineKindName(int index);
const char *text_lineFileName(int index);
const char *text_lineTargetName(int index);  // the target's display name
const char *text_lineText(int index);
