// Freeing a declaration diagram's records. A region's node list owns its
// nodes, so emptying a region frees them with their relations and texts.
#include "qgraph/decl_model.h"

#include "base/list.h"
#include "base/mem.h"
#include "project/graphic_filters.h"
#include "qgraph/graph_access.h"

namespace {

void nodeCBDestroy(void *node) { decl_nodeDestroy(static_cast<DeclNode *>(node)); }

}  // namespace

void decl_nodeDestroy(DeclNode *node) {
  if (!node) return;
  dgRelationDestroy(node->relation);
  memFree(node->text, "decl_nodeDestroy");
  memFree(node, "decl_nodeDestroy");
}

void decl_regionInit(DeclRegion *region) {
  *region = DeclRegion{};
  region->nodes = lsCBNew(nodeCBDestroy);
  region->direction = DECL_IN;
  region->arrow = 1;
}

void decl_regionDestroy(DeclRegion *region) {
  lsDestroy(region->nodes);
  memFree(region->title, "decl_regionDestroy");
  decl_regionInit(region);
}

void decl_diagAbort(DeclDiagram *layout) {
  if (!layout) return;
  decl_nodeDestroy(layout->central);
  layout->central = nullptr;
  memFree(layout->title, "decl_diagAbort");
  layout->title = nullptr;
  delete layout->filters;
  layout->filters = nullptr;
  for (DeclRegion &region : layout->regions) decl_regionDestroy(&region);
  layout->width = layout->height = 0;
}
