// The report table and the state of one run. Progress is throttled by the
// output written, not by entities: a message goes out when the output count
// has passed the next multiple of the step, and the threshold then rises by
// one step only, so a large report sends one message per call until the
// threshold has caught up; a report's start is always told.
#include "publish/reports/report_run.h"

#include <cstring>

#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"

LsList *reportEmptyList() { return lsNew(); }

ReportRun::ReportRun(const ReportEntry *rows, int count, const ReportProgressLanguage &language)
    : rows_(rows, rows + count), language_(language) {
  for (const ReportEntry &row : rows_) titles_.push_back(row.title);
  titles_.push_back(nullptr);
}

LsList *ReportRun::entities(int id) { return id >= 0 && id < count() ? rows_[size_t(id)].entities : nullptr; }

void ReportRun::select(int count, const char *const *titles) {
  for (ReportEntry &row : rows_) {
    row.enabled = 0;
    for (int i = 0; i < count && titles; i++)
      if (titles[i] && strcmp(titles[i], row.title) == 0) row.enabled = 1;
  }
}

void ReportRun::enable(const char *title) {
  for (ReportEntry &row : rows_)
    if (title && strcmp(title, row.title) == 0) row.enabled = 1;
}

namespace {

std::optional<std::string> copyOf(const char *text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

void ReportRun::setHtml(const char *directory, int mode, int size) {
  htmlDirectory = copyOf(directory);
  pageMode = mode;
  splitSize = size;
  html = directory != nullptr;
}

void ReportRun::setSeparate(const char *directory, const char *filePrefix) {
  separateDirectory = copyOf(directory);
  prefix = copyOf(filePrefix);
  if (!directory) return;
  text = 1;
  textFile.reset();
  filCreateDirPath(directory);  // a folder that cannot be made shows when a report's file is created
}

void ReportRun::setText(const char *file) {
  textFile = copyOf(file);
  if (!file) return;
  text = 1;
  separateDirectory.reset();
  prefix.reset();
  char *directory = nullptr;
  filNameSplit(file, &directory, nullptr);
  if (directory && *directory) filCreateDirPath(directory);  // the file's creation tells a failure
  memFree(directory, "setText");
}

void ReportRun::progressBegin() {
  output_ = 0;
  threshold_ = 0;
  reportsDone = 0;
  reportsToDo = 0;
  currentTitle = nullptr;
}

// done of total entities of the current report; without entities to weigh, the reports done.
float ReportRun::fraction(int done, int total) const {
  if (reportsToDo <= 0) return 1.0f;
  float before = float(reportsDone) / float(reportsToDo);
  if (!language_.interpolate || total <= 0) return before;
  float after = float(reportsDone + 1) / float(reportsToDo);
  return before + (after - before) * (float(done) / float(total));
}

void ReportRun::progress(int force, int done, int total) {
  float f = fraction(done, total);
  if (output_ > threshold_ + kStep) {
    threshold_ += kStep;
  } else if (!force) {
    return;
  }
  if (language_.report) language_.report(currentTitle, threshold_, f);
}

void ReportRun::progressEntity(const char *name, int done, int total) {
  float f = fraction(done, total);
  threshold_ = output_ - output_ % kStep;
  if (language_.entity) language_.entity(name, threshold_, f);
}

void ReportRun::queryRows() {
  for (ReportEntry &row : rows_) {
    if (stop) break;
    row.entities = row.enabled && row.query ? row.query() : reportEmptyList();
  }
}

int ReportRun::enabledCount() const {
  int n = 0;
  for (const ReportEntry &row : rows_) n += row.enabled ? 1 : 0;
  return n;
}

void ReportRun::reset() {
  for (ReportEntry &row : rows_) {
    lsDestroy(row.entities);
    row.entities = nullptr;
    row.enabled = 0;
  }
  output_ = 0;
  htmlDirectory.reset();
  textFile.reset();
  separateDirectory.reset();
  prefix.reset();
  pageMode = 0;
  splitSize = 1000;
  html = 0;
  text = 0;
}
