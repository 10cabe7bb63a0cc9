// C preprocessor: the stack of open files, the token reader, the directives
// with their conditional states and includes, and the run settings the
// driver passes at set-up.
#pragma once

class Assembler;
struct DeclEntity;
struct DeclFile;

// 0 when the file was opened, 1 when reading it failed (event 15 sent) or the run was stopped.
int pp_fileOpen(const char *fileName, int language, DeclEntity *includeEntity, int system);
void pp_fileDestroy();                // closes the current file
const char *pp_currentFileName();     // null when no file is open
void pp_currentPosition(const char **fileName, int *line);  // either may be null
void pp_fileAutoIncludesAdd();        // the project-wide auto-includes join the main file's pending ones
void pp_onceFree();                   // forgets the files marked by #pragma once
void pp_debugInit();                  // also the macro table's and the evaluator's switches

// Token reader: the kind (0 end, 1 newline, 2 blanks, 3 auto-include opened,
// 4 directive, 5 comment, 6 character, 7 string, 8 number, 9 identifier,
// 10 punctuator) with the token code; text points into the file or expansion.
int pp_Token(int *code, int *line, int *column, DeclFile **file, const char **text, int *length);
void pp_tokenPushBack(int kind, int code, int line, int column, DeclFile *file, const char *text, int length);
// The lexer's next significant token code, 0 at the end of input.
int ppToken(int *line, int *column, const char **text, int *length, DeclFile **file);
// In inactive text (an #if group not taken): reads it through the parser's reader of inactive text
// until the text is active again; nothing in active text. Readers of raw tokens call it first.
void ppSkipInactive();
// The next token of inactive text; 0 at the end or when the text is active again.
int ppTokenInactive(int *line, int *column, const char **text, int *length, DeclFile **file);

// Whether a directive's text, its blanks dropped and its letters lowered, starts with prefix (lower case).
int pp_directiveStarts(const char *text, int length, const char *prefix);

// The value of an #if operator that takes an unexpanded operand (pp_lineOperatorDefined, macro.h).
int pp_lineOperator(const char *name, const char *operand);

// What the preprocessor tells the parser that reads above it: the language of the unit (to the lexer and the
// parser), the interrupt pragma, and the readers of assembler blocks and of inactive text. The parser hands
// its own over before a run reads (parsServicesSupply); until then these do nothing.
struct PpParserHooks {
  void (*lexSetCplusplus)(int mode);  // 1 C++ words, else C
  void (*parsSetCplusplus)(int flag);
  void (*pragmaInterrupt)(int mode);  // 1 off, 2 on, 3 end of text, 4 reset
  void (*asmDirectiveBlock)();        // after "#asm": reads to its end marker
  void (*asmPragmaBlock)();           // after "#pragma asm"
  void (*readInactive)(int storeRefs);  // reads inactive text through ppTokenInactive
};
void ppParserHooksSet(const PpParserHooks &hooks);  // copied

void ppReset();
void ppSetAssembler(Assembler *assembler, const char *extensions);
void ppSetAutoInclude(const char *name);
void ppSetAddFoundInclude(int user, int system);
void ppSetIncludeReplaces(int count, const char *const *searches, const char *const *replaces);
void ppSetNestedComment(int on);
void ppSetCompilerInterrupt(int number);
// A question of __has_attribute and its kin that the compiler answers 1, as the configuration's "Has"
// lines give it: "__has_attribute(noreturn)"; blanks are dropped.
void ppSetHasAnswer(const char *question);
// An answer 1 for C++ units: once one is given, C++ units ask only these.
void ppSetCppHasAnswer(const char *question);
void ppSetAssertCheck(const char *text);
void ppSetLanguageExtHeader(const char *extensions);
void ppSetStoreInactiveRefs(int on);
void ppSetSaveMacroExpansionText(int on);
void ppSetStoreMacroFinalExpansionRefs(int on);
void ppSetStoreMacroExpansionRefs(int on);
