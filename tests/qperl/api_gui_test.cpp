// The host functions in the embedded interpreter: a test GUI host answers
// the GUI questions and records its commands (hosts nest by lifetime); a
// test script context records the progress protocol, the cancel handling
// of a script with a progress bar, and its other services.
#include <string>
#include <vector>

#include "publish/script_host.h"
#include "qperl/script_gui.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// What a call answers before Perl's " at FILE line N." tail.
std::string head(const std::string &answer) {
  size_t at = answer.rfind(" at (eval");
  return at == std::string::npos ? answer : answer.substr(0, at);
}

// Constructing one is enough to make it answer; no test registers it by a call. Block scope
// therefore decides which host is asked.
struct TestGui : ScriptGui {
  // Null until a test sets it; a script reads the null entity as 0.
  QdbEntity *entity = nullptr;
  std::vector<std::string> commands;
  int line = 0;
  explicit TestGui(int line) : line(line) {}
  int Column() override { return 7; }
  QdbEntity *Entity() override { return entity; }
  QdbEntity *File() override { return entity; }
  const char *FileName() override { return "a.c"; }
  int Line() override { return line; }
  const char *Selection() override { return "sel"; }
  // The null reaches the script as undef, not as an empty string.
  const char *Word() override { return nullptr; }
  void DoCommand(const char *command, QdbEntity *of) override {
    // Recorded as "command:id", or "command:none" for a null entity, so one string shows both what
    // was asked and on what.
    commands.push_back(std::string(command) + ":" + (of ? std::to_string(qdbEntityId(of)) : "none"));
  }
  int OpenFiles(const char ***files) override {
    // Static, because the caller reads the array after this call has returned. No null ends it, so
    // the returned count must match its length.
    static const char *names[] = {"a.c", "b.h"};
    *files = names;
    return 2;
  }
};

class ApiGui : public PerlTest {
 protected:
  DbFixture db{4};
  void SetUp() override {
    PerlTest::SetUp();
    db.oneFile("a.c", "c code file", {{"f", "c function"}});
  }
};

TEST_F(ApiGui, QuestionsGoToTheInnermostHost) {
  const std::string f = std::to_string(qdbEntityId(dbEntity("f")));
  EXPECT_EQ(perl("Qorvex::Api::gui_active()"), "0");
  TestGui outer(10);
  {
    TestGui inner(20);
    inner.entity = dbEntity("f");
    struct Case {
      std::string code, answer;
    };
    // perl() joins a list with "|" and shows undef as <undef>. The form scalar(() = call) counts
    // the values returned, so "0" means an empty list, not the number zero.
    const Case cases[] = {
        {"Qorvex::Api::gui_active()", "1"},
        {"Qorvex::Api::gui_line(), Qorvex::Api::gui_column()", "20|7"},
        {"Qorvex::Api::gui_entity(), Qorvex::Api::gui_file()", f + "|" + f},
        {"Qorvex::Api::gui_filename(), Qorvex::Api::gui_selection(), Qorvex::Api::gui_word()", "a.c|sel|<undef>"},
        {"Qorvex::Api::gui_open_files()", "a.c|b.h"},
        {"scalar(() = Qorvex::Api::gui_do_command('show', Qorvex::Ent->new(" + f + ")))", "0"},
        {"scalar(() = Qorvex::Api::gui_do_command('show', " + f + "))", "0"},
        {"Qorvex::Api::gui_do_command('a', 'b', 'c')", "error: Usage: Qorvex::Api::Gui::do_command(cmd [,entity])"},
        {"Qorvex::Api::gui_line(1)", "error: Usage: Qorvex::Api::gui_line()"},
    };
    for (const Case &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
    // An entity object passes its entity on, while a bare id arrives as none. The call with three
    // arguments fails its usage check before it reaches the host, so two commands are recorded.
    EXPECT_EQ(inner.commands, (std::vector<std::string>{"show:" + f, "show:none"}));
  }
  EXPECT_EQ(perl("Qorvex::Api::gui_line(), Qorvex::Api::gui_entity()"), "10|0");  // the outer one again
}

// A context that records the protocol; the test decides when the host asks for a cancel.
struct RecordingContext : ScriptContext {
  // cancel and stopAnswer are what the host will answer; the other two count calls.
  int cancel = 0, stopAnswer = 0, flushes = 0, disables = 0;
  std::vector<std::string> calls;
  int cancelRequested() override { return cancel; }
  void disableCancel() override { disables++; }
  void flush() override { flushes++; }
  int progress(double value, int allow, const char *text) override {
    // The value is cut to an int to keep the record short, and a null text is written as "none".
    calls.push_back("progress " + std::to_string(int(value)) + " " + std::to_string(allow) + " " +
                    (text ? text : "none"));
    return stopAnswer;
  }
  void stop() override { calls.push_back("stop"); }
};

TEST_F(ApiGui, ProgressAndCancel) {
  RecordingContext context;
  // The context lives on this stack frame, so the previous one must be put back at the end. The
  // checks here are EXPECT, not ASSERT, so a failed one still gets there.
  ScriptContext *previous = SetScriptContext(&context);
  EXPECT_EQ(perl("Qorvex::Api::gui_progress_bar(50)"), "0");
  EXPECT_EQ(context.calls, std::vector<std::string>{"progress 50 0 none"});
  EXPECT_EQ(context.progressShown, 1);
  context.calls.clear();
  // With a bar shown, a pending cancel takes the bar down and stops; the value 60 never reaches
  // the host.
  context.cancel = 1;
  EXPECT_EQ(perl("Qorvex::Api::gui_progress_bar(60, 1, 't')"), "1");  // the script goes on
  EXPECT_EQ(context.calls, (std::vector<std::string>{"progress -1 0 none", "stop", "progress -1 0 none", "stop"}));
  context.cancel = 0;
  // A negative value hides the bar. That matters next: with no bar shown, the same pending cancel
  // ends the script with an error.
  EXPECT_EQ(perl("Qorvex::Api::gui_progress_bar(-1)"), "0");
  EXPECT_EQ(context.progressShown, 0);
  context.cancel = 1;
  EXPECT_EQ(perl("Qorvex::Api::gui_db()"), "error: Canceled by user\n");
  context.cancel = 0;
  context.cancelSeen = 0;
  context.calls.clear();
  // Now the host's own answer to progress asks for the stop: the call passes 70 on, gets 1, and
  // calls stop once without first sending -1.
  context.stopAnswer = 1;
  EXPECT_EQ(perl("Qorvex::Api::gui_progress_bar(70, 1, 'why')"), "1");
  EXPECT_EQ(context.calls, (std::vector<std::string>{"progress 70 1 why", "stop"}));
  context.stopAnswer = 0;
  // disable_cancel runs no cancel check: a pending cancel does not end the script there.
  context.cancel = 1;
  context.cancelSeen = 0;
  context.progressShown = 0;
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::gui_disable_cancel())"), "0");
  EXPECT_EQ(context.disables, 1);
  context.cancel = 0;
  // Both return empty lists, and the two together flush the host just once.
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::gui_flush()), scalar(() = Qorvex::Api::gui_yield())"), "0|0");
  EXPECT_EQ(context.flushes, 1);
  EXPECT_EQ(perl("Qorvex::Api::gui_db()"), "42");
  SetScriptContext(previous);
}

TEST_F(ApiGui, ScriptPathDuringARun) {
  TempDir dir;
  const std::string script = dir.at("s.pl");
  // The path is kept in a package variable, as the run hands back only a status; the next perl()
  // call reads it from the same interpreter.
  writeFile(script, "$main::seen = Qorvex::Api::gui_script();\n1;\n");
  RecordingContext context;
  const char *error = nullptr;
  ASSERT_EQ(context.Run(script.c_str(), nullptr, &error), 0) << (error ? error : "");
  EXPECT_EQ(perl("no strict; $main::seen"), script);
  EXPECT_EQ(perl("Qorvex::Api::gui_script()"), "<undef>");  // no context outside the run
}

}  // namespace
