// Options by view number: what the publisher, the GUI's settings and the
// preference string set and read of the views' options. A view number n
// counts from 1 over the registry order; each operation works on the options
// of the view's first definition that is no Alias. Numbers past the last
// view do nothing. Names and values compare without case.
#pragma once

// Arrays of this module's own until the next call: names and current values of the options
// that are not hidden, in list order.
void configFileOptionNames(int n, const char *const **names, const char *const **currents, int *count);
// The allowed values of one option, and its current value when asked for.
void configFileOptionNameValues(int n, const char *name, const char *const **values, int *count,
                                const char **current);
// Each named option gets the allowed value equal to the given one; other values are ignored.
void configFileOptionSetValues(int n, const char *const *names, const char *const *values, int count);
void configFileOptionSetAll(const char *name, const char *value);  // every view
// Entries "[view]option=value;" (view names with case); an entry after the last ";" is not read.
void configOverRideFileDefaultsByPreferenceString(const char *preferences);
void configFileOptionSetByName(const char *viewName, const char *name, const char *value);  // view name with case
int configFileOptionValueIndex(int n, const char *name);  // the current value's position from 1; 0 when none
int configScale(int n);  // the font size the option "Scale" gives ("12pt": 12); 10 without one
