// Overload choice at a call: the parser gives the arguments (a literal's type
// or a lone name), the call reference takes them and names, among the
// functions of the found one's name in its table, the one whose parameters
// fit best: an exact match, then a promotion, then a standard conversion,
// then a conversion through a constructor. Where the types cannot decide, the
// function found first stays.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"

namespace {

std::vector<std::string> pending;  // the next call's arguments
bool pendingSet = false;

enum { kExact = 0, kPromotion = 1, kConversion = 2, kUser = 3, kNone = 9 };

// A type text without its qualifiers, references and blanks: "const Shape &" reads "Shape".
std::string bare(const std::string &type) {
  std::string out, word;
  auto flush = [&]() {
    if (word != "const" && word != "volatile" && word != "class" && word != "struct" && word != "union")
      out += (out.empty() || word.empty() || !isalnum(static_cast<unsigned char>(out.back())) ? "" : " ") + word;
    word.clear();
  };
  for (char c : type) {
    if (isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':') {
      word += c;
    } else {
      flush();
      if (c == '*') out += '*';
    }
  }
  flush();
  return out;
}

bool arithmetic(const std::string &t) {
  static const char *const words[] = {"bool", "char", "signed char", "unsigned char", "short", "short int",
                                      "unsigned short", "unsigned short int", "int", "unsigned", "unsigned int",
                                      "long", "long int", "unsigned long", "unsigned long int", "long long",
                                      "long long int", "unsigned long long", "unsigned long long int", "float",
                                      "double", "long double", "wchar_t", "char16_t", "char32_t", "char8_t"};
  for (const char *w : words)
    if (t == w) return true;
  return false;
}

bool promotes(const std::string &from, const std::string &to) {
  if (to == "double") return from == "float";
  if (to != "int") return false;
  for (const char *w : {"bool", "char", "signed char", "unsigned char", "short", "short int", "unsigned short",
                        "unsigned short int", "wchar_t", "char16_t", "char32_t", "char8_t"})
    if (from == w) return true;
  return false;
}

DeclEntity *classNamed(const std::string &name, DeclEntity *scope) {
  if (name.empty() || name.find('*') != std::string::npos || arithmetic(name)) return nullptr;
  DeclEntity *e = decl_entityLookup_FullnameType(name.c_str(), scope, 0, 0, 0, nullptr);
  e = e ? decl_classOf(e) : nullptr;
  return e && decl_isClassLike(e->kind) ? e : nullptr;
}

bool derivesFrom(DeclEntity *cls, DeclEntity *base, int depth) {
  if (!cls || depth > 32) return false;
  if (cls == base) return true;
  for (DeclEntity *b : cls->bases)
    if (derivesFrom(decl_classOf(b), base, depth + 1)) return true;
  return false;
}

// How an argument of type arg reaches a parameter of type param (both bare); "" is an unknown argument.
int rank(const std::string &arg, const std::string &param, DeclEntity *scope) {
  if (arg.empty() || arg == param) return kExact;
  if (param == "...") return kUser + 1;
  bool a = arithmetic(arg), p = arithmetic(param);
  if (a && p) return promotes(arg, param) ? kPromotion : kConversion;
  bool argPointer = arg.find('*') != std::string::npos, paramPointer = param.find('*') != std::string::npos;
  if (argPointer && param == "void*") return kConversion;
  if (argPointer || paramPointer) return kNone;
  DeclEntity *to = classNamed(param, scope);
  if (!to) return kNone;
  DeclEntity *from = classNamed(arg, scope);
  if (from) return derivesFrom(from, to, 0) ? kConversion : kNone;
  return a && decl_constructorOf(to) ? kUser : kNone;
}

// The parameter types of an external name "(int,double)const", split at commas outside brackets.
std::vector<std::string> parameterTypes(const char *extName) {
  std::vector<std::string> out;
  if (!extName || extName[0] == '#') extName = extName ? extName + 1 : extName;
  if (!extName || extName[0] != '(') return out;
  int depth = 0;
  std::string current;
  for (const char *p = extName + 1; *p; p++) {
    char c = *p;
    if ((c == ')' || c == ',') && depth == 0) {
      if (!current.empty() || c == ',') out.push_back(bare(current));
      current.clear();
      if (c == ')') break;
      continue;
    }
    if (c == '(' || c == '<' || c == '[') depth++;
    if ((c == ')' || c == '>' || c == ']') && depth > 0) depth--;
    current += c;
  }
  return out;
}

// Parameters that have a default value: the '=' outside brackets in the declaration's parameter text.
size_t defaults(const char *params) {
  size_t count = 0;
  int depth = 0;
  for (const char *p = params; p && *p; p++) {
    if (*p == '(' || *p == '<' || *p == '[') depth++;
    else if ((*p == ')' || *p == '>' || *p == ']') && depth > 0) depth--;
    else if (*p == '=' && depth == 0) count++;
  }
  return count;
}

// The ranks of the arguments for one candidate; empty when it cannot take them.
std::vector<int> fit(DeclEntity *candidate, const std::vector<std::string> &args, DeclEntity *scope) {
  std::vector<std::string> params = parameterTypes(candidate->extName);
  bool variadic = !params.empty() && params.back() == "...";
  if (variadic) params.pop_back();
  if (args.size() > params.size() && !variadic) return {};
  if (args.size() + defaults(candidate->params) < params.size()) return {};
  std::vector<int> ranks;
  for (size_t i = 0; i < args.size(); i++) {
    int r = i < params.size() ? rank(args[i], params[i], scope) : kUser + 1;
    if (r == kNone) return {};
    ranks.push_back(r);
  }
  ranks.push_back(0);  // a candidate that takes no argument still fits
  return ranks;
}

bool better(const std::vector<int> &a, const std::vector<int> &b) {
  bool strictly = false;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) {
    if (a[i] > b[i]) return false;
    if (a[i] < b[i]) strictly = true;
  }
  return strictly;
}

void collect(const DeclTable *table, const char *name, std::vector<DeclEntity *> &out) {
  if (!table || !name) return;
  const DeclTable::Ring *ring = table->find(name);
  if (!ring) return;
  for (DeclEntity *e : *ring)
    if (e->kind == DK_FUNCTION && e->extName && std::find(out.begin(), out.end(), e) == out.end()) {
      bool same = false;  // a declaration and its definition are one overload
      for (DeclEntity *o : out) same = same || strcmp(o->extName, e->extName) == 0;
      if (!same) out.push_back(e);
    }
}

// An argument's type: "=type" as given; a name looked up from the current scope.
std::string argumentType(const std::string &arg, DeclEntity *scope) {
  if (arg.empty()) return "";
  if (arg[0] == '=') return bare(decl_extnameType(arg.c_str() + 1, scope));
  DeclEntity *e = decl_lookup(nullptr, nullptr, arg.c_str(), nullptr, 0, 0);
  if (!e) return "";
  if (e->kind == DK_ENUMERATOR) return "int";
  if (e->kind != DK_VARIABLE && e->kind != DK_LOCAL && e->kind != DK_MEMBER && !decl_isParameter(e->kind)) return "";
  if (!e->typeText || strchr(e->typeText, '[') || strchr(e->typeText, '(')) return "";
  return bare(decl_extnameType(e->typeText, scope));
}

}  // namespace

void declCallArguments(const std::vector<std::string> &arguments) {
  pending = arguments;
  pendingSet = true;
}

void decl_callArgumentsDrop() {
  pending.clear();
  pendingSet = false;
}

DeclEntity *decl_overloadChoose(DeclEntity *found) {
  if (!pendingSet) return found;
  std::vector<std::string> args = std::move(pending);
  decl_callArgumentsDrop();
  if (!found || found->kind != DK_FUNCTION || !found->extName || !found->name) return found;
  std::vector<DeclEntity *> candidates;
  collect(found->parent ? found->parent->members : nullptr, found->name, candidates);
  if (!found->parent || found->parent->kind == DK_FILE) collect(decl.global, found->name, candidates);
  if (candidates.size() < 2) return found;
  DeclEntity *scope = decl_currentScope();
  for (std::string &a : args) a = argumentType(a, scope);
  std::vector<std::pair<DeclEntity *, std::vector<int>>> viable;
  for (DeclEntity *c : candidates) {
    std::vector<int> ranks = fit(c, args, scope);
    if (!ranks.empty()) viable.emplace_back(c, ranks);
  }
  for (const auto &[candidate, ranks] : viable) {
    bool best = true;
    for (const auto &[other, otherRanks] : viable)
      if (other != candidate && !better(ranks, otherRanks)) best = false;
    if (best) return candidate;
  }
  return found;
}
