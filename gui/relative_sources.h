// The Sources page's tree shows the files a project stores relative to its
// folder under a top node "RELATIVE SOURCES", followed by the separator and
// the relative path; every other tree path is absolute. These turn paths into
// such entries and back, against the open project. Results are new texts
// (memFree); none in gives none out.
#pragma once

#include <string>
#include <vector>

extern const char kGuiRelativeSources[];  // "RELATIVE SOURCES" and the file module's separator

int guiIsRelativeSource(const char *text);
char *guiStripRelativeSource(const char *text);  // without the prefix; any other text copied
char *guiMakeRelativeSource(const char *path);   // an entry already relative is copied
// A project source: relative when the project does not store it under this absolute name.
char *guiSourceDisplayName(const char *path);
// The absolute path of an entry ("." after the prefix when nothing follows); any other text copied.
char *guiRelativeSourceToAbsolute(const char *text);

// The same for each entry of a list.
std::vector<std::string> guiStripRelativeSources(const std::vector<std::string> &list);
std::vector<std::string> guiMakeRelativeSources(const std::vector<std::string> &list);
std::vector<std::string> guiSourceDisplayNames(const std::vector<std::string> &list);
std::vector<std::string> guiRelativeSourcesToAbsolute(const std::vector<std::string> &list);
