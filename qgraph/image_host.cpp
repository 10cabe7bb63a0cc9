// The image export's host and font: texts are measured with gd's TrueType engine in the font the
// layout's last set-font call chose.
#include "qgraph/image_host.h"

#include <gd.h>

#include <string>
#include <unordered_map>
#include <utility>

#include "qgraph/font_file.h"

namespace {

// The font state every ImageDiagHost shares: the layout's last set-font call.
bool fontFound = false;
std::string fontFile;
int fontSize = 10;

}  // namespace

int ImageDiagHost::FontSize() { return fontSize; }

void ImageDiagHost::SetFont(const char *family, int size) {
  const char *found = qgr_FontFind(family);
  fontFound = found != nullptr;
  fontFile = found ? found : "";
  fontSize = size > 0 ? size : 10;
}

void ImageDiagHost::TextSize(const char *text, int *width, int *height, int, int) {
  qgr_TextSize(text, width, height);
}

const char *ImageDiagHost::CurrentFontFile() { return fontFound ? fontFile.c_str() : nullptr; }

int ImageDiagHost::CurrentFontSize() { return fontSize; }

// ---- fonts ----

const char *qgr_FontLocate(const char *name) { return graphFontFileFind(name); }

const char *qgr_FontFind(const char *name) {
  for (const char *candidate : {name, "default.ttf", "times.ttf", "cetus.ttf"})
    if (const char *path = qgr_FontLocate(candidate)) return path;
  return nullptr;
}

void qgr_TextSize(const char *text, int *width, int *height) {
  *width = *height = 0;
  const char *font = ImageDiagHost::CurrentFontFile();
  const int size = ImageDiagHost::CurrentFontSize();
  if (text == nullptr || *text == '\0' || font == nullptr || size == 0) return;
  // The painter draws the texts the layout measured: each is measured once. Bounded, as a
  // publishing run measures the texts of every entity.
  static std::unordered_map<std::string, std::pair<int, int>> measured;
  std::string key = std::string(font) + '\0' + std::to_string(size) + '\0' + text;
  if (auto found = measured.find(key); found != measured.end()) {
    *width = found->second.first;
    *height = found->second.second;
    return;
  }
  int box[8];
  if (gdImageStringFT(nullptr, box, 0, const_cast<char *>(font), size, 0.0, 0, 0, const_cast<char *>(text)))
    return;
  *width = box[2] - box[6];
  *height = box[3] - box[7];
  if (measured.size() >= 20000) measured.clear();
  measured.emplace(std::move(key), std::make_pair(*width, *height));
}
