// The script host: what the publisher needs of the embedded Perl interpreter.
// The interpreter lives in a layer above the publisher, so the publisher
// declares the host context and the run call here, and the interpreter
// registers its runner at start. With no runner registered, ZOTFile runs
// nothing and fails.
#pragma once

#include <string>

// The host context of a running script. The interpreter calls these slots;
// their order is fixed, as the interpreter binds them by position.
class ScriptContext {
 public:
  virtual ~ScriptContext();                                          // 0
  virtual int cancelRequested() { return 0; }                        // 1
  virtual void disableCancel() {}                                    // 2
  virtual void flush() {}                                            // 3
  virtual void *hostGraph() { return nullptr; }                      // 4: none
  virtual void print(const char *) {}                                // 5
  virtual int progress(double, int, const char *) { return 0; }     // 6: fraction, allow cancel, text; nonzero stops
  virtual void stop() {}                                             // 7: after progress answered nonzero
  virtual void yield() {}                                            // 8

  std::string scriptPath;  // the script being run, set by ZOTFile
  int cancelled = 0;
  int cancelAllowed = 0;
};

ScriptContext *SetScriptContext(ScriptContext *context);  // makes it current (null: none); the previous one
ScriptContext *GetScriptContext();                        // the current one, or null

// Runs a script: the path is below <home>/Perl/ZOT unless absolute; arguments may be null; the
// last two are unused and null. The runner's status, or -1 when no runner is registered.
int ZOTFile(const char *script, const char *arguments, void *, void *);
std::string zotScriptPath(const char *script);  // the path ZOTFile would run

// The interpreter's runner: the script's full path and its argument text (may be null); its status.
typedef int (*ScriptRunner)(const char *path, const char *arguments);
void scriptRunnerSet(ScriptRunner runner);  // null: none
