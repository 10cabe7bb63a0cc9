// XML text escaping: one routine for every XML file the drawing devices write.
#include "qgraph/xml_text.h"

#include <cstddef>

namespace {

// The length of the valid UTF-8 sequence at p that XML allows, or 0.
int sequenceLength(const unsigned char *p) {
  const unsigned char b = p[0];
  if (b < 0x80) return b >= 0x20 && b != 0x7f ? 1 : b == '\t' || b == '\n' ? 1 : 0;
  auto cont = [&](int i, unsigned char low, unsigned char high) { return p[i] >= low && p[i] <= high; };
  if (b >= 0xc2 && b <= 0xdf) return cont(1, 0x80, 0xbf) ? 2 : 0;
  if (b >= 0xe0 && b <= 0xef) {
    const unsigned char low = b == 0xe0 ? 0xa0 : 0x80, high = b == 0xed ? 0x9f : 0xbf;
    if (!cont(1, low, high) || !cont(2, 0x80, 0xbf)) return 0;
    return b == 0xef && p[1] == 0xbf && p[2] >= 0xbe ? 0 : 3;  // U+FFFE and U+FFFF are no characters
  }
  if (b >= 0xf0 && b <= 0xf4) {
    const unsigned char low = b == 0xf0 ? 0x90 : 0x80, high = b == 0xf4 ? 0x8f : 0xbf;
    return cont(1, low, high) && cont(2, 0x80, 0xbf) && cont(3, 0x80, 0xbf) ? 4 : 0;
  }
  return 0;
}

}  // namespace

void xmlAppendEscaped(std::string &out, const char *text) {
  const auto *p = reinterpret_cast<const unsigned char *>(text ? text : "");
  while (*p) {
    const int n = sequenceLength(p);
    if (n == 0) {
      out += '?';
      ++p;
      continue;
    }
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.append(reinterpret_cast<const char *>(p), size_t(n));
    }
    p += n;
  }
}

