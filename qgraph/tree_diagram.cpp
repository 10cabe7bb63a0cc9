// Tree diagrams: building, copying and destroying the records of a tree
// layout. A build expands nodes breadth first from the diagram's entity, so
// the first node made for an entity is the shallowest one; two tables from
// entity to that first node (plain and dispatch) decide whether a related
// entity gets a node of its own, shares one, repeats one as a collapsed
// duplicate or ends a recursion as a leaf. Walks that follow the database
// (skip relations, overrides, incoming relations) keep visited sets, so a
// cycle in a damaged database ends, and none of them recurses, so a long
// call chain cannot exhaust the stack.
#include "qgraph/tree_diagram.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "project/graphic_filters.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "qgraph/diagram_model.h"
#include "qgraph/graph_access.h"
#include "qgraph/layout_registry.h"
#include "qgraph/tree_layout.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_registry.h"

namespace {

// kVirtualCalls selects the calls in addRelations and also decides in tree_relationAdd whether a
// relation is virtual. The "by" lists follow the same links from the other end.
const char *const kVirtualCalls = "ada dispatch call,c virtual call,java ~nondynamic call";
const char *const kVirtualCallbys = "ada dispatch callby,c virtual callby,java callby ~nondynamic";
const char *const kOverrides = "override,overrides";
const char *const kOverriddenBys = "overrideby,overriddenby";

LayoutRegistry<TreeDiagram> registry;

template <typename T>
void lookup(TreeDiagram *tree, ViewConfig *view, int kind, const char *name, T *value) {
  propertyLookup(view, kind, name, tree->diagram->options, value);
}

LsList *kindsOf(TreeDiagram *tree, ViewConfig *view, const char *name) {
  LsList *kinds = nullptr;
  lookup(tree, view, 0, name, &kinds);
  return kinds;
}

LsList *kindsExcluded(TreeDiagram *tree, ViewConfig *view, const char *name, const char *excludeList,
                      const char *exclude) {
  return kindListExcluding(view, tree->diagram->options, name, excludeList, exclude);
}

// Overwrites the three pointers without freeing them, so the tree must be new or have passed
// through tree_buildFree, as in tree_diagLoad.
void newBuild(TreeDiagram *tree) {
  tree->nodes = lsCBNew(tree_nodeDestroy);
  tree->relations = lsCBNew(tree_relationDestroy);
  tree->seen = new TreeSeenTables;
}

int filterAction(TreeDiagram *tree, QdbEntity *entity) {
  return tree->filters ? tree->filters->actionFor(entity) : 0;
}

// The targets of the entity's references of the kinds, one per target, in the database's order.
std::vector<QdbEntity *> referenceTargets(QdbEntity *entity, const char *kinds, std::vector<int> *refKinds) {
  QdbReference **refs = nullptr;
  qdbEntityRefsFilter(entity, kinds, nullptr, 1, &refs);
  // When refKinds is given it is filled in step with this list: entry i is the kind of the
  // reference to target i.
  std::vector<QdbEntity *> targets;
  for (int32_t i = 0; refs && refs[i]; i++) {
    targets.push_back(refs[i]->entity);
    if (refKinds) refKinds->push_back(refs[i]->kind);
  }
  qdbListReferenceFree(refs);
  return targets;
}

// Relations of an entity through the view's kinds, each added to the node.
void addRelations(TreeDiagram *tree, TreeDiagNode *node, QdbEntity *entity, LsList *queue, int reexpand) {
  LsList *relations = nullptr;
  dgRelationList(entity, tree->relationKinds, tree->entityKinds, &relations);
  // The stopped flag is tested on every step because tree_relationAdd sets it when the level limit
  // is reached; the rest of the list would meet the same limit.
  for (LsElement *r = relations->first; r && !node->stopped; r = r->next) {
    auto *relation = static_cast<DgRelation *>(r->datum);
    tree_relationAdd(tree, node, relation->target, relation->kind, queue, reexpand, 0);
  }
  lsDestroy(relations);
  if (!tree->virtualCall || node->stopped) return;
  std::vector<int> kinds;
  std::vector<QdbEntity *> targets = referenceTargets(entity, kVirtualCalls, &kinds);
  // Runs from the last target to the first: with 3 targets i takes the values 2, 1, 0, and
  // children are added in that order. A target the loop above has already added as the same sort
  // of node is dropped by hasChildOf.
  for (size_t i = targets.size(); i-- > 0 && !node->stopped;)
    tree_relationAdd(tree, node, targets[i], kinds[i], queue, reexpand, 0);
}

// Callers through virtual calls of the node's entity or of any method it overrides.
void addVirtualCallers(TreeDiagram *tree, TreeDiagNode *node, LsList *queue, int reexpand) {
  // Visits the entity and then, breadth first, what it overrides, since a virtual call to an
  // overridden method can reach this one at run time.
  std::deque<QdbEntity *> work{node->entity};
  std::unordered_set<QdbEntity *> visited{node->entity};
  while (!work.empty()) {
    QdbEntity *entity = work.front();
    work.pop_front();
    std::vector<int> kinds;
    std::vector<QdbEntity *> callers = referenceTargets(entity, kVirtualCallbys, &kinds);
    for (size_t i = callers.size(); i-- > 0;) tree_relationAdd(tree, node, callers[i], kinds[i], queue, reexpand, 0);
    for (QdbEntity *overridden : referenceTargets(entity, kOverrides, nullptr))
      if (visited.insert(overridden).second) work.push_back(overridden);
  }
}

// A dispatch node's children: the method and every method that overrides it, each once.
void addDispatchTargets(TreeDiagram *tree, TreeDiagNode *node, LsList *queue, int reexpand) {
  std::deque<QdbEntity *> work{node->entity};
  std::unordered_set<QdbEntity *> visited{node->entity};
  while (!work.empty()) {
    QdbEntity *entity = work.front();
    work.pop_front();
    // The last argument marks a dispatch child, which keeps isVirtual false in tree_relationAdd.
    // The children are therefore plain nodes; otherwise the method could get another dispatch node
    // below its own.
    tree_relationAdd(tree, node, entity, node->dispatchKind, queue, reexpand, 1);
    for (QdbEntity *overrider : referenceTargets(entity, kOverriddenBys, nullptr))
      if (visited.insert(overrider).second) work.push_back(overrider);
  }
}

// A node's relations list holds incoming relations too, hence the test of from. A dispatch node
// and a plain node of one entity count as different children, so a caller can have both.
bool hasChildOf(TreeDiagNode *node, QdbEntity *entity, bool dispatch) {
  for (LsElement *e = node->relations->first; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (relation->from == node && relation->to->entity == entity && (relation->to->dispatchKind != 0) == dispatch)
      return true;
  }
  return false;
}

void readSettings(TreeDiagram *tree) {
  ViewConfig *view = tree->diagram->view;
  lookup(tree, view, 0, "Layout", &tree->layout);
  lookup(tree, view, 0, "Orientation", &tree->orientation);
  lookup(tree, view, 0, "ArrowDir", &tree->arrowDir);
  lookup(tree, view, 0, "DrawArrowLength", &tree->arrowLength);
  lookup(tree, view, 0, "DrawArrowWidth", &tree->arrowWidth);
  lookup(tree, view, 0, "DuplicateSubtrees", &tree->duplicateSubtrees);
  lookup(tree, view, 0, "DuplicateSubtreesMaxNodes", &tree->duplicateSubtreesLimit);
  lookup(tree, view, 0, "ExpandSepNode", &tree->expandNodeGap);
  lookup(tree, view, 0, "ExpandSepRel", &tree->expandRelationGap);
  lookup(tree, view, 0, "ExpandSize", &tree->expandSize);
  lookup(tree, view, 0, "VirtualCall", &tree->virtualCall);
  lookup(tree, view, 0, "VirtualCallby", &tree->virtualCallby);
  lookup(tree, view, 0, "ColorNode", &tree->colorNode);
  lookup(tree, view, 0, "ColorNodeBackground", &tree->colorNodeBackground);
  lookup(tree, view, 0, "ColorNodeExpand", &tree->colorNodeExpand);
  lookup(tree, view, 0, "ColorNodeHighlightBackground", &tree->colorNodeHighlightBackground);
  lookup(tree, view, 0, "ColorNodeSelectedBackground", &tree->colorNodeSelectedBackground);
  lookup(tree, view, 0, "ColorNodeText", &tree->colorNodeText);
  lookup(tree, view, 0, "ColorNodeTopText", &tree->colorNodeTopText);
  lookup(tree, view, 0, "ColorRelation", &tree->colorRelation);
  lookup(tree, view, 0, "ColorRelationHighlight", &tree->colorRelationHighlight);
  lookup(tree, view, 0, "Level", &tree->buildLevel);
  tree->relationWidth = 1;
  tree->highlightWidth = 5;
  // Crossing and horizontal non-crossing layouts run only horizontally; no tree draws arrowheads.
  if (tree->layout == TREE_CROSSING || tree->layout == TREE_NONCROSSING) {
    if (tree->orientation == 4) tree->orientation = 2;
    else if (tree->orientation == 1) tree->orientation = 3;
  }
  tree->arrowDir = 0;
}

void readKinds(TreeDiagram *tree) {
  ViewConfig *view = tree->diagram->view;
  tree->entityKinds = kindsExcluded(tree, view, "Entity", "ExcludeEntityList", "ExcludeEntity");
  tree->relationKinds = kindsExcluded(tree, view, "Relation", "ExcludeRelationList", "ExcludeRelation");
  const char *second = nullptr;
  lookup(tree, view, 0, "ExcludeSecondRelation", &second);
  tree->secondRelationKinds = second ? qdbKindParse(second) : nullptr;
  tree->skipEntityKinds = kindsOf(tree, view, "SkipEntity");
  tree->skipEntityKinds2 = kindsOf(tree, view, "SkipEntity2");
  tree->skipRelationKinds = kindsOf(tree, view, "SkipRelation");
  tree->skipRelationKinds2 = kindsOf(tree, view, "SkipRelation2");
  tree->subview = viewConfigSubview(view, nullptr, tree->diagram->options);
  if (tree->subview) {
    tree->subEntityKinds = kindsExcluded(tree, tree->subview, "Entity", "ExcludeEntityList", "ExcludeEntity");
    tree->subRelationKinds = kindsExcluded(tree, tree->subview, "Relation", "ExcludeRelationList", "ExcludeRelation");
  }
}

}  // namespace

// ---- records ----

TreeDiagram *tree_diagNew(Diagram *diagram) {
  auto *tree = static_cast<TreeDiagram *>(memAllocZero(sizeof(TreeDiagram), "tree_diagNew"));
  tree->diagram = diagram;
  newBuild(tree);
  tree->lastLayoutLevel = -1;
  tree->relationWidth = 1;
  tree->highlightWidth = 5;
  tree->filters = new GraphicFilterSet;
  diagram->tree = tree;
  return tree;
}

void tree_diagCreate(Diagram *diagram, int build) {
  TreeDiagram *tree = tree_diagNew(diagram);
  if (build) tree_diagReload(tree);
  if (diagram->host && diagram->host->KeepsCurrent() == 1) tree_registryAdd(tree);
}

// Makes the node, gives it the tree's colours and the shape settings of its entity kind, and
// appends it to tree->nodes. It does not link the node or enter it in the seen tables: the caller
// does that where it is needed. With withSubs 0 the subview query is skipped, which treeCopy
// relies on because it copies the subs itself.
TreeDiagNode *tree_nodeNew(TreeDiagram *tree, QdbEntity *entity, int depth, int withSubs) {
  DiagHost *host = tree->diagram->host;
  if (!tree->aborted && host) host->Tick();
  auto *node = static_cast<TreeDiagNode *>(memAllocZero(sizeof(TreeDiagNode), "tree_nodeNew"));
  node->entity = entity;
  node->depth = depth;
  node->relations = lsNew();
  node->background = tree->colorNodeBackground;
  node->markerColour = tree->colorNodeExpand;
  node->outlineColour = tree->colorNode;
  node->textColour = tree->colorNodeText;
  ViewConfig *view = tree->diagram->view;
  int kind = dgEntityKindId(entity);
  lookup(tree, view, kind, "Shape", &node->shape);
  lookup(tree, view, kind, "Size", &node->size);
  lookup(tree, view, kind, "Slash", &node->slash);
  lookup(tree, view, kind, "Style", &node->style);
  lsAdd(tree->nodes, LS_LAST, node);
  tree->nodeCount++;
  if (withSubs && tree->subview) {
    LsList *relations = nullptr;
    dgRelationList(entity, tree->subRelationKinds, tree->subEntityKinds, &relations);
    for (LsElement *r = relations->first; r; r = r->next)
      tree_subNew(node, static_cast<DgRelation *>(r->datum)->target);
    lsDestroy(relations);
  }
  return node;
}

// Puts one record into three lists: the tree's, which has the destroy callback, and those of its
// two end nodes, which only refer to it.
TreeDiagRelation *tree_relationNew(TreeDiagram *tree, int kind, TreeDiagNode *from, TreeDiagNode *to) {
  auto *relation = static_cast<TreeDiagRelation *>(memAllocZero(sizeof(TreeDiagRelation), "tree_relationNew"));
  relation->kind = kind;
  relation->from = from;
  relation->to = to;
  relation->colour = tree->colorRelation;
  relation->width = 1;
  lookup(tree, tree->diagram->view, kind, "Arrow", &relation->arrow);
  lsAdd(tree->relations, LS_LAST, relation);
  lsAdd(from->relations, LS_LAST, relation);
  // For a relation of a node to itself a second insertion would list the record twice.
  if (to != from) lsAdd(to->relations, LS_LAST, relation);
  // Even a node that was collapsed becomes expanded when it gets a child; treeCopy has to put the
  // old state back afterwards.
  from->expandState = TREE_EXPANDED;
  return relation;
}

void tree_subNew(TreeDiagNode *node, QdbEntity *entity) {
  auto *sub = static_cast<TreeDiagSub *>(memAllocZero(sizeof(TreeDiagSub), "tree_subNew"));
  sub->entity = entity;
  if (!node->subs) node->subs = lsCBNew(tree_subDestroy);
  lsAdd(node->subs, LS_LAST, sub);
}

void tree_nodeCopyShape(TreeDiagNode *node, TreeDiagNode *from) {
  node->shape = from->shape;
  node->size = from->size;
  node->slash = from->slash;
  node->style = from->style;
  for (LsElement *s = from->subs ? from->subs->first : nullptr; s; s = s->next)
    tree_subNew(node, static_cast<TreeDiagSub *>(s->datum)->entity);
}

// The registry and the diagram let go of the tree before its memory is freed. diagram->tree is
// cleared only when it is this tree, as another one may have taken its place.
void tree_diagDestroy(TreeDiagram *tree) {
  if (!tree) return;
  registry.forget(tree);
  tree_diagAbort(tree);
  if (tree->diagram && tree->diagram->tree == tree) tree->diagram->tree = nullptr;
  memFree(tree, "tree_diagDestroy");
}

// ---- building ----

void tree_diagLoad(TreeDiagram *tree) {
  if (!tree || tree->aborted) return;
  DiagHost *host = tree->diagram->host;
  if (host) {
    host->SetText("Load Graph");
    host->Reset(100);
  }
  tree_buildFree(tree);
  newBuild(tree);
  tree->filteredCount = 0;
  tree->lastLayoutLevel = -1;
  readSettings(tree);
  readKinds(tree);
  if (!tree->diagram->entity) return;
  TreeDiagNode *root = tree_nodeNew(tree, tree->diagram->entity, 1, 1);
  root->textColour = tree->colorNodeTopText;
  tree->root = root;
  // Entered by hand, as the root is not made by tree_relationAdd; a relation back to the root's
  // entity then finds this node.
  tree->seen->plain[root->entity] = root;
  LsList *queue = lsNew();
  lsAdd(queue, LS_LAST, root);
  void *next = nullptr;
  while (lsPop(queue, &next)) tree_nodeExpand(tree, static_cast<TreeDiagNode *>(next), queue, 0);
  lsDestroy(queue);
  if (tree->layout == TREE_NONCROSSING || tree->layout == TREE_VERT_NONCROSSING) {
    // A collapsed duplicate of a node without children hides nothing, so its mark is removed. This
    // waits for the end of the build because the first node may be expanded after its duplicate
    // was made.
    for (LsElement *e = tree->nodes->first; e; e = e->next) {
      auto *node = static_cast<TreeDiagNode *>(e->datum);
      if (!node->duplicateOf) continue;
      bool hasChildren = false;
      for (LsElement *r = node->duplicateOf->relations->first; r && !hasChildren; r = r->next)
        hasChildren = static_cast<TreeDiagRelation *>(r->datum)->from == node->duplicateOf;
      if (!hasChildren) node->duplicateOf = nullptr;
    }
  }
  if (tree->aborted) tree_diagAbort(tree);
}

void tree_nodeExpand(TreeDiagram *tree, TreeDiagNode *node, LsList *queue, int reexpand) {
  // A re-expansion passes both this filter and the level limit in tree_relationAdd.
  if (!reexpand && filterAction(tree, node->entity) == FILTER_COLLAPSE_SUB_NODES) {
    node->stopped = 1;
    node->expandState = TREE_COLLAPSED;
    return;
  }
  // Cleared because an earlier expansion may have stopped the node, and addRelations adds nothing
  // while the flag is set.
  node->stopped = 0;
  // A dispatch node shows the possible targets of the call; the relations of those methods hang
  // below its plain children, not below the node itself.
  if (node->dispatchKind) {
    addDispatchTargets(tree, node, queue, reexpand);
    return;
  }
  // Collects the entities whose relations the node shows. If a skip relation leads from A to B, B
  // is added to this list and B's relations become relations of A's node.
  LsList *entities = lsNew();
  lsAdd(entities, LS_LAST, node->entity);
  if (!lsEmpty(tree->skipRelationKinds) || !lsEmpty(tree->skipRelationKinds2)) {
    LsList *visited = lsNew();
    lsAdd(visited, LS_LAST, node->entity);
    bool added = true;
    // The first pair of kind lists runs until it adds nothing, then the second runs once. If that
    // added an entity, the first pair gets another turn, as the new entity may have relations of
    // its kinds. The visited list only grows and refuses repeats, so the loop ends.
    while (added) {
      while (tree_skipExpand(entities, visited, tree->skipEntityKinds, tree->skipRelationKinds)) {
      }
      added = tree_skipExpand(entities, visited, tree->skipEntityKinds2, tree->skipRelationKinds2);
    }
    lsDestroy(visited);
  }
  for (LsElement *e = entities->first; e && !node->stopped; e = e->next)
    addRelations(tree, node, static_cast<QdbEntity *>(e->datum), queue, reexpand);
  lsDestroy(entities);
  if (tree->virtualCallby) addVirtualCallers(tree, node, queue, reexpand);
}

// Appends to entities while walking it, so one call also follows the relations of the entities it
// has just found. The visited list has to be extended along with the local set, because the set is
// rebuilt from it on the next call. Returns 1 when something was added.
int tree_skipExpand(LsList *entities, LsList *visited, LsList *entityKinds, LsList *relationKinds) {
  if (lsEmpty(relationKinds)) return 0;
  std::unordered_set<QdbEntity *> seen;
  for (LsElement *v = visited->first; v; v = v->next) seen.insert(static_cast<QdbEntity *>(v->datum));
  int added = 0;
  for (LsElement *e = entities->first; e; e = e->next) {
    LsList *relations = nullptr;
    dgRelationList(static_cast<QdbEntity *>(e->datum), relationKinds, entityKinds, &relations);
    for (LsElement *r = relations->first; r; r = r->next) {
      QdbEntity *target = static_cast<DgRelation *>(r->datum)->target;
      if (!seen.insert(target).second) continue;
      lsAdd(entities, LS_LAST, target);
      lsAdd(visited, LS_LAST, target);
      added = 1;
    }
    lsDestroy(relations);
  }
  return added;
}

// Decides whether the target becomes a child of the node, and whether through a new node or an
// existing one. Hidden targets, targets with an excluded second relation and children already
// present are refused before the level limit is tested, so the limit marks a node collapsed only
// when it holds back a new child.
void tree_relationAdd(TreeDiagram *tree, TreeDiagNode *node, QdbEntity *target, int kind, LsList *queue,
                      int reexpand, int dispatchChild) {
  int action = filterAction(tree, target);
  if (action == FILTER_HIDE_NODE) {
    tree->filteredCount++;
    return;
  }
  if (tree->secondRelationKinds && qdbEntityHasRef(target, qdbKindListCopy(tree->secondRelationKinds))) return;
  // A target gets a dispatch node only if the call is virtual and something overrides the target;
  // without an overrider there is a single method to show and a plain node does.
  bool isVirtual = !dispatchChild && tree->virtualCall && qdbEntityRefsCount(target, kOverriddenBys) > 0 &&
                   qdbKindCheck(kind, kVirtualCalls);
  if (hasChildOf(node, target, isVirtual)) return;
  // Level 2 lets depths 1 and 2 have children, so nodes down to depth 3 are made; at depth 3 the
  // test 2 < 3 holds and the node stops. Level 0 means no limit.
  if (!reexpand && tree->buildLevel != 0 && tree->buildLevel < node->depth) {
    node->stopped = 1;
    node->expandState = TREE_COLLAPSED;
    return;
  }
  auto &table = isVirtual ? tree->seen->dispatch : tree->seen->plain;
  auto found = table.find(target);
  bool nonCrossing = tree->layout == TREE_NONCROSSING || tree->layout == TREE_VERT_NONCROSSING;
  TreeDiagNode *child = nullptr;
  if (found == table.end()) {
    child = tree_nodeNew(tree, target, node->depth + 1, 1);
    table[target] = child;
    // The node itself is shown but not queued, so this build does not look up its children; it
    // counts as filtered all the same.
    if (action == FILTER_HIDE_SUB_NODES) tree->filteredCount++;
    else if (queue) lsAdd(queue, LS_LAST, child);
  } else if (tree_nodeIsAncestor(node, target)) {
    // The leaf is not queued, and the table keeps the first node. For A calling B calling A, the
    // second A is made at depth 3 and gets no children.
    child = tree_nodeNew(tree, target, node->depth + 1, 1);  // ends the recursion in a leaf
  } else if (tree->duplicateSubtrees == 1 && tree->nodeCount < tree->duplicateSubtreesLimit && nonCrossing) {
    // Repeats the whole subtree while the tree is below the limit: with a limit of 100, a repeat
    // found at 99 nodes is expanded, and one found at 100 takes the next branch and becomes a
    // collapsed duplicate.
    child = tree_nodeNew(tree, target, node->depth + 1, 1);
    if (action == FILTER_HIDE_SUB_NODES) tree->filteredCount++;
    else if (queue) lsAdd(queue, LS_LAST, child);
  } else if (nonCrossing) {
    child = tree_nodeNew(tree, target, node->depth + 1, 1);
    child->duplicateOf = found->second;
  } else {
    child = found->second;  // the crossing layout draws one shared node
  }
  // Set before the child is taken from the queue, as tree_nodeExpand and hasChildOf tell a
  // dispatch node by this field.
  if (isVirtual) child->dispatchKind = kind;
  tree_relationNew(tree, kind, node, child);
}

// Walks upwards along incoming relations, starting with the node itself, so direct recursion
// counts. All parents are followed because a shared node in a crossing layout can have several,
// and the visited set ends the walk when those links form a cycle. Entities are compared, not
// nodes, so a dispatch node of the entity counts as well.
int tree_nodeIsAncestor(TreeDiagNode *node, QdbEntity *entity) {
  std::vector<TreeDiagNode *> work{node};
  std::unordered_set<TreeDiagNode *> visited;
  while (!work.empty()) {
    TreeDiagNode *n = work.back();
    work.pop_back();
    if (n->entity == entity) return 1;
    if (!visited.insert(n).second) continue;
    for (LsElement *e = n->relations->first; e; e = e->next) {
      auto *relation = static_cast<TreeDiagRelation *>(e->datum);
      if (relation->to == n && relation->from != n) work.push_back(relation->from);
    }
  }
  return 0;
}

void tree_diagReload(TreeDiagram *tree) {
  tree_diagLoad(tree);
  tree_diagLayout(tree, 1);
}

void tree_diagRelayout(Diagram *diagram) {
  if (diagram) tree_diagLayout(diagram->tree, 1);
}

// Only sets the flag. A build in progress acts on it in tree_diagLoad after its last node, and a
// load started while it is set returns at once.
void tree_diagAbortRequest(Diagram *diagram) {
  if (diagram && diagram->tree) diagram->tree->aborted = 1;
}

int tree_diagAborted(Diagram *diagram) { return diagram && diagram->tree ? diagram->tree->aborted : 0; }

// ---- copying ----

Diagram *treeCopy(Diagram *diagram, Diagram *copy, int relayout) {
  TreeDiagram *old = diagram->tree;
  TreeDiagram *tree = tree_diagNew(copy);
  if (copy->host) copy->host->Reset(-1);
  tree->subview = old->subview;
  tree->layout = old->layout;
  tree->orientation = old->orientation;
  tree->arrowDir = old->arrowDir;
  tree->expandNodeGap = old->expandNodeGap;
  tree->expandRelationGap = old->expandRelationGap;
  tree->expandSize = old->expandSize;
  tree->layoutLevel = old->layoutLevel;
  tree->buildLevel = old->buildLevel;
  tree->lastLayoutLevel = old->lastLayoutLevel;
  tree->width = old->width;
  tree->height = old->height;
  tree->levelCount = old->levelCount;
  tree->duplicateSubtrees = old->duplicateSubtrees;
  tree->duplicateSubtreesLimit = old->duplicateSubtreesLimit;
  tree->filteredCount = old->filteredCount;
  tree->colorNode = old->colorNode;
  tree->colorNodeBackground = old->colorNodeBackground;
  tree->colorNodeExpand = old->colorNodeExpand;
  tree->colorNodeHighlightBackground = old->colorNodeHighlightBackground;
  tree->colorNodeSelectedBackground = old->colorNodeSelectedBackground;
  tree->colorNodeText = old->colorNodeText;
  tree->colorNodeTopText = old->colorNodeTopText;
  tree->colorRelation = old->colorRelation;
  tree->colorRelationHighlight = old->colorRelationHighlight;
  tree->relationWidth = old->relationWidth;
  tree->highlightWidth = old->highlightWidth;
  std::vector<TreeDiagNode *> copies;
  int index = 0;
  for (LsElement *e = old->nodes ? old->nodes->first : nullptr; e; e = e->next, index++) {
    auto *from = static_cast<TreeDiagNode *>(e->datum);
    TreeDiagNode *node = tree_nodeNew(tree, from->entity, from->depth, 0);
    node->level = from->level;
    tree_nodeCopyShape(node, from);
    node->expandState = from->expandState;
    node->dispatchKind = from->dispatchKind;
    node->hidden = from->hidden;
    node->background = from->background;
    node->markerColour = from->markerColour;
    node->outlineColour = from->outlineColour;
    node->textColour = from->textColour;
    node->highlight = from->highlight;
    // The position in the list links the two trees: a relation from node 3 to node 5 becomes one
    // from copies[3] to copies[5]. The index is written into the old nodes too, so copying changes
    // that field in the source tree.
    from->copyIndex = node->copyIndex = index;
    copies.push_back(node);
    if (from == old->root) tree->root = node;
  }
  for (LsElement *e = old->relations ? old->relations->first : nullptr; e; e = e->next) {
    auto *from = static_cast<TreeDiagRelation *>(e->datum);
    TreeDiagRelation *relation =
        tree_relationNew(tree, from->kind, copies[from->from->copyIndex], copies[from->to->copyIndex]);
    relation->colour = from->colour;
    relation->width = from->width;
    // tree_relationNew has just set the state to expanded; this puts the source node's state back.
    relation->from->expandState = from->from->expandState;
  }
  if (relayout) tree_diagLayout(tree, 1);
  if (copy->host && copy->host->KeepsCurrent() == 1) tree_registryAdd(tree);
  return copy;
}

// ---- current layouts ----

void tree_registryAdd(TreeDiagram *tree) { registry.add(tree); }

TreeDiagram *tree_registryCurrent() { return registry.current(); }

int tree_registryCount() { return registry.count(); }

TreeDiagram *tree_registryAt(int index) { return registry.at(index); }

int tree_registrySetCurrent(int index) { return registry.makeCurrent(index); }

void tree_registryDestroyCurrent() {
  TreeDiagram *current = registry.current();
  if (current && current->diagram) diagListRemove(current->diagram);
}
