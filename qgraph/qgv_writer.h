// The Visio view writer and the export's entry points: one laid-out Tree or
// Decl diagram turned into shapes on a page of the drawing program, through
// the automation session (qgv_visio). One writer serves the process; it keeps
// its session, so an application started by one write serves the next. No
// command of any program calls these operations yet: they are a library
// function, tested as such. Failures inside drawing are the writer's errors
// (qgv_except); the entry points turn them into a text and a result code.
#pragma once

#include <string>
#include <vector>

#include "qgraph/diagram.h"
#include "qgraph/qgv_except.h"
#include "qgraph/qgv_shape.h"
#include "qgraph/qgv_visio.h"

struct DeclDiagram;
struct OptionList;
struct QdbEntity;
struct TreeDiagram;
struct ViewConfig;

// The font a caller may give: face, size in points, bold, italic, underline (nonzero: on).
struct Qgv_FontSpec {
  const char *face;
  int size, bold, italic, underline;
};
// Progress: the share done (0 to 1; -1 when a pass ends) and 1; nonzero asks the pass to stop.
typedef int (*Qgv_Progress)(double fraction, int one);
// Result codes beside those of the writer's errors.
enum { QGV_OK = 0, QGV_NO_IMAGE = 2, QGV_AUTOMATION_FAILED = 18, QGV_STANDARD_FAILURE = 24, QGV_OTHER_FAILURE = 25 };

// The line patterns the session writes: none for a node without outline.
constexpr int QGV_NO_PATTERN = -1;

class Qgv_Writer {
 public:
  Qgv_Writer();
  Qgv_Writer(const Qgv_Writer &) = delete;
  Qgv_Writer &operator=(const Qgv_Writer &) = delete;
  virtual ~Qgv_Writer();

  // Face from "Font" (else "Times New Roman"), size from the digits that begin "Scale" (else 10).
  void ParseOptions(const char *options);
  // Pixels at 96 dpi in the writer's face: the widest line, lines x the face's line height;
  // 0 and 0 without a text, a set font, a size or a face file.
  void GetTextSize(const char *text, int *width, int *height);
  void SetTotal(int n);
  int Tick();  // the callback's answer for the share done before this unit; 0 without one
  void Done();  // the callback hears -1

  int DrawNode(Diagram *diagram, int shape, int size, int slash, int style, int left, int top, int right, int bottom,
               const char *text, int horizontal, int vertical, const Qgv_Color &line, const Qgv_Color &fill,
               const Qgv_Color &textColour, int group, Qgv_PageShape **pageShape);
  int MakeShape(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                Qgv_PageShape **pageShape);
  int MakeRectangle(int left, int top, int right, int bottom, const Qgv_Color &line, const Qgv_Color &fill,
                    int pattern, Qgv_PageShape **pageShape);
  static void MakeOutline(Diagram *diagram, int shape, int left, int top, int right, int bottom, Qgv_Shape *outline);
  static void MakeInnerOutline(Diagram *diagram, int shape, int left, int top, int right, int bottom,
                               Qgv_Shape *outline);
  static int LinePatternCode(int style);  // Dashed 2, Dotted 1, else 3
  void Release();
  void Quit();

  // The passes: 0 when complete or stopped, the bringing up's nonzero result, 9 for a linked
  // region without a title shape; other failures are thrown.
  int DrawTree(Diagram *diagram, const std::vector<Qgv_Color> &colours);
  int DrawDecl(Diagram *diagram);
  void SetTreePageSize(TreeDiagram *tree);
  void SetDeclPageSize(DeclDiagram *decl);
  int CountDeclUnits(DeclDiagram *decl);

  Qgv_Visio *session;
  Qgv_ShapeMap nodes, regions;
  Qgv_Font font;
  const Qgv_Color white{255, 255, 255}, black{0, 0, 0}, darkRed{140, 32, 32}, darkBlue{32, 32, 140};
  int save = 0;
  std::string path;
  int progressCount = 0, progressTotal = 0;
  Qgv_Progress progress = nullptr;

 private:
  struct Measured {
    std::string face, file;
    int size = -1, lineHeight = -1;
  } measured;  // the face last measured in
  int BringUp();
};

// The diagram engines' host while they lay a diagram out for the writer: a font size of 12 until
// set, texts measured by the process's writer (0 x 0 without one), layouts never made current.
class VisioDiagHost : public DiagHost {
 public:
  int FontSize() override { return fontSize; }
  int KeepsCurrent() override { return 0; }
  void SetFont(const char *family, int size) override;
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override;

  int fontSize = 12;
};

// Configures the writer for one write: save flag, callback, output path (a relative name joins
// the working directory), and the font: a copy of the record, else read from the options (the
// view's own when none are given).
int qgvWriteView(Qgv_Writer *writer, ViewConfig *view, OptionList *options, const Qgv_FontSpec *font, int save,
                 const char *fileName, Qgv_Progress progress);
Qgv_Writer *qgvWriter();  // the process's writer, or null before the first write

// The entry points. A failed write's text is set (never left empty for a nonzero result).
int qgvWrite(Diagram *diagram, ViewConfig *view, QdbEntity *entity, OptionList *options, const Qgv_FontSpec *font,
             int save, const char *fileName, std::string *errorText, Qgv_Progress progress);
int qgvWriteDiagram(Diagram *diagram, const Qgv_FontSpec *font, Qgv_Progress progress);  // shows a failure
int qgvWriteViewEntity(ViewConfig *view, QdbEntity *entity, OptionList *options, const Qgv_FontSpec *font,
                       Qgv_Progress progress);  // shows a failure
// Lays out and saves; the text is the failure's, or empty; the process's until the next call.
void qgvWriteFile(const char *viewName, QdbEntity *entity, const char *optionString, const char *fileName,
                  const char **text);
void qgvErrorText(int code, const char **text);  // null for 0; valid until the next call
void qgvWriterFree();  // quits what the writer started and ends it

// The message box of the two showing entry points, which a host with a toolkit supplies at its
// start; without one the title and text go to standard error.
typedef void (*QgvMessageBox)(const char *title, const char *text);
void qgvMessageBoxSet(QgvMessageBox box);
