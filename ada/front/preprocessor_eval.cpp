// The two condition evaluators of the Ada preprocessor. One operator-precedence
// machine serves both; each evaluator brings its tokenizer, its constant
// precedence table and its operator actions. The machine never rejects input:
// a token it cannot place is dropped, so every text has a value.
//
// The arithmetic is 32-bit two's complement and wraps: every operation is done
// on unsigned words, a division of the smallest value by -1 gives the smallest
// value (its remainder 0), and a divisor of 0 gives the left operand, so no
// condition read from a source file can trap the process.
#include "ada/front/preprocessor_eval.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/debug.h"
#include "base/mem.h"

EvalState evalState;

namespace {

// ---- wrapping arithmetic ----

int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }
int32_t add(int32_t l, int32_t r) { return wrap(uint32_t(l) + uint32_t(r)); }
int32_t sub(int32_t l, int32_t r) { return wrap(uint32_t(l) - uint32_t(r)); }
int32_t mul(int32_t l, int32_t r) { return wrap(uint32_t(l) * uint32_t(r)); }
int32_t neg(int32_t v) { return wrap(0u - uint32_t(v)); }
int32_t quotient(int32_t l, int32_t r) {
  if (r == 0) return l;
  if (r == -1) return neg(l);  // the smallest value divided by -1 wraps to itself
  return l / r;
}
int32_t rem(int32_t l, int32_t r) {
  if (r == 0) return l;
  if (r == -1) return 0;
  return l % r;
}
// Ada's mod: the result takes the sign of the right operand.
int32_t modulo(int32_t l, int32_t r) {
  if (r == 0) return l;
  int32_t m = rem(l, r);
  if (m != 0 && ((m < 0) != (r < 0))) m = add(m, r);
  return m;
}
int32_t shiftLeft(int32_t l, int32_t r) { return wrap(uint32_t(l) << (uint32_t(r) & 31u)); }
int32_t shiftRight(int32_t l, int32_t r) { return l >> (uint32_t(r) & 31u); }  // arithmetic

// ---- the machine ----

// A node is an operator (precedence above 0) or a value (0 at the outermost level, else the
// negated precedence of the binary operator or parenthesis right below it).
struct Node {
  int code;
  int precedence;
  int32_t value;
};

// What an evaluator gives the machine. Tokens: kEnd ends the text, kValue carries the value
// register; a negative precedence marks a token to ignore.
struct Language {
  const int *precedence;     // by token code
  int neg, pos, open, close;  // codes of prefix '-', prefix '+', '(' and ')'
  int sub, add;               // codes of binary '-' and '+'
  bool (*isPrefix)(int code);
  int32_t (*apply)(int code, int32_t left, int32_t right);  // binary and prefix (left unused)
};

enum { kEnd = 0, kValue = 1 };

// The tokenizer: the next token's code, the value register set for a value.
using NextToken = int (*)(const char *&cursor, int32_t &value);

int32_t runMachine(const Language &lang, NextToken next, const char *text) {
  std::vector<Node> stack;
  stack.reserve(16);
  int32_t reg = 0;
  const char *cursor = text ? text : "";
  int token;
  do {
    token = next(cursor, reg);
    int p = lang.precedence[token];
    if (p > 0 && (stack.empty() || stack.back().precedence > 0)) {
      // Prefix position: only a prefix operator or a group may begin an operand.
      if (token == lang.sub) {
        token = lang.neg;
      } else if (token == lang.add) {
        token = lang.pos;
      } else if (!lang.isPrefix(token) && token != lang.open) {
        continue;
      }
      stack.push_back({token, lang.precedence[token], 0});
      continue;
    }
    if (p > 0) {
      // Infix position: fold what binds at least as tightly, left to right.
      while (!stack.empty() && -stack.back().precedence >= p) {
        const int32_t right = stack.back().value;
        stack.pop_back();
        if (stack.empty()) break;
        const int op = stack.back().code;  // a value node below 0 always sits on an operator
        stack.pop_back();
        if (stack.empty()) break;  // "(" with nothing before it
        Node &left = stack.back();
        if (left.precedence <= 0 && op != lang.open) left.value = lang.apply(op, left.value, right);
      }
      if (token == lang.close) {
        if (stack.empty()) continue;
        reg = stack.back().value;
        stack.pop_back();
        if (!stack.empty() && stack.back().code == lang.open) stack.pop_back();
        p = 0;  // the group arrives as one value
      } else {
        if (token != kEnd) stack.push_back({token, p, 0});
        continue;
      }
    }
    if (p < 0) continue;
    // A value arrives: prefix operators apply to it; it binds to the operator below.
    int valuePrecedence = 0;
    while (!stack.empty() && stack.back().precedence != 0) {
      Node &top = stack.back();
      if (top.precedence < 0) {
        stack.pop_back();  // two operands in a row: the later one stays
      } else if (lang.isPrefix(top.code)) {
        reg = lang.apply(top.code, 0, reg);
        stack.pop_back();
      } else {
        valuePrecedence = -top.precedence;
        break;
      }
    }
    if (stack.empty() || stack.back().precedence != 0) stack.push_back({kValue, valuePrecedence, reg});
  } while (token != kEnd);
  return !stack.empty() && stack.back().precedence < 1 ? stack.back().value : 0;
}

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Moves past a digit run of the base (underscores dropped) and returns its wrapped value.
int32_t readDigits(const char *&p, int base, bool underscores, std::string *digits) {
  uint32_t v = 0;
  for (;; p++) {
    if (underscores && *p == '_') continue;
    const int d = digitValue(*p);
    if (d >= base) break;
    v = v * uint32_t(base) + uint32_t(d);
    if (digits) digits->push_back(*p);
  }
  return wrap(v);
}

// An exponent: 'e' or 'E', an optional sign, a digit and more digits (and, in Ada, '_').
void skipExponent(const char *&p, bool underscores) {
  if (*p != 'e' && *p != 'E') return;
  const char *q = p + 1;
  if (*q == '+' || *q == '-') q++;
  if (!isDigit(*q)) return;
  while (isDigit(*q) || (underscores && *q == '_')) q++;
  p = q;
}

// ---- eval: Ada-style conditions ----

enum EvalToken {
  E_END = kEnd, E_VALUE = kValue,
  E_NEG, E_POS, E_NOT, E_MUL, E_DIV, E_REM, E_MOD, E_ADD, E_SUB,
  E_EQ, E_NE, E_LT, E_LE, E_GT, E_GE, E_AND, E_OR, E_XOR, E_CLOSE, E_OPEN, E_THEN,
  E_COUNT
};

constexpr int kEvalPrecedence[E_COUNT] = {
    1, 0,           // end, value
    7, 7, 9,        // prefix -, prefix +, NOT and !
    8, 8, 8, 8,     // * / % MOD
    6, 6,           // + -
    5, 5, 5, 5, 5, 5,  // = /= < <= > >=
    4, 4, 4,        // AND OR XOR
    3, 2, -1,       // ) ( THEN
};

bool evalIsPrefix(int code) { return code == E_NEG || code == E_POS || code == E_NOT; }

int32_t evalApply(int code, int32_t l, int32_t r) {
  switch (code) {
    case E_NEG: return neg(r);
    case E_POS: return r;
    case E_NOT: return r == 0;
    case E_MUL: return mul(l, r);
    case E_DIV: return quotient(l, r);
    case E_REM: return rem(l, r);
    case E_MOD: return modulo(l, r);
    case E_ADD: return add(l, r);
    case E_SUB: return sub(l, r);
    case E_EQ: return l == r;
    case E_NE: return l != r;
    case E_LT: return l < r;
    case E_LE: return l <= r;
    case E_GT: return l > r;
    case E_GE: return l >= r;
    case E_AND: return l != 0 && r != 0;
    case E_OR: return l != 0 || r != 0;
    case E_XOR: return (l != 0) != (r != 0);
    default: return l;
  }
}

const Language kEval = {kEvalPrecedence, E_NEG, E_POS, E_OPEN, E_CLOSE, E_SUB, E_ADD, evalIsPrefix, evalApply};

struct Keyword {
  const char *word;
  int code;
};
constexpr Keyword kEvalWords[] = {{"AND", E_AND}, {"MOD", E_MOD}, {"NOT", E_NOT},
                                  {"OR", E_OR},   {"THEN", E_THEN}, {"XOR", E_XOR}};

bool sameWord(const char *p, size_t n, const char *word) {
  return std::strlen(word) == n && strncasecmp(p, word, n) == 0;
}

int32_t enumerationOf(const std::string &name) {
  const int32_t v = eval_valueEnumeration(name.c_str());
  if (evalState.trace) {
    debugPrint(stdout, "Eval: Enumeration %s\n", name.c_str());
    debugPrint(stdout, "Eval: value %d\n", int(v));
  }
  return v;
}

// The rest of a name that began with digits ("2ND"): up to Ada's delimiters.
bool endsDigitName(char c) { return c == 0 || std::strchr(" \t\n'&()*+,-./:;<=>|", c) != nullptr; }

int evalNumber(const char *&p, int32_t &value) {
  const char *start = p;
  std::string digits;
  int base = 0;
  if (p[0] == '2' && p[1] == '#') base = 2;
  else if (p[0] == '8' && p[1] == '#') base = 8;
  else if (p[0] == '1' && p[1] == '6' && p[2] == '#') base = 16;
  if (base) {
    p += base == 16 ? 3 : 2;
    value = readDigits(p, base, true, &digits);
    if (*p == '.') {
      p++;
      while (digitValue(*p) < base || *p == '_') p++;
    }
    if (*p == '#') p++;
    skipExponent(p, true);
  } else {
    value = readDigits(p, 10, true, &digits);
    if (*p == '.' && isDigit(p[1])) {
      p++;
      while (isDigit(*p) || *p == '_') p++;
    }
    skipExponent(p, true);
    if (isWordChar(*p) && *p != '$') {
      const char *q = start;
      while (!endsDigitName(*q)) q++;
      p = q;
      value = enumerationOf(std::string(start, size_t(q - start)));
      return E_VALUE;
    }
  }
  if (evalState.trace) {
    debugPrint(stdout, "Eval: Number %s\n", digits.c_str());
    debugPrint(stdout, "Eval: value %d\n", int(value));
  }
  return E_VALUE;
}

int evalNext(const char *&p, int32_t &value) {
  for (;;) {
    while (*p == ' ' || *p == '\t') p++;
    const char c = *p;
    if (c == 0) return E_END;
    if (c == '\'' && p[1] != 0 && p[2] == '\'') {
      value = static_cast<int8_t>(p[1]);
      p += 3;
      if (evalState.trace) {
        debugPrint(stdout, "Eval: Character\n");
        debugPrint(stdout, "Eval: value %d\n", int(value));
      }
      return E_VALUE;
    }
    if (isWordStart(c)) {
      const char *start = p;
      while (isWordChar(*p)) p++;
      const size_t n = size_t(p - start);
      for (const Keyword &k : kEvalWords)
        if (sameWord(start, n, k.word)) {
          if (evalState.trace) debugPrint(stdout, "Eval: Operator %s\n", std::string(start, n).c_str());
          return k.code;
        }
      if (sameWord(start, n, "TRUE") || sameWord(start, n, "FALSE")) {
        value = (start[0] == 'T' || start[0] == 't') ? 1 : 0;
        if (evalState.trace) debugPrint(stdout, "Eval: value %d\n", int(value));
        return E_VALUE;
      }
      value = enumerationOf(std::string(start, n));
      return E_VALUE;
    }
    if (isDigit(c)) return evalNumber(p, value);
    const char d = p[1];
    p += 2;
    if (c == '&' && d == '&') return E_AND;
    if (c == '|' && d == '|') return E_OR;
    if (c == '=' && d == '=') return E_EQ;
    if (c == '>' && d == '=') return E_GE;
    if (c == '<' && d == '=') return E_LE;
    if ((c == '!' || c == '/') && d == '=') return E_NE;
    p--;
    switch (c) {
      case '!': return E_NOT;
      case '>': return E_GT;
      case '(': return E_OPEN;
      case '<': return E_LT;
      case '-': return E_SUB;
      case '%': return E_REM;
      case '+': return E_ADD;
      case ')': return E_CLOSE;
      case '/': return E_DIV;
      case '*': return E_MUL;
      case '=': return E_EQ;  // Ada's equality
      default: break;         // no token: skipped
    }
  }
}

// ---- evalC: C-style conditions ----

enum EvalCToken {
  C_END = kEnd, C_VALUE = kValue,
  C_NEG, C_POS, C_LNOT, C_BNOT, C_MUL, C_DIV, C_REM, C_ADD, C_SUB, C_SHL, C_SHR,
  C_LT, C_LE, C_GT, C_GE, C_EQ, C_NE, C_BAND, C_BXOR, C_BOR, C_LAND, C_LOR, C_CLOSE, C_OPEN,
  C_COUNT
};

constexpr int kEvalCPrecedence[C_COUNT] = {
    1, 0,                // end, value
    14, 14, 14, 14,      // prefix - + ! ~
    13, 13, 13,          // * / %
    12, 12,              // + -
    11, 11,              // << >>
    10, 10, 10, 10,      // < <= > >=
    9, 9,                // == !=
    8, 7, 6, 5, 4,       // & ^ | && ||
    3, 2,                // ) (
};

bool evalCIsPrefix(int code) { return code == C_NEG || code == C_POS || code == C_LNOT || code == C_BNOT; }

int32_t evalCApply(int code, int32_t l, int32_t r) {
  switch (code) {
    case C_NEG: return neg(r);
    case C_POS: return r;
    case C_LNOT: return r == 0;
    case C_BNOT: return ~r;
    case C_MUL: return mul(l, r);
    case C_DIV: return quotient(l, r);
    case C_REM: return rem(l, r);
    case C_ADD: return add(l, r);
    case C_SUB: return sub(l, r);
    case C_SHL: return shiftLeft(l, r);
    case C_SHR: return shiftRight(l, r);
    case C_LT: return l < r;
    case C_LE: return l <= r;
    case C_GT: return l > r;
    case C_GE: return l >= r;
    case C_EQ: return l == r;
    case C_NE: return l != r;
    case C_BAND: return l & r;
    case C_BXOR: return l ^ r;
    case C_BOR: return l | r;
    case C_LAND: return l != 0 && r != 0;
    case C_LOR: return l != 0 || r != 0;
    default: return l;
  }
}

const Language kEvalC = {kEvalCPrecedence, C_NEG, C_POS, C_OPEN, C_CLOSE, C_SUB, C_ADD, evalCIsPrefix, evalCApply};

// A character constant from behind its opening quote to behind its closing one.
int32_t evalCCharacter(const char *&p) {
  int32_t v = 0;
  if (*p == '\\') {
    const char e = p[1];
    const char *q = p + 2;
    switch (e) {
      case '"': v = 34; break;
      case '\'': v = 39; break;
      case '?': v = 63; break;
      case '\\': v = 92; break;
      case 'a': v = 7; break;
      case 'b': v = 8; break;
      case 'f': v = 12; break;
      case 'n': v = 10; break;
      case 'r': v = 13; break;
      case 't': v = 9; break;
      case 'v': v = 11; break;
      case '0':
        // Up to two more decimal digits; those before an 8 or 9 are octal.
        for (int i = 0; i < 2 && isDigit(*q) && *q < '8'; i++, q++) v = v * 8 + (*q - '0');
        break;
      case 'x':
        for (int i = 0; i < 2 && digitValue(*q) < 16; i++, q++) v = v * 16 + digitValue(*q);
        break;
      default: break;
    }
  } else if (*p != '\'' && *p != 0) {
    v = static_cast<int8_t>(*p);
  }
  while (*p && *p != '\'') p += (*p == '\\' && p[1]) ? 2 : 1;
  if (*p == '\'') p++;
  return v;
}

void skipSuffix(const char *&p, const char *letters) {
  while (*p && std::strchr(letters, *p)) p++;
}

int32_t evalCNumber(const char *&p) {
  int32_t v;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    v = readDigits(p, 16, false, nullptr);
  } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
    p += 2;
    v = readDigits(p, 2, false, nullptr);
  } else if (p[0] == '0') {
    v = readDigits(p, 8, false, nullptr);
  } else {
    v = readDigits(p, 10, false, nullptr);
    if (*p == '.') {
      p++;
      while (isDigit(*p)) p++;
    }
    const char *before = p;
    skipExponent(p, false);
    if (p != before && (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L')) p++;
  }
  skipSuffix(p, "lLuU");
  return v;
}

int evalCNext(const char *&p, int32_t &value) {
  for (;;) {
    const char c = *p;
    if (c == 0) return C_END;
    if (c == '\'' || (c == 'L' && p[1] == '\'')) {
      p += c == 'L' ? 2 : 1;
      value = evalCCharacter(p);
      return C_VALUE;
    }
    if (isDigit(c)) {
      value = evalCNumber(p);
      return C_VALUE;
    }
    if (isWordStart(c)) {
      while (isWordChar(*p)) p++;
      value = 0;
      return C_VALUE;
    }
    const char d = p[1];
    p += 2;
    if (c == '&' && d == '&') return C_LAND;
    if (c == '|' && d == '|') return C_LOR;
    if (c == '=' && d == '=') return C_EQ;
    if (c == '>' && d == '=') return C_GE;
    if (c == '>' && d == '>') return C_SHR;
    if (c == '<' && d == '=') return C_LE;
    if (c == '<' && d == '<') return C_SHL;
    if (c == '!' && d == '=') return C_NE;
    p--;
    switch (c) {
      case '&': return C_BAND;
      case '|': return C_BOR;
      case '^': return C_BXOR;
      case '!': return C_LNOT;
      case '>': return C_GT;
      case '(': return C_OPEN;
      case '<': return C_LT;
      case '-': return C_SUB;
      case '%': return C_REM;
      case '+': return C_ADD;
      case ')': return C_CLOSE;
      case '/': return C_DIV;
      case '*': return C_MUL;
      case '~': return C_BNOT;
      default: break;  // blanks and anything else: skipped
    }
  }
}

}  // namespace

void evalInit() {
  if (evalState.uses++ > 0) return;
  debugSwitch("eval", "trace", DEBUG_BOOL, &evalState.trace);
  evalState.enumerations = tblCreate(1, tblCBCompareICase, tblCBFree);
}

void evalTerm() {
  if (evalState.uses == 0 || --evalState.uses > 0) return;
  tblDestroy(evalState.enumerations);
  evalState.enumerations = nullptr;
}

void evalCInit() { debugSwitch("evalC", "trace", DEBUG_BOOL, &evalState.traceC); }

void evalCTerm() {}

int32_t eval_valueEnumeration(const char *name) {
  if (!evalState.enumerations || !name) return 0;
  void *data = nullptr;
  if (tblLookup(evalState.enumerations, name, &data) == TBL_OK) return *static_cast<int *>(data);
  evalState.enumerationCounter = add(evalState.enumerationCounter, 1);
  tblInsert(evalState.enumerations, memString(name, "eval_valueEnumeration"),
            memInt(evalState.enumerationCounter, "eval_valueEnumeration"));
  return evalState.enumerationCounter;
}

int32_t eval(char *text) {
  const int32_t result = runMachine(kEval, evalNext, text);
  if (evalState.trace) debugPrint(stdout, "Eval: '%s' -> %d\n", text ? text : "", int(result));
  memFree(text, "eval_textFree");
  return result;
}

int32_t evalC(char *text) {
  const int32_t result = runMachine(kEvalC, evalCNext, text);
  if (evalState.traceC) debugPrint(stdout, "EvalC: '%s' -> %d\n", text ? text : "", int(result));
  memFree(text, "evalC_textFree");
  return result;
}
