// Comma-separated files: the one writer of every .csv file the publisher
// makes. Fields follow RFC 4180: a field holding a comma, a double quote or a
// line end is quoted with its quotes doubled, so a C++ name such as
// "operator," keeps its column. A text that a spreadsheet would evaluate as a
// formula (beginning with '=', '+', '-' or '@') is quoted with a leading "'",
// so it shows as text. Numbers go out bare: whole numbers as they are, reals
// with two decimals.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class CsvWriter {
 public:
  // Created when missing; error() is 1 when it cannot be. Written at the close, unless it holds the
  // same bytes already.
  explicit CsvWriter(const std::string &path);
  explicit CsvWriter(FILE *stream);              // an open stream (standard output), flushed but not closed
  ~CsvWriter();                                  // closes the file it created
  CsvWriter(const CsvWriter &) = delete;
  CsvWriter &operator=(const CsvWriter &) = delete;

  // 1 when the file could not be created or a write to it failed (a full disk); after a failed
  // write nothing more is written.
  int error() const { return (!file_ && fd_ < 0) || failure_ ? 1 : 0; }
  int errorNumber() const { return failure_; }  // errno of the failure (0: none)
  // Writes the rest and closes the file (flushes a stream it did not open); 0, or 1 when the file
  // is not whole (not created, a write, the flush or the close failed). Later calls answer the same.
  int close();
  void text(std::string_view field);  // a text field, quoted as needed
  void number(long value);
  void real(double value);            // "%.2f"
  void empty();                       // a field with nothing in it
  void endRow();                      // "\n"; the next field begins a row

 private:
  void separate();
  void put(const char *bytes, size_t size);
  void fail();
  FILE *file_ = nullptr;  // a stream given
  int fd_ = -1;           // a file of its own, written from gathered_ at the close
  std::string gathered_;
  std::string path_;
  bool owned_ = true;
  bool closed_ = false;
  bool rowStarted_ = false;
  int failure_ = 0;
};

std::string csvField(std::string_view text);  // a text field as it goes into the file
