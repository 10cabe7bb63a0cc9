// Services the database layer runs on but does not own: the operations of the
// project settings it consults, and the one graph drawing its draw entry
// passes on. The layers above supply them at start (qorvexStart), the way a
// storage engine is handed its file-system interface; the database never
// includes them. Until they are supplied the database answers as an empty
// project does and draws nothing, and the first use says once, on standard
// error, that no layer was started, so a program cannot run on those answers
// unnoticed. Each member keeps the name and signature of the operation it
// stands for (Qdb::Project::Read is projectRead, and so on).
#pragma once

struct QdbEntity;
struct QdbFile;
struct ProjectSource;
struct qdb_pAttribute;

// One source file of a single-language project: owned by the project
// settings; the database reads its name and keeps the link to its record.
struct qdb_pFile {
  QdbFile *file;               // its file record, linked both ways; null until linked
  char *name;                  // as added: absolute, or relative to the database's directory
  char *absoluteName;          // qdb_pAbsoluteName of the name
  qdb_pAttribute *attributes;  // ring of the file's attributes (the head)
  int attributeCount;
};

struct QdbProjectServices {
  // --- settings blocks ---
  void (*qdb_pDbRead)();               // (re)loads the single-language settings of the open database
  int (*projectRead)();                // Qdb::Project::Read: 0; 1 unreadable; 3 no database; 4 no block
  int (*projectWrite)();               // Qdb::Project::Write: 0; 1; 2 nothing to write; 3; 5 failed
  void (*ProjectDefaults)(int languageMask);
  void (*BookmarksInit)();

  // --- project files and sources ---
  qdb_pFile *(*qdb_pFileFind)(const char *name);  // null when none
  void (*qdb_pFileLink)(qdb_pFile *entry, QdbFile *file);
  void (*qdb_pGetPFileList)(qdb_pFile ***entries, int *count);  // null and 0 for multi-language
  int (*qdb_pFileNotInProject)(const char *name);
  int (*projectSourcesList)(const char ***names, int languageMask, int absolute);  // ProjectSources::List
  ProjectSource *(*AddSource)(const char *name);
  void (*TouchSource)(const char *name);
  const char *(*FileLibrary)(const char *name);
  int (*collectionListFiles)(const char *name, const char ***files, int absolute);  // Collection::ListFiles
  int (*adaProjStandardFilesAdd)(const char *directory);
  int (*javaProjFindDefaultClasspath)();

  // --- setting values (file null: the project) ---
  int (*qdb_pGetString)(int number, const char *key, const char *file, const char **value);
  void (*qdb_pSetString)(int number, const char *key, const char *file, const char *value);
  int (*adaProjGetDisplayCase)(int *value);
  int (*ftnProjGetDisplayCase)(int *value);
  int (*jovProjGetName)(int *value);
  int (*pasProjGetName)(int *value);
  int (*cProjGetAssociatedCommentsCountMetric)();
  int (*adaProjGetAssociatedCommentsCountMetric)();
  int (*javaProjGetAssociatedCommentsCountMetric)();
  int (*cProjGetCommentCollect)();
  int (*adaProjGetCommentCollect)(int *mode);
  int (*javaProjGetCommentCollect)(int *mode);
  int (*cProjGetLanguage)(const char *file);
  int (*adaProjGetLanguage)(const char *file);
  int (*ftnProjGetLanguage)(const char *file);
  int (*ftnProjGetFileFormat)(const char *file, int *format, int *stored);
  int (*ftnProjGetFileTruncateColumn)(const char *file, int *column);
};

struct QdbGraphServices {
  // 0 drawn; 2 the view does not apply; 3 no font; 4 no image; 5 too big; 6 cannot create; 7 unsupported file.
  int (*qgr_FileDraw)(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                      int heightLimit, int areaLimit, int force);
};

// Every member set. Null: the empty project's answers from now on, chosen on
// purpose (nothing is said). Supply before qdb_Init, which runs BookmarksInit.
void qdb_ProjectSupply(const QdbProjectServices *services);
void qdb_GraphSupply(const QdbGraphServices *services);  // null: nothing is drawn
int qdb_ProjectSupplied();  // 1 once a project layer has supplied its services

const QdbProjectServices &qdb_Project();      // the supplied services, or the empty project's
const QdbGraphServices &qdb_Graph();          // the supplied drawing, or one that draws nothing
const QdbProjectServices &qdb_ProjectEmpty();  // what an empty, unset project answers

// The database's own operations, above this module, that the empty project's
// answers run: its settings read forgets the libraries the records keep, as the
// project layer's read does. The database layer hands them over in qdb_Init,
// before any database is opened; null (or a null member) runs nothing.
struct QdbEmptyProjectOps {
  void (*qdb_lProjectClear)();
};
void qdb_EmptyProjectOpsSupply(const QdbEmptyProjectOps *operations);
