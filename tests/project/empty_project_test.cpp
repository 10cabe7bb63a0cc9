// What the project settings answer while the project is empty and nothing is
// set: one row per operation the database layer calls, per kind of database.
// Operations that neither answer nor change anything yet (the bookmark hook,
// touching a source of a multi-language project) have no row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"
#include "qdb/index/services.h"

namespace {

// The open database of a row: none, single-language of a language code, or multi-language.
enum Db { NONE, C, ADA83, ADA95, FTN77, FTN90, FTN95, JAVA, ML };

void open(Db db) {
  static const int codes[] = {0, 4, 1, 2, 5, 6, 7, 8, 0};
  qdb_pDatabaseSet(db == NONE ? nullptr : "/proj/x.qdc", codes[db], db == ML);
}

// A few values as one text, "null" for a null pointer and "[]" for an empty NULL-terminated array.
std::string ints(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.append(s.empty() ? "" : " ").append(std::to_string(v));
  return s;
}
template <typename T>
std::string array(T **items, int count) {
  if (items == nullptr) return ints({count}) + " null";
  return ints({count}) + (items[0] == nullptr ? " []" : " [...]");
}

struct Row {
  const char *what;
  Db db;
  std::function<std::string(const QdbProjectServices &)> call;
  const char *expected;
  const char *withStore = nullptr;  // the project layer's answer where its multi-language store differs
};

// The rows through the project layer's operations as it hands them to the
// database, and through the database's own answers without a project layer:
// the two must not differ while the project is empty. The multi-language
// store is real: it leaves a caller's value when a resource is missing, has
// no storage here (only the path is set), keeps what the rows add, and so
// answers some rows apart.
TEST(EmptyProject, AnswersOfEveryCalledOperation) {
  qdb_pServicesSupply();
  const QdbProjectServices &supplied = qdb_Project();
  ASSERT_NE(&supplied, &qdb_ProjectEmpty());
  const auto pointer = [](const void *p) { return std::string(p ? "set" : "null"); };
  const std::vector<Row> rows = {
      // Settings interface.
      {"qdb_pFileFind", C, [&](const QdbProjectServices &layer) { return pointer(layer.qdb_pFileFind("/proj/a.c")); }, "null"},
      {"qdb_pGetPFileList", C, [](const QdbProjectServices &layer) { qdb_pFile **e = nullptr; int n = -1; layer.qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 []"},
      {"qdb_pGetPFileList", NONE, [](const QdbProjectServices &layer) { qdb_pFile **e = nullptr; int n = -1; layer.qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 []"},
      {"qdb_pGetPFileList", ML, [](const QdbProjectServices &layer) { qdb_pFile **e = nullptr; int n = -1; layer.qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 null"},
      {"qdb_pGetString project", C, [&](const QdbProjectServices &layer) { const char *v = "x"; int s = layer.qdb_pGetString(255, "Library", nullptr, &v); return ints({s}) + " " + pointer(v); }, "1 null"},
      {"qdb_pGetString file", ML, [&](const QdbProjectServices &layer) { const char *v = "x"; int s = layer.qdb_pGetString(255, "Library", "/proj/a.c", &v); return ints({s}) + " " + pointer(v); }, "1 null", "1 set"},
      {"qdb_pSetString then get", C, [&](const QdbProjectServices &layer) { layer.qdb_pSetString(255, "Library", "/proj/a.c", "Lib"); const char *v = "x"; int s = layer.qdb_pGetString(255, "Library", "/proj/a.c", &v); return ints({s}) + " " + pointer(v); }, "1 null"},
      // Multi-language store, schema, bookmarks.
      {"Qdb::Project::Read", NONE, [](const QdbProjectServices &layer) { return ints({layer.projectRead()}); }, "3"},
      {"Qdb::Project::Read", ML, [](const QdbProjectServices &layer) { return ints({layer.projectRead()}); }, "4", "3"},
      {"Qdb::Project::Write", NONE, [](const QdbProjectServices &layer) { return ints({layer.projectWrite()}); }, "3", "2"},
      {"ProjectDefaults then Write", ML, [](const QdbProjectServices &layer) { layer.ProjectDefaults(63); return ints({layer.projectWrite()}); }, "2", "3"},
      // Sources and code sets.
      {"ProjectSources::List count", ML, [](const QdbProjectServices &layer) { return ints({layer.projectSourcesList(nullptr, 63, 0)}); }, "0"},
      {"ProjectSources::List", ML, [](const QdbProjectServices &layer) { const char **n = nullptr; int c = layer.projectSourcesList(&n, 2, 1); return array(n, c); }, "0 []"},
      {"AddSource", ML, [&](const QdbProjectServices &layer) { return pointer(layer.AddSource("a.c")); }, "null", "set"},
      {"AddSource null", ML, [&](const QdbProjectServices &layer) { return pointer(layer.AddSource(nullptr)); }, "null"},
      {"FileLibrary", ML, [&](const QdbProjectServices &layer) { return pointer(layer.FileLibrary("a.c")); }, "null"},
      {"Collection::ListFiles named", C, [](const QdbProjectServices &layer) { const char **f = nullptr; int c = layer.collectionListFiles("Core", &f, 0); return array(f, c); }, "0 null"},
      {"Collection::ListFiles all", C, [](const QdbProjectServices &layer) { const char **f = nullptr; int c = layer.collectionListFiles(nullptr, &f, 1); return array(f, c); }, "0 []"},
      {"adaProjStandardFilesAdd", ML, [](const QdbProjectServices &layer) { return ints({layer.adaProjStandardFilesAdd(nullptr)}); }, "0"},
      {"javaProjFindDefaultClasspath", ML, [](const QdbProjectServices &layer) { return ints({layer.javaProjFindDefaultClasspath()}); }, "0"},
      // Display case and names: a 0 from Fortran, Jovial or Pascal would show every name as "Mixed".
      {"adaProjGetDisplayCase", ADA95, [](const QdbProjectServices &layer) { int v = -9; int s = layer.adaProjGetDisplayCase(&v); return ints({s, v}); }, "1 0"},
      {"ftnProjGetDisplayCase", FTN90, [](const QdbProjectServices &layer) { int v = -9; int s = layer.ftnProjGetDisplayCase(&v); return ints({s, v}); }, "1 1"},
      {"jovProjGetName", ML, [](const QdbProjectServices &layer) { int v = -9; int s = layer.jovProjGetName(&v); return ints({s, v}); }, "1 1"},
      {"pasProjGetName", NONE, [](const QdbProjectServices &layer) { int v = -9; int s = layer.pasProjGetName(&v); return ints({s, v}); }, "1 1"},
      // Comments.
      {"cProjGetAssociatedCommentsCountMetric", C, [](const QdbProjectServices &layer) { return ints({layer.cProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"adaProjGetAssociatedCommentsCountMetric", ADA83, [](const QdbProjectServices &layer) { return ints({layer.adaProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"javaProjGetAssociatedCommentsCountMetric", JAVA, [](const QdbProjectServices &layer) { return ints({layer.javaProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"cProjGetCommentCollect", C, [](const QdbProjectServices &layer) { return ints({layer.cProjGetCommentCollect()}); }, "2"},
      {"cProjGetCommentCollect", ML, [](const QdbProjectServices &layer) { return ints({layer.cProjGetCommentCollect()}); }, "0"},
      {"adaProjGetCommentCollect", ADA95, [](const QdbProjectServices &layer) { int m = -9; int s = layer.adaProjGetCommentCollect(&m); return ints({s, m}); }, "1 2"},
      {"adaProjGetCommentCollect", ML, [](const QdbProjectServices &layer) { int m = -9; int s = layer.adaProjGetCommentCollect(&m); return ints({s, m}); }, "1 0", "0 0"},
      {"javaProjGetCommentCollect", JAVA, [](const QdbProjectServices &layer) { int m = -9; int s = layer.javaProjGetCommentCollect(&m); return ints({s, m}); }, "1 1"},
      {"javaProjGetCommentCollect", ML, [](const QdbProjectServices &layer) { int m = -9; int s = layer.javaProjGetCommentCollect(&m); return ints({s, m}); }, "1 0", "0 0"},
      // Languages: file, then project.
      {"cProjGetLanguage", C, [](const QdbProjectServices &layer) { return ints({layer.cProjGetLanguage("a.c"), layer.cProjGetLanguage(nullptr)}); }, "-1 2"},
      {"cProjGetLanguage", ML, [](const QdbProjectServices &layer) { return ints({layer.cProjGetLanguage("a.c"), layer.cProjGetLanguage(nullptr)}); }, "0 0", "1 0"},
      {"adaProjGetLanguage", ADA83, [](const QdbProjectServices &layer) { return ints({layer.adaProjGetLanguage("a.ada"), layer.adaProjGetLanguage(nullptr)}); }, "1 1"},
      {"adaProjGetLanguage", ADA95, [](const QdbProjectServices &layer) { return ints({layer.adaProjGetLanguage("a.ada"), layer.adaProjGetLanguage(nullptr)}); }, "2 2"},
      {"adaProjGetLanguage", C, [](const QdbProjectServices &layer) { return ints({layer.adaProjGetLanguage("a.ada"), layer.adaProjGetLanguage(nullptr)}); }, "0 0"},
      {"adaProjGetLanguage", ML, [](const QdbProjectServices &layer) { return ints({layer.adaProjGetLanguage("a.ada"), layer.adaProjGetLanguage(nullptr)}); }, "0 1"},
      {"ftnProjGetLanguage", FTN77, [](const QdbProjectServices &layer) { return ints({layer.ftnProjGetLanguage("a.f"), layer.ftnProjGetLanguage(nullptr)}); }, "1 1"},
      {"ftnProjGetLanguage", FTN90, [](const QdbProjectServices &layer) { return ints({layer.ftnProjGetLanguage("a.f"), layer.ftnProjGetLanguage(nullptr)}); }, "2 2"},
      {"ftnProjGetLanguage", FTN95, [](const QdbProjectServices &layer) { return ints({layer.ftnProjGetLanguage("a.f"), layer.ftnProjGetLanguage(nullptr)}); }, "3 3"},
      {"ftnProjGetLanguage", C, [](const QdbProjectServices &layer) { return ints({layer.ftnProjGetLanguage("a.f"), layer.ftnProjGetLanguage(nullptr)}); }, "0 0"},
      {"ftnProjGetLanguage", ML, [](const QdbProjectServices &layer) { return ints({layer.ftnProjGetLanguage("a.f"), layer.ftnProjGetLanguage(nullptr)}); }, "0 1"},
      // Fortran source form: status, format, stored.
      {"ftnProjGetFileFormat", FTN90, [](const QdbProjectServices &layer) { int f = -9, w = -9; int s = layer.ftnProjGetFileFormat("a.f", &f, &w); return ints({s, f, w}); }, "1 2 0"},
      {"ftnProjGetFileFormat", ML, [](const QdbProjectServices &layer) { int f = -9, w = -9; int s = layer.ftnProjGetFileFormat("a.f", &f, &w); return ints({s, f, w}); }, "1 -9 0"},
      {"ftnProjGetFileFormat no flag", FTN90, [](const QdbProjectServices &layer) { int f = -9; int s = layer.ftnProjGetFileFormat("a.f", &f, nullptr); return ints({s, f}); }, "1 2"},
      {"ftnProjGetFileTruncateColumn", FTN77, [](const QdbProjectServices &layer) { int c = -9; int s = layer.ftnProjGetFileTruncateColumn("a.f", &c); return ints({s, c}); }, "1 72"},
  };
  for (const QdbProjectServices *layer : {&supplied, &qdb_ProjectEmpty()}) {
    for (const Row &row : rows) {
      open(row.db);
      EXPECT_EQ(row.call(*layer), layer == &supplied && row.withStore ? row.withStore : row.expected)
          << row.what << " (database " << row.db << (layer == &supplied ? ", project layer)" : ", no project layer)");
    }
  }
  open(NONE);
  qdb_pProjectRelease();
}

}  // namespace
