// The MASM statement parser: walks the preprocessed lexemes of one file and
// reports procedures with their parameters, procedure ends and the names
// used in directive statements to the symbol table; include statements go
// to the preprocessor.
#pragma once

#include <string>
#include <vector>

#include "analyse_c/asm/asm_parser.h"
#include "analyse_c/asm/lexer.h"

class Preprocessor;
class MasmSymbolTable;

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
