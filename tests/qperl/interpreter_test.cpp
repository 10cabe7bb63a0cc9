// The embedded interpreter: one per process, made after the stale-file
// cleanup, with the install home's Perl folders at the end of @INC; a
// Qorvex.pm that dies leaves none, and the next request tries afresh.
#include <filesystem>
#include <set>

#include "base/zothome.h"
#include "qperl/cleanup/stale_files.h"
#include "qperl/interpreter.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kArchBin = "bin/linux-x86_64/";

// An install home of its own, with the build's Qorvex.pm unless another text is given.
void makeHome(const TempDir &home, const std::string *qorvexPm = nullptr) {
  const std::string zot = home.at(kArchBin + "Perl/ZOT");
  fs::create_directories(zot);
  if (qorvexPm)
    writeFile(zot + "/Qorvex.pm", *qorvexPm);
  else
    fs::copy_file(kBuildHome + "/" + kArchBin + "Perl/ZOT/Qorvex.pm", zot + "/Qorvex.pm");
}

TEST(Interpreter, WithoutThePerlStartThereIsNone) {
  freshChildren();
  EXPECT_EXIT(std::_Exit(ScriptInterpreter() == nullptr ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(Interpreter, MadeOnceAndTheCleanupRunsOnce) {
  freshChildren();
  EXPECT_EXIT(
      {
        startPerl();
        const bool before = qdbperl_init_delete_runs() == 0;
        interpreter *first = ScriptInterpreter();
        interpreter *second = ScriptInterpreter();
        std::_Exit(before && first && first == second && qdbperl_init_delete_runs() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Interpreter, AQorvexPmThatDiesLeavesNoneAndTheNextCallStartsAfresh) {
  freshChildren();
  TempDir home;
  const std::string dying = "die \"broken layer\\n\";\n";
  const std::string stale = home.at(kArchBin + "Perl/Qorvex.html");
  EXPECT_EXIT(
      {
        makeHome(home, &dying);
        writeFile(stale, "old");
        startPerl();
        zothomeSet(home.path().c_str());
        const bool none = ScriptInterpreter() == nullptr;
        const bool cleaned = !fs::exists(stale);
        writeFile(stale, "old");  // not looked for again
        fs::remove(home.at(kArchBin + "Perl/ZOT/Qorvex.pm"));
        makeHome(home);
        const bool made = ScriptInterpreter() != nullptr;
        std::_Exit(none && cleaned && made && fs::exists(stale) && qdbperl_init_delete_runs() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "broken layer");
}

// In a fresh process with a home of its own: 0 when @INC ends with the home's folders and a module
// planted in Perl/ZOT that Perl's own library holds too loads from Perl's own.
int installFolders(const TempDir &home) {
  makeHome(home);
  fs::create_directories(home.at(kArchBin + "Perl/ZOT/Text"));
  writeFile(home.at(kArchBin + "Perl/ZOT/Text/Wrap.pm"), "package Text::Wrap; our $planted = 1; 1;\n");
  startPerl();
  zothomeSet(home.path().c_str());
  const std::string zot = home.at(kArchBin + "Perl/ZOT/");
  const std::string perlDir = home.at(kArchBin + "Perl/");
  const bool last = perl("@INC[-2, -1]") == zot + "|" + perlDir;
  const bool ownFirst = perl("index($INC[0], '" + home.path() + "') < 0 ? 1 : 0") == "1";
  const std::string loaded = perl("require Text::Wrap; $INC{'Text/Wrap.pm'}, defined $Text::Wrap::planted");
  return last && ownFirst && loaded.rfind("/usr/", 0) == 0 && loaded.back() == '|' ? 0 : 1;
}

TEST(Interpreter, InstallFoldersComeLastAndPerlsOwnModulesWin) {
  freshChildren();
  TempDir home;
  EXPECT_EXIT(std::_Exit(installFolders(home)), ::testing::ExitedWithCode(0), "");
}

// The stale-file cleanup, in a temporary home: each case lays out files and links below the Perl
// folder, runs the cleanup in a child, and lists what is left.
struct CleanupCase {
  const char *what;
  std::vector<std::string> files;                               // below Perl/
  std::vector<std::pair<std::string, std::string>> links;       // below Perl/ → the same below outside/
  std::set<std::string> left;                                   // below Perl/, files and folders
};

std::set<std::string> below(const std::string &dir) {
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    names.insert(it->path().lexically_relative(dir).string());
  return names;
}

TEST(StaleFiles, ExactlyTheListedFilesGo) {
  const std::vector<std::string> six = {"Qorvex.pm",           "Qorvex.html",           "auto/Qorvex/Api/Api.so",
                                        "auto/Qorvex/Api/Api.sl", "auto/Qorvex/Api/Api.dll", "ZOT/Qorvex/Graph.pm"};
  std::vector<std::string> sixAndMore = six;
  sixAndMore.insert(sixAndMore.end(), {"auto/Qorvex/other.txt", "ZOT/Qorvex.pm", "ZOT/Qorvex/Api.pm"});
  const CleanupCase cases[] = {
      {"the six files and both folders below auto go", six, {}, {"ZOT", "ZOT/Qorvex", "auto"}},
      {"a seventh file keeps auto/Qorvex; the object layer stays",
       sixAndMore,
       {},
       {"ZOT", "ZOT/Qorvex", "ZOT/Qorvex.pm", "ZOT/Qorvex/Api.pm", "auto", "auto/Qorvex", "auto/Qorvex/other.txt"}},
      {"a link named auto is not followed", {}, {{"auto", "auto"}}, {"auto"}},
      {"nor one deeper down", {"auto/Qorvex/x"}, {{"auto/Qorvex/Api", "auto/Qorvex/Api"}},
       {"auto", "auto/Qorvex", "auto/Qorvex/Api", "auto/Qorvex/x"}},
  };
  for (const CleanupCase &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir home, outside;
    const std::string perlDir = home.at(kArchBin + "Perl/");
    fs::create_directories(perlDir);
    for (const std::string &file : c.files) {
      fs::create_directories(fs::path(perlDir + file).parent_path());
      writeFile(perlDir + file, "x");
    }
    // Outside the home, the files the cleanup would delete if it followed a link there.
    for (const std::string &file : six) {
      fs::create_directories(fs::path(outside.at(file)).parent_path());
      writeFile(outside.at(file), "x");
    }
    const std::set<std::string> outsideBefore = below(outside.path());
    for (const auto &[name, target] : c.links) {
      fs::create_directories(fs::path(perlDir + name).parent_path());
      fs::create_directory_symlink(outside.at(target), perlDir + name);
    }
    ChildOutput child = runInChild([&] {
      zothomeSet(home.path().c_str());
      qdbperl_init_delete();
      qdbperl_init_delete();
      std::_Exit(qdbperl_init_delete_runs() == 1 ? 0 : 1);
    });
    EXPECT_EQ(child.status, 0) << child.out;
    EXPECT_EQ(below(perlDir), c.left);
    EXPECT_EQ(below(outside.path()), outsideBefore);
  }
}

}  // namespace
