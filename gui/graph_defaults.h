// The user's default options of the graph views, kept in the preferences
// file: one section per view, named as the view list names it, with the
// pairs "name0"/"valu0", "name1"/"valu1" ... (a gap ends them; a missing
// value is the option's name). They are applied to the views when a project
// opens and turned into the one-line preference string a project keeps.
#pragma once

class SettingsFile;

// Every view's "Level" to "1 Level", then each view's stored pairs.
void guiGraphDefaultsApply(SettingsFile *preferences);
// "[view]option=value;" for every pair of every view in the view list's order; a new text (memFree),
// null when there is no pair.
char *guiGraphDefaultsPreferenceString(SettingsFile *preferences);
