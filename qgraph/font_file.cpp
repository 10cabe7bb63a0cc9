// Font-file lookup. A name is tried as given, as a TrueType file, below the
// install home and among the install home's fonts; the Windows fonts folder
// is tried only where "windir" names one. Names compare byte-exact, as the
// file system does, except among the install home's fonts, where a name not
// found exactly is tried again without case ("Times" finds times.ttf).
#include "qgraph/font_file.h"

#include <cstdlib>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/zothome.h"

namespace {

std::string found;  // the answer of the last lookup

bool foundFile(const std::string &path) {
  if (!filIsFile(path.c_str())) return false;
  found = path;
  return true;
}

// "windir" as spelled, then in upper case.
const char *windowsFolder() {
  const char *value = std::getenv("windir");
  if (value == nullptr || *value == '\0') value = std::getenv("WINDIR");
  return value && *value ? value : nullptr;
}

std::string ttfName(const char *name) {
  char *out = nullptr;
  filName(nullptr, name, "ttf", &out);
  std::string result = out ? out : "";
  memFree(out, "graphFontFileFind");
  return result;
}

std::string homePath(const char *directory, const char *name) {
  char *out = nullptr;
  if (directory)
    zothomeBuildName(directory, name, &out);
  else
    zothomeBuildFile(name, &out);
  std::string result = out ? out : "";
  memFree(out, "graphFontFileFind");
  return result;
}

bool findInFonts(const std::string &ttf) {
  const std::string path = homePath("conf/qorvex/fonts", ttf.c_str());
  if (foundFile(path)) return true;
  char *onDisk = filMakeRealCase(path.c_str(), nullptr);  // the retry without case
  bool ok = onDisk && foundFile(onDisk);
  memFree(onDisk, "graphFontFileFind");
  return ok;
}

}  // namespace

const char *graphFontFileFind(const char *name) {
  if (name == nullptr || *name == '\0') return nullptr;
  if (filNameIsAbs(name)) return foundFile(name) ? found.c_str() : nullptr;
  const std::string ttf = ttfName(name);
  if (foundFile(name) || foundFile(ttf) || foundFile(homePath(nullptr, name)) || findInFonts(ttf))
    return found.c_str();
  if (const char *windows = windowsFolder()) {
    const std::string fonts = std::string(windows) + filSeparator() + "fonts" + filSeparator();
    if (foundFile(fonts + filNameShort(name)) || foundFile(fonts + filNameShort(ttf.c_str())))
      return found.c_str();
  }
  return nullptr;
}

const char *graphFontStyleVariant(const char *name, int bold, int italic) {
  const std::string base = name ? name : "";
  const char *suffixes[5];
  int n = 0;
  if (bold && italic) suffixes[n++] = "bi";
  if (bold) suffixes[n++] = "b", suffixes[n++] = "bd";
  if (italic) suffixes[n++] = "i";
  suffixes[n++] = "";
  for (int i = 0; i < n; ++i)
    if (const char *path = graphFontFileFind((base + suffixes[i]).c_str())) return path;
  return nullptr;
}

const char *graphFontLocate(const char *family, int bold, int italic) {
  if (family == nullptr) family = "";
  const char *candidates[6];
  int n = 0;
  candidates[n++] = family;
  if (strICmp(family, "courier") == 0) candidates[n++] = "cour";
  if (strICmp(family, "helvetica") == 0) candidates[n++] = "arial";
  for (const char *fallback : {"default", "times", "cetus"}) candidates[n++] = fallback;
  for (int i = 0; i < n; ++i)
    if (const char *path = graphFontStyleVariant(candidates[i], bold, italic)) return path;
  found = family;
  return found.c_str();
}
