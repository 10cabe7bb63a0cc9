// The list rules of the project configuration's include and macro editors,
// as plain functions over lists of texts, so they are tested without a
// display: adding, removing and moving entries with the selection each
// leaves, the buttons' states, the macro table's sorted rows, the cut texts
// of the self-drawn tables and the macro import's line reader.
#pragma once

#include <functional>
#include <string>
#include <vector>

using GuiList = std::vector<std::string>;

// Adds the text without its leading blanks unless the list holds it exactly; the answer is the row to
// select (the first equal without regard to case), -1 when nothing remains of the text. *added: it was new.
int guiListAdd(GuiList &list, const std::string &text, bool *added, bool keepSorted = false);
// Removes a row; the answer is the row selected after (the same place, or the new last), -1 when empty.
int guiListRemove(GuiList &list, int row);
// Swaps a row with the one before (up) or after it; the answer is the moved row's new place.
int guiListMove(GuiList &list, int row, bool up);
struct GuiMoveButtons {
  bool up, down;
};
GuiMoveButtons guiListMoveButtons(int count, int row);
// The file-name part: after the last "\" or "/", or after a drive "X:".
std::string guiIncludeFileName(const std::string &text);
bool guiListHoldsNoCase(const GuiList &list, const std::string &text);

// Macro rows: values as stored (NAME=value or NAME), names the text before the first "=".
std::string guiMacroName(const std::string &value);
std::string guiMacroDefinition(const std::string &value);  // after the first "=", "" without one
// The stored text of an entry: the macro text when it holds "=", else macro "=" definition.
std::string guiMacroStored(const std::string &macro, const std::string &definition);
// Replaces the row of that name (or adds one) and keeps the rows sorted by name; the answer is its row.
int guiMacroSet(GuiList &values, const std::string &stored);
// Removes a row that is not locked; the answer is the selection after (the Part's walk past locked rows).
int guiMacroRemove(GuiList &values, int row, const std::function<bool(const std::string &)> &locked);

// A macro name cut to a column: longer than columnChars, its first columnChars - 3 characters and "..".
std::string guiMacroNameCut(const std::string &name, int columnChars);
// A text fitted to a width: shortened from its end until it fits, then its last three characters "...";
// nothing when even three characters do not fit.
std::string guiFitText(const std::string &text, int width, const std::function<int(const std::string &)> &measure);

// One line of a macro import file: name and definition, separated by runs of blanks, tabs, carriage
// returns and line feeds. 0 for a line to skip, 1 for a macro, -1 for a line with a third token.
int guiMacroImportLine(const std::string &line, std::string *name, std::string *definition);
