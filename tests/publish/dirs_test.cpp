// The output folders of a run: names, creation by row, modes, the site
// options and locations, the purge over a tree holding links and special
// files, and the directory streams beneath the walk.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>

#include "base/datetime.h"
#include "base/mem.h"
#include "publish/dir_stream.h"
#include "publish/html.h"
#include "publish/site_options.h"
#include "tests/publish/publish_fixture.h"

namespace {

// Checks how a run names, creates and purges its output folders, working on a real file system. A
// test opens a database, sets rows or project settings, calls init and then asks a getter for a
// folder; that call also creates the folder where its row allows it, so it must precede any look
// at the disk. What the run reports is collected by the recording host and read back through
// texts(). The site options outlive a single run, so their tests reset or reload them first. The
// last test covers the directory streams on their own.
class Dirs : public PublishTest {
 protected:
  // dirsInit with the host recording.
  void init() {
    // The order matters: the recorder is installed, whatever it holds is dropped, and only then
    // does dirsInit run, so the messages a test sees are those of dirsInit alone.
    fv_MessagesReset(recordingHost);
    host().messages.clear();
    dirsInit();
  }
};

// The mask keeps the permission bits and drops the file type, so the result can be compared with a
// plain octal mode.
mode_t modeOf(const std::string &path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The mask can be read only by setting a new one, so the second call puts the old value back at
// once.
mode_t currentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Sets access and modification time to 1000 seconds after the epoch, far below any limit the purge
// tests use. A symbolic link would be changed itself, not its target.
void makeOld(const std::string &path) {
  struct timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(Dirs, ProjectNameAndRoot) {
  // A database named proj.v2.qdc: the fixture's database copied under that name.
  std::string other = db->path("sub/proj.v2.qdc");
  std::filesystem::create_directories(db->path("sub"));
  qdbDbClose();
  std::filesystem::copy_file(db->dbPath(), other);
  ASSERT_EQ(qdbDbOpen(other.c_str()), QDB_OK);
  // The default root is a relative path, so the folder appears in the current directory and not
  // beside the database in sub.
  Cwd here(db->dir());
  init();
  // Only the last extension is cut off: "proj.v2.qdc" gives "proj.v2".
  EXPECT_STREQ(dirsGetProjectName(), "proj.v2");
  EXPECT_STREQ(dirsGetRoot(), "fv_proj.v2");
  EXPECT_TRUE(filIsDir((db->dir() + "/fv_proj.v2").c_str()));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Output dir = \"fv_proj.v2\"", "Creating directory \"fv_proj.v2\""}));
  // The two names are separate: setting the project name leaves the one derived from the database,
  // and with it the folder name, unchanged.
  setProjectName("other");
  EXPECT_STREQ(getProjectName(), "other");
  EXPECT_STREQ(dirsGetProjectName(), "proj.v2");

  cProjSetFvOutputDir("out/");
  init();
  EXPECT_STREQ(dirsGetRoot(), "out");
  EXPECT_TRUE(filIsDir((db->dir() + "/out").c_str()));
}

TEST_F(Dirs, FoldersAreCreatedAsTheirRowsSay) {
  struct Case {
    const char *(*getter)();
    const char *relative;
    int row;  // -1: always
  };
  const Case cases[] = {
      {dirsGetNav, "nav", 0},
      {dirsGetGraphics, "nav/graphics", -1},
      {dirsGetIndex, "nav/index", -1},
      {dirsGetTreeview, "treeview", -1},
      {dirsGetCr, "cr", 1},
      {dirsGetQorreports, "qorreports", 4},
      {dirsGetIoreports, "ioreports", 5},
      {dirsGetGlobalreports, "globalreports", 6},
      {dirsGetMetrics, "metrics", 2},
  };
  for (bool on : {false, true}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.relative);
      // A new output folder is opened for each case, so a folder made by an earlier case cannot
      // satisfy this one.
      open(4);
      if (on && c.row >= 0) rowsOn({c.row});
      init();
      std::string expected = out + "/" + c.relative;
      // The path is returned whether or not the folder is created; only the check on the disk
      // depends on the row.
      EXPECT_EQ(c.getter(), expected);
      EXPECT_EQ(filIsDir(expected.c_str()), on || c.row < 0 ? 1 : 0);
    }
  }
  // The report folders are handed to the report scripts through the settings.
  open(4);
  rowsOn({5, 6});
  init();
  // The two getters are called for their side effect: they store the paths in the settings that
  // are read back below.
  dirsGetGlobalreports();
  dirsGetIoreports();
  const char *stored = nullptr;
  EXPECT_EQ(cProjGetFvGlobalreportsOutputDir(&stored), 0);
  EXPECT_EQ(shown(stored), shown((out + "/globalreports").c_str()));
  EXPECT_EQ(cProjGetFvIoreportsOutputDir(&stored), 0);
  EXPECT_EQ(shown(stored), shown((out + "/ioreports").c_str()));
}

TEST_F(Dirs, ApidocFolderNeedsTheRowAndTheEnvironment) {
  rowsOn({3});
  init();
  dirsGetApidoc();
  EXPECT_FALSE(filIsDir((out + "/apidoc").c_str()));
  // An empty value is enough, since it is the presence of the variable that counts. The folder
  // then appears without another init, so the variable is looked up at the call.
  setenv("ZOT_APIDOC", "", 1);
  dirsGetApidoc();
  EXPECT_TRUE(filIsDir((out + "/apidoc").c_str()));
}

TEST_F(Dirs, MetricsHoldTheProjectsAndEachSelectedSetsFolder) {
  rowsOn({2});
  cProjSetFvCollectionsAll(1);
  // Set names become single folder names: "a/b" turns into "a_b", and ".." into "_..", which would
  // otherwise point out of the metrics folder.
  const char *const sets[] = {"core", "a/b", ".."};
  cProjSetFvCollectionsSelected(sets, 3);
  init();
  dirsGetMetrics();
  for (const char *relative : {"metrics/test", "metrics/core", "metrics/a_b", "metrics/_.."})
    EXPECT_TRUE(filIsDir((out + "/" + relative).c_str())) << relative;
  EXPECT_FALSE(filExists((out + "/a").c_str()));
}

TEST_F(Dirs, CreatedFoldersAreOpenToReadExistingOnesKeepTheirMode) {
  init();
  // The expected mode depends on the user's mask: 0755 stays 0755 under 022 and becomes 0700 under
  // 077.
  EXPECT_EQ(modeOf(out), 0755 & ~currentUmask());
  EXPECT_EQ(dirsCreateDir((out + "/x/y/z").c_str()), 0);
  EXPECT_EQ(modeOf(out + "/x"), 0755 & ~currentUmask());
  EXPECT_EQ(modeOf(out + "/x/y/z"), 0755 & ~currentUmask());

  open(4);
  ASSERT_EQ(mkdir(out.c_str(), 0700), 0);
  // The mode passed to mkdir is itself reduced by the mask, so chmod makes it exact.
  chmod(out.c_str(), 0700);
  init();
  EXPECT_EQ(modeOf(out), mode_t(0700));
}

TEST_F(Dirs, CreatingNothingIsAnError) {
  init();
  host().messages.clear();
  EXPECT_EQ(dirsCreateDir(nullptr), 1);
  ASSERT_EQ(host().messages.size(), 1u);
  EXPECT_EQ(*host().messages[0].text, "Error: no directory specified");
  EXPECT_EQ(host().messages[0].type, FV_TYPE_ERROR);
}

TEST(SiteOptions, LocationsFlagsAndDefaults) {
  // The options are global, so values left by an earlier test have to go before the defaults can
  // be checked.
  dirs_Reset();
  char *text = nullptr;
  getCgiBin(&text);
  EXPECT_STREQ(text, ".");
  // Each getter hands out a string that the caller owns and must free before the pointer is used
  // again.
  memFree(text, "test");
  setCgiBin("/cgi");
  getCgiBin(&text);
  EXPECT_STREQ(text, "/cgi");
  memFree(text, "test");
  setCgiBin("Local");
  getCgiBin(&text);
  EXPECT_STREQ(text, ".");
  memFree(text, "test");

  getPublishDir(&text);
  EXPECT_STREQ(text, "");
  memFree(text, "test");
  EXPECT_EQ(setPublishDir("/srv/site"), 1);
  // Values that start with a URL scheme are refused in any case of letters, and the folder set
  // before stays in force, as the next read shows.
  EXPECT_EQ(setPublishDir("HTTP:x"), 0);
  EXPECT_EQ(setPublishDir("File:y"), 0);
  getPublishDir(&text);
  EXPECT_STREQ(text, "/srv/site");
  memFree(text, "test");

  struct Case {
    const char *flag;
    int bits;
  };
  // The levels build on each other: "S" sets bits 1 and 2 but not 4, "e" sets all three, and the
  // unknown letter clears them. The test function answers 1 for a set bit, not the bit's value.
  const Case flags[] = {{"d", 1}, {"S", 3}, {"e", 7}, {"x", 0}};
  for (const Case &c : flags) {
    setPageFlags(c.flag);
    for (int bit : {1, 2, 4}) EXPECT_EQ(testPageFlags(bit), (c.bits & bit) ? 1 : 0) << c.flag << bit;
  }
  EXPECT_EQ(getIndexTableRows(), 100);
  EXPECT_EQ(getIndexWindowWidth(), 600);
  EXPECT_EQ(getIndexWindowHeight(), 800);
  EXPECT_EQ(getListWindowWidth(), 300);
  EXPECT_EQ(getListWindowHeight(), 500);
  EXPECT_EQ(getProgressInterval(), 2);
}

TEST_F(Dirs, SiteSettingsAreReadAtEveryRun) {
  cProjSetFvCGIBin("/cgi-one");
  cProjSetFvPublish("/pub-one");
  loadSiteSettings();
  // The second load must replace the first completely, even where the new value only leads back to
  // the default ".".
  cProjSetFvCGIBin("local");
  cProjSetFvPublish("/pub-two");
  loadSiteSettings();
  char *text = nullptr;
  getCgiBin(&text);
  EXPECT_STREQ(text, ".");
  memFree(text, "test");
  getPublishDir(&text);
  EXPECT_STREQ(text, "/pub-two");
  memFree(text, "test");
}

TEST_F(Dirs, LanguageTests) {
  const struct {
    int code;
    int ada, c, java;
  } cases[] = {{2, 1, 0, 0}, {4, 0, 1, 0}, {8, 0, 0, 1}};
  for (const auto &c : cases) {
    open(c.code);
    EXPECT_EQ(isDuvAz(), c.ada);
    EXPECT_EQ(isCDb(), c.c);
    EXPECT_EQ(isJavaDb(), c.java);
  }
}

TEST_F(Dirs, PurgeTouchesOnlyOldRegularFilesAndEmptyFolders) {
  init();
  std::string root = out + "/nav";
  std::string outside = db->path("outside");
  std::filesystem::create_directories(root + "/old/empty");
  std::filesystem::create_directories(root + "/special");
  std::filesystem::create_directories(outside);
  writeFile(root + "/old/a.html", "old");
  makeOld(root + "/old/a.html");
  writeFile(root + "/new.html", "new");
  writeFile(outside + "/keep.html", "outside");
  // This file is old enough to be purged, so it survives only if the purge does not follow the
  // link that leads to it.
  makeOld(outside + "/keep.html");
  ASSERT_EQ(symlink(outside.c_str(), (root + "/link").c_str()), 0);
  ASSERT_EQ(mkfifo((root + "/special/fifo").c_str(), 0600), 0);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = root + "/special/sock";
  // The path field of a socket address is short and of fixed size; the strict comparison leaves
  // room for the closing null that strcpy writes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(s, (sockaddr *)&address, sizeof address), 0);
  // Closing the socket does not remove the name that bind created, so a socket file remains for
  // the purge to meet.
  close(s);
  // The pipe is as old as the file that gets deleted, so it is its type and not its age that must
  // save it.
  makeOld(root + "/special/fifo");

  dirsPurge(root.c_str(), timeSeconds() - 60);

  EXPECT_FALSE(filExists((root + "/old/a.html").c_str()));
  EXPECT_FALSE(filExists((root + "/old").c_str()));  // emptied, then removed
  EXPECT_TRUE(filExists((root + "/new.html").c_str()));
  EXPECT_TRUE(filIsLink((root + "/link").c_str()));
  EXPECT_TRUE(filIsFile((outside + "/keep.html").c_str()));
  EXPECT_TRUE(filExists((root + "/special/fifo").c_str()));
  EXPECT_TRUE(filExists((root + "/special/sock").c_str()));
  EXPECT_TRUE(filIsDir((root + "/special").c_str()));

  // A folder that ends up empty goes, the top included.
  std::string lone = out + "/cr";
  std::filesystem::create_directories(lone + "/a/b");
  // The walk removes from the inside out: b is empty and goes, which empties a, and then cr
  // itself.
  dirsPurge(lone.c_str(), timeSeconds());
  EXPECT_FALSE(filExists(lone.c_str()));
}

// The pages the run created are new: the purge keeps them without asking their status (made old here
// to show that it is not asked). The next run forgets them.
TEST_F(Dirs, PurgeKeepsThePagesTheRunCreated) {
  init();
  std::string root = out + "/nav";
  std::filesystem::create_directories(root + "/html0");
  { Html page("%s/html0/ib1.html", root.c_str()); }
  writeFile(root + "/html0/ib2.html", "not the run's");
  // Both pages get the same old time, so only the record of created pages can tell them apart.
  for (const char *name : {"/html0/ib1.html", "/html0/ib2.html"}) makeOld(root + name);
  dirsPurge(root.c_str(), timeSeconds() - 60);
  EXPECT_TRUE(filIsFile((root + "/html0/ib1.html").c_str()));
  EXPECT_FALSE(filExists((root + "/html0/ib2.html").c_str()));
  // A new init drops that record. The remaining page is now just an old file, and once it is gone
  // html0 and nav are empty and follow it.
  init();
  dirsPurge(root.c_str(), timeSeconds() - 60);
  EXPECT_FALSE(filExists(root.c_str()));
}

TEST_F(Dirs, CountAndListReport) {
  init();
  std::filesystem::create_directories(out + "/t/u");
  writeFile(out + "/t/f", "x");
  host().messages.clear();
  int files = 0, folders = 0;
  dirsCount((out + "/t").c_str(), &files, &folders);
  EXPECT_EQ(files, 1);
  // The starting folder is counted too: t and u make two.
  EXPECT_EQ(folders, 2);
  ASSERT_EQ(host().messages.size(), 1u);
  EXPECT_EQ(host().messages[0].text->rfind("1 file/2 dirs, counted in " + out + "/t (", 0), 0u);
  host().messages.clear();
  dirsList((out + "/t").c_str());
  std::vector<std::string> lines = texts();
  // The listing follows directory order, which is not fixed, so the lines are sorted before
  // comparing.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"dir: " + out + "/t", "dir: " + out + "/t/u", "file: " + out + "/t/f"}));
}

TEST(DirStreams, ErrorsAndEntries) {
  errno = 0;
  EXPECT_EQ(dirStreamOpen(nullptr), nullptr);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  // An empty name is refused with EINVAL like a null one, unlike opendir, which reports ENOENT for
  // it.
  EXPECT_EQ(dirStreamOpen(""), nullptr);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(dirStreamOpen("/no/such/folder"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_EQ(dirStreamRead(nullptr), nullptr);
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_EQ(dirStreamClose(nullptr), -1);
  EXPECT_EQ(errno, EBADF);

  TempDir dir;
  writeFile(dir.at("a"), "");
  writeFile(dir.at("b"), "");
  DirStream *stream = dirStreamOpen(dir.path().c_str());
  ASSERT_NE(stream, nullptr);
  std::vector<std::string> first, again;
  for (const char *name; (name = dirStreamRead(stream));) first.push_back(name);
  dirStreamRewind(stream);
  for (const char *name; (name = dirStreamRead(stream));) again.push_back(name);
  EXPECT_EQ(dirStreamClose(stream), 0);
  // This compares the raw order of both passes, so it has to come before first is sorted.
  EXPECT_EQ(first, again);
  std::sort(first.begin(), first.end());
  // The streams also return "." and "..", so a caller that descends into folders has to skip them.
  EXPECT_EQ(first, (std::vector<std::string>{".", "..", "a", "b"}));
}

}  // namespace
