// The preprocessor of the dialects with '#' directives: conditional groups
// with their inactive line ranges, #define, #undef and #include, and macro
// calls expanded through the symbol table's macros. Ia64Preprocessor reads
// its files and expansions with IA64 lexers.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/preprocessor.h"

class DirectivePreprocessor : public Preprocessor {
 public:
  using Preprocessor::Preprocessor;
  ~DirectivePreprocessor() override;
  Lexeme *NextLexeme() override;
  bool Inactive() const { return !conditions_.empty() && conditions_.back().state != kTaken; }

 protected:
  void FileEnding(Lexer *lexer) override;
  void DropConditions() { conditions_.clear(); }

 private:
  // States of one open '#if' group: taken (active), none taken yet, or done
  // (a group was taken, or the whole '#if' stands in inactive code).
  enum { kTaken = 0, kPending = 1, kDone = 2 };
  struct Condition {
    int state;
    int firstLine;  // of the inactive range it is in
  };
  enum { kNotMacro, kPushed, kPushedEmpty };

  Lexeme *Directive(int code, Lexeme *lexeme);
  Lexeme *SkipLine();
  bool Advance();      // the current lexer's next lexeme; false (the lexer spent) at its end
  bool AdvanceOver();  // Advance, then past whitespace and comments on the same lexer
  Lexeme *GoOn();      // pops spent lexers and processes the lexeme below
  std::string LineText();
  int Evaluate(const char *prefix);
  int CurrentLine(int fallback) const;
  int ProcessMacro();
  bool Expanding(const Macro *macro) const;

  Lexeme *DoIf(bool ifdef, bool negate);
  Lexeme *DoElif(int line);
  Lexeme *DoElse(int line);
  Lexeme *DoEndif(int line);
  Lexeme *DoDefine(int line);
  Lexeme *DoUndef(int line);
  Lexeme *DoInclude(const Position &at);
  Lexeme *BadFormat(int line, const char *directive, bool more);

  void Open(int state, int line);
  void SetState(int state, int line);
  void AddRange(int first, int last);

  std::vector<Condition> conditions_;
};

class Ia64Preprocessor : public DirectivePreprocessor {
 public:
  // Starts on the file at once.
  Ia64Preprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table, const File &file);
  ~Ia64Preprocessor() override;
  Lexer *LexerForText(const char *text, int line, int column, int tabWidth) override;
  Lexer *LexerForFile(const File &file) override;
};

// The file an include names by a quoted text: the text without its quotes. A
// string stops before a line end, so the closing quote may be missing.
std::string asmQuotedName(const std::string &text);
