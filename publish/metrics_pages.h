// Code-set metrics pages: the publishing step of the row "Metrics". For the
// project and for each selected code set, a small frameset site below the
// metrics folder (a kind filter, one link page per kind of entity, one page
// per entity with its non-zero metrics) and a comma-separated file beside it
// with one line per entity.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "publish/metrics_entities.h"

class CsvWriter;
class Html;
struct QdbEntity;

typedef int (*MetricsProgressFunc)(const char *text, float fraction);  // nonzero: stop

void GenerateMetrics();  // nothing when the run is stopped or the row is off

// The files of one code set, for the question whether an entity lies in it: whether its first
// declaration, its member declaration or its definition (Ada: any of its located places) is in one of
// the set's files, by absolute path, byte-exact. The lookup is hashed: sets run to thousands of files.
class CodeSetFiles {
 public:
  void Load(const char *codeSet);                   // the set's project files; none for an unknown set
  int Contains(QdbEntity *entity, int ada) const;  // 1 when one of its places lies in the set

 private:
  std::unordered_set<std::string> files_;
};

// Writes every list during its construction.
class Metrics {
 public:
  Metrics(const char *projectName, const char *metricsDirectory, MetricsProgressFunc progress);
  ~Metrics();  // finishes the kind pages still open
  Metrics(const Metrics &) = delete;
  Metrics &operator=(const Metrics &) = delete;

  struct KindPage {
    const char *key, *file, *text;
    std::unique_ptr<Html> page;
    bool hasRow = false;
  };

 private:
  void AddCodesetLinks();
  void CodesetMetrics(const char *codeSet);
  void MakeKindTable();
  void OpenKindPages(const std::string &directory);
  void CloseKindPages();
  int Progress(const char *text);
  int CollectEntities(std::vector<MetricsEntry> (&tables)[METRICS_GROUPS], const char *codeSet);  // Ada: the first
  std::string FileKey(QdbEntity *file) const;
  void WriteCsvTitles(CsvWriter &csv);
  void WriteRows(const std::vector<MetricsEntry> (&tables)[METRICS_GROUPS], const std::string &directory, const char *codeSet,
                 CsvWriter &csv);
  void Row(const std::string &directory, int group, const MetricsEntry &entry, const char *codeSet, CsvWriter &csv);

  MetricsProgressFunc progress_;
  std::string directory_, projectName_;
  int stop_ = 0;
  int parts_ = 1, partsBegun_ = 0, subPercent_ = 0;
  long rowsToWrite_ = 0, rowsWritten_ = 0;
  int fullFilenames_ = 0, funcFilenames_ = 1, titles_ = 1;
  bool ada_ = false;
  CodeSetFiles codeSetFiles_;  // of the current code set
  std::vector<KindPage> kindPages_;
  MetricsColumns columns_;
};
