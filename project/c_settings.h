// C/C++ project settings (prefix cProj): the typed accessors of a C, C++ or
// assembly project's keys.
#pragma once

int cProjGetAssociatedCommentsCountMetric();  // 1 on, 0 off (default)
int cProjGetCommentCollect();                 // 0 none, 1 before, 2 after a declaration
// File (null: the project): 1 C, 0 or 2 C++, -1 nothing set for the file.
int cProjGetLanguage(const char *file);
