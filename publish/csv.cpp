// The comma-separated writer: quoting by RFC 4180 and a guard against
// spreadsheet formulas; see csv.h. Rows end with a bare line feed, as the
// publisher's other text files do.
#include "publish/csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "base/file_same.h"
#include "publish/dirs.h"

std::string csvField(std::string_view text) {
  // A leading TAB or CR hides a formula behind it from a look at the first character only.
  bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                                   text[0] == '\t' || text[0] == '\r');
  bool quoted = formula || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quoted) return std::string(text);
  std::string field = formula ? "\"'" : "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

// A file of its own is gathered and written at the close, unless it holds those bytes already (its
// time then stays); it is opened at once, without emptying it, so that one that cannot be created
// is known from the start.
CsvWriter::CsvWriter(const std::string &path) : path_(path) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    failure_ = errno ? errno : EIO;
    dirsNoteFailed(path_, failure_);
  } else {
    dirsNoteWritten(path_);  // this run's, rewritten or not: the clean-up keeps it
  }
}

CsvWriter::CsvWriter(FILE *stream) : file_(stream), owned_(false) {}

CsvWriter::~CsvWriter() { close(); }

int CsvWriter::close() {
  if (fd_ >= 0 && !closed_) {
    closed_ = true;
    int failed = failure_;
    if (!failed && !filSameBytes(path_.c_str(), gathered_.data(), gathered_.size())) {
      struct stat st;
      if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd_, 0) != 0) failed = errno;
      for (size_t done = 0; !failed && done < gathered_.size();) {
        ssize_t n = write(fd_, gathered_.data() + done, gathered_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failed = n < 0 ? errno : ENOSPC;
        if (n > 0) done += size_t(n);
      }
    }
    if (::close(fd_) != 0 && !failed) failed = errno ? errno : EIO;
    gathered_.clear();
    if (failed && !failure_) {
      failure_ = failed;
      fail();
    }
  }
  if (file_ && !closed_) {
    closed_ = true;
    int failed = failure_;
    errno = 0;
    if (fflush(file_) != 0 || ferror(file_)) failed = failed ? failed : errno ? errno : EIO;
    if (owned_ && fclose(file_) != 0 && !failed) failed = errno ? errno : EIO;
    if (failed && !failure_) {
      failure_ = failed;
      fail();
    }
  }
  return error();
}

// The first failure of a file: noted with the run's output failures, once.
void CsvWriter::fail() {
  if (owned_) dirsNoteFailed(path_, failure_);
}

void CsvWriter::put(const char *bytes, size_t size) {
  if (fd_ >= 0 && !closed_ && !failure_) gathered_.append(bytes, size);
  if (!file_ || closed_ || failure_ || size == 0) return;
  errno = 0;
  if (fwrite(bytes, 1, size, file_) != size) {
    failure_ = errno ? errno : ENOSPC;
    fail();
  }
}

void CsvWriter::separate() {
  if (rowStarted_) put(",", 1);
  rowStarted_ = true;
}

void CsvWriter::text(std::string_view field) {
  separate();
  std::string out = csvField(field);
  put(out.data(), out.size());
}

void CsvWriter::number(long value) {
  separate();
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  put(digits, size_t(end - digits));
}

void CsvWriter::real(double value) {
  separate();
  char digits[400];  // the widest double in "%.2f" takes 313
  int n = snprintf(digits, sizeof digits, "%.2f", value);
  if (n > 0) put(digits, size_t(n) < sizeof digits ? size_t(n) : sizeof digits - 1);
}

void CsvWriter::empty() { separate(); }

void CsvWriter::endRow() {
  put("\n", 1);
  rowStarted_ = false;
}
