// Checks every published page passes, shared by the tests of every part of
// the site:
//   deadLinks(root)      every relative link of every page names a file below
//                        the root, and its #fragment an anchor of that file; the
//                        site's script links name the pages they load;
//   xmllintMessages(root) what `xmllint --html --noout` says about each page;
//   browserCheck(page, screenshot) headless Chromium opens the page and reports
//                        console errors, failed loads and uncaught exceptions in
//                        any frame, and where its scripts sent the frames
//                        (skipped, with the reason, when Chromium or node is
//                        not there or Chromium cannot start);
//   dumpDom(page)        the document as Chromium holds it after the page's scripts.
// External links (http, https, mailto), other javascript: links and empty src
// or action attributes are not followed. Links inside script strings (the tree
// labels) are read with the strings' escapes undone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/base/test_support.h"

namespace site_checks {

namespace fs = std::filesystem;

std::vector<std::string> pages(const std::string &root);

// Character references of an attribute value as the browser reads them.
std::string unescapeHtml(const std::string &text);

std::string percentDecode(const std::string &text);

struct Attribute {
  std::string tag, name, value;
};

// The attributes of every tag of a page, names in lower case, values unescaped.
std::vector<Attribute> attributes(const std::string &page);

// The anchors (name= and id=) of a file.
std::set<std::string> anchors(const std::string &file);

// "page: target (reason)" for a link that leads nowhere; nothing when it is fine.
std::optional<std::string> checkTarget(const std::string &root, const std::string &page, const std::string &link);

// The page of an entity ("ib") or the source page of a file ("s") by its id.
std::string idPage(const char *prefix, long id);

// The site's own script links: the index page and the source line they load.
std::vector<std::string> scriptTargets(const std::string &link);

// The rows of an index page, parent.iE(entity, 'name', 'kind', file, 'file name'): the entity's
// page and, for a file id other than 0, the file's source page.
std::vector<std::string> indexRowTargets(const std::string &text);

// A page with the escapes of script strings undone (\' \" \/), so that the markup the tree
// labels carry in their strings is read as the browser will build it.
std::string scriptStringsUnescaped(const std::string &text);

// Every dead link of the site below root, each with its page and target.
std::vector<std::string> deadLinks(const std::string &root);

// A program run with an argument vector, never through a shell: its exit status and what it wrote.
struct ProgramRun {
  int status = -1;  // -1: it could not be started
  std::string output;
};

ProgramRun runProgram(const std::vector<std::string> &argv, const std::string &outputFile);

// Every message xmllint gives on the site's pages (it exits 0 after HTML parse errors).
std::vector<std::string> xmllintMessages(const std::string &root);

// The browser check's outcome: skipped (with the reason), or the errors found, the top document
// (named _top) and every frame with their addresses once the page's scripts have filled them (and
// again after a click), and the top document as Chromium holds it.
struct BrowserRun {
  std::optional<std::string> skipped;
  std::vector<std::string> errors;
  std::map<std::string, std::string> frames, framesAfterClick;  // frame name -> address
  std::string dom;
};

// What else a browser check does: keep the DOM, click the first element matching a selector in a
// frame (_top: the top document).
struct BrowserAsk {
  bool dom = false;
  std::string clickFrame, clickSelector;
};

// The first of the names that PATH finds as a program, or "".
std::string findProgram(const std::vector<std::string> &names);

std::string findChromium();

// Opens the page by its file:// URL in headless Chromium with default security, driven over the
// DevTools protocol by site_browser_check.js (run by node), which sees every console message with
// its level, failed loads and exceptions in every frame.
BrowserRun browserCheck(const std::string &page, const std::string &screenshot, const BrowserAsk &ask = {});

// The document as headless Chromium holds it once the page has loaded and its scripts ran, with
// the same security as browserCheck; nullopt where Chromium is not there or cannot start.
std::optional<std::string> dumpDom(const std::string &page);

}  // namespace site_checks
