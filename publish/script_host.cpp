// The script host's side of the publisher: the current script context and
// the call into whatever interpreter registered itself. Scripts are found
// below the install home's Perl/ZOT folder (beside the object layer, so that
// they can load modules placed with them) unless given by an absolute path.
#include "publish/script_host.h"

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"

namespace {

ScriptContext *current = nullptr;
ScriptRunner runner = nullptr;

}  // namespace

ScriptContext::~ScriptContext() {
  if (current == this) current = nullptr;
}

int ScriptContext::Run(const char *path, const char *arguments, const char **error) {
  scriptPath = path ? path : "";
  const char *cwd = filCwd();
  const std::string directory = cwd ? cwd : "";
  ScriptContext *previous = SetScriptContext(this);
  cancelSeen = 0;
  int status = runner ? runner(path, arguments, directory.c_str(), error) : 1;
  SetScriptContext(previous);
  scriptPath.clear();
  return status;
}

ScriptContext *SetScriptContext(ScriptContext *context) {
  ScriptContext *previous = current;
  current = context;
  return previous;
}

ScriptContext *GetScriptContext() { return current; }

std::string zotScriptPath(const char *script) {
  if (!script) return "";
  if (filNameIsAbs(script)) return script;
  char *dir = zothomeBuildArchDir("Perl/ZOT", nullptr);
  std::string path = std::string(dir ? dir : "") + script;
  memFree(dir, "zotScriptPath");
  return path;
}

int ZOTFile(const char *script, const char *arguments, const char *data, const char **error) {
  std::string path = zotScriptPath(script);
  if (current) current->scriptPath = path;
  if (!runner) return 1;
  return runner(path.c_str(), arguments, data, error);
}

void scriptRunnerSet(ScriptRunner value) { runner = value; }
