// The report pages' lines. Pages open and split in the framework
// (publish/reports/report_html.h); this module writes what stands on them.
// A dictionary entity gets its [xref] link only when the cross reference it
// points to lists the entity, since that report's query and switch may leave
// it out; a tree stays on its root's page; a split table repeats its head at
// the top of every page.
#include "publish/reports/report_pages.h"

#include "publish/escape.h"
#include "publish/reports/report_html.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"

namespace {

// Formats the lines of the reports and passes them to the page framework in html_. A report runs
// from begin through its line writers to end. Writers that start an entry call pageSwitch first
// and return 0 when the page cannot be created; those that add lines below an entry do not, so the
// lines stay on the entry's page. groupFile_ is carried from one call to the next: groupFile sets
// it and groupItem links its line numbers to that file's page.
std::string esc(const char *text) { return escHtml(text ? text : ""); }

// The id is the fragment that the [xref] links name after the page.
std::string anchor(QdbEntity *entity) { return fmt("<a name=\"%d\"> </a>", qdbEntityId(entity)); }

}  // namespace

// An INT of 2.9 prints as 2, an UNSIGNED below zero as 0, and a RATIO with two decimals. A form
// outside these gives an empty cell, which keeps the later columns in place.
std::string ReportPages::cell(MetricForm form, double value) {
  switch (form) {
    case METRIC_INT: return fmt("<td>%d</td>", int(value));
    case METRIC_UNSIGNED: return fmt("<td>%lu</td>", value > 0 ? (unsigned long)value : 0UL);
    case METRIC_RATIO: return fmt("<td>%.2f</td>", value);
  }
  return "<td></td>";
}

std::string ReportPages::nameOrLink(QdbEntity *entity, const char *name) const {
  return html_.isLinkable(entity) ? html_.entityLink(name, entity) : esc(name);
}

// Null means that the report is not a metric table.
const MetricTable *ReportPages::tableOf(int report) const {
  for (int i = 0; i < forms_.tableCount; i++)
    if (forms_.tables[i].report == report) return &forms_.tables[i];
  return nullptr;
}

void ReportPages::tableHead(const MetricTable &table) {
  std::string head = std::string(table.open) + "<tr>" + table.firstCell;
  for (int i = 0; i < table.columnCount; i++) {
    const MetricColumn &column = table.columns[i];
    // A column marked splitOnly links to the glossary only in a split report; one without an
    // anchor is plain in both.
    bool linked = column.anchor && (!column.splitOnly || html_.split());
    head += linked ? fmt("<td><a href=\"glossary.html#%s\">%s</a></td>", column.anchor, column.heading)
                   : fmt("<td>%s</td>", column.heading);
  }
  html_.put(head + table.headEnd);
}

int ReportPages::begin(int report) {
  groupFile_ = nullptr;
  if (!html_.reportBegin(report)) return 0;
  const MetricTable *table = tableOf(report);
  // A split report has no page open yet, so its head is left to tableRow.
  if (table && !html_.split()) tableHead(*table);
  return 1;
}

int ReportPages::end() {
  groupFile_ = nullptr;
  return html_.reportEnd();
}

// Takes the first category that matches the entity's kind, is switched on and lists the entity; a
// category failing one test passes the search on to the next. In page mode 2, page 3 and id 12
// give the category's base followed by _3.html#12. No match gives an empty text.
std::string ReportPages::xrefLink(QdbEntity *entity, const char *name) {
  for (int i = 0; i < forms_.categoryCount; i++) {
    const XrefCategory &category = forms_.categories[i];
    if (!qdbEntityKindCheck(entity, category.kinds)) continue;
    if (!html_.switchedOn(category.switchIndex) || !html_.inList(category.report, entity)) continue;
    int page = html_.pageOf(category.report, name);
    std::string target = html_.pageMode() == 1   ? fmt("%s_%s", category.base, HtmlReport::letterKey(page))
                         : html_.pageMode() == 2 ? fmt("%s_%d", category.base, page)
                                                 : std::string(category.base);
    return fmt("<a href=\"%s.html#%d\">[xref]</a>", target.c_str(), qdbEntityId(entity));
  }
  return "";
}

// The id anchor written here is where entityLink points. The result is 1 only when a place was
// given, although the entry is written either way.
int ReportPages::dictionary(QdbEntity *entity, const char *name, const char *kind, const char *comment,
                            const char *commentColour, const std::string *place) {
  if (html_.pageSwitch(name) < 0) return 0;
  std::string text = fmt("\n<a name=\"%d\"><b>", qdbEntityId(entity)) + esc(name) + "</b></a>   (" + esc(kind) + ")" +
                     xrefLink(entity, name) + "\n";
  // commentFont is itself a format that takes the colour, so a missing colour is passed as an
  // empty text.
  if (comment && *comment)
    text += fmt(forms_.commentFont, commentColour ? commentColour : "") + esc(comment) + "</font>\n";
  if (place) text += *place + "\n";
  html_.put(text);
  return place ? 1 : 0;
}

// count is handed back unchanged once the entry is written, and 0 is returned when its page could
// not be created.
int ReportPages::crossReference(QdbEntity *entity, const char *name, const char *kind, const char *declaredAs,
                                int count) {
  if (html_.pageSwitch(name) < 0) return 0;
  std::string text = "\n";
  text += html_.isLinkable(entity) ? html_.entityLink(name, entity) : "<b>" + esc(name) + "</b>";
  text += anchor(entity);
  if (kind) text += "   (" + esc(kind) + ")";
  text += "\n";
  if (declaredAs && *declaredAs) text += "  Declared as: " + esc(declaredAs) + "\n";
  html_.put(text);
  return count;
}

int ReportPages::includeFile(QdbEntity *file, const char *name) {
  if (html_.pageSwitch(name) < 0) return 0;
  // Line "0" asks fileLink for the form that stands for the whole file.
  html_.put("\n" + html_.fileLink(name, "0", file) + "\n");
  return 2;
}

// Adds to the page of the entry above it and does not switch, so a reference cannot be parted from
// its entity.
int ReportPages::reference(const char *kind, const std::string &place, QdbEntity *other, const char *otherName,
                           int width) {
  const char *name = otherName && *otherName ? otherName : nullptr;  // without a name the place ends the line
  html_.put("    " + esc(kind) + place + html_.refEntity(other, name, width));
  return 1;
}

int ReportPages::contentsFile(QdbEntity *file, const char *name) {
  if (html_.pageSwitch(name) < 0) return 0;
  html_.put("</pre><pre>" + html_.fileLink(name, "0", file) + "\n");
  return 3;
}

int ReportPages::section(const char *title) {
  html_.put("<Strong>  " + esc(title) + "</strong>\n");
  return 1;
}

int ReportPages::sectionItem(QdbEntity *entity, const char *name) {
  if (!name || !*name) return 0;
  html_.put("    " + nameOrLink(entity, name) + "\n");
  return 1;
}

// Only a root may switch pages; deeper nodes stay with it even if their names belong to another
// page. Depth 2 is indented by two bars.
int ReportPages::treeNode(int depth, QdbEntity *entity, const char *name, const std::string &tail,
                          const std::string &mark) {
  std::string text;
  if (depth == 0) {
    if (html_.pageSwitch(name) < 0) return 0;
    text = "\n";
  }
  for (int i = 0; i < depth; i++) text += "| ";
  html_.put(text + mark + nameOrLink(entity, name) + tail);
  return depth == 0 ? 1 : 0;
}

// Only a flag of 0 ends the report; other values leave the page open.
int ReportPages::treeEnd(int flag) {
  if (flag != 0) return 0;
  end();
  return 1;
}

int ReportPages::tableRow(int report, QdbEntity *entity, const char *name, const double *values) {
  const MetricTable *table = tableOf(report);
  if (!table) return 0;
  int switched = html_.pageSwitch(name);
  if (switched < 0) return 0;
  // A new page has no table yet, so the head must come before its first row.
  if (switched == 1) tableHead(*table);
  std::string row = "<tr ALIGN=right><td ALIGN=left>";
  row += table->fileRows ? html_.fileLink(name, "0", entity) : nameOrLink(entity, name);
  row += "</td>";
  // A column picks its value by its own index, not by its position, so the array must reach the
  // highest index in the table.
  for (int i = 0; i < table->columnCount; i++)
    row += cell(table->columns[i].form, values[table->columns[i].value]);
  html_.put(row + "</tr>\n");
  return 1;
}

int ReportPages::summary(const std::string &body, int count) {
  html_.put(body);
  return count;
}

int ReportPages::groupFile(QdbEntity *file, const char *name) {
  if (html_.pageSwitch(name) < 0) return 0;
  // Set only after the page switch succeeded, for the items that follow.
  groupFile_ = file;
  html_.put("\n" + html_.fileLink(name, "0", file) + "\n");
  return 2;
}

int ReportPages::groupItem(QdbEntity *entity, const char *name, const char *line, int width, const char *lead,
                           const std::string &tail) {
  // A negative width is taken as 0; converted to size_t it would ask for an enormous string.
  std::string text = std::string(lead ? lead : "") + nameOrLink(entity, name) + std::string(size_t(width > 0 ? width : 0), ' ');
  std::string page = groupFile_ ? fmt("%d.html", qdbEntityId(groupFile_)) : "";
  // An entity without a definition place has line 0: no anchor of the source page stands for it.
  bool placed = line && *line && std::string(line) != "0";
  // The line is linked only when the file's page is in the loaded-files list; otherwise the bare
  // number is shown.
  if (placed && groupFile_ && html_.pageExists(page))
    text += " <a href=\"" + page + "#" + esc(line) + "\"><b>" + esc(line) + "</b></a>";
  else
    text += "<b>" + esc(line) + "</b>";
  html_.put(text + tail);
  return 1;
}

// Clears the file so that later items do not link into it.
int ReportPages::groupEnd() {
  groupFile_ = nullptr;
  return 0;
}
