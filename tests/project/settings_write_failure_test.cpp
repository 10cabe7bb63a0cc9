// Writing the settings when one write into the database file fails: whatever
// the write that fails, the file keeps a whole settings block, and a write
// that reports success reads back. The program
// stands in for the C library's pwrite and ftruncate to make one of them fail;
// a failing pwrite is torn, its first byte reaching the file.
#include <dlfcn.h>
#include <errno.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

class SettingsWriteFailure : public ProjectDb {};

TEST_F(SettingsWriteFailure, OfTwoOldBlocksOneFailedWriteNeverLeavesNone) {
  // Two old blocks, as a write killed between storing and releasing leaves them.
  qdbDbClose();
  storeBlock(tabBlock(1));
  storeBlock("apart", 9);  // so that each old block is released in its own place
  storeBlock(tabBlock(1));
  const std::string before = temp.at("before.qdb");
  std::filesystem::copy_file(path, before);
  bool finished = false;
  for (int n = 1; !finished && n < 200; n++) {
    std::filesystem::copy_file(before, path, std::filesystem::copy_options::overwrite_existing);
    open();
    ASSERT_EQ(blocks().size(), 2u);
    qdb_pSetTab(2);
    failAfter = n;
    const int status = qdb_pDbWrite();
    finished = failAfter > 0;  // no write failed: the whole write ran
    failAfter = 0;
    tearing = false;
    qdbDbClose();
    open();
    const int tab = qdb_pGetTab();
    EXPECT_TRUE(tab == 1 || tab == 2) << "write " << n << " failed, status " << status;
    if (status == QDB_OK) {
      EXPECT_EQ(tab, 2) << "write " << n;
    }
    qdbDbClose();
  }
  EXPECT_TRUE(finished);
  open();
}

}  // namespace
