/*
 * Builds a window of four pages over the stored code review settings and writes them back when the
 * window saves. Each page fills its controls in its constructor, and its save() hands the values
 * to the settings layer, so edits stay in the controls until then. The options, formatting and
 * structure bar pages go through the cProjGetCr and cProjSetCr functions, while the colours have a
 * page class of their own. guiConfigureCodeReview() is the way in and keeps to one window at a
 * time through the shared openWindow pointer. That pointer is set near the end of the window's
 * constructor and cleared in its destructor.
 */
#include "gui/code_review_config.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/report_configure.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/c_review_settings.h"

namespace {

// Null while no window is open. A window whose tabs could not be added never gets in here.
CodeReviewConfigDialog *openWindow = nullptr;

enum { kBrowse = wxID_HIGHEST + 401, kShow };

// The stored text, or the settings layer's value for an unset one.
std::string storedText(int (*get)(const char **)) {
  // Starts as null because the getter's return code is ignored: if the getter leaves it null, the
  // text is empty. The text is copied into a string at once, so callers don't hold on to the
  // getter's pointer.
  const char *value = nullptr;
  get(&value);
  return value ? value : "";
}

wxString shown(int (*get)(const char **)) { return wxString::FromUTF8(storedText(get)); }

std::string fieldText(const wxTextCtrl *field) { return field->GetValue().utf8_string(); }

// Selects the item equal to the current text, case included. When none matches, the choice stays
// without a selection instead of falling back to the first item, and the save() methods test for
// that.
wxChoice *choiceOf(wxWindow *parent, wxPoint at, const std::vector<const char *> &items, const std::string &current) {
  wxArrayString texts;
  for (const char *item : items) texts.Add(item);
  auto *choice = new wxChoice(parent, wxID_ANY, at, wxDefaultSize, texts);
  const int found = choice->FindString(wxString::FromUTF8(current), true);
  if (found != wxNOT_FOUND) choice->SetSelection(found);
  return choice;
}

}  // namespace

// --- options ---

CodeReviewOptionsPanel::CodeReviewOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent), project_(project) {
  // Set before the children are made, because they take over the panel's font and the positions
  // below are computed from their measured sizes.
  SetFont(font);
  int y = 10;
  y += guiLabel(this, "Cover sheet image:", wxPoint(10, y))->GetSize().GetHeight() + 2;
  cover_ = new wxTextCtrl(this, wxID_ANY, shown(cProjGetCrCoverSheetImage), wxPoint(10, y), wxSize(400, -1));
  browse_ = new wxButton(this, kBrowse, "...", wxPoint(415, y), wxDefaultSize, wxBU_EXACTFIT);
  y += cover_->GetSize().GetHeight() + 10;
  y += guiLabel(this, "Classification Markings:", wxPoint(10, y))->GetSize().GetHeight() + 2;
  classification_ = new wxTextCtrl(this, wxID_ANY, shown(cProjGetCrClassification), wxPoint(10, y), wxSize(400, -1));
  y += classification_->GetSize().GetHeight() + 10;
  perFile_ = new wxCheckBox(this, wxID_ANY, "Pdf per file", wxPoint(10, y));
  // Tests whether the text begins with '1': "1" ticks the box, "0" and an empty text don't. save()
  // writes "1" or "0" to match.
  perFile_->SetValue(storedText(cProjGetCrPdfPerFile).rfind('1', 0) == 0);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(); }, kBrowse);
}

// Opens the file selector in the folder of the path now in the field. With '/' as the separator,
// "/img/a.png" gives "/img", "/a.png" gives "/" because a cut at 0 keeps one character, and
// "a.png" has no folder, so null is passed.
void CodeReviewOptionsPanel::browse() {
  const std::string current = guiTrimmed(fieldText(cover_));
  const size_t cut = current.rfind(filSeparator());
  const std::string folder = cut == std::string::npos ? std::string() : current.substr(0, cut == 0 ? 1 : cut);
  char *chosen = guiFileSelector(this, "Cover sheet image", folder.empty() ? nullptr : folder.c_str(), nullptr,
                                 "PNG files (*.png)|*.png|all files (*.*)|*.*", wxFD_OPEN);
  // Without a chosen file the field keeps its text.
  if (!chosen) return;
  cover_->SetValue(wxString::FromUTF8(chosen));
  // The selector's result belongs to this method and is freed once the field has taken its own
  // copy.
  memFree(chosen, "CodeReviewOptionsPanel::browse");
}

// An empty cover or classification is stored as null, which marks it unset, and not as an empty
// text. The cover image is also mirrored in the preferences, where an empty field removes the key;
// the classification goes to the project settings alone. The preferences may be null and are then
// passed over.
int CodeReviewOptionsPanel::save() {
  const std::string cover = fieldText(cover_), classification = fieldText(classification_);
  SettingsFile *preferences = project_->preferences;
  if (!cover.empty()) {
    cProjSetCrCoverSheetImage(cover.c_str());
    if (preferences) preferences->setString("CRDEFUALTS", "cover", cover.c_str());
  } else {
    cProjSetCrCoverSheetImage(nullptr);
    if (preferences) preferences->removeKey("CRDEFUALTS", "cover");
  }
  cProjSetCrClassification(classification.empty() ? nullptr : classification.c_str());
  cProjSetCrPdfPerFile(perFile_->GetValue() ? "1" : "0");
  return 1;
}

// --- formatting ---

CodeReviewFormattingPanel::CodeReviewFormattingPanel(wxWindow *parent, GuiProject *, const wxFont &font)
    : wxPanel(parent) {
  SetFont(font);
  int y = 10;
  // The few extra pixels bring the label's text level with the text inside the taller control
  // beside it.
  wxStaticText *sizeLabel = guiLabel(this, "Page size:", wxPoint(10, y + 4));
  // The items are guiPageSizes in array order. save() uses the selected index on the same array,
  // so the items must not be sorted or filtered here.
  pageSize_ = choiceOf(this, wxPoint(sizeLabel->GetRect().GetRight() + 5, y),
                       std::vector<const char *>(std::begin(guiPageSizes), std::end(guiPageSizes)),
                       storedText(cProjGetCrPageSize));
  y += pageSize_->GetSize().GetHeight() + 10;
  wxStaticText *orientationLabel = guiLabel(this, "Orientation:", wxPoint(10, y + 8));
  const wxString sides[] = {"Portrait", "Landscape"};
  orientation_ = new wxRadioBox(this, wxID_ANY, "", wxPoint(orientationLabel->GetRect().GetRight() + 5, y),
                                wxDefaultSize, 2, sides, 2, wxRA_SPECIFY_COLS);
  // Any stored text other than exactly "Landscape", an unset one included, shows as Portrait.
  orientation_->SetSelection(storedText(cProjGetCrPageOrientation) == "Landscape" ? 1 : 0);
  y += orientation_->GetSize().GetHeight() + 10;
  y += guiLabel(this, "Margins", wxPoint(10, y))->GetSize().GetHeight() + 4;
  // The order of these entries fixes the order of fields_, and save() pairs its setters with the
  // fields by index. A new entry needs a setter at the same place there.
  struct Field {
    const char *label;
    int (*get)(const char **);
  } const fields[] = {{"Top ", cProjGetCrMarginTop}, {"Bottom", cProjGetCrMarginBottom}, {"Left", cProjGetCrMarginLeft},
                      {"Right", cProjGetCrMarginRight}, {"Tab Size:", cProjGetCrTabsize}};
  // Top and Bottom share the first row at x 20 and 190, Left and Right the second, and the tab
  // size stands alone at x 10. So y moves down only after the odd indexes and the last one, with a
  // wider gap of 15 after the margins.
  for (size_t i = 0; i < std::size(fields); i++) {
    const int x = i < 4 && i % 2 == 1 ? 190 : 20;  // two margins side by side per row
    wxStaticText *label = guiLabel(this, fields[i].label, wxPoint(i == 4 ? 10 : x, y + 4));
    // The label counts as at least 60 pixels wide, so fields beside short labels line up: at x 20
    // the field starts at 20 + 60 + 5 = 85.
    auto *field = new wxTextCtrl(this, wxID_ANY, shown(fields[i].get),
                                 wxPoint((i == 4 ? 10 : x) + std::max(label->GetSize().GetWidth(), 60) + 5, y),
                                 wxSize(70, -1));
    fields_.push_back(field);
    if (i % 2 == 1 || i == 4) y += field->GetSize().GetHeight() + (i == 3 ? 15 : 5);
  }
  // The bottom of the last field plus a small margin. The window derives its own height from it.
  contentHeight = fields_.back()->GetRect().GetBottom() + 1 + 5;
}

// Without a selected page size the unset value is stored. The margins and the tab size are written
// even when their fields are empty.
int CodeReviewFormattingPanel::save() {
  const int size = pageSize_->GetSelection();
  cProjSetCrPageSize(size == wxNOT_FOUND ? guiUnsetPageSize : guiPageSizes[size]);
  cProjSetCrPageOrientation(orientation_->GetSelection() == 1 ? "Landscape" : "Portrait");
  // Must stay in the order of the fields table in the constructor, since entry i here receives the
  // text of field i.
  void (*const setters[])(const char *) = {cProjSetCrMarginTop, cProjSetCrMarginBottom, cProjSetCrMarginLeft,
                                           cProjSetCrMarginRight, cProjSetCrTabsize};
  for (size_t i = 0; i < fields_.size(); i++) setters[i](fieldText(fields_[i]).c_str());
  return 1;
}

// --- structure bars ---

StructureBarsPanel::StructureBarsPanel(wxWindow *parent, GuiProject *, const wxFont &font) : wxPanel(parent) {
  SetFont(font);
  int y = 10;
  show_ = new wxCheckBox(this, kShow, "Show structure bars", wxPoint(10, y));
  show_->SetValue(storedText(cProjGetCrStructureBars).rfind('1', 0) == 0);
  y += show_->GetSize().GetHeight() + 10;
  const char *labels[] = {"Horizontal type", "Color type", "Width:", "Separation:"};
  int labelWidth = 0;
  // The labels are made first at y 0 just to find the widest, so that the controls can share one
  // column. If the widest is 90 pixels, the column starts at 30 + 90 + 5 = 125. Each label is
  // moved to its row once that row's control exists.
  std::vector<wxStaticText *> made;
  for (const char *label : labels) {
    made.push_back(guiLabel(this, label, wxPoint(30, 0)));
    labelWidth = std::max(labelWidth, made.back()->GetSize().GetWidth());
  }
  const int x = 30 + labelWidth + 5;
  horizontal_ = choiceOf(this, wxPoint(x, y), {"none", "narrow", "wide"}, storedText(cProjGetCrStructureBarHoriz));
  // The width of the first choice is reused for the other three controls to keep the column even.
  const int width = horizontal_->GetSize().GetWidth();
  made[0]->Move(30, y + 4);
  y += horizontal_->GetSize().GetHeight() + 5;
  colour_ = choiceOf(this, wxPoint(x, y), {"black", "grayscale", "color"}, storedText(cProjGetCrStructureBarColor));
  colour_->SetSize(width, -1);
  made[1]->Move(30, y + 4);
  y += colour_->GetSize().GetHeight() + 5;
  width_ = new wxTextCtrl(this, wxID_ANY, shown(cProjGetCrStructureBarWidth), wxPoint(x, y), wxSize(width, -1));
  made[2]->Move(30, y + 4);
  y += width_->GetSize().GetHeight() + 5;
  separation_ =
      new wxTextCtrl(this, wxID_ANY, shown(cProjGetCrStructureBarSeparation), wxPoint(x, y), wxSize(width, -1));
  made[3]->Move(30, y + 4);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateStates(); }, kShow);
  // Ticking the box from code sends no event, so the starting state has to be applied by hand.
  updateStates();
}

void StructureBarsPanel::updateStates() {
  for (wxWindow *control : std::initializer_list<wxWindow *>{horizontal_, colour_, width_, separation_})
    control->Enable(show_->GetValue());
}

// The four values are saved even while the box is unticked and their controls are disabled, so
// they are still there when the bars are switched on again. A choice without a selection, left so
// when the stored text matched no item, keeps the stored value.
int StructureBarsPanel::save() {
  cProjSetCrStructureBars(show_->GetValue() ? "1" : "0");
  if (horizontal_->GetSelection() != wxNOT_FOUND)
    cProjSetCrStructureBarHoriz(horizontal_->GetStringSelection().utf8_string().c_str());
  if (colour_->GetSelection() != wxNOT_FOUND)
    cProjSetCrStructureBarColor(colour_->GetStringSelection().utf8_string().c_str());
  // An empty field keeps the stored value.
  const std::string width = fieldText(width_), separation = fieldText(separation_);
  if (!width.empty()) cProjSetCrStructureBarWidth(width.c_str());
  if (!separation.empty()) cProjSetCrStructureBarSeparation(separation.c_str());
  return 1;
}

// --- the window ---

CodeReviewConfigDialog::CodeReviewConfigDialog(wxWindow *parent, int initialTab, GuiProject *project,
                                               const wxFont *font)
    : ConfigWindow(parent, "Code Review", font) {
  // When the tabs can't be added the constructor stops here: the page pointers stay null and
  // openWindow is not set.
  if (!addTabs({{1, "Options"}, {2, "Formatting"}, {3, "Colors"}, {4, "Structure bars"}})) return;
  // Pages are attached by index from 0, while the tab ids above count from 1.
  options_ = new CodeReviewOptionsPanel(pageParent(0), project, dialogFont());
  attachPage(0, options_);
  formatting_ = new CodeReviewFormattingPanel(pageParent(1), project, dialogFont());
  attachPage(1, formatting_);
  colours_ = new CodeReviewColorsPanel(pageParent(2), project, dialogFont(), guiReviewColours);
  attachPage(2, colours_);
  bars_ = new StructureBarsPanel(pageParent(3), project, dialogFont());
  attachPage(3, bars_);
  // Needs the formatting page, whose measured content sets the height. With a content height of
  // 300, a button of 30 and tabs of 30 the window becomes 445 high.
  SetSize(640, formatting_->contentHeight + cancelButton()->GetSize().GetHeight() + tabHeight() + 10 + 75);
  WindowManager *manager = WindowManager::instance();
  // A saved "frame" placement wins; the window is placed by its parent only when there is none to
  // apply.
  if (manager && !manager->applySaved("frame", this)) manager->placeDialog(this, parent);
  openWindow = this;
  // Turns the tab number, counted from 1, into a page index: 3 opens page 2, "Colors". A number
  // outside 1 to 4 opens the first page.
  finish(initialTab >= 1 && initialTab <= 4 ? initialTab - 1 : 0);
}

CodeReviewConfigDialog::~CodeReviewConfigDialog() {
  // The test keeps a window that never registered from clearing the pointer of one that did.
  if (openWindow == this) openWindow = nullptr;
}

CodeReviewConfigDialog *CodeReviewConfigDialog::open() { return openWindow; }

// Saves the pages in tab order and reports success whatever the single save() calls return.
bool CodeReviewConfigDialog::savePages() {
  options_->save();
  formatting_->save();
  colours_->save();
  bars_->save();
  return true;
}

void CodeReviewConfigDialog::pagesResized() {
  // The pointer is null until the constructor has built the third page, so a resize before that is
  // passed over.
  if (colours_) colours_->layOut();
}

// Does nothing without a project. If a window is already open it is raised as it is, with its
// unsaved edits, and the project and font of this call are not used.
void guiConfigureCodeReview(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  if (CodeReviewConfigDialog *shown = CodeReviewConfigDialog::open()) {
    shown->Raise();
    return;
  }
  auto *window = new CodeReviewConfigDialog(parent, 1, project, font);
  // A window that was not built is destroyed at once. Otherwise no pointer is kept here, and the
  // window can be reached through open() until it is destroyed.
  if (!window->built) window->Destroy();
}
