// The C/C++ parser's shared records and operations: a recursive-descent
// parser that never rejects input. It reads the token stream, settles
// ambiguities by looking ahead against the names the recorder knows, and
// tells the recorder what is declared and referred to. Its modules:
// declarations (parser_decl), declarators and names (parser_declarator,
// parser_names), classes, enums, namespaces and the other declaration forms
// (parser_class), statements (parser_stmt), expressions (parser_expr) and the
// derivation of references from expression lists (parser_refs). The driver
// sees only front_end.h and preprocessor_hooks.h; the tests read this header.
#pragma once

#include <cstdint>
#include <vector>

#include "analyse_c/parse/id_name.h"
#include "analyse_c/parse/token_stream.h"

struct DeclEntity;
struct DeclFile;
struct DeclScope;
struct sStream;

// Token codes the parser tests (one numbering with the lexer's class texts).
enum ParsCode {
  PC_EOF = 0, PC_AMP = 1, PC_AND_AND = 2, PC_AMP_ASSIGN = 3, PC_ARROW = 4, PC_ARROW_STAR = 5, PC_ASM = 6,
  PC_AUTO = 7, PC_BAR = 8, PC_OR_OR = 9, PC_BAR_ASSIGN = 10, PC_BOOL = 11, PC_BREAK = 12, PC_CARET = 13,
  PC_CARET_ASSIGN = 14, PC_CASE = 15, PC_CATCH = 16, PC_CHAR = 17, PC_CHAR_LIT = 18, PC_CLASS = 19, PC_COLON = 20,
  PC_SCOPE = 21, PC_COMMA = 22, PC_CONST = 24, PC_CONST_CAST = 25, PC_CONTINUE = 26, PC_DEFAULT = 27,
  PC_DELETE = 28, PC_DO = 29, PC_DOT = 30, PC_ELLIPSIS = 31, PC_DOT_STAR = 32, PC_DOUBLE = 33,
  PC_DYNAMIC_CAST = 34, PC_ELSE = 35, PC_ENUM = 36, PC_ASSIGN = 37, PC_EQ = 38, PC_NOT = 39, PC_EXPLICIT = 40,
  PC_EXPORT = 41, PC_EXTERN = 42, PC_FALSE = 43, PC_FLOAT = 44, PC_FLOAT_LIT = 45, PC_FOR = 46, PC_FRIEND = 47,
  PC_GOTO = 48, PC_GT = 49, PC_GE = 50, PC_SHR = 51, PC_SHR_ASSIGN = 52, PC_IDENT = 53, PC_IF = 54,
  PC_INLINE = 55, PC_INT = 56, PC_INT_LIT = 57, PC_LBRACE = 58, PC_LT = 59, PC_LE = 61, PC_SHL = 62,
  PC_SHL_ASSIGN = 63, PC_LONG = 64, PC_LPAREN = 65, PC_LBRACKET = 66, PC_MINUS = 67, PC_MINUS_ASSIGN = 68,
  PC_DEC = 69, PC_MUTABLE = 70, PC_NAMESPACE = 71, PC_NEW = 72, PC_NE = 73, PC_OPERATOR = 74, PC_PERCENT = 75,
  PC_PERCENT_ASSIGN = 76, PC_PLUS = 77, PC_PLUS_ASSIGN = 78, PC_INC = 79, PC_PRIVATE = 80, PC_PROTECTED = 81,
  PC_PUBLIC = 82, PC_QUESTION = 83, PC_RBRACE = 84, PC_REGISTER = 85, PC_REINTERPRET_CAST = 86, PC_RETURN = 87,
  PC_RPAREN = 88, PC_RBRACKET = 89, PC_SEMICOLON = 90, PC_SHORT = 91, PC_SIGNED = 92, PC_SIZEOF = 93,
  PC_SLASH = 94, PC_SLASH_ASSIGN = 95, PC_STAR = 96, PC_STAR_ASSIGN = 97, PC_STATIC = 98, PC_STATIC_CAST = 99,
  PC_STRING_LIT = 100, PC_STRUCT = 101, PC_SWITCH = 102, PC_TEMPLATE = 103, PC_THIS = 104, PC_THROW = 105,
  PC_TILDE = 106, PC_TRUE = 107, PC_TRY = 108, PC_TYPEDEF = 109, PC_TYPEID = 110, PC_TYPENAME = 111,
  PC_UNION = 112, PC_UNSIGNED = 114, PC_USING = 115, PC_VIRTUAL = 116, PC_VOID = 117, PC_VOLATILE = 118,
  PC_WCHAR_T = 119, PC_WHILE = 120, PC_ASM_FUNCTION = 121, PC_LOCATION = 122, PC_CASM_FUNCTION = 123,
  PC_INTERRUPT = 125, PC_EXTENSION_TYPE = 126, PC_TYPEOF = 127,
};

// Reference kinds the parser hands to the recorder.
enum {
  PR_CALL = 52, PR_CAST = 55, PR_CATCH = 56, PR_DECLARATION = 57, PR_DEFINITION = 60, PR_FRIEND = 68,
  PR_INIT = 74, PR_MODIFY = 78, PR_RETURN = 82, PR_SET = 83, PR_USE = 84, PR_PRIVATE_BASE = 86,
  PR_PROTECTED_BASE = 87, PR_PUBLIC_BASE = 88, PR_VIRTUAL_PRIVATE_BASE = 90,
};
// Entity kinds the parser asks for.
enum { PK_CLASS = 1, PK_FUNCTION = 7, PK_TYPEDEF = 17 };

// Expression element types.
enum {
  PE_EMPTY = 0, PE_SUBSCRIPT = 1, PE_ARROW = 2, PE_CAST = 3, PE_COMMA = 4, PE_CONSTRUCTOR = 5, PE_DELETE = 6,
  PE_DEREF = 7, PE_DOT = 8, PE_NAME = 9, PE_LITERAL = 10, PE_MEMINIT = 11, PE_MODIFY = 12, PE_OPERATOR = 13,
  PE_PAREN = 14, PE_QUESTION = 15, PE_RETURN = 16, PE_SET = 17, PE_TYPETEXT = 18, PE_THROW = 19, PE_USE = 20,
};

// One element of an expression list; a list is a chain linked by next.
struct ParsExpr {
  int type;
  Id name;
  int code;
  ParsExpr *child;  // first element of the nested list
  DeclEntity *castType;
  char *text;  // owned
  ParsExpr *next;
};

struct ParsList {
  ParsExpr *first = nullptr, *last = nullptr;
};

struct ParsSpecifier {
  int isExtern, isFriend, linkage, isInline;
  int unnamedClass;  // the specifiers defined a class or enum without a name
  Id type;
  DeclEntity *classEntity;
};

struct ParsArg;

struct ParsDeclarator {
  Id name, pointer, array;
  ParsArg *args;       // null: no parentheses
  ParsExpr *argsExpr;  // the parenthesised text as a parenthesis element (C++ only)
  ParsDeclarator *inner;
};

struct ParsDecl {
  Id name, type;
  DeclEntity *classEntity;
  ParsArg *args;  // the parameter list when the name is a function
  ParsExpr *ctorArgs;
  ParsExpr *init;  // first element of the initialiser
  int hasInit;
  char *initText;  // owned
  int krLine, krColumn;
  DeclFile *krFile;
  ParsDecl *next;
};

struct ParsArg {
  ParsSpecifier *spec;
  ParsDecl *decls;
  Id raw;
  ParsArg *next;
};

// A member function body deferred to the end of its class.
struct ParsScope {
  int isTry;
  DeclScope *scope;
  sStream *tokens;
  ParsExpr *memInit;
  ParsScope *next;
};

// --- parser state (parser_records) ---
struct ParsState {
  int cplusplus = 0;
  int casm = 0;
  int pragmaInterrupt = 0;  // 0 none, 1 every following function, -1 the next function
  int traceExpr = 0, traceConstructor = 0;
  int depth = 0;
  int inParams = 0;  // parameter lists being read
};
extern ParsState pars;

constexpr int kParsMaxDepth = 400;  // nesting past it is skipped, not parsed: the stack stays bounded

void parsInit();
ParsSpecifier *pars_specifierAlloc();
ParsSpecifier *pars_specifierCopy(const ParsSpecifier *spec);
void pars_specifierFree(ParsSpecifier *spec);
ParsDeclarator *pars_declaratorAlloc();
void pars_declaratorFree(ParsDeclarator *d);
ParsDecl *pars_declAlloc();
void pars_declFree(ParsDecl *list);  // the whole chain
ParsArg *pars_argsAlloc();
void pars_argsFree(ParsArg *list);  // the whole chain
ParsScope *pars_scopeAlloc();
void pars_scopeFree(ParsScope *scope);
ParsExpr *pars_exprAlloc(int type);
void pars_exprFree(ParsExpr *list);  // the whole chain with children
void pars_listAdd(ParsList &list, ParsExpr *e);
void pars_stackFree();  // every free list emptied

// --- token helpers (parser_names) ---
inline int parsTok() { return sTokenCode(); }  // the current code (counts a look)
int parsIsLiteral(int code);   // character, floating, integer, string, true, false
int parsIsTypeWord(int code);  // bool char double float int long short signed unsigned void wchar_t
void parsSkipGroup();          // at an opener: to behind its matching closer, token by token
void parsSkipTo(int a, int b = -1, int c = -1);  // to one of the codes at bracket depth 0, not consumed
struct ParsDepth {             // counts nesting; over the limit the construct is skipped
  bool over;
  ParsDepth() : over(++pars.depth > kParsMaxDepth) {}
  ~ParsDepth() { --pars.depth; }
};

// --- names and look-ahead tests (parser_names) ---
int parsName(Id *name, int exprMode);  // 1 when a name was read
int parsTemplateArgs();                // skips <...> when balanced; 1 on success
void parsTemplate();
int pars_testSpecifier();
int pars_testCast();
int parsTestDeclStatement();
unsigned pars_findDeclarator(int skip, int paramMode);
int pars_declTestConstructor(ParsDecl *decl);
char *pars_typeNameText(Id type);  // the identifiers and :: of a type, or null

// --- declarations (parser_decl, parser_declarator) ---
void parsExternalDecl(ParsSpecifier *spec, int oldStyle, int ctorTest, std::vector<ParsScope *> *captures);
int pars_Entity(ParsSpecifier *spec, int oldStyle, int ctorTest, std::vector<ParsScope *> *captures);
void parsSpecifiers(ParsSpecifier *spec, unsigned limit);
ParsDeclarator *parsDeclarator();
ParsDecl *pars_declFromDeclarator(ParsSpecifier *spec, ParsDeclarator *d);  // frees d
ParsDecl *parsDeclaratorList(ParsSpecifier *spec);
void parsInitializer(ParsDecl *decl);
void parsMemInitializers(ParsList &list);
char *pars_argsText(ParsArg *args);  // memString, never null
ParsArg *pars_paramList();  // at "(": a parameter list read as a function declarator's, ")" consumed
int pars_CBevalIdValue(const char **cursor, int64_t *value);
char *pars_valueText(ParsExpr *list, const char *text);  // decimal when it evaluates, else the text

// --- classes and the other declaration forms (parser_class) ---
void parsClass(ParsSpecifier *spec);
void parsEnum(ParsSpecifier *spec);
void parsNamespace();
void parsTypedef();
void parsUsing();
void parsLinkage(ParsSpecifier *spec);
ParsScope *pars_bodyDefer(int isTry);  // at "{": captures the body (and handlers) to the class end

// --- statements (parser_stmt) ---
void parsStatement();
bool parsIsWord(const char *word);  // the current token is the identifier word
void parsConstraint();  // after "requires": the constraint read past (names, their arguments, && and ||)
int parsLambda();  // at "[" in C++: a lambda expression read and recorded; 0 (nothing read) when none starts
void parsCompound(int newScope, int *endLine, int *endColumn);
void parsHandlers(int *endLine, int *endColumn);
void parsFunctionBody(int isTry, int *endLine, int *endColumn);

// --- expressions (parser_expr) ---
void parsExprList(ParsList *list, int derive, int castTest);
void parsAssignExpr(ParsList &list, int castTest, int literal);
int parsPrimary(ParsList &list, int castTest, int literal);
DeclEntity *parsTypeId(int cast, ParsList *texts);
ParsExpr *pars_exprLiteral();

// --- references and texts (parser_refs) ---
DeclEntity *parsExprRefs(ParsExpr *list, DeclEntity *scope, int derive);  // frees the list
const char *pars_exprTextConstant(ParsExpr *list);
const char *pars_exprTextArray(ParsExpr *list);
const char *pars_exprTextThrow(ParsExpr *list);
void pars_exprTrace(ParsExpr *list);
