// Analysis times change with every analysis of a file, and a record written
// again lands in another block of the database file, so a file analysed again
// (with other macros, say) changes the stamp even when its text and its time
// did not; entities go in by number, so a renumbering changes it.
#include "publish/site/image_stamp.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "base/mem.h"
#include "base/zothome.h"
#include "project/settings.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/store/storage.h"
#include "qgraph/image_digest.h"

namespace {

// Every file of an installation folder by name, size and time.
void folder(DigestText &s, const char *relative) {
  char *built = nullptr;
  zothomeBuildFile(relative, &built);
  std::string path = built ? built : relative;
  memFree(built, "siteImageStamp");
  s.text(path.c_str());
  std::vector<std::string> names;
  if (DIR *dir = opendir(path.c_str())) {
    while (dirent *entry = readdir(dir))
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  for (const std::string &name : names) {
    struct stat st;
    s.text(name.c_str());
    if (stat((path + "/" + name).c_str(), &st) == 0)
      s << (long long)st.st_size << (long long)st.st_mtim.tv_sec << (long long)st.st_mtim.tv_nsec;
  }
}

void settings(DigestText &s) {
  uint8_t *block = nullptr;
  uint32_t size = 0;
  s << qdb_pBlockEncode(&block, &size);
  s.bytes(block, size);
  memFree(block, "qdb_pDbWrite");
}

void database(DigestText &s) {
  QdbEntity **entities = nullptr;
  int32_t count = 0;
  qdbListEntity(&entities, &count);
  std::unordered_set<QdbFile *> seen;
  std::vector<QdbFile *> records;
  s << count;
  for (int32_t i = 0; i < count; i++) {
    QdbEntity *entity = entities[i];
    s << qdbEntityId(entity) << qdbEntityKind(entity) << entity->fentityCount;
    s.text(qdbEntityName(entity));
    for (int32_t f = 0; f < entity->fentityCount; f++) {
      QdbFile *record = entity->fentities[f] ? entity->fentities[f]->file : nullptr;
      s.text(record ? record->storedName : nullptr);
      if (record && seen.insert(record).second) records.push_back(record);
    }
  }
  std::sort(records.begin(), records.end(), [](QdbFile *a, QdbFile *b) {
    return strcmp(a->storedName ? a->storedName : "", b->storedName ? b->storedName : "") < 0;
  });
  for (QdbFile *record : records) {
    s.text(record->storedName);
    s << record->modtime << record->parsetime << record->entityCount << record->referenceCount
      << record->metricCount << record->inactiveCount << record->extensionCount << record->commentSize
      << record->linknameSize << record->macroSize << record->poolSize;
    // A record written again goes to another block: the one it replaces is released only by the next update.
    s << (record->block ? record->block->offset : -1) << (record->block ? (long long)record->block->length : -1LL);
  }
}

}  // namespace

std::string siteImageStamp(const std::string &version) {
  DigestText s;
  s.text(version.c_str());
  settings(s);
  folder(s, "conf/qorvex/configs");
  folder(s, "conf/qorvex/fonts");
  for (const char *variable : {"windir", "WINDIR"}) s.text(getenv(variable));
  database(s);
  return s.hex();
}
