// Reads a file of the drawing program's XML drawing format back with expat,
// for the tests of the drawing-file layer and of what is drawn on it: the
// page, each shape with its cells, rows, text and members, the glue records.
#pragma once

#include <map>
#include <string>
#include <vector>

struct VdxRow {
  std::string kind;  // "MoveTo", "LineTo", "Ellipse", "Connection"
  int ix = 0;
  double x = 0, y = 0;
  std::string xFormula, yFormula;
};

struct VdxShape {
  int id = 0;
  std::string type;                          // "Shape" or "Group"
  std::map<std::string, std::string> cells;  // "XForm.PinX", "Fill.FillForegnd", "Char.Size" ... -> value
  std::map<std::string, std::string> formulas;  // the same names -> F, where written
  std::vector<VdxRow> geometry, connections;
  std::string text;
  bool hasText = false;
  std::vector<VdxShape> shapes;  // a group's members
  double originX = 0, originY = 0;  // the page point of the frame it lies in (its group's lower left)

  double Cell(const std::string &name) const;  // the value as a number (0 when absent)
  double PagePinX() const { return originX + Cell("XForm.PinX"); }
  double PagePinY() const { return originY + Cell("XForm.PinY"); }
};

struct VdxConnect {
  int fromSheet = 0, toSheet = 0;
  std::string fromCell, toCell;
};

struct VdxDocument {
  bool wellFormed = false;
  std::string error;  // expat's message when not well-formed
  std::string root;
  int pages = 0;
  std::map<std::string, std::string> page;  // "PageWidth", "PageHeight"
  std::vector<std::string> faces;           // by ID
  std::vector<VdxShape> shapes;             // the page's shapes
  std::vector<VdxConnect> connects;

  const VdxShape *Find(int id) const;      // at any depth
  std::vector<const VdxShape *> All() const;  // every shape, groups before their members
};

VdxDocument vdxParse(const std::string &content);
VdxDocument vdxRead(const std::string &path);  // an unreadable file is not well-formed

// A run of one of libvisio's tools (vsd2text, vsd2xhtml) on a file. When the tool is not
// installed the run is skipped with the reason, and under CI=true that is a test failure too.
struct VdxToolRun {
  bool skipped = false;
  std::string reason;
  int status = -1;  // the exit status
  std::string out;  // standard output
};
VdxToolRun vdxTool(const std::string &tool, const std::string &path);
