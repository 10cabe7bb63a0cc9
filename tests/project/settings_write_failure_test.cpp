// Writing the settings (of either store) when one write into the database file
// fails: whatever the write that fails, the file keeps a whole settings block,
// and a write that reports success reads back. The program
// stands in for the C library's pwrite and ftruncate to make one of them fail;
// a failing pwrite is torn, its first byte reaching the file.
#include <dlfcn.h>
#include <errno.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "project/resource_store.h"
#include "project/settings.h"
#include "tests/project/settings_fixture.h"

namespace {

int failAfter = 0;  // the write that fails, counted down; 0: none
bool tearing = false;  // the rest of a torn write fails

bool failNow() {
  if (failAfter <= 0 || --failAfter > 0) return false;
  errno = EIO;
  return true;
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset) {
  using Real = ssize_t (*)(int, const void *, size_t, off_t);
  static Real real = (Real)dlsym(RTLD_NEXT, "pwrite");
  if (tearing) {
    tearing = false;
    errno = EIO;
    return -1;
  }
  if (!failNow()) return real(fd, buffer, size, offset);
  if (size < 2) return -1;
  tearing = true;
  return real(fd, buffer, 1, offset);
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
  using Real = int (*)(int, off_t);
  static Real real = (Real)dlsym(RTLD_NEXT, "ftruncate");
  return failNow() ? -1 : real(fd, length);
}

namespace {

std::string tabBlock(int tab) {
  return std::string("\0\0\0\0\2\1\0\1\1\xfb\4\0\0\0", 14) + char(tab);
}

// Fails each file write of a settings write in turn, from the closed
// database as it is now, until a write runs to its end. change runs on the
// opened database before the write; check on the database opened again after
// it, with the failing write's number and the write's status.
class WriteFailure : public ProjectDb {
 protected:
  using ProjectDb::ProjectDb;
  void failEachWrite(const std::function<void()> &change, const std::function<void(int n, int status)> &check) {
    const std::string before = temp.at("before.qdb");
    std::filesystem::copy_file(path, before);
    bool finished = false;
    for (int n = 1; !finished && n < 200; n++) {
      std::filesystem::copy_file(before, path, std::filesystem::copy_options::overwrite_existing);
      ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
      change();
      failAfter = n;
      const int status = qdb_pDbWrite();
      finished = failAfter > 0;  // no write failed: the whole write ran
      failAfter = 0;
      tearing = false;
      qdbDbClose();
      ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
      check(n, status);
      qdbDbClose();
    }
    EXPECT_TRUE(finished);
    ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
  }
};

class SettingsWriteFailure : public WriteFailure {
 public:
  // The tab, 1 before and 2 after the write; 2 whenever the write said so.
  void checkTab(int n, int status) {
    const int tab = qdb_pGetTab();
    EXPECT_TRUE(tab == 1 || tab == 2) << "write " << n << " failed, status " << status;
    if (status == QDB_OK) {
      EXPECT_EQ(tab, 2) << "write " << n;
    }
  }
};

TEST_F(SettingsWriteFailure, OfTwoOldBlocksOneFailedWriteNeverLeavesNone) {
  // Two old blocks, as a write killed between storing and releasing leaves them.
  qdbDbClose();
  storeBlock(tabBlock(1));
  storeBlock("apart", 9);  // so that each old block is released in its own place
  storeBlock(tabBlock(1));
  failEachWrite(
      [&] {
        ASSERT_EQ(blocks().size(), 2u);
        qdb_pSetTab(2);
      },
      [&](int n, int status) { checkTab(n, status); });
}

TEST_F(SettingsWriteFailure, OfOneOldBlockAFailedWriteLeavesTheOldOrTheNew) {
  qdb_pSetTab(1);
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  qdbDbClose();
  const std::string filler(50000, 'f');  // the new block cannot fit the old place
  failEachWrite(
      [&] {
        qdb_pSetTab(2);
        qdb_pSetRaw(40, nullptr, filler.data(), int(filler.size()));
      },
      [&](int n, int status) { checkTab(n, status); });
}

class MultiLanguageWriteFailure : public WriteFailure {
 protected:
  MultiLanguageWriteFailure() : WriteFailure(0, "db/x.qdb", 3) {}
};

TEST_F(MultiLanguageWriteFailure, AFailedWriteLeavesTheOldOrTheNewStore) {
  ProjectSetString("C_Compiler", "old", nullptr, 1);
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  qdbDbClose();
  const std::string include(50000, 'i');  // the new block cannot fit the old place
  failEachWrite(
      [&] {
        ProjectSetString("C_Compiler", "new", nullptr, 1);
        ProjectSetString("C_CompilerInclude", include.c_str(), nullptr, 1);
      },
      [&](int n, int status) {
        const char *compiler = ProjectGetFirst("C_Compiler", 1);
        const std::string found = compiler ? compiler : "(none)";
        EXPECT_TRUE(found == "old" || found == "new") << "write " << n << " failed, status " << status;
        if (status == QDB_OK) {
          EXPECT_EQ(found, "new") << "write " << n;
        }
      });
}

}  // namespace
