// The SVG device. Each drawing writes the file from its start, so a device
// that draws twice leaves one document. Names from a database or a script
// reach the file as text and attribute values: valid UTF-8 is written as it
// is, bytes that are not UTF-8 and control characters that XML forbids
// become '?', and the characters XML reserves become entity references.
// Primitives outside a drawing are not written.
#include "qgraph/svg_device.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qgraph/xml_text.h"

namespace Graph {

// The output file and the element syntax.
class SvgWriter {
 public:
  // Opening with "w" creates or empties the file at once, before a drawing starts. A null path or
  // a failed open leaves file null, and Writing() then stays false for good.
  explicit SvgWriter(const char *path) : file(path ? std::fopen(path, "w") : nullptr) {}
  ~SvgWriter() {
    if (file) std::fclose(file);
  }
  // Every primitive of the device tests this before it builds a line, because Flush hands file to
  // fputs without a check of its own.
  bool Writing() const { return file != nullptr && drawing; }

  // Empties the file so that a second drawing replaces the first. The flush comes before the
  // truncation, or bytes still in the stdio buffer could be written afterwards; the rewind follows
  // it, or the next write would land at the old offset and leave a gap of zero bytes. The drawing
  // flag is set last, after the truncation has worked.
  void Begin() {
    if (file == nullptr) return;
    std::fflush(file);
    if (ftruncate(fileno(file), 0) != 0) return;
    std::rewind(file);
    drawing = true;
  }
  void End() {
    drawing = false;
    if (file) std::fflush(file);
  }
  void Start(const char *element) {
    line = " <";
    line += element;
  }
  void Attribute(const char *name, int value) { line.append(" ").append(name).append("=\"").append(std::to_string(value)) += '"'; }
  void Attribute(const char *name, const char *value) {
    line.append(" ").append(name).append("=\"");
    xmlAppendEscaped(line, value);
    line += '"';
  }
  // The piece is copied because xmlAppendEscaped takes a terminated string, while a line inside a
  // text ends at a newline.
  void Content(const char *text, size_t length) { xmlAppendEscaped(line, std::string(text, length).c_str()); }
  void Raw(const char *text) { line += text; }
  void Flush() {
    std::fputs(line.c_str(), file);
    line.clear();
  }

  // A null pen gives "none". Width 1 is left out since it is SVG's default; a wider pen writes its
  // width.
  void Stroke(Device::Pen *pen) {
    Attribute("stroke", pen ? ColorName(pen->GetColor(), "black") : "none");
    if (pen && pen->GetWidth() > 1) Attribute("stroke-width", pen->GetWidth());
  }
  void Fill(Device::Color *fill) { Attribute("fill", ColorName(fill, "none")); }
  void Points(const Point *points, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i) text += ' ';
      text.append(std::to_string(points[i].x)).append(",").append(std::to_string(points[i].y));
    }
    Attribute("points", text.c_str());
  }

  std::string line;

 private:
  FILE *file;
  bool drawing = false;

  static const char *ColorName(Device::Color *color, const char *none) {
    return color == nullptr ? none : color->GetName() ? color->GetName() : "black";
  }
};

Svg::Svg(const char *path) : TextImage(1), writer(new SvgWriter(path)) {}
Svg::~Svg() { delete writer; }

Device::Color *Svg::DefaultBackground() { return GetColor("white"); }

void Svg::BeginDrawing(int width, int height, Color *, int, int) {
  writer->Begin();
  if (!writer->Writing()) return;
  // Assigned directly rather than through Start, whose leading blank would put a space before the
  // XML declaration, which must be the first thing in the document.
  writer->line = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
  writer->Attribute("width", width);
  writer->Attribute("height", height);
  writer->Attribute("xmlns", "http://www.w3.org/2000/svg");
  writer->Attribute("version", "1.1");
  writer->Raw(">\n");
  writer->Flush();
}

void Svg::EndDrawing() {
  if (!writer->Writing()) return;
  writer->line = "</svg>\n";
  writer->Flush();
  writer->End();
}

void Svg::Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  if (!writer->Writing()) return;
  writer->Start("ellipse");
  writer->Attribute("cx", cx);
  writer->Attribute("cy", cy);
  writer->Attribute("rx", rx);
  writer->Attribute("ry", ry);
  writer->Stroke(pen);
  writer->Fill(fill);
  writer->Raw("/>\n");
  writer->Flush();
}

void Svg::Polyline(const Point *points, int count, Pen *pen) {
  if (!writer->Writing() || points == nullptr || count < 1) return;
  writer->Start("polyline");
  writer->Points(points, count);
  writer->Stroke(pen);
  // Without an explicit "none" SVG would fill the area enclosed by the open line in black.
  writer->Fill(nullptr);
  writer->Raw("/>\n");
  writer->Flush();
}

void Svg::Polygon(const Point *points, int count, Pen *pen, Color *fill) {
  if (!writer->Writing() || points == nullptr || count < 1) return;
  writer->Start("polygon");
  writer->Points(points, count);
  writer->Stroke(pen);
  writer->Fill(fill);
  writer->Raw("/>\n");
  writer->Flush();
}

void Svg::Rectangle(int x1, int y1, int x2, int y2, int, Pen *pen, Color *fill) {
  if (!writer->Writing()) return;
  writer->Start("rect");
  writer->Attribute("x", x1);
  writer->Attribute("y", y1);
  // SVG takes a size, not a second corner: x1 = 10 and x2 = 50 give a width of 40.
  writer->Attribute("width", x2 - x1);
  writer->Attribute("height", y2 - y1);
  writer->Stroke(pen);
  writer->Fill(fill);
  writer->Raw("/>\n");
  writer->Flush();
}

void Svg::TextOut(int x, int y, Text *text, Color *) {
  if (!writer->Writing() || text == nullptr) return;
  Font *font = text->GetFont();
  const int size = font ? font->GetSize() : 0;
  const int style = font ? font->GetStyle() : 0;
  auto *family = dynamic_cast<FamilyFont *>(font);
  writer->Start("text");
  writer->Attribute("x", x);
  y += size;  // the first baseline
  writer->Attribute("y", y);
  writer->Attribute("fill", text->GetColor() ? text->GetColor()->GetName() : "black");
  // The family asked for is preferred, as GetName of a FamilyFont is the font file that was
  // located for it.
  writer->Attribute("font-family", family ? family->GetFamily() : font ? font->GetName() : "");
  writer->Attribute("font-size", size);
  if (style & 1) writer->Attribute("font-weight", "bold");
  if (style & 2) writer->Attribute("font-style", "italic");
  writer->Raw(">");
  const char *line = text->GetString();
  const char *end = std::strchr(line, '\n');
  writer->Content(line, end ? size_t(end - line) : std::strlen(line));
  // SVG does not break lines at a newline, so each later line gets its own tspan with x reset and
  // y moved down by the font size. With y 20, size 12 and the lines "ab" and "cd", "ab" has its
  // baseline at 32 and "cd" at 44.
  while (end != nullptr) {
    line = end + 1;
    end = std::strchr(line, '\n');
    y += size;
    writer->Raw("<tspan");
    writer->Attribute("x", x);
    writer->Attribute("y", y);
    writer->Raw(">");
    writer->Content(line, end ? size_t(end - line) : std::strlen(line));
    writer->Raw("</tspan>");
  }
  writer->Raw("</text>\n");
  writer->Flush();
}

}  // namespace Graph
