// Filter pages of the navigational site: nav/filters/frames.html (a selector
// frame above a list frame), select.html with one option per filter, and per
// filter a page listing its entities as links to their pages, or, for the
// files-tree filter, the project's folders as a tree. Written while the
// object is made; it reports nothing back.
#pragma once

#include <memory>
#include <string>

class Html;
struct BrowserFilter;
struct DirList;
struct QdbEntity;

class FilterPages {
 public:
  FilterPages(const DirList *tree, QdbEntity **entities, int count);
  ~FilterPages();

  // The file name of a filter's page inside nav/filters: its title as one path component.
  static std::string pageName(const char *title);

 private:
  bool writeAll();
  bool putAllEntities();
  bool putFilter(BrowserFilter *filter, int first);
  void putEmpty(const char *title);
  void putEntityList(const char *title, QdbEntity **entities, int count);
  void putFolderTree(const char *title);
  void putIdBlock();
  std::unique_ptr<Html> open(const std::string &name);
  // Closes and drops the page; false when it is not whole on disk, which ends the pages as
  // one that could not be created does.
  static bool close(std::unique_ptr<Html> &page);

  const DirList *tree_;
  QdbEntity **entities_;
  int count_;
  BrowserFilter **filters_ = nullptr;
  int filterCount_ = 0;
  std::string folder_;
  std::unique_ptr<Html> frames_, select_, page_;
  int firstId_ = -1;
};
