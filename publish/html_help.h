// HTML Help: compiling the API documentation's help project, and the
// compiler's path, kept once per process. Linux has no file
// association to ask for the program that compiles a help project, so the
// path comes only from SetChmCompiler (the GUI's field or a host).
#pragma once

const char *GetChmCompiler();           // null while none is known; module-owned
void SetChmCompiler(const char *path);  // a copy of path (null: none) for the rest of the process
char *findChmCompiler();                // the associated compiler as a new text (memFree); none here: null
int fvChmCompilerUsable();              // 1 when the path names an existing regular file with an execute bit

// Compiles apidoc.hhp of the apidoc folder with the compiler, started without a shell and waited for;
// a compiler that is missing or cannot be started is reported at level 2.
void GenerateChm();
