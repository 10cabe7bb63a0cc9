// Jovial project settings (prefix jovProj): the typed accessors of a Jovial
// project's keys.
#pragma once

int jovProjGetName(int *value);  // 0 found, 1 unset (value 1): how entity names are shown
