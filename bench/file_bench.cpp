// Path normalisation runs for every path the analysers touch: the normal form
// of typical include and source paths, and their absolute form.
#include <benchmark/benchmark.h>

#include "base/file.h"
#include "base/mem.h"

namespace {

const char *const kPaths[] = {
    "/usr/include/c++/12/bits/stl_vector.h",
    "src/analyse_c/../base/./mem.cpp",
    "/home/user/project/lib/module/sub/../../module/file_with_a_longer_name.c",
    "include//sys/types.h",
    "../../x/y/z.h",
    "a.c",
};
constexpr int kCount = sizeof kPaths / sizeof kPaths[0];

void BM_filNameStd(benchmark::State &state) {
  filNameStyleSet(int(state.range(0)));
  char buffer[FIL_PATH_MAX];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filNameStd(kPaths[i], 1, buffer));
    i = (i + 1) % kCount;
  }
  filNameStyleSet(FIL_STYLE_SLASH);
}
BENCHMARK(BM_filNameStd)->Arg(FIL_STYLE_SLASH)->Arg(FIL_STYLE_BACKSLASH);

void BM_filNameStdNewText(benchmark::State &state) {
  int i = 0;
  for (auto _ : state) {
    char *text = filNameStd(kPaths[i], 1, nullptr);
    benchmark::DoNotOptimize(text);
    memFree(text, "bench");
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_filNameStdNewText);

// Relative paths pay for the current directory; absolute ones only normalise.
void BM_filMakeAbs(benchmark::State &state) {
  int i = 0;
  for (auto _ : state) {
    char *text = state.range(0) ? filMakeAbsFile(kPaths[i]) : filMakeAbs(kPaths[i]);
    benchmark::DoNotOptimize(text);
    memFree(text, "bench");
    i = (i + 1) % kCount;
  }
}
BENCHMARK(BM_filMakeAbs)->Arg(0)->Arg(1);

}  // namespace
