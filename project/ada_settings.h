// Ada project settings (prefix adaProj): the typed accessors of an Ada 83 or
// Ada 95 project's keys and its predefined library.
#pragma once

int adaProjGetDisplayCase(int *value);  // 0 found, 1 unset (value 0 Original); 1..4 Upper, Lower, First, Mixed
int adaProjGetAssociatedCommentsCountMetric();  // 1 on, 0 off (default)
int adaProjGetCommentCollect(int *mode);        // 0 found, 1 unset; mode 0 none, 1 before, 2 after
int adaProjGetLanguage(const char *file);       // 1 Ada 83, 2 Ada 95, 0 other; file null: the project
int adaProjStandardFilesAdd(const char *directory);  // 1 when files were added to the project
int adaProjGetReparseAll(int *value);  // 0 found, 1 unset (value 0)
void adaProjSetReparseAll(int value);
void adaProjSetCommentCollect(int mode);
void adaProjSetHtmlDir(const char *directory);
int adaProjGetStandardDirectory(const char **directory);  // 0 found, 1 unset (null)
int adaProjWrite();  // a database status
