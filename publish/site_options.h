// The site's window settings (the sizes the site's scripts open their windows with, the rows of an index
// table, the progress interval) and the page flags of a run. Fixed defaults; the setters exist for
// completeness. Apart from the output folders (publish/dirs), which reset them with the rest of a run.
#pragma once

int getIndexTableRows();
void setIndexTableRows(int value);
int getIndexWindowWidth();
void setIndexWindowWidth(int value);
int getIndexWindowHeight();
void setIndexWindowHeight(int value);
int getListWindowWidth();
void setListWindowWidth(int value);
int getListWindowHeight();
void setListWindowHeight(int value);
int getProgressInterval();
void setProgressInterval(int value);

// Page flags: "d" 1, "s" 2, "e" 4 are added (any case); any other text clears them all.
void setPageFlags(const char *text);
int testPageFlags(int bits);  // 1 when every given bit is set

void siteOptionsReset();  // every option and flag as at start
