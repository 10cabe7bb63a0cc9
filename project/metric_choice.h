// The metrics a project chooses under a key (the metrics export, the
// publisher's code-set metrics pages): every metric of the language when
// nothing is stored, else the stored names, in stored order, that name a
// metric with an entity-level definition for the language; other names are
// dropped without a word.
#pragma once

#include "project/held_values.h"

// The names, kept in the caller's held list (the getter's buffer); their count.
int metricChoice(int number, const char *key, int languages, HeldList &held, const char ***names, int *count);
