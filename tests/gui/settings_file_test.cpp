// The settings file: reading both styles into text, the accessors with the
// bracket rule, and the rewrite at destruction, which must leave the old file
// whole whenever it cannot finish.
#include "gui/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <memory>

#include "base/mem.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// toText hands over an allocated text, so it is copied before being given back with memFree.
std::string textOf(const SettingsFile &file) {
  char *text = file.toText();
  std::string copy = text;
  memFree(text, "test");
  return copy;
}

// Tells a missing key from an empty value. The buffer is larger than the longest value in the
// tests, so nothing is cut here.
std::string valueOf(SettingsFile &file, const char *section, const char *key) {
  char buffer[4096];
  return file.getString(section, key, buffer, sizeof buffer) ? buffer : "<missing>";
}

struct ReadCase {
  const char *name;
  int style;
  std::string file;
  std::string text;  // toText after reading
  const char *section = nullptr, *key = nullptr;
  std::string value = "";  // of section/key, "<missing>" when not there
};

// Has to stand before the table, which uses it: objects of one file are initialised in the order
// of their definition.
const std::string kLong(2000, 'v');

// In Windows style one blank on each side of the equals sign belongs to the layout and the rest to
// the key or value. So "a  =  b" gives the key "a " and the value " b", and writing them with " =
// " between restores the same line. The text column shows what survives reading, which is also
// what a rewrite puts in the file.
const ReadCase kReadCases[] = {
    {"junk before the head is dropped, comments and empty lines kept", 1, "junk\n[S]\n;c\n\nkey=value\n",
     "[S]\n;c\n\nkey = value\n", "S", "key", "value"},
    {"one blank each side is taken off", 1, "[S]\na  =  b\n", "[S]\na  =  b\n", "S", "a ", " b"},
    {"k= gives an empty value", 1, "[S]\nk=\n", "[S]\nk = \n", "S", "k", ""},
    {"k = without a blank after gives an empty value", 1, "[S]\nk =\n", "[S]\nk = \n", "S", "k", ""},
    {"k = and a blank, ending there, is skipped", 1, "[S]\nk = \n", "[S]\n", "S", "k", "<missing>"},
    {"two blanks after = keep one", 1, "[S]\nk =  \n", "[S]\nk =  \n", "S", "k", " "},
    {"a line without = is skipped", 1, "[S]\nnothing here\n", "[S]\n", "S", "nothing here", "<missing>"},
    {"a head without ] skips up to the next head", 1, "[S\na=b\n[T]\nc=d\n", "[T]\nc = d\n", "T", "c", "d"},
    {"a last line without a line end is ignored", 1, "[S]\na=b\nc=d", "[S]\na = b\n", "S", "c", "<missing>"},
    {"also when it is a head", 1, "[S]\na=b\n[T]", "[S]\na = b\n", "T", "a", "<missing>"},
    {"text behind the closing bracket is dropped", 1, "[S] tail\na=b\n", "[S]\na = b\n", "S", "a", "b"},
    {"a CR LF file reads as its lines", 1, "[S]\r\na=b\r\n", "[S]\na = b\n", "S", "a", "b"},
    {"a long value comes back whole", 1, "[S]\nlong=" + kLong + "\n", "[S]\nlong = " + kLong + "\n", "S", "long",
     kLong},
    {"a second head adds to the first section", 1, "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n",
     "[S]\na = 1\nc = 3\n[T]\nb = 2\n", "S", "c", "3"},
    {"Windows style keeps a key twice", 1, "[S]\nk=1\nk=2\n", "[S]\nk = 1\nk = 2\n", "S", "k", "1"},
    {"X style", 0, "s.k: v\n", "s.k: v\n", "s", "k", "v"},
    {"X style keeps the last of a key", 0, "s.k: v\ns.k: w\n", "s.k: w\n", "s", "k", "w"},
    {"X style skips lines without a full stop or colon", 0, "sk: v\ns.k v\nt.a.b: c:d\n", "t.a.b: c:d\n", "t",
     "a.b", "c:d"},
};

TEST(SettingsFile, ReadsTextAndWritesItBack) {
  for (const ReadCase &c : kReadCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The same name leads to different files: Windows style adds ".ini" behind it, X style puts a
    // full stop in front.
    const std::string path = c.style ? dir.at("prefs.ini") : dir.at(".prefs");
    writeFile(path, c.file);
    {
      SettingsFile file("prefs", dir.path().c_str(), c.style);
      EXPECT_EQ(file.path(), path);
      EXPECT_EQ(file.isLoaded(), 1);
      EXPECT_EQ(textOf(file), c.text);
      if (c.section) {
        EXPECT_EQ(valueOf(file, c.section, c.key), c.value);
      }
      // One change is needed to have the file rewritten at all. The block then ends, and the
      // destructor writes before the file is read below.
      file.setString("Z", "z", "1");
    }
    EXPECT_EQ(readFile(path), c.text + (c.style ? "[Z]\nz = 1\n" : "Z.z: 1\n"));
  }
}

// An empty value is written as "empty = ", just the form that reading skips, so the key is lost on
// the next load. A single blank is written with two blanks after the sign, and one of them comes
// back.
TEST(SettingsFile, AValueSetEmptyIsMissingAfterARewrite) {
  TempDir dir;
  {
    SettingsFile file("prefs.ini", dir.path().c_str(), SETTINGS_STYLE_WINDOWS);
    // Nothing has been read, as the file does not exist yet. The name already ends in ".ini" here,
    // and the ending is not added twice.
    EXPECT_EQ(file.isLoaded(), 0);
    file.setString("S", "empty", "");
    file.setString("S", "blank", " ");
  }
  EXPECT_EQ(readFile(dir.at("prefs.ini")), "[S]\nempty = \nblank =  \n");
  SettingsFile again("prefs.ini", dir.path().c_str(), SETTINGS_STYLE_WINDOWS);
  char buffer[16] = "default";
  EXPECT_EQ(again.getString("S", "empty", buffer, sizeof buffer), 0);
  // A missing key leaves the caller's buffer untouched, so a default can be placed in it
  // beforehand.
  EXPECT_STREQ(buffer, "default");
  EXPECT_EQ(valueOf(again, "S", "blank"), " ");
}

// The return value says only whether the key is there, not whether its text is a number: "12ab"
// gives 12 and "ab" gives 0, both reported as found.
TEST(SettingsFile, NumbersKeepTheCallersValueWhenMissing) {
  SettingsFile file;
  file.setString("N", "mixed", "12ab");
  file.setString("N", "letters", "ab");
  int number = 7;
  EXPECT_EQ(file.getInt("N", "missing", number), 0);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(file.getInt("N", "mixed", number), 1);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(file.getInt("N", "letters", number), 1);
  EXPECT_EQ(number, 0);
  long big = 5;
  file.setLong("N", "long", 1234567890L);
  EXPECT_EQ(file.getLong("N", "long", big), 1);
  EXPECT_EQ(big, 1234567890L);
  double real = 1.23456;
  EXPECT_EQ(file.getFloat("N", "missing", real), 0);
  // Unlike the whole numbers, a missing real number does alter the caller's value: it comes back
  // rounded to three decimals, 1.23456 as 1.235. Stored values get three decimals too.
  EXPECT_DOUBLE_EQ(real, 1.235);
  file.setFloat("N", "real", 2.5);
  EXPECT_EQ(valueOf(file, "N", "real"), "2.500");
}

// Setting and removing accept a section name with or without its brackets and reach the same
// section. Reading is stricter and finds it only by the bare name.
TEST(SettingsFile, BracketRule) {
  SettingsFile file;
  file.setString("OPTIONS", "a", "1");
  file.setString("[OPTIONS]", "b", "2");
  EXPECT_EQ(textOf(file), "[OPTIONS]\na = 1\nb = 2\n");
  EXPECT_EQ(valueOf(file, "OPTIONS", "b"), "2");
  EXPECT_EQ(valueOf(file, "[OPTIONS]", "b"), "<missing>");
  EXPECT_EQ(file.removeKey("[OPTIONS]", "a"), 1);
  EXPECT_EQ(file.removeKey("OPTIONS", "a"), 0);
  EXPECT_EQ(file.removeSection("OPTIONS"), 1);
  EXPECT_EQ(textOf(file), "");
  SettingsFile x;
  // Calling it with no lines is how an empty object is switched to X style; left alone it uses
  // Windows style, as the text above shows.
  x.initFromLines(nullptr, 0, SETTINGS_STYLE_X);
  x.setString("OPTIONS", "a", "1");
  EXPECT_EQ(textOf(x), "OPTIONS.a: 1\n");
}

// Eight bytes hold seven characters and the closing zero. The cut is not reported: the call
// answers 1 as for a whole value.
TEST(SettingsFile, ValuesAreCutToTheBuffer) {
  SettingsFile file;
  file.setString("S", "k", "123456789");
  char buffer[8];
  EXPECT_EQ(file.getString("S", "k", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "1234567");
}

TEST(SettingsFile, CountAndWalkPassCommentsBy) {
  const char *lines[] = {"[S]\n", ";c\n", " blank\n", "\n", "#x=1\n", "a=1\n", "b=2\n"};
  SettingsFile file;
  file.initFromLines(lines, 7, SETTINGS_STYLE_WINDOWS);
  // Only a=1 and b=2 count; "#x=1" is passed by in spite of its equals sign. A section that does
  // not exist gives -1, which keeps it apart from an empty one.
  EXPECT_EQ(file.countEntries("S"), 2);
  EXPECT_EQ(file.countEntries("T"), -1);
  const SettingsEntry *entry = file.firstEntry("S");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, "a");
  // The object itself remembers the place in the walk, so firstEntry must come before nextEntry,
  // and a second walk cannot run inside the first.
  entry = file.nextEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, "b");
  EXPECT_EQ(file.nextEntry(), nullptr);
  EXPECT_EQ(file.firstEntry("T"), nullptr);
}

TEST(SettingsFile, NullNamesDoNothing) {
  SettingsFile file;
  char buffer[8] = "x";
  int number = 3;
  EXPECT_EQ(file.setString(nullptr, "k", "v"), 0);
  EXPECT_EQ(file.setString("S", nullptr, "v"), 0);
  EXPECT_EQ(file.getString(nullptr, "k", buffer, sizeof buffer), 0);
  EXPECT_EQ(file.getInt("S", nullptr, number), 0);
  EXPECT_EQ(file.removeSection(nullptr), 0);
  // A null name gives 0 here, not the -1 of an unknown section.
  EXPECT_EQ(file.countEntries(nullptr), 0);
  EXPECT_EQ(file.firstEntry(nullptr), nullptr);
  EXPECT_EQ(textOf(file), "");
  // The refused calls must not mark the object as changed, for that mark is what leads to a
  // rewrite.
  EXPECT_EQ(file.isModified(), 0);
}

TEST(SettingsFile, LinesOfItsTextGiveTheSameText) {
  SettingsFile source;
  const char *original[] = {"[A]\n", "; note\n", "\n", "k=v\n", "[B]\n", "x = y z\n"};
  source.initFromLines(original, 6, SETTINGS_STYLE_WINDOWS);
  // Lines given directly count as a change, even before any value is set.
  EXPECT_EQ(source.isModified(), 1);
  const std::string text = textOf(source);
  EXPECT_EQ(text, "[A]\n; note\n\nk = v\n[B]\nx = y z\n");
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();) {
    // Cuts behind each line end. The text has to end with one, or find would return npos, the sum
    // would wrap to 0 and the loop would start over.
    size_t end = text.find('\n', start) + 1;
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  std::vector<const char *> lines;
  for (const std::string &piece : pieces) {
    lines.push_back(piece.c_str());
    // Puts a null among the pointers, which reading must step over. It is included in the number
    // of lines passed.
    if (lines.size() == 2) lines.push_back(nullptr);
  }
  SettingsFile copy;
  copy.initFromLines(lines.data(), int(lines.size()), SETTINGS_STYLE_WINDOWS);
  EXPECT_EQ(textOf(copy), text);
  EXPECT_EQ(copy.path(), nullptr);
}

// Writing back.

void setOldTime(const std::string &path) {
  // A time far in the past, so that any rewrite would show as a newer one.
  struct utimbuf times = {1000000000, 1000000000};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
}

int64_t modTime(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? int64_t(st.st_mtime) : -1;
}

mode_t modeOf(const std::string &path) {
  struct stat st;
  // Keeps the permission bits and drops the file type, so the result compares directly with the
  // value given to chmod.
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> namesIn(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

const char kOld[] = "[S]\n; keep me\nk = old\n";

TEST(SettingsFileRewrite, ReadingAloneLeavesTheFileAlone) {
  TempDir dir;
  writeFile(dir.at("p.ini"), kOld);
  setOldTime(dir.at("p.ini"));
  {
    SettingsFile file("p", dir.path().c_str(), 1);
    EXPECT_EQ(valueOf(file, "S", "k"), "old");
    // Removing a key that is not there is no change, so the destructor has nothing to write.
    file.removeKey("S", "absent");
  }
  EXPECT_EQ(readFile(dir.at("p.ini")), kOld);
  EXPECT_EQ(modTime(dir.at("p.ini")), 1000000000);
}

TEST(SettingsFileRewrite, OneSetRewritesOnceAtTheEndKeepingTheMode) {
  TempDir dir;
  writeFile(dir.at("p.ini"), kOld);
  ASSERT_EQ(chmod(dir.at("p.ini").c_str(), 0640), 0);
  {
    SettingsFile file("p", dir.path().c_str(), 1);
    file.setString("S", "k", "new");
    // Setting a value changes only the object in memory; the file follows when the object is
    // destroyed.
    EXPECT_EQ(readFile(dir.at("p.ini")), kOld);
  }
  EXPECT_EQ(readFile(dir.at("p.ini")), "[S]\n; keep me\nk = new\n");
  EXPECT_EQ(modeOf(dir.at("p.ini")), 0640u);
  // No helper file may be left beside the settings after the rewrite.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"p.ini"});
}

TEST(SettingsFileRewrite, ANewFileTakesTheUmask) {
  TempDir dir;
  // The mask can only be read by setting another one, so it is put back at once.
  mode_t mask = umask(0);
  umask(mask);
  { SettingsFile("p", dir.path().c_str(), 1).setString("S", "k", "v"); }
  EXPECT_EQ(readFile(dir.at("p.ini")), "[S]\nk = v\n");
  EXPECT_EQ(modeOf(dir.at("p.ini")), 0666u & ~mask);
}

TEST(SettingsFileRewrite, WithoutANameOrFolderNothingIsWritten) {
  TempDir dir;
  Cwd here(dir.path());
  // The first round has a folder but no name, the second a name but no folder. The test works
  // inside the watched folder, so that a file written to the current one would be seen too.
  for (int withName = 0; withName < 2; withName++) {
    SettingsFile file(withName ? "p" : nullptr, withName ? nullptr : dir.path().c_str(), 1);
    EXPECT_EQ(file.path(), nullptr);
    file.setString("S", "k", "v");
  }
  EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(SettingsFileRewrite, AFailedWriteKeepsTheOldFileWhole) {
  TempDir dir;
  writeFile(dir.at("p.ini"), kOld);
  ChildOutput child = runInChild([&] {
    // Going past the size limit normally kills the process with this signal; ignored, the write
    // fails with an error the code can handle. The limit would hold for the whole test program,
    // hence the child.
    signal(SIGXFSZ, SIG_IGN);
    {
      SettingsFile file("p", dir.path().c_str(), 1);
      file.setString("S", "k", std::string(100, 'x').c_str());
      // The new text has over 100 characters, so writing it breaks off at 40 bytes. The limit is
      // set after the value and just before the destructor writes.
      struct rlimit limit = {40, 40};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Leaves the child without unwinding the test around it, so the outer temporary folder is not
    // removed here. The settings object has its own block because its destructor would not run
    // either.
    _exit(0);
  }, true);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(readFile(dir.at("p.ini")), kOld);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"p.ini"});
}

TEST(SettingsFileRewrite, AVanishedFolderIsNoError) {
  TempDir dir;
  const std::string folder = dir.at("gone");
  fs::create_directory(folder);
  writeFile(folder + "/p.ini", kOld);
  ChildOutput child = runInChild([&] {
    {
      SettingsFile file("p", folder.c_str(), 1);
      file.setString("S", "k", "new");
      // The folder goes while a change is waiting, so the destructor finds nowhere to write. It
      // must end quietly, with no output and without creating the folder again.
      fs::remove_all(folder);
    }
    _exit(0);
  }, true);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "");
  EXPECT_FALSE(fs::exists(folder));
}

// Replacing a file by renaming needs only the right to write in its folder, so the missing write
// bit has to be respected explicitly for the old content to stay.
TEST(SettingsFileRewrite, AFileWithoutAWriteBitStaysAsItIs) {
  TempDir dir;
  writeFile(dir.at("p.ini"), kOld);
  ASSERT_EQ(chmod(dir.at("p.ini").c_str(), 0444), 0);
  {
    SettingsFile file("p", dir.path().c_str(), 1);
    file.setString("S", "k", "new");
  }
  EXPECT_EQ(readFile(dir.at("p.ini")), kOld);
  EXPECT_EQ(modeOf(dir.at("p.ini")), 0444u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"p.ini"});
}

TEST(SettingsFileRewrite, ALinkIsWrittenThroughToItsTarget) {
  TempDir dir;
  fs::create_directory(dir.at("real"));
  writeFile(dir.at("real/p.ini"), kOld);
  // The target is relative and is resolved from the folder holding the link. Renaming a new file
  // over p.ini would replace the link itself, so the rewrite has to take place in the real folder.
  fs::create_symlink("real/p.ini", dir.at("p.ini"));
  { SettingsFile("p", dir.path().c_str(), 1).setString("S", "k", "new"); }
  EXPECT_TRUE(fs::is_symlink(dir.at("p.ini")));
  EXPECT_EQ(readFile(dir.at("real/p.ini")), "[S]\n; keep me\nk = new\n");
  EXPECT_EQ(namesIn(dir.at("real")), std::vector<std::string>{"p.ini"});
}

}  // namespace
