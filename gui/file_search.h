// Lists, directories and the letter case of paths, as the GUI's windows use
// them. Paths are in the file module's form (its separator, filSeparator);
// every returned text is a new copy that the caller frees with memFree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The items of a text separated by ",", ";", "|" or blanks; no empty items.
std::vector<std::string> guiSplitList(const char *text);
int guiPathDepth(const char *path);  // the number of separators; 0 for null or ""

// Appends "<directory>/<name>" for every entry that is not a directory (links followed) and
// matches a pattern without regard to case, pattern by pattern; a file matching two patterns
// comes twice. One trailing separator of the directory is ignored; "" adds nothing.
void guiFindFiles(const char *directory, std::vector<std::string> &result,
                  const std::vector<std::string> &patterns);
// Appends "<directory>/<name>" for every sub-directory whose name does not begin with ".".
void guiListSubdirectories(const char *directory, std::vector<std::string> &result);
int guiDirectoryExists(const char *directory);    // 1 when it can be opened for listing
int guiMakeDirectoryPath(const char *directory);  // creates missing levels; 1 when it exists after

// Each component as the file system spells it. 1 and a new text in *result when that differs
// from path, else 0 and no text. "." is dropped, ".." kept as written, a missing component
// stays as written.
int guiPathRealCase(const char *path, char **result);
// The stored name of path's last component when only its letter case differs: 1 and a new
// text; 0 (no text) when it is stored as written or not there.
int guiFindRealName(const char *path, char **result);
int guiFileModTime(const char *path, int64_t *time);  // seconds since 1970; 0 and time kept when unknown
int guiSkipDirectory(const char *directory);          // whether a source search passes a folder by: never
