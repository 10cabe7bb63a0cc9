// Digests of laid-out diagrams: everything the image export's painters read
// of a tree or declaration diagram (boxes, texts, shapes, lines, colours),
// the drawing properties, the font and the image format, in one MD5 text.
// Two diagrams with the same digest paint the same image, so a publisher
// that keeps the digest of each image it wrote can leave an image alone
// whose diagram did not change, without painting or encoding it.
#pragma once

#include <string>

struct Diagram;

// 32 hex digits; "" for a diagram that paints nothing (no layout, no size).
std::string qgr_DiagramDigest(Diagram *diagram, const char *path);
// What every digest also depends on and no diagram holds: the painting code (the file it was loaded
// from, by size and time), the gd and zlib versions and this digest's own form.
std::string qgr_DigestVersion();
