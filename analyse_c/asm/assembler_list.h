// The assemblers a project may name.
#pragma once

// The offered names, NULL-terminated: "Intel IA64", and "MASM IA32" when
// ZOT_ASSEMBLY is set in the environment. The count.
int asmList(const char ***names);
