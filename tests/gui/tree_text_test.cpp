// The tree model's item-line rows on fixed metrics (8 pixels a character,
// rows 16 high), laid out as a tree view lays them out (left margin 10, one
// character of horizontal offset): selection across rows and the text it
// gives, where a right click offers Copy, the rows as text lines, and the
// caret's moves.
#include <gtest/gtest.h>

#include "gui/tree_model.h"
#include "tests/gui/fixed_metrics.h"

namespace {

struct RowSpec {
  int depth;
  std::vector<const char *> tokens;
  int open = 1;
};

class ItemRows : public ::testing::Test {
 protected:
  FixedMetrics metrics;
  TreeModel model{&metrics};

  void build(const std::vector<RowSpec> &rows) {
    std::vector<TreeNode *> last;
    for (const RowSpec &spec : rows) {
      auto *node = new TreeNode;
      node->open = spec.open;
      node->itemLine = std::make_unique<ItemLine>(&metrics);
      for (const char *text : spec.tokens) node->itemLine->append(new ItemToken(text), 0);
      last.resize(size_t(spec.depth));
      if (spec.depth == 0) {
        if (!model.adoptRoot(node)) {
          TreeNode *at = model.root();
          while (at->next) at = at->next;
          at->next = node;
        }
      } else {
        TreeNode *parent = last[size_t(spec.depth - 1)];
        node->parent = parent;
        TreeNode **at = &parent->firstChild;
        while (*at) at = &(*at)->next;
        *at = node;
      }
      last.push_back(node);
    }
    model.leftMargin = 10;
    model.horizontalOffset = 1;
    model.setIcon(TREE_ICON_DIR_OPEN, "TREE_GENERIC_OPENED");
    model.setIcon(TREE_ICON_DIR_CLOSED, "TREE_GENERIC_CLOSED");
    model.measure();
    model.relayout();
  }
  // The widget x of the right edge of character `column` (from 0) of a row, less `back` pixels.
  int edgeOf(int row, int column, int back = 0) { return model.textOrigin(row) + 2 + 8 * (column + 1) - back; }
  int middleOf(int row, int column) { return edgeOf(row, column, 4); }
};

TEST_F(ItemRows, TextOrigin) {
  build({{0, {"top"}}, {1, {"child"}}, {2, {"grandchild"}}});
  // left margin 10 less one 8-pixel character, 16 a level, 17 for the icon column or the connector
  EXPECT_EQ(model.textOrigin(1), 10 - 8 + 17);
  EXPECT_EQ(model.textOrigin(2), 10 - 8 + 16 + 17);
  EXPECT_EQ(model.textOrigin(3), 10 - 8 + 32 + 17);
  EXPECT_EQ(model.textOrigin(4), 0);
}

TEST_F(ItemRows, SelectionAndItsText) {
  // row 1 "top"; rows 2 and 3 below it, one level deep
  build({{0, {"top"}}, {1, {"alpha", " ", "beta"}}, {1, {"gamma"}}});
  const struct {
    const char *what;
    int rowA, xA, rowB, xB;
    const char *text;  // null: nothing selected
  } cases[] = {
      {"middle of row 2 to middle of row 3: the end of one, the beginning of the other", 2, middleOf(2, 2), 3,
       middleOf(3, 1), "  ha beta\nga"},
      {"the same dragged upwards", 3, middleOf(3, 1), 2, middleOf(2, 2), "  ha beta\nga"},
      {"past the end of the last row: all of it, indented", 2, middleOf(2, 2), 3, edgeOf(3, 9), "  ha beta\n  gamma"},
      {"from the first row over a whole row", 1, middleOf(1, 0), 3, middleOf(3, 1), "op\n  alpha beta\nga"},
      {"within one row: no indentation", 2, middleOf(2, 1), 2, middleOf(2, 3), "ph"},
      {"start and end at one point", 2, middleOf(2, 2), 2, middleOf(2, 2), nullptr},
      {"the end row left of its text", 2, middleOf(2, 2), 3, model.textOrigin(3) - 30, "  ha beta\n"},
  };
  for (const auto &c : cases) {
    model.selectTextRange(c.rowA, c.xA, c.rowB, c.xB);
    const std::optional<std::string> text = model.selectedText();
    if (c.text) {
      EXPECT_EQ(text.value_or("<none>"), c.text) << c.what;
    } else {
      EXPECT_FALSE(text.has_value()) << c.what;
    }
  }
  model.clearTextSelection();
  EXPECT_FALSE(model.selectedText().has_value());
  EXPECT_TRUE(model.highlighted.empty());
  for (const TreeNode *n = model.root(); n; n = n->firstChild) EXPECT_FALSE(n->itemLine->selectedText());
}

TEST_F(ItemRows, WhereARightClickOffersCopy) {
  build({{0, {"alpha", " ", "beta"}}, {0, {"gamma"}}});
  const struct {
    const char *what;
    int xA, xB;  // a range within row 1
    int at;      // column clicked in row 1
    int onSelection, copy;
  } cases[] = {
      {"on a part of one token", middleOf(1, 0), middleOf(1, 2), 1, 1, 1},
      {"on a wholly selected token that is the whole selection", middleOf(1, 5), edgeOf(1, 9, 1), 7, 1, 0},
      {"on a wholly selected token within a longer selection", middleOf(1, 3), edgeOf(1, 9, 1), 7, 1, 1},
      {"on unselected text", middleOf(1, 5), edgeOf(1, 9, 1), 0, 0, 0},
  };
  for (const auto &c : cases) {
    model.selectTextRange(1, c.xA, 1, c.xB);
    EXPECT_EQ(model.isSelectedAt(1, middleOf(1, c.at)), c.onSelection) << c.what;
    EXPECT_EQ(model.offersCopyAt(1, middleOf(1, c.at)), c.copy) << c.what;
  }
  EXPECT_EQ(model.tokenAt(1, middleOf(1, 7))->text, "beta");
  EXPECT_EQ(model.tokenAt(2, middleOf(2, 1))->text, "gamma");
  EXPECT_EQ(model.tokenAt(3, 40), nullptr);
}

TEST_F(ItemRows, RowLines) {
  // an open directory holding a file and a closed sub-directory, whose file is not shown
  build({{0, {"src"}, 1}, {1, {"main.c"}}, {1, {"lib"}, 0}, {2, {"hidden.c"}}, {0, {"notes"}}});
  EXPECT_EQ(model.rowLines(), (std::vector<std::string>{"[-]src\n", "      main.c\n", "   [+]lib\n", "notes\n"}));
  TreeModel named(&metrics);
  named.setPaths({"/p/a.c"});
  named.setAllOpen(1);
  EXPECT_EQ(named.rowLines(), (std::vector<std::string>{"/p\n", "   a.c\n"}));
  TreeModel empty(&metrics);
  EXPECT_TRUE(empty.rowLines().empty());
}

TEST_F(ItemRows, CaretKeys) {
  build({{0, {"top"}}, {0, {"ab", "cd"}}, {0, {"efghij"}}, {0, {"k"}}});
  const struct {
    const char *keys;  // h Home, e End, l Left, r Right, u Up, d Down, U Page Up, D Page Down (10 rows)
    int row, column;
  } cases[] = {
      {"", 2, 1},     {"h", 2, 0},   {"e", 2, 4},    {"l", 2, 0},     {"r", 2, 2},
      {"rr", 2, 3},   // from a token's end into the next token, one character on
      {"rrll", 2, 1}, // back across the token boundary
      {"er", 3, 0},   // across the row's end
      {"hl", 1, 3},   // across the row's start
      {"u", 1, 1},    {"d", 3, 1},   {"dd", 4, 1},   {"ddu", 3, 1},   // the x is kept over a short row
      {"ddd", 4, 1},  {"uu", 1, 1},  {"D", 4, 1},    {"U", 1, 1},     {"eD", 4, 1},
  };
  for (const auto &c : cases) {
    model.placeCaret(2, edgeOf(2, 0, 1));
    for (const char *k = c.keys; *k; k++) {
      switch (*k) {
        case 'h': model.caretHome(); break;
        case 'e': model.caretEnd(); break;
        case 'l': model.caretLeft(); break;
        case 'r': model.caretRight(); break;
        case 'u': model.caretRows(-1); break;
        case 'd': model.caretRows(1); break;
        case 'U': model.caretRows(-10); break;
        case 'D': model.caretRows(10); break;
      }
    }
    EXPECT_EQ(model.caretRow, c.row) << c.keys;
    EXPECT_EQ(model.caretColumn(), c.column) << c.keys;
    int carets = 0;  // a new caret token clears the previous one
    for (const TreeNode *n = model.root(); n; n = n->next)
      for (const auto &token : n->itemLine->tokens()) carets += token->hasCaret();
    EXPECT_EQ(carets, 1) << c.keys;
    ASSERT_NE(model.caretToken, nullptr);
    EXPECT_TRUE(model.caretToken->hasCaret()) << c.keys;
  }
}

TEST_F(ItemRows, RemovingTheCaretsRowForgetsTheCaret) {
  build({{0, {"top"}}, {1, {"child"}}});
  model.placeCaret(2, edgeOf(2, 1));
  ASSERT_NE(model.caretToken, nullptr);
  model.removeNode(model.root()->firstChild);
  EXPECT_EQ(model.caretToken, nullptr);
  EXPECT_EQ(model.caretColumn(), -1);
  model.caretRight();  // nothing to move
  EXPECT_EQ(model.caretToken, nullptr);
}

}  // namespace
