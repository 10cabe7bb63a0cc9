// The '#if' evaluator of the assembler preprocessor: operator precedence by
// a stack of nodes, one token at a time. Values are 32-bit two's complement
// with explicit wrap-around (computed unsigned), shift counts are taken
// modulo 32, and the one quotient that does not fit (INT_MIN / -1) gives
// INT_MIN, so no text can make the analyser trap. Ill-formed texts give 0 or
// the operand left on top; they never fail.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "analyse_c/asm/macro_expand.h"
#include "analyse_c/asm/preprocessor.h"
#include "analyse_c/asm/trace.h"

namespace {

// Computes the value of a condition in one pass from left to right. Run takes tokens from
// readToken and keeps operators and operands on one stack: Operand applies waiting unary operators
// at once, and Reduce computes the binary ones that bind at least as tightly as the token just
// read. Whether an operand is on top decides how the next token is understood, which is how '-'
// and '+' become unary. Names count as 0, so macros must be expanded beforehand.
enum {
  T_END = 1,
  T_OPERAND = 2,
  T_NEG = 4,
  T_PLUS_UNARY = 5,
  T_BITAND = 6,
  T_AND = 7,
  T_BITOR = 8,
  T_OR = 9,
  T_XOR = 10,
  T_EQ = 11,
  T_NOT = 12,
  T_GT = 13,
  T_GE = 14,
  T_SHR = 15,
  T_LPAREN = 16,
  T_LT = 17,
  T_LE = 18,
  T_SHL = 19,
  T_MINUS = 20,
  T_NE = 21,
  T_MOD = 22,
  T_PLUS = 23,
  T_RPAREN = 24,
  T_DIV = 25,
  T_MUL = 26,
  T_TILDE = 27,
};

int precedence(int token) {
  // Indexed by the token numbers, so both must change together. The end (1), '(' (2) and ')' (3)
  // rank below every operator: a ')' reduces back to its '(' and stops there, while the end
  // reduces past it.
  static const int table[28] = {0, 1, 0, 0, 14, 14, 8, 5, 6, 4, 7, 9, 14, 10, 10,
                                11, 2, 10, 10, 11, 12, 9, 13, 12, 3, 13, 13, 14};
  return token >= 0 && token < 28 ? table[token] : 0;
}

// In "1 + 2" the 1 carries 0 and the 2 carries -12, the negated rank of '+'. A nonzero value thus
// promises an operator directly below.
struct Node {
  int token;
  int precedence;  // an operand carries the negated precedence of the operator below it, or 0
  int32_t value;
};

int32_t wrap(uint32_t v) { return int32_t(v); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits of a base, modulo 2^32 digit by digit, however many there are.
uint32_t readDigits(const char *&p, uint32_t base) {
  uint32_t value = 0;
  while (*p) {
    uint32_t d;
    if (isDigit(*p))
      d = uint32_t(*p - '0');
    else if (base == 16 && isHex(*p))
      d = uint32_t((*p | 0x20) - 'a' + 10);
    else
      break;
    // A digit too large for the base ends the number and stays in the text: 0b102 reads as 2, and
    // the last digit becomes an operand of its own.
    if (d >= base) break;
    value = value * base + d;
    p++;
  }
  return value;
}

int32_t readNumber(const char *&p) {
  uint32_t value;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    const char *start = p;
    while (isHex(*p)) p++;
    value = qorasmHexValue(std::string(start, p).c_str());
  } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
    p += 2;
    value = readDigits(p, 2);
  } else if (p[0] == '0' && isDigit(p[1])) {
    // Stops at the first 8 or 9, so 089 is read as the octal 0 followed by a separate 89, which
    // Run then drops.
    const char *start = p;
    while (*p >= '0' && *p <= '7') p++;
    value = qorasmOctalValue(std::string(start, p).c_str());
  } else {
    value = readDigits(p, 10);
    // Fraction, exponent and suffix are stepped over without effect: 1.9e3 counts as 1.
    if (*p == '.' || *p == 'e' || *p == 'E') {
      if (*p == '.') {
        p++;
        while (isDigit(*p)) p++;
      }
      if (*p == 'e' || *p == 'E') {
        p++;
        if (*p == '+' || *p == '-') p++;
        while (isDigit(*p)) p++;
      }
      while (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') p++;
      return wrap(value);
    }
  }
  while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U') p++;
  return wrap(value);
}

// Only the first character or escape counts; the rest up to the closing quote is skipped, so 'ab'
// is 97. Without a closing quote the text is used up.
int32_t readCharacter(const char *&p) {
  p++;  // the opening quote
  int32_t value = 0;
  if (*p == '\\') {
    p++;
    char e = *p;
    // A backslash may be the last character, and p must not move past the terminator.
    if (e) p++;
    switch (e) {
      case '"': value = 34; break;
      case '\'': value = 39; break;
      case '?': value = 63; break;
      case '\\': value = 92; break;
      case 'a': value = 7; break;
      case 'b': value = 8; break;
      case 'f': value = 12; break;
      case 'n': value = 10; break;
      case 'r': value = 13; break;
      case 't': value = 9; break;
      case 'v': value = 11; break;
      case '0':
        // At most two more octal digits follow the 0: '\012' goes from 0 to 1 to 10.
        for (int i = 0; i < 2 && *p >= '0' && *p <= '7'; i++, p++) value = value * 8 + (*p - '0');
        break;
      case 'x':
        // At most two hex digits count: '\x41' is 4 * 16 + 1 = 65.
        for (int i = 0; i < 2 && isHex(*p); i++, p++)
          value = value * 16 + (isDigit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10);
        break;
      default: value = 0;
    }
  } else if (*p) {
    // Through unsigned char, so that characters above 127 do not turn negative.
    value = static_cast<unsigned char>(*p);
    p++;
  }
  while (*p && *p != '\'') p++;
  if (*p) p++;
  return value;
}

// The next token; an operand's value in *value.
int readToken(const char *&p, int32_t *value) {
  for (;;) {
    char c = *p;
    // p stays on the terminator, so a further call gives T_END again.
    if (!c) return T_END;
    // Tested before names, because the L of L'a' would otherwise be read as one.
    if ((c == 'L' && p[1] == '\'') || c == '\'') {
      if (c == 'L') p++;
      *value = readCharacter(p);
      return T_OPERAND;
    }
    if (isDigit(c)) {
      *value = readNumber(p);
      return T_OPERAND;
    }
    if (isNameStart(c)) {
      while (isNameChar(*p)) p++;
      *value = 0;
      return T_OPERAND;
    }
    char n = p[1];
    struct Pair {
      char a, b;
      int token;
    };
    static const Pair pairs[] = {{'&', '&', T_AND}, {'|', '|', T_OR}, {'=', '=', T_EQ}, {'>', '=', T_GE},
                                 {'>', '>', T_SHR}, {'<', '=', T_LE}, {'<', '<', T_SHL}, {'!', '=', T_NE}};
    // Pairs come before single characters, or ">>" would be read as two '>'.
    for (const Pair &pair : pairs) {
      if (c == pair.a && n == pair.b) {
        p += 2;
        return pair.token;
      }
    }
    p++;
    switch (c) {
      case '-': return T_MINUS;
      case '+': return T_PLUS;
      case '&': return T_BITAND;
      case '|': return T_BITOR;
      case '^': return T_XOR;
      case '!': return T_NOT;
      case '>': return T_GT;
      case '(': return T_LPAREN;
      case '<': return T_LT;
      case '%': return T_MOD;
      case ')': return T_RPAREN;
      case '/': return T_DIV;
      case '*': return T_MUL;
      case '~': return T_TILDE;
      default: break;  // blanks and anything unknown are passed over
    }
  }
}

bool isUnary(int token) { return token == T_NEG || token == T_PLUS_UNARY || token == T_NOT || token == T_TILDE; }

int32_t applyUnary(int token, int32_t v) {
  switch (token) {
    case T_NEG: return wrap(0u - uint32_t(v));
    case T_NOT: return !v;
    case T_TILDE: return wrap(~uint32_t(v));
    default: return v;
  }
}

// Both sides are already computed when && or || is reached; there is no short circuit, so each
// operator needs a result for all operands.
int32_t applyBinary(int token, int32_t l, int32_t r) {
  uint32_t ul = uint32_t(l), ur = uint32_t(r);
  switch (token) {
    case T_BITAND: return wrap(ul & ur);
    case T_AND: return l && r;
    case T_BITOR: return wrap(ul | ur);
    case T_OR: return l || r;
    case T_XOR: return wrap(ul ^ ur);
    case T_EQ: return l == r;
    case T_NE: return l != r;
    case T_GT: return l > r;
    case T_GE: return l >= r;
    case T_LT: return l < r;
    case T_LE: return l <= r;
    // The mask keeps the count within 0 to 31: 1 << 33 shifts by 1 and gives 2.
    case T_SHL: return wrap(ul << (ur & 31u));
    case T_SHR: return l >> (ur & 31u);  // arithmetic for negative values
    case T_PLUS: return wrap(ul + ur);
    case T_MINUS: return wrap(ul - ur);
    case T_MUL: return wrap(ul * ur);
    case T_DIV:
      // Division by zero gives the left operand, here and for the remainder: 7 / 0 and 7 % 0 are
      // both 7.
      if (r == 0) return l;
      if (l == INT32_MIN && r == -1) return INT32_MIN;
      return l / r;
    case T_MOD:
      if (r == 0) return l;
      // The remainder is 0 for all values, and INT_MIN % -1 would overflow in the division.
      if (r == -1) return 0;
      return l % r;
    default: return l;
  }
}

class Evaluator {
 public:
  // For "1 + 2 * 3" the '*' (13) leaves the '+' (12) waiting; at the end 2 * 3 is computed first,
  // then 1 + 6, giving 7.
  int32_t Run(const char *text) {
    const char *p = text;
    for (;;) {
      int32_t value = 0;
      int token = readToken(p, &value);
      if (token == T_OPERAND) {
        Operand(value);
        continue;
      }
      if (!OperandOnTop()) {
        if (token == T_END) break;
        if (token == T_MINUS) token = T_NEG;
        if (token == T_PLUS) token = T_PLUS_UNARY;
        // Pushed without reducing, since the operator still waits for its operand.
        if (isUnary(token) || token == T_LPAREN) stack_.push_back({token, precedence(token), 0});
        continue;  // any other operator where an operand is expected is ignored
      }
      Reduce(precedence(token));
      if (token == T_END) break;
      if (token == T_RPAREN) {
        size_t n = stack_.size();
        // A ')' with no '(' below its operand is passed over.
        if (n >= 2 && stack_[n - 1].token == T_OPERAND && stack_[n - 2].token == T_LPAREN) {
          int32_t v = stack_[n - 1].value;
          stack_.resize(n - 2);
          // Put back through Operand, so that a unary operator before the '(' is applied and the
          // value takes the rank of what is now below it.
          Operand(v);
        }
        continue;
      }
      stack_.push_back({token, precedence(token), 0});
    }
    // An operator left on top, as in "1 +", makes the result 0.
    int32_t result = OperandOnTop() ? stack_.back().value : 0;
    stack_.clear();
    return result;
  }

 private:
  bool OperandOnTop() const { return !stack_.empty() && stack_.back().token == T_OPERAND; }

  void Operand(int32_t v) {
    for (;;) {
      if (stack_.empty()) {
        stack_.push_back({T_OPERAND, 0, v});
        return;
      }
      Node &top = stack_.back();
      if (top.token == T_OPERAND) {
        if (top.precedence == 0) return;  // "1 2": the new operand is dropped
        stack_.pop_back();                // "1 + 2 3": the 2 gives way to the 3
        continue;
      }
      if (isUnary(top.token)) {
        // The innermost operator goes first: "-~1" becomes -2, then 2.
        v = applyUnary(top.token, v);
        stack_.pop_back();
        continue;
      }
      stack_.push_back({T_OPERAND, -precedence(top.token), v});
      return;
    }
  }

  void Reduce(int limit) {
    // Equal rank reduces as well, which makes operators group to the left: in "8 - 3 - 2" the
    // second '-' first computes 5, and the result is 3.
    while (OperandOnTop() && stack_.back().precedence != 0 && -stack_.back().precedence >= limit) {
      int32_t right = stack_.back().value;
      stack_.pop_back();
      int op = stack_.back().token;
      stack_.pop_back();
      if (op == T_LPAREN) continue;  // unclosed at the end: nothing is computed
      if (!OperandOnTop()) break;
      Node &left = stack_.back();
      // Only the value changes; the left operand keeps its own rank, so the loop can go on with
      // the operator below it.
      left.value = applyBinary(op, left.value, right);
    }
  }

  std::vector<Node> stack_;
};

}  // namespace

int Preprocessor::Eval(const char *text) {
  // One stack serves all calls, so they must not overlap. Run leaves it empty, and nothing carries
  // over to the next text.
  static Evaluator evaluator;
  int result = evaluator.Run(text ? text : "");
  if (asmTrace.eval)
    asmTracePrint(std::string("Eval: '") + (text ? text : "") + "' -> " + std::to_string(result) + "\n");
  return result;
}
