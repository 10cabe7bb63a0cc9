// The main wizard started in-process with fake argument vectors (recent projects, the steps, projects
// named on the command line, menus, help and the About box), the Software Preferences dialog driven by
// script, the start-up's preferences and main window geometry, and the clipboard.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>

#include "gui/app.h"
#include "gui/clipboard.h"
#include "gui/missing_include.h"
#include <wx/radiobut.h>
#include "tests/gui/project_fixture.h"
#include "base/mem.h"
#include "qdb/store/storage.h"
#include "qdb/store/status.h"
#include "gui/edition.h"
#include "gui/main_frame.h"
#include "gui/settings_file.h"
#include "gui/software_preferences.h"
#include "gui/window_manager.h"
#include "gui/help_menu.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/project_file.h"
#include "gui/project_settings.h"
#include "base/file.h"
#include "base/zothome.h"
#include "gui/help_locations.h"
#include <sys/stat.h>
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;

// Builds preferences in memory, with no file behind them. The whole text goes in as one array
// element, newlines included, so the count is 1 however many settings it holds.
std::unique_ptr<SettingsFile> options(const std::string &text) {
  auto file = std::make_unique<SettingsFile>();
  const char *lines[] = {text.c_str()};
  file->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
  return file;
}

std::string value(SettingsFile &prefs, const char *key) {
  std::string text;
  return prefs.getText("OPTIONS", key, &text) ? text : "<none>";
}

// Returns the rows in display order, so a comparison with the result checks the order of the
// projects as well as which ones are there.
std::vector<std::string> listed(ProjectPanel *panel) {
  std::vector<std::string> rows;
  for (unsigned i = 0; i < panel->list()->GetCount(); i++) rows.push_back(panel->list()->GetString(i).utf8_string());
  return rows;
}

// The settings file numbers the projects from oldest to newest while the panel shows the newest
// first: 0=A, 1=D, 2=B, 3=C is listed as C, B, A. D is named in the file but not created, so it
// drops out. The three blocks are successive sessions over one settings folder, each relying on
// what the one before saved.
TEST(Wizard, RecentProjectsAndSteps) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  const std::string a = dir.at("A.qdc"), b = dir.at("B.qdc"), c = dir.at("C.qdc"), gone = dir.at("D.qdc");
  for (const std::string &path : {a, b, c}) ASSERT_EQ(appProjectDbCreate(path.c_str()), 0);
  writeFile(dir.at("ini/folivant_c.ini"),
            "[PAST_PROJECTS]\n0=" + a + "\n1=" + gone + "\n2=" + b + "\n3=" + c + "\n");
  {
    StartUp start(dir.at("ini"));
    ProjectPanel *panel = start.frame->projectPanel();
    EXPECT_EQ(listed(panel), (std::vector<std::string>{c, b, a}));  // the deleted one is gone
    EXPECT_FALSE(start.frame->nextButton()->IsEnabled());
    EXPECT_EQ(start.frame->rightHint()->GetLabel(), "Select Reports to generate ==>");
    // Selecting a row from code sends no selection event in wxWidgets, so the two updates that a
    // user's click would lead to are called by hand. Row 2 is A, the oldest project.
    panel->list()->SetSelection(2);
    panel->updateButtons();
    start.frame->updateStep();
    EXPECT_TRUE(start.frame->nextButton()->IsEnabled());
    // Going on to the next step is what opens the selected project. That makes A the most recent
    // one, so it moves from the last row to the first and stays selected.
    start.frame->nextStep();
    ASSERT_NE(panel->currentProject(), nullptr);
    EXPECT_EQ(start.frame->step(), 1);
    EXPECT_EQ(start.frame->GetTitle(), "Folivant (Project: A)");
    EXPECT_EQ(listed(panel), (std::vector<std::string>{a, c, b}));
    EXPECT_EQ(panel->selected(), a);
    EXPECT_EQ(start.frame->leftHint()->GetLabel(), "<== Configure or select a project");
    start.frame->onMenuCommand(GUI_MENU_SELECT_PROJECT);
    EXPECT_EQ(start.frame->step(), 0);

    const int64_t before = filModTime(a.c_str());
    panel->openProject(a.c_str(), 0);  // already open: nothing
    EXPECT_EQ(filModTime(a.c_str()), before);

    // The flag is set back to 1 before the scope ends, as the exit is refused while it is 0 and
    // the frame still has to close there.
    start.frame->mayClose = 0;
    start.frame->onMenuCommand(GUI_MENU_EXIT);
    guiTestYield();
    EXPECT_TRUE(start.frame->IsShown());  // refused during a generation
    start.frame->mayClose = 1;
  }
  {
    SettingsFile written("folivant_c", dir.at("ini").c_str(), SETTINGS_STYLE_WINDOWS);
    std::vector<std::string> past;
    std::string value;
    // Reading stops at the first number without an entry, so the comparison also shows that the
    // entries were renumbered from 0 without a gap: B, C, then A, which was opened last.
    for (int i = 0; written.getText("PAST_PROJECTS", std::to_string(i).c_str(), &value); i++) past.push_back(value);
    EXPECT_EQ(past, (std::vector<std::string>{b, c, a}));
  }
  {
    StartUp start(dir.at("ini"));
    ProjectPanel *panel = start.frame->projectPanel();
    // The saved order B, C, A is listed as A, C, B, so row 1 is C. Removing it takes it off the
    // list and leaves the project file on disk.
    panel->list()->SetSelection(1);
    panel->remove();
    EXPECT_EQ(listed(panel), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(fs::exists(c));
    MessageCatcher catcher;
    // Supplies the answer to the file selector that browse opens. The chosen project returns to
    // the top of the list, selected.
    catcher.paths.push_back(c);
    panel->browse();
    EXPECT_EQ(listed(panel), (std::vector<std::string>{c, a, b}));
    EXPECT_EQ(panel->selected(), c);
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Select a Project");
  }
}

// Each case starts the wizard with a single argument and compares the title and the exact list of
// message texts, so an unexpected box fails the case as surely as a missing one.
TEST(Wizard, CommandLineProjects) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  const std::string p = dir.at("p.qdc"), upper = dir.at("A.QDC");
  ASSERT_EQ(appProjectDbCreate(p.c_str()), 0);
  ASSERT_EQ(appProjectDbCreate(upper.c_str()), 0);
  // The extension is right but the content is no database, so this file passes the name check and
  // fails at opening. The next one is the reverse: its extension merely begins with .qdc, which
  // must not be enough.
  writeFile(dir.at("r.qdc"), std::string(3000, 'j'));
  writeFile(dir.at("x.qdcx"), "");
  // The cover expected further down depends on the section name exactly as it is spelt here.
  writeFile(dir.at("ini/folivant_c.ini"), "[TOC]\nlastheaderfile=/h/toc.html\n[CRDEFUALTS]\ncover=/h/cover.png\n");
  // The answer is the button given to a message box. Cases that expect no message carry wxOK,
  // which then goes unused.
  const struct {
    const char *what;
    std::string arg;
    int answer;
    std::string title;
    std::vector<std::string> messages;
  } cases[] = {
      {"an existing project", p, wxOK, "Folivant (Project: p)", {}},
      {"capitals", upper, wxOK, "Folivant (Project: A)", {}},
      {"a missing one, created", dir.at("q.qdc"), wxYES, "Folivant (Project: q)",
       {"Create new project file " + dir.at("q.qdc") + "?"}},
      {"a missing one, not created", dir.at("n.qdc"), wxNO, "Folivant",
       {"Create new project file " + dir.at("n.qdc") + "?"}},
      {"no project file", dir.at("x.qdcx"), wxOK, "Folivant", {"Not an *.qdc qorvex project file"}},
      {"junk", dir.at("r.qdc"), wxOK, "Folivant", {"Unable to open database.\nDatabase is corrupt"}},
      {"a switch first", "-crash_log", wxOK, "Folivant", {}},
  };
  for (const auto &c : cases) {
    // The catcher is declared before the start-up because the questions come while the command
    // line is handled. Being destroyed in reverse order, it also outlives the frame and covers its
    // closing.
    MessageCatcher catcher;
    catcher.answers.push_back(c.answer);
    StartUp start(dir.at("ini"), {c.arg});
    EXPECT_EQ(start.frame->GetTitle().utf8_string(), c.title) << c.what;
    std::vector<std::string> texts;
    for (const GuiMessage &m : catcher.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.messages) << c.what;
    if (std::string(c.what) == "a missing one, created") {
      EXPECT_EQ(catcher.messages[0].title, "File Does Not Exists");
      // A project created by the Yes takes its header file and cover image from the preferences.
      // The getters read the project that is open, so this has to happen while the start-up object
      // is alive.
      const char *toc = nullptr, *cover = nullptr;
      cProjGetFvTocHeader(&toc);
      cProjGetCrCoverSheetImage(&cover);
      EXPECT_STREQ(toc, "/h/toc.html");
      EXPECT_STREQ(cover, "/h/cover.png");
    }
  }
  // Answering No must leave nothing behind on disk.
  EXPECT_FALSE(fs::exists(dir.at("n.qdc")));
}

TEST(Wizard, Screenshot) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  std::string past = "[PAST_PROJECTS]\n";
  for (int i = 0; i < 3; i++) {
    const std::string path = dir.at("project" + std::to_string(i) + ".qdc");
    ASSERT_EQ(appProjectDbCreate(path.c_str()), 0);
    past += std::to_string(i) + "=" + path + "\n";
  }
  // Away from the centre, where the windows of the tests before stood.
  writeFile(dir.at("ini/folivant_c.ini"), past + "[FVMAINWINDOW]\nx=360\ny=260\nw=640\nh=480\n");
  StartUp start(dir.at("ini"));
  // As in RecentProjectsAndSteps, a selection made from code needs both updates by hand before the
  // buttons match it.
  start.frame->projectPanel()->list()->SetSelection(0);
  start.frame->projectPanel()->updateButtons();
  start.frame->updateStep();
  start.frame->Hide();  // shown anew, so the server maps and exposes it after the windows gone before
  start.frame->Show();
  start.frame->Raise();
  start.frame->Refresh();
  for (int i = 0; i < 20; i++) {  // a new frame's controls reach the server over some rounds
    wxMilliSleep(20);
    guiTestYield();
  }
  // For people to look at: after windows of earlier tests have closed, the virtual display does not always
  // show a new frame within these waits, so its pixels are not checked here.
  wxBitmap shot = guiTestScreenshot(start.frame, "wizard_step0");
  EXPECT_EQ(shot.GetWidth(), start.frame->GetScreenRect().width);
}

TEST(Wizard, MenusAndAbout) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  // The path names a file that doesn't exist in the temporary folder, so the home page command
  // takes its failure path and no real browser starts.
  writeFile(dir.at("ini/folivant_c.ini"), "[OPTIONS]\nHTML_BROWSER=" + dir.at("no-such-browser") + "\n");
  StartUp start(dir.at("ini"));
  wxMenuBar *bar = start.frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
  std::vector<std::string> help;
  // Each item becomes its id and label, or "-" for a separator, so one comparison covers ids,
  // wording, order and grouping.
  for (wxMenuItem *item : bar->GetMenu(2)->GetMenuItems())
    help.push_back(item->IsSeparator() ? "-" : std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string());
  EXPECT_EQ(help, (std::vector<std::string>{"301 &Help Contents", "303 &PDF Help Document",
                                            "304 &Download PDF Help Document", "302 PE&RL API Documentation...", "-",
                                            "306 &ZOT Web Site", "307 &About"}));
  {
    MessageCatcher catcher;
    // No declines the offer made when the PDF manual isn't found. What the Yes leads to is covered
    // by HelpCommandsOpenTheirDocuments.
    catcher.answers.push_back(wxNO);
    start.frame->onMenuCommand(GUI_MENU_PDF_HELP);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "File Not Found");
    EXPECT_TRUE(catcher.messages[0].style & wxYES_NO);
  }
  {
    MessageCatcher catcher;
    ModalDriver driver;
    // The script is set up before the command because the dialog is modal: onMenuCommand doesn't
    // return until something closes it. Besides the message, the failed command opens the
    // preferences, where the browser can be set.
    driver.expect("SoftwarePreferencesDialog", "Software Preferences", {press("&Cancel")});
    start.frame->onMenuCommand(GUI_MENU_HOME_PAGE);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Need to set an HTML Browser");
    EXPECT_EQ(catcher.messages[0].title, "Unable to Open Home Page");
  }
  {
    MessageCatcher catcher;
    start.frame->onMenuCommand(GUI_MENU_PERL_API);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Not Found");
    // rfind with position 0 tests for a prefix. The rest of the message isn't compared.
    EXPECT_EQ(catcher.messages[0].text.rfind("Could not find help file:", 0), 0u);
  }
  ModalDriver driver;
  // The check runs while the dialog is open, and the OK press after it lets the command return.
  // The version text is compared exactly, so it has to change along with the program's version.
  driver.expect("AboutDialog", "About", {check([](wxDialog *d) {
                                           std::vector<std::string> texts;
                                           for (wxStaticText *label : all<wxStaticText>(d))
                                             texts.push_back(label->GetLabel().utf8_string());
                                           EXPECT_EQ(texts, (std::vector<std::string>{"Folivant",
                                                                                      "Version: 1.4 (Build 337)"}));
                                           wxBitmap shot = guiTestScreenshot(d, "about");
                                           EXPECT_FALSE(guiTestOneColour(shot));
                                         }),
                                         press("OK")});
  start.frame->onMenuCommand(GUI_MENU_ABOUT);
}

// One session in which the steps feed each other: closing the old project stores a page size in
// the preferences, the test changes it, and the new project must pick up the changed value. Moving
// a step changes what the later ones start from.
TEST(Wizard, OpeningCreatingAndClosing) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  // A plain file used as if it were a folder: nothing can be created at plain/x.qdc, which makes
  // createProject fail.
  writeFile(dir.at("plain"), "");
  writeFile(dir.at("ini/folivant_c.ini"),
            "[CRSYNTAX_COLORS]\n0=Keyword,1,0,0,255\n1=Comment,1,0,128,0\n");
  const std::string old = dir.at("old.qdc"), own = dir.at("own.qdc");
  // Created through the storage layer with an explicit format number instead of through
  // appProjectDbCreate, so that opening it sets reparseAll.
  ASSERT_EQ(qdb_sDbCreate(old.c_str(), 0x100046u, 4), QDB_OK);
  StartUp start(dir.at("ini"));
  ProjectPanel *panel = start.frame->projectPanel();
  {
    MessageCatcher catcher;
    // A failed creation shows one message and leaves no project open.
    panel->createProject(dir.at("plain/x.qdc").c_str());
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Could not create the database");
    EXPECT_EQ(catcher.messages[0].title, "Unable to Create Project");
    EXPECT_EQ(panel->currentProject(), nullptr);
  }
  panel->openProject(old.c_str(), 0);  // an older format: the next analysis rebuilds
  ASSERT_NE(panel->currentProject(), nullptr);
  EXPECT_EQ(panel->currentProject()->reparseAll, 1);
  panel->closeProject();  // which saved that project's page size as the new-project default
  std::string saved;
  EXPECT_TRUE(panel->preferences()->getText("PROJ_INITFV", "crpagesize", &saved));
  EXPECT_EQ(saved, "letter");
  // Now different from the "letter" that the close saved, so finding "a4" in the next project
  // shows that the value came from the preferences.
  panel->preferences()->setString("PROJ_INITFV", "crpagesize", "a4");

  {
    MessageCatcher catcher;
    // The name is given without an extension; the project must end up as fresh.qdc.
    catcher.paths.push_back(dir.at("fresh"));
    panel->newProject();  // asks the file, creates and opens it with the new-project defaults
    ASSERT_NE(panel->currentProject(), nullptr);
    EXPECT_EQ(panel->currentProject()->projectFile, dir.at("fresh.qdc"));
    EXPECT_EQ(panel->currentProject()->settingText(GuiKey::Cr_PageSize), "a4");
    const char **rows = nullptr;
    int count = 0;
    EXPECT_EQ(cProjGetCrColors(&rows, &count, 0), 1);  // the preferences' rows carried over
    EXPECT_EQ(std::vector<std::string>(rows, rows + count),
              (std::vector<std::string>{"Keyword,1,0,0,255", "Comment,1,0,128,0"}));
  }
  ASSERT_EQ(appProjectDbCreate(own.c_str()), 0);
  panel->openProject(own.c_str(), 0);
  // One row, where the preferences hold two. It must survive closing and reopening, so the
  // preferences' rows fill in for a new project but don't replace rows the project has of its own.
  const char *mine[] = {"Mine,1,1,2,3"};
  cProjSetCrColors(mine, 1);
  panel->closeProject();
  panel->openProject(own.c_str(), 0);
  const char **rows = nullptr;
  int count = 0;
  cProjGetCrColors(&rows, &count, 0);
  EXPECT_EQ(std::vector<std::string>(rows, rows + count), std::vector<std::string>{"Mine,1,1,2,3"});  // kept

  // The configuration dialog's save callback writes the project again; when that write fails, its text
  // is shown. Another program's write of the file makes it fail.
  {
    // The dialog is opened through its button, as a user would, and then fetched with open(). This
    // is not a scripted modal dialog: the press returns with the dialog still up, so the test can
    // call its callback directly.
    pressButton(dynamic_cast<wxButton *>(findButton(start.frame, "Configure...")));
    ProjectConfigDialog *dialog = ProjectConfigDialog::open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->changedCallback, nullptr);
    panel->currentProject()->setSetting(GuiKey::ReparseAll, 1);
    // Makes the file look changed by another program after this one opened it, so the save in the
    // callback is refused.
    guiTestBumpCounter(own);
    MessageCatcher catcher;
    dialog->changedCallback(dialog);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Failure in save to database");
    EXPECT_EQ(catcher.messages[0].text, guiDatabaseStatusMessage(3));
    // The yield lets the dialog finish closing before the project it works on is closed.
    dialog->onCancel();
    guiTestYield();
  }

  panel->currentProject()->discardChanges = 1;  // another program changed it: closed without writing
  // Empties the colour table in memory only. As the close discards changes, the reopened project
  // must still have the one row saved earlier; a count of 0 would mean that the close had written.
  cProjSetCrColors(mine, 0);
  panel->closeProject();
  panel->openProject(own.c_str(), 0);
  cProjGetCrColors(&rows, &count, 0);
  EXPECT_EQ(count, 1);
}

// The Help menu over an install home in a temporary folder, with recording scripts as the HTML and PDF
// browsers and as the desktop opener.
TEST(Wizard, HelpCommandsOpenTheirDocuments) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  fs::create_directories(dir.at("home/conf"));
  fs::create_directories(dir.at("bin"));
  // The two browsers are named by full path in the settings. The opener is found by its name
  // through PATH, so the path of that script isn't kept.
  const std::string html = guiTestRecorder(dir.at("bin"), "html"), pdf = guiTestRecorder(dir.at("bin"), "pdf");
  guiTestRecorder(dir.at("bin"), "xdg-open");
  // The recorders' folder comes first, so the recording xdg-open is found before a real one. The
  // system folders stay for the tools that the scripts themselves may need.
  ScopedEnv path("PATH", dir.at("bin") + ":/usr/bin:/bin");
  // The home folder is shared by the whole process. Its old value is copied into a string before
  // it is replaced, so that the end of the test can put it back for the tests that follow.
  const char *homeBefore = zothomeGet(nullptr);
  const std::string before = homeBefore ? homeBefore : "";
  zothomeSet(dir.at("home").c_str());
  writeFile(dir.at("ini/folivant_c.ini"), "[OPTIONS]\nHTML_BROWSER=" + html + "\nPDF_BROWSER=" + pdf + "\n");
  StartUp start(dir.at("ini"));

  wxMenuBar *bar = start.frame->GetMenuBar();
  std::vector<std::string> items;
  // Just the first two menus; the Help menu is compared in MenusAndAbout.
  for (size_t menu = 0; menu < 2; menu++) {
    items.push_back(bar->GetMenuLabel(menu).utf8_string());
    for (wxMenuItem *item : bar->GetMenu(menu)->GetMenuItems())
      items.push_back(item->IsSeparator() ? "-" : std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"&File", "102 &Select New Project", "-", "101 &Exit", "&Options",
                                             "201 &Preferences"}));

  // The expected paths come from the program's own functions, called after the home folder was
  // set, so they lie under the temporary home. The test is thus about which document goes to which
  // program, and not about how a path is put together.
  const std::string manual = takenText(guiManualPath("folivant_c", 2));
  const std::string download = takenText(guiWebManualBase(2));
  const std::string htmlManual = takenText(guiManualPath("folivant_c", 1));
  const std::string chm = takenText(guiManualPath("folivant_c", 0));
  const std::string perlPage = takenText(guiPerlApiDocPath());
  const std::string homePage = takenText(guiHomePageAddress());
  // The logs aren't cleared between cases, so the expected text grows with them. After the HTML
  // manual's case, for example, the HTML browser's log holds the download address and then the
  // manual.
  std::string htmlSeen, pdfSeen, openerSeen;
  // The order of the cases matters, because files installed by one stay for the next. The two
  // without a PDF manual must run before it is installed, and the HTML manual must be tried before
  // the help file, which is preferred once it exists.
  const struct {
    const char *what;
    int command;
    std::vector<std::string> install;  // files made before the command
    int answer;
    std::string html, pdf, opener;  // the line each program got, "" for none
  } cases[] = {
      {"no PDF manual, No", GUI_MENU_PDF_HELP, {}, wxNO, "", "", ""},
      {"no PDF manual, Yes: the download page", GUI_MENU_PDF_HELP, {}, wxYES, download, "", ""},
      {"the PDF manual to the PDF browser", GUI_MENU_PDF_HELP, {manual}, wxOK, "", manual, ""},
      {"the HTML manual without a help file", GUI_MENU_HELP_CONTENTS, {htmlManual}, wxOK, htmlManual, "", ""},
      {"the help file to the desktop opener", GUI_MENU_HELP_CONTENTS, {chm}, wxOK, "", "", chm},
      {"the Perl interface's page", GUI_MENU_PERL_API, {perlPage}, wxOK, perlPage, "", ""},
      {"the home page", GUI_MENU_HOME_PAGE, {}, wxOK, homePage, "", ""},
  };
  for (const auto &c : cases) {
    for (const std::string &file : c.install) {
      fs::create_directories(fs::path(file).parent_path());
      writeFile(file, "");
    }
    MessageCatcher catcher;
    catcher.answers.push_back(c.answer);
    start.frame->onMenuCommand(c.command);
    if (!c.html.empty()) htmlSeen += c.html + "\n";
    if (!c.pdf.empty()) pdfSeen += c.pdf + "\n";
    if (!c.opener.empty()) openerSeen += c.opener + "\n";
    // Counts the launches expected so far, one line each. All three logs are compared after every
    // command, so a document sent to the wrong program shows up as well as one not sent.
    const auto lines = [](const std::string &text) { return size_t(std::count(text.begin(), text.end(), '\n')); };
    EXPECT_EQ(guiTestLaunched(dir.at("bin"), "html", lines(htmlSeen)), htmlSeen) << c.what;
    EXPECT_EQ(guiTestLaunched(dir.at("bin"), "pdf", lines(pdfSeen)), pdfSeen) << c.what;
    EXPECT_EQ(guiTestLaunched(dir.at("bin"), "xdg-open", lines(openerSeen)), openerSeen) << c.what;
    // The first two cases are the ones that ask a question. In the others the document is there,
    // and any message is a failure.
    if (c.command == GUI_MENU_PDF_HELP && c.install.empty()) {
      ASSERT_EQ(catcher.messages.size(), 1u) << c.what;
      EXPECT_EQ(catcher.messages[0].title, "File Not Found");
    } else {
      EXPECT_TRUE(catcher.messages.empty()) << c.what;
    }
  }
  if (!before.empty()) zothomeSet(before.c_str());
}

// Closing a read-only project writes nothing; a site colour table of another row count than the built-in
// one is replaced from the preferences' rows.
TEST(Wizard, ReadOnlyProjectsAndTheSiteColours) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  // Both files start out writable. The second gets its read-only mode near the end, after it has
  // been opened and closed normally.
  const std::string db = dir.at("p.qdc"), locked = dir.at("r.qdc");
  ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
  ASSERT_EQ(appProjectDbCreate(locked.c_str()), 0);
  StartUp start(dir.at("ini"));
  ProjectPanel *panel = start.frame->projectPanel();
  panel->openProject(locked.c_str(), 0);
  const char **rows = nullptr;
  int count = 0;
  // A last argument of 1 asks for the built-in table, while 0 asks for the project's own. The rows
  // are copied into strings because the copy is edited and is still needed after other projects
  // have been opened.
  cProjGetFvColors(&rows, &count, 1);
  std::vector<std::string> site(rows, rows + count);  // the built-in table, its first row changed
  ASSERT_FALSE(site.empty());
  // One changed row tells the site's table from the built-in one while the row count stays the
  // same, which is what the replacement further down turns on.
  site[0] = "Changed,1,1,2,3";
  for (size_t i = 0; i < site.size(); i++)
    panel->preferences()->setString("FVSYNTAX_COLORS", std::to_string(i).c_str(), site[i].c_str());

  panel->openProject(db.c_str(), 0);
  ASSERT_EQ(cProjGetFvColors(&rows, &count, 0), 1);  // carried over
  EXPECT_EQ(std::vector<std::string>(rows, rows + count), site);
  const char *one[] = {"Mine,1,7,7,7"};  // another row count than the built-in table
  // The single row is saved by the close, but on reopening its count doesn't match the built-in
  // table, so the preferences' rows take its place. The Cr table in OpeningCreatingAndClosing
  // behaves differently: there a lone row is kept.
  cProjSetFvColors(one, 1);
  panel->closeProject();
  panel->openProject(db.c_str(), 0);
  cProjGetFvColors(&rows, &count, 0);
  EXPECT_EQ(std::vector<std::string>(rows, rows + count), site);
  panel->closeProject();

  chmod(locked.c_str(), 0444);
  // The whole content is compared. The output folder set below is a real change to the open
  // project, so a close that wrote it would alter these bytes.
  const std::string bytes = readFile(locked);
  panel->openProject(locked.c_str(), 0);
  ASSERT_NE(panel->currentProject(), nullptr);
  cProjSetFvOutputDir("/somewhere");
  panel->closeProject();
  EXPECT_EQ(readFile(locked), bytes);
}

// Windows that these open and close leave the virtual display slow to show the next ones (seen after
// the preferences dialog and a second start-up), so they come last.
TEST(SoftwarePreferences, FieldsAndSaving) {
  // The dialog's constructor runs the whole modal session, so the script has to be in place before
  // it, and the preferences can be checked as soon as it returns.
  const char *const stored = "[OPTIONS]\nHTML_BROWSER=/usr/bin/web\nPDF_BROWSER=/usr/bin/pdf\nAUTO_LAUNCH=1\n"
                             "LOG_LEVEL=0\n";
  const struct {
    const char *what;
    const char *html;  // typed into the field; null: left
    bool untick;
    int level;  // chosen; -1: left
    const char *button;
    std::string htmlAfter, launchAfter, levelAfter;
  } cases[] = {
      {"blanks remove the key", "   ", false, -1, "&Okay", "<none>", "1", "0"},
      {"leading blanks go", "  /usr/bin/b", true, 2, "&Okay", "/usr/bin/b", "0", "2"},
      {"cancel stores nothing", "/x", true, 2, "&Cancel", "/usr/bin/web", "1", "0"},
  };
  for (const auto &c : cases) {
    // Rebuilt for each case, so the edits saved by one don't reach the next.
    auto prefs = options(stored);
    ModalDriver driver;
    driver.expect("SoftwarePreferencesDialog", "Software Preferences",
                  {check([&](wxDialog *d) {
                     // Controls are found by type and position: the first text field is the HTML
                     // browser, the second the PDF browser. Adding a field ahead of them would
                     // shift both.
                     const auto fields = all<wxTextCtrl>(d);
                     ASSERT_EQ(fields.size(), 2u);
                     EXPECT_EQ(fields[0]->GetValue(), "/usr/bin/web");
                     EXPECT_EQ(fields[1]->GetValue(), "/usr/bin/pdf");
                     EXPECT_TRUE(all<wxCheckBox>(d)[0]->GetValue());
                     // The stored level is the position in the choice: 0 shows as "verbose", and
                     // picking entry 2 stores "2".
                     EXPECT_EQ(all<wxChoice>(d)[0]->GetStringSelection(), "verbose");
                     if (c.html) fields[0]->SetValue(c.html);
                     if (c.untick) all<wxCheckBox>(d)[0]->SetValue(false);
                     if (c.level >= 0) all<wxChoice>(d)[0]->SetSelection(c.level);
                   }),
                   press(c.button)});
    SoftwarePreferencesDialog dialog(nullptr, prefs.get(), nullptr);
    EXPECT_EQ(value(*prefs, "HTML_BROWSER"), c.htmlAfter) << c.what;
    EXPECT_EQ(value(*prefs, "AUTO_LAUNCH"), c.launchAfter) << c.what;
    EXPECT_EQ(value(*prefs, "LOG_LEVEL"), c.levelAfter) << c.what;
  }
  auto prefs = options(stored);
  MessageCatcher catcher;
  // The answer for the file selector behind the "..." button. The path lands in the HTML browser's
  // field, but closing the dialog by its close box drops it again.
  catcher.paths.push_back("/opt/browser");
  ModalDriver driver;
  driver.expect("SoftwarePreferencesDialog", "Software Preferences",
                {press("..."), check([](wxDialog *d) { EXPECT_EQ(all<wxTextCtrl>(d)[0]->GetValue(), "/opt/browser"); }),
                 closeBox()});
  SoftwarePreferencesDialog dialog(nullptr, prefs.get(), nullptr);
  ASSERT_EQ(catcher.selectors.size(), 1u);
  EXPECT_EQ(catcher.selectors[0].title, "Select Browser");
  EXPECT_EQ(catcher.selectors[0].pattern, "*.*");
  EXPECT_EQ(value(*prefs, "HTML_BROWSER"), "/usr/bin/web");  // the close box stores nothing

  guiSoftwarePreferencesUse(prefs.get());
  EXPECT_STREQ(appHtmlBrowser(), "/usr/bin/web");
  EXPECT_STREQ(appPdfBrowser(), "/usr/bin/pdf");
  // The browser functions read the preferences at each call, so removing the key shows at once as
  // null.
  prefs->removeKey("OPTIONS", "PDF_BROWSER");
  EXPECT_EQ(appPdfBrowser(), nullptr);
  // The preferences belong to this test and are destroyed at its end, so they are withdrawn from
  // use first; the functions then answer null.
  guiSoftwarePreferencesUse(nullptr);
  EXPECT_EQ(appHtmlBrowser(), nullptr);
}

// Start-ups over one settings folder. The first finds no file and must use 640 by 480 without a
// message; the later ones read geometry written by the test or left by the session before.
TEST(StartUp, PreferencesAndTheMainWindow) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  {
    MessageCatcher catcher;
    StartUp start(dir.at("ini"));
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_STREQ(start.prefs->path(), dir.at("ini/folivant_c.ini").c_str());
    EXPECT_EQ(start.frame->GetTitle(), "Folivant");
    EXPECT_EQ(start.frame->GetSize(), wxSize(640, 480));
    EXPECT_TRUE(start.frame->IsShown());
  }
  EXPECT_NE(readFile(dir.at("ini/folivant_c.ini")).find("[FVMAINWINDOW]"), std::string::npos);  // at the close
  // 5000 is wider than the screen. The width is cut to fit, and the height of 300, which fits,
  // must stay as it was.
  writeFile(dir.at("ini/folivant_c.ini"), "[FVMAINWINDOW]\nx=10\ny=10\nw=5000\nh=300\n");
  {
    StartUp start(dir.at("ini"));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_LE(start.frame->GetSize().GetWidth(), screen.GetWidth());
    EXPECT_EQ(start.frame->GetSize().GetHeight(), 300);
  }
  // A frame maximised at exit leaves the remembered geometry as it was.
  const std::string remembered = "[FVMAINWINDOW]\nx=30\ny=40\nw=500\nh=300\n";
  writeFile(dir.at("ini/folivant_c.ini"), remembered);
  {
    StartUp start(dir.at("ini"));
    EXPECT_EQ(start.frame->GetRect(), wxRect(30, 40, 500, 300));
    start.frame->SetSize(0, 0, 1000, 700);  // as the window manager would make it
    // The frame is marked as maximised after the resize. Without the mark, the 1000 by 700 would
    // count as the user's own size and be saved at the close.
    ASSERT_TRUE(guiTestMarkMaximised(start.frame));
    ASSERT_TRUE(start.frame->IsMaximized());
  }
  EXPECT_EQ(readFile(dir.at("ini/folivant_c.ini")).find("w=1000"), std::string::npos);
  {
    StartUp start(dir.at("ini"));
    EXPECT_EQ(start.frame->GetRect(), wxRect(30, 40, 500, 300));
  }
  {
    MessageCatcher catcher;
    // The folder doesn't exist, so no settings file can be opened there. One message says so, and
    // the start-up goes on with preferences that have no path.
    StartUp start(dir.at("missing"));
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Unable to Open Option File");
    EXPECT_EQ(start.prefs->path(), nullptr);  // kept in memory only
  }
}

// Each read opens the clipboard and closes it again before the next setter runs, as the setter
// needs the clipboard for itself. The yields give the window system a chance to handle the change
// of contents first.
TEST(Clipboard, TextAndHtml) {
  guiClipboardSetText("one\ntwo");
  guiTestYield();
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject text;
  EXPECT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText(), "one\ntwo");
  wxTheClipboard->Close();
  guiClipboardSetHtml("<b>x</b>");
  guiTestYield();
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_HTML));
  // The HTML is also offered as plain text, with its tags left in, so a program that takes no HTML
  // still gets something to paste.
  wxTextDataObject plain;
  EXPECT_TRUE(wxTheClipboard->GetData(plain));
  EXPECT_EQ(plain.GetText(), "<b>x</b>");
  wxTheClipboard->Close();
  guiClipboardSetText("");  // nothing
}

}  // namespace

namespace {

// The missing-include question over a C/C++ project in a temporary folder, driven by script.
class MissingIncludeQuestion : public ProjectFixture {
 protected:
  // Both start at -1, so a test can tell an answer from a value the dialog left alone. They keep
  // their values from one question to the next.
  int result = -1, choice = -1;
  char *directory = nullptr;
  // The folder text from the last question belongs to the fixture and is freed here, before the
  // base class takes down the project.
  void TearDown() override {
    memFree(directory, "test");
    ProjectFixture::TearDown();
  }
  // Runs one whole question: the dialog's constructor returns once the script has closed it, with
  // the results in the fixture's members. The folder text of an earlier question is freed first,
  // because the dialog is handed the same pointer to fill.
  void ask(const char *missing, std::vector<ModalStep> steps, SettingsFile *prefs = nullptr) {
    ModalDriver driver;
    driver.expect("MissingIncludeDialog", "Missing Include File", std::move(steps));
    memFree(directory, "test");
    directory = nullptr;
    MissingIncludeDialog dialog(nullptr, missing, &result, &choice, &directory, project.get(), prefs, nullptr,
                                "in File: a.c at Line: 3", -1, -1);
  }
  // The positions are 0 for adding the folder, 1 for ignoring this include and 2 for ending the
  // warnings. The number is captured by value, as the step runs later, inside the dialog.
  static ModalStep choose(int which) {
    return check([which](wxDialog *d) { all<wxRadioButton>(d)[size_t(which)]->SetValue(true); });
  }
  static ModalStep field(const std::string &text) {
    return check([text](wxDialog *d) { all<wxTextCtrl>(d)[0]->SetValue(wxString::FromUTF8(text)); });
  }
};

TEST_F(MissingIncludeQuestion, FindingAndAddingTheFolder) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, nullptr));
  fs::create_directories(temp.at("inc/sys"));
  writeFile(temp.at("inc/sys/types.h"), "");
  MessageCatcher catcher;
  // Two identical picks, one for each press of "...". The second press shows where the selector
  // starts once the field holds a folder.
  catcher.paths = {temp.at("inc/sys/types.h"), temp.at("inc/sys/types.h")};
  // Starts on the second choice so that the check means something: picking a file has to switch
  // the dialog back to the first one, adding the folder.
  ask("sys/types.h", {choose(1), press("..."), check([&](wxDialog *d) {
                        EXPECT_EQ(all<wxTextCtrl>(d)[0]->GetValue().utf8_string(), temp.at("inc/"));
                        EXPECT_TRUE(all<wxRadioButton>(d)[0]->GetValue());
                      }),
                      press("..."), press("Okay")});
  ASSERT_EQ(catcher.selectors.size(), 2u);
  EXPECT_EQ(catcher.selectors[0].title, "Find include directory for \"sys/types.h\"");
  EXPECT_EQ(catcher.selectors[0].pattern, "*.h");
  EXPECT_EQ(catcher.selectors[0].file, "types.h");
  // The second selector opens in the folder from the field plus the include's own subfolder:
  // "inc/" and "sys" give inc/sys.
  EXPECT_EQ(catcher.selectors[1].directory, temp.at("inc/sys"));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(choice, 0);
  EXPECT_STREQ(directory, temp.at("inc/").c_str());
  EXPECT_EQ(project->includes, GuiTexts{temp.at("inc/")});
  ask("sys/types.h", {field(temp.at("inc/")), enterInField()});  // Enter acts as Okay; not added twice
  EXPECT_EQ(project->includes, GuiTexts{temp.at("inc/")});
  EXPECT_TRUE(catcher.messages.empty());
}

TEST_F(MissingIncludeQuestion, InvalidFoldersAndTheQuestion) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, nullptr));
  fs::create_directories(temp.at("empty"));
  writeFile(temp.at("plain"), "");
  MessageCatcher catcher;
  // Used in the order the boxes appear: two plain acknowledgements, then Yes and No to the
  // question whether to add the folder anyway.
  catcher.answers = {wxOK, wxOK, wxYES, wxNO};
  // Okay is pressed four times: on the field as first shown, on a plain file, and twice on a
  // folder without x.h. None of these ends the dialog, and neither does the close box; the abort
  // button does, with result 1.
  ask("x.h", {press("Okay"), field(temp.at("plain")), press("Okay"), field(temp.at("empty")), press("Okay"),
              press("Okay"), closeBox(), press("Abort Analysis")});
  ASSERT_EQ(catcher.messages.size(), 4u);
  EXPECT_EQ(catcher.messages[0].text, "Not a valid directory");
  EXPECT_EQ(catcher.messages[0].title, "Qorvex");
  EXPECT_EQ(catcher.messages[1].text, "Not a valid directory");
  EXPECT_EQ(catcher.messages[2].text,
            "Missing include file 'x.h' was not found in\ndirectory " + temp.at("empty") + "\n\nAdd Directory anyway?");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(project->includes, GuiTexts{temp.at("empty")});  // the Yes added it, the dialog stayed
}

TEST_F(MissingIncludeQuestion, IgnoreStopAndTheRememberedChoice) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, nullptr));
  ask("Lib/X.h", {choose(1), press("Okay")});
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(project->ignoredMissingIncludes, GuiTexts{"Lib/X.h"});
  // Names are compared without regard to case, so the list keeps the one entry in its first
  // spelling.
  ask("lib/x.h", {choose(1), press("Okay")});  // already there in another case
  EXPECT_EQ(project->ignoredMissingIncludes, GuiTexts{"Lib/X.h"});

  // The remembered choice is the position of the button to preselect. Okay on position 2 turns the
  // warning off both in the project's member and in its stored setting.
  auto prefs = preferencesOf("[IGNOREINCLUDE_WINDOW]\ndefault_choice=2\n");
  ask("y.h", {check([](wxDialog *d) { EXPECT_TRUE(all<wxRadioButton>(d)[2]->GetValue()); }), press("Okay")}, prefs.get());
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(project->warnMissingInclude, 0);
  EXPECT_EQ(project->setting(GuiKey::C_WarnMissingInclude), 0);

  // 7 matches none of the three buttons, so none is preselected. Okay then closes the dialog with
  // result 0 and leaves the choice untouched.
  auto none = preferencesOf("[IGNOREINCLUDE_WINDOW]\ndefault_choice=7\n");
  // Reset because the question before left 2 here, which would hide whether this one wrote
  // anything.
  choice = -1;
  ask("z.h", {check([](wxDialog *d) {
                const auto radios = all<wxRadioButton>(d);
                for (size_t i = 0; i < 3; i++) EXPECT_FALSE(radios[i]->GetValue()) << i;
              }),
              press("Okay")},
      none.get());
  EXPECT_EQ(choice, -1);
  EXPECT_EQ(result, 0);
}

}  // namespace
