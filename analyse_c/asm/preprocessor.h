// The assembler preprocessor: one stream of lexemes for a file, with the
// lexemes of included files spliced in where the include stands. It keeps a
// stack of lexers and tells the symbol table and the message sink about files
// begun and ended. Popped lexers stay alive until the preprocessor goes,
// because their lexemes may still be in use.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/lexer.h"

class Record;
class Message;
class IncludeSearch;
class SymbolTable;
class Macro;

class Preprocessor {
 public:
  Preprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table);
  virtual ~Preprocessor();  // dialects call Finish in their destructors
  Preprocessor(const Preprocessor &) = delete;
  Preprocessor &operator=(const Preprocessor &) = delete;

  void Start(const File &file);
  Lexeme *Current() const;
  Lexeme *Next(int keepWhitespace);
  void IncludeFile(const char *name, const Position &position, int system);
  void SetSaveMacroExpansions(int on) { saveExpansions_ = on; }
  void PushLexer(const Position &position, Lexer *lexer, Macro *macro);
  void PopLexer();
  Lexer *CurrentLexer() const { return lexer_; }

  // The value of an '#if' expression text: 32-bit, wrapping, never failing.
  static int Eval(const char *text);

  virtual Lexer *LexerForText(const char *text, int line, int column, int tabWidth) = 0;
  virtual Lexer *LexerForFile(const File &file) = 0;
  virtual Lexeme *NextLexeme() = 0;

 protected:
  void Finish();  // pops every lexer still on the stack (ending their files)
  // A file's lexer is about to be popped, before its records are flushed.
  virtual void FileEnding(Lexer *) {}
  // Pops the lexers whose last lexeme was consumed; false when none is left.
  bool PopSpent();
  bool Recording() const { return recording_ != nullptr; }
  void AppendRecorded(const std::string &text) {
    if (recording_) recorded_ += text;
  }
  Record *record_;
  Message *message_;
  IncludeSearch *search_;
  SymbolTable *table_;

 private:
  bool IsOpen(const std::string &path) const;
  Lexer *lexer_ = nullptr;
  std::vector<Lexer *> retired_;
  int depth_ = 0;
  int saveExpansions_ = 0;
  Macro *recording_ = nullptr;
  Position recordingAt_;
  std::string recorded_;
};

class MasmPreprocessor : public Preprocessor {
 public:
  // Starts on the file at once.
  MasmPreprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table, const File &file);
  ~MasmPreprocessor() override;
  Lexer *LexerForText(const char *text, int line, int column, int tabWidth) override;
  Lexer *LexerForFile(const File &file) override;
  Lexeme *NextLexeme() override;
};
