// The dependency pre-scan's scanner: the tokens of one preprocessed Ada source
// file by the main scanner's rules (scanner_match), without positions beyond the
// line, line kinds, comment copies, notes or traces. The whole file is
// preprocessed into memory before the first token. One per process.
#pragma once

#include <cstdio>

// The value of a pre-scan grammar symbol: a name's text (owned) and, for unit heads, the unit kind.
struct PrescanValue {
  char *text;
  int kind;
};
extern PrescanValue yyadalval;  // the lookahead's value (the pre-scan parser's)

// Makes file the input and name (copied) the name in messages, line 1. Whatever an earlier file
// left unread is dropped, restart or not: every file is read from its own start.
void adalexSetFile(FILE *file, const char *name, int restart);
void adalexAda95Set(int on);
// Loads the input: the whole file through the preprocessor, once per file. 0 when there is no
// text to serve (no file, or it was served to its end).
int adalexInput();
// The end of the input: the text is freed and the input ends (1).
int adayyadawrap();
// "ERROR: <message>, file: <name>" at the current line, as an ordering error (code 5).
void adalexError(const char *message);
void adalexFractionSet(float fraction);  // the share done that the messages carry
int yyadalex();                           // the next token's code, 0 at the end
int adalexLine();
void adalexEnd();  // frees the remembered name and any text
