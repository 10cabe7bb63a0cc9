// The two dec operations that the front end calls through exp.h, kept apart from the module's
// state so that a double of exp.h can take their place.
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

void decReset() { dec_ResetState(); }

void decLinkParamsSet(int flag) { dec_LinkParamsStore(flag); }
