// The diagram model. Every diagram sits in one live list whose free callback
// destroys it with its host, options and layout, so whoever removes a diagram
// from the list (a GUI closing a view, the database closing) frees all of it.
#include "qgraph/diagram_model.h"

#include "base/list.h"
#include "base/mem.h"
#include "qgraph/view_options.h"

// ---- DiagHost ----

DiagHost::~DiagHost() { memFree(text, "DiagHost"); }

int DiagHost::KeepsCurrent() { return 0; }

void DiagHost::Progress(int, const char *) {}

// Copies before freeing, so a caller may pass the host's own current text.
void DiagHost::SetText(const char *newText) {
  char *copy = memString(newText, "DiagHost::SetText");
  memFree(text, "DiagHost::SetText");
  text = copy;
}

// The step limits reports to about one per percent: 250 units give step 2, 50 units give 0 and so
// 1, and 20000 units give 200, cut to 100.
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
  // Without a total the percentage stays -1. A count past the total raises the total with it, so
  // the percentage never exceeds 100.
  if (total != 0) {
    if (count > total) total = count;
    percent = static_cast<int>(static_cast<double>(count) / total * 100.0);
  }
  // Testing the step first also keeps a step of 0 from dividing by zero. With 250 units and step
  // 2, the 50th tick reports 20.
  if (step > 0 && count % step == 0) Progress(percent, text);
}

// ---- the live list ----

namespace {

// Created with the first diagram and null again after diagListClear.
LsList *live = nullptr;
const DiagEngineOps *engines = nullptr;

void diag_CBlsDestroyDiag(void *datum) {
  auto *diagram = static_cast<Diagram *>(datum);
  optionListDestroy(diagram->options);
  delete diagram->host;
  if (diagram->tree && engines) engines->destroyTree(diagram->tree);
  if (diagram->decl && engines) engines->destroyDecl(diagram->decl);
  if (diagram->text && engines) engines->destroyText(diagram->text);
  memFree(diagram, "diag_CBlsDestroyDiag");
}

// Positions count from 1, which leaves 0 for not found. The diagram is only compared, not read, so
// a pointer no longer in the list does no harm here.
int32_t livePosition(Diagram *diagram) {
  int32_t position = 1;
  for (LsElement *e = live ? live->first : nullptr; e; e = e->next, position++)
    if (e->datum == diagram) return position;
  return 0;
}

}  // namespace

void diagEngineOpsSet(const DiagEngineOps *ops) { engines = ops; }

Diagram *diagRecordNew(ViewConfig *view, int kind, QdbEntity *entity, OptionList *options, DiagHost *host) {
  if (!live) live = lsCBNew(diag_CBlsDestroyDiag);
  // Zeroed memory leaves all three layout pointers null, so a diagram removed before its engine
  // ran frees no layout.
  auto *diagram = static_cast<Diagram *>(memAllocZero(sizeof(Diagram), "diagNew"));
  diagram->view = view;
  diagram->kind = kind;
  diagram->entity = entity;
  diagram->host = host;
  optionListDuplicate(options, &diagram->options);
  lsAdd(live, LS_LAST, diagram);
  return diagram;
}

void diagListRemove(Diagram *diagram) {
  int32_t position = diagram ? livePosition(diagram) : 0;
  if (position) lsRemove(live, position);
}

void diagListClear() {
  LsList *list = live;
  // Detached before the destroy callbacks run, so the list being torn down can no longer be
  // reached through live.
  live = nullptr;
  lsDestroy(list);
}

int diagListCount() { return lsCount(live); }
