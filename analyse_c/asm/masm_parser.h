// The MASM statement parser: walks the preprocessed lexemes of one file and
// reports procedures with their parameters, procedure ends and the names
// used in directive statements to the symbol table; include statements go
// to the preprocessor.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/lexer.h"

class Message;
class Record;
class IncludeSearch;
class Preprocessor;
class MasmSymbolTable;

class AsmParser {
 public:
  AsmParser(Message *message, Record *record, IncludeSearch *search)
      : message_(message), record_(record), search_(search) {}
  virtual ~AsmParser() = default;
  void AddProjectDefine(const char *text) {
    if (text) defines_.emplace_back(text);
  }
  void SetSaveMacroExpansions(int on) { saveExpansions_ = on; }

 protected:
  Message *message_;
  Record *record_;
  IncludeSearch *search_;
  std::vector<std::string> defines_;
  int saveExpansions_ = 0;
};

class MasmParser : public AsmParser {
 public:
  using AsmParser::AsmParser;
  void Run(const File &file);

 private:
  void Advance();
  void Tail();
  void Include();
  void Identifier();
  void Procedure(const Lexeme *name);
  void Parameters();
  bool PassCommaLineEnd();
  int Code(const Lexeme *lexeme) const;

  Preprocessor *pp_ = nullptr;
  MasmSymbolTable *table_ = nullptr;
  Lexeme *current_ = nullptr;
};
