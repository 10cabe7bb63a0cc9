// Reads of the current tree layout, and the options menu that the tree and
// declaration reads share.
#include "qgraph/current_layouts.h"

#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_options.h"
#include "qgraph/view_services.h"

// ---- the options menu ----

namespace {

// One line of the flattened menu. For an option's own line text and option are equal; for a value
// line option names the option to set and text the value to give it.
struct OptionItem {
  std::string text, option;  // the value's option for a value
  bool value, checked;
};

// Shared by the tree and the declaration reads and refilled on each of them. Pointers into it,
// including the texts handed out, hold only until the next option read.
std::vector<OptionItem> optionMenu;

const OptionItem *optionItem(Diagram *diagram, int item) {
  // The menu is rebuilt before the index is used, so the item is found in the diagram's present
  // options and not in a menu left by another diagram.
  layoutOptionCount(diagram);
  return item >= 0 && item < static_cast<int>(optionMenu.size()) ? &optionMenu[static_cast<size_t>(item)] : nullptr;
}

}  // namespace

int layoutOptionCount(Diagram *diagram) {
  // Cleared before the null test, so a missing diagram leaves an empty menu and optionItem finds
  // nothing in it.
  optionMenu.clear();
  if (!diagram) return 0;
  std::vector<std::string> names;
  // The names are copied first, so the loop below does not depend on the returned array outlasting
  // the calls that fetch values.
  for (const char *const *name = diagOptionNames(diagram, 0); *name; name++) names.emplace_back(*name);
  for (const std::string &name : names) {
    // An option with the values "a" and "b", of which "b" is current, takes three items: 0 is the
    // option, 1 is "a" and 2 is "b", checked. The next option then starts at item 3.
    optionMenu.push_back({name, name, false, false});
    const char *current = diagOptionValue(diagram, name.c_str());
    for (const char *const *value = diagOptionValues(diagram, name.c_str()); *value; value++)
      optionMenu.push_back({*value, name, true, strICmp(*value, current) == 0});
  }
  return static_cast<int>(optionMenu.size());
}

const char *layoutOptionText(Diagram *diagram, int item) {
  const OptionItem *found = optionItem(diagram, item);
  return found ? found->text.c_str() : nullptr;
}

int layoutOptionIsValue(Diagram *diagram, int item) {
  const OptionItem *found = optionItem(diagram, item);
  return found && found->value;
}

int layoutOptionChecked(Diagram *diagram, int item) {
  const OptionItem *found = optionItem(diagram, item);
  return found && found->checked;
}

int layoutOptionChoose(Diagram *diagram, int item) {
  const OptionItem *found = optionItem(diagram, item);
  // An option's own line only heads its values, so choosing it changes nothing and gives 0, like
  // an item out of range.
  if (!found || !found->value) return 0;
  // The found item lies in the shared menu. It is not used after this call, so laying out or
  // reloading below may refill the menu without harm to this function.
  const int level = diagOptionSet(diagram, found->option.c_str(), found->text.c_str());
  if (level == OPTION_RELAYOUT) diagRelayout(diagram);
  if (level == OPTION_RELOAD) diagReload(diagram, 1);
  // The caller learns only of a layout that was made anew; other levels from diagOptionSet are
  // reported as 0.
  return level == OPTION_RELAYOUT || level == OPTION_RELOAD ? level : 0;
}

// ---- the current tree ----

namespace {

Diagram *treeDiagram() {
  TreeDiagram *tree = tree_registryCurrent();
  return tree ? tree->diagram : nullptr;
}

// Gives the item at an index counted over the kept items only, walking from the head of the list.
// A negative index or a null list gives null.
template <typename Item>
Item *nth(LsList *list, int index, int (*kept)(Item *)) {
  for (LsElement *e = list && index >= 0 ? list->first : nullptr; e; e = e->next) {
    auto *item = static_cast<Item *>(e->datum);
    // The index goes down only when the item is kept, as the second test is skipped otherwise. For
    // a drawn, an undrawn and a drawn node, index 1 gives the third: the first lowers it to 0, the
    // second leaves it, the third matches.
    if (kept(item) && index-- == 0) return item;
  }
  return nullptr;
}

// Must be given the same test as nth for its count to bound nth's indexes; tree_nodeCount and
// drawnNode both use tree_nodeIsDrawn.
template <typename Item>
int countOf(LsList *list, int (*kept)(Item *)) {
  int count = 0;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) count += kept(static_cast<Item *>(e->datum)) != 0;
  return count;
}

// Keeps all relations, so that a relation's index is its place in the whole list and does not
// shift when others are not drawn. Node indexes, in contrast, skip undrawn nodes.
int any(TreeDiagRelation *) { return 1; }

// Walks the list anew at each call, so reading all nodes by index costs time that grows with the
// square of their number.
TreeDiagNode *drawnNode(int node) {
  TreeDiagram *tree = tree_registryCurrent();
  return tree ? nth<TreeDiagNode>(tree->nodes, node, tree_nodeIsDrawn) : nullptr;
}

TreeDiagRelation *relationAt(int relation) {
  TreeDiagram *tree = tree_registryCurrent();
  return tree ? nth<TreeDiagRelation>(tree->relations, relation, any) : nullptr;
}

// Null outputs are skipped, so the box reads can be asked for single values.
void four(int *a, int *b, int *c, int *d, int va, int vb, int vc, int vd) {
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  if (d) *d = vd;
}

int treeProperty(const char *name) { return treeDiagram() ? diagPropertyInt(treeDiagram(), name) : 0; }

}  // namespace

char *get_TreelDrawingTitle() {
  TreeDiagram *tree = tree_registryCurrent();
  return memString(tree && tree->title ? tree->title : "", "get_TreelDrawingTitle");
}

char *GetTreename(int *left, int *top) {
  TreeDiagram *tree = tree_registryCurrent();
  TreeDiagNode *root = tree ? tree->root : nullptr;
  if (left) *left = root ? root->textLeft : 0;
  if (top) *top = root ? root->textTop : 0;
  // Without a root, or with a root that has no label, this is still a new text that the caller has
  // to free.
  return memString(root && root->label ? root->label : "", "GetTreename");
}

int tree_nodeCount() {
  TreeDiagram *tree = tree_registryCurrent();
  return tree ? countOf<TreeDiagNode>(tree->nodes, tree_nodeIsDrawn) : 0;
}

int tree_relationCount() {
  TreeDiagram *tree = tree_registryCurrent();
  return tree ? countOf<TreeDiagRelation>(tree->relations, tree_relationIsDrawn) : 0;
}

// The bound for relation indexes, which tree_relationCount is not: with five relations of which
// two are not drawn, the count is 3 but the indexes run from 0 to 4.
int tree_relationTotal() { return tree_registryCurrent() ? lsCount(tree_registryCurrent()->relations) : 0; }

int tree_filteredCount() { return tree_registryCurrent() ? tree_registryCurrent()->filteredCount : 0; }

void tree_size(int *width, int *height) {
  TreeDiagram *tree = tree_registryCurrent();
  if (width) *width = tree ? tree->width : 0;
  if (height) *height = tree ? tree->height : 0;
}

void tree_rootBox(int *x1, int *y1, int *x2, int *y2) {
  TreeDiagram *tree = tree_registryCurrent();
  TreeDiagNode *root = tree ? tree->root : nullptr;
  if (root) four(x1, y1, x2, y2, root->x1, root->y1, root->x2, root->y2);
  else four(x1, y1, x2, y2, 0, 0, 0, 0);
}

int tree_orientation() { return tree_registryCurrent() ? tree_registryCurrent()->orientation : 0; }
int tree_arrowDirection() { return tree_registryCurrent() ? tree_registryCurrent()->arrowDir : 0; }
int tree_expandSize() { return tree_registryCurrent() ? tree_registryCurrent()->expandSize : 0; }

void tree_nodeBox(int node, int *x1, int *y1, int *x2, int *y2) {
  TreeDiagNode *n = drawnNode(node);
  if (n) four(x1, y1, x2, y2, n->x1, n->y1, n->x2, n->y2);
  else four(x1, y1, x2, y2, 0, 0, 0, 0);
}

void tree_nodeTextBox(int node, int *left, int *top, int *right, int *bottom) {
  TreeDiagNode *n = drawnNode(node);
  if (n) four(left, top, right, bottom, n->textLeft, n->textTop, n->textRight, n->textBottom);
  else four(left, top, right, bottom, 0, 0, 0, 0);
}

const char *tree_nodeLabel(int node) { return drawnNode(node) ? drawnNode(node)->label : nullptr; }
int tree_nodeShape(int node) { return drawnNode(node) ? drawnNode(node)->shape : 0; }
// Answers 1 only for size 2; a missing node gives 0 before its size is read.
int tree_nodeDouble(int node) { return drawnNode(node) && drawnNode(node)->size == 2; }
int tree_nodeSlash(int node) { return drawnNode(node) ? drawnNode(node)->slash : 0; }
int tree_nodeStyle(int node) { return drawnNode(node) ? drawnNode(node)->style : 0; }
QdbEntity *tree_nodeEntity(int node) { return drawnNode(node) ? drawnNode(node)->entity : nullptr; }
int tree_nodeSubCount(int node) { return drawnNode(node) ? lsCount(drawnNode(node)->subs) : 0; }

const char *tree_nodeSubText(int node, int sub, int *left, int *top, int *right, int *bottom) {
  TreeDiagNode *n = drawnNode(node);
  // The sub index is checked against the count first, then raised by one, because lsGetData counts
  // from 1.
  TreeDiagSub *s = n && sub >= 0 && sub < lsCount(n->subs) ? static_cast<TreeDiagSub *>(lsGetData(n->subs, sub + 1))
                                                            : nullptr;
  if (s) four(left, top, right, bottom, s->left, s->top, s->right, s->bottom);
  else four(left, top, right, bottom, 0, 0, 0, 0);
  return s ? s->text : nullptr;
}

int tree_relationKind(int relation) { return relationAt(relation) ? relationAt(relation)->kind : 0; }

int tree_relationPoints(int relation, int x[4], int y[4]) {
  TreeDiagRelation *r = relationAt(relation);
  // Both arrays are cleared before the tests, so a failed read leaves zeros. Unlike the box reads,
  // this one needs both arrays to be there.
  for (int i = 0; i < 4; i++) x[i] = y[i] = 0;
  // A relation that exists but is not drawn gives -1 too; tree_relationKind still reports its
  // kind. A host that loops up to tree_relationTotal should skip it and go on.
  if (!r || !tree_relationIsDrawn(r)) return -1;
  for (int i = 0; i < 4; i++) {
    x[i] = r->x[i];
    y[i] = r->y[i];
  }
  return 0;
}

int tree_arrowLength() { return treeProperty("DrawArrowLength"); }
int tree_arrowWidth() { return treeProperty("DrawArrowWidth"); }
int tree_drawDouble() { return treeProperty("DrawDouble"); }
int tree_drawHex() { return treeProperty("DrawHex"); }
int tree_drawOct() { return treeProperty("DrawOct"); }
int tree_drawPara() { return treeProperty("DrawPara"); }

// Without a tree the diagram is null, and the shared menu then comes out empty.
int tree_optionCount() { return layoutOptionCount(treeDiagram()); }
const char *tree_optionText(int item) { return layoutOptionText(treeDiagram(), item); }
int tree_optionIsValue(int item) { return layoutOptionIsValue(treeDiagram(), item); }
int tree_optionChecked(int item) { return layoutOptionChecked(treeDiagram(), item); }
int tree_optionChoose(int item) { return layoutOptionChoose(treeDiagram(), item); }

int tree_nodeViews(int node, const char *const **texts, const int **views) {
  // For a node that is not there, the entity passed on is null.
  return mainiEntityViews(tree_nodeEntity(node), 0, texts, views, nullptr);
}
