// The preferences folder. There is no system (Windows) folder here, so the
// choice between the two candidates is made with that one absent; the rule
// stays one function so that it is kept whole. "Writable" means a write bit
// in the file's mode, which also holds under root.
#include "gui/preferences_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/defs.h>

#include <cstdlib>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "gui/file_search.h"
#include "gui/message_box.h"

namespace {

const char kOpenTitle[] = "Unable to Open Option File";
const char kWriteTitle[] = "Unable to Write a Option File";

void report(const std::string &text, const char *title) {
  guiMessageBox(text.c_str(), title, wxOK | wxICON_EXCLAMATION, nullptr);
}

std::string iniPath(const std::string &directory, const char *base) {
  return directory + filSeparator() + base + ".ini";
}

// One write bit for owner, group or others is enough: 0644 & 0222 leaves 0200 and passes, 0444
// leaves 0 and fails. A file that is missing or cannot be queried counts as not writable.
bool writable(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0;
}

bool exists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// "$XDG_CONFIG_HOME/ZOT" when that is absolute, else "$HOME/.config/ZOT"; empty without either.
std::string appDataDirectory() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME, since it would make the folder
  // depend on the current directory.
  if (xdg && filNameIsAbs(xdg)) return std::string(xdg) + filSeparator() + "ZOT";
  const char *home = std::getenv("HOME");
  if (home && *home) return std::string(home) + filSeparator() + ".config" + filSeparator() + "ZOT";
  return std::string();
}

bool makeDirectory(const std::string &directory) {
  if (filIsDir(directory.c_str())) return true;
  // The directory is looked for again after it was made, so success rests on what is really there
  // and not only on the returned flag.
  if (!guiMakeDirectoryPath(directory.c_str()) || !filIsDir(directory.c_str())) return false;
  // Reached only for a directory made just now; one that existed before keeps its mode.
  chmod(directory.c_str(), 0700);
  return true;
}

}  // namespace

const char *guiPreferencesChoice(const char *appData, const char *system, const char *base) {
  if (appData && system) {
    // The system folder wins only if its file is writable and the other folder has no file at all.
    // When both files exist the application-data folder is returned, even if its own file is
    // read-only.
    const bool systemFile = writable(iniPath(system, base)), appDataFile = exists(iniPath(appData, base));
    return systemFile && !appDataFile ? system : appData;
  }
  return appData ? appData : system;
}

char *guiPreferencesDirectory(const char *base, int reportFlag) {
  if (!base) return nullptr;
  std::string directory;
  // A set ZOT_INIDIR is final: if it does not name a directory the result is null, without trying
  // the per-user folder and without creating the named one.
  if (const char *named = std::getenv("ZOT_INIDIR")) {
    if (!filIsDir(named)) {
      if (reportFlag)
        report(std::string("Environmental variable \"ZOT_INIDIR\" is set to \"") + named +
                   "\", that directory does not exist and/or is an invalid value.\nWill not be able save "
                   "individual preferences.",
               kOpenTitle);
      return nullptr;
    }
    directory = named;
  } else {
    const std::string appData = appDataDirectory();
    const char *system = nullptr;  // no Windows directory on this platform
    const char *chosen = guiPreferencesChoice(appData.empty() ? nullptr : appData.c_str(), system, base);
    // Comparing pointers is enough because guiPreferencesChoice returns one of its own arguments;
    // appData must stay unchanged until here for that to hold. If its directory cannot be made,
    // the choice falls to the system folder, which is null here, and so ends in the report below.
    if (chosen && chosen == appData.c_str() && !makeDirectory(appData)) chosen = system;
    if (chosen && filIsDir(chosen)) directory = chosen;
    if (directory.empty()) {
      if (reportFlag)
        report("No valid preference directory found, will not be able save individual preferences.\nSet an "
               "Environmental variable \"ZOT_INIDIR\" to location to save ini file ",
               kOpenTitle);
      return nullptr;
    }
  }
  // Without the flag the file is neither made nor tested, and the folder alone decides the result.
  if (reportFlag) {
    const std::string file = iniPath(directory, base);
    if (!exists(file)) {
      // O_EXCL makes the call fail if something has appeared under that name since the test above,
      // so an existing file is never opened here as if it were new.
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd < 0) {
        report("Can not create user preference file " + file +
                   "\n Will not be able save individual preferences.\nSet an Environmental variable \"ZOT_INIDIR\" "
                   "to location to save ini file or make existing directory write enabled",
               kWriteTitle);
        return nullptr;
      }
      // Only the empty file was wanted, so the descriptor is closed at once.
      close(fd);
    } else if (!writable(file)) {
      report("Can not write to user preference file " + file +
                 "\nIts readonly\n Will not be able save individual preferences.\nSet an Environmental variable "
                 "\"ZOT_INIDIR\" to location to save ini file or make existing file write enabled",
             kWriteTitle);
      return nullptr;
    }
  }
  // The caller gets its own copy, because the local string ends with this function.
  return memString(directory.c_str(), "guiPreferencesDirectory");
}
