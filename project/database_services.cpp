// Hands the database layer the project settings' operations, each the
// project's own function of that name; the ones still stand-ins give the
// empty project's answers as the database would without them. Supplies too,
// inside the project's folder, the readers the two stores of settings tell
// when they are read and written (the code sets, the sources' tables).
#include "project/database_services.h"

#include "project/ada_settings.h"
#include "project/bookmarks.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "project/fortran_settings.h"
#include "project/java_settings.h"
#include "project/jovial_settings.h"
#include "project/pascal_settings.h"
#include "project/project_defaults.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/index/services.h"

namespace {
// The store's readers: the code sets, then the sources' tables.
void storeCleared() {
  Collection::Clear();
  SourcesRead();
}
void storeRead() {
  Collection::Read();
  SourcesRead();
}
void storeWriting() {
  Collection::Write();
  SourcesWrite();
}
}  // namespace

void qdb_pServicesSupply() {
  // The stores' readers above them, before anything reads a store.
  static const ProjectStoreReaders storeReaders = {storeCleared, storeRead, storeWriting, SourceName};
  ProjectStoreReadersSupply(&storeReaders);
  static const qdb_pReaders settingsReaders = {Collection::Clear, Collection::Read, Collection::Write};
  qdb_pReadersSupply(&settingsReaders);
  static const QdbProjectServices services = {
      .qdb_pDbRead = qdb_pDbRead,
      .projectRead = Qdb::Project::Read,
      .projectWrite = Qdb::Project::Write,
      .ProjectDefaults = ProjectDefaults,
      .BookmarksInit = BookmarksInit,
      .qdb_pFileFind = qdb_pFileFind,
      .qdb_pFileLink = qdb_pFileLink,
      .qdb_pGetPFileList = qdb_pGetPFileList,
      .qdb_pFileNotInProject = qdb_pFileNotInProject,
      .projectSourcesList = ProjectSources::List,
      .AddSource = AddSource,
      .TouchSource = TouchSource,
      .FileLibrary = FileLibrary,
      .collectionListFiles = Collection::ListFiles,
      .adaProjStandardFilesAdd = adaProjStandardFilesAdd,
      .javaProjFindDefaultClasspath = javaProjFindDefaultClasspath,
      .qdb_pGetString = qdb_pGetString,
      .qdb_pSetString = qdb_pSetString,
      .adaProjGetDisplayCase = adaProjGetDisplayCase,
      .ftnProjGetDisplayCase = ftnProjGetDisplayCase,
      .jovProjGetName = jovProjGetName,
      .pasProjGetName = pasProjGetName,
      .cProjGetAssociatedCommentsCountMetric = cProjGetAssociatedCommentsCountMetric,
      .adaProjGetAssociatedCommentsCountMetric = adaProjGetAssociatedCommentsCountMetric,
      .javaProjGetAssociatedCommentsCountMetric = javaProjGetAssociatedCommentsCountMetric,
      .cProjGetCommentCollect = cProjGetCommentCollect,
      .adaProjGetCommentCollect = adaProjGetCommentCollect,
      .javaProjGetCommentCollect = javaProjGetCommentCollect,
      .cProjGetLanguage = cProjGetLanguage,
      .adaProjGetLanguage = adaProjGetLanguage,
      .ftnProjGetLanguage = ftnProjGetLanguage,
      .ftnProjGetFileFormat = ftnProjGetFileFormat,
      .ftnProjGetFileTruncateColumn = ftnProjGetFileTruncateColumn,
  };
  qdb_ProjectSupply(&services);
}
