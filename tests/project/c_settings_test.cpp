// C/C++ project settings on a C database: defaults of an empty project, values
// read back after a write, and the operations with rules of their own
// (compiler include, Visual C++ target and synchronised lists, define merge,
// list adders, the dependency pass, creating and writing a database). The
// compiler configurations come from the fixture install home beside the tests.
#include "project/c_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/table.h"
#include "base/zothome.h"
#include "project/c_report_settings.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/project/key_checks.h"
#include "tests/project/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Exercises the C/C++ project settings as callers see them: defaults, stored values, and the
// getters and adders that compute something on the way. Most tests set values through the cProj
// functions on the fixture's database and compare the getters' output, flattened to strings by the
// helpers. The later tests go on to the dependency pass, source states, creating and writing
// databases, and a project without a database file. The compiler settings depend on the home
// folder named here, which the fixture sets before the database is prepared. The path joins two
// string literals at compile time, so the macro has to expand to a literal.
const std::string kHome = QORVEX_TEST_FIXTURES "/home";

class CSettings : public ProjectDb {
 protected:
  CSettings() : ProjectDb(3, "db/c.qdb") {}
  void SetUp() override {
    // Set before the base set-up, so nothing that runs there can meet another home folder. kHome
    // lives as long as the program, so the pointer stays valid for every test.
    zothomeSet(kHome.c_str());
    ProjectDb::SetUp();
  }
  // A project file below the database's folder, by its absolute name.
  std::string projectFile(const std::string &name) {
    const std::string file = temp.at("db/" + name);
    // Adds the name to the project and writes nothing to disk; the per-file settings need the
    // name, not the file's contents.
    qdb_pFileAdd(file.c_str());
    return file;
  }
};

// Includes, Defines or AutoIncludes of a file (null: the project).
std::string listFile(int (*get)(const char ***, int *, const char *, int), const char *file, int all) {
  const char **list = nullptr;
  int count = -1;
  // Passing the getter in works because the three kinds of list share one signature; the Visual
  // C++ getters take the file first and need the next helper.
  int status = get(&list, &count, file, all);
  return withStatus(status, joined(list, count));
}
std::string listMSVC(int (*get)(const char *, const char ***, int *), const char *file) {
  const char **list = nullptr;
  int count = -1;
  int status = get(file, &list, &count);
  return withStatus(status, joined(list, count));
}
// For getters that return the count and have no status. A null list shows as "null" and an empty
// one as "", so the two stay apart.
std::string countForm(int (*get)(const char *, const char ***), const char *file) {
  const char **list = nullptr;
  int count = get(file, &list);
  return joined(list, count);
}
std::string pairs() {
  const char **searches = nullptr, **replaces = nullptr;
  int count = -1;
  int result = cProjGetIncludeReplaces(&searches, &replaces, &count);
  // The count is given twice, as result and as output, and both must agree. The text then holds
  // the count, the searches and the replacements, as in "2 old/,x new/,y".
  EXPECT_EQ(result, count);
  return withStatus(count, joined(searches, count)) + " " + joined(replaces, count);
}
std::string sources(int absolute, int all) {
  const char **names = nullptr;
  int count = -1;
  // absolute asks for full names; all set to 1 also keeps the sources that came from the Visual
  // C++ project.
  int result = cProjGetSources(&names, &count, absolute, all);
  EXPECT_EQ(result, count);
  return withStatus(count, joined(names, count));
}
std::string searchCriteria() {
  const char **list = nullptr;
  int count = cProjGetSearchCriteria(&list);
  return joined(list, count);
}

TEST_F(CSettings, AnEmptyProjectGivesTheDefaultsAndStoresNone) {
  // Flag rows show an unset value as 1000 plus the default, so ReparseAll 1000 is 0 and
  // CacheInclude 1001 is 1. Text and list rows start with status 1 for unset. The check after the
  // rows must stay last, since it proves that none of these reads stored anything.
  expectRows({
      {"ExtC", [] { return shown(cProjGetExtC()); }, "\"c\""},
      {"ExtCpp", [] { return shown(cProjGetExtCpp()); }, "\"cpp cc cxx\""},
      {"ExtHeader", [] { return shown(cProjGetExtHeader()); }, "\"h hpp hxx H\""},
      {"ExtAsm", [] { return shown(cProjGetExtAsm()); }, "\"s\""},
      {"Assembler", [] { return shown(cProjGetAssembler()); }, "null"},
      {"Tabsize", [] { return std::to_string(cProjGetTabsize()); }, "8"},
      {"StoreInactiveRefs", [] { return std::to_string(cProjGetStoreInactiveRefs()); }, "1"},
      {"MSVCImportSources", [] { return std::to_string(cProjGetMSVCImportSources()); }, "1"},
      {"WarnUndefinedMacro", [] { return std::to_string(cProjGetWarnUndefinedMacro()); }, "0"},
      {"StoreMacroFinalExpansionRefs", [] { return std::to_string(cProjGetStoreMacroFinalExpansionRefs()); }, "1"},
      {"AssociatedCommentsCountMetric", [] { return std::to_string(cProjGetAssociatedCommentsCountMetric()); }, "0"},
      {"MSVCSync", [] { return std::to_string(cProjGetMSVCSync()); }, "0"},
      {"MSVCUseDefaultTarget", [] { return std::to_string(cProjGetMSVCUseDefaultTarget()); }, "1"},
      {"CommentCollect", [] { return std::to_string(cProjGetCommentCollect()); }, "2"},
      {"CacheInclude", [] { return std::to_string(flagS(cProjGetCacheInclude)); }, "1001"},
      {"ReparseAll", [] { return std::to_string(flagS(cProjGetReparseAll)); }, "1000"},
      {"GraphicsHideEnable", [] { return std::to_string(flagS(cProjGetGraphicsHideEnable)); }, "1001"},
      {"Version", [] { return textS(cProjGetVersion); }, "1 \"1.2.4\""},
      {"Filter", [] { return textS(cProjGetFilter); }, "1 \"Files\""},
      {"Wildcard", [] { return textS(cProjGetWildcard); }, "1 null"},
      {"MSVCTarget", [] { return textS(cProjGetMSVCTarget); }, "1 null"},
      {"Compiler", [] { return textS(cProjGetCompiler); }, "1 \"GNU C\""},  // the fixture home has it
      {"Language of the project", [] { return std::to_string(cProjGetLanguage(nullptr)); }, "2"},
      {"Language of a file", [] { return std::to_string(cProjGetLanguage("a.c")); }, "-1"},
      {"Undefines", [] { return listL(cProjGetUndefines); }, "1 null"},
      {"Collections", [] { return listL(cProjGetCollections); }, "1 null"},
      {"Includes", [] { return listFile(cProjGetIncludes, nullptr, 0); }, "1 null"},
      {"AutoIncludes", [] { return listFile(cProjGetAutoIncludes, "a.c", 1); }, "1 null"},
      {"MSVCIncludes", [] { return listMSVC(cProjGetMSVCIncludes, nullptr); }, "1 null"},
      {"SearchCriteria", [] { return searchCriteria(); }, "null"},
      {"ParseDepends", [] { return countForm(cProjGetParseDepends, "a.c"); }, "null"},
      {"IncludeReplaces", [] { return pairs(); }, "0 null null"},
      {"Sources", [] { return sources(0, 0); }, "0 "},
      // The report keys share the numbers.
      {"Html", [] { return std::to_string(flagS(cProjGetHtml)); }, "1001"},
      {"HtmlOption", [] { return std::to_string(flagS(cProjGetHtmlOption)); }, "1001"},
      {"HtmlSplit", [] { return std::to_string(flagS(cProjGetHtmlSplit)); }, "1250"},
      {"ExportMetricsFullFilenames", [] { return std::to_string(flagS(cProjGetExportMetricsFullFilenames)); }, "1000"},
      {"ExportMetricsTitles", [] { return std::to_string(flagS(cProjGetExportMetricsTitles)); }, "1001"},
      {"Report", [] { return std::to_string(flagS(cProjGetReport)); }, "1000"},
      {"Sep", [] { return std::to_string(flagS(cProjGetSep)); }, "1000"},
      {"Text", [] { return std::to_string(flagS(cProjGetText)); }, "1001"},
      {"ClassesHtmlStatus", [] { return std::to_string(flagS(cProjGetClassesHtmlStatus)); }, "1000"},
      {"ClassesTextStatus", [] { return std::to_string(flagS(cProjGetClassesTextStatus)); }, "1000"},
      {"HtmlAllowScripts", [] { return std::to_string(flagS(cProjGetHtmlAllowScripts)); }, "1001"},
      {"RepDate", [] { return std::to_string(flagS(cProjGetRepDate)); }, "1001"},
      {"ExportMetricsFuncFilenames", [] { return std::to_string(flagS(cProjGetExportMetricsFuncFilenames)); }, "1000"},
      {"RepHideUnresolved", [] { return std::to_string(cProjGetRepHideUnresolved()); }, "0"},
      {"RepFullFilenames", [] { return std::to_string(cProjGetRepFullFilenames()); }, "0"},
      {"RepEmptyInv", [] { return std::to_string(cProjGetRepEmptyInv()); }, "1"},
      {"RepHideInactive", [] { return std::to_string(cProjGetRepHideInactive()); }, "1"},
      {"HtmlDir", [] { return textS(cProjGetHtmlDir); }, "1 null"},
      {"ExportMetricsFile", [] { return textS(cProjGetExportMetricsFile); }, "1 null"},
      {"SepPrefix", [] { return textS(cProjGetSepPrefix); }, "1 null"},
      {"ClassesHtml", [] { return textS(cProjGetClassesHtml); }, "1 null"},
      {"ClassesText", [] { return textS(cProjGetClassesText); }, "1 null"},
      {"TextFile", [] { return shown(cProjGetTextFile()); }, "null"},
      {"RepColors", [] { const char **l = nullptr; int n = cProjGetRepColors(&l); return joined(l, n); }, "null"},
      {"ExportMetrics", [] { const char **l = nullptr; int n = -1; return std::to_string(cProjGetMetrics(&l, &n) > 0); }, "1"},
      {"Reports", [] { const char **t = nullptr; int *f = nullptr; int n = -1; cProjGetReports(&t, &f, &n); return std::to_string(n); }, "17"},
      {"Report enabled", [] { int f = -1; cProjGetReportEnabled("Invocation Tree", &f); return std::to_string(f); }, "1"},
  });
  // No getter wrote its default: every C/C++ number is still missing.
  expectNoneStored(1, 109);
}

TEST_F(CSettings, StoredValuesOutliveAWriteAndWinOverTheDefaults) {
  const std::string file = projectFile("a.c");
  cProjSetTabsize(4);
  cProjSetStoreInactiveRefs(0);
  cProjSetCacheInclude(0);
  cProjSetExtC("c C");
  // An empty extension list has to stay empty and not fall back to "cpp cc cxx".
  cProjSetExtCpp("");
  cProjSetWildcard(nullptr);  // a stored null is stored
  cProjSetVersion("2.0");
  // The default is 2, so the stored 0 must not be taken for unset.
  cProjSetCommentCollect(0);
  const char *scripts[] = {"/s1", "/s2"};
  cProjSetScripts(scripts, 2);
  const char *fileDefines[] = {"ONLY_A"};
  cProjSetMSVCDefines(file.c_str(), fileDefines, 1);
  const char *criteria[] = {"x"};
  cProjSetSearchCriteria(criteria, 1);
  // The project gets 1 and a.c gets 2. A project file without a language of its own gives -1, not
  // the project's 1, while a name outside the project does give 1.
  cProjSetLanguage(1, nullptr);
  cProjSetLanguage(2, file.c_str());
  writeAndReopen();
  expectRows({
      {"Tabsize", [] { return std::to_string(cProjGetTabsize()); }, "4"},
      {"StoreInactiveRefs", [] { return std::to_string(cProjGetStoreInactiveRefs()); }, "0"},
      {"CacheInclude", [] { return std::to_string(flagS(cProjGetCacheInclude)); }, "0"},
      {"ExtC", [] { return shown(cProjGetExtC()); }, "\"c C\""},
      {"ExtCpp", [] { return shown(cProjGetExtCpp()); }, "\"\""},
      {"Wildcard", [] { return textS(cProjGetWildcard); }, "0 null"},
      {"Version", [] { return textS(cProjGetVersion); }, "0 \"2.0\""},
      {"CommentCollect", [] { return std::to_string(cProjGetCommentCollect()); }, "0"},
      {"Scripts", [] { return listL(cProjGetScripts); }, "0 /s1,/s2"},
      {"SearchCriteria", [] { return searchCriteria(); }, "x"},
      {"Language of the project", [] { return std::to_string(cProjGetLanguage(nullptr)); }, "1"},
      {"Language of a project file without one",
       [&] { return std::to_string(cProjGetLanguage(projectFile("b.c").c_str())); }, "-1"},
      {"Language of a file outside the project", [] { return std::to_string(cProjGetLanguage("/elsewhere/x.c")); },
       "1"},
  });
  EXPECT_EQ(cProjGetLanguage(file.c_str()), 2);
  const char **list = nullptr;
  int count = 0;
  EXPECT_EQ(cProjGetMSVCDefines(file.c_str(), &list, &count), 0);
  EXPECT_EQ(joined(list, count), "ONLY_A");
  // File and project keep separate lists: the entry stored for a.c does not show up when no file
  // is named.
  EXPECT_EQ(cProjGetMSVCDefines(nullptr, &list, &count), 1);  // the project level has none
}

TEST_F(CSettings, EachGetterKeepsItsOwnResult) {
  cProjSetExtC("c");
  cProjSetExtCpp("cpp");
  // The pointers are held across later getter calls before they are compared. With one buffer
  // shared by the getters, c would read "cpp" or the version by then.
  const char *c = cProjGetExtC();
  const char *cpp = cProjGetExtCpp();
  const char *version = nullptr;
  cProjGetVersion(&version);
  // A null output is accepted; the call must also leave the earlier results alone.
  cProjGetFilter(nullptr);
  EXPECT_STREQ(c, "c");
  EXPECT_STREQ(cpp, "cpp");
  EXPECT_STREQ(version, "1.2.4");
}

TEST_F(CSettings, CommentCollectionModes) {
  for (int mode : {0, 1, 2}) {
    cProjSetCommentCollect(mode);
    EXPECT_EQ(cProjGetCommentCollect(), mode);
  }
}

TEST_F(CSettings, AssemblerNamedNoneReadsAsNone) {
  // Only the exact lower-case "none" reads as null. "None" stays a name and an empty text stays
  // empty, so callers have to treat null and "" separately.
  const struct {
    const char *stored;
    const char *read;
  } cases[] = {{"none", nullptr}, {"None", "None"}, {"masm", "masm"}, {"", ""}};
  for (const auto &c : cases) {
    cProjSetAssembler(c.stored);
    EXPECT_EQ(shown(cProjGetAssembler()), shown(c.read)) << c.stored;
  }
}

TEST_F(CSettings, VisualCppTargetNamesTheConfiguration) {
  // A target of the form project, " - ", configuration loses the part up to the first " - ", so "A
  // - B - C" gives "B - C". A '|' anywhere keeps the text whole, and a dash without spaces does
  // not separate.
  const struct {
    const char *stored;
    const char *read;
    int useDefault;
  } cases[] = {
      {"App - Win32 Debug", "Win32 Debug", 0},
      {"Debug|Win32", "Debug|Win32", 0},
      {"App - Debug|Win32", "App - Debug|Win32", 0},
      {"A - B - C", "B - C", 0},
      {"App-Debug", "App-Debug", 0},
      {nullptr, nullptr, 1},  // a stored null counts as none
  };
  for (const auto &c : cases) {
    cProjSetMSVCTarget(c.stored);
    // The starting text shows whether the getter wrote its output: for the stored null it must
    // become null, with status 0.
    const char *target = "unchanged";
    EXPECT_EQ(cProjGetMSVCTarget(&target), 0);
    EXPECT_EQ(shown(target), shown(c.read)) << shown(c.stored);
    // With no switch stored, the answer is derived from the target: 1 when there is none, 0 when
    // one is named.
    EXPECT_EQ(cProjGetMSVCUseDefaultTarget(), c.useDefault) << shown(c.stored);
  }
  cProjSetMSVCUseDefaultTarget(1);
  cProjSetMSVCTarget("Debug|Win32");
  EXPECT_EQ(cProjGetMSVCUseDefaultTarget(), 1);  // a stored switch wins
}

TEST_F(CSettings, SynchronisedListsLeaveOutTheVisualCppEntries) {
  const std::string file = projectFile("a.c");
  const char *abc[] = {"a", "b", "c"};
  const char *b[] = {"b"};
  // Includes a,b,c with the Visual C++ entry b give a,c once synchronised. The defines of a.c are
  // all Visual C++ entries, so that list becomes empty but keeps status 0, since it is stored.
  cProjSetIncludes(abc, 3, nullptr);
  cProjSetMSVCIncludes(nullptr, b, 1);
  cProjSetDefines(abc, 3, file.c_str());
  cProjSetMSVCDefines(file.c_str(), abc, 3);
  cProjSetAutoIncludes(abc, 3, nullptr);
  const auto includes = [](int all) { return listFile(cProjGetIncludes, nullptr, all); };
  const auto defines = [&](int all) { return listFile(cProjGetDefines, file.c_str(), all); };
  const auto autoIncludes = [](int all) { return listFile(cProjGetAutoIncludes, nullptr, all); };
  EXPECT_EQ(includes(0), "0 a,b,c");  // not synchronised
  cProjSetMSVCSync(1);
  EXPECT_EQ(includes(0), "0 a,c");
  EXPECT_EQ(includes(1), "0 a,b,c");
  EXPECT_EQ(defines(0), "0 ");  // every entry came from the project file
  EXPECT_EQ(defines(1), "0 a,b,c");
  EXPECT_EQ(autoIncludes(0), "0 a,b,c");  // nothing to leave out
  // Entries are left out at reading and the stored list keeps them, so switching back brings b
  // into view again.
  cProjSetMSVCSync(0);
  EXPECT_EQ(includes(0), "0 a,b,c");

  // Sources: the project's files less C_MSVCSources, names as stored or absolute.
  const char *files[] = {"x.c", "y.c", "z.c"};
  cProjSetSources(files, 3);
  // a.c became a project file through projectFile but is not in the source list after
  // cProjSetSources, so its entry here takes nothing away; only y.c does.
  const char *y[] = {"y.c", "a.c"};
  cProjSetMSVCSources(y, 2);
  cProjSetMSVCSync(1);
  EXPECT_EQ(sources(0, 0), "2 x.c,z.c");
  EXPECT_EQ(sources(0, 1), "3 x.c,y.c,z.c");
  EXPECT_EQ(sources(1, 1), withFolder("3 @/x.c,@/y.c,@/z.c", temp.at("db")));
  EXPECT_EQ(sources(1, 0), withFolder("3 @/x.c,@/y.c,@/z.c", temp.at("db")));  // absolute names differ from y.c
}

TEST_F(CSettings, DefinesMergeByMacroName) {
  const char *stored[] = {"C", "A=1", " B=1"};
  cProjSetDefines(stored, 3, nullptr);
  // Replaces " B=1", since blanks before the name do not count when names are compared. The list
  // comes back sorted, which moves C from first to last.
  cProjDefineAdd("B=2", nullptr);
  const char **list = nullptr;
  int count = 0;
  cProjGetDefines(&list, &count, nullptr, 1);
  EXPECT_EQ(joined(list, count), "A=1,B=2,C");
  // The leading tab is dropped and the bare A replaces A=1; the last definition wins, even when it
  // has no value.
  cProjDefineAdd("\tA", nullptr);  // a name alone and the name with a value are one macro
  cProjDefineAdd("a=3", nullptr);  // names differ in case
  cProjGetDefines(&list, &count, nullptr, 1);
  EXPECT_EQ(joined(list, count), "A,B=2,C,a=3");

  const std::string file = projectFile("a.c");
  cProjDefineAdd("X=1", file.c_str());
  EXPECT_EQ(cProjGetDefines(&list, &count, file.c_str(), 1), 0);
  // The file's list starts empty and does not take over the project's defines.
  EXPECT_EQ(joined(list, count), "X=1");

  // A null table makes the function create one, so its return value has to be kept. The name ends
  // at the first '=': "K=1=2" and "K=3" are both K, and the second replaces the first.
  TblTable *table = cProjDefineAddTable(nullptr, "K=1=2");
  table = cProjDefineAddTable(table, "K=3");
  EXPECT_EQ(tblCount(table), 1);
  EXPECT_STREQ(static_cast<const char *>(tblFind(table, "K")), "K=3");
  // The table belongs to the caller, who has to destroy it.
  tblDestroy(table);
}

TEST_F(CSettings, ListAdders) {
  // Undefines are kept once per name, with case minded. The ignore patterns below, like the
  // includes and auto includes, are appended even when they repeat.
  cProjUndefineAdd("U");
  cProjUndefineAdd("U");
  cProjUndefineAdd("u");
  EXPECT_EQ(listL(cProjGetUndefines), "0 U,u");

  cProjIncludeignoreAdd("*.h");
  cProjIncludeignoreAdd("*.h");
  EXPECT_EQ(listL(cProjGetIgnoredMissingIncludes), "0 *.h,*.h");

  // The adders read the whole list, Visual C++ entries included.
  const char *synced[] = {"/vc"};
  cProjSetIncludes(synced, 1, nullptr);
  cProjSetMSVCIncludes(nullptr, synced, 1);
  // With synchronisation on, a plain read would leave out /vc. An adder that started from that
  // shorter list would lose the entry when it stored the list again.
  cProjSetMSVCSync(1);
  cProjIncludeAdd("/inc", nullptr);
  cProjIncludeAdd("/inc", nullptr);
  const std::string file = projectFile("a.c");
  cProjIncludeAdd("/own", file.c_str());
  cProjAutoIncludeAdd("first.h");
  cProjAutoIncludeAdd("first.h");
  const char **list = nullptr;
  int count = 0;
  cProjGetIncludes(&list, &count, nullptr, 1);
  EXPECT_EQ(joined(list, count), "/vc,/inc,/inc");
  cProjGetIncludes(&list, &count, file.c_str(), 1);
  EXPECT_EQ(joined(list, count), "/own");
  cProjGetAutoIncludes(&list, &count, nullptr, 1);
  EXPECT_EQ(joined(list, count), "first.h,first.h");
}

TEST_F(CSettings, IncludeSearchReplacePairs) {
  const char *s[] = {"old/", "x"};
  const char *r[] = {"new/", "y"};
  cProjSetIncludeReplaces(s, r, 2);
  EXPECT_EQ(pairs(), "2 old/,x new/,y");
  // Lists of different lengths give only whole pairs.
  cProjSetIncludeReplaces(s, r, 1);
  // Stores two replacements beside a single search, by number and past the setter. The shorter
  // list decides, so one pair is left and "y" has no partner.
  qdb_pSetStringList(79, "IncludeReplaces", nullptr, r, 2);
  EXPECT_EQ(pairs(), "1 old/ new/");
  cProjSetIncludeReplaces(s, r, 0);
  EXPECT_EQ(pairs(), "0  ");  // stored empty: no pairs, but lists
}

TEST_F(CSettings, CompilerAndItsIncludePath) {
  const char *include = nullptr;
  // Nothing stored: reading the include stores the default compiler with its path
  // (GNU C, installed in the fixture home, the first of its two files).
  EXPECT_EQ(cProjGetCompilerInclude(&include), 0);
  // Unlike the getters in the defaults test, this read changes the project: the compiler's status
  // turns from 1 to 0 afterwards, so the order of the checks here matters.
  EXPECT_STREQ(include, "/usr/include");
  EXPECT_EQ(textS(cProjGetCompiler), "0 \"GNU C\"");

  // Setting a compiler also replaces the stored include path with the one from its configuration,
  // so a path of one's own has to be set after the compiler.
  cProjSetCompiler("Microsoft Visual C++");
  EXPECT_EQ(textS(cProjGetCompilerInclude), "0 \"/opt/msvc/include;@/opt/msvc/more.lst\"");
  cProjSetCompiler("gnu c");  // found without regard to case, the first of two files
  EXPECT_EQ(textS(cProjGetCompiler), "0 \"gnu c\"");
  EXPECT_EQ(textS(cProjGetCompilerInclude), "0 \"/usr/include\"");
  // A compiler without an include path stores none: nothing to give.
  cProjSetCompiler("Unknown");
  // The path of the compiler before must not survive; the unknown name itself is still stored as
  // given.
  EXPECT_EQ(textS(cProjGetCompilerInclude), "1 null");
  EXPECT_EQ(textS(cProjGetCompiler), "0 \"Unknown\"");
  // A stored null compiler reads as unset, and the include path follows the default.
  cProjSetCompiler(nullptr);
  EXPECT_EQ(textS(cProjGetCompiler), "1 \"GNU C\"");
  // This read stores the default compiler again, which is why the same question gives status 1 on
  // the line before and 0 on the line after.
  EXPECT_EQ(textS(cProjGetCompilerInclude), "0 \"/usr/include\"");
  EXPECT_EQ(textS(cProjGetCompiler), "0 \"GNU C\"");
  cProjSetCompilerInclude("/mine");
  EXPECT_EQ(textS(cProjGetCompilerInclude), "0 \"/mine\"");

  // The blank at the end is part of the configuration's name, and the list below shows it
  // unchanged.
  cProjCompilerInclude("Keil C51 ", &include);
  EXPECT_STREQ(include, "/keil/inc\n\t/keil/lib");
  const char **names = nullptr;
  int count = 0;
  cProjCompilerList(&names, &count);
  // Two configurations carry the name GNU C and the list keeps both, so a name does not identify
  // one entry; a lookup takes the first.
  EXPECT_EQ(joined(names, count), "GNU C,GNU C,Keil C51 ,Microsoft Visual C++");
}

// --- dependency pass ---

struct PassCase {
  // One row of the dependency test. Files are known by their position, so states, depends and
  // expected must have the same length; a position beyond the files stands for a name the pass is
  // not given.
  const char *what;
  std::vector<int> states;                // of files f0, f1, ...
  std::vector<std::vector<int>> depends;  // per file: the files it depends on
  std::vector<int> expected;
};

TEST_F(CSettings, DependencyPassMarksUnchangedDependents) {
  enum { U = QDB_P_UNCHANGED, C = QDB_P_CHANGED, D = QDB_P_DEPENDENT, N = QDB_P_NEW, M = QDB_P_NOT_FOUND };
  // In the chain, f1 depends on the changed f0 and f2 on f1, so both become dependent while f3
  // stays unchanged. A new file passes the mark on too: in the fifth row f1 keeps its own state
  // but turns f2 into a dependent. The cycles show that the pass comes to an end when files depend
  // on each other.
  const std::vector<PassCase> cases = {
      {"a chain and a bystander", {C, U, U, U}, {{}, {0}, {1}, {}}, {C, D, D, U}},
      {"all unchanged", {U, U}, {{1}, {0}}, {U, U}},
      {"a cycle behind a changed file", {C, U, U}, {{}, {0, 2}, {1}}, {C, D, D}},
      {"a cycle alone", {U, U, N}, {{1}, {0}, {}}, {U, U, N}},
      {"other states keep theirs", {M, N, U}, {{}, {0}, {1}}, {M, N, D}},
      {"unknown names in the list are ignored", {C, U}, {{}, {7}}, {C, U}},
  };
  for (const PassCase &c : cases) {
    std::vector<std::string> files;
    // Names begin with the row's text, so the rows do not share files although they run on one
    // database. The files are added before any dependency list is stored, because a list may name
    // a later file.
    for (size_t i = 0; i < c.states.size(); i++) files.push_back(projectFile(c.what + std::to_string(i) + ".c"));
    for (size_t i = 0; i < c.states.size(); i++) {
      std::vector<std::string> names;
      // Position 7 in a row of two files becomes elsewhere.h, a name outside the pass, which must
      // not mark the file that lists it.
      for (int d : c.depends[i]) names.push_back(d < int(files.size()) ? files[d] : temp.at("elsewhere.h"));
      std::vector<const char *> pointers;
      for (const std::string &n : names) pointers.push_back(n.c_str());
      // The list gets a closing null that the count leaves out, which is why the setter below is
      // given names.size() and not pointers.size().
      pointers.push_back(nullptr);
      cProjSetParseDepends(files[i].c_str(), pointers.data(), int(names.size()));
    }
    std::vector<const char *> names;
    for (const std::string &f : files) names.push_back(f.c_str());
    // The pass changes the states in place, so it works on a copy and leaves the row as it was.
    std::vector<int> states = c.states;
    cProj_DependsPass(names.data(), states.data(), int(states.size()));
    EXPECT_EQ(states, c.expected) << c.what;
  }
}

// Writes a file record of the file through the writer interface.
void writeRecord(const std::string &file) {
  // The file has to be written between the begin and the end of an update. A failing ASSERT leaves
  // this helper only; the calling test goes on with the failure recorded.
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  ASSERT_NE(qdbWriteFileBegin(file.c_str(), nullptr, 260, 4), nullptr);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  qdbDbUpdateEnd();
}

TEST_F(CSettings, SourceStatesIncludeTheDependents) {
  for (const char *name : {"a.c", "b.c", "c.c"}) writeOldFile(temp.at("db/") + name, "int x;\n");
  for (const char *name : {"a.c", "b.c", "c.c"}) writeRecord(temp.at("db/") + name);
  // Moving the time one hour on, after the records were written, makes a.c differ from its record;
  // b.c and c.c still match theirs.
  fs::last_write_time(temp.at("db/a.c"), fs::last_write_time(temp.at("db/a.c")) + std::chrono::hours(1));
  const char *files[] = {"a.c", "b.c", "c.c"};
  cProjSetSources(files, 3);
  const std::string a = temp.at("db/a.c");
  // The dependency is given by its absolute name although the sources were set with short ones;
  // the pass still has to bring the two together.
  const char *depends[] = {a.c_str()};
  cProjSetParseDepends("b.c", depends, 1);
  int state = -1;
  // Asked about a single file, b.c is unchanged, because its dependencies are not followed. The
  // list form below runs over the sources together and reports it as 3, a dependent of the changed
  // a.c.
  EXPECT_EQ(cProjSourceState("b.c", &state), QDB_P_UNCHANGED);
  const char **names = nullptr;
  int *states = nullptr, count = 0;
  EXPECT_EQ(cProjSourceStates(&names, &states, &count, 1), 3);
  std::vector<std::string> seen;
  for (int i = 0; i < count; i++)
    seen.push_back(fs::path(names[i]).filename().string() + "=" + std::to_string(states[i]));
  // The texts pair the bare file name with the state, so the temporary folder does not enter the
  // comparison.
  EXPECT_EQ(seen, (std::vector<std::string>{"a.c=2", "b.c=3", "c.c=1"}));
}

// --- database ---

TEST_F(CSettings, AFreshCDatabaseHasNoSettingsUntilWritten) {
  // The fixture's database is closed first, since this test opens one of its own; the last line
  // opens the fixture's again.
  qdbDbClose();
  const std::string fresh = temp.at("fresh.qdc");
  ASSERT_EQ(cProjDbCreate(fresh.c_str()), QDB_OK);
  // Creating leaves no database open, so the caller has to open the new one before using it.
  EXPECT_FALSE(qdbDbIsOpen());
  ASSERT_EQ(qdbDbOpenNoIndex(fresh.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbLanguage(), 2);
  EXPECT_TRUE(blocks().empty());
  // The first write stores a block although no setting was changed, because the file has none yet;
  // the second write adds nothing.
  ASSERT_EQ(cProjWrite(), QDB_OK);
  ASSERT_EQ(blocks().size(), 1u);
  EXPECT_EQ(blocks()[0].size(), fresh.size() + 16);  // the path and the empty code-set list
  EXPECT_EQ(cProjWrite(), QDB_OK);                   // nothing changed: nothing written
  qdbDbClose();
  // The missing folder is not created; the call fails with a status and the test goes on.
  EXPECT_EQ(cProjDbCreate(temp.at("no/such/folder/x.qdc").c_str()), QDB_DB_UNABLE_CREATE);
  open();
}

TEST_F(CSettings, WriteFailuresComeBackUnchanged) {
  cProjSetTabsize(3);
  bumpCounter();
  // The setting is made before the counter moves, so the write finds that the database has changed
  // underneath it and refuses.
  EXPECT_EQ(cProjWrite(), QDB_DB_CHANGED);
  // The change is still marked as unsaved after the failed write, so it is not lost and a later
  // write can try again.
  EXPECT_EQ(qdb_pIsModified(), 1);
}

// --- multi-language database without a file: the project's own lists, no include pairs ---

TEST(CSettingsMultiLanguage, ListsAreTheProjectsOwnAndThereAreNoIncludePairs) {
  // Sets the database state by hand, without the fixture, so the test has to undo it by hand at
  // the end.
  qdb_pDatabaseSet("/proj/x.qdc", 0, 1);
  Qdb::Project::Read();  // no storage: the empty store
  // Address 1 and count -1 are starting values that are only compared, so the null and 0 found
  // later must come from the getter.
  const char **list = reinterpret_cast<const char **>(1);
  int count = -1;
  EXPECT_EQ(cProjGetIncludes(&list, &count, nullptr, 1), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, 0);
  cProjDefineAdd("A=1", nullptr);
  cProjDefineAdd("A=1", "a.c");  // appended at project level, no duplicate test
  cProjUndefineAdd("U");
  // Asking for b.c gives the entry that was added for a.c as well, because both go to the one list
  // of the project.
  EXPECT_EQ(cProjGetDefines(&list, &count, "b.c", 0), 0);
  EXPECT_EQ(joined(list, count), "A=1,A=1");
  EXPECT_EQ(cProjGetUndefines(&list, &count), 0);
  EXPECT_EQ(joined(list, count), "U");
  EXPECT_EQ(cProjGetParseDepends("a.c", &list), 0);
  const char **replaces = nullptr;
  EXPECT_EQ(cProjGetIncludeReplaces(&list, &replaces, &count), 0);
  // Here the comment mode is 0, where a C database with nothing stored gives 2, so a default must
  // not be carried from one kind of project to the other.
  EXPECT_EQ(cProjGetCommentCollect(), 0);
  EXPECT_EQ(cProjGetLanguage(nullptr), 0);
  // The database state is global to the process; clearing it and then releasing the project keeps
  // this test's lists out of the tests that run after it.
  qdb_pDatabaseSet(nullptr, 0, 0);
  qdb_pProjectRelease();
}

}  // namespace
