// The data files of the navigational site, through which its scripts and the
// search script find the project's files: projdata.js (the file ids),
// proj.data (one line per file: name, id, folder, sequence, page folder) and
// the search form netSearch.html; with the file entity table and the list of
// the files' folders that they are made from.
#pragma once

class Html;
struct QdbEntity;

// Every file outside the Standard library, by id, numbered in the database's file order.
int genFileEntityTable();  // the number of files; replaces an earlier table
void fileEntityTableFree();
int fileEntitySequence(QdbEntity *file);  // its number in the table, -1 when none

int findDirNameInList(QdbEntity *file);  // the position of its folder in the folder list, -1 when none
void putProjData();                      // nav/projdata.js, then the folder list
void projDirNamesFree();
void putDirNamesJs(Html &page);          // the folder list as a script array

void putSiteData(const char *nav);  // netSearch.html, then proj.data
void putCGISearch(const char *nav);
void putCTIDataFile(const char *nav);
