// C/C++ lexer: takes the preprocessor's significant tokens, drops comments,
// stray characters and the compiler configuration's ignored words, turns
// identifiers into keywords (C table, and the C++ table in C++ files) and the
// configuration's compiler words into their codes, hands `asm` blocks to the
// inline assembler reader, numbers every delivered token and reports the
// tokens that count for the metrics. One analysis at a time per process.
#pragma once

struct DeclFile;
struct sToken;

// The next token's code, 0 at the end of input. text points into the
// preprocessor's buffer or the lexer's own and is valid until the next call;
// token (may be null) gets the token's serial number.
int lexToken(int *line, int *column, const char **text, int *length, DeclFile **file, sToken *token);
void lexReset();                // lists emptied, every compiler switch off, serial counter 0
void lexSetCplusplus(int mode);  // 1 C++ keywords, else C

// Values of the selected compiler configuration.
void lexCompilerIgnore(const char *text);     // "word", "word(" or "word["
void lexCompilerType(const char *text);       // an extension type name
// The configuration's C++ side: ignored words and type names of C++ files only.
void lexCompilerCppIgnore(const char *text);
void lexCompilerCppType(const char *text);
void lexCompilerInterrupt(int group);         // 1 to 10 and 12; others do nothing
void lexCompilerExtension(const char *text);  // at, _at, _atbit, iar_interrupt, iar_at, @, _CASM, __typeof__

unsigned lexSerial();  // the serial number of the last delivered token
