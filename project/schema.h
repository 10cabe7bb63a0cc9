// Resource schema of the multi-language store and the defaults of a new
// multi-language project.
#pragma once

// Language mask bits: 1 Ada, 2 C/C++, 4 Fortran, 8 Java, 16 Jovial, 32 Pascal.
void ProjectDefaults(int languageMask);  // stores the defaults in the store, marking it modified
