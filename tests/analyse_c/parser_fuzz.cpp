// libFuzzer target of the C/C++ parser: the input is one main file, read by
// the preprocessor and lexer, parsed, and recorded by the declaration
// recorder to the end of its translation unit; the same bytes as C and, with
// an odd length, as C++.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"

namespace {

std::string name;  // the main file, in a folder of its own

std::string mainFile() {
  if (name.empty()) {
    char pattern[] = "/tmp/qorvex-parsfuzz-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    name = std::string(pattern) + "/main.c";
    std::atexit([] {
      std::string folder = name.substr(0, name.rfind('/'));
      unlink(name.c_str());
      rmdir(folder.c_str());
    });
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string path = mainFile();
  FILE *out = fopen(path.c_str(), "wb");
  if (!out) abort();
  fwrite(data, 1, size, out);
  fclose(out);

  inclInit();
  macroInit();
  parsServicesSupply();
  pp_analyzeInit();
  ppReset();
  lexReset();
  asmReset();
  metReset();
  sReset();
  declInit();
  declSetCacheInclude(size % 3 == 0);
  if (pp_fileOpen(path.c_str(), 1 + int(size % 2), nullptr, 0) == 0) {
    parsFile();
    declCodeFileEnd();
    while (pp_currentFileName()) pp_fileDestroy();
    macroFileEnd();
    inclFilePathsFree();
    pp_onceFree();
  }
  sReset();
  declReset();
  parsReset();
  metReset();
  macroFinish();
  pp_analyzeReset();
  inclFree();
  return 0;
}
