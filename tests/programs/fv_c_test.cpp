// The command-line publisher: the database set-up from the options, the
// console host, and the program itself run on fixture databases (the exit
// statuses, the database errors, nothing created on a failure).
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "programs/fv_c_run.h"
#include "programs/start.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "publish/report_table.h"
#include "qdb/store/storage.h"
#include "tests/qdb/db_fixture.h"

// Checks the publisher at three depths. The settings tests call the set-up step in this process,
// close the fixture's database first and reopen it afterwards, so what they read back comes from
// the file and not from memory. The console tests push messages straight into the callback and
// compare the text a temporary stream received. The program tests run the built binary in a child
// process and judge it by exit status, standard output and the files it left behind. In the
// in-process calls -1 means "carry on"; 1 is the status to end with.
extern char **environ;

namespace {

const std::string kFvC = std::string(QORVEX_BIN_DIR) + "/fv_c";

// The text a stream received.
std::string contents(FILE *out) {
  // Flushing before the rewind puts buffered text into the file; the loop then reads until fread
  // returns 0, which leaves the stream positioned at its end.
  fflush(out);
  rewind(out);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  return text;
}

// fv_c run with the arguments: its exit status and standard output.
ChildOutput runFvC(const std::vector<std::string> &arguments) {
  return runInChild([&] {
    // execv wants a null-terminated array of mutable pointers, hence the casts and the closing
    // nullptr. The strings belong to kFvC and the caller's vector, which outlive the call.
    std::vector<char *> argv{const_cast<char *>(kFvC.c_str())};
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(kFvC.c_str(), argv.data());
  });
}

// A child ended by a signal gives -1, so a crash can't be mistaken for status 0 or 1.
int exitStatus(const ChildOutput &run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

// Sorted because directory iteration has no defined order.
std::vector<std::string> listing(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  return names;
}

class FvConfigure : public ::testing::Test {
 protected:
  DbFixture db{4};
  FILE *out = tmpfile();
  void TearDown() override { fclose(out); }

  // The fixture's own connection is closed first, so fvConfigureProject opens the file by its path
  // as the program would. A test that wants to read settings afterwards has to call db.reopen().
  int configure(const FvOptions &options) {
    qdbDbClose();
    return fvConfigureProject(options, out);
  }
  // The smallest set of options that configures successfully; tests change single fields from
  // here.
  FvOptions options() const {
    FvOptions o;
    o.database = db.dbPath();
    o.outputDir = db.path("site");
    return o;
  }
};

TEST_F(FvConfigure, OutputDirectoryIsStoredAndWritten) {
  ASSERT_EQ(configure(options()), -1);
  db.reopen();
  const char *stored = nullptr;
  ASSERT_EQ(cProjGetFvOutputDir(&stored), 0);
  EXPECT_STREQ(stored, db.path("site").c_str());
  EXPECT_EQ(contents(out), "");
}

TEST_F(FvConfigure, NoOutputDirectoryAnywhere) {
  FvOptions o = options();
  o.outputDir.reset();
  EXPECT_EQ(configure(o), 1);
  EXPECT_EQ(contents(out), "No output directory specified, specify with the -out option\n");
  // A refused set-up must not leave the database open behind it.
  EXPECT_FALSE(qdbDbIsOpen());
  // Once stored, the database needs no -out.
  o.outputDir = db.path("site");
  ASSERT_EQ(configure(o), -1);
  o.outputDir.reset();
  EXPECT_EQ(configure(o), -1);
}

// With code review asked for, row 1 keeps its stored state and every other row is switched off.
// Starting from all other rows on, reviewOn 1 leaves just row 1 enabled, and reviewOn 0 leaves
// none: the option doesn't turn row 1 on by itself.
TEST_F(FvConfigure, PdfPerFileAndCodeReview) {
  for (int reviewOn : {0, 1}) {
    SCOPED_TRACE(reviewOn);
    for (int row = 0; row < FV_ROWS; row++) cProjSetFvReportEnabled(fvRowTitle(row), row == 1 ? reviewOn : 1);
    // Stored now because configure() closes the database, and the set-up works from what the file
    // holds.
    ASSERT_EQ(cProjWrite(), 0);
    FvOptions o = options();
    o.codeReview = 1;
    o.pdfPerFile = 1;
    ASSERT_EQ(configure(o), -1);
    db.reopen();
    for (int row = 0; row < FV_ROWS; row++) EXPECT_EQ(fvRowEnabled(row), row == 1 ? reviewOn : 0) << row;
    const char *perFile = nullptr;
    cProjGetCrPdfPerFile(&perFile);
    EXPECT_STREQ(perFile, "1");
  }
}

TEST_F(FvConfigure, CodeSetAndFilesToAdd) {
  db.begin();
  for (const char *name : {"a.c", "b.c", "c.c"}) {
    db.file(name, "c code file");
    db.endFile();
  }
  db.end();
  ASSERT_EQ(cProjWrite(), 0);  // the project's files are stored with the settings
  TempDir lists;
  // One list covers the awkward line forms: a CRLF ending, a comment, a blank line, trailing tab
  // and space, leading spaces, and a last line without a newline. Exactly three names must come
  // out of it.
  writeFile(lists.at("list"), db.path("a.c") + "\r\n# comment\n\n" + db.path("b.c") + "\t \n  " + db.path("c.c"));
  struct CodeSetCase {
    const char *codeSet;
    int all;
    int members;
  };
  // Naming the set "s" creates it with the three listed files and turns the all-files setting off.
  // The word "all" turns that setting on instead and creates no set, so both counts are 0.
  for (const CodeSetCase &c : {CodeSetCase{"s", 0, 3}, CodeSetCase{"all", 1, 0}}) {
    SCOPED_TRACE(c.codeSet);
    std::vector<std::string> words = {"fv_c", db.dbPath(), "-out", db.path("site"), "-c", c.codeSet,
                                      "-a",   "@" + lists.at("list")};
    // These pointers lead into the strings of words, so words must not change while argv is in
    // use.
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    FvOptions o;
    ASSERT_EQ(fvParseOptions(int(argv.size()), argv.data(), &o, out), -1);
    ASSERT_EQ(configure(o), -1);
    db.reopen();
    int all = -1;
    cProjGetFvCollectionsAll(&all);
    EXPECT_EQ(all, c.all);
    Collection::Read();
    const char **files = nullptr;
    EXPECT_EQ(Collection::ListFiles("s", &files, 1), c.members);
    const char **names = nullptr;
    EXPECT_EQ(Collection::ListCollections(&names), c.members ? 1 : 0);
    // The set is removed and the setting put back before the next case, whose expected count of 0
    // sets would otherwise fail on the leftover "s".
    if (c.members) Collection::Delete("s");
    Collection::Write();
    cProjSetFvCollectionsAll(1);
    ASSERT_EQ(cProjWrite(), 0);
  }
}

TEST_F(FvConfigure, ReadOnlyDatabaseStopsBeforeTheRun) {
  qdbDbClose();
  ASSERT_EQ(chmod(db.dbPath().c_str(), 0444), 0);
  EXPECT_EQ(configure(options()), 1);
  std::string printed = contents(out);
  // rfind with position 0 tests for a prefix: the output has to begin with the error.
  EXPECT_EQ(printed.rfind("Error: ", 0), 0u) << printed;
  EXPECT_FALSE(qdbDbIsOpen());
  chmod(db.dbPath().c_str(), 0644);
}

// The console: messages in, printed lines out.
struct ConsoleStep {
  // A null text makes the step a bare percent update, which prints nothing.
  int level, percent;
  const char *text;
};

// Every step is sent with the same message type. The reset gives the console its options and
// stream, and the error count can still be read after this returns.
std::string console(const FvOptions &options, const std::vector<ConsoleStep> &steps, int type = FV_TYPE_MESSAGE) {
  FILE *out = tmpfile();
  fvConsoleReset(options, out);
  for (const ConsoleStep &s : steps) do_actionsCB(FvMessage{nullptr, type, 0, nullptr, s.percent, s.text, s.level});
  std::string text = contents(out);
  fclose(out);
  return text;
}

TEST(FvConsole, LevelsPercentsAndRepeats) {
  FvOptions normal, quiet, verbose;
  quiet.verbosity = 1;
  verbose.verbosity = 4;
  // Traced with default options: level 4 is hidden, the second "Analyze: a.c" is dropped as a
  // repeat although its percent moved from 0 to 40, 120 is out of range, and the bare 50 is
  // replaced by 60 before the next line prints.
  const std::vector<ConsoleStep> steps = {
      {1, 0, "Starting"}, {2, 5, "Updating"}, {4, 9, "fine detail"}, {3, 0, "Analyze: a.c"},
      {3, 40, "Analyze: a.c"}, {2, 120, nullptr}, {2, 50, nullptr}, {3, 60, "Analyze: b.c"},
      {1, 100, "Finished"},
  };
  struct ConsoleCase {
    const FvOptions *options;
    const char *expected;
  };
  const ConsoleCase cases[] = {
      {&normal, "(0%) Starting\n(5%) Updating\n(0%) Analyze: a.c\n(60%) Analyze: b.c\n(100%) Finished\n"},
      {&quiet, "(0%) Starting\n(100%) Finished\n"},
      {&verbose,
       "(0%) Starting\n(5%) Updating\n(9%) fine detail\n(0%) Analyze: a.c\n(60%) Analyze: b.c\n(100%) Finished\n"},
  };
  for (const ConsoleCase &c : cases) EXPECT_EQ(console(*c.options, steps), c.expected);
  FvOptions noPercent;
  noPercent.percent = 0;
  EXPECT_EQ(console(noPercent, {{1, 7, "a"}}), "a\n");
  // A level-4 percent is the one printed before the next shown line.
  EXPECT_EQ(console(normal, {{4, 30, "hidden"}, {3, 0, nullptr}, {3, 31, "shown"}}), "(31%) shown\n");
  // 101 is out of range and ignored, so the 30 from the hidden message still stands.
  EXPECT_EQ(console(normal, {{4, 30, "hidden"}, {3, 101, "shown"}}), "(30%) shown\n");
  EXPECT_EQ(console(normal, {{2, 3, nullptr}}), "");
}

TEST(FvConsole, EveryLineIsFlushedAtOnce) {
  TempDir dir;
  FILE *out = fopen(dir.at("log").c_str(), "w");
  // With a full 64 KB buffer, a short line would stay in memory until fclose. The file is read
  // before that, so the text is there only if the console flushed it. setvbuf has to come before
  // any other use of the stream.
  static char buffer[1 << 16];
  setvbuf(out, buffer, _IOFBF, sizeof buffer);
  FvOptions o;
  fvConsoleReset(o, out);
  do_actionsCB(FvMessage{nullptr, FV_TYPE_MESSAGE, 0, nullptr, 10, "progress", 2});
  EXPECT_EQ(readFile(dir.at("log")), "(10%) progress\n");
  fclose(out);
}

TEST(FvConsole, AnErrorMessageMakesTheStatusOne) {
  FvOptions o;
  console(o, {{1, 0, "fine"}});
  EXPECT_EQ(fvConsoleErrors(), 0);
  console(o, {{1, 0, "Error: unable to create log page"}}, FV_TYPE_ERROR);
  EXPECT_EQ(fvConsoleErrors(), 1);
}

// The program itself.
TEST(FvCProgram, MissingDatabaseCreatesNothing) {
  TempDir dir;
  ChildOutput run = runFvC({dir.at("missing.qdc"), "-out", dir.at("site")});
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.out, "Error: unable to open database\n");
  EXPECT_TRUE(listing(dir.path()).empty());
}

TEST(FvCProgram, FilesThatAreNoDatabase) {
  TempDir dir;
  std::filesystem::create_directory(dir.at("folder.qdc"));
  writeFile(dir.at("empty.qdc"), "");
  std::string junk;
  // Repeatable junk: 7919 is odd, so each run of 256 bytes holds every byte value once, starting
  // 13, 252, 235.
  for (int i = 0; i < 4096; i++) junk += char((i * 7919 + 13) % 256);
  writeFile(dir.at("junk.qdc"), junk);
  const std::vector<std::string> texts = {"database is busy",          "database is corrupt",
                                          "unable to create database", "unable to delete database",
                                          "unable to modify database", "unable to open database",
                                          "unable to write database"};
  for (const char *name : {"folder.qdc", "empty.qdc", "junk.qdc"}) {
    SCOPED_TRACE(name);
    ChildOutput run = runFvC({dir.at(name), "-out", dir.at("site")});
    EXPECT_EQ(exitStatus(run), 1);
    // Must stop the test on failure, since substr(7) below throws on output shorter than seven
    // characters.
    ASSERT_EQ(run.out.rfind("Error: ", 0), 0u) << run.out;
    // Cuts the seven characters of "Error: " and the final newline: for "Error: database is
    // busy\n", 24 characters, it takes 16 from position 7.
    std::string text = run.out.substr(7, run.out.size() - 8);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), text) != texts.end() || text[0] == '#') << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir.at("site")));
  }
}

// Asking for help also ends with 1, as does naming two databases.
TEST(FvCProgram, UsageAndScanErrorsEndWithStatusOne) {
  ChildOutput run = runFvC({"-help"});
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.out, "fv [-db] db [options]\n  -output directory\n  -quiet\n  -verbose\n");
  EXPECT_EQ(exitStatus(runFvC({"a.qdc", "b.qdc"})), 1);
}

TEST(FvCProgram, ARunThatReportsAnErrorEndsWithStatusOne) {
  TempDir dir;
  qorvexStart(nullptr);
  std::string path = dir.at("p.qdc");
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  // A folder can't be made below a regular file whatever the user's rights, so this failure is
  // dependable.
  writeFile(dir.at("file"), "");  // the output root would have to lie below a file
  ChildOutput run = runFvC({path, "-q", "-out", dir.at("file/site")});
  EXPECT_EQ(exitStatus(run), 1) << run.out;
  EXPECT_NE(run.out.find("Error: "), std::string::npos) << run.out;
  // The same database publishes with status 0 into a folder it can create.
  EXPECT_EQ(exitStatus(runFvC({path, "-q", "-out", dir.at("site")})), 0);
}

// A full disk under the output root (its log page a link to /dev/full, which fails every write)
// is an error of the run, not a finished site.
TEST(FvCProgram, AFullDiskEndsWithStatusOne) {
  TempDir dir;
  qorvexStart(nullptr);
  std::string path = dir.at("p.qdc");
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  std::filesystem::create_directories(dir.at("site"));
  // Opening the link succeeds and only writing fails, so the error surfaces when data is written
  // or flushed, not when the page is opened.
  std::filesystem::create_symlink("/dev/full", dir.at("site/genlog.html"));
  ChildOutput run = runFvC({path, "-q", "-out", dir.at("site")});
  EXPECT_EQ(exitStatus(run), 1) << run.out;
  EXPECT_NE(run.out.find("Error: unable to write log page \"" + dir.at("site/genlog.html") +
                         "\": No space left on device"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Finished"), std::string::npos) << run.out;
}

TEST(FvCProgram, OlderVersionDatabaseGoesOn) {
  TempDir dir;
  std::string path = dir.at("old.qdc");
  qorvexStart(nullptr);
  ASSERT_EQ(qdb_sDbCreate(path.c_str(), 0x100046u, 4), QDB_OK);
  ChildOutput run = runFvC({path, "-q", "-out", dir.at("site")});
  EXPECT_EQ(run.out.find("Error: "), std::string::npos) << run.out;
  // The log page shows that the run got past opening the database and into publishing.
  EXPECT_TRUE(std::filesystem::exists(dir.at("site/genlog.html"))) << run.out;
}

}  // namespace
