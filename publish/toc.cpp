// Stand-in until the table of contents: nothing is written. It is no step of
// the run's progress and sends no step line.
#include "publish/toc.h"

#include "publish/messages.h"

void GenerateToc() {
  if (fvStopped()) return;
}
