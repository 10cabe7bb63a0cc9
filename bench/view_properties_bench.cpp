// Property lookups as the tree engine makes them for every node: an integer
// read from a subview, found two contexts up at file level under an option
// condition that holds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/zothome.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

namespace {

// Filled in by open() on its first call and then kept until the process ends. A set subview also
// serves as the mark that the fixture is open.
std::string dir;
ViewConfig *subview = nullptr;
OptionList *options = nullptr;

// Runs at exit, closing the database before its folder is deleted. The error_code overload keeps a
// failed removal from throwing.
void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void open() {
  if (subview) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-props-XXXXXX").string();
  // mkdtemp overwrites the six X in place, hence the writable data() of a string rather than a
  // literal.
  if (!mkdtemp(pattern.data())) abort();
  dir = pattern;
  atexit(removeAll);
  std::filesystem::create_directories(dir + "/conf/qorvex/configs");
  // The unnamed stream dies at the end of this statement, so the file is flushed and closed before
  // the views are loaded.
  std::ofstream(dir + "/conf/qorvex/configs/c.cfg") << R"(
OPTION "Scale" = "10pt" { DrawSib: 7; FontSize: 10; Name: "[name]"; }
OPTION "Scale" = "12pt" { DrawSib: 9; FontSize: 12; }
DrawNodeX: 20;
Tree VIEW "V" {
  StartEntity: c function;
  Relation: c call;
  Title: "[name]";
  SUBVIEW Inner { Arrow: Single; Shape: Oval; }
}
)";
  zothomeSet(dir.c_str());
  qorvexStart(nullptr);
  if (qdbDbCreate((dir + "/p.qdb").c_str(), 3) != QDB_OK || qdbDbOpen((dir + "/p.qdb").c_str()) != QDB_OK) abort();
  configForgetLanguages();
  if (configLoadForLanguages() != 0) abort();
  ViewConfig *view = viewlogFirstConfig(viewlogLookup("V"));
  options = viewConfigOptions(view);
  subview = viewConfigSubview(view, "Inner", options);
  if (!subview) abort();
}

void BM_IntegerThroughThreeContexts(benchmark::State &state) {
  open();
  for (auto _ : state) {
    // Reset for each lookup, so that one which writes nothing fails the check below. The 10pt
    // block gives 7; the 12pt block would give 9.
    int value = 0;
    propertyLookup(subview, 0, "DrawSib", options, &value);
    if (value != 7) state.SkipWithError("wrong value");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_IntegerThroughThreeContexts);

}  // namespace
