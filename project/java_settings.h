// Java project settings (prefix javaProj): the typed accessors of a Java
// project's keys and its default class path.
#pragma once

int javaProjGetAssociatedCommentsCountMetric();  // 1 on, 0 off (default)
int javaProjGetCommentCollect(int *mode);        // 0 found, 1 unset; mode 0 none, 1 before, 2 after
int javaProjFindDefaultClasspath();              // 1 when a class path was added to the project
