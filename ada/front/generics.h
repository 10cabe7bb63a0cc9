// The generic-unit pre-pass: before a source file is scanned, a small scanner
// of its own reads the raw file and records, under the line of each generic
// keyword, the kind of unit the generic declares ("package", "procedure" or
// "function") and the parts of its name with their positions, which the
// parser needs as soon as it meets the keyword. It reads by the scanner's
// rules for letters and columns (tabs to stops of 8), so the names and
// positions it hands over are the scanner's.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/list.h"
#include "base/symtab.h"

// A table entry: the generic keyword's column, the unit's kind and its name parts (string
// references, given up to the first lookup).
struct GenericRecord {
  uint16_t column;
  char *kind;
  LsList *names;
};

// The table of the file's generics (keyed by line; always made, empty when the file cannot be read).
void pass1Process(const char *path, SymTable **table);
// The kind (a new text, null when the line has no record) and names of the generic at line: the
// record's names the first time, null after; an unknown line gives one name "unknown_generic" at
// the given position.
void pass1LookupGen(SymTable *table, uint32_t line, uint16_t column, char **kind, LsList **names);

// The pre-pass scanner.
enum {
  PASS1_END = 0,
  PASS1_DOT = 46,
  PASS1_IDENTIFIER = 257,
  PASS1_GENERIC = 258,
  PASS1_FUNCTION = 259,
  PASS1_PACKAGE = 260,
  PASS1_PROCEDURE = 261,
  PASS1_TYPE = 262,
  PASS1_WITH = 263,
  PASS1_SEMICOLON = 264,
  PASS1_STRING = 265,  // an operator symbol where a designator may stand; else passed over
};
int yy1lex();
void lex1SetInput(FILE *file, int restart);  // reads the file whole; position 1, 1
uint32_t lex1Line();                          // of the last token
uint16_t lex1Column();
char *lex1IdentText();  // a new copy of the last identifier (or operator symbol) read
