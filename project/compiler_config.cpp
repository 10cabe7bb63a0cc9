// Compiler configurations, settings side. Every operation lists the folder
// afresh and opens each file as a key:value file (the reader keeps any file
// opened by the caller underneath), so a configuration added or edited while
// the program runs is seen by the next call. A folder listing has no order of
// its own here, so the files are sorted by name, byte by byte.
#include "project/compiler_config.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/directory.h"
#include "base/keyvalue.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/text_array.h"
#include "base/zothome.h"

namespace {

// The texts as the operation's reused array, handed out with their count.
void give(TextArray &array, const std::vector<std::string> &texts, const char ***out, int *count) {
  const char **items = array.assign(texts);
  if (out) *out = items;
  if (count) *count = array.count();
}

constexpr const char *kGnuC = "GNU C";
constexpr const char *kMsvc = "Microsoft Visual C++";

TextArray fileArray;       // cCompilerFileList
TextArray nameArray;       // cCompilerList
std::string foundFile;     // cCompilerFile
std::string foundInclude;  // cCompilerInclude

bool isConfigName(const char *name) {
  const int length = strLen(name);
  return length > 3 && strICmp(name + length - 4, ".cfg") == 0;
}

std::vector<std::string> configFiles() {
  std::vector<std::string> files;
  char *folder = zothomeBuildDir("conf/qorvex/compilers", nullptr);
  if (DirListing *listing = dirOpen(folder, 0)) {
    while (const char *name = dirRead(listing, 0))
      if (isConfigName(name)) files.push_back(folder + std::string(name));
    dirClose(listing);
  }
  memFree(folder, "cCompilerFileList");
  std::sort(files.begin(), files.end());
  return files;
}

// A key's values joined by newlines, leading blanks skipped (tabs stay); false when absent.
bool readValue(const char *key, std::string &value) {
  const char *text = nullptr;
  if (!projGetString(key, &text) || !text) return false;
  while (*text == ' ') text++;
  value = text;
  return true;
}

// The Compiler and, when asked, the Include value of one file; false when it cannot be read.
struct Config {
  bool hasName = false, hasInclude = false;
  std::string name, include;
};

bool loadConfig(const std::string &path, Config &config, bool wantInclude) {
  const bool opened = projOpen(path.c_str()) == 0;
  if (opened) {
    config.hasName = readValue("Compiler", config.name);
    if (wantInclude) config.hasInclude = readValue("Include", config.include);
  }
  projClose();  // also after a failed open, which leaves the caller's file saved underneath
  return opened;
}

// The first file whose Compiler value matches name without case, with its path.
bool findConfig(const char *name, Config &config, std::string &path, bool wantInclude) {
  if (!name) return false;
  for (const std::string &file : configFiles()) {
    Config candidate;
    if (loadConfig(file, candidate, wantInclude) && candidate.hasName && strICmp(candidate.name.c_str(), name) == 0) {
      config = std::move(candidate);
      path = file;
      return true;
    }
  }
  return false;
}

}  // namespace

void cCompilerFileList(const char ***files, int *count) {
  give(fileArray, configFiles(), files, count);
}

const char *cCompilerFile(const char *name) {
  Config config;
  if (!findConfig(name, config, foundFile, false)) return nullptr;
  return foundFile.c_str();
}

const char *cCompilerInclude(const char *name) {
  Config config;
  std::string path;
  if (!findConfig(name, config, path, true) || !config.hasInclude) return nullptr;
  foundInclude = config.include;
  return foundInclude.c_str();
}

void cCompilerList(const char ***names, int *count) {
  std::vector<std::string> found;
  for (const std::string &file : configFiles()) {
    Config config;
    if (loadConfig(file, config, false) && config.hasName) found.push_back(config.name);
  }
  give(nameArray, found, names, count);
}

// The system compiler's configuration when the install home has it (the
// build writes it from the compiler it finds); else the Windows one.
const char *cCompilerDefault() {
  for (const std::string &file : configFiles()) {
    Config config;
    if (loadConfig(file, config, false) && config.hasName && config.name == kGnuC) return kGnuC;
  }
  return kMsvc;
}
