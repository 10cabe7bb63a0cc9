#include "analyse_c/msvc_import.h"

int qorcSyncMsvc() { return 0; }
int qorcUnsyncMsvc(int) { return 0; }
