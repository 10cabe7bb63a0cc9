// Generating from the wizard: the publisher's messages through a double that
// sends them by value (logged by the log level, errors shown, the
// missing-include question, Cancel from the status dialog), the checks
// before a run, the log's saving and printing, and a real run over the
// sample project that opens the site in a recording browser.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/zothome.h"
#include "gui/edition.h"
#include "gui/generate_panel.h"
#include "gui/project.h"
#include "gui/project_file.h"
#include "gui/report_panel.h"
#include "gui/settings_file.h"
#include "gui/status_dialog.h"
#include "gui/text_printout.h"
#include "gui/text_window.h"
#include "project/c_publisher_settings.h"
#include "qdb/store/int_codec.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;

// --- the publisher double ---

struct Sent {
  // The three numbers reach the callback as they stand; nothing here checks their range.
  int type, level, percent;
  // An empty text goes out as a null pointer, which lets a script send a message that moves the
  // gauge but has nothing to log.
  std::string text;
  std::function<void()> before;  // runs before the message is sent (a Cancel press, a probe)
};

// The callback stays set after fakeRun has stored it, because fakeCancel sends its own message
// through it in the middle of a run.
struct Double {
  std::vector<Sent> script;
  int runs = 0, cancels = 0, beeps = 0;
  FvMessageFunc callback = nullptr;
};
// The publisher and beep seams take plain functions, which carry no state, so the double lives in
// a static. It outlasts each test, and SetUp assigns a new one to clear the script and the counts.
Double &fake() {
  static Double d;
  return d;
}

// The message lives on this function's stack, so its pointers hold only while the callback runs.
// fakeRun must have stored the callback first. The path, the 3 and "missing.h" are the same for
// every type of message.
void send(int type, int level, int percent, const char *text) {
  FvMessage message{"/src/a.c", type, 3, "missing.h", percent, text, level};
  fake().callback(message);
}

// Plays the script to its end before returning, so whatever the hooks record is complete when
// generate() comes back. A cancel does not stop it: the rest of the script is still sent.
void fakeRun(FvMessageFunc callback) {
  fake().runs++;
  fake().callback = callback;
  // The loop walks the live script by reference, so a hook must not add to it or clear it.
  for (const Sent &s : fake().script) {
    if (s.before) s.before();
    send(s.type, s.level, s.percent, s.text.empty() ? nullptr : s.text.c_str());
  }
}

// Only the first call sends the message, while every call is counted. When a hook presses Cancel,
// this message therefore arrives ahead of the one the hook belongs to.
void fakeCancel() {
  if (fake().cancels++ == 0) send(FV_TYPE_MESSAGE, 1, 0, "Report generation canceled by user");
}

void fakeBeep() { fake().beeps++; }

// Reports failure without touching the window or the printout, so the panel's message can be
// tested without a printer.
bool failingPrint(wxWindow *, TextPrintout *) { return false; }

// A project p.qdc in a temporary folder, opened in the wizard, at step 2; the double in place.
class Generating : public ::testing::Test {
 protected:
  // Declared before db, whose initialiser calls dir.at(). The order of these two members matters.
  TempDir dir;
  std::string db = dir.at("p.qdc");
  // Empty until open(), so that a test can first change the database file or the path in db.
  std::unique_ptr<StartUp> start;
  // Borrowed from the frame, so it is valid only between open() and the reset of start in
  // TearDown.
  GeneratePanel *panel = nullptr;

  void SetUp() override {
    fake() = Double();
    guiPublisherSet(fakeRun, fakeCancel);
    guiBeepSet(fakeBeep);
    fs::create_directories(dir.at("ini"));
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
  }
  void TearDown() override {
    // The windows go while the doubles are still in place; only then are the seams put back. Null
    // gives the real publisher, as the sample project's test relies on.
    start.reset();
    guiPublisherSet(nullptr, nullptr);
    guiBeepSet(nullptr);
    guiPrintingSet(nullptr);
  }
  // The ini file must be written before StartUp is given its folder. The default options turn the
  // automatic launch off, so a plain test starts no browser after a run.
  void open(const std::string &options = "[OPTIONS]\nAUTO_LAUNCH=0\n") {
    writeFile(dir.at("ini/folivant_c.ini"), options);
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
    start->frame->showStep(2);
    start->frame->updateStep();
    panel = start->frame->generatePanel();
  }
  // Asked anew each time, since a run may close the project; the answer is then null.
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  std::vector<std::string> log() {
    std::vector<std::string> lines;
    // Each log line carries its newline, which is cut off here. For an empty line size() - 1 wraps
    // to npos and the result is simply empty.
    for (const std::string &line : panel->logLines()) lines.push_back(line.substr(0, line.size() - 1));
    return lines;
  }
};

TEST_F(Generating, TheLogLevelDecidesWhatIsLogged) {
  open();
  const struct {
    // For the levels 1 to 4 sent here, a message is logged when its level plus this number is at
    // most 4. With 1, levels 1 to 3 pass; with 5, not even level 1 does.
    int logLevel;
    std::vector<std::string> logged;
  } cases[] = {
      {0, {"level 1", "level 2", "level 3", "level 4"}},
      {1, {"level 1", "level 2", "level 3"}},
      {2, {"level 1", "level 2"}},
      {5, {}},
  };
  for (const auto &c : cases) {
    // Set in the running program, so each round shows that generate() takes the current value and
    // not the one from start-up.
    start->prefs->setInt("OPTIONS", "LOG_LEVEL", c.logLevel);
    std::vector<float> gauge;
    // The hooks hold this round's gauge by reference, so the script has to be rebuilt before the
    // next run uses it.
    fake().script.clear();
    for (int level = 1; level <= 4; level++)
      fake().script.push_back({FV_TYPE_MESSAGE, level, 20 * level, "level " + std::to_string(level), [&] {
                                 // A hook runs before its own message, so it reads the fraction
                                 // left by the previous one. The message at 20 percent sees 0, the
                                 // one at 40 sees .2.
                                 gauge.push_back(panel->statusDialog() ? panel->statusDialog()->gauge()->fraction()
                                                                       : 0.f);
                               }});
    // A fifth message without text, there to read the .8 that the fourth one left. Its level is 1,
    // yet it adds no line to the log.
    fake().script.push_back({FV_TYPE_MESSAGE, 1, 100, "", [&] {
                               gauge.push_back(panel->statusDialog()->gauge()->fraction());
                             }});
    panel->generate();
    // The comparison is with this round's lines alone, so it also shows that a run starts with an
    // empty log.
    EXPECT_EQ(log(), c.logged) << c.logLevel;
    std::string shown;
    for (const std::string &line : c.logged) shown += line + "\n";
    EXPECT_EQ(panel->logWindow()->GetValue().utf8_string(), shown) << c.logLevel;  // all of it, in order
    EXPECT_EQ(gauge, (std::vector<float>{0.f, .2f, .4f, .6f, .8f})) << c.logLevel;  // moved by every message
    EXPECT_EQ(panel->statusDialog(), nullptr);
  }
  EXPECT_EQ(fake().beeps, 0);
}

TEST_F(Generating, ErrorsMissingIncludesAndAnalysisErrors) {
  open();
  start->prefs->setInt("OPTIONS", "LOG_LEVEL", 0);
  {
    MessageCatcher catcher;
    // Both are errors, but only the first type opens a message box; the analysis error must pass
    // without one.
    fake().script = {{FV_TYPE_ERROR, 1, 10, "Error: no sources", nullptr}, {FV_TYPE_ANALYSIS_ERROR, 1, 20, "odd", nullptr}};
    ModalDriver driver;  // no dialog is expected
    panel->generate();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Error: no sources");
    EXPECT_EQ(catcher.messages[0].title, "Error");
  }
  {
    ModalDriver driver;
    driver.expect("MissingIncludeDialog", "Missing Include File", {press("Abort Analysis")});
    // The double goes on after "Abort Analysis", so "after" still arrives. It must cause neither a
    // second cancel nor another beep.
    fake().script = {{FV_TYPE_INCLUDE, 2, 10, "missing.h", nullptr}, {FV_TYPE_MESSAGE, 2, 20, "after", nullptr}};
    panel->generate();
    EXPECT_EQ(fake().cancels, 1);
    EXPECT_EQ(fake().beeps, 1);
  }
  {
    project()->warnMissingInclude = 0;
    ModalDriver driver;
    fake().script = {{FV_TYPE_INCLUDE, 2, 10, "missing.h", nullptr}};
    panel->generate();
    // The double was not reset between the blocks, so this is still the one cancel from the block
    // before.
    EXPECT_EQ(fake().cancels, 1);
  }
}

TEST_F(Generating, CancelFromTheStatusDialog) {
  // The automatic launch is on and a browser is set, so a run that was not cancelled would open
  // the site.
  open("[OPTIONS]\nAUTO_LAUNCH=1\nLOG_LEVEL=1\nHTML_BROWSER=" + dir.at("browser") + "\n");
  guiTestRecorder(dir.path(), "browser");
  const std::string out = dir.at("fv_p");
  fs::create_directories(out);
  // The page is there before the run. That the browser stays closed after the cancel is therefore
  // not due to a missing file.
  writeFile(out + "/index.html", "<html></html>");
  std::string title, titleAfter;
  // Each starts as the opposite of what is expected, so the test fails if the hook never runs.
  bool menus = true, previous = true, shown = false;
  fake().script = {
      {FV_TYPE_MESSAGE, 2, 42, "working", nullptr},
      {FV_TYPE_MESSAGE, 2, 50, "still", [&] {
         // This hook belongs to the message at 50 percent and runs before it, which is why the
         // title still shows 42.
         title = start->frame->GetTitle().utf8_string();
         menus = start->frame->GetMenuBar()->IsEnabledTop(0);
         previous = start->frame->previousButton()->IsEnabled();
         start->frame->Close();
         guiTestYield();
         shown = start->frame->IsShown();
         // Pressed from inside the run. fakeCancel answers at once through the callback, so its
         // message comes before "still" and "more".
         pressButton(panel->statusDialog()->cancelButton());
       }},
      {FV_TYPE_MESSAGE, 2, 60, "more", nullptr},
  };
  panel->generate();
  EXPECT_EQ(title, "42% Completed - Folivant (Project: p)");
  EXPECT_FALSE(menus);
  EXPECT_FALSE(previous);
  EXPECT_TRUE(shown);  // closing is refused during a run
  EXPECT_EQ(fake().cancels, 1);
  EXPECT_EQ(fake().beeps, 1);
  const std::vector<std::string> lines = log();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Report generation canceled by user"), 1);
  // The title, the menus and the "Previous" button are all back once generate() returns, for a
  // cancelled run too.
  EXPECT_EQ(start->frame->GetTitle(), "Folivant (Project: p)");
  EXPECT_TRUE(start->frame->GetMenuBar()->IsEnabledTop(0));
  EXPECT_TRUE(start->frame->previousButton()->IsEnabled());
  // Nothing was launched: "View" now writes the browser's first line.
  pressButton(panel->button("View"));
  // The recorder adds a line per launch. Exactly one line means that "View" opened the page and
  // the cancelled run did not.
  EXPECT_EQ(guiTestLaunched(dir.path(), "browser", 1), out + "/index.html\n");
}

TEST_F(Generating, AnotherProgramChangedTheDatabase) {
  open();
  guiTestBumpCounter(db);
  // Read after the counter was changed, so the later comparison shows that the refused run wrote
  // nothing of its own.
  const std::string bytes = readFile(db);
  MessageCatcher catcher;
  panel->generate();
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].text,
            "Another application has modified the open database. Write access\nis limited to one application so the "
            "current project will be closed.");
  EXPECT_EQ(catcher.messages[0].title, "Folivant for C++");
  EXPECT_EQ(project(), nullptr);
  EXPECT_EQ(readFile(db), bytes);
  EXPECT_EQ(start->frame->step(), 0);
  EXPECT_EQ(fake().runs, 0);
}

TEST_F(Generating, ASettingsWriteRefusedStopsTheRun) {
  open();
  // A flock lock belongs to the open file description, so this descriptor counts as a stranger's
  // although it is in the same process. It is taken after open(), which leaves the opening of the
  // project undisturbed.
  const int fd = ::open(db.c_str(), O_RDONLY);  // a reader elsewhere holds its shared lock
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_SH), 0);
  MessageCatcher catcher;
  panel->generate();
  // Closing gives the lock up. It comes before the assertions, since a failed ASSERT returns at
  // once and would leave the descriptor open.
  close(fd);
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].title, "Failure in save to database");
  EXPECT_TRUE(catcher.messages[0].text == guiDatabaseStatusMessage(2) ||
              catcher.messages[0].text == guiDatabaseStatusMessage(9))
      << catcher.messages[0].text;
  EXPECT_EQ(fake().runs, 0);
  // Unlike a database changed by another program, a refused write leaves the project open, so the
  // user can try again.
  EXPECT_NE(project(), nullptr);
  EXPECT_TRUE(start->frame->GetMenuBar()->IsEnabledTop(0));
}

TEST_F(Generating, AReadOnlyDatabaseGeneratesWithoutWriting) {
  // The mode is changed before open(), so the project is read-only from its first moment.
  chmod(db.c_str(), 0444);
  open();
  // Changes a setting in the open project, so the byte comparison covers a run that follows a
  // change.
  cProjSetFvOutputDir(dir.at("elsewhere").c_str());
  const std::string bytes = readFile(db);
  MessageCatcher catcher;
  panel->generate();
  EXPECT_TRUE(catcher.messages.empty());
  EXPECT_EQ(fake().runs, 1);
  EXPECT_EQ(readFile(db), bytes);
}

TEST_F(Generating, SavingPrintingAndViewingTheLog) {
  open("[OPTIONS]\nAUTO_LAUNCH=0\nLOG_LEVEL=0\nHTML_BROWSER=" + dir.at("no-such-browser") + "\n");
  // One logged line is not enough for the two log buttons; the second run, with two lines, enables
  // them.
  fake().script = {{FV_TYPE_MESSAGE, 1, 100, "one", nullptr}};
  panel->generate();
  EXPECT_FALSE(panel->button("Save to file")->IsEnabled());
  EXPECT_FALSE(panel->button("Print Log")->IsEnabled());
  fake().script = {{FV_TYPE_MESSAGE, 1, 50, "one", nullptr}, {FV_TYPE_MESSAGE, 1, 100, "two", nullptr}};
  panel->generate();
  EXPECT_TRUE(panel->button("Save to file")->IsEnabled());
  EXPECT_TRUE(panel->button("Print Log")->IsEnabled());
  EXPECT_FALSE(panel->button("View")->IsEnabled());  // no site yet

  // The first path can be written, the second lies in a folder that does not exist, so opening
  // fails, and "/dev/full" opens but refuses every write. An empty text stands for success.
  const struct {
    std::string path, text, title;
  } cases[] = {
      {dir.at("log.txt"), "", ""},
      {dir.at("missing/log.txt"), "Could not save File as \"" + dir.at("missing/log.txt") + "\"", "Warning"},
      {"/dev/full", "Error occurred while writing file", "Write Error"},
  };
  for (const auto &c : cases) {
    MessageCatcher catcher;
    // The catcher gives this path as the answer to the file selector that the button opens.
    catcher.paths.push_back(c.path);
    pressButton(panel->button("Save to file"));
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Select a Project");
    EXPECT_EQ(catcher.selectors[0].pattern, "*.txt");
    if (c.text.empty()) {
      EXPECT_TRUE(catcher.messages.empty());
      EXPECT_EQ(readFile(c.path), "one\ntwo\n");
    } else {
      ASSERT_EQ(catcher.messages.size(), 1u) << c.path;
      EXPECT_EQ(catcher.messages[0].text, c.text);
      EXPECT_EQ(catcher.messages[0].title, c.title);
    }
  }
  {
    guiPrintingSet(failingPrint);
    MessageCatcher catcher;
    pressButton(panel->button("Print Log"));
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "File Not Printed.");
    EXPECT_EQ(catcher.messages[0].title, "Printing Aborted");
  }
  {
    const std::string out = panel->outputField()->GetValue().utf8_string();
    fs::create_directories(out);
    writeFile(out + "/index.html", "");
    // "View" was disabled for want of a page. The file has been made behind the panel's back, so
    // the buttons are worked out again; an empty index.html is enough.
    panel->updateButtons();
    MessageCatcher catcher;
    pressButton(panel->button("View"));
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text,
              "Could not view " + out + "/index.html\nTry setting html browser in software preferences.");
    EXPECT_EQ(catcher.messages[0].title, "Browser Not Found");
  }
}

// The real publisher and analyser over a copy of the sample project.
TEST_F(Generating, TheSampleProjectPublished) {
  fs::create_directories(dir.at("calc"));
  // Replaces the path before open() uses it. The name also decides the output folder: calc.qdc
  // gives fv_calc beside it.
  db = dir.at("calc/calc.qdc");
  ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
  GuiTexts sources;
  for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".c" && ext != ".cpp" && ext != ".h") continue;
    fs::copy_file(entry.path(), dir.at("calc/" + entry.path().filename().string()));
    // The project gets the copies in the temporary folder, so the run and its output stay away
    // from the samples.
    sources.push_back(dir.at("calc/" + entry.path().filename().string()));
  }
  guiPublisherSet(nullptr, nullptr);
  // Taken as a string before the home is changed, and put back at the end for the tests that
  // follow.
  const std::string homeBefore = zothomeGet(nullptr) ? zothomeGet(nullptr) : "";
  zothomeSet(QORVEX_BUILD_HOME);  // the site's support files as the build installs them
  open("[OPTIONS]\nLOG_LEVEL=0\nHTML_BROWSER=" + guiTestRecorder(dir.path(), "browser") + "\n");
  const std::string out = dir.at("calc/fv_calc");
  EXPECT_EQ(panel->outputField()->GetValue().utf8_string(), out);  // unset: shown and stored
  const char *stored = nullptr;
  cProjGetFvOutputDir(&stored);
  EXPECT_STREQ(stored, out.c_str());
  project()->setSources(sources, 1);
  project()->warnMissingInclude = 0;  // the system's headers are not among the project's includes
  MessageCatcher catcher;
  ModalDriver driver;  // no question is expected
  panel->generate();
  EXPECT_TRUE(fs::exists(out + "/index.html"));
  // rfind from position 0 can only match at the start, so a line that merely mentions the word
  // further on is accepted.
  for (const std::string &line : log()) EXPECT_NE(line.rfind("Error", 0), 0u) << line;
  EXPECT_TRUE(catcher.messages.empty());
  EXPECT_EQ(guiTestLaunched(dir.path(), "browser", 1), out + "/index.html\n");

  // With the automatic launch off, the second run adds no line; the second line below comes from
  // "View" alone.
  start->prefs->setInt("OPTIONS", "AUTO_LAUNCH", 0);
  panel->generate();
  EXPECT_TRUE(panel->button("View")->IsEnabled());
  pressButton(panel->button("View"));
  EXPECT_EQ(guiTestLaunched(dir.path(), "browser", 2), out + "/index.html\n" + out + "/index.html\n");
  start->frame->Hide();  // shown anew, so the server maps and exposes it after the windows gone before
  start->frame->Show();
  start->frame->Raise();
  guiTestYield(20);
  guiTestScreenshot(start->frame, "wizard_step2");
  if (!homeBefore.empty()) zothomeSet(homeBefore.c_str());
}

}  // namespace
