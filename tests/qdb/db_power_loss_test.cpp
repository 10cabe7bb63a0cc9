// A power loss (or a system crash) keeps what was synced and any part of what
// was written since: the disk layer records every change and sync of a whole
// update (files rewritten through the writer, the settings replaced, the end
// with or without a compaction); then, at every point of it and for several
// draws, the test keeps the synced changes and a random part of the others,
// builds the folder that would be left, and opens it: each file's record and
// the settings must be the old or the new ones. Data writes may be kept in any
// subset; the changes to names (create, rename, remove) in order up to some
// point, as a journalling file system keeps them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "qdb/store/disk.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/update_content.h"

namespace {

constexpr int kLangCpp = 4;

using Bytes = std::vector<uint8_t>;

struct FileSpec {
  const char *name;
  int oldFunctions;
  int newFunctions;  // -1: not rewritten by the update
};

struct PowerCase {
  const char *title;
  std::vector<FileSpec> files;
  bool compacts;  // the update's end compacts the file
};

void writeSource(const std::string &path, const std::string &prefix, int functions) {
  ASSERT_EQ(writeFunctions(path, prefix, functions), QDB_OK);
}

// Replaces the settings block of the open database, as the project settings do.
void replaceSettings(const std::string &text) {
  QdbStorage *storage = qdbDbCurrent()->storage;
  ASSERT_EQ(qdb_sDbWriteBegin(storage), QDB_OK);
  QdbBlock **blocks = nullptr;
  int32_t count = 0;
  qdb_sBlockList(storage, &blocks, &count);
  std::vector<QdbBlock *> old;
  for (int32_t i = 0; i < count; i++)
    if (qdb_sBlockType(blocks[i]) == QDB_S_BLOCK_SETTINGS) old.push_back(blocks[i]);
  QdbBlock *stored = nullptr;
  ASSERT_EQ(qdb_sBlockStore(storage, text.data(), uint32_t(text.size()), QDB_S_BLOCK_SETTINGS, &stored), QDB_OK);
  for (QdbBlock *b : old) ASSERT_EQ(qdb_sBlockRelease(b), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(storage), QDB_OK);
}

// The settings the open database reads: its first settings block.
std::string settingsOfOpen() {
  QdbStorage *storage = qdbDbCurrent()->storage;
  QdbBlock **blocks = nullptr;
  int32_t count = 0;
  qdb_sBlockList(storage, &blocks, &count);
  for (int32_t i = 0; i < count; i++) {
    if (qdb_sBlockType(blocks[i]) != QDB_S_BLOCK_SETTINGS) continue;
    const uint8_t *bytes = nullptr;
    const uint32_t size = qdb_sBlockSize(blocks[i]);
    if (qdb_sBlockRead(blocks[i], 0, size, &bytes) != QDB_OK) return "unreadable";
    return std::string(reinterpret_cast<const char *>(bytes), size);
  }
  return "none";
}

// The files of a folder as the disk holds them: names to inodes, inodes to bytes.
struct Disk {
  std::map<std::string, uint64_t> names;
  std::map<uint64_t, Bytes> files;
};

Disk snapshot(const std::string &folder) {
  Disk disk;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().string();
    struct stat st;
    if (stat(name.c_str(), &st) != 0) continue;
    const std::string text = readFile(name);
    disk.names[name] = uint64_t(st.st_ino);
    disk.files[uint64_t(st.st_ino)] = Bytes(text.begin(), text.end());
  }
  return disk;
}

bool isName(const QdbIoChange &c) {
  return c.kind == QdbIoChange::Create || c.kind == QdbIoChange::Rename || c.kind == QdbIoChange::Remove;
}

// What the disk holds after a power loss once the first `done` changes were
// made: every change a later sync made durable, and the draw's share of the rest.
Disk afterPowerLoss(const Disk &before, const std::vector<QdbIoChange> &changes, size_t done, std::mt19937 &draw) {
  std::vector<bool> kept(done, false);
  for (size_t i = 0; i < done; i++) {
    const QdbIoChange &c = changes[i];
    for (size_t j = i + 1; j < done && !kept[i]; j++) {
      const QdbIoChange &sync = changes[j];
      kept[i] = isName(c) ? sync.kind == QdbIoChange::SyncFolder
                          : sync.kind == QdbIoChange::Sync && sync.file == c.file &&
                                (c.kind == QdbIoChange::Write || c.kind == QdbIoChange::Truncate);
    }
  }
  // Names change in order: all up to a drawn point (and every synced one) stand.
  size_t lastName = 0, lastSyncedName = 0;
  for (size_t i = 0; i < done; i++) {
    if (!isName(changes[i])) continue;
    lastName = i + 1;
    if (kept[i]) lastSyncedName = i + 1;
  }
  const size_t namesUpTo = lastSyncedName + (lastName > lastSyncedName ? draw() % (lastName - lastSyncedName + 1) : 0);
  Disk disk = before;
  for (size_t i = 0; i < done; i++) {
    const QdbIoChange &c = changes[i];
    if (isName(c) ? i >= namesUpTo : !kept[i] && draw() % 2 == 0) continue;
    Bytes &file = disk.files[c.file];
    switch (c.kind) {
      case QdbIoChange::Write:
        if (file.size() < uint64_t(c.offset) + c.bytes.size()) file.resize(size_t(c.offset) + c.bytes.size(), 0);
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.offset);
        break;
      case QdbIoChange::Truncate: file.resize(size_t(c.offset), 0); break;
      case QdbIoChange::Create: disk.names[c.name] = c.file; break;
      case QdbIoChange::Rename:
        if (disk.names.count(c.name)) {
          disk.names[c.to] = disk.names[c.name];
          disk.names.erase(c.name);
        }
        break;
      case QdbIoChange::Remove: disk.names.erase(c.name); break;
      default: break;
    }
  }
  return disk;
}

class DbPowerLoss : public ::testing::Test {
 protected:
  void TearDown() override {
    while (qdb_wfileCurrent()) qdbWriteFileEnd();
    qdbDbClose();
  }

  // A database holding the old content and settings, closed again.
  void createOld(const std::string &path, const PowerCase &c) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    ASSERT_EQ(qdbDbCreate(path.c_str(), kLangCpp), QDB_OK);
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
    for (const FileSpec &f : c.files) writeSource(folder + "/" + f.name, "old", f.oldFunctions);
    replaceSettings("old settings");
    qdbDbUpdateEnd();
    qdbDbClose();
  }

  // The whole update, recorded.
  std::vector<QdbIoChange> update(const std::string &path, const PowerCase &c, int64_t *sizeAfter) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::vector<QdbIoChange> changes;
    qdb_ioRecord(&changes);
    EXPECT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    EXPECT_EQ(qdbDbUpdateBegin(), QDB_OK);
    for (const FileSpec &f : c.files)
      if (f.newFunctions >= 0) writeSource(folder + "/" + f.name, "new", f.newFunctions);
    replaceSettings("new settings");
    qdbDbUpdateEnd();
    int32_t freeBlocks = -1;
    qdb_sDbStats(qdbDbCurrent()->storage, sizeAfter, &freeBlocks, nullptr);
    qdbDbClose();
    qdb_ioRecord(nullptr);
    return changes;
  }
};

TEST_F(DbPowerLoss, AtAnyPointOfAnUpdateTheDatabaseOpensWithOldOrNewRecords) {
  const PowerCase cases[] = {
      // New records larger than the old ones: appended, nothing to compact.
      {"growing", {{"a.c", 2, 40}, {"b.c", 1, 30}, {"c.c", 3, -1}, {"d.c", 2, 5}}, false},
      // The old records were most of the file: the end compacts into a new file and renames it.
      {"compacting", {{"a.c", 120, 1}, {"b.c", 100, 2}, {"c.c", 2, -1}}, true},
  };
  for (const PowerCase &c : cases) {
    SCOPED_TRACE(c.title);
    TempDir work;
    const std::string path = work.at("test.qdb");
    createOld(path, c);
    const Disk before = snapshot(work.path());
    int64_t oldSize = int64_t(before.files.at(before.names.at(path)).size()), newSize = 0;
    const std::vector<QdbIoChange> changes = update(path, c, &newSize);
    EXPECT_EQ(newSize < oldSize, c.compacts);

    Content old, updated;
    for (const FileSpec &f : c.files) {
      old[f.name] = fileNames(f.name, "old", f.oldFunctions);
      updated[f.name] = f.newFunctions < 0 ? old[f.name] : fileNames(f.name, "new", f.newFunctions);
    }
    int syncs = 0, written = 0;
    for (const QdbIoChange &change : changes) {
      syncs += change.kind == QdbIoChange::Sync || change.kind == QdbIoChange::SyncFolder;
      written += change.kind == QdbIoChange::Write;
    }
    EXPECT_LE(syncs, 8) << "an update syncs a few times, not once per record";
    EXPECT_GT(written, 3 * syncs);

    for (size_t done = 0; done <= changes.size(); done++) {
      for (unsigned seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE("power lost after change " + std::to_string(done) + ", draw " + std::to_string(seed));
        std::mt19937 draw(seed * 7919u + unsigned(done));
        const Disk after = afterPowerLoss(before, changes, done, draw);
        TempDir left;
        for (const auto &[name, file] : after.names) {
          const Bytes &bytes = after.files.at(file);
          writeFile(left.at(std::filesystem::path(name).filename().string()), std::string(bytes.begin(), bytes.end()));
        }
        ASSERT_EQ(qdbDbOpen(left.at("test.qdb").c_str()), QDB_OK);
        Content now = contentOfOpen();
        const std::string settings = settingsOfOpen();
        qdbDbClose();
        EXPECT_TRUE(settings == "old settings" || settings == "new settings") << settings;
        ASSERT_EQ(now.size(), c.files.size());
        for (const FileSpec &f : c.files) {
          ASSERT_EQ(now.count(f.name), 1u) << f.name;
          EXPECT_TRUE(now[f.name] == old[f.name] || now[f.name] == updated[f.name]) << f.name;
        }
        if (done == changes.size()) {
          EXPECT_EQ(now, updated);  // a finished update is on the disk
        }
      }
    }
  }
}

}  // namespace
