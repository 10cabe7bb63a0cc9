// libFuzzer target of the settings-block decoder. The input is a block
// payload as it stands, read as the settings of a C/C++ project. A decoded
// block then goes the way a read of the database takes it (the previous
// database name, the code sets) and is encoded again and decoded once more: a
// valid block must survive that unchanged. A read outside the input, a crash
// or a leak is a finding (run it under ASan/UBSan).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/mem.h"
#include "project/code_sets.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1u << 20) return 0;
  static const bool database = (qdb_pDatabaseSet("/proj/db/x.qdc", 3, 0), true);  // C/C++, no file
  (void)database;
  if (qdb_pBlockDecode(data, uint32_t(size)) == QDB_OK) {
    // What a read does after decoding, short of the database file.
    const char *previous = nullptr;
    qdb_pGetString(QDB_P_PREV_DB_NAME, "PrevDbName", nullptr, &previous);
    qdb_pSetString(QDB_P_PREV_DB_NAME, "PrevDbName", nullptr, qdb_pDatabasePath());
    Collection::Read();
    const char **sets = nullptr;
    const int setCount = Collection::ListCollections(&sets);
    for (int i = 0; i <= setCount; i++) {
      const char **files = nullptr;
      Collection::ListFiles(i < setCount ? sets[i] : nullptr, &files, i & 1);
    }
    Collection::Write();

    // Every getter over whatever was decoded, per file and at project level.
    qdb_pFile **entries = nullptr;
    int count = 0;
    qdb_pGetPFileList(&entries, &count);
    for (int i = 0; i <= count; i++) {
      const char *file = i < count ? entries[i]->name : nullptr;
      for (qdb_pAttribute *a = i < count ? entries[i]->attributes : qdb_pProjectLoaded()->attributes; a; a = a->next) {
        int value = 0, n = 0;
        const char *text = nullptr;
        const char **list = nullptr;
        qdb_pGetByte(a->number, nullptr, file, &value);
        qdb_pGetInt(a->number, nullptr, file, &value);
        qdb_pGetString(a->number, nullptr, file, &text);
        qdb_pGetStringList(a->number, nullptr, file, &list, &n);
      }
    }
    int *lists[6];
    const char **names = nullptr;
    qdb_pGetOpenfiles(18, &names, lists);
    uint8_t *bytes = nullptr;
    uint32_t length = 0;
    if (qdb_pBlockEncode(&bytes, &length) == QDB_OK) {
      uint8_t *again = nullptr;
      uint32_t againLength = 0;
      if (qdb_pBlockDecode(bytes, length) != QDB_OK) abort();
      if (qdb_pBlockEncode(&again, &againLength) != QDB_OK) abort();
      if (againLength != length || memcmp(again, bytes, length) != 0) abort();
      memFree(again, "LLVMFuzzerTestOneInput");
    }
    memFree(bytes, "LLVMFuzzerTestOneInput");
  }
  Collection::Clear();
  qdb_pProjectRelease();
  return 0;
}
