// Filter pages. A filter's page is named after its title made into one path
// component, so no title can write outside nav/filters; select.html gives each
// option that page as its value. Names are escaped for the HTML or the script
// string they stand in, and an entity without a page of its own is listed
// without a link.
#include "publish/site/filter_pages.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "browse/filter.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/entity_pages.h"
#include "publish/site/project_tree.h"
#include "publish/site/site_browse.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"

namespace {

// Serves as option text, page title and, through pageName, file name, so the option and its page
// always agree.
const char *const kAllEntities = "All entities";

// Differs from the settings of the entity pages in starting with all folders open and with icons
// on. Several statements have no semicolon, so each entry must stay on a line of its own, which
// putFolderTree sees to.
const char *const kFolderTreeSettings[] = {"USETEXTLINKS=0",
                                           "STARTALLOPEN=1",
                                           "HIGHLIGHT = 1",
                                           "PERSERVESTATE = 1",
                                           "USEICONS = 1  ",
                                           "HIGHLIGHT = 1  ",
                                           "ICONPATH = '../../treeview/'",
                                           "var counterI = 0",
                                           "function insFldX(parentOb, childOb) {",
                                           "  childOb.xID = 'X' + counterI;",
                                           "  counterI--;",
                                           "  return insFld(parentOb, childOb);",
                                           "}",
                                           "function insDocX(parentOb, childOb) {",
                                           "  childOb.xID = 'Y' + counterI;",
                                           "  counterI--;",
                                           "  return insDoc(parentOb, childOb);",
                                           "}",
                                           "function op() {}"};

// The id passed here is the script variable that putIdBlock writes.
const char *const kListBody = "<body bgcolor=#ffffff onLoad='Xroot.filterListOnLoad(parent,id)'>";

// A list page goes out in pieces as it is built: one text of the whole list would take fresh memory,
// page by page, at every doubling.
void putPiece(Html &page, std::string &out) {
  // Shorter text stays in the buffer for the next entry, so a caller must put out the remainder
  // itself after its loop.
  if (out.size() < 32 * 1024) return;
  page.put(out.c_str());
  out.clear();
}

// Leaves the head open, so that putFolderTree can still add its style and scripts. Each caller
// closes it with head(0).
void pageHead(Html &page, const char *title) {
  page.html(1);
  page.head(1);
  page.metaCharset();
  page.title("%s", title);
  page.script("../root.js");
}

std::string shortName(QdbEntity *entity) {
  // Null becomes an empty name, so the sort and the escaping always have a text to work on.
  const char *name = qdbEntityName(entity);
  return name ? name : "";
}

// Appended in place: the lists of a whole site hold hundreds of thousands of links.
void addEntityLink(std::string &out, QdbEntity *entity) {
  // The id goes in unescaped, as it is only digits and perhaps a sign. The name is free text and
  // is escaped.
  out += "<a href='javascript:Xroot.ibLoad(";
  out += std::to_string(qdbEntityId(entity));
  out += ");'>";
  out += escHtml(shortName(entity));
  out += "</a>";
}

// The folder calls of the tree, depth first; the first node's id is the page's first id.
void putTreeNodes(std::string &out, const DirList *list, int depth, const std::string &parent, int *firstId) {
  if (!list) return;
  for (const DirEntity *node : list->nodes) {
    // Set once: after the first node the value is no longer negative, and deeper calls share the
    // same variable.
    if (*firstId < 0) *firstId = int(node->id);
    std::string label = fmt("<a href='javascript:Xroot.ibLoad(%u);'>", node->id) + escHtml(node->name) + "</a>";
    // Node 7 at depth 2 gives ent_7_2. The children's calls name this variable as their parent, so
    // the folder's own statement has to be written before them.
    std::string own = fmt("ent_%u_%d", node->id, depth);
    if (dirNodeIsFolder(node))
      out += own + "=insFldX(" + parent + ",gFld(\"" + escJsString(label) + "\",\"\"));";
    else
      out += "insDocX(" + parent + ",gLnk(\"S\",\"" + escJsString(label) + "\",\"\"));";
    if (!node->children.nodes.empty()) putTreeNodes(out, &node->children, depth + 1, own, firstId);
  }
}

}  // namespace

// Both the option value and the file opened for a filter come from here, which is what makes the
// selector find the page. A null title counts as an empty one.
std::string FilterPages::pageName(const char *title) { return escPathComponent(title ? title : "") + ".html"; }

// Everything is written before the constructor returns, so tree and entities must be complete by
// then.
FilterPages::FilterPages(const DirList *tree, QdbEntity **entities, int count)
    : tree_(tree), entities_(entities), count_(count) {
  writeAll();
}

FilterPages::~FilterPages() = default;

// Needs folder_, which writeAll sets before it opens its first page. A null result is what the
// callers take as failure.
std::unique_ptr<Html> FilterPages::open(const std::string &name) {
  return siteOpenPage(folder_ + "/" + name);
}

// The page is released whether or not it closed well, so page_ is free for the next list.
bool FilterPages::close(std::unique_ptr<Html> &page) {
  bool whole = siteClosePage(*page) == 0;
  page.reset();
  return whole;
}

// select.html stays open in select_ while the list pages are written one after another through
// page_, because putFilter adds an option to it for each filter. The first page that cannot be
// opened or closed ends the work with false.
bool FilterPages::writeAll() {
  fvInfoMsg("writing filters");
  siteBrowse().filters(&filters_, &filterCount_);
  folder_ = std::string(dirsGetNav() ? dirsGetNav() : ".") + "/filters";
  // A nonzero result means the folder could not be made, and no page is tried then.
  if (dirsCreateDir(folder_.c_str())) return false;

  if (!(frames_ = open("frames.html"))) return false;
  pageHead(*frames_, "Folivant Filters");
  frames_->head(0);
  frames_->newline();
  frames_->line("<frameset rows='30,*' frameborder='no' onLoad=Xroot.filterFramesOnLoad(this)>");
  frames_->line("  <frame name='fltrSelect' scrolling='no' noresize src='select.html' marginheight=0 marginwidth=0>");
  frames_->line("  <frame name='fltrList' scrolling='auto' noresize src='../blank.html' marginheight=0 marginwidth=5>");
  frames_->line("</frameset>");
  frames_->html(0);  // a frameset page has no body to close
  if (!close(frames_)) return false;

  if (!(select_ = open("select.html"))) return false;
  pageHead(*select_, "Filter Select");
  select_->newline();
  select_->head(0);
  select_->line("<body bgcolor=#ffffff text=#000000>");
  select_->line("  <form name='form1' method='post' action=''>");
  select_->line("    <table name=header valign=center width=100% height=30 border=0 cellpadding=0>");
  select_->line("      <tr valign=middle>");
  select_->line("        <td align=left valign=middle style='width:100%'>");
  select_->line("          <select name='filter' onChange='Xroot.filterSelectorOnChange(parent)' style='width:100%'>");
  // Escaped twice: as a link first, then for the HTML attribute that holds it.
  select_->printf("            <option value='%s'>%s</option>\n", escHtml(escHref(pageName(kAllEntities))).c_str(),
                  kAllEntities);
  if (!putAllEntities()) return false;
  // Ends at the count or at a null entry, whichever comes first. The first filter is marked as
  // selected, so it is shown chosen although "All entities" stands above it in the list.
  for (int i = 0; i < filterCount_ && filters_ && filters_[i]; i++)
    if (!putFilter(filters_[i], i == 0)) return false;
  for (const char *line : {"         </select>", "      </td>", "      <td align=right valign=bottom>",
                           "         <a href='javascript:Xroot.filterFloat(false,window)'>",
                           "           <img src='../new-win.png' alt='Create new filter window' width=18 height=18 "
                           "border=1></a>",
                           "      </td>", "    </tr>", "  </table>", "  </form>"})
    select_->line(line);
  select_->body(0);
  select_->html(0);
  return close(select_);
}

// The id can follow the list because the page's onLoad runs only once the whole page has been
// read, and by then the first link is known. With no link written, firstId_ is still negative and
// the block stays empty. The reset keeps one page's id from reaching the next page.
void FilterPages::putIdBlock() {
  page_->scriptBlock(1);
  if (firstId_ >= 0) page_->printf("  id = %d;\n", firstId_);
  page_->scriptBlock(0);
  firstId_ = -1;
}

bool FilterPages::putAllEntities() {
  if (!(page_ = open(pageName(kAllEntities)))) return false;
  // Each entity's name is read once, not at every comparison of the sort.
  struct Row {
    std::string name;
    int32_t kind, id;
    QdbEntity *entity;
  };
  std::vector<Row> sorted;
  sorted.reserve(size_t(entities_ ? count_ : 0));
  for (int i = 0; entities_ && i < count_; i++)
    sorted.push_back({shortName(entities_[i]), qdbEntityKind(entities_[i]), qdbEntityId(entities_[i]), entities_[i]});
  // Names compare without regard to case, then kind, then id. "List" of kind 5 and "list" of kind
  // 3 tie on the name, so the kind puts "list" first. The id settles entities equal in both, which
  // keeps the order the same from run to run.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Row &a, const Row &b) {
    if (int c = strcasecmp(a.name.c_str(), b.name.c_str())) return c < 0;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.id < b.id;
  });
  pageHead(*page_, kAllEntities);
  page_->head(0);
  page_->line(kListBody);
  std::string out = "<table width=95%>";
  for (const Row &row : sorted) {
    // Taken after sorting, so the page's id is that of the entity at the top of the list.
    if (firstId_ < 0) firstId_ = row.id;
    addEntityLink(out, row.entity);
    out += "<br>\n";
    putPiece(*page_, out);
  }
  out += "</table>\n\n";
  page_->put(out.c_str());
  putIdBlock();
  page_->body(0);
  page_->html(0);
  return close(page_);
}

// Adds the filter's option to the open select page, then writes its list page in one of three
// forms: a notice when nothing matches, the project's folder tree, or a plain list.
bool FilterPages::putFilter(BrowserFilter *filter, int first) {
  const char *title = filterName(filter) ? filterName(filter) : "";
  std::string name = pageName(title);
  select_->printf("         <option %s value='%s'>", first ? "selected" : "", escHtml(escHref(name)).c_str());
  select_->text(title);
  select_->put("</option>\n");
  if (!(page_ = open(name))) return false;
  QdbEntity **entities = nullptr;
  int count = 0;
  filterExpand(filter, &entities, nullptr, &count, nullptr);
  // Cleared before the list is written, since the writers below set it only while it is negative.
  firstId_ = -1;
  if (count <= 0 || !entities)
    putEmpty(title);
  else if (filterLayout(filter, nullptr) == FILTER_LAYOUT_FILES_TREE)
    putFolderTree(title);
  else
    putEntityList(title, entities, count);
  putIdBlock();
  return close(page_);
}

// A filter titled "Macros" that matches nothing shows "No Macros" in the middle of the page.
void FilterPages::putEmpty(const char *title) {
  pageHead(*page_, title);
  page_->head(0);
  page_->line(kListBody);
  for (const char *line : {"  <table width=100% height=100%>", "    <tr>", "      <td valign=center align=center>"})
    page_->line(line);
  page_->put("        No ");
  page_->text(title);
  page_->newline();
  for (const char *line : {"      </td>", "    </tr>", "  </table>"}) page_->line(line);
  putIdBlock();
  page_->body(0);
  page_->html(0);
}

// Keeps the order in which the filter gave the entities, unlike putAllEntities, and stops early at
// a null entry.
void FilterPages::putEntityList(const char *title, QdbEntity **entities, int count) {
  pageHead(*page_, title);
  page_->head(0);
  page_->line(kListBody);
  std::string out;
  for (int i = 0; i < count && entities[i]; i++) {
    if (!siteEntityHasPage(entities[i])) {
      out += "   " + escHtml(shortName(entities[i])) + "<br>\n";  // no page to link to
      putPiece(*page_, out);
      continue;
    }
    // Only an entity with a page can give the id, so names listed without a link before it are
    // passed over.
    if (firstId_ < 0) firstId_ = qdbEntityId(entities[i]);
    out += "   ";
    addEntityLink(out, entities[i]);
    out += "<br>\n";
    putPiece(*page_, out);
  }
  out += "\n";
  page_->put(out.c_str());
  page_->body(0);
  page_->html(0);
}

// The style, the tree scripts and the script that builds the tree all go into the head, which is
// why head(0) comes so late here.
void FilterPages::putFolderTree(const char *title) {
  pageHead(*page_, title);
  page_->newline();
  page_->put(entityPageStyleBlock().c_str());
  page_->script("../../treeview/ua.js");
  page_->script("../../treeview/ftiens4.js");
  page_->newline();
  page_->scriptBlock(1);
  std::string out;
  for (const char *line : kFolderTreeSettings) out += std::string(line) + "\n";
  std::string project = getProjectName() ? getProjectName() : "";
  // The project name is escaped for HTML by itself, so that the italic tags around it remain tags.
  // The whole label is then escaped for the script string.
  out += "foldersTree=gFld('" + escJsString("Project <i>" + escHtml(project) + "</i>") + "');\n";
  out += "foldersTree.treeID = '99999999';\nfoldersTree.xID = 'X0';\ncounterI--;\n";
  // Also sets firstId_ to the id of the tree's first node, which putIdBlock writes after this
  // returns.
  putTreeNodes(out, tree_, 0, "foldersTree", &firstId_);
  out += "\n";
  page_->put(out.c_str());
  page_->scriptBlock(0);
  page_->head(0);
  page_->line("<body bgcolor=#ffffff topmargin=16 marginheight=16 onLoad='Xroot.filterListOnLoad(parent,id)'>");
  page_->scriptBlock(1);
  // Runs in the body, once the script in the head has built foldersTree.
  page_->line("initializeDocument();");
  page_->scriptBlock(0);
  for (const char *line : {"<noscript>", "A tree for site navigation will open here if you enable JavaScript in your browser.",
                           "</noscript>"})
    page_->line(line);
  page_->body(0);
  page_->html(0);
}
