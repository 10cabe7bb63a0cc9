// Code-set metrics pages. One list per scope (the project, then each selected
// code set when the project does not publish all sets as one): its files are
// opened first, so a list that cannot be written leaves nothing half-made;
// its kind pages stay open while the rows are written and are finished when
// the next list begins or the step ends. Entities are sorted by their key
// without case, equal keys by entity id, so every run writes the same files.
// Code-set membership looks each of an entity's places up in a hashed set of
// the set's absolute file names, compared byte-exact as the file system does.
#include "publish/metrics_pages.h"

#include <algorithm>
#include <cstring>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_publisher_settings.h"
#include "project/code_sets.h"
#include "publish/csv.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/site/entity_name.h"
#include "publish/text_format.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"

namespace {

// The colours that bodyTag() and the filter page put into their body tags, so the frames look
// alike.
const char *const kBackground = "#eeeeee";
const char *const kForeground = "#000000";

// One kind page: its key, its file and the text shown in the filter. The file must be "ent" + key
// + ".html", because the filter page's script builds the name from the key. Row() matches the key
// without case against kindKey(), and "all" is the key that takes every listed entity.
struct KindRow {
  const char *key, *file, *text;
};
// In key order: the filter lists them in this order, and the pages are opened in it.
const KindRow kCKinds[] = {{"all", "entall.html", "All Entities"},
                           {"class", "entclass.html", "Classes"},
                           {"file", "entfile.html", "Files"},
                           {"function", "entfunction.html", "Functions"}};
const KindRow kAdaKinds[] = {{"all", "entall.html", "All Entities"},    {"file", "entfile.html", "Files"},
                             {"package", "entpackage.html", "Packages"}, {"function", "entfunction.html", "Functions"},
                             {"subprogram", "entsubprogram.html", "Subprograms"}, {"type", "enttype.html", "Types"}};

// A lookup of one place of an entity. A result of 0 with a file set means the place exists;
// callers here pass null for the outputs they do not need.
typedef int (*PlaceLookup)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);
// Being in the set at any one of these places is enough, so the order decides only how soon
// Contains() finds a match.
const PlaceLookup kCPlaces[] = {cEntityDeclare, cEntityMemberDeclare, cEntityDefine};
const PlaceLookup kAdaPlaces[] = {adaEntityBody,         adaEntityDeclare,    adaEntityInstanceDeclare,
                                  adaEntityInstanceBody, adaEntityInstanceSpec, adaEntityIncomplete,
                                  adaEntityInstance,     adaEntityPrivate,    adaEntitySpec,
                                  adaEntityStub};

std::string bodyTag() { return fmt("<body bgcolor=\"%s\" text=\"%s\">\n", kBackground, kForeground); }

// The kind pages' key of an entity's kind.
std::string kindKey(int32_t kind, bool ada) {
  const char *name = qdbKindName(kind);
  std::string shortName = name ? name : "";
  if (ada) {
    static const std::pair<const char *, const char *> kAda[] = {
        {"File", "File"},         {"Procedure", "Subprogram"}, {"Program Unit", "Subprogram"},
        {"Subprogram", "Subprogram"}, {"Package", "Package"},  {"Generic Package", "Package"},
        {"Function", "Function"}, {"Generic Function", "Function"}, {"Type", "Type"}};
    for (const auto &[from, to] : kAda)
      if (shortName == from) return to;
    // A kind without an entry keeps its own name. If no kind page has that key, the entity is
    // linked from the "all" page alone; the same holds for "Macro", "Object" and "Type" in the C
    // list.
    return shortName;
  }
  switch (qdbKindCategory(kind)) {
    case 1: return "Class";
    case 2: return "File";
    case 3: return "Function";
    case 5: return "Macro";
    case 7: return "Object";
    case 10: return "Type";
    default: return shortName;
  }
}

void textRow(Html &page, const char *label, const std::string &text) {
  page.line("   <tr>");
  page.line(fmt("      <td>%s:</td>", escHtml(label).c_str()).c_str());
  page.put(fmt("      <td align=right>%s</td>\n", escHtml(text).c_str()).c_str());
  page.line("   </tr>");
}

// The frame names are a contract with the other pages: the filter page sets the location of
// "entlist", and the links of the kind pages open in "entmetrics".
void writeIndex(Html &page, const char *scope, const std::string &name) {
  page.html(1);
  page.head(1);
  page.title("%s \"%s\" metrics", scope, name.c_str());
  page.metaCharset();
  page.head(0);
  page.put("<frameset rows=\"70,*\" cols=\"*\" frameborder=\"yes\" \n");
  page.put("          border=\"0\" framespacing=\"0\">\n");
  page.put(" <frame name=\"header\" scrolling=\"no\" resize src=\"header.html\">\n");
  page.put(" <frameset rows=\"*\" cols=\"40%,*\" frameborder=\"yes\" border=\"1\" framespacing=\"0\">\n");
  page.put("   <frameset rows=\"60,*\" cols=\"*\" frameborder=\"yes\" framespacing=\"0\">\n");
  page.put("      <frame name=\"entfilter\" scrolling=\"auto\" resize src=\"entfilter.html\">\n");
  // Starts empty: the filter page fills this frame from its onLoad.
  page.put("      <frame name=\"entlist\" scrolling=\"auto\" resize src=\"\">\n");
  page.put("   </frameset>\n");
  page.put("   <frame name=\"entmetrics\" scrolling=\"auto\" resize src=\"body.html\">\n");
  page.put(" </frameset>\n");
  page.put("</frameset>\n");
  page.html(0);
}

void writeHeader(Html &page, const char *scope, const std::string &name) {
  page.html(1);
  page.put(bodyTag().c_str());
  page.center(1);
  // The name is escaped here because put() writes unchanged; scope is one of the two fixed words
  // from CodesetMetrics().
  page.put(fmt("<b><strong><font size=\"+3\">%s \"%s\" metrics</font></strong></b>\n", scope,
               escHtml(name).c_str())
               .c_str());
  page.center(0);
  page.body(0);
  page.html(0);
}

// The first content of the "entmetrics" frame, shown until a link in the list replaces it with an
// entity's page.
void writeBody(Html &page) {
  page.html(1);
  page.put(bodyTag().c_str());
  page.center(1);
  page.put("<p><b><strong><font size=\"+2\">Metrics</font></strong></b></p>\n");
  page.br();
  page.put("Select an entity from the table at the left.");
  page.br();
  page.center(0);
  page.body(0);
  page.html(0);
}

// The filter loads the chosen kind page into the list frame when it loads and on every change. It
// only navigates that frame: opened from disk, each page is its own origin, and a frame may set
// another's location but not reach into its document.
void writeFilter(Html &page, const std::vector<Metrics::KindPage> &kinds) {
  page.html(1);
  page.head(1);
  page.title("Entity Filter");
  page.metaCharset();
  page.scriptBlock(1);
  page.line("function showList() {");
  page.line("  var entfilter = this.document.entfilter;");
  page.line("  var choice = entfilter.selector;");
  page.line("  var selection = choice.options[choice.selectedIndex].value;");
  // The option's value is the row's key, so choosing "class" loads entclass.html.
  page.line("  parent.entlist.location.href = \"ent\" + selection + \".html\";");
  page.line("}");
  page.scriptBlock(0);
  page.head(0);
  page.put(fmt("<body bgcolor=\"%s\" text=\"%s\" onLoad=\"showList()\">\n", kBackground, kForeground).c_str());
  // The form exists only to hold the selector; returning false keeps a submit from reloading the
  // frame.
  page.line("<FORM NAME=\"entfilter\" onSubmit=\"return false;\">");
  page.line("Entity kind: ");
  page.line("<SELECT NAME=\"selector\" onChange=\"showList()\">");
  // "all" is preselected, so the onLoad call opens entall.html first.
  for (const Metrics::KindPage &kind : kinds) page.option(kind.key, kind.text, strcmp(kind.key, "all") == 0);
  page.line("</SELECT>");
  page.line("</FORM>");
  page.body(0);
  page.html(0);
}

}  // namespace

// Replaces the previous set's files, so one object serves the code sets in turn and answers only
// for the last one loaded.
void CodeSetFiles::Load(const char *codeSet) {
  files_.clear();
  const char **files = nullptr;
  int count = Collection::ListFiles(codeSet, &files, 1);
  files_.reserve(size_t(count));
  for (int i = 0; files && i < count; i++) {
    char *absolute = filMakeAbsFile(files[i]);
    // The set keeps its own copy, so the absolute name can be freed at once. A file whose absolute
    // name cannot be made is kept under the name as listed.
    files_.emplace(absolute ? absolute : files[i]);
    memFree(absolute, "CodeSetFiles::Load");
  }
}

int CodeSetFiles::Contains(QdbEntity *entity, int ada) const {
  const PlaceLookup *lookups = ada ? kAdaPlaces : kCPlaces;
  const size_t count = ada ? std::size(kAdaPlaces) : std::size(kCPlaces);
  for (size_t i = 0; i < count; i++) {
    QdbEntity *file = nullptr;
    // An entity need not have every kind of place; a missing one just moves on to the next lookup.
    if (lookups[i](entity, &file, nullptr, nullptr) != 0 || !file) continue;
    const char *path = qdbEntityNameLong(file);
    if (path && files_.count(path)) return 1;
  }
  return 0;
}

// The constructor does the whole job: the project's list, then the lists of the selected code
// sets. With the metrics row switched off it writes nothing. parts_ is at least 1 once work
// starts, which Progress() needs because it divides by it.
Metrics::Metrics(const char *projectName, const char *metricsDirectory, MetricsProgressFunc progress)
    : progress_(progress), directory_(metricsDirectory ? metricsDirectory : ""),
      projectName_(projectName ? projectName : "") {
  if (!fvRowEnabled(FV_ROW_METRICS)) return;
  ada_ = isDuvAz() != 0;
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  int selected = 0;
  if (!all) cProjGetFvCollectionsSelected(nullptr, &selected);
  parts_ = 1 + (all ? 0 : 2 * selected);
  if (!stop_) CodesetMetrics(nullptr);
  AddCodesetLinks();
}

// Finishes the kind pages of the last list, which no following list closes. This also covers a run
// that was stopped halfway.
Metrics::~Metrics() { CloseKindPages(); }

void Metrics::AddCodesetLinks() {
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  if (stop_ || all) return;
  const char **names = nullptr;
  int count = 0;
  cProjGetFvCollectionsSelected(&names, &count);
  std::vector<std::string> sets;  // the settings' array is reused by later reads
  for (int i = 0; names && i < count; i++) sets.emplace_back(names[i] ? names[i] : "");
  for (const std::string &set : sets) {
    // Must come before CodesetMetrics(), whose collection asks codeSetFiles_ about each entity's
    // places.
    codeSetFiles_.Load(set.c_str());
    CodesetMetrics(set.c_str());
  }
}

// Reports the share done and takes the host's answer into stop_, which the later stages test.
// Finished parts count 100 each and the current one subPercent_: with 5 parts, the second begun
// and at 50, this is (100 + 50) / 5 = 30, passed on as 0.3. A null text reports progress only.
int Metrics::Progress(const char *text) {
  double percent = 0;
  if (partsBegun_ > 0) percent = ((partsBegun_ - 1) * 100.0 + subPercent_) / parts_;
  int whole = std::clamp(int(percent), 0, 100);
  stop_ = progress_ ? progress_(text, float(whole) / 100.0f) : 0;
  return stop_;
}

void Metrics::MakeKindTable() {
  // Dropping the rows also destroys pages still open in them, without their closing tags, so
  // CloseKindPages() has to run first.
  kindPages_.clear();
  if (ada_) {
    for (const KindRow &row : kAdaKinds) kindPages_.push_back({row.key, row.file, row.text, nullptr, false});
  } else {
    for (const KindRow &row : kCKinds) kindPages_.push_back({row.key, row.file, row.text, nullptr, false});
  }
}

// Writes the top of each kind page and leaves it open in its row: Row() appends links while the
// entities are written, and CloseKindPages() adds the end. Rows left without a page after a
// failure hold null, which both of those skip.
void Metrics::OpenKindPages(const std::string &directory) {
  for (KindPage &kind : kindPages_) {
    auto page = std::make_unique<Html>("%s%c%s", directory.c_str(), filSeparator(), kind.file);
    if (page->error()) break;  // the rest get no links
    page->head(1);
    page->metaCharset();
    page->head(0);
    page->put(bodyTag().c_str());
    kind.page = std::move(page);
  }
}

void Metrics::CloseKindPages() {
  for (KindPage &kind : kindPages_) {
    if (!kind.page) continue;
    // A page that got no link says so instead of showing an empty frame.
    if (!kind.hasRow) kind.page->put("no entities");
    kind.page->body(0);
    kind.page->html(0);
    // Closes the file and marks the row as done, so a second call finds nothing to finish.
    kind.page.reset();
  }
}

// Writes one list: the whole project for null, else the named code set, whose files must already
// be loaded. The part is counted before the files are opened, so a list that fails to open still
// moves the progress on. Such a return also leaves the previous list's kind pages open for a later
// call or the destructor to finish.
void Metrics::CodesetMetrics(const char *codeSet) {
  if (stop_) return;
  partsBegun_++;
  subPercent_ = 0;
  const std::string name = codeSet ? codeSet : projectName_;
  // The name may hold characters that do not fit a file name. The converted form names both the
  // list's folder and the CSV file, which lies beside that folder and not in it.
  const std::string component = escPathComponent(name);
  const char separator = filSeparator();
  const std::string directory = directory_ + separator + component;

  CsvWriter csv(directory_ + separator + component + ".csv");
  if (csv.error()) return;
  Html index("%s%cindex.html", directory.c_str(), separator);
  if (index.error()) return;
  Html header("%s%cheader.html", directory.c_str(), separator);
  if (header.error()) return;
  Html body("%s%cbody.html", directory.c_str(), separator);
  if (body.error()) return;
  Html filter("%s%centfilter.html", directory.c_str(), separator);
  if (filter.error()) return;

  // The order matters: finish the old pages, rebuild the table, then open the new pages.
  // writeFilter() below needs the new table as well.
  CloseKindPages();
  MakeKindTable();
  OpenKindPages(directory);
  const char *scope = codeSet ? "Codeset" : "Project";
  writeIndex(index, scope, name);
  writeHeader(header, scope, name);
  writeBody(body);
  writeFilter(filter, kindPages_);
  Progress(fmt("Creating metrics for %s: %s", codeSet ? "codeset" : "project", name.c_str()).c_str());

  rowsWritten_ = 0;
  // Read afresh for each list and kept in members, because FileKey(), WriteCsvTitles() and Row()
  // depend on them.
  cProjGetFvMetricFullFilenames(&fullFilenames_);
  cProjGetFvMetricFuncFilenames(&funcFilenames_);
  cProjGetFvMetricTitles(&titles_);
  const char **names = nullptr;
  int count = 0;
  cProjGetFvMetrics(&names, &count);
  columns_.Select(names, count);

  std::vector<MetricsEntry> tables[METRICS_GROUPS];
  // Stopped by the host: the tables are incomplete, so no rows are written. The kind pages are
  // finished later by the destructor.
  if (CollectEntities(tables, codeSet)) return;
  rowsToWrite_ = 0;
  for (const std::vector<MetricsEntry> &table : tables) rowsToWrite_ += long(table.size());
  // The title line counts as a row already written. With 4 entities the total is 5, so after the
  // first entity the list stands at 2 * 100 / 5 = 40 percent.
  if (titles_) {
    rowsToWrite_++;
    WriteCsvTitles(csv);
    rowsWritten_ = 1;
  }
  WriteRows(tables, directory, codeSet, csv);
  Progress(nullptr);
}

std::string Metrics::FileKey(QdbEntity *file) const {
  if (!fullFilenames_) {
    const char *name = qdbEntityName(file);
    return name ? name : "";
  }
  // Unlike the short name above, this text belongs to the caller and is freed once copied.
  char *name = entityName(file);
  std::string key = name ? name : "";
  memFree(name, "Metrics::FileKey");
  return key;
}

int Metrics::CollectEntities(std::vector<MetricsEntry> (&tables)[METRICS_GROUPS], const char *codeSet) {
  // The project's list has no code set and takes every entity; codeSetFiles_ is not consulted
  // then.
  auto inSet = [&](QdbEntity *entity) { return !codeSet || codeSetFiles_.Contains(entity, ada_); };
  if (!ada_) {
    return metricsCollectGroups(
        tables, inSet,
        [&](QdbEntity *entity, int group) {
          // Covers code files and header files, the last two groups; functions and classes go by
          // their long name.
          if (group >= METRICS_CODE_FILES) return FileKey(entity);
          const char *longName = qdbEntityNameLong(entity);
          return std::string(longName ? longName : "");
        },
        [&] { return Progress(nullptr); });
  }
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; all && i < count; i++) {
    QdbEntity *entity = all[i];
    if (!metricsAdaHasMetrics(entity) || !inSet(entity)) continue;
    const char *longName = qdbEntityNameLong(entity);
    // Ada entities share the first table and the other three stay empty, so WriteRows() handles
    // both languages with one loop.
    tables[0].push_back({qdbEntityIsFile(entity) ? FileKey(entity) : longName ? longName : "", entity});
  }
  metricsSort(tables[0]);
  return 0;
}

void Metrics::WriteCsvTitles(CsvWriter &csv) {
  csv.text("Kind");
  csv.text("Name");
  // Must be the same condition as in Row(), or the titles would no longer stand over their
  // columns.
  if (!ada_ && funcFilenames_) csv.text("File");
  for (QdbMetric *metric : columns_.metrics()) csv.text(qdbMetricName(metric));
  csv.endRow();
}

// Writes the tables in group order and stops as soon as the host asks. Entities that Row() leaves
// out are counted too, so the percent still reaches 100 at the last entry.
void Metrics::WriteRows(const std::vector<MetricsEntry> (&tables)[METRICS_GROUPS], const std::string &directory,
                        const char *codeSet, CsvWriter &csv) {
  for (int t = 0; t < METRICS_GROUPS; t++) {
    for (const MetricsEntry &entry : tables[t]) {
      // Ada passes -1, a group that metricsKindText() does not know, and so gets the kind's own
      // name in the Kind column.
      Row(directory, ada_ ? -1 : t, entry, codeSet, csv);
      rowsWritten_++;
      subPercent_ = rowsToWrite_ > 0 ? int(std::min(100L, rowsWritten_ * 100 / rowsToWrite_)) : 100;
      if (Progress(nullptr)) return;
    }
  }
}

// Writes one entity in three places: its own page, a link on the matching kind pages and a CSV
// row. The csv calls must keep the column order of WriteCsvTitles().
void Metrics::Row(const std::string &directory, int group, const MetricsEntry &entry, const char *codeSet,
                  CsvWriter &csv) {
  QdbEntity *entity = entry.entity;
  const int32_t kind = qdbEntityKind(entity);
  std::vector<double> measured;
  columns_.Values(entity, codeSet, measured);
  std::vector<long> values(measured.size(), 0);
  bool allZero = true;
  for (size_t i = 0; i < measured.size(); i++) {
    values[i] = metricsWhole(measured[i]);
    allZero = allZero && values[i] == 0;
  }
  // An entity with nothing but zeros gets no page, link or CSV row. The test is on whole numbers,
  // so 0.4 counts as zero; an empty metric selection leaves out every entity.
  if (allZero) return;
  const int id = qdbEntityId(entity);
  Html page("%s%c%d.html", directory.c_str(), filSeparator(), id);
  // The page is opened before any link is written, so no list points to a page that could not be
  // created. The CSV row is left out as well.
  if (page.error()) return;

  const std::string key = kindKey(kind, ada_);
  const std::string href = fmt("%d.html", id);
  for (KindPage &kindPage : kindPages_) {
    // Skips kind pages that did not open. An entity with the key "Class" is linked from "all" and
    // from "class".
    if (!kindPage.page || (strcmp(kindPage.key, "all") != 0 && strICmp(kindPage.key, key.c_str()) != 0)) continue;
    kindPage.page->link(href.c_str(), entry.key.c_str(), "entmetrics");
    kindPage.page->br();
    kindPage.hasRow = true;
  }

  page.head(1);
  page.title("Metrics for entity: %s", entry.key.c_str());
  page.metaCharset();
  page.head(0);
  page.put(bodyTag().c_str());
  page.center(1);
  page.put(fmt("<p><b><strong><font size=\"+2\">%s</font></strong></b></p>\n", escHtml(entry.key).c_str()).c_str());
  page.br();
  // Left open around the table; the font, div and table tags are closed in reverse order after the
  // value rows.
  page.put("<font size=\"-1\">");
  for (const char *line : {"<div align=\"center\">", "<table>", "   <tr>", "      <td colspan=2></td>", "   </tr>"})
    page.line(line);

  const std::string text = metricsKindText(kind, group);
  csv.text(text);
  textRow(page, "Kind", text);
  csv.text(entry.key);
  if (!ada_ && funcFilenames_) {
    QdbEntity *file = nullptr;
    // Only functions look up their defining file. Other groups, and functions without a known
    // definition, fall to the empty cell.
    if (group == METRICS_FUNCTIONS && cEntityDefine(entity, &file, nullptr, nullptr) == 0 && file) {
      std::string fileName = FileKey(file);
      csv.text(fileName);
      textRow(page, "FuncFilename", fileName);
    } else {
      // Holds the File column's place, so the metric values after it stay under their titles.
      csv.empty();
    }
  }
  std::string rows;  // one write for the value rows
  for (size_t i = 0; i < values.size(); i++) {
    // Zeros go into the CSV, where each column needs a cell, but are left off the page. Values 12,
    // 0, 3 give three cells and two table rows.
    csv.number(values[i]);
    if (values[i] == 0) continue;
    rows += "   <tr>\n      <td>";
    rows += escHtml(qdbMetricName(columns_.metrics()[i]));
    rows += ":</td>\n      <td align=right>";
    rows += std::to_string(values[i]);
    rows += "</td>\n   </tr>\n";
  }
  page.put(rows.c_str());
  csv.endRow();
  for (const char *line : {"</table>", "</div>", "</font>"}) page.line(line);
  page.body(0);
  page.html(0);
}

void GenerateMetrics() {
  // A step that is not open returns before fvStepBegin(), so it is not counted in the overall
  // percent.
  if (!fvStepOpen(FV_ROW_METRICS)) return;
  fvStepBegin();
  const char *directory = dirsGetMetrics();
  {
    // Constructing the object writes all lists. The inner block ends its life here, so the last
    // kind pages are finished before fvStepEnd() reports the step as complete.
    Metrics metrics(dirsGetProjectName(), directory, fvMetricsProgressCB);
  }
  fvStepEnd();
}
