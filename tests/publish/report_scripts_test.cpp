// The report-script steps with a recording runner in place of the Perl
// interpreter: which scripts run, the settings each finds, what the script's
// print, progress and yield calls do to the run, the ioreports purge, the
// API documentation with its HTML Help compilation, and the steps when no
// script is installed.
#include <sys/stat.h>

#include <filesystem>

#include "project/code_sets.h"
#include "publish/html_help.h"
#include "publish/report_scripts.h"
#include "publish/script_host.h"
#include "tests/publish/sample_project.h"

namespace {

namespace fs = std::filesystem;

// One call a recorded script makes into its context.
struct Call {
  // PRINT uses the text, PROGRESS the percent and the text, and YIELD neither.
  enum Kind { PRINT, PROGRESS, YIELD } kind;
  const char *text = nullptr;
  double percent = 0;
};

// What a script found when it ran.
struct ScriptRun {
  std::string path;
  // An empty optional means the setting had no value when the script ran, which the tests tell
  // apart from an empty string.
  std::optional<std::string> arguments, pdf, codeSet, apidocDir;
  std::vector<std::string> sources;
  // What progress() returned to the script: 0 to go on, 1 to stop.
  std::vector<int> progressAnswers;
};

// A test fills calls before publish() and reads runs afterwards. Neither is cleared by publish(),
// so runs of several publishes add up until the recorder is assigned afresh.
struct Recorder {
  std::vector<ScriptRun> runs;
  std::vector<Call> calls;  // made by every run
};

Recorder &recorder() {
  static Recorder r;
  return r;
}

// Stands where the interpreter would run. It copies the settings as they are at that moment,
// because the next script's step may change them, then plays the calls into the current context.
int recordingRunner(const char *path, const char *arguments, const char *, const char **) {
  ScriptRun run;
  run.path = path;
  run.arguments = copied(arguments);
  const char *value = nullptr;
  if (cProjGetCrPdfOutputFile(&value) == 0) run.pdf = copied(value);
  // Cleared before each query, so that one which sets nothing cannot pass off the previous
  // setting's value as its own.
  value = nullptr;
  cProjGetCrCodeset(&value);
  run.codeSet = copied(value);
  value = nullptr;
  if (cProjGetApidocOutputDir(&value) == 0) run.apidocDir = copied(value);
  const char **sources = nullptr;
  int count = 0;
  cProjGetCrSources(&sources, &count);
  for (int i = 0; sources && i < count; i++) run.sources.push_back(sources[i]);
  ScriptContext *context = GetScriptContext();
  EXPECT_NE(context, nullptr);
  for (const Call &call : recorder().calls) {
    // EXPECT_NE records a failure but does not leave the function, so a null context has to be
    // caught here.
    if (!context) break;
    if (call.kind == Call::PRINT) context->print(call.text);
    if (call.kind == Call::YIELD) context->yield();
    if (call.kind == Call::PROGRESS) run.progressAnswers.push_back(context->progress(call.percent, 1, call.text));
  }
  // Recorded after the calls, so a host hook that fires during a script sees the number of scripts
  // finished before it: 0 in the first, 1 in the second.
  recorder().runs.push_back(run);
  return 0;
}

const char *const kScripts[] = {"Apidoc/apidoc.pl", "Globalreports/globalreports.pl", "Ioreports/ioreports.pl",
                                "Codereview/fv_codereview.pl"};

class ReportScriptsTest : public PublishTest {
 protected:
  TempDir home;

  void SetUp() override {
    // The base comes first: it sets the shared fixture home and opens the database. This home has
    // to be set after it, or the shared one would win.
    PublishTest::SetUp();
    // An install home with the publisher's support files and the four scripts.
    fs::create_directory_symlink(kPublishHome + "/conf", home.at("conf"));
    for (const char *script : kScripts) {
      fs::create_directories(fs::path(home.at("bin/linux-x86_64/Perl/ZOT/") + script).parent_path());
      // The scripts only need to exist, as the recording runner does not read what they contain.
      writeFile(home.at("bin/linux-x86_64/Perl/ZOT/") + script, "1;\n");
    }
    zothomeSet(home.path().c_str());
    recorder() = Recorder();
    scriptRunnerSet(recordingRunner);
    SampleProject(*db).write();
  }
  void TearDown() override {
    scriptRunnerSet(nullptr);
    SetChmCompiler(nullptr);
    PublishTest::TearDown();
  }

  std::vector<std::string> scriptsRun() const {
    std::vector<std::string> paths;
    // Cuts off the home folder and the slash after it, leaving a path that can be compared with
    // fixed text.
    for (const ScriptRun &run : recorder().runs) paths.push_back(run.path.substr(home.path().size() + 1));
    return paths;
  }
  static bool sent(const std::string &text, int level) {
    for (const Sent &s : host().messages)
      if (s.text == text && s.level == level) return true;
    return false;
  }
  // Counts exact matches among messages of level 4 or lower, the default limit of texts().
  static int count(const std::string &text) {
    int n = 0;
    for (const std::string &t : texts()) n += t == text;
    return n;
  }
  std::vector<std::string> absolute(std::initializer_list<const char *> files) const {
    std::vector<std::string> paths;
    for (const char *file : files) paths.push_back(db->path(file));
    return paths;
  }
};

TEST_F(ReportScriptsTest, ProjectCodeReview) {
  rowsOn({1});
  publish();
  ASSERT_EQ(scriptsRun(), std::vector<std::string>{"bin/linux-x86_64/Perl/ZOT/Codereview/fv_codereview.pl"});
  const ScriptRun &run = recorder().runs[0];
  EXPECT_EQ(run.pdf, out + "/cr/test.pdf");
  EXPECT_EQ(run.codeSet, std::nullopt);
  // A publishing run passes null as the arguments, whereas the run forms tested further down pass
  // an empty string for an empty array.
  EXPECT_FALSE(run.arguments);
  std::vector<std::string> sources = run.sources;
  // The order of a whole project's files is left open, so both sides are sorted. For code sets the
  // order in which the files were added is checked.
  std::sort(sources.begin(), sources.end());
  std::vector<std::string> expected = absolute({"inc/x.h", "lib/x.c", "src/B.c", "src/a.c", "src/it's & <odd>/q.c"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sources, expected);
  EXPECT_TRUE(sent("Generating Code Review (PDF)", 2));
  EXPECT_EQ(fvPercent(), 100);
}

TEST_F(ReportScriptsTest, CodeReviewPerCodeSetAndStop) {
  rowsOn({1});
  // With "all" off, the sets selected below are used: one script run for each, in the order given.
  cProjSetFvCollectionsAll(0);
  // The second name contains slashes. They become underscores in the PDF's name, ".._.._z.pdf",
  // while the code set setting keeps the name unchanged.
  const char *sets[] = {"core", "../../z", "last"};
  cProjSetFvCollectionsSelected(sets, 3);
  Collection::AddFile("core", db->path("src/a.c").c_str());
  Collection::AddFile("core", db->path("inc/x.h").c_str());
  Collection::AddFile("../../z", db->path("src/B.c").c_str());
  Collection::AddFile("last", db->path("lib/x.c").c_str());
  publish();
  ASSERT_EQ(recorder().runs.size(), 3u);
  struct Case {
    const char *pdf, *set;
    std::vector<std::string> sources;
  } cases[] = {
      {"/cr/core.pdf", "core", absolute({"src/a.c", "inc/x.h"})},
      {"/cr/.._.._z.pdf", "../../z", absolute({"src/B.c"})},
      {"/cr/last.pdf", "last", absolute({"lib/x.c"})},
  };
  for (size_t i = 0; i < 3; i++) {
    const ScriptRun &run = recorder().runs[i];
    EXPECT_EQ(run.path, home.at("bin/linux-x86_64/Perl/ZOT/Codereview/fv_codereview.pl"));
    EXPECT_EQ(run.pdf, out + cases[i].pdf);
    EXPECT_EQ(run.codeSet, cases[i].set);
    EXPECT_EQ(run.sources, cases[i].sources) << cases[i].set;
  }
  // Used unchanged, "../../z" would lead from out/cr to a z.pdf beside the output root.
  EXPECT_FALSE(fs::exists(fs::path(out).parent_path() / "z.pdf"));

  // A stop answered to the second script's progress leaves the third undone.
  recorder() = Recorder();
  recorder().calls = {{Call::PRINT, "checking"}, {Call::PROGRESS, nullptr, 50}};
  // One finished run means the second script is printing. The cancel is made inside that print, so
  // the progress call that follows is the first to answer 1.
  host().hook = [](const Sent &s) {
    if (s.text == "checking" && recorder().runs.size() == 1) fvCancel();
  };
  publish();
  ASSERT_EQ(recorder().runs.size(), 2u);
  EXPECT_EQ(recorder().runs[0].progressAnswers, std::vector<int>{0});
  EXPECT_EQ(recorder().runs[1].progressAnswers, std::vector<int>{1});
  EXPECT_EQ(recorder().runs[1].codeSet, "../../z");
}

TEST_F(ReportScriptsTest, RunFormsJoinTheArguments) {
  struct Case {
    std::vector<const char *> arguments;
    // Arguments are joined by single blanks without quoting, so "a b" can no longer be told from
    // two arguments. An empty array gives an empty string, not null.
    const char *joined;
  } cases[] = {{{"-out", "a b", "x"}, "-out a b x"}, {{}, ""}, {{"one"}, "one"}};
  for (const Case &c : cases) {
    recorder() = Recorder();
    EXPECT_EQ(Ioreports::run(int(c.arguments.size()), c.arguments.data()), 0);
    ASSERT_EQ(recorder().runs.size(), 1u);
    EXPECT_EQ(recorder().runs[0].arguments, c.joined);
    EXPECT_EQ(recorder().runs[0].path, home.at("bin/linux-x86_64/Perl/ZOT/Ioreports/ioreports.pl"));
  }
  ScriptContext outer;
  SetScriptContext(&outer);
  const char *argument = "x";
  Apidoc::run(1, &argument);
  EXPECT_EQ(GetScriptContext(), &outer);  // restored after the run
  // The local context is about to go out of scope, so the global pointer to it is cleared.
  SetScriptContext(nullptr);
  scriptRunnerSet(nullptr);
  EXPECT_NE(Codereview::run(1, &argument), 0);  // no runner: nothing runs
}

TEST_F(ReportScriptsTest, ContextOperations) {
  rowsOn({6});
  // The percent signs must reach the host unchanged, so the text may not be used as a format
  // string. A progress call's own text is not sent on.
  recorder().calls = {{Call::PRINT, "100% of %s"}, {Call::YIELD}, {Call::PROGRESS, "ignored", 42.7}};
  publish();
  ASSERT_EQ(recorder().runs.size(), 1u);
  EXPECT_EQ(recorder().runs[0].path, home.at("bin/linux-x86_64/Perl/ZOT/Globalreports/globalreports.pl"));
  EXPECT_EQ(recorder().runs[0].progressAnswers, std::vector<int>{0});
  EXPECT_TRUE(sent("100% of %s", 3));
  EXPECT_EQ(count("ignored"), 0);
  // Finds the print's message, because the one right after it belongs to the yield: level 2, with
  // no text.
  size_t printed = 0;
  while (printed < host().messages.size() && host().messages[printed].text != "100% of %s") printed++;
  ASSERT_LT(printed + 2, host().messages.size());
  const Sent &yielded = host().messages[printed + 1];
  EXPECT_EQ(yielded.level, 2);
  EXPECT_FALSE(yielded.text);
  const char *dir = nullptr;
  ASSERT_EQ(cProjGetFvGlobalreportsOutputDir(&dir), 0);
  EXPECT_EQ(shown(dir), shown((out + "/globalreports").c_str()));
}

// A script's progress is a percent of its step, clamped; a negative one (the display's end) moves nothing.
TEST_F(ReportScriptsTest, ProgressIntoTheStep) {
  rowsOn({5});
  struct Case {
    double percent;
    int run;  // the run's percent after the script's progress call
  };
  // Two counted steps (the update and this one): half of the second is 75%.
  for (const Case &c : {Case{50, 75}, Case{100, 100}, Case{250, 100}, Case{-1, 50}}) {
    // The print comes after the progress call because its message carries the percent that call
    // left behind. With -1 this is still 50, the end of the update step.
    recorder().calls = {{Call::PROGRESS, nullptr, c.percent}, {Call::PRINT, "half"}};
    host().messages.clear();
    publish();
    // Stays -1 if "half" does not arrive, a value that matches no case.
    int percent = -1;
    for (const Sent &s : host().messages)
      if (s.text == "half") percent = s.percent;
    EXPECT_EQ(percent, c.run) << c.percent;
  }
}

TEST_F(ReportScriptsTest, IoreportsPurgedWithItsRowOff) {
  // The general clean-up is off, so the old file's removal must come from the ioreports step
  // itself.
  cProjSetFvCleanup(0);
  fs::create_directories(out + "/ioreports");
  writeFile(out + "/ioreports/old.html", "x");
  // Dated an hour back so that the file clearly predates the run.
  fs::last_write_time(out + "/ioreports/old.html", fs::file_time_type::clock::now() - std::chrono::hours(1));
  publish();
  EXPECT_FALSE(fs::exists(out + "/ioreports/old.html"));
  EXPECT_TRUE(recorder().runs.empty());
  const char *dir = nullptr;
  // With the row off, the step leaves the output folder setting unset; the second run, with the
  // row on, sets it.
  EXPECT_NE(cProjGetFvIoreportsOutputDir(&dir), 0) << shown(dir);

  rowsOn({5});
  publish();
  EXPECT_EQ(scriptsRun(), std::vector<std::string>{"bin/linux-x86_64/Perl/ZOT/Ioreports/ioreports.pl"});
  ASSERT_EQ(cProjGetFvIoreportsOutputDir(&dir), 0);
  EXPECT_EQ(shown(dir), shown((out + "/ioreports").c_str()));
}

TEST_F(ReportScriptsTest, ApidocOnlyWithTheVariable) {
  rowsOn({3});
  publish();
  EXPECT_EQ(count("Generating ApiDoc"), 0);
  EXPECT_TRUE(recorder().runs.empty());

  // An empty value is enough: what counts is that the variable exists.
  setenv("ZOT_APIDOC", "", 1);
  cProjSetApidocChmCreateOutput("0");
  publish();
  EXPECT_EQ(count("Generating ApiDoc"), 1);
  ASSERT_EQ(scriptsRun(), std::vector<std::string>{"bin/linux-x86_64/Perl/ZOT/Apidoc/apidoc.pl"});
  EXPECT_EQ(recorder().runs[0].apidocDir, out + "/apidoc");
  EXPECT_EQ(count("Creating Html Help output (.chm)"), 0);

  cProjSetApidocChmCreateOutput("1");
  publish();
  EXPECT_EQ(count("Creating Html Help output (.chm)"), 1);
  EXPECT_TRUE(sent("Html Help compiler, hhc.exe, not found.", 2));
  // A missing compiler is reported as a message and does not keep the run from reaching 100.
  EXPECT_EQ(fvPercent(), 100);
}

TEST_F(ReportScriptsTest, CompilerStartedWithOneArgument) {
  // An output root with a blank and a quote, and a compiler that records its arguments.
  open(4);
  // open() replaced the database that SetUp had filled, so the sample is written again. It also
  // set the output root to the default, which the next lines change.
  SampleProject(*db).write();
  out = db->path("it's out");
  cProjSetFvOutputDir(out.c_str());
  std::string log = db->path("arguments.log");
  std::string compiler = db->path("hhc");
  // Each argument is logged in brackets on a line of its own, so a path split at its blank would
  // show up as two lines. The pause before "done" exposes a caller that does not wait.
  writeFile(compiler, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + log +
                          "'\nsleep 1\necho done >> '" + log + "'\n");
  chmod(compiler.c_str(), 0755);
  SetChmCompiler(compiler.c_str());
  setenv("ZOT_APIDOC", "1", 1);
  rowsOn({3});
  publish();
  // Waited for: the compiler had written its last line before the run went on.
  EXPECT_EQ(readFile(log), "[" + out + "/apidoc/apidoc.hhp]\ndone\n");
  EXPECT_FALSE(sent("Html Help compiler, hhc.exe, not found.", 2));
}

TEST_F(ReportScriptsTest, NoScriptsInstalled) {
  rowsOn({1, 5, 6, 3});
  setenv("ZOT_APIDOC", "1", 1);
  cProjSetFvCollectionsAll(0);
  const char *sets[] = {"a", "b"};
  cProjSetFvCollectionsSelected(sets, 2);
  Collection::AddFile("a", db->path("src/a.c").c_str());
  // Removes the scripts but keeps conf, so the publisher still finds its support files.
  fs::remove_all(home.at("bin"));
  // A runner being installed must make no difference when the script file is missing.
  for (bool runner : {false, true}) {
    scriptRunnerSet(runner ? recordingRunner : nullptr);
    publish();
    for (const char *script : kScripts) {
      const std::string path = home.at("bin/linux-x86_64/Perl/ZOT/") + script;
      // Two code sets are selected, yet the missing review script is reported once, not once per
      // set.
      EXPECT_EQ(count("Warning: report script " + path + " not found"), 1) << script;
    }
    EXPECT_TRUE(recorder().runs.empty());
    EXPECT_EQ(count("Finished"), 1);
    EXPECT_EQ(fvPercent(), 100);
  }
}

}  // namespace
