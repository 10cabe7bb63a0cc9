// What the project settings answer while the project is empty and nothing is
// set: one row per operation the database layer calls, per kind of database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/ada_settings.h"
#include "project/bookmarks.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "project/fortran_settings.h"
#include "project/java_settings.h"
#include "project/jovial_settings.h"
#include "project/open_database.h"
#include "project/pascal_settings.h"
#include "project/resource_store.h"
#include "project/schema.h"
#include "project/settings.h"
#include "project/sources.h"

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
  std::function<std::string()> call;
  const char *expected;
};

TEST(EmptyProject, AnswersOfEveryCalledOperation) {
  const auto pointer = [](const void *p) { return std::string(p ? "set" : "null"); };
  const std::vector<Row> rows = {
      // Settings interface.
      {"qdb_pFileFind", C, [&] { return pointer(qdb_pFileFind("/proj/a.c")); }, "null"},
      {"qdb_pGetPFileList", C, [] { qdb_pFile **e = nullptr; int n = -1; qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 []"},
      {"qdb_pGetPFileList", NONE, [] { qdb_pFile **e = nullptr; int n = -1; qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 []"},
      {"qdb_pGetPFileList", ML, [] { qdb_pFile **e = nullptr; int n = -1; qdb_pGetPFileList(&e, &n); return array(e, n); }, "0 null"},
      {"qdb_pGetString project", C, [&] { const char *v = "x"; int s = qdb_pGetString(255, "Library", nullptr, &v); return ints({s}) + " " + pointer(v); }, "1 null"},
      {"qdb_pGetString file", ML, [&] { const char *v = "x"; int s = qdb_pGetString(255, "Library", "/proj/a.c", &v); return ints({s}) + " " + pointer(v); }, "1 null"},
      {"qdb_pSetString then get", C, [&] { qdb_pSetString(255, "Library", "/proj/a.c", "Lib"); const char *v = "x"; int s = qdb_pGetString(255, "Library", "/proj/a.c", &v); return ints({s}) + " " + pointer(v); }, "1 null"},
      // Multi-language store, schema, bookmarks.
      {"Qdb::Project::Read", NONE, [] { return ints({Qdb::Project::Read()}); }, "3"},
      {"Qdb::Project::Read", ML, [] { return ints({Qdb::Project::Read()}); }, "4"},
      {"Qdb::Project::Write", NONE, [] { return ints({Qdb::Project::Write()}); }, "3"},
      {"ProjectDefaults then Write", ML, [] { ProjectDefaults(63); return ints({Qdb::Project::Write()}); }, "2"},
      {"BookmarksInit", C, [] { BookmarksInit(); BookmarksInit(); return std::string("done"); }, "done"},
      // Sources and code sets.
      {"ProjectSources::List count", ML, [] { return ints({ProjectSources::List(nullptr, 63, 0)}); }, "0"},
      {"ProjectSources::List", ML, [] { const char **n = nullptr; int c = ProjectSources::List(&n, 2, 1); return array(n, c); }, "0 []"},
      {"AddSource", ML, [&] { return pointer(AddSource("a.c")); }, "null"},
      {"AddSource null", ML, [&] { return pointer(AddSource(nullptr)); }, "null"},
      {"TouchSource", ML, [] { TouchSource("a.c"); return std::string("done"); }, "done"},
      {"FileLibrary", ML, [&] { return pointer(FileLibrary("a.c")); }, "null"},
      {"Collection::ListFiles named", C, [] { const char **f = nullptr; int c = Collection::ListFiles("Core", &f, 0); return array(f, c); }, "0 null"},
      {"Collection::ListFiles all", C, [] { const char **f = nullptr; int c = Collection::ListFiles(nullptr, &f, 1); return array(f, c); }, "0 []"},
      {"adaProjStandardFilesAdd", ML, [] { return ints({adaProjStandardFilesAdd(nullptr)}); }, "0"},
      {"javaProjFindDefaultClasspath", ML, [] { return ints({javaProjFindDefaultClasspath()}); }, "0"},
      // Display case and names: a 0 from Fortran, Jovial or Pascal would show every name as "Mixed".
      {"adaProjGetDisplayCase", ADA95, [] { int v = -9; int s = adaProjGetDisplayCase(&v); return ints({s, v}); }, "1 0"},
      {"ftnProjGetDisplayCase", FTN90, [] { int v = -9; int s = ftnProjGetDisplayCase(&v); return ints({s, v}); }, "1 1"},
      {"jovProjGetName", ML, [] { int v = -9; int s = jovProjGetName(&v); return ints({s, v}); }, "1 1"},
      {"pasProjGetName", NONE, [] { int v = -9; int s = pasProjGetName(&v); return ints({s, v}); }, "1 1"},
      // Comments.
      {"cProjGetAssociatedCommentsCountMetric", C, [] { return ints({cProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"adaProjGetAssociatedCommentsCountMetric", ADA83, [] { return ints({adaProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"javaProjGetAssociatedCommentsCountMetric", JAVA, [] { return ints({javaProjGetAssociatedCommentsCountMetric()}); }, "0"},
      {"cProjGetCommentCollect", C, [] { return ints({cProjGetCommentCollect()}); }, "2"},
      {"cProjGetCommentCollect", ML, [] { return ints({cProjGetCommentCollect()}); }, "0"},
      {"adaProjGetCommentCollect", ADA95, [] { int m = -9; int s = adaProjGetCommentCollect(&m); return ints({s, m}); }, "1 2"},
      {"adaProjGetCommentCollect", ML, [] { int m = -9; int s = adaProjGetCommentCollect(&m); return ints({s, m}); }, "1 0"},
      {"javaProjGetCommentCollect", JAVA, [] { int m = -9; int s = javaProjGetCommentCollect(&m); return ints({s, m}); }, "1 1"},
      {"javaProjGetCommentCollect", ML, [] { int m = -9; int s = javaProjGetCommentCollect(&m); return ints({s, m}); }, "1 0"},
      // Languages: file, then project.
      {"cProjGetLanguage", C, [] { return ints({cProjGetLanguage("a.c"), cProjGetLanguage(nullptr)}); }, "-1 2"},
      {"cProjGetLanguage", ML, [] { return ints({cProjGetLanguage("a.c"), cProjGetLanguage(nullptr)}); }, "0 0"},
      {"adaProjGetLanguage", ADA83, [] { return ints({adaProjGetLanguage("a.ada"), adaProjGetLanguage(nullptr)}); }, "1 1"},
      {"adaProjGetLanguage", ADA95, [] { return ints({adaProjGetLanguage("a.ada"), adaProjGetLanguage(nullptr)}); }, "2 2"},
      {"adaProjGetLanguage", C, [] { return ints({adaProjGetLanguage("a.ada"), adaProjGetLanguage(nullptr)}); }, "0 0"},
      {"adaProjGetLanguage", ML, [] { return ints({adaProjGetLanguage("a.ada"), adaProjGetLanguage(nullptr)}); }, "0 1"},
      {"ftnProjGetLanguage", FTN77, [] { return ints({ftnProjGetLanguage("a.f"), ftnProjGetLanguage(nullptr)}); }, "1 1"},
      {"ftnProjGetLanguage", FTN90, [] { return ints({ftnProjGetLanguage("a.f"), ftnProjGetLanguage(nullptr)}); }, "2 2"},
      {"ftnProjGetLanguage", FTN95, [] { return ints({ftnProjGetLanguage("a.f"), ftnProjGetLanguage(nullptr)}); }, "3 3"},
      {"ftnProjGetLanguage", C, [] { return ints({ftnProjGetLanguage("a.f"), ftnProjGetLanguage(nullptr)}); }, "0 0"},
      {"ftnProjGetLanguage", ML, [] { return ints({ftnProjGetLanguage("a.f"), ftnProjGetLanguage(nullptr)}); }, "0 1"},
      // Fortran source form: status, format, stored.
      {"ftnProjGetFileFormat", FTN90, [] { int f = -9, w = -9; int s = ftnProjGetFileFormat("a.f", &f, &w); return ints({s, f, w}); }, "1 2 0"},
      {"ftnProjGetFileFormat", ML, [] { int f = -9, w = -9; int s = ftnProjGetFileFormat("a.f", &f, &w); return ints({s, f, w}); }, "1 -9 0"},
      {"ftnProjGetFileFormat no flag", FTN90, [] { int f = -9; int s = ftnProjGetFileFormat("a.f", &f, nullptr); return ints({s, f}); }, "1 2"},
      {"ftnProjGetFileTruncateColumn", FTN77, [] { int c = -9; int s = ftnProjGetFileTruncateColumn("a.f", &c); return ints({s, c}); }, "1 72"},
  };
  for (const Row &row : rows) {
    open(row.db);
    EXPECT_EQ(row.call(), row.expected) << row.what << " (database " << row.db << ")";
  }
  open(NONE);
  qdb_pProjectRelease();
}

}  // namespace
