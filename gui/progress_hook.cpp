// The database progress hook. The layer reports a fraction per file, then 1,
// then -1; the dialog opens at the first report below 1 and is finished at
// -1. Every report lets pending events run, so Cancel can be pressed.
#include "gui/progress_hook.h"

#include "gui/status_dialog.h"
#include "gui/toolkit.h"

namespace {

StatusDialog *hookDialog = nullptr;
wxFont hookFont;
int lastAnswer = 0;
StatusDialog *generationDialog = nullptr;

}  // namespace

void guiProgressHookInstall(const wxFont &font, QdbAbortCallback cancelQuery) {
  hookFont = font;
  qdbSetMsgCallback(guiProgressHook);
  qdbSetAbortCallback(cancelQuery);
}

int guiProgressHook(const char *, float fraction) {
  if (fraction < 1 && !hookDialog)
    hookDialog = new StatusDialog(nullptr, "Resolving entities...        ", hookFont.IsOk() ? &hookFont : nullptr,
                                  1, 1);
  if (!hookDialog) return 0;
  if (fraction > 0 && fraction <= 1) hookDialog->gauge()->setFraction(fraction);
  guiYield();
  lastAnswer = hookDialog->gauge()->cancel;
  if (fraction < 0) {
    hookDialog->finish();
    hookDialog = nullptr;
    guiYield();
  }
  return lastAnswer;
}

void guiProgressHookClose() {
  if (!hookDialog) return;
  lastAnswer = hookDialog->gauge()->cancel;
  hookDialog->finish();
  hookDialog = nullptr;
}

StatusDialog *guiProgressHookDialog() { return hookDialog; }

int guiProgressCancelled() {
  guiYield();
  return generationDialog ? generationDialog->gauge()->cancel : 0;
}

void guiProgressGenerationSet(StatusDialog *dialog) { generationDialog = dialog; }
