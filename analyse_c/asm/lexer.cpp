// Lexeme arrays grow in widening steps (by 10, 100, 1000, then a fifth), so
// a large file reallocates rarely while a small one wastes little.
#include "analyse_c/asm/lexer.h"

#include <cstring>

#include "base/str.h"

Lexeme::Lexeme(const Token *token_, const char *text_, const Position &position_)
    : token(token_), text(text_ ? text_ : ""), position(position_) {}

void Lexeme::EndPosition(Position *out, int tabWidth) const {
  *out = position;
  // Keeps the tab calculation below from dividing by zero.
  if (tabWidth < 1) tabWidth = 1;
  for (char c : text) {
    if (c == '\n') {
      out->line++;
      out->column = 1;
    } else if (c == '\t') {
      // With a tab width of 8, a tab at column 1 moves to 8 and a tab at column 8 moves to 16.
      out->column = tabWidth * (out->column / tabWidth + 1);
    } else {
      out->column++;
    }
  }
}

bool ClassedLexeme::IsDirective(const char *name) const {
  return Class() == ASM_TOKEN_DIRECTIVE && (!name || strICmp(name, text.c_str()) == 0);
}

bool ClassedLexeme::IsPunctuation(const char *t) const {
  return Class() == ASM_TOKEN_PUNCTUATION && (!t || strICmp(t, text.c_str()) == 0);
}

// The token's class is not looked at, so a string or comment with the same text matches too; a
// lexeme without a token never does.
bool ClassedLexeme::Is(const char *t) const { return token && t && strICmp(t, text.c_str()) == 0; }

void asmCopyText(const char *t, size_t from, size_t to, bool verbatim, int tabWidth, int expandTabs, int *line,
                 int *column, std::string *out) {
  // Line and column are left alone, so a verbatim lexer gives all its lexemes the same start
  // position.
  if (verbatim) {
    out->assign(t + from, to - from);
    return;
  }
  // The output is overwritten, not appended to, which lets a caller reuse one string for many
  // lexemes.
  out->clear();
  for (size_t i = from; i < to; i++) {
    char ch = t[i];
    if (ch == '\n') {
      (*line)++;
      *column = 1;
      *out += ch;
    } else if (ch == '\t') {
      int next = tabWidth * (*column / tabWidth + 1);
      if (expandTabs && *column + 1 < next) {
        out->append(size_t(next - *column), ' ');
        *column = next + 1;
      } else {
        *out += ch;
        *column = next;
      }
    } else {
      *out += ch;
      (*column)++;
    }
  }
}

Lexer::Lexer(const File *file) : hasFile_(file != nullptr) {
  if (file) file_ = *file;
}

// The lexer owns its lexemes, so pointers obtained from First, Next or Previous end with it.
Lexer::~Lexer() {
  for (Lexeme *l : lexemes_) delete l;
}

Lexeme *Lexer::First() {
  if (lexemes_.empty()) return nullptr;
  return current_ = lexemes_.front();
}

Lexeme *Lexer::Next(const Lexeme *after) {
  if (!after) after = current_;
  // Because indexes count from 1, a lexeme's index is also the slot of its successor: after index
  // 3 comes lexemes_[3], the fourth. With no current lexeme the walk starts at the first.
  size_t at = after ? size_t(after->index) : 0;  // the index is one past the lexeme's slot
  if (at >= lexemes_.size()) return nullptr;
  return current_ = lexemes_[at];
}

Lexeme *Lexer::Previous(const Lexeme *before) {
  if (!before) before = current_;
  if (!before || before->index < 2) return nullptr;
  return current_ = lexemes_[size_t(before->index) - 2];
}

void Lexer::AddLexeme(Lexeme *lexeme) {
  if (!lexeme) return;
  // The capacity runs 10, 20 up to 100, then 200 up to 1000, 2000 up to 10000, then 12000 and so
  // on.
  if (int(lexemes_.size()) >= capacity_) {
    if (capacity_ < 10)
      capacity_ = 10;
    else if (capacity_ < 100)
      capacity_ += 10;
    else if (capacity_ < 1000)
      capacity_ += 100;
    else if (capacity_ < 10000)
      capacity_ += 1000;
    else
      capacity_ += capacity_ / 5;
    lexemes_.reserve(size_t(capacity_));
  }
  lexemes_.push_back(lexeme);
  // Taken after the push, so the first lexeme gets 1; Next, Previous and AtLast depend on this
  // numbering.
  lexeme->index = int(lexemes_.size());
}

// "max(a, b)=a" gives the name "max", the parameters "a" and "b" and the value "a"; "X 5" gives
// "X" and "5". The '(' must touch the name: "X (a)" has no parameter list and the value "(a)".
// Null gives an empty definition.
MacroDefinition asmParseDefinition(const char *text) {
  MacroDefinition d;
  if (!text) return d;
  const char *p = text;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (blank(*p)) p++;
  const char *start = p;
  while (*p && !blank(*p) && *p != '=' && *p != '(') p++;
  d.name.assign(start, p);
  if (*p == '(') {
    d.hasParameterList = true;
    p++;
    while (*p && *p != ')') {
      while (blank(*p)) p++;
      const char *n = p;
      while (*p && !blank(*p) && *p != ',' && *p != ')') p++;
      if (p > n) d.parameters.emplace_back(n, p);
      while (blank(*p) || *p == ',') p++;
    }
    // If ')' is missing, the loop above has run to the end of the text and the value stays empty.
    if (*p == ')') p++;
  }
  if (*p == '=') p++;
  while (blank(*p)) p++;
  d.value = p;
  return d;
}
