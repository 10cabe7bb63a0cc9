// The Ada HTML reports: the fixed pages, which entities have a dictionary
// anchor, annotated Ada sources, the tree pages with their subtree anchors
// and REPEATSUBTREE links across page modes, one golden page per family in
// page mode 0, and a page that cannot be created. The project has its Ada
// sources on disk: a package with operators, a type, an exception, an
// unused object, a generic instance and a renaming, and a main procedure that withs it and a package it does
// not need (which declares a task), and calls into the package by a dotted
// name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "project/ada_settings.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_reports.h"
#include "qdb/index/entity.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"
#include "tests/publish/ada_report_fixture.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The id is both the anchor of an entity in the pages and, for a file, the name of its source
// page. The entity must already be in the database, so this works only after finish().
std::string id(const char *name) { return std::to_string(qdbEntityId(dbEntity(name))); }

// Goes through the writer, so it has to be called while the update is still open.
void metric(QdbWEntity *entity, const char *name, int value) { qdbWriteMetric(entity, qdbMetricLookup(name), value); }

// The numbers at the right are the lines that project() gives its references; a line added here
// shifts them all, and the golden pages with them. The operators "&" and "<" are there because a
// page must escape them.
const char *const kPkgSource =
    "package Pkg is\n"                                    // 1
    "   procedure Work (Item : in out Integer);\n"         // 2
    "   function \"&\" (L, R : Integer) return Integer;\n"  // 3
    "   function \"<\" (L, R : Integer) return Boolean;\n"  // 4
    "   function \"=\" (L, R : Integer) return Boolean;\n"  // 5
    "   type Color is (Red, Green);\n"                     // 6
    "   Failure : exception;\n"                            // 7
    "   Unused_Flag : Boolean;\n"                          // 8
    "   generic\n"                                         // 9
    "   procedure Swap;\n"                                 // 10
    "   procedure Int_Swap is new Swap;\n"                 // 11
    "   Old_Flag : Boolean renames Unused_Flag;\n"         // 12
    "end Pkg;\n";                                          // 13

const char *const kMainSource =
    "with Pkg;\n"                   // 1
    "with Tasks;\n"                 // 2
    "procedure Main is\n"           // 3
    "   Count : Integer := 0;\n"    // 4
    "begin\n"                       // 5
    "   Pkg.Work (Count);\n"        // 6
    "end Main;\n";                  // 7

const char *const kTasksSource =
    "package Tasks is\n"            // 1
    "   task Worker;\n"             // 2
    "end Tasks;\n";                 // 3

// Adds to the base fixture the project's own report settings, the sample project and access to the
// pages. A test writes its entities, ends the update with finish(), generates, and only then reads
// pages, because ids and files do not exist earlier.
class AdaPages : public AdaReportTest {
 protected:
  void SetUp() override {
    AdaReportTest::SetUp();
    // These settings belong to the process and the tests change them, so each test starts by
    // putting them back. The table ends with a row that has no title.
    for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 1);
    adaProjSetHtmlLinkDotRef(1);
    adaProjSetRepFullnames(0);
    adaProjSetReportAnnotationColors(nullptr, 0);
    adaProjSetHtmlAllowScripts(1);
  }

  // An entity that other files name too: they join by its external name, its long name.
  QdbWEntity *global(const char *name, const char *kind, QdbWEntity *parent = nullptr, const char *longName = nullptr) {
    // For example, Work is written once in pkg.ads and named again in main.adb; both carry the
    // external name "Pkg.Work" and so become one entity. Without a long name the short name
    // serves.
    return db.entity(name, kind, parent, longName, nullptr, longName ? longName : name);
  }
  // Does for an entity that already exists what unit() does for a new one: refers to the container
  // if there is one, otherwise to the current file.
  QdbWEntity *declared(QdbWEntity *entity, int line, QdbWEntity *in = nullptr) {
    ref(entity, in ? in : file, in ? "Ada Declarein Spec" : "Ada Declarein Spec File", line);
    return entity;
  }

  std::string site() const { return out("html"); }
  std::string page(const std::string &name) const { return readFile(site() + "/" + name); }
  std::string sourcePage(const char *file) const { return page(id(file) + ".html"); }
  // One line of an annotated page, from its anchor to the next.
  static std::string line(const std::string &text, int number) {
    size_t from = text.find("<a name=\"" + std::to_string(number) + "\">");
    size_t to = text.find("<a name=\"" + std::to_string(number + 1) + "\">");
    return from == std::string::npos ? "" : text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  }

  void project() {
    // The sources have to be on disk as well, since the annotated pages show their text while the
    // entities only come from the writer.
    writeFile(db.path("pkg.ads"), kPkgSource);
    writeFile(db.path("main.adb"), kMainSource);
    writeFile(db.path("tasks.ads"), kTasksSource);
    beginFile("pkg.ads");
    QdbWEntity *pkg = declared(global("Pkg", "Ada Package"), 1);
    QdbWEntity *work = declared(global("Work", "Ada Procedure", pkg, "Pkg.Work"), 2, pkg);
    unit("\"&\"", "Ada Function", 3, pkg, nullptr, "Pkg.\"&\"");
    unit("\"<\"", "Ada Function", 4, pkg, nullptr, "Pkg.\"<\"");
    unit("\"=\"", "Ada Function", 5, pkg, nullptr, "Pkg.\"=\"");
    unit("Color", "Ada Type", 6, pkg, nullptr, "Pkg.Color");
    unit("Failure", "Ada Exception", 7, pkg, nullptr, "Pkg.Failure");
    QdbWEntity *flag = unit("Unused_Flag", "Ada Object", 8, pkg, nullptr, "Pkg.Unused_Flag", "Boolean");
    QdbWEntity *swap = unit("Swap", "Ada Procedure", 10, pkg, nullptr, "Pkg.Swap");
    // Int_Swap feeds the instantiation page and Old_Flag the renames page; each refers to the
    // entity it stands for.
    ref(unit("Int_Swap", "Ada Procedure", 11, pkg, nullptr, "Pkg.Int_Swap"), swap, "Ada Instanceof", 11);
    ref(unit("Old_Flag", "Ada Object", 12, pkg, nullptr, "Pkg.Old_Flag", "Boolean"), flag, "Ada Rename", 12);
    metric(file, "CountLine", 9);
    metric(file, "CountLineCode", 9);
    endFile();
    beginFile("tasks.ads");
    QdbWEntity *tasks = declared(global("Tasks", "Ada Package"), 1);
    QdbWEntity *worker = db.entity("Worker", "Ada Task", tasks, "Tasks.Worker");
    // Here the reference runs from the package to the task, the other way round from what
    // declared() writes.
    ref(tasks, worker, "Ada Declare", 2);
    endFile();
    beginFile("main.adb");
    pkg = global("Pkg", "Ada Package");  // the entities of other files, named again in this one
    work = global("Work", "Ada Procedure", pkg, "Pkg.Work");
    tasks = global("Tasks", "Ada Package");
    QdbWEntity *main = unit("Main", "Ada Procedure", 3);
    QdbWEntity *count = unit("Count", "Ada Object", 4, main, nullptr, "Main.Count", "Integer");
    ref(main, pkg, "Ada With Spec", 1);
    ref(main, tasks, "Ada With Spec", 2);
    ref(main, pkg, "Ada Withaccess", 6);
    ref(main, pkg, "Ada Dot", 6);
    ref(main, work, "Ada Call", 6);
    ref(main, count, "Ada Use", 6);
    // The values are set by hand, not measured. CyclomaticStrict is 3 beside the 2 of the plain
    // count, so mixed-up columns would show in the golden page.
    for (auto [name, value] : {std::pair{"Cyclomatic", 2}, {"CyclomaticModified", 2}, {"CyclomaticStrict", 3},
                               {"Essential", 1}, {"MaxNesting", 1}, {"CountPath", 2}, {"CountLine", 5},
                               {"CountLineCode", 5}})
      metric(main, name, value);
    metric(file, "CountLine", 7);
    finish();
  }

  // Every report of the table into the HTML site, in a page mode; 0 or the run's result.
  int generate(int mode = 0, int split = 1000) {
    // Selects every title for the run. A report switched off in the project's own settings is
    // still selected here, so the two switches can be tested apart.
    int count = 0;
    const char *const *titles = nullptr;
    reportGetNames(&count, &titles);
    reportSelect(count, titles);
    reportSetHtml(site().c_str(), mode, split);
    return reportGenerate();
  }
};

// A page with its temporary folder named DIR, against its golden copy; QORVEX_UPDATE_GOLDEN=1 writes the copy.
void expectGolden(std::string text, const std::string &folder, const std::string &name) {
  // The temporary folder differs from run to run and would never match a stored copy. The folder
  // must not be empty: an empty string is found every time and the loop would not end.
  for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "DIR");
  std::string golden = std::string(QORVEX_TEST_FIXTURES) + "/reports/ada_" + name;
  // Being set is enough, whatever the value. The copy is written before the comparison, so such a
  // run compares the page with itself and passes.
  if (getenv("QORVEX_UPDATE_GOLDEN")) writeFile(golden, text);
  EXPECT_EQ(text, readFile(golden)) << name;
}

TEST_F(AdaPages, FixedPagesAndTheHeadingsOfTheTableOfContents) {
  project();
  ASSERT_EQ(generate(), 0);
  for (const char *name : {"title.html", "glossary.html", "table_of_contents.html", "index.html"})
    expectGolden(page(name), db.path(""), name);
  std::string toc = page("table_of_contents.html");
  EXPECT_TRUE(has(toc, "<title>Qorvex for Ada Table of Contents</title>"));
  EXPECT_TRUE(has(toc, "<font size=-1> <a TARGET=\"zot\" href=\"entity_index.html\">(Index)</a>"));
  EXPECT_FALSE(has(toc, "Interrupt"));
  EXPECT_FALSE(has(toc, "Mark References"));
  std::string glossary = page("glossary.html");
  // The entries have a fixed order, Decls before Lines and Essential before Stmt-exe.
  EXPECT_LT(glossary.find("name=\"Decls\""), glossary.find("name=\"Lines\""));
  EXPECT_LT(glossary.find("name=\"Essential\""), glossary.find("name=\"Stmt-exe\""));

  // With the dictionary off in the project there is no index to link to, and the heading runs
  // straight into the rule.
  adaProjSetReportEnabled("Data Dictionary", 0);
  ASSERT_EQ(generate(), 0);
  EXPECT_TRUE(has(page("table_of_contents.html"), "<h2>Table of Contents</h2></center><hr><p>\n"));
}

// Which entities carry a dictionary anchor, asked while the run writes its reports.
TEST_F(AdaPages, LinkableEntities) {
  qdb_pFileAdd(db.path("standard.ads").c_str());
  beginFile("units.adb");
  QdbWEntity *caller = unit("Caller", "Ada Procedure", 1);
  // Three entities are copies made by an instantiation, and only this one is called, which is what
  // keeps it linkable.
  QdbWEntity *called = unit("Called_Copy", "Ada Procedure", 2);
  ref(called, caller, "Ada Instanceof Copy", 2);
  ref(caller, called, "Ada Call", 3);
  QdbWEntity *uncalled = unit("Uncalled_Copy", "Ada Procedure", 4);
  ref(uncalled, caller, "Ada Instanceof Copy", 4);
  QdbWEntity *param = unit("Copy_Param", "Ada Parameter", 6, caller);
  ref(param, caller, "Ada Instanceof Copy", 6);
  unit("Plain", "Ada Object", 7);
  unit("Red", "Ada Enumeration Literal", 8);
  endFile();
  beginFile("standard.ads");
  unit("Image", "Ada Function", 1);
  finish();
  // The library is what makes Image unlinkable: it is a plain function otherwise. It is set after
  // the update has ended, when the file is in the database.
  qdb_lProjectSetLibrary(db.path("standard.ads").c_str(), "Standard");

  struct Case {
    const char *name;
    int linkable;
  } cases[] = {{"Caller", 1},      {"Called_Copy", 1}, {"Uncalled_Copy", 0}, {"Copy_Param", 0},
               {"Plain", 1},       {"Red", 0},         {"Image", 0}};
  // The callback is a plain function pointer, so its lambda cannot capture; it reaches the local
  // answers and the entities through statics. The answers end with the test, and TearDown takes
  // the callback away.
  static std::vector<int> *seen;
  std::vector<int> answers;
  seen = &answers;
  static std::vector<QdbEntity *> asked;
  asked.clear();
  for (const Case &c : cases) asked.push_back(dbEntity(c.name));
  // Takes the place of the recorder that SetUp registered, so adaMessages() stays empty in this
  // test.
  qorada_SetCallbacks(
      [](int code, const char *title, int, float, const char *) {
        // Asks once a run, at the first status message with a title; later messages find the
        // answers filled and return.
        if (code != QORADA_MSG_REPORT_STATUS || !title || !seen->empty()) return;
        for (QdbEntity *e : asked) seen->push_back(reporthtml_IsLinkable(e));
      },
      QORADA_PHASE_REPORTS);
  select({"Data Dictionary", "Program Unit Cross Reference", "Type Cross Reference"});
  reportSetHtml(site().c_str(), 0, 1000);
  ASSERT_EQ(reportGenerate(), 0);
  // Stops here if the callback never got its message, before the loop compares nothing and passes.
  ASSERT_EQ(answers.size(), std::size(cases));
  for (size_t i = 0; i < answers.size(); i++) EXPECT_EQ(answers[i], cases[i].linkable) << cases[i].name;

  // Not linkable: listed in a cross reference in bold with its anchor.
  EXPECT_TRUE(has(page("type_xref.html"), "\n<b>Red</b><a name=\"" + id("Red") + "\"> </a>   (Enumeration Literal)\n"));
  // A linkable entity has both: a link to its dictionary entry and an anchor of its own in the
  // cross reference.
  std::string xref = page("progunit_xref.html");
  EXPECT_TRUE(has(xref, "\n<a href=\"dictionary.html#" + id("Caller") + "\">Caller</a><a name=\"" + id("Caller") +
                            "\"> </a>"));

  // Without the dictionary in the project's selection nothing links.
  adaProjSetReportEnabled("Data Dictionary", 0);
  // Empty answers let the callback ask again in the second run. The dictionary is selected for
  // that run but switched off in the project, and the project's switch decides: every answer is 0.
  answers.clear();
  select({"Data Dictionary"});
  reportSetHtml(site().c_str(), 0, 1000);
  ASSERT_EQ(reportGenerate(), 0);
  EXPECT_EQ(answers, std::vector<int>(std::size(cases), 0));
}

TEST_F(AdaPages, AnnotatedSources) {
  project();
  ASSERT_EQ(generate(), 0);
  std::string main = line(sourcePage("main.adb"), 6);
  std::string workLink = "href=\"dictionary.html#" + id("Work") + "\">Work</a>";
  std::string pkgDotLink = "href=\"dictionary.html#" + id("Pkg") + "\">Pkg</a>";
  EXPECT_TRUE(has(main, workLink)) << main;
  EXPECT_TRUE(has(main, pkgDotLink));
  std::string whole = sourcePage("main.adb");
  EXPECT_TRUE(has(whole, "<font color=\"#006FDD\">procedure"));  // the writer's own keyword colour
  EXPECT_TRUE(has(whole, "main.adb</h3>"));
  std::string pkg = sourcePage("pkg.ads");
  // The operator names must come out escaped, or "<" would open a tag in the page.
  EXPECT_TRUE(has(pkg, "&quot;&amp;&quot;"));
  EXPECT_TRUE(has(pkg, "&quot;&lt;&quot;"));
  bool framed = false;
  // Looks through all folders of the site, since only the name of the framed page matters here,
  // not where it lies.
  for (const auto &entry : fs::recursive_directory_iterator(site())) framed = framed || entry.path().filename() == "main_adb.html";
  EXPECT_TRUE(framed);

  // Dotted references unlinked, still coloured as identifiers.
  adaProjSetHtmlLinkDotRef(0);
  ASSERT_EQ(generate(), 0);
  main = line(sourcePage("main.adb"), 6);
  // Only the link is gone: the name is still in the line, and the link of Work, which comes from
  // the call, is unaffected.
  EXPECT_FALSE(has(main, pkgDotLink));
  EXPECT_TRUE(has(main, "Pkg"));
  EXPECT_TRUE(has(main, workLink));

  // Full names: the dictionary pages split by long names, and the link finds Work's page by its long name.
  adaProjSetHtmlLinkDotRef(1);
  reportSetFullnames(1);
  // Page mode 1 splits by first letter. Under its long name Pkg.Work the entry moves to the page
  // of P, and a link worked out from the short name would point to W.
  ASSERT_EQ(generate(1), 0);
  main = sourcePage("main.adb");
  EXPECT_TRUE(has(main, "href=\"dictionary_P.html#" + id("Work") + "\">Work</a>")) << main;

  // With a colour list, its keyword colour.
  const char *colours[] = {"Keywords,1,1,2,3"};
  // The last three numbers are the red, green and blue parts: 1, 2, 3 becomes #010203.
  adaProjSetReportAnnotationColors(colours, 1);
  ASSERT_EQ(generate(), 0);
  EXPECT_TRUE(has(sourcePage("main.adb"), "<font color=\"#010203\">procedure"));
}

TEST_F(AdaPages, PlacesShowTheFileNameWithoutFolder) {
  writeFile(db.path("lib/deep.adb"), "procedure Deep is\nbegin\n   null;\nend Deep;\n");
  beginFile("lib/deep.adb");
  unit("Deep", "Ada Procedure", 1);
  finish();
  select({"Data Dictionary"});
  reportSetHtml(site().c_str(), 0, 1000);
  ASSERT_EQ(reportGenerate(), 0);
  std::string dictionary = page("dictionary.html");
  EXPECT_TRUE(has(dictionary, "   [<a href=\"" + id("deep.adb") + ".html#1\">deep.adb, 1</a>]\n")) << dictionary;
}

// The family pages in page mode 0.
TEST_F(AdaPages, GoldenPagesOfEveryFamily) {
  project();
  ASSERT_EQ(generate(), 0);
  // One page for each family of reports. The checks after the loop name the details that matter,
  // so they still hold when the golden copies are written anew.
  for (const char *name : {"dictionary.html", "progunit_xref.html", "withsnotneeded.html", "unusedtype.html",
                           "unusedobj.html", "progunitcomp_metrics.html", "file_metrics.html", "projmetrics.html",
                           "Gen_inst.html", "renames.html", "invtree.html", "decltree.html"}) {
    expectGolden(page(name), db.path(""), name);  // ids follow the order the fixture writes
  }
  std::string withs = page("withsnotneeded.html");
  EXPECT_TRUE(has(withs, "      <a href=\"dictionary.html#" + id("Tasks") + "\">Tasks</a>"));
  EXPECT_TRUE(has(withs, " (elaboration only)\n"));
  EXPECT_TRUE(has(page("progunitcomp_metrics.html"), "<td>Max Nesting Level</td><td>Paths</td>"));
  EXPECT_TRUE(has(page("file_metrics.html"), "<a href=\"" + id("main.adb") + ".html\"><b>main.adb</b></a>"));
  std::string toc = page("table_of_contents.html");
  EXPECT_TRUE(has(toc, "<a TARGET=\"zot\" href=\"projmetrics.html\">Project Metrics Report</a>"));
  EXPECT_TRUE(has(page("projmetrics.html"), "</pre><table><tr><td><b>Files</b>:</td>"));
}

// A call graph: roots call Shared or Leaf, and Shared calls Leaf; Shared is expanded under its first caller only.
class AdaTreePages : public AdaPages {
 protected:
  void calls(const std::vector<std::string> &roots, const std::set<std::string> &sharedCallers) {
    beginFile("calls.adb");
    QdbWEntity *shared = unit("Shared", "Ada Procedure", 1), *leaf = unit("Leaf", "Ada Procedure", 2);
    ref(shared, leaf, "Ada Call", 1);
    int line = 3;
    for (const std::string &root : roots) {
      ref(unit(root.c_str(), "Ada Procedure", line), sharedCallers.count(root) ? shared : leaf, "Ada Call", line);
      line++;
    }
    finish();
  }
};

TEST_F(AdaTreePages, ARepeatedSubtreeLinksItsFirstExpansionInEveryPageMode) {
  // Page mode 2, one root a page: A to F; Shared, first written under C on page 2, is met again under F on page 5.
  calls({"A", "B", "C", "D", "E", "F"}, {"C", "F"});
  select({"Invocation Tree", "Data Dictionary"});
  reportSetHtml(site().c_str(), 2, 1);
  ASSERT_EQ(reportGenerate(), 0);
  // The dictionary is split by the same setting, one entry a page counted from 0: Shared is the
  // eighth name and lands on page 7.
  std::string dictionaryLink = "<a href=\"dictionary_7.html#" + id("Shared") + "\">Shared</a>";  // A to F, Leaf, Shared
  std::string third = page("invtree_2.html"), sixth = page("invtree_5.html");
  // The first expansion carries the anchor, and its callee follows one level deeper.
  EXPECT_TRUE(has(third, "| <a name=\"" + id("Shared") + "\"></a>" + dictionaryLink + "\n| | ")) << third;
  // The repeat has no anchor and no callees, only a link to the page and anchor of the first one.
  // Without the page name the link would look on its own page and find nothing.
  EXPECT_TRUE(has(sixth, "| " + dictionaryLink + " *** <a href=\"invtree_2.html#" + id("Shared") +
                             "\">REPEATSUBTREE</a> ***\n"))
      << sixth;

  // Without the dictionary the names are plain text. In page mode 0 the split of 1 has no effect:
  // the tree is one page and the link points into it.
  select({"Invocation Tree"});
  reportSetHtml(site().c_str(), 0, 1);
  ASSERT_EQ(reportGenerate(), 0);
  EXPECT_TRUE(has(page("invtree.html"), "| Shared *** <a href=\"invtree.html#" + id("Shared") +
                                            "\">REPEATSUBTREE</a> ***\n"));
}

TEST_F(AdaTreePages, ATreeStaysOnItsRootsPage) {
  // Both roots call Shared, and their first letters put them on two pages.
  calls({"Fa", "Zed"}, {"Fa", "Zed"});
  select({"Invocation Tree", "With Tree"});
  reportSetHtml(site().c_str(), 1, 1);
  ASSERT_EQ(reportGenerate(), 0);
  std::string f = page("invtree_F.html");
  EXPECT_TRUE(has(f, "\n<a name=\"" + id("Fa") + "\"></a>Fa\n| <a name=\"" + id("Shared") + "\"></a>Shared\n| | Leaf\n"))
      << f;  // plain, indented
  // Shared and Leaf are written below their roots, so their own letters get no page.
  EXPECT_FALSE(fs::exists(site() + "/invtree_S.html"));
  EXPECT_FALSE(fs::exists(site() + "/invtree_L.html"));
  // The link crosses from the page of Z to that of F, where Shared was expanded first.
  EXPECT_TRUE(has(page("invtree_Z.html"), "<a href=\"invtree_F.html#" + id("Shared") + "\">REPEATSUBTREE</a>"));
}

TEST_F(AdaTreePages, OnlyTheFinalEndClosesTheTree) {
  calls({"A"}, {"A"});
  select({"Invocation Tree"});
  reportSetHtml(site().c_str(), 0, 1000);
  ASSERT_EQ(reportGenerate(), 0);
  std::string text = page("invtree.html");
  size_t close = text.find("</pre></body></html>");
  ASSERT_NE(close, std::string::npos);
  // find gives the first closing tags, so their being the end of the text shows both that none
  // came earlier and that nothing follows.
  EXPECT_EQ(close + strlen("</pre></body></html>"), text.size());
  EXPECT_GT(close, text.find("| | Leaf"));
}

TEST_F(AdaPages, APageThatCannotBeCreatedAbortsTheRun) {
  project();
  // Leaves two reports, of which the dictionary is written first: the missing page of the second
  // then shows that the run stopped.
  for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 0);
  adaProjSetReportEnabled("Data Dictionary", 1);
  adaProjSetReportEnabled("File Metrics", 1);
  // qoradaReport takes its options from the project's settings and not from select() and
  // reportSetHtml, so the text output is switched off and the HTML output set up here.
  adaProjSetReport(0);
  adaProjSetHtml(1);
  adaProjSetHtmlOption(0);
  adaProjSetHtmlDir(site().c_str());
  fs::create_directories(site() + "/dictionary.html");  // a folder where the page goes
  // The callback is handed to the run itself, and the failure comes back as 32 along with a single
  // error message that names the page.
  EXPECT_EQ(qoradaReport(recordAdaMessage), 32);
  std::vector<AdaMessage> errors = messages(QORADA_MSG_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, site() + "/dictionary.html");
  EXPECT_FALSE(fs::exists(site() + "/file_metrics.html"));  // the run ended after the dictionary
}

}  // namespace
