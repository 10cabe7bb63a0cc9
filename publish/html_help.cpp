// HTML Help: the compilation of the API documentation's help project and
// the compiler's path. On Windows the compiler was found through the
// program associated with ".hhp" files; there is no such association here,
// so the search finds nothing and only an explicit path counts.
#include "publish/html_help.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "publish/dirs.h"
#include "publish/messages.h"

extern char **environ;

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

void GenerateChm() {
  fvMessage(2, "Creating Html Help output (.chm)", nullptr);
  if (fvChmCompilerUsable()) {
    std::string compilerPath = GetChmCompiler();
    std::string project = std::string(dirsGetApidoc()) + filSeparator() + "apidoc.hhp";
    char *argv[] = {compilerPath.data(), project.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, compilerPath.c_str(), nullptr, nullptr, argv, environ) == 0) {
      int status = 0;  // the compiler's verdict is not used
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
  }
  fvMessage(2, "Html Help compiler, hhc.exe, not found.", nullptr);
}
