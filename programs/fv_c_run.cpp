// The command-line publisher's database set-up and console. Every failure
// before the publishing run ends the program with status 1 and leaves the
// database as it was; a settings write that fails ends it too, since the run
// would otherwise publish with choices that were never stored.
#include "programs/fv_c_run.h"

#include <optional>
#include <string>

#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "publish/report_table.h"
#include "publish/site/draw_workers.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"

namespace {

struct Console {
  FILE *out = stdout;
  int percentShown = 1;
  int verbosity = 3;
  std::optional<int> percent;            // the last percent kept
  std::optional<std::string> lastText;   // the last printed text (none: a null text)
  int errors = 0;
};

Console console;

// Prints "Error: <text>" for a status; 1 when it is a failure.
int checkStatus(int status, FILE *out) {
  if (status == QDB_OK || status == QDB_DB_OLD_VERSION || status == QDB_DB_UNKNOWN_VERSION) return 0;
  const char *text = fvDbStatusText(status);
  if (text) {
    fprintf(out, "Error: %s\n", text);
  } else {
    fprintf(out, "Error: #%d\n", status);
  }
  fflush(out);
  return 1;
}

}  // namespace

const char *fvDbStatusText(int status) {
  switch (status) {
    case QDB_DB_BUSY: return "database is busy";
    case QDB_DB_CORRUPT: return "database is corrupt";
    case QDB_DB_UNABLE_CREATE: return "unable to create database";
    case QDB_DB_UNABLE_DELETE: return "unable to delete database";
    case QDB_DB_UNABLE_MODIFY: return "unable to modify database";
    case QDB_DB_UNABLE_OPEN: return "unable to open database";
    case QDB_DB_UNABLE_WRITE: return "unable to write database";
    default: return nullptr;
  }
}

int fvConfigureProject(const FvOptions &options, FILE *out) {
  if (checkStatus(qdbDbOpen(options.database.c_str()), out)) {
    qdbDbClose();
    return 1;
  }
  if (options.outputDir) cProjSetFvOutputDir(options.outputDir->c_str());
  const char *outputDir = nullptr;
  if (cProjGetFvOutputDir(&outputDir) != 0 || !outputDir || !*outputDir) {
    fputs("No output directory specified, specify with the -out option\n", out);
    fflush(out);
    qdbDbClose();
    return 1;
  }
  if (options.codeSet) {
    if (*options.codeSet == "all") {
      cProjSetFvCollectionsAll(1);
    } else {
      const char *name = options.codeSet->c_str();
      cProjSetFvCollectionsAll(0);
      cProjSetFvCollectionsSelected(&name, 1);
      if (!options.addFiles.empty()) {
        Collection::Read();  // the sets as stored, so that writing them back keeps the others
        for (const std::string &file : options.addFiles) Collection::AddFile(name, file.c_str());
        Collection::Write();
      }
    }
  }
  if (options.pdfPerFile) cProjSetCrPdfPerFile("1");
  siteDrawWorkersSet(options.workers);
  if (options.codeReview)
    for (int row = 0; row < FV_ROWS; row++)
      if (row != FV_ROW_CODE_REVIEW) cProjSetFvReportEnabled(fvRowTitle(row), 0);
  if (checkStatus(cProjWrite(), out)) {
    qdbDbClose();
    return 1;
  }
  return -1;
}

void fvConsoleReset(const FvOptions &options, FILE *out) {
  console = Console();
  console.out = out;
  console.percentShown = options.percent;
  console.verbosity = options.verbosity;
}

int do_actionsCB(FvMessage message) {
  if (message.type == FV_TYPE_ERROR) console.errors = 1;
  if (console.percentShown && message.percent >= 0 && message.percent <= 100) console.percent = message.percent;
  std::optional<std::string> text;
  if (message.text) text = message.text;
  if (text == console.lastText || message.level > console.verbosity) return 0;
  console.lastText = text;
  if (!text) return 0;
  if (console.percentShown && console.percent) fprintf(console.out, "(%d%%) ", *console.percent);
  fprintf(console.out, "%s\n", text->c_str());
  fflush(console.out);
  return 0;
}

int fvConsoleErrors() { return console.errors; }
