// One token of the parser's stream, as the lexer scans it and the token stream
// (token_stream.h) keeps it.
#pragma once

struct DeclFile;

struct sToken {
  unsigned serial;
  int code;  // 0 while not scanned, and at the end of input
  int line;
  int column;
  DeclFile *file;
  char *text;             // owned (or shortText), literal codes only
  const char *classText;  // borrowed from the class-text table
  sToken *next;
  int looks;  // asks for this token's code since it became current
  bool copy;  // made for a cut-out run: freed once passed, so splicing never lengthens the chain
  char shortText[32];  // holds a text this short: most names and numbers cost no allocation
};
