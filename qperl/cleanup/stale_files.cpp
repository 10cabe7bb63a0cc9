// The stale-file cleanup. Each name is taken below the architecture bin
// folder as "Perl/<name>"; every folder on the way down from there must be a
// real folder, not a symbolic link, so that a link planted in the Perl folder
// never leads the deletion outside the install home. The outcome of each
// deletion is not looked at: a missing file or a folder that still holds
// files is simply passed over.
#include "qperl/cleanup/stale_files.h"

#include <sys/stat.h>

#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"

namespace {

int runs = 0;

const char *const kFiles[] = {"Qorvex.pm",           "Qorvex.html",           "auto/Qorvex/Api/Api.so",
                              "auto/Qorvex/Api/Api.sl", "auto/Qorvex/Api/Api.dll", "ZOT/Qorvex/Graph.pm"};
const char *const kDirs[] = {"auto/Qorvex/Api", "auto/Qorvex"};

// The full path of "Perl/<name>" below the architecture bin folder, or "" when a folder on the way
// (the Perl folder included) is a symbolic link or no folder at all.
std::string pathWithoutLinks(const char *name) {
  if (!name || !*name) return "";
  char *bin = zothomeBuildBin(nullptr, nullptr);
  std::string path = bin ? bin : "";
  memFree(bin, "qdbperl_init_delete");
  if (path.empty()) return "";
  const std::string relative = std::string("Perl/") + name;
  size_t start = 0;
  for (size_t slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1) {
    path += relative.substr(start, slash - start);
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return "";
    path += '/';
  }
  return path + relative.substr(start);
}

}  // namespace

void qdbperl_init_delete_file(const char *name) {
  std::string path = pathWithoutLinks(name);
  if (!path.empty()) filDelete(path.c_str());
}

void qdbperl_init_delete_dir(const char *name) {
  std::string path = pathWithoutLinks(name);
  if (!path.empty() && !filIsLink(path.c_str())) filDeleteDir(path.c_str());
}

void qdbperl_init_delete() {
  if (runs) return;
  runs++;
  for (const char *file : kFiles) qdbperl_init_delete_file(file);
  for (const char *dir : kDirs) qdbperl_init_delete_dir(dir);
}

int qdbperl_init_delete_runs() { return runs; }
