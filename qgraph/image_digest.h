// Digests of laid-out diagrams: everything the image export's painters read
// of a tree or declaration diagram (boxes, texts, shapes, lines, colours),
// the drawing properties, the font and the image format, in one MD5 text.
// Two diagrams with the same digest paint the same image, so a publisher
// that keeps the digest of each image it wrote can leave an image alone
// whose diagram did not change, without painting or encoding it.
#pragma once

#include <cstddef>
#include <string>

#include "base/md5.h"

struct Diagram;

// An MD5 digest of a list of fields: numbers as text with a separator, texts with their length
// (null apart from empty), so that no two lists of fields give the same bytes.
class DigestText {
 public:
  DigestText() { MD5Init(&context_); }
  DigestText &operator<<(long long number);
  DigestText &text(const char *value);
  void bytes(const void *data, size_t size);
  std::string hex();  // 32 hex digits; ends the digest

 private:
  MD5_CTX context_;
};

// 32 hex digits; "" for a diagram that paints nothing (no layout, no size).
std::string qgr_DiagramDigest(Diagram *diagram, const char *path);
// What every digest also depends on and no diagram holds: the painting code (the file it was loaded
// from, by size and time), the gd and zlib versions and this digest's own form.
std::string qgr_DigestVersion();
