// The evaluator is an operator-precedence evaluator over the C operator table,
// with its own stacks of values and pending operators, and computes as C does for #if: 64-bit values, an operation with an unsigned
// operand done unsigned, wrapping arithmetic, and the side of &&, || and ?:
// that is not taken parsed without its faults counting.
#include "analyse_c/pp/eval.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "base/debug.h"
#include "qdb/lex/token_classes.h"

namespace {

int traceSwitch = 0;
bool debugRead = false;

struct Value {
  uint64_t bits = 0;
  bool isUnsigned = false;
  int64_t asSigned() const { return int64_t(bits); }
  bool truth() const { return bits != 0; }
};

Value signedValue(int64_t v) { return {uint64_t(v), false}; }

enum Tok {
  T_END, T_NUM, T_LPAREN, T_RPAREN, T_QUEST, T_COLON, T_OROR, T_ANDAND, T_OR, T_XOR, T_AND, T_NE, T_EQ,
  T_GE, T_GT, T_LE, T_LT, T_SHR, T_SHL, T_MINUS, T_PLUS, T_MOD, T_DIV, T_MUL, T_TILDE, T_NOT, T_BAD
};

int precedence(Tok t) {
  switch (t) {
    case T_OROR: return 6;
    case T_ANDAND: return 7;
    case T_OR: return 8;
    case T_XOR: return 9;
    case T_AND: return 10;
    case T_NE: case T_EQ: return 11;
    case T_GE: case T_GT: case T_LE: case T_LT: return 12;
    case T_SHR: case T_SHL: return 13;
    case T_MINUS: case T_PLUS: return 14;
    case T_MOD: case T_DIV: case T_MUL: return 15;
    default: return 0;
  }
}

class Evaluator {
 public:
  Evaluator(const char *text, PpEvalIdFunc identifier) : at_(text), identifier_(identifier) { next(); }

 private:
  const char *at_;
  PpEvalIdFunc identifier_;
  Tok tok_ = T_END;
  Value number_;
  bool invalid_ = false;
  bool unknownName_ = false;  // a name the callback has no value for: the text is no constant

  void fault(bool live) {
    if (live) invalid_ = true;
  }

  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '\v'; }

  void readNumber() {
    const char *p = at_;
    uint64_t v = 0;
    bool overflow = false;
    auto add = [&](unsigned base, unsigned digit) {
      if (v > (UINT64_MAX - digit) / base) overflow = true;
      v = v * base + digit;
    };
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
      p += 2;
      while (isxdigit(static_cast<unsigned char>(*p))) {
        char c = *p++;
        add(16, unsigned(isdigit(static_cast<unsigned char>(c)) ? c - '0' : (tolower(c) - 'a' + 10)));
      }
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
      p += 2;
      while (*p == '0' || *p == '1') add(2, unsigned(*p++ - '0'));
    } else if (p[0] != '0') {
      while (isdigit(static_cast<unsigned char>(*p))) add(10, unsigned(*p++ - '0'));
    } else {
      while (*p >= '0' && *p <= '7') add(8, unsigned(*p++ - '0'));
    }
    bool u = false;
    while (*p == 'l' || *p == 'L' || *p == 'u' || *p == 'U') {
      if (*p == 'u' || *p == 'U') u = true;
      p++;
    }
    (void)overflow;
    number_ = {v, u || v > uint64_t(INT64_MAX)};
    at_ = p;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool readCharacter() {
    const char *p = at_;
    if (*p == 'L') p++;
    p++;  // the quote
    int64_t v = 0;
    if (*p == '\\') {
      p++;
      char c = *p;
      switch (c) {
        case '"': v = 34; p++; break;
        case '\'': v = 39; p++; break;
        case '?': v = 63; p++; break;
        case '\\': v = 92; p++; break;
        case 'a': v = 7; p++; break;
        case 'b': v = 8; p++; break;
        case 'f': v = 12; p++; break;
        case 'n': v = 10; p++; break;
        case 'r': v = 13; p++; break;
        case 't': v = 9; p++; break;
        case 'v': v = 11; p++; break;
        case 'x': {
          p++;
          if (hexDigit(*p) < 0) return false;
          uint64_t h = 0;
          while (hexDigit(*p) >= 0) h = h * 16 + uint64_t(hexDigit(*p++));
          v = int64_t(h);
          break;
        }
        default:
          if (c >= '0' && c <= '7') {
            for (int n = 0; n < 3 && *p >= '0' && *p <= '7'; n++) v = v * 8 + (*p++ - '0');
          } else {
            return false;
          }
      }
    } else if (*p == '\'' || *p == '\0' || *p == '\n') {
      return false;  // empty, or no closing quote
    } else {
      v = static_cast<signed char>(*p++);
    }
    while (*p && *p != '\'') {
      if (*p == '\\' && p[1]) p++;
      p++;
    }
    if (*p != '\'') return false;
    at_ = p + 1;
    number_ = signedValue(v);
    return true;
  }

  void next() {
    while (space(*at_)) at_++;
    char c = *at_;
    if (!c) {
      tok_ = T_END;
      return;
    }
    if (c == '\'' || (c == 'L' && at_[1] == '\'')) {
      tok_ = readCharacter() ? T_NUM : T_BAD;
      return;
    }
    if (isdigit(static_cast<unsigned char>(c))) {
      readNumber();
      tok_ = T_NUM;
      return;
    }
    if (lexerIsIdentStart(c)) {
      int64_t v = 0;
      const char *cursor = at_;
      if (identifier_ && identifier_(&cursor, &v) && cursor > at_) {
        at_ = cursor;
      } else {
        while (lexerIsIdentPart(*at_)) at_++;
        v = 0;
        if (identifier_) unknownName_ = true;
      }
      number_ = signedValue(v);
      tok_ = T_NUM;
      return;
    }
    struct Two {
      char a, b;
      Tok t;
    };
    static const Two twos[] = {{'&', '&', T_ANDAND}, {'|', '|', T_OROR}, {'=', '=', T_EQ}, {'>', '=', T_GE},
                               {'>', '>', T_SHR},    {'<', '=', T_LE},   {'<', '<', T_SHL}, {'!', '=', T_NE}};
    for (const Two &t : twos)
      if (c == t.a && at_[1] == t.b) {
        at_ += 2;
        tok_ = t.t;
        return;
      }
    at_++;
    switch (c) {
      case '&': tok_ = T_AND; break;
      case '|': tok_ = T_OR; break;
      case '^': tok_ = T_XOR; break;
      case ':': tok_ = T_COLON; break;
      case '!': tok_ = T_NOT; break;
      case '>': tok_ = T_GT; break;
      case '(': tok_ = T_LPAREN; break;
      case '<': tok_ = T_LT; break;
      case '-': tok_ = T_MINUS; break;
      case '%': tok_ = T_MOD; break;
      case '+': tok_ = T_PLUS; break;
      case '?': tok_ = T_QUEST; break;
      case ')': tok_ = T_RPAREN; break;
      case '/': tok_ = T_DIV; break;
      case '*': tok_ = T_MUL; break;
      case '~': tok_ = T_TILDE; break;
      default: tok_ = T_BAD; break;
    }
  }

  Value apply(Tok op, Value l, Value r, bool live) {
    bool u = l.isUnsigned || r.isUnsigned;
    uint64_t a = l.bits, b = r.bits;
    int64_t sa = int64_t(a), sb = int64_t(b);
    auto cmp = [&](bool lt, bool eq, bool gt) {
      bool less = u ? a < b : sa < sb;
      bool equal = a == b;
      return signedValue((less && lt) || (equal && eq) || (!less && !equal && gt));
    };
    switch (op) {
      case T_OROR: return signedValue(l.truth() || r.truth());
      case T_ANDAND: return signedValue(l.truth() && r.truth());
      case T_OR: return {a | b, u};
      case T_XOR: return {a ^ b, u};
      case T_AND: return {a & b, u};
      case T_PLUS: return {a + b, u};
      case T_MINUS: return {a - b, u};
      case T_MUL: return {a * b, u};
      case T_NE: return signedValue(a != b);
      case T_EQ: return signedValue(a == b);
      case T_GE: return cmp(false, true, true);
      case T_GT: return cmp(false, false, true);
      case T_LE: return cmp(true, true, false);
      case T_LT: return cmp(true, false, false);
      case T_SHL: return {a << (b & 63), l.isUnsigned};
      case T_SHR:
        if (u || sa >= 0) return {a >> (b & 63), u};
        return {uint64_t(~(~a >> (b & 63))), false};  // arithmetic shift of a negative value
      case T_DIV: case T_MOD:
        if (b == 0) {
          fault(live);
          return Value{};
        }
        if (u) return {op == T_DIV ? a / b : a % b, true};
        if (sa == INT64_MIN && sb == -1) return op == T_DIV ? Value{a, false} : Value{};  // wraps
        return signedValue(op == T_DIV ? sa / sb : sa % sb);
      default: return Value{};
    }
  }

  // The operators waiting for their right side, on the heap: nesting depth costs memory, not stack.
  // live: the value of the operator's expression is used, so a fault such as division by zero counts;
  // rightLive: the same for what follows it (the untaken side of &&, || and ?: is dead).
  struct Pending {
    Tok op;
    bool unaryOp;
    bool live;
    bool rightLive;
    bool drop;  // a parenthesis whose value is dropped ("1 (2)")
  };
  std::vector<Value> values_;
  std::vector<Pending> ops_;

  static constexpr int kConditional = 4;  // below every binary operator; ?: nests to the right

  bool liveNow() const { return ops_.empty() || ops_.back().rightLive; }

  int pendingPrecedence(const Pending &p) const {
    if (p.op == T_QUEST || p.op == T_COLON) return kConditional;
    return precedence(p.op);
  }

  // Applies the binary operator or completed conditional on top to the values below it.
  bool reduceTop() {
    Pending p = ops_.back();
    ops_.pop_back();
    if (p.op == T_COLON) {
      if (values_.size() < 3) return false;
      Value no = values_.back();
      values_.pop_back();
      Value yes = values_.back();
      values_.pop_back();
      Value chosen = values_.back().truth() ? yes : no;
      chosen.isUnsigned = yes.isUnsigned || no.isUnsigned;
      values_.back() = chosen;
      return true;
    }
    if (values_.size() < 2) return false;
    Value right = values_.back();
    values_.pop_back();
    values_.back() = apply(p.op, values_.back(), right, p.live);
    return true;
  }

  // Reduces every binary operator and conditional down to the nearest "(" or "?" (or the bottom);
  // a "?" still without its ":" there is left for the caller.
  bool reduceAll() {
    while (!ops_.empty() && ops_.back().op != T_LPAREN && ops_.back().op != T_QUEST)
      if (!reduceTop()) return false;
    return true;
  }

  // An operand is complete: the prefix operators before it apply at once.
  void operand(Value v) {
    while (!ops_.empty() && ops_.back().unaryOp) {
      Tok t = ops_.back().op;
      ops_.pop_back();
      if (t == T_MINUS) v.bits = 0 - v.bits;  // an unsigned value stays unsigned
      if (t == T_TILDE) v.bits = ~v.bits;
      if (t == T_NOT) v = signedValue(!v.truth());
    }
    values_.push_back(v);
  }

 public:
  bool run(Value *result) {
    bool expectOperand = true;
    for (;;) {
      if (invalid_) return false;
      Tok t = tok_;
      if (expectOperand) {
        switch (t) {
          case T_NUM:
            operand(number_);
            expectOperand = false;
            break;
          case T_LPAREN: case T_MINUS: case T_PLUS: case T_NOT: case T_TILDE: {
            bool live = liveNow();
            ops_.push_back({t, t != T_LPAREN, live, live, false});
            break;
          }
          default:
            return false;  // an operator where an operand belongs, or the end
        }
        next();
        continue;
      }
      // An operand right after a lone operand at the outermost level is dropped ("1 2" is 1).
      if ((t == T_NUM || t == T_LPAREN) && ops_.empty() && values_.size() == 1) {
        if (t == T_LPAREN) {
          ops_.push_back({T_LPAREN, false, true, true, true});
          expectOperand = true;
        }
        next();
        continue;
      }
      if (t == T_END || t == T_RPAREN) {
        if (!reduceAll()) return false;
        if (t == T_END) break;
        if (ops_.empty() || ops_.back().op != T_LPAREN) return false;  // ")" unopened, or "?" unfinished
        bool dropped = ops_.back().drop;
        ops_.pop_back();
        Value v = values_.back();
        values_.pop_back();
        if (!dropped) operand(v);
        next();
        continue;
      }
      if (t == T_COLON) {
        if (!reduceAll()) return false;
        if (ops_.empty() || ops_.back().op != T_QUEST || values_.size() < 2) return false;
        Pending &p = ops_.back();
        p.op = T_COLON;
        p.rightLive = p.live && !values_[values_.size() - 2].truth();
        expectOperand = true;
        next();
        continue;
      }
      int prec = t == T_QUEST ? kConditional : precedence(t);
      if (prec == 0) return false;  // a bad character, or an operand after an operand
      // Binary operators are left-associative; ?: is right-associative and reduces only what binds tighter.
      while (!ops_.empty() && !ops_.back().unaryOp && ops_.back().op != T_LPAREN &&
             (t == T_QUEST ? pendingPrecedence(ops_.back()) > prec : pendingPrecedence(ops_.back()) >= prec))
        if (!reduceTop()) return false;
      bool live = liveNow();
      bool left = values_.back().truth();
      bool rightLive = live;
      if (t == T_ANDAND || t == T_QUEST) rightLive = live && left;
      if (t == T_OROR) rightLive = live && !left;
      ops_.push_back({t, false, live, rightLive, false});
      expectOperand = true;
      next();
    }
    if (!ops_.empty() || values_.size() != 1) return false;  // an unclosed "(" or an unfinished "?"
    *result = values_.back();
    return !invalid_ && !unknownName_;
  }
};

}  // namespace

void eval_debugInit() {
  if (debugRead) return;
  debugRead = true;
  debugSwitch("eval", "trace", DEBUG_BOOL, &traceSwitch);
}

int ppEvalExpr(const char *text, int64_t *value, PpEvalIdFunc identifier) {
  eval_debugInit();
  Value result;
  bool valid = false;
  if (text && *text) {
    Evaluator e(text, identifier);
    valid = e.run(&result);
  }
  int64_t v = valid ? result.asSigned() : 0;
  if (value) *value = v;
  if (traceSwitch && text && *text) {
    if (valid)
      debugPrint(stdout, "Eval: '%s' = %" PRId64 "\n", text, v);
    else
      debugPrint(stdout, "Eval: '%s' [INVALID]\n", text);
  }
  return valid ? 1 : 0;
}
