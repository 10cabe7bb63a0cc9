// The assembler's lexer framework: a lexer cuts a whole text into lexemes
// when it is made and is only walked afterwards; the dialects supply the
// cutting and the classification answers.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/token.h"

// One source file given to the analyser.
struct File {
  std::string path;
  int tabWidth = 8;
};

// Where a lexeme begins: line from 1, column from 1, the file (null for a text).
struct Position {
  int line = 0;
  int column = 0;
  const File *file = nullptr;
};

// The start state with which a lexer cut its text (the first word is the dialect's mode).
struct LexerState {
  int mode = 0;
  int extra = 0;
};

class Lexeme {
 public:
  Lexeme(const Token *token, const char *text, const Position &position);  // null text: ""
  virtual ~Lexeme() = default;
  virtual bool IsComment() const { return false; }
  virtual bool IsDirective(const char * = nullptr) const { return false; }
  virtual bool IsIdentifier() const { return false; }
  virtual bool IsLabel() const { return false; }
  virtual bool IsNewline() const { return false; }
  virtual bool IsPunctuation(const char * = nullptr) const { return false; }
  virtual bool IsRegister() const { return false; }
  virtual bool IsString() const { return false; }
  virtual bool Is(const char *) const { return false; }
  virtual bool IsWhitespace() const { return false; }

  void GetPosition(Position *out) const { *out = position; }
  void EndPosition(Position *out, int tabWidth) const;  // just after the text

  const Token *token;
  std::string text;
  Position position;
  int index = 0;  // 1 for a lexer's first lexeme
};

// A lexeme that answers the class questions from its token's class number
// (the numbering both dialects share); text comparisons ignore case.
class ClassedLexeme : public Lexeme {
 public:
  using Lexeme::Lexeme;
  bool IsComment() const override { return Class() == ASM_TOKEN_COMMENT; }
  bool IsDirective(const char *name = nullptr) const override;
  bool IsIdentifier() const override { return Class() == ASM_TOKEN_IDENTIFIER; }
  bool IsLabel() const override { return Class() == ASM_TOKEN_LABEL; }
  bool IsNewline() const override { return Class() == ASM_TOKEN_NEWLINE; }
  bool IsPunctuation(const char *text = nullptr) const override;
  bool IsRegister() const override { return Class() == ASM_TOKEN_REGISTER; }
  bool IsString() const override { return Class() == ASM_TOKEN_STRING; }
  bool Is(const char *text) const override;
  bool IsWhitespace() const override { return Class() == ASM_TOKEN_WHITESPACE; }
  int Class() const { return token ? token->Id() : 0; }
};

class Macro;

class Lexer {
 public:
  explicit Lexer(const File *file);  // keeps a copy of the file, or none
  virtual ~Lexer();
  Lexer(const Lexer &) = delete;
  Lexer &operator=(const Lexer &) = delete;

  virtual int KeywordCode(const Lexeme *) const { return 0; }

  Lexeme *First();
  Lexeme *Next(const Lexeme *after = nullptr);      // none at the end; the current lexeme then stays
  Lexeme *Previous(const Lexeme *before = nullptr);  // none before the first
  Lexeme *Current() const { return current_; }
  bool AtLast() const { return current_ && current_->index == int(lexemes_.size()); }
  void AddLexeme(Lexeme *lexeme);  // takes it over and numbers it

  int Count() const { return int(lexemes_.size()); }
  int Capacity() const { return capacity_; }
  const File *GetFile() const { return hasFile_ ? &file_ : nullptr; }

  Lexer *below = nullptr;    // set by the preprocessor's stack
  Macro *macro = nullptr;    // the macro whose expansion this lexer reads, on the stack
  bool spent = false;        // its last lexeme was consumed: nothing of it is left to deliver
  LexerState state;

 private:
  File file_;
  bool hasFile_;
  std::vector<Lexeme *> lexemes_;
  int capacity_ = 0;
  Lexeme *current_ = nullptr;
};

// Copies text[from, to) to *out. Verbatim: unchanged, the position stays.
// Otherwise an LF starts the next line at column 1, and a tab moves the
// column to the next multiple of the tab width, becoming blanks when tabs are
// expanded and that moves it by more than one.
void asmCopyText(const char *text, size_t from, size_t to, bool verbatim, int tabWidth, int expandTabs, int *line,
                 int *column, std::string *out);

// A macro definition text cut into its parts: name, optional parameter list, value.
struct MacroDefinition {
  std::string name;
  bool hasParameterList = false;
  std::vector<std::string> parameters;
  std::string value;
};
MacroDefinition asmParseDefinition(const char *text);
