// Stand-in until the declaration recorder is built: it records and writes nothing.
#include "analyse_c/decl/recorder.h"

void declInit() {}
void declReset() {}
int declCodeFileEnd() { return 0; }
void declSetCacheInclude(int) {}
void declSetCreateSpecialMembers(int) {}
void declSetStoreLocalObjectRefs(int) {}
void declSetStoreParameterRefs(int) {}
void declSetSaveDuplRefs(int) {}
