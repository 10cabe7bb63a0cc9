// Project settings interface: the typed values and source-file entries of the
// open database's project, and the two rules that turn a source file's name
// into the form the database stores and back. The settings stores are still
// to come: until then the entries and values answer as an empty, unset
// project does, while the name rules are complete.
#pragma once

struct QdbFile;
struct qdb_pAttribute;

// One source file of a single-language project.
struct qdb_pFile {
  QdbFile *file;               // its file record, linked both ways; null until linked
  char *name;                  // as added: absolute, or relative to the database's directory
  char *absoluteName;          // qdb_pAbsoluteName of the name
  qdb_pAttribute *attributes;  // ring of the file's attributes
  int attributeCount;
};

void qdb_pDbRead();          // (re)loads the single-language settings; nothing for a multi-language database
void qdb_pProjectRelease();  // frees the loaded settings and the name buffers

qdb_pFile *qdb_pFileFind(const char *name);           // null when the project has no such file
void qdb_pFileLink(qdb_pFile *entry, QdbFile *file);  // both ways; a null entry links nothing
// Entries in file-table order, NULL-terminated, in a reused buffer; null and 0 when multi-language.
void qdb_pGetPFileList(qdb_pFile ***entries, int *count);
// 1 for an absolute name of a single-language project that the project does not list.
int qdb_pFileNotInProject(const char *name);

// The name relative to the directory of reference (null: the database file); a reused buffer.
const char *qdb_pRelativeName(const char *name, const char *reference, int climb);
// Null for a null or empty name; absolute names copied; a reused buffer.
const char *qdb_pAbsoluteName(const char *name);

// 0 found, 1 missing (value null); the text lives in a reused buffer.
int qdb_pGetString(int number, const char *key, const char *file, const char **value);
void qdb_pSetString(int number, const char *key, const char *file, const char *value);
