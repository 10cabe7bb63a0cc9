// The Ada source preprocessor. The file is read whole and handled a line at a
// time, however long its lines: a line keeps its number only if it becomes
// exactly one line of output, and both the scanner's positions and the
// generic-unit pre-pass, which reads the raw file, count on that. A line's
// end is its LF, with a CR right before it (a Windows file); directives read
// the same either way, and the output keeps each line's own bytes.
//
// The pragma and '#' families share one state and one stack, so a construct
// opened by one may be continued or closed by the other. Conditions are
// expanded through the macro tables and evaluated only where the state needs
// their value; a construct inside an inactive region is never evaluated.
#include "ada/front/preprocessor.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "ada/front/analysis_stage.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/source_open.h"
#include "base/debug.h"
#include "base/mem.h"

PpState ppState;

namespace {

enum Directive { D_NONE, D_IF, D_IFDEF, D_ELSIF, D_ELSE, D_ENDIF, D_DEFINE };

// One line of the input. Condition texts and definition values run to textEnd: the LF of a LF
// line belongs to them, the CR LF of a Windows line does not.
struct Line {
  const char *begin;
  const char *contentEnd;  // before the line end
  const char *textEnd;
  const char *end;         // behind the LF (or the end of the file)
};

struct Match {
  Directive directive = D_NONE;
  bool cStyle = false;       // the C family's condition or table
  const char *text = nullptr;  // the condition or IFDEF name text, to textEnd
  const char *nameBegin = nullptr, *nameEnd = nullptr, *colon = nullptr;  // a definition line
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

const char *skipBlanks(const char *p, const char *end) {
  while (p < end && isBlank(*p)) p++;
  return p;
}

// The keyword at p (ignoring case), not followed by a word character and followed by something
// (the line end counts): the position behind it, or null.
const char *keyword(const char *p, const char *end, const char *word) {
  const size_t n = std::strlen(word);
  if (size_t(end - p) <= n || strncasecmp(p, word, n) != 0 || isWord(p[n])) return nullptr;
  return p + n;
}

Match pragmaDirective(const Line &line) {
  Match m;
  const char *p = skipBlanks(line.begin, line.contentEnd);
  if (line.end - p <= 6 || strncasecmp(p, "PRAGMA", 6) != 0 || !isBlank(p[6])) return m;
  p = skipBlanks(p + 6, line.contentEnd);
  static constexpr struct {
    const char *word;
    Directive directive;
  } kWords[] = {{"IF", D_IF}, {"IFDEF", D_IFDEF}, {"ELSIF", D_ELSIF}, {"ELSE", D_ELSE}, {"ENDIF", D_ENDIF}};
  for (const auto &w : kWords)
    if (const char *after = keyword(p, line.end, w.word)) {
      m.directive = w.directive;
      m.text = after;
      return m;
    }
  return m;
}

Match hashDirective(const Line &line, int style) {
  Match m;
  if (style == PP_STYLE_NONE || line.begin == line.contentEnd || *line.begin != '#') return m;
  const char *p = skipBlanks(line.begin + 1, line.contentEnd);
  const bool c = style == PP_STYLE_C;
  m.cStyle = c;
  struct Word {
    const char *word;
    Directive directive;
    bool inC, inAda;
  };
  static constexpr Word kWords[] = {{"IF", D_IF, true, true},         {"IFDEF", D_IFDEF, true, false},
                                    {"ELSIF", D_ELSIF, true, true},   {"ELIF", D_ELSIF, true, false},
                                    {"ELSE", D_ELSE, true, true}};
  for (const Word &w : kWords)
    if ((c ? w.inC : w.inAda))
      if (const char *after = keyword(p, line.end, w.word)) {
        m.directive = w.directive;
        m.text = after;
        return m;
      }
  if (!c && p < line.contentEnd && isWord(*p)) {
    const char *q = p;
    while (q < line.contentEnd && isWord(*q)) q++;
    const char *colon = skipBlanks(q, line.contentEnd);
    if (colon < line.contentEnd && *colon == ':') {
      m.directive = D_DEFINE;
      m.nameBegin = p;
      m.nameEnd = q;
      m.colon = colon;
      return m;
    }
  }
  if (line.contentEnd - p >= 3 && strncasecmp(p, "END", 3) == 0)
    if (const char *after = keyword(skipBlanks(p + 3, line.contentEnd), line.end, "IF")) {
      m.directive = D_ENDIF;
      m.text = after;
    }
  return m;
}

Match classify(const Line &line) {
  const char *first = skipBlanks(line.begin, line.contentEnd);
  if (first < line.contentEnd && (*first == 'p' || *first == 'P')) {
    Match m = pragmaDirective(line);
    if (m.directive != D_NONE) return m;
  }
  return hashDirective(line, ppState.style);
}

bool conditionHolds(const Match &m, const Line &line) {
  const std::string text(m.text, size_t(line.textEnd - m.text));
  if (m.directive == D_IFDEF) return m.cStyle ? macroCIsDefined(text.c_str()) : macroIsDefined(text.c_str());
  if (m.cStyle) return evalC(macroCExpandLine(text.c_str(), 1)) != 0;
  return eval(ppMacroExpandLine(text.c_str())) != 0;
}

// "#name : ... := value;": the value runs from behind the first ":=" after the colon to the
// first ';'; without ":=" the name has no value.
void define(const Match &m, const Line &line) {
  char *name = memStringN(m.nameBegin, uint32_t(m.nameEnd - m.nameBegin), "macro_DefineParse");
  char *value = nullptr;
  const std::string_view rest(m.colon, size_t(line.textEnd - m.colon));
  const size_t assign = rest.find(":=");
  if (assign != std::string_view::npos) {
    const std::string_view v = rest.substr(assign + 2);
    const std::string_view kept = v.substr(0, v.find(';'));
    value = memStringN(kept.data(), uint32_t(kept.size()), "macroDefine");
  }
  macroFileDefine(name, value);
}

void apply(const Match &m, const Line &line) {
  int &state = ppState.state;
  switch (m.directive) {
    case D_IF:
    case D_IFDEF:
      if (state == PP_ACTIVE) ppStatePush(conditionHolds(m, line) ? PP_ACTIVE : PP_SKIPPING);
      else ppStatePush(PP_DONE);
      break;
    case D_ELSIF:
      if (state == PP_ACTIVE) state = PP_DONE;
      else if (state == PP_SKIPPING && conditionHolds(m, line)) state = PP_ACTIVE;
      break;
    case D_ELSE:
      if (state == PP_ACTIVE) state = PP_DONE;
      else if (state == PP_SKIPPING) state = PP_ACTIVE;
      break;
    case D_ENDIF: ppStatePop(); break;
    case D_DEFINE:
      if (state == PP_ACTIVE) define(m, line);
      break;
    case D_NONE: break;
  }
}

void emit(std::string &out, const char *text, size_t n) {
  out.append(text, n);
  if (ppState.trace) debugPrint(stdout, "%.*s\n", int(n), text);
}

void dropStack() {
  stkDestroy(ppState.stack);
  ppState.stack = nullptr;
}

}  // namespace

void ppKindSet(int style) { ppState.style = (style == PP_STYLE_C || style == PP_STYLE_ADA) ? style : PP_STYLE_NONE; }

void ppStatePush(int state) {
  if (!ppState.stack) ppState.stack = stkCBCreate(stkCBFree);
  stkPush(ppState.stack, memInt(ppState.state, "ppStatePush"));
  ppState.state = state;
}

void ppStatePop() {
  if (!ppState.stack || stkEmpty(ppState.stack)) {
    ppState.state = PP_ACTIVE;
    return;
  }
  ppState.state = *static_cast<int *>(stkTop(ppState.stack));
  stkPop(ppState.stack);
}

void ppStateSet(int state) { ppState.state = state; }

char *ppAnalyze(FILE *file) {
  if (!file) return nullptr;
  const AdaStageScope stage(ADA_STAGE_PREPROCESSOR);
  debugSwitch("preproc", "trace", DEBUG_BOOL, &ppState.trace);
  dropStack();
  ppState.stack = stkCBCreate(stkCBFree);
  ppState.state = PP_ACTIVE;
  ppMacroFileBegin();
  if (ppState.style == PP_STYLE_C) macroCFileBegin();

  std::string input = srcReadAll(file);
  std::string out;
  out.reserve(input.size());
  const char *p = input.data(), *const fileEnd = p + input.size();
  while (p < fileEnd) {
    const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(fileEnd - p)));
    Line line;
    line.begin = p;
    line.end = lf ? lf + 1 : fileEnd;
    line.contentEnd = lf ? lf : fileEnd;
    line.textEnd = line.end;
    if (lf && lf > p && lf[-1] == '\r') line.contentEnd = line.textEnd = lf - 1;
    p = line.end;

    const Match m = classify(line);
    if (m.directive != D_NONE) {
      apply(m, line);
      emit(out, "\n", 1);
    } else if (ppState.state == PP_ACTIVE) {
      emit(out, line.begin, size_t(line.end - line.begin));
    } else {
      emit(out, "\n", 1);
    }
  }
  input = std::string();

  dropStack();  // constructs left open at the end are dropped
  ppMacroFileEnd();
  macroCFileEnd();
  // Named memory sizes blocks in 32 bits: a text of 4 GiB or more is no source to analyse.
  if (out.empty() || out.size() >= UINT32_MAX) return nullptr;
  return static_cast<char *>(memAllocCopy(out.c_str(), uint32_t(out.size() + 1), "ppAnalyze"));
}
