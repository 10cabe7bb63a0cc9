// The GUI's small modal prompts. Each runs modally inside its constructor and
// writes its answer through the caller's pointers before returning. A prompt
// is left only through its buttons (and Enter or Escape where stated): its
// close box does nothing, except in the parse-error question, whose close box
// answers "Yes". Buttons carry ids of their own and none is the default, so
// the toolkit's own Enter and Escape handling presses nothing.
#pragma once

#include <wx/dialog.h>

#include <chrono>
#include <string>
#include <vector>

class wxButton;
class wxListBox;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

// What the prompts share: the panel, the "done" flag, placement and the remembered geometry.
class PromptBase : public wxDialog {
 public:
  int done = 0;

 protected:
  PromptBase(wxWindow *parent, const char *caption, int width, const wxFont *font, const char *geometryType);
  wxButton *addButton(int id, const char *label);
  wxStaticText *addLabel(const char *text, int x, int y);
  void answer();      // sets "done" and closes
  void runModal();    // places the dialog, runs it, calls guiDialogShown
  virtual void onClosing() {}
  void onClose(wxCloseEvent &event);

  wxPanel *panel_;
  const char *geometryType_;  // remembered under this name when it closes, or null
  bool closeAnswers_ = false;  // the close box answers (the parse-error question)
};

class TextPromptDialog : public PromptBase {
 public:
  // *result receives a new text (memFree) on closing, also after Cancel; Cancel exists only with cancel.
  TextPromptDialog(wxWindow *parent, const char *caption, const char *message, char **result,
                   const wxFont *font = nullptr, int *cancel = nullptr);

 private:
  void onClosing() override;
  wxTextCtrl *field_;
  wxButton *okay_, *cancelButton_ = nullptr;
  char **result_;
  int *cancel_;
};

class TwoButtonDialog : public PromptBase {
 public:
  // *result: 1 for the first button, 0 for the second (and before an answer).
  TwoButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                  const char *second, int *result, const wxFont *font = nullptr);
};

class ParseErrorDialog : public PromptBase {
 public:
  // "Yes" 0/0, "No" stop 1, "Yes To All" yesToAll 1; the close box answers as "Yes".
  ParseErrorDialog(wxWindow *parent, const char *message, int *stop, int *yesToAll, const wxFont *font = nullptr);
};

class ListChoiceDialog : public PromptBase {
 public:
  // *selection: the chosen row, -1 when none; Escape and Cancel store 1 through cancel.
  ListChoiceDialog(wxWindow *parent, int listWidth, const char *caption, const char *message,
                   const char *const *rows, int count, int *selection, const wxFont *font = nullptr,
                   int *cancel = nullptr);
  // The type-ahead's row for a search text: wildcard search from the selected row when it holds "*" or
  // "?" (-1 when none matches), else the case-insensitive sorted position.
  static int searchRow(const std::vector<std::string> &rows, const std::string &search, int selected);

 private:
  void onClosing() override;
  void onKey(wxKeyEvent &event);
  void typed(int key);
  void updateOkay();
  wxListBox *list_;
  wxButton *okay_;
  int *selection_, *cancel_;
  std::vector<std::string> rows_;
  std::string search_;
  std::chrono::steady_clock::time_point lastKey_;
};

class ThreeButtonDialog : public PromptBase {
 public:
  // *result: the number of the button pressed, from 1 (3 before an answer).
  ThreeButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                    const char *second, const char *third, int *result, const wxFont *font = nullptr);
};

class FourButtonDialog : public PromptBase {
 public:
  // *result: the number of the button pressed, from 1 (1 before an answer).
  FourButtonDialog(wxWindow *parent, const char *caption, const char *message, const char *first,
                   const char *second, const char *third, const char *fourth, int *result,
                   const wxFont *font = nullptr);
};
