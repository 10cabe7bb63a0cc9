// The counters' record of a finished program unit, stored on the unit's
// declaration: the front end's counter end hook hands it over as 29 words
// (words 0 to 2 unused, 3 to 28 the counts), so that nothing below the front
// end includes the counters' header.
#pragma once

#include <cstdint>

#include "ada/library/asym.h"

enum { DEC_CNT_WORDS = 29 };

void decCntMetricsStore(ASYMHandle unit, const int32_t *words);
