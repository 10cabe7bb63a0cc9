// The main loop acts on a lexeme by its class and then advances; each step
// leaves the current lexeme where it stops, so the loop advances past that
// one (a line end there still reaches the message sink). An ".include" line
// is finished before the file is included, so the included file's first
// lexeme starts a statement.
#include "analyse_c/asm/ia64_parser.h"

#include <memory>

#include "analyse_c/asm/directive_preprocessor.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/symbol_table.h"
#include "base/str.h"

namespace {

// Turns a stream of classed lexemes into calls on a symbol table. Run sets up the preprocessor and
// the table, then hands each lexeme to a step chosen by its class, and the step reads on through
// Advance until it has what it needs or the statement ends. The steps share current_, pp_ and
// table_, which are usable only while Run is active. Several steps keep lexeme pointers across
// Advance, so lexemes must stay alive at least until their statement has been reported.
int classOf(const Lexeme *l) { return l && l->token ? l->token->Id() : 0; }

struct Builtin {
  const char *name, *flags, *type;
};
const Builtin kBuiltinSections[] = {
    {".text", "ax", "progbits"},  {".data", "wa", "progbits"},  {".sdata", "was", "progbits"},
    {".bss", "wa", "nobits"},     {".sbss", "was", "nobits"},   {".rodata", "a", "progbits"},
    {".comment", "", "progbits"},
};

}  // namespace

Ia64Parser::~Ia64Parser() = default;

void Ia64Parser::Run(const File &file, Ia64SymbolTable *given) {
  std::unique_ptr<Ia64SymbolTable> own;
  Ia64SymbolTable *table = given;
  if (!table) {
    own = std::make_unique<Ia64SymbolTable>(record_);
    table = own.get();
  }
  // The project's macros exist before the first lexeme is read, so a file may begin with one.
  for (const std::string &d : defines_) table->DefineMacro(d.c_str());
  // The preprocessor, and a table made here, live only as long as this call, which is why pp_ and
  // table_ are set to null again at the end.
  Ia64Preprocessor pp(record_, message_, search_, table, file);
  pp.SetSaveMacroExpansions(saveExpansions_);
  pp_ = &pp;
  table_ = table;
  tabWidth_ = file.tabWidth;
  current_ = pp.Current();
  if (current_ && current_->IsWhitespace()) Advance();
  while (current_) {
    // Cleared before every step, so that only an include made in this very pass can hold back the
    // advance below.
    fresh_ = false;
    switch (classOf(current_)) {
      case ASM_TOKEN_DIRECTIVE: DirectiveStatement(); break;
      case ASM_TOKEN_MNEMONIC:
        if (strNICmp(current_->text.c_str(), "br.", 3) == 0)
          Branch();
        else
          Tail();
        break;
      case ASM_TOKEN_LABEL: LabelStep(); break;
      case ASM_TOKEN_IDENTIFIER: IdentifierStep(); break;
      default: break;
    }
    if (fresh_) continue;
    if (current_ && current_->IsNewline() && message_) message_->Line(current_->position.line);
    Advance();
  }
  pp_ = nullptr;
  table_ = nullptr;
}

void Ia64Parser::Advance() { current_ = pp_->Next(0); }

// The loops below ask this before they read current_, so a null at the end of the stream closes a
// statement just as a line end does.
bool Ia64Parser::StatementEnds() const {
  return !current_ || current_->IsNewline() || (!current_->text.empty() && current_->text[0] == ';');
}

// Begins with the current lexeme and not the next one, so a caller that has already moved on loses
// nothing.
void Ia64Parser::Tail() {
  for (; !StatementEnds(); Advance())
    if (current_->IsIdentifier()) table_->Use(current_->position, current_->text.c_str());
}

// Compares the word without regard to case and hands over to the matching step. A directive that
// matches nothing returns with current_ unmoved; the main loop then walks its operands one by one,
// so the name in ".size foo" still arrives at IdentifierStep and counts as a use.
void Ia64Parser::DirectiveStatement() {
  const std::string &d = current_->text;
  struct Listed {
    const char *word;
    void (Ia64SymbolTable::*operation)(const Position &, const char *);
  };
  // A new entry takes effect only if the lexer classes the word as a Directive, so it must stand
  // in the directive table as well.
  static const Listed kLists[] = {
      {".proc", &Ia64SymbolTable::Proc},         {".global", &Ia64SymbolTable::Global},
      {".local", &Ia64SymbolTable::Local},       {".weak", &Ia64SymbolTable::Weak},
      {".protected", &Ia64SymbolTable::Protected}, {".hidden", &Ia64SymbolTable::Hidden},
      {".export", &Ia64SymbolTable::Export},
  };
  for (const Listed &l : kLists)
    if (strICmp(d.c_str(), l.word) == 0) return IdentifierList(l.operation);
  for (const Builtin &b : kBuiltinSections)
    if (strICmp(d.c_str(), b.name) == 0) return BuiltinSection(b.name, b.flags, b.type);
  if (strICmp(d.c_str(), ".endp") == 0) return EndOfProcedure();
  if (strICmp(d.c_str(), ".section") == 0) return SectionStatement(false);
  if (strICmp(d.c_str(), ".pushsection") == 0) return SectionStatement(true);
  if (strICmp(d.c_str(), ".popsection") == 0 || strICmp(d.c_str(), ".previous") == 0) {
    if (strICmp(d.c_str(), ".popsection") == 0)
      table_->PopSection(current_->position);
    else
      table_->Previous(current_->position);
    Advance();
    return Tail();
  }
  if (strICmp(d.c_str(), ".include") == 0) return Include();
  if (strICmp(d.c_str(), ".type") == 0) return TypeStatement();
}

// Reports each identifier on its own and passes over the commas: ".global a, b" makes two calls,
// for a and for b.
void Ia64Parser::IdentifierList(void (Ia64SymbolTable::*operation)(const Position &, const char *)) {
  for (Advance(); !StatementEnds(); Advance())
    if (current_->IsIdentifier()) (table_->*operation)(current_->position, current_->text.c_str());
}

// The section gets its name from the table and not from the source, so ".TEXT" is reported as
// ".text". The call comes before Advance because the position wanted is that of the directive.
void Ia64Parser::BuiltinSection(const char *name, const char *flags, const char *type) {
  table_->Section(current_->position, name, flags, type, nullptr);
  Advance();
  Tail();
}

// The procedure ends where its statement ends: at the line end or ';', else after its last lexeme.
void Ia64Parser::EndOfProcedure() {
  Position end;
  // Sets a value for the case where ".endp" is the last lexeme of the stream and the loop never
  // runs.
  current_->EndPosition(&end, tabWidth_);
  for (Advance(); !StatementEnds(); Advance()) current_->EndPosition(&end, tabWidth_);
  if (current_) end = current_->position;
  table_->Endp(end);
}

// ".pushsection" takes a Directive as its name too (".pushsection .text"), as ".section" does, so a
// later ".popsection" pairs with it.
void Ia64Parser::SectionStatement(bool push) {
  // The operands are told apart by class and order, not by commas: the first word is the name, the
  // first string the flags, the second string the type and the first constant the word. Further
  // ones are ignored, and those not given are passed as null.
  const Lexeme *name = nullptr, *flags = nullptr, *type = nullptr, *word = nullptr;
  for (Advance(); !StatementEnds(); Advance()) {
    int cls = classOf(current_);
    if (!name && (cls == ASM_TOKEN_IDENTIFIER || cls == ASM_TOKEN_DIRECTIVE))
      name = current_;
    else if (cls == ASM_TOKEN_STRING && !flags)
      flags = current_;
    else if (cls == ASM_TOKEN_STRING && !type)
      type = current_;
    else if (cls == ASM_TOKEN_CONSTANT && !word)
      word = current_;
  }
  if (!name) return;
  auto text = [](const Lexeme *l) { return l ? l->text.c_str() : nullptr; };
  if (push)
    table_->PushSection(name->position, name->text.c_str(), text(flags), text(type), text(word));
  else
    table_->Section(name->position, name->text.c_str(), text(flags), text(type), text(word));
}

void Ia64Parser::Include() {
  Advance();
  while (!StatementEnds() && !current_->IsString()) Advance();
  if (StatementEnds()) return;
  // Name and position are copied now, because the loop below moves current_ away from the string.
  std::string name = asmQuotedName(current_->text);
  Position at = current_->position;
  // The rest of the line, without leaving the file: its last lexeme stays current.
  for (;;) {
    Lexer *lexer = pp_->CurrentLexer();
    // Advancing from the last lexeme would leave this file before the include is made, so the walk
    // stops on it.
    if (lexer && lexer->AtLast()) break;
    Advance();
    if (StatementEnds()) break;
    if (current_->IsIdentifier()) table_->Use(current_->position, current_->text.c_str());
  }
  if (name.empty()) return;
  pp_->IncludeFile(name.c_str(), at, 0);
  // The include changes what the preprocessor delivers, so the lexeme held until now must be
  // fetched anew.
  current_ = pp_->Current();
  if (current_ && current_->IsWhitespace()) Advance();
  fresh_ = true;
}

// For ".type foo, @function" the first loop stops just behind foo, and the second passes the comma
// and takes "@function", which the lexer classes as a constant. Nothing is reported unless both
// are found.
void Ia64Parser::TypeStatement() {
  const Lexeme *name = nullptr, *type = nullptr;
  for (Advance(); !StatementEnds() && !name; Advance())
    if (current_->IsIdentifier()) name = current_;
  for (; !StatementEnds() && !type; Advance())
    if (current_->IsIdentifier() || classOf(current_) == ASM_TOKEN_CONSTANT) type = current_;
  if (name && type) table_->Type(name->position, name->text.c_str(), type->text.c_str());
}

// Registers have a class of their own, so in "br.call.sptk.many b0 = foo" only foo is reported as
// a call.
void Ia64Parser::Branch() {
  for (Advance(); !StatementEnds(); Advance())
    if (current_->IsIdentifier()) table_->Call(current_->position, current_->text.c_str());
}

void Ia64Parser::LabelStep() {
  const Lexeme *label = current_;
  Advance();  // to its ':'
  Advance();
  // A second ':' makes the label global, as in "foo::".
  bool global = current_ && !current_->text.empty() && current_->text[0] == ':';
  if (global) Advance();
  table_->Label(label->position, label->text.c_str(), global);
}

// Looks one lexeme ahead to tell a definition from a use. For "a == b + 4" it first reports b as
// used and then a as an equate with the collected value; with a single '=' the last call is
// Assign.
void Ia64Parser::IdentifierStep() {
  const Lexeme *name = current_;
  Advance();
  if (!current_ || current_->text.empty() || current_->text[0] != '=') {
    table_->Use(name->position, name->text.c_str());
    return Tail();
  }
  bool equate = current_->text.size() > 1 && current_->text[1] == '=';
  std::string value;
  for (Advance(); !StatementEnds(); Advance()) {
    if (!current_->IsComment()) value += current_->text;
    if (current_->IsIdentifier()) table_->Use(current_->position, current_->text.c_str());
  }
  if (equate)
    table_->Equate(name->position, name->text.c_str(), value.c_str());
  else
    table_->Assign(name->position, name->text.c_str(), value.c_str());
}
