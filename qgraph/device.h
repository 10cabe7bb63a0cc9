// Drawing devices: the device-independent surface every graph is drawn on.
// Callers use the public operations, which apply the zoom and cache colours,
// fonts, pens and measured texts per device; a concrete device overrides the
// virtual operations, which always receive device coordinates. Everything a
// device hands out belongs to it and lives until the device is destroyed.
//
// The virtual operations keep their order: scripts and the Visio device rely
// on it. Every operation but the factory and drawing primitives has a default.
#pragma once
#include <cstdint>
#include <vector>

struct QdbEntity;
struct TblTable;
struct Allocstr;
class Menu;          // view menus, owned by the device once handed to it
class GraphOptions;  // option sets of a graph display
class RegionList;

namespace Graph {

struct Point {
  int x, y;
  Point() : x(0), y(0) {}
  Point(int x_, int y_) : x(x_), y(y_) {}
};

struct RealPoint {
  double x, y;
  RealPoint() : x(0), y(0) {}
  RealPoint(double x_, double y_) : x(x_), y(y_) {}
};

class Device {
 public:
  class Color {
   public:
    Color(const char *name, int red, int green, int blue);  // a red of -1 makes all three 0
    virtual ~Color();
    const char *GetName() const { return name; }
    int GetRed() const { return red; }
    int GetGreen() const { return green; }
    int GetBlue() const { return blue; }

   private:
    char *name;
    int red, green, blue;
  };

  class Font {
   public:
    Font(const char *name, int size, int style);  // style: 1 bold, 2 italic
    virtual ~Font();
    const char *GetName() const { return name; }  // a family, or the font file found for it
    int GetSize() const { return size; }          // points, zoomed
    int GetStyle() const { return style; }

   private:
    char *name;
    int size, style;
  };

  class Pen {
   public:
    Pen(Color *color, int style, int width);  // style: 0 solid, 1 dashed, 2 dotted
    virtual ~Pen();
    Color *GetColor() const { return color; }
    int GetStyle() const { return style; }
    int GetWidth() const { return width; }

   private:
    Color *color;
    int style, width;
  };

  class Text {
   public:
    Text(const char *string, Font *font, int width, int height, Color *color, Color *background);
    Text(const char *string, Font *font, int baseline, int width, int height, Color *color,
         Color *background);
    virtual ~Text();
    const char *GetString() const { return string; }
    Font *GetFont() const { return font; }
    int GetBaseline() const { return baseline; }  // top to first baseline; 0 when unknown
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    Color *GetColor() const { return color; }
    Color *GetBackground() const { return background; }

   private:
    char *string;
    Font *font;
    int baseline, width, height;
    Color *color, *background;
  };

  class Edge {
   public:
    virtual ~Edge();
  };
  class Node {
   public:
    virtual ~Node();
  };

  Device();
  virtual ~Device();
  Device(const Device &) = delete;
  Device &operator=(const Device &) = delete;

  // Virtual operations, in their fixed order.
  virtual void Error(const char *text);
  virtual Color *DefaultBackground();  // "grey"
  virtual int HasRegions();
  virtual int RoutesEdges();
  virtual void Invalidate();
  virtual Color *NewColor(const char *name, int red, int green, int blue);
  virtual Font *NewFont(const char *name, int size, int style);
  virtual Pen *NewPen(Color *color, int style, int width);
  virtual Text *NewText(const char *string, Font *font, Color *color, Color *background) = 0;
  virtual void BeginDrawing(int width, int height, Color *background, int originX, int originY) = 0;
  virtual void EndDrawing() = 0;
  virtual void EditFilters(int criterion, const char *text);
  virtual void Bezier(const Point *points, int count, Pen *pen);  // flattened into Polyline
  virtual void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) = 0;
  virtual void Polyline(const Point *points, int count, Pen *pen) = 0;
  virtual void Polygon(const Point *points, int count, Pen *pen, Color *fill) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) = 0;
  virtual void TextOut(int x, int y, Text *text, Color *background) = 0;
  virtual void ShowEntity(QdbEntity *entity);
  virtual void TipAt(int x, int y);
  virtual void TipShow();
  virtual void TipText(const char *text, int flag);
  virtual Edge *NewEdge();
  virtual void EndEdge();
  virtual Node *NewNode();
  virtual void EndNode();
  virtual void Connect(Edge *edge, Node *from, Node *to);
  virtual int HasObjects();
  virtual void EntityMenu(int x, int y, QdbEntity *entity, Menu *menu);
  virtual void BackgroundMenu(int x, int y, GraphOptions *options, Menu *menu);
  virtual void ReportProgress(int percent, const char *text);
  virtual void StatusText(const char *text);
  virtual void SelectEntity(QdbEntity *entity);
  virtual void SyncFile(int a, int b, int c);
  virtual void SpareNotify(int a, int b, int c);

  void SetZoom(int percent);  // below 1 keeps the zoom it had
  int GetZoom() const;

  // Drawing, in drawing units; a null background means DefaultBackground.
  void Begin(int width, int height, Color *background);
  void Begin(int width, int height, Color *background, Point origin);
  void End();
  void DrawBezier(const Point *points, int count, Pen *pen);
  void DrawEllipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill);
  void DrawEllipse(int cx, int cy, double rx, double ry, Pen *pen, Color *fill);
  void DrawEllipse(double cx, double cy, double rx, double ry, Pen *pen, Color *fill);
  void DrawPolyline(const Point *points, int count, Pen *pen);
  void DrawPolygon(const Point *points, int count, Pen *pen, Color *fill);  // closed if open
  void DrawPolygon(const RealPoint *points, int count, Pen *pen, Color *fill);
  // Corners in any order; the radius is limited to the rectangle.
  void DrawRectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill);
  void DrawRectangle(double x1, double y1, double x2, double y2, Pen *pen, Color *fill);
  void DrawRectangle(double x1, double y1, double x2, double y2, double radius, Pen *pen,
                     Color *fill);
  void DrawText(int x, int y, Text *text);

  // Cached resources (a null factory result is returned and not cached).
  Color *GetColor(const char *name);  // null: "black"; "#rrggbb" or one of 17 names
  Color *GetColorRGB(int red, int green, int blue);
  Font *GetFont(const char *family, double size, int style);  // null "Times", negative 12
  Pen *GetPen(Color *color, int style, int width);
  Text *GetText(const char *string, Font *font, Color *color, Color *background);

  // Device values back in drawing units.
  double UnscaledFontSize(Font *font);
  double UnscaledTextWidth(Text *text);
  double UnscaledTextHeight(Text *text);
  double Unscale(int value);
  double Unscale(double value);

  // Host notifications, in drawing units.
  void HoverEntity(QdbEntity *entity);
  void PlaceTip(int x, int y);
  void ShowTip();
  void SetTipText(const char *text, int flag);
  void OpenEntityMenu(int x, int y, QdbEntity *entity, Menu *menu);
  void OpenBackgroundMenu(int x, int y, GraphOptions *options, Menu *menu);
  void ChooseEntity(QdbEntity *entity);
  void SetStatus(const char *text);
  void ShowSource(int a, int b, int c);
  void RequestFilterEdit(int criterion, const char *text);
  void Progress(int percent, const char *text);

  // Structured drawing, for devices whose HasObjects answers 1. Keys are the caller's objects.
  int BuildsObjects();
  void BeginNode(const void *key);  // a key begun before keeps its first object
  void FinishNode();
  void BeginEdge(const void *key);
  void FinishEdge();
  void ConnectEdge(const void *edge, const void *from, const void *to);  // unknown keys: null

  // Hit regions of the current drawing (owned; null clears) and pointer events in window units.
  void SetRegions(RegionList *regions);
  RegionList *GetRegions() const;
  void MouseMove(int x, int y);
  void MouseHover(int x, int y);
  void MouseMenu(int x, int y);  // without regions: the background menu
  void MouseDouble(int x, int y);

  // A pixel of a measured text's bitmap (Graph::TextImage): null for the background.
  Color *BitmapPixel(Text *bitmap, int column, int row);

 protected:
  int Scale(int value) const;
  int Scale(double value) const;
  int ScalePenWidth(int width) const;

 private:
  struct DeviceState;
  DeviceState *state;
  void PointerEvent(int event, int x, int y);
  template <typename P>
  std::vector<Point> &ScaledPoints(const P *points, int count);  // into a reused buffer
};

}  // namespace Graph
