// The implementation in force, and the drawing-file layer: the default one.
// Applications, documents and their windows live in this process; each
// document holds one page (visio_drawing), written at SaveAs (visio_vdx).
// Every handle is checked before use: one of a quit application, a closed
// document, a deleted shape or another document is an automation error, and
// a failing operation changes nothing. Attach finds only an application this
// process started and has not quit, so the export never takes over, or
// quits, a drawing program the user opened. There is no window: minimising,
// restoring, screen updating and the batch flag are kept and change nothing.
#include "qgraph/visio_automation.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "qgraph/visio_drawing.h"
#include "qgraph/visio_vdx.h"

namespace {

// Quit clears running but leaves the entry in the map, so a handle to a quit application is still
// found and then refused by App.
struct Application {
  bool running = true;
  int minimized = 0, screenUpdating = 1, batch = 0;
  int activeDocument = 0;      // the window's document, 0 when none is open
  std::vector<int> selection;  // top-level shapes of the active document's page
};

// Closing empties drawing and keeps the entry. Open treats a null drawing the same way as an
// unknown number.
struct Document {
  int app = 0;
  std::unique_ptr<VsdDrawing> drawing;  // null once closed
};

// Fills the caller's error record, if there is one, and returns the number, so an operation can
// report and leave in one statement. The short message comes from the table by number; a number
// beyond the table leaves message as it was, and SaveAs then sets its own.
int fail(VisioError *error, const char *source, int number, const std::string &description) {
  if (error) {
    static const char *const messages[] = {"", "No such object", "Invalid argument", "Error in formula"};
    error->number = number;
    if (number < int(std::size(messages))) error->message = messages[number];
    error->description = description;
    error->source = source;
  }
  return number;
}

// Handles carry numbers, not pointers: a kind, the owner and an id. The owner of a document or
// window is the application's number, while the owner of a page, font, shape, sheet or cell is the
// document's number. Each operation resolves its handle again through the private helpers at the
// end of the class, which fill the error themselves, so the callers just return VSD_ERR_OBJECT.
class FileLayer : public VisioAutomation {
 public:
  int Attach(VisioHandle *app, VisioError *error) override {
    // Numbers grow with each start, so walking the map backwards finds the application started
    // last among those still running.
    for (auto it = apps.rbegin(); it != apps.rend(); ++it)
      if (it->second.running) return Out(app, VisioHandle{VisioKind::Application, 0, it->first});
    return fail(error, "Attach", VSD_ERR_OBJECT, "no drawing application of this process is running");
  }
  int Start(const char *, VisioHandle *app, VisioError *) override {
    // Numbers start at 1 and are not reused, so an old handle cannot come to mean a newer
    // application.
    const int id = nextApp++;
    apps[id] = Application();
    return Out(app, VisioHandle{VisioKind::Application, 0, id});
  }
  int Version(VisioHandle app, std::string *text, VisioError *error) override {
    if (!App(app, "Version", error)) return VSD_ERR_OBJECT;
    if (text) *text = "6.0";
    return 0;
  }
  int Language(VisioHandle app, int *id, VisioError *error) override {
    if (!App(app, "Language", error)) return VSD_ERR_OBJECT;
    if (id) *id = 0x409;
    return 0;
  }
  int Minimize(VisioHandle app, VisioError *error) override { return Flag(app, &Application::minimized, 1, "Minimize", error); }
  int Restore(VisioHandle app, VisioError *error) override { return Flag(app, &Application::minimized, 0, "Restore", error); }
  int ScreenUpdating(VisioHandle app, int on, VisioError *error) override {
    return Flag(app, &Application::screenUpdating, on != 0, "ScreenUpdating", error);
  }
  int Batch(VisioHandle app, int on, VisioError *error) override {
    return Flag(app, &Application::batch, on != 0, "Batch", error);
  }
  // The window handle names the application, not the document. A handle kept from earlier
  // therefore follows activeDocument when another document is added or the current one is closed.
  int ActiveWindow(VisioHandle app, VisioHandle *window, VisioError *error) override {
    Application *a = App(app, "ActiveWindow", error);
    if (!a) return VSD_ERR_OBJECT;
    if (a->activeDocument == 0) return fail(error, "ActiveWindow", VSD_ERR_OBJECT, "the application has no open document");
    return Out(window, VisioHandle{VisioKind::Window, app.id, 1});
  }
  int Quit(VisioHandle app, VisioError *error) override {
    Application *a = App(app, "Quit", error);
    if (!a) return VSD_ERR_OBJECT;
    a->running = false;
    a->activeDocument = 0;
    a->selection.clear();
    // The application's documents close with it, and whatever was not written by SaveAs is lost.
    // The entries stay, so handles to them fail in Open.
    for (auto &[id, doc] : docs)
      if (doc.app == app.id) doc.drawing.reset();
    return 0;
  }

  int DocumentsAdd(VisioHandle app, const char *templateName, VisioHandle *doc, VisioError *error) override {
    Application *a = App(app, "DocumentsAdd", error);
    if (!a) return VSD_ERR_OBJECT;
    // Refused before a document number is taken, so the window keeps its document and selection.
    if (templateName && *templateName)
      return fail(error, "DocumentsAdd", VSD_ERR_ARGUMENT,
                  std::string("there are no templates; \"") + templateName + "\" cannot be used");
    const int id = nextDocument++;
    docs[id] = Document{app.id, std::make_unique<VsdDrawing>()};
    // The new document takes over the window. The selection must go with the old one, because its
    // shape numbers belong to the other document's page.
    a->activeDocument = id;
    a->selection.clear();
    return Out(doc, VisioHandle{VisioKind::Document, app.id, id});
  }
  int PagesItem(VisioHandle doc, int n, VisioHandle *page, VisioError *error) override {
    if (!Doc(doc, "PagesItem", error)) return VSD_ERR_OBJECT;
    if (n != 1) return fail(error, "PagesItem", VSD_ERR_ARGUMENT, "a document has one page, page 1");
    return Out(page, VisioHandle{VisioKind::Page, doc.id, 1});
  }
  int FontsCount(VisioHandle doc, int *count, VisioError *error) override {
    if (!Doc(doc, "FontsCount", error)) return VSD_ERR_OBJECT;
    if (count) *count = vsdFaceCount();
    return 0;
  }
  int FontsItem(VisioHandle doc, int position, VisioHandle *font, VisioError *error) override {
    if (!Doc(doc, "FontsItem", error)) return VSD_ERR_OBJECT;
    // Positions count from 1 but faces from 0, so position 1 is face 0 and the last valid position
    // equals the face count.
    if (position < 1 || position > vsdFaceCount())
      return fail(error, "FontsItem", VSD_ERR_ARGUMENT, "there is no font at position " + std::to_string(position));
    return Out(font, VisioHandle{VisioKind::Font, doc.id, position});
  }
  int FontsItemByName(VisioHandle doc, const char *name, VisioHandle *font, VisioError *error) override {
    if (!Doc(doc, "FontsItemByName", error)) return VSD_ERR_OBJECT;
    // Letter case is ignored and the first matching face wins. A null name matches nothing and
    // ends in the error below.
    for (int id = 0; id < vsdFaceCount(); ++id)
      if (name && strcasecmp(name, vsdFaceName(id)) == 0) return Out(font, VisioHandle{VisioKind::Font, doc.id, id + 1});
    return fail(error, "FontsItemByName", VSD_ERR_ARGUMENT,
                std::string("the document has no font \"") + (name ? name : "") + "\"");
  }
  int FontName(VisioHandle font, std::string *name, VisioError *error) override {
    if (!Font(font, "FontName", error)) return VSD_ERR_OBJECT;
    if (name) *name = vsdFaceName(font.id - 1);
    return 0;
  }
  // The answer is the face number counted from 0, not the position: the font at position 3 has ID
  // 2.
  int FontID(VisioHandle font, int *id, VisioError *error) override {
    if (!Font(font, "FontID", error)) return VSD_ERR_OBJECT;
    if (id) *id = font.id - 1;
    return 0;
  }
  int SaveAs(VisioHandle doc, const char *path, VisioError *error) override {
    VsdDrawing *drawing = Doc(doc, "SaveAs", error);
    if (!drawing) return VSD_ERR_OBJECT;
    std::string message, description;
    if (vsdDrawingSave(*drawing, path, &message, &description) == 0) return 0;
    // The order matters: fail may set a general message from its table, and the line after it
    // replaces that with the text from the save.
    fail(error, "SaveAs", VSD_ERR_FILE, description);
    if (error) error->message = message;
    return VSD_ERR_FILE;
  }
  int Close(VisioHandle doc, VisioError *error) override {
    if (!Doc(doc, "Close", error)) return VSD_ERR_OBJECT;
    docs[doc.id].drawing.reset();
    Application &a = apps[doc.owner];
    // Closing a document that is not in the window leaves the window and its selection alone.
    if (a.activeDocument == doc.id) {
      a.activeDocument = 0;
      a.selection.clear();
      // The map runs in rising order and the last match stays, so the window moves to the newest
      // document still open. With 1, 2 and 3 open and 3 shown, closing 3 shows 2; when none is
      // left, activeDocument stays 0.
      for (const auto &[id, other] : docs)
        if (other.app == doc.owner && other.drawing) a.activeDocument = id;
    }
    return 0;
  }

  int DrawLine(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
               VisioError *error) override {
    const double xy[] = {x1, y1, x2, y2};
    return Draw(page, xy, 4, Drawn::Line, "DrawLine", shape, error);
  }
  int DrawRectangle(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                    VisioError *error) override {
    const double xy[] = {x1, y1, x2, y2};
    return Draw(page, xy, 4, Drawn::Rectangle, "DrawRectangle", shape, error);
  }
  int DrawOval(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
               VisioError *error) override {
    const double xy[] = {x1, y1, x2, y2};
    return Draw(page, xy, 4, Drawn::Oval, "DrawOval", shape, error);
  }
  int DrawPolyline(VisioHandle page, const double *xy, int doubles, int flags, VisioHandle *shape,
                   VisioError *error) override {
    // The flag is checked before the page handle, so a wrong flag on a wrong page reports the
    // flag.
    if (flags != VISIO_POLYLINE_1D && flags != VISIO_POLYLINE_2D)
      return fail(error, "DrawPolyline", VSD_ERR_ARGUMENT, "polyline flags are 0 or 8, not " + std::to_string(flags));
    return Draw(page, xy, doubles, Drawn::Polyline, "DrawPolyline", shape, error, flags == VISIO_POLYLINE_1D);
  }
  // The sheet has id 0 under the document's number. Shapes have ids above 0, so the two cannot be
  // confused in the cell handles, which keep only the id.
  int PageSheet(VisioHandle page, VisioHandle *sheet, VisioError *error) override {
    if (!Page(page, "PageSheet", error)) return VSD_ERR_OBJECT;
    return Out(sheet, VisioHandle{VisioKind::Sheet, page.owner, 0});
  }
  int ShapesCount(VisioHandle page, int *count, VisioError *error) override {
    VsdDrawing *drawing = Page(page, "ShapesCount", error);
    if (!drawing) return VSD_ERR_OBJECT;
    if (count) *count = drawing->TopCount();
    return 0;
  }
  int ShapesItem(VisioHandle page, int n, VisioHandle *shape, VisioError *error) override {
    VsdDrawing *drawing = Page(page, "ShapesItem", error);
    if (!drawing) return VSD_ERR_OBJECT;
    // A negative answer from TopItem means there is no shape at that place; n is passed on as the
    // caller gave it.
    if (drawing->TopItem(n) < 0)
      return fail(error, "ShapesItem", VSD_ERR_ARGUMENT, "the page has no shape " + std::to_string(n));
    return Out(shape, VisioHandle{VisioKind::Shape, page.owner, drawing->TopItem(n)});
  }

  int CellsSRC(VisioHandle shape, int section, int row, int column, VisioHandle *cell, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, true, "CellsSRC", error);
    if (!drawing) return VSD_ERR_OBJECT;
    VsdCellRef ref;
    std::string why;
    // This lookup only proves that the cell is there. The handle keeps the section, row and column
    // rather than the reference found, and Cell looks them up again at each use, since rows can be
    // deleted in between.
    if (const int failed = drawing->CellFind(shape.id, section, row, column, &ref, &why))
      return fail(error, "CellsSRC", failed, why);
    return Out(cell, VisioHandle{VisioKind::Cell, shape.owner, shape.id, section, row, column});
  }
  // A missing cell is an answer here, not an error; the call fails only when the shape or sheet
  // itself cannot be resolved.
  int CellsSRCExists(VisioHandle shape, int section, int row, int column, int *exists, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, true, "CellsSRCExists", error);
    if (!drawing) return VSD_ERR_OBJECT;
    if (exists) *exists = drawing->CellExists(shape.id, section, row, column);
    return 0;
  }
  int AddRow(VisioHandle shape, int section, int row, int tag, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, true, "AddRow", error);
    if (!drawing) return VSD_ERR_OBJECT;
    std::string why;
    // The drawing picks the error number and the reason, and both are handed on unchanged.
    // DeleteRow does the same.
    if (const int failed = drawing->AddRow(shape.id, section, row, tag, &why)) return fail(error, "AddRow", failed, why);
    return 0;
  }
  int DeleteRow(VisioHandle shape, int section, int row, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, true, "DeleteRow", error);
    if (!drawing) return VSD_ERR_OBJECT;
    std::string why;
    if (const int failed = drawing->DeleteRow(shape.id, section, row, &why))
      return fail(error, "DeleteRow", failed, why);
    return 0;
  }
  int Text(VisioHandle shape, const char *text, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, false, "Text", error);
    if (!drawing) return VSD_ERR_OBJECT;
    drawing->SetText(shape.id, text);
    return 0;
  }
  int Delete(VisioHandle shape, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, false, "Delete", error);
    if (!drawing) return VSD_ERR_OBJECT;
    // The window's selection may still hold this id; Group leaves out shapes that are no longer
    // alive.
    drawing->Delete(shape.id);
    return 0;
  }
  int Parent(VisioHandle shape, VisioHandle *parent, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, false, "Parent", error);
    if (!drawing) return VSD_ERR_OBJECT;
    // Parent 0 means the shape lies directly on the page, so the answer is then the page's sheet
    // instead of a group's shape.
    const int group = drawing->Parent(shape.id);
    return Out(parent, VisioHandle{group ? VisioKind::Shape : VisioKind::Sheet, shape.owner, group});
  }
  int MarkConnector(VisioHandle shape, VisioError *error) override {
    VsdDrawing *drawing = Shape(shape, false, "MarkConnector", error);
    if (!drawing) return VSD_ERR_OBJECT;
    std::string why;
    if (const int failed = drawing->MarkConnector(shape.id, &why)) return fail(error, "MarkConnector", failed, why);
    return 0;
  }

  // Formula and FormulaU do the same work here and differ only in the source name an error
  // carries.
  int Formula(VisioHandle cell, const char *formula, VisioError *error) override {
    return SetFormula(cell, formula, "Formula", error);
  }
  int FormulaU(VisioHandle cell, const char *formula, VisioError *error) override {
    return SetFormula(cell, formula, "FormulaU", error);
  }
  int FormulaOf(VisioHandle cell, std::string *formula, VisioError *error) override {
    VsdCellRef ref;
    VsdDrawing *drawing = Cell(cell, &ref, "FormulaOf", error);
    if (!drawing) return VSD_ERR_OBJECT;
    if (formula) *formula = drawing->FormulaOf(ref);
    return 0;
  }
  int GlueTo(VisioHandle cell, VisioHandle targetCell, VisioError *error) override {
    VsdCellRef ref, target;
    VsdDrawing *drawing = Cell(cell, &ref, "GlueTo", error);
    if (!drawing || !Cell(targetCell, &target, "GlueTo", error)) return VSD_ERR_OBJECT;
    // Glue gets the target as a bare shape number within the first cell's drawing. Without this
    // test, a target from another document would be taken for whichever shape has that number
    // here.
    if (targetCell.owner != cell.owner) return fail(error, "GlueTo", VSD_ERR_OBJECT, "the target is in another document");
    // Only the target's shape and row are used below, so the X and the Y cell of a connection
    // point lead to the same point.
    if (target.cell != VsdCell::ConnectionX && target.cell != VsdCell::ConnectionY)
      return fail(error, "GlueTo", VSD_ERR_ARGUMENT, "a line's end is glued to a connection point");
    std::string why;
    if (const int failed = drawing->Glue(ref, target.shape, target.row, &why)) return fail(error, "GlueTo", failed, why);
    return 0;
  }
  int GlueToPos(VisioHandle cell, VisioHandle shape, double x, double y, VisioError *error) override {
    VsdCellRef ref;
    VsdDrawing *drawing = Cell(cell, &ref, "GlueToPos", error);
    if (!drawing || !Shape(shape, false, "GlueToPos", error)) return VSD_ERR_OBJECT;
    // As in GlueTo, the shape number means something only inside the cell's own document.
    if (shape.owner != cell.owner) return fail(error, "GlueToPos", VSD_ERR_OBJECT, "the shape is in another document");
    std::string why;
    if (const int failed = drawing->GluePos(ref, shape.id, x, y, &why)) return fail(error, "GlueToPos", failed, why);
    return 0;
  }

  int DeselectAll(VisioHandle window, VisioError *error) override {
    Application *a = Window(window, "DeselectAll", error);
    if (!a) return VSD_ERR_OBJECT;
    a->selection.clear();
    return 0;
  }
  int Select(VisioHandle window, VisioHandle shape, int action, VisioError *error) override {
    Application *a = Window(window, "Select", error);
    if (!a) return VSD_ERR_OBJECT;
    VsdDrawing *drawing = Shape(shape, false, "Select", error);
    if (!drawing) return VSD_ERR_OBJECT;
    // The selection holds plain shape numbers without a document, so a shape from another open
    // document must be kept out.
    if (shape.owner != a->activeDocument)
      return fail(error, "Select", VSD_ERR_OBJECT, "the shape is not in the window's document");
    if (action != 2) return fail(error, "Select", VSD_ERR_ARGUMENT, "the select action is 2, not " + std::to_string(action));
    // A shape inside a group is selected through the group on the page.
    const int top = drawing->TopOf(shape.id);
    // Each top-level shape is listed once: selecting two members of the same group adds that group
    // a single time.
    if (std::find(a->selection.begin(), a->selection.end(), top) == a->selection.end()) a->selection.push_back(top);
    return 0;
  }
  int Group(VisioHandle window, VisioError *error) override {
    Application *a = Window(window, "Group", error);
    if (!a) return VSD_ERR_OBJECT;
    // Window has made sure that a document is active, and Close and Quit move or clear
    // activeDocument whenever they drop a drawing, so there is a drawing behind this pointer.
    VsdDrawing &drawing = *docs[a->activeDocument].drawing;
    std::vector<int> selected;
    // Shapes may have been deleted or put into a group since they were selected, so only live
    // shapes directly on the page are passed on.
    for (int id : a->selection)
      if (drawing.Alive(id) && drawing.Parent(id) == 0) selected.push_back(id);
    std::string why;
    const int group = drawing.Group(selected, &why);
    if (group == 0) return fail(error, "Group", VSD_ERR_ARGUMENT, why);
    // The new group replaces its members as the selection, so a following Group call starts from
    // it. On failure the old selection stays.
    a->selection = {group};
    return 0;
  }

 private:
  std::map<int, Application> apps;
  std::map<int, Document> docs;
  int nextApp = 1, nextDocument = 1;

  // A caller that does not want the handle may pass null. The result is 0, so an operation can end
  // by returning this call.
  static int Out(VisioHandle *out, const VisioHandle &handle) {
    if (out) *out = handle;
    return 0;
  }

  // The pointer leads into the map, whose entries stay in place when others are added, so it
  // remains usable for the rest of the operation.
  Application *App(VisioHandle app, const char *source, VisioError *error) {
    const auto found = apps.find(app.id);
    if (app.kind == VisioKind::Application && found != apps.end() && found->second.running) return &found->second;
    fail(error, source, VSD_ERR_OBJECT, "the handle is no running application");
    return nullptr;
  }
  // The pointer to member picks which field to set, so minimising, restoring, screen updating and
  // the batch flag share one check of the application.
  int Flag(VisioHandle app, int Application::*flag, int value, const char *source, VisioError *error) {
    Application *a = App(app, source, error);
    if (!a) return VSD_ERR_OBJECT;
    a->*flag = value;
    return 0;
  }
  // The drawing of an open document, by the document's number.
  VsdDrawing *Open(int id, const char *source, VisioError *error) {
    const auto found = docs.find(id);
    if (found != docs.end() && found->second.drawing) return found->second.drawing.get();
    fail(error, source, VSD_ERR_OBJECT, "the document is closed or was never opened");
    return nullptr;
  }
  // The document's number alone decides, as numbers are unique across all applications of this
  // layer; the owner in the handle is not compared.
  VsdDrawing *Doc(VisioHandle doc, const char *source, VisioError *error) {
    if (doc.kind == VisioKind::Document) return Open(doc.id, source, error);
    fail(error, source, VSD_ERR_OBJECT, "the handle is no document");
    return nullptr;
  }
  // A page has no record of its own: it is valid as long as the document named by its owner is
  // open.
  VsdDrawing *Page(VisioHandle page, const char *source, VisioError *error) {
    if (page.kind == VisioKind::Page && page.id == 1) return Open(page.owner, source, error);
    fail(error, source, VSD_ERR_OBJECT, "the handle is no page");
    return nullptr;
  }
  bool Font(VisioHandle font, const char *source, VisioError *error) {
    // The drawing pointer that Open returns turns into true or false here: a font handle is valid
    // while its document is open.
    if (font.kind == VisioKind::Font && font.id >= 1 && font.id <= vsdFaceCount()) return Open(font.owner, source, error);
    fail(error, source, VSD_ERR_OBJECT, "the handle is no font");
    return false;
  }
  // A live shape (or a page's sheet, when allowed).
  VsdDrawing *Shape(VisioHandle shape, bool sheet, const char *source, VisioError *error) {
    // A shape needs an id above 0. A sheet handle passes only where the caller allows it, as the
    // cell and row operations do; Text, Delete, Select and the like refuse it.
    const bool kind = shape.kind == VisioKind::Shape ? shape.id > 0 : sheet && shape.kind == VisioKind::Sheet;
    if (!kind) {
      fail(error, source, VSD_ERR_OBJECT, "the handle is no shape");
      return nullptr;
    }
    VsdDrawing *drawing = Open(shape.owner, source, error);
    // A sheet goes through the same test with its id 0, so the drawing has to count 0 as alive for
    // the page's cells to be reachable.
    if (drawing && !drawing->Alive(shape.id)) {
      fail(error, source, VSD_ERR_OBJECT, "shape " + std::to_string(shape.id) + " was deleted");
      return nullptr;
    }
    return drawing;
  }
  // A cell still there: its shape alive and its row not deleted.
  VsdDrawing *Cell(VisioHandle cell, VsdCellRef *ref, const char *source, VisioError *error) {
    if (cell.kind != VisioKind::Cell) {
      fail(error, source, VSD_ERR_OBJECT, "the handle is no cell");
      return nullptr;
    }
    // The cell handle keeps just the shape's id, so the handle of its holder is rebuilt from it: 0
    // is the page's sheet, other numbers are shapes.
    const VisioHandle shape{cell.id ? VisioKind::Shape : VisioKind::Sheet, cell.owner, cell.id};
    VsdDrawing *drawing = Shape(shape, true, source, error);
    std::string why;
    // Success also fills ref for the caller. Whatever number CellFind fails with is reported as
    // VSD_ERR_OBJECT, because the cell existed when the handle was made and is now gone; CellsSRC
    // passes the number on instead.
    if (drawing && drawing->CellFind(cell.id, cell.section, cell.row, cell.column, ref, &why) != 0) {
      fail(error, source, VSD_ERR_OBJECT, why);
      return nullptr;
    }
    return drawing;
  }
  Application *Window(VisioHandle window, const char *source, VisioError *error) {
    if (window.kind != VisioKind::Window) {
      fail(error, source, VSD_ERR_OBJECT, "the handle is no window");
      return nullptr;
    }
    // The window's owner is the application's number, so a window of a quit application fails in
    // App. The activeDocument test after it gives callers a document to work on.
    Application *a = App(VisioHandle{VisioKind::Application, 0, window.owner}, source, error);
    if (a && a->activeDocument == 0) {
      fail(error, source, VSD_ERR_OBJECT, "the window shows no document");
      return nullptr;
    }
    return a;
  }

  int SetFormula(VisioHandle cell, const char *formula, const char *source, VisioError *error) {
    VsdCellRef ref;
    VsdDrawing *drawing = Cell(cell, &ref, source, error);
    if (!drawing) return VSD_ERR_OBJECT;
    std::string why;
    // A formula the drawing refuses comes back with the drawing's own number and reason, and fail
    // adds the short message that goes with that number.
    if (const int failed = drawing->SetFormula(ref, formula, &why)) return fail(error, source, failed, why);
    return 0;
  }

  // Names the kind of shape for Draw, so the four drawing operations share one path for the page
  // check, the coordinate check and the new handle.
  enum class Drawn { Line, Rectangle, Oval, Polyline };
  int Draw(VisioHandle page, const double *xy, int doubles, Drawn type, const char *source,
           VisioHandle *shape, VisioError *error, bool oneD = false) {
    VsdDrawing *drawing = Page(page, source, error);
    if (!drawing) return VSD_ERR_OBJECT;
    // Infinite or NaN coordinates are refused before anything is added to the page. A null array
    // skips the loop; it can only come from DrawPolyline, since the other three pass a local array
    // of four numbers.
    for (int i = 0; xy && i < doubles; ++i)
      if (!std::isfinite(xy[i])) return fail(error, source, VSD_ERR_ARGUMENT, "coordinates must be finite");
    std::string why;
    int id = 0;
    switch (type) {
      case Drawn::Line: id = drawing->AddLine(xy[0], xy[1], xy[2], xy[3]); break;
      case Drawn::Rectangle: id = drawing->AddRectangle(xy[0], xy[1], xy[2], xy[3]); break;
      case Drawn::Oval: id = drawing->AddOval(xy[0], xy[1], xy[2], xy[3]); break;
      case Drawn::Polyline: id = drawing->AddPolyline(xy, doubles, oneD, &why); break;
    }
    // Id 0 means that no shape was added. Only the polyline supplies a reason, so for the other
    // kinds the description would be empty.
    if (id == 0) return fail(error, source, VSD_ERR_ARGUMENT, why);
    return Out(shape, VisioHandle{VisioKind::Shape, page.owner, id});
  }
};

// Null means that the built-in file layer is in force.
VisioAutomation *installed = nullptr;

}  // namespace

VisioAutomation *visioAutomation() {
  // The layer is built at the first call and lives as long as the process. Callers share its
  // applications and documents, which is how Attach can find an application that another part of
  // the program started.
  static FileLayer fileLayer;
  return installed ? installed : &fileLayer;
}

// Null brings the file layer back. The object installed before is not deleted here, and handles
// obtained from it mean nothing to its successor.
void visioAutomationSet(VisioAutomation *automation) { installed = automation; }

// Each call gives a separate layer with its own applications, and nothing here keeps or deletes
// it. Numbering starts at 1 in each, so a handle must go back to the layer that issued it:
// application 1 of one layer would be taken for application 1 of another.
VisioAutomation *visioFileLayerNew() { return new FileLayer(); }
