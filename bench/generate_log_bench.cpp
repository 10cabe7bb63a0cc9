// The generate step's cost per publisher message: a double sends 100,000
// messages of level 3 with LOG_LEVEL 0 (every one logged) as fast as it can,
// through the frame's message callback, the status dialog's gauge and the
// log's hand-overs; beside it the double alone, and one hand-over of 1,000
// lines to the log window. Needs an X display: run by hand under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/gui_toolkit.h"
#include "gui/generate_panel.h"
#include "gui/main_frame.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"

namespace {

constexpr int kMessages = 100000;

MainFrame *frame() {
  static MainFrame *made = nullptr;
  if (!made) {
    auto *preferences = new SettingsFile;
    const char *lines[] = {"[OPTIONS]\nLOG_LEVEL=0\nAUTO_LAUNCH=0\n"};
    preferences->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
    made = new MainFrame(preferences, 50, 50, 640, 480);
    made->Show();
  }
  return made;
}

const std::vector<std::string> &texts() {
  static std::vector<std::string> made;
  if (made.empty())
    for (int i = 0; i < kMessages; i++) made.push_back("Processing src/file" + std::to_string(i) + ".c");
  return made;
}

void sendAll(FvMessageFunc callback) {
  for (int i = 0; i < kMessages; i++)
    callback(FvMessage{nullptr, FV_TYPE_MESSAGE, 0, nullptr, i * 100 / kMessages, texts()[size_t(i)].c_str(), 3});
}

int ignore(FvMessage) { return 0; }

void BM_GenerateMessages(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  texts();
  guiPublisherSet(sendAll, [] {});
  frame()->preferencesFile()->setInt("OPTIONS", "LOG_LEVEL", int(state.range(0)));
  int handOvers = 0;
  double handOverSeconds = 0, totalSeconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    frame()->generatePanel()->generate();
    totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    handOvers += frame()->generatePanel()->progress().handOvers;
    handOverSeconds += frame()->generatePanel()->progress().handOverSeconds;
  }
  guiPublisherSet(nullptr, nullptr);
  const double messages = double(int64_t(state.iterations()) * kMessages);
  state.SetItemsProcessed(int64_t(messages));
  // The hand-overs to the log window, and the GUI's cost per message outside them.
  state.counters["hand_overs"] = handOvers;
  state.counters["hand_over_ms"] = handOverSeconds * 1000;
  state.counters["us_outside"] = (totalSeconds - handOverSeconds) / messages * 1e6;
}
// LOG_LEVEL 0 logs every message; 5 logs none, which leaves the gauge and the frame's filtering.
BENCHMARK(BM_GenerateMessages)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DoubleAlone(benchmark::State &state) {
  texts();
  for (auto _ : state) sendAll(ignore);
  state.SetItemsProcessed(int64_t(state.iterations()) * kMessages);
}
BENCHMARK(BM_DoubleAlone)->Unit(benchmark::kMillisecond);

void BM_HandOverOf1000Lines(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  const std::vector<std::string> lines(texts().begin(), texts().begin() + 1000);
  GeneratePanel *panel = frame()->generatePanel();
  for (auto _ : state) {
    state.PauseTiming();
    panel->clearLog();
    state.ResumeTiming();
    panel->appendLog(lines);
    guiYield();  // the window lays the lines out
  }
}
BENCHMARK(BM_HandOverOf1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
