// The layer order of the code folders: a file includes only its own folder and folders to its left, so
// that the database never depends on the project settings, the settings never on an analyser, and so on
// up to the programs; inside a folder that declares an order its parts keep it the same way, and no two
// modules of one folder include each other. The libraries link, and their undefined symbols reach, only
// libraries to their left. Tests and benchmarks stand outside the order and may include anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/layers/layering_check.h"

namespace {

namespace fs = std::filesystem;
using layering::listed;

fs::path sourceRoot() { return fs::path(QORVEX_TEST_FIXTURES).parent_path().parent_path(); }
fs::path fixtureRoot() { return fs::path(QORVEX_TEST_FIXTURES) / "layering"; }

TEST(Layering, EveryCodeFolderIncludesOnlyFoldersToItsLeft) {
  const fs::path root = sourceRoot();
  ASSERT_TRUE(fs::is_directory(root / "qdb")) << root;
  const std::vector<std::string> faults = layering::includeFaults(root);
  EXPECT_TRUE(faults.empty()) << listed(faults);
  // The folders that keep an order inside them declare it (a lost declaration would end its check).
  for (const std::string folder : {"ada", "analyse_c", "qdb"})
    EXPECT_FALSE(layering::innerOrder(root, folder).empty()) << folder;
}

TEST(Layering, NoTwoModulesOfAFolderIncludeEachOther) {
  std::vector<std::string> faults;
  for (const layering::Cycle &cycle : layering::moduleCycles(sourceRoot()))
    faults.push_back("modules that include each other, " + cycle.key() + " (" + cycle.path + ")");
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST(Layering, EveryLibraryLinksOnlyLibrariesToItsLeft) {
  const auto all = layering::libraries(sourceRoot());
  ASSERT_TRUE(all.count("qdb") && all.at("qdb").folder == "qdb");
  ASSERT_TRUE(all.count("ada_library") && all.at("ada_library").folder == "ada/library");
  const std::vector<std::string> faults = layering::linkFaults(sourceRoot());
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// The built libraries, "name=file|name=file..." (given by the build), read with nm.
TEST(Layering, EveryLibrarysUndefinedSymbolsAreDefinedToItsLeft) {
#ifndef QORVEX_LAYER_LIBRARIES
  GTEST_SKIP() << "the build gives no library files";
#else
  std::map<std::string, layering::Symbols> symbols;
  std::stringstream files(QORVEX_LAYER_LIBRARIES);
  for (std::string entry; std::getline(files, entry, '|');) {
    const size_t equals = entry.find('=');
    ASSERT_NE(equals, std::string::npos) << entry;
    std::string error;
    symbols[entry.substr(0, equals)] = layering::readSymbols(entry.substr(equals + 1), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(symbols[entry.substr(0, equals)].defined.empty()) << entry;
  }
  // Every library of the code folders is read, so that none escapes the check.
  for (const auto &[name, library] : layering::libraries(sourceRoot()))
    if (!library.program && !library.folder.empty()) {
      EXPECT_TRUE(symbols.count(name)) << name << " is not read";
    }
  const std::vector<std::string> faults = layering::symbolFaults(sourceRoot(), symbols);
  EXPECT_TRUE(faults.empty()) << listed(faults);
#endif
}

// A small tree with includes to the right in each form (qdb/db.cpp line 4 quoted, qdb/query.cpp lines
// 3 and 4 angled and relative), inside ada/, qdb/ and analyse_c/ against their orders, includes to the
// left, within a folder and from a subfolder, and tests and benchmarks that include the programs.
TEST(Layering, TheCheckNamesTheFileAndLineOfAnIncludeToTheRight) {
  const std::vector<std::string> faults = layering::includeFaults(fixtureRoot());
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "ada/library/store.cpp:4: includes \"ada/semantics/actions.h\", ada/semantics is not to "
                        "the left of ada/library",
                        "analyse_c/decl/recorder.cpp:4: includes \"analyse_c/parse/parser.h\", analyse_c/parse is "
                        "not to the left of analyse_c/decl",
                        "analyse_c/pp/macro.cpp:3: includes \"analyse_c/asm/message.h\", analyse_c/asm is not to "
                        "the left of analyse_c/pp",
                        "analyse_c/stray.cpp: in no part of the order inside analyse_c/ (analyse_c/CMakeLists.txt)",
                        "qdb/CMakeLists.txt: the order inside qdb/ names lex, which is neither a subfolder nor a "
                        "module",
                        "qdb/db.cpp:4: includes \"project/settings.h\", project is not to the left of qdb",
                        "qdb/query.cpp: in no part of the order inside qdb/ (qdb/CMakeLists.txt)",
                        "qdb/query.cpp:3: includes <publish/html.h>, publish is not to the left of qdb",
                        "qdb/query.cpp:4: includes \"../publish/html.h\", publish is not to the left of qdb",
                        "qdb/store/disk.cpp:4: includes \"qdb/index/entity.h\", qdb/index is not to the left of "
                        "qdb/store",
                    }))
      << listed(faults);
}

TEST(Layering, SiblingsAndTheFoldersOutsideTheOrderAreRefused) {
  TempDir temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "qgraph");
  fs::create_directories(root / "ada/library");
  std::ofstream(root / "qgraph/view.cpp") << "#include \"qgraph/view.h\"\n#include \"browse/fields.h\"\n";
  std::ofstream(root / "ada/library/unit.h") << "// an Ada unit\n  #  include \"analyse_c/parser.h\"\n"
                                             << "#include \"tests/base/test_support.h\"\n";
  const std::vector<std::string> faults = layering::includeFaults(root);
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "ada/library/unit.h:2: includes \"analyse_c/parser.h\", analyse_c is not to the left of ada",
                        "ada/library/unit.h:3: includes \"tests/base/test_support.h\", code never includes tests/",
                        "qgraph/view.cpp:2: includes \"browse/fields.h\", browse is not to the left of qgraph",
                    }))
      << listed(faults);
}

// The fixture's settings and code sets include each other (a .cpp with its .h is one module), and so do
// a store and an index module of qdb/, one through its x_internal.h's module.
TEST(Layering, TheCheckNamesTheModulesThatIncludeEachOther) {
  std::vector<std::string> found;
  for (const layering::Cycle &cycle : layering::moduleCycles(fixtureRoot()))
    found.push_back(cycle.key() + " (" + cycle.path + ")");
  EXPECT_EQ(found, (std::vector<std::string>{
                       "project: code_sets settings (project/code_sets.h:3 includes \"project/settings.h\"; "
                       "project/settings.cpp:3 includes \"project/code_sets.h\")",
                       "qdb: index/entity store/disk (qdb/index/entity.h:3 includes \"qdb/store/disk.h\"; "
                       "qdb/store/disk.cpp:4 includes \"qdb/index/entity.h\")",
                   }))
      << listed(found);
}

// The fixture's database links the publisher, and the Ada library the semantic actions to its right.
TEST(Layering, TheCheckNamesTheLinkLineOfALinkToTheRight) {
  const std::vector<std::string> faults = layering::linkFaults(fixtureRoot());
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "ada/CMakeLists.txt:7: ada_library links ada_semantics, ada/semantics is not to the left of "
                        "ada/library",
                        "qdb/CMakeLists.txt:5: qdb links publish, publish is not to the left of qdb",
                    }))
      << listed(faults);
}

// nm's listings of the fixture's libraries: the database calls two functions only the publisher defines
// (as through a hand-written prototype of them), one of base and one of the system; base's members use
// each other.
TEST(Layering, TheCheckNamesTheLibraryOfAnUndefinedSymbolDefinedToItsRight) {
  std::map<std::string, layering::Symbols> symbols;
  for (const std::string name : {"base", "qdb", "publish"}) {
    std::ifstream in(fixtureRoot() / "symbols" / (name + ".nm"));
    std::stringstream text;
    text << in.rdbuf();
    symbols[name] = layering::parseNm(text.str());
  }
  EXPECT_EQ(symbols["base"].undefined, std::set<std::string>{});
  EXPECT_EQ(symbols["base"].defined, (std::set<std::string>{"lsAdd", "lsNew", "strDup"}));
  const std::vector<std::string> faults = layering::symbolFaults(fixtureRoot(), symbols);
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "qdb: undefined symbol Publish::page(int) is defined only by publish, publish is not to "
                        "the left of qdb",
                        "qdb: undefined symbol publishRun is defined only by publish, publish is not to the left "
                        "of qdb",
                    }))
      << listed(faults);
}

// The order a folder declares, read from its CMake file, over one line and over two.
TEST(Layering, TheInnerOrderIsReadFromTheFoldersCMakeFile) {
  using Order = std::vector<std::vector<std::string>>;
  EXPECT_EQ(layering::innerOrder(fixtureRoot(), "ada"), (Order{{"library"}, {"resolve"}, {"semantics"}, {"front"}}));
  EXPECT_EQ(layering::innerOrder(fixtureRoot(), "analyse_c"),
            (Order{{"parse/id_name"}, {"decl"}, {"pp", "asm"}, {"parse"}, {"file_queue"}}));
  EXPECT_EQ(layering::innerOrder(fixtureRoot(), "publish"), Order{});
}

}  // namespace
