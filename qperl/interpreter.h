// The embedded Perl interpreter: one per process, made on the first request
// and kept to the end. It is parsed as "qperl -e 'use Qorvex'" (the object
// layer loads while it parses) and never run; later Perl code is reached
// through the runners. perl.h is never included by a header: Perl's types
// are declared here by their own struct names.
#pragma once

struct interpreter;  // Perl's PerlInterpreter

// Registers one package's functions into an interpreter while it starts.
typedef void (*ScriptRegistration)(interpreter *perl);

// Called once by the Perl start after Perl's process set-up: the packages to register, in order (the
// array is kept). Until then ScriptInterpreter answers none, as Perl cannot be used.
void ScriptInterpreterSetUp(const ScriptRegistration *registrations, int count);
int ScriptInterpreterReady();  // 1 once set up: before that not even Perl's context may be asked

// The interpreter, made on first use (after the stale-file cleanup), and made Perl's current context;
// none when Perl is not set up, or the interpreter cannot be made (Qorvex.pm missing or dying). A failed
// creation is tried again at the next call.
interpreter *ScriptInterpreter();
void ScriptInterpreterDestroy();  // the programs never call it
int ScriptInterpreterExists();    // 1 once the interpreter has been made

// The initialiser Perl calls while it parses: the install home's Perl/ZOT and Perl folders go at the
// end of @INC, the interpreter is marked as embedded, and the packages are registered.
void qdbperl_init(interpreter *perl);
