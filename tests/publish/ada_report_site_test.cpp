// The whole Ada report site, through qoradaReport and through a publishing
// run with the analysis reports on, in every page mode: no dead link
// (REPEATSUBTREE links and their anchors included), a clean HTML check, Ada
// operator names shown as text, and a browser that opens the frameset, a
// tree page and an annotated page without a console error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/ada_settings.h"
#include "publish/reports/ada_reports.h"
#include "qdb/index/entity.h"
#include "tests/publish/ada_report_fixture.h"
#include "tests/publish/publish_fixture.h"
#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// An Ada project on disk: a package with three operators and a generic instance, a main procedure with
// a call tree whose subtree repeats, withs (one not needed) and unused entities.
// An entity that other files name too: they join by its external name, its long name.
QdbWEntity *global(DbFixture &db, const char *name, const char *kind, QdbWEntity *parent = nullptr,
                   const char *longName = nullptr) {
  return db.entity(name, kind, parent, longName, nullptr, longName ? longName : name);
}

void adaProject(DbFixture &db) {
  writeFile(db.path("ops.ads"),
            "package Ops is\n"
            "   function \"&\" (L, R : Integer) return Integer;\n"
            "   function \"<\" (L, R : Integer) return Boolean;\n"
            "   function \"=\" (L, R : Integer) return Boolean;\n"
            "   procedure Shared;\n"
            "   procedure Leaf;\n"
            "   type Unused_Type is range 0 .. 1;\n"
            "end Ops;\n");
  writeFile(db.path("main.adb"),
            "with Ops;\n"
            "with Extra;\n"
            "procedure Main is\n"
            "   X : Integer := Ops.\"&\" (1, 2);\n"
            "begin\n"
            "   Ops.Shared;\n"
            "   Second;\n"
            "end Main;\n");
  writeFile(db.path("second.adb"), "with Ops;\nprocedure Second is\nbegin\n   Ops.Shared;\nend Second;\n");
  db.begin();
  QdbWEntity *ops = db.file("ops.ads", "Ada File");
  QdbWEntity *pkg = global(db, "Ops", "Ada Package");
  db.ref(pkg, ops, "Ada Declarein Spec File", 1);
  const char *names[] = {"\"&\"", "\"<\"", "\"=\""};
  for (int i = 0; i < 3; i++) {
    QdbWEntity *op = db.entity(names[i], "Ada Function", pkg, (std::string("Ops.") + names[i]).c_str());
    db.ref(op, pkg, "Ada Declarein Spec", 2 + i);
  }
  QdbWEntity *shared = global(db, "Shared", "Ada Procedure", pkg, "Ops.Shared");
  db.ref(shared, pkg, "Ada Declarein Spec", 5);
  QdbWEntity *leaf = db.entity("Leaf", "Ada Procedure", pkg, "Ops.Leaf");
  db.ref(leaf, pkg, "Ada Declarein Spec", 6);
  db.ref(shared, leaf, "Ada Call", 5);
  QdbWEntity *unusedType = db.entity("Unused_Type", "Ada Type", pkg, "Ops.Unused_Type");
  db.ref(unusedType, pkg, "Ada Declarein Spec", 7);
  db.endFile();
  QdbWEntity *main = db.file("main.adb", "Ada File");
  pkg = global(db, "Ops", "Ada Package");  // the entities of other files, named again in this one
  shared = global(db, "Shared", "Ada Procedure", pkg, "Ops.Shared");
  QdbWEntity *run = db.entity("Main", "Ada Procedure");
  db.ref(run, main, "Ada Declarein Body File", 3);
  QdbWEntity *extra = db.entity("Extra", "Ada Package");
  QdbWEntity *x = db.entity("X", "Ada Object", run, "Main.X", "Integer");
  db.ref(x, run, "Ada Declarein Body", 4);
  db.ref(run, pkg, "Ada With Spec", 1);
  db.ref(run, extra, "Ada With Spec", 2);
  db.ref(run, pkg, "Ada Withaccess", 6);
  db.ref(run, pkg, "Ada Dot", 6);
  db.ref(run, shared, "Ada Call", 6);
  db.ref(run, global(db, "Second", "Ada Procedure"), "Ada Call", 7);
  db.endFile();
  QdbWEntity *second = db.file("second.adb", "Ada File");
  pkg = global(db, "Ops", "Ada Package");
  shared = global(db, "Shared", "Ada Procedure", pkg, "Ops.Shared");
  QdbWEntity *sec = global(db, "Second", "Ada Procedure");
  db.ref(sec, second, "Ada Declarein Body File", 2);
  db.ref(sec, pkg, "Ada With Spec", 1);
  db.ref(sec, pkg, "Ada Withaccess", 4);
  db.ref(sec, shared, "Ada Call", 4);
  db.endFile();
  db.end();
}

void everyReportOn() {
  for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 1);
}

void checkSite(const std::string &root) {
  ASSERT_TRUE(std::filesystem::is_directory(root));
  EXPECT_EQ(site_checks::xmllintMessages(root), std::vector<std::string>{});
  EXPECT_EQ(site_checks::deadLinks(root), std::vector<std::string>{});
  bool repeats = false;
  for (const std::string &page : site_checks::pages(root)) repeats = repeats || has(readFile(page), "REPEATSUBTREE</a>");
  EXPECT_TRUE(repeats);
}

class AdaReportSite : public AdaReportTest {};

TEST_F(AdaReportSite, CleanInEveryPageModeThroughTheReportStep) {
  adaProject(db);
  everyReportOn();
  adaProjSetReport(0);
  adaProjSetHtml(1);
  adaProjSetHtmlSplit(2);
  adaProjSetHtmlDir(out("html").c_str());
  for (int scripts : {1, 0})
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE("page mode " + std::to_string(mode) + (scripts ? " with scripts" : " without scripts"));
      std::filesystem::remove_all(out("html"));
      adaProjSetHtmlOption(mode);
      adaProjSetHtmlAllowScripts(scripts);
      EXPECT_EQ(qoradaReport(recordAdaMessage), 0);
      checkSite(out("html"));
    }
  // The operators, escaped as text on their pages.
  std::string dictionary;
  for (const std::string &page : site_checks::pages(out("html")))
    if (page.find("/dictionary_") != std::string::npos) dictionary += readFile(page);
  for (const char *op : {"&quot;&amp;&quot;", "&quot;&lt;&quot;", "&quot;=&quot;"})
    EXPECT_TRUE(has(dictionary, op)) << op;
}

class AdaPublishedReports : public PublishTest {};

TEST_F(AdaPublishedReports, CleanInEveryPageModeThroughThePublisher) {
  open(2);
  adaProject(*db);
  static const FvAnalysers real = {cParseDouble, cReportDouble, cCancelDouble, adaAnalyzeDouble, qoradaReport,
                                   qorada_Abort};
  fv_AnalysersSet(&real);
  rowsOn({FV_ROW_QORREPORTS});
  everyReportOn();
  adaProjSetReport(0);
  adaProjSetHtml(1);
  adaProjSetHtmlSplit(2);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("page mode " + std::to_string(mode));
    std::filesystem::remove_all(out + "/qorreports");  // a run keeps the pages of another mode
    adaProjSetHtmlOption(mode);
    publish();
    checkSite(out + "/qorreports");
  }
  std::string root = out + "/qorreports";
  std::string annotated = root + "/" + std::to_string(qdbEntityId(dbEntity("main.adb"))) + ".html";
  for (const std::string &page : {root + "/index.html", root + "/invtree_0.html", annotated}) {
    ASSERT_TRUE(filExists(page.c_str())) << page;
    site_checks::BrowserRun browser = site_checks::browserCheck(page, db->path("shot.png"));
    if (browser.skipped) SKIP_OR_FAIL_IN_CI(*browser.skipped);
    EXPECT_EQ(browser.errors, std::vector<std::string>()) << page;
  }
}

}  // namespace
