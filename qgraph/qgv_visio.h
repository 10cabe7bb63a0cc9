// The Visio view writer's automation session: starts the drawing program,
// prepares a drawing and offers the drawing operations of the writer's
// passes (rectangles, ovals, polygons, texts, connectors glued to the shapes
// they join with tails and connection points made on demand, grouping, page
// size, saving, quitting). Every value is written as a cell formula; before
// version 6 the formula's form depends on the installation's language, which
// the session detects and tests. All calls go through the automation
// interface; failures are thrown as the writer's errors (qgv_except) with the
// module "qgv_visio" and the line of the failing step.
//
// Coordinates are layout units (scale per inch), y growing downwards; a point
// (x, y) lies on the page at X = x / scale, Y = pageHeight - y / scale inches.
#pragma once

#include <string>

#include "qgraph/qgv_except.h"
#include "qgraph/qgv_shape.h"
#include "qgraph/visio_automation.h"

// The writer's font: set flag, face, size in points, bold, italic, underline.
struct Qgv_Font {
  int set = 0;
  std::string face;
  int size = 0, bold = 0, italic = 0, underline = 0;
};

class Qgv_Visio {
 public:
  Qgv_Visio() = default;
  Qgv_Visio(const Qgv_Visio &) = delete;
  Qgv_Visio &operator=(const Qgv_Visio &) = delete;
  virtual ~Qgv_Visio() = default;  // handles need no release

  // The application. Each returns 0; failures are thrown.
  int Start();  // a new instance (never an attached one), a document, the version
  int IsStarted() const { return ready; }
  int IsAlive(int *alive);  // 0 when reading the version fails
  int NewDocument();        // a document and its page 1 in the running application
  int Setup();              // language class (tested), scale 72, page height 11
  int SetPageSize(double greatestX, double greatestY);
  int Freeze();  // batch on, screen updating off
  int Thaw();
  int Minimize();
  int Restore();
  int SaveAs(const char *path);  // creates the path's folder with its missing parents first
  int ReleaseDocument();
  int Quit();  // only an application Start created, once

  // Drawing. Page shapes come back new (the caller owns them).
  int DrawShape(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                Qgv_PageShape **shape);
  int DrawRectangle(double left, double top, double right, double bottom, const Qgv_Color &line, const Qgv_Color &fill,
                    int pattern, Qgv_PageShape **shape);
  int DrawOval(double left, double top, double right, double bottom, const Qgv_Color &line, const Qgv_Color &fill,
               int pattern, Qgv_PageShape **shape);
  int DrawPolygon(const Qgv_Shape &outline, const Qgv_Color &line, const Qgv_Color &fill, int pattern,
                  Qgv_PageShape **shape);
  int FormatText(Qgv_PageShape *shape, const char *text, int horizontal, int vertical, const Qgv_Color &colour,
                 const Qgv_Font &font);
  // mode 0: the end at a tail of the to shape; 1: both ends at new connection points.
  int DrawConnector(Qgv_PageShape *from, Qgv_PageShape *to, double x1, double y1, double x2, double y2,
                    const Qgv_Color &colour, int mode, int arrow, int orientation, Qgv_PageShape **connector);
  int DrawRegionLink(Qgv_PageShape *central, double x0, double y0, double x1, double y1, double x2, double attachY,
                     const Qgv_Color &colour, int arrow, Qgv_PageShape **link);
  int DrawSlash(Qgv_PageShape *shape, double x1, double y1, double x2, double y2, int group);
  int GroupNode(Qgv_PageShape *shape);

  // The cell writers, in the forms of the version and language class.
  void PutColor(VisioHandle shape, int section, int row, int column, const Qgv_Color &colour);
  // From version 6 the format as given; before it prefix + "%f" + suffix, with a decimal comma
  // for the non-English classes.
  void PutFloat(VisioHandle shape, int section, int row, int column, double value, const char *format,
                const char *prefix, const char *suffix);
  void PutFontName(VisioHandle shape, const std::string &face);
  void PutFontSize(VisioHandle shape, int size);
  void PutFontStyle(VisioHandle shape, int style);  // bold 1 + italic 2 + underline 4
  void PutWidthFormula(VisioHandle shape, int section, int row, int column, double fraction);
  void PutHeightFormula(VisioHandle shape, int section, int row, int column, double fraction);
  int TestFormulas();  // 1 when the class's forms are taken

  // Connector parts.
  int OrientEnds(const Qgv_PageShape &from, const Qgv_PageShape &to, double *x1, double *y1, double *x2,
                 double *y2);  // 1 when the points were swapped
  VisioHandle AttachTail(Qgv_PageShape *shape, double x, double y, const Qgv_Color &colour, int arrow);
  VisioHandle MakeTail(Qgv_PageShape *shape, int site, const Qgv_Color &colour, int arrow);
  VisioHandle DrawTailLine(Qgv_PageShape *shape, int site, const Qgv_Color &colour, int arrow);
  VisioHandle AddConnectionPoint(Qgv_PageShape *shape, const Qgv_Point &point);  // the point's X cell
  VisioHandle SiteConnection(Qgv_PageShape *shape, int site);
  VisioHandle PointConnection(Qgv_PageShape *shape, const Qgv_Point &point);
  VisioHandle DrawLinkShape(double x1, double y1, double x2, double y2);
  int FontId(const std::string &face);  // "MS Sans Serif" is asked as "Microsoft Sans Serif"
  static std::string DecimalComma(const std::string &number);  // the first "." becomes ","

  int Major() const { return major; }
  int Minor() const { return minor; }
  int LanguageClass() const { return language; }
  int LanguageId() const { return languageId; }
  double PageHeight() const { return pageHeight; }
  VisioHandle Application() const { return application; }
  VisioHandle Document() const { return document; }
  VisioHandle Page() const { return page; }

 private:
  VisioHandle application, document, page;
  int started = 0, ready = 0;
  double pageHeight = 11.0;
  int language = 0, languageId = 0, major = 0, minor = 0;
  double scale = 72.0;
  Qgv_Step step{"qgv_visio"};

  double X(double x) const { return x / scale; }
  double Y(double y) const { return pageHeight - y / scale; }
  bool Universal() const { return major >= 6; }
  void PutFormula(VisioHandle shape, int section, int row, int column, const std::string &formula);
  void PutPattern(VisioHandle shape, int pattern);
  VisioHandle Window();
  void SelectNode(VisioHandle window, const Qgv_PageShape &shape);
  std::string FractionFormula(const char *english, const char *german, double fraction) const;
  std::string LanguageHex(bool upper) const;
};
