// The largest image the drawing devices and the image export make: scripts
// and views choose the size, so it is bounded before anything is allocated.
#pragma once
#include <cstdint>

constexpr int64_t QGR_IMAGE_MAX_SIDE = 65500;          // pixels, either side
constexpr int64_t QGR_IMAGE_MAX_AREA = 64LL << 20;     // pixels, 64 Mi

// 1 when an image of width × height may be made.
inline int qgrImageSizeAllowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= QGR_IMAGE_MAX_SIDE && height <= QGR_IMAGE_MAX_SIDE &&
         width * height <= QGR_IMAGE_MAX_AREA;
}
