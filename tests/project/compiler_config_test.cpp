// Compiler configurations as the settings layer lists them, read from the
// fixture install home beside the tests and from homes made on the spot.
#include "project/compiler_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/keyvalue.h"
#include "base/zothome.h"
#include "tests/base/test_support.h"

namespace {

const std::string kHome = QORVEX_TEST_FIXTURES "/home";
const std::string kFolder = kHome + "/conf/qorvex/compilers/";

std::vector<std::string> texts(const char **array, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.push_back(array[i]);
  EXPECT_EQ(array[count], nullptr) << "the array ends in a null";
  return out;
}

class CompilerConfig : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_directory(kFolder)) << kFolder;
    zothomeSet(kHome.c_str());
  }
};

TEST_F(CompilerConfig, FilesAreTheCfgFilesInNameOrder) {
  const char **files = nullptr;
  int count = -1;
  cCompilerFileList(&files, &count);
  EXPECT_EQ(texts(files, count),
            (std::vector<std::string>{kFolder + "a_gnu.cfg", kFolder + "b_gnu.CFG", kFolder + "keil.cfg",
                                      kFolder + "msvc.cfg", kFolder + "no_name.cfg"}));
}

TEST_F(CompilerConfig, NamesKeepDuplicatesAndSkipFilesWithoutOne) {
  const char **names = nullptr;
  int count = -1;
  cCompilerList(&names, &count);
  // Leading blanks go, trailing ones stay.
  EXPECT_EQ(texts(names, count), (std::vector<std::string>{"GNU C", "GNU C", "Keil C51 ", "Microsoft Visual C++"}));
}

TEST_F(CompilerConfig, LookupsByName) {
  struct Case {
    const char *name;
    const char *file;     // below the folder; null: none
    const char *include;  // null: none
  };
  const Case cases[] = {
      {"Microsoft Visual C++", "msvc.cfg", "/opt/msvc/include;@/opt/msvc/more.lst"},
      {"microsoft visual c++", "msvc.cfg", "/opt/msvc/include;@/opt/msvc/more.lst"},
      {"gnu c", "a_gnu.cfg", "/usr/include"},  // the first of two in name order
      {"Keil C51 ", "keil.cfg", "/keil/inc\n\t/keil/lib"},
      {"Keil C51", nullptr, nullptr},  // the trailing blank is part of the name
      {"Not A Configuration", nullptr, nullptr},
      {"", nullptr, nullptr},
      {nullptr, nullptr, nullptr},  // must not find the file without a name
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(shown(c.name));
    const std::string wantFile = c.file ? kFolder + c.file : std::string();
    EXPECT_EQ(shown(cCompilerFile(c.name)), c.file ? shown(wantFile.c_str()) : "null");
    EXPECT_EQ(shown(cCompilerInclude(c.name)), shown(c.include));
  }
}

TEST_F(CompilerConfig, DefaultNamesTheFixtureConfiguration) {
  EXPECT_STREQ(cCompilerDefault(), "GNU C");  // the system compiler's name, installed here
  EXPECT_NE(cCompilerFile(cCompilerDefault()), nullptr);
}

TEST(CompilerConfigHome, DefaultWithoutGnuCIsTheWindowsCompiler) {
  TempDir home;
  zothomeSet(home.path().c_str());
  const std::string folder = home.at("conf/qorvex/compilers");
  std::filesystem::create_directories(folder);
  writeFile(folder + "/msvc.cfg", "Compiler:Microsoft Visual C++\n");
  writeFile(folder + "/gnu.cfg", "Compiler:gnu c\n");  // letter case counts here
  EXPECT_STREQ(cCompilerDefault(), "Microsoft Visual C++");
  writeFile(folder + "/gnu_c.cfg", "Compiler:GNU C\n");
  EXPECT_STREQ(cCompilerDefault(), "GNU C");
}

TEST_F(CompilerConfig, OneOperationLeavesTheOthersResultsAlone) {
  const char **files = nullptr, **names = nullptr;
  cCompilerFileList(&files, nullptr);
  const char *file = cCompilerFile("GNU C");
  cCompilerList(&names, nullptr);                       // lists the files again
  const char *include = cCompilerInclude("Keil C51 ");  // finds another file
  EXPECT_EQ(std::string(files[4]), kFolder + "no_name.cfg");
  EXPECT_EQ(std::string(file), kFolder + "a_gnu.cfg");
  EXPECT_STREQ(names[2], "Keil C51 ");
  EXPECT_STREQ(include, "/keil/inc\n\t/keil/lib");
}

TEST_F(CompilerConfig, CallersOpenKeyValueFileSurvives) {
  TempDir dir;
  writeFile(dir.at("mine.cfg"), "Mine:yes\n");
  ASSERT_EQ(projOpen(dir.at("mine.cfg").c_str()), 0);
  cCompilerList(nullptr, nullptr);
  EXPECT_EQ(cCompilerFile("no such compiler"), nullptr);  // opens and closes every file
  const char *value = nullptr;
  EXPECT_EQ(projGetString("Mine", &value), 1);
  EXPECT_STREQ(value, "yes");
  EXPECT_EQ(projGetString("Compiler", &value), 0);
  projClose();
}

TEST(CompilerConfigHome, MissingFolderOrUnreadableFilesGiveNothing) {
  TempDir home;
  zothomeSet(home.path().c_str());
  const char **files = nullptr, **names = nullptr;
  int fileCount = -1, nameCount = -1;
  cCompilerFileList(&files, &fileCount);
  cCompilerList(&names, &nameCount);
  EXPECT_EQ(fileCount, 0);
  EXPECT_EQ(files[0], nullptr);
  EXPECT_EQ(nameCount, 0);
  EXPECT_EQ(cCompilerFile("GNU C"), nullptr);
  EXPECT_EQ(cCompilerInclude("GNU C"), nullptr);

  // A folder named like a configuration is listed but cannot be read, so it gives no name;
  // "cfg" is too short to be a configuration file.
  const std::string folder = home.at("conf/qorvex/compilers");
  std::filesystem::create_directories(folder + "/dir.cfg");
  writeFile(folder + "/z.cfg", "Compiler:Z\n");
  writeFile(folder + "/cfg", "Compiler:too short\n");
  cCompilerFileList(&files, &fileCount);
  EXPECT_EQ(texts(files, fileCount), (std::vector<std::string>{folder + "/dir.cfg", folder + "/z.cfg"}));
  cCompilerList(&names, &nameCount);
  EXPECT_EQ(texts(names, nameCount), std::vector<std::string>{"Z"});
}

TEST(CompilerConfigHome, NameOrderWhateverOrderTheFolderGives) {
  // Made in name order: a folder that lists newest first, or by hash, gives another order.
  TempDir home;
  zothomeSet(home.path().c_str());
  const std::string folder = home.at("conf/qorvex/compilers");
  std::filesystem::create_directories(folder);
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'p'; c++) {
    writeFile(folder + "/" + c + ".cfg", std::string("Compiler:") + c + "\n");
    names.emplace_back(1, c);
  }
  const char **list = nullptr;
  int count = 0;
  cCompilerList(&list, &count);
  EXPECT_EQ(texts(list, count), names);
}

}  // namespace
