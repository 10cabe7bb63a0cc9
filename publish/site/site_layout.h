// The layout of the navigational site below the nav folder: the numbered
// page folders html<N> (N = id / 1000, one id space for entities and
// directory nodes), and the two fixed files every site has, options.js with
// the settings of the site's scripts and the about page.
#pragma once

#include <memory>
#include <string>

class Html;

enum { SITE_IDS_PER_FOLDER = 1000 };

const char *getSubDir(unsigned id);  // "html<id / 1000>", valid until the next call
std::string siteJoin(const char *folder, const std::string &name);  // folder '/' name
bool siteMakeFolder(const std::string &path);  // true when the folder exists afterwards (made with mode 0755)
// Makes nav/html0 .. nav/html<maxId / 1000>; on a failure a site error and 1, else 0.
int createHTMLSubDirs(const char *nav, unsigned maxId);

// A new page file; null, after "unable to open file <path>" and the detail (such as " for entity x")
// on standard output, when it cannot be created.
std::unique_ptr<Html> siteOpenPage(const std::string &path, const std::string &detail = "");
// Closes a page; 1, after "unable to write file <path><detail>: <reason>" on standard output, when
// it is not whole on disk (a full disk): such a page counts as one that could not be created.
int siteClosePage(Html &page, const std::string &detail = "");
// "<path><detail>: <reason>" of a page that is not whole on disk.
std::string siteWriteFailure(const Html &page, const std::string &detail = "");

// nav/options.js; nothing when it cannot be created, "unable to write file ..." when it is not whole.
void putOptionsJs(const char *nav);
// nav/fvAbout.html; "unable to open file ..." (or "unable to write file ...") on standard output
// when it cannot be created (or is not whole).
void putAboutPage(const char *nav);

// The C locale's "%d-%b-%Y at %X" (about page) or "%d-%b-%Y %X" (contents pages) of a local time.
std::string siteDate(const char *format, long long secondsSince1970);
