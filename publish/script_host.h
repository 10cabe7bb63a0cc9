// The script host: what the publisher needs of the embedded Perl interpreter.
// The interpreter lives in a layer above the publisher, so the publisher
// declares the host context and the run call here, and the interpreter
// registers its runner at start. With no runner registered, ZOTFile runs
// nothing and fails.
#pragma once

#include <string>

namespace Graph {
class Graph;  // a graphviz graph that the host draws (qgraph/graphviz_graph.h)
}

// The host context of a running script. The interpreter calls these slots;
// their order is fixed, as the interpreter binds them by position.
class ScriptContext {
 public:
  virtual ~ScriptContext();                                          // 0
  virtual int cancelRequested() { return 0; }                        // 1
  virtual void disableCancel() {}                                    // 2
  virtual void flush() {}                                            // 3
  virtual Graph::Graph *hostGraph() { return nullptr; }              // 4: none
  virtual void print(const char *) {}                                // 5
  virtual int progress(double, int, const char *) { return 0; }     // 6: fraction, allow cancel, text; nonzero stops
  virtual void stop() {}                                             // 7: after progress answered nonzero
  virtual void yield() {}                                            // 8

  // Runs a script file with this context current (the previous one comes back afterwards) and the
  // current directory as the script's data; 0, or 1 with *error (when given) the script's error.
  int Run(const char *path, const char *arguments, const char **error);

  std::string scriptPath;  // the script being run; empty outside a run
  int cancelSeen = 0;      // a cancel request was acted on; cleared at the start of each run
  int progressShown = 0;   // the script shows a progress bar
};

ScriptContext *SetScriptContext(ScriptContext *context);  // makes it current (null: none); the previous one
ScriptContext *GetScriptContext();                        // the current one, or null

// Runs a script: the path is below <home>/bin/linux-x86_64/Perl/ZOT unless absolute; the argument text
// and the data text may be null. 0, or 1 when the script failed (*error, when given, its error text)
// or nothing could run (no runner registered).
int ZOTFile(const char *script, const char *arguments, const char *data, const char **error);
std::string zotScriptPath(const char *script);  // the path ZOTFile would run

// The interpreter's runner: the script's full path, argument text, data text and error out (each but
// the path may be null); 0 or 1.
typedef int (*ScriptRunner)(const char *path, const char *arguments, const char *data, const char **error);
void scriptRunnerSet(ScriptRunner runner);  // null: none
