// The chain runs from the oldest mark (or, without marks, the current node)
// to the last node; nodes behind the current one are read-ahead tokens or
// empty nodes waiting to be scanned. A node passed while no mark holds it is
// emptied and moved to the end of the chain (a spliced copy is freed), so a
// file is read with a handful of nodes however long it is.
#include "analyse_c/parse/token_stream.h"

#include <cstring>
#include <vector>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/debug.h"
#include "base/mem.h"

namespace {

// The current node is s_look.current (token_stream.h).
struct Stream {
  sToken *last = nullptr;
  // While this holds any mark, passed nodes stay in the chain so that sPop can go back to them.
  std::vector<sToken *> marks;  // the newest last
  bool ready = false;           // sInit has run
};

// The traces of looks are in s_look too.
struct Trace {
  int balance = 0, free = 0, reject = 0;
};

Stream stream;
Trace trace;

// Only a starting size: the chain grows when a look ahead or a mark needs more nodes.
constexpr int kFreshNodes = 5;

void setText(sToken *node, const char *text, size_t length) {
  // The terminating zero must fit too, so up to 31 characters stay in the node and 32 or more are
  // allocated. A short text makes the node point into itself, which is why a plain struct copy is
  // not enough (see s_Copy).
  if (length < sizeof node->shortText) {
    memcpy(node->shortText, text, length);
    node->shortText[length] = '\0';
    node->text = node->shortText;
  } else {
    node->text = memStringN(text, uint32_t(length), "s_Token");
  }
}

void dropText(sToken *node) {
  // Only a text outside the node was allocated; shortText goes with the node.
  if (node->text && node->text != node->shortText) memFree(node->text, "s_Token");
  node->text = nullptr;
}

void scan(sToken *node) {
  // A code of 0 means both "not scanned" and "end of input", so at the end the lexer is asked
  // again at every scan.
  if (node->code != 0) return;
  int line = 0, column = 0, length = 0;
  const char *text = nullptr;
  DeclFile *file = nullptr;
  {
    StageScope stage(STAGE_PREPROCESSOR);
    node->code = lexToken(&line, &column, &text, &length, &file, node);
  }
  node->line = line;
  node->column = column;
  node->file = file;
  node->classText = lexClassTexts[node->code];
  // Other codes keep a null text, and textOf falls back on the class text.
  if (lexCodeHasText(node->code)) setText(node, text, size_t(length));
}

void append(sToken *node) {
  node->next = nullptr;
  // Needs a chain that already has a last node, so freshNodes sets the first one directly.
  stream.last->next = node;
  stream.last = node;
}

// Empties a passed node and moves it to the end of the chain. A spliced copy is freed instead:
// recycled, every member body spliced back would leave the chain its tokens' length longer.
void reuse(sToken *node) {
  if (node->copy) {
    s_Free(node);
    return;
  }
  dropText(node);
  // Code 0 makes scan fill the node anew when its turn comes.
  node->code = 0;
  node->looks = 0;
  node->serial = 0;
  node->classText = nullptr;
  // This clears node->next, so callers fetch the next node beforehand. The node must not be the
  // last one either, or it would be linked to itself.
  append(node);
}

void freshNodes() {
  s_look.current = stream.last = s_Alloc();
  for (int i = 1; i < kFreshNodes; i++) append(s_Alloc());
}

sToken *current() { return s_Current(); }

// The node after this one, scanned; appended when the chain ends here.
sToken *following(sToken *node) {
  if (node == stream.last) append(s_Alloc());
  scan(node->next);
  return node->next;
}

void moveOn() {
  sToken *was = current();
  // The next node is found and scanned before the old one is recycled, because reuse cuts its link
  // and puts it at the tail. With a mark set the old node simply stays where it is.
  sToken *next = following(was);
  if (stream.marks.empty()) reuse(was);
  s_look.current = next;
}

sToken *topMark() { return stream.marks.empty() ? nullptr : stream.marks.back(); }

// Never null, so the traces can print the result directly.
const char *textOf(const sToken *node) { return node->text ? node->text : node->classText ? node->classText : ""; }

}  // namespace

sLookState s_look;

sToken *s_CurrentScanned() {
  if (!s_look.current) sInit();
  scan(s_look.current);
  return s_look.current;
}

// Zeroed memory is a valid empty node: not scanned, no text, no looks.
sToken *s_Alloc() { return static_cast<sToken *>(memAllocZero(sizeof(sToken), "s_Alloc")); }

void s_Free(sToken *node) {
  if (!node) return;
  dropText(node);
  memFree(node, "s_Alloc");
}

sToken *s_Copy(const sToken *node) {
  sToken *copy = s_Alloc();
  *copy = *node;
  // After the struct copy this still points at the original's text. It is cleared so that setText
  // gives the copy its own, and freeing one node leaves the other intact.
  copy->text = nullptr;
  if (node->text) setText(copy, node->text, strlen(node->text));
  copy->next = nullptr;
  copy->copy = true;
  return copy;
}

// Runs once; later calls return at the first line, so any entry point may call it.
void sInit() {
  if (stream.ready) return;
  stream.ready = true;
  debugSwitch("scan", "balance", DEBUG_BOOL, &trace.balance);
  debugSwitch("scan", "free", DEBUG_BOOL, &trace.free);
  debugSwitch("scan", "reject", DEBUG_BOOL, &trace.reject);
  debugSwitch("scan", "token", DEBUG_BOOL, &s_look.traceToken);
  debugSwitch("scan", "trace", DEBUG_BOOL, &s_look.traceTrace);
  freshNodes();
}

void sReset() {
  if (!stream.ready) {
    sInit();
    return;
  }
  if (!stream.marks.empty()) {
    if (trace.balance) debugPrint(stdout, "Scan: Unbalanced\n");
    // With marks set, the chain begins at the oldest mark, not at the current node. Freeing has to
    // start there or the nodes in between would be lost.
    s_look.current = stream.marks.front();  // the oldest
  }
  stream.marks.clear();
  int freed = 0;
  for (sToken *node = s_look.current; node;) {
    sToken *next = node->next;
    s_Free(node);
    freed++;
    node = next;
  }
  freshNodes();
  if (trace.free) debugPrint(stdout, "Scan: free nodes = %d\n", freed);
}

int s_TokenCodeLook() {
  sToken *node = current();
  // Breaks a parser loop that keeps asking about one token without consuming it. The first
  // kScanMaxLooks looks return the code; the next one drops the token and returns the code of its
  // successor. The count starts afresh with each token, or through sResetLooks.
  if (++node->looks <= kScanMaxLooks) {
    if (s_look.traceToken)
      debugPrint(stdout, "Scan: #%-5d L%-5d C%-2d  '%s'\n", int(node->serial), node->line, node->column,
                 textOf(node));
    else if (s_look.traceTrace)
      debugPrint(stdout, "Scan: Token -> '%s'\n", textOf(node));
    return node->code;
  }
  if (s_look.traceToken || s_look.traceTrace || trace.reject) {
    const char *file = pp_currentFileName();
    debugPrint(stdout, "Scan: #%-5d L%-5d C%-2d  '%s'  F='%s'  REJECT\n", int(node->serial), node->line,
               node->column, textOf(node), file ? file : "");
  }
  return sNext();
}

int sPeek2() {
  sToken *node = following(current());
  if (s_look.traceTrace) debugPrint(stdout, "Scan: Token2 -> '%s'\n", node->classText);
  return node->code;
}

int sPeek3() {
  sToken *node = following(following(current()));
  if (s_look.traceTrace) debugPrint(stdout, "Scan: Token3 -> '%s'\n", node->classText);
  return node->code;
}

// Returns null for a token without a text of its own, where sTokenText would give the class text.
const char *s_TokenLiteralTraced() {
  sToken *node = current();
  if (node->text) debugPrint(stdout, "Scan: Literal -> '%s'\n", node->text);
  else debugPrint(stdout, "Scan: Literal -> NULL\n");
  return node->text;
}

const char *sTokenText() { return textOf(current()); }

unsigned s_TokenSerialTraced() {
  sToken *node = current();
  debugPrint(stdout, "Scan: Serial -> '%lu'\n", (unsigned long)node->serial);
  return node->serial;
}

int sNext() {
  // At the end of input the stream stays put, so repeated calls keep returning 0.
  if (current()->code == 0) return 0;
  moveOn();
  sToken *node = current();
  if (s_look.traceTrace) debugPrint(stdout, "Scan: Next -> '%s'\n", textOf(node));
  return node->code;
}

int sNextTwice() {
  sNext();
  return sNext();
}

void sSkip() {
  moveOn();
  current();
}

// Moves on like sSkip but does not scan the new current node. The lexer, and with it the
// preprocessor, runs only when someone next looks at the token.
void sPass() {
  sToken *was = current();
  if (was == stream.last) append(s_Alloc());
  sToken *next = was->next;
  if (stream.marks.empty()) reuse(was);
  s_look.current = next;
}

// Marks nest; each is closed by sPop, which goes back, or by sPopIgnore or sCapture, which keep
// the position.
void sPush() {
  stream.marks.push_back(current());
  if (s_look.traceTrace) debugPrint(stdout, "Scan: Push\n");
}

void sPop() {
  if (stream.marks.empty()) return;
  // The tokens read since the mark are still in the chain and already scanned, so they are read
  // again without the lexer.
  s_look.current = topMark();
  stream.marks.pop_back();
  if (s_look.traceTrace) debugPrint(stdout, "Scan: Pop\n");
}

void sPopIgnore() {
  if (stream.marks.empty()) return;
  sToken *mark = topMark();
  stream.marks.pop_back();
  if (s_look.traceTrace) debugPrint(stdout, "Scan: PopIgnore\n");
  // An older mark still needs these nodes; they are recycled when the last mark goes.
  if (!stream.marks.empty()) return;
  // The current node is never recycled while it is current.
  for (sToken *node = mark; node && node != s_look.current;) {
    sToken *next = node->next;
    reuse(node);
    node = next;
  }
}

sStream *sCapture() {
  if (stream.marks.empty()) return nullptr;
  sToken *end = current();
  auto *run = static_cast<sStream *>(memAllocZero(sizeof(sStream), "s_StreamAlloc"));
  // Copies from the newest mark up to and including the current token: with the mark at "{" and
  // "}" current, both braces are in the run. The caller owns the run and gives it to sStreamInsert
  // or sStreamFree.
  for (sToken *node = topMark();; node = node->next) {
    sToken *copy = s_Copy(node);
    if (run->last) run->last->next = copy;
    else run->first = copy;
    run->last = copy;
    if (node == end) break;
  }
  sPopIgnore();
  return run;
}

// Puts the run in front of the current token and makes its first token current: X Y inserted at N
// reads X, Y, N. The nodes then belong to the chain, which frees them as they are passed, so only
// the run's header is freed here.
void sStreamInsert(sStream *run) {
  if (!run) return;
  if (!run->first) {
    memFree(run, "s_StreamAlloc");
    return;
  }
  sToken *now = current();
  sToken *before = nullptr;
  // With a mark set there are kept nodes behind the current one. The last of them must lead into
  // the run, or reading again from the mark would miss it.
  if (sToken *mark = topMark())
    for (sToken *node = mark; node && node != now; node = node->next) before = node;
  if (before) before->next = run->first;
  run->last->next = now;
  s_look.current = run->first;
  memFree(run, "s_StreamAlloc");
}

// For a run that was never inserted; sStreamInsert has already disposed of the others.
void sStreamFree(sStream *run) {
  if (!run) return;
  for (sToken *node = run->first; node;) {
    sToken *next = node->next;
    s_Free(node);
    node = next;
  }
  memFree(run, "s_StreamAlloc");
}

void sResetLooks() { current()->looks = 0; }

// Extends the chain in name by the current token, which stays current; null starts a new chain.
Id idAppendToken(Id name) {
  DeclFile *file = nullptr;
  int line = 0, column = 0;
  int code = sTokenCode();
  sTokenPosition(&file, &line, &column);
  return id_Alloc(sTokenLiteral(), code, line, column, file, name);
}

// Adds an element with a position but no text and code 0.
Id idAppendPosition(Id name) {
  DeclFile *file = nullptr;
  int line = 0, column = 0;
  sTokenPosition(&file, &line, &column);
  return id_Alloc(nullptr, 0, line, column, file, name);
}
