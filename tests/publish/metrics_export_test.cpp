// The comma-separated metrics export: goldens of a small C++ project and of
// an Ada project written through the writer, the options that shape the
// columns, names a spreadsheet would misread, standard output, progress,
// cancel from the host and from the database's abort handler, and the run
// operations of both analysers with the project's Export* keys.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "analyse_c/driver.h"
#include "analyse_c/host_callback.h"
#include "project/ada_settings.h"
#include "project/c_report_settings.h"
#include "publish/csv.h"
#include "publish/export/metrics_export.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "tests/analyse_c/host_log.h"
#include "tests/publish/ada_report_fixture.h"
#include "tests/publish/csv_reader.h"
#include "tests/qdb/db_fixture.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

const std::string kGoldens = std::string(QORVEX_TEST_FIXTURES) + "/export/";

void selectCMetrics(std::vector<const char *> names) { cProjSetMetrics(names.data(), int(names.size())); }

class CExport : public ::testing::Test {
 protected:
  DbFixture db{4};

  void SetUp() override {
    HostLog::clear();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_METRICS_EXPORT);
    cMetricsExportSetFullFilenames(0);
    cMetricsExportSetFuncFilenames(0);
    cMetricsExportSetTitles(1);
    selectCMetrics({"CountLine", "RatioCommentToCode"});
  }
  void TearDown() override {
    qorcClearMsgFunc();
    HostLog::clear();
  }

  std::string out(const std::string &name) const { return db.path(name); }

  void metric(QdbWEntity *entity, const char *name, double value) {
    QdbMetric *m = qdbMetricLookup(name);
    ASSERT_NE(m, nullptr) << name;
    qdbWriteMetric(entity, m, value);
  }

  // src/a.cpp defines zeta, Alpha, Widget::draw, class Widget, struct Point and union Cell, calls an
  // unresolved function and names an unknown class; inc/a.h declares a helper; src/b.cpp defines alpha
  // and a helper of its own.
  void writeProject() {
    db.begin();
    QdbWEntity *a = db.file("src/a.cpp", "c code file");
    QdbWEntity *zeta = db.entity("zeta", "c function");
    db.ref(a, zeta, "c define", 3);
    QdbWEntity *alpha = db.entity("Alpha", "c function");
    db.ref(a, alpha, "c define", 9);
    QdbWEntity *widget = db.entity("Widget", "c class type");
    db.ref(a, widget, "c define", 12);
    QdbWEntity *draw = db.entity("draw", "c public member function", widget, "Widget::draw");
    db.ref(widget, draw, "c define", 14);
    db.ref(a, db.entity("Point", "c struct type"), "c define", 20);
    db.ref(a, db.entity("Cell", "c union type"), "c define", 24);
    db.ref(zeta, db.entity("gone", "c unresolved function"), "c call", 4);
    db.ref(zeta, db.entity("Mystery", "c unknown class type"), "c use", 5);
    metric(zeta, "CountLine", 6);
    metric(alpha, "CountLine", 3);
    metric(draw, "CountLine", 2);
    metric(a, "CountLine", 30);
    metric(a, "CountLineCode", 24);
    metric(a, "CountLineComment", 8);
    db.endFile();
    QdbWEntity *h = db.file("inc/a.h", "c header file");
    QdbWEntity *helper = db.entity("helper", "c function");
    db.ref(h, helper, "c declare", 2);
    metric(h, "CountLine", 4);
    db.endFile();
    QdbWEntity *b = db.file("src/b.cpp", "c code file");
    db.ref(b, db.entity("alpha", "c function"), "c define", 1);
    db.ref(b, db.entity("helper", "c function"), "c define", 5);
    metric(b, "CountLine", 9);
    metric(b, "CountLineCode", 9);
    db.endFile();
    db.end();
  }

  // A project of count functions f0000 ... in one file.
  void writeFunctions(int count) {
    db.begin();
    QdbWEntity *file = db.file("many.c", "c code file");
    char name[16];
    for (int i = 0; i < count; i++) {
      snprintf(name, sizeof name, "f%04d", i);
      QdbWEntity *f = db.entity(name, "c function");
      db.ref(file, f, "c define", i + 1);
      metric(f, "CountLine", i);
    }
    db.endFile();
    db.end();
  }

  static std::vector<HostEvent> progress() {
    std::vector<HostEvent> found;
    for (const HostEvent &e : HostLog::events)
      if (e.code == QORC_MSG_PROGRESS) found.push_back(e);
    return found;
  }
};

TEST_F(CExport, GoldenWithTheFileColumn) {
  writeProject();
  cMetricsExportSetFuncFilenames(1);
  std::string path = out("metrics.csv");
  ASSERT_EQ(cMetricsExport(path.c_str()), 0);
  // Functions, classes, structs and unions, code files, header files; each group by name without case,
  // equal names by entity id (Alpha before alpha; the helper that a.h declares before the one b.cpp
  // defines, whose file it has); the unresolved function and the unknown class nowhere. The class's
  // count of lines is its members'.
  EXPECT_EQ(readFile(path), readFile(kGoldens + "c_metrics.csv"));
}

TEST_F(CExport, FullFileNamesNameFilesAndTheFileColumnByPath) {
  writeProject();
  cMetricsExportSetFuncFilenames(1);
  cMetricsExportSetFullFilenames(1);
  selectCMetrics({"CountLine"});
  std::string path = out("metrics.csv");
  ASSERT_EQ(cMetricsExport(path.c_str()), 0);
  Rows rows = readCsv(readFile(path));
  std::vector<std::string> helper, files;
  for (const auto &row : rows) {
    if (row[1] == "helper") helper = row;
    if (row[0] == "CodeFile" || row[0] == "HeaderFile") files.push_back(row[1] + "|" + row[2]);
  }
  EXPECT_EQ(helper, (std::vector<std::string>{"Function", "helper", db.path("src/b.cpp"), "0"}));
  std::vector<std::string> expected = {db.path("src/a.cpp") + "|", db.path("src/b.cpp") + "|", db.path("inc/a.h") + "|"};
  EXPECT_EQ(files, expected);
}

TEST_F(CExport, ColumnsFollowTheOptions) {
  writeProject();
  struct Case {
    const char *name;
    int titles, fileColumn;
    std::vector<const char *> metrics;
    std::string first, zeta;
  } cases[] = {
      {"no metric", 1, 1, {"NoSuchMetric"}, "Kind,Name,File", "Function,zeta,a.cpp"},
      {"no metric, no file", 1, 0, {"NoSuchMetric"}, "Kind,Name", "Function,zeta"},
      {"no header", 0, 0, {"CountLine"}, "Function,Alpha,3", "Function,zeta,6"},
      {"unknown names skipped", 1, 0, {"Bogus", "CountLine"}, "Kind,Name,CountLine", "Function,zeta,6"},
  };
  for (const Case &c : cases) {
    cMetricsExportSetTitles(c.titles);
    cMetricsExportSetFuncFilenames(c.fileColumn);
    selectCMetrics(c.metrics);
    std::string path = out("columns.csv");
    ASSERT_EQ(cMetricsExport(path.c_str()), 0) << c.name;
    std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first) << c.name;
    EXPECT_NE(text.find("\n" + c.zeta + "\n"), std::string::npos) << c.name << "\n" << text;
  }
}

TEST_F(CExport, NamesComeBackFromACsvReader) {
  const char *names[] = {"operator,", "a\"b", "two\nlines", "=SUM(A1)", "plain"};
  db.begin();
  QdbWEntity *file = db.file("odd.cpp", "c code file");
  int line = 1;
  for (const char *name : names) db.ref(file, db.entity(name, "c function"), "c define", line++);
  db.endFile();
  db.end();
  cMetricsExportSetFuncFilenames(1);
  std::string path = out("odd.csv");
  ASSERT_EQ(cMetricsExport(path.c_str()), 0);
  Rows rows = readCsv(readFile(path));
  ASSERT_FALSE(rows.empty());
  std::vector<std::string> read;
  for (const auto &row : rows) {
    EXPECT_EQ(row.size(), rows[0].size()) << row[1];
    if (row[0] == "Function") read.push_back(row[1]);
  }
  // By name without case: '"' < '=' < 'a' < 'o' < 'p' < 't'.
  EXPECT_EQ(read, (std::vector<std::string>{"'=SUM(A1)", "a\"b", "operator,", "plain", "two\nlines"}));
}

TEST_F(CExport, WithoutAFileNameOnlyTheRowsGoToStandardOutput) {
  writeProject();
  std::string path = out("same.csv");
  ASSERT_EQ(cMetricsExport(path.c_str()), 0);
  HostLog::clear();
  testing::internal::CaptureStdout();
  int status = cMetricsExport(nullptr);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(printed, readFile(path));
  for (const HostEvent &e : HostLog::events) EXPECT_EQ(e.code, QORC_MSG_PROGRESS);
}

TEST_F(CExport, AFileThatCannotBeCreatedWritesNothing) {
  writeProject();
  std::string path = out("missing/metrics.csv");
  EXPECT_EQ(cMetricsExport(path.c_str()), 29);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(HostLog::events.empty());
}

// A disk that takes no byte (/dev/full fails every write that empties the file's buffer): the export
// fails as one that could not write, not as a finished one.
TEST_F(CExport, AFileThatCannotBeWrittenIsAFailure) {
  writeFunctions(250);  // more than one buffer's worth: a write fails before the close
  EXPECT_EQ(cMetricsExport("/dev/full"), QDB_REPORT_UNABLE_WRITE);
}

TEST(CsvWriterFailures, WritesAndCloseAreChecked) {
  {
    CsvWriter csv(std::string("/dev/full"));
    EXPECT_EQ(csv.error(), 0);  // created; nothing written yet
    csv.text("a");
    csv.endRow();
    EXPECT_EQ(csv.close(), 1);
    EXPECT_EQ(csv.errorNumber(), ENOSPC);
    EXPECT_EQ(csv.close(), 1);  // later calls answer the same
  }
  TempDir dir;
  CsvWriter whole(dir.at("t.csv"));
  whole.number(1);
  whole.real(2.5);
  whole.endRow();
  EXPECT_EQ(whole.close(), 0);
  EXPECT_EQ(readFile(dir.at("t.csv")), "1,2.50\n");
  CsvWriter missing(dir.at("no/t.csv"));
  EXPECT_EQ(missing.error(), 1);
  EXPECT_EQ(missing.close(), 1);
}

TEST_F(CExport, ProgressFromRowZeroToTheTotalAndTheEnd) {
  writeFunctions(250);
  ASSERT_EQ(cMetricsExport(out("many.csv").c_str()), 0);
  std::vector<HostEvent> events = progress();
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front().line, 0);
  EXPECT_EQ(events.front().fraction, 0.0f);
  EXPECT_EQ(events.back().line, 0);
  EXPECT_EQ(events.back().fraction, -1.0f);
  const int total = 250 + 1 + 1;  // the functions, the file, the header
  EXPECT_EQ(events[events.size() - 2].line, total);
  EXPECT_EQ(events[events.size() - 2].fraction, 1.0f);
  for (size_t i = 1; i + 1 < events.size(); i++) {
    EXPECT_LE(events[i].line - events[i - 1].line, 100) << i;
    EXPECT_GT(events[i].line, events[i - 1].line) << i;
    EXPECT_FLOAT_EQ(events[i].fraction, float(events[i].line) / float(total)) << i;
  }
}

TEST_F(CExport, ProgressOfAnExportWithoutRows) {
  // No entity and no header: the total is 0, and the fraction of row 0 is 0.0, never a non-number.
  cMetricsExportSetTitles(0);
  ASSERT_EQ(cMetricsExport(out("empty.csv").c_str()), 0);
  EXPECT_EQ(readFile(out("empty.csv")), "");
  std::vector<HostEvent> events = progress();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].line, 0);
  EXPECT_EQ(events[0].fraction, 0.0f);
  EXPECT_EQ(events[1].fraction, -1.0f);
}

// Every row of a cancelled export is whole, and none follows the cancel.
void expectWholeRows(const std::string &text, size_t columns, size_t rowsBeforeCancel) {
  Rows rows = readCsv(text);
  EXPECT_EQ(rows.size(), rowsBeforeCancel);
  for (const auto &row : rows) EXPECT_EQ(row.size(), columns) << row[1];
}

TEST_F(CExport, CancelFromTheHostKeepsTheRowsWritten) {
  writeFunctions(250);
  int cancelledAt = -1;
  HostLog::reaction = [&](const HostEvent &e) {
    if (e.code == QORC_MSG_PROGRESS && e.line >= 100 && cancelledAt < 0) {
      cancelledAt = e.line;
      EXPECT_EQ(qorcCancel(), QORC_MODE_METRICS_EXPORT);
    }
  };
  std::string path = out("cancel.csv");
  EXPECT_EQ(cMetricsExport(path.c_str()), 32);
  ASSERT_GT(cancelledAt, 0);
  expectWholeRows(readFile(path), 4, size_t(cancelledAt));
  EXPECT_EQ(progress().back().fraction, -1.0f);
  EXPECT_EQ(cMetricsExport(path.c_str()), 0);  // the next run starts afresh
}

int64_t clockValue = 0;
int64_t nextSecond() { return ++clockValue; }
int stopAlways() { return 1; }

TEST_F(CExport, TheRunRegistersTheCancelAsAbortHandlerOnlyWhileItRuns) {
  writeFunctions(250);
  std::string path = out("abort.csv");
  cProjSetExportMetricsFile(path.c_str());
  int abortedAt = -1;
  HostLog::reaction = [&](const HostEvent &e) {
    if (e.code == QORC_MSG_PROGRESS && e.line >= 100 && abortedAt < 0) {
      abortedAt = e.line;
      EXPECT_EQ(qdb_AbortCheck(), 1);  // the user's stop reaches the database's handlers
    }
  };
  qdb_AbortClockSet(nextSecond);
  qdbSetAbortCallback(stopAlways);
  EXPECT_EQ(qorcMetricsExport(HostLog::callback), 32);
  ASSERT_GT(abortedAt, 0);
  expectWholeRows(readFile(path), 4, size_t(abortedAt));

  // Afterwards the handler is gone, also after a file that cannot be created.
  cProjSetExportMetricsFile(out("missing/abort.csv").c_str());
  EXPECT_EQ(qorcMetricsExport(HostLog::callback), 29);
  qorcSetMsgFunc(HostLog::callback, QORC_MODE_METRICS_EXPORT);
  abortedAt = -1;
  EXPECT_EQ(cMetricsExport(path.c_str()), 0);
  EXPECT_GT(abortedAt, 0);
  qdbSetAbortCallback(nullptr);
  qdb_AbortClockSet(nullptr);
}

TEST_F(CExport, TheRunTakesTheProjectsKeys) {
  writeProject();
  std::string path = out("keys.csv");
  cProjSetExportMetricsFile(path.c_str());
  cProjSetExportMetricsFuncFilenames(1);
  cProjSetExportMetricsTitles(1);
  EXPECT_EQ(qorcMetricsExport(HostLog::callback), 0);
  EXPECT_EQ(readFile(path), readFile(kGoldens + "c_metrics.csv"));
  EXPECT_EQ(qorcMsgMode(), QORC_MODE_NONE);
  cProjSetExportMetricsTitles(0);
  cProjSetExportMetricsFuncFilenames(0);
  cProjSetExportMetricsFullFilenames(1);
  EXPECT_EQ(qorcMetricsExport(HostLog::callback), 0);
  std::string text = readFile(path);
  EXPECT_EQ(text.rfind("Function,Alpha,3,", 0), 0u) << text;
  EXPECT_NE(text.find("\nCodeFile," + db.path("src/a.cpp") + ","), std::string::npos) << text;
}

// --- Ada ---

class AdaExport : public AdaReportTest {
 protected:
  void SetUp() override {
    AdaReportTest::SetUp();
    fs::create_directories(out(""));
    qorada_SetCallbacks(recordAdaMessage, QORADA_PHASE_METRICS);
    qorada_SetCancelHook(QORADA_PHASE_METRICS, adaMetricsExportCancel);
    adaMetricsExportSetFullFilenames(0);
    adaMetricsExportSetFuncFilenames(1);
    adaMetricsExportSetFuncLines(1);
    adaMetricsExportSetTitles(1);
    std::vector<const char *> metrics = {"CountLine", "RatioCommentToCode"};
    adaProjSetMetrics(metrics.data(), int(metrics.size()));
  }
  void TearDown() override {
    qorada_SetCancelHook(QORADA_PHASE_METRICS, nullptr);
    AdaReportTest::TearDown();
  }

  void metric(QdbWEntity *entity, const char *name, double value) { qdbWriteMetric(entity, qdbMetricLookup(name), value); }
  // An entity visible to other files: its dotted long name is its external name too.
  QdbWEntity *library(const char *longName, const char *kind, QdbWEntity *parent) {
    const char *dot = strrchr(longName, '.');
    return db.entity(dot ? dot + 1 : longName, kind, parent, longName, nullptr, longName);
  }

  // shapes.ads: package Shapes with procedure Draw, function Area (no body) and a task Worker in its
  // private part; shapes.adb: the bodies of Shapes and Draw; main.adb: procedure Main, an instance
  // Int_IO of a generic package IO; standard.ads, of the library Standard: function Image.
  void writeProject() {
    qdb_pFileAdd(db.path("standard.ads").c_str());
    QdbWEntity *spec = beginFile("shapes.ads");
    QdbWEntity *shapes = library("Shapes", "Ada Package", nullptr);
    QdbWEntity *draw = library("Shapes.Draw", "Ada Procedure", shapes);
    ref(shapes, spec, "Ada Declarein Spec File", 1);
    ref(draw, shapes, "Ada Declarein Spec", 3);
    unit("Area", "Ada Function", 4, shapes, "Ada Declarein Spec", "Shapes.Area");
    QdbWEntity *worker = unit("Worker", "Ada Task", 8, shapes, "Ada Declarein Private", "Shapes.Worker");
    metric(spec, "CountLine", 10);
    metric(spec, "CountLineCode", 8);
    metric(spec, "CountLineComment", 2);
    metric(worker, "CountLine", 1);
    metric(shapes, "CountLine", 12);
    metric(draw, "CountLine", 5);
    endFile();
    QdbWEntity *body = beginFile("shapes.adb");  // the units again: their external names join them
    shapes = library("Shapes", "Ada Package", nullptr);
    draw = library("Shapes.Draw", "Ada Procedure", shapes);
    ref(shapes, body, "Ada Declarein Body File", 1);
    ref(draw, shapes, "Ada Declarein Body", 3);
    endFile();
    beginFile("main.adb");
    QdbWEntity *main = unit("Main", "Ada Procedure", 2, nullptr, "Ada Declarein Body File");
    QdbWEntity *io = unit("IO", "Ada Package", 1);
    QdbWEntity *instance = unit("Int_IO", "Ada Package", 4, main, "Ada Declarein Instance", "Main.Int_IO");
    ref(instance, io, "Ada Instanceof", 4);
    metric(main, "CountLine", 7);
    endFile();
    beginFile("standard.ads");
    unit("Image", "Ada Function", 1, nullptr, "Ada Declarein Body File");
    finish();
    qdb_lProjectSetLibrary(db.path("standard.ads").c_str(), "Standard");
  }
};

TEST_F(AdaExport, Golden) {
  writeProject();
  std::string path = out("ada.csv");
  ASSERT_EQ(adaMetricsExport(path.c_str()), 0);
  // Kinds by their short names; Area (no body), Int_IO (an instance) and all of Standard left out; files
  // with empty places; Shapes at its spec, Worker in the private part.
  EXPECT_EQ(readFile(path), readFile(kGoldens + "ada_metrics.csv"));
}

TEST_F(AdaExport, ThePlaceColumnsAndFullNames) {
  writeProject();
  struct Case {
    int files, lines, full;
    std::string header, draw;
  } cases[] = {
      {0, 0, 0, "Kind,Name,CountLine,RatioCommentToCode", "Procedure,Shapes.Draw,5,0.00"},
      {1, 0, 0, "Kind,Name,File,CountLine,RatioCommentToCode", "Procedure,Shapes.Draw,shapes.ads,5,0.00"},
      {0, 1, 0, "Kind,Name,Line,CountLine,RatioCommentToCode", "Procedure,Shapes.Draw,3,5,0.00"},
      {1, 1, 1, "Kind,Name,File,Line,CountLine,RatioCommentToCode",
       "Procedure,Shapes.Draw," + db.path("shapes.ads") + ",3,5,0.00"},
  };
  for (const Case &c : cases) {
    adaMetricsExportSetFuncFilenames(c.files);
    adaMetricsExportSetFuncLines(c.lines);
    adaMetricsExportSetFullFilenames(c.full);
    std::string path = out("columns.csv");
    ASSERT_EQ(adaMetricsExport(path.c_str()), 0);
    std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.header);
    EXPECT_NE(text.find("\n" + c.draw + "\n"), std::string::npos) << text;
  }
  EXPECT_NE(readFile(out("columns.csv")).find("\nFile," + db.path("main.adb") + ",,,"), std::string::npos);
}

TEST_F(AdaExport, ProgressGoesThroughTheAdaChannel) {
  writeProject();
  ASSERT_EQ(adaMetricsExport(out("ada.csv").c_str()), 0);
  std::vector<AdaMessage> progress = messages(QORADA_MSG_PROGRESS);
  ASSERT_EQ(progress.size(), 3u);  // row 0, the total (8 rows and the header), the end
  EXPECT_EQ(progress[0].line, 0);
  EXPECT_EQ(progress[1].line, 9);
  EXPECT_EQ(progress[1].fraction, 1.0f);
  EXPECT_EQ(progress[2].fraction, -1.0f);
  EXPECT_EQ(adaMetricsExport(out("missing/ada.csv").c_str()), 29);
  EXPECT_EQ(messages(QORADA_MSG_PROGRESS).size(), 3u);
}

// A host that cancels through the Ada host's cancel once the export has written 100 rows.
struct CancellingAdaHost {
  static inline int cancelledAt = -1, messages = 0;
  static void callback(int code, const char *file, int line, float fraction, const char *text) {
    messages++;
    recordAdaMessage(code, file, line, fraction, text);
    if (code == QORADA_MSG_PROGRESS && line >= 100 && cancelledAt < 0) {
      cancelledAt = line;
      qorada_Abort();
    }
  }
};

TEST_F(AdaExport, TheRunTakesTheKeysAndTheHostsCancelStopsBeforeTheNextRow) {
  QdbWEntity *file = beginFile("many.adb");
  char name[16];
  for (int i = 0; i < 250; i++) {
    snprintf(name, sizeof name, "P%04d", i);
    QdbWEntity *p = unit(name, "Ada Procedure", i + 1, nullptr, "Ada Declarein Body File");
    metric(p, "CountLine", i);
  }
  (void)file;
  finish();
  std::string path = out("keys.csv");
  adaProjSetExportMetricsFile(path.c_str());
  adaProjSetExportMetricsFuncFilenames(1);
  adaProjSetExportMetricsFuncLines(0);
  adaProjSetExportMetricsTitles(1);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  qorada_SetCancelHook(QORADA_PHASE_METRICS, nullptr);
  CancellingAdaHost::cancelledAt = -1;
  EXPECT_EQ(qoradaMetricsExport(CancellingAdaHost::callback), 32);
  ASSERT_GT(CancellingAdaHost::cancelledAt, 0);
  Rows rows = readCsv(readFile(path));
  EXPECT_EQ(rows.size(), size_t(CancellingAdaHost::cancelledAt));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Kind", "Name", "File", "CountLine", "RatioCommentToCode"}));
  for (const auto &row : rows) EXPECT_EQ(row.size(), 5u) << row[1];  // no row without its values

  // The callback and the metrics phase are taken down again.
  int before = CancellingAdaHost::messages;
  qorada_MsgProgress(1, 0.5f);
  EXPECT_EQ(CancellingAdaHost::messages, before);
  qorada_ClearStop();
  qorada_Abort();
  EXPECT_EQ(qorada_Stopped(), 0);

  // Without a cancel the whole file is written: the header, the file and the 250 procedures.
  CancellingAdaHost::cancelledAt = 1000;
  EXPECT_EQ(qoradaMetricsExport(CancellingAdaHost::callback), 0);
  EXPECT_EQ(readCsv(readFile(path)).size(), 252u);
}

}  // namespace
