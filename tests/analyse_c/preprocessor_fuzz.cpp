// libFuzzer target of the C preprocessor: the input is one main file (the
// token reader, directives, conditionals, macro definitions and expansion and
// the #if evaluator run over it; includes find nothing but the file itself),
// then the same bytes as a directive line to expand and as an expression.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/eval.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

std::string name;  // the main file, in a folder of its own

std::string mainFile() {
  if (name.empty()) {
    char pattern[] = "/tmp/qorvex-ppfuzz-XXXXXX";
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
  std::string text(reinterpret_cast<const char *>(data), size);
  std::string name = mainFile();
  FILE *out = fopen(name.c_str(), "wb");
  if (!out) abort();
  fwrite(text.data(), 1, text.size(), out);
  fclose(out);

  inclInit();
  macroInit();
  parsServicesSupply();
  pp_analyzeInit();
  ppReset();
  ppSetStoreMacroFinalExpansionRefs(size % 2);
  ppSetAssertCheck(size % 3 ? "#assert" : "");
  macroDefine("F(a,...) a #a __VA_ARGS__ a##__VA_ARGS__", 0, 1);
  if (pp_fileOpen(name.c_str(), 1 + int(size % 2), nullptr, 0) == 0) {
    int line, column, length;
    const char *t;
    DeclFile *f;
    while (ppToken(&line, &column, &t, &length, &f) != 0) {
    }
    std::string line0 = text.substr(0, text.find('\0'));
    macroFileBegin(name.c_str(), 0);
    char *expanded = macroExpandLine(line0.c_str(), nullptr, 1);
    int64_t value = 0;
    ppEvalExpr(expanded, &value, nullptr);
    ppEvalExpr(line0.c_str(), &value, nullptr);
    memFree(expanded, "macro");
    macroFileEnd();
    while (pp_currentFileName()) pp_fileDestroy();
    macroFileEnd();
  }
  pp_onceFree();
  macroFinish();
  inclFree();
  return 0;
}
