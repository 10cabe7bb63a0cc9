// The main wizard window, its menu commands and the About box.
#include "gui/main_frame.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "gui/help_locations.h"
#include "gui/help_menu.h"
#include "gui/icons.h"
#include "gui/launch.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/settings_file.h"
#include "gui/software_preferences.h"
#include "gui/missing_include.h"
#include "gui/prompts.h"
#include "gui/report_panel.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "publish/site/maker.h"

namespace {

enum { kPrevious = 3001, kNext };

// A full font description under "xlsfontstr" wins when the toolkit accepts it; otherwise the font
// is put together from family, style, weight, size and face. Without a preferences file the
// initial values stand, a 10 point roman font.
wxFont applicationFontOf(SettingsFile *preferences) {
  int family = GUI_FONT_ROMAN, style = GUI_FONT_NORMAL, weight = GUI_FONT_NORMAL, points = 10;
  std::string face, description;
  if (preferences) {
    if (preferences->getText("APPLICATION_FONT", "xlsfontstr", &description) && !description.empty()) {
      wxFont font(wxString::FromUTF8(description));
      // A description the toolkit can't turn into a font doesn't end the search; control falls
      // through to the separate keys below.
      if (font.IsOk()) return font;
    }
    preferences->getInt("APPLICATION_FONT", "family", family);
    preferences->getInt("APPLICATION_FONT", "style", style);
    preferences->getInt("APPLICATION_FONT", "weight", weight);
    preferences->getInt("APPLICATION_FONT", "ptsize", points);
    preferences->getText("APPLICATION_FONT", "face", &face);
  }
  // A stored size of zero or less would give no usable font, so 10 points replaces it.
  wxFont font = guiFont(points > 0 ? points : 10, family, style, weight);
  if (!face.empty()) font.SetFaceName(wxString::FromUTF8(face));
  return font;
}

// The callback receives a message and nothing else, so the frame it belongs to is kept here.
// messageCallback sets it, and the last frame to ask for the callback gets the messages.
MainFrame *messageFrame = nullptr;  // the frame of the running generation

// Until a frame has been set, messages are dropped; the answer is 0 either way. A wish to stop
// goes through cancelGeneration, not through this result.
int forwardMessage(FvMessage message) {
  if (messageFrame) messageFrame->publisherMessage(message);
  return 0;
}

void exclaim(const std::string &text, const char *title, wxWindow *parent) {
  guiMessageBox(text.c_str(), title, wxOK | wxICON_EXCLAMATION, parent);
}

// Takes over a text allocated by the help location functions: it is copied, then freed here, so
// the caller must not use the pointer again. Null becomes an empty string.
std::string taken(char *text) {
  std::string copy = text ? text : "";
  memFree(text, "MainFrame");
  return copy;
}

// The product's picture: a page with a tree of boxes, drawn here.
wxBitmap productPicture() {
  wxBitmap picture(164, 125, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(0, 0, 128), 2));
  dc.SetBrush(wxBrush(wxColour(230, 230, 250)));
  dc.DrawRectangle(62, 8, 40, 24);
  for (int x : {14, 62, 110}) {
    // Each line runs from the middle of the top box's lower edge, 62 + 20 = 82 across and 8 + 24 =
    // 32 down, to the middle of a lower box's upper edge at x + 20, 60. Moving a box means moving
    // these ends with it.
    dc.DrawLine(82, 32, x + 20, 60);
    dc.DrawRectangle(x, 60, 40, 24);
  }
  dc.DrawLine(34, 84, 34, 100);
  dc.DrawRectangle(14, 100, 40, 18);
  // The bitmap must be released from the drawing context before it is handed out, as a bitmap
  // still selected there can't be relied on elsewhere.
  dc.SelectObject(wxNullBitmap);
  return picture;
}

}  // namespace

MainFrame::MainFrame(SettingsFile *preferences, int x, int y, int width, int height)
    : wxFrame(nullptr, wxID_ANY, "Folivant", wxPoint(x, y), wxSize(width, height)), preferences_(preferences) {
  auto *bar = new wxMenuBar;
  auto *file = new wxMenu;
  file->Append(GUI_MENU_SELECT_PROJECT, "&Select New Project");
  file->AppendSeparator();
  file->Append(GUI_MENU_EXIT, "&Exit");
  bar->Append(file, "&File");
  auto *options = new wxMenu;
  options->Append(GUI_MENU_PREFERENCES, "&Preferences");
  bar->Append(options, "&Options");
  bar->Append(guiHelpMenuCreate(), "&Help");
  SetMenuBar(bar);
  // Bound without an id, so every menu command that reaches the frame goes to onMenuCommand, which
  // ignores the ids it doesn't know.
  Bind(wxEVT_MENU, [this](wxCommandEvent &event) { onMenuCommand(event.GetId()); });

  font_ = applicationFontOf(preferences);
  panel_ = new wxPanel(this);
  // The font is set before the children are created, because controls take over their parent's
  // font at creation.
  panel_->SetFont(font_);
  SetIcon(guiIcon("wxSTD_FRAME"));
  previous_ = new wxButton(panel_, kPrevious, "Previous");
  next_ = new wxButton(panel_, kNext, "Next");
  previous_->Disable();
  leftHint_ = new wxStaticText(panel_, wxID_ANY, "");
  rightHint_ = new wxStaticText(panel_, wxID_ANY, "");
  project_ = new ProjectPanel(panel_, this, preferences);
  reports_ = new ReportPanel(panel_, this);
  generate_ = new GeneratePanel(panel_, this, font_);
  // The position in this array is the step number that showStep, updateStep and nextStep work
  // with; a change of order has to be made in the hints and conditions there too.
  steps_[0] = project_, steps_[1] = reports_, steps_[2] = generate_;
  // The buttons are children of the panel, but command events travel up to the parent windows, so
  // the frame can handle them by id.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { previousStep(); }, kPrevious);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { nextStep(); }, kNext);
  // Size events can arrive while the constructor is still running, so constructed_ holds back the
  // layout until the end; the constructor calls layOut itself. Skip lets the toolkit's own size
  // handling go on.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    if (constructed_) layOut();
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &event) { onClose(event); });
  layOut();
  showStep(0);
  updateStep();
  constructed_ = true;
}

void MainFrame::layOut() {
  const wxSize size = GetClientSize();
  const int width = size.GetWidth(), height = size.GetHeight();
  panel_->SetSize(0, 0, width, height);
  // Leaves the steps what remains above the button row and the hints. With a client height of 500
  // and buttons 30 high, area is 425, the buttons start at 435 and the hints at 475.
  const int b = next_->GetBestSize().GetHeight(), area = height - 2 * b - 15;
  next_->SetSize(width - next_->GetBestSize().GetWidth() - 10, area + 10, next_->GetBestSize().GetWidth(), b);
  previous_->SetSize(10, area + 10, previous_->GetBestSize().GetWidth(), b);
  leftHint_->SetPosition(wxPoint(10, area + b + 20));
  rightHint_->SetPosition(wxPoint(width - rightHint_->GetBestSize().GetWidth() - 10, area + b + 20));
  // All three steps get the same place, also the hidden ones, so showStep needs no layout. The
  // lower bound of 1 keeps the sizes positive in a very small window.
  for (wxWindow *step : steps_) step->SetSize(5, 5, std::max(width - 10, 1), std::max(area, 1));
}

// Changes only the step number and which panel is visible. Buttons and hints still belong to the
// old step until updateStep runs, so each caller here follows with it.
void MainFrame::showStep(int step) {
  step_ = step;
  for (int i = 0; i < 3; i++) steps_[i]->Show(i == step);
}

// Derives buttons and hints from the current step and the choices made in it, so it can be called
// at any time and as often as needed. It must run again when the project selection or the chosen
// reports change.
void MainFrame::updateStep() {
  const bool chosen = project_->list()->GetSelection() != wxNOT_FOUND;
  static const char *const kHints[3][2] = {
      {"", "Select Reports to generate ==>"},
      {"<== Configure or select a project", "Set output location and generate ==>"},
      {"<== Select Reports to generate", ""},
  };
  next_->Show(step_ != 2);
  previous_->Show(step_ != 0);
  // Step 0 needs a selected project and step 1 at least one chosen report; step 2 is the last, so
  // nothing follows it.
  next_->Enable(step_ == 0 ? chosen : step_ == 1 ? reports_->anyReportChosen() != 0 : false);
  previous_->Enable(step_ != 0);
  leftHint_->SetLabel(kHints[step_][0]);
  rightHint_->SetLabel(kHints[step_][1]);
  const wxSize size = panel_->GetClientSize();
  // The new label may be wider or narrower than the last one, so the right hint is placed again to
  // keep its right end 5 from the edge.
  rightHint_->SetPosition(wxPoint(size.GetWidth() - rightHint_->GetBestSize().GetWidth() - 5,
                                  size.GetHeight() - rightHint_->GetBestSize().GetHeight() - 10));
  leftHint_->SetPosition(wxPoint(5, size.GetHeight() - leftHint_->GetBestSize().GetHeight() - 10));
}

void MainFrame::nextStep() {
  if (step_ == 2) return;
  // Next stays disabled while a project is opened or choices are stored, so a second press can't
  // start the same work again; updateStep at the end decides its state anew.
  next_->Disable();
  if (step_ == 0) {
    const std::string path = project_->selected();
    if (!path.empty()) project_->openProject(path.c_str(), 0);
    // The wizard advances only if a project is open afterwards. When opening leaves none, step 0
    // stays; with an empty path nothing is opened, but a project already open still leads on.
    if (project_->currentProject()) showStep(1);
  } else {
    // The report choices reach their storage on the way forward, before the generation step
    // appears; previousStep does not store them.
    reports_->storeReportChoices();
    showStep(2);
  }
  updateStep();
}

void MainFrame::previousStep() {
  if (step_ == 0) return;
  showStep(step_ - 1);
  updateStep();
}

// Brings the other steps into line with the project just opened: the recent list, the output
// directory, the reports and the title. Without a current project nothing changes.
void MainFrame::projectOpened() {
  GuiProject *project = project_->currentProject();
  if (!project) return;
  project_->addRecent(project->projectFile.c_str());
  generate_->loadOutputDirectory(project);
  reports_->buildReportList(project);
  updateTitle();
}

void MainFrame::updateTitle() {
  GuiProject *project = project_->currentProject();
  SetTitle(project ? wxString::FromUTF8("Folivant (Project: " + project->projectName + ")") : wxString("Folivant"));
}

// Off locks the window: the buttons and the menus are disabled, and mayClose makes onClose refuse
// to close. On lifts all of this again.
void MainFrame::enableNavigation(int on) {
  mayClose = on;
  next_->Enable(on != 0);
  previous_->Enable(on != 0 && step_ != 0);
  if (wxMenuBar *bar = GetMenuBar())
    for (size_t i = 0; i < bar->GetMenuCount(); i++) bar->EnableTop(i, on != 0);
  // The lines above enable Next regardless of the step, so updateStep has the last word: in step 0
  // without a selected project Next is disabled again.
  if (on) updateStep();
}

GuiProject *MainFrame::openProject() { return project_->currentProject(); }

void MainFrame::closeOpenProject() { project_->closeProject(); }

void MainFrame::returnToProjectStep() { onMenuCommand(GUI_MENU_SELECT_PROJECT); }

// Besides returning the function, this makes the frame the receiver, so it has to be called before
// the first message is expected.
FvMessageFunc MainFrame::messageCallback() {
  messageFrame = this;
  return forwardMessage;
}

void MainFrame::readLogLevel() {
  if (preferences_) preferences_->getInt("OPTIONS", "LOG_LEVEL", logLevel);
}

void MainFrame::publisherMessage(const FvMessage &message) {
  // Level 0 logs everything, 1 messages up to level 3, 2 those up to level 2, and another value
  // none. A level 3 message is thus logged at 1 but not at 2.
  const bool logged = logLevel == 0 || (logLevel == 1 && message.level <= 3) || (logLevel == 2 && message.level <= 2);
  // A message that isn't logged still moves the progress, with a null text; 45 percent is passed
  // as 0.45. A nonzero answer asks for a stop. The message types below are handled whatever the
  // log level.
  if (guiGenerateProgress(generate_, logged ? message.text : nullptr, float(message.percent) / 100, 0))
    cancelGeneration();
  GuiProject *project = project_->currentProject();
  switch (message.type) {
    case FV_TYPE_ERROR:
      guiMessageBox(message.text ? message.text : "", "Error", wxOK | wxICON_EXCLAMATION, this);
      return;
    case FV_TYPE_INCLUDE:
      // The project's own flag decides whether a missing include is asked about; with the flag
      // off, or no project, the generation just goes on.
      if (!project || !project->warnMissingInclude) return;
      // An answer of 0 continues and shows this frame; anything else cancels the generation.
      if (guiMissingIncludeCallback(preferences_, project, message.file, message.type, message.line,
                                    message.secondFile, float(message.percent) / 100, message.text, message.level,
                                    &font_) == 0)
        Show();
      else
        cancelGeneration();
      return;
    case FV_TYPE_ANALYSIS_ERROR: {
      if (!project || !project->parseErrorPrompt) return;
      guiGenerateProgress(generate_, nullptr, 0, 1);
      int stop = 0, yesToAll = 0;
      // The question is put inside the constructor, which fills both flags through the pointers;
      // that is why they can be read directly afterwards. A stop takes precedence over "yes to
      // all".
      ParseErrorDialog question(this, message.text ? message.text : "", &stop, &yesToAll, &font_);
      if (stop) {
        cancelGeneration();
      } else if (yesToAll) {
        // With parseErrorPrompt at 0, the test at the top of this case drops the later analysis
        // errors without a question.
        project->parseErrorPrompt = project->parseErrorOption = 0;
        project->setParseErrorOptions(0, 0);
      }
      return;
    }
    default: return;
  }
}

void MainFrame::cancelGeneration() { generate_->cancelPublisher(); }

void MainFrame::onClose(wxCloseEvent &event) {
  // While navigation is locked the close is vetoed, before anything is stored or closed.
  if (!mayClose) {
    event.Veto();
    return;
  }
  // Only a normal window's geometry is kept. A maximized or iconized one, or one whose left edge
  // lies beyond 0, say at -5, leaves the previously stored values alone.
  if (!IsMaximized() && !IsIconized() && GetPosition().x >= 0 && preferences_) {
    const wxRect rect = GetRect();
    preferences_->setInt("FVMAINWINDOW", "x", rect.x);
    preferences_->setInt("FVMAINWINDOW", "y", rect.y);
    preferences_->setInt("FVMAINWINDOW", "w", rect.width);
    preferences_->setInt("FVMAINWINDOW", "h", rect.height);
  }
  project_->closeProject();
  project_->rememberRecent();
  project_->closeConfigDialog();
  // Destroy instead of delete: the frame is still handling its own event, and the toolkit puts off
  // the deletion until that is done.
  Destroy();
}

// Other methods come through here as well: returnToProjectStep uses the project command, and the
// PDF case calls it again for the download.
void MainFrame::onMenuCommand(int id) {
  switch (id) {
    // Close sends the close event, so the menu command obeys mayClose and saves the geometry just
    // like the close box.
    case GUI_MENU_EXIT: Close(); return;
    case GUI_MENU_SELECT_PROJECT:
      showStep(0);
      updateStep();
      return;
    case GUI_MENU_PREFERENCES: {
      SoftwarePreferencesDialog dialog(this, preferences_, &font_);
      return;
    }
    case GUI_MENU_HELP_CONTENTS: {
      const std::string chm = taken(guiManualPath("folivant_c", 0));
      const std::string html = taken(guiManualPath("folivant_c", 1));
      // The HTML manual is tried only if the chm file doesn't exist. A chm file that exists but
      // can't be launched ends in a message, without a second attempt.
      if (filIsFile(chm.c_str())) {
        if (!guiLaunch(nullptr, chm.c_str())) exclaim("Could not view File: " + chm + "\nNo chm file association found", "chm", this);
      } else if (filIsFile(html.c_str())) {  // no viewer of help files here: the HTML manual instead
        if (!guiLaunch(appHtmlBrowser(), html.c_str()))
          exclaim("Could not view " + html + "\nTry setting HTML browser.", "Browser Not Found", this);
      } else {
        exclaim("File: " + chm + "\nWas not found.", "File Not Found", this);
      }
      return;
    }
    case GUI_MENU_PERL_API: {
      const std::string page = taken(guiPerlApiDocPath());
      if (!filIsFile(page.c_str()))
        exclaim("Could not find help file:" + page, "Not Found", this);
      else if (!guiLaunch(appHtmlBrowser(), page.c_str()))
        exclaim("Could not view " + page + "\nTry setting HTML browser.", "Browser Not Found", this);
      return;
    }
    case GUI_MENU_PDF_HELP: {
      const std::string pdf = taken(guiManualPath("folivant_c", 2));
      if (filIsFile(pdf.c_str())) {
        if (!guiLaunch(appPdfBrowser(), pdf.c_str()))
          exclaim("Could not view " + pdf + "\nTry setting PDF browser in software preferences.", "Browser Not Found",
                  this);
      } else if (guiMessageBox(("File: " + pdf + "\nWas not found.\nDownload it now from the ZOT web site?").c_str(),
                               "File Not Found", wxYES_NO | wxICON_EXCLAMATION, this) == wxYES) {
        // A yes runs the download command, which opens the download page in the HTML browser; the
        // PDF isn't opened afterwards.
        onMenuCommand(GUI_MENU_DOWNLOAD_PDF);
      }
      return;
    }
    case GUI_MENU_DOWNLOAD_PDF: {
      const std::string page = taken(guiWebManualBase(2));
      if (!guiLaunch(appHtmlBrowser(), page.c_str()))
        exclaim("Could not view " + page + "\nTry setting html browser in software preferences.", "Browser Not Found",
                this);
      return;
    }
    case GUI_MENU_HOME_PAGE: {
      const std::string home = taken(guiHomePageAddress());
      if (!guiLaunch(appHtmlBrowser(), home.c_str())) {
        exclaim("Need to set an HTML Browser", "Unable to Open Home Page", this);
        // The preferences follow the message directly, so that a browser can be set there; the
        // home page isn't tried again.
        SoftwarePreferencesDialog dialog(this, preferences_, &font_);
      }
      return;
    }
    case GUI_MENU_ABOUT: {
      // The constructor returns only when the box has been closed, so the local object needs no
      // further call.
      AboutDialog about(this);
      return;
    }
    default: return;
  }
}

AboutDialog::AboutDialog(wxWindow *parent) : wxDialog(parent, wxID_ANY, "About", wxDefaultPosition, wxSize(300, 370)) {
  auto *panel = new wxPanel(this);
  panel->SetFont(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL));
  const int width = GetClientSize().GetWidth();
  // Width and height repeat the size of the bitmap drawn in productPicture and have to change with
  // it.
  new wxStaticBitmap(panel, wxID_ANY, productPicture(), wxPoint((width - 164) / 2, 10), wxSize(164, 125));
  auto centred = [&](const std::string &text, int y) {
    auto *label = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(text));
    label->SetFont(panel->GetFont());
    const wxSize size = panel->GetTextExtent(wxString::FromUTF8(text)) + wxSize(4, 2);
    // Centres by the measured text plus a margin of 4: a text 96 wide gets a label of 100, which
    // starts at 100 in a width of 300.
    label->SetSize((width - size.GetWidth()) / 2, y, size.GetWidth(), size.GetHeight());
    return label;
  };
  wxStaticText *name = centred("Folivant", 150);
  centred(std::string("Version: ") + kFvVersion, 150 + name->GetBestSize().GetHeight() + 10);
  auto *ok = new wxButton(panel, wxID_OK, "OK", wxPoint((width - 60) / 2, GetClientSize().GetHeight() - 45),
                          wxSize(60, 25));
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_OK); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { EndModal(wxID_OK); });
  panel->SetSize(GetClientSize());
  // The place has to be settled before ShowModal, which doesn't return until OK or the close box
  // ends the dialog.
  if (WindowManager::instance())
    WindowManager::instance()->placeDialog(this, parent);
  else
    CentreOnParent();
  ShowModal();
}
