// An update of real code gives the database a full analysis gives: openvswitch's sources as its real-code
// test analyses them (every header and every fourth .c file), copied from the tree that test unpacked into
// the build tree. After a full analysis, a header many units include is touched and the project updated,
// then one .c file; after each update the dump must equal the full analysis's line for line (entity numbers
// aside). Touching changes no text, so the first full analysis is a fresh full analysis of the same tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/base/ci_skip.h"
#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

namespace fs = std::filesystem;

// The tree the real-code test unpacked and configured: next to the test programs' folder.
std::string unpackedTree() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/openvswitch/openvswitch";
}

// The files the real-code test analyses by default, relative to the tree, sorted.
std::vector<std::string> defaultSubset(const std::string &tree) {
  std::vector<std::string> every;
  for (const auto &entry : fs::recursive_directory_iterator(tree)) {
    std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".c" || extension == ".h")) every.push_back(entry.path().string());
  }
  std::sort(every.begin(), every.end());
  std::vector<std::string> subset;
  size_t nth = 0;
  for (const std::string &file : every)
    if (fs::path(file).extension() == ".h" || nth++ % 4 == 0) subset.push_back(fs::relative(file, tree).string());
  return subset;
}

class OpenvswitchUpdate : public ::testing::Test {
 protected:
  TempDir dir;
  std::string tree = dir.path() + "/openvswitch";

  std::string run(const std::vector<std::string> &args) {
    QorcResult r = qorc(tree, args);
    EXPECT_EQ(r.code, 0) << r.out.substr(0, 4000);
    return r.out;
  }
  std::string dump() {
    int code = 0;
    std::string text = dumpWithoutNumbers(tree, "proj", &code);
    EXPECT_EQ(code, 0) << text.substr(0, 4000);
    return text;
  }
  void expectUpdateEqualsFull(const std::string &touched, const std::string &full) {
    backdate(tree + "/" + touched, -5);  // newer than its stored time, as an edit would leave it
    run({"proj"});
    std::string updated = dump();
    EXPECT_EQ(updated.size(), full.size()) << "after touching " << touched;
    EXPECT_TRUE(updated == full) << "after touching " << touched << "\n" << firstDifference(updated, full);
  }
};

TEST_F(OpenvswitchUpdate, AfterAHeaderManyIncludeAndAfterOneCodeFile) {
  const std::string unpacked = unpackedTree();
  if (!fs::exists(unpacked + "/include/odp-netlink.h"))
    SKIP_OR_FAIL_IN_CI("openvswitch is not unpacked in the build tree (its real-code test does that)");
  fs::copy(unpacked, tree, fs::copy_options::recursive);
  std::vector<std::string> files = defaultSubset(tree);
  for (const std::string &f : files) backdate(tree + "/" + f, 30);
  {
    std::ofstream list(tree + "/files.lst");
    for (const std::string &f : files) list << f << "\n";
  }
  run({"proj", "-create", "-files", "@files.lst", "-include", tree, "-include", tree + "/include", "-include",
       tree + "/lib"});
  const std::string full = dump();
  ASSERT_GT(full.size(), 1000000u);
  // lib/hash.h is included by about sixty .c files and by headers; lib/flow.c is the largest code file.
  ASSERT_NE(std::find(files.begin(), files.end(), "lib/hash.h"), files.end());
  expectUpdateEqualsFull("lib/hash.h", full);
  auto code = std::find_if(files.begin(), files.end(),
                           [](const std::string &f) { return f.rfind("lib/", 0) == 0 && fs::path(f).extension() == ".c"; });
  ASSERT_NE(code, files.end());
  expectUpdateEqualsFull(*code, full);
}

}  // namespace
