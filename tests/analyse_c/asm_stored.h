// What the database holds for one analysed file, as texts a test compares:
// its entities ("name kind-long-name [type]") and references ("from kind to
// line:column"), in record order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mem.h"
#include "qdb/index/db.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/record.h"

// The structure flattens a stored file into plain strings, so a test can ask for an entity or
// reference by its exact text instead of walking database records. storedFile fills it in one pass
// over the file's entities, and the two queries are linear searches for a complete match. When the
// database does not know the path, found stays false and the lists stay empty.
struct StoredFile {
  bool found = false;
  std::vector<std::string> entities;
  std::vector<std::string> references;
  int inactiveCount = 0;
  bool hasEntity(const std::string &text) const {
    for (const std::string &e : entities)
      if (e == text) return true;
    return false;
  }
  bool hasReference(const std::string &text) const {
    for (const std::string &r : references)
      if (r == text) return true;
    return false;
  }
};

inline StoredFile storedFile(const std::string &path) {
  StoredFile s;
  QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), path.c_str());
  if (!file) return s;
  // The entities are read from the store only if they are not in memory yet; a failed read is
  // reported as a test failure.
  if (!file->fentities) {
    EXPECT_EQ(qdb_rReadFile(file), 0);
  }
  s.found = true;
  s.inactiveCount = file->inactiveCount;
  for (int i = 0; i < file->entityCount; i++) {
    QdbFEntity *e = &file->fentities[i];
    std::string text = std::string(e->name) + " " + qdb_kNameLong(e->kind);
    if (e->typeText) text += std::string(" [") + e->typeText + "]";
    s.entities.push_back(text);
    QdbFReference *refs = nullptr;
    int32_t count = 0;
    // An entity whose references cannot be read keeps its own text in the list and merely adds no
    // references.
    if (qdb_rReadEntityRefs(e, &refs, &count) != 0) continue;
    for (int32_t r = 0; r < count; r++)
      s.references.push_back(std::string(refs[r].origin ? refs[r].origin->name : "?") + " " +
                             qdb_kNameLong(refs[r].kind) + " " + (refs[r].entity ? refs[r].entity->name : "?") + " " +
                             std::to_string(refs[r].line) + ":" + std::to_string(refs[r].column));
    // The array belongs to this function after a successful read, and its texts have been copied
    // by now.
    memFree(refs, "test");
  }
  return s;
}
