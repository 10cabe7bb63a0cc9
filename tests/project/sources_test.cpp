// Sources of a multi-language project: language codes and names, each file's
// language through the extension map, listing by language, the extension
// setter, adding and marking sources against the database's file records,
// libraries, and the states with their dependency pass.
#include "project/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/index/library.h"
#include "qdb/index/open_database.h"
#include "tests/project/settings_fixture.h"
#include "tests/qdb/db_fixture.h"

namespace {

namespace fs = std::filesystem;

// A null list reads "null" and a null entry "(null)", so a failed comparison shows which of the
// two came back. A count of zero, or the -1 that GetDepends gives for a missing list, reads as the
// empty string.
std::string joined(const char *const *list, int count) {
  if (!list) return "null";
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(list[i] ? list[i] : "(null)");
  return s;
}

// Replaces the whole list of a resource that belongs to no file. The pointer array lives only for
// the call; the strings are literals in the callers, so they outlast it.
void setList(const char *resource, std::initializer_list<const char *> values) {
  std::vector<const char *> v(values);
  ProjectSetValues(resource, int(v.size()), v.data(), nullptr, 1);
}

TEST(LanguageCodes, NamesAliasesAndBits) {
  // Names a database without opening one. The name is state of the whole process, which is why the
  // last line of the test takes it back.
  qdb_pDatabaseSet("/proj/x.qdc", 0, 1);
  Qdb::Project::Read();  // no storage: the empty store
  struct Case {
    const char *name;
    int code;
  };
  // Letter case and the underscore make no difference, but a trailing space does: "c " is unknown
  // and gives 0, as do the empty and the null name. With no version set, the bare family names
  // give the oldest version: "ada" is 1, "ftn" and "fortran" are 5.
  for (const Case &c : std::vector<Case>{{"ada83", 1}, {"ada_83", 1}, {"ADA95", 2}, {"c", 3}, {"C++", 4}, {"cpp", 4},
                                         {"fortran_77", 5}, {"ftn90", 6}, {"f_95", 7}, {"F95", 7}, {"java", 8},
                                         {"Jovial", 9}, {"pascal", 10}, {"ada", 1}, {"ftn", 5}, {"fortran", 5},
                                         {"cobol", 0}, {"", 0}, {"c ", 0}, {nullptr, 0}})
    EXPECT_EQ(LanguageCode(c.name), c.code) << shown(c.name);
  // From here the family names follow the settings, Ada95 being code 2 and Fortran90 code 6.
  ProjectSetString("Ada_Language", "Ada95", nullptr, 1);
  ProjectSetString("Fortran_Language", "Fortran90", nullptr, 1);
  EXPECT_EQ(LanguageCode("ada"), 2);
  EXPECT_EQ(LanguageCode("ftn"), 6);
  ProjectSetString("Ada_Language", "ada", nullptr, 1);  // names the family again: no version
  EXPECT_EQ(LanguageCode("ada"), 0);
  // Indexed by code. Versions of one family share a bit: codes 1 and 2 give 1, codes 3 and 4 give
  // 2, codes 5 to 7 give 4, then 8, 16 and 32 stand alone. Together they make 63, the full mask
  // the listing tests pass. The codes 0 and 11 on either side of the range give no bit and no
  // name.
  const int bits[] = {0, 1, 1, 2, 2, 4, 4, 4, 8, 16, 32, 0};
  for (int code = 0; code <= 11; code++) {
    EXPECT_EQ(LanguageMaskBit(code), bits[code]) << code;
    EXPECT_EQ(LanguageName(code) != nullptr, code >= 1 && code <= 10) << code;
  }
  EXPECT_STREQ(LanguageName(4), "C++");
  EXPECT_STREQ(LanguageName(7), "Fortran95");
  qdb_pDatabaseSet(nullptr, 0, 0);
}

class Sources : public ProjectDb {
 protected:
  // The database lies in the folder db of the temporary folder, so a source kept as "a.c" has the
  // absolute name temp.at("db/a.c").
  Sources() : ProjectDb(0, "db/x.qdb", 3) {}
};

TEST_F(Sources, FileLanguage) {
  // set runs on an empty store that already holds the sources, and file is the name then asked
  // for.
  struct Case {
    const char *what;
    std::function<void()> set;
    const char *file;
    int code;
  };
  const std::vector<Case> cases = {
      {"with case first", [] { setList("Extensions", {".C=C++", ".c=C"}); }, "x.C", 4},
      {"with case first, lower", [] { setList("Extensions", {".C=C++", ".c=C"}); }, "x.c", 3},
      {"then without case", [] { setList("Extensions", {".cpp=C++"}); }, "y.CPP", 4},
      {"the whole extension before =", [] { setList("Extensions", {".cpp=C++"}); }, "z.c", 0},
      {"not a longer extension", [] { setList("Extensions", {".c=C"}); }, "z.cpp", 0},
      {"the file's own Language", [] { setList("Extensions", {".cpp=C++"}); ProjectSetString("Language", "C", "w.cpp", 1); }, "w.cpp", 3},
      {"Ada is Ada 83", [] { setList("Extensions", {".ada=Ada"}); }, "a.ada", 1},
      {"Ada follows Ada_Language", [] { setList("Extensions", {".ada=Ada"}); ProjectSetString("Ada_Language", "Ada95", nullptr, 1); }, "a.ada", 2},
      {"Fortran follows Fortran_Language", [] { setList("Extensions", {".f=Fortran"}); ProjectSetString("Fortran_Language", "Fortran90", nullptr, 1); }, "b.f", 6},
      {"an alias", [] { setList("Extensions", {".f=F77"}); }, "b.f", 5},
      {"an unknown name", [] { setList("Extensions", {".cob=Cobol"}); }, "c.cob", 0},
      {"no extension in several languages", [] { setList("Extensions", {".c=C"}); }, "Makefile", 0},
      {"a dot in a folder only", [] { setList("Extensions", {".d=C"}); }, "src.d/Makefile", 0},
      {"no source", [] { setList("Extensions", {".c=C"}); }, "other.c", 0},
  };
  for (const Case &c : cases) {
    // Without a fresh store, the Ada_Language of one case or the Language set on w.cpp would still
    // be there in the cases after it.
    ASSERT_EQ(Qdb::Project::Read(), 4);  // the empty store again
    // other.c is left out on purpose: its case maps .c to C and still expects 0, because the file
    // is no source.
    for (const char *name : {"x.C", "x.c", "y.CPP", "z.c", "z.cpp", "w.cpp", "a.ada", "b.f", "c.cob", "Makefile", "src.d/Makefile"})
      AddSource(name);
    c.set();
    EXPECT_EQ(FileLanguage(c.file), c.code) << c.what;
  }
}

TEST_F(Sources, ListingByLanguageMask) {
  // d.xyz has no mapping and so no language. The names go in unsorted, while the listing is
  // expected in name order.
  setList("Extensions", {".c=C", ".cpp=C++", ".ada=Ada"});
  for (const char *name : {"d.xyz", "c.ada", "b.cpp", "a.c"}) AddSource(name);
  struct Case {
    int mask;
    int absolute;
    std::string names;
  };
  const std::string dir = temp.at("db/");
  // Mask 2 takes C and C++ together. Only the full mask 63 lists d.xyz, which has no language; 62
  // lacks just the Ada bit and yet drops d.xyz along with c.ada.
  for (const Case &c : std::vector<Case>{{2, 0, "a.c,b.cpp"}, {1, 0, "c.ada"}, {63, 0, "a.c,b.cpp,c.ada,d.xyz"},
                                         {62, 0, "a.c,b.cpp"}, {4, 0, ""}, {1, 1, dir + "c.ada"}}) {
    const char **names = nullptr;
    const int count = ProjectSources::List(&names, c.mask, c.absolute);
    EXPECT_EQ(joined(names, count), c.names) << c.mask;
    // A null follows the last name, even in the empty list of mask 4. With no place for the names,
    // the call still gives the count.
    EXPECT_EQ(names[count], nullptr);
    EXPECT_EQ(ProjectSources::List(nullptr, c.mask, c.absolute), count);
  }
}

TEST_F(Sources, AddExtensionKeepsOneMappingPerExtensionSorted) {
  // Two spellings of one extension, and an entry without "=".
  setList("Extensions", {".h=C++", ".c=C", ".H=C++", "junk", ".cpp=C++"});
  // Code 0 takes a mapping away, and the extension is compared without case, so both .h and .H go.
  // The rewritten list is sorted and no longer has "junk".
  AddExtension(".H", 0);
  const char **values = nullptr;
  int count = GetExtensions(&values);
  EXPECT_EQ(joined(values, count), ".c=C,.cpp=C++");
  AddExtension(".ada", 2);
  AddExtension(".C", 3);  // replaces .c
  count = GetExtensions(&values);
  // The order ignores case too: by bytes .C would come before .ada. The new spelling .C stands in
  // place of .c.
  EXPECT_EQ(joined(values, count), ".ada=Ada95,.C=C,.cpp=C++");
}

TEST_F(Sources, TablesSurviveAWriteAndNamesCompareByteForByte) {
  // AddSource gives null for a name that is already a source, so the non-null results show that
  // a.c and A.c are two sources.
  ASSERT_NE(AddSource("a.c"), nullptr);
  EXPECT_NE(AddSource("A.c"), nullptr);
  EXPECT_EQ(AddSource("a.c"), nullptr);
  EXPECT_EQ(AddSource(temp.at("db/a.c").c_str()), nullptr);  // the same file, by its absolute name
  // An absolute name finds the source, and the name comes back as it was kept, relative to the
  // database's folder. A name that is no source gives null.
  EXPECT_STREQ(SourceName(temp.at("db/a.c").c_str(), 0), "a.c");
  EXPECT_EQ(SourceName(temp.at("db/B.c").c_str(), 0), nullptr);
  writeAndReopen();
  const char **names = nullptr;
  EXPECT_EQ(joined(names, ProjectSources::List(&names, 63, 0)), "A.c,a.c");
  // The removal is written and read back as well, so a source left behind in the file would show
  // up in the listing again.
  RemoveSource("A.c");
  writeAndReopen();
  EXPECT_EQ(joined(names, ProjectSources::List(&names, 63, 0)), "a.c");
}

TEST_F(Sources, DependsKeepOnlySourcesAndACountOfZeroDeletes) {
  AddSource("a.c");
  AddSource("b.c");
  const char *list[] = {"b.c", "nosource.c", temp.at("db/a.c").c_str()};
  const std::string absoluteA = temp.at("db/a.c");
  list[2] = absoluteA.c_str();
  SetDepends("a.c", list, 3);
  const char **values = nullptr;
  int count = GetDepends("a.c", &values);
  // nosource.c is dropped, the absolute name comes back as the kept a.c, and the order given
  // stays. A file may be listed as depending on itself.
  EXPECT_EQ(joined(values, count), "b.c,a.c");
  SetDepends("a.c", list, 0);
  // The list is gone rather than empty: the result is -1, not 0.
  EXPECT_EQ(GetDepends("a.c", &values), -1);
}

TEST_F(Sources, ConvertRELtoABS) {
  // Null and the empty name have no absolute form. An absolute name stays as it is, and a relative
  // one is resolved against the database's folder, with ".." folded away.
  EXPECT_EQ(ConvertRELtoABS(nullptr), nullptr);
  EXPECT_EQ(ConvertRELtoABS(""), nullptr);
  EXPECT_EQ(shown(ConvertRELtoABS("/abs/x.c")), "\"/abs/x.c\"");
  EXPECT_EQ(shown(ConvertRELtoABS("src/../x.c")), shown(temp.at("db/x.c").c_str()));
}

// --- against the database's file records ---

class SourceRecords : public ::testing::Test {
 protected:
  DbFixture db{0, 2};
  // A file on disk below the database's folder, written as a record by an update; its absolute name.
  std::string recorded(const std::string &name) {
    // The file is on disk before the update records it. Each call runs an update of its own, and
    // the records of earlier calls stay, so a test can build up several files.
    const std::string path = db.path(name);
    writeOldFile(path, "int x;\n");
    db.begin();
    db.file(path, "c code file");
    db.endFile();
    db.end();
    return path;
  }
  int state(const std::string &name) {
    // The -1 shows up in the comparison if the call leaves the state unset.
    int s = -1;
    qdb_pSourceState(nullptr, name.c_str(), &s);
    return s;
  }
};

TEST_F(SourceRecords, AddingASourceMarksItsRecordChanged) {
  const std::string a = recorded("a.c");
  QdbFile *record = qdb_fFileLookup(qdbDbCurrent(), a.c_str());
  ASSERT_NE(record, nullptr);
  EXPECT_NE(qdb_fFileModtime(record), 0u);
  EXPECT_EQ(state(a), QDB_P_UNKNOWN);  // a record that is no source
  // Marking sets the recorded time to 0 and also makes the file a source: the state goes from
  // unknown to changed. The record pointer fetched before the call is still the one to read.
  qdbFileMarkChanged(a.c_str());
  EXPECT_EQ(qdb_fFileModtime(record), 0u);
  EXPECT_EQ(state(a), QDB_P_CHANGED);

  const std::string b = recorded("b.c");
  // Adding through the public call clears the recorded time as well, so the file counts as changed
  // at once.
  qdb_pSourceAdd(b.c_str());
  EXPECT_STREQ(SourceName(b.c_str(), 1), b.c_str());
  EXPECT_EQ(qdb_fFileModtime(qdb_fFileLookup(qdbDbCurrent(), b.c_str())), 0u);
}

TEST_F(SourceRecords, ANameWithoutExtensionTakesTheSingleLanguagesDefault) {
  // The same name gives 0 in the multi-language project above; here it gets code 4, C++.
  AddSource("Makefile");
  EXPECT_EQ(FileLanguage("Makefile"), 4);
}

TEST_F(SourceRecords, RawStatesMapToThePublicOnes) {
  const std::string unchanged = recorded("unchanged.c");
  const std::string changed = recorded("changed.c");
  const std::string gone = recorded("gone.c");
  // AddSource leaves the record's time alone, unlike qdb_pSourceAdd, so unchanged.c can stay
  // unchanged. Touching one file and removing another from disk then gives the other states.
  for (const std::string &name : {unchanged, changed, gone}) AddSource(name.c_str());
  AddSource(db.path("new.c").c_str());  // no record, not on disk
  TouchSource(changed.c_str());
  fs::remove(gone);
  struct Case {
    std::string name;
    int raw;
    int state;
  };
  // none.c was never added; being no source goes ahead of having no record, which new.c shows as
  // RAW_NEW.
  for (const Case &c : std::vector<Case>{{unchanged, RAW_UNCHANGED, QDB_P_UNCHANGED},
                                         {changed, RAW_CHANGED, QDB_P_CHANGED},
                                         {gone, RAW_NOT_FOUND, QDB_P_NOT_FOUND},
                                         {db.path("new.c"), RAW_NEW, QDB_P_NEW},
                                         {db.path("none.c"), RAW_NOT_SOURCE, QDB_P_UNKNOWN}}) {
    EXPECT_EQ(SourceStateRaw(c.name.c_str()), c.raw) << c.name;
    EXPECT_EQ(state(c.name), c.state) << c.name;
  }
}

TEST_F(SourceRecords, TheDependencyPass) {
  std::map<std::string, std::string> path;
  for (const char *n : {"a.c", "b.c", "c.c", "d.c", "e.c", "f.c"}) {
    path[n] = recorded(n);
    AddSource(path[n].c_str());
  }
  auto depends = [&](const char *file, std::initializer_list<const char *> on) {
    // All names are collected before any c_str is taken, since a growing vector moves its strings
    // and would leave the earlier pointers dangling.
    std::vector<std::string> names;
    for (const char *n : on) names.push_back(path[n]);
    std::vector<const char *> items;
    for (const std::string &n : names) items.push_back(n.c_str());
    SetDepends(path[file].c_str(), items.data(), int(items.size()));
  };
  depends("b.c", {"a.c"});
  depends("c.c", {"b.c"});
  depends("e.c", {"f.c"});  // e and f depend on each other, f also on a
  depends("f.c", {"e.c", "a.c"});
  // Lists each source as name=code with the folder cut off. In the raw codes 0 is changed, 1
  // dependent and 5 unchanged.
  const auto states = [&](int absolute) {
    const char **names = nullptr;
    int *codes = nullptr;
    const int n = CheckStates(&names, &codes, 63, absolute);
    std::string s;
    for (int i = 0; i < n; i++) s.append(fs::path(names[i]).filename().string()).append("=").append(std::to_string(codes[i])).append(" ");
    return s;
  };
  EXPECT_EQ(states(0), "a.c=5 b.c=5 c.c=5 d.c=5 e.c=5 f.c=5 ");
  TouchSource(path["a.c"].c_str());
  // b depends on a directly, c through b, f directly and e through f. The circle of e and f does
  // not keep the pass from ending, and d, which depends on nothing, stays 5.
  EXPECT_EQ(states(0), "a.c=0 b.c=1 c.c=1 d.c=5 e.c=1 f.c=1 ");
  const char **names = nullptr;
  int *codes = nullptr;
  int count = 0;
  // The public call runs the same pass and turns the raw 0, 1 and 5 into its own codes; index 3 is
  // d.c.
  qdb_pSourceStates(&names, &codes, 63, &count, 0);
  ASSERT_EQ(count, 6);
  EXPECT_EQ(codes[0], QDB_P_CHANGED);
  EXPECT_EQ(codes[1], QDB_P_DEPENDENT);
  EXPECT_EQ(codes[3], QDB_P_UNCHANGED);
}

TEST_F(SourceRecords, KeptRelativeNamesMatchNoAbsoluteKey) {
  for (const char *n : {"a.c", "b.c"}) {
    recorded(n);
    AddSource(n);  // kept relative
  }
  const char *onA[] = {"a.c"};
  SetDepends("b.c", onA, 1);
  TouchSource("a.c");
  const char **names = nullptr;
  int *codes = nullptr;
  // Asked for absolute names, the pass does not match the relative a.c in the list of b.c, so b.c
  // stays unchanged. The change of a.c itself is found either way, and with relative names b.c
  // becomes dependent.
  ASSERT_EQ(CheckStates(&names, &codes, 63, 1), 2);
  EXPECT_EQ(codes[0], RAW_CHANGED);
  EXPECT_EQ(codes[1], RAW_UNCHANGED);
  ASSERT_EQ(CheckStates(&names, &codes, 63, 0), 2);
  EXPECT_EQ(codes[1], RAW_DEPENDENT);
}

TEST_F(SourceRecords, ASourcesLibraryIsWhatTheDatabaseLayerGives) {
  const std::string a = recorded("a.c");
  const std::string b = recorded("b.c");
  AddSource("a.c");
  AddSource(b.c_str());
  // One source is kept relative and the other absolute, and the library must reach the file record
  // from both. Writing and reopening makes the answers come from the file.
  qdb_pSetFileLibrary("a.c", "Core");
  qdb_pSetFileLibrary(b.c_str(), "Extra");
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  db.reopen();
  EXPECT_EQ(shown(qdb_pGetFileLibrary("a.c")), "\"Core\"");
  EXPECT_EQ(shown(qdbFileLibraryName(a.c_str())), "\"Core\"");
  EXPECT_EQ(shown(qdbFileLibraryName(b.c_str())), "\"Extra\"");
  const char **libraries = nullptr;
  int32_t count = 0;
  qdb_lProjectListLibrary(&libraries, &count);
  EXPECT_EQ(joined(libraries, count), "Core,Extra");
  // A null library takes the assignment away, and the database layer sees that without another
  // write.
  qdb_pSetFileLibrary("a.c", nullptr);
  EXPECT_EQ(qdbFileLibraryName(a.c_str()), nullptr);
}

}  // namespace
