// The macro expansion engine: a coarse token stream over text, expansion of
// object-like and function-like macros with rescanning, "#" and "##", and
// the recursion cut by used sets. Callers supply the macros through a lookup
// and hear about the macros used through a reference sink.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Receives the macros an expansion used and the identifiers met in arguments.
class MacroRefSink {
 public:
  virtual ~MacroRefSink() = default;
  virtual void macroUsed(const char *name, int fromSource, int undefined) = 0;
  virtual void argumentIdentifier(std::string_view name, int fromSource) = 0;
};

struct MacroToken;
struct MacroBody;

struct MacroDefn {
  std::string text;   // the normalised definition text
  std::string name;
  std::string value;
  bool hasValue = false;
  bool functionLike = false;          // a parameter list was given
  std::string paramList;              // between the parentheses, blanks removed
  std::vector<std::string> params;    // a variadic last parameter is named __VA_ARGS__ (or its own name)
  bool variadic = false;
  int project = 0;
  mutable std::shared_ptr<const MacroBody> body;  // the value's tokens, made on first use
};

// What the engine knows of the macros in force.
class MacroLookup {
 public:
  virtual ~MacroLookup() = default;
  virtual const MacroDefn *find(std::string_view name) = 0;
  // A predefined macro in force now, with its value.
  virtual bool predefined(std::string_view name, std::string *value) = 0;
  // defined(name): a macro or a predefined name.
  virtual bool defined(std::string_view name) = 0;
  // Operators of #if lines that take an unexpanded operand (__has_include and the like).
  virtual bool isLineOperator(std::string_view) { return false; }
  virtual int lineOperator(std::string_view, const std::string &) { return 0; }
  // "##" joins any two texts and re-tokenises them (the assembler's rule), not only name-like ones.
  virtual bool pasteAlways() { return false; }
};

enum MacroTokenKind {
  MTK_MARK = 0,  // an empty argument beside "##"; removed before the result is used
  MTK_PASTE = 1,
  MTK_HASH = 2,
  MTK_CHAR = 3,
  MTK_COMMA = 4,
  MTK_IDENT = 5,
  MTK_LPAREN = 6,
  MTK_OTHER = 7,
  MTK_RPAREN = 8,
  MTK_STRING = 9,
  MTK_SPACE = 10,
};

using MacroUsedSet = std::vector<const MacroDefn *>;

// A token is a view of text that outlives the expansion in hand: the source read, a definition's value,
// or a text the expansion made (kept by the engine until the expansion ends); so is its used set.
struct MacroToken {
  int kind = MTK_OTHER;
  bool fromSource = false;
  std::string_view text;
  const MacroUsedSet *used = nullptr;
};

using MacroStream = std::vector<MacroToken>;

// Reads one engine token at p (p moves behind it); false at the end of the text.
bool macroReadToken(const char *&p, MacroToken *token);
// Appends the tokens of text, leading whitespace skipped, adjacent runs merged; they are views of text.
void macroStreamText(const char *text, MacroStream *stream, bool fromSource);
std::string macroStreamJoin(const MacroStream &stream);

// A unit begins: the budget of tokens its expansions may produce is full again.
void macroEngineUnitBegin();
// Null, or why expansion stopped in this unit (a bound that hostile text reached); the engine then expands
// nothing more until the next unit begins.
const char *macroEngineStopped();

// Expands the invocation at *cursor into *out; false (cursor unmoved) when
// there is none. The cursor moves behind the invocation, arguments included.
bool macroEngineExpand(MacroLookup &lookup, const char **cursor, MacroRefSink *sink, std::string *out);
// The expansion of a directive line for evaluation: defined, sizeof, empty
// macros and assertions replaced, then every macro expanded.
std::string macroEngineExpandLine(MacroLookup &lookup, const char *text, MacroRefSink *sink, bool assertTests,
                                  bool *changed);
