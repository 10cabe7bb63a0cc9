// What the real-code tests share to compare an analysis with the system compiler: starting programs
// without a shell, the text symbols of a compiled object, the files a recorded file includes, and the
// comparison of C++ sources' out-of-line functions with the functions recorded.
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

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"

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

// The qualified name of a function in nm -C's form ("a::B<int>::f[abi:cxx11](int) const"): without its
// parameters, qualifiers, ABI tags and template arguments (the database names a template's members
// without them); an operator keeps its symbol ("a::operator<<", "a::operator()").
inline std::string qualifiedName(std::string symbol) {
  for (size_t tag; (tag = symbol.find("[abi:")) != std::string::npos;)
    symbol.erase(tag, symbol.find(']', tag) + 1 - tag);
  std::string name;
  int depth = 0;
  for (size_t i = 0; i < symbol.size(); i++) {
    if (depth == 0 && symbol.compare(i, 8, "operator") == 0 && (i == 0 || symbol[i - 1] == ':')) {
      size_t end = i + 8;
      if (symbol.compare(end, 2, "()") == 0) end += 2;
      while (end < symbol.size() && std::string("<>=!+-*/%^&|~[],").find(symbol[end]) != std::string::npos) end++;
      name += symbol.substr(i, end - i);
      i = end - 1;
      continue;
    }
    char c = symbol[i];
    if (c == '<') depth++;
    else if (c == '>') depth--;
    else if (depth == 0 && c == '(') break;
    else if (depth == 0) name += c;
  }
  // A function template's symbol begins with its return type ("bool a::B<int>::f<int>(...)").
  size_t blank = name.rfind(' ');
  if (blank != std::string::npos && name.compare(0, blank, "operator") != 0 &&
      (blank < 8 || name.compare(blank - 8, 8, "operator") != 0))
    name = name.substr(blank + 1);
  return name;
}

// The object of a C++ source of a tree, built with g++ -O0 into the same place below folder and kept there
// (again only when the source is newer); empty when it does not build (compile.log in folder says why).
inline std::string cxxObjectOf(const std::string &source, const std::string &tree, const std::string &folder,
                               const std::vector<std::string> &includes) {
  namespace fs = std::filesystem;
  std::string object = folder + "/" + fs::relative(source, tree).string() + ".o";
  if (fs::exists(object) && fs::last_write_time(object) >= fs::last_write_time(source)) return object;
  fs::create_directories(fs::path(object).parent_path());
  std::vector<std::string> args{"g++", "-O0", "-c"};
  for (const std::string &include : includes) args.push_back("-I" + include);
  args.insert(args.end(), {source, "-o", object});
  if (runIn(folder, args, folder + "/compile.log") == 0 && fs::exists(object)) return object;
  fs::remove(object);
  return "";
}

// Every function g++ emits out of line for each source that builds (its strong text symbols: what the
// source itself defines, not the inline functions, templates and implicit members any user emits), against
// the functions the open database records as defined in that source or a header it includes, by qualified
// name. Missing ones as "source relative to the tree: name".
struct EmittedFunctions {
  size_t built = 0, emitted = 0, recorded = 0;
  std::set<std::string> missing;
};

inline EmittedFunctions compareEmittedFunctions(const std::vector<std::string> &sources, const std::string &tree,
                                                const std::string &folder, const std::vector<std::string> &includes) {
  EmittedFunctions result;
  std::map<std::string, std::set<std::string>> defined = definedFunctions("c function ~unresolved ~unknown", true);
  for (const std::string &source : sources) {
    std::string object = cxxObjectOf(source, tree, folder, includes);
    if (object.empty()) continue;
    result.built++;
    std::set<std::string> within = withIncludes(qdbLookupFile(source.c_str()));
    std::set<std::string> seen;
    for (const std::string &symbol : textSymbols(object, "T", true)) {
      std::string name = qualifiedName(symbol);
      if (!seen.insert(name).second) continue;  // a constructor's or destructor's several symbols
      result.emitted++;
      auto found = defined.find(name);
      bool ok = false;
      if (found != defined.end())
        for (const std::string &file : found->second) ok = ok || within.count(file);
      if (ok) result.recorded++;
      else result.missing.insert(std::filesystem::relative(source, tree).string() + ": " + name);
    }
  }
  return result;
}

}  // namespace compiler_compare
