// The answers of an empty queue stand until the queue hands over its own.
#include "analyse_c/queue_services.h"

namespace {

int notStopped() { return 0; }
float nothingToDo() { return 1.0f; }
void notRecorded(const char *, int, int, int, int, int *record, int *newlyAnalysed) {
  *record = 0;
  *newlyAnalysed = 0;
}
void noDependency(const char *, const char *) {}

}  // namespace

QorcQueueServices qorcQueue = {notStopped, nothingToDo, notRecorded, noDependency};
int qorcQueueMayStop = 0;

void qorcQueueServicesSet(const QorcQueueServices &services) { qorcQueue = services; }
