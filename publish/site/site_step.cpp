// The site step. Every "Processing Terminated" failure ends the step before a
// page is written; a stop during the entity pages leaves the index pages and
// both entry pages unwritten, so nav/index.html stays the failure page.
#include "publish/site/site_step.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include "base/file.h"
#include "publish/dirs.h"
#include "publish/html.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/site/entity_pages.h"
#include "publish/site/filter_pages.h"
#include "publish/site/index_pages.h"
#include "publish/site/project_tree.h"
#include "publish/site/site_data.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site_options.h"
#include "qdb/index/entity.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Runs the whole site step: support files, project checks and page folders first, then entity
// pages and data files, and last the index and entry pages. siteSteps works on a SiteState, whose
// destructor releases the tree, the entities and the tables on each way out. After a nonzero
// result of putEntityPages the data, filter and about pages are still written, but the index and
// entry pages are not. GenerateSitePages then puts the failure page over an older index.html, and
// siteRun turns the outcome into 0 or 1.
const long kIndexUnits = 197;  // the share of the index pages in the step's progress

// The support files copied into nav, in this order.
const char *const kNavFiles[] = {"blank.html",       "fvMenuHelp.html",    "root.js",          "fvNoSrc.html",
                                 "next-on.png",      "next-off.png",       "prev-on.png",      "prev-off.png",
                                 "new-win.png",      "clientSniffer.js",   "fvFuncs.js",       "fvLocalSearch.html",
                                 "fvNetSearch.html", "fvSearchApp.html",   "srcFrames.html",   "infoFrames.html",
                                 "ZOT_Logo.gif",     "jdb.html"};

struct Frame {
  const char *name, *scrolling, *marginHeight, *marginWidth;
};
// In the order of the rows '35,30%,*' that putFramesetIndex writes: jdb gets 35 pixels, filters 30
// percent and info the rest. A frame added here needs a row there.
const Frame kLeftFrames[] = {
    {"name='jdb' ", "scrolling=no ", "marginheight=0 ", "marginwidth=0 "},
    {"name='filters' ", "scrolling=auto ", "marginheight=2 ", "marginwidth=0 "},
    {"name='info'", "scrolling=auto ", "marginheight=2 ", "marginwidth=0"},
};
const Frame kViewFrame = {"name='view'", "scrolling=0 ", "marginheight=0 ", "marginwidth=2"};

void putFrame(Html &page, const Frame &frame) {
  const std::string indent(13, ' ');
  page.line("      <frame src='blank.html' ");
  for (const char *attribute : {frame.name, frame.scrolling, frame.marginHeight, frame.marginWidth})
    page.line((indent + attribute).c_str());
  page.line((indent + ">").c_str());
}

struct Option {
  const char *value, *text;
};
const Option kCOptions[] = {{"classindex", "class..."}, {"fileindex", "file..."},     {"funcindex", "function..."},
                            {"macroindex", "macro..."}, {"objindex", "object..."},     {"typeindex", "typedef/struct/enum..."}};
const Option kAdaOptions[] = {{"fileindex", "file..."},           {"objindex", "object..."},
                              {"packageindex", "package..."},     {"programindex", "program unit..."},
                              {"subprogramindex", "subprogram..."}, {"typeindex", "type..."}};

// An entry page opened up to its title; null, after the site error, when it cannot be created.
std::unique_ptr<Html> openEntryPage(const std::string &path, const std::string &title) {
  auto page = std::make_unique<Html>("%s", path.c_str());
  if (page->error()) {
    siteError("Could not open html file %s for writing", path.c_str());
    return nullptr;
  }
  page->html(1);
  page->head(1);
  page->metaCharset();
  page->title("%s", title.c_str());
  return page;
}

// Closes an entry page; one that is not whole on disk is a site error, as one that cannot be created.
void closeEntryPage(Html &page) {
  if (page.close()) siteError("Could not write html file %s", siteWriteFailure(page).c_str());
}

// The site's state of one step, released at its end whatever happened.
struct SiteState {
  DirList *tree = nullptr;
  QdbEntity **entities = nullptr;
  int count = 0;
  // A step that ended early comes here with a null tree or null entities. The kind list is not
  // released here; it stays until the next siteEntityList replaces it.
  ~SiteState() {
    projDirNamesFree();
    freeDirEntities(tree);
    qdbListEntityFree(entities);
    fileEntityTableFree();
    setPageFlags("");
    siteStandardLibraryFree();
  }
};

int siteSteps(SiteState &site) {
  siteProgressSet(0);
  // The entities are not counted yet, so the index share alone serves as the scale until
  // siteEntityList has run.
  siteProgressTotal(kIndexUnits);
  // Comes before the checks, so that when one of them ends the step the failure page is already in
  // place or noted as owed.
  if (copySiteSupportFiles())
    return siteError("%s", "Processing Terminated: file copy failed.  See log file for details.");
  if (qdbMetricValueProject(qdbMetricLookup("CountDeclFile")) == 0)
    return siteError("%s", "Processing Terminated: No files defined in project");
  if (buildProjectDirList(&site.tree, nullptr))
    return siteError("%s", "Processing Terminated: Unable to get project directory info");
  const char *nav = dirsGetNav();
  // The largest id is read after the tree is built, since directory nodes share the id space with
  // entities and their pages need folders too.
  if (createHTMLSubDirs(nav, dirEntityMaxId()))
    return siteError("%s", "Processing Terminated: Unable to create HTML directories");
  putOptionsJs(nav);
  // Must come before any page is written: siteEntityHasPage answers from the kind list made here,
  // and without it no name would be linked.
  siteEntityList(&site.entities, &site.count);
  // With 803 entities the scale becomes 1000, of which the index pages are the last 197 units.
  siteProgressTotal(site.count + kIndexUnits);
  siteStatusSet(SITE_STATUS_ENTITIES);
  int r = putEntityPages(site.entities, site.count, site.tree);
  // The file numbers must exist before the data files that are made from them. From here to the
  // about page the work is done even when r tells that the entity pages were stopped.
  genFileEntityTable();
  putProjData();
  if (site.tree && !site.tree->nodes.empty()) putDirContents(site.tree);
  putSiteData(nav);
  // This object is destroyed when siteSteps returns, before SiteState frees the tree and the
  // entities it was given.
  FilterPages filters(site.tree, site.entities, site.count);
  putAboutPage(nav);
  if (r == 0) {
    siteStatusSet(SITE_STATUS_INDEX);
    r = putEntityIndexes(site.entities, site.count);
  }
  // Tested again because the indexes may have been stopped as well. The frameset replaces
  // index.html only once the pages before it are done.
  if (r == 0) {
    putFramesetIndex();
    putIndexSearchPage();
  }
  return r;
}

}  // namespace

const std::vector<std::string> &siteSupportFiles() {
  static const std::vector<std::string> names = [] {
    // Gives 22 names: fvFail.html, the 18 of kNavFiles and three more. copySiteSupportFiles names
    // the four outside kNavFiles itself, so a change to one of those has to be made in both
    // places.
    std::vector<std::string> all = {"fvFail.html"};
    all.insert(all.end(), std::begin(kNavFiles), std::end(kNavFiles));
    all.insert(all.end(), {"fvGraphics.html", "fvIndex.html", "fvSearch.pl"});
    return all;
  }();
  return names;
}

namespace {
// The failure page waits for the end of the step when nav/index.html is there already: a site
// published again keeps its frameset unless this run stops early.
bool failurePageOwed = false;
}  // namespace

int copySiteSupportFiles() {
  const char *nav = dirsGetNav();
  // Must be asked before anything is copied, since the next step makes index.html itself.
  failurePageOwed = filIsFile((std::string(nav) + "/index.html").c_str());
  // In a new site the failure page becomes index.html at once, so a run that breaks off at a later
  // point leaves it there for the reader.
  if (!failurePageOwed && moveFile("fvFail.html", "index.html", nav)) return 1;
  for (const char *file : kNavFiles)
    if (moveFile(file, nullptr, nav)) return 1;
  if (moveFile("fvGraphics.html", nullptr, dirsGetGraphics())) return 1;
  if (moveFile("fvIndex.html", nullptr, dirsGetIndex())) return 1;
  // The result is held back until the end, so that a script already in nav still gets its
  // permissions when the copy failed. A failed chmod only warns and does not change the result.
  int result = moveFile("fvSearch.pl", nullptr, nav);
  std::string script = std::string(nav) + "/fvSearch.pl";
  if (filIsFile(script.c_str()) && chmod(script.c_str(), 0755) != 0)
    fvInfoMsg("Warning: Could not set file permissions for script %s ; Must set manually.\n", script.c_str());
  return result;
}

void putFramesetIndex() {
  // By now nav/index.html is there, as the failure page or as an earlier run's frameset, and this
  // page takes its place.
  std::unique_ptr<Html> opened =
      openEntryPage(std::string(dirsGetNav()) + "/index.html",
                    std::string("Folivant - ") + (getProjectName() ? getProjectName() : ""));
  if (!opened) return;
  Html &page = *opened;
  for (const char *script : {"root.js", "fvFuncs.js", "options.js"}) page.script(script);
  page.head(0);
  page.newline();
  page.line("  <noframes>Folivant requires a browser with frames capability.</noframes>");
  page.newline();
  page.line("  <frameset cols='350,*' onLoad='Xroot.indexOnLoad()' onUnload='Xroot.indexOnUnload()' >");
  page.newline();
  page.line("    <!-- left column -->");
  page.line("    <frameset rows='35,30%,*'>");
  page.newline();
  for (const Frame &frame : kLeftFrames) putFrame(page, frame);
  page.line("    </frameset>");
  page.newline();
  page.line("    <!-- right column -->");
  page.line("    <frameset rows='*'>");
  putFrame(page, kViewFrame);
  page.line("    </frameset>");
  page.line("  </frameset>");
  page.html(0);
  closeEntryPage(page);
}

void putIndexSearchPage() {
  std::unique_ptr<Html> opened = openEntryPage(std::string(dirsGetIndex()) + "/fvIndexSearch.html", "Search Index");
  if (!opened) return;
  Html &page = *opened;
  // The page lies in the index folder and root.js in nav, so the link holds only while the index
  // folder is directly below nav.
  page.script("../root.js");
  page.head(0);
  for (const char *line : {"<BODY BGCOLOR=#fff8dc>", "<FORM NAME='indexSearch' onSubmit='return false;'>", "Find ...",
                           "<SELECT NAME='findA' onChange='parent.showThisIndex(this.form)'>"})
    page.line(line);
  // The general choice comes first and is the selected one; the others follow by the project's
  // language.
  page.option("fullindex", "any entity...", 1);
  for (const Option &option : isDuvAz() ? kAdaOptions : kCOptions) page.option(option.value, option.text, 0);
  for (const char *line : {"</SELECT>", "with entity name beginning with ",
                           "<INPUT TYPE='text' NAME='search_string' SIZE='1' VALUE='*' ",
                           "    MAXLENGTH='1' onChange='parent.showThisIndex(this.form)'>",
                           "<INPUT TYPE='button' NAME='search' VALUE='Search Index' ",
                           "    onClick='parent.showThisIndex(this.form)'>", "</FORM>"})
    page.line(line);
  page.body(0);
  page.html(0);
  closeEntryPage(page);
}

int GenerateSitePages() {
  SiteState site;
  failurePageOwed = false;
  if (siteSteps(site)) {
    // Only a site that had an index.html before the run needs this; in a new one the failure page
    // is there already.
    if (failurePageOwed) moveFile("fvFail.html", "index.html", dirsGetNav());
    failurePageOwed = false;
    return 1;
  }
  failurePageOwed = false;
  siteStatusSet(SITE_STATUS_FINISHED);
  return SITE_STATUS_FINISHED;
}

// A null callback is allowed: messages then go to fvReportsProgressCB.
int siteRun(SiteProgressFunc callback) {
  siteCallbackSet(callback);
  loadSiteSettings();
  dirsGetNav();
  // GenerateSitePages answers 1 or SITE_STATUS_FINISHED, which is 10, so its success is nonzero
  // too and must be told by comparing with 1.
  if (GenerateSitePages() == 1) return 1;
  siteStatusSet(SITE_STATUS_FINISHED);
  return 0;
}

// A step that is not open does nothing at all. The result of siteRun is not used, so fvStepEnd
// closes the step whether the site was finished or stopped.
void GenerateSite() {
  if (!fvStepOpen(FV_ROW_SITE)) return;
  fvStepBegin();
  siteRun(fvReportsProgressCB);
  fvStepEnd();
}
