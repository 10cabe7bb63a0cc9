// The HTML Help compiler's path. On Windows the compiler was found through
// the program associated with ".hhp" files; there is no such association
// here, so the search finds nothing and only an explicit path counts.
#include "publish/html_help.h"

#include <optional>
#include <string>

#include "base/file.h"
#include "base/mem.h"

namespace {

std::optional<std::string> compiler;  // unset until asked for or set
bool asked = false;

}  // namespace

char *findChmCompiler() { return nullptr; }

const char *GetChmCompiler() {
  if (!compiler && !asked) {
    asked = true;
    if (char *found = findChmCompiler()) {
      compiler = found;
      memFree(found, "chm compiler");
    }
  }
  return compiler ? compiler->c_str() : nullptr;
}

void SetChmCompiler(const char *path) {
  asked = true;
  if (path) {
    compiler = path;
  } else {
    compiler.reset();
  }
}

int fvChmCompilerUsable() {
  const char *path = GetChmCompiler();
  return path && filExistsProgram(path) ? 1 : 0;
}
