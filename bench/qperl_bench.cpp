// Scripts outside the programs: the start of `qperl -e 1` (whose quit line
// loads Qorvex.pm and the extension module) in wall time beside a stock
// perl's `perl -e 1` and `perl -I… -e 'use Qorvex'`; and the open of the
// 200,000-entity database by a script under qperl (timed inside the script)
// beside the same open in C++.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/large_database.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"

extern char **environ;

namespace {

const std::string kBin = std::string(QORVEX_BUILD_HOME) + "/bin/linux-x86_64";

// Runs a program with its arguments, no shell; its standard output, or "" and a skip on failure.
bool run(benchmark::State &state, const std::vector<std::string> &words, std::string *output = nullptr) {
  int channel[2];
  if (pipe(channel) != 0) return state.SkipWithError("pipe"), false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  std::vector<char *> argv;
  for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(channel[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return state.SkipWithError((words[0] + " failed").c_str()), false;
  if (output) *output = text;
  return true;
}

void startTimes(benchmark::State &state, const std::vector<std::string> &words) {
  for (auto _ : state)
    if (!run(state, words)) break;
}

void BM_PerlBare(benchmark::State &state) { startTimes(state, {"/usr/bin/perl", "-e", "1"}); }
BENCHMARK(BM_PerlBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerlUseQorvex(benchmark::State &state) {
  startTimes(state, {"/usr/bin/perl", "-I", kBin + "/Perl/ZOT", "-e", "use Qorvex"});
}
BENCHMARK(BM_PerlUseQorvex)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QperlStart(benchmark::State &state) { startTimes(state, {kBin + "/qperl", "-e", "1"}); }
BENCHMARK(BM_QperlStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenInCpp(benchmark::State &state) {
  large_database::generate();
  for (auto _ : state) {
    if (qdbDbOpen(large_database::path.c_str()) != QDB_OK) {
      state.SkipWithError("open failed");
      break;
    }
    state.PauseTiming();
    qdbDbClose();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenInCpp)->Unit(benchmark::kMillisecond)->Iterations(3);

// The script times its own db_open (Time::HiRes) and counts the entities afterwards.
void BM_OpenInQperl(benchmark::State &state) {
  large_database::generate();
  const char *script =
      "use Qorvex; use Time::HiRes qw(time); my $t = time; my ($db, $status) = Qorvex::Api::db_open($ARGV[0]);"
      " my $open = time - $t; my $n = () = Qorvex::Api::db_ents(42); print \"$open $n $status\\n\"";
  double entities = 0;
  for (auto _ : state) {
    std::string output;
    if (!run(state, {kBin + "/qperl", "-e", script, large_database::path}, &output)) break;
    double seconds = 0;
    char status[64] = "";
    if (std::sscanf(output.c_str(), "%lf %lf %63s", &seconds, &entities, status) != 3 || std::string(status) != "0") {
      state.SkipWithError(("script answered " + output).c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["entities"] = entities;
}
BENCHMARK(BM_OpenInQperl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
