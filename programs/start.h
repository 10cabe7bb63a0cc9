// The one start of the layers: every program and every test fixture that opens
// a database calls it first, so that the database asks the real project
// settings and drawing instead of answering as an empty project.
#pragma once

// Hands the database the project settings and the graph drawing, then
// initialises it with the program's path (null: the install home is looked up without it).
void qorvexStart(const char *programPath);

// The start of the programs that embed Perl, from main after the crash-log switches: qorvexStart,
// then Perl's process set-up (once per process; the crash handler's SIGFPE handler is put back after
// it), then the Perl layer's supply, so that report scripts run in the embedded interpreter.
void qorvexStartPerl(int *argc, char ***argv, char ***env);
