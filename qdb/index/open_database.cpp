// The open database as the file-name rules see it. Its path is kept absolute
// so that the directory of a database opened by a relative name stays right
// after a change of the current directory; its spelling on disk is looked up
// once per open, since every relative name is worked out against it.
#include "qdb/index/open_database.h"

#include <string>

#include "base/file.h"
#include "base/mem.h"

namespace {
char *databasePath = nullptr;
int databaseLanguage = 0;
int databaseML = 0;

std::string relativeBuffer, absoluteBuffer;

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

// absoluteRealCase of the open database's path.
struct DatabaseSpelling {
  std::string path, real;
  char separator = 0;
  bool valid = false;
};
DatabaseSpelling databaseSpelling;

std::string databaseRealCase(const char *database) {
  DatabaseSpelling &c = databaseSpelling;
  if (!c.valid || c.path != database || c.separator != filSeparator()) {
    c.real = absoluteRealCase(database);
    c.path = database;
    c.separator = filSeparator();
    c.valid = true;
  }
  return c.real;
}

}  // namespace

void qdb_pDatabaseSet(const char *path, int language, int multiLanguage) {
  char *absolute = filMakeAbsFile(path);  // null for a null or empty path
  memFree(databasePath, "qdb_pDatabaseSet");
  databasePath = absolute;
  databaseLanguage = absolute ? language : 0;
  databaseML = absolute && multiLanguage ? 1 : 0;
  databaseSpelling.valid = false;  // another database, or the same one looked at afresh
}

const char *qdb_pDatabasePath() { return databasePath; }
int qdb_pDatabaseLanguage() { return databaseLanguage; }
int qdb_pDatabaseIsML() { return databaseML; }

// --- names ---

const char *qdb_pRelativeName(const char *name, const char *reference, int climb) {
  if (name == nullptr || *name == '\0') return nullptr;
  return qdb_pRelativeNameOfReal(absoluteRealCase(name).c_str(), reference, climb);
}

const char *qdb_pRelativeNameOfReal(const char *realName, const char *reference, int climb) {
  const std::string n = realName ? realName : "";
  std::string r;
  if (reference == nullptr) {
    const char *database = qdb_pDatabasePath();
    if (database && *database) r = databaseRealCase(database);
  } else if (*reference) {
    r = absoluteRealCase(reference);
  }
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
  // Built apart first: a caller may pass the buffer's previous contents back in.
  relativeBuffer = std::move(result);
  return relativeBuffer.c_str();
}

const char *qdb_pAbsoluteName(const char *name) {
  if (name == nullptr || *name == '\0') return nullptr;
  if (filNameIsAbs(name)) {
    std::string copy(name);  // the name may be the buffer itself
    absoluteBuffer = std::move(copy);
    return absoluteBuffer.c_str();
  }
  const char *database = qdb_pDatabasePath();
  std::string joined;
  if (database) {
    // The folder of the database, worked out once per database: every file added at a read comes here.
    static std::string cachedPath, cachedFolder;
    static char cachedSeparator = 0;
    if (cachedPath != database || cachedSeparator != filSeparator()) {
      char *directory = nullptr;
      filNameBase(database, &directory);
      cachedPath = database;
      cachedSeparator = filSeparator();
      cachedFolder.assign(directory ? directory : "").push_back(cachedSeparator);
      memFree(directory, "qdb_pAbsoluteName");
    }
    joined = cachedFolder;
  } else {
    const char *cwd = filCwd();  // no database: the current directory stands in
    joined.assign(cwd ? cwd : "").push_back(filSeparator());
  }
  joined.append(name);
  char *standard = filNameStd(joined.c_str(), 1, nullptr);
  absoluteBuffer = standard ? standard : "";
  memFree(standard, "qdb_pAbsoluteName");
  return absoluteBuffer.c_str();
}
