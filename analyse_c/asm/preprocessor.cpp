// Includes are guarded: a file already open on the stack (compared by real
// path) is not opened again, nor any file once 200 are open, so files that
// include themselves or each other cannot fill memory. A lexer without
// lexemes (an empty or unreadable file) is popped as soon as it is pushed, so
// its file still begins and ends and the includer goes on.
#include "analyse_c/asm/preprocessor.h"

#include <climits>
#include <cstdlib>

#include "analyse_c/asm/entity.h"
#include "analyse_c/asm/include_search.h"
#include "analyse_c/asm/masm_lexer.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/symbol_table.h"
#include "analyse_c/asm/trace.h"
#include "base/file.h"

namespace {

// Keeps a stack of lexers linked through their below pointers and hands out lexemes from the top
// one. Next steps the top lexer and, when it runs out, pops it and goes on in the one beneath.
// IncludeFile resolves a name and pushes a lexer for the file. PopLexer reports the end of a file
// to the table and the message sink, so a file must have been started in the table before its
// lexer is pushed. Only lexers of files count towards the limit.
constexpr int kMaxOpenFiles = 200;

// A path that cannot be resolved is compared as it was given.
std::string realPath(const std::string &path) {
  char real[PATH_MAX];
  return realpath(path.c_str(), real) ? std::string(real) : path;
}

}  // namespace

Preprocessor::Preprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table)
    : record_(record), message_(message), search_(search), table_(table) {}

// Frees popped lexers only, so Finish must have run before. It cannot be called here, because the
// dialect's part is already destroyed and FileEnding would no longer reach its override.
Preprocessor::~Preprocessor() {
  for (Lexer *l : retired_) delete l;
}

void Preprocessor::Finish() {
  while (lexer_) PopLexer();
  if (recording_) recording_ = nullptr;
}

void Preprocessor::Start(const File &file) {
  if (message_) message_->InfoBeginFile(file.path.c_str());
  if (table_) table_->StartFile(file, 1);
  Lexer *lexer = LexerForFile(file);
  lexer->below = lexer_;
  lexer_ = lexer;
  depth_++;
  if (!lexer->First()) {
    PopLexer();  // nothing to read: the file still begins and ends
    return;
  }
  NextLexeme();
}

Lexeme *Preprocessor::Current() const { return lexer_ ? lexer_->Current() : nullptr; }

Lexeme *Preprocessor::Next(int keepWhitespace) {
  while (true) {
    if (!lexer_) return nullptr;
    if (!lexer_->Next()) {
      PopLexer();
      // The lexer beneath is not stepped: the lexeme it stood on when the other was pushed is
      // handed out now, unless that lexer is marked spent and is popped as well.
      if (!PopSpent() || !lexer_->Current()) return nullptr;
    }
    Lexeme *lexeme = NextLexeme();
    if (!lexeme) return nullptr;
    if (keepWhitespace || !lexeme->IsWhitespace()) return lexeme;
  }
}

void Preprocessor::PushLexer(const Position &position, Lexer *lexer, Macro *macro) {
  if (!lexer) return;
  // A macro pushed while another is being recorded does not start a record of its own.
  if (saveExpansions_ && macro && !recording_) {
    recording_ = macro;
    recordingAt_ = position;
    recorded_.clear();
  }
  if (lexer->GetFile() && message_) message_->InfoBeginFile(lexer->GetFile()->path.c_str());
  lexer->below = lexer_;
  lexer_ = lexer;
  if (lexer->GetFile()) depth_++;
  if (!lexer->First()) {
    PopLexer();
    return;
  }
  NextLexeme();
}

void Preprocessor::PopLexer() {
  Lexer *lexer = lexer_;
  if (!lexer) return;
  if (recording_ && !lexer->GetFile()) {
    if (record_)
      record_->AddMacroExpansion(recording_->Name(), recorded_.c_str(), recordingAt_.line, recordingAt_.column);
    recorded_.clear();
    recording_ = nullptr;
  }
  if (lexer->GetFile()) {
    FileEnding(lexer);
    if (message_) message_->InfoEndFile(nullptr);
    if (table_) table_->EndFile();
    depth_--;
  }
  lexer_ = lexer->below;
  retired_.push_back(lexer);
}

bool Preprocessor::PopSpent() {
  while (lexer_ && lexer_->spent) PopLexer();
  return lexer_ != nullptr;
}

bool Preprocessor::IsOpen(const std::string &path) const {
  std::string real = realPath(path);
  for (const Lexer *l = lexer_; l; l = l->below)
    if (l->GetFile() && realPath(l->GetFile()->path) == real) return true;
  return false;
}

void Preprocessor::IncludeFile(const char *name, const Position &position, int system) {
  if (!name || !*name) return;
  const char *including = position.file ? position.file->path.c_str() : nullptr;
  std::string path;
  while (true) {
    path = search_ ? search_->Lookup(name, including, system) : std::string();
    if (!path.empty()) break;
    int before = search_ ? search_->PathCount() : 0;
    if (message_) message_->ErrorMissingInclude(position, name);
    // The lookup is repeated only if the number of search paths grew while the miss was reported.
    // A count that goes from 2 to 3 gives one more try; if it then stays at 3, the loop ends with
    // an empty path.
    if (!search_ || search_->PathCount() <= before) break;
  }
  bool found = !path.empty();
  if (!found) path = name;
  // Comes before the checks below, so an include that is missing or skipped is still reported to
  // the table; a missing one goes by the name as written.
  if (table_) table_->Include(position, path.c_str(), found);
  if (!found || !filIsFile(path.c_str())) return;
  if (IsOpen(path) || depth_ >= kMaxOpenFiles) {
    if (asmTrace.include) asmTracePrint("Include: Skip '" + path + "' (already open or too deep)\n");
    return;
  }
  File file{path, 8};
  // Must come before the push, because PushLexer pops an empty file at once and that already calls
  // EndFile.
  if (table_) table_->StartFile(file, search_ ? search_->IsProjectFile(path.c_str()) : 0);
  PushLexer(position, LexerForFile(file), nullptr);
}

MasmPreprocessor::MasmPreprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table,
                                   const File &file)
    : Preprocessor(record, message, search, table) {
  // Start needs LexerForFile and NextLexeme, which are pure virtual in the base, so it can run
  // only from this constructor and not from the base's.
  Start(file);
}

MasmPreprocessor::~MasmPreprocessor() { Finish(); }

Lexer *MasmPreprocessor::LexerForText(const char *text, int, int, int tabWidth) {
  return new MasmLexer(text, tabWidth, 1);
}

Lexer *MasmPreprocessor::LexerForFile(const File &file) { return new MasmLexer(file, 1); }

Lexeme *MasmPreprocessor::NextLexeme() {
  Lexeme *lexeme = Current();
  if (!lexeme) return nullptr;
  if (lexeme->IsNewline() && message_) message_->Line(lexeme->position.line);
  return lexeme;
}
