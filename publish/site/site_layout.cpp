// Page folders, options.js and the about page. Names from the settings go
// into options.js as JavaScript strings and into the about page as HTML; the
// dates are written in the C locale, so a site reads the same whatever the
// locale of the machine that made it.
#include "publish/site/site_layout.h"

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "base/file.h"
#include "project/c_publisher_settings.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/maker.h"
#include "publish/site/site_messages.h"
#include "publish/site_options.h"

namespace {

// The separator with each '\' written as the given number of backslashes.
std::string separatorText(int backslashes) {
  // Only a backslash is multiplied; a '/' comes back single whatever the argument.
  char separator = filSeparator();
  return separator == '\\' ? std::string(size_t(backslashes), '\\') : std::string(1, separator);
}

}  // namespace

// Both "nav" and "nav/" give "nav/html0" for the name html0. A null or empty folder gives the name
// alone, with no leading '/', so the path stays relative.
std::string siteJoin(const char *folder, const std::string &name) {
  std::string path = folder ? folder : "";
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

// Makes one level only, so the parent folder must exist already.
bool siteMakeFolder(const std::string &path) {
  if (mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st{};
  // A folder left by an earlier run is accepted, but a plain file of the same name is not: it
  // would make each page below it fail to open.
  if (errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  dirsNoteFailed(path);
  return false;
}

// Id 999 gives html0, id 1000 gives html1. The static buffer is overwritten by the next call, so a
// caller that keeps the name must copy it, as siteJoin does for createHTMLSubDirs.
const char *getSubDir(unsigned id) {
  static char name[32];
  snprintf(name, sizeof name, "html%u", id / SITE_IDS_PER_FOLDER);
  return name;
}

int createHTMLSubDirs(const char *nav, unsigned maxId) {
  // The bound is inclusive, so that the folder of maxId itself is made: 2500 gives html0, html1
  // and html2, and 0 still gives html0. The first failure ends the loop and leaves the folders
  // made so far.
  for (unsigned n = 0; n <= maxId / SITE_IDS_PER_FOLDER; n++) {
    std::string path = siteJoin(nav, getSubDir(n * SITE_IDS_PER_FOLDER));
    if (!siteMakeFolder(path)) return siteError("Processing Terminated: Unable to create subdirectory: %s", path.c_str());
  }
  return 0;
}

std::string siteDate(const char *format, long long secondsSince1970) {
  time_t when = time_t(secondsSince1970);
  struct tm local{};
  localtime_r(&when, &local);
  char text[128] = "";
  // A locale object of its own keeps the process's locale unchanged, which setlocale would not. If
  // it cannot be made, the text stays empty.
  locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  if (c) {
    strftime_l(text, sizeof text, format, &local, c);
    freelocale(c);
  }
  return text;
}

std::unique_ptr<Html> siteOpenPage(const std::string &path, const std::string &detail) {
  // The path is passed as an argument and not as the format, so a '%' in a folder or file name
  // does no harm.
  auto page = std::make_unique<Html>("%s", path.c_str());
  if (!page->error()) return page;
  printf("unable to open file %s%s\n", path.c_str(), detail.c_str());
  fflush(stdout);
  return nullptr;
}

std::string siteWriteFailure(const Html &page, const std::string &detail) {
  // When the page has no error number the reason is given as EIO, so the message does not end in a
  // text for "no error".
  return page.fileName() + detail + ": " + strerror(page.errorNumber() ? page.errorNumber() : EIO);
}

int siteClosePage(Html &page, const std::string &detail) {
  // The result of close() decides, so a page counts as written only after this returned 0.
  if (page.close() == 0) return 0;
  printf("unable to write file %s\n", siteWriteFailure(page, detail).c_str());
  fflush(stdout);
  return 1;
}

void putOptionsJs(const char *nav) {
  Html js("%s", siteJoin(nav, "options.js").c_str());
  if (js.error()) return;
  // Both settings count as on unless the project's values replace them.
  int graphics = 1, startOpen = 1;
  cProjGetFvGraphics(&graphics);
  cProjGetFvStartOpen(&startOpen);
  js.printf("var fvVersion=\"%s\"\n", kFvVersion);
  std::string separator(1, filSeparator());
  // The path and its closing separator are escaped apart but form one JavaScript string: nav
  // "out/nav" gives "out/nav/" where the separator is '/'. A null nav leaves the separator alone.
  js.printf("var htmlPath=\"%s", escJsString(nav ? nav : "").c_str());
  js.printf("%s\"\n", escJsString(separator).c_str());
  js.printf("var indexWindowWidth=%d\n", getIndexWindowWidth());
  js.printf("var indexWindowHeight=%d\n", getIndexWindowHeight());
  js.printf("var listWindowWidth=%d\n", getListWindowWidth());
  js.printf("var listWindowHeight=%d\n", getListWindowHeight());
  js.put("var qorReportsOn=1;\n");
  js.put("var ioReportsOn=1;\n");
  js.put("var globalReportsOn=1;\n");
  js.put(graphics ? "var graphicsOn=1;" : "var graphicsOn=0;");
  js.put("\n\n");
  js.put("var ColorBGUsage='#ffffe0'  // background color for usage frame\n");
  // JavaScript halves the backslashes again: two in the file are read as one separator, four as a
  // doubled one. With '/' both variables hold a single '/'.
  js.printf("var dirSeparator='%s'\n", separatorText(2).c_str());
  js.printf("var dblDirSeparator='%s'\n", separatorText(4).c_str());
  js.printf("var startingFilterIndex=%d\n", startOpen);
  siteClosePage(js);
}

void putAboutPage(const char *nav) {
  Html page("%s", siteJoin(nav, "fvAbout.html").c_str());
  if (page.error()) {
    printf("unable to open file %s\n", page.fileName());
    return;
  }
  page.html(1);
  page.head(1);
  page.title("About Folivant");
  page.script("root.js");
  page.head(0);
  page.line("<body bgcolor='#ffffe0'>");
  page.line("  <CENTER>");
  page.br();
  page.line("  <TABLE HEIGHT='20%' WIDTH='70%' BORDER=2>");
  page.line("    <TR>");
  page.line("      <TD BGCOLOR=#333399><FONT COLOR=#ffffe0 SIZE=8><B><I>Folivant</I></B></FONT></TD>");
  page.line("    </TR>");
  page.line("  </TABLE>");
  page.br();
  page.line("  <font size='-1'>");
  page.printf("  Folivant Version %s", kFvVersion);
  page.br();
  page.text(kMakerNotice);
  page.newline();
  page.br();
  page.br();
  // In the C locale the time part is hours, minutes and seconds, as in 09-Mar-2024 at 14:05:06.
  page.printf("Generated on: %s\n", escHtml(siteDate("%d-%b-%Y at %X", time(nullptr))).c_str());
  page.br();
  page.br();
  page.bold(1);
  page.put("Visit our web site: ");
  page.bold(0);
  page.linkNew(kMakerWebSite, kMakerWebSite);
  page.br();
  page.bold(1);
  page.put("Send questions or comments to: ");
  page.bold(0);
  page.mailLink(kMakerMail, kMakerMail);
  page.br();
  page.br();
  page.line("<IMG SRC=ZOT_Logo.gif HEIGHT=36 WIDTH=47>");
  page.br();
  page.line("  </font>");
  page.line("</CENTER>");
  page.body(0);
  page.html(0);
  siteClosePage(page);
}
