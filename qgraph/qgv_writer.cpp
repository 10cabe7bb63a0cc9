// The Visio view writer: configuration, text measuring, progress, nodes with
// their outlines, and the export's entry points. The passes are in
// qgv_passes.cpp. Texts are measured as the drawing devices measure them
// (FreeType at 96 dpi, the face graphFontLocate finds), so the layouts are
// in the same pixels as on the other devices.
#include "qgraph/qgv_writer.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/file.h"
#include "base/mem.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/option_string.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"

namespace {

// Null until the first qgvWrite creates it, and again after qgvWriterFree. In between the same
// object, with its session, serves each write, so state a write must not inherit has to be set
// anew by qgvWriteView.
Qgv_Writer *theWriter = nullptr;
std::string fileText;   // qgvWriteFile's text
std::string codeText;   // qgvErrorText's text
QgvMessageBox messageBox = nullptr;

// A value not listed, such as 2 or 4, ends in the default branch of both outline builders, which
// add nothing to the cleared outline.
enum { SHAPE_NONE = 0, SHAPE_HEXAGON = 1, SHAPE_OCTAGON = 3, SHAPE_OVAL = 5, SHAPE_PARALLELOGRAM = 6,
       SHAPE_RECTANGLE = 7 };

void show(const std::string &text) {
  if (messageBox)
    messageBox("Qorvex/Visio Error", text.c_str());
  else
    std::fprintf(stderr, "Qorvex/Visio Error: %s\n", text.c_str());
}

}  // namespace

Qgv_Writer::Qgv_Writer() : session(new Qgv_Visio()) {}

Qgv_Writer::~Qgv_Writer() { delete session; }

void Qgv_Writer::ParseOptions(const char *options) {
  const char *face = qgr_optionLookup(options, "Font", nullptr);
  font.face = face && *face ? face : "Times New Roman";
  const char *scale = qgr_optionLookup(options, "Scale", nullptr);
  std::string digits;
  // Only leading digits count: "12.5" gives 12, while "-3" and " 8" give no digits and so the
  // default of 10. "0" is kept as 0, and GetTextSize then answers 0 x 0.
  for (const char *c = scale ? scale : ""; *c >= '0' && *c <= '9'; ++c) digits += *c;
  // At most nine digits are converted, so the largest result, 999999999, still fits a 32-bit int.
  font.size = digits.empty() ? 10 : int(std::strtol(digits.substr(0, 9).c_str(), nullptr, 10));
  font.set = 1;
}

void Qgv_Writer::GetTextSize(const char *text, int *width, int *height) {
  *width = *height = 0;
  if (text == nullptr || !font.set || font.size == 0) return;
  // The face's file and line height, looked up once per face and size.
  if (font.face != measured.face || font.size != measured.size) {
    // The key is stored before the lookup, so a face without usable metrics is remembered too: its
    // line height stays -1, and later calls return 0 x 0 without searching again until the face or
    // size changes.
    measured.face = font.face;
    measured.size = font.size;
    measured.file = graphFontLocate(font.face.c_str(), 0, 0);
    int ascent = 0;
    if (qgrFontMetrics(measured.file.c_str(), font.size, &measured.lineHeight, &ascent) != 0) measured.lineHeight = -1;
  }
  const std::string &file = measured.file;
  const int lineHeight = measured.lineHeight;
  if (lineHeight < 0) return;
  int lines = 0, widest = 0;
  const char *start = text;
  // Each newline starts another line, so "a\n\nb" counts three, "a\n" counts two and an empty text
  // counts one line of width 0.
  for (;;) {
    const char *end = std::strchr(start, '\n');
    const std::string piece = end ? std::string(start, size_t(end - start)) : std::string(start);
    QgrTextExtent extent{};
    // An empty or unmeasurable piece adds no width but still counts as a line, so the height stays
    // right.
    if (!piece.empty() && qgrTextMeasure(file.c_str(), font.size, piece.c_str(), &extent) == 0)
      widest = std::max(widest, extent.width);
    ++lines;
    if (!end) break;
    start = end + 1;
  }
  *width = widest;
  *height = lines * lineHeight;
}

// Both values are set together, so that a new pass starts again at 0.
void Qgv_Writer::SetTotal(int n) {
  progressTotal = n;
  progressCount = 0;
}

// The share is taken before the count goes up: with a total of 4 the calls report 0, 0.25, 0.5 and
// 0.75. Calls beyond the total are held at 1, and a total of 0 reports 1 instead of dividing by
// zero. A nonzero answer is the callback's wish to stop, which the caller has to act on.
int Qgv_Writer::Tick() {
  double fraction = progressTotal > 0 ? double(progressCount) / progressTotal : 1;
  if (fraction > 1) fraction = 1;
  ++progressCount;
  return progress ? progress(fraction, 1) : 0;
}

void Qgv_Writer::Done() {
  if (progress) progress(-1, 1);
}

int Qgv_Writer::LinePatternCode(int style) { return style == 1 ? 2 : style == 2 ? 1 : 3; }

void Qgv_Writer::MakeOutline(Diagram *diagram, int shape, int left, int top, int right, int bottom,
                             Qgv_Shape *outline) {
  outline->Clear();
  // Integer division rounds the half height down: top 10 and bottom 25 give 17. MakeInnerOutline
  // computes its middle the same way, so the side points of both hexagons lie at the same height.
  const int mid = top + (bottom - top) / 2;
  auto points = [&](std::initializer_list<Qgv_Point> vertices) {
    outline->SetKind(Qgv_Shape::Polygon);
    for (const Qgv_Point &p : vertices) outline->AddPoint(p);
  };
  const double l = left, t = top, r = right, b = bottom;
  switch (shape) {
    // A node without outline still gets a rectangle, because its text needs a shape to sit in;
    // DrawNode hides the border by passing QGV_NO_PATTERN.
    case SHAPE_NONE:
    case SHAPE_RECTANGLE:
      outline->SetKind(Qgv_Shape::Rectangle);
      outline->SetRect(l, t, r, b);
      break;
    case SHAPE_OVAL:
      outline->SetKind(Qgv_Shape::Oval);
      outline->SetRect(l, t, r, b);
      break;
    case SHAPE_HEXAGON: {
      // The inset of the four corners from the sides. With left 0, right 100 and m 10, the top and
      // bottom edges run from 10 to 90 and the points touch 0 and 100 at mid height.
      const double m = diagPropertyInt(diagram, "DrawHex");
      points({{l, double(mid)}, {l + m, t}, {r - m, t}, {r, double(mid)}, {r - m, b}, {l + m, b}});
      break;
    }
    case SHAPE_OCTAGON: {
      // The length cut off each corner along both edges: in a box of 100 x 50 with m 10, the top
      // edge runs from 10 to 90 and the right edge from 10 to 40.
      const double m = diagPropertyInt(diagram, "DrawOct");
      points({{l + m, t}, {r - m, t}, {r, t + m}, {r, b - m}, {r - m, b}, {l + m, b}, {l, b - m}, {l, t + m}});
      break;
    }
    case SHAPE_PARALLELOGRAM: {
      // The slant goes beyond the box: with left 0, right 100 and m 10, the bottom edge runs from
      // -10 to 90 and the top edge from 10 to 110. The sides cross 0 and 100 at mid height.
      const double m = diagPropertyInt(diagram, "DrawPara");
      points({{l - m, b}, {l + m, t}, {r + m, t}, {r - m, b}});
      break;
    }
    default: break;
  }
}

void Qgv_Writer::MakeInnerOutline(Diagram *diagram, int shape, int left, int top, int right, int bottom,
                                  Qgv_Shape *outline) {
  outline->Clear();
  const double d = diagPropertyInt(diagram, "DrawDouble"), l = left, t = top, r = right, b = bottom;
  const double h = b - t, mid = top + (bottom - top) / 2;
  auto points = [&](std::initializer_list<Qgv_Point> vertices) {
    outline->SetKind(Qgv_Shape::Polygon);
    for (const Qgv_Point &p : vertices) outline->AddPoint(p);
  };
  switch (shape) {
    case SHAPE_OVAL:
    case SHAPE_RECTANGLE:
      outline->SetKind(shape == SHAPE_OVAL ? Qgv_Shape::Oval : Qgv_Shape::Rectangle);
      outline->SetRect(l + d, t + d, r - d, b - d);
      break;
    case SHAPE_HEXAGON: {
      const double g = diagPropertyInt(diagram, "DrawHex");
      // This keeps the inner slanted sides parallel to the outer ones. With h 40, d 5 and g 10, e
      // is (15 * 10 / 20 - 10) + 5 = 2.5, so the inner side goes from 5 to 12.5 across while
      // rising 15, the same slope as 10 over 20 outside. The test avoids a division by zero for a
      // node without height.
      const double e = h / 2 == 0 ? d : ((h / 2 - d) * g / (h / 2) - g) + d;
      points({{l + d, mid}, {l + g + e, t + d}, {r - g - e, t + d}, {r - d, mid}, {r - g - e, b - d},
              {l + g + e, b - d}});
      break;
    }
    case SHAPE_OCTAGON: {
      // The same g + k is used along both edges of a corner, so the inner cuts stay at 45 degrees.
      // With d 4 and g 10, k is 2.344: the top edge starts 12.344 in from the left and 4 down.
      const double g = diagPropertyInt(diagram, "DrawOct"), k = d - d * 0.414;
      points({{l + g + k, t + d}, {r - g - k, t + d}, {r - d, t + g + k}, {r - d, b - g - k}, {r - g - k, b - d},
              {l + g + k, b - d}, {l + d, b - g - k}, {l + d, t + g + k}});
      break;
    }
    case SHAPE_PARALLELOGRAM: {
      const double g = diagPropertyInt(diagram, "DrawPara");
      const double e = h == 0 ? -g : (h - 2 * d) * g / h - g;
      points({{l - g + d - e, b - d}, {l + g + d + e, t + d}, {r + g - d - e, t + d}, {r - g - d + e, b - d},
              {l - g + d - e, b - d}});
      break;
    }
    default: break;
  }
}

int Qgv_Writer::MakeShape(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                          Qgv_PageShape **pageShape) {
  // DrawShape has to leave an object in *pageShape, because the outline is stored through it next,
  // whatever the result code.
  const int result = session->DrawShape(outline, line, fill, pattern, pageShape);
  (*pageShape)->Geometry() = outline;
  return result;
}

int Qgv_Writer::MakeRectangle(int left, int top, int right, int bottom, const Qgv_Color &line, const Qgv_Color &fill,
                              int pattern, Qgv_PageShape **pageShape) {
  const int result = session->DrawRectangle(left, top, right, bottom, line, fill, pattern, pageShape);
  Qgv_Shape outline(Qgv_Shape::Rectangle);
  outline.SetRect(left, top, right, bottom);
  (*pageShape)->Geometry() = outline;
  return result;
}

// Draws the outer shape, a second one inside it for size 2, then the text and the slash.
// *pageShape stays null until the last step, so a caller sees a shape only when the node is
// complete. The caller then owns that object.
int Qgv_Writer::DrawNode(Diagram *diagram, int shape, int size, int slash, int style, int left, int top, int right,
                         int bottom, const char *text, int horizontal, int vertical, const Qgv_Color &line,
                         const Qgv_Color &fill, const Qgv_Color &textColour, int group, Qgv_PageShape **pageShape) {
  *pageShape = nullptr;
  Qgv_Step where{"qgv_writer"};
  qgvOperationGuard(where, [&] {
    Qgv_Shape outline(Qgv_Shape::Polygon);
    MakeOutline(diagram, shape, left, top, right, bottom, &outline);
    const int pattern = shape == SHAPE_NONE ? QGV_NO_PATTERN : LinePatternCode(style);
    Qgv_PageShape *drawn = nullptr;
    QGV_STEP(where);
    qgvStepGuard([&] { MakeShape(outline, line, fill, pattern, &drawn); });
    // Owned from here on, so that an exception in a later step frees the object; release() at the
    // end passes it to the caller.
    std::unique_ptr<Qgv_PageShape> outer(drawn);
    // SHAPE_NONE is excluded because MakeInnerOutline has no case for it and would give an empty
    // outline.
    if (shape != SHAPE_NONE && size == 2) {
      Qgv_Shape innerOutline(Qgv_Shape::Polygon);
      MakeInnerOutline(diagram, shape, left, top, right, bottom, &innerOutline);
      Qgv_PageShape *innerDrawn = nullptr;
      QGV_STEP(where);
      qgvStepGuard([&] { MakeShape(innerOutline, line, fill, pattern, &innerDrawn); });
      std::unique_ptr<Qgv_PageShape> inner(innerDrawn);  // its shape stays on the page
      // The outer object keeps the inner shape, since the inner wrapper is destroyed at the end of
      // this block. The text goes into the inner shape only.
      outer->SetInner(inner->Shape());
      QGV_STEP(where);
      qgvStepGuard([&] { session->FormatText(inner.get(), text, horizontal, vertical, textColour, font); });
    } else {
      QGV_STEP(where);
      qgvStepGuard([&] { session->FormatText(outer.get(), text, horizontal, vertical, textColour, font); });
    }
    if (slash) {
      QGV_STEP(where);
      qgvStepGuard([&] { session->DrawSlash(outer.get(), left, bottom, right, top, group); });
    }
    *pageShape = outer.release();
  });
  return 0;
}

void Qgv_Writer::Release() {
  if (session) session->ReleaseDocument();
}

void Qgv_Writer::Quit() { session->Quit(); }

// Only the size is kept, for FontSize(). TextSize measures in the writer's own font, so neither
// argument changes the extents a layout gets.
void VisioDiagHost::SetFont(const char *, int size) { fontSize = size; }

void VisioDiagHost::TextSize(const char *text, int *width, int *height, int, int) {
  *width = *height = 0;
  if (theWriter) theWriter->GetTextSize(text, width, height);
}

Qgv_Writer *qgvWriter() { return theWriter; }

int qgvWriteView(Qgv_Writer *writer, ViewConfig *view, OptionList *options, const Qgv_FontSpec *font, int save,
                 const char *fileName, Qgv_Progress progress) {
  writer->save = save;
  writer->progress = progress;
  // The path is set on each call, empty when no name is given, so that a name from an earlier
  // write cannot linger.
  if (fileName == nullptr || *fileName == '\0')
    writer->path.clear();
  else if (filNameIsAbs(fileName))
    writer->path = fileName;
  else
    writer->path = std::string(filCwd()) + "/" + fileName;
  // A given record wins outright: the function returns before the options are looked at. A null
  // face becomes an empty one, because a std::string cannot be built from a null pointer.
  if (font) {
    writer->font = Qgv_Font{1, font->face ? font->face : "", font->size, font->bold, font->italic, font->underline};
    return 0;
  }
  char *string = qgr_optionConvertToString(options ? options : viewConfigOptions(view));
  writer->ParseOptions(string);
  // ParseOptions has copied the face into a std::string, so nothing points into this buffer any
  // more.
  if (string) memFree(string, "qgvWriteView");
  return 0;
}

void qgvMessageBoxSet(QgvMessageBox box) { messageBox = box; }

int qgvWrite(Diagram *diagram, ViewConfig *view, QdbEntity *entity, OptionList *options, const Qgv_FontSpec *font,
             int save, const char *fileName, std::string *errorText, Qgv_Progress progress) {
  if (!theWriter) theWriter = new Qgv_Writer();
  // Must come before the layout below, because the host measures texts with the font set here.
  qgvWriteView(theWriter, view, options, font, save, fileName, progress);
  auto *host = new VisioDiagHost();
  // Either way the passes and diagListRemove work on a diagram made here, so a caller's own
  // diagram is neither drawn from directly nor removed.
  Diagram *laid = diagram ? diagCopy(diagram, host, 1) : diagNew(view, entity, options, host, 1);
  int result = 0;
  std::string text;
  if (laid == nullptr) {
    result = QGV_NO_IMAGE;
  } else {
    // Handlers are tried in order, so the specific errors must stay ahead of std::exception, and
    // the catch-all last. Configuration and layout run before this block, outside its handlers.
    try {
      if (laid->kind == VIEW_DECL) {
        result = theWriter->DrawDecl(laid);
      } else if (laid->kind == VIEW_TREE) {
        // White fills position 0 because the drawing colours are numbered from 1: colour n then
        // lies at index n, and two colours make a vector of three.
        std::vector<Qgv_Color> colours{Qgv_Color(255, 255, 255)};
        for (int n = 1; n <= drawColorCount(); ++n) {
          int red, green, blue;
          drawColorGet(n, &red, &green, &blue);
          colours.emplace_back(red, green, blue);
        }
        result = theWriter->DrawTree(laid, colours);
      }
      theWriter->Release();
      diagListRemove(laid);
    } catch (const Qgv_Except &e) {
      e.Report("Unable to save to Visio", &text);
      theWriter->Done();
      result = e.Code();
    } catch (const Qgv_AutomationError &e) {
      text = e.Source() + " caused the following COM error (" + std::to_string(e.Number()) + "):\n" + e.Message() +
             ":\n\n\t" + e.Description();
      result = QGV_AUTOMATION_FAILED;
    } catch (const std::exception &e) {
      text = std::string("The following error was encountered while saving to Visio: \n") + e.what();
      result = QGV_STANDARD_FAILURE;
    } catch (...) {
      text = "An inexplicable error was encountered while saving to Visio";
      result = QGV_OTHER_FAILURE;
    }
  }
  // A failure always has a text: an empty one would read as success.
  if (result != 0 && text.empty()) text = qgvErrorTextOf(result);
  // On success errorText is left as it was, so a caller that reads it as the outcome has to pass
  // in an empty string.
  if (result != 0 && errorText) *errorText = text;
  return result;
}

int qgvWriteDiagram(Diagram *diagram, const Qgv_FontSpec *font, Qgv_Progress progress) {
  std::string text;
  const int result = qgvWrite(diagram, nullptr, nullptr, nullptr, font, 0, nullptr, &text, progress);
  if (result != 0) show(text);
  return result;
}

int qgvWriteViewEntity(ViewConfig *view, QdbEntity *entity, OptionList *options, const Qgv_FontSpec *font,
                       Qgv_Progress progress) {
  std::string text;
  const int result = qgvWrite(nullptr, view, entity, options, font, 0, nullptr, &text, progress);
  if (result != 0) show(text);
  return result;
}

void qgvWriteFile(const char *viewName, QdbEntity *entity, const char *optionString, const char *fileName,
                  const char **text) {
  ViewConfig *config = viewlogConfigForEntity(viewlogLookup(viewName), entity);
  // Cleared first, because qgvWrite writes to it only on failure; otherwise an old error would be
  // returned for a successful write.
  fileText.clear();
  if (config == nullptr) {
    fileText = qgvErrorTextOf(QGV_NO_IMAGE);
  } else {
    // The option string is applied to a duplicate, so the view's own options stay unchanged for
    // later uses. The list returned by the conversion is the one to pass on and destroy.
    OptionList *copy = nullptr;
    optionListDuplicate(viewConfigOptions(config), &copy);
    copy = qgr_optionConvertFromString(optionString, viewName, copy);
    qgvWrite(nullptr, config, entity, copy, nullptr, 1, fileName, &fileText, nullptr);
    optionListDestroy(copy);
  }
  *text = fileText.c_str();
}

void qgvErrorText(int code, const char **text) {
  if (code == 0) {
    *text = nullptr;
    return;
  }
  codeText = qgvErrorTextOf(code);
  *text = codeText.c_str();
}

void qgvWriterFree() {
  if (!theWriter) return;
  Qgv_Writer *writer = theWriter;
  // Cleared before quitting, so qgvWriter() no longer hands out an object about to be deleted, and
  // a later write makes a new one.
  theWriter = nullptr;
  try {
    // Has to precede the delete, whose destructor frees the session that Quit works through.
    writer->Quit();
  } catch (...) {
    // The application may be gone already; the writer goes all the same.
  }
  delete writer;
}
