// Pascal project settings (prefix pasProj): the typed accessors of a Pascal
// project's keys.
#pragma once

int pasProjGetName(int *value);  // 0 found, 1 unset (value 1): how entity names are shown
// The dialect, 1 or 2 (2 when unset); in a multi-language project 2 when it holds Pascal, else 0.
int pasProjGetLanguage();
void pasProjSetLanguage(int dialect);  // nothing in a multi-language project
