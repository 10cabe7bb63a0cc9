// Call graphs for the diagram benchmarks: a C database of functions f0, f1,
// ... and the calls between them, in a temporary install home whose view
// file holds the "Calls" Tree view with options for the layout, the
// duplicate subtrees and their node limit (or a view file of the
// benchmark's own); and diagrams at f0 with the tests' host.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "qgraph/diagram.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"
#include "tests/qgraph/recording_host.h"

class CallGraph {
 public:
  static constexpr int32_t kCodeFile = 260, kFunction = 263, kCall = 519;
  static constexpr int kLangC = 3;
  static constexpr const char *kViews =
      "OPTION \"Layout\" = \"Crossing\" { Layout: Crossing; }\n"
      "OPTION \"Layout\" = \"NonCrossing\" { Layout: NonCrossing; }\n"
      "OPTION \"Layout\" = \"Vert\" { Layout: VertNonCrossing; }\n"
      "OPTION \"Limit\" = \"5000\" { DuplicateSubtreesMaxNodes: 5000; }\n"
      "OPTION \"Duplicates\" = \"Default\";\n"
      "OPTION \"Duplicates\" = \"Off\" { DuplicateSubtrees: 0; }\n"
      "Tree VIEW \"Calls\" { StartEntity: c function; Relation: c call; Entity: c function; }\n";

  // Functions f0 to f<functions - 1> (or another prefix); calls as (caller, callee) indexes, in
  // order; a view file of the benchmark's own in place of kViews.
  CallGraph(int functions, const std::vector<std::pair<int, int>> &calls, const char *views = kViews,
            const char *prefix = "f")
      : prefix_(prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-trees-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/conf/qorvex/configs");
    std::ofstream(dir_ + "/conf/qorvex/configs/c.cfg") << views;
    zothomeSet(dir_.c_str());
    qorvexStart(nullptr);
    const std::string path = dir_ + "/trees.qdb";
    if (qdbDbCreate(path.c_str(), kLangC) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
    qdbWriteFileBegin((dir_ + "/calls.c").c_str(), nullptr, kCodeFile, kLangC);
    std::vector<QdbWEntity *> made;
    for (int i = 0; i < functions; i++)
      made.push_back(qdbWriteEntity((prefix_ + std::to_string(i)).c_str(), nullptr, nullptr, nullptr, kFunction, nullptr));
    int line = 1;
    for (auto [from, to] : calls) qdbWriteReference(made[from], made[to], kCall, line++, 1, nullptr, 0);
    if (qdbWriteFileEnd()) abort();
    qdbDbUpdateEnd();
    kindSignalDbOpen();
    configForgetLanguages();
    if (configLoadForLanguages()) abort();
  }
  ~CallGraph() {
    diagListClear();
    qdbDbClose();
    configForgetLanguages();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  CallGraph(const CallGraph &) = delete;
  CallGraph &operator=(const CallGraph &) = delete;

  // A diagram of "Calls" at f0 with the options set, not built yet.
  Diagram *diagram(const std::vector<std::pair<const char *, const char *>> &options) {
    Diagram *d = diagram("Calls", 0);
    for (auto &[name, value] : options) diagOptionSet(d, name, value);
    return d;
  }
  static double peakMegabytes() {  // of the whole process so far
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
  }
  // The function f0.
  QdbEntity *root() {
    Diagram *probe = diagram({});
    QdbEntity *entity = probe->entity;
    diagListRemove(probe);
    return entity;
  }
  // Links the build tree's fonts into the home and loads the views again with more after kViews.
  void addFontsAndViews(const char *moreViews) {
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::string(QORVEX_BUILD_HOME) + "/conf/qorvex/fonts",
                                              dir_ + "/conf/qorvex/fonts", ignored);
    std::ofstream(dir_ + "/conf/qorvex/configs/c.cfg") << kViews << moreViews;
    configForgetLanguages();
    if (configLoadForLanguages()) abort();
  }
  // A diagram of the view at f0 with the tests' host, laid out when layout is 1.
  Diagram *diagram(const char *view, int layout) {
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    QdbEntity *root = nullptr;
    for (int32_t i = 0; i < count && !root; i++)
      if (qdbEntityKind(all[i]) == kFunction && std::string(qdbEntityName(all[i])) == prefix_ + "0") root = all[i];
    return diagNew(viewlogConfigForEntity(viewlogLookup(view), root), root, nullptr, new RecordingHost, layout);
  }

 private:
  std::string prefix_;
  std::string dir_;
};
