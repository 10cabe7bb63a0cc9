// Directive lines: read to their end, normalised, dispatched by prefix. The
// conditional states decide what the parser sees and which line ranges the
// recorder hears of as inactive; includes open the next file on the stack.
#include <cctype>
#include <cinttypes>
#include <cstring>
#include <set>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/pp/eval.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/macro_refs.h"
#include "analyse_c/pp/pp_state.h"
#include "analyse_c/pp/record_ops.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/queue_services.h"
#include "base/debug.h"
#include "base/mem.h"
#include "base/str.h"
#include "qdb/lex/token_classes.h"

namespace {

// Filled by pp_onceAdd, asked in enterInclude and emptied by pp_onceFree. Two spellings of one
// path are two entries.
std::set<std::string> onceTable;  // byte-exact names, for one main file

// Indexed by the state's number, so the order must follow the PP_ state constants.
const char *stateName(int state) {
  static const char *const names[] = {"Active", "False", "Inactive", "Nofile"};
  return state >= 0 && state <= 3 ? names[state] : "?";
}

std::string shortName(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void traceState(const char *what, int state) {
  if (!ppTrace.state) return;
  if (ppCurrent)
    debugPrint(stdout, "PP: %s State -> %s  [%s, %lu]\n", what, stateName(state), shortName(ppCurrent->name).c_str(),
               (unsigned long)ppCurrent->line);
  else
    debugPrint(stdout, "PP: %s State -> %s\n", what, stateName(state));
}

// PP_FALSE means no group of this conditional was taken yet, so a later #elif or #else may still
// be. PP_INACTIVE means one was taken already, or the whole conditional lies in skipped text.
// Needs an open file.
bool inactive() { return ppCurrent->state == PP_FALSE || ppCurrent->state == PP_INACTIVE; }

bool startsNoCase(const char *text, const char *prefix) { return strNICmp(text, prefix, strlen(prefix)) == 0; }

// Expects p on the opening quote. An unclosed quote ends at the newline or NUL, which is left for
// the caller, so it cannot swallow the next line.
const char *skipQuoted(const char *p, char quote) {
  p++;
  while (*p && *p != quote && *p != '\n') {
    // A backslash takes the next character with it, so \" does not close the text and a backslash
    // before a newline carries it on to the next line.
    if (*p == '\\' && p[1]) p++;
    p++;
  }
  return *p == quote ? p + 1 : p;
}

const char *skipBlockComment(const char *p) {
  p += 2;
  while (*p && !(p[0] == '*' && p[1] == '/')) p++;
  return *p ? p + 2 : p;
}

// The characters that the readers of a directive line act on; the others are taken as runs. '<' acts only in
// an include's text, the blanks only in normalise.
enum : unsigned char { LINE_ACTS = 1, LINE_ACTS_IN_INCLUDE = 2, LINE_BLANK = 4 };
// One lookup per character lets the readers pass ordinary text in runs. NUL has to carry
// LINE_ACTS, or the run loop in lineEnd would go past the end of the text.
struct LineCharTable {
  unsigned char of[256];
  constexpr LineCharTable() : of() {
    for (unsigned char c : {'\0', '"', '\'', '/', '\\', '\n'}) of[c] = LINE_ACTS;
    of[static_cast<unsigned char>('<')] = LINE_ACTS_IN_INCLUDE;
    for (unsigned char c : {' ', '\t', '\r', '\f', '\v'}) of[c] = LINE_BLANK;
  }
};
inline constexpr LineCharTable kLineChars{};

unsigned char actsOn(bool include, unsigned char blanks) {
  return LINE_ACTS | (include ? LINE_ACTS_IN_INCLUDE : 0) | blanks;
}
// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
bool plain(char c, unsigned char acts) { return !(kLineChars.of[static_cast<unsigned char>(c)] & acts); }

// Behind the directive's line: its final newline belongs to it.
const char *lineEnd(const char *p, bool include) {
  // Blanks do not act here, as only the place where the line ends matters; normalise is the reader
  // that asks for them.
  const unsigned char acts = actsOn(include, 0);
  for (;;) {
    while (plain(*p, acts)) p++;  // a NUL acts
    char c = *p;
    if (!c) break;
    if (c == '"' || c == '\'') {
      p = skipQuoted(p, c);
    } else if (c == '<' && include) {
      while (*p && *p != '>' && *p != '\n') p++;
      // Bracketed names are passed whole for the same reason, as in <sys//x.h>. Outside an
      // include, '<' is the less-than operator and gets no such treatment.
      if (*p == '>') p++;
    } else if (c == '/' && p[1] == '*') {
      p = skipBlockComment(p);
    } else if (c == '/' && p[1] == '/') {
      while (*p && *p != '\n') {
        // A backslash before the newline carries a line comment on to the next line. The newline
        // that does end it is not consumed here, so the next round returns from it.
        if (*p == '\\' && p[1] == '\n') p++;
        p++;
      }
    } else if (c == '\\' && p[1] == '\n') {
      p += 2;
    } else if (c == '\n') {
      return p + 1;
    } else {
      // Only a lone slash or backslash gets here; it must be stepped over, or the loop would stand
      // still.
      p++;
    }
  }
  // The text ended without a newline, so the result points at the NUL.
  return p;
}

std::string normalise(const char *from, const char *to, bool include) {
  const unsigned char acts = actsOn(include, LINE_BLANK);
  std::string out;
  const char *p = from;
  auto blank = [&out] {
    if (!out.empty() && out.back() != ' ') out += ' ';
  };
  while (p < to) {
    char c = *p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      while (p < to && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\f' || *p == '\v')) p++;
      blank();
    } else if (c == '/' && p + 1 < to && p[1] == '*') {
      // The skipper stops only at the comment's end or a NUL, so its result is cut back to the
      // range given.
      p = std::min(skipBlockComment(p), to);
      blank();
    } else if (c == '/' && p + 1 < to && p[1] == '/') {
      while (p < to && *p != '\n') {
        if (*p == '\\' && p + 1 < to && p[1] == '\n') p++;
        p++;
      }
      blank();
    } else if (c == '"' || c == '\'') {
      const char *end = std::min(skipQuoted(p, c), to);
      out.append(p, size_t(end - p));
      p = end;
    } else if (c == '<' && include) {
      const char *end = p;
      while (end < to && *end != '>' && *end != '\n') end++;
      if (end < to && *end == '>') end++;
      out.append(p, size_t(end - p));
      p = end;
    } else if (c == '\\' && p + 1 < to && p[1] == '\n') {
      // A continuation is kept as a newline in the text instead of vanishing, so later readers of
      // the directive must expect one; includeName, for instance, ends a name there.
      out += '\n';
      p += 2;
    } else if (c == '\n') {
      p++;  // the final newline
    } else {
      // The first character is taken untested, so a lone slash or backslash is copied and the loop
      // moves on.
      const char *run = p++;
      while (p < to && plain(*p, acts)) p++;
      out.append(run, size_t(p - run));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

int64_t evaluate(const std::string &expression, const char *start, const char *end) {
  // The switch covers the expansion alone and has to be turned off again before other lookups
  // follow.
  macroConditionLookups(1);
  char *expanded = pp_expandDirectiveLine(expression.c_str(), start, end);
  macroConditionLookups(0);
  int64_t value = 0;
  // An expression that cannot be evaluated counts as 0, so its group is skipped. With no callback
  // for names, a name left over after expansion reads as 0 and the text stays valid: "FOO + 1"
  // gives 1.
  if (!ppEvalExpr(expanded, &value, nullptr)) value = 0;
  memFree(expanded, "macro");
  return value;
}

// For conditions whose value no longer matters: the text goes through macroRefLine for its
// references, but is not evaluated.
void refLineInactive(const std::string &expression) {
  PpMacroRefs sink(0, 1);
  macroRefLine(expression.c_str(), &sink, ppSettings.assertCheck);
}

struct Directive {
  int line, column;
  const char *start, *end;  // from the "#" to behind the line
};

// Both branches push exactly one state, which the matching #endif pops.
void doIf(const std::string &e, const Directive &d) {
  if (ppCurrent->state == PP_ACTIVE) {
    bool value = evaluate(e, d.start, d.end) != 0;
    pp_statePush(value ? PP_ACTIVE : PP_FALSE, d.line + 1);
  } else {
    refLineInactive(e);
    // Pushing PP_INACTIVE instead of PP_FALSE keeps an #elif or #else of this nested conditional
    // from switching the text on.
    pp_statePush(PP_INACTIVE, d.line + 1);
  }
}

void doIfdef(const std::string &name, const Directive &d, bool wantDefined) {
  if (ppCurrent->state == PP_ACTIVE) {
    pp_refNames(name.c_str());
    pp_saveMacroExpansion(d.start, d.end, 1);
    macroConditionLookups(1);
    bool defined = wantDefined ? macroCheckDefined(name.c_str()) : macroCheckUndefined(name.c_str());
    macroConditionLookups(0);
    pp_statePush(defined ? PP_ACTIVE : PP_FALSE, d.line + 1);
  } else {
    if (ppSettings.storeInactiveRefs) pp_refNames(name.c_str());
    pp_statePush(PP_INACTIVE, d.line + 1);
  }
}

void doElif(const std::string &e, const Directive &d) {
  switch (ppCurrent->state) {
    case PP_ACTIVE:
      refLineInactive(e);
      // A group was taken, so the rest is skipped whatever its conditions say. Here the skipped
      // range includes the directive's own line.
      pp_stateSet(PP_INACTIVE, d.line);
      break;
    case PP_FALSE: {
      pp_stateSet(PP_ACTIVE, d.line - 1);
      bool value = evaluate(e, d.start, d.end) != 0;
      if (value)
        pp_stateSet(PP_ACTIVE, d.line);
      else
        pp_stateSet(PP_FALSE, d.line + 1);
      break;
    }
    // PP_INACTIVE stays until the #endif, and the condition is not looked at.
    default: break;
  }
}

// Only PP_FALSE turns active, that is when no earlier group was taken; PP_INACTIVE is left alone.
void doElse(const Directive &d) {
  if (ppCurrent->state == PP_ACTIVE)
    pp_stateSet(PP_INACTIVE, d.line);
  else if (ppCurrent->state == PP_FALSE)
    pp_stateSet(PP_ACTIVE, d.line - 1);
}

void applyReplaces(std::string *text) {
  for (const auto &[search, replace] : ppSettings.replaces) {
    // An empty search text is found at any position, so with an empty replacement the loop below
    // would not end.
    if (search.empty()) continue;
    size_t at = 0;
    while ((at = text->find(search, at)) != std::string::npos) {
      text->replace(at, search.size(), replace);
      // Goes on behind the inserted text, so replacing "a" by "aa" does not find its own result
      // again. A later pair does see what an earlier one put in.
      at += replace.size();
    }
  }
}

// The name of an include text: quoted, bracketed (system) or up to the first blank.
std::string includeName(const std::string &text, int *system) {
  *system = 0;
  if (text.empty()) return "";
  char open = text[0];
  char close = open == '"' ? '"' : open == '\'' ? '\'' : open == '<' ? '>' : 0;
  if (!close) {
    size_t end = text.find_first_of(" \n");
    return text.substr(0, end);
  }
  *system = open == '<';
  // Blanks just inside the delimiters are dropped: "< stdio.h >" gives stdio.h. Without a closing
  // delimiter the name runs to a newline or the end of the text.
  size_t at = text.find_first_not_of(" \t", 1);
  if (at == std::string::npos) return "";
  size_t end = text.find_first_of(std::string(1, close) + "\n", at);
  std::string name = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  return name;
}

// Opens an include that the search found, unless it is cached, marked once or already open.
void enterInclude(const std::string &found, DeclEntity *entity, int system) {
  // This step comes before the tests, so it also happens for a file that is then not opened.
  macroIncludeStep(found.c_str());
  if (!ppRecord.includeCached(found.c_str())) return;
  if (pp_onceCheck(found.c_str()) || !pp_notOpen(found.c_str())) return;
  if (pp_openFileCount() >= PP_MAX_OPEN_FILES) {
    qorcMsgOpenFileError(found.c_str());  // nesting too deep: a recursion through another spelling of the name
    return;
  }
  pp_fileOpen(found.c_str(), ppCurrent->language, entity, system);
}

void doInclude(const std::string &rest, const Directive &d, const char **start, bool next) {
  std::string text = rest;
  size_t at = text.find_first_not_of(" \t");
  text = at == std::string::npos ? "" : text.substr(at);
  applyReplaces(&text);
  // Only a text that starts with neither a quote nor '<' is macro-expanded, after the replacements
  // were applied to it as written.
  if (!text.empty() && text[0] != '"' && text[0] != '\'' && text[0] != '<') {
    char *expanded = pp_expandDirectiveLine(text.c_str(), d.start, d.end);
    std::string e = expanded;
    memFree(expanded, "macro");
    size_t first = e.find_first_not_of(" \t");
    // An expansion to nothing but blanks is ignored, and the unexpanded text serves as the name.
    if (first != std::string::npos) {
      e = e.substr(first);
      std::string unescaped;
      for (size_t i = 0; i < e.size(); i++) {
        // Drops the backslash before a quote, so an expansion to \"a.h\" is read as "a.h".
        if (e[i] == '\\' && i + 1 < e.size() && e[i + 1] == '"') continue;
        unescaped += e[i];
      }
      text = unescaped;
    }
  }
  int system = 0;
  std::string name = includeName(text, &system);
  PpFile *f = ppCurrent;
  char *foundText = nullptr;
  // #include_next tries the later search places first; if that finds nothing, the ordinary search
  // below takes over.
  if (next) foundText = inclLookupNext(f->name.c_str(), name.c_str(), system);
  if (!foundText)
    foundText = inclLookup(f->name.c_str(), name.c_str(), system, nullptr, f->state == PP_ACTIVE ? 1 : 0, d.line);
  std::string found = foundText ? foundText : "";
  memFree(foundText, "incl");
  bool known = !found.empty();
  // A file that was not found is recorded under the name as written.
  const std::string &used = known ? found : name;
  // An include in skipped text is looked up and perhaps recorded, but not opened.
  if (inactive()) {
    if (ppSettings.storeInactiveRefs) ppRecord.refInclude(used.c_str(), d.line, d.column, f->recorderFile, !known, 1);
    return;
  }
  // The line has to be counted and classified while this file is still the current one, before
  // enterInclude may open another. From here on d, not f, is what holds the directive's own
  // position.
  pp_countPosition(d.start, d.end);
  pp_classifyDirective(d.start, d.end, d.line);
  f->lineStart = true;
  *start = nullptr;
  DeclEntity *entity = ppRecord.refInclude(used.c_str(), d.line, d.column, f->recorderFile, !known, 0);
  if (ppTrace.include)
    debugPrint(stdout, "PP: %s%sInclude '%s' [%lu,%lu]\n", known ? "" : "Unknown ", system ? "Sys " : "",
               used.c_str(), (unsigned long)d.line, (unsigned long)d.column);
  if (!known) return;
  qorcQueue.dependencyAdd(f->name.c_str(), found.c_str());
  enterInclude(found, entity, system);
}


void doDefine(const std::string &text, const Directive &d) {
  bool active = ppCurrent->state == PP_ACTIVE;
  // The macro table gets the whole text; the splitting below serves only the trace and the
  // recorder. "F(a, b) a+b" splits into F, "a,b" and "a+b".
  if (active) macroDefine(text.c_str(), 0, 0);
  size_t at = !text.empty() && text[0] == ' ' ? 1 : 0;
  size_t nameStart = at;
  if (at < text.size()) at++;
  while (at < text.size() && lexerIsIdentPart(text[at])) at++;
  std::string name = text.substr(nameStart, at - nameStart), params, value;
  bool hasParams = false;
  // Parameters need the parenthesis right behind the name: "F (a)" is a macro without parameters
  // whose value is "(a)".
  if (at < text.size() && text[at] == '(') {
    size_t close = text.find(')', at);
    if (close != std::string::npos) {
      hasParams = true;
      for (char c : text.substr(at + 1, close - at - 1))
        if (c != ' ') params += c;
      at = close + 1;
    } else {
      // Without a closing parenthesis there are neither parameters nor a value.
      at = text.size();
    }
  }
  if (at < text.size() && text[at] == ' ') at++;
  value = at < text.size() ? text.substr(at) : "";
  if (ppTrace.define) {
    if (hasParams)
      debugPrint(stdout, "PP: Define '%s' (%s) '%s' [%lu,%lu]\n", name.c_str(), params.c_str(), value.c_str(),
                 (unsigned long)d.line, (unsigned long)d.column);
    else
      debugPrint(stdout, "PP: Define '%s' '%s' [%lu,%lu]\n", name.c_str(), value.c_str(), (unsigned long)d.line,
                 (unsigned long)d.column);
  }
  if (active || ppSettings.storeInactiveRefs) {
    // Null parameters stand for a macro without a list, an empty string for "F()", so the two stay
    // distinct.
    DeclEntity *macro = ppRecord.macroDefine(name.c_str(), hasParams ? params.c_str() : nullptr, value.c_str(),
                                             active ? 1 : 0, d.line, d.column, ppCurrent->recorderFile);
    if (macro) pp_refDefine(macro, hasParams ? params.c_str() : nullptr, value.c_str());
  }
}

void doUndef(const std::string &text) {
  if (ppCurrent->state == PP_ACTIVE) macroUndefine(text.c_str());
  if (ppCurrent->state == PP_ACTIVE || ppSettings.storeInactiveRefs) pp_refNames(text.c_str());
}

void doAssert(const std::string &rest, const Directive &d) {
  std::string text = !rest.empty() && rest[0] == ' ' ? rest.substr(1) : rest;
  // Only the text up to the first blank is the assertion; the rest is ignored.
  text = text.substr(0, text.find(' '));
  if (text.empty()) return;
  bool active = ppCurrent->state == PP_ACTIVE;
  if (active) macroAssert(text.c_str(), 0);
  if (ppTrace.define)
    debugPrint(stdout, "PP: Assert '%s' [%lu,%lu]\n", text.c_str(), (unsigned long)d.line, (unsigned long)d.column);
  if (active || ppSettings.storeInactiveRefs)
    ppRecord.macroDefine(text.c_str(), nullptr, nullptr, active ? 1 : 0, d.line, d.column, ppCurrent->recorderFile);
}

// A word matches a keyword when it is the keyword's beginning (an empty word matches).
bool abbreviates(const std::string &word, const char *keyword) {
  return word.size() <= strlen(keyword) && strncmp(word.c_str(), keyword, word.size()) == 0;
}

void doPragma(const std::string &text) {
  size_t at = text.find_first_not_of(" \t");
  std::string rest = at == std::string::npos ? "" : text.substr(at);
  size_t end = rest.find_first_of(" \t");
  std::string word = rest.substr(0, end);
  if (abbreviates(word, "once")) {
    pp_onceAdd(ppCurrent->name.c_str());
    return;
  }
  // Words after "interrupt" are read in turn and unknown ones passed over; the first known one
  // sets the mode. "foo off" gives 1, and no known word gives 3.
  if (ppSettings.interrupt != 11 || !abbreviates(word, "interrupt")) return;
  int mode = 3;
  std::string words = end == std::string::npos ? "" : rest.substr(end);
  size_t p = 0;
  for (;;) {
    p = words.find_first_not_of(" \t", p);
    if (p == std::string::npos) {
      mode = 3;
      break;
    }
    size_t q = words.find_first_of(" \t", p);
    std::string w = words.substr(p, q == std::string::npos ? std::string::npos : q - p);
    p = q == std::string::npos ? words.size() : q;
    if (abbreviates(w, "called")) {
      mode = 0;
      break;
    }
    // The order of the tests matters for short forms: "o" begins both "on" and "off" and is taken
    // as "on".
    if (abbreviates(w, "on")) {
      mode = 2;
      break;
    }
    if (abbreviates(w, "off")) {
      mode = 1;
      break;
    }
    if (abbreviates(w, "reset")) {
      mode = 4;
      break;
    }
  }
  // Mode 0, from "called", tells the parser nothing.
  if (mode) ppParser.pragmaInterrupt(mode);
}

bool hasPrefix(const std::string &text, std::string_view prefix, std::string *rest) {
  // On a mismatch rest is left untouched, so the chain of tests can share one variable.
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  *rest = text.substr(prefix.size());
  return true;
}

}  // namespace

void pp_handleDirective(const char **start) {
  PpFile *f = ppCurrent;
  // Line and column are taken before anything below moves the file's position.
  Directive d{f->line, f->column, *start, nullptr};
  const char *p = f->cursor + 1;
  for (;;) {
    while (*p == ' ' || *p == '\t') p++;
    if (p[0] == '/' && p[1] == '*') {
      p = skipBlockComment(p);
      continue;
    }
    break;
  }
  if (startsNoCase(p, "asm")) {
    if (ppTrace.trace) debugPrint(stdout, "PP: '#asm' [%lu,%lu]\n", (unsigned long)d.line, (unsigned long)d.column);
    // The cursor stops right behind the word instead of the line's end, because the parser reads
    // the block from there. This comes before any test of the conditional state.
    f->cursor = p + 3;
    pp_countPosition(d.start, f->cursor);
    f->lineStart = false;
    *start = nullptr;
    ppLastDirective = "asm";
    ppParser.asmDirectiveBlock();
    return;
  }
  // Must be known before the line's end is sought, since '<' hides comment signs only in an
  // include.
  bool include = startsNoCase(p, "include");
  const char *end = lineEnd(p, include);
  d.end = end;
  // Set before the handlers run, so that after an included file reading goes on behind this line.
  f->cursor = end;
  std::string text = normalise(d.start + 1, end, include);
  ppLastDirective = text;
  if (ppTrace.trace)
    debugPrint(stdout, "PP: '#%s' [%lu,%lu]\n", text.c_str(), (unsigned long)d.line, (unsigned long)d.column);
  std::string rest;
  if (hasPrefix(text, "ifdef ", &rest)) {
    doIfdef(rest, d, true);
  } else if (hasPrefix(text, "ifndef ", &rest)) {
    doIfdef(rest, d, false);
  } else if (hasPrefix(text, "if ", &rest)) {
    doIf(rest, d);
  } else if (text.compare(0, 3, "if(") == 0) {
    // Keeps the parenthesis: "if(A)" passes on "(A)".
    doIf(text.substr(2), d);
  } else if (hasPrefix(text, "elif ", &rest)) {
    doElif(rest, d);
  } else if (text.compare(0, 5, "elif(") == 0) {
    doElif(text.substr(4), d);
  } else if (hasPrefix(text, "else", &rest)) {
    // No blank is required and what follows the word is ignored, here and for #endif.
    doElse(d);
  } else if (hasPrefix(text, "endif", &rest)) {
    pp_statePop();
  } else if (hasPrefix(text, "include_next", &rest) && (rest.empty() || rest[0] == ' ' || rest[0] == '"' ||
                                                         rest[0] == '<')) {
    doInclude(rest, d, start, true);
  } else if (hasPrefix(text, "include ", &rest)) {
    doInclude(rest, d, start, false);
  } else if (text.compare(0, 8, "include\"") == 0 || text.compare(0, 8, "include<") == 0) {
    doInclude(text.substr(7), d, start, false);
  } else if (hasPrefix(text, "define ", &rest)) {
    doDefine(rest, d);
  } else if (hasPrefix(text, "undef ", &rest)) {
    doUndef(rest);
  } else if (hasPrefix(text, "pragma", &rest)) {
    if (ppCurrent->state == PP_ACTIVE) doPragma(rest);
  } else if (ppSettings.assertCheck && hasPrefix(text, "assert", &rest)) {
    doAssert(rest, d);
  } else if (ppSettings.assertCheck && hasPrefix(text, "unassert", &rest)) {
    if (ppCurrent->state == PP_ACTIVE) macroUndefine(rest.c_str());
  }
}

void pp_handleAutoInclude(const char *name) {
  if (!name || !*name || !ppCurrent) return;
  PpFile *f = ppCurrent;
  char *foundText = inclLookup(f->name.c_str(), name, 0, nullptr, 1, 0);
  // Unlike doInclude, a name that was not found is still used as it stands for the record, the
  // dependency and the opening.
  std::string found = foundText ? foundText : name;
  memFree(foundText, "incl");
  DeclEntity *entity =
      ppRecord.refNamed(DECL_REF_AUTO_INCLUDE, DECL_KIND_FILE, found.c_str(), 0, 0, f->recorderFile, 1);
  if (ppTrace.include) debugPrint(stdout, "PP: Autoinclude '%s'\n", found.c_str());
  qorcQueue.dependencyAdd(f->name.c_str(), found.c_str());
  enterInclude(found, entity, 0);
}

void pp_stateSet(int state, int line) {
  PpFile *f = ppCurrent;
  if (!f) return;
  if (f->state == PP_ACTIVE && state != PP_ACTIVE) f->inactiveStart = line;
  if (state == PP_ACTIVE && (f->state == PP_FALSE || f->state == PP_INACTIVE) && !qorcQueueStopped())
    ppRecord.inactiveLines(f->inactiveStart, line, f->recorderFile);
  // Assigned last, because both tests above need the old state.
  f->state = state;
  traceState("Set", state);
}

void pp_statePush(int state, int line) {
  if (!ppCurrent) return;
  ppCurrent->stack.push_back(ppCurrent->state);
  traceState("Push", ppCurrent->state);
  pp_stateSet(state, line);
}

void pp_statePop() {
  // An #endif with nothing open in this file is ignored; the stack belongs to the file, so it
  // cannot close a conditional of the including one.
  if (!ppCurrent || ppCurrent->stack.empty()) return;
  int saved = ppCurrent->stack.back();
  ppCurrent->stack.pop_back();
  traceState("Pop", ppCurrent->state);
  pp_stateSet(saved, ppCurrent->line - 1);
}

void pp_onceAdd(const char *fileName) {
  if (fileName) onceTable.insert(fileName);
}
int pp_onceCheck(const char *fileName) { return fileName && onceTable.count(fileName) ? 1 : 0; }
void pp_onceFree() { onceTable.clear(); }

int pp_notOpen(const char *fileName) {
  // Follows the chain of including files from the current one outwards and compares the names
  // exactly.
  for (PpFile *f = ppCurrent; f; f = f->including)
    if (f->name == fileName) return 0;
  return 1;
}



int pp_lineOperator(const char *name, const char *operand) {
  // __has_attribute and its kin: 1 for a question the compiler configuration answers 1.
  if (strncmp(name, "__has_include", 13) != 0) {
    // The separate C++ answers count only when they were given; otherwise C++ files use the
    // general ones.
    const std::set<std::string> &answers =
        ppSettings.cplusplus && ppSettings.cppHasGiven ? ppSettings.cppHasAnswers : ppSettings.hasAnswers;
    return answers.count(pp_hasQuestion(name, operand ? operand : "")) ? 1 : 0;
  }
  if (!ppCurrent) return 0;
  int system = 0;
  // For the include questions the operand must not be null, unlike above, where null is read as
  // empty.
  std::string text = operand;
  size_t at = text.find_first_not_of(" \t");
  text = at == std::string::npos ? "" : text.substr(at);
  std::string file = includeName(text, &system);
  if (file.empty()) return 0;
  char *found = nullptr;
  if (strcmp(name, "__has_include_next") == 0) found = inclLookupNext(ppCurrent->name.c_str(), file.c_str(), system);
  // Same search as doInclude, with the same fallback for the _next form, but the result is only
  // tested and freed: no file is opened and no dependency added.
  if (!found) found = inclLookup(ppCurrent->name.c_str(), file.c_str(), system, nullptr, 0, ppCurrent->line);
  int yes = found ? 1 : 0;
  memFree(found, "incl");
  return yes;
}
