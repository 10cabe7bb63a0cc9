/*
 * Builds the window that edits the settings of the HTML source view, with one panel each for
 * options, graphics and colours. A panel fills its controls from the cProj getters when it is
 * constructed and writes them back only in its save(), which the window calls from savePages().
 * Colours are stored twice, in the project settings and in the preferences. openWindow holds the
 * window on display, so a second request raises it and builds no other. The graphics panel is
 * built before the window is sized, because its fitted height decides the window's height.
 */
#include "gui/source_view_config.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "base/mem.h"
#include "browse/filter.h"
#include "gui/colour_table.h"
#include "gui/graphical_settings.h"
#include "gui/project.h"
#include "gui/report_configure.h"
#include "gui/reports_config.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"

namespace {

// Set by the constructor once the tabs exist and cleared by the destructor; null means that a new
// window may be built.
SourceHtmlConfigDialog *openWindow = nullptr;

// Counting from above wxID_HIGHEST keeps these ids apart from the toolkit's stock ids.
enum { kGenerate = wxID_HIGHEST + 381, kAdvanced, kChange, kReset };

constexpr int kShownViewRows = 4;  // the view area shows four rows of four and scrolls for more

// Measures in the window's current font, so SetFont must come before the call.
int textHeight(wxWindow *window) {
  wxClientDC dc(window);
  dc.SetFont(window->GetFont());
  return dc.GetTextExtent("jJyXgW").GetHeight();
}

// The getter's return value is not looked at: "unset" is the result whenever the getter leaves the
// variable untouched.
int storedInt(int (*get)(int *), int unset) {
  int value = unset;
  get(&value);
  return value;
}

// Copies the rows, so the result does not depend on the getter's array, which is not released
// here. A null row becomes an empty string and a null list gives no rows. A defaults value of 1 is
// what resetToDefaults() passes.
std::vector<std::string> colourRows(const GuiColourSetting &setting, int defaults) {
  const char **list = nullptr;
  int count = 0;
  setting.get(&list, &count, defaults);
  std::vector<std::string> rows;
  for (int i = 0; list && i < count; i++) rows.push_back(list[i] ? list[i] : "");
  return rows;
}

}  // namespace

// Each constant ties a getter and a setter to the preferences section for the same colours, so
// SourceColorsPanel can edit either set without knowing which one it has.
const GuiColourSetting guiSourceColours = {cProjGetFvColors, cProjSetFvColors, "FVSYNTAX_COLORS"};
const GuiColourSetting guiReviewColours = {cProjGetCrColors, cProjSetCrColors, "CRSYNTAX_COLORS"};

// Four boxes to a row, filled from left to right. With widest 100, rowHeight 15 and top 0, index 5
// is column 1 of row 1 and lands at x 125, y 20.
wxPoint guiViewBoxPosition(int index, int widest, int rowHeight, int top) {
  return wxPoint((index % 4) * (widest + 10) + 15, top + (index / 4) * (rowHeight + 5));
}

// A blank field means 8, the same number the options page shows when no tab size is stored.
int guiTabSizeValue(const std::string &text) {
  const std::string trimmed = guiTrimmed(text);
  return trimmed.empty() ? 8 : guiDecimalOrZero(trimmed);
}

// --- options ---

std::vector<std::string> OptionsPanel::createFilterChoices() {
  BrowserFilter **filters = nullptr;
  int count = 0;
  filterList(&filters, &count, 0);
  // The fixed item takes index 0, so filter i sits at i + 1. The setting stores an index into this
  // list, so the order here gives the stored number its meaning.
  std::vector<std::string> items{"All entities"};
  for (int i = 0; filters && i < count; i++) {
    const char *name = filterName(filters[i]);
    items.push_back(name ? name : "");
  }
  return items;
}

OptionsPanel::OptionsPanel(wxWindow *parent, GuiProject *, const wxFont &font) : wxPanel(parent) {
  SetFont(font);
  // y runs down the page and grows by the real height of each control, so the layout follows the
  // font.
  int y = 10;
  localVars_ = new wxCheckBox(this, wxID_ANY, "Include Local Variables", wxPoint(10, y));
  y += localVars_->GetSize().GetHeight() + 5;
  colour_ = new wxCheckBox(this, wxID_ANY, "Colorize source files ", wxPoint(10, y));
  y += colour_->GetSize().GetHeight() + 5;
  lineNumbers_ = new wxCheckBox(this, wxID_ANY, "Display line number in source files", wxPoint(10, y));
  y += lineNumbers_->GetSize().GetHeight() + 10;
  localVars_->SetValue(storedInt(cProjGetFvLocalVars, 0) != 0);
  colour_->SetValue(storedInt(cProjGetFvColor, 1) != 0);
  lineNumbers_->SetValue(storedInt(cProjGetFvLinenum, 1) != 0);
  wxStaticText *tabLabel = guiLabel(this, "Tab Size in source annotation:", wxPoint(10, y + 4));
  tabSize_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", storedInt(cProjGetFvTabsize, 8)),
                            wxPoint(tabLabel->GetRect().GetRight() + 5, y), wxSize(60, -1));
  y += tabSize_->GetSize().GetHeight() + 25;
  wxStaticText *filterLabel = guiLabel(this, "Initial filter list:", wxPoint(10, y + 4));
  wxArrayString items;
  for (const std::string &item : createFilterChoices()) items.Add(wxString::FromUTF8(item));
  start_ = new wxChoice(this, wxID_ANY, wxPoint(filterLabel->GetRect().GetRight() + 5, y), wxDefaultSize, items);
  // The fallback 1 is the first real filter, as 0 is "All entities". An index past the end selects
  // nothing.
  const int open = storedInt(cProjGetFvStartOpen, 1);
  if (open >= 0 && open < int(items.size())) start_->SetSelection(open);
}

void OptionsPanel::save() {
  cProjSetFvLocalVars(localVars_->GetValue() ? 1 : 0);
  cProjSetFvColor(colour_->GetValue() ? 1 : 0);
  cProjSetFvLinenum(lineNumbers_->GetValue() ? 1 : 0);
  cProjSetFvTabsize(guiTabSizeValue(tabSize_->GetValue().utf8_string()));
  // Without a selection (a stored value beyond the choices) the stored value stays.
  if (start_->GetSelection() != wxNOT_FOUND) cProjSetFvStartOpen(start_->GetSelection());
}

// --- graphics ---

GraphicsPanel::GraphicsPanel(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent), project_(project), font_(font) {
  SetFont(font);
  const int h = textHeight(this);
  int y = 10;
  generate_ = new wxCheckBox(this, kGenerate, "Generate graphics", wxPoint(10, y));
  generate_->SetValue(storedInt(cProjGetFvGraphics, 1) != 0);
  y += generate_->GetSize().GetHeight() + 10;
  // governed_ collects what is greyed while "Generate graphics" is off, so a control added to this
  // page belongs in it too. The check box itself stays out, or it could not be switched on again.
  governed_.push_back(guiLabel(this, "Generate Selected Graphical Views", wxPoint(10, y)));
  y += h + 10;

  cProjGraphicsChoice *pairs = nullptr;
  int count = 0;
  cProjGetFvGraphicsChoices(&pairs, &count);
  area_ = new wxScrolledWindow(this, wxID_ANY, wxPoint(0, y), wxSize(100, kShownViewRows * (h + 5)), wxVSCROLL);
  area_->SetFont(font);
  int widest = 0;
  // names_ and views_ grow together, and save() pairs them by index. The names are copied because
  // the array is freed after the loop. The boxes get their places in a second pass, once the
  // widest one is known.
  for (int i = 0; pairs && i < count; i++) {
    names_.push_back(pairs[i].name ? pairs[i].name : "");
    auto *box = new wxCheckBox(area_, wxID_ANY, wxString::FromUTF8(names_.back()));
    box->SetValue(pairs[i].selected != 0);
    views_.push_back(box);
    widest = std::max(widest, box->GetSize().GetWidth());
  }
  if (pairs) memFree(pairs, "GraphicsPanel::GraphicsPanel");
  for (size_t i = 0; i < views_.size(); i++) views_[i]->Move(guiViewBoxPosition(int(i), widest, h, 0));
  // Rounds up to whole rows: 9 views need 3.
  const int rows = (int(views_.size()) + 3) / 4;
  area_->SetSize(std::max(4 * (widest + 10) + 30, 100), kShownViewRows * (h + 5));
  // The virtual size covers all rows while the visible height stays at four. With 6 rows, two are
  // out of view and reached by scrolling, one row per step.
  area_->SetVirtualSize(4 * (widest + 10) + 15, rows * (h + 5));
  area_->SetScrollRate(0, h + 5);
  governed_.push_back(area_);
  y += kShownViewRows * (h + 5) + 10;

  wxStaticText *typeLabel = guiLabel(this, "Output File Type:", wxPoint(10, y + 4));
  governed_.push_back(typeLabel);
  const wxString types[] = {"jpg", "png"};
  fileType_ = new wxChoice(this, wxID_ANY, wxPoint(typeLabel->GetRect().GetRight() + 5, y), wxDefaultSize, 2, types);
  const char *type = nullptr;
  cProjGetFvGraphicsFileType(&type);
  // Anything but "jpg", null included, shows as png, and save() then stores "png".
  fileType_->SetSelection(type && std::string(type) == "jpg" ? 0 : 1);
  governed_.push_back(fileType_);
  y += fileType_->GetSize().GetHeight() + 15;
  governed_.push_back(guiLabel(this, "Graphics Limitations", wxPoint(10, y)));
  y += h + 10;
  const char *labels[] = {"Maximum X:", "Maximum Y:", "Maximum Area:"};
  const int values[] = {storedInt(cProjGetFvGraphicsLimitX, 8000), storedInt(cProjGetFvGraphicsLimitY, 6000),
                        storedInt(cProjGetFvGraphicsLimitArea, 0)};
  // The labels are created and measured first, so that all three fields can start at the same x,
  // just right of the widest label.
  std::vector<wxStaticText *> limitLabels;
  int labelWidth = 0;
  for (const char *label : labels) {
    limitLabels.push_back(guiLabel(this, label, wxPoint(30, 0)));
    labelWidth = std::max(labelWidth, limitLabels.back()->GetSize().GetWidth());
  }
  for (size_t i = 0; i < 3; i++) {
    auto *field = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", values[i]), wxPoint(30 + labelWidth + 5, y),
                                 wxSize(75, -1));
    limitLabels[i]->Move(30, y + 4);
    // The order X, Y, area matters: save() reads these fields by index.
    limits_.push_back(field);
    governed_.push_back(limitLabels[i]);
    governed_.push_back(field);
    y += field->GetSize().GetHeight() + 5;
  }
  advanced_ = new wxButton(this, kAdvanced, "Advanced...", wxPoint(30, y + 5));
  governed_.push_back(advanced_);
  // GetBottom() is the last pixel row inside the button, so 1 is added to get a height, then 17
  // for the margin. A button whose bottom is 324 gives 342. The window reads this to choose its
  // own height.
  fittedHeight = advanced_->GetRect().GetBottom() + 1 + 17;
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateStates(); }, kGenerate);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { advanced(); }, kAdvanced);
  // SetValue sends no event, so the first enabling or greying has to be done by hand.
  updateStates();
}

void GraphicsPanel::updateStates() {
  const bool on = generate_->GetValue();
  for (wxWindow *control : governed_) control->Enable(on);
  for (wxCheckBox *box : views_) box->Enable(on);
}

// Needs a project that is not null. The dialog is a local object and is gone when this method
// returns.
void GraphicsPanel::advanced() {
  GraphicalSettingsDialog dialog(wxGetTopLevelParent(this), project_, &font_, project_->preferences, nullptr, 1,
                                 nullptr);
}

void GraphicsPanel::save() {
  cProjSetFvGraphics(generate_->GetValue() ? 1 : 0);
  std::vector<cProjGraphicsChoice> pairs;
  // The entries point into names_ and copy nothing, so names_ must not change until the setter
  // below has returned.
  for (size_t i = 0; i < views_.size(); i++) pairs.push_back({names_[i].c_str(), views_[i]->GetValue() ? 1 : 0});
  cProjSetFvGraphicsChoices(pairs.data(), int(pairs.size()));
  cProjSetFvGraphicsFileType(fileType_->GetSelection() == 0 ? "jpg" : "png");
  cProjSetFvGraphicsLimitX(guiDecimalOrZero(limits_[0]->GetValue().utf8_string()));
  cProjSetFvGraphicsLimitY(guiDecimalOrZero(limits_[1]->GetValue().utf8_string()));
  cProjSetFvGraphicsLimitArea(guiDecimalOrZero(limits_[2]->GetValue().utf8_string()));
}

// --- colours ---

SourceColorsPanel::SourceColorsPanel(wxWindow *parent, GuiProject *project, const wxFont &font,
                                     const GuiColourSetting &setting)
    : wxPanel(parent), project_(project), setting_(setting) {
  SetFont(font);
  canvas_ = new ColourTableCanvas(this, &font);
  canvas_->setRows(colourRows(setting_, 0));
  // The buttons are created without a position; layOut() places them, at the end of this
  // constructor and again at each resize.
  change_ = new wxButton(this, kChange, "Change Color");
  reset_ = new wxButton(this, kReset, "Reset to Defaults");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { canvas_->editSelectedColour(); }, kChange);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { resetToDefaults(); }, kReset);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  layOut();
}

void SourceColorsPanel::layOut() {
  // Must come first, since both buttons are placed from the canvas size. A canvas 300 wide and 200
  // high with text 15 high puts them at x 340, the lower one at y 175.
  canvas_->layout();
  const wxSize canvas = canvas_->GetSize();
  change_->Move(canvas.GetWidth() + 40, 40);
  reset_->Move(canvas.GetWidth() + 40, std::max(canvas.GetHeight() - textHeight(this) - 10, 0));
}

// Changes only what is shown; the project and the preferences keep their colours until save(). The
// selection and both scroll bars go back to the start, because they referred to the rows just
// replaced.
void SourceColorsPanel::resetToDefaults() {
  canvas_->setRows(colourRows(setting_, 1));
  canvas_->layout();
  canvas_->selected = 0;
  canvas_->verticalBar()->SetThumbPosition(0);
  canvas_->horizontalBar()->SetThumbPosition(0);
  canvas_->Refresh();
}

void SourceColorsPanel::save() {
  const std::vector<std::string> rows = canvas_->rowsAsText();
  std::vector<const char *> pointers;
  // The pointers lead into "rows", which therefore has to stay alive and unchanged until the
  // setter has returned.
  for (const std::string &row : rows) pointers.push_back(row.c_str());
  setting_.set(pointers.data(), int(pointers.size()));
  guiStoreColourRows(project_->preferences, setting_.section, rows);
}

// --- the window ---

SourceHtmlConfigDialog::SourceHtmlConfigDialog(wxWindow *parent, int initialTab, GuiProject *project,
                                               const wxFont *font)
    : ConfigWindow(parent, "Navigational/Maintenance view of Source (HTML)", font) {
  // The first number of each pair is the tab's id, while pages are attached by position 0, 1, 2.
  // On failure the panels stay null and openWindow is not set, and guiConfigureSourceView disposes
  // of a window that was not built.
  if (!addTabs({{1, "Options"}, {4, "Graphics"}, {5, "Colors"}})) return;
  options_ = new OptionsPanel(pageParent(0), project, dialogFont());
  attachPage(0, options_);
  graphics_ = new GraphicsPanel(pageParent(1), project, dialogFont());
  attachPage(1, graphics_);
  colours_ = new SourceColorsPanel(pageParent(2), project, dialogFont(), guiSourceColours);
  attachPage(2, colours_);
  int x = 0, y = 0, width = 640;
  int height = std::max(graphics_->fittedHeight, 0) + tabHeight() + 10 + cancelButton()->GetSize().GetHeight() + 75;
  // Only the height is taken from the clamped values; the width stays at 640.
  guiClampToScreen(x, y, width, height, project->preferences);
  SetSize(640, height);
  openWindow = this;
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  // Turns a tab id into its position: 4 gives 1, 5 gives 2, and any other number opens Options.
  finish(initialTab == 4 ? 1 : initialTab == 5 ? 2 : 0);
}

SourceHtmlConfigDialog::~SourceHtmlConfigDialog() {
  // The comparison matters for a window that failed to build: it was not registered, and its end
  // must not clear another window's entry.
  if (openWindow == this) openWindow = nullptr;
}

SourceHtmlConfigDialog *SourceHtmlConfigDialog::open() { return openWindow; }

bool SourceHtmlConfigDialog::savePages() {
  options_->save();
  graphics_->save();
  colours_->save();
  return true;
}

void SourceHtmlConfigDialog::pagesResized() {
  // The colours page is created last, so it can still be null when a resize arrives.
  if (colours_) colours_->layOut();
}

void guiConfigureSourceView(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  if (SourceHtmlConfigDialog *shown = SourceHtmlConfigDialog::open()) {
    shown->Raise();
    return;
  }
  auto *window = new SourceHtmlConfigDialog(parent, 1, project, font);
  // A window that was built is left to live on after this function. Destroy() is the toolkit's way
  // to dispose of a top-level window, in place of delete.
  if (!window->built) window->Destroy();
}
