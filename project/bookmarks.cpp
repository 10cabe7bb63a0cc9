// Bookmarks, as they stand before the settings stores exist: there is nothing
// to hook into yet.
#include "project/bookmarks.h"

void BookmarksInit() {}
