// The GUI's key table over the C/C++ settings accessors, and the project
// object's getters and setters made from it, with the report options, the
// report and metric lists and the project summary. Each row forwards to the
// one accessor of its key; adapters only bridge the accessors' getter forms
// (status, value, list and count forms) to one form per stored type.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/project.h"
#include "gui/project_lists.h"
#include "gui/project_settings.h"
#include "project/c_publisher_settings.h"
#include "project/c_report_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Getter forms of the accessors.
template <int (*G)(int *)>
int statusValue() {
  // The accessor's status is dropped; a getter that fails without writing its value yields 0. The
  // accessor is a template argument, so each instance is a plain function without state that fits
  // a pointer slot of the table.
  int value = 0;
  G(&value);
  return value;
}
// Null means that there is no value, and settingText turns it into an empty optional. The text is
// not copied here, so the pointer is only for immediate use.
template <int (*G)(const char **)>
const char *statusText() {
  const char *value = nullptr;
  G(&value);
  return value;
}
// The texts are copied, so the result stays valid whatever the settings layer does with its array
// later. A null array gives an empty list, and a null entry becomes "".
template <int (*G)(const char ***, int *)>
GuiTexts listForm() {
  const char **list = nullptr;
  int count = 0;
  G(&list, &count);
  return guiTextsOf(list, count);
}
// Here the accessor's return value is the number of entries and not a status, so it must not be
// dropped as in listForm.
template <int (*G)(const char ***)>
GuiTexts countForm() {
  const char **list = nullptr;
  const int count = G(&list);
  return guiTextsOf(list, count);
}
// The null first argument is the same one setProjectLevel passes, so reading and writing address
// the same entries.
template <int (*G)(const char *, const char ***, int *)>
GuiTexts projectLevel() {
  const char **list = nullptr;
  int count = 0;
  G(nullptr, &list, &count);
  return guiTextsOf(list, count);
}
// Includes, Defines and AutoIncludes as the GUI shows them: with the Visual C++ entries by the import switch.
template <int (*G)(const char ***, int *, const char *, int), int (*Import)()>
GuiTexts syncedForm() {
  // The switch is asked on each read, so a change of the import setting shows at the next call
  // without anything being refreshed.
  const char **list = nullptr;
  int count = 0;
  G(&list, &count, nullptr, Import());
  return guiTextsOf(list, count);
}
// This is a function because the Import parameter of syncedForm takes one; the constant 1 stands
// in for a switch that is always on.
int autoIncludesAll() { return 1; }  // the forced includes come without the Visual C++ ones

// Setter forms.
template <void (*S)(const char *const *, int)>
void setListForm(const GuiTexts &texts) {
  const std::vector<const char *> pointers = guiPointersOf(texts);
  S(pointers.data(), int(pointers.size()));
}
template <void (*S)(const char *, const char *const *, int)>
void setProjectLevel(const GuiTexts &texts) {
  const std::vector<const char *> pointers = guiPointersOf(texts);
  S(nullptr, pointers.data(), int(pointers.size()));
}
// For accessors whose extra argument comes last. Its null matches the one syncedForm passes when
// reading, so a list is read and stored at the same level.
template <void (*S)(const char *const *, int, const char *)>
void setFileForm(const GuiTexts &texts) {
  const std::vector<const char *> pointers = guiPointersOf(texts);
  S(pointers.data(), int(pointers.size()), nullptr);
}

// One count covers both arrays: entry i of the first list and entry i of the second form one
// replacement.
std::pair<GuiTexts, GuiTexts> replacePairs() {
  const char **searches = nullptr, **replaces = nullptr;
  int count = 0;
  cProjGetIncludeReplaces(&searches, &replaces, &count);
  return {guiTextsOf(searches, count), guiTextsOf(replaces, count)};
}
// Only complete pairs are stored: three searches with two replacements store two pairs and the
// third search is dropped. The smaller count also keeps the setter from reading past the end of
// the shorter array.
void storeReplacePairs(const GuiTexts &searches, const GuiTexts &replaces) {
  const size_t count = std::min(searches.size(), replaces.size());
  const std::vector<const char *> s = guiPointersOf(searches), r = guiPointersOf(replaces);
  cProjSetIncludeReplaces(s.data(), r.data(), int(count));
}

// These two fix the accessors' extra argument to null, which gives them the argument lists the
// table's value slots need.
int language() { return cProjGetLanguage(nullptr); }
void setLanguage(int value) { cProjSetLanguage(value, nullptr); }

constexpr int kByte = GUI_SETTING_BYTE, kInt = GUI_SETTING_INT, kString = GUI_SETTING_STRING,
              kList = GUI_SETTING_LIST;

// The suffix tells the getter's form: _S getters return a status and write the value through a
// pointer, so they need an adapter, while _V getters return the value itself. Key is pasted into
// the names, so FLAG_S(Report, ...) uses GuiKey::Report, cProjGetReport and cProjSetReport. The
// wrong suffix does not compile, as the signatures differ.
#define FLAG_S(Key, Name, unset, group) \
  {GuiKey::Key, Name, kByte, unset, 0, group, statusValue<cProjGet##Key>, cProjSet##Key, nullptr, nullptr, nullptr, nullptr}
#define FLAG_V(Key, Name, unset, group) \
  {GuiKey::Key, Name, kByte, unset, 0, group, cProjGet##Key, cProjSet##Key, nullptr, nullptr, nullptr, nullptr}
// As with the flags, _S goes through the status adapter and _V takes the getter directly. The
// setter is the same in both, since setters have one form.
#define TEXT_S(Key, Name, unset) \
  {GuiKey::Key, Name, kString, unset, 0, GuiGroup::None, nullptr, nullptr, statusText<cProjGet##Key>, cProjSet##Key, nullptr, nullptr}
#define TEXT_V(Key, Name, unset) \
  {GuiKey::Key, Name, kString, unset, 0, GuiGroup::None, nullptr, nullptr, cProjGet##Key, cProjSet##Key, nullptr, nullptr}
// This fits only accessors that hand out the array and its count through two pointers. Lists with
// other signatures are written out as full rows below.
#define LIST_L(Key, Name) \
  {GuiKey::Key, Name, kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr, listForm<cProjGet##Key>, setListForm<cProjSet##Key>}

// C_ keys drop their prefix in the accessors' names; the macros take the accessor's part.
#define C_FLAG_S(Key, Part, unset, group)                                                                          \
  {GuiKey::Key, #Key, kByte, unset, 0, group, statusValue<cProjGet##Part>, cProjSet##Part, nullptr, nullptr, nullptr, \
   nullptr}
// The row's name is made from Key and keeps its prefix, while Part names the accessor:
// C_LazyInclude with LazyInclude gives the name "C_LazyInclude" and calls cProjGetLazyInclude. The
// Fv_ flags use these macros too, with parts such as FvMetricTitles.
#define C_FLAG_V(Key, Part, unset, group) \
  {GuiKey::Key, #Key, kByte, unset, 0, group, cProjGet##Part, cProjSet##Part, nullptr, nullptr, nullptr, nullptr}

// Rows must stand in the order of GuiKey, because guiSettingRow uses the key as an index; a new
// key goes into the enum and the table at the same place. The order also fixes the position of
// each value within its group. Of the last six columns, a row fills one getter and setter pair:
// number, text or list. The lambdas capture nothing and so convert to plain function pointers.
const GuiSettingRow kRows[] = {
    FLAG_S(Report, "Report", "0", GuiGroup::Outputs),
    FLAG_S(Html, "Html", "1", GuiGroup::Outputs),
    FLAG_S(Text, "Text", "1", GuiGroup::Outputs),
    FLAG_S(Sep, "Sep", "0", GuiGroup::Outputs),
    FLAG_S(HtmlOption, "HtmlOption", "1", GuiGroup::HtmlOptions),
    {GuiKey::HtmlSplit, "HtmlSplit", kInt, "250", 0, GuiGroup::HtmlOptions, statusValue<cProjGetHtmlSplit>,
     cProjSetHtmlSplit, nullptr, nullptr, nullptr, nullptr},
    FLAG_S(HtmlAllowScripts, "HtmlAllowScripts", "1", GuiGroup::HtmlOptions),
    TEXT_S(HtmlDir, "HtmlDir", nullptr),
    TEXT_V(TextFile, "TextFile", nullptr),
    TEXT_S(SepPrefix, "SepPrefix", nullptr),
    FLAG_S(RepDate, "RepDate", "1", GuiGroup::None),
    FLAG_V(RepHideUnresolved, "RepHideUnresolved", "0", GuiGroup::None),
    FLAG_V(RepFullFilenames, "RepFullFilenames", "0", GuiGroup::None),
    FLAG_V(RepEmptyInv, "RepEmptyInv", "1", GuiGroup::None),
    FLAG_V(RepHideInactive, "RepHideInactive", "1", GuiGroup::None),
    {GuiKey::RepColors, "RepColors", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     countForm<cProjGetRepColors>, setListForm<cProjSetRepColors>},
    TEXT_S(Wildcard, "Wildcard", nullptr),
    TEXT_S(WildcardExclude, "WildcardExclude", nullptr),
    FLAG_S(Subdirs, "Subdirs", "1", GuiGroup::None),
    LIST_L(Search, "Search"),
    LIST_L(DirEnabled, "DirEnabled"),
    LIST_L(DirDisabled, "DirDisabled"),
    LIST_L(SourcesDisabled, "SourcesDisabled"),
    {GuiKey::Language, "Language", kByte, "2", 0, GuiGroup::None, language, setLanguage, nullptr, nullptr, nullptr,
     nullptr},
    // The analyser's own extensions, so that a File Types page applied unchanged keeps "cc" and "cxx".
    TEXT_V(ExtC, "ExtC", "c"),
    TEXT_V(ExtCpp, "ExtCpp", "cpp cc cxx"),
    TEXT_V(ExtHeader, "ExtHeader", "h hpp hxx H"),
    FLAG_V(Tabsize, "Tabsize", "8", GuiGroup::None),
    {GuiKey::C_Compiler, "C_Compiler", kString, "GNU C", 1, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetCompiler>, cProjSetCompiler, nullptr, nullptr},
    {GuiKey::C_CompilerInclude, "C_CompilerInclude", kString, nullptr, 1, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetCompilerInclude>, cProjSetCompilerInclude, nullptr, nullptr},
    C_FLAG_S(C_CacheInclude, CacheInclude, "1", GuiGroup::AnalyzeRefs),
    C_FLAG_S(C_StoreLocalObjectRefs, StoreLocalObjectRefs, "1", GuiGroup::AnalyzeRefs),
    C_FLAG_S(C_StoreParameterRefs, StoreParameterRefs, "1", GuiGroup::AnalyzeRefs),
    C_FLAG_V(C_LazyInclude, LazyInclude, "1", GuiGroup::IncludeOptions),
    C_FLAG_V(C_SystemAsUserInclude, SystemAsUserInclude, "1", GuiGroup::IncludeOptions),
    C_FLAG_S(C_AddFoundInclude, AddFoundInclude, "0", GuiGroup::IncludeOptions),
    C_FLAG_S(C_AddFoundSysInclude, AddFoundSysInclude, "0", GuiGroup::IncludeOptions),
    C_FLAG_S(C_WarnMissingInclude, WarnMissingInclude, "1", GuiGroup::None),
    {GuiKey::C_IgnoredMissingIncludes, "C_IgnoredMissingIncludes", kList, "", 0, GuiGroup::None, nullptr, nullptr,
     nullptr, nullptr, listForm<cProjGetIgnoredMissingIncludes>, setListForm<cProjSetIgnoredMissingIncludes>},
    {GuiKey::Includes, "Includes", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     syncedForm<cProjGetIncludes, cProjGetMSVCImportIncludes>, setFileForm<cProjSetIncludes>},
    {GuiKey::IncludeSearches, "IncludeSearches", kList, "", 0, GuiGroup::IncludeReplaces, nullptr, nullptr, nullptr,
     nullptr, [] { return replacePairs().first; },
     [](const GuiTexts &searches) { storeReplacePairs(searches, replacePairs().second); }},
    {GuiKey::IncludeReplaces, "IncludeReplaces", kList, "", 0, GuiGroup::IncludeReplaces, nullptr, nullptr, nullptr,
     nullptr, [] { return replacePairs().second; },
     [](const GuiTexts &replaces) { storeReplacePairs(replacePairs().first, replaces); }},
    {GuiKey::Defines, "Defines", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     syncedForm<cProjGetDefines, cProjGetMSVCImportDefines>, setFileForm<cProjSetDefines>},
    LIST_L(Undefines, "Undefines"),
    {GuiKey::AutoIncludes, "AutoIncludes", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     syncedForm<cProjGetAutoIncludes, autoIncludesAll>, setFileForm<cProjSetAutoIncludes>},
    C_FLAG_V(C_StoreMacroExpansionRefs, StoreMacroExpansionRefs, "0", GuiGroup::None),
    C_FLAG_V(C_StoreMacroFinalExpansionRefs, StoreMacroFinalExpansionRefs, "1", GuiGroup::None),
    C_FLAG_V(C_StoreInactiveRefs, StoreInactiveRefs, "1", GuiGroup::None),
    FLAG_V(SaveDuplRefs, "SaveDuplRefs", "0", GuiGroup::None),
    C_FLAG_V(C_SaveMacroExpansionText, SaveMacroExpansionText, "0", GuiGroup::None),
    C_FLAG_S(C_NestedComment, NestedComment, "0", GuiGroup::None),
    C_FLAG_V(C_MetricOldCountLineCode, MetricOldCountLineCode, "0", GuiGroup::None),
    C_FLAG_V(C_CreateSpecialMembers, CreateSpecialMembers, "0", GuiGroup::None),
    FLAG_V(CommentCollect, "CommentCollect", "2", GuiGroup::None),
    C_FLAG_V(C_AssociatedCommentsCountMetric, AssociatedCommentsCountMetric, "0", GuiGroup::None),
    TEXT_V(Assembler, "Assembler", nullptr),
    FLAG_S(EditorReadonly, "EditorReadonly", "0", GuiGroup::None),
    FLAG_S(ReparseAll, "ReparseAll", "0", GuiGroup::None),
    TEXT_S(Version, "Version", "1.2.4"),
    TEXT_S(GraphicsPreferenceString, "GraphicsPreferenceString", nullptr),
    {GuiKey::Tab, "Tab", kInt, "-1", 0, GuiGroup::None, qdb_pGetTab, qdb_pSetTab, nullptr, nullptr, nullptr, nullptr},
    C_FLAG_V(C_MSVCSync, MSVCSync, "0", GuiGroup::None),
    {GuiKey::C_MSVCProject, "C_MSVCProject", kString, nullptr, 0, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetMSVCProject>, cProjSetMSVCProject, nullptr, nullptr},
    {GuiKey::C_MSVCTarget, "C_MSVCTarget", kString, nullptr, 0, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetMSVCTarget>, cProjSetMSVCTarget, nullptr, nullptr},
    {GuiKey::C_MSVCUseDefaultTarget, "C_MSVCUseDefaultTarget", kByte, "1", 1, GuiGroup::None,
     cProjGetMSVCUseDefaultTarget, cProjSetMSVCUseDefaultTarget, nullptr, nullptr, nullptr, nullptr},
    {GuiKey::C_MSVCSources, "C_MSVCSources", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     listForm<cProjGetMSVCSources>, setListForm<cProjSetMSVCSources>},
    {GuiKey::C_MSVCIncludes, "C_MSVCIncludes", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     projectLevel<cProjGetMSVCIncludes>, setProjectLevel<cProjSetMSVCIncludes>},
    {GuiKey::C_MSVCDefines, "C_MSVCDefines", kList, "", 0, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     projectLevel<cProjGetMSVCDefines>, setProjectLevel<cProjSetMSVCDefines>},
    C_FLAG_V(C_MSVCImportSources, MSVCImportSources, "1", GuiGroup::None),
    C_FLAG_V(C_MSVCImportIncludes, MSVCImportIncludes, "1", GuiGroup::None),
    C_FLAG_V(C_MSVCImportDefines, MSVCImportDefines, "1", GuiGroup::None),
    {GuiKey::Fv_Metrics, "Fv_Metrics", kList, "", 1, GuiGroup::None, nullptr, nullptr, nullptr, nullptr,
     listForm<cProjGetFvMetrics>, setListForm<cProjSetFvMetrics>},
    C_FLAG_S(Fv_MetricFuncFilenames, FvMetricFuncFilenames, "1", GuiGroup::None),
    C_FLAG_S(Fv_MetricFullFilenames, FvMetricFullFilenames, "0", GuiGroup::MetricFileOptions),
    C_FLAG_S(Fv_MetricTitles, FvMetricTitles, "1", GuiGroup::MetricFileOptions),
    {GuiKey::Cr_PageOrientation, "Cr_PageOrientation", kString, "Landscape", 0, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetCrPageOrientation>, cProjSetCrPageOrientation, nullptr, nullptr},
    {GuiKey::Cr_PageSize, "Cr_PageSize", kString, "letter", 0, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetCrPageSize>, cProjSetCrPageSize, nullptr, nullptr},
    {GuiKey::Cr_Tabsize, "Cr_Tabsize", kString, "8", 0, GuiGroup::None, nullptr, nullptr,
     statusText<cProjGetCrTabsize>, cProjSetCrTabsize, nullptr, nullptr},
    {GuiKey::Fv_Tabsize, "Fv_Tabsize", kInt, "8", 0, GuiGroup::None, statusValue<cProjGetFvTabsize>,
     cProjSetFvTabsize, nullptr, nullptr, nullptr, nullptr},
};

#undef FLAG_S
#undef FLAG_V
#undef TEXT_S
#undef TEXT_V
#undef LIST_L
#undef C_FLAG_S
#undef C_FLAG_V

constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);
// This compares the number of rows with the number of keys and takes Fv_Tabsize as the last key.
// It cannot see two rows that changed places, so the order has to be kept by hand.
static_assert(kRowCount == int(GuiKey::Fv_Tabsize) + 1, "one row per key, in the keys' order");

// The title is the text shown and also what setReportOption looks up, so a caller's text must
// match it exactly, including case.
struct ReportOption {
  const char *title;
  GuiKey key;
};
// reportOptions returns the options in this order.
const ReportOption kReportOptions[] = {
    {"Write generation time on report", GuiKey::RepDate},
    {"Hide unresolved entities", GuiKey::RepHideUnresolved},
    {"Display full filenames", GuiKey::RepFullFilenames},
    {"Show empty invocations", GuiKey::RepEmptyInv},
    {"Hide inactive references", GuiKey::RepHideInactive},
};

// real must agree with the conversion in format: %d needs an int and %f a double, and passing the
// wrong type to snprintf is undefined behaviour.
struct SummaryLine {
  const char *format;
  int metric;
  bool real;
};
// Each label is padded to 28 characters, so the 7-wide numbers line up in a fixed-width font. A
// longer label needs the padding of all rows changed.
const SummaryLine kSummary[] = {
    {"Classes:                    %7d", 13, false},
    {"Files:                      %7d", 14, false},
    {"Functions:                  %7d", 17, false},
    {"Lines:                      %7d", 22, false},
    {"Lines Blank:                %7d", 23, false},
    {"Lines Code:                 %7d", 24, false},
    {"Lines Comment:              %7d", 27, false},
    {"Lines Inactive:             %7d", 28, false},
    {"Declarative Statements:     %7d", 33, false},
    {"Executable Statements:      %7d", 34, false},
    {"Ratio Comment/Code:         %7.2f", 44, true},
};

}  // namespace

// rows may be null when only the count is wanted. The table is constant and lives as long as the
// program, so the pointer can be kept.
int guiSettingRows(const GuiSettingRow **rows) {
  if (rows) *rows = kRows;
  return kRowCount;
}

// There is no range check: the key must be one of the enumerators, as anything else would index
// outside the table.
const GuiSettingRow &guiSettingRow(GuiKey key) { return kRows[int(key)]; }

// A key of text or list type has no value getter and yields 0, which the caller cannot tell from a
// stored 0.
int GuiProject::setting(GuiKey key) const {
  const GuiSettingRow &row = guiSettingRow(key);
  return row.getValue ? row.getValue() : 0;
}

// A key of another type is ignored silently, and so are mismatched keys in the text and list
// setters below.
void GuiProject::setSetting(GuiKey key, int value) {
  const GuiSettingRow &row = guiSettingRow(key);
  if (row.setValue) row.setValue(value);
}

// An empty optional means no stored text or a key that is not a text; a stored "" comes back as an
// empty string, so the two stay distinct. The copy frees the caller from the accessor's pointer.
std::optional<std::string> GuiProject::settingText(GuiKey key) const {
  const GuiSettingRow &row = guiSettingRow(key);
  const char *value = row.getText ? row.getText() : nullptr;
  if (!value) return std::nullopt;
  return std::string(value);
}

// A null value is handed to the accessor as it is and not turned into "".
void GuiProject::setSettingText(GuiKey key, const char *value) {
  const GuiSettingRow &row = guiSettingRow(key);
  if (row.setText) row.setText(value);
}

GuiTexts GuiProject::settingList(GuiKey key) const {
  const GuiSettingRow &row = guiSettingRow(key);
  return row.getList ? row.getList() : GuiTexts();
}

void GuiProject::setSettingList(GuiKey key, const GuiTexts &value) {
  const GuiSettingRow &row = guiSettingRow(key);
  if (row.setList) row.setList(value);
}

// The values come in table order, so the caller must know that order: Outputs gives Report, Html,
// Text, Sep. IncludeReplaces gives an empty vector, because its rows hold lists and have no value
// getter; includeReplacePairs serves that group.
std::vector<int> GuiProject::groupValues(GuiGroup group) const {
  std::vector<int> values;
  for (const GuiSettingRow &row : kRows)
    if (row.group == group && row.getValue) values.push_back(row.getValue());
  return values;
}

// Values are matched by position, in the order groupValues returns them. A short vector leaves the
// remaining rows untouched: {1, 0} for HtmlOptions sets HtmlOption to 1 and HtmlSplit to 0, and
// HtmlAllowScripts keeps its value. Surplus values are ignored.
void GuiProject::setGroupValues(GuiGroup group, const std::vector<int> &values) {
  size_t next = 0;
  for (const GuiSettingRow &row : kRows)
    if (row.group == group && row.setValue && next < values.size()) row.setValue(values[next++]);
}

std::pair<GuiTexts, GuiTexts> GuiProject::includeReplacePairs() const { return replacePairs(); }

// This is the way to change the number of pairs. Setting one list by its own key pairs it with the
// stored other list and cuts both to the shorter: with two pairs stored, three new searches are
// cut back to two before the third replacement can arrive.
void GuiProject::setIncludeReplacePairs(const GuiTexts &searches, const GuiTexts &replaces) {
  storeReplacePairs(searches, replaces);
}

std::vector<std::pair<std::string, int>> GuiProject::reportOptions() const {
  std::vector<std::pair<std::string, int>> options;
  for (const ReportOption &option : kReportOptions) options.emplace_back(option.title, setting(option.key));
  return options;
}

// A null or unknown title matches no row and changes nothing.
void GuiProject::setReportOption(const char *title, int value) {
  for (const ReportOption &option : kReportOptions)
    if (title && std::strcmp(title, option.title) == 0) setSetting(option.key, value);
}

// Titles and flags are parallel arrays under one count. If either is null the list stays empty,
// and a null title becomes "" so that its flag keeps its place.
std::vector<std::pair<std::string, int>> GuiProject::reports() const {
  const char **titles = nullptr;
  int *flags = nullptr, count = 0;
  cProjGetReports(&titles, &flags, &count);
  std::vector<std::pair<std::string, int>> list;
  for (int i = 0; titles && flags && i < count; i++) list.emplace_back(titles[i] ? titles[i] : "", flags[i]);
  return list;
}

void GuiProject::setReportEnabled(const char *title, int flag) { cProjSetReportEnabled(title, flag); }

GuiTexts GuiProject::reportColors() const { return settingList(GuiKey::RepColors); }

void GuiProject::setReportColors(const GuiTexts &rows) { setSettingList(GuiKey::RepColors, rows); }

// The four values must stand in the table order of the Outputs rows, because setGroupValues goes
// by position and not by name.
void GuiProject::setReportFormats() { setGroupValues(GuiGroup::Outputs, {report, html, text, sep}); }

// The names are read with the count of the metric list they were made from, so entry i names
// metric i. The texts are copied into the result.
GuiTexts GuiProject::metricNames() const {
  QdbMetric **metrics = nullptr;
  const int count = qdb_mListLanguage(2, &metrics, 1);
  return guiTextsOf(qdb_mNames(metrics, count), count);
}

GuiTexts GuiProject::projectSummary() const {
  GuiTexts lines{"Project: " + projectFile};
  for (const SummaryLine &line : kSummary) {
    const double value = qdbMetricValueProject(qdbMetricById(line.metric));
    // A label takes 28 characters and an int at most 11, so a count line always fits. snprintf
    // would cut off a longer real value instead of writing past the end.
    char buffer[64];
    // All metrics arrive as doubles. Counts are cast to int, which drops any fraction, while the
    // ratio is rounded to two places: 0.376 is printed as 0.38.
    if (line.real)
      std::snprintf(buffer, sizeof buffer, line.format, value);
    else
      std::snprintf(buffer, sizeof buffer, line.format, int(value));
    lines.emplace_back(buffer);
  }
  return lines;
}
