/*
 * Turns a file's stored references into scope ranges, either nested or as a flat run of pieces.
 * The list function gathers the begin and end references in position order, closes them with a
 * null and gives them to the tree or flat builder, which makes one pass with a stack of open
 * scopes. Both builders depend on that order and on the begin and end tests, which choose kind
 * filters by language from two tables. The resulting contexts belong to the caller, as a
 * null-terminated list to be freed as a whole.
 */
#include "programs/qorc_context.h"

#include <algorithm>
#include <cstring>

#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/reference.h"

namespace {

struct BeginTest {
  int language;
  const char *referenceKinds;
  const char *entityKinds;
};

// Per language, the reference kinds that open a scope and the entities that are scopes;
// Ada's rows are tried in order and the first whose reference kind matches decides.
const BeginTest kBeginTests[] = {
    {QDB_LANG_ADA, "ada declare body", "ada function,ada package,ada procedure,ada protected,ada task"},
    {QDB_LANG_ADA, "ada declare spec", "ada package,ada protected,ada task"},
    {QDB_LANG_ADA, "ada declare", "ada entry"},
    {QDB_LANG_C, "c define", "c class ~unnamed,c struct ~unnamed,c union ~unnamed,c function,c enum ~unnamed"},
    {QDB_LANG_FORTRAN, "fortran define",
     "fortran block data,fortran function,fortran main program,fortran module,fortran subroutine"},
    {QDB_LANG_JAVA, "java define", "java type,java method"},
    {QDB_LANG_JOVIAL, "jovial define", "jovial subroutine"},
    {QDB_LANG_PASCAL, "pascal define", "pascal function,pascal procedure,pascal compunit"},
};

const struct {
  int language;
  const char *kinds;
} kEndKinds[] = {{QDB_LANG_ADA, "ada end"},         {QDB_LANG_C, "c end"},
                 {QDB_LANG_FORTRAN, "fortran end"}, {QDB_LANG_JAVA, "java end"},
                 {QDB_LANG_JOVIAL, "jovial end"},   {QDB_LANG_PASCAL, "pascal end"}};

// Grows the array by one child on each call. The size is childCount + 2 because the new child and
// the closing null both need a slot: the first child gets an array of two.
void appendChild(QdbContext *parent, QdbContext *child) {
  parent->children = (QdbContext **)memRealloc(parent->children, sizeof(QdbContext *) * (parent->childCount + 2),
                                               "appendChild");
  parent->children[parent->childCount++] = child;
  parent->children[parent->childCount] = nullptr;
}

// An empty result still yields an allocated list holding only the null, so callers can walk and
// free it like any other.
int handOut(std::vector<QdbContext *> &result, QdbContext ***list) {
  int count = (int)result.size();
  *list = (QdbContext **)memAlloc(sizeof(QdbContext *) * (count + 1), "qdb_contextList");
  std::copy(result.begin(), result.end(), *list);
  (*list)[count] = nullptr;
  return count;
}

}  // namespace

int qdb_contextIsBegin(QdbReference *reference) {
  int language = qdbKindLanguage(reference->kind);
  for (const BeginTest &test : kBeginTests) {
    if (test.language != language || !qdbKindCheck(reference->kind, test.referenceKinds)) continue;
    // The first row matching the reference decides even when the entity test fails, so an Ada body
    // reference is never tried against the broader rows below.
    return qdbKindCheck(qdbEntityKind(reference->entity), test.entityKinds) ? 1 : 0;
  }
  return 0;
}

int qdb_contextIsEnd(QdbReference *reference) {
  int language = qdbKindLanguage(reference->kind);
  for (const auto &end : kEndKinds)
    if (end.language == language) return qdbKindCheck(reference->kind, end.kinds) ? 1 : 0;
  return 0;
}

QdbContext *qdb_contextAllocate(QdbReference *reference) {
  QdbContext *context = (QdbContext *)memAlloc(sizeof(QdbContext), "qdb_contextAllocate");
  // Zeroing matters beyond the end position: a null children pointer marks a leaf for the free
  // functions and is the starting point for appendChild.
  memset(context, 0, sizeof(QdbContext));
  if (reference) {
    context->entity = reference->entity;
    context->line = reference->line;
    context->column = reference->column;
  }
  return context;
}

void qdb_contextFree(QdbContext *context) {
  if (!context) return;
  qdb_contextListFree(context->children);
  memFree(context, "qdb_contextFree");
}

void qdb_contextListFree(QdbContext **list) {
  if (!list) return;
  for (QdbContext **c = list; *c; c++) qdb_contextFree(*c);
  memFree(list, "qdb_contextListFree");
}

std::vector<QdbReference *> qdb_contextRefs(QdbEntity *file) {
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityFileRefs(file, &refs, &count);
  std::vector<QdbReference *> copies;
  for (int32_t i = 0; i < count; i++)
    if (qdb_contextIsBegin(refs[i]) || qdb_contextIsEnd(refs[i])) copies.push_back(qdbReferenceCopy(refs[i]));
  // Only the copies outlive this list, so the selection above must be finished before it is freed.
  qdbListReferenceFree(refs);
  // Stable on the stored order, so that ties come out the same on every run.
  std::stable_sort(copies.begin(), copies.end(), [](QdbReference *a, QdbReference *b) {
    return a->line != b->line ? a->line < b->line : a->column < b->column;
  });
  return copies;
}

// The stack holds the ancestors of current, not current itself. With B inside A, B's end makes A
// current again and A's end leaves none, so the next begin becomes a root. An end for an entity
// other than the innermost open one is ignored.
int qdb_contextTree(QdbReference *const *references, QdbContext ***list) {
  std::vector<QdbContext *> roots, stack;
  QdbContext *current = nullptr;
  for (QdbReference *const *r = references; *r; r++) {
    if (qdb_contextIsBegin(*r)) {
      QdbContext *context = qdb_contextAllocate(*r);
      if (current) {
        appendChild(current, context);
        stack.push_back(current);
      } else {
        roots.push_back(context);
      }
      current = context;
    } else if (qdb_contextIsEnd(*r) && current && current->entity == (*r)->entity) {
      current->endLine = (*r)->line;
      current->endColumn = (*r)->column;
      current = stack.empty() ? nullptr : stack.back();
      if (!stack.empty()) stack.pop_back();
    }
  }
  return handOut(roots, list);
}

// An inner scope cuts its outer one into pieces. If A spans 1:7 to 8:1 and B inside it 3:9 to 5:1,
// the result is A 1:7 to 3:8, B 3:9 to 5:1, A 5:2 to 8:1.
int qdb_contextFlat(QdbReference *const *references, QdbContext ***list) {
  std::vector<QdbContext *> result, stack;
  for (QdbReference *const *r = references; *r; r++) {
    if (qdb_contextIsBegin(*r)) {
      if (!stack.empty()) {
        QdbContext *open = stack.back();
        open->endLine = (*r)->line;
        open->endColumn = std::max((*r)->column - 1, 0);
        result.push_back(open);
        // The outer scope's next piece has no start yet; it lies beneath the inner scope on the
        // stack and gets its position when that one closes.
        QdbContext *rest = qdb_contextAllocate(nullptr);
        rest->entity = open->entity;
        stack.back() = rest;
      }
      stack.push_back(qdb_contextAllocate(*r));
    } else if (qdb_contextIsEnd(*r) && !stack.empty() && stack.back()->entity == (*r)->entity) {
      QdbContext *closed = stack.back();
      stack.pop_back();
      closed->endLine = (*r)->line;
      closed->endColumn = (*r)->column;
      result.push_back(closed);
      if (!stack.empty()) {
        stack.back()->line = closed->endLine;
        stack.back()->column = closed->endColumn + 1;
      }
    }
  }
  // Scopes never closed are no range of the partition.
  for (QdbContext *open : stack) qdb_contextFree(open);
  return handOut(result, list);
}

int qdb_contextList(QdbEntity *file, QdbContext ***list, int tree) {
  *list = nullptr;
  if (!file) return 0;
  std::vector<QdbReference *> refs = qdb_contextRefs(file);
  refs.push_back(nullptr);
  int count = tree ? qdb_contextTree(refs.data(), list) : qdb_contextFlat(refs.data(), list);
  // The contexts hold entity pointers and positions, not the references, so the copies can go once
  // the list is built.
  for (QdbReference *ref : refs) qdbReferenceCopyFree(ref);
  return count;
}
