// The configuration editors' list rules.
#include "gui/config_lists.h"

#include <strings.h>

#include <algorithm>

namespace {

// Answers the first match, so of entries differing only in case the lowest row is found.
int firstEqualNoCase(const GuiList &list, const std::string &text) {
  for (size_t i = 0; i < list.size(); i++)
    if (strcasecmp(list[i].c_str(), text.c_str()) == 0) return int(i);
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Only leading blanks are removed; trailing ones stay part of the entry. The duplicate test
// regards case, so "Foo" and "foo" can both be in the list.
int guiListAdd(GuiList &list, const std::string &text, bool *added, bool keepSorted) {
  if (added) *added = false;
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return -1;
  const std::string entry = text.substr(start);
  if (std::find(list.begin(), list.end(), entry) == list.end()) {
    list.push_back(entry);
    if (keepSorted) std::sort(list.begin(), list.end());
    if (added) *added = true;
  }
  // Searched again because sorting may have moved the new entry.
  return firstEqualNoCase(list, entry);
}

// Removing row 2 of three leaves two rows and answers min(2, 1) = 1. A row out of range removes
// nothing.
int guiListRemove(GuiList &list, int row) {
  if (row < 0 || size_t(row) >= list.size()) return list.empty() ? -1 : std::min(row, int(list.size()) - 1);
  list.erase(list.begin() + row);
  if (list.empty()) return -1;
  return std::min(row, int(list.size()) - 1);
}

// At either end, or for a row out of range, nothing is swapped and the row comes back unchanged.
int guiListMove(GuiList &list, int row, bool up) {
  const int other = up ? row - 1 : row + 1;
  if (row < 0 || other < 0 || size_t(row) >= list.size() || size_t(other) >= list.size()) return row;
  std::swap(list[size_t(row)], list[size_t(other)]);
  return other;
}

// Of three rows, row 0 can only go down and row 2 only up; a single row cannot move.
GuiMoveButtons guiListMoveButtons(int count, int row) {
  if (count < 2 || row < 0 || row >= count) return {false, false};
  return {row > 0, row < count - 1};
}

std::string guiIncludeFileName(const std::string &text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  const std::string trimmed = text.substr(start);
  size_t cut = trimmed.find_last_of("/\\");
  // The drive colon counts only when there is no slash: "C:a.h" gives "a.h".
  if (cut == std::string::npos && trimmed.size() >= 2 && trimmed[1] == ':') cut = 1;
  return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

bool guiListHoldsNoCase(const GuiList &list, const std::string &text) { return firstEqualNoCase(list, text) >= 0; }

// Without "=" find() answers npos, and substr() then takes the whole text.
std::string guiMacroName(const std::string &value) { return value.substr(0, value.find('=')); }

std::string guiMacroDefinition(const std::string &value) {
  const size_t equals = value.find('=');
  return equals == std::string::npos ? "" : value.substr(equals + 1);
}

std::string guiMacroStored(const std::string &macro, const std::string &definition) {
  return macro.find('=') != std::string::npos ? macro : macro + "=" + definition;
}

// The rows must already be sorted by name, as the binary search relies on it. All rows of the same
// name go first, so the new one replaces them even when its definition differs.
int guiMacroSet(GuiList &values, const std::string &stored) {
  const std::string name = guiMacroName(stored);
  values.erase(std::remove_if(values.begin(), values.end(),
                              [&](const std::string &value) { return guiMacroName(value) == name; }),
               values.end());
  // Sorted by name, each name with its text (a name that is a prefix of another comes first).
  const auto at = std::upper_bound(values.begin(), values.end(), name, [](const std::string &n, const std::string &v) {
    // Comparing names, not whole texts, matters: "1" sorts before "=", so whole texts would put
    // "AB1=x" ahead of "AB=x".
    return n < guiMacroName(v);
  });
  const auto inserted = values.insert(at, stored);  // begin() only after the insert, which may reallocate
  return int(inserted - values.begin());
}

// The selection goes to the row before the removed one, then further back past locked rows, and
// only then forward. With rows A, B (locked) and C, removing C tries B and answers 0 for A. The
// answer is -1 when only locked rows remain.
int guiMacroRemove(GuiList &values, int row, const std::function<bool(const std::string &)> &locked) {
  if (row < 0 || size_t(row) >= values.size() || locked(values[size_t(row)])) return row;
  values.erase(values.begin() + row);
  int selection = row > 0 ? row - 1 : (values.empty() ? -1 : 0);
  if (selection < 0) return -1;
  for (int back = selection; back >= 0; back--)
    if (!locked(values[size_t(back)])) return back;
  for (size_t forward = size_t(selection) + 1; forward < values.size(); forward++)
    if (!locked(values[forward])) return int(forward);
  return -1;
}

// With 8 columns, a name of ten characters keeps five and gets "..", seven in all.
std::string guiMacroNameCut(const std::string &name, int columnChars) {
  if (columnChars < 3) return "";
  if (int(name.size()) <= columnChars) return name;
  return name.substr(0, size_t(columnChars - 3)) + "..";
}

// At one unit per character and width 5, "abcdefgh" is first shortened to "abcde" and then becomes
// "ab...".
std::string guiFitText(const std::string &text, int width, const std::function<int(const std::string &)> &measure) {
  if (measure(text) <= width) return text;
  if (measure("...") > width) return "";
  std::string fitted = text;
  while (!fitted.empty() && measure(fitted) > width) fitted.pop_back();
  if (fitted.size() < 3) return "...";
  return fitted.substr(0, fitted.size() - 3) + "...";
}

// There is no quoting, so a definition containing a blank counts as a third token. The outputs are
// written only when the answer is 1.
int guiMacroImportLine(const std::string &line, std::string *name, std::string *definition) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) i++;
    if (i >= line.size()) break;
    const size_t begin = i;
    while (i < line.size() && !isSpace(line[i])) i++;
    tokens.push_back(line.substr(begin, i - begin));
  }
  if (tokens.empty()) return 0;
  if (tokens.size() > 2) return -1;
  if (name) *name = tokens[0];
  if (definition) *definition = tokens.size() > 1 ? tokens[1] : "";
  return 1;
}
