// Text fitting. Lengths come from view files as signed numbers, so every
// operation treats a length of 0 or less as "off" and never reads outside
// its text; wrapping always moves on by at least one character.
#include "qgraph/text_fit.h"

#include <string>

#include "base/mem.h"
#include "base/str.h"

namespace {

FmtLineMeasure lineMeasure = nullptr;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Hands a built text over in memory of base/mem and frees the input.
char *replaceText(char *input, const std::string &output, const char *caller) {
  memFree(input, caller);
  return memStringN(output.data(), static_cast<uint32_t>(output.size()), caller);
}

// Where to break a segment [p, p + n) that is longer than n: the position just after the break.
const char *breakAfter(const char *p, int n, int tolerance, const char *wrapCharacters) {
  const char *e = p + n - 1;
  for (const char *q = e; q >= p; q--)
    if (*q == ',') return q + 1;
  const char *q = e;
  for (int passed = 0;; passed++) {
    if (wrapCharacters && strCharIn(*q, wrapCharacters)) return q + 1;
    if (passed + 1 >= tolerance || q - 1 <= p) break;
    q--;
  }
  return e + 1;
}

}  // namespace

char *fmt_oneLine(char *text) {
  if (!text) return nullptr;
  std::string out;
  for (const char *p = text; *p; p++) {
    char c = *p == '\n' ? ' ' : *p;
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return replaceText(text, out, "fmt_oneLine");
}

char *fmt_fit(char *text, int policy, int length, int maxLength, int tolerance, const char *wrapCharacters) {
  if (!text) return nullptr;
  if (length < 0) length = 0;
  if (length == 0 && maxLength == 0) return text;
  int size = strLen(text);
  if (maxLength > 2 && size > maxLength) {
    strCpy(text + maxLength - 3, "...");
    size = maxLength;
  }
  if (length != 0 && (maxLength != 0 || size > length)) {
    if (policy == FMT_POLICY_TRUNCATE) return fmt_truncate(text, length);
    if (policy == FMT_POLICY_WRAP) return fmt_wrap(text, length, tolerance, wrapCharacters);
  }
  return text;
}

char *fmt_truncate(char *text, int n) {
  if (!text || n <= 0) return text;
  std::string out;
  for (const char *p = text; *p;) {
    // A line of exactly n characters fits: its break may be the character after them.
    const char *lineBreak = strChrN(p, '\n', n);
    if (!lineBreak) {
      for (int i = 0; i < n && p[i]; i++) out += p[i];
      break;
    }
    out.append(p, lineBreak + 1);
    p = lineBreak + 1;
  }
  return replaceText(text, out, "fmt_truncate");
}

char *fmt_wrap(char *text, int n, int tolerance, const char *wrapCharacters) {
  if (!text || n <= 0) return text;
  if (tolerance < 0) tolerance = 0;
  std::string out;
  bool pendingBreak = false;
  for (const char *p = text; *p;) {
    if (pendingBreak) {
      out += '\n';
      pendingBreak = false;
    }
    const char *lineBreak = strChrN(p, '\n', n);
    const char *next;
    if (lineBreak) {
      out.append(p, lineBreak);
      next = lineBreak + 1;
    } else if (strLen(p) <= n) {
      out.append(p);
      break;
    } else {
      next = breakAfter(p, n, tolerance, wrapCharacters);
      out.append(p, next);
    }
    while (isBlank(*next)) next++;
    pendingBreak = true;  // written only before more text: no final break
    p = next;
  }
  return replaceText(text, out, "fmt_wrap");
}

void fmt_setLineMeasure(FmtLineMeasure measure) { lineMeasure = measure; }

void fmt_linesSize(const char *text, int *width, int *height) {
  int widest = 0, total = 0;
  if (lineMeasure && text) {
    std::string line;
    for (const char *p = text; *p;) {
      const char *end = strChrEnd(p, '\n');
      line.assign(p, end);
      int w = 0, h = 0;
      lineMeasure(line.c_str(), &w, &h);
      if (w > widest) widest = w;
      total += h;
      if (!*end) break;
      for (p = end + 1; *p == '\n'; p++) total += h;
    }
  }
  if (width) *width = widest;
  if (height) *height = total;
}

void diagShapeSize(int shape, int fontSize, int *width, int *height) {
  (void)height;  // every shape keeps the text's height
  if (!width) return;
  switch (shape) {
    case DIAG_SHAPE_HEXAGON:
    case DIAG_SHAPE_PARALLELOGRAM: *width += 10; break;
    case DIAG_SHAPE_OCTAGON: *width += 16; break;
    case DIAG_SHAPE_OVAL: *width += (3 * fontSize) / 2; break;
    default: break;
  }
}

void diagShapeSizeRect(int shape, int fontSize, int x1, int y1, int *x2, int *y2) {
  if (!x2 || !y2) return;
  int width = *x2 - x1, height = *y2 - y1;
  diagShapeSize(shape, fontSize, &width, &height);
  *x2 = x1 + width;
  *y2 = y1 + height;
}

void diagTextBox(int shape, int fontSize, int width, int height, int marginX, int marginY, int inset, int *left,
                 int *top, int *right, int *bottom) {
  int shapeWidth = width, shapeHeight = height;
  diagShapeSize(shape, fontSize, &shapeWidth, &shapeHeight);
  int dx = width < shapeWidth ? (shapeWidth - width) / 2 : 0;
  int dy = height < shapeHeight ? (shapeHeight - height) / 2 : 0;
  *left = marginX + inset + dx;
  *right = marginX + width + inset + dx;
  *top = marginY + inset + dy;
  *bottom = marginY + height + inset + dy;
}
