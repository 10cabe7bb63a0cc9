// The parser's token stream: tokens scanned from the lexer only when first
// needed, kept while a mark may return to them and recycled when none can; a
// run of tokens can be cut out and spliced back in front of the current one.
// One stream per process.
#pragma once

#include "analyse_c/parse/id_name.h"
#include "analyse_c/parse/token.h"
#include "analyse_c/parse/token_tables.h"  // sCodeText

struct DeclFile;

// A cut-out run of copied nodes, owned until spliced back.
struct sStream {
  sToken *first;
  sToken *last;
};

void sInit();  // once; the other operations call it when needed
void sReset();  // after each file and around each run: marks dropped, all nodes freed, 5 fresh ones

int sTokenCode();  // counts a look; the 101st look at one token skips it (inline below)
int sPeek2();
int sPeek3();
const char *sTokenLiteral();  // own text, or null (inline below, as are the position and the serial)
const char *sTokenText();     // own text, else the class text
void sTokenPosition(DeclFile **file, int *line, int *column);  // each may be null
int sTokenLine();
int sTokenColumn();
DeclFile *sTokenFile();
unsigned sTokenSerial();

int sNext();  // stays at the end of input
int sNextTwice();
void sSkip();
// Moves past the current token without reading the next: the preprocessor goes on (and opens an include
// that follows) only when the next token is asked for, so what the parser records first stays in its file.
void sPass();

void sPush();
void sPop();
void sPopIgnore();
sStream *sCapture();  // null without a mark
void sStreamInsert(sStream *stream);
void sStreamFree(sStream *stream);  // a run not spliced back
void sResetLooks();

// Nodes.
sToken *s_Alloc();
void s_Free(sToken *node);
sToken *s_Copy(const sToken *node);

// The current token appended to a name (parse/id_name.h): its text and code, or its position only.
Id idAppendToken(Id name);
Id idAppendPosition(Id name);

// The parser asks for the current token's code, text and position several times over: what a scanned token
// holds is handed out in line while no trace is on; the rest goes through the s_ functions.
inline constexpr int kScanMaxLooks = 100;
struct sLookState {
  sToken *current;  // the stream's current node
  int traceToken;   // traces of the looks, set by debug switches
  int traceTrace;
};
extern sLookState s_look;
int s_TokenCodeLook();
sToken *s_CurrentScanned();  // scans the current node first
const char *s_TokenLiteralTraced();
unsigned s_TokenSerialTraced();

inline sToken *s_Current() {
  sToken *node = s_look.current;
  return node && node->code != 0 ? node : s_CurrentScanned();
}

inline const char *sTokenLiteral() { return s_look.traceTrace ? s_TokenLiteralTraced() : s_Current()->text; }
inline unsigned sTokenSerial() { return s_look.traceTrace ? s_TokenSerialTraced() : s_Current()->serial; }
inline int sTokenLine() { return s_Current()->line; }
inline int sTokenColumn() { return s_Current()->column; }
inline DeclFile *sTokenFile() { return s_Current()->file; }
inline void sTokenPosition(DeclFile **file, int *line, int *column) {
  sToken *node = s_Current();
  if (file) *file = node->file;
  if (line) *line = node->line;
  if (column) *column = node->column;
}

inline int sTokenCode() {
  sToken *node = s_look.current;
  if (node && node->code != 0 && node->looks < kScanMaxLooks && !s_look.traceToken && !s_look.traceTrace) {
    node->looks++;
    return node->code;
  }
  return s_TokenCodeLook();
}
