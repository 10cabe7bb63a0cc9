// "Configure output options", "Configure: Globals Used" and "Configure:
// Table Of Contents" over a C project opened in the wizard: what each stores,
// what the checks refuse, the selectors and the windows' shape.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <string>

#include "gui/apidoc_config.h"
#include "gui/generate_panel.h"
#include "gui/output_config.h"
#include "gui/report_panel.h"
#include "gui/window_manager.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "publish/html_help.h"
#include "tests/gui/display/open_project.h"

namespace {

// The setting as the accessor reads it (an unset one gives its default), "<none>" for no text.
std::string stored(int (*getter)(const char **)) {
  const char *value = nullptr;
  getter(&value);
  return value ? value : "<none>";
}

int storedValue(int (*getter)(int *)) {
  int value = -1;
  getter(&value);
  return value;
}

OutputOptionsPanel *pageOf(wxDialog *dialog) { return static_cast<OutputOptionsDialog *>(dialog)->page(); }

class OutputConfig : public OpenProject {
 protected:
  void closeWindows() override {
    if (GlobalsUsedConfigDialog::open()) GlobalsUsedConfigDialog::open()->cancel();
    if (TocConfigDialog::open()) TocConfigDialog::open()->cancel();
  }
  // The output options dialog opened from the generate panel's "Configure...", run by the steps.
  void runOutput(std::vector<ModalStep> steps) {
    ModalDriver driver;
    driver.expect("OutputOptionsDialog", "Configure output options", std::move(steps));
    pressEnabled(findButton(start->frame->generatePanel(), "Configure..."));
  }
};

TEST_F(OutputConfig, RefusedDirectoryStoresNothing) {
  cProjSetFvOutputDir("/kept");
  cProjSetFvCGIBin("/cgi");
  MessageCatcher catcher;
  runOutput({check([](wxDialog *d) {
               pageOf(d)->directory()->SetValue("out/site");
               pageOf(d)->cgiBin()->SetValue("");
               pageOf(d)->purge()->SetValue(false);
             }),
             press("Okay"),
             check([](wxDialog *d) {
               EXPECT_TRUE(d->IsModal());  // still open, with the user's text
               EXPECT_EQ(pageOf(d)->directory()->GetValue().utf8_string(), "out/site");
               pageOf(d)->directory()->SetValue("   ");
             }),
             press("Okay"), press("Cancel")});
  ASSERT_EQ(catcher.messages.size(), 2u);
  EXPECT_EQ(catcher.messages[0].text, "Directory out/site is not an absolute name.\nNeed to enter a absolute directory");
  EXPECT_EQ(catcher.messages[0].title, "Warning");
  EXPECT_TRUE(catcher.messages[0].style & wxICON_EXCLAMATION);
  EXPECT_EQ(catcher.messages[1].text, "Need to enter an output directory");
  EXPECT_EQ(stored(cProjGetFvOutputDir), "/kept");
  EXPECT_EQ(stored(cProjGetFvCGIBin), "/cgi");
  EXPECT_EQ(storedValue(cProjGetFvCleanup), 1);
  EXPECT_EQ(start->frame->generatePanel()->outputField()->GetValue().utf8_string(), "/kept");
}

TEST_F(OutputConfig, OkayStoresTheFields) {
  cProjSetFvMode(3);
  runOutput({check([](wxDialog *d) {
               OutputOptionsPanel *page = pageOf(d);
               EXPECT_TRUE(page->purge()->GetValue());  // unset: ticked
               EXPECT_TRUE(page->server()->GetValue());  // any mode but 1
               EXPECT_TRUE(page->cgiBin()->IsEnabled());
               page->directory()->SetValue("  /srv/site  ");
               page->cgiBin()->SetValue("/srv/cgi");
               page->publish()->SetValue("/srv/pub");
             }),
             press("Okay")});
  EXPECT_EQ(stored(cProjGetFvOutputDir), "/srv/site");
  EXPECT_EQ(start->frame->generatePanel()->outputField()->GetValue().utf8_string(), "/srv/site");
  EXPECT_EQ(storedValue(cProjGetFvMode), 2);
  EXPECT_EQ(storedValue(cProjGetFvCleanup), 1);
  EXPECT_EQ(stored(cProjGetFvCGIBin), "/srv/cgi");
  EXPECT_EQ(stored(cProjGetFvPublish), "/srv/pub");

  // Server mode unticked: the fields are disabled and still stored; emptied ones are removed.
  runOutput({check([](wxDialog *d) {
               OutputOptionsPanel *page = pageOf(d);
               EXPECT_EQ(page->directory()->GetValue().utf8_string(), "/srv/site");
               page->server()->SetValue(false);
               wxCommandEvent toggled(wxEVT_CHECKBOX, page->server()->GetId());
               toggled.SetEventObject(page->server());
               page->server()->ProcessWindowEvent(toggled);
               EXPECT_FALSE(page->cgiBin()->IsEnabled());
               EXPECT_FALSE(page->publish()->IsEnabled());
               page->cgiBin()->SetValue("/other/cgi");
               page->publish()->SetValue("");
               page->purge()->SetValue(false);
             }),
             press("Okay")});
  EXPECT_EQ(storedValue(cProjGetFvMode), 1);
  EXPECT_EQ(storedValue(cProjGetFvCleanup), 0);
  EXPECT_EQ(stored(cProjGetFvCGIBin), "/other/cgi");
  EXPECT_EQ(stored(cProjGetFvPublish), "<none>");
  runOutput({check([](wxDialog *d) {
               EXPECT_FALSE(pageOf(d)->server()->GetValue());
               EXPECT_FALSE(pageOf(d)->cgiBin()->IsEnabled());
               pageOf(d)->cgiBin()->SetValue("");
             }),
             press("Okay")});
  EXPECT_EQ(stored(cProjGetFvCGIBin), "<none>");
}

TEST_F(OutputConfig, BrowserCancelAndCloseBox) {
  cProjSetFvOutputDir("/start/here");
  MessageCatcher catcher;
  catcher.paths = {"/chosen/site", ""};
  runOutput({check([](wxDialog *d) {
               pressEnabled(pageOf(d)->browseButton());
               EXPECT_EQ(pageOf(d)->directory()->GetValue().utf8_string(), "/chosen/site");
               pressEnabled(pageOf(d)->browseButton());  // cancelled
               EXPECT_EQ(pageOf(d)->directory()->GetValue().utf8_string(), "/chosen/site");
               pageOf(d)->purge()->SetValue(false);
             }),
             press("Cancel")});
  ASSERT_EQ(catcher.selectors.size(), 2u);
  EXPECT_TRUE(catcher.selectors[0].folder);
  EXPECT_EQ(catcher.selectors[0].directory, "/start/here");
  EXPECT_EQ(catcher.selectors[1].directory, "/chosen/site");
  EXPECT_EQ(stored(cProjGetFvOutputDir), "/start/here");
  runOutput({check([](wxDialog *d) { pageOf(d)->directory()->SetValue("/elsewhere"); }), closeBox()});
  EXPECT_EQ(stored(cProjGetFvOutputDir), "/start/here");
  EXPECT_EQ(storedValue(cProjGetFvCleanup), 1);
}

TEST_F(OutputConfig, DialogShapeAndScreenshot) {
  clearScreen();
  runOutput({check([](wxDialog *d) {
               EXPECT_EQ(d->GetClientSize().GetWidth(), 480);
               wxWindow *okay = findButton(d, "Okay"), *cancel = findButton(d, "Cancel");
               EXPECT_EQ(okay->GetSize(), cancel->GetSize());
               EXPECT_EQ(cancel->GetPosition().x - okay->GetRect().GetRight() - 1, 20);
               EXPECT_EQ(d->GetClientSize().GetHeight(),
                         pageOf(d)->GetSize().GetHeight() + cancel->GetSize().GetHeight() + 40);
               guiTestScreenshot(d, "output_options");
             }),
             press("Cancel")});
  // Without a font the dialog's is the 12-point serif one.
  ModalDriver driver;
  driver.expect("OutputOptionsDialog", "Configure output options",
                {check([](wxDialog *d) {
                   EXPECT_EQ(pageOf(d)->GetFont().GetPointSize(), 12);
                   EXPECT_EQ(pageOf(d)->GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
                 }),
                 press("Cancel")});
  OutputOptionsDialog dialog(start->frame, project(), nullptr);
}

TEST_F(OutputConfig, GlobalsUsed) {
  start->frame->showStep(1);
  start->frame->updateStep();
  ReportPanel *panel = start->frame->reportPanel();
  ASSERT_GE(panel->configureButtons().size(), 6u);
  pressEnabled(panel->configureButtons()[5]);  // "Globals Used"
  guiTestYield();
  GlobalsUsedConfigDialog *window = GlobalsUsedConfigDialog::open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: Globals Used");
  EXPECT_EQ(window->GetSize(), wxSize(440, 380));
  ASSERT_EQ(window->tabs()->GetPageCount(), 1u);
  EXPECT_EQ(window->tabs()->GetPageText(0).utf8_string(), "Options");
  EXPECT_EQ(window->tabId(0), 1);
  EXPECT_EQ(window->optionsPage()->comments()->GetLabel().utf8_string(), "Show Associated Comments");
  EXPECT_FALSE(window->optionsPage()->comments()->GetValue());
  EXPECT_FALSE(start->frame->IsEnabled());
  window->optionsPage()->comments()->SetValue(true);
  pressEnabled(window->cancelButton());
  guiTestYield();
  EXPECT_EQ(storedValue(cProjGetFvIoreportsShowComments), 0);
  EXPECT_TRUE(start->frame->IsEnabled());

  WindowManager::instance()->rememberRect("frame", {40, 50, 500, 400});
  wxFont shown = font();
  guiConfigureGlobalsUsed(start->frame, project(), &shown);
  window = GlobalsUsedConfigDialog::open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSize(), wxSize(500, 400));  // the remembered geometry, then centred
  window->optionsPage()->comments()->SetValue(true);
  pressEnabled(window->saveButton());
  guiTestYield();
  EXPECT_EQ(storedValue(cProjGetFvIoreportsShowComments), 1);
}

class TocConfig : public OutputConfig {
 protected:
  TocConfigDialog *openWindow() {
    wxFont shown = font();
    start->frame->reportPanel()->tocOpener(start->frame, project(), &shown);
    guiTestYield();
    return TocConfigDialog::open();
  }
};

TEST_F(TocConfig, DefaultsAndSizes) {
  TocConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: Table Of Contents");
  EXPECT_EQ(window->GetSize(), wxSize(440, 380));
  EXPECT_EQ(window->optionsPage()->headerFile()->GetValue().utf8_string(), "");
  EXPECT_EQ(window->optionsPage()->headerSize()->GetValue().utf8_string(), "100");
  pressEnabled(window->cancelButton());
  guiTestYield();

  const std::pair<const char *, const char *> accepted[] = {{"100", "100"}, {"007", "007"}, {" 42 ", "42"}};
  for (const auto &[typed, kept] : accepted) {
    window = openWindow();
    ASSERT_NE(window, nullptr);
    window->optionsPage()->headerSize()->SetValue(typed);
    pressEnabled(window->saveButton());
    guiTestYield();
    EXPECT_EQ(TocConfigDialog::open(), nullptr) << typed;
    EXPECT_EQ(stored(cProjGetFvTocHeaderHeight), kept);
  }
  cProjSetFvTocHeader("/t/old.html");
  start->prefs->setString("TOC", "lastheaderfile", "/t/old.html");
  const std::string preferences = preferencesText();
  for (const char *typed : {"-5", "12.5", "1 2", "", "0"}) {
    MessageCatcher catcher;
    window = openWindow();
    ASSERT_NE(window, nullptr);
    window->optionsPage()->headerSize()->SetValue(typed);
    window->optionsPage()->headerFile()->SetValue("/t/new.html");
    pressEnabled(window->saveButton());
    guiTestYield();
    ASSERT_EQ(catcher.messages.size(), 1u) << typed;
    EXPECT_EQ(catcher.messages[0].text, "Header size must be positive integer value");
    EXPECT_EQ(catcher.messages[0].title, "Invalid Header Size");
    EXPECT_TRUE(catcher.messages[0].style & wxICON_INFORMATION);
    EXPECT_EQ(TocConfigDialog::open(), window) << typed;  // stays open
    pressEnabled(window->cancelButton());
    guiTestYield();
    EXPECT_EQ(stored(cProjGetFvTocHeaderHeight), "42") << typed;
    EXPECT_EQ(stored(cProjGetFvTocHeader), "/t/old.html") << typed;
    EXPECT_EQ(preferencesText(), preferences) << typed;
  }
}

TEST_F(TocConfig, HeaderFileAndItsSelector) {
  TocConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  window->optionsPage()->headerFile()->SetValue("  /t/h.html ");
  {
    MessageCatcher catcher;
    catcher.paths = {""};
    pressEnabled(window->optionsPage()->browseButton());
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Header file");
    EXPECT_EQ(catcher.selectors[0].pattern, "*.html");
    EXPECT_EQ(catcher.selectors[0].directory, "/t");
  }
  pressEnabled(window->saveButton());
  guiTestYield();
  EXPECT_EQ(stored(cProjGetFvTocHeader), "/t/h.html");
  std::string last;
  EXPECT_TRUE(start->prefs->getText("TOC", "lastheaderfile", &last));
  EXPECT_EQ(last, "/t/h.html");

  window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->optionsPage()->headerFile()->GetValue().utf8_string(), "/t/h.html");
  {
    MessageCatcher catcher;
    catcher.paths = {"/u/other.html"};
    pressEnabled(window->optionsPage()->browseButton());
    EXPECT_EQ(window->optionsPage()->headerFile()->GetValue().utf8_string(), "/u/other.html");
  }
  window->optionsPage()->headerFile()->SetValue("   ");
  pressEnabled(window->saveButton());
  guiTestYield();
  EXPECT_EQ(stored(cProjGetFvTocHeader), "<none>");
  EXPECT_FALSE(start->prefs->getText("TOC", "lastheaderfile", &last));
}

}  // namespace

namespace {

using ApiGetter = int (*)(const char **);
using ApiSetter = void (*)(const char *);
// The box settings in the order the page shows them.
const std::pair<ApiGetter, ApiSetter> kApiBoxes[] = {
    {cProjGetApidocDocumentClasses, cProjSetApidocDocumentClasses},
    {cProjGetApidocShowGraphicalDerivations, cProjSetApidocShowGraphicalDerivations},
    {cProjGetApidocShowProtectedMembers, cProjSetApidocShowProtectedMembers},
    {cProjGetApidocDocumentGlobalFunctions, cProjSetApidocDocumentGlobalFunctions},
    {cProjGetApidocDocumentGlobalObjects, cProjSetApidocDocumentGlobalObjects},
    {cProjGetApidocDocumentNamespaces, cProjSetApidocDocumentNamespaces},
    {cProjGetApidocDocumentTypes, cProjSetApidocDocumentTypes},
    {cProjGetApidocShowParameterDetail, cProjSetApidocShowParameterDetail},
    {cProjGetApidocShowParameterNames, cProjSetApidocShowParameterNames},
    {cProjGetApidocChmCreateOutput, cProjSetApidocChmCreateOutput},
};

class ApiDocConfig : public OpenProject {
 protected:
  void closeWindows() override {
    if (ApiDocConfigDialog::open()) ApiDocConfigDialog::open()->cancel();
    SetChmCompiler(nullptr);
  }
  ApiDocConfigDialog *openWindow() {
    wxFont shown = font();
    guiConfigureApiDoc(start->frame, project(), &shown);
    guiTestYield();
    return ApiDocConfigDialog::open();
  }
  void toggle(wxCheckBox *box, bool value) {
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
  }
};

TEST_F(ApiDocConfig, DefaultsAndStoredValues) {
  ApiDocConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: ApiDoc");
  EXPECT_EQ(window->GetSize(), wxSize(640, 480));
  EXPECT_EQ(window->tabs()->GetPageText(0).utf8_string() + "," + window->tabs()->GetPageText(1).utf8_string(),
            "Options,Formatting");
  EXPECT_EQ(window->tabId(0) * 10 + window->tabId(1), 12);
  ASSERT_EQ(window->optionsPage()->boxes().size(), std::size(kApiBoxes));
  for (wxCheckBox *box : window->optionsPage()->boxes()) EXPECT_TRUE(box->GetValue()) << box->GetLabel();
  EXPECT_EQ(window->optionsPage()->association()->GetStringSelection().utf8_string(), "after");
  EXPECT_EQ(window->optionsPage()->compiler()->GetValue().utf8_string(), "");  // none on a fresh program
  EXPECT_TRUE(window->optionsPage()->compiler()->IsEditable());
  pressEnabled(window->saveButton());
  guiTestYield();
  for (const auto &[get, set] : kApiBoxes) EXPECT_EQ(stored(get), "1");
  EXPECT_EQ(stored(cProjGetApidocCommentAssociation), "after");

  // A text that does not begin with "1" shows unticked and is stored as "0"; "1x" as "1".
  const char *values[] = {"0", "", "yes", "1x", "0", "", "yes", "1x", "0", "1x"};
  for (size_t i = 0; i < std::size(kApiBoxes); i++) kApiBoxes[i].second(values[i]);
  cProjSetApidocCommentAssociation("both");
  window = openWindow();
  ASSERT_NE(window, nullptr);
  for (size_t i = 0; i < std::size(kApiBoxes); i++)
    EXPECT_EQ(window->optionsPage()->boxes()[i]->GetValue(), values[i][0] == '1') << i;
  EXPECT_EQ(window->optionsPage()->association()->GetStringSelection().utf8_string(), "both");
  pressEnabled(window->saveButton());
  guiTestYield();
  for (size_t i = 0; i < std::size(kApiBoxes); i++)
    EXPECT_EQ(stored(kApiBoxes[i].first), values[i][0] == '1' ? "1" : "0") << i;
}

TEST_F(ApiDocConfig, GoverningBoxesAndTheCompiler) {
  ApiDocConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  ApiDocOptionsPanel *page = window->optionsPage();
  toggle(page->boxes()[0], false);
  EXPECT_FALSE(page->boxes()[1]->IsEnabled());
  EXPECT_FALSE(page->boxes()[2]->IsEnabled());
  page->boxes()[2]->SetValue(false);
  toggle(page->boxes()[9], false);
  EXPECT_FALSE(page->compiler()->IsEnabled());
  toggle(page->boxes()[9], true);
  EXPECT_TRUE(page->compiler()->IsEnabled());
  page->compiler()->SetValue("/usr/bin/chmcmd");
  pressEnabled(window->saveButton());
  guiTestYield();
  EXPECT_EQ(stored(cProjGetApidocDocumentClasses), "0");
  EXPECT_EQ(stored(cProjGetApidocShowGraphicalDerivations), "1");  // disabled, still stored
  EXPECT_EQ(stored(cProjGetApidocShowProtectedMembers), "0");
  ASSERT_NE(GetChmCompiler(), nullptr);
  EXPECT_STREQ(GetChmCompiler(), "/usr/bin/chmcmd");
  window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->optionsPage()->compiler()->GetValue().utf8_string(), "/usr/bin/chmcmd");
}

TEST_F(ApiDocConfig, FormattingIsHiddenAndWrittenBack) {
  struct Case {
    const char *size, *orientation, *sizeBack, *orientationBack;
  } cases[] = {
      {"a4", "Landscape", "a4", "Landscape"},
      {"folio", "sideways", "letter", "Portrait"},  // none of the items: none stored, so the default reads
  };
  for (const Case &c : cases) {
    cProjSetApidocPageSize(c.size);
    cProjSetApidocPageOrientation(c.orientation);
    cProjSetApidocMarginTop("1.25");
    cProjSetApidocTabsize("3");
    ApiDocConfigDialog *window = openWindow();
    ASSERT_NE(window, nullptr);
    for (wxWindow *child : window->formattingPage()->GetChildren()) EXPECT_FALSE(child->IsShown());
    pressEnabled(window->saveButton());
    guiTestYield();
    EXPECT_EQ(stored(cProjGetApidocPageSize), c.sizeBack) << c.size;
    EXPECT_EQ(stored(cProjGetApidocPageOrientation), c.orientationBack) << c.orientation;
    EXPECT_EQ(stored(cProjGetApidocMarginTop), "1.25");
    EXPECT_EQ(stored(cProjGetApidocMarginBottom), "0.5");
    EXPECT_EQ(stored(cProjGetApidocTabsize), "3");
  }
}

TEST_F(ApiDocConfig, ReportStepOpensItOnceAndScreenshot) {
  ScopedEnv apiDoc("ZOT_APIDOC", "1");
  start->frame->showStep(1);
  start->frame->updateStep();
  ReportPanel *panel = start->frame->reportPanel();
  panel->buildReportList(project());
  ASSERT_GE(panel->configureButtons().size(), 4u);
  pressEnabled(panel->configureButtons()[3]);  // "ApiDoc"
  guiTestYield();
  ApiDocConfigDialog *window = ApiDocConfigDialog::open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->tabs()->GetSelection(), 0);
  wxFont shown = font();
  guiConfigureApiDoc(start->frame, project(), &shown);  // a second press: the same window
  guiTestYield();
  EXPECT_EQ(ApiDocConfigDialog::open(), window);
  int count = 0;
  for (wxWindow *top : wxTopLevelWindows) count += dynamic_cast<ApiDocConfigDialog *>(top) != nullptr;
  EXPECT_EQ(count, 1);
  window->cancel();
  clearScreen();
  window = new ApiDocConfigDialog(start->frame, 1, project(), &shown);
  guiTestScreenshot(window, "apidoc_options");  // for people to look at
}

}  // namespace
