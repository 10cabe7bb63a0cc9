// The defaults a new multi-language project receives.
#pragma once

// Language mask bits: 1 Ada, 2 C/C++, 4 Fortran, 8 Java, 16 Jovial, 32 Pascal.
void ProjectDefaults(int languageMask);  // appends the defaults to the project level, marking the store modified
