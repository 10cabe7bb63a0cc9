// The C/C++ edition's configuration notebook and its Options and File Types
// pages.
#include "gui/c_project_config.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "gui/include_page.h"
#include "gui/macros_page.h"
#include "gui/message_box.h"
#include "gui/msvc_page.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/settings_file.h"
#include "gui/sources_page.h"
#include "gui/toolkit.h"
#include "project/compiler_config.h"

namespace {

// Tab ids per language kind: unknown, C/C++, Ada, Fortran, Java, Jovial, Pascal.
struct TabRow {
  // An id of -1 means the language has no such tab. The numbers are not shared between languages:
  // 4 is Macros for Ada but Include for Jovial and Pascal, so ids have to be looked up through
  // guiConfigTabId rather than written out.
  int ids[6];  // Sources, Options, Include, Macros, MSVC, File Types
  int count, perRow;
};
// Indexed by language kind, so the order of the rows is fixed.
const TabRow kTabs[] = {
    {{1, 2, -1, -1, -1, -1}, -1, -1},  // unknown
    {{1, 2, 3, 5, 6, 7}, 6, -1},       // C/C++
    {{1, 2, -1, 4, -1, -1}, 4, 3},     // Ada
    {{1, 2, 3, 8, -1, -1}, 7, 4},      // Fortran
    {{1, 2, -1, -1, -1, -1}, 3, -1},   // Java
    {{1, 2, 4, -1, -1, -1}, 6, 6},     // Jovial
    {{1, 2, 4, 5, -1, -1}, 7, 3},      // Pascal
};
// A kind outside 0 to 6 falls back to the unknown row, which offers only Sources and Options.
const TabRow &tabRow(int kind) { return kTabs[kind >= 0 && kind <= 6 ? kind : 0]; }

// Runs parallel to TabRow::ids; the dialog uses the same index for the id, the label and the page.
const char *const kTabLabels[] = {"Sources", "Options", "Include", "Macros", "MSVC", "File Types"};

// The ten boxes of the Options page, top to bottom: a project member or a key.
struct OptionBox {
  const char *label;
  // A row with a member is loaded from that field of the project, a row without one from the
  // setting under its key. apply() makes the same split when it stores.
  int GuiProject::*member;  // or null: the key alone
  GuiKey key;
};
// The order is more than layout: apply() reads boxes 0 and 3 by number for the two project
// members, and kNested names row 7. A new member row also needs its own line in apply(), since the
// loop there skips rows that have a member.
const OptionBox kBoxes[] = {
    {"Record local object declarations", &GuiProject::storeLocalObjectRefs, GuiKey::C_StoreLocalObjectRefs},
    {"Record references during intermediate macro expansion", nullptr, GuiKey::C_StoreMacroExpansionRefs},
    {"Record references in final macro expansion", nullptr, GuiKey::C_StoreMacroFinalExpansionRefs},
    {"Record parameter references", &GuiProject::storeParameterRefs, GuiKey::C_StoreParameterRefs},
    {"Record references in inactive code", nullptr, GuiKey::C_StoreInactiveRefs},
    {"Save duplicate references", nullptr, GuiKey::SaveDuplRefs},
    {"Record macro expansion text", nullptr, GuiKey::C_SaveMacroExpansionText},
    {"Allow nested comments", nullptr, GuiKey::C_NestedComment},
    {"Calculate metric CountLineCode using old method", nullptr, GuiKey::C_MetricOldCountLineCode},
    {"Always create implicit special member functions", nullptr, GuiKey::C_CreateSpecialMembers},
};
constexpr size_t kNested = 7;
// Always item 0 of the compiler choice, which is why a real compiler is recognised by a selection
// greater than 0.
const char kNone[] = "[ None ]";

}  // namespace

// Only the language kind is range-checked; tab indexes the row directly and must be one of the six
// tabs. For example, kind 2 with the Macros tab gives 4, and with the MSVC tab -1.
int guiConfigTabId(int languageKind, GuiConfigTab tab) { return tabRow(languageKind).ids[tab]; }
int guiConfigTabCount(int languageKind) { return tabRow(languageKind).count; }
int guiConfigTabsPerRow(int languageKind) { return tabRow(languageKind).perRow; }

// At most one configuration dialog is open. An existing one is brought to the front and returned
// as it is, so the project, tab, callback and font passed in have no effect then. That check comes
// before the one for a null project, which yields null only when no dialog is open.
ProjectConfigDialog *guiProjectConfigDialogCreate(wxFrame *parent, int initialTab, GuiProject *project,
                                                  ProjectConfigChanged changed, const wxFont *font) {
  if (ProjectConfigDialog *open = ProjectConfigDialog::open()) {
    open->Show();
    open->Raise();
    return open;
  }
  if (!project) return nullptr;
  return new CProjectConfigDialog(parent, initialTab, project, changed, font);
}

// Finds the include paths to propose for a compiler from three sources in turn: the project's own
// paths if it already uses that compiler, then the paths remembered in the preferences, then the
// compiler configuration. The result is empty when none of them has any.
std::string guiCompilerIncludeFor(const std::string &compiler, const std::optional<std::string> &projectCompiler,
                                  const std::optional<std::string> &projectInclude, SettingsFile *preferences) {
  // The project's answer is final even when it has no paths: choosing its own compiler again then
  // gives an empty field, not the remembered or configured paths.
  if (projectCompiler && *projectCompiler == compiler) return projectInclude.value_or("");
  std::string value;
  if (preferences && preferences->getText("COMPILER", compiler.c_str(), &value)) return value;
  const char *configured = cCompilerInclude(compiler.c_str());
  return configured ? configured : "";
}

// Builds the page from top to bottom, with y as the running position, and fills each control from
// the project. Nothing is written to the project until apply().
AnalyzeOptionsPage::AnalyzeOptionsPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), project_(project) {
  SetFont(font);
  auto *heading = guiLabel(this, "Analyze Options", wxPoint(10, 10));
  int y = 10 + heading->GetSize().GetHeight() + 4;
  for (const OptionBox &option : kBoxes) {
    auto *box = new wxCheckBox(this, wxID_ANY, option.label, wxPoint(10, y));
    // Any nonzero value counts as checked; apply() stores exactly 1 or 0.
    box->SetValue(option.member ? project->*option.member != 0 : project->setting(option.key) != 0);
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
      changed = 1;
      updateStates();
    });
    boxes_.push_back(box);
    y += box->GetBestSize().GetHeight() + 2;
  }
  // This is a second handler on the same box. wxWidgets tries the handler bound last first, and
  // since that one does not call Skip(), the general handler above does not run for this box. That
  // is why nestedToggled() marks the page as changed itself.
  boxes_[kNested]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { nestedToggled(); });
  y += 10;
  guiLabel(this, "Associate Comments", wxPoint(10, y));
  y += heading->GetSize().GetHeight() + 2;
  const wxString comments[] = {"never", "comments before definitions", "comments after definitions"};
  comments_ = new wxChoice(this, wxID_ANY, wxPoint(10, y), wxSize(300, -1), 3, comments);
  // The stored number is the item index, and the clamp keeps a value outside the list from
  // reaching SetSelection: 5 selects item 2, -1 selects "never".
  comments_->SetSelection(std::clamp(project->setting(GuiKey::CommentCollect), 0, 2));
  comments_->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) {
    changed = 1;
    updateStates();
  });
  y += comments_->GetBestSize().GetHeight() + 4;
  countComments_ = new wxCheckBox(this, wxID_ANY, "Include associated comments in metric CountLineComment",
                                  wxPoint(20, y));
  countComments_->SetValue(project->setting(GuiKey::C_AssociatedCommentsCountMetric) != 0);
  countComments_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
    changed = 1;
    updateStates();
  });
  y += countComments_->GetBestSize().GetHeight() + 10;
  guiLabel(this, "Compiler", wxPoint(10, y));
  y += heading->GetSize().GetHeight() + 2;
  compiler_ = new wxChoice(this, wxID_ANY, wxPoint(10, y), wxSize(300, -1), 0, nullptr, 0, wxDefaultValidator,
                           "Compiler");
  compiler_->Append(kNone);
  const char **names = nullptr;
  int count = 0;
  cCompilerList(&names, &count);
  for (int i = 0; names && i < count; i++) compiler_->Append(wxString::FromUTF8(names[i]));
  // The lookup is case-sensitive. Both a project without a compiler and a name the list does not
  // hold end up at item 0, "[ None ]".
  const int chosen = project->compiler ? compiler_->FindString(wxString::FromUTF8(*project->compiler), true) : 0;
  compiler_->SetSelection(chosen == wxNOT_FOUND ? 0 : chosen);
  compiler_->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) { chooseCompiler(event.GetSelection()); });
  y += compiler_->GetBestSize().GetHeight() + 10;
  guiLabel(this, "Compiler Include Paths", wxPoint(10, y));
  y += heading->GetSize().GetHeight() + 2;
  include_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(project->compilerInclude.value_or("")), wxPoint(10, y),
                            wxSize(300, -1), 0, wxDefaultValidator, "CompilerIncludePaths");
  // Paths belong to a compiler, so the field can be edited only while a real one is selected.
  include_->Enable(compiler_->GetSelection() > 0);
  updateStates();
  // The flag feeds the reparse decision in applyPages(), so filling in the controls must not count
  // as an edit.
  changed = 0;
}

// Item 1 is "comments before definitions", the only choice for which the metric box is enabled.
// Its check mark is kept while it is disabled, and apply() stores it either way.
void AnalyzeOptionsPage::updateStates() { countComments_->Enable(comments_->GetSelection() == 1); }

// Asks for confirmation only when the box is being switched on; switching it off goes through at
// once.
void AnalyzeOptionsPage::nestedToggled() {
  changed = 1;
  if (!boxes_[kNested]->GetValue()) return;
  const int answer = guiMessageBox(
      "Nested comments are not a standard feature of c/c++.\nEnabling nested comment support can produce "
      "unexpected\nresults and, in general, poor analysis, if your source\ncode has not been written specifically "
      "to require\nthis feature.\n\nEnable this option?",
      "Option Information", wxYES_NO | wxICON_INFORMATION, this);
  // SetValue() sends no check box event, so taking the mark back does not bring this handler up
  // again. The page stays marked as changed even when the answer is no.
  if (answer != wxYES) boxes_[kNested]->SetValue(false);
}

// Selecting a compiler replaces whatever the include field holds with the paths found for that
// compiler, while "[ None ]" empties and disables the field.
void AnalyzeOptionsPage::chooseCompiler(int index) {
  changed = 1;
  // Setting the selection from code sends no event, so there is no recursion, and a direct call
  // with an index leaves the control in step.
  compiler_->SetSelection(index);
  if (index <= 0) {
    include_->Clear();
    include_->Disable();
    return;
  }
  include_->Enable();
  const std::string name = compiler_->GetString(unsigned(index)).utf8_string();
  include_->SetValue(wxString::FromUTF8(
      guiCompilerIncludeFor(name, project_->compiler, project_->compilerInclude, project_->preferences)));
}

// Copies the page into the project's fields and settings and into the preferences. Writing the
// settings out is left to the caller, which runs storeSettings() once the pages have been applied.
int AnalyzeOptionsPage::apply(GuiProject *project) {
  project->storeLocalObjectRefs = boxes_[0]->GetValue() ? 1 : 0;
  project->storeParameterRefs = boxes_[3]->GetValue() ? 1 : 0;
  // The group's values are passed together, so cacheInclude, which this page does not show, goes
  // along with its current value.
  project->setGroupValues(GuiGroup::AnalyzeRefs,
                          {project->cacheInclude, project->storeLocalObjectRefs, project->storeParameterRefs});
  const int selected = compiler_->GetSelection();
  const std::string include = include_->GetValue().utf8_string();
  project->compiler = selected > 0 ? std::optional<std::string>(compiler_->GetString(unsigned(selected)).utf8_string())
                                   : std::nullopt;
  // An empty field is kept as no value, so the setting below receives null instead of an empty
  // text.
  project->compilerInclude = include.empty() ? std::nullopt : std::optional<std::string>(include);
  project->setSettingText(GuiKey::C_Compiler, project->compiler ? project->compiler->c_str() : nullptr);
  project->setSettingText(GuiKey::C_CompilerInclude,
                          project->compilerInclude ? project->compilerInclude->c_str() : nullptr);
  // An empty value does not survive the preferences file: a single blank stands for none.
  if (SettingsFile *preferences = project->preferences) {
    // The paths are filed under the compiler's name, where guiCompilerIncludeFor finds them when a
    // project that does not yet use this compiler selects it. With "[ None ]" only the last
    // selection is reset, and the paths remembered for the compilers stay.
    if (project->compiler) {
      preferences->setString("COMPILER", "lastselection", project->compiler->c_str());
      preferences->setString("COMPILER", project->compiler->c_str(),
                             project->compilerInclude ? project->compilerInclude->c_str() : " ");
    } else {
      preferences->setString("COMPILER", "lastselection", " ");
    }
  }
  project->setSetting(GuiKey::CommentCollect, comments_->GetSelection());
  project->setSetting(GuiKey::C_AssociatedCommentsCountMetric, countComments_->GetValue() ? 1 : 0);
  // Rows with a project member were handled above as a group; the rest are stored one by one under
  // their keys.
  for (size_t i = 0; i < boxes_.size(); i++)
    if (!kBoxes[i].member) project->setSetting(kBoxes[i].key, boxes_[i]->GetValue() ? 1 : 0);
  return 1;
}

FileTypesPage::FileTypesPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {
  SetFont(font);
  guiLabel(this, "Parse Source Files as...", wxPoint(10, 10));
  const wxString choices[] = {"C++", "C", "mixed C/C++"};
  language_ = new wxRadioBox(this, wxID_ANY, "", wxPoint(10, 35), wxDefaultSize, 3, choices, 1);
  // The radio position is the stored language number: 0 for C++, 1 for C, 2 for mixed.
  language_->SetSelection(std::clamp(project->cLanguage, 0, 2));
  int y = 35 + language_->GetBestSize().GetHeight() + 10;
  guiLabel(this, "When Mixed File Types use...", wxPoint(10, y));
  y += 24;
  // Each row ties a label to the project text it shows and to the page member that receives the
  // new control. The references are used only inside this constructor.
  const struct {
    const char *label, *name;
    int x;
    const std::string &value;
    wxTextCtrl **field;
  } fields[] = {
      {"C++ extensions:", "Cpptext", 25, project->extCpp, &cpp_},
      {"C   extensions:", "Ctext", 25, project->extC, &c_},
      {"Header file extensions:", "htext", 10, project->extHeader, &header_},
  };
  for (const auto &f : fields) {
    auto *label = guiLabel(this, f.label, wxPoint(f.x, y + 4));
    *f.field = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(f.value), wxPoint(f.x + label->GetSize().x + 10, y),
                              wxSize(250, -1), 0, wxDefaultValidator, f.name);
    (*f.field)->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { changed = 1; });
    y += (*f.field)->GetBestSize().GetHeight() + 8;
  }
  language_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent &event) { chooseLanguage(event.GetSelection()); });
  // Called directly to set the initial enabled state of the fields. It also marks the page as
  // changed, so the reset has to come after it.
  chooseLanguage(language_->GetSelection());
  changed = 0;
}

void FileTypesPage::chooseLanguage(int index) {
  changed = 1;
  language_->SetSelection(index);
  // The C and C++ lists matter only for mixed parsing (index 2). The header field stays enabled
  // for every choice, and the disabled fields keep their text.
  cpp_->Enable(index == 2);
  c_->Enable(index == 2);
}

// Returns 0 after a warning and 1 once everything is stored; applyPages() uses the result to bring
// this tab forward.
int FileTypesPage::apply(GuiProject *project) {
  const std::string c = c_->GetValue().utf8_string(), cpp = cpp_->GetValue().utf8_string();
  // Tested before the first assignment, so a refused page leaves the project's language and
  // extensions as they were. Both fields must be filled whichever language is chosen, while the
  // header list may be empty.
  if (c.empty() || cpp.empty()) {
    guiMessageBox("Need to enter a valid file extension", "Warning", wxOK | wxICON_INFORMATION, this);
    return 0;
  }
  project->cLanguage = language_->GetSelection();
  project->extC = c;
  project->extCpp = cpp;
  project->extHeader = header_->GetValue().utf8_string();
  project->setSetting(GuiKey::Language, project->cLanguage);
  project->setSettingText(GuiKey::ExtC, project->extC.c_str());
  project->setSettingText(GuiKey::ExtCpp, project->extCpp.c_str());
  project->setSettingText(GuiKey::ExtHeader, project->extHeader.c_str());
  return 1;
}

CProjectConfigDialog::CProjectConfigDialog(wxFrame *parent, int initialTab, GuiProject *project_,
                                           ProjectConfigChanged changed_, const wxFont *font)
    : ProjectConfigDialog(parent, initialTab, project_, changed_, font) {
  const int kind = project->languageKind;
  // Made in the order Include, Macros, File Types, Options, MSVC; attached in the tabs' order.
  wxWindow *pages[6] = {};
  // The array is indexed by tab and keeps null for a page that is not made, and the attaching loop
  // relies on that.
  if (guiConfigTabId(kind, GUI_TAB_INCLUDE) > 0) pages[GUI_TAB_INCLUDE] = includePage = new IncludePage(tabView(), project, this->font());
  if (guiConfigTabId(kind, GUI_TAB_MACROS) > 0)
    pages[GUI_TAB_MACROS] = macrosPage = new MacrosPage(tabView(), project, &this->font());
  if (guiConfigTabId(kind, GUI_TAB_FILE_TYPES) > 0)
    pages[GUI_TAB_FILE_TYPES] = fileTypesPage = new FileTypesPage(tabView(), project, this->font());
  // Chosen by the language kind, not by the tab id: the table gives every language an id for
  // Options, but this page holds C/C++ settings.
  if (kind == 1) pages[GUI_TAB_OPTIONS] = optionsPage = new AnalyzeOptionsPage(tabView(), project, this->font());
  if (guiConfigTabId(kind, GUI_TAB_MSVC) > 0) {
    pages[GUI_TAB_MSVC] = msvcPage = new MsvcPage(tabView(), project, this->font());
    // The first function hands the MSVC page the Sources page, the second refreshes the Macros and
    // Include pages from a project. Both use the dialog's page pointers at the time of the call
    // and test the optional ones for null.
    msvcPage->setNotebook({[this] { return sourcesPage(); },
                           [this](GuiProject *p) {
                             if (macrosPage) macrosPage->reload(p);
                             if (includePage) includePage->reload(p);
                           }});
  }
  // Starts at Options, so Sources is not attached here. A tab is skipped when the language has no
  // id for it or no page was made, as with Options for Ada, and the first failure of addTab() ends
  // the loop.
  for (int tab = GUI_TAB_OPTIONS; tab <= GUI_TAB_FILE_TYPES; tab++) {
    const int id = guiConfigTabId(kind, GuiConfigTab(tab));
    if (id < 0 || !pages[tab]) continue;
    if (!addTab(id, kTabLabels[tab], pages[tab])) break;
  }
  selectTab(initialTab);
  layOut();
}

// Applies the pages and reports through reparse, which may be null, whether a change calls for a
// new parse. It is zeroed first, so it stays 0 on each path that returns false.
bool CProjectConfigDialog::applyPages(int *reparse) {
  if (reparse) *reparse = 0;
  if (optionsPage && !optionsPage->apply(project)) return false;
  bool refused = false;
  if (fileTypesPage && !fileTypesPage->apply(project)) {
    // A refusal does not stop the rest: the faulty tab is shown, the other pages are still applied
    // and stored, and only then does the function return false.
    selectTab(guiConfigTabId(project->languageKind, GUI_TAB_FILE_TYPES));
    refused = true;
  }
  // Shows the busy cursor until the function returns; it starts after the File Types warning has
  // been answered.
  wxBusyCursor busy;
  // The edits on the other pages are applied and stored before the MSVC page does its work,
  // because its reload callback refills Macros and Include from a project and would otherwise
  // replace what the user typed. The calls after this block then apply the pages as they stand
  // afterwards.
  if (msvcPage && msvcPage->changed) {
    sourcesPage()->apply(project);
    if (includePage) includePage->apply(project);
    if (macrosPage) macrosPage->apply(project);
    project->storeSettings();
    msvcPage->applyAndReload();
  }
  if (includePage) includePage->apply(project);
  if (macrosPage) macrosPage->apply(project);
  sourcesPage()->apply(project);
  project->storeSettings();
  if (refused) return false;
  if (reparse)
    *reparse = (includePage && includePage->modified) || (macrosPage && macrosPage->modified) ||
               (optionsPage && optionsPage->changed) || (fileTypesPage && fileTypesPage->changed) ||
               (msvcPage && msvcPage->changed);
  return true;
}
