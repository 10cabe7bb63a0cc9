// The texts the recorder makes of names: qualified long names, external names
// (the signature part that tells overloads apart, with parameter types
// normalised so that spellings of one type compare equal, typedefs expanded),
// and the decoding of a name's token list into its qualifier and simple name.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/token_tables.h"
#include "base/mem.h"

namespace {

// Builds names from the entity tree and from token rings. A long name climbs the parent chain and
// is cached in its entity. A signature takes each parameter through typedef expansion, then puts
// its type words into one fixed order, and last cleans up the whole text. Decoding walks a name's
// ring from left to right, looks up each qualifier inside the one before it and records a
// reference to it, so reading a name also changes the model. A colon counts as a word character,
// so A::B is scanned as one word.
bool wordStart(char c) { return isalpha(static_cast<unsigned char>(c)) || c == '$' || c == '_' || c == ':'; }
bool wordChar(char c) { return wordStart(c) || isdigit(static_cast<unsigned char>(c)); }

bool isOneOf(const std::string &w, std::initializer_list<const char *> words) {
  for (const char *x : words)
    if (w == x) return true;
  return false;
}

// The search goes on behind the inserted text, so it ends even if the replacement contains the
// pattern. Matches formed by a replacement are not revisited: dropping the blank in "* " turns a
// star with two blanks into a star with one.
void replaceAll(std::string &s, const std::string &from, const std::string &to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

bool isBlankPart(const IdPart *p) { return p->code == 0 && !p->text; }

// Rewrites the type in a conversion operator's name to its long name, so that differently
// qualified spellings agree. The text must begin with "operator ", whose 9 characters are cut off
// unchecked. A word that is not found stays as written: "operator unsigned int" looks up
// "unsigned" and puts " int" back.
std::string conversionOperator(const std::string &text, DeclEntity *scope) {
  std::string rest = text.substr(9), out = "operator ";
  // Repeats until neither prefix matches, so the two may come in either order.
  for (bool more = true; more;) {
    more = false;
    for (const char *lead : {"const ", "virtual "})
      if (rest.compare(0, strlen(lead), lead) == 0) {
        out += lead;
        rest = rest.substr(strlen(lead));
        more = true;
      }
  }
  size_t end = rest.find_first_of("*& ");
  std::string word = rest.substr(0, end);
  rest = end == std::string::npos ? "" : rest.substr(end);
  DeclEntity *e = word.empty() ? nullptr : decl_entityLookup_FullnameType(word.c_str(), scope, 0, 0, 0, nullptr);
  const char *named = e ? decl_longnameMade(e) : nullptr;
  out += named ? named : e && e->name ? e->name : word;
  if (rest.size() > 1 && rest[0] == ' ') out += " " + rest.substr(1);
  return out;
}

}  // namespace

// Gives a new string, or null for an entity that is neither a member nor directly in a namespace.
// For f in class C in namespace N the text grows from "C::f" to "N::C::f".
char *decl_longname(DeclEntity *e) {
  if (!e || !e->name || !e->parent) return nullptr;
  // An enumerator is named by what surrounds its enumeration, so the enumeration's own name is
  // left out.
  DeclEntity *owner = e->kind == DK_ENUMERATOR ? e->parent->parent : e->parent;
  if (!owner || (!(e->flags & DF_MEMBER) && owner->kind != DK_NAMESPACE)) return nullptr;
  std::string text = std::string(owner->name ? owner->name : "") + "::" + e->name;
  // The step limit ends the climb even if the parent links form a ring.
  for (int steps = 0; owner->parent && owner->parent->name && steps < 10000; steps++) {
    // A class local to a function stops the climb here, so the function's name does not enter the
    // text.
    if (!(owner->flags & DF_MEMBER) && owner->parent->kind != DK_NAMESPACE) break;
    text = std::string(owner->parent->name) + "::" + text;
    owner = owner->parent;
  }
  return memString(text.c_str(), "decl");
}

void decl_entitySetLongname(DeclEntity *e, char *text) { decl_textSet(&e->longName, text); }

// The text belongs to the entity. A null result is not remembered, so it is worked out again at
// the next call.
const char *decl_longnameMade(DeclEntity *e) {
  if (!e->longName) e->longName = decl_longname(e);
  return e->longName;
}

// Returns a new string, or null where no signature applies. Null params means there is no
// parameter list at all, while an empty text is an empty list and gives "()".
char *decl_extname(const char *name, int kind, DeclFile *file, const char *params, DeclEntity *scope, int flags,
                   const char *typeText) {
  // Unnamed and local entities have no signature to tell them apart, so they take a number from
  // their owner's counter: with the counter at 4 in f(int) the text is "f(int)@4" and the counter
  // moves to 5.
  if (!name || !*name || kind == DK_LOCAL) {
    DeclEntity *owner = scope && scope->name && *scope->name ? scope : file ? file->fileEntity : nullptr;
    if (!owner) return nullptr;
    std::string text = std::string(owner->name ? owner->name : "") + (owner->extName ? owner->extName : "") +
                       "@" + std::to_string(owner->unnamedCounter++);
    return memString(text.c_str(), "decl");
  }
  if (!params) return flags & DF_FILE_LOCAL ? memString("#", "decl") : nullptr;
  if (!file || !file->cplusplus || (flags & DF_C_LINKAGE)) return nullptr;
  std::string text = flags & DF_FILE_LOCAL ? "#(" : "(";
  // A parameter's type ends at the first ';', ',' or '=' after its first character; its name and
  // default value run to the next ','.
  for (const char *p = params; *p;) {
    // For "int;a=1,char;b" the first length is 3, the search for the comma then skips the name and
    // default, and the result is "(int,char)". An empty parameter has length 0 and is normalised
    // to "int".
    size_t n = *p == ',' ? 0 : 1 + strcspn(p + 1, ";,=");
    if (p != params) text += ",";
    text += decl_extnameType(std::string(p, n).c_str(), scope);
    const char *comma = strchr(p + n, ',');
    if (!comma) break;
    p = comma + 1;
    // A comma at the very end leaves one more empty parameter, which the loop condition would
    // otherwise miss.
    if (!*p) text += std::string(",") + decl_extnameType("", scope);
  }
  text += ")";
  if (flags & DF_CONST) text += "const";
  // Static functions of equal name and signature in different files stay distinct through the
  // file's long name.
  if (kind == DK_FUNCTION && decl_isStatic(typeText) && scope && scope->kind == DK_FILE && scope->longName)
    text += std::string("@") + scope->longName;
  // Runs on the finished text, so that f(void) equals f() and "struct S" equals "S".
  replaceAll(text, "(void)", "()");
  for (const char *tag : {"class ", "struct ", "union "}) replaceAll(text, tag, "");
  return memString(text.c_str(), "decl");
}

// Expands only the words before the first star, ampersand or bracket; the rest is copied as it
// stands. With U a typedef of unsigned int, "const U *" becomes "const unsigned int *".
std::string decl_extnameTypeExpand(const char *typeText, DeclEntity *scope, std::vector<DeclEntity *> *visited) {
  if (!typeText) return "";
  std::vector<DeclEntity *> own;
  // The outermost call supplies the list and the recursion shares it, so a typedef that leads back
  // to itself is named the second time instead of expanded forever.
  if (!visited) visited = &own;
  std::string text = typeText, out;
  size_t cut = text.find_first_of("*&[(");
  size_t i = 0;
  for (; i < text.size() && i < cut;) {
    if (!wordStart(text[i])) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && end < cut && wordChar(text[end])) end++;
    std::string word = text.substr(i, end - i);
    i = end;
    if (isOneOf(word, {"int", "bool", "char", "long", "void", "const", "float", "short", "double", "signed",
                       "unsigned", "volatile"})) {
      out += word;
      continue;
    }
    DeclEntity *e = decl_entityLookup_FullnameType(word.c_str(), scope, 0, 0, 0, nullptr);
    // A second try looks for the word as a member of the scope, and accepts only a class,
    // enumeration or typedef, since a function or variable of that name is no type.
    if (!e && scope && scope->name && *scope->name) {
      std::string qualified = std::string(scope->name) + "::" + word;
      e = decl_entityLookup_FullnameType(qualified.c_str(), scope, 0, 0, 0, nullptr);
      if (e && !decl_isClassLike(e->kind) && !decl_isEnum(e->kind) && e->kind != DK_TYPEDEF) e = nullptr;
    }
    if (!e) {
      out += word;
    } else if (e->typeText && decl_isTypedefLike(e->kind) &&
               std::find(visited->begin(), visited->end(), e) == visited->end()) {
      visited->push_back(e);
      out += decl_extnameTypeExpand(e->typeText, nullptr, visited);
    } else {
      const char *named = decl_longnameMade(e);
      out += named ? named : e->name ? e->name : word;
    }
  }
  if (i < text.size()) out += text.substr(i);
  replaceAll(out, "* ", "*");
  return out;
}

// The result lies in one static string that the next call overwrites, so a caller must copy it
// first. Type words become flags and are written back in fixed order: "char const *" and "const
// char*" both give "const char*".
const char *decl_extnameType(const char *paramText, DeclEntity *scope) {
  static std::string result;
  std::string text = decl_extnameTypeExpand(paramText, scope, nullptr);
  size_t cut = text.find_first_of("*&[(");
  bool indirect = text.find_first_of("*&[") != std::string::npos;
  std::string typeName;
  bool has[12] = {};
  enum { INT, BOOL, CHAR, LONG, VOID, FLOAT, SHORT, DOUBLE, SIGNED, UNSIGNED, CONST, VOLATILE };
  const char *const names[] = {"int",   "bool",  "char",   "long",   "void",     "float",
                               "short", "double", "signed", "unsigned", "const", "volatile"};
  for (size_t i = 0; i < text.size() && i < cut;) {
    if (!wordStart(text[i])) {
      i++;
      continue;
    }
    size_t end = i;
    while (end < text.size() && end < cut && wordChar(text[end])) end++;
    std::string word = text.substr(i, end - i);
    i = end;
    bool known = false;
    for (int k = 0; k < 12; k++)
      if (word == names[k]) {
        known = true;
        // A const or volatile on a parameter passed by value does not make another overload, so it
        // counts only when a pointer, reference or array follows: "const int" gives "int".
        if (k < CONST || indirect) has[k] = true;
      }
    if (known || word == "register") continue;
    typeName += (typeName.empty() ? "" : " ") + word;
  }
  bool basic = has[INT] || has[BOOL] || has[CHAR] || has[LONG] || has[VOID] || has[FLOAT] || has[SHORT] ||
               has[DOUBLE];
  // Without a type name or basic type the type is int, which covers "unsigned" alone and an empty
  // text.
  if (typeName.empty() && !basic) has[INT] = true;
  if (has[CHAR]) {
    has[INT] = has[BOOL] = has[LONG] = has[VOID] = has[FLOAT] = has[SHORT] = has[DOUBLE] = false;
  } else if (has[INT]) {
    // The int is redundant beside these words: "long int" gives "long" and "unsigned int" gives
    // "unsigned".
    if (has[LONG] || has[SHORT] || has[UNSIGNED]) has[INT] = false;
    has[BOOL] = has[CHAR] = has[DOUBLE] = has[FLOAT] = has[SIGNED] = has[VOID] = false;
  } else if (has[BOOL] || has[FLOAT] || has[VOID]) {
    bool keep[3] = {has[BOOL], has[FLOAT], has[VOID]};
    for (bool &h : has) h = false;
    has[BOOL] = keep[0];
    has[FLOAT] = keep[1];
    has[VOID] = keep[2];
  } else if (has[DOUBLE]) {
    // Saved before the flags are cleared, since long double is a type of its own.
    bool longToo = has[LONG];
    for (bool &h : has) h = false;
    has[DOUBLE] = true;
    has[LONG] = longToo;
  }
  std::string out = typeName;
  auto add = [&out](const char *w) { out += (out.empty() ? "" : " ") + std::string(w); };
  if (has[CONST]) add("const");
  if (has[VOLATILE]) add("volatile");
  if (has[UNSIGNED]) add("unsigned");
  else if (has[SIGNED]) add("signed");
  if (has[INT]) add("int");
  else if (has[BOOL]) add("bool");
  else if (has[CHAR]) add("char");
  else if (has[LONG] && has[DOUBLE]) add("long double");
  else if (has[LONG]) add("long");
  else if (has[VOID]) add("void");
  else if (has[FLOAT]) add("float");
  else if (has[SHORT]) add("short");
  else if (has[DOUBLE]) add("double");
  bool firstBracket = true;
  for (size_t i = cut; i < text.size(); i++) {
    char c = text[i];
    // The first array bound decays to a pointer, while later bounds are part of the type:
    // "int[10][20]" gives "int*[20]".
    if (c == '[' && firstBracket) {
      firstBracket = false;
      size_t close = text.find(']', i);
      out += "*";
      if (close == std::string::npos) break;
      i = close;
      continue;
    }
    if (c == '=') break;
    bool wordBegins = i == 0 || !wordChar(text[i - 1]);
    bool qualifier = wordBegins && (text.compare(i, 5, "const") == 0 || text.compare(i, 8, "volatile") == 0);
    // A qualifier with no further indirection behind it applies to the parameter itself and ends
    // the text: "char*const" gives "char*", but "char*const*" stays whole.
    if (qualifier && text.find_first_of("*&[", i) == std::string::npos) break;
    out += c;
  }
  replaceAll(out, "( ", "(");
  replaceAll(out, " (", "(");
  replaceAll(out, ") ", ")");
  result = out;
  return result.c_str();
}

// Wraps decl_idDecodeText for callers that want a string of their own; an empty name comes back as
// null.
void decl_idDecode(Id nameTokens, DeclEntity *scope, char **name, DeclEntity **qualifier, int *line, int *column,
                   DeclFile **file, int *global) {
  std::string text;
  decl_idDecodeText(nameTokens, scope, text, qualifier, line, column, file, global);
  if (name) *name = text.empty() ? nullptr : memString(text.c_str(), "decl");
}

// Consumes the token ring, which must not be used afterwards. The outputs are reset first, so a
// null ring leaves them all empty; each output pointer except text may be null.
void decl_idDecodeText(Id nameTokens, DeclEntity *scope, std::string &text, DeclEntity **qualifier, int *line,
                       int *column, DeclFile **file, int *global) {
  text.clear();
  if (qualifier) *qualifier = nullptr;
  if (line) *line = 0;
  if (column) *column = 0;
  if (file) *file = nullptr;
  if (global) *global = 0;
  if (!nameTokens) return;
  // The ring is held by its last part, so next is the first one and reaching nameTokens means the
  // end.
  IdPart *first = nameTokens->next;
  bool fromGlobal = first->code == TOK_SCOPE;
  // Set only when the leading scope token is the only one: 1 for "::f", 0 for "::N::f".
  if (global && fromGlobal) {
    *global = 1;
    for (IdPart *p = first->next; p != first; p = p->next)
      if (p->code == TOK_SCOPE) *global = 0;
  }
  IdPart *at = first;
  if (!fromGlobal)
    while (at != nameTokens && isBlankPart(at)) at = at->next;
  if (at->code == TOK_SCOPE && at != nameTokens) at = at->next;
  DeclEntity *from = decl_currentScope();
  DeclEntity *current = scope, *lastQualifier = nullptr;
  bool firstQualifier = true;
  bool operatorName = false;
  for (;;) {
    if (at->code == TOK_OPERATOR) {
      idTextInto(at, nameTokens, text);
      if (text.compare(0, 9, "operator ") == 0) text = conversionOperator(text, scope);
      operatorName = true;
      break;
    }
    if (at->code == TOK_IDENTIFIER && at != nameTokens && at->next->code == TOK_SCOPE && at->next != nameTokens) {
      const char *word = at->text ? at->text : "";
      // Only the first qualifier after a leading "::" is looked up globally; later ones are sought
      // in the qualifier before them.
      int onlyGlobal = firstQualifier && fromGlobal;
      DeclEntity *found = decl_lookupClassName(word, current, current, onlyGlobal, 0);
      IdPart *after = at->next->next;
      // A class and a namespace may share the name. If the class lacks the next name as a member,
      // the namespace is preferred where there is one.
      if (found && after->code == TOK_IDENTIFIER && after->text &&
          !decl_lookupMember(after->text, 0, nullptr, found, 1, nullptr)) {
        DeclEntity *space = decl_lookupNamespaceName(word, current, current, onlyGlobal);
        if (space) found = space;
      }
      if (!found) found = decl_lookupNamespaceName(word, current, current, onlyGlobal);
      DeclFile *partFile = at->file ? at->file : idFile(nameTokens);
      // An enumeration names its enumerators in C++ (E::A); C has no qualified names.
      if (!found && partFile && partFile->cplusplus) {
        DeclEntity *enumeration = decl_lookup(current, current, word, nullptr, DK_ENUM, onlyGlobal);
        if (enumeration && decl_isEnum(enumeration->kind)) found = enumeration;
      }
      if (!found) {
        // An unresolved class stands in for the unknown qualifier, so that the rest of the name
        // still has a scope and the reference a target.
        DeclEntity *parent = current ? current : decl_fileEntity();
        found = decl_entityAlloc(DK_CLASS, DF_UNKNOWN | DF_UNRESOLVED, parent, nullptr, decl_text(word), nullptr,
                                 partFile, nullptr, nullptr, nullptr);
      }
      if (found) decl_refAlloc(DR_NAME, from, found, at->line, at->column, partFile, 0);
      current = lastQualifier = found;
      firstQualifier = false;
      at = at->next->next;
      continue;
    }
    if (isBlankPart(at) && at != nameTokens) {
      at = at->next;
      continue;
    }
    break;
  }
  if (!operatorName) idTextInto(at, nameTokens, text);  // into the caller's buffer: most names are read once
  if (qualifier) *qualifier = lastQualifier;
  // The position is that of the simple name, not of the first qualifier.
  if (line) *line = at->line;
  if (column) *column = at->column;
  if (file) *file = at->file ? at->file : idFile(nameTokens);
  // Comes last because at and the file lookup above still read the ring.
  id_Free(nameTokens);
}
