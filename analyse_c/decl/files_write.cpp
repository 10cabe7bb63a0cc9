// Stand-in until the recorder writes its units to the database: writing the finished files writes nothing.
#include "analyse_c/decl/model.h"

int decl_filesWrite() { return 0; }
