// The script host's side of the publisher: the current script context and
// the call into whatever interpreter registered itself. Scripts are found
// below the install home's Perl/ZOT folder unless given by an absolute path.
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

ScriptContext *SetScriptContext(ScriptContext *context) {
  ScriptContext *previous = current;
  current = context;
  return previous;
}

ScriptContext *GetScriptContext() { return current; }

std::string zotScriptPath(const char *script) {
  if (!script) return "";
  if (filNameIsAbs(script)) return script;
  char *built = zothomeBuildName("Perl/ZOT", script, nullptr);
  std::string path = built ? built : script;
  memFree(built, "zotScriptPath");
  return path;
}

int ZOTFile(const char *script, const char *arguments, void *, void *) {
  std::string path = zotScriptPath(script);
  if (current) current->scriptPath = path;
  if (!runner) return -1;
  return runner(path.c_str(), arguments);
}

void scriptRunnerSet(ScriptRunner value) { runner = value; }
