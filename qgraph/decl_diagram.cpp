// Declaration diagrams: records, life and loading. A load reads, for each
// region the view has a sub-view for, the central entity's relations of the
// region's kinds in the database's order, one node per related entity. An
// abort request only sets a flag; the loops test it between nodes, and the
// stage that ends with it set empties the layout, which then stays empty
// (a reload does not clear the flag).
#include "qgraph/decl_diagram.h"

#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "project/graphic_filters.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "qgraph/attributes.h"
#include "qgraph/decl_layout.h"
#include "qgraph/diagram_model.h"
#include "qgraph/graph_access.h"
#include "qgraph/layout_registry.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_registry.h"

namespace {

// A row's place in the table is the region's index in the layout's array, so the order of the rows
// is part of what callers rely on.
struct RegionRow {
  const char *name;
  int outer, right;
};

// For the inner regions the side in the name and the direction are opposite: UpperLeft has right 1
// and so extends to the right, UpperRight has 0. For the outer ones they agree, as in OuterLeft
// with 0 and OuterRight with 1.
const RegionRow kRegions[DECL_REGION_COUNT] = {
    {"OuterUpperLeft", 1, 0}, {"OuterUpperCenter", 1, 1}, {"OuterUpperRight", 1, 1}, {"OuterLeft", 1, 0},
    {"OuterRight", 1, 1},     {"UpperLeft", 0, 1},        {"UpperRight", 0, 0},      {"MiddleLeft", 0, 1},
    {"MiddleRight", 0, 0},    {"LowerLeft", 0, 1},        {"LowerRight", 0, 0},
};

// Holds the layouts whose host keeps a current one. It is given plain pointers, so a layout must
// be forgotten here before its record is freed, as decl_diagDestroy does.
LayoutRegistry<DeclDiagram> registry;

// Looks a property up under the options of the layout's own diagram, so option values bear on what
// is read.
template <typename T>
void lookup(DeclDiagram *layout, ViewConfig *view, int kind, const char *name, T *value) {
  propertyLookup(view, kind, name, layout->diagram->options, value);
}

// The relations the region's sub-view selects (the list owns them), and of those the ones whose
// target has no reference of a kind that "ExcludeSecondRelation" names. A text that names no kind
// drops nothing.
std::vector<DgRelation *> regionRelations(DeclDiagram *layout, ViewConfig *config, LsList **relations) {
  OptionList *options = layout->diagram->options;
  // Both kind lists belong to this function and are freed once the relations have been read.
  LsList *entityKinds = kindListExcluding(config, options, "Entity", "ExcludeEntityList", "ExcludeEntity");
  LsList *relationKinds = kindListExcluding(config, options, "Relation", "ExcludeRelationList", "ExcludeRelation");
  dgRelationList(layout->diagram->entity, relationKinds, entityKinds, relations);
  lsDestroy(entityKinds);
  lsDestroy(relationKinds);
  const char *second = nullptr;
  lookup(layout, config, 0, "ExcludeSecondRelation", &second);
  QdbKindList *secondKinds = second ? qdbKindParse(second) : nullptr;
  std::vector<DgRelation *> kept;
  for (LsElement *e = (*relations)->first; e; e = e->next) {
    auto *relation = static_cast<DgRelation *>(e->datum);
    // The test is given a copy of the kinds, so that the parsed list stays whole for the next
    // relation and is freed once after the loop.
    if (!secondKinds || !qdbEntityHasRef(relation->target, qdbKindListCopy(secondKinds))) kept.push_back(relation);
  }
  qdbKindListFree(secondKinds);
  return kept;
}

}  // namespace

const char *decl_regionName(int index) { return index >= 0 && index < DECL_REGION_COUNT ? kRegions[index].name : nullptr; }
int decl_regionOuter(int index) { return index >= 0 && index < DECL_REGION_COUNT ? kRegions[index].outer : 0; }
int decl_regionRight(int index) { return index >= 0 && index < DECL_REGION_COUNT ? kRegions[index].right : 0; }

// ---- records ----

DeclDiagram *decl_diagNew(Diagram *diagram) {
  // The zeroed record gives a null central node and a clear abort flag, which the first decl_load
  // relies on: it destroys the old central node and stops if the flag is set.
  auto *layout = static_cast<DeclDiagram *>(memAllocZero(sizeof(DeclDiagram), "decl_diagNew"));
  layout->diagram = diagram;
  for (DeclRegion &region : layout->regions) decl_regionInit(&region);
  layout->filters = new GraphicFilterSet;
  diagram->decl = layout;
  return layout;
}

void decl_diagCreate(Diagram *diagram, int layout) {
  DeclDiagram *made = decl_diagNew(diagram);
  // Loading comes before registration, so a layout enters the registry with its nodes already
  // placed. A host whose KeepsCurrent does not answer 1 gets a layout that the current-layout
  // reads cannot see.
  if (layout) decl_reload(made);
  if (diagram->host && diagram->host->KeepsCurrent() == 1) decl_registryAdd(made);
}

void decl_diagCopy(Diagram *, Diagram *copy) { decl_diagCreate(copy, 1); }

void decl_reload(DeclDiagram *layout) {
  if (!layout) return;
  // decl_regionLoad adds to the end of a region's list, so the old nodes have to go first or a
  // reload would show them twice. After an abort decl_load returns at once, and the regions
  // emptied here stay empty.
  for (DeclRegion &region : layout->regions) decl_regionDestroy(&region);
  decl_load(layout);
  decl_layout(layout);
}

void decl_reLayout(DeclDiagram *layout) { decl_layout(layout); }

void decl_diagAbortRequest(Diagram *diagram) {
  // The flag lives in the layout, so a request made before the diagram has one is dropped.
  if (diagram && diagram->decl) diagram->decl->aborted = 1;
}

int decl_diagAborted(Diagram *diagram) { return diagram && diagram->decl ? diagram->decl->aborted : 0; }

void decl_diagDestroy(DeclDiagram *layout) {
  if (!layout) return;
  // Forgotten first, so that the registry cannot hand out a layout that is being taken apart.
  registry.forget(layout);
  decl_diagAbort(layout);
  // The list records are freed here, after decl_diagAbort has emptied the layout.
  for (DeclRegion &region : layout->regions) lsDestroy(region.nodes);
  // The link is cleared only if it still leads here; a diagram that has been given another layout
  // keeps that one.
  if (layout->diagram && layout->diagram->decl == layout) layout->diagram->decl = nullptr;
  memFree(layout, "decl_diagDestroy");
}

DeclNode *decl_nodeNew(DeclDiagram *layout, ViewConfig *config, DgRelation *relation, QdbEntity *entity) {
  DiagHost *host = layout->diagram->host;
  // Progress counts nodes, the central one included, and stops once an abort is asked for. The
  // node is made all the same, so callers get a usable record.
  if (!layout->aborted && host) host->Tick();
  auto *node = static_cast<DeclNode *>(memAllocZero(sizeof(DeclNode), "decl_nodeNew"));
  node->config = config;
  node->relation = relation;
  // A null entity requires a relation to take the target from. The central node is the opposite
  // case: it has an entity and no relation.
  node->entity = entity ? entity : dgRelationTarget(relation);
  // Slash and style are looked up by the kind of the entity, the arrow by the kind of the
  // relation, so one entity may have different arrows in two regions.
  int kind = dgEntityKindId(node->entity);
  lookup(layout, config, kind, "Slash", &node->slash);
  lookup(layout, config, kind, "Style", &node->style);
  lookup(layout, config, dgRelationKind(relation), "Arrow", &node->arrow);
  return node;
}

// ---- loading ----

void decl_load(DeclDiagram *layout) {
  // The abort flag is not cleared, so a layout once aborted loads nothing more.
  if (!layout || layout->aborted) return;
  Diagram *diagram = layout->diagram;
  if (DiagHost *host = diagram->host) {
    host->SetText("Load Graph");
    host->SetTotal(100);
  }
  decl_nodeDestroy(layout->central);
  layout->central = decl_nodeNew(layout, diagram->view, nullptr, diagram->entity);
  const char *declName = nullptr;
  lookup(layout, diagram->view, dgEntityKindId(diagram->entity), "DeclName", &declName);
  // A view without a "DeclName" leaves the pattern null, and attribExpand then gives "", so the
  // central node has a text either way.
  layout->central->text = attribExpand(declName, nullptr, diagram->entity);
  // The count starts again here because the region loads only add to it; otherwise a reload would
  // count hidden nodes twice.
  layout->filtered = 0;
  for (int i = 0; i < DECL_REGION_COUNT; i++) decl_regionLoad(layout, i, kRegions[i].name, kRegions[i].outer, kRegions[i].right);
  // An abort during the loop leaves some regions partly filled. Emptying the whole layout keeps a
  // partial diagram from being shown.
  if (layout->aborted) decl_diagAbort(layout);
}

void decl_regionLoad(DeclDiagram *layout, int index, const char *name, int outer, int right) {
  DeclRegion *region = &layout->regions[index];
  region->config = viewConfigSubview(layout->diagram->view, name, layout->diagram->options);
  // Set to 0 before the early return, so a region that was present in an earlier load does not
  // stay so when its sub-view or the entity is missing.
  region->present = 0;
  region->outer = outer;
  region->right = right;
  if (!region->config || !layout->diagram->entity) return;
  LsList *relations = nullptr;
  std::vector<DgRelation *> kept = regionRelations(layout, region->config, &relations);
  // Presence is decided before the graphic filters run. If three relations are kept and the
  // filters hide all three targets, the region is present with no nodes and the filtered count
  // grows by 3.
  if (!kept.empty()) {
    region->present = 1;
    if (outer) {
      const char *title = nullptr;
      propertyLookupLocal(region->config, 0, "Title", layout->diagram->options, &title);
      if (title) region->title = attribExpand(title, nullptr, nullptr);
    }
    // The flag is tested before each node, so an abort raised during a node's Tick ends the loop
    // after that node.
    for (size_t i = 0; i < kept.size() && !layout->aborted; i++) {
      if (layout->filters && layout->filters->actionFor(kept[i]->target) == FILTER_HIDE_NODE) {
        layout->filtered++;
        continue;
      }
      // The node takes over its relation, while the one in kept belongs to the list destroyed
      // below, so the node gets a copy.
      lsAdd(region->nodes, LS_LAST, decl_nodeNew(layout, region->config, dgRelationCopy(kept[i]), nullptr));
    }
  }
  // Reached with or without kept relations; the pointers in kept must not be used after this.
  lsDestroy(relations);
}

// ---- current layouts ----

void decl_registryAdd(DeclDiagram *layout) { registry.add(layout); }

DeclDiagram *decl_registryCurrent() { return registry.current(); }

int decl_registryCount() { return registry.count(); }

DeclDiagram *decl_registryAt(int index) { return registry.at(index); }

int decl_registrySetCurrent(int index) { return registry.makeCurrent(index); }

void decl_registryDestroyCurrent() {
  // Removal goes through the diagram, which the layout belongs to, and not through
  // decl_diagDestroy directly, which would leave the diagram listed without its layout.
  DeclDiagram *current = registry.current();
  if (current && current->diagram) diagListRemove(current->diagram);
}
