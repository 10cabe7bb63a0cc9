// Html: the writer of every page the publisher makes (site pages, the log
// page, the table of contents, metrics pages). One object per output file;
// each call appends its bytes in order, so the caller keeps the nesting. The
// bytes are gathered in memory and written in large pieces: a whole site has
// tens of thousands of small pages, and most go out in a single write. Operations with a flag write the opening form for a
// nonzero flag and the closing form for 0.
//
// A file that already holds the page's bytes is left as it is (its time
// stays): the writer compares what it is given with what the file holds and
// writes only from the first byte that differs, cutting off an old tail.
//
// Pages declare UTF-8: names, paths and source text are written as the bytes
// the database holds. Texts from the database go through text() or the
// operations that escape (title, link text); put/line/printf write unchanged.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

// What a page tells the run's output about its file: created (the clean-up keeps it) and not whole (the run
// counts it as failed). The output folders (publish/dirs) supply these when a run sets up its output;
// unsupplied, pages note nothing.
struct HtmlOutputNotes {
  void (*written)(const std::string &path);
  void (*failed)(const std::string &path, int error);
};
void htmlOutputNotesSupply(const HtmlOutputNotes *notes);
// Files opened ahead of their pages (open_ahead.h): take gives the descriptor of the file it opened
// for the name, read and write, or -1 when the page is to open it itself. Null: none.
void htmlOpenedAheadSupply(int (*take)(const std::string &name));

class Html {
 public:
  // The file name is formatted printf-style; the file is created or truncated.
  // error() is 1 when it cannot be; such a writer writes nothing.
  explicit Html(const char *format, ...) __attribute__((format(printf, 2, 3)));
  ~Html();  // flushes and closes
  Html(const Html &) = delete;
  Html &operator=(const Html &) = delete;

  // 1 when the file could not be created or a write to it failed (a full disk);
  // after a failed write nothing more is written.
  int error() const { return fd_ < 0 || failure_ ? 1 : 0; }
  int errorNumber() const { return failure_; }  // errno of the failure (0: none)
  const char *fileName() const { return name_.c_str(); }
  void flush();  // writes what is gathered
  // Writes the rest and closes the file; 0, or 1 when the page is not whole on
  // disk (not created, a write or the close failed). Later calls answer the same.
  int close();

  // Raw output.
  void put(const char *text);
  void write(const char *text);
  void newline();
  void line(const char *text);
  void lineBreak(const char *text);
  void printf(const char *format, ...) __attribute__((format(printf, 2, 3)));
  void text(const char *text);               // escaped
  static char *convert(const char *text);    // escaped new text (memFree); null gives null

  // Tags.
  void doctype(int variant);  // 0 strict, 1 transitional, 2 frameset
  void html(int open);
  void head(int open);
  void title(const char *format, ...) __attribute__((format(printf, 2, 3)));  // escaped
  void metaCharset();
  void body(int open);
  void pre(int open);
  void bold(int open);
  void italic(int open);
  void underline(int open);
  void font(int open);
  void fontWith(int open, const char *attributes);
  void div(int open);
  void divWith(int open, const char *attributes);
  void center(int open);
  void ul(int open);
  void li(int open);
  void br();
  void link(const char *href, const char *text, const char *target);  // text escaped
  void linkNew(const char *href, const char *text);
  void imageLink(const char *href, const char *image);
  void mailLink(const char *address, const char *text);
  void option(const char *value, const char *text, int selected);
  void script(const char *source);
  void scriptBlock(int open);
  void comment(const char *format, ...) __attribute__((format(printf, 2, 3)));
  void button(const char *value, const char *handler);
  void area(int x1, int y1, int x2, int y2, const char *href, const char *alternative);
  void quote();

 private:
  void out(std::string_view bytes);
  void writeAll(std::string_view bytes);  // to the file at the offset reached, unless it holds them already
  bool holds(std::string_view bytes);     // the file holds these bytes at the offset reached
  void countFailure();  // once per page, with the run's output failures (HtmlOutputNotes::failed)
  int fd_ = -1;
  bool closed_ = false;
  bool counted_ = false;
  int failure_ = 0;  // errno of the first failed create, write or close
  std::string name_;
  std::string buffer_;  // bytes not yet written
  off_t offset_ = 0;     // bytes of the page handed to the file so far
  off_t existing_ = 0;   // size of the file found at the open
  bool comparing_ = false;  // every byte so far was already there
  bool regular_ = false;    // a regular file (written by offset), not a device or pipe
};
