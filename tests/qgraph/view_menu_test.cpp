// Hit regions and view menus of drawn views, on a recording device that keeps
// regions: which regions a drawing leaves, the menus of nodes, markers and
// the background, what their commands do to the tree, and the filter set that
// redraws every open graph.
#include "qgraph/view_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "base/list.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_display.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

// Separators have no text and appear as "-", so a test can compare a whole menu in one vector. A
// null menu gives no texts. The item array must also end with a null pointer after its count.
std::vector<std::string> itemTexts(Menu *menu) {
  std::vector<std::string> texts;
  int count = 0;
  Menu **items = menu ? menu->GetItems(&count) : nullptr;
  for (int i = 0; i < count; i++) texts.push_back(items[i]->GetText() ? items[i]->GetText() : "-");
  EXPECT_TRUE(!items || items[count] == nullptr);
  return texts;
}

// Finds the first item whose text matches exactly, skipping separators. A missing item records a
// failure and returns null, so a caller that needs to go on must check the result.
Menu *item(Menu *menu, const std::string &text) {
  int count = 0;
  Menu **items = menu ? menu->GetItems(&count) : nullptr;
  for (int i = 0; i < count; i++)
    if (items[i]->GetText() && text == items[i]->GetText()) return items[i];
  ADD_FAILURE() << "no item " << text;
  return nullptr;
}

// Returns the region of type R that follows `skip` matching ones, in the order the regions were
// drawn. The count drops only for regions that pass the type and entity checks: with markers for
// main and b, skip 1 gives b's. The entity is compared for NodeRegion alone and ignored for other
// types.
template <typename R>
R *regionOf(RecordingDevice *device, QdbEntity *entity = nullptr, int skip = 0) {
  RegionList *regions = device->GetRegions();
  // Region positions run from 1 to Count(), not from 0.
  for (int i = 1; regions && i <= regions->Count(); i++) {
    auto *region = dynamic_cast<R *>(regions->At(i));
    if (!region) continue;
    if constexpr (std::is_same_v<R, NodeRegion>)
      if (entity && region->entity != entity) continue;
    if (skip-- == 0) return region;
  }
  ADD_FAILURE() << "no region";
  return nullptr;
}

// The centre of a region, for a pointer event at zoom 100.
int midX(HitRegion *r) { return (r->x1 + r->x2) / 2; }
int midY(HitRegion *r) { return (r->y1 + r->y2) / 2; }

// main calls a and b, b calls c; the tree "Calls" drawn on a device that keeps regions.
struct DrawnTree : TreeFixture {
  // Filters are switched on through a temporary object, which works because the enabled state
  // outlives it, and so menus start with "Disable Graphic Filters". The device must keep regions
  // before Redraw, since drawing is what creates them.
  DrawnTree() : TreeFixture({"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"b", "c"}}) {
    ViewFilterSet().setEnabled(1);
    device = new RecordingDevice;
    device->hasRegions = 1;
    display = new ViewDisplay("Calls", dbEntity("main"), device);
    display->Redraw();
  }
  ~DrawnTree() { delete display; }
  TreeDiagram *tree() { return display->State()->diagram->tree; }
  TreeDiagNode *node(const char *name) { return nodeOf(display->State()->diagram, name); }
  Menu *menuAt(HitRegion *region) {  // the background far from every node
    if (dynamic_cast<BackgroundRegion *>(region)) device->MouseMenu(-1000, -1000);
    else device->MouseMenu(midX(region), midY(region));
    // The device holds the menu, so a pointer from an earlier call should not be used once another
    // menu has been opened.
    return device->menu.get();
  }

  RecordingDevice *device;
  ViewDisplay *display;
};

// Nodes come in tree order, parent before children, each followed by its marker if it has one.
// Only main and b call anything, so a and c have no marker. The background comes last.
TEST(ViewRegions, ATreeDrawingLeavesNodeAndMarkerRegionsThenTheBackground) {
  DrawnTree t;
  RegionList *regions = t.device->GetRegions();
  ASSERT_NE(regions, nullptr);
  std::vector<std::string> kinds;
  for (int i = 1; i <= regions->Count(); i++) {
    HitRegion *r = regions->At(i);
    if (auto *n = dynamic_cast<NodeRegion *>(r)) kinds.push_back("node " + nodeName(n->node));
    else if (auto *m = dynamic_cast<ExpandMarkerRegion *>(r)) kinds.push_back("marker " + nodeName(m->node));
    else if (dynamic_cast<BackgroundRegion *>(r)) kinds.push_back("background");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"node main", "marker main", "node a", "node b", "marker b", "node c",
                                             "background"}));
}

TEST(ViewRegions, TheBackgroundAnswersMenusAndDoubleClicksAnywhere) {
  // Null arguments are enough here, because only Hit is asked and no command runs. Hit takes menu
  // and double-click events at any coordinates, even negative ones, and refuses moves and hovers.
  BackgroundRegion background(nullptr, nullptr);
  struct Case {
    int event, x, y, hit;
  };
  for (const Case &c : {Case{HIT_MENU, 0, 0, 1}, Case{HIT_MENU, -50, 9000, 1}, Case{HIT_DOUBLE, 300, -2, 1},
                        Case{HIT_MOVE, 0, 0, 0}, Case{HIT_HOVER, 0, 0, 0}, Case{HIT_MOVE, 5, 5, 0}})
    EXPECT_EQ(background.Hit(c.event, c.x, c.y), c.hit) << c.event << " " << c.x << "," << c.y;
}

TEST(ViewRegions, NodeRegionHoverAndTooltip) {
  DrawnTree t;
  NodeRegion *a = regionOf<NodeRegion>(t.device, dbEntity("a"));
  ASSERT_NE(a, nullptr);
  // Drops the calls that drawing recorded, so that only the pointer's effects are compared.
  t.device->calls.clear();
  t.device->MouseMove(midX(a), midY(a));
  t.device->MouseHover(midX(a), midY(a));
  // The move reports the entity; the hover places, fills and shows the tooltip at the pointer's
  // position.
  EXPECT_EQ(t.device->calls, (std::vector<std::string>{"ShowEntity entity", "TipAt " + std::to_string(midX(a)) + " " +
                                                                                std::to_string(midY(a)),
                                                       "TipText a 0", "TipShow"}));
}

// The name and file filters carry the node's own values, here 'b' and 'calls.c'. The host's
// EntityMenu is called once for the one menu opened so far, so that count must be checked before
// the second menu.
TEST(ViewMenus, ATreeNodeMenu) {
  DrawnTree t;
  Menu *menu = t.menuAt(regionOf<NodeRegion>(t.device, dbEntity("b")));
  EXPECT_EQ(itemTexts(menu),
            (std::vector<std::string>{"Select Entity", "Highlight Path", "-", "Disable Graphic Filters",
                                      "Edit Graphic Filters", "Filter Entities Named 'b'",
                                      "Filter Entities Defined In File 'calls.c'", "-", "Open Node", "Open All Nodes",
                                      "Close Node"}));
  EXPECT_EQ(t.device->Calls("EntityMenu").size(), 1u);
  ViewFilterSet().setEnabled(0);
  menu = t.menuAt(regionOf<NodeRegion>(t.device, dbEntity("b")));
  // Item 3 is the filter switch, after two commands and a separator. Its text follows the enabled
  // state when the menu is built, so the menu has to be opened again to see the change.
  EXPECT_EQ(itemTexts(menu)[3], "Enable Graphic Filters");
}

TEST(ViewMenus, MarkerAndBackgroundMenus) {
  DrawnTree t;
  Menu *menu = t.menuAt(regionOf<ExpandMarkerRegion>(t.device));
  EXPECT_EQ(itemTexts(menu), (std::vector<std::string>{"Open Node", "Open All Nodes", "Close Node"}));
  // A marker's menu reaches the host as a BackgroundMenu call, not as an EntityMenu call, although
  // it holds node commands.
  EXPECT_EQ(t.device->calls.back().rfind("BackgroundMenu", 0), 0u);
  EXPECT_NE(t.device->calls.back().find(" null menu"), std::string::npos);
  t.device->MouseMenu(-1000, -1000);
  EXPECT_EQ(itemTexts(t.device->menu.get()), (std::vector<std::string>{"Disable Graphic Filters",
                                                                        "Edit Graphic Filters", "-", "Open All Nodes",
                                                                        "Close All Nodes"}));
  ASSERT_NE(t.device->menuOptions, nullptr);
  // The options passed along with the background menu show the display's own Layout value.
  EXPECT_STREQ(t.device->menuOptions->Value("Layout"), t.display->OwnOptions()->Value("Layout"));
}

// Each tree line gives the name, the level, then "+" for an open or "-" for a closed node with
// children, and "hidden" below a closed one. "Close Node" on main hides b but leaves it "+", so it
// would reappear open; "Close All Nodes" turns b to "-" too. regionsStale is 1 only where the
// layout changes, not where just the highlight or selection does.
TEST(ViewMenus, CommandsChangeTheTreeAndInvalidate) {
  struct Case {
    const char *node;     // whose region's menu is used; null: the background's
    const char *command;  // the item run
    std::vector<std::string> tree;
    int regionsStale;
  };
  const std::vector<Case> cases = {
      {"b", "Close Node", {"main 1 +", "a 2", "b 2 -", "c 3 hidden"}, 1},
      {"main", "Close Node", {"main 1 -", "a 2 hidden", "b 2 hidden +", "c 3 hidden"}, 1},
      {nullptr, "Close All Nodes", {"main 1 -", "a 2 hidden", "b 2 hidden -", "c 3 hidden"}, 1},
      {"c", "Highlight Path", {"main 1 +", "a 2", "b 2 +", "c 3"}, 0},
      {"a", "Select Entity", {"main 1 +", "a 2", "b 2 +", "c 3"}, 0},
      {"b", "Edit Graphic Filters", {"main 1 +", "a 2", "b 2 +", "c 3"}, 0},
  };
  for (const Case &c : cases) {
    // Every case gets a fresh tree, so no closed node or selection carries over to the next.
    DrawnTree t;
    Menu *menu = c.node ? t.menuAt(regionOf<NodeRegion>(t.device, dbEntity(c.node))) : t.menuAt(regionOf<BackgroundRegion>(t.device));
    Menu *chosen = item(menu, c.command);
    ASSERT_NE(chosen, nullptr);
    // Cleared after the menu is open, which leaves only the calls of the command itself.
    t.device->calls.clear();
    chosen->Run();
    EXPECT_EQ(treeLines(t.display->State()->diagram), c.tree) << c.command;
    EXPECT_EQ(t.display->State()->regionsStale, c.regionsStale) << c.command;
    // Editing filters only asks the host, with criterion 0 and no text. Nothing is invalidated, so
    // the checks below do not apply.
    if (std::string(c.command) == "Edit Graphic Filters") {
      EXPECT_EQ(t.device->calls, std::vector<std::string>{"EditFilters 0 null"});
      continue;
    }
    EXPECT_EQ(t.device->calls.back(), "Invalidate") << c.command;
    if (std::string(c.command) == "Highlight Path") {
      // The chosen node gets 2, its callers up to the root get 1, and a, which is off the path,
      // stays 0.
      EXPECT_EQ(t.node("c")->highlight, 2);
      EXPECT_EQ(t.node("b")->highlight, 1);
      EXPECT_EQ(t.node("main")->highlight, 1);
      EXPECT_EQ(t.node("a")->highlight, 0);
    }
    if (std::string(c.command) == "Select Entity") {
      // The host hears of the selection first, and the redraw request comes last.
      EXPECT_EQ(t.device->calls.front(), "SelectEntity entity");
      EXPECT_EQ(t.tree()->selected, t.node("a"));
    }
  }
}

// Closes main, opens everything from the background menu, then closes b by double-clicking its
// marker. The display is redrawn after each layout change, because the old regions still describe
// the previous positions.
TEST(ViewMenus, OpenAllNodesAndMarkerDoubleClicks) {
  DrawnTree t;
  Menu *menu = t.menuAt(regionOf<NodeRegion>(t.device, dbEntity("main")));
  item(menu, "Close Node")->Run();
  t.display->Redraw();  // new regions for the new layout
  EXPECT_EQ(treeLines(t.display->State()->diagram), (std::vector<std::string>{"main 1 -", "a 2 hidden", "b 2 hidden +", "c 3 hidden"}));
  menu = t.menuAt(regionOf<BackgroundRegion>(t.device));
  item(menu, "Open All Nodes")->Run();
  EXPECT_EQ(treeLines(t.display->State()->diagram), (std::vector<std::string>{"main 1 +", "a 2", "b 2 +", "c 3"}));
  t.display->Redraw();
  ExpandMarkerRegion *marker = regionOf<ExpandMarkerRegion>(t.device, nullptr, 1);  // b's
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->node, t.node("b"));
  t.device->calls.clear();
  t.device->MouseDouble(midX(marker), midY(marker));
  EXPECT_EQ(treeLines(t.display->State()->diagram), (std::vector<std::string>{"main 1 +", "a 2", "b 2 -", "c 3 hidden"}));
  EXPECT_EQ(t.device->calls.back(), "Invalidate");  // after the new layout's progress
  // Apart from the final Invalidate, every recorded call must be a progress report of the new
  // layout.
  EXPECT_EQ(t.device->Calls("ReportProgress").size() + 1, t.device->calls.size());
  EXPECT_EQ(t.display->State()->regionsStale, 1);
  t.device->MouseDouble(-500, -500);  // the background clears the selection
  EXPECT_EQ(t.tree()->selected, nullptr);
}

// On a node a double click does what its "Select Entity" command does: the host is told, a redraw
// is requested and the tree remembers the node. Its children are neither opened nor closed.
TEST(ViewMenus, NodeDoubleClickSelects) {
  DrawnTree t;
  NodeRegion *c = regionOf<NodeRegion>(t.device, dbEntity("c"));
  t.device->calls.clear();
  t.device->MouseDouble(midX(c), midY(c));
  EXPECT_EQ(t.device->calls, (std::vector<std::string>{"SelectEntity entity", "Invalidate"}));
  EXPECT_EQ(t.tree()->selected, t.node("c"));
}

// ---- declaration views ----

const char *const kDeclViews =
    "Decl VIEW \"Decl\" { StartEntity: c function;\n"
    "  SUBVIEW OuterLeft { Relation: c callby; Entity: c function; }\n"
    "  SUBVIEW OuterRight { Relation: c call; Entity: c function, c unknown function; } }\n";

// f (long name ns::f, type int) is called by a (type void) and calls u, an unknown function.
struct DrawnDecl {
  // The view file is written and the database filled first. Then the kind table is rebuilt and the
  // view files are read again, so that "Decl" is known by the time the display asks for it by
  // name.
  DrawnDecl() : db(3) {
    home.write("c.cfg", kDeclViews);
    db.begin();
    db.file("m.c", "c code file");
    QdbWEntity *f = db.entity("f", "c function", nullptr, "ns::f", "int");
    QdbWEntity *a = db.entity("a", "c function", nullptr, nullptr, "void");
    QdbWEntity *u = db.entity("u", "c unknown function");
    db.ref(a, f, "c call", 1);
    db.ref(f, u, "c call", 2);
    db.endFile();
    db.end();
    kindSignalDbOpen();
    EXPECT_EQ(home.reload(), 0);
    ViewFilterSet().setEnabled(1);
    device = new RecordingDevice;
    device->hasRegions = 1;
    display = new ViewDisplay("Decl", dbEntity("f"), device);
    display->Redraw();
  }
  // Runs before the members are destroyed, so the display goes while the database and the view
  // files' home still exist.
  ~DrawnDecl() {
    delete display;
    diagListClear();
  }

  // Declared before db and therefore destroyed after it.
  ViewHome home;
  DbFixture db;
  RecordingDevice *device;
  ViewDisplay *display;
};

// Items depend on what the entity has. The name filter uses the long name where there is one,
// 'ns::f' for f but plain 'a' for a. u has neither a type nor a defining file, so those two
// filters are left out.
TEST(ViewMenus, DeclarationNodeMenus) {
  DrawnDecl t;
  struct Case {
    const char *entity;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"a",
       {"Select Entity", "Disable Graphic Filters", "Edit Graphic Filters", "Filter Entities Named 'a'",
        "Filter Entities With Typetext 'void'", "Filter Entities Defined In File 'm.c'"}},
      {"f",
       {"Select Entity", "Disable Graphic Filters", "Edit Graphic Filters", "Filter Entities Named 'ns::f'",
        "Filter Entities With Typetext 'int'", "Filter Entities Defined In File 'm.c'"}},
      {"u", {"Select Entity", "Disable Graphic Filters", "Edit Graphic Filters", "Filter Entities Named 'u'"}},
  };
  for (const Case &c : cases) {
    NodeRegion *region = regionOf<NodeRegion>(t.device, dbEntity(c.entity));
    ASSERT_NE(region, nullptr) << c.entity;
    // Declaration regions have an entity but no tree node, so their menus lack the highlight, open
    // and close commands.
    EXPECT_EQ(region->node, nullptr);
    t.device->MouseMenu(midX(region), midY(region));
    EXPECT_EQ(itemTexts(t.device->menu.get()), c.items) << c.entity;
  }
  // The filter commands ask the host to edit a filter of their criterion and text.
  NodeRegion *a = regionOf<NodeRegion>(t.device, dbEntity("a"));
  t.device->MouseMenu(midX(a), midY(a));
  t.device->calls.clear();
  for (const char *text : {"Filter Entities Named 'a'", "Filter Entities With Typetext 'void'",
                           "Filter Entities Defined In File 'm.c'", "Select Entity"})
    item(t.device->menu.get(), text)->Run();
  // The number is the criterion: 1 for the name, 3 for the type text, 2 for the file. Selecting
  // only tells the host here, with no Invalidate as in a tree.
  EXPECT_EQ(t.device->calls, (std::vector<std::string>{"EditFilters 1 a", "EditFilters 3 void", "EditFilters 2 m.c",
                                                       "SelectEntity entity"}));
  // The background of a declaration view offers no tree commands.
  t.device->MouseMenu(-100, -100);
  EXPECT_EQ(itemTexts(t.device->menu.get()),
            (std::vector<std::string>{"Disable Graphic Filters", "Edit Graphic Filters"}));
}

// ---- the filter set ----

TEST(ViewFilterSet, ChangesRedrawEveryOpenGraph) {
  DbFixture db(3);
  int changes = 0;
  // Both displays add to one counter, so a change that reaches each of them once counts 2.
  CountingDisplay one(&changes), two(&changes);
  ViewFilterSet filters;
  // Other tests may have left filters on or off. This fixes the starting state, and the counter is
  // reset after it.
  filters.setEnabled(1);
  changes = 0;
  struct Case {
    const char *what;
    void (*run)(ViewFilterSet &);
    int changes;
  };
  // The rows run in order on one filter set and build on each other: "remove" takes away what
  // "add" put in, and each "while" row repeats the state just set, which must redraw nothing.
  const std::vector<Case> cases = {
      {"add", [](ViewFilterSet &f) { f.add(FILTER_LONG_NAME, "x*", FILTER_HIDE_NODE); }, 2},
      {"remove", [](ViewFilterSet &f) { f.remove(FILTER_LONG_NAME, "x*", FILTER_HIDE_NODE); }, 2},
      {"enable while enabled", [](ViewFilterSet &f) { f.setEnabled(1); }, 0},
      {"disable", [](ViewFilterSet &f) { f.setEnabled(0); }, 2},
      {"disable while disabled", [](ViewFilterSet &f) { f.setEnabled(0); }, 0},
      {"enable", [](ViewFilterSet &f) { f.setEnabled(1); }, 2},
  };
  for (const Case &c : cases) {
    changes = 0;
    c.run(filters);
    EXPECT_EQ(changes, c.changes) << c.what;
  }
}

}  // namespace
