// The derivation pass: walks an expression list and decides, for every name
// in it, which reference to record (Use, Set, Modify, Return, Call, a member
// reference, a dereferenced form, a cast, a constructor or destructor call,
// an exception thrown); and the constant, array and throw texts of a list.
#include <cctype>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "base/debug.h"
#include "base/mem.h"

namespace {

using Part = std::span<ParsExpr *const>;

// A short list kept in place, a longer one on the heap: most parts of an expression have a handful of
// elements, and every statement derives a few.
template <typename T, size_t N>
class ShortList {
 public:
  ShortList() = default;
  ShortList(size_t count, T value) {
    for (size_t n = 0; n < count; n++) push_back(value);
  }
  ShortList(const ShortList &) = delete;
  ShortList &operator=(const ShortList &) = delete;
  void push_back(T value) {
    if (size_ < N) {
      inPlace_[size_] = value;
    } else {
      // The element that no longer fits moves the whole list: with N of 8, the ninth push copies
      // the eight in place to the heap and is added behind them. From then on the elements are
      // read from more_ alone.
      if (size_ == N) more_.assign(inPlace_, inPlace_ + N);
      more_.push_back(value);
    }
    size_++;
  }
  // Setting the size to 0 also makes the in-place array the current storage again, so a list that
  // once overflowed can be refilled.
  void clear() {
    size_ = 0;
    more_.clear();
  }
  // The elements are contiguous in either storage, which the spans built from this pointer rely
  // on. A push may move them, so a pointer is good only until the next one.
  T *data() { return size_ > N ? more_.data() : inPlace_; }
  const T *data() const { return size_ > N ? more_.data() : inPlace_; }
  T &operator[](size_t at) { return data()[at]; }
  const T &operator[](size_t at) const { return data()[at]; }
  T &back() { return data()[size_ - 1]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  // Left without initial values; only the first size_ entries may be read, and only while size_ is
  // at most N.
  T inPlace_[N];
  std::vector<T> more_;
  size_t size_ = 0;
};

// Declared ahead because the derivation is recursive: deriveList cuts a list at its commas,
// derivePart cuts a part at its assignments, and walk records the names and calls deriveList again
// for child lists.
DeclEntity *deriveList(ParsExpr *list, DeclEntity *scope, int derive, int kindIn, int deref);

// Accepts null, since walk asks about a next element that may not exist.
bool isIncDec(const ParsExpr *e) {
  return e && e->type == PE_OPERATOR && (e->code == PC_INC || e->code == PC_DEC);
}

// A member is looked up in the object found before it, any other name without one. walk passes a
// copy of the name, because the element's own Id stays with the list until pars_exprFree.
DeclEntity *refName(Id name, int kind, bool member, DeclEntity *object, int deref) {
  if (member) return declRefIdMember(kind, name, object, deref);
  return declRefId(kind, 0, name, nullptr, deref, 1);
}

// What lies ahead of each element of a part, found in one pass from its end so that a long run of names
// costs time in proportion to its length: where the run of names, dots, calls and subscripts from an
// element on ends, and whether an operator other than ++ and -- comes at or after it.
struct Ahead {
  // Both lists have one entry more than the part, so asking about i + 1 is valid for the last
  // element too. For a.b->c the elements are a name, a dot, a name, an arrow and a name, and
  // runEnd holds 3, 3, 3, 3, 5, 5.
  ShortList<size_t, 16> runEnd;
  ShortList<char, 16> operatorAt;
  explicit Ahead(const Part &els) : runEnd(els.size() + 1, els.size()), operatorAt(els.size() + 1, 0) {
    // Going backwards, each entry is worked out from the one after it, so the part is read only
    // once.
    for (size_t j = els.size(); j-- > 0;) {
      int t = els[j]->type;
      bool inRun = t == PE_NAME || t == PE_DOT || t == PE_PAREN || t == PE_SUBSCRIPT;
      runEnd[j] = inRun ? runEnd[j + 1] : j;
      operatorAt[j] = operatorAt[j + 1] || (t == PE_OPERATOR && !isIncDec(els[j]));
    }
  }
  // An arrow ends the run that follows element i.
  bool arrowLater(const Part &els, size_t i) const {
    // In a.b->c the run after a ends at index 3, which is the arrow, so a counts as having an
    // arrow later although a dot follows it directly.
    size_t end = runEnd[i + 1];
    return end < els.size() && els[end]->type == PE_ARROW;
  }
};

std::string literalType(const ParsExpr *e);
std::string nameText(Id name);

// A call's arguments for the choice among overloads: a literal's type behind '=', a lone name, else "".
std::vector<std::string> callArguments(const ParsExpr *list) {
  std::vector<std::string> out;
  // A call with empty parentheses gives an empty vector, not one empty text.
  if (!list) return out;
  const ParsExpr *only = nullptr;
  int count = 0;
  // The loop has no end condition because the null after the last element is handled like a comma,
  // which pushes the last argument. f(1, x, a + b) gives "=int", "x" and "".
  for (const ParsExpr *e = list;; e = e->next) {
    if (!e || e->type == PE_COMMA) {
      std::string type;
      if (count == 1 && only->type == PE_LITERAL) type = "=" + literalType(only);
      else if (count == 1 && only->type == PE_NAME) type = nameText(only->name);
      out.push_back(type);
      if (!e) break;
      count = 0;
      continue;
    }
    only = e;
    count++;
  }
  return out;
}

// One part without Set or Modify elements, derived with one kind.
DeclEntity *walk(const Part &els, DeclEntity *scope0, int derive, int kind, int derefIn, bool returnFirst) {
  // cur is the entity reached so far and serves as the object for a following member. member and
  // deref are set by elements ahead of a name and cleared once that name has used them.
  DeclEntity *cur = scope0, *castResult = nullptr;
  bool member = false, newFlag = false, deref = derefIn != 0, opBefore = false, firstName = true;
  const Ahead ahead(els);
  for (size_t i = 0; i < els.size(); i++) {
    ParsExpr *e = els[i];
    switch (e->type) {
      case PE_SUBSCRIPT: {
        // The subscript may be a call of a member of the object; if the recorder finds none, cur
        // stays as it was. The index is an expression of its own and is derived as a Use in the
        // outer scope.
        if (DeclEntity *r = declRefMemberCall(idCopy(e->name), cur)) cur = r;
        deriveList(e->child, scope0, 0, PR_USE, 0);
        break;
      }
      case PE_ARROW: case PE_DOT:
        member = true;
        break;
      case PE_CAST:
        if (e->castType) castResult = e->castType;
        break;
      case PE_COMMA:
        cur = scope0;
        break;
      case PE_CONSTRUCTOR:
        declRefConstructor(idCopy(e->name), cur);
        break;
      case PE_DELETE: {
        // The operand is derived first because its entity tells whose destructor is referenced.
        DeclEntity *operand = deriveList(e->child, scope0, 0, PR_USE, 0);
        declRefDestructor(operand, idLine(e->name), idColumn(e->name), idFile(e->name));
        break;
      }
      case PE_DEREF:
        deref = true;
        break;
      case PE_LITERAL:
        cur = nullptr;
        break;
      case PE_MEMINIT:
        decRefMemberInit(idCopy(e->name));
        break;
      case PE_OPERATOR:
        // The next operand starts afresh from the enclosing scope, not from the object on the
        // operator's left.
        cur = scope0;
        if (e->code == PC_NEW) newFlag = true;
        else if (!isIncDec(e)) opBefore = true;
        break;
      case PE_PAREN: {
        // A parenthesis directly after a name holds call arguments; the call itself was recorded
        // at the name. Any other parenthesis groups a subexpression, whose entity becomes cur so
        // that a member after it can be looked up.
        bool afterCall = i > 0 && els[i - 1]->type == PE_NAME;
        if (afterCall) {
          deriveList(e->child, scope0, 0, PR_USE, 0);
        } else {
          // Return passes into a group, but Set and Modify do so only when dereferenced, as in
          // *(p) = 0. With 0 the parts inside choose their own kind.
          int passed = kind == PR_RETURN ? PR_RETURN : (kind == PR_SET || kind == PR_MODIFY) && deref ? kind : 0;
          cur = deriveList(e->child, scope0, derive, passed, passed && deref);
        }
        break;
      }
      case PE_QUESTION:
        deriveList(e->child, cur, derive, PR_USE, 0);
        opBefore = true;
        break;
      case PE_THROW: {
        // The text is copied because pars_exprTextThrow returns a shared buffer, which a throw
        // nested in the child list would overwrite during the derivation below.
        std::string text = pars_exprTextThrow(e->child);
        Id at = nullptr;
        for (ParsExpr *c = e->child; c && !at; c = c->next)
          if (c->type == PE_NAME) at = c->name;
        DeclEntity *thrown = deriveList(e->child, scope0, 0, PR_USE, 0);
        declRefExceptionThrow(text.c_str(), thrown, idLine(at), idColumn(at), idFile(at));
        break;
      }
      case PE_NAME: {
        // Without a dot or arrow before it, a name belongs to the enclosing scope, whatever was
        // found earlier.
        if (!member) cur = scope0;
        ParsExpr *next = i + 1 < els.size() ? els[i + 1] : nullptr;
        bool call = next && next->type == PE_PAREN;
        bool directArrow = next && next->type == PE_ARROW;
        bool arrowLater = ahead.arrowLater(els, i);
        bool incAfter = isIncDec(next), incBefore = i > 0 && isIncDec(els[i - 1]);
        DeclEntity *object = member ? cur : nullptr;
        DeclEntity *r = nullptr;
        // In return x = y the name x is both returned and set. The Return is recorded here for the
        // first name only, and the Set follows below.
        if (returnFirst && firstName) refName(idCopy(e->name), PR_RETURN, member, object, 0);
        firstName = false;
        if (newFlag) {
          // The name after new is looked up as a class and recorded as a call.
          r = declRefId(PR_CALL, PK_CLASS, idCopy(e->name), nullptr, 0, 1);
          newFlag = false;
        } else if (call) {
          // The argument types have to be supplied before the call is recorded, since they serve
          // the choice of overload for that reference.
          if (pars.cplusplus) declCallArguments(callArguments(next->child));
          r = member ? declRefIdMember(PR_CALL, idCopy(e->name), cur, 0)
                     : declRefId(PR_CALL, PK_FUNCTION, idCopy(e->name), nullptr, 0, 1);
        } else if (arrowLater) {
          // Only the name directly before the arrow is dereferenced: in a.b->c that is b, while a
          // gets the plain kind.
          r = refName(idCopy(e->name), kind, member, object, directArrow);
        } else if (incAfter || incBefore) {
          // A bare i++ is only a Modify. If its value is used as well, as in x = i++ or a + i++, a
          // reference of the part's own kind comes first and then the Modify.
          bool opAfter = ahead.operatorAt[i + 1] != 0;
          if (kind == PR_SET || kind == PR_RETURN || (kind == PR_USE && (derive || opBefore || opAfter)))
            refName(idCopy(e->name), kind, member, object, deref);
          r = refName(idCopy(e->name), PR_MODIFY, member, object, deref);
          // The postfix operator is stepped over because its case would reset cur to the scope,
          // and in p++->next the member must still be looked up in p.
          if (incAfter) i++;
        } else {
          // A subscripted name counts as dereferenced, just as with a star before it.
          bool subscript = next && next->type == PE_SUBSCRIPT;
          r = refName(idCopy(e->name), kind, member, object, deref || subscript);
        }
        cur = r;
        member = false;
        deref = false;
        break;
      }
      default:
        break;
    }
  }
  // A cast's type replaces the entity found, so that a member after a cast in parentheses is
  // looked up in the type cast to.
  return castResult ? castResult : cur;
}

// One part between commas: split at its Set and Modify elements, the right side first.
DeclEntity *derivePart(const Part &part, DeclEntity *scope, int derive, int kindIn, int deref) {
  ShortList<size_t, 8> splits;
  for (size_t i = 0; i < part.size(); i++)
    if (part[i]->type == PE_SET || part[i]->type == PE_MODIFY) splits.push_back(i);
  bool returned = !part.empty() && part[0]->type == PE_RETURN;
  if (splits.empty()) {
    // A kind handed down by the caller wins; otherwise a leading return element makes it Return,
    // and anything else is a Use.
    int kind = kindIn ? kindIn : returned ? PR_RETURN : PR_USE;
    return walk(part, scope, derive, kind, deref, false);
  }
  // x = y = z: z is derived first (as a right side), then y and x with the kinds of the operators after them.
  Part right(part.begin() + long(splits.back()) + 1, part.end());
  // The value of the right side goes into an assignment, so it is derived with derive set to 1.
  // That makes x = i++ record a Use of i beside its Modify.
  walk(right, scope, 1, PR_USE, 0, false);
  DeclEntity *result = nullptr;
  // For x = y = z the splits are 1 and 3. The right side is element 4, then k = 1 takes element 2
  // (y) and k = 0 takes element 0 (x).
  for (size_t k = splits.size(); k-- > 0;) {
    size_t from = k ? splits[k - 1] + 1 : 0;
    Part left(part.begin() + long(from), part.begin() + long(splits[k]));
    int kind = part[splits[k]]->type == PE_SET ? PR_SET : PR_MODIFY;
    // The inner targets pass their value on and so get derive 1; the leftmost follows the caller's
    // wish. Its entity is the last one found and becomes the result.
    result = walk(left, scope, k ? 1 : derive, kind, deref, k == 0 && returned);
  }
  return result;
}

DeclEntity *deriveList(ParsExpr *list, DeclEntity *scope, int derive, int kindIn, int deref) {
  // An empty list records nothing and hands the scope back as its entity.
  if (!list) return scope;
  DeclEntity *result = scope;
  ShortList<ParsExpr *, 16> part;
  for (ParsExpr *e = list; e; e = e->next) {
    if (e->type == PE_COMMA) {
      // The span points into part's own storage, so the part must be derived before it is cleared.
      // Each comma replaces the result, which leaves the last part's entity, as the comma operator
      // does.
      result = derivePart(Part(part.data(), part.size()), scope, derive, kindIn, deref);
      part.clear();
    } else {
      part.push_back(e);
    }
  }
  // Nothing after a trailing comma means no further part, and the result of the one before it
  // stands.
  if (!part.empty()) result = derivePart(Part(part.data(), part.size()), scope, derive, kindIn, deref);
  return result;
}

std::string nameText(Id name) { return name ? idTextFrom(name->next, name) : std::string(); }

// Writes a list back as source text without spaces. Elements of kinds not named here add nothing,
// and what is nested deeper than kParsMaxDepth is left out, which bounds the recursion.
void constantText(ParsExpr *list, std::string &out, bool array, int depth) {
  if (depth > kParsMaxDepth) return;
  for (ParsExpr *e = list; e; e = e->next) {
    switch (e->type) {
      case PE_NAME: out += nameText(e->name); break;
      case PE_LITERAL: case PE_TYPETEXT: out += e->text ? e->text : ""; break;
      case PE_OPERATOR: out += sCodeText(e->code); break;
      case PE_ARROW: out += "->"; break;
      case PE_DOT: out += "."; break;
      case PE_COMMA: out += ","; break;
      case PE_DEREF: out += "*"; break;
      case PE_SUBSCRIPT:
        out += "[";
        constantText(e->child, out, array, depth + 1);
        out += "]";
        break;
      case PE_PAREN:
        out += "(";
        constantText(e->child, out, array, depth + 1);
        out += ")";
        break;
      case PE_QUESTION:
        // The child holds the condition, so it is written before the question mark.
        constantText(e->child, out, array, depth + 1);
        out += "?";
        break;
      case PE_CAST:
        // Array texts keep the cast's type in parentheses; constant texts drop it.
        if (array) {
          out += "(";
          constantText(e->child, out, array, depth + 1);
          out += ")";
        }
        break;
      default:
        break;
    }
  }
}

// Names a literal's type from its token code and spelling. A leading L makes a character or string
// wide, and a suffix picks the size: 1.5f is float, 2.0L is long double, 1.5 is double.
std::string literalType(const ParsExpr *e) {
  std::string t = e->text ? e->text : "";
  char lastChar = t.empty() ? 0 : char(tolower(static_cast<unsigned char>(t.back())));
  switch (e->code) {
    case PC_CHAR_LIT: return !t.empty() && t[0] == 'L' ? "wchar_t" : "char";
    case PC_STRING_LIT: return !t.empty() && t[0] == 'L' ? "wchar_t *" : "char *";
    case PC_TRUE: case PC_FALSE: return "bool";
    case PC_FLOAT_LIT: return lastChar == 'f' ? "float" : lastChar == 'l' ? "long double" : "double";
    default: {
      // The last two characters are enough to see a u and an l in either order and case: 10UL
      // gives unsigned long int, 10L gives long int, and 10 gives int.
      std::string tail = t.size() >= 2 ? t.substr(t.size() - 2) : t;
      bool u = tail.find_first_of("uU") != std::string::npos, l = tail.find_first_of("lL") != std::string::npos;
      return u && l ? "unsigned long int" : u ? "unsigned int" : l ? "long int" : "int";
    }
  }
}

// Follows the same nesting as the derivation but records nothing, and puts a space after each
// element. Operators of assignment and return appear as the words Set, Modify and Return.
void traceList(ParsExpr *list, std::string &out, int depth) {
  if (depth > kParsMaxDepth) return;
  for (ParsExpr *e = list; e; e = e->next) {
    switch (e->type) {
      case PE_SUBSCRIPT: out += "[ "; traceList(e->child, out, depth + 1); out += "] "; break;
      case PE_ARROW: out += "-> "; break;
      case PE_CAST: out += "cast ( "; traceList(e->child, out, depth + 1); out += ") "; break;
      case PE_COMMA: out += ", "; break;
      case PE_CONSTRUCTOR: out += "constructor "; break;
      case PE_DELETE: out += "delete ( "; traceList(e->child, out, depth + 1); out += ") "; break;
      case PE_DEREF: out += "deref "; break;
      case PE_DOT: out += ". "; break;
      case PE_NAME: out += "'" + nameText(e->name) + "' "; break;
      case PE_LITERAL: case PE_TYPETEXT: out += std::string(e->text ? e->text : "") + " "; break;
      case PE_MEMINIT: out += "mem-initializer "; break;
      case PE_MODIFY: out += "Modify "; break;
      case PE_OPERATOR: out += std::string(sCodeText(e->code)) + " "; break;
      case PE_PAREN: out += "( "; traceList(e->child, out, depth + 1); out += ") "; break;
      case PE_QUESTION: out += "? "; traceList(e->child, out, depth + 1); out += ": "; break;
      case PE_RETURN: out += "Return "; break;
      case PE_SET: out += "Set "; break;
      case PE_THROW: out += "throw "; traceList(e->child, out, depth + 1); break;
      case PE_USE: out += "Use "; break;
      default: break;
    }
  }
}

}  // namespace

// The switch is tested first, so no text is built while tracing is off.
void pars_exprTrace(ParsExpr *list) {
  if (!pars.traceExpr || !list) return;
  std::string out;
  traceList(list, out, 0);
  debugPrint(stdout, "Pars Expr: %s\n", out.c_str());
}

// Takes over the list: it is freed here, so the caller must not touch it afterwards. The order is
// fixed, since both the trace and the derivation need the elements alive. The kind 0 lets each
// part choose its own.
DeclEntity *parsExprRefs(ParsExpr *list, DeclEntity *scope, int derive) {
  pars_exprTrace(list);
  DeclEntity *result = deriveList(list, scope, derive, 0, 0);
  pars_exprFree(list);
  return result;
}

const char *pars_exprTextConstant(ParsExpr *list) {
  // The returned pointer refers to this buffer and holds only until the next call, so a caller
  // that keeps the text has to copy it.
  static std::string text;
  text.clear();
  constantText(list, text, false, 0);
  return text.c_str();
}

const char *pars_exprTextArray(ParsExpr *list) {
  static std::string text;
  text.clear();
  constantText(list, text, true, 0);
  return text.c_str();
}

// Looks only at the top level of the list, so the arguments of a constructor are left out: throw
// Err(1) gives "Err". A literal is replaced by its type, which makes throw "x" give "char *". An
// empty list gives an empty text.
const char *pars_exprTextThrow(ParsExpr *list) {
  static std::string text;
  text.clear();
  for (ParsExpr *e = list; e; e = e->next) {
    if (e->type == PE_DEREF) text += "*";
    else if (e->type == PE_NAME) text += nameText(e->name);
    else if (e->type == PE_OPERATOR && e->code == PC_AMP) text += "&";
    else if (e->type == PE_LITERAL) text += literalType(e);
  }
  return text.c_str();
}
