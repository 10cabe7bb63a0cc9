// Signed files in a temporary folder: validating and updating the trailer,
// a current trailer left untouched, two trailers, the key, unreadable files
// and files that must not be rewritten, permission bits and symbolic links.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/md5.h"
#include "base/mem.h"
#include "qperl/file_checksum.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that line ends can be compared exactly; a file that cannot be opened
// gives an empty string.
std::string bytesOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are written before the caller goes on.
void writeBytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileChecksum, SignAndCheck) {
  TempDir dir;
  const std::string f = dir.at("s.pl");
  writeBytes(f, "print 1;\r\nprint 2;\r\n");
  // Validate answers 0 for a matching trailer, 1 for one that does not match, and 2 when there is
  // none or the file cannot be read.
  EXPECT_EQ(Validate(f.c_str()), 2);  // no trailer
  EXPECT_EQ(Update(f.c_str()), 0);
  EXPECT_EQ(Validate(f.c_str()), 0);
  const std::string signed_ = bytesOf(f);
  // Signing turns CRLF into LF and adds a blank line and the trailer. The checksum covers the
  // content without that blank line.
  EXPECT_EQ(signed_, "print 1;\nprint 2;\n\n# sign:01" + std::string(ChecksumText("print 1;\nprint 2;\n")) + "\n");
  EXPECT_EQ(Update(f.c_str()), 0);
  EXPECT_EQ(bytesOf(f), signed_);  // a current trailer: untouched
  std::string changed = signed_;
  // Index 6 is the digit in "print 1;", so the content changes while the trailer keeps the old
  // checksum.
  changed[6] = '9';
  writeBytes(f, changed);
  EXPECT_EQ(Validate(f.c_str()), 1);
  EXPECT_EQ(Update(f.c_str()), 0);
  EXPECT_EQ(Validate(f.c_str()), 0);
}

TEST(FileChecksum, ACurrentTrailerKeepsCrLf) {
  TempDir dir;
  const std::string f = dir.at("c.pl");
  // The checksum is taken over the LF form of the text, which is why it matches a file with CRLF
  // line ends.
  const std::string crlf = "a\r\nb\r\n\r\n# sign:01" + std::string(ChecksumText("a\nb\n")) + "\r\n";
  writeBytes(f, crlf);
  EXPECT_EQ(Validate(f.c_str()), 0);
  EXPECT_EQ(Update(f.c_str()), 0);
  EXPECT_EQ(bytesOf(f), crlf);
}

TEST(FileChecksum, OnlyTheFirstTrailerCounts) {
  TempDir dir;
  const std::string f = dir.at("t.pl");
  const std::string rest = "x\n# sign:01FFFF\n";  // the second trailer stays part of the content
  // The content is what precedes the first trailer joined to what follows it, here "a\n" plus
  // rest, so the checksum must cover both parts.
  writeBytes(f, "a\n\n# sign:01" + std::string(ChecksumText(("a\n" + rest).c_str())) + "\n" + rest);
  char *stored = nullptr, *content = nullptr;
  ReadFile(f.c_str(), &stored, &content);
  EXPECT_EQ(std::string(content), "a\n" + rest);
  EXPECT_EQ(std::string(stored), ChecksumText(("a\n" + rest).c_str()));
  // Both buffers belong to the caller, and each is freed under its own tag.
  memFree(stored, "ReadFile");
  memFree(content, "filLoad");
  EXPECT_EQ(Validate(f.c_str()), 0);
}

TEST(FileChecksum, TheKey) {
  const std::string first = ChecksumText("text");
  EXPECT_EQ(first, ChecksumText("text"));
  EXPECT_EQ(first.size(), 32u);
  // Room for 32 hex digits and the terminating NUL.
  char plain[33];
  md5HexN("text", 4, 32, plain);
  EXPECT_NE(first, plain);
  const unsigned char other[4] = {1, 2, 3, 4};
  ChecksumKeySet(other);
  EXPECT_NE(std::string(ChecksumText("text")), first);
  // A null key brings back the default, which also keeps the changed key from affecting later
  // tests.
  ChecksumKeySet(nullptr);
  EXPECT_EQ(std::string(ChecksumText("text")), first);
}

TEST(FileChecksum, FilesThatAreNotRewritten) {
  TempDir dir;
  fs::create_directory(dir.at("folder"));
  struct Case {
    std::string path;
    int validate, update;
  };
  for (const Case &c : {Case{dir.at("missing.pl"), 2, 2}, Case{dir.at("folder"), 2, 2}}) {
    EXPECT_EQ(Validate(c.path.c_str()), c.validate) << c.path;
    EXPECT_EQ(Update(c.path.c_str()), c.update) << c.path;
  }
  const std::string nul = dir.at("nul.pl");
  // The explicit length keeps the NUL and what follows it. Update refuses such a file and leaves
  // its bytes alone.
  writeBytes(nul, std::string("a\0b\n", 4));
  EXPECT_EQ(Update(nul.c_str()), 2);
  EXPECT_EQ(bytesOf(nul), std::string("a\0b\n", 4));
}

TEST(FileChecksum, ModeAndLinksSurviveARewrite) {
  TempDir dir;
  const std::string f = dir.at("m.pl"), link = dir.at("l.pl");
  writeBytes(f, "m\n");
  // An unusual mode, so that a rewritten file with default permissions would be noticed.
  ASSERT_EQ(chmod(f.c_str(), 0754), 0);
  fs::create_symlink(f, link);
  // Updating through the link must sign the target and leave the link itself in place.
  EXPECT_EQ(Update(link.c_str()), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Validate(f.c_str()), 0);
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  // The mask removes the file type bits from st_mode.
  EXPECT_EQ(st.st_mode & 07777, 0754u);
}

TEST(FileChecksum, AFolderWithoutWritePermissionLeavesTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "as root every folder is writable";
  TempDir dir;
  fs::create_directory(dir.at("ro"));
  const std::string f = dir.at("ro/r.pl");
  writeBytes(f, "r\n");
  // Only the folder loses its write permission; the file's own mode is not changed, yet Update
  // still fails with 2.
  ASSERT_EQ(chmod(dir.at("ro").c_str(), 0555), 0);
  EXPECT_EQ(Update(f.c_str()), 2);
  EXPECT_EQ(bytesOf(f), "r\n");
  // Write permission is given back so that the temporary folder can be removed.
  chmod(dir.at("ro").c_str(), 0755);
}

}  // namespace
