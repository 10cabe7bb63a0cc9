// Publisher messages with the log page open: 100,000 messages through
// fvMessage, each written and flushed as one line of the log and handed to a
// host callback that does nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "publish/html.h"
#include "publish/messages.h"

namespace {

namespace fs = std::filesystem;

int quietHost(FvMessage) { return 0; }

void BM_FvMessageLogged(benchmark::State &state) {
  std::string pattern = (fs::temp_directory_path() / "qorvex-msgbench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  constexpr int messages = 100000;
  for (auto _ : state) {
    Html log("%s/genlog.html", pattern.c_str());
    fv_MessagesReset(quietHost);
    fv_LogSet(&log);
    fv_StepTotalSet(1);
    fvStepBegin();
    for (int i = 0; i < messages; i++) fvMessage(3, "Analyze: %s", "/home/user/project/src/module/file.c");
    fv_LogSet(nullptr);
  }
  fv_MessagesReset(nullptr);
  fs::remove_all(pattern);
  state.SetItemsProcessed(int64_t(state.iterations()) * messages);
}

BENCHMARK(BM_FvMessageLogged)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
