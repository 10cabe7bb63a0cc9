// The assembler preprocessor's macro expansion: the shared expansion engine
// run over the symbol table's macros, and the digit conversions of the
// assembler's number reader.
#pragma once

#include <cstdint>
#include <string>

class MacroRefSink;
class SymbolTable;

// The text with "defined", empty macros and every defined macro expanded;
// the text itself when nothing changed. Only macros whose defined flag is
// set count; there are no predefined macros and no assertion tests.
std::string qorasmMacroExpandLine(const char *text, SymbolTable *table, MacroRefSink *sink);

// Digit strings read up to the first character that is no digit of their
// base; wider values wrap modulo 2^32.
uint32_t qorasmHexValue(const char *digits);
uint32_t qorasmOctalValue(const char *digits);
