// What the real-code tests share to compare an analysis with the system compiler: starting programs
// without a shell, the text symbols of a compiled object, and the files a recorded file includes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qdb/entity.h"
#include "qdb/entity_attributes.h"
#include "qdb/lookup.h"
#include "qdb/reference.h"

extern char **environ;

namespace compiler_compare {

// Starts a program (an argument vector, no shell) in a folder with its output into a log file; its process.
inline pid_t startIn(const std::string &folder, const std::vector<std::string> &args, const std::string &log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline int exitStatus(pid_t pid) {
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program in a folder with its output into a log file; its exit status.
inline int runIn(const std::string &folder, const std::vector<std::string> &args, const std::string &log) {
  return exitStatus(startIn(folder, args, log));
}

// The defined text symbols of an object whose type is one of types (\"Tt\": T and t); with demangle, as nm -C
// writes them.
inline std::vector<std::string> textSymbols(const std::string &object, const std::string &types = "Tt",
                                            bool demangle = false) {
  std::string listing = object + (demangle ? ".nmc" : ".nm");
  std::vector<std::string> names;
  std::filesystem::remove(listing);
  std::vector<std::string> args{"nm", "--defined-only", object};
  if (demangle) args.insert(args.begin() + 1, "-C");
  if (runIn(".", args, listing) != 0) return names;
  std::ifstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string address, type, name;
    if (!(words >> address >> type) || type.size() != 1 || types.find(type[0]) == std::string::npos) continue;
    std::getline(words >> std::ws, name);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The files a file includes, directly or through others, with itself, from the stored Include references.
inline std::set<std::string> withIncludes(QdbEntity *file) {
  std::set<std::string> seen;
  std::vector<QdbEntity *> todo{file};
  while (!todo.empty()) {
    QdbEntity *at = todo.back();
    todo.pop_back();
    if (!at || !seen.insert(qdbEntityNameLong(at)).second) continue;
    QdbReference **refs = nullptr;
    int32_t count = 0;
    qdbEntityRefs(at, &refs, &count);
    for (int32_t i = 0; i < count; i++)
      if (qdbReferenceKindCheck(refs[i], "c include ~by")) todo.push_back(qdbReferenceEntity(refs[i]));
    qdbListReferenceFree(refs);
  }
  return seen;
}

// The files each recorded function of the kinds is defined in, by its name (or its qualified name).
inline std::map<std::string, std::set<std::string>> definedFunctions(const char *kinds, bool qualified = false) {
  std::map<std::string, std::set<std::string>> defined;
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++) {
    if (!qdbEntityKindCheck(all[i], kinds)) continue;
    QdbReference **refs = nullptr;
    int32_t refCount = 0;
    qdbEntityRefs(all[i], &refs, &refCount);
    for (int32_t r = 0; r < refCount; r++)
      if (qdbReferenceKindCheck(refs[r], "c definein"))
        defined[qualified ? qdbEntityNameLong(all[i]) : qdbEntityName(all[i])].insert(
            qdbEntityNameLong(qdbReferenceFile(refs[r])));
    qdbListReferenceFree(refs);
  }
  return defined;
}

}  // namespace compiler_compare
