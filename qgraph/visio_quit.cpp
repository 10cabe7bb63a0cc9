// Stand-in until the Visio export: nothing to quit; the calls are counted.
#include "qgraph/visio_quit.h"

namespace {

int calls = 0;

}  // namespace

void VisioQuit() { calls++; }

int visioQuitCalls() { return calls; }
