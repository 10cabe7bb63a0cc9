// The database layer's progress reports through the GUI's hook: 10,000 rising
// fractions, as an update's pass over 10,000 files reports them, opening the
// "Resolving entities..." dialog at the first and finishing it at -1. Needs
// an X display: run by hand under xvfb-run (the sanitized tree only builds it).
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "bench/gui_toolkit.h"
#include "gui/progress_hook.h"
#include "gui/toolkit.h"

namespace {

void BM_ProgressHook(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  guiProgressHookInstall(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL), guiProgressCancelled);
  const int reports = 10000;
  for (auto _ : state) {
    for (int i = 1; i <= reports; i++) guiProgressHook("file.c", float(i) / reports);
    guiProgressHook(nullptr, -1);
  }
}
BENCHMARK(BM_ProgressHook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
