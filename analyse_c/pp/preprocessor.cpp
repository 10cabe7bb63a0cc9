// The file stack and the token reader. Every token carries the position of
// its first character (an expansion's tokens that of the invocation); the
// line metrics see each consumed stretch of a recorded file.
#include "analyse_c/pp/preprocessor.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_language.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/pp/eval.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/macro_refs.h"
#include "analyse_c/pp/pp_state.h"
#include "analyse_c/pp/record_ops.h"
#include "analyse_c/queue_services.h"
#include "base/debug.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_settings.h"
#include "qdb/lex/token_classes.h"

// Top of the file stack, linked through including down to the outermost file; null when no file is
// open.
PpFile *ppCurrent = nullptr;
PpSettings ppSettings;
PpTrace ppTrace;
std::string ppLastDirective;

// The default hooks do nothing, so the reader can call them without a test before a parser has set
// its own.
PpParserHooks ppParser = {[](int) {}, [](int) {}, [](int) {}, [] {}, [] {}, [](int) {}};

void ppParserHooksSet(const PpParserHooks &hooks) { ppParser = hooks; }

namespace {

struct PushedBack {
  int kind = 0, code = 0, line = 0, column = 0, length = 0;
  DeclFile *file = nullptr;
  const char *text = nullptr;
};

// There is one slot, so a second push back before the next read replaces the first. Kind 0 means
// empty, which is why a KIND_END token cannot be pushed back.
PushedBack pushed;
int lineMark = 0;
int openCount = 0;
bool debugRead = false;
// What has been seen on the line in hand, gathered until flushMarks hands it to the metrics.
// Several can hold at once, as for code with a comment behind it.
bool markCode = false, markComment = false, markPreprocessor = false;

// The order matters: ppToken and ppTokenInactive treat kinds up to KIND_DIRECTIVE as nothing for
// the parser, while comments and all later kinds are returned. KIND_END must stay 0, the value of
// an empty push-back slot.
enum { KIND_END, KIND_NEWLINE, KIND_BLANKS, KIND_AUTO, KIND_DIRECTIVE, KIND_COMMENT, KIND_CHAR, KIND_STRING,
       KIND_NUMBER, KIND_IDENT, KIND_PUNCT };


// Keeps the settings, the lexer, the parser and the include search in the same mode. Language 2
// selects C++, and 0 leaves the mode as it is.
void setLanguageMode(int language) {
  if (language == 0) return;
  ppSettings.cplusplus = language == 2 ? 1 : 0;
  ppParser.lexSetCplusplus(language == 2 ? 1 : 0);
  ppParser.parsSetCplusplus(language == 2 ? 1 : 0);
  inclSetCplusplus(language == 2 ? 1 : 0);
}

// The first newline from p on before to, or null.
const char *nextNewline(const char *p, const char *to) {
  return static_cast<const char *>(memchr(p, '\n', size_t(to - p)));
}

void clearMarks() { markCode = markComment = markPreprocessor = false; }

// The marks are cleared even when the file is not recorded, so none of them can fall on a later
// line.
void flushMarks(int line) {
  if (ppCurrent && ppCurrent->record) {
    if (markCode) ppRecord.metLine(line, MET_LINE_CODE);
    if (markPreprocessor) ppRecord.metLine(line, MET_LINE_PREPROCESSOR);
    if (markComment) ppRecord.metLine(line, MET_LINE_COMMENT);
  }
  clearMarks();
}

// A name, number or punctuator (most tokens; no newline in these) only marks its line as code: in line, as the
// token reader asks for each.
inline void markCodeToken() {
  // A line already marked as a directive's does not also become code.
  if (ppCurrent && ppCurrent->record && !markPreprocessor) markCode = true;
}

// Line kinds over a consumed stretch of one token of the given kind.
void classify(int kind, const char *from, const char *to, int line) {
  // The line passed is that of the first character. Lines that end inside the stretch are flushed
  // here; the last one keeps its marks until its own newline arrives.
  if (!ppCurrent || !ppCurrent->record) return;
  switch (kind) {
    case KIND_NEWLINE: flushMarks(line); return;
    case KIND_BLANKS: return;
    case KIND_IDENT: case KIND_NUMBER: case KIND_PUNCT:
      markCodeToken();
      return;
    case KIND_COMMENT:
      markComment = true;
      for (const char *p = from; (p = nextNewline(p, to)); p++) {
        flushMarks(line++);
        markComment = true;  // the comment goes on on the next line
      }
      return;
    case KIND_DIRECTIVE: {
      markPreprocessor = true;
      char quote = 0;
      for (const char *p = from; p < to; p++) {
        if (quote) {
          if (*p == '\\' && p + 1 < to) p++;
          else if (*p == quote) quote = 0;
          continue;
        }
        if (*p == '"' || *p == '\'') quote = *p;
        if (*p == '/' && p + 1 < to && (p[1] == '/' || p[1] == '*')) markComment = true;
        if (*p == '\n') {
          // Saved because the flush clears it; a continued line takes over the comment mark of the
          // line before.
          bool comment = markComment;
          flushMarks(line++);
          // A newline that ends the stretch sets no marks, or the line behind the directive would
          // count as preprocessor too.
          if (p + 1 < to) {
            markPreprocessor = true;  // a continued directive line
            markComment = comment;
          }
        }
      }
      return;
    }
    default:
      if (!markPreprocessor) markCode = true;
      // Literals can run over several lines, and each of those lines counts as code.
      for (const char *p = from; p < to; p++)
        if (*p == '\n') {
          flushMarks(line++);
          markCode = true;
        }
      return;
  }
}

// Behind a comment: a line comment ends before a newline that no backslash continues, a block comment
// behind its "*/" (the matching one when comments nest).
const char *skipComment(const char *p) {
  if (p[1] == '/') {
    for (const char *from = p + 2;;) {
      const char *newline = strchr(from, '\n');
      if (!newline) return from + strlen(from);
      // A backslash right before the newline carries the comment on to the next line. The newline
      // itself is left for the reader, which needs it as a token to end the line.
      if (newline[-1] != '\\') return newline;
      from = newline + 1;
    }
  }
  p += 2;
  if (!ppSettings.nestedComment) {
    const char *close = strstr(p, "*/");
    return close ? close + 2 : p + strlen(p);
  }
  int depth = 1;
  while (*p) {
    if (p[0] == '*' && p[1] == '/') {
      p += 2;
      if (--depth == 0) return p;
      continue;
    }
    if (ppSettings.nestedComment && p[0] == '/' && p[1] == '*') {
      depth++;
      p += 2;
      continue;
    }
    p++;
  }
  return p;
}

// Unlike a string, a character literal also ends at a newline, so a lone apostrophe takes no more
// than the rest of its line.
const char *skipCharacter(const char *p) {
  if (*p == 'L') p++;
  p++;
  while (*p && *p != '\'' && *p != '\n') {
    if (*p == '\\' && p[1]) p++;
    p++;
  }
  return *p == '\'' ? p + 1 : p;
}

const char *skipString(const char *p) {
  if (*p == 'L') p++;
  p++;
  while (*p && *p != '"') {
    // The test of p[1] keeps a backslash that is the last character from carrying the scan past
    // the NUL. Newlines do not end a string.
    if (*p == '\\' && p[1]) p++;
    p++;
  }
  return *p ? p + 1 : p;
}

// The code stays 57 for whole numbers and becomes 45 once a "." or an exponent is met: "10UL"
// gives 57, "1.5e-3f" gives 45. The hexadecimal and binary forms are tried first, as the decimal
// scan would stop behind their "0".
const char *skipNumber(const char *p, int *code) {
  *code = 57;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    while (isxdigit(static_cast<unsigned char>(*p))) p++;
    while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U') p++;
    return p;
  }
  if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
    p += 2;
    while (*p == '0' || *p == '1') p++;
    while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U') p++;
    return p;
  }
  while (isdigit(static_cast<unsigned char>(*p))) p++;
  if (*p == '.' || *p == 'e' || *p == 'E') {
    *code = 45;
    if (*p == '.') {
      p++;
      while (isdigit(static_cast<unsigned char>(*p))) p++;
    }
    if (*p == 'e' || *p == 'E') {
      p++;
      if (*p == '+' || *p == '-') p++;
      while (isdigit(static_cast<unsigned char>(*p))) p++;
    }
    if (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') p++;
    return p;
  }
  while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U' || *p == 'b' || *p == 'B') p++;
  return p;
}

struct Punctuator {
  const char *text;
  int code;
};

// Longest first within each leading character.
const Punctuator punctuators[] = {
    {"->*", 5}, {"...", 31}, {"<<=", 63}, {">>=", 52}, {"!=", 73}, {"%=", 76}, {"&&", 2},  {"&=", 3},  {"*=", 97},
    {"++", 79}, {"+=", 78},  {"--", 69},  {"-=", 68},  {"->", 4},  {".*", 32}, {"/=", 95}, {"::", 21}, {"<<", 62},
    {"<=", 61}, {"==", 38},  {">>", 51},  {">=", 50},  {"^=", 14}, {"||", 9},  {"|=", 10}, {"!", 39},  {"%", 75},
    {"&", 1},   {"(", 65},   {")", 88},   {"*", 96},   {"+", 77},  {",", 22},  {"-", 67},  {".", 30},  {"/", 94},
    {":", 20},  {";", 90},   {"<", 59},   {"=", 37},   {">", 49},  {"?", 83},  {"[", 66},  {"]", 89},  {"^", 13},
    {"{", 58},  {"|", 8},    {"}", 84},   {"~", 106},
};

// The punctuators by their first character, longest first, built once.
struct PunctuatorIndex {
  // Filled in table order, so each list keeps the longest-first order that skipPunctuator relies
  // on.
  std::vector<const Punctuator *> byFirst[256];
  PunctuatorIndex() {
    for (const Punctuator &q : punctuators) byFirst[static_cast<unsigned char>(q.text[0])].push_back(&q);
  }
};

const char *skipPunctuator(const char *p, int *code) {
  static const PunctuatorIndex index;
  for (const Punctuator *q : index.byFirst[static_cast<unsigned char>(*p)]) {
    // The index has already matched the first character. For "<<x" the candidate "<<=" fails at
    // its third character and "<<" is taken with code 62; were "<" tried earlier, it would win
    // wrongly.
    size_t n = 1;
    while (q->text[n] && p[n] == q->text[n]) n++;
    if (!q->text[n]) {
      *code = q->code;
      return p + n;
    }
  }
  *code = 113;
  // A character that starts no known punctuator is still consumed, with code 113, so the reader
  // moves on at every call.
  return p + 1;
}

// Goes back to the source behind the invocation, at the position expandIdentifier worked out for
// it. The expansion's text is cleared, so token texts pointing into it end here.
void closeExpansion(PpFile *f) {
  f->inExpansion = false;
  f->expansion.clear();
  f->cursor = f->resume;
  f->line = f->savedLine;
  f->column = f->savedColumn;
}

// An identifier in active text that starts a macro invocation: true when reading switched to its expansion
// (or, with final expansion references off, *end covers the invocation).
bool expandIdentifier(PpFile *f, const char *start, const char **end) {
  // Tested before the engine is started, as most identifiers name no macro.
  if (!macroIsDefinedName(start, size_t(*end - start))) return false;
  const char *cursor = start;
  std::string out;
  {
    // The inner block ends the sink here: its destructor records argument names at the current
    // position, which must still be that of the invocation.
    PpMacroRefs sink(1, 0);
    if (!macroExpandAt(&cursor, &sink, &out)) return false;
  }
  // Must also come before pp_countPosition below, since it takes its starting line and column from
  // ppCurrent.
  pp_saveMacroExpansion(start, cursor, 0);
  // The caller then returns the whole invocation, arguments included, as one identifier token, and
  // the expansion's text is not read.
  if (!ppSettings.storeFinalRefs) {
    *end = cursor;
    return false;
  }
  int line = f->line, column = f->column;
  // Run only to learn the position behind the invocation, and before inExpansion is set, since it
  // does nothing within an expansion. For "F(1)" at column 4 the saved column is 8, while the
  // expansion's tokens all carry column 4.
  pp_countPosition(start, cursor);
  f->savedLine = f->line;
  f->savedColumn = f->column;
  f->resume = cursor;
  f->expansion = std::move(out);
  f->inExpansion = true;
  // Points into the string owned by the file, which must stay unchanged until closeExpansion. An
  // empty expansion starts on its NUL and is closed at the next turn of the reader's loop.
  f->cursor = f->expansion.c_str();
  f->line = line;
  f->column = column;
  return true;
}

}  // namespace

int pp_openFileCount() { return openCount; }

void pp_classifyDirective(const char *from, const char *to, int line) { classify(KIND_DIRECTIVE, from, to, line); }

namespace {

// The column behind text without a newline: a tab moves it to the next multiple of 8.
void advanceColumn(PpFile *f, const char *from, const char *to) {
  int column = f->column;
  for (const char *p = from; p < to; p++) column = *p == '\t' ? (column / 8 + 1) * 8 : column + 1;
  f->column = column;
}

}  // namespace

void pp_countPosition(const char *from, const char *to) {
  PpFile *f = ppCurrent;
  // Within an expansion the position stands still at the invocation.
  if (!f || f->inExpansion) return;
  int line = f->line, column = f->column;
  const char *lineFrom = from;
  for (const char *newline; (newline = nextNewline(lineFrom, to)); lineFrom = newline + 1) {
    line++;
    column = 0;
  }
  f->line = line;
  f->column = column;
  advanceColumn(f, lineFrom, to);
}

namespace {

// The position after a token of the file in hand: names, numbers and punctuators hold neither a newline nor
// a tab, so they move the column by their length, and a newline starts the next line; the other kinds are
// counted byte by byte.
void advancePosition(PpFile *f, int kind, const char *start, const char *end) {
  if (f != ppCurrent) {
    pp_countPosition(start, end);
    return;
  }
  switch (kind) {
    case KIND_IDENT: case KIND_NUMBER: case KIND_PUNCT:
      f->column += int(end - start);
      return;
    case KIND_NEWLINE:
      f->line++;
      f->column = 0;
      return;
    case KIND_BLANKS:
      advanceColumn(f, start, end);
      return;
    default:
      pp_countPosition(start, end);
  }
}

}  // namespace

void pp_progress(int newlyAnalysed, int isInclude) {
  // Once the queue has stopped, no progress is reported.
  if (qorcQueueStopped()) return;
  float fraction = qorcQueue.fraction();
  if (!ppCurrent)
    qorcMsgParseLine(nullptr, lineMark, fraction);
  else if (newlyAnalysed)
    qorcMsgAnalyzeFile(ppCurrent->name.c_str(), lineMark, fraction);
  else if (isInclude)
    qorcMsgInclude(ppCurrent->name.c_str(), lineMark, fraction);
  else
    qorcMsgParseLine(ppCurrent->name.c_str(), lineMark, fraction);
}

// Loads a file and puts it on top of the stack; 0 means reading can start. 1 comes back for a null
// name or a failed load, with nothing pushed, but also when the queue has stopped at the end, and
// then the file is already on the stack.
int pp_fileOpen(const char *fileName, int language, DeclEntity *includeEntity, int system) {
  if (!fileName) return 1;
  static const MacroReaderOps macroReader = {pp_currentPosition, pp_lineOperator, pp_notOpen, pp_onceCheck};
  macroReaderOpsSet(macroReader);
  int lineCount = 0;
  // The text belongs to the PpFile made below and is freed in pp_fileDestroy under the same tag.
  char *text = fileLoadSource(fileName, &lineCount);
  if (!text) {
    qorcMsgOpenFileError(fileName);
    return 1;
  }
  if (ppTrace.file) debugPrint(stdout, "PP File: '%s'\n", fileName);
  PpFile *including = ppCurrent;
  int record = 0, newly = 0;
  DeclFile *recorderFile = nullptr;
  // The macro table's record first: the recorder's include cache pairs its record of an include with it.
  macroFileBegin(fileName, language == 2);
  // The outermost file is always recorded and counted as newly analysed; for an include the queue
  // decides both.
  if (!including) {
    recorderFile = ppRecord.codeFileBegin(fileName, lineCount, language == 2);
    record = newly = 1;
  } else {
    qorcQueue.includeOpen(fileName, system, including->language, ppSettings.addFound, ppSettings.addFoundSystem,
                           &record, &newly);
    recorderFile = ppRecord.includeFileBegin(includeEntity, fileName, including->recorderFile, lineCount, record);
  }
  std::vector<std::string> ownAutoIncludes;
  // Project defines, include paths and auto-includes are fetched once, for the outermost file; the
  // files it includes read under the same ones.
  if (!including) {
    const char **list = nullptr;
    int count = 0;
    // Each list is copied before the next query reuses the same pointer and count.
    std::vector<std::string> defines, includes;
    if (cProjGetDefines(&list, &count, fileName, 0) == 0)
      for (int i = 0; i < count; i++) defines.emplace_back(list[i] ? list[i] : "");
    if (cProjGetIncludes(&list, &count, fileName, 0) == 0)
      for (int i = 0; i < count; i++) includes.emplace_back(list[i] ? list[i] : "");
    if (cProjGetAutoIncludes(&list, &count, fileName, 0) == 0)
      for (int i = 0; i < count; i++) ownAutoIncludes.emplace_back(list[i] ? list[i] : "");
    for (const std::string &d : defines) macroDefine(d.c_str(), 1, 0);
    inclFilePathsReset();
    for (const std::string &i : includes) inclAddFilePath(i.c_str());
  }
  auto *f = new PpFile;
  f->name = fileName;
  f->recorderFile = recorderFile;
  f->language = language;
  f->text = text;
  f->lineCount = lineCount;
  f->record = record;
  f->including = including;
  f->cursor = text;
  ppCurrent = f;
  openCount++;
  // Queued rather than opened: readToken opens them one at a time before it reads the file's first
  // character.
  for (const std::string &a : ownAutoIncludes)
    if (!a.empty()) f->autoIncludes.push_back(a);
  // The marks are shared by all open files, so those left from the including file must not fall on
  // the new file's first line.
  clearMarks();
  setLanguageMode(language);
  pp_stateSet(PP_ACTIVE, 1);
  lineMark = 0;
  pp_progress(newly, including != nullptr);
  return qorcQueueStopped() ? 1 : 0;
}

// The general auto-includes go behind the project's own, which pp_fileOpen has queued already, so
// they are opened after them.
void pp_fileAutoIncludesAdd() {
  if (!ppCurrent) return;
  for (const std::string &a : ppSettings.autoIncludes) ppCurrent->autoIncludes.push_back(a);
}

// Closes the top file and makes its includer current again. Conditionals still open in the file
// are popped first, so an unfinished #if does not reach into the includer.
void pp_fileDestroy() {
  PpFile *f = ppCurrent;
  if (!f) return;
  if (f->including && !qorcQueueStopped()) {
    ppRecord.includeFileEnd();
    macroFileEnd();
  }
  while (!f->stack.empty()) pp_statePop();
  pp_stateSet(PP_NOFILE, f->line);
  ppCurrent = f->including;
  openCount--;
  memFree(f->text, "fileLoadSource");
  delete f;
  // A pushed-back token may point into the text just freed, so it is dropped.
  pushed = PushedBack{};
  clearMarks();
  // An include may have been read in another language, so the includer's mode is set again.
  if (ppCurrent) setLanguageMode(ppCurrent->language);
}

const char *pp_currentFileName() { return ppCurrent ? ppCurrent->name.c_str() : nullptr; }

void pp_currentPosition(const char **fileName, int *line) {
  if (fileName) *fileName = pp_currentFileName();
  if (line) *line = ppCurrent ? ppCurrent->line : 0;
}

// Only the pointer to the text is kept, so the text must last until the token is read again.
// Reading it back moves neither the cursor nor the position.
void pp_tokenPushBack(int kind, int code, int line, int column, DeclFile *file, const char *text, int length) {
  pushed = {kind, code, line, column, length, file, text};
}

namespace {

// Whether the reader goes on past blanks and newlines instead of handing them out: the parser's readers
// drop them, and skip them only while a file's state is one they would read on in (blanks never change it).
enum SpaceRule { SPACE_RETURNED, SPACE_SKIPPED_ACTIVE, SPACE_SKIPPED };

bool isInactive(const PpFile *f) { return f->state == PP_FALSE || f->state == PP_INACTIVE; }

// The kind of token the text at p starts, told by its first character (and the second where that decides).
int startKind(const PpFile *f, const char *p) {
  switch (*p) {
    case ' ': case '\t': return KIND_BLANKS;
    case '\n': return KIND_NEWLINE;
    // A "#" starts a directive only in the file's own text with nothing but blanks and block
    // comments before it; one produced by an expansion is a plain punctuator.
    case '#': return !f->inExpansion && f->lineStart ? KIND_DIRECTIVE : KIND_PUNCT;
    case '/': return p[1] == '/' || p[1] == '*' ? KIND_COMMENT : KIND_PUNCT;
    case '\'': return KIND_CHAR;
    case '"': return KIND_STRING;
    case 'L': return p[1] == '\'' ? KIND_CHAR : p[1] == '"' ? KIND_STRING : KIND_IDENT;
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return KIND_NUMBER;
    // ".5" is a number, while ".x" and "..." begin with a punctuator.
    case '.': return isdigit(static_cast<unsigned char>(p[1])) ? KIND_NUMBER : KIND_PUNCT;
    case '\0': return KIND_END;
    default: return lexerIsIdentStart(*p) ? KIND_IDENT : KIND_PUNCT;
  }
}

int readToken(SpaceRule spaces, int *code, int *line, int *column, DeclFile **file, const char **text,
              int *length) {
  // Each turn takes the first source that has something: a waiting auto-include, then the
  // pushed-back token, then the text. Closing an expansion or a file starts another turn, so
  // callers do not see those ends.
  for (;;) {
    PpFile *f = ppCurrent;
    // Also the end of a stopped run, which can leave files on the stack.
    if (!f || qorcQueueStopped()) {
      *code = *line = *column = *length = 0;
      *file = nullptr;
      *text = nullptr;
      return KIND_END;
    }
    if (!f->autoIncludes.empty()) {
      std::string name = f->autoIncludes.front();
      // Removed before the handler runs, as that may make another file current; when reading
      // returns here the name must not be opened again. Of the outputs only the code is set for
      // this kind.
      f->autoIncludes.pop_front();
      *code = 0;
      pp_handleAutoInclude(name.c_str());
      return KIND_AUTO;
    }
    if (pushed.kind) {
      PushedBack p = pushed;
      pushed = PushedBack{};
      *code = p.code, *line = p.line, *column = p.column, *file = p.file, *text = p.text, *length = p.length;
      return p.kind;
    }
    if (!f->cursor) {
      pp_fileDestroy();
      continue;
    }
    // Form feeds, vertical tabs and backslash-newlines between tokens.
    const char *p = f->cursor;
    while (*p == '\f' || *p == '\v' || (*p == '\\' && p[1] == '\n')) {
      if (*p == '\\') {
        // A backslash-newline ends the line for the metrics, yet lineStart is left alone: a "#" on
        // the continued line is no directive when other text came before it.
        flushMarks(f->line);
        p += 2;
      } else {
        p++;
      }
    }
    if (p != f->cursor) {
      pp_countPosition(f->cursor, p);
      f->cursor = p;
    }
    // The outputs describe the first character, before anything is consumed. The text is a pointer
    // into the file's text or the expansion and is valid only as long as that is.
    const char *start = p;
    *line = f->line;
    *column = f->column;
    *file = f->recorderFile;
    *text = start;
    *code = 0;
    int kind = startKind(f, p);
    switch (kind) {
      case KIND_BLANKS:
        while (*p == ' ' || *p == '\t') p++;
        break;
      case KIND_NEWLINE:
        p++;
        f->lineStart = true;
        break;
      case KIND_DIRECTIVE: {
        // pp_handleDirective expects the cursor on the "#".
        f->cursor = p;
        const char *directiveStart = start;
        // Taken before the handler runs, because the metrics need the line the directive starts
        // on.
        int lineAt = f->line;
        pp_handleDirective(&directiveStart);
        if (!directiveStart) {
          *length = 0;
          return KIND_DIRECTIVE;  // the handler moved the position (an include may have opened a file)
        }
        // Only while the same file is current is the directive's stretch counted here; the
        // position then stands behind the line.
        if (ppCurrent == f) {
          classify(KIND_DIRECTIVE, start, f->cursor, lineAt);
          pp_countPosition(start, f->cursor);
          f->lineStart = true;
        }
        *length = int(f->cursor - start);
        return KIND_DIRECTIVE;
      }
      case KIND_COMMENT:
        p = skipComment(p);
        *code = 23;
        if (start[1] == '/') f->lineStart = false;
        break;
      case KIND_CHAR:
        p = skipCharacter(p);
        *code = 18;
        break;
      case KIND_STRING:
        p = skipString(p);
        *code = 100;
        break;
      case KIND_NUMBER:
        p = skipNumber(p, code);
        break;
      case KIND_IDENT:
        while (lexerIsIdentPart(*p)) p++;
        *code = 53;
        // An expansion has been rescanned by the engine already, so its identifiers are not
        // expanded again; in inactive text no macro is expanded.
        if (f->state == PP_ACTIVE && !f->inExpansion) {
          const char *end = p;
          // The next turn reads the first token of the expansion.
          if (expandIdentifier(f, start, &end)) continue;
          p = end;
        }
        break;
      case KIND_END:
        if (f->inExpansion) {
          closeExpansion(f);
          continue;
        }
        // A last line without a newline has its marks still waiting.
        flushMarks(f->line);
        pp_fileDestroy();
        continue;
      default:
        p = skipPunctuator(p, code);
    }
    if (kind != KIND_BLANKS && kind != KIND_NEWLINE && kind != KIND_COMMENT) f->lineStart = false;
    f->cursor = p;
    *length = int(p - start);
    // Tokens of an expansion move no position and count for no line; the source line they come
    // from is not theirs.
    if (!f->inExpansion) {
      if (kind == KIND_IDENT || kind == KIND_NUMBER || kind == KIND_PUNCT)
        markCodeToken();
      else
        classify(kind, start, p, f->line);
      advancePosition(f, kind, start, p);
      if (kind == KIND_NEWLINE && f->line >= lineMark + 100) {
        lineMark += 100;
        pp_progress(0, 0);
      }
    }
    if ((kind == KIND_BLANKS || kind == KIND_NEWLINE) &&
        (spaces == SPACE_SKIPPED || (spaces == SPACE_SKIPPED_ACTIVE && !isInactive(f))))
      continue;
    return kind;
  }
}

}  // namespace

int pp_Token(int *code, int *line, int *column, DeclFile **file, const char **text, int *length) {
  return readToken(SPACE_RETURNED, code, line, column, file, text, length);
}

namespace {

// In line in the token reader's loop, which asks before every token.
inline void skipInactive() {
  // Hands a whole inactive stretch to the parser's hook, which is told whether references in it
  // are wanted.
  if (ppCurrent && isInactive(ppCurrent)) ppParser.readInactive(ppSettings.storeInactiveRefs);
}

}  // namespace

void ppSkipInactive() { skipInactive(); }

// Returns the code of the next token of active text, comments included, and 0 at the end or once
// the queue has stopped.
int ppToken(int *line, int *column, const char **text, int *length, DeclFile **file) {
  for (;;) {
    skipInactive();
    int code = 0;
    int kind = readToken(SPACE_SKIPPED_ACTIVE, &code, line, column, file, text, length);
    if (kind == KIND_END) return 0;
    // A newline, blanks or an opened auto-include: the next read, which is asked first, ends a stopped run.
    if (kind < KIND_DIRECTIVE) continue;
    if (qorcQueueStopped()) return 0;
    if (kind == KIND_DIRECTIVE) {
      if (pp_directiveStarts(ppLastDirective.data(), int(ppLastDirective.size()), "pragmaasm")) {
        ppParser.asmPragmaBlock();
        if (!ppCurrent) return 0;
      }
    }
    if (kind <= KIND_DIRECTIVE) continue;
    // Reached when the hook has left the file inactive, as the default one does: such tokens are
    // dropped, not returned.
    if (ppCurrent && (ppCurrent->state == PP_FALSE || ppCurrent->state == PP_INACTIVE)) continue;
    return code;
  }
}

int pp_directiveStarts(const char *text, int length, const char *prefix) {
  const char *want = prefix;
  for (int i = 0; i < length && *want; i++) {
    if (text[i] == ' ' || text[i] == '\t') continue;
    if (tolower(static_cast<unsigned char>(text[i])) != *want++) return 0;
  }
  return *want == '\0';
}

// Directives are handled inside the loop, so an #else or #endif that makes the file active ends
// it. 0 therefore means either the end of the inactive stretch or the end of the input.
int ppTokenInactive(int *line, int *column, const char **text, int *length, DeclFile **file) {
  while (ppCurrent && (ppCurrent->state == PP_FALSE || ppCurrent->state == PP_INACTIVE)) {
    int code = 0;
    int kind = readToken(SPACE_SKIPPED, &code, line, column, file, text, length);
    if (kind == KIND_END) return 0;
    if (kind <= KIND_DIRECTIVE) continue;  // the next read ends a stopped run
    if (qorcQueueStopped()) return 0;
    return code;
  }
  return 0;
}

void pp_debugInit() {
  // The switches are read once per process; later calls change nothing.
  if (debugRead) return;
  debugRead = true;
  debugSwitch("pp", "define", DEBUG_BOOL, &ppTrace.define);
  debugSwitch("pp", "file", DEBUG_BOOL, &ppTrace.file);
  debugSwitch("pp", "include", DEBUG_BOOL, &ppTrace.include);
  debugSwitch("pp", "mode", DEBUG_BOOL, &ppTrace.mode);
  debugSwitch("pp", "save_macro_expansion", DEBUG_BOOL, &ppTrace.saveExpansion);
  debugSwitch("pp", "state", DEBUG_BOOL, &ppTrace.state);
  debugSwitch("pp", "trace", DEBUG_BOOL, &ppTrace.trace);
  macro_debugInit();
  eval_debugInit();
}

// The switches for stored references and saved expansions, the add-found settings and the parser's
// hooks are not touched; they keep their values over a reset.
void ppReset() {
  ppSettings.assembler = nullptr;
  ppSettings.assemblerExtensions.clear();
  ppSettings.autoIncludes.clear();
  ppSettings.replaces.clear();
  ppSettings.interrupt = 0;
  ppSettings.hasAnswers.clear();
  ppSettings.cppHasAnswers.clear();
  ppSettings.cppHasGiven = false;
  ppSettings.assertCheck = 0;
  ppSettings.nestedComment = 0;
  ppSettings.headerExtensions = ".h .hh .hpp .hxx";
}

void ppSetAssembler(Assembler *assembler, const char *extensions) {
  ppSettings.assembler = assembler;
  ppSettings.assemblerExtensions = extensions ? extensions : "";
}
void ppSetAutoInclude(const char *name) {
  if (name && *name) ppSettings.autoIncludes.emplace_back(name);
}
void ppSetAddFoundInclude(int user, int system) {
  ppSettings.addFound = user;
  ppSettings.addFoundSystem = system;
}
// The old pairs go even when a list is null, which leaves none. A null entry becomes an empty
// text, so the pairs stay aligned.
void ppSetIncludeReplaces(int count, const char *const *searches, const char *const *replaces) {
  ppSettings.replaces.clear();
  for (int i = 0; i < count && searches && replaces; i++)
    ppSettings.replaces.emplace_back(searches[i] ? searches[i] : "", replaces[i] ? replaces[i] : "");
}
void ppSetNestedComment(int on) { ppSettings.nestedComment = on; }
void ppSetCompilerInterrupt(int number) { ppSettings.interrupt = number; }
std::string pp_hasQuestion(const std::string &op, const std::string &operand) {
  std::string word;
  for (char c : operand)
    if (c != ' ' && c != '\t') word += c;
  // Only the part behind the last "::" loses its underscores: __has_cpp_attribute with
  // "gnu::__noreturn__" becomes "__has_cpp_attribute(gnu::noreturn)".
  size_t name = word.rfind("::");
  name = name == std::string::npos ? 0 : name + 2;
  // More than four characters are required, so a name of underscores alone is not cut to nothing.
  // Operators without "attribute" in their name keep the operand's spelling, as __builtin_expect
  // needs.
  if (op.find("attribute") != std::string::npos && word.size() - name > 4 && word.compare(name, 2, "__") == 0 &&
      word.compare(word.size() - 2, 2, "__") == 0)
    word = word.substr(0, name) + word.substr(name + 2, word.size() - name - 4);
  std::string out;
  for (char c : op)
    if (c != ' ' && c != '\t') out += c;
  return out + "(" + word + ")";
}

namespace {
void addHasAnswer(std::set<std::string> &answers, const char *question) {
  std::string text = question ? question : "";
  // The last ")" is taken, so an operand may hold parentheses itself. A text without a pair in
  // this order, null included, is ignored.
  size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return;
  answers.insert(pp_hasQuestion(text.substr(0, open), text.substr(open + 1, close - open - 1)));
}
}  // namespace

void ppSetHasAnswer(const char *question) { addHasAnswer(ppSettings.hasAnswers, question); }
void ppSetCppHasAnswer(const char *question) {
  // Set even when the question itself is then ignored: one call is enough to part the C++ answers
  // from the others.
  ppSettings.cppHasGiven = true;
  addHasAnswer(ppSettings.cppHasAnswers, question);
}
void ppSetAssertCheck(const char *text) { ppSettings.assertCheck = text && strICmp(text, "#assert") == 0; }
void ppSetLanguageExtHeader(const char *extensions) { ppSettings.headerExtensions = extensions ? extensions : ""; }
void ppSetStoreInactiveRefs(int on) { ppSettings.storeInactiveRefs = on; }
void ppSetSaveMacroExpansionText(int on) { ppSettings.saveExpansionText = on; }
// This also decides what the parser reads: when off, an invocation arrives as one identifier token
// instead of the tokens of its expansion.
void ppSetStoreMacroFinalExpansionRefs(int on) { ppSettings.storeFinalRefs = on; }
// Has an effect on names an expansion produced only while the final expansion references are on
// too.
void ppSetStoreMacroExpansionRefs(int on) { ppSettings.storeExpansionRefs = on; }
