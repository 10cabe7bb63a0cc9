// The token codes' class texts and the keyword tables, as data.
#include "analyse_c/parse/token_tables.h"

// The position in this array is the token code, so an entry added or dropped before the end shifts
// the texts behind it. The number after a row is the code of its first entry: in row 50, offset 3
// is code 53, TOK_IDENTIFIER. A code without a text still needs its "", as 23 (TOK_COMMENT) has.
// The size is fixed, so leaving out entries still compiles and ends the array in null pointers.
const char *const lexClassTexts[TOK_CODE_COUNT] = {
    "EOF", "&", "&&", "&=", "->", "->*", "asm", "auto", "|", "||",                                      // 0
    "|=", "bool", "break", "^", "^=", "case", "catch", "char", "character-literal", "class",            // 10
    ":", "::", ",", "", "const", "const_cast", "continue", "default", "delete", "do",                   // 20
    ".", "...", ".*", "double", "dynamic_cast", "else", "enum", "=", "==", "!",                         // 30
    "explicit", "export", "extern", "false", "float", "floating-literal", "for", "friend", "goto", ">",  // 40
    ">=", ">>", ">>=", "identifier-literal", "if", "inline", "int", "integer-literal", "{", "<",         // 50
    "", "<=", "<<", "<<=", "long", "(", "[", "-", "-=", "--",                                           // 60
    "mutable", "namespace", "new", "!=", "operator", "%", "%=", "+", "+=", "++",                        // 70
    "private", "protected", "public", "?", "}", "register", "reinterpret_cast", "return", ")", "]",     // 80
    ";", "short", "signed", "sizeof", "/", "/=", "*", "*=", "static", "static_cast",                    // 90
    "string-literal", "struct", "switch", "template", "this", "throw", "~", "true", "try", "typedef",   // 100
    "typeid", "typename", "union", "", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",   // 110
    "while", "_ASM", "", "_CASM", "", "", "extension-type", "", "",                                     // 120
};

// The number must be the index of the same word in lexClassTexts, as 56 is for "int"; nothing here
// checks that. No closing entry marks the end, so readers need lexKeywordsCCount.
const LexKeyword lexKeywordsC[] = {
    {"asm", 6},       {"auto", 7},     {"break", 12},    {"case", 15},     {"char", 17},      {"const", 24},
    {"continue", 26}, {"default", 27}, {"do", 29},       {"double", 33},   {"else", 35},      {"enum", 36},
    {"export", 41},   {"extern", 42},  {"float", 44},    {"for", 46},      {"goto", 48},      {"if", 54},
    {"int", 56},      {"long", 64},    {"register", 85}, {"return", 87},   {"short", 91},     {"signed", 92},
    {"sizeof", 93},   {"static", 98},  {"struct", 101},  {"switch", 102},  {"typedef", 109},  {"union", 112},
    {"unsigned", 114}, {"void", 117},  {"volatile", 118}, {"while", 120},
};
const int lexKeywordsCCount = int(sizeof lexKeywordsC / sizeof lexKeywordsC[0]);

const LexKeyword lexKeywordsCpp[] = {
    {"bool", 11},       {"catch", 16},     {"class", 19},     {"const_cast", 25},       {"delete", 28},
    {"dynamic_cast", 34}, {"explicit", 40}, {"false", 43},    {"friend", 47},           {"inline", 55},
    {"mutable", 70},    {"namespace", 71}, {"new", 72},       {"operator", 74},         {"private", 80},
    {"protected", 81},  {"public", 82},    {"reinterpret_cast", 86}, {"static_cast", 99}, {"template", 103},
    {"this", 104},      {"throw", 105},    {"true", 107},     {"try", 108},             {"typeid", 110},
    {"typename", 111},  {"using", 115},    {"virtual", 116},  {"wchar_t", 119},
};
// Counted beside the initialiser because the header declares the array without a size, where
// sizeof cannot work.
const int lexKeywordsCppCount = int(sizeof lexKeywordsCpp / sizeof lexKeywordsCpp[0]);

// -1 or 129 gives "", as does a code without a text, so a caller cannot tell the two apart.
const char *sCodeText(int code) { return code >= 0 && code < TOK_CODE_COUNT ? lexClassTexts[code] : ""; }
