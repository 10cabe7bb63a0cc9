// Scope contexts of a file: from the stored references, the ranges of lines
// and columns that each scope entity (class, function, package, subprogram
// ...) covers, as a tree of nested scopes or as a flat partition of the file.
#pragma once

#include <cstdint>
#include <vector>

struct QdbEntity;
struct QdbReference;

struct QdbContext {
  QdbEntity *entity;
  int32_t line, column;
  int32_t endLine, endColumn;  // 0 until an end is found
  int32_t childCount;
  QdbContext **children;       // null-terminated, or null (tree form)
};

// The contexts of the file entity, a tree (tree non-zero) or flat; the count. None for no entity.
int qdb_contextList(QdbEntity *file, QdbContext ***list, int tree);
QdbContext *qdb_contextAllocate(QdbReference *reference);  // zeroed; entity and place from the reference
void qdb_contextFree(QdbContext *context);                 // children first
void qdb_contextListFree(QdbContext **list);

// Copies of the begin and end references of the file, ordered by line and column (qdbReferenceCopyFree each).
std::vector<QdbReference *> qdb_contextRefs(QdbEntity *file);
int qdb_contextIsBegin(QdbReference *reference);
int qdb_contextIsEnd(QdbReference *reference);
// From ordered references (null-terminated); the count.
int qdb_contextTree(QdbReference *const *references, QdbContext ***list);
int qdb_contextFlat(QdbReference *const *references, QdbContext ***list);
