// Styled tree item text: a line of tokens, each with its own text, bold and
// italic switches and colours, that measures and draws itself and keeps the
// tree view's text selection, caret and search marks. Positions given to a
// line are pixels in the line's own coordinates (0 is its origin); the first
// token starts at the line's offset and each next one where the previous
// ends. Character indices are byte indices of the token's text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GuiTextMetrics;
class wxDC;
class wxFont;

class ItemToken {
 public:
  explicit ItemToken(const char *text);
  explicit ItemToken(char character);
  ItemToken(const ItemToken &other);  // style and text
  ItemToken &operator=(const ItemToken &) = delete;

  void copyStyle(const ItemToken *other);  // italic, bold, colours, number, link and tip; null: nothing
  void setTextColour(int red, int green, int blue);
  void setBackgroundColour(int red, int green, int blue);
  void setBold(int flag) { bold = flag; }
  void setItalic(int flag) { italic = flag; }
  void setTipText(const char *text);  // empty: none
  void setLink(const char *text, int value1, int value2);

  // The selected characters; the whole text when all are selected; none without a selection inside the text.
  std::optional<std::string> selectedPart() const;
  std::optional<std::string> partBeforeSelection() const;  // none when the selection starts at 0 or is absent
  int hasSelection() const { return selectionStart >= 0; }
  int isWhollySelected() const { return selectionStart == 0 && selectionEnd == int(text.size()) - 1; }
  void selectAll();
  void clearSelection() { selectionStart = selectionEnd = -1; }
  void setCaret(int index) { caret = index; }
  void clearCaret() { caret = -1; }
  int hasCaret() const { return caret >= 0; }
  void draw(wxDC &dc, int x, int y, const wxFont *font) const;

  int italic = 0, bold = 0;
  int textRed = 0, textGreen = 0, textBlue = 0;
  int backRed = 255, backGreen = 255, backBlue = 255;
  int number = 0;
  std::optional<std::string> linkText;
  int linkValue1 = 0, linkValue2 = 0;
  int caret = -1;
  std::optional<std::string> tipText;
  std::string text;
  int selectionStart = -1, selectionEnd = -1;  // both inclusive
  int highlightStart = -1, highlightEnd = -1;  // end exclusive
};

class ItemLine {
 public:
  explicit ItemLine(GuiTextMetrics *metrics);  // borrowed; measures the tokens
  ItemLine(const ItemLine &) = delete;
  ItemLine &operator=(const ItemLine &) = delete;

  void append(ItemToken *token, int withStyle);  // owned; with style it takes the default token's style first
  std::string text() const;
  std::optional<std::string> selectedText() const;  // none when nothing is selected
  ItemToken *firstToken() const { return tokens_.empty() ? nullptr : tokens_.front().get(); }
  ItemToken *defaultToken() { return &default_; }
  const std::vector<std::unique_ptr<ItemToken>> &tokens() const { return tokens_; }
  int charCount(int withOffset) const;
  void draw(wxDC &dc, int y, int x, const wxFont *font) const;  // measured on dc

  ItemToken *tokenAt(int x) const;
  int isSelectedAt(int x) const;
  void clearSelection();
  void selectAll();
  void selectRange(int x1, int x2);
  void selectFrom(int x);
  void selectTo(int x);

  void placeCaret(int x);
  void caretToStart();
  void caretToEnd();
  void caretLeft();
  void caretRight();
  int caretX() const;  // 0 when no token has a caret

  void setBoldAll(int flag);
  void highlightMatches(const char *pattern);  // POSIX extended; after the first colon of the text

  void setMetrics(GuiTextMetrics *metrics) { metrics_ = metrics; }
  GuiTextMetrics *metrics() const { return metrics_; }
  int offset = 2;

 private:
  int tokenIndexAt(int x) const;  // -1 when none
  int spanStart(int index) const;
  int widthOf(const std::string &text) const;
  int charUnder(int index, int x) const;  // the character of the token under x

  GuiTextMetrics *metrics_;
  ItemToken default_;
  std::vector<std::unique_ptr<ItemToken>> tokens_;
};

// Every delimiter character a token of its own, every run of other characters one token.
std::vector<std::unique_ptr<ItemToken>> tokenizeText(const char *text);
