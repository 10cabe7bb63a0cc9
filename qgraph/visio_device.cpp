// Stand-in until the Visio export: no application is ever obtained.
#include "qgraph/visio_device.h"

#include "base/mem.h"

namespace Graph {

Visio::Visio(const char *path_) : path(memString(path_ ? path_ : "", "Visio")) {}

Visio::~Visio() { memFree(path, "Visio"); }

const char *Visio::Failure() const { return "Unable to start Visio"; }

Device::Text *Visio::NewText(const char *string, Font *font, Color *color, Color *background) {
  return new Text(string, font, 0, 0, color, background);
}

void Visio::BeginDrawing(int, int, Color *, int, int) {}
void Visio::EndDrawing() {}
void Visio::Ellipse(int, int, int, int, Pen *, Color *) {}
void Visio::Polyline(const Point *, int, Pen *) {}
void Visio::Polygon(const Point *, int, Pen *, Color *) {}
void Visio::Rectangle(int, int, int, int, int, Pen *, Color *) {}
void Visio::TextOut(int, int, Text *, Color *) {}

}  // namespace Graph
