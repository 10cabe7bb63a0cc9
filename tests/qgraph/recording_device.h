// A drawing device for tests: logs every virtual call with its arguments in
// device units, answers HasRegions, RoutesEdges and HasObjects as the test
// sets them, and measures texts like a test host: 6 units per character of
// the longest line, 12 per line. It keeps the last menu (and option set) it
// was handed, counts its destruction into `ended`, and runs `onProgress` from
// each progress report, as a host that lets events run would.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qgraph/device.h"
#include "qgraph/graph_display.h"
#include "qgraph/view_menu.h"

// Turns drawing, status and menu calls into lines of text in `calls`, with numbers in argument
// order and pens and colours by name, so that a test can compare whole sequences as strings. The
// query answers come from public fields and leave no line. NewNode and NewEdge hand out numbered
// objects only while hasObjects is set, and Connect writes those numbers back into the log. Menus
// and option sets passed in become the device's own. CountingDisplay puts such a device under a
// display that draws nothing and only raises a counter.
class RecordingDevice : public Graph::Device {
 public:
  // The id comes from the counter shared with edges, so within one device a number names a single
  // node or edge.
  struct RecordedNode : Node {
    explicit RecordedNode(int id_) : id(id_) {}
    int id;
  };
  struct RecordedEdge : Edge {
    explicit RecordedEdge(int id_) : id(id_) {}
    int id;
  };

  std::vector<std::string> calls;
  // All start at 0, so NewNode and NewEdge return null until a test sets hasObjects.
  int hasRegions = 0, routesEdges = 0, hasObjects = 0;
  // The counter belongs to the test and must outlive the device; null means no counting.
  int *ended = nullptr;                           // counts the device's destruction
  std::function<void(int, const char *)> onProgress;  // run after a progress report is logged
  std::unique_ptr<Menu> menu;                     // the last menu handed over
  std::unique_ptr<GraphOptions> menuOptions;      // and the option set of a background menu

  RecordingDevice() = default;
  ~RecordingDevice() override {
    if (ended) ++*ended;
  }

  // The calls whose text starts with the prefix.
  std::vector<std::string> Calls(const std::string &prefix) const {
    std::vector<std::string> out;
    // The match is purely textual: the prefix "Polyline 2" also finds a call that begins "Polyline
    // 25".
    for (const std::string &c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }

  // A missing colour is "null", while a colour that has no name is "?".
  static std::string Name(Color *c) { return c ? (c->GetName() ? c->GetName() : "?") : "null"; }
  static std::string Name(Pen *p) {
    // A red pen of style 1 and width 2 reads "pen(red,1,2)".
    return p ? "pen(" + Name(p->GetColor()) + "," + std::to_string(p->GetStyle()) + "," +
                   std::to_string(p->GetWidth()) + ")"
             : "null";
  }
  static std::string Numbers(std::initializer_list<int> values) {
    std::string out;
    // Each number brings its own leading space, so the result is appended straight to the call's
    // name: {10, 20} gives " 10 20".
    for (int v : values) out += " " + std::to_string(v);
    return out;
  }
  static std::string PointList(const Graph::Point *points, int count) {
    std::string out = " [";
    // Two points give " [0,0 5,5]", and a count of 0 gives " []".
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
    return out + "]";
  }

  void Error(const char *text) override { calls.push_back(std::string("Error ") + text); }
  int HasRegions() override { return hasRegions; }
  int RoutesEdges() override { return routesEdges; }
  void Invalidate() override { calls.push_back("Invalidate"); }
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override {
    // Lines start at 1, so an empty string measures 0 by 12. "Ag\nxyz" measures 18 by 24, and a
    // newline at the end adds a line of its own.
    int lines = 1, longest = 0, run = 0;
    for (const char *p = string; *p; ++p) {
      if (*p == '\n') {
        ++lines, run = 0;
        continue;
      }
      longest = std::max(longest, ++run);
    }
    calls.push_back(std::string("NewText ") + string);
    // The device keeps no pointer to the text it returns.
    return new Text(string, font, 10, 6 * longest, 12 * lines, color, background);
  }
  void BeginDrawing(int width, int height, Color *background, int x, int y) override {
    calls.push_back("BeginDrawing" + Numbers({width, height}) + " " + Name(background) + Numbers({x, y}));
  }
  void EndDrawing() override { calls.push_back("EndDrawing"); }
  void EditFilters(int criterion, const char *text) override {
    calls.push_back("EditFilters" + Numbers({criterion}) + " " + (text ? text : "null"));
  }
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override {
    calls.push_back("Ellipse" + Numbers({cx, cy, rx, ry}) + " " + Name(pen) + " " + Name(fill));
  }
  void Polyline(const Graph::Point *points, int count, Pen *pen) override {
    calls.push_back("Polyline " + std::to_string(count) + PointList(points, count) + " " + Name(pen));
  }
  void Polygon(const Graph::Point *points, int count, Pen *pen, Color *fill) override {
    calls.push_back("Polygon " + std::to_string(count) + PointList(points, count) + " " + Name(pen) + " " +
                    Name(fill));
  }
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override {
    calls.push_back("Rectangle" + Numbers({x1, y1, x2, y2, radius}) + " " + Name(pen) + " " + Name(fill));
  }
  void TextOut(int x, int y, Text *text, Color *background) override {
    calls.push_back("TextOut" + Numbers({x, y}) + " " + text->GetString() + " " + Name(background));
  }
  // Entities are logged only as present or null, so the log cannot tell two of them apart.
  void ShowEntity(QdbEntity *entity) override { calls.push_back(entity ? "ShowEntity entity" : "ShowEntity null"); }
  void TipAt(int x, int y) override { calls.push_back("TipAt" + Numbers({x, y})); }
  void TipShow() override { calls.push_back("TipShow"); }
  void TipText(const char *text, int flag) override {
    calls.push_back(std::string("TipText ") + (text ? text : "null") + Numbers({flag}));
  }
  Edge *NewEdge() override {
    // The request is logged even when the answer is null.
    calls.push_back("NewEdge");
    // The counter rises before use, so the first object gets id 1.
    return hasObjects ? new RecordedEdge(++objects) : nullptr;
  }
  void EndEdge() override { calls.push_back("EndEdge"); }
  Node *NewNode() override {
    calls.push_back("NewNode");
    return hasObjects ? new RecordedNode(++objects) : nullptr;
  }
  void EndNode() override { calls.push_back("EndNode"); }
  void Connect(Edge *edge, Node *from, Node *to) override {
    // `typed` is the result of the dynamic_cast: a recorded object gives its id, an object of
    // another type gives "?", and no object gives "null".
    auto id = [](auto *object, auto *typed) { return typed ? std::to_string(typed->id) : object ? "?" : "null"; };
    calls.push_back("Connect " + id(edge, dynamic_cast<RecordedEdge *>(edge)) + " " +
                    id(from, dynamic_cast<RecordedNode *>(from)) + " " + id(to, dynamic_cast<RecordedNode *>(to)));
  }
  int HasObjects() override { return hasObjects; }
  void EntityMenu(int x, int y, QdbEntity *, Menu *given) override {
    calls.push_back("EntityMenu" + Numbers({x, y}) + (given ? " menu" : " null"));
    // Taking the new menu deletes the one before it, so pointers to an earlier menu end here. The
    // option set of an earlier background menu stays.
    menu.reset(given);
  }
  void BackgroundMenu(int x, int y, GraphOptions *options, Menu *given) override {
    calls.push_back("BackgroundMenu" + Numbers({x, y}) + (options ? " options" : " null") +
                    (given ? " menu" : " null"));
    menu.reset(given);
    // The option set is replaced with each background menu, even by null.
    menuOptions.reset(options);
  }
  void ReportProgress(int percent, const char *text) override {
    calls.push_back("ReportProgress" + Numbers({percent}) + " " + (text ? text : "null"));
    // The report is already in the log when the callback runs, so calls that the callback makes on
    // this device appear after it.
    if (onProgress) onProgress(percent, text);
  }
  void StatusText(const char *text) override { calls.push_back(std::string("StatusText ") + (text ? text : "null")); }
  void SelectEntity(QdbEntity *entity) override {
    calls.push_back(entity ? "SelectEntity entity" : "SelectEntity null");
  }
  void SyncFile(int a, int b, int c) override { calls.push_back("SyncFile" + Numbers({a, b, c})); }
  void SpareNotify(int a, int b, int c) override { calls.push_back("SpareNotify" + Numbers({a, b, c})); }

 private:
  int objects = 0;
};

// A display of the live list on a recording device that counts how often the graphs were told to
// redraw (GraphDisplay::RedrawAll reaches every live display's OptionsChanged).
class CountingDisplay : public GraphDisplay {
 public:
  // `changes` is written through without a null check, so it must point to a counter that outlives
  // the display.
  explicit CountingDisplay(int *changes) : GraphDisplay(new RecordingDevice), changes_(changes) {}
  void Abort() override {}
  int AbortState() override { return -1; }
  GraphDisplay *Clone(Graph::Device *device) override {
    // Clone takes over the device it is given and deletes it, so the caller must not use it
    // afterwards; the null result means there is no copy.
    delete device;
    return nullptr;
  }
  void Draw() override {}
  void OptionsChanged() override { ++*changes_; }
  GraphOptions *OwnOptions() override { return nullptr; }

 private:
  int *changes_;
};
