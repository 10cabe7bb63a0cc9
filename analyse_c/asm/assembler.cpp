// Each file's analysis makes its own parser, preprocessor and symbol table,
// so nothing of one file is visible in the next.
#include "analyse_c/asm/assembler.h"

#include "analyse_c/asm/ia64_lexer.h"
#include "analyse_c/asm/ia64_parser.h"
#include "analyse_c/asm/masm_lexer.h"
#include "analyse_c/asm/masm_parser.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/trace.h"
#include "base/str.h"

// Keeps the settings of a whole analysis run and applies them to one file after another. The
// project defines and the macro-expansion flag are gathered here and copied into a new parser for
// each file, so they must be set before Analyse is called. The include search is shared instead:
// each parser borrows the same object through a raw pointer, and the assembler stays its owner.
Assembler::Assembler() : search_(std::make_unique<IncludeSearch>()) { asmDebugInit(); }

Assembler::~Assembler() = default;

void Assembler::AddProjectDefine(const char *text) {
  if (text) defines_.emplace_back(text);
}

int MasmAssembler::TokenClasses(const Token **tokens) { return masmTokens(tokens); }

Lexer *MasmAssembler::NewLexer(const char *text, const LexerState &state, int line, int column, int tabWidth,
                               int expandTabs) {
  return new MasmLexer(text, state, line, column, tabWidth, expandTabs);
}

int MasmAssembler::Analyse(const File &file, Message *message, Record *record) {
  MasmParser parser(message, record, search_.get());
  // The flag and the defines go in before Run, since Run works through the file and the parser is
  // gone when Analyse returns.
  parser.SetSaveMacroExpansions(saveExpansions_);
  for (const std::string &d : defines_) parser.AddProjectDefine(d.c_str());
  parser.Run(file);
  return 0;
}

int Ia64Assembler::TokenClasses(const Token **tokens) { return ia64Tokens(tokens); }

Lexer *Ia64Assembler::NewLexer(const char *text, const LexerState &state, int line, int column, int tabWidth,
                               int expandTabs) {
  return new Ia64Lexer(text, state, line, column, tabWidth, expandTabs);
}

int Ia64Assembler::Analyse(const File &file, Message *message, Record *record) {
  Ia64Parser parser(message, record, search_.get());
  parser.SetSaveMacroExpansions(saveExpansions_);
  for (const std::string &d : defines_) parser.AddProjectDefine(d.c_str());
  parser.Run(file);
  return 0;
}

Assembler *asmCreate(const char *name) {
  if (!name) return nullptr;
  // Both dialects are accepted here, even when asmList does not offer the second. The object is
  // not kept, so the caller owns it.
  if (strICmp(name, "Intel IA64") == 0) return new Ia64Assembler;
  if (strICmp(name, "MASM IA32") == 0) return new MasmAssembler;
  return nullptr;
}
