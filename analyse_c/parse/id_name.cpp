// Names are small rings; their text is built by joining the parts' texts
// with the blanks a reader expects ("A::B", "operator()", "unsigned long").
#include "analyse_c/parse/id_name.h"

#include <cctype>
#include <cstring>
#include <string>

#include "analyse_c/parse/token_tables.h"
#include "base/debug.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

struct Trace {
  int alloc = 0, text = 0, free = 0;
  bool read = false;
};
Trace trace;

void readDebug() {
  if (trace.read) return;
  trace.read = true;
  debugSwitch("id", "alloc", DEBUG_BOOL, &trace.alloc);
  debugSwitch("id", "text", DEBUG_BOOL, &trace.text);
  debugSwitch("id", "free", DEBUG_BOOL, &trace.free);
}

// A part and its text are one block (the text behind the part): the parser makes a part for nearly every
// token of a declaration, and a removed text needs no free of its own. Freed blocks of the small sizes are
// kept on a list per size and taken again, since parts come and go by the hundred thousand; each block
// stays a block of its own, so that one never freed is still seen as lost.
constexpr size_t kBlockStep = 16;
constexpr int kBlockClasses = 8;       // blocks of the part and up to 8 * 16 bytes of text
constexpr int kBlockLarge = kBlockClasses;
constexpr uint32_t kBlocksKept = 256;  // per size: what a declaration's parts need, a small bound

struct FreeBlock {
  FreeBlock *next;
};

// The lists are plain data, reached without a per-thread lookup (one analysis at a time per process); a
// per-thread guard, set up with the first new block, gives the kept blocks back when the thread ends, before
// the heap's own state goes.
struct BlockLists {
  FreeBlock *first[kBlockClasses] = {};
  uint32_t count[kBlockClasses] = {};
};
BlockLists blocks;

struct BlockListsRelease {
  ~BlockListsRelease() {
    for (FreeBlock *&list : blocks.first)
      while (list) {
        FreeBlock *next = list->next;
        memFree(list, "id_Alloc");
        list = next;
      }
    for (uint32_t &count : blocks.count) count = 0;
  }
};

void releaseAtExit() {
  thread_local BlockListsRelease release;
  (void)release;
}

// A size class fills a heap chunk whole: the C library's chunks hold 16 bytes more per step, 8 of them its own.
constexpr size_t blockBytes(int block) { return sizeof(IdPart) + kBlockStep * size_t(block + 1); }
static_assert(blockBytes(0) > sizeof(IdPart) && blockBytes(0) % kBlockStep == 8);

// A block of a size class, kept or new.
IdPart *takeBlock(int block) {
  if (FreeBlock *kept = blocks.first[block]) {
    blocks.first[block] = kept->next;
    blocks.count[block]--;
    return reinterpret_cast<IdPart *>(kept);
  }
  releaseAtExit();
  return static_cast<IdPart *>(memAlloc(uint32_t(blockBytes(block)), "id_Alloc"));
}

IdPart *newPart(const char *text, int code, int line, int column, DeclFile *file) {
  size_t bytes = text ? strlen(text) + 1 : 0;
  size_t need = sizeof(IdPart) + bytes;
  int block = need <= blockBytes(0) ? 0 : int((need - blockBytes(0) + kBlockStep - 1) / kBlockStep);
  IdPart *part;
  if (block < kBlockClasses) {
    part = takeBlock(block);
  } else {
    block = kBlockLarge;
    part = static_cast<IdPart *>(memAlloc(uint32_t(need), "id_Alloc"));
  }
  part->text = nullptr;
  if (text) part->text = static_cast<char *>(memcpy(reinterpret_cast<char *>(part + 1), text, bytes));
  part->code = code;
  part->line = line;
  part->column = column;
  part->block = block;
  part->file = file;
  part->next = part;
  return part;
}

// A copy of a part whose text lies in its own block of a size class is that block copied whole: the same
// text needs the same size, and no measuring.
IdPart *copyPart(const IdPart *part) {
  int block = part->block;
  if (!part->text || part->text != reinterpret_cast<const char *>(part + 1) || block >= kBlockClasses)
    return newPart(part->text, part->code, part->line, part->column, part->file);
  IdPart *copy = takeBlock(block);
  memcpy(static_cast<void *>(copy), part, blockBytes(block));
  copy->text = reinterpret_cast<char *>(copy + 1);
  copy->next = copy;
  return copy;
}

void freePart(IdPart *part) {
  int block = part->block;
  if (block < kBlockClasses && blocks.count[block] < kBlocksKept) {
    auto *kept = reinterpret_cast<FreeBlock *>(part);
    kept->next = blocks.first[block];
    blocks.first[block] = kept;
    blocks.count[block]++;
    return;
  }
  memFree(part, "id_Alloc");
}

// Splices a one-part ring behind the last part; the part becomes the handle.
Id appendPart(IdPart *part, Id name) {
  if (name) {
    part->next = name->next;
    name->next = part;
  }
  return part;
}

Id prependPart(IdPart *part, Id name) {
  if (!name) return part;
  part->next = name->next;
  name->next = part;
  return name;
}

// The first part, from the front, for which the test holds; null when none does.
template <typename Test>
const IdPart *firstPart(Id name, Test test) {
  if (!name) return nullptr;
  const IdPart *part = name->next;
  do {
    if (test(part)) return part;
    part = part->next;
  } while (part != name->next);
  return nullptr;
}

bool isEmptyPart(const IdPart *part) { return part->code == 0 && !part->text; }

const char *partText(const IdPart *part) {
  return part->text ? part->text : sCodeText(part->code);
}

bool noBlankAfter(const IdPart *part) {
  switch (part->code) {
    case TOK_STAR: case TOK_LBRACKET: case TOK_RBRACKET: case TOK_LPAREN: case TOK_TILDE: case TOK_SCOPE:
      return true;
    default:
      return false;
  }
}

bool blankBetween(const IdPart *a, const IdPart *b) {
  if (noBlankAfter(a) || b->code == TOK_RBRACKET) return false;
  if (a->code == TOK_IDENTIFIER && b->code == TOK_SCOPE) return false;
  if (a->code == TOK_OPERATOR) {
    if (b->code == TOK_SCOPE) return true;
    const char *cls = sCodeText(b->code);
    return isalpha(static_cast<unsigned char>(cls[0])) || cls[0] == '_' || cls[0] == '$';
  }
  return true;
}

// The text of the parts from first to last (a run of the ring) into out; false when every part is empty.
bool textInto(const IdPart *first, const IdPart *last, std::string &out) {
  out.clear();
  const IdPart *previous = nullptr;
  bool mayRun = false;  // a part's text is empty or holds a blank: the blanks may make runs
  for (const IdPart *part = first;; part = part->next) {
    if (!isEmptyPart(part)) {
      if (previous && blankBetween(previous, part)) out += ' ';
      const char *text = partText(part);
      size_t length = strlen(text);
      mayRun = mayRun || length == 0 || memchr(text, ' ', length);
      out.append(text, length);
      previous = part;
    }
    if (part == last) break;
  }
  if (!previous) return false;
  if (!mayRun) return true;
  // Runs of blanks (a part's own ones too) become one, in place.
  size_t kept = 0;
  for (char c : out)
    if (c != ' ' || kept == 0 || out[kept - 1] != ' ') out[kept++] = c;
  out.resize(kept);
  return true;
}

// The text of the parts, or null when every part is empty. Built in one buffer kept between calls: the
// recorder asks for the text of nearly every name.
std::string builtText;

char *buildText(Id name) {
  if (!name) return nullptr;
  std::string &out = builtText;
  if (!textInto(name->next, name, out)) return nullptr;
  auto *text = static_cast<char *>(memAlloc(uint32_t(out.size() + 1), "idText"));
  memcpy(text, out.c_str(), out.size() + 1);
  return text;
}

}  // namespace

Id id_Alloc(const char *text, int code, int line, int column, DeclFile *file, Id name) {
  readDebug();
  IdPart *part = newPart(text, code, line, column, file);
  if (trace.alloc)
    debugPrint(stdout, "ID Alloc: %llX '%s' l=%d c=%d f=%llx\n", debugAddress(part), text ? text : "", line,
               column, debugAddress(file));
  return appendPart(part, name);
}

Id idAppendPart(const IdPart *part, Id name) {
  if (!part) return name;
  return id_Alloc(part->text, part->code, part->line, part->column, part->file, name);
}

Id idAppendText(const char *text, Id name) { return id_Alloc(text, TOK_IDENTIFIER, 0, 0, nullptr, name); }
Id idAppendCode(int code, Id name) { return id_Alloc(nullptr, code, 0, 0, nullptr, name); }
Id idPrependText(const char *text, Id name) {
  return prependPart(newPart(text, TOK_IDENTIFIER, 0, 0, nullptr), name);
}
Id idPrependCode(int code, Id name) { return prependPart(newPart(nullptr, code, 0, 0, nullptr), name); }

Id idCopy(Id name) {
  Id copy = nullptr;
  if (!name) return copy;
  readDebug();
  const IdPart *part = name->next;
  do {
    copy = trace.alloc ? idAppendPart(part, copy) : appendPart(copyPart(part), copy);
    part = part->next;
  } while (part != name->next);
  return copy;
}

Id idJoin(Id first, Id second) {
  if (!first) return second;
  if (!second) return first;
  IdPart *firstHead = first->next;
  first->next = second->next;
  second->next = firstHead;
  return second;
}

int idLine(Id name) {
  const IdPart *part = firstPart(name, [](const IdPart *p) { return p->line != 0; });
  return part ? part->line : 0;
}

int idColumn(Id name) {
  const IdPart *part = firstPart(name, [](const IdPart *p) { return p->line != 0; });
  return part ? part->column : 0;
}

DeclFile *idFile(Id name) {
  const IdPart *part = firstPart(name, [](const IdPart *p) { return p->file != nullptr; });
  return part ? part->file : nullptr;
}

int idIsEmpty(Id name) { return !name || (name->next == name && isEmptyPart(name)); }

int idHasStatic(Id name) {
  return firstPart(name, [](const IdPart *p) { return p->code == TOK_STATIC; }) != nullptr;
}

char *idText(Id name) {
  readDebug();
  char *text = buildText(name);
  if (trace.text)
    debugPrint(stdout, "ID Text:  %llX '%s' [%d,%d]\n", debugAddress(name), text ? text : "", idLine(name),
               idColumn(name));
  return text;
}

std::string idTextFrom(const IdPart *from, Id name) {
  std::string out;
  idTextInto(from, name, out);
  return out;
}

void idTextInto(const IdPart *from, Id name, std::string &out) {
  out.clear();
  if (from && name) textInto(from, name, out);
}

int idCompare(Id a, Id b) {
  char *ta = buildText(a), *tb = buildText(b);
  int result = !ta ? (tb ? -1 : 0) : !tb ? 1 : strCmp(ta, tb);
  memFree(ta, "idText");
  memFree(tb, "idText");
  return result;
}

void idRemove(IdPart *part) {
  if (!part) return;
  part->text = nullptr;
  part->code = 0;
  part->line = 0;
}

int idRemoveToken(Id name, int code) {
  if (!name) return 0;
  int removed = 0;
  IdPart *part = name->next;
  do {
    if (part->code == code) {
      part->text = nullptr;
      part->code = 0;
      removed++;
    }
    part = part->next;
  } while (part != name->next);
  return removed;
}

void id_Free(Id name) {
  if (!name) return;
  readDebug();
  if (trace.free) {
    char *text = buildText(name);
    debugPrint(stdout, "ID Free:  %llX '%s' [%d,%d]\n", debugAddress(name), text ? text : "", idLine(name),
               idColumn(name));
    memFree(text, "idText");
  }
  IdPart *part = name->next;
  name->next = nullptr;
  while (part) {
    IdPart *next = part->next;
    freePart(part);
    part = next;
  }
}

void idFree(Id *name) {
  if (!name) return;
  id_Free(*name);
  *name = nullptr;
}
