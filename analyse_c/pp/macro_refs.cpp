// Macro references and saved expansion texts: what the preprocessor hands the
// recorder of the macros each place uses, of the names a definition or a
// conditional mentions, and of the text each invocation expanded to. Names an
// expansion produced (not from source) are recorded only while both expansion
// reference settings are on.
#include "analyse_c/pp/macro_refs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/pp_state.h"
#include "analyse_c/pp/record_ops.h"
#include "base/debug.h"
#include "base/mem.h"
#include "qdb/lex/token_classes.h"

namespace {

// A name the source itself holds passes without a look at the settings; a name an expansion
// produced needs both settings, so switching either one off drops it.
bool gate(int fromSource) { return fromSource || (ppSettings.storeExpansionRefs && ppSettings.storeFinalRefs); }

// PP_NOFILE does not count as inactive, and without a current file the answer is false, so callers
// test ppCurrent themselves.
bool inactiveState() { return ppCurrent && (ppCurrent->state == PP_FALSE || ppCurrent->state == PP_INACTIVE); }

// Needs a current file: it reads ppCurrent unchecked for the position, so each caller tests it
// first.
void recordMacro(int refKind, const char *name, int create, int inactive, int project, const char *value) {
  ppRecord.refMacro(refKind, name, ppCurrent->line, ppCurrent->column, ppCurrent->recorderFile, create, project,
                    value, inactive);
}

// Records the name whether or not a macro of that name is defined; the lookup only supplies the
// project and value that go with it.
void queueMacro(int refKind, const char *name, int create, int inactive) {
  if (!ppCurrent) return;
  const char *value = nullptr;
  int project = macroCheckDefinedProj(name, &value);
  recordMacro(refKind, name, create, inactive, project, value);
}

int useKind(int fromSource) { return fromSource ? DECL_REF_USE : DECL_REF_MACRO_EXPAND; }

// A name that is no macro now is dropped unless nameReference is set, when it is recorded as a
// plain name instead. Only the leftover argument identifiers of a sink ask for that.
void refMacro(const char *name, int fromSource, bool nameReference) {
  if (!gate(fromSource) || !ppCurrent) return;
  int project = 0;
  const char *value = nullptr;
  if (macroCheckDefinedAndProj(name, &project, &value))
    recordMacro(useKind(fromSource), name, 1, 0, project, value);
  else if (nameReference)
    ppRecord.refNamed(useKind(fromSource), 0, name, ppCurrent->line, ppCurrent->column, ppCurrent->recorderFile, 0);
}

// The warning depends on the file being recorded, but the reference does not: an undefined name is
// still queued.
void refMacroWarn(const char *name, int fromSource, int undefined) {
  if (!gate(fromSource) || !ppCurrent) return;
  if (undefined && ppCurrent->record) qorcMsgUndefinedMacro(ppCurrent->name.c_str(), ppCurrent->line, name);
  queueMacro(useKind(fromSource), name, 1, 0);
}

// Asks first whether the macro is defined, so an ordinary identifier in inactive text leaves no
// record. refMacroInactiveAll makes no such test and passes create as 1.
void refMacroInactive(const char *name, int fromSource) {
  if (!ppSettings.storeInactiveRefs || !gate(fromSource)) return;
  if (macroCheckDefined(name)) queueMacro(DECL_REF_USE, name, 0, 1);
}

void refMacroInactiveAll(const char *name, int fromSource) {
  if (!ppSettings.storeInactiveRefs || !gate(fromSource)) return;
  queueMacro(DECL_REF_USE, name, 1, 1);
}

// Passes a quoted literal (a backslash taking the next character) or a comment at p; p unmoved otherwise.
const char *skipLiteralOrComment(const char *p, const char *end) {
  if (*p == '"' || *p == '\'') {
    char quote = *p++;
    // A literal left open ends at its newline, which is not consumed, so a stray apostrophe hides
    // at most the rest of its line.
    while (p < end && *p != quote && *p != '\n') {
      if (*p == '\\' && p + 1 < end) p++;
      p++;
    }
    return p < end && *p == quote ? p + 1 : p;
  }
  if (p + 1 < end && p[0] == '/' && p[1] == '*') {
    const char *close = p + 2;
    while (close + 1 < end && !(close[0] == '*' && close[1] == '/')) close++;
    return close + 1 < end ? close + 2 : end;
  }
  if (p + 1 < end && p[0] == '/' && p[1] == '/') {
    while (p < end && *p != '\n') p++;
    return p;
  }
  return p;
}

// Columns count from 0 and a tab goes to the next multiple of 8: from column 3 to 8, from column 8
// to 16.
void advance(const char *from, const char *to, int *line, int *column) {
  for (const char *p = from; p < to; p++) {
    if (*p == '\n') {
      (*line)++;
      *column = 0;
    } else if (*p == '\t') {
      *column = (*column / 8 + 1) * 8;
    } else {
      (*column)++;
    }
  }
}

}  // namespace

// Reported names are taken out of arguments_ first, then the rest is recorded at the position
// ppCurrent has at this moment. A sink must therefore end before the reader moves that position.
PpMacroRefs::~PpMacroRefs() {
  if (arguments_.empty()) return;
  for (size_t at = 0; at < reported_.size();) {
    // The view ends at the name's NUL, and the step below passes that NUL too: with "A" and "BC"
    // reported, at goes 0, 2, 5, and 5 is the size.
    std::string_view name = reported_.c_str() + at;
    if (auto found = arguments_.find(name); found != arguments_.end()) arguments_.erase(found);
    at += name.size() + 1;
  }
  for (const auto &argument : arguments_) {
    if (expandMode_) refMacro(argument.first.c_str(), argument.second, true);
    else refMacroInactive(argument.first.c_str(), argument.second);
  }
}

void PpMacroRefs::macroUsed(const char *name, int fromSource, int undefined) {
  if (!name) return;
  // Noted before any setting is looked at, so a name that the gate refuses here is not recorded a
  // second time by the destructor.
  reported_.append(name).push_back('\0');
  if (expandMode_ && warn_) refMacroWarn(name, fromSource, undefined);
  else if (expandMode_) refMacro(name, fromSource, false);
  else if (warn_) refMacroInactiveAll(name, fromSource);
  else refMacroInactive(name, fromSource);
}

void PpMacroRefs::argumentIdentifier(std::string_view name, int fromSource) {
  // One search serves both the test and the insertion hint. A later meeting of the name does not
  // change its fromSource.
  auto at = arguments_.lower_bound(name);
  if (at == arguments_.end() || at->first != name) arguments_.emplace_hint(at, name, fromSource);
}

void pp_refNames(const char *text) {
  if (!text || !ppCurrent) return;
  int inactive = inactiveState() ? 1 : 0;
  if (inactive && !ppSettings.storeInactiveRefs) return;
  for (const char *p = text; *p;) {
    if (!lexerIsIdentStart(*p)) {
      p++;
      continue;
    }
    const char *start = p;
    while (lexerIsIdentPart(*p)) p++;
    std::string name(start, p);
    // The two operators are words of the directive's expression, not macros, so they leave no
    // reference.
    if (name != "sizeof" && name != "defined") queueMacro(DECL_REF_USE, name.c_str(), 1, inactive);
  }
}

// A macro without a value records nothing. Otherwise each identifier in the value that is not a
// parameter is recorded against the macro, at the directive's position and not at its own place in
// the value; a repeated name is passed on again each time.
void pp_refDefine(DeclEntity *macro, const char *params, const char *value) {
  if (!macro || !value || !ppCurrent) return;
  int inactive = inactiveState() ? 1 : 0;
  if (inactive && !ppSettings.storeInactiveRefs) return;
  // The parameters as views of a copy of the list, sorted to be searched.
  std::string all = params ? params : "";
  std::vector<std::string_view> parameters;
  if (params) {
    std::string_view list = all;
    size_t at = 0;
    // The bound includes the size so that the last piece, which no comma ends, is taken too. For
    // "a, b" the pieces are "a" and " b", trimmed to "b"; an empty list gives one blank piece,
    // which is dropped.
    while (at <= list.size()) {
      size_t comma = list.find(',', at);
      if (comma == std::string_view::npos) comma = list.size();
      std::string_view one = list.substr(at, comma - at);
      size_t first = one.find_first_not_of(" \t"), last = one.find_last_not_of(" \t");
      if (first != std::string_view::npos) parameters.push_back(one.substr(first, last - first + 1));
      at = comma + 1;
    }
    // binary_search below needs this order.
    std::sort(parameters.begin(), parameters.end());
  }
  std::string name;
  const char *end = value + strlen(value);
  for (const char *p = value; p < end;) {
    const char *past = skipLiteralOrComment(p, end);
    if (past != p) {
      p = past;
      continue;
    }
    if (isdigit(static_cast<unsigned char>(*p))) {  // a number's letters are no name
      while (p < end && (lexerIsIdentPart(*p) || *p == '.')) p++;
      continue;
    }
    if (!lexerIsIdentStart(*p)) {
      p++;
      continue;
    }
    const char *start = p;
    while (p < end && lexerIsIdentPart(*p)) p++;
    name.assign(start, p);
    if (!std::binary_search(parameters.begin(), parameters.end(), std::string_view(name)))
      ppRecord.refMacroDefine(macro, name.c_str(), ppCurrent->line, ppCurrent->column, ppCurrent->recorderFile,
                              inactive);
  }
}

void pp_saveMacroExpansion(const char *start, const char *end, int everyIdentifier) {
  if (!ppSettings.saveExpansionText || !start || !end || start >= end || !ppCurrent) return;
  // The copy ends in a NUL at end, so an expansion started near the end cannot read arguments from
  // the text behind the stretch.
  std::string copy(start, end);
  const char *text = copy.c_str(), *stop = text + copy.size();
  int line = ppCurrent->line, column = ppCurrent->column;
  // Marks how far line and column have been counted; each name advances them only over the gap
  // since the previous one.
  const char *counted = text;
  bool skipNext = copy[0] == '#';  // the directive's own name
  for (const char *p = text; p < stop;) {
    const char *past = skipLiteralOrComment(p, stop);
    if (past != p) {
      p = past;
      continue;
    }
    if (!lexerIsIdentStart(*p)) {
      p++;
      continue;
    }
    const char *nameEnd = p;
    while (nameEnd < stop && lexerIsIdentPart(*nameEnd)) nameEnd++;
    std::string name(p, nameEnd);
    advance(counted, p, &line, &column);
    counted = p;
    if (skipNext) {
      skipNext = false;
    } else {
      const char *cursor = p;
      // No sink is passed, so saving texts adds no references. The moved cursor is dropped and the
      // scan goes on behind the name, so invocations inside the arguments get entries of their
      // own.
      char *expansion = macroExpand(&cursor, nullptr);
      // A null expansion is recorded only for everyIdentifier, which directive lines ask for.
      if (expansion || everyIdentifier) {
        ppRecord.macroExpansionAdd(ppCurrent->recorderFile, name.c_str(), expansion, line, column);
        if (ppTrace.saveExpansion) {
          if (expansion)
            debugPrint(stdout, "MacroExpansion: [%d,%d] '%s' = '%s'\n", line, column, name.c_str(), expansion);
          else
            debugPrint(stdout, "MacroExpansion: [%d,%d] '%s' = NULL\n", line, column, name.c_str());
        }
      }
      memFree(expansion, "macro");
    }
    p = nameEnd < stop ? nameEnd + 1 : nameEnd;
  }
}

char *pp_expandDirectiveLine(const char *expression, const char *start, const char *end) {
  pp_saveMacroExpansion(start, end, 1);
  PpMacroRefs sink(1, 1);
  return macroExpandLine(expression, &sink, ppSettings.assertCheck);
}
