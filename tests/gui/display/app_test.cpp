// The start-up sequence run in-process, the Software Preferences dialog
// driven by script, and the clipboard.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "gui/app.h"
#include "gui/clipboard.h"
#include "gui/settings_file.h"
#include "gui/software_preferences.h"
#include "gui/window_manager.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

namespace fs = std::filesystem;

// Visits the parent before its children, in the order of GetChildren(). The tests pick controls by
// index, so a changed order of controls in a dialog changes what those indexes mean.
template <typename T>
void collect(wxWindow *root, std::vector<T *> &found) {
  if (T *match = dynamic_cast<T *>(root)) found.push_back(match);
  for (wxWindow *child : root->GetChildren()) collect(child, found);
}

// The windows stay owned by their parents; the pointers hold only while the dialog lives.
template <typename T>
std::vector<T *> all(wxWindow *root) {
  std::vector<T *> found;
  collect(root, found);
  return found;
}

// The whole text is passed as a single entry with its line breaks inside, so the count is 1
// however many keys it holds.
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

// Each case starts from the same stored text, edits the fields by script, leaves by a button and
// then reads the settings. The second part takes the browse button and the close box.
TEST(SoftwarePreferences, FieldsAndSaving) {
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
    auto prefs = options(stored);
    ModalDriver driver;
    // The script has to be queued before the dialog is constructed: the constructor returns only
    // when the dialog has been closed, which is why the settings can be read right after it.
    driver.expect("SoftwarePreferencesDialog", "Software Preferences",
                  {check([&](wxDialog *d) {
                     const auto fields = all<wxTextCtrl>(d);
                     ASSERT_EQ(fields.size(), 2u);
                     EXPECT_EQ(fields[0]->GetValue(), "/usr/bin/web");
                     EXPECT_EQ(fields[1]->GetValue(), "/usr/bin/pdf");
                     EXPECT_TRUE(all<wxCheckBox>(d)[0]->GetValue());
                     // LOG_LEVEL holds the index of the choice: the stored 0 shows as "verbose",
                     // and choosing entry 2 stores "2".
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
  // The path handed back when "..." asks for a file. The selector's title and pattern are recorded
  // for the checks below.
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

  // The application's browser getters read from the settings registered here. Removing a key shows
  // at once as null, and registering null detaches them, so nothing refers to prefs when it is
  // destroyed.
  guiSoftwarePreferencesUse(prefs.get());
  EXPECT_STREQ(appHtmlBrowser(), "/usr/bin/web");
  EXPECT_STREQ(appPdfBrowser(), "/usr/bin/pdf");
  prefs->removeKey("OPTIONS", "PDF_BROWSER");
  EXPECT_EQ(appPdfBrowser(), nullptr);
  guiSoftwarePreferencesUse(nullptr);
  EXPECT_EQ(appHtmlBrowser(), nullptr);
}

// The start-up in this process: the toolkit runs already; the window manager is made anew.
struct StartUp {
  SettingsFile *prefs = nullptr;
  wxFrame *frame = nullptr;
  explicit StartUp(const std::string &iniDir) {
    // Scoped to this constructor: guiAppStart finds the settings directory through the variable,
    // and the environment is restored when the constructor ends.
    ScopedEnv ini("ZOT_INIDIR", iniDir);
    WindowManager::destroyForTests();
    std::string program = fs::read_symlink("/proc/self/exe").string();
    // Held in local strings because argv needs writable characters, which a literal does not
    // offer.
    std::string noLog = "-no_crash_log";
    char *argv[] = {program.data(), noLog.data(), nullptr};
    frame = guiAppStart(2, argv, &prefs);
  }
  ~StartUp() {
    // The order matters. Destroy() on a frame is deferred, so events must run before the window
    // manager goes, and the settings are detached before they are deleted.
    frame->Destroy();
    guiTestYield();
    WindowManager::destroyForTests();
    guiSoftwarePreferencesUse(nullptr);
    delete prefs;
  }
};

// Three starts in turn: an empty settings directory gives the default size, the second start reads
// what the first one stored, and the third has no directory at all.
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
    // Read back by the next start from the same directory. The width of 5000 is chosen to exceed
    // the screen and must be limited to it, while the height of 300 fits and is kept.
    start.prefs->setInt("FVMAINWINDOW", "x", 10);
    start.prefs->setInt("FVMAINWINDOW", "y", 10);
    start.prefs->setInt("FVMAINWINDOW", "w", 5000);
    start.prefs->setInt("FVMAINWINDOW", "h", 300);
  }
  {
    StartUp start(dir.at("ini"));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_LE(start.frame->GetSize().GetWidth(), screen.GetWidth());
    EXPECT_EQ(start.frame->GetSize().GetHeight(), 300);
  }
  {
    MessageCatcher catcher;
    // This directory is never created, so the option file cannot be opened. The start still goes
    // on, after one message.
    StartUp start(dir.at("missing"));
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Unable to Open Option File");
    EXPECT_EQ(start.prefs->path(), nullptr);  // kept in memory only
  }
}

TEST(Clipboard, TextAndHtml) {
  guiClipboardSetText("one\ntwo");
  // Pending events run before the clipboard is opened again for reading.
  guiTestYield();
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject text;
  EXPECT_TRUE(wxTheClipboard->GetData(text));
  EXPECT_EQ(text.GetText(), "one\ntwo");
  wxTheClipboard->Close();
  guiClipboardSetHtml("<b>x</b>");
  guiTestYield();
  ASSERT_TRUE(wxTheClipboard->Open());
  // HTML is offered in two formats: as HTML, and as plain text that holds the markup itself, tags
  // included.
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_HTML));
  wxTextDataObject plain;
  EXPECT_TRUE(wxTheClipboard->GetData(plain));
  EXPECT_EQ(plain.GetText(), "<b>x</b>");
  wxTheClipboard->Close();
  guiClipboardSetText("");  // nothing
}

}  // namespace
