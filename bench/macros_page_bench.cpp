// The Macros page with 10,000 definitions (a large Visual C++ import): a
// paint of the table, which draws only the visible rows, and adding one
// definition with the re-sort. Needs an X display: run by hand under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>

#include "bench/gui_bench_project.h"
#include "bench/gui_toolkit.h"
#include "gui/macros_page.h"
#include "gui/project.h"
#include "gui/two_column_table.h"

namespace {

constexpr int kDefinitions = 10000;

struct Page {
  GuiProject *project = nullptr;
  wxFrame *frame = nullptr;
  // A child window of the frame and destroyed along with it, so the destructor does not delete it
  // separately.
  MacrosPage *page = nullptr;
  Page() {
    qdbDbOpenNoIndex(gui_bench_project::project().c_str());
    project = GuiProject::initFromFile(gui_bench_project::project().c_str(), nullptr);
    // 7919 shares no factor with 10,000, so each number turns up once but out of order: i = 1
    // gives MACRO_7919=1 and i = 2 gives MACRO_5838=2.
    for (int i = 0; i < kDefinitions; i++)
      project->defines.push_back("MACRO_" + std::to_string(i * 7919 % kDefinitions) + "=" + std::to_string(i));
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(600, 500));
    page = new MacrosPage(frame, project, nullptr);
    page->SetSize(frame->GetClientSize());
    frame->Show();
    // Handles the pending show, size and paint events now, so that they do not fall into a timed
    // loop.
    wxTheApp->Yield(true);
  }
  // Destroy only queues a top-level window for deletion, so events are run once more while the
  // project given to the page still exists; the project is deleted after that.
  ~Page() {
    frame->Destroy();
    wxTheApp->Yield(true);
    delete project;
    qdbDbClose();
    qdb_pProjectRelease();
  }
};

void BM_PaintTable(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Page page;
  TwoColumnTable *table = page.page->table();
  wxBitmap bitmap(table->GetClientSize().GetWidth(), table->GetClientSize().GetHeight(), 24);
  for (auto _ : state) {
    wxMemoryDC dc(bitmap);
    table->draw(dc);
  }
  state.counters["rows"] = double(table->rows().size());
  state.counters["visible"] = table->visibleRows();
}
BENCHMARK(BM_PaintTable)->Unit(benchmark::kMillisecond);

void BM_AddDefinition(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Page page;
  int n = 0;
  for (auto _ : state) {
    // The counter gives a name not used before, ADDED_0, then ADDED_1, so no iteration repeats a
    // definition. Nothing is taken out again between iterations.
    page.page->macroField()->SetValue("ADDED_" + std::to_string(n++));
    page.page->definitionField()->SetValue("1");
    page.page->onAdd();
  }
  state.counters["rows"] = double(page.page->values().size());
}
BENCHMARK(BM_AddDefinition)->Unit(benchmark::kMillisecond);

}  // namespace
