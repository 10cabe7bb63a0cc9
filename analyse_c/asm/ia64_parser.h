// The IA64 statement parser: walks the stream the IA64 preprocessor delivers
// for one file and reports labels, procedures and their ends, symbol
// visibility, sections, assignments and equates, branch targets, types and
// uses to the symbol table; ".include" statements go to the preprocessor and
// every line end at statement level to the message sink.
#pragma once

#include <string>

#include "analyse_c/asm/asm_parser.h"
#include "analyse_c/asm/lexer.h"

class Ia64Preprocessor;
class Ia64SymbolTable;

class Ia64Parser : public AsmParser {
 public:
  using AsmParser::AsmParser;
  ~Ia64Parser() override;
  // table: the symbol table to report to (kept by the caller), or null for one of its own.
  void Run(const File &file, Ia64SymbolTable *table = nullptr);

 private:
  void Advance();
  bool StatementEnds() const;
  void Tail();
  void DirectiveStatement();
  void IdentifierList(void (Ia64SymbolTable::*operation)(const Position &, const char *));
  void BuiltinSection(const char *name, const char *flags, const char *type);
  void EndOfProcedure();
  void SectionStatement(bool push);
  void Include();
  void TypeStatement();
  void Branch();
  void LabelStep();
  void IdentifierStep();

  Ia64Preprocessor *pp_ = nullptr;
  Ia64SymbolTable *table_ = nullptr;
  Lexeme *current_ = nullptr;
  bool fresh_ = false;  // the current lexeme came from an include: act on it before advancing
  int tabWidth_ = 8;
};
