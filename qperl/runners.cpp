// The runners. Each brackets its call with a PerlCall (scope, temporaries,
// flush, the caller's Perl context kept) and reads Perl's error after it.
// A value a call returned is copied into the runner's buffer before the
// temporaries go.
#include "qperl/runners.h"

#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "qdb/index/db.h"
#include "qperl/perl_call.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>

namespace {

// Results and errors have separate buffers, so a failing call leaves the last result text in place
// and a successful one the last error text.
char *fileError = nullptr;            // "File"
char *packageResult = nullptr;        // "PackageFunction"
char *callResult = nullptr;           // "CallPackageFunction"
char *callError = nullptr;            // "CallPackageFunction"
char *methodError = nullptr;          // "CallObjectMethod"

const char *keep(char *&buffer, const char *text, const char *tag) {
  buffer = memReallocString(buffer, text, tag);
  return buffer;
}

// The words of an argument text: split at blanks and tabs outside double quotes (\" inside quotes is
// no end), one separator passed over after each word; a word that begins with a quote loses it and a
// closing one.
std::vector<std::string> scriptWords(const char *text) {
  // For example, a "b c" d gives the words a, b c and d. Just one separator is skipped after a
  // word, so two blanks between a and b yield an empty word between them; leading blanks yield
  // none.
  std::vector<std::string> words;
  if (!text) return words;
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  while (*p) {
    const char *start = p;
    bool quoted = false;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); p++) {
      if (*p == '"') quoted = !quoted;
      else if (quoted && *p == '\\' && p[1] == '"') p++;
    }
    std::string word(start, p);
    // Quotes are removed only at the ends of a word that starts with one: x="a b" stays one word
    // with its quotes, and the backslash of \" is kept as well.
    if (!word.empty() && word[0] == '"') {
      word.erase(0, 1);
      if (!word.empty() && word.back() == '"') word.pop_back();
    }
    words.push_back(word);
    if (*p) p++;
  }
  return words;
}

std::string fullName(const char *package, const char *function) {
  return std::string(package) + "::" + function;
}

// The text of a returned value; none for undef.
const char *valueText(PerlInterpreter *my_perl, SV *value) {
  // The pointer belongs to the Perl value, so callers copy the text while their PerlCall still
  // exists; its destructor frees the temporaries.
  if (!value || !SvOK(value)) return nullptr;
  return SvPV_nolen(value);
}

// Calls a function with errors trapped, with one argument or none; *result: the value of a scalar call.
void callFunction(PerlCall &call, const std::string &name, SV *argument, I32 context, SV **result) {
  PerlInterpreter *my_perl = call.perl();
  dSP;
  PUSHMARK(SP);
  if (argument) XPUSHs(argument);
  PUTBACK;
  int count = call_pv(name.c_str(), context | G_EVAL);
  SPAGAIN;
  SV *got = count == 1 && context == G_SCALAR ? POPs : nullptr;
  PUTBACK;
  if (result) *result = got;
}

}  // namespace

int ScriptRunFile(const char *file, const char *arguments, const char *data, const char **error) {
  // The early returns leave *error untouched, as success does, so a caller that wants to read it
  // afterwards has to set it beforehand.
  if (!file || !*file) return 1;
  PerlCall call;
  if (!call.perl()) return 1;
  PerlInterpreter *my_perl = call.perl();
  char *path = filMakeAbsFile(file);
  const std::vector<std::string> words = scriptWords(arguments);
  dSP;
  PUSHMARK(SP);
  XPUSHs(sv_2mortal(newSVpv(path ? path : file, 0)));
  XPUSHs(sv_2mortal(newSViv(0)));
  XPUSHs(sv_2mortal(data ? newSVpv(data, 0) : newSViv(0)));
  for (const std::string &word : words) XPUSHs(sv_2mortal(newSVpvn(word.data(), word.size())));
  PUTBACK;
  // G_EVAL keeps a die inside this call, so it cannot jump past the destructors of words and call;
  // path is freed by hand right after.
  call_pv("Qorvex::Script::run", G_VOID | G_DISCARD | G_EVAL);
  memFree(path, "File");
  // The text lives in call, which ends with this function, hence the copy into fileError. A script
  // that exits with status 0 gives no failure; one that exits with 3 gives "script exited with
  // status 3".
  const char *failure = call.error();
  if (!failure) return 0;
  keep(fileError, failure, "File");
  if (error) *error = fileError;
  return 1;
}

char *ZOTScript(const char *path, char **error) {
  if (error) *error = nullptr;
  PerlCall call;
  // Without an interpreter or a path the answer is none and *error is none too, so a missing error
  // text does not mean that the script loaded.
  if (!call.perl() || !path) return nullptr;
  PerlInterpreter *my_perl = call.perl();
  dSP;
  PUSHMARK(SP);
  XPUSHs(sv_2mortal(newSVpv(path, 0)));
  XPUSHs(sv_2mortal(newSViv(1)));
  XPUSHs(sv_2mortal(newSViv(0)));
  PUTBACK;
  int count = call_pv("Qorvex::Script::run", G_SCALAR | G_EVAL);
  SPAGAIN;
  SV *got = count >= 1 ? POPs : nullptr;
  PUTBACK;
  if (const char *failure = call.error()) {
    if (error) *error = memString(failure, "ZOTScript");
    return nullptr;
  }
  return memString(valueText(my_perl, got), "ZOTScript");
}

int PackageFunction(const char *package, const char *function, const char **result, Arg *arg) {
  if (result) *result = nullptr;
  if (!package || !function) {
    delete arg;
    return 1;
  }
  PerlCall call;
  // ArgToPerl frees arg even without an interpreter, so it runs before the check; that way arg is
  // consumed on every path.
  SV *value = ArgToPerl(arg);
  if (!call.perl()) return 1;
  PerlInterpreter *my_perl = call.perl();
  SV *got = nullptr;
  callFunction(call, fullName(package, function), value ? sv_2mortal(value) : nullptr,
               result ? G_SCALAR : G_VOID, &got);
  if (call.error()) return 1;
  if (result) *result = keep(packageResult, valueText(my_perl, got), "PackageFunction");
  return 0;
}

int PackageFunction(const char *package, const char *function, Arg *arg) {
  return PackageFunction(package, function, nullptr, arg);
}

const char *CallPackageFunction(const char *package, const char *function, const char **result, sv *value) {
  if (result) *result = nullptr;
  PerlCall call;
  if (!call.perl()) return "no interpreter";
  if (!package || !function) return keep(callError, "no function", "CallPackageFunction");
  PerlInterpreter *my_perl = call.perl();
  SV *got = nullptr;
  // value is pushed without being made mortal, so the caller's reference survives the call and the
  // caller still has to drop it.
  callFunction(call, fullName(package, function), value, result ? G_SCALAR : G_VOID, &got);
  if (const char *failure = call.error()) return keep(callError, failure, "CallPackageFunction");
  if (result) *result = keep(callResult, valueText(my_perl, got), "CallPackageFunction");
  return nullptr;
}

void CallPackageFunction(const char *package, const char *function, sv *value) {
  CallPackageFunction(package, function, nullptr, value);
}

const char *CallObjectMethod(sv *object, const char *method, sv *value) {
  PerlCall call;
  if (!call.perl() || !object) return "no interpreter";
  if (!method) return keep(methodError, "no method", "CallObjectMethod");
  PerlInterpreter *my_perl = call.perl();
  dSP;
  PUSHMARK(SP);
  XPUSHs(object);
  if (value) XPUSHs(value);
  PUTBACK;
  call_method(method, G_VOID | G_DISCARD | G_EVAL);
  if (const char *failure = call.error()) return keep(methodError, failure, "CallObjectMethod");
  return nullptr;
}

char *CallPackageMethod(const char *package, const char *method, char **error) {
  return CallPackageMethod(package, method, nullptr, error);
}

char *CallPackageMethod(const char *package, const char *method, sv *value, char **error) {
  if (error) *error = nullptr;
  PerlCall call;
  if (!call.perl() || !package || !method) {
    // value belongs to this call even when no method can be called, so it is released here, which
    // needs an interpreter.
    if (PerlInterpreter *my_perl = value ? call.perl() : nullptr) SvREFCNT_dec(value);
    return nullptr;
  }
  PerlInterpreter *my_perl = call.perl();
  dSP;
  PUSHMARK(SP);
  // The class name goes first as the invocant and the method is looked up through inheritance,
  // unlike PackageFunction, which calls one exact name and passes no class.
  XPUSHs(sv_2mortal(newSVpv(package, 0)));
  if (value) XPUSHs(sv_2mortal(value));
  PUTBACK;
  int count = call_method(method, G_SCALAR | G_EVAL);
  SPAGAIN;
  SV *got = count == 1 ? POPs : nullptr;
  PUTBACK;
  if (const char *failure = call.error()) {
    if (error) *error = memString(failure, "CallPackageMethod");
    return nullptr;
  }
  return memString(valueText(my_perl, got), "CallPackageMethod");
}

sv *CallPackageFunctionDb() {
  PerlCall call;
  if (!call.perl()) return nullptr;
  PerlInterpreter *my_perl = call.perl();
  // The object holds just the address of the open database as an integer. newRV_noinc hands the
  // integer's only reference count to the new reference, so giving up the result with
  // DropPerlValue frees both.
  SV *db = newRV_noinc(newSViv(PTR2IV(qdbDbCurrent())));
  return sv_bless(db, gv_stashpv("Qorvex::Db", GV_ADD));
}

// The new value is not mortal, so it outlives this function's own PerlCall; the receiver must
// either make it mortal, as PackageFunction does, or drop it.
sv *ArgToPerl(Arg *arg) {
  if (!arg) return nullptr;
  PerlCall call;
  SV *value = nullptr;
  if (PerlInterpreter *my_perl = call.perl()) {
    if (arg->Type() == Arg::ENTITY)
      value = call.newObject("Qorvex::Ent", arg->AsInt());
    else
      value = newSVpv(arg->AsString(), 0);
  }
  delete arg;
  return value;
}

sv *PerlEntity(QdbEntity *entity) {
  if (!entity) return nullptr;
  PerlCall call;
  return call.newObject("Qorvex::Ent", qdbEntityId(entity));
}

void DropPerlValue(sv *value) {
  if (!value) return;
  PerlCall call;
  if (PerlInterpreter *my_perl = call.perl()) SvREFCNT_dec(value);
}

int Exists(const char *package, const char *function) {
  if (!package || !function) return 0;
  PerlCall call;
  PerlInterpreter *my_perl = call.perl();
  if (!my_perl) return 0;
  CV *cv = get_cv(fullName(package, function).c_str(), 0);
  // get_cv with 0 does not create the function. A sub that is only declared has neither a Perl
  // body nor a C function behind it and gives 0.
  return cv && (CvROOT(cv) || CvXSUB(cv)) ? 1 : 0;
}
