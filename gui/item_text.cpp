// Styled item text. Spans and the characters under positions come from the
// line's measurer; drawing measures on the device context it paints, which
// the widgets also measure with. The colours, the caret pen and the font
// variants are shared and made once.
#include "gui/item_text.h"

#include <regex.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cstring>

#include "gui/drawing_objects.h"
#include "gui/text_metrics.h"

namespace {

// tokenizeText looks each character up here to decide where to cut. Letters, digits and the
// underscore are not listed, so an identifier stays one token: "foo(bar)" becomes "foo", "(",
// "bar" and ")".
const char kDelimiters[] = "(){}\t;:><\"'\n\r*/@#-+=.,&![]?|\\ $~";

struct SharedDrawing {
  GuiColour text{0, 0, 0}, background{255, 255, 255};
  GuiColour selection{35, 35, 117}, highlight{255, 255, 0};
  GuiPen caret{"BLACK", 1, wxPENSTYLE_SOLID};
};

// Built on the first call instead of at program start, so the pen and colours are not made before
// something is drawn. Each ItemToken::draw sets text and background for itself, so their values
// hold only until the next token draws.
SharedDrawing &shared() {
  static SharedDrawing drawing;
  return drawing;
}

// A plain token gets the caller's own font back, so the reference lives no longer than that font.
// Otherwise style and weight are both set from the two switches, and only the size and family
// carry over; the font list owns that result.
const wxFont &variantOf(const wxFont &font, int bold, int italic) {
  if (!bold && !italic) return font;
  const wxFontStyle style = italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
  const wxFontWeight weight = bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL;
  return *wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(), style, weight);
}

// The solid background mode is what makes the selection and highlight colours visible; with a
// transparent mode the text background would not be painted at all.
void drawText(wxDC &dc, const std::string &text, int x, int y, const wxColour &background,
              const wxColour &foreground) {
  dc.SetTextBackground(background);
  dc.SetTextForeground(foreground);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.DrawText(wxString::FromUTF8(text.c_str()), x, y);
}

}  // namespace

// --- ItemToken ---

ItemToken::ItemToken(const char *value) : text(value ? value : "") {}

ItemToken::ItemToken(char character) : text(1, character) {}

// The caret, selection and highlight are not copied; they start at -1, which means absent.
ItemToken::ItemToken(const ItemToken &other) : text(other.text) { copyStyle(&other); }

// Text, caret, selection and highlight are left alone, so ItemLine::append can restyle a token
// that already holds its text. The link and tip are overwritten too, even by absent ones.
void ItemToken::copyStyle(const ItemToken *other) {
  if (!other) return;
  italic = other->italic, bold = other->bold;
  textRed = other->textRed, textGreen = other->textGreen, textBlue = other->textBlue;
  backRed = other->backRed, backGreen = other->backGreen, backBlue = other->backBlue;
  number = other->number;
  linkText = other->linkText, linkValue1 = other->linkValue1, linkValue2 = other->linkValue2;
  tipText = other->tipText;
}

void ItemToken::setTextColour(int red, int green, int blue) { textRed = red, textGreen = green, textBlue = blue; }

void ItemToken::setBackgroundColour(int red, int green, int blue) {
  backRed = red, backGreen = green, backBlue = blue;
}

void ItemToken::setTipText(const char *value) {
  tipText = value && *value ? std::optional<std::string>(value) : std::nullopt;
}

// An empty string is kept as a link, unlike in setTipText; only null removes the text. The two
// values are stored in either case.
void ItemToken::setLink(const char *value, int value1, int value2) {
  linkText = value ? std::optional<std::string>(value) : std::nullopt;
  linkValue1 = value1, linkValue2 = value2;
}

// The inclusive end is cut to the last character: in "hello" a selection from 1 to 9 gives min(9,
// 4) - 1 + 1 = 4 characters, "ello". An empty token gives none even after selectAll, because start
// 0 is not below length 0.
std::optional<std::string> ItemToken::selectedPart() const {
  const int length = int(text.size());
  if (selectionStart < 0 || selectionStart >= length || selectionEnd < selectionStart) return std::nullopt;
  if (isWhollySelected()) return text;
  return text.substr(size_t(selectionStart), size_t(std::min(selectionEnd, length - 1) - selectionStart + 1));
}

// A start beyond the text is cut to its length, so the whole text comes back instead of substr
// running out of range.
std::optional<std::string> ItemToken::partBeforeSelection() const {
  if (selectionStart <= 0) return std::nullopt;
  return text.substr(0, std::min(size_t(selectionStart), text.size()));
}

// On an empty token this leaves start 0 and end -1. hasSelection and isWhollySelected then both
// hold, while selectedPart still gives none.
void ItemToken::selectAll() {
  selectionStart = 0;
  selectionEnd = int(text.size()) - 1;
}

// Sets the shared colours and the font first, then draws the text as one string where a single
// colour pair covers it and piece by piece otherwise. The font is left set on dc, since the
// measuring further down depends on it.
void ItemToken::draw(wxDC &dc, int x, int y, const wxFont *font) const {
  SharedDrawing &s = shared();
  if (s.text != wxColour(textRed, textGreen, textBlue)) s.text.initRgb(textRed, textGreen, textBlue);
  if (s.background != wxColour(backRed, backGreen, backBlue)) s.background.initRgb(backRed, backGreen, backBlue);
  const wxFont base = font ? *font : dc.GetFont();
  if (base.IsOk()) dc.SetFont(variantOf(base, bold, italic));
  const int length = int(text.size());
  if (length > 0) {
    // Four cases follow: no mark at all, wholly selected, wholly highlighted without a selection,
    // and a mixture. Selection is tested before highlight throughout, so it wins where the two
    // overlap.
    const bool selected = hasSelection(), highlighted = highlightStart >= 0;
    if (!selected && !highlighted) {
      drawText(dc, text, x, y, s.background, s.text);
    } else if (isWhollySelected()) {
      drawText(dc, text, x, y, s.selection, s.background);
    } else if (!selected && highlightStart == 0 && highlightEnd >= length) {
      // highlightEnd is exclusive, so the whole text is covered from length upwards, not from
      // length - 1 as with the inclusive selectionEnd.
      drawText(dc, text, x, y, s.highlight, s.text);
    } else {
      int cx = x;
      for (int i = 0; i < length; i++) {
        const std::string one(1, text[size_t(i)]);
        if (selected && i >= selectionStart && i <= selectionEnd)
          drawText(dc, one, cx, y, s.selection, s.background);
        else if (highlighted && i >= highlightStart && i < highlightEnd)
          drawText(dc, one, cx, y, s.highlight, s.text);
        else
          drawText(dc, one, cx, y, s.background, s.text);
        // Each piece moves the pen by its own width in the font set above, so the next one starts
        // where this one ended.
        cx += dc.GetTextExtent(wxString::FromUTF8(one.c_str())).GetWidth();
      }
    }
  }
  // Outside the length test, so that an empty token can show a caret too. The height comes from a
  // fixed sample with a capital and a descender and does not depend on the token's text.
  if (caret >= 0) {
    const int height = dc.GetTextExtent("Xg").GetHeight();
    const int cx = x + dc.GetTextExtent(wxString::FromUTF8(text.substr(0, size_t(std::min(caret, length))).c_str()))
                           .GetWidth();
    // Drawn plainly: an exclusive-or with a black pen leaves every pixel as it was, and the rows are
    // repainted whole, so nothing has to be undrawn.
    dc.SetPen(s.caret);
    dc.DrawLine(cx - 1, y, cx - 1, y + height);  // the toolkit leaves the end point out
  }
}

// --- ItemLine ---

ItemLine::ItemLine(GuiTextMetrics *metrics) : metrics_(metrics), default_("") {}

// The line owns the token from here on. With style, anything set on the token before the call,
// such as colours or a link, is replaced by the default token's.
void ItemLine::append(ItemToken *token, int withStyle) {
  if (!token) return;
  if (withStyle) token->copyStyle(&default_);
  tokens_.emplace_back(token);
}

std::string ItemLine::text() const {
  std::string whole;
  for (const auto &token : tokens_) whole += token->text;
  return whole;
}

// The result stays absent until a token supplies a part. Parts are joined with nothing between
// them.
std::optional<std::string> ItemLine::selectedText() const {
  std::optional<std::string> selected;
  for (const auto &token : tokens_)
    if (auto part = token->selectedPart()) selected = selected.value_or("") + *part;
  return selected;
}

// Without a measurer every width is 0, so all tokens collapse onto the offset.
int ItemLine::widthOf(const std::string &value) const { return metrics_ ? metrics_->textWidth(value) : 0; }

int ItemLine::charCount(int withOffset) const {
  int count = 0;
  for (const auto &token : tokens_) count += int(token->text.size());
  if (withOffset) {
    // The offset counts as whole "X" widths plus one: offset 20 with an 8 pixel "X" adds 20 / 8 +
    // 1 = 3, the default offset 2 adds 1. The test on x avoids a division by zero when there is no
    // measurer.
    const int x = widthOf("X");
    count += (x > 0 ? offset / x : 0) + 1;
  }
  return count;
}

// Note the order of y and x. Widths come from dc and not from metrics_, so the tokens are spaced
// by the device they are painted on.
void ItemLine::draw(wxDC &dc, int y, int x, const wxFont *font) const {
  GuiDcMetrics onDc(&dc);
  int start = offset;
  for (const auto &token : tokens_) {
    token->draw(dc, x + start, y, font);
    start += onDc.textWidth(token->text, font);
  }
}

int ItemLine::spanStart(int index) const {
  int start = offset;
  for (int i = 0; i < index; i++) start += widthOf(tokens_[size_t(i)]->text);
  return start;
}

// Both ends of a span count, and the first match wins, so a shared edge belongs to the earlier
// token. With offset 2 and widths 10 and 20, x = 12 gives token 0, x = 13 gives token 1, and x = 1
// or 33 gives -1.
int ItemLine::tokenIndexAt(int x) const {
  int start = offset;
  for (size_t i = 0; i < tokens_.size(); i++) {
    const int end = start + widthOf(tokens_[i]->text);
    if (x >= start && x <= end) return int(i);
    start = end;
  }
  return -1;
}

ItemToken *ItemLine::tokenAt(int x) const {
  const int index = tokenIndexAt(x);
  return index < 0 ? nullptr : tokens_[size_t(index)].get();
}

// Measures ever longer prefixes until one reaches x. With the token at 2 and characters 10 wide, x
// = 12 gives 0 and x = 15 gives 1. An x past the end gives the last index, and an empty token
// gives -1.
int ItemLine::charUnder(int index, int x) const {
  const std::string &value = tokens_[size_t(index)]->text;
  const int start = spanStart(index);
  for (size_t c = 0; c < value.size(); c++)
    if (start + widthOf(value.substr(0, c + 1)) >= x) return int(c);
  return int(value.size()) - 1;
}

int ItemLine::isSelectedAt(int x) const {
  const int index = tokenIndexAt(x);
  if (index < 0) return 0;
  const ItemToken &token = *tokens_[size_t(index)];
  if (token.isWhollySelected()) return 1;
  if (!token.hasSelection()) return 0;
  // For a partial selection the pixel span is rebuilt from the widths of the text before it and of
  // the selected text; both edges count as inside.
  const int before = spanStart(index) + widthOf(token.partBeforeSelection().value_or(""));
  return x >= before && x <= before + widthOf(token.selectedPart().value_or(""));
}

void ItemLine::clearSelection() {
  for (const auto &token : tokens_) token->clearSelection();
}

void ItemLine::selectAll() {
  for (const auto &token : tokens_) token->selectAll();
}

// Selection begins after the character under x: for "abcd" at offset 2 with characters 10 wide, x
// = 15 lies on "b" and selects "cd". An x beyond the last token selects nothing.
void ItemLine::selectFrom(int x) {
  clearSelection();
  const int index = !tokens_.empty() && x < offset ? 0 : tokenIndexAt(x);
  if (index < 0) return;
  ItemToken &token = *tokens_[size_t(index)];
  token.selectionStart = charUnder(index, x) + 1;
  token.selectionEnd = int(token.text.size()) - 1;
  // When x lies on the token's last character the start passes the end, so this token drops out
  // and only the later ones are selected.
  if (token.selectionStart > token.selectionEnd) token.clearSelection();
  for (size_t i = size_t(index) + 1; i < tokens_.size(); i++) tokens_[i]->selectAll();
}

// The counterpart of selectFrom: the character under x is included, so x = 15 in the same "abcd"
// selects "ab". An x outside all tokens just clears the selection.
void ItemLine::selectTo(int x) {
  clearSelection();
  const int index = tokenIndexAt(x);
  if (index < 0) return;
  for (int i = 0; i < index; i++) tokens_[size_t(i)]->selectAll();
  ItemToken &token = *tokens_[size_t(index)];
  token.selectionStart = 0;
  token.selectionEnd = charUnder(index, x);
}

// Expects x1 not to lie right of x2. The character under x1 is left out and the one under x2 is
// taken in: in "abcdef" at offset 2, 10 pixels each, x1 = 15 and x2 = 35 select "cd".
void ItemLine::selectRange(int x1, int x2) {
  clearSelection();
  const int first = tokenIndexAt(x1), last = tokenIndexAt(x2);
  if (first < 0) return;
  ItemToken &token = *tokens_[size_t(first)];
  token.selectionStart = charUnder(first, x1) + 1;
  if (last == first) {
    token.selectionEnd = charUnder(first, x2);
  } else {
    token.selectionEnd = int(token.text.size()) - 1;
    // When x2 hits no token, the selection runs through the end of the line.
    const int end = last < 0 ? int(tokens_.size()) : last;
    for (int i = first + 1; i < end; i++) tokens_[size_t(i)]->selectAll();
    if (last >= 0) {
      tokens_[size_t(last)]->selectionStart = 0;
      tokens_[size_t(last)]->selectionEnd = charUnder(last, x2);
    }
  }
  // Happens when both positions fall on one character, or when x1 is on the last character of its
  // token; an inverted range must not remain, as hasSelection would accept it.
  if (token.selectionStart > token.selectionEnd) token.clearSelection();
}

// Clearing every token first keeps at most one caret in the line, which caretLeft, caretRight and
// caretX rely on. The caret goes after the character under x, to the start when x is left of the
// offset, and to the end when x is past the last token.
void ItemLine::placeCaret(int x) {
  if (tokens_.empty()) return;
  for (const auto &token : tokens_) token->clearCaret();
  if (x < offset) {
    tokens_.front()->setCaret(0);
    return;
  }
  const int index = tokenIndexAt(x);
  if (index < 0) {
    tokens_.back()->setCaret(int(tokens_.back()->text.size()));
    return;
  }
  tokens_[size_t(index)]->setCaret(tokens_[size_t(index)]->text.empty() ? 0 : charUnder(index, x) + 1);
}

void ItemLine::caretToStart() {
  if (tokens_.empty()) return;
  for (const auto &token : tokens_) token->clearCaret();
  tokens_.front()->setCaret(0);
}

void ItemLine::caretToEnd() {
  if (tokens_.empty()) return;
  for (const auto &token : tokens_) token->clearCaret();
  tokens_.back()->setCaret(int(tokens_.back()->text.size()));
}

void ItemLine::caretLeft() {
  for (size_t i = 0; i < tokens_.size(); i++) {
    ItemToken &token = *tokens_[i];
    if (!token.hasCaret()) continue;
    if (token.caret > 0) {
      token.caret--;
    } else if (i > 0) {
      token.clearCaret();
      // The end of the previous token is the same place as the start of this one, so the step goes
      // one character further: from 0 in "cd" after "ab" to 1 in "ab". An empty token gets 0.
      tokens_[i - 1]->setCaret(std::max(0, int(tokens_[i - 1]->text.size()) - 1));
    }
    return;
  }
}

void ItemLine::caretRight() {
  for (size_t i = 0; i < tokens_.size(); i++) {
    ItemToken &token = *tokens_[i];
    if (!token.hasCaret()) continue;
    if (token.caret < int(token.text.size())) {
      token.caret++;
    } else if (i + 1 < tokens_.size()) {
      token.clearCaret();
      tokens_[i + 1]->setCaret(0);
    }
    // Needed after a move into the next token; going on with the loop would find the caret there
    // and move it again.
    return;
  }
}

int ItemLine::caretX() const {
  for (size_t i = 0; i < tokens_.size(); i++) {
    const ItemToken &token = *tokens_[i];
    if (token.hasCaret())
      return spanStart(int(i)) + widthOf(token.text.substr(0, std::min(size_t(token.caret), token.text.size())));
  }
  return 0;
}

void ItemLine::setBoldAll(int flag) {
  for (const auto &token : tokens_) token->setBold(flag);
}

void ItemLine::highlightMatches(const char *pattern) {
  // The old marks go before the pattern is checked, so a null or invalid pattern leaves the line
  // unmarked.
  for (const auto &token : tokens_) token->highlightStart = token->highlightEnd = -1;
  regex_t compiled;
  if (!pattern || regcomp(&compiled, pattern, REG_EXTENDED) != 0) return;
  const std::string whole = text();
  const size_t colon = whole.find(':');
  size_t at = colon == std::string::npos ? 0 : colon + 1;
  regmatch_t match;
  // Once the search starts inside the text, REG_NOTBOL keeps "^" from matching there. The bound
  // lets an empty match at the very end still be tried.
  while (at <= whole.size() && regexec(&compiled, whole.c_str() + at, 1, &match, at > 0 ? REG_NOTBOL : 0) == 0) {
    const size_t from = at + size_t(match.rm_so), to = at + size_t(match.rm_eo);
    size_t start = 0;
    for (const auto &token : tokens_) {
      const size_t end = start + token->text.size();
      // The match may span several tokens; each one it overlaps gets its own share, in indices
      // relative to that token.
      if (from < end && to > start) {
        const int first = int(std::max(from, start) - start), last = int(std::min(to, end) - start);
        // A token holds one highlight range, so several matches in it merge: "ab" in the token
        // "abcab" matches 0 to 2 and 3 to 5 and marks 0 to 5.
        token->highlightStart = token->highlightStart < 0 ? first : std::min(token->highlightStart, first);
        token->highlightEnd = std::max(token->highlightEnd, last);
      }
      start = end;
    }
    at = to > from ? to : to + 1;  // an empty match moves on by one
  }
  regfree(&compiled);
}

// Characters gather in run until a delimiter closes it, so no empty tokens arise and joining the
// results gives the input back. Null gives an empty list.
std::vector<std::unique_ptr<ItemToken>> tokenizeText(const char *text) {
  std::vector<std::unique_ptr<ItemToken>> tokens;
  std::string run;
  for (const char *p = text; p && *p; p++) {
    if (std::strchr(kDelimiters, *p)) {
      if (!run.empty()) tokens.push_back(std::make_unique<ItemToken>(run.c_str()));
      run.clear();
      tokens.push_back(std::make_unique<ItemToken>(*p));
    } else {
      run += *p;
    }
  }
  if (!run.empty()) tokens.push_back(std::make_unique<ItemToken>(run.c_str()));
  return tokens;
}
