// The rows' item lines as one text: a selection that runs from a point of one
// row to a point of another, the text it gives for Copy, the caret and its
// moves across rows, and the rows as plain lines for saving and printing.
#include "gui/tree_model.h"

#include <algorithm>

#include "gui/text_metrics.h"

// Turns widget pixels into text selections and caret moves on the shown rows, and turns those rows
// back into strings. A position becomes relative to its line by subtracting textOrigin(), and
// lineOfRow() finds the line in the last layout. selectTextRange() fills highlighted from top to
// bottom, and selectedText() and clearTextSelection() walk that list. Caret steps start from
// caretLine(), clear the old token's caret when they change rows, and end in caretMoved(), which
// brings caretToken, caretRow and caretX back in step with the line.
int TreeModel::textOrigin(int row) const {
  const TreeRow info = rowInfo(row);
  if (!info.node) return 0;
  const int iconColumn = info.node->parent || info.icon ? 17 : 0;
  // With leftMargin 10, charWidth 10, horizontalOffset 1 and indent 16, a row at depth 2 with an
  // icon starts at 10 - 10 + 32 + 17 = 49.
  return leftMargin - charWidth * horizontalOffset + indent * info.depth + iconColumn;
}

ItemLine *TreeModel::lineOfRow(int row) const {
  // Rows count from 1, so row 0 and a row past the end both give null; caretLeft() and
  // caretRight() rely on this at the first and last rows.
  if (row < 1 || row > int(rows_.size())) return nullptr;
  return rows_[size_t(row - 1)].node->itemLine.get();
}

void TreeModel::clearTextSelection() {
  for (TreeNode *node : highlighted)
    if (node->itemLine) node->itemLine->clearSelection();
  highlighted.clear();
}

void TreeModel::selectTextRange(int rowA, int xA, int rowB, int xB) {
  clearTextSelection();
  if (rowA == rowB && xA == xB) return;
  // A drag upward or to the left arrives reversed; the loop below needs the earlier point first.
  if (rowB < rowA || (rowB == rowA && xB < xA)) {
    std::swap(rowA, rowB);
    std::swap(xA, xB);
  }
  // The points may lie outside the rows. When rowA is below 1, no row matches it, so row 1 counts
  // as a middle row or as the last one.
  for (int row = std::max(rowA, 1); row <= rowB && row <= rowCount; row++) {
    ItemLine *line = lineOfRow(row);
    if (!line) continue;
    const int c = textOrigin(row);
    if (rowA == rowB) {
      line->selectRange(xA - c, xB - c);
    } else if (row == rowA) {
      line->selectFrom(xA - c);
    } else if (row < rowB) {
      line->selectAll();
    } else if (xB - c > line->offset + (line->metrics() ? line->metrics()->textWidth(line->text()) : 0)) {
      line->selectAll();  // a point right of the row's text is past all of its characters
    } else {
      line->selectTo(xB - c);
    }
    highlighted.push_back(rows_[size_t(row - 1)].node);
  }
}

std::optional<std::string> TreeModel::selectedText() const {
  if (highlighted.empty()) return std::nullopt;
  if (highlighted.size() == 1)
    return highlighted.front()->itemLine ? highlighted.front()->itemLine->selectedText() : std::nullopt;
  std::vector<std::string> lines;
  bool any = false;
  for (size_t i = 0; i < highlighted.size(); i++) {
    const TreeNode *node = highlighted[i];
    const std::optional<std::string> part = node->itemLine ? node->itemLine->selectedText() : std::nullopt;
    if (!part) {
      if (i > 0) lines.emplace_back();  // an empty line, except before the first text
      continue;
    }
    any = true;
    // A row whose selection does not start at its beginning keeps its indentation.
    const ItemToken *first = node->itemLine->firstToken();
    int depth = 0;
    // Two spaces per ancestor: a node with two ancestors whose first token is wholly selected gets
    // four spaces before its text. A first token selected only in part, from its start, gets none.
    if (first && (first->isWhollySelected() || first->selectionStart != 0))
      for (const TreeNode *a = node->parent; a; a = a->parent) depth++;
    lines.push_back(std::string(size_t(2 * depth), ' ') + *part);
  }
  // Listed rows without any selected text give none, not an empty string.
  if (!any) return std::nullopt;
  std::string text;
  for (size_t i = 0; i < lines.size(); i++) text += (i ? "\n" : "") + lines[i];
  return text;
}

std::vector<std::string> TreeModel::rowLines() const {
  std::vector<std::string> lines;
  for (const TreeRow &row : rows_) {
    const TreeNode *node = row.node;
    std::string line(size_t(3 * row.depth), ' ');
    if (!node->name.empty() || !node->itemLine) {
      line += node->name;
    } else {
      // A child file gets three blanks, as wide as the marker, so its text lines up with that of
      // directories beside it. An open directory "src" at depth 1 gives three spaces and then
      // "[-]src".
      if (node->isDirectory()) line += node->open ? "[-]" : "[+]";
      else if (node->parent) line += "   ";
      line += node->itemLine->text();
    }
    lines.push_back(line + "\n");
  }
  return lines;
}

ItemToken *TreeModel::tokenAt(int row, int x) const {
  const ItemLine *line = lineOfRow(row);
  return line ? line->tokenAt(x - textOrigin(row)) : nullptr;
}

int TreeModel::isSelectedAt(int row, int x) const {
  const ItemLine *line = lineOfRow(row);
  return line ? line->isSelectedAt(x - textOrigin(row)) : 0;
}

int TreeModel::offersCopyAt(int row, int x) const {
  if (!isSelectedAt(row, x)) return 0;
  const ItemToken *token = tokenAt(row, x);
  const std::optional<std::string> whole = selectedText();
  // The whole selection is compared, since a wholly selected token may be just one part of a
  // longer selection, and then Copy is still offered.
  return !(token && token->isWhollySelected() && whole && *whole == token->text);
}

// --- the caret ---

ItemLine *TreeModel::caretLine() const {
  // Rows shift when directories open or close, so caretRow may now name another line. The token is
  // only compared by address, and the caret counts as present only if that line still holds it.
  ItemLine *line = lineOfRow(caretRow);
  if (!line || !caretToken) return nullptr;
  for (const auto &token : line->tokens())
    if (token.get() == caretToken) return line;
  return nullptr;
}

void TreeModel::caretMoved(ItemLine *line, int row, bool keepX) {
  caretToken = nullptr;
  for (const auto &token : line->tokens())
    if (token->hasCaret()) caretToken = token.get();
  caretRow = row;
  // caretX is relative to the line's start, not to the widget. Moves up and down keep the old
  // value, so passing through a short row does not lose the column.
  if (!keepX) caretX = line->caretX();
}

void TreeModel::forgetTextState(const std::vector<TreeNode *> &gone) {
  // Must run while the nodes still exist, because it walks their tokens to see whether the caret
  // sits in one of them.
  for (const TreeNode *node : gone) {
    if (!node->itemLine) continue;
    for (const auto &token : node->itemLine->tokens())
      if (token.get() == caretToken) caretToken = nullptr, caretRow = 0;
  }
}

void TreeModel::placeCaret(int row, int x) {
  ItemLine *line = lineOfRow(row);
  if (!line || line->tokens().empty()) return;
  // Each token stores its own caret, so the old one must be cleared or two tokens would hold one.
  if (caretToken) caretToken->clearCaret();
  line->placeCaret(x - textOrigin(row));
  caretMoved(line, row, false);
}

int TreeModel::caretColumn() const {
  const ItemLine *line = caretLine();
  if (!line) return -1;
  int column = 0;
  for (const auto &token : line->tokens()) {
    // With tokens "int " and "main" and the caret at 2 in the second, the column is 4 + 2 = 6.
    // Sizes are in bytes, and a caret past the token's end counts as its end.
    if (token.get() == caretToken) return column + std::min(caretToken->caret, int(token->text.size()));
    column += int(token->text.size());
  }
  return -1;
}

void TreeModel::caretHome() {
  if (ItemLine *line = caretLine()) {
    line->caretToStart();
    caretMoved(line, caretRow, false);
  }
}

void TreeModel::caretEnd() {
  if (ItemLine *line = caretLine()) {
    line->caretToEnd();
    caretMoved(line, caretRow, false);
  }
}

void TreeModel::caretLeft() {
  ItemLine *line = caretLine();
  if (!line) return;
  if (caretColumn() == 0) {
    ItemLine *above = lineOfRow(caretRow - 1);
    // A row above without tokens stops the caret; it is not skipped.
    if (!above || above->tokens().empty()) return;
    caretToken->clearCaret();
    above->caretToEnd();
    caretMoved(above, caretRow - 1, false);
    return;
  }
  line->caretLeft();
  caretMoved(line, caretRow, false);
}

void TreeModel::caretRight() {
  ItemLine *line = caretLine();
  if (!line) return;
  const int column = caretColumn();
  if (column == line->charCount(0)) {
    ItemLine *below = lineOfRow(caretRow + 1);
    if (!below || below->tokens().empty()) return;
    caretToken->clearCaret();
    below->caretToStart();
    caretMoved(below, caretRow + 1, false);
    return;
  }
  line->caretRight();
  caretMoved(line, caretRow, false);
  // From a token's end the line's step lands on the next token's start, the same place: one more.
  if (caretColumn() == column) {
    // In "ab" followed by "cd", column 2 is both the end of the first token and the start of the
    // second; this step reaches column 3.
    line->caretRight();
    caretMoved(line, caretRow, false);
  }
}

void TreeModel::caretRows(int delta) {
  if (!caretLine()) return;
  // From row 3, a delta of -10 gives row 1. The inner max keeps the upper bound from falling below
  // 1 in an empty tree, which std::clamp requires.
  const int target = std::clamp(caretRow + delta, 1, std::max(rowCount, 1));
  ItemLine *line = lineOfRow(target);
  if (target == caretRow || !line || line->tokens().empty()) return;
  caretToken->clearCaret();
  // Just left of the caret's x, which is a character's right edge: the caret lands after that character.
  line->placeCaret(caretX - 1);
  caretMoved(line, target, true);
}
