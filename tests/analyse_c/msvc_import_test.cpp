/*
 * Checks that Visual C++ project, workspace and solution files are read into lists of files,
 * include directories and definitions, and that these lists are synchronised into the project's
 * settings. The base fixture writes the project files into a folder, and the first tests ask an
 * Msvc object about them directly. The synchronising tests point the settings at hello.dsp, call
 * qorcSyncMsvc(), which gives 1 when it changed something and 0 otherwise, and read the settings
 * back. Messages arrive in the shared HostLog, so it is cleared around each test.
 */
#include "analyse_c/msvc_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analyse_c/msvc_xml.h"
#include "project/c_settings.h"
#include "tests/analyse_c/host_log.h"
#include "tests/analyse_c/msvc_files.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Names = std::vector<std::string>;

class MsvcImport : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    HostLog::clear();
    // Creates "vc" as well as "vc/sub"; the project files written next need the folder to exist.
    std::filesystem::create_directories(db.path("vc/sub"));
    writeFile(db.path("vc/hello.dsp"), kDsp);
    writeFile(db.path("vc/hello.vcproj"), kVcproj);
  }
  void TearDown() override {
    qorcClearMsgFunc();
    HostLog::clear();
  }
  // Copies a list that ends with a null pointer. A null list gives no names, so it compares equal
  // to an empty one.
  static Names listed(const char **list) {
    Names out;
    for (int i = 0; list && list[i]; i++) out.push_back(list[i]);
    return out;
  }
};

TEST_F(MsvcImport, VisualCpp6Project) {
  Msvc m(db.path("vc/hello.dsp").c_str());
  ASSERT_EQ(listed(m.ListProjects()), (Names{db.path("vc/hello.dsp")}));
  EXPECT_EQ(listed(m.ListConfigurations(nullptr)), (Names{"Win32 Debug", "Win32 Release"}));
  EXPECT_EQ(m.projects[0]->defaultConfiguration, "Win32 Debug");
  // A configuration may be named with or without the project's name in front; both give the same
  // files. debugonly.c is missing because Release excludes it.
  Names release = listed(m.ListFiles("hello - Win32 Release", nullptr));
  EXPECT_EQ(release, (Names{db.path("vc/hello.c")}));
  EXPECT_EQ(listed(m.ListFiles("Win32 Release", nullptr)), release);
  EXPECT_EQ(listed(m.ListFiles(nullptr, nullptr)), (Names{db.path("vc/hello.c"), db.path("vc/sub/debugonly.c")}));
  // "..\inc" is resolved against the project's folder "vc", which leaves "inc" beside it, with the
  // dots gone and forward slashes.
  EXPECT_EQ(listed(m.ListIncludes("Win32 Debug", nullptr, nullptr, 0)), (Names{db.path("inc")}));
  EXPECT_EQ(listed(m.ListDefines("Win32 Debug", nullptr, nullptr)), (Names{"WIN32", "_DEBUG"}));
  // The forced include is listed with its full path although no pre.h was written.
  EXPECT_EQ(listed(m.ListAutoIncludes("Win32 Debug", nullptr, nullptr)), (Names{db.path("vc/pre.h")}));
  EXPECT_EQ(listed(m.ListIncludes("Win32 Release", nullptr, nullptr, 0)), Names{});  // unquoted /I skipped
  EXPECT_EQ(listed(m.ListDefines("Win32 Release", nullptr, nullptr)), (Names{"NDEBUG"}));
  std::string file = db.path("vc/sub/debugonly.c");
  // With a file given, only that file's own definitions come back, without WIN32 and _DEBUG from
  // the project.
  EXPECT_EQ(listed(m.ListDefines("Win32 Debug", file.c_str(), nullptr)), (Names{"ONLY_HERE"}));
  EXPECT_EQ(listed(m.ListFiles("Win32 Debug", "NO SUCH PROJECT")), Names{});
}

TEST_F(MsvcImport, VisualCpp7Project) {
  Msvc m(db.path("vc/hello.vcproj").c_str());
  ASSERT_EQ(m.projects.size(), 1u);
  EXPECT_EQ(listed(m.ListConfigurations(nullptr)), (Names{"Debug|Win32", "Release|Win32"}));
  // The list comes from the compiler's tool alone; LINKER belongs to the linker's.
  EXPECT_EQ(listed(m.ListDefines("Debug|Win32", nullptr, nullptr)), (Names{"WIN32", "_DEBUG"}));
  EXPECT_EQ(listed(m.ListIncludes("Debug|Win32", nullptr, nullptr, 0)), (Names{db.path("inc")}));
  EXPECT_EQ(listed(m.ListDefines("Release|Win32", nullptr, nullptr)), (Names{"\"NDEBUG\""}));  // no macro: quotes kept
  EXPECT_EQ(listed(m.ListFiles("Debug|Win32", nullptr)),
            (Names{db.path("vc/hello.c"), db.path("vc/sub/deep.cpp"), db.path("vc/top.h")}));
  EXPECT_EQ(listed(m.ListFiles("Release|Win32", nullptr)), (Names{db.path("vc/sub/deep.cpp"), db.path("vc/top.h")}));
  // The cast holds only because a .vcproj file is read into an Msvc7.
  auto *p7 = static_cast<Msvc7 *>(m.projects[0].get());
  // No solution was read, so $(SolutionName) falls back to "hello". The configuration is split at
  // its bar into "Debug" and "Win32", and the extension comes without its dot.
  EXPECT_EQ(p7->Expand("$(SolutionName)|$(ConfigurationName)|$(PlatformName)|$(InputExt)", "Debug|Win32", nullptr),
            "hello|Debug|Win32|vcproj");
}

TEST_F(MsvcImport, WorkspacesAndSolutions) {
  std::filesystem::create_directories(db.path("vc/two"));
  writeFile(db.path("vc/two/two.dsp"), kDsp);
  writeFile(db.path("vc/all.dsw"), kTwoProjectDsw);
  Msvc w(db.path("vc/all.dsw").c_str());
  EXPECT_EQ(listed(w.ListProjects()), (Names{db.path("vc/hello.dsp"), db.path("vc/two/two.dsp")}));
  // Only the .vcproj entry becomes a project; the .csproj one is passed over.
  writeFile(db.path("vc/all.sln"),
            "Project(\"{8BC9CEB8}\") = \"hello\", \"hello.vcproj\", \"{1}\"\nEndProject\n"
            "Project(\"{FAE04EC0}\") = \"cs\", \"cs\\cs.csproj\", \"{2}\"\nEndProject\n");
  Msvc s(db.path("vc/all.sln").c_str());
  EXPECT_EQ(listed(s.ListProjects()), (Names{db.path("vc/hello.vcproj")}));
  auto *p7 = static_cast<Msvc7 *>(s.projects[0].get());
  EXPECT_EQ(p7->Expand("$(SolutionFileName)", "Debug|Win32", nullptr), "all.sln");
  Msvc none(db.path("vc/readme.txt").c_str());
  EXPECT_TRUE(none.projects.empty());
}

TEST_F(MsvcImport, EveryPrefixOfAProjectFileReads) {
  for (const char *fixture : {kVcproj, kDsp}) {
    std::string text = fixture;
    std::string name = db.path(fixture == kVcproj ? "vc/cut.vcproj" : "vc/cut.dsp");
    // Runs from the empty text to the whole one, so the cut falls at each position once. A project
    // object must come out each time, and ListFiles() only has to return; its result is not
    // compared.
    for (size_t n = 0; n <= text.size(); n++) {
      writeFile(name, text.substr(0, n));
      Msvc m(name.c_str());
      EXPECT_EQ(m.projects.size(), 1u);
      m.ListFiles(nullptr, nullptr);
    }
  }
  Xml xml("<a x='1' y=\"&lt;&amp;&gt;\"><b/>text<c>t</c></a>");
  std::vector<int> events;
  for (int e = xml.Next(); e != Xml::End; e = xml.Next()) {
    events.push_back(e);
    if (e == Xml::ElementStart && xml.Name() == "a") xml.Enter();
    if (e == Xml::Attribute && xml.Name() == "y") {
      EXPECT_EQ(xml.Value(), "<&>");
    }
  }
  // In order: start of a, its attributes x and y, start of b, the text, start of c, end of a. The
  // "t" inside c gives no event.
  EXPECT_EQ(events, (std::vector<int>{2, 0, 0, 2, 1, 2, 3}));  // b and c not entered: skipped whole
}

class MsvcSync : public MsvcImport {
 protected:
  // The settings are made after the base SetUp() has written hello.dsp. No target is chosen, so
  // the project's default, Win32 Debug, applies.
  void SetUp() override {
    MsvcImport::SetUp();
    writeFile(db.path("vc/hello.c"), "\n");
    writeFile(db.path("vc/sub/debugonly.c"), "\n");
    cProjSetMSVCSync(1);
    cProjSetMSVCProject(db.path("vc/hello.dsp").c_str());
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
  }
  Names sources() {
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, 1);
    return Names(names, names + count);
  }
  Names defines(const std::string &file) {
    const char **list = nullptr;
    int count = 0;
    // A failing getter gives an empty list, so a test cannot tell it from a file without
    // definitions.
    if (cProjGetDefines(&list, &count, file.c_str(), 1) != 0) return {};
    return Names(list, list + count);
  }
  // A list getter's entries at the project level (no file).
  template <typename Get>
  static Names projectLevel(Get get) {
    // The getters take their arguments in different orders, so each caller wraps its own in a
    // lambda that needs only the list and the count.
    const char **list = nullptr;
    int count = 0;
    if (get(&list, &count) != 0 || !list) return {};
    return Names(list, list + count);
  }
};

TEST_F(MsvcSync, ImportsOnceAndRemovesExactlyWhatItImported) {
  std::string own = db.path("mine.c");
  writeFile(own, "\n");
  const char *mine[] = {own.c_str(), nullptr};
  cProjSetSources(mine, 1);
  EXPECT_EQ(qorcSyncMsvc(), 1);
  EXPECT_EQ(sources(), (Names{own, db.path("vc/hello.c"), db.path("vc/sub/debugonly.c")}));
  std::string hello = db.path("vc/hello.c");
  EXPECT_EQ(defines(hello), (Names{"WIN32", "_DEBUG"}));
  // Nothing has changed since the first call, so the second reports no change.
  EXPECT_EQ(qorcSyncMsvc(), 0);

  // Adds MINE to the imported definitions, as a user editing the list would. Once the import of
  // definitions is off, the next call must take out WIN32 and _DEBUG and leave MINE.
  Names withMine = defines(hello);
  withMine.push_back("MINE");
  std::vector<const char *> p;
  // These pointers lead into the strings of withMine, which must not change until the call is
  // done.
  for (const std::string &d : withMine) p.push_back(d.c_str());
  cProjSetDefines(p.data(), int(withMine.size()), hello.c_str());
  cProjSetMSVCImportDefines(0);
  EXPECT_EQ(qorcSyncMsvc(), 1);
  EXPECT_EQ(defines(hello), (Names{"MINE"}));

  EXPECT_EQ(qorcUnsyncMsvc(0), 0);
  EXPECT_EQ(sources(), (Names{own}));
  EXPECT_EQ(cProjGetMSVCSync(), 0);
  EXPECT_TRUE(HostLog::events.empty());
}

TEST_F(MsvcSync, TheProjectLevelCarriesTheProjectsOwnSettings) {
  const char *mine[] = {"MINE=1", nullptr};
  cProjSetDefines(mine, 1, nullptr);
  const auto definesHere = [] {
    return projectLevel([](const char ***l, int *n) { return cProjGetDefines(l, n, nullptr, 1); });
  };
  const auto synchronisedDefines = [] {
    return projectLevel([](const char ***l, int *n) { return cProjGetMSVCDefines(nullptr, l, n); });
  };
  const auto synchronisedIncludes = [] {
    return projectLevel([](const char ***l, int *n) { return cProjGetMSVCIncludes(nullptr, l, n); });
  };
  EXPECT_EQ(qorcSyncMsvc(), 1);
  // The project's definitions and include directories for the default configuration (Win32 Debug), not
  // the one of a single file.
  EXPECT_EQ(synchronisedDefines(), (Names{"WIN32", "_DEBUG"}));
  EXPECT_EQ(definesHere(), (Names{"MINE=1", "WIN32", "_DEBUG"}));
  EXPECT_EQ(synchronisedIncludes(), (Names{db.path("inc")}));
  const char **list = nullptr;
  int count = 0;
  ASSERT_EQ(cProjGetDefines(&list, &count, nullptr, 0), 0);  // left out where the caller asks so
  EXPECT_EQ(Names(list, list + count), Names{"MINE=1"});
  EXPECT_EQ(qorcSyncMsvc(), 0);  // nothing new
  cProjSetMSVCImportDefines(0);
  EXPECT_EQ(qorcSyncMsvc(), 1);
  EXPECT_EQ(definesHere(), Names{"MINE=1"});  // what the synchronisation added is gone again
  EXPECT_TRUE(synchronisedDefines().empty());
  EXPECT_EQ(qorcUnsyncMsvc(1), 0);
  EXPECT_TRUE(synchronisedIncludes().empty());
}

TEST_F(MsvcSync, WhatCannotBeReadChangesNothing) {
  EXPECT_EQ(qorcSyncMsvc(), 1);
  Names before = sources();
  // A project that does not exist, a file of an unknown type, and a readable project without the
  // wanted configuration. Each must give exactly one message, naming the project file even when
  // only the configuration is at fault.
  struct Case {
    std::string project, target, reported;
  } cases[] = {
      {db.path("vc/gone.dsp"), "", db.path("vc/gone.dsp")},
      {db.path("vc/readme.txt"), "", db.path("vc/readme.txt")},
      {db.path("vc/hello.dsp"), "Win32 Profile", db.path("vc/hello.dsp")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.project + " " + c.target);
    // The codes are compared as a whole list, so the message of the previous case has to go first.
    HostLog::clear();
    cProjSetMSVCProject(c.project.c_str());
    cProjSetMSVCTarget(c.target.empty() ? nullptr : c.target.c_str());
    // The default target is used just when the case names none; otherwise "Win32 Profile" has to
    // be looked up and not found.
    cProjSetMSVCUseDefaultTarget(c.target.empty());
    EXPECT_EQ(qorcSyncMsvc(), 0);
    EXPECT_EQ(sources(), before);
    ASSERT_EQ(HostLog::codes(), (std::vector<int>{QORC_MSG_OPEN_FILE_ERROR}));
    EXPECT_EQ(HostLog::events[0].file, c.reported);
  }
}

}  // namespace
