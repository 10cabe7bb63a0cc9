// Stand-in until the Jovial settings of the multi-language project store: an unset project's answers.
#include "project/jovial_settings.h"

#include "qdb/services.h"

int jovProjGetName(int *value) { return qdb_ProjectEmpty().jovProjGetName(value); }
