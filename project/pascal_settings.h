// Pascal project settings (prefix pasProj): the typed accessors of a Pascal
// project's keys.
#pragma once

int pasProjGetName(int *value);  // 0 found, 1 unset (value 1): how entity names are shown
