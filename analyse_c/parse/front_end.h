// The run hooks of the lexer, the token stream, the parser, the metrics and
// the inline-assembler reader: what the driver calls around each run and file.
#pragma once

// Hands the parser's hooks to the preprocessor and the current token's position to the recorder, which read
// below it (PpParserHooks, DeclTokenSource); once before a run reads.
void parsServicesSupply();
void lexReset();           // compiler words and switches
void sReset();             // token stream, after every file
void parsFile();           // external declarations until the end of input
void parsReset();          // at the end of a run
void parsSetCasm(const char *value);  // an Extension value; "_CASM" switches assembler functions on
void metReset();           // leftover scopes discarded
void metSetOldCountLineCode(int on);
void asmReset();           // inline assembler settings
