// The recording double of the Visio automation interface.
#include "tests/qgraph/visio_double.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// The %g format keeps six significant digits, so 0.1234567 is logged as 0.123457 and 1000000 as
// 1e+06. Log lines expected by a test must use this rounding.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A null pointer becomes a bare null and an empty string a pair of quotes, so the log tells the
// two apart. Quotes inside the text are not escaped.
std::string quoted(const char *text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

}  // namespace

// One call: its log line, its failure (injected, or a handle of no object) and its answer.
class VisioDouble::Call {
 public:
  // The call is counted as soon as it is built, before any check, so failed and throwing calls
  // count too and nth starts at 1. The operation name is the key for the counts, the injected
  // failures and the start of the log line.
  Call(VisioDouble *d, const char *operation, VisioError *error)
      : d(d), operation(operation), error(error), line(std::string(operation) + "(") {
    nth = ++d->calls[operation];
  }
  // The separator depends on the number of arguments already streamed. A string that holds several
  // joined values, as Drawn passes, goes in as one argument.
  Call &operator<<(const std::string &arg) {
    if (args++) line += ", ";
    line += arg;
    return *this;
  }
  Call &operator<<(const VisioHandle &h) { return *this << Name(h); }
  Call &operator<<(double value) { return *this << number(value); }
  Call &operator<<(int value) { return *this << std::to_string(value); }

  // Nonzero when the call fails: injected, or a handle given is none or of the wrong kind.
  int Fails(bool handlesValid = true) {
    // Throws are looked up before failures, and both before the handle check, so an injected
    // outcome wins over a bad handle. One operation can have several entries, each for its own nth
    // call.
    const auto [from, to] = d->callThrows.equal_range(operation);
    for (auto it = from; it != to; ++it)
      if (it->second.nth == nth) {
        // The line is logged before the throw, as nothing after it runs. The caller's error is
        // left untouched on this path.
        d->log.push_back(line + ") threw");
        if (it->second.standard) throw std::runtime_error(it->second.text);
        // This type is thrown without the text given to ThrowCall; the text reaches the catcher
        // just in the standard case.
        throw Odd();
      }
    const auto [first, last] = d->callFailures.equal_range(operation);
    for (auto it = first; it != last; ++it)
      if (it->second.nth == nth) return Fail(it->second);
    // The handle check is the caller's own test, passed in as a flag. A bad handle reports error
    // number 1.
    if (!handlesValid) return Fail(Failure{0, 1, "No such object", "a handle of no object"});
    return 0;
  }
  // Ends the call as failed: logs it, fills the error if one was given and returns a nonzero code.
  // A failure registered with number 0 still returns 1, so the caller sees a failure, while the
  // log and the error keep the 0.
  int Fail(const Failure &failure) {
    d->log.push_back(line + ") failed " + std::to_string(failure.number));
    if (error) *error = VisioError{failure.number, failure.message, failure.description, operation};
    return failure.number ? failure.number : 1;
  }
  // Ends the call as successful. The arrow is left out when there is no answer, so a plain call
  // reads Close(doc1) and an answering one PageSheet(page1) -> sheet1.
  int Done(const std::string &out = "") {
    d->log.push_back(line + ")" + (out.empty() ? "" : " -> " + out));
    return 0;
  }

 private:
  VisioDouble *d;
  std::string operation;
  VisioError *error;
  std::string line;
  int args = 0, nth = 0;
};

// nth counts the calls of this one operation over the double's lifetime, from 1, so 2 fails the
// second call and leaves the first and third alone. The operation is the name seen in the log,
// such as DrawLine, not the shared helper behind it.
void VisioDouble::FailCall(const std::string &operation, int nth, int number, const std::string &message,
                           const std::string &description) {
  callFailures.emplace(operation, Failure{nth, number, message, description});
}

void VisioDouble::ThrowCall(const std::string &operation, int nth, bool standard, const std::string &text) {
  callThrows.emplace(operation, Throw{nth, standard, text});
}

// Keyed by the exact formula text instead of a call number, so each attempt to set that text is
// refused, through Formula as well as FormulaU. Registering the same text again replaces the
// earlier failure.
void VisioDouble::FailFormula(const std::string &formula, int number, const std::string &message,
                              const std::string &description) {
  formulaFailures[formula] = Failure{0, number, message, description};
}

std::string VisioDouble::LogText() const {
  std::string text;
  for (const std::string &line : log) text += line + "\n";
  return text;
}

// The match is on plain leading characters: the prefix Formula also picks up FormulaU and
// FormulaOf, while Formula with its opening parenthesis picks up one operation.
std::vector<std::string> VisioDouble::LogOf(const std::string &prefix) const {
  std::vector<std::string> lines;
  for (const std::string &line : log)
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}

// Gives the top-level shapes in drawing order. Group moves its members out of this list, and they
// are then found through Members.
std::vector<int> VisioDouble::PageShapes(int doc) const {
  const auto found = pages.find(doc);
  return found == pages.end() ? std::vector<int>() : found->second;
}
std::vector<int> VisioDouble::Members(int group) const {
  const auto found = members.find(group);
  return found == members.end() ? std::vector<int>() : found->second;
}
std::string VisioDouble::TextOf(int shape) const {
  const auto found = texts.find(shape);
  return found == texts.end() ? "" : found->second;
}
// The key must be built just as SetFormula builds it, with owner 0. Shape 3 with section 1, row 2,
// column 0 gives shape3[1,2,0]; shape 0 means the page sheet and gives sheet0[1,2,0]. A cell that
// was not set reads as empty.
std::string VisioDouble::FormulaAt(int shape, int section, int row, int column) const {
  const auto found = formulas.find(Name(VisioHandle{VisioKind::Cell, 0, shape, section, row, column}));
  return found == formulas.end() ? "" : found->second;
}
// An id without an entry and an application that has quit both give 0.
int VisioDouble::Running(int app) const {
  const auto found = running.find(app);
  return found != running.end() && found->second;
}
// Includes calls that failed or threw, since the count rises when the call begins.
int VisioDouble::Calls(const std::string &operation) const {
  const auto found = calls.find(operation);
  return found == calls.end() ? 0 : found->second;
}

// These names serve the log and also the keys of the formula store, so a change here alters both.
// Pages and sheets are named after their document and windows after their application, not after
// their own id.
std::string VisioDouble::Name(const VisioHandle &h) {
  const std::string id = std::to_string(h.id);
  switch (h.kind) {
    case VisioKind::None: return "none";
    case VisioKind::Application: return "app" + id;
    case VisioKind::Document: return "doc" + id;
    case VisioKind::Page: return "page" + std::to_string(h.owner);
    case VisioKind::Sheet: return "sheet" + std::to_string(h.owner);
    case VisioKind::Shape: return "shape" + id;
    case VisioKind::Cell:
      // Id 0 marks a cell of the page sheet, which is then named by its owner instead of a shape.
      return (h.id ? "shape" + id : "sheet" + std::to_string(h.owner)) + "[" + std::to_string(h.section) + "," +
             std::to_string(h.row) + "," + std::to_string(h.column) + "]";
    case VisioKind::Font: return "font" + id;
    case VisioKind::Window: return "window" + std::to_string(h.owner);
  }
  // Reached by a kind value outside the cases above.
  return "?";
}

// One counter serves all documents, so a shape id is unique across them and can key texts, parents
// and members by itself. The document is recorded because Delete and Group later need it to find
// the page list from an id.
VisioHandle VisioDouble::NewShape(int doc) {
  const int id = nextShape++;
  pages[doc].push_back(id);
  shapeDoc[id] = doc;
  return VisioHandle{VisioKind::Shape, doc, id};
}

// An instance the double did not start comes first; otherwise the last running entry visited wins.
// With neither, found stays 0 and the call fails as a handle of no object would.
int VisioDouble::Attach(VisioHandle *app, VisioError *error) {
  Call call(this, "Attach", error);
  int found = foreignRunning ? kForeignApp : 0;
  for (const auto &[id, on] : running)
    if (on && id != kForeignApp && !foreignRunning) found = id;
  if (const int failed = call.Fails(found != 0)) return failed;
  const VisioHandle h{VisioKind::Application, 0, found};
  if (app) *app = h;
  return call.Done(Name(h));
}

int VisioDouble::Start(const char *programId, VisioHandle *app, VisioError *error) {
  Call call(this, "Start", error);
  call << quoted(programId);
  // Failing before the id is taken means a failed start uses up no number, registers nothing and
  // leaves the caller's handle as it was. The other creating operations keep the same order.
  if (const int failed = call.Fails()) return failed;
  const VisioHandle h{VisioKind::Application, 0, nextApp++};
  running[h.id] = 1;
  if (app) *app = h;
  return call.Done(Name(h));
}

int VisioDouble::Version(VisioHandle app, std::string *text, VisioError *error) {
  Call call(this, "Version", error);
  call << app;
  // The check looks at the kind of handle, not at whether the application still runs, so a handle
  // kept after Quit is still answered.
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  if (text) *text = version;
  return call.Done(quoted(version.c_str()));
}

int VisioDouble::Language(VisioHandle app, int *id, VisioError *error) {
  Call call(this, "Language", error);
  call << app;
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  if (id) *id = language;
  // Logged in hexadecimal while the caller gets the plain integer: 1033 appears as 0x409.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", language);
  return call.Done(hex);
}

// The application switches: logged, nothing more.
#define VISIO_DOUBLE_SWITCH(Operation)                                          \
  int VisioDouble::Operation(VisioHandle app, VisioError *error) {              \
    Call call(this, #Operation, error);                                         \
    call << app;                                                                \
    if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed; \
    return call.Done();                                                         \
  }
// The macro turns the method name into the logged operation, so FailCall and Calls take Minimize
// or Restore as written here.
VISIO_DOUBLE_SWITCH(Minimize)
VISIO_DOUBLE_SWITCH(Restore)
#undef VISIO_DOUBLE_SWITCH

int VisioDouble::ScreenUpdating(VisioHandle app, int on, VisioError *error) {
  Call call(this, "ScreenUpdating", error);
  call << app << on;
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  return call.Done();
}

// The flag is logged but changes no state: shapes drawn in between are created at once.
int VisioDouble::Batch(VisioHandle app, int on, VisioError *error) {
  Call call(this, "Batch", error);
  call << app << on;
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  return call.Done();
}

int VisioDouble::ActiveWindow(VisioHandle app, VisioHandle *window, VisioError *error) {
  Call call(this, "ActiveWindow", error);
  call << app;
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  // The window's owner is the application id, and selections are keyed by that owner, so each
  // application has one selection however often its window is fetched.
  const VisioHandle h{VisioKind::Window, app.id, 1};
  if (window) *window = h;
  return call.Done(Name(h));
}

int VisioDouble::Quit(VisioHandle app, VisioError *error) {
  Call call(this, "Quit", error);
  call << app;
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  // Once this flag is cleared, Attach falls back to the applications that Start registered.
  if (app.id == kForeignApp) foreignRunning = false;
  // The entry is set to 0 instead of being removed. Documents and shapes stay, so a test can still
  // inspect them after the quit.
  running[app.id] = 0;
  return call.Done();
}

int VisioDouble::DocumentsAdd(VisioHandle app, const char *templateName, VisioHandle *doc, VisioError *error) {
  Call call(this, "DocumentsAdd", error);
  call << app << quoted(templateName);
  if (const int failed = call.Fails(app.kind == VisioKind::Application)) return failed;
  const VisioHandle h{VisioKind::Document, app.id, nextDocument++};
  documentApp[h.id] = app.id;
  // The bare lookup creates an empty shape list for the new document.
  pages[h.id];
  if (doc) *doc = h;
  return call.Done(Name(h));
}

// n is not checked against a page count. Shapes are stored per document, through the handle's
// owner, so each n leads to the same list.
int VisioDouble::PagesItem(VisioHandle doc, int n, VisioHandle *page, VisioError *error) {
  Call call(this, "PagesItem", error);
  call << doc << n;
  if (const int failed = call.Fails(doc.kind == VisioKind::Document)) return failed;
  const VisioHandle h{VisioKind::Page, doc.id, n};
  if (page) *page = h;
  return call.Done(Name(h));
}

int VisioDouble::FontsCount(VisioHandle doc, int *count, VisioError *error) {
  Call call(this, "FontsCount", error);
  call << doc;
  if (const int failed = call.Fails(doc.kind == VisioKind::Document)) return failed;
  if (count) *count = int(fonts.size());
  return call.Done(std::to_string(fonts.size()));
}

int VisioDouble::FontsItem(VisioHandle doc, int position, VisioHandle *font, VisioError *error) {
  Call call(this, "FontsItem", error);
  call << doc << position;
  // Positions run from 1: with three fonts, 1 to 3 are accepted and 0 and 4 fail.
  const bool there = position >= 1 && position <= int(fonts.size());
  if (const int failed = call.Fails(doc.kind == VisioKind::Document && there)) return failed;
  const VisioHandle h{VisioKind::Font, doc.id, position};
  if (font) *font = h;
  return call.Done(Name(h));
}

int VisioDouble::FontsItemByName(VisioHandle doc, const char *name, VisioHandle *font, VisioError *error) {
  Call call(this, "FontsItemByName", error);
  call << doc << quoted(name);
  int position = 0;
  // Case is ignored and the first match wins. A null name skips the loop, so position stays 0 and
  // the call fails like an unknown name.
  for (size_t i = 0; i < fonts.size() && name; ++i)
    if (position == 0 && strcasecmp(fonts[i].c_str(), name) == 0) position = int(i) + 1;
  if (const int failed = call.Fails(doc.kind == VisioKind::Document && position)) return failed;
  const VisioHandle h{VisioKind::Font, doc.id, position};
  if (font) *font = h;
  return call.Done(Name(h));
}

int VisioDouble::FontName(VisioHandle font, std::string *name, VisioError *error) {
  Call call(this, "FontName", error);
  call << font;
  // The range is checked here again because the index below relies on it, and a handle's id may
  // not match the present font list.
  const bool valid = font.kind == VisioKind::Font && font.id >= 1 && font.id <= int(fonts.size());
  if (const int failed = call.Fails(valid)) return failed;
  if (name) *name = fonts[size_t(font.id - 1)];
  return call.Done(quoted(fonts[size_t(font.id - 1)].c_str()));
}

int VisioDouble::FontID(VisioHandle font, int *id, VisioError *error) {
  Call call(this, "FontID", error);
  call << font;
  if (const int failed = call.Fails(font.kind == VisioKind::Font)) return failed;
  // Ids count from 0 while positions count from 1, so the font at position 3 has id 2. Code that
  // mixes up the two gets a different font.
  if (id) *id = font.id - 1;
  return call.Done(std::to_string(font.id - 1));
}

// No file is written; the path shows up in the log alone.
int VisioDouble::SaveAs(VisioHandle doc, const char *path, VisioError *error) {
  Call call(this, "SaveAs", error);
  call << doc << quoted(path);
  if (const int failed = call.Fails(doc.kind == VisioKind::Document)) return failed;
  return call.Done();
}

// The document's shapes, texts and formulas are kept, so tests can read them after the close.
int VisioDouble::Close(VisioHandle doc, VisioError *error) {
  Call call(this, "Close", error);
  call << doc;
  if (const int failed = call.Fails(doc.kind == VisioKind::Document)) return failed;
  return call.Done();
}

// Shared by the drawing methods. Each passes its own name, so counts, injected failures and log
// lines stay separate, and its arguments already joined into one string. A failed call creates no
// shape and uses no id.
int VisioDouble::Drawn(const char *operation, VisioHandle page, const std::string &args, VisioHandle *shape,
                       VisioError *error) {
  Call call(this, operation, error);
  call << page << args;
  if (const int failed = call.Fails(page.kind == VisioKind::Page)) return failed;
  const VisioHandle h = NewShape(page.owner);
  if (shape) *shape = h;
  return call.Done(Name(h));
}

int VisioDouble::DrawLine(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                          VisioError *error) {
  return Drawn("DrawLine", page, number(x1) + ", " + number(y1) + ", " + number(x2) + ", " + number(y2), shape, error);
}

int VisioDouble::DrawRectangle(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                               VisioError *error) {
  return Drawn("DrawRectangle", page, number(x1) + ", " + number(y1) + ", " + number(x2) + ", " + number(y2), shape,
               error);
}

int VisioDouble::DrawOval(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                          VisioError *error) {
  return Drawn("DrawOval", page, number(x1) + ", " + number(y1) + ", " + number(x2) + ", " + number(y2), shape, error);
}

// The count is of single values: four doubles 0, 0, 1, 2 with flags 0 are logged as [0, 0, 1, 2],
// 0. A null array gives empty brackets and the call still succeeds.
int VisioDouble::DrawPolyline(VisioHandle page, const double *xy, int doubles, int flags, VisioHandle *shape,
                              VisioError *error) {
  std::string points = "[";
  for (int i = 0; xy && i < doubles; ++i) points += (i ? ", " : "") + number(xy[i]);
  return Drawn("DrawPolyline", page, points + "], " + std::to_string(flags), shape, error);
}

int VisioDouble::PageSheet(VisioHandle page, VisioHandle *sheet, VisioError *error) {
  Call call(this, "PageSheet", error);
  call << page;
  if (const int failed = call.Fails(page.kind == VisioKind::Page)) return failed;
  // The id 0 is what marks the page sheet; CellsSRC copies it into the cell handle, and Name reads
  // it there.
  const VisioHandle h{VisioKind::Sheet, page.owner, 0};
  if (sheet) *sheet = h;
  return call.Done(Name(h));
}

// Counts top-level shapes: grouping two of three shapes leaves two, the third and the group.
int VisioDouble::ShapesCount(VisioHandle page, int *count, VisioError *error) {
  Call call(this, "ShapesCount", error);
  call << page;
  if (const int failed = call.Fails(page.kind == VisioKind::Page)) return failed;
  const int n = int(pages[page.owner].size());
  if (count) *count = n;
  return call.Done(std::to_string(n));
}

// Positions run from 1 and follow the current list, so they shift after a removal: with shapes 4,
// 5, 6, deleting 4 makes item 1 shape 5. A caller deleting while it walks must allow for this.
int VisioDouble::ShapesItem(VisioHandle page, int n, VisioHandle *shape, VisioError *error) {
  Call call(this, "ShapesItem", error);
  call << page << n;
  const std::vector<int> &shapes = pages[page.owner];
  if (const int failed = call.Fails(page.kind == VisioKind::Page && n >= 1 && n <= int(shapes.size()))) return failed;
  const VisioHandle h{VisioKind::Shape, page.owner, shapes[size_t(n - 1)]};
  if (shape) *shape = h;
  return call.Done(Name(h));
}

// Takes a shape or a page sheet. Section, row and column are not checked but carried in the
// handle, so a cell can be addressed before anything was stored in it.
int VisioDouble::CellsSRC(VisioHandle shape, int section, int row, int column, VisioHandle *cell, VisioError *error) {
  Call call(this, "CellsSRC", error);
  call << shape << section << row << column;
  const bool valid = shape.kind == VisioKind::Shape || shape.kind == VisioKind::Sheet;
  if (const int failed = call.Fails(valid)) return failed;
  const VisioHandle h{VisioKind::Cell, shape.owner, shape.id, section, row, column};
  if (cell) *cell = h;
  return call.Done(Name(h));
}

int VisioDouble::CellsSRCExists(VisioHandle shape, int section, int row, int column, int *exists,
                                VisioError *error) {
  Call call(this, "CellsSRCExists", error);
  call << shape << section << row << column;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  // Rows are tracked for section 7 alone, from 0: with two rows added, rows 0 and 1 exist and row
  // 2 does not. Cells of other sections are reported as present, and the column plays no part.
  const int there = section != 7 || row < connectionRows[shape.id];
  if (exists) *exists = there;
  return call.Done(std::to_string(there));
}

int VisioDouble::AddRow(VisioHandle shape, int section, int row, int tag, VisioError *error) {
  Call call(this, "AddRow", error);
  call << shape << section << row << tag;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  // The count rises by one whichever row was asked for; row and tag are just logged, and stored
  // formulas are not moved.
  if (section == 7) ++connectionRows[shape.id];
  return call.Done();
}

int VisioDouble::DeleteRow(VisioHandle shape, int section, int row, VisioError *error) {
  Call call(this, "DeleteRow", error);
  call << shape << section << row;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  // The guard keeps the count from going below zero, so deleting from a shape without rows
  // succeeds and changes nothing.
  if (section == 7 && connectionRows[shape.id] > 0) --connectionRows[shape.id];
  return call.Done();
}

int VisioDouble::Text(VisioHandle shape, const char *text, VisioError *error) {
  Call call(this, "Text", error);
  call << shape << quoted(text);
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  // Null is stored as an empty text, so TextOf cannot tell it from a text that was not set; the
  // log line can.
  texts[shape.id] = text ? text : "";
  return call.Done();
}

int VisioDouble::Delete(VisioHandle shape, VisioError *error) {
  Call call(this, "Delete", error);
  call << shape;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  // A shape is in one list at a time: its group's members if it has a parent, otherwise the page
  // list of its document. Group keeps to the same rule. The text and formulas of the deleted shape
  // stay readable.
  std::vector<int> &siblings = parent.count(shape.id) ? members[parent[shape.id]] : pages[shapeDoc[shape.id]];
  siblings.erase(std::remove(siblings.begin(), siblings.end(), shape.id), siblings.end());
  return call.Done();
}

int VisioDouble::Parent(VisioHandle shape, VisioHandle *parentOut, VisioError *error) {
  Call call(this, "Parent", error);
  call << shape;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  const auto group = parent.find(shape.id);
  // A shape outside any group has the page sheet as its parent, so callers can tell the two cases
  // apart by the kind of the handle.
  const VisioHandle h = group == parent.end() ? VisioHandle{VisioKind::Sheet, shape.owner, 0}
                                              : VisioHandle{VisioKind::Shape, shape.owner, group->second};
  if (parentOut) *parentOut = h;
  return call.Done(Name(h));
}

int VisioDouble::MarkConnector(VisioHandle shape, VisioError *error) {
  Call call(this, "MarkConnector", error);
  call << shape;
  if (const int failed = call.Fails(shape.kind == VisioKind::Shape)) return failed;
  return call.Done();
}

// Shared by Formula and FormulaU, which write to the same store, so the later call wins whichever
// was used. They are counted and made to fail separately, each under its own name.
int VisioDouble::SetFormula(const char *operation, VisioHandle cell, const char *formula, VisioError *error) {
  Call call(this, operation, error);
  call << cell << quoted(formula);
  const auto refused = formulaFailures.find(formula ? formula : "");
  // A refused formula is reported before Fails runs, so it takes precedence over a throw or
  // failure injected for this call and over a bad handle.
  if (refused != formulaFailures.end()) return call.Fail(refused->second);
  if (const int failed = call.Fails(cell.kind == VisioKind::Cell)) return failed;
  // The owner is dropped to match the key in FormulaAt. Keeping it would store a sheet cell of
  // document 2 under sheet2, while the reader looks under sheet0.
  formulas[Name(VisioHandle{VisioKind::Cell, 0, cell.id, cell.section, cell.row, cell.column})] = formula ? formula : "";
  return call.Done();
}

int VisioDouble::Formula(VisioHandle cell, const char *formula, VisioError *error) {
  return SetFormula("Formula", cell, formula, error);
}

int VisioDouble::FormulaU(VisioHandle cell, const char *formula, VisioError *error) {
  return SetFormula("FormulaU", cell, formula, error);
}

// Returns the text as it was set, without evaluating it. A cell that was not set succeeds with an
// empty string.
int VisioDouble::FormulaOf(VisioHandle cell, std::string *formula, VisioError *error) {
  Call call(this, "FormulaOf", error);
  call << cell;
  if (const int failed = call.Fails(cell.kind == VisioKind::Cell)) return failed;
  const std::string text = FormulaAt(cell.id, cell.section, cell.row, cell.column);
  if (formula) *formula = text;
  return call.Done(quoted(text.c_str()));
}

// The glue is logged but not stored: neither cell's formula changes, so tests check it through the
// log.
int VisioDouble::GlueTo(VisioHandle cell, VisioHandle targetCell, VisioError *error) {
  Call call(this, "GlueTo", error);
  call << cell << targetCell;
  if (const int failed = call.Fails(cell.kind == VisioKind::Cell && targetCell.kind == VisioKind::Cell)) return failed;
  return call.Done();
}

int VisioDouble::GlueToPos(VisioHandle cell, VisioHandle shape, double x, double y, VisioError *error) {
  Call call(this, "GlueToPos", error);
  call << cell << shape << x << y;
  if (const int failed = call.Fails(cell.kind == VisioKind::Cell && shape.kind == VisioKind::Shape)) return failed;
  return call.Done();
}

int VisioDouble::DeselectAll(VisioHandle window, VisioError *error) {
  Call call(this, "DeselectAll", error);
  call << window;
  if (const int failed = call.Fails(window.kind == VisioKind::Window)) return failed;
  selections[window.owner].clear();
  return call.Done();
}

int VisioDouble::Select(VisioHandle window, VisioHandle shape, int action, VisioError *error) {
  Call call(this, "Select", error);
  call << window << shape << action;
  if (const int failed = call.Fails(window.kind == VisioKind::Window && shape.kind == VisioKind::Shape)) return failed;
  // The action is logged but does not steer what happens: each call appends the shape, even one
  // already selected.
  selections[window.owner].push_back(shape.id);
  return call.Done();
}

// Moves the selected shapes of one window into a new group. With page list 1, 2, 3 and shapes 1
// and 3 selected, the group becomes shape 4, the page list 2, 4 and the members 1, 3. The new
// handle is not passed back, but the group is the last item of the page. An empty selection fails.
int VisioDouble::Group(VisioHandle window, VisioError *error) {
  Call call(this, "Group", error);
  call << window;
  std::vector<int> &selected = selections[window.owner];
  if (const int failed = call.Fails(window.kind == VisioKind::Window && !selected.empty())) return failed;
  // The first shape decides the document for the whole group, so the selected shapes must belong
  // to the same one.
  const int doc = shapeDoc[selected.front()];
  const VisioHandle group = NewShape(doc);
  for (int id : selected) {
    // A shape already in a group is taken out of that group, not off the page. This also covers a
    // shape selected twice: the second pass removes it from the new group before adding it again,
    // so it is listed once.
    std::vector<int> &siblings = parent.count(id) ? members[parent[id]] : pages[doc];
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    parent[id] = group.id;
    members[group.id].push_back(id);
  }
  // The group replaces its members as the selection, so a second Group call would wrap this group
  // instead of moving the members again.
  selected = {group.id};
  return call.Done(Name(group));
}
