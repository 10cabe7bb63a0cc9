// The small decisions about a file before it is analysed: its language
// (assembly, C or C++) from its extension, the settings and, where the
// extension is both C and C++, its content; whether it is a header; which
// missing include names are ignored; and its text as the preprocessor reads
// it (trigraphs replaced, regular-expression ignores blanked, length and line
// count kept).
#pragma once

enum { QORC_LANG_ASM = 0, QORC_LANG_C = 1, QORC_LANG_CPP = 2 };

// 1 when the extension equals an entry of the list (entries split at runs of '.', ',' and blanks).
int qorcExtInList(const char *extension, const char *list, int noCase);
int qorcFileIsHeader(const char *fileName);  // extension in ExtHeader, case ignored
// 0 assembly, 1 C, 2 C++; byContent (may be null) is set when the text decided.
int qorcFileLanguage(const char *fileName, int *byContent);
int fileCheckCpp(const char *fileName);  // 1 when the text holds "::", "class " or "inline "

// Ignored missing includes: the run's table from C_IgnoredMissingIncludes.
void qorcIncludeIgnoreTableBuild();
void qorcIncludeIgnoreTableFree();
int qorcIncludeIgnored(const char *includeName);
void qorcIncludeIgnoreFile(const char *includeName);  // the host ignores a name: stored and in the table
void qorcWarnMissingIncludeOff();                     // C_WarnMissingInclude 0, stored

// Regular-expression ignores of the selected compiler configuration.
void fileRegexIgnoreAdd(const char *pattern);
void fileRegexIgnoreClear();

// The file's text for the preprocessor (memFree it), or null with lineCount 0.
char *fileLoadSource(const char *fileName, int *lineCount);
int file_CountLines(const char *text);
void file_DoTrigraphs(char *text);
void file_DoRegexIgnores(char *text);
