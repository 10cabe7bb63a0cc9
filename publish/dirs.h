// PublishDirs: the publisher's model of its output. The output root, the
// fixed folders below it and the installation's support-file folder, the
// project name used in file names and titles, and the CGI and publish
// locations the site's scripts are given (the site's window settings and page
// flags are publish/site_options). Folders
// are created on demand by their getters; support files are copied from the
// installation; files older than a run are purged. dirsInit sets everything
// up for one run; the module owns every path it returns.
#pragma once

#include <cstdint>
#include <string>

void dirsInit();                      // project name, root (created), paths, support folder
int dirsCreateDir(const char *path);  // 0 when the folder exists afterwards, else 1 (an error of the run)

// Folder getters: each creates its folder as its row says, and returns the path.
const char *dirsGetNav();            // when row 0 is on
const char *dirsGetGraphics();       // always
const char *dirsGetIndex();          // always
const char *dirsGetMetrics();        // when row 2 is on, with the project's and each selected set's folder
const char *dirsGetTreeview();       // always
const char *dirsGetCr();             // when row 1 is on
const char *dirsGetApidoc();         // when row 3 is on and ZOT_APIDOC exists
const char *dirsGetQorreports();     // when row 4 is on
const char *dirsGetGlobalreports();  // when row 6 is on; then also stored as Fv_GlobalreportsOutputDir
const char *dirsGetIoreports();      // when row 5 is on; then also stored as Fv_IoreportsOutputDir
const char *dirsGetConf();           // the installation's conf/fv; never created
const char *dirsGetRoot();
const char *dirsGetProjectName();    // the database file's name without its last extension
const char *getProjectName();        // the same, unless setProjectName chose another
void setProjectName(const char *name);  // null: back to the database's

// CGI and publish locations, read from the settings at every run (loadSiteSettings).
void getCgiBin(char **out);            // a new text (memFree): the CGI folder, "." when none
void setCgiBin(const char *text);      // "local" (any case) or null: none
void getPublishDir(char **out);        // a new text (memFree), "" when none
int setPublishDir(const char *text);   // 0 and no change for "http:..." or "file:..." (any case), else 1
void loadSiteSettings();

int isDuvAz();   // the database language is Ada
int isCDb();     // C/C++
int isJavaDb();  // Java

// Walks. Directories come after their contents. The purge deletes regular files
// modified before the cutoff (seconds since 1970) and removes folders left
// empty; it never follows, descends into or deletes a symbolic link, and
// leaves every other kind of entry alone.
void dirsPurge(const char *directory, int64_t cutoff);
// The run's clean-up: purges apidoc, nav, cr, globalreports, ioreports, metrics, treeview, qorreports.
void dirsPurgeSite(int64_t cutoff);
void dirsWalk(const char *parent, const char *name);  // with the current walk's callback (none: counts only)
void dirsList(const char *path);                      // "dir: ..." / "file: ..." lines at level 3
void dirsCount(const char *path, int *files, int *directories);
// Files created during the run below the output root (the page writer notes each page it creates):
// they are new, so the purge keeps them without asking their status, which for a site's tens of
// thousands of pages is a good part of the clean-up. Forgotten at dirsInit and after the clean-up.
void dirsNoteWritten(const std::string &path);
// A file of the run's output that is missing or not whole (a page that could not be created or
// written, a support file not copied, a folder not made): counted from dirsInit, so that the run can
// say at its end that it failed whichever step lost the file and whether that step checked, and why.
void dirsNoteFailed(const std::string &path, int error = 0);  // error: the errno of the failure, when known
long dirsFailures();
int dirsFailureError();  // the errno of the first failure that gave one (0: none)

// Support files: copied from <home>/<subdirectory>/<name> to <destination>/<newName or name>,
// reported through the site's message routine; 0, or 1 when missing or failed. A target that holds the
// same bytes already is left alone (its time stays).
int copyConfFile(const char *name, const char *subdirectory, const char *newName, const char *destination);
int moveFile(const char *name, const char *newName, const char *destination);  // from conf/fv; the source stays
int CopyTreeviewFiles();  // the tree-view scripts and images; 1 when a copy failed

void dirs_Reset();  // every path and location as at start, and the site options
