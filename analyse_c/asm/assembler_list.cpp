#include "analyse_c/asm/assembler_list.h"

#include <cstdlib>

int asmList(const char ***names) {
  static const char *offered[3];
  int count = 0;
  offered[count++] = "Intel IA64";
  // The second dialect is offered only to those who ask for it.
  if (std::getenv("ZOT_ASSEMBLY")) offered[count++] = "MASM IA32";
  offered[count] = nullptr;
  if (names) *names = offered;
  return count;
}
