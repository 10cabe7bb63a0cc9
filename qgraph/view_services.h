// Services around the graph views for the GUI: opening and closing the
// database with the messages the GUI shows, the paths of a project's HTML
// output and of the Ada standard library sources, and a rectangle for
// drawing. The entity browser's services (history, locator, navigation,
// view menus) come with the GUI that calls them.
#pragma once

struct DiagRect {
  int left, top, right, bottom;
};

// 1 when the database is open (also read-only, older or newer format), else 0. The note: 0 opened
// plainly, 1 corrupt, 4 newer format, 6 older format, 8 missing or unreadable. The message is a
// constant text, or null. No file name gives 0 with note 0 and no message.
int mainiDbOpen(const char *fileName, const char **message, int *note);
// Destroys every live diagram, closes the database and forgets the languages of the last view
// load, so the next open reads the view files again.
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
