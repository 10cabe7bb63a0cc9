// Static evaluation of the predefined operators: the evaluators of one and two operands, the
// selectors that choose one by operator symbol, the concatenation of static strings, the result
// type of an operator on universal operands, and the resolution of a universal static expression.
//
// Integer operations take a value through a 64-bit integer and keep its low 32 bits (two's
// complement); a value beyond 64 bits, a NaN or an infinity is not static, so that no source
// literal can make a conversion undefined or a division trap.
#include <cmath>
#include <cstdint>
#include <string>

#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Folds predefined operators on operands whose value is held as a double plus a static kind, and
// resolves universal expressions built from them. A selector maps an operator's text to an
// evaluator; the evaluator reads both operands through operandOf and writes kind, value and error
// through answer or notStatic. rslvResolveExprStatic drives this from the leaves up: it resolves
// the operands, picks the result type with rslvStaticBooleanResult, evaluates, and stores the
// outcome on the name and then on the expression. Operands must therefore be resolved before an
// evaluator sees them, as an unresolved one gives RSLV_NOT_STATIC.
struct Operand {
  bool ok;
  int16_t kind;
  double value;
};

// ok says only that a resolution exists. Its staticKind may itself be RSLV_NOT_STATIC, and is
// passed on as found.
Operand operandOf(RslvExpr *e) {
  if (!e || !e->resolution) return {false, RSLV_NOT_STATIC, 0.0};
  return {true, e->resolution->staticKind, e->resolution->staticValue};
}

// All three outs are written on each call, so none may be null. An error of 1 marks an undefined
// operation such as an integer division by zero.
void answer(int16_t *kind, double *value, int *error, int16_t k, double v, int e = 0) {
  *kind = k;
  *value = v;
  *error = e;
}

// Not being static is an ordinary outcome, so error stays 0 and callers must look at the kind.
void notStatic(int16_t *kind, double *value, int *error) { answer(kind, value, error, RSLV_NOT_STATIC, 0.0); }

// The integer a value stands for: truncated toward zero, low 32 bits; false when it has none.
bool integerOf(double v, int64_t *out) {
  // The range test has to come before the cast, since converting an out-of-range double to an
  // integer is undefined in C++. The upper bound is 2 to the power 63 and is excluded; the lower
  // one is representable and allowed. For example -2.7 gives -2 and 4294967297.0 gives 1.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
  return true;
}

// Wraps a 64-bit result to signed 32 bits: 2147483648 becomes -2147483648. The steps through
// unsigned types discard the high bits without signed overflow.
double low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

using Combine = double (*)(double, double);

// Computes directly on the doubles, without integerOf. The two kinds are not compared: rightKind
// says which operand lends its kind to the result.
void arithmetic(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error, bool rightKind,
                Combine op) {
  Operand l = operandOf(left), r = operandOf(right);
  if (!l.ok || !r.ok) return notStatic(kind, value, error);
  answer(kind, value, error, rightKind ? r.kind : l.kind, op(l.value, r.value));
}

// The result has kind RSLV_STATIC_ENUM with 1.0 for true and 0.0 for false, so 3 < 5 gives 1.0, a
// form that logical and rslv_StaticNot can take as an operand.
void relational(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error,
                bool (*holds)(double, double)) {
  Operand l = operandOf(left), r = operandOf(right);
  if (!l.ok || !r.ok) return notStatic(kind, value, error);
  answer(kind, value, error, RSLV_STATIC_ENUM, holds(l.value, r.value) ? 1.0 : 0.0);
}

// Remainder (sign of the left) or modulus (sign of the right), in 64 bits.
void remainder(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error, bool modulus) {
  Operand l = operandOf(left), r = operandOf(right);
  int64_t a = 0, b = 0;
  if (!l.ok || !r.ok || !integerOf(l.value, &a) || !integerOf(r.value, &b)) return notStatic(kind, value, error);
  // Tested before the % below, which is undefined for a zero divisor.
  if (b == 0) return answer(kind, value, error, r.kind, 0.0, 1);
  int64_t result = a % b;
  // C++ gives the remainder the sign of the left operand, so modulus moves it by one divisor when
  // the signs differ. For -7 and 3 the remainder is -1 and the modulus 2; for 7 and -3 they are 1
  // and -2. A zero result needs no shift.
  if (modulus && result != 0 && ((result < 0) != (b < 0))) result += b;
  answer(kind, value, error, r.kind, low32(result));
}

// "and", "or", "xor": bitwise on two integers, else Boolean on the operands' integer parts.
void logical(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error,
             int64_t (*bits)(int64_t, int64_t), bool (*truth)(bool, bool)) {
  Operand l = operandOf(left), r = operandOf(right);
  int64_t a = 0, b = 0;
  if (!l.ok || !r.ok || !integerOf(l.value, &a) || !integerOf(r.value, &b)) return notStatic(kind, value, error);
  // Bits are combined only when both kinds are integer: 6 and 3 give 2 for "and", 5 for "xor". Any
  // other pairing is judged by zero or nonzero and yields 1.0 or 0.0 with the left operand's kind.
  if (l.kind == RSLV_STATIC_INTEGER && r.kind == RSLV_STATIC_INTEGER)
    return answer(kind, value, error, l.kind, low32(bits(a, b)));
  answer(kind, value, error, l.kind, truth(a != 0, b != 0) ? 1.0 : 0.0);
}

// Word operators go through strICmp while symbols must match as whole strings, so "*" does not
// catch "**". Null text matches neither.
bool isWord(const char *text, const char *word) { return text && strICmp(text, word) == 0; }
bool isSymbol(const char *text, const char *symbol) { return text && std::string(text) == symbol; }

}  // namespace

// ---- evaluators ----

void rslv_StaticAdd(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  arithmetic(l, r, k, v, e, false, [](double a, double b) { return a + b; });
}
void rslv_StaticSub(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  arithmetic(l, r, k, v, e, false, [](double a, double b) { return a - b; });
}
void rslv_StaticMul(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  arithmetic(l, r, k, v, e, true, [](double a, double b) { return a * b; });
}

void rslv_StaticDiv(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error) {
  Operand l = operandOf(left), r = operandOf(right);
  if (!l.ok || !r.ok) return notStatic(kind, value, error);
  // Integer division is used only when both kinds are integer; otherwise the doubles are divided,
  // so 7 / 2 gives 3 for integers and 3.5 for reals.
  if (l.kind == RSLV_STATIC_INTEGER && r.kind == RSLV_STATIC_INTEGER) {
    int64_t a = 0, b = 0;
    if (!integerOf(l.value, &a) || !integerOf(r.value, &b)) return notStatic(kind, value, error);
    if (b == 0) return answer(kind, value, error, l.kind, 0.0, 1);
    // Both values already fit 32 bits, so the 64-bit quotient cannot overflow. -2147483648 / -1 is
    // 2147483648 here, and low32 wraps it back to -2147483648.
    return answer(kind, value, error, l.kind, low32(a / b));
  }
  answer(kind, value, error, l.kind, r.value == 0.0 ? 0.0 : l.value / r.value);
}

void rslv_StaticRem(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) { remainder(l, r, k, v, e, false); }
void rslv_StaticMod(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) { remainder(l, r, k, v, e, true); }

void rslv_StaticEq(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a == b; });
}
void rslv_StaticNe(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a != b; });
}
void rslv_StaticLt(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a < b; });
}
void rslv_StaticLe(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a <= b; });
}
void rslv_StaticGt(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a > b; });
}
void rslv_StaticGe(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  relational(l, r, k, v, e, [](double a, double b) { return a >= b; });
}

void rslv_StaticAnd(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  logical(l, r, k, v, e, [](int64_t a, int64_t b) { return a & b; }, [](bool a, bool b) { return a && b; });
}
void rslv_StaticOr(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  logical(l, r, k, v, e, [](int64_t a, int64_t b) { return a | b; }, [](bool a, bool b) { return a || b; });
}
void rslv_StaticXor(RslvExpr *l, RslvExpr *r, int16_t *k, double *v, int *e) {
  logical(l, r, k, v, e, [](int64_t a, int64_t b) { return a ^ b; }, [](bool a, bool b) { return a != b; });
}

// X ** 0 is 1 (0 ** 0 too); only a zero base with a negative exponent is an error.
void rslv_StaticExp(RslvExpr *left, RslvExpr *right, int16_t *kind, double *value, int *error) {
  Operand l = operandOf(left), r = operandOf(right);
  if (!l.ok || !r.ok) return notStatic(kind, value, error);
  const double x = l.value, y = r.value;
  if (y == 0.0) return answer(kind, value, error, l.kind, 1.0);
  if (x == 0.0 && y < 0.0) return answer(kind, value, error, l.kind, 0.0, 1);
  // std::pow returns NaN for a negative base with a fractional exponent, so the exponent is
  // truncated there: -2 ** 3 gives -8. A positive base keeps its fraction, as in 4 ** 0.5 giving
  // 2.
  answer(kind, value, error, l.kind, x > 0.0 ? std::pow(x, y) : std::pow(x, std::trunc(y)));
}

void rslv_StaticPlus(RslvExpr *operand, int16_t *kind, double *value, int *error) {
  Operand o = operandOf(operand);
  if (!o.ok) return notStatic(kind, value, error);
  answer(kind, value, error, o.kind, o.value);
}

void rslv_StaticNeg(RslvExpr *operand, int16_t *kind, double *value, int *error) {
  Operand o = operandOf(operand);
  if (!o.ok) return notStatic(kind, value, error);
  answer(kind, value, error, o.kind, -o.value);
}

void rslv_StaticAbs(RslvExpr *operand, int16_t *kind, double *value, int *error) {
  Operand o = operandOf(operand);
  if (!o.ok) return notStatic(kind, value, error);
  answer(kind, value, error, o.kind, std::fabs(o.value));
}

// "not" of an integer (modular) value needs the modulus: not static.
void rslv_StaticNot(RslvExpr *operand, int16_t *kind, double *value, int *error) {
  Operand o = operandOf(operand);
  if (!o.ok || o.kind == RSLV_STATIC_INTEGER) return notStatic(kind, value, error);
  // Swaps the truth values that relational produces: 0.0 becomes 1.0 and anything else 0.0.
  answer(kind, value, error, o.kind, o.value == 0.0 ? 1.0 : 0.0);
}

// ---- selectors ----

RslvStaticBinary rslvStaticBinaryOp(const char *op) {
  if (isSymbol(op, "+")) return rslv_StaticAdd;
  if (isSymbol(op, "-")) return rslv_StaticSub;
  if (isSymbol(op, "*")) return rslv_StaticMul;
  if (isSymbol(op, "/")) return rslv_StaticDiv;
  if (isWord(op, "mod")) return rslv_StaticMod;
  if (isWord(op, "rem")) return rslv_StaticRem;
  // Comparisons are delegated, so an operator added to rslvStaticRelationalOp is found here as
  // well.
  if (RslvStaticBinary relational = rslvStaticRelationalOp(op)) return relational;
  if (isSymbol(op, "**")) return rslv_StaticExp;
  if (isWord(op, "and")) return rslv_StaticAnd;
  if (isWord(op, "or")) return rslv_StaticOr;
  if (isWord(op, "xor")) return rslv_StaticXor;
  return nullptr;  // "&" too
}

RslvStaticBinary rslvStaticAddingOp(const char *op) {
  if (isSymbol(op, "+")) return rslv_StaticAdd;
  if (isSymbol(op, "-")) return rslv_StaticSub;
  return nullptr;
}

RslvStaticBinary rslvStaticMultiplyingOp(const char *op) {
  if (isSymbol(op, "*")) return rslv_StaticMul;
  if (isSymbol(op, "/")) return rslv_StaticDiv;
  if (isWord(op, "mod")) return rslv_StaticMod;
  // The fallback is "rem" for any other text, null included, so callers must pass a multiplying
  // operator. The adding and relational selectors return null instead.
  return rslv_StaticRem;
}

RslvStaticBinary rslvStaticRelationalOp(const char *op) {
  if (isSymbol(op, "=")) return rslv_StaticEq;
  if (isSymbol(op, "/=")) return rslv_StaticNe;
  if (isSymbol(op, "<")) return rslv_StaticLt;
  if (isSymbol(op, "<=")) return rslv_StaticLe;
  if (isSymbol(op, ">")) return rslv_StaticGt;
  if (isSymbol(op, ">=")) return rslv_StaticGe;
  return nullptr;
}

RslvStaticUnary rslvStaticUnaryOp(const char *op) {
  if (isSymbol(op, "+")) return rslv_StaticPlus;
  if (isSymbol(op, "-")) return rslv_StaticNeg;
  if (isWord(op, "abs")) return rslv_StaticAbs;
  if (isWord(op, "not")) return rslv_StaticNot;
  return nullptr;
}

// Whatever is not "-" selects plus, so this is meant for text already known to be a sign.
RslvStaticUnary rslvStaticUnaryAddingOp(const char *op) { return isSymbol(op, "-") ? rslv_StaticNeg : rslv_StaticPlus; }

// ---- strings and result types ----

char *rslvStaticConcat(RslvExpr *left, RslvExpr *right) {
  // Both sides need a string value, otherwise the result is null. The joined text is new memory
  // from memString: "ab" and "c" give "abc", with both operands left unchanged.
  if (!left || !right || !left->resolution || !right->resolution) return nullptr;
  const char *a = left->resolution->stringValue, *b = right->resolution->stringValue;
  if (!a || !b) return nullptr;
  return memString((std::string(a) + b).c_str(), "rslvStaticConcat");
}

// Despite its name it gives the result type of arithmetic operators too. A null right means a
// unary operator, and a null result means that no type was found for this combination.
AcDeclEntity *rslvStaticBooleanResult(const char *op, RslvResolved *left, RslvResolved *right) {
  if (!left || !op) return nullptr;
  ALDatabase *al = rslv_Store();
  int16_t ul = AL_UNIVERSAL_NONE, ur = AL_UNIVERSAL_NONE;
  alUniversalKind(al, left->type, &ul);
  if (right) alUniversalKind(al, right->type, &ur);
  const bool two = right != nullptr;
  const bool same = ul != AL_UNIVERSAL_NONE && ul == ur;
  const std::string o = op;
  if (two && (o == "=" || o == "<" || o == "<=" || o == ">" || o == ">=")) {
    // A fixed and a float operand may be compared in either order, though their universal kinds
    // differ.
    const bool fixedFloat = (ul == AL_UNIVERSAL_FIXED && ur == AL_UNIVERSAL_FLOAT) ||
                            (ul == AL_UNIVERSAL_FLOAT && ur == AL_UNIVERSAL_FIXED);
    if (!same && !fixedFloat) return nullptr;
    ASYMHandle boolean{};
    const int status = asymLookupBoolean(&boolean);
    if (status != 0) {
      // These two statuses are cleared, so a library without Boolean just leaves the result
      // untyped. For any other status the error is left set.
      if (status == ASYM_ERR_NO_STANDARD || status == ASYM_ERR_NO_BOOLEAN) asymErrClear();
      return nullptr;
    }
    AcDeclEntity *type = nullptr;
    alDeclType(al, boolean.declaration, &type);
    return type;
  }
  // Binary signs need two operands of the same universal kind; a unary sign needs only some
  // universal kind.
  if (o == "+" || o == "-") return (two ? same : ul != AL_UNIVERSAL_NONE) ? left->type : nullptr;
  if (two && o == "*") {
    if (same) return left->type;
    const bool both = ul != AL_UNIVERSAL_NONE && ur != AL_UNIVERSAL_NONE;
    // Mixed universal operands multiply to universal float, so an integer times a float has that
    // type.
    return both && al ? al->universalFloat : nullptr;
  }
  if (two && o == "/") {
    if (same) return left->type;
    // Division is not symmetric: a float may be divided by an integer, but an integer over a float
    // gets no type.
    return ul == AL_UNIVERSAL_FLOAT && ur == AL_UNIVERSAL_INTEGER && al ? al->universalFloat : nullptr;
  }
  if (two && (isWord(op, "rem") || isWord(op, "mod")))
    return ul == AL_UNIVERSAL_INTEGER && ur == AL_UNIVERSAL_INTEGER && al ? al->universalInteger : nullptr;
  if (!two && isWord(op, "abs")) return ul != AL_UNIVERSAL_NONE ? left->type : nullptr;
  if (two && o == "**") return ur == AL_UNIVERSAL_INTEGER ? left->type : nullptr;
  return nullptr;
}

// ---- universal static expressions ----

namespace {

RslvExpr *valueOf(RslvCmponAsc *association) {
  return association && association->kind == 1 && !association->part1 ? static_cast<RslvExpr *>(association->part2)
                                                                       : nullptr;
}

}  // namespace

// Returns 0 once the expression is resolved with a universal type, and 138 when it is null,
// unresolved or not universal. It calls itself on nested operands, so inner results exist before
// outer ones are computed.
int rslvResolveExprStatic(RslvExpr *e) {
  if (!e) return rslv_ErrSet(138, "");
  // A list with one positional value is treated as a parenthesised expression: the inner value is
  // resolved first and e then takes its resolution from it. Lists of another length fall through
  // to the checks at the end.
  if (e->kind == 4 && e->operand) {
    LsList *list = static_cast<RslvAggr *>(e->operand)->associations;
    if (lsCount(list) == 1) {
      RslvExpr *value = valueOf(static_cast<RslvCmponAsc *>(list->first->datum));
      if (!value) return rslv_ErrSet(138, e->text);
      if (const int status = rslvResolveExprStatic(value)) return status;
      if (const int status = rslvExprResolvedFrom(e)) return status;
    }
  }
  RslvName *name = e->kind == 7 ? static_cast<RslvName *>(e->operand) : nullptr;
  if (name && name->kind == 3 && name->part2) {
    RslvName *prefix = static_cast<RslvName *>(name->part1);
    // The symbol text is ours to release. The type and evaluator lookups use it only during their
    // calls, so the memFree after them is early enough.
    char *op = rslvOperatorSymbolText(prefix ? prefix->text : nullptr);
    LsList *list = static_cast<RslvAggr *>(name->part2)->associations;
    const int32_t count = lsCount(list);
    RslvExpr *a = count >= 1 ? valueOf(static_cast<RslvCmponAsc *>(list->first->datum)) : nullptr;
    RslvExpr *b = count == 2 ? valueOf(static_cast<RslvCmponAsc *>(list->last->datum)) : nullptr;
    int16_t kind = RSLV_NOT_STATIC;
    double value = 0.0;
    int error = 0;
    bool evaluated = false;
    AcDeclEntity *type = nullptr;
    if (op && count == 2 && a && b) {
      // The returned status is ignored here; whether the operand counts is decided by
      // rslvExprIsUniversal just below. Operands of kind 1 are taken as they stand.
      if (a->kind != 1) rslvResolveExprStatic(a);
      if (b->kind != 1) rslvResolveExprStatic(b);
      if (rslvExprIsUniversal(a) && rslvExprIsUniversal(b)) {
        type = rslvStaticBooleanResult(op, a->resolution, b->resolution);
        if (RslvStaticBinary f = rslvStaticBinaryOp(op)) f(a, b, &kind, &value, &error);
        // Set even when no evaluator was found, as for "&": the name then still gets a resolution,
        // with kind RSLV_NOT_STATIC.
        evaluated = true;
      }
    } else if (op && count == 1 && a) {
      if (a->kind != 1) rslvResolveExprStatic(a);
      if (rslvExprIsUniversal(a)) {
        type = rslvStaticBooleanResult(op, a->resolution, nullptr);
        if (RslvStaticUnary f = rslvStaticUnaryOp(op)) f(a, &kind, &value, &error);
        evaluated = true;
      }
    }
    memFree(op, "rslvResolveExprStatic");
    if (evaluated) {
      // For 2 + 3 with universal integer operands, this records the left operand's type, the
      // integer kind and the value 5. The name must be resolved before e takes its resolution on
      // the next step.
      rslvMakeNameResolved(name, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, kind,
                                                    value));
      if (const int status = rslvExprResolvedToType(e)) return status;
    }
  }
  // Reached by every form not settled above, such as a plain literal or name, which passes only if
  // it was resolved earlier.
  if (!e->resolution) return rslv_ErrSet(138, e->text);
  rslv_PossibleTypesExprFromResolved(e);
  if (!rslvExprIsUniversal(e)) return rslv_ErrSet(138, e->text);
  return rslv_ErrSet(0, "");
}
