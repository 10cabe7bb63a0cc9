// Project settings interface. The name rules are the real ones: they decide
// the names under which the database stores and finds its file records. The
// rest answers for an empty project (no files, no values) until the settings
// stores are built; the open database comes from project/open_database.h.
#include "project/settings.h"

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "project/open_database.h"

namespace {

char *relativeBuffer = nullptr;
char *absoluteBuffer = nullptr;

// Stores the result in a module buffer. The text is built apart first, since
// a caller may pass the buffer's previous contents back in.
const char *keep(char *&buffer, const std::string &text, const char *op) {
  buffer = memReallocString(buffer, text.c_str(), op);
  return buffer;
}

// Absolute file form in the letter case stored on disk; as much as can be had
// when the file is not (or not yet) there.
std::string absoluteRealCase(const char *name) {
  char *absolute = filMakeAbsFile(name);
  if (absolute == nullptr) return std::string();
  char *real = filMakeRealCase(absolute, nullptr);
  std::string result = real ? real : absolute;
  memFree(real, "qdb_pRelativeName");
  memFree(absolute, "qdb_pRelativeName");
  return result;
}

}  // namespace

void qdb_pDbRead() {}

void qdb_pProjectRelease() {
  memFree(relativeBuffer, "qdb_pProjectRelease");
  memFree(absoluteBuffer, "qdb_pProjectRelease");
  relativeBuffer = absoluteBuffer = nullptr;
}

qdb_pFile *qdb_pFileFind(const char *) { return nullptr; }

void qdb_pFileLink(qdb_pFile *, QdbFile *) {}

void qdb_pGetPFileList(qdb_pFile ***entries, int *count) {
  static qdb_pFile *none[1] = {nullptr};
  if (entries) *entries = qdb_pDatabaseIsML() ? nullptr : none;
  if (count) *count = 0;
}

int qdb_pFileNotInProject(const char *name) {
  return name && filNameIsAbs(name) && !qdb_pDatabaseIsML() ? 1 : 0;
}

const char *qdb_pRelativeName(const char *name, const char *reference, int climb) {
  if (name == nullptr || *name == '\0') return nullptr;
  std::string n = absoluteRealCase(name);
  if (reference == nullptr) reference = qdb_pDatabasePath();
  std::string r = reference && *reference ? absoluteRealCase(reference) : std::string();
  const char sep = filSeparator();

  size_t p = 0;
  while (p < n.size() && p < r.size() && n[p] == r[p]) p++;
  while (p > 0 && n[p - 1] != sep) p--;
  if (p <= 2) p = 0;  // a shared root or drive alone is no common directory

  std::string result;
  if (p > 0) {
    size_t deeper = 0;
    for (size_t i = p; i < r.size(); i++) deeper += r[i] == sep;
    if (deeper > 0 && !climb) {
      p = 0;
    } else {
      for (size_t i = 0; i < deeper; i++) result.append("..").push_back(sep);
    }
  }
  result.append(n, p, std::string::npos);
  return keep(relativeBuffer, result, "qdb_pRelativeName");
}

const char *qdb_pAbsoluteName(const char *name) {
  if (name == nullptr || *name == '\0') return nullptr;
  if (filNameIsAbs(name)) return keep(absoluteBuffer, name, "qdb_pAbsoluteName");
  const char *database = qdb_pDatabasePath();
  std::string joined;
  if (database) {
    char *directory = nullptr;
    filNameBase(database, &directory);
    joined.assign(directory).push_back(filSeparator());
    memFree(directory, "qdb_pAbsoluteName");
  } else {
    const char *cwd = filCwd();  // no database: the current directory stands in
    joined.assign(cwd ? cwd : "").push_back(filSeparator());
  }
  joined.append(name);
  char *standard = filNameStd(joined.c_str(), 1, nullptr);
  keep(absoluteBuffer, standard, "qdb_pAbsoluteName");
  memFree(standard, "qdb_pAbsoluteName");
  return absoluteBuffer;
}

int qdb_pGetString(int, const char *, const char *, const char **value) {
  if (value) *value = nullptr;
  return 1;
}

void qdb_pSetString(int, const char *, const char *, const char *) {}
