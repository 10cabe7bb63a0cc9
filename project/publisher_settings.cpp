// Stand-in until the publisher keys of the C/C++ settings unit: values set during
// a session are kept in memory until the database closes, anything not set
// answers its default, and nothing reaches the database file.
#include "project/publisher_settings.h"

#include <map>
#include <string>
#include <vector>

#include "qdb/db.h"

namespace {

// Answers publishing settings from one process-wide record reached through values(). Text and
// number getters pass a key and a default to getText or getNumber, which return 0 for a stored
// value and 1 for the default, while the setters write the same maps. Report flags share the
// numbers map with the plain settings and use their titles as keys. The collection selection has
// its own vector, plus a flag that tells an empty selection from none.
const char *const reportTitles[7] = {"Navigational/Maintenance view of Project (HTML)",
                                     "Code Review (PDF)",
                                     "Metrics",
                                     "ApiDoc",
                                     "Qorvex Reports and Analysis of Project",
                                     "Globals Used",
                                     "Globals Report"};

struct Values {
  std::map<std::string, std::string> texts;
  std::map<std::string, int> numbers;
  std::vector<std::string> selected;
  // Points into the strings of selected, so it is rebuilt on each read.
  std::vector<const char *> selectedList;
  bool hasSelected = false;
};

Values &values() {
  static Values v;
  static bool listening = false;
  if (!listening) {
    // Set before registering, so a nested call to values() cannot register a second listener.
    listening = true;
    qdbListenerAdd([](int event) {
      // Replacing the whole record also ends the texts and arrays handed out earlier.
      if (event == QDB_EVENT_CLOSE || event == QDB_EVENT_OPEN) values() = Values();
    });
  }
  return v;
}

int getText(const char *key, const char **value, const char *fallback) {
  auto &texts = values().texts;
  auto it = texts.find(key);
  if (value) *value = it == texts.end() ? fallback : it->second.c_str();
  return it == texts.end() ? 1 : 0;
}

// A null value erases the key, so the getter reports its default again; an empty text stays stored
// and reads back with status 0.
void setText(const char *key, const char *value) {
  if (value) {
    values().texts[key] = value;
  } else {
    values().texts.erase(key);
  }
}

int getNumber(const char *key, int *value, int fallback) {
  auto &numbers = values().numbers;
  // Uses find because indexing the map would insert a 0 that later reads would take for a stored
  // value.
  auto it = numbers.find(key);
  if (value) *value = it == numbers.end() ? fallback : it->second;
  return it == numbers.end() ? 1 : 0;
}

}  // namespace

int cProjGetFvOutputDir(const char **value) { return getText("Fv_OutputDir", value, nullptr); }
void cProjSetFvOutputDir(const char *value) { setText("Fv_OutputDir", value); }

void cProjGetFvReportByIndex(int index, int *flag, const char **title) {
  if (index < 0 || index > 6) return;
  if (title) *title = reportTitles[index];
  // The status is dropped: with nothing stored, index 4 gives flag 0 and index 3 gives 1.
  getNumber(reportTitles[index], flag, index == 4 ? 0 : 1);
}

void cProjSetFvReportEnabled(const char *title, int flag) {
  // Compares the characters, not the pointers, so a caller may pass its own copy of a title.
  for (const char *known : reportTitles)
    if (title && std::string(title) == known) values().numbers[known] = flag;
}

int cProjGetFvCollectionsAll(int *value) { return getNumber("Fv_CollectionsAll", value, 1); }
void cProjSetFvCollectionsAll(int value) { values().numbers["Fv_CollectionsAll"] = value; }

int cProjGetFvCollectionsSelected(const char ***list, int *count) {
  Values &v = values();
  v.selectedList.clear();
  for (const std::string &name : v.selected) v.selectedList.push_back(name.c_str());
  // The closing null is not counted: two names give three pointers and a count of 2.
  v.selectedList.push_back(nullptr);
  if (list) *list = v.hasSelected ? const_cast<const char **>(v.selectedList.data()) : nullptr;
  if (count) *count = v.hasSelected ? int(v.selected.size()) : 0;
  return v.hasSelected ? 0 : 1;
}

void cProjSetFvCollectionsSelected(const char *const *list, int count) {
  Values &v = values();
  v.selected.clear();
  // Null entries are skipped, so fewer than count names may be kept. A null list stores an empty
  // selection, which then reads back with status 0 and a non-null array.
  for (int i = 0; list && i < count; i++)
    if (list[i]) v.selected.emplace_back(list[i]);
  v.hasSelected = true;
}

int cProjGetFvCleanup(int *value) { return getNumber("Fv_Cleanup", value, 1); }
void cProjSetFvCleanup(int value) { values().numbers["Fv_Cleanup"] = value; }
int cProjGetFvCGIBin(const char **value) { return getText("Fv_CGIBin", value, nullptr); }
void cProjSetFvCGIBin(const char *value) { setText("Fv_CGIBin", value); }
int cProjGetFvPublish(const char **value) { return getText("Fv_Publish", value, nullptr); }
void cProjSetFvPublish(const char *value) { setText("Fv_Publish", value); }
int cProjGetFvGlobalreportsOutputDir(const char **value) { return getText("Fv_GlobalreportsOutputDir", value, nullptr); }
void cProjSetFvGlobalreportsOutputDir(const char *value) { setText("Fv_GlobalreportsOutputDir", value); }
int cProjGetFvIoreportsOutputDir(const char **value) { return getText("Fv_IoreportsOutputDir", value, nullptr); }
void cProjSetFvIoreportsOutputDir(const char *value) { setText("Fv_IoreportsOutputDir", value); }
int cProjGetApidocChmCreateOutput(const char **value) { return getText("Apidoc_ChmCreateOutput", value, "1"); }
void cProjSetApidocChmCreateOutput(const char *value) { setText("Apidoc_ChmCreateOutput", value); }
int cProjGetHtmlDir(const char **value) { return getText("HtmlDir", value, nullptr); }
void cProjSetHtmlDir(const char *value) { setText("HtmlDir", value); }
