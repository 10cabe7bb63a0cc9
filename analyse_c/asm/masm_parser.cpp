// The parser only walks: every step leaves the current lexeme where it stops
// and the main loop goes on from there. An include line is finished before
// the file is included, so the included file's first lexeme starts a
// statement. A line end stops the parameter list unless it follows a ','.
#include "analyse_c/asm/masm_parser.h"

#include "analyse_c/asm/masm_tables.h"
#include "analyse_c/asm/preprocessor.h"
#include "analyse_c/asm/symbol_table.h"

void MasmParser::Run(const File &file) {
  MasmSymbolTable table(record_);
  MasmPreprocessor pp(record_, message_, search_, &table, file);
  pp_ = &pp;
  table_ = &table;
  pp.SetSaveMacroExpansions(saveExpansions_);
  for (const std::string &d : defines_) table.DefineMacro(d.c_str());
  current_ = pp.Current();
  while (current_) {
    if (current_->IsDirective()) {
      if (Code(current_) == MASM_DIRECTIVE_INCLUDE)
        Include();
      else
        Tail();
    } else if (current_->IsIdentifier()) {
      Identifier();
    } else {
      Advance();
    }
  }
  pp_ = nullptr;
  table_ = nullptr;
}

int MasmParser::Code(const Lexeme *lexeme) const {
  Lexer *lexer = pp_->CurrentLexer();
  return lexer ? lexer->KeywordCode(lexeme) : 0;
}

void MasmParser::Advance() { current_ = pp_->Next(0); }

void MasmParser::Tail() {
  while (current_ && !current_->IsNewline()) {
    if (current_->IsIdentifier()) table_->Use(current_->position, current_->text.c_str());
    Advance();
  }
}

void MasmParser::Include() {
  Advance();
  if (!current_) return;
  if (current_->Is("<")) Advance();
  if (!current_) return;
  std::string name;
  Position at = current_->position;
  if (current_->IsString()) name = current_->text;
  // The rest of the line, without leaving the file: its last lexeme stays current.
  while (current_ && !current_->IsNewline()) {
    if (current_->IsIdentifier()) table_->Use(current_->position, current_->text.c_str());
    Lexer *lexer = pp_->CurrentLexer();
    if (lexer && lexer->AtLast()) break;
    Advance();
  }
  if (!name.empty()) pp_->IncludeFile(name.c_str(), at, 0);
  current_ = pp_->Current();
  if (current_ && current_->IsWhitespace()) Advance();
}

void MasmParser::Identifier() {
  const Lexeme *name = current_;
  Advance();
  const Lexeme *after = current_;
  if (current_ && current_->IsDirective()) {
    int code = Code(current_);
    if (code == MASM_DIRECTIVE_ENDP) {
      table_->Endp(current_->position);
      Tail();
    } else if (code == MASM_DIRECTIVE_PROC) {
      Procedure(name);
    }
  }
  if (current_ && current_ == after) Advance();
}

void MasmParser::Procedure(const Lexeme *name) {
  table_->Proc(name);
  Advance();
  while (current_) {
    if (current_->Is("<")) {
      Advance();
      for (int depth = 1; current_ && depth > 0; Advance()) {
        if (current_->Is("<")) depth++;
        if (current_->Is(">")) depth--;
      }
    } else if (current_->IsDirective() || current_->IsRegister() || current_->Is("private") ||
               current_->Is("export") || current_->Is("uses")) {
      Advance();
    } else {
      break;
    }
  }
  Parameters();
  Tail();
}

// After a ',': passes a comment and the one line end right after it.
bool MasmParser::PassCommaLineEnd() {
  Advance();
  if (current_ && current_->IsComment()) Advance();
  if (current_ && current_->IsNewline()) Advance();
  return current_ != nullptr;
}

void MasmParser::Parameters() {
  while (current_ && !current_->IsNewline() && !current_->IsComment()) {
    if (current_->Is(",")) {
      if (!PassCommaLineEnd()) return;
      continue;
    }
    if (!current_->IsIdentifier() && !current_->IsLabel()) {
      Advance();  // a distance, language or number: no parameter
      continue;
    }
    const Lexeme *name = current_;
    Advance();
    while (current_ && !current_->Is(":") && !current_->IsNewline() && !current_->IsComment() &&
           !current_->Is(","))
      Advance();
    if (!current_ || !current_->Is(":")) {
      table_->Parameter(name, nullptr, nullptr);
      continue;
    }
    Advance();
    std::string type;
    const Lexeme *typeName = nullptr;
    while (current_ && !current_->Is(",") && !current_->IsNewline() && !current_->IsComment()) {
      type += current_->text;
      if (current_->IsIdentifier()) typeName = current_;
      current_ = pp_->Next(1);
    }
    table_->Parameter(name, type.c_str(), typeName);
  }
}
