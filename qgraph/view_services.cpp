// The GUI's database open classifies qdbDbOpen's status into a yes or no,
// a note for the caller and the message it shows; formats it can still read
// (older, newer, read-only) open. Closing also forgets which languages' view
// files were read, so views edited meanwhile are read again.
#include "qgraph/view_services.h"

#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "project/ada_settings.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"
#include "qgraph/diagram.h"
#include "qgraph/view_reader.h"

namespace {

std::string htmlDir, htmlIndex, librarySrcDir;

// The path normalised as a file path, kept in the given text.
const char *keepNormal(std::string &kept, const std::string &path) {
  char *normal = filNameStd(path.c_str(), 1, nullptr);
  kept = normal ? normal : "";
  memFree(normal, "maini");
  return kept.c_str();
}

}  // namespace

int mainiDbOpen(const char *fileName, const char **message, int *note) {
  *message = nullptr;
  *note = 0;
  if (fileName == nullptr || *fileName == '\0') return 0;
  switch (qdbDbOpen(fileName)) {
    case QDB_OK:
    case QDB_DB_UNABLE_MODIFY:
    case QDB_DB_UNABLE_WRITE: return 1;
    case QDB_DB_OLD_VERSION: *note = 6; return 1;
    case QDB_DB_UNKNOWN_VERSION: *note = 4; return 1;
    case QDB_DB_CORRUPT:
      *note = 1;
      *message = "Unable to open database.\nDatabase is corrupt";
      return 0;
    default:
      *note = 8;
      *message = "Unable to open database.\nDatabase does not exist or is unreadable.";
      return 0;
  }
}

void mainiDbClose() {
  diagListClear();
  mainiLocatorClear();
  mainiHistoryClear();
  qdbDbClose();
  configForgetLanguages();
}

const char *mainiAppendHtmlDir(const char *directory, const char *name) {
  return keepNormal(htmlDir, std::string(directory ? directory : "") + "/" + (name ? name : "") + "_html");
}

const char *mainiGetHtmlIndex(const char *directory) {
  if (directory == nullptr) return nullptr;
  return keepNormal(htmlIndex, std::string(directory) + "/index.html");
}

const char *mainiGetLibrarySrcDir() {
  if (qdbDbLanguage() != QDB_LANG_ADA) return nullptr;
  const int version = adaProjGetLanguage(nullptr);
  if (version != 1 && version != 2) return nullptr;
  char *built = nullptr;
  zothomeBuildDir(version == 1 ? "conf/qorvex/ada/ada83" : "conf/qorvex/ada/ada95", &built);
  librarySrcDir = built ? built : "";
  memFree(built, "mainiGetLibrarySrcDir");
  return built ? librarySrcDir.c_str() : nullptr;
}

void diagRectFromOffsets(int x, int y, int, int, int left, int top, int right, int bottom, DiagRect *rect) {
  *rect = {x + left, y + top, x + right, y + bottom};
}

const char *mainwx_getLibraryNameString() { return ""; }

int mainiLibraryCount() { return 0; }

const char *mainiLibraryName(int) { return nullptr; }

int mainiLibraryIndex(const char *) { return -1; }

namespace {

// The path below the install home, joined with one separator.
char *belowHome(const std::string &relative) {
  size_t start = relative.find_first_not_of('/');
  char *path = nullptr;
  zothomeBuildFile(relative.c_str() + (start == std::string::npos ? relative.size() : start), &path);
  return path;
}

std::string text(const char *value) { return value ? value : ""; }

}  // namespace

char *mainiSamplePath(const char *language, const char *sample, const char *file) {
  return belowHome("sample/" + text(language) + "/" + text(sample) + "/" + text(file));
}

char *mainiSampleIndex(const char *language, const char *sample) {
  return belowHome("sample/" + text(language) + "/" + text(sample) + "/html/index.html");
}

char *mainiManualIndex(const char *name) { return belowHome("doc/manuals/html/" + text(name) + "/manual/index.html"); }

char *mainiManualPdf(const char *name) { return belowHome("doc/manuals/pdf/" + text(name) + ".pdf"); }

char *mainiQuickstartIndex(const char *name) {
  return belowHome("/doc/manuals/html/" + text(name) + "/quickstart/index.html");
}
