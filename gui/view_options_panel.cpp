// The "View Options" page and the page over every graph kind. The views'
// current option values live in the graph views' settings; this page reads
// them there and puts them back, and keeps the defaults in the preferences.
#include "gui/view_options_panel.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstring>

#include "base/mem.h"
#include "gui/graph_defaults.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "qgraph/graph_display.h"
#include "qgraph/graph_list.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_registry.h"

namespace {

// Edits default option values in two pages that work alike: picking a view or kind fills the
// option list, picking an option fills its choices, and picking a choice records a value for save.
// ViewOptionsPanel holds pending values for the shown view alone, so it hands them to that view
// before showing another, and save reads the views back. AllGraphOptionsPanel gathers its changes
// across kinds in recorded_, without setting them on the graph options. Both store numbered name
// and valu pairs.
const char kGraphics[] = "GRAPHICS";
const char kResetOnChange[] = "resetonchange";

// Copies the strings, so the page does not depend on how long the source array lives. A null entry
// becomes an empty string, which keeps names and values aligned by index.
std::vector<std::string> texts(const char *const *list, int count) {
  std::vector<std::string> out;
  for (int i = 0; list && i < count; ++i) out.push_back(list[i] ? list[i] : "");
  return out;
}

// The pointers lead into the list's own strings and hold only while that list lives unchanged.
std::vector<const char *> pointers(const std::vector<std::string> &list) {
  std::vector<const char *> out;
  for (const std::string &text : list) out.push_back(text.c_str());
  return out;
}

// Writes the pairs of a section anew, numbered from 0.
void writeSection(SettingsFile *preferences, const std::string &section,
                  const std::vector<std::pair<std::string, std::string>> &pairs) {
  // Removing first matters when the list got shorter: with five old pairs and three new ones,
  // name3 and name4 would otherwise stay and still be found by guiGraphDefaultValue.
  preferences->removeSection(section.c_str());
  for (size_t n = 0; n < pairs.size(); ++n) {
    preferences->setString(section.c_str(), ("name" + std::to_string(n)).c_str(), pairs[n].first.c_str());
    preferences->setString(section.c_str(), ("valu" + std::to_string(n)).c_str(), pairs[n].second.c_str());
  }
}

void fill(wxListBox *list, const std::vector<std::string> &rows) {
  list->Clear();
  for (const std::string &row : rows) list->Append(wxString::FromUTF8(row));
}

// The pending value of an option: of the last option of that name, else of the first option.
size_t optionIndex(const std::vector<std::string> &names, const std::string &option) {
  // For names a, b, a the option a gives 2; an unknown option gives 0. An empty list gives 0 too,
  // so callers first check that pending_ has entries.
  size_t found = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == option) found = i;
  return found;
}

}  // namespace

ViewOptionsPanel::ViewOptionsPanel(wxWindow *parent, const wxRect &rect, const wxFont *font, SettingsFile *preferences)
    : wxPanel(parent, wxID_ANY, rect.GetPosition(), rect.GetSize()), preferences_(preferences) {
  if (font) SetFont(*font);
  auto *message = guiLabel(this, "Default Graphical View options", wxPoint(5, 5));
  int y = 5 + message->GetBestSize().GetHeight() + 8;
  if (preferences_) {
    reset_ = new wxCheckBox(this, wxID_ANY, "Option changes using menus become new defaults for view", wxPoint(10, y));
    // Stands when the key is not stored, so the box starts ticked.
    int reset = 1;
    preferences_->getInt(kGraphics, kResetOnChange, reset);
    reset_->SetValue(reset != 0);
    y += reset_->GetBestSize().GetHeight() + 8;
  }
  auto *viewLabel = guiLabel(this, "Graphical View:", wxPoint(10, y + 4));
  const char *const *names = nullptr;
  const int *flags = nullptr;
  int count = 0;
  viewListGetNameStrs(&names, &flags, &count);
  viewNames_ = texts(names, count);
  // A view whose flag is 0 shows no options, and a modified save removes its section.
  for (int i = 0; i < count; ++i) defined_.push_back(flags ? flags[i] : 0);
  views_ = new wxChoice(this, wxID_ANY, wxPoint(20 + viewLabel->GetBestSize().GetWidth(), y));
  for (const std::string &name : viewNames_) views_->Append(wxString::FromUTF8(name));
  if (!viewNames_.empty()) views_->SetSelection(0);
  y += views_->GetBestSize().GetHeight() + 8;
  guiLabel(this, "Option Name", wxPoint(5, y));
  choicesLabel_ = guiLabel(this, "Choices with default selected", wxPoint(5, y));
  listTop_ = y + message->GetBestSize().GetHeight() + 4;
  options_ = new wxListBox(this, wxID_ANY);
  choices_ = new wxListBox(this, wxID_ANY);
  placeControls();
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    placeControls();
    event.Skip();
  });
  views_->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) { selectView(views_->GetSelection()); });
  options_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) {
    // The option is passed on by its text, because the rows are sorted and their numbers do not
    // match names_.
    if (options_->GetSelection() != wxNOT_FOUND) showChoices(options_->GetStringSelection().utf8_string());
  });
  choices_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) {
    if (choices_->GetSelection() != wxNOT_FOUND) chooseValue(choices_->GetStringSelection().utf8_string());
  });
  showView(1);
}

// Two lists side by side, each half the page less 25 wide, down to 20 pixels above the bottom.
void ViewOptionsPanel::placeControls() {
  // For a client area of 400 by 300 and listTop_ 80, the lists start at x 5 and 205, each 175 wide
  // and 200 high. The floor of 20 keeps the sizes positive on a tiny page.
  const wxSize size = GetClientSize();
  const int half = size.GetWidth() / 2, height = std::max(size.GetHeight() - 20 - listTop_, 20);
  options_->SetSize(5, listTop_, std::max(half - 25, 20), height);
  choices_->SetSize(half + 5, listTop_, std::max(half - 25, 20), height);
  choicesLabel_->Move(half + 5, choicesLabel_->GetPosition().y);
}

// Drops the pending values of the view shown before, so they must be applied first if they are to
// count. For an n out of range or a flag of 0 the page stays empty, and applyShownView then does
// nothing.
void ViewOptionsPanel::showView(int n) {
  names_.clear();
  applied_.clear();
  pending_.clear();
  sorted_.clear();
  options_->Clear();
  choices_->Clear();
  selectedOption_.clear();
  if (n >= 1 && n <= int(defined_.size()) && defined_[size_t(n - 1)]) {
    const char *const *names = nullptr, *const *currents = nullptr;
    int count = 0;
    configFileOptionNames(n, &names, &currents, &count);
    names_ = texts(names, count);
    applied_ = names_;
    pending_ = texts(currents, count);
    // Only the displayed copy is sorted, in byte order with capitals before small letters. names_,
    // applied_ and pending_ keep the view's order, since they are paired by index.
    sorted_ = names_;
    std::sort(sorted_.begin(), sorted_.end(), [](const std::string &a, const std::string &b) {
      return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    fill(options_, sorted_);
  }
  shown_ = n;
}

void ViewOptionsPanel::applyShownView() {
  if (applied_.empty()) return;
  const std::vector<const char *> names = pointers(applied_), values = pointers(pending_);
  configFileOptionSetValues(shown_, names.data(), values.data(), int(names.size()));
}

void ViewOptionsPanel::selectView(int item) {
  if (item < 0) return;
  // Has to come before showView, which clears pending_ and changes the shown_ that applyShownView
  // uses.
  applyShownView();
  showView(item + 1);
}

void ViewOptionsPanel::showChoices(const std::string &option) {
  choices_->Clear();
  selectedOption_ = option;
  const char *const *values = nullptr;
  int count = 0;
  configFileOptionNameValues(shown_, option.c_str(), &values, &count, nullptr);
  fill(choices_, texts(values, count));
  if (pending_.empty()) return;
  const std::string &pending = pending_[optionIndex(names_, option)];
  // SetSelection sends no event, so marking the pending value does not run chooseValue or set
  // modified_. A value not among the choices leaves none selected.
  for (unsigned i = 0; i < choices_->GetCount(); ++i)
    if (choices_->GetString(i).utf8_string() == pending) choices_->SetSelection(int(i));
}

// Changes the page's copy only; the view gets the value at the next applyShownView. modified_
// stays set after a save, so later saves write the sections again.
void ViewOptionsPanel::chooseValue(const std::string &value) {
  if (pending_.empty()) return;
  pending_[optionIndex(names_, selectedOption_)] = value;
  modified_ = 1;
}

void ViewOptionsPanel::save(GuiProject *project) {
  if (!preferences_) return;
  preferences_->setInt(kGraphics, kResetOnChange, reset_ && reset_->GetValue() ? 1 : 0);
  if (modified_) {
    // The loop below reads the values from the views, so the shown view's pending ones must be
    // there first. Views edited earlier got theirs in selectView.
    applyShownView();
    for (size_t n = 1; n <= viewNames_.size(); ++n) {
      std::vector<std::pair<std::string, std::string>> pairs;
      if (defined_[n - 1]) {
        const char *const *names = nullptr, *const *currents = nullptr;
        int count = 0;
        configFileOptionNames(int(n), &names, &currents, &count);
        for (int i = 0; i < count; ++i) pairs.emplace_back(names[i] ? names[i] : "", currents[i] ? currents[i] : "");
      }
      if (pairs.empty()) preferences_->removeSection(viewNames_[n - 1].c_str());
      else writeSection(preferences_, viewNames_[n - 1], pairs);
    }
  }
  // Made after the sections are written, so that it carries the new defaults. The string is this
  // method's to free, with memFree.
  if (char *string = guiGraphDefaultsPreferenceString(preferences_)) {
    configOverRideFileDefaultsByPreferenceString(string);
    if (project) project->setSettingText(GuiKey::GraphicsPreferenceString, string);
    memFree(string, "guiGraphDefaultsPreferenceString");
  }
}

void ViewOptionsPanel::revert() {
  // Switching views may already have put edited values into the views, so forgetting the pending
  // ones would not be enough; the stored defaults are applied over them.
  if (modified_) guiGraphDefaultsApply(preferences_);
}

std::optional<std::string> guiGraphDefaultValue(SettingsFile *preferences, const char *section, const char *option) {
  if (!preferences || !section || !option) return std::nullopt;
  std::string name, value;
  // The scan ends at the first missing number, so a gap hides what follows it. With name0 a, valu0
  // 5 and name1 b but no valu1, a gives 5 and b gives its own name, b. The first match wins.
  for (int n = 0; preferences->getText(section, ("name" + std::to_string(n)).c_str(), &name); ++n)
    if (name == option) {
      if (!preferences->getText(section, ("valu" + std::to_string(n)).c_str(), &value)) value = name;
      return value;
    }
  return std::nullopt;
}

// ---- every graph kind ----

AllGraphOptionsPanel::AllGraphOptionsPanel(wxWindow *parent, const wxRect &rect, const wxFont *font,
                                           SettingsFile *preferences)
    : wxPanel(parent, wxID_ANY, rect.GetPosition(), rect.GetSize()), preferences_(preferences) {
  if (font) SetFont(*font);
  const char *const *names = nullptr;
  GraphOptions *const *sets = nullptr;
  // kinds_ and sets_ are filled in the same order, so one index serves both; a null set keeps its
  // place and shows no options.
  const int count = GraphList::AllOptions(&names, &sets);
  kinds_ = texts(names, count);
  for (int i = 0; i < count; ++i) sets_.push_back(sets ? sets[i] : nullptr);
  auto *viewLabel = guiLabel(this, "Graphical View:", wxPoint(10, 9));
  choice_ = new wxChoice(this, wxID_ANY, wxPoint(20 + viewLabel->GetBestSize().GetWidth(), 5));
  for (const std::string &kind : kinds_) choice_->Append(wxString::FromUTF8(kind));
  const int top = 15 + choice_->GetBestSize().GetHeight();
  const wxSize size = GetClientSize();
  const int half = size.GetWidth() / 2, height = std::max(size.GetHeight() - 20 - top, 20);
  options_ = new wxListBox(this, wxID_ANY, wxPoint(5, top), wxSize(std::max(half - 25, 20), height));
  choices_ = new wxListBox(this, wxID_ANY, wxPoint(half + 5, top), wxSize(std::max(half - 25, 20), height));
  choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) { showKind(choice_->GetSelection()); });
  options_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) {
    if (options_->GetSelection() != wxNOT_FOUND) showChoices(options_->GetStringSelection().utf8_string());
  });
  choices_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) {
    if (choices_->GetSelection() != wxNOT_FOUND) chooseValue(choices_->GetStringSelection().utf8_string());
  });
  if (!kinds_.empty()) {
    choice_->SetSelection(0);
    showKind(0);
  }
}

void AllGraphOptionsPanel::showKind(int item) {
  options_->Clear();
  choices_->Clear();
  selectedOption_.clear();
  shown_ = item;
  if (item < 0 || item >= int(sets_.size()) || !sets_[size_t(item)]) return;
  const char *const *names = sets_[size_t(item)]->Names();
  for (int i = 0; names && names[i]; ++i) options_->Append(wxString::FromUTF8(names[i]));
}

void AllGraphOptionsPanel::showChoices(const std::string &option) {
  choices_->Clear();
  selectedOption_ = option;
  if (shown_ < 0 || shown_ >= int(sets_.size()) || !sets_[size_t(shown_)]) return;
  GraphOptions *set = sets_[size_t(shown_)];
  const char *const *values = set->Values(option.c_str());
  for (int i = 0; values && values[i]; ++i) choices_->Append(wxString::FromUTF8(values[i]));
  std::string selected;
  // A value picked on this page comes first, then the stored default, then the option set's own
  // value.
  auto recorded = recorded_.find({kinds_[size_t(shown_)], option});
  if (recorded != recorded_.end()) selected = recorded->second;
  else if (auto stored = guiGraphDefaultValue(preferences_, kinds_[size_t(shown_)].c_str(), option.c_str())) selected = *stored;
  else if (const char *value = set->Value(option.c_str())) selected = value;
  for (unsigned i = 0; i < choices_->GetCount(); ++i)
    if (choices_->GetString(i).utf8_string() == selected) choices_->SetSelection(int(i));
}

// Needs an option picked since the last showKind, which empties selectedOption_. With the kind in
// the key, recorded values outlast a switch to another kind.
void AllGraphOptionsPanel::chooseValue(const std::string &value) {
  if (shown_ < 0 || shown_ >= int(kinds_.size()) || selectedOption_.empty()) return;
  recorded_[{kinds_[size_t(shown_)], selectedOption_}] = value;
  modified_ = 1;
}

void AllGraphOptionsPanel::save() {
  if (!preferences_) return;
  for (size_t k = 0; k < kinds_.size(); ++k) {
    bool changed = false;
    for (const auto &[key, value] : recorded_) changed |= key.first == kinds_[k];
    if (!changed || !sets_[k]) continue;
    // writeSection replaces the whole section, so unchanged options go into the pairs as well.
    // With a recorded as 2 and b stored as 5, the pairs are a 2 and b 5. An option without a value
    // gets an empty one.
    std::vector<std::pair<std::string, std::string>> pairs;
    const char *const *names = sets_[k]->Names();
    for (int i = 0; names && names[i]; ++i) {
      std::string value;
      auto recorded = recorded_.find({kinds_[k], names[i]});
      if (recorded != recorded_.end()) value = recorded->second;
      else if (auto stored = guiGraphDefaultValue(preferences_, kinds_[k].c_str(), names[i])) value = *stored;
      else if (const char *current = sets_[k]->Value(names[i])) value = current;
      pairs.emplace_back(names[i], value);
    }
    // Written only now, because the loop above still reads stored defaults from this same section.
    writeSection(preferences_, kinds_[k], pairs);
  }
}
