// Sources of a multi-language project: two tables of the project's sources
// (by kept name and by absolute name, both compared byte for byte) rebuilt
// from the store's Sources resource, each file's language and library, the
// source lists by language, their analysis states with the dependency pass,
// and the project-level lists (includes, defines, undefines, auto-includes,
// the extension map). Every store access here is the system's own (mode 1)
// unless said otherwise. Arrays returned are NULL-terminated and reused by the
// next call of the same operation.
#pragma once

struct ProjectSource {
  char *name;          // as the project keeps it: relative to the database's directory, or absolute
  char *absoluteName;  // ConvertRELtoABS of the name
};

struct ProjectSources {
  // Count of sources in the mask (63 all); names: NULL-terminated, reused buffer (absolute with the flag).
  static int List(const char ***names, int languageMask, int absolute);
};

// Language codes: 1 Ada 83, 2 Ada 95, 3 C, 4 C++, 5-7 Fortran 77/90/95, 8 Java, 9 Jovial, 10 Pascal; 0 none.
const char *LanguageName(int code);          // "Ada83" ... "Pascal"; null for any other code
int LanguageMaskBit(int code);               // 1 Ada, 2 C/C++, 4 Fortran, 8 Java, 16 Jovial, 32 Pascal; else 0
int LanguageCode(const char *name);          // names and aliases without case; 0 unknown
int LanguageDefault(int languageBit);        // Ada_Language / Fortran_Language when set, else the bit's default

ProjectSource *AddSource(const char *name);  // null: null name, no tables, or already a source
void RemoveSource(const char *name);         // its resources and its entries go
ProjectSource *FindSource(const char *name);  // absolute names by absolute name; null when none
const char *SourceName(const char *name, int absolute);  // the kept (absolute) name; null when no source
void SourcesRead();   // the tables anew from Sources
void SourcesWrite();  // Sources from the tables, when they changed
void TouchSource(const char *name);  // the file record's stored modification time becomes 0

int FileLanguage(const char *name);                        // language code; 0 for no source
const char *FileLibrary(const char *name);                 // the file's Library value, or null
void SetFileLibrary(const char *name, const char *library);  // null deletes it
void SetFileLanguage(const char *name, int code);          // sources only
void SetProjectLanguage(int code);                         // Ada and Fortran codes set the project's version

// Project-level lists: the count (0 when missing) and the store's own values.
int GetAutoIncludes(const char ***values);
int GetDefines(const char ***values);
int GetExtensions(const char ***values);
int GetIncludes(const char ***values);
int GetUndefines(const char ***values);
void SetAutoIncludes(const char *const *values, int count);
void SetDefines(const char *const *values, int count);
void SetIncludes(const char *const *values, int count);
void SetUndefines(const char *const *values, int count);
void AddAutoInclude(const char *value);  // appended, without a duplicate test
void AddDefine(const char *value);
void AddInclude(const char *value);
void AddUndefine(const char *value);
// Sets (code 0: removes) the mapping of an extension; the list comes back sorted by extension.
void AddExtension(const char *extension, int code);

int GetDepends(const char *name, const char ***values);  // the file's Parse_Depends; -1 when missing
// Count 0 deletes the file's list; names that are no sources are dropped.
void SetDepends(const char *name, const char *const *names, int count);

const char *ConvertRELtoABS(const char *name);  // null for null or ""; a reused buffer

// Raw states of a source.
enum { RAW_CHANGED = 0, RAW_DEPENDENT = 1, RAW_NEW = 2, RAW_NOT_SOURCE = 3, RAW_NOT_FOUND = 4, RAW_UNCHANGED = 5 };
int SourceStateRaw(const char *name);
// The listed sources and their raw states after the dependency pass; the count.
int CheckStates(const char ***names, int **states, int languageMask, int absolute);

// The dependency pass over parallel names and states: every file in state
// unchanged that depends (through depends, directly or by a chain) on a file
// in any other state gets the state dependent.
typedef int (*DependsGetter)(const char *name, const char ***names);  // count; <= 0 none
void DependsPass(const char *const *names, int *states, int count, int unchanged, int dependent,
                 DependsGetter depends);
