// The GUI project's sources, filters, search folders and includes: reading
// and storing the source list, the letter-case repair of names stored by old
// versions, the verification pass with its progress window, the change
// summary, and what the Visual C++ synchronisation contributed.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include <tuple>

#include "base/file.h"
#include "base/mem.h"
#include "gui/file_search.h"
#include "gui/project.h"
#include "gui/project_lists.h"
#include "gui/project_settings.h"
#include "gui/project_toolkit.h"
#include "project/ada_settings.h"
#include "project/c_settings.h"
#include "project/java_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/open_database.h"

namespace {

// The name as the disk spells it, or the name itself; resolved counts the names that changed.
std::string onDiskSpelling(const std::string &name, int *resolved = nullptr) {
  // guiPathRealCase hands back an allocated spelling, so it is copied into a string before memFree
  // releases it. A lookup that fails or yields null leaves the name as given and the count
  // untouched.
  char *real = nullptr;
  if (!guiPathRealCase(name.c_str(), &real) || !real) return name;
  std::string spelled = real;
  memFree(real, "onDiskSpelling");
  if (resolved) ++*resolved;
  return spelled;
}

// State 1 has no tag because changeSummary drops those files before asking. A state outside 2 to 6
// reads "[unknown]".
const char *stateTag(int state) {
  switch (state) {
    case 2: return "[changed]";
    case 3: return "[dependent]";
    case 4: return "[new]";
    case 5: return "[not found]";
    case 6: return "[to be deleted]";
    default: return "[unknown]";
  }
}

// Projects written before versions stored their names with the disk's letter case.
bool oldVersion(const std::string &version) {
  // The comparison is by text, character by character: "1.2 b90" counts as old and "1.4" does not.
  // An empty version, or one containing "Build", is never old.
  return !version.empty() && version.find("Build") == std::string::npos && version.compare("1.3 b62") <= 0;
}

// Null is tested first because comparing a string with a null pointer is undefined. The public
// membership tests below lean on this to answer 0 for null.
bool contains(const GuiTexts &list, const char *text) {
  return text && std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

// The language kind picks the accessor: 1 for C, 2 for Ada, 4 for Java, and otherwise the
// database's own file list. The accessor's array is turned into strings at once, so callers hold
// no pointers into it.
GuiTexts GuiProject::readSources() const {
  const char **names = nullptr;
  int count = 0;
  switch (languageKind) {
    case 1: cProjGetSources(&names, &count, 1, cProjGetMSVCImportSources()); break;
    case 2: count = adaProjGetSources(&names, &count, 1); break;
    case 4: count = javaProjGetSources(1, &names, &count, 1); break;
    default: qdb_pGetFileList(&names, &count, qdbDbLanguage(), 1); break;
  }
  return guiTextsOf(names, count);
}

// Reads the stored list afresh on each call. The member sources, which the verification and
// comparison methods use, can therefore differ from this result until it is reloaded.
GuiTexts GuiProject::getSources() const { return readSources(); }

// Changes only the list in memory and stores nothing. The result is the number of names for which
// the lookup supplied a spelling, and 0 at once for a newer version.
int GuiProject::rewriteSourceSpelling() {
  if (!oldVersion(version)) return 0;
  const GuiProjectToolkit &toolkit = guiProjectToolkit();
  toolkit.busyBegin();
  toolkit.yield();
  int resolved = 0;
  for (std::string &name : sources) name = onDiskSpelling(name, &resolved);
  toolkit.yield();
  toolkit.busyEnd();
  return resolved;
}

void GuiProject::setSources(const GuiTexts &names, int relative) {
  GuiTexts stored;
  for (const std::string &name : names) {
    // A name is made relative only on request and only when qdb_pFileNotInProject answers 1. If no
    // relative form comes back, the name is stored as given.
    const char *form = relative && qdb_pFileNotInProject(name.c_str()) == 1
                           ? qdb_pRelativeName(name.c_str(), nullptr, 0)
                           : nullptr;
    stored.push_back(form ? form : name);
  }
  const GuiProjectToolkit &toolkit = guiProjectToolkit();
  toolkit.busyBegin();
  toolkit.yield();
  const std::vector<const char *> pointers = guiPointersOf(stored);
  cProjSetSources(pointers.data(), int(pointers.size()));
  toolkit.busyEnd();
}

// Sorts the names into the two lists by whether the file exists. Either list may be null, and its
// names are then dropped; both are appended to, not cleared first.
void GuiProject::verifySources(GuiTexts *existing, GuiTexts *missing, int threshold) {
  const int count = int(sources.size());
  if (count == 0 || (!existing && !missing)) return;
  const GuiProjectToolkit &toolkit = guiProjectToolkit();
  // The window appears only for more sources than the threshold: with 100, a project of 100 files
  // shows nothing and one of 101 does. Zero or less turns it off.
  const bool shown = threshold > 0 && threshold < count;
  if (shown) toolkit.progressOpen("Verifying project sources...    ");
  // Limits how often the window is redrawn. 1000 files give a step of 20 and so 50 updates; below
  // 50 files the step stays 1, since count / 50 would be 0 and the remainder below would divide by
  // zero.
  const int step = count < 50 ? 1 : count / 50;
  for (int i = 0; i < count; i++) {
    const std::string &name = sources[i];
    const char *library = sourceLibrary(name.c_str());
    // Files of the library "Standard", in any letter case, go into neither list and are not looked
    // up on disk, but still count towards the progress.
    if (!(library && strcasecmp(library, "Standard") == 0)) {
      GuiTexts *into = filIsFile(name.c_str()) ? existing : missing;
      if (into) into->push_back(name);
    }
    if (shown && (i + 1) % step == 0) {
      toolkit.progressSet(float(i + 1) / float(count));
      toolkit.yield();
    }
  }
  if (shown) toolkit.progressClose();
}

int GuiProject::sourcesDiffer(GuiTexts *list) const {
  if (!list) return !sources.empty();
  if (list->size() != sources.size()) return 1;
  // The binary search below needs sorted input, so the caller's list is reordered in place and
  // stays so.
  std::sort(list->begin(), list->end());
  for (const std::string &name : sources)
    if (!std::binary_search(list->begin(), list->end(), name)) return 1;
  return 0;
}

// One-way test: names in the list that the project lacks do not matter. The list is const, so it
// is searched in its given order instead of being sorted.
int GuiProject::sourcesNotIn(const GuiTexts *list) const {
  if (!list) return !sources.empty();
  for (const std::string &name : sources)
    if (!contains(*list, name.c_str())) return 1;
  return 0;
}

GuiTexts GuiProject::changeSummary() {
  const GuiProjectToolkit &toolkit = guiProjectToolkit();
  toolkit.busyBegin();
  changedFiles.clear();
  const char **names = nullptr;
  int *states = nullptr, count = 0;
  cProjSourceStates(&names, &states, &count, 1);
  GuiTexts lines;
  // Null arrays skip the loop, which leaves changedFiles empty and selects the "unchanged" line.
  // Each file not in state 1 gives a line such as "  a.c  [new]", and the totals follow after
  // these lines.
  for (int i = 0; names && states && i < count; i++) {
    if (states[i] == 1) continue;
    const std::string name = names[i] ? names[i] : "";
    changedFiles.push_back(name);
    lines.push_back("  " + name + "  " + stateTag(states[i]));
  }
  if (changedFiles.empty()) {
    lines.push_back("All " + std::to_string(count) + " source files unchanged since last parse.");
  } else {
    lines.emplace_back("Source file modifications since last parse.");
    lines.push_back(std::to_string(changedFiles.size()) + " of " + std::to_string(count) +
                    " files have been effected.");
  }
  toolkit.busyEnd();
  return lines;
}

// The set answers whether a folder is already known while the vector keeps the order of adding, so
// both must change together. Nothing is stored until storeSearchDirs.
void GuiProject::addSearchDir(const char *directory) {
  if (!directory || !*directory || searchDirSet.count(directory)) return;
  searchDirSet.insert(directory);
  searchDirs.emplace_back(directory);
}

void GuiProject::storeSearchDirs() { setSettingList(GuiKey::Search, searchDirs); }

void GuiProject::setFilters(const char *filters, const char *excludes) {
  filterPatterns = guiSplitList(filters);
  excludePatterns.clear();
  excludeDirs.clear();
  for (std::string &pattern : guiSplitList(excludes)) {
    const char last = pattern.back();
    // A trailing slash or backslash marks a folder: "build/" goes to excludeDirs as "build", while
    // "*.tmp" goes to excludePatterns. back() needs pieces that are not empty.
    if (last == '/' || last == '\\') {
      pattern.pop_back();
      excludeDirs.push_back(pattern);
    } else {
      excludePatterns.push_back(pattern);
    }
  }
}

int GuiProject::isMsvcSource(const char *name) const {
  // msvcSources holds names in the disk's spelling, so the name is respelled before comparing.
  // Testing for an empty list first saves the disk lookup.
  return name && !msvcSources.empty() && contains(msvcSources, onDiskSpelling(name).c_str());
}

int GuiProject::isMsvcInclude(const char *directory) const { return contains(msvcIncludes, directory); }

int GuiProject::isMsvcDefine(const char *define) const { return contains(msvcDefines, define); }

void GuiProject::reloadMsvcSettings() {
  // Taken before the list is cleared, so that sources are respelled below even when this reload
  // removes the last Visual C++ source.
  const bool hadSources = !msvcSources.empty();
  msvcDefines = settingList(GuiKey::C_MSVCDefines);
  msvcIncludes = settingList(GuiKey::C_MSVCIncludes);
  msvcSources.clear();
  for (const std::string &name : settingList(GuiKey::C_MSVCSources)) msvcSources.push_back(onDiskSpelling(name));
  sources = readSources();
  if (hadSources || !msvcSources.empty())
    for (std::string &name : sources) name = onDiskSpelling(name);
  reloadIncludes();
  defines = settingList(GuiKey::Defines);
}

int GuiProject::hasInclude(const char *directory) const { return contains(includes, directory); }

int GuiProject::hasIgnoredInclude(const char *name) const {
  if (!name) return 0;
  // The list is sorted with regard to letter case but compared here without it, so a binary search
  // would not fit.
  for (const std::string &ignored : ignoredMissingIncludes)
    if (strcasecmp(ignored.c_str(), name) == 0) return 1;
  return 0;
}

void GuiProject::reloadIncludes() { includes = settingList(GuiKey::Includes); }

void GuiProject::reloadIgnoredIncludes() {
  ignoredMissingIncludes = settingList(GuiKey::C_IgnoredMissingIncludes);
  std::sort(ignoredMissingIncludes.begin(), ignoredMissingIncludes.end());
}

void GuiProject::reloadIncludeReplaces() {
  // Both lists come from one call and are replaced together, so neither is left over from an
  // earlier reading.
  std::tie(includeSearches, includeReplaces) = includeReplacePairs();
}

// Only text starting with '@' is a reference; other text and null give no value. With projectDir
// "/p" and separator '/', "@list.txt" becomes "/p/list.txt", while "@/tmp/list.txt" loses only its
// '@'. Whether the file exists is not checked.
std::optional<std::string> GuiProject::resolveFileReference(const char *text) const {
  if (!text || text[0] != '@') return std::nullopt;
  const std::string rest = text + 1;
  if (filNameIsAbs(rest.c_str())) return rest;
  return projectDir + filSeparator() + rest;
}
