// Entity pages. Each page is built in one buffer and written at once. Names
// go into the script variables as script-string text; the labels of the tree
// are HTML made of escaped texts, then escaped as a whole for the script
// string they stand in (which also breaks every "</" that would end the
// script block). The places that hold for a whole run (the nav folder, the
// Globals Used folder, the settings) are looked up once per loop.
#include "publish/site/entity_pages.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "browse/info.h"
#include "project/c_publisher_settings.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/open_ahead.h"
#include "publish/report_table.h"
#include "publish/site/entity_name.h"
#include "publish/site/draw_workers.h"
#include "publish/site/project_tree.h"
#include "publish/site/site_browse.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/site/source_page.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"

namespace {

// entityPageStyleBlock joins these with line ends, for the entity pages here and for the folder
// tree among the filter pages.
const char *const kStyleBlock[] = {"<style>",
                                   "   BODY {background-color: white}",
                                   "   TD {font-size: 10pt; ",
                                   "       font-family: verdana,helvetica; ",
                                   "           text-decoration: none;",
                                   "           white-space:nowrap;}",
                                   "   A  {text-decoration: underline;",
                                   "      color: black}",
                                   "</style>"};

// These lines open the script of every tree page. Folders and leaves draw on one counter that runs
// downward, so no two nodes of a page share an xID: the root takes X0, a first folder below it X-1
// and a leaf inside that Y-2.
const char *const kTreeSettings[] = {"  USETEXTLINKS=0;",
                                     "  STARTALLOPEN=0;",
                                     "  PERSERVESTATE = 1;",
                                     "  USEICONS = 0;",
                                     "  HIGHLIGHT = 1;",
                                     "  ICONPATH = '../../treeview/';",
                                     "  var counterI = 0;",
                                     "  function insFldX(parentOb, childOb) {",
                                     "    childOb.xID = 'X' + counterI;",
                                     "    counterI--;",
                                     "    return insFld(parentOb, childOb);",
                                     "  }",
                                     "  function insDocX(parentOb, childOb) {",
                                     "    childOb.xID = 'Y' + counterI;",
                                     "    counterI--;",
                                     "    return insDoc(parentOb, childOb);",
                                     "  }",
                                     "  function op() {}"};

// What every page of one loop shares.
struct PageRun {
  // "." when no nav folder is set, so page paths then start at the working directory.
  std::string nav;
  int graphics = 1;
  std::string ioreports;  // the Globals Used folder when that report is on, else empty
};

// One record for the whole process. loadPageRun must have filled it before pagePath or
// putPageLists is used, since neither of them loads it.
PageRun &pageRun() {
  static PageRun run;
  return run;
}

// Inside the loop the places are read once; a page written alone reads them itself.
bool &inLoop() {
  static bool inside = false;
  return inside;
}

// Sets every field anew, so nothing of an earlier run carries over into the next.
void loadPageRun() {
  PageRun &run = pageRun();
  run.nav = dirsGetNav() ? dirsGetNav() : ".";
  // Put back to 1 before the setting is read, so that the value of an earlier load cannot remain.
  run.graphics = 1;
  cProjGetFvGraphics(&run.graphics);
  // The folder is asked for only when the report row is on. An empty text is what putPageLists
  // takes as "no report".
  const char *io = fvRowEnabled(FV_ROW_GLOBALS_USED) ? dirsGetIoreports() : nullptr;
  run.ioreports = io ? io : "";
}

void addLine(std::string &out, const char *text) {
  out += text;
  out += '\n';
}

// Entity and folder pages share this scheme, so a folder id must differ from every entity id or
// one page would replace the other.
std::string pagePath(unsigned id) { return fmt("%s/%s/ib%u.html", pageRun().nav.c_str(), getSubDir(id), id); }

bool isFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Numbers and links are appended in place: the trees of a whole site make millions of them.
void addNumber(std::string &out, long number) {
  // A 64-bit long takes at most 20 characters with its sign, so 24 always suffice. to_chars writes
  // no terminator, which is why the length comes from the end pointer it returns.
  char digits[24];
  out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
}

// Leaves the anchor open: the caller adds the label and then "</a>".
void addLoadLink(std::string &out, QdbEntity *entity) {
  out += "<a href='javascript:Xroot.ibLoad(";
  addNumber(out, qdbEntityId(entity));
  out += ");'>";
}

void addHtml(std::string &out, const char *text) { out += escHtml(text ? text : ""); }

// Stands in for putInfoField when there is no tree, and writes the same three statements for the
// root. The name is escaped for HTML first and for the script string second, the reverse of the
// order in which the browser undoes them.
void putRootWithName(std::string &out, QdbEntity *entity) {
  out += "foldersTree=gFld(\"" + escJsString(escHtml(qdbEntityName(entity) ? qdbEntityName(entity) : "")) +
         "\",\"\");\n";
  out += fmt("foldersTree.treeID = \"%d\";\n", qdbEntityId(entity));
  // The root has used number 0, so the counter steps on before insFldX or insDocX hands out the
  // next one.
  out += "foldersTree.xID = 'X0';\ncounterI--;\n";
}

// Ends inside an open script block: the tree calls and putPageLists add to that block, and
// putPageEnd closes it.
void putPageHead(std::string &out, QdbEntity *entity) {
  out += entityPageStyleBlock();
  out += "<script language='JavaScript' src='../../treeview/ua.js'></script>\n";
  out += "<script language='JavaScript' src='../../treeview/ftiens4.js'></script>\n";
  out += "\n<script language='JavaScript'>\n\n";
  // When this is still null after the lookup, the page gets srcid 0, srcline 0 and an empty
  // srcname.
  QdbEntity *file = nullptr;
  int line = 0, column = 0;
  siteEntityLocation(entity, &file, &line, &column);
  out += "var id = ";
  addNumber(out, qdbEntityId(entity));
  out += ";\n";
  out += "var shortname = '" + escJsString(qdbEntityName(entity) ? qdbEntityName(entity) : "") + "';\n";
  out += "var longname = '" + escJsString(entityNameString(entity)) + "';\n";
  out += "var kindname = '" + escJsString(qdbKindName(qdbEntityKind(entity)) ? qdbKindName(qdbEntityKind(entity)) : "") +
         "';\n";
  out += "var srcid = ";
  addNumber(out, file ? qdbEntityId(file) : 0);
  out += ";\nvar srcline = ";
  addNumber(out, file ? line : 0);
  out += ";\n";
  out += "var srcname = '" + (file ? escJsString(entityNameString(file)) : std::string()) + "';\n\n";
  // These must come before the tree calls, which use the counterI, insFldX and insDocX defined
  // here.
  for (const char *setting : kTreeSettings) addLine(out, setting);
}

// Adds the two arrays to the script block left open by putPageHead. With graphics off the graphics
// array is not declared at all, while ioreports is declared in every case, empty when there is no
// report.
void putPageLists(std::string &out, QdbEntity *entity, const GraphList &graphics) {
  const PageRun &run = pageRun();
  if (run.graphics) {
    out += "var graphics = new Array();\n";
    int k = 0;
    for (const GraphRecord &g : graphics) {
      out += fmt("graphics[%d]={eid:'%d',vname:'%s'", k++, qdbEntityId(g.entity), escJsString(g.view).c_str());
      out += ",file:'" + escJsString(g.image) + "'};\n";
    }
    out += '\n';
  }
  out += "var ioreports = new Array();\n";
  unsigned id = unsigned(qdbEntityId(entity));
  // The whole-number division groups the reports into folders. If SITE_IDS_PER_FOLDER were 1000,
  // id 2345 would give io2/io2345.html.
  std::string relative = run.ioreports.empty() ? std::string() : fmt("io%u/io%u.html", id / SITE_IDS_PER_FOLDER, id);
  // The entry depends on the report being on disk at this moment, so the reports have to be
  // written before the entity pages.
  if (!run.ioreports.empty() && isFile(run.ioreports + "/" + relative))
    out += fmt("ioreports[0]={eid:'%u',name:'Globals Used',file:'%s'};\n", id, relative.c_str());
  out += '\n';
}

// Closes the script and the head, then starts the body. initializeDocument comes after the block
// that built foldersTree, because it runs as soon as the browser reads it. The end tags of body
// and html are left to the caller.
void putPageEnd(std::string &out) {
  out += "</script>\n</head>\n";
  out += "<body bgcolor=#ffffff topmargin=16 marginheight=16 onLoad='Xroot.ibOnLoad(this)'>\n";
  out += "<script language='JavaScript'>\ninitializeDocument();\n</script>\n";
  out += "<noscript>\nA tree for site navigation will open here if you enable JavaScript in your browser.\n"
         "</noscript>\n";
}

// Opens the page with the head every page of the site begins with; null (and the
// failure on standard output) when it cannot be created.
std::unique_ptr<Html> openPage(const std::string &path, const std::string &title, const std::string &name) {
  std::unique_ptr<Html> page = siteOpenPage(path, " for entity " + name);
  if (!page) return nullptr;
  page->html(1);
  // The head is only opened here. Its end tag is part of the text the callers build, in putPageEnd
  // and putDirEntityPage.
  page->head(1);
  page->metaCharset();
  page->title("%s", title.c_str());
  page->script("../root.js");
  return page;
}

// Depth first, each folder before the folders inside it. The first page that fails ends the walk
// with 1.
int putFolderPages(const DirList *list) {
  if (!list) return 0;
  for (const DirEntity *node : list->nodes) {
    // Skips the node together with whatever is below it.
    if (!dirNodeIsFolder(node)) continue;
    if (putDirEntityPage(node) || putFolderPages(&node->children)) return 1;
  }
  return 0;
}

}  // namespace

std::string entityPageStyleBlock() {
  std::string out;
  for (const char *line : kStyleBlock) addLine(out, line);
  return out + "\n";
}

// Types 3 to 5 become links into the source, 7 and 8 bold and italic, 9, 1 and 2 links to entity
// pages, 0 and 6 plain text. A type outside these adds nothing, not even its text.
void putInfoToken(std::string &out, int type, const char *text, QdbEntity *entity, InfoField *field, int root) {
  if (type >= 3 && type <= 5) {
    QdbEntity *file = nullptr;
    int32_t line = 0;
    infoFieldReference(field, nullptr, nullptr, &file, &line, nullptr, nullptr);
    out += "<a href='javascript:Xroot.viewSource(";
    addNumber(out, qdbEntityId(file));
    out += ',';
    addNumber(out, type == 3 ? 1 : long(line));
    out += ");'>";
    addHtml(out, text);
    out += "</a>";
    return;
  }
  switch (type) {
    case 7:
      out += "<b>";
      addHtml(out, text);
      out += "</b>";
      return;
    case 8:
      out += "<i>";
      addHtml(out, text);
      out += "</i>";
      return;
    case 9:
      // Type 9 is linked whenever it has an entity, whereas types 1 and 2 also require that the
      // entity has a page.
      if (entity) addLoadLink(out, entity);
      addHtml(out, text);
      if (entity) out += "</a>";
      return;
    case 1:
    case 2:
      if (entity && siteEntityHasPage(entity)) {
        addLoadLink(out, entity);
        out += root ? "<font color='#DC143C'>" : "<font color='#0000ff'>";
        addHtml(out, text);
        out += "</font></a>";
      } else {
        addHtml(out, text);
      }
      return;
    case 0:
    case 6: addHtml(out, text); return;
    default: return;
  }
}

// Writes one field as a statement of the tree script and then its children, depth first. The root
// becomes foldersTree, a field with children a named folder, any other field a leaf. parent may be
// the same string as rootParent, as in putEntityPage, so it has to be read before rootParent is
// changed.
void putInfoField(std::string &out, InfoField *field, int depth, QdbEntity *entity, int root,
                  std::string &rootParent, const std::string &parent, int sibling) {
  bool folder = !root && infoFieldHasChildren(field, 0);
  std::string name;
  if (folder) {
    // Entity 12, sibling 3 at depth 1 gives ent_12_3_1. Folders under different parents can get
    // the same name. That does no harm, because a folder's whole subtree is written before the
    // name is assigned again, and the depth in it keeps a child from taking over the variable of a
    // folder it lies in.
    name = "ent_";
    addNumber(name, qdbEntityId(entity));
    name += '_';
    addNumber(name, sibling);
    name += '_';
    addNumber(name, depth);
  }
  if (root) {
    out += "foldersTree=gFld(\"";
  } else if (folder) {
    out += name;
    out += "=insFldX(";
    out += parent;
    out += ",gFld(\"";
  } else {
    out += "insDocX(";
    out += parent;
    out += ",gLnk(\"S\",\"";
  }
  std::string label;
  const char *text = nullptr;
  QdbEntity *tokenEntity = nullptr;
  int first = -1;
  // A field's label is all its tokens in a row, up to type 0. The type of the first one is kept,
  // because it decides below whether the children are written.
  for (int type; (type = infoFieldTokens(field, &text, &tokenEntity)) != 0;) {
    if (first < 0) first = type;
    putInfoToken(label, type, text, tokenEntity, field, root);
  }
  escJsStringAppend(out, label);
  if (root) {
    out += "\",\"\");\n";
    out += "foldersTree.treeID = \"";
    addNumber(out, qdbEntityId(entity));
    out += "\";\nfoldersTree.xID = 'X0';\ncounterI--;\n";
    rootParent = "foldersTree";
  } else {
    out += "\",\"\"));\n";
    // Only a folder among the root fields takes the later root fields in.
    if (folder && sibling == 0 && depth == 0) rootParent = name;
  }
  // Children are written only under a label that begins with a title token. Any other field with
  // children still appears as a folder, but an empty one.
  if (first != InfoTokenTitle || !(root || folder)) return;
  InfoField **children = nullptr;
  int count = infoFieldChildren(field, &children);
  std::string own = root ? std::string("foldersTree") : name;
  for (int i = 0; i < count && children && children[i]; i++)
    putInfoField(out, children[i], depth + 1, entity, 0, rootParent, own, i);
}

int putEntityPage(QdbEntity *entity, const GraphList &graphics) {
  if (!entity) return 1;
  // Outside the loop the settings are read again for each page, so a page written alone follows
  // the current ones.
  if (!inLoop()) loadPageRun();
  std::string longName = entityNameString(entity);
  std::unique_ptr<Html> page = openPage(pagePath(unsigned(qdbEntityId(entity))), longName, longName);
  if (!page) return 1;
  std::string out;
  putPageHead(out, entity);
  const SiteBrowseServices &browse = siteBrowse();
  InfoView *view = browse.view(entity);
  InfoField **fields = nullptr;
  if (view) browse.viewFields(view, &fields);
  // Covers both an entity without a view and a view without fields.
  if (!fields || !fields[0]) {
    putRootWithName(out, entity);  // no tree: the page still carries the entity's name
  } else {
    std::string rootParent = "foldersTree";
    putInfoField(out, fields[0], 0, entity, 1, rootParent, "foldersTree", 0);
    // The first field is the root, so the later ones count their siblings from 0. If field 1 is a
    // folder it takes over rootParent, and fields 2 and up go inside it. If not, they all stay
    // under foldersTree.
    for (int i = 1; fields[i]; i++) putInfoField(out, fields[i], 0, entity, 0, rootParent, rootParent, i - 1);
  }
  // Only after the tree is written, since the fields were obtained from this view.
  if (view) browse.viewDestroy(view);
  putPageLists(out, entity, graphics);
  putPageEnd(out);
  page->put(out.c_str());
  page->body(0);
  page->html(0);
  return siteClosePage(*page, " for entity " + longName);
}

// A folder's page has no tree, only its identity as script variables and its name as visible text.
int putDirEntityPage(const DirEntity *node) {
  if (!node) return 1;
  if (!inLoop()) loadPageRun();
  std::unique_ptr<Html> page = openPage(pagePath(node->id), node->path, node->path);
  if (!page) return 1;
  std::string out = "<script language='JavaScript'>\n\n";
  out += fmt("var id = %u;\n", node->id);
  out += "var longname = '" + escJsString(node->path) + "';\n";
  out += "var kindname = 'Directory'\n</script>\n</head>\n";
  out += "<body onLoad=Xroot.ibOnLoad(this);>\n";
  out += "<EM>directory:</EM>&nbsp;&nbsp; <FONT SIZE=\"+2\" COLOR=#DC143C>" + escHtml(node->name) + "</FONT><BR>\n";
  page->put(out.c_str());
  page->body(0);
  page->html(0);
  return siteClosePage(*page, " for entity " + node->path);
}

int putEntityPages(QdbEntity **entities, int count, const DirList *tree) {
  // Must come before the mark below, as pages written inside the loop no longer load the settings
  // themselves.
  loadPageRun();
  // The destructor runs on every way out, early returns included, so inLoop never stays set and
  // the graphics are always stopped.
  struct LoopMark {
    LoopMark() { inLoop() = true; }
    ~LoopMark() {
      inLoop() = false;
      genGraphicsStop();
    }
  } mark;
  siteProgressSet(0);
  genGraphicsInit();
  // Planned for all entities before the first page, as putEntityGraphics is then called for them
  // in the same order.
  genGraphicsPlan(entities, count);
  if (putSourceStyles()) return 1;
  // A run on several cores has the entity pages' files opened ahead of the pages, beside the workers.
  std::unique_ptr<OpenAhead> ahead;
  if (siteDrawWorkers() > 1 && count > 1) {
    std::vector<std::string> paths;
    paths.reserve(size_t(count));
    // Same paths and same order as the pages that putEntityPage opens below.
    for (int i = 0; i < count; i++) paths.push_back(pagePath(unsigned(qdbEntityId(entities[i]))));
    ahead = std::make_unique<OpenAhead>(std::move(paths));
  }
  // Entities done when the run was last asked whether to stop. With 5 entities it is asked after
  // the 2nd and the 4th.
  int reported = 0;
  for (int i = 0; i < count; i++) {
    GraphList graphics;
    // Images come first because the page lists them. A nonzero result of any of the three steps
    // ends the run and is returned as it is.
    if (int stop = putEntityGraphics(entities[i], graphics)) return stop;
    if (int failed = putEntityPage(entities[i], graphics)) return failed;
    if (int stop = putSourcePage(entities[i])) return stop;
    siteProgressSet(i + 1);
    if (i + 1 - reported >= 2) {
      reported = i + 1;
      if (fvInfoMsg(nullptr)) return 1;
    }
  }
  // Only entity pages were listed for opening ahead, so this ends before the folder pages begin.
  ahead.reset();
  if (putFolderPages(tree)) return 1;
  siteProgressSet(count);
  return fvInfoMsg("Generation finished for %d entities", count) ? 1 : 0;
}
