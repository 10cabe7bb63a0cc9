// The host functions. The GUI host's questions answer undef without a GUI
// host; the script context's services answer undef without a context. A
// script that shows a progress bar handles a cancel itself: while its
// progress-shown flag is set, the cancel check ends the display instead of
// the script, and the next gui_progress_bar answers 1.
#include "qperl/api_gui.h"

#include <cstring>

#include "publish/script_host.h"
#include "qdb/index/db.h"
#include "qperl/api_frame.h"
#include "qperl/script_gui.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// A question to the GUI host: (); the function pushes the host's answer, undef without a host.
void guiAnswer(pTHX_ CV *cv, void (*push)(pTHX_ ScriptGui *)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  if (ScriptGui *gui = GetScriptGui()) push(aTHX_ gui);
  else apiPushUndef(aTHX);
}

void pushEntityOrZero(pTHX_ QdbEntity *entity) { apiPushInt(aTHX_ qdbEntityId(entity)); }

// An entity object (a Qorvex::Ent), or none for anything else.
QdbEntity *entityObject(pTHX_ SV *value) {
  if (!value || !sv_isobject(value) || !sv_derived_from(value, "Qorvex::Ent")) return nullptr;
  return apiEntity(aTHX_ SvRV(value));
}

}  // namespace

void xs_gui_active(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ GetScriptGui() ? 1 : 0);
}

void xs_gui_column(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { apiPushInt(aTHX_ gui->Column()); });
}

void xs_gui_db(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  if (qdbDbIsOpen()) apiPushInt(aTHX_ 42);
  else apiPushUndef(aTHX);
}

// No cancel check: a script turns cancel off even after one was asked for.
void xs_gui_disable_cancel(pTHX_ CV *cv) {
  dXSARGS;
  apiCheckCount(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  if (ScriptContext *context = GetScriptContext()) context->disableCancel();
  else apiPushUndef(aTHX);
}

// No cancel check, and without a GUI host undef before the count check.
void xs_gui_do_command(pTHX_ CV *cv) {
  dXSARGS;
  ScriptGui *gui = GetScriptGui();
  if (!gui) {
    apiResults(aTHX_ ax);
    return apiPushUndef(aTHX);
  }
  apiCheckCount(aTHX_ cv, items);
  const char *command = apiText(aTHX_ ST(0));
  QdbEntity *entity = items > 1 ? entityObject(aTHX_ ST(1)) : nullptr;
  apiResults(aTHX_ ax);
  gui->DoCommand(command, entity);
}

void xs_gui_entity(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { pushEntityOrZero(aTHX_ gui->Entity()); });
}

void xs_gui_file(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { pushEntityOrZero(aTHX_ gui->File()); });
}

void xs_gui_filename(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { apiPushText(aTHX_ gui->FileName()); });
}

void xs_gui_flush(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  if (ScriptContext *context = GetScriptContext()) context->flush();
  else apiPushUndef(aTHX);
}

void xs_gui_line(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { apiPushInt(aTHX_ gui->Line()); });
}

void xs_gui_open_files(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) {
    const char **files = nullptr;
    const int count = gui->OpenFiles(&files);
    for (int i = 0; files && i < count; i++) apiPushText(aTHX_ files[i]);
  });
}

void xs_gui_progress_bar(pTHX_ CV *cv) {
  dXSARGS;
  ScriptContext *context = GetScriptContext();
  if (!context) {
    apiResults(aTHX_ ax);
    return apiPushUndef(aTHX);
  }
  ScriptCheckCancel(aTHX);
  if (context->cancelSeen) {  // the cancel asked for since the last call: the script hears it now
    context->cancelSeen = 0;
    if (context->progressShown) {
      context->progress(-1.0, 0, nullptr);
      context->stop();
    }
    apiResults(aTHX_ ax);
    return apiPushInt(aTHX_ 1);
  }
  apiCheckCount(aTHX_ cv, items);
  const double percent = SvNV(ST(0));
  const int allowCancel = items > 1 ? int(apiInt(aTHX_ ST(1))) : 0;
  const char *text = items > 2 && SvOK(ST(2)) ? SvPV_nolen(ST(2)) : nullptr;
  apiResults(aTHX_ ax);
  context->progressShown = percent >= 0 ? 1 : 0;
  const int cancelled = context->progress(percent, allowCancel, text) ? 1 : 0;
  if (cancelled) {
    context->cancelSeen = 0;
    context->stop();
  }
  apiPushInt(aTHX_ cancelled);
}

void xs_gui_script(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  ScriptContext *context = GetScriptContext();
  apiPushText(aTHX_ context && !context->scriptPath.empty() ? context->scriptPath.c_str() : nullptr);
}

void xs_gui_selection(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { apiPushText(aTHX_ gui->Selection()); });
}

void xs_gui_word(pTHX_ CV *cv) {
  guiAnswer(aTHX_ cv, [](pTHX_ ScriptGui *gui) { apiPushText(aTHX_ gui->Word()); });
}

void xs_gui_yield(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  ScriptYield(aTHX);
}
