// The object bridge. Qorvex::Api::object is a Perl function of ours: a Perl
// error raised in it unwinds without C++ destructors, so it checks its
// arguments and reads them into plain Perl values first (where a script's
// overloaded stringification may still die), and only then builds the Arg
// values, calls Dispatch and frees them, where nothing can die any more.
#include "qperl/object_bridge.h"

#include <cstring>

#include "base/mem.h"
#include "qperl/handles.h"
#include "qperl/perl_call.h"
#include "qperl/runners.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

char *callResult = nullptr;       // "Call"
char *classCallResult = nullptr;  // "ClassCall"

// The text of a value that came back alone; none for undef.
void keepResult(PerlInterpreter *my_perl, char *&buffer, SV *value, const char *tag) {
  buffer = memReallocString(buffer, value && SvOK(value) ? SvPV_nolen(value) : nullptr, tag);
}

// Calls a method on what was pushed (the invocant and the arguments, after the mark): in scalar context
// when a result is asked for, void otherwise, errors trapped. An error goes to the owner; a value that
// came back alone is kept in the buffer, which *result receives. 0, or 1 on an error.
int callMethod(PerlCall &call, ScriptObject *owner, const char *method, const char **result, char *&buffer,
               const char *tag) {
  PerlInterpreter *my_perl = call.perl();
  int count = call_method(method, (result ? G_SCALAR : G_VOID | G_DISCARD) | G_EVAL);
  dSP;
  SV *got = count == 1 ? POPs : nullptr;
  PUTBACK;
  int status = 0;
  if (const char *failure = call.error()) {
    owner->Error(failure);
    status = 1;
  } else {
    keepResult(my_perl, buffer, got, tag);
  }
  if (result) *result = buffer;
  return status;
}

// The kinds of the plain values an argument of Qorvex::Api::object is read into.
enum PlainKind { PLAIN_ENTITY, PLAIN_ARRAY, PLAIN_STRING };

// A copy of a value's string, without magic or overloading left in it.
SV *plainString(pTHX_ SV *value) {
  STRLEN length = 0;
  const char *text = SvPV(value, length);
  return newSVpvn(text, length);
}

// An argument as a plain value, pushed onto the list as its kind and then the value (an entity's id,
// an array of plain strings, a plain string).
void readArgument(pTHX_ AV *plain, SV *argument) {
  if (sv_isobject(argument) && strcmp(sv_reftype(SvRV(argument), 1), "Qorvex::Ent") == 0 &&
      SvTYPE(SvRV(argument)) < SVt_PVAV) {
    av_push(plain, newSViv(PLAIN_ENTITY));
    av_push(plain, newSViv(SvIV(SvRV(argument))));
  } else if (SvROK(argument) && SvTYPE(SvRV(argument)) == SVt_PVAV) {
    AV *source = reinterpret_cast<AV *>(SvRV(argument));
    AV *strings = newAV();
    av_push(plain, newSViv(PLAIN_ARRAY));
    av_push(plain, newRV_noinc(reinterpret_cast<SV *>(strings)));
    for (SSize_t i = 0, last = av_top_index(source); i <= last; i++) {
      SV **element = av_fetch(source, i, 0);
      av_push(strings, element ? plainString(aTHX_ * element) : newSVpvs(""));
    }
  } else {
    // A reference to a scalar gives the scalar's string; one to an array, hash or code its own.
    SV *target = SvROK(argument) && SvTYPE(SvRV(argument)) < SVt_PVAV ? SvRV(argument) : argument;
    av_push(plain, newSViv(PLAIN_STRING));
    av_push(plain, plainString(aTHX_ target));
  }
}

// The Arg of a plain value (nothing here can die).
Arg *argOf(pTHX_ AV *plain, SSize_t index) {
  IV kind = SvIV(*av_fetch(plain, 2 * index, 0));
  SV *value = *av_fetch(plain, 2 * index + 1, 0);
  if (kind == PLAIN_ENTITY) return new Arg(qdbEntityFromId(int32_t(SvIV(value))));
  if (kind == PLAIN_STRING) return new Arg(SvPV_nolen(value));
  AV *strings = reinterpret_cast<AV *>(SvRV(value));
  const SSize_t count = av_top_index(strings) + 1;
  const char **texts = static_cast<const char **>(memAlloc(uint32_t(count ? count : 1) * sizeof(char *),
                                                           "ObjectHandler"));
  for (SSize_t i = 0; i < count; i++) texts[i] = SvPV_nolen(*av_fetch(strings, i, 0));
  Arg *arg = new Arg(int(count), texts);
  memFree(texts, "ObjectHandler");
  return arg;
}

// Qorvex::Api::object(object, first word, second word, arguments...)
void ObjectHandler(pTHX_ CV *) {
  dXSARGS;
  if (items < 3) Perl_croak(aTHX_ "not enough args to Qorvex::Api::object()");
  SV *self = ST(0);
  if (!SvROK(self) || SvTYPE(SvRV(self)) >= SVt_PVAV)
    Perl_croak(aTHX_ "Qorvex::Api::object: invalid object handle");
  ObjectRef *ref = INT2PTR(ObjectRef *, SvIV(SvRV(self)));
  if (!scriptHandleIs(ref, SCRIPT_HANDLE_OBJECT)) Perl_croak(aTHX_ "Qorvex::Api::object: object gone");
  const char *first = SvPV_nolen(ST(1));
  const char *second = SvPV_nolen(ST(2));
  AV *plain = reinterpret_cast<AV *>(sv_2mortal(reinterpret_cast<SV *>(newAV())));
  for (I32 i = 3; i < items; i++) readArgument(aTHX_ plain, ST(i));

  // From here on nothing dies.
  const int count = int(items - 3);
  Arg **args = static_cast<Arg **>(memAlloc(uint32_t(count ? count : 1) * sizeof(Arg *), "ObjectHandler"));
  for (int i = 0; i < count; i++) args[i] = argOf(aTHX_ plain, i);
  const char **results = nullptr;
  int answered = ref->Owner()->Dispatch(first, second, count, args, &results);
  for (int i = 0; i < count; i++) delete args[i];
  memFree(args, "ObjectHandler");
  if (answered < 0 || !results) answered = 0;
  SP = PL_stack_base + ax - 1;
  EXTEND(SP, answered);
  for (int i = 0; i < answered; i++) ST(i) = sv_2mortal(newSVpv(results[i] ? results[i] : "", 0));
  XSRETURN(answered);
}

}  // namespace

ScriptObject::ScriptObject(const char *className) {
  if (className) ref_ = new ObjectRef(this, className);
}

ScriptObject::~ScriptObject() { delete ref_; }

int ScriptObject::Dispatch(const char *, const char *, int, Arg **, const char ***) { return 0; }

void ScriptObject::Error(const char *) {}

int ScriptObject::CallList(const char *method, const char **result, Arg *arg) {
  if (result) *result = nullptr;
  if (!ref_) {
    delete arg;
    return 1;
  }
  return ref_->Call(method, result, arg);
}

int ScriptObject::Call(const char *method, Arg *arg) { return CallList(method, nullptr, arg); }

int ScriptObject::ClassCallList(const char *method, const char **result, int count, const char *const *texts) {
  if (!ref_) {
    if (result) *result = nullptr;
    return 1;
  }
  return ref_->ClassCall(method, count, texts, result);
}

int ScriptObject::ClassCall(const char *method, int count, const char *const *texts) {
  return ClassCallList(method, nullptr, count, texts);
}

ObjectRef::ObjectRef(ScriptObject *owner, const char *className)
    : owner_(owner), className_(memString(className, "ObjectRef")) {
  scriptHandleAdd(this, SCRIPT_HANDLE_OBJECT);
  PerlCall call;
  perl_ = call.perl();
  if (!perl_ || !className_) return;
  object_ = call.newObject(className_, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
  if (const char *failure = call.error()) owner_->Error(failure);
}

ObjectRef::~ObjectRef() {
  scriptHandleRemove(this);
  memFree(className_, "~ObjectRef");
  if (!object_) return;
  PerlCall call;  // a DESTROY of the Perl object runs as any other call
  if (PerlInterpreter *my_perl = call.perl()) SvREFCNT_dec(object_);
}

sv *ObjectRef::ToPerl(Arg *arg) { return ArgToPerl(arg); }

int ObjectRef::Call(const char *method, const char **result, Arg *arg) {
  if (result) *result = nullptr;
  callResult = memReallocString(callResult, nullptr, "Call");
  PerlCall call;
  if (!call.perl() || !object_ || !method) {
    delete arg;
    return 1;
  }
  PerlInterpreter *my_perl = call.perl();
  SV *value = ToPerl(arg);
  dSP;
  PUSHMARK(SP);
  XPUSHs(object_);
  if (value) XPUSHs(sv_2mortal(value));
  PUTBACK;
  return callMethod(call, owner_, method, result, callResult, "Call");
}

int ObjectRef::ClassCall(const char *method, int count, const char *const *texts, const char **result) {
  if (result) *result = nullptr;
  classCallResult = memReallocString(classCallResult, nullptr, "ClassCall");
  PerlCall call;
  if (!call.perl() || !className_ || !method) return 1;
  PerlInterpreter *my_perl = call.perl();
  dSP;
  PUSHMARK(SP);
  XPUSHs(sv_2mortal(newSVpv(className_, 0)));
  for (int i = 0; i < count && texts; i++) XPUSHs(sv_2mortal(newSVpv(texts[i] ? texts[i] : "", 0)));
  PUTBACK;
  return callMethod(call, owner_, method, result, classCallResult, "ClassCall");
}

void ObjectRegisterXS(interpreter *my_perl) {
  newXS("Qorvex::Api::object", ObjectHandler, "qperl/interpreter");
}
