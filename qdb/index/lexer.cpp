// The source lexer: runs a language's classifier over a file's text, turning
// each step into a lexeme with its lines and columns, keeps the per-line index
// that makes a position lookup start at the right line, drops what the filter
// or the inactive rule rejects, and for the public lexer attaches the open
// database's entities and references to the lexemes that name them. Lexemes
// and their texts live in a store of large blocks owned by the lexer, freed
// all at once; the publisher lexes every source page, so a lexeme costs one
// bump of a pointer, not two heap allocations. Holds let callers keep lexemes
// after they let go of the handle: the deletion waits for the last release.
#include "qdb/index/lexer.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/lex/fortran_lexer.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/record.h"
#include "qdb/index/reference.h"
#include "qdb/index/services.h"
#include "qdb/store/status.h"
#include "qdb/lex/token_classes.h"

// Lexeme records and texts, bumped out of blocks that double up to a limit.
struct LexerBlock {
  LexerBlock *next;
  size_t size;
  size_t used;
};

struct LexerStore {
  LexerBlock *blocks;            // the current block first
  size_t nextSize;
  size_t largestSize;            // where the doubling stops
  unsigned char *lineInactive;   // lines 0..flagCount-1, built when the run starts
  int flagCount;
  int inactiveCapacity;
  int emptyRun;                  // empty lexemes in a row that were not the end of the file
  SourceLexeme **order;          // the kept lexemes in text order, made on the first position lookup
  size_t orderCount;
  size_t listed;                 // lexemes in the list
};

namespace {

constexpr size_t kFirstBlock = 4096;
constexpr size_t kLargestBlock = 1 << 20;
// The writer's lexer holds one stored file at a time while the analysis is at its largest: its blocks stop
// doubling early, so that the last one wastes little.
constexpr size_t kWriterLargestBlock = 32 << 10;
// Largest blocks of deleted lexers wait here for the next lexer: the publisher
// lexes page after page, and fresh memory costs a page fault per 4 KB.
constexpr int kPoolLimit = 32;
LexerBlock *pool = nullptr;
int poolCount = 0;

char *blockData(LexerBlock *block) { return reinterpret_cast<char *>(block + 1); }

LexerBlock *blockNew(size_t size) {
  LexerBlock *block;
  if (size == kLargestBlock && pool) {
    block = pool;
    pool = pool->next;
    poolCount--;
  } else {
    block = static_cast<LexerBlock *>(memAlloc(uint32_t(sizeof(LexerBlock) + size), "lexerRun"));
    block->size = size;
  }
  block->used = 0;
  return block;
}

void blockRelease(LexerBlock *block) {
  if (block->size == kLargestBlock && poolCount < kPoolLimit) {
    block->next = pool;
    pool = block;
    poolCount++;
  } else {
    memFree(block, "lexerDelete");
  }
}

// A new block for a record that does not fit in the current one.
[[gnu::noinline]] void *storeAllocSlow(LexerStore *store, size_t size) {
  size_t want = store->nextSize;
  if (want < store->largestSize) store->nextSize = want * 2;
  if (want < size) want = size;
  LexerBlock *block = blockNew(want);
  block->next = store->blocks;
  store->blocks = block;
  block->used = size;
  return blockData(block);
}

inline void *storeAlloc(LexerStore *store, size_t size) {
  size = (size + 7) & ~size_t(7);
  LexerBlock *block = store->blocks;
  if (!block || block->size - block->used < size) return storeAllocSlow(store, size);
  void *at = blockData(block) + block->used;
  block->used += size;
  return at;
}

struct StoreMark {
  LexerBlock *block;
  size_t used;
};

StoreMark storeMark(LexerStore *store) { return {store->blocks, store->blocks ? store->blocks->used : 0}; }

// Gives back what was bumped since the mark, when it is still in the same block.
void storeRewind(LexerStore *store, StoreMark mark) {
  if (store->blocks && store->blocks == mark.block) store->blocks->used = mark.used;
}

void storeFree(LexerStore *store) {
  if (!store) return;
  for (LexerBlock *block = store->blocks; block;) {
    LexerBlock *next = block->next;
    blockRelease(block);
    block = next;
  }
  memFree(store->lineInactive, "lexerDelete");
  memFree(store->order, "lexerDelete");
  memFree(store, "lexerDelete");
}

// The array that lexerLexemes hands out, shared by every lexer.
SourceLexeme **sharedLexemes = nullptr;

void sharedLexemesFree() {
  memFree(sharedLexemes, "lexerLexemes");
  sharedLexemes = nullptr;
}

// Per-line inactive flags for lines 0..lineCount+1 (the end of the file can
// sit on the line after the last LF); ranges are clipped to them, and other
// lines are answered from the ranges themselves.
void buildInactiveFlags(SourceLexer *lexer) {
  LexerStore *store = lexer->store;
  if (lexer->inactiveCount == 0) return;
  const int count = lexer->lineCount + 2;
  auto *delta = static_cast<int *>(memAllocZero(uint32_t(count + 1) * sizeof(int), "lexerRun"));
  for (int i = 0; i < lexer->inactiveCount; i++) {
    int first = lexer->inactiveFirst[i], last = lexer->inactiveLast[i];
    if (first < 0) first = 0;
    if (last > count - 1) last = count - 1;
    if (first > last) continue;
    delta[first]++;
    delta[last + 1]--;
  }
  store->lineInactive = static_cast<unsigned char *>(memAllocZero(uint32_t(count), "lexerRun"));
  store->flagCount = count;
  int depth = 0;
  for (int line = 0; line < count; line++) {
    depth += delta[line];
    store->lineInactive[line] = depth > 0;
  }
  memFree(delta, "lexerRun");
}

int classify(SourceLexer *lexer, const char **cursor, int column, int inactive) {
  switch (lexer->language) {
    case QDB_CODE_ADA83:
    case QDB_CODE_ADA95:
      return lexerClassifyAda(lexer, cursor);
    case QDB_CODE_C:
    case QDB_CODE_CPP:
      return lexerClassifyC(lexer, cursor, inactive);
    case QDB_CODE_FORTRAN77:
    case QDB_CODE_FORTRAN90:
    case QDB_CODE_FORTRAN95:
      return lexerClassifyFortran(lexer, cursor, column);
    case QDB_CODE_JAVA:
      return lexerClassifyJava(lexer, cursor);
    case QDB_CODE_JOVIAL:
      return lexerClassifyJovial(lexer, cursor);
    case QDB_CODE_PASCAL:
      return lexerClassifyPascal(lexer, cursor);
  }
  return LEXER_EOF;
}

bool isFortran(const SourceLexer *lexer) {
  return lexer->language >= QDB_CODE_FORTRAN77 && lexer->language <= QDB_CODE_FORTRAN95;
}

SourceLexeme *skipWhitespace(SourceLexeme *lexeme) {
  while (lexeme && lexeme->token == LEXER_WHITESPACE) lexeme = lexeme->next;
  return lexeme;
}

// The identifier that continues the one at `first` on the next line, or null.
SourceLexeme *continuedPart(SourceLexer *lexer, SourceLexeme *first) {
  if (lexer->fortran.fixedForm) {
    SourceLexeme *newline = skipWhitespace(first->next);
    if (!newline || newline->token != LEXER_NEWLINE) return nullptr;
    SourceLexeme *mark = skipWhitespace(newline->next);
    if (!mark || mark->token != LEXER_CONTINUATION) return nullptr;
    SourceLexeme *part = skipWhitespace(mark->next);
    return part && part->token == LEXER_IDENTIFIER ? part : nullptr;
  }
  SourceLexeme *amp = first->next;
  if (!amp || amp->token != LEXER_CONTINUATION) return nullptr;
  SourceLexeme *newline = skipWhitespace(amp->next);
  if (!newline || newline->token != LEXER_NEWLINE) return nullptr;
  SourceLexeme *mark = skipWhitespace(newline->next);
  if (!mark || mark->token != LEXER_CONTINUATION) return nullptr;
  SourceLexeme *part = mark->next;
  return part && (part->token == LEXER_IDENTIFIER || part->token == LEXER_KEYWORD) ? part : nullptr;
}

// The first lexeme takes both texts and keeps its positions and class; the part leaves the list.
void lexerJoinLexemes(SourceLexer *lexer, SourceLexeme *first, SourceLexeme *part) {
  const size_t a = std::strlen(first->text), b = std::strlen(part->text);
  char *text = static_cast<char *>(storeAlloc(lexer->store, a + b + 1));
  std::memcpy(text, first->text, a);
  std::memcpy(text + a, part->text, b + 1);
  first->text = text;
  if (part->previous) part->previous->next = part->next;
  if (part->next) part->next->previous = part->previous;
  lexer->store->listed--;
  for (int line = part->lineBegin; line <= part->lineEnd && line <= lexer->lineCount; line++)
    if (line >= 1 && lexer->index[line - 1] == part) lexer->index[line - 1] = part->next;
}

// Identifiers cut by a continuation line become one.
void lexerJoinContinued(SourceLexer *lexer) {
  for (SourceLexeme *lexeme = lexer->first; lexeme; lexeme = lexeme->next) {
    if (lexeme->token != LEXER_IDENTIFIER) continue;
    while (SourceLexeme *part = continuedPart(lexer, lexeme)) lexerJoinLexemes(lexer, lexeme, part);
  }
}

// One classifier step: the lexeme's token, its text in the source and its first line's inactive flag.
struct Step {
  int token;
  const char *start;
  size_t length;
  int inactive;
};

// The inactive flag of the lines a step begins on, asked again only when the line changes.
struct LineFlag {
  int line = -1, inactive = 0;
  int of(SourceLexer *lexer, int at) {
    if (at != line) line = at, inactive = lexer->inactiveCount == 0 ? 0 : lexerLineInactive(lexer, at);
    return inactive;
  }
};

// Classifies the text at the cursor with classify(cursor, column, inactive) and moves the cursor past the step.
template <typename Classify>
[[gnu::always_inline]] inline Step nextStep(int &emptyRun, const Classify &classify, const char **cursor,
                                            int column, int inactive) {
  const char *start = *cursor;
  int token = classify(cursor, column, inactive);
  size_t length = size_t(*cursor - start);
  // A classifier must move unless it ends the text or ends a statement before
  // its newline; two empty lexemes in a row would never end.
  if (length == 0 && token != LEXER_EOF) {
    if (!*start) {
      token = LEXER_EOF;
    } else if (token != LEXER_END_OF_STATEMENT || emptyRun > 0) {
      token = *start == '\n' ? LEXER_NEWLINE : LEXER_PUNCTUATION;
      length = 1;
      *cursor = start + 1;
    }
  }
  emptyRun = (length == 0 && token != LEXER_EOF) ? emptyRun + 1 : 0;
  return {token, start, length, inactive};
}

// lexerColumnAfter for a tab width already within its bounds, without the call.
inline int columnAfter(int column, char c, int tab) {
  if (c == '\n') return 0;
  const long long next = c == '\t' ? (column / tab + 1LL) * tab : column + 1LL;
  return next > INT_MAX ? INT_MAX : int(next);
}

// Where a step's text ends (its last line and the column of its last character), from the line and column it
// begins at; those move to where the next step begins.
struct Span {
  int lineEnd;
  int columnEnd;
};

// With a text to fill (step.length + 1 bytes), the step's characters are copied on the way, NUL-terminated.
inline Span advance(const Step &step, int tab, int *line, int *column, char *copy = nullptr) {
  int l = *line, c = *column;
  if (copy) copy[step.length] = '\0';
  if (step.length == 0) {
    *column = columnAfter(c, ' ', tab);
    return {l, c};
  }
  const char *text = step.start;
  const size_t last = step.length - 1;
  if (copy) copy[last] = text[last];
  for (size_t i = 0; i < last;) {
    // A run of characters above LF moves one column each; tabs, LFs and controls take the exact rule.
    const size_t from = i;
    // Eight characters at a time while none of them is at or below LF (comments and indentation are long).
    for (uint64_t word; i + 8 <= last; i += 8) {
      std::memcpy(&word, text + i, 8);
      if ((word - 0x0B0B0B0B0B0B0B0Bull) & ~word & 0x8080808080808080ull) break;
      if (copy) std::memcpy(copy + i, &word, 8);
    }
    if (copy)
      for (; i < last && (unsigned char)text[i] > '\n'; i++) copy[i] = text[i];
    else
      while (i < last && (unsigned char)text[i] > '\n') i++;
    if (i > from) {
      const long long moved = (long long)c + (long long)(i - from);
      c = moved > INT_MAX ? INT_MAX : int(moved);
      continue;
    }
    const char ch = text[i];
    if (copy) copy[i] = ch;
    i++;
    if (ch == '\n') {
      l++;
      c = 0;
    } else {
      c = columnAfter(c, ch, tab);
    }
  }
  const char end = text[last];
  if (end == '\n') {
    *line = l + 1;
    *column = 0;
  } else {
    *line = l;
    *column = columnAfter(c, end, tab);
  }
  return {l, c};
}

// The lexeme of a step that begins at line and column; line and column move past it.
[[gnu::always_inline]] inline SourceLexeme *makeLexeme(SourceLexer *lexer, const Step &step, int *line,
                                                       int *column) {
  auto *lexeme = static_cast<SourceLexeme *>(storeAlloc(lexer->store, sizeof(SourceLexeme) + step.length + 1));
  char *text = reinterpret_cast<char *>(lexeme + 1);
  lexeme->lineBegin = *line;
  lexeme->columnBegin = *column;
  const Span span = advance(step, lexer->tabWidth, line, column, text);
  lexeme->lexer = lexer;
  lexeme->lineEnd = span.lineEnd;
  lexeme->columnEnd = span.columnEnd;
  lexeme->inactive = step.inactive;
  lexeme->entity = nullptr;
  lexeme->reference = nullptr;
  lexeme->text = text;
  lexeme->token = step.token;
  lexeme->previous = nullptr;
  lexeme->next = nullptr;
  return lexeme;
}

// The writer's filter, asked of a step before its lexeme is made.
bool writerDrops(const Step &step) {
  constexpr unsigned dropped = 1u << LEXER_LITERAL | 1u << LEXER_STRING;
  return (dropped >> step.token & 1) || (step.length > 0 && step.start[0] == ',');
}

// The steps of the whole text, made into the lexeme list; classify as nextStep's. The writer lexes every file
// it stores (writerFilter: the lexer's filter is the writer's): what its filter drops is never made, and its
// loop has no filter to ask.
template <bool writerFilter, typename Classify>
void lexSteps(SourceLexer *lexer, const char *text, int lines, const Classify &classify) {
  const LexerFilter filter = writerFilter ? nullptr : lexer->filter;
  const bool dropInactive = !lexer->keepInactive;
  const int tab = lexer->tabWidth;
  const char *cursor = text;
  int line = 1, column = 0, nextUnset = 0;
  LineFlag flag;
  SourceLexeme *last = nullptr;
  // Kept in the loop and stored at its end: the classifier's calls would otherwise reload them every step.
  int emptyRun = lexer->store->emptyRun;
  size_t listed = lexer->store->listed;
  for (;;) {
    const Step step = nextStep(emptyRun, classify, &cursor, column, flag.of(lexer, line));
    if (step.token != LEXER_EOF && ((writerFilter && writerDrops(step)) || (step.inactive && dropInactive))) {
      advance(step, tab, &line, &column);
      continue;
    }
    const StoreMark mark = filter ? storeMark(lexer->store) : StoreMark{};
    SourceLexeme *lexeme = makeLexeme(lexer, step, &line, &column);
    if (filter && lexeme->token != LEXER_EOF && filter(lexeme)) {
      storeRewind(lexer->store, mark);
      continue;
    }
    lexeme->previous = last;
    if (last)
      last->next = lexeme;
    else
      lexer->first = lexeme;
    const int upto = lexeme->lineEnd < lines ? lexeme->lineEnd : lines;
    while (nextUnset < upto) lexer->index[nextUnset++] = lexeme;
    last = lexeme;
    listed++;
    if (lexeme->token == LEXER_EOF) break;
  }
  lexer->store->emptyRun = emptyRun;
  lexer->store->listed = listed;
}

void lexerLex(SourceLexer *lexer, const char *text) {
  int lines = 0;
  for (const char *p = text; (p = std::strchr(p, '\n')) != nullptr; p++) lines++;
  if (lexer->lineLimit > 0 && lines > lexer->lineLimit) return;
  lexer->lineCount = lines;
  if (lines > 0)
    lexer->index = static_cast<SourceLexeme **>(memAllocZero(uint32_t(lines) * sizeof(SourceLexeme *), "lexerRun"));
  buildInactiveFlags(lexer);
  lexer->namesOnly = lexer->filter == lexerWriterFilter ? 1 : 0;
  if (lexer->namesOnly) lexer->store->largestSize = kWriterLargestBlock;
  // C, the language of most stored files, calls its classifier without the language switch.
  const auto c = [lexer](const char **cursor, int, int inactive) { return lexerClassifyC(lexer, cursor, inactive); };
  const auto any = [lexer](const char **cursor, int column, int inactive) {
    return classify(lexer, cursor, column, inactive);
  };
  const bool isC = lexer->language == QDB_CODE_C || lexer->language == QDB_CODE_CPP;
  if (lexer->filter == lexerWriterFilter)
    isC ? lexSteps<true>(lexer, text, lines, c) : lexSteps<true>(lexer, text, lines, any);
  else
    isC ? lexSteps<false>(lexer, text, lines, c) : lexSteps<false>(lexer, text, lines, any);
  if (isFortran(lexer)) lexerJoinContinued(lexer);
}

SourceLexer *runLexer(SourceLexer *lexer) {
  if (lexer && !lexer->ran) lexerRun(lexer);
  return lexer;
}

bool nameEqual(const char *a, const char *b, bool noCase) { return noCase ? strcasecmp(a, b) == 0 : std::strcmp(a, b) == 0; }

bool containsNoCase(const std::string &text, const char *name) {
  const size_t n = std::strlen(name);
  if (n > text.size()) return false;
  for (size_t at = 0; at + n <= text.size(); at++)
    if (strncasecmp(text.c_str() + at, name, n) == 0) return true;
  return false;
}

// The include operand without its delimiters, kept for the next call as the match's one buffer.
std::string includeName;

}  // namespace

// --- lexer layer ---

SourceLexer *lexerNew(const char *path, unsigned language, int tabWidth, int fixedForm, int truncateColumn,
                      int keepInactive) {
  if (language < QDB_CODE_ADA83 || language > QDB_CODE_JAVA) return nullptr;
  auto *lexer = static_cast<SourceLexer *>(memAllocZero(sizeof(SourceLexer), "lexerNew"));
  lexer->path = memString(path ? path : "", "lexerNew");
  lexer->language = language;
  lexer->tabWidth = std::clamp(tabWidth, 1, int(LEXER_TAB_WIDTH_MAX));
  lexer->keepInactive = keepInactive;
  lexerFortranStateInit(&lexer->fortran, fixedForm, truncateColumn);
  lexer->store = static_cast<LexerStore *>(memAllocZero(sizeof(LexerStore), "lexerNew"));
  lexer->store->nextSize = kFirstBlock;
  lexer->store->largestSize = kLargestBlock;
  return lexer;
}

void lexerInactivePush(SourceLexer *lexer, int firstLine, int lastLine) {
  if (!lexer) return;
  LexerStore *store = lexer->store;
  if (lexer->inactiveCount == store->inactiveCapacity) {
    const int capacity = store->inactiveCapacity ? store->inactiveCapacity * 2 : 8;
    lexer->inactiveFirst =
        static_cast<int *>(memRealloc(lexer->inactiveFirst, uint32_t(capacity) * sizeof(int), "lexerInactivePush"));
    lexer->inactiveLast =
        static_cast<int *>(memRealloc(lexer->inactiveLast, uint32_t(capacity) * sizeof(int), "lexerInactivePush"));
    store->inactiveCapacity = capacity;
  }
  lexer->inactiveFirst[lexer->inactiveCount] = firstLine;
  lexer->inactiveLast[lexer->inactiveCount] = lastLine;
  lexer->inactiveCount++;
}

void lexerSetFilter(SourceLexer *lexer, LexerFilter filter) {
  if (lexer) lexer->filter = filter;
}

void lexerSetLineLimit(SourceLexer *lexer, int limit) {
  if (lexer) lexer->lineLimit = limit;
}

void lexerRun(SourceLexer *lexer) {
  if (!lexer || lexer->ran) return;
  lexer->ran = 1;
  char *text = filLoad(lexer->path);
  if (!text) return;
  lexerLex(lexer, text);
  memFree(text, "filLoad");
}

void lexerRunText(SourceLexer *lexer, const char *text) {
  if (!lexer || lexer->ran) return;
  lexer->ran = 1;
  if (text) lexerLex(lexer, text);
}

SourceLexeme *lexerFirst(SourceLexer *lexer) { return runLexer(lexer) ? lexer->first : nullptr; }

int lexerLines(SourceLexer *lexer) { return runLexer(lexer) ? lexer->lineCount : 0; }

// The lexemes as an array, so that a position is found by halving rather than by walking its line (a line of
// 150,000 declarations was walked once per declaration).
static void buildOrder(SourceLexer *lexer) {
  LexerStore *store = lexer->store;
  if (store->order) return;
  const size_t count = store->listed;
  store->order = static_cast<SourceLexeme **>(memAlloc(uint32_t((count + 1) * sizeof(SourceLexeme *)), "lexerRun"));
  size_t k = 0;
  for (SourceLexeme *l = lexer->first; l; l = l->next) store->order[k++] = l;
  store->orderCount = count;
}

SourceLexeme *lexerLexeme(SourceLexer *lexer, int line, int column) {
  if (!runLexer(lexer) || line < 1 || line > lexer->lineCount) return nullptr;
  if (!lexer->index[line - 1]) return nullptr;
  buildOrder(lexer);
  SourceLexeme **order = lexer->store->order;
  const size_t count = lexer->store->orderCount;
  // The line's entry: the first lexeme whose last line reaches the line (last lines never decrease).
  size_t first = size_t(std::partition_point(order, order + count, [&](const SourceLexeme *l) {
                          return l->lineEnd < line;
                        }) - order);
  if (first >= count) return nullptr;
  // The lexemes after it begin where it ends or later, in text order: the last that begins at or before the
  // position is the one holding it.
  SourceLexeme **last = std::partition_point(order + first + 1, order + count, [&](const SourceLexeme *l) {
    return l->lineBegin <= line && l->columnBegin <= column;
  });
  return *(last - 1);
}

int lexerLexemes(SourceLexer *lexer, int firstLine, int lastLine, SourceLexeme ***array) {
  sharedLexemesFree();
  if (array) *array = nullptr;
  if (!lexer || firstLine < 1 || firstLine > lastLine || lastLine > lexer->lineCount) return 0;
  runLexer(lexer);
  SourceLexeme *from = lexer->index[firstLine - 1];
  int count = 0;
  for (SourceLexeme *lexeme = from; lexeme && lexeme->lineBegin <= lastLine; lexeme = lexeme->next) count++;
  if (count == 0) return 0;
  sharedLexemes = static_cast<SourceLexeme **>(memAlloc(uint32_t(count + 1) * sizeof(SourceLexeme *), "lexerLexemes"));
  SourceLexeme *lexeme = from;
  for (int i = 0; i < count; i++, lexeme = lexeme->next) sharedLexemes[i] = lexeme;
  sharedLexemes[count] = nullptr;
  if (array) *array = sharedLexemes;
  return count;
}

int lexerLineInactive(SourceLexer *lexer, int line) {
  if (!lexer || lexer->inactiveCount == 0) return 0;
  const LexerStore *store = lexer->store;
  if (store->lineInactive && line >= 0 && line < store->flagCount) return store->lineInactive[line];
  for (int i = 0; i < lexer->inactiveCount; i++)
    if (lexer->inactiveFirst[i] <= line && line <= lexer->inactiveLast[i]) return 1;
  return 0;
}

SourceLexeme *lexerNextLexeme(SourceLexer *lexer, const char **cursor, int *line, int *column,
                              SourceLexeme *last) {
  if (!lexer || !cursor || !*cursor || !line || !column) return nullptr;
  if (last ? last->token == LEXER_EOF : lexer->first != nullptr) return nullptr;
  const auto any = [lexer](const char **at, int column, int inactive) { return classify(lexer, at, column, inactive); };
  const Step step = nextStep(lexer->store->emptyRun, any, cursor, *column, lexerLineInactive(lexer, *line));
  return makeLexeme(lexer, step, line, column);
}

void lexemeSetEntity(SourceLexeme *lexeme, QdbEntity *entity, QdbReference *reference) {
  if (!lexeme) return;
  lexeme->entity = entity;
  lexeme->reference = reference;
}

void lexemeSetMark(SourceLexeme *lexeme, QdbWEntity *entity, int32_t referenceKind) {
  if (!lexeme) return;
  lexeme->reference = nullptr;
  lexeme->markEntity = entity;
  lexeme->markKind = referenceKind;
}


void lexerDelete(SourceLexer *lexer) {
  if (!lexer) return;
  if (lexer->holds != 0) {
    if (lexer->holds > 0) lexer->holds = -lexer->holds;
    return;
  }
  storeFree(lexer->store);
  qdbListReferenceFree(lexer->references);
  memFree(lexer->index, "lexerDelete");
  memFree(lexer->inactiveFirst, "lexerDelete");
  memFree(lexer->inactiveLast, "lexerDelete");
  memFree(lexer->path, "lexerDelete");
  memFree(lexer, "lexerDelete");
}

int lexerWriterFilter(SourceLexeme *lexeme) {
  if (!lexeme) return 0;
  return lexeme->token == LEXER_LITERAL || lexeme->token == LEXER_STRING || lexeme->text[0] == ',';
}

// --- public lexer ---

namespace {

// The lexer language of a file by its kind's language bit and the project's
// settings; a status other than 0 means no handle at all.
struct LanguageChoice {
  int status;
  unsigned language;  // 0: no lexer
  int fixedForm;
  int truncateColumn;
};

LanguageChoice chooseLanguage(int languageBit, const char *path) {
  LanguageChoice choice = {QDB_OK, 0, 0, 0};
  switch (languageBit) {
    case QDB_LANG_ADA: {
      const int version = qdb_Project().adaProjGetLanguage(path);
      if (version == 1 || version == 2) choice.language = unsigned(QDB_CODE_ADA83 + version - 1);
      break;
    }
    case QDB_LANG_C: {
      int c = qdb_Project().cProjGetLanguage(path);
      if (c == -1) c = qdb_Project().cProjGetLanguage(nullptr);
      if (c == 1)
        choice.language = QDB_CODE_C;
      else if (c == 0 || c == 2)
        choice.language = QDB_CODE_CPP;
      break;
    }
    case QDB_LANG_FORTRAN: {
      int format = 2, wasSet = 0;
      qdb_Project().ftnProjGetFileFormat(path, &format, &wasSet);
      if (!qdbLexer_fortranFormatKnown(format, wasSet)) {
        choice.status = QDB_LEXER_UNSUPPORTED_LANGUAGE;
        break;
      }
      if (format == 0) {
        choice.fixedForm = 1;
        choice.truncateColumn = 72;
        qdb_Project().ftnProjGetFileTruncateColumn(path, &choice.truncateColumn);
      }
      const int version = qdb_Project().ftnProjGetLanguage(path);
      if (version >= 1 && version <= 3) choice.language = QDB_CODE_FORTRAN77 + unsigned(version) - 1;
      break;
    }
    case QDB_LANG_JAVA:
      choice.language = QDB_CODE_JAVA;
      break;
    case QDB_LANG_JOVIAL:
    case QDB_LANG_PASCAL:
      choice.status = QDB_LEXER_UNSUPPORTED_LANGUAGE;
      break;
  }
  return choice;
}

// The file's path: its long name (absolute once the record is read); empty
// when the entity is not a file that can be read.
std::string readablePath(QdbEntity *file) {
  if (!qdbLexer_ownFEntity(file)) return {};
  const int32_t kind = qdbEntityKind(file);
  if (!qdbKindIsFile(kind) || qdbKindIsUnknown(kind) || qdbKindIsUnresolved(kind)) return {};
  const char *name = qdbEntityNameLong(file);
  if (!name || filModTime(name) == 0) return {};
  return name;
}

// The ranges of the file's own record only: a record that includes the file holds the includer's.
void pushStoredRanges(SourceLexer *lexer, QdbEntity *file) {
  QdbFEntity *own = qdbLexer_ownFEntity(file);
  if (!own) return;
  int32_t *first = nullptr, *last = nullptr, count = 0;
  if (qdb_rReadLineActiveList(own, &first, &last, &count) == QDB_OK)
    for (int32_t i = 0; i < count; i++) lexerInactivePush(lexer, first[i], last[i]);
  memFree(first, "qdbLexerNew");
  memFree(last, "qdbLexerNew");
}

int distance(int a, int b) { return a > b ? a - b : b - a; }

void attachOne(SourceLexer *lexer, QdbReference *reference) {
  const char *name = qdbEntityNameSimple(reference->scope);
  SourceLexeme *start = lexerLexeme(lexer, reference->line, reference->column);
  if (!start || !name) return;
  const int32_t kind = reference->kind;
  if (isFortran(lexer) && lexer->fortran.fixedForm) {
    for (SourceLexeme *lexeme = start; lexeme && lexeme->token != LEXER_END_OF_STATEMENT; lexeme = lexeme->next)
      if (qdbLexer_matchName(lexeme, name, kind)) lexemeSetEntity(lexeme, reference->scope, reference);
    return;
  }
  if (qdbLexer_matchName(start, name, kind)) {
    lexemeSetEntity(start, reference->scope, reference);
    return;
  }
  const int line = reference->line;
  SourceLexeme *before = start->previous;
  while (before && before->lineEnd == line && !qdbLexer_matchName(before, name, kind)) before = before->previous;
  if (before && before->lineEnd != line) before = nullptr;
  SourceLexeme *after = start->next;
  while (after && after->lineBegin == line && !qdbLexer_matchName(after, name, kind)) after = after->next;
  if (after && after->lineBegin != line) after = nullptr;
  SourceLexeme *chosen = before;
  if (after && (!before || distance(reference->column, after->columnEnd) <
                               distance(reference->column, before->columnEnd)))
    chosen = after;
  if (chosen) lexemeSetEntity(chosen, reference->scope, reference);
}

void attachEntities(QdbLexer *handle, QdbEntity *file) {
  int32_t count = 0;
  qdbEntityFileRefs(file, &handle->references, &count);
  SourceLexer *lexer = handle->lexer;
  for (int32_t i = 0; i < count; i++) {
    QdbReference *reference = handle->references[i];
    if (reference && qdb_kIsLexemeRef(reference->kind, lexer->keepInactive ? 1 : 0)) attachOne(lexer, reference);
  }
}

}  // namespace

int qdbLexer_fortranFormatKnown(int format, int wasSet) { return wasSet && format >= 0 && format <= 2; }

QdbFEntity *qdbLexer_ownFEntity(QdbEntity *file) {
  if (!file) return nullptr;
  for (int32_t i = 0; i < file->fentityCount; i++) {
    QdbFEntity *fentity = file->fentities[i];
    if (fentity && qdb_fFEntityIndex(fentity) == 0) return fentity;
  }
  return nullptr;
}

int qdbLexerNew(QdbEntity *file, int lookup, QdbLexer **lexer, int tabWidth, int keepInactive) {
  if (!lexer) return QDB_LEXER_FILE_UNREADABLE;
  *lexer = nullptr;
  // A file changed since its analysis still lexes with status 0; references may then find other lexemes.
  const std::string name = readablePath(file);
  if (name.empty()) return QDB_LEXER_FILE_UNREADABLE;
  const char *path = name.c_str();
  const LanguageChoice choice = chooseLanguage(qdbKindLanguage(qdbEntityKind(file)), path);
  if (choice.status != QDB_OK) return choice.status;
  auto *handle = static_cast<QdbLexer *>(memAllocZero(sizeof(QdbLexer), "qdbLexerNew"));
  handle->lexer = choice.language
                      ? lexerNew(path, choice.language, tabWidth, choice.fixedForm, choice.truncateColumn, keepInactive)
                      : nullptr;
  if (handle->lexer) {
    pushStoredRanges(handle->lexer, file);
    lexerRun(handle->lexer);
    if (lookup) attachEntities(handle, file);
  }
  *lexer = handle;
  return QDB_OK;
}

int qdbLexerNewDefault(QdbEntity *file, int lookup, QdbLexer **lexer) { return qdbLexerNew(file, lookup, lexer, 8, 1); }

QdbLexer *qdbLexerCopy(QdbLexer *lexer) {
  if (lexer) lexer->copies++;
  return lexer;
}

void qdbLexerDelete(QdbLexer *lexer) {
  if (!lexer) return;
  if (lexer->copies > 0) {
    lexer->copies--;
    return;
  }
  if (lexer->lexer && lexer->lexer->holds != 0) {
    lexer->lexer->references = lexer->references;  // freed with the lexer at its last release
    lexerDelete(lexer->lexer);
  } else {
    lexerDelete(lexer->lexer);
    qdbListReferenceFree(lexer->references);
  }
  memFree(lexer, "qdbLexerDelete");
}

SourceLexeme *qdbLexerFirst(QdbLexer *lexer) { return lexer ? lexerFirst(lexer->lexer) : nullptr; }

SourceLexeme *qdbLexerLexeme(QdbLexer *lexer, int line, int column) {
  return lexer ? lexerLexeme(lexer->lexer, line, column) : nullptr;
}

int qdbLexerLexemes(QdbLexer *lexer, int firstLine, int lastLine, SourceLexeme ***array) {
  return lexerLexemes(lexer ? lexer->lexer : nullptr, firstLine, lastLine, array);
}

int qdbLexerLines(QdbLexer *lexer) { return lexer ? lexerLines(lexer->lexer) : 0; }

void qdbLexerLock(SourceLexeme *lexeme) {
  if (!lexeme) return;
  SourceLexer *lexer = lexeme->lexer;
  lexer->holds += lexer->holds < 0 ? -1 : 1;
}

// At 0 there is no hold to remove: nothing happens, so that a later delete still frees.
void qdbLexerUnlock(SourceLexeme *lexeme) {
  if (!lexeme) return;
  SourceLexer *lexer = lexeme->lexer;
  if (lexer->holds > 0) {
    lexer->holds--;
  } else if (lexer->holds < 0 && ++lexer->holds == 0) {
    lexerDelete(lexer);
  }
}

int qdbLexemeColumnBegin(SourceLexeme *lexeme) { return lexeme ? lexeme->columnBegin : 0; }
int qdbLexemeColumnEnd(SourceLexeme *lexeme) { return lexeme ? lexeme->columnEnd : 0; }
int qdbLexemeLineBegin(SourceLexeme *lexeme) { return lexeme ? lexeme->lineBegin : 0; }
int qdbLexemeLineEnd(SourceLexeme *lexeme) { return lexeme ? lexeme->lineEnd : 0; }
int qdbLexemeInactive(SourceLexeme *lexeme) { return lexeme ? lexeme->inactive : 0; }
QdbEntity *qdbLexemeEntity(SourceLexeme *lexeme) { return lexeme ? lexeme->entity : nullptr; }
QdbReference *qdbLexemeReference(SourceLexeme *lexeme) { return lexeme ? lexeme->reference : nullptr; }
const char *qdbLexemeText(SourceLexeme *lexeme) { return lexeme ? lexeme->text : nullptr; }
int qdbLexemeToken(SourceLexeme *lexeme) { return lexeme ? lexeme->token : 0; }
SourceLexeme *qdbLexemeNext(SourceLexeme *lexeme) { return lexeme ? lexeme->next : nullptr; }
SourceLexeme *qdbLexemePrevious(SourceLexeme *lexeme) { return lexeme ? lexeme->previous : nullptr; }

int qdbLexer_matchName(SourceLexeme *lexeme, const char *name, int32_t referenceKind) {
  if (!lexeme || !name) return 0;
  const int language = qdbKindLanguage(referenceKind);
  const bool noCase = qdbLanguageNoCase(language);
  if (lexeme->token == LEXER_IDENTIFIER && nameEqual(lexeme->text, name, noCase)) return 1;
  if (language == QDB_LANG_C && lexeme->token == LEXER_STRING && (lexeme->text[0] == '"' || lexeme->text[0] == '<') &&
      cRefIsIncludeby(referenceKind)) {
    const size_t length = std::strlen(lexeme->text);
    includeName.assign(length >= 2 ? std::string(lexeme->text + 1, length - 2) : std::string());
    return containsNoCase(includeName, name);
  }
  if (name[0] == '~' && lexeme->token == LEXER_IDENTIFIER) {
    SourceLexeme *before = lexeme->previous;
    while (before && before->token == LEXER_WHITESPACE) before = before->previous;
    if (before && std::strcmp(before->text, "~") == 0 && nameEqual(lexeme->text, name + 1, noCase)) return 1;
  }
  return 0;
}
