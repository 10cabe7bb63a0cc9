// The applications this process started, and quitting the running one of them.
#include "qgraph/visio_quit.h"

#include <algorithm>
#include <vector>

namespace {

// Remembers which application handles were recorded as started here, and lets a quit request
// through only for an attached application found among them.
std::vector<VisioHandle> &started() {
  static auto *applications = new std::vector<VisioHandle>;
  return *applications;
}

int calls = 0;

}  // namespace

void visioStartedRecord(VisioHandle application) {
  if (application && std::find(started().begin(), started().end(), application) == started().end())
    started().push_back(application);
}

void VisioQuit() {
  ++calls;
  VisioHandle application;
  if (visioAutomation()->Attach(&application, nullptr) != 0 || !application) return;
  auto found = std::find(started().begin(), started().end(), application);
  if (found == started().end()) return;
  visioAutomation()->Quit(application, nullptr);
  // Dropped whatever Quit answered, so a later call does not ask again unless the handle is
  // recorded anew.
  started().erase(found);
}

int visioQuitCalls() { return calls; }
