// The window every report configuration shares: a top-level frame titled
// "Configure: " and its subject, a row of tabs with one page each, "Save"
// and "Cancel" at the bottom right, modal over the program's other windows
// while it is open. A window derived from it adds its tabs and pages, sets
// its size and calls finish(); its Save stores the pages in its own order
// and stays open when one refuses.
#pragma once

#include <wx/frame.h>

#include <string>
#include <vector>

class wxButton;
class wxNotebook;
class wxPanel;

struct ConfigTab {
  int id;
  const char *label;
};

// The decimal value of a field's text as the configuration pages read it: leading blanks, an optional
// sign and digits; 0 when there are none ("12abc" 12, "abc" 0).
int guiDecimalOrZero(const std::string &text);
// The text without leading and trailing blanks (spaces and tabs).
std::string guiTrimmed(const std::string &text);

// The page sizes the printed documents offer, in the order their choices list them.
extern const char *const guiPageSizes[19];
// What an unset page size reads as; stored when none of the sizes is chosen, as the settings layer keeps
// no removal of a key.
extern const char *const guiUnsetPageSize;

class ConfigWindow : public wxFrame {
 public:
  ~ConfigWindow() override;

  int built = 0;
  wxNotebook *tabs() const { return tabs_; }
  wxButton *saveButton() const { return save_; }
  wxButton *cancelButton() const { return cancel_; }
  const wxFont &dialogFont() const { return font_; }
  int tabHeight() const;  // "AaBbCcGgYyqQZj" in the panel's font, plus 5
  int tabId(int index) const { return index >= 0 && index < int(ids_.size()) ? ids_[size_t(index)] : 0; }
  wxPanel *page(int index) const;  // the page attached to that tab, or null
  void save();
  void cancel();
  // Refuses the tabs from that index on, as a toolkit that cannot add one; -1 refuses none. For tests.
  static int refuseTabFrom;

 protected:
  ConfigWindow(wxWindow *parent, const std::string &subject, const wxFont *font);
  bool addTabs(const std::vector<ConfigTab> &tabs);  // false when a tab was refused
  wxWindow *pageParent(int index) const;             // what a page of that tab is made in
  void attachPage(int index, wxPanel *page);
  // The final steps: the tab of that index selected, laid out, modal and shown (placed by the caller).
  void finish(int initialIndex = 0);
  virtual bool savePages() = 0;  // false when a page refused its values
  virtual void pagesResized() {}
  void layOut();

 private:
  void closeWindow();
  wxFont font_;
  wxPanel *panel_;
  wxNotebook *tabs_ = nullptr;
  wxButton *save_, *cancel_;
  std::vector<int> ids_;
  std::vector<wxPanel *> holders_, pages_;
  bool closing_ = false;
};
