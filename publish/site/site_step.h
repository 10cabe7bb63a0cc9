// The site step: the publishing step of the row "Navigational/Maintenance
// view of Project (HTML)". It copies the site's support files, checks there
// is something to publish, runs the page writers in their fixed order and
// last writes the two entry pages, the frameset nav/index.html and the index
// search form nav/index/fvIndexSearch.html. A site that stopped early opens on
// the copied failure page.
#pragma once

#include <string>
#include <vector>

#include "publish/site/site_messages.h"

void GenerateSite();  // nothing when the run is stopped or the row is off
// The whole site with this progress callback; 1 when it failed or stopped, else 0 (status 10).
int siteRun(SiteProgressFunc callback);
int GenerateSitePages();     // 1 on failure or stop, else 10
int copySiteSupportFiles();  // 0, or 1 at the first copy that failed
const std::vector<std::string> &siteSupportFiles();  // every file it copies from conf/fv
void putFramesetIndex();
void putIndexSearchPage();
