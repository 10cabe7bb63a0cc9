// Font lookup for graphviz graphs. Only successful lookups are cached, so a
// font installed later is still found; an absolute name that does not exist
// is refused at once rather than answered by a fallback face.
#include "qgraph/font_locate.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"

namespace {

std::unordered_map<std::string, std::string> &cache() {
  static auto *paths = new std::unordered_map<std::string, std::string>;  // lives for the process
  return *paths;
}

std::string located;   // the answer of the last uncached lookup
std::string joined;    // font_locate_dir's buffer

bool isAbsolute(const char *name) { return name[0] == '/' || name[0] == '\\' || std::strchr(name, ':'); }

// "windir" as spelled, then in upper case.
const char *windowsFolder() {
  const char *value = std::getenv("windir");
  if (value == nullptr || *value == '\0') value = std::getenv("WINDIR");
  return value && *value ? value : nullptr;
}

std::string withExtension(const char *name, const char *extension) {
  if (!extension) return name;
  std::string path = name;
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path + "." + extension;
}

const char *inHomeFonts(const std::string &name) {
  char *folder = nullptr;
  zothomeBuildDir("conf/qorvex/fonts", &folder);
  std::string directory = folder ? folder : "";
  memFree(folder, "font_locate_ext");
  if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) directory.pop_back();
  if (const char *path = font_locate_dir(name.c_str(), directory.c_str())) return path;
  // The devices' rule for the fonts folder: a name not found exactly is tried without case.
  char *onDisk = fil_NameOnDisk(directory.c_str(), name.c_str());
  const char *path = onDisk ? font_locate_dir(onDisk, directory.c_str()) : nullptr;
  memFree(onDisk, "font_locate_ext");
  return path;
}

}  // namespace

const char *font_locate_dir(const char *name, const char *directory) {
  if (!name || !directory) return nullptr;
  joined = std::string(directory) + "/" + name;
  return filIsFile(joined.c_str()) ? joined.c_str() : nullptr;
}

const char *font_locate_ext(const char *name, const char *extension) {
  if (!name || !*name) return nullptr;
  const std::string path = withExtension(name, extension);
  if (filIsFile(path.c_str())) {
    joined = path;
    return joined.c_str();
  }
  if (const char *windows = windowsFolder()) {
    const std::string fonts = std::string(windows) + filSeparator() + "fonts";
    if (const char *found = font_locate_dir(path.c_str(), fonts.c_str())) return found;
  }
  return inHomeFonts(path);
}

const char *font_locate(const char *name) {
  if (!name) return nullptr;
  auto hit = cache().find(name);
  if (hit != cache().end()) return hit->second.c_str();
  if (isAbsolute(name) && !filExists(name)) return nullptr;
  static const char *const extensions[] = {"ttf", "pfa", "pfb", "dfont"};
  const char *found = font_locate_ext(name, nullptr);
  for (const char *base : {name, "default", "times"})
    for (const char *extension : extensions)
      if (!found) found = font_locate_ext(base, extension);
  if (!found) found = font_locate_ext("cetus", "ttf");
  if (!found) return nullptr;
  located = found;
  cache()[name] = located;
  return located.c_str();
}
