// The report site at full size:
//   - the loaded-files list with 10,000 files and 1,000,000 lookups;
//   - annotating one 20,000-line C file (goal: at least 20 MB/s);
//   - every annotated page of a project of 300 files of 1,000 lines, with an
//     entity defined and used on every fifth line (goal: under 1.5 s on one core).
// The sources are written to disk and recorded through the writer once per process.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programs/start.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_reports.h"
#include "publish/reports/loaded_files.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/lookup.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kObject = 273, kCall = 519, kDefine = 533, kUse = 585;
constexpr int kLangCpp = 4;

std::string dir;
// Name of the database that is open now, empty until use() has made one.
std::string current;

// Runs at exit. The database is closed before its folder is deleted, and the error_code overload
// keeps a failed removal from throwing.
void removeFolder() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// A C source of lines: every fifth line defines a function that uses the object of the file.
std::string source(int lines, int k) {
  std::string text = "int object_" + std::to_string(k) + " = 0; /* the file's object */\n";
  for (int i = 2; i <= lines; i++)
    text += i % 5 == 0 ? "int f" + std::to_string(i) + "_" + std::to_string(k) + "(void) { return object_" +
                             std::to_string(k) + " + 1; }\n"
                       : "\t/* a comment line */ x = \"text\" + 42;\n";
  return text;
}

void writeFiles(int files, int lines) {
  for (int k = 0; k < files; k++) {
    std::string path = dir + "/src" + std::to_string(k) + ".c";
    // The temporary stream closes at the end of this statement, so the source is complete on disk
    // before the writer is given its path.
    std::ofstream(path) << source(lines, k);
    QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, kLangCpp);
    std::string objectName = "object_" + std::to_string(k);
    QdbWEntity *object = qdbWriteEntity(objectName.c_str(), nullptr, nullptr, nullptr, kObject, nullptr);
    qdbWriteReference(file, object, kDefine, 1, 5, nullptr, 0);
    for (int i = 5; i <= lines; i += 5) {
      std::string name = "f" + std::to_string(i) + "_" + std::to_string(k);
      QdbWEntity *f = qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, kFunction, nullptr);
      qdbWriteReference(file, f, kDefine, i, 5, nullptr, 0);
      qdbWriteReference(f, object, kUse, i, 28, nullptr, 0);
      if (i > 5) qdbWriteReference(f, f, kCall, i, 5, nullptr, 0);
    }
    if (qdbWriteFileEnd()) abort();
  }
}

// Makes the named database the open one and writes its sources. Both sets share the folder and the
// names src0.c onwards, so changing from "one" to "project" overwrites the long src0.c with a
// 1,000-line one. A benchmark must therefore call this before it touches the sources.
void use(const std::string &name, int files, int lines) {
  if (current == name) return;
  qorvexStart(nullptr);
  // The folder is made once and serves both databases, so the exit handler is registered only once
  // too.
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-site-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    atexit(removeFolder);
  }
  qdbDbClose();
  std::string path = dir + "/" + name + ".qdb";
  std::filesystem::create_directories(dir);
  // The order matters: the file must exist to be opened, and be open for an update to begin. The
  // first nonzero status stops the chain and the process.
  if (qdbDbCreate(path.c_str(), kLangCpp) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
  writeFiles(files, lines);
  qdbDbUpdateEnd();
  current = name;
}

void BM_LoadedFilesLookups(benchmark::State &state) {
  std::vector<std::string> paths;
  // 7919 shares no factor with 10000, so the remainders run through 0 to 9999 once each in
  // scattered order: 0, 7919, 5838 and so on. The list is thus filled out of order but without
  // duplicates.
  for (int i = 0; i < 10000; i++) paths.push_back("/no/such/folder/" + std::to_string(i * 7919 % 10000) + ".html");
  LoadedFiles list;
  list.init(10000);
  // One untimed round over the paths, so that the timed lookups ask only for paths the list has
  // met before. The million lookups are 100 further rounds.
  for (const std::string &p : paths) list.found(p.c_str());
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < 1000000; i++) found += list.found(paths[size_t(i % 10000)].c_str());
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LoadedFilesLookups)->Unit(benchmark::kMillisecond);

void BM_AnnotateOneFile(benchmark::State &state) {
  use("one", 1, 20000);
  QdbEntity **files = nullptr;
  qdbListFile(&files, nullptr);
  // The "one" database was written with a single source, src0.c, so the first file is the one
  // whose path is passed below.
  QdbEntity *file = files[0];
  std::string site = dir + "/one-site";
  std::filesystem::create_directories(site);
  creport_InitOnce();
  // The report is begun and ended outside the loop, which leaves only the annotation of the page
  // in the time.
  creporthtmlBegin(site.c_str(), 0, 250, 0);
  std::string path = dir + "/src0.c";
  for (auto _ : state) benchmark::DoNotOptimize(creporthtmlSourceAnnotate(file, path.c_str()));
  creporthtmlEnd();
  // Counts bytes of C source, not of the HTML made from it, so the rate is source read per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_AnnotateOneFile)->Unit(benchmark::kMillisecond);

void BM_AllAnnotatedPages(benchmark::State &state) {
  use("project", 300, 1000);
  std::string site = dir + "/project-site";
  // The set-up calls are repeated for each generation and are timed with it. Recording the 300
  // files happens in use(), before the clock starts.
  for (auto _ : state) {
    creport_InitOnce();
    creportSelect(0, nullptr);
    creportSetHtml(site.c_str(), 0, 250);
    if (creportGenerate() != 0) abort();
  }
}
BENCHMARK(BM_AllAnnotatedPages)->Unit(benchmark::kMillisecond);

}  // namespace
