// Comment association. The writer's lexer of a file carries a mark on the
// lexeme of each declaration (the declared entity and the kind of the
// declaring reference); at the file's end the walks below collect, for each
// mark in text order, the comments before it (back to the previous
// declaration, statement end or brace) and after it (forward to the next
// declaration or brace), and the comments at the top of the file for the
// file itself. The queries read those associations back from the file
// records and clean them into plain text. Positions, the table and the
// record's comment section are qdb/index/comment_table.h's.
#include "qdb/index/comment.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/mem.h"
#include "qdb/store/file_record.h"
#include "qdb/index/entity.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/lexer.h"
#include "qdb/index/record.h"
#include "qdb/index/reference.h"
#include "qdb/store/writer_records.h"

namespace {

constexpr int32_t kCDefinein = 534, kCDeclarein = 528, kJavaDefinein = 32782, kAdaDeclarein = 8223;
constexpr int kWriterTabWidth = 8;
constexpr int kWriterLineLimit = 100000;

// ---- Writer side ------------------------------------------------------------

bool marked(const SourceLexeme *lexeme) { return lexemeMarkEntity(const_cast<SourceLexeme *>(lexeme)) != nullptr; }
// The walks stop at single characters: compared in line, without a call per lexeme passed.
bool textIs(const SourceLexeme *lexeme, char c) { return lexeme->text && lexeme->text[0] == c && !lexeme->text[1]; }
bool punctuationIs(const SourceLexeme *lexeme, char c) {
  return lexeme->token == LEXER_PUNCTUATION && textIs(lexeme, c);
}
bool keywordIs(const SourceLexeme *lexeme, const char *word) {
  if (lexeme->token != LEXER_KEYWORD || !lexeme->text) return false;
  const char *t = lexeme->text;
  for (; *t && *word; t++, word++)
    if ((*t >= 'A' && *t <= 'Z' ? *t - 'A' + 'a' : *t) != *word) return false;
  return !*t && !*word;
}

// Whether the line that ends at this lexeme (looking back to its Newline) holds a marked lexeme.
bool lineHoldsMark(const SourceLexeme *lexeme) {
  for (; lexeme && lexeme->token != LEXER_NEWLINE; lexeme = lexeme->previous)
    if (marked(lexeme)) return true;
  return false;
}

// The lexer of a writer file, or null when association is off or the handle has none.
SourceLexer *sourceLexerOf(QdbWFile *file) { return file && file->lexer ? file->lexer->lexer : nullptr; }

int32_t lexerLanguageOf(int languageCode) {
  // The family's first dialect: the comment rules are the same for all of a family's dialects.
  const QdbLanguage *language = qdbLanguageOfBit(qdb_LanguageMask(languageCode));
  return language ? language->firstCode : 0;
}

// What the walks of one file work with.
struct Walk {
  QdbWFile *file;
  QdbCommentTable *table;
  bool c;    // C/C++: Preprocessor lexemes stop the before walk
  bool ada;  // Ada's walks: "end" and "begin" stop them, braces and semicolons do not
  bool (*isFunction)(int32_t kind);
  bool (*isParameter)(int32_t kind);
  int functionLine = 0;  // first line of the last function met

  void add(QdbWEntity *entity, int32_t kind, int32_t position, const SourceLexeme *comment) const {
    qdb_cWAdd(table, entity->id, wfileString(file, entity->name), kind, position, comment->text);
  }
};

bool cFunction(int32_t kind) { return cKindCategoryIsFunction(kind) != 0; }
bool cParameter(int32_t kind) { return cKindIsParameter(kind) != 0; }
bool javaFunction(int32_t kind) { return qdbKindCheck(kind, "java method") != 0; }
bool javaParameter(int32_t kind) { return qdbKindCheck(kind, "java parameter") != 0; }
bool adaSubprogram(int32_t kind) { return qdbKindCheck(kind, "ada function, ada procedure") != 0; }

// Backwards from the mark: comments before it, up to the previous line that
// declares something, a declaration, or (C and Java) a preprocessor line or
// statement end, (Ada) an "end".
void beforeWalk(const Walk &w, const SourceLexeme *mark) {
  QdbWEntity *entity = lexemeMarkEntity(const_cast<SourceLexeme *>(mark));
  const int32_t kind = lexemeMarkKind(const_cast<SourceLexeme *>(mark));
  const SourceLexeme *l = mark->previous;
  while (l) {
    if (l->token == LEXER_COMMENT) {
      w.add(entity, kind, QDB_COMMENT_BEFORE, l);
      l = l->previous;
      continue;
    }
    if (l->token == LEXER_NEWLINE) {
      l = l->previous;
      if (lineHoldsMark(l)) return;
      continue;
    }
    if (marked(l)) return;
    if (w.ada ? keywordIs(l, "end")
              : (w.c && l->token == LEXER_PREPROCESSOR) || textIs(l, '{') || textIs(l, '}') || textIs(l, ';'))
      return;
    l = l->previous;
  }
}

// The lexeme the walk stopped at, or null at the end of the list.
const SourceLexeme *afterWalkC(const Walk &w, const SourceLexeme *mark) {
  QdbWEntity *entity = lexemeMarkEntity(const_cast<SourceLexeme *>(mark));
  const int32_t kind = lexemeMarkKind(const_cast<SourceLexeme *>(mark));
  bool parameterEnd = false;  // a parameter's walk has passed the closing parenthesis
  const SourceLexeme *l = mark->next;
  while (l) {
    if (!parameterEnd && textIs(l, ')') && w.isParameter(entity->kind)) parameterEnd = true;
    if (l->token == LEXER_COMMENT) {
      w.add(entity, kind, QDB_COMMENT_AFTER, l);
      l = l->next;
      continue;
    }
    if (textIs(l, '{') || textIs(l, '}') || marked(l)) return l;
    if (parameterEnd && l->lineBegin == w.functionLine) return l;
    if (parameterEnd && l->token == LEXER_NEWLINE) {
      const SourceLexeme *n = l->next;
      while (n && n->token == LEXER_WHITESPACE) n = n->next;
      if (!n || n->token == LEXER_NEWLINE) return n;  // a blank line ends the parameter's comments
      l = n;
      continue;
    }
    l = l->next;
  }
  return nullptr;
}

// The parenthesised list after a subprogram's name: its parentheses and the
// first line of the last parameter in it. Found only when balanced.
struct ParameterList {
  const SourceLexeme *open = nullptr;
  const SourceLexeme *close = nullptr;
  int lastParameterLine = 0;
};

ParameterList findParameterList(const Walk &w, const SourceLexeme *mark) {
  ParameterList list;
  int depth = 0;
  for (const SourceLexeme *l = mark; l; l = l->next) {
    if (w.ada ? (keywordIs(l, "begin") || (!list.open && punctuationIs(l, ';')))
            : (punctuationIs(l, ';') || punctuationIs(l, '{')))
      return ParameterList{};
    if (l != mark && marked(l) && w.isParameter(lexemeMarkEntity(const_cast<SourceLexeme *>(l))->kind))
      list.lastParameterLine = l->lineBegin;
    if (punctuationIs(l, '(')) {
      if (!list.open) list.open = l;
      depth++;
    } else if (punctuationIs(l, ')') && list.open && --depth == 0) {
      list.close = l;
      return list;
    }
  }
  return ParameterList{};
}

bool inside(const ParameterList &list, const SourceLexeme *lexeme) {
  if (!lexeme) return false;
  for (const SourceLexeme *l = list.open->next; l && l != list.close; l = l->next)
    if (l == lexeme) return true;
  return false;
}

// A function whose after walk stopped at a parameter takes the comments behind its parameter list.
void functionExtensionC(const Walk &w, const SourceLexeme *mark, const SourceLexeme *stop) {
  const ParameterList list = findParameterList(w, mark);
  if (!list.close || !inside(list, stop)) return;
  QdbWEntity *entity = lexemeMarkEntity(const_cast<SourceLexeme *>(mark));
  const int32_t kind = lexemeMarkKind(const_cast<SourceLexeme *>(mark));
  for (const SourceLexeme *l = list.close->next; l; l = l->next) {
    if (l->token == LEXER_COMMENT) {
      // A comment on the last parameter's own line below the function's is the parameter's.
      if (!(list.lastParameterLine > w.functionLine && l->lineBegin == list.lastParameterLine))
        w.add(entity, kind, QDB_COMMENT_AFTER, l);
      continue;
    }
    if (punctuationIs(l, '{') || punctuationIs(l, ';') || marked(l)) return;
  }
}

void associateCLike(QdbWFile *file, bool c) {
  SourceLexer *lexer = sourceLexerOf(file);
  QdbWEntity *own = wfileOwnEntity(file);
  if (!lexer || !file->comments || !own) return;
  Walk w{file, file->comments, c, false, c ? cFunction : javaFunction, c ? cParameter : javaParameter};
  const int32_t fileKind = c ? kCDefinein : kJavaDefinein;
  for (const SourceLexeme *l = lexerFirst(lexer); l; l = l->next) {
    if (l->token == LEXER_COMMENT)
      w.add(own, fileKind, QDB_COMMENT_AFTER, l);
    else if (l->token != LEXER_NEWLINE && l->token != LEXER_WHITESPACE)
      break;
  }
  for (const SourceLexeme *m = lexerFirst(lexer); m; m = m->next) {
    if (!marked(m)) continue;
    const bool function = w.isFunction(lexemeMarkEntity(const_cast<SourceLexeme *>(m))->kind);
    if (function) w.functionLine = m->lineBegin;
    beforeWalk(w, m);
    const SourceLexeme *stop = afterWalkC(w, m);
    if (function) functionExtensionC(w, m, stop);
  }
}

// From `from` on: comments after, up to a marked lexeme or "begin"; gives where it stopped.
const SourceLexeme *afterWalkAda(const Walk &w, const SourceLexeme *from, QdbWEntity *entity, int32_t kind) {
  for (const SourceLexeme *l = from; l; l = l->next) {
    if (l->token == LEXER_COMMENT)
      w.add(entity, kind, QDB_COMMENT_AFTER, l);
    else if (marked(l) || keywordIs(l, "begin"))
      return l;
  }
  return nullptr;
}

}  // namespace

namespace {

// Marks of the files being written, by their lexer handle, in the order the references came.
struct PendingMark {
  QdbWEntity *origin, *other;
  int32_t kind, line, column;
};
std::unordered_map<QdbLexer *, std::vector<PendingMark>> pendingMarks;
// The marks of the file that was marked last: a file's references come one after another.
QdbLexer *lastMarked = nullptr;
std::vector<PendingMark> *lastMarks = nullptr;

void forgetMarks(QdbLexer *lexer) {
  if (lexer == lastMarked) lastMarked = nullptr, lastMarks = nullptr;
  pendingMarks.erase(lexer);
}

void applyMark(QdbWFile *file, QdbWEntity *origin, QdbWEntity *other, int32_t kind, int32_t line, int32_t column) {
  SourceLexer *lexer = sourceLexerOf(file);
  if (!lexer || !origin || !other) return;
  int (*attach)(int32_t, int32_t, int32_t);
  switch (qdb_LanguageMask(file->language)) {
    case QDB_LANG_ADA: attach = qdb_cAttachAda; break;
    case QDB_LANG_C: attach = qdb_cAttachC; break;
    case QDB_LANG_JAVA: attach = qdb_cAttachJava; break;
    default: return;
  }
  // The reference as written and its inverse, each from its own origin.
  const int32_t inverse = qdbKindInverse(kind);
  struct Side {
    QdbWEntity *from, *to;
    int32_t kind;
  };
  for (Side side : {Side{origin, other, kind}, Side{other, origin, inverse}}) {
    if (!side.kind || !attach(side.kind, side.from->kind, side.to->kind)) continue;
    if (SourceLexeme *lexeme = lexerLexeme(lexer, line, column)) lexemeSetMark(lexeme, side.from, side.kind);
  }
}

// Lexes the file with every inactive range it was given, then marks the declarations.
void lexWithMarks(QdbWFile *file) {
  SourceLexer *lexer = sourceLexerOf(file);
  if (!lexer) return;
  QdbWRange *last = file->inactives;
  for (QdbWRange *r = last ? last->next : nullptr; r; r = r == last ? nullptr : r->next)
    lexerInactivePush(lexer, r->first, r->second);
  auto found = pendingMarks.find(file->lexer);
  if (found == pendingMarks.end()) return;
  for (const PendingMark &m : found->second) applyMark(file, m.origin, m.other, m.kind, m.line, m.column);
  forgetMarks(file->lexer);
}

}  // namespace

QdbLexer *qdb_cWLexerNew(const char *absolutePath, int languageCode) {
  auto *handle = static_cast<QdbLexer *>(memAllocZero(sizeof(QdbLexer), "qdb_cWLexerNew"));
  const int32_t language = lexerLanguageOf(languageCode);
  if (absolutePath && language) {
    handle->lexer = lexerNew(absolutePath, unsigned(language), kWriterTabWidth, 0, 0, 1);
    if (handle->lexer) {
      lexerSetFilter(handle->lexer, lexerWriterFilter);
      lexerSetLineLimit(handle->lexer, kWriterLineLimit);
    }
  }
  return handle;
}

void qdb_cWLexerDelete(QdbLexer *lexer) {
  forgetMarks(lexer);
  qdbLexerDelete(lexer);
}

void qdb_cWMark(QdbWFile *file, QdbWEntity *origin, QdbWEntity *other, int32_t kind, int32_t line, int32_t column) {
  // Kept until the file ends: lexing now would miss the inactive ranges the file is given later.
  if (!sourceLexerOf(file) || !origin || !other) return;
  if (file->lexer != lastMarked) lastMarked = file->lexer, lastMarks = &pendingMarks[file->lexer];
  lastMarks->push_back(PendingMark{origin, other, kind, line, column});
}

void qdb_cWAssociate(QdbWFile *file) {
  if (!file || !file->lexer) return;
  lexWithMarks(file);
  qdb_cWDelete(file->comments);
  file->comments = qdb_cWNew(file->entityCount + 1);
  switch (qdb_LanguageMask(file->language)) {
    case QDB_LANG_ADA: qdb_cAssociateAda(file); break;
    case QDB_LANG_C: qdb_cAssociateC(file); break;
    case QDB_LANG_JAVA: qdb_cAssociateJava(file); break;
    default: break;  // no association: an empty table
  }
}

int qdb_cAttachAda(int32_t referenceKind, int32_t, int32_t) { return referenceKind == kAdaDeclarein ? 1 : 0; }

int qdb_cAttachC(int32_t referenceKind, int32_t entityKind, int32_t otherKind) {
  if (referenceKind == kCDefinein) return 1;
  return referenceKind == kCDeclarein && (cKindIsMember(entityKind) || cKindIsHeaderFile(otherKind)) ? 1 : 0;
}

int qdb_cAttachJava(int32_t referenceKind, int32_t, int32_t) { return referenceKind == kJavaDefinein ? 1 : 0; }

void qdb_cAssociateC(QdbWFile *file) { associateCLike(file, true); }

void qdb_cAssociateJava(QdbWFile *file) { associateCLike(file, false); }

void qdb_cAssociateAda(QdbWFile *file) {
  SourceLexer *lexer = sourceLexerOf(file);
  QdbWEntity *own = wfileOwnEntity(file);
  if (!lexer || !file->comments || !own) return;
  Walk w{file, file->comments, false, true, adaSubprogram, [](int32_t) { return true; }};
  afterWalkAda(w, lexerFirst(lexer), own, kAdaDeclarein);
  for (const SourceLexeme *m = lexerFirst(lexer); m; m = m->next) {
    if (!marked(m)) continue;
    QdbWEntity *entity = lexemeMarkEntity(const_cast<SourceLexeme *>(m));
    const int32_t kind = lexemeMarkKind(const_cast<SourceLexeme *>(m));
    beforeWalk(w, m);
    const SourceLexeme *stop = afterWalkAda(w, m->next, entity, kind);
    if (!adaSubprogram(entity->kind)) continue;
    const ParameterList list = findParameterList(w, m);
    if (list.close && inside(list, stop)) afterWalkAda(w, list.close->next, entity, kind);
  }
}

// ---- Queries ------------------------------------------------------------------

namespace {

QdbCommentEntry **lookupResult = nullptr;
char **rawResult = nullptr;
char *cleanResult = nullptr;

int32_t entityKind(QdbEntity *entity) {
  return entity && entity->fentityCount > 0 && entity->fentities[0] ? entity->fentities[0]->kind : 0;
}

// The record a file entity is the own entity of (index 0 there).
QdbFile *ownRecord(QdbEntity *fileEntity) {
  QdbFEntity *own = qdbLexer_ownFEntity(fileEntity);
  return own ? own->file : nullptr;
}

void freeRaw() {
  if (!rawResult) return;
  for (char **text = rawResult; *text; text++) memFree(*text, "qdbCommentRaw");
  memFree(rawResult, "qdbCommentRaw");
  rawResult = nullptr;
}

// The texts of the entries of one record at a position, appended.
void collect(QdbEntity *file, QdbEntity *entity, QdbKindList *kinds, int position, std::vector<std::string> *texts) {
  QdbCommentEntry **entries = nullptr;
  int32_t count = 0;
  qdb_cRLookup(file, entity, kinds, &entries, &count);
  for (int32_t i = 0; i < count; i++)
    if (entries[i]->position == position) texts->emplace_back(entries[i]->text);
}

// ---- Cleaning ---------------------------------------------------------------

std::string join(const char *const *texts, int32_t count) {
  std::string joined;
  for (int32_t i = 0; i < count; i++) {
    if (i) joined += '\n';
    if (texts[i]) joined += texts[i];
  }
  return joined;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "//" and "/*" markers, leading stars of block lines and the closing "*/".
std::string stripCMarkers(const std::string &in) {
  std::string out;
  const size_t n = in.size();
  size_t i = 0;
  bool block = false;
  auto dropLineStars = [&]() {  // after an LF inside a block comment
    size_t j = i;
    while (j < n && isBlank(in[j])) j++;
    if (j < n && in[j] == '*' && !(j + 1 < n && in[j + 1] == '/')) {
      while (j < n && in[j] == '*' && !(j + 1 < n && in[j + 1] == '/')) j++;
      if (j < n && isBlank(in[j])) j++;
      i = j;
    }
  };
  while (i < n) {
    if (block) {
      if (in.compare(i, 2, "*/") == 0) {
        block = false;
        i += 2;
      } else if (isBlank(in[i]) && i + 2 < n && in[i + 1] == '*' && in[i + 2] == '\n') {
        out += '\n';
        i += 3;
        dropLineStars();
      } else if (in[i] == '\n') {
        out += '\n';
        i++;
        dropLineStars();
      } else {
        out += in[i++];
      }
      continue;
    }
    if (in.compare(i, 2, "//") == 0) {
      while (i < n && in[i] == '/') i++;
      if (i < n && isBlank(in[i])) i++;
      while (i < n && in[i] != '\n') out += in[i++];
      continue;
    }
    if (in.compare(i, 2, "/*") == 0) {
      block = true;
      i += 2;
      while (i < n && in[i] == '*' && !(i + 1 < n && in[i + 1] == '/')) i++;
      if (i < n && isBlank(in[i])) i++;
      continue;
    }
    out += in[i++];
  }
  return out;
}

std::string stripAdaMarkers(const std::string &in) {
  std::string out;
  const size_t n = in.size();
  for (size_t i = 0; i < n;) {
    if (in.compare(i, 2, "--") == 0) {
      while (i < n && in[i] == '-') i++;
      if (i < n && isBlank(in[i])) i++;
      continue;
    }
    out += in[i++];
  }
  return out;
}

// Decoration runs, leading blank lines and trailing blanks go.
char *finish(const std::string &in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    size_t j = i;
    while (j < in.size() && in[j] == in[i]) j++;
    if (!(j - i >= 3 && std::strchr("*=+-", in[i]))) out.append(in, i, j - i);
    i = j;
  }
  size_t lead = 0, lastLf = std::string::npos;
  while (lead < out.size() && (isBlank(out[lead]) || out[lead] == '\n')) {
    if (out[lead] == '\n') lastLf = lead;
    lead++;
  }
  if (lastLf != std::string::npos) out.erase(0, lastLf + 1);
  while (!out.empty() && (isBlank(out.back()) || out.back() == '\n')) out.pop_back();
  return memString(out.c_str(), "qdbComment");
}

}  // namespace

void qdb_cRLookup(QdbEntity *file, QdbEntity *entity, QdbKindList *kinds, QdbCommentEntry ***entries,
                  int32_t *count) {
  qdb_cEntriesFree(lookupResult);
  lookupResult = nullptr;
  *entries = nullptr;
  *count = 0;
  if (!file || !entity) return;
  QdbFile *record = ownRecord(file);
  QdbFEntity *fentity = qdb_eEntityFEntityInFile(entity, record);
  const int32_t index = fentity ? qdb_fFEntityIndex(fentity) : -1;
  uint32_t offset = 0, size = 0;
  if (index < 0 || qdb_rCommentSection(record, &offset, &size) || size == 0) return;
  const uint8_t *bytes = nullptr;
  if (qdb_rReadRange(record, offset, size, &bytes) || !bytes) return;
  uint32_t found = 0;
  QdbCommentEntry **all = qdb_cSectionSlot(bytes, size, uint32_t(index), &found);
  if (!all) return;
  int32_t kept = 0;
  for (uint32_t i = 0; i < found; i++) {
    if (qdbKindListMember(all[i]->kind, kinds)) {
      all[kept++] = all[i];
    } else {
      memFree(all[i]->text, "qdb_cRLookup");
      memFree(all[i], "qdb_cRLookup");
    }
  }
  all[kept] = nullptr;
  lookupResult = all;
  *entries = all;
  *count = kept;
}

namespace {

// The comments of the entity at the position, from each file that holds one of its references of the
// kinds (consumed), each file once.
void collectDeclaring(QdbEntity *entity, QdbKindList *kinds, int position, std::vector<std::string> *found) {
  QdbReference **references = nullptr, **declaring = nullptr;
  int32_t referenceCount = 0, declaringCount = 0;
  qdbEntityRefs(entity, &references, &referenceCount);
  qdbListReferenceFilter(references, qdbKindListCopy(kinds), nullptr, 0, &declaring, &declaringCount);
  qdbListReferenceFree(references);
  std::vector<QdbEntity *> visited;
  for (int32_t i = 0; i < declaringCount; i++) {
    QdbEntity *file = declaring[i]->file;
    if (!file || std::find(visited.begin(), visited.end(), file) != visited.end()) continue;
    visited.push_back(file);
    collect(file, entity, kinds, position, found);
  }
  qdbListReferenceFree(declaring);
  qdbKindListFree(kinds);
}

}  // namespace

QdbKindList *qdb_cKinds(int32_t entityKind) {
  switch (qdbKindLanguage(entityKind)) {
    case QDB_LANG_ADA: return qdbKindParse("ada declarein");
    case QDB_LANG_JAVA: return qdbKindParse("java definein");
    case QDB_LANG_C: return qdbKindParse(cKindIsMember(entityKind) ? "c declarein" : "c definein");
    default: return nullptr;
  }
}

void qdbCommentRaw(QdbEntity *entity, int style, QdbKindList *kinds, char ***texts, int32_t *count) {
  freeRaw();
  *texts = nullptr;
  *count = 0;
  if (!entity) {
    qdbKindListFree(kinds);
    return;
  }
  const int position = style == 0 || style == 3 || style == 4 ? QDB_COMMENT_AFTER : style;
  const int32_t kind = entityKind(entity);
  std::vector<std::string> found;
  if (qdbKindIsFile(kind)) {
    qdbKindListFree(kinds);
    collect(entity, entity, nullptr, position, &found);
  } else if (kinds) {
    collectDeclaring(entity, kinds, position, &found);
  } else {
    collectDeclaring(entity, qdb_cKinds(kind), position, &found);
    // A C function declared in a header and defined elsewhere has its header comment marked too; without a
    // comment at the definition that one is the entity's, as a library's header comments its functions.
    if (found.empty() && qdbKindLanguage(kind) == QDB_LANG_C && !cKindIsMember(kind))
      collectDeclaring(entity, qdbKindParse("c declarein"), position, &found);
  }
  if (found.empty()) return;
  rawResult = static_cast<char **>(memAlloc(uint32_t((found.size() + 1) * sizeof(char *)), "qdbCommentRaw"));
  for (size_t i = 0; i < found.size(); i++) rawResult[i] = memString(found[i].c_str(), "qdbCommentRaw");
  rawResult[found.size()] = nullptr;
  *texts = rawResult;
  *count = int32_t(found.size());
}

const char *qdbComment(QdbEntity *entity, int style, int, QdbKindList *kinds) {
  memFree(cleanResult, "qdbComment");
  cleanResult = nullptr;
  char **texts = nullptr;
  int32_t count = 0;
  qdbCommentRaw(entity, style, kinds, &texts, &count);
  switch (qdbKindLanguage(entityKind(entity))) {
    case QDB_LANG_ADA: cleanResult = qdb_cTextAda(texts, count); break;
    case QDB_LANG_C: cleanResult = qdb_cTextC(texts, count); break;
    case QDB_LANG_JAVA: cleanResult = qdb_cTextJava(texts, count); break;
    default: break;
  }
  return cleanResult;
}

char *qdb_cTextC(const char *const *texts, int32_t count) {
  if (!texts || count <= 0) return nullptr;
  return finish(stripCMarkers(join(texts, count)));
}

char *qdb_cTextJava(const char *const *texts, int32_t count) { return qdb_cTextC(texts, count); }

char *qdb_cTextAda(const char *const *texts, int32_t count) {
  if (!texts || count <= 0) return nullptr;
  return finish(stripAdaMarkers(join(texts, count)));
}
