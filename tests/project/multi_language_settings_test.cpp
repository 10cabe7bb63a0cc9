// The settings interface and the C/C++ settings on an open multi-language
// database: typed values by key, the operations of the single-language store
// that answer nothing here, code sets and bookmarks kept as the project's
// Collections and Bookmarks resources, and
// the C/C++ operations with a multi-language form of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/bookmarks.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "project/sources.h"
#include "tests/project/settings_fixture.h"

namespace {

// Unlike the helper of the same name in key_checks.h, this one does not require a null after the
// last entry.
std::string joined(const char *const *list, int count) {
  if (!list) return "null";
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(list[i] ? list[i] : "(null)");
  return s;
}

// A negative count means the resource does not exist, which gives "missing"; a stored but empty
// list gives a different text. Without a file the project-level value is read.
std::string values(const char *resource, const char *file = nullptr) {
  const char **list = nullptr;
  const int count = ProjectGet(resource, &list, file, -1);
  return count < 0 ? "missing" : joined(list, count);
}

class MultiLanguageSettings : public ProjectDb {
 protected:
  // Language code 0 with two bits in the mask makes this a multi-language database.
  MultiLanguageSettings() : ProjectDb(0, "db/x.qdb", 2 | 1) {}
};

TEST_F(MultiLanguageSettings, TypedValuesByKey) {
  const char **list = reinterpret_cast<const char **>(1);
  int count = 7;
  // A missing key answers 1 and sets the count to -1, which keeps it apart from a stored empty
  // list.
  EXPECT_EQ(qdb_pGetStringList(2, "Defines", nullptr, &list, &count), 1);
  EXPECT_EQ(count, -1);
  // A null list of length 0 is still a write: afterwards the key exists, with status 0 and count
  // 0.
  qdb_pSetStringList(2, "Defines", nullptr, nullptr, 0);
  EXPECT_EQ(qdb_pGetStringList(2, "Defines", nullptr, &list, &count), 0);
  EXPECT_EQ(count, 0);

  int value = 42;
  // The getters treat a missing key differently. The int and string forms leave the caller's value
  // alone, so 42 and "kept" survive, while the byte form writes 0.
  EXPECT_EQ(qdb_pGetInt(102, "Tabsize", nullptr, &value), 1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(qdb_pGetByte(102, "Tabsize", nullptr, &value), 1);
  EXPECT_EQ(value, 0);
  const char *text = "kept";
  EXPECT_EQ(qdb_pGetString(1, "C_Compiler", nullptr, &text), 1);
  EXPECT_STREQ(text, "kept");

  qdb_pSetByte(102, "Tabsize", nullptr, 4);
  qdb_pSetInt(507, "Tab", nullptr, -3);
  // A null string is stored as a value: the getter then answers 0 and overwrites "kept" with null.
  qdb_pSetString(1, "C_Compiler", nullptr, nullptr);
  EXPECT_EQ(values("Tabsize"), "4");
  EXPECT_EQ(values("Tab"), "-3");
  EXPECT_EQ(qdb_pGetTab(), -3);
  EXPECT_EQ(qdb_pGetString(1, "C_Compiler", nullptr, &text), 0);
  EXPECT_EQ(text, nullptr);
  writeAndReopen();
  // The value was written as a byte and is read as an int. Both forms share one text, "4", so the
  // type of the call need not match.
  EXPECT_EQ(qdb_pGetInt(102, "Tabsize", nullptr, &value), 0);
  EXPECT_EQ(value, 4);
}

TEST_F(MultiLanguageSettings, SingleLanguageOperationsKeepAndAnswerNothing) {
  // Raw values belong to the single-language store. Here the write is dropped, and the read
  // reports 1 with null bytes.
  qdb_pSetRaw(40, nullptr, "abc", 3);
  const uint8_t *bytes = nullptr;
  int size = -1;
  EXPECT_EQ(qdb_pGetRaw(40, nullptr, &bytes, &size), 1);
  EXPECT_EQ(bytes, nullptr);
  const char *files[] = {"a.c"};
  qdb_pSetFileList(files, 1);
  EXPECT_EQ(ProjectSources::List(nullptr, 63, 0), 0);
  // The dropped calls must not mark the project as changed either.
  EXPECT_EQ(ProjectStoreLoaded()->modified, 0);
  EXPECT_EQ(qdb_pFileFind("a.c"), nullptr);
  qdb_pSourceAdd("a.c");
  EXPECT_EQ(qdb_pFileFind("a.c"), nullptr);
  // The invalid pointer shows that the callee really writes null and does not merely leave the
  // output alone.
  qdb_pFile **entries = reinterpret_cast<qdb_pFile **>(1);
  int count = -1;
  qdb_pGetPFileList(&entries, &count);
  EXPECT_EQ(entries, nullptr);
  EXPECT_EQ(count, 0);
  int *lists[6] = {};
  const char **names = reinterpret_cast<const char **>(1);
  EXPECT_EQ(qdb_pGetOpenfiles(18, &names, lists), 0);
}

TEST_F(MultiLanguageSettings, CodeSetsAreTheProjectsCollections) {
  AddSource("a.c");
  AddSource("b.c");
  Collection::AddFile("Core", "a.c");
  Collection::AddFile("Core", temp.at("db/b.c").c_str());
  Collection::AddFile("Core", "gone.c");
  writeAndReopen();
  // Entries keep the spelling they were added with, relative or absolute, and a file that is no
  // source is stored too.
  EXPECT_EQ(values("Collections"), "Core;a.c,Core;" + temp.at("db/b.c") + ",Core;gone.c");
  const char **files = nullptr;
  // Listing matches the entries against the sources: the absolute path comes back as "b.c", and
  // gone.c is left out because it is no source.
  const int count = Collection::ListFiles("Core", &files, 0);
  EXPECT_EQ(joined(files, count), "a.c,b.c");
}

TEST_F(MultiLanguageSettings, BookmarksAreTheProjectsBookmarksByAbsoluteName) {
  // The lines are given out of order on purpose; they are stored and returned in ascending order.
  const int lines[] = {30, 10, 20};
  BookmarkAdd(3, "a.c", lines);
  writeAndReopen();
  const std::string a = temp.at("db/a.c");
  // The bookmark was added under the relative name "a.c" but is stored under the absolute one,
  // once per line, as file@line.
  EXPECT_EQ(values("Bookmarks"), a + "@10," + a + "@20," + a + "@30");
  const int *marks = nullptr;
  ASSERT_EQ(BookmarkGet(a.c_str(), &marks), 3);
  EXPECT_EQ(marks[0], 10);
  EXPECT_EQ(marks[2], 30);
}

TEST_F(MultiLanguageSettings, PerFileWritesForANonSourceStoreNothing) {
  AddSource("a.c");
  // A null file means the project level. The temporary vector lives until the end of the
  // statement, so the pointer is valid for the whole call.
  cProjSetMSVCDefines(nullptr, std::vector<const char *>{"P"}.data(), 1);
  cProjSetMSVCDefines("nosource.c", std::vector<const char *>{"N"}.data(), 1);
  cProjSetMSVCDefines("a.c", std::vector<const char *>{"A"}.data(), 1);
  EXPECT_EQ(values("C_MSVCDefines"), "P");
  EXPECT_EQ(values("C_MSVCDefines", "a.c"), "A");
  EXPECT_EQ(values("C_MSVCDefines", "nosource.c"), "missing");  // no entry of its own
  const char **list = nullptr;
  int count = 0;
  // The getter still succeeds for a file without an entry of its own, since it falls back to the
  // project's "P".
  EXPECT_EQ(cProjGetMSVCDefines("nosource.c", &list, &count), 0);
  EXPECT_EQ(joined(list, count), "P");
  qdb_pSetFileLibrary("nosource.c", "L");
  EXPECT_EQ(values("Library"), "missing");
}

TEST_F(MultiLanguageSettings, CxxLanguageIncludePairsAndCommentCollection) {
  // Languages are derived from this map: a.c matches ".c=C" and gives 1, b.cpp matches ".cpp=C++"
  // and gives 0. No file name also gives 0.
  ProjectSetValues("Extensions", 2, std::vector<const char *>{".c=C", ".cpp=C++"}.data(), nullptr, 1);
  AddSource("a.c");
  AddSource("b.cpp");
  EXPECT_EQ(cProjGetLanguage("a.c"), 1);
  EXPECT_EQ(cProjGetLanguage("b.cpp"), 0);
  EXPECT_EQ(cProjGetLanguage(nullptr), 0);
  cProjSetLanguage(1, "b.cpp");
  EXPECT_EQ(values("Language", "b.cpp"), "C");
  // The setter's number for C++ is 2, whereas the getter answered 0 for a C++ file above, so the
  // two scales are not interchangeable.
  cProjSetLanguage(2, "a.c");
  EXPECT_EQ(values("Language", "a.c"), "C++");
  cProjSetLanguage(1, nullptr);
  EXPECT_EQ(values("Ada_Language") + " " + values("Fortran_Language"), "missing missing");

  cProjSetIncludeReplaces(std::vector<const char *>{"s"}.data(), std::vector<const char *>{"r"}.data(), 1);
  const char **searches = nullptr, **replaces = nullptr;
  int pairs = -1;
  // Include replacement pairs are not kept in this store: the setter leaves both resources missing
  // and the getter reports 0 pairs.
  EXPECT_EQ(cProjGetIncludeReplaces(&searches, &replaces, &pairs), 0);
  EXPECT_EQ(pairs, 0);
  EXPECT_EQ(values("IncludeSearches") + " " + values("IncludeReplaces"), "missing missing");

  struct Case {
    const char *collect, *style;
    int mode;
  };
  // Two resources make up one mode. Collect missing or "0" gives 0 whatever the style; otherwise
  // "before", in upper or lower case, gives 1, and "after" or no style gives 2. The row {"2",
  // "BEFORE"} shows that collect need not be exactly "1".
  for (const Case &c : std::vector<Case>{{nullptr, nullptr, 0}, {"0", "before", 0}, {"1", "Before", 1},
                                         {"1", "after", 2}, {"1", nullptr, 2}, {"2", "BEFORE", 1}}) {
    // Both resources are deleted first, so a null in a row means missing and not a leftover of the
    // previous row.
    ProjectDelete("CommentCollect", nullptr, 1);
    ProjectDelete("CommentStyle", nullptr, 1);
    if (c.collect) ProjectSetString("CommentCollect", c.collect, nullptr, 1);
    if (c.style) ProjectSetString("CommentStyle", c.style, nullptr, 1);
    EXPECT_EQ(cProjGetCommentCollect(), c.mode) << shown(c.collect) << " " << shown(c.style);
  }
  cProjSetCommentCollect(1);
  EXPECT_EQ(values("CommentCollect") + " " + values("CommentStyle"), "1 before");
  cProjSetCommentCollect(2);
  EXPECT_EQ(values("CommentCollect") + " " + values("CommentStyle"), "1 after");
  // Mode 0 changes only the collect resource; the style "after" stays from the call before.
  cProjSetCommentCollect(0);
  EXPECT_EQ(values("CommentCollect") + " " + values("CommentStyle"), "0 after");
}

TEST_F(MultiLanguageSettings, ListsAndTheirAdders) {
  // The file argument does not create a per-file list: both adds land in the project's list, which
  // therefore holds "inc" twice.
  cProjIncludeAdd("inc", "a.c");
  cProjIncludeAdd("inc", nullptr);
  cProjAutoIncludeAdd("pre.h");
  cProjDefineAdd("A=1", nullptr);
  cProjDefineAdd("A=2", nullptr);
  cProjUndefineAdd("U");
  cProjUndefineAdd("U");
  EXPECT_EQ(values("Includes"), "inc,inc");
  EXPECT_EQ(values("AutoIncludes"), "pre.h");
  EXPECT_EQ(values("Defines"), "A=1,A=2");
  EXPECT_EQ(values("Undefines"), "U,U");
  const char **list = nullptr;
  int count = 0;
  EXPECT_EQ(cProjGetIncludes(&list, &count, "a.c", 0), 0);
  EXPECT_EQ(joined(list, count), "inc,inc");
  // Although a file is named, the project's whole list is replaced, and "A=1,A=2" becomes "X".
  cProjSetDefines(std::vector<const char *>{"X"}.data(), 1, "a.c");
  EXPECT_EQ(values("Defines"), "X");
  cProjSetUndefines(nullptr, 0);
  EXPECT_EQ(cProjGetUndefines(&list, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(MultiLanguageSettings, ParseDependsKeepOnlySources) {
  AddSource("a.c");
  AddSource("b.c");
  // x.h is not a source and is dropped. The order of the rest is kept, and a file may depend on
  // itself.
  cProjSetParseDepends("a.c", std::vector<const char *>{"b.c", "x.h", "a.c"}.data(), 3);
  const char **list = nullptr;
  EXPECT_EQ(joined(list, cProjGetParseDepends("a.c", &list)), "b.c,a.c");
  cProjSetParseDepends("a.c", nullptr, 0);
  // An empty list removes this resource, unlike Undefines above, where an empty list stays stored.
  EXPECT_EQ(values("Parse_Depends", "a.c"), "missing");
  EXPECT_EQ(cProjGetParseDepends("a.c", &list), 0);
}

}  // namespace
