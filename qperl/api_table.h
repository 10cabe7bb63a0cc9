// The registration table of Qorvex::Api: every function in the package's
// registration order with its accepted argument counts and usage text. The
// frame checks counts from it, and the tests are generated from it.
#pragma once

#include "qperl/api_frame.h"

struct interpreter;  // Perl's PerlInterpreter

const ApiFunction *apiFunctions(int *count);  // the rows in registration order

// Registers the package's functions into an interpreter (after the install home is found from the
// interpreter's program name, unless it is known).
void ApiRegisterXS(interpreter *perl);
