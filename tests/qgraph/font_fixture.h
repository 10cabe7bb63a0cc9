// The build tree's install home with its fonts, and a face's metrics read
// with FreeType, for the drawing tests.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>

#include "base/zothome.h"
#include "tests/base/test_support.h"

inline const std::string kBuildHome = QORVEX_BUILD_HOME;

// Line height and ascent of a face in whole pixels at a size and 96 dpi.
struct FaceMetrics {
  int lineHeight = 0, ascent = 0;
};
inline FaceMetrics faceMetrics(const std::string &file, int size) {
  FaceMetrics m;
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return m;
  FT_Face face;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    if (FT_Set_Char_Size(face, 0, size * 64, 96, 96) == 0) {
      m.lineHeight = int((face->size->metrics.height + 32) / 64);
      m.ascent = int((face->size->metrics.ascender + 32) / 64);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return m;
}

// Tests that draw texts use the build tree as the install home, and write into a temporary folder.
class BuildHome : public testing::Test {
 protected:
  void SetUp() override { zothomeSet(kBuildHome.c_str()); }
  static std::string Font(const char *name) { return kBuildHome + "/conf/qorvex/fonts/" + name; }
  TempDir dir;
};
