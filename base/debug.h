// Debug switches: named boolean switches (module, switch) that modules bind to
// variables of their own. Values come from "-DEBUG module:switch=value" on the
// command line (debugArgs) or from DEBUG_<module>_<switch> in the environment.
#pragma once
#include <cstdio>

enum { DEBUG_BOOL = 1 };  // the only switch type in use

// Removes every "-DEBUG"/"-ZOTDEBUG" setting (and its argument) from the vector,
// records it, and stores a null behind the last argument left.
void debugArgs(int *argc, char **argv);

// Binds *variable to the switch and sets it from the current value; a value
// recorded later still reaches the variable. A switch without a value leaves it as it is.
void debugSwitch(const char *module, const char *name, int type, int *variable);

// Opens a trace output for writing: the fixed name when given, else a name read
// from standard input after the prompt "Output File for <owner>? ". A file that
// cannot be opened is fatal.
FILE *debugOutputOpen(const char *owner, const char *fixedName);
