// View regions, menus and commands. A menu is built when the user asks for
// it and run later by the host, so every command checks what it needs (a
// view state, a tree node) at the time it runs. Tree commands lay the tree
// out again themselves (qgraph/tree_interaction.h) and only mark the
// drawing's regions stale; the next drawing makes new ones.
#include "qgraph/view_menu.h"

#include <string>

#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/device.h"
#include "qgraph/graph_display.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_interaction.h"
#include "qgraph/view_state.h"

// ---- menus ----

Menu::Menu(Menu *parent, const char *text_, int enabled_)
    : text(text_ ? memString(text_, "Menu") : nullptr), enabled(enabled_), items(nullptr), count(0) {
  // A top menu has no parent, so no items array refers to it and no other menu's destructor
  // deletes it.
  if (!parent) return;
  // Room for the new item and the closing null: a parent with 3 items gets 5 slots, the new item
  // goes to index 3 and the null to index 4.
  parent->items = static_cast<Menu **>(
      memRealloc(parent->items, uint32_t(sizeof(Menu *) * size_t(parent->count + 2)), "Menu"));
  parent->items[parent->count++] = this;
  parent->items[parent->count] = nullptr;
}

Menu::~Menu() {
  memFree(text, "Menu");
  // Deleting an item does not take it out of its parent's array, so an item must not be deleted on
  // its own: the parent would delete it again here.
  for (int i = count - 1; i >= 0; i--) delete items[i];
  memFree(items, "Menu");
}

void Menu::Run() {}

// A menu to which nothing was added gives a null array, not an array holding only the closing
// null; n may be null when the caller relies on the terminator.
Menu **Menu::GetItems(int *n) const {
  if (n) *n = count;
  return items;
}

namespace {

// The entity text a filter command names, or "" when the entity has none.
std::string filterText(QdbEntity *entity, int criterion) {
  const char *text = GraphicFilterSet::entityText(entity, criterion);
  return text ? text : "";
}

// The label of a command's item. An empty result means a separator, an unknown number, or a filter
// command whose entity lacks the text; Add tells these apart. VIEW_CMD_FILTER_NAME for an entity
// with the long name main gives: Filter Entities Named 'main'.
std::string commandText(int command, QdbEntity *entity) {
  switch (command) {
    case VIEW_CMD_CLOSE_ALL: return "Close All Nodes";
    case VIEW_CMD_CLOSE_NODE: return "Close Node";
    case VIEW_CMD_DISABLE_FILTERS: return "Disable Graphic Filters";
    case VIEW_CMD_EDIT_FILTERS: return "Edit Graphic Filters";
    case VIEW_CMD_ENABLE_FILTERS: return "Enable Graphic Filters";
    case VIEW_CMD_HIGHLIGHT_PATH: return "Highlight Path";
    case VIEW_CMD_OPEN_ALL: return "Open All Nodes";
    case VIEW_CMD_OPEN_NODE: return "Open Node";
    case VIEW_CMD_SELECT_ENTITY: return "Select Entity";
    default: break;
  }
  const char *prefix = command == VIEW_CMD_FILTER_FILE   ? "Filter Entities Defined In File '"
                       : command == VIEW_CMD_FILTER_NAME ? "Filter Entities Named '"
                       : command == VIEW_CMD_FILTER_TYPE ? "Filter Entities With Typetext '"
                                                         : nullptr;
  if (!prefix) return "";
  const std::string text = filterText(entity, command == VIEW_CMD_FILTER_FILE   ? FILTER_DEFINITION_FILE
                                              : command == VIEW_CMD_FILTER_NAME ? FILTER_LONG_NAME
                                                                                : FILTER_TYPE_TEXT);
  return text.empty() ? "" : prefix + text + "'";
}

// Null for a missing state as well as for a view that is not a tree, so a non-null result also
// proves that state may be used.
TreeDiagram *treeOf(ViewState *state) { return state && state->IsTree() ? state->diagram->tree : nullptr; }

// Expands or collapses every node from the node (null: the root) down, as one tree phase.
void setAll(ViewState *state, TreeDiagNode *node, int expansion) {
  // The phase must be set around the call: ViewDisplay::Abort passes an abort on to the diagram
  // only during reload or layout, and when idle it would just take the regions off.
  state->phase = VIEW_PHASE_LAYOUT;
  tree_setExpansion(treeOf(state), node, expansion, 1);
  state->phase = VIEW_PHASE_IDLE;
  state->Refresh(1);
}

void addFilterToggle(ViewMenu *menu) {
  // Offers only the switch away from the present setting. Run later sets the flag outright instead
  // of flipping it, so a setting changed while the menu was open is not reversed by mistake.
  menu->Add(ViewFilterSet().isEnabled() ? VIEW_CMD_DISABLE_FILTERS : VIEW_CMD_ENABLE_FILTERS, 1);
}

}  // namespace

ViewMenu::ViewMenu(ViewState *state_, TreeDiagNode *node_, QdbEntity *entity_)
    : Menu(nullptr, nullptr, 1), state(state_), node(node_), entity(entity_), command(VIEW_CMD_SEPARATOR) {}

// The item takes its own copies of the parent's three pointers, so changing them in the parent
// afterwards does not reach items already added.
ViewMenu::ViewMenu(ViewMenu *parent, const char *text, int enabled, int command_)
    : Menu(parent, text, enabled), state(parent->state), node(parent->node), entity(parent->entity), command(command_) {}

void ViewMenu::Add(int item, int enabled) {
  const std::string text = commandText(item, entity);
  // Without this test a filter command lacking its text would turn into a stray separator below.
  // The range relies on the three filter commands keeping consecutive numbers.
  if (text.empty() && item >= VIEW_CMD_FILTER_FILE && item <= VIEW_CMD_FILTER_TYPE) return;
  // The new object is not lost: the Menu constructor has put it into this menu's items, which own
  // it.
  if (text.empty()) new ViewMenu(this, nullptr, enabled, VIEW_CMD_SEPARATOR);
  else new ViewMenu(this, text.c_str(), enabled, item);
}

void ViewMenu::Run() {
  Graph::Device *device = state ? state->device : nullptr;
  TreeDiagram *tree = treeOf(state);
  switch (command) {
    case VIEW_CMD_CLOSE_ALL:
      if (tree) setAll(state, tree->root, TREE_COLLAPSED);
      break;
    case VIEW_CMD_OPEN_ALL:
      // In a background menu the node is null and the whole tree opens; in a node's menu only the
      // part from that node down does. Closing all starts from the root in either case.
      if (tree) setAll(state, node, TREE_EXPANDED);
      break;
    case VIEW_CMD_CLOSE_NODE:
    case VIEW_CMD_OPEN_NODE:
      if (tree && node) {
        tree_setExpansion(tree, node, command == VIEW_CMD_OPEN_NODE ? TREE_EXPANDED : TREE_COLLAPSED, 0);
        state->Refresh(1);
      }
      break;
    // Needs neither state nor tree: the filter set itself redraws the open graphs when the flag
    // changes.
    case VIEW_CMD_DISABLE_FILTERS: ViewFilterSet().setEnabled(0); break;
    case VIEW_CMD_ENABLE_FILTERS: ViewFilterSet().setEnabled(1); break;
    case VIEW_CMD_EDIT_FILTERS:
      if (device) device->RequestFilterEdit(0, nullptr);
      break;
    case VIEW_CMD_FILTER_FILE:
    case VIEW_CMD_FILTER_NAME:
    case VIEW_CMD_FILTER_TYPE: {
      // Must pair commands and criteria exactly as commandText does, or the item would show one
      // text and the filter request carry another.
      const int criterion = command == VIEW_CMD_FILTER_FILE   ? FILTER_DEFINITION_FILE
                            : command == VIEW_CMD_FILTER_NAME ? FILTER_LONG_NAME
                                                              : FILTER_TYPE_TEXT;
      // The text is read from the entity again when the command runs, and the pointer handed over
      // is valid only until the call returns.
      if (device) device->RequestFilterEdit(criterion, filterText(entity, criterion).c_str());
      break;
    }
    case VIEW_CMD_HIGHLIGHT_PATH:
      if (tree && node) {
        tree_highlightPaths(tree, node);
        state->Refresh(0);
      }
      break;
    case VIEW_CMD_SELECT_ENTITY:
      // The device is told of the entity in declaration views too; marking the node as selected is
      // an extra step for trees.
      if (device) device->ChooseEntity(entity);
      if (tree && node) {
        tree_select(tree, node);
        state->Refresh(0);
      }
      break;
    default: break;
  }
}

// ---- the filter set ----

void ViewFilterSet::add(int criterion, const char *text, int action) {
  // The set changes before the redraw, so that the drawings already see the new filter; remove
  // keeps the same order. Neither checks whether anything really changed.
  GraphicFilterSet::add(criterion, text, action);
  GraphDisplay::RedrawAll();
}

void ViewFilterSet::remove(int criterion, const char *text, int action) {
  GraphicFilterSet::remove(criterion, text, action);
  GraphDisplay::RedrawAll();
}

void ViewFilterSet::setEnabled(int flag) {
  // Compared before the base call, which overwrites the old flag.
  const bool change = flag != isEnabled();
  GraphicFilterSet::setEnabled(flag);
  if (change) GraphDisplay::RedrawAll();
}

// ---- regions ----

NodeRegion::NodeRegion(ViewState *state_, QdbEntity *entity_, TreeDiagNode *node_, int x1_, int y1_, int x2_,
                       int y2_)
    : HitRegion(HIT_MOVE | HIT_HOVER | HIT_MENU | HIT_DOUBLE, x1_, y1_, x2_, y2_),
      entity(entity_),
      state(state_),
      node(node_) {}

void NodeRegion::Action(Graph::Device *device, int event, int x, int y) {
  switch (event) {
    case HIT_MOVE: device->HoverEntity(entity); break;
    case HIT_HOVER:
      // A move is reported even with a null entity, but a tip needs one to take the name from.
      if (entity) {
        device->PlaceTip(x, y);
        device->SetTipText(qdbEntityNameLong(entity), 0);
        device->ShowTip();
      }
      break;
    case HIT_MENU: {
      // The menu keeps the state, node and entity pointers and uses them when an item is run, so
      // all three must still exist then.
      auto *menu = new ViewMenu(state, node, entity);
      menu->Add(VIEW_CMD_SELECT_ENTITY, 1);
      if (node) {
        menu->Add(VIEW_CMD_HIGHLIGHT_PATH, 1);
        menu->Add(VIEW_CMD_SEPARATOR, 1);
      }
      addFilterToggle(menu);
      for (int item : {VIEW_CMD_EDIT_FILTERS, VIEW_CMD_FILTER_NAME, VIEW_CMD_FILTER_TYPE, VIEW_CMD_FILTER_FILE})
        menu->Add(item, 1);
      // Adds the expansion commands without looking at the node's present state.
      if (state && state->IsTree())
        for (int item : {VIEW_CMD_SEPARATOR, VIEW_CMD_OPEN_NODE, VIEW_CMD_OPEN_ALL, VIEW_CMD_CLOSE_NODE})
          menu->Add(item, 1);
      device->OpenEntityMenu(x, y, entity, menu);
      break;
    }
    case HIT_DOUBLE:
      // The same steps as VIEW_CMD_SELECT_ENTITY in ViewMenu::Run; keep the two alike.
      device->ChooseEntity(entity);
      if (TreeDiagram *tree = treeOf(state); tree && node) {
        tree_select(tree, node);
        state->Refresh(0);
      }
      break;
    default: break;
  }
}

ExpandMarkerRegion::ExpandMarkerRegion(ViewState *state_, TreeDiagNode *node_, int x1_, int y1_, int x2_, int y2_)
    : HitRegion(HIT_MENU | HIT_DOUBLE, x1_, y1_, x2_, y2_), state(state_), node(node_) {}

void ExpandMarkerRegion::Action(Graph::Device *device, int event, int x, int y) {
  if (event == HIT_MENU) {
    // A marker stands for a node's expansion and not for an entity, hence the null entity, no
    // filter commands and the background form of the menu.
    auto *menu = new ViewMenu(state, node, nullptr);
    for (int item : {VIEW_CMD_OPEN_NODE, VIEW_CMD_OPEN_ALL, VIEW_CMD_CLOSE_NODE}) menu->Add(item, 1);
    device->OpenBackgroundMenu(x, y, nullptr, menu);
  } else if (event == HIT_DOUBLE) {
    tree_nodeToggle(treeOf(state), node);
    if (state) state->Refresh(1);
  }
}

// The rectangle is left at zero because Hit below does not look at it.
BackgroundRegion::BackgroundRegion(GraphDisplay *display_, ViewState *state_)
    : HitRegion(HIT_MENU | HIT_DOUBLE, 0, 0, 0, 0), display(display_), state(state_) {}

// Only the kind of event counts, not the position; moves and hovers are not in the mask and get 0.
int BackgroundRegion::Hit(int event, int, int) { return (event & mask) != 0; }

void BackgroundRegion::Action(Graph::Device *device, int event, int x, int y) {
  const bool tree = state && state->IsTree();
  if (event == HIT_MENU) {
    // With a null node, Open All works from the root.
    auto *menu = new ViewMenu(state, nullptr, nullptr);
    addFilterToggle(menu);
    menu->Add(VIEW_CMD_EDIT_FILTERS, 1);
    if (tree)
      for (int item : {VIEW_CMD_SEPARATOR, VIEW_CMD_OPEN_ALL, VIEW_CMD_CLOSE_ALL}) menu->Add(item, 1);
    device->OpenBackgroundMenu(x, y, display ? display->Options() : nullptr, menu);
  } else if (event == HIT_DOUBLE && tree) {
    tree_select(state->diagram->tree, nullptr);
    state->Refresh(0);
  }
}
