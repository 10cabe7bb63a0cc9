// Help locations. The web addresses are kept here, in one place.
#include "gui/help_locations.h"

#include <string>

#include "base/mem.h"
#include "base/zothome.h"

namespace {

// Builds each location as fresh text that the caller releases, with local paths joined below the
// install home through homeFile and web addresses copied from the constants. The table's order is
// the kind number that guiWebManualBase takes and that guiManualPath uses for the local copies, so
// the two must change together.
const char *const kWebManuals[] = {
    "https://www.zotwerk.example/manuals/help/",
    "https://www.zotwerk.example/manuals/html/",
    "https://www.zotwerk.example/manuals/pdf/",
};
const char kRegexFaq[] = "https://www.zotwerk.example/faq/regular-expressions.html";
const char kHomePage[] = "www.zotwerk.example";

char *homeFile(const std::string &relative) { return zothomeBuildFile(relative.c_str(), nullptr); }

}  // namespace

// A null manual counts as an empty name, and the default case ignores the name altogether.
char *guiManualPath(const char *manual, int kind) {
  std::string name = manual ? manual : "";
  switch (kind) {
    case 0: return homeFile("doc/manuals/help/" + name + ".chm");
    case 1: return homeFile("doc/manuals/html/" + name + "/index.html");
    case 2: return homeFile("doc/manuals/pdf/" + name + ".pdf");
    default: return zothomeBuildDir("doc/manuals", nullptr);
  }
}

char *guiPerlApiDocPath() {
  char *directory = zothomeBuildArchDir("Perl/ZOT", nullptr);  // ends in a separator
  std::string path = std::string(directory) + "Qorvex.html";
  // The directory text is ours to release, which is possible here because path already holds a
  // copy.
  memFree(directory, "guiPerlApiDocPath");
  return memString(path.c_str(), "guiPerlApiDocPath");
}

char *guiWebManualBase(int kind) {
  // The check keeps the index inside the three-entry table.
  if (kind < 0 || kind > 2) return nullptr;
  return memString(kWebManuals[kind], "guiWebManualBase");
}

char *guiKeyMappingsPath() { return homeFile("doc/manuals/help/keymappings.txt"); }
char *guiReportOptionsHelpPath() { return homeFile("conf/fv/fvReportOptionsHelp.html"); }
char *guiCodeReviewOptionsHelpPath() { return homeFile("conf/fv/fvCodereviewOptionsHelp.html"); }
char *guiRegexFaqAddress() { return memString(kRegexFaq, "guiRegexFaqAddress"); }
char *guiHomePageAddress() { return memString(kHomePage, "guiHomePageAddress"); }
