// Files: the descriptor, entry and whole-file operations of the file module.
// Each failing call records one of the module's status codes and returns it;
// nothing is printed. Reads and writes loop over partial transfers and EINTR,
// so a short count means end of file or a real error. Temporary entries are
// created atomically and handed back by the name of what was created.
// Path names: one decomposition (absolute flag, server, drive, components,
// file name) and one composition serve every name operation, so all of them
// agree on the normal form. The '/' style is POSIX: only '/' separates and
// nothing else is special. The '\' style keeps the Windows rules (drives,
// servers, bracketed directories, '/' accepted as input).
#include "base/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/list.h"
#include "base/mem.h"

namespace {

int status;
char cwdBuffer[FIL_PATH_MAX];

constexpr int32_t kCopyChunk = 10000;

// Copies text into the caller's buffer (cut to FIL_PATH_MAX) or a new text.
char *deliver(const std::string &text, char *buffer, const char *name) {
  if (buffer == nullptr) return memStringN(text.c_str(), uint32_t(text.size()), name);
  size_t n = text.size() < FIL_PATH_MAX ? text.size() : FIL_PATH_MAX - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

// The file system's name of a path: in the '\' style a '\' separates, so
// it is handed over as '/'. Null stays null.
class Native {
 public:
  explicit Native(const char *path) : path_(path) {
    if (path && filNameStyle() == FIL_STYLE_BACKSLASH && std::strchr(path, '\\')) {
      copy_ = path;
      for (char &c : copy_)
        if (c == '\\') c = '/';
      path_ = copy_.c_str();
    }
  }
  Native(const Native &) = delete;
  Native &operator=(const Native &) = delete;
  operator const char *() const { return path_; }

 private:
  const char *path_;
  std::string copy_;
};

bool statOk(const char *path, struct stat *st) { return path && stat(Native(path), st) == 0; }

// read() until size bytes, end of file or an error; -1 only when nothing came before the error.
ssize_t readFully(int fd, char *buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? ssize_t(done) : -1;
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

bool writeFully(int fd, const char *buffer, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer += n;
    size -= size_t(n);
  }
  return true;
}

// A copy of path with one trailing separator dropped, unless it is the whole path.
std::string withoutTrailingSeparator(const char *path) {
  std::string p = path;
  if (p.size() > 1 && (p.back() == '/' || (filNameStyle() == FIL_STYLE_BACKSLASH && p.back() == '\\')))
    p.pop_back();
  return p;
}

// $TMPDIR, else /tmp, with separator runs and a trailing separator dropped.
std::string tempDirectory() {
  const char *dir = std::getenv("TMPDIR");
  std::string d;
  for (const char *p = dir && *dir ? dir : "/tmp"; *p; p++)
    if (*p != '/' || d.empty() || d.back() != '/') d += *p;
  if (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

// Hands a created temporary entry's name over; one that would not fit the buffer is removed.
int deliverTemp(const std::string &name, char **out, bool directory, const char *op) {
  if (*out != nullptr && name.size() >= FIL_PATH_MAX) {
    directory ? rmdir(name.c_str()) : unlink(name.c_str());
    (*out)[0] = '\0';
    return directory ? FIL_ERR_MKDIR : FIL_ERR_CREATE;
  }
  *out = deliver(name, *out, op);
  return FIL_OK;
}

// Line ends: CR LF and lone CRs become LF, or lone CRs are dropped when the
// text's first line end shows CR LF. text holds size bytes and room for two more.
void unifyLineEnds(char *text, size_t size) {
  bool loneCr = false;
  for (size_t i = 0; i < size; i++) {
    if (text[i] == '\n') break;
    if (text[i] == '\r') {
      while (i < size && text[i] == '\r') i++;
      loneCr = i >= size || text[i] != '\n';
      break;
    }
  }
  if (size > 0 && text[size - 1] != '\n') text[size++] = '\n';
  text[size] = '\0';
  // The text ends at its first NUL; before the first CR nothing moves (most files have none).
  const size_t length = strnlen(text, size);
  char *out = static_cast<char *>(std::memchr(text, '\r', length));
  if (!out) return;
  for (const char *in = out; *in; in++) {
    if (*in != '\r') {
      *out++ = *in;
    } else if (in[1] == '\n') {
      // the LF comes next
    } else if (loneCr) {
      *out++ = '\n';
    }
  }
  *out = '\0';
}

}  // namespace

int fil_StatusSet(int code) { return status = code; }
int filStatus() { return status; }
int filStatusClear() { return status = FIL_OK; }

int filOpen(const char *path, int mode, int *descriptor) {
  int flags = mode == 1 ? O_RDWR : mode == 2 ? O_WRONLY : O_RDONLY;
  int fd = path ? open(Native(path), flags | O_CLOEXEC, 0666) : -1;
  if (descriptor) *descriptor = fd;
  return fil_StatusSet(fd < 0 ? FIL_ERR_OPEN : FIL_OK);
}

int filCreate(const char *path) {
  int fd = path ? open(Native(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666) : -1;
  if (fd < 0) return fil_StatusSet(FIL_ERR_CREATE);
  return fil_StatusSet(close(fd) != 0 ? FIL_ERR_CLOSE : FIL_OK);
}

int filClose(int descriptor) {
  return fil_StatusSet(close(descriptor) != 0 ? FIL_ERR_CLOSE : FIL_OK);
}

int filRead(int descriptor, void *buffer, int32_t size, int32_t *count) {
  ssize_t n = size > 0 ? readFully(descriptor, static_cast<char *>(buffer), size_t(size)) : 0;
  if (count) *count = n < 0 ? 0 : int32_t(n);
  return fil_StatusSet(n < size ? FIL_ERR_READ : FIL_OK);
}

int filWrite(int descriptor, const void *buffer, int32_t size) {
  if (size <= 0) return fil_StatusSet(FIL_OK);
  if (buffer != nullptr)
    return fil_StatusSet(writeFully(descriptor, static_cast<const char *>(buffer), size_t(size))
                             ? FIL_OK : FIL_ERR_WRITE);
  static const char zeros[4096] = {};
  for (int32_t left = size; left > 0; left -= int32_t(sizeof zeros)) {
    size_t n = left < int32_t(sizeof zeros) ? size_t(left) : sizeof zeros;
    if (!writeFully(descriptor, zeros, n)) return fil_StatusSet(FIL_ERR_WRITE);
  }
  return fil_StatusSet(FIL_OK);
}

int filSeek(int descriptor, int64_t offset) {
  if (offset == 0 || offset == -1) {
    off_t at = lseek(descriptor, 0, offset == 0 ? SEEK_SET : SEEK_END);
    return fil_StatusSet(at < 0 ? FIL_ERR_SEEK : FIL_OK);
  }
  if (offset < 0) return fil_StatusSet(FIL_ERR_SEEK);
  return fil_StatusSet(lseek(descriptor, off_t(offset), SEEK_SET) == offset ? FIL_OK : FIL_ERR_SEEK);
}

int filSeekRelative(int descriptor, int64_t delta) {
  off_t old = lseek(descriptor, 0, SEEK_CUR);
  if (old < 0 || old + delta < 0) return fil_StatusSet(FIL_ERR_SEEK);
  off_t now = lseek(descriptor, off_t(delta), SEEK_CUR);
  return fil_StatusSet(now == old + delta ? FIL_OK : FIL_ERR_SEEK);
}

int64_t filTell(int descriptor) { return lseek(descriptor, 0, SEEK_CUR); }

int64_t filLength(int descriptor) {
  struct stat st;
  return fstat(descriptor, &st) == 0 ? int64_t(st.st_size) : -1;
}

// A read error or a short write leaves no partial target behind: a truncated
// copy must not pass for a good one.
int filCopy(const char *source, const char *target) {
  struct stat from, to;
  if (statOk(source, &from) && statOk(target, &to) && from.st_dev == to.st_dev &&
      from.st_ino == to.st_ino)
    return fil_StatusSet(FIL_ERR_WRITE);  // creating the target would empty the source
  int in, out;
  if (int s = filOpen(source, 0, &in)) return s;
  if (int s = filCreate(target)) {
    close(in);
    return fil_StatusSet(s);
  }
  if (int s = filOpen(target, 2, &out)) {
    close(in);
    return s;
  }
  char *chunk = static_cast<char *>(memAlloc(kCopyChunk, "filCopy"));
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, chunk, kCopyChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !writeFully(out, chunk, size_t(n))) {
      ok = false;
      break;
    }
  }
  memFree(chunk, "filCopy");
  bool closed = close(in) == 0;
  closed = close(out) == 0 && closed;
  if (!ok) {
    unlink(Native(target));
    return fil_StatusSet(FIL_ERR_WRITE);
  }
  return fil_StatusSet(closed ? FIL_OK : FIL_ERR_CLOSE);
}

int filDelete(const char *path) {
  return fil_StatusSet(path && unlink(Native(path)) == 0 ? FIL_OK : FIL_ERR_DELETE);
}

int filRename(const char *oldPath, const char *newPath) {
  return fil_StatusSet(filRenameRaw(oldPath, newPath) == 0 ? FIL_OK : FIL_ERR_MODE);
}

int filRenameRaw(const char *oldPath, const char *newPath) {
  return oldPath && newPath ? std::rename(Native(oldPath), Native(newPath)) : -1;
}

int filChmod(const char *path, uint32_t mode) {
  return fil_StatusSet(path && chmod(Native(path), mode_t(mode)) == 0 ? FIL_OK : FIL_ERR_MODE);
}

int filChmodQuiet(const char *path, uint32_t mode) {
  filChmod(path, mode);
  return fil_StatusSet(FIL_OK);
}

int filMakeDir(const char *path) {
  return fil_StatusSet(path && mkdir(Native(path), 0777) == 0 ? FIL_OK : FIL_ERR_MKDIR);
}

// Every separator after the root (a drive or a server and share in the '\'
// style) ends a directory that must exist; the whole path is the last one.
int filCreateDirPath(const char *path) {
  if (path == nullptr || *path == '\0') return fil_StatusSet(FIL_OK);
  bool windows = filNameStyle() == FIL_STYLE_BACKSLASH;
  auto isSep = [windows](char c) { return c == '/' || (windows && c == '\\'); };
  std::string p = withoutTrailingSeparator(path);
  size_t i = 0;
  if (windows && p.size() >= 2 && p[1] == ':') {
    i = 2;
  } else if (windows && p.size() >= 2 && isSep(p[0]) && isSep(p[1])) {
    i = 2;
    while (i < p.size() && !isSep(p[i])) i++;  // server
    if (i >= p.size()) return fil_StatusSet(FIL_ERR_MKDIR);
    i++;
    while (i < p.size() && !isSep(p[i])) i++;  // share
  }
  if (i < p.size() && isSep(p[i])) i++;
  auto ensure = [](const std::string &dir) {
    if (filExistsDir(dir.c_str())) return true;
    // Someone else may have made it in between.
    return mkdir(Native(dir.c_str()), 0777) == 0 || (errno == EEXIST && filIsDir(dir.c_str()));
  };
  for (; i < p.size(); i++)
    if (isSep(p[i]) && i > 0 && !ensure(p.substr(0, i))) return fil_StatusSet(FIL_ERR_MKDIR);
  return fil_StatusSet(ensure(p) ? FIL_OK : FIL_ERR_MKDIR);
}

int filDeleteDir(const char *path) {
  return fil_StatusSet(path && rmdir(Native(path)) == 0 ? FIL_OK : FIL_ERR_DELETE);
}

int filExists(const char *path) {
  struct stat st;
  return statOk(path, &st) ? 1 : 0;
}

int filExistsDir(const char *path) {
  if (path == nullptr) return 0;
  std::string p = withoutTrailingSeparator(path);
  if (filNameStyle() == FIL_STYLE_BACKSLASH && !p.empty() && p.find(':') == p.size() - 1) p += '\\';
  return filExists(p.c_str());
}

// A program on Linux is an executable regular file; there is no ".exe" to try.
int filExistsProgram(const char *path) {
  struct stat st;
  return statOk(path, &st) && S_ISREG(st.st_mode) && access(Native(path), X_OK) == 0 ? 1 : 0;
}

int filIsDir(const char *path) {
  struct stat st;
  return path && statOk(withoutTrailingSeparator(path).c_str(), &st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

int filIsFile(const char *path) {
  struct stat st;
  return statOk(path, &st) && S_ISREG(st.st_mode) ? 1 : 0;
}

int filIsLink(const char *path) {
  struct stat st;
  return path && lstat(Native(path), &st) == 0 && S_ISLNK(st.st_mode) ? 1 : 0;
}

char *fiMakeRealFile(const char *path, char *buffer) {
  if (path == nullptr) return nullptr;
  std::string result = path;
  if (filIsLink(path)) {
    if (char *real = realpath(Native(path), nullptr)) {
      result = real;
      std::free(real);
    } else {
      // A dangling link: its target read against the link's own folder.
      char target[FIL_PATH_MAX];
      ssize_t n = readlink(Native(path), target, sizeof target - 1);
      if (n > 0) {
        target[n] = '\0';
        std::string dir = static_cast<const char *>(Native(path));
        size_t slash = dir.rfind('/');
        dir = slash == std::string::npos ? "." : dir.substr(0, slash + 1);
        std::string joined = target[0] == '/' ? std::string(target) : dir + "/" + target;
        if (char *abs = fil_makeAbs(joined.c_str(), 1)) {
          result = abs;
          memFree(abs, "fiMakeRealFile");
        }
      }
    }
  }
  return deliver(result, buffer, "fiMakeRealFile");
}

int filSize(const char *path, int64_t *size) {
  struct stat st;
  bool ok = statOk(path, &st);
  if (size) *size = ok ? int64_t(st.st_size) : 0;
  return fil_StatusSet(ok ? FIL_OK : FIL_ERR_STAT);
}

int filGetMode(const char *path, uint32_t *mode) {
  struct stat st;
  bool ok = statOk(path, &st);
  if (mode) *mode = ok ? uint32_t(st.st_mode) : 0;
  return fil_StatusSet(ok ? FIL_OK : FIL_ERR_STAT);
}

int64_t filModTime(const char *path) {
  struct stat st;
  return statOk(path, &st) ? int64_t(st.st_mtime) : 0;
}

char *filGetCwd(char *buffer, int size) {
  if (buffer == nullptr || size < 1) return nullptr;
  std::string cwd(PATH_MAX, '\0');
  while (getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) return nullptr;
    cwd.resize(cwd.size() * 2);
  }
  size_t n = std::strlen(cwd.c_str());
  if (n > size_t(size) - 1) n = size_t(size) - 1;
  std::memcpy(buffer, cwd.data(), n);
  buffer[n] = '\0';
  return buffer;
}

const char *filCwd() {
  if (!filGetCwd(cwdBuffer, FIL_PATH_MAX)) cwdBuffer[0] = '\0';
  return cwdBuffer;
}

char *filLoad(const char *path) {
  // Not blocking at the open, and only a regular file: reading a FIFO or a
  // device would wait for a writer or never end.
  int fd = path ? open(Native(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX - 2) {
    if (fd >= 0) close(fd);
    fil_StatusSet(FIL_ERR_OPEN);
    return nullptr;
  }
  const int64_t size = st.st_size;
  char *text = static_cast<char *>(memAlloc(uint32_t(size + 2), "filLoad"));
  ssize_t n = readFully(fd, text, size_t(size));
  close(fd);
  if (n != size) {
    memFree(text, "filLoad");
    return nullptr;
  }
  unifyLineEnds(text, size_t(size));
  return text;
}

int sysfileTempName(char **name, const char *suffix) {
  std::string s = suffix ? suffix : "";
  std::string pattern = tempDirectory() + "/zotXXXXXX" + s;
  int fd = mkstemps(pattern.data(), int(s.size()));
  if (fd < 0) {
    if (*name) (*name)[0] = '\0';
    return FIL_ERR_CREATE;
  }
  close(fd);
  return deliverTemp(pattern, name, false, "sysfileTempName");
}

int filTempName(char **name, const char *suffix) {
  return fil_StatusSet(sysfileTempName(name, suffix));
}

int filTempDirname(char **name) {
  std::string pattern = tempDirectory() + "/zotXXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    if (*name) (*name)[0] = '\0';
    return fil_StatusSet(FIL_ERR_MKDIR);
  }
  return fil_StatusSet(deliverTemp(pattern, name, true, "filTempDirname"));
}

// ---------------------------------------------------------------------------
// Names

namespace {

int style = FIL_STYLE_SLASH;
char shortBuffer[FIL_PATH_MAX];

struct Component {
  std::string_view name;
  bool up;  // an unresolved ".."
};

// A decomposed path; the views point into the text that was decomposed.
struct Path {
  bool absolute = false;
  bool hasServer = false, hasDrive = false, hasFile = false;
  std::string_view server, drive, file;
  std::vector<Component> components;
};

bool windows() { return style == FIL_STYLE_BACKSLASH; }
bool isSep(char c) { return c == '/' || (c == '\\' && windows()); }
size_t lastSep(std::string_view s) { return windows() ? s.find_last_of("/\\") : s.rfind('/'); }

void deliverOut(std::string_view text, char **out, const char *name) {
  if (*out == nullptr) {
    *out = memStringN(text.empty() ? "" : text.data(), uint32_t(text.size()), name);
    return;
  }
  size_t n = text.size() < FIL_PATH_MAX ? text.size() : FIL_PATH_MAX - 1;
  std::memmove(*out, text.data(), n);
  (*out)[n] = '\0';
}

// A null result: an empty text in a caller's buffer, else null.
void deliverNone(char **out) {
  if (out && *out) (*out)[0] = '\0';
}

// ".." against a name removes it; with nothing to remove it stays. POSIX's
// root is its own parent, so "/.." is "/" in the '/' style.
void removeLast(Path &p) {
  if (!p.components.empty() && !p.components.back().up)
    p.components.pop_back();
  else if (windows() || !p.absolute || !p.components.empty())
    p.components.push_back({"..", true});
}

// Position of the next separator from i, or the end.
size_t nextSeparator(std::string_view s, size_t i, bool bracketed) {
  if (!bracketed && !windows()) return std::min(s.find('/', i), s.size());
  for (; i < s.size(); i++) {
    char c = s[i];
    if (c == '/' || c == '\\' || (bracketed && (c == '[' || c == ']' || c == '.'))) break;
  }
  return i;
}

void addComponents(Path &p, std::string_view rest, bool bracketed) {
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = nextSeparator(rest, i, bracketed);
    std::string_view c = rest.substr(i, j - i);
    i = j + 1;
    if (c.empty() || (!bracketed && c == ".")) continue;
    if (c == (bracketed ? "-" : ".."))
      removeLast(p);
    else
      p.components.push_back({c, false});
  }
}

void decomposeWindows(std::string_view s, bool fileForm, Path &p) {
  constexpr auto npos = std::string_view::npos;
  size_t bracket = s.find('['), colon = s.find(':');
  p.absolute = (!s.empty() && isSep(s[0])) ||
               (bracket != npos && (bracket + 1 == s.size() || s[bracket + 1] != '.')) ||
               (colon != npos && colon + 1 < s.size() && isSep(s[colon + 1]));
  std::string_view rest = s;
  if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') {
    size_t end = s.find('\\', 2);
    if (end == npos) return;  // a bare "\\server" says no more than "absolute"
    p.hasServer = true;
    p.server = s.substr(2, end - 2);
    rest = s.substr(end + 1);
  }
  size_t driveEnd = rest.find(':'), sep = rest.find_first_of("/\\");
  if (driveEnd != npos && (sep == npos || driveEnd < sep)) {
    p.hasDrive = true;
    p.drive = rest.substr(0, driveEnd);
    rest = rest.substr(driveEnd + 1);
  }
  if (fileForm) {
    p.hasFile = true;
    size_t k = rest.find_last_of("]/\\");
    p.file = k == npos ? rest : rest.substr(k + 1);
    rest = k == npos ? std::string_view() : rest.substr(0, rest[k] == ']' ? k + 1 : k);
  }
  addComponents(p, rest, rest.find('[') != npos);
}

void decompose(std::string_view s, bool fileForm, Path &p) {
  p.absolute = p.hasServer = p.hasDrive = p.hasFile = false;
  p.server = p.drive = p.file = {};
  p.components.clear();
  if (windows()) return decomposeWindows(s, fileForm, p);
  p.absolute = !s.empty() && s[0] == '/';
  if (fileForm) {
    p.hasFile = true;
    size_t k = s.rfind('/');
    p.file = k == std::string_view::npos ? s : s.substr(k + 1);
    s = k == std::string_view::npos ? std::string_view() : s.substr(0, k);
  }
  addComponents(p, s, false);
}

void compose(const Path &p, std::string &out) {
  char sep = filSeparator();
  int counter = p.absolute;
  if (windows() && p.hasServer) out.append("\\\\").append(p.server);
  if (p.hasDrive && windows()) {
    out.append(p.drive).push_back(':');
  } else if (p.hasDrive) {
    out.append("/").append(p.drive);
    counter++;
  }
  for (const Component &c : p.components) {
    if (counter++) out.push_back(sep);
    out.append(c.up ? ".." : c.name);
  }
  if (counter) out.push_back(sep);
  if (p.hasFile) out.append(p.file);
}

// The normal form in a per-thread buffer, valid until the next call: the
// per-path cost stays free of allocations once the buffers have grown.
const std::string &normal(std::string_view path, bool fileForm) {
  thread_local Path p;
  thread_local std::string out;
  decompose(path, fileForm, p);
  out.clear();
  compose(p, out);
  return out;
}

bool currentDirectory(std::string &cwd) {
  cwd.resize(256);
  while (getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) return false;
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return true;
}

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char &c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

}  // namespace

char filSeparator() { return windows() ? '\\' : '/'; }

void filNameStyleSet(int newStyle) {
  if (newStyle == FIL_STYLE_SLASH || newStyle == FIL_STYLE_BACKSLASH) style = newStyle;
}

int filNameStyle() { return style; }

int filNameIsAbs(const char *path) {
  if (path == nullptr) return 0;
  if (!windows()) return path[0] == '/';
  return isSep(path[0]) || std::strchr(path, ':') != nullptr;
}

char *filNameStd(const char *path, int fileForm, char *buffer) {
  if (path == nullptr) return nullptr;
  return deliver(normal(path, fileForm != 0), buffer, "filNameStd");
}

char *filNameClean(char *path) {
  if (path == nullptr) return nullptr;
  if (windows())
    for (char *p = path; *p; p++)
      if (*p == '/') *p = '\\';
  bool dots = false;
  for (char *p = path; *p && !dots; p++) {
    if (p != path && !isSep(p[-1])) continue;
    int n = p[0] == '.' ? (p[1] == '.' ? 2 : 1) : 0;
    dots = n > 0 && (p[n] == '\0' || isSep(p[n]));
  }
  if (!dots) return path;
  const std::string &cleaned = normal(path, true);
  if (cleaned.size() <= std::strlen(path)) std::memcpy(path, cleaned.c_str(), cleaned.size() + 1);
  return path;
}

char *filNameStripLast(char *path) {
  if (path == nullptr) return nullptr;
  size_t k = lastSep(path);
  if (k != std::string_view::npos) path[k == 0 ? 1 : k] = '\0';
  return path;
}

int filNameBase(const char *path, char **out) {
  if (path == nullptr) {
    deliverNone(out);
    return FIL_NO_PATH;
  }
  std::string_view s = path;
  size_t k = lastSep(s), colon;
  if (k != std::string_view::npos)
    s = s.substr(0, k == 0 && !windows() ? 1 : k);  // the POSIX root keeps its '/'
  else if (windows() && (colon = s.find(':')) != std::string_view::npos)
    s = s.substr(0, colon + 1);
  else
    s = {};
  deliverOut(s, out, "filNameBase");
  return fil_StatusSet(FIL_OK);
}

int filNameDir(const char *directory, const char *name, char **out) {
  std::string r = directory ? directory : "";
  if (!r.empty() && !isSep(r.back())) r += filSeparator();
  r += name ? name : "";
  deliverOut(r, out, "filNameDir");
  return fil_StatusSet(FIL_OK);
}

int filName(const char *directory, const char *path, const char *extension, char **out) {
  std::string_view s = path ? path : "";
  size_t k = lastSep(s);
  if (k == std::string_view::npos && windows()) k = s.rfind(':');
  std::string_view base = k == std::string_view::npos ? s : s.substr(k + 1);
  size_t dot = base.rfind('.');
  std::string_view oldExtension = dot == std::string_view::npos ? "" : base.substr(dot);
  std::string r;
  if (directory && *directory) {
    r = directory;
    if (!isSep(r.back()) && !(windows() && r.back() == ':')) r += filSeparator();
  }
  std::string_view stem = directory ? base : s;
  r += stem.substr(0, stem.size() - oldExtension.size());
  if (extension == nullptr)
    r += oldExtension;
  else if (*extension)
    r.append(".").append(extension);
  deliverOut(r, out, "filName");
  return fil_StatusSet(FIL_OK);
}

const char *filNameShort(const char *path) {
  if (path == nullptr) return nullptr;
  std::string_view s = path;
  size_t k = windows() ? s.find_last_of("/\\:") : s.rfind('/');
  if (k != std::string_view::npos) s = s.substr(k + 1);
  char *out = shortBuffer;
  deliverOut(s, &out, "filNameShort");
  return shortBuffer;
}

const char *filNameExt(const char *path) {
  const char *name = filNameShort(path);
  const char *dot = name ? std::strrchr(name, '.') : nullptr;
  return dot ? dot + 1 : nullptr;
}

int filNameSplit(const char *path, char **directory, char **file) {
  if (path == nullptr) {
    deliverNone(directory);
    deliverNone(file);
    return FIL_NO_PATH;
  }
  Path p;
  decompose(path, true, p);
  if (file && p.hasFile)
    deliverOut(p.file, file, "filNameSplit");
  else
    deliverNone(file);
  if (directory) {
    p.hasFile = false;
    std::string d;
    compose(p, d);
    deliverOut(d, directory, "filNameSplit");
  }
  return FIL_OK;
}

int filNameParent(const char *path, char **out) {
  if (path == nullptr) {
    deliverNone(out);
    return FIL_NO_PATH;
  }
  Path p;
  decompose(path, false, p);
  removeLast(p);
  std::string r;
  compose(p, r);
  deliverOut(r, out, "filNameParent");
  return FIL_OK;
}

int filDriveNameIsSame(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return 0;
  if (!windows()) return 1;  // one tree, no drives
  auto lead = [](std::string_view s) {
    size_t end = s.size() < 2 ? s.size() : s.find('\\', 2);
    return s.substr(0, end);
  };
  return sameNoCase(lead(a), lead(b)) ? 1 : 0;
}

int fil_nameIsFull(const char *path) {
  if (path == nullptr) return 0;
  if (!windows()) return path[0] == '/';
  if (path[0] == '\\' && path[1] == '\\') return 1;
  return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && isSep(path[2]);
}

// Linux has no drive letters and no current directory per drive: a rooted
// path is only normalised, and "X:name" in the '\' style becomes "X:\name".
char *fil_makeAbs(const char *path, int fileForm) {
  if (path == nullptr || *path == '\0') return nullptr;
  std::string full;
  if (fil_nameIsFull(path) || isSep(path[0])) {
    full = path;
  } else if (windows() && path[1] == ':' && !isSep(path[2])) {
    full.append(path, 2).append("\\").append(path + 2);
  } else {
    if (!currentDirectory(full)) return nullptr;
    full.append("/").append(path);
  }
  const std::string &r = normal(full, fileForm != 0);
  return memStringN(r.c_str(), uint32_t(r.size()), "fil_makeAbs");
}

char *filMakeAbs(const char *path) { return fil_makeAbs(path, 0); }
char *filMakeAbsFile(const char *path) { return fil_makeAbs(path, 1); }

// An exact name costs one lstat(); only a miss scans the folder. Of several
// names equal without case the smallest wins, so the answer never depends on
// the order of the folder.
char *fil_NameOnDisk(const char *directory, const char *name) {
  if (name == nullptr || *name == '\0') return nullptr;
  std::string dir = directory && *directory ? directory : ".";
  if (windows())
    for (char &c : dir)
      if (c == '\\') c = '/';
  std::string full = dir;
  if (full.back() != '/') full += '/';
  full += name;
  struct stat st;
  if (lstat(full.c_str(), &st) == 0) return memString(name, "fil_NameOnDisk");
  DIR *d = opendir(dir.c_str());
  if (d == nullptr) return nullptr;
  std::string best;
  bool found = false;
  while (const dirent *e = readdir(d)) {
    if (sameNoCase(e->d_name, name) && (!found || best.compare(e->d_name) > 0)) {
      best = e->d_name;
      found = true;
    }
  }
  closedir(d);
  return found ? memString(best.c_str(), "fil_NameOnDisk") : nullptr;
}

// The result is written in the module's style while the folders are searched
// by their POSIX names.
char *filMakeRealCase(const char *path, char *buffer) {
  if (path == nullptr) return nullptr;
  std::string source = path;
  Path p;
  decompose(source, false, p);
  char sep = filSeparator();
  std::string result, search;
  int counter = p.absolute;
  size_t next = 0;
  if (windows() && p.hasServer) {
    result.append("\\\\").append(upper(p.server));
    search.append("//").append(p.server);
    if (!p.components.empty() && !p.components[0].up) {
      std::string share = upper(p.components[0].name);
      result.append("\\").append(share);
      search.append("/").append(share);
      next = 1;
      counter = 1;
    }
  } else if (p.hasDrive) {  // only the '\' style has drives
    result.append(upper(p.drive)).append(":");
    search.append(p.drive).append(":");
  }
  if (p.absolute || !search.empty()) search += '/';
  // A path whose every folder is there as written is its own form on disk: one lstat() for the whole
  // path tells what one per folder would, as each folder is reached the same way.
  bool asWritten = false;
  if (next < p.components.size()) {
    std::string whole = search;
    for (size_t i = next; i < p.components.size(); i++) {
      if (i > next) whole += '/';
      whole.append(p.components[i].up ? ".." : p.components[i].name);
    }
    struct stat st;
    asWritten = lstat(whole.c_str(), &st) == 0;
  }
  for (size_t i = next; i < p.components.size(); i++) {
    const Component &c = p.components[i];
    if (counter++) result += sep;
    if (c.up) {
      result += "..";
      search += "../";
      continue;
    }
    if (asWritten) {
      result += c.name;
      search.append(c.name).append("/");
      continue;
    }
    std::string name(c.name);
    char *onDisk = fil_NameOnDisk(search.empty() ? "." : search.c_str(), name.c_str());
    if (onDisk == nullptr) {
      if (buffer) buffer[0] = '\0';
      return nullptr;
    }
    result += onDisk;
    search.append(onDisk).append("/");
    memFree(onDisk, "filMakeRealCase");
  }
  if (p.absolute && !p.hasServer && p.components.empty()) result += sep;  // the root
  return deliver(result, buffer, "filMakeRealCase");
}

// The list form of a decomposed path, for callers that edit components.
void fil_NameDecompose(char *path, int fileForm, int *absolute, char **server, char **drive,
                       LsList **components, char **file) {
  *absolute = 0;
  *server = *drive = *file = nullptr;
  *components = lsCBNew(lsCBFree);
  if (path == nullptr) return;
  Path p;
  decompose(path, fileForm != 0, p);
  const char *op = "fil_NameDecompose";
  *absolute = p.absolute;
  if (p.hasServer) *server = memStringN(p.server.data(), uint32_t(p.server.size()), op);
  if (p.hasDrive) *drive = memStringN(p.drive.data(), uint32_t(p.drive.size()), op);
  if (p.hasFile) *file = memStringN(p.file.data(), uint32_t(p.file.size()), op);
  for (const Component &c : p.components)
    lsAdd(*components, LS_LAST, c.up ? nullptr : memStringN(c.name.data(), uint32_t(c.name.size()), op));
  memFree(path, op);
}

void fil_NameCompose(char **out, int absolute, char *server, char *drive, LsList *components,
                     char *file) {
  Path p;
  p.absolute = absolute != 0;
  p.hasServer = server != nullptr;
  p.hasDrive = drive != nullptr;
  p.hasFile = file != nullptr;
  if (server) p.server = server;
  if (drive) p.drive = drive;
  if (file) p.file = file;
  for (const LsElement *e = components ? components->first : nullptr; e; e = e->next)
    p.components.push_back(e->datum ? Component{static_cast<const char *>(e->datum), false}
                                    : Component{"..", true});
  std::string r;
  compose(p, r);
  deliverOut(r, out, "fil_NameCompose");
  memFree(server, "fil_NameCompose");
  memFree(drive, "fil_NameCompose");
  memFree(file, "fil_NameCompose");
  lsDestroy(components);
}
