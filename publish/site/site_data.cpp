// The site's data files. A file's folder is the text of its display name
// before the last '/', kept with a trailing '/' (display names use '/' on
// every platform); the list holds each folder once, in the order of the
// database's files, and a table finds a folder's position at once.
#include "publish/site/site_data.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/mem.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/entity_name.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/lookup.h"

namespace {

// Writes the site's data files and the search form, and numbers the project files and their
// folders. Two tables in the shared state feed them: genFileEntityTable fills the file table, and
// putProjData fills the folder list after writing projdata.js. Both must have run before
// putSiteData, because proj.data takes its rows from the first and their folder positions from the
// second. putDirNamesJs prints the same folder list, so its array indexes agree with the positions
// in proj.data.
struct TableRow {
  QdbEntity *file;
  int sequence;
};

// folders and folderPositions change together: the position stored for a folder is its index in
// folders. The table must stay sorted by entity id, as tableRow searches it by halves.
struct SiteDataState {
  std::vector<TableRow> table;  // by id
  std::vector<std::string> folders;
  std::unordered_map<std::string, int> folderPositions;
};

SiteDataState state;

// "src/a.c" gives "src/", a plain "a.c" gives "/", and "DISK:[x]a.c", which has no slash, gives
// "DISK:/". Saving and lookup both go through here, so their keys match.
std::string folderOf(const std::string &name) {
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) return name.substr(0, slash) + "/";
  // Only a drive or device ends in a colon: "javascript:alert(1).c" is a name in no folder.
  size_t colon = name.find(':');
  bool drive = colon != std::string::npos &&
               (colon + 1 == name.size() || name[colon + 1] == '\\' || name[colon + 1] == '[');
  return (drive ? name.substr(0, colon + 1) : std::string()) + "/";
}

void saveProjDirNames() {
  projDirNamesFree();
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  for (int i = 0; i < count; i++) {
    if (siteIsStandard(files[i])) continue;
    std::string folder = folderOf(entityNameString(files[i]));
    // The size before the push is the new folder's position. For files in src, lib and src again,
    // src gets 0, lib gets 1, and the third emplace inserts nothing, so no folder is pushed twice.
    if (state.folderPositions.emplace(folder, int(state.folders.size())).second) state.folders.push_back(folder);
  }
  memFree(files, "getAllocatedFileList");
}

const TableRow *tableRow(QdbEntity *file) {
  int32_t id = qdbEntityId(file);
  auto at = std::lower_bound(state.table.begin(), state.table.end(), id,
                             [](const TableRow &row, int32_t key) { return qdbEntityId(row.file) < key; });
  // lower_bound stops at the next greater id when the file is absent, for example a Standard file,
  // so the entity itself is compared before the row is returned.
  return at != state.table.end() && at->file == file ? &*at : nullptr;
}

// This goes into the page head, before the form exists, so it only defines functions; the body's
// onLoad calls captureEvents to attach the key handler.
const char *const kSearchScript[] = {
    "//adding the second form field removed the automatic submission\n",
    "// on the text field....manually adding it back in here\n",
    "// note: IE/Nav work slightly differently\n",
    "\n",
    "function captureEvents()\n",
    "{if (window.document.forms[0].searchstring.captureEvents!=null) \n",
    "          window.document.forms[0].searchstring.captureEvents(Event.KEYPRESS)\n",
    " window.document.forms[0].searchstring.onkeypress = submitOnEnter;\n",
    "}\n\n",
    "function submitOnEnter(e)\n{\n",
    " var key;\n",
    " if (is.nav)  // Navigator way\n   key=String.fromCharCode(e.which) \n",
    " else         // IE way\n   key=String.fromCharCode(window.event.keyCode) \n",
    " if ((key == \"\\r\") || (key == \"\\n\") )\n {\n",
    "   document.forms[0].submit()\n",
    "   return true\n",
    " }\n",
    "}\n",
};

}  // namespace

// The sequence is fixed before sorting and counts the kept files from 0 in database order. Files
// with ids 40, 12 and 30 get 0, 1 and 2; the sorted table then reads 12, 30, 40 with sequences 1,
// 2, 0.
int genFileEntityTable() {
  fileEntityTableFree();
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  for (int i = 0; i < count; i++)
    if (!siteIsStandard(files[i])) state.table.push_back({files[i], int(state.table.size())});
  memFree(files, "getAllocatedFileList");
  std::sort(state.table.begin(), state.table.end(),
            [](const TableRow &a, const TableRow &b) { return qdbEntityId(a.file) < qdbEntityId(b.file); });
  return int(state.table.size());
}

void fileEntityTableFree() { state.table.clear(); }

int fileEntitySequence(QdbEntity *file) {
  const TableRow *row = file ? tableRow(file) : nullptr;
  return row ? row->sequence : -1;
}

// Returns -1 for a null file, for a folder not in the list, and for every file while the list is
// empty.
int findDirNameInList(QdbEntity *file) {
  if (!file) return -1;
  auto at = state.folderPositions.find(folderOf(entityNameString(file)));
  return at == state.folderPositions.end() ? -1 : at->second;
}

void putProjData() {
  Html js("%s", siteJoin(dirsGetNav(), "projdata.js").c_str());
  if (js.error()) return;
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  std::string list = "var filesList = '";
  for (int i = 0; i < count; i++) {
    if (siteIsStandard(files[i])) continue;
    list += std::to_string(qdbEntityId(files[i]));
    if (i != count - 1) list += ':';
  }
  memFree(files, "getAllocatedFileList");
  js.line((list + "'").c_str());
  siteClosePage(js);
  // Replaces the folder list that findDirNameInList, putDirNamesJs and putCTIDataFile read.
  saveProjDirNames();
}

void projDirNamesFree() {
  state.folders.clear();
  state.folderPositions.clear();
}

void putDirNamesJs(Html &page) {
  page.printf("var dirNames = new Array (%d);\n", int(state.folders.size()));
  for (size_t i = 0; i < state.folders.size(); i++)
    page.printf("dirNames[%d] = \"%s\"\n", int(i), escJsString(state.folders[i]).c_str());
  page.newline();
}

void putSiteData(const char *nav) {
  putCGISearch(nav);
  putCTIDataFile(nav);
}

// Both settings are freed here after use. Without a CGI folder the form posts to "./fvSearch.pl",
// and without a publish folder the hidden field is empty.
void putCGISearch(const char *nav) {
  Html page("%s", siteJoin(nav, "netSearch.html").c_str());
  if (page.error()) return;
  char *cgi = nullptr, *publish = nullptr;
  getCgiBin(&cgi);
  getPublishDir(&publish);
  page.put("<HTML><HEAD>\n");
  page.script("clientSniffer.js");
  page.scriptBlock(1);
  for (const char *text : kSearchScript) page.put(text);
  page.scriptBlock(0);
  page.newline();
  page.put("</HEAD>\n<BODY BGCOLOR=#ffffe0 onLoad=\"captureEvents()\">\n");
  page.put("<FORM METHOD=POST ");
  page.printf("ACTION='%s/fvSearch.pl' \n", escHtml(cgi ? cgi : ".").c_str());
  page.put("   onSubmit='parent.checkFields()'  TARGET='HyperGrepResults'>\n");
  page.put("   Search String: <INPUT TYPE='TEXT' NAME='searchstring' SIZE=15><BR>\n");
  page.put("   Match Case: <INPUT TYPE='CHECKBOX' NAME='matchcase'><BR>\n");
  page.put("   <INPUT TYPE='SUBMIT' VALUE='Search'>\n");
  page.put("   <INPUT TYPE='RESET' VALUE='Clear'>\n");
  page.printf("   <INPUT TYPE='HIDDEN' NAME='publishdir' VALUE='%s'>\n", escHtml(publish ? publish : "").c_str());
  page.put("   <P><INPUT TYPE='TEXT' NAME='MatchCount' SIZE='6' onFocus='searchstring.focus()'> matches found.\n");
  page.put("</FORM>\n");
  page.put("</BODY></HTML>\n");
  memFree(cgi, "getCgiBin");
  memFree(publish, "getPublishDir");
  siteClosePage(page);
}

// Each line reads name=id:folder:sequence:group, where group is the id divided by
// SITE_IDS_PER_FOLDER, rounded down. Lines follow entity id, not sequence, because the table is
// sorted that way.
void putCTIDataFile(const char *nav) {
  Html data("%s", siteJoin(nav, "proj.data").c_str());
  if (data.error()) return;
  for (const TableRow &row : state.table) {
    int32_t kind = qdbEntityKind(row.file);
    // Leaving out these files makes gaps in the written sequence numbers; the numbers themselves
    // still match fileEntitySequence.
    if (qdbKindIsUnknown(kind) || qdbKindIsUnresolved(kind)) continue;
    int folder = findDirNameInList(row.file);
    // A position of -1 would index no entry of dirNames, so such a file gets no line.
    if (folder < 0) continue;
    int32_t id = qdbEntityId(row.file);
    // The name escaped as in the site's scripts: a line end or quote in a file name keeps its line whole.
    data.printf("%s=%d:%d:%d:%d\n", escJsString(entityNameString(row.file)).c_str(), id, folder, row.sequence,
                id / SITE_IDS_PER_FOLDER);
  }
  siteClosePage(data);
}
