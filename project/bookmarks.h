// Bookmarks: marked lines of source files, kept with the project settings
// under the project-level key Bookmarks as "file@line" texts. Per file (by its
// absolute name, compared byte for byte) the marks are an ascending array of
// line numbers without repeats, ended by -1. Changes call the registered
// change listeners, once per operation.
#pragma once

typedef void (*BookmarkListener)();

// Once per process: the read and write listeners of both settings stores and the close listener.
void BookmarksInit();

// Merges the lines into the file's marks (a relative name counts from the database's folder).
// Nothing for a count of 0 or less; the file's number of marks after the merge, 0 when nothing was done.
int BookmarkAdd(int count, const char *file, const int *lines);
// The i-th line into the i-th file for each i; one notification.
void BookmarkAddMany(int count, const char *const *files, const int *lines);
void BookmarkRemove(const char *key);  // the marks of exactly that absolute name; null: all
// The marks of an absolute name (the array ends with -1); their number, 0 and null when none.
int BookmarkGet(const char *key, const int **lines);
// Every mark as parallel arrays of names and lines, files in name order; reused by the next call.
int BookmarkList(const char ***files, const int **lines);
// Replaces the file's marks by the lines (0 lines: removes them); a negative count does nothing.
void BookmarkSet(int count, const char *file, const int *lines);
void BookmarkSetAll(int count, const char *const *files, const int *lines);  // all marks become these
void BookmarkListenerAdd(BookmarkListener listener);  // once each, called in registration order

// The settings listeners of both stores.
void MsgProjectRead();   // the marks become those stored
void MsgProjectWrite();  // stores the marks when they changed
