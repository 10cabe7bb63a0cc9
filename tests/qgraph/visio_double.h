// A recording double of the Visio automation interface, for the tests of the
// Visio device, the view writer's session and the view writer, and for the
// script tests. It logs every call with its arguments as one text line, in
// call order:
//   DrawRectangle(page1, 1, 1, 3, 2) -> shape1
//   FormulaU(shape1[1,3,0], "RGB(255, 0, 0)")
//   DrawLine(page1, 0, 0, 1, 1) failed 5
// Handles print as app<n>, doc<n>, page<doc>, sheet<doc>, shape<n>, a cell as
// its shape and [section,row,column], font<position>, window<app>; numbers as
// %g. Shapes get ids in creation order (groups too); a call on a handle of no
// object fails with number 1. It answers a configurable version text, language
// identifier, font collection and a running instance the process did not
// start, and injects failures into the n-th call of a named operation or into
// every formula set to a given text, and throws from the n-th call of one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qgraph/visio_automation.h"

class VisioDouble : public VisioAutomation {
 public:
  // Configuration.
  std::string version = "6.0";
  int language = 0x409;
  std::vector<std::string> fonts = {"Arial", "Times New Roman", "Courier New", "Microsoft Sans Serif"};
  bool foreignRunning = false;  // Attach then finds app100, which this process did not start
  static constexpr int kForeignApp = 100;

  // The nth call (from 1) of operation fails with the triple.
  void FailCall(const std::string &operation, int nth, int number, const std::string &message,
                const std::string &description);
  // The nth call of operation throws: std::runtime_error(text) when standard, else an Odd, which
  // is no standard exception.
  struct Odd {};
  void ThrowCall(const std::string &operation, int nth, bool standard, const std::string &text = "");
  // Formula and FormulaU of exactly this text fail with the triple.
  void FailFormula(const std::string &formula, int number, const std::string &message,
                   const std::string &description);

  const std::vector<std::string> &Log() const { return log; }
  std::string LogText() const;  // the lines, each ending in "\n"
  void ClearLog() { log.clear(); }
  // The lines that begin with prefix ("FormulaU(", "Group(").
  std::vector<std::string> LogOf(const std::string &prefix) const;

  // What the calls left.
  std::vector<int> PageShapes(int doc) const;        // the page's shapes in order
  std::vector<int> Members(int group) const;         // a group's shapes
  std::string TextOf(int shape) const;               // "" when none was set
  std::string FormulaAt(int shape, int section, int row, int column) const;  // "" when none was set
  int Running(int app) const;                        // 1 until quit
  int Calls(const std::string &operation) const;     // how often it was called

  int Attach(VisioHandle *app, VisioError *error) override;
  int Start(const char *programId, VisioHandle *app, VisioError *error) override;
  int Version(VisioHandle app, std::string *text, VisioError *error) override;
  int Language(VisioHandle app, int *id, VisioError *error) override;
  int Minimize(VisioHandle app, VisioError *error) override;
  int Restore(VisioHandle app, VisioError *error) override;
  int ScreenUpdating(VisioHandle app, int on, VisioError *error) override;
  int Batch(VisioHandle app, int on, VisioError *error) override;
  int ActiveWindow(VisioHandle app, VisioHandle *window, VisioError *error) override;
  int Quit(VisioHandle app, VisioError *error) override;
  int DocumentsAdd(VisioHandle app, const char *templateName, VisioHandle *doc, VisioError *error) override;
  int PagesItem(VisioHandle doc, int n, VisioHandle *page, VisioError *error) override;
  int FontsCount(VisioHandle doc, int *count, VisioError *error) override;
  int FontsItem(VisioHandle doc, int position, VisioHandle *font, VisioError *error) override;
  int FontsItemByName(VisioHandle doc, const char *name, VisioHandle *font, VisioError *error) override;
  int FontName(VisioHandle font, std::string *name, VisioError *error) override;
  int FontID(VisioHandle font, int *id, VisioError *error) override;
  int SaveAs(VisioHandle doc, const char *path, VisioError *error) override;
  int Close(VisioHandle doc, VisioError *error) override;
  int DrawLine(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
               VisioError *error) override;
  int DrawRectangle(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
                    VisioError *error) override;
  int DrawOval(VisioHandle page, double x1, double y1, double x2, double y2, VisioHandle *shape,
               VisioError *error) override;
  int DrawPolyline(VisioHandle page, const double *xy, int doubles, int flags, VisioHandle *shape,
                   VisioError *error) override;
  int PageSheet(VisioHandle page, VisioHandle *sheet, VisioError *error) override;
  int ShapesCount(VisioHandle page, int *count, VisioError *error) override;
  int ShapesItem(VisioHandle page, int n, VisioHandle *shape, VisioError *error) override;
  int CellsSRC(VisioHandle shape, int section, int row, int column, VisioHandle *cell, VisioError *error) override;
  int CellsSRCExists(VisioHandle shape, int section, int row, int column, int *exists, VisioError *error) override;
  int AddRow(VisioHandle shape, int section, int row, int tag, VisioError *error) override;
  int DeleteRow(VisioHandle shape, int section, int row, VisioError *error) override;
  int Text(VisioHandle shape, const char *text, VisioError *error) override;
  int Delete(VisioHandle shape, VisioError *error) override;
  int Parent(VisioHandle shape, VisioHandle *parent, VisioError *error) override;
  int MarkConnector(VisioHandle shape, VisioError *error) override;
  int Formula(VisioHandle cell, const char *formula, VisioError *error) override;
  int FormulaU(VisioHandle cell, const char *formula, VisioError *error) override;
  int FormulaOf(VisioHandle cell, std::string *formula, VisioError *error) override;
  int GlueTo(VisioHandle cell, VisioHandle targetCell, VisioError *error) override;
  int GlueToPos(VisioHandle cell, VisioHandle shape, double x, double y, VisioError *error) override;
  int DeselectAll(VisioHandle window, VisioError *error) override;
  int Select(VisioHandle window, VisioHandle shape, int action, VisioError *error) override;
  int Group(VisioHandle window, VisioError *error) override;

  static std::string Name(const VisioHandle &handle);

 private:
  struct Failure {
    int nth, number;
    std::string message, description;
  };
  struct Throw {
    int nth;
    bool standard;
    std::string text;
  };
  class Call;
  friend class Call;

  std::vector<std::string> log;
  std::multimap<std::string, Failure> callFailures;
  std::multimap<std::string, Throw> callThrows;
  std::map<std::string, Failure> formulaFailures;
  std::map<std::string, int> calls;
  std::map<int, int> running;                  // app -> 1 running, 0 quit
  std::map<int, int> documentApp;              // doc -> app
  std::map<int, std::vector<int>> pages;       // doc -> its page's shapes
  std::map<int, int> shapeDoc, parent;         // shape -> doc, shape -> its group
  std::map<int, std::vector<int>> members;     // group -> shapes
  std::map<int, int> connectionRows;           // shape -> rows added in section 7
  std::map<int, std::string> texts;
  std::map<std::string, std::string> formulas;  // by the cell's name
  std::map<int, std::vector<int>> selections;  // app -> selected shapes
  int nextApp = 1, nextDocument = 1, nextShape = 1;

  VisioHandle NewShape(int doc);
  int Drawn(const char *operation, VisioHandle page, const std::string &args, VisioHandle *shape, VisioError *error);
  int SetFormula(const char *operation, VisioHandle cell, const char *formula, VisioError *error);
};
