// The view-definition reader: reads conf/qorvex/configs/<language>.cfg below
// the install home into the view registry, the option lists and the property
// contexts, once per set of database languages, through a database listener.
//
// The files hold property definitions ("Name: value, value = kinds;"), views
// ("Tree VIEW "Callby" { ... }") with subviews, and OPTION statements whose
// blocks make definitions conditional on an option's value.
#pragma once

struct OptionList;

// Reads one file below the configs folder. 1 when it cannot be opened; else 0, with *error set to
// the message of a syntax error or to null. The message lives until the next one.
int configAnalyze(const char *fileName, const char **error);
// Reloads the view files when the open database's languages differ from the last load's.
// 1 when a file could not be opened or a file had an error; 0 otherwise.
int configLoadForLanguages();
const char *configLoadError();  // the error text of the last load, or null
void configForgetLanguages();   // the next load reads the files whatever the languages
// Registers the database listener once (loading at once when a database is open); returns 1.
int configInit();
void config_CBdbListener(int event);
OptionList *configOptionListCurrent();
