// What a view drawing leaves on an interactive device: hit regions for its
// nodes, expand markers and background, the popup menus they open with the
// twelve view commands, and the graph views' filter set, through which a
// filter command makes every open graph draw again. The generic regions and
// their list are in qgraph/hit_region.h.
#pragma once

#include "project/graphic_filters.h"
#include "qgraph/hit_region.h"

struct QdbEntity;
struct TreeDiagNode;
class GraphDisplay;
class ViewState;

// A popup menu and, at the same time, an item of its parent.
class Menu {
 public:
  Menu(Menu *parent, const char *text, int enabled);  // copies the text; appended to the parent's items
  virtual ~Menu();                                      // deletes the items, the last first
  Menu(const Menu &) = delete;
  Menu &operator=(const Menu &) = delete;
  virtual void Run();  // the item was chosen; the base does nothing

  const char *GetText() const { return text; }  // null for the top menu and separators
  int IsEnabled() const { return enabled; }
  Menu **GetItems(int *count) const;  // null-terminated, owned by the menu

 private:
  char *text;
  int enabled;
  Menu **items;
  int count;
};

enum {
  VIEW_CMD_SEPARATOR = 0, VIEW_CMD_CLOSE_ALL = 1, VIEW_CMD_CLOSE_NODE = 2, VIEW_CMD_DISABLE_FILTERS = 3,
  VIEW_CMD_EDIT_FILTERS = 4, VIEW_CMD_ENABLE_FILTERS = 5, VIEW_CMD_FILTER_FILE = 6, VIEW_CMD_FILTER_NAME = 7,
  VIEW_CMD_FILTER_TYPE = 8, VIEW_CMD_HIGHLIGHT_PATH = 9, VIEW_CMD_OPEN_ALL = 10, VIEW_CMD_OPEN_NODE = 11,
  VIEW_CMD_SELECT_ENTITY = 12
};

// A menu of view commands; its items share its view state, tree node and entity (each may be null).
class ViewMenu : public Menu {
 public:
  ViewMenu(ViewState *state, TreeDiagNode *node, QdbEntity *entity);  // an empty top menu
  // Appends a command's item; the filter commands 6 to 8 only when the entity has their text,
  // a number without a text a separator.
  void Add(int command, int enabled);
  void Run() override;  // performs the item's command; those needing a state or node do nothing without

  ViewState *state;
  TreeDiagNode *node;
  QdbEntity *entity;
  int command;  // 0 for the top menu and separators

 private:
  ViewMenu(ViewMenu *parent, const char *text, int enabled, int command);
};

// The graph views' filter set: a change of the project's graphic filters redraws every open graph.
class ViewFilterSet : public GraphicFilterSet {
 public:
  void add(int criterion, const char *text, int action) override;
  void remove(int criterion, const char *text, int action) override;
  void setEnabled(int flag) override;  // redraws only when the flag changes
};

// A drawn node: entity (may be null) and tree node (null in declaration views).
class NodeRegion : public HitRegion {
 public:
  NodeRegion(ViewState *state, QdbEntity *entity, TreeDiagNode *node, int x1, int y1, int x2, int y2);
  void Action(Graph::Device *device, int event, int x, int y) override;

  QdbEntity *entity;
  ViewState *state;
  TreeDiagNode *node;
};

class ExpandMarkerRegion : public HitRegion {
 public:
  ExpandMarkerRegion(ViewState *state, TreeDiagNode *node, int x1, int y1, int x2, int y2);
  void Action(Graph::Device *device, int event, int x, int y) override;

  ViewState *state;
  TreeDiagNode *node;
};

// The whole drawing: answers menus and double clicks anywhere; appended last, so the rest win.
class BackgroundRegion : public HitRegion {
 public:
  BackgroundRegion(GraphDisplay *display, ViewState *state);
  int Hit(int event, int x, int y) override;
  void Action(Graph::Device *device, int event, int x, int y) override;

  GraphDisplay *display;
  ViewState *state;
};
