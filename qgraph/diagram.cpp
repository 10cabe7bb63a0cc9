// Diagrams made through their view kind's engine. The live list frees a
// diagram's layout through the engines' destroyers, handed over here before
// the first diagram is made. diagNew owns the host from its first line: each
// path either hands the host on to a diagram in the list or deletes it, never
// both.
#include "qgraph/diagram.h"

#include <set>
#include <utility>

#include "qgraph/decl_diagram.h"
#include "qgraph/text_diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_interaction.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

// ---- making diagrams ----

namespace {

// The model keeps only a pointer to this table, so it has static lifetime. The order follows
// DiagEngineOps: tree, decl, text.
const DiagEngineOps kEngines = {tree_diagDestroy, decl_diagDestroy, text_diagDestroy};

// Setting the destroyers on every call costs one assignment and guarantees that no diagram enters
// the list before the list can free its layout.
Diagram *diagRecord(ViewConfig *view, int kind, QdbEntity *entity, OptionList *options, DiagHost *host) {
  diagEngineOpsSet(&kEngines);
  return diagRecordNew(view, kind, entity, options, host);
}

// The aliases being resolved, by view and entity: a view file whose aliases lead back to
// themselves would otherwise recurse without end.
std::set<std::pair<ViewConfig *, QdbEntity *>> aliasesInProgress;

}  // namespace

// The record joins the live list before any layout exists, so from then on the list owns the host.
// Tree and decl views get a layout from their engine here; other kinds, apart from aliases, come
// back with an empty record.
Diagram *diagNew(ViewConfig *view, QdbEntity *entity, OptionList *options, DiagHost *host, int layout) {
  configInit();
  Diagram *diagram = diagRecord(view, viewConfigKind(view), entity, options ? options : viewConfigOptions(view), host);
  // The caller's own options go on, not the alias view's defaults: when they are null, the target
  // view falls back to its own options in the nested diagNew.
  if (diagram->kind == VIEW_ALIAS) return diagAliasNew(diagram, layout, options);
  if (diagram->kind == VIEW_TREE) tree_diagCreate(diagram, layout);
  if (diagram->kind == VIEW_DECL) decl_diagCreate(diagram, layout);
  return diagram;
}

// Recurses through diagNew, so an alias of an alias is followed until a real view, an unresolved
// alias or a loop ends the chain. Each level removes its own alias record on the way out.
Diagram *diagAliasNew(Diagram *alias, int layout, OptionList *options) {
  Diagram *result = nullptr;
  auto key = std::make_pair(alias->view, alias->entity);
  // A failed insert means this view and entity are already being resolved further up. With A
  // leading to B and B back to A for the same entity, the second A stops here, its removal deletes
  // the host, and null travels back through B and the first A.
  if (aliasesInProgress.insert(key).second) {
    QdbEntity *related = nullptr;
    ViewConfig *target = viewConfigAliasResolve(alias->view, alias->entity, alias->options, &related);
    if (target) {
      DiagHost *host = alias->host;
      // The host must leave the alias before the nested call, since removing the alias below
      // deletes whatever host it still holds.
      alias->host = nullptr;
      result = diagNew(target, related, options, host, layout);
    }
    // Releases the pair even when nothing was resolved; otherwise the same alias would count as a
    // loop the next time it is opened.
    aliasesInProgress.erase(key);
  }
  // Comes last because resolving reads the alias's view, entity and options.
  diagListRemove(alias);
  return result;
}

Diagram *diagCopy(Diagram *diagram, DiagHost *host, int relayout) {
  if (!diagram) {
    delete host;
    return nullptr;
  }
  // The options are duplicated again for the copy, so changing an option in one diagram leaves the
  // other as it was.
  Diagram *copy = diagRecord(diagram->view, diagram->kind, diagram->entity, diagram->options, host);
  if (diagram->kind == VIEW_TREE && diagram->tree) treeCopy(diagram, copy, relayout);
  if (diagram->kind == VIEW_DECL && diagram->decl) decl_diagCopy(diagram, copy);
  return copy;
}


void diagRelayout(Diagram *diagram) {
  if (diagram && diagram->kind == VIEW_TREE) tree_diagRelayout(diagram);
  if (diagram && diagram->kind == VIEW_DECL) decl_reLayout(diagram->decl);
}

void diagReload(Diagram *diagram, int keepExpansion) {
  if (diagram && diagram->kind == VIEW_TREE) tree_diagRebuild(diagram, keepExpansion);
  if (diagram && diagram->kind == VIEW_DECL) decl_reload(diagram->decl);
}

void diagAbort(Diagram *diagram) {
  if (diagram && diagram->kind == VIEW_TREE) tree_diagAbortRequest(diagram);
  if (diagram && diagram->kind == VIEW_DECL) decl_diagAbortRequest(diagram);
}

int diagAborted(Diagram *diagram) {
  if (diagram && diagram->kind == VIEW_DECL) return decl_diagAborted(diagram);
  return diagram && diagram->kind == VIEW_TREE ? tree_diagAborted(diagram) : 0;
}

// Goes by which layout exists, not by the kind, so a diagram not yet laid out gives 0.
int diagFilteredCount(Diagram *diagram) {
  if (diagram && diagram->decl) return diagram->decl->filtered;
  return diagram && diagram->tree ? diagram->tree->filteredCount : 0;
}

// Either result pointer may be null. Without a tree or decl layout both sizes are 0.
void diagSize(Diagram *diagram, int *width, int *height) {
  TreeDiagram *tree = diagram ? diagram->tree : nullptr;
  DeclDiagram *decl = diagram ? diagram->decl : nullptr;
  if (width) *width = tree ? tree->width : decl ? decl->width : 0;
  if (height) *height = tree ? tree->height : decl ? decl->height : 0;
}

int diagPropertyInt(Diagram *diagram, const char *name) {
  if (!diagram || !name) return 0;
  int type = propertyType(name);
  if (type != PROP_INTEGER && type != PROP_ENUM && type != PROP_COLOR) return 0;
  // Stays 0 if the lookup writes nothing, the same answer as for a property of another type.
  int value = 0;
  propertyLookup(diagram->view, 0, name, diagram->options, &value);
  return value;
}

const char *diagOptionValue(Diagram *diagram, const char *name) {
  if (!diagram || !diagram->options || !name) return nullptr;
  return optionCurrent(optionListFind(diagram->options, name));
}

int diagOptionSet(Diagram *diagram, const char *name, const char *value) {
  if (!diagram || !diagram->options) return 1;
  ViewOption *option = name && value ? optionListFind(diagram->options, name) : nullptr;
  // An unknown option, a null name and a null value all end here as nothing changed.
  if (!option) return 0;
  OptionValue *wanted = optionValueNew(option, value);
  ViewOption *found = nullptr;
  int changed = optionApplyValue(diagram->options, wanted, &found);
  optionValueDestroy(wanted);
  return changed && found ? found->updateLevel : 0;
}

const char *const *diagOptionNames(Diagram *diagram, int withScale) {
  return optionNames(diagram ? optionListItems(diagram->options) : nullptr, withScale);
}

const char *const *diagOptionValues(Diagram *diagram, const char *name) {
  return optionValues(diagram ? optionListItems(diagram->options) : nullptr, name);
}
