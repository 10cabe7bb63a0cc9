// The publishing run over real databases with analyser doubles: the log page,
// the analysers' messages and statuses, stop and cancel, the refusals, the
// forced re-parse and the analysis-report step.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/mem.h"
#include "base/zothome.h"
#include "project/ada_settings.h"
#include "publish/html.h"
#include "publish/output_lock.h"
#include "tests/publish/publish_fixture.h"

namespace {

// Runs the whole publishing step on real databases while scripted doubles stand in for the
// analysers, and compares what reaches the host, the log page and the output folder. A test opens
// a project by language code, fills in script() with messages, a status or report texts, may set a
// host hook that cancels from inside the callback, and then calls publish(). The host's recorded
// messages, the script's own counters and the files are checked afterwards. Script and hook must
// be set after open() and before publish(). In these tests 4 opens a C project and 2 an Ada one.
std::vector<std::string> errorTexts() {
  std::vector<std::string> errors;
  for (const Sent &s : host().messages)
    if (s.type == FV_TYPE_ERROR) errors.push_back(s.text.value_or(""));
  return errors;
}

// One analyser message and what the host receives for it (the only message of the update).
struct AnalyserCase {
  Scripted message;
  int type, level;
  const char *text;  // null: no text (progress only, or a bare source message)
  const char *file, *secondFile;
  bool stops;
};

class PublishRun : public PublishTest {
 protected:
  // Opens a new project for each case, so that one message is the whole output of the update and
  // stop state does not carry over. The percent is the same for the whole table because each
  // message in it reports the same fraction.
  void expectMapped(int languageCode, const std::vector<AnalyserCase> &cases, int percent) {
    for (const AnalyserCase &c : cases) {
      SCOPED_TRACE(c.message.code);
      open(languageCode);
      script().messages = {c.message};
      publish();
      std::vector<Sent> got = updateMessages();
      // Guards the indexing below. When it fails it leaves this helper, so the remaining cases of
      // the table are not run either.
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].type, c.type);
      EXPECT_EQ(got[0].level, c.level);
      EXPECT_EQ(got[0].text, copied(c.text));
      EXPECT_EQ(got[0].file, copied(c.file));
      EXPECT_EQ(got[0].secondFile, copied(c.secondFile));
      EXPECT_EQ(got[0].line, c.file ? c.message.line : 0);
      EXPECT_EQ(got[0].percent, percent);
      EXPECT_EQ(fvStopped(), c.stops ? 1 : 0);
      // A message that stops the run must also cancel the analyser exactly once, and one that does
      // not must leave it alone.
      EXPECT_EQ(script().cancels, c.stops ? 1 : 0);
    }
  }
};

// The start of the log page up to the opening pre tag. It is compared byte for byte, so a change
// to the page's markup has to be repeated here.
std::string logHead() {
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
         "<html><head>\n<title>Folivant Reports</title>\n"
         "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n</head>\n"
         "<body bgcolor='#ffffff' TEXT='#000000'><pre>";
}

// Turns "/tmp/x" into "&#47;tmp&#47;x", as the log page writes it. Only slashes are replaced, so
// the path must hold no other character that the page escapes.
std::string logPath(const std::string &path) {
  std::string escaped;
  for (char c : path) escaped += c == '/' ? std::string("&#47;") : std::string(1, c);
  return escaped;
}

TEST_F(PublishRun, LogPageOfARunWithEveryRowOff) {
  publish();
  EXPECT_EQ(logPage(), logHead() + "(0%) Updating database\n" +
                           "(100%) Creating directory &quot;" + logPath(out) + "&#47;treeview&quot;\n" +
                           "(100%) Cleaning up output directory\n(100%) Finished\n</pre>\n</body></html>\n");
  // The output folder was announced before the log page existed.
  ASSERT_FALSE(host().messages.empty());
  EXPECT_EQ(host().messages[0].text.value_or(""), "Output dir = \"" + out + "\"");
  EXPECT_EQ(host().messages[0].level, 3);
  EXPECT_EQ(host().messages[0].type, FV_TYPE_MESSAGE);
  // The folder creation is in the log but not in this list, since its level is above 2. A higher
  // level number means more detail.
  EXPECT_EQ(texts(2), (std::vector<std::string>{"Updating database", "Cleaning up output directory", "Finished"}));
  // The tree-view files are copied even though no report row is switched on.
  EXPECT_TRUE(filIsFile((out + "/treeview/ua.js").c_str()));
}

TEST_F(PublishRun, LogPageThatCannotBeCreatedStopsTheRunWithAnError) {
  // A plain file at the folder's path makes two steps fail in turn, creating the folder and then
  // creating the log page inside it, hence two errors.
  writeFile(out, "a file where the output folder should be");
  publish();
  std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "Error: unable to create directory \"" + out + "\"");
  EXPECT_EQ(errors[1], "Error: unable to create log page \"" + out + "/genlog.html\"");
  EXPECT_EQ(script().rebuildSeen, -1);  // no update
  EXPECT_TRUE(fvStopped());
}

// A log page on a full disk (a link to /dev/full, which fails every write) is as one that cannot be created.
TEST_F(PublishRun, LogPageOnAFullDiskStopsTheRunWithAnError) {
  std::filesystem::create_directories(out);
  // Opening through the link succeeds and only the writing fails, so the error must come from
  // checking the writes and not the open. The folder has to exist beforehand to hold the link.
  std::filesystem::create_symlink("/dev/full", out + "/genlog.html");
  publish();
  std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "Error: unable to write log page \"" + out + "/genlog.html\": No space left on device");
  EXPECT_EQ(script().rebuildSeen, -1);  // no update
  EXPECT_TRUE(fvStopped());
  EXPECT_EQ(texts(1), std::vector<std::string>{"Error: unable to write log page \"" + out +
                                               "/genlog.html\": No space left on device"});  // no "Finished"
}

// A page written onto a full disk: the run ends with an error that says so.
TEST_F(PublishRun, APageOnAFullDiskEndsTheRunSayingTheDiskIsFull) {
  open(4);
  std::filesystem::create_directories(out);
  // Only this page goes to the full device. The log page is an ordinary file, so the run goes on
  // to its end and still sends "Finished", unlike a run whose log page fails.
  std::filesystem::create_symlink("/dev/full", out + "/toc.html");
  publish();
  std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0].rfind("Error: ", 0), 0u) << errors[0];
  // The words before this part are not compared; only the "Error: " at the start and this reason
  // are fixed.
  const std::string full = "of the output could not be written: the disk is full (No space left on device)";
  EXPECT_NE(errors[0].find(full), std::string::npos) << errors[0];
  EXPECT_EQ(texts(1).back(), "Finished");
}

TEST_F(PublishRun, CAnalyserMessages) {
  // Each row gives the scripted message (code, file, line, fraction, text), then the expected
  // type, level, text, file, second file and whether the run stops. Code 11 without a file is
  // progress only and so has no text, and the unlisted code 99 is passed on the same way at level
  // 4.
  expectMapped(4, {
      {{0, nullptr, 0, 0.5f, "inc"}, 2, 3, "Warning: include path 'inc' is not readable", nullptr, nullptr, false},
      {{1, nullptr, 0, 0.5f, "m.txt"}, 2, 3, "Warning: macro list file 'm.txt' cannot be opened", nullptr, nullptr,
       false},
      {{3, nullptr, 0, 0.5f, nullptr}, 1, 1, "Error: unable to access/update the database", nullptr, nullptr, true},
      {{7, "a.c", 12, 0.5f, "a<b&c>.h"}, 3, 3, "Warning: unable to locate include file 'a<b&c>.h'", "a.c", "a<b&c>.h",
       false},
      {{8, "a.c", 12, 0.5f, "sys.h"}, 4, 4, "Warning: unable to locate include file 'sys.h'", "a.c", nullptr, false},
      {{11, "a.c", 1, 0.5f, nullptr}, 4, 3, "Analyze: a.c", "a.c", nullptr, false},
      {{11, nullptr, 0, 0.5f, nullptr}, 4, 3, nullptr, nullptr, nullptr, false},
      {{15, "f.c", 0, 0.5f, nullptr}, 2, 1, "Error: unable to open 'f.c'", nullptr, nullptr, false},
      {{99, nullptr, 0, 0.5f, nullptr}, 2, 4, nullptr, nullptr, nullptr, false},
  }, 50);  // one counted step, half done
  // Codes 5 and 9 send nothing.
  for (int code : {5, 9}) {
    open(4);
    script().messages = {{code, "a.c", 1, 0.5f, "x"}};
    publish();
    EXPECT_TRUE(updateMessages().empty()) << code;
  }
}

TEST_F(PublishRun, IncludeNameIsEscapedInTheLogOnly) {
  script().messages = {{7, "a.c", 3, 0.5f, "a<b&c>.h"}};
  publish();
  // The log is HTML, so quotes, angle brackets and ampersands become entities there. The host
  // receives plain text and must see the name as the analyser gave it.
  EXPECT_NE(logPage().find("(50%) Warning: unable to locate include file &#39;a&lt;b&amp;c&gt;.h&#39;\n"),
            std::string::npos);
  std::vector<Sent> got = updateMessages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(*got[0].text, "Warning: unable to locate include file 'a<b&c>.h'");
}

TEST_F(PublishRun, AdaAnalyserMessages) {
  // An Ada 95 project with nothing stored names the install home's predefined library.
  char *folder = nullptr;
  zothomeBuildDir("conf/qorvex/ada/ada95", &folder);
  // Copied into a string before the folder is freed. The table keeps only a pointer to its
  // characters, so this string has to outlive the expectMapped call.
  const std::string invalidLibrary = std::string("Error: invalid standard library '") + folder + "'";
  memFree(folder, nullptr);
  // Code 5 picks its text by what it is given: file and line, the file alone when the line is 0,
  // the message text when there is no file, and the bare words when there is neither. Code 4 is an
  // error that does not stop the run, while codes 0, 2 and 6 do.
  expectMapped(2, {
      {{0, nullptr, 0, 0.25f, nullptr}, 1, 1, "Error: unable to access/update the database", nullptr, nullptr, true},
      {{1, "f.adb", 0, 0.25f, nullptr}, 2, 1, "Error: unable to open 'f.adb'", nullptr, nullptr, false},
      {{2, nullptr, 0, 0.25f, nullptr}, 1, 1, invalidLibrary.c_str(), nullptr, nullptr, true},
      {{3, nullptr, 0, 0.25f, nullptr}, 2, 4, nullptr, nullptr, nullptr, false},
      {{4, "f.adb", 2, 0.25f, "x"}, 2, 2, "Error: circular dependency in files", nullptr, nullptr, false},
      {{5, "f.adb", 3, 0.25f, "dup"}, 5, 3, "Order Error: file f.adb, line 3", nullptr, nullptr, false},
      {{5, "f.adb", 0, 0.25f, "dup"}, 5, 3, "Order Error: file f.adb", nullptr, nullptr, false},
      {{5, nullptr, 0, 0.25f, "no unit"}, 5, 3, "Order Error: no unit", nullptr, nullptr, false},
      {{5, nullptr, 0, 0.25f, nullptr}, 5, 4, "Order Error", nullptr, nullptr, false},
      {{6, "f.adb", 0, 0.25f, nullptr}, 1, 1, "Error: unable to find package standard", nullptr, nullptr, true},
      {{7, "f.adb", 4, 0.25f, nullptr}, 4, 4, "Analyze for order: f.adb", "f.adb", nullptr, false},
      {{8, "s.ads", 4, 0.25f, ""}, 4, 4, "Analyze for order (standard): s.ads", "s.ads", nullptr, false},
      {{9, nullptr, 0, 0.25f, nullptr}, 2, 4, "Order parse complete", nullptr, nullptr, false},
      {{10, "f.adb", 1, 0.25f, ""}, 4, 3, "Analyze: f.adb", "f.adb", nullptr, false},
      {{10, nullptr, 0, 0.25f, ""}, 4, 3, nullptr, nullptr, nullptr, false},
      {{11, "s.ads", 1, 0.25f, ""}, 4, 4, "Analyze (standard): s.ads", "s.ads", nullptr, false},
      {{12, "f.adb", 8, 0.25f, "bad"}, 5, 2, "Error: bad", nullptr, nullptr, false},
      {{13, "f.adb", 8, 0.25f, "odd"}, 2, 3, "Error: odd", nullptr, nullptr, false},
      {{14, "f.adb", 6, 0.25f, "Lib"}, 4, 2, "Error: unable to find library unit 'Lib'", "f.adb", nullptr, false},
      {{16, "r", 0, 0.25f, nullptr}, 2, 4, nullptr, nullptr, nullptr, false},
  }, 25);
  // The analyser's closing success text is swallowed, so it is checked outside the table, which
  // expects one message for each case.
  open(2);
  script().messages = {{15, "f.adb", 1, 0.25f, "Parsing completed successfully."}};
  publish();
  EXPECT_TRUE(updateMessages().empty());
}

// Statuses 0, 5 and 6 let the later steps run; the others end the run with one error for the
// status. Status 32 means the update was stopped, and its line depends on what came before: a
// cancel by the user, an error that itself stopped the run and is not followed by a second one, or
// neither, which gives "database update stopped". Ada code 4 does not stop the run, so there both
// lines appear.
TEST_F(PublishRun, StatusesOfTheUpdate) {
  struct Case {
    int language;
    std::vector<Scripted> messages;
    int status;
    bool cancelFirst;
    std::vector<std::string> lines;  // levels 1 and 2 between the update line and "Finished"
  };
  const Case cases[] = {
      // The fixture home holds the tree-view files only: the site misses its support files, which
      // fails the run at its end.
      {4, {}, 0, false, {"Generating Metrics", "Generating Navigational/Maintenance view of Project (HTML)",
                         "Cleaning up output directory", "Error: a file of the output could not be written"}},
      {4, {}, 5, false, {"Generating Metrics", "Generating Navigational/Maintenance view of Project (HTML)",
                         "Cleaning up output directory", "Error: a file of the output could not be written"}},
      {4, {}, 6, false, {"Generating Metrics", "Generating Navigational/Maintenance view of Project (HTML)",
                         "Cleaning up output directory", "Error: a file of the output could not be written"}},
      {4, {}, 4, false, {"Error: database is corrupt"}},
      {4, {}, 9, false, {"Error: unable to modify database"}},
      {4, {}, 11, false, {"Error: unable to write database"}},
      {4, {}, 7, false, {"Error: qdb error #7"}},
      {4, {}, 2, false, {"Error: database is busy"}},
      {4, {{11, "a.c"}}, 32, true, {"Report generation canceled by user"}},
      {4, {{3}}, 32, false, {"Error: unable to access/update the database"}},
      {4, {}, 32, false, {"Error: database update stopped"}},
      {2, {{4, "a.adb", 1, 0.1f, "x"}}, 32, false,
       {"Error: circular dependency in files", "Error: database update stopped"}},
      {2, {{6, "a.adb"}}, 32, false, {"Error: unable to find package standard"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.front() + ", status " + std::to_string(c.status));
    open(c.language);
    // These two rows produce the metrics and navigation lines, so their absence after a bad status
    // shows that the later steps were skipped.
    rowsOn({0, 2});
    script().messages = c.messages;
    script().status = c.status;
    // Cancels from inside the host callback, while the analyser is still at work. The captured
    // case belongs to the array outside the loop and outlives the run.
    host().hook = [&c](const Sent &s) {
      if (c.cancelFirst && s.text && s.text->rfind("Analyze", 0) == 0) fvCancel();
    };
    publish();
    std::vector<std::string> lines = texts(2);
    // At least the update line, one line of the case and "Finished" must be there, or the range
    // taken between the first and the last below would be wrong.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Updating database");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), c.lines);
    EXPECT_EQ(lines.back(), "Finished");
  }
}

TEST_F(PublishRun, CancelTwiceInsideTheCallbackStopsOnce) {
  for (int language : {4, 2}) {
    SCOPED_TRACE(language);
    open(language);
    rowsOn({0, 2});
    // Code 10 in Ada and code 11 in C give the same "Analyze: a.c" text, so a single hook serves
    // both languages. Status 32 is what the analyser returns after being stopped.
    script().messages = {{language == 2 ? 10 : 11, "a.c", 1, 0.1f}, {language == 2 ? 10 : 11, "b.c", 1, 0.2f}};
    script().status = 32;
    host().hook = [](const Sent &s) {
      // Two cancels in one callback, before control is back in the run. The second must add
      // neither another line nor another cancel of the analyser.
      if (s.text && *s.text == "Analyze: a.c") {
        fvCancel();
        fvCancel();
      }
    };
    publish();
    int cancelLines = 0;
    for (const Sent &s : host().messages)
      if (s.text && *s.text == "Report generation canceled by user") {
        cancelLines++;
        EXPECT_EQ(s.level, 1);
      }
    EXPECT_EQ(cancelLines, 1);
    EXPECT_EQ(script().cancels, 1);
  }
}

// The setting asks for a full re-parse and must survive a run that did not complete, or the next
// run would update a database that was only partly rebuilt. Status 9 stands for failure and 32 for
// a cancelled analyser; the flag is expected to become 0 only for the plain run.
TEST_F(PublishRun, ReparseAllIsSwitchedOffOnlyAfterARunThatWasNotStopped) {
  enum Stop { none, failed, cancelled };
  for (Stop stop : {failed, cancelled, none}) {
    SCOPED_TRACE(stop);
    open(4);
    cProjSetReparseAll(1);
    ASSERT_EQ(cProjWrite(), 0);
    script().messages = {{11, "a.c", 1, 0.5f}};
    script().status = stop == failed ? 9 : stop == cancelled ? 32 : 0;
    host().hook = [stop](const Sent &s) {
      if (stop == cancelled && s.text && *s.text == "Analyze: a.c") fvCancel();
    };
    publish();
    // The re-parse was requested from the analyser in all three runs, including the two that end
    // early.
    EXPECT_EQ(script().rebuildSeen, 1);
    int value = -1;
    cProjGetReparseAll(&value);
    EXPECT_EQ(value, stop == none ? 0 : 1);
    // The first reading shows the value in memory. Reopening drops that, so the second shows what
    // the database file holds.
    db->reopen();
    cProjGetReparseAll(&value);
    EXPECT_EQ(value, stop == none ? 0 : 1);  // the switch-off was written
  }
}

TEST_F(PublishRun, TextsWithPercentSignsReachHostAndLogUnchanged) {
  rowsOn({4});
  // Used as a printf format, this name would make the call fetch arguments that were never passed,
  // and %n would even write through one. Analyser names and script output must therefore travel as
  // data.
  script().messages = {{11, "%s%n.c", 1, 0.5f}};
  script().reportTexts = {"%s%n printed by a script"};
  publish();
  std::vector<std::string> all = texts();
  EXPECT_NE(std::find(all.begin(), all.end(), "Analyze: %s%n.c"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "  %s%n printed by a script"), all.end());
  EXPECT_NE(logPage().find(") Analyze: %s%n.c\n"), std::string::npos);
  // The search starts at the closing bracket of the percentage, so the step's progress value does
  // not matter. One space follows the bracket and two more are the indent given to report texts.
  EXPECT_NE(logPage().find(")   %s%n printed by a script\n"), std::string::npos);
}

// The refusal comes before the output folder is announced or made, so its error is the only
// message of the run.
TEST_F(PublishRun, MultiLanguageDatabaseIsRefusedAndNothingIsCreated) {
  open(0, 3);
  publish();
  ASSERT_EQ(host().messages.size(), 1u);
  EXPECT_EQ(host().messages[0].type, FV_TYPE_ERROR);
  EXPECT_EQ(host().messages[0].level, 1);
  EXPECT_EQ(*host().messages[0].text, "Error: ML databases are not currently supported");
  EXPECT_FALSE(filExists(out.c_str()));
}

TEST_F(PublishRun, OtherLanguagesAreRefusedButTheUnconditionalPartsRun) {
  // Unlike the multi-language refusal, this one comes after the output folder is set up: the log
  // page and tree-view files are there, and "Finished" is still sent, though no analyser ran.
  open(8);
  publish();
  EXPECT_EQ(texts(2), (std::vector<std::string>{"Error: unsupported database language", "Finished"}));
  EXPECT_EQ(script().rebuildSeen, -1);
  EXPECT_TRUE(filIsFile((out + "/treeview/ftiens4.js").c_str()));
  EXPECT_TRUE(filIsFile((out + "/genlog.html").c_str()));
}

// The variable has an effect only together with row 3. Then the stored comment setting goes from 0
// to 2 and a full re-parse is forced, because comments skipped by earlier parses can only be
// collected by parsing again. With the row off, both stay as they were.
TEST_F(PublishRun, ApidocForcesCommentAssociation) {
  for (bool rowOn : {true, false}) {
    SCOPED_TRACE(rowOn);
    open(4);
    setenv("ZOT_APIDOC", "", 1);
    if (rowOn) rowsOn({3});
    cProjSetCommentCollect(0);
    publish();
    std::vector<std::string> lines = texts(2);
    bool forced = std::find(lines.begin(), lines.end(), "Forcing re-parse to include comment association") !=
                  lines.end();
    EXPECT_EQ(forced, rowOn);
    EXPECT_EQ(cProjGetCommentCollect(), rowOn ? 2 : 0);
    EXPECT_EQ(script().rebuildSeen, rowOn ? 1 : 0);
    if (rowOn) {
      // The notice has to come before the update line, since the decision changes how the update
      // is run.
      EXPECT_EQ(lines[0], "Forcing re-parse to include comment association");
    }
  }
}

TEST_F(PublishRun, AnalysisReportsGoToTheQorreportsFolder) {
  for (int language : {4, 2}) {
    SCOPED_TRACE(language);
    open(language);
    rowsOn({4});
    // Nulls are dropped and a text equal to the one just sent is not repeated, but it is sent
    // again once another has come between: a, a, b, a arrives as a, b, a.
    script().reportTexts = {nullptr, "Writing a", "Writing a", "Writing b", nullptr, "Writing a"};
    publish();
    EXPECT_EQ(script().reports, 1);
    if (language == 4) {
      EXPECT_EQ(script().htmlDirAtReport.value_or(""), out + "/qorreports");
    }
    std::vector<std::string> forwarded;
    for (const Sent &s : host().messages)
      if (s.text && s.text->rfind("  ", 0) == 0) {
        forwarded.push_back(*s.text);
        EXPECT_EQ(s.level, 3);
        EXPECT_EQ(s.type, FV_TYPE_MESSAGE);
      }
    EXPECT_EQ(forwarded, (std::vector<std::string>{"  Writing a", "  Writing b", "  Writing a"}));
    EXPECT_EQ(texts(2), (std::vector<std::string>{"Updating database", "Generating Qorvex Reports and Analysis of Project",
                                                  "Cleaning up output directory", "Finished"}));
  }
}

TEST_F(PublishRun, RebuildStoresTheOutputRoot) {
  // With no stored folder the run falls back to "fv_test" below the working folder, which is why
  // the test first moves into the database's folder.
  cProjSetFvOutputDir(nullptr);
  Cwd here(db->dir());
  publish(1);
  EXPECT_EQ(script().rebuildSeen, 1);
  const char *stored = nullptr;
  // The folder that was used has been stored, so later runs find it in the project.
  EXPECT_EQ(cProjGetFvOutputDir(&stored), 0);
  EXPECT_EQ(shown(stored), shown("fv_test"));
  EXPECT_TRUE(filIsFile((db->dir() + "/fv_test/genlog.html").c_str()));
}

// A run refused at the database, or stopped by any error, deletes nothing of the last good run's pages;
// a second run into a folder that a live run holds is refused before it writes anything there.
TEST_F(PublishRun, AFailedOrRefusedRunKeepsTheEarlierPages) {
  open(4);
  std::filesystem::create_directories(out + "/nav/html0");
  writeFile(out + "/nav/html0/old.html", "old");
  // Dates the page 1000 seconds after the epoch, far older than the run, so that clean-up would
  // count it as left over. It can survive only if clean-up does not take place.
  struct timespec old[2] = {{1000, 0}, {1000, 0}};
  utimensat(AT_FDCWD, (out + "/nav/html0/old.html").c_str(), old, 0);
  script().status = 2;
  publish();
  EXPECT_TRUE(filExists((out + "/nav/html0/old.html").c_str()));

  script().status = 0;
  // Marker text: if the refused run opened the log page at all, this content would be gone.
  writeFile(out + "/genlog.html", "the other run's log");
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  // The lock must belong to another living process, so a child takes it. The child leaves through
  // _exit, which skips the exit handlers and buffered output it inherited from the test program.
  pid_t other = fork();
  if (other == 0) {  // another run holding the folder
    FvOutputLock lock;
    long holder = 0;
    char c = lock.acquire(out, &holder) ? 'y' : 'n';
    if (write(held[1], &c, 1) != 1) _exit(1);
    // Keeps the child alive and holding the lock until it is killed.
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has tried the lock, so that publish() cannot get to the folder first.
  // The byte is 'y' only if the lock was obtained.
  ASSERT_EQ(read(held[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  publish();
  std::vector<std::string> lines = texts(1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Error: the output directory is in use by another publishing run (process " +
                               std::to_string(long(other)) + ")");
  EXPECT_EQ(readFile(out + "/genlog.html"), "the other run's log");
  EXPECT_TRUE(filExists((out + "/nav/html0/old.html").c_str()));
  EXPECT_TRUE(filExists((out + "/fv_c.lock").c_str()));

  // Once its process is gone the lock is taken over, and released with the run.
  kill(other, SIGKILL);
  // Killing leaves no chance to remove the lock file, so it stays behind with a dead owner. The
  // wait is needed because a killed child keeps its process id until it is reaped and could still
  // pass for a live holder.
  waitpid(other, nullptr, 0);
  publish();
  EXPECT_EQ(texts(1).back(), "Finished");
  // The same old page that outlived the failed and the refused run goes with the first good one,
  // so it was indeed due for removal.
  EXPECT_FALSE(filExists((out + "/nav/html0/old.html").c_str()));
  EXPECT_FALSE(filExists((out + "/fv_c.lock").c_str()));
  close(held[0]);
  close(held[1]);
}

// With clean-up on, the old page goes and so do the folders left empty above it, up to nav. With
// it off, both stay and the clean-up line is not sent.
TEST_F(PublishRun, CleanUpRemovesFilesOfEarlierRunsUnlessSwitchedOff) {
  for (int cleanup : {1, 0}) {
    SCOPED_TRACE(cleanup);
    open(4);
    cProjSetFvCleanup(cleanup);
    std::filesystem::create_directories(out + "/nav/html0");
    writeFile(out + "/nav/html0/old.html", "old");
    struct timespec old[2] = {{1000, 0}, {1000, 0}};
    // Without the old date, a page written just before the run could look like one of its own.
    utimensat(AT_FDCWD, (out + "/nav/html0/old.html").c_str(), old, 0);
    publish();
    EXPECT_EQ(filExists((out + "/nav/html0/old.html").c_str()), cleanup ? 0 : 1);
    EXPECT_EQ(filExists((out + "/nav").c_str()), cleanup ? 0 : 1);
    std::vector<std::string> lines = texts(1);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Cleaning up output directory") != lines.end(), cleanup == 1);
  }
}

}  // namespace
