// Writer files for tests and benchmarks (no test framework needed): one built
// by hand, the way the writer interface fills one, and code files written
// through the writer interface itself.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"
#include "qdb/store/writer_records.h"

// C kinds and the C database version used by the fixtures and their tests.
inline constexpr int32_t kCodeFile = 260, kFunction = 263;
inline constexpr uint32_t kVersionC = 0x100047;

// Appends an item to a ring addressed by its last item.
template <typename T>
void ringAppend(T *&last, T *item) {
  item->next = last ? last->next : item;
  if (last) last->next = item;
  last = item;
}

// A writer file whose entities and references are added by hand; the
// containers keep their addresses as they grow.
struct WriterFile {
  QdbWFile file{};
  std::string path;
  std::deque<QdbWEntity> entities;
  std::deque<QdbWReference> refs;
  std::deque<std::vector<int32_t>> metrics;

  WriterFile(const char *name, int32_t language) : path(name) {
    qdb_kInit();
    file.language = language;
    file.path = path.data();
    file.strings = new StringBlock;
  }
  ~WriterFile() { delete file.strings; }
  WriterFile(const WriterFile &) = delete;
  WriterFile &operator=(const WriterFile &) = delete;

  // A new entity with a zero for each metric of its kind.
  QdbWEntity *entity(const char *name, int32_t kind) {
    QdbWEntity &e = entities.emplace_back();
    e.name = file.strings->Add(name);
    e.id = file.entityCount++;
    e.kind = kind;
    QdbMetricClass *metricClass = nullptr;
    qdb_kMetricClass(kind, &metricClass);
    if (int n = qdb_mClassCount(metricClass)) {
      e.metrics = metrics.emplace_back(n, 0).data();
      file.metricCount += n;
    }
    ringAppend(file.entities, &e);
    return &e;
  }
  // One reference, in one direction only.
  void reference(QdbWEntity *from, QdbWEntity *to, int32_t kind, int32_t line, int32_t column) {
    QdbWReference &r = refs.emplace_back();
    r = {kind, to, line, column, nullptr};
    ringAppend(from->refs, &r);
    from->refCount++;
    from->refFlags |= qdb_kRefFlags(kind);
    file.referenceCount++;
  }
};

// A written file with its own entity first, and references in pairs with the
// largest counts, flags and positions kept as the writer keeps them.
struct Written : WriterFile {
  explicit Written(const char *name, uint32_t parsetime = 1000, int32_t fileKind = kCodeFile, int32_t language = 4)
      : WriterFile(name, language) {
    file.parsetime = parsetime;
    file.modtime = parsetime - 1;
    entity(path.c_str(), fileKind);
  }
  // A reference between the entities at two positions, and its inverse.
  void reference(size_t from, size_t to, int32_t kind, int32_t line, int32_t column) {
    WriterFile::reference(&entities[from], &entities[to], kind, line, column);
    WriterFile::reference(&entities[to], &entities[from], qdb_kInverse(kind), line, column);
    for (QdbWEntity *e : {&entities[from], &entities[to]}) {
      if (e->refCount > file.largestRefCount) file.largestRefCount = e->refCount;
      file.largestRefFlags |= e->refFlags;
    }
    if (line > file.largestLine) file.largestLine = line;
    if (column > file.largestColumn) file.largestColumn = column;
  }
};

// Writes a C++ code file defining functions prefix0.. and, among them, calls up
// to the given number of references (each stored with its inverse); the status of its end.
inline int writeFunctions(const std::string &path, const std::string &prefix, int functions, int calls = 0) {
  constexpr int32_t kCall = 519, kDefine = 533;
  QdbWEntity *own = qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, 4);
  std::vector<QdbWEntity *> defined;
  for (int i = 0; i < functions; i++) {
    const std::string name = prefix + std::to_string(i);
    defined.push_back(qdbWriteEntity(name.c_str(), nullptr, nullptr, "int (void)", kFunction, nullptr));
    qdbWriteReference(own, defined.back(), kDefine, i + 1, 5, nullptr, 0);
  }
  const int n = int(defined.size());
  for (int j = n; n > 0 && j < n + calls; j++)
    qdbWriteReference(defined[j % n], defined[(j * 7 + 1) % n], kCall, j % n + 1, 9, nullptr, 0);
  return qdbWriteFileEnd();
}
