// Stand-in until the analyser side of the compiler configurations is built: selects nothing.
#include "analyse_c/compiler_select.h"

void compSelect(const char *) {}

// The configuration list itself is the settings layer's; only repeated names are dropped here.
#include <string>
#include <vector>

#include "base/str.h"
#include "project/compiler_config.h"

void compList(const char ***names, int *count) {
  static std::vector<const char *> offered;
  offered.clear();
  const char **all = nullptr;
  int allCount = 0;
  cCompilerList(&all, &allCount);
  for (int i = 0; i < allCount; i++) {
    bool seen = false;
    for (const char *name : offered) seen = seen || strICmp(name, all[i]) == 0;
    if (!seen) offered.push_back(all[i]);
  }
  int found = (int)offered.size();
  offered.push_back(nullptr);
  if (names) *names = offered.data();
  if (count) *count = found;
}
