// The diagram model. Every diagram sits in one live list whose free callback
// destroys it with its host, options and layout, so whoever removes a diagram
// from the list (a GUI closing a view, the database closing) frees all of it.
// diagNew owns the host from its first line: each path either hands the host
// on to a diagram in the list or deletes it, never both.
#include "qgraph/diagram.h"

#include <set>
#include <utility>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/text_diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

// ---- DiagHost ----

DiagHost::~DiagHost() { memFree(text, "DiagHost"); }

int DiagHost::KeepsCurrent() { return 0; }

void DiagHost::Progress(int, const char *) {}

void DiagHost::SetText(const char *newText) {
  char *copy = memString(newText, "DiagHost::SetText");
  memFree(text, "DiagHost::SetText");
  text = copy;
}

void DiagHost::SetTotal(int n) {
  total = n <= 0 ? 1 : n;
  count = 0;
  step = total / 100;
  if (step < 1) step = 1;
  if (step > 100) step = 100;
}

void DiagHost::Reset(int newStep) {
  total = 0;
  count = 0;
  step = newStep;
}

void DiagHost::Tick() {
  if (step == -1) return;
  count++;
  if (count < 1) count = 1;
  int percent = -1;
  if (total != 0) {
    if (count > total) total = count;
    percent = static_cast<int>(static_cast<double>(count) / total * 100.0);
  }
  if (step > 0 && count % step == 0) Progress(percent, text);
}

// ---- the live list ----

namespace {

LsList *live = nullptr;

void diag_CBlsDestroyDiag(void *datum) {
  auto *diagram = static_cast<Diagram *>(datum);
  optionListDestroy(diagram->options);
  delete diagram->host;
  if (diagram->tree) tree_diagDestroy(diagram->tree);
  if (diagram->decl) decl_diagDestroy(diagram->decl);
  if (diagram->text) text_diagDestroy(diagram->text);
  memFree(diagram, "diag_CBlsDestroyDiag");
}

Diagram *diagRecord(ViewConfig *view, int kind, QdbEntity *entity, OptionList *options, DiagHost *host) {
  if (!live) live = lsCBNew(diag_CBlsDestroyDiag);
  auto *diagram = static_cast<Diagram *>(memAllocZero(sizeof(Diagram), "diagNew"));
  diagram->view = view;
  diagram->kind = kind;
  diagram->entity = entity;
  diagram->host = host;
  optionListDuplicate(options, &diagram->options);
  lsAdd(live, LS_LAST, diagram);
  return diagram;
}

int32_t livePosition(Diagram *diagram) {
  int32_t position = 1;
  for (LsElement *e = live ? live->first : nullptr; e; e = e->next, position++)
    if (e->datum == diagram) return position;
  return 0;
}

// The aliases being resolved, by view and entity: a view file whose aliases lead back to
// themselves would otherwise recurse without end.
std::set<std::pair<ViewConfig *, QdbEntity *>> aliasesInProgress;

}  // namespace

Diagram *diagNew(ViewConfig *view, QdbEntity *entity, OptionList *options, DiagHost *host, int layout) {
  configInit();
  Diagram *diagram = diagRecord(view, viewConfigKind(view), entity, options ? options : viewConfigOptions(view), host);
  if (diagram->kind == VIEW_ALIAS) return diagAliasNew(diagram, layout, options);
  if (diagram->kind == VIEW_TREE) tree_diagCreate(diagram, layout);
  if (diagram->kind == VIEW_DECL) decl_diagCreate(diagram, layout);
  return diagram;
}

Diagram *diagAliasNew(Diagram *alias, int layout, OptionList *options) {
  Diagram *result = nullptr;
  auto key = std::make_pair(alias->view, alias->entity);
  if (aliasesInProgress.insert(key).second) {
    QdbEntity *related = nullptr;
    ViewConfig *target = viewConfigAliasResolve(alias->view, alias->entity, alias->options, &related);
    if (target) {
      DiagHost *host = alias->host;
      alias->host = nullptr;
      result = diagNew(target, related, options, host, layout);
    }
    aliasesInProgress.erase(key);
  }
  diagListRemove(alias);
  return result;
}

Diagram *diagCopy(Diagram *diagram, DiagHost *host, int relayout) {
  if (!diagram) {
    delete host;
    return nullptr;
  }
  Diagram *copy = diagRecord(diagram->view, diagram->kind, diagram->entity, diagram->options, host);
  if (diagram->kind == VIEW_TREE && diagram->tree) treeCopy(diagram, copy, relayout);
  if (diagram->kind == VIEW_DECL && diagram->decl) decl_diagCopy(diagram, copy);
  return copy;
}

void diagListRemove(Diagram *diagram) {
  int32_t position = diagram ? livePosition(diagram) : 0;
  if (position) lsRemove(live, position);
}

void diagListClear() {
  LsList *list = live;
  live = nullptr;
  lsDestroy(list);
}

int diagListCount() { return lsCount(live); }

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

int diagFilteredCount(Diagram *diagram) {
  if (diagram && diagram->decl) return diagram->decl->filtered;
  return diagram && diagram->tree ? diagram->tree->filteredCount : 0;
}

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
