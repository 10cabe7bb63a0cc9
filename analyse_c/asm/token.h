// Token classes of the assembler lexers: each lexeme points to one, which
// names its class and, for the classes shown in colour, gives the colour the
// annotated source pages use. Colours come as HTML colour texts.
#pragma once

#include <string>

struct HtmlColor {
  int red = 0, green = 0, blue = 0;
  void Set(const char *text);  // "#rrggbb" (short pairs allowed) or one of the 16 HTML names; else black
};

class Token {
 public:
  Token(int id, const char *name);                          // no colour
  Token(int id, const char *name, const HtmlColor &colour);  // with colour
  int Id() const { return id_; }
  const char *Name() const { return name_.c_str(); }
  int HasColor() const { return hasColor_; }
  const HtmlColor &Color() const { return colour_; }

 private:
  int id_;
  std::string name_;
  int hasColor_;
  HtmlColor colour_;
};

// Class numbers shared by the dialects.
enum {
  ASM_TOKEN_WHITESPACE = 1,
  ASM_TOKEN_NEWLINE = 2,
  ASM_TOKEN_PUNCTUATION = 3,
  ASM_TOKEN_STRING = 4,
  ASM_TOKEN_CONSTANT = 5,
  ASM_TOKEN_COMMENT = 6,
  ASM_TOKEN_LABEL = 7,
  ASM_TOKEN_DIRECTIVE = 8,
  ASM_TOKEN_MNEMONIC = 9,
  ASM_TOKEN_IDENTIFIER = 10,
  ASM_TOKEN_REGISTER = 11,
  ASM_TOKEN_RESERVED = 12,
};

// The process-wide token classes, in class order: the eleven both dialects
// share, then MASM's Reserved.
const Token *asmTokenClasses();
