// Macro table: definitions from the project and the sources, and expansion.
#pragma once

void macroInit();
void macroDefine(const char *text, int equalsForm, int project);  // "@file" reads a file of definitions
void macroUndefine(const char *text);                              // "@file" reads a file of names
void macroSetCacheInclude(int on);
void macroFileEnd();
void macroFinish();
