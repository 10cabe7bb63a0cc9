// The prompts. Every prompt's close handler refuses while no button has
// answered, and the close path (a button, Enter, Escape) is the one place
// that stores results and records the geometry.
#include "gui/prompts.h"

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <strings.h>

#include "base/mem.h"
#include "gui/dialog_keys.h"
#include "gui/toolkit.h"
#include "gui/wildcard_match.h"
#include "gui/window_manager.h"

namespace {

enum { ID_FIRST_BUTTON = wxID_HIGHEST + 100 };  // the prompts' own ids, never wxID_OK or wxID_CANCEL

wxFont promptFont() {
  return *wxTheFontList->FindOrCreateFont(12, guiFontFamily(GUI_FONT_ROMAN), guiFontStyle(GUI_FONT_NORMAL),
                                          guiFontWeight(GUI_FONT_NORMAL));
}

// A block of labels above a row of buttons 10 pixels apart: the narrower of the two is centred.
// Returns the client size.
wxSize layOutQuestion(const std::vector<wxWindow *> &labels, const std::vector<wxButton *> &buttons, int buttonsY) {
  // The row starts with the gaps between buttons. Buttons of 80 and 80 give 170; with a label of
  // 200 the client width is 220, the buttons stand at x 25 and 115 and the label at 10.
  int labelWidth = 0, rowWidth = 10 * (int(buttons.size()) - 1), buttonHeight = 0;
  for (wxWindow *label : labels) labelWidth = std::max(labelWidth, label->GetSize().x);
  for (wxButton *button : buttons) {
    rowWidth += button->GetSize().x;
    buttonHeight = std::max(buttonHeight, button->GetSize().y);
  }
  const int width = std::max(labelWidth, rowWidth) + 20;
  int x = 10 + (width - 20 - rowWidth) / 2;
  for (wxButton *button : buttons) {
    button->Move(x, buttonsY);
    x += button->GetSize().x + 10;
  }
  // Every label gets the same x, worked out from the widest one, so several labels stay aligned at
  // the left while the block is centred.
  for (wxWindow *label : labels) label->Move(10 + (width - 20 - labelWidth) / 2, label->GetPosition().y);
  return wxSize(width, buttonsY + buttonHeight + 10);
}

std::vector<std::string> textsOf(const char *const *rows, int count) {
  std::vector<std::string> texts;
  for (int i = 0; rows && i < count; i++) texts.push_back(rows[i] ? rows[i] : "");
  return texts;
}

}  // namespace

// Each derived constructor builds its controls and then calls runModal, so constructing a prompt
// shows it and returns only once it has closed. The height of 200 holds until the derived class
// sets its client size. A null geometryType means the geometry is not recorded.
PromptBase::PromptBase(wxWindow *parent, const char *caption, int width, const wxFont *font, const char *geometryType)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption ? caption : ""), wxDefaultPosition, wxSize(width, 200),
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      geometryType_(geometryType) {
  panel_ = new wxPanel(this, wxID_ANY);
  panel_->SetFont(font ? *font : promptFont());
  Bind(wxEVT_CLOSE_WINDOW, &PromptBase::onClose, this);
}

wxButton *PromptBase::addButton(int id, const char *label) {
  auto *button = new wxButton(panel_, ID_FIRST_BUTTON + id, wxString::FromUTF8(label ? label : ""));
  return button;
}

wxStaticText *PromptBase::addLabel(const char *text, int x, int y) {
  // Not resized by the toolkit: GTK wraps the last word of an auto-sized label measured a little short.
  const wxString label = wxString::FromUTF8(text ? text : "");
  auto *control = new wxStaticText(panel_, wxID_ANY, label, wxPoint(x, y), wxDefaultSize, wxST_NO_AUTORESIZE);
  wxCoord extentX = 0, extentY = 0;
  // Measured in the panel's current font, so a prompt that wants another font must set it before
  // adding labels. The 5 extra pixels make up for a width measured short.
  panel_->GetTextExtent(label, &extentX, &extentY);
  const wxSize extent(extentX, extentY);
  control->SetSize(std::max(control->GetSize().x, extent.x + 5), std::max(control->GetSize().y, extent.y));
  return control;
}

void PromptBase::answer() {
  // Must be set before Close(), whose handler would otherwise veto the closing.
  done = 1;
  Close();
}

void PromptBase::onClose(wxCloseEvent &event) {
  // closeAnswers_ lets a prompt accept the close box without a button; ParseErrorDialog sets it.
  if (!done && !closeAnswers_) {
    event.Veto();
    return;
  }
  done = 1;
  // Runs while the controls still exist, so the derived class can read its field or list. The
  // override is reached because runModal is called from the derived constructor, not from this
  // base class's own.
  onClosing();
  if (geometryType_ && WindowManager::instance()) WindowManager::instance()->rememberDialog(geometryType_, this);
  if (IsModal()) EndModal(0);
}

void PromptBase::runModal() {
  // The panel can be fitted only now, after the derived constructor has set the client size.
  panel_->SetSize(GetClientSize());
  if (WindowManager::instance())
    WindowManager::instance()->placeDialog(this, GetParent());
  else
    CentreOnParent();
  ShowModal();
  // Reached after the dialog has closed, since ShowModal returns only when onClose ends the modal
  // loop.
  guiDialogShown(this);
}

TextPromptDialog::TextPromptDialog(wxWindow *parent, const char *caption, const char *message, char **result,
                                   const wxFont *font, int *cancel)
    : PromptBase(parent, caption, 400, font, "PromptFortext"), result_(result), cancel_(cancel) {
  // The results are preset before anything is shown. After Cancel, *result still receives the
  // field's text, so callers tell the two cases apart by *cancel.
  if (result_) *result_ = nullptr;
  if (cancel_) *cancel_ = 0;
  wxStaticText *label = addLabel(message, 10, 10);
  const int labelHeight = label->GetSize().y;
  // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER event bound below.
  field_ = new wxTextCtrl(panel_, wxID_ANY, "", wxPoint(10, labelHeight + 15), wxDefaultSize, wxTE_PROCESS_ENTER);
  field_->SetSize(std::max(label->GetSize().x, 250), field_->GetSize().y);
  const int fieldWidth = field_->GetSize().x, fieldHeight = field_->GetSize().y;
  // A label 300 wide gives a field of 300, a client width of 320 and a centre of 160; Okay then
  // ends at 150 and Cancel starts at 170.
  const int width = fieldWidth + 20, centre = width / 2, y = labelHeight + fieldHeight + 35;
  okay_ = addButton(0, "Okay");
  // Passing a cancel pointer is what adds the Cancel button. It also makes text compulsory for
  // Okay, which starts disabled because the field is empty.
  if (cancel_) {
    cancelButton_ = addButton(1, "Cancel");
    okay_->Move(centre - 10 - okay_->GetSize().x, y);
    cancelButton_->Move(centre + 10, y);
    okay_->Disable();
  } else {
    okay_->Move(centre - okay_->GetSize().x / 2, y);
  }
  // The 50 is the 35 already included in y plus a margin of 15 below the buttons.
  SetClientSize(width, labelHeight + fieldHeight + okay_->GetSize().y + 50);
  okay_->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { answer(); });
  if (cancelButton_)
    cancelButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
      *cancel_ = 1;
      answer();
    });
  field_->Bind(wxEVT_TEXT, [this](wxCommandEvent &) {
    if (!cancelButton_) return;
    const std::string text = field_->GetValue().utf8_string();
    // Only spaces count as blank: "   " keeps Okay disabled and " a" enables it.
    okay_->Enable(text.find_first_not_of(' ') != std::string::npos);
  });
  field_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { answer(); });
  field_->SetFocus();
  runModal();
}

void TextPromptDialog::onClosing() {
  // Stores a memString copy, as the converted text is a temporary that is gone after this
  // statement. An empty field gives an empty text, not null.
  if (result_) *result_ = memString(field_->GetValue().utf8_string().c_str(), "TextPromptDialog");
}

TwoButtonDialog::TwoButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                                 const char *second, int *result, const wxFont *font)
    : PromptBase(parent, caption, 400, font, "PromptDialog") {
  if (result) *result = 0;
  wxStaticText *label = addLabel(message, 10, 10);
  // The added height also moves the buttons down, since their y is taken from the label's height.
  label->SetSize(label->GetSize() + wxSize(0, 10));
  std::vector<wxButton *> buttons = {addButton(0, first), addButton(1, second)};
  SetClientSize(layOutQuestion({label}, buttons, label->GetSize().y + 20));
  for (int i = 0; i < 2; i++)
    buttons[size_t(i)]->Bind(wxEVT_BUTTON, [this, result, i](wxCommandEvent &) {
      // The first button stores 1 and the second 0.
      if (result) *result = i == 0;
      answer();
    });
  runModal();
}

ParseErrorDialog::ParseErrorDialog(wxWindow *parent, const char *message, int *stop, int *yesToAll,
                                   const wxFont *font)
    : PromptBase(parent, "Error Parsing File", 400, nullptr, nullptr) {
  const wxFont own = guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  // Set before the labels are added because addLabel measures with the panel's font. This prompt
  // defaults to size 10 where the others use 12.
  panel_->SetFont(font ? *font : own);
  // Closing the window without a button keeps the zeros stored below, which is the same answer as
  // Yes: go on, and ask again next time.
  closeAnswers_ = true;
  if (stop) *stop = 0;
  if (yesToAll) *yesToAll = 0;
  wxStaticText *label = addLabel(message, 10, 10);
  wxStaticText *question = addLabel("Continue Parsing Files?", 10, label->GetSize().y + 20);
  std::vector<wxButton *> buttons = {addButton(0, "Yes"), addButton(1, "No"), addButton(2, "Yes To All")};
  SetClientSize(layOutQuestion({label, question}, buttons, question->GetPosition().y + question->GetSize().y + 10));
  // One row per button, as stop and yesToAll: Yes is 0 and 0, No is 1 and 0, Yes To All is 0 and
  // 1.
  const int flags[3][2] = {{0, 0}, {1, 0}, {0, 1}};
  for (int i = 0; i < 3; i++)
    buttons[size_t(i)]->Bind(wxEVT_BUTTON, [this, stop, yesToAll, flags, i](wxCommandEvent &) {
      if (stop) *stop = flags[i][0];
      if (yesToAll) *yesToAll = flags[i][1];
      answer();
    });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent &event) {
    if (!guiHandleTabKey(panel_, event)) event.Skip();
  });
  SetFocus();
  buttons[1]->SetFocus();
  // The last call decides, so the prompt opens with the focus on Yes.
  buttons[0]->SetFocus();
  runModal();
}

ListChoiceDialog::ListChoiceDialog(wxWindow *parent, int listWidth, const char *caption, const char *message,
                                   const char *const *rows, int count, int *selection, const wxFont *font,
                                   int *cancel)
    : PromptBase(parent, caption, listWidth + 25, font, nullptr),
      selection_(selection),
      cancel_(cancel),
      rows_(textsOf(rows, count)),
      lastKey_(std::chrono::steady_clock::now()) {
  // -1 stands for no row. The texts were copied into rows_ in the order the list box gets them,
  // and the type-ahead relies on an index meaning the same row in both.
  if (selection_) *selection_ = -1;
  if (cancel_) *cancel_ = 0;
  wxStaticText *label = addLabel(message, 10, 10);
  const int labelHeight = label->GetSize().y;
  wxArrayString items;
  for (const std::string &row : rows_) items.Add(wxString::FromUTF8(row));
  list_ = new wxListBox(panel_, wxID_ANY, wxPoint(10, labelHeight + 15), wxSize(listWidth, 10 * labelHeight), items,
                        wxLB_SINGLE | wxLB_HSCROLL);
  const int width = std::max(listWidth, label->GetSize().x) + 20, centre = width / 2;
  const int y = labelHeight + list_->GetSize().y + 35;
  okay_ = addButton(0, "Okay");
  wxButton *cancelButton = cancel_ ? addButton(1, "Cancel") : nullptr;
  if (cancelButton) {
    okay_->Move(centre - 10 - okay_->GetSize().x, y);
    cancelButton->Move(centre + 10, y);
    cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
      *cancel_ = 1;
      answer();
    });
  } else {
    okay_->Move(centre - okay_->GetSize().x / 2, y);
  }
  SetClientSize(width, y + okay_->GetSize().y + 15);
  // No row is selected at first, so Okay waits for updateOkay to find a selection.
  okay_->Disable();
  okay_->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { answer(); });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { updateOkay(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent &) { answer(); });
  // The hook sees keys at the dialog before the focused list handles them, so typed letters reach
  // the type-ahead first.
  Bind(wxEVT_CHAR_HOOK, &ListChoiceDialog::onKey, this);
  // Scrolls to the first row without selecting it.
  if (!rows_.empty()) list_->SetFirstItem(0);
  list_->SetFocus();
  runModal();
}

void ListChoiceDialog::updateOkay() { okay_->Enable(list_->GetSelection() != wxNOT_FOUND); }

void ListChoiceDialog::onKey(wxKeyEvent &event) {
  const int code = event.GetKeyCode();
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
    answer();
  } else if (code == WXK_ESCAPE) {
    // Escape sets the cancel flag if there is one, then closes along the same path as a button.
    // The current selection is still stored by onClosing.
    if (cancel_) *cancel_ = 1;
    answer();
  } else if (code == WXK_TAB) {
    guiFocusNextControl(panel_);
  } else if (code == WXK_BACK || (event.GetUnicodeKey() >= 33 && event.GetUnicodeKey() != WXK_NONE)) {
    typed(code == WXK_BACK ? WXK_BACK : int(event.GetUnicodeKey()));
  } else {
    event.Skip();
  }
}

// The type-ahead: a pause of 1.1 seconds since the previous key starts a new search text. The row found is
// selected and shown; no row found leaves the list as it was.
void ListChoiceDialog::typed(int key) {
  const auto now = std::chrono::steady_clock::now();
  // "a" and then "b" half a second later search for "ab"; after 1.2 seconds the search is just
  // "b". The steady clock keeps this right when the system time is changed.
  const bool fresh = now - lastKey_ >= std::chrono::milliseconds(1100);
  lastKey_ = now;
  if (fresh) {
    // After a pause, Backspace clears the whole search text rather than its last character.
    search_ = key == WXK_BACK ? "" : std::string(1, char(key));
  } else if (key == WXK_BACK) {
    if (!search_.empty()) search_.pop_back();
  } else {
    search_ += char(key);
  }
  int row = searchRow(rows_, search_, list_->GetSelection());
  if (row < 0 || rows_.empty()) return;
  // An ordinary search that sorts after every row returns the row count, so it is brought back to
  // the last row.
  row = std::min(row, int(rows_.size()) - 1);
  list_->SetSelection(row);
  list_->EnsureVisible(row);
  // SetSelection sends no wxEVT_LISTBOX event, so Okay has to be updated by hand.
  updateOkay();
}

int ListChoiceDialog::searchRow(const std::vector<std::string> &rows, const std::string &search, int selected) {
  if (search.find_first_of("*?") != std::string::npos) {
    // The added "*" lets the pattern match the start of a row. Compiling must come first, as
    // guiWildcardMatch receives only the row's text.
    guiWildcardCompile((search + "*").c_str(), 1);
    const int count = int(rows.size());
    const int start = selected >= 0 && selected < count ? selected : 0;
    // Starts at the selected row itself and wraps round: with 5 rows and row 3 selected the order
    // is 3, 4, 0, 1, 2. A row that still matches the longer text therefore stays selected.
    for (int i = 0; i < count; i++)
      if (guiWildcardMatch(rows[size_t((start + i) % count)].c_str())) return (start + i) % count;
    return -1;
  }
  // Needs rows sorted without regard to letter case. It finds the first row not before the text,
  // which need not begin with it: among "Alpha", "beta", "gamma", the text "c" gives 2 and "z"
  // gives 3. An empty text gives 0.
  auto at = std::lower_bound(rows.begin(), rows.end(), search, [](const std::string &row, const std::string &text) {
    return strcasecmp(row.c_str(), text.c_str()) < 0;
  });
  return int(at - rows.begin());
}

void ListChoiceDialog::onClosing() {
  if (selection_) *selection_ = list_->GetSelection() == wxNOT_FOUND ? -1 : list_->GetSelection();
}

namespace {

// The three- and four-button questions: a row of numbered buttons below the message.
std::vector<wxButton *> numberedButtons(std::vector<wxButton *> buttons, int *result, const std::function<void()> &answer) {
  // Button i stores i + 1, so results count from 1. The handlers capture by value because they run
  // after this function has returned.
  for (size_t i = 0; i < buttons.size(); i++)
    buttons[i]->Bind(wxEVT_BUTTON, [result, answer, i](wxCommandEvent &) {
      if (result) *result = int(i) + 1;
      answer();
    });
  return buttons;
}

}  // namespace

ThreeButtonDialog::ThreeButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                                     const char *second, const char *third, int *result, const wxFont *font)
    : PromptBase(parent, caption, 500, font, nullptr) {
  // Preset for the time before an answer; the close handler refuses until a button has stored 1, 2
  // or 3.
  if (result) *result = 3;
  wxWindow *text;
  // A message with a line break goes into a read-only text box of fixed size that can scroll, so a
  // long text cannot stretch the prompt. A message of one line is a plain label.
  if (message && std::string(message).find('\n') != std::string::npos)
    text = new wxTextCtrl(panel_, wxID_ANY, wxString::FromUTF8(message), wxPoint(10, 10), wxSize(480, 100),
                          wxTE_MULTILINE | wxTE_READONLY);
  else
    text = addLabel(message, 10, 10);
  std::vector<wxButton *> buttons = numberedButtons({addButton(0, first), addButton(1, second), addButton(2, third)},
                                                    result, [this] { answer(); });
  SetClientSize(layOutQuestion({text}, buttons, text->GetSize().y + 20));
  // Puts the focus on the first button, so it does not rest in the text box.
  buttons[0]->SetFocus();
  runModal();
}

FourButtonDialog::FourButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                                   const char *second, const char *third, const char *fourth, int *result,
                                   const wxFont *font)
    : PromptBase(parent, caption, 500, font, "PromptDialog") {
  // Preset to the first button's number. The geometry is recorded under the same name as
  // TwoButtonDialog's, so the two share one record.
  if (result) *result = 1;
  wxStaticText *label = addLabel(message, 10, 10);
  std::vector<wxButton *> buttons = numberedButtons(
      {addButton(0, first), addButton(1, second), addButton(2, third), addButton(3, fourth)}, result,
      [this] { answer(); });
  SetClientSize(layOutQuestion({label}, buttons, label->GetSize().y + 20));
  runModal();
}
