// Styled item text on fixed metrics (8 pixels a character, offset 2): text,
// positions, selections, the caret, tokenizing and search marks.
#include "gui/item_text.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/gui/fixed_metrics.h"

namespace {

// Builds lines of styled tokens and checks what they report after selecting, moving the caret,
// marking matches and copying styles. The line takes over each token made with new and keeps them
// in order, laid out from x = 2 at 8 pixels a character. Expected values can therefore be worked
// out by hand: x = 25 lies 7 pixels into a token starting at 18, on its first character. Every
// test declares the metrics before the line that points to them, so they outlive it.
std::unique_ptr<ItemLine> lineOf(FixedMetrics &metrics, std::initializer_list<const char *> texts) {
  auto line = std::make_unique<ItemLine>(&metrics);
  for (const char *text : texts) line->append(new ItemToken(text), 0);
  return line;
}

// A missing text and an empty one are different results, and this keeps them apart in comparisons.
std::string shown(const std::optional<std::string> &text) { return text ? *text : "<none>"; }

TEST(ItemText, TextAndCount) {
  FixedMetrics metrics;
  auto line = lineOf(metrics, {"ab", "cd"});
  EXPECT_EQ(line->text(), "abcd");
  EXPECT_EQ(line->charCount(0), 4);
  EXPECT_EQ(line->charCount(1), 5);  // 2 / 8 + 1
  ItemLine empty(&metrics);
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.firstToken(), nullptr);
  EXPECT_EQ(empty.selectedText(), std::nullopt);
  EXPECT_EQ(empty.caretX(), 0);
  // With no tokens these calls have nothing to act on; the test is that they return without
  // failing.
  empty.selectFrom(5);
  empty.placeCaret(5);
  empty.caretLeft();
}

// "ab" spans 2..18, "cd" 18..34, "ef" 34..50.
TEST(ItemText, PositionsAndSelections) {
  FixedMetrics metrics;
  // A position counts as the boundary after the character under it. At x = 5, (5 - 2) / 8 = 0 is
  // "a", so a selection from there starts at "b"; at x = 25, "c" is under the position and a
  // selection up to it includes "c". A start outside the tokens selects nothing, except left of
  // the offset, which counts as the first character.
  const struct {
    const char *what;
    std::function<void(ItemLine &)> select;
    const char *selected;  // null: nothing
  } cases[] = {
      {"from inside the first token", [](ItemLine &l) { l.selectFrom(5); }, "bcdef"},
      {"from left of the offset", [](ItemLine &l) { l.selectFrom(0); }, "bcdef"},
      {"from a token's last character", [](ItemLine &l) { l.selectFrom(17); }, "cdef"},
      {"from outside every token", [](ItemLine &l) { l.selectFrom(60); }, nullptr},
      {"to inside the second token", [](ItemLine &l) { l.selectTo(25); }, "abc"},
      {"to outside every token", [](ItemLine &l) { l.selectTo(60); }, nullptr},
      {"a range within one token", [](ItemLine &l) { l.selectRange(5, 15); }, "b"},
      {"a range across three tokens", [](ItemLine &l) { l.selectRange(3, 40); }, "bcde"},
      {"a range starting outside", [](ItemLine &l) { l.selectRange(60, 70); }, nullptr},
      {"all", [](ItemLine &l) { l.selectAll(); }, "abcdef"},
  };
  for (const auto &c : cases) {
    auto line = lineOf(metrics, {"ab", "cd", "ef"});
    c.select(*line);
    EXPECT_EQ(shown(line->selectedText()), c.selected ? c.selected : "<none>") << c.what;
  }
  auto line = lineOf(metrics, {"ab", "cd", "ef"});
  // An edge shared by two tokens belongs to the left one: 18 is still "ab" and 19 is "cd". The
  // line's outer edges, 2 and 50, count as inside.
  const struct {
    int x;
    const char *token;
  } at[] = {{1, nullptr}, {2, "ab"}, {18, "ab"}, {19, "cd"}, {50, "ef"}, {51, nullptr}};
  for (const auto &c : at) {
    ItemToken *token = line->tokenAt(c.x);
    EXPECT_EQ(token ? token->text : "<none>", c.token ? c.token : "<none>") << c.x;
  }
  line->selectRange(3, 40);  // "b", "cd", "e"
  // The selection runs from "b" at x = 10 to the end of "e" at 42, so 40 is inside and 45 is not.
  const struct {
    int x, selected;
  } selectedAt[] = {{5, 0}, {10, 1}, {18, 1}, {20, 1}, {40, 1}, {45, 0}, {60, 0}};
  for (const auto &c : selectedAt) EXPECT_EQ(line->isSelectedAt(c.x), c.selected) << c.x;
  ItemToken *cd = line->tokens()[1].get();
  EXPECT_TRUE(cd->isWhollySelected());
  EXPECT_EQ(shown(cd->selectedPart()), "cd");
  EXPECT_EQ(shown(line->tokens()[0]->partBeforeSelection()), "a");
  // A token selected from its start has no part before the selection, which is reported as nothing
  // rather than as empty text.
  EXPECT_EQ(shown(cd->partBeforeSelection()), "<none>");
  line->clearSelection();
  EXPECT_EQ(line->selectedText(), std::nullopt);
}

TEST(ItemText, Caret) {
  FixedMetrics metrics;
  auto line = lineOf(metrics, {"ab", "cd"});
  EXPECT_EQ(line->caretX(), 0);
  // The steps share one line, and each starts where the one before ended, so their order matters.
  // x = 18 is both the end of "ab" and the start of "cd": moving right from the first to the
  // second changes the token but not x, while moving left from the second skips to x = 10, one
  // whole character back.
  const struct {
    const char *what;
    std::function<void(ItemLine &)> move;
    int token, caret, x;
  } steps[] = {
      {"placed inside cd", [](ItemLine &l) { l.placeCaret(19); }, 1, 1, 26},
      {"left", [](ItemLine &l) { l.caretLeft(); }, 1, 0, 18},
      {"left from a token's start into the previous one's last character", [](ItemLine &l) { l.caretLeft(); }, 0, 1,
       10},
      {"right", [](ItemLine &l) { l.caretRight(); }, 0, 2, 18},
      {"right from a token's end into the next one's start", [](ItemLine &l) { l.caretRight(); }, 1, 0, 18},
      {"to the end", [](ItemLine &l) { l.caretToEnd(); }, 1, 2, 34},
      {"right at the end stays", [](ItemLine &l) { l.caretRight(); }, 1, 2, 34},
      {"to the start", [](ItemLine &l) { l.caretToStart(); }, 0, 0, 2},
      {"left at the start stays", [](ItemLine &l) { l.caretLeft(); }, 0, 0, 2},
      {"placed left of the offset", [](ItemLine &l) { l.placeCaret(0); }, 0, 0, 2},
      {"placed right of the last token", [](ItemLine &l) { l.placeCaret(90); }, 1, 2, 34},
  };
  for (const auto &s : steps) {
    s.move(*line);
    // One token at a time holds the caret and the others must read -1, so a move into another
    // token also has to clear the old one.
    for (int i = 0; i < 2; i++)
      EXPECT_EQ(line->tokens()[size_t(i)]->caret, i == s.token ? s.caret : -1) << s.what << ", token " << i;
    EXPECT_EQ(line->caretX(), s.x) << s.what;
  }
}

// Each separator, a space included, becomes a token of its own while runs of name characters stay
// whole. Nothing is dropped, so the tokens joined together give the input again.
TEST(ItemText, Tokenize) {
  const struct {
    const char *text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a->b", {"a", "-", ">", "b"}},
      {"", {}},
      {"f(x, y)", {"f", "(", "x", ",", " ", "y", ")"}},
      {"name", {"name"}},
      {"$a~b\\c", {"$", "a", "~", "b", "\\", "c"}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> texts;
    for (const auto &token : tokenizeText(c.text)) texts.push_back(token->text);
    EXPECT_EQ(texts, c.tokens) << c.text;
  }
  EXPECT_TRUE(tokenizeText(nullptr).empty());
}

TEST(ItemText, HighlightMatches) {
  FixedMetrics metrics;
  auto line = lineOf(metrics, {"key", ":", " ", "ab", "ba"});
  line->highlightMatches("b+");
  // Matching runs over the joined text after the colon, " abba", so the match "bb" crosses two
  // tokens and is split: 1 to 2 in "ab" and 0 to 1 in "ba". The end is exclusive, and -1 means no
  // mark.
  const std::vector<std::pair<int, int>> expected = {{-1, -1}, {-1, -1}, {-1, -1}, {1, 2}, {0, 1}};
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(line->tokens()[i]->highlightStart, expected[i].first) << i;
    EXPECT_EQ(line->tokens()[i]->highlightEnd, expected[i].second) << i;
  }
  // Without a colon the whole line is searched. A token holds a single range, so two matches are
  // covered from the start of the first to the end of the last, 0 to 3, with the "a" between them.
  auto noColon = lineOf(metrics, {"bab"});
  noColon->highlightMatches("b");
  EXPECT_EQ(noColon->tokens()[0]->highlightStart, 0);  // both matches in the one token
  EXPECT_EQ(noColon->tokens()[0]->highlightEnd, 3);
  auto before = lineOf(metrics, {"b: x"});
  before->highlightMatches("b");
  EXPECT_EQ(before->tokens()[0]->highlightStart, -1);  // only after the first colon
  before->highlightMatches("(");                       // a bad pattern marks nothing
  EXPECT_EQ(before->tokens()[0]->highlightStart, -1);
}

TEST(ItemText, StyleCopies) {
  ItemToken styled("x");
  styled.setBold(1);
  styled.setTextColour(1, 2, 3);
  styled.setTipText("tip");
  styled.setLink("link", 4, 5);
  styled.selectAll();
  styled.setCaret(1);
  // The copy takes over style, tip and link, but starts without a selection or a caret, which
  // belong to the token being edited.
  ItemToken copy(styled);
  EXPECT_EQ(copy.text, "x");
  EXPECT_EQ(copy.bold, 1);
  EXPECT_EQ(copy.textBlue, 3);
  EXPECT_EQ(copy.tipText, "tip");
  EXPECT_EQ(copy.linkValue2, 5);
  EXPECT_EQ(copy.caret, -1);
  EXPECT_FALSE(copy.hasSelection());
  // Setting an empty tip removes it, so the token reads as having none.
  copy.setTipText("");
  EXPECT_EQ(copy.tipText, std::nullopt);
  FixedMetrics metrics;
  ItemLine line(&metrics);
  line.defaultToken()->setItalic(1);
  // The second argument decides whether the token takes the style of the line's default token:
  // with 1 it turns italic, with 0 it keeps its own style.
  line.append(new ItemToken('c'), 1);
  line.append(new ItemToken('d'), 0);
  EXPECT_EQ(line.tokens()[0]->italic, 1);
  EXPECT_EQ(line.tokens()[1]->italic, 0);
}

}  // namespace
