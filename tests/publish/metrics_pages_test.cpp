// The code-set metrics pages: the project's list on the sample project
// (goldens of the .csv file and a few pages), the settings that shape the
// .csv file, names a spreadsheet would misread, code sets with their
// membership, progress and stop, an Ada project, and the site checks.
#include <filesystem>
#include <set>

#include "project/code_sets.h"
#include "publish/csv.h"
#include "publish/metrics_pages.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "tests/publish/csv_reader.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

// Two rules are checked apart. A comma, double quote, newline or carriage return puts the field in
// quotes, with inner quotes doubled. A first character of =, +, -, @, tab or carriage return also
// adds an apostrophe and forces the quotes, so +1 becomes "'+1" though it holds no comma. Such
// signs further in, as in a=b or operator-, change nothing.
TEST(CsvField, Quoting) {
  struct Case {
    const char *text, *field;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"operator,", "\"operator,\""},
      {"std::map<int,int>::find", "\"std::map<int,int>::find\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"=cmd()", "\"'=cmd()\""},
      {"+1", "\"'+1\""},
      {"-2", "\"'-2\""},
      {"@sum", "\"'@sum\""},
      {"\t=cmd()", "\"'\t=cmd()\""},
      {"\r=cmd()", "\"'\r=cmd()\""},
      {"=a,\"b\"", "\"'=a,\"\"b\"\"\""},
      {"a=b", "a=b"},
      {"operator-", "operator-"},
  };
  for (const Case &c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

// Reads back what publish() left under out/metrics. Tests write their entities and choose settings
// first, then publish, then look at the files.
class MetricsTest : public PublishTest {
 protected:
  void SetUp() override {
    PublishTest::SetUp();
    rowsOn({2});
  }
  std::string page(const std::string &name) const { return readFile(out + "/metrics/" + name); }
  bool exists(const std::string &name) const { return fs::exists(out + "/metrics/" + name); }
  std::vector<std::vector<std::string>> csv(const std::string &name) const { return readCsv(page(name)); }
  // The percent the host saw with a message's text; -1 when none came.
  static int percentAt(const std::string &text) {
    // The text must match whole, and the first match wins if the same message came more than once.
    // Since 0 could be a real percent, -1 marks a message that never came.
    for (const Sent &s : host().messages)
      if (s.text == text) return s.percent;
    return -1;
  }
  void selectSets(std::initializer_list<const char *> names) {
    cProjSetFvCollectionsAll(0);
    // The elements of an initializer_list are const, so a vector supplies the writable pointer
    // array. That array lives only until the helper returns.
    std::vector<const char *> list(names);
    cProjSetFvCollectionsSelected(list.data(), int(list.size()));
  }
  void selectMetrics(std::initializer_list<const char *> names) {
    std::vector<const char *> list(names);
    cProjSetFvMetrics(list.data(), int(list.size()));
  }
};

const std::string kGoldens = std::string(QORVEX_TEST_FIXTURES) + "/metrics/";

TEST_F(MetricsTest, ProjectListGoldens) {
  SampleProject(*db).write();
  publish();
  // The .csv file whole: functions, classes, code files, header files, each by key without case,
  // the two operator< by entity id; vector<int>, whose metrics are all 0, nowhere.
  EXPECT_EQ(page("test.csv"), readFile(kGoldens + "test.csv"));
  // Pages of single entities are named by entity id, so 9.html holds only while the sample project
  // keeps giving id 9 to the same entity.
  EXPECT_EQ(page("test/entfilter.html"), readFile(kGoldens + "entfilter.html"));
  EXPECT_EQ(page("test/entfunction.html"), readFile(kGoldens + "entfunction.html"));
  EXPECT_EQ(page("test/entall.html"), readFile(kGoldens + "entall.html"));
  EXPECT_EQ(page("test/9.html"), readFile(kGoldens + "9.html"));
  std::string classes = page("test/entclass.html");
  // The expected ending is 26 characters long. On a page shorter than that the subtraction would
  // wrap and substr would throw.
  EXPECT_EQ(classes.substr(classes.size() - 26), "no entities</body></html>\n");
  int vectorId = qdbEntityId(dbEntity("vector<int>"));
  // Without this check an id of 0 would make the next line look for 0.html and pass for the wrong
  // reason.
  ASSERT_NE(vectorId, 0);
  EXPECT_FALSE(exists("test/" + std::to_string(vectorId) + ".html"));
  EXPECT_EQ(page("test/entall.html").find("vector"), std::string::npos);
  // entall.html links every page written.
  int written = 0;
  // Counts names whose first non-digit sits five characters from the end, where ".html" starts.
  // For 9.html that is position 1 = 6 - 5, so it counts; entall.html has its first non-digit at 0,
  // not 6, and does not.
  for (const auto &entry : fs::directory_iterator(out + "/metrics/test"))
    written += entry.path().filename().string().find_first_not_of("0123456789") ==
               entry.path().filename().string().size() - 5;
  // One page for each of the eight entity rows of the .csv file: three functions, four code files
  // and one header file.
  EXPECT_EQ(written, 8);
  EXPECT_EQ(percentAt("Creating metrics for project: test"), 50);
}

TEST_F(MetricsTest, FullFileNamesKeyFilesBySiteName) {
  SampleProject(*db).write();
  cProjSetFvMetricFullFilenames(1);
  publish();
  std::vector<std::string> keys;
  for (const auto &row : csv("test.csv")) {
    // Guards the three indexes below; a short row ends the test instead of reading past its end.
    ASSERT_GE(row.size(), 3u);
    keys.push_back(row[0] + " " + row[1] + " " + row[2]);
  }
  std::vector<std::string> expected = {"Kind Name File",
                                       "Function b_main src/B.c",
                                       "Function operator< src/a.c",
                                       "Function operator< ",
                                       "CodeFile lib/x.c ",
                                       "CodeFile src/a.c ",
                                       "CodeFile src/B.c ",
                                       "CodeFile src/it's & <odd>/q.c ",
                                       "HeaderFile inc/x.h "};
  EXPECT_EQ(keys, expected);
  // The slash and the apostrophe are written as numeric references in the link text, not only the
  // ampersand and angle brackets.
  EXPECT_NE(page("test/entfile.html").find(">src&#47;it&#39;s &amp; &lt;odd&gt;&#47;q.c</a>"), std::string::npos)
      << page("test/entfile.html");
}

TEST_F(MetricsTest, TitleLineAndFileColumnSettings) {
  SampleProject(*db).write();
  selectMetrics({"CountLine", "CountOutput"});
  struct Case {
    int titles, fileColumn;
    const char *begins;
  } cases[] = {
      {1, 1, "Kind,Name,File,CountLine,CountOutput\nFunction,b_main,B.c,0,1\nFunction,operator<,a.c,5,2\n"},
      {0, 1, "Function,b_main,B.c,0,1\nFunction,operator<,a.c,5,2\n"},
      {1, 0, "Kind,Name,CountLine,CountOutput\nFunction,b_main,0,1\nFunction,operator<,5,2\n"},
      {0, 0, "Function,b_main,0,1\nFunction,operator<,5,2\n"},
  };
  // Each round sets both switches again and republishes the same project into the same folder, so
  // no case depends on the one before.
  for (const Case &c : cases) {
    cProjSetFvMetricTitles(c.titles);
    cProjSetFvMetricFuncFilenames(c.fileColumn);
    publish();
    std::string text = page("test.csv");
    // Only the start of the file is compared, as far as the case's own text reaches; rows after
    // the first operator< are left to the goldens.
    EXPECT_EQ(text.substr(0, strlen(c.begins)), c.begins) << c.titles << c.fileColumn;
    // This runs opposite to the column: the entity page holds the text FuncFilename when the
    // setting is 0 and lacks it when the setting is 1.
    EXPECT_NE(page("test/9.html").find("FuncFilename") == std::string::npos, bool(c.fileColumn));
  }
}

TEST_F(MetricsTest, CsvNamesReadBack) {
  const char *names[] = {"operator,", "std::map<int,int>::find", "say \"hi\"", "two\nlines", "=cmd()", "+x", "-y",
                         "@z", "plain"};
  {
    db->begin();
    QdbWEntity *file = db->file("names.cpp", "c code file");
    int line = 1;
    for (const char *name : names) {
      QdbWEntity *e = db->entity(name, "c function");
      db->ref(file, e, "c define", line++);
      qdbWriteMetric(e, qdbMetricLookup("CountLine"), line);
    }
    db->endFile();
    db->end();
  }
  selectMetrics({"CountLine"});
  publish();
  auto rows = csv("test.csv");
  ASSERT_FALSE(rows.empty());
  std::set<std::string> found;
  for (const auto &row : rows) {
    // A comma or newline that escaped its quotes would split a row and change its field count.
    EXPECT_EQ(row.size(), rows[0].size());
    if (row[0] == "Function") found.insert(row[1]);
  }
  for (const char *name : names) {
    // strchr also finds the terminating null, so an empty name would count as a formula here. The
    // list has no empty name, and none that starts with a tab or carriage return.
    bool formula = strchr("=+-@", name[0]) != nullptr;
    // The apostrophe is part of the stored value, not of the quoting, so the reader gives it back.
    EXPECT_EQ(found.count(formula ? std::string("'") + name : std::string(name)), 1u) << name;
  }
  std::string text = page("test.csv");
  // The reader strips quoting, so the raw text is checked too. The last number is the name's place
  // in the list plus one.
  EXPECT_NE(text.find("Function,\"operator,\",names.cpp,2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Function,\"'=cmd()\",names.cpp,6\n"), std::string::npos);
  EXPECT_NE(text.find("Function,\"say \"\"hi\"\"\",names.cpp,4\n"), std::string::npos);
}

TEST_F(MetricsTest, EscapedPagesPassTheSiteChecks) {
  db->begin();
  QdbWEntity *file = db->file("esc.cpp", "c code file");
  int line = 1;
  // Only the first element spells out std::pair; it fixes the element type, and the other braces
  // convert to it.
  for (auto [name, kind] : {std::pair{"operator<", "c function"}, {"a&b", "c function"}, {"vector<int>", "c class type"}}) {
    QdbWEntity *e = db->entity(name, kind);
    db->ref(file, e, "c define", line++);
    qdbWriteMetric(e, qdbMetricLookup("CountLine"), 3);
  }
  db->endFile();
  db->end();
  publish();
  std::string all = page("test/entall.html");
  for (const char *text : {">operator&lt;</a>", ">a&amp;b</a>", ">vector&lt;int&gt;</a>"})
    EXPECT_NE(all.find(text), std::string::npos) << text;
  for (auto [name, escaped] : {std::pair{"operator<", "operator&lt;"}, {"a&b", "a&amp;b"}, {"vector<int>", "vector&lt;int&gt;"}}) {
    std::string entity = page("test/" + std::to_string(qdbEntityId(dbEntity(name))) + ".html");
    EXPECT_NE(entity.find(std::string("<title>Metrics for entity: ") + escaped + "</title>"), std::string::npos);
    EXPECT_NE(entity.find(std::string("<font size=\"+2\">") + escaped + "</font>"), std::string::npos);
  }
  EXPECT_EQ(site_checks::deadLinks(out + "/metrics"), std::vector<std::string>{});
  EXPECT_EQ(site_checks::xmllintMessages(out + "/metrics"), std::vector<std::string>{});
  // The screenshot goes to a folder of its own, outside the published pages.
  TempDir shots;
  site_checks::BrowserRun browser = site_checks::browserCheck(out + "/metrics/test/index.html", shots.at("shot.png"));
  // Placed after the link and xmllint checks, so those have already run when the browser check
  // reports itself skipped.
  if (browser.skipped) SKIP_OR_FAIL_IN_CI(*browser.skipped);
  EXPECT_EQ(browser.errors, std::vector<std::string>{});
}

// Code sets: files in and out of a set, the same name in another case, and a project file
// that holds no entity.
class CodeSetTest : public MetricsTest {
 protected:
  void SetUp() override {
    MetricsTest::SetUp();
    // Added to the project but never written to the database, which leaves a project file without
    // any entity for the set "empty".
    qdb_pFileAdd(db->path("set/nothing.c").c_str());
    db->begin();
    QdbWEntity *header = db->file("set/x.h", "c header file");
    QdbWEntity *declared = db->entity("declared", "c function");
    db->ref(header, declared, "c declare", 1);
    QdbWEntity *cls = db->entity("Shape", "c class type");
    db->ref(header, cls, "c define", 2);
    QdbWEntity *member = db->entity("Shape::area", "c public member function", cls);
    // The reference comes from the class, not from the header, so the member's place in a set has
    // to be found through Shape.
    db->ref(cls, member, "c declare", 3);
    metrics(declared);
    metrics(member);
    metrics(header);
    metrics(cls);
    db->endFile();
    QdbWEntity *y = db->file("set/y.c", "c code file");
    metrics(db->entity("defined", "c function"), y);
    metrics(y);
    db->endFile();
    // Differs from set/y.c only in case and is put in no set, so a comparison without case would
    // wrongly pull it into "core".
    QdbWEntity *upper = db->file("set/Y.c", "c code file");
    metrics(db->entity("elsewhere", "c function"), upper);
    metrics(upper);
    db->endFile();
    QdbWEntity *other = db->file("other.c", "c code file");
    metrics(db->entity("outside", "c function"), other);
    metrics(other);
    db->endFile();
    db->end();
    Collection::AddFile("core", db->path("set/x.h").c_str());
    Collection::AddFile("core", db->path("set/y.c").c_str());
    Collection::AddFile("empty", db->path("set/nothing.c").c_str());
    // y.c is in "core" as well; a file may belong to several sets. The name is shaped like a path
    // that climbs two folders.
    Collection::AddFile("../../z", db->path("set/y.c").c_str());
    selectMetrics({"CountLine"});
  }
  // One metric for the entity; with a file, the file defines it.
  void metrics(QdbWEntity *entity, QdbWEntity *definedIn = nullptr) {
    if (definedIn) db->ref(definedIn, entity, "c define", 4);
    // The value must not be 0: an entity whose metrics are all 0 gets no row, and the membership
    // checks would then prove nothing.
    qdbWriteMetric(entity, qdbMetricLookup("CountLine"), 7);
  }
  // Gives "Kind name" keys without the title row, so a .csv file holding only titles yields an
  // empty set.
  std::set<std::string> names(const std::string &csvFile) const {
    std::set<std::string> found;
    for (const auto &row : csv(csvFile))
      if (row.size() > 1 && row[0] != "Kind") found.insert(row[0] + " " + row[1]);
    return found;
  }
};

TEST_F(CodeSetTest, Membership) {
  selectSets({"core", "empty"});
  publish();
  struct Case {
    const char *row;
    bool inCore;
  } cases[] = {
      {"Function declared", true},        // declared in x.h
      {"Function outside", false},        // defined in other.c
      {"Function defined", true},         // defined in y.c
      {"Function Shape::area", true},     // member declared in x.h
      {"Class Shape", true},              // defined in x.h
      {"Function elsewhere", false},      // defined in Y.c: another file than y.c
      {"CodeFile y.c", true},             // the file itself
      {"CodeFile Y.c", false},
      {"CodeFile other.c", false},
      {"HeaderFile x.h", true},
  };
  std::set<std::string> project = names("test.csv"), core = names("core.csv");
  for (const Case &c : cases) {
    // The project list is the control: each entity must appear there, so its absence from core.csv
    // can only come from membership.
    EXPECT_EQ(project.count(c.row), 1u) << c.row;
    EXPECT_EQ(core.count(c.row), c.inCore ? 1u : 0u) << c.row;
  }
  // A set whose files hold no entity: its pages and .csv file without rows.
  EXPECT_EQ(page("empty.csv"), "Kind,Name,File,CountLine\n");
  for (const char *kind : {"all", "class", "file", "function"}) {
    std::string text = page(std::string("empty/ent") + kind + ".html");
    EXPECT_NE(text.find("no entities</body>"), std::string::npos) << kind;
  }
  for (const char *file : {"index.html", "header.html", "body.html", "entfilter.html"})
    EXPECT_TRUE(exists(std::string("empty/") + file)) << file;
  EXPECT_NE(page("core/header.html").find("Codeset \"core\" metrics"), std::string::npos);
}

TEST_F(CodeSetTest, ProgressAndTheProjectPagesFinishedFirst) {
  selectSets({"core", "empty"});
  std::string projectAll;
  // The hook runs in the middle of publish(), when the first code set is announced, and copies the
  // project's page as it is on disk at that moment.
  host().hook = [&](const Sent &s) {
    if (s.text == "Creating metrics for codeset: core") projectAll = readFile(out + "/metrics/test/entall.html");
  };
  publish();
  EXPECT_EQ(percentAt("Creating metrics for project: test"), 50);   // part 1 of 5
  EXPECT_EQ(percentAt("Creating metrics for codeset: core"), 60);   // part 2
  EXPECT_EQ(percentAt("Creating metrics for codeset: empty"), 70);  // part 4
  // Fails if the hook never fired, and keeps the subtraction below from wrapping. The closing tags
  // and newline are 15 characters; finding them shows the page was already complete.
  ASSERT_GT(projectAll.size(), 20u);
  EXPECT_EQ(projectAll.substr(projectAll.size() - 15), "</body></html>\n");
}

TEST_F(CodeSetTest, StopDuringTheSecondList) {
  selectSets({"core", "empty"});
  // The stop is asked for from inside publish(), as the second list is announced. That list then
  // has no entity rows, and the third leaves no file, folder index or message.
  host().hook = [](const Sent &s) {
    if (s.text == "Creating metrics for codeset: core") fvCancel();
  };
  publish();
  EXPECT_EQ(names("core.csv"), std::set<std::string>{});
  EXPECT_FALSE(exists("empty.csv"));
  EXPECT_FALSE(exists("empty/index.html"));
  EXPECT_EQ(percentAt("Creating metrics for codeset: empty"), -1);
}

TEST_F(CodeSetTest, SetNamesStayInTheirFolder) {
  selectSets({"../../z"});
  rowsOn({1, 2});
  publish();
  // Slashes in a set name become underscores while the dots stay, so the name is a single path
  // component.
  EXPECT_TRUE(exists(".._.._z.csv"));
  EXPECT_TRUE(exists(".._.._z/index.html"));
  EXPECT_EQ(names(".._.._z.csv"), (std::set<std::string>{"Function defined", "CodeFile y.c"}));
  std::vector<std::string> outside;
  // Unchanged, the name would lead from out/metrics up two levels to a z beside the out folder.
  // The walk therefore covers the whole project folder except out; no file the fixture writes
  // there has a z in its name.
  for (const auto &entry : fs::recursive_directory_iterator(db->dir())) {
    std::string relative = entry.path().string().substr(db->dir().size());  // the folder's own name may hold a z
    if (entry.is_regular_file() && relative.rfind("/out/", 0) != 0 && relative.find('z') != std::string::npos)
      outside.push_back(relative);
  }
  EXPECT_EQ(outside, std::vector<std::string>{});
  const char *pdf = nullptr;
  ASSERT_EQ(cProjGetCrPdfOutputFile(&pdf), 0);
  EXPECT_EQ(shown(pdf), shown((out + "/cr/.._.._z.pdf").c_str()));
}

// An Ada 95 project written through the writer: one table, kind keys by short name, the
// library Standard and kinds without metrics left out.
TEST_F(MetricsTest, AdaProject) {
  // SetUp chose the rows before this project was opened, so they are chosen again after it.
  open(2);
  rowsOn({2});
  qdb_pFileAdd(db->path("standard.ads").c_str());
  db->begin();
  QdbWEntity *main = db->file("main.adb", "Ada File");
  qdbWriteMetric(main, qdbMetricLookup("CountLine"), 40);
  struct Entity {
    const char *name, *kind;
  } entities[] = {{"Run", "Ada Procedure"},       {"Lists", "Ada Generic Package"}, {"Max", "Ada Generic Function"},
                  {"Tools", "Ada Package"},       {"Count", "Ada Object"},          {"Area", "Ada Function"}};
  // Every entity gets a metric other than 0, Count included, so Count's absence below is due to
  // its kind, Ada Object, and not to its value.
  for (const Entity &e : entities) qdbWriteMetric(db->entity(e.name, e.kind), qdbMetricLookup("CountLine"), 5);
  db->endFile();
  QdbWEntity *standard = db->file("standard.ads", "Ada File");
  qdbWriteMetric(standard, qdbMetricLookup("CountLine"), 9);
  // Belongs to standard.ads because it is written before that file ends. Both have metrics, so
  // only the library setting can keep them out of the list.
  qdbWriteMetric(db->entity("Image", "Ada Function"), qdbMetricLookup("CountLine"), 5);
  db->endFile();
  db->end();
  qdb_lProjectSetLibrary(db->path("standard.ads").c_str(), "Standard");
  selectMetrics({"CountLine"});
  publish();
  // Rows sort by name across all kinds, without case: main.adb falls between Lists and Max. There
  // is no File column here.
  EXPECT_EQ(page("test.csv"),
            "Kind,Name,CountLine\n"
            "Function,Area,5\n"
            "Generic Package,Lists,5\n"
            "File,main.adb,40\n"
            "Generic Function,Max,5\n"
            "Procedure,Run,5\n"
            "Package,Tools,5\n");
  struct Case {
    const char *page, *name;
  } cases[] = {{"entsubprogram.html", "Run"}, {"entpackage.html", "Lists"}, {"entpackage.html", "Tools"},
               {"entfunction.html", "Max"},   {"entfunction.html", "Area"}, {"entfile.html", "main.adb"}};
  // Generic kinds share the page of their plain kind: Lists is on the package page with Tools, and
  // Max on the function page with Area.
  for (const Case &c : cases)
    EXPECT_NE(page(std::string("test/") + c.page).find(std::string(">") + c.name + "</a>"), std::string::npos)
        << c.page << " " << c.name;
  EXPECT_NE(page("test/enttype.html").find("no entities"), std::string::npos);
  std::string filter = page("test/entfilter.html");
  size_t at = 0;
  for (const char *key : {"'all'", "'file'", "'package'", "'function'", "'subprogram'", "'type'"}) {
    // Each search starts where the last key was found, so the keys must appear in this order.
    // After a missing key the position is npos, and the later keys fail as well.
    size_t next = filter.find(key, at);
    EXPECT_NE(next, std::string::npos) << key;
    at = next;
  }
}

}  // namespace
