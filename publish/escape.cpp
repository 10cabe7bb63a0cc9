// Escaping of names, paths and source text for pages and file names. Bytes
// are taken as they stand in the database (UTF-8 on this platform); only the
// characters that mean something to HTML, to a script or to the file system
// are changed.
#include "publish/escape.h"

#include "base/mem.h"

std::string escHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '/': out += "&#47;"; break;
      case '+': out += "&#43;"; break;
      case '\\': out += "&#92;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string escJsString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escJsStringAppend(out, text);
  return out;
}

void escJsStringAppend(std::string &out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  // Runs of bytes that stand as they are go out in one append; whole trees of a site pass through here.
  size_t plain = 0;
  auto flush = [&](size_t end) { out.append(text.data() + plain, end - plain); };
  for (size_t i = 0; i < text.size(); i++) {
    unsigned char c = (unsigned char)text[i];
    if (c >= 0x20 && c != 0x7F && c != '\'' && c != '"' && c != '\\' && c != '<' && c != 0xE2) continue;
    if (c == '\'' || c == '"' || c == '\\') {
      flush(i);
      out += '\\';
      out += char(c);
    } else if (c == '\n') {
      flush(i);
      out += "\\n";
    } else if (c == '\r') {
      flush(i);
      out += "\\r";
    } else if (c == '<') {
      if (i + 1 >= text.size() || text[i + 1] != '/') continue;
      flush(i);
      out += "<\\/";
      i++;
    } else if (c == 0xE2) {
      if (i + 2 >= text.size() || (unsigned char)text[i + 1] != 0x80 ||
          ((unsigned char)text[i + 2] != 0xA8 && (unsigned char)text[i + 2] != 0xA9))
        continue;
      // U+2028 and U+2029 end a line inside a script's string literal.
      flush(i);
      out += (unsigned char)text[i + 2] == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {  // the other control characters
      flush(i);
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    plain = i + 1;
  }
  flush(text.size());
}

std::string escPathComponent(std::string_view text) {
  if (text.empty()) return "_";
  std::string out;
  if (text == "." || text == "..") out += '_';
  for (char c : text) out += (c == '/' || c == '\\' || (unsigned char)c < 0x20 || c == 0x7F) ? '_' : c;
  return out;
}

std::string escHref(std::string_view component) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : component) {
    unsigned char c = (unsigned char)ch;
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

namespace {
char *newText(const std::string &s) { return (char *)memAllocCopy(s.c_str(), s.size() + 1, "escape"); }
}  // namespace

char *escHtmlNew(const char *text) { return text ? newText(escHtml(text)) : nullptr; }
char *escJsStringNew(const char *text) { return text ? newText(escJsString(text)) : nullptr; }
char *escPathComponentNew(const char *text) { return text ? newText(escPathComponent(text)) : nullptr; }
