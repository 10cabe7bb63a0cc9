// The bracket around one call into Perl, and the reading of Perl's error
// after it. An exit inside the embedded interpreter arrives as an error of
// the class Qorvex::Script::Exit holding the status (see Qorvex.pm).
#include "qperl/perl_call.h"

#include "qperl/interpreter.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>

PerlCall::PerlCall() : saved_(nullptr), perl_(nullptr) {
  if (!ScriptInterpreterReady()) return;  // Perl's thread key does not exist yet
  saved_ = PERL_GET_CONTEXT;
  perl_ = ScriptInterpreter();
  if (!perl_) {
    PERL_SET_CONTEXT(saved_);
    return;
  }
  PerlInterpreter *my_perl = perl_;
  ENTER;
  SAVETMPS;
}

PerlCall::~PerlCall() {
  if (perl_) {
    PerlInterpreter *my_perl = perl_;
    FREETMPS;
    LEAVE;
    PerlIO_flush(nullptr);  // every handle of the interpreter
  }
  if (ScriptInterpreterReady()) PERL_SET_CONTEXT(saved_);
}

const char *PerlCall::error() {
  if (!perl_) return nullptr;
  PerlInterpreter *my_perl = perl_;
  SV *err = ERRSV;
  if (sv_isobject(err) && sv_derived_from(err, "Qorvex::Script::Exit")) {
    IV status = SvIV(SvRV(err));
    if (status == 0) {
      sv_setpvs(err, "");
      return nullptr;
    }
    error_ = "script exited with status " + std::to_string(status) + "\n";
    return error_.c_str();
  }
  if (!SvTRUE(err)) return nullptr;
  STRLEN length = 0;
  const char *text = SvPV(err, length);
  error_.assign(text, length);
  return error_.c_str();
}

sv *PerlCall::newObject(const char *className, long long value) {
  if (!perl_) return nullptr;
  PerlInterpreter *my_perl = perl_;
  dSP;
  PUSHMARK(SP);
  XPUSHs(sv_2mortal(newSVpv(className, 0)));
  XPUSHs(sv_2mortal(newSViv(IV(value))));
  PUTBACK;
  int count = call_method("new", G_SCALAR | G_EVAL);
  SPAGAIN;
  SV *got = count == 1 ? POPs : nullptr;
  PUTBACK;
  if (error() || !got || !sv_isobject(got)) return nullptr;
  return newSVsv(got);
}
