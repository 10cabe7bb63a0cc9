// The database layer's progress during the pass after an update, shown in a
// modal "Resolving entities..." status dialog, and the cancel query the
// layer asks. During a generation the generation's own status dialog (set
// with guiProgressGenerationSet) answers the cancel query.
#pragma once

#include <wx/font.h>

#include "qdb/index/db.h"

class StatusDialog;

// Registers guiProgressHook and the cancel query with the database layer; keeps the font.
void guiProgressHookInstall(const wxFont &font, QdbAbortCallback cancelQuery);
int guiProgressHook(const char *text, float fraction);  // nonzero: the user cancelled
void guiProgressHookClose();  // finishes the hook's dialog, keeping its cancel flag as the last answer
StatusDialog *guiProgressHookDialog();  // the open dialog, or null
int guiProgressCancelled();  // lets events run; the generation dialog's cancel flag, 0 without one
void guiProgressGenerationSet(StatusDialog *dialog);  // null when the generation ends
