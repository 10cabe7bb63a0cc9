/*
 * Checks the file module: bringing names to a normal form, splitting and joining them, finding
 * their real letter case, and working on files, folders and temporary entries. Most name tests run
 * first in slash style and then in backslash style, chosen by a setting that the whole process
 * shares and that a scoped FileNameStyle changes for the rest of its block. Texts the module
 * allocates pass through take, which copies and frees them; a few calls write into a buffer of
 * FIL_PATH_MAX bytes instead. Failures are checked by the returned status and by filStatus, which
 * keeps the last recorded one.
 */
#include "base/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Takes over a new text from the module.
std::string take(char *text) {
  // The marker lets a null result be compared like a text and keeps it apart from an empty one,
  // which is a valid answer for several functions.
  if (text == nullptr) return "<null>";
  std::string s = text;
  memFree(text, "test");
  return s;
}

// Runs an "out" operation into a new text.
template <typename F>
std::string out(F call) {
  // Starting from null asks for a new text. A pointer that is already set can mean a caller's
  // buffer, as the sysfileTempName test shows.
  char *text = nullptr;
  call(&text);
  return take(text);
}

struct NameCase {
  const char *path;
  // 1 treats the last component as a file and leaves it open; 0 treats it as a directory and ends
  // it with a separator, so "a//b" gives "a/b" or "a/b/".
  int fileForm;
  const char *expected;
};

void expectStd(const std::vector<NameCase> &cases) {
  for (const NameCase &c : cases)
    EXPECT_EQ(take(filNameStd(c.path, c.fileForm, nullptr)), c.expected)
        << c.path << (c.fileForm ? " (file form)" : " (directory form)");
}

// ---------------------------------------------------------------------------
// Normal form

TEST(FilNameStd, SlashStyleIsTheDefault) {
  // Holds only while tests that ran earlier have put the style back.
  EXPECT_EQ(filNameStyle(), FIL_STYLE_SLASH);
  EXPECT_EQ(filSeparator(), '/');
}

TEST(FilNameStd, SlashStyle) {
  // "." is dropped and ".." removes the component before it. In "a/../../b" the first ".." removes
  // a, and the second finds nothing and stays, giving "../b". An empty path stays empty in
  // directory form too, since a separator alone would name the root.
  expectStd({
      {"/tmp/./a/../b.c", 1, "/tmp/b.c"},
      {"/tmp/./a/../b", 0, "/tmp/b/"},
      {"a//b", 1, "a/b"},
      {"a//b", 0, "a/b/"},
      {"a/b/", 0, "a/b/"},
      {"a/", 1, "a/"},
      {"", 1, ""},
      {"", 0, ""},
      {".", 0, ""},
      {"./a", 1, "a"},
      {"/", 1, "/"},
      {"/", 0, "/"},
      {"//srv/share", 0, "/srv/share/"},
      {"../../x", 1, "../../x"},
      {"..", 0, "../"},
      {"a/../../b", 1, "../b"},
      {"/../x", 1, "/x"},  // the root is its own parent
      {"/a/../..", 0, "/"},
      {".hidden/..x/...", 1, ".hidden/..x/..."},
      // ':' '[' ']' and '\' are ordinary characters of a name.
      {"c:/Users/./x/../y.c", 1, "c:/Users/y.c"},
      {"/tmp/c:/x", 1, "/tmp/c:/x"},
      {"a\\b/c", 1, "a\\b/c"},
      {"disk:[dir.sub]file.c", 1, "disk:[dir.sub]file.c"},
      {"A.h/a.h", 1, "A.h/a.h"},
  });
  EXPECT_EQ(filNameStd(nullptr, 1, nullptr), nullptr);
}

TEST(FilNameStd, BackslashStyle) {
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(filSeparator(), '\\');
  // Square brackets hold a directory list here: dots separate its parts and "-" goes up one, so
  // "[a.b.-.c]x" becomes "\a\c\x". "[.dir]" is relative while "[dir]" starts at the root. Two
  // leading separators introduce a server and survive only with something behind the server name.
  expectStd({
      {"c:/Users/./x/../y.c", 1, "c:\\Users\\y.c"},
      {"a\\b", 0, "a\\b\\"},
      {"C:\\", 1, "C:\\"},
      {"C:\\", 0, "C:\\"},
      {"C:", 0, "C:"},
      {"", 0, ""},
      {"..\\..\\x", 1, "..\\..\\x"},
      {"\\\\srv\\share\\dir\\f.txt", 1, "\\\\srv\\share\\dir\\f.txt"},
      {"\\\\srv", 1, "\\"},
      {"disk:[dir.sub]file.c", 1, "disk:\\dir\\sub\\file.c"},
      {"[.dir]", 0, "dir\\"},
      {"[dir]", 0, "\\dir\\"},
      {"[a.b.-.c]x", 1, "\\a\\c\\x"},
      {"a//b", 1, "a\\b"},
      {"a//b", 0, "a\\b\\"},
      {"/tmp/./a/../b.c", 1, "\\tmp\\b.c"},
      {"C:\\..", 0, "C:\\..\\"},  // no parent to remove: kept
  });
}

TEST(FilNameStd, CallerBufferIsCutNeverOverrun) {
  // 6005 characters, more than the buffer holds. The result must be the first FIL_PATH_MAX - 1 of
  // them, with the last byte left for the ending NUL.
  std::string longPath = "/" + std::string(6000, 'a') + "/b.c";
  auto buffer = std::make_unique<char[]>(FIL_PATH_MAX);
  EXPECT_EQ(filNameStd(longPath.c_str(), 1, buffer.get()), buffer.get());
  EXPECT_EQ(std::strlen(buffer.get()), size_t(FIL_PATH_MAX - 1));
  EXPECT_EQ(std::string(buffer.get()), longPath.substr(0, FIL_PATH_MAX - 1));
  // A new text holds the whole path.
  EXPECT_EQ(take(filNameStd(longPath.c_str(), 1, nullptr)), longPath);
  // The buffer may hold the input.
  std::strcpy(buffer.get(), "/x/./y/../z");
  // Source and target are the same memory, so the function may not overwrite characters it still
  // has to read.
  filNameStd(buffer.get(), 1, buffer.get());
  EXPECT_STREQ(buffer.get(), "/x/z");
}

TEST(FilNameStd, StyleSetIgnoresOtherValues) {
  // 7 is neither style, so the setting in force must stay.
  filNameStyleSet(7);
  EXPECT_EQ(filNameStyle(), FIL_STYLE_SLASH);
}

// ---------------------------------------------------------------------------
// Building and taking names apart

TEST(FilName, BothStyles) {
  // A directory replaces the one in the name, an empty directory removes it and null keeps it. In
  // the same way a null extension keeps the old one and an empty one removes it.
  EXPECT_EQ(out([](char **o) { filName("/out", "src/a.c", "html", o); }), "/out/a.html");
  EXPECT_EQ(out([](char **o) { filName("/out/", "a.c", nullptr, o); }), "/out/a.c");
  EXPECT_EQ(out([](char **o) { filName(nullptr, "src/a.c", "", o); }), "src/a");
  EXPECT_EQ(out([](char **o) { filName("", "src/a.c", "o", o); }), "a.o");
  EXPECT_EQ(out([](char **o) { filName(nullptr, "x:y.c", "o", o); }), "x:y.o");
  // The dot belongs to the directory, so ".o" is added to f instead of replacing what follows the
  // dot.
  EXPECT_EQ(out([](char **o) { filName(nullptr, "d.x/f", "o", o); }), "d.x/f.o");
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(out([](char **o) { filName("C:\\out", "src\\a.c", "html", o); }), "C:\\out\\a.html");
  EXPECT_EQ(out([](char **o) { filName(nullptr, "src\\a.c", "", o); }), "src\\a");
  // The drive in the name gives way to the directory "C:", and no separator is put behind the
  // colon, because "C:\y.o" would be a different file.
  EXPECT_EQ(out([](char **o) { filName("C:", "x:y.c", "o", o); }), "C:y.o");
}

TEST(FilNameShort, AndExtension) {
  EXPECT_STREQ(filNameShort("/x/y.tar.gz"), "y.tar.gz");
  EXPECT_STREQ(filNameExt("/x/y.tar.gz"), "gz");
  EXPECT_STREQ(filNameShort("c:y.c"), "c:y.c");
  // The search for an extension stays within the last component: the dot in "x.d" does not count,
  // and a name without a dot gives null.
  EXPECT_EQ(filNameExt("/x.d/y"), nullptr);
  EXPECT_STREQ(filNameShort("/x/"), "");
  EXPECT_EQ(filNameShort(nullptr), nullptr);
  EXPECT_EQ(filNameExt(nullptr), nullptr);
  std::string longName(5000, 'n');
  // The short name is cut to the module's path limit, even though 5000 characters were passed in.
  EXPECT_EQ(std::strlen(filNameShort(longName.c_str())), size_t(FIL_PATH_MAX - 1));
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_STREQ(filNameShort("C:\\x\\y.tar.gz"), "y.tar.gz");
  EXPECT_STREQ(filNameExt("C:\\x\\y.tar.gz"), "gz");
  EXPECT_STREQ(filNameShort("c:y.c"), "y.c");
}

TEST(FilNameBase, BothStyles) {
  EXPECT_EQ(out([](char **o) { filNameBase("/a/b.c", o); }), "/a");
  EXPECT_EQ(out([](char **o) { filNameBase("/b.c", o); }), "/");
  EXPECT_EQ(out([](char **o) { filNameBase("b.c", o); }), "");
  EXPECT_EQ(out([](char **o) { filNameBase("c:b.c", o); }), "");
  char *none = nullptr;
  // A recognisable value is planted in the status, so the check below can tell that the null path
  // left it alone.
  fil_StatusSet(42);
  EXPECT_EQ(filNameBase(nullptr, &none), FIL_NO_PATH);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(filStatus(), 42);  // not recorded
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  // The root of a drive loses its separator, so "C:\y.c" and "C:y.c" give the same base. In slash
  // style the root "/" is kept, as it would otherwise become empty.
  EXPECT_EQ(out([](char **o) { filNameBase("C:\\y.c", o); }), "C:");
  EXPECT_EQ(out([](char **o) { filNameBase("C:y.c", o); }), "C:");
  EXPECT_EQ(out([](char **o) { filNameBase("y.c", o); }), "");
}

TEST(FilNameDir, JoinsWithOneSeparator) {
  EXPECT_EQ(out([](char **o) { filNameDir("/a", "b", o); }), "/a/b");
  EXPECT_EQ(out([](char **o) { filNameDir("/a/", "b", o); }), "/a/b");
  // An empty directory adds no separator; "/b" would turn a relative name into an absolute one.
  EXPECT_EQ(out([](char **o) { filNameDir("", "b", o); }), "b");
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(out([](char **o) { filNameDir("C:\\a", "b", o); }), "C:\\a\\b");
  EXPECT_EQ(out([](char **o) { filNameDir("C:\\", "b", o); }), "C:\\b");
}

TEST(FilNameSplit, DirectoryAndFile) {
  char *dir = nullptr, *file = nullptr;
  filNameSplit("/a/./b/c.h", &dir, &file);
  EXPECT_EQ(take(dir), "/a/b/");
  EXPECT_EQ(take(file), "c.h");
  // take has freed both texts, so the pointers are cleared before they are passed in again.
  dir = file = nullptr;
  filNameSplit("c.h", &dir, &file);
  EXPECT_EQ(take(dir), "");
  EXPECT_EQ(take(file), "c.h");
  EXPECT_EQ(out([](char **o) { filNameSplit("/a/b", o, nullptr); }), "/a/");
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  dir = file = nullptr;
  filNameSplit("C:/a\\b.c", &dir, &file);
  EXPECT_EQ(take(dir), "C:\\a\\");
  EXPECT_EQ(take(file), "b.c");
}

// A separator at the end is not a component of its own, so "/a/b/c/" also gives "/a/b/". A path of
// ".." has no name to remove and gets another "..", while the root stays the root.
TEST(FilNameParent, RemovesTheLastComponent) {
  struct Case {
    const char *path, *expected;
  };
  for (const Case &c : std::vector<Case>{{"/a/b/c", "/a/b/"},
                                         {"/a/b/c/", "/a/b/"},
                                         {"/", "/"},
                                         {"a", ""},
                                         {"../x", "../"},
                                         {"..", "../../"}})
    EXPECT_EQ(out([&](char **o) { filNameParent(c.path, o); }), c.expected) << c.path;
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(out([](char **o) { filNameParent("C:\\a\\b", o); }), "C:\\a\\");
}

TEST(FilNameEdit, InPlace) {
  struct Case {
    int style;
    const char *path, *stripped, *cleaned;
  };
  for (const Case &c : std::vector<Case>{
           {FIL_STYLE_SLASH, "/a/b", "/a", "/a/b"},
           {FIL_STYLE_SLASH, "/a", "/", "/a"},
           {FIL_STYLE_SLASH, "a", "a", "a"},
           {FIL_STYLE_SLASH, "a/./b", "a/.", "a/b"},
           {FIL_STYLE_SLASH, "/x/../y", "/x/..", "/y"},
           {FIL_STYLE_SLASH, ".hidden/a\\b", ".hidden", ".hidden/a\\b"},
           {FIL_STYLE_BACKSLASH, "C:\\x\\y", "C:\\x", "C:\\x\\y"},
           {FIL_STYLE_BACKSLASH, "a/b", "a", "a\\b"},
           {FIL_STYLE_BACKSLASH, "a/b/../c", "a/b/..", "a\\c"},
       }) {
    FileNameStyle style(c.style);
    // Both functions write into the text they get, so each has its own copy. Stripping cuts at the
    // last separator without resolving dots: "/x/../y" becomes "/x/..", while cleaning gives "/y".
    std::string strip = c.path, clean = c.path;
    EXPECT_STREQ(filNameStripLast(strip.data()), c.stripped) << c.path;
    EXPECT_STREQ(filNameClean(clean.data()), c.cleaned) << c.path;
  }
}

TEST(FilNameTests, AbsoluteFullAndDrive) {
  EXPECT_EQ(filNameIsAbs("/a"), 1);
  EXPECT_EQ(filNameIsAbs("a/b"), 0);
  EXPECT_EQ(filNameIsAbs("c:/x"), 0);
  EXPECT_EQ(filNameIsAbs(nullptr), 0);
  EXPECT_EQ(fil_nameIsFull("/a"), 1);
  EXPECT_EQ(fil_nameIsFull("c:/a"), 0);
  // Slash style knows no drives, so two paths agree whatever they start with; a null path still
  // gives 0.
  EXPECT_EQ(filDriveNameIsSame("/a", "/b"), 1);
  EXPECT_EQ(filDriveNameIsSame("/a", nullptr), 0);
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(filNameIsAbs("\\a"), 1);
  EXPECT_EQ(filNameIsAbs("/a"), 1);
  // Absolute is the weaker test: "c:x" and "\a" pass it, but neither is full, since the first
  // lacks a root and the second a drive.
  EXPECT_EQ(filNameIsAbs("c:x"), 1);
  EXPECT_EQ(filNameIsAbs("a\\b"), 0);
  EXPECT_EQ(fil_nameIsFull("c:/a"), 1);
  EXPECT_EQ(fil_nameIsFull("\\\\srv"), 1);
  EXPECT_EQ(fil_nameIsFull("c:a"), 0);
  EXPECT_EQ(fil_nameIsFull("\\a"), 0);
  EXPECT_EQ(filDriveNameIsSame("C:\\a", "c:\\b"), 1);
  EXPECT_EQ(filDriveNameIsSame("C:\\a", "D:\\a"), 0);
  EXPECT_EQ(filDriveNameIsSame("\\\\srv\\a", "\\\\SRV\\b"), 1);
  // The whole server name has to match, without regard to case; a common beginning such as "srv"
  // is not enough.
  EXPECT_EQ(filDriveNameIsSame("\\\\srv1\\a", "\\\\srv\\a"), 0);
}

TEST(FilMakeAbs, SlashStyle) {
  TempDir t;
  // Declared after the temporary folder and so destroyed before it, which lets the process leave
  // the folder before it is removed.
  Cwd cwd(t.path());
  EXPECT_EQ(take(filMakeAbs("/tmp/./x/..")), "/tmp/");
  EXPECT_EQ(take(filMakeAbsFile("/tmp//x")), "/tmp/x");
  EXPECT_EQ(take(filMakeAbsFile("a/./b.c")), t.at("a/b.c"));
  EXPECT_EQ(take(filMakeAbs("sub")), t.at("sub/"));
  EXPECT_EQ(take(filMakeAbsFile("c:/x")), t.at("c:/x"));  // never "/:/..."
  EXPECT_EQ(take(filMakeAbsFile("../x")), fs::path(t.path()).parent_path().string() + "/x");
  EXPECT_EQ(filMakeAbs(nullptr), nullptr);
  // An empty path gives null and not the working directory, so callers must handle null for it.
  EXPECT_EQ(filMakeAbs(""), nullptr);
}

TEST(FilMakeAbs, BackslashStyle) {
  TempDir t;
  Cwd cwd(t.path());
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  std::string here = t.path();
  for (char &c : here)
    if (c == '/') c = '\\';
  EXPECT_EQ(take(filMakeAbsFile("c:\\a\\..\\b")), "c:\\b");
  EXPECT_EQ(take(filMakeAbsFile("\\tmp/x")), "\\tmp\\x");
  // The drive's root is used for a path with a drive and no separator; the working directory does
  // not enter into it.
  EXPECT_EQ(take(filMakeAbsFile("C:x")), "C:\\x");
  EXPECT_EQ(take(filMakeAbs("a/b")), here + "\\a\\b\\");
}

TEST(FilDecompose, ListFormRoundTrip) {
  int absolute;
  char *server, *drive, *file;
  LsList *list;
  // The first ".." cancels a; the second has nothing to cancel and is stored as a null entry ahead
  // of b. Entries count from 1, and the file name is kept outside the list.
  fil_NameDecompose(memString("a/../../b/c.h", "test"), 1, &absolute, &server, &drive, &list, &file);
  EXPECT_EQ(absolute, 0);
  EXPECT_EQ(server, nullptr);
  EXPECT_EQ(drive, nullptr);
  EXPECT_STREQ(file, "c.h");
  ASSERT_EQ(lsCount(list), 2);
  EXPECT_EQ(lsGetData(list, 1), nullptr);  // the unresolved ".."
  EXPECT_STREQ(static_cast<char *>(lsGetData(list, 2)), "b");
  lsAdd(list, LS_LAST, memString("d", "test"));
  char *composed = nullptr;
  // The pieces go back to fil_NameCompose and are not released by the test. The added d is the
  // last directory, so it lands before c.h.
  fil_NameCompose(&composed, absolute, server, drive, list, file);
  EXPECT_EQ(take(composed), "../b/d/c.h");

  FileNameStyle style(FIL_STYLE_BACKSLASH);
  fil_NameDecompose(memString("\\\\srv\\share\\x", "test"), 0, &absolute, &server, &drive, &list,
                    &file);
  EXPECT_EQ(absolute, 1);
  EXPECT_STREQ(server, "srv");
  // In directory form there is no file, and that null makes the composed path end with a
  // separator. The server is held apart, so the list has just share and x.
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(lsCount(list), 2);
  composed = nullptr;
  fil_NameCompose(&composed, absolute, server, drive, list, file);
  EXPECT_EQ(take(composed), "\\\\srv\\share\\x\\");

  // Even a null path yields a list, an empty one, which the caller still has to destroy.
  fil_NameDecompose(nullptr, 1, &absolute, &server, &drive, &list, &file);
  EXPECT_EQ(lsCount(list), 0);
  lsDestroy(list);
}

TEST(FilDecompose, SlashCompositionWritesADriveAsAComponent) {
  char *composed = nullptr;
  // lsCBFree becomes the list's callback for its data, so the texts added here are released with
  // it.
  LsList *list = lsCBNew(lsCBFree);
  lsAdd(list, LS_LAST, memString("x", "test"));
  fil_NameCompose(&composed, 1, memString("srv", "test"), memString("C", "test"), list,
                  memString("f", "test"));
  EXPECT_EQ(take(composed), "/C/x/f");
}

// ---------------------------------------------------------------------------
// Real letter case

class FilRealCase : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(t.at("Work/Src"));
    writeFile(t.at("Work/Src/Main.C"), "");
    // These two folders can exist side by side only on a file system that tells upper from lower
    // case.
    fs::create_directories(t.at("ab"));
    fs::create_directories(t.at("AB"));
  }
  std::string realCase(const std::string &path) { return take(filMakeRealCase(path.c_str(), nullptr)); }
  TempDir t;
};

TEST_F(FilRealCase, FindsTheSpellingOnDisk) {
  EXPECT_EQ(realCase(t.at("work/src/main.c")), t.at("Work/Src/Main.C"));
  // Dots are resolved before the search, and the separator at the end is not given back.
  EXPECT_EQ(realCase(t.at("WORK/./x/../SRC/")), t.at("Work/Src"));
  EXPECT_EQ(realCase(t.at("Work/Src/Main.C")), t.at("Work/Src/Main.C"));
  EXPECT_EQ(realCase("/"), "/");
}

TEST_F(FilRealCase, PrefersAnExactMatchElseTheSmallestName) {
  EXPECT_EQ(realCase(t.at("ab")), t.at("ab"));
  EXPECT_EQ(realCase(t.at("AB")), t.at("AB"));
  // Neither folder matches exactly, so the choice must not depend on the order of the directory:
  // "AB" wins because 'A' sorts before 'a'.
  EXPECT_EQ(realCase(t.at("Ab")), t.at("AB"));
}

// Links are followed on the way to the last name, never at it: a dangling link is there as written.
TEST_F(FilRealCase, LinkedFoldersAndDanglingLinks) {
  fs::create_directory_symlink(t.at("Work/Src"), t.at("Lnk"));
  fs::create_symlink(t.at("nowhere"), t.at("Work/dangling"));
  EXPECT_EQ(realCase(t.at("Lnk/Main.C")), t.at("Lnk/Main.C"));
  EXPECT_EQ(realCase(t.at("lnk/main.c")), t.at("Lnk/Main.C"));
  EXPECT_EQ(realCase(t.at("Work/dangling")), t.at("Work/dangling"));
  EXPECT_EQ(realCase(t.at("work/Dangling")), t.at("Work/dangling"));
  // Here the link is no longer the last name, so it would have to be followed, and its target does
  // not exist.
  EXPECT_EQ(realCase(t.at("Work/dangling/x")), "<null>");
}

TEST_F(FilRealCase, MissingPathGivesNull) {
  EXPECT_EQ(realCase(t.at("work/nothere/main.c")), "<null>");
  EXPECT_EQ(realCase(t.at("work/src/main.c/x")), "<null>");
  auto buffer = std::make_unique<char[]>(FIL_PATH_MAX);
  // The old content makes it visible that a failure also empties the caller's buffer besides
  // returning null.
  std::strcpy(buffer.get(), "old");
  EXPECT_EQ(filMakeRealCase(t.at("missing").c_str(), buffer.get()), nullptr);
  EXPECT_STREQ(buffer.get(), "");
  EXPECT_EQ(filMakeRealCase(nullptr, nullptr), nullptr);
}

TEST_F(FilRealCase, RelativePathsAndCallerBuffer) {
  Cwd cwd(t.path());
  EXPECT_EQ(realCase("work/SRC/main.c"), "Work/Src/Main.C");
  auto buffer = std::make_unique<char[]>(FIL_PATH_MAX);
  EXPECT_EQ(filMakeRealCase("./WORK", buffer.get()), buffer.get());
  EXPECT_STREQ(buffer.get(), "Work");
}

TEST_F(FilRealCase, BackslashStyleSearchesThePosixFolders) {
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  std::string windowsForm = t.at("work/src/main.c"), expected = t.at("Work/Src/Main.C");
  // Both strings are converted as a whole, including the temporary folder's own path, so the
  // search has to turn separators back to '/' before it reads folders.
  for (std::string *s : {&windowsForm, &expected})
    for (char &c : *s)
      if (c == '/') c = '\\';
  EXPECT_EQ(realCase(windowsForm), expected);
  EXPECT_EQ(realCase("C:\\x"), "<null>");
}

TEST_F(FilRealCase, NameOnDisk) {
  // The answer is the bare name, not a joined path, and the folder may be given with or without
  // its separator.
  EXPECT_EQ(take(fil_NameOnDisk(t.path().c_str(), "WORK")), "Work");
  EXPECT_EQ(take(fil_NameOnDisk(t.at("Work/").c_str(), "src")), "Src");
  EXPECT_EQ(take(fil_NameOnDisk(t.path().c_str(), "nothing")), "<null>");
  EXPECT_EQ(take(fil_NameOnDisk(t.at("none").c_str(), "x")), "<null>");
  EXPECT_EQ(take(fil_NameOnDisk(t.path().c_str(), "")), "<null>");
}

// ---------------------------------------------------------------------------
// Files

class FilFiles : public ::testing::Test {
 protected:
  TempDir t;
};

TEST_F(FilFiles, DescriptorsReadWriteSeek) {
  std::string path = t.at("f");
  ASSERT_EQ(filCreate(path.c_str()), FIL_OK);
  int fd;
  // The 1 opens for writing, and reading works through the same descriptor below; the failure test
  // passes 0.
  ASSERT_EQ(filOpen(path.c_str(), 1, &fd), FIL_OK);
  EXPECT_EQ(filWrite(fd, "hello", 5), FIL_OK);
  // A null source writes zero bytes, so the length becomes 5 + 3 = 8.
  EXPECT_EQ(filWrite(fd, nullptr, 3), FIL_OK);  // zeros
  EXPECT_EQ(filLength(fd), 8);
  EXPECT_EQ(filTell(fd), 8);
  EXPECT_EQ(filSeek(fd, -2), FIL_ERR_SEEK);
  EXPECT_EQ(filTell(fd), 8);  // did not move
  EXPECT_EQ(filSeek(fd, 1), FIL_OK);
  EXPECT_EQ(filSeekRelative(fd, 2), FIL_OK);
  EXPECT_EQ(filTell(fd), 3);
  // The position 3 - 4 would lie before the start, so the move is refused and the position kept.
  EXPECT_EQ(filSeekRelative(fd, -4), FIL_ERR_SEEK);
  EXPECT_EQ(filTell(fd), 3);
  EXPECT_EQ(filSeek(fd, 0), FIL_OK);
  char buffer[16] = {};
  int32_t count = -1;
  EXPECT_EQ(filRead(fd, buffer, 5, &count), FIL_OK);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  // Only 3 of the 10 bytes are left. That counts as a read error, yet the bytes are delivered and
  // counted, so a caller can still use the short piece.
  EXPECT_EQ(filRead(fd, buffer, 10, &count), FIL_ERR_READ);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(buffer, 3), std::string(3, '\0'));
  EXPECT_EQ(filStatus(), FIL_ERR_READ);
  // -1 stands for the end of the file, position 8, whereas -2 above is an error.
  EXPECT_EQ(filSeek(fd, -1), FIL_OK);
  EXPECT_EQ(filTell(fd), 8);
  EXPECT_EQ(filClose(fd), FIL_OK);
  EXPECT_EQ(filClose(fd), FIL_ERR_CLOSE);
  EXPECT_EQ(filStatusClear(), FIL_OK);
  EXPECT_EQ(filStatus(), FIL_OK);
}

TEST_F(FilFiles, FailuresGiveTheirStatus) {
  std::string missing = t.at("missing"), dir = t.at("d");
  fs::create_directory(dir);
  fs::create_directory(t.at("full"));
  writeFile(t.at("full/x"), "");
  // Starts as a valid descriptor number, so the -1 below must have been written by the failed
  // open.
  int fd = 0;
  EXPECT_EQ(filOpen(missing.c_str(), 0, &fd), FIL_ERR_OPEN);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(filCreate(t.at("no/f").c_str()), FIL_ERR_CREATE);
  EXPECT_EQ(filDelete(missing.c_str()), FIL_ERR_DELETE);
  EXPECT_EQ(filRename(missing.c_str(), dir.c_str()), FIL_ERR_MODE);
  // The raw form passes on the plain -1 where filRename gives a module status.
  EXPECT_EQ(filRenameRaw(missing.c_str(), dir.c_str()), -1);
  EXPECT_EQ(filChmod(missing.c_str(), 0644), FIL_ERR_MODE);
  // The call before it failed, so the FIL_OK status afterwards shows that the quiet form replaces
  // an older failure as well as hiding its own.
  EXPECT_EQ(filChmodQuiet(missing.c_str(), 0644), FIL_OK);
  EXPECT_EQ(filStatus(), FIL_OK);
  EXPECT_EQ(filMakeDir(dir.c_str()), FIL_ERR_MKDIR);
  // A folder that still has entries is not deleted.
  EXPECT_EQ(filDeleteDir(t.at("full").c_str()), FIL_ERR_DELETE);
  EXPECT_EQ(filDeleteDir(nullptr), FIL_ERR_DELETE);
  int64_t size = 7;
  EXPECT_EQ(filSize(missing.c_str(), &size), FIL_ERR_STAT);
  uint32_t mode;
  EXPECT_EQ(filGetMode(missing.c_str(), &mode), FIL_ERR_STAT);
  EXPECT_EQ(filModTime(missing.c_str()), 0);
}

TEST_F(FilFiles, EntriesAndAttributes) {
  std::string file = t.at("f"), dir = t.at("d"), prog = t.at("prog");
  writeFile(file, "12345");
  writeFile(prog, "#!/bin/sh\n");
  fs::create_directory(dir);
  // The execute bit alone decides between prog and f, which are both regular files. A folder
  // usually carries that bit too and is still refused below.
  fs::permissions(prog, fs::perms::owner_exec, fs::perm_options::add);
  fs::create_symlink(file, t.at("link"));

  EXPECT_EQ(filExists(file.c_str()), 1);
  EXPECT_EQ(filExists(t.at("none").c_str()), 0);
  EXPECT_EQ(filExists(nullptr), 0);
  EXPECT_EQ(filExistsDir((dir + "/").c_str()), 1);
  EXPECT_EQ(filExistsDir(file.c_str()), 1);  // the kind is not tested
  EXPECT_EQ(filExistsDir("/"), 1);
  EXPECT_EQ(filExistsProgram(prog.c_str()), 1);
  EXPECT_EQ(filExistsProgram(file.c_str()), 0);
  EXPECT_EQ(filExistsProgram(dir.c_str()), 0);
  EXPECT_EQ(filExistsProgram(nullptr), 0);
  EXPECT_TRUE(filIsDir((dir + "/").c_str()));
  EXPECT_TRUE(filIsDir("/"));
  EXPECT_FALSE(filIsDir(file.c_str()));
  EXPECT_TRUE(filIsFile(file.c_str()));
  EXPECT_FALSE(filIsFile(dir.c_str()));
  // The link is examined itself instead of the regular file it points to.
  EXPECT_TRUE(filIsLink(t.at("link").c_str()));
  EXPECT_FALSE(filIsLink(file.c_str()));

  int64_t size;
  EXPECT_EQ(filSize(file.c_str(), &size), FIL_OK);
  EXPECT_EQ(size, 5);
  ASSERT_EQ(filChmod(file.c_str(), 0600), FIL_OK);
  uint32_t mode;
  EXPECT_EQ(filGetMode(file.c_str(), &mode), FIL_OK);
  // The mode also carries the file type, so the permission bits are masked out first; S_ISREG then
  // reads the type.
  EXPECT_EQ(mode & 0777, 0600u);
  EXPECT_TRUE(S_ISREG(mode));
  EXPECT_GT(filModTime(file.c_str()), 1000000000);

  EXPECT_EQ(filRename(file.c_str(), t.at("g").c_str()), FIL_OK);
  EXPECT_EQ(filDelete(t.at("g").c_str()), FIL_OK);
  EXPECT_EQ(filExists(t.at("g").c_str()), 0);
  EXPECT_EQ(filMakeDir(t.at("e").c_str()), FIL_OK);
  EXPECT_EQ(filDeleteDir(t.at("e").c_str()), FIL_OK);
}

TEST_F(FilFiles, BackslashStylePathsNameTheSameFiles) {
  fs::create_directory(t.at("d"));
  writeFile(t.at("d/f.txt"), "x\r\n");
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  // Mixes '/' from the temporary folder with '\', and both must work as separators in this style.
  std::string file = t.path() + "\\d\\f.txt";
  EXPECT_EQ(filExists(file.c_str()), 1);
  EXPECT_EQ(filIsDir((t.path() + "\\d\\").c_str()), 1);
  EXPECT_EQ(take(filLoad(file.c_str())), "x\n");
  EXPECT_EQ(filRename(file.c_str(), (t.path() + "\\d\\g").c_str()), FIL_OK);
  EXPECT_TRUE(fs::exists(t.at("d/g")));
}

TEST_F(FilFiles, RealFileFollowsLinks) {
  std::string file = t.at("f");
  writeFile(file, "");
  fs::create_directory(t.at("sub"));
  fs::create_symlink(file, t.at("absolute"));
  fs::create_symlink("../f", t.at("sub/relative"));
  fs::create_symlink("gone", t.at("dangling"));
  EXPECT_EQ(take(fiMakeRealFile(t.at("absolute").c_str(), nullptr)), file);
  // The target "../f" counts from the folder that holds the link, sub, and not from the working
  // directory.
  EXPECT_EQ(take(fiMakeRealFile(t.at("sub/relative").c_str(), nullptr)), file);
  // The target's path is returned although nothing exists there, so a result is no proof that the
  // file exists.
  EXPECT_EQ(take(fiMakeRealFile(t.at("dangling").c_str(), nullptr)), t.at("gone"));
  EXPECT_EQ(take(fiMakeRealFile("plain/x", nullptr)), "plain/x");
  EXPECT_EQ(fiMakeRealFile(nullptr, nullptr), nullptr);
}

TEST_F(FilFiles, CreateDirPath) {
  EXPECT_EQ(filCreateDirPath(t.at("a/b//c/").c_str()), FIL_OK);
  EXPECT_TRUE(fs::is_directory(t.at("a/b/c")));
  EXPECT_EQ(filCreateDirPath(t.at("a/b/c").c_str()), FIL_OK);  // already there
  EXPECT_EQ(filCreateDirPath(nullptr), FIL_OK);
  EXPECT_EQ(filCreateDirPath(""), FIL_OK);
  writeFile(t.at("file"), "");
  // A regular file stands where a folder is needed, so nothing can be made below it.
  EXPECT_EQ(filCreateDirPath(t.at("file/x/y").c_str()), FIL_ERR_MKDIR);
  {
    // The inner block ends the change of working directory before the backslash cases start.
    Cwd cwd(t.path());
    EXPECT_EQ(filCreateDirPath("r/s"), FIL_OK);
    EXPECT_TRUE(fs::is_directory(t.at("r/s")));
  }
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  EXPECT_EQ(filCreateDirPath(t.at("w\\x\\").c_str()), FIL_OK);
  EXPECT_TRUE(fs::is_directory(t.at("w/x")));
  // A server name alone leaves no folder to create.
  EXPECT_EQ(filCreateDirPath("\\\\server"), FIL_ERR_MKDIR);
}

TEST_F(FilFiles, Cwd) {
  Cwd cwd(t.path());
  EXPECT_EQ(std::string(filCwd()), t.path());
  // Room for four characters and the NUL: a longer path is cut to fit and the buffer is still
  // returned.
  char small[5];
  EXPECT_EQ(filGetCwd(small, sizeof small), small);
  EXPECT_EQ(std::string(small), t.path().substr(0, 4));
  EXPECT_EQ(filGetCwd(nullptr, 10), nullptr);
}

TEST_F(FilFiles, Copy) {
  std::string source = t.at("src"), target = t.at("dst");
  std::string content;
  // The odd length leaves a partial piece at the end for an even buffer size, and the running
  // alphabet exposes pieces that are lost or swapped.
  for (int i = 0; i < 25001; i++) content += char('a' + i % 26);
  writeFile(source, content);
  EXPECT_EQ(filCopy(source.c_str(), target.c_str()), FIL_OK);
  EXPECT_EQ(readFile(target), content);
  // The target is longer than the new content, so a copy that did not truncate would leave the old
  // tail behind.
  writeFile(target, "something longer than nothing");
  writeFile(source, "");
  EXPECT_EQ(filCopy(source.c_str(), target.c_str()), FIL_OK);
  EXPECT_EQ(readFile(target), "");

  EXPECT_EQ(filCopy(t.at("none").c_str(), target.c_str()), FIL_ERR_OPEN);
  EXPECT_EQ(filCopy(source.c_str(), t.at("no/dst").c_str()), FIL_ERR_CREATE);
  // Copying a file onto itself must not empty it first.
  writeFile(source, "keep");
  EXPECT_EQ(filCopy(source.c_str(), source.c_str()), FIL_ERR_WRITE);
  EXPECT_EQ(readFile(source), "keep");
}

TEST_F(FilFiles, CopyReadErrorFailsAndLeavesNoTarget) {
  // A directory opens for reading but every read fails.
  std::string target = t.at("dst");
  EXPECT_EQ(filCopy(t.path().c_str(), target.c_str()), FIL_ERR_WRITE);
  EXPECT_EQ(filStatus(), FIL_ERR_WRITE);
  // A target left behind would look like a finished copy to a caller that tests for existence
  // alone.
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(FilFiles, LoadUnifiesLineEnds) {
  struct Case {
    std::string content, expected;
  };
  // The first line end decides. If it is a lone CR, CRs end lines and CR LF counts once, so
  // "a\rb\r\nc" gives three lines. Otherwise CRs are dropped, so "a\r\nb\rc\r\n" joins b and c. A
  // missing final newline is added, except to an empty file.
  for (const Case &c : std::vector<Case>{
           {"a\rb\r", "a\nb\n"},             // lone CR
           {"a\r\nb\r\n", "a\nb\n"},         // CR LF
           {"a\r\r\nb\r\n", "a\nb\n"},       // stray CR inside CR LF
           {"a\r\nb\rc\r\n", "a\nbc\n"},     // stray CR in a CR LF text
           {"a\rb\r\nc", "a\nb\nc\n"},       // lone-CR text: CR LF is still one end
           {"a\r\r\rb", "a\n\n\nb\n"},       // a run of lone CRs
           {"a\nb", "a\nb\n"},               // no final newline
           {"x", "x\n"},
           {"\n", "\n"},
           {"", ""},                          // empty stays empty
           {std::string("a\0b\n", 4), "a"},  // the text ends at its first NUL
           {std::string("a\0b\r\n", 5), "a"},  // and a CR behind it changes nothing
           {"a\nb\nc\r\n", "a\nb\nc\n"},   // the first CR late in an LF text
           {"a\nb\rc", "a\nbc\n"},         // an LF text drops a lone CR
       }) {
    std::string path = t.at("load");
    writeFile(path, c.content);
    char *text = filLoad(path.c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(take(text), c.expected) << testing::PrintToString(c.content);
  }
  EXPECT_EQ(filLoad(t.at("missing").c_str()), nullptr);
  EXPECT_EQ(filLoad(t.path().c_str()), nullptr);  // a directory cannot be read
  EXPECT_EQ(filLoad(nullptr), nullptr);
  // A FIFO or a device is refused at once rather than waited on.
  const std::string fifo = t.at("fifo");
  // Opening a FIFO for reading normally waits for a writer, which would hang the test; /dev/zero
  // has no end to read up to.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string &special : {fifo, std::string("/dev/zero")}) {
    // Cleared each time, so the status checked below comes from this call and not from an earlier
    // failure.
    filStatusClear();
    EXPECT_EQ(filLoad(special.c_str()), nullptr) << special;
    EXPECT_EQ(filStatus(), FIL_ERR_OPEN) << special;
  }
}

// ---------------------------------------------------------------------------
// Temporary entries

class FilTemp : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *old = std::getenv("TMPDIR");
    hadOld_ = old != nullptr;
    // Copied before setenv runs, because the pointer from getenv may not survive a change to the
    // variable. The flag keeps an unset variable apart from an empty one, so TearDown can restore
    // either.
    if (old) old_ = old;
    // The two extra slashes check that the folder is cleaned: the names must still have a single
    // separator.
    setenv("TMPDIR", (t.path() + "//").c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_)
      setenv("TMPDIR", old_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  TempDir t;

 private:
  bool hadOld_ = false;
  std::string old_;
};

TEST_F(FilTemp, FileIsCreatedAtomically) {
  char *a = nullptr, *b = nullptr;
  ASSERT_EQ(filTempName(&a), FIL_OK);
  ASSERT_EQ(filTempName(&b), FIL_OK);
  std::string first = take(a), second = take(b);
  // The first file still exists when the second is asked for, so its name is taken and cannot be
  // given again.
  EXPECT_NE(first, second);
  for (const std::string &name : {first, second}) {
    EXPECT_EQ(name, t.path() + "/" + fs::path(name).filename().string());
    EXPECT_EQ(fs::path(name).filename().string().substr(0, 3), "zot");
    EXPECT_TRUE(fs::is_regular_file(name));
  }
}

TEST_F(FilTemp, SuffixAndCallerBuffer) {
  auto buffer = std::make_unique<char[]>(FIL_PATH_MAX);
  char *name = buffer.get();
  // A pointer that is already set makes the function write into that buffer; nothing is allocated,
  // and the unique_ptr keeps ownership.
  ASSERT_EQ(sysfileTempName(&name, ".hhp"), FIL_OK);
  EXPECT_EQ(name, buffer.get());
  std::string created = name;
  EXPECT_EQ(created.substr(created.size() - 4), ".hhp");
  EXPECT_TRUE(fs::is_regular_file(created));
}

TEST_F(FilTemp, Directory) {
  char *name = nullptr;
  ASSERT_EQ(filTempDirname(&name), FIL_OK);
  std::string dir = take(name);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(fs::path(dir).parent_path().string(), t.path());
}

TEST_F(FilTemp, MissingFolderFails) {
  setenv("TMPDIR", t.at("none").c_str(), 1);
  char *name = nullptr;
  EXPECT_EQ(filTempName(&name), FIL_ERR_CREATE);
  // A failure leaves the pointer null, so there is nothing to free and it can go straight into the
  // next call.
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(filTempDirname(&name), FIL_ERR_MKDIR);
  EXPECT_EQ(name, nullptr);
}

}  // namespace
