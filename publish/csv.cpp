// The comma-separated writer: quoting by RFC 4180 and a guard against
// spreadsheet formulas; see csv.h. Rows end with a bare line feed, as the
// publisher's other text files do.
#include "publish/csv.h"

#include <cerrno>
#include <charconv>
#include <cstring>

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

CsvWriter::CsvWriter(const std::string &path) : path_(path) {
  file_ = fopen(path.c_str(), "w");
  if (!file_) {
    failure_ = errno ? errno : EIO;
    dirsNoteFailed(path_, failure_);
  }
}

CsvWriter::CsvWriter(FILE *stream) : file_(stream), owned_(false) {}

CsvWriter::~CsvWriter() { close(); }

int CsvWriter::close() {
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
