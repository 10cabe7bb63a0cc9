// Fortran project settings (prefix ftnProj): the typed accessors of a Fortran
// project's keys.
#pragma once

int ftnProjGetDisplayCase(int *value);  // 0 found, 1 unset; 1 Original (default), 2 Upper, 3 Lower, 4 First, 5 Mixed
int ftnProjGetLanguage(const char *file);  // 1 Fortran 77, 2 Fortran 90, 3 Fortran 95, 0 other
// 0 found, 1 not (stored 0; format 2, or unchanged when multi-language); format 0 fixed, 1 free, 2 auto.
int ftnProjGetFileFormat(const char *file, int *format, int *stored);
int ftnProjGetFileTruncateColumn(const char *file, int *column);  // 0 found, 1 unset (column 72)
