// The identity of this edition of the GUI, the C/C++ one: the product's
// title, the base name of its preferences and help files, and the project
// file type, with the creation of a project database of its language.
#pragma once

const char *appEditionTitle();      // "Folivant for C++"
const char *appBaseName();          // "folivant_c"
const char *appProjectExtension();  // ".qdc"
const char *appProjectWildcard();   // "*.qdc"
int appProjectDbCreate(const char *path);  // a new C/C++ database, left closed; its status, 0 on success
