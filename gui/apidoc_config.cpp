/*
 * Builds the ApiDoc settings window: two panels read the project's text settings through getter
 * functions when they are constructed and write them back through the matching setters in save().
 * The Options check boxes come from one table, and other code refers to them by their position in
 * it. The dialog creates both panels, registers itself as the one open window and saves Options
 * before Formatting. guiConfigureApiDoc is the entry point and raises a window that is already
 * open instead of making a second one.
 */
#include "gui/apidoc_config.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "gui/report_configure.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/c_review_settings.h"
#include "publish/html_help.h"

namespace {

// Set only once the constructor has attached both pages, and cleared by the destructor, so open()
// does not hand out a window whose tabs failed.
ApiDocConfigDialog *openWindow = nullptr;

// Only these two boxes need ids of their own, because the panel binds handlers for them by id; the
// other boxes take wxID_ANY.
enum { kClasses = wxID_HIGHEST + 361, kChm };

using Getter = int (*)(const char **);
using Setter = void (*)(const char *);

// One check box with the setting behind it; a nonzero indent places the box at x 30 instead of 10,
// under the box it depends on.
struct BoxRow {
  const char *label;
  Getter get;
  Setter set;
  int indent;
};
// The boxes in the order shown; the association choice stands between "Document types" and
// "Show Parameter Details".
const BoxRow kBoxes[] = {
    {"Document classes", cProjGetApidocDocumentClasses, cProjSetApidocDocumentClasses, 0},
    {"Show class derivations", cProjGetApidocShowGraphicalDerivations, cProjSetApidocShowGraphicalDerivations, 1},
    {"Show protected members", cProjGetApidocShowProtectedMembers, cProjSetApidocShowProtectedMembers, 1},
    {"Document global functions", cProjGetApidocDocumentGlobalFunctions, cProjSetApidocDocumentGlobalFunctions, 0},
    {"Document global objects", cProjGetApidocDocumentGlobalObjects, cProjSetApidocDocumentGlobalObjects, 0},
    {"Document namespaces", cProjGetApidocDocumentNamespaces, cProjSetApidocDocumentNamespaces, 0},
    {"Document types", cProjGetApidocDocumentTypes, cProjSetApidocDocumentTypes, 0},
    {"Show Parameter Details", cProjGetApidocShowParameterDetail, cProjSetApidocShowParameterDetail, 0},
    {"Show Parameter Names", cProjGetApidocShowParameterNames, cProjSetApidocShowParameterNames, 0},
    {"Create Html Help (.chm) output", cProjGetApidocChmCreateOutput, cProjSetApidocChmCreateOutput, 0},
};
// Both are indexes into kBoxes: the association choice is placed just before box 7, "Show
// Parameter Details", and box 9 is the HTML Help box. Inserting or moving a row means adjusting
// these, kSaveOrder and the fixed indexes in updateStates().
constexpr size_t kChoiceAfter = 7, kChmBox = 9;
// The order the settings are stored in, as indexes into kBoxes.
const size_t kSaveOrder[] = {1, 0, 4, 3, 5, 2, 7, 8, 6, 9};

// These are both the items shown and the texts stored, so the selected index leads straight back
// to the text to save.
const char *const kAssociations[] = {"after", "before", "both", "none"};

// The stored text, or the settings layer's value for an unset one.
std::string storedText(Getter get) {
  const char *value = nullptr;
  get(&value);
  // A std::string must not be built from a null pointer, so a value still null after the getter
  // becomes an empty string.
  return value ? value : "";
}

wxArrayString itemsOf(const char *const *items, size_t count) {
  wxArrayString made;
  for (size_t i = 0; i < count; i++) made.Add(items[i]);
  return made;
}

}  // namespace

ApiDocOptionsPanel::ApiDocOptionsPanel(wxWindow *parent, GuiProject *, const wxFont &font) : wxPanel(parent) {
  SetFont(font);
  int y = 10;
  for (size_t i = 0; i < std::size(kBoxes); i++) {
    if (i == kChoiceAfter) {
      wxStaticText *label = guiLabel(this, "Comment association:", wxPoint(10, y + 4));
      association_ = new wxChoice(this, wxID_ANY, wxPoint(label->GetRect().GetRight() + 5, y), wxDefaultSize,
                                  itemsOf(kAssociations, std::size(kAssociations)));
      // The search is case-sensitive. A stored text that matches no item leaves the choice without
      // a selection, and save() then does not touch the setting.
      const int found = association_->FindString(wxString::FromUTF8(storedText(cProjGetApidocCommentAssociation)), true);
      if (found != wxNOT_FOUND) association_->SetSelection(found);
      y += association_->GetSize().GetHeight() + 3;
    }
    const int id = i == 0 ? int(kClasses) : i == kChmBox ? int(kChm) : int(wxID_ANY);
    auto *box = new wxCheckBox(this, id, kBoxes[i].label, wxPoint(kBoxes[i].indent ? 30 : 10, y));
    // Looks at the first character only: "1" and "10" check the box, "0" and an empty text do not.
    box->SetValue(storedText(kBoxes[i].get).rfind('1', 0) == 0);
    boxes_.push_back(box);
    y += box->GetSize().GetHeight() + 3;
  }
  wxStaticText *label = guiLabel(this, "Html Help Compiler", wxPoint(10, y + 4));
  const char *compiler = GetChmCompiler();
  compiler_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(compiler ? compiler : ""),
                             wxPoint(label->GetRect().GetRight() + 5, y), wxSize(400, -1));
  // Check box events propagate from the box to this panel, so binding here by id is enough.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateStates(); }, kClasses);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateStates(); }, kChm);
  updateStates();
}

// Derivations and protected members depend on "Document classes", and the compiler field on the
// HTML Help box. Disabling a box does not clear it, so save() still stores its value.
void ApiDocOptionsPanel::updateStates() {
  boxes_[1]->Enable(boxes_[0]->GetValue());
  boxes_[2]->Enable(boxes_[0]->GetValue());
  compiler_->Enable(boxes_[kChmBox]->GetValue());
}

int ApiDocOptionsPanel::save() {
  // Each index picks the setter and the box together, so the order of storing can differ from the
  // order shown. A box left out of kSaveOrder would be shown but not stored.
  for (size_t index : kSaveOrder) kBoxes[index].set(boxes_[index]->GetValue() ? "1" : "0");
  const int chosen = association_->GetSelection();
  if (chosen != wxNOT_FOUND) cProjSetApidocCommentAssociation(kAssociations[chosen]);
  // The compiler's name is the running program's, not the project's; an empty field names none.
  const std::string compiler = compiler_->GetValue().utf8_string();
  SetChmCompiler(compiler.empty() ? nullptr : compiler.c_str());
  return 1;
}

ApiDocFormattingPanel::ApiDocFormattingPanel(wxWindow *parent, GuiProject *, const wxFont &font) : wxPanel(parent) {
  SetFont(font);
  pageSize_ = new wxChoice(this, wxID_ANY, wxPoint(120, 10), wxDefaultSize, itemsOf(guiPageSizes, std::size(guiPageSizes)));
  const int size = pageSize_->FindString(wxString::FromUTF8(storedText(cProjGetApidocPageSize)), true);
  if (size != wxNOT_FOUND) pageSize_->SetSelection(size);
  const wxString sides[] = {"Portrait", "Landscape"};
  orientation_ = new wxRadioBox(this, wxID_ANY, "", wxPoint(120, 50), wxDefaultSize, 2, sides, 2, wxRA_SPECIFY_COLS);
  // Anything but the exact text "Landscape", an unset value included, selects Portrait.
  orientation_->SetSelection(storedText(cProjGetApidocPageOrientation) == "Landscape" ? 1 : 0);
  // This order must match the setters in save(), which pairs fields and setters by position.
  const Getter getters[] = {cProjGetApidocMarginTop, cProjGetApidocMarginBottom, cProjGetApidocMarginLeft,
                            cProjGetApidocMarginRight, cProjGetApidocTabsize};
  int y = 110;
  for (Getter get : getters) {
    fields_.push_back(new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(storedText(get)), wxPoint(120, y), wxSize(60, -1)));
    y += 35;
  }
  // The page shows no control: the values are loaded and stored back only.
  pageSize_->Hide();
  orientation_->Hide();
  for (wxTextCtrl *field : fields_) field->Hide();
}

int ApiDocFormattingPanel::save() {
  const int size = pageSize_->GetSelection();
  // With no size selected, as after loading a text that is not in the list, the unset marker is
  // stored rather than indexing the array with wxNOT_FOUND.
  cProjSetApidocPageSize(size == wxNOT_FOUND ? guiUnsetPageSize : guiPageSizes[size]);
  cProjSetApidocPageOrientation(orientation_->GetSelection() == 1 ? "Landscape" : "Portrait");
  const Setter setters[] = {cProjSetApidocMarginTop, cProjSetApidocMarginBottom, cProjSetApidocMarginLeft,
                            cProjSetApidocMarginRight, cProjSetApidocTabsize};
  for (size_t i = 0; i < fields_.size(); i++) setters[i](fields_[i]->GetValue().utf8_string().c_str());
  return 1;
}

ApiDocConfigDialog::ApiDocConfigDialog(wxWindow *parent, int initialTab, GuiProject *project, const wxFont *font)
    : ConfigWindow(parent, "ApiDoc", font) {
  // Leaving here skips the registration and finish(); guiConfigureApiDoc destroys the window when
  // its built flag is not set.
  if (!addTabs({{1, "Options"}, {2, "Formatting"}})) return;
  options_ = new ApiDocOptionsPanel(pageParent(0), project, dialogFont());
  attachPage(0, options_);
  formatting_ = new ApiDocFormattingPanel(pageParent(1), project, dialogFont());
  attachPage(1, formatting_);
  SetSize(640, 480);
  openWindow = this;
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  // Tab ids start at 1 and page positions at 0: id 2 gives position 1, and every other value opens
  // Options.
  finish(initialTab == 2 ? 1 : 0);
}

ApiDocConfigDialog::~ApiDocConfigDialog() {
  // The test keeps a window that never registered from clearing the entry of another one.
  if (openWindow == this) openWindow = nullptr;
}

ApiDocConfigDialog *ApiDocConfigDialog::open() { return openWindow; }

bool ApiDocConfigDialog::savePages() {
  options_->save();
  formatting_->save();
  return true;
}

void guiConfigureApiDoc(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  if (ApiDocConfigDialog *shown = ApiDocConfigDialog::open()) {
    shown->Raise();
    return;
  }
  auto *window = new ApiDocConfigDialog(parent, 1, project, font);
  if (!window->built) window->Destroy();
}
