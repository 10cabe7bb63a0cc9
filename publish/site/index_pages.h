// Index pages of the navigational site: per index of the database's language
// (all entities, files, objects, types, and three of the language's own) a
// summary page with the count per first letter, a table-of-contents page
// with a row of letter links, and one page per letter whose rows are calls of
// the loading frame's script (parent.iH, parent.iE, parent.iF). Written into
// nav/index after every entity page was written.
#pragma once

#include <string>
#include <vector>

struct QdbEntity;

// One index of a language, in the order written.
struct SiteIndex {
  const char *name;   // file names: <name>.html, <name>_<c>.html, <name>_non.html, <name>TOC.html
  const char *title;
  const char *kinds;  // kind filter
};
// The seven indexes of the open database's language (Ada, else C/C++).
const std::vector<SiteIndex> &siteIndexes();

// Every index of the site entity set; 1 when a progress message answered stop, else 0.
int putEntityIndexes(QdbEntity **entities, int count);
