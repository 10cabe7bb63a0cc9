// Text diagrams. A line names the file's long name and the target's name,
// either of which can be as long as a path, so lines are built as growing
// texts, never in a fixed buffer. The current-layout reads hold no logic
// beyond finding the line.
#include "qgraph/text_diagram.h"

#include <string>

#include "base/list.h"
#include "base/mem.h"
#include "qgraph/attributes.h"
#include "qgraph/diagram_model.h"
#include "qgraph/graph_access.h"
#include "qgraph/layout_registry.h"
#include "qgraph/text_fit.h"
#include "qgraph/view_properties.h"

namespace {

LayoutRegistry<TextDiagram> registry;

// Runs for each line when its list is destroyed. The kind name and the target are not freed: they
// belong to the database, unlike the two texts the line owns.
void text_refCBlsDestroy(void *datum) {
  auto *line = static_cast<TextDiagramLine *>(datum);
  memFree(line->text, "text_refCBlsDestroy");
  memFree(line->fileName, "text_refCBlsDestroy");
  memFree(line, "text_refCBlsDestroy");
}

const char *lookupText(TextDiagram *text, const char *name) {
  const char *value = nullptr;
  propertyLookup(text->diagram->view, 0, name, text->diagram->options, &value);
  return value;
}

// The text padded with blanks on the right to at least width characters.
std::string padded(const std::string &text, size_t width) {
  // A longer text is returned whole, so an overlong kind name pushes the later columns to the
  // right and loses nothing.
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// The kind takes 10 columns and the line number 4: "Call" is followed by 6 blanks and "12" by 2
// before the fixed separators. Null parts are written as empty texts.
std::string lineText(const TextDiagramLine &line, const char *name) {
  return "    " + padded(line.kindName ? line.kindName : "", 10) + "  FILE: " + (line.fileName ? line.fileName : "") +
         "   LINE: " + padded(std::to_string(static_cast<unsigned long>(line.line)), 4) + "   " + (name ? name : "");
}

// The index counts from 0 and lsGetData from 1, so index 0 asks for position 1. Negative indexes
// are refused before that shift, which would turn -1 into position 0.
TextDiagramLine *currentLine(int index) {
  TextDiagram *current = registry.current();
  if (!current || index < 0) return nullptr;
  return static_cast<TextDiagramLine *>(lsGetData(current->lines, index + 1));
}

}  // namespace

// The zeroed record starts with a null title and intro. The layout is not yet attached to the
// diagram; text_diagCreate does that.
void text_diagNew(Diagram *diagram, TextDiagram **text) {
  auto *made = static_cast<TextDiagram *>(memAllocZero(sizeof(TextDiagram), "text_diagNew"));
  made->diagram = diagram;
  made->entity = diagram ? diagram->entity : nullptr;
  made->lines = lsCBNew(text_refCBlsDestroy);
  *text = made;
}

// The old layout goes first, while diagram->text still points to it. text_diagDestroy accepts
// null, so a first creation takes the same path.
void text_diagCreate(Diagram *diagram) {
  if (!diagram) return;
  text_diagDestroy(diagram->text);
  TextDiagram *text = nullptr;
  text_diagNew(diagram, &text);
  diagram->text = text;
  text_diagLoad(text);
  text_diagLayout(text);
}

void text_diagCreateCurrent(Diagram *diagram) {
  text_diagCreate(diagram);
  if (diagram) text_registryAdd(diagram->text);
}

// Can be repeated on a loaded layout: the new intro is expanded before the old one is freed, and
// the lines are replaced as a whole. Line texts handed out earlier by the index reads are freed
// with the old list.
void text_diagLoad(TextDiagram *text) {
  if (!text) return;
  Diagram *diagram = text->diagram;
  char *intro = attribExpand(lookupText(text, "Intro"), nullptr, text->entity);
  memFree(text->intro, "text_diagLoad");
  text->intro = intro;
  LsList *entityKinds = kindListExcluding(diagram->view, diagram->options, "Entity", "ExcludeEntityList",
                                          "ExcludeEntity");
  LsList *relationKinds = nullptr;
  propertyLookup(diagram->view, 0, "Relation", diagram->options, &relationKinds);
  lsDestroy(text->lines);
  text->lines = lsCBNew(text_refCBlsDestroy);
  LsList *references = nullptr;
  dgReferenceList(text->entity, relationKinds, entityKinds, &references);
  for (LsElement *e = references->first; e; e = e->next) {
    auto *reference = static_cast<DgReference *>(e->datum);
    auto *line = static_cast<TextDiagramLine *>(memAllocZero(sizeof(TextDiagramLine), "text_diagLoad"));
    int kind = 0;
    // The file name is written straight into the record, which owns it from then on.
    dgReferenceInfo(reference, &kind, &line->fileName, &line->line, nullptr, &line->target);
    line->kindName = dgKindLongname(kind);
    char *name = attribExpand("[name]", nullptr, line->target);
    line->text = memString(lineText(*line, name).c_str(), "text_diagLoad");
    memFree(name, "text_diagLoad");
    lsAdd(text->lines, LS_LAST, line);
  }
  dgReferenceListDestroy(references);
  lsDestroy(entityKinds);
  lsDestroy(relationKinds);
}

const char *text_diagLayout(TextDiagram *text) {
  if (!text) return nullptr;
  // fmt_oneLine frees the expanded text and returns a new one, so only its result has to be kept.
  // A title of two lines, "A" and "B", becomes "A B".
  char *title = fmt_oneLine(attribExpand(lookupText(text, "Title"), nullptr, text->entity));
  memFree(text->title, "text_diagLayout");
  text->title = title;
  return title;
}

void text_diagReload(TextDiagram *text) {
  text_diagLoad(text);
  text_diagLayout(text);
}

// The registry forgets the layout before its memory goes, so the current-layout reads cannot reach
// a freed record. diagram->text is cleared only when it still names this layout, so a newer one is
// left in place.
void text_diagDestroy(TextDiagram *text) {
  if (!text) return;
  registry.forget(text);
  lsDestroy(text->lines);
  memFree(text->title, "text_diagDestroy");
  memFree(text->intro, "text_diagDestroy");
  if (text->diagram && text->diagram->text == text) text->diagram->text = nullptr;
  memFree(text, "text_diagDestroy");
}

// ---- current layouts ----

void text_registryAdd(TextDiagram *text) { registry.add(text); }

TextDiagram *text_registryCurrent() { return registry.current(); }

int text_registryCount() { return registry.count(); }

TextDiagram *text_registryAt(int index) { return registry.at(index); }

int text_registrySetCurrent(int index) { return registry.makeCurrent(index); }

// Removes the diagram rather than the layout alone; the layout goes with its owner.
void text_registryDestroyCurrent() {
  TextDiagram *current = registry.current();
  if (current && current->diagram) diagListRemove(current->diagram);
}

// The caller owns the returned copy, which is an empty text, not null, when there is no current
// layout or no title.
char *get_TextDrawingTitle() {
  TextDiagram *current = registry.current();
  return memString(current && current->title ? current->title : "", "get_TextDrawingTitle");
}

char *get_TextDrawingIntro() {
  TextDiagram *current = registry.current();
  return memString(current && current->intro ? current->intro : "", "get_TextDrawingIntro");
}

int text_lineCount() { return text_registryCurrent() ? lsCount(text_registryCurrent()->lines) : 0; }

int text_lineNumber(int index) {
  TextDiagramLine *line = currentLine(index);
  return line ? line->line : 0;
}

const char *text_lineKindName(int index) {
  TextDiagramLine *line = currentLine(index);
  return line ? line->kindName : nullptr;
}

const char *text_lineFileName(int index) {
  TextDiagramLine *line = currentLine(index);
  return line ? line->fileName : nullptr;
}

const char *text_lineTargetName(int index) {
  TextDiagramLine *line = currentLine(index);
  return line ? dgEntityName(line->target) : nullptr;
}

const char *text_lineText(int index) {
  TextDiagramLine *line = currentLine(index);
  return line ? line->text : nullptr;
}
