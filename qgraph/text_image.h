// Text measuring by bitmaps: a device base that measures texts with gd and
// FreeType as the raster device does, and renders a text into a small gd
// bitmap when a host that paints texts itself asks for its pixels. At most
// 1000 rendered bitmaps are kept, newest first, so memory stays bounded.
#pragma once
#include <gd.h>

#include <list>
#include <vector>

#include "qgraph/device.h"

namespace Graph {

class TextImage : public Device {
 public:
  // A font file found for a family, with the family that was asked for.
  class FamilyFont : public Device::Font {
   public:
    FamilyFont(const char *file, const char *family, int size, int style);
    ~FamilyFont() override;
    const char *GetFamily() const { return family; }

   private:
    char *family;
  };

  class Bitmap : public Device::Text {
   public:
    Bitmap(const char *string, Font *font, int width, int height, Color *color, Color *background,
           int antiAliased, int left, int ascent);
    ~Bitmap() override;
    gdImagePtr GetImage() const { return image; }  // null until rendered, and once evicted
    int GetUseCount() const { return useCount; }
    int IsAntiAliased() const { return antiAliased; }

   private:
    friend class TextImage;
    friend class Device;
    gdImagePtr image = nullptr;
    int useCount = 0;
    int antiAliased;
    int left, ascent;                // where gd puts the text's left edge and first baseline
    std::vector<Color *> colorTable;  // one device colour per palette entry, made on first use
    bool cached = false;
    std::list<Bitmap *>::iterator place;
  };

  static constexpr int kBitmapCacheSize = 1000;

  explicit TextImage(int antiAliasing);
  ~TextImage() override;

  Font *NewFont(const char *name, int size, int style) override;
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override;

  // The text's bitmap with its image, its use count raised; null for a text that is not one.
  Bitmap *AcquireBitmap(Text *text);
  void ReleaseBitmap(Bitmap *bitmap);  // at a use count of 0 the image goes back to the cache
  int CachedBitmaps() const { return int(cache.size()); }

 private:
  std::list<Bitmap *> cache;  // released bitmaps holding an image, newest first
  int antiAliasing;

  void Render(Bitmap *bitmap);
};

}  // namespace Graph
