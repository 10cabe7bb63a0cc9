// The screen read through Xlib, apart from the toolkit's headers (Xlib's
// macros would clash with them). A failed read is black, never an X error
// that ends the program.
#include "tests/gui/screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// Xlib's default handler ends the program on a protocol error. Returning from this one lets the
// failed request end as a null image.
int ignoreError(Display *, XErrorEvent *) { return 0; }

}  // namespace

std::vector<unsigned char> guiTestScreenPixels(int x, int y, int width, int height) {
  // Zeroed at full size first, so each early return already yields a black picture; negative sizes
  // count as zero.
  std::vector<unsigned char> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 3, 0);
  static Display *display = XOpenDisplay(nullptr);
  if (!display || width <= 0 || height <= 0) return pixels;
  const int screen = DefaultScreen(display);
  // XGetImage fails for a rectangle reaching off the screen, so it is clipped. With x = -5 and
  // width 20, columns 0 to 14 are read.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, DisplayWidth(display, screen));
  const int bottom = std::min(y + height, DisplayHeight(display, screen));
  if (right <= left || bottom <= top) return pixels;
  XErrorHandler previous = XSetErrorHandler(ignoreError);
  XImage *image = XGetImage(display, RootWindow(display, screen), left, top, unsigned(right - left),
                            unsigned(bottom - top), AllPlanes, ZPixmap);
  // Makes pending errors arrive while the ignoring handler is still set.
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image) return pixels;
  for (int row = top; row < bottom; row++) {
    for (int column = left; column < right; column++) {
      const unsigned long pixel = XGetPixel(image, column - left, row - top);
      // Counted from the unclipped corner: with x = -5, screen column 0 lands in column 5.
      unsigned char *at = &pixels[(size_t(row - y) * size_t(width) + size_t(column - x)) * 3];
      // Dividing by the mask scales any channel width to 0..255 without shifting.
      at[0] = (unsigned char)((pixel & image->red_mask) * 255 / std::max(image->red_mask, 1UL));
      at[1] = (unsigned char)((pixel & image->green_mask) * 255 / std::max(image->green_mask, 1UL));
      at[2] = (unsigned char)((pixel & image->blue_mask) * 255 / std::max(image->blue_mask, 1UL));
    }
  }
  XDestroyImage(image);
  return pixels;
}
