// A probe of the C preprocessor, not shipped: it makes a temporary C/C++
// project with the include folders, definitions and main files given, runs
// the analysis over it and prints, per file read, the inactive line ranges
// the recorder heard of and, with -tokens, the token stream.
//
//   pp_dump [-I dir] [-isystem dir] [-D def|@file] [-tokens] file...
//
// Output: "file <n> <name>" when the n-th file read begins (an include read
// again begins again), "inactive <n> <first> <last>", "token <code> <line>
// <column> <text>", "missing <including> <line> <name>", "error <code> <name>".
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/driver.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/pp/record_ops.h"
#include "analyse_c/run_parts.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"

namespace {

bool printTokens = false;
std::vector<std::string> fileNames;  // by handle - 1

DeclFile *begin(const char *path) {
  fileNames.emplace_back(path ? path : "");
  std::printf("file %zu %s\n", fileNames.size(), path ? path : "");
  return reinterpret_cast<DeclFile *>(fileNames.size());
}

void message(int code, const char *file, int line, float, const char *text) {
  if (code == QORC_MSG_MISSING_INCLUDE || code == QORC_MSG_MISSING_INCLUDE_IGNORED)
    std::printf("missing %s %d %s\n", file ? file : "", line, text ? text : "");
  else if (code == QORC_MSG_OPEN_FILE_ERROR || code == QORC_MSG_MACRO_FILE_ERROR || code == QORC_MSG_BAD_INCLUDE_PATH)
    std::printf("error %d %s\n", code, file ? file : text ? text : "");
}

std::vector<const char *> pointers(const std::vector<std::string> &texts) {
  std::vector<const char *> p;
  for (const std::string &t : texts) p.push_back(t.c_str());
  p.push_back(nullptr);
  return p;
}

std::string absolute(const std::string &path) { return std::filesystem::absolute(path).lexically_normal().string(); }

DeclFile *codeFileBegin(const char *path, int, int) { return begin(path); }
DeclFile *includeFileBegin(DeclEntity *, const char *path, DeclFile *, int, int) { return begin(path); }
void inactiveLines(int first, int last, DeclFile *file) {
  std::printf("inactive %zu %d %d\n", reinterpret_cast<size_t>(file), first, last);
}

// The parser's place: the preprocessor's tokens straight, without the lexer.
void parseFile() {
  int line, column, length, code;
  const char *text;
  DeclFile *file;
  while ((code = ppToken(&line, &column, &text, &length, &file)) != 0)
    if (printTokens) std::printf("token %d %d %d %.*s\n", code, line, column, length, text);
}

// The recorder's file records print; what the preprocessor and the reader of inactive text hand it besides
// is not printed. The metrics are the real ones.
void standIn() {
  PpRecordOps record = ppRecordOpsDefault();
  record.codeFileBegin = codeFileBegin;
  record.includeFileBegin = includeFileBegin;
  record.includeFileEnd = [] {};
  record.includeCached = [](const char *) { return 1; };
  record.refInclude = [](const char *, int, int, DeclFile *, int, int) -> DeclEntity * { return nullptr; };
  record.refNamed = [](int, int, const char *, int, int, DeclFile *, int) -> DeclEntity * { return nullptr; };
  record.inactiveLines = inactiveLines;
  record.macroDefine = [](const char *, const char *, const char *, int, int, int, DeclFile *) -> DeclEntity * {
    return nullptr;
  };
  record.refMacro = [](int, const char *, int, int, DeclFile *, int, int, const char *, int) {};
  record.refMacroDefine = [](DeclEntity *, const char *, int, int, DeclFile *, int) -> DeclEntity * {
    return nullptr;
  };
  record.macroExpansionAdd = [](DeclFile *, const char *, const char *, int, int) {};
  record.refAsm = [](int, int, const char *, int, int, DeclFile *, int) {};
  record.refInactive = [](const char *, int, int, DeclFile *) {};
  ppRecordOpsSet(record);
  QorcRunParts parts = qorcRunPartsDefault();
  parts.parsFile = parseFile;
  parts.parsReset = [] {};
  qorcRunPartsSet(parts);
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> includes, systems, defines, files;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pp_dump: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "-I")
      includes.push_back(absolute(value()));
    else if (a == "-isystem")
      systems.push_back(absolute(value()));
    else if (a == "-D")
      defines.push_back(value());
    else if (a == "-tokens")
      printTokens = true;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: pp_dump [-I dir] [-isystem dir] [-D def|@file] [-tokens] file...\n");
      return 2;
    } else
      files.push_back(absolute(a));
  }
  if (files.empty()) {
    std::fprintf(stderr, "pp_dump: no main file\n");
    return 2;
  }
  char pattern[] = "/tmp/pp_dump-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("pp_dump");
    return 1;
  }
  std::string folder = pattern;
  std::string db = folder + "/probe.qdb";
  qorvexStart(argv[0]);
  standIn();
  int status = qdbDbCreate(db.c_str(), 4);
  if (status == QDB_OK) status = qdbDbOpen(db.c_str());
  if (status != QDB_OK) {
    std::fprintf(stderr, "pp_dump: cannot make the project (%d)\n", status);
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::vector<const char *> p = pointers(files);
  cProjSetSources(p.data(), int(files.size()));
  p = pointers(includes);
  cProjSetIncludes(p.data(), int(includes.size()), nullptr);
  p = pointers(defines);
  cProjSetDefines(p.data(), int(defines.size()), nullptr);
  std::string systemList;
  for (const std::string &s : systems) systemList += (systemList.empty() ? "" : ";") + s;
  cProjSetCompilerInclude(systemList.empty() ? nullptr : systemList.c_str());
  cProjSetStoreMacroFinalExpansionRefs(1);
  cProjWrite();
  status = qorcParse(message, 1, nullptr);
  std::fflush(stdout);
  qdbDbClose();
  std::filesystem::remove_all(folder);
  return status == QDB_OK ? 0 : 1;
}
