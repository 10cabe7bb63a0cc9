// Reads the XML drawing format back for the tests.
#include "tests/qgraph/vdx_reader.h"

#include "tests/base/test_support.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Turns an XML drawing into a VdxDocument by feeding it to expat, whose three callbacks share one
// Reader as their user data. start opens elements and creates shapes and rows, characters gathers
// text, and end files that text under the names of the enclosing elements, so path must still hold
// the closing element when end looks at it. Once parsing is over, vdxParse walks the shape tree to
// give each shape the origin of its frame. vdxTool stands apart: it runs an external program on a
// drawing file in a child process.
struct Reader {
  VdxDocument doc;
  std::vector<std::string> path;     // the open elements
  std::vector<VdxShape *> shapes;    // the open shapes
  std::string text;                  // character data of the open element
  bool inText = false;
  std::map<std::string, std::string> attributes;  // of the open element

  std::vector<VdxShape> &Siblings() { return shapes.empty() ? doc.shapes : shapes.back()->shapes; }
  const std::string &Parent(size_t up = 1) const {
    static const std::string none;
    return path.size() > up ? path[path.size() - 1 - up] : none;
  }
};

void start(void *data, const XML_Char *name, const XML_Char **atts) {
  Reader &r = *static_cast<Reader *>(data);
  const std::string element = name;
  std::map<std::string, std::string> a;
  // expat passes names and values alternately in one array that ends with a null name.
  for (int i = 0; atts[i]; i += 2) a[atts[i]] = atts[i + 1];
  if (r.path.empty()) r.doc.root = element;
  r.path.push_back(element);
  r.text.clear();
  r.attributes = a;
  if (element == "Page") ++r.doc.pages;
  if (element == "FaceName") {
    const size_t id = size_t(std::atoi(a["ID"].c_str()));
    // The ID is the index, so gaps become empty names: ID 2 on an empty list makes it three long.
    if (r.doc.faces.size() <= id) r.doc.faces.resize(id + 1);
    r.doc.faces[id] = a["Name"];
  }
  if (element == "Connect") {
    r.doc.connects.push_back(VdxConnect{std::atoi(a["FromSheet"].c_str()), std::atoi(a["ToSheet"].c_str()),
                                        a["FromCell"], a["ToCell"]});
  }
  if (element == "Shape") {
    std::vector<VdxShape> &siblings = r.Siblings();
    siblings.emplace_back();
    siblings.back().id = std::atoi(a["ID"].c_str());
    siblings.back().type = a["Type"];
    // The pointer survives later growth: a sibling list is extended only while none of its own
    // shapes is open.
    r.shapes.push_back(&siblings.back());
  }
  if (r.shapes.empty()) return;
  VdxShape &shape = *r.shapes.back();
  if (element == "Connection" || element == "MoveTo" || element == "LineTo" || element == "Ellipse") {
    std::vector<VdxRow> &rows = element == "Connection" ? shape.connections : shape.geometry;
    VdxRow row;
    row.kind = element;
    row.ix = std::atoi(a["IX"].c_str());
    rows.push_back(row);
  }
  if (element == "Text") {
    r.inText = true;
    shape.hasText = true;
  }
}

void end(void *data, const XML_Char *name) {
  Reader &r = *static_cast<Reader *>(data);
  const std::string element = name, parent = r.Parent();
  // Popping comes first, so from here on shapes.back() is the enclosing group, or the stack is
  // empty.
  if (element == "Shape") r.shapes.pop_back();
  if (element == "Text") r.inText = false;
  if (parent == "PageProps") r.doc.page[element] = r.text;
  if (!r.shapes.empty() && element != "Shape" && r.Parent() != "Shapes") {
    VdxShape &shape = *r.shapes.back();
    // start replaces the attributes and end clears them, so only an element without children still
    // has its own here.
    const std::string formula = r.attributes.count("F") ? r.attributes["F"] : "";
    if (parent == "Connection" || parent == "MoveTo" || parent == "LineTo" || parent == "Ellipse") {
      // back() has a row to return because start pushed one when it opened the parent, under the
      // same four names.
      VdxRow &row = (parent == "Connection" ? shape.connections : shape.geometry).back();
      if (element == "X") row.x = std::atof(r.text.c_str()), row.xFormula = formula;
      if (element == "Y") row.y = std::atof(r.text.c_str()), row.yFormula = formula;
    } else if (r.Parent(2) == "Shape") {
      // For the path Shape, XForm, PinX the key is "XForm.PinX"; a section that occurs again
      // overwrites the earlier value.
      shape.cells[parent + "." + element] = r.text;
      if (!formula.empty()) shape.formulas[parent + "." + element] = formula;
    }
  }
  r.path.pop_back();
  r.text.clear();
  r.attributes.clear();
}

void characters(void *data, const XML_Char *s, int len) {
  Reader &r = *static_cast<Reader *>(data);
  r.text.append(s, size_t(len));
  // expat may deliver one run of text in several pieces. The shape gathers its own copy because
  // r.text is emptied at each tag, including tags nested inside Text.
  if (r.inText && !r.shapes.empty()) r.shapes.back()->text.append(s, size_t(len));
}

}  // namespace

double VdxShape::Cell(const std::string &name) const {
  const auto found = cells.find(name);
  return found == cells.end() ? 0 : std::atof(found->second.c_str());
}

const VdxShape *VdxDocument::Find(int id) const {
  for (const VdxShape *shape : All())
    if (shape->id == id) return shape;
  return nullptr;
}

std::vector<const VdxShape *> VdxDocument::All() const {
  std::vector<const VdxShape *> all;
  std::function<void(const std::vector<VdxShape> &)> walk = [&](const std::vector<VdxShape> &shapes) {
    for (const VdxShape &shape : shapes) {
      // The pointers lead into this document's own lists, so they last only as long as the
      // document and its unchanged shape vectors.
      all.push_back(&shape);
      walk(shape.shapes);
    }
  };
  walk(shapes);
  return all;
}

VdxDocument vdxParse(const std::string &content) {
  Reader r;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &r);
  XML_SetElementHandler(parser, start, end);
  XML_SetCharacterDataHandler(parser, characters);
  // The final argument 1 marks the content as complete, so an element left open is an error. What
  // was read before an error stays in the document.
  r.doc.wellFormed = XML_Parse(parser, content.data(), int(content.size()), 1) == XML_STATUS_OK;
  if (!r.doc.wellFormed) r.doc.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  std::function<void(std::vector<VdxShape> &, double, double)> place = [&](std::vector<VdxShape> &shapes, double x,
                                                                          double y) {
    for (VdxShape &shape : shapes) {
      shape.originX = x, shape.originY = y;
      // A group with origin 0, PinX 5 and LocPinX 2 gives its members originX 3; a member with
      // PinX 1 then has PagePinX 4.
      place(shape.shapes, x + shape.Cell("XForm.PinX") - shape.Cell("XForm.LocPinX"),
            y + shape.Cell("XForm.PinY") - shape.Cell("XForm.LocPinY"));
    }
  };
  place(r.doc.shapes, 0, 0);
  return r.doc;
}

VdxDocument vdxRead(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    VdxDocument doc;
    doc.error = "cannot read " + path;
    return doc;
  }
  std::stringstream content;
  content << in.rdbuf();
  return vdxParse(content.str());
}

VdxToolRun vdxTool(const std::string &tool, const std::string &path) {
  VdxToolRun run;
  const std::string program = "/usr/bin/" + tool;
  if (access(program.c_str(), X_OK) != 0) {
    run.skipped = true;
    run.reason = tool + " is not installed (Debian's libvisio-tools)";
    const char *ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") ADD_FAILURE() << run.reason;
    return run;
  }
  const ChildOutput child = runInChild([&] {
    execl(program.c_str(), tool.c_str(), path.c_str(), static_cast<char *>(nullptr));
    // Reached only when execl fails, since a successful call never returns; the run then shows
    // status 127.
    _exit(127);
  });
  // A child ended by a signal has no exit status and is reported as -1.
  run.status = WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
  run.out = child.out;
  return run;
}
