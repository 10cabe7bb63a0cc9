// The pixels of a rectangle of the X screen, read from the server at the
// moment of the call. (Reading through the toolkit's screen context gives the
// pixels of its first read again after that.)
#pragma once

#include <vector>

// Red, green and blue of each pixel, row by row; parts off the screen, or every pixel without a display,
// read as black.
std::vector<unsigned char> guiTestScreenPixels(int x, int y, int width, int height);
