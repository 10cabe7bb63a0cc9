// The settings blocks of a database file, for both stores of project settings (the single-language
// settings and the multi-language store), which keep their blocks the same way.
#include "project/settings_block.h"

#include <cstddef>
#include <vector>

#include "qdb/store/status.h"
#include "qdb/store/storage.h"

namespace {

std::vector<QdbBlock *> settingsBlocks(QdbStorage *storage, int type) {
  std::vector<QdbBlock *> found;
  QdbBlock **blocks = nullptr;
  int32_t count = 0;
  if (qdb_sBlockList(storage, &blocks, &count) != QDB_OK) return found;
  for (int32_t i = 0; i < count; i++)
    if (qdb_sBlockType(blocks[i]) == type) found.push_back(blocks[i]);
  return found;
}

}  // namespace

QdbBlock *qdb_pBlockFirst(QdbStorage *storage, int type) {
  std::vector<QdbBlock *> blocks = settingsBlocks(storage, type);
  return blocks.empty() ? nullptr : blocks.front();
}

int qdb_pBlockReplace(QdbStorage *storage, const void *bytes, uint32_t size, int type) {
  std::vector<QdbBlock *> old = settingsBlocks(storage, type);
  // The new block first: a failure leaves the old one, a kill in between two whole ones.
  QdbBlock *stored = nullptr;
  int status = qdb_sBlockStore(storage, bytes, size, type, &stored);
  // A release that fails may still have freed its block on disk (a torn
  // header), so the new one stays: the reader takes the first whole block and
  // the next write releases the others.
  for (size_t i = 0; !status && stored && i < old.size(); i++) status = qdb_sBlockRelease(old[i]);
  return status;
}
