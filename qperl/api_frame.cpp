// The frame of the Qorvex::Api functions. Reference copies point at entities
// of the open database's index, so every copy a script still holds is freed
// and its handle forgotten when the database closes or an update ends; a
// script that uses such a handle afterwards gets "invalid reference handle".
#include "qperl/api_frame.h"

#include <climits>
#include <string>

#include "publish/script_host.h"
#include "qdb/index/db.h"
#include "qperl/handles.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

ScriptGui *gui = nullptr;

void freeReference(const void *handle) {
  qdbReferenceCopyFree(static_cast<QdbReference *>(const_cast<void *>(handle)));
}

void databaseEvent(int event) {
  if (event == QDB_EVENT_CLOSE || event == QDB_EVENT_UPDATE_END)
    scriptHandleDropAll(SCRIPT_HANDLE_REFERENCE, freeReference);
}

}  // namespace

void apiRegister(interpreter *my_perl, const ApiFunction *row) {
  static bool listening = false;
  if (!listening) {
    listening = true;
    qdbListenerAdd(databaseEvent);
  }
  const std::string name = std::string("Qorvex::Api::") + row->name;
  CV *function = newXS(name.c_str(), row->xs, "qperl/api");
  CvXSUBANY(function).any_ptr = const_cast<ApiFunction *>(row);
}

void apiBegin(interpreter *my_perl, cv *function, int items) {
  ScriptCheckCancel(my_perl);
  apiCheckCount(my_perl, function, items);
}

void apiCheckCount(interpreter *my_perl, cv *function, int items) {
  const ApiFunction *row = static_cast<const ApiFunction *>(CvXSUBANY(function).any_ptr);
  if (!row || !row->usage) return;
  if (items < row->minArgs || (row->maxArgs >= 0 && items > row->maxArgs))
    Perl_croak(aTHX_ "%s", row->usage);
}

void apiCheckItems(interpreter *my_perl, int items, int least, int most, const char *usage) {
  if (items < least || items > most) Perl_croak(aTHX_ "%s", usage);
}

// The cancel check: a context that has not seen a cancel yet asks its host. Once the host asked for
// one, a script without a progress bar dies (once: the flag is set first); one with a progress bar
// learns it from its next progress call, and the display is ended here.
void ScriptCheckCancel(interpreter *my_perl) {
  ScriptContext *context = GetScriptContext();
  if (!context || context->cancelSeen || !context->cancelRequested()) return;
  context->cancelSeen = 1;
  if (!context->progressShown) Perl_croak(aTHX_ "Canceled by user\n");
  context->progress(-1.0, 0, nullptr);
  context->stop();
}

void ScriptYield(interpreter *my_perl) {
  if (ScriptContext *context = GetScriptContext()) context->yield();
  ScriptCheckCancel(my_perl);
}

ScriptGui *SetScriptGui(ScriptGui *value) {
  ScriptGui *previous = gui;
  gui = value;
  return previous;
}

ScriptGui *GetScriptGui() { return gui; }

long long apiInt(interpreter *my_perl, sv *value) { return value ? (long long)SvIV(value) : 0; }

const char *apiText(interpreter *my_perl, sv *value) { return value && SvOK(value) ? SvPV_nolen(value) : ""; }

QdbEntity *apiEntity(interpreter *my_perl, sv *value) {
  long long id = apiInt(my_perl, value);
  return id > 0 && id <= INT32_MAX ? qdbEntityFromId(int32_t(id)) : nullptr;
}

int apiKinds(interpreter *my_perl, sv *value, QdbKindList **kinds) {
  *kinds = qdbKindParse(apiText(my_perl, value));
  return *kinds != nullptr;
}

QdbReference *apiReference(interpreter *my_perl, sv *value, const char *fullName) {
  void *handle = INT2PTR(void *, SvIV(value));
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_REFERENCE))
    Perl_croak(aTHX_ "%s: invalid reference handle", fullName);
  return static_cast<QdbReference *>(handle);
}

void apiResults(interpreter *my_perl, int ax) { PL_stack_sp = PL_stack_base + ax - 1; }

void apiPushValue(interpreter *my_perl, sv *value) {
  dSP;
  XPUSHs(sv_2mortal(value));
  PUTBACK;
}

sv *apiDbObject(interpreter *my_perl) {
  SV *db = sv_2mortal(newRV_noinc(newSViv(PTR2IV(qdbDbCurrent()))));
  return sv_bless(db, gv_stashpv("Qorvex::Db", GV_ADD));
}

void apiPushText(interpreter *my_perl, const char *text) {
  apiPushValue(my_perl, text ? newSVpv(text, 0) : newSV(0));
}

void apiPushInt(interpreter *my_perl, long long value) { apiPushValue(my_perl, newSViv(IV(value))); }

void apiPushReal(interpreter *my_perl, double value) { apiPushValue(my_perl, newSVnv(value)); }

void apiPushUndef(interpreter *my_perl) { apiPushValue(my_perl, newSV(0)); }

void apiPushEntity(interpreter *my_perl, QdbEntity *entity) { apiPushInt(my_perl, qdbEntityId(entity)); }

void apiPushReference(interpreter *my_perl, QdbReference *reference) {
  QdbReference *copy = qdbReferenceCopy(reference);
  scriptHandleAdd(copy, SCRIPT_HANDLE_REFERENCE);
  apiPushInt(my_perl, (long long)PTR2IV(copy));
}

void apiReferenceDestroy(const void *handle) {
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_REFERENCE)) return;
  scriptHandleRemove(handle);
  freeReference(handle);
}
