// The browser services of the site; see site_browse.h.
#include "publish/site/site_browse.h"

#include "browse/filter.h"
#include "browse/info.h"

namespace {

// Hands out the browser calls through a table pointer that starts at the built-in table.
void browserFilters(BrowserFilter ***filters, int *count) { filterList(filters, count, 0); }

const SiteBrowseServices kBrowser = {infoView, infoViewFields, infoViewDestroy, browserFilters};
const SiteBrowseServices *current = &kBrowser;

}  // namespace

// Stores the pointer, not a copy, so a table passed in must outlive its use.
void siteBrowseServicesSet(const SiteBrowseServices *services) { current = services ? services : &kBrowser; }
const SiteBrowseServices &siteBrowse() { return *current; }
