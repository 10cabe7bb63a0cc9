// Rendering of C/C++ types, parameter lists, qualified names, defining files
// and macro definitions as tokens, so that every name in them that denotes an
// entity links to it. Texts come from the database, which is not trusted: a
// macro definition with an unterminated literal or a trailing backslash is
// read to the end of its line and never beyond.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "qdb/index/c_names.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

// Appends tokens to an InfoField, each with the entity it links to or null. typeTokens finds the
// entity of a type through a "typed" reference and then looks for that entity's name inside the
// stored type text; cinfoTokensParameters reaches it for each parameter through cinfoTokensType.
// Qualified names and macro values are cut into pieces that are matched against parent scopes and
// used macros. Kind texts live in CinfoKinds objects that parse on the first test and keep the
// list. Lists made by cinfo_EntityRefs belong to the caller, who frees them.
bool CinfoKinds::has(int32_t kind) {
  if (!parsed) {
    list = qdbKindParse(filter);
    // Set even when the parse gives null, so a text that names no kind is parsed once and then
    // matches nothing.
    parsed = true;
  }
  return list && qdbKindListMember(kind, list);
}

// A null entity matches no kind; cinfoTokensFullname relies on this when it tests a parent that
// may be missing.
bool CinfoKinds::of(QdbEntity *entity) { return entity && has(qdbEntityKind(entity)); }

QdbEntity *cinfo_Typed(InfoField *field, QdbEntity *entity) {
  static CinfoKinds typed("typed");
  QdbReference **refs = nullptr;
  infoViewEntityRefs(field, entity, &refs);
  for (int32_t i = 0; refs && refs[i]; i++)
    if (typed.has(refs[i]->kind)) return refs[i]->entity;
  return nullptr;
}

// The filtered list may be null, so callers test it before indexing, and they release it with
// qdbListReferenceFree.
QdbReference **cinfo_EntityRefs(InfoField *field, QdbEntity *entity, const char *referenceKinds,
                                const char *entityKinds, int unique) {
  QdbReference **refs = nullptr, **kept = nullptr;
  infoViewEntityRefs(field, entity, &refs);
  qdbListReferenceFilterText(refs, referenceKinds, entityKinds, unique, &kept);
  return kept;
}

namespace {

CinfoKinds unnamedEnum("unnamed enum"), unnamedClass("unnamed class"), unnamedStruct("unnamed struct"),
    unnamedUnion("unnamed union");

// The note that names an unnamed type ("struct {...}"), or null for other kinds.
const char *unnamedNote(QdbEntity *typed) {
  if (unnamedEnum.of(typed)) return "enum {...}";
  if (unnamedClass.of(typed)) return "class {...}";
  if (unnamedStruct.of(typed)) return "struct {...}";
  if (unnamedUnion.of(typed)) return "union {...}";
  return nullptr;
}

// Tells whether a name may follow the type without a blank: "char *" gives true, so the name joins
// the star, while "int" gives false.
bool endsTight(const std::string &text) {
  char last = text.empty() ? 0 : text.back();
  return last == '*' || last == '&' || last == ']';
}

// Type tokens; false when nothing at all was added and no trailing blank belongs after them.
bool typeTokens(InfoField *field, QdbEntity *entity) {
  static CinfoKinds enumerator("enumerator"), namedEnum("enum ~unnamed"), unnamed("unnamed"),
      unknownType("typedef,object,unknown"), parameter("parameter");
  const char *stored = qdbEntityType(entity);
  std::string type = stored ? stored : "";
  QdbEntity *typed = cinfo_Typed(field, entity);
  // An enumerator without a stored type borrows the name of its named enum; the search below then
  // finds that name at offset 0 and links all of it.
  if (type.empty() && typed && enumerator.of(entity) && namedEnum.of(typed)) type = qdbEntityNameLong(typed) ? qdbEntityNameLong(typed) : "";
  // An unnamed type has no name to find in the text, so the stored text goes out unlinked and the
  // note after it carries the link.
  if (!type.empty() && typed && unnamed.of(typed)) {
    infoTokenAdd(field, InfoTokenType, type.c_str(), nullptr);
    const char *note = unnamedNote(typed);
    if (!note) return false;
    infoTokenAdd(field, InfoTokenNote, (std::string(" ") + note).c_str(), typed);
    return true;
  }
  if (!type.empty()) {
    size_t at = std::string::npos, length = 0;
    // The long name is tried before the short one and the first hit wins. For "const ns::Foo &"
    // and the entity ns::Foo, at is 6 and length 7, which gives "const ", the linked "ns::Foo" and
    // " &"; the text ends tight, so no blank follows.
    for (const char *name : {qdbEntityNameLong(typed), qdbEntityName(typed)}) {
      if (at != std::string::npos || !typed || !name || !*name) continue;
      at = type.find(name);
      length = strlen(name);
    }
    if (at == std::string::npos) {
      infoTokenAdd(field, InfoTokenType, type.c_str(), nullptr);
    } else {
      if (at) infoTokenAddN(field, InfoTokenType, type.c_str(), int(at), nullptr);
      infoTokenAddN(field, InfoTokenType, type.c_str() + at, int(length), typed);
      if (at + length < type.size()) infoTokenAdd(field, InfoTokenType, type.c_str() + at + length, nullptr);
    }
    return !endsTight(type);
  }
  // Without a stored text only an unnamed type can be shown, by its note; a named one adds nothing
  // and returns false.
  if (typed) {
    const char *note = unnamedNote(typed);
    if (note) infoTokenAdd(field, InfoTokenNote, note, typed);
    return note != nullptr;
  }
  // Neither a text nor a typed entity is known here. Kinds without a sensible default read
  // "unknown"; the rest read "int", as in old C where a missing type meant int.
  if (unknownType.of(entity)) {
    infoTokenAdd(field, InfoTokenNote, "unknown", nullptr);
  } else if (!parameter.of(entity) || strCmp(qdbEntityName(entity), "...") != 0) {
    infoTokenAdd(field, InfoTokenNote, "int", nullptr);
  }
  return true;  // a "..." parameter adds no type but keeps its blank
}

bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

// The end of a literal that opens at text[at] (a quote): past its closing quote, or the line's end when it
// never closes. A backslash escapes the next character; one at the very end ends the literal.
size_t literalEnd(const std::string &text, size_t at) {
  char quote = text[at];
  size_t i = at + 1;
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  return i < text.size() ? i + 1 : text.size();
}

// Plain text from runStart to i waits as one run until an identifier or the line's end flushes it.
// Literals stay inside the run, so a macro name within quotes is not linked: MAX + "MAX" gives a
// linked MAX and then one text token.
void lineTokens(InfoField *field, const std::string &line, const std::unordered_map<std::string, QdbEntity *> &macros) {
  size_t i = 0, runStart = 0;
  auto flush = [&](size_t end) {
    if (end > runStart) infoTokenAddN(field, InfoTokenText, line.c_str() + runStart, int(end - runStart), nullptr);
  };
  while (i < line.size()) {
    char c = line[i];
    if (c == '"' || c == '\'') {
      i = literalEnd(line, i);
    } else if (isIdentifierStart(c)) {
      // The pending run must go out before the word, or the tokens would be out of order.
      flush(i);
      size_t end = i + 1;
      while (end < line.size() && isIdentifierPart(line[end])) end++;
      std::string word = line.substr(i, end - i);
      auto found = macros.find(word);
      if (found != macros.end())
        infoTokenAdd(field, InfoTokenEntity, word.c_str(), found->second);
      else
        infoTokenAdd(field, InfoTokenText, word.c_str(), nullptr);
      // Moving runStart along with i keeps the next flush from writing the word a second time.
      i = runStart = end;
    } else {
      i++;
    }
  }
  flush(line.size());
}

}  // namespace

void cinfoTokensType(InfoField *field, QdbEntity *entity, int trailingBlank) {
  if (!field || !entity) return;
  // These functions have no written return type; without this exit typeTokens could give them its
  // default "int".
  if (cEntityIsConstructor(entity) || cEntityIsDestructor(entity) || cEntityIsConversionOperator(entity)) return;
  if (typeTokens(field, entity) && trailingBlank) infoTokenAdd(field, InfoTokenText, " ", nullptr);
}

void cinfoTokensParameters(InfoField *field, QdbEntity *entity) {
  static CinfoKinds unresolved("unresolved");
  if (!field || !entity) return;
  infoTokenAdd(field, InfoTokenText, "(", nullptr);
  QdbReference **parameters = cinfo_EntityRefs(field, entity, "declare,define", "parameter", 1);
  // A resolved entity without parameters shows "()". Only an unresolved one with no parameter
  // references falls back to the types in its free text.
  if ((parameters && parameters[0]) || !unresolved.of(entity)) {
    for (int32_t i = 0; parameters && parameters[i]; i++) {
      if (i) infoTokenAdd(field, InfoTokenText, ",", nullptr);
      QdbEntity *parameter = parameters[i]->entity;
      if (strCmp(qdbEntityName(parameter), "...") == 0)
        infoTokenAdd(field, InfoTokenText, "...", nullptr);
      else
        cinfoTokensType(field, parameter, 0);
    }
  } else {
    bool first = true;
    for (const CParameterItem &item : cParameterItems(qdbEntityFreetext(entity, 4))) {
      if (!first) infoTokenAdd(field, InfoTokenText, ",", nullptr);
      first = false;
      infoTokenAdd(field, InfoTokenText, item.type.c_str(), nullptr);
    }
  }
  qdbListReferenceFree(parameters);
  infoTokenAdd(field, InfoTokenText, ")", nullptr);
}

// Splits at each "::", so "a::b" gives two parts, "::f" an empty part and "f", and null or empty
// text a single empty part. The caller frees the result with strListFree.
char **cinfoParseFullname(const char *name) {
  std::vector<std::string> parts;
  std::string text = name ? name : "";
  size_t from = 0;
  for (size_t at; (at = text.find("::", from)) != std::string::npos; from = at + 2) parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  std::vector<const char *> texts;
  for (const std::string &part : parts) texts.push_back(part.c_str());
  return strListNew(int(texts.size()), texts.data());
}

void cinfoTokensFullname(InfoField *field, QdbEntity *entity, const char *name) {
  static CinfoKinds enumType("enum type"), unnamed("unnamed");
  if (!field || !name) return;
  if (qdbEntityIsFile(entity)) {
    infoTokenAdd(field, InfoTokenEntity, name, entity);
    return;
  }
  char **parts = cinfoParseFullname(name);
  int count = strListCount(parts);
  // One slot per part; a slot left null makes its part plain text.
  std::vector<QdbEntity *> owners(size_t(count), nullptr);
  if (count) owners[size_t(count - 1)] = entity;
  QdbEntity *walk = qdbEntityParent(entity);
  // An enum parent is stepped over, so matching starts at the scope around the enum.
  if (enumType.of(walk)) walk = qdbEntityParent(walk);
  // Parts are matched from right to left against the chain of parents, passing over unnamed
  // scopes. The walk moves up only after a match: for "a::x::f" with the single parent a, x stays
  // plain text and a is still linked.
  for (int i = count - 2; i >= 0; i--) {
    while (walk && unnamed.of(walk)) walk = qdbEntityParent(walk);
    if (walk && strICmp(qdbEntityName(walk), parts[i]) == 0) {
      owners[size_t(i)] = walk;
      walk = qdbEntityParent(walk);
    }
  }
  for (int i = 0; i < count; i++) {
    if (i) infoTokenAdd(field, InfoTokenText, "::", nullptr);
    infoTokenAdd(field, owners[size_t(i)] ? InfoTokenEntity : InfoTokenText, parts[i], owners[size_t(i)]);
  }
  strListFree(parts);
}

void cinfoTokensDefnFile(InfoField *field, QdbEntity *entity) {
  uint32_t choice = infoOptDefnFile(field);
  if (!field || !entity || choice == 0x4000) return;
  QdbEntity *file = nullptr;
  cEntityDefine(entity, &file, nullptr, nullptr);
  if (!file) return;
  const char *name = choice == 0x10000 ? qdbEntityNameLong(file)
                     : choice == 0x20000 ? qdbEntityNameRelative(file)
                                         : qdbEntityName(file);
  // The brackets are entity tokens with a null entity, so just the file name between them links.
  infoTokenAdd(field, InfoTokenEntity, " [", nullptr);
  infoTokenAdd(field, InfoTokenEntity, name, file);
  infoTokenAdd(field, InfoTokenEntity, "]", nullptr);
}

void cinfoTokensDefinedAs(InfoField *field, QdbEntity *entity, int lengthLimit, LsList **fields) {
  // A null field or entity gives a null text here, which ends the function at the empty test
  // below.
  const char *stored = field && entity ? qdbEntityValue(entity) : nullptr;
  std::string text = stored ? stored : "";
  text.erase(0, text.find_first_not_of(" \t\n") == std::string::npos ? text.size() : text.find_first_not_of(" \t\n"));
  if (text.empty()) return;
  for (char &c : text)
    if (c == '\t') c = ' ';
  // The limit covers the whole value, not a single line, and includes the dots: with limit 10,
  // twelve characters become six plus " ...". Limits up to 4 are ignored, since the subtraction
  // would leave nothing or wrap around as size_t.
  if (lengthLimit > 4 && text.size() > size_t(lengthLimit)) text = text.substr(0, size_t(lengthLimit - 4)) + " ...";

  std::unordered_map<std::string, QdbEntity *> macros;
  QdbReference **used = cinfo_EntityRefs(field, entity, "use macrodefine", nullptr, 1);
  // The map keeps entity pointers rather than references, so the reference list can be freed
  // before the lines are written; for a repeated name the first entity stays.
  for (int32_t i = 0; used && used[i]; i++)
    if (const char *name = qdbEntityName(used[i]->entity)) macros.emplace(name, used[i]->entity);
  qdbListReferenceFree(used);

  InfoField *lineField = field;
  size_t from = 0;
  for (bool first = true; from < text.size() || first; first = false) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!first) {
      if (!fields) break;  // later lines need a list to live in
      // Later lines lose their indentation. For a line of blanks the search gives npos, which min
      // turns into the line's size, so the whole line is erased.
      line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
      lineField = infoFieldNew(nullptr, lineField, nullptr);
    }
    lineTokens(lineField, line, macros);
    // With a list, the field passed in is appended first and each later line adds its own field.
    if (fields) infoFieldsListAppend(fields, lineField);
    // Steps over the newline; after the last line from is past the size and the loop ends, so a
    // trailing newline adds no empty line.
    from = end + 1;
  }
}
