// The Visio automation interface: the one way the Visio export reaches the
// drawing program. On Windows the program is driven through COM; here the
// export talks to this interface, and the implementation in force is chosen
// once per process. The default is the drawing-file layer: the drawing is kept
// in memory and written at SaveAs as the drawing program's XML drawing format,
// which LibreOffice Draw and libvisio's tools read; nothing starts or needs
// the drawing program. Tests install a recording double instead.
//
// Units are inches, Y upwards. Every operation returns 0, or nonzero and fills
// the error (when given) with the automation error's number, system message,
// description and the operation's name.
#pragma once

#include <string>

// The kinds of object a handle names.
enum class VisioKind : unsigned char { None, Application, Document, Page, Sheet, Shape, Cell, Font, Window };

// An object of the drawing program: a small value, copied freely. A
// value-initialised handle is none. The numbers are the implementation's.
struct VisioHandle {
  VisioKind kind = VisioKind::None;
  int owner = 0;  // the application of a document or window, else the document
  int id = 0;     // the object's number: application, document, page, shape (0: a page's sheet), font position
  int section = 0, row = 0, column = 0;  // a cell's address
  explicit operator bool() const { return kind != VisioKind::None; }
  bool operator==(const VisioHandle &) const = default;
};

struct VisioError {
  int number = 0;
  std::string message;      // the system's text
  std::string description;  // what was asked and why it failed
  std::string source;       // the failing operation's name ("SaveAs", "DrawLine")
};

// The flags of DrawPolyline.
constexpr int VISIO_POLYLINE_2D = 0;
constexpr int VISIO_POLYLINE_1D = 8;  // a line with a begin and an end, which can be glued
// The row tag of a geometry line row (AddRow).
constexpr int VISIO_TAG_LINE_TO = 139;

class VisioAutomation {
 public:
  virtual ~VisioAutomation() = default;

  // Application.
  virtual int Attach(VisioHandle *app, VisioError *error) = 0;  // a running instance only
  virtual int Start(const char *programId, VisioHandle *app, VisioError *error) = 0;  // a new instance
  virtual int Version(VisioHandle app, std::string *text, VisioError *error) = 0;     // "major.minor"
  virtual int Language(VisioHandle app, int *id, VisioError *error) = 0;
  virtual int Minimize(VisioHandle app, VisioError *error) = 0;
  virtual int Restore(VisioHandle app, VisioError *error) = 0;
  virtual int ScreenUpdating(VisioHandle app, int on, VisioError *error) = 0;
  virtual int Batch(VisioHandle app, int on, VisioError *error) = 0;  // 1 while drawing
  virtual int ActiveWindow(VisioHandle app, VisioHandle *window, VisioError *error) = 0;
  virtual int Quit(VisioHandle app, VisioError *error) = 0;

  // Document.
  virtual int DocumentsAdd(VisioHandle app, const char *templateName, VisioHandle *doc, VisioError *error) = 0;
  virtual int PagesItem(VisioHandle doc, int n, VisioHandle *page, VisioError *error) = 0;  // from 1
  virtual int FontsCount(VisioHandle doc, int *count, VisioError *error) = 0;
  virtual int FontsItem(VisioHandle doc, int position, VisioHandle *font, VisioError *error) = 0;  // from 1
  virtual int FontsItemByName(VisioHandle doc, const char *name, VisioHandle *font, VisioError *error) = 0;
  virtual int FontName(VisioHandle font, std::string *name, VisioError *error) = 0;
  virtual int FontID(VisioHandle font, int *id, VisioError *error) = 0;
  virtual int SaveAs(VisioHandle doc, const char *path, VisioError *error) = 0;
  virtual int Close(VisioHandle doc, VisioError *error) = 0;

  // Page: each drawing call places one new shape, the page's last.
  virtual int DrawLine(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                       VisioError *error) = 0;
  virtual int DrawRectangle(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                            VisioError *error) = 0;
  virtual int DrawOval(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                       VisioError *error) = 0;
  // xy holds X1, Y1, X2, Y2 ...; doubles is their count; flags VISIO_POLYLINE_1D or _2D.
  virtual int DrawPolyline(VisioHandle page, const double *xy, int doubles, int flags, VisioHandle *shape,
                           VisioError *error) = 0;
  virtual int PageSheet(VisioHandle page, VisioHandle *sheet, VisioError *error) = 0;
  virtual int ShapesCount(VisioHandle page, int *count, VisioError *error) = 0;
  virtual int ShapesItem(VisioHandle page, int n, VisioHandle *shape, VisioError *error) = 0;  // from 1

  // Shape (a page's sheet answers the cell operations too).
  virtual int CellsSRC(VisioHandle shape, int section, int row, int column, VisioHandle *cell,
                       VisioError *error) = 0;
  virtual int CellsSRCExists(VisioHandle shape, int section, int row, int column, int *exists,
                             VisioError *error) = 0;
  virtual int AddRow(VisioHandle shape, int section, int row, int tag, VisioError *error) = 0;
  virtual int DeleteRow(VisioHandle shape, int section, int row, VisioError *error) = 0;
  virtual int Text(VisioHandle shape, const char *text, VisioError *error) = 0;
  virtual int Delete(VisioHandle shape, VisioError *error) = 0;
  virtual int Parent(VisioHandle shape, VisioHandle *parent, VisioError *error) = 0;  // its group, or the page's sheet
  virtual int MarkConnector(VisioHandle shape, VisioError *error) = 0;  // a line that joins two shapes

  // Cell.
  virtual int Formula(VisioHandle cell, const char *formula, VisioError *error) = 0;   // local syntax
  virtual int FormulaU(VisioHandle cell, const char *formula, VisioError *error) = 0;  // universal syntax
  virtual int FormulaOf(VisioHandle cell, std::string *formula, VisioError *error) = 0;
  virtual int GlueTo(VisioHandle cell, VisioHandle targetCell, VisioError *error) = 0;
  virtual int GlueToPos(VisioHandle cell, VisioHandle shape, double x, double y, VisioError *error) = 0;

  // Window: the selection of the active document's page.
  virtual int DeselectAll(VisioHandle window, VisioError *error) = 0;
  virtual int Select(VisioHandle window, VisioHandle shape, int action, VisioError *error) = 0;  // action 2: add
  virtual int Group(VisioHandle window, VisioError *error) = 0;  // the selection becomes one shape, the page's last
};

// The implementation in force: the one set last, else the process's drawing-file layer.
VisioAutomation *visioAutomation();
// Replaces it (not owned); null puts the drawing-file layer back.
void visioAutomationSet(VisioAutomation *automation);
// A drawing-file layer of its own, with no application started (the caller deletes it).
VisioAutomation *visioFileLayerNew();
