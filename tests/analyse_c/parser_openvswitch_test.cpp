// Real code through the whole C/C++ analysis: Debian's openvswitch-source,
// unpacked into the build tree and configured there as its own build does
// (its shipped configure, then the one generated header the sources need),
// kept for later runs. Every fourth .c file and every .h file (all of them with
// QORVEX_FULL_CORPUS=1, which takes minutes under the sanitizers) is analysed
// with the GNU C configuration and the include directories ".", "include"
// and "lib". Then every function the compiler emits for an analysed .c file
// of the project's own folders (the defined text symbols of the object that
// gcc -O0 builds, kept in the build tree) must be a function the database
// records as defined in that file or in a header it includes. A function that
// the line table places outside the source tree (a static inline function of
// a system header) is left out: only the project's files have records. The
// line table comes from a second object built with -g, made only for a source
// with such functions, as debug information costs much of each compile.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/analyse_c/compiler_compare.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;
using namespace compiler_compare;
const std::string kTarball = "/usr/src/openvswitch/openvswitch.tar.gz";

// The configured source tree in the build tree; made on the first run. Empty when it cannot be made.
std::string configuredTree() {
  std::string folder = AnalysisProject::buildHome() + "/openvswitch";
  std::string tree = folder + "/openvswitch";
  std::string log = folder + "/configure.log";
  if (fs::exists(tree + "/include/odp-netlink.h")) return tree;
  fs::create_directories(folder);
  if (!fs::exists(tree + "/configure") && runIn(folder, {"tar", "xzf", kTarball}, log) != 0) return "";
  // Its checks compiled without optimisation and no dependency tracking set up: the same config.h in less time.
  if (!fs::exists(tree + "/config.h") &&
      runIn(tree, {"sh", "./configure", "CFLAGS=-O0", "--disable-dependency-tracking"}, log) != 0)
    return "";
  if (runIn(tree, {"make", "include/odp-netlink.h"}, log) != 0) return "";
  return fs::exists(tree + "/include/odp-netlink.h") ? tree : "";
}

// The project's own folders whose .c files the compiler's functions are compared for.
const char *const kCompared[] = {"lib", "ofproto", "ovsdb", "utilities", "vswitchd", "vtep", "tests"};

bool compared(const std::string &tree, const std::string &source) {
  if (fs::path(source).extension() != ".c") return false;
  std::string relative = fs::relative(source, tree).string();
  if (relative.find("windows") != std::string::npos || relative.find("-win") != std::string::npos) return false;
  for (const char *folder : kCompared)
    if (relative.rfind(std::string(folder) + "/", 0) == 0) return true;
  return false;
}

// The object of a source below the build tree's openvswitch/<folder>.
std::string objectIn(const std::string &tree, const std::string &folder, const std::string &source) {
  return fs::path(tree).parent_path().string() + "/" + folder + "/" + fs::relative(source, tree).string() + ".o";
}

// Starts gcc -O0 for a source, with -g when the line table is wanted, its output into the object folder's log.
pid_t startCompile(const std::string &tree, const std::string &source, const std::string &object, bool lineTable) {
  fs::create_directories(fs::path(object).parent_path());
  std::vector<std::string> args{"gcc", "-O0"};
  if (lineTable) args.push_back("-g");
  args.insert(args.end(), {"-c", "-I.", "-Iinclude", "-Ilib", source, "-o", object});
  std::string folder = fs::path(tree).parent_path().string() + (lineTable ? "/objects-g" : "/objects");
  return startIn(tree, args, folder + "/compile.log");
}

bool upToDate(const std::string &object, const std::string &source) {
  return fs::exists(object) && fs::last_write_time(object) >= fs::last_write_time(source);
}

// The object of each source, built with gcc -O0 two at a time and kept in the build tree; a source that does
// not build (it needs generation steps or another platform's headers) gives no object.
std::map<std::string, std::string> objectsOf(const std::string &tree, const std::vector<std::string> &sources) {
  std::map<std::string, std::string> objects;
  std::vector<std::pair<pid_t, std::string>> running;
  auto finish = [&](std::pair<pid_t, std::string> job) {
    std::string object = objectIn(tree, "objects", job.second);
    if (exitStatus(job.first) == 0 && fs::exists(object)) objects[job.second] = object;
    else fs::remove(object);
  };
  for (const std::string &source : sources) {
    std::string object = objectIn(tree, "objects", source);
    if (upToDate(object, source)) {
      objects[source] = object;
      continue;
    }
    if (running.size() == 2) {
      finish(running.front());
      running.erase(running.begin());
    }
    running.emplace_back(startCompile(tree, source, object, false), source);
  }
  for (auto &job : running) finish(job);
  return objects;
}

// The object of a source built with gcc -O0 -g (the line table tells where a function lies), kept in the build
// tree; empty when it does not build.
std::string lineTableObject(const std::string &tree, const std::string &source) {
  std::string object = objectIn(tree, "objects-g", source);
  if (upToDate(object, source)) return object;
  if (exitStatus(startCompile(tree, source, object, true)) == 0 && fs::exists(object)) return object;
  fs::remove(object);
  return "";
}

// The defined text symbols of a source whose definition the line table places outside the tree (a symbol
// without a place is not among them). Read only for a source with misses: nm -l reads all debug information.
std::set<std::string> definedOutside(const std::string &source, const std::string &tree) {
  std::set<std::string> outside;
  std::string object = lineTableObject(tree, source);
  if (object.empty()) return outside;
  std::string listing = object + ".nml";
  fs::remove(listing);
  if (runIn(".", {"nm", "-l", "--defined-only", object}, listing) != 0) return outside;
  fs::path root = fs::weakly_canonical(tree);
  std::ifstream in(listing);
  for (std::string line; std::getline(in, line);) {
    size_t tab = line.find('\t');
    size_t colon = line.rfind(':');
    if (tab == std::string::npos || colon == std::string::npos || colon < tab) continue;
    std::istringstream words(line.substr(0, tab));
    std::string address, type, name;
    if (!(words >> address >> type >> name) || (type != "T" && type != "t")) continue;
    fs::path place = line.substr(tab + 1, colon - tab - 1);
    if (place.is_relative()) place = root / place;
    std::string relative = fs::weakly_canonical(place).lexically_relative(root).string();
    if (relative.empty() || relative.rfind("..", 0) == 0) outside.insert(name);
  }
  return outside;
}

void compareWithTheCompiler(const std::string &tree, const std::vector<std::string> &sources) {
  std::vector<std::string> candidates;
  for (const std::string &source : sources)
    if (compared(tree, source)) candidates.push_back(source);
  std::map<std::string, std::string> objects = objectsOf(tree, candidates);
  std::map<std::string, std::set<std::string>> defined = definedFunctions("c function ~unresolved ~unknown ~member");
  size_t emitted = 0, recorded = 0, outside = 0;
  std::string notBuilt, missing;
  for (const std::string &source : candidates) {
    auto object = objects.find(source);
    if (object == objects.end()) {
      notBuilt += " " + fs::relative(source, tree).string();
      continue;
    }
    std::set<std::string> files = withIncludes(qdbLookupFile(source.c_str()));
    std::vector<std::string> unrecorded;
    for (const std::string &name : textSymbols(object->second)) {
      emitted++;
      auto found = defined.find(name);
      bool ok = false;
      if (found != defined.end())
        for (const std::string &file : found->second) ok = ok || files.count(file);
      if (ok) recorded++;
      else unrecorded.push_back(name);
    }
    if (unrecorded.empty()) continue;
    std::set<std::string> elsewhere = definedOutside(source, tree);
    for (const std::string &name : unrecorded) {
      if (elsewhere.count(name)) outside++;
      else missing += "\n  " + fs::relative(source, tree).string() + ": " + name;
    }
  }
  std::cout << "Compared with gcc: " << objects.size() << " of " << candidates.size() << " .c files built, "
            << emitted << " functions emitted, " << outside << " of them defined outside the project, " << recorded
            << " recorded, " << emitted - recorded - outside << " missing\n"
            << "Not built:" << notBuilt << "\n";
  EXPECT_GT(objects.size(), candidates.size() / 2) << "see the build tree's openvswitch/objects/compile.log";
  EXPECT_EQ(missing, "") << "functions the compiler emits that the database does not record as defined";
}

TEST(Openvswitch, EveryFileAnalyses) {
  if (!fs::exists(kTarball)) SKIP_OR_FAIL_IN_CI("openvswitch-source is not installed");
  std::string tree = configuredTree();
  ASSERT_FALSE(tree.empty()) << "unpacking or configuring failed: see the build tree's openvswitch/configure.log";
  AnalysisProject run;
  std::vector<std::string> every = AnalysisProject::sourcesOf({tree}, {".c", ".h"});
  ASSERT_GT(every.size(), 500u);
  const char *full = getenv("QORVEX_FULL_CORPUS");
  size_t step = full && std::string(full) == "1" ? 1 : 4;
  // Every header is a project file, so the functions that headers define are recorded in the headers' own
  // records (a header outside the project has none); a header that a .c file includes is analysed there.
  std::vector<std::string> sources;
  size_t nth = 0;
  for (const std::string &file : every)
    if (fs::path(file).extension() == ".h" || nth++ % step == 0) sources.push_back(file);
  ASSERT_EQ(run.project(sources, {tree, tree + "/include", tree + "/lib"}), 0);
  EXPECT_EQ(run.analyse(), 0);
  compareWithTheCompiler(tree, sources);
}

}  // namespace
