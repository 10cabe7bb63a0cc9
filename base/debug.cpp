// Debug switches. The table lives on the C heap (not through mem, whose first
// call binds its own switches) and grows as settings arrive, so no number of
// unknown command-line switches can overrun it.
#include "base/debug.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/process.h"

namespace {

constexpr size_t kFieldMax = 250;  // module, switch and value texts are cut to this

struct Entry {
  std::string module;  // upper case
  std::string name;    // upper case
  std::string value;   // case kept; "NONE" until a value is recorded
  int type;            // 0 until bound
  int *variable;
};

std::vector<Entry> &table() {
  static auto *entries = new std::vector<Entry>;  // never destroyed: bound variables outlive exit
  return *entries;
}

std::string cut(const char *text) { return std::string(text ? text : "").substr(0, kFieldMax); }

std::string upper(const char *text) {
  std::string s = cut(text);
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void debug_BoolParse(int type, const std::string &value, int *variable) {
  if (type != DEBUG_BOOL || !variable) return;
  const std::string v = upper(value.c_str());
  if (v == "TRUE" || v == "ON" || v == "YES" || v == "1")
    *variable = 1;
  else if (v == "FALSE" || v == "OFF" || v == "NO" || v == "0")
    *variable = 0;
}

void apply(Entry &e, const std::string &value) {
  e.value = value;
  debug_BoolParse(e.type, e.value, e.variable);
}

void debug_Set(const std::string &module, const std::string &name, const std::string &value) {
  bool matched = false;
  if (module == "ALL") {
    // Reaches every switch of that name, bound or not, and stays for later bindings.
    for (Entry &e : table())
      if (e.name == name) {
        apply(e, value);
        matched = matched || e.module == "ALL";
      }
  } else {
    for (Entry &e : table())
      if (e.module == module && e.name == name) {
        apply(e, value);
        matched = true;
      }
  }
  if (!matched) table().push_back({module, name, value, 0, nullptr});
}

// "module:switch=value"; without ":" nothing is recorded, without "=" the value is "on".
void debug_ParseArg(const char *arg) {
  const std::string text(arg);
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return;
  const std::string rest = text.substr(colon + 1);
  const size_t eq = rest.find('=');
  const std::string name = eq == std::string::npos ? rest : rest.substr(0, eq);
  const std::string value = eq == std::string::npos ? "on" : rest.substr(eq + 1);
  debug_Set(upper(text.substr(0, colon).c_str()), upper(name.c_str()), cut(value.c_str()));
}

bool isDebugFlag(const char *arg) {
  const std::string a = upper(arg);
  return a == "-DEBUG" || a == "-ZOTDEBUG";
}

const char *environmentValue(const std::string &name) {
  if (const char *v = std::getenv(name.c_str())) return v;
  return std::getenv(upper(name.c_str()).c_str());
}

}  // namespace

void debugArgs(int *argc, char **argv) {
  if (!argc || !argv) return;
  bool removed = false;
  int i = 1;
  while (i < *argc) {
    if (!isDebugFlag(argv[i])) {
      ++i;
      continue;
    }
    const int drop = i + 1 < *argc ? 2 : 1;
    if (drop == 2) debug_ParseArg(argv[i + 1]);
    for (int k = i; k + drop < *argc; ++k) argv[k] = argv[k + drop];
    *argc -= drop;
    removed = true;
  }
  if (removed) argv[*argc] = nullptr;
}

void debugSwitch(const char *module, const char *name, int type, int *variable) {
  const std::string m = upper(module), n = upper(name);
  if (m == "ALL" || n == "ALL") return;
  for (Entry &e : table())
    if (e.module == m && e.name == n) {
      e.type = type;
      e.variable = variable;
      debug_BoolParse(type, e.value, variable);
      return;
    }
  if (environmentValue("DEBUG_" + std::string(module) + "_" + name)) {
    if (variable) *variable = 1;
    return;
  }
  table().push_back({m, n, "NONE", type, variable});
  for (const Entry &e : table())
    if (e.module == "ALL" && e.name == n) {
      debug_BoolParse(type, e.value, variable);
      break;
    }
}

FILE *debugOutputOpen(const char *owner, const char *fixedName) {
  char name[1026] = "";
  if (fixedName) {
    std::snprintf(name, sizeof name, "%s", fixedName);
  } else {
    std::printf("Output File for %s? ", owner);
    std::fflush(stdout);
    if (!std::fgets(name, sizeof name, stdin)) name[0] = 0;
    name[std::strcspn(name, "\r\n")] = 0;
  }
  FILE *out = std::fopen(name, "w");
  if (!out) {
    debugFatal("Unable to open file '%s' for %s output\n", name, owner);
  }
  return out;
}
