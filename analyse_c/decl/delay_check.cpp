// The queue of references met ahead of the parser (macro uses, names in
// skipped and assembler text): kept per file record in source order and
// resolved once the recorder reaches a later position, from the entity whose
// context is then open. Since the queue is ordered, a check stops at the first
// entry past its position and costs nothing for the entries still waiting.
#include <cassert>
#include <cstring>
#include <deque>
#include <string>
#include <utility>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "base/mem.h"

namespace {

bool before(const DeclDelay &a, int line, int column) {
  return a.line < line || (a.line == line && a.column <= column);
}

// The entity references are resolved from: the innermost context's, else the file's File entity.
// Inside a local block nothing is resolved until the block ends, except when the file ends
// (atEnd): its queue would be lost then, so the nearest enclosing context with an entity takes it.
DeclEntity *referrer(DeclFile *file, bool atEnd) {
  for (DeclContext *c = decl.context; c; c = c->enclosing) {
    if (c->entity) return c->entity;
    if (c->type != DC_LOCAL || !atEnd) return nullptr;
  }
  return file->fileEntity;
}

// a.b->c and A::b: each part looked up in the class of the part before, referred to at its own column.
void resolveDotted(DeclEntity *from, const DeclDelay &d, DeclFile *file) {
  const char *p = d.name.c_str();
  int column = d.column, global = 0;
  if (strncmp(p, "::", 2) == 0) {
    p += 2;
    column += 2;
    global = 1;
  }
  DeclEntity *scope = nullptr;
  bool first = true;
  while (*p) {
    size_t n = 0;
    // Up to the next '.', "->" or "::", tested byte by byte (a queued macro use is a long run of such names).
    while (p[n] && p[n] != '.' && !(p[n] == '-' && p[n + 1] == '>') && !(p[n] == ':' && p[n + 1] == ':')) n++;
    std::string part(p, n);
    if (!first && !scope) return;
    DeclEntity *target = part.empty() ? nullptr
                                      : decl_entityLookupCreate(from, scope, d.entityKind, DR_INACTIVE, part.c_str(),
                                                                d.typeText, file, first ? global : 0, d.create);
    if (!target) return;
    decl_refAlloc(DR_INACTIVE, from, target, d.line, column, file, 0);
    scope = decl_classOf(target);
    first = false;
    p += n;
    column += int(n);
    if (*p == '.') p++, column++;
    else if (*p) p += 2, column += 2;
  }
}

void resolve(DeclEntity *from, const DeclDelay &d, DeclFile *file) {
  if (d.dotted && d.refKind == DR_INACTIVE) {
    resolveDotted(from, d, file);
    return;
  }
  DeclEntity *target = decl_entityLookupCreate(from, nullptr, d.entityKind, d.refKind, d.name.c_str(), d.typeText,
                                               file, 0, d.create);
  if (target) decl_refAlloc(d.refKind, from, target, d.line, d.column, file, 0);
}


}  // namespace

void decl_delay(int entityKind, int refKind, const char *name, const char *typeText, int line, int column,
                DeclFile *file, int dotted, int create) {
  if (!file || !name || !*name) return;
  // Queued in source order; an entry that comes late is put in its place, so checks can stop early.
  auto &q = file->delays;
  auto at = q.end();
  while (at != q.begin() && !before(*(at - 1), line, column)) --at;
  DeclDelay &d = *q.emplace(at);
  d.entityKind = entityKind;
  d.refKind = refKind;
  d.name = name;
  d.typeText = decl_text(typeText);
  d.line = line;
  d.column = column;
  d.dotted = dotted;
  d.create = create;
}

void decl_delayCheck(int line, int column, DeclFile *file) {
  if (!file) file = decl.file;
  if (!file || file->delays.empty()) return;
  DeclEntity *from = referrer(file, line == 0);
  if (!from) return;
  auto &q = file->delays;
  while (!q.empty()) {
    const DeclDelay &next = q.front();
    bool due = line == 0 || next.line < line || (next.line == line && (column == -1 || next.column < column));
    if (!due) break;
    assert(q.size() < 2 || before(next, q[1].line, q[1].column));
    DeclDelay d = std::move(q.front());
    q.pop_front();  // off the queue first: resolving may check the queue again
    resolve(from, d, file);
    memFree(d.typeText, "decl");
  }
}

void decl_delayFreeAll(DeclFile *file) {
  for (DeclDelay &d : file->delays) memFree(d.typeText, "decl");
  // An emptied queue keeps the blocks it grew to: a fresh one holds no more than a file that queued little.
  std::deque<DeclDelay>().swap(file->delays);
}
