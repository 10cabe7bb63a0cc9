// The design the C/C++ and the Ada reports share: a table of reports, each
// with a title, a switch, the entity list of the current run, a writer and a
// query; the settings of one run (outputs, switches) that the run's reset
// clears; and the progress of a run, told to the host through the messages of
// the language's analyser and throttled by the count of output written.
// Each language keeps one ReportRun over its own rows and says how its
// progress is told; its generation walks the steps with the operations here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LsList;

struct ReportEntry {
  const char *title;
  int enabled;
  LsList *entities;                  // the report's entities in report order during a run, else null
  int (*write)(LsList *entities);    // may be null (a row without report)
  LsList *(*query)();                // a new list the run owns; may be null
};

struct ReportProgressLanguage {
  bool interpolate;  // the fraction moves within a report by the entities done
  void (*report)(const char *title, int count, float fraction);  // the progress message
  void (*entity)(const char *name, int count, float fraction);   // the source-page message
};

class ReportRun {
 public:
  static constexpr int kStep = 1000;

  ReportRun(const ReportEntry *rows, int count, const ReportProgressLanguage &language);

  int count() const { return int(rows_.size()); }
  ReportEntry &row(int id) { return rows_[size_t(id)]; }
  const char *const *titles() const { return titles_.data(); }
  LsList *entities(int id);  // null outside the table or before the run's queries

  void select(int count, const char *const *titles);  // exact titles; every other row off
  void enable(const char *title);
  void setHtml(const char *directory, int pageMode, int splitSize);
  void setSeparate(const char *directory, const char *prefix);
  void setText(const char *file);
  void cancel() { stop = 1; }

  // Run settings cleared by the reset.
  int stop = 0;
  int html = 0, text = 0;
  std::optional<std::string> htmlDirectory, textFile, separateDirectory, prefix;
  int pageMode = 0, splitSize = 1000;

  // Progress of the run.
  void progressBegin();                         // output count, threshold, reports done and to do cleared
  void addOutput(int written) { output_ += written > 0 ? written : 0; }
  void progress(int force, int done, int total);  // within the current report
  void progressEntity(const char *name, int done, int total);
  int reportsToDo = 0, reportsDone = 0;
  const char *currentTitle = nullptr;

  void queryRows();  // each enabled row's query (an empty list for the others) until a stop
  int enabledCount() const;
  void reset();      // lists destroyed, outputs off, every row off

 private:
  float fraction(int done, int total) const;

  std::vector<ReportEntry> rows_;
  std::vector<const char *> titles_;
  const ReportProgressLanguage &language_;
  int output_ = 0, threshold_ = 0;
};

// New lists of entity handles, owned by whoever receives them.
LsList *reportEmptyList();
