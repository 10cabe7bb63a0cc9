// The project directory tree. Each node's children are kept sorted in a
// vector and found by binary search, so a tree of many files in many folders
// is built in n log n. A ".." step moves up one folder node and is dropped
// at the top, so no node lies above the tree.
#include "publish/site/project_tree.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "base/mem.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/entity_name.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Builds a tree of folder and file nodes from the project files' display names and writes an HTML
// listing for each folder. buildProjectDirList passes each file outside the Standard library to
// addThisSrc, where getRootList splits the name and findOrInsert reuses or makes the nodes on the
// way down. putDirContents later walks the finished tree and has putFolderPage write each folder's
// page. maxFolderId is reset at the start of a build, so dirEntityMaxId answers for the latest
// one. A caller that asks for the tree owns it until freeDirEntities.
const int kMetricCountLine = 22, kMetricCountLineCode = 24;
const char *const kUp = "";  // the component that stands for the parent folder

unsigned maxFolderId = 0;

const std::string &parentName(const DirEntity *node) {
  static const std::string none;
  return node->parent ? node->parent->name : none;
}

// Node order; 0 when the two compare equal.
int compareNodes(const DirEntity *a, const DirEntity *b) {
  // Within one list the files carry their folder's depth and the subfolders one more, so files
  // sort ahead of subfolders: in a folder of depth 2 its files compare as 2, its subfolders as 3.
  if (a->depth != b->depth) return a->depth < b->depth ? -1 : 1;
  if (int c = parentName(a).compare(parentName(b))) return c < 0 ? -1 : 1;
  int c = a->name.compare(b->name);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The node of the list equal to the probe (and, for a folder, of the same path), or a new one
// made by make() and inserted in order.
template <typename Make>
DirEntity *findOrInsert(DirList &list, const DirEntity &probe, Make make) {
  // The search gives the first node not ordered before the probe, which is both the only candidate
  // for a match and the place where a new node keeps the list sorted.
  auto at = std::lower_bound(list.nodes.begin(), list.nodes.end(), &probe,
                             [](const DirEntity *a, const DirEntity *b) { return compareNodes(a, b) < 0; });
  // Files can share a base name and parent yet have different long names, so the path must agree
  // too before a node is reused.
  if (at != list.nodes.end() && compareNodes(*at, &probe) == 0 && (*at)->path == probe.path) return *at;
  DirEntity *node = make();
  list.nodes.insert(at, node);
  return node;
}

long metric(QdbEntity *file, int id) { return long(qdbMetricValue(file, qdbMetricById(id))); }

// Walks down from the top, with list always the children of current, or the top list while current
// is null. "a/b/../x.c" visits a, then b, steps back to a and files x.c there; the node for b
// stays in the tree.
void addThisSrc(DirList &top, QdbEntity *file, int &maxDepth) {
  std::string display = entityNameString(file);
  RootParts parts = getRootList(display);
  DirList *list = &top;
  DirEntity *current = nullptr;
  for (const std::string &component : parts.components) {
    if (component == kUp) {
      if (current) {
        current = current->parent;
        list = current ? &current->children : &top;
      }
      continue;
    }
    // The probe holds the complete node except its id, which stays 0 until the node is really
    // inserted.
    DirEntity probe{component, (current ? current->path : std::string()) + component + "/", DIR_NODE_DIRECTORY,
                    current, {}, 0, current ? current->depth + 1 : 1, 0, 0};
    // The id is drawn from the database counter only for a new folder, so meeting a known folder
    // again uses up no number.
    current = findOrInsert(*list, probe, [&] {
      auto *node = new DirEntity(probe);
      node->id = unsigned(qdb_eGenerationNext());
      maxFolderId = std::max(maxFolderId, node->id);
      maxDepth = std::max(maxDepth, node->depth);
      return node;
    });
    list = &current->children;
  }
  // A name that ends in a separator has no base name: its folders are made but no file node is
  // added.
  if (parts.base.empty()) return;
  const char *longName = qdbEntityNameLong(file);
  DirEntity probe{parts.base, longName ? longName : "", DIR_NODE_FILE, current, {}, unsigned(qdbEntityId(file)),
                  current ? current->depth : 0, metric(file, kMetricCountLine), metric(file, kMetricCountLineCode)};
  findOrInsert(*list, probe, [&] { return new DirEntity(probe); });
}

// Children go first, because their list is stored inside the node about to be deleted.
void freeNodes(DirList &list) {
  for (DirEntity *node : list.nodes) {
    freeNodes(node->children);
    delete node;
  }
  list.nodes.clear();
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Components of a bracketed folder list "[a.b.-]": '-' steps up.
void bracketComponents(const std::string &text, std::vector<std::string> &out) {
  std::string part;
  // The added "." ends the last component when the text does not close with a bracket; after a "]"
  // it only yields an empty part, which is dropped.
  for (char c : text + ".") {
    if (c == '[' || c == ']' || c == '.') {
      if (part == "-") out.push_back(kUp);
      else if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
}

// "src/./x//../y" gives src, x, up, y. Empty parts from leading or doubled separators must be
// dropped here, since an empty component means a step up to addThisSrc.
void plainComponents(const std::string &text, std::vector<std::string> &out) {
  std::string part;
  for (char c : text + "/") {
    if (!isSeparator(c)) {
      part += c;
      continue;
    }
    if (part == "..") out.push_back(kUp);
    else if (!part.empty() && part != ".") out.push_back(part);
    part.clear();
  }
}

void putContents(Html &page, const DirEntity *folder) {
  page.line("<table width=95% border=0>");
  page.line("  <tr>");
  page.line("    <th align=left>File</th>");
  page.line("    <th align=left>Modification Date</th>");
  page.line("    <th align=right>Size (Bytes)</th>");
  page.line("    <th align=right>Lines/LOC</th>");
  page.line("  </tr>");
  long long totalSize = 0, totalLines = 0, totalCode = 0;
  int rows = 0;
  for (const DirEntity *child : folder->children.nodes) {
    rows++;
    page.put(rows % 2 ? "<TR BGCOLOR=#b0e0e6>" : "<TR>");
    page.put("<TD ALIGN=LEFT>");
    page.printf("<A HREF='javascript:Xroot.ibLoad(%u);'>%s</A>", child->id, escHtml(child->name).c_str());
    page.line("</TD>");
    struct stat st{};
    // Only files reach stat, through the long name kept as their path. When stat fails, the row
    // shows just the name and adds nothing to the size and line totals.
    if (dirNodeIsFolder(child)) {
      page.put("<TD>Directory</TD><TD> </TD><TD> </TD>");
    } else if (stat(child->path.c_str(), &st) == 0) {
      page.printf("<TD ALIGN=LEFT><TT>%s</TT></TD>", escHtml(siteDate("%d-%b-%Y %X", st.st_mtime)).c_str());
      page.printf("<TD ALIGN=RIGHT><TT>%lld</TT></TD><TD ALIGN=RIGHT><TT>%ld/%ld</TT></TD>", (long long)st.st_size,
                  child->lines, child->codeLines);
      totalSize += st.st_size;
      totalLines += child->lines;
      totalCode += child->codeLines;
    }
    page.put("</tr>\n");
  }
  // No totals row appears for a folder with only subfolders, empty files or files that could not
  // be read.
  if (totalSize != 0) {
    page.put("<TR BGCOLOR=#fff0f5>");
    page.printf("<TD ALIGN=LEFT>Totals: %d file%s</TD>", rows, rows > 1 ? "s" : "");
    page.printf("<TD ALIGN=LEFT><TT></TT></TD><TD ALIGN=RIGHT><TT>%lld</TT></TD>", totalSize);
    page.printf("<TD ALIGN=RIGHT><TT>%lld/%lld</TT></TD>", totalLines, totalCode);
  }
  page.line("</table>");
}

void putFolderPage(const DirEntity *folder) {
  Html page("%s/%s/s%u.html", dirsGetNav(), getSubDir(folder->id), folder->id);
  if (page.error()) return;
  page.html(1);
  page.head(1);
  page.title("%s", folder->path.c_str());
  page.script("../root.js");
  page.head(0);
  page.line("<body bgcolor='#ffffff' TEXT='#000000' onLoad='Xroot.sourceLoaded(this)'>");
  // Top-level folders have no parent node and so get no link back.
  if (folder->parent)
    page.printf("Back to <A HREF='javascript:Xroot.ibLoad(%u);'>%s</A><BR><BR>\n", folder->parent->id,
                escHtml(folder->parent->name).c_str());
  putContents(page, folder);
  page.put("</BODY></HTML>\n");
  siteClosePage(page);
}

}  // namespace

// Peels a network or drive prefix off the front, then the base name off the end, and splits what
// lies between. "C:/src/a.c" becomes the components "C:" and "src" with the base "a.c";
// "DISK:[a.b]x.c" becomes "DISK:", "a", "b" and "x.c".
RootParts getRootList(const std::string &displayName) {
  RootParts parts;
  std::string rest = displayName;
  // The server keeps its two backslashes in one component: "\\srv\share\a.c" gives "\\srv", then
  // "share", then the base "a.c".
  if (rest.size() >= 2 && rest[0] == '\\' && rest[1] == '\\') {
    size_t end = rest.find('\\', 2);
    parts.components.push_back(rest.substr(0, end));
    rest = end == std::string::npos ? std::string() : rest.substr(end);
  }
  // A drive or device ("C:/", "DISK:[dir]") comes before any separator and is followed by one; a colon
  // elsewhere is part of a name ("javascript:alert(1).c").
  size_t colon = rest.find(':');
  // When no separator exists, the search returns npos, which is greater than any colon position,
  // so a bare "C:" still counts as a drive.
  if (colon != std::string::npos &&
      (colon + 1 == rest.size() || rest[colon + 1] == '/' || rest[colon + 1] == '\\' || rest[colon + 1] == '[') &&
      rest.find_first_of("/\\[") > colon) {
    parts.components.push_back(rest.substr(0, colon + 1));
    rest = rest.substr(colon + 1);
  }
  // A closing bracket takes precedence over both slashes, and a forward slash over a backslash,
  // whichever comes last in the text.
  size_t cut = rest.rfind(']');
  if (cut == std::string::npos) cut = rest.rfind('/');
  if (cut == std::string::npos) cut = rest.rfind('\\');
  if (cut == std::string::npos) {
    parts.base = rest;
    return parts;
  }
  parts.base = rest.substr(cut + 1);
  rest = rest.substr(0, rest[cut] == ']' ? cut + 1 : cut);
  if (rest.find('[') != std::string::npos) bracketComponents(rest, parts.components);
  else plainComponents(rest, parts.components);
  return parts;
}

// Either output pointer may be null. Without list the tree is still built, to find the depth, and
// freed again before returning.
int buildProjectDirList(DirList **list, int *maxDepth) {
  maxFolderId = 0;
  auto *top = new DirList;
  int depth = 0;
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  for (int i = 0; i < count; i++)
    if (!siteIsStandard(files[i])) addThisSrc(*top, files[i], depth);
  // The nodes copy names, ids and metrics and keep no pointer into this array, so it can go before
  // the tree does.
  memFree(files, "getAllocatedFileList");
  if (list) *list = top;
  else freeDirEntities(top);
  if (maxDepth) *maxDepth = depth;
  return 0;
}

void freeDirEntities(DirList *list) {
  if (!list) return;
  freeNodes(*list);
  delete list;
}

unsigned dirEntityMaxId() { return maxFolderId; }

void putDirContents(const DirList *list) {
  if (!list) return;
  // File nodes are skipped, as they have no listing of their own; a folder's page is written
  // before those of its subfolders.
  for (const DirEntity *node : list->nodes) {
    if (!dirNodeIsFolder(node)) continue;
    putFolderPage(node);
    putDirContents(&node->children);
  }
}
