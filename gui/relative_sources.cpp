// Relative entries of the sources tree.
#include "gui/relative_sources.h"

#include <cstring>

#include "base/file.h"
#include "base/mem.h"
#include "qdb/index/open_database.h"
#include "project/settings.h"

// Turns paths of project files into tree entries marked by a text prefix, and turns such entries
// back into plain or absolute paths. Each conversion tests for the prefix, so text already in the
// wanted form is just copied. The list functions run the single ones through one helper, which
// also frees their results.
const char kGuiRelativeSources[] = "RELATIVE SOURCES/";

namespace {

// sizeof counts the closing null too: 18 - 1 gives 17, the offset of the text after the prefix.
constexpr size_t kPrefix = sizeof kGuiRelativeSources - 1;

char *copied(const char *text) { return text ? memString(text, "guiRelativeSources") : nullptr; }

// A null from convert becomes an empty string, so row n of the result still answers row n of the
// input.
std::vector<std::string> each(const std::vector<std::string> &list, char *(*convert)(const char *)) {
  std::vector<std::string> converted;
  for (const std::string &entry : list) {
    char *text = convert(entry.c_str());
    converted.emplace_back(text ? text : "");
    memFree(text, "guiRelativeSources");
  }
  return converted;
}

}  // namespace

int guiIsRelativeSource(const char *text) {
  return text && std::strncmp(text, kGuiRelativeSources, kPrefix) == 0 ? 1 : 0;
}

char *guiStripRelativeSource(const char *text) {
  return copied(guiIsRelativeSource(text) ? text + kPrefix : text);
}

char *guiMakeRelativeSource(const char *path) {
  if (!path) return nullptr;
  if (guiIsRelativeSource(path)) return copied(path);
  const char *relative = qdb_pRelativeName(path, nullptr, 1);
  // Without a relative name the path follows the prefix unchanged.
  return copied((std::string(kGuiRelativeSources) + (relative ? relative : path)).c_str());
}

char *guiSourceDisplayName(const char *path) {
  if (!path) return nullptr;
  if (guiIsRelativeSource(path) || !qdb_pFileNotInProject(path)) return copied(path);
  return guiMakeRelativeSource(path);
}

char *guiRelativeSourceToAbsolute(const char *text) {
  if (!guiIsRelativeSource(text)) return copied(text);
  const char *rest = text + kPrefix;
  if (*rest) return copied(qdb_pAbsoluteName(rest));
  // The entry alone stands for the project's folder (the absolute name of "." would keep the dot).
  const std::string database = qdb_pDatabasePath() ? qdb_pDatabasePath() : "";
  // With "/" as separator, "/work/app.db" gives "/work", while "/app.db" has its separator at 0
  // and keeps it as "/". No separator gives null.
  const size_t cut = database.rfind(filSeparator());
  return cut == std::string::npos ? nullptr : copied(database.substr(0, cut == 0 ? 1 : cut).c_str());
}

std::vector<std::string> guiStripRelativeSources(const std::vector<std::string> &list) {
  return each(list, guiStripRelativeSource);
}

std::vector<std::string> guiMakeRelativeSources(const std::vector<std::string> &list) {
  return each(list, guiMakeRelativeSource);
}

std::vector<std::string> guiSourceDisplayNames(const std::vector<std::string> &list) {
  return each(list, guiSourceDisplayName);
}

std::vector<std::string> guiRelativeSourcesToAbsolute(const std::vector<std::string> &list) {
  return each(list, guiRelativeSourceToAbsolute);
}
