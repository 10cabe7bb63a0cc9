// The front end's services with the answers of a system without a front end.
#include "ada/semantics/semantic_services.h"

#include "base/mem.h"

namespace {

// The handle is nulled even though the call fails, so a caller that ignores the 107 never reads a
// stale compilation.
int noCurrentUnit(ASYMHandle *compilation) {
  if (compilation) *compilation = ASYMHandle{};
  return 107;
}
// A null name becomes an empty text, so the result is a new text in either case.
char *nameAsGiven(const char *name) { return memString(name ? name : "", "fileNameAbsolute"); }
void noParseCount(const char *, const char *, int, ASYMHandle) {}
int ada95() { return 1; }

const AdaSemanticServices absent = {
    .fileCurrentUnit = noCurrentUnit,
    .fileNameAbsolute = nameAsGiven,
    .adadecrParseCount = noParseCount,
    .qorada_IsAda95 = ada95,
};

// Starting at the fallback table lets callers use the slots before anything has been set.
const AdaSemanticServices *current = &absent;

}  // namespace

void adaSemanticServicesSet(const AdaSemanticServices *services) { current = services ? services : &absent; }

const AdaSemanticServices *adaSemanticServices() { return current; }
