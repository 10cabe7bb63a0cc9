// The view writer's automation session. The automation interface answers
// with status codes; the thin wrappers below turn a failed call into the
// automation error (with the operation's name), so that each operation reads
// as a list of steps and converts what its steps throw in one place: the
// set-up operations into fatal errors, the drawing operations into
// recoverable ones (which the calling pass makes fatal), a refused cell
// formula into the cell writer's own text. Errors of the writer's own
// classes thrown inside an operation pass through it.
#include "qgraph/qgv_visio.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/file.h"

namespace {

VisioAutomation &automation() { return *visioAutomation(); }

// The error comes by reference because the call that fills it is the other argument, and the order
// in which arguments are evaluated is not fixed; a copy could be taken before the call has run.
void must(int failed, const VisioError &error) {
  if (failed) throw Qgv_AutomationError(error);
}

VisioHandle cellOf(VisioHandle shape, int section, int row, int column) {
  VisioHandle cell;
  VisioError e;
  must(automation().CellsSRC(shape, section, row, column, &cell, &e), e);
  return cell;
}

// 0, or nonzero with the error when the cell refuses the formula.
int setFormula(VisioHandle cell, const std::string &formula, bool universal, VisioError *e) {
  // A refusal is returned and not thrown, so that the cell writers can report the formula they
  // sent. The universal form goes through FormulaU, the local one through Formula.
  return universal ? automation().FormulaU(cell, formula.c_str(), e) : automation().Formula(cell, formula.c_str(), e);
}

VisioHandle drawLine(VisioHandle page, double x1, double y1, double x2, double y2) {
  VisioHandle shape;
  VisioError e;
  must(automation().DrawLine(page, x1, y1, x2, y2, &shape, &e), e);
  return shape;
}

VisioHandle drawRectangle(VisioHandle page, double x1, double y1, double x2, double y2) {
  VisioHandle shape;
  VisioError e;
  must(automation().DrawRectangle(page, x1, y1, x2, y2, &shape, &e), e);
  return shape;
}

void glueTo(VisioHandle cell, VisioHandle target) {
  VisioError e;
  must(automation().GlueTo(cell, target, &e), e);
}

void addRow(VisioHandle shape, int section, int row, int tag) {
  VisioError e;
  must(automation().AddRow(shape, section, row, tag, &e), e);
}

void deleteRow(VisioHandle shape, int section, int row) {
  VisioError e;
  must(automation().DeleteRow(shape, section, row, &e), e);
}

void select(VisioHandle window, VisioHandle shape) {
  VisioError e;
  must(automation().Select(window, shape, 2, &e), e);
}

void deselectAll(VisioHandle window) {
  VisioError e;
  must(automation().DeselectAll(window, &e), e);
}

void group(VisioHandle window) {
  VisioError e;
  must(automation().Group(window, &e), e);
}

// Output longer than 63 characters is cut off, not written past the buffer.
std::string format(const char *form, double value) {
  char text[64];
  std::snprintf(text, sizeof text, form, value);
  return text;
}

// The separator depends on how the application reads formulas: red comes out as "RGB(255, 0, 0)"
// or "RGB(255; 0; 0)".
std::string rgb(const char *separator, const Qgv_Color &c) {
  return "RGB(" + std::to_string(c.Red()) + separator + std::to_string(c.Green()) + separator +
         std::to_string(c.Blue()) + ")";
}

std::string used(bool universal) { return universal ? "USED PutFormulaU()" : "DIDN'T USE PutFormulaU()"; }

// Start, NewDocument, SetPageSize and TestFormulas: every failure ends the write.
template <class Body>
int fatalSteps(const Qgv_Step &step, Body &&body) {
  // The order of the handlers matters: the writer's own errors are standard exceptions too and
  // would become code 24 if that handler came first. The step is held by reference, so an error
  // carries the line last recorded before it arose.
  try {
    body();
  } catch (const Qgv_Except &) {
    throw;
  } catch (const Qgv_AutomationError &e) {
    throw Qgv_FatalExcept(18, step.module, step.line, e.Detail());
  } catch (const std::exception &e) {
    throw Qgv_FatalExcept(24, step.module, step.line, e.what());
  } catch (...) {
    throw Qgv_FatalExcept(25, step.module, step.line, "");
  }
  return 0;
}

// The drawing operations: an automation failure is recoverable 18; a recoverable error of a cell
// writer becomes cellCode (23 for rectangles, 22 for texts) when one is given.
template <class Body>
int drawSteps(const Qgv_Step &step, int cellCode, Body &&body) {
  // The recoverable class is caught before its base so that cellCode can replace its code; file,
  // line and detail are kept. Fatal errors of nested operations pass unchanged. The replacement
  // does not touch an automation error that arises directly in the body, which becomes 18 whatever
  // cellCode is.
  try {
    body();
  } catch (const Qgv_RecoverableExcept &e) {
    if (cellCode) throw Qgv_RecoverableExcept(cellCode, e.File(), e.Line(), e.Detail());
    throw;
  } catch (const Qgv_Except &) {
    throw;
  } catch (const Qgv_AutomationError &e) {
    throw Qgv_RecoverableExcept(18, step.module, step.line, e.Detail());
  } catch (const std::exception &e) {
    throw Qgv_FatalExcept(24, step.module, step.line, e.what());
  } catch (...) {
    throw Qgv_FatalExcept(25, step.module, step.line, "");
  }
  return 0;
}

// Even sites are vertices and odd ones edge midpoints: site 4 is vertex 2 and site 5 the midpoint
// of edge 2. A site outside the outline is fatal, with the geometry's code 15.
Qgv_Point sitePoint(const Qgv_Shape &geometry, int site, const Qgv_Step &step) {
  Qgv_Point point;
  const int failed = site % 2 == 0 ? geometry.Vertex(site / 2, &point) : geometry.EdgeMidpoint(site / 2, &point);
  if (failed) throw Qgv_FatalExcept(failed, step.module, step.line, "connection site " + std::to_string(site));
  return point;
}

}  // namespace

// Changes the first point only, which is enough for one number: "0.500000" becomes "0,500000".
std::string Qgv_Visio::DecimalComma(const std::string &number) {
  std::string text = number;
  const size_t point = text.find('.');
  if (point != std::string::npos) text[point] = ',';
  return text;
}

// The identifier as the error texts show it: 0x40c gives "40c" or "40C".
std::string Qgv_Visio::LanguageHex(bool upper) const {
  char text[16];
  std::snprintf(text, sizeof text, upper ? "%X" : "%x", unsigned(languageId));
  return text;
}

// Returns 0 or throws. A refused start has its own code 8, whose report is the detail text alone.
// Setup still has to follow, because the language and the scale are set there.
int Qgv_Visio::Start() {
  return fatalSteps(step, [&] {
    pageHeight = 11.0;
    VisioError e;
    QGV_STEP(step);
    if (automation().Start("Visio.Application", &application, &e) != 0)
      throw Qgv_FatalExcept(8, step.module, step.line, "Unable to start Visio");
    // Set as soon as the application runs, so that Quit still closes it when one of the following
    // steps fails.
    started = 1;
    NewDocument();
    std::string version;
    QGV_STEP(step);
    must(automation().Version(application, &version, &e), e);
    // The version may come with a point or a comma: "11.0" and "11,0" both give major 11 and minor
    // 0. Without a separator both stay 0.
    size_t separator = version.find('.');
    if (separator == std::string::npos) separator = version.find(',');
    major = minor = 0;
    if (separator != std::string::npos) {
      std::sscanf(version.c_str(), "%d", &major);
      std::sscanf(version.c_str() + separator + 1, "%d", &minor);
    }
    ready = 1;
  });
}

// Asking for the version serves as the probe. A failed call is the answer here and not an error:
// it sets alive to 0 and the result is still 0.
int Qgv_Visio::IsAlive(int *alive) {
  *alive = 1;
  std::string version;
  VisioError e;
  QGV_STEP(step);
  if (automation().Version(application, &version, &e) != 0) *alive = 0;
  return 0;
}

// Replaces the document and page that later drawing uses; nothing here closes the former document.
// Called from Start, its errors pass through the outer fatalSteps unchanged.
int Qgv_Visio::NewDocument() {
  return fatalSteps(step, [&] {
    VisioError e;
    QGV_STEP(step);
    must(automation().DocumentsAdd(application, "", &document, &e), e);
    QGV_STEP(step);
    must(automation().PagesItem(document, 1, &page, &e), e);
  });
}

// Needs a running application and a page, because TestFormulas draws on it. Failed calls made
// directly here leave as plain automation errors, which the pass's operation guard converts.
int Qgv_Visio::Setup() {
  pageHeight = 11.0;
  VisioError e;
  QGV_STEP(step);
  must(automation().Language(application, &languageId, &e), e);
  const int low = languageId & 0xff;
  // Classes 0 to 3 write numbers with a point and lists with ", "; 4 and 5 use a comma and "; ".
  // Class 4, German, also has its own cell names. So 0x407 gives 4, 0x409 gives 1, 0x809 gives 2,
  // any other identifier ending in 09 gives 3, and 0x40c gives 5.
  language = low == 7 ? 4 : languageId == 0 ? 0 : languageId == 0x409 ? 1 : languageId == 0x809 ? 2 : low == 9 ? 3 : 5;
  scale = 72.0;
  // The test writes formulas in the style of the class just chosen, so it has to come after that
  // choice. When one is refused, the session falls back to class 0 and its English style.
  if (TestFormulas() == 0) language = 0;
  return 0;
}

// Tries a colour and a height formula in the local style on a tiny line and deletes the line
// again. Only a refused formula gives 0; any other failure is fatal. The application is left
// frozen, and the passes thaw it at their end.
int Qgv_Visio::TestFormulas() {
  if (Universal()) return 1;
  int result = 1;
  fatalSteps(step, [&] {
    Freeze();
    QGV_STEP(step);
    const VisioHandle line = drawLine(page, 0, 0, 0.0001, 0.0001);
    VisioError e;
    QGV_STEP(step);
    const std::string colour = rgb(language >= 0 && language <= 3 ? ", " : "; ", Qgv_Color(0, 0, 0));
    if (setFormula(cellOf(line, 3, 0, 1), colour, false, &e) != 0) result = 0;
    QGV_STEP(step);
    if (setFormula(cellOf(line, 10, 1, 1), FractionFormula("Height", "H\xc3\xb6he", 0.001), false, &e) != 0)
      result = 0;
    QGV_STEP(step);
    must(automation().Delete(line, &e), e);
  });
  return result;
}

int Qgv_Visio::SetPageSize(double greatestX, double greatestY) {
  return fatalSteps(step, [&] {
    // Layout units are divided by the scale to give inches, and half an inch is added. At scale 72
    // a greatest x of 720 gives 10.5 and widens the sheet, while 500 gives about 7.44 and leaves
    // it as it is.
    const double width = greatestX / scale + 0.5, height = greatestY / scale + 0.5;
    VisioHandle sheet;
    VisioError e;
    QGV_STEP(step);
    must(automation().PageSheet(page, &sheet, &e), e);
    if (width > 8.5) PutFloat(sheet, 1, 10, 0, width, "%f in", "", " in");
    if (height > 11.0) {
      // The page height kept here changes only together with the sheet. Setup puts it back to 11,
      // so a call of Setup after this one would undo it.
      pageHeight = height;
      PutFloat(sheet, 1, 10, 1, height, "%f in", "", " in");
    }
  });
}

// Both switches are undone by Thaw. Neither method counts its calls, so one Thaw ends any number
// of Freeze calls and a further one only sets the same values again.
int Qgv_Visio::Freeze() {
  VisioError e;
  QGV_STEP(step);
  must(automation().Batch(application, 1, &e), e);
  must(automation().ScreenUpdating(application, 0, &e), e);
  return 0;
}

int Qgv_Visio::Thaw() {
  VisioError e;
  QGV_STEP(step);
  must(automation().Batch(application, 0, &e), e);
  must(automation().ScreenUpdating(application, 1, &e), e);
  return 0;
}

int Qgv_Visio::Minimize() {
  VisioError e;
  QGV_STEP(step);
  must(automation().Minimize(application, &e), e);
  return 0;
}

int Qgv_Visio::Restore() {
  VisioError e;
  QGV_STEP(step);
  must(automation().Restore(application, &e), e);
  return 0;
}

// The folder is the path up to its last '/' (one character less after a '.'); on Linux a
// backslash is part of a file name.
int Qgv_Visio::SaveAs(const char *path) {
  const std::string whole = path ? path : "";
  size_t cut = whole.rfind('/');
  // For "./plan" the cut moves from 1 to 0 and no folder is made; "out/plan" makes "out", and a
  // file directly under the root makes none. The result of making the folder is not looked at, so
  // a missing folder shows up as a failure of the save.
  if (cut != std::string::npos && cut > 0 && whole[cut - 1] == '.') --cut;
  if (cut != std::string::npos && cut > 0) filCreateDirPath(whole.substr(0, cut).c_str());
  VisioError e;
  QGV_STEP(step);
  must(automation().SaveAs(document, whole.c_str(), &e), e);
  return 0;
}

int Qgv_Visio::ReleaseDocument() {
  document = page = VisioHandle();
  return 0;
}

int Qgv_Visio::Quit() {
  if (started != 1) return 0;
  // Cleared before the call, so that a failed quit is not tried again by a second one.
  started = 0;
  VisioError e;
  QGV_STEP(step);
  must(automation().Quit(application, &e), e);
  return 0;
}

// A refusal leaves as a plain automation error with the application's own text; inside drawSteps
// it becomes recoverable 18.
void Qgv_Visio::PutFormula(VisioHandle shape, int section, int row, int column, const std::string &formula) {
  VisioError e;
  must(setFormula(cellOf(shape, section, row, column), formula, Universal(), &e), e);
}

// Patterns 0 to 3 write "0", "10", "2" and "1"; any other value leaves the cell as the application
// made it.
void Qgv_Visio::PutPattern(VisioHandle shape, int pattern) {
  static const char *const patterns[] = {"0", "10", "2", "1"};
  QGV_STEP(step);
  if (pattern >= 0 && pattern <= 3) PutFormula(shape, 1, 2, 2, patterns[pattern]);
}

// Failing to reach the cell gives the automation error, while a refused formula gives a
// recoverable one that quotes the formula sent, its style and the language, since a wrong
// separator shows only there.
void Qgv_Visio::PutColor(VisioHandle shape, int section, int row, int column, const Qgv_Color &colour) {
  const std::string formula = rgb(Universal() || (language >= 0 && language <= 3) ? ", " : "; ", colour);
  QGV_STEP(step);
  const VisioHandle cell = cellOf(shape, section, row, column);
  VisioError e;
  QGV_STEP(step);
  if (setFormula(cell, formula, Universal(), &e) != 0)
    throw Qgv_RecoverableExcept(18, step.module, step.line,
                                "Error in PutColor.  " + used(Universal()) + ".  Sent to Visio:\n" + formula + "  [" +
                                    LanguageHex(false) + "]");
}

// The form is used as it stands only in the universal style. Otherwise the number is written with
// "%f" between prefix and suffix, so 10.5 with the suffix " in" gives "10.500000 in", or
// "10,500000 in" from class 4 up. Unlike PutColor, both kinds of failure are fatal here, so
// drawSteps does not turn them into recoverable ones.
void Qgv_Visio::PutFloat(VisioHandle shape, int section, int row, int column, double value, const char *form,
                         const char *prefix, const char *suffix) {
  std::string formula = format(form, value);
  if (!Universal()) {
    const std::string number = format("%f", value);
    formula = std::string(prefix) + (language >= 4 ? DecimalComma(number) : number) + suffix;
  }
  const std::string tail = used(Universal()) + ".  Sent to Visio:\n" + formula + "  [" + LanguageHex(false) + "]";
  VisioHandle cell;
  VisioError e;
  QGV_STEP(step);
  if (automation().CellsSRC(shape, section, row, column, &cell, &e) != 0)
    throw Qgv_FatalExcept(25, step.module, step.line, "Error in PutFloat.  " + tail);
  QGV_STEP(step);
  if (setFormula(cell, formula, Universal(), &e) != 0)
    throw Qgv_FatalExcept(25, step.module, step.line,
                          "Error in PutFloat:\n" + e.message + ":\n\t" + e.description + "\n" + tail);
}

// Has its own handlers so that the detail names the font. The document is asked for the
// substituted name, but the error shows the face the caller gave.
int Qgv_Visio::FontId(const std::string &face) {
  const std::string name = face == "MS Sans Serif" ? "Microsoft Sans Serif" : face;
  int id = 0;
  try {
    VisioHandle font;
    VisioError e;
    QGV_STEP(step);
    must(automation().FontsItemByName(document, name.c_str(), &font, &e), e);
    QGV_STEP(step);
    must(automation().FontID(font, &id, &e), e);
  } catch (const Qgv_AutomationError &e) {
    throw Qgv_RecoverableExcept(18, step.module, step.line,
                                "(" + std::to_string(e.Number()) + "):\nFont-name is: " + face + "\n" + e.Message() +
                                    ":\n\n\t" + e.Description());
  } catch (const std::exception &e) {
    throw Qgv_FatalExcept(24, step.module, step.line, "Font-name is: " + face + "\n" + e.what());
  } catch (...) {
    throw Qgv_FatalExcept(25, step.module, step.line, "Font-name is: " + face);
  }
  return id;
}

// The cell takes the number the document has for the font, not its name. A plain number reads the
// same in every language, so the local form is used even when the universal one is available.
void Qgv_Visio::PutFontName(VisioHandle shape, const std::string &face) {
  const std::string formula = std::to_string(FontId(face));
  VisioError e;
  QGV_STEP(step);
  if (setFormula(cellOf(shape, 3, 0, 0), formula, false, &e) != 0)
    throw Qgv_RecoverableExcept(18, step.module, step.line,
                                "Error in PutFontName.  \nFont name: " + face + "\nSent to Visio: " + formula);
}

// The unit's spelling follows the style: size 10 gives "10 pt" in the universal one and "10 pt."
// in the local one.
void Qgv_Visio::PutFontSize(VisioHandle shape, int size) {
  QGV_STEP(step);
  PutFormula(shape, 3, 0, 7, std::to_string(size) + (Universal() ? " pt" : " pt."));
}

void Qgv_Visio::PutFontStyle(VisioHandle shape, int style) {
  VisioError e;
  QGV_STEP(step);
  must(setFormula(cellOf(shape, 3, 0, 2), std::to_string(style), false, &e), e);
}

// For a height of 0.001 the universal style and classes 0 to 3 give "Height*0.001000", class 4
// gives the German name with "0,001000", and class 5 gives "Height*0,001000".
std::string Qgv_Visio::FractionFormula(const char *english, const char *german, double fraction) const {
  const std::string number = format("%f", fraction);
  if (Universal() || language <= 3) return std::string(english) + "*" + number;
  return std::string(language == 4 ? german : english) + "*" + DecimalComma(number);
}

void Qgv_Visio::PutWidthFormula(VisioHandle shape, int section, int row, int column, double fraction) {
  QGV_STEP(step);
  PutFormula(shape, section, row, column, FractionFormula("Width", "Breit", fraction));
}

void Qgv_Visio::PutHeightFormula(VisioHandle shape, int section, int row, int column, double fraction) {
  QGV_STEP(step);
  PutFormula(shape, section, row, column, FractionFormula("Height", "H\xc3\xb6he", fraction));
}

int Qgv_Visio::DrawShape(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                         Qgv_PageShape **shape) {
  if (outline.GetKind() == Qgv_Shape::Polygon) return DrawPolygon(outline, line, fill, pattern, shape);
  double left = 0, top = 0, right = 0, bottom = 0;
  outline.Bounds(&left, &top, &right, &bottom);
  // The box is drawn at whole layout units, cut towards zero: 10.7 becomes 10. The page shape
  // afterwards gets the uncut outline, so connection sites are worked out from the exact geometry.
  // A failed drawing throws, so the pointer is set by the time it is used.
  const double l = int(left), t = int(top), r = int(right), b = int(bottom);
  const int result = outline.GetKind() == Qgv_Shape::Oval ? DrawOval(l, t, r, b, line, fill, pattern, shape)
                                                            : DrawRectangle(l, t, r, b, line, fill, pattern, shape);
  (*shape)->Geometry() = outline;
  return result;
}

// The page shape is created as the last step, so a failure before it leaves the caller's pointer
// untouched and nothing to delete. On success the caller owns it. Its outline stays in layout
// units, while the drawing uses page coordinates.
int Qgv_Visio::DrawRectangle(double left, double top, double right, double bottom, const Qgv_Color &line,
                             const Qgv_Color &fill, int pattern, Qgv_PageShape **shape) {
  return drawSteps(step, 23, [&] {
    QGV_STEP(step);
    const VisioHandle drawn = drawRectangle(page, X(left), Y(top), X(right), Y(bottom));
    PutColor(drawn, 1, 3, 0, fill);
    PutColor(drawn, 1, 2, 1, line);
    PutPattern(drawn, pattern);
    Qgv_Shape outline(Qgv_Shape::Rectangle);
    outline.SetRect(left, top, right, bottom);
    *shape = new Qgv_PageShape(drawn, outline);
  });
}

int Qgv_Visio::DrawOval(double left, double top, double right, double bottom, const Qgv_Color &line,
                        const Qgv_Color &fill, int pattern, Qgv_PageShape **shape) {
  return drawSteps(step, 0, [&] {
    VisioHandle drawn;
    VisioError e;
    QGV_STEP(step);
    must(automation().DrawOval(page, X(left), Y(top), X(right), Y(bottom), &drawn, &e), e);
    PutColor(drawn, 1, 3, 0, fill);
    PutColor(drawn, 1, 2, 1, line);
    PutPattern(drawn, pattern);
    Qgv_Shape outline(Qgv_Shape::Oval);
    outline.SetRect(left, top, right, bottom);
    *shape = new Qgv_PageShape(drawn, outline);
  });
}

// A unit rectangle cut down to its move row and closing row, placed and sized as the outline's box,
// with a line row per further vertex, each point as fractions of the box.
int Qgv_Visio::DrawPolygon(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                           Qgv_PageShape **shape) {
  return drawSteps(step, 0, [&] {
    QGV_STEP(step);
    const VisioHandle drawn = drawRectangle(page, 0, 0, 1, 1);
    // Deleted from the highest row down, because removing a row renumbers those behind it.
    for (int row : {4, 3, 2}) deleteRow(drawn, 10, row);
    Qgv_Point centre;
    double width = 0, height = 0;
    outline.Centre(&centre);
    outline.Extent(&width, &height);
    // Position and size come from the same centre and extent that RelativePosition builds its box
    // from, so the fractions below fit even when the mean of the vertices is off the middle.
    PutFloat(drawn, 1, 1, 0, X(centre.x), "%f", "", "");
    PutFloat(drawn, 1, 1, 1, Y(centre.y), "%f", "", "");
    PutFloat(drawn, 1, 1, 2, width / scale, "%f", "", "");
    PutFloat(drawn, 1, 1, 3, height / scale, "%f", "", "");
    const std::vector<Qgv_Point> &vertices = outline.Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
      const int row = int(i) + 1;
      // The first vertex reuses the move row. Each further one goes in front of the closing row: a
      // triangle ends up with its vertices in rows 1, 2 and 3 and the closing row as row 4.
      if (i > 0) {
        QGV_STEP(step);
        addRow(drawn, 10, row, VISIO_TAG_LINE_TO);
      }
      double rx = 0, ry = 0;
      outline.RelativePosition(vertices[i], &rx, &ry);
      PutWidthFormula(drawn, 10, row, 0, rx);
      PutHeightFormula(drawn, 10, row, 1, ry);
    }
    PutColor(drawn, 1, 3, 0, fill);
    PutColor(drawn, 1, 2, 1, line);
    PutPattern(drawn, pattern);
    *shape = new Qgv_PageShape(drawn, outline);
  });
}

int Qgv_Visio::FormatText(Qgv_PageShape *shape, const char *text, int horizontal, int vertical,
                          const Qgv_Color &colour, const Qgv_Font &font) {
  return drawSteps(step, 22, [&] {
    std::string lines = text ? text : "";
    // The tree pass joins the lines of a node with carriage returns, while the text is handed over
    // with line feeds.
    for (char &c : lines)
      if (c == '\r') c = '\n';
    const VisioHandle drawn = shape->Shape();
    PutFontName(drawn, font.face);
    PutFontSize(drawn, font.size);
    // The styles add up as bits: bold with underline gives 5, and none gives 0.
    PutFontStyle(drawn, (font.bold ? 1 : 0) + (font.italic ? 2 : 0) + (font.underline ? 4 : 0));
    // Codes outside the lists here and below give no formula, so the alignment the shape already
    // has stays.
    const char *across = horizontal == 2 ? "1" : horizontal == 3 ? "0" : horizontal == 4 ? "2" : nullptr;
    QGV_STEP(step);
    if (across) PutFormula(drawn, 4, 0, 6, across);
    const char *down = vertical == 1 ? "2" : vertical == 2 ? "1" : vertical == 5 ? "0" : nullptr;
    QGV_STEP(step);
    if (down) PutFormula(drawn, 1, 11, 4, down);
    PutColor(drawn, 3, 0, 1, colour);
    VisioError e;
    QGV_STEP(step);
    must(automation().Text(drawn, lines.c_str(), &e), e);
  });
}

// Compares the sum of squared distances with the points as given and swapped. With boxes (0, 0) to
// (40, 20) and (200, 0) to (240, 20), the points (200, 10) and (40, 10) give 51200 as they stand
// and 0 swapped, so they change places and the result is 1. On a tie they stay.
int Qgv_Visio::OrientEnds(const Qgv_PageShape &from, const Qgv_PageShape &to, double *x1, double *y1, double *x2,
                          double *y2) {
  const Qgv_Point first{*x1, *y1}, last{*x2, *y2};
  const double given = from.Geometry().NearestDistance(first) + to.Geometry().NearestDistance(last);
  const double swapped = from.Geometry().NearestDistance(last) + to.Geometry().NearestDistance(first);
  if (!(swapped < given)) return 0;
  std::swap(*x1, *x2);
  std::swap(*y1, *y2);
  return 1;
}

int Qgv_Visio::DrawConnector(Qgv_PageShape *from, Qgv_PageShape *to, double x1, double y1, double x2, double y2,
                             const Qgv_Color &colour, int mode, int arrow, int orientation,
                             Qgv_PageShape **connector) {
  return drawSteps(step, 0, [&] {
    const int swapped = OrientEnds(*from, *to, &x1, &y1, &x2, &y2);
    // Says that the arrowhead belongs at the far end: for orientation 2 when the points were not
    // swapped, for any other when they were. The line gets its arrowhead only when this is false.
    // When it is true, mode 0 passes the arrowhead to the tail and mode 1 draws none.
    const bool reversed = (orientation == 2 ? swapped : !swapped) == 0;
    VisioHandle tail;
    // The tail has to exist before the line can be glued to it. The line is then drawn to the
    // node's own point, and the glue ties its end to the tail's outer end.
    if (mode == 0) tail = AttachTail(to, x2, y2, colour, reversed);
    QGV_STEP(step);
    const VisioHandle line = drawLine(page, X(x1), Y(y1), X(x2), Y(y2));
    QGV_STEP(step);
    if (arrow && !reversed) PutFormula(line, 1, 2, 5, "5");
    PutColor(line, 1, 2, 1, colour);
    VisioHandle begin, end;
    if (mode == 0) {
      // Mode 0 ties the line to the nearest corner or edge midpoint and shares the connection
      // point there. Mode 1 makes a new connection point on each shape exactly where the line
      // ends.
      begin = SiteConnection(from, from->Geometry().NearestSite(Qgv_Point{x1, y1}));
      QGV_STEP(step);
      end = cellOf(tail, 7, 0, 0);
    } else {
      begin = PointConnection(from, Qgv_Point{x1, y1});
      end = PointConnection(to, Qgv_Point{x2, y2});
    }
    QGV_STEP(step);
    glueTo(cellOf(line, 1, 4, 0), begin);
    QGV_STEP(step);
    glueTo(cellOf(line, 1, 4, 2), end);
    // A caller that passes null gets no page shape, but the connector stays on the page. Otherwise
    // the caller owns it; its outline has no vertices.
    if (connector) *connector = new Qgv_PageShape(line);
  });
}

// One tail serves every connector that ends at the site. It keeps the colour and arrowhead of the
// connector that first needed it, because those given here count only when a tail is made.
VisioHandle Qgv_Visio::AttachTail(Qgv_PageShape *shape, double x, double y, const Qgv_Color &colour, int arrow) {
  const int site = shape->Geometry().NearestSite(Qgv_Point{x, y});
  VisioHandle tail;
  if (shape->FindTail(site, &tail) == 0) return tail;
  return MakeTail(shape, site, colour, arrow);
}

VisioHandle Qgv_Visio::Window() {
  VisioHandle window;
  VisioError e;
  QGV_STEP(step);
  must(automation().ActiveWindow(application, &window, &e), e);
  return window;
}

// The node's shape, or the group holding it when it is no longer on the page itself.
void Qgv_Visio::SelectNode(VisioHandle window, const Qgv_PageShape &shape) {
  VisioHandle parent, sheet;
  VisioError e;
  QGV_STEP(step);
  must(automation().Parent(shape.Shape(), &parent, &e), e);
  // While the node is ungrouped its parent is the page's sheet. Once a tail or slash has been
  // grouped with it the parent is a group, and a further tail has to be joined to that group.
  must(automation().PageSheet(page, &sheet, &e), e);
  select(window, parent == sheet ? shape.Shape() : parent);
}

VisioHandle Qgv_Visio::MakeTail(Qgv_PageShape *shape, int site, const Qgv_Color &colour, int arrow) {
  VisioHandle tail;
  drawSteps(step, 0, [&] {
    tail = DrawTailLine(shape, site, colour, arrow);
    const VisioHandle window = Window();
    // Grouping takes whatever is selected, so anything left over from before would end up in the
    // node's group.
    deselectAll(window);
    SelectNode(window, *shape);
    QGV_STEP(step);
    select(window, tail);
    if (shape->HasInner()) select(window, shape->Inner());
    if (shape->HasSlash()) select(window, shape->Slash());
    QGV_STEP(step);
    group(window);
    // Recorded only after the grouping has succeeded. The flag keeps the tree pass from grouping
    // the node again, and the entry lets AttachTail find this tail for the next connector.
    shape->SetHasTails(1);
    shape->AddTail(site, tail);
  });
  return tail;
}

// A 0.1 inch line at right angles to the side of the box nearest the site, from its outer end
// to the site; its connection point 0 is the outer end.
VisioHandle Qgv_Visio::DrawTailLine(Qgv_PageShape *shape, int site, const Qgv_Color &colour, int arrow) {
  VisioHandle tail;
  try {
    const Qgv_Point point = sitePoint(shape->Geometry(), site, step);
    // Mode 2 compares all four sides. A corner lies on two of them and the lower number wins: the
    // top-left corner sends its tail left, the bottom-right one to the right.
    const int side = shape->Geometry().NearestSide(point, 2);
    const double x = X(point.x), y = Y(point.y);
    const double outerX = side == 0 ? x - 0.1 : side == 2 ? x + 0.1 : x;
    // Page coordinates grow upwards, unlike layout units, so a tail at the top adds to y and one
    // at the bottom subtracts.
    const double outerY = side == 1 ? y + 0.1 : side == 3 ? y - 0.1 : y;
    QGV_STEP(step);
    tail = drawLine(page, outerX, outerY, x, y);
    PutColor(tail, 1, 2, 1, colour);
    QGV_STEP(step);
    if (arrow) PutFormula(tail, 1, 2, 6, "5");
    int exists = 0;
    VisioError e;
    QGV_STEP(step);
    // The row is added only when the new line does not have it yet.
    must(automation().CellsSRCExists(tail, 7, 0, 0, &exists, &e), e);
    if (!exists) addRow(tail, 7, 3, 0);
    const bool across = side == 0 || side == 2;
    // The tail starts at its outer end, hence the fraction 0 along its direction and a half across
    // it. A sideways tail gets "Width*0" and "Height*0.5"; in class 4 the names are German and the
    // half is "0,5".
    const std::string fx = across ? "0" : "0.5", fy = across ? "0.5" : "0";
    const bool local = !Universal() && language > 3;
    const std::string formulas[2] = {
        std::string(!Universal() && language == 4 ? "Breit*" : "Width*") + (local ? DecimalComma(fx) : fx),
        std::string(!Universal() && language == 4 ? "H\xc3\xb6he*" : "Height*") + (local ? DecimalComma(fy) : fy)};
    for (int column = 0; column < 2; ++column) {
      QGV_STEP(step);
      if (setFormula(cellOf(tail, 7, 0, column), formulas[column], Universal(), &e) != 0)
        throw Qgv_FatalExcept(20, step.module, step.line,
                              "Error in DrawTailLine.  \n" + used(Universal()) + ".  \nMajor version=" +
                                  std::to_string(major) + ".  \nSent to Visio:\n" + formulas[column] + "  [" +
                                  LanguageHex(true) + "]");
    }
  } catch (const Qgv_AutomationError &e) {
    // Converted here, because the drawSteps around the caller would otherwise make it a
    // recoverable 18. Errors of the writer's own classes, such as one from PutColor, pass through.
    throw Qgv_FatalExcept(20, step.module, step.line, e.Detail());
  }
  return tail;
}

// The number of connections held serves as the next free row, so the caller must record the
// returned cell on the shape before another point is added. The first gets row 0, the second row
// 1. The place is stored as fractions of the width and height, so it follows the shape when that
// is moved or resized.
VisioHandle Qgv_Visio::AddConnectionPoint(Qgv_PageShape *shape, const Qgv_Point &point) {
  VisioHandle cell;
  drawSteps(step, 0, [&] {
    const int row = shape->ConnectionCount();
    QGV_STEP(step);
    addRow(shape->Shape(), 7, row, 0);
    double rx = 0, ry = 0;
    shape->Geometry().RelativePosition(point, &rx, &ry);
    PutWidthFormula(shape->Shape(), 7, row, 0, rx);
    PutHeightFormula(shape->Shape(), 7, row, 1, ry);
    QGV_STEP(step);
    cell = cellOf(shape->Shape(), 7, row, 0);
  });
  return cell;
}

// Connectors that meet at a site share its point; the search comes first so that no second row is
// added for it.
VisioHandle Qgv_Visio::SiteConnection(Qgv_PageShape *shape, int site) {
  VisioHandle cell;
  if (shape->FindConnection(site, &cell) == 0) return cell;
  cell = AddConnectionPoint(shape, sitePoint(shape->Geometry(), site, step));
  shape->AddConnection(site, cell);
  return cell;
}

// Makes a new point on every call, even for a place that already has one, which suits ends that
// lie anywhere along a link.
VisioHandle Qgv_Visio::PointConnection(Qgv_PageShape *shape, const Qgv_Point &point) {
  const VisioHandle cell = AddConnectionPoint(shape, point);
  shape->AddPointConnection(cell);
  return cell;
}

// Built like a polygon of two vertices, so that it takes connection points as a node's shape does.
// The ends may come in either order, hence the absolute width and height.
VisioHandle Qgv_Visio::DrawLinkShape(double x1, double y1, double x2, double y2) {
  VisioHandle drawn;
  drawSteps(step, 0, [&] {
    QGV_STEP(step);
    drawn = drawRectangle(page, 0, 0, 1, 1);
    for (int row : {4, 3, 2}) deleteRow(drawn, 10, row);
    PutFloat(drawn, 1, 1, 0, X((x1 + x2) / 2), "%f", "", "");
    PutFloat(drawn, 1, 1, 1, Y((y1 + y2) / 2), "%f", "", "");
    PutFloat(drawn, 1, 1, 2, std::fabs(x2 - x1) / scale, "%f", "", "");
    PutFloat(drawn, 1, 1, 3, std::fabs(y2 - y1) / scale, "%f", "", "");
    Qgv_Shape outline(Qgv_Shape::Polygon);
    outline.AddPoint(x1, y1);
    outline.AddPoint(x2, y2);
    double rx = 0, ry = 0;
    // An upright link from (100, 50) to (100, 120) has width 0 and height 70. RelativePosition
    // gives 0 across instead of dividing by zero, and 1 and 0 for the upper and lower end.
    outline.RelativePosition(Qgv_Point{x1, y1}, &rx, &ry);
    PutWidthFormula(drawn, 10, 1, 0, rx);
    PutHeightFormula(drawn, 10, 1, 1, ry);
    QGV_STEP(step);
    addRow(drawn, 10, 2, VISIO_TAG_LINE_TO);
    outline.RelativePosition(Qgv_Point{x2, y2}, &rx, &ry);
    PutWidthFormula(drawn, 10, 2, 0, rx);
    PutHeightFormula(drawn, 10, 2, 1, ry);
  });
  return drawn;
}

// Draws two objects: a plain line from the central node to (x1, y1), and the link shape from there
// to (x2, attachY), to which the caller's connectors are attached. Only the link shape is handed
// back; the line is held by its glue to both.
int Qgv_Visio::DrawRegionLink(Qgv_PageShape *central, double x0, double y0, double x1, double y1, double x2,
                              double attachY, const Qgv_Color &colour, int arrow, Qgv_PageShape **link) {
  return drawSteps(step, 0, [&] {
    QGV_STEP(step);
    const VisioHandle line = drawLine(page, X(x0), Y(y0), X(x1), Y(y1));
    QGV_STEP(step);
    if (arrow) PutFormula(line, 1, 2, 5, "5");
    const VisioHandle drawn = DrawLinkShape(x1, y1, x2, attachY);
    PutColor(line, 1, 2, 1, colour);
    PutColor(drawn, 1, 2, 1, colour);
    Qgv_Shape outline(Qgv_Shape::Polygon);
    outline.AddPoint(x1, y1);
    outline.AddPoint(x2, attachY);
    // The page shape is owned here until everything is glued. If a later step throws it is deleted
    // and the caller's pointer stays untouched; on success the caller owns it.
    auto made = std::make_unique<Qgv_PageShape>(drawn, outline);
    const VisioHandle begin = PointConnection(central, Qgv_Point{x0, y0});
    const VisioHandle end = PointConnection(made.get(), Qgv_Point{x1, y1});
    QGV_STEP(step);
    glueTo(cellOf(line, 1, 4, 0), begin);
    QGV_STEP(step);
    glueTo(cellOf(line, 1, 4, 2), end);
    *link = made.release();
  });
}

int Qgv_Visio::DrawSlash(Qgv_PageShape *shape, double x1, double y1, double x2, double y2, int groupFlag) {
  return drawSteps(step, 0, [&] {
    QGV_STEP(step);
    const VisioHandle line = drawLine(page, X(x1), Y(y1), X(x2), Y(y2));
    // Recorded before any grouping, so that with another groupFlag a later GroupNode or MakeTail
    // can still take the slash into the node's group.
    shape->SetSlash(line);
    // Leaves only the lambda; drawSteps still answers 0.
    if (groupFlag != 1) return;
    const VisioHandle window = Window();
    deselectAll(window);
    select(window, shape->Shape());
    select(window, line);
    QGV_STEP(step);
    group(window);
  });
}

// For a node still directly on the page: it selects the shape itself, without the search for a
// surrounding group that SelectNode makes. The tree pass therefore calls it only for nodes without
// tails.
int Qgv_Visio::GroupNode(Qgv_PageShape *shape) {
  return drawSteps(step, 0, [&] {
    const VisioHandle window = Window();
    deselectAll(window);
    QGV_STEP(step);
    select(window, shape->Shape());
    if (shape->HasInner()) select(window, shape->Inner());
    if (shape->HasSlash()) select(window, shape->Slash());
    QGV_STEP(step);
    group(window);
  });
}
