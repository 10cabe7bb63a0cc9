// The services supplied from above, and the answers the database gives while
// none are: those of a project with no files and nothing set, for the kind of
// database that is open (an unset Ada 95 database still has Ada 95 sources),
// and a drawing that finds no view. The project settings' own stand-ins give
// these same answers, so a program sees one behaviour with the project layer
// started or not until that layer holds something.
#include "qdb/index/services.h"

#include <cstdio>

#include "base/file.h"
#include "qdb/store/language.h"
#include "qdb/index/open_database.h"

namespace {

bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

QdbEmptyProjectOps ownOperations = {};

const char *noNames[1] = {nullptr};
qdb_pFile *noEntries[1] = {nullptr};

// Fortran 77, 90 and 95 as versions 1, 2 and 3.
int fortranVersion(int language) {
  return language >= QDB_CODE_FORTRAN77 && language <= QDB_CODE_FORTRAN95 ? language - QDB_CODE_FORTRAN77 + 1 : 0;
}

const QdbProjectServices emptyProject = {
    // --- settings blocks ---
    .qdb_pDbRead =
        [] {
          // No settings name a library.
          if (!multiLanguage() && ownOperations.qdb_lProjectClear) ownOperations.qdb_lProjectClear();
        },
    .projectRead = [] { return qdb_pDatabasePath() ? 4 : 3; },   // an open database has no store block
    .projectWrite = [] { return qdb_pDatabasePath() ? 2 : 3; },  // nothing is ever modified
    .ProjectDefaults = [](int) {},
    .BookmarksInit = [] {},

    // --- project files and sources ---
    .qdb_pFileFind = [](const char *) -> qdb_pFile * { return nullptr; },
    .qdb_pFileLink = [](qdb_pFile *, QdbFile *) {},
    .qdb_pGetPFileList =
        [](qdb_pFile ***entries, int *count) {
          if (entries) *entries = multiLanguage() ? nullptr : noEntries;
          if (count) *count = 0;
        },
    .qdb_pFileNotInProject =
        [](const char *name) { return name && filNameIsAbs(name) && !multiLanguage() ? 1 : 0; },
    .projectSourcesList =
        [](const char ***names, int, int) {
          if (names) *names = noNames;
          return 0;
        },
    .AddSource = [](const char *) -> ProjectSource * { return nullptr; },
    .TouchSource = [](const char *) {},
    .FileLibrary = [](const char *) -> const char * { return nullptr; },
    .collectionListFiles =
        [](const char *name, const char ***files, int) {
          if (files) *files = name ? nullptr : noNames;  // no set of that name; no source files
          return 0;
        },
    .adaProjStandardFilesAdd = [](const char *) { return 0; },
    .javaProjFindDefaultClasspath = [] { return 0; },

    // --- setting values ---
    .qdb_pGetString =
        [](int, const char *, const char *, const char **value) {
          if (value) *value = nullptr;
          return 1;
        },
    .qdb_pSetString = [](int, const char *, const char *, const char *) {},
    .adaProjGetDisplayCase =
        [](int *value) {
          if (value) *value = 0;  // Original
          return 1;
        },
    .ftnProjGetDisplayCase =
        [](int *value) {
          if (value) *value = 1;  // Original
          return 1;
        },
    .jovProjGetName =
        [](int *value) {
          if (value) *value = 1;
          return 1;
        },
    .pasProjGetName =
        [](int *value) {
          if (value) *value = 1;
          return 1;
        },
    .cProjGetAssociatedCommentsCountMetric = [] { return 0; },
    .adaProjGetAssociatedCommentsCountMetric = [] { return 0; },
    .javaProjGetAssociatedCommentsCountMetric = [] { return 0; },
    .cProjGetCommentCollect = [] { return multiLanguage() ? 0 : 2; },
    .adaProjGetCommentCollect =
        [](int *mode) {
          if (mode) *mode = multiLanguage() ? 0 : 2;
          return 1;
        },
    .javaProjGetCommentCollect =
        [](int *mode) {
          if (mode) *mode = multiLanguage() ? 0 : 1;
          return 1;
        },
    .cProjGetLanguage = [](const char *file) { return multiLanguage() ? 0 : file ? -1 : 2; },
    .adaProjGetLanguage =
        [](const char *file) {
          if (multiLanguage()) return file ? 0 : 1;  // no file is a source; the project defaults to Ada 83
          int language = qdb_pDatabaseLanguage();
          return language == QDB_CODE_ADA83 || language == QDB_CODE_ADA95 ? language : 0;
        },
    .ftnProjGetLanguage =
        [](const char *file) {
          if (multiLanguage()) return file ? 0 : fortranVersion(QDB_CODE_FORTRAN77);  // the project defaults to Fortran 77
          return fortranVersion(qdb_pDatabaseLanguage());
        },
    .ftnProjGetFileFormat =
        [](const char *, int *format, int *stored) {
          if (format && !multiLanguage()) *format = 2;  // auto
          if (stored) *stored = 0;
          return 1;
        },
    .ftnProjGetFileTruncateColumn =
        [](const char *, int *column) {
          if (column) *column = 72;
          return 1;
        },
};

const QdbGraphServices noDrawing = {
    .qgr_FileDraw = [](const char *, QdbEntity *, const char *, const char *, int, int, int, int) {
      return 4;  // no view has a definition for the entity
    },
};

QdbProjectServices project = emptyProject;
QdbGraphServices graph = noDrawing;
bool projectSupplied = false, projectChosen = false, graphChosen = false;

void sayNotStarted(bool &chosen, const char *layer, const char *answers) {
  chosen = true;
  std::fprintf(stderr, "Warning: the %s layer was not started; %s\n", layer, answers);
}

}  // namespace

void qdb_ProjectSupply(const QdbProjectServices *services) {
  project = services ? *services : emptyProject;
  projectSupplied = services != nullptr;
  projectChosen = true;
}

void qdb_GraphSupply(const QdbGraphServices *services) {
  graph = services ? *services : noDrawing;
  graphChosen = true;
}

int qdb_ProjectSupplied() { return projectSupplied ? 1 : 0; }

const QdbProjectServices &qdb_Project() {
  if (!projectChosen) sayNotStarted(projectChosen, "project", "the settings answer as an empty project's");
  return project;
}

const QdbGraphServices &qdb_Graph() {
  if (!graphChosen) sayNotStarted(graphChosen, "graph", "no view can be drawn");
  return graph;
}

const QdbProjectServices &qdb_ProjectEmpty() { return emptyProject; }

void qdb_EmptyProjectOpsSupply(const QdbEmptyProjectOps *operations) {
  ownOperations = operations ? *operations : QdbEmptyProjectOps{};
}
