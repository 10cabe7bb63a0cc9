// The site's window settings and page flags: one state of the process, as at start until set.
#include "publish/site_options.h"

#include "base/str.h"

namespace {

// Keeps one process-wide record that the getters read and the setters overwrite with the value as
// given. The member initialisers are the defaults, so siteOptionsReset restores everything by
// assigning a fresh record, and a new option needs only its initialiser here to be reset too.
struct SiteOptions {
  int indexTableRows = 100, indexWindowWidth = 600, indexWindowHeight = 800;
  int listWindowWidth = 300, listWindowHeight = 500, progressInterval = 2;
  int pageFlags = 0;
};

SiteOptions state;

}  // namespace

int getIndexTableRows() { return state.indexTableRows; }
void setIndexTableRows(int value) { state.indexTableRows = value; }
int getIndexWindowWidth() { return state.indexWindowWidth; }
void setIndexWindowWidth(int value) { state.indexWindowWidth = value; }
int getIndexWindowHeight() { return state.indexWindowHeight; }
void setIndexWindowHeight(int value) { state.indexWindowHeight = value; }
int getListWindowWidth() { return state.listWindowWidth; }
void setListWindowWidth(int value) { state.listWindowWidth = value; }
int getListWindowHeight() { return state.listWindowHeight; }
void setListWindowHeight(int value) { state.listWindowHeight = value; }
int getProgressInterval() { return state.progressInterval; }
void setProgressInterval(int value) { state.progressInterval = value; }

// Flags accumulate over calls: "d" and then "e" give 1 | 4 = 5.
void setPageFlags(const char *text) {
  if (strICmp(text, "d") == 0) {
    state.pageFlags |= 1;
  } else if (strICmp(text, "s") == 0) {
    state.pageFlags |= 2;
  } else if (strICmp(text, "e") == 0) {
    state.pageFlags |= 4;
  } else {
    state.pageFlags = 0;
  }
}

// All the bits asked for must be set: with flags 5, asking for 5 gives 1 but asking for 3 gives 0.
// Asking for 0 gives 1.
int testPageFlags(int bits) { return (state.pageFlags & bits) == bits ? 1 : 0; }

void siteOptionsReset() { state = SiteOptions(); }
