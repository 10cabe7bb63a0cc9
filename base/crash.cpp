// Crash handler. Everything that needs the heap, stdio or the file system's
// names happens at installation: the log name, the path of kestrup, its
// argument vector's spawn attributes, the local time's offset and the loading
// of the unwinder. The signal handler itself then only formats into stack
// buffers, writes with write(2), spawns with posix_spawn and waits with a
// bound, so that it works whatever state the heap was left in. It reports once
// and then lets the process die of the signal that brought it here.
#include "base/crash.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/process.h"
#include "base/zothome.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kPieceMax = 1024;   // one Print
constexpr int kMaxLines = 500;    // call-stack lines and listed addresses
constexpr int kRepeatShown = 5;   // a repeated address is printed this often
constexpr int kWaitSteps = 3000;  // kestrup gets 3000 * 10 ms
constexpr char kBuild[] = "337";

alignas(16) char altStack[256 * 1024];  // the unwinder and dladdr need room even after a stack overflow
int installed;
struct sigaction previous[kSignalCount];
char *logName;        // null: no log
char *reportProgram;  // null: none found
long utcOffset;       // seconds east of UTC, taken at installation
posix_spawnattr_t spawnAttr;
bool spawnAttrReady;
std::atomic<int> reporting;
void *frames[kMaxLines];
void *listed[kMaxLines];

// ---- formatting without the C library's stdio -------------------------------

int digitsOf(unsigned long long value, int base, bool upper, char *out) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[24];
  int n = 0;
  do {
    reversed[n++] = set[value % unsigned(base)];
    value /= unsigned(base);
  } while (value);
  for (int i = 0; i < n; i++) out[i] = reversed[n - 1 - i];
  return n;
}

int formatInto(char *buffer, int size, const char *format, va_list args) {
  int n = 0;
  auto put = [&](char c) {
    if (n < size - 1) buffer[n++] = c;
  };
  for (const char *f = format; *f; ++f) {
    if (*f != '%') {
      put(*f);
      continue;
    }
    bool left = false, zero = false;
    for (++f; *f == '-' || *f == '0'; ++f) (*f == '-' ? left : zero) = true;
    int width = 0;
    for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
    int longs = 0;
    for (; *f == 'l'; ++f) ++longs;
    const bool sized = *f == 'z';
    if (sized) ++f;
    char digits[24];
    const char *text = digits;
    int length = 0;
    bool negative = false;
    switch (*f) {
      case 'd':
      case 'i': {
        long long v = longs >= 2 ? va_arg(args, long long)
                      : longs == 1 || sized ? va_arg(args, long)
                                            : va_arg(args, int);
        negative = v < 0;
        length = digitsOf(negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v),
                          10, false, digits);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        unsigned long long v = longs >= 2 ? va_arg(args, unsigned long long)
                               : longs == 1 || sized ? va_arg(args, unsigned long)
                                                     : va_arg(args, unsigned);
        length = digitsOf(v, *f == 'u' ? 10 : 16, *f == 'X', digits);
        break;
      }
      case 's':
        text = va_arg(args, const char *);
        if (!text) text = "(null)";
        length = int(std::strlen(text));
        zero = false;
        break;
      case 'c':
        digits[0] = char(va_arg(args, int));
        length = 1;
        zero = false;
        break;
      case '%':
        digits[0] = '%';
        length = 1;
        break;
      case '\0':
        --f;  // a lone '%' at the end
        continue;
      default:
        put('%');
        put(*f);
        continue;
    }
    int pad = width - length - (negative ? 1 : 0);
    if (!left && !zero)
      for (; pad > 0; --pad) put(' ');
    if (negative) put('-');
    if (!left)
      for (; pad > 0; --pad) put('0');
    for (int i = 0; i < length; i++) put(text[i]);
    for (; pad > 0; --pad) put(' ');
  }
  buffer[n] = '\0';
  return n;
}

// ---- the pieces of a report -------------------------------------------------

const char *const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The local time from the offset taken at installation (localtime is not safe here).
void printTime() {
  const long long local = static_cast<long long>(time(nullptr)) + utcOffset;
  long long days = local / 86400, seconds = local % 86400;
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  const int weekday = int(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday
  // Days to a civil date, counting in 400-year eras that begin on 1 March.
  const long long shifted = days + 719468;
  const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long long dayOfEra = shifted - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
  const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  Kestrup::Print("Error occurred on %s, %s %i, %lli at %02i:%02i:%02i.\n\n", kWeekdays[weekday], kMonths[month - 1],
                 day, year, int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

void printSystem() {
  struct utsname u;
  if (uname(&u) == 0)
    Kestrup::Print("Operating system: %s %s  [%s %s]\n", u.sysname, u.release, u.version, u.machine);
  else
    Kestrup::Print("Operating system: unknown\n");
}

uintptr_t instructionPointer(const ucontext_t *context) {
#if defined(__x86_64__)
  return context ? uintptr_t(context->uc_mcontext.gregs[REG_RIP]) : 0;
#else
  (void)context;
  return 0;
#endif
}

void printRegisters(const ucontext_t *context) {
#if defined(__x86_64__)
  const greg_t *g = context->uc_mcontext.gregs;
  const unsigned long long segments = static_cast<unsigned long long>(g[REG_CSGSFS]);  // cs, gs, fs
  Kestrup::Print("\nRegisters:\n");
  Kestrup::Print("RAX:%016llX\nRBX:%016llX\nRCX:%016llX\nRDX:%016llX\nRSI:%016llX\nRDI:%016llX\n", g[REG_RAX],
                 g[REG_RBX], g[REG_RCX], g[REG_RDX], g[REG_RSI], g[REG_RDI]);
  Kestrup::Print("R8:%016llX\nR9:%016llX\nR10:%016llX\nR11:%016llX\nR12:%016llX\nR13:%016llX\nR14:%016llX\nR15:%016llX\n",
                 g[REG_R8], g[REG_R9], g[REG_R10], g[REG_R11], g[REG_R12], g[REG_R13], g[REG_R14], g[REG_R15]);
  Kestrup::Print("CS:RIP:%04llX:%016llX\n", segments & 0xffff, g[REG_RIP]);
  Kestrup::Print("RSP:%016llX  RBP:%016llX\n", g[REG_RSP], g[REG_RBP]);
  Kestrup::Print("FS:%04llX  GS:%04llX\n", (segments >> 32) & 0xffff, (segments >> 16) & 0xffff);
  Kestrup::Print("Flags:%08llX\n", g[REG_EFL]);
#else
  (void)context;
  Kestrup::Print("\nRegisters: not known for this processor\n");
#endif
}

// One call-stack line: address, segment:offset, module and, when exported, the function.
void printFrame(void *address) {
  char module[512];
  int segment = 0;
  uintptr_t offset = 0;
  Kestrup::LogicalAddress(address, module, sizeof module, &segment, &offset);
  Dl_info info;
  const char *symbol = dladdr(address, &info) && info.dli_sname ? info.dli_sname : nullptr;
  Kestrup::Print("%016lX  %02X:%016lX %s%s%s%s\n", reinterpret_cast<uintptr_t>(address), segment, offset, module,
                 symbol ? " (" : "", symbol ? symbol : "", symbol ? ")" : "");
}

void printRepeats(int repeats) {
  const int hidden = repeats - (kRepeatShown - 1);
  Kestrup::Print("***REPEAT PREVIOUS ADDRESS %d TIME%s\n", hidden, hidden > 1 ? "S" : "");
}

// A handler that was there before ours (a sanitizer's, which reports a stack overflow or a bad access
// with its own diagnosis) gets the signal after the crash log is written; it ends the process itself.
void passOn(int signal, siginfo_t *info, void *context) {
  for (int i = 0; i < kSignalCount; i++) {
    if (kSignals[i] != signal) continue;
    const struct sigaction &before = previous[i];
    if (before.sa_flags & SA_SIGINFO) {
      if (!before.sa_sigaction) return;
      sigaction(signal, &before, nullptr);
      before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
      sigaction(signal, &before, nullptr);
      before.sa_handler(signal);
    }
    return;
  }
}

// Dies of the signal with its default action; nothing here returns.
[[noreturn]] void dieOf(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // pending while the handler blocks it
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  _exit(128 + signal);
}

void startReportProgram() {
  if (!logName || !reportProgram) return;
  char *argv[] = {reportProgram, logName, nullptr};
  pid_t pid;
  if (posix_spawn(&pid, reportProgram, nullptr, spawnAttrReady ? &spawnAttr : nullptr, argv, environ) != 0) return;
  for (int step = 0; step < kWaitSteps; step++) {
    int status;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return;
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

// The fatal stop of sysAbort: reported like any other SIGABRT.
[[noreturn]] void crashStop() {
  raise(SIGABRT);
  std::abort();
}

// ---- preparation at installation --------------------------------------------

std::string programPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return "";
    if (size_t(n) < path.size()) return path.substr(0, size_t(n));
    path.resize(path.size() * 2);
  }
}

bool writableFolder(const char *path) { return path && *path && access(path, W_OK | X_OK) == 0; }

void locateReportProgram() {
  memFree(reportProgram, "Kestrup::Install");
  reportProgram = zothomeBuildBin("kestrup", nullptr);
  if (filExistsProgram(reportProgram)) return;
  memFree(reportProgram, "Kestrup::Install");
  reportProgram = nullptr;
  // Else the bare name, looked up on PATH now rather than in the handler.
  const char *path = std::getenv("PATH");
  const std::string all = path ? path : "";
  for (size_t start = 0; path && start <= all.size();) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string candidate = end > start ? all.substr(start, end - start) : ".";
    candidate = candidate + filSeparator() + "kestrup";
    if (filExistsProgram(candidate.c_str())) {
      reportProgram = filMakeAbsFile(candidate.c_str());
      return;
    }
    start = end + 1;
  }
}

void prepareSpawn() {
  if (spawnAttrReady || posix_spawnattr_init(&spawnAttr) != 0) return;
  // kestrup starts with nothing blocked (the handler blocks the signal) and default actions.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : kSignals) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&spawnAttr, &none);
  posix_spawnattr_setsigdefault(&spawnAttr, &defaults);
  posix_spawnattr_setflags(&spawnAttr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  spawnAttrReady = true;
}

void takeUtcOffset() {
  const time_t now = time(nullptr);
  struct tm local;
  utcOffset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

}  // namespace

void Kestrup::Install() {
  if (installed) return;
  installed = 1;
  void *warm[1];
  backtrace(warm, 1);  // loads the unwinder now, not in the handler
  stack_t stack{};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = Filter;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; i++) sigaction(kSignals[i], &action, &previous[i]);
  sysCrashStopSet(crashStop);
  SetLogFileName(nullptr);
  locateReportProgram();
  prepareSpawn();
  takeUtcOffset();
}

void Kestrup::Uninstall() {
  if (!installed) return;
  installed = 0;
  for (int i = 0; i < kSignalCount; i++) sigaction(kSignals[i], &previous[i], nullptr);
  sysCrashStopSet(nullptr);
}

void Kestrup::ProcessArgs(int *argc, char ***argv, int installByDefault) {
  for (int i = 0; i < *argc;) {
    const char *arg = (*argv)[i];
    if (std::strcmp(arg, "-crash_log") == 0) {
      Install();
      RemoveArg(i, argc, argv);
    } else if (std::strcmp(arg, "-no_crash_log") == 0) {
      installByDefault = 0;
      Uninstall();
      RemoveArg(i, argc, argv);
    } else if (std::strcmp(arg, "-abort") == 0) {
      if (installByDefault) Install();
      sysAbort();
    } else {
      ++i;
    }
  }
  if (installByDefault) Install();
}

void Kestrup::SetLogFileName(const char *name) {
  memFree(logName, "Kestrup::SetLogFileName");
  logName = nullptr;
  if (name) {
    logName = memString(name, "Kestrup::SetLogFileName");
    return;
  }
  const std::string program = programPath();
  if (program.empty()) return;
  char *folder = nullptr;
  filNameBase(program.c_str(), &folder);
  const char *elsewhere = nullptr;  // null: beside the program
  if (!writableFolder(folder)) {
    const char *tmp = std::getenv("TMPDIR");
    elsewhere = writableFolder(tmp) ? tmp : "/tmp";
  }
  memFree(folder, "Kestrup::SetLogFileName");
  filName(elsewhere, program.c_str(), "log", &logName);
}

void Kestrup::RemoveArg(int index, int *argc, char ***argv) {
  char **args = *argv;
  for (int i = index; i + 1 < *argc; i++) args[i] = args[i + 1];
  --*argc;
  args[*argc] = nullptr;
}

void Kestrup::Filter(int signal, siginfo_t *info, void *context) {
  if (reporting.exchange(1) == 0) {
    GenerateReport(signal, info, static_cast<const ucontext_t *>(context));
    startReportProgram();
  }
  passOn(signal, info, context);
  dieOf(signal);
}

void Kestrup::GenerateReport(int signal, const siginfo_t *info, const ucontext_t *context) {
  Print("=====================================================\n");
  printTime();
  printSystem();
  Print("Build: %s\n", kBuild);
  if (!info) {
    Print("Exception code: BAD EXCEPTION RECORD\n");
  } else {
    Print("Exception code: %08X %s\n", unsigned(signal), ExceptionName(signal));
    const bool sent = info->si_code <= 0;  // by kill, raise or abort rather than by a fault
    uintptr_t at = instructionPointer(context);
    if (!at && !sent && (signal == SIGILL || signal == SIGFPE)) at = reinterpret_cast<uintptr_t>(info->si_addr);
    char module[512];
    int segment = 0;
    uintptr_t offset = 0;
    LogicalAddress(reinterpret_cast<void *>(at), module, sizeof module, &segment, &offset);
    Print("Fault address:  %016lX %02X:%016lX %s\n", at, segment, offset, module);
    if (!sent && (signal == SIGSEGV || signal == SIGBUS))
      Print("Access address: %016lX\n", reinterpret_cast<uintptr_t>(info->si_addr));
    if (sent) Print("Sent by process %d\n", int(info->si_pid));
  }
  if (!context) {
    Print("\nRegisters: BAD CONTEXT RECORD\n");
  } else {
    printRegisters(context);
  }
  StackWalk(context);
  Print("\n");
}

const char *Kestrup::ExceptionName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "UNKNOWN";
  }
}

int Kestrup::LogicalAddress(const void *address, char *name, int size, int *segment, uintptr_t *offset) {
  if (name && size > 0) name[0] = '\0';
  *segment = 0;
  *offset = 0;
  Dl_info info;
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return 0;
  if (name && size > 0 && info.dli_fname) {
    std::strncpy(name, info.dli_fname, size_t(size) - 1);
    name[size - 1] = '\0';
  }
  const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  *offset = reinterpret_cast<uintptr_t>(address) - base;
  // The loadable segments, read from the program headers mapped at the base.
  const auto *header = reinterpret_cast<const Elf64_Ehdr *>(base);
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0) return 1;
  const auto *program = reinterpret_cast<const Elf64_Phdr *>(base + header->e_phoff);
  uintptr_t bias = base;  // the first loadable segment is mapped at the base
  int loads = 0;
  for (int i = 0; i < header->e_phnum; i++) {
    if (program[i].p_type != PT_LOAD) continue;
    if (loads++ == 0) bias = base - (program[i].p_vaddr & ~uintptr_t(4095));  // mapped from its page
    const uintptr_t linked = reinterpret_cast<uintptr_t>(address) - bias;
    if (linked >= program[i].p_vaddr && linked - program[i].p_vaddr < program[i].p_memsz) {
      *segment = loads;
      *offset = linked;  // the address as linked, as addr2line takes it
      break;
    }
  }
  return 1;
}

void Kestrup::StackWalk(const ucontext_t *context) {
  Print("\nCall stack:\n");
  Print("Address           Seg:Offset           Module\n");
  const int count = backtrace(frames, kMaxLines);
  // Begin at the faulting instruction: the frames before it are this handler's.
  int first = 0;
  if (const uintptr_t at = instructionPointer(context))
    for (int i = 0; i < count; i++)
      if (reinterpret_cast<uintptr_t>(frames[i]) == at) {
        first = i;
        break;
      }
  void *previousAddress = nullptr;
  int repeats = 0, budget = kMaxLines, listedCount = 0;
  for (int i = first; i < count; i++) {
    void *address = frames[i];
    const bool same = i > first && address == previousAddress;
    if (!same && repeats >= kRepeatShown) printRepeats(repeats);
    if (same && ++repeats >= kRepeatShown) continue;
    printFrame(address);
    listed[listedCount++] = address;
    if (--budget == 0) {
      Print("***TRUNCATED DUE TO MAX LINES OUTPUT***\n");
      break;
    }
    if (!same) {
      previousAddress = address;
      repeats = 0;
    }
  }
  // A walk that ends inside a repetition still says how long it was.
  if (budget > 0 && repeats >= kRepeatShown) printRepeats(repeats);
  Print("\nStack:");
  for (int i = 0; i < listedCount; i++) Print(" %016lX", reinterpret_cast<uintptr_t>(listed[i]));
  Print("\n");
}

int Kestrup::Print(const char *format, ...) {
  char piece[kPieceMax];
  va_list args;
  va_start(args, format);
  const int length = formatInto(piece, sizeof piece, format, args);
  va_end(args);
  if (!logName) return length;
  const int fd = open(logName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return length;
  for (int done = 0; done < length;) {
    const ssize_t n = write(fd, piece + done, size_t(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += int(n);
  }
  close(fd);
  return length;
}
