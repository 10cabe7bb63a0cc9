// The HTML Help compiler's path: kept once per process. Linux has no file
// association to ask for the program that compiles a help project, so the
// path comes only from SetChmCompiler (the GUI's field or a host).
#pragma once

const char *GetChmCompiler();           // null while none is known; module-owned
void SetChmCompiler(const char *path);  // a copy of path (null: none) for the rest of the process
char *findChmCompiler();                // the associated compiler as a new text (memFree); none here: null
int fvChmCompilerUsable();              // 1 when the path names an existing regular file with an execute bit
