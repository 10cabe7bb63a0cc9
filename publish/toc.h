// Table of contents: the site's front door. Four pages in the output root,
// index.html (a frameset) with header.html, toc.html and footer.html, that
// link to every part the run published, for the project and each selected
// code set, with a small table of counts. Written at the end of every run
// that was not stopped, whatever the report rows say.
#pragma once

#include <string>

class Html;

class Toc {
 public:
  // Copies the images and writes the four pages; pages that cannot be opened are skipped.
  Toc(const char *projectName, const char *root, const char *conf);

 private:
  void WriteIndex();
  void WriteHeader();
  void WriteFooter();
  void WriteToc();
  void AddProjectLinks(Html &page);
  void AddApidocLinks(Html &page);
  void AddCodesetLinks(Html &page);
  void CodesetLinks(Html &page, const char *codeSet);
  void AddMetricsLinks(Html &page, const std::string &name);
  void AddCounts(Html &page, const char *codeSet);
  void AddAdditionalInfo(Html &page);

  // A link to href when on and file (relative to the root) exists, else the text (a line when plainLine).
  void LinkOrText(Html &page, int on, const std::string &file, const std::string &href, const char *text,
                  int plainLine);
  void Item(Html &page, int on, const std::string &relative, const char *title);  // one list item
  // A small "(text)" part of an item, in its own font.
  void SmallLink(Html &page, int on, const std::string &file, const std::string &href, const char *text);
  bool Exists(const std::string &relative) const;

  std::string project_, root_, conf_;
};

// One row of a counts table: the metric's label and its value truncated; "" for a
// hidden metric or a value that truncates to 0.
std::string tocCountRow(const char *metric, double value);
void GenerateToc();  // nothing when the run is stopped
