// Bookmarks: marked lines of source files, kept with the project settings.
#pragma once

void BookmarksInit();  // once per process: hooks the bookmarks into both settings stores
