// Directive lines are read with the current lexer directly (so their words
// are not expanded), except the operand of #include, which is taken through
// the stream so that a macro may name the file.
//
// Each inactive range stays in its file: when an included file ends inside
// an inactive group, the range is closed at the file's last line before its
// records are flushed and goes on in the includer from the line after the
// include. A macro is not expanded while a lexer of its own expansion is on
// the stack, so a macro that expands to its own name cannot recurse. A lexer
// whose last lexeme was consumed (by a directive or a macro call) is marked
// spent and popped, so the stream goes on below it and ends only with the
// top file.
#include "analyse_c/asm/directive_preprocessor.h"

#include <cstring>

#include "analyse_c/asm/ia64_lexer.h"
#include "analyse_c/asm/macro_expand.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/symbol_table.h"
#include "analyse_c/asm/trace.h"

namespace {

// Filters the lexemes on their way to the parser: NextLexeme carries out directives, drops
// inactive code after noting the names in it, and replaces a macro call by pushing a lexer over
// its expansion. The stack of open '#if' groups decides what is active, and its state changes
// write the inactive line ranges. Directive handlers normally leave the newline current and return
// it, so the parser still sees the line end. Stepping past a lexer's end only marks it spent; it
// has to be popped before reading goes on below.
enum {
  D_NONE,
  D_DEFINE,
  D_ELIF,
  D_ELSE,
  D_ENDIF,
  D_ERROR,
  D_IF,
  D_IFDEF,
  D_IFNDEF,
  D_INCLUDE,
  D_LINE,
  D_PRAGMA,
  D_UNDEF,
};

// The directive a '#' text names, blanks and tabs after the '#' left out.
int directiveOf(const std::string &text) {
  static const struct {
    const char *word;
    int code;
  } kDirectives[] = {{"define", D_DEFINE}, {"elif", D_ELIF},     {"else", D_ELSE},       {"endif", D_ENDIF},
                     {"error", D_ERROR},   {"if", D_IF},         {"ifdef", D_IFDEF},     {"ifndef", D_IFNDEF},
                     {"include", D_INCLUDE}, {"line", D_LINE}, {"pragma", D_PRAGMA}, {"undef", D_UNDEF}};
  // Starts behind the '#', so the text must not be empty. For "#  ifdef" p stops at 3 and the word
  // is "ifdef"; a lone '#' leaves an empty word, which matches nothing.
  size_t p = 1;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) p++;
  const char *word = text.c_str() + p;
  for (const auto &d : kDirectives)
    if (std::strcmp(word, d.word) == 0) return d.code;
  return D_NONE;
}

bool startsWith(const Lexeme *l, char c) { return l && !l->text.empty() && l->text[0] == c; }

}  // namespace

std::string asmQuotedName(const std::string &text) {
  if (text.empty()) return text;
  std::string name = text.substr(1);
  // The last character goes only if it equals the opening one, so both "a.inc" in full quotes and
  // a text lacking its closing quote give a.inc.
  if (!name.empty() && name.back() == text[0]) name.pop_back();
  return name;
}

DirectivePreprocessor::~DirectivePreprocessor() = default;

// Never moves on to the lexer below, so a directive at the end of an included file cannot read on
// into the includer.
bool DirectivePreprocessor::Advance() {
  Lexer *lexer = CurrentLexer();
  if (!lexer) return false;
  if (lexer->Next()) return true;
  lexer->spent = true;
  return false;
}

bool DirectivePreprocessor::AdvanceOver() {
  if (!Advance()) return false;
  while (Current()->IsWhitespace() || Current()->IsComment())
    if (!Advance()) return false;
  return true;
}

// For directives that used up their lexer's last lexeme: there is no newline to return, so the
// lexeme below is processed in its place.
Lexeme *DirectivePreprocessor::GoOn() {
  if (!PopSpent()) return nullptr;
  return NextLexeme();
}

// Works on the lexeme that is already current and loops until one is fit for the parser. Null
// means that no lexer is left.
Lexeme *DirectivePreprocessor::NextLexeme() {
  for (;;) {
    Lexeme *lexeme = Current();
    if (!lexeme) return nullptr;
    // Newlines pass even in inactive code, and '#' texts go on to the directive check, since an
    // #else or #endif may end the group. Everything else is consumed here.
    if (Inactive() && !startsWith(lexeme, '#') && !lexeme->IsNewline()) {
      if (!lexeme->IsWhitespace() && table_) {
        Macro *macro = table_->LookupMacro(lexeme->text.c_str());
        // The 1 sets this use apart from those in ProcessMacro, which pass 0.
        if (macro && macro->IsDefined())
          table_->UseMacro(lexeme->position, macro, 1);
        else
          table_->InactiveUse(lexeme->position, lexeme->text.c_str());
      }
      if (!Advance() && !PopSpent()) return nullptr;
      continue;
    }
    // During a recording a '#' text is not acted on but treated like any other lexeme.
    if (!Recording() && startsWith(lexeme, '#')) {
      // Relies on D_NONE being 0. In active code an unknown '#' word falls through and reaches the
      // parser.
      if (int code = directiveOf(lexeme->text)) return Directive(code, lexeme);
      if (Inactive()) {  // an unknown '#' word in inactive code is passed over
        if (!Advance() && !PopSpent()) return nullptr;
        continue;
      }
    }
    int pushed = ProcessMacro();
    if (pushed == kPushed) return Current();  // its first lexeme went through here already
    if (pushed == kPushedEmpty) {
      if (!PopSpent()) return nullptr;
      continue;
    }
    // The name of an expanded call never gets here, so it is not part of the recorded text.
    AppendRecorded(lexeme->text);
    return lexeme;
  }
}

Lexeme *DirectivePreprocessor::Directive(int code, Lexeme *lexeme) {
  int line = lexeme->position.line;
  bool inactive = Inactive();
  switch (code) {
    case D_DEFINE: return inactive ? SkipLine() : DoDefine(line);
    case D_ELIF: return DoElif(line);
    case D_ELSE: return DoElse(line);
    case D_ENDIF: return DoEndif(line);
    case D_IF:
    case D_IFDEF:
    case D_IFNDEF:
      if (inactive) {
        // The group is opened only to pair with its own #endif. As kDone it can never become
        // active, which lets Inactive() look at the innermost group alone.
        Open(kDone, line);
        return SkipLine();
      }
      return DoIf(code == D_IFDEF || code == D_IFNDEF, code == D_IFNDEF);
    case D_INCLUDE: return inactive ? SkipLine() : DoInclude(lexeme->position);
    case D_UNDEF: return inactive ? SkipLine() : DoUndef(line);
    default: return SkipLine();
  }
}

// Returns at once when the newline is already current, so handlers may call it wherever they
// stopped on the line. Null means the input ended first.
Lexeme *DirectivePreprocessor::SkipLine() {
  Lexeme *l = Current();
  while (l && !l->IsNewline()) {
    if (l->text == "\\" && !(l = Next(1))) break;  // a backslash continues the line
    l = Next(1);
  }
  return l;
}

// Joins the rest of the line as written and records its identifiers as uses on the way, before any
// expansion hides them. A backslash before a line end vanishes together with that line end; any
// other backslash stays in the text.
std::string DirectivePreprocessor::LineText() {
  std::string text;
  Lexeme *l = Current();
  while (l && !l->IsNewline()) {
    if (l->text == "\\") {
      if (!Advance()) break;
      l = Current();
      if (l->IsNewline()) {  // the line goes on
        if (!Advance()) break;
        l = Current();
        continue;
      }
      text += "\\";
    }
    if (l->IsIdentifier() && l->text != "defined" && table_) table_->UseName(l->position, l->text.c_str(), Inactive());
    text += l->text;
    if (!Advance()) break;
    l = Current();
  }
  return text;
}

// Reads from the current lexeme, so the directive itself must already be passed. The prefix turns
// "#ifdef X" into the text "defined X", so both forms share one path.
int DirectivePreprocessor::Evaluate(const char *prefix) {
  std::string text = prefix;
  text += LineText();
  return Eval(qorasmMacroExpandLine(text.c_str(), table_, nullptr).c_str());
}

int DirectivePreprocessor::CurrentLine(int fallback) const {
  Lexeme *l = Current();
  return l ? l->position.line : fallback;
}

Lexeme *DirectivePreprocessor::DoIf(bool ifdef, bool negate) {
  int line = Current()->position.line;
  int value = Advance() ? Evaluate(ifdef ? "defined " : "") : 0;
  // For #ifndef the test is reversed: an undefined name gives 0, and false != true takes the
  // group.
  bool taken = (value != 0) != negate;
  int at = CurrentLine(line);
  if (taken)
    Open(kTaken, at);
  else
    Open(kPending, at + 1);
  return SkipLine();
}

Lexeme *DirectivePreprocessor::DoElif(int line) {
  bool more = Advance();
  if (conditions_.empty()) return SkipLine();
  int state = conditions_.back().state;
  if (state == kTaken) {
    SetState(kDone, line);
  } else if (state == kPending) {
    // Made active before the condition is read, so its names are recorded as active uses; this
    // also closes the range so far. If the condition is 0, a new range starts below it: "#if 0" on
    // 10, "#elif 0" on 13 and #else on 16 give 11 to 12 and 14 to 15.
    SetState(kTaken, line);
    int value = more ? Evaluate("") : 0;
    if (!value) SetState(kPending, CurrentLine(line) + 1);
  }
  return SkipLine();
}

Lexeme *DirectivePreprocessor::DoElse(int line) {
  Advance();
  if (!conditions_.empty()) {
    // A copy from before the change: otherwise a state altered by the first test could be seen by
    // the second. A kDone group stays as it is.
    int state = conditions_.back().state;
    if (state == kTaken) SetState(kDone, line);
    if (state == kPending) SetState(kTaken, line);
  }
  return SkipLine();
}

Lexeme *DirectivePreprocessor::DoEndif(int line) {
  Advance();
  if (!conditions_.empty()) {
    const Condition &c = conditions_.back();
    if (c.state != kTaken) AddRange(c.firstLine, line - 1);
    conditions_.pop_back();
  }
  return SkipLine();
}

// A line end right after the directive counts as nothing following.
Lexeme *DirectivePreprocessor::BadFormat(int line, const char *directive, bool more) {
  if (message_) message_->ErrorBadDirectiveFormat(line, directive);
  return more ? SkipLine() : GoOn();
}

// Collects the text from the macro's name to the line end and leaves taking it apart to the symbol
// table. A continued line is joined with "\n", and a comment leaves nothing behind, not even a
// blank.
Lexeme *DirectivePreprocessor::DoDefine(int line) {
  bool more = AdvanceOver();
  if (!more || Current()->IsNewline()) return BadFormat(line, "#define", more);
  Position at = Current()->position;
  std::string text;
  Lexeme *l = Current();
  // Tells a lexer that ran out from a line that ended: only in the second case is there a newline
  // to return.
  bool ended = false;
  while (!l->IsNewline()) {
    if (l->text == "\\") {
      if (!Advance()) {
        text += "\\";
        ended = true;
        break;
      }
      l = Current();
      if (l->IsNewline()) {  // the definition goes on on the next line
        text += "\n";
        if (!Advance()) {
          ended = true;
          break;
        }
        l = Current();
        continue;
      }
      // The lexeme after the backslash is already in l, so the loop examines it without advancing;
      // it may itself be a backslash that continues the line.
      text += "\\";
      continue;
    }
    if (!l->IsComment()) text += l->text;
    if (!Advance()) {
      ended = true;
      break;
    }
    l = Current();
  }
  if (table_) table_->Define(at, text.c_str());
  return ended ? GoOn() : Current();
}

Lexeme *DirectivePreprocessor::DoUndef(int line) {
  bool more = AdvanceOver();
  if (!more || Current()->IsNewline()) return BadFormat(line, "#undef", more);
  if (table_) table_->Undef(Current()->position, Current()->text.c_str());
  return SkipLine();
}

Lexeme *DirectivePreprocessor::DoInclude(const Position &at) {
  Lexeme *l = Next(1);
  while (l && (l->IsWhitespace() || l->IsComment())) l = Next(1);
  if (!l || l->IsNewline()) {
    if (message_) message_->ErrorBadDirectiveFormat(at.line, "#include");
    return l;
  }
  std::string name;
  bool named = false;
  if (l->IsString()) {
    name = asmQuotedName(l->text);
    named = !name.empty();
  } else if (startsWith(l, '<')) {
    l = Next(1);
    while (l && !l->IsNewline() && !startsWith(l, '>')) {
      name += l->text;
      l = Next(1);
    }
    named = startsWith(l, '>') && !name.empty();  // without a '>' on the line nothing is included
  }
  // The line is finished before the file is opened, so the includer waits on its newline.
  // FileEnding reads that position to resume an inactive range on the next line.
  SkipLine();
  if (named) {
    if (asmTrace.preprocessor)
      asmTracePrint("Preprocessor: Include '" + name + "' at line " + std::to_string(at.line) + "\n");
    IncludeFile(name.c_str(), at, 0);
  }
  return Current();
}

// Stops indirect recursion too: if A expands to B and B to A, the inner A stays a plain word while
// A's lexer is on the stack.
bool DirectivePreprocessor::Expanding(const Macro *macro) const {
  for (const Lexer *l = CurrentLexer(); l; l = l->below)
    if (l->macro == macro) return true;
  return false;
}

int DirectivePreprocessor::ProcessMacro() {
  Lexeme *use = Current();
  Macro *macro = table_ ? table_->LookupMacro(use->text.c_str()) : nullptr;
  if (!macro || !macro->IsDefined() || Expanding(macro)) return kNotMacro;
  Position at = use->position;
  table_->UseMacro(at, macro, 0);
  // The name is consumed before anything is pushed, so reading resumes behind the call once the
  // expansion is used up.
  bool more = Advance();
  std::string arguments;
  bool hasArguments = false;
  // Without a '(' Expand gets null, not an empty text, which keeps M apart from M(). The '(' may
  // follow blanks, comments or line ends.
  if (more && macro->HasParameterList()) {
    while (more && (Current()->IsComment() || Current()->IsNewline() || Current()->IsWhitespace())) more = Advance();
    if (more && startsWith(Current(), '(')) {
      hasArguments = true;
      // Inner parentheses belong to the text, the closing one does not: F(a, (b)) gives "a,(b)",
      // with whitespace dropped. If the lexer ends first, what was collected is used.
      for (int depth = 1; (more = Advance());) {
        Lexeme *l = Current();
        if (startsWith(l, '(')) {
          depth++;
        } else if (startsWith(l, ')')) {
          if (--depth == 0) {
            more = Advance();
            break;
          }
        } else if (Macro *inner = table_->LookupMacro(l->text.c_str()); inner && inner->IsDefined()) {
          // Argument text does not pass through NextLexeme under its own names, so macros used in
          // it are recorded here.
          table_->UseMacro(l->position, inner, 0);
        }
        if (!l->IsComment() && !l->IsWhitespace()) arguments += l->text;
      }
    }
  }
  std::string expansion;
  // Nothing was pushed, but the call is consumed, so the caller must go on as after an empty
  // expansion.
  if (!macro->Expand(table_, hasArguments ? arguments.c_str() : nullptr, &expansion)) return kPushedEmpty;
  Lexer *lexer = LexerForText(expansion.c_str(), at.line, at.column, 8);
  // Set before the push, because PushLexer already processes the first lexeme and Expanding must
  // find the macro by then.
  lexer->macro = macro;
  bool empty = lexer->Count() == 0;
  PushLexer(at, lexer, macro);
  return empty ? kPushedEmpty : kPushed;
}

void DirectivePreprocessor::Open(int state, int line) { conditions_.push_back({state, line}); }

// Leaving an inactive state writes its range up to the line before; leaving kTaken starts a new
// range at the given line. Needs an open group.
void DirectivePreprocessor::SetState(int state, int line) {
  Condition &c = conditions_.back();
  if (c.state != kTaken && state == kTaken) {
    AddRange(c.firstLine, line - 1);
    c.firstLine = line;
  } else if (c.state == kTaken) {
    c.firstLine = line;
  }
  c.state = state;
}

// An empty group closes a range whose last line comes before its first: none is written.
void DirectivePreprocessor::AddRange(int first, int last) {
  if (first <= last && record_) record_->AddInactive(first, last);
}

void DirectivePreprocessor::FileEnding(Lexer *lexer) {
  bool included = false;
  // Lexers over expansions have no file, so the search goes down past them. For the top file
  // nothing is found, and no range is split.
  for (const Lexer *l = lexer->below; l && !included; l = l->below) included = l->GetFile() != nullptr;
  if (!included || !Inactive() || !lexer->Current()) return;
  int last = lexer->Current()->position.line;
  const Lexeme *resume = lexer->below->Current();
  int next = resume ? resume->position.line + (resume->IsNewline() ? 1 : 0) : 1;
  for (Condition &c : conditions_) {
    if (c.state == kTaken) continue;
    AddRange(c.firstLine, last);
    c.firstLine = next;
  }
}

Ia64Preprocessor::Ia64Preprocessor(Record *record, Message *message, IncludeSearch *search, SymbolTable *table,
                                   const File &file)
    : DirectivePreprocessor(record, message, search, table) {
  // Called here and not in a base constructor, so that virtual calls made meanwhile reach this
  // class's lexer factories.
  Start(file);
}

// Groups still open are dropped without ranges.
Ia64Preprocessor::~Ia64Preprocessor() {
  // Must come before Finish: with no group open, Inactive() is false and FileEnding writes
  // nothing.
  DropConditions();
  Finish();
}

Lexer *Ia64Preprocessor::LexerForText(const char *text, int line, int column, int tabWidth) {
  return new Ia64Lexer(text, line, column, tabWidth);
}

Lexer *Ia64Preprocessor::LexerForFile(const File &file) { return new Ia64Lexer(file, 1); }
