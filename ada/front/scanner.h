// The Ada scanner: the token stream of one preprocessed Ada source file for
// the parser. For each token it writes the shared semantic value (the token's
// position, and for names, operators and literals a copy of its text), keeps
// line and column (tabs to stops of 8), tells the counters the kind of every
// line that ends, hands comments to the comment hooks and sends "Processing"
// every hundred lines. It reads what ppAnalyze makes of its input file. A file
// may be suspended on a stack while another is read, and resumed where it
// stopped. One scanner per process.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ada/library/asym.h"
#include "base/symtab.h"

// The semantic value of every grammar symbol, copied by value. Text tokens fill text (an owned
// copy the consuming action frees), line and column; position tokens line and column; other
// tokens leave it as it was.
struct AdaParseValue {
  char *text;
  uint32_t line;
  uint16_t column;
  ASYMHandle handle;  // nonterminals holding a unit, body, block or scope
  void *pointer;      // other nonterminals: a name list, a resolver node, a list
  int32_t integer;    // other nonterminals: a flag or a small code
};
extern AdaParseValue yylval;

struct LexPosition {
  uint32_t line;
  uint16_t column;
};

// The source file module's answer at an end of input: 1 ends the input, 0 resumed a suspended file.
using LexWrapHook = int (*)();
void lexWrapHookSet(LexWrapHook hook);  // null: every end of input ends it

void lexInit(int isAda95);                // before the first file of a run
void lexSetInput(FILE *file, int restart);  // restart: drop what the previous input left unread
void lexResetPosition();
uint32_t lexLine();
uint16_t lexColumn();  // held at 65,535
LexPosition lexPosition();
int lexTokenTwoBack();  // 0 until three tokens were returned
int lexContext();       // AdaContext: what an apostrophe means next
// "<message> - at token <current token's text>", at most 1,997 characters, as an error message.
void lexError(const char *message);
// Suspends the input (name passes to the stack) and reads file from its start.
void lexFilePush(char *name, ASYMHandle handle, SymTable *generics, FILE *file);
// Closes the input and resumes the suspended one at its line; name passes to the caller.
void lexFilePop(char **name, ASYMHandle *handle, SymTable **generics);
int lexFileStackEmpty();
void lexFileStackDestroy();  // frees the records and closes their files
void lexInputClose();

int yylex();   // the next token's code, 0 at the end of the input
int yywrap();  // the end of one input; 1 when scanning ends
