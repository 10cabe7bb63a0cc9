// The IA64 dialect's keyword tables (directives, mnemonics, registers, built
// once per process) and the completer grammar that accepts a mnemonic
// followed by its completers.
#pragma once

#include <cstddef>

struct Ia64TableCounts {
  int directiveAdditions, directives, mnemonics, registers;
};

void ia64TablesInit();  // the first call builds the tables; later calls do nothing
Ia64TableCounts ia64TableCounts();

// Which tables hold a word (any case): a mask of the bits below, 0 for none.
enum { IA64_IN_DIRECTIVES = 1, IA64_IN_MNEMONICS = 2, IA64_IN_REGISTERS = 4 };
int ia64WordTables(const char *word, size_t length);

int ia64IsMnemonic(const char *word);  // in the mnemonic table, or accepted by the completer grammar
int ia64IsMnemonic(const char *word, size_t length);
// 1 and the cursor moved past text when text (any case) begins at the
// cursor, a final "." of text left unconsumed; else 0 and the cursor stays.
int ia64Completer(const char *text, const char **cursor);
