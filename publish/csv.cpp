// The comma-separated writer: quoting by RFC 4180 and a guard against
// spreadsheet formulas; see csv.h. Rows end with a bare line feed, as the
// publisher's other text files do.
#include "publish/csv.h"

#include <charconv>

std::string csvField(std::string_view text) {
  bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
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

CsvWriter::CsvWriter(const std::string &path) { file_ = fopen(path.c_str(), "w"); }

CsvWriter::CsvWriter(FILE *stream) : file_(stream), owned_(false) {}

CsvWriter::~CsvWriter() {
  if (!file_) return;
  if (owned_)
    fclose(file_);
  else
    fflush(file_);
}

void CsvWriter::separate() {
  if (file_ && rowStarted_) fputc(',', file_);
  rowStarted_ = true;
}

void CsvWriter::text(std::string_view field) {
  separate();
  if (!file_) return;
  std::string out = csvField(field);
  fwrite(out.data(), 1, out.size(), file_);
}

void CsvWriter::number(long value) {
  separate();
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  if (file_) fwrite(digits, 1, size_t(end - digits), file_);
}

void CsvWriter::real(double value) {
  separate();
  if (file_) fprintf(file_, "%.2f", value);
}

void CsvWriter::empty() { separate(); }

void CsvWriter::endRow() {
  if (file_) fputc('\n', file_);
  rowStarted_ = false;
}
