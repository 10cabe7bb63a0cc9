// Include-file search: turns the name of an #include (or an auto-include)
// into the file the preprocessor opens. Three ordered directory lists (the
// current main file's, the project's, the compiler's system includes) and the
// project's files are searched in a fixed order, optionally without letter
// case and optionally falling back to the project files by name. A miss is
// told to the host, which may add a directory; the lookup then runs again.
#pragma once

void inclDebugInit();  // binds the "incl" trace switches, once
void inclInit();       // empty lists for a run
void inclFree();       // drops every list

// Adds the directories a setting text names (';'-separated, environment
// references expanded, "@file" reads a list file) to one list.
void inclAddFilePath(const char *text);
void inclAddProjectPath(const char *text);
void inclAddSystemPath(const char *text);
// The C++ library's own folders: searched before the system list, in C++ units only.
void inclAddCppSystemPath(const char *text);
void inclSetCplusplus(int on);  // the language of the unit being read: 1 C++, else C
void inclFilePathsReset();  // a new, empty list for the next main file
void inclFilePathsFree();   // no file list
void inclProjectAddFile(const char *fileName);
int inclProjectPathCount();

void inclSetLazy(int on);
void inclSetNoCase(int on);
void inclSetSystemAsUser(int on);

// The file an include names (a new text, memFree it; *found, when given,
// receives the same text), or null. With warn, a miss is sent to the host.
char *inclLookup(const char *includingFile, const char *includeName, int system, char **found, int warn,
                 int line);
// #include_next: the file in the directory lists (file, project and system paths as one list) after the
// entry holding includingFile; null when that entry or the file is not found (search as #include then).
char *inclLookupNext(const char *includingFile, const char *includeName, int system);
char *incl_locateFilename(const char *includingFile, const char *includeName, int system);  // new text or null
char *incl_locateFilename_Exists(const char *candidate);                                   // new text or null

// Replaces $(NAME), ${NAME}, $NAME and %NAME% by the environment's values;
// consumes text (a memString text) and returns the result.
char *envExpand(char *text);
