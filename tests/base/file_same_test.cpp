// Files compared by their bytes: the same bytes, a difference anywhere or in
// the length, missing files and folders; and a stream that writes its file at
// the close only when the bytes differ.
#include "base/file_same.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/base/test_support.h"

namespace {

TEST(FileSame, BytesAndFiles) {
  TempDir dir;
  const std::string big(150 * 1024, 'b');  // beyond one piece of the comparison
  writeFile(dir.at("a"), big);
  writeFile(dir.at("b"), big);
  writeFile(dir.at("c"), big.substr(0, big.size() - 1) + "c");
  writeFile(dir.at("empty"), "");
  EXPECT_EQ(filSameBytes(dir.at("a").c_str(), big.data(), big.size()), 1);
  EXPECT_EQ(filSameBytes(dir.at("a").c_str(), big.data(), big.size() - 1), 0);
  EXPECT_EQ(filSameBytes(dir.at("c").c_str(), big.data(), big.size()), 0);
  EXPECT_EQ(filSameBytes(dir.at("empty").c_str(), "", 0), 1);
  EXPECT_EQ(filSameBytes(dir.at("missing").c_str(), "", 0), 0);
  EXPECT_EQ(filSameBytes(dir.path().c_str(), "", 0), 0);  // a folder holds no bytes
  EXPECT_EQ(filSameFiles(dir.at("a").c_str(), dir.at("b").c_str()), 1);
  EXPECT_EQ(filSameFiles(dir.at("a").c_str(), dir.at("c").c_str()), 0);
  EXPECT_EQ(filSameFiles(dir.at("a").c_str(), dir.at("empty").c_str()), 0);
  EXPECT_EQ(filSameFiles(dir.at("a").c_str(), dir.at("missing").c_str()), 0);
  EXPECT_EQ(filSameFiles(dir.at("missing").c_str(), dir.at("missing").c_str()), 0);
}

TEST(FileSame, AStreamWritesItsFileOnlyWhenTheBytesDiffer) {
  TempDir dir;
  const std::string path = dir.at("page.txt");
  auto write = [&](const std::string &text) {
    FILE *stream = filCreateUnlessSame(path.c_str());
    ASSERT_NE(stream, nullptr);
    fputs(text.c_str(), stream);
    EXPECT_EQ(fclose(stream), 0);
  };
  write("a longer first text");
  EXPECT_EQ(readFile(path), "a longer first text");
  long long first = fileModifiedNs(path);
  usleep(20000);
  write("a longer first text");
  EXPECT_EQ(fileModifiedNs(path), first);
  write("short");
  EXPECT_EQ(readFile(path), "short");  // the old tail is gone
  EXPECT_NE(fileModifiedNs(path), first);
  EXPECT_EQ(filCreateUnlessSame(dir.at("no/such/folder/x").c_str()), nullptr);
  EXPECT_EQ(filCreateUnlessSame(nullptr), nullptr);
}

}  // namespace
