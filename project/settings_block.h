// The blocks that keep a database's project settings, shared by the single-language settings
// (project/settings) and the multi-language store (project/resource_store).
#pragma once
#include <cstdint>

struct QdbBlock;
struct QdbStorage;

// The first block of a settings type (2 single-language, 3 multi-language) in file order; null when none.
QdbBlock *qdb_pBlockFirst(QdbStorage *storage, int type);
// Within a write begun: stores the block, then releases every earlier one of its type; 0 or the status.
int qdb_pBlockReplace(QdbStorage *storage, const void *bytes, uint32_t size, int type);
