// Services around the graph views for the GUI: opening and closing the
// database with the messages the GUI shows, the paths of a project's HTML
// output and of the Ada standard library sources, and a rectangle for
// drawing. Beside them the services of an entity browser built on the
// views: a history of visited entities, navigation to where they are
// defined, a locator of entities by kind, view menus for an entity, the
// diagrams made for them and the saving of the current one. No program calls
// the browser's set yet; a graph window stands on it.
#pragma once

#include "qgraph/diagram.h"

struct QdbEntity;
struct Qgv_FontSpec;

struct DiagRect {
  int left, top, right, bottom;
};

// 1 when the database is open (also read-only, older or newer format), else 0. The note: 0 opened
// plainly, 1 corrupt, 4 newer format, 6 older format, 8 missing or unreadable. The message is a
// constant text, or null. No file name gives 0 with note 0 and no message.
int mainiDbOpen(const char *fileName, const char **message, int *note);
// Destroys every live diagram, closes the database, drops the locator lists, clears the history
// (its entities belong to the closed database) and forgets the languages of the last view load,
// so the next open reads the view files again.
void mainiDbClose();
// "<directory>/<name>_html" and "<directory>/index.html" (null for null), normalised as file
// paths; each valid until the next call of the same operation.
const char *mainiAppendHtmlDir(const char *directory, const char *name);
const char *mainiGetHtmlIndex(const char *directory);
// The install home's Ada 83 or Ada 95 library sources for a database whose only language is
// Ada, by the project's Ada version; null otherwise. Valid until the next call.
const char *mainiGetLibrarySrcDir();
// (x + left, y + top, x + right, y + bottom); the base's other corner is not used.
void diagRectFromOffsets(int x, int y, int baseRight, int baseBottom, int left, int top, int right, int bottom,
                         DiagRect *rect);
void mainiHistoryInit();  // at start-up: the list of visited entities (idempotent)

// Whether an entity's kind has no information tree. The information layer sits beside this one,
// so the program's start supplies the answer; unsupplied, every kind has a tree (0).
using MainiNoInfoTree = int (*)(QdbEntity *entity);
void mainiNoInfoTreeSet(MainiNoInfoTree hook);

// ---- history of visited entities (entries count from 0) ----
// The appends answer the new entry's index, or -1 when nothing was appended.
int mainiHistoryAdd(QdbEntity *entity);
int mainiHistoryAddId(int id);
int mainiHistoryAddName(const char *name);  // only when exactly one entity has the name
int mainiHistoryAddUniquename(const char *uniqueName);
int mainiHistoryAddFile(const char *fileName);
// The entity the name stands for at a position of a file (diagEntityLookup, exact).
int mainiHistoryAddPosition(const char *name, const char *fileName, int line, int column);
int mainiHistoryAddAgain(int entry);
int mainiHistoryCount();
QdbEntity *mainiHistoryEntity(int entry);  // null past the end
void mainiHistoryClear();
int mainiHistorySame(int first, int second);  // 1 when both entries are one entity
// Texts of an entry: null past the end. The attribute texts are new (memFree); the names are
// the database's.
char *mainiHistoryAttribName(int entry);  // "[name]"
char *mainiHistoryAttribKind(int entry);  // "[kind]"
const char *mainiHistorySimpleName(int entry);
const char *mainiHistoryLongName(int entry);
const char *mainiHistoryDisplayName(int entry);
const char *mainiHistoryUniqueName(int entry);
char *mainiHistoryDeclFile(int entry, int *line);  // new copy of the declaration file's name, or null
double mainiHistoryMetric(int entry, const char *metricName);  // 0 for an unknown metric
int mainiHistoryNoInfoTree(int entry);
int mainiHistoryIsKnownMember(int entry);  // its kind is one of "c member ~unknown"
int mainiHistoryIsKnownClass(int entry);   // of "c class ~unknown,c struct ~unknown,c union ~unknown"
int mainiHistoryOverloadCount(int entry);
int mainiHistoryAddOverload(int entry, int k);  // appends the k-th overload (from 0)
int mainiHistoryIsOwnContainer(int entry);      // 1 when its page is its own
int mainiHistoryLineActive(int entry, int line);  // of an entry that is a file; 0 for others

// ---- navigation: where an entry is defined; 1 and a new file name (memFree) and line when found ----
// Ada: spec, body, stub, instance spec, instance body, instance declaration, instance, declaration,
// private part, incomplete declaration, then a file's own name (line 1); C and C++: the
// definition, else the member declaration; the other languages their definition.
int mainiDefinitionLocation(int entry, char **fileName, int *line);
int mainiHasDefinition(int entry);  // the same test without the location
// Ada units around an entry appended to the history: the index, or -1.
int mainiHistoryAddAdaScope(int entry, const char *fileName, int line);
int mainiHistoryAddAdaLibraryUnit(int entry);
int mainiHistoryAddAdaProgramUnit(int entry);

// ---- locator: entities listed by the kinds the view files name at file level ----
int mainiLocatorTitleCount();                // titles of "LocatorKindsTitles"
const char *mainiLocatorTitle(int index);    // from 0; null past the end
char *mainiLocatorKindNames(int index);      // new text: the kind names of "LocatorKinds" entry index
char *mainiLocatorAllFilesKindNames();       // new text: the kinds of "LocatorAllFiles"
// Lists the entities whose kind is in entry index (-1: every entity): their count.
int mainiLocatorBuild(int index);
int mainiLocatorCount();
QdbEntity *mainiLocatorEntity(int item);
// New texts of a listed entity (memFree), null past the end.
char *mainiLocatorName(int item, int full);            // "[fullname]" or "[name]"
char *mainiLocatorKind(int item);                      // "[kind]"
char *mainiLocatorDeclaredIn(int item, int longName);  // "[declarein_long]" or "[declarein_short]"
char *mainiLocatorFilename(int item);                  // "[filename]"
char *mainiLocatorDeclaredInName(int item);  // "[name]" of the entity reached by "LocatorDeclaredinRelation"
char *mainiLocatorDeclFile(int item, int *line);
int mainiLocatorAddToHistory(int item);  // the new entry, or -1
void mainiLocatorClear();

// ---- libraries: the list is always empty ----
int mainiLibraryCount();
const char *mainiLibraryName(int index);
int mainiLibraryIndex(const char *name);  // -1
const char *mainwx_getLibraryNameString();  // ""

// ---- view menus and diagrams ----
// One item per view that starts at the entry, in registry order: "View <name>" (bare names with
// bare 1), the view's number (from 1) and whether it has content. Arrays of this module's until
// its next call; answers their count.
int mainiViewPopup(int entry, const char *const **texts, const int **views, const int **hasContent);
int mainiViewPopupBare(int entry, int bare, const char *const **texts, const int **views, const int **hasContent);
// The same for any entity: the views menu of a node of the current layouts.
int mainiEntityViews(QdbEntity *entity, int bare, const char *const **texts, const int **views, const int **hasContent);
int mainiLocatorViewPopup(int item, const char *const **texts, const int **views, const int **hasContent);
int mainiViewStarting(int entry, const char *name);  // the view's number when it starts there, else -1
int mainiViewNumber(const char *name);               // the view's number, 0 when none
// The diagram of the view-th view (from 1) for the entry on a MainiDiagHost, laid out and current
// in its engine, with the view's hidden option flags on its options; null when none is made.
Diagram *mainiMakeDiagram(int view, int entry);
// The current Tree (VIEW_TREE) or Decl (VIEW_DECL) diagram saved as a PNG or JPEG file: the image
// export's status and its text (null for success), -1 and "Error, no diagram selected" when that
// engine has no current diagram; another type gives the no-image status and text.
int mainiSaveGraphic(int type, const char *fileName, const char **message);
// The same into the Visio writer (saving on): its error text, empty on success; "Unknown diagram
// type" for another type. A null font takes the options' font. Valid until the next call.
const char *maini_SaveGraphicVisio(int type, const char *fileName, const Qgv_FontSpec *font);

// ---- paths below the install home: new texts (memFree) ----
char *mainiSamplePath(const char *language, const char *sample, const char *file);  // sample/%s/%s/%s
char *mainiSampleIndex(const char *language, const char *sample);  // sample/%s/%s/html/index.html
char *mainiManualIndex(const char *name);                          // doc/manuals/html/%s/manual/index.html
char *mainiManualPdf(const char *name);                            // doc/manuals/pdf/%s.pdf
char *mainiQuickstartIndex(const char *name);  // doc/manuals/html/%s/quickstart/index.html

// The browser's diagram host: font size 12 until set, layouts made current, texts measured by
// the line measure of text_fit.h, no progress.
class MainiDiagHost : public DiagHost {
 public:
  int FontSize() override { return fontSize; }
  int KeepsCurrent() override { return 1; }
  void SetFont(const char *, int size) override { fontSize = size; }
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override;
  int fontSize = 12;
};
