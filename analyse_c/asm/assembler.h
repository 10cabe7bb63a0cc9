// The assembly analyser's front: one object per analysis run (and one for
// the publisher's colouring), made by dialect name. It owns the include
// search and the project defines, lends its lexers, and analyses one file at
// a time into the record sink.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyse_c/asm/include_search.h"
#include "analyse_c/asm/lexer.h"

class Message;
class Record;
class Token;

class Assembler {
 public:
  Assembler();
  virtual ~Assembler();
  virtual int TokenClasses(const Token **tokens) = 0;  // the class count; *tokens the process-wide array
  // A lexer over text (the caller deletes it); line 0 lexes verbatim, every lexeme at the start position.
  virtual Lexer *NewLexer(const char *text, const LexerState &state, int line, int column, int tabWidth,
                          int expandTabs) = 0;
  virtual int Analyse(const File &file, Message *message, Record *record) = 0;  // 0

  void AddProjectDefine(const char *text);
  void AddProjectFile(const char *path) { search_->AddProjectFile(path); }
  void AddPath(const char *text) { search_->AddPath(text); }
  void AddSystemPath(const char *text) { search_->AddSystemPath(text); }
  void SetSearchReplace(int count, const char *const *searches, const char *const *replaces) {
    search_->SetSearchReplace(count, searches, replaces);
  }
  void SetLazyInclude(int on) { search_->SetLazyInclude(on); }
  void SetNoCaseInclude(int on) { search_->SetNoCaseInclude(on); }
  void SetSystemAsUserInclude(int on) { search_->SetSystemAsUserInclude(on); }
  void SetSaveMacroExpansions(int on) { saveExpansions_ = on; }
  IncludeSearch *Search() { return search_.get(); }

 protected:
  std::unique_ptr<IncludeSearch> search_;
  std::vector<std::string> defines_;
  int saveExpansions_ = 0;
};

class MasmAssembler : public Assembler {
 public:
  int TokenClasses(const Token **tokens) override;
  Lexer *NewLexer(const char *text, const LexerState &state, int line, int column, int tabWidth,
                  int expandTabs) override;
  int Analyse(const File &file, Message *message, Record *record) override;
};

class Ia64Assembler : public Assembler {
 public:
  int TokenClasses(const Token **tokens) override;
  Lexer *NewLexer(const char *text, const LexerState &state, int line, int column, int tabWidth,
                  int expandTabs) override;
  int Analyse(const File &file, Message *message, Record *record) override;
};

Assembler *asmCreate(const char *name);  // "Intel IA64" or "MASM IA32", any case; else null
