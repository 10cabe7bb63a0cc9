// File checksums. A file is rewritten through a temporary file in its own
// folder that replaces it by a rename, so a failed write never leaves it
// truncated; a file that cannot be read, or that holds a NUL byte (which the
// text loader would cut at), is never rewritten.
#include "qperl/file_checksum.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/file.h"
#include "base/md5.h"
#include "base/mem.h"

namespace {

const char kTrailer[] = "\n# sign:01";
const unsigned char kBuiltInKey[4] = {0x51, 0x6f, 0x72, 0x76};
unsigned char key[4] = {0x51, 0x6f, 0x72, 0x76};
char digits[33];

bool writeAll(int descriptor, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The whole file's bytes, unconverted; false when it is not a readable regular file.
bool rawBytes(const std::string &path, std::string *bytes) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Replaces the file by one holding the text, through a temporary file beside it.
int replaceWith(const std::string &path, const std::string &text) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 2;
  const size_t slash = path.rfind('/');
  std::string temporary = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/.zotsignXXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return 2;
  const bool written = fchmod(descriptor, st.st_mode & 07777) == 0 && writeAll(descriptor, text);
  if (close(descriptor) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

void ChecksumKeySet(const unsigned char *value) { std::memcpy(key, value ? value : kBuiltInKey, sizeof key); }

void ReadFile(const char *path, char **checksum, char **content) {
  if (checksum) *checksum = nullptr;
  if (content) *content = nullptr;
  char *text = filLoad(path);
  if (!text) return;
  if (char *trailer = std::strstr(text, kTrailer)) {
    const char *stored = trailer + sizeof kTrailer - 1;
    const char *end = std::strchr(stored, '\n');
    if (checksum) *checksum = memStringN(stored, uint32_t(end ? end - stored : std::strlen(stored)), "ReadFile");
    const char *after = end ? end + 1 : stored + std::strlen(stored);
    std::memmove(trailer, after, std::strlen(after) + 1);
  }
  if (content) *content = text;
  else memFree(text, "filLoad");
}

const char *ChecksumText(const char *text) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, key, sizeof key);
  MD5Update(&context, reinterpret_cast<const unsigned char *>(text ? text : ""), unsigned(std::strlen(text ? text : "")));
  unsigned char digest[16];
  MD5Final(digest, &context);
  hexEncode(16, digest, digits);
  digits[32] = '\0';
  return digits;
}

const char *Checksum(const char *path) {
  char *content = nullptr;
  ReadFile(path, nullptr, &content);
  const char *sum = ChecksumText(content ? content : "");
  memFree(content, "filLoad");
  return sum;
}

int Validate(const char *path) {
  char *stored = nullptr, *content = nullptr;
  ReadFile(path, &stored, &content);
  const int answer = !stored || !content ? 2 : std::strcmp(stored, ChecksumText(content)) == 0 ? 0 : 1;
  memFree(stored, "ReadFile");
  memFree(content, "filLoad");
  return answer;
}

int Update(const char *path) {
  char *resolved = path ? realpath(path, nullptr) : nullptr;  // a symbolic link: the file it names
  if (!resolved) return 2;
  const std::string target = resolved;
  free(resolved);
  std::string bytes;
  if (!rawBytes(target, &bytes) || bytes.find('\0') != std::string::npos) return 2;
  char *stored = nullptr, *content = nullptr;
  ReadFile(target.c_str(), &stored, &content);
  int answer = 2;
  if (content) {
    const std::string sum = ChecksumText(content);
    answer = stored && sum == stored ? 0 : replaceWith(target, std::string(content) + kTrailer + sum + "\n");
  }
  memFree(stored, "ReadFile");
  memFree(content, "filLoad");
  return answer;
}
