// The page writer: a thin layer of tag emitters over a buffer of its own.
// It keeps no document model; a file that cannot be created, and a write or
// close that fails (a full disk), only set the error flag, which the callers
// read when they open and when they close a page: most pages go out in one
// write when they are closed, so a page that fails mid-way is known only then.
#include "publish/html.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdarg>

#include "base/mem.h"
#include "publish/escape.h"
#include "publish/text_format.h"

namespace {
const HtmlOutputNotes *outputNotes = nullptr;
int (*openedAhead)(const std::string &name) = nullptr;
}  // namespace

void htmlOutputNotesSupply(const HtmlOutputNotes *notes) { outputNotes = notes; }
void htmlOpenedAheadSupply(int (*take)(const std::string &name)) { openedAhead = take; }

Html::Html(const char *format, ...) {
  va_list args;
  va_start(args, format);
  name_ = fmtV(format, args);
  va_end(args);
  if (!name_.empty() && openedAhead) fd_ = openedAhead(name_);
  if (!name_.empty() && fd_ < 0) fd_ = open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0 && errno == EACCES && !name_.empty())  // one that may be written and not read: made anew
    fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) failure_ = name_.empty() ? ENOENT : errno;
  struct stat st;
  regular_ = fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  if (regular_ && (fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDWR) {
    existing_ = st.st_size;
    comparing_ = existing_ > 0;
  }
  if (fd_ >= 0 && outputNotes) outputNotes->written(name_);  // new: the run's clean-up keeps it
  if (fd_ < 0) countFailure();
}

Html::~Html() { close(); }

namespace {
const size_t kWriteAt = 64 * 1024;  // a larger page goes out in pieces of about this size
}  // namespace

int Html::close() {
  if (fd_ >= 0 && !closed_) {
    flush();
    closed_ = true;
    // An old tail beyond the page goes; a page that held the same bytes throughout keeps its time.
    if (!failure_ && regular_ && existing_ > offset_ && ftruncate(fd_, offset_) != 0) failure_ = errno;
    if (::close(fd_) != 0 && !failure_) failure_ = errno;
    if (failure_) countFailure();
  }
  return error();
}

void Html::countFailure() {
  if (counted_) return;
  counted_ = true;
  if (outputNotes) outputNotes->failed(name_, failure_);
}

void Html::out(std::string_view bytes) {
  if (fd_ < 0 || closed_ || failure_ || bytes.empty()) return;
  if (bytes.size() >= kWriteAt) {
    // A large piece (a whole list page built by its caller) goes out from where it is, not copied.
    flush();
    writeAll(bytes);
    return;
  }
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteAt) flush();
}

bool Html::holds(std::string_view bytes) {
  if (offset_ + off_t(bytes.size()) > existing_) return false;
  char piece[16 * 1024];
  for (size_t at = 0; at < bytes.size();) {
    size_t want = std::min(sizeof piece, bytes.size() - at);
    ssize_t n = pread(fd_, piece, want, offset_ + off_t(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || memcmp(piece, bytes.data() + at, size_t(n)) != 0) return false;
    at += size_t(n);
  }
  return true;
}

void Html::writeAll(std::string_view bytes) {
  if (comparing_ && holds(bytes)) {
    offset_ += off_t(bytes.size());
    return;
  }
  comparing_ = false;
  size_t done = 0;
  while (done < bytes.size() && !failure_) {
    ssize_t n = regular_ ? ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset_)
                         : ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure_ = errno;
    if (n == 0) failure_ = ENOSPC;  // no progress on a regular file: the disk is full
    if (n > 0) {
      done += size_t(n);
      offset_ += off_t(n);
    }
  }
}

void Html::flush() {
  if (fd_ < 0 || closed_) return;
  writeAll(buffer_);
  buffer_.clear();
}

void Html::put(const char *text) {
  if (text) out(text);
}
void Html::write(const char *text) { put(text); }
void Html::newline() { out("\n"); }
void Html::line(const char *text) {
  put(text);
  out("\n");
}
void Html::lineBreak(const char *text) {
  put(text);
  out("\n<br>\n");
}

void Html::printf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  out(fmtV(format, args));
  va_end(args);
}

void Html::text(const char *text) {
  if (text) out(escHtml(text));
}

char *Html::convert(const char *text) { return escHtmlNew(text); }

void Html::doctype(int variant) {
  static const char *const kinds[] = {"", " Transitional", " Frameset"};
  static const char *const dtds[] = {"http://www.w3.org/TR/html4/strict.dtd", "http://www.w3.org/TR/html4/loose.dtd",
                                     "http://www.w3.org/TR/html4/frameset.dtd"};
  if (variant < 0 || variant > 2) variant = 0;
  out("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01");
  out(kinds[variant]);
  out("//EN\" \"");
  out(dtds[variant]);
  out("\">");
}

void Html::html(int open) {
  if (open) {
    doctype(0);
    out("\n<html>");
  } else {
    out("</html>\n");
  }
}
void Html::head(int open) { out(open ? "<head>" : "</head>\n"); }

void Html::title(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = fmtV(format, args);
  va_end(args);
  out("\n<title>" + escHtml(text) + "</title>\n");
}

void Html::metaCharset() { out("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"); }
void Html::body(int open) { out(open ? "<body bgcolor='#ffffff' TEXT='#000000'>" : "</body>"); }
void Html::pre(int open) { out(open ? "<pre>" : "</pre>\n"); }
void Html::bold(int open) { out(open ? "<b>" : "</b>"); }
void Html::italic(int open) { out(open ? "<i>" : "</i>"); }
void Html::underline(int open) { out(open ? "<u>" : "</u>"); }
void Html::font(int open) { out(open ? "<font>" : "</font>"); }
void Html::fontWith(int open, const char *attributes) {
  if (!open) return out("</font>");
  out(attributes ? std::string("<font ") + attributes + ">" : std::string("<font>"));
}
void Html::div(int open) { out(open ? "<div>" : "</div>"); }
void Html::divWith(int open, const char *attributes) {
  if (!open) return out("</div>");
  out(attributes ? std::string("<div ") + attributes + ">" : std::string("<div>"));
}
void Html::center(int open) { out(open ? "<div align='center'>" : "</div>\n"); }
void Html::ul(int open) { out(open ? "<ul>" : "</ul>"); }
void Html::li(int open) { out(open ? "<li>" : "</li>\n"); }
void Html::br() { out("<br>\n"); }

void Html::link(const char *href, const char *text, const char *target) {
  out("<a href='");
  out(href ? href : "");
  out("' target='");
  out(target ? target : "");
  out("'>");
  out(escHtml(text ? text : ""));
  out("</a>");
}
void Html::linkNew(const char *href, const char *text) { link(href, text, "_blank"); }
void Html::imageLink(const char *href, const char *image) {
  out(fmt("<a href='%s'><img src='%s'></a>", href ? href : "", image ? image : ""));
}
void Html::mailLink(const char *address, const char *text) {
  out(fmt("<a href='mailto:%s'>%s</a>", address ? address : "", text ? text : ""));
}
void Html::option(const char *value, const char *text, int selected) {
  out(fmt("<OPTION %sVALUE='%s'>%s\n", selected ? "SELECTED " : "", value ? value : "", text ? text : ""));
}
void Html::script(const char *source) {
  out("<script language='JavaScript' src='");
  out(source ? source : "");
  out("'></script>\n");
}
void Html::scriptBlock(int open) { out(open ? "<script language='JavaScript'>\n" : "</script>\n"); }

void Html::comment(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = fmtV(format, args);
  va_end(args);
  out("<!-- " + text + " -->\n");
}

void Html::button(const char *value, const char *handler) {
  out(fmt("<input type='button' value='%s' onClick='%s'>", value ? value : "", handler ? handler : ""));
}
void Html::area(int x1, int y1, int x2, int y2, const char *href, const char *alternative) {
  out(fmt("<AREA SHAPE='rect' COORDS='%d,%d,%d,%d' HREF=\"%s\" ALT='%s'>\n", x1, y1, x2, y2, href ? href : "",
          alternative ? alternative : ""));
}
void Html::quote() { out("\""); }
