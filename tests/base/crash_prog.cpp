// A program that handles the crash switches as the command-line programs do,
// then does what its remaining arguments ask; the crash tests run it as a child.
//   crash_prog on|off [arguments]   on/off: install the handler by default
// Actions: args (print the arguments left), uninstall, abort, segv, fpe, ill,
// bus, recurse.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/crash.h"
#include "base/process.h"
#include "base/zothome.h"

extern "C" __attribute__((noinline)) int crashProgRecurse(int depth) {
  if (depth < 0) return 0;  // never: the stack runs out first
  volatile char frame[64];
  frame[0] = char(depth);
  return crashProgRecurse(depth + 1) + frame[0];  // not a tail call
}

namespace {

void busError() {
  char name[] = "/tmp/crash-prog-XXXXXX";
  const int fd = mkstemp(name);
  unlink(name);
  if (fd < 0 || ftruncate(fd, 4096) != 0) std::exit(97);
  auto *page = static_cast<volatile char *>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
  if (page == MAP_FAILED || ftruncate(fd, 0) != 0) std::exit(97);
  std::printf("%d\n", page[0]);  // the page has no file behind it any more
}

void divideByZero() {
#if defined(__x86_64__)
  unsigned value = 1, zero = 0;
  asm volatile("xorl %%edx, %%edx\n\tdivl %1" : "+a"(value) : "r"(zero) : "edx");  // past the sanitizer's check
#else
  std::raise(SIGFPE);
#endif
}

}  // namespace

int main(int argc, char **argv) {
  zothomeInit(argv[0]);
  const int byDefault = argc > 1 && std::strcmp(argv[1], "on") == 0;
  if (argc > 1) Kestrup::RemoveArg(1, &argc, &argv);
  Kestrup::ProcessArgs(&argc, &argv, byDefault);
  for (int i = 1; i < argc; i++) {
    const char *action = argv[i];
    if (!std::strcmp(action, "args")) {
      for (int k = 1; k < argc; k++) std::printf("%s%s", k > 1 ? "|" : "", argv[k]);
      std::printf("%s\n", argv[argc] ? "|not null-terminated" : "");
    } else if (!std::strcmp(action, "uninstall")) {
      Kestrup::Uninstall();
    } else if (!std::strcmp(action, "abort")) {
      sysAbort();
    } else if (!std::strcmp(action, "segv")) {
      volatile uintptr_t nowhere = 16;  // not null, which the sanitizer would report first
      *reinterpret_cast<volatile int *>(nowhere) = 1;
    } else if (!std::strcmp(action, "fpe")) {
      divideByZero();
    } else if (!std::strcmp(action, "ill")) {
      __builtin_trap();
    } else if (!std::strcmp(action, "bus")) {
      busError();
    } else if (!std::strcmp(action, "recurse")) {
      return crashProgRecurse(0);
    }
  }
  std::fflush(stdout);
  return 0;
}
