// Line events mark a byte map per file scope; line counts are taken from the
// map when a scope closes. A nested class's or function's lines are taken off
// the scopes around it, so each scope counts only its own lines.
#include "analyse_c/parse/metrics.h"

#include <string>
#include <vector>

#include "base/debug.h"
#include "base/mem.h"
#include "qdb/kinds/metric.h"

// Collects line, complexity and statement counts on a stack of scopes, linked through next with
// top as the innermost. met_scopeAlloc pushes a scope, events then credit the innermost scopes of
// the kinds they concern, and metClassEnd, metFunctionEnd or metFileEnd pops it and hands its
// value array to the caller, who then owns it. Line facts are first kept as bits in the file
// scope's map and become counts only when a scope closes, so the file scope must outlive the
// scopes inside it. The stack, the counting mode and the trace switches are shared by the whole
// process.
struct MetScope {
  // Set by metResume and not cleared again; while such a scope is on top, MetLine drops its
  // events.
  bool resumed = false;
  std::string name;
  int kind = MET_SCOPE_FILE;
  // One slot per metric id, owned by the scope until release hands it out.
  int *values = nullptr;
  MetScope *next = nullptr;  // the enclosing scope
  // Both lines are inclusive. A file scope knows its end from the start, other scopes get theirs
  // when they close.
  int start = 0, end = 0;
  std::vector<unsigned char> lineMap;  // file scopes: index 1 to the line count
  // Current block depth of a function; the deepest value reached is kept in the MAX_NESTING slot.
  int nesting = 0;
};

namespace {

// Separate bits, because one line can hold code, a comment and a declaration at once.
enum { BIT_CODE = 1, BIT_DECL = 2, BIT_EXE = 4, BIT_COMMENT = 8, BIT_INACTIVE = 16, BIT_PREPROCESSOR = 32 };

struct Trace {
  int scope = 0, cls = 0, function = 0, file = 0, trace = 0, line = 0, code = 0, csd = 0;
  bool read = false;
};

MetScope *top = nullptr;
bool oldCounting = false;
Trace trace;

const char *const kindNames[] = {"Class", "File", "Function", "Struct"};
// Indexed by the MET_LINE_ value, so the order must match those constants; MetLine takes
// MET_LINE_WHILE as the last valid index.
const char *const lineKindNames[] = {"AND", "BLANK", "CASE", "CODE", "CODE_DECL", "CODE_EXE", "COMMENT", "DO",
                                     "FOR", "IF", "INACTIVE", "OR", "PREPROCESSOR", "QUESTION", "SEMICOLON",
                                     "SWITCH", "WHILE"};

// Sets its flag first and then reads the switches, so repeated calls from the entry points cost
// one test.
void readDebug() {
  if (trace.read) return;
  trace.read = true;
  debugSwitch("met", "scope", DEBUG_BOOL, &trace.scope);
  debugSwitch("met", "class", DEBUG_BOOL, &trace.cls);
  debugSwitch("met", "function", DEBUG_BOOL, &trace.function);
  debugSwitch("met", "file", DEBUG_BOOL, &trace.file);
  debugSwitch("met", "trace", DEBUG_BOOL, &trace.trace);
  debugSwitch("met", "line", DEBUG_BOOL, &trace.line);
  debugSwitch("met", "code", DEBUG_BOOL, &trace.code);
  debugSwitch("met", "CSD", DEBUG_BOOL, &trace.csd);
}

int depth() {
  int n = 0;
  for (MetScope *s = top; s; s = s->next) n++;
  return n;
}

MetScope *innermost(int kind) {
  for (MetScope *s = top; s; s = s->next)
    if (s->kind == kind) return s;
  return nullptr;
}

// Searches outward from the given scope, not from top as innermost does.
MetScope *fileScopeOf(MetScope *scope) {
  for (MetScope *s = scope; s; s = s->next)
    if (s->kind == MET_SCOPE_FILE) return s;
  return nullptr;
}

bool isClassKind(const MetScope *s) { return s && (s->kind == MET_SCOPE_CLASS || s->kind == MET_SCOPE_STRUCT); }

// Sets bits on one line of the innermost file scope's map, by the counting in force.
void mark(int line, int kind) {
  MetScope *file = innermost(MET_SCOPE_FILE);
  // Slot 0 of the map is unused; a line outside 1 to the line count is dropped, so events need no
  // range check before they get here.
  if (!file || line < 1 || line >= int(file->lineMap.size())) return;
  unsigned char &m = file->lineMap[size_t(line)];
  if (oldCounting) {
    switch (kind) {
      case MET_LINE_CODE: m |= BIT_CODE; break;
      case MET_LINE_CODE_DECL: m |= BIT_DECL; break;
      case MET_LINE_CODE_EXE: m |= BIT_EXE; break;
      case MET_LINE_COMMENT: m |= BIT_COMMENT; break;
      case MET_LINE_INACTIVE: m |= BIT_INACTIVE; break;
      // In the old counting a preprocessor line is a code line too, so its map entry becomes 32 +
      // 1 = 33.
      case MET_LINE_PREPROCESSOR: m |= BIT_PREPROCESSOR | BIT_CODE; break;
      default: break;
    }
    return;
  }
  switch (kind) {
    // In the newer counting inactive text wins: once a line is marked inactive, later code,
    // declaration, statement and comment marks on it are ignored.
    case MET_LINE_CODE: if (!(m & BIT_INACTIVE)) m |= BIT_CODE; break;
    case MET_LINE_CODE_DECL: if (!(m & BIT_INACTIVE)) m |= BIT_DECL; break;
    case MET_LINE_CODE_EXE: if (!(m & BIT_INACTIVE)) m |= BIT_EXE; break;
    case MET_LINE_COMMENT: if (!(m & BIT_INACTIVE)) m |= BIT_COMMENT; break;
    // Wipes what was marked earlier except the preprocessor bit: a line with code and a comment (1
    // + 8 = 9) becomes 16, a preprocessor line (32) becomes 48.
    case MET_LINE_INACTIVE: m = static_cast<unsigned char>((m & BIT_PREPROCESSOR) | BIT_INACTIVE); break;
    case MET_LINE_PREPROCESSOR: m |= BIT_PREPROCESSOR; break;
    default: break;
  }
}

void markRange(int first, int last, int kind) {
  MetScope *file = innermost(MET_SCOPE_FILE);
  if (!file) return;
  if (first < 1) first = 1;
  // Clipping to the file's end keeps a range with a far too large last line from looping over
  // lines that mark would drop anyway.
  if (last > file->end) last = file->end;
  for (int line = first; line <= last; line++) mark(line, kind);
}

// Counts only while a function is directly on top, so branches met inside a class nested in a
// function are not credited to that function. The three complexities start at 1 in met_scopeAlloc.
// A function with one switch of three cases and one if with a single && ends with cyclomatic 1 + 3
// + 1 = 5, modified 1 + 1 + 1 = 3 (the switch counts once, its cases not at all) and strict 5 + 1
// = 6.
void complexity(int kind) {
  if (!top || top->kind != MET_SCOPE_FUNCTION) return;
  int *v = top->values;
  switch (kind) {
    case MET_LINE_IF: case MET_LINE_FOR: case MET_LINE_WHILE: case MET_LINE_QUESTION:
      v[QDB_METRIC_CYCLOMATIC]++;
      v[QDB_METRIC_CYCLOMATIC_MODIFIED]++;
      v[QDB_METRIC_CYCLOMATIC_STRICT]++;
      break;
    case MET_LINE_CASE:
      v[QDB_METRIC_CYCLOMATIC]++;
      v[QDB_METRIC_CYCLOMATIC_STRICT]++;
      break;
    case MET_LINE_SWITCH: v[QDB_METRIC_CYCLOMATIC_MODIFIED]++; break;
    case MET_LINE_AND: case MET_LINE_OR: v[QDB_METRIC_CYCLOMATIC_STRICT]++; break;
    case MET_LINE_SEMICOLON: v[QDB_METRIC_COUNT_SEMICOLON]++; break;
    default: break;
  }
}

// The order is that of LineCounts::value: countLines fills slot i for the metric at index i here,
// so the two must change together.
const int lineMetrics[] = {QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,
                           QDB_METRIC_COUNT_LINE_CODE,      QDB_METRIC_COUNT_LINE_CODE_DECL,
                           QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,
                           QDB_METRIC_COUNT_LINE_INACTIVE,  QDB_METRIC_COUNT_LINE_PREPROCESSOR};

// Each file's average and the function value it averages.
const int averaged[][2] = {{QDB_METRIC_AVG_CYCLOMATIC, QDB_METRIC_CYCLOMATIC},
                           {QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_MODIFIED},
                           {QDB_METRIC_AVG_CYCLOMATIC_STRICT, QDB_METRIC_CYCLOMATIC_STRICT},
                           {QDB_METRIC_AVG_LINE, QDB_METRIC_COUNT_LINE},
                           {QDB_METRIC_AVG_LINE_BLANK, QDB_METRIC_COUNT_LINE_BLANK},
                           {QDB_METRIC_AVG_LINE_CODE, QDB_METRIC_COUNT_LINE_CODE},
                           {QDB_METRIC_AVG_LINE_COMMENT, QDB_METRIC_COUNT_LINE_COMMENT}};

// Indexed like lineMetrics, from all lines at 0 to preprocessor lines at 7.
struct LineCounts {
  int value[8] = {};
};

// The eight line counts of a scope from its file's map, over its lines clipped to the file's range.
LineCounts countLines(const MetScope *scope) {
  LineCounts c;
  c.value[0] = scope->end - scope->start + 1;
  const MetScope *file = fileScopeOf(const_cast<MetScope *>(scope));
  if (!file) return c;
  // The clipping keeps the index inside the map, which has one entry more than the file has lines.
  int first = scope->start < 1 ? 1 : scope->start;
  int last = scope->end > file->end ? file->end : scope->end;
  for (int line = first; line <= last; line++) {
    unsigned char m = file->lineMap[size_t(line)];
    // Blank lines are never marked; they are what is left without code, comment or preprocessor
    // bits. A purely inactive line counts as blank only in the old counting, where it is then both
    // blank and inactive.
    bool blank = !(m & (BIT_CODE | BIT_COMMENT | BIT_PREPROCESSOR)) && (oldCounting || !(m & BIT_INACTIVE));
    c.value[1] += blank;
    c.value[2] += (m & BIT_CODE) != 0;
    c.value[3] += (m & BIT_CODE) && (m & BIT_DECL);
    c.value[4] += (m & BIT_CODE) && (m & BIT_EXE);
    c.value[5] += (m & BIT_COMMENT) != 0;
    c.value[6] += (m & BIT_INACTIVE) != 0;
    c.value[7] += (m & BIT_PREPROCESSOR) != 0;
  }
  return c;
}

// Takes a nested scope's line counts off the scopes around it, up to the file scope.
void subtractOutward(const MetScope *scope) {
  // Every scope on the way out is charged, not just the nearest, because the nested counts are
  // already net of what lies deeper. With class A of 30 lines holding class B of 20 lines holding
  // a function of 6, B closes with 14 and A with 30 - 6 - 14 = 10. The file scope is left out, as
  // its counts cover the whole map.
  for (MetScope *s = scope->next; s && s->kind != MET_SCOPE_FILE; s = s->next)
    for (int metric : lineMetrics) s->values[metric] -= scope->values[metric];
}

// Unlinks the top scope without freeing it; the caller must have checked that the stack is not
// empty.
MetScope *pop() {
  MetScope *scope = top;
  top = scope->next;
  scope->next = nullptr;
  return scope;
}

void traceExit(const MetScope *scope) {
  if (trace.scope) debugPrint(stdout, "Met: %*sExit Scope '%s' [end=%d]\n", 2 * depth(), "", scope->name.c_str(),
                              scope->end);
}

// Values are printed by metric id; an id the metric table does not know gets an empty name.
void traceValue(const int *values, int metric) {
  QdbMetric *m = qdbMetricById(metric);
  debugPrint(stdout, "  %-21s = %d\n", m ? qdbMetricName(m) : "", values[metric]);
}

// The value lines of a function's or a file's trace, the ratio last.
void traceValues(const int *values, bool file) {
  if (file)
    for (const auto &pair : averaged) traceValue(values, pair[0]);
  if (file) {
    traceValue(values, QDB_METRIC_COUNT_DECL_CLASS);
    traceValue(values, QDB_METRIC_COUNT_DECL_FUNCTION);
  }
  for (int metric : lineMetrics) traceValue(values, metric);
  if (!file) traceValue(values, QDB_METRIC_COUNT_SEMICOLON);
  traceValue(values, QDB_METRIC_COUNT_STMT_DECL);
  traceValue(values, QDB_METRIC_COUNT_STMT_EXE);
  if (!file)
    for (int metric : {QDB_METRIC_CYCLOMATIC, QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
                       QDB_METRIC_MAX_NESTING})
      traceValue(values, metric);
  debugPrint(stdout, "  %-21s = %d\n", "RatioComment/Code", values[QDB_METRIC_RATIO_COMMENT_TO_CODE]);
}

void traceStmtDecl(const char *word, const MetScope *scope) {
  if (trace.csd)
    debugPrint(stdout, "CountStmtDecl: %s %s = %d\n", word, scope->name.c_str(),
               scope->values[QDB_METRIC_COUNT_STMT_DECL]);
}

// Hands the values over and frees the rest of the scope.
int *release(MetScope *scope) {
  // The pointer is cleared before the scope is freed, otherwise met_scopeFree would free the array
  // being returned.
  int *values = scope->values;
  scope->values = nullptr;
  met_scopeFree(scope);
  return values;
}

int roundedAverage(int sum, int count) {
  if (count <= 0) return 0;
  // Adds half the divisor before the integer division: a sum of 25 over 2 functions gives (50 + 2)
  // / 4 = 13 for 12.5.
  return (2 * sum + count) / (2 * count);  // halves upward
}

}  // namespace

int *met_valuesAlloc() {
  // Starts zeroed, which the counters rely on since they are only incremented or added to.
  return static_cast<int *>(memAllocZero(sizeof(int) * QDB_METRIC_ID_SLOTS, "met_valuesAlloc"));
}

void met_valuesFree(int *values) { memFree(values, "met_valuesAlloc"); }

// Gives 0 for a null array, a null metric or an id outside the slots; id 0 stands for no metric.
int metValue(const int *values, QdbMetric *metric) {
  int id = metric ? qdb_mId(metric) : 0;
  return values && id > 0 && id < QDB_METRIC_ID_SLOTS ? values[id] : 0;
}

void met_scopeFree(MetScope *scope) {
  if (!scope) return;
  met_valuesFree(scope->values);
  delete scope;
}

void met_scopeAlloc(const char *name, int kind, int startLine, int lineCount) {
  readDebug();
  auto *scope = new MetScope;
  scope->name = name ? name : "";
  scope->kind = kind;
  scope->values = met_valuesAlloc();
  scope->start = startLine;
  if (kind == MET_SCOPE_FILE) {
    scope->start = 1;
    scope->end = lineCount;
    // One extra entry lets line numbers index the map directly; a negative line count is treated
    // as an empty file.
    scope->lineMap.assign(size_t(lineCount < 0 ? 0 : lineCount) + 1, 0);
  } else if (kind == MET_SCOPE_FUNCTION) {
    // A function without any branch still has one path through it.
    scope->values[QDB_METRIC_CYCLOMATIC] = scope->values[QDB_METRIC_CYCLOMATIC_MODIFIED] =
        scope->values[QDB_METRIC_CYCLOMATIC_STRICT] = 1;
  }
  if (trace.scope)
    debugPrint(stdout, "Met: %*sEnter %s Scope '%s' [start=%d]\n", 2 * depth(), "",
               kindNames[kind >= 0 && kind <= 3 ? kind : 1], scope->name.c_str(), scope->start);
  scope->next = top;
  top = scope;
}

int *metClassEnd(int endLine) {
  // A mismatched end leaves the stack untouched and returns null.
  if (!isClassKind(top)) return nullptr;
  top->end = endLine;
  LineCounts c = countLines(top);
  // Added, not assigned: scopes closed inside this class have already left negative amounts in
  // these slots. A class of 20 lines with one method of 6 goes from -6 to 14.
  for (int i = 0; i < 8; i++) top->values[lineMetrics[i]] += c.value[i];
  subtractOutward(top);
  MetScope *file = fileScopeOf(top);
  // Must run before the pop, while the file can still be reached. Scopes of the struct kind are
  // not counted as classes.
  if (file && top->kind == MET_SCOPE_CLASS) file->values[QDB_METRIC_COUNT_DECL_CLASS]++;
  if (trace.cls || trace.trace) debugPrint(stdout, "Met: Class '%s'\n", top->name.c_str());
  traceStmtDecl("class", top);
  traceExit(top);
  return release(pop());
}

int *metFunctionEnd(int endLine) {
  if (!top || top->kind != MET_SCOPE_FUNCTION) return nullptr;
  top->end = endLine;
  int *v = top->values;
  LineCounts c = countLines(top);
  for (int i = 0; i < 8; i++) v[lineMetrics[i]] = c.value[i];
  subtractOutward(top);
  if (MetScope *file = fileScopeOf(top)) {
    // Until the file closes, its average slots hold plain sums over the functions; metFileEnd
    // divides them by the function count raised here.
    for (const auto &pair : averaged) file->values[pair[0]] += v[pair[1]];
    file->values[QDB_METRIC_COUNT_DECL_FUNCTION]++;
  }
  if (trace.function || trace.trace) {
    debugPrint(stdout, "Met: Function '%s'\n", top->name.c_str());
    traceValues(v, false);
  }
  traceStmtDecl("function", top);
  traceExit(top);
  return release(pop());
}

int *metFileEnd() {
  readDebug();
  if (!top) return nullptr;
  // Scopes still open above the file are thrown away with their values, so they add nothing to the
  // file's function count or averages. Without a file scope this empties the stack and returns
  // null.
  while (top && top->kind != MET_SCOPE_FILE) {
    if (trace.scope) debugPrint(stdout, "Met: %*sLOST\n", 2 * depth(), "");
    met_scopeFree(pop());
  }
  if (!top) return nullptr;
  int *v = top->values;
  LineCounts c = countLines(top);
  for (int i = 0; i < 8; i++) v[lineMetrics[i]] = c.value[i];
  int functions = v[QDB_METRIC_COUNT_DECL_FUNCTION];
  // Turns the sums gathered by metFunctionEnd into averages, 0 when the file had no function;
  // running it twice on the same values would divide twice.
  for (const auto &pair : averaged) v[pair[0]] = roundedAverage(v[pair[0]], functions);
  if (trace.file || trace.trace) {
    debugPrint(stdout, "Met: File '%s'\n", top->name.c_str());
    traceValues(v, true);
  }
  traceStmtDecl("file", top);
  traceExit(top);
  return release(pop());
}

// Takes the top scope off the stack without closing it. The caller holds it until metResume puts
// it back or met_scopeFree frees it; metReset does not reach it meanwhile.
MetScope *metSuspend() {
  readDebug();
  if (!top) return nullptr;
  if (trace.scope) debugPrint(stdout, "Met: %*sSuspend Scope '%s'\n", 2 * depth(), "", top->name.c_str());
  return pop();
}

void metResume(MetScope *scope) {
  if (!scope) return;
  readDebug();
  // From here MetLine ignores events while this scope is on top, but the range marks, statement
  // counts and nesting still reach it.
  scope->resumed = true;
  scope->next = top;
  top = scope;
  if (trace.scope) debugPrint(stdout, "Met: %*sResume Scope '%s'\n", 2 * depth(), "", scope->name.c_str());
}

void MetLine(int line, int kind) {
  readDebug();
  if (trace.line)
    debugPrint(stdout, "MetLine: line=%d  %s\n", line, kind >= 0 && kind <= MET_LINE_WHILE ? lineKindNames[kind] : "");
  if (!top || top->resumed) return;
  switch (kind) {
    case MET_LINE_CODE: case MET_LINE_COMMENT: case MET_LINE_INACTIVE: case MET_LINE_PREPROCESSOR:
      mark(line, kind);
      return;
    // Nothing to do: blank lines are worked out in countLines, and declaration and statement lines
    // come in as ranges through MetLineCodeDecl and MetLineCodeExe.
    case MET_LINE_BLANK: case MET_LINE_CODE_DECL: case MET_LINE_CODE_EXE:
      return;
    case MET_LINE_SEMICOLON:
      // The file counts each semicolon itself, because complexity credits one only to a function
      // on top.
      if (MetScope *file = innermost(MET_SCOPE_FILE)) file->values[QDB_METRIC_COUNT_SEMICOLON]++;
      complexity(kind);
      return;
    default:
      complexity(kind);
  }
}

void MetLineCodeDecl(int first, int last) {
  readDebug();
  if (trace.code) debugPrint(stdout, "MetLineCodeDecl: %d %d\n", first, last);
  markRange(first, last, MET_LINE_CODE_DECL);
}

void MetLineCodeExe(int first, int last) {
  readDebug();
  if (trace.code) debugPrint(stdout, "MetLineCodeExe: %d %d\n", first, last);
  markRange(first, last, MET_LINE_CODE_EXE);
}

void MetStmtExe() {
  readDebug();
  if (trace.code) debugPrint(stdout, "MetStmtExe:\n");
  if (MetScope *function = innermost(MET_SCOPE_FUNCTION)) function->values[QDB_METRIC_COUNT_STMT_EXE]++;
  if (MetScope *file = innermost(MET_SCOPE_FILE)) file->values[QDB_METRIC_COUNT_STMT_EXE]++;
}

// Credits the file and the innermost function, and a class only when it is directly on top, so a
// declaration in a method body does not count for the class around it.
void metStmtDecl(int line) {
  readDebug();
  auto credit = [line](MetScope *scope, const char *word) {
    if (!scope) return;
    scope->values[QDB_METRIC_COUNT_STMT_DECL]++;
    if (trace.csd) debugPrint(stdout, "CountStmtDecl: %-5d %s %s\n", line, word, scope->name.c_str());
  };
  credit(innermost(MET_SCOPE_FILE), "file");
  credit(innermost(MET_SCOPE_FUNCTION), "func");
  if (isClassKind(top)) credit(top, "class");
}

// Takes the change in depth, not the depth itself: +1, +1, -1, +1 leaves the depth and the maximum
// both at 2. Calls outside a function do nothing.
void metNesting(int delta) {
  MetScope *function = innermost(MET_SCOPE_FUNCTION);
  if (!function) return;
  function->nesting += delta;
  if (function->nesting > function->values[QDB_METRIC_MAX_NESTING])
    function->values[QDB_METRIC_MAX_NESTING] = function->nesting;
}

// Frees the open scopes and their values; the counting mode and the trace switches stay as they
// are.
void metReset() {
  readDebug();
  while (top) met_scopeFree(pop());
}

// Set this before a file is marked: mark and countLines both read it, so a change in between would
// count bits by other rules than they were set.
void metSetOldCountLineCode(int on) { oldCounting = on != 0; }
