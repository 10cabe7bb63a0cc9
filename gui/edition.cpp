// The C/C++ edition's identity.
#include "gui/edition.h"

#include "project/c_settings.h"

// Gives the fixed names of this edition and hands the creation of a project database to the C
// settings.
const char *appEditionTitle() { return "Folivant for C++"; }
const char *appBaseName() { return "folivant_c"; }
const char *appProjectExtension() { return ".qdc"; }
const char *appProjectWildcard() { return "*.qdc"; }
int appProjectDbCreate(const char *path) { return cProjDbCreate(path); }
