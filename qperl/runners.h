// The runners: how the program reaches Perl code in the embedded interpreter.
// Running a script file through Qorvex::Script::run, loading a plug-in
// script, calling package functions, class methods and object methods, and
// turning program values into Perl values. Every call is made with Perl's
// errors trapped; an exit in the script ends only that call. Texts answered
// as "const char *" live in the runner's buffer until its next call (error
// texts until its next failure); "char *" answers are the caller's (memFree).
#pragma once

#include "qdb/index/entity.h"
#include "qperl/arg.h"

struct sv;  // Perl's SV

// 0 when the script ran, 1 when it failed or nothing could run (no interpreter, no file name). The
// argument text is split into the script's @ARGV; data (none: the integer 0) becomes
// $Qorvex::Script::data. On failure *error (when given) is Perl's error text.
int ScriptRunFile(const char *file, const char *arguments, const char *data, const char **error);

// Loads a plug-in script: the name of the first package it declares, or none (*error: a copy of
// Perl's error text, when given, also the caller's).
char *ZOTScript(const char *path, char **error);

// <package>::<function> with the Arg (consumed; none: no argument), in scalar context with *result
// its value's text (none for undef), or in void context. 0, or 1 when it died or there is no interpreter.
int PackageFunction(const char *package, const char *function, const char **result, Arg *arg);
int PackageFunction(const char *package, const char *function, Arg *arg);

// <package>::<function> with a Perl value (the caller keeps it; none: no argument). None when it ran,
// else "no interpreter" or Perl's error text. The void form reports nothing.
const char *CallPackageFunction(const char *package, const char *function, const char **result, sv *value);
void CallPackageFunction(const char *package, const char *function, sv *value);

// A method of an object in void context; none, "no interpreter" (also for no object) or the error.
const char *CallObjectMethod(sv *object, const char *method, sv *value);

// A class method in scalar context: a copy of its value's text; on an error none, *error a copy.
char *CallPackageMethod(const char *package, const char *method, char **error);
// The same with one Perl value as its argument, which the call takes (a new value, as ArgToPerl makes).
char *CallPackageMethod(const char *package, const char *method, sv *value, char **error);

sv *CallPackageFunctionDb();       // a new Qorvex::Db holding the open database; none without Perl
sv *ArgToPerl(Arg *arg);           // a new Perl value (an entity: a Qorvex::Ent); the Arg is freed
sv *PerlEntity(QdbEntity *entity);  // a new Qorvex::Ent, or none
void DropPerlValue(sv *value);      // gives up a value the program made (none: nothing)
int Exists(const char *package, const char *function);  // 1 when Perl has the function defined
