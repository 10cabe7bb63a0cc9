// Where the GUI keeps its preferences file: the folder ZOT_INIDIR names, else
// the per-user configuration folder "$XDG_CONFIG_HOME/ZOT" (or
// "$HOME/.config/ZOT"), made when missing. The checks report what stands in
// the way by message box; the program goes on without kept preferences.
#pragma once

// The preferences folder, a new text (memFree), or null. With report set the problems are shown and the
// file "<base>.ini" is made (empty, mode 0600) when missing; a file there without a write bit gives null.
char *guiPreferencesDirectory(const char *base, int report);
// Of the application-data folder and the system folder (either may be null): the application-data one,
// unless only the system one holds a writable "<base>.ini". Null when both are null.
const char *guiPreferencesChoice(const char *appData, const char *system, const char *base);
