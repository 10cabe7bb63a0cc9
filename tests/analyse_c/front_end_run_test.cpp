// Whole analysis runs over real code: libxcrypt's sources (Debian's
// libxcrypt-source) through the driver, preprocessor, lexer and token stream,
// with the GNU C configuration the build wrote from the system compiler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "analyse_c/driver.h"
#include "analyse_c/parse/lexer.h"
#include "base/zothome.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSources = "/usr/src/libxcrypt/lib";

// The build tree, an install home: two folders above this test program.
std::string buildHome() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string(); }

class RealCode : public ::testing::Test {
 protected:
  DbFixture db{4};
  std::vector<std::string> missing;

  void SetUp() override {
    if (!fs::is_directory(kSources)) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
    zothomeSet(buildHome().c_str());
    ASSERT_STREQ(cCompilerDefault(), "GNU C") << "the build wrote no GNU C configuration";
    // The headers libxcrypt's build generates: empty ones do for reading the sources.
    std::string generated = db.path("generated");
    fs::create_directories(generated);
    for (const char *name : {"config.h", "crypt-hashes.h", "crypt.h", "crypt-symbol-vers.h"})
      writeFile(generated + "/" + name, "\n");
    std::vector<std::string> sources;
    for (const auto &entry : fs::directory_iterator(kSources))
      if (entry.path().extension() == ".c") sources.push_back(entry.path().string());
    std::sort(sources.begin(), sources.end());
    std::vector<const char *> p;
    for (const std::string &s : sources) p.push_back(s.c_str());
    p.push_back(nullptr);
    cProjSetSources(p.data(), int(sources.size()));
    std::string lib = kSources.string();
    const char *includes[] = {lib.c_str(), generated.c_str(), nullptr};
    cProjSetIncludes(includes, 2, nullptr);
    cProjSetCacheInclude(0);  // every include read in every unit
    ASSERT_EQ(cProjWrite(), 0);
  }
  void TearDown() override { HostLog::clear(); }

  // One rebuild; the number of tokens the lexer delivered.
  unsigned run() {
    HostLog::clear();
    EXPECT_EQ(qdbDbUpdateBegin(), QDB_OK);
    qorcParse_stage1(HostLog::callback);
    EXPECT_EQ(qorcParse_files(1, nullptr), QDB_OK);
    unsigned tokens = lexSerial();
    qorcParse_finish();
    qdbDbUpdateEnd();
    for (const HostEvent &e : HostLog::events)
      if (e.code == QORC_MSG_MISSING_INCLUDE) missing.push_back(e.file + ":" + std::to_string(e.line) + " " + e.text);
    return tokens;
  }
};

TEST_F(RealCode, LibxcryptTwiceWithTheSameTokensAndNoMissingInclude) {
  unsigned first = run();
  EXPECT_GT(first, 50000u);
  EXPECT_EQ(run(), first);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(RealCode, CachedHeadersAreNotReadAgainInLaterUnits) {
  unsigned uncached = run();
  cProjSetCacheInclude(1);
  ASSERT_EQ(cProjWrite(), 0);
  unsigned cached = run();
  EXPECT_GT(cached, 0u);
  EXPECT_LT(cached, uncached / 2);
  EXPECT_EQ(run(), cached);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
