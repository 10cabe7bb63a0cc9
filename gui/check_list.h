// A flat list of names with check marks, on a tree view beside its own two
// scroll bars: a click on an item's icon checks or clears it (a locked item
// stays as it is), and the owner reads back all names and the checked ones.
// The report configuration lists its reports in one. A selection dialog of
// names built on it is offered too.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "gui/tree_model.h"

class TreeView;
class wxButton;
class wxScrollBar;

// A plain panel named "panel" that the list panels derive from.
class BasicPanel : public wxPanel {
 public:
  BasicPanel(wxWindow *parent, int x, int y, int width, int height, long style);
};

class CheckListPanel : public BasicPanel {
 public:
  // Every item unchecked and unlocked; without a font the view keeps its own.
  CheckListPanel(wxWindow *parent, const std::vector<std::string> &names, const wxFont *font, int x, int y,
                 int width, int height, long style);
  GuiPaths allItems() const;      // in order
  GuiPaths checkedItems() const;  // in order
  void checkItem(const std::string &name);  // the first item of that name; no redraw
  void uncheckItem(const std::string &name);
  void checkAll();  // redrawn
  void uncheckAll();
  // A fresh list: the i-th name gets the i-th hint as its token's tip text and is locked when its lock
  // mark is not empty; missing hints and marks give none.
  void replaceItems(const std::vector<std::string> &names, const std::vector<std::string> &hints,
                    const std::vector<std::string> &locks);
  void layout(int width, int height);
  void updateScrollbars();

  TreeView *view() const { return view_; }
  wxScrollBar *horizontalBar() const { return horizontal_; }
  wxScrollBar *verticalBar() const { return vertical_; }

 private:
  void setIcons();
  void addItems(const std::vector<std::string> &names, const std::vector<std::string> &hints,
                const std::vector<std::string> &locks);
  void setEvery(int checked);
  void setFirst(const std::string &name, int checked);

  TreeView *view_;
  wxScrollBar *horizontal_, *vertical_;
};

// The selection dialog's list: the names, all checked at first, with "All" and "None" under it.
class CheckListSelector : public BasicPanel {
 public:
  CheckListSelector(wxWindow *parent, const std::vector<std::string> &names, int x, int y, int width, int height);
  CheckListPanel *list() const { return list_; }
  wxButton *allButton() const { return all_; }
  wxButton *noneButton() const { return none_; }

 private:
  CheckListPanel *list_;
  wxButton *all_, *none_;
};

// Modal inside its constructor: "Okay" appends the checked names to the caller's list, "Cancel" nothing.
class CheckListSelectDialog : public wxDialog {
 public:
  CheckListSelectDialog(wxWindow *parent, const char *title, const std::vector<std::string> &names,
                        GuiPaths *chosen);
  CheckListSelector *selector() const { return selector_; }

 private:
  CheckListSelector *selector_;
};
