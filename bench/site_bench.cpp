// The navigational site's source pages and project tree: one source page of a
// 20,000-line file with entity lookup (bytes of source per second), every
// source page of the generated 300,000-line project, and the directory tree of
// 20,000 files in 500 folders. The index pages of 200,000 entities (aim: under
// 0.5 s), and a whole publishing run of the generated project with the site
// and metrics rows on (aim: 5 s on one core, 250 MB peak), with its pages per
// second and bytes written.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/zothome.h"
#include "bench/project_generator.h"
#include "programs/start.h"
#include "project/c_publisher_settings.h"
#include "project/c_settings.h"
#include "publish/dirs.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/run.h"
#include "publish/site/index_pages.h"
#include "publish/site/project_tree.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/site/source_page.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/writer.h"

namespace {

namespace fs = std::filesystem;

int quietSite(const char *, float) { return 0; }

// The run's folders below the project's root, the site row on, and the site entity set.
void prepareSite(const std::string &root) {
  for (int row = 0; row < FV_ROWS; row++) cProjSetFvReportEnabled(fvRowTitle(row), row == FV_ROW_SITE ? 1 : 0);
  cProjSetFvOutputDir((root + "/out").c_str());
  dirsInit();
  site_MessagesReset();
  siteCallbackSet(quietSite);
  QdbEntity **set = nullptr;
  siteEntityList(&set, nullptr);
  qdbListEntityFree(set);
  int32_t entities = 0;
  qdbListEntity(nullptr, &entities);
  createHTMLSubDirs(dirsGetNav(), unsigned(entities));  // the page folders of every entity id
}

struct Seconds {
  double wall, user, system;
};

Seconds seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto time = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
          time(usage.ru_utime), time(usage.ru_stime)};
}

double userSeconds() { return seconds().user; }

// The peak resident size since the last reset through /proc/self/clear_refs.
double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

void BM_SourcePageOf20000Lines(benchmark::State &state) {
  ProjectShape shape;
  shape.codeFiles = 1;
  shape.headers = 1;
  shape.functions = 600;
  shape.locals = 1500;
  shape.globals = 50;
  shape.macros = 50;
  shape.types = 20;
  GeneratedProject project(shape);
  prepareSite(project.root);
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  QdbEntity *code = nullptr;
  for (int i = 0; i < count; i++)
    if (std::string(qdbEntityNameLong(files[i])) == project.files.back()) code = files[i];
  int64_t bytes = int64_t(fs::file_size(project.files.back()));
  for (auto _ : state)
    if (putSourceFile(code)) state.SkipWithError("page not written");
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["lines"] = double(project.lines - 430);  // the header's lines apart
  memFree(files, "bench");
}
BENCHMARK(BM_SourcePageOf20000Lines)->Unit(benchmark::kMillisecond);

void BM_SourcePagesOfTheGeneratedProject(benchmark::State &state) {
  GeneratedProject project;
  prepareSite(project.root);
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  double user = 0;
  for (auto _ : state) {
    double start = userSeconds();
    for (int i = 0; i < count; i++) putSourcePage(files[i]);
    user += userSeconds() - start;
  }
  state.counters["lines"] = double(project.lines);
  state.counters["user_s"] = user / double(state.iterations());
  memFree(files, "bench");
}
BENCHMARK(BM_SourcePagesOfTheGeneratedProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectTreeOf20000Files(benchmark::State &state) {
  qorvexStart(nullptr);
  std::string root = (fs::temp_directory_path() / "qorvex-sitebench-XXXXXX").string();
  if (!mkdtemp(root.data())) std::abort();
  std::string db = root + "/p.qdb";
  qdbDbCreate(db.c_str(), 4);
  qdbDbOpen(db.c_str());
  const int32_t codeFile = 260;  // "C Code File"
  qdbDbUpdateBegin();
  for (int i = 0; i < 20000; i++) {
    // 500 folders in two levels: 20 groups of 25.
    std::string path = root + "/g" + std::to_string(i % 20) + "/d" + std::to_string(i % 500) + "/f" +
                       std::to_string(i) + ".c";
    qdbWriteFileBegin(path.c_str(), nullptr, codeFile, 4);
    qdbWriteFileEnd();
  }
  qdbDbUpdateEnd();
  for (auto _ : state) {
    DirList *list = nullptr;
    buildProjectDirList(&list, nullptr);
    freeDirEntities(list);
  }
  qdbDbClose();
  fs::remove_all(root);
}
BENCHMARK(BM_ProjectTreeOf20000Files)->Unit(benchmark::kMillisecond);

void BM_IndexPagesOf200000Entities(benchmark::State &state) {
  ProjectShape shape;
  shape.codeFiles = 190;
  shape.headers = 10;
  shape.functions = 40000;
  shape.parameters = 2;
  shape.locals = 0;
  shape.globals = 50000;
  shape.macros = 20000;
  shape.types = 10000;
  shape.fillerLines = 0;
  GeneratedProject project(shape);
  prepareSite(project.root);
  QdbEntity **set = nullptr;
  int count = 0;
  siteEntityList(&set, &count);
  for (auto _ : state)
    if (putEntityIndexes(set, count)) state.SkipWithError("stopped");
  state.counters["entities"] = double(count);
  qdbListEntityFree(set);
}
BENCHMARK(BM_IndexPagesOf200000Entities)->Unit(benchmark::kMillisecond)->Iterations(3);

int instantUpdate(QorcMsgFunc, int, const char *) { return 0; }
int instantReport(QorcMsgFunc) { return 0; }
int noCancel() { return 0; }
int instantAda(QoradaMsgFunc, int, int) { return 0; }
int instantAdaReport(QoradaMsgFunc) { return 0; }
void noAbort() {}
int quietHost(FvMessage) { return 0; }

// The run a user starts on a project whose sources are analysed: the settings
// are the project's own, saved in its database (opening a database reads them
// afresh), and the support files those of the build tree.
void BM_PublishTheGeneratedProject(benchmark::State &state) {
  GeneratedProject project;
  zothomeSet(QORVEX_BUILD_HOME);
  static const FvAnalysers instant = {instantUpdate, instantReport, noCancel, instantAda, instantAdaReport, noAbort};
  fv_AnalysersSet(&instant);
  for (int row = 0; row < FV_ROWS; row++)
    cProjSetFvReportEnabled(fvRowTitle(row), row == FV_ROW_SITE || row == FV_ROW_METRICS ? 1 : 0);
  cProjSetFvGraphics(0);
  std::string out = project.root + "/out";
  cProjSetFvOutputDir(out.c_str());
  if (cProjWrite()) state.SkipWithError("settings not saved");
  // The peak is the run's own: what the generator held goes back first.
  qdbDbClose();
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  double wall = 0, user = 0, system = 0;
  for (auto _ : state) {
    qdbDbClose();  // opened fresh, as a publishing session finds it
    Seconds start = seconds();
    if (qdbDbOpen(project.database.c_str())) state.SkipWithError("database not opened");
    fvPublish(quietHost, 0);
    Seconds end = seconds();
    wall += end.wall - start.wall;
    user += end.user - start.user;
    system += end.system - start.system;
  }
  double peak = peakResidentMb();
  long pages = 0;
  double bytes = 0;
  std::error_code missing;
  for (const auto &entry : fs::recursive_directory_iterator(out, missing))
    if (entry.is_regular_file()) {
      pages += entry.path().extension() == ".html" ? 1 : 0;
      bytes += double(entry.file_size());
    }
  if (pages == 0) state.SkipWithError("no page written");
  double runs = double(state.iterations());
  state.counters["wall_s"] = wall / runs;
  state.counters["user_s"] = user / runs;
  state.counters["sys_s"] = system / runs;
  state.counters["pages"] = double(pages);
  state.counters["pages_per_s"] = wall > 0 ? double(pages) / (wall / runs) : 0;
  state.counters["bytes"] = bytes;
  state.counters["peak_rss_mb"] = peak;
  fv_AnalysersSet(nullptr);
}
BENCHMARK(BM_PublishTheGeneratedProject)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
